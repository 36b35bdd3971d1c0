#pragma once
// Comparisons against a draw whose outcome may already be settled.
//
// Each comparison is against a value f(r) that moves one way as the uniform draw
// r runs over [0, 1) (a line in r, rounded alike at every r), so f(0) and f(1)
// bound it. When the comparison comes out the same at both ends, the draw's value
// cannot matter: the generator moves past it, exactly where drawing it would
// have left it, and the draw still counts. Otherwise the value is drawn and
// compared as written.

#include "league/Random.h"

namespace kvx {

// Passes over the next draw; false, for the branch that needs no value.
inline bool SkipDraw(RandomState& random) {
  random.Skip(1);
  return false;
}
// x > f(r) for the next draw r.
template <class F>
bool AboveDraw(RandomState& random, double x, F f) {
  const bool low = x > f(0.0);
  if (low == (x > f(1.0))) {
    random.Skip(1);
    return low;
  }
  return x > f(random.Rnd());
}
// x >= f(r) for the next draw r.
template <class F>
bool AtLeastDraw(RandomState& random, double x, F f) {
  const bool low = x >= f(0.0);
  if (low == (x >= f(1.0))) {
    random.Skip(1);
    return low;
  }
  return x >= f(random.Rnd());
}
// x < f(r) for the next draw r.
template <class F>
bool BelowDraw(RandomState& random, double x, F f) {
  const bool low = x < f(0.0);
  if (low == (x < f(1.0))) {
    random.Skip(1);
    return low;
  }
  return x < f(random.Rnd());
}
// x <= f(r) for the next draw r.
template <class F>
bool AtMostDraw(RandomState& random, double x, F f) {
  const bool low = x <= f(0.0);
  if (low == (x <= f(1.0))) {
    random.Skip(1);
    return low;
  }
  return x <= f(random.Rnd());
}
// RandomInt(n) <= t: settled when t is below 1 or at least n.
inline bool IntDrawAtMost(RandomState& random, int n, long t) {
  if (t < 1 || t >= n) {
    random.Skip(1);
    return t >= n;
  }
  return RandomInt(random, n) <= t;
}
// RandomInt(n) >= t: settled when t is at most 1 or above n.
inline bool IntDrawAtLeast(RandomState& random, int n, long t) {
  if (t <= 1 || t > n) {
    random.Skip(1);
    return t <= 1;
  }
  return RandomInt(random, n) >= t;
}

// A test made with one draw whose outcome the caller can settle beforehand from
// the draw's range: when `surely` (passes for every value) or `never` (fails
// for every value) holds, the draw is passed over; otherwise `draw` makes it
// and returns the outcome.
template <class Draw>
bool SettledOrDrawn(RandomState& random, bool surely, bool never, Draw draw) {
  if (surely || never) {
    random.Skip(1);
    return surely;
  }
  return draw();
}

}  // namespace kvx
