#pragma once
// RKGAMEDONE ("Game Finished"): the modal dialog after a game whose box score is
// not shown at once. It shows the final score and the three stars, opens the box
// score, the event summary or the play-by-play in the report router, and hands
// results to the desktop's mail client: the text box score to the league's
// members who take automatic game reports, and the zipped game file to the
// league statistician. OK gives the main window its menus back.

#include <string>

#include "app/App.h"
#include "platform/mail/Mail.h"
#include "platform/ui/Ui.h"
#include "gamescreen/RkGamescreen.h"
#include "resultswindows/ResultsWindows.h"

namespace kvx {

// "Boston 3 Montreal 2": the visitors' city and goals, then the home city and goals.
std::string GameTitle(const LeagueData& league, const GameState& state);
// A photo name the dialog may open: a picture extension, at least six characters,
// first a letter or a digit 1..9, no "/".
bool UsablePhotoName(const std::string& name);
// Members of the address book who take the box score (statistician = false) or
// the game file (statistician = true), by their e-mail addresses in slot order.
std::vector<std::string> QualifyingMembers(const AddressBook& book, bool statistician);

class RKGAMEDONE : public ui::Form {
 public:
  RKGAMEDONE(ui::UiContext& ui, App& app);

  // Shows the dialog for a game that has just ended: the send buttons start
  // enabled again for it.
  void ShowForFinishedGame();

  int BoxMailed = 0;
  int GameDataMailed = 0;

  // ---- controls ----
  ui::ControlArray<ui::Label> TeamLabel{"TeamLabel", {1, 2}, *this};
  ui::ControlArray<ui::Label> PointsLabel{"PointsLabel", {1, 2}, *this};
  ui::Label StarsTitleLabel{*this, "StarsTitleLabel"};
  ui::ControlArray<ui::Label> StarLabel{"StarLabel", {1, 2, 3}, *this};
  ui::ControlArray<ui::Image> StarPicture{"StarPicture", {1, 2, 3}, *this};
  ui::CommandButton Command2{*this, "Command2"};
  ui::CommandButton Command3{*this, "Command3"};
  ui::CommandButton PlayByPlayCommand{*this, "PlayByPlayCommand"};
  ui::CommandButton Command1{*this, "Command1"};
  ui::Frame EmailFrame{*this, "EmailFrame"};
  ui::CommandButton SendBoxScoreCommand{EmailFrame, "SendBoxScoreCommand"};
  ui::CommandButton StatisticianCommand{EmailFrame, "StatisticianCommand"};

 private:
  void Form_Load();
  void Form_Activate();
  void ShowStar(int k);
  void Command2_Click();
  void Command3_Click();
  void PlayByPlayCommand_Click();
  void SendBoxScoreCommand_Click();
  void StatisticianCommand_Click();
  void Command1_Click();
  void Unable(ui::CommandButton& button);

  App& app_;
};

}  // namespace kvx
