#include "results/LeagueTables.h"

#include <algorithm>
#include <filesystem>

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

std::int64_t FileSize(const std::filesystem::path& path) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  return ec ? 0 : static_cast<std::int64_t>(size);
}

void Append(SaveJournal& save, const std::filesystem::path& path, const std::string& text) {
  if (text.empty()) return;
  save.Write(path, FileSize(path),
             std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::string PositionsColumn(const PlayerRecord& p) {
  std::string text;
  if (p.Position(1) == 1 && p.Position(2) == 1 && p.Position(3) == 1) {
    text = " F";
  } else {
    static constexpr const char* kAbbrev[] = {"", "LW", "C", "RW"};
    for (int k = 1; k <= 3; ++k)
      if (p.Position(k) == 1) text += std::string(" ") + kAbbrev[k];
  }
  if (p.Position(4) == 1) text += " D";
  if (p.Position(5) == 1) text += " G";
  text = Left(text, 7);
  return text + std::string(7 - text.size(), ' ') + " ";
}

}  // namespace

const std::string& InjuryName(ResultsState& results, int code) {
  if (!results.Names) {
    results.Names = std::make_unique<NameTables>();
    BuildInjuryNames(*results.Names);
  }
  return results.Names->InjuryNames(std::clamp(code, 0, 101));
}

std::vector<std::string> HighlightLines(Game& game, ResultsState& results, std::vector<std::string>* injuryLines) {
  GameState& s = game.State;
  std::vector<std::string> lines;
  const std::string date = SeasonMonthName(s.SeasonMonth) + " " + Trim(Str(s.SeasonDay));
  for (int side = 1; side <= 2; ++side) {
    const int team = s.SideTeam(side);
    const std::string abbrev = team >= 1 && team <= kMaxTeams ? Trim(game.League.Teams(team).Abbrev.Text()) : "";
    for (int slot = 1; slot <= kRosterSlots; ++slot) {
      if (!s.IsGamePlayer(side, slot) || s.TimeOnIce(side, slot) <= 0) continue;
      const PlayerRecord& p = s.SidePlayers(side, slot);
      const std::string label = std::string(3 - std::min<std::size_t>(3, abbrev.size()), ' ') + Left(abbrev, 3) + " ";
      const std::string longLabel = label + Trim(p.FirstName.Text()) + " " + Trim(p.LastName.Text());
      const std::string shortLabel = label + Trim(p.LastName.Text());
      if (p.InjuredUntilDay != 0 && s.InjuryState(side, slot) == 99) {
        lines.push_back(results.StatusText + longLabel + " Injured");
        if (injuryLines) {
          const std::string back = p.InjuredUntilMonth >= 1 && p.InjuredUntilMonth <= 12
                                       ? SeasonMonthName(p.InjuredUntilMonth) + " " + Trim(Str(p.InjuredUntilDay))
                                       : date;
          injuryLines->push_back(date + "," + abbrev + "," + PositionsColumn(p) + "," + Trim(p.FirstName.Text()) + " " +
                                 Trim(p.LastName.Text()) + "," + back + "," + InjuryName(results, p.InjuryType));
        }
      }
      if (s.PlayerStatus(side, slot) > 0) lines.push_back(results.StatusText + longLabel + " Ejected");
      const StatLine& g = p.Stats(3);
      const int fights = p.Fights(3);
      if (g.Goals > 1 || g.Assists > 1 || g.PIM > 14 || fights > 1 || g.Goals + g.Assists > 2 || (g.GA < 2 && g.Saves > 24)) {
        std::string text;
        if (g.Goals == 1) text = Str(g.Goals) + " Goal,";
        if (g.Goals > 1) text = Str(g.Goals) + " Goals,";
        if (text.size() < 30 && g.Assists > 0) text += Str(g.Assists) + " Ast,";
        if (text.size() < 30 && g.PIM > 14) text += Str(g.PIM) + " PIM,";
        if (text.size() < 30 && fights > 1) text += Str(fights) + " Fights,";
        if (g.GA < 2 && g.Saves > 24) text += Str(g.Saves) + " Saves,";
        text = Trim(text);
        if (!text.empty() && text.back() == ',') text.pop_back();
        if (!text.empty() && text.front() == ',') text.erase(0, 1);
        text = " " + text;
        // The label and the note together fit 34 characters (the date label before
        // them is not counted), else the label keeps the last name only.
        const bool tooLong = (longLabel + text).size() > 34;
        lines.push_back(results.StatusText + (tooLong ? shortLabel : longLabel) + text);
      }
    }
  }
  return lines;
}

void StageGameLogs(Game& game, ResultsState& results, SaveJournal& save) {
  std::vector<std::string> injuries;
  std::string highlights, history;
  for (const std::string& line : HighlightLines(game, results, &injuries)) highlights += "\"" + line + "\"\r\n";
  for (const std::string& line : injuries) history += line + "\r\n";
  Append(save, LeagueFile(game.Files, game.League, "RkHighlights.txt"), highlights);
  Append(save, LeagueFile(game.Files, game.League, "RkInjuryHistory"), history);
}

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

void StageRecordBooks(Game&, ResultsState&, SaveJournal&) {}
void StageLeaders(Game&, ResultsState&, SaveJournal&) {}
void StageTop40(Game&, ResultsState&, SaveJournal&) {}

}  // namespace kvx
