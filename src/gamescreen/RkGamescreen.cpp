// The game screen window: its design, loading, activation (the pre-game roster
// visits and the first play box) and closing (the game in progress is saved
// before anything is asked).

#include "gamescreen/RkGamescreen.h"

#include <algorithm>
#include <cmath>

#include "coaching/PlayBox.h"
#include "engine/Game.h"
#include "engine/GamePreparation.h"
#include "engine/PlayStates.h"
#include "engine/SaveGame.h"
#include "platform/text/Basic.h"

namespace kvx {

namespace {

// Highest row index, not the row count: rows 0 to 25 exist, 26 in all. Form_Load builds them and
// Form_Activate clears the same range, so both loops follow this value.
constexpr int kPbpRows = 25;

void Button(ui::CommandButton& b, const char* text, double left, double top, double width, double height) {
  b.SetCaption(text);
  b.Move(left, top, width, height);
}

// Takes the border off, so a panel that wants one must set it after this call, as Design does for
// PlayBoxPicture.
void PanelLook(ui::PictureBox& p) {
  p.SetBorderStyle(0);
  p.SetBackColor(ui::kButtonFace);
}

}  // namespace

// A side other than 2 is read as side 1, and the team number is clamped to 1..kMaxTeams. A side
// with no team yet (0) therefore gives team 1's colour instead of reading outside the table.
ui::Color TeamForeColor(Game& game, int side) {
  const TeamRecord& t = game.League.Teams(std::clamp(game.State.SideTeam(side == 2 ? 2 : 1), 1, kMaxTeams));
  return t.HomeForeColor;
}

// Same fallback as TeamForeColor, so the two colours come from the same team record for the same
// side.
ui::Color TeamBackColor(Game& game, int side) {
  const TeamRecord& t = game.League.Teams(std::clamp(game.State.SideTeam(side == 2 ? 2 : 1), 1, kMaxTeams));
  return t.HomeBackColor;
}

// The save hook is filled in here so that Form_QueryUnload has something to call from the start;
// an owner may replace it. The handlers capture this object, so the window must stay at one
// address for as long as its controls can raise events.
RkGamescreen::RkGamescreen(ui::UiContext& ui, Game& game) : Form(ui, "RkGamescreen"), game_(game) {
  Hooks.SaveGameInProgress = [this] { kvx::SaveGameInProgress(game_); };
  Design();
  WireEvents();
}

// The window as designed: sizes that the layout does not compute.
void RkGamescreen::Design() {
  SetCaption("Ice");
  Move(0, 0, 15360, 11820);
  SetBackColor(ui::Rgb(32, 40, 56));

  // Scoreboard.
  ScoreboardPicture.Move(0, 0, 15240, 1000);
  ScoreboardPicture.SetBackColor(ui::kBlack);
  ScoreboardPicture.SetBorderStyle(0);
  // Both sides get the same coordinates here, except the power-play label, which goes to 2400 for
  // side 1 and 10800 for side 2.
  for (int i = 1; i <= 2; ++i) {
    TeamImage(i).Move(45, 60, 600, 600);
    TeamImage(i).SetStretch(true);
    TeamBorder(i).Move(700, 60, 3000, 600);
    TeamBorder(i).SetBorderWidth(3);
    TeamBorder(i).SetFillStyle(0);
    TeamLabel(i).Move(700, 60, 3000, 600);
    TeamLabel(i).SetFont({"Arial", 20, true});
    TeamLabel(i).SetAlignment(ui::vbCenter);
    ShotsLabel(i).Move(700, 690, 1500, 270);
    ShotsLabel(i).SetBackStyle(0);
    ShotsLabel(i).SetForeColor(ui::kWhite);
    ShotsLabel(i).SetFont({"Arial", 9, true});
    PowerPlayLabel(i).Move(i == 1 ? 2400 : 10800, 690, 1300, 270);
    PowerPlayLabel(i).SetFont({"Arial", 9, true});
    PowerPlayLabel(i).SetAutoSize(true);
    PowerPlayLabel(i).SetCaption(" Power Play ");
    PowerPlayLabel(i).SetVisible(false);
  }
  PeriodLabel.Move(6600, 60, 700, 450);
  PeriodLabel.SetAlignment(ui::vbCenter);
  ClockLabel.Move(7350, 60, 1300, 450);
  ClockLabel.SetAlignment(ui::vbCenter);
  IceStatusLabel.Move(7000, 560, 1250, 330);
  IceStatusLabel.SetAlignment(ui::vbCenter);
  // The three centre labels share one look with two exceptions: the clock is yellow, and the ice
  // status uses 12 point where the others use 20.
  for (ui::Label* l : {&PeriodLabel, &ClockLabel, &IceStatusLabel}) {
    l->SetBackColor(ui::kBlack);
    l->SetForeColor(l == &ClockLabel ? ui::kYellow : ui::kWhite);
    l->SetFont({"Arial", l == &IceStatusLabel ? 12.0 : 20.0, true});
  }
  PowerPlayShotsLabel.Move(3800, 690, 1000, 270);
  PowerPlayShotsLabel.SetAutoSize(true);
  PowerPlayShotsLabel.SetForeColor(ui::kWhite);
  PowerPlayShotsLabel.SetBackColor(ui::kBlack);
  PowerPlayShotsLabel.SetVisible(false);
  IceQualityLabel.Move(8800, 690, 900, 270);
  IceQualityLabel.SetForeColor(ui::Rgb(160, 200, 255));
  IceQualityLabel.SetBackColor(ui::kBlack);
  IntimidationLabel.Move(5000, 60, 400, 270);
  IntimidationLabel.SetVisible(false);
  IntimidationLabel.SetBackColor(ui::kRed);
  IntimidationLabel.SetForeColor(ui::kWhite);
  // Only element 1 is placed here; Form_Load loads elements 2 to 20.
  PenaltyBoxLabel(1).Move(2400, 690, 1200, 270);
  PenaltyBoxLabel(1).SetVisible(false);
  ControlShape.Move(9900, 690, 240, 240);
  ControlShape.SetKind(ui::Shape::kCircle);
  ControlShape.SetFillStyle(0);
  ControlShape.SetVisible(false);

  // Rink area: the rink picture and its players are drawn by the formations.
  IcePicture.Move(1300, 1045, 12600, 5600);
  IcePicture.SetBackColor(ui::kWhite);
  IcePicture.SetBorderStyle(1);
  IceImage.Move(0, 0, 12600, 5600);
  IceImage.SetStretch(true);
  // Element 0 stays hidden. The labels that stand for players start at index 1 and are loaded by
  // Form_Load.
  oLab(0).SetVisible(false);
  OlabShape(0).SetVisible(false);
  PuckShape.SetKind(ui::Shape::kCircle);
  PuckShape.SetFillStyle(0);
  PuckShape.SetVisible(false);
  GoalLamp.SetVisible(false);
  GoalLamp.SetBorderColor(ui::kRed);
  RoundLampShape.SetVisible(false);
  RoundLampShape.SetKind(ui::Shape::kCircle);
  RoundLampShape.SetFillStyle(0);
  RoundLampShape.SetFillColor(ui::kRed);
  RoundLampShape.Move(120, 120, 300, 300);
  TurnoverIcon.SetVisible(false);
  TurnoverIcon.SetAutoSize(true);
  TurnoverIcon.SetFont({"Arial", 14, true});
  FatigueAlertLabel.SetCaption("Fatigue Alert!");
  FatigueAlertLabel.SetVisible(false);
  LineChangePendingLabel.SetVisible(false);
  LineChangePendingLabel.SetAutoSize(true);
  LightsOutPicture.SetVisible(false);
  LightsOutPicture.SetBackColor(ui::kBlack);
  for (int i = 0; i <= 3; ++i) CardPicture(i).SetVisible(false);
  PauseCommand.SetCaption("Continue");
  PauseCommand.SetVisible(false);
  PauseCommand.Move(0, 0, 1500, 420);

  // Play-by-play column.
  PlayByPlayPicture.Move(7710, 7200, 3700, 3900);
  PlayByPlayPicture.SetBackColor(ui::kWhite);
  PlayByPlayPicture.SetBorderStyle(1);
  PbpHeader.Move(0, 0, 3700, 300);
  PbpHeader.SetCaption(" Play-By-Play");
  PbpHeader.SetBackColor(ui::Rgb(0, 0, 96));
  PbpHeader.SetForeColor(ui::kWhite);
  PbpHeader.SetFont({"Arial", 9, true});
  ExtraPbpHeader.SetAutoSize(true);
  ExtraPbpHeader.SetBackColor(ui::Rgb(0, 0, 96));
  ExtraPbpHeader.SetForeColor(ui::kYellow);
  ExtraPbpHeader.SetFont({"Arial", 9, true});
  // Row 0 starts at 300, right under the 300-high header. Form_Load stacks the other rows from its
  // top and height, so moving this row moves the whole column.
  PbpLabel(0).Move(0, 300, 3700, 259);
  PbpLabel(0).SetBackColor(ui::kWhite);
  PbpIconLabel(0).SetAlignment(ui::vbCenter);
  PbpIconLabel(0).SetVisible(false);
  PbpStatLabel.SetVisible(false);
  PbpStatLabel.SetAutoSize(true);
  PbpStatLabel.SetFont({"Arial", 9, true});
  PlayerReturnLabel.SetVisible(false);
  HumanStopCommand.SetCaption("J");
  HumanStopCommand.Move(0, 0, 420, 360);
  HumanStopCommand.SetVisible(false);
  ClickToShootCommand.SetCaption("Click Or Press Any Key To Shoot");
  ClickToShootCommand.SetVisible(false);
  ReplayFrame.SetVisible(false);
  HideReplayCommand.SetCaption("Hide");

  // Play box: every play-call panel lies at the same place.
  PlayCallLabel.Move(7710, 6810, 7400, 360);
  PlayCallLabel.SetFont({"Arial", 10, true});
  PlayCallLabel.SetBackColor(ui::kBlack);
  PlayCallLabel.SetForeColor(ui::kWhite);
  PlayBoxPicture.Move(11480, 7200, 3630, 3900);
  PanelLook(PlayBoxPicture);
  // Has to follow PanelLook, which has just set the border to 0.
  PlayBoxPicture.SetBorderStyle(1);
  // Shared measures of the panels: pw and ph are the panel's size; bl, bw and bh are the left
  // edge, width and height of its buttons. Buttons step down by bh + 75 = 495, giving tops of 420,
  // 915, 1410 and 1905. The fourth ends at 2325, inside the 2500-high panel, and the right edge is
  // 1080 + 2300 = 3380 of 3500.
  const double pw = 3500, ph = 2500, bl = 1080, bw = 2300, bh = 420;
  // All these panels cover the same rectangle, so only one may be visible at a time; otherwise the
  // topmost hides the rest.
  for (ui::PictureBox* p : {&BalancedPlayCallPicture, &PowerPlayPlayCallPicture, &ShortHandPlayCallPicture,
                            &EmptyNetPlayCallPicture, &RushPlayCallPicture, &ShooterPlayCallPicture,
                            &OffensePlayCallPicture, &PenaltyShotPlayCallPicture, &ShootOutPlayCallPicture,
                            &PenaltyShootoutContinuePicture, &HidePicture}) {
    p->Move(45, 30, pw, ph);
    PanelLook(*p);
  }
  for (ui::Image* im : {&BalancedImage, &PowerPlayImage, &ShortHandImage, &EmptyNetImage, &RushImage,
                        &PlayerShootBoxImage, &PenaltyShotImage, &ShootOutImage}) {
    im->Move(60, 420, 900, 900);
    im->SetStretch(true);
  }
  for (ui::Label* l : {&SelectHowToProceed, &PowerPlayCallLabel, &ShorthandedLabel, &EmptyNetLabel, &RushLabel,
                       &ShooterLabel, &PenaltyShotLabel, &ShootOutRoundLabel, &PenaltyShootoutContinueLabel,
                       &OffenseZoneLabel}) {
    l->Move(60, 45, pw - 120, 330);
    l->SetFont({"Arial", 9, true});
    l->SetAlignment(ui::vbCenter);
  }
  SelectHowToProceed.SetCaption("Select how to proceed:");
  PowerPlayCallLabel.SetCaption("Power Play");
  ShorthandedLabel.SetCaption("Shorthanded");
  EmptyNetLabel.SetCaption("* Opponent Empty Net *");
  RushLabel.SetCaption("Rush!");
  PenaltyShotLabel.SetCaption("Penalty Shot");
  ShootOutRoundLabel.SetCaption("Shoot Out");
  // Replaces the 330 height given by the loop above with 500. The label now ends at 545, which is
  // why the shoot-out button starts at 560 and not at 420 like the first button of other panels.
  ShootOutRoundLabel.Move(60, 45, pw - 120, 500);
  CoachLabel.SetVisible(false);
  // Entry 0 is a filler, so that k serves both as the text index and as the control index 1 to 4.
  // The index also reaches OffenseCommand_Click as the chosen call, so the order of the texts must
  // match what that handler expects.
  static const char* kBalanced[5] = {"", "1-Balanced", "2-Aggressive", "3-Safe", "4-Clear"};
  for (int k = 1; k <= 4; ++k) Button(OffenseCommand(k), kBalanced[k], bl, 420 + (k - 1) * (bh + 75), bw, bh);
  Button(PowerPlayCommand(1), "1-Power Play", bl, 420, bw, bh);
  Button(PowerPlayCommand(2), "2-Continue Safe", bl, 420 + bh + 75, bw, bh);
  static const char* kShort[4] = {"", "1-Clear", "2-Safe", "3-Aggressive"};
  for (int k = 1; k <= 3; ++k) Button(ShortHandCommand(k), kShort[k], bl, 420 + (k - 1) * (bh + 75), bw, bh);
  Button(EmptyNetShootCommand, "1-Shoot", bl, 420, bw, bh);
  Button(EmptyNetAdvanceCommand, "2-Advance", bl, 420 + bh + 75, bw, bh);
  Button(EmptyNetClearCommand, "3-Clear", bl, 420 + 2 * (bh + 75), bw, bh);
  Button(RushCommand, "1-Rush", bl, 420, bw, bh);
  Button(RushSetupCommand, "2-Setup", bl, 420 + bh + 75, bw, bh);
  Button(RushClearCommand, "3-Clear", bl, 420 + 2 * (bh + 75), bw, bh);
  RushPlayersLabel.Move(60, 1400, 900, 600);
  Button(ShootCommand, "1-Shoot", bl, 420, bw, bh);
  Button(PenetrateCommand, "2-Penetrate", bl, 420 + bh + 75, bw, bh);
  Button(PassCommand, "3-Pass", bl, 420 + 2 * (bh + 75), bw, bh);
  Button(PassSafeCommand, "4-Clear", bl, 420 + 3 * (bh + 75), bw, bh);
  ShooterScoringLabel(1).Move(60, 1380, 1000, 180);
  ShooterScoringLabel(1).SetFont({"Arial", 6.75, false});
  // The list ends at 45 + 1375 = 1420, which leaves room for two rows of two buttons at 1500 and
  // 1960. Their columns run from 60 to 1710 and from 1790 to 3440.
  PlayCallList.Move(60, 45, pw - 120, 1375);
  PlayCallList.SetFont({"Courier New", 8, false});
  Button(OffensePlayCallShootCommand, "7-Shoot", 60, 1500, 1650, 400);
  Button(OffensePlayCallPassCommand, "8-Pass/Cycle", 1790, 1500, 1650, 400);
  Button(OffensePlayCallClearCommand, "9-Dump", 60, 1960, 1650, 400);
  Button(RetreatCommand, "0-Retreat", 1790, 1960, 1650, 400);
  Button(ContinueOffenseZoneCommand, "Continue", bl, 1500, bw, bh);
  ContinueOffenseZoneCommand.SetVisible(false);
  OffenseZoneImage.Move(60, 1500, 900, 900);
  OffenseZoneImage.SetVisible(false);
  PenaltyShotPlayerLabel.Move(60, 1400, pw - 120, 300);
  Button(PenaltyShotCommand, "1-Shoot", bl, 420, bw, bh);
  ShootOutList.Move(bl, 1000, bw, 330);
  ShootOutList.SetStyle(2);
  Button(ShootOutCommand, "1-Shoot", bl, 560, bw, bh);
  Button(PenaltyShootoutContinueCommand, "1-Continue", bl, 420, bw, bh);
  HidePicture.SetVisible(false);
  for (int i = 1; i <= 2; ++i) HideTeamLabel(i).Move(60, 300 + (i - 1) * 500, pw - 120, 420);
  // With HidePicture hidden above, this leaves BalancedPlayCallPicture as the one visible panel of
  // the overlapping set.
  for (ui::PictureBox* p : {&PowerPlayPlayCallPicture, &ShortHandPlayCallPicture, &EmptyNetPlayCallPicture,
                            &RushPlayCallPicture, &ShooterPlayCallPicture, &OffensePlayCallPicture,
                            &PenaltyShotPlayCallPicture, &ShootOutPlayCallPicture, &PenaltyShootoutContinuePicture})
    p->SetVisible(false);

  PlayCallFrame.Move(45, 2955, 3500, 900);
  Button(ContinueCommand, "Continue", 60, 90, 1100, 360);
  Button(CPUCommand, "CPU", 1200, 90, 1100, 360);
  Button(TimeoutCommand, "Timeout", 2340, 90, 1100, 360);
  Button(StrategyCommand, "Strategy", 60, 480, 1100, 360);
  Button(BoxCommand, "Box", 1200, 480, 1100, 360);
  Button(SummaryCommand, "PBP", 2340, 480, 1100, 360);
  ContinueCommand.SetEnabled(false);
  // Fills the strip just above PlayCallFrame: 2655 + 300 = 2955, the frame's top. Changing one of
  // the two means moving the other.
  PlayPotentialLabel.Move(45, 2655, 3500, 300);
  PlayPotentialLabel.SetVisible(false);
  PowerPlayStatPicture.Move(0, 0, 5200, 620);
  PowerPlayStatPicture.SetVisible(false);
  for (int i = 0; i <= 1; ++i) {
    PowerPlayStatPictureLabel(i).Move(0, i * 310, 5200, 310);
    PowerPlayStatPictureLabel(i).SetFont({"Arial", 9, true});
  }
  PenaltyCalledPicture.Move(0, 0, 900, 1800);
  PenaltyCalledPicture.SetBackColor(ui::kBlack);
  PenaltyCalledPicture.SetVisible(false);
  PenaltyCalledLabel.Move(0, 700, 900, 400);
  PenaltyCalledLabel.SetCaption("Penalty");
  PenaltyCalledLabel.SetForeColor(ui::kWhite);
  PenaltyCalledLabel.SetBackColor(ui::kBlack);
  PenaltyCalledLabel.SetAlignment(ui::vbCenter);

  // Line changes and tabs.
  LineupTab.Move(45, 6810, 7467, 1850);
  LineupTab.SetTabs(8);
  static const char* kTabs[8] = {"Lineups", "Box", "Coach", "Analysis", "Game", "Real", "Replay", "Ticker"};
  for (int t = 0; t < 8; ++t) LineupTab.SetTabCaption(t, kTabs[t]);
  // The grids lie side by side at 60 and 3760, each 3600 wide, with one heading row and six more.
  // The columns add up to 500 + 2150 + 850 = 3500. The final height, 7 * 190 + 60 = 1390, replaces
  // the 1500 passed to Move so that it fits the rows.
  for (int i = 1; i <= 2; ++i) {
    TeamGrid(i).SetContainer(LineupTab, 0);
    TeamGrid(i).Move(60 + (i - 1) * 3700, 420, 3600, 1500);
    TeamGrid(i).SetRows(7);
    TeamGrid(i).SetCols(3);
    TeamGrid(i).SetFixedRows(1);
    TeamGrid(i).SetFixedCols(0);
    TeamGrid(i).SetColWidth(0, 500);
    TeamGrid(i).SetColWidth(1, 2150);
    TeamGrid(i).SetColWidth(2, 850);
    TeamGrid(i).SetRowHeight(-1, 190);
    TeamGrid(i).SetHeight(7 * 190 + 60);
  }
  LineChangeFrame.SetCaption("Line Changes");
  LineChangeFrame.Move(45, 8715, 7467, 2300);
  ForwardsGrid.Move(90, 240, 7280, 1020);
  ForwardsGrid.SetRows(4);
  ForwardsGrid.SetCols(13);
  ForwardsGrid.SetFixedRows(1);
  ForwardsGrid.SetFixedCols(1);
  DefensemenGrid.Move(90, 1200, 7280, 560);
  DefensemenGrid.SetRows(3);
  DefensemenGrid.SetCols(11);
  DefensemenGrid.SetFixedRows(1);
  DefensemenGrid.SetFixedCols(1);
  // Columns: position, then name and energy of the players on the ice and of
  // each unit; the spacer column and the last column take no room.
  for (ui::FlexGrid* g : {&ForwardsGrid, &DefensemenGrid}) {
    // Read after the Move calls above, since the column widths are fractions of the grid's real
    // width.
    const double w = g->Width();
    for (int c = 0; c < g->Cols(); ++c) {
      // Names sit in column 1 and in the even columns from 4 on, with energy in the column after
      // each name. At width 7280 a name gets floor(0.133 * 7280) = 968, an energy column 400 and
      // the position column 364. The forwards grid then uses 5 * 968 + 5 * 400 + 364 = 7204, so it
      // fits without scrolling sideways.
      const bool name = c == 1 || (c >= 4 && c % 2 == 0);
      double f = c == 0 ? 0.05 : (name ? 0.133 : 0.055);
      // Must come after the choice above: the last column is 12 for forwards and 10 for
      // defensemen, both even, so it would otherwise get a name's width.
      if (c == 3 || c == g->Cols() - 1) f = 0;
      g->SetColWidth(c, std::floor(f * w));
    }
    g->SetRowHeight(-1, 220);
    // Replaces the heights passed to Move. Forwards become 4 * 220 + 60 = 940 high and end at
    // 1180, just above the defensemen grid at 1200. That grid becomes 720 high and ends at 1920,
    // above the check box at 1960.
    g->SetHeight(g->Rows() * 220 + 60);
  }
  AutoLinesCheck(0).SetCaption("Auto-Lines");
  AutoLinesCheck(0).Move(90, 1960, 1400, 280);
  Button(RollLinesCommand, "CPU Change", 3000, 1950, 1300, 300);
  Button(PullGoalieCommand, "Goalie", 4400, 1950, 1300, 300);
  Button(CancelLineChangesCommand, "Cancel", 5800, 1950, 1300, 300);
  LineChangeLabel.SetVisible(false);
  LineChangeLabel.SetAutoSize(true);

  // Kept outside the window but not hidden, because this list holds the keyboard focus during play
  // and its KeyPress handler receives the keys.
  KeyPressList.Move(-999, -999, 300, 300);

  FatigueAlertTimer.SetInterval(500);
  AmbienceTimer.SetInterval(20000);
  KeyPressTimer.SetInterval(500);
  PlateTimer.SetInterval(1000);
  // No timer runs from the design alone; whoever needs one has to enable it.
  for (ui::Timer* t : {&FatigueAlertTimer, &AmbienceTimer, &KeyPressTimer, &PlateTimer}) t->SetEnabled(false);

  // The ampersand marks the access key. Reports uses P further down, because R is taken here.
  RostersMenu.SetCaption("&Rosters");
  VisitorMenu.SetCaption("Visitor Roster");
  HomeMenu.SetCaption("Home Roster");
  OptionsMenu.SetCaption("&Options");
  ZoomTopMenu.SetCaption("Zoom");
  ReportsMenu.SetCaption("Re&ports");
  BoxMenu.SetCaption("Box Score");
  PlayByPlayMenu.SetCaption("Play-By-Play");
  SummaryMenu.SetCaption("Summary");
}

// Connects the controls to the methods once, from the constructor. Calls that act on the game pass
// through TurnGate, either here or through the gated helper, or go to a _Click method of their
// own.
void RkGamescreen::WireEvents() {
  Load = [this] { Form_Load(); };
  Activate = [this] { Form_Activate(); };
  // The cancel flag is passed by reference, so the value Form_QueryUnload writes is what stops the
  // close.
  QueryUnload = [this](int& cancel, int mode) { Form_QueryUnload(cancel, mode); };
  // A click on the background or on the ice would leave the key list without focus, so both hand
  // it back and the keyboard calls go on working.
  Click = [this] { FocusKeyPressList(); };
  IceImage.Click = [this] { FocusKeyPressList(); };

  ContinueCommand.Click = [this] { ContinueCommand_Click(); };
  CPUCommand.Click = [this] { CPUCommand_Click(); };
  ContinueOffenseZoneCommand.Click = [this] { ContinueOffenseZoneCommand_Click(); };
  TimeoutCommand.Click = [this] { TimeoutCommand_Click(); };
  // The index k is captured by value, so each button keeps its own number after the wiring is
  // done.
  OffenseCommand.Handlers([this](ui::CommandButton& b, int k) { b.Click = [this, k] { OffenseCommand_Click(k); }; });
  PowerPlayCommand.Handlers([this](ui::CommandButton& b, int k) { b.Click = [this, k] { PowerPlayCommand_Click(k); }; });
  ShortHandCommand.Handlers([this](ui::CommandButton& b, int k) { b.Click = [this, k] { ShortHandCommand_Click(k); }; });
  // Builds a click handler around a member function. The order matters: TurnGate comes first, so a
  // refused click changes nothing, then the cards are hidden if asked, then the call runs. Shoot,
  // for example, hides the cards, while Rush and Retreat leave them to their methods. The inner
  // lambda copies its captures, so it outlives this function.
  const auto gated = [this](void (RkGamescreen::*method)(), bool hideCards) {
    return [this, method, hideCards] {
      if (!TurnGate()) return;
      if (hideCards) HideCards();
      (this->*method)();
    };
  };
  EmptyNetShootCommand.Click = gated(&RkGamescreen::EmptyNetShootCommandCalled, false);
  EmptyNetAdvanceCommand.Click = gated(&RkGamescreen::EmptyNetAdvanceCommandCalled, false);
  EmptyNetClearCommand.Click = gated(&RkGamescreen::EmptyNetClearCommandCalled, true);
  RushCommand.Click = gated(&RkGamescreen::RushCommandClicked, false);
  // Written out because it also tests that the button is enabled, which the gated helper does not.
  // The call it makes is the same one as Pass/Cycle.
  RushSetupCommand.Click = [this] {
    if (TurnGate() && RushSetupCommand.Enabled()) {
      HideCards();
      OffenseCalledPass();
    }
  };
  RushClearCommand.Click = gated(&RkGamescreen::RushClearCalled, true);
  ShootCommand.Click = gated(&RkGamescreen::ShootCalled, true);
  PenetrateCommand.Click = gated(&RkGamescreen::PenetrateCalled, true);
  PassCommand.Click = gated(&RkGamescreen::PassCommandCalled, true);
  PassSafeCommand.Click = gated(&RkGamescreen::PassSafeCommandCalled, true);
  OffensePlayCallShootCommand.Click = gated(&RkGamescreen::OffensePlayCallShootCommandCalled, true);
  OffensePlayCallPassCommand.Click = gated(&RkGamescreen::OffenseCalledPass, true);
  OffensePlayCallClearCommand.Click = gated(&RkGamescreen::OffensePlayCallClearCommandCalled, true);
  RetreatCommand.Click = gated(&RkGamescreen::OffenseCalledRetreat, false);
  PlayCallList.DblClick = [this] { PlayCallList_DblClick(); };
  PenaltyShotCommand.Click = gated(&RkGamescreen::PenaltyShotCommandClicked, true);
  ShootOutCommand.Click = gated(&RkGamescreen::ShootoutCommandClicked, true);
  ShootOutList.Click = [this] {
    GameState& s = game_.State;
    // The list counts from 0 and ShootoutList from 1, so picking the first line reads
    // ShootoutList(1). An index of -1 (nothing picked), a line past the sixth or an entry of 0
    // leaves the carrier as it was.
    const int i = ShootOutList.ListIndex();
    if (i >= 0 && i + 1 <= 6 && s.ShootoutList(i + 1) > 0) s.CarrierSlot = s.ShootoutList(i + 1);
  };
  PenaltyShootoutContinueCommand.Click = gated(&RkGamescreen::PenaltyShootoutContinue, true);
  PauseCommand.Click = [this] {
    PauseCommand.SetVisible(false);
    // Clears the stop point that the Zoom menu sets.
    game_.State.PlayUntil = std::string(play::kPlayUntilNone);
  };
  // "J": the coach watches the next play and takes the call after it.
  HumanStopCommand.Click = [this] {
    // Disabled, not hidden, so the request cannot be made twice for the same play.
    HumanStopCommand.SetEnabled(false);
    game_.State.WatchPlay = 1;
  };
  // Hiding the button is itself the answer to the prompt; no other state is set here.
  // Form_Activate returns early for as long as the button is visible.
  ClickToShootCommand.Click = [this] {
    HumanStopCommand.SetVisible(false);
    ClickToShootCommand.SetVisible(false);
  };
  KeyPressList.KeyPress = [this](int& key) { KeyPressList_KeyPress(key); };
  KeyPressTimer.Tick = [this] {
    // Gives the keys back after a pause, except during autoplay, where they stay as they are.
    if (game_.State.AutoplayGame != 1) KeysEnabled = 1;
  };
  // Substitutions: the Goalie button, the rink labels and the on-ice cells of the line grids.
  PullGoalieCommand.Click = [this] { PullGoalieCommandClicked(); };
  // Form_Load loads the labels that do not exist yet, so this wiring counts on Handlers reaching
  // elements loaded later. Labels 0 and 13 get no click action.
  oLab.Handlers([this](ui::Label& label, int i) {
    if (i >= 1 && i <= 12) label.Click = [this, i] { RinkLabelClicked(i); };
  });
  // The row and column are read at the moment of the click. The first argument tells the shared
  // method which grid was hit: false for forwards, true for defensemen.
  ForwardsGrid.Click = [this] { LineGridCellClicked(false, ForwardsGrid.MouseRow(), ForwardsGrid.MouseCol()); };
  DefensemenGrid.Click = [this] { LineGridCellClicked(true, DefensemenGrid.MouseRow(), DefensemenGrid.MouseCol()); };
  ZoomMenu.Handlers([this](ui::Menu& m, int i) {
    m.Click = [this, i] {
      if (!TurnGate()) return;
      // The caption itself becomes the stop point, so the menu texts are data as well as display,
      // and rewording one changes what PlayUntil holds. It is read at click time because Form_Load
      // sets the captions after this wiring, and it must be stored before the CPU command starts
      // playing.
      game_.State.PlayUntil = ZoomMenu(i).Caption();
      CPUCommand_Click();
    };
  });
}

// ---------------------------------------------------------------- loading

void RkGamescreen::Form_Load() {
  // Player labels of the rink and the play-by-play rows are made once.
  oLab(0).SetCaption("");
  oLab(0).SetVisible(false);
  // The Exists tests here and below let the form be loaded again without loading an element twice.
  for (int i = 1; i <= 13; ++i) {
    if (!oLab.Exists(i)) oLab.Load(i);
    if (!OlabShape.Exists(i)) OlabShape.Load(i);
  }
  ScoreboardPicture.Move(0, 0);
  ScoreboardPicture.ZOrder(0);
  LineChangeFrame.SetVisible(false);
  LineupTab.SetVisible(false);
  PlayCallLabel.SetCaption("");
  PlayPotentialLabel.SetCaption("");
  ShotsLabel(1).SetCaption("");
  ShotsLabel(2).SetCaption("");

  static const char* kOptions[10] = {"", "Shot Video", "Sound Effects", "Narrator", "Strategy",
                                     "Edit Narrator Translations", "Rules", "Box", "Setup", "Shot Video Replay (R)"};
  for (int i = 1; i <= 9; ++i)
    if (!OptionMenu.Exists(i)) OptionMenu.Load(i);
  // The caption names the layout the item would switch to, not the one in use: layout 0 offers the
  // vertical rink.
  OptionMenu(0).SetCaption(game_.Setup.ScreenLayout == 0 ? "Switch To Vertical Rink" : "Switch To Horizontal Ice");
  for (int i = 1; i <= 9; ++i) {
    OptionMenu(i).SetCaption(kOptions[i]);
    OptionMenu(i).SetVisible(true);
  }
  if (!AutoLinesCheck.Exists(1)) AutoLinesCheck.Load(1);
  AutoLinesCheck(1).SetCaption("Auto-Lines FO");
  AutoLinesCheck(1).SetToolTipText(" Auto-Lines On Faceoffs ");
  // Placed relative to the first box: 90 + 1450 = 1540, which leaves 50 after its right edge at
  // 1490.
  AutoLinesCheck(1).Move(AutoLinesCheck(0).Left() + 1450, AutoLinesCheck(0).Top());
  AutoLinesCheck(1).SetVisible(true);

  KeyPressList.Move(-999, -999);
  // Emptied first so that a second load does not add another line. The item must exist before
  // index 0 can be selected.
  KeyPressList.Clear();
  KeyPressList.AddItem("X");
  KeyPressList.SetListIndex(0);

  RushPlayersLabel.SetCaption("");
  static const double kGaps[5] = {0, 1.1, 1.7, 1.1, 1.5};
  // Each label is placed from the one above, so the loop must run upwards. With label 1 at 1380
  // and 180 high, a gap of 1 is 180 * 0.6 = 108, and the tops come out at 1498.8, 1682.4, 1801.2
  // and 1963.2.
  for (int n = 2; n <= 5; ++n) {
    if (!ShooterScoringLabel.Exists(n)) ShooterScoringLabel.Load(n);
    ui::Label& prev = ShooterScoringLabel(n - 1);
    ShooterScoringLabel(n).SetTop(prev.Top() + kGaps[n - 1] * ShooterScoringLabel(1).Height() * 0.6);
    ShooterScoringLabel(n).SetVisible(true);
  }

  static const char* kZoom[19] = {"Next Goal", "Next Power Play", "Next Faceoff", "Score Within 1 Goal",
                                  "Score Within 2 Goals", "Score Within 3 Goals", "1st Period - 10 Minutes",
                                  "1st Period - 5 Minutes", "1st Period - 2 Minutes", "End 1st Period",
                                  "2nd Period - 10 Minutes", "2nd Period - 5 Minutes", "2nd Period - 2 Minutes",
                                  "End 2nd Period", "3rd Period - 10 Minutes", "3rd Period - 5 Minutes",
                                  "3rd Period - 2 Minutes", "3rd Period - 1 Minute", "End 3rd Period"};
  // Starts at 1 because element 0 is used without being loaded; the next loop gives it the first
  // of the 19 captions.
  for (int i = 1; i <= 18; ++i)
    if (!ZoomMenu.Exists(i)) ZoomMenu.Load(i);
  for (int i = 0; i <= 18; ++i) {
    ZoomMenu(i).SetCaption(kZoom[i]);
    ZoomMenu(i).SetVisible(true);
  }

  for (int i = 2; i <= 20; ++i)
    if (!PenaltyBoxLabel.Exists(i)) PenaltyBoxLabel.Load(i);
  // Player labels wait hidden and far outside the rink until something places them.
  for (int i = 1; i <= 12; ++i) {
    oLab(i).SetVisible(false);
    oLab(i).Move(-9999, -9999);
    OlabShape(i).SetVisible(false);
  }
  // Makes one unit inside the picture equal one unit outside, so positions on the ice can be
  // computed from the control's own width and height.
  IcePicture.SetScaleWidth(IcePicture.Width());
  IcePicture.SetScaleHeight(IcePicture.Height());
  // Overrides the left edge from Design. With that design's numbers it becomes 7710 + 3700 + 20 =
  // 11430.
  PlayBoxPicture.SetLeft(PlayByPlayPicture.Left() + PlayByPlayPicture.Width() + 20);
  for (int i = 1; i <= 2; ++i) {
    TeamLabel(i).SetCaption("");
    HideTeamLabel(i).SetCaption("");
  }
  LineupTab.SetTab(0);
  PbpStatLabel.SetCaption("");
  // Hide first, then show: the balanced panel would be hidden again if these two were swapped.
  HideAllPanels();
  BalancedPlayCallPicture.SetVisible(true);

  // The play-by-play rows follow the window's height.
  const double h = ScaleHeight();
  // Scaled from a reference height of 11685, where a row is 259 high with 8 point text. A height
  // of 9000 gives round(199.49) = 199, and the font works out at 6 but is held at the minimum of
  // 7.
  PbpLabel(0).SetHeight(std::round(h * 259.0 / 11685.0));
  PbpLabel(0).SetFontSize(std::max(7.0, std::floor(h * 8.0 / 11685.0)));
  PbpLabel(0).SetCaption("");
  // A square icon centred in the row: 20 below the row's top and 40 shorter than the row. It needs
  // the row height set above.
  PbpIconLabel(0).Move(PbpIconLabel(0).Left(), PbpLabel(0).Top() + 20, PbpLabel(0).Height() - 40,
                       PbpLabel(0).Height() - 40);
  for (int i = 1; i <= kPbpRows; ++i) {
    if (!PbpIconLabel.Exists(i)) PbpIconLabel.Load(i);
    if (!PbpLabel.Exists(i)) PbpLabel.Load(i);
    // Each row builds on the previous one, so the order must be ascending. The step is 15 less
    // than the height, so at 259 the rows start 244 apart and overlap slightly.
    PbpLabel(i).SetTop(PbpLabel(i - 1).Top() + PbpLabel(0).Height() - 15);
    PbpIconLabel(i).SetTop(PbpLabel(i).Top() + 20);
    PbpLabel(i).SetVisible(false);
    PbpIconLabel(i).SetVisible(false);
  }
}

// ---------------------------------------------------------------- activation

void RkGamescreen::Form_Activate() {
  // Runs on every activation, not just the first. It returns early for autoplay, a pause or a
  // waiting shot prompt. Before the opening faceoff it sends human coaches to their rosters, one
  // per activation, and only then opens the game, once.
  GameState& s = game_.State;
  if (s.GameStarted == "Y") FocusKeyPressList();
  else s.AutoplayGame = 0;
  // Reached with a 1 only in a started game, since the line above clears the flag otherwise. The
  // flag is used up here, so it skips one activation and no more.
  if (s.AutoplayGame == 1) {
    s.AutoplayGame = 0;
    return;
  }
  if (s.PauseAfterPlay == 1) return;
  if (Visible()) {
    IceImage.SetVisible(true);
    if (ClickToShootCommand.Visible()) return;
    VisitorMenu.SetCaption(Trim(game_.League.Teams(std::clamp(s.SideTeam(1), 1, kMaxTeams)).City.Text()) + " Roster");
    HomeMenu.SetCaption(Trim(game_.League.Teams(std::clamp(s.SideTeam(2), 1, kMaxTeams)).City.Text()) + " Roster");
    // Equal sides keep the control marker round after the layout has changed its height.
    ControlShape.SetWidth(ControlShape.Height());
  }
  if (s.PauseAfterPlay == 1) return;

  if (s.GameStarted != "Y") {
    // Internet games skip the roster visits altogether, whether this machine is host or client.
    if (s.AllComputer != 1) RefreshGameLineDisplay();
    // Each human coach visits his roster once before the opening faceoff.
    if (s.InternetHost != "Y" && s.InternetClient != "Y") {
      for (int side = 1; side <= 2; ++side) {
        if (s.SideCoach(side) != play::kHumanCoach || s.ResumeMarks(side) == 1) continue;
        // Marked before the roster opens, because closing it activates this window again. With two
        // human coaches, the first activation visits side 1, the second skips it and visits side
        // 2, and the third goes on to the start.
        s.ResumeMarks(side) = 1;
        s.TeamNo = s.SideTeam(side);
        RefreshGameScreen();
        s.Side = side;
        for (int i = 0; i <= kPbpRows; ++i) {
          PbpLabel(i).SetCaption("");
          PbpLabel(i).SetVisible(false);
        }
        // The day's starting goalie takes the net.
        const GamePlan& plan = game_.League.GamePlans(std::clamp(s.SideTeam(side), 1, kMaxTeams));
        // The goalie table has 372 entries, 12 months for each of 31 days. Day 15 of month 10 is
        // 14 * 12 + 9 = 177, and day 31 of month 12 is 371, the last. The other branch indexes by
        // series: number 2, round 3 gives 2 * 12 + 3 - 1 = 26. The clamp keeps unset values inside
        // the table.
        const int element = game_.League.Rules.CollegeLeague == 1  // the rules byte a playoff module sets
                                ? std::clamp(s.SeriesNo * 12 + s.SeriesRound - 1, 0, 371)
                                : std::clamp((s.SeasonDay - 1) * 12 + (s.SeasonMonth - 1), 0, 371);
        // The planned goalie is used only if he is in the game and available. If no slot passes,
        // the goalie already at position 6 stays.
        for (int slot = 1; slot <= kRosterSlots; ++slot)
          if (s.IsGamePlayer(side, slot) && s.Unavailable(side, slot) == 0 && plan.DailyStartingGoalie(element) == slot)
            s.OnIce(side, 6) = slot;
        // Without this hook no window opens, and the loop goes on to the other side in the same
        // activation.
        if (Hooks.ShowRoster) {
          Hooks.ShowRoster();
          return;  // the roster window's closing activates the screen again
        }
      }
    }
  }
  s.ResumedGame = "N";
  if (OpeningFaceoff() && game_.Setup.DisplayPregameLineups == 1 && s.RestoredGame != 1)
    DisplayStartingLineupPicture();
  // GameStarted turns "Y" only at the end of this method, so the extra flag guards the time in
  // between.
  if (s.GameStarted != "Y" && s.PauseAfterPlay != 1 && !gameStartedOnScreen_) {
    // Set before the calls below, so that an activation raised while they run cannot open the game
    // a second time.
    gameStartedOnScreen_ = true;
    game_.Services.SetPlayBox(game_);
    s.Side = s.OffenseSide;
    if (s.AllComputer != 1) {
      RefreshGameScreen();
      RefreshGameLineDisplay();
    }
    // Runs for all-computer games too; only the drawing above is skipped for them.
    AfterCall();
  }
  // Not reached while a roster visit returns early, so the game counts as not started until the
  // visits are done.
  s.GameStarted = "Y";
  // Manual entry is switched off when the league rules forbid it, or when both sides have "C" as
  // their coach.
  if (game_.League.Rules.AllowManualEntry == 0 || (s.SideCoach(1) == "C" && s.SideCoach(2) == "C")) s.ManualEntry = 0;
  IcePicture.SetVisible(true);
}

// ---------------------------------------------------------------- closing

void RkGamescreen::Form_QueryUnload(int& cancel, int) {
  GameState& s = game_.State;
  // The game in progress is saved before anything is asked, so that even a
  // confirmed abandon leaves a complete saved game behind.
  if (Hooks.SaveGameInProgress) Hooks.SaveGameInProgress();
  // A finished game closes without a question and skips the resets below, which is one reason
  // NewGame clears the start flag itself.
  if (s.GameOver == "Y") return;
  const int answer = Ui().MsgBox("Are you sure?", ui::vbYesNo + ui::vbExclamation, "End The Game In Progress?");
  // Anything but Yes counts as no: the window stays open and the game goes on, with the save just
  // made as the only effect.
  if (answer != ui::vbYes) {
    cancel = 1;
    return;
  }
  s.GameInProgress = "N";
  // Setup and teams are reloaded only for game kind "E" with results shown, and only if a hook was
  // supplied.
  if (s.CurrentGameKind == "E" && ShowResults == "Y" && Hooks.LoadSetupAndTeams) Hooks.LoadSetupAndTeams();
  KeysEnabled = 0;
  s.NetTeamNo = 0;
  NetSideChosen = 0;
  s.LocalSide = 0;
  // Form_Activate skips the roster visits while either internet mark is "Y", so marks left behind
  // would also suppress them in the next game on this window.
  s.InternetClient = "N";
  s.InternetHost = "N";
  s.GameFromSchedule = "N";
  PauseCommand.SetVisible(false);
  PauseCommand.SetCaption("");
  if (Hooks.StopAllSounds) Hooks.StopAllSounds();
  s.JoinedGame = 0;
  // The abandoned game stops here: no later call may run another play of it.
  s.PlayUntil = std::string(play::kPlayUntilNone);
  // Without this, the next game shown in the same window would be taken as already opened.
  gameStartedOnScreen_ = false;
  s.GameInProgress = "N";
}

// ---------------------------------------------------------------- starting

void RkGamescreen::NewGame() {
  // The window can be used for several games. If the flag stayed true, Form_Activate would skip
  // choosing the first play box and the opening call. The limit waivers likewise apply to one game
  // only.
  gameStartedOnScreen_ = false;
  for (bool& w : limitsWaived_) w = false;
}

// Puts a game at its opening faceoff and shows it. The play state is overwritten, so a game in
// mid-play would lose its place here. ResumeMarks are left alone: a side already marked 1 gets no
// roster visit.
void StartGameOnScreen(RkGamescreen& screen, bool modal) {
  Game& game = screen.Context();
  GameState& s = game.State;
  // The first lines go on the ice as at any centre-ice start.
  PutOpeningLinesOnIce(game);
  s.CurrentPlayState = std::string(play::kFaceoffCenter1);
  // Must be "N" before the window is shown, since activation takes the pre-game path only then.
  s.GameStarted = "N";
  // Loading comes before the refresh, because Form_Load creates the labels and rows that drawing
  // relies on.
  screen.EnsureLoaded();
  screen.NewGame();
  screen.RefreshGameScreen();
  // Comes last: showing the window leads to Form_Activate, which expects the lines, the play state
  // and the cleared flags to be in place.
  screen.Show(modal);
}

}  // namespace kvx
