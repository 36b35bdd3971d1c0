#pragma once
// Rushes and zone entries: the rush after a turnover, the rush going on with its
// passes, skaters getting past the defence or falling, a defender beaten, the
// puck carried over the blue line, and a retreat.

#include "descriptions/Teller.h"

namespace kvx {

void DescribeRushStart(Teller& t);
void DescribeRushAdvance(Teller& t);
void DescribeSkatePast(Teller& t);
void DescribeSkaterFall(Teller& t);
void DescribeBeatDefender(Teller& t);
// The offense carries the puck over the blue line (the skater is PairReceiverName).
void DescribeZoneEntry(Teller& t);
void DescribeRetreat(Teller& t);

}  // namespace kvx
