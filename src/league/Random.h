#pragma once
// The one pseudo-random generator of a game session. Every random decision draws
// from it in a fixed order, so a seeded session repeats exactly; tests can script
// the exact uniform values drawn.

#include <cmath>
#include <cstdint>
#include <deque>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace kvx {

// Which constants a run of draws holds (see BasicLocalRandom).
enum class HeldConstants { kNone, kMultipliers, kAll };
// How a run of draws moves on (see BasicLocalRandom).
enum class RunSteps { kEachDraw, kFromStart };

class RandomState {
 public:
  explicit RandomState(std::uint64_t seed = 1) { Seed(seed); }

  void Seed(std::uint64_t seed);
  // Seeds from the clock, as the program does once at start-up.
  void SeedFromClock();

  // The raw uniform value in [0, 1), with single-precision resolution (24 bits).
  // Inline: a game draws hundreds of thousands of them.
  [[gnu::always_inline]] double Rnd() {
    if (scripting_) [[unlikely]] return ScriptedRnd();
    return static_cast<double>(NextBits()) * (1.0 / 16777216.0);
  }

  // The next draw's 24 bits, the whole number Rnd scales into [0, 1). Only while
  // no script waits (see Scripting): a scripted value has no bits to give.
  [[gnu::always_inline]] std::uint32_t NextBits() { return Mix(state_ += kStep); }
  // Scripted values wait (or the script is strict): draws must go through Rnd.
  bool Scripting() const { return scripting_; }

  // Moves past n draws whose values nobody reads: the generator ends where n
  // calls of Rnd leave it, and they count as draws (scripted values are still
  // taken one by one).
  void Skip(std::uint64_t n) {
    if (scripting_) [[unlikely]] {
      SkipScripted(n);
      return;
    }
    state_ += n * kStep;
  }

  // Scripted draws: the values are returned by Rnd before the generator is used.
  // With `strict`, drawing past the script throws, which shows a wrong draw order.
  void Script(std::initializer_list<double> uniforms, bool strict = false);
  void ScriptMore(double uniform) {
    scripted_.push_back(uniform);
    scripting_ = true;
  }
  void ClearScript() {
    scripted_.clear();
    strict_ = false;
    scripting_ = false;
  }
  std::size_t ScriptLeft() const { return scripted_.size(); }
  // The uniform value that makes RandomInt(n) return k (k in 1..n).
  static double UniformFor(int k, int n) { return (k - 0.5) / n; }

  // Every generator draw moves the state by one step, so the steps taken since
  // the seed count them (the step is odd: multiplying by its inverse divides by
  // it); scripted values are counted apart. No counter to bump on each draw.
  std::uint64_t Draws() const { return scriptedDraws_ + (state_ - seed_) * kStepInverse; }

 private:
  template <HeldConstants kHeld, RunSteps kSteps>
  friend class BasicLocalRandom;
  friend class DrawCount;
  static constexpr std::uint64_t kStep = 0x9E3779B97F4A7C15ull;
  static constexpr std::uint64_t kStepInverse = 0xF1DE83E19937733Dull;
  static_assert(kStep * kStepInverse == 1);

  double ScriptedRnd();
  // Skip's scripted road, out of line: inlined, its loop of draws would be
  // copied into every routine that passes over draws.
  [[gnu::cold]] void SkipScripted(std::uint64_t n);
  // SplitMix64's multipliers: small, fast and good enough for game dice.
  static constexpr std::uint64_t kMix1 = 0xBF58476D1CE4E5B9ull;
  static constexpr std::uint64_t kMix2 = 0x94D049BB133111EBull;
  // A state's draw: its 24 top bits once mixed.
  [[gnu::always_inline]] static std::uint32_t Mix(std::uint64_t z) { return MixBy(z, kMix1, kMix2); }
  [[gnu::always_inline]] static std::uint32_t MixBy(std::uint64_t z, std::uint64_t mix1, std::uint64_t mix2) {
    return static_cast<std::uint32_t>(WideMixBy(z, mix1, mix2) >> 40);
  }
  // The mixed value whose top 24 bits MixBy gives. SplitMix64 ends with
  // z ^= z >> 31, which changes only the low 33 bits: the top 24 are the same
  // without it.
  [[gnu::always_inline]] static std::uint64_t WideMixBy(std::uint64_t z, std::uint64_t mix1, std::uint64_t mix2) {
    z = (z ^ (z >> 30)) * mix1;
    return (z ^ (z >> 27)) * mix2;
  }

