#pragma once
// The playoff record "RKPLAYOFF": loading repairs it, re-seeds round 2 when asked,
// moves series winners on and writes it back, so that the bracket always agrees
// with the wins recorded.

#include "league/LeagueState.h"
#include "platform/files/HostPaths.h"

namespace kvx {

// The series a winner of series s moves into (0 = the champion's slot), for s 1..15.
int NextSeries(int series);
// The other series of the winner's bracket half in the next round; from round 2 on
// the next series itself.
int SisterSeries(int series);

// The repairs and bracket steps of a load, on a record in memory. sideOneSeasonYear
// is the season year of the team on game side 1 (0 when no team is there), which
// decides the bracket defaults of a new record.
void AdvancePlayoffBracket(PlayoffRecord& playoffs, const LeagueData& league, int sideOneSeasonYear);

// Reads "RKPLAYOFF" into Playoffs, applies AdvancePlayoffBracket and saves.
void LoadPlayoffs(const HostPaths& files, LeagueData& league, const GameSides& sides);
void SavePlayoffs(const HostPaths& files, const LeagueData& league);

}  // namespace kvx
