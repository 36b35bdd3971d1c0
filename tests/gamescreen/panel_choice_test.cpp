// The play box by play state and strength: which panel a human coach calls
// from, its captions and enabled buttons, and the scoreboard texts the refresh
// writes.

#include "ScreenGame.h"

namespace kvx::test {
namespace {

// One row of the table: the position to set up and what the screen should then show. Side 1 is the
// visitors and side 2 the home team. Arrange reads the fields up to visitorsCoach; name, panel and
// captions matter only to the parameterised test.
struct PanelCase {
  const char* name;
  const char* state;
  int offense;
  int skaters1, skaters2;
  int pulled1, pulled2;       // goalies pulled (with an extra attacker)
  const char* visitorsCoach;
  const char* panel;          // the one panel shown, or "" for none
  std::vector<std::string> captions;  // OffenseCommand(1..4) when the balanced panel shows ("-" hidden)
};

// Puts a side short by sending skaters to the box, pulls goalies, and redraws.
void Arrange(ScreenGame& g, const PanelCase& c) {
  // Works on the live game state, so what one call sets is still there for the next. The goalie
  // flags are overwritten on each call, but InBox is only ever set to 1: a second Arrange on the
  // same game cannot bring a penalised skater back.
  GameState& s = g.s;
  s.SideCoach(1) = c.visitorsCoach;
  s.CurrentPlayState = c.state;
  s.OffenseSide = c.offense;
  s.DefenseSide = 3 - c.offense;
  const int skaters[3] = {0, c.skaters1, c.skaters2};
  for (int side = 1; side <= 2; ++side) {
    // Fills the box from the first on-ice positions. With 3 skaters wanted, k runs over 1 and 2
    // and two players go; with 5 the loop body never runs.
    for (int k = 1; k <= 5 - skaters[side]; ++k) {
      const int slot = s.OnIce(side, k);
      // An on-ice position may hold 0, meaning nobody, and that is no roster slot to mark.
      if (slot > 0) s.InBox(side, slot) = 1;
    }
    const int pulled = side == 1 ? c.pulled1 : c.pulled2;
    s.GoaliePulled(side) = pulled;
    s.ExtraAttacker(side) = pulled;
  }
  RkGamescreen& f = g.Screen();
  f.RefreshGameScreen();
  f.ShowPlayCallPanel();
}

class PanelChoice : public ::testing::TestWithParam<PanelCase> {};

// Checks the panel first, then the captions, the button positions and finally that drawing left
// the state alone.
TEST_P(PanelChoice, ShowsThePanelAndCaptionsOfTheState) {
  const PanelCase& c = GetParam();
  ScreenGame g(std::string("gs_panel_") + c.name, 3);
  g.Start();
  Arrange(g, c);
  const std::vector<std::string> shown = g.VisiblePanels();
  if (std::string(c.panel).empty()) {
    // The streamed text is evaluated only when the expectation fails, so front() is never called
    // on an empty list here.
    EXPECT_TRUE(shown.empty()) << shown.front();
  } else {
    // Must be an ASSERT: it leaves the test when no panel is shown, before the next line calls
    // front().
    ASSERT_EQ(shown.size(), 1u) << (shown.empty() ? "none" : shown.front() + " and more");
    EXPECT_EQ(shown.front(), c.panel);
  }
  RkGamescreen& f = g.Screen();
  // An empty caption list skips this loop, which is how the cases for other panels leave the
  // strategy buttons unchecked.
  for (std::size_t k = 0; k < c.captions.size(); ++k) {
    ui::CommandButton& b = f.OffenseCommand(static_cast<int>(k) + 1);
    if (c.captions[k] == "-") {
      EXPECT_FALSE(b.Visible()) << "button " << k + 1;
    } else {
      EXPECT_TRUE(b.Visible()) << "button " << k + 1;
      EXPECT_EQ(b.Caption(), c.captions[k]);
    }
  }
  // The visible strategy buttons are stacked from the team image, 75 twips apart.
  if (std::string(c.panel) == "BalancedPlayCallPicture") {
    // Running position of the next visible button. A hidden one takes no room: in neutral_even
    // button 1 is hidden, so button 2 must sit at the image's top and button 3 at that top plus
    // button 2's height plus 75.
    double top = f.BalancedImage.Top();
    for (int k = 1; k <= 4; ++k) {
      if (!f.OffenseCommand(k).Visible()) continue;
      EXPECT_EQ(f.OffenseCommand(k).Top(), top) << "button " << k;
      top += f.OffenseCommand(k).Height() + 75;
    }
  }
  // The play state survives the refresh.
  EXPECT_EQ(g.s.CurrentPlayState, c.state);
  EXPECT_EQ(g.s.OffenseSide, c.offense);
}

// Side 2 has the puck in every row, so strength reads from its view: skaters 4, 5 is its power
// play and 5, 4 leaves it short-handed. In FACEOFF-DEFENSE-1-2 the first digit is the side whose
// zone it is, here the opponent's. The row name also becomes the test name, so it must be unique
// and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    States, PanelChoice,
    ::testing::Values(
        PanelCase{"neutral_even", "NEUTRAL-ZONE", 2, 5, 5, 0, 0, "C", "BalancedPlayCallPicture",
                  {"-", "1-Dump and Chase", "2-Skate or Pass", "3-Clear"}},
        PanelCase{"defense_even", "DEFENSE-ZONE", 2, 5, 5, 0, 0, "C", "BalancedPlayCallPicture",
                  {"1-Balanced", "2-Aggressive", "3-Safe", "4-Clear"}},
        PanelCase{"faceoff_in_attacking_zone", "FACEOFF-DEFENSE-1-2", 2, 5, 5, 0, 0, "C", "BalancedPlayCallPicture",
                  {"1-Normal", "2-Draw Back", "3-Draw Forward", "4-Clear"}},
        PanelCase{"faceoff_in_own_zone", "FACEOFF-DEFENSE-2-2", 2, 5, 5, 0, 0, "C", "BalancedPlayCallPicture",
                  {"1-Balanced", "2-Aggressive", "3-Safe", "4-Clear"}},
        PanelCase{"power_play", "DEFENSE-ZONE", 2, 4, 5, 0, 0, "C", "PowerPlayPlayCallPicture", {}},
        PanelCase{"five_on_three", "NEUTRAL-ZONE", 2, 3, 5, 0, 0, "C", "PowerPlayPlayCallPicture", {}},
        PanelCase{"short_handed", "DEFENSE-ZONE", 2, 5, 4, 0, 0, "C", "ShortHandPlayCallPicture", {}},
        PanelCase{"faceoff_opponent_empty_net", "FACEOFF-NEUTRAL-2-2", 2, 5, 5, 1, 0, "C", "EmptyNetPlayCallPicture", {}},
        PanelCase{"neutral_opponent_empty_net", "NEUTRAL-ZONE", 2, 5, 5, 1, 0, "C", "EmptyNetPlayCallPicture", {}},
        PanelCase{"offense_zone", "OFFENSE-ZONE", 2, 5, 5, 0, 0, "C", "OffensePlayCallPicture", {}},
        PanelCase{"rush", "RUSH", 2, 5, 5, 0, 0, "C", "RushPlayCallPicture", {}},
        PanelCase{"penalty_shot", "PENALTY-SHOT", 2, 5, 5, 0, 0, "C", "PenaltyShotPlayCallPicture", {}},
        PanelCase{"continue_box", "CONTINUE-BOX", 2, 5, 5, 0, 0, "C", "", {}}),
    [](const auto& param) { return std::string(param.param.name); });

// One game serves all the cases because 5 against 5 sends nobody to the box, so nothing carries
// over between rows. The visitors' goalie is out each time, and side 2 makes the call.
TEST(PanelChoiceEdges, EmptyNetAdvanceOnlyFromOwnZoneOrNeutralZone) {
  ScreenGame g("gs_panel_advance", 3);
  g.Start();
  RkGamescreen& f = g.Screen();
  const struct {
    const char* state;
    bool enabled;
  } cases[] = {{"FACEOFF-CENTER-2", false}, {"FACEOFF-DEFENSE-1-2", false}, {"FACEOFF-DEFENSE-2-2", true},
               {"FACEOFF-NEUTRAL-1-2", true}};
  for (const auto& c : cases) {
    Arrange(g, PanelCase{"", c.state, 2, 5, 5, 1, 0, "C", "", {}});
    EXPECT_TRUE(f.EmptyNetPlayCallPicture.Visible()) << c.state;
    // The panel is up in all four cases; only the button differs. With side 2 calling, a faceoff
    // in zone 1 refuses the advance and one in zone 2 allows it.
    EXPECT_EQ(f.EmptyNetAdvanceCommand.Enabled(), c.enabled) << c.state;
  }
  // A click on the refused advance only beeps.
  Arrange(g, PanelCase{"", "FACEOFF-CENTER-2", 2, 5, 5, 1, 0, "C", "", {}});
  // The handler is called directly, past the disabled button, to show that it refuses by itself:
  // no play starts and the beep is the last thing logged.
  const long before = g.s.PlaysStarted;
  f.EmptyNetAdvanceCommandCalled();
  EXPECT_EQ(g.s.PlaysStarted, before);
  EXPECT_EQ(g.driver.Log().back(), "Beep");
}

TEST(PanelChoiceEdges, PenaltyShotRoundLabelStartsAtRoundOne) {
  ScreenGame g("gs_panel_round", 3);
  g.Start();
  // Starts from 0 so the test can see the round raised to 1 while the panel is drawn, and the
  // caption use the raised value.
  g.s.ShootoutRound = 0;
  Arrange(g, PanelCase{"", "PENALTY-SHOT", 2, 5, 5, 0, 0, "C", "", {}});
  EXPECT_EQ(g.s.ShootoutRound, 1);
  EXPECT_EQ(g.Screen().ShootOutRoundLabel.Caption(), "Shootout\rRound: 1");
}

// From 60 seconds up the text is minutes and two-digit seconds without tenths: 725 is 12 x 60 + 5,
// so "12:05". Below 60 it is two-digit seconds and a tenth, so 5 and 3 give "05.3". The 60 and 45
// rows lie on either side of the switch.
TEST(Scoreboard, ClockTexts) {
  ScreenGame g("gs_clock", 3);
  g.Start();
  RkGamescreen& f = g.Screen();
  const struct {
    long seconds;
    int tenths;
    const char* text;
  } cases[] = {{725, 0, "12:05"}, {60, 0, "1:00"}, {5, 3, "05.3"}, {45, 1, "45.1"}, {0, 0, "00.0"}};
  for (const auto& c : cases) {
    g.s.ClockSeconds = c.seconds;
    g.s.ClockTenths = c.tenths;
    f.DisplayPlayLabels();
    EXPECT_EQ(f.ClockLabel.Caption(), c.text);
    EXPECT_EQ(f.ExtraPbpHeader.Caption(), std::string(c.text) + "   ");
  }
}

TEST(Scoreboard, TeamNamesFontsAndIntimidation) {
  ScreenGame g("gs_board", 3);
  g.Start();
  RkGamescreen& f = g.Screen();
  const TeamRecord& visitors = g.g.fixture.League().Teams(g.s.SideTeam(1));
  const TeamRecord& home = g.g.fixture.League().Teams(g.s.SideTeam(2));
  // With this setting the visitors are shown by city and the home team by nickname, as the two
  // captions below expect.
  g.g.setup->ScoreboardTeamName = 2;
  // A two-digit score makes the home caption longer, which puts the right-edge check below to use.
  g.s.Score(2) = 10;
  f.DisplayScoreboard();
  EXPECT_EQ(f.TeamLabel(1).Caption(), " " + Trim(visitors.City.Text()) + " 0 ");
  EXPECT_EQ(f.TeamLabel(2).Caption(), " " + Trim(home.Nickname.Text()) + " 10 ");
  // The home label grows to the left and keeps 45 twips from the home logo.
  EXPECT_EQ(f.TeamLabel(2).Left() + f.TeamLabel(2).Width() + 45, f.TeamImage(2).Left());
  EXPECT_EQ(f.TeamBorder(2).Left(), f.TeamLabel(2).Left());
  EXPECT_EQ(f.TeamBorder(2).Width(), f.TeamLabel(2).Width());

  g.g.setup->ScoreboardType = 4;
  f.DisplayScoreboard();
  EXPECT_EQ(f.TeamLabel(1).FontName(), "Terminal");
  EXPECT_EQ(f.ClockLabel.FontName(), "Terminal");
  // Going back to type 0 shows that the font is set again on each display and does not stay at
  // Terminal.
  g.g.setup->ScoreboardType = 0;
  f.DisplayScoreboard();
  EXPECT_EQ(f.ClockLabel.FontName(), "Arial");

  // A small momentum is reset to exactly 0 by the refresh and hides the label. At -0.5 the label
  // shows the size without sign or leading zero, ".5", and the negative sign makes the visitors
  // the intimidated side.
  g.s.Momentum = 0.05;
  f.RefreshGameScreen();
  EXPECT_EQ(g.s.Momentum, 0);
  EXPECT_FALSE(f.IntimidationLabel.Visible());
  g.s.Momentum = -0.5;
  f.RefreshGameScreen();
  EXPECT_TRUE(f.IntimidationLabel.Visible());
  EXPECT_EQ(f.IntimidationLabel.Caption(), ".5");
  EXPECT_EQ(f.IntimidationLabel.ToolTipText(), " " + Trim(visitors.City.Text()) + " is being intimidated! ");
}

// Runs through items 0 to 18 for each clock, so an item wrongly disabled fails as surely as one
// wrongly left enabled. In period 2 at 400 seconds items 6 to 10 are passed; period 4 disables
// none.
TEST(Menus, ZoomTargetsPassedByTheClock) {
  const struct {
    int period;
    long clock;
    std::vector<int> disabled;
  } cases[] = {{1, 1200, {}},
               {1, 250, {6, 7}},
               {2, 400, {6, 7, 8, 9, 10}},
               {3, 30, {6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}},
               {4, 30, {}}};
  for (const auto& c : cases)
    for (int item = 0; item <= 18; ++item) {
      const bool expected = std::find(c.disabled.begin(), c.disabled.end(), item) != c.disabled.end();
      EXPECT_EQ(ZoomItemPassed(c.period, c.clock, item), expected)
          << "period " << c.period << " clock " << c.clock << " item " << item;
    }
}

}  // namespace
}  // namespace kvx::test

