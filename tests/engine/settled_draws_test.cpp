/*
 * Checks that a comparison against a random draw gives the same answer, and leaves the generator
 * at the same place, whether a helper settles it or the value is drawn as written. Two generators
 * start from one seed; one goes through the helper, its twin draws, and then the draw counts and
 * the next values are compared. A cursor that holds back passed-over draws is tested the same way
 * and must go out of scope before its generator is looked at. Seeds supply ordinary values,
 * scripts the two extremes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/SettledDraws.h"

namespace kvx {
namespace {

// A comparison x OP (a + b * r) * g against the next draw r, answered by the
// helper on one generator and by drawing the value as written on a twin: both
// must agree on the outcome and leave their generators at the same place.
enum class Op { Above, AtLeast, Below, AtMost };

// Before g scales it, the line runs from a at r = 0 towards a + b. A negative b or a negative g
// turns its direction, and with it the end at which the outcome is already certain.
struct LineCase {
  const char* name;
  Op op;
  double x, a, b, g;
};

// The reference answer. Comparisons with NaN are false in C++, so an unknown value or rate gives
// false here and the helpers must agree.
bool Direct(Op op, double x, double f) {
  switch (op) {
    case Op::Above: return x > f;
    case Op::AtLeast: return x >= f;
    case Op::Below: return x < f;
    case Op::AtMost: return x <= f;
  }
  return false;
}

// Gen is a RandomState or a DrawCursor, so both go through the same cases.
template <class Gen>
bool Helper(Gen& random, const LineCase& c) {
  // Keeps the order of operations of the reference in the test below; a regrouped formula could
  // round differently and flip a comparison at the line's edge.
  const auto f = [&c](double r) { return (c.a + c.b * r) * c.g; };
  switch (c.op) {
    case Op::Above: return AboveDraw(random, c.x, f);
    case Op::AtLeast: return AtLeastDraw(random, c.x, f);
    case Op::Below: return BelowDraw(random, c.x, f);
    case Op::AtMost: return AtMostDraw(random, c.x, f);
  }
  return false;
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// The extreme values the generator hands out: 0 and the largest 24-bit fraction.
constexpr double kLowest = 0.0;
// Stays below 1, so a line's end is approached but not reached: 2.5 + 1.5 * r remains under 4.0.
const double kHighest = 1.0 - std::ldexp(1.0, -24);

// For 2.5 + 1.5 * r, x = 2.4 is decided without knowing r, while x = 3.2 is above only for r under
// about 0.467. With the negative rate, -3.0 is above the line only once r exceeds two thirds.
const LineCase kLineCases[] = {
    {"below the line's start", Op::Above, 2.4, 2.5, 1.5, 1},
    {"at the line's start", Op::Above, 2.5, 2.5, 1.5, 1},
    {"inside the line", Op::Above, 3.2, 2.5, 1.5, 1},
    {"at the line's end (reached by no draw)", Op::Above, 4.0, 2.5, 1.5, 1},
    {"beyond the line's end", Op::Above, 4.5, 2.5, 1.5, 1},
    {"at least, at the start", Op::AtLeast, 1.0, 1.0, 0.2, 1},
    {"at least, inside", Op::AtLeast, 1.1, 1.0, 0.2, 1},
    {"at least, at the end", Op::AtLeast, 1.2, 1.0, 0.2, 1},
    {"a falling line, below its end", Op::Below, 0.9, 1.03, -0.05, 1},
    {"a falling line, inside", Op::Below, 1.0, 1.03, -0.05, 1},
    {"a falling line, at its start", Op::Below, 1.03, 1.03, -0.05, 1},
    {"at most a falling line, inside", Op::AtMost, 0.9, 1.0, -0.2, 1},
    {"at most a falling line, at its end", Op::AtMost, 0.8, 1.0, -0.2, 1},
    {"a line times a rate", Op::Above, 3.0, 1.6, 0.6, 1.5},
    {"a line times a negative rate turns it round", Op::Above, -3.0, 1.6, 0.6, -1.5},
    {"a line times a zero rate", Op::Above, 0.0, 1.6, 0.6, 0.0},
    {"a line from zero", Op::Below, 0.0, 0.0, 0.5, 1},
    {"a negative value under a line from zero", Op::Below, -0.1, 0.0, 0.5, 1},
    {"an unknown value", Op::Above, kNaN, 2.5, 1.5, 1},
    {"an unknown rate", Op::Below, 1.0, 1.0, 0.1, kNaN},
    {"an endless rate", Op::Above, 5.0, 1.6, 0.6, std::numeric_limits<double>::infinity()},
};

TEST(SettledDraws, LineComparisonsMatchDrawingEveryValue) {
  for (const LineCase& c : kLineCases) {
    SCOPED_TRACE(c.name);
    for (std::uint64_t seed = 1; seed <= 400; ++seed) {
      RandomState settled(seed), drawn(seed);
      const bool got = Helper(settled, c);
      const bool want = Direct(c.op, c.x, (c.a + c.b * drawn.Rnd()) * c.g);
      ASSERT_EQ(got, want) << "seed " << seed;
      // The same through a cursor that holds the passed-over draw back.
      RandomState held(seed);
      {
        // The inner block ends the cursor before held is checked, because draws it still holds
        // back reach the generator only by then.
        DrawCursor cursor(held);
        ASSERT_EQ(Helper(cursor, c), got);
      }
      // A comparison settled in advance still has to use up its one draw, or the values after it
      // would shift.
      ASSERT_EQ(settled.Draws(), drawn.Draws());
      ASSERT_EQ(held.Draws(), drawn.Draws());
      const double next = drawn.Rnd();
      ASSERT_EQ(settled.Rnd(), next) << "the generators part after seed " << seed;
      ASSERT_EQ(held.Rnd(), next) << "the cursor's generator parts after seed " << seed;
    }
    // Seeds hardly ever hit the ends. For 0.0 < 0.5 * r the lowest draw is the one that gives
    // false, so a mistake there would slip past the loop above.
    for (const double r : {kLowest, kHighest}) {
      RandomState settled, drawn;
      // The spare 0.25 proves that exactly one value is taken, since one must be left over.
      settled.Script({r, 0.25}, true);
      drawn.Script({r, 0.25}, true);
      EXPECT_EQ(Helper(settled, c), Direct(c.op, c.x, (c.a + c.b * drawn.Rnd()) * c.g)) << "draw " << r;
      EXPECT_EQ(settled.ScriptLeft(), 1u);
      EXPECT_EQ(settled.Draws(), 1u);
    }
  }
}

struct IntCase {
  const char* name;
  bool atMost;  // RandomInt(n) <= t, else RandomInt(n) >= t
  int n;
  long t;
};

// Thresholds lie on, inside and outside the range 1..n. At most 0 of 7 is false and at most 7 true
// for any draw, while at most 6 fails only when 7 is drawn.
const IntCase kIntCases[] = {
    {"at most, below every value", true, 7, 0},
    {"at most, the lowest value", true, 7, 1},
    {"at most, inside", true, 7, 4},
    {"at most, one below the highest", true, 7, 6},
    {"at most, the highest value", true, 7, 7},
    {"at most, above every value", true, 7, 40},
    {"at most, a negative threshold", true, 50, -30},
    {"at most of one value", true, 1, 1},
    {"at least, below every value", false, 10, -5},
    {"at least, the lowest value", false, 10, 1},
    {"at least, the second value", false, 10, 2},
    {"at least, inside", false, 10, 6},
    {"at least, the highest value", false, 10, 10},
    {"at least, above every value", false, 10, 11},
    {"at least of one value", false, 1, 1},
};

TEST(SettledDraws, WholeNumberComparisonsMatchDrawingEveryValue) {
  for (const IntCase& c : kIntCases) {
    SCOPED_TRACE(c.name);
    for (std::uint64_t seed = 1; seed <= 400; ++seed) {
      RandomState settled(seed), drawn(seed);
      const bool got = c.atMost ? IntDrawAtMost(settled, c.n, c.t) : IntDrawAtLeast(settled, c.n, c.t);
      const int k = RandomInt(drawn, c.n);
      ASSERT_EQ(got, c.atMost ? k <= c.t : k >= c.t) << "seed " << seed;
      ASSERT_EQ(settled.Draws(), drawn.Draws());
      ASSERT_EQ(settled.Rnd(), drawn.Rnd()) << "the generators part after seed " << seed;
    }
    for (const double r : {kLowest, kHighest}) {
      RandomState settled, drawn;
      // The lowest fraction yields 1 and the highest yields n, so both ends of the range are met
      // for certain.
      settled.Script({r}, true);
      drawn.Script({r}, true);
      const bool got = c.atMost ? IntDrawAtMost(settled, c.n, c.t) : IntDrawAtLeast(settled, c.n, c.t);
      const int k = RandomInt(drawn, c.n);
      EXPECT_EQ(got, c.atMost ? k <= c.t : k >= c.t) << "draw " << r;
      EXPECT_EQ(settled.ScriptLeft(), 0u);
    }
  }
}

TEST(SettledDraws, ACursorMovesPastHeldBackDrawsBeforeTheNextValue) {
  for (std::uint64_t seed = 1; seed <= 50; ++seed) {
    RandomState held(seed), drawn(seed);
    double first = 0, second = 0;
    int whole = 0;
    {
      DrawCursor cursor(held);
      // SkipDraw holds back one draw and the next call two more, so first is the fourth value of
      // the sequence. whole is then the sixth, second the eighth, and the last three bring the
      // count to 11.
      EXPECT_FALSE(SkipDraw(cursor));
      cursor.Skip(2);
      first = cursor.Rnd();
      cursor.Skip(1);
      whole = RandomInt(cursor, 6);
      cursor.Skip(1);
      // Random() has to move past the held-back draw before it hands out the generator; otherwise
      // second would be the seventh value.
      second = cursor.Random().Rnd();  // straight from the generator
      cursor.Skip(3);                   // left for the cursor to move past as it goes
    }
    drawn.Skip(3);
    EXPECT_EQ(first, drawn.Rnd());
    drawn.Rnd();
    EXPECT_EQ(whole, RandomInt(drawn, 6));
    drawn.Rnd();
    EXPECT_EQ(second, drawn.Rnd());
    drawn.Skip(3);
    ASSERT_EQ(held.Draws(), drawn.Draws());
    ASSERT_EQ(held.Rnd(), drawn.Rnd());
  }
  // Scripted values are passed over one by one, in their order.
  RandomState scripted;
  // Two values are passed over, 0.3 is read, and 0.4 is passed over when the cursor ends, which
  // leaves 0.5.
  scripted.Script({0.1, 0.2, 0.3, 0.4, 0.5}, true);
  {
    DrawCursor cursor(scripted);
    cursor.Skip(2);
    EXPECT_EQ(cursor.Rnd(), 0.3);
    cursor.Skip(1);
  }
  EXPECT_EQ(scripted.ScriptLeft(), 1u);
  EXPECT_EQ(scripted.Rnd(), 0.5);
}

TEST(SettledDraws, SkippingStillCountsAndKeepsTheOrder) {
  // A settled comparison between two drawn values: the value after it is the
  // third of the sequence, as if all three had been drawn.
  RandomState settled(9), drawn(9);
  const double first = settled.Rnd();
  // The line starts at 6, so 1.0 is never above it and the answer needs no value, yet the second
  // draw is used up.
  EXPECT_FALSE(AboveDraw(settled, 1.0, [](double r) { return 6 + 3 * r; }));
  const double third = settled.Rnd();
  EXPECT_EQ(first, drawn.Rnd());
  drawn.Rnd();
  EXPECT_EQ(third, drawn.Rnd());
  EXPECT_EQ(settled.Draws(), 3u);
}

}  // namespace
}  // namespace kvx
