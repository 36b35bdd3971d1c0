#pragma once
// The scheduled-games window RKAUTOPLAY: queues schedule games and plays them one
// after another. All-computer games run at instant speed without the game screen
// (or watched on it at regular speed); a game with a human coach is played on the
// game screen and ends the chain. A 1 ms timer starts the next queued game once
// the last one is over.

#include <string>

#include "app/App.h"
#include "platform/ui/Ui.h"

namespace kvx {

class RKAUTOPLAY : public ui::Form {
 public:
  RKAUTOPLAY(ui::UiContext& ui, App& app);

  // ---- public methods ----
  void PlayCommandChosen();
  void QuickAutoLoadAndPlay();
  void DisplaySked();
  void DisplayStandings();

  // Private state of the run, readable by tests.
  std::string ChainActive = "N";
  std::string ChainedPick = "N";
  std::string AutoplayHalted = "N";
  int SingleGameRun = 0;
  int ReturnFromChild = 0;
  int CalendarMonth = 9;
  int SeasonDay = 1;

  // ---- controls ----
  ui::MonthView Calendar{*this, "Calendar"};
  ui::Label DateLabel{*this, "DateLabel"};
  ui::FlexGrid Grid{*this, "Grid"};
  ui::ControlArray<ui::CommandButton> PlayDayCommand{"PlayDayCommand", {1, 2, 3, 4}, *this};
  ui::CommandButton PauseCommand{*this, "PauseCommand"};
  ui::CommandButton Command1{*this, "Command1"};
  ui::Label StandingsTitle{*this, "StandingsTitle"};
  ui::ListBox StandingsList{*this, "StandingsList"};
  ui::Timer Timer1{*this, "Timer1"};

 private:
  void Form_Activate();
  void PlayDayCommand_Click(int index);
  void PauseCommand_Click();
  void ExitRun();
  void Timer1_Timer();
  void StartHumanGame();
  void BookScheduleGame();
  App& app_;
};

}  // namespace kvx
