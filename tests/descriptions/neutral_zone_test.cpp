// The breakout set-up, the neutral-zone advance with its dump-and-chase, and
// the defending side clearing a loose puck, with scripted draws.
#include <string>
#include <vector>

#include "DescriptionFixture.h"
#include "descriptions/Dumps.h"
#include "descriptions/NeutralZone.h"

namespace kvx::test {
namespace {

constexpr double kVariant = kHigh;  // a uniform phrase variant (20)

struct NeutralZoneTest : DescriptionFixture {
  NeutralZoneTest() {
    s.CurrentPlayState = "NEUTRAL-ZONE";
    s.PrevPlayState = "DEFENSE-ZONE";
    s.CurrentPlayCall = "BALANCED";
    s.CurrentPlayResult = "SAVE";
    s.PassReceiverSlot = 2;
    s.PairReceiverName = "Player12";
  }
};

TEST_F(NeutralZoneTest, BreakoutSetupTellsTheBreakoutPlayer) {
  s.AssistCandidate = 4;
  Draws({kHigh,                          // time left
         Uniform(1, 3), Uniform(10, 70), // "sets up the breakout"
         kHigh,                          // no clear or play remark
         kHigh, kHigh,                   // no breakout passes
         kHigh,                          // no delayed offside
         kHigh, kHigh, kHigh,            // nowhere-to-go threshold 0
         kHigh, kHigh, kHigh});          // no trouble, pressure or battle
  DescribeBreakoutSetup(teller);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"Player14 sets up the breakout", ".."}));
  EXPECT_EQ(s.DescName, "Player14");
  EXPECT_EQ(random.ScriptLeft(), 0u);
}

TEST_F(NeutralZoneTest, DelayedOffsideOnlyUnderTagUp) {
  s.AssistCandidate = 4;
  const std::vector<double> lead = {kHigh, kHigh, kHigh, kHigh, kHigh, Uniform(1, 200)};
  std::vector<double> draws = lead;
  draws.insert(draws.end(), {Uniform(2, 2), Uniform(3, 4), kHigh, kVariant});
  Draws(draws);
  DescribeBreakoutSetup(teller);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"Avalon has a player over the line", "tags up"}));
  EXPECT_EQ(s.UsePairReceiver, 1);

  s.ClearPbpLines();
  league->Rules.Offsides = 2;  // immediate: nothing to tag up for
  draws = lead;
  draws.insert(draws.end(), {kHigh, kHigh, kHigh, kHigh, kHigh, kHigh});
  Draws(draws);
  DescribeBreakoutSetup(teller);
  EXPECT_EQ(s.PbpLineCount, 0);
}

TEST_F(NeutralZoneTest, BreakoutSearchEndsWhenNobodyHasAStick) {
  s.AssistCandidate = 0;
  for (int k = 1; k <= 5; ++k) s.NoStick(1, k) = 1;
  DescribeBreakoutSetup(teller);
  EXPECT_EQ(s.AssistCandidate, 1);
}

// The breakout player is the assist candidate when a skater on the ice bears
// his name (himself, or a namesake on another slot); anyone else is replaced
// by a skater of the ice.
TEST_F(NeutralZoneTest, BreakoutCandidateStandsWhenHisNameIsOnTheIce) {
  struct Case {
    const char* name;
    int candidate;
    std::string candidateName;  // the name of slot 9, off the ice
    bool stands;
  };
  const std::vector<Case> cases = {
      {"on the ice", 4, "Player19", true},
      {"on the ice, last of the five", 5, "Player19", true},
      {"off the ice, a namesake on it", 9, "Player13", true},
      {"off the ice, a namesake in goal only", 9, "Player16", false},
      {"off the ice, no namesake", 9, "Player19", false},
      {"off the ice, an empty name", 9, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    s.ClearPbpLines();
    s.PlayerNames(1, 9) = c.candidateName;
    s.AssistCandidate = c.candidate;
    DescribeBreakoutSetup(teller);
    if (c.stands) {
      EXPECT_EQ(s.AssistCandidate, c.candidate);
    } else {
      EXPECT_NE(s.AssistCandidate, c.candidate);
      EXPECT_GE(s.AssistCandidate, 1);
      EXPECT_LE(s.AssistCandidate, 5);
    }
  }
}

TEST_F(NeutralZoneTest, NeutralZoneAdvanceCarriesOrDumps) {
  // Carried in: the zone entry is told.
  s.CurrentPlayCall = "SKATE/PASS";
  Draws({kHigh, kHigh});
  DescribeNeutralZoneAdvance(teller);
  EXPECT_EQ(s.PassFailed, 1);
  EXPECT_EQ(s.AdvanceDescribed, 0);
  EXPECT_EQ(s.ZoneEntryOffside, 0);

  // Once per play.
  const int lines = s.PbpLineCount;
  DescribeNeutralZoneAdvance(teller);
  EXPECT_EQ(s.PbpLineCount, lines);

  // Dumped in from the neutral zone; the dumping side gets it back.
  s.ClearPbpLines();
  s.NeutralAdvanceFlag = 0;
  s.CurrentPlayCall = "DUMP/CHASE";
  s.FaceoffLabel = "NEUTRAL-ZONE";
  Draws({kHigh, Uniform(50, 100),                   // no pressure; dump it
         Uniform(2, 3), kVariant,                  // "Player12 has the puck"
         Uniform(1, 3), kHigh,                     // the chaser
         kHigh, Uniform(40, 85), kHigh, kHigh,     // the dump line, no remark, no battle
         Uniform(8, 12)});                         // " picks it up"
  DescribeNeutralZoneAdvance(teller);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"Player12 has the puck", "softly dumped to the corner",
                                               "Player11 picks it up"}));
  EXPECT_EQ(s.AdvanceDescribed, 1);
  EXPECT_EQ(s.ZoneEntryOffside, 1);
  EXPECT_EQ(s.DumpedIn, 1);
  EXPECT_EQ(s.DumpLineIndex, 3);
  EXPECT_EQ(random.ScriptLeft(), 0u);
}

