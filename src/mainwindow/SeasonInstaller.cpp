/*
 * Installs a season package: it lists the zip files of a folder, turns the chosen file name into a
 * folder name, unpacks under the seasons root and switches the program to the new league. Folder
 * changes fill a hidden file list, which is filtered into the visible one; a click there fills the
 * name box, whose change handler cleans the text. The installation takes its source from the list
 * and its target from the name box, so the user may edit the name in between. The league folder
 * and recent list must point to the target before setup, teams and rules are loaded again.
 */
#include "mainwindow/SeasonInstaller.h"

#include <filesystem>

#include "league/DataFolders.h"
#include "league/LeagueRules.h"
#include "league/RecentLeagues.h"
#include "league/Setup.h"
#include "league/TeamStore.h"
#include "platform/files/RecordFile.h"
#include "platform/shell/UserFolders.h"
#include "platform/text/Basic.h"
#include "platform/text/TextFile.h"
#include "platform/zip/Zip.h"

namespace kvx {

namespace fs = std::filesystem;

// Strips one date and one copy number per call, the date first. A name such as
// "League-12-05-2008(1)" therefore loses "(1)" on this call and its date on the next, which is why
// the caller repeats until nothing changes. Names under seven characters are returned merely
// trimmed.
std::string RemoveDate(std::string_view text) {
  std::string name = Trim(text);
  const long L = static_cast<long>(name.size());
  if (L < 7) return name;
  auto at = [&](long pos) { return name[static_cast<std::size_t>(pos - 1)]; };  // 1-based
  // The separators alone are tested, not the digits. For "League-12-05-2008" L is 17 and the
  // dashes stand at 13, 10 and 7; Left keeps 7 characters, so "League-" remains with its dash,
  // which Command1_Click removes.
  if (L >= 12 && at(L - 4) == '-' && at(L - 7) == '-' && (at(L - 10) == '-' || at(L - 10) == ' '))
    name = kvx::Left(name, L - 10);
  const std::string tail = Right(name, 3);
  // The size is tested again because the date cut may have shortened the name; four characters
  // leave at least one in front of the copy number.
  if (name.size() >= 4 && tail.size() == 3 && tail[0] == '(' && tail[1] >= '1' && tail[1] <= '9' && tail[2] == ')')
    name = kvx::Left(name, static_cast<long>(name.size()) - 3);
  return name;
}

std::string CleanSeasonFolderName(std::string_view text, bool removeDate) {
  // Every change of the name box runs the clean-up again, until nothing changes.
  std::string name(text);
  // A pass that changes nothing ends the loop; the limit of 100 bounds it in any case. The result
  // can be empty, for instance from "---".
  for (int pass = 0; pass < 100; ++pass) {
    std::string next = name;
    while (!next.empty() && std::string_view("/\\*- =%#").find(next[0]) != std::string_view::npos) next.erase(0, 1);
    if (removeDate) next = RemoveDate(next);
    if (next == name) break;
    name = next;
  }
  return name;
}

RKINSTALLFORM::RKINSTALLFORM(ui::UiContext& ui, App& app) : Form(ui, "RKINSTALLFORM"), app_(app) {
  SetCaption("Korvex Hockey Season Installation");
  Move(0, 0, 10800, 7920);
  InstallFromFrame.SetCaption("Install From:");
  InstallFromFrame.Move(120, 120, 4800, 6000);
  Drive1.Move(120, 300, 4560, 315);
  Dir1.Move(120, 720, 4560, 3600);
  LookInGameCommand.SetCaption("Look In Game Folder");
  LookInGameCommand.Move(120, 4440, 4560, 420);
  LookInDownloadsFolderCommand.SetCaption("Look In Downloads Folder");
  LookInDownloadsFolderCommand.Move(120, 4920, 4560, 420);
  LookInSeasonFolderCommand.SetCaption("Look In Seasons Folder");
  LookInSeasonFolderCommand.Move(120, 5400, 4560, 420);
  ZipListLabel.SetCaption("Highlight Season To Install:");
  ZipListLabel.Move(5160, 120, 5400, 255);
  ZipFileList.Move(5160, 420, 5400, 3000);
  HiddenZipFileList.SetVisible(false);
  HiddenZipFileList.SetPattern("*.zip*");
  ZipDisplayAllZipFilesCheck.SetCaption("Display All Zip Files");
  ZipDisplayAllZipFilesCheck.Move(5160, 3540, 5400, 315);
  RemoveDateSuffixWhenInstallingCheck.SetCaption("Remove Date Suffix (if any) When Installing");
  RemoveDateSuffixWhenInstallingCheck.Move(5160, 3900, 5400, 315);
  NewFolderLabel.SetCaption("New Season Folder:");
  NewFolderLabel.Move(5160, 4380, 5400, 255);
  NewFolderText.Move(5160, 4680, 5400, 345);
  InstallToLabel.SetCaption("Install To:");
  InstallToLabel.Move(5160, 5160, 1200, 255);
  GameDirLabel.Move(6360, 5160, 4200, 600);
  Command1.SetCaption("Begin Installation");
  Command1.Move(5160, 6360, 2640, 480);
  Command2.SetCaption("Cancel");
  Command2.Move(7920, 6360, 2640, 480);

  Drive1.Change = [this] { Dir1.SetPath(Drive1.Drive() + "\\"); };
  Dir1.Change = [this] { Dir1_Change(); };
  // The folder is passed as a function so that it is worked out at each click, not once when the
  // form is built. The list is rebuilt here whether or not setting the path raises Change.
  auto lookIn = [this](std::function<std::string()> folder) {
    return [this, folder] {
      Dir1.SetPath(folder());
      BuildZipFileList();
    };
  };
  LookInGameCommand.Click = lookIn([this] { return app_.Setup->GameFolder; });
  LookInSeasonFolderCommand.Click = lookIn([this] { return SeasonsRoot(); });
  LookInDownloadsFolderCommand.Click = [this] {
    // The seasons root is set first and stays as the fallback when the downloads folder of the
    // game's drive is not found.
    Dir1.SetPath(SeasonsRoot());
    const std::string downloads = shell::DownloadsWindowsPath(app_.Setup->GameFolder[0]);
    if (CheckFolderExists(app_.Files, downloads)) Dir1.SetPath(downloads);
    BuildZipFileList();
  };
  ZipDisplayAllZipFilesCheck.MouseUp = [this](int, int, double, double) { BuildZipFileList(); };
  ZipDisplayAllZipFilesCheck.Click = [this] { BuildZipFileList(); };
  ZipFileList.Click = [this] {
    const std::string file = ZipFileList.Text();
    if (file.empty()) return;
    // Dropping four characters removes ".zip", so "RKA.zip" proposes "RKA". The label below reads
    // the box back instead of using the file name, and so follows what the box holds after its
    // change handler.
    NewFolderText.SetText(kvx::Left(file, static_cast<long>(file.size()) - 4));
    GameDirLabel.SetCaption("\\velmora-data\\hockey\\seasons\\" + NewFolderText.Text());
  };
  NewFolderText.Change = [this] { NewFolderText_Change(); };
  Command1.Click = [this] { Command1_Click(); };
  Command2.Click = [this] { Hide(); };
  Activate = [this] { Form_Activate(); };
}

// The first two characters of the game folder are its drive, so "C:\Game" gives a root on "C:".
// The closing backslash lets callers append a folder name directly.
std::string RKINSTALLFORM::SeasonsRoot() const {
  return kvx::Left(app_.Setup->GameFolder, 2) + "\\velmora-data\\hockey\\seasons\\";
}

void RKINSTALLFORM::Form_Activate() {
  // Every showing starts afresh.
  SetupState& setup = *app_.Setup;
  ZipDisplayAllZipFilesCheck.SetValue(0);
  RemoveDateSuffixWhenInstallingCheck.SetValue(setup.Setup.Byte22985 == 1 ? 1 : 0);
  GameDirLabel.SetCaption("\\velmora-data\\hockey\\seasons\\");
  setup.NewsDirty = "Y";
  setup.SkipMenuRefresh = 0;
  app_.State->GameInProgress = "N";
  LookInDownloadsFolderCommand.SetEnabled(true);
  Drive1.SetDrive(kvx::Left(setup.GameFolder, 2));
  Dir1.SetPath(setup.GameFolder);
  // Called directly so that the list is filled even if the path set above was already the current
  // one.
  Dir1_Change();
  NewFolderText.SetText("");
}

// The proposed name belonged to a package of the previous folder, so it is cleared along with the
// list.
void RKINSTALLFORM::Dir1_Change() {
  HiddenZipFileList.SetPath(Dir1.Path());
  NewFolderText.SetText("");
  BuildZipFileList();
}

void RKINSTALLFORM::BuildZipFileList() {
  HiddenZipFileList.Refresh();
  ZipFileList.Clear();
  const bool all = ZipDisplayAllZipFilesCheck.Value() == 1;
  // Names starting with "RK" in either case pass; others need the check box.
  for (int i = 0; i < HiddenZipFileList.ListCount(); ++i) {
    const std::string& file = HiddenZipFileList.List(i);
    if (UCase(kvx::Left(file, 2)) == "RK" || all) ZipFileList.AddItem(file);
  }
}

void RKINSTALLFORM::NewFolderText_Change() {
  // Writing the cleaned text back changes the box again; the flag stops that nested call from
  // running the clean-up a second time.
  if (cleaning_) return;
  cleaning_ = true;
  const std::string cleaned = CleanSeasonFolderName(NewFolderText.Text(), app_.Setup->Setup.Byte22985 == 1);
  if (cleaned != NewFolderText.Text()) NewFolderText.SetText(cleaned);
  cleaning_ = false;
}

// Keeps the sounds file of an existing season under a second name, as unpacking may overwrite it.
// Files of 100 bytes or less are not kept, and a failure here does not stop the installation.
void RKINSTALLFORM::SaveTeamSoundsFile(const std::string& target) {
  try {
    const fs::path sounds = app_.Files.ToHost(target + "RkTeamSounds");
    std::error_code ec;
    if (fs::exists(sounds, ec) && fs::file_size(sounds, ec) > 100)
      fs::copy_file(sounds, app_.Files.ToHost(target + "SaveRkTeamSounds"), fs::copy_options::overwrite_existing, ec);
  } catch (const std::exception&) {
  }
}

void RKINSTALLFORM::Command1_Click() {
  SetupState& setup = *app_.Setup;
  LeagueData& league = *app_.League;
  std::string name = Trim(NewFolderText.Text());
  if (name.empty()) {
    Ui().MsgBox("You must select a season to install!", ui::vbOKOnly, "You must select a season to install!");
    return;
  }
  // The date clean-up can leave a closing dash, as in "League-"; one is dropped here.
  if (!name.empty() && name.back() == '-') name.pop_back();
  NewFolderText.SetText(name);
  name = Trim(name);
  // The folder name comes from a package's file name: it must stay one folder of
  // the seasons root.
  if (name.empty() || !HostPaths::IsBareFileName(name) || name == "." || name == "..") {
    Ui().MsgBox("Please enter a valid folder name!", ui::vbOKOnly, "Invalid Folder Name!");
    return;
  }
  const std::string entry = ZipFileList.Text();
  const std::string source = RTrim(Dir1.Path()) + (Dir1.Path().ends_with("\\") ? "" : "\\") + entry;
  const std::string target = SeasonsRoot() + name + "\\";
  // Must come before unpacking, or the package's own sounds file could already have replaced the
  // user's.
  SaveTeamSoundsFile(target);
  bool holdsFiles = false;
  try {
    std::error_code ec;
    // A missing folder sets the error code and yields no entries, so it counts as empty.
    // Subfolders alone do not trigger the overwrite question.
    for (const auto& e : fs::directory_iterator(app_.Files.ToHost(target), ec))
      if (e.is_regular_file(ec)) holdsFiles = true;
  } catch (const std::exception&) {
  }
  if (holdsFiles) {
    const char* q = "Directory already exists, overwrite?";
    if (Ui().MsgBox(q, ui::vbYesNo + ui::vbCritical, q) == ui::vbNo) return;
  } else {
    MakeFolder(app_.Files, target);
  }
  SetMousePointer(ui::vbHourglass);
  zip::ZipComponent unzip(&app_.Files);
  unzip.ZipFileName = source;
  unzip.UnzipToFolder = target;
  std::vector<std::string> entries = {"RKGAMEPLAN", "RKPLAYER", "RkRecords", "RKRULES", "RKTEAMS", "RKTICKER"};
  // This schedule name comes from the league still loaded, because the new one is not active yet.
  entries.push_back(Trim(league.Rules.ScheduleFile.Text()));
  for (const char* e : {"RkInjuryHistory", "Sked", "SCORES", "RKPLAYOFF", "DRAFTLOG", "DRAFTREGISTER", "*.*"})
    entries.push_back(e);
  for (const std::string& e : entries) {
    if (e.empty()) continue;
    unzip.FilesToProcess = e;
    unzip.Unzip();  // each step's failure is left to the next; the whole package comes last
  }
  try {
    std::error_code ec;
    const fs::path saved = app_.Files.ToHost(target + "SaveRkTeamSounds");
    // The sounds kept earlier win over those of the package.
    if (fs::exists(saved, ec) && fs::file_size(saved, ec) > 100)
      fs::copy_file(saved, app_.Files.ToHost(target + "RkTeamSounds"), fs::copy_options::overwrite_existing, ec);
    // A package with only the old schedule name gets it under the new one.
    const fs::path sked = app_.Files.ToHost(target + "SKED.skd"), old = app_.Files.ToHost(target + "SKED");
    AppendTextFile(sked, "");
    AppendTextFile(old, "");
    if (fs::file_size(sked, ec) < 100 && fs::file_size(old, ec) > 100)
      fs::copy_file(old, sked, fs::copy_options::overwrite_existing, ec);
  } catch (const std::exception&) {
  }
  league.LeagueFolder = target;
  // Runs downwards so that each entry is copied before it is overwritten; the twentieth drops out
  // and slot 1 becomes free for the target.
  for (int i = 19; i >= 1; --i) setup.RecentLeagues(i + 1) = setup.RecentLeagues(i);
  setup.RecentLeagues(1) = target;
  league.LeagueFolder = setup.RecentLeagues(1);
  SaveRecentLeagues(app_.Files, setup, league);
  SaveSetup(app_.Files, setup, league);
  LoadSetup(app_.Files, setup, league);
  LoadAllTeams(app_.Files, league);
  LoadRules(app_.Files, setup, league);
  // The rules are loaded before the stamp is cleared and saved, so the file keeps its other
  // values; the second load then brings memory in line with it.
  league.Rules.EditionStamp = 0;
  SaveRules(app_.Files, league);
  LoadRules(app_.Files, setup, league);
  try {
    WriteTextFile(LeagueFile(app_.Files, league, "RkLeaders"), "");
  } catch (const std::exception&) {
  }
  SetMousePointer(ui::vbDefault);
  Ui().MsgBox("Installation Complete!", ui::vbOKOnly, "Season Installed");
  setup.NewsDirty = "Y";
  Hide();
}

}  // namespace kvx
