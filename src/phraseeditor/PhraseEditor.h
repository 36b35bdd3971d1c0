#pragma once
// RKDESCRIPS ("Korvex Hockey Play-By-Play"): the 20 variants of every
// play-description phrase, a search through all of them, the phrase files of the
// program folder (switch, save as, delete) and a reset of variants 2..20 to the
// built-in text. It works on the session's phrase table; the active file is the
// set-up's PbpFile.

#include <string>

#include "app/App.h"
#include "platform/ui/Ui.h"

namespace kvx {

// The list entries of a search: every variant of phrases 1..250 holding `text`
// (regardless of case, starting within its first 40 characters), as the phrase
// number right-aligned in 3 characters, a blank and the variant's text.
std::vector<std::string> SearchPhrases(const PhraseTable& table, const std::string& text);
// The file a "Save as" name gives ("Mine" and "Mine.RKp" give "Mine.RKp"); "" for
// an empty name or one that is not a plain file name of the program folder.
std::string SaveAsFileName(const std::string& typed);

class RKDESCRIPS : public ui::Form {
 public:
  RKDESCRIPS(ui::UiContext& ui, App& app);

  int CurrentPhrase() const { return current_; }

  // ---- controls ----
  ui::ListBox PBPlist{*this, "PBPlist"};
  ui::Frame PBPframe{*this, "PBPframe"};
  ui::ControlArray<ui::TextBox> PBPtext{"PBPtext", {1}, PBPframe};
  ui::Label UsageLabel{PBPframe, "UsageLabel"};
  ui::Label Label8{*this, "Label8"};
  ui::TextBox SEARCHText{*this, "SEARCHText"};
  ui::CommandButton SearchCommand{*this, "SearchCommand"};
  ui::ListBox SearchList{*this, "SearchList"};
  ui::FileList PbpFileList{*this, "PbpFileList"};
  ui::CommandButton SaveAsCommand{*this, "SaveAsCommand"};
  ui::CommandButton DeleteCommand{*this, "DeleteCommand"};
  ui::CommandButton Command1{*this, "Command1"};
  ui::CommandButton SaveCommand{*this, "SaveCommand"};
  ui::CommandButton CancelCommand{*this, "CancelCommand"};
  ui::Frame SaveAsFrame{*this, "SaveAsFrame"};
  ui::TextBox SaveAsText{SaveAsFrame, "SaveAsText"};
  ui::Label Label5{SaveAsFrame, "Label5"};
  ui::CommandButton SmallSaveAsCommandCommand{SaveAsFrame, "SmallSaveAsCommandCommand"};
  ui::Label Label2{SaveAsFrame, "Label2"};

 private:
  void Form_Load();
  void Form_Activate();
  void DISPLAYpbp();
  void PBPlist_Click();
  void SearchCommand_Click();
  void PbpFileList_Click();
  void SaveAsCommand_Click();
  void SmallSaveAsCommandCommand_Click();
  void DeleteCommand_Click();
  void Command1_Click();
  void SaveCommand_Click();
  void CancelCommand_Click();
  void LoadPhrases();
  void SavePhrases();
  void ShowCurrentAgain();
  void RefreshFiles();

  App& app_;
  int current_ = 1;
};

}  // namespace kvx
