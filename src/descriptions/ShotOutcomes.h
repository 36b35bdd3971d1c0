#pragma once
// What happens to a shot that does not go in: the save (its kind, a held puck,
// a great save, a lost stick, the goalie's save count), the rebound, a scramble
// along the boards, the missed and the blocked shot, who has the puck after the
// shot, the pass after a save, and a goalie coming out to play the puck.

#include "descriptions/Teller.h"

namespace kvx {

void DescribeSave(Teller& t);
void DescribeRebound(Teller& t);
// A scramble for the puck in the corner or along the boards (the puck-battle and
// dump-and-chase lines use it; the engine's own board battle is another routine).
void DescribeLooseBoardBattle(Teller& t);
void DescribeMissedShot(Teller& t);
void DescribeBlockedShot(Teller& t);
void DescribePossessionAfterShot(Teller& t);
void DescribePassAfterShot(Teller& t);
void DescribeGoaliePlaysPuck(Teller& t);

}  // namespace kvx
