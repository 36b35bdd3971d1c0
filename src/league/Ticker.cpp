/*
 * Builds one ticker item from the game in progress and appends it to "RkTicker". Before that, up
 * to three checks may replace the game's note, a later one overwriting an earlier one. The new
 * note stays in the game and is used again by the next append unless something changes it.
 */
#include "league/Ticker.h"

#include <cstdlib>

#include "league/FileImage.h"
#include "platform/files/RecordFile.h"
#include "platform/text/Basic.h"

namespace kvx {

namespace {

// Null for a number outside the table, which the callers turn into empty text.
const TeamRecord* TeamOf(const LeagueData& league, int team) {
  return (team >= 1 && team <= kMaxTeams) ? &league.Teams(team) : nullptr;
}

std::string AbbrevOf(const LeagueData& league, int team) {
  const TeamRecord* t = TeamOf(league, team);
  return t ? Trim(t->Abbrev.Text()) : std::string();
}

std::string SavesNote(const LeagueData& league, const TickerGame& game, int side) {
  return AbbrevOf(league, game.SideTeam(side)) + " " + Trim(game.GoalieLastName(side)) + Str(game.GoalieSaves(side)) +
         " Saves";
}

// A winning or losing run of five or more games, told before the opening faceoff.
std::string StreakNote(const LeagueData& league, int team) {
  const TeamRecord* t = TeamOf(league, team);
  if (!t) return {};
  if (t->Streak >= 5) return AbbrevOf(league, team) + " -" + Str(static_cast<int>(t->Streak)) + " Game Win Streak";
  if (t->Streak <= -5) {
    return AbbrevOf(league, team) + " -" + Str(std::abs(static_cast<int>(t->Streak))) + " Game Losing Streak";
  }
  return {};
}

}  // namespace

void AppendTickerResult(const HostPaths& files, const LeagueData& league, TickerGame& game) {
  const int s1 = game.Score(1);
  const int s2 = game.Score(2);
  if (game.Period > 1 && s1 == 0 && s2 == 0) {
    // Equal saves go to side 2.
    game.GoalieSavesText = SavesNote(league, game, game.GoalieSaves(1) > game.GoalieSaves(2) ? 1 : 2);
  }
  // Val reads the number at the start of the note, so this acts on notes that begin with 1. The
  // goalie named is the one on the scoring side: at 3-0 that is side 1.
  if (game.Period >= 3 && Val(game.GoalieSavesText) == 1 && s1 + s2 > 0 && (s1 == 0 || s2 == 0)) {
    game.GoalieSavesText = SavesNote(league, game, s2 > 0 ? 2 : 1);
  }
  if (game.Period == 1 && game.ClockSeconds > 3600 && s1 + s2 == 0) {
    for (int side = 1; side <= 2; ++side) {
      const std::string note = StreakNote(league, game.SideTeam(side));
      // When both teams have a streak, side 2 is the one shown.
      if (!note.empty()) game.GoalieSavesText = note;
    }
  }

  TickerItem item;
  // The key wraps after 255: code 300 is stored as 44.
  item.Key = static_cast<std::uint8_t>(game.HomeRinkCode & 0xFF);
  item.Month = static_cast<std::uint8_t>(game.SeasonMonth);
  item.Day = static_cast<std::uint8_t>(game.SeasonDay);
  item.Period = static_cast<std::uint8_t>(game.Period);
  item.Clock = static_cast<std::int16_t>(game.ClockSeconds);
  item.Final = game.GameOver == "Y" ? 1 : 0;
  for (int side = 1; side <= 2; ++side) {
    item.Team(side) = static_cast<std::int16_t>(game.SideTeam(side));
    item.Score(side) = static_cast<std::int16_t>(game.Score(side));
  }
  item.Note = game.GoalieSavesText;

  RecordFile file(LeagueFile(files, league, "RkTicker"), kTickerRecordLength);
  PutRecordData(file, file.Count(0.5) + 1, item);
  ++game.HomeRinkCode;
}

}  // namespace kvx
