/*
 * Turns the finished game in the game state into league data. ProcessGameResult runs the steps in
 * a fixed order: it settles goalies, winning goal and injuries first, then statistics and
 * standings, and only then fills the schedule entry and the results record, whose team record
 * texts read those standings. The stage helpers all write to one SaveJournal, which is committed
 * after the playoff step. The game state and ResultsState carry values between steps, such as the
 * box file name and the result count, so moving a step can change what later ones store.
 */
#include "results/PostGame.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>

#include "league/Schedule.h"
#include "league/TeamStore.h"
#include "league/Ticker.h"
#include "platform/files/RecordFile.h"
#include "platform/text/Basic.h"
#include "results/BoxScoreFile.h"
#include "results/GameStatistics.h"
#include "results/GameTexts.h"
#include "results/LeagueTables.h"
#include "results/PlayoffSeries.h"
#include "results/PostGameInjuries.h"

namespace kvx {

namespace {

constexpr double kScoresCountRounding = 0.5;

// Adds every shootout goal, so it serves to find the winner and is not the score that gets stored;
// StoredScore gives that.
int Total(const GameState& s, int side) { return s.Score(side) + s.ShootoutGoals(side); }
bool ShootoutHeld(const GameState& s) { return s.ShootoutRound > 1; }
bool AnyShootoutGoal(const GameState& s) { return s.ShootoutGoals(1) > 0 || s.ShootoutGoals(2) > 0; }
bool ValidTeam(int n) { return n >= 1 && n <= kMaxTeams; }

// Scores as stored: the shootout winner gains the deciding goal.
int StoredScore(const GameState& s, const ResultsState& r, int side) {
  // BoxMarker must already name the winning side. A 3-3 game won 2-1 in the shootout by side 1 is
  // stored as 4-3, while Total gives 5-4.
  return s.Score(side) + (ShootoutHeld(s) && r.BoxMarker == side ? 1 : 0);
}

int ScoresCount(const Game& game) {
  std::error_code ec;
  const auto path = LeagueFile(game.Files, game.League, "SCORES");
  const auto size = std::filesystem::file_size(path, ec);
  // A size that cannot be read, as with a file that does not exist yet, counts as no records, so
  // the next game becomes record 1.
  return ec ? 0 : static_cast<int>(Int(static_cast<double>(size) / kGameRecordLength + kScoresCountRounding));
}

// Stages one schedule entry, or the whole schedule when the file's records do not
// follow the entries in memory one to one (SaveSchedule leaves out deleted games).
void StageSchedule(Game& game, SaveJournal& save, const std::vector<int>& changed) {
  LeagueData& league = game.League;
  const auto path = LeagueFile(game.Files, league, ScheduleFileName(league));
  bool oneToOne = true;
  const int count = std::min<int>(league.GameCount, static_cast<int>(league.Schedule.size()) - 1);
  for (int n = 1; n <= count && oneToOne; ++n) {
    const GameRecord& g = league.Schedule[static_cast<std::size_t>(n)];
    const int a = g.Team(1), b = g.Team(2);
    // The same test decides below which entries are left out of the rewritten file; the two must
    // stay alike, or single records would be written at the wrong offsets.
    if (!ValidTeam(a) || !ValidTeam(b) || league.Teams(a).InUse != 1 || league.Teams(b).InUse != 1 || g.Status == "D")
      oneToOne = false;
  }
  if (oneToOne) {
    for (int n : changed) {
      if (n < 1 || n > count) continue;
      // Entry n sits at record n - 1 of the file, which holds only while no entry before it is
      // left out.
      save.Write(path, static_cast<std::int64_t>(n - 1) * kGameRecordLength,
                 GameRecord::Layout().Encode(league.Schedule[static_cast<std::size_t>(n)]));
    }
    return;
  }
  std::vector<std::uint8_t> bytes;
  int written = 0;
  for (int n = 1; n <= count; ++n) {
    GameRecord& g = league.Schedule[static_cast<std::size_t>(n)];
    const int a = g.Team(1), b = g.Team(2);
    if (!ValidTeam(a) || !ValidTeam(b) || league.Teams(a).InUse != 1 || league.Teams(b).InUse != 1 || g.Status == "D")
      continue;
    // The position follows the number of entries kept, not n: with entry 2 left out, entry 3
    // becomes the second record. The padding after the encoded fields is zero.
    const std::size_t at = static_cast<std::size_t>(written++) * kGameRecordLength;
    bytes.resize(at + kGameRecordLength, 0);
    GameRecord::Layout().Write(g, std::span<std::uint8_t>(bytes.data() + at, kGameRecordLength));
  }
  // The last record ends with its encoded fields, without the padding that separates it from a
  // following one.
  if (!bytes.empty()) bytes.resize(bytes.size() - (kGameRecordLength - GameRecord::Layout().Length()));
  save.Replace(path, bytes);
}

// StageTeam takes its team from the game state, so Side and TeamNo are set first. They keep the
// values of the last side staged.
void StageTeamSide(Game& game, SaveJournal& save, int side) {
  GameState& s = game.State;
  s.Side = side;
  s.TeamNo = s.SideTeam(side);
  StageTeam(game.Files, game.League, s, save);
}

TickerGame TickerOf(const Game& game) {
  const GameState& s = game.State;
  TickerGame t;
  t.HomeRinkCode = s.HomeRinkCode;
  t.SeasonMonth = s.SeasonMonth;
  t.SeasonDay = s.SeasonDay;
  t.Period = s.Period;
  t.ClockSeconds = static_cast<int>(s.ClockSeconds);
  t.GameOver = s.GameOver;
  t.GoalieSavesText = s.GoalieSavesText;
  for (int side = 1; side <= 2; ++side) {
    t.SideTeam(side) = s.SideTeam(side);
    t.Score(side) = s.Score(side);
    // The slot is held inside the roster arrays; a side with no goalie slot reads slot 0.
    const int g = std::clamp(s.GoalieSlot(side), 0, kRosterSlots);
    t.GoalieLastName(side) = Trim(s.SidePlayers(side, g).LastName.Text());
    t.GoalieSaves(side) = s.SidePlayers(side, g).Stats(3).Saves;
  }
  return t;
}

}  // namespace

std::string ComputerDateText() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  // The tm structure counts months from 0 and years from 1900, hence the additions below.
  localtime_r(&now, &tm);
  char text[48];
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", tm.tm_mon + 1, tm.tm_mday, tm.tm_year + 1900);
  return text;
}

