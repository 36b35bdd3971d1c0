#pragma once
// Stoppages and the moments between plays: a frozen puck, icing, offside and the
// two-line pass, shoving after the whistle, line changes, a remark on the game
// situation, the end of a period or of the game, a team running out the clock,
// and naming the puck carrier before a giveaway.

#include "descriptions/Teller.h"

namespace kvx {

void DescribeWhistle(Teller& t);
void DescribeIcing(Teller& t);
void DescribeOffside(Teller& t);
void DescribeAfterWhistle(Teller& t);
void DescribeLineChange(Teller& t);
void DescribeGameSituation(Teller& t);
void DescribeEndOfPeriod(Teller& t);
void DescribeRunOutClock(Teller& t);
void DescribeGiveawayCarrier(Teller& t);

}  // namespace kvx
