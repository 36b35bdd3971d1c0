#pragma once
// The save-file dialog RkOrvoSaveFile ("Choose file name and location."): a
// drive, a folder tree, the files of the offered extension and a name box. Save
// leaves the chosen name (with the extension) and folder in the windows state;
// Cancel leaves both empty.

#include "app/App.h"
#include "platform/ui/Ui.h"

namespace kvx {

class RkOrvoSaveFile : public ui::Form {
 public:
  RkOrvoSaveFile(ui::UiContext& ui, App& app);

  ui::Label DriveLabel{*this, "DriveLabel"};
  ui::DriveList Drive1{*this, "Drive1"};
  ui::DirList Dir1{*this, "Dir1"};
  ui::FileList File1{*this, "File1"};
  ui::Label NameLabel{*this, "NameLabel"};
  ui::TextBox FileNameText{*this, "FileNameText"};
  ui::Label ExtensionLabel{*this, "ExtensionLabel"};
  ui::CommandButton SaveCommand{*this, "SaveCommand"};
  ui::CommandButton CancelCommand{*this, "CancelCommand"};

 private:
  void Form_Activate();
  void SaveCommand_Click();
  void CancelCommand_Click();
  App& app_;
};

// The question RKDISKCHOICE before a report is saved over an existing file:
// overwrite, add to it, or cancel (the answer goes to WindowsState::DiskChoice).
class RKDISKCHOICE : public ui::Form {
 public:
  RKDISKCHOICE(ui::UiContext& ui, App& app);
  ui::Label WarningLabel{*this, "WarningLabel"};
  ui::CommandButton OverwriteCommand{*this, "OverwriteCommand"};
  ui::CommandButton AppendCommand{*this, "AppendCommand"};
  ui::CommandButton CancelCommand{*this, "CancelCommand"};

 private:
  void Answer(const char* choice);
  App& app_;
};

}  // namespace kvx
