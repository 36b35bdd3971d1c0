#pragma once
// A test made with one draw, written with the draw's value as the argument of
// `test`, whose outcome changes at most once as that value runs over its range
// (`S > O + 3 + k`, `strength > 5 + 5 * r`). When the two ends of the range agree,
// every value agrees: the draw is passed over (the generator moves past it, so
// it still counts and the draws after it are unchanged); otherwise it is drawn
// and the test made as written. Works on the generator and on a LocalRandom.

#include "league/Random.h"

namespace kvx {

// test(RandomInt(n)) for n >= 1.
template <class Gen, class Test>
[[gnu::always_inline]] inline bool IntDrawTest(Gen& random, int n, Test test) {
  const bool low = test(1);
  if (low == test(n)) {
    random.Skip(1);
    return low;
  }
  return test(RandomInt(random, n));
}

// test(Rnd()): the ends are 0 and 1, which bound every value drawn.
template <class Gen, class Test>
[[gnu::always_inline]] inline bool UniformDrawTest(Gen& random, Test test) {
  const bool low = test(0.0);
  if (low == test(1.0)) {
    random.Skip(1);
    return low;
  }
  return test(random.Rnd());
}

}  // namespace kvx
