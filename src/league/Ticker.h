#pragma once
// The league's score ticker "RkTicker": items appended while league and playoff
// games run, shown by the game screen beside the game in progress.

#include <string>

#include "league/LeagueState.h"
#include "league/TickerItem.h"
#include "platform/files/HostPaths.h"

namespace kvx {

// What an item is built from: the parts of the game in progress that the ticker
// reads, and the two values it changes (HomeRinkCode and the note text).
struct TickerGame {
  int HomeRinkCode = 0;  // key of the next item; raised by one at every append
  int SeasonMonth = 0;
  int SeasonDay = 0;
  int Period = 0;
  int ClockSeconds = 0;
  std::string GameOver;  // "Y" when the game is over
  VbArray<int, 1, 2> SideTeam;
  VbArray<int, 1, 2> Score;
  // The note the play-by-play keeps (the last goal's remark); the ticker may replace it.
  std::string GoalieSavesText;
  // Per side, the goalie on the ice: his last name and his saves in this game.
  VbArray<std::string, 1, 2> GoalieLastName;
  VbArray<int, 1, 2> GoalieSaves;
};

// Builds one item from the game and appends it to "RkTicker".
void AppendTickerResult(const HostPaths& files, const LeagueData& league, TickerGame& game);

}  // namespace kvx
