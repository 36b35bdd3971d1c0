#pragma once
// Goals: the summary line with the score, the goal call, a short-handed goal,
// late-game remarks, a goal confirmed by video review and one taken back.

#include "descriptions/Teller.h"

namespace kvx {

void DescribeGoalScored(Teller& t);
void DescribeGoalReview(Teller& t);
// A save that looked like a goal: told as a goal, then overturned by review.
void DescribeDisallowedGoal(Teller& t);
// Colour commentary after the goal call: the kind of goal, the home crowd, hat
// tricks and goal counts, power-play and overtime remarks. Leaves the kind it
// told in CurrentShotKind.
void DescribeGoalDetail(Teller& t);
// The home broadcaster's joke lines after a close home goal.
void PickGoalCatchphraseA(Teller& t);
void PickGoalCatchphraseB(Teller& t);

}  // namespace kvx
