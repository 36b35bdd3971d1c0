/*
 * Checks what the league keeps of a game once it is over. A typical test plays a seeded computer
 * game to its end, overwrites the final state with the score or clock it needs, and then runs
 * either the whole of `ProcessGameResult` or a single step such as `UpdateStandings`. The outcome
 * is read back from the league files on disk or from the league data in memory, which the
 * processing shares with the fixture. Later tests send the game through `ResultsServices` and
 * block the save to see that the league files stay unchanged.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "coaching/CoachGame.h"
#include "league/Schedule.h"
#include "platform/files/RecordFile.h"
#include "platform/text/Basic.h"
#include "results/GameStatistics.h"
#include "results/LeaderTables.h"
#include "results/PlayoffSeries.h"
#include "results/PostGame.h"
#include "results/ResultsServices.h"

namespace kvx {
namespace {

namespace fs = std::filesystem;

// A computer game of the fixture league played to its end on October 5
// (season month 2), not yet processed.
struct FinishedGame {
  test::CoachGame g;
  ResultsState results;
  // The game runs inside the constructor, so a test can only change its final state. The
  // overtime-loss rule is switched off here; a test that needs it on sets it afterwards, before
  // the standings are updated.
  explicit FinishedGame(const std::string& name, std::uint64_t seed = 5) : g(name, seed) {
    GameState& s = *g.state;
    s.AllComputer = 1;
    s.SeasonMonth = 2;
    s.SeasonDay = 5;
    s.CalendarMonth = 10;
    g.fixture.League().Rules.OnePointForOvertimeLoss = 0;
    StartGameFromCenterIce(g.game);
    EXPECT_EQ(s.GameOver, "Y");
  }
  GameState& S() { return *g.state; }
  LeagueData& L() { return g.fixture.League(); }
  fs::path Path(const std::string& name) { return g.fixture.Path(name); }
  // Makes the game end a 2-2 tie after overtime, decided 1-0 in the shootout by `winner`.
  void MakeShootout(int winner) {
    // The score stays level at 2-2 and the shootout is told only by its round and goals. The
    // processing has to add the deciding goal itself, so a win by side 2 is stored as 2-3.
    GameState& s = S();
    s.Score(1) = s.Score(2) = 2;
    s.InOvertime = 1;
    s.Period = 4;
    s.ShootoutRound = 4;
    s.ShootoutGoals(winner) = 1;
    s.ShootoutGoals(GameState::OtherSide(winner)) = 0;
  }
};

// Maps file names to whole contents, so comparing two snapshots shows added, removed and changed
// files alike. Subfolders are skipped.
std::map<std::string, std::vector<std::uint8_t>> FolderContents(const fs::path& folder) {
  std::map<std::string, std::vector<std::uint8_t>> files;
  for (const auto& e : fs::directory_iterator(folder))
    if (e.is_regular_file()) files[e.path().filename().string()] = ReadAllBytes(e.path());
  return files;
}

// Builds a schedule of unplayed games between teams 1 and 2, in memory and on disk. Entries count
// from 1, hence the extra element at index 0.
void WriteScheduleGame(FinishedGame& f, int entries) {
  LeagueData& L = f.L();
  L.Schedule.assign(static_cast<std::size_t>(entries) + 1, GameRecord{});
  for (int n = 1; n <= entries; ++n) {
    GameRecord& g = L.Schedule[static_cast<std::size_t>(n)];
    g.Status = "U";
    g.Month = 10;
    // Only the last entry falls on October 5, the day of the finished game. With 3 entries the
    // days are 1, 1 and 5, so the date alone tells the right entry from the others with the same
    // teams.
    g.Day = static_cast<std::uint8_t>(n == entries ? 5 : 1);
    g.Team(1) = 1;
    g.Team(2) = 2;
  }
  L.GameCount = entries;
  SaveSchedule(f.g.fixture.Files(), L);
}

TEST(PostGame, LeagueGameIsResultFiftyEightWithItsBoxFileAndScheduleEntry) {
  FinishedGame f("post_game_58");
  WriteScheduleGame(f, 3);
  {
    // The 57 blank records make the next result number 58. The enclosing block ends the life of
    // `scores` before the processing works on the same file.
    RecordFile scores(f.Path("SCORES"), kGameRecordLength);
    for (int n = 1; n <= 57; ++n) scores.Put(n, GameRecord{});
  }
  ProcessGameResult(f.g.game, f.results);

  const auto scores = ReadAllBytes(f.Path("SCORES"));
  // Record 58 starts at 57 * 200 = 11400. Its encoded fields take 198 bytes, and the last record
  // need not be padded to 200, so the size check asks for no more than that.
  ASSERT_GE(scores.size(), 11400u + 198u);
  const GameRecord r = GameRecord::Layout().Decode(std::span(scores.data() + 11400, 198));
  EXPECT_EQ(r.BoxFile.Text(), "BOX58.BOX");
  EXPECT_EQ(r.Team(1), 1);
  EXPECT_EQ(r.Team(2), 2);
  EXPECT_EQ(r.MonthMarker, 99);
  EXPECT_EQ(r.GameKind.Text(), "L");

  const auto box = ReadAllBytes(f.Path("BOX58.BOX"));
  ASSERT_EQ(box.size(), 120000u);
  EXPECT_EQ(box[29697], 199);
  EXPECT_EQ(box[27823], 99);
  // A 16-bit word with its low byte first: 219 + 7 * 256 = 2011.
  EXPECT_EQ(box[27924] | (box[27925] << 8), 2011);

  const auto topBytes = ReadAllBytes(f.Path("RkTop40"));
  auto top = std::make_unique<Top40Record>();
  Top40Record::Layout().Read(topBytes, *top);
  EXPECT_EQ(top->Marker, 22);
  EXPECT_EQ(top->BoxFile(1, 1).Text(), "BOX58.BOX");
  const auto leaders = ReadAllBytes(f.Path("RkLeaders"));
  ASSERT_FALSE(leaders.empty());
  EXPECT_EQ(leaders[0], 99);

  // Reads the schedule back from disk, so the checks below see what was saved and not what was
  // left in memory. Entry 1 has the same teams but another date and must stay "U".
  LoadSchedule(f.g.fixture.Files(), f.L());
  EXPECT_EQ(f.S().GameNo, 3);
  EXPECT_EQ(f.L().Schedule[3].Status.Text(), "P");
  EXPECT_EQ(f.L().Schedule[3].BoxFile.Text(), "BOX58.BOX");
  EXPECT_EQ(f.L().Schedule[1].Status.Text(), "U");
  // The journal belongs to a save under way; one left behind after success would mean that the
  // save had not been finished.
  EXPECT_FALSE(fs::exists(f.Path(SaveJournal::kFileName)));
}

TEST(PostGame, ExhibitionChangesOnlyTheReportFileAndLogs) {
  FinishedGame f("post_game_exhibition");
  f.S().CurrentGameKind = "E";
  const auto folder = f.Path("RKTEAMS").parent_path();
  auto before = FolderContents(folder);
  ProcessGameResult(f.g.game, f.results);
  auto after = FolderContents(folder);
  // These three files may appear or change, so they are taken out of both snapshots. What remains
  // must match byte for byte.
  for (const char* allowed : {"KVX.txt", "RkHighlights.txt", "RkInjuryHistory"}) {
    before.erase(allowed);
    after.erase(allowed);
  }
  EXPECT_EQ(before, after);
}

TEST(PostGame, ShootoutWinIsStoredAsOneMoreGoalWithDecisionTwo) {
  FinishedGame f("post_game_shootout");
  f.MakeShootout(2);
  WriteScheduleGame(f, 1);
  ProcessGameResult(f.g.game, f.results);
  // The newest result is the one at `ResultCount`, as results count from 1.
  const GameRecord& r = f.L().Results[static_cast<std::size_t>(f.L().ResultCount)];
  EXPECT_EQ(r.Score(1), 2);
  EXPECT_EQ(r.Score(2), 3);
  EXPECT_EQ(r.Decision, 2);
  EXPECT_EQ(f.L().Schedule[1].Score(2), 3);
  EXPECT_EQ(f.L().Schedule[1].Decision, 2);
  EXPECT_EQ(f.S().BoxFlag4, 0);
  const TeamRecord& visitors = f.L().Teams(1);
  const TeamRecord& home = f.L().Teams(2);
  // The shootout loss goes to the overtime column even though the fixture has the overtime-loss
  // option off. These are totals and not differences, so they rely on the fixture teams starting
  // without a record.
  EXPECT_EQ(visitors.OverTimeLosses, 1);
  EXPECT_EQ(visitors.Losses, 0);
  EXPECT_EQ(visitors.LastResults(1).Text(), "O");
  EXPECT_EQ(home.Wins, 1);
  EXPECT_EQ(home.LastResults(1).Text(), "W");
  EXPECT_EQ(home.HomeWins, 1);
}

// One way for team 2 to lose at home, with the amounts its four loss counters must grow by.
struct HomeLossCase {
  const char* what;
  int overtimeOption;
  bool shootout;
  int losses, overtimeLosses, homeLosses, homeOvertimeLosses;
};

// A home loss counts once in the home record, in the column the standings used.
TEST(PostGame, HomeLossInOvertimeCountsOnce) {
  // With the option off an overtime loss is a plain loss; with it on it moves to the overtime
  // column. A shootout loss goes there in either case. In each row the home columns repeat the
  // overall ones, and exactly one column of each pair grows.
  const HomeLossCase cases[] = {
      {"overtime, option off", 0, false, 1, 0, 1, 0},
      {"overtime, option on", 1, false, 0, 1, 0, 1},
      {"shootout, option off", 0, true, 0, 1, 0, 1},
  };
  for (const auto& c : cases) {
    // The names end in "0", "1" and "0s"; without the "s" the first and third cases would share a
    // fixture name.
    FinishedGame f(std::string("post_game_home_loss_") + std::to_string(c.overtimeOption) + (c.shootout ? "s" : ""));
    f.L().Rules.OnePointForOvertimeLoss = static_cast<std::uint8_t>(c.overtimeOption);
    if (c.shootout) {
      f.MakeShootout(1);
    } else {
      f.S().Score(1) = 3;
      f.S().Score(2) = 2;
      f.S().InOvertime = 1;
      f.S().Period = 4;
      // Clears whatever shootout the played game may have left, so that the 3-2 score alone
      // decides.
      f.S().ShootoutRound = 1;
      f.S().ShootoutGoals(1) = f.S().ShootoutGoals(2) = 0;
    }
    // A copy and not a reference, since the update changes this very record and the differences
    // would otherwise be zero.
    const TeamRecord before = f.L().Teams(2);
    UpdateStandings(f.g.game, f.results);
    const TeamRecord& home = f.L().Teams(2);
    EXPECT_EQ(home.Losses - before.Losses, c.losses) << c.what;
    EXPECT_EQ(home.OverTimeLosses - before.OverTimeLosses, c.overtimeLosses) << c.what;
    EXPECT_EQ(home.HomeLosses - before.HomeLosses, c.homeLosses) << c.what;
    EXPECT_EQ(home.HomeOverTimeLosses - before.HomeOverTimeLosses, c.homeOvertimeLosses) << c.what;
    // The list of last results shows "O" in all three cases, including the first, where the
    // standings count a plain loss.
    EXPECT_EQ(home.LastResults(1).Text(), "O") << c.what;
  }
}

TEST(PostGame, TieGivesStreak99AndNoDivisionChange) {
  FinishedGame f("post_game_tie");
  f.S().Score(1) = f.S().Score(2) = 3;
  f.S().ShootoutRound = 1;
  f.S().ShootoutGoals(1) = f.S().ShootoutGoals(2) = 0;
  // Starts from a running streak, so the test sees the tie replace 4 with 99 and not add to it.
  f.L().Teams(1).Streak = 4;
  const TeamRecord before = f.L().Teams(1);
  UpdateStandings(f.g.game, f.results);
  EXPECT_EQ(f.L().Teams(1).Ties - before.Ties, 1);
  EXPECT_EQ(f.L().Teams(1).Streak, 99);
  EXPECT_EQ(f.L().Teams(2).Streak, 99);
  EXPECT_EQ(f.L().Teams(1).LastResults(1).Text(), "T");
  EXPECT_EQ(f.L().Teams(1).DivisionWins, before.DivisionWins);
  EXPECT_EQ(f.L().Teams(2).HomeTies, 1);
  // After the tie a win restarts the streak at 1.
  f.S().Score(1) = 4;
  // The same game is counted a second time, now as 4-3. The winner goes from 99 to 1 and not to
  // 100, which shows that 99 is a mark and not a length; a losing streak counts downwards from -1.
  UpdateStandings(f.g.game, f.results);
  EXPECT_EQ(f.L().Teams(1).Streak, 1);
  EXPECT_EQ(f.L().Teams(2).Streak, -1);
  // Teams 13 and 24 share a division, while a border runs between 12 and 13.
  EXPECT_EQ(DivisionOfTeam(13), DivisionOfTeam(24));
  EXPECT_NE(DivisionOfTeam(12), DivisionOfTeam(13));
}

TEST(PostGame, ShutoutGoesToTheOnlyGoalieWithIceTime) {
  FinishedGame f("post_game_shutout");
  GameState& s = f.S();
  s.Score(1) = 0;
  s.Score(2) = 1;
  s.ShootoutRound = 1;
  s.ShootoutGoals(1) = s.ShootoutGoals(2) = 0;
  int goalie = 0, backup = 0;
  for (int slot = 1; slot <= kRosterSlots; ++slot) {
    // Position 1 in game column 5 picks out the goalies. The first one found becomes `goalie` and
    // a later one `backup`, so a nonzero backup proves that both were found.
    if (!s.IsGamePlayer(2, slot) || s.SidePlayers(2, slot).Position(5) != 1) continue;
    if (goalie == 0) goalie = slot;
    else backup = slot;
  }
  ASSERT_NE(backup, 0);
  s.TimeOnIce(2, goalie) = 3600;
  s.TimeOnIce(2, backup) = 0;
  const int shutoutsBefore = s.SidePlayers(2, goalie).Stats(2).Shutouts;
  AddSideStatistics(f.g.game, f.results, 2);
  // The box value holds the roster slot of the goalie with the shutout, and 0 when nobody earned
  // one.
  EXPECT_EQ(s.SideBoxValue(2), goalie);
  EXPECT_EQ(s.SidePlayers(2, goalie).Stats(2).Shutouts, shutoutsBefore + 1);

  // Two goalies with ice time: neither gets it.
  FinishedGame g2("post_game_shutout_shared");
  GameState& t = g2.S();
  t.Score(1) = 0;
  t.Score(2) = 1;
  t.TimeOnIce(2, goalie) = 1800;
  t.TimeOnIce(2, backup) = 1800;
  // Cleared by hand, so a slot left by the played game cannot be taken for a result of the call
  // below.
  t.SideBoxValue(2) = 0;
  const int before = t.SidePlayers(2, goalie).Stats(2).Shutouts;
  AddSideStatistics(g2.g.game, g2.results, 2);
  EXPECT_EQ(t.SideBoxValue(2), 0);
  EXPECT_EQ(t.SidePlayers(2, goalie).Stats(2).Shutouts, before);
}

struct DayCase {
  int month, day, nextMonth, nextDay;
};

TEST(PlayoffSeries, OneDayStepsAcrossMonthsAndYears) {
  // The cases cover month ends of 31, 30 and 28 days, the turn of the year and a plain step. No
  // year is passed in, so February ends on the 28th.
  const DayCase cases[] = {{1, 31, 2, 1}, {2, 28, 3, 1}, {4, 30, 5, 1}, {12, 31, 1, 1}, {5, 12, 5, 13}};
  for (const auto& c : cases) {
    int m = c.month, d = c.day;
    NextPlayoffDay(m, d);
    EXPECT_EQ(m, c.nextMonth) << c.month << "/" << c.day;
    EXPECT_EQ(d, c.nextDay) << c.month << "/" << c.day;
  }
}

TEST(PlayoffSeries, GameSevenDecidesTheSeriesAndMovesTheWinnerOn) {
  FinishedGame f("playoff_game_seven");
  GameState& s = f.S();
  PlayoffRecord& po = f.L().Playoffs;
  po = PlayoffRecord{};
  s.SeriesNo = 1;
  s.SeriesRound = 1;
  s.PlayoffGame = "Y";
  po.SeriesLength(1) = 4;
  po.SeriesHomeTeam(1) = 2;
  po.SeriesRoadTeam(1) = 1;
  // At 3 wins each this is game 3 + 3 + 1 = 7, and the winner reaches 4.
  po.SeriesHomeWins(1) = po.SeriesRoadWins(1) = 3;
  f.MakeShootout(2);  // 2-2, the home team wins the shootout
  s.CalendarMonth = 1;
  s.SeasonDay = 31;
  s.BoxFileName = "BOX9.BOX";
  UpdatePlayoffSeries(f.g.game, f.results);
  EXPECT_EQ(po.SeriesHomeWins(1), 4);
  EXPECT_EQ(po.LastGameScore(1), 2);
  // Scores are kept in blocks of 16 series: the road score of series 1 is at 1 and the home score
  // at 1 + 16 = 17. The home score of 3 includes the shootout goal.
  EXPECT_EQ(po.LastGameScore(17), 3);
  // Box file names are indexed as series + 16 * game, so game 7 of series 1 is at 113.
  EXPECT_EQ(po.GameBoxFile(1 + 16 * 7).Text(), "BOX9.BOX");
  // The winner of series 1 moves on as the home team of series 9.
  EXPECT_EQ(po.SeriesHomeTeam(9), 2);
  EXPECT_EQ(po.NextGameMonth(1), 2);  // decided: one day on
  EXPECT_EQ(po.NextGameDay(1), 1);
}

TEST(Film, NameAndRecordsOfAPlay) {
  FinishedGame f("film_name");
  GameState& s = f.S();
  f.L().Teams(1).City = "Port-Alpha";
  f.L().Teams(2).City = "Beta City";
  s.GameNo = 12;
  s.SeasonMonth = 2;
  s.SeasonDay = 5;
  s.Score(1) = 3;
  s.Score(2) = 2;
  // The name is built from the game number, season month and day as "0205", the calendar date, and
  // both cities with their scores. The hyphen in "Port-Alpha" is dropped, while the space in "Beta
  // City" stays.
  EXPECT_EQ(FilmFileName(f.g.game), "12 0205 Oct 5 PortAlpha 3 Beta City 2.flm");
  f.L().Teams(1).City = "../..";
  EXPECT_EQ(FilmFileName(f.g.game).find('/'), std::string::npos);

  s.FilmCount = 0;
  s.ClearPbpLines();
  for (int k = 1; k <= 35; ++k) s.AddPbpLine("line " + std::to_string(k), k == 1 ? 2 : 0);
  AddFilmRecord(f.g.game, f.results);
  ASSERT_EQ(s.FilmCount, 2);
  // A record holds 30 lines, so 35 lines fill one record and put 5 in a second. The first keeps
  // the full count of 35 and not 30, so a reader must limit the count to what the record holds.
  EXPECT_EQ(f.results.Film[0].LineCount, 35);
  EXPECT_EQ(f.results.Film[0].LineTeam(30), 2);  // a 0 side takes the line before's
  EXPECT_EQ(f.results.Film[1].LineCount, 5);
  EXPECT_EQ(f.results.Film[1].Lines(5).Text(), "line 35");
  // The film never grows past 500 records.
  s.FilmCount = 499;
  // The 35 lines still waiting would need two records, but only one place is left.
  AddFilmRecord(f.g.game, f.results);
  EXPECT_EQ(s.FilmCount, 500);
}

TEST(Film, WrittenWithTheLeagueGameWhenTheRulesAskForIt) {
  FinishedGame f("film_written");
  GameState& s = f.S();
  f.L().Rules.SaveGameFilms = 1;
  s.FilmCount = 0;
  s.ClearPbpLines();
  s.AddPbpLine("A shot", 1);
  AddFilmRecord(f.g.game, f.results);
  WriteScheduleGame(f, 1);
  ProcessGameResult(f.g.game, f.results);
  // The name is asked for after the processing, because the game number in it is set there from
  // the schedule.
  const auto bytes = ReadAllBytes(f.Path(FilmFileName(f.g.game)));
  // One play with a single line makes one record of 2000 bytes.
  ASSERT_EQ(bytes.size(), 2000u);
  EXPECT_EQ(bytes[1836], 99);
  EXPECT_EQ(bytes[1867] | (bytes[1868] << 8), 2017);
}

}  // namespace
}  // namespace kvx

namespace kvx {
namespace {

// The engine's end of game reaches the post-game processing through the results
// services: a whole computer game leaves its result in the league files.
TEST(ResultsServicesGame, WholeGameEndsInTheLeagueFiles) {
  test::CoachGame g("results_services_game", 21);
  ResultsServices services;
  // The fixture's parts are joined with `ResultsServices`, so the engine itself triggers the
  // processing and the test never calls it.
  Game game{*g.state, g.fixture.League(), g.random, g.fixture.Files(), *g.setup, g.display, services};
  g.state->AllComputer = 1;
  g.state->SeasonMonth = 3;
  g.state->SeasonDay = 9;
  g.state->CalendarMonth = 11;
  StartGameFromCenterIce(game);
  ASSERT_EQ(g.state->GameDone, "Y");
  const auto scores = ReadAllBytes(g.fixture.Path("SCORES"));
  // The first result is record 1, with no padding after its 198 bytes.
  ASSERT_EQ(scores.size(), 198u);
  const GameRecord r = GameRecord::Layout().Decode(scores);
  EXPECT_EQ(r.BoxFile.Text(), "BOX1.BOX");
  EXPECT_FALSE(g.state->StarLines(1).empty());
  // The teams' records on disk hold the game.
  const auto teams = ReadAllBytes(g.fixture.Path("RKTEAMS"));
  // Team records lie one after another from team 1, so team 2 starts one record length into the
  // file.
  TeamRecord home = TeamRecord::Layout().Decode(std::span(teams.data() + kTeamRecordLength, kTeamRecordLength));
  // The sum must be 1 whichever way the game ended.
  EXPECT_EQ(home.Wins + home.Losses + home.Ties + home.OverTimeLosses, 1);
}

}  // namespace
}  // namespace kvx

namespace kvx {
namespace {

// A save that cannot be made is reported, and the league stays as it was before
// the game: no league file holds part of it.
TEST(PostGame, FailedSaveChangesNoLeagueFile) {
  FinishedGame f("post_game_failed_save");
  WriteScheduleGame(f, 1);
  const auto folder = f.Path("RKTEAMS").parent_path();
  // The journal cannot be written: a folder (not empty) stands at its place.
  const fs::path blocked = folder / (std::string(SaveJournal::kFileName) + ".new");
  fs::create_directories(blocked / "inside");
  // Taken after the schedule and the blocking folder are in place, so a difference can come only
  // from the processing.
  auto before = FolderContents(folder);
  EXPECT_THROW(ProcessGameResult(f.g.game, f.results), std::exception);
  auto after = FolderContents(folder);
  before.erase("KVX.txt");
  after.erase("KVX.txt");
  // Reading the record book creates its file empty; nothing of the game is in it.
  if (before.count("RkRecords") == 0 && after.count("RkRecords") == 1 && after["RkRecords"].empty()) after.erase("RkRecords");
  EXPECT_EQ(before, after);
  fs::remove_all(blocked);
}

TEST(ResultsServicesGame, GameLineStartsWithoutTheLastGamesFights) {
  FinishedGame f("zero_player_fights");
  ResultsServices services;
  Game game{*f.g.state, f.L(), f.g.random, f.g.fixture.Files(), *f.g.setup, f.g.display, services};
  // A count left from an earlier game in the column that `StatScope` selects; `ZeroPlayer` has to
  // clear it.
  f.S().SidePlayers(1, 1).Fights(3) = 2;
  f.S().StatScope = 3;
  services.ZeroPlayer(game, 1, 1);
  EXPECT_EQ(f.S().SidePlayers(1, 1).Fights(3), 0);
}

}  // namespace
}  // namespace kvx
