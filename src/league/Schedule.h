#pragma once
// The schedule file (named by the league rules, "Sked.skd" by default) and the
// results file "SCORES" of a league folder.

#include <string>

#include "league/LeagueState.h"
#include "platform/files/HostPaths.h"

namespace kvx {

// The schedule file's name: the rules' name without surrounding blanks. A blank
// name, or one that is not a bare file name (it would reach outside the league
// folder), falls back to "Sked.skd".
std::string ScheduleFileName(const LeagueData& league);

// Reads the schedule into Schedule/GameCount, stamps ScheduleYear on every game,
// repairs the games and writes the schedule back (SaveSchedule).
void LoadSchedule(const HostPaths& files, LeagueData& league);
// Writes the games of Schedule 1..GameCount that stay as consecutive records; the
// file then holds exactly those records.
void SaveSchedule(const HostPaths& files, LeagueData& league);
// Reads "SCORES" into Results/ResultCount.
void LoadScores(const HostPaths& files, LeagueData& league);
// Writes Results 1..ResultCount over records 1..ResultCount of "SCORES" (used when
// team numbers are renumbered); records beyond them are kept.
void SaveScores(const HostPaths& files, const LeagueData& league);

}  // namespace kvx
