#pragma once
// The recently used league folders ("Hockey-Recent" in the data root; entry 1 is
// the active league) and opening a league.

#include <string_view>

#include "league/LeagueRules.h"
#include "league/Setup.h"

namespace kvx {

class HostPaths;
struct LeagueData;
struct SetupState;

// Reads the list and makes entry 1 the league folder (the data root's seasons
// folder when the list has no usable first entry); creates that folder.
void LoadRecentLeagues(const HostPaths& files, SetupState& setup, LeagueData& league);
// Rewrites the list without duplicates and too-short entries, then makes entry 1
// the league folder.
void SaveRecentLeagues(const HostPaths& files, SetupState& setup, LeagueData& league);
// Makes LeagueFolder end in exactly one "\".
void NormalizeLeagueFolder(LeagueData& league);

using OpenLeagueResult = LeagueLoadResult;
// Switches to the chosen league folder: refuses one that cannot be entered (the
// message is the folder followed by " is not available!", and nothing changes);
// otherwise puts it first in the list and loads its set-up, rules, teams,
// schedule and record book.
OpenLeagueResult OpenLeague(const HostPaths& files, SetupState& setup, LeagueData& league,
                            std::string_view chosenRecent, const SetupServices& services = {});

}  // namespace kvx
