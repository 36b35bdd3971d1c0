/*
 * One 92-byte record per year from 1900 to 2050 is tested, from its single bytes up to the shipped
 * files. Loading takes the working copy RkEra.dat, restores it from RkEra when it is incomplete,
 * and repairs every year: unbelievable values are replaced and empty ones derived from the year's
 * other fields. Saving writes the values as they are, so repair belongs to reading. The readable
 * table goes through ParseEraAverages and EraFileBytes, and the result has to equal both shipped
 * files byte for byte.
 */
#include <gtest/gtest.h>

#include <limits>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "LayoutCheck.h"
#include "SeasonFilesFixture.h"
#include "league/EraTable.h"
#include "platform/files/RecordFile.h"

namespace kvx {
namespace {

TEST(EraRecordLayout, HandBuiltImageReadsAtTheDocumentedOffsets) {
  ExpectContiguousLayout<EraRecord>(92);
  std::vector<std::uint8_t> image(92, 0);
  // PutLE wants an integer, so the bits are reinterpreted; a numeric cast would cut 21.5 to 21.
  auto putDouble = [&](int offset, double v) { PutLE(image, offset, static_cast<long long>(std::bit_cast<std::uint64_t>(v)), 8); };
  PutLE(image, 0, 82, 2);
  putDouble(2, 21.5);
  putDouble(10, 3.1);
  putDouble(18, 9.25);
  putDouble(26, 1.7);
  // Two whole numbers sit among the doubles: four doubles from offset 2 end at 34, and seven more
  // from 36 end at 92.
  PutLE(image, 34, 36, 2);
  putDouble(36, 19.0);
  putDouble(44, 3.3);
  putDouble(52, 12.0);
  putDouble(60, 1.6);
  putDouble(68, 90.4);
  putDouble(76, 91.0);
  putDouble(84, 0.19);
  const EraRecord e = EraRecord::Layout().Decode(image);
  EXPECT_EQ(e.g, 82);
  EXPECT_EQ(e.PowerPlayPct, 21.5);
  EXPECT_EQ(e.GoalsPerGame, 3.1);
  EXPECT_EQ(e.PimPerGame, 9.25);
  EXPECT_EQ(e.AstperGoal, 1.7);
  EXPECT_EQ(e.CollegeG, 36);
  EXPECT_EQ(e.CollegePowerPlayPct, 19.0);
  EXPECT_EQ(e.CollegeGoalsPerGame, 3.3);
  EXPECT_EQ(e.CollegePimPerGame, 12.0);
  EXPECT_EQ(e.CollegeAstperGoal, 1.6);
  EXPECT_EQ(e.SavePct, 90.4);
  EXPECT_EQ(e.CollegeSavePct, 91.0);
  EXPECT_EQ(e.FightsPerGame, 0.19);

  const std::vector<std::uint8_t> every = PatternImage(92, 19, 1);
  EXPECT_EQ(EraRecord::Layout().Encode(EraRecord::Layout().Decode(every)), every);
}

EraRecord ModernYear() {
  EraRecord e;
  e.g = 82;
  e.GoalsPerGame = 3.0;
  e.AstperGoal = 1.7;
  e.PimPerGame = 8.0;
  e.SavePct = 90.8;
  e.PowerPlayPct = 20.0;
  e.FightsPerGame = 0.2;
  return e;
}

TEST(EraTableRepair, EmptyFieldsAreFilledFromTheYearsOtherFields) {
  EraRecord pro = ModernYear();
  // The empty college fields follow from the others: half the games (82 to 41), goals times 1.1
  // (3.0 to 3.3), penalty minutes times 0.75 (8 to 6), the rest copied.
  FillEmptyEraFields(pro);
  EXPECT_EQ(pro.CollegeG, 41);
  EXPECT_DOUBLE_EQ(pro.CollegeGoalsPerGame, 3.3);
  EXPECT_DOUBLE_EQ(pro.CollegePimPerGame, 6.0);
  EXPECT_DOUBLE_EQ(pro.CollegeAstperGoal, 1.7);
  EXPECT_DOUBLE_EQ(pro.CollegePowerPlayPct, 20.0);
  EXPECT_DOUBLE_EQ(pro.CollegeSavePct, 90.8);

  EraRecord college;
  college.CollegeG = 40;
  college.CollegeGoalsPerGame = 3.3;
  college.CollegePimPerGame = 12.0;
  college.CollegeSavePct = 91.0;
  // The same factors in reverse: 40 games give 80, 3.3 / 1.1 = 3.0 goals, 12 / 0.75 = 16 penalty
  // minutes. Fights come from that filled 16, times 0.04 = 0.64, so penalty minutes have to be
  // filled first.
  FillEmptyEraFields(college);
  EXPECT_EQ(college.g, 80);
  EXPECT_DOUBLE_EQ(college.GoalsPerGame, 3.0);
  EXPECT_DOUBLE_EQ(college.PimPerGame, 16.0);
  EXPECT_DOUBLE_EQ(college.SavePct, 91.0);
  EXPECT_GT(college.AstperGoal, 0);
  EXPECT_GT(college.PowerPlayPct, 0);
  EXPECT_DOUBLE_EQ(college.FightsPerGame, 16.0 * 0.04);

  EraRecord none;
  FillEmptyEraFields(none);
  for (double v : {none.GoalsPerGame, none.AstperGoal, none.PimPerGame, none.PowerPlayPct, none.SavePct,
                   none.FightsPerGame, none.CollegeGoalsPerGame, none.CollegeAstperGoal, none.CollegePimPerGame,
                   none.CollegePowerPlayPct, none.CollegeSavePct}) {
    EXPECT_GT(v, 0);
  }
  EXPECT_GT(none.g, 0);
  EXPECT_GT(none.CollegeG, 0);
}

// Numbers from a damaged "RkEra.dat" (NaN, infinities, huge or negative values)
// used to reach the game and its conversions to whole numbers; every field is
// repaired as it is read, a believable year stays as it is.
TEST(EraTableRepair, EveryFieldOfADamagedYearIsRepaired) {
  // NaN fails every ordered comparison, so a plain test for too low or too high would let it
  // through; 1e-300 is above zero and still unusable.
  const double bad[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                        -std::numeric_limits<double>::infinity(), 1e300, -3, 1e-300};
  for (const double v : bad) {
    SCOPED_TRACE(v);
    EraTableData table;
    // A reference into the table, so the checks after RepairEraTable see the repaired values
    // through it.
    EraRecord& e = table(1990);
    for (double* f : {&e.GoalsPerGame, &e.AstperGoal, &e.PimPerGame, &e.PowerPlayPct, &e.SavePct, &e.FightsPerGame,
                      &e.CollegeGoalsPerGame, &e.CollegeAstperGoal, &e.CollegePimPerGame, &e.CollegePowerPlayPct,
                      &e.CollegeSavePct}) {
      *f = v;
    }
    e.g = -5;
    e.CollegeG = 30000;
    // A believable neighbour year, which may gain its empty college fields but must keep its own
    // numbers.
    table(1991) = ModernYear();
    RepairEraTable(table);
    for (double f : {e.GoalsPerGame, e.AstperGoal, e.PimPerGame, e.PowerPlayPct, e.SavePct, e.FightsPerGame,
                     e.CollegeGoalsPerGame, e.CollegeAstperGoal, e.CollegePimPerGame, e.CollegePowerPlayPct,
                     e.CollegeSavePct}) {
      EXPECT_TRUE(f > 0 && f <= 100) << f;
    }
    // Goals and penalty minutes divide other numbers of the game: never a sliver.
    for (double f : {e.GoalsPerGame, e.CollegeGoalsPerGame, e.PimPerGame, e.CollegePimPerGame}) EXPECT_GE(f, 0.5);
    EXPECT_TRUE(e.g > 0 && e.g <= 200) << e.g;
    EXPECT_TRUE(e.CollegeG > 0 && e.CollegeG <= 200) << e.CollegeG;
    EraRecord expected = ModernYear();
    FillEmptyEraFields(expected);
    EXPECT_EQ(table(1991).GoalsPerGame, expected.GoalsPerGame);
    EXPECT_EQ(table(1991).g, expected.g);
  }
}

using EraFiles = SeasonFilesTest;

TEST_F(EraFiles, SaveWritesEveryYearAndUnbelievableSavePercentagesReadAsDefault) {
  struct Case {
    int year;
    double savePct;
    double reads;
  };
  // 50 and 97 are still believed, both ends included; 45, 98 and an empty 0 read as 90.6.
  const Case cases[] = {{1900, 45, 90.6}, {1950, 98, 90.6}, {1990, 50, 50}, {2010, 97, 97}, {2050, 0, 90.6}};
  for (int y = kEraFirstYear; y <= kEraLastYear; ++y) league->EraTable(y) = ModernYear();
  for (const Case& c : cases) league->EraTable(c.year).SavePct = c.savePct;
  SaveEraTable(*files, kGameFolder, *league);
  // 151 years, 100 bytes apart, the last without padding: 150 * 100 + 92.
  EXPECT_EQ(SizeOf(ProgramPath("RkEra.dat")), 15092);
  {
    const RecordFile file(ProgramPath("RkEra.dat"), 100);
    // Record 1 is 1900, so 1950 is record 51.
    EXPECT_EQ(file.Get<EraRecord>(1950 - 1899).SavePct, 98) << "the file keeps what was saved";
  }

  LeagueData loaded;
  LoadEraTable(*files, kGameFolder, loaded);
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(loaded.EraTable(c.year).SavePct, c.reads) << c.year;
  // The college value was never set. It takes the repaired 90.6 and not the stored 45, so SavePct
  // must be checked before empty fields are filled.
  EXPECT_DOUBLE_EQ(loaded.EraTable(1900).CollegeSavePct, 90.6);
  EXPECT_DOUBLE_EQ(loaded.EraTable(2000).GoalsPerGame, 3.0);
}

TEST_F(EraFiles, DamagedWorkingCopyIsRestoredFromThePackagedFile) {
  EraTableData packaged;
  for (int y = kEraFirstYear; y <= kEraLastYear; ++y) {
    packaged(y) = ModernYear();
    packaged(y).g = static_cast<std::int16_t>(y - 1900);
  }
  // The formula above gives 0 for 1900, which would count as an empty field and be filled on
  // loading.
  packaged(1900).g = 9;
  WriteBytes(ProgramPath("RkEra"), EraFileBytes(packaged));
  // At 1000 bytes instead of 15092 the working copy is incomplete and has to be replaced before it
  // is read.
  WriteBytes(ProgramPath("RkEra.dat"), std::vector<std::uint8_t>(1000, 0));
  LoadEraTable(*files, kGameFolder, *league);
  EXPECT_EQ(SizeOf(ProgramPath("RkEra.dat")), 15092);
  EXPECT_EQ(league->EraTable(1900).g, 9);
  EXPECT_EQ(league->EraTable(2050).g, 150);

  // A complete working copy is read as it is, even when the packaged file differs.
  packaged(1900).g = 60;
  WriteBytes(ProgramPath("RkEra"), EraFileBytes(packaged));
  LoadEraTable(*files, kGameFolder, *league);
  EXPECT_EQ(league->EraTable(1900).g, 9);
}

TEST(EraAverages, TableParsesRepeatsTheLastSeasonAndRejectsGaps) {
  // Comment and heading lines are skipped and both kinds of line end accepted. College fields are
  // derived at once: 4.0 * 1.1 = 4.4 goals, 10 / 2 = 5 games. Years after 1901 repeat its row up
  // to 2050.
  const EraTableData t = ParseEraAverages(
      "# comment\nyear,games,goals_per_game,assists_per_goal,pim_per_game,save_pct,power_play_pct,fights_per_game\n"
      "1900,8,4.5,0.2,6,85,15,0.2\r\n1901,10,4.0,0.3,6.5,86,15.5,0.25\n");
  EXPECT_EQ(t(1900).g, 8);
  EXPECT_DOUBLE_EQ(t(1901).GoalsPerGame, 4.0);
  EXPECT_DOUBLE_EQ(t(1901).CollegeGoalsPerGame, 4.4);
  EXPECT_EQ(t(1901).CollegeG, 5);
  EXPECT_DOUBLE_EQ(t(2050).PimPerGame, 6.5);
  EXPECT_DOUBLE_EQ(t(2050).SavePct, 86);
  // Four refusals: a missing year between two rows, a table not starting in 1900, seven columns
  // instead of eight, and text left after a number.
  EXPECT_THROW(ParseEraAverages("1900,8,4.5,0.2,6,85,15,0.2\n1902,8,4.5,0.2,6,85,15,0.2\n"), std::runtime_error);
  EXPECT_THROW(ParseEraAverages("1901,8,4.5,0.2,6,85,15,0.2\n"), std::runtime_error);
  EXPECT_THROW(ParseEraAverages("1900,8,4.5,0.2,6,85,15\n"), std::runtime_error);
  EXPECT_THROW(ParseEraAverages("1900,8,4.5x,0.2,6,85,15,0.2\n"), std::runtime_error);
}

// The program-folder files shipped in data/ are generated from data/era-averages.csv.
TEST(EraAverages, ShippedFilesMatchTheReadableTable) {
  const std::filesystem::path data = std::filesystem::path(KVX_SOURCE_DIR) / "data";
  std::ifstream in(data / "era-averages.csv", std::ios::binary);
  ASSERT_TRUE(in) << "data/era-averages.csv";
  std::stringstream text;
  text << in.rdbuf();
  const EraTableData table = ParseEraAverages(text.str());
  const auto expected = EraFileBytes(table);
  EXPECT_EQ(expected.size(), 15092u);
  EXPECT_EQ(ReadAllBytes(data / "RkEra.dat"), expected);
  EXPECT_EQ(ReadAllBytes(data / "RkEra"), expected);
  for (int y = kEraFirstYear; y <= kEraLastYear; ++y) {
    // Filling must change nothing here, or the shipped values would differ from those in use after
    // loading.
    EraRecord repaired = table(y);
    FillEmptyEraFields(repaired);
    EXPECT_EQ(EraRecord::Layout().Encode(repaired), EraRecord::Layout().Encode(table(y))) << y << " has an empty field";
    // Outside this range loading would put the default in place of the shipped value.
    EXPECT_TRUE(table(y).SavePct >= 50 && table(y).SavePct <= 97) << y;
  }
}

}  // namespace
}  // namespace kvx
