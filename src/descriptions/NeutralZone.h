#pragma once
// Breakouts and the neutral zone: the carrier skating up ice.

#include "descriptions/Teller.h"

namespace kvx {

void DescribeSkateToNeutralZone(Teller& t);
// A pass back or across during the breakout.
void DescribeBackPass(Teller& t);
// A pass ahead out of the zone; the receiver becomes the carrier.
void DescribeBreakoutPass(Teller& t);
// The receiver carries the puck up ice and becomes the carrier.
void DescribeCarryUpIce(Teller& t);
// How the team with the puck sets up its breakout: the breakout player, a
// delayed offside or a regroup, the passes of the breakout, pressure, a battle.
void DescribeBreakoutSetup(Teller& t);
// Through the neutral zone: carry the puck in or dump it in.
void DescribeNeutralZoneAdvance(Teller& t);
// The defending side (DefenseSide) clears a loose puck.
void DescribeDefensiveClear(Teller& t);

}  // namespace kvx