  std::uint64_t state_ = 0;
  std::uint64_t seed_ = 0;
  std::uint64_t scriptedDraws_ = 0;
  std::deque<double> scripted_;
  bool strict_ = false;
  // Scripted values wait or the script is strict: one flag for the draw to test.
  bool scripting_ = false;
};

// RandomInt for a script, a range below 1 (as 1) or from 2^29: through Rnd.
int RandomIntSlow(RandomState& random, int n);

// Rnd is bits / 2^24; below 2^29 the double sum bits x n / 2^24 + 1 is exact
// (under 53 bits), so its whole part is (bits x n) >> 24 plus one, computed
// without going through floating point. For 1 <= n < 2^29.
[[gnu::always_inline]] inline int WholeFromBits(std::uint32_t bits, int n) {
  return static_cast<int>((static_cast<std::uint64_t>(bits) * static_cast<std::uint64_t>(n)) >> 24) + 1;
}

// WholeFromBits(bits, n) == 1: the whole part of bits x n / 2^24 is 0 exactly
// when bits is below 2^24 / n rounded up, one comparison with a bound the
// compiler works out for a constant n. For 1 <= n < 2^29.
[[gnu::always_inline]] inline std::uint32_t WholeIsOneBound(int n) {
  return ((std::uint32_t{1} << 24) + static_cast<std::uint32_t>(n) - 1) / static_cast<std::uint32_t>(n);
}
[[gnu::always_inline]] inline bool WholeIsOne(std::uint32_t bits, int n) { return bits < WholeIsOneBound(n); }

// A number of draws to pass over on a run, held as the generator's move over
// them: a routine that passes over a count kept in memory adds the move as it
// is, where a plain count would first be multiplied by the step.
class DrawCount {
 public:
  // Unset, as a plain number would be: the kept tables holding counts are
  // written before they are read, and are not cleared for every game.
  DrawCount() = default;
  constexpr explicit DrawCount(std::uint64_t n) : steps_(n * RandomState::kStep) {}
  constexpr std::uint64_t Steps() const { return steps_; }
  bool operator==(const DrawCount&) const = default;

 private:
  std::uint64_t steps_;
};

// RandomInt(n): uniform whole number 1..n (n >= 1): Int(Rnd x n + 1).
// The whole-number road is inlined into every caller (the compiler otherwise
// stops inlining in the biggest play functions); the rest is RandomIntSlow.
[[gnu::always_inline]] inline int RandomInt(RandomState& random, int n) {
  if (n >= 1 && n < (1 << 29) && !random.Scripting()) [[likely]]
    return WholeFromBits(random.NextBits(), n);
  return RandomIntSlow(random, n);
}
// A run of draws with the generator's state copied into the run (a local the
// compiler keeps in a register instead of loading and storing it per draw); the
// state goes back to the generator when the run ends. The same values in the
// same order as the generator's own draws. Only while no script waits, and
// nothing else may draw from the generator while a run holds its state: take
// runs through WithLocalRandom.
//
// `kHeld`: the multipliers of a draw, and with kAll its step too, are held as
// values the compiler cannot see through. x86 has no multiply by a 64-bit
// constant, so a routine holding many values of its own otherwise loads each
// constant again before every draw; held, they stay in registers (or are used
// from memory) and a draw takes up to three instructions fewer. Routines with
// few values gain nothing and lose registers: they take the plain run; which
// constants pay to hold depends on the routine. Passing over draws still adds a
// constant, which the compiler folds.
//
// `kSteps`: kFromStart counts the draws made and passed over since the run
// began and reads a draw at that count's state from the start (which is where
// drawing one by one would have left the generator). Passing over a draw then
// only moves the count, which the compiler holds as a constant along a
// routine's straight runs of tests: for a routine that passes over many draws
// among few drawn ones, a draw passed over costs nothing and a drawn one adds
// its count's steps once. Not with kAll (its step is held as a value).
template <HeldConstants kHeld, RunSteps kSteps = RunSteps::kEachDraw>
class BasicLocalRandom {
  static_assert(kSteps == RunSteps::kEachDraw || kHeld != HeldConstants::kAll);

