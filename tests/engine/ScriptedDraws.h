#pragma once
// Scripted random draws for engine tests, written in the order the code draws
// them: RandomInt(n) returning k, or a uniform value.

#include <vector>

#include "league/Random.h"

namespace kvx::test {

// A scripted draw: RandomInt(n) returning k, or the uniform value u (n = 0).
struct Draw {
  int k;
  int n;
  double u = 0;
};
inline Draw R(int k, int n) { return {k, n}; }
inline Draw U(double u) { return {0, 0, u}; }

// Scripts the draws in order; when strict, a draw beyond them fails the test.
inline void ScriptDraws(RandomState& random, const std::vector<Draw>& draws, bool strict = true) {
  random.ClearScript();
  random.Script({}, strict);
  for (const Draw& d : draws) random.ScriptMore(d.n == 0 ? d.u : RandomState::UniformFor(d.k, d.n));
}

}  // namespace kvx::test
