// Outcome weights: the fatigue steps read the energies only of a side that may
// have a player under 80, as the clock and the other writers mark him.

#include <gtest/gtest.h>

#include <utility>

#include "EngineFixture.h"
#include "KeptResultCases.h"
#include "engine/Fatigue.h"
#include "engine/PlayResolution.h"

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
