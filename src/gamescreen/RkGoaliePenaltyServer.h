#pragma once
// "Choose Skater To Serve Penalty": after a goalie's minor, the human coach of
// the penalised side may pick which of the skaters who were on the ice serves
// it instead of the one the computer chose.

#include <string>

#include "league/NameTables.h"
#include "platform/ui/Ui.h"

namespace kvx {

struct Game;

class RkGoaliePenaltyServer : public ui::Form {
 public:
  // `names` gives the position abbreviations; `mainIcon` the main window's icon.
  RkGoaliePenaltyServer(ui::UiContext& ui, Game& game, const NameTables& names, ui::Picture mainIcon = {});

  ui::Label Label1{*this, "Label1"};
  ui::ListBox PlayerList{*this, "PlayerList"};
  ui::CommandButton CancelCommand{*this, "CancelCommand"};

  // The skater chosen while the window is open (0 = none yet).
  int Chosen() const { return chosen_; }

 private:
  void Form_Load();
  void Form_Activate();
  void PlayerList_DblClick();
  void CancelCommand_Click();

  Game& game_;
  const NameTables& names_;
  ui::Picture mainIcon_;
  int chosen_ = 0;
};

}  // namespace kvx
