// Colour commentary after a goal: the lines by the kind of goal, the home
// crowd's cheer and jokes, hat tricks, the season count, the score remark and
// overtime winners, each with scripted draws.
#include <string>
#include <vector>

#include "DescriptionFixture.h"
#include "descriptions/Goals.h"

namespace kvx::test {
namespace {

// The same value as kHigh under a second name. It marks a draw that picks one of a phrase's 20
// wordings, so a script shows which draws choose text and which choose a branch.
constexpr double kVariant = kHigh;  // a uniform phrase variant (20)

// Starts each test from a goal outside the playoffs with no primary assist, so a test sets just
// the fields its branch reads. Slot and name are cleared together, because the set-up and
// great-pass lines depend on them.
struct GoalDetailTest : DescriptionFixture {
  GoalDetailTest() {
    s.CurrentPlayResult = "GOAL";
    s.CurrentPlayCall = "BALANCED";
    s.CurrentGameKind = "R";
    s.PlayoffGame = "N";
    s.AssistSlot1 = 0;
    s.AssistName1.clear();
  }
};

// Side 1 scores, so no cheer or joke comes before the kind's own line. For SLAP, a 3 of 10 tells
// the rocket line at once, while a 1 of 10 leads to two more draws (1 of 2, then 2 of 5) and a
// pair of lines. With no kind, 8 of 10 tells nothing.
TEST_F(GoalDetailTest, VisitorsGoalByKind) {
  struct Case {
    const char* kind;
    std::vector<double> draws;  // after R(25) and the name draw
    std::vector<std::string> lines;
    const char* kindAfter;
  };
  const std::vector<Case> cases = {
      {"SLAP", {Uniform(3, 10), kHigh, kHigh}, {"that was a rocket!"}, "SLAP"},
      {"SLAP",
       {Uniform(1, 10), Uniform(1, 2), Uniform(2, 5), kHigh},
       {"Player11 beat him cleanly with the slap shot", "what a shot!"},
       "SLAP"},
      // No primary assist: the set-up line never names an empty assist.
      {"DEFLECTION",
       {Uniform(3, 8), Uniform(1, 3), Uniform(3, 4), kHigh},
       {"great set up on the shot", "no chance for Player26"},
       "DEFLECTION"},
      {"REBOUND",
       {Uniform(5, 10), kHigh},
       {"Player26 was way out of position", "and didn't have a chance on the rebound!"},
       "REBOUND"},
      {"", {Uniform(1, 10), Uniform(6, 6), kVariant, kHigh}, {"Player26 got beat top shelf!"}, ""},
      {"", {Uniform(8, 10), kHigh}, {}, ""},
      {"BREAKAWAY", {kHigh}, {"a breakaway goal!"}, "BREAKAWAY"},
      {"EMPTY-NET", {kHigh}, {}, "EMPTY-NET"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " " + (c.lines.empty() ? "" : c.lines.front()));
    s.ClearPbpLines();
    s.CurrentShotKind = c.kind;
    s.SidePlayers(1, 1).ShotOut = 5;
    // The first high draw misses the poor-defence switch, which a 1 of 25 would trigger and which
    // would overwrite the kind under test.
    std::vector<double> draws = {kHigh, kHigh};
    draws.insert(draws.end(), c.draws.begin(), c.draws.end());
    Draws(draws);
    DescribeGoalDetail(teller);
    std::vector<std::string> expected = c.lines;
    // The season total does not yet hold the goal being told, so the line counts 0 + 1 = #1. It
    // follows even when the kind has no line of its own, as with EMPTY-NET.
    expected.push_back("goal #1 on the year for Player11");
    EXPECT_EQ(Lines(), expected);
    EXPECT_EQ(s.CurrentShotKind, c.kindAfter);
    // Nothing left means the whole script was consumed. Draws are matched by position, so a draw
    // added to or removed from a branch shifts the meaning of those after it.
    EXPECT_EQ(random.ScriptLeft(), 0u);
  }
}

// A 1 on the draw of 25 turns SLAP into BADDEFENSE before any kind line is chosen; the 6 of 10
// then picks from the poor-defence lines. The new kind stays in the state after the call.
TEST_F(GoalDetailTest, PoorDefenseDrawReplacesTheKind) {
  s.CurrentShotKind = "SLAP";
  Draws({Uniform(1, 25), kHigh, Uniform(6, 10), kHigh});
  DescribeGoalDetail(teller);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"caught the defense out of position", "goal #1 on the year for Player11"}));
  EXPECT_EQ(s.CurrentShotKind, "BADDEFENSE");
}

