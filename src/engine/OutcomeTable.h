#pragma once
// The outcome table of one play: the shot weight split into goals, saves,
// blocks and misses, the turnover shares, the per-mille weights laid end to end
// in a fixed order and the one RandomInt(1000) draw that picks the result.

#include <array>
#include <bit>
#include <cstdint>

#include "engine/GameState.h"
#include "engine/PlayCodes.h"

namespace kvx {

struct Game;
struct CalibrationTeams;

// Manpower of a side: its skaters, a pulled goalie's extra attacker counted.
inline int Manpower(const GameState& s, int side) {
  return s.Skaters(side) + s.GoaliePulled(side) * s.ExtraAttacker(side);
}
// Manpower of the side with the puck minus that of the defending side.
inline int ManpowerDifference(const GameState& s) { return Manpower(s, s.OffenseSide) - Manpower(s, s.DefenseSide); }
// The defending side has pulled its goalie for an extra attacker.
inline bool EmptyNet(const GameState& s) { return s.GoaliePulled(s.DefenseSide) * s.ExtraAttacker(s.DefenseSide) == 1; }
// What the goal chance is divided by for the league's goal factor: the factor,
// or 1 when it is 0 (either sign; all its bits but the sign clear). Adding 0 or
// 1 gives exactly that with no jump, which every play would otherwise take on
// the same figure. The 1 is made from its bits under a mask: a bool turned
// into a double was compiled as a jump over loading the 1.
inline double GoalDivisor(double factor) {
  const std::uint64_t zero = (std::bit_cast<std::uint64_t>(factor) << 1) == 0;
  return factor + std::bit_cast<double>(-zero & std::bit_cast<std::uint64_t>(1.0));
}

// On-target share o and miss share m of the play's shot attempts.
struct ShotSplitFactors {
  double OnTarget = 0.53;
  double MissShare = 0.51;
};

// The steps below take what the caller read of the play once: nothing while
// the weights are made changes the state, the call, the skaters or the pulled
// goalies (each step read the manpower and the empty net afresh).
// Shares of a turnover that become "TO-NEUTRAL", "TO-DEFENSE" and "TO-RUSH",
// given the play's state and call and the ManpowerDifference.
void SetTurnoverShares(Game& game, play::StateCode state, play::CallCode call, int d);
// The on-target and miss shares of the play's shots (before the scoring form),
// given the ManpowerDifference and whether the play is a rush.
ShotSplitFactors ComputeShotSplitFactors(Game& game, int d, bool rush);
// Splits ShotWeight into the goal, save, block and miss weights and sets the
// turnover remainder; runs in preview mode too. Given the ManpowerDifference
// and the EmptyNet.
void SplitShotWeight(Game& game, const ShotSplitFactors& f, const CalibrationTeams& teams, int d, bool emptyNet);
// The changes made after the preview has returned, just before the table.
void AdjustWeightsBeforeDraw(Game& game);

// Boundaries b1..b12 of the table (index 0 unused); sets OffsideWeight and
// ClearWeight to 0 where a pulled goalie rules them out.
std::array<int, 13> BuildOutcomeTable(Game& game);
// Reads the result off the table for a drawn r (1..1000): which range holds r
// (1..12, 13 for the turnover above b12).
int OutcomeRange(const std::array<int, 13>& b, int r);
// The table, the draw and the refinements of the result into CurrentPlayResult
// (with PenaltyCalled, PenaltyEvent, the fight and the screening forward).
void DrawPlayResult(Game& game);

}  // namespace kvx
