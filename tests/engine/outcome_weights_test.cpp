// Outcome weights: the fatigue steps read the energies only of a side that may
// have a player under 80, as the clock and the other writers mark him; the
// turnover shares' test of the era's shots.

#include <gtest/gtest.h>

#include <cstdint>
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
    SetTurnoverShares(f.game, play::StateCode::NeutralZone, play::CallCode::Balanced);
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
