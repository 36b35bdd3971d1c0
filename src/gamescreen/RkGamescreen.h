#pragma once
// The game screen: the window on which one game is played. It holds the
// scoreboard, the rink area, the play-by-play list, the play box with its
// play-call panels, the line-change frame and the tabbed panel of grids. Its
// commands hand each call to the coaching and engine routines, and its refresh
// brings every panel up to date with the game state after each play.
//
// The window never runs a play by itself: the buttons, the keys and the computer
// coach call the same public methods, and the play engine calls back through
// the game's display (GameScreenDisplay) to refresh the screen and present the
// play's lines.

#include <functional>
#include <string>
#include <string_view>

#include "platform/ui/Ui.h"

namespace kvx {

struct Game;

// Windows of other work the game screen opens. Each is shown modally by the
// window that owns it; until that window exists the hook is empty and the game
// screen goes on without it.
struct GameScreenHooks {
  std::function<void()> ShowRoster;              // the roster window of State.TeamNo
  std::function<void()> ShowStartingLineups;     // the starting-lineup display
  std::function<void()> ShowQuickSub;            // the quick substitution of State.SubSlot for State.Side
  std::function<void()> SaveGameInProgress;      // the saved game (".VOV")
  std::function<void()> StopAllSounds;
  std::function<void()> LoadSetupAndTeams;       // reload after an abandoned exhibition
  std::function<void()> PlayReplay;              // plays back the frames of the last animated shot
  std::string LogoFolder;                         // host folder of the team logos, ending in '/'
};

// True when zoom item `item` (0..18) names a clock target the game has passed.
bool ZoomItemPassed(int period, long clock, int item);

class RkGamescreen : public ui::Form {
 public:
  RkGamescreen(ui::UiContext& ui, Game& game);

  Game& Context() { return game_; }
  GameScreenHooks Hooks;
  // Values of the screen itself: results shown after an exhibition (set by the
  // starter), typed calls accepted, the side this machine plays in a peer game.
  std::string ShowResults = "N";
  int KeysEnabled = 0;
  std::string TypedKey;  // the key being handled, in capitals
  int NetSideChosen = 0;
  // Values the refresh leaves for the commands and the rink display.
  std::string DisplayedState;
  std::string SavedPlayState;
  int RinkDirection = 0;
  double PlaceLeft = 0;
  double LabelBoxHeight = 0;
  double PlayerPhotoSize = 0;

  // ---- public methods (buttons, keys, computer coach and peer take one road) ----
  void ContinueRoutine();
  void TimeoutCalled();
  void CPUcommandCalled();
  void OffenseCommandClicked();
  void PowerPlayCommandCalled();
  void ShortHandCommandCalled();
  void EmptyNetShootCommandCalled();
  void EmptyNetAdvanceCommandCalled();
  void EmptyNetClearCommandCalled();
  void RushCommandClicked();
  void RushClearCalled();
  void OffenseCalledPass();
  void OffenseCalledRetreat();
  void ShootCalled();
  void PenetrateCalled();
  void PassCommandCalled();
  void PassSafeCommandCalled();
  void OffensePlayCallShootCommandCalled();
  void OffensePlayCallClearCommandCalled();
  void PlayCallListChosen();
  void PlayCallListDoubleClickCalled();
  void PenaltyShotCommandClicked();
  void ShootoutCommandClicked();
  // The human goalie's side lets the computer's penalty shot or shootout attempt go.
  void PenaltyShootoutContinue();
  // The replay of the last animated shot ("R" or "V"); a beep before the first one.
  void PlayReplay();

  // A new game on the screen: its own marks of the last game are cleared.
  void NewGame();

  // ---- substitutions and the starting lineups ----
  // The starting lineups, once per game, when all twelve positions are filled.
  void DisplayStartingLineupPicture();
  // The Goalie button: pull the goalie for an extra attacker or put him back.
  void PullGoalieCommandClicked();
  // A click on rink label i (1..6 the visitors' positions, 7..12 the home side's).
  void RinkLabelClicked(int i);
  // A click on an on-ice cell of the forwards or defence grid.
  void LineGridCellClicked(bool defence, int row, int col);
  // The quick substitution window for position p of side (opened modally), then
  // the redraw of the lines.
  void QuickSubstitution(int side, int p);
  // The enabled states of "0-Retreat", "8-Pass/Cycle" and "7-Shoot" as the
  // offensive-zone panel drew them; a substitution that changes no line gives them back.
  int Play1Enabled = 1;
  int Play2Enabled = 1;
  int Play3Enabled = 1;