 public:
  explicit BasicLocalRandom(RandomState& random) : random_(&random), state_(random.state_) { HoldConstants(); }
  // A run from a position a run passed earlier (its Position() then): the same
  // values in the same order as the draws from there, and the generator is not
  // touched. Work whose values a routine passed over can be done when it is
  // first needed.
  explicit BasicLocalRandom(std::uint64_t position) : random_(nullptr), state_(position) { HoldConstants(); }
  BasicLocalRandom(const BasicLocalRandom&) = delete;
  BasicLocalRandom& operator=(const BasicLocalRandom&) = delete;
  ~BasicLocalRandom() {
    if (random_ != nullptr) random_->state_ = State();
  }

  // Where the draws so far have left the generator, for a run from there later.
  [[gnu::always_inline]] std::uint64_t Position() const { return State(); }

  [[gnu::always_inline]] std::uint32_t NextBits() { return static_cast<std::uint32_t>(NextWide() >> 40); }
  // The next draw's whole mixed value, whose top 24 bits are NextBits(): a
  // test of the bits against a bound compares it with the bound moved up 40
  // bits instead, one shift fewer.
  [[gnu::always_inline]] std::uint64_t NextWide() {
    if constexpr (kSteps == RunSteps::kFromStart) {
      ++count_;
      return WideMixOf(State());
    } else {
      if constexpr (kHeld == HeldConstants::kAll) return RandomState::WideMixBy(state_ += step_, mix1_, mix2_);
      return WideMixOf(state_ += RandomState::kStep);
    }
  }
  [[gnu::always_inline]] double Rnd() { return static_cast<double>(NextBits()) * (1.0 / 16777216.0); }
  [[gnu::always_inline]] void Skip(std::uint64_t n) {
    if constexpr (kSteps == RunSteps::kFromStart) {
      count_ += n;
    } else if constexpr (kHeld == HeldConstants::kAll) {
      // One draw passed over adds the held step, which is in a register; the
      // constant would first be loaded into one of its own.
      if (__builtin_constant_p(n) && n == 1) state_ += step_;
      else state_ += n * RandomState::kStep;
    } else {
      state_ += n * RandomState::kStep;
    }
  }
  // Passes over a count of draws kept as their move (see DrawCount).
  [[gnu::always_inline]] void Skip(DrawCount n) {
    // From the start, the count's move is added where the run began: the
    // draws after it read the same states.
    state_ += n.Steps();
  }
  // Passes over n draws when `pass`, without a jump: for a coin no predictor
  // learns (one draw in ten), the run moves by a mask of the outcome. The mask
  // is hidden from the compiler, which otherwise turns it back into a jump.
  [[gnu::always_inline]] void SkipIf(bool pass, std::uint64_t n) {
    std::uint64_t mask = 0 - static_cast<std::uint64_t>(pass);
    asm("" : "+r"(mask));
    if constexpr (kSteps == RunSteps::kFromStart) count_ += mask & n;
    else if constexpr (kHeld == HeldConstants::kAll) state_ += mask & (n * step_);
    else state_ += mask & (n * RandomState::kStep);
  }
  // The bits the k-th draw from here gives (k = 1 is the next one), read ahead
  // without drawing: a routine whose later draws decide whether earlier values
  // matter reads them first, then draws or passes over as usual.
  [[gnu::always_inline]] std::uint32_t BitsAhead(std::uint64_t k) const {
    if constexpr (kHeld == HeldConstants::kAll) return RandomState::MixBy(state_ + k * step_, mix1_, mix2_);
    return MixOf(State() + k * RandomState::kStep);
  }
  // The whole mixed value of the draw a kept count ahead (see DrawCount;
  // one is the next draw), whose top 24 bits BitsAhead gives.
  [[gnu::always_inline]] std::uint64_t WideAhead(DrawCount k) const { return WideMixOf(State() + k.Steps()); }
  static constexpr bool Scripting() { return false; }
  // With kFromStart, starts counting again from where the draws so far have
  // left the generator: after a test whose draws vary in number, the draws
  // that follow are counted from a constant again.
  [[gnu::always_inline]] void Settle() {
    if constexpr (kSteps == RunSteps::kFromStart) {
      state_ = State();
      count_ = 0;
    }
  }

