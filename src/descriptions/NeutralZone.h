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

}  // namespace kvx