// Runs the same assist twice, with and without his name in the recorded lines. With it, two extra
// draws (8 of 8, 1 of 3) come ahead of the usual ones and the kind becomes GREATPASS; without it,
// the script starts straight at the draw of 25.
TEST_F(GoalDetailTest, GreatPassOnlyForAnAssistAlreadyNamed) {
  s.AssistSlot1 = 2;
  s.AssistName1 = "Player12";
  s.SidePlayers(1, 2).Passing = 9;
  s.CallEntry = 1;
  s.SetPlayPosition(1) = 3;
  s.CurrentShotKind = "WRIST";
  s.AddPbpLine("Player12 passes to Player11", 1);
  Draws({Uniform(8, 8), Uniform(1, 3), kHigh, kHigh, Uniform(6, 10), kHigh});
  DescribeGoalDetail(teller);
  EXPECT_EQ(s.CurrentShotKind, "GREATPASS");
  // Index 0 is the pass line added by the test, so the first colour line is at index 1.
  EXPECT_EQ(Lines()[1], "Player12 to Player11 for the score!");

  // Not named in the play: no great-pass draws at all.
  s.ClearPbpLines();
  s.CurrentShotKind = "WRIST";
  Draws({kHigh, kHigh, Uniform(5, 10), kHigh});
  DescribeGoalDetail(teller);
  EXPECT_EQ(s.CurrentShotKind, "WRIST");
  EXPECT_EQ(Lines(), (std::vector<std::string>{"great goal by Player11!", "goal #1 on the year for Player11"}));
}

// Side 2 is the home side, which brings in the joke and the cheer. Both are told before the
// breakaway line, and the hat trick, season count and score remark follow it.
TEST_F(GoalDetailTest, HomeHatTrickWithCrowdAndJoke) {
  s.OffenseSide = s.PlaySide = 2;
  s.DefenseSide = 1;
  s.CarrierName = "Player21";
  // The joke names the beaten goalie from this field, so it has to move to side 1 along with
  // DefenseSide.
  s.DefenderName = "Player16";
  s.Score(1) = 1;
  // The score is the one before this goal: 1-1 becomes 2-1, hence the lead remark.
  s.Score(2) = 1;
  s.CurrentShotKind = "BREAKAWAY";
  PlayerRecord& scorer = s.SidePlayers(2, 1);
  scorer.UniformNumber = "9";
  // Stats(3) feeds the count for today and Stats(2) the season count. Both exclude the goal being
  // told, so 2 gives three goals today and 10 gives #11.
  scorer.Stats(3).Goals = 2;
  scorer.Stats(2).Goals = 10;
  Draws({kHigh,                                      // no poor defense
         Uniform(1, 25), Uniform(2, 2), Uniform(7, 13),  // the second joke list, its seventh
         Uniform(1, 5), Uniform(1, 10),              // the cheer, in capitals
         Uniform(1, 10),                             // the sweater number
         kHigh,                                      // the short name
         Uniform(4, 10),                             // the hat-trick form
         Uniform(1, 4)});                            // the lead remark
  DescribeGoalDetail(teller);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"Player16 doesn't know whether to cry..", "or wind his watch!",
                                               "FIRST PLAYER21!", "number 9!", "a breakaway goal!",
                                               "three goals today for Player21!", "goal #11 on the year for Player21",
                                               "that goal gives them the lead"}));
  EXPECT_EQ(random.ScriptLeft(), 0u);
}

