#pragma once
// Play resolution: one play from the call of the side with the puck to the
// drawn outcome, handed on to the play-by-play writer, the clock and the display.

#include <cstdint>

namespace kvx {

struct Game;
namespace play {
enum class StateCode : std::uint8_t;
}

// Resolves the current play (or, with PreviewMode = 1, only computes its
// outcome weights, GoalChance and the turnover shares).
void FindResult(Game& game);

// The parts of FindResult, in the order it runs them.
// Per-play set-up; false when the play is not to be resolved here (a stop, a
// visible starting line-up, an internet client).
bool SetUpPlay(Game& game);
void ComputeGoalChance(Game& game);   // first stage of the goal chance
// The same, given the code of the play state (read from the state text once
// for the whole resolution).
void ComputeGoalChance(Game& game, play::StateCode state);
void ComputeRushGoalChance(Game& game);
void ComputePenaltyEraFactor(Game& game);
void ComputePenaltyWeights(Game& game);
void GatePenaltyWeights(Game& game);  // after the preview has returned
void ComputeOutcomeWeights(Game& game);  // weights by state and call, general adjustments, split
void ComputeOutcomeWeights(Game& game, play::StateCode state);
// Everything after the draw: the writer, bookkeeping, clock, display. It runs
// after SetUpPlay and the draw, and takes the manpower the set-up updated as
// standing.
void HandOffPlay(Game& game);
void FinishPlayResult(Game& game);

}  // namespace kvx
