#pragma once
// Rushes and zone entries.

#include "descriptions/Teller.h"

namespace kvx {

// The offense carries the puck over the blue line (the skater is PairReceiverName).
void DescribeZoneEntry(Teller& t);

}  // namespace kvx
