#include "results/LeagueTables.h"

#include <algorithm>

#include "platform/text/Basic.h"
#include "results/GameTexts.h"
#include "results/PostGame.h"

namespace kvx {

namespace {

std::string CityOf(const Game& game, int side) {
  const int team = game.State.SideTeam(side);
  return team >= 1 && team <= kMaxTeams ? Trim(game.League.Teams(team).City.Text()) : "";
}

// A city as a part of a file name: no path or wildcard characters.
std::string FileNameCity(const std::string& city) {
  std::string out;
  for (char c : city) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (std::string_view("/\\*-@#!&%$:?\"<>|").find(c) != std::string_view::npos || u < 32) continue;
    out += c;
  }
  // A name of dots alone would read as a folder.
  if (out.find_first_not_of('.') == std::string::npos) out.clear();
  return out;
}

std::string TwoDigits(int n) {
  const std::string t = Trim(Str(std::clamp(n, 0, 99)));
  return t.size() < 2 ? "0" + t : t;
}

}  // namespace

std::string FilmFileName(const Game& game) {
  const GameState& s = game.State;
  return Trim(Str(s.GameNo)) + " " + TwoDigits(s.SeasonMonth) + TwoDigits(s.SeasonDay) + " " +
         Left(SeasonMonthName(s.SeasonMonth), 3) + Str(s.SeasonDay) + " " + FileNameCity(CityOf(game, 1)) +
         Str(s.Score(1)) + " " + FileNameCity(CityOf(game, 2)) + Str(s.Score(2)) + ".flm";
}

void AddFilmRecord(Game& game, ResultsState& results) {
  GameState& s = game.State;
  if (s.InternetClient == "Y") return;
  auto next = [&]() -> FilmRecord& {
    if (s.FilmCount < kFilmCapacity) ++s.FilmCount;
    if (static_cast<int>(results.Film.size()) < s.FilmCount) results.Film.resize(static_cast<std::size_t>(s.FilmCount));
    FilmRecord& r = results.Film[static_cast<std::size_t>(s.FilmCount - 1)];
    r = FilmRecord{};
    for (int side = 1; side <= 2; ++side) {
      r.TeamName(side) = Left(CityOf(game, side), 15);
      r.Score(side) = static_cast<std::uint8_t>(std::clamp(s.Score(side), 0, 255));
    }
    r.Clock = static_cast<std::int16_t>(std::clamp<long>(s.ClockSeconds, -32768, 32767));
    r.Period = static_cast<std::uint8_t>(std::clamp(s.Period, 0, 255));
    r.FilmMarker = 99;
    return r;
  };
  const int count = std::clamp(s.PbpLineCount, 0, kPbpLineCapacity);
  FilmRecord& first = next();
  first.LineCount = static_cast<std::uint8_t>(count);
  for (int k = 1; k <= std::min(count, 30); ++k) {
    first.Lines(k) = Trim(s.PbpLines(k));
    int side = std::clamp(s.PbpLineSide(k), 0, 2);
    if (side == 0 && k > 1) side = first.LineTeam(k - 1);
    first.LineTeam(k) = static_cast<std::uint8_t>(side);
  }
  if (count > 30) {
    FilmRecord& second = next();
    second.LineCount = static_cast<std::uint8_t>(count - 30);
    for (int k = 1; k <= count - 30 && k <= 20; ++k) {
      second.Lines(k) = Trim(s.PbpLines(30 + k));
      second.LineTeam(k) = static_cast<std::uint8_t>(std::clamp(s.PbpLineSide(30 + k), 0, 2));
    }
  }
}

void StageFilm(Game& game, ResultsState& results, SaveJournal& save) {
  const auto path = LeagueFile(game.Files, game.League, FilmFileName(game));
  const int count = std::clamp(game.State.FilmCount, 0, std::min<int>(kFilmCapacity, static_cast<int>(results.Film.size())));
  std::vector<std::uint8_t> bytes;
  for (int n = 1; n <= count; ++n) {
    FilmRecord r = results.Film[static_cast<std::size_t>(n - 1)];
    r.FilmVersion = kFilmVersion;
    const auto image = FilmRecord::Layout().Encode(r);
    bytes.resize(static_cast<std::size_t>(n) * kFilmRecordLength, 0);
    std::copy(image.begin(), image.end(), bytes.begin() + static_cast<std::ptrdiff_t>(n - 1) * kFilmRecordLength);
  }
  // Record by record over an older film of the same name; an empty film creates the file.
  save.Write(path, 0, bytes);
}

void StageGameLogs(Game&, ResultsState&, SaveJournal&) {}
void StageRecordBooks(Game&, ResultsState&, SaveJournal&) {}
void StageLeaders(Game&, ResultsState&, SaveJournal&) {}
void StageTop40(Game&, ResultsState&, SaveJournal&) {}

}  // namespace kvx
