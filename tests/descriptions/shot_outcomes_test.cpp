// Saves by their kind, held pucks, great saves, a goalie without a stick, the
// save count; misses and blocks; the goal call with the score; video review and
// a disallowed goal.
#include <string>
#include <vector>

#include "DescriptionFixture.h"
#include "descriptions/Goals.h"
#include "descriptions/ShotOutcomes.h"

namespace kvx::test {
namespace {

struct OutcomeTest : DescriptionFixture {
  OutcomeTest() {
    s.CurrentPlayState = "OFFENSE-ZONE";
    s.CurrentPlayCall = "BALANCED";
    s.ShotWord = "slap shot";
    s.CurrentShotKind = "SLAP";
  }
  void Run(void (*routine)(Teller&), std::vector<double> draws) {
    s.ClearPbpLines();
    s.SummaryLineCount = 0;
    for (int i = 0; i < 10; ++i) draws.push_back(kHigh);
    Draws(draws);
    routine(teller);
  }
};

TEST_F(OutcomeTest, SaveLinesByReboundAndDraw) {
  s.CurrentPlayResult = "SAVE";
  struct Case {
    const char* name;
    std::string rebound;
    bool noStick;
    std::vector<double> draws;  // after the full-name draw of a home goalie
    std::vector<std::string> lines;
    std::string summary;
    int held;
  };
  const std::vector<Case> cases = {
      {"denied", "REBOUND-OFFENSE-ZONE", false, {Uniform(20, 110)}, {"denied by Player26"}, "Player11 slap shot saved by Player26", 0},
      {"saves it", "REBOUND-OFFENSE-ZONE", false, {Uniform(60, 110)}, {"Player26 saves it"}, "Player11 slap shot saved by Player26", 0},
      {"kick save", "REBOUND-OFFENSE-ZONE", false, {Uniform(84, 110)}, {"kick save by Player26"}, "Player11 slap shot saved by Player26", 0},
      {"no stick save without a stick", "REBOUND-OFFENSE-ZONE", true, {Uniform(35, 110), Uniform(60, 110)},
       {"Player26 saves it"}, "Player11 slap shot saved by Player26", 0},
      {"held", "FREEZE", false, {Uniform(1, 3), Uniform(1, 6)}, {"gloved and held by Player26"},
       "Player11 slap shot saved and held by Player26", 1},
      {"frozen glove save", "FREEZE", false, {Uniform(2, 3), Uniform(15, 100)}, {"glove save"},
       "Player11 slap shot saved and held by Player26", 0},
      {"shootout covers up", "SHOOTOUT-SAVE", false, {Uniform(38, 100)}, {"Player26 covers up the five hole"},
       "Player11 slap shot saved by Player26", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    s.CurrentRebound = c.rebound;
    s.NoStick(2, 6) = c.noStick ? 1 : 0;
    std::vector<double> draws = {Uniform(2, 7)};
    draws.insert(draws.end(), c.draws.begin(), c.draws.end());
    Run(DescribeSave, draws);
    EXPECT_EQ(Lines(), c.lines);
    EXPECT_EQ(s.SummaryLines(1), c.summary);
    EXPECT_EQ(s.SaveHeldDescribed, c.held);
    EXPECT_EQ(s.PbpLineSide(1), 2);
    if (c.held == 0) {
      EXPECT_EQ(s.PbpLineKind(1), 8);
    }
  }
}

TEST_F(OutcomeTest, SaveCountOfAShutoutGoalie) {
  s.CurrentPlayResult = "SAVE";
  s.CurrentRebound = "REBOUND-OFFENSE-ZONE";
  struct Case {
    int savesBefore, goalsAgainst, period;
    bool told;
  };
  for (const Case c : {Case{29, 0, 1, true}, Case{19, 0, 1, true}, Case{19, 0, 2, false}, Case{9, 0, 1, false},
                       Case{39, 1, 3, false}}) {
    SCOPED_TRACE(std::to_string(c.savesBefore + 1) + " in period " + std::to_string(c.period));
    s.SidePlayers(2, 6).Stats(3).Saves = static_cast<std::int16_t>(c.savesBefore);
    s.SidePlayers(2, 6).Stats(3).GA = static_cast<std::int16_t>(c.goalsAgainst);
    s.Period = c.period;
    Run(DescribeSave, {Uniform(2, 7), Uniform(60, 110), kHigh, kHigh, kHigh, Uniform(5, 10)});
    ASSERT_GE(s.PbpLineCount, 1);
    if (c.told) EXPECT_EQ(s.LastPbpLine(), "save number " + std::to_string(c.savesBefore + 1) + " for Player26");
    else EXPECT_EQ(s.PbpLineCount, 1);
  }
}

TEST_F(OutcomeTest, SaveAgainstAnEmptyNetWritesOnlyTheSummary) {
  s.CurrentPlayResult = "SAVE";
  s.CurrentRebound = "REBOUND-OFFENSE-ZONE";
  s.GoaliePulled(2) = 1;
  Run(DescribeSave, {});
  EXPECT_EQ(s.PbpLineCount, 0);
  EXPECT_EQ(s.SummaryLineCount, 1);
}

TEST_F(OutcomeTest, MissesAndBlocks) {
  s.CurrentPlayResult = "MISS";
  Run(DescribeMissedShot, {Uniform(62, 300), kHigh});
  EXPECT_EQ(Lines(), std::vector<std::string>{"off the post!"});
  EXPECT_EQ(s.PbpLineKind(1), 21);
  EXPECT_EQ(s.SummaryLines(1), "Player11 slap shot hit the post");
  EXPECT_EQ(s.MissedShotDescribed, 1);
  EXPECT_EQ(s.PbpExtraText(1), "Player11 hit the post on the slap shot");

  // At an empty net the crossbar is drawn again.
  s.ShotOnEmptyNet = 1;
  s.MissedShotDescribed = 0;
  Run(DescribeMissedShot, {Uniform(66, 300), Uniform(10, 300), kHigh});
  EXPECT_EQ(Lines(), std::vector<std::string>{"missed the net"});

  s.CurrentPlayResult = "BLOCK";
  s.BlockerName = "Player24";
  Run(DescribeBlockedShot, {Uniform(8, 12), kHigh});
  EXPECT_EQ(Lines(), std::vector<std::string>{"Player24 blocks the shot"});
  EXPECT_EQ(s.SummaryLines(1), "Player11 shot blocked by Player24");
  EXPECT_EQ(s.PbpLineSide(1), 2);
}

TEST_F(OutcomeTest, GoalCallCarriesTheScore) {
  s.CurrentPlayResult = "GOAL";
  s.Score(1) = 1;
  s.Score(2) = 1;
  Run(DescribeGoalScored, {Uniform(100, 300), kHigh, Uniform(5, 2000)});
  EXPECT_EQ(Lines(), std::vector<std::string>{"GOAL!"});
  EXPECT_EQ(s.SummaryLines(1), "Player11 SCORES (AVA 2 BRX 1) " + std::string(99, '-'));
  EXPECT_EQ(s.PbpLineKind(1), 98);

  s.CurrentShotKind = "SLAP";
  Run(DescribeGoalScored, {Uniform(1, 300), kHigh, kHigh});
  EXPECT_EQ(Lines(), (std::vector<std::string>{"off the crossbar!", "and in the net!"}));

  // A home goal that ties the game late in the last period.
  s.OffenseSide = 2;
  s.DefenseSide = 1;
  s.CarrierName = "Player21";
  s.Score(1) = 2;
  s.Period = 3;
  s.ClockSeconds = 100;
  Run(DescribeGoalScored, {Uniform(100, 300), kHigh, Uniform(5, 2000), Uniform(3, 10)});
  EXPECT_EQ(Lines(), (std::vector<std::string>{"GOAL!", "Player21 ties it up!"}));
  EXPECT_EQ(s.PbpLineKind(1), 99);
}

TEST_F(OutcomeTest, DisallowedGoalLeavesNoGoalInTheSummary) {
  s.CurrentPlayResult = "SAVE";
  s.CurrentShotKind = "SLAP";
  Run(DescribeDisallowedGoal, {Uniform(100, 300), kHigh, Uniform(5, 2000), Uniform(7, 10), Uniform(6, 10)});
  EXPECT_EQ(Lines(), (std::vector<std::string>{"GOAL!", "this one is under review", "..", "..", "..", "no goal!",
                                               "it never crossed the line"}));
  EXPECT_EQ(s.SummaryLineCount, 1);
  EXPECT_EQ(s.SummaryLines(1), "the goal is overturned by video review");
  EXPECT_EQ(s.ReviewPending, 1);

  // A high stick on a deflection: no summary line at all, no review mark.
  s.ReviewPending = 0;
  s.CurrentShotKind = "DEFLECTION";
  Run(DescribeDisallowedGoal, {Uniform(100, 300), kHigh, Uniform(5, 2000), Uniform(7, 10), Uniform(1, 10)});
  EXPECT_EQ(s.LastPbpLine(), "Player11 played it with a high stick");
  EXPECT_EQ(s.SummaryLineCount, 0);
  EXPECT_EQ(s.ReviewPending, 0);
}

}  // namespace
}  // namespace kvx::test
