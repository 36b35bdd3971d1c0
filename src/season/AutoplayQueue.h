#pragma once
// The autoplay queue: schedule games marked "N" are played one after another in
// season order (September first), and on one date every all-computer game before
// any game with a human coach. The queue lives in the schedule's status marks.

#include <string_view>

#include "league/LeagueState.h"

namespace kvx {

constexpr int kNoGameKey = 1232;

// The season month (September 1 .. August 12) of a calendar month.
int SeasonMonthOf(int calendarMonth);
// 100 x season month + day: September 1 is 101, August 31 is 1231.
int SeasonOrderKey(int calendarMonth, int day);

bool IsQueued(const GameRecord& g);
bool IsAllComputer(const GameRecord& g);
bool AnyQueued(const LeagueData& league);

// The queued game to play next (0 when none): the smallest key among all-computer
// games not after the first human game, unless some queued game comes earlier
// still; the earlier game in the schedule on equal keys.
int PickNextGame(const LeagueData& league);

// Queues the unplayed games of a range, as the four play buttons do:
// 1 the day, 2 everything through the day (the season starts in August here),
// 3 the month, 4 every game. Returns how many games were queued.
int QueueRange(LeagueData& league, int which, int calendarMonth, int day);

// Every queued game goes back to unplayed.
void UnqueueAll(LeagueData& league);

}  // namespace kvx
