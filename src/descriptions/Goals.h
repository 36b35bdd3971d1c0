#pragma once
// Goals: the summary line with the score, the goal call, a short-handed goal,
// late-game remarks, a goal confirmed by video review and one taken back.

#include "descriptions/Teller.h"

namespace kvx {

template <AnyTeller TellerT> void DescribeGoalScored(TellerT& t);
template <AnyTeller TellerT> void DescribeGoalReview(TellerT& t);
// A save that looked like a goal: told as a goal, then overturned by review.
template <AnyTeller TellerT> void DescribeDisallowedGoal(TellerT& t);
// Colour commentary after the goal call: the kind of goal, the home crowd, hat
// tricks and goal counts, power-play and overtime remarks. Leaves the kind it
// told in CurrentShotKind.
template <AnyTeller TellerT> void DescribeGoalDetail(TellerT& t);
// The home broadcaster's joke lines after a close home goal.
template <AnyTeller TellerT> void PickGoalCatchphraseA(TellerT& t);
template <AnyTeller TellerT> void PickGoalCatchphraseB(TellerT& t);

}  // namespace kvx
