#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>

#include "league/Random.h"

namespace kvx {
namespace {

TEST(Random, RandomIntCoversItsRangeAndNothingElse) {
  RandomState random(42);
  std::array<int, 1001> seen{};
  for (int i = 0; i < 200000; ++i) {
    const int k = RandomInt(random, 1000);
    ASSERT_GE(k, 1);
    ASSERT_LE(k, 1000);
    ++seen[static_cast<std::size_t>(k)];
  }
  for (int k = 1; k <= 1000; ++k) EXPECT_GT(seen[static_cast<std::size_t>(k)], 0) << k;
  for (int i = 0; i < 100; ++i) EXPECT_EQ(RandomInt(random, 1), 1);
}

TEST(Random, SameSeedSameSequenceAndScriptedValuesComeFirst) {
  RandomState a(7), b(7);
  for (int i = 0; i < 50; ++i) ASSERT_EQ(a.Rnd(), b.Rnd());
  RandomState c(7);
  c.Script({RandomState::UniformFor(3, 10), 0.999999});
  EXPECT_EQ(RandomInt(c, 10), 3);
  EXPECT_EQ(RandomInt(c, 1000), 1000);
  RandomState strict(1);
  strict.Script({0.5}, true);
  strict.Rnd();
  EXPECT_THROW(strict.Rnd(), std::logic_error);
}

TEST(Random, ValuesAreTheTopBitsOfTheFullSplitMixSequence) {
  // Seeded leagues and saved tests rely on this exact sequence.
  for (const std::uint64_t seed : {0ull, 1ull, 0x123456789ABCDEFull, ~0ull}) {
    RandomState random(seed);
    std::uint64_t state = seed;
    for (int i = 0; i < 10000; ++i) {
      std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
      z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
      z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
      z ^= z >> 31;
      ASSERT_EQ(random.Rnd(), static_cast<double>(z >> 40) / 16777216.0) << seed << " draw " << i;
    }
  }
}

TEST(Random, RandomIntIsTheWholePartOfTheScaledUniformForEveryRange) {
  // The reference: Int(Rnd x n + 1), capped at n, from a generator in step.
  const int ranges[] = {1, 2, 3, 7, 10, 100, 1000, 30000, (1 << 29) - 1, 1 << 29, INT_MAX};
  for (const int n : ranges) {
    RandomState fast(5), reference(5);
    for (int i = 0; i < 20000; ++i) {
      const int k = std::min(static_cast<int>(reference.Rnd() * n + 1), n);
      ASSERT_EQ(RandomInt(fast, n), k) << "n " << n << " draw " << i;
    }
    EXPECT_EQ(fast.Draws(), reference.Draws()) << n;
  }
  RandomState low(5);
  EXPECT_EQ(RandomInt(low, 0), 1);
  EXPECT_EQ(RandomInt(low, -3), 1);
  EXPECT_EQ(low.Draws(), 2u);
}

// The test for a first value compares the bits with a bound instead of working
// out the whole number: around each bound, and on both generators in step.
TEST(Random, IsOneAgreesWithTheWholeNumberAtEveryBound) {
  const int ranges[] = {1, 2, 3, 7, 10, 20, 100, 30000, (1 << 24) - 1, 1 << 24, (1 << 24) + 1, (1 << 29) - 1};
  for (const int n : ranges) {
    const std::uint32_t bound = static_cast<std::uint32_t>((std::uint64_t{1} << 24) / static_cast<std::uint64_t>(n));
    for (const std::uint32_t bits : {0u, bound > 0 ? bound - 1 : 0u, bound, bound + 1, bound + 2, (1u << 24) - 1})
      ASSERT_EQ(WholeIsOne(bits, n), WholeFromBits(bits, n) == 1) << "n " << n << " bits " << bits;
  }
  const int mixed[] = {1, 2, 3, 10, 20, 1 << 29, INT_MAX, 0, -4};
  RandomState viaRun(41), generator(41), reference(41);
  {
    LocalRandom run(viaRun);
    for (int i = 0; i < 6000; ++i) {
      const int n = mixed[static_cast<std::size_t>(i) % std::size(mixed)];
      const bool one = RandomInt(reference, n) == 1;
      ASSERT_EQ(RandomIntIsOne(run, n), one) << "n " << n << " draw " << i;
      ASSERT_EQ(RandomIntIsOne(generator, n), one) << "n " << n << " draw " << i;
    }
  }
  EXPECT_EQ(viaRun.Draws(), reference.Draws());
  EXPECT_EQ(generator.Draws(), reference.Draws());
  RandomState scripted(3);
  scripted.Script({RandomState::UniformFor(1, 4), RandomState::UniformFor(2, 4)});
  EXPECT_TRUE(RandomIntIsOne(scripted, 4));
  EXPECT_FALSE(RandomIntIsOne(scripted, 4));
}

// A held bound compares the whole mixed value: the same outcome as the test by
// n, on every kind of run and on the generator (which tests by n).
TEST(Random, HeldOneInBoundAgreesWithTheTestByN) {
  const int ranges[] = {2, 3, 5, 10, 20, 100, (1 << 24) - 1, 1 << 24, (1 << 24) + 1, (1 << 29) - 1};
  RandomState plain(77), held(77), mix(77), generator(77), reference(77);
  {
    LocalRandom plainRun(plain);
    HeldLocalRandom heldRun(held);
    HeldMixLocalRandom mixRun(mix);
    for (int i = 0; i < 12000; ++i) {
      const int n = ranges[static_cast<std::size_t>(i) % std::size(ranges)];
      const OneInBound bound(n);
      const bool one = RandomInt(reference, n) == 1;
      ASSERT_EQ(RandomIntIsOne(plainRun, bound), one) << "n " << n << " draw " << i;
      ASSERT_EQ(RandomIntIsOne(heldRun, bound), one) << "n " << n << " draw " << i;
      ASSERT_EQ(RandomIntIsOne(mixRun, bound), one) << "n " << n << " draw " << i;
      ASSERT_EQ(RandomIntIsOne(generator, bound), one) << "n " << n << " draw " << i;
    }
  }
  for (RandomState* random : {&plain, &held, &mix, &generator}) EXPECT_EQ(random->Draws(), reference.Draws());
  RandomState scripted(3);
  scripted.Script({RandomState::UniformFor(1, 10), RandomState::UniformFor(2, 10)});
  EXPECT_TRUE(RandomIntIsOne(scripted, OneInBound(10)));
  EXPECT_FALSE(RandomIntIsOne(scripted, OneInBound(10)));
}

TEST(Random, DrawsCountEveryWayOfDrawingAndRestartWithTheSeed) {
  RandomState random(123);
  EXPECT_EQ(random.Draws(), 0u);
  random.Rnd();
  RandomInt(random, 6);
  random.Skip(40);
  random.Script({0.5, 0.25});
  RandomInt(random, 10);  // scripted
  random.Rnd();           // scripted, the last one
  random.Rnd();           // the generator again
  EXPECT_EQ(random.Draws(), 45u);
  random.Seed(~0ull);
  EXPECT_EQ(random.Draws(), 0u);
  for (int i = 0; i < 3; ++i) random.Rnd();
  EXPECT_EQ(random.Draws(), 3u);  // the state wraps past zero
}

TEST(Random, SkipLeavesTheGeneratorWhereTheSkippedDrawsWould) {
  struct Case {
    const char* name;
    std::initializer_list<double> script;
    std::uint64_t skipped;
  };
  const Case cases[] = {
      {"generator only", {}, 300},
      {"nothing skipped", {}, 0},
      {"script used up on the way", {0.25, 0.75}, 5},
      {"script outlasts the skip", {0.1, 0.2, 0.3, 0.4}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RandomState drawn(11), skipped(11);
    drawn.Script(c.script);
    skipped.Script(c.script);
    for (std::uint64_t i = 0; i < c.skipped; ++i) drawn.Rnd();
    skipped.Skip(c.skipped);
    EXPECT_EQ(skipped.Draws(), drawn.Draws());
    EXPECT_EQ(skipped.ScriptLeft(), drawn.ScriptLeft());
    for (int i = 0; i < 5; ++i) ASSERT_EQ(skipped.Rnd(), drawn.Rnd()) << i;
  }
  RandomState strict(1);
  strict.Script({0.5}, true);
  EXPECT_THROW(strict.Skip(2), std::logic_error);
}

TEST(Random, PhraseVariantBandsFollowTheFirstDraw) {
  struct Case {
    double first, second;
    int expected;
  };
  const Case cases[] = {
      {0.0, 0.9, 1},   {0.299, 0.9, 1},  {0.30, 0.0, 1},   {0.30, 0.99, 5}, {0.80, 0.0, 6},
      {0.969, 0.99, 10}, {0.97, 0.0, 11}, {0.989, 0.99, 15}, {0.99, 0.0, 16}, {0.999, 0.99, 20},
  };
  for (const auto& c : cases) {
    RandomState r;
    r.Script({c.first, c.second});
    EXPECT_EQ(PickPhraseVariant(r), c.expected) << c.first << " " << c.second;
  }
  RandomState r(99);
  int ones = 0;
  for (int i = 0; i < 100000; ++i) {
    const int v = PickPhraseVariant(r);
    ASSERT_GE(v, 1);
    ASSERT_LE(v, 20);
    ones += v == 1;
  }
  EXPECT_NEAR(ones / 100000.0, 0.40, 0.01);
}

// Every way of drawing, in a mix, on a run and on the generator in step; for
// the plain run, the ones holding their constants and the ones counting their
// draws from the start. Reading ahead gives the bits of the draws to come and
// moves nothing; a conditional pass moves the run only when it passes; a
// count kept as its move passes over as many draws as the count.
template <class Run>
void ExpectRunDrawsTheGeneratorsValues() {
  const int ranges[] = {1, 2, 10, 100, (1 << 29) - 1, 1 << 29, INT_MAX, 0, -4};
  RandomState viaRun(77), direct(77);
  {
    Run run(viaRun);
    for (int i = 0; i < 3000; ++i) {
      if (i % 5 == 0) {
        RandomState ahead = direct, aheadWide = direct;
        LocalRandom wideRun(aheadWide);  // the whole mixed values, drawn in order
        for (std::uint64_t k = 1; k <= 6; ++k) {
          const std::uint64_t wide = wideRun.NextWide();
          ASSERT_EQ(wide >> 40, ahead.NextBits()) << k << " ahead, draw " << i;
          ASSERT_EQ(run.BitsAhead(k), wide >> 40) << k << " ahead, draw " << i;
          ASSERT_EQ(run.WideAhead(DrawCount(k)), wide) << k << " ahead, draw " << i;
        }
      }
      const int n = ranges[static_cast<std::size_t>(i) % std::size(ranges)];
      ASSERT_EQ(RandomInt(run, n), RandomInt(direct, n)) << "n " << n << " draw " << i;
      ASSERT_EQ(RandomIntIsOne(run, n), RandomIntIsOne(direct, n)) << "n " << n << " draw " << i;
      ASSERT_EQ(run.Rnd(), direct.Rnd()) << i;
      if (i % 7 == 0) {
        run.Skip(3);
        direct.Skip(3);
      }
      if (i % 13 == 0) {
        // A count kept as its move, including none and one past a counting
        // run's settled place.
        const std::uint64_t passed = static_cast<std::uint64_t>(i % 4);
        run.Skip(DrawCount(passed));
        direct.Skip(passed);
      }
      if (i % 3 == 0) {
        // A pass decided by a draw, either way: only a pass moves the run.
        const bool pass = RandomIntIsOne(run, 2);
        ASSERT_EQ(pass, RandomIntIsOne(direct, 2)) << i;
        run.SkipIf(pass, 2);
        if (pass) direct.Skip(2);
      }
      if (i % 11 == 0) run.Settle();  // moves nothing: only how a counting run holds its place
    }
  }
  EXPECT_EQ(viaRun.Draws(), direct.Draws());
  for (int i = 0; i < 5; ++i) ASSERT_EQ(viaRun.Rnd(), direct.Rnd()) << i;
}

TEST(Random, LocalRunDrawsTheGeneratorsValuesAndHandsItsStateBack) {
  {
    SCOPED_TRACE("plain run");
    ExpectRunDrawsTheGeneratorsValues<LocalRandom>();
  }
  {
    SCOPED_TRACE("run holding its constants");
    ExpectRunDrawsTheGeneratorsValues<HeldLocalRandom>();
  }
  {
    SCOPED_TRACE("run holding its multipliers");
    ExpectRunDrawsTheGeneratorsValues<HeldMixLocalRandom>();
  }
  {
    SCOPED_TRACE("run counting from its start");
    ExpectRunDrawsTheGeneratorsValues<BasicLocalRandom<HeldConstants::kNone, RunSteps::kFromStart>>();
  }
  {
    SCOPED_TRACE("run holding its multipliers, counting from its start");
    ExpectRunDrawsTheGeneratorsValues<BasicLocalRandom<HeldConstants::kMultipliers, RunSteps::kFromStart>>();
  }
}

TEST(Random, WithLocalRandomKeepsScriptedValuesAndTheirCount) {
  struct Case {
    const char* name;
    std::initializer_list<double> script;
  };
  const Case cases[] = {
      {"no script", {}},
      {"script used up inside the run", {RandomState::UniformFor(4, 6), 0.125}},
      {"script outlasts the run", {0.5, 0.5, 0.5, 0.5, 0.5, 0.5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RandomState viaRun(9), direct(9);
    viaRun.Script(c.script);
    direct.Script(c.script);
    const auto draws = [](auto& random) {
      int sum = RandomInt(random, 6);
      sum += static_cast<int>(random.Rnd() * 1000);
      random.Skip(2);
      return sum + RandomInt(random, 50);
    };
    EXPECT_EQ(WithLocalRandom(viaRun, draws), draws(direct));
    EXPECT_EQ(viaRun.Draws(), direct.Draws());
    EXPECT_EQ(viaRun.ScriptLeft(), direct.ScriptLeft());
    EXPECT_EQ(viaRun.Rnd(), direct.Rnd());
  }
}

}  // namespace
}  // namespace kvx
