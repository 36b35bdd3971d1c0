#pragma once
// Goals: the summary line with the score, the goal call, a short-handed goal,
// late-game remarks, a goal confirmed by video review and one taken back.

#include "descriptions/Teller.h"

namespace kvx {

void DescribeGoalScored(Teller& t);
void DescribeGoalReview(Teller& t);
// A save that looked like a goal: told as a goal, then overturned by review.
void DescribeDisallowedGoal(Teller& t);

}  // namespace kvx
