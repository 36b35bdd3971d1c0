// Rushes after a turnover (an odd-man rush and a breakaway), the rush going on
// to a shot, and a retreat out of the zone.
#include <string>
#include <vector>

#include "DescriptionFixture.h"
#include "descriptions/Rush.h"

namespace kvx::test {
namespace {

using RushTest = DescriptionFixture;

TEST_F(RushTest, OddManRushAndBreakaway) {
  s.CurrentPlayResult = "TO-RUSH";
  s.DisplayFlags(1) = s.DisplayFlags(2) = 1;
  s.CurrentRush = "2-1";
  Draws({Uniform(1, 6), Uniform(2, 6), Uniform(3, 10), Uniform(7, 10), kHigh});
  DescribeRushStart(teller);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"controlled by Player12", "2 on 1 rush"}));
  EXPECT_EQ(s.CarrierSlot, 1);
  EXPECT_EQ(s.RushCarrierSlot, 2);
  EXPECT_EQ(s.RushText, "Player12");
  EXPECT_EQ(s.CurrentShotKind, "RUSH");

  s.ClearPbpLines();
  s.DisplayFlags.Fill(0);
  s.DisplayFlags(3) = 1;
  s.CurrentRush = "1-0";
  s.NextCarrierSlot = 3;
  s.AssistSlot1 = 2;
  Draws({Uniform(3, 6), Uniform(3, 6), Uniform(8, 10), Uniform(5, 20), kHigh, kHigh, kHigh, kHigh, kHigh});
  DescribeRushStart(teller);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"Player13 in control", "Player13 with a breakaway!"}));
  EXPECT_EQ(s.CallEntry, 3);
  EXPECT_EQ(s.AssistSlot1, 0);
  EXPECT_EQ(s.CurrentShotKind, "BREAKAWAY");

  // Nobody marked for the rush: the searches end and the carrier stays.
  s.ClearPbpLines();
  s.DisplayFlags.Fill(0);
  s.CurrentRush = "4-2";
  s.CarrierSlot = 4;
  s.CallEntry = 4;
  DescribeRushStart(teller);
  EXPECT_EQ(s.CarrierSlot, 4);
  EXPECT_EQ(s.RushText, "Player14");
  EXPECT_EQ(s.LastPbpLine(), "Avalon on a 4-2 rush!");
}

TEST_F(RushTest, BreakawayGoesEndToEnd) {
  s.CurrentPlayResult = "GOAL";
  s.CurrentRush = "1-0";
  s.RushText = "Player13";
  s.CarrierName = "Player13";
  s.CarrierSlot = 3;
  s.AddPbpLine("Player13 in control", 1);
  // Free on a goal; no skate-past; "he'll go end to end!".
  Draws({Uniform(1, 10), Uniform(2, 3), Uniform(9, 10)});
  DescribeRushAdvance(teller);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"Player13 in control", "he'll go end to end!"}));
}

// The passes of an odd-man rush: the first pass after the defender line is
// led by the rush's first carrier, the later ones are not; each says "to" or
// the pass phrase.
TEST_F(RushTest, RushPassLines) {
  const std::string phrase(Teller::TrimmedView(phrases.Phrases(1, 64)));
  ASSERT_FALSE(phrase.empty());
  struct Case {
    const char* label;
    std::vector<double> passDraws;  // the two passes' form draws (and a phrase variant)
    std::vector<std::string> lines;
  };
  for (const Case& c : {
           Case{"both plain", {Uniform(5, 10), Uniform(1, 10)},
                {"Player25 back on defense", "Player15 to Player12", "to Player13"}},
           Case{"both phrased", {Uniform(6, 10), Uniform(1, 20), Uniform(10, 10), Uniform(1, 20)},
                {"Player25 back on defense", "Player15 " + phrase + " Player12", phrase + " Player13"}},
       }) {
    SCOPED_TRACE(c.label);
    s.ClearPbpLines();
    s.CurrentPlayResult = "GOAL";
    s.CurrentRush = "2-1";
    s.RushText = "Player15";
    s.CarrierName = "Player13";
    s.CarrierSlot = 3;
    s.RushCarrierSlot = 5;
    s.AssistSlot1 = 2;
    s.AssistName1 = "Player12";
    s.AssistSlot2 = 0;
    s.LineChanged.Fill(0);
    s.LineChanged(2, 5) = 1;
    // The defender line told (free on a goal, "back on defense", not alone,
    // not slowed), the passes free and told, no play line before them.
    std::vector<double> draws = {Uniform(1, 10), Uniform(1, 10), Uniform(2, 3), kHigh,
                                 Uniform(1, 10), Uniform(1, 3),  kHigh};
    draws.insert(draws.end(), c.passDraws.begin(), c.passDraws.end());
    draws.insert(draws.end(), {kHigh, kHigh});  // no closing line, no fall
    Draws(draws);
    DescribeRushAdvance(teller);
    EXPECT_EQ(Lines(), c.lines);
  }
}

TEST_F(RushTest, Retreats) {
  struct Case {
    std::string state;
    std::vector<double> draws;
    std::vector<std::string> lines;
    std::string summary;
  };
  for (const Case& c : {Case{"NEUTRAL-ZONE-RETREAT", {Uniform(9, 12), Uniform(6, 10)}, {"Avalon retreats with the puck"},
                             "Avalon regroups to the neutral zone"},
                        Case{"NEUTRAL-ZONE-RETREAT", {Uniform(7, 12), Uniform(2, 10), Uniform(6, 11)},
                             {"forced to regroup", "controlled at center"}, "Avalon regroups to the neutral zone"},
                        Case{"DEFENSE-ZONE-RETREAT", {Uniform(1, 12), Uniform(4, 8)}, {"forced back to the Avalon end"},
                             "Avalon regroups to the defensive zone"}}) {
    s.ClearPbpLines();
    s.SummaryLineCount = 0;
    s.CurrentPlayState = c.state;
    Draws(c.draws);
    DescribeRetreat(teller);
    EXPECT_EQ(Lines(), c.lines);
    EXPECT_EQ(s.SummaryLines(1), c.summary);
  }
}

}  // namespace
}  // namespace kvx::test
