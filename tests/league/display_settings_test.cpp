/*
 * Saved formations exist twice in the program folder: RkDisplay is the master and RkDisplay.dat
 * the working copy. Loading reads the working copy, after restoring it from the master if it is
 * missing or too short; creating writes the formations in memory to the master. The tests first
 * pin the 227-byte record, then build files with Formation and FormationFile, which space records
 * 300 bytes apart, and check counts, order and what stays untouched.
 */
#include <gtest/gtest.h>

#include "LayoutCheck.h"
#include "SeasonFilesFixture.h"
#include "league/DisplaySettings.h"
#include "league/FileImage.h"
#include "platform/files/RecordFile.h"

namespace kvx {
namespace {

TEST(SavedFormationLayout, HandBuiltImageReadsAtTheDocumentedOffsets) {
  ExpectContiguousLayout<SavedFormation>(227);
  std::vector<std::uint8_t> image(227, 0);
  // PutLE takes whole numbers, so the double's bits are passed on unchanged; a plain cast would
  // turn 0.25 into 0.
  auto putDouble = [&](int offset, double v) { PutLE(image, offset, static_cast<long long>(std::bit_cast<std::uint64_t>(v)), 8); };
  PutLE(image, 0, 1, 1);
  PutText(image, 1, "NEUTRAL", 20);
  PutText(image, 21, "5-4", 3);
  PutLE(image, 24, 3, 1);
  PutLE(image, 25, 2, 1);
  PutLE(image, 26, 4, 1);
  PutLE(image, 27, 1, 1);
  putDouble(28, 0.25);
  // Each coordinate table has six doubles, 48 bytes, and counts from 1: OffenseX(5) is at 28 + 8 *
  // 4 = 60, and OffenseY follows at 28 + 48 = 76.
  putDouble(28 + 8 * 4, 0.75);
  putDouble(76, 0.5);
  PutLE(image, 124 + 5, 9, 1);
  putDouble(130 + 8, 0.125);
  putDouble(178 + 8 * 5, 0.875);
  PutLE(image, 226, 1, 1);
  const SavedFormation f = SavedFormation::Layout().Decode(image);
  EXPECT_EQ(f.Active, 1);
  EXPECT_EQ(f.Zone.Text(), "NEUTRAL");
  EXPECT_EQ(f.IceStatus.Text(), "5-4");
  EXPECT_EQ(f.PuckCarrier, 3);
  EXPECT_EQ(f.Usage, 2);
  EXPECT_EQ(f.ShotQuality, 4);
  EXPECT_EQ(f.Forecheckers, 1);
  EXPECT_EQ(f.OffenseX(1), 0.25);
  EXPECT_EQ(f.OffenseX(5), 0.75);
  EXPECT_EQ(f.OffenseY(1), 0.5);
  EXPECT_EQ(f.PositionKind(6), 9);
  EXPECT_EQ(f.DefenseX(2), 0.125);
  EXPECT_EQ(f.DefenseY(6), 0.875);
  EXPECT_EQ(f.LastSaved, 1);

  const std::vector<std::uint8_t> every = PatternImage(227, 17, 9);
  EXPECT_EQ(SavedFormation::Layout().Encode(SavedFormation::Layout().Decode(every)), every);
}

using DisplayFiles = SeasonFilesTest;

SavedFormation Formation(const char* zone, int carrier, int active = 1, int usage = 0) {
  SavedFormation f;
  f.Zone = zone;
  f.PuckCarrier = static_cast<std::uint8_t>(carrier);
  f.Active = static_cast<std::uint8_t>(active);
  f.Usage = static_cast<std::uint8_t>(usage);
  return f;
}

std::vector<std::uint8_t> FormationFile(const std::vector<SavedFormation>& formations) {
  std::vector<std::uint8_t> bytes;
  for (std::size_t i = 0; i < formations.size(); ++i) PlaceRecord(bytes, 300, static_cast<int>(i) + 1, formations[i]);
  return bytes;
}

TEST_F(DisplayFiles, CountRuleAndRestoringTheWorkingCopy) {
  struct Case {
    int workingBytes;  // -1: missing
    bool restored;
    int count;
  };
  const auto master = FormationFile({Formation("OFFENSE", 1), Formation("DEFENSE", 2), Formation("NEUTRAL", 3)});
  // Below 100 bytes the working copy is replaced. From there on a further record counts once 30 of
  // its bytes exist: 330 bytes give 2, while 629 bytes, with 29 in the third, still give 2.
  const Case cases[] = {{-1, true, 3}, {50, true, 3}, {99, true, 3}, {100, false, 1}, {300, false, 1},
                        {330, false, 2}, {600, false, 2}, {629, false, 2}};
  for (const Case& c : cases) {
    WriteBytes(ProgramPath("RkDisplay"), master);
    std::filesystem::remove(ProgramPath("RkDisplay.dat"));
    if (c.workingBytes >= 0) {
      WriteBytes(ProgramPath("RkDisplay.dat"), std::vector<std::uint8_t>(static_cast<std::size_t>(c.workingBytes), 0));
    }
    LoadDisplaySettings(*files, kGameFolder, *league);
    EXPECT_EQ(league->SavedDisplayCount, c.count) << c.workingBytes;
    EXPECT_EQ(ReadAllBytes(ProgramPath("RkDisplay.dat")) == master, c.restored) << c.workingBytes;
  }
}

TEST_F(DisplayFiles, OversizedWorkingCopyIsReadUpToItsCapacityAndReported) {
  WriteBytes(ProgramPath("RkDisplay.dat"), FormationFile({Formation("OFFENSE", 1)}));
  // This length would hold over 14 million records of 300 bytes, and it no longer fits in 32 bits.
  std::filesystem::resize_file(ProgramPath("RkDisplay.dat"), std::uintmax_t{1} << 32);
  const std::string notice = LoadDisplaySettings(*files, kGameFolder, *league);
  EXPECT_EQ(league->SavedDisplayCount, kMaxSavedFormations);
  // One more than the count, because formations start at element 1.
  EXPECT_EQ(league->SavedDisplays.size(), static_cast<std::size_t>(kMaxSavedFormations) + 1);
  EXPECT_NE(notice.find("RkDisplay.dat"), std::string::npos);
}

TEST_F(DisplayFiles, CreateWritesActiveFormationsByZoneAndCarrierToTheMasterOnly) {
  const auto working = FormationFile({Formation("OFFENSE", 1)});
  WriteBytes(ProgramPath("RkDisplay.dat"), working);
  // Usage serves as a tag that shows where each formation went. Element 0 is a filler; carrier 6
  // (tag 3), the inactive formation (tag 4) and zone SLOT (tag 8) must be left out.
  league->SavedDisplays = {SavedFormation{},        Formation("DEFENSE", 1, 1, 1), Formation("OFFENSE", 2, 1, 2),
                           Formation("OFFENSE", 6, 1, 3), Formation("NEUTRAL", 1, 0, 4), Formation("OFFENSE", 1, 1, 5),
                           Formation("NEUTRAL", 5, 1, 6), Formation("OFFENSE", 2, 1, 7), Formation("SLOT", 1, 1, 8),
                           Formation("DEFENSE", 1, 1, 9)};
  league->SavedDisplayCount = 9;
  CreateDisplaySettings(*files, kGameFolder, *league);

  const RecordFile master(ProgramPath("RkDisplay"), 300);
  EXPECT_EQ(master.FileLength(), 5 * 300 + 227);
  // Offense, neutral, then defense, by carrier within a zone; equal ones keep their order in
  // memory, as 2 before 7 and 1 before 9.
  const int expectedUsage[] = {5, 2, 7, 6, 1, 9};
  for (int n = 1; n <= 6; ++n) EXPECT_EQ(master.Get<SavedFormation>(n).Usage, expectedUsage[n - 1]) << n;
  EXPECT_EQ(ReadAllBytes(ProgramPath("RkDisplay.dat")), working) << "the working copy stays as it was";
  // The count is back to the working copy's single formation, not the nine held before nor the six
  // written.
  EXPECT_EQ(league->SavedDisplayCount, 1);
}

}  // namespace
}  // namespace kvx
