#pragma once
// RkStartingLineups ("Starting Lineups"): before the opening faceoff the game
// screen shows both sides' starters, modally, once per game: each team's name,
// coach, logo and uniform, and its three forwards, two defencemen and goalie
// with photo, name, position and a one-line statistics summary. "Hide" lets the
// game go on.

#include <string>

#include "app/App.h"
#include "platform/ui/Ui.h"

namespace kvx {

class RkGamescreen;

// The one-line summary of a starter in statistics scope `scope` (1 real, 2
// replay): goals, assists, penalty minutes and (replay scope) fights of a
// skater, or the goals-against average and save share of a goalie; trimmed.
std::string StarterStatsText(const PlayerRecord& player, int scope, bool goalie);

class RkStartingLineups : public ui::Form {
 public:
  RkStartingLineups(ui::UiContext& ui, App& app);

  // Shows the uniform picture of the side in State.Side.
  void DisplayStartingLineupUniform();

  // ---- controls ----
  ui::PictureBox StartingLineupPicture{*this, "StartingLineupPicture"};
  ui::ControlArray<ui::Frame> StartingFrame{"StartingFrame", {0, 1}, StartingLineupPicture};
  ui::ControlArray<ui::Label> StartingTeamLabel{"StartingTeamLabel", {0, 1}, StartingLineupPicture};
  ui::ControlArray<ui::Label> StartingCoachLabel{"StartingCoachLabel", {1, 2}, StartingLineupPicture};
  ui::ControlArray<ui::Image> StartingTeamImage{"StartingTeamImage", {1, 2}, StartingLineupPicture};
  ui::ControlArray<ui::Image> UniformImage{"UniformImage", {1, 2}, StartingLineupPicture};
  ui::ControlArray<ui::Image> StartingImage{
      "StartingImage", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, StartingLineupPicture};
  ui::ControlArray<ui::Label> StartingPlayerLabel{
      "StartingPlayerLabel", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, StartingLineupPicture};
  ui::ControlArray<ui::Label> StartingPlayerText{
      "StartingPlayerText", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, StartingLineupPicture};
  ui::CommandButton HideStartingLineupCommand{*this, "HideStartingLineupCommand"};

 private:
  void Form_Load();
  void Form_Activate();
  void HideStartingLineupCommand_Click();
  void ShowTeam(int side);
  void ShowStarter(int k);
  void ShowPhoto(int k, int side, int slot, int position);
  Game GameContext();
  RkGamescreen* Screen();

  App& app_;
};

}  // namespace kvx
