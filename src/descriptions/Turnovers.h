#pragma once
// How the puck changes sides: a takeaway, a giveaway, a takeaway after a hit, a
// puck simply lost, a failed penetration; and two skaters battling for a loose
// puck with its winner.

#include "descriptions/Teller.h"

namespace kvx {

void DescribeTurnover(Teller& t);
// The battle for a loose puck; TurnoverSide wins it.
void DescribePuckBattle(Teller& t);

}  // namespace kvx
