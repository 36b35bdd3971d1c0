#pragma once
// Comparisons against a draw whose outcome may already be settled.
//
// Each comparison is against a value f(r) that moves one way as the uniform draw
// r runs over [0, 1) (a line in r, rounded alike at every r), so f(0) and f(1)
// bound it. When the comparison comes out the same at both ends, the draw's value
// cannot matter: the generator moves past it, exactly where drawing it would
// have left it, and the draw still counts. Otherwise the value is drawn and
// compared as written.

#include <cstdint>

#include "league/Random.h"

namespace kvx {

// The generator as the helpers see it: the draws passed over are counted and
// moved past together just before the next value is drawn (or when the cursor
// goes), which is where drawing them one by one would have left the generator.
// While a cursor holds draws back, every draw of the routine goes through it.
// `Gen` is the generator or a run of it (LocalRandom).
template <class Gen>
class BasicDrawCursor {
 public:
  explicit BasicDrawCursor(Gen& random) : random_(random) {}
  BasicDrawCursor(const BasicDrawCursor&) = delete;
  BasicDrawCursor& operator=(const BasicDrawCursor&) = delete;
  ~BasicDrawCursor() { Flush(); }

  void Skip(std::uint64_t n) { pending_ += n; }
  [[gnu::always_inline]] double Rnd() {
    Flush();
    return random_.Rnd();
  }
  // The generator itself, for a routine that draws from it directly.
  [[gnu::always_inline]] Gen& Random() {
    Flush();
    return random_;
  }
  [[gnu::always_inline]] void Flush() {
    if (pending_ != 0) {
      random_.Skip(pending_);
      pending_ = 0;
    }
  }

 private:
  Gen& random_;
  std::uint64_t pending_ = 0;
};
using DrawCursor = BasicDrawCursor<RandomState>;

template <class Gen>
[[gnu::always_inline]] inline int RandomInt(BasicDrawCursor<Gen>& cursor, int n) {
  return RandomInt(cursor.Random(), n);
}

// The helpers are small and sit in inner loops: always inlined.

// Passes over the next draw; false, for the branch that needs no value.
template <class Gen>
[[gnu::always_inline]] inline bool SkipDraw(Gen& random) {
  random.Skip(1);
  return false;
}
// test(Rnd()), for a test whose outcome changes at most once as the draw's value
// runs over its range (`strength > 5 + 5 * r`): the ends 0 and 1 bound every
// value drawn.
template <class Gen, class Test>
[[gnu::always_inline]] inline bool UniformDrawTest(Gen& random, Test test) {
  const bool low = test(0.0);
  if (low == test(1.0)) {
    random.Skip(1);
    return low;
  }
  return test(random.Rnd());
}
// test(RandomInt(n)) for n >= 1, for a test whose outcome changes at most once
// over 1..n (`S > O + 3 + k`).
template <class Gen, class Test>
[[gnu::always_inline]] inline bool IntDrawTest(Gen& random, int n, Test test) {
  const bool low = test(1);
  if (low == test(n)) {
    random.Skip(1);
    return low;
  }
  return test(RandomInt(random, n));
}
// x > f(r) for the next draw r.
template <class Gen, class F>
[[gnu::always_inline]] inline bool AboveDraw(Gen& random, double x, F f) {
  return UniformDrawTest(random, [&](double r) { return x > f(r); });
}
// x >= f(r) for the next draw r.
template <class Gen, class F>
[[gnu::always_inline]] inline bool AtLeastDraw(Gen& random, double x, F f) {
  return UniformDrawTest(random, [&](double r) { return x >= f(r); });
}
// x < f(r) for the next draw r.
template <class Gen, class F>
[[gnu::always_inline]] inline bool BelowDraw(Gen& random, double x, F f) {
  return UniformDrawTest(random, [&](double r) { return x < f(r); });
}
// x <= f(r) for the next draw r.
template <class Gen, class F>
[[gnu::always_inline]] inline bool AtMostDraw(Gen& random, double x, F f) {
  return UniformDrawTest(random, [&](double r) { return x <= f(r); });
}
// RandomInt(n) <= t: settled when t is below 1 or at least n.
template <class Gen>
[[gnu::always_inline]] inline bool IntDrawAtMost(Gen& random, int n, long t) {
  if (t < 1 || t >= n) {
    random.Skip(1);
    return t >= n;
  }
  return RandomInt(random, n) <= t;
}
// RandomInt(n) >= t: settled when t is at most 1 or above n. The callers'
// figures (a clock, a period, a year) are outside the draw's range nearly
// every time, so the settled answer is the straight path.
template <class Gen>
[[gnu::always_inline]] inline bool IntDrawAtLeast(Gen& random, int n, long t) {
  if (t > 1 && t <= n) [[unlikely]] return RandomInt(random, n) >= t;
  random.Skip(1);
  return t <= 1;
}

// A test made with one draw whose outcome the caller can settle beforehand from
// the draw's range: when `surely` (passes for every value) or `never` (fails
// for every value) holds, the draw is passed over; otherwise `draw` makes it
// and returns the outcome.
template <class Gen, class Draw>
bool SettledOrDrawn(Gen& random, bool surely, bool never, Draw draw) {
  if (surely || never) {
    random.Skip(1);
    return surely;
  }
  return draw();
}

// RandomInt(n) == 1 && test(r), where r is drawn just before the whole number
// and `test` changes at most once over r's range. `never` (test fails at both
// ends) passes over both draws; `surely` (test passes at both ends) passes over
// r and draws only the whole number.
template <class Gen, class Test>
[[gnu::always_inline]] inline bool OneInAfterDrawTest(Gen& random, int n, bool never, bool surely, Test test) {
  if (never) {
    random.Skip(2);
    return false;
  }
  if (surely) {
    random.Skip(1);
    return RandomInt(random, n) == 1;
  }
  const double r = random.Rnd();
  return RandomInt(random, n) == 1 && test(r);
}

// A comparison kept for a run of draws (a player's fixed figures against a
// draw's bounds): `settledBit` marks it settled, and the bit above it holds how
// it comes out. Nothing is marked where its value at both ends differs.
constexpr std::uint32_t SettledMarks(std::uint32_t settledBit, bool low, bool high) {
  return low != high ? 0u : (settledBit | (low ? settledBit << 1 : 0u));
}

// A uniform-draw test kept in `marks`: passed over when settled, else drawn.
template <class Gen, class Test>
[[gnu::always_inline]] inline bool KeptUniformTest(Gen& random, std::uint32_t marks, std::uint32_t settledBit, Test test) {
  if ((marks & settledBit) != 0) {
    random.Skip(1);
    return (marks & settledBit << 1) != 0;
  }
  return test(random.Rnd());
}
// The same for a whole-number draw of 1..n.
template <class Gen, class Test>
[[gnu::always_inline]] inline bool KeptIntTest(Gen& random, std::uint32_t marks, std::uint32_t settledBit, int n, Test test) {
  if ((marks & settledBit) != 0) {
    random.Skip(1);
    return (marks & settledBit << 1) != 0;
  }
  return test(RandomInt(random, n));
}

}  // namespace kvx
