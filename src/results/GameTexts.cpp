#include "results/GameTexts.h"

#include <fstream>
#include <stdexcept>

#include "platform/files/RecordFile.h"
#include "platform/text/Basic.h"
#include "results/BoxScoreFile.h"

namespace kvx {

std::string SeasonMonthName(int seasonMonth) {
  static constexpr const char* kNames[] = {"",      "September", "October", "November", "December", "January", "February",
                                           "March", "April",     "May",     "June",     "July",     "August"};
  return seasonMonth >= 1 && seasonMonth <= 12 ? kNames[seasonMonth] : "";
}

void WriteReportFile(const Game& game, const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  ReplaceFileContents(LeagueFile(game.Files, game.League, kReportFileName),
                      std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::vector<std::string> BoxScoreTextLines(Game& game, ResultsState&) {
  const GameState& s = game.State;
  std::vector<std::string> lines;
  for (int side = 1; side <= 2; ++side) {
    const int team = s.SideTeam(side);
    const std::string city = team >= 1 && team <= kMaxTeams ? Trim(game.League.Teams(team).City.Text()) : "";
    lines.push_back(city + Str(s.Score(side)));
  }
  return lines;
}

void WriteBoxScoreText(Game& game, ResultsState& results) { WriteReportFile(game, BoxScoreTextLines(game, results)); }

}  // namespace kvx
