// Breakouts: the pass ahead out of the zone with its passer told first, the
// receiver who becomes the carrier, the remark on his last game, and the carry
// up ice.
#include <string>
#include <vector>

#include "DescriptionFixture.h"
#include "descriptions/NeutralZone.h"

namespace kvx::test {
namespace {

struct BreakoutTest : DescriptionFixture {
  BreakoutTest() {
    s.CurrentPlayState = "DEFENSE-ZONE";
    s.CurrentPlayResult = "MOVE-UP";
    s.CurrentPlayCall = "BALANCED";
    s.PairReceiverName = "Nobody";
  }
};

TEST_F(BreakoutTest, PassAheadByReceiverAndDraw) {
  struct Case {
    const char* name;
    int receiverPosition;
    int goalsLastGame, assistsLastGame;
    int draw33;
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {
      {"forward", 2, 0, 0, 20, {"Player14 has the puck", "breakout pass to Player12"}},
      {"defenceman on a headman draw", 5, 0, 0, 3, {"Player14 has the puck", "plays it to Player15"}},
      {"two lines for open ice", 2, 0, 0, 7, {"Player14 has the puck", "sent ahead to open ice", "picked up by Player12"}},
      {"remark on his last game", 2, 2, 1, 26,
       {"Player14 has the puck", "to Player12 at center", "he scored 2 goals with an assist last game"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    s.ClearPbpLines();
    s.RecentGamePoints.Fill(0);
    s.SidePlayers(1, c.receiverPosition).LastGameGoals = static_cast<std::uint8_t>(c.goalsLastGame);
    s.SidePlayers(1, c.receiverPosition).LastGameAssists = static_cast<std::uint8_t>(c.assistsLastGame);
    // Time; receiver (a defence position is kept on a high second draw); passer
    // at 4 (or 1 when the receiver is there); "has the puck"; the pass; the remark draw.
    const int passer = c.receiverPosition == 4 ? 1 : 4;
    Draws({Uniform(1, 3), Uniform(c.receiverPosition, 5), kHigh, Uniform(passer, 5), Uniform(2, 3), kHigh,
           Uniform(c.draw33, 33), Uniform(1, 3), kHigh, kHigh});
    DescribeBreakoutPass(teller);
    EXPECT_EQ(Lines(), c.lines);
    EXPECT_EQ(s.CarrierSlot, c.receiverPosition);
    EXPECT_EQ(s.DescName, "Player1" + std::to_string(c.receiverPosition));
    s.SidePlayers(1, c.receiverPosition).LastGameGoals = 0;
    s.SidePlayers(1, c.receiverPosition).LastGameAssists = 0;
  }
}

TEST_F(BreakoutTest, CarryUpIceOncePerPlay) {
  s.ReceiverName.clear();
  Draws({Uniform(3, 5), kHigh, Uniform(32, 50), kHigh});
  DescribeCarryUpIce(teller);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"Player13 circles behind the net", "and skates up ice"}));
  EXPECT_EQ(s.CarrierSlot, 3);
  DescribeCarryUpIce(teller);
  EXPECT_EQ(s.PbpLineCount, 2);
}

}  // namespace
}  // namespace kvx::test