  // ---- refresh and panels ----
  void RefreshGameScreen();
  void DisplayScoreboard();
  void ShowPlayCallPanel();  // the panel a human coach calls from
  void RefreshGameLineDisplay();
  void DisplayGameLines();
  void FocusKeyPressList();
  void FillShootoutShooterList();
  void HideAllPanels();
  void DisplayTeamGrids();
  // The clock text of the scoreboard (also the play-by-play header's clock).
  std::string ClockText() const;
  // Texts of the play-dependent scoreboard labels (period, clock, shots, strength).
  void DisplayPlayLabels();

  // The turn gate: false while the game is paused or it is the peer's turn.
  bool TurnGate() const;
  // True once the play box waits for a human call (a visible panel or Continue).
  bool WaitingForHuman() const;

  // ---- controls (names as the window names them) ----
  // Scoreboard
  ui::PictureBox ScoreboardPicture{*this, "ScoreboardPicture"};
  ui::ControlArray<ui::Image> TeamImage{"TeamImage", {1, 2}, ScoreboardPicture};
  ui::ControlArray<ui::Shape> TeamBorder{"TeamBorder", {1, 2}, ScoreboardPicture};
  ui::ControlArray<ui::Label> TeamLabel{"TeamLabel", {1, 2}, ScoreboardPicture};
  ui::Label PeriodLabel{ScoreboardPicture, "PeriodLabel"};
  ui::Label ClockLabel{ScoreboardPicture, "ClockLabel"};
  ui::ControlArray<ui::Label> ShotsLabel{"ShotsLabel", {1, 2}, ScoreboardPicture};
  ui::ControlArray<ui::Label> PowerPlayLabel{"PowerPlayLabel", {1, 2}, ScoreboardPicture};
  ui::Label PowerPlayShotsLabel{ScoreboardPicture, "PowerPlayShotsLabel"};
  ui::Label IceStatusLabel{ScoreboardPicture, "IceStatusLabel"};
  ui::Label IceQualityLabel{ScoreboardPicture, "IceQualityLabel"};
  ui::Label IntimidationLabel{ScoreboardPicture, "IntimidationLabel"};
  ui::ControlArray<ui::Label> PenaltyBoxLabel{"PenaltyBoxLabel", {1}, ScoreboardPicture};
  ui::Shape ControlShape{ScoreboardPicture, "ControlShape"};

  // Rink
  ui::PictureBox IcePicture{*this, "IcePicture"};
  ui::Image IceImage{IcePicture, "IceImage"};
  ui::ControlArray<ui::Shape> OlabShape{"OlabShape", {0}, IcePicture};
  ui::ControlArray<ui::Label> oLab{"oLab", {0}, IcePicture};
  ui::Shape PuckShape{IcePicture, "PuckShape"};
  ui::Shape GoalLamp{IcePicture, "GoalLamp"};
  ui::Shape RoundLampShape{IcePicture, "RoundLampShape"};
  ui::Label TurnoverIcon{IcePicture, "TurnoverIcon"};
  ui::Label FatigueAlertLabel{IcePicture, "FatigueAlertLabel"};
  ui::Label LineChangePendingLabel{IcePicture, "LineChangePendingLabel"};
  ui::PictureBox LightsOutPicture{IcePicture, "LightsOutPicture"};
  ui::ControlArray<ui::PictureBox> CardPicture{"CardPicture", {0, 1, 2, 3}, IcePicture};
  ui::CommandButton PauseCommand{IcePicture, "PauseCommand"};

  // Play-by-play
  ui::PictureBox PlayByPlayPicture{*this, "PlayByPlayPicture"};
  ui::Label PbpHeader{PlayByPlayPicture, "PbpHeader"};
  ui::Label ExtraPbpHeader{PlayByPlayPicture, "ExtraPbpHeader"};
  ui::ControlArray<ui::Label> PbpLabel{"PbpLabel", {0}, PlayByPlayPicture};
  ui::ControlArray<ui::Label> PbpIconLabel{"PbpIconLabel", {0}, PlayByPlayPicture};
  ui::Label PbpStatLabel{PlayByPlayPicture, "PbpStatLabel"};
  ui::Label PlayerReturnLabel{PlayByPlayPicture, "PlayerReturnLabel"};
  ui::CommandButton HumanStopCommand{PlayByPlayPicture, "HumanStopCommand"};
  ui::CommandButton ClickToShootCommand{PlayByPlayPicture, "ClickToShootCommand"};
  ui::Frame ReplayFrame{PlayByPlayPicture, "ReplayFrame"};
  ui::ListBox ReplayList{ReplayFrame, "ReplayList"};
  ui::CommandButton HideReplayCommand{ReplayFrame, "HideReplayCommand"};

