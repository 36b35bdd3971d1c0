/*
 * Shows the result of a finished game and passes it on to reports, mail and the main window.
 * ShowForFinishedGame clears the two mailed marks and shows the form; Form_Activate then fills in
 * teams, goals and stars from app_.State and enables the mail buttons by those marks. The report
 * buttons write a text, name it in CurrentReport and call the router. Both mail buttons read the
 * address book afresh and pick recipients with QualifyingMembers. The OK step reloads the teams
 * and ends the game's flags, which closing by the close box doesn't do.
 */
#include "resultswindows/GameDone.h"

#include <filesystem>
#include <stdexcept>

#include "league/AddressBook.h"
#include "league/PlayerRepairs.h"
#include "league/Setup.h"
#include "league/TeamStore.h"
#include "platform/files/RecordFile.h"
#include "platform/text/Basic.h"
#include "platform/zip/Zip.h"
#include "reports/ReportFile.h"
#include "reports/ReportRouter.h"
#include "results/BoxScore.h"
#include "results/GameTexts.h"
#include "resultswindows/PhotosGeneric.h"

namespace kvx {

namespace {
constexpr const char* kUnableToSend = "Unable to send boxscore!";
constexpr const char* kNoStatistician = "You must specify a statistician in your league address book!";
constexpr ui::Color kDialogBack = ui::Rgb(28, 44, 72);

// Only s is put into upper case, so the ending must be passed in upper case already.
bool EndsWithNoCase(const std::string& s, const std::string& end) {
  return s.size() >= end.size() && UCase(s.substr(s.size() - end.size())) == end;
}
}  // namespace

// Str puts a space before a number that isn't negative, so city and goals need no separator. A
// team number outside the league gives an empty city. The title serves as mail subject and also as
// the base of file names in StatisticianCommand_Click.
std::string GameTitle(const LeagueData& league, const GameState& s) {
  auto city = [&](int side) {
    const int team = s.SideTeam(side);
    return league.Teams.InRange(team) ? RTrim(league.Teams(team).City.Text())
                                                                           : std::string();
  };
  return city(1) + Str(s.Score(1)) + " " + city(2) + Str(s.Score(2));
}

// The length is checked after trimming, so "a.jpg" with 5 characters fails and "ab.jpg" passes. A
// name that starts with 0 is refused, while "7.jpeg" is accepted. ShowStar replaces a name that
// fails here.
bool UsablePhotoName(const std::string& raw) {
  const std::string name = Trim(raw);
  if (name.size() < 6) return false;
  if (!(EndsWithNoCase(name, ".JPG") || EndsWithNoCase(name, ".BMP") || EndsWithNoCase(name, ".GIF") ||
        EndsWithNoCase(name, ".WMF") || EndsWithNoCase(name, ".JPEG")))
    return false;
  const char c = name[0];
  const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
  if (!letter && !(c >= '1' && c <= '9')) return false;
  return name.find('/') == std::string::npos;
}

std::vector<std::string> QualifyingMembers(const AddressBook& book, bool statistician) {
  std::vector<std::string> out;
  for (int k = 1; k <= 50; ++k) {
    const int flag = statistician ? book.LeagueStatistician(k) : book.AutoReport(k);
    // Besides the mark, a member needs an address of at least 7 characters and a name of at least
    // 3 after trimming. A member just added in the address book has no address yet and so is
    // passed over.
    if (book.SlotUsed(k) == 1 && flag == 1 && Trim(book.MemberEmail(k).Text()).size() > 6 &&
        Trim(book.MemberName(k).Text()).size() > 2)
      out.push_back(RTrim(book.MemberEmail(k).Text()));
  }
  return out;
}

RKGAMEDONE::RKGAMEDONE(ui::UiContext& ui, App& app) : Form(ui, "RKGAMEDONE"), app_(app) {
  SetCaption("Game Finished");
  SetBackColor(kDialogBack);
  Move(0, 0, 7680, 6600);
  for (int s = 1; s <= 2; ++s) {
    const double top = 240 + (s - 1) * 540;
    TeamLabel(s).Move(240, top, 4200, 480);
    PointsLabel(s).Move(4440, top, 1080, 480);
    for (ui::Label* l : {&TeamLabel(s), &PointsLabel(s)}) {
      l->SetFontName("Arial");
      l->SetFontSize(16);
      l->SetFontBold(true);
    }
    PointsLabel(s).SetAlignment(1);
  }
  StarsTitleLabel.SetCaption("Star Players");
  StarsTitleLabel.SetBackStyle(0);
  StarsTitleLabel.SetForeColor(ui::kWhite);
  StarsTitleLabel.SetFontBold(true);
  StarsTitleLabel.Move(240, 1440, 3000, 285);
  for (int k = 1; k <= 3; ++k) {
    StarPicture(k).Move(240 + (k - 1) * 1800, 1800, 1000, 1500);
    StarPicture(k).SetStretch(true);
    StarPicture(k).SetBorderStyle(1);
    StarLabel(k).Move(240 + (k - 1) * 1800, 3360, 1680, 285);
    StarLabel(k).SetBackStyle(0);
    StarLabel(k).SetForeColor(ui::kWhite);
    StarLabel(k).SetFontBold(true);
  }
  Command2.SetCaption("&Box");
  Command3.SetCaption("Summary");
  PlayByPlayCommand.SetCaption("Play-By-Play");
  Command1.SetCaption("&Ok");
  Command2.Move(5760, 240, 1560, 420);
  Command3.Move(5760, 780, 1560, 420);
  PlayByPlayCommand.Move(5760, 1320, 1560, 420);
  Command1.Move(5760, 5400, 1560, 480);
  EmailFrame.SetCaption("Email Options");
  EmailFrame.Move(240, 3900, 5280, 1980);
  SendBoxScoreCommand.SetCaption("Send Box To League Members");
  SendBoxScoreCommand.Move(240, 360, 4800, 600);
  StatisticianCommand.SetCaption("Send Game Data To League Statistician");
  StatisticianCommand.Move(240, 1080, 4800, 600);

  Command2.Click = [this] { Command2_Click(); };
  Command3.Click = [this] { Command3_Click(); };
  PlayByPlayCommand.Click = [this] { PlayByPlayCommand_Click(); };
  SendBoxScoreCommand.Click = [this] { SendBoxScoreCommand_Click(); };
  StatisticianCommand.Click = [this] { StatisticianCommand_Click(); };
  Command1.Click = [this] { Command1_Click(); };
  // Closing by the close box hides the dialog without the OK step.
  QueryUnload = [](int& cancel, int) { cancel = 0; };
  Load = [this] { Form_Load(); };
  Activate = [this] { Form_Activate(); };
}

// The marks must be cleared before Show, because Form_Activate reads them to enable the buttons.
// They are not cleared at activation, so a button already used for this game stays off when the
// dialog is activated again.
void RKGAMEDONE::ShowForFinishedGame() {
  BoxMailed = 0;
  GameDataMailed = 0;
  Show(true);
}

// Blanks the design-time captions once; Form_Activate sets the real ones at each activation.
void RKGAMEDONE::Form_Load() {
  for (ui::Form* f : Ui().Forms()) {
    if (f->Name() != "RKMAINMENU") continue;
    if (auto* leader = dynamic_cast<ui::PictureBox*>(f->FindControl("LeaderPicture"))) SetPicture(leader->Picture());
  }
  for (int s = 1; s <= 2; ++s) {
    TeamLabel(s).SetCaption("");
    PointsLabel(s).SetCaption("");
  }
  for (int k = 1; k <= 3; ++k) StarLabel(k).SetCaption("");
}

void RKGAMEDONE::Form_Activate() {
  GameState& s = *app_.State;
  SetupState& setup = *app_.Setup;
  s.NewsDirty = "Y";
  // ShowStar joins folder and file name directly, so the folder must end in a backslash before the
  // stars are drawn.
  if (setup.PhotoFolder.empty() || setup.PhotoFolder.back() != '\\') setup.PhotoFolder += '\\';
  s.ClearPbpLineNumbers(&GameState::PbpLineRow::Kind);
  for (int k = 1; k <= 3; ++k) ShowStar(k);

  // Mail is off for an internet client and for games of kind "E". The frame and both buttons
  // follow this, and each button also needs its own mark to be clear.
  const bool mail = s.InternetClient != "Y" && s.CurrentGameKind != "E";
  EmailFrame.SetEnabled(mail);
  SendBoxScoreCommand.SetEnabled(mail && BoxMailed != 1);
  StatisticianCommand.SetEnabled(mail && GameDataMailed != 1);

  app_.Windows->ResultsShown = 1;
  if (s.InternetClient == "Y") {
    s.GameStarted = "N";
    s.GameOver = "N";
  }

  RkGamescreen* screen = Ui().Peek<RkGamescreen>();
  for (int side = 1; side <= 2; ++side) {
    const int other = 3 - side;
    const int team = s.SideTeam(side);
    // Colours and city are read only for a team number the league holds; otherwise the label shows
    // just a space and keeps its colours.
    const bool known = team >= 1 && app_.League->Teams.InRange(team);
    const std::string city = known ? RTrim(app_.League->Teams(team).City.Text()) : std::string();
    TeamLabel(side).SetCaption(" " + city);
    if (known) {
      const TeamRecord& t = app_.League->Teams(team);
      for (ui::Label* l : {&TeamLabel(side), &PointsLabel(side)}) {
        l->SetForeColor(t.HomeForeColor);
        l->SetBackColor(t.HomeBackColor);
      }
    }
    int goals = s.Score(side);
    // The side that won the shootout gets one goal more on display: at 3 to 3 with shootout goals
    // 2 to 1 the labels read 4 and 3. The local copy is raised and not s.Score, so repeated
    // activations don't add up.
    if (s.ShootoutRound > 1 && s.ShootoutGoals(other) < s.ShootoutGoals(side)) ++goals;
    // Pads to four characters: 4 becomes three spaces and "4", 12 becomes two spaces and "12".
    PointsLabel(side).SetCaption(Right("  " + Str(goals), 4));
    // The game screen may not exist, in which case only the dialog is filled in.
    if (screen != nullptr) {
      ui::Label& board = screen->TeamLabel(side);
      board.SetCaption(" " + Trim(city) + Str(goals) + " ");
      // Placed after the caption is set, so the border takes the label's present left edge and
      // size; it keeps its own top.
      screen->TeamBorder(side).Move(board.Left(), screen->TeamBorder(side).Top(), board.Width(), board.Height());
    }
  }
}

// Shows one star's name and picture. The picture's visibility doubles as the result of the search:
// it starts hidden, becomes visible once a photo is loaded, and if it is still hidden at the end
// the generic picture is used.
void RKGAMEDONE::ShowStar(int k) {
  GameState& s = *app_.State;
  ui::Image& picture = StarPicture(k);
  // The width is taken from the height, 1500 giving 999, and the height never changes, so repeated
  // calls don't shrink the picture.
  picture.Move(picture.Left(), picture.Top(), 0.666 * picture.Height(), picture.Height());
  const int side = s.StarSide(k), slot = s.StarSlot(k);
  picture.SetVisible(false);
  // A star that wasn't chosen, or numbers out of range, leave name and picture empty; the return
  // comes before the roster is indexed.
  if (side < 1 || side > 2 || slot < 1 || slot > kRosterSlots) {
    StarLabel(k).SetCaption("");
    return;
  }
  PlayerRecord& p = s.SidePlayers(side, slot);
  StarLabel(k).SetCaption(Trim(p.LastName.Text()));
  const std::string photo = Trim(p.PhotoFile.Text());
  // The standard name is stored but not opened in this call, so the generic picture appears this
  // time.
  if (!UsablePhotoName(photo)) {
    // Only the record in memory changes; the dialog never saves players.
    p.PhotoFile = StandardPhotoName(p);
  } else {
    const std::string windowsPath = app_.Setup->PhotoFolder + photo;
    try {
      const std::filesystem::path host = app_.Files.ToHost(windowsPath);
      std::error_code ec;
      // With the error code a missing file doesn't throw; it just fails the test below. Files
      // under 20 bytes are not handed to the picture loader.
      const auto size = std::filesystem::file_size(host, ec);
      if (!ec && size >= 20) {
        // With host paths set, the loader is given the Windows path; without them it needs the
        // path already translated.
        const ui::Picture loaded = Ui().LoadPicture(Ui().GetHostPaths() ? windowsPath : host.string());
        if (!loaded.Empty()) {
          picture.SetPicture(loaded);
          picture.SetVisible(true);
        }
      }
    } catch (const std::exception&) {
      // An unreadable photo gives the generic picture.
    }
  }
  if (!picture.Visible()) {
    RkPhotosGeneric& generic = Ui().Get<RkPhotosGeneric>(app_.Setup->GameFolder);
    // Picks generic image 4 when Position(4) is 1, else image 1.
    picture.SetPicture(generic.GenericImage(p.Position(4) == 1 ? 4 : 1).Picture());
    picture.SetVisible(true);
  }
}

void RKGAMEDONE::Command2_Click() {
  Game game = app_.MakeGame();
  // This name is shared state: StatisticianCommand_Click attaches the file that BoxFileName names.
  // It is set before the services run on the game.
  app_.State->BoxFileName = "BOX-EX.box";
  app_.Services->SaveBoxScore(game);
  app_.Services->WriteBoxScoreText(game);
  // CurrentReport must be set before the router is called, here and in the two handlers below.
  app_.Windows->CurrentReport = "BOX";
  StatReportXXX(Ui(), app_);
}

void RKGAMEDONE::Command3_Click() {
  Game game = app_.MakeGame();
  WriteSummaryText(game);
  app_.Windows->CurrentReport = "FINEPRINTz";
  StatReportXXX(Ui(), app_);
}

void RKGAMEDONE::PlayByPlayCommand_Click() {
  Game game = app_.MakeGame();
  WritePlayByPlayText(game);
  app_.Windows->CurrentReport = "PLAYBYPLAY";
  StatReportXXX(Ui(), app_);
}

// Common end of a failed mail step. The normal pointer comes back before the message, since the
// callers have set the hourglass, and the button goes off so the step can't be repeated at once.
void RKGAMEDONE::Unable(ui::CommandButton& button) {
  SetMousePointer(ui::vbDefault);
  Ui().MsgBox(kUnableToSend, ui::vbOKOnly, kUnableToSend);
  button.SetEnabled(false);
}

void RKGAMEDONE::SendBoxScoreCommand_Click() {
  // Marks the attempt, not the success, so after a failure the button also stays off at later
  // activations for this game.
  BoxMailed = 1;
  mail::MailMessage message;
  // Each line is preceded by its line break, so the body begins with an empty line.
  for (const std::string& line : ReadReportFile(app_.Files, *app_.League)) message.Body += "\r\n" + line;
  message.Body += std::string(12, ' ');
  (void)LoadAddressBook(app_.Files, *app_.League);  // an unreadable book has no members
  message.Recipients = QualifyingMembers(app_.League->LeagueAddressBook, false);
  // Without recipients it ends here quietly, before the hourglass is set and before mail is
  // started.
  if (message.Recipients.empty()) return;
  message.Subject = GameTitle(*app_.League, *app_.State);
  SetMousePointer(ui::vbHourglass);
  const mail::MailResult sent = mail::SendMail(*app_.Launcher, message);
  if (!sent.Ok()) return Unable(SendBoxScoreCommand);
  SetMousePointer(ui::vbDefault);
  SendBoxScoreCommand.SetEnabled(false);
}

void RKGAMEDONE::StatisticianCommand_Click() {
  GameDataMailed = 1;
  (void)LoadAddressBook(app_.Files, *app_.League);
  const std::vector<std::string> statisticians = QualifyingMembers(app_.League->LeagueAddressBook, true);
  // Checked before the hourglass and before any file is written, so a missing statistician leaves
  // nothing to undo.
  if (statisticians.empty()) {
    Ui().MsgBox(kNoStatistician, ui::vbOKOnly, kNoStatistician);
    return;
  }
  SetMousePointer(ui::vbHourglass);
  const std::string title = GameTitle(*app_.League, *app_.State);
  // For a title of "Boston 3 Montreal 2" these are "Boston 3 Montreal 2.RKX" and "Boston 3
  // Montreal 2.zip", both in the league folder.
  const std::string gameFile = title + ".RKX", archiveName = title + ".zip";
  // File access may throw, and other steps report failure by their result; both ways lead to
  // Unable, so the hourglass doesn't stay on.
  try {
    // City names come from league files: the two names must stay plain files of the league folder.
    const std::string& boxName = app_.State->BoxFileName;
    if (!HostPaths::IsBareFileName(gameFile) || !HostPaths::IsBareFileName(archiveName) ||
        !HostPaths::IsBareFileName(boxName))
      return Unable(StatisticianCommand);
    std::vector<std::uint8_t> box = ReadAllBytes(LeagueFile(app_.Files, *app_.League, boxName));
    // The game file is exactly four box records. A shorter box file is refused, and bytes after
    // the fourth record are cut off before writing.
    constexpr std::size_t kGameFileBytes = 4 * static_cast<std::size_t>(kBoxRecordLength);
    if (box.size() < kGameFileBytes) return Unable(StatisticianCommand);
    box.resize(kGameFileBytes);
    const std::filesystem::path gamePath = LeagueFile(app_.Files, *app_.League, gameFile);
    // The game file must be on disk before the archive is made, because the archive takes it by
    // path. It isn't removed afterwards.
    ReplaceFileContents(gamePath, box);
    const std::filesystem::path archive = LeagueFile(app_.Files, *app_.League, archiveName);
    if (!zip::AddFiles(archive, {gamePath}).Ok()) return Unable(StatisticianCommand);
    mail::MailMessage message;
    message.Subject = title + " .RKX game file";
    message.Body = "Attached please find the following .RKX file in zipped format:\r\n" + title + std::string(4, ' ');
    message.Attachments.push_back(archive);
    // The list was built before the files were, so all statisticians found get the one message.
    message.Recipients = statisticians;
    if (!mail::SendMail(*app_.Launcher, message).Ok()) return Unable(StatisticianCommand);
  } catch (const std::exception&) {
    return Unable(StatisticianCommand);
  }
  StatisticianCommand.SetEnabled(false);
  SetMousePointer(ui::vbDefault);
}

// The teams are read from their files again before the game is ended, so what the league holds in
// memory matches what was saved.
void RKGAMEDONE::Command1_Click() {
  GameState& s = *app_.State;
  LoadAllTeams(app_.Files, *app_.League);
  s.NewsDirty = "Y";
  const RkGamescreen* screen = Ui().Peek<RkGamescreen>();
  // For a game of kind "E" whose results were shown, the setup is read again as well. LoadSetup
  // works on the league too, so the teams are loaded once more after it.
  if (s.CurrentGameKind == "E" && screen != nullptr && screen->ShowResults == "Y") {
    LoadSetup(app_.Files, *app_.Setup, *app_.League);
    LoadAllTeams(app_.Files, *app_.League);
  }
  s.GameInProgress = "N";
  // The client flag is kept in two places, the game state and the window state, and both must be
  // cleared together.
  s.InternetClient = "N";
  app_.Windows->InternetClient = "N";
  for (ui::Form* f : Ui().Forms()) {
    if (f->Name() != "RKMAINMENU") continue;
    // A menu the main window doesn't have is passed over. This happens before Hide, so the menus
    // are back when the dialog goes away.
    for (const char* menu : {"PlayMenu", "ReportsMenu", "OrganizeMenu", "UtilitiesMenu"})
      if (ui::Menu* m = f->FindMenu(menu)) m->SetEnabled(true);
  }
  Hide();
}

// Goes through ShowForFinishedGame and not Show, since a form used again would still carry the
// mailed marks of the game before.
void ShowGameDoneDialog(ui::UiContext& ui, App& app) { ui.Get<RKGAMEDONE>(app).ShowForFinishedGame(); }

}  // namespace kvx
