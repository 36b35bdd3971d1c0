#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <utility>

#include "engine/BoxWatch.h"
#include "engine/GameState.h"

namespace kvx {
namespace {

std::uint64_t Bit(int slot) { return std::uint64_t{1} << slot; }

// Who is in the box is kept while the table says no change was possible, so
// every way of changing it must be seen, and reading must not count.
TEST(BoxTable, BoxedFollowsEveryWayOfChangingTheTable) {
  struct Case {
    const char* name;
    void (*access)(BoxTable&);
    BoxedSlotBits expected;  // starting from side 1 slot 7 in the box
  };
  const Case cases[] = {
      {"read through a const view", [](BoxTable& t) { (void)std::as_const(t)(2, 3); }, {0, Bit(7), 0}},
      {"writable element read only", [](BoxTable& t) { (void)t(2, 3); }, {0, Bit(7), 0}},
      {"into the box", [](BoxTable& t) { t(2, 50) = 1; }, {0, Bit(7), Bit(50)}},
      {"out of the box", [](BoxTable& t) { t(1, 7) = 0; }, {0, 0, 0}},
      {"a value other than 1 is not in the box", [](BoxTable& t) { t(1, 8) = 257; }, {0, Bit(7), 0}},
      {"the unused element 0", [](BoxTable& t) { t(0, 0) = 1; }, {Bit(0), Bit(7), 0}},
      {"fill", [](BoxTable& t) { t.Fill(0); }, {0, 0, 0}},
      {"copy over it", [](BoxTable& t) { t = BoxTable{}; }, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    BoxTable table;
    table(1, 7) = 1;
    EXPECT_EQ(table.Boxed(), (BoxedSlotBits{0, Bit(7), 0})) << c.name;
    c.access(table);
    EXPECT_EQ(table.Boxed(), c.expected) << c.name;
    EXPECT_EQ(table.AnyBoxed(), (c.expected[0] | c.expected[1] | c.expected[2]) != 0) << c.name;
  }
}

// A game state copied over another brings its own box, not the kept set of
// the state it replaces.
TEST(BoxTable, ACopiedGameStateKeepsItsOwnBox) {
  auto boxed = NewGameState();
  auto empty = NewGameState();
  boxed->InBox(2, 11) = 1;
  EXPECT_FALSE(empty->InBox.AnyBoxed());
  *empty = *boxed;
  EXPECT_EQ(empty->InBox.Boxed()[2], Bit(11));
  const auto copy = std::make_unique<GameState>(*boxed);
  EXPECT_EQ(copy->InBox.Boxed()[2], Bit(11));
}

#ifdef KVX_CHECK_WATCHES
// In the checking build a change that bypassed the marks (a writable reference
// kept past a use) stops the program at the next use instead of leaving a
// stale set of boxed players in use.
TEST(BoxTableDeathTest, AChangeWithoutAMarkIsCaught) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  BoxTable table;
  int& kept = table(1, 9);
  EXPECT_FALSE(table.AnyBoxed());
  kept = 1;
  EXPECT_DEATH(table.Boxed(), "changed without a mark");
}
#endif

}  // namespace
}  // namespace kvx