TEST_F(NeutralZoneTest, NothingForAClear) {
  s.CurrentPlayResult = "CLEAR";
  Draws({});
  DescribeNeutralZoneAdvance(teller);
  EXPECT_EQ(s.PbpLineCount, 0);
  EXPECT_EQ(s.NeutralAdvanceFlag, 1);
}

TEST_F(NeutralZoneTest, DumpAndChaseRecoveries) {
  struct Case {
    const char* name;
    const char* result;
    const char* turnover;
    int dumperPosition;
    std::vector<double> draws;
    std::vector<std::string> lines;
    int lastSide;
    int pendingDelayed;
  };
  const std::vector<Case> cases = {
      {"the dumper chases his own dump", "SAVE", "", 2,
       {Uniform(2, 3), kHigh, kHigh, Uniform(60, 85), kHigh, kHigh, Uniform(1, 12), Uniform(1, 10)},
       {"shot in by Player12", "Player12 hustles to get it back"}, 1, 0},
      {"the goalie dumps it softly", "SAVE", "", 6,
       {Uniform(1, 3), kHigh, kHigh, Uniform(10, 85), kVariant, Uniform(9, 10), kHigh, kHigh, Uniform(2, 12)},
       {"passed it to open ice", "Player11 recovers the puck"}, 1, 0},
      {"the defence recovers it", "TO", "LOST", 2,
       {Uniform(1, 3), kHigh, kHigh, Uniform(71, 85), kHigh, kHigh, Uniform(5, 12), Uniform(1, 100), kHigh,
        Uniform(4, 5), kHigh},
       {"slapped in by Player12", "Player24 comes away with the puck"}, 2, 1},
      {"a takeaway: the chaser first", "TO", "TAKEAWAY", 2,
       {Uniform(1, 3), kHigh, kHigh, Uniform(77, 85), kHigh, kHigh, Uniform(8, 12), Uniform(1, 100), Uniform(3, 3),
        kHigh},
       {"Player12 gets it deep", "Player13 picks it up"}, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    s.ClearPbpLines();
    s.CurrentPlayResult = c.result;
    s.CurrentTurnover = c.turnover;
    s.PassReceiverSlot = c.dumperPosition;
    s.CarrierSlot = 1;
    s.CarrierName = "Player11";
    Draws(c.draws);
    DescribeDumpAndChase(teller);
    EXPECT_EQ(Lines(), c.lines);
    EXPECT_EQ(s.PbpLineSide(s.PbpLineCount), c.lastSide);
    EXPECT_EQ(s.PendingDelayedPenalty, c.pendingDelayed);
    EXPECT_EQ(random.ScriptLeft(), 0u);
  }
}

TEST_F(NeutralZoneTest, DefensiveClearForms) {
  struct Case {
    std::vector<double> draws;
    std::vector<std::string> lines;
    int kind;
  };
  const std::vector<Case> cases = {
      {{Uniform(1, 10)}, {"Player21 has the puck", "he's forced to clear the puck"}, 3},
      {{Uniform(4, 10), kVariant}, {"Player21 has the puck", "Brixton plays it off the glass and out"}, 0},
      {{Uniform(5, 10), kVariant, Uniform(1, 2), kVariant}, {"Player21 has the puck", "the puck comes back out to center"}, 3},
      {{Uniform(5, 10), kVariant, Uniform(2, 2)}, {"Player21 has the puck", "sent back out of the zone"}, 3},
      // These two rewrite the line before instead of adding one.
      {{Uniform(6, 10), kHigh}, {"gets it back but can't hold the zone"}, 0},
      {{Uniform(8, 10)}, {"the puck bounces back to center"}, 0},
  };
  s.CurrentPlayState = "DEFENSE-ZONE";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines.back());
    s.ClearPbpLines();
    s.SummaryLineCount = 0;
    s.AddPbpLine("Player21 has the puck", 2);
    Draws(c.draws);
    DescribeDefensiveClear(teller);
    EXPECT_EQ(Lines(), c.lines);
    EXPECT_EQ(s.PbpLineSide(s.PbpLineCount), 2);
    EXPECT_EQ(s.PbpLineKind(s.PbpLineCount), c.kind);
    EXPECT_EQ(s.SummaryLines(1), "Brixton clears the puck all the way down");
    EXPECT_EQ(random.ScriptLeft(), 0u);
  }
  // The short play-by-play keeps only the summary sentence.
  s.ClearPbpLines();
  s.SummaryLineCount = 0;
  s.CurrentPlayState = "NEUTRAL-ZONE";
  setup->PBPOption = 1;
  DescribeDefensiveClear(teller);
  EXPECT_EQ(s.PbpLineCount, 0);
  EXPECT_EQ(s.SummaryLines(1), "Brixton clears the puck to the neutral zone");
  EXPECT_EQ(s.PbpLineSide(1), 2);
}


