// The computer's goalie pull late in the last period and the goalie's return.

#include <gtest/gtest.h>

#include "CoachGame.h"
#include "coaching/PlayBox.h"

namespace kvx::test {
namespace {

struct GoaliePull : ::testing::Test {
  CoachGame g{"goalie_pull", 11};
  // Bound to the state inside g, so g has to stay declared above it.
  GameState& s = *g.state;
  int goalie = 0;

  void SetUp() override {
    g.PutLinesOnIce();
    // Kept before any rule runs, since a pull overwrites position 6 and the tests need this slot
    // to recognise the goalie when he returns.
    goalie = s.OnIce(1, 6);
    ASSERT_GT(goalie, 0);
    ASSERT_EQ(s.SidePlayers(1, goalie).Position(5), 1);
    GamePlan& plan = g.fixture.League().GamePlans(s.SideTeam(1));
    // Clock limits in seconds, compared strictly: two goals behind, a clock of 99 pulls and 100
    // does not.
    plan.PullTrailingByTwo = 100;
    plan.WaitPossessionByTwo = 1;
    plan.PullTrailingByOne = 80;
    plan.WaitPossessionByOne = 1;
    s.Period = 3;
    s.ClockSeconds = 99;
    s.Score(1) = 1;
    s.Score(2) = 3;
  }
  void Situation(int offense, const char* state) {
    s.OffenseSide = offense;
    // 3 - offense turns side 1 into 2 and side 2 into 1.
    s.DefenseSide = 3 - offense;
    s.CurrentPlayState = state;
  }
};

TEST_F(GoaliePull, TrailingByTwoWaitsForThePuckThenPulls) {
  // Score and clock already allow the pull here; only the puck is missing, and side 1 has to wait
  // for it.
  Situation(2, "NEUTRAL-ZONE");
  ApplyGoaliePullRule(g.game);
  EXPECT_EQ(s.GoaliePulled(1), 0);
  EXPECT_EQ(s.OnIce(1, 6), goalie);

  Situation(1, "NEUTRAL-ZONE");
  ApplyGoaliePullRule(g.game);
  ASSERT_EQ(s.GoaliePulled(1), 1);
  EXPECT_EQ(s.StartingGoalieSlot(1), goalie);
  const int extra = s.OnIce(1, 6);
  ASSERT_GT(extra, 0);
  EXPECT_NE(s.SidePlayers(1, extra).Position(5), 1) << "a skater takes the goalie's place";
  EXPECT_EQ(s.ExtraAttacker(1), 1);
  // The extra attacker must come from off the ice, or one player would hold two positions.
  for (int k = 1; k <= 5; ++k) EXPECT_NE(s.OnIce(1, k), extra);

  // The opponent attacks: the goalie stays out.
  Situation(2, "OFFENSE-ZONE");
  ApplyGoaliePullRule(g.game);
  EXPECT_EQ(s.GoaliePulled(1), 1);

  // A faceoff in the own zone brings him back.
  Situation(2, "FACEOFF-DEFENSE-1-1");
  ApplyGoaliePullRule(g.game);
  EXPECT_EQ(s.GoaliePulled(1), 0);
  EXPECT_EQ(s.ExtraAttacker(1), 0);
  EXPECT_EQ(s.OnIce(1, 6), goalie);
}

TEST_F(GoaliePull, NoPullBeforeThePullTimeOrWhenNotTrailingByOneOrTwo) {
  struct Case {
    int own, other;
    long clock;
  } cases[] = {{1, 3, 100}, {1, 4, 60}, {2, 2, 30}, {2, 3, 80}};
  // In order: two behind with the clock exactly at its limit of 100, three behind, tied, and one
  // behind exactly at 80.
  for (const Case& c : cases) {
    s.Score(1) = c.own;
    s.Score(2) = c.other;
    s.ClockSeconds = c.clock;
    Situation(1, "NEUTRAL-ZONE");
    ApplyGoaliePullRule(g.game);
    EXPECT_EQ(s.GoaliePulled(1), 0) << c.own << "-" << c.other << " at " << c.clock;
  }
  // Trailing by one pulls under 80 seconds.
  s.ClockSeconds = 79;
  // The last case's 2-3 score and side 1's possession still stand, so the one second less is what
  // makes the difference.
  ApplyGoaliePullRule(g.game);
  EXPECT_EQ(s.GoaliePulled(1), 1);
}

TEST_F(GoaliePull, ReturnsWhenTheDeficitChanges) {
  Situation(1, "NEUTRAL-ZONE");
  ApplyGoaliePullRule(g.game);
  ASSERT_EQ(s.GoaliePulled(1), 1);
  s.Score(1) = 3;  // tied
  // Not a faceoff, so it is the tied score that brings the goalie back.
  Situation(1, "DEFENSE-ZONE");
  ApplyGoaliePullRule(g.game);
  EXPECT_EQ(s.GoaliePulled(1), 0);
  EXPECT_EQ(s.OnIce(1, 6), goalie);
}

TEST_F(GoaliePull, HumanSideIsLeftAlone) {
  // Score, clock and possession are those that pull a computer side's goalie; only the coach
  // differs.
  s.SideCoach(1) = "H";
  Situation(1, "NEUTRAL-ZONE");
  ApplyGoaliePullRule(g.game);
  EXPECT_EQ(s.GoaliePulled(1), 0);
}

}  // namespace
}  // namespace kvx::test
