#pragma once
// The team store of a league: saving a loaded side, reading every team and game
// plan of the league, writing all team records, and creating a new team.

#include <string>

#include "league/LeagueState.h"
#include "league/SetupState.h"
#include "platform/files/SaveJournal.h"

namespace kvx {

// Writes team `TeamNo` from game side `Side`: team record, game plan, team sounds
// and the side's players. Ignores team numbers above 288.
void SaveTeam(const HostPaths& files, LeagueData& league, GameSides& sides);
// The same writes added to a save journal that the caller commits with others.
void StageTeam(const HostPaths& files, LeagueData& league, GameSides& sides, SaveJournal& save);

// Reads all 288 team records and the game plans of the teams in use, repairs them,
// rebuilds the league-wide team tables, and converts a game-plan file of the old
// 15000-byte layout.
void LoadAllTeams(const HostPaths& files, LeagueData& league);

// Writes Teams(1..288) to "RKTEAMS".
void SaveAllTeams(const HostPaths& files, const LeagueData& league);

// Creates team `newTeamSlot` named `newTeamName` and saves it; leaves the main
// window's refresh flags in `setup`.
void CreateNewTeam(const HostPaths& files, LeagueData& league, SetupState& setup, GameSides& sides,
                   int newTeamSlot, const std::string& newTeamName);

// Teams of a full league in a season year.
int EraTeamCountForYear(int seasonYear);

// True when "RKgameplan" holds the old 15000-byte records. Besides the length rule
// of the old program (longer than 10000 bytes, shorter than 0.8 x 30000 bytes per
// team up to the highest team in use), a file is taken as current when its length
// is a whole number of current records or when any current-layout record of a team
// in use carries the current markers: a current file whose last teams were never
// written is short too, and converting it would destroy every plan.
bool GamePlanFileIsOld(const HostPaths& files, const LeagueData& league, int highestTeamInUse);

}  // namespace kvx
