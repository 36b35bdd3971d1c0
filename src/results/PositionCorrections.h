#pragma once
// A one-time repair of the forward positions of a league built from one season:
// centres are decided from the players' real-life faceoffs, a table of per-player
// corrections is applied, depth values of lost positions are cleared and every
// team's lines are rebuilt at its next load. The rules' marker makes it run once.
//
// The table of corrections names real players; none is shipped. The mechanism
// works on whatever rows a caller gives it.

#include <string>
#include <vector>

#include "league/LeagueState.h"
#include "platform/files/HostPaths.h"

namespace kvx {

constexpr std::uint8_t kPositionPatchMarker = 188;

struct PositionCorrection {
  enum class Kind { SetFlags, ClearCentre, ClearCentreWithoutFaceoffs };
  std::string FullName;  // first name, a blank, last name, compared exactly
  Kind What = Kind::SetFlags;
  int LW = 0, C = 0, RW = 0;  // for SetFlags
};

// The shipped table: empty.
std::vector<PositionCorrection> ShippedPositionCorrections();

// True when the league needs the repair: the first player's season year is 2024
// (or 2025 in a folder ending "Projection\") and the rules lack the marker.
bool NeedsPositionCorrections(const LeagueData& league);

// The corrections of one player (real-life ice time of 50 seconds or more).
void CorrectPlayerPositions(PlayerRecord& p, const std::vector<PositionCorrection>& table);

// The whole repair: marker saved first, then every player and game plan.
void ApplyPositionCorrections(const HostPaths& files, LeagueData& league, const std::vector<PositionCorrection>& table);

}  // namespace kvx
