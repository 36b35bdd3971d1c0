#pragma once
// Bringing a roster down to the league's roster size: the players with the
// least real ice time go to the free agents, while enough goalies stay.

#include <vector>

#include "league/LeagueState.h"
#include "league/Random.h"
#include "platform/files/HostPaths.h"

namespace kvx {

// Releases players of team TeamNo from side Side until the team has no more than
// the rules' roster size (nothing with "No Limit"). Each released player becomes a
// free agent (Team 999), is written to "RKPLAYER" at once, and leaves the team's
// roster; the caller saves the team afterwards. Returns the released slots in order.
std::vector<int> ReleasePlayersToRosterLimit(const HostPaths& files, LeagueData& league, GameSides& sides,
                                             RandomState& random);

}  // namespace kvx