 private:
  [[gnu::always_inline]] void HoldConstants() {
    if constexpr (kHeld == HeldConstants::kAll) asm("" : "+r"(step_), "+r"(mix1_), "+r"(mix2_));
    if constexpr (kHeld == HeldConstants::kMultipliers) asm("" : "+r"(mix1_), "+r"(mix2_));
  }
  // The generator's state where the draws so far have left it.
  [[gnu::always_inline]] std::uint64_t State() const {
    if constexpr (kSteps == RunSteps::kFromStart) return state_ + count_ * RandomState::kStep;
    return state_;
  }
  [[gnu::always_inline]] std::uint32_t MixOf(std::uint64_t z) const { return static_cast<std::uint32_t>(WideMixOf(z) >> 40); }
  [[gnu::always_inline]] std::uint64_t WideMixOf(std::uint64_t z) const {
    if constexpr (kHeld == HeldConstants::kNone) return RandomState::WideMixBy(z, RandomState::kMix1, RandomState::kMix2);
    else return RandomState::WideMixBy(z, mix1_, mix2_);
  }

  // A member a run of this kind never reads takes no room, so a run handed to
  // a routine out of line stores only what it uses. Each unused member has a
  // type of its own: two empty members of one type could not share a place.
  template <int kWhich>
  struct Unused {};
  template <bool kHas, int kWhich>
  using Member = std::conditional_t<kHas, std::uint64_t, Unused<kWhich>>;
  template <bool kHas, int kWhich>
  static constexpr Member<kHas, kWhich> Hold(std::uint64_t value) {
    if constexpr (kHas) return value;
    else return Unused<kWhich>{};
  }
  static constexpr bool kCounts = kSteps == RunSteps::kFromStart;
  static constexpr bool kHoldsStep = kHeld == HeldConstants::kAll;
  static constexpr bool kHoldsMix = kHeld != HeldConstants::kNone;

  RandomState* random_;  // none for a run from a kept position
  std::uint64_t state_;  // with kFromStart, where the run began
  [[no_unique_address]] Member<kCounts, 0> count_ = Hold<kCounts, 0>(0);
  [[no_unique_address]] Member<kHoldsStep, 1> step_ = Hold<kHoldsStep, 1>(RandomState::kStep);
  [[no_unique_address]] Member<kHoldsMix, 2> mix1_ = Hold<kHoldsMix, 2>(RandomState::kMix1);
  [[no_unique_address]] Member<kHoldsMix, 3> mix2_ = Hold<kHoldsMix, 3>(RandomState::kMix2);
};
using LocalRandom = BasicLocalRandom<HeldConstants::kNone>;
using HeldLocalRandom = BasicLocalRandom<HeldConstants::kAll>;
using HeldMixLocalRandom = BasicLocalRandom<HeldConstants::kMultipliers>;

