#pragma once
// The game units of a side for every manpower state: forward units and defence
// pairs built from the side's unit tables, vacancies filled, each unit scored
// for the next shift.

namespace kvx {

struct Game;

// The units of a manpower state (own skaters against the other side's).
struct UnitRange {
  int First = 0;
  int Last = 0;
};
// The units built for a state; `daily` gives the short ranges of the daily line
// sets, `selection` the wider even-strength range (1..6) of the shift selection.
UnitRange UnitRangeFor(int own, int other, bool daily = false, bool selection = false);

// Rebuilds LineSlots and PairSlots of State.Side and their scores. A caller that
// has just updated the manpower state, with nothing it reads changed since, says
// so with `manpowerJustUpdated`.
void SetPlayersOnIce(Game& game, bool manpowerJustUpdated = false);
// Scores the units UnitsToBuild..UnitsMin of State.Side.
void ScoreUnitsForShift(Game& game);
// What ScoreUnitsForShift leaves besides the scores: the generator moved past
// the same draws, the shadow marks and the team's games played; the scores stay
// as they are.
void PassOverUnitScores(Game& game);

}  // namespace kvx