namespace kvx::test {
namespace {

TEST(Shootout, HumanShootsFromTheListAndConfirmsTheComputersAttempts) {
  ScreenGame g("gs_shootout", 13);
  // The answer is queued before play starts, so it is ready when the message box comes up at the
  // end of the shootout.
  g.driver.AnswerMsgBox(ui::vbOK);  // "Game Over"
  g.Start();
  RkGamescreen& f = g.Screen();
  // Straight to the shootout: regulation and overtime are over, the score is tied.
  g.s.Period = 5;
  g.s.ClockSeconds = 0;
  g.s.CurrentPlayState = std::string(play::kShootout);
  g.s.ShootoutRound = 1;
  g.s.OffenseSide = 1;  // the computer's visitors shoot first
  g.s.DefenseSide = 2;
  f.RefreshGameScreen();
  f.ShowPlayCallPanel();
  ASSERT_EQ(g.VisiblePanels(), std::vector<std::string>{"PenaltyShootoutContinuePicture"});
  int attempts = 0;
  // The cap of 60 turns a shootout that never ends into a failed GameOver check instead of a hang.
  while (g.s.GameOver != "Y" && attempts < 60) {
    // Read again on every pass, since each click can hand the turn to the other side and change
    // the panel.
    const std::vector<std::string> panels = g.VisiblePanels();
    ASSERT_EQ(panels.size(), 1u) << g.s.CurrentPlayState.Text();
    if (panels[0] == "ShootOutPlayCallPicture") {
      // The home coach picks his best shooter from the list.
      ASSERT_GT(f.ShootOutList.ListCount(), 0);
      ASSERT_TRUE(g.driver.SelectItem(f, "ShootOutList", -1, 0));
      // Selecting the row already sets the shooter, before the command is clicked. List row 0
      // matches entry 1 of ShootoutList.
      EXPECT_EQ(g.s.CarrierSlot, g.s.ShootoutList(1));
      ASSERT_TRUE(g.driver.Click(f, "ShootOutCommand"));
    } else {
      ASSERT_EQ(panels[0], "PenaltyShootoutContinuePicture");
      ASSERT_TRUE(g.driver.Click(f, "PenaltyShootoutContinueCommand"));
    }
    ++attempts;
  }
  EXPECT_EQ(g.s.GameOver, "Y");
  // A shootout ends only with a winner, so equal goals would mean it stopped too early.
  EXPECT_NE(g.s.ShootoutGoals(1), g.s.ShootoutGoals(2));
}

TEST(TypedCalls, NumberKeysPressTheButtonsOfTheShownPanel) {
  ScreenGame g("gs_keys", 13);
  g.Start();
  RkGamescreen& f = g.Screen();
  // The computer's visitors set their lines; the home coach is asked at centre ice.
  ASSERT_EQ(g.s.CurrentPlayState, "FACEOFF-CENTER-2");
  ASSERT_TRUE(f.BalancedPlayCallPicture.Visible());
  int key = '1';
  f.KeyPressList.KeyPress(key);
  EXPECT_GT(g.s.PlaysStarted, 0);  // "1-Balanced": the faceoff was drawn
  // A key that names no button does nothing.
  const long plays = g.s.PlaysStarted;
  const std::string state = g.s.CurrentPlayState;
  key = '8';
  // The key is tried only when the offense panel is not showing, so on that panel this part checks
  // nothing.
  if (!f.OffensePlayCallPicture.Visible()) {
    f.KeyPressList.KeyPress(key);
    EXPECT_EQ(g.s.PlaysStarted, plays);
    EXPECT_EQ(g.s.CurrentPlayState, state);
  }
}

}  // namespace
}  // namespace kvx::test
