#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

#include "league/LoadTeam.h"
#include "league/PlayerRepairs.h"
#include "league/TeamStore.h"
#include "platform/files/RecordFile.h"

namespace kvx {
namespace {

constexpr int kTeam = 3;

class LoadTeamTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    root = std::filesystem::temp_directory_path() / ("kvx-loadteam-" + std::to_string(::getpid()) + "-" + info->name());
    std::filesystem::remove_all(root);
    files = std::make_unique<HostPaths>(root);
    league = NewLeagueData();
    league->LeagueFolder = "C:\\velmora-data\\Hockey\\Seasons\\Test\\";
    std::filesystem::create_directories(files->ToHost(league->LeagueFolder));
    EraRecord& era = league->EraTable(2010);
    era.g = 82;
    era.GoalsPerGame = 2.9;
    era.AstperGoal = 1.7;
    era.PimPerGame = 10;
    era.SavePct = 90.5;
  }
  void TearDown() override { std::filesystem::remove_all(root); }

  // A team whose records were written before any marker existed: every marker 0.
  void WriteOldTeam(int teamNo, const char* city, int firstPlayer) {
    TeamRecord team;
    team.InUse = 1;
    team.City = city;
    team.Abbrev = "OLD";
    team.SeasonYear = 2010;
    team.TeamType = "P";
    const char* names[][2] = {{"Ann", "Forward"}, {"Bo", "Center"}, {"Cy", "Defense"}, {"Di", "Goalie"}};
    RecordFile players(LeagueFile(*files, *league, "RKPLAYER"), kPlayerRecordLength);
    for (int i = 0; i < 4; ++i) {
      const int number = firstPlayer + i;
      team.Roster(i + 1) = static_cast<std::int16_t>(number);
      PlayerRecord p;
      p.PlayerNumber = static_cast<std::int16_t>(number);
      p.Team = static_cast<std::int16_t>(teamNo);
      p.FirstName = names[i][0];
      p.LastName = names[i][1];
      p.ShortName = names[i][1];
      p.Year = 2010;
      p.Age = 28;
      p.Offense = 60;
      p.Defense = 55;
      p.Position(i == 0 ? 1 : i == 1 ? 2 : i == 2 ? 4 : 5) = 1;
      p.Goalie = i == 3 ? 80 : 0;
      p.AvailStartMonth = 1;
      p.AvailStartDay = 1;
      p.AvailEndMonth = 12;
      p.AvailEndDay = 31;
      StatLine& real = p.Stats(1);
      real.GP = 70;
      real.Goals = static_cast<std::uint8_t>(i == 3 ? 0 : 20 - 5 * i);
      real.Assists = 25;
      real.PIM = 30;
      real.TOI = 70 * 60 * (i == 2 ? 22 : 17);
      real.SOG = static_cast<std::int16_t>(i == 3 ? 0 : 150);
      p.Stats(2).GP = 12;  // has played in the replay season: form is not drawn again
      p.Stats(2).TOI = 12 * 60 * 15;
      p.ForwardUnits(1) = static_cast<std::uint8_t>(i < 2 ? i + 1 : 0);
      p.PhotoFile = "Forward_Ann.jpg";
      players.Put(number, p);
    }
    RecordFile(LeagueFile(*files, *league, "RKTEAMS"), kTeamRecordLength).Put(teamNo, team);
    RecordFile(LeagueFile(*files, *league, "RKgameplan"), kGamePlanRecordLength).Put(teamNo, GamePlan{});
  }

  std::unique_ptr<GameSides> Load(int teamNo, std::unique_ptr<GameSides> sides = nullptr) {
    if (!sides) sides = std::make_unique<GameSides>();
    sides->Side = 2;
    sides->TeamNo = teamNo;
    LoadTeam(*files, *league, *sides, random, tables, services);
    return sides;
  }

  std::vector<std::uint8_t> Bytes(const char* name) { return ReadAllBytes(LeagueFile(*files, *league, name)); }

  std::filesystem::path root;
  std::unique_ptr<HostPaths> files;
  std::unique_ptr<LeagueData> league;
  RandomState random{11};
  HistoricalTables tables;
  PlaceholderTeamLoadServices services;
};

