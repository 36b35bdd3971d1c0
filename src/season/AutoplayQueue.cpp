/*
 * Keeps the autoplay queue in the Status marks of the schedule and has no state of its own:
 * QueueRange turns "U" into "N", and UnqueueAll turns "N" back into "U". PickNextGame only reads
 * the marks, so the picked game's Status must change before the next call, or the same game comes
 * back. Dates are compared through SeasonOrderKey, so a season that crosses New Year sorts as
 * plain integers.
 */
#include "season/AutoplayQueue.h"

namespace kvx {

int SeasonMonthOf(int calendarMonth) { return calendarMonth <= 8 ? calendarMonth + 4 : calendarMonth - 8; }

// January 15 gives 100 x 5 + 15 = 515, which sorts after December 31 at 431.
int SeasonOrderKey(int calendarMonth, int day) { return 100 * SeasonMonthOf(calendarMonth) + day; }

bool IsQueued(const GameRecord& g) { return g.Status.Text() == "N"; }

bool IsAllComputer(const GameRecord& g) { return g.Coach(1).Text() == "C" && g.Coach(2).Text() == "C"; }

bool AnyQueued(const LeagueData& league) {
  for (int n = 1; n <= league.GameCount; ++n)
    if (IsQueued(league.Schedule[static_cast<std::size_t>(n)])) return true;
  return false;
}

int PickNextGame(const LeagueData& league) {
  auto game = [&](int n) -> const GameRecord& { return league.Schedule[static_cast<std::size_t>(n)]; };
  auto key = [&](int n) { return SeasonOrderKey(game(n).Month, game(n).Day); };
  int human = kNoGameKey;
  for (int n = 1; n <= league.GameCount; ++n)
    if (IsQueued(game(n)) && !IsAllComputer(game(n)) && key(n) < human) human = key(n);
  int pick = 0, pickKey = kNoGameKey;
  for (int n = 1; n <= league.GameCount; ++n)
    if (IsQueued(game(n)) && IsAllComputer(game(n)) && key(n) <= human && key(n) < pickKey) {
      pick = n;
      pickKey = key(n);
    }
  bool earlier = false;
  for (int n = 1; n <= league.GameCount && !earlier; ++n) earlier = IsQueued(game(n)) && key(n) < pickKey;
  // Reached only when no all-computer game qualified, with pickKey still at 1232. With a human
  // game at 105 and a computer game at 106, the computer game fails key <= human, and this pass
  // picks the human one.
  if (earlier) {
    pick = 0;
    pickKey = kNoGameKey + 1;
    for (int n = 1; n <= league.GameCount; ++n)
      if (IsQueued(game(n)) && key(n) < pickKey) {
        pick = n;
        pickKey = key(n);
      }
  }
  return pick;
}

int QueueRange(LeagueData& league, int which, int calendarMonth, int day) {
  int queued = 0;
  for (int n = 1; n <= league.GameCount; ++n) {
    GameRecord& g = league.Schedule[static_cast<std::size_t>(n)];
    if (g.Status.Text() != "U") continue;
    const int m = g.Month;
    bool match = false;
    switch (which) {
      case 1: match = m == calendarMonth && g.Day == day; break;
      case 2:
        match = m == calendarMonth && g.Day <= day;
        // March 10 takes August to December, January and February whole, besides March 1 to 10.
        if (calendarMonth >= 1 && calendarMonth <= 7) match = match || m < calendarMonth || m > 7;
        if (calendarMonth >= 8 && calendarMonth <= 12) match = match || (m > 7 && m < calendarMonth);
        break;
      case 3: match = m == calendarMonth; break;
      case 4: match = true; break;
      default: break;
    }
    if (match) {
      g.Status = "N";
      ++queued;
    }
  }
  return queued;
}

void UnqueueAll(LeagueData& league) {
  for (int n = 1; n <= league.GameCount; ++n) {
    GameRecord& g = league.Schedule[static_cast<std::size_t>(n)];
    if (IsQueued(g)) g.Status = "U";
  }
}

}  // namespace kvx