  // Play box and its panels
  ui::Label PlayCallLabel{*this, "PlayCallLabel"};
  ui::PictureBox PlayBoxPicture{*this, "PlayBoxPicture"};
  ui::PictureBox BalancedPlayCallPicture{PlayBoxPicture, "BalancedPlayCallPicture"};
  ui::Image BalancedImage{BalancedPlayCallPicture, "BalancedImage"};
  ui::Label SelectHowToProceed{BalancedPlayCallPicture, "SelectHowToProceed"};
  ui::Label CoachLabel{BalancedPlayCallPicture, "CoachLabel"};
  ui::ControlArray<ui::CommandButton> OffenseCommand{"OffenseCommand", {1, 2, 3, 4}, BalancedPlayCallPicture};
  ui::PictureBox PowerPlayPlayCallPicture{PlayBoxPicture, "PowerPlayPlayCallPicture"};
  ui::Image PowerPlayImage{PowerPlayPlayCallPicture, "PowerPlayImage"};
  ui::Label PowerPlayCallLabel{PowerPlayPlayCallPicture, "PowerPlayCallLabel"};
  ui::ControlArray<ui::CommandButton> PowerPlayCommand{"PowerPlayCommand", {1, 2}, PowerPlayPlayCallPicture};
  ui::PictureBox ShortHandPlayCallPicture{PlayBoxPicture, "ShortHandPlayCallPicture"};
  ui::Image ShortHandImage{ShortHandPlayCallPicture, "ShortHandImage"};
  ui::Label ShorthandedLabel{ShortHandPlayCallPicture, "ShorthandedLabel"};
  ui::ControlArray<ui::CommandButton> ShortHandCommand{"ShortHandCommand", {1, 2, 3}, ShortHandPlayCallPicture};
  ui::PictureBox EmptyNetPlayCallPicture{PlayBoxPicture, "EmptyNetPlayCallPicture"};
  ui::Image EmptyNetImage{EmptyNetPlayCallPicture, "EmptyNetImage"};
  ui::Label EmptyNetLabel{EmptyNetPlayCallPicture, "EmptyNetLabel"};
  ui::CommandButton EmptyNetShootCommand{EmptyNetPlayCallPicture, "EmptyNetShootCommand"};
  ui::CommandButton EmptyNetAdvanceCommand{EmptyNetPlayCallPicture, "EmptyNetAdvanceCommand"};
  ui::CommandButton EmptyNetClearCommand{EmptyNetPlayCallPicture, "EmptyNetClearCommand"};
  ui::PictureBox RushPlayCallPicture{PlayBoxPicture, "RushPlayCallPicture"};
  ui::Image RushImage{RushPlayCallPicture, "RushImage"};
  ui::Label RushLabel{RushPlayCallPicture, "RushLabel"};
  ui::Label RushPlayersLabel{RushPlayCallPicture, "RushPlayersLabel"};
  ui::CommandButton RushCommand{RushPlayCallPicture, "RushCommand"};
  ui::CommandButton RushSetupCommand{RushPlayCallPicture, "RushSetupCommand"};
  ui::CommandButton RushClearCommand{RushPlayCallPicture, "RushClearCommand"};
  ui::PictureBox ShooterPlayCallPicture{PlayBoxPicture, "ShooterPlayCallPicture"};
  ui::Image PlayerShootBoxImage{ShooterPlayCallPicture, "PlayerShootBoxImage"};
  ui::Label ShooterLabel{ShooterPlayCallPicture, "ShooterLabel"};
  ui::CommandButton ShootCommand{ShooterPlayCallPicture, "ShootCommand"};
  ui::CommandButton PenetrateCommand{ShooterPlayCallPicture, "PenetrateCommand"};
  ui::CommandButton PassCommand{ShooterPlayCallPicture, "PassCommand"};
  ui::CommandButton PassSafeCommand{ShooterPlayCallPicture, "PassSafeCommand"};
  ui::ControlArray<ui::Label> ShooterScoringLabel{"ShooterScoringLabel", {1}, ShooterPlayCallPicture};
  ui::PictureBox OffensePlayCallPicture{PlayBoxPicture, "OffensePlayCallPicture"};
  ui::Image OffenseZoneImage{OffensePlayCallPicture, "OffenseZoneImage"};
  ui::Label OffenseZoneLabel{OffensePlayCallPicture, "OffenseZoneLabel"};
  ui::ListBox PlayCallList{OffensePlayCallPicture, "PlayCallList"};
  ui::CommandButton OffensePlayCallShootCommand{OffensePlayCallPicture, "OffensePlayCallShootCommand"};
  ui::CommandButton OffensePlayCallPassCommand{OffensePlayCallPicture, "OffensePlayCallPassCommand"};
  ui::CommandButton OffensePlayCallClearCommand{OffensePlayCallPicture, "OffensePlayCallClearCommand"};
  ui::CommandButton RetreatCommand{OffensePlayCallPicture, "RetreatCommand"};
  ui::CommandButton ContinueOffenseZoneCommand{OffensePlayCallPicture, "ContinueOffenseZoneCommand"};
  ui::PictureBox PenaltyShotPlayCallPicture{PlayBoxPicture, "PenaltyShotPlayCallPicture"};
  ui::Image PenaltyShotImage{PenaltyShotPlayCallPicture, "PenaltyShotImage"};
  ui::Label PenaltyShotLabel{PenaltyShotPlayCallPicture, "PenaltyShotLabel"};
  ui::Label PenaltyShotPlayerLabel{PenaltyShotPlayCallPicture, "PenaltyShotPlayerLabel"};
  ui::CommandButton PenaltyShotCommand{PenaltyShotPlayCallPicture, "PenaltyShotCommand"};
  ui::PictureBox ShootOutPlayCallPicture{PlayBoxPicture, "ShootOutPlayCallPicture"};
  ui::Image ShootOutImage{ShootOutPlayCallPicture, "ShootOutImage"};
  ui::Label ShootOutRoundLabel{ShootOutPlayCallPicture, "ShootOutRoundLabel"};
  ui::ComboBox ShootOutList{ShootOutPlayCallPicture, "ShootOutList"};
  ui::CommandButton ShootOutCommand{ShootOutPlayCallPicture, "ShootOutCommand"};
  ui::PictureBox PenaltyShootoutContinuePicture{PlayBoxPicture, "PenaltyShootoutContinuePicture"};
  ui::Label PenaltyShootoutContinueLabel{PenaltyShootoutContinuePicture, "PenaltyShootoutContinueLabel"};
  ui::CommandButton PenaltyShootoutContinueCommand{PenaltyShootoutContinuePicture, "PenaltyShootoutContinueCommand"};
  ui::PictureBox HidePicture{PlayBoxPicture, "HidePicture"};
  ui::ControlArray<ui::Label> HideTeamLabel{"HideTeamLabel", {1, 2}, HidePicture};
  ui::Frame PlayCallFrame{PlayBoxPicture, "PlayCallFrame"};
  ui::CommandButton ContinueCommand{PlayCallFrame, "ContinueCommand"};
  ui::CommandButton CPUCommand{PlayCallFrame, "CPUCommand"};
  ui::CommandButton TimeoutCommand{PlayCallFrame, "TimeoutCommand"};
  ui::CommandButton StrategyCommand{PlayCallFrame, "StrategyCommand"};
  ui::CommandButton BoxCommand{PlayCallFrame, "BoxCommand"};
  ui::CommandButton SummaryCommand{PlayCallFrame, "SummaryCommand"};
  ui::Label PlayPotentialLabel{PlayBoxPicture, "PlayPotentialLabel"};
  ui::PictureBox PowerPlayStatPicture{*this, "PowerPlayStatPicture"};
  ui::ControlArray<ui::Label> PowerPlayStatPictureLabel{"PowerPlayStatPictureLabel", {0, 1}, PowerPlayStatPicture};
  ui::PictureBox PenaltyCalledPicture{*this, "PenaltyCalledPicture"};
  ui::Label PenaltyCalledLabel{PenaltyCalledPicture, "PenaltyCalledLabel"};