// RandomInt(n) on a run: the same value the generator's RandomInt gives.
template <HeldConstants kHeld, RunSteps kSteps>
[[gnu::always_inline]] inline int RandomInt(BasicLocalRandom<kHeld, kSteps>& random, int n) {
  if (n >= 1 && n < (1 << 29)) [[likely]]
    return WholeFromBits(random.NextBits(), n);
  if (n < 1) n = 1;
  const int k = static_cast<int>(random.Rnd() * n + 1);
  return k > n ? n : k;
}

// RandomInt(n) == 1, the most common test of a draw, on the generator or a run:
// the same draw and the same outcome without working out the whole number.
[[gnu::always_inline]] inline bool RandomIntIsOne(RandomState& random, int n) {
  if (n >= 1 && n < (1 << 29) && !random.Scripting()) [[likely]]
    return WholeIsOne(random.NextBits(), n);
  return RandomIntSlow(random, n) == 1;
}
template <HeldConstants kHeld, RunSteps kSteps>
[[gnu::always_inline]] inline bool RandomIntIsOne(BasicLocalRandom<kHeld, kSteps>& random, int n) {
  if (n >= 1 && n < (1 << 29)) [[likely]]
    return WholeIsOne(random.NextBits(), n);
  return RandomInt(random, n) == 1;
}

// RandomIntIsOne(n) on a run, for a routine that makes the test many times:
// the bound the draw's bits must be under, moved up to the mixed value's top
// bits (see NextWide) and held as a value the compiler cannot see through. A
// constant bound that wide does not fit an instruction, so the compiler would
// rather shift each draw down to compare it; held, the bound stays in a
// register (or is compared from memory) and each test takes one shift fewer.
// The generator's own test takes n as usual. For 2 <= n < 2^29 (at 1 the
// bound would not fit).
class OneInBound {
 public:
  [[gnu::always_inline]] explicit OneInBound(int n) : n_(n), wide_(std::uint64_t{WholeIsOneBound(n)} << 40) {
    asm("" : "+r"(wide_));
  }
  [[gnu::always_inline]] int N() const { return n_; }
  [[gnu::always_inline]] std::uint64_t Wide() const { return wide_; }

 private:
  int n_;
  std::uint64_t wide_;
};
template <HeldConstants kHeld, RunSteps kSteps>
[[gnu::always_inline]] inline bool RandomIntIsOne(BasicLocalRandom<kHeld, kSteps>& random, OneInBound n) {
  return random.NextWide() < n.Wide();
}
[[gnu::always_inline]] inline bool RandomIntIsOne(RandomState& random, OneInBound n) {
  return RandomIntIsOne(random, n.N());
}

// Runs `routine(random)` with the generator, or with a LocalRandom while no
// script waits: a routine whose draws all go through its argument then keeps the
// state in a register. Scripted draws take the generator road, as before.
template <HeldConstants kHeld = HeldConstants::kNone, RunSteps kSteps = RunSteps::kEachDraw, class Routine>
[[gnu::always_inline]] inline decltype(auto) WithLocalRandom(RandomState& random, Routine&& routine) {
  if (random.Scripting()) [[unlikely]]
    return routine(random);
  BasicLocalRandom<kHeld, kSteps> local(random);
  return routine(local);
}
// The same with a run holding its constants (see BasicLocalRandom), for a
// routine with many values of its own live across its draws.
template <class Routine>
[[gnu::always_inline]] inline decltype(auto) WithHeldLocalRandom(RandomState& random, Routine&& routine) {
  return WithLocalRandom<HeldConstants::kAll>(random, std::forward<Routine>(routine));
}
// The same with a run holding only its multipliers.
template <class Routine>
[[gnu::always_inline]] inline decltype(auto) WithHeldMixLocalRandom(RandomState& random, Routine&& routine) {
  return WithLocalRandom<HeldConstants::kMultipliers>(random, std::forward<Routine>(routine));
}

// PickPhraseVariant: which of 20 phrase variants to use, strongly favouring the
// first ones (1: 40 %, 2..5: 10 % each, 6..10, 11..15, 16..20 rarer).
int PickPhraseVariant(RandomState& random, int variants = 20);

}  // namespace kvx
