/*
 * Turns a finished game into the league's history files: highlight and injury logs, the film, the
 * record books, the leaders and the top-40. The Stage functions take their numbers from the game's
 * State and player records, build or update the data in memory and hand the bytes to the
 * SaveJournal, leaving the commit to the caller; SaveAllTimeRecordBook opens and commits a journal
 * of its own. Player statistics are read in two scopes, 2 for the season and 3 for this game.
 * AddFilmRecord has to run before StageFilm, which writes out just what has gathered in
 * ResultsState.Film.
 */
#include "results/LeagueTables.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <span>

#include "league/RecordBook.h"
#include "platform/files/RecordFile.h"
#include "platform/text/Basic.h"
#include "results/GameTexts.h"
#include "results/PostGame.h"

namespace kvx {

namespace {

// A side whose team number lies outside 1..kMaxTeams gets an empty name instead of an out-of-range
// look into Teams.
std::string CityOf(const Game& game, int side) {
  const int team = game.State.SideTeam(side);
  return team >= 1 && team <= kMaxTeams ? Trim(game.League.Teams(team).City.Text()) : "";
}

// A city as a part of a file name: no path or wildcard characters.
std::string FileNameCity(const std::string& city) {
  // Characters are dropped, not replaced, so "A/B" becomes "AB"; blanks stay. The unsigned copy
  // matters for the control character test: a byte of 128 or more could be negative as a plain
  // char and would then be lost as less than 32.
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

// The clamp holds the result to exactly two characters: 5 gives "05" and 120 gives "99". Trim
// takes off the blank that Str puts before a number that is not negative.
std::string TwoDigits(int n) {
  const std::string t = Trim(Str(std::clamp(n, 0, 99)));
  return t.size() < 2 ? "0" + t : t;
}

// A missing or unreadable file counts as 0 bytes, so Append then starts it from the beginning.
std::int64_t FileSize(const std::filesystem::path& path) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  return ec ? 0 : static_cast<std::int64_t>(size);
}

// The offset is the file's size on disk at this moment, which does not include writes that are
// still only staged. Two calls for one path before the commit would therefore get the same offset;
// gather the whole text first, as StageGameLogs does.
void Append(SaveJournal& save, const std::filesystem::path& path, const std::string& text) {
  if (text.empty()) return;
  save.Write(path, FileSize(path),
             std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

// Builds a column of fixed width, 7 characters and a closing blank, so the fields after it line up
// in the injury log. A player at all three forward places shows as " F"; one at 2 and 3 shows as "
// C RW", padded with two blanks before the closing one. Longer lists are cut at 7.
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

// The name tables are built on the first request and kept in results for later calls. Codes
// outside 0..101 are pulled to the nearest end of the table.
const std::string& InjuryName(ResultsState& results, int code) {
  if (!results.Names) {
    results.Names = std::make_unique<NameTables>();
    BuildInjuryNames(*results.Names);
  }
  return results.Names->InjuryNames(std::clamp(code, 0, 101));
}

// Walks both rosters and skips players without ice time. One player can give up to three lines, in
// this order: injured, ejected, notable statistics. injuryLines may be null; the history lines are
// then simply not built.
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
      // The abbreviation is set flush right in three characters, so "NY" becomes " NY " and the
      // names start in the same column.
      const std::string label = std::string(3 - std::min<std::size_t>(3, abbrev.size()), ' ') + Left(abbrev, 3) + " ";
      const std::string longLabel = label + Trim(p.FirstName.Text()) + " " + Trim(p.LastName.Text());
      const std::string shortLabel = label + Trim(p.LastName.Text());
      if (p.InjuredUntilDay != 0 && s.InjuryState(side, slot) == 99) {
        lines.push_back(results.StatusText + longLabel + " Injured");
        if (injuryLines) {
          // A return month outside 1..12 has no month name, so the date of the game stands in for
          // the return date.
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
      // Any one of these is enough for a line: two goals, two assists, 15 penalty minutes, two
      // fights, three points, or 25 saves with at most one goal against. The save count is what
      // keeps skaters, whose GA is normally 0, from passing the last test.
      if (g.Goals > 1 || g.Assists > 1 || g.PIM > 14 || fights > 1 || g.Goals + g.Assists > 2 || (g.GA < 2 && g.Saves > 24)) {
        // Each part ends in a comma and brings its own leading blank from Str. Two goals and an
        // assist build " 2 Goals, 1 Ast,"; the trim, the removal of the last comma and the new
        // blank in front leave " 2 Goals, 1 Ast". The size tests stop further parts once 30
        // characters are reached, except for the saves.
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
        // With the 15 characters of " 2 Goals, 1 Ast" and the 4 of the team label, a full name of
        // 15 characters just fits in 34; one of 16 loses its first name.
        lines.push_back(results.StatusText + (tooLong ? shortLabel : longLabel) + text);
      }
    }
  }
  return lines;
}

// One pass of HighlightLines feeds both logs. Highlight lines are put in quotes, while injury
// lines go out bare as comma-separated fields; both end in CR LF. A game with no lines for a log
// leaves that file untouched.
void StageGameLogs(Game& game, ResultsState& results, SaveJournal& save) {
  std::vector<std::string> injuries;
  std::string highlights, history;
  for (const std::string& line : HighlightLines(game, results, &injuries)) highlights += "\"" + line + "\"\r\n";
  for (const std::string& line : injuries) history += line + "\r\n";
  Append(save, LeagueFile(game.Files, game.League, "RkHighlights.txt"), highlights);
  Append(save, LeagueFile(game.Files, game.League, "RkInjuryHistory"), history);
}

// Game 12 in season month 3 on day 5, Alpha 4 against Beta 2, gives "12 0305 Nov 5 Alpha 4 Beta
// 2.flm". The digits use the season month, where 1 is September, and the blanks before the day and
// the scores come from Str.
std::string FilmFileName(const Game& game) {
  const GameState& s = game.State;
  return Trim(Str(s.GameNo)) + " " + TwoDigits(s.SeasonMonth) + TwoDigits(s.SeasonDay) + " " +
         Left(SeasonMonthName(s.SeasonMonth), 3) + Str(s.SeasonDay) + " " + FileNameCity(CityOf(game, 1)) +
         Str(s.Score(1)) + " " + FileNameCity(CityOf(game, 2)) + Str(s.Score(2)) + ".flm";
}

namespace {

// Text without its outer blanks, as a view (the film copies it into its fields).
std::string_view TrimmedView(std::string_view t) {
  // The result points into the caller's text, which must outlive it. Text of blanks alone has to
  // be caught here, because substr with npos as its start would throw.
  const auto first = t.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return t.substr(first, t.find_last_not_of(' ') - first + 1);
}

}  // namespace

// Stores the current play-by-play lines as one film record, or two when there are more than 30.
// Each record also carries the teams, score, clock and period of the moment, narrowed to the
// film's field sizes by clamping.
void AddFilmRecord(Game& game, ResultsState& results) {
  GameState& s = game.State;
  if (s.InternetClient == "Y") return;
  // The film's records are made once and reused game after game.
  if (results.Film.capacity() < static_cast<std::size_t>(kFilmCapacity)) results.Film.reserve(kFilmCapacity);
  // Hands out the next record, cleared and with its heading filled. The clearing is needed because
  // the vector keeps records of earlier games; FilmCount, not the vector's size, tells how many
  // belong to this film. The space reserved above also keeps references to records valid when the
  // vector grows.
  auto next = [&]() -> FilmRecord& {
    // A full film keeps its size: the last record is written again.
    if (s.FilmCount < kFilmCapacity) ++s.FilmCount;
    s.FilmCount = std::max(s.FilmCount, 1);
    if (static_cast<int>(results.Film.size()) < s.FilmCount) results.Film.resize(static_cast<std::size_t>(s.FilmCount));
    FilmRecord& r = results.Film[static_cast<std::size_t>(s.FilmCount - 1)];
    r = FilmRecord{};
    for (int side = 1; side <= 2; ++side) {
      const int team = s.SideTeam(side);
      // Team 1 is used only to have a valid place to refer to when the number is out of range; the
      // name is then left empty by the next line.
      const auto& city = game.League.Teams(team >= 1 && team <= kMaxTeams ? team : 1).City.bytes;
      r.TeamName(side) = team >= 1 && team <= kMaxTeams ? TrimmedView({city.data(), city.size()}) : std::string_view();
      r.Score(side) = static_cast<std::uint8_t>(std::clamp(s.Score(side), 0, 255));
    }
    r.Clock = static_cast<std::int16_t>(std::clamp<long>(s.ClockSeconds, -32768, 32767));
    r.Period = static_cast<std::uint8_t>(std::clamp(s.Period, 0, 255));
    r.FilmMarker = 99;
    return r;
  };
  const int count = std::clamp(s.PbpLineCount, 0, kPbpLineCapacity);
  FilmRecord& first = next();
  // Holds the count of the whole event, not of this record: with 42 lines the first record says 42
  // and stores 30, the second says 12 and stores the rest.
  first.LineCount = static_cast<std::uint8_t>(count);
  for (int k = 1; k <= std::min(count, 30); ++k) {
    first.Lines(k) = TrimmedView(s.PbpLines(k));
    // The side is taken from the film's own previous line, already filled in, so it carries over a
    // run of lines: sides 2, 0, 0 are stored as 2, 2, 2. A first line without a side keeps 0.
    int side = std::clamp(s.PbpLineSide(k), 0, 255);
    // A line of no side after the first belongs to the side of the line before.
    if (side == 0 && k > 1) side = first.LineTeam(k - 1);
    first.LineTeam(k) = static_cast<std::uint8_t>(side);
  }
  if (count > 30) {
    FilmRecord& second = next();
    second.LineCount = static_cast<std::uint8_t>(count - 30);
    for (int k = 1; k <= count - 30 && k <= 20; ++k) {
      second.Lines(k) = TrimmedView(s.PbpLines(30 + k));
      second.LineTeam(k) = static_cast<std::uint8_t>(std::clamp(s.PbpLineSide(30 + k), 0, 255));
    }
  }
}

// The count is limited by the records really held in Film, so a FilmCount that is too large cannot
// index past the vector.
void StageFilm(Game& game, ResultsState& results, SaveJournal& save) {
  const auto path = LeagueFile(game.Files, game.League, FilmFileName(game));
  const int count = std::clamp(game.State.FilmCount, 0, std::min<int>(kFilmCapacity, static_cast<int>(results.Film.size())));
  // Each record straight into its place in one buffer; the rest of a record stays zero.
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(count) * kFilmRecordLength, 0);
  for (int n = 1; n <= count; ++n) {
    // The version is stamped here because AddFilmRecord leaves it at its default.
    FilmRecord& r = results.Film[static_cast<std::size_t>(n - 1)];
    r.FilmVersion = kFilmVersion;
    FilmRecord::Layout().Write(
        r, std::span<std::uint8_t>(bytes.data() + static_cast<std::size_t>(n - 1) * kFilmRecordLength, kFilmRecordLength));
  }
  // Record by record over an older film of the same name; an empty film creates the file.
  save.Write(path, 0, bytes);
}


namespace {

// Empty for a team number outside 1..kMaxTeams, as in CityOf.
std::string AbbrevOfSide(const Game& game, int side) {
  const int team = game.State.SideTeam(side);
  return team >= 1 && team <= kMaxTeams ? Trim(game.League.Teams(team).Abbrev.Text()) : "";
}

// The record of a one-record league table, or an empty record when the file is
// missing or short.
template <class R>
std::unique_ptr<R> ReadTable(const std::filesystem::path& path) {
  // The empty record has Marker 0, which UpdateLeaders and UpdateTop40 take as the sign to set up
  // a fresh table. Bytes beyond the layout's length are cut off before reading.
  auto record = std::make_unique<R>();
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return record;
  std::vector<std::uint8_t> bytes = ReadAllBytes(path);
  if (bytes.size() > static_cast<std::size_t>(R::Layout().Length())) bytes.resize(static_cast<std::size_t>(R::Layout().Length()));
  R::Layout().Read(bytes, *record);
  return record;
}

// Links a category to a statistic purely by its name, which must be in upper case and match
// exactly. A name not listed gives 0, which cannot displace a fifth place of 0 or more.
int RecordValue(const std::string& name, const PlayerRecord& p, int scope) {
  const StatLine& l = p.Stats(scope);
  if (name == "GOALS") return l.Goals;
  if (name == "ASSISTS") return l.Assists;
  if (name == "SHOTS") return l.SOG;
  if (name == "POINTS") return l.Goals + l.Assists;
  if (name == "PIM") return l.PIM;
  if (name == "PLUS/MINUS") return l.PlusMinus;
  if (name == "FACEOFFS WON") return l.FOW;
  if (name == "FACEOFFS LOST") return l.FOL;
  if (name == "HITS") return l.Hits;
  if (name == "BLOCKS") return l.Blocks;
  if (name == "TAKEAWAYS") return l.Takeaways;
  if (name == "GIVEAWAYS") return l.Giveaways;
  if (name == "MISSED NET") return l.MissedShots;
  if (name == "SHIFTS") return l.Shifts;
  if (name == "POWER PLAY GOALS") return l.PPG;
  if (name == "POWER PLAY ASSISTS") return l.PPA;
  if (name == "SHORTHAND GOALS") return l.SHG;
  if (name == "SHORTHAND ASSISTS") return l.SHA;
  if (name == "FIGHTS") return p.Fights(scope);
  if (name == "TOTAL PENALTIES") return p.MinorPenalties(scope) + p.MajorPenalties(scope);
  if (name == "MINOR PENALTIES") return p.MinorPenalties(scope);
  if (name == "MAJOR PENALTIES") return p.MajorPenalties(scope);
  if (name == "SAVES") return l.Saves;
  if (name == "GOALS ALLOWED") return l.GA;
  return 0;
}

// Every column of a place must move together, or a value would end up beside another player's
// name, team or date. A new column in the table needs a line here.
void SwapEntries(RecordBookEntry& e, int i, int j) {
  std::swap(e.Value(i), e.Value(j));
  std::swap(e.HolderName(i), e.HolderName(j));
  std::swap(e.TeamAbbrev(i), e.TeamAbbrev(j));
  std::swap(e.OpponentAbbrev(i), e.OpponentAbbrev(j));
  std::swap(e.DateText(i), e.DateText(j));
}

}  // namespace

// Writes the value without asking whether it deserves a place; the caller has already found it
// above the fifth. The old fifth entry is lost unless the player holds a season place already.
void EnterPlayerRecord(Game& game, ResultsState& results, RecordBookEntry& e, int scope, int side, int slot, int value) {
  const GameState& s = game.State;
  const PlayerRecord& p = s.SidePlayers(side, slot);
  const std::string name = RTrim(p.ShortName.Raw());
  const std::string team = AbbrevOfSide(game, side);
  const std::string opponent = AbbrevOfSide(game, GameState::OtherSide(side));
  // The schedule's year serves when results carries no season year.
  const int year = results.SeasonYear != 0 ? results.SeasonYear : game.League.ScheduleYear;
  const std::int16_t v = static_cast<std::int16_t>(std::clamp(value, -32768, 32767));
  // A season total grows from game to game, so a player may hold only one place per team. If he is
  // listed in places 1 to 4, just the value changes; otherwise the fifth place is rewritten whole.
  if (scope == 2) {
    int target = 5;
    for (int i = 1; i <= 5; ++i) {
      if (RTrim(e.HolderName(i).Raw()) == name && RTrim(e.TeamAbbrev(i).Raw()) == team) {
        e.Value(i) = v;
        target = i;
      }
    }
    if (target == 5) {
      e.Value(5) = v;
      e.HolderName(5) = name;
      e.DateText(5) = Trim(Str(year));
      e.TeamAbbrev(5) = team;
      e.OpponentAbbrev(5) = opponent;
    }
    // An improved value can sit in any place, so the whole table is sorted again, highest first:
    // 50, 45, 46, 40, 38 becomes 50, 46, 45, 40, 38.
    for (int i = 1; i <= 5; ++i)
      for (int j = i; j <= 5; ++j)
        if (e.Value(i) < e.Value(j)) SwapEntries(e, i, j);
  } else {
    e.Value(5) = v;
    e.HolderName(5) = name;
    e.DateText(5) = Trim(Str(s.CalendarMonth)) + "/" + Trim(Str(s.SeasonDay)) + "/" + Trim(Str(year));
    e.TeamAbbrev(5) = team;
    e.OpponentAbbrev(5) = opponent;
    // The other four are already in order, so the new entry only climbs from the bottom. Equal
    // values do not swap and the older mark stays ahead: a new 7 against 9, 7, 7, 5 ends in fourth
    // place. One player may hold several places, for different games.
    for (int i = 5; i >= 2; --i)
      if (e.Value(i - 1) < e.Value(i)) SwapEntries(e, i - 1, i);
  }
}

// Changes the book in memory as it goes, so each player is measured against marks set by those
// before him. The book wanted must therefore be loaded before the call.
std::vector<int> CheckPlayerGameRecords(Game& game, ResultsState& results) {
  GameState& s = game.State;
  LeagueData& league = game.League;
  std::vector<int> changed;  // record numbers of the book that changed
  std::vector<std::pair<int, std::string>> categories;  // the named categories, names upper-cased once
  for (int c = 1; c <= 300; ++c)
    if (!league.RecordNames(c).empty()) categories.emplace_back(c, UCase(league.RecordNames(c)));
  for (int side = 1; side <= 2; ++side) {
    for (int slot = 1; slot <= kRosterSlots; ++slot) {
      if (!s.IsGamePlayer(side, slot) || s.TimeOnIce(side, slot) <= 0) continue;
      const PlayerRecord& p = s.SidePlayers(side, slot);
      for (int scope = 2; scope <= 3; ++scope) {
        for (const auto& [c, name] : categories) {
          const int value = RecordValue(name, p, scope);
          RecordBookEntry& e = league.RecordBook(scope, c);
          // Only a value above the fifth place enters; equalling it is not enough.
          if (value > e.Value(5)) {
            EnterPlayerRecord(game, results, e, scope, side, slot, value);
            changed.push_back(RecordBookRecordNumber(c, scope));
          }
        }
      }
    }
  }
  // A table beaten by several players was noted once for each. Without duplicates its record is
  // staged once, in its final state.
  std::sort(changed.begin(), changed.end());
  changed.erase(std::unique(changed.begin(), changed.end()), changed.end());
  return changed;
}

namespace {

void StageRecordBook(Game& game, SaveJournal& save, const std::filesystem::path& path, const std::vector<int>& changed) {
  for (int n : changed) {
    // The inverse of the numbering: n = 5 gives c = 3 / 2 + 1 = 2 and scope = 5 - 2 = 3. Record
    // numbers count from 1, hence n - 1 in the offset.
    const int c = (n - 2) / 2 + 1;  // n = 2 x (c - 1) + scope, scope 2 or 3
    const int scope = n - 2 * (c - 1);
    save.Write(path, static_cast<std::int64_t>(n - 1) * kRecordBookRecordLength,
               RecordBookEntry::Layout().Encode(game.League.RecordBook(scope, c)));
  }
}

}  // namespace

// The league's and the all-time book pass through the same tables in memory, so the folder is set
// and the book loaded again before the players are checked.
void StageRecordBooks(Game& game, ResultsState& results, SaveJournal& save) {
  LeagueData& league = game.League;
  league.RecordsFolder = league.LeagueFolder;
  LoadRecordBook(game.Files, league);
  const std::vector<int> changed = CheckPlayerGameRecords(game, results);
  StageRecordBook(game, save, game.Files.ToHost(HostPaths::Join(league.RecordsFolder, "RkRecords")), changed);
}

// Does nothing for playoff games, when the league's rule is off, or without a game folder, whose
// first character supplies the drive letter. The journal is rooted at the book's own folder and
// committed here, apart from the league's save. Afterwards RecordsFolder points back to the
// league.
void SaveAllTimeRecordBook(Game& game, ResultsState& results) {
  LeagueData& league = game.League;
  if (league.Rules.AllTimeRecord == 0 || game.State.PlayoffGame == "Y" || results.GameFolder.empty()) return;
  league.RecordsFolder = results.GameFolder.substr(0, 1) + ":\\velmora-data\\hockey\\";
  LoadRecordBook(game.Files, league);
  const std::vector<int> changed = CheckPlayerGameRecords(game, results);
  const auto path = game.Files.ToHost(HostPaths::Join(league.RecordsFolder, "RkRecords"));
  SaveJournal save(path.parent_path());
  StageRecordBook(game, save, path, changed);
  if (!save.Empty()) save.Commit();
  league.RecordsFolder = league.LeagueFolder;
}

void UpdateLeaders(Game& game, LeadersRecord& leaders) {
  const GameState& s = game.State;
  // A table without the marker, such as the empty record from ReadTable, is given blank rows
  // before any value is compared.
  if (leaders.Marker != kLeadersMarker) {
    leaders.Marker = kLeadersMarker;
    for (int c = 1; c <= 30; ++c)
      for (int r = 1; r <= 10; ++r) {
        leaders.Team(c, r) = "0";
        leaders.Name(c, r) = "";
        leaders.Value(c, r) = 0;
      }
  }
  for (int side = 1; side <= 2; ++side) {
    const int teamNo = s.SideTeam(side);
    if (teamNo < 1 || teamNo > kMaxTeams) continue;
    const TeamRecord& t = game.League.Teams(teamNo);
    // Games played by the team, the measure for the minimum appearances in categories 4 and 5.
    const double teamGames = t.Wins + t.Losses + t.Ties + t.OverTimeLosses;
    const std::string abbrev = Trim(t.Abbrev.Text());
    for (int slot = 1; slot <= kRosterSlots; ++slot) {
      if (!s.IsGamePlayer(side, slot)) continue;
      const PlayerRecord& p = s.SidePlayers(side, slot);
      const StatLine& l = p.Stats(2);
      const std::string name = Trim(p.FirstName.Text()) + " " + Trim(p.LastName.Text());
      for (int c = 1; c <= 8; ++c) {
        int value = 0;
        switch (c) {
          case 1: value = l.Goals + l.Assists; break;
          case 2: value = l.Goals; break;
          case 3: value = l.Assists; break;
          // A player needs at least 70 percent of his team's games, so 7 of 10; below that he gets
          // -99 in place of his plus/minus.
          case 4: value = l.GP < 0.7 * teamGames ? -99 : l.PlusMinus; break;
          case 5:
            // The save percentage is kept as a whole number, times 10000: 270 saves and 30 goals
            // against give 9000. It needs a save, which also rules out a division by zero, more
            // than 40 percent of the team's games, and at least 5 saves per game played.
            value = l.Saves > 0 && l.GP > 0.4 * teamGames ? CInt(l.Saves / static_cast<double>(l.Saves + l.GA) * 10000) : -99;
            if (l.Saves < 5 * l.GP || l.GP < 0.4 * teamGames) value = -99;
            break;
          case 6: value = l.Shutouts; break;
          case 7: value = l.PIM; break;
          default: value = p.Fights(2); break;
        }
        if (c != 4 && c != 5 && value <= leaders.Value(c, 10)) continue;
        int rank = 10;
        // Finds the row the player already holds under the same name and team, so that his new
        // total replaces the old one instead of listing him twice.
        for (int r = 1; r <= 10; ++r)
          if (Trim(leaders.Name(c, r).Text()) == name && Trim(leaders.Team(c, r).Text()) == abbrev) rank = r;
        leaders.Value(c, rank) = static_cast<std::int16_t>(std::clamp(value, -32768, 32767));
        leaders.Team(c, rank) = abbrev;
        leaders.Name(c, rank) = name;
        leaders.PlayerNumber(c, rank) = p.PlayerNumber;
        // The changed row can belong anywhere, so all ten are put in falling order, the four
        // columns moving together.
        for (int i = 1; i <= 10; ++i)
          for (int j = i; j <= 10; ++j)
            if (leaders.Value(c, i) < leaders.Value(c, j)) {
              std::swap(leaders.Value(c, i), leaders.Value(c, j));
              std::swap(leaders.Team(c, i), leaders.Team(c, j));
              std::swap(leaders.Name(c, i), leaders.Name(c, j));
              std::swap(leaders.PlayerNumber(c, i), leaders.PlayerNumber(c, j));
            }
      }
    }
  }
}

// Playoff games leave the leaders alone. The whole table is read, updated and written back from
// the start of the file.
void StageLeaders(Game& game, ResultsState&, SaveJournal& save) {
  if (game.State.PlayoffGame == "Y") return;
  const auto path = LeagueFile(game.Files, game.League, "RkLeaders");
  auto leaders = ReadTable<LeadersRecord>(path);
  UpdateLeaders(game, *leaders);
  save.Write(path, 0, LeadersRecord::Layout().Encode(*leaders));
}

void UpdateTop40(Game& game, Top40Record& top) {
  const GameState& s = game.State;
  if (top.Marker != kTop40Marker) {
    top.Marker = kTop40Marker;
    for (int c = 1; c <= 12; ++c)
      for (int r = 1; r <= 40; ++r) {
        top.Value(c, r) = 0;
        top.Name(c, r) = "";
        top.GameText(c, r) = "";
        top.BoxFile(c, r) = "";
      }
  }
  for (int side = 1; side <= 2; ++side) {
    // The player's own team comes first, so the two sides get mirrored texts. The month takes two
    // characters, blank-filled, as in " 3/5" or "12/5".
    const std::string gameText = AbbrevOfSide(game, side) + " vs " + AbbrevOfSide(game, GameState::OtherSide(side)) + " " +
                                 Right(Str(s.CalendarMonth), 2) + "/" + Trim(Str(s.SeasonDay));
    for (int slot = 1; slot <= kRosterSlots; ++slot) {
      if (!s.IsGamePlayer(side, slot)) continue;
      const PlayerRecord& p = s.SidePlayers(side, slot);
      const StatLine& g = p.Stats(3);
      // The table has room for 12 categories; 10 are filled.
      for (int c = 1; c <= 10; ++c) {
        float v = 0;
        switch (c) {
          case 1: v = g.Goals + g.Assists; break;
          case 2: v = g.Goals; break;
          case 3: v = g.Assists; break;
          case 4: v = g.PIM; break;
          case 5: v = g.Saves; break;
          case 6: v = p.GreatSaves(3); break;
          case 7: v = g.Hits; break;
          case 8: v = g.Blocks; break;
          case 9: v = g.Takeaways; break;
          default: v = g.Giveaways; break;
        }
        if (!(v >= top.Value(c, 40))) continue;
        int rank = 40;
        // Finds the highest place the value reaches. Equal values count, so the newer game goes
        // ahead of an older one: a 4 entering 6, 5, 4, 4 takes place 3.
        for (int r = 1; r <= 40; ++r)
          if (v >= top.Value(c, r)) {
            rank = r;
            break;
          }
        // Runs from the bottom up so that each row is copied before it is overwritten; the old
        // fortieth drops out.
        for (int k = 40; k >= rank + 1; --k) {
          top.Value(c, k) = top.Value(c, k - 1);
          top.Name(c, k) = top.Name(c, k - 1);
          top.GameText(c, k) = top.GameText(c, k - 1);
          top.BoxFile(c, k) = top.BoxFile(c, k - 1);
        }
        top.Name(c, rank) = p.ShortName;
        top.Value(c, rank) = v;
        top.GameText(c, rank) = gameText;
        top.BoxFile(c, rank) = s.BoxFileName;
      }
    }
  }
}

// Unlike StageLeaders, this has no test for playoff games.
void StageTop40(Game& game, ResultsState&, SaveJournal& save) {
  const auto path = LeagueFile(game.Files, game.League, "RkTop40");
  auto top = ReadTable<Top40Record>(path);
  UpdateTop40(game, *top);
  save.Write(path, 0, Top40Record::Layout().Encode(*top));
}

}  // namespace kvx
