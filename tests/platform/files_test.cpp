#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/files/HostPaths.h"
#include "platform/files/RecordFile.h"
#include "platform/text/TextFile.h"

namespace kvx {
namespace {
namespace fs = std::filesystem;

class TempFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() /
           ("kvx-files-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(root);
  }
  void TearDown() override { fs::remove_all(root); }
  fs::path root;
};

using RecordFileTest = TempFolder;
using HostPathsTest = TempFolder;

TEST_F(RecordFileTest, MissingFileIsCreatedEmptyAndReadsAsZeroBytes) {
  const fs::path path = root / "league" / "RKTEAMS";
  RecordFile f(path, 10);
  EXPECT_TRUE(fs::exists(path));
  EXPECT_EQ(f.FileLength(), 0);
  EXPECT_EQ(f.ReadRecord(3), std::vector<std::uint8_t>(10, 0));
}

TEST_F(RecordFileTest, WritingPastTheEndExtendsAndRecordsSitAtTheirOffsets) {
  RecordFile f(root / "f", 4);
  f.WriteRecord(3, std::vector<std::uint8_t>{1, 2, 3, 4});
  EXPECT_EQ(f.FileLength(), 12);
  EXPECT_EQ(f.ReadRecord(1), std::vector<std::uint8_t>(4, 0));
  EXPECT_EQ(f.ReadRecord(3), (std::vector<std::uint8_t>{1, 2, 3, 4}));
  // A partial last record reads with zeros after the end.
  f.Truncate(10);
  EXPECT_EQ(f.ReadRecord(3), (std::vector<std::uint8_t>{1, 2, 0, 0}));
  // Into a used buffer longer than a record: past the file and past the record read as zero.
  std::vector<std::uint8_t> buffer(6, 0xAA);
  f.ReadRecord(3, buffer);
  EXPECT_EQ(buffer, (std::vector<std::uint8_t>{1, 2, 0, 0, 0, 0}));
}

// A team load reads its roster in runs; each record of a run must read exactly
// as it does alone, zeros past the end of the file included.
TEST_F(RecordFileTest, ARunOfRecordsReadsAsItsRecordsOneByOne) {
  RecordFile f(root / "run", 4);
  for (int n = 1; n <= 5; ++n) {
    const auto b = static_cast<std::uint8_t>(10 * n);
    f.WriteRecord(n, std::vector<std::uint8_t>{b, static_cast<std::uint8_t>(b + 1), static_cast<std::uint8_t>(b + 2),
                                               static_cast<std::uint8_t>(b + 3)});
  }
  f.Truncate(18);  // record 5 is cut after two bytes
  struct Case {
    int first, count;
  } cases[] = {{1, 1}, {2, 3}, {4, 3}, {5, 1}, {7, 2}};
  for (const Case& c : cases) {
    std::vector<std::uint8_t> expected;
    for (int n = c.first; n < c.first + c.count; ++n) {
      const auto one = f.ReadRecord(n);
      expected.insert(expected.end(), one.begin(), one.end());
    }
    std::vector<std::uint8_t> run(static_cast<std::size_t>(4 * c.count), 0xAA);
    f.ReadRecords(c.first, run);
    EXPECT_EQ(run, expected) << c.first << " x " << c.count;
  }
  std::vector<std::uint8_t> ragged(6);
  EXPECT_THROW(f.ReadRecords(1, ragged), std::invalid_argument);
  std::vector<std::uint8_t> one(4);
  EXPECT_THROW(f.ReadRecords(0, one), std::out_of_range);
}

TEST_F(RecordFileTest, CountFollowsTheFilesRoundingConstant) {
  struct Case {
    int length;
    double c;
    int expected;
  };
  // 200-byte records: 0.5 counts a half record, 0.75 a quarter, 0.9 a tenth.
  const Case cases[] = {{0, 0.5, 0}, {99, 0.5, 0}, {100, 0.5, 1}, {49, 0.75, 0}, {50, 0.75, 1},
                        {400, 0.5, 2}, {19, 0.9, 0}, {20, 0.9, 1}};
  for (const auto& c : cases) {
    RecordFile f(root / ("c" + std::to_string(c.length)), 200);
    f.Truncate(c.length);
    EXPECT_EQ(f.Count(c.c), c.expected) << c.length << " " << c.c;
  }
}

TEST_F(RecordFileTest, ReplacingAFileLeavesEitherTheOldOrTheNewContents) {
  const fs::path path = root / "Sked.skd";
  WriteTextFile(path, "old");
  WriteTextFile(path, "new contents");
  EXPECT_EQ(ReadTextFile(path), "new contents");
  EXPECT_FALSE(fs::exists(root / "Sked.skd.kvx-new"));
}

TEST_F(HostPathsTest, DrivesMapToFoldersAndNamesMatchRegardlessOfCase) {
  HostPaths paths(root);
  fs::create_directories(root / "c" / "velmora-data" / "Hockey" / "Seasons" / "2024");
  std::ofstream(root / "c" / "velmora-data" / "Hockey" / "Seasons" / "2024" / "RKgameplan") << "x";
  EXPECT_EQ(paths.ToHost("C:\\VELMORA-DATA\\hockey\\Seasons\\2024\\RKGAMEPLAN"),
            root / "c" / "velmora-data" / "Hockey" / "Seasons" / "2024" / "RKgameplan");
  // Missing components keep the spelling given.
  EXPECT_EQ(paths.ToHost("c:\\velmora-data\\Hockey\\New\\File.TXT"),
            root / "c" / "velmora-data" / "Hockey" / "New" / "File.TXT");
  paths.MapDrive('d', root / "other");
  EXPECT_EQ(paths.ToHost("D:\\x"), root / "other" / "x");
  EXPECT_EQ(paths.ToHost("\\velmora-data"), root / "c" / "velmora-data") << "no drive means drive C";
  EXPECT_THROW(paths.ToHost("C:\\velmora-data\\..\\..\\etc"), std::invalid_argument);
}

TEST(HostPaths, JoinAndBareNames) {
  EXPECT_EQ(HostPaths::Join("C:\\a\\", "b"), "C:\\a\\b");
  EXPECT_EQ(HostPaths::Join("C:\\a", "b"), "C:\\a\\b");
  struct Case {
    const char* name;
    bool bare;
  };
  const Case cases[] = {{"Sked.skd", true}, {"..", false}, {"a\\b", false}, {"C:x", false},
                        {"/etc/passwd", false}, {"", false}};
  for (const auto& c : cases) EXPECT_EQ(HostPaths::IsBareFileName(c.name), c.bare) << c.name;
}

}  // namespace
}  // namespace kvx
