// The passing in the attacking zone and the carrier's try to beat his
// defender, with scripted draws.
#include <string>
#include <vector>

#include "DescriptionFixture.h"
#include "descriptions/ZonePasses.h"

namespace kvx::test {
namespace {

constexpr double kVariant = kHigh;     // a uniform phrase variant (20)
constexpr double kSkewedFirst = 0.1;   // a skewed phrase variant (1), one draw

struct ZonePlayTest : DescriptionFixture {
  ZonePlayTest() {
    s.CurrentPlayState = "OFFENSE-ZONE";
    s.CurrentPlayCall = "BALANCED";
    s.CurrentPlayResult = "SAVE";
    s.AssistSlot1 = 2;
    s.AssistName1 = "Player12";
    s.AssistSlot2 = 4;
    s.AssistName2 = "Player14";
    s.PassReceiverSlot = 1;
    s.OffenseGoalieSlot = 6;  // Player16
  }
};

TEST_F(ZonePlayTest, PowerPlayGoalSequenceThroughBothAssists) {
  s.CurrentPlayResult = "GOAL";
  s.Skaters(2) = 4;
  s.ScreenerSlot = 4;
  s.SetPlayPosition(4) = 4;  // the second assist's pass is a zone pass
  s.CallEntry = 3;
  s.SetPlayPosition(3) = 3;  // the shooter is in the slot: a centering pass
  Draws({kHigh, Uniform(1, 2), kSkewedFirst,        // on its heels (a goal always draws it)
         kHigh,                                     // no early stop
         kHigh,                                     // no extra pass
         kVariant, kHigh, kHigh, kHigh,             // assist 2 to assist 1, no override
         Uniform(5, 10), kHigh, kHigh, kHigh});     // assist 1 to the shooter
  DescribeZonePassPlay(teller);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"Brixton is on its heels", "Player14 passes to Player12",
                                               "centers it for Player11"}));
  EXPECT_EQ(s.PbpLineKind(3), 3);
  EXPECT_EQ(s.OutletReceiverSlot, 1);
  EXPECT_EQ(random.ScriptLeft(), 0u);
}

TEST_F(ZonePlayTest, ExtraPassToAFreeSkaterThenToTheShooter) {
  s.AssistSlot2 = 0;
  s.AssistName2.clear();
  s.PassReceiverSlot = 3;
  s.CallEntry = 1;
  s.SetPlayPosition(1) = 1;
  Draws({kHigh,                          // no early stop
         Uniform(1, 6), kHigh,           // the extra pass, room for it
         kHigh, Uniform(5, 5),           // the search takes position 5
         kVariant, kHigh,                // "passes to Player15"
         kVariant, Uniform(1, 4)});      // then "to Player11"
  DescribeZonePassPlay(teller);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"passes to Player15", "to Player11"}));
  EXPECT_EQ(random.ScriptLeft(), 0u);
}

TEST_F(ZonePlayTest, NoSequenceAfterAZoneFaceoffWinOrADump) {
  s.StartedWithFaceoff = s.FaceoffWonInZone = s.ZoneFaceoff = 1;
  Draws({});
  DescribeZonePassPlay(teller);
  EXPECT_EQ(s.PbpLineCount, 0);
  EXPECT_EQ(random.ScriptLeft(), 0u);

  s.ZoneFaceoff = 0;
  s.DumpDescribed = 1;
  DescribeZonePassPlay(teller);
  EXPECT_EQ(s.PbpLineCount, 0);
}

TEST_F(ZonePlayTest, ZonePassForms) {
  s.LastNamed = "Player12";
  s.LastAssistName = "Player14";
  s.ZonePassTargetSlot = 2;
  // After a faceoff pause: only the receiver's possession.
  s.StartedWithFaceoff = 1;
  s.AddPbpLine("..", 1);
  Draws({Uniform(3, 10), kVariant});
  DescribeZonePass(teller);
  EXPECT_EQ(Lines().back(), "Player12 has the puck");

  // The receiver just named: no line.
  s.StartedWithFaceoff = 0;
  s.DescName.clear();
  DescribeZonePass(teller);
  EXPECT_EQ(s.PbpLineCount, 2);
  EXPECT_EQ(s.DescName, "Player12");

  // Passer and receiver differ, the first override wins.
  s.ClearPbpLines();
  s.DescName.clear();
  s.OutletReceiverSlot = 0;
  Draws({kVariant, Uniform(1, 4), kHigh, kHigh});
  DescribeZonePass(teller);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"Player14 to Player12"}));
  EXPECT_EQ(s.OutletReceiverSlot, 2);
  EXPECT_EQ(s.PbpLineKind(1), 3);
}

TEST_F(ZonePlayTest, PenetrationOutcomes) {
  struct Case {
    const char* name;
    const char* result;
    const char* before;  // a line already naming the carrier, or empty
    std::vector<double> draws;
    std::vector<std::string> lines;
    int lastSide;
    const char* letter;
  };
  const std::vector<Case> cases = {
      {"goal beats him", "GOAL", "", {Uniform(8, 10), Uniform(2, 10), kHigh, Uniform(4, 7)},
       {"Player11 makes a move", "dekes past Player24!"}, 1, ""},
      {"save, contained after naming him", "SAVE", "",
       {Uniform(6, 10), Uniform(1, 10), Uniform(1, 2), kSkewedFirst, Uniform(9, 10)},
       {"Player11 penetrates", "Player11 protects the puck"}, 1, ""},
      {"takeaway", "TO", "", {Uniform(7, 10), Uniform(3, 10), kHigh, Uniform(2, 6), kVariant},
       {"Player11 stickhandles", "Player24 steals it!"}, 2, "T"},
      {"carrier just named, loses it", "TO", "Player11 has the puck", {Uniform(1, 10), Uniform(2, 10), kHigh, Uniform(3, 10)},
       {"Player11 has the puck", "makes a move", "poked loose by Player24"}, 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    s.ClearPbpLines();
    s.TurnoverDescribed = 0;
    s.CurrentPlayResult = c.result;
    s.CurrentShotKind = "SLAP";
    s.CoveringDefenderName = "Player24";
    if (*c.before) s.AddPbpLine(c.before, 1);
    Draws(c.draws);
    DescribePenetration(teller);
    EXPECT_EQ(Lines(), c.lines);
    EXPECT_EQ(s.PbpLineSide(s.PbpLineCount), c.lastSide);
    EXPECT_EQ(s.PbpZoneLetter(s.PbpLineCount), c.letter);
    EXPECT_EQ(s.CurrentShotKind, "");
    EXPECT_EQ(s.TurnoverDescribed, *c.letter ? 1 : 0);
    EXPECT_EQ(random.ScriptLeft(), 0u);
  }
}

}  // namespace
}  // namespace kvx::test
