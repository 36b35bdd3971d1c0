// The pass pair's searches are drawn directly: the place of the attempt that
// ends a search, weighted by each place's chance per attempt, instead of
// attempts repeated until one takes someone. The plain search, attempt by
// attempt, is kept here as the reference; both are run many times over a
// table of small situations and their receivers (or a throw) compared.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <stdexcept>

#include "EngineFixture.h"
#include "engine/ShooterChoice.h"

namespace kvx {
namespace {

using test::EngineFixture;

// One search, attempt by attempt: a place (a forward, 1 time in 10 any place;
// or any place), and the skater there taken when RandomInt(5) = 1 or his rate
// is at least 7r (the excluded skater's rate counts as 0). The first 99
// attempts pass over a skater without his stick; after 1000 the search gives up.
int PlainSearch(const GameState& s, RandomState& random, int S, bool changeDue, int excluded, bool anyPosition) {
  const int anyLast = s.GoaliePulled(S) * s.ExtraAttacker(S) == 1 ? 6 : 5;
  for (int n = 1; n <= 1000; ++n) {
    int p = anyPosition ? RandomInt(random, anyLast) : RandomInt(random, 3);
    if (!anyPosition && RandomInt(random, 10) == 1) p = RandomInt(random, anyLast);
    const int k = changeDue ? s.PrevOnIce(S, p) : s.OnIce(S, p);
    if (k <= 0) continue;
    const double rate = s.AssistRates(1, S, k);  // a slot past the roster throws here
    if (n < 100 && s.SticksMayBeLost && s.NoStick(S, k) == 1) continue;
    const bool oneInFive = RandomInt(random, 5) == 1;
    const double r = random.Rnd();
    if (oneInFive || (k == excluded ? 0.0 : rate) >= 7 * r) return k;
  }
  return 0;
}

// The pair: receiver, then a second skater dropped (unless a line change is
// due) when the receiver is the carrier and RandomInt(2) = 1, or when
// RandomInt(3) = 1; a second skater kept without his stick starts it again.
int PlainPassReceiver(const GameState& s, RandomState& random) {
  const int S = s.OffenseSide == 2 ? 2 : 1;
  const bool changeDue = s.LineChangeDue == 1 && s.LineChangeSide == S;
  int receiver = 0;
  for (int round = 0; round < 100; ++round) {
    receiver = s.SkipPassLine == 1 && s.AssistCandidate > 0 ? s.AssistCandidate
                                                             : PlainSearch(s, random, S, changeDue, 0, false);
    int second = PlainSearch(s, random, S, changeDue, receiver, true);
    if (!changeDue) {
      if (receiver == s.CarrierSlot && RandomInt(random, 2) == 1) second = 0;
      if (second > 0 && RandomInt(random, 3) == 1) second = 0;
    }
    if (s.SticksMayBeLost && second > 0 && s.NoStick(S, second) == 1) continue;
    break;
  }
  return s.AssistSlot2 > 0 ? s.AssistSlot2 : receiver;
}

constexpr int kThrew = -1;

std::map<int, int> Outcomes(const std::function<int()>& draw, int times) {
  std::map<int, int> counts;
  for (int i = 0; i < times; ++i) {
    try {
      ++counts[draw()];
    } catch (const std::out_of_range&) {
      ++counts[kThrew];
    }
  }
  return counts;
}

// The chi-square statistic of two samples of equal size, and its degrees of
// freedom (outcomes seen minus one).
std::pair<double, int> ChiSquare(const std::map<int, int>& a, const std::map<int, int>& b) {
  std::map<int, std::pair<int, int>> both;
  for (const auto& [k, n] : a) both[k].first = n;
  for (const auto& [k, n] : b) both[k].second = n;
  double chi = 0;
  for (const auto& [k, n] : both) {
    const double d = n.first - n.second;
    chi += d * d / (n.first + n.second);
  }
  return {chi, static_cast<int>(both.size()) - 1};
}

// The value a chi-square statistic with `df` degrees of freedom exceeds by
// chance 1 time in 10,000 (Wilson and Hilferty's approximation).
double ChiSquareBound(int df) {
  const double z = 3.719;
  const double v = 2.0 / (9.0 * df);
  return df * std::pow(1 - v + z * std::sqrt(v), 3);
}

TEST(PassingPair, ReceiversFallAsTheAttemptByAttemptSearchDrawsThem) {
  struct Case {
    const char* what;
    void (*set)(GameState&);
    int rare;  // an outcome the situation is there to show, which must turn up
  };
  const Case cases[] = {
      {"a full line, rates on both sides of the draws' bands",
       [](GameState& s) {
         const double rates[6] = {0, 0, 1.5, 3.25, 6.99, 9};
         for (int k = 1; k <= 5; ++k) s.AssistRates(1, 1, k) = rates[k];
       },
       1},
      {"empty places",
       [](GameState& s) {
         s.OnIce(1, 1) = 0;
         s.OnIce(1, 4) = 0;
       },
       5},
      {"a lone defenceman, whose search gives up now and then",
       [](GameState& s) {
         for (int p = 1; p <= 4; ++p) s.OnIce(1, p) = 0;
         s.AssistRates(1, 1, 5) = 0;
       },
       0},
      {"an extra attacker",
       [](GameState& s) {
         s.GoaliePulled(1) = 1;
         s.ExtraAttacker(1) = 1;
         s.AssistRates(1, 1, 6) = 5;
       },
       6},
      {"the forwards without their sticks",
       [](GameState& s) {
         for (int k = 1; k <= 3; ++k) s.LoseStick(1, k);
       },
       1},
      {"every stick lost, and the receiver may be the carrier",
       [](GameState& s) {
         for (int k = 1; k <= 5; ++k) s.LoseStick(1, k);
         s.CarrierSlot = 2;
       },
       2},
      {"a line change due: the line before it, two sticks lost",
       [](GameState& s) {
         s.LineChangeDue = 1;
         s.LineChangeSide = 1;
         for (int p = 1; p <= 5; ++p) s.PrevOnIce(1, p) = p + 10;
         s.AssistRates(1, 1, 12) = 4;
         s.LoseStick(1, 14);
         s.LoseStick(1, 15);
         s.CarrierSlot = 11;
       },
       12},
      {"a slot past the roster at a defence place",
       [](GameState& s) { s.OnIce(1, 5) = kRosterSlots + 1; }, kThrew},
      {"the pass line's receiver, a slot past the roster",
       [](GameState& s) {
         s.SkipPassLine = 1;
         s.AssistCandidate = 3;
         s.OnIce(1, 5) = kRosterSlots + 1;
       },
       kThrew},
  };
  constexpr int kTimes = 20000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EngineFixture f;
    f.state->ClearLostSticks();
    for (int k = 1; k <= 15; ++k) f.state->AssistRates(1, 1, k) = 0.5 + 0.4 * k;
    c.set(*f.state);
    f.random.Seed(11);
    RandomState plainRandom(12);
    const std::map<int, int> plain = Outcomes([&] { return PlainPassReceiver(*f.state, plainRandom); }, kTimes);
    const std::map<int, int> direct = Outcomes(
        [&] {
          FindPassingPair(f.game);
          return f.state->PassReceiverSlot;
        },
        kTimes);
    ASSERT_GE(plain.count(c.rare) ? plain.at(c.rare) : 0, kTimes / 200) << "the situation does not show its outcome";
    const auto [chi, df] = ChiSquare(plain, direct);
    ASSERT_GE(df, 1);
    EXPECT_LT(chi, ChiSquareBound(df)) << df << " degrees of freedom";
  }
}

// The receiver's place is his first of places 1..5 on the ice as it stands
// (not the line a due change leaves in the search), with its index in the
// two sides' rows; a receiver at none of them leaves both as they were.
TEST(PassingPair, ReceiverPlaceIsHisFirstPlaceOnTheIce) {
  struct Case {
    const char* what;
    int side;
    void (*set)(GameState&);
    int receiver;  // the play's set secondary assist, which the pair takes
    int place;     // 0: not found, both left at kLeft
    int index;
  };
  constexpr int kLeft = 99;
  const Case cases[] = {
      {"a forward", 1, [](GameState&) {}, 3, 3, 3},
      {"the fifth place", 1, [](GameState&) {}, 5, 5, 5},
      {"the home side's rows", 2, [](GameState&) {}, 2, 2, 8},
      {"a line change due: the line on the ice, not the one before it", 1,
       [](GameState& s) {
         s.LineChangeDue = 1;
         s.LineChangeSide = 1;
         for (int p = 1; p <= 5; ++p) s.PrevOnIce(1, p) = 5 - p + 1;
       },
       4, 4, 4},
      {"on the ice twice: the first place", 1, [](GameState& s) { s.OnIce(1, 5) = 2; }, 2, 2, 2},
      {"a skater on the bench", 1, [](GameState&) {}, 9, 0, kLeft},
      {"the extra attacker, at the sixth place only", 1,
       [](GameState& s) {
         s.GoaliePulled(1) = 1;
         s.ExtraAttacker(1) = 1;
         s.OnIce(1, 6) = 7;
       },
       7, 0, kLeft},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EngineFixture f;
    GameState& s = *f.state;
    s.ClearLostSticks();
    for (int side = 1; side <= 2; ++side)
      for (int k = 1; k <= 9; ++k) s.AssistRates(1, side, k) = 2;
    s.OffenseSide = c.side;
    s.DefenseSide = 3 - c.side;
    c.set(s);
    s.AssistSlot2 = c.receiver;
    s.ReceiverPosition = s.OnIceIndex = kLeft;
    FindPassingPair(f.game);
    EXPECT_EQ(s.PassReceiverSlot, c.receiver);
    EXPECT_EQ(s.ReceiverPosition, c.place == 0 ? kLeft : c.place);
    EXPECT_EQ(s.OnIceIndex, c.index);
  }
}

}  // namespace
}  // namespace kvx
