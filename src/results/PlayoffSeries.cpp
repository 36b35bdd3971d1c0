/*
 * Enters a finished playoff game into the bracket held in League.Playoffs. UpdatePlayoffSeries
 * finds the winner, adds the win, files the game and, once the series is decided, moves the winner
 * on; StagePlayoffSeries then stages the whole bracket. Each call adds a win, so a game must be
 * passed only once.
 */
#include "results/PlayoffSeries.h"

#include <algorithm>

#include "platform/text/Basic.h"

namespace kvx {

// February counts as 28 days; December 31 becomes January 1.
void NextPlayoffDay(int& month, int& day) {
  ++day;
  const bool longMonth = month == 1 || month == 3 || month == 5 || month == 7 || month == 8 || month == 10 || month == 12;
  if ((month == 2 && day > 28) || (longMonth && day > 31) || (month != 2 && !longMonth && day > 30)) {
    day = 1;
    ++month;
  }
  if (month > 12) month = 1;
}

namespace {

// Each pair of series has a preferred successor and turns to its neighbour when both places there
// are taken. Series 15 has none and gives 0.
int NextSeriesOf(const PlayoffRecord& po, int k) {
  auto full = [&](int n) { return po.SeriesHomeTeam(n) != 0 && po.SeriesRoadTeam(n) != 0; };
  if (k == 1 || k == 2) return full(9) ? 10 : 9;
  if (k == 3 || k == 4) return full(10) ? 9 : 10;
  if (k == 5 || k == 6) return full(11) ? 12 : 11;
  if (k == 7 || k == 8) return full(12) ? 11 : 12;
  if (k == 9 || k == 10) return 13;
  if (k == 11 || k == 12) return 14;
  if (k == 13 || k == 14) return 15;
  return 0;
}

std::string CityOf(const Game& game, int side) {
  const int team = game.State.SideTeam(side);
  return team >= 1 && team <= kMaxTeams ? Trim(game.League.Teams(team).City.Text()) : "";
}

}  // namespace

void UpdatePlayoffSeries(Game& game, ResultsState&) {
  const GameState& s = game.State;
  PlayoffRecord& po = game.League.Playoffs;
  const int k = s.SeriesNo;
  if (k < 1 || k > 15) return;
  const int w = s.Score(1) + s.ShootoutGoals(1) >= s.Score(2) + s.ShootoutGoals(2) ? 1 : 2;
  po.LastGameScore(k) = static_cast<std::uint8_t>(std::clamp(s.Score(1), 0, 255));
  po.LastGameScore(k + 16) = static_cast<std::uint8_t>(std::clamp(s.Score(2), 0, 255));
  // The shootout winner gets one extra goal: 3-3 becomes 4-3. Side 2's score lies 16 places after
  // side 1's.
  if (s.ShootoutGoals(1) != s.ShootoutGoals(2)) ++po.LastGameScore(k + 16 * (w - 1));
  po.LastGameMonth(k) = static_cast<std::uint8_t>(s.CalendarMonth);
  po.LastGameDay(k) = static_cast<std::uint8_t>(s.SeasonDay);
  int month = po.LastGameMonth(k), day = s.SeasonDay;
  NextPlayoffDay(month, day);

  const int round = std::clamp(s.SeriesRound, 0, 5);
  // Compared with wins, so this is the number of wins needed, not of games.
  const int needed = po.SeriesLength(round);
  bool decided = false;
  const int winnerTeam = s.SideTeam(w);
  if (winnerTeam == po.SeriesRoadTeam(k)) {
    ++po.SeriesRoadWins(k);
    decided = po.SeriesRoadWins(k) == needed;
  } else if (winnerTeam == po.SeriesHomeTeam(k)) {
    ++po.SeriesHomeWins(k);
    decided = po.SeriesHomeWins(k) == needed;
  }
  // An undecided series resumes two days after the game: the 10th leads to the 12th.
  if (!decided) NextPlayoffDay(month, day);
  po.NextGameMonth(k) = static_cast<std::uint8_t>(month);
  po.NextGameDay(k) = static_cast<std::uint8_t>(day);

  const int n = po.SeriesHomeWins(k) + po.SeriesRoadWins(k);
  // Game 2 of series 3 goes to 3 + 32 = 35. Seven games of series 15 reach 127, the last place.
  const int x = k + 16 * n;
  if (x >= 0 && x <= 127) {
    po.GameResultText(x) = CityOf(game, 1) + Str(s.Score(1)) + " " + CityOf(game, 2) + Str(s.Score(2));
    po.GameBoxFile(x) = s.BoxFileName;
    po.GameMonth(x) = static_cast<std::uint8_t>(s.SeasonMonth);
    po.GameDay(x) = static_cast<std::uint8_t>(s.SeasonDay);
  }
  if (decided) {
    const int next = NextSeriesOf(po, k);
    if (next != 0) {
      // The first winner to arrive becomes the home team, the second the road team.
      if (po.SeriesHomeTeam(next) == 0) po.SeriesHomeTeam(next) = static_cast<std::int16_t>(winnerTeam);
      else po.SeriesRoadTeam(next) = static_cast<std::int16_t>(winnerTeam);
      po.NextGameMonth(next) = 0;
      po.NextGameDay(next) = 0;
    }
  }
}

void StagePlayoffSeries(Game& game, ResultsState& results, SaveJournal& save) {
  UpdatePlayoffSeries(game, results);
  save.WriteRecord(LeagueFile(game.Files, game.League, "RKPLAYOFF"), kPlayoffRecordLength, 1,
                   PlayoffRecord::Layout().Encode(game.League.Playoffs));
}

}  // namespace kvx