std::string StandingsText(const LeagueData& league, int team) {
  if (!ValidTeam(team)) return "0-0-0";
  const TeamRecord& t = league.Teams(team);
  // The third number is either overtime losses or ties, depending on the rule; the other count
  // does not appear in the text.
  const int third = league.Rules.OnePointForOvertimeLoss == 1 ? t.OverTimeLosses : t.Ties;
  return Trim(Str(t.Wins)) + "-" + Trim(Str(t.Losses)) + "-" + Trim(Str(third));
}

void FillScheduleEntry(Game& game, ResultsState& results, GameRecord& entry) {
  const GameState& s = game.State;
  entry.Decision = 0;
  for (int side = 1; side <= 2; ++side) {
    entry.Shots(side) = static_cast<std::uint8_t>(s.Shots(side));
    entry.PenaltyMinutes(side) = static_cast<std::uint8_t>(s.PenaltyMinutes(side));
  }
  for (int k = 1; k <= 3; ++k) entry.Star(k) = s.StarLines(k);
  entry.Status = "P";
  // The shootout test comes second on purpose: a game that went through overtime into a shootout
  // ends with 2, not 1.
  if (s.InOvertime == 1) entry.Decision = 1;
  if (ShootoutHeld(s)) entry.Decision = 2;
  for (int side = 1; side <= 2; ++side) {
    entry.Score(side) = static_cast<std::int16_t>(StoredScore(s, results, side));
    // Shows this game's result only if the standings were updated before the call, as
    // ProcessGameResult does.
    entry.TeamRecordText(side) = StandingsText(game.League, s.SideTeam(side));
  }
  entry.PlayoffGame = s.PlayoffGame == "Y" ? "Y" : "N";
  entry.BoxFile = s.BoxFileName;
  entry.GameKind = s.PlayoffGame == "Y" ? "P" : "L";
}

