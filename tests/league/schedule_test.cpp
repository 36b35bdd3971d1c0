/*
 * Checks how a league's schedule and score files are read, cleaned up and written back, down to
 * single byte offsets. Tests build files from GameRecord images, prepare teams in the shared
 * league object, call LoadSchedule or LoadScores, and look at the resulting table and count.
 * Loading marks unwanted games with status "D" in memory; the next SaveSchedule leaves them out,
 * and another load numbers what remains afresh. The tables are numbered from 1, with slot 0 as a
 * filler. Table and count are shared state, so a save needs a load before it unless the test fills
 * both itself.
 */
#include <gtest/gtest.h>

#include "LayoutCheck.h"
#include "SeasonFilesFixture.h"
#include "league/GameRecord.h"
#include "league/Schedule.h"
#include "platform/files/RecordFile.h"

namespace kvx {
namespace {

// The bytes are placed by hand instead of through Encode, so an offset error shared by Encode and
// Decode cannot cancel itself out. The record itself takes 198 bytes, although the files space
// records 200 bytes apart.
TEST(GameRecordLayout, HandBuiltImageReadsAtTheDocumentedOffsets) {
  ExpectContiguousLayout<GameRecord>(198);
  std::vector<std::uint8_t> image(198, 0);
  PutLE(image, 0, 7, 2);
  PutText(image, 2, "HC", 2);
  PutLE(image, 4, 10, 1);
  PutLE(image, 5, 6, 1);
  PutLE(image, 6, 1992, 2);
  PutText(image, 8, "10/06/1992", 12);
  PutLE(image, 20, 99, 1);
  PutLE(image, 37, 99, 1);
  PutLE(image, 38, 1, 1);
  PutLE(image, 39, 2, 1);
  // Values kept for both teams lie side by side, index 1 before index 2: Shots(1) at 42, Shots(2)
  // at 43.
  PutLE(image, 42, 31, 1);
  PutLE(image, 43, 28, 1);
  // 255 is the largest value of one byte and shows that the field is read unsigned; a signed byte
  // would give -1.
  PutLE(image, 44, 255, 1);
  PutLE(image, 47, 5, 1);
  PutLE(image, 53, 1, 1);
  PutLE(image, 54, 600, 2);
  PutLE(image, 56, 700, 2);
  PutLE(image, 59, 33, 1);
  PutText(image, 60, "10-5-2", 10);
  PutText(image, 70, "8-7-0", 10);
  PutText(image, 80, "P", 1);
  PutLE(image, 81, 3, 2);
  PutLE(image, 83, 4, 2);
  PutText(image, 99, "BOX12.BOX", 15);
  PutLE(image, 114, 17, 2);
  // 288 is 0x0120 and needs both bytes; reading just the low one would give 32.
  PutLE(image, 116, 288, 2);
  PutLE(image, 118, 1, 1);
  PutText(image, 119, "Y", 1);
  PutLE(image, 120, 2, 1);
  PutText(image, 121, "First Star", 25);
  // Stars are 25 bytes each, so Star(3) starts at 121 + 2 * 25 = 171. Star(2) at 146 stays zero.
  PutText(image, 171, "Third Star", 25);
  PutText(image, 196, "P", 1);
  PutLE(image, 197, 15, 1);

  const GameRecord g = GameRecord::Layout().Decode(image);
  EXPECT_EQ(g.Integer0, 7);
  EXPECT_EQ(g.Coach(1).Text(), "H");
  EXPECT_EQ(g.Coach(2).Text(), "C");
  EXPECT_EQ(g.Month, 10);
  EXPECT_EQ(g.Day, 6);
  EXPECT_EQ(g.Year, 1992);
  EXPECT_EQ(g.PlayedOn.Text(), "10/06/1992");
  EXPECT_EQ(g.MonthMarker, 99);
  EXPECT_EQ(g.TeamStatsMarker, 99);
  EXPECT_EQ(g.ShortHandedGoals(1), 1);
  EXPECT_EQ(g.ShortHandedGoals(2), 2);
  EXPECT_EQ(g.Shots(1), 31);
  EXPECT_EQ(g.Shots(2), 28);
  EXPECT_EQ(g.PenaltyMinutes(1), 255);
  EXPECT_EQ(g.PowerPlays(2), 5);
  EXPECT_EQ(g.OppPowerPlayGoals(2), 1);
  EXPECT_EQ(g.TimeOnAttack(1), 600);
  EXPECT_EQ(g.TimeOnAttack(2), 700);
  EXPECT_EQ(g.FaceoffsWon(2), 33);
  EXPECT_EQ(g.TeamRecordText(1).Text(), "10-5-2");
  EXPECT_EQ(g.TeamRecordText(2).Text(), "8-7-0");
  EXPECT_EQ(g.Status.Text(), "P");
  EXPECT_EQ(g.Score(1), 3);
  EXPECT_EQ(g.Score(2), 4);
  EXPECT_EQ(g.BoxFile.Text(), "BOX12.BOX");
  EXPECT_EQ(g.Team(1), 17);
  EXPECT_EQ(g.Team(2), 288);
  EXPECT_EQ(g.NeutralIce, 1);
  EXPECT_EQ(g.PlayoffGame.Text(), "Y");
  EXPECT_EQ(g.Decision, 2);
  EXPECT_EQ(g.Star(1).Text(), "First Star");
  EXPECT_EQ(g.Star(3).Text(), "Third Star");
  EXPECT_EQ(g.GameKind.Text(), "P");
  EXPECT_EQ(g.Series, 15);

  // Comparing whole images also covers the bytes that the field checks above do not name: whatever
  // Decode drops or alters makes the re-encoded image differ.
  const std::vector<std::uint8_t> every = PatternImage(198, 53, 7);
  EXPECT_EQ(GameRecord::Layout().Encode(GameRecord::Layout().Decode(every)), every);

  EXPECT_EQ(GameRecord{}.Coach(1).Text(), "C") << "a new game is coached by the computer on both sides";
  EXPECT_EQ(GameRecord{}.Coach(2).Text(), "C");
}

using ScheduleFiles = SeasonFilesTest;

// Sets just the date, teams and status "U" and leaves the rest, Year included, at the record's
// defaults. Two calls with the same arguments therefore give equal games, which the test of
// identical games relies on.
GameRecord Game(int month, int day, int visitor, int home) {
  GameRecord g;
  g.Month = static_cast<std::uint8_t>(month);
  g.Day = static_cast<std::uint8_t>(day);
  g.Team(1) = static_cast<std::int16_t>(visitor);
  g.Team(2) = static_cast<std::int16_t>(home);
  g.Status = "U";
  return g;
}

// A schedule file written record by record, without the code under test.
std::vector<std::uint8_t> ScheduleImage(const std::vector<GameRecord>& games) {
  std::vector<std::uint8_t> bytes;
  for (std::size_t i = 0; i < games.size(); ++i) {
    const auto image = GameRecord::Layout().Encode(games[i]);
    // Records start 200 bytes apart, but the last one ends after its 198 bytes. For two games the
    // buffer grows to 198, then to 1 * 200 + 198 = 398, and the resize leaves two zero bytes
    // between them.
    bytes.resize(i * 200 + 198, 0);
    std::copy(image.begin(), image.end(), bytes.begin() + static_cast<std::ptrdiff_t>(i * 200));
  }
  return bytes;
}

// The schedule counts Int(length / 200 + 0.75) games: a last game counts once a
// quarter of it is there; "SCORES" counts Int(length / 200 + 0.5).
TEST_F(ScheduleFiles, CountsFollowTheFilesRoundingRules) {
  struct Case {
    int bytes;
    int games;
    int results;
  };
  // The sizes sit on both sides of each rounding step. For the schedule 249 / 200 + 0.75 = 1.995
  // gives 1 and 250 gives exactly 2; for the results 299 / 200 + 0.5 = 1.995 gives 1 and 300 gives
  // 2.
  const Case cases[] = {{0, 0, 0},     {49, 0, 0},    {50, 1, 0},    {99, 1, 0},   {100, 1, 1},
                        {198, 1, 1},   {249, 1, 1},   {250, 2, 1},   {299, 2, 1},  {300, 2, 2}};
  for (const Case& c : cases) {
    WriteBytes(LeaguePath("Sked.skd"), std::vector<std::uint8_t>(static_cast<std::size_t>(c.bytes), 0));
    WriteBytes(LeaguePath("SCORES"), std::vector<std::uint8_t>(static_cast<std::size_t>(c.bytes), 0));
    // The table is emptied so that games of the previous case cannot influence this one.
    league->Schedule.clear();
    LoadSchedule(*files, *league);
    LoadScores(*files, *league);
    EXPECT_EQ(league->GameCount, c.games) << c.bytes << " bytes";
    EXPECT_EQ(league->ResultCount, c.results) << c.bytes << " bytes";
  }
}

// A load marks bad games but keeps their slots, so the count stays 6 and the later games keep
// their numbers. Visitors 0, 300 and -3 are not possible team numbers, and both teams of such a
// game are set to 0.
TEST_F(ScheduleFiles, LoadDeletesGamesWithoutTwoRealTeamsAndTheSaveDropsThem) {
  const auto image = ScheduleImage({Game(10, 5, 1, 2), Game(10, 6, 0, 5), Game(10, 7, 300, 5), Game(10, 8, -3, 4),
                                    Game(10, 9, 3, 4), Game(10, 10, 3, 9)});
  WriteBytes(LeaguePath("SKED.SKD"), image);
  LoadSchedule(*files, *league);
  ASSERT_EQ(league->GameCount, 6);
  for (int n : {2, 3, 4}) {
    EXPECT_EQ(league->Schedule[static_cast<std::size_t>(n)].Status.Text(), "D") << n;
    EXPECT_EQ(league->Schedule[static_cast<std::size_t>(n)].Team(1), 0) << n;
    EXPECT_EQ(league->Schedule[static_cast<std::size_t>(n)].Team(2), 0) << n;
  }
  EXPECT_EQ(league->Schedule[6].Status.Text(), "D") << "team 9 is not in use";
  // Unlike the impossible numbers above, 9 is a possible team that is merely not in use: the game
  // is marked "D", but its team numbers are kept.
  EXPECT_EQ(league->Schedule[6].Team(2), 9);
  EXPECT_EQ(ReadAllBytes(LeaguePath("Sked.skd")), image) << "a load never rewrites the file";
  // The next save writes the two real games, the last unpadded; the file was found regardless of case.
  SaveSchedule(*files, *league);
  EXPECT_EQ(SizeOf(LeaguePath("Sked.skd")), 200 + 198);
  // Reloading shows the renumbering: game 5 of the first load, played on day 9, is now game 2.
  LoadSchedule(*files, *league);
  ASSERT_EQ(league->GameCount, 2);
  EXPECT_EQ(league->Schedule[1].Day, 5);
  EXPECT_EQ(league->Schedule[2].Day, 9);
  EXPECT_EQ(league->Schedule[2].Team(1), 3);
}

// Opening a league whose team file is short or missing used to empty the
// schedule for good: every game's teams read as not in use.
TEST_F(ScheduleFiles, GamesOfTeamsNotInUseStayInTheFile) {
  const auto image = ScheduleImage({Game(10, 5, 1, 2), Game(10, 9, 3, 4)});
  WriteBytes(LeaguePath("Sked.skd"), image);
  // Takes teams 1 to 4, which the two games name, out of use before the load, so both games are
  // marked "D" in memory.
  for (int t = 1; t <= 6; ++t) league->Teams(t).InUse = 0;
  LoadSchedule(*files, *league);
  ASSERT_EQ(league->GameCount, 2);
  EXPECT_EQ(league->Schedule[1].Status.Text(), "D");
  EXPECT_EQ(league->Schedule[2].Status.Text(), "D");
  EXPECT_EQ(ReadAllBytes(LeaguePath("Sked.skd")), image);
  for (int t = 1; t <= 6; ++t) league->Teams(t).InUse = 1;  // the team file read again
  // The load builds the table from the file again, so the "D" marks of the previous load do not
  // carry over. They would have become permanent if a save had come in between.
  LoadSchedule(*files, *league);
  EXPECT_EQ(league->Schedule[1].Status.Text(), "U");
  EXPECT_EQ(league->Schedule[2].Team(2), 4);
}

TEST_F(ScheduleFiles, OfIdenticalGamesTheLastStaysExceptInThe1990Season) {
  // Games 1, 2 and 4 are equal and game 3 differs by its day. Normally 1 and 2 are marked and 4
  // stays, so the save writes games 3 and 4: 200 + 198 = 398 bytes.
  const std::vector<GameRecord> games = {Game(11, 1, 1, 2), Game(11, 1, 1, 2), Game(11, 2, 1, 2),
                                         Game(11, 1, 1, 2)};
  WriteBytes(LeaguePath("Sked.skd"), ScheduleImage(games));
  LoadSchedule(*files, *league);
  EXPECT_EQ(league->Schedule[1].Status.Text(), "D");
  EXPECT_EQ(league->Schedule[2].Status.Text(), "D");
  EXPECT_EQ(league->Schedule[3].Status.Text(), "U");
  EXPECT_EQ(league->Schedule[4].Status.Text(), "U");
  SaveSchedule(*files, *league);
  EXPECT_EQ(SizeOf(LeaguePath("Sked.skd")), 398);

  // The save above dropped two games, so the file has to be written again before the 1990 case.
  WriteBytes(LeaguePath("Sked.skd"), ScheduleImage(games));
  league->Teams(1).SeasonYear = 1990;
  LoadSchedule(*files, *league);
  SaveSchedule(*files, *league);
  LoadSchedule(*files, *league);
  ASSERT_EQ(league->GameCount, 1) << "the 1990 clean-up leaves none of the three identical games";
  EXPECT_EQ(league->Schedule[1].Day, 2);
}

// Teams 1 to 3 are out of use, which makes team 4 the lowest one left, and its 2015 is stamped on
// the games during the load.
TEST_F(ScheduleFiles, SeasonYearComesFromTheLowestTeamInUse) {
  for (int t = 1; t <= 3; ++t) league->Teams(t).InUse = 0;
  league->Teams(4).SeasonYear = 2015;
  league->Teams(5).SeasonYear = 1999;
  GameRecord g = Game(12, 1, 4, 5);
  g.Year = 1980;
  // The first game carries a stale 1980 and the second has team 5 of 1999 as visitor. Both must
  // end up as 2015, so neither the stored year nor the visitor's year is used.
  WriteBytes(LeaguePath("Sked.skd"), ScheduleImage({g, Game(12, 2, 5, 4)}));
  LoadSchedule(*files, *league);
  EXPECT_EQ(league->ScheduleYear, 2015);
  EXPECT_EQ(league->Schedule[1].Year, 2015);
  SaveSchedule(*files, *league);
  const RecordFile file(LeaguePath("Sked.skd"), 200);
  EXPECT_EQ(file.Get<GameRecord>(1).Year, 2015);
  EXPECT_EQ(file.Get<GameRecord>(2).Year, 2015);
}

TEST_F(ScheduleFiles, Season1992MovesWashingtonsOctoberSixthGame) {
  league->Teams(1).SeasonYear = 1992;
  league->Teams(3).City = "Washington";
  // The games separate the conditions: team 3 visiting on October 6 moves to the 7th, team 3 at
  // home that day stays, and team 3 visiting on November 6 stays too.
  WriteBytes(LeaguePath("Sked.skd"), ScheduleImage({Game(10, 6, 3, 1), Game(10, 6, 2, 3), Game(11, 6, 3, 2)}));
  LoadSchedule(*files, *league);
  EXPECT_EQ(league->Schedule[1].Day, 7);
  EXPECT_EQ(league->Schedule[2].Day, 6) << "only the visiting team counts";
  EXPECT_EQ(league->Schedule[3].Day, 6);
}

TEST_F(ScheduleFiles, SaveWritesOnlyGamesThatStay) {
  league->Teams(6).InUse = 0;
  league->ScheduleYear = 2015;
  // No load runs first, so the test fills the table itself, with a filler in slot 0. Game 2 drops
  // out because team 6 is not in use, and game 3 through its "D" status although both its teams
  // are valid. Games 1 and 4 remain.
  league->Schedule = {GameRecord{}, Game(1, 1, 1, 2), Game(1, 2, 1, 6), Game(1, 3, 2, 1), Game(1, 4, 3, 4)};
  league->Schedule[3].Status = "D";
  league->GameCount = 7;  // more than the array holds: only the games there are written
  SaveSchedule(*files, *league);
  const RecordFile file(LeaguePath("Sked.skd"), 200);
  ASSERT_EQ(file.FileLength(), 398);
  EXPECT_EQ(file.Get<GameRecord>(1).Day, 1);
  EXPECT_EQ(file.Get<GameRecord>(2).Day, 4);

  // The array still holds its games, but the count limits the save as well, so the file becomes
  // empty instead of keeping its 398 bytes.
  league->GameCount = 0;
  SaveSchedule(*files, *league);
  EXPECT_EQ(SizeOf(LeaguePath("Sked.skd")), 0);
  EXPECT_FALSE(std::filesystem::exists(LeaguePath("Sked.skd").string() + ".kvx-new"));
}

TEST_F(ScheduleFiles, OldSkedFileMovesIntoTheNewScheduleOnce) {
  const auto games = ScheduleImage({Game(2, 1, 1, 2), Game(2, 2, 2, 1)});
  WriteBytes(LeaguePath("SKED"), games);
  // Ten bytes count as no game, since 10 / 200 + 0.75 = 0.8, so the new schedule is treated as
  // empty and takes over the games of the old file.
  WriteBytes(LeaguePath("Sked.skd"), std::vector<std::uint8_t>(10, 0));
  LoadSchedule(*files, *league);
  EXPECT_EQ(league->GameCount, 2);
  // The old file has length 0 after the move, so it holds nothing that a later load could move
  // again.
  EXPECT_EQ(SizeOf(LeaguePath("SKED")), 0);
  EXPECT_EQ(SizeOf(LeaguePath("Sked.skd")), 398);
}

TEST_F(ScheduleFiles, ScheduleNameIsTrimmedAndStaysInsideTheLeagueFolder) {
  struct Case {
    const char* stored;
    const char* used;
  };
  // "RKTEAMS " shows that blanks are trimmed before the name is compared, and "rkplayer" that case
  // does not matter. "RKPLAYER.skd" is accepted because the whole name counts, not just the part
  // before the extension.
  const Case cases[] = {{"  Season.skd  ", "Season.skd"},
                        {"", "Sked.skd"},
                        {"..\\..\\RKTEAMS", "Sked.skd"},
                        // Names of the league's other files, which every save would overwrite.
                        {"rkplayer", "Sked.skd"},
                        {"RKTEAMS ", "Sked.skd"},
                        {"RkRules", "Sked.skd"},
                        {"RKGAMEPLAN", "Sked.skd"},
                        {"scores", "Sked.skd"},
                        {"Box12.box", "Sked.skd"},
                        {"RKPLAYER.skd", "RKPLAYER.skd"},
                        {"C:\\Windows\\x.skd", "Sked.skd"}};
  for (const Case& c : cases) {
    league->Rules.ScheduleFile = c.stored;
    EXPECT_EQ(ScheduleFileName(*league), c.used) << c.stored;
  }
}

// A huge (sparse) file used to size the tables by its length: 8 GiB of "SCORES"
// took 10 GB of memory. Counts stop at what the files can hold, and say so.
TEST_F(ScheduleFiles, OversizedFilesAreReadUpToTheirCapacityAndReported) {
  WriteBytes(LeaguePath("SCORES"), {});
  // 2^33 bytes would count as 8589934592 / 200 + 0.5, or 42949673 results, so the cap has to apply
  // before the table is sized.
  std::filesystem::resize_file(LeaguePath("SCORES"), std::uintmax_t{1} << 33);
  const std::string scores = LoadScores(*files, *league);
  EXPECT_EQ(league->ResultCount, kMaxResults);
  // One element more than the cap, because slot 0 is not a result.
  EXPECT_EQ(league->Results.size(), static_cast<std::size_t>(kMaxResults) + 1);
  EXPECT_NE(scores.find("SCORES"), std::string::npos);

  WriteBytes(LeaguePath("Sked.skd"), ScheduleImage({Game(10, 5, 1, 2)}));
  // The file now has room for ten games more than the cap. The first game must still be read
  // correctly and the rest is zero bytes.
  std::filesystem::resize_file(LeaguePath("Sked.skd"), 200ull * (kMaxScheduleGames + 10));
  const std::string schedule = LoadSchedule(*files, *league);
  EXPECT_EQ(league->GameCount, kMaxScheduleGames);
  EXPECT_EQ(league->Schedule[1].Team(2), 2);
  EXPECT_NE(schedule.find("Sked.skd"), std::string::npos);
  EXPECT_EQ(SizeOf(LeaguePath("Sked.skd")), 200ll * (kMaxScheduleGames + 10)) << "the file stays as it was";

  WriteBytes(LeaguePath("Sked.skd"), ScheduleImage({Game(10, 5, 1, 2)}));
  // With nothing to report the load returns an empty string, so the notice belongs to the current
  // file and not to an earlier load.
  EXPECT_EQ(LoadSchedule(*files, *league), "");
  EXPECT_EQ(LoadScores(*files, *league).empty(), false) << "still oversized";
}

TEST_F(ScheduleFiles, SaveScoresRewritesResultsInPlaceAndKeepsLaterOnes) {
  WriteBytes(LeaguePath("SCORES"), ScheduleImage({Game(1, 1, 1, 2), Game(1, 2, 3, 4), Game(1, 3, 5, 6)}));
  LoadScores(*files, *league);
  ASSERT_EQ(league->ResultCount, 3);
  league->Results[1].Team(1) = 7;
  // Lowering the count makes SaveScores write just results 1 and 2. The third stays in the file
  // untouched, and the reload counts it again: 598 / 200 + 0.5 = 3.49 gives 3.
  league->ResultCount = 2;
  SaveScores(*files, *league);
  // Emptied so that the checks below see what the file holds, not what was left in memory.
  league->Results.clear();
  LoadScores(*files, *league);
  ASSERT_EQ(league->ResultCount, 3) << "SaveScores never shortens the file";
  EXPECT_EQ(league->Results[1].Team(1), 7);
  EXPECT_EQ(league->Results[3].Day, 3);
}

}  // namespace
}  // namespace kvx