// The advance keeps the chosen receiver while he skates in one of the five
// places; otherwise (none chosen, gone off the ice, or standing only in goal)
// a forward with his stick is looked for.
TEST_F(NeutralZoneTest, TheAdvanceKeepsAReceiverOnlyWhileHeSkates) {
  struct Case {
    const char* name;
    int receiver;
    bool kept;
  };
  for (const Case& c : {Case{"a forward", 2, true}, Case{"a defenceman", 5, true}, Case{"none chosen", 0, false},
                        Case{"gone off the ice", 9, false}, Case{"the goalie", 6, false}}) {
    SCOPED_TRACE(c.name);
    s.ClearPbpLines();
    s.NeutralAdvanceFlag = 0;
    s.PassReceiverSlot = c.receiver;
    random.Seed(11);
    DescribeNeutralZoneAdvance(teller);
    if (c.kept) {
      EXPECT_EQ(s.PassReceiverSlot, c.receiver);
    } else {
      EXPECT_GE(s.PassReceiverSlot, 1);
      EXPECT_LE(s.PassReceiverSlot, 3) << "a forward";
    }
  }
}

// Every search of the neutral zone ends with a fallback when nobody has his
// stick: a 3-on-5 short-handed side whose only centre broke his, and a defence
// without a stick that recovers a dump-in.
TEST_F(NeutralZoneTest, SearchesEndWithoutSticks) {
  struct Case {
    const char* name;
    const char* result;
    int offenseSkaters;
  };
  for (const Case& c : {Case{"three on five, dumped and recovered", "SAVE", 3}, Case{"the defence recovers", "TO", 5}}) {
    SCOPED_TRACE(c.name);
    s.ClearPbpLines();
    s.NeutralAdvanceFlag = 0;
    s.CurrentPlayCall = "DUMP/CHASE";
    s.CurrentPlayResult = c.result;
    s.CurrentTurnover = "LOST";
    s.PassReceiverSlot = 0;  // nobody chosen yet: the forward search runs
    for (int side = 1; side <= 2; ++side)
      for (int k = 1; k <= 6; ++k) s.NoStick(side, k) = 1;
    s.Skaters(1) = c.offenseSkaters;
    if (c.offenseSkaters == 3) {
      s.OnIce(1, 1) = s.OnIce(1, 3) = 0;  // the centre alone up front
      s.OnIce(1, 5) = 0;
    }
    league->Rules.NoGoaliePass = 1;  // the defence's skaters, not its goalie, recover
    DescribeNeutralZoneAdvance(teller);
    EXPECT_GT(s.PbpLineCount, 0);
    EXPECT_EQ(s.AdvanceDescribed, 1);
    if (std::string(c.result) == "SAVE") {
      EXPECT_EQ(s.ChaserSlot, 2);
    }
  }
}

}  // namespace
}  // namespace kvx::test
