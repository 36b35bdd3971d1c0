#pragma once
// Stoppages and the moments between plays: a frozen puck, icing, offside and the
// two-line pass, shoving after the whistle, line changes, a remark on the game
// situation, the end of a period or of the game, a team running out the clock,
// and naming the puck carrier before a giveaway.

#include "descriptions/Teller.h"

namespace kvx {

template <AnyTeller TellerT> void DescribeWhistle(TellerT& t);
template <AnyTeller TellerT> void DescribeIcing(TellerT& t);
template <AnyTeller TellerT> void DescribeOffside(TellerT& t);
template <AnyTeller TellerT> void DescribeAfterWhistle(TellerT& t);
template <AnyTeller TellerT> void DescribeLineChange(TellerT& t);
template <AnyTeller TellerT> void DescribeGameSituation(TellerT& t);
template <AnyTeller TellerT> void DescribeEndOfPeriod(TellerT& t);
template <AnyTeller TellerT> void DescribeRunOutClock(TellerT& t);
template <AnyTeller TellerT> void DescribeGiveawayCarrier(TellerT& t);

}  // namespace kvx
