#pragma once
// Breakouts and the neutral zone: the carrier skating up ice.

#include "descriptions/Teller.h"

namespace kvx {

template <AnyTeller TellerT> void DescribeSkateToNeutralZone(TellerT& t);
// A pass back or across during the breakout.
template <AnyTeller TellerT> void DescribeBackPass(TellerT& t);
// A pass ahead out of the zone; the receiver becomes the carrier.
template <AnyTeller TellerT> void DescribeBreakoutPass(TellerT& t);
// The receiver carries the puck up ice and becomes the carrier.
template <AnyTeller TellerT> void DescribeCarryUpIce(TellerT& t);
// How the team with the puck sets up its breakout: the breakout player, a
// delayed offside or a regroup, the passes of the breakout, pressure, a battle.
template <AnyTeller TellerT> void DescribeBreakoutSetup(TellerT& t);
// Through the neutral zone: carry the puck in or dump it in.
template <AnyTeller TellerT> void DescribeNeutralZoneAdvance(TellerT& t);
// The breakout's passer on `side`: positions 1..5 drawn until one holds a skater
// who is not `receiver` and has his stick (after 100 tries, any skater but the
// receiver); 0 when all 400 tries fail.
template <AnyTeller TellerT> int FindPasser(TellerT& t, int side, std::string_view receiver);
// The defending side (DefenseSide) clears a loose puck.
template <AnyTeller TellerT> void DescribeDefensiveClear(TellerT& t);

}  // namespace kvx
