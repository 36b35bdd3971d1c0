// Hits and turnovers: the hit line by its draw, the boards sentence for the
// narrator, a hit during a picked-up dump-in, the turnover kinds with their
// summary sentences and marks, and the puck battle.
#include <string>
#include <vector>

#include "DescriptionFixture.h"
#include "descriptions/Hits.h"
#include "descriptions/Turnovers.h"

namespace kvx::test {
namespace {

// Shared starting point for the hit and turnover tests: side 1 has the puck through Player11, and
// play is in the neutral zone. A test overrides just the fields its case depends on, so a change
// here shifts the expected text of several tests.
struct TurnoverTest : DescriptionFixture {
  TurnoverTest() {
    s.CurrentPlayState = "NEUTRAL-ZONE";
    s.CurrentPlayCall = "BALANCED";
    // The hit lines below name this skater as the one who hits, although no penalty is involved.
    s.PenalizedSlot = 4;
    s.PenalizedName = "Player24";
    s.DescName = "Player11";
    s.PreviousDescName = "Player11";
  }
  // Clears what an earlier call left behind, then runs one routine on a scripted set of draws. The
  // vector is taken by value, so padding it leaves the case tables untouched.
  void Run(void (*routine)(Teller&), std::vector<double> draws) {
    s.ClearPbpLines();
    s.SummaryLineCount = 0;
    s.HitDescribed = 0;
    // A case lists just the draws that decide its outcome; twelve high draws behind them feed
    // later phrase choices. Because of this padding, these tests pin the text and marks but not
    // how many draws were taken.
    for (int i = 0; i < 12; ++i) draws.push_back(kHigh);
    Draws(draws);
    routine(teller);
  }
};

TEST_F(TurnoverTest, HitLineByDraw) {
  s.CurrentPlayResult = "TO";
  struct Case {
    const char* name;
    std::vector<double> draws;  // after the two lead-in draws and the hitter-slot draw
    std::string line;
    int kind;
    int narrator;
  };
  // The first draw of each row is out of 20 and picks the wording: 2, 5, 8, 12 and 16 land on five
  // different sentences. The limits between them are not pinned here.
  const std::vector<Case> cases = {
      {"huge hit", {Uniform(2, 20), kHigh}, "Player24 with a huge hit on Player11", 6, 0},
      {"hit hard", {Uniform(5, 20), kHigh, kHigh}, "Player11 hit hard by Player24", 6, 0},
      {"boards for the narrator", {Uniform(8, 20), kHigh}, "Player24 checks Player11 into the boards", 16, 1},
      {"knocked off", {Uniform(12, 20), kHigh, kHigh}, "Player11 is knocked off the puck by Player24", 6, 0},
      {"bigger hit", {Uniform(16, 20), Uniform(1, 10), Uniform(9, 10), Uniform(2, 2)}, "Player11 is nailed by Player24!", 6, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set for every row, so the narrator's boards sentence, kind 16, cannot carry over into the
    // rows that expect kind 6.
    setup->NarratorMaster = setup->NarratorTurnovers = static_cast<std::uint8_t>(c.narrator);
    // One line already names the carrier, so no lead-in is written.
    std::vector<double> draws = {Uniform(2, 100)};
    draws.insert(draws.end(), c.draws.begin(), c.draws.end());
    s.ClearPbpLines();
    s.AddPbpLine("Player12 passes to Player11", 1);
    s.AddPbpLine("to Player11", 1);
    for (int i = 0; i < 12; ++i) draws.push_back(kHigh);
    s.HitDescribed = 0;
    Draws(draws);
    DescribeHit(teller);
    ASSERT_GE(s.PbpLineCount, 3);
    EXPECT_EQ(s.PbpLines(3), c.line);
    EXPECT_EQ(s.PbpLineKind(3), c.kind);
    EXPECT_EQ(s.PbpZoneLetter(3), "H");
    EXPECT_EQ(s.PbpLineSide(3), 2);
    EXPECT_EQ(s.HitDescribed, 1);
    // Searching backwards from position 0 matches only at the start, so this accepts a line that
    // begins with Brixton or the one fixed alternative.
    EXPECT_EQ(s.PbpLines(4).rfind("Brixton", 0) == 0 || s.PbpLines(4) == "Bears in control", true) << s.PbpLines(4);
  }
}

TEST_F(TurnoverTest, HitDuringAPickedUpDumpTellsOnlyTheLeadIn) {
  s.PendingDelayedPenalty = 1;
  s.DescName.clear();
  s.PreviousDescName.clear();
  Run(DescribeHit, {Uniform(2, 5), Uniform(2, 5), Uniform(2, 3), kHigh, Uniform(2, 5)});
  EXPECT_EQ(Lines(), std::vector<std::string>{"Player11 has the puck"});
  // A hit during a set play after the delayed penalty was told: nothing at all.
  s.PendingDelayedPenalty = 0;
  s.SetPlay = 1;
  s.DelayedPenaltyDescribed = 1;
  Run(DescribeHit, {});
  EXPECT_EQ(s.PbpLineCount, 0);
  // Run sets the mark to 0 and a told hit sets it to 1, so 0 here shows that the routine left it
  // alone.
  EXPECT_EQ(s.HitDescribed, 0);
}

TEST_F(TurnoverTest, TurnoverKindsAndTheirSummaries) {
  s.ManualSlot = 3;
  // Takeaway rows must name Player23 and the failed penetration Player25, so a mix-up of the two
  // fields shows in the text.
  s.ManualName = "Player23";
  struct Case {
    const char* name;
    std::string result, kind, call;
    int pending;
    std::vector<double> draws;
    std::vector<std::string> lines;
    std::string summary;
    std::string letter;
  };
  const std::vector<Case> cases = {
      {"picked-up dump", "TO", "LOST", "BALANCED", 1, {}, {}, "Avalon dumps the puck in, recovered by Brixton", ""},
      {"failed penetration", "TO", "LOST", "PENETRATE", 0, {}, {}, "Player11 failed to penetrate against Player25", ""},
      {"takeaway", "TO", "TAKEAWAY", "BALANCED", 0, {Uniform(1, 10), kHigh, kHigh}, {"Player23 takes it away"},
       "takeaway by Player23 in the Brixton zone", "T"},
      {"steal", "TO-NEUTRAL", "TAKEAWAY", "BALANCED", 0, {Uniform(2, 2), Uniform(5, 10), kHigh, Uniform(2, 3)},
       {"Player23 steals it!"}, "takeaway by Player23 in the neutral zone", "T"},
      {"giveaway", "TO-DEFENSE", "GIVEAWAY", "BALANCED", 0, {Uniform(5, 10), kHigh}, {"Player11 lost the puck"},
       "giveaway by Player11 in the Avalon zone", "G"},
      {"lost early", "TO-RUSH", "LOST", "BALANCED", 0, {Uniform(2, 20), Uniform(2, 10)}, {"Player11 lost the puck"},
       "turnover, odd man rush", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    s.CurrentPlayResult = c.result;
    s.CurrentTurnover = c.kind;
    s.CurrentPlayCall = c.call;
    s.PendingDelayedPenalty = c.pending;
    s.CoveringDefenderName = "Player25";
    // Restored for each row, as the zone names depend on it: with Avalon on offense, TO means the
    // Brixton zone and TO-DEFENSE the Avalon zone.
    s.OffenseSide = 1;
    Run(DescribeTurnover, c.draws);
    EXPECT_EQ(Lines(), c.lines);
    EXPECT_EQ(s.SummaryLines(1), c.summary);
    if (!c.lines.empty()) {
      EXPECT_EQ(s.PbpZoneLetter(s.PbpLineCount), c.letter);
      // The line belongs to the side that gains the puck, even when it names the loser, as in
      // "Player11 lost the puck".
      EXPECT_EQ(s.PbpLineSide(s.PbpLineCount), 2);
    }
  }
}

TEST_F(TurnoverTest, PuckBattleNamesBothSkatersAndTheWinner) {
  s.CurrentPlayResult = "TO";
  s.TurnoverSide = 2;
  // Time draw, "loose puck", no further line; offense forward at 2 (taken on
  // the one-in-three draw), defence defenceman at 4; "battling", winner "gets it".
  Run(DescribePuckBattle, {Uniform(1, 3), Uniform(5, 10), kHigh, Uniform(2, 3), Uniform(1, 3), Uniform(1, 2),
                           Uniform(2, 4), Uniform(4, 10), Uniform(2, 10)});
  EXPECT_EQ(Lines(), (std::vector<std::string>{"loose puck", "Player12 and Player24..", "battling for the puck",
                                               "Player24 gets it"}));
  EXPECT_EQ(s.PbpLineSide(4), 2);
  // With five seconds left nothing is told.
  s.ClockSeconds = 5;
  // The opening draw is the same as in the run above, which told four lines.
  Run(DescribePuckBattle, {Uniform(1, 3)});
  EXPECT_EQ(s.PbpLineCount, 0);
}

}  // namespace
}  // namespace kvx::test
