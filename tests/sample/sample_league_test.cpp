// The sample season as written: its teams, rosters, statistics, lines, rules and
// schedule, read back through the league's own loaders.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <set>

#include "league/FileImage.h"
#include "league/LeagueState.h"
#include "league/Schedule.h"
#include "league/SetupState.h"
#include "league/TeamStore.h"
#include "platform/files/RecordFile.h"
#include "platform/text/Basic.h"
#include "sample/SampleLeague.h"
#include "sample/SeasonPlay.h"

namespace kvx::sample {
namespace {
namespace fs = std::filesystem;

// The process id keeps test programs running at the same time out of each other's folders. Within
// one process only the name does that, so each caller passes its own: "main", "seed" and "play".
fs::path TempFolder(const std::string& name) {
  return fs::temp_directory_path() / ("kvx-sample-" + name + "-" + std::to_string(static_cast<long>(::getpid())));
}

// The table is read on the first call and kept for the rest of the process, so the returned
// reference stays valid and later calls cost no file access.
const EraTableData& Era() {
  static const EraTableData era = ReadEraFile(fs::path(KVX_DATA_DIR) / "RkEra.dat");
  return era;
}

// Maps each file name to its whole contents, so comparing two of these maps with one equality
// checks the set of files as well as each byte. The directory iterator gives no fixed order; the
// map sorts by name and takes that out of the comparison.
std::map<std::string, std::vector<std::uint8_t>> FolderBytes(const fs::path& folder) {
  std::map<std::string, std::vector<std::uint8_t>> bytes;
  for (const auto& entry : fs::directory_iterator(folder)) bytes[entry.path().filename().string()] = ReadAllBytes(entry.path());
  return bytes;
}

// One generated league, loaded back, shared by the tests of this file.
class SampleLeagueTest : public ::testing::Test {
 protected:
  // Runs once, before the first test of the suite. The folder is emptied before generating,
  // because a leftover file from an earlier process with the same id would otherwise end up in
  // bytes_.
  static void SetUpTestSuite() {
    folder_ = new fs::path(TempFolder("main"));
    fs::remove_all(*folder_);
    MakeSampleLeague(*folder_, kDefaultSeed, Era());
    // Taken before a loader opens the files, so the later seed comparison works on what the
    // generator wrote.
    bytes_ = new std::map<std::string, std::vector<std::uint8_t>>(FolderBytes(*folder_));
    files_ = new HostPaths(*folder_);
    // The league addresses its files through drive S, and this mapping leads those paths into the
    // temporary folder. It has to be in place before the loaders run.
    files_->MapDrive('S', *folder_);
    league_ = new LeagueData();
    league_->LeagueFolder = "S:\\";
    LoadAllTeams(*files_, *league_);
    LoadSchedule(*files_, *league_);
    const RecordFile players(LeagueFile(*files_, *league_, "RKPLAYER"), kPlayerRecordLength);
    league_->PlayerCount = players.Count(0.5);
    // Player numbers start at 1, so the vector has one element more than there are players and a
    // player's number is its index. Element 0 stays blank.
    league_->Players.assign(static_cast<std::size_t>(league_->PlayerCount) + 1, PlayerRecord{});
    for (int n = 1; n <= league_->PlayerCount; ++n) players.Get(n, league_->Players[static_cast<std::size_t>(n)]);
  }
  static void TearDownTestSuite() {
    // The error code overload reports a failed delete through ec instead of throwing. The path is
    // still needed here, so folder_ is freed only afterwards.
    std::error_code ec;
    fs::remove_all(*folder_, ec);
    delete league_;
    delete files_;
    delete folder_;
    delete bytes_;
  }

  // Turns the team indexes 0 to kTeams - 1 into record slots. Tests go through this list instead
  // of counting from 1, because the slots in use are grouped by division and need not be
  // consecutive.
  static std::vector<int> Slots() {
    std::vector<int> slots;
    for (int t = 0; t < kTeams; ++t) slots.push_back(TeamSlot(t));
    return slots;
  }
  // Roster places holding no player number are skipped, so the size of the result is the number of
  // players. The pointers lead into league_->Players and would dangle if that vector were resized.
  static std::vector<const PlayerRecord*> Roster(int slot) {
    std::vector<const PlayerRecord*> roster;
    for (int s = 1; s <= kRosterSlots; ++s) {
      const int n = league_->Teams(slot).Roster(s);
      if (n > 0) roster.push_back(&league_->Players[static_cast<std::size_t>(n)]);
    }
    return roster;
  }
  // Positions are separate flags: 5 marks a goalie, while the roster test adds up 4 as defence and
  // 1 to 3 as forwards.
  static bool IsGoalie(const PlayerRecord& p) { return p.Position(5) == 1; }

