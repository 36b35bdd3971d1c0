#pragma once
// Shots: the passes that led to a shot, the shot by its kind and the shooter's
// place in the set play, weak shots and whiffs, a screening forward's deflection
// (which changes the shooter and draws the result again), a stick broken on a
// missed shot, a shot that leaves the ice, a shooter's drought and a defender
// whose stick breaks during a play.

#include <string>

#include "descriptions/ShotKinds.h"
#include "descriptions/Teller.h"

namespace kvx {

template <AnyTeller TellerT> void DescribeShotAttempt(TellerT& t);
template <AnyTeller TellerT> void DescribeDeflection(TellerT& t);
template <AnyTeller TellerT> void DescribeShotOutOfPlay(TellerT& t);
template <AnyTeller TellerT> void DescribeShooterDrought(TellerT& t);
template <AnyTeller TellerT> void PickBrokenStickSkater(TellerT& t);

// The noun of a shot kind ("slap shot", "rebound shot", ...). A string, not a
// view: a text set from a whole string moves in one word.
const std::string& ShotWordOf(const std::string& kind);

}  // namespace kvx
