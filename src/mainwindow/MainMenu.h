#pragma once
// The main window RKMAINMENU: the window the program starts with and whose
// closing ends it. Start-up loads the set-up, the league, the era table and the
// players, writes the status marker and shows the splash; every activation
// refreshes the labels and menus, repaints the dashboard and, on a first run,
// unpacks the media packages and opens the season installer. The button bar and
// the menu bar reach every other window.

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "app/App.h"
#include "mainwindow/ButtonBar.h"
#include "presentation/GameScreenDisplay.h"
#include "platform/ui/Ui.h"

namespace kvx {

// The game's display of the program: games without a human side run headless
// (their box scores still reach the report router and the autoplay screen is
// seen); a game with a human side, or a watched computer game, is shown on the
// game screen, which then answers every request of the screen and of the
// presentation.
class WindowsGameDisplay : public HeadlessDisplay {
 public:
  WindowsGameDisplay(ui::UiContext& ui, App& app);
  bool AutoplayWindowVisible() const override;
  void ShowReport() override;

  bool GameScreenVisible() const override { return screen_.GameScreenVisible(); }
  void SetGameScreenBusy(bool busy) override;
  void HidePlayCallPanels() override;
  void DisplayScoreboard() override;
  void DisplayTeamGrids() override;
  void LoadRinkImage() override;
  void RefreshGameScreen() override;
  // Shows the game screen modally; a game that has not started on it yet
  // starts there afresh.
  void ShowGameScreenModal() override;
  void HideGameScreen() override;
  void StopPlateTimer() override;
  void HideLineChangePendingLabel() override;
  void ShowLineChangePendingLabel(std::string_view caption) override;
  void SetClockLabels(std::string_view text) override;
  void SwapOnIceNameLabels(int side, int position1, int position2) override;
  void ShowPlayByPlay() override;
  void MessageBox(std::string_view text, std::string_view title) override;
  // The game-finished dialog, when the preferences do not show the box score.
  void ShowGameDoneWindow() override;

 private:
  ui::UiContext& ui_;
  App& app_;
  // The game screen's own context: the session's state with this display.
  Game context_;
  GameScreenDisplay screen_;
};

class RKMAINMENU : public ui::Form {
 public:
  RKMAINMENU(ui::UiContext& ui, App& app);

  // ---- public methods ----
  void ExitProgram();
  void LoadSplashScreen();
  void SetNews();
  void PaintNews();
  void StatReportXXX();
  void UnzipRinks();
  void UnZipSounds();
  void UnzipLogos();
  // The commands of the Play menu, also reached from the button bar.
  void ScheduledLeagueGame();
  void ExhibitionGame(int scenario);
  void UnscheduledLeagueGame();
  void UnscheduledPlayoffGame();
  void ScheduledPlayoffGames();
  void GamePreferences();
  void InstallSeason();
  // Fills the season list with the folders of the seasons root; its text names
  // the active league's folder when it lies there.
  void SetOpeningSeasonList();

  // The windows of later work: the captions of the commands that only say so.
  static const std::vector<std::string>& NotAvailableYet();

  // ---- controls ----
  ui::ControlArray<ui::CommandButton> MainCommand{"MainCommand", {0}, *this};
  ui::Image HockeyBackgroundImage{*this, "HockeyBackgroundImage"};
  ui::PictureBox NewsPicture{*this, "NewsPicture"};
  ui::PictureBox LeaderPicture{*this, "LeaderPicture"};
  ui::ControlArray<ui::Label> StandingsLabel{"StandingsLabel", {0}, NewsPicture};
  ui::ControlArray<ui::Label> BattingLabel{"BattingLabel", {0}, LeaderPicture};
  ui::ControlArray<ui::Label> Slab{"Slab", {0, 1}, NewsPicture};
  ui::ControlArray<ui::Label> Llab{"Llab", {0, 1}, LeaderPicture};
  ui::Label YearLabel{*this, "YearLabel"};
  ui::Label CurrentLabel{*this, "CurrentLabel"};
  ui::Label WinsockLabel{*this, "WinsockLabel"};
  ui::Label Label1{*this, "Label1"};
  ui::Label Label2{*this, "Label2"};
  ui::ComboBox OpeningSeasonList{*this, "OpeningSeasonList"};
  ui::CommandButton PlayoffBracketsCommand{*this, "PlayoffBracketsCommand"};
  ui::CommandButton SwitchToRegularSeasonCommand{*this, "SwitchToRegularSeasonCommand"};
  ui::CommandButton VurizToolsCommand{*this, "VurizToolsCommand"};
  ui::CommandButton Command1{*this, "Command1"};
  ui::CommandButton EndCommand{*this, "EndCommand"};
  ui::FileList HiddenPhotoList{*this, "HiddenPhotoList"};
  ui::PictureBox SplashPicture{*this, "SplashPicture"};
  ui::Image SplashVLMImage{SplashPicture, "SplashVLMImage"};
  ui::Label SplashTitleLabel{SplashPicture, "SplashTitleLabel"};
  ui::Label SplashLoadingLabel{SplashPicture, "SplashLoadingLabel"};

  // The menu tree, named as the window names its items.
  ui::Menu* FindItem(const std::string& name) { return FindMenu(name); }

 private:
  void Form_Load();
  void Form_Activate();
  void Form_QueryUnload(int& cancel, int mode);
  void MainCommand_Click(int index);
  void MainCommand_MouseMove(int index);
  void Label1_Click();
  void VurizToolsCommand_Click();
  void BuildMenus();
  void LayOut();
  ui::Menu& AddMenu(ui::Menu* parent, const std::string& name, const std::string& caption,
                    std::function<void()> action, int index = -1);
  void NotAvailable(const std::string& caption);
  void HideSplash();
  void RebuildDashboard() {
    SetNews();
    PaintNews();
  }
  void ReadPlayerList();
  bool UnzipMediaPackage(const std::string& package, const std::string& targetFolder, std::string& problem);
  void WriteStatus(const char* status);

  App& app_;
  std::deque<ui::Menu> menus_;
  bool splashShown_ = false;
  std::vector<std::string> packageProblems_;
  bool packagesTried_ = false;
  WindowsGameDisplay display_{Ui(), app_};
};

}  // namespace kvx
