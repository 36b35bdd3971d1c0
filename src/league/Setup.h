#pragma once
// Loading and saving the user's set-up: the start-up loader that reads the data
// drive, the recent leagues, the set-up record and the sound list, fills missing
// marker groups, repairs out-of-range values, rewrites the stock report layouts,
// loads the league rules, builds the name tables and writes the set-up back.

#include <functional>
#include <string>

#include "league/LeagueRules.h"
#include "league/SetupRecord.h"

namespace kvx {

class HostPaths;
struct LeagueData;
struct SetupState;

// Work of other parts of the program that the set-up loader starts. A service that
// is not given is skipped, and the marker that asks for it stays unset so that a
// later load with the service still runs it.
struct SetupServices {
  // Default sound file names of every event, and the default organ and music names.
  std::function<void(SoundListRecord&)> SetDefaultSoundTable;
  std::function<void(SoundListRecord&)> SetDefaultMusicTable;
};

// "HockeySetup" followed by the edition year and ".dat", in the program folder.
std::string SetupFileName(const SetupState& setup);

// The whole start-up load; ends with SaveSetup. Returns how the league rules loaded.
LeagueLoadResult LoadSetup(const HostPaths& files, SetupState& setup, LeagueData& league,
                           const SetupServices& services = {});
// Writes the sound list and the set-up record (with the active league folder).
void SaveSetup(const HostPaths& files, SetupState& setup, const LeagueData& league);

}  // namespace kvx
