/*
 * Seeds the generator, feeds it scripted values and makes the draws its inline code passes on.
 * While the scripting flag is up, Rnd takes values from the queue. When a script that is not
 * strict runs out, draws continue from the seeded state.
 */
#include "league/Random.h"

#include <chrono>
#include <cmath>

namespace kvx {

// Leaves a waiting script in place.
void RandomState::Seed(std::uint64_t seed) {
  state_ = seed;
  seed_ = seed;
  scriptedDraws_ = 0;
}

void RandomState::SeedFromClock() {
  Seed(static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
       static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
}

double RandomState::ScriptedRnd() {
  ++scriptedDraws_;
  if (!scripted_.empty()) {
    const double v = scripted_.front();
    scripted_.pop_front();
    // Strict keeps the flag up on an empty queue, so the next draw throws.
    scripting_ = !scripted_.empty() || strict_;
    return v;
  }
  throw std::logic_error("random draw past the scripted values");
}

void RandomState::SkipScripted(std::uint64_t n) {
  for (; n > 0; --n) Rnd();
}

void RandomState::Script(std::initializer_list<double> uniforms, bool strict) {
  scripted_.assign(uniforms.begin(), uniforms.end());
  strict_ = strict;
  scripting_ = !scripted_.empty() || strict_;
}

int RandomIntSlow(RandomState& random, int n) {
  if (n < 1) n = 1;
  const int k = static_cast<int>(random.Rnd() * n + 1);  // positive, so truncation is Int
  // A scripted 1.0 with n = 6 gives 7, brought back to 6.
  return k > n ? n : k;
}

int PickPhraseVariant(RandomState& random, int /*variants*/) {
  const int a = static_cast<int>(std::floor(random.Rnd() * 100 + 1));
  // This road takes one draw, the others two.
  if (a <= 30) return 1;
  if (a <= 80) return static_cast<int>(std::floor(random.Rnd() * 5 + 1));
  if (a <= 97) return static_cast<int>(std::floor(random.Rnd() * 5 + 5 + 1));
  if (a <= 99) return static_cast<int>(std::floor(random.Rnd() * 5 + 10 + 1));
  return static_cast<int>(std::floor(random.Rnd() * 5 + 15 + 1));
}

}  // namespace kvx
