#pragma once
// Saved rink formations of the program folder: the master "RkDisplay" and the
// working copy "RkDisplay.dat" that the game reads.

#include <string>

#include "league/LeagueState.h"
#include "platform/files/HostPaths.h"

namespace kvx {

// Restores the working copy from the master when it is damaged (under 100 bytes)
// and reads it into SavedDisplays. gameFolder is the program folder (Windows form).
// A working copy with more than kMaxSavedFormations records is read up to them and
// reported through the returned message (empty otherwise).
constexpr int kMaxSavedFormations = 32767;
std::string LoadDisplaySettings(const HostPaths& files, const std::string& gameFolder, LeagueData& league);
// Rewrites the master with the active formations sorted by zone and puck carrier,
// then reads the working copy again.
void CreateDisplaySettings(const HostPaths& files, const std::string& gameFolder, LeagueData& league);

}  // namespace kvx