TEST_F(LoadTeamTest, OldTeamLoadsSavesAndLoadsAgainUnchanged) {
  WriteOldTeam(kTeam, "Boston", 21);
  auto first = Load(kTeam);
  const TeamRecord& team = league->Teams(kTeam);
  const GamePlan& plan = league->GamePlans(kTeam);
  EXPECT_EQ(team.TimeZoneMarker, kTimeZoneMarkerValue);
  EXPECT_EQ(team.TimeZone, 0);
  EXPECT_EQ(team.Nickname.Text(), "Boston");  // an empty nickname becomes the city
  EXPECT_EQ(plan.DefaultCoachMarker, kDefaultCoachMarkerValue);
  EXPECT_EQ(plan.Marker29955, kMarker29955Value);
  const PlayerRecord& forward = first->SidePlayers(2, 1);
  EXPECT_EQ(forward.InitMark, 123);
  EXPECT_EQ(forward.FormMark, kFormMarkValue);
  EXPECT_EQ(forward.FirstName.Text(), "Ann");
  EXPECT_EQ(forward.RealLifeTeam.Text(), "OLD");
  EXPECT_GE(forward.Salary, 250);
  EXPECT_EQ(first->RosterNotes(2, 3), "Defense");
  EXPECT_EQ(first->ExpectedShift(2, 4), 360000);
  EXPECT_NEAR(first->RealRates(1, 2, 3), 22, 1e-9);
  EXPECT_EQ(first->SidePlayers(2, 4).TargetStarts, 70);  // a goalie's default target
  SaveTeam(*files, *league, *first);
  const auto teams1 = Bytes("RKTEAMS");
  const auto plans1 = Bytes("RKgameplan");
  const auto players1 = Bytes("RKPLAYER");

  auto second = Load(kTeam);
  EXPECT_EQ(second->SideTeam(2), kTeam) << "a team saved once still names its side";
  for (int slot = 1; slot <= 4; ++slot) {
    SCOPED_TRACE(slot);
    EXPECT_TRUE(second->SidePlayers(2, slot) == first->SidePlayers(2, slot));
    EXPECT_EQ(second->RealRates(1, 2, slot), first->RealRates(1, 2, slot));
  }
  SaveTeam(*files, *league, *second);
  EXPECT_EQ(Bytes("RKTEAMS"), teams1);
  EXPECT_EQ(Bytes("RKgameplan"), plans1);
  EXPECT_EQ(Bytes("RKPLAYER"), players1);
}

// A player record whose own number is damaged: the save would write the player
// to that number's record (before the file's start for a negative one).
TEST_F(LoadTeamTest, PlayerWithADamagedOwnNumberLeavesTheRoster) {
  for (const int damaged : {-4048, 30001}) {
    SCOPED_TRACE(damaged);
    WriteOldTeam(kTeam, "Boston", 21);
    RecordFile players(LeagueFile(*files, *league, "RKPLAYER"), kPlayerRecordLength);
    PlayerRecord p = players.Get<PlayerRecord>(22);
    p.PlayerNumber = static_cast<std::int16_t>(damaged);
    players.Put(22, p);
    auto sides = Load(kTeam);
    EXPECT_EQ(sides->SidePlayers(2, 2).PlayerNumber, 0);
    EXPECT_EQ(sides->SidePlayers(2, 2).Team, 0);
    EXPECT_EQ(league->Teams(kTeam).Roster(2), 0);
    EXPECT_EQ(sides->SidePlayers(2, 1).PlayerNumber, 21) << "the other players stay";
  }
}

