#include "league/Random.h"

#include <chrono>
#include <cmath>

namespace kvx {

namespace {
// SplitMix64: small, fast and good enough for game dice.
std::uint64_t Next(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
}  // namespace

void RandomState::Seed(std::uint64_t seed) {
  state_ = seed;
  draws_ = 0;
}

void RandomState::SeedFromClock() {
  Seed(static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
       static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
}

double RandomState::Rnd() {
  ++draws_;
  if (!scripted_.empty()) {
    const double v = scripted_.front();
    scripted_.pop_front();
    return v;
  }
  if (strict_) throw std::logic_error("random draw past the scripted values");
  return static_cast<double>(Next(state_) >> 40) * (1.0 / 16777216.0);
}

void RandomState::Script(std::initializer_list<double> uniforms, bool strict) {
  scripted_.assign(uniforms.begin(), uniforms.end());
  strict_ = strict;
}

int RandomInt(RandomState& random, int n) {
  if (n < 1) n = 1;
  const int k = static_cast<int>(std::floor(random.Rnd() * n + 1));
  return k > n ? n : k;
}

int PickPhraseVariant(RandomState& random, int /*variants*/) {
  const int a = static_cast<int>(std::floor(random.Rnd() * 100 + 1));
  if (a <= 30) return 1;
  if (a <= 80) return static_cast<int>(std::floor(random.Rnd() * 5 + 1));
  if (a <= 97) return static_cast<int>(std::floor(random.Rnd() * 5 + 5 + 1));
  if (a <= 99) return static_cast<int>(std::floor(random.Rnd() * 5 + 10 + 1));
  return static_cast<int>(std::floor(random.Rnd() * 5 + 15 + 1));
}

}  // namespace kvx