  // Line changes
  ui::Frame LineChangeFrame{*this, "LineChangeFrame"};
  ui::FlexGrid ForwardsGrid{LineChangeFrame, "ForwardsGrid"};
  ui::FlexGrid DefensemenGrid{LineChangeFrame, "DefensemenGrid"};
  ui::ControlArray<ui::CheckBox> AutoLinesCheck{"AutoLinesCheck", {0}, LineChangeFrame};
  ui::CommandButton RollLinesCommand{LineChangeFrame, "RollLinesCommand"};
  ui::CommandButton PullGoalieCommand{LineChangeFrame, "PullGoalieCommand"};
  ui::CommandButton CancelLineChangesCommand{LineChangeFrame, "CancelLineChangesCommand"};
  ui::Label LineChangeLabel{*this, "LineChangeLabel"};

  // Tabs
  ui::TabStrip LineupTab{*this, "LineupTab"};
  ui::ControlArray<ui::FlexGrid> TeamGrid{"TeamGrid", {1, 2}, LineupTab};

  // Other
  ui::ListBox KeyPressList{*this, "KeyPressList"};

  // Timers
  ui::Timer FatigueAlertTimer{*this, "FatigueAlertTimer"};
  ui::Timer AmbienceTimer{*this, "AmbienceTimer"};
  ui::Timer KeyPressTimer{*this, "KeyPressTimer"};
  ui::Timer PlateTimer{*this, "PlateTimer"};

