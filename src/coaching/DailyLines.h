#pragma once
// Preparing a side's unit tables for a game: the day's saved line set, players
// who cannot play taken out, gaps closed, and the units of every manpower state
// completed and written back.

namespace kvx {

struct Game;

// Works on side State.Side; nothing for a side above 2.
void ApplyDailyLineSet(Game& game);

}  // namespace kvx
