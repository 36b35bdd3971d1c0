// The rush after a turnover: who joins it, what kind of rush it is and which
// defenders are back.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>

#include "EngineFixture.h"
#include "engine/PlayByPlay.h"

namespace kvx::test {
namespace {

// Attackers of the highest rush tendency; every draw gives 0.45, so RandomInt(2)
// is 1 and the other chance tests that need a 1 never fire: each attacker joins
// by his rates, a shooter (shot rate 100) joins, a player without shots or
// assists stays back. Each attacker makes 14 draws.
constexpr double kDraw = 0.45;

void SetUpRush(EngineFixture& f, const bool (&shooter)[6]) {
  GameState& s = *f.state;
  s.OffenseSide = 1;
  s.DefenseSide = 2;
  for (int k = 1; k <= 5; ++k) {
    s.SidePlayers(1, k).RushTendency = 5;
    s.ShotRates(1, 1, k) = shooter[k] ? 100 : 0;
    s.AssistRates(1, 1, k) = shooter[k] && k >= 4 ? 10 : 0;
  }
  f.random.ClearScript();
}
TEST(ComposeRush, KindByTheAttackersWhoJoin) {
  struct Case {
    const char* name;
    bool shooter[6];  // positions 1..5
    const char* rush;
    int flagged;
    int back4, back5;
  } cases[] = {
      {"three forwards: three on two", {false, true, true, true, false, false}, "3-2", 3, 1, 1},
      {"two forwards: two on one", {false, true, true, false, false, false}, "2-1", 2, 0, 1},
      {"forwards and one defenceman: four on one", {false, true, true, true, true, false}, "4-1", 4, 1, 1},
      {"everybody: five on one", {false, true, true, true, true, true}, "5-1", 5, 1, 1},
  };
  for (const Case& c : cases) {
    EngineFixture f;
    GameState& s = *f.state;
    SetUpRush(f, c.shooter);
    for (int i = 0; i < 200; ++i) f.random.ScriptMore(kDraw);
    ComposeRush(f.game);
    EXPECT_EQ(s.CurrentRush, c.rush) << c.name;
    int flagged = 0;
    for (int k = 1; k <= 5; ++k) {
      flagged += s.DisplayFlags(k);
      EXPECT_EQ(s.DisplayFlags(k), c.shooter[k] ? 1 : 0) << c.name << " position " << k;
      EXPECT_EQ(s.SetPlayPosition(k), 3) << c.name;
    }
    EXPECT_EQ(flagged, c.flagged) << c.name;
    EXPECT_EQ(s.LineChanged(2, 4), c.back4) << c.name;
    EXPECT_EQ(s.LineChanged(2, 5), c.back5) << c.name;
  }
}

// A lone attacker is a breakaway once the draw lets a rush of one stand; he
// carries the puck next, and no defender is back.
TEST(ComposeRush, ALoneAttackerIsABreakaway) {
  EngineFixture f;
  GameState& s = *f.state;
  const bool shooter[6] = {false, false, true, false, false, false};
  SetUpRush(f, shooter);
  f.random.Script({}, true);
  for (int i = 0; i < 5 * 14; ++i) f.random.ScriptMore(kDraw);
  f.random.ScriptMore(0.9);    // RandomInt(2) = 2: one attacker is not too few...
  f.random.ScriptMore(0.999);  // ... when RandomInt(100) = 100
  f.random.ScriptMore(kDraw);  // RandomInt(100) = 46
  f.random.ScriptMore(kDraw);  // above RandomInt(35) = 16: the rush stands
  for (int k = 1; k <= 5; ++k) f.random.ScriptMore(kDraw);
  ComposeRush(f.game);
  EXPECT_EQ(s.CurrentRush, "1-0");
  EXPECT_EQ(s.NextCarrierSlot, s.OnIce(1, 2));
  EXPECT_EQ(s.LineChanged(2, 4) + s.LineChanged(2, 5), 0);
  EXPECT_EQ(f.random.ScriptLeft(), 0u);
}

// With every stick lost nobody can join: the draw ends after its bound with a
// two-on-one instead of running for ever.
TEST(ComposeRush, NobodyWithAStickStillEnds) {
  EngineFixture f;
  GameState& s = *f.state;
  s.OffenseSide = 1;
  for (int k = 1; k <= 5; ++k) s.NoStick(1, s.OnIce(1, k)) = 1;
  ComposeRush(f.game);
  EXPECT_EQ(s.CurrentRush, "2-1");
}

// The rush drawn draw by draw, every attacker making every draw of his tests:
// the reference for the rush composed on a run of the generator, which passes
// over the draws the attacker's kind does not read.
struct PlainRush {
  int flags[6] = {};
  std::string rush;
  int back4 = 0, back5 = 0;
  int spots[6] = {};
  int nextCarrier = 0;
};
PlainRush ComposePlainRush(GameState& s, RandomState& random) {
  const int o = s.OffenseSide;
  const auto ri = [&](int n) { return RandomInt(random, n); };
  const auto evenOf = [](int k) { return k % 2 == 0 ? k : k + 1; };
  PlainRush out;
  int n = 0;
  bool stands = false;
  for (int attempt = 0; attempt < 200 && !stands; ++attempt) {
    for (int& f : out.flags) f = 0;
    for (int pos = 1; pos <= 5; ++pos) {
      const int p = s.OnIce(o, pos);
      if (p <= 0 || p > kRosterSlots || s.NoStick(o, p) == 1) continue;
      const PlayerRecord& pl = s.SidePlayers(o, p);
      const double t = 1 + 0.2 * (pl.RushTendency - 3);
      const double shots = s.ShotRates(1, o, p), assists = s.AssistRates(1, o, p);
      const bool forward = pos <= 3;
      int f = 0;
      double r = random.Rnd();
      if (ri(2) == 1 && shots > t * (5 + 15 * r)) f = 1;
      if (shots > 8 + 8 * random.Rnd()) f = 1;
      r = random.Rnd();
      if (ri(2) == 1 && assists > t * (1 + 6 * r)) f = 1;
      const int a = std::max(evenOf(static_cast<int>(3 * t)), 1), b = std::max(evenOf(static_cast<int>(6 * t)), 1);
      if (ri(a) == 1 && forward) f = 1;
      if (ri(b) == 1 && !forward) f = 1;
      r = random.Rnd();
      if (ri(2) == 1 && !forward && shots + assists > t * (2 + 10 * r)) {
        if (t * (8 + 8 * random.Rnd()) > shots + assists) f = 0;
        const int d10 = ri(10);
        if (ri(3) <= 2 && pl.Year <= d10 + 1965) f = 0;
      }
      if (ri(10) == 1) f = 0;
      if (ri(10) == 1 && s.Skaters(o) == 3 && forward) f = 1;
      r = random.Rnd();
      if (ri(10) <= 9 && !forward && assists < 2 * t * r) f = 0;
      if (ri(1000) == 1) f = 1;
      if (p == s.ManualSlot) f = 1;
      out.flags[pos] = f;
    }
    n = 0;
    for (int pos = 1; pos <= 5; ++pos) n += out.flags[pos];
    const int few = ri(2), often = ri(100);
    if (s.Skaters(o) > 2 && n <= few && often <= 95) continue;
    const int d100 = ri(100), d35 = ri(35);
    stands = n > 0 && !(n <= 2 && d100 <= d35);
  }
  if (!stands) {
    for (int& f : out.flags) f = 0;
    n = 0;
    for (int pos : {2, 1, 3, 4, 5})
      if (n < 2 && s.OnIce(o, pos) > 0 && s.NoStick(o, s.OnIce(o, pos)) == 0) out.flags[pos] = 1, ++n;
    if (n == 0) n = 2;
  }
  const char* kinds[] = {"", "1-0", "2-1", "", "4-1", "5-1"};
  out.rush = n == 3 ? (ri(3) == 1 ? "3-1" : "3-2") : kinds[std::min(n, 5)];
  const bool threeOnThree = s.Skaters(1) == 3 && s.Skaters(2) == 3;
  out.back4 = 1;
  out.back5 = threeOnThree ? 0 : 1;
  if (out.rush == "2-1" || out.rush == "3-1") {
    (ri(2) == 1 ? out.back4 : out.back5) = 0;
    if (threeOnThree) out.back4 = 1;
  }
  if (out.rush == "1-0") {
    out.back4 = out.back5 = 0;
    for (int pos = 1; pos <= 5; ++pos)
      if (out.flags[pos] == 1) out.nextCarrier = s.OnIce(o, pos);
  }
  for (int pos = 1; pos <= 5; ++pos) out.spots[pos] = ri(2) + 2;
  return out;
}

// Attackers of every kind of rates and tendencies, some without a stick or off
// the ice, at even strength, short-handed and three on three.
TEST(ComposeRush, ARunOfTheGeneratorComposesAsDrawByDraw) {
  std::mt19937 pick(20261228);
  const auto below = [&](int n) { return static_cast<int>(pick() % static_cast<unsigned>(n)); };
  const auto rate = [&](double top) { return top * below(1000) / 1000.0; };
  EngineFixture f;
  GameState& s = *f.state;
  bool joined[3] = {};  // forwards and defencemen who joined, by kind (1 forward, 2 defenceman)
  for (int trial = 0; trial < 3000; ++trial) {
    const int o = 1 + below(2), d = GameState::OtherSide(o);
    s.OffenseSide = o;
    s.DefenseSide = d;
    const int strength[] = {5, 5, 4, 3};
    s.Skaters(o) = strength[below(4)];
    s.Skaters(d) = s.Skaters(o) == 3 && below(2) == 0 ? 3 : 4 + below(2);
    for (int pos = 1; pos <= 5; ++pos) {
      const int slot = 1 + below(kRosterSlots);
      s.OnIce(o, pos) = below(12) == 0 ? 0 : slot;
      s.NoStick(o, slot) = below(10) == 0 ? 1 : 0;
      PlayerRecord& pl = s.SidePlayers(o, slot);
      pl.RushTendency = static_cast<std::uint8_t>(1 + below(5));
      pl.Year = static_cast<std::int16_t>(1960 + below(20));
      s.ShotRates(1, o, slot) = rate(24);
      s.AssistRates(1, o, slot) = rate(8);
    }
    s.ManualSlot = below(20) == 0 ? s.OnIce(o, 1 + below(5)) : 0;
    for (int k = 1; k <= 5; ++k) s.LineChanged(d, k) = 7;
    s.NextCarrierSlot = -1;
    f.random.Seed(static_cast<std::uint64_t>(trial) + 1);
    RandomState reference = f.random;
    const PlainRush want = ComposePlainRush(s, reference);
    ComposeRush(f.game);
    const std::string at = "trial " + std::to_string(trial);
    for (int pos = 1; pos <= 5; ++pos) {
      ASSERT_EQ(s.DisplayFlags(pos), want.flags[pos]) << at << ", position " << pos;
      ASSERT_EQ(s.SetPlayPosition(pos), want.spots[pos]) << at << ", position " << pos;
      if (want.flags[pos] == 1) joined[pos <= 3 ? 1 : 2] = true;
    }
    ASSERT_EQ(s.CurrentRush, want.rush) << at;
    ASSERT_EQ(s.LineChanged(d, 4), want.back4) << at;
    ASSERT_EQ(s.LineChanged(d, 5), want.back5) << at;
    ASSERT_EQ(s.NextCarrierSlot, want.rush == "1-0" ? want.nextCarrier : -1) << at;
    ASSERT_EQ(f.random.Draws(), reference.Draws()) << at;
    ASSERT_EQ(f.random.Rnd(), reference.Rnd()) << at << ": the generator ends where it should";
  }
  EXPECT_TRUE(joined[1] && joined[2]) << "forwards and defencemen both join some rushes";
}

}  // namespace
}  // namespace kvx::test
