#pragma once
// The schedule file (named by the league rules, "Sked.skd" by default) and the
// results file "SCORES" of a league folder.

#include <string>
#include <string_view>

#include "league/LeagueState.h"
#include "platform/files/HostPaths.h"

namespace kvx {

// The schedule file's name: the rules' name without surrounding blanks. A blank
// name, or one that is not a bare file name (it would reach outside the league
// folder), falls back to "Sked.skd".
std::string ScheduleFileName(const LeagueData& league);
// True when a (trimmed) name may be the schedule file: a bare file name that is
// not, in any case, the name of another file of the league.
bool IsUsableScheduleFileName(std::string_view name);

// The most games a schedule and results a "SCORES" file can hold: record numbers
// are Integers in the files that refer to them ("BOX" + number). A larger file is
// read up to these and reported.
constexpr int kMaxScheduleGames = 32767;
constexpr int kMaxResults = 32767;

// Reads the schedule into Schedule/GameCount, stamps ScheduleYear on every game and
// repairs the games in memory: games with a missing team, a team not in use or a
// later identical game are marked deleted ("D"). The file is not written: a load
// never shrinks a stored file (the next SaveSchedule drops the deleted games).
// Returns a message when the file holds more games than a schedule can (empty otherwise).
std::string LoadSchedule(const HostPaths& files, LeagueData& league);
// Writes the games of Schedule 1..GameCount that stay as consecutive records; the
// file then holds exactly those records.
void SaveSchedule(const HostPaths& files, LeagueData& league);
// Reads "SCORES" into Results/ResultCount; returns a message when the file holds
// more results than it can (empty otherwise).
std::string LoadScores(const HostPaths& files, LeagueData& league);
// Writes Results 1..ResultCount over records 1..ResultCount of "SCORES" (used when
// team numbers are renumbered); records beyond them are kept.
void SaveScores(const HostPaths& files, const LeagueData& league);

}  // namespace kvx