void FillResultsRecord(Game& game, ResultsState& results, GameRecord& r) {
  const GameState& s = game.State;
  const bool playoff = s.PlayoffGame == "Y";
  r.Month = static_cast<std::uint8_t>(s.CalendarMonth);
  r.MonthMarker = 99;
  r.Day = static_cast<std::uint8_t>(s.SeasonDay);
  // The year comes from the first source that is not zero: the game's own season year, the
  // schedule's, then the season year of the team on side 2.
  int year = results.SeasonYear != 0 ? results.SeasonYear : game.League.ScheduleYear;
  if (year == 0 && ValidTeam(s.SideTeam(2))) year = game.League.Teams(s.SideTeam(2)).SeasonYear;
  r.Year = static_cast<std::int16_t>(year);
  r.PlayedOn = ComputerDateText();
  for (int side = 1; side <= 2; ++side) {
    const int o = GameState::OtherSide(side);
    // Counts are held to the range of their stored type, so 260 is kept as 255 instead of wrapping
    // round to 4.
    r.Assists(side) = static_cast<std::uint8_t>(std::clamp(results.TeamAssists(side), 0, 255));
    r.Shots(side) = static_cast<std::uint8_t>(std::clamp(s.Shots(side), 0, 255));
    r.PenaltyMinutes(side) = static_cast<std::uint8_t>(std::clamp(s.PenaltyMinutes(side), 0, 255));
    r.PowerPlays(side) = static_cast<std::uint8_t>(std::clamp(s.PowerPlays(side), 0, 255));
    r.PowerPlayGoals(side) = static_cast<std::uint8_t>(std::clamp(s.PowerPlayGoals(side), 0, 255));
    r.OppPowerPlays(side) = static_cast<std::uint8_t>(std::clamp(s.PowerPlays(o), 0, 255));
    r.OppPowerPlayGoals(side) = static_cast<std::uint8_t>(std::clamp(s.PowerPlayGoals(o), 0, 255));
    r.TimeOnAttack(side) = static_cast<std::int16_t>(std::clamp(s.AttackSeconds(side), 0, 32767));
    r.FaceoffsWon(side) = static_cast<std::uint8_t>(std::clamp(s.FaceoffWins(side), 0, 255));
    int shortHanded = 0;
    if (ValidTeam(s.SideTeam(side))) {
      const TeamRecord& t = game.League.Teams(s.SideTeam(side));
      // Goals scored with fewer skaters than the opponent, summed over the three such strengths.
      shortHanded = t.StrengthGoals3on4(3) + t.StrengthGoals3on5(3) + t.StrengthGoals4on5(3);
    }
    r.ShortHandedGoals(side) = static_cast<std::uint8_t>(std::clamp(shortHanded, 0, 255));
    r.TeamRecordText(side) = StandingsText(game.League, s.SideTeam(side));
    r.Team(side) = static_cast<std::int16_t>(s.SideTeam(side));
    r.Score(side) = static_cast<std::int16_t>(StoredScore(s, results, side));
  }
  r.TeamStatsMarker = 99;
  r.Decision = 0;
  // Overtime is judged by the period number against the rules' regular periods, and a shootout
  // counts only once that number is passed.
  if (s.Period > game.League.Rules.Periods) r.Decision = ShootoutHeld(s) ? 2 : 1;
  r.GameKind = playoff ? "P" : "L";
  r.PlayoffGame = playoff ? "Y" : "N";
  r.Series = static_cast<std::uint8_t>(playoff ? std::clamp(s.SeriesNo, 0, 255) : 0);
  r.BoxFile = s.BoxFileName;
}

