#pragma once
// Dump-ins and clears, and the dumping side winning the puck back.

#include "descriptions/Teller.h"

namespace kvx {

// A dump-in or a clear; where the puck goes is NextZone ("NEUTRAL-ZONE",
// "DEFENSE-ZONE", "ICING", "RECOVER" or a faceoff), where it came from PrevPlayState.
template <AnyTeller TellerT> void DescribeDumpOrClear(TellerT& t);
template <AnyTeller TellerT> void DescribeForecheckRecovery(TellerT& t);
// The offense dumps the puck in from the neutral zone and races for it; who
// recovers it depends on the result (the defence on "TO").
template <AnyTeller TellerT> void DescribeDumpAndChase(TellerT& t);

}  // namespace kvx
