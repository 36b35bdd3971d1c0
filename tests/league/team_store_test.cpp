/*
 * Runs team loading, saving and creation against record files in the fixture's league folder,
 * checking the data in memory and what a newly opened RecordFile reads back. The load tests mostly
 * alter a file first, then call LoadAllTeams on new league data pointed at the same folder. The
 * save tests fill GameSides for one team and call SaveTeam; one of them kills a child process in
 * the middle of saving and loads again, to see that no mixture of two saves remains. Team records
 * are 1500 bytes, current game plans 32000 and old ones 15000, with record numbers starting at 1.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "fixtures/LeagueFixture.h"
#include "league/TeamStore.h"
#include "platform/files/RecordFile.h"
#include "platform/files/SaveJournal.h"

namespace kvx {
namespace {

using test::LeagueFixture;

// Works only while a test is running, because current_test_info() is null outside one. The suite
// name is not part of the result, so equal test names in two suites give equal strings.
std::string TestName() { return ::testing::UnitTest::GetInstance()->current_test_info()->name(); }

TEST(LoadAllTeams, ReadsTheTeamsInUseAndBuildsTheLeagueTables) {
  LeagueFixture fx(TestName());
  auto league = NewLeagueData();
  league->LeagueFolder = "C:\\velmora-data\\Hockey\\Seasons\\Fixture";  // no closing backslash
  LoadAllTeams(fx.Files(), *league);
  EXPECT_EQ(league->LeagueFolder.back(), '\\');
  EXPECT_EQ(league->TeamsInUse, 4);
  EXPECT_EQ(league->OldTeamFormat, 0);
  EXPECT_EQ(league->EraTeamCount, 30);
  EXPECT_EQ(league->Teams(2).City.Text(), "Northfield");
  EXPECT_EQ(league->TeamDivision(4), 1);
  EXPECT_EQ(league->TeamDivision(13), 0) << "teams not in use have no division";
  EXPECT_EQ(league->DivisionUsed(1), 1);
  EXPECT_EQ(league->DivisionUsed(2), 0);
  // Each team names the next as its rival.
  EXPECT_EQ(league->RivalRatio(2), 1);
  // Game plans written without markers get the all-teams defaults.
  EXPECT_EQ(league->GamePlans(1).ComputerControlMarker, 199);
  EXPECT_EQ(league->GamePlans(1).RealStatsMarker, kRealStatsMarkerValue);
}

TEST(LoadAllTeams, RepairsTeamRecords) {
  struct Case {
    const char* what;
    // Lambdas without captures convert to these plain function pointers, so each row carries its
    // own damage and its own check.
    void (*damage)(TeamRecord&);
    bool (*repaired)(const TeamRecord&);
  };
  const Case cases[] = {
      {"blank abbreviation takes the city", [](TeamRecord& t) { t.Abbrev = "   "; },
       [](const TeamRecord& t) { return t.Abbrev.Text() == "Har"; }},
      {"season year below 1900", [](TeamRecord& t) { t.SeasonYear = 1850; },
       [](const TeamRecord& t) { return t.SeasonYear == 1900; }},
      {"black on black becomes white on black",
       [](TeamRecord& t) { t.HomeForeColor = 0; t.HomeBackColor = 0; },
       [](const TeamRecord& t) { return t.HomeForeColor == 0xFFFFFF; }},
      {"unknown team type", [](TeamRecord& t) { t.TeamType = "X"; },
       [](const TeamRecord& t) { return t.TeamType.Text() == "P"; }},
      {"home wins above wins", [](TeamRecord& t) { t.Wins = 3; t.HomeWins = 4; },
       [](const TeamRecord& t) { return t.HomeWins == 0 && t.Wins == 3; }},
      {"counters above 100 are all cleared", [](TeamRecord& t) { t.Wins = 5; t.Losses = 101; },
       [](const TeamRecord& t) { return t.Wins == 0 && t.Losses == 0; }},
  };
  for (const auto& c : cases) {
    // A new fixture for each case keeps the damage of one row out of the next.
    LeagueFixture fx(TestName());
    TeamRecord team = LeagueFixture::MakeTeam(1);
    c.damage(team);
    // The damaged record has to be in the file before LoadAllTeams runs, since the repair is
    // looked for in what the load produces.
    RecordFile(fx.Path("RKTEAMS"), 1500).Put(1, team);
    auto league = NewLeagueData();
    league->LeagueFolder = fx.League().LeagueFolder;
    LoadAllTeams(fx.Files(), *league);
    EXPECT_TRUE(c.repaired(league->Teams(1))) << c.what;
  }
}

TEST(LoadAllTeams, OneTeamOfAnotherSeasonMakesTheOldTeamFormat) {
  LeagueFixture fx(TestName());
  TeamRecord team = LeagueFixture::MakeTeam(3);
  // Only team 3 gets a different year. The first test has no such team and expects 0, so a single
  // odd one is enough to set the flag.
  team.SeasonYear = 1988;
  RecordFile(fx.Path("RKTEAMS"), 1500).Put(3, team);
  auto league = NewLeagueData();
  league->LeagueFolder = fx.League().LeagueFolder;
  LoadAllTeams(fx.Files(), *league);
  EXPECT_EQ(league->OldTeamFormat, 1);
}

// An old game-plan file: 15000-byte records of which the first 5001 bytes are used.
void WriteOldGamePlanFile(const std::filesystem::path& path, int teams) {
  // Bytes left from a longer file would change the length, and the length is part of how an old
  // file is recognised.
  std::filesystem::remove(path);
  RecordFile f(path, 15000);
  for (int n = 1; n <= teams; ++n) {
    std::vector<std::uint8_t> record(15000, 0);
    // The value depends on both position and team, so a shifted byte or a swapped record shows up.
    // Byte 17 of record 3 is (119 + 3) % 251 = 122.
    for (int i = 0; i < 5001; ++i) record[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>((i * 7 + n) % 251);
    f.WriteRecord(n, record);
  }
}

TEST(LoadAllTeams, ConvertsAnOldGamePlanFileKeepingTheFirst5001Bytes) {
  LeagueFixture fx(TestName());
  WriteOldGamePlanFile(fx.Path("RKgameplan"), 4);
  auto league = NewLeagueData();
  league->LeagueFolder = fx.League().LeagueFolder;
  LoadAllTeams(fx.Files(), *league);
  RecordFile converted(fx.Path("RKgameplan"), 32000);
  // One new record is expected for each old one: 4 x 15000 = 60000 bytes become 4 x 32000 =
  // 128000.
  EXPECT_EQ(converted.FileLength(), 4 * 32000);
  const auto record3 = converted.ReadRecord(3);
  for (int i : {0, 17, 5000}) EXPECT_EQ(record3[static_cast<std::size_t>(i)], (i * 7 + 3) % 251) << i;
  EXPECT_EQ(record3[5001], 0);
  // The plans in memory are the converted ones, with the later defaults applied.
  EXPECT_EQ(GamePlan::Layout().Encode(league->GamePlans(3))[17], (17 * 7 + 3) % 251);
  EXPECT_EQ(league->GamePlans(3).ComputerControlMarker, 199);
}

TEST(LoadAllTeams, NeverTakesACurrentFileForTheOldLayout) {
  struct Case {
    const char* what;
    int writtenTeams;  // current records written; the league has 12 teams in use
  };
  // Seven records make 224000 bytes, less than the 384000 of twelve teams. A rule that expected a
  // current file to hold every team in use would wrongly convert it.
  const Case cases[] = {{"every team written", 12}, {"last teams never written", 7}};
  for (const auto& c : cases) {
    LeagueFixture fx(TestName());
    RecordFile teams(fx.Path("RKTEAMS"), 1500);
    // Together with the fixture's own four teams these bring the number in use to twelve.
    for (int t = 5; t <= 12; ++t) {
      TeamRecord team = LeagueFixture::MakeTeam(1);
      teams.Put(t, team);
    }
    std::filesystem::remove(fx.Path("RKgameplan"));
    {
      // The inner scope ends this RecordFile before LoadAllTeams works on the same path.
      RecordFile plans(fx.Path("RKgameplan"), 32000);
      for (int t = 1; t <= c.writtenTeams; ++t) {
        GamePlan plan = LeagueFixture::MakeGamePlan(t);
        plan.Forecheck = 5;
        plans.Put(t, plan);
      }
    }
    auto league = NewLeagueData();
    league->LeagueFolder = fx.League().LeagueFolder;
    LoadAllTeams(fx.Files(), *league);
    EXPECT_EQ(RecordFile(fx.Path("RKgameplan"), 32000).FileLength(), c.writtenTeams * 32000) << c.what;
    // A mistaken conversion would take team 2 from byte 15000 instead of byte 32000, and the 5
    // stored there would be lost.
    EXPECT_EQ(league->GamePlans(2).Forecheck, 5) << c.what;
  }
}

TEST(GamePlanFileIsOld, LengthRuleAndCurrentMarkers) {
  LeagueFixture fx(TestName());
  // GamePlanFileIsOld is called directly, without a load, so the teams are placed in the league in
  // memory rather than in RKTEAMS.
  auto& league = fx.League();
  // Twelve teams in use.
  for (int t = 5; t <= 12; ++t) league.Teams(t) = LeagueFixture::MakeTeam(1);
  struct Case {
    std::int64_t length;
    bool markersInRecord1;
    bool old;
  };
  // A multiple of 32000 counts as current even without markers. 180000 and 170001 are not
  // multiples and count as old. The length 160100 appears twice, and there the markers in record 1
  // decide.
  const Case cases[] = {
      {15000 * 12, false, true},        // an old file of twelve teams
      {15000 * 11 + 5001, false, true}, // an old file whose last record is short
      {32000 * 12, false, false},       // a whole number of current records
      {32000 * 7, false, false},        // current, last teams never written
      {32000 * 5 + 100, true, false},   // damaged tail, but record 1 is a current plan
      {32000 * 5 + 100, false, true},   // same length without current markers
      {9000, false, false},             // too short to be anything old
  };
  for (const auto& c : cases) {
    const auto path = fx.Path("RKgameplan");
    std::filesystem::remove(path);
    RecordFile f(path, 32000);
    if (c.markersInRecord1) {
      GamePlan plan{};
      plan.RealStatsMarker = kRealStatsMarkerValue;
      plan.ComputerControlMarker = 199;
      f.Put(1, plan);
    }
    // Sets the exact length in both directions: a file with nothing written grows from 0, and one
    // holding the marked plan grows from 32000 to 160100 with record 1 intact.
    f.Truncate(c.length);
    EXPECT_EQ(GamePlanFileIsOld(fx.Files(), league, 12), c.old) << c.length << " " << c.markersInRecord1;
  }
}

// Starts each test with team 2 on side 2 and every fixture player present and available, so a test
// changes only the slots it is about.
class SaveTeamTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fx = std::make_unique<LeagueFixture>(TestName());
    sides = std::make_unique<GameSides>();
    sides->TeamNo = 2;
    sides->Side = 2;
    for (int slot = 1; slot <= LeagueFixture::kPlayersPerTeam; ++slot) {
      // SaveTeam writes the players from the side, and a slot whose player number is 0 loses its
      // roster entry, so the slots must be filled before any save.
      sides->SidePlayers(2, slot) = LeagueFixture::MakePlayer(2, slot);
      sides->Unavailable(2, slot) = 0;
    }
  }
  // Opens the file anew on each call, so the result is what was stored and not a copy held by the
  // league or the side.
  PlayerRecord ReadPlayer(int number) { return RecordFile(fx->Path("RKPLAYER"), 1500).Get<PlayerRecord>(number); }
  std::unique_ptr<LeagueFixture> fx;
  std::unique_ptr<GameSides> sides;
};

TEST_F(SaveTeamTest, OutsideAGameCopiesTheUnitsToThePlayers) {
  sides->ForwardUnits(5, 2, 12) = 2;
  // Units 22 and 23 land in the separate 3-man arrays, 21 lower: 22 becomes ForwardUnits3Man(1)
  // and 23 becomes DefenseUnits3Man(2).
  sides->ForwardUnits(22, 2, 12) = 3;
  sides->DefenseUnits(23, 2, 3) = 1;
  sides->SidePlayers(2, 12).Goalie = 0;
  SaveTeam(fx->Files(), fx->League(), *sides);
  const PlayerRecord p = ReadPlayer(LeagueFixture::PlayerNumber(2, 12));
  EXPECT_EQ(p.ForwardUnits(5), 2);
  EXPECT_EQ(p.ForwardUnits(1), 0) << "units come from the side, not from the record as loaded";
  EXPECT_EQ(p.ForwardUnits3Man(1), 3);
  EXPECT_EQ(ReadPlayer(LeagueFixture::PlayerNumber(2, 3)).DefenseUnits3Man(2), 1);
  EXPECT_EQ(RecordFile(fx->Path("RKTEAMS"), 1500).Get<TeamRecord>(2).City.Text(), "Northfield");
}

TEST_F(SaveTeamTest, DuringAGameStoresTheDressedListAndLeavesUnitsAsRead) {
  sides->GameInProgress = "Y";
  // This entry must not reach the file while a game is in progress; the last check still reads 0
  // for it.
  sides->ForwardUnits(5, 2, 12) = 2;
  // Slots 20 and 21 are both unavailable and differ only in ice time, so the 300 alone puts slot
  // 21 on the dressed list.
  sides->Unavailable(2, 20) = 1;
  sides->TimeOnIce(2, 21) = 300;
  sides->Unavailable(2, 21) = 1;
  SaveTeam(fx->Files(), fx->League(), *sides);
  const GamePlan plan = RecordFile(fx->Path("RKgameplan"), 32000).Get<GamePlan>(2);
  EXPECT_EQ(plan.DressedListSaved, 1);
  EXPECT_EQ(plan.LastDressed(1), 1);
  EXPECT_EQ(plan.LastDressed(20), 0) << "unavailable and never on the ice";
  EXPECT_EQ(plan.LastDressed(21), 1) << "played, though unavailable now";
  EXPECT_EQ(plan.LastDressed(30), 0) << "an empty slot";
  EXPECT_EQ(ReadPlayer(LeagueFixture::PlayerNumber(2, 12)).ForwardUnits(5), 0);
}

TEST_F(SaveTeamTest, PlayerOfAnotherTeamIsWrittenBackButLosesItsDressedEntries) {
  // A reference into the league, so the checks after SaveTeam see the entries cleared in memory.
  GamePlan& plan = fx->League().GamePlans(2);
  plan.SavedDressedLists(GamePlan::SavedListElement(4, 3)) = 1;
  plan.LastDressed(4) = 1;
  sides->SidePlayers(2, 4).Team = 3;  // moved away after the load
  // A changed age shows that the record is still written although the player now belongs to team
  // 3.
  sides->SidePlayers(2, 4).Age = 40;
  SaveTeam(fx->Files(), fx->League(), *sides);
  EXPECT_EQ(plan.SavedDressedLists(GamePlan::SavedListElement(4, 3)), 0);
  EXPECT_EQ(plan.LastDressed(4), 0);
  EXPECT_EQ(ReadPlayer(LeagueFixture::PlayerNumber(2, 4)).Age, 40);
}

TEST_F(SaveTeamTest, SlotWithoutAPlayerNumberDropsItsRosterEntryAndBadTeamsAreIgnored) {
  sides->SidePlayers(2, 6).PlayerNumber = 0;
  SaveTeam(fx->Files(), fx->League(), *sides);
  EXPECT_EQ(fx->League().Teams(2).Roster(6), 0);
  EXPECT_EQ(RecordFile(fx->Path("RKTEAMS"), 1500).Get<TeamRecord>(2).Roster(6),
            LeagueFixture::PlayerNumber(2, 6))
      << "the file keeps the old entry until the next save";
  sides->TeamNo = 289;
  // Record 289 would end at byte 289 x 1500 = 433500, so writing it would lengthen the file; an
  // equal size shows that no such record was added.
  const auto before = std::filesystem::file_size(fx->Path("RKTEAMS"));
  SaveTeam(fx->Files(), fx->League(), *sides);
  EXPECT_EQ(std::filesystem::file_size(fx->Path("RKTEAMS")), before);
}

// A child process saves team 2 over and over, each save stamping one version on
// the team record and every player; it is killed at random moments. The next open
// must find the team and its players from one save, every time.
TEST_F(SaveTeamTest, AKilledSaveLeavesTheTeamAndItsPlayersFromOneSave) {
  // The fixed seed repeats the same delays in each run, though where a kill falls within a save
  // still depends on scheduling.
  std::mt19937 random(20261214);
  // The files carry over from one round to the next, so once a save has taken effect, later rounds
  // find a stamped coach even if their own child saved nothing.
  for (int kill = 0; kill < 25; ++kill) {
    // The child works on its own copy of the league and the sides; only the files are shared with
    // the parent.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The loop has no exit, so the child can never return into the test framework and run the
      // remaining tests a second time.
      for (int version = 1;; ++version) {
        // Stays between 20 and 79, which fits the one-byte age, and differs between consecutive
        // saves. Kill 3, version 5 gives 20 + 26 % 60 = 46.
        const int stamp = 20 + (kill * 7 + version) % 60;
        fx->League().Teams(2).Coach = "Save " + std::to_string(stamp);
        for (int slot = 1; slot <= LeagueFixture::kPlayersPerTeam; ++slot) {
          sides->SidePlayers(2, slot).Age = static_cast<std::uint8_t>(stamp);
        }
        SaveTeam(fx->Files(), fx->League(), *sides);
      }
    }
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 40000)(random)));
    ::kill(child, SIGKILL);
    // The child must be waited for before the files are opened, so that it can no longer be
    // writing to them.
    int status = 0;
    ::waitpid(child, &status, 0);

    auto league = NewLeagueData();
    league->LeagueFolder = fx->League().LeagueFolder;
    // The load has to come before the players are read directly below, because opening the league
    // is what settles an interrupted save.
    LoadAllTeams(fx->Files(), *league);
    const std::string coach = league->Teams(2).Coach.Text();
    const int stamp = coach.starts_with("Save ") ? std::stoi(coach.substr(5)) : LeagueFixture::MakePlayer(2, 1).Age;
    RecordFile players(fx->Path("RKPLAYER"), 1500);
    for (int slot = 1; slot <= LeagueFixture::kPlayersPerTeam; ++slot) {
      const int age = players.Get<PlayerRecord>(LeagueFixture::PlayerNumber(2, slot)).Age;
      // Without the prefix no save has taken effect yet, and each player must still have the age
      // the fixture gave it.
      if (coach.starts_with("Save ")) {
        ASSERT_EQ(age, stamp) << "kill " << kill << ", slot " << slot << ": team and players of different saves";
      } else {
        ASSERT_EQ(age, LeagueFixture::MakePlayer(2, slot).Age) << "kill " << kill << ", slot " << slot;
      }
    }
    // Settling the save must also remove its journal, so the next round starts with nothing
    // pending.
    EXPECT_FALSE(std::filesystem::exists(fx->Path("RKPLAYER").parent_path() / SaveJournal::kFileName));
  }
}

TEST(CreateNewTeam, SetsUpTheTeamAndSavesIt) {
  struct Case {
    int slot;
    const char* abbrev;
  };
  // The abbreviation is N followed by the slot number, cut to three characters: slot 123 gives
  // N123 and keeps N12.
  const Case cases[] = {{7, "N7"}, {45, "N45"}, {123, "N12"}};
  for (const auto& c : cases) {
    LeagueFixture fx(TestName());
    auto sides = std::make_unique<GameSides>();
    auto setup = std::make_unique<SetupState>();
    CreateNewTeam(fx.Files(), fx.League(), *setup, *sides, c.slot, "Riverton");
    // Slot 123 starts at byte 122 x 1500 = 183000, far past the fixture's four teams, so the file
    // has to grow to hold it.
    const TeamRecord team = RecordFile(fx.Path("RKTEAMS"), 1500).Get<TeamRecord>(c.slot);
    EXPECT_EQ(team.InUse, 1);
    EXPECT_EQ(team.City.Text(), "Riverton");
    EXPECT_EQ(team.Nickname.Text(), "Riverton");
    EXPECT_EQ(team.Abbrev.Text(), c.abbrev);
    EXPECT_EQ(team.SeasonYear, LeagueFixture::kSeasonYear) << "team 1's season year";
    EXPECT_EQ(RecordFile(fx.Path("RKgameplan"), 32000).Get<GamePlan>(c.slot).Marker31189, 99);
    EXPECT_EQ(sides->SideTeam(1), c.slot);
    EXPECT_EQ(setup->NewsDirty, "Y");
    EXPECT_EQ(setup->EditMode, "");
  }
}

}  // namespace
}  // namespace kvx
