/*
 * Checks the rules record of a league at two levels: its byte layout, and the loading, repair and
 * saving of the RKRULES file. The layout tests work on byte images in memory. The RulesFileTest
 * cases build a temporary league folder, write a record or raw file into it, run LoadRules and
 * inspect league->Rules and the files on disk. Most of them take a fully filled record from
 * CompleteRecord, spoil a few fields, and write it back with WriteRules before loading again. Team
 * 1's season, held both on disk and in memory, is shared state that several defaults depend on.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>
#include <unistd.h>

#include "league/LayoutCheck.h"
#include "league/LeagueRules.h"
#include "league/LeagueState.h"
#include "league/Schedule.h"
#include "league/SetupState.h"
#include "league/TeamRecord.h"
#include "platform/files/HostPaths.h"
#include "platform/files/RecordFile.h"

namespace kvx {
namespace {

namespace fs = std::filesystem;

// Serves both as a record image and as the content of neighbouring league files, where a changed
// byte has to show.
std::vector<std::uint8_t> Pattern(std::size_t size) {
  return PatternImage(size);
}

TEST(LeagueRules, LayoutIsContiguousAndFillsTheRecord) { ExpectContiguousLayout<LeagueRules>(1984); }

// Offsets below are the documented disk offsets, written out by hand.
TEST(LeagueRules, HandBuiltImageMatchesWhatTheCodeReadsAndWrites) {
  // The offsets do not come from Layout(), so a field that moves is caught even when Decode and
  // Encode move together. Arrays counted from 1 need one less in the offset: DivisionName(2) is at
  // 1 * 15 = 15, and ConferenceName(10) at 1109 + 9 * 15 = 1244. Arrays counted from 0, such as
  // FavoriteTeam, use the index as it is.
  std::vector<std::uint8_t> image(1984, 0);
  PutText(image, 15, "Atlantic", 15);            // DivisionName(2)
  PutText(image, 540, "Korvex League", 30);      // LeagueName
  PutLE(image, 578, 2, 1);                       // Periods
  PutLE(image, 579, 15, 1);                      // Minutes
  PutLE(image, 630, 1, 1);                       // GoalieConsec, last byte before the empty values
  for (int i = 0; i < 10; ++i) PutLE(image, 631 + i, 0xE0 + i, 1);  // Variant631, kept as raw bytes
  PutLE(image, 642, 1, 1);                       // NoComputerPlayCalls
  PutLE(image, 689 + 288, 1, 1);                 // FavoriteTeam(288)
  PutText(image, 982, "C:\\velmora-data\\Hockey\\Seasons\\Main\\", 100);  // SourceLeagueFolder
  PutLE(image, 1098 + 2, 124, 1);                // GoalieUsage(2)
  PutLE(image, 1101, 104, 1);                    // SkaterUsage(0)
  PutText(image, 1109 + 9 * 15, "Western", 15);  // ConferenceName(10)
  PutLE(image, 1271, 7, 1);                      // PauseTeam(0)
  PutLE(image, 1570, 20, 1);                     // PlayerReaches3
  PutLE(image, 1581 + 7 * 2, 9999, 2);           // DraftEligibility(8)
  PutText(image, 1658, "Season.skd", 30);        // ScheduleFile
  PutLE(image, 1738, 2026, 2);                   // EditionStamp
  PutText(image, 1747, "https://example.org/", 200);  // LeagueWebsite
  PutText(image, 1954, "12", 2);                 // ManualPlayEntryTime
  // This is the last byte of the 1984-byte record, so a record that comes out one byte short loses
  // this value.
  PutLE(image, 1983, 6, 1);                      // ReplacementLevel(10)

  const LeagueRules r = LeagueRules::Layout().Decode(image);
  EXPECT_EQ(r.DivisionName(2).Text(), "Atlantic");
  EXPECT_EQ(r.LeagueName.Text(), "Korvex League");
  EXPECT_EQ(r.Periods, 2);
  EXPECT_EQ(r.Minutes, 15);
  EXPECT_EQ(r.GoalieConsec, 1);
  EXPECT_EQ(r.Variant631.bytes[0], 0xE0);
  EXPECT_EQ(r.Variant631.bytes[9], 0xE9);
  EXPECT_EQ(r.NoComputerPlayCalls, 1);
  EXPECT_EQ(r.FavoriteTeam(288), 1);
  EXPECT_EQ(r.SourceLeagueFolder.Text(), "C:\\velmora-data\\Hockey\\Seasons\\Main\\");
  EXPECT_EQ(r.GoalieUsage(2), 124);
  EXPECT_EQ(r.SkaterUsage(0), 104);
  EXPECT_EQ(r.ConferenceName(10).Text(), "Western");
  EXPECT_EQ(r.PauseTeam(0), 7);
  EXPECT_EQ(r.PlayerReaches3, 20);
  EXPECT_EQ(r.DraftEligibility(8), 9999);
  EXPECT_EQ(r.ScheduleFile.Text(), "Season.skd");
  EXPECT_EQ(r.EditionStamp, 2026);
  EXPECT_EQ(r.LeagueWebsite.Text(), "https://example.org/");
  EXPECT_EQ(r.ManualPlayEntryTime.Text(), "12");
  EXPECT_EQ(r.ReplacementLevel(10), 6);
  // Comparing the whole image also covers the bytes not set above, which must come back as zero.
  EXPECT_EQ(LeagueRules::Layout().Encode(r), image);
}

TEST(LeagueRules, RoundTripsEveryByte) {
  const auto image = Pattern(1984);
  // Decoding must carry out-of-range values through unchanged. Repairs belong to LoadRules; a
  // repair made in the layout would fail here.
  EXPECT_EQ(LeagueRules::Layout().Encode(LeagueRules::Layout().Decode(image)), image);
}

// A temporary drive C: with a league folder, its team file and the program folder.
class RulesFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id and the test name keep test programs running side by side out of each other's
    // folders. The removal that follows clears what an interrupted run with the same id may have
    // left.
    root = fs::temp_directory_path() / ("kvx-rules-" + std::to_string(::getpid()) + "-" + info->name());
    fs::remove_all(root);
    files = std::make_unique<HostPaths>(root);
    setup = std::make_unique<SetupState>();
    league = NewLeagueData();
    setup->DataDrive = "C:";
    league->LeagueFolder = "C:\\velmora-data\\Hockey\\Seasons\\Test\\";
    // The folder has to exist before SetTeam1Season, which writes the team file into it.
    fs::create_directories(files->ToHost(league->LeagueFolder));
    SetTeam1Season(2010);
  }
  void TearDown() override { fs::remove_all(root); }

  // Team 1's season decides several defaults; the loader reads it from the league's team file.
  void SetTeam1Season(int year) {
    TeamRecord team;
    team.SeasonYear = static_cast<std::int16_t>(year);
    // Writes the season to disk and then to memory, so the two agree afterwards. A test that wants
    // them to differ must change the memory copy after this call.
    RecordFile(LeaguePath("RKTEAMS"), 1500).Put(1, team);
    league->Teams(1).SeasonYear = static_cast<std::int16_t>(year);
  }
  // The path follows league->LeagueFolder at the time of the call, so a test that changes the
  // folder also redirects this helper.
  fs::path LeaguePath(const std::string& name) const { return LeagueFile(*files, *league, name); }
  void WriteRules(const LeagueRules& rules) {
    // Writes the encoded record directly instead of through SaveRules, so that damaged values
    // reach the loader exactly as a test sets them. The stream is a temporary and closes at the
    // end of the statement, which puts the bytes on disk before the next load.
    const auto bytes = LeagueRules::Layout().Encode(rules);
    std::ofstream(LeaguePath("RKRULES"), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  // A record whose groups are all present, as the loader leaves it.
  LeagueRules CompleteRecord() {
    WriteRules(LeagueRules::Layout().Decode({}));
    // EXPECT is used because the ASSERT macros return without a value and so do not compile in a
    // function that returns a record.
    EXPECT_TRUE(LoadRules(*files, *setup, *league).ok);
    // The caller gets a copy. Changes to it have no effect on a load until WriteRules puts them in
    // the file.
    return league->Rules;
  }

  fs::path root;
  std::unique_ptr<HostPaths> files;
  std::unique_ptr<SetupState> setup;
  std::unique_ptr<LeagueData> league;
};

TEST_F(RulesFileTest, ZeroByteFileLoadsEveryDefaultAndSavesTheRecordLength) {
  SetTeam1Season(2016);
  // The file exists but holds no bytes, which is a different case from a missing file.
  std::ofstream(LeaguePath("RKRULES"), std::ios::trunc).close();

  ASSERT_TRUE(LoadRules(*files, *setup, *league).ok);
  const LeagueRules& r = league->Rules;
  EXPECT_EQ(r.Periods, 3);
  EXPECT_EQ(r.Minutes, 20);
  EXPECT_EQ(r.ScheduleFile.Text(), "Sked.skd");
  EXPECT_EQ(ScheduleFileName(*league), "Sked.skd");
  for (int n = 1; n <= 36; ++n) EXPECT_EQ(r.DivisionName(n).Text(), "Division " + std::to_string(n));
  for (int n = 1; n <= 10; ++n) EXPECT_EQ(r.ConferenceName(n).Text(), "Conference " + std::to_string(n));
  EXPECT_EQ(r.PlayoffOTType, 1);
  EXPECT_EQ(r.PlayoffShootout, 0);
  EXPECT_EQ(r.MajorSub, 1);
  // Regular season and playoffs get opposite defaults here: Four is on and Five off, while
  // PlayoffFour is off and PlayoffFive on.
  EXPECT_EQ(r.Four, 1);
  EXPECT_EQ(r.Five, 0);
  EXPECT_EQ(r.PlayoffFive, 1);
  EXPECT_EQ(r.PlayoffFour, 0);
  EXPECT_EQ(r.Three, 1);  // team 1 plays after 2014
  EXPECT_EQ(r.PlayoffThree, 1);
  EXPECT_EQ(r.GoalieLimit, 2);
  EXPECT_EQ(r.GameEraMarker, 98);
  EXPECT_EQ(r.RosterLimitFULL, 30);
  EXPECT_EQ(r.ReplacementLevel(0), 4);
  EXPECT_EQ(r.ReplacementLevel(2), 5);
  EXPECT_EQ(r.PauseTeam(0), 0);
  EXPECT_EQ(r.PauseTeam(1), 255);
  EXPECT_EQ(r.DraftEligibility(2), 9999);
  EXPECT_EQ(r.LeagueLogo.Text(), "LeagueLogo.jpg");
  EXPECT_EQ(r.UserName.Text(), "MyName");
  EXPECT_EQ(r.SkaterUsage(2), 124);  // a professional league
  EXPECT_EQ(r.CollegeSkaterUsage(2), 0);
  EXPECT_EQ(r.ROWStandings, 1);
  EXPECT_EQ(r.Variant631, RawBytes<10>{});
  EXPECT_DOUBLE_EQ(league->PlayerHeightToWidth, 1.5);
  // Matches the last folder name of LeagueFolder as set in SetUp.
  EXPECT_EQ(league->ExportText, "Test");
  EXPECT_EQ(fs::file_size(LeaguePath("RKRULES")), 0u) << "the loader never writes the file";

  SaveRules(*files, *league);
  EXPECT_EQ(fs::file_size(LeaguePath("RKRULES")), 1984u);
  RecordFile file(LeaguePath("RKRULES"), kRulesFileRecordLength);
  // 1984 bytes do not make up one full record of the file's record length, so the count is 0.
  // Record 1 can still be read, and code that relies on the count would take a saved file for an
  // empty one.
  EXPECT_EQ(file.Count(0), 0) << "the record is shorter than the file's record length";
  const LeagueRules saved = file.Get<LeagueRules>(1);
  EXPECT_EQ(LeagueRules::Layout().Encode(saved), LeagueRules::Layout().Encode(r));
  // The groups are applied to a copy, so that r and saved stay as they were compared. A false
  // result means that a run found nothing to fill in.
  LeagueRules again = saved;
  for (auto run : {RulesGroupRun::Rosters, RulesGroupRun::PlayRules, RulesGroupRun::Suspension, RulesGroupRun::ProUsage}) {
    EXPECT_FALSE(ApplyMarkerGroups(again, RulesMarkerGroups(run))) << "every marker is set";
  }
}

// With the base group present, the season of team 1 decides the groups that are absent.
TEST_F(RulesFileTest, SeasonOfTeamOneDecidesAbsentGroups) {
  struct Case {
    int season;
    int three, playoffThree, four, five, playoffFour, playoffFive, tvTimeouts, instigator, majorSub, row;
  };
  // The rows lie on both sides of the changes: Three turns on between 2012 and 2016, TVTimeouts,
  // FightInstigator and ROWStandings between 1975 and 2012, and MajorSub between 1960 and 1975.
  const Case cases[] = {
      {2016, 1, 1, 0, 0, 0, 0, 1, 1, 1, 1},
      {2012, 0, 0, 1, 1, 0, 1, 1, 1, 1, 1},
      {1975, 0, 0, 1, 1, 0, 1, 0, 0, 1, 0},
      {1960, 0, 0, 1, 1, 0, 1, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.season);
    LeagueRules rules = CompleteRecord();
    // These three start at 1 so that the effect of the season is visible: 2016 must clear them,
    // and the earlier seasons must leave them alone. The defaults would not do, as they leave Five
    // at 0.
    rules.Four = 1;
    rules.Five = 1;
    rules.PlayoffFive = 1;
    // A marker of 0 makes its group count as absent, so the loader decides its values afresh. The
    // other groups keep their markers and their stored values.
    for (auto marker : {&LeagueRules::ThreeOnThreeMarker, &LeagueRules::TVTimeoutsMarker,
                        &LeagueRules::FightInstigatorMarker, &LeagueRules::MajorSubMarker,
                        &LeagueRules::ROWStandingsMarker}) {
      rules.*marker = 0;
    }
    WriteRules(rules);
    // The teams in memory may be another league's: the 3-on-3 group reads the
    // teams as reloaded for the 4-on-4 decision before it.
    SetTeam1Season(c.season);
    league->Teams(1).SeasonYear = static_cast<std::int16_t>(c.season);
    ASSERT_TRUE(LoadRules(*files, *setup, *league).ok);
    const LeagueRules& r = league->Rules;
    EXPECT_EQ(r.Three, c.three);
    EXPECT_EQ(r.PlayoffThree, c.playoffThree);
    EXPECT_EQ(r.Four, c.four);
    EXPECT_EQ(r.Five, c.five);
    EXPECT_EQ(r.PlayoffFour, c.playoffFour);
    EXPECT_EQ(r.PlayoffFive, c.playoffFive);
    EXPECT_EQ(r.TVTimeouts, c.tvTimeouts);
    EXPECT_EQ(r.FightInstigator, c.instigator);
    EXPECT_EQ(r.MajorSub, c.majorSub);
    EXPECT_EQ(r.ROWStandings, c.row);
  }
}

TEST_F(RulesFileTest, MajorSubDecidesWithThisLeaguesTeams) {
  LeagueRules rules = CompleteRecord();
  rules.MajorSubMarker = 0;
  WriteRules(rules);
  SetTeam1Season(1960);
  // Has to come after SetTeam1Season, which sets the memory copy too. Deciding with 2020 would
  // give 1, while the 1960 in the file gives 0.
  league->Teams(1).SeasonYear = 2020;  // another league's teams are still in memory
  ASSERT_TRUE(LoadRules(*files, *setup, *league).ok);
  EXPECT_EQ(league->Rules.MajorSub, 0);
  EXPECT_EQ(league->Teams(1).SeasonYear, 1960);
}

TEST_F(RulesFileTest, RepairsAndNamesOfAPresentRecord) {
  LeagueRules rules = CompleteRecord();
  rules.DivisionName(1) = " Pacific";   // a leading blank marks an unset name
  rules.DivisionName(2) = "Pacific";
  // Standings, OTType and NoFighting are given values that the loader does not accept; each falls
  // back to 0 without disturbing the rest of the record.
  rules.Standings = 5;
  rules.OTType = 3;
  rules.NoFighting = 2;
  // The shootout value has to fit the playoff overtime type. Type 2 with 0 is raised to 4, and
  // further down type 1 with 3 is set back to 0.
  rules.PlayoffOTType = 2;
  rules.PlayoffShootout = 0;
  rules.ScheduleFile = "   Season.skd";
  // The stored value is a selection, not the ratio itself: 6 gives 5/7 in
  // league->PlayerHeightToWidth.
  rules.PlayerHeigtToWidth = 6;
  WriteRules(rules);
  ASSERT_TRUE(LoadRules(*files, *setup, *league).ok);
  const LeagueRules& r = league->Rules;
  EXPECT_EQ(r.DivisionName(1).Text(), "Division 1");
  EXPECT_EQ(r.DivisionName(2).Text(), "Pacific");
  EXPECT_EQ(r.Standings, 0);
  EXPECT_EQ(r.OTType, 0);
  EXPECT_EQ(r.NoFighting, 0);
  EXPECT_EQ(r.PlayoffShootout, 4);
  EXPECT_EQ(ScheduleFileName(*league), "Season.skd");
  EXPECT_DOUBLE_EQ(league->PlayerHeightToWidth, 5.0 / 7.0);

  // The local record still holds the unrepaired values, since the loader changed only
  // league->Rules. This second load therefore repairs the other fields again.
  rules.PlayoffOTType = 1;
  rules.PlayoffShootout = 3;
  WriteRules(rules);
  ASSERT_TRUE(LoadRules(*files, *setup, *league).ok);
  EXPECT_EQ(league->Rules.PlayoffShootout, 0);
}

TEST_F(RulesFileTest, ScheduleFileFromAPackageStaysInTheLeagueFolder) {
  // One name for each way out of the folder: parent steps, a drive, a subfolder with a forward
  // slash, and a blank name. All are replaced by the default, not cut down to their last part.
  for (const char* name : {"..\\..\\Other\\Sked.skd", "C:\\Sked.skd", "sub/Sked.skd", "  "}) {
    SCOPED_TRACE(name);
    LeagueRules rules = CompleteRecord();
    rules.ScheduleFile = name;
    WriteRules(rules);
    ASSERT_TRUE(LoadRules(*files, *setup, *league).ok);
    EXPECT_EQ(league->Rules.ScheduleFile.Text(), "Sked.skd");
    EXPECT_EQ(ScheduleFileName(*league), "Sked.skd");
  }
}

// A package whose rules name another league file as the schedule used to have
// that file rewritten as a schedule (and emptied) by the first load.
TEST_F(RulesFileTest, ScheduleFileNamingAnotherLeagueFileLeavesThatFileAlone) {
  const std::vector<std::uint8_t> players = Pattern(3000);
  std::ofstream(LeaguePath("RKPLAYER"), std::ios::binary)
      .write(reinterpret_cast<const char*>(players.data()), static_cast<std::streamsize>(players.size()));
  // The spellings differ in case and the last has blanks around it, so the comparison with the
  // league's own file names must ignore both.
  for (const char* name : {"rkplayer", "RKTEAMS", "RKRules", "RKgameplan", " rkGamePlan "}) {
    SCOPED_TRACE(name);
    LeagueRules rules = CompleteRecord();
    rules.ScheduleFile = name;
    WriteRules(rules);
    ASSERT_TRUE(LoadRules(*files, *setup, *league).ok);
    EXPECT_EQ(league->Rules.ScheduleFile.Text(), "Sked.skd");
    // Loading and then saving the schedule is what would write to the named file; checking the
    // repaired name alone would not show that the player file survives.
    LoadSchedule(*files, *league);
    SaveSchedule(*files, *league);
    EXPECT_EQ(ReadAllBytes(LeaguePath("RKPLAYER")), players);
  }
}

TEST_F(RulesFileTest, GameLengthIsRepairedToWhatTheEditorOffers) {
  struct Case {
    int periods, minutes;
    int expectPeriods, expectMinutes;
  };
  // Periods outside 1 to 3 become 3, and minutes outside 1 to 30 become 20. The rows test the
  // edges: 0 and 31 minutes are replaced, 1 and 30 are kept.
  const Case cases[] = {{255, 255, 3, 20}, {0, 0, 3, 20}, {4, 31, 3, 20}, {1, 1, 1, 1}, {2, 30, 2, 30}};
  for (const Case& c : cases) {
    LeagueRules rules = CompleteRecord();
    rules.Periods = static_cast<std::uint8_t>(c.periods);
    rules.Minutes = static_cast<std::uint8_t>(c.minutes);
    WriteRules(rules);
    ASSERT_TRUE(LoadRules(*files, *setup, *league).ok);
    EXPECT_EQ(league->Rules.Periods, c.expectPeriods) << c.periods;
    EXPECT_EQ(league->Rules.Minutes, c.expectMinutes) << c.minutes;
  }
}

TEST_F(RulesFileTest, OldScheduleNameIsCopiedOnce) {
  const std::vector<std::uint8_t> old = Pattern(5000);
  std::ofstream(LeaguePath("SKED"), std::ios::binary)
      .write(reinterpret_cast<const char*>(old.data()), static_cast<std::streamsize>(old.size()));
  // No RKRULES has been written in this test, so the copy must not depend on a rules file being
  // there.
  LoadRules(*files, *setup, *league);
  EXPECT_EQ(ReadAllBytes(LeaguePath("SKED.skd")), old);
}

TEST_F(RulesFileTest, MissingLeagueFolderKeepsTheFolderAndReports) {
  const std::string missing = "C:\\velmora-data\\Hockey\\Seasons\\Gone\\";
  league->LeagueFolder = missing;
  // Differs from the default of 3, so the last check can tell a real fallback from a value left
  // untouched.
  league->Rules.Periods = 1;

  const LeagueLoadResult result = LoadRules(*files, *setup, *league);
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.message, missing + " is not available!");
  EXPECT_EQ(league->LeagueFolder, missing);
  // A failed load must not create the folder, nor put a rules file in the folder above the
  // seasons, which the next check covers.
  EXPECT_FALSE(fs::exists(files->ToHost(missing)));
  EXPECT_FALSE(fs::exists(files->ToHost("C:\\velmora-data\\hockey\\RKRULES")));
  EXPECT_EQ(league->Rules.Periods, 3) << "the rules fall back to the defaults";
}

TEST_F(RulesFileTest, FileChangeWarningAsksOncePerEdition) {
  CompleteRecord();
  int asked = 0;
  auto answerNo = [&](std::string_view text, std::string_view title) {
    ++asked;
    EXPECT_EQ(title, "Warning: League File Change Impact!");
    EXPECT_TRUE(text.ends_with("commissioner!\r\rContinue?"));
    // 7 is the message box code for No, and 6 the one for Yes.
    return 7;
  };
  EXPECT_EQ(WarnLeagueFileChange(*files, *setup, *league, answerNo), 7);
  // The stamp is saved even though the answer was No. That is why the second call returns 6
  // without asking, and the counter stays at 1.
  EXPECT_EQ(RecordFile(LeaguePath("RKRULES"), 2000).Get<LeagueRules>(1).EditionStamp, 2026);
  EXPECT_EQ(WarnLeagueFileChange(*files, *setup, *league, answerNo), 6);
  EXPECT_EQ(asked, 1);
}

}  // namespace
}  // namespace kvx
