#pragma once
// RKADDRESSBOOK ("League Address Book"): the league's members (name, e-mail, the
// marks for automatic game reports and for league statistician) and the league's
// name. The book is read at every activation; edits go into it as the fields lose
// focus and reach the file only through "Save Changes".

#include "app/App.h"
#include "platform/ui/Ui.h"

namespace kvx {

class RKADDRESSBOOK : public ui::Form {
 public:
  RKADDRESSBOOK(ui::UiContext& ui, App& app);

  int CurrentSlot() const { return current_; }

  // ---- controls ----
  ui::Label Label1{*this, "Label1"};
  ui::Label LeagueNameLabel{*this, "LeagueNameLabel"};
  ui::TextBox LeagueNameText{*this, "LeagueNameText"};
  ui::Frame MembersFrame{*this, "MembersFrame"};
  ui::ListBox MemberList{MembersFrame, "MemberList"};
  ui::Label NameLabel{MembersFrame, "NameLabel"};
  ui::TextBox MemberText{MembersFrame, "MemberText"};
  ui::Label EmailLabel{MembersFrame, "EmailLabel"};
  ui::TextBox EmailText{MembersFrame, "EmailText"};
  ui::Frame StatusFrame{MembersFrame, "StatusFrame"};
  ui::CheckBox AutoReportCheck{StatusFrame, "AutoReportCheck"};
  ui::CheckBox LeagueStatisticianCheck{StatusFrame, "LeagueStatisticianCheck"};
  ui::CommandButton AddCommand{MembersFrame, "AddCommand"};
  ui::CommandButton DeleteCommand{MembersFrame, "DeleteCommand"};
  ui::CommandButton Command2{*this, "Command2"};
  ui::CommandButton Command1{*this, "Command1"};

 private:
  void Form_Activate();
  void BuildMemberList();
  void DisplayMember();
  void MemberList_Click();
  void AddCommand_Click();
  void DeleteCommand_Click();
  void Command2_Click();

  App& app_;
  int current_ = 0;
};

}  // namespace kvx
