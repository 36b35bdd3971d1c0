#pragma once
// Passes in the attacking zone: into the slot, and back to the point.

#include "descriptions/Teller.h"

namespace kvx {

// A pass into the slot or across the crease (receiver LastNamed, passer LastAssistName).
void DescribeCenteringPass(Teller& t);
// A pass back to the point (receiver LastNamed, passer LastAssistName).
void DescribePassToPoint(Teller& t);
// A pass to a team-mate in the zone (receiver LastNamed, passer LastAssistName).
void DescribeZonePass(Teller& t);
// The passing that sets up a shot in the attacking zone: a short-handed
// defence on its heels, the attackers' positions, an extra pass, then the
// second assist to the first and the first to the shooter.
void DescribeZonePassPlay(Teller& t);
// The carrier tries to get past his defender, and how it ends.
void DescribePenetration(Teller& t);

}  // namespace kvx
