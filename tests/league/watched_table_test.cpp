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

// A slot-watched table notes, per side, the slots that may have changed: what
// is worked out per player is redone for exactly those, so a missing note would
// leave a stale player, and a read that noted would undo the saving.
TEST(SlotWatched, NotesTheSlotsEveryAccessCouldChange) {
  using Marks = SlotWatched<int>;
  constexpr std::uint64_t kAll = Marks::kAllSlots;
  const auto bit = [](int slot) { return std::uint64_t{1} << slot; };
  struct Case {
    const char* name;
    void (*access)(Marks&);
    std::uint64_t side1, side2;  // the notes taken after the access
  };
  const Case cases[] = {
      {"read through a const view", [](Marks& t) { (void)std::as_const(t)(1, 4); }, 0, 0},
      {"read the whole table", [](Marks& t) { (void)t.View().items[7]; }, 0, 0},
      {"writable element", [](Marks& t) { t(2, 50) = 3; }, 0, bit(50)},
      {"writable element written with its own value", [](Marks& t) { t(1, 4) = t(1, 4); }, bit(4), 0},
      {"writable column", [](Marks& t) { (void)t.ForWritingSide(1); }, kAll, 0},
      {"copy over it", [](Marks& t) { t = Marks{}; }, kAll, kAll},
      {"fill with the value it had", [](Marks& t) { t.Fill(0); }, 0, 0},
      {"fill with another value", [](Marks& t) { t.Fill(1); }, kAll, kAll},
      {"fill after writes", [](Marks& t) { t(1, 9) = 5, t(2, 3) = 0, t.TakeNoted(1), t.TakeNoted(2), t.Fill(0); },
       bit(9), bit(3)},
      {"a second fill", [](Marks& t) { t(1, 9) = 5, t.Fill(0), t.TakeNoted(1), t.Fill(0); }, 0, 0},
      {"fill back to the first value", [](Marks& t) { t.Fill(2), t.TakeNoted(1), t.TakeNoted(2), t.Fill(0); },
       kAll, kAll},
  };
  for (const Case& c : cases) {
    Marks table;
    EXPECT_EQ(table.TakeNoted(1), kAll) << c.name << ": a new table counts as written";
    EXPECT_EQ(table.TakeNoted(2), kAll) << c.name;
    c.access(table);
    EXPECT_EQ(table.TakeNoted(1), c.side1) << c.name;
    EXPECT_EQ(table.TakeNoted(2), c.side2) << c.name;
    EXPECT_EQ(table.TakeNoted(1), 0u) << c.name << ": the notes are taken once";
  }
  // A copy is a table in its own right: it counts as written throughout.
  Marks original;
  original(1, 3) = 7;
  original.TakeNoted(1);
  Marks copy = original;
  EXPECT_EQ(copy(1, 3), 7);
  EXPECT_EQ(copy.TakeNoted(1), kAll);
  copy.TakeNoted(1);
  copy.Fill(0);
  EXPECT_EQ(copy.TakeNoted(1), kAll) << "the copy's values may all differ from the fill";
}

// A table is surely all of one value only after a fill with it (or new and
// T{}) and before any element is handed out for writing: a search passed over
// on a wrong "yes" would miss a mark.
TEST(SlotWatched, AllOfOneValueOnlyUntilAnElementIsHandedOut) {
  using Marks = SlotWatched<int>;
  struct Case {
    const char* name;
    void (*access)(Marks&);
    bool allZero, all99;
  };
  const Case cases[] = {
      {"new", [](Marks&) {}, true, false},
      {"read through a const view", [](Marks& t) { (void)std::as_const(t)(1, 4); }, true, false},
      {"notes taken", [](Marks& t) { t.TakeNoted(1), t.TakeNoted(2); }, true, false},
      {"writable element", [](Marks& t) { t(2, 50) = 99; }, false, false},
      {"writable element left as it was", [](Marks& t) { (void)t(0, 0); }, false, false},
      {"writable column", [](Marks& t) { (void)t.ForWritingSide(1); }, false, false},
      {"copy over it", [](Marks& t) { t = Marks{}; }, false, false},
      {"fill with another value", [](Marks& t) { t.Fill(99); }, false, true},
      {"written, then filled", [](Marks& t) { t(1, 9) = 99, t.ForWritingSide(2), t.Fill(0); }, true, false},
      {"filled, then written", [](Marks& t) { t.Fill(0), t(1, 9) = 1; }, false, false},
      {"other value, then filled back", [](Marks& t) { t.Fill(99), t.Fill(0); }, true, false},
      {"copied from a written table, then filled",
       [](Marks& t) {
         Marks written;
         written(1, 9) = 99;
         written.TakeNoted(1);
         t = written;
         t.Fill(0);
       },
       true, false},
  };
  for (const Case& c : cases) {
    Marks table;
    c.access(table);
    EXPECT_EQ(table.AllAre(0), c.allZero) << c.name;
    EXPECT_EQ(table.AllAre(99), c.all99) << c.name;
    for (const int value : {0, 99}) {
      if (table.AllAre(value)) {
        for (const int e : table.View().items) ASSERT_EQ(e, value) << c.name;
      }
    }
  }
}

// One side's column is surely all of one value while only the other side's
// elements were handed out for writing: an injury of one side must not let the
// other side's readers pass over their look-ups, nor the reverse.
TEST(SlotWatched, OneSideAllOfOneValueOnlyUntilOneOfItsElementsIsHandedOut) {
  using Marks = SlotWatched<int>;
  struct Case {
    const char* name;
    void (*access)(Marks&);
    bool side1, side2;  // all zero
  } cases[] = {
      {"new", [](Marks&) {}, true, true},
      {"read through the view", [](Marks& t) { (void)t.View()(1, 4); }, true, true},
      {"element of side 1", [](Marks& t) { t(1, 9) = 99; }, false, true},
      {"element of side 2 left as it was", [](Marks& t) { (void)t(2, 50); }, true, false},
      {"writable column of side 2", [](Marks& t) { (void)t.ForWritingSide(2); }, true, false},
      {"element of side 0", [](Marks& t) { t(0, 3) = 1; }, true, true},
      {"filled with another value", [](Marks& t) { t.Fill(99); }, false, false},
      {"written, then filled", [](Marks& t) { t(1, 9) = 99, t(2, 1) = 1, t.Fill(0); }, true, true},
      {"copy over it", [](Marks& t) { t = Marks{}; }, false, false},
  };
  for (const Case& c : cases) {
    Marks table;
    c.access(table);
    EXPECT_EQ(table.SideAllAre(1, 0), c.side1) << c.name;
    EXPECT_EQ(table.SideAllAre(2, 0), c.side2) << c.name;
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

TEST(WatchedTableDeathTest, AValueWrittenPastAFillIsCaught) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  SlotWatched<int> marks;
  int& kept = marks(1, 7);
  marks.Fill(0);
  kept = 99;
  EXPECT_DEATH((void)marks.AllAre(0), "changed without a note");
}
#endif

}  // namespace
}  // namespace kvx
