#pragma once
// RKQUICKSUB ("Quick Sub"): between plays the human coach of the side with the
// puck replaces one player on the ice, or pulls and restores the goalie. The game
// screen sets State.Side, TeamNo, SubSlot (the position 1..6 to fill) and the
// side's goalie state before it shows the window modally. The list offers the
// players who may take the position now, best first; a double-click puts the
// chosen one on the ice.

#include <string>
#include <vector>

#include "app/App.h"
#include "platform/ui/Ui.h"

namespace kvx {

class RkGamescreen;

// The ordering score of a candidate for on-ice position `subSlot` (1..6): a
// natural player of the position above one of the other wing above the rest,
// then his rating. `goaliePulled` asks for an extra attacker at position 6.
int QuickSubScore(const PlayerRecord& player, int subSlot, bool goaliePulled);
// One line of the list: positions, name, energy and (unless `hideRatings`) ratings.
std::string QuickSubLine(const PlayerRecord& player, int energy, int subSlot, bool goaliePulled, bool hideRatings);

class RKQUICKSUB : public ui::Form {
 public:
  RKQUICKSUB(ui::UiContext& ui, App& app);

  void DisplaySubs();
  void DisplayLogo();

  // The roster slots and scores of the listed players, in list order.
  const std::vector<int>& ListedSlots() const { return slots_; }
  const std::vector<int>& ListedScores() const { return scores_; }

  // ---- controls ----
  ui::Image TeamImage{*this, "TeamImage"};
  ui::Label TeamLabel{*this, "TeamLabel"};
  ui::Label SubLabel{*this, "SubLabel"};
  ui::ListBox PlayerList{*this, "PlayerList"};
  ui::CheckBox PullGoalieCheck{*this, "PullGoalieCheck"};
  ui::Frame ApplySubFrame{*this, "ApplySubFrame"};
  ui::OptionButton ThisLineOption{ApplySubFrame, "ThisLineOption"};
  ui::OptionButton ThisShiftOnlyOption{ApplySubFrame, "ThisShiftOnlyOption"};
  ui::CommandButton OkCommand{*this, "OkCommand"};
  ui::CommandButton Command1{*this, "Command1"};

 private:
  void Form_Load();
  void Form_Activate();
  void PlayerList_DblClick();
  void OkCommand_Click();
  void Command1_Click();
  Game GameContext();
  int CurrentSide() const;

  App& app_;
  std::vector<int> slots_;
  std::vector<int> scores_;
};

}  // namespace kvx