TEST_F(LoadTeamTest, AnotherTeamOnTheSameSideStripsTheStaleSlots) {
  WriteOldTeam(kTeam, "Boston", 21);
  WriteOldTeam(4, "Denver", 31);
  TeamRecord small = RecordFile(LeagueFile(*files, *league, "RKTEAMS"), kTeamRecordLength).Get<TeamRecord>(4);
  small.Roster(3) = 0;
  small.Roster(4) = 0;
  RecordFile(LeagueFile(*files, *league, "RKTEAMS"), kTeamRecordLength).Put(4, small);
  // Team 4's forward keeps a saved line and two depth places in his record
  // (saved after a first load, which gives a team its depth charts).
  SaveTeam(*files, *league, *Load(4));
  RecordFile players(LeagueFile(*files, *league, "RKPLAYER"), kPlayerRecordLength);
  PlayerRecord forward = players.Get<PlayerRecord>(31);
  forward.SavedForwardUnits(2, 5) = 1;
  forward.SavedDefenseUnits(5, 30) = 2;
  forward.XADepth = 1;
  forward.ShootoutOrder = 3;
  players.Put(31, forward);
  auto sides = Load(kTeam);
  for (const int slot : {3, 4}) {
    PlayerRecord& stale = sides->SidePlayers(2, slot);
    stale.DDepth = 7;
    stale.SavedForwardUnits(1, 1) = 3;
    stale.SavedDefenseUnits(5, 30) = 2;
    stale.XADepth = 1;
    stale.ShootoutOrder = 2;
  }
  sides = Load(4, std::move(sides));
  EXPECT_EQ(league->Teams(4).TimeZone, 2);
  // Slots 3 and 4 keep team 3's defenceman and goalie, no longer of the team,
  // with their depth places and saved lines emptied.
  EXPECT_EQ(sides->SidePlayers(2, 3).LastName.Text(), "Defense");
  for (const int slot : {3, 4}) {
    SCOPED_TRACE(slot);
    const PlayerRecord& stale = sides->SidePlayers(2, slot);
    EXPECT_EQ(stale.Team, 0);
    EXPECT_EQ(sides->Unavailable(2, slot), 1);
    EXPECT_EQ(stale.DDepth, 0);
    EXPECT_EQ(stale.SavedForwardUnits(1, 1), 0);
    EXPECT_EQ(stale.SavedDefenseUnits(5, 30), 0);
    EXPECT_EQ(stale.XADepth, 0);
    EXPECT_EQ(stale.ShootoutOrder, 0);
  }
  // A player of the roster has his saved lines and depth places as read.
  const PlayerRecord& read = sides->SidePlayers(2, 1);
  EXPECT_EQ(read.Team, 4);
  EXPECT_EQ(read.SavedForwardUnits(2, 5), 1);
  EXPECT_EQ(read.SavedDefenseUnits(5, 30), 2);
  EXPECT_EQ(read.XADepth, 1);
  EXPECT_EQ(read.ShootoutOrder, 3);
}

// The roster is read in runs of nearby numbers: numbers out of order, repeated,
// far apart and past the end of the player file must each still bring their own record.
TEST_F(LoadTeamTest, EveryRosterSlotGetsItsOwnPlayerRecord) {
  WriteOldTeam(kTeam, "Boston", 21);
  RecordFile players(LeagueFile(*files, *league, "RKPLAYER"), kPlayerRecordLength);
  const PlayerRecord model = players.Get<PlayerRecord>(21);
  for (const int number : {29, 70}) {
    PlayerRecord p = model;
    p.PlayerNumber = static_cast<std::int16_t>(number);
    p.LastName = "Number" + std::to_string(number);
    players.Put(number, p);
  }
  TeamRecord team = RecordFile(LeagueFile(*files, *league, "RKTEAMS"), kTeamRecordLength).Get<TeamRecord>(kTeam);
  const int roster[] = {24, 21, 70, 29, 22, 21, 400, 23};
  for (int slot = 1; slot <= 8; ++slot) team.Roster(slot) = static_cast<std::int16_t>(roster[slot - 1]);
  RecordFile(LeagueFile(*files, *league, "RKTEAMS"), kTeamRecordLength).Put(kTeam, team);

  auto sides = Load(kTeam);
  for (int slot = 1; slot <= 8; ++slot) {
    SCOPED_TRACE(slot);
    const int number = roster[slot - 1];
    const PlayerRecord& p = sides->SidePlayers(2, slot);
    if (number == 400) {  // past the end of the file: an empty record, no player
      EXPECT_EQ(p.Team, 0);
      EXPECT_EQ(p.LastName.Text(), "");
      continue;
    }
    EXPECT_EQ(p.PlayerNumber, number);
    EXPECT_EQ(p.LastName.Text(), players.Get<PlayerRecord>(number).LastName.Text());
    EXPECT_EQ(p.Team, kTeam);
  }
}

