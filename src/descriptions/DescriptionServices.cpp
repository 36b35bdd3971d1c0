#include "descriptions/DescriptionServices.h"

#include "descriptions/Carrier.h"
#include "descriptions/NeutralZone.h"
#include "descriptions/Rush.h"
#include "descriptions/Stoppages.h"

namespace kvx {

std::string DescriptionServices::Phrase(Game&, int variant, int number) { return Phrases().Phrases(variant, number); }

void DescriptionServices::DescribeEndOfPeriod(Game& game) {
  Teller t(game, Phrases());
  kvx::DescribeEndOfPeriod(t);
}

void DescriptionServices::Describe(Game& game, Description routine) {
  Teller t(game, Phrases());
  switch (routine) {
    case Description::DescribeWhistle: return DescribeWhistle(t);
    case Description::DescribeIcing: return DescribeIcing(t);
    case Description::DescribeOffside: return DescribeOffside(t);
    case Description::DescribeAfterWhistle: return DescribeAfterWhistle(t);
    case Description::DescribeLineChange: return DescribeLineChange(t);
    case Description::DescribeGameSituation: return DescribeGameSituation(t);
    case Description::DescribeRunOutClock: return DescribeRunOutClock(t);
    case Description::DescribePuckCarrier: return DescribePuckCarrier(t);
    case Description::DescribeSimplePass: return DescribeSimplePass(t);
    case Description::PickOutletReceiver: return PickOutletReceiver(t);
    case Description::DescribePassReceived: return DescribePassReceived(t);
    case Description::DescribeSkateToNeutralZone: return DescribeSkateToNeutralZone(t);
    default: return;  // told by the writer's own lines until its routine is built
  }
}

}  // namespace kvx
