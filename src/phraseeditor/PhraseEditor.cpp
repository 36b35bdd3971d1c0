/*
 * Lets the user edit, search and switch play-by-play phrase files. The text boxes write straight
 * into the phrase table held by the app, at the phrase current_ points to, and the file is touched
 * when that table is saved or loaded. Both saving and loading take the file name from the set-up,
 * so every change of file depends on order: save under the old name, change the name, then load.
 * Afterwards the list selection and the boxes are brought back to the current phrase.
 */
#include "phraseeditor/PhraseEditor.h"

#include <filesystem>
#include <fstream>

#include "league/Setup.h"
#include "platform/text/Basic.h"

namespace kvx {

namespace {
constexpr int kListedPhrases = 223;
constexpr ui::Color kWindowBack = ui::Rgb(28, 44, 72);
}  // namespace

// Compares in upper case and tests every variant of every phrase, so one phrase can appear several
// times in the result. An empty search text matches everything.
std::vector<std::string> SearchPhrases(const PhraseTable& table, const std::string& text) {
  const std::string wanted = UCase(Trim(text));
  std::vector<std::string> out;
  for (int p = 1; p <= kPhraseCount; ++p)
    for (int v = 1; v <= kPhraseVariants; ++v) {
      const std::string variant = UCase(table.Phrases(v, p));
      bool found = wanted.empty();
      // A match must begin within the first 40 characters. Keeping start below the variant's
      // length keeps compare from throwing; near the end it sees a shorter piece, which cannot
      // equal the wanted text.
      for (std::size_t start = 0; !found && start < 40 && start < variant.size(); ++start)
        found = variant.compare(start, wanted.size(), wanted) == 0;
      // The number is padded to three places so entries line up: phrase 7 gives "  7" and phrase
      // 12 gives " 12".
      if (found) out.push_back(Right("   " + std::to_string(p), 3) + " " + table.Phrases(v, p));
    }
  return out;
}

// Turns typed text into a file name, or returns an empty string when it must be refused. " Mine "
// and "Mine.RKp" both become "Mine.RKp", and ".RKp" alone is refused because nothing is left of
// it.
std::string SaveAsFileName(const std::string& typed) {
  std::string name = Trim(typed);
  if (name.size() >= 4 && name.compare(name.size() - 4, 4, ".RKp") == 0) name.resize(name.size() - 4);
  if (name.empty()) return {};
  // Only a plain name of the program folder: no folders, no drive, no "..".
  if (name.find_first_of("\\/:") != std::string::npos || name.find("..") != std::string::npos) return {};
  const std::string file = name + ".RKp";
  return HostPaths::IsBareFileName(file) ? file : std::string();
}

RKDESCRIPS::RKDESCRIPS(ui::UiContext& ui, App& app) : Form(ui, "RKDESCRIPS"), app_(app) {
  SetCaption("Korvex Hockey Play-By-Play");
  SetBackColor(kWindowBack);
  Move(0, 0, 12000, 8400);
  PBPlist.Move(120, 480, 4200, 5400);
  PBPframe.Move(4440, 120, 4560, 7320);
  // Loading starts at 2 because the first box of the control array already exists.
  for (int v = 2; v <= kPhraseVariants; ++v) PBPtext.Load(v);
  for (int v = 1; v <= kPhraseVariants; ++v) {
    // Rows are 330 apart, so the third box sits at 240 + 2 * 330 = 900.
    PBPtext(v).Move(120, 240 + (v - 1) * 330, 4320, 300);
    PBPtext(v).SetMaxLength(40);
    PBPtext(v).SetVisible(true);
  }
  UsageLabel.SetCaption("10% Usage Each");
  UsageLabel.Move(120, 6900, 3000, 285);
  Label8.Move(120, 120, 4200, 285);
  Label8.SetBackStyle(0);
  Label8.SetForeColor(ui::kWhite);
  SEARCHText.Move(9120, 120, 2640, 315);
  SearchCommand.SetCaption("Search PBP");
  SearchCommand.Move(9120, 480, 2640, 375);
  SearchList.Move(9120, 900, 2640, 2700);
  PbpFileList.Move(9120, 3720, 2640, 1500);
  PbpFileList.SetPattern("*.RKp*");
  SaveAsCommand.SetCaption("Save As");
  SaveAsCommand.Move(9120, 5280, 1260, 375);
  DeleteCommand.SetCaption("Delete");
  DeleteCommand.Move(10500, 5280, 1260, 375);
  Command1.SetCaption("Set Default PBP");
  Command1.Move(120, 6000, 4200, 375);
  SaveCommand.SetCaption("&Save");
  SaveCommand.Move(9120, 7080, 1260, 375);
  CancelCommand.SetCaption("&Cancel");
  CancelCommand.Move(10500, 7080, 1260, 375);
  SaveAsFrame.SetCaption("Save As Name");
  SaveAsFrame.Move(9120, 5760, 2640, 1100);
  SaveAsFrame.SetVisible(false);
  SaveAsText.SetText("NewPbpFile");
  SaveAsText.Move(120, 300, 1500, 315);
  Label5.SetCaption(".RKp");
  Label5.Move(1680, 330, 500, 285);
  SmallSaveAsCommandCommand.SetCaption("Save");
  SmallSaveAsCommandCommand.Move(120, 660, 1000, 345);
  Label2.SetCaption("X");
  Label2.Move(2340, 120, 200, 285);

  PBPlist.Click = [this] { PBPlist_Click(); };
  PBPtext.Handlers([this](ui::TextBox& t, int v) {
    // The variant is fixed when the handler is made, but current_ is read when the text changes.
    // It must therefore name the shown phrase before the boxes are filled, or text could land in
    // another phrase.
    t.Change = [this, v] { app_.Phrases->Phrases(v, current_) = RTrim(PBPtext(v).Text()); };
  });
  SearchCommand.Click = [this] { SearchCommand_Click(); };
  PbpFileList.Click = [this] { PbpFileList_Click(); };
  SaveAsCommand.Click = [this] { SaveAsCommand_Click(); };
  Label2.Click = [this] { SaveAsFrame.SetVisible(false); };
  SmallSaveAsCommandCommand.Click = [this] { SmallSaveAsCommandCommand_Click(); };
  DeleteCommand.Click = [this] { DeleteCommand_Click(); };
  Command1.Click = [this] { Command1_Click(); };
  SaveCommand.Click = [this] { SaveCommand_Click(); };
  CancelCommand.Click = [this] { CancelCommand_Click(); };
  Load = [this] { Form_Load(); };
  Activate = [this] { Form_Activate(); };
}

void RKDESCRIPS::Form_Load() {
  for (ui::Form* f : Ui().Forms()) {
    if (f->Name() != "RKMAINMENU") continue;
    // The picture is borrowed from the main menu when that form and control exist; otherwise the
    // form keeps its own.
    if (auto* leader = dynamic_cast<ui::PictureBox*>(f->FindControl("LeaderPicture"))) SetPicture(leader->Picture());
  }
  PbpFileList.SetPath(app_.Setup->GameFolder);
}

void RKDESCRIPS::LoadPhrases() {
  LoadPlayByPlayPhrases(*app_.Phrases, app_.Setup->Setup, app_.Files, app_.Setup->GameFolder);
}
void RKDESCRIPS::SavePhrases() {
  SavePlayByPlayPhrases(*app_.Phrases, app_.Setup->Setup, app_.Files, app_.Setup->GameFolder);
}

// Each activation reads the file again, which replaces unsaved edits in the table, and goes back
// to phrase 1.
void RKDESCRIPS::Form_Activate() {
  Label8.SetCaption("Play-by-play file: " + Trim(app_.Setup->Setup.PbpFile.Text()));
  LoadPhrases();
  PBPlist.Clear();
  // The list shows the built-in wording, so its rows stay the same whichever file is loaded, and
  // row index plus 1 is the phrase number.
  for (int p = 1; p <= kListedPhrases; ++p) PBPlist.AddItem(std::to_string(p) + " " + app_.Phrases->BuiltinPhrases(p));
  current_ = 1;
  DISPLAYpbp();
}

void RKDESCRIPS::DISPLAYpbp() {
  const PhraseTable& t = *app_.Phrases;
  PBPframe.SetCaption("'" + RTrim(t.Phrases(1, current_)) + "'");
  const int phrase = current_;
  for (int v = 1; v <= kPhraseVariants; ++v) PBPtext(v).SetText(RTrim(t.Phrases(v, phrase)));
}

void RKDESCRIPS::PBPlist_Click() {
  // A negative index means no row is selected, and current_ stays as it was.
  if (PBPlist.ListIndex() < 0) return;
  current_ = PBPlist.ListIndex() + 1;
  DISPLAYpbp();
}

void RKDESCRIPS::SearchCommand_Click() {
  SearchList.Clear();
  for (const std::string& entry : SearchPhrases(*app_.Phrases, SEARCHText.Text())) SearchList.AddItem(entry);
}

// Restores the selection after a file change. The index is set only when it differs and the row
// exists; the boxes are refilled in either case, because the table behind them has been reloaded.
void RKDESCRIPS::ShowCurrentAgain() {
  if (PBPlist.ListIndex() != current_ - 1 && current_ <= PBPlist.ListCount()) PBPlist.SetListIndex(current_ - 1);
  DISPLAYpbp();
}

void RKDESCRIPS::RefreshFiles() {
  PbpFileList.SetPath(app_.Setup->GameFolder);
  PbpFileList.Refresh();
}

void RKDESCRIPS::PbpFileList_Click() {
  const std::string clicked = PbpFileList.FileName();
  if (clicked.empty()) return;
  SaveAsFrame.SetVisible(false);
  // Saved before the question, so edits reach the current file even when the answer is No.
  SavePhrases();
  const std::string question = "Change play-by-play file to " + Trim(clicked) + "?";
  if (Ui().MsgBox(question, ui::vbYesNo, question) != ui::vbYes) return;
  // This must come before the name changes below, or the old file's phrases would overwrite the
  // clicked file.
  SavePhrases();
  app_.Setup->Setup.PbpFile = clicked;
  SaveSetup(app_.Files, *app_.Setup, *app_.League);
  LoadPhrases();
  Label8.SetCaption("Play-by-play file: " + Trim(app_.Setup->Setup.PbpFile.Text()));
  ShowCurrentAgain();
}

void RKDESCRIPS::SaveAsCommand_Click() {
  // Places the frame 200 above the Cancel button: with the sizes set in the constructor, 7080 -
  // 200 - 1100 = 5780.
  SaveAsFrame.Move(PbpFileList.Left(), CancelCommand.Top() - 200 - SaveAsFrame.Height(), SaveAsFrame.Width(),
                   SaveAsFrame.Height());
  SaveAsFrame.SetVisible(true);
}

void RKDESCRIPS::SmallSaveAsCommandCommand_Click() {
  const std::string file = SaveAsFileName(SaveAsText.Text());
  if (file.empty()) {
    Ui().Beep();
    return;
  }
  // The current file receives the edits first, so saving under a new name also keeps them in the
  // old file.
  SavePhrases();
  SaveAsFrame.SetVisible(false);
  // Saving has no name parameter, so the set-up name is switched to direct the second write to the
  // new file.
  app_.Setup->Setup.PbpFile = file;
  SavePhrases();
  app_.Setup->Setup.PbpFile = PbpFileList.FileName();
  SaveSetup(app_.Files, *app_.Setup, *app_.League);
  LoadPhrases();
  Label8.SetCaption("Play-by-play file: " + Trim(app_.Setup->Setup.PbpFile.Text()));
  ShowCurrentAgain();
  RefreshFiles();
}

void RKDESCRIPS::DeleteCommand_Click() {
  // The loader's own reading of the set-up name: a name it would not open (a
  // folder, a drive, another extension) is the standard file, never deleted.
  const std::string name = ActivePhraseFileName(app_.Setup->Setup);
  // Compared in upper case so that a different spelling of the standard name is refused as well.
  if (UCase(name) == UCase(std::string(kStandardPhraseFile))) {
    const std::string refused = "You may not delete the standard play-by-play file!";
    Ui().MsgBox(refused, ui::vbOKOnly, refused);
    return;
  }
  const std::string question = "Delete " + name + "?";
  if (Ui().MsgBox(question, ui::vbYesNo, question) != ui::vbYes) return;
  try {
    const std::filesystem::path host = app_.Files.ToHost(HostPaths::Join(app_.Setup->GameFolder, name));
    { std::ofstream empty(host, std::ios::binary | std::ios::trunc); }
    // With an error code, a removal that fails does not throw, and the set-up still moves on to
    // the standard file.
    std::error_code ec;
    std::filesystem::remove(host, ec);
  } catch (const std::exception&) {
    // A file that cannot be reached is left; the standard phrases are loaded all the same.
  }
  // The name is replaced before loading, so the load does not look for the file just deleted.
  app_.Setup->Setup.PbpFile = std::string("HckyPbp.RKp");
  LoadPhrases();
  SaveSetup(app_.Files, *app_.Setup, *app_.League);
  Label8.SetCaption("Play-by-play file: " + Trim(app_.Setup->Setup.PbpFile.Text()));
  ShowCurrentAgain();
  RefreshFiles();
}

// Copies variant 1 over the other variants of every phrase, not just the one shown. This changes
// the table in memory; the file follows at the next save.
void RKDESCRIPS::Command1_Click() {
  PhraseTable& t = *app_.Phrases;
  for (int p = 1; p <= kPhraseCount; ++p)
    for (int v = 2; v <= kPhraseVariants; ++v) t.Phrases(v, p) = t.Phrases(1, p);
  DISPLAYpbp();
}

void RKDESCRIPS::SaveCommand_Click() {
  SavePhrases();
  Hide();
}

void RKDESCRIPS::CancelCommand_Click() {
  // The table is shared with the rest of the app, so hiding the form alone would leave the edits
  // in use. Reloading drops them, except those already written by a file click or Save As.
  LoadPhrases();
  Hide();
}

}  // namespace kvx
