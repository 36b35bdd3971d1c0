#pragma once
// Passes in the attacking zone: into the slot, and back to the point.

#include "descriptions/Teller.h"

namespace kvx {

// A pass into the slot or across the crease (receiver LastNamed, passer LastAssistName).
template <AnyTeller TellerT> void DescribeCenteringPass(TellerT& t);
// A pass back to the point (receiver LastNamed, passer LastAssistName).
template <AnyTeller TellerT> void DescribePassToPoint(TellerT& t);
// A pass to a team-mate in the zone (receiver LastNamed, passer LastAssistName).
template <AnyTeller TellerT> void DescribeZonePass(TellerT& t);
// The passing that sets up a shot in the attacking zone: a short-handed
// defence on its heels, the attackers' positions, an extra pass, then the
// second assist to the first and the first to the shooter.
template <AnyTeller TellerT> void DescribeZonePassPlay(TellerT& t);
// The carrier tries to get past his defender, and how it ends.
template <AnyTeller TellerT> void DescribePenetration(TellerT& t);

}  // namespace kvx
