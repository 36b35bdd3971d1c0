#pragma once
// Game roster limits, player availability and the computer general manager's
// dressed roster: who may dress for a game, how many skaters and goalies a side
// dresses, and which of them the general manager dresses or scratches. Every
// routine works on side sides.Side for team sides.SideTeam(Side) (callers set
// TeamNo to it) and changes only the side's player copies (Status) and the
// side's availability marks; the caller saves the team when the change is to last.

#include "league/LeagueState.h"
#include "league/Random.h"

namespace kvx {

// DressLimit(Side) and the goalie limit ActiveCount2(Side) from the league rules.
void SetGameRosterLimits(const LeagueData& league, GameSides& sides);
// Unavailable and AvailableToday of one slot for the side's date; may repair
// the player's availability window, inactive periods, injury date and faceoff rating.
void UpdatePlayerAvailabilityForDate(const LeagueData& league, GameSides& sides, int slot);
// Brings every slot of the side up to date (unless settled during a game) and
// counts the dressed skaters, goalies, forwards, defencemen and centres.
void CountActivePlayersForGame(const LeagueData& league, GameSides& sides, RandomState& random);
// 'F' or 'D' for the skater in the slot; a two-way player is drawn afresh at every call.
char ClassifySkater(const GameSides& sides, RandomState& random, int slot);
// The general manager's pass over the side before a game.
void ComputerGmSetDressedRoster(const LeagueData& league, GameSides& sides, RandomState& random);

// The pick routines: each scores the side's candidates and scratches or
// dresses the best one (nothing when there is none). Read CorePlayer and the
// counts; exposed for tests. Each returns false when the side had no candidate
// at all: then nothing was drawn or changed, so calling it again does nothing
// either and a caller repeating it may stop.
bool ScratchOneForward(const LeagueData& league, GameSides& sides, RandomState& random);
bool ScratchOneDefenceman(const LeagueData& league, GameSides& sides, RandomState& random);
bool DressOneForward(const LeagueData& league, GameSides& sides, RandomState& random);
bool DressOneDefenceman(const LeagueData& league, GameSides& sides, RandomState& random);
bool ScratchOneGoalie(const LeagueData& league, GameSides& sides, RandomState& random);
bool DressOneGoalie(const LeagueData& league, GameSides& sides, RandomState& random);

// The pace values of a player for a season year.
struct PlayerPace {
  int Missed = 0;      // the team's games played less the player's replay games
  double Ratio = 0;    // the side's scheduled games over the era's games per team
  int PlayTarget = 0;  // real games scaled to the schedule
  int ToMiss = 0;      // real games missed scaled to the schedule
  int Diff = 0;        // games the player should still miss
  int ToPlay = 0;      // games the player should still play
};
PlayerPace ComputePlayerPace(const LeagueData& league, const GameSides& sides, int slot, int year);

}  // namespace kvx
