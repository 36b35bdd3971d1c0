#pragma once
// How the puck changes sides: a takeaway, a giveaway, a takeaway after a hit, a
// puck simply lost, a failed penetration; and two skaters battling for a loose
// puck with its winner.

#include "descriptions/Teller.h"

namespace kvx {

template <AnyTeller TellerT> void DescribeTurnover(TellerT& t);
// The battle for a loose puck; TurnoverSide wins it.
template <AnyTeller TellerT> void DescribePuckBattle(TellerT& t);

}  // namespace kvx
