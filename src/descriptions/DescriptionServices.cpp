#include "descriptions/DescriptionServices.h"

#include <cstddef>
#include <iterator>

#include "descriptions/Carrier.h"
#include "descriptions/Dumps.h"
#include "descriptions/Goals.h"
#include "descriptions/Hits.h"
#include "descriptions/Turnovers.h"
#include "descriptions/ShotOutcomes.h"
#include "descriptions/Shots.h"
#include "descriptions/NeutralZone.h"
#include "descriptions/Rush.h"
#include "descriptions/Stoppages.h"
#include "descriptions/ZonePasses.h"

namespace kvx {

std::string DescriptionServices::Phrase(Game&, int variant, int number) { return Phrases().Phrases(variant, number); }

void DescriptionServices::DescribeEndOfPeriod(Game& game) {
  Teller t(game, Phrases());
  kvx::DescribeEndOfPeriod(t);
}

namespace {

// The routines in the order of the Description codes, so that a call is one
// look-up and one call, not a jump to a case that makes it.
using Routine = void (*)(Teller&);
constexpr Routine kRoutines[] = {
    DescribeWhistle, DescribeIcing, DescribeOffside, DescribeAfterWhistle, DescribeLineChange,
    DescribeGameSituation, DescribeRunOutClock,
    DescribeShotAttempt, PickBrokenStickSkater, DescribeSave, DescribeRebound, DescribeLooseBoardBattle,
    DescribeMissedShot, DescribeBlockedShot, DescribePossessionAfterShot, DescribePassAfterShot,
    DescribeGoaliePlaysPuck,
    DescribeGoalScored, DescribeGoalReview, DescribeDisallowedGoal, DescribeGoalDetail,
    DescribeZonePassPlay, DescribePenetration, DescribeHit, DescribeCenteringPass, DescribePassToPoint,
    DescribePuckCarrier, DescribeSimplePass, PickOutletReceiver, DescribePassReceived,
    DescribeBreakoutSetup, DescribeBreakoutPass, DescribeCarryUpIce, DescribeNeutralZoneAdvance,
    DescribeSkateToNeutralZone, DescribeDefensiveClear,
    DescribeRushStart, DescribeRushAdvance, DescribeRetreat, DescribeDumpOrClear, DescribeForecheckRecovery,
    DescribeTurnover, DescribePuckBattle,
};
static_assert(std::size(kRoutines) == static_cast<std::size_t>(Description::DescribePuckBattle) + 1,
              "one routine per description code");

}  // namespace

bool DescriptionServices::Describe(Game& game, Description routine) {
  const auto n = static_cast<std::size_t>(routine);
  if (n >= std::size(kRoutines)) return false;
  Teller t(game, Phrases());
  kRoutines[n](t);
  return true;
}

}  // namespace kvx
