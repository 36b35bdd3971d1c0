#pragma once
// The puck carrier and simple passes: who has the puck, a pass to the player
// just named, receivers on either side, pressure on the carrier, and a pass
// taken by the side that picked up the puck.

#include "descriptions/Teller.h"

namespace kvx {

void DescribePuckCarrier(Teller& t);
void DescribeSimplePass(Teller& t);
// Chooses a pass receiver among the offense's skaters into ReceiverName and DescIndex.
void PickPassReceiver(Teller& t);
// The defending side's goalie or skater leaves the puck for a skater, who becomes the carrier.
void PickOutletReceiver(Teller& t);
void DescribeCarrierContinues(Teller& t);
void DescribePassReceived(Teller& t);

}  // namespace kvx
