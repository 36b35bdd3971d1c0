#include <gtest/gtest.h>

#include "ShiftsFixture.h"

namespace kvx {
namespace {

using test::ShiftsGame;

TEST(ShiftFactor, LateGameAllowanceTable) {
  struct Case {
    int period;
    long clock;
    int d;
    int blowOut;
    int expected;
  };
  const Case cases[] = {
      {1, 30, 0, 0, 0},    // first two periods: none
      {2, 30, 0, 0, 0},
      {3, 400, 0, 0, 0},   // more than 300 seconds left
      {3, 300, 0, 0, 0},
      {3, 294, 0, 0, 2},   // 1 from 294 down, doubled when tied
      {3, 240, 0, 0, 2},
      {3, 30, 0, 0, 10},
      {4, 30, 0, 0, 12},   // overtime adds one
      {3, 30, 1, 0, 8},    // 5 x 1.5 = 7.5, to the even 8
      {3, 100, 2, 0, 4},
      {3, 100, 3, 0, 0},   // three goals under 121 seconds
      {3, 200, 3, 0, 2},
      {3, 100, 4, 0, 0},
      {3, 100, 3, 1, 7},   // blow-out
      {1, 900, 6, 1, 7},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ShiftFactor(c.period, c.clock, c.d, c.blowOut), c.expected)
        << "period " << c.period << " clock " << c.clock << " d " << c.d;
}

TEST(ShiftFactor, BlowOutOnlyInTheLastRegulationPeriod) {
  EXPECT_EQ(BlowOutFlag(3, 3, 149, 3), 1);
  EXPECT_EQ(BlowOutFlag(3, 3, 150, 3), 0);
  EXPECT_EQ(BlowOutFlag(3, 3, 299, 4), 1);
  EXPECT_EQ(BlowOutFlag(3, 3, 419, 5), 1);
  EXPECT_EQ(BlowOutFlag(3, 3, 599, 6), 1);
  EXPECT_EQ(BlowOutFlag(3, 3, 599, 5), 0);
  EXPECT_EQ(BlowOutFlag(2, 3, 10, 9), 0);
  EXPECT_EQ(BlowOutFlag(4, 3, 10, 9), 0);
}

TEST(SelectNextShiftUnits, SetsShiftFactorFromTheGame) {
  ShiftsGame g("shift-factor");
  g.Start();
  GameState& s = *g.state;
  s.CurrentPlayState = "FACEOFF-NEUTRAL-1-1";
  s.Period = 3;
  s.ClockSeconds = 30;
  s.Score(1) = 2;
  s.Score(2) = 1;
  s.Side = 1;
  SelectNextShiftUnits(g.game);
  EXPECT_EQ(s.ShiftFactor, 8);
  EXPECT_EQ(s.BlowOut, 0);
  EXPECT_EQ(s.LateCloseGame, 1);
  s.Score(1) = 5;
  SelectNextShiftUnits(g.game);
  EXPECT_EQ(s.BlowOut, 1);
  EXPECT_EQ(s.ShiftFactor, 7);
}

TEST(SelectNextShiftUnits, OpeningLinesAreTheGamePlansStartingUnits) {
  ShiftsGame g("opening");
  for (int team = 1; team <= 2; ++team) {
    g.league.League().GamePlans(team).StartPeriodLine = 1;
    g.league.League().GamePlans(team).StartPeriodPair = 1;
  }
  g.Start();
  GameState& s = *g.state;
  for (int side = 1; side <= 2; ++side) {
    EXPECT_TRUE(g.OnIceIsSound(side));
    for (int p = 1; p <= 6; ++p) EXPECT_NE(s.OnIce(side, p), 0) << "side " << side << " position " << p;
    // The fixture's first line: LW slot 11, C 12, RW 13; first pair 3 and 4; goalie 1.
    EXPECT_EQ(s.OnIce(side, 1), 11);
    EXPECT_EQ(s.OnIce(side, 2), 12);
    EXPECT_EQ(s.OnIce(side, 3), 13);
    EXPECT_EQ(s.OnIce(side, 4), 3);
    EXPECT_EQ(s.OnIce(side, 5), 4);
    EXPECT_EQ(s.SidePlayers(side, s.OnIce(side, 6)).Position(5), 1);
  }
}

TEST(SelectNextShiftUnits, LastThirtySecondsOfACloseGameKeepEveryone) {
  ShiftsGame g("last-thirty");
  g.Start();
  GameState& s = *g.state;
  s.CurrentPlayState = "OFFENSE-ZONE";
  s.Period = 2;
  s.ClockSeconds = 20;
  s.Score(1) = 1;
  for (int slot = 1; slot <= kRosterSlots; ++slot) s.Energy(1, slot) = 10;  // everyone exhausted
  const auto before = s.OnIce;
  s.Side = 1;
  SelectNextShiftUnits(g.game);
  for (int p = 1; p <= 6; ++p) EXPECT_EQ(s.OnIce(1, p), before(1, p));
}

TEST(SelectNextShiftUnits, TiredLineGoesOffAtAFaceoff) {
  ShiftsGame g("tired-line");
  g.Start();
  GameState& s = *g.state;
  s.CurrentPlayState = "FACEOFF-NEUTRAL-1-1";
  s.ClockSeconds = 900;
  for (int p = 1; p <= 5; ++p) s.Energy(1, s.OnIce(1, p)) = 50;
  const int oldCentre = s.OnIce(1, 2);
  s.Side = 1;
  SelectNextShiftUnits(g.game);
  EXPECT_TRUE(g.OnIceIsSound(1));
  for (int p = 1; p <= 5; ++p) EXPECT_NE(s.OnIce(1, p), 0);
  EXPECT_NE(s.OnIce(1, 2), oldCentre);
  EXPECT_GE(s.Energy(1, s.OnIce(1, 2)), 80);
}

TEST(SelectNextShiftUnits, ThirdPeriodCloseGameChangesEveryCall) {
  ShiftsGame g("late-close");
  g.Start();
  GameState& s = *g.state;
  s.CurrentPlayState = "NEUTRAL-ZONE";
  s.Period = 3;
  s.ClockSeconds = 170;
  s.Score(1) = 3;
  s.Score(2) = 2;
  s.Side = 1;
  // The forwards and the pair change on every call: the use counts grow each time.
  const int before = s.UnitUseCount(1, 1) + s.UnitUseCount(2, 1) + s.UnitUseCount(3, 1) + s.UnitUseCount(4, 1);
  SelectNextShiftUnits(g.game);
  SelectNextShiftUnits(g.game);
  const int after = s.UnitUseCount(1, 1) + s.UnitUseCount(2, 1) + s.UnitUseCount(3, 1) + s.UnitUseCount(4, 1);
  EXPECT_EQ(after - before, 2);
  EXPECT_TRUE(g.OnIceIsSound(1));
}

// A shadow mark lasts while its pair stands: once the pair is gone the next
// decision lifts the mark of an eligible player, also when every decision
// before the pair was set found the table clear.
TEST(SelectNextShiftUnits, ShadowMarkIsLiftedWhenThePairEnds) {
  struct Case {
    const char* name;
    bool defenceman;  // the shadower holds a place in a pair (the scoring marks him too)
  };
  const Case cases[] = {{"a defenceman of the first pair", true}, {"a forward", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShiftsGame g(std::string("shadow-") + (c.defenceman ? "d" : "f"));
    g.Start();
    GameState& s = *g.state;
    s.CurrentPlayState = "NEUTRAL-ZONE";
    s.ClockSeconds = 900;
    s.Side = 1;
    SelectNextShiftUnits(g.game);  // nobody shadows yet
    const int shadower = c.defenceman ? s.PairSlots(1, 1, 1) : s.LineSlots(1, 1, 2);
    ASSERT_NE(shadower, 0);
    s.PlayerLineA(1, 1) = shadower;
    s.PlayerLineB(1, 1) = s.OnIce(2, 2);  // an opponent on the ice
    SelectNextShiftUnits(g.game);
    EXPECT_EQ(s.ShadowState(shadower), 2);
    s.PlayerLineA(1, 1) = s.PlayerLineB(1, 1) = 0;
    SelectNextShiftUnits(g.game);
    EXPECT_EQ(s.ShadowState(shadower), 0);
  }
}

TEST(SelectNextShiftUnits, SideThatIcedThePuckOnlyFillsGaps) {
  ShiftsGame g("iced");
  g.Start();
  GameState& s = *g.state;
  s.CurrentPlayState = "FACEOFF-DEFENSE-1-1";
  s.ClockSeconds = 800;
  s.SideCounter(1) = 1;
  for (int p = 1; p <= 5; ++p) s.Energy(1, s.OnIce(1, p)) = 60;
  const int keptLW = s.OnIce(1, 1);
  s.OnIce(1, 2) = 0;
  s.Side = 1;
  SelectNextShiftUnits(g.game);
  EXPECT_EQ(s.OnIce(1, 1), keptLW);
  EXPECT_NE(s.OnIce(1, 2), 0);
  EXPECT_TRUE(g.OnIceIsSound(1));
}

TEST(SelectNextShiftUnits, HumanSideWithoutAutoLinesKeepsItsLines) {
  ShiftsGame g("human");
  g.Start();
  GameState& s = *g.state;
  s.SideCoach(1) = "H";
  s.AutoLines(1) = 0;
  s.AutoLines2(1) = 1;
  s.CurrentPlayState = "NEUTRAL-ZONE";
  s.ClockSeconds = 800;
  for (int p = 1; p <= 5; ++p) s.Energy(1, s.OnIce(1, p)) = 50;
  const auto before = s.OnIce;
  s.Side = 1;
  SelectNextShiftUnits(g.game);
  for (int p = 1; p <= 6; ++p) EXPECT_EQ(s.OnIce(1, p), before(1, p));
  s.CurrentPlayState = "FACEOFF-NEUTRAL-1-1";  // at a faceoff the computer changes them
  SelectNextShiftUnits(g.game);
  EXPECT_NE(s.OnIce(1, 2), before(1, 2));
}

// Every manpower state, after many changes, leaves only eligible players of
// the side on the ice, at the positions the state uses.
TEST(SelectNextShiftUnits, EveryStateFillsItsPositionsWithEligiblePlayers) {
  for (int allComputer = 0; allComputer <= 1; ++allComputer) {
    ShiftsGame g("states-" + std::to_string(allComputer), allComputer);
    g.Start();
    GameState& s = *g.state;
    // One injured forward, one penalised defenceman.
    s.InjuryState(1, 12) = 99;
    s.Period = 2;
    s.ClockSeconds = 700;
    struct State {
      int boxed1;   // penalties of side 1
      int boxed2;
      const char* strength;
    };
    const State states[] = {{0, 0, "5-5"}, {0, 1, "5-4"}, {1, 0, "4-5"}, {0, 2, "5-3"}, {2, 0, "3-5"}, {1, 1, "4-4"}};
    for (const State& st : states) {
      s.InBox.Fill(0);
      s.PenaltySeconds.Fill(0);
      for (int k = 0; k < st.boxed1; ++k) s.InBox(1, 5 + k) = 1, s.PenaltySeconds(1, 5 + k) = 120;
      for (int k = 0; k < st.boxed2; ++k) s.InBox(2, 5 + k) = 1, s.PenaltySeconds(2, 5 + k) = 120;
      for (int call = 0; call < 6; ++call) {
        s.CurrentPlayState = call % 2 == 0 ? "FACEOFF-NEUTRAL-1-1" : "NEUTRAL-ZONE";
        for (int side = 1; side <= 2; ++side) {
          s.Side = side;
          SelectNextShiftUnits(g.game);
          for (int slot = 1; slot <= kRosterSlots; ++slot) s.Energy(side, slot) = std::max(60, s.Energy(side, slot) - 7);
        }
        EXPECT_EQ(s.StrengthText, st.strength);
        for (int side = 1; side <= 2; ++side) {
          EXPECT_TRUE(g.OnIceIsSound(side)) << st.strength;
          const int own = s.Skaters(side), other = s.Skaters(GameState::OtherSide(side));
          for (int p = 1; p <= 5; ++p) {
            const bool usedHere = PositionInShape(own, other, 0, p);
            EXPECT_EQ(s.OnIce(side, p) != 0, usedHere) << st.strength << " side " << side << " position " << p;
          }
          EXPECT_NE(s.OnIce(side, 6), 0);
          EXPECT_NE(s.OnIce(1, 1), 12);
        }
      }
    }
  }
}

TEST(SelectNextShiftUnits, ThinRosterFillsWhatItCanAndNeverRepeatsAPlayer) {
  ShiftsGame g("thin");
  // Side 1 keeps one goalie, two defencemen and two forwards.
  g.ThinRoster(1, {1, 3, 4, 11, 12});
  g.PutOpeningLines();
  GameState& s = *g.state;
  EXPECT_TRUE(g.OnIceIsSound(1));
  int filled = 0;
  for (int p = 1; p <= 6; ++p) filled += s.OnIce(1, p) != 0;
  EXPECT_EQ(filled, 5);
  EXPECT_EQ(s.OnIce(1, 6), 1);
  // Without a goalie a skater stands in net rather than leaving it empty.
  ShiftsGame h("thin-no-goalie");
  h.ThinRoster(1, {3, 4, 11, 12, 13, 14});
  h.PutOpeningLines();
  EXPECT_TRUE(h.OnIceIsSound(1));
  EXPECT_NE(h.state->OnIce(1, 6), 0);
  // An empty roster leaves the ice empty without failing.
  ShiftsGame e("thin-empty");
  e.ThinRoster(1, {});
  e.PutOpeningLines();
  for (int p = 1; p <= 6; ++p) EXPECT_EQ(e.state->OnIce(1, p), 0);
}

TEST(SelectNextShiftUnits, GoaliePulledGetsAnExtraAttacker) {
  ShiftsGame g("pulled");
  g.Start();
  GameState& s = *g.state;
  s.CurrentPlayState = "OFFENSE-ZONE";
  s.Period = 3;
  s.ClockSeconds = 90;
  s.Score(2) = 1;
  s.GoaliePulled(1) = 1;
  s.ExtraAttacker(1) = 1;
  s.OnIce(1, 6) = 0;
  s.Side = 1;
  SelectNextShiftUnits(g.game);
  EXPECT_NE(s.OnIce(1, 6), 0);
  EXPECT_EQ(s.SidePlayers(1, s.OnIce(1, 6)).Position(5), 0);
  EXPECT_TRUE(g.OnIceIsSound(1));
  EXPECT_EQ(s.StrengthText, "6-5");
}

TEST(SelectNextShiftUnits, PlannedStarterIsChosenBeforeTheGame) {
  ShiftsGame g("starter");
  GameState& s = *g.state;
  s.SeasonMonth = 3;
  s.SeasonDay = 10;
  g.league.League().GamePlans(1).DailyStartingGoalie(GamePlan::DateElement(3, 10)) = 2;
  g.Start();
  EXPECT_EQ(s.OnIce(1, 6), 2);
  EXPECT_EQ(s.OnIce(2, 6), 1);
}

// The side's goalie standing on the defence (with another goalie in net) may
// stay there like any rested defenceman, unless he serves a penalty: the list
// of who may play keeps a goalie serving one, so the keep test must bar him
// itself. A misconduct takes him off the list altogether.
TEST(SelectNextShiftUnits, GoalieOnTheDefenceStaysUnlessHeServesATime) {
  const struct {
    const char* what;
    long penalty;     // PenaltySeconds of the goalie
    long misconduct;  // MisconductSeconds
    bool stays;
  } cases[] = {
      {"serving nothing", 0, 0, true},
      {"serving a penalty", 120, 0, false},
      {"serving a misconduct", 0, 600, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ShiftsGame g("goalie-on-defence");
    g.Start();
    GameState& s = *g.state;
    const int goalie = s.OnIce(1, 6);
    ASSERT_NE(goalie, 0);
    s.GoalieSlot(1) = goalie;  // the side's goalie of record
    int backup = 0;
    for (int slot = 1; slot <= kRosterSlots && backup == 0; ++slot)
      if (slot != goalie && s.IsGamePlayer(1, slot) && s.SidePlayers(1, slot).Position(5) == 1) backup = slot;
    ASSERT_NE(backup, 0);
    s.OnIce(1, 6) = backup;
    s.OnIce(1, 4) = goalie;
    s.CurrentPlayState = "NEUTRAL-ZONE";
    s.ClockSeconds = 800;
    for (int p = 1; p <= 6; ++p) s.Energy(1, s.OnIce(1, p)) = 99;
    s.PenaltySeconds(1, goalie) = c.penalty;
    s.MisconductSeconds(1, goalie) = c.misconduct;
    s.Side = 1;
    SelectNextShiftUnits(g.game);
    const bool onDefence = s.OnIce(1, 4) == goalie || s.OnIce(1, 5) == goalie;
    EXPECT_EQ(onDefence, c.stays);
  }
}

TEST(SelectNextShiftUnits, WingersSwapToTheirPreferredSides) {
  ShiftsGame g("swap");
  g.Start();
  GameState& s = *g.state;
  s.CurrentPlayState = "NEUTRAL-ZONE";
  s.ClockSeconds = 800;
  const int lw = s.OnIce(1, 1), rw = s.OnIce(1, 3);
  s.SidePlayers(1, lw).PreferredSide = 2;
  s.SideCounter(1) = 1;  // keeps the players on; only the swap can move them
  s.Side = 1;
  SelectNextShiftUnits(g.game);
  EXPECT_EQ(s.OnIce(1, 1), rw);
  EXPECT_EQ(s.OnIce(1, 3), lw);
  // When both prefer the right, nothing moves.
  s.SidePlayers(1, rw).PreferredSide = 2;
  SelectNextShiftUnits(g.game);
  EXPECT_EQ(s.OnIce(1, 1), rw);
}

}  // namespace
}  // namespace kvx
