#pragma once
// A finished league or playoff game carried into the season records of its two
// teams and their players (in memory; the post-game processing saves them):
// team counters, last-game values, streaks, suspensions, injury ends, goalie
// decisions and shutouts, single-game highs, home splits, team lines, and then
// the standings.

#include "engine/Game.h"
#include "results/ResultsState.h"

namespace kvx {

// Part A for State.Side (the side's team and players).
void AddSideStatistics(Game& game, ResultsState& results, int side);
// Part B after both sides: winner and loser, wins, losses, ties, overtime losses,
// streaks, home record, last ten results, division record.
void UpdateStandings(Game& game, ResultsState& results);

// The division of team n (twelve teams a division).
inline int DivisionOfTeam(int team) { return (team + 11) / 12; }

}  // namespace kvx
