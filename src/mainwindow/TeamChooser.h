#pragma once
// The team chooser RKGameTeams2008: the date and the two teams of a single game
// (an unscheduled league or playoff game, an exhibition game whose sides may come
// from other league folders, or a scenario game that starts at a chosen period,
// clock, score and situation). Play validates the choice, loads both teams, asks
// the preferences for the coaches and starts the game.

#include <string>
#include <vector>

#include "app/App.h"
#include "platform/ui/Ui.h"

namespace kvx {

class RKGameTeams2008 : public ui::Form {
 public:
  RKGameTeams2008(ui::UiContext& ui, App& app);

  // The roster summary lines of the team loaded on a side.
  std::vector<std::string> RosterSummary(int side) const;
  // The title of the team loaded on a side.
  std::string TeamTitle(int side) const;
  // The team numbers behind the items of a side's list.
  const std::vector<int>& ListTeams(int side) const { return listTeams_[side]; }

  // ---- controls ----
  ui::MonthView GameCalendar{*this, "MonthView"};
  ui::ControlArray<ui::DirList> TeamDir{"TeamDir", {1, 2}, *this};
  ui::ControlArray<ui::ListBox> TeamList{"TeamList", {1, 2}, *this};
  ui::ControlArray<ui::Label> TeamLabel{"TeamLabel", {1, 2}, *this};
  ui::ControlArray<ui::PictureBox> TeamRosterPicture{"TeamRosterPicture", {1, 2}, *this};
  ui::PictureBox LeagueGamePicture{*this, "LeagueGamePicture"};
  ui::Label LeagueGameLabel{LeagueGamePicture, "LeagueGameLabel"};
  ui::Frame ScenarioFrame{*this, "ScenarioFrame"};
  ui::ComboBox ScenarioPeriodList{ScenarioFrame, "ScenarioPeriodList"};
  ui::Label ScenarioTimeLabel{ScenarioFrame, "ScenarioTimeLabel"};
  ui::TextBox ScenarioMinutesText{ScenarioFrame, "ScenarioMinutesText"};
  ui::TextBox ScenarioSecondsText{ScenarioFrame, "ScenarioSecondsText"};
  ui::ControlArray<ui::Label> ScenarioPointsLabel{"ScenarioPointsLabel", {1, 2}, ScenarioFrame};
  ui::ControlArray<ui::TextBox> ScenarioPointsText{"ScenarioPointsText", {1, 2}, ScenarioFrame};
  ui::ComboBox ScenarioSituationList{ScenarioFrame, "ScenarioSituationList"};
  ui::CommandButton PlayCommand{*this, "PlayCommand"};
  ui::CommandButton CancelCommand{*this, "CancelCommand"};

 private:
  void Form_Load();
  void Form_Activate();
  void BuildTeamList(int side);
  void TeamDir_Change(int side);
  void TeamList_Click(int side);
  void Calendar_Date();
  void PlayCommand_Click();
  void CancelCommand_Click();
  void ResetSide(int side);
  void Situations();

  App& app_;
  std::string chosenLeague_;
  std::vector<int> listTeams_[3];
  bool activating_ = false;
};

}  // namespace kvx
