#pragma once
// Rushes and zone entries: the rush after a turnover, the rush going on with its
// passes, skaters getting past the defence or falling, a defender beaten, the
// puck carried over the blue line, and a retreat.

#include "descriptions/Teller.h"

namespace kvx {

template <AnyTeller TellerT> void DescribeRushStart(TellerT& t);
template <AnyTeller TellerT> void DescribeRushAdvance(TellerT& t);
template <AnyTeller TellerT> void DescribeSkatePast(TellerT& t);
template <AnyTeller TellerT> void DescribeSkaterFall(TellerT& t);
template <AnyTeller TellerT> void DescribeBeatDefender(TellerT& t);
// The offense carries the puck over the blue line (the skater is PairReceiverName).
template <AnyTeller TellerT> void DescribeZoneEntry(TellerT& t);
template <AnyTeller TellerT> void DescribeRetreat(TellerT& t);

}  // namespace kvx