  // Static, because the suite's set-up runs without a fixture object and each test gets a new one.
  // A change made by one test is therefore seen by the tests that run after it.
  static fs::path* folder_;
  static HostPaths* files_;
  static LeagueData* league_;
  static std::map<std::string, std::vector<std::uint8_t>>* bytes_;  // the files as written
};
fs::path* SampleLeagueTest::folder_ = nullptr;
HostPaths* SampleLeagueTest::files_ = nullptr;
LeagueData* SampleLeagueTest::league_ = nullptr;
std::map<std::string, std::vector<std::uint8_t>>* SampleLeagueTest::bytes_ = nullptr;

TEST_F(SampleLeagueTest, ThirtyTwoTeamsInFourDivisionsOfEightWithTheirOwnNames) {
  std::set<int> expected = {};
  for (int first : kDivisionFirstSlot) {
    for (int k = 0; k < kTeamsPerDivision; ++k) expected.insert(first + k);
  }
  std::set<std::string> abbrevs, cities, coaches;
  std::map<int, int> perDivision;
  for (int slot = 1; slot <= kMaxTeams; ++slot) {
    const TeamRecord& t = league_->Teams(slot);
    // Compares both ways: a team in an unexpected slot fails just as an expected slot left empty
    // does. That is why the loop covers all slots up to kMaxTeams and not just the expected ones.
    ASSERT_EQ(t.InUse == 1, expected.count(slot) == 1) << "slot " << slot;
    if (t.InUse != 1) continue;
    ++perDivision[league_->TeamDivision(slot)];
    EXPECT_EQ(t.Abbrev.Text().size(), 3u);
    abbrevs.insert(t.Abbrev.Text());
    cities.insert(t.City.Text());
    coaches.insert(t.Coach.Text());
    EXPECT_FALSE(t.Nickname.Text().empty());
    EXPECT_EQ(t.SeasonYear, kSeasonYear);
    EXPECT_NE(t.HomeForeColor, t.HomeBackColor);
    EXPECT_NE(t.RoadForeColor, t.RoadBackColor);
  }
  // Sets drop duplicates, so a size of 32 means that no two teams share the value.
  EXPECT_EQ(abbrevs.size(), 32u);
  EXPECT_EQ(cities.size(), 32u);
  EXPECT_EQ(coaches.size(), 32u);
  EXPECT_EQ(perDivision, (std::map<int, int>{{1, 8}, {2, 8}, {3, 8}, {4, 8}}));
}

TEST_F(SampleLeagueTest, RostersHoldTwentyFiveToTwentyEightDistinctPlayers) {
  std::set<int> seen;
  std::set<std::string> names;
  for (int slot : Slots()) {
    const auto roster = Roster(slot);
    EXPECT_GE(roster.size(), 25u) << slot;
    EXPECT_LE(roster.size(), 28u) << slot;
    int goalies = 0, defence = 0, forwards = 0;
    // Starts afresh for each team, since a uniform number may be worn on several teams but only
    // once within one. The sets seen and names span the whole league.
    std::set<std::string> numbers;
    for (const PlayerRecord* p : roster) {
      EXPECT_EQ(p->Team, slot);
      EXPECT_TRUE(seen.insert(p->PlayerNumber).second) << "player on two rosters: " << p->PlayerNumber;
      names.insert(p->FirstName.Text() + " " + p->LastName.Text());
      numbers.insert(p->UniformNumber.Text());
      EXPECT_GE(p->Age, 18);
      EXPECT_LE(p->Age, 40);
      goalies += IsGoalie(*p);
      defence += p->Position(4);
      forwards += p->Position(1) + p->Position(2) + p->Position(3);
      if (IsGoalie(*p)) {
        EXPECT_GT(p->Goalie, 0);
      } else {
        EXPECT_GT(p->Offense, 0);
        EXPECT_GT(p->Defense, 0);
      }
    }
    EXPECT_EQ(numbers.size(), roster.size()) << "uniform numbers repeat on " << slot;
    EXPECT_GE(goalies, 2);
    EXPECT_GE(defence, 8);
    EXPECT_GE(forwards, 14);
  }
  EXPECT_EQ(names.size(), seen.size()) << "two players share a name";
}

// Every player's figures agree with each other.
TEST_F(SampleLeagueTest, EachPlayersStatisticsAgree) {
  for (int slot : Slots()) {
    for (const PlayerRecord* p : Roster(slot)) {
      const StatLine& s = p->Stats(1);
      SCOPED_TRACE(p->LastName.Text());
      EXPECT_LE(s.GP, kGamesPerTeam);
      EXPECT_LE(s.Goals, s.SOG);
      EXPECT_LE(s.PPG + s.SHG, s.Goals);
      EXPECT_LE(s.GWG, s.Goals);
      EXPECT_LE(s.PPA + s.SHA, s.Assists);
      EXPECT_LE(s.PenShotGoals, s.PenShotAtt);
      EXPECT_LE(s.PPTOI + s.PKTOI, s.TOI);
      // Minors count two minutes and majors five, with nothing else adding to the total: 10 minors
      // and 2 majors make 30.
      EXPECT_EQ(s.PIM, 2 * p->RealMinors + 5 * p->RealMajors);
      if (s.GP == 0) {
        EXPECT_EQ(s.TOI, 0);
      }
      if (IsGoalie(*p)) {
        // Each start carries exactly one decision, so a goalie who appears without starting adds
        // to GP but not to wins or losses.
        EXPECT_EQ(s.Wins + s.Losses + s.OTLosses, s.Starts);
        EXPECT_LE(s.Starts, s.GP);
        EXPECT_LE(s.Shutouts, s.Wins);
        // Without this guard a goalie who faced no shots would give 0/0, and a NaN fails both
        // comparisons. For scale, 1800 saves with 200 goals against make 90.
        if (s.Starts > 0) {
          const double savePct = 100.0 * s.Saves / (s.Saves + s.GA);
          EXPECT_GT(savePct, 85);
          EXPECT_LT(savePct, 95);
        }
      } else {
        EXPECT_GT(s.GP, 0);
        EXPECT_EQ(s.Starts, 0);
        EXPECT_EQ(s.Wins + s.Losses + s.GA + s.Saves, 0);
      }
    }
  }
}

// Team sums match the team's season and the league's sums balance.
TEST_F(SampleLeagueTest, TeamAndLeagueTotalsBalance) {
  long wins = 0, lossesAndOt = 0, goals = 0, against = 0, shots = 0, faced = 0, won = 0, lost = 0, fights = 0;
  for (int slot : Slots()) {
    const TeamRecord& t = league_->Teams(slot);
    int starts = 0, skaterGames = 0, goalieWins = 0, goalieLosses = 0, goalieOt = 0, teamGoals = 0, teamAssists = 0;
    for (const PlayerRecord* p : Roster(slot)) {
      const StatLine& s = p->Stats(1);
      starts += s.Starts;
      goalieWins += s.Wins;
      goalieLosses += s.Losses;
      goalieOt += s.OTLosses;
      if (!IsGoalie(*p)) skaterGames += s.GP;
      teamGoals += s.Goals;
      teamAssists += s.Assists;
      against += s.GA;
      faced += s.GA + s.Saves;
      shots += s.SOG;
      won += s.FOW;
      lost += s.FOL;
      fights += p->Fights(1);
    }
    EXPECT_EQ(starts, kGamesPerTeam) << slot;
    // Eighteen skaters appear in each team game, so over 82 games a roster's skaters share 1476
    // appearances, however many of them there are.
    EXPECT_EQ(skaterGames, 18 * kGamesPerTeam) << slot;
    EXPECT_EQ(goalieWins, t.RealWins) << slot;
    EXPECT_EQ(goalieLosses, t.RealLosses) << slot;
    EXPECT_EQ(goalieOt, t.RealOverTimeLosses) << slot;
    EXPECT_LE(teamAssists, 2 * teamGoals) << slot;
    wins += t.RealWins;
    lossesAndOt += t.RealLosses + t.RealOverTimeLosses;
    goals += teamGoals;
  }
  // Each game gives one team a win and the other a loss, either in regulation or in overtime, so
  // the two sums match only across the whole league and not per team.
  EXPECT_EQ(wins, lossesAndOt);
  // Goals scored equal goals charged to goalies, which leaves no room for a goal into an empty
  // net. The shot totals below follow suit, as each shot on goal is either a save or a goal
  // against.
  EXPECT_EQ(goals, against);
  EXPECT_EQ(shots, faced);
  EXPECT_EQ(won, lost);
  // A fight is counted for both players in it: three fights add 6, so an odd sum means that one
  // side was not booked.
  EXPECT_EQ(fights % 2, 0);
}

// The season's league averages are the era table's for the season year.
TEST_F(SampleLeagueTest, LeagueAveragesFollowTheEraTable) {
  const EraRecord& era = Era()(kSeasonYear);
  double goals = 0, assists = 0, ga = 0, saves = 0, pim = 0, fights = 0;
  for (int slot : Slots()) {
    for (const PlayerRecord* p : Roster(slot)) {
      const StatLine& s = p->Stats(1);
      goals += s.Goals;
      assists += s.Assists;
      ga += s.GA;
      saves += s.Saves;
      pim += s.PIM;
      fights += p->Fights(1);
    }
  }
  // Counts each game once per team: 32 teams with 82 games are 2624 team games. A tolerance of
  // 0.01 goals then allows about 26 goals over the season.
  const double teamGames = kTeams * kGamesPerTeam;
  EXPECT_NEAR(goals / teamGames, era.GoalsPerGame, 0.01);
  EXPECT_NEAR(assists / goals, era.AstperGoal, 0.01);
  EXPECT_NEAR(100 * saves / (saves + ga), era.SavePct, 0.05);
  // Penalty minutes and fights are held to a share of the era's value instead of a fixed distance:
  // an average of 10 minutes would accept 9.5 to 10.5.
  EXPECT_NEAR(pim / teamGames, era.PimPerGame, era.PimPerGame * 0.05);
  EXPECT_NEAR(fights / teamGames, era.FightsPerGame, era.FightsPerGame * 0.15);
}

TEST_F(SampleLeagueTest, AutofillGaveEveryTeamFullLinesAndDepthCharts) {
  for (int slot : Slots()) {
    SCOPED_TRACE(slot);
    // Forward lines 1..4 and defence pairs 1..3, each place filled once.
    std::map<std::pair<int, int>, int> forwardPlaces, defencePlaces;
    int goalieDepth = 0;
    for (const PlayerRecord* p : Roster(slot)) {
      for (int u = 1; u <= 4; ++u) {
        // The value is the player's place on line u, with 0 for not being on it, so the key pairs
        // the line with the place.
        if (p->ForwardUnits(u) != 0) ++forwardPlaces[{u, p->ForwardUnits(u)}];
      }
      for (int u = 1; u <= 3; ++u) {
        if (p->DefenseUnits(u) != 0) ++defencePlaces[{u, p->DefenseUnits(u)}];
      }
      if (IsGoalie(*p) && p->GDepth > 0) ++goalieDepth;
    }
    for (int u = 1; u <= 4; ++u) {
      // Looking up a place nobody holds creates it with a count of 0, so an empty place fails here
      // just as one given to two players does.
      for (int place = 1; place <= 3; ++place) EXPECT_EQ((forwardPlaces[{u, place}]), 1) << "line " << u << " place " << place;
    }
    for (int u = 1; u <= 3; ++u) {
      for (int place = 1; place <= 2; ++place) EXPECT_EQ((defencePlaces[{u, place}]), 1) << "pair " << u << " place " << place;
    }
    EXPECT_GE(goalieDepth, 2);
  }
}

TEST_F(SampleLeagueTest, RulesAreTheDefaultsWithModernOvertime) {
  SetupState setup;
  // The suite's set-up does not load the rules, so a test that reads league_->Rules has to load
  // them itself and not count on this one having run.
  const LeagueLoadResult loaded = LoadRules(*files_, setup, *league_);
  ASSERT_TRUE(loaded.ok);
  const LeagueRules& r = league_->Rules;
  EXPECT_EQ(r.Periods, 3);
  EXPECT_EQ(r.Minutes, 20);
  EXPECT_EQ(r.OTLength, 1);  // "5:00"
  EXPECT_EQ(r.Three, 1);
  EXPECT_EQ(r.ShootOut, 1);
  EXPECT_EQ(r.Injury, 1);
  EXPECT_EQ(r.DivisionName(1).Text(), "Harbor");
  EXPECT_EQ(Trim(r.ScheduleFile.Text()), "Sked.skd");
}

TEST_F(SampleLeagueTest, ScheduleGivesEveryTeamEightyTwoGamesHalfAtHome) {
  // Each game serves two teams, hence the half: 32 times 82 over 2 is 1312.
  ASSERT_EQ(league_->GameCount, kTeams * kGamesPerTeam / 2);
  std::map<int, int> games, home;
  std::set<std::tuple<int, int, int>> teamDays;
  int lastKey = 0;
  for (int n = 1; n <= league_->GameCount; ++n) {
    const GameRecord& g = league_->Schedule[static_cast<std::size_t>(n)];
    EXPECT_EQ(g.Status.Text(), "U");
    EXPECT_EQ(g.GameKind.Text(), "L");
    ASSERT_NE(g.Team(1), g.Team(2));
    ++games[g.Team(1)];
    ++games[g.Team(2)];
    // Side 2 is the home team and side 1 the visitor.
    ++home[g.Team(2)];
    // October to April, in season order, nobody twice on one day.
    ASSERT_TRUE(g.Month >= 10 || g.Month <= 4) << int(g.Month);
    // Moves the months so that the key grows across New Year: 31 December gives 431 and 1 January
    // gives 501. Equal keys are accepted below, as several games share a day.
    const int key = 100 * (g.Month >= 9 ? g.Month - 8 : g.Month + 4) + g.Day;
    EXPECT_GE(key, lastKey);
    lastKey = key;
    for (int side = 1; side <= 2; ++side) {
      EXPECT_TRUE(teamDays.insert({g.Team(side), g.Month, g.Day}).second) << "team " << g.Team(side) << " twice on a day";
    }
  }
  for (int slot : Slots()) {
    EXPECT_EQ(games[slot], kGamesPerTeam) << slot;
    EXPECT_EQ(home[slot], kGamesPerTeam / 2) << slot;
  }
}

// A seed always writes the same bytes, also over a league already there.
TEST_F(SampleLeagueTest, SameSeedSameBytesOtherSeedOtherLeague) {
  const fs::path other = TempFolder("seed");
  fs::remove_all(other);
  // A different league is written first, so the second call has files to replace. The whole-folder
  // comparison then fails if anything of the first league remains.
  MakeSampleLeague(other, kDefaultSeed + 1, Era());
  EXPECT_NE(bytes_->at("RKPLAYER"), FolderBytes(other).at("RKPLAYER"));
  MakeSampleLeague(other, kDefaultSeed, Era());
  EXPECT_EQ(*bytes_, FolderBytes(other));
  fs::remove_all(other);
}

// The first games of the season through the program's road: each is booked as
// played with its result, and the standings in the league files add up.
TEST(SampleSeasonPlay, FirstGamesArePlayedAndBookedAndTheStandingsAddUp) {
  // Playing changes the league's files, so this test makes a league of its own and leaves the
  // suite's shared one alone.
  const fs::path folder = TempFolder("play");
  fs::remove_all(folder);
  MakeSampleLeague(folder, kDefaultSeed, Era());
  SeasonPlay season(folder, 1, Era());
  const std::vector<int> order = season.UnplayedGames();
  ASSERT_EQ(order.size(), static_cast<std::size_t>(kTeams * kGamesPerTeam / 2));
  // The numbers are copied before play starts, so the same three games can be looked up again
  // afterwards. The size check above makes the step of three valid.
  std::vector<int> games(order.begin(), order.begin() + 3);
  for (int gameNo : games) {
    const auto state = season.Play(gameNo);
    EXPECT_EQ(state->GameOver, "Y");
  }
  const Standings st = season.ReadStandings();
  EXPECT_EQ(st.played, 3);
  EXPECT_TRUE(st.AddsUp()) << st.wins << "-" << st.losses << "-" << st.overtimeLosses << "-" << st.ties << " goals "
                           << st.goalsFor << ":" << st.goalsAgainst;
  for (int gameNo : games) {
    const GameRecord& g = season.League().Schedule[static_cast<std::size_t>(gameNo)];
    EXPECT_EQ(g.Status.Text(), "P");
    // A played game must have a winner; equal scores would mean that it was booked as a tie.
    EXPECT_NE(g.Score(1), g.Score(2));
  }
  HostPaths files(folder);
  // The same drive letter as in the suite's set-up, so that LoadScores finds the results in this
  // test's folder.
  files.MapDrive('S', folder);
  LoadScores(files, season.League());
  EXPECT_EQ(season.League().ResultCount, 3);
  fs::remove_all(folder);
}

}  // namespace
}  // namespace kvx::sample
