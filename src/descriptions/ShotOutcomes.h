#pragma once
// What happens to a shot that does not go in: the save (its kind, a held puck,
// a great save, a lost stick, the goalie's save count), the rebound, a scramble
// along the boards, the missed and the blocked shot, who has the puck after the
// shot, the pass after a save, and a goalie coming out to play the puck.

#include "descriptions/Teller.h"

namespace kvx {

template <AnyTeller TellerT> void DescribeSave(TellerT& t);
template <AnyTeller TellerT> void DescribeRebound(TellerT& t);
// A scramble for the puck in the corner or along the boards (the puck-battle and
// dump-and-chase lines use it; the engine's own board battle is another routine).
template <AnyTeller TellerT> void DescribeLooseBoardBattle(TellerT& t);
template <AnyTeller TellerT> void DescribeMissedShot(TellerT& t);
template <AnyTeller TellerT> void DescribeBlockedShot(TellerT& t);
template <AnyTeller TellerT> void DescribePossessionAfterShot(TellerT& t);
template <AnyTeller TellerT> void DescribePassAfterShot(TellerT& t);
template <AnyTeller TellerT> void DescribeGoaliePlaysPuck(TellerT& t);

}  // namespace kvx
