/*
 * Two dialogs that ask where a report goes and what to do when the file is already there. They
 * return nothing directly: the answers are left in the shared windows state, which the caller
 * reads after the dialog has closed. The caller must set ExportExtension before showing the save
 * dialog, because the file filter and the final name are built from it.
 */
#include "reports/SaveFileDialog.h"

#include "platform/text/Basic.h"

namespace kvx {

RkOrvoSaveFile::RkOrvoSaveFile(ui::UiContext& ui, App& app) : Form(ui, "RkOrvoSaveFile"), app_(app) {
  SetCaption("Choose file name and location.");
  Move(0, 0, 7800, 6000);
  DriveLabel.SetCaption("Folder:");
  DriveLabel.Move(240, 150, 3000, 255);
  Drive1.Move(240, 420, 3400, 315);
  Dir1.Move(240, 840, 3400, 3300);
  File1.Move(3840, 420, 3480, 3720);
  NameLabel.SetCaption("File name:");
  NameLabel.Move(240, 4320, 1200, 255);
  FileNameText.Move(1440, 4260, 4300, 345);
  ExtensionLabel.Move(5820, 4320, 1200, 255);
  SaveCommand.SetCaption("Save");
  SaveCommand.Move(3840, 4920, 1600, 420);
  CancelCommand.SetCaption("Cancel");
  CancelCommand.Move(5640, 4920, 1600, 420);
  // The three lists are chained: a new drive sends the folder list to its root, and a new folder
  // refills the file list.
  Drive1.Change = [this] { Dir1.SetPath(Drive1.Drive() + "\\"); };
  Dir1.Change = [this] { File1.SetPath(Dir1.Path()); };
  File1.Click = [this] {
    const std::string name = File1.FileName();
    // Cuts the dot and a three-letter extension, since saving adds the extension again: "KVX.txt"
    // becomes "KVX".
    if (!name.empty()) FileNameText.SetText(kvx::Left(name, static_cast<long>(name.size()) - 4));
  };
  SaveCommand.Click = [this] { SaveCommand_Click(); };
  CancelCommand.Click = [this] { CancelCommand_Click(); };
  // Closing the window by its close box counts as Cancel; without this, names from an earlier save
  // could still be standing.
  QueryUnload = [this](int&, int) {
    app_.Windows->SaveFileName.clear();
    app_.Windows->SaveFolder.clear();
  };
  Activate = [this] { Form_Activate(); };
}

void RkOrvoSaveFile::Form_Activate() {
  const std::string& folder = app_.League->LeagueFolder;
  // The drive is set before the folder, because a drive change sends the folder list to the root
  // and would undo the league folder.
  Drive1.SetDrive(kvx::Left(app_.Setup->GameFolder, 2));
  Dir1.SetPath(folder);
  File1.SetPath(folder);
  File1.SetPattern("*" + app_.Windows->ExportExtension + "*");
  ExtensionLabel.SetCaption(app_.Windows->ExportExtension);
}

void RkOrvoSaveFile::SaveCommand_Click() {
  WindowsState& w = *app_.Windows;
  const std::string name = Trim(FileNameText.Text());
  if (name.empty()) {
    Ui().MsgBox("You must enter a file name!", ui::vbOKOnly, "You must enter a file name!");
    // Returning without hiding keeps the dialog open for another try.
    return;
  }
  w.SaveFileName = name + w.ExportExtension;
  // Trailing backslashes are removed because the caller adds its own: "C:\GAMES\" becomes
  // "C:\GAMES". The length limit of 3 leaves a root such as "C:\" whole.
  std::string folder = Dir1.Path();
  while (folder.size() > 3 && folder.back() == '\\') folder.pop_back();
  w.SaveFolder = folder;
  Hide();
}

void RkOrvoSaveFile::CancelCommand_Click() {
  app_.Windows->SaveFileName.clear();
  app_.Windows->SaveFolder.clear();
  Hide();
}

RKDISKCHOICE::RKDISKCHOICE(ui::UiContext& ui, App& app) : Form(ui, "RKDISKCHOICE"), app_(app) {
  SetCaption("File already exits");
  Move(0, 0, 5400, 2400);
  WarningLabel.SetCaption("Warning , this file already exists!");
  WarningLabel.SetAlignment(ui::vbCenter);
  WarningLabel.Move(120, 240, 5040, 300);
  OverwriteCommand.SetCaption("&Overwrite file");
  OverwriteCommand.Move(120, 900, 1600, 480);
  AppendCommand.SetCaption("&Add to existing file");
  AppendCommand.Move(1800, 900, 1800, 480);
  CancelCommand.SetCaption("&Cancel");
  CancelCommand.Move(3680, 900, 1480, 480);
  // The save routines of the viewer compare these words literally, so they must change together.
  OverwriteCommand.Click = [this] { Answer("OUTPUT"); };
  AppendCommand.Click = [this] { Answer("APPEND"); };
  CancelCommand.Click = [this] { Answer("CANCEL"); };
  // Without this, closing the window would leave the previous answer in place and the caller would
  // act on it.
  QueryUnload = [this](int&, int) { app_.Windows->DiskChoice = "CANCEL"; };
}

void RKDISKCHOICE::Answer(const char* choice) {
  app_.Windows->DiskChoice = choice;
  Hide();
}

}  // namespace kvx
