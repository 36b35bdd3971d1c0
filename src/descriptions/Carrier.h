#pragma once
// The puck carrier and simple passes: who has the puck, a pass to the player
// just named, receivers on either side, pressure on the carrier, and a pass
// taken by the side that picked up the puck.

#include "descriptions/Teller.h"

namespace kvx {

template <AnyTeller TellerT> void DescribePuckCarrier(TellerT& t);
template <AnyTeller TellerT> void DescribeSimplePass(TellerT& t);
// Chooses a pass receiver among the offense's skaters into ReceiverName and DescIndex.
template <AnyTeller TellerT> void PickPassReceiver(TellerT& t);
// The defending side's goalie or skater leaves the puck for a skater, who becomes the carrier.
template <AnyTeller TellerT> void PickOutletReceiver(TellerT& t);
template <AnyTeller TellerT> void DescribeCarrierContinues(TellerT& t);
template <AnyTeller TellerT> void DescribePassReceived(TellerT& t);

}  // namespace kvx
