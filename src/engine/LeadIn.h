#pragma once
// The lead-in of a play: before its result is told, how the puck got there -
// the late-game push, a pulled goalie, line changes, the game situation, the
// breakout, the neutral-zone advance and zone entry, the zone pass, the
// carrier and the pass to him, a retreat, a penetration, rush moves, a frozen
// puck, a board battle, a broken stick and a delayed penalty. The wording of
// most lines belongs to the description routines; this decides which of them
// run, in which order and under which conditions.

#include "engine/WriterHelpers.h"

namespace kvx {

struct Game;

// Runs every lead-in step on the current play, after the clock checks and
// before the first play-log entry of the play. Returns the play's result as
// the lead-in worked it out (no step of it changes the result).
writer::Result WriteLeadIn(Game& game);

// The moves of a rush called "RUSH": the lone skater's dekes on a breakaway,
// a pass across on an odd-man rush.
void TellRushMoves(Game& game);

}  // namespace kvx