// The unit places of the side come from each player's saved codes: units 1..21
// from his unit codes (a forward code above 3 is no place), 22 and 23 from his
// three-man codes; a slot whose player is not of the team, and every slot
// beyond the roster, keeps none of the codes an earlier load left, and no other
// side's places (nor the side's slot 0) are written.
TEST_F(LoadTeamTest, UnitPlacesComeFromThePlayersSavedCodes) {
  WriteOldTeam(kTeam, "Boston", 21);
  SaveTeam(*files, *league, *Load(kTeam));  // the first load sets the markers the saved team keeps
  struct Saved {
    int number;
    std::vector<std::array<int, 3>> codes;  // {unit, forward code, defence code}; unit 22/23: three-man codes
  };
  const Saved saved[] = {
      {21, {{1, 1, 0}, {5, 3, 0}, {7, 4, 1}, {21, 2, 2}, {22, 3, 0}, {23, 0, 2}}},
      {22, {{1, 2, 0}, {12, 9, 1}}},
      {23, {{2, 0, 1}, {22, 1, 1}}},
  };
  RecordFile players(LeagueFile(*files, *league, "RKPLAYER"), kPlayerRecordLength);
  for (const Saved& one : saved) {
    PlayerRecord p = players.Get<PlayerRecord>(one.number);
    p.ForwardUnits.Fill(0);
    p.DefenseUnits.Fill(0);
    p.ForwardUnits3Man.Fill(0);
    p.DefenseUnits3Man.Fill(0);
    for (const auto& [unit, forward, defence] : one.codes) {
      if (unit <= 21) {
        p.ForwardUnits(unit) = static_cast<std::uint8_t>(forward);
        p.DefenseUnits(unit) = static_cast<std::uint8_t>(defence);
      } else {
        p.ForwardUnits3Man(unit - 21) = static_cast<std::uint8_t>(forward);
        p.DefenseUnits3Man(unit - 21) = static_cast<std::uint8_t>(defence);
      }
    }
    if (one.number == 22) {  // codes of the record's units 22..30 are no places
      p.ForwardUnits(22) = 1;
      p.DefenseUnits(23) = 2;
    }
    players.Put(one.number, p);
  }
  // Slot 4 holds a player of another team.
  PlayerRecord stranger = players.Get<PlayerRecord>(24);
  stranger.Team = 9;
  stranger.ForwardUnits(1) = 3;
  players.Put(24, stranger);

  auto sides = std::make_unique<GameSides>();
  // Every code of the side left from an earlier load, the other side's places
  // and the side's slot 0 (nobody).
  for (int unit = 1; unit <= 30; ++unit)
    for (int slot = 0; slot <= kRosterSlots; ++slot) {
      sides->ForwardUnits(unit, 2, slot) = 3;
      sides->DefenseUnits(unit, 2, slot) = 2;
    }
  sides->ForwardUnits(1, 1, 1) = 2;
  sides->DefenseUnits(2, 1, 3) = 1;
  sides->ForwardUnits(30, 1, kRosterSlots) = 1;
  sides = Load(kTeam, std::move(sides));
  for (int slot = 1; slot <= kRosterSlots; ++slot) {
    for (int unit = 1; unit <= 30; ++unit) {
      int forward = 0, defence = 0;
      if (slot <= 3) {
        for (const auto& [u, f, d] : saved[slot - 1].codes) {
          if (u != unit) continue;
          forward = f > 3 ? 0 : f;
          defence = d;
        }
      }
      EXPECT_EQ(sides->ForwardUnits(unit, 2, slot), forward) << "slot " << slot << " unit " << unit;
      EXPECT_EQ(sides->DefenseUnits(unit, 2, slot), defence) << "slot " << slot << " unit " << unit;
    }
  }
  EXPECT_EQ(sides->ForwardUnits(1, 1, 1), 2);
  EXPECT_EQ(sides->DefenseUnits(2, 1, 3), 1);
  EXPECT_EQ(sides->ForwardUnits(30, 1, kRosterSlots), 1);
  for (int unit = 1; unit <= 30; ++unit) {
    EXPECT_EQ(sides->ForwardUnits(unit, 2, 0), 3) << "unit " << unit;
    EXPECT_EQ(sides->DefenseUnits(unit, 2, 0), 2) << "unit " << unit;
  }
}

// League folders copied from elsewhere spell the file names in other cases: the
// load reads those files and creates no second file beside them.
TEST_F(LoadTeamTest, LeagueFilesSpelledInAnotherCaseAreRead) {
  WriteOldTeam(kTeam, "Boston", 21);
  const auto folder = files->ToHost(league->LeagueFolder);
  std::filesystem::rename(folder / "RKPLAYER", folder / "rkplayer");
  std::filesystem::rename(folder / "RKTEAMS", folder / "RkTeams");
  auto sides = Load(kTeam);
  EXPECT_EQ(sides->SidePlayers(2, 1).LastName.Text(), "Forward");
  EXPECT_EQ(sides->SidePlayers(2, 4).PlayerNumber, 24);
  EXPECT_EQ(league->Teams(kTeam).City.Text(), "Boston");
  EXPECT_FALSE(std::filesystem::exists(folder / "RKPLAYER"));
  EXPECT_FALSE(std::filesystem::exists(folder / "RKTEAMS"));
}

