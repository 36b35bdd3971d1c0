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
// The breakout's passer on `side`: positions 1..5 drawn until one holds a skater
// who is not `receiver` and has his stick (after 100 tries, any skater but the
// receiver); 0 when all 400 tries fail.
int FindPasser(Teller& t, int side, std::string_view receiver);
// The defending side (DefenseSide) clears a loose puck.
void DescribeDefensiveClear(Teller& t);

}  // namespace kvx
