#pragma once
// Breakouts and the neutral zone: the carrier skating up ice.

#include "descriptions/Teller.h"

namespace kvx {

void DescribeSkateToNeutralZone(Teller& t);
// A pass back or across during the breakout.
void DescribeBackPass(Teller& t);

}  // namespace kvx
