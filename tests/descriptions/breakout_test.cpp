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

// The passer search against the plain try loop it stands for: the same passer,
// and the generator left in the same place, whether a try can succeed from the
// start, only once sticks stop counting, or never.
TEST_F(BreakoutTest, PasserSearchMatchesDrawingEveryTry) {
  struct Case {
    const char* name;
    std::vector<int> withoutStick;  // positions 1..5
    std::vector<int> namedAsReceiver;
    std::vector<int> empty;
  };
  const std::vector<Case> cases = {
      {"anyone may pass", {}, {2}, {}},
      {"one skater with a stick", {1, 2, 4, 5}, {}, {}},
      {"nobody with a stick", {1, 2, 3, 4, 5}, {1}, {}},
      {"only stickless skaters besides the receiver", {3, 4}, {1, 2, 5}, {}},
      {"everybody shares the receiver's name", {}, {1, 2, 3, 4, 5}, {}},
      {"empty ice but the receiver", {}, {3}, {1, 2, 4, 5}},
  };
  const auto reference = [](const GameState& g, RandomState& r, const std::string& receiver) {
    for (int tries = 1; tries <= 400; ++tries) {
      const int slot = g.OnIce(1, RandomInt(r, 5));
      if (slot < 1 || slot > kRosterSlots || g.PlayerNames(1, slot) == receiver) continue;
      if (tries <= 100 && g.NoStick(1, slot) == 1) continue;
      return slot;
    }
    return 0;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string receiver = "Taken";
    for (int p = 1; p <= 5; ++p) {
      s.OnIce(1, p) = p;
      s.NoStick(1, p) = 0;
      s.PlayerNames(1, p) = "Player1" + std::to_string(p);
    }
    for (int p : c.withoutStick) s.NoStick(1, p) = 1;
    for (int p : c.namedAsReceiver) s.PlayerNames(1, p) = receiver;
    for (int p : c.empty) s.OnIce(1, p) = 0;
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
      random = RandomState(seed);
      RandomState expected(seed);
      ASSERT_EQ(FindPasser(teller, 1, receiver), reference(s, expected, receiver)) << seed;
      ASSERT_EQ(random.Draws(), expected.Draws()) << seed;
      ASSERT_EQ(random.Rnd(), expected.Rnd()) << seed;
    }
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
