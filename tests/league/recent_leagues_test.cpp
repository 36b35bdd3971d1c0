/*
 * Exercises the saved list of recent leagues against real files: how it is tidied on save, read at
 * start-up and reordered when a league is opened. The list and the open league are tied together,
 * since the first entry becomes the league folder, while a cleared list leaves that folder alone.
 * The state under test is set up in memory, in the list file or by a load, and the checks then
 * look at the entries, the league folder and the text on disk. The last test follows one open
 * through rules, teams, schedule and record book.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "league/LeagueRules.h"
#include "league/ProgramFolderFixture.h"
#include "league/RecentLeagues.h"
#include "league/RecordBook.h"
#include "league/Schedule.h"
#include "league/TeamRecord.h"
#include "league/TeamStore.h"
#include "platform/files/RecordFile.h"
#include "platform/text/TextFile.h"

namespace kvx {
namespace {

namespace fs = std::filesystem;

class RecentLeaguesTest : public ProgramFolderTest {
 protected:
  fs::path RecentPath() const { return Host("C:\\velmora-data\\Hockey\\Hockey-Recent"); }
  // One entry as the list file holds it: the path in double quotes, then CR LF. Expected texts are
  // built from it, so a change to the quoting or line ends breaks the comparisons.
  static std::string Line(const std::string& folder) { return "\"" + folder + "\"\r\n"; }
};

TEST_F(RecentLeaguesTest, ListIsWrittenWithoutDuplicatesOrShortEntries) {
  setup->DataDrive = "C:";
  const std::string a = std::string(kSeasons) + "Alpha\\";
  const std::string b = std::string(kSeasons) + "Beta";
  setup->RecentLeagues(1) = a;
  setup->RecentLeagues(2) = "C:\\short\\";        // 10 characters
  setup->RecentLeagues(3) = b;                     // gets its final backslash
  setup->RecentLeagues(4) = std::string(kSeasons) + "ALPHA\\";  // the same folder in other letters
  setup->RecentLeagues(5) = b + "\\\\";            // one of its two backslashes goes
  setup->RecentLeagues(6) = b + "\\";              // a duplicate of entry 3 as normalised

  // Six entries come out as three lines. Alpha stays once, and Beta stays twice: entries 3, 5 and
  // 6 all normalise to the same path, and one of the three is dropped.
  SaveRecentLeagues(*files, *setup, *league);
  EXPECT_EQ(ReadTextFile(RecentPath()), Line(a) + Line(b + "\\") + Line(b + "\\"));
  EXPECT_EQ(league->LeagueFolder, a);
  EXPECT_TRUE(fs::is_directory(Host(a)));
}

TEST_F(RecentLeaguesTest, ClearedListKeepsTheOpenLeague) {
  setup->DataDrive = "C:";
  league->LeagueFolder = std::string(kSeasons) + "Alpha\\";
  // With every entry blank there is no first entry to take over as the league folder, so the save
  // must not blank the folder set above.
  setup->RecentLeagues.Fill({});
  SaveRecentLeagues(*files, *setup, *league);
  EXPECT_EQ(ReadTextFile(RecentPath()), "");
  EXPECT_EQ(league->LeagueFolder, std::string(kSeasons) + "Alpha\\");
}

TEST_F(RecentLeaguesTest, LoadTakesTheFirstEntryOrTheSeasonsFolder) {
  // The test has written no list yet, so the seasons folder stands in, both as the open league and
  // as entry 1.
  LoadRecentLeagues(*files, *setup, *league);
  EXPECT_EQ(league->LeagueFolder, kSeasons);
  EXPECT_EQ(setup->RecentLeagues(1), kSeasons);

  // Alpha is written without its final backslash, so the checks below also show that loading
  // normalises entries.
  WriteText(RecentPath(), Line(std::string(kSeasons) + "Alpha") + Line(std::string(kSeasons) + "Beta\\"));
  LoadRecentLeagues(*files, *setup, *league);
  EXPECT_EQ(league->LeagueFolder, std::string(kSeasons) + "Alpha\\");
  EXPECT_EQ(setup->RecentLeagues(2), std::string(kSeasons) + "Beta\\");
  EXPECT_TRUE(fs::is_directory(Host(league->LeagueFolder)));
}

// A list entry with "..", a NUL byte or a name no file system takes used to throw
// out of the start-up load.
TEST_F(RecentLeaguesTest, UnusableEntriesAreSkippedWithANotice) {
  const std::string good = std::string(kSeasons) + "Alpha\\";
  // The explicit length 10 stops the string from ending at the embedded NUL; it covers nine
  // characters and the literal's own terminator. "Long" plus 252 letters makes a 256-character
  // name, one past the usual limit of 255.
  WriteText(RecentPath(), Line(std::string(kSeasons) + "..\\..\\..\\Elsewhere\\") +
                              Line(std::string(kSeasons) + std::string("Nul\0Name\\", 10)) +
                              Line(std::string(kSeasons) + "Long" + std::string(252, 'x') + "\\") + Line(good));
  ASSERT_NO_THROW(LoadSetup(*files, *setup, *league));
  EXPECT_EQ(league->LeagueFolder, good);
  EXPECT_EQ(setup->RecentLeagues(1), good);
  // The list closes up: the one usable entry moves from fourth place to first and leaves nothing
  // behind it.
  EXPECT_EQ(setup->RecentLeagues(2), "");
  EXPECT_NE(setup->RecentLeaguesNotice.find("Elsewhere"), std::string::npos);
  EXPECT_NE(setup->RecentLeaguesNotice.find("Nul?Name"), std::string::npos);
  EXPECT_NE(setup->RecentLeaguesNotice.find("Longxxx"), std::string::npos);
  ASSERT_NO_THROW(LoadAllTeams(*files, *league));
  // A path with ".." passed directly to an open comes back as a failed result, and the open league
  // stays as it was.
  const OpenLeagueResult result = OpenLeague(*files, *setup, *league, std::string(kSeasons) + "..\\Gone\\");
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(league->LeagueFolder, good);
}

TEST_F(RecentLeaguesTest, OpeningAMissingFolderChangesNothing) {
  LoadRecentLeagues(*files, *setup, *league);
  const std::string before = ReadTextFile(RecentPath());
  const std::string active = league->LeagueFolder;
  const std::string gone = std::string(kSeasons) + "Gone\\";

  const OpenLeagueResult result = OpenLeague(*files, *setup, *league, gone);
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.message, gone + " is not available!");
  EXPECT_EQ(league->LeagueFolder, active);
  EXPECT_EQ(setup->RecentLeagues(1), active);
  EXPECT_EQ(ReadTextFile(RecentPath()), before);
  // A failed open must not create the folder it was asked for.
  EXPECT_FALSE(fs::exists(Host(gone)));
}

TEST_F(RecentLeaguesTest, OpeningALeagueLoadsItAndPutsItFirst) {
  const std::string beta = std::string(kSeasons) + "Beta\\";
  std::string list;
  for (int i = 1; i <= 4; ++i) list += Line(std::string(kSeasons) + "Other" + std::to_string(i) + "\\");
  list += Line(beta);
  WriteText(RecentPath(), list);
  // The league: rules with a name, a team in use and a schedule file of its own.
  fs::create_directories(Host(beta));
  LeagueRules rules = LeagueRules::Layout().Decode({});
  rules.LeagueName = "Beta League";
  rules.ScheduleFileMarker = 99;
  rules.ScheduleFile = "Beta.skd";
  WriteBytes(Host(beta + "RKRULES"), LeagueRules::Layout().Encode(rules));
  TeamRecord team;
  team.City = "Lakeside";
  team.SeasonYear = 2019;
  RecordFile(Host(beta + "RKTEAMS"), 1500).Put(1, team);
  LoadSetup(*files, *setup, *league);  // start-up opens the first league of the list
  ASSERT_EQ(league->LeagueFolder, std::string(kSeasons) + "Other1\\");
  // Set to the old league so that the later check on this folder can pass only if the open
  // replaces it.
  league->RecordsFolder = league->LeagueFolder;  // the book of the league open before

  // The window passes the chosen entry of the list itself, which the open shifts.
  ASSERT_EQ(setup->RecentLeagues(5), beta);
  // After the shift, slot 5 holds Other4, so a path read from that slot again midway would name
  // the wrong league.
  const OpenLeagueResult result = OpenLeague(*files, *setup, *league, setup->RecentLeagues(5));
  ASSERT_TRUE(result.ok) << result.message;
  EXPECT_EQ(league->LeagueFolder, beta);
  EXPECT_EQ(league->Rules.LeagueName.Text(), "Beta League");
  EXPECT_EQ(league->Teams(1).City.Text(), "Lakeside");
  EXPECT_EQ(ScheduleFileName(*league), "Beta.skd");
  EXPECT_TRUE(fs::exists(Host(beta + "Beta.skd"))) << "the schedule was loaded from the league's own file";
  EXPECT_EQ(league->RecordsFolder, beta) << "the record book was loaded from the league";
  EXPECT_EQ(setup->Setup.LeagueFolder.Text(), beta);
  EXPECT_EQ(setup->RecentLeagues(1), beta);
  EXPECT_EQ(setup->RecentLeagues(2), std::string(kSeasons) + "Other1\\");
  EXPECT_EQ(setup->PhotoFolder, "C:\\velmora-data\\Hockey\\PlayerPhotos\\");

  // Beta moves from fifth to first and the other four keep their order, so the file still has five
  // lines.
  std::string expected = Line(beta);
  for (int i = 1; i <= 4; ++i) expected += Line(std::string(kSeasons) + "Other" + std::to_string(i) + "\\");
  EXPECT_EQ(ReadTextFile(RecentPath()), expected) << "the old copy further down is dropped";
}

}  // namespace
}  // namespace kvx
