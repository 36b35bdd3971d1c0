#include <gtest/gtest.h>

#include "engine/SettledDraws.h"

namespace kvx {
namespace {

// A one-draw test answered by the helper on one generator and by drawing the
// value as written on a twin: both must agree on the outcome and leave their
// generators at the same place, whether the ends settle it or not.
struct IntCase {
  const char* name;
  int n;
  int lead;  // the test is lead > 3 + k
};

TEST(DrawTests, WholeNumberTestAgreesWithDrawingItAsWritten) {
  const IntCase cases[] = {
      {"never true", 4, 2},         {"true only for the low draws", 4, 6},
      {"true at every draw", 4, 9}, {"one value range", 1, 5},
      {"edge: true for k = 1 only", 4, 5},
  };
  for (const IntCase& c : cases) {
    SCOPED_TRACE(c.name);
    RandomState helped(3), drawn(3);
    for (int i = 0; i < 200; ++i) {
      const bool got = IntDrawTest(helped, c.n, [&](int k) { return c.lead > 3 + k; });
      ASSERT_EQ(got, c.lead > 3 + RandomInt(drawn, c.n)) << i;
    }
    EXPECT_EQ(helped.Draws(), drawn.Draws());
    EXPECT_EQ(helped.Rnd(), drawn.Rnd());
  }
}

TEST(DrawTests, UniformTestAgreesWithDrawingItAsWrittenAlsoOnALocalRun) {
  // strength > 5 + 5 r: settled below 5 and from 10 on.
  for (const double strength : {4.0, 5.0, 7.5, 9.999, 10.0, 12.0}) {
    SCOPED_TRACE(strength);
    RandomState helped(8), drawn(8);
    int trues = 0;
    WithLocalRandom(helped, [&](auto& random) {
      for (int i = 0; i < 300; ++i) {
        const bool got = UniformDrawTest(random, [&](double r) { return strength > 5 + 5 * r; });
        const bool want = strength > 5 + 5 * drawn.Rnd();
        ASSERT_EQ(got, want) << i;
        trues += got;
      }
    });
    EXPECT_EQ(helped.Draws(), drawn.Draws());
    EXPECT_EQ(helped.Rnd(), drawn.Rnd());
    if (strength == 7.5) {
      EXPECT_GT(trues, 0);
    }
  }
}

TEST(DrawTests, ScriptedValuesAreTakenInOrderWhenPassedOver) {
  RandomState random(1);
  random.Script({0.9, RandomState::UniformFor(2, 4)}, true);
  // Settled (never true): the first scripted value is passed over, not read.
  EXPECT_FALSE(IntDrawTest(random, 4, [](int k) { return 2 > 3 + k; }));
  EXPECT_TRUE(IntDrawTest(random, 4, [](int k) { return 6 > 3 + k; }));
  EXPECT_EQ(random.ScriptLeft(), 0u);
  EXPECT_THROW(UniformDrawTest(random, [](double r) { return r > 2; }), std::logic_error);
}

}  // namespace
}  // namespace kvx