// The files a load opened are kept open for the next load: every load must still
// read the files as they are then, whatever replaced or moved them in between.
TEST_F(LoadTeamTest, EachLoadReadsTheLeagueFilesAsTheyAreThen) {
  const auto renamedPlayer = [this](const char* name) {
    PlayerRecord p = RecordFile(LeagueFile(*files, *league, "RKPLAYER"), kPlayerRecordLength).Get<PlayerRecord>(21);
    p.LastName = name;
    return p;
  };
  struct Case {
    const char* what;
    const char* city;      // the team's city after the change
    const char* lastName;  // slot 1's
    std::function<void()> change;
  };
  const Case cases[] = {
      {"nothing", "Boston", "Forward", [] {}},
      {"the team written in place", "Denver", "Forward",
       [this] {
         RecordFile teams(LeagueFile(*files, *league, "RKTEAMS"), kTeamRecordLength);
         TeamRecord team = teams.Get<TeamRecord>(kTeam);
         team.City = "Denver";
         teams.Put(kTeam, team);
       }},
      {"the player file replaced by another renamed over it", "Boston", "Winger",
       [&] {
         const std::filesystem::path path = LeagueFile(*files, *league, "RKPLAYER");
         std::vector<std::uint8_t> bytes = ReadAllBytes(path);
         const std::vector<std::uint8_t> image = PlayerRecord::Layout().Encode(renamedPlayer("Winger"));
         std::copy(image.begin(), image.end(), bytes.begin() + 20 * kPlayerRecordLength);
         ReplaceFileContents(path, bytes);
       }},
      {"the league folder renamed to another case", "Boston", "Forward",
       [this] {
         const std::filesystem::path folder = files->ToHost(league->LeagueFolder);
         std::filesystem::rename(folder, folder.parent_path() / "TEST");
       }},
      {"the league folder moved away and a copy with a changed player put in its place", "Boston", "Centre",
       [&] {
         const PlayerRecord changed = renamedPlayer("Centre");
         const std::filesystem::path folder = files->ToHost(league->LeagueFolder);
         std::filesystem::copy(folder, folder.parent_path() / "Copy");
         std::filesystem::rename(folder, folder.parent_path() / "Old");
         std::filesystem::rename(folder.parent_path() / "Copy", folder);
         RecordFile(LeagueFile(*files, *league, "RKPLAYER"), kPlayerRecordLength).Put(21, changed);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(files->ToHost(league->LeagueFolder));
    WriteOldTeam(kTeam, "Boston", 21);
    auto first = Load(kTeam);
    ASSERT_EQ(first->SidePlayers(2, 1).LastName.Text(), "Forward");
    SaveTeam(*files, *league, *first);
    c.change();
    auto second = Load(kTeam);
    EXPECT_EQ(league->Teams(kTeam).City.Text(), c.city);
    EXPECT_EQ(second->SidePlayers(2, 1).LastName.Text(), c.lastName);
    EXPECT_EQ(second->SidePlayers(2, 4).PlayerNumber, 24);
  }
}

TEST_F(LoadTeamTest, TeamOutsideTheLeagueChangesNothing) {
  auto sides = std::make_unique<GameSides>();
  sides->DressedCount(1) = 1;
  sides->TeamNo = 289;
  LoadTeam(*files, *league, *sides, random, tables, services);
  EXPECT_EQ(sides->DressedCount(1), 1);
}

TEST_F(LoadTeamTest, SeasonLengthAndTheTeamsDate) {
  struct Game {
    int month, day;
    const char* status;
  };
  struct Case {
    const char* name;
    std::vector<Game> games;
    int scheduled, seasonMonth, seasonDay;
  };
  const std::vector<Game> played = {{10, 5, "P"}, {10, 9, "P"}, {11, 2, "P"}, {12, 1, "P"}, {1, 3, "P"},
                                    {1, 9, "P"},  {2, 1, "P"},  {3, 3, "P"},  {3, 30, "P"}, {4, 30, "P"}};
  std::vector<Game> endsInAugust = played;
  endsInAugust.push_back({8, 31, "P"});
  std::vector<Game> open = played;
  open.push_back({12, 20, "U"});
  open.push_back({11, 20, "N"});
  const Case cases[] = {
      {"few games: the era's season length", {{10, 5, "P"}}, 82, 2, 6},
      {"all played: the day after the latest, into the next month", played, 10, 9, 1},
      {"a last game on 31 August gives 1 September", endsInAugust, 11, 1, 1},
      {"the earliest open game", open, 12, 3, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteOldTeam(kTeam, "Boston", 21);
    league->Schedule.assign(1, GameRecord{});
    for (const Game& g : c.games) {
      GameRecord r;
      r.Month = static_cast<std::uint8_t>(g.month);
      r.Day = static_cast<std::uint8_t>(g.day);
      r.Status = g.status;
      r.Team(1) = 1;
      r.Team(2) = kTeam;
      league->Schedule.push_back(r);
    }
    league->GameCount = static_cast<int>(c.games.size());
    league->Teams(kTeam).SeasonYear = 2010;  // as the all-teams load leaves it
    auto sides = Load(kTeam);
    EXPECT_EQ(sides->ScheduledGames(2), c.scheduled);
    EXPECT_EQ(sides->SeasonMonth, c.seasonMonth);
    EXPECT_EQ(sides->SeasonDay, c.seasonDay);
  }
}

// A photo that is the team's own picture, or not a picture file, becomes the
// player's standard photo name; any other picture is kept.
TEST_F(LoadTeamTest, PlayerPhotoThatIsNoPortraitGetsTheStandardName) {
  struct Case {
    const char* stored;
    const char* loaded;
  };
  const Case cases[] = {{"Boston.jpg", "Forward_Ann.jpg"},   {"BOSTON", "Forward_Ann.jpg"},
                        {"boston1.jpg", "Forward_Ann.jpg"},  {"boston2.JPG", "Forward_Ann.jpg"},
                        {"Portrait.gif", "Forward_Ann.jpg"}, {"Portrait.bmp", "Portrait.bmp"},
                        {"Portrait.WMF", "Portrait.WMF"},    {"Forward_Ann.jpg", "Forward_Ann.jpg"},
                        {"Portrait.Jpg", "Portrait.Jpg"},    {"g", "Forward_Ann.jpg"},
                        {"  BoStOn  ", "Forward_Ann.jpg"},   {"Bostonian.jpg", "Bostonian.jpg"}};
  WriteOldTeam(kTeam, "Boston", 10);
  RecordFile players(LeagueFile(*files, *league, "RKPLAYER"), kPlayerRecordLength);
  for (const Case& c : cases) {
    PlayerRecord p = players.Get<PlayerRecord>(10);
    p.PhotoFile = c.stored;
    p.PhotoFixMark = 0;
    players.Put(10, p);
    auto sides = Load(kTeam);
    EXPECT_EQ(sides->SidePlayers(2, 1).PhotoFile.Text(), c.loaded) << c.stored;
  }
}

TEST(PlayerPhotoName, StandardNameKeepsItsExtension) {
  PlayerRecord p;
  p.LastName = "Vanderbrookeshire";
  p.FirstName = "Maximilian";
  const std::string name = StandardPhotoName(p);
  EXPECT_LE(name.size(), 25u);
  EXPECT_EQ(name, "Vanderbrookeshi_Maxim.jpg");  // last name field of 15
  p.LastName = "Short";
  p.FirstName = "Al";
  EXPECT_EQ(StandardPhotoName(p), "Short_Al.jpg");
}

// A last name the side's roster holds once names its player alone; one that two
// or more players share names each with his first name. Names are compared as
// stored, trimmed of blanks; the other side's names play no part.
TEST(ShortPlayerNames, FirstNameOnlyWhereTheLastNameRepeats) {
  struct Case {
    const char* first;
    const char* last;
    const char* expected;
  };
  const Case cases[] = {
      {"Al", "Short", "Short"},
      {"Bo", " Berg", "Bo Berg"},  // leading blank trimmed: the same as the next
      {" Cy ", "Berg", "Cy Berg"},
      {"Di", "berg", "berg"},  // letters' case counts
      {"Ed", "Lind", "Ed Lind"},
      {"Fa", "Lind", "Fa Lind"},
      {"Gus", "Lind", "Gus Lind"},
      {"Hal", "Lindqvist", "Lindqvist"},  // starting alike is not alike
      {"Ike", "Abcdefghijklmno", "Abcdefghijklmno"},  // full width, apart only in the last letter
      {"Jon", "Abcdefghijklmnp", "Abcdefghijklmnp"},
      {"Kai", "Vanderbergheim", "Kai Vanderbergheim"},  // alike past the eighth letter
      {"Lou", "Vanderbergheim", "Lou Vanderbergheim"},
  };
  auto sides = std::make_unique<GameSides>();
  sides->Side = 2;
  int slot = 0;
  for (const Case& c : cases) {
    PlayerRecord& p = sides->SidePlayers(2, ++slot);
    p.FirstName = c.first;
    p.LastName = c.last;
  }
  sides->SidePlayers(1, 40).LastName = "Short";
  BuildShortPlayerNames(*sides);
  slot = 0;
  for (const Case& c : cases) EXPECT_EQ(sides->PlayerNames(2, ++slot), c.expected) << c.first;
  // The empty slots share the empty last name; the other side is left alone.
  EXPECT_EQ(sides->PlayerNames(2, kRosterSlots), " ");
  EXPECT_EQ(sides->PlayerNames(1, 40), "");
}

// Full rosters of names drawn from a few stems, each written at several lengths
// and with or without leading blanks, so that names alike but for their length,
// their last letter or their blanks meet on one roster and most names are
// shared by two slots or more: every slot is named as the plain reading says,
// the first name added where another slot's trimmed last name is the same.
TEST(ShortPlayerNames, FullRostersAsComparedPairByPair) {
  const std::vector<std::string> stems = {"Abcdefghijklmno", "Abcdefghijklmnp", "Lindqvist", "Lind", "Berg", "X", "Ab"};
  std::mt19937 draws(7);
  for (int roster = 0; roster < 40; ++roster) {
    auto sides = std::make_unique<GameSides>();
    sides->Side = 1 + roster % 2;
    std::array<std::string, kRosterSlots + 1> trimmed{};
    for (int slot = 1; slot <= kRosterSlots; ++slot) {
      const std::string& stem = stems[draws() % stems.size()];
      const std::string name = stem.substr(0, 1 + draws() % stem.size());
      const std::size_t blanks = std::min<std::size_t>(draws() % 3, 15 - name.size());
      PlayerRecord& p = sides->SidePlayers(sides->Side, slot);
      p.FirstName = "F" + std::to_string(slot);
      p.LastName = std::string(blanks, ' ') + name;
      trimmed[slot] = name;
    }
    BuildShortPlayerNames(*sides);
    for (int slot = 1; slot <= kRosterSlots; ++slot) {
      bool shared = false;
      for (int other = 1; other <= kRosterSlots; ++other) shared |= other != slot && trimmed[other] == trimmed[slot];
      const std::string expected = shared ? "F" + std::to_string(slot) + " " + trimmed[slot] : trimmed[slot];
      ASSERT_EQ(sides->PlayerNames(sides->Side, slot), expected) << "roster " << roster << " slot " << slot;
    }
  }
}

// The empty last name is one name like the others: a side with a single slot
// without one names that slot by nothing else, and its first name stays out.
TEST(ShortPlayerNames, ALoneEmptyLastNameIsNotShared) {
  auto sides = std::make_unique<GameSides>();
  sides->Side = 1;
  for (int slot = 1; slot <= kRosterSlots; ++slot) {
    PlayerRecord& p = sides->SidePlayers(1, slot);
    p.FirstName = "F" + std::to_string(slot);
    p.LastName = "L" + std::to_string(slot);
  }
  sides->SidePlayers(1, 7).LastName = "";
  BuildShortPlayerNames(*sides);
  EXPECT_EQ(sides->PlayerNames(1, 7), "");
  EXPECT_EQ(sides->PlayerNames(1, 8), "L8");
  sides->SidePlayers(1, 50).LastName = "  ";
  BuildShortPlayerNames(*sides);
  EXPECT_EQ(sides->PlayerNames(1, 7), "F7 ");
  EXPECT_EQ(sides->PlayerNames(1, 50), "F50 ");
}

}  // namespace
}  // namespace kvx