TEST_F(GoalDetailTest, GoalCountsAndScoreRemarks) {
  struct Case {
    const char* name;
    int goalsBefore;
    int own, other;
    const char* gameKind;
    const char* playoff;
    std::vector<double> draws;  // after the kind's draw
    std::vector<std::string> lines;
  };
  // Goals and score are given as they stood before the goal. Three goals tell the fourth, and 1-2
  // becomes a tie at 2 without a further draw. An exhibition goal gets no season count, and 0-2
  // becomes 1-2, a one goal game. From 0-4 the side is still three short, so the remark is that
  // they're way behind.
  const std::vector<Case> cases = {
      {"fourth goal, tying", 3, 1, 2, "R", "N", {}, {"4 goals today for Player11!", "goal #1 on the year for Player11", "that ties the game at 2"}},
      {"sixth goal in the playoffs", 5, 0, 0, "P", "Y", {kHigh},
       {"what a game for Player11!", "6 goals today!!", "goal #1 of the playoffs for Player11"}},
      {"exhibition, one behind", 0, 0, 2, "E", "N", {Uniform(1, 4)}, {"it's a one goal game!"}},
      {"far behind", 0, 0, 4, "R", "N", {Uniform(1, 3)}, {"goal #1 on the year for Player11", "but they're still way behind"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    s.ClearPbpLines();
    s.CurrentShotKind = "BREAKAWAY";
    s.SidePlayers(1, 1).Stats(3).Goals = static_cast<std::uint8_t>(c.goalsBefore);
    s.Score(1) = c.own;
    s.Score(2) = c.other;
    s.CurrentGameKind = c.gameKind;
    s.PlayoffGame = c.playoff;
    std::vector<double> draws = {kHigh, kHigh};
    draws.insert(draws.end(), c.draws.begin(), c.draws.end());
    Draws(draws);
    DescribeGoalDetail(teller);
    std::vector<std::string> expected = {"a breakaway goal!"};
    expected.insert(expected.end(), c.lines.begin(), c.lines.end());
    EXPECT_EQ(Lines(), expected);
    EXPECT_EQ(random.ScriptLeft(), 0u);
  }
}

// Two earlier goals would make this a hat trick, yet overtime tells neither that nor the season
// count. With OTType 0 one more draw picks the winning line; with OTType 2 the goal doesn't end
// the game, so that draw and line are both absent.
TEST_F(GoalDetailTest, OvertimeWinnerUnlessFullPeriod) {
  s.InOvertime = 1;
  s.CurrentShotKind = "BREAKAWAY";
  s.SidePlayers(1, 1).Stats(3).Goals = 2;
  league->Rules.OTType = 0;
  Draws({kHigh, kHigh, Uniform(1, 10)});
  DescribeGoalDetail(teller);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"a breakaway goal!", "for the Avalon win!"}));

  s.ClearPbpLines();
  league->Rules.OTType = 2;
  Draws({kHigh, kHigh});
  DescribeGoalDetail(teller);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"a breakaway goal!"}));
}

// The kind is emptied for a PENETRATE call even though a clearing goal adds no line. The empty
// script fits a path that takes no draws.
TEST_F(GoalDetailTest, ClearingGoalGetsNoColourAndPenetrationLosesItsKind) {
  s.CurrentPlayResult = "CLEAR-GOAL";
  s.CurrentPlayCall = "PENETRATE";
  s.CurrentShotKind = "SLAP";
  Draws({});
  DescribeGoalDetail(teller);
  EXPECT_EQ(s.PbpLineCount, 0);
  EXPECT_EQ(s.CurrentShotKind, "");
}

TEST_F(GoalDetailTest, HighLowRuleFollowsTheLinesBefore) {
  // The colour line is matched to what was already told, so the shot and the goal call must be
  // recorded before the call, in play order. They fill indexes 0 and 1, which puts the checked
  // line at 2.
  s.AddPbpLine("shoots glove side high", 1);
  s.AddPbpLine("GOAL!", 1);
  s.CurrentShotKind = "WRIST";
  // r10 = 1: "got beat" with a spot, then the rule: the high form, the stick side.
  Draws({kHigh, kHigh, Uniform(1, 10), Uniform(1, 6), kVariant, kVariant, Uniform(1, 2), kVariant, kHigh});
  DescribeGoalDetail(teller);
  EXPECT_EQ(Lines()[2], "Player26 got beat stick side high");
}

TEST_F(GoalDetailTest, CatchphrasesOnlyInCloseHomeGames) {
  s.OffenseSide = 2;
  s.DefenseSide = 1;
  s.CarrierName = "Player21";
  s.Score(1) = 4;
  // At 1-1 the hat-trick test does reach the joke; here the deficit before the goal rules it out.
  // A joke or cheer would come ahead of the kind's line, so checking the first line is enough to
  // show that neither was told.
  s.Score(2) = 1;  // three behind: no joke draw
  s.CurrentShotKind = "BREAKAWAY";
  Draws({kHigh, kHigh, kHigh, kHigh, kHigh});
  DescribeGoalDetail(teller);
  EXPECT_EQ(Lines().front(), "a breakaway goal!");
}

}  // namespace
}  // namespace kvx::test
