#pragma once
// The per-player values a team load derives for a game side: minutes and rates
// per 60 minutes by statistics scope (1 real life, 2 replay season), shooting,
// fight and penalty rates, salary, shift length and starting stamina, line time
// shares and projected ice time. They live in GameSides, are rebuilt at every
// load of the side and never saved; slots of players who do not belong to the
// loaded team keep what an earlier load left.

#include "league/EraRecord.h"
#include "league/LeagueState.h"
#include "league/Random.h"

namespace kvx {

// The era record of a season year; a year the table does not cover reads as zeros.
EraRecord EraFor(const LeagueData& league, int year);
// The same row read in place, for loops that look it up for every player.
const EraRecord& EraRow(const LeagueData& league, int year);

// Fills the rate tables of side sides.Side for the players of team sides.TeamNo
// (nothing when TeamNo is 0). A player's year 0 becomes the team's season year.
void ComputePlayerGameRatings(LeagueData& league, GameSides& sides, RandomState& random);

// Salary in thousands of SidePlayers(Side, playerIndex), from his ratings, real
// production and games; needs the real-scope rates of the same load.
double ComputePlayerSalary(const LeagueData& league, GameSides& sides, int playerIndex);

// Byte1482 from salary and age, and the salary cap, for the team's players of the side.
void ComputeSalaryAgeValue(GameSides& sides);

// ExpectedShift and Stamina of the side's skaters of team TeamNo; every goalie
// slot gets 360000 and 100.
void ComputeShiftAndStamina(const LeagueData& league, GameSides& sides);

// Usage weights of team TeamNo's game plan as whole percentages per unit.
void ComputeLineTimeShares(const LeagueData& league, GameSides& sides);

// ProjectedMinutes of all 50 slots of the side from shares, unit places and depth.
void ProjectPlayerIceTime(const LeagueData& league, GameSides& sides);

// Takes players with little real power-play time off the power-play units and
// charts, then closes the gaps in the power-play charts. Returns true when a
// place or rank changed; the caller then fills the emptied places (autofill
// with inactive players allowed).
bool AssignLowUsageSlots(GameSides& sides);

}  // namespace kvx