  // Menus
  ui::Menu RostersMenu{*this, "RostersMenu"};
  ui::Menu VisitorMenu{RostersMenu, "VisitorMenu"};
  ui::Menu HomeMenu{RostersMenu, "HomeMenu"};
  ui::Menu OptionsMenu{*this, "OptionsMenu"};
  ui::ControlArray<ui::Menu> OptionMenu{"OptionMenu", {0}, OptionsMenu};
  ui::Menu ZoomTopMenu{OptionsMenu, "ZoomTopMenu"};
  ui::ControlArray<ui::Menu> ZoomMenu{"ZoomMenu", {0}, ZoomTopMenu};
  ui::Menu ReportsMenu{*this, "ReportsMenu"};
  ui::Menu BoxMenu{ReportsMenu, "BoxMenu"};
  ui::Menu PlayByPlayMenu{ReportsMenu, "PlayByPlayMenu"};
  ui::Menu SummaryMenu{ReportsMenu, "SummaryMenu"};

 private:
  void Form_Load();
  void Form_Activate();
  void Form_QueryUnload(int& cancel, int mode);
  void Design();
  void WireEvents();

  // Commands (after the turn gate).
  void ContinueCommand_Click();
  void CPUCommand_Click();
  void ContinueOffenseZoneCommand_Click();
  void TimeoutCommand_Click();
  void OffenseCommand_Click(int k);
  void PowerPlayCommand_Click(int k);
  void ShortHandCommand_Click(int k);
  void PlayCallList_DblClick();
  void KeyPressList_KeyPress(int& key);

  // Shared steps.
  bool ValidateLineup();          // UserLinesSet = 1, ValidateHumanLineup, Side = OffenseSide
  void HideCards();
  void StopPlateTimer();
  void AfterCall();               // the play box for the next human call
  bool AnthemDue();               // the anthem steps of the opening faceoff
  bool EmptyNetAdvanceAllowed() const;
  bool OpeningFaceoff() const;
  void RunPlay();                 // FindResult for the current call
  void CallPlay(std::string_view call);  // sets the call, runs the play, then AfterCall
  bool RosterLimitsAllow();

  // Refresh steps.
  void Layout();
  void ChoosePanel();
  void StackBalancedButtons();
  void ShowPowerPlayStats();
  void SetWindowTitle();
  void ShowLogos();
  void ColourPanelLabels(int side);

  Game& game_;
  bool gameStartedOnScreen_ = false;
  bool limitsWaived_[3] = {false, false, false};
};

// Starts the loaded game on the game screen: the first lines go on the ice at
// centre ice, the screen is drawn and shown (modally when asked); the window's
// activation runs the pre-game visits and the first play box.
void StartGameOnScreen(RkGamescreen& screen, bool modal);

// The colours of a team as the scoreboard draws them, for tests and the panels.
ui::Color TeamForeColor(Game& game, int side);
ui::Color TeamBackColor(Game& game, int side);

}  // namespace kvx
