#pragma once
// A scripted twin of a generator that runs free: a routine's run of draws and
// its scripted road (the generator's own) must draw the same values in the
// same order, which a test checks by running one game on each.

#include "league/Random.h"

namespace kvx::test {

// `scripted` takes `run`'s place and is scripted with the next `n` values
// `run` will draw.
inline void ScriptTwin(const RandomState& run, RandomState& scripted, int n) {
  scripted = run;
  RandomState ahead = run;
  for (int i = 0; i < n; ++i) scripted.ScriptMore(ahead.Rnd());
}

}  // namespace kvx::test