void ProcessGameResult(Game& game, ResultsState& results) {
  GameState& s = game.State;
  LeagueData& league = game.League;
  const LeagueRules& rules = league.Rules;
  // A client in an internet game leaves here, before the game state or a file is touched.
  if (s.InternetClient == "Y") return;
  const bool exhibition = s.CurrentGameKind == "E";
  const bool leagueGame = s.CurrentGameKind == "L";
  const bool playoff = s.PlayoffGame == "Y";
  const auto folder = LeagueFile(game.Files, league, kReportFileName).parent_path();
  SaveJournal save(folder);

  // No game-winning goal after a shootout goal.
  if (AnyShootoutGoal(s)) s.BoxFlag4 = 0;

  // The scheduled game this was (the last matching entry wins).
  if (s.GameNo == 0 && !exhibition) {
    LoadSchedule(game.Files, league);
    const int count = std::min<int>(league.GameCount, static_cast<int>(league.Schedule.size()) - 1);
    for (int n = 1; n <= count; ++n) {
      const GameRecord& g = league.Schedule[static_cast<std::size_t>(n)];
      // Entries already played are passed over, so when two equal fixtures fall on one day, the
      // one still open is found.
      if (g.Status != "P" && g.Month == s.CalendarMonth && g.Day == s.SeasonDay && g.Team(1) == s.SideTeam(1) &&
          g.Team(2) == s.SideTeam(2)) {
        s.GameFromSchedule = "Y";
        s.GameNo = n;
      }
    }
  }

  // Goalies of record.
  const bool decided = Total(s, 1) != Total(s, 2);
  // For a tie this yields side 2, which is why winner and loser are used only where decided is
  // true.
  const int winner = Total(s, 1) > Total(s, 2) ? 1 : 2;
  const int loser = GameState::OtherSide(winner);
  if (decided) {
    // A goalie slot that is already set stays; only an empty one is filled with the side's current
    // goalie.
    if (s.Goalie1Slot == 0) s.Goalie1Slot = s.SideGameFlags(winner);
    if (s.Goalie2Slot == 0) s.Goalie2Slot = s.SideGameFlags(loser);
  }

  // Starting goalies.
  for (int side = 1; side <= 2; ++side) {
    const int g = std::clamp(s.SideGameFlags(side), 0, kRosterSlots);
    if (g > 0) ++s.SidePlayers(side, g).GoalieStarts;
  }

  // Game-winning goal: the winner's goal past the loser's final total.
  s.BoxFlag4 = 0;
  if (decided) {
    // In a 5-3 game this is goal 4, the winner's first one beyond the loser's three.
    const int goal = Total(s, loser) + 1;
    if (goal >= 1 && goal <= kGoalCapacity) s.BoxFlag4 = s.GoalScorers(goal, winner);
  }
  // At 3-3 with a 1-0 shootout the totals are 4 and 3, so the search above asks for a fourth goal
  // that was not scored in play; the result is dropped.
  if (AnyShootoutGoal(s)) s.BoxFlag4 = 0;

  // Players already injured before this game.
  for (int side = 1; side <= 2; ++side) {
    // Must be counted before ApplyPostGameInjuries, which uses it to limit new injuries and then
    // sets InjuredUntilMonth itself.
    results.InjuredCount(side) = 0;
    for (int slot = 1; slot <= kRosterSlots; ++slot)
      if (s.IsGamePlayer(side, slot) && s.SidePlayers(side, slot).InjuredUntilMonth != 0) ++results.InjuredCount(side);
  }

  // Hat tricks and shutout streaks.
  for (int side = 1; side <= 2; ++side) {
    for (int slot = 1; slot <= kRosterSlots; ++slot) {
      PlayerRecord& p = s.SidePlayers(side, slot);
      const StatLine& g = p.Stats(3);
      if (g.Goals > 2) ++p.HatTricks;
      // Only a goalie with more than 3000 on the clock and at least 10 saves has his streak
      // changed: one goal against ends it, none extends it. A short relief appearance leaves it as
      // it was.
      if (p.Position(5) == 1 && s.TimeOnIce(side, slot) > 3000 && g.Saves > 9) {
        p.ShutoutStreak = g.GA != 0 ? 0 : static_cast<std::uint8_t>(p.ShutoutStreak + 1);
      }
    }
  }

  // Injuries that outlast the game: one game in three.
  results.InjuryText.clear();
  // The draw stands before the exhibition test, so exhibitions use up a random number too;
  // swapping the two would shift the draws that follow.
  if (game.RandomInt(3) == 1 && !exhibition) ApplyPostGameInjuries(game, results);

  // Date label of the highlight lines.
  results.StatusText = Left(SeasonMonthName(s.SeasonMonth), 3) + Right("   " + Str(s.SeasonDay), 3) + " ";

  // Highlights, ejections and the injury history.
  StageGameLogs(game, results, save);

  // The text box score.
  WriteBoxScoreText(game, results);

  // An exhibition leaves no film and no mark on statistics or standings.
  if (!exhibition) {
    // 15.1 The film.
    if (rules.SaveGameFilms != 0) StageFilm(game, results, save);
    // 15.2 Statistics and standings.
    AddSideStatistics(game, results, 1);
    AddSideStatistics(game, results, 2);
    UpdateStandings(game, results);
  }

  // Record books.
  if (leagueGame) StageRecordBooks(game, results, save);

  // Teams and players, leaders, top-40.
  if (leagueGame) {
    // Staged after the statistics and standings steps, so that the saved team and player records
    // include this game.
    StageTeamSide(game, save, 1);
    StageTeamSide(game, save, 2);
    StageLeaders(game, results, save);
  }
  // The count is read before this game's record is staged, because the top-40 step and the
  // schedule entry come before that record and the entry stores the box file name. With 41 records
  // the name is "BOX42.BOX".
  results.ResultCount = ScoresCount(game);
  s.BoxFileName = "BOX" + Trim(Str(results.ResultCount + 1)) + ".BOX";
  if (leagueGame) StageTop40(game, results, save);

  // The schedule entry.
  if (s.GameFromSchedule == "Y" && !exhibition && s.GameNo >= 1 && s.GameNo < static_cast<int>(league.Schedule.size())) {
    std::vector<int> changed{s.GameNo};
    FillScheduleEntry(game, results, league.Schedule[static_cast<std::size_t>(s.GameNo)]);
    // After a game with a human coach, or with Setup.Computer at 1, every schedule entry marked
    // "N" becomes "U". The game just played already has "P" and is not affected.
    if (s.SideCoach(1) == "H" || s.SideCoach(2) == "H" || game.Setup.Computer == 1) {
      for (int n = 1; n < static_cast<int>(league.Schedule.size()); ++n) {
        GameRecord& g = league.Schedule[static_cast<std::size_t>(n)];
        if (g.Status == "N") {
          g.Status = "U";
          // Listed so that StageSchedule writes it; when it saves single records, an unlisted
          // change would stay in memory only.
          changed.push_back(n);
        }
      }
      results.AutoplayDaily = "N";
    }
    StageSchedule(game, save, changed);
    // The stored text shows the standings with this game.
    WriteBoxScoreText(game, results);
  }

  // The results record and the box file.
  if (leagueGame || playoff) {
    // Record number and box file name come from the same n, which ties each "SCORES" record to its
    // box file. Results is indexed from 1, so it needs n + 1 elements.
    const int n = results.ResultCount + 1;
    results.ResultCount = n;
    s.BoxFileName = "BOX" + Trim(Str(n)) + ".BOX";
    if (static_cast<int>(league.Results.size()) <= n) league.Results.resize(static_cast<std::size_t>(n) + 1);
    GameRecord& r = league.Results[static_cast<std::size_t>(n)];
    FillResultsRecord(game, results, r);
    league.ResultCount = n;
    save.Write(LeagueFile(game.Files, league, "SCORES"), static_cast<std::int64_t>(n - 1) * kGameRecordLength,
               GameRecord::Layout().Encode(r));
    // Fills results.Records, which the next line encodes, so the two cannot change places.
    FillBoxScore(game, results);
    save.Replace(LeagueFile(game.Files, league, s.BoxFileName), EncodeBoxFile(*results.Records));
  }

  // The playoff series.
  if (playoff) StagePlayoffSeries(game, results, save);

  // Up to here the staged changes exist only in the journal. If the commit throws, the steps below
  // do not run.
  save.Commit();
  // The all-time book is not part of this journal; saving it after the commit keeps a game that
  // failed to save out of it.
  if (leagueGame) SaveAllTimeRecordBook(game, results);

  // The score ticker, once the game is in the league.
  if (s.PreviewMode == 0 && rules.GameScoreTicker != 0 && !exhibition) {
    // Works on a copy of the few values the ticker needs; the rink code and the saves text are
    // handed back to the game state afterwards.
    TickerGame ticker = TickerOf(game);
    AppendTickerResult(game.Files, league, ticker);
    s.HomeRinkCode = ticker.HomeRinkCode;
    s.GoalieSavesText = ticker.GoalieSavesText;
  }
}

}  // namespace kvx
