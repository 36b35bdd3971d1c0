#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

#include "league/LeagueState.h"

namespace kvx {
namespace {

using Codes = WatchedTable<PerPlayer<std::uint8_t>, 1, 30>;

// What is worked out from a watched table is kept while TakeTouched says no
// change was possible, so every way of changing it must mark it, and reading
// must not (or nothing would ever be kept).
TEST(WatchedTable, MarksEveryAccessThatCouldChangeIt) {
  struct Case {
    const char* name;
    void (*access)(Codes&);
    bool marks;
  };
  const Case cases[] = {
      {"read through a const view", [](Codes& t) { (void)std::as_const(t)(3)(1, 4); }, false},
      {"const walk", [](Codes& t) { for (const auto& u : std::as_const(t)) (void)u; }, false},
      {"writable element", [](Codes& t) { t(3)(1, 4) = 2; }, true},
      {"writable element written with its own value", [](Codes& t) { t(3)(1, 4) = t(3)(1, 4); }, true},
      {"fill", [](Codes& t) { t.Fill(PerPlayer<std::uint8_t>{}); }, true},
      {"writable walk", [](Codes& t) { for (auto& u : t) u(2, 1) = 1; }, true},
      {"copy over it", [](Codes& t) { t = Codes{}; }, true},
  };
  for (const Case& c : cases) {
    Codes table;
    EXPECT_TRUE(table.TakeTouched()) << c.name << ": a new table counts as changed";
    EXPECT_FALSE(table.TakeTouched()) << c.name;
    c.access(table);
    EXPECT_EQ(table.TakeTouched(), c.marks) << c.name;
    EXPECT_FALSE(table.TakeTouched()) << c.name << ": the mark is taken once";
  }
}

#ifdef KVX_CHECK_WATCHES
// In the checking build a change that bypassed the marks (a writable reference
// kept past a take) stops the program at the next take instead of leaving a
// stale result in use.
TEST(WatchedTableDeathTest, AChangeWithoutAMarkIsCaught) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  Codes table;
  std::uint8_t& kept = table(5)(2, 7);
  table.TakeTouched();
  kept = 3;
  EXPECT_DEATH(table.TakeTouched(), "changed without a mark");
}
#endif

}  // namespace
}  // namespace kvx
