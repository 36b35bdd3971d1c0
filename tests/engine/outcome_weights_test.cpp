// Outcome weights: the fatigue steps read the energies only of a side that may
// have a player under 80, as the clock and the other writers mark him; the
// turnover shares' test of the era's shots and their steps; the goal factor's
// divisor.

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include "EngineFixture.h"
#include "KeptResultCases.h"
#include "engine/Fatigue.h"
#include "engine/OutcomeTable.h"
#include "engine/PlayCodes.h"
#include "engine/PlayResolution.h"
#include "engine/SettledDraws.h"

namespace kvx {
namespace {

using test::EngineFixture;
using test::ExpectKeptResultFollowsChanges;

// Side 1 carries the puck out of its zone with its centre (slot 2); every
// player of the game is rested, so no fatigue step applies until a case tires
// somebody. Slots 7 and up hold no player of the game and keep energy 0.
struct WeightsFixture : EngineFixture {
  WeightsFixture() {
    GameState& s = *state;
    s.OffenseSide = 1;
    s.DefenseSide = 2;
    s.CarrierSlot = 2;
    s.CallEntry = 2;
    s.CurrentPlayState = "NEUTRAL-ZONE";
    s.PlayTime = 10;
    for (int side = 1; side <= 2; ++side) s.OffenseRating(side) = s.DefenseRating(side) = 5;
    for (int side = 1; side <= 2; ++side)
      for (int k = 1; k <= 6; ++k) s.Energy(side, k) = 100;
  }
  // The clock after a play of ten seconds, with `slot` of `side` on the ice
  // carrying `load` against an expected shift of `expected`.
  void Tire(int side, int slot, long load, long expected) {
    GameState& s = *state;
    s.OnIceFlag(side, slot) = 1;
    s.ShiftLoad(side, slot) = load;
    s.ExpectedShift(side, slot) = expected;
    s.WatchFatigue(side, slot);
    random.Seed(9);  // the same draws whatever was drawn before
    AccountPlayTimeAndFatigue(game, 1190);
    EXPECT_LT(s.Energy(side, slot), 80) << "the case must tire the player under 80";
  }
};

TEST(ComputeOutcomeWeights, FatigueStepsFollowEveryWriterOfAnEnergyUnder80) {
  auto prepare = [](WeightsFixture&) {};
  struct Case {
    const char* name;
    void (*change)(WeightsFixture&);
    int marked;  // the writers mark the energies themselves, never the roster
  } cases[] = {
      {"the clock tires the carrier past his shift", [](WeightsFixture& f) { f.Tire(1, 2, 150, 100); }, -1},
      {"the clock tires a skater of a short expected shift", [](WeightsFixture& f) { f.Tire(1, 2, 20, 5); }, -1},
      {"the clock caps a defending defenceman's long load", [](WeightsFixture& f) { f.Tire(2, 4, 200, 1000); }, -1},
      {"the whole clock tires the carrier still under a load", [](WeightsFixture& f) {
         f.state->ShiftLoad(1, 2) = 150;
         f.state->ClockSeconds = 600;  // not a period's start, which rests everybody
         f.random.Seed(9);
         UpdateFatigue(f.game);
         EXPECT_LT(f.state->Energy(1, 2), 80);
       }, -1},
      {"a network client's period end leaves the host's energies", [](WeightsFixture& f) {
         f.state->InternetClient = "Y";
         f.state->Energy(1, 2) = 60;
         UpdateFatigue(f.game);
       }, -1},
      {"a writer marks a defender's energy", [](WeightsFixture& f) {
         f.state->Energy(2, 5) = 60;
         f.state->WatchEnergy(2, 5);
       }, -1},
      {"a restored game marks every player", [](WeightsFixture& f) {
         f.state->Energy(1, 4) = 70;
         f.state->WatchAllFatigue();
       }, -1},
  };
  auto weigh = [](WeightsFixture& f) {
    GameState& s = *f.state;
    s.GoalChance = 0.1;
    f.random.Seed(3);
    ComputeOutcomeWeights(f.game);
    return std::make_pair(s.ShotWeight, s.GoalChance);
  };
  ExpectKeptResultFollowsChanges<WeightsFixture>(cases, prepare, weigh);
}

// The turnover shares test the era's shots per game against a draw of 30..32
// with one draw, whatever the figure: above the range and below it the draw is
// passed over, within it its value settles the share. Each figure takes the
// share of the plain draw test, which the bench's games (all above the range)
// do not show.
TEST(SetTurnoverShares, EraShotsTakeThePlainDrawTestsShareWithOneDraw) {
  const auto shares = [](double shots, std::uint64_t seed) {
    EngineFixture f;
    GameState& s = *f.state;
    s.OffenseSide = 1;
    s.DefenseSide = 2;
    s.EraShotsPerGame = shots;
    f.random.Seed(seed);
    SetTurnoverShares(f.game, play::StateCode::NeutralZone, play::CallCode::Balanced, ManpowerDifference(f.game.State));
    return std::make_pair(s.PlayProbC, f.random.Draws());
  };
  for (std::uint64_t seed = 1; seed <= 8; ++seed) {
    const double above = shares(60, seed).first;  // the plain test's 0.05
    const double below = shares(0, seed).first;   // and its 0.04
    ASSERT_NE(above, below);
    // The draw's bound for this seed, and figures just either side of it.
    const double bound = 30 + 2 * RandomState{seed}.Rnd();
    for (double shots : {0.0, 29.0, 30.0, bound - 0.001, bound + 0.001, 32.0, 32.01, 60.0}) {
      RandomState plain{seed};
      const bool over = AboveDraw(plain, shots, [](double u) { return 30 + 2 * u; });
      const auto [c, draws] = shares(shots, seed);
      EXPECT_EQ(c, over ? above : below) << "shots " << shots << ", seed " << seed;
      EXPECT_EQ(draws, plain.Draws()) << "shots " << shots << ", seed " << seed;
    }
  }
}

// The turnover shares as the steps read one after the other, each jumped over
// where it does not apply: the reference for the shares read from tables.
// The era's shots are above the range (C starts at 0.05).
std::array<double, 3> PlainTurnoverShares(play::StateCode state, play::CallCode call, int d, int zr, int system,
                                          bool ready, double strength) {
  using play::CallCode;
  using play::StateCode;
  double A = state == StateCode::NeutralZone ? 0.55 * 0.35 : 0.55;
  double B = 0.12;
  double C = 0.05;
  if (ready) {
    double t = strength > 0 ? 5.0 / strength : 2;
    if (t > 2) t = 2;
    A *= t;
    B *= t;
    C *= t;
  }
  if (d > 0) {
    A *= 0.4;
    B *= 0.4;
    C = 0.7;
  }
  if (state == StateCode::DefenseZone) {
    B = 0.2 * B + 0.8 * B * zr / 1.5;
    A = 0.2 * A + 0.8 * A * zr / 1.5;
  }
  if (call == CallCode::Penetrate) {
    A = B = 0;
    C = 0.2;
  } else if (call == CallCode::Clear) {
    B = 1;
    A = C = 0;
  } else if (call == CallCode::Pass || call == CallCode::PlayTo || call == CallCode::PlayShoot ||
             call == CallCode::Shoot || call == CallCode::Rush) {
    A = B = 0;
  } else if (call == CallCode::PassSafe) {
    A = B = 0;
    C *= 0.2;
  } else if (call == CallCode::Safe || call == CallCode::DumpChase) {
    A *= 0.2;
    B *= 0.2;
    C *= 0.2;
    if (d == -1) {
      A *= 1.5;
      B *= 1.5;
    } else if (d == -2) {
      A *= 2;
      B *= 2;
    }
  } else if (call == CallCode::SkatePass) {
    B = 0;
    if (d == -1) A = 0.15;
    if (d == -2) B = 0.95;
  } else if (call == CallCode::Aggressive) {
    B *= 2;
    C *= 4;
    if (d == -1) {
      B = 0.85;
      A = 0.15;
    } else if (d == -2) {
      B = 0.95;
      A = 0.05;
    }
  }
  if (state == StateCode::OffenseShooter || state == StateCode::OffenseZone) A = B = 0;
  if (d > 0) C = 0;
  if (state == StateCode::NeutralZone) B = 0;
  if (call == CallCode::Clear) C = 0;
  if (zr <= 0) {
    C *= 0.05 * 0.8;
    A *= 0.5;
  } else if (zr == 1) {
    C *= 0.8 * 0.8;
    A *= 0.9;
  } else {
    C *= 1.05 * 0.8;
    A *= 1.03;
  }
  if (system == 1 || system == 2) {
    A *= 1.2;
    B *= 1.2;
    C *= 1.2;
  } else if (system == 3) {
    A *= 0.8;
    B *= 0.8;
    C *= 0.8;
  }
  const double sum = A + B + C;
  if (sum > 1) {
    A /= sum;
    B /= sum;
    C /= sum;
  }
  return {A, B, C};
}

// Every state, call, manpower, zone rating and system (including ratings and
// systems outside the usual ones, and a missing or zero play strength) gives
// the shares of the plain steps to the bit.
TEST(SetTurnoverShares, EveryStepGivesThePlainStepsShares) {
  using play::CallCode;
  using play::StateCode;
  EngineFixture f;
  GameState& s = *f.state;
  s.OffenseSide = 1;
  s.DefenseSide = 2;
  s.EraShotsPerGame = 60;
  const StateCode states[] = {StateCode::NeutralZone, StateCode::DefenseZone, StateCode::OffenseZone,
                              StateCode::OffenseShooter, StateCode::Rush};
  const CallCode calls[] = {CallCode::Other,     CallCode::Balanced, CallCode::Safe,     CallCode::Aggressive,
                            CallCode::SkatePass, CallCode::DumpChase, CallCode::Clear,   CallCode::Shoot,
                            CallCode::Pass,      CallCode::PassSafe, CallCode::Penetrate, CallCode::Retreat,
                            CallCode::PlayShoot, CallCode::PlayTo,   CallCode::Rush};
  const struct {
    bool ready;
    double strength;
  } strengths[] = {{false, 7}, {true, 0}, {true, 2}, {true, 7.5}};
  for (const StateCode state : states)
    for (const CallCode call : calls)
      for (int d = -2; d <= 2; ++d)
        for (int zr = -1; zr <= 3; ++zr)
          for (int system = 0; system <= 4; ++system)
            for (const auto& [ready, strength] : strengths) {
              s.Skaters(1) = 5 + (d > 0 ? 0 : d);
              s.Skaters(2) = 5 - (d > 0 ? d : 0);
              s.ZoneRating(2) = zr;
              s.OffenseSystem(1) = system;
              s.ResultReady = ready ? 1 : 0;
              s.PlayStrength = strength;
              SetTurnoverShares(f.game, state, call, ManpowerDifference(f.game.State));
              const std::array<double, 3> want = PlainTurnoverShares(state, call, d, zr, system, ready, strength);
              const std::array<double, 3> got = {s.PlayProbA, s.PlayProbB, s.PlayProbC};
              for (int k = 0; k < 3; ++k)
                ASSERT_EQ(std::bit_cast<std::uint64_t>(got[k]), std::bit_cast<std::uint64_t>(want[k]))
                    << "share " << k << ": state " << static_cast<int>(state) << ", call " << static_cast<int>(call)
                    << ", d " << d << ", zone " << zr << ", system " << system << ", strength " << strength;
            }
}

// The goal factor divides the goal chance; a factor of 0 of either sign
// divides by 1, every other figure (the smallest above 0 as well) by itself.
TEST(GoalDivisor, ZeroOfEitherSignDividesByOne) {
  const double tiny = std::numeric_limits<double>::denorm_min();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    double factor, divisor;
  } cases[] = {{0.0, 1}, {-0.0, 1}, {1, 1}, {1.1, 1.1}, {0.9, 0.9}, {-2.5, -2.5}, {tiny, tiny}, {-tiny, -tiny}};
  for (const auto& c : cases)
    EXPECT_EQ(std::bit_cast<std::uint64_t>(GoalDivisor(c.factor)), std::bit_cast<std::uint64_t>(c.divisor))
        << "factor " << c.factor;
  EXPECT_TRUE(std::isnan(GoalDivisor(nan)));
}

#ifdef KVX_CHECK_WATCHES
TEST(ComputeOutcomeWeightsDeathTest, AnEnergyTakenUnder80UnmarkedStopsTheCheckingBuild) {
  WeightsFixture f;
  ComputeOutcomeWeights(f.game);
  f.state->Energy(1, 3) = 50;  // a writer that forgot WatchEnergy
  EXPECT_DEATH(ComputeOutcomeWeights(f.game), "under 80 without WatchEnergy");
}
#endif

}  // namespace
}  // namespace kvx
