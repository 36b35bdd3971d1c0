#pragma once
// The season installer RKINSTALLFORM ("Korvex Hockey Season Installation"):
// lists the season packages (zip files whose names begin with "RK") of a folder,
// proposes a clean folder name, unpacks the chosen package into a new folder of
// the seasons root and makes it the active league. Every showing starts afresh.

#include <string>
#include <string_view>

#include "app/App.h"
#include "platform/ui/Ui.h"

namespace kvx {

// The proposed folder name after the clean-up: leading "/", "\", "*", "-", " ",
// "=", "%" and "#" removed, then (when asked) one trailing date "-dd-dd-dddd" and
// one copy number "(1)".."(9)".
std::string CleanSeasonFolderName(std::string_view name, bool removeDate);
// The date and copy-number part of the clean-up on a name.
std::string RemoveDate(std::string_view name);

class RKINSTALLFORM : public ui::Form {
 public:
  RKINSTALLFORM(ui::UiContext& ui, App& app);

  void BuildZipFileList();

  ui::Frame InstallFromFrame{*this, "InstallFromFrame"};
  ui::DriveList Drive1{InstallFromFrame, "Drive1"};
  ui::DirList Dir1{InstallFromFrame, "Dir1"};
  ui::CommandButton LookInGameCommand{InstallFromFrame, "LookInGameCommand"};
  ui::CommandButton LookInDownloadsFolderCommand{InstallFromFrame, "LookInDownloadsFolderCommand"};
  ui::CommandButton LookInSeasonFolderCommand{InstallFromFrame, "LookInSeasonFolderCommand"};
  ui::Label ZipListLabel{*this, "ZipListLabel"};
  ui::ListBox ZipFileList{*this, "ZipFileList"};
  ui::FileList HiddenZipFileList{*this, "HiddenZipFileList"};
  ui::CheckBox ZipDisplayAllZipFilesCheck{*this, "ZipDisplayAllZipFilesCheck"};
  ui::CheckBox RemoveDateSuffixWhenInstallingCheck{*this, "RemoveDateSuffixWhenInstallingCheck"};
  ui::Label NewFolderLabel{*this, "NewFolderLabel"};
  ui::TextBox NewFolderText{*this, "NewFolderText"};
  ui::Label InstallToLabel{*this, "InstallToLabel"};
  ui::Label GameDirLabel{*this, "GameDirLabel"};
  ui::CommandButton Command1{*this, "Command1"};
  ui::CommandButton Command2{*this, "Command2"};

 private:
  void Form_Activate();
  void Dir1_Change();
  void NewFolderText_Change();
  void Command1_Click();
  void SaveTeamSoundsFile(const std::string& target);
  std::string SeasonsRoot() const;
  App& app_;
  bool cleaning_ = false;
};

}  // namespace kvx
