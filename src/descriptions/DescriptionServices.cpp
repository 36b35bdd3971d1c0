#include "descriptions/DescriptionServices.h"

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

bool DescriptionServices::Describe(Game& game, Description routine) {
  Teller t(game, Phrases());
  const auto told = [](auto routineOf, Teller& teller) {
    routineOf(teller);
    return true;
  };
  switch (routine) {
    case Description::DescribeWhistle: return told(DescribeWhistle, t);
    case Description::DescribeIcing: return told(DescribeIcing, t);
    case Description::DescribeOffside: return told(DescribeOffside, t);
    case Description::DescribeAfterWhistle: return told(DescribeAfterWhistle, t);
    case Description::DescribeLineChange: return told(DescribeLineChange, t);
    case Description::DescribeGameSituation: return told(DescribeGameSituation, t);
    case Description::DescribeRunOutClock: return told(DescribeRunOutClock, t);
    case Description::DescribeShotAttempt: return told(DescribeShotAttempt, t);
    case Description::PickBrokenStickSkater: return told(PickBrokenStickSkater, t);
    case Description::DescribeSave: return told(DescribeSave, t);
    case Description::DescribeRebound: return told(DescribeRebound, t);
    case Description::DescribeLooseBoardBattle: return told(DescribeLooseBoardBattle, t);
    case Description::DescribeMissedShot: return told(DescribeMissedShot, t);
    case Description::DescribeBlockedShot: return told(DescribeBlockedShot, t);
    case Description::DescribePossessionAfterShot: return told(DescribePossessionAfterShot, t);
    case Description::DescribePassAfterShot: return told(DescribePassAfterShot, t);
    case Description::DescribeGoaliePlaysPuck: return told(DescribeGoaliePlaysPuck, t);
    case Description::DescribeGoalScored: return told(DescribeGoalScored, t);
    case Description::DescribeGoalReview: return told(DescribeGoalReview, t);
    case Description::DescribeDisallowedGoal: return told(DescribeDisallowedGoal, t);
    case Description::DescribeGoalDetail: return told(DescribeGoalDetail, t);
    case Description::DescribeZonePassPlay: return told(DescribeZonePassPlay, t);
    case Description::DescribePenetration: return told(DescribePenetration, t);
    case Description::DescribeCenteringPass: return told(DescribeCenteringPass, t);
    case Description::DescribePassToPoint: return told(DescribePassToPoint, t);
    case Description::DescribeHit: return told(DescribeHit, t);
    case Description::DescribeTurnover: return told(DescribeTurnover, t);
    case Description::DescribePuckBattle: return told(DescribePuckBattle, t);
    case Description::DescribeDumpOrClear: return told(DescribeDumpOrClear, t);
    case Description::DescribeForecheckRecovery: return told(DescribeForecheckRecovery, t);
    case Description::DescribeRushStart: return told(DescribeRushStart, t);
    case Description::DescribeRushAdvance: return told(DescribeRushAdvance, t);
    case Description::DescribeRetreat: return told(DescribeRetreat, t);
    case Description::DescribePuckCarrier: return told(DescribePuckCarrier, t);
    case Description::DescribeSimplePass: return told(DescribeSimplePass, t);
    case Description::PickOutletReceiver: return told(PickOutletReceiver, t);
    case Description::DescribePassReceived: return told(DescribePassReceived, t);
    case Description::DescribeSkateToNeutralZone: return told(DescribeSkateToNeutralZone, t);
    case Description::DescribeBreakoutSetup: return told(DescribeBreakoutSetup, t);
    case Description::DescribeBreakoutPass: return told(DescribeBreakoutPass, t);
    case Description::DescribeCarryUpIce: return told(DescribeCarryUpIce, t);
    case Description::DescribeNeutralZoneAdvance: return told(DescribeNeutralZoneAdvance, t);
    case Description::DescribeDefensiveClear: return told(DescribeDefensiveClear, t);
  }
  return false;
}

}  // namespace kvx
