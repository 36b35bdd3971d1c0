/*
 * Pins the disk layout of the set-up record and the sound list record. Images are built by hand at
 * fixed offsets, decoded, compared field by field and encoded again, so reading and writing are
 * checked against the same bytes. Pattern images then show that no byte is lost on the way
 * through.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "league/LayoutCheck.h"
#include "league/SetupRecord.h"

namespace kvx {
namespace {

std::vector<std::uint8_t> Pattern(std::size_t size) {
  return PatternImage(size);
}

TEST(SetupRecord, LayoutsAreContiguousAndFillTheRecord) {
  ExpectContiguousLayout<SetupRecord>(23056);
  ExpectContiguousLayout<SoundListRecord>(12403);
}

// Offsets below are the documented disk offsets, written out by hand.
TEST(SetupRecord, HandBuiltImageMatchesWhatTheCodeReadsAndWrites) {
  std::vector<std::uint8_t> image(23056, 0);
  PutText(image, 0, "C:\\velmora-data\\Hockey\\Seasons\\2024\\", 70);  // LeagueFolder
  PutLE(image, 70, 1, 1);                         // FolderMarker
  PutLE(image, 71, -3, 2);                        // PBPSpeed
  // Index 0 exists here: 101 names of 20 bytes fill 106 to 2125, and ReportColumn starts right
  // behind them at 2126.
  PutText(image, 106 + 100 * 20, "Mine", 20);     // ReportName(100)
  // The first index runs fastest over 0 to 100, and the second counts from 1. ReportColumn(3, 2)
  // is element 3 + 101 = 104, at byte 2126 + 208 = 2334.
  PutLE(image, 2126 + 2 * (3 + 101 * (2 - 1)), 265, 2);  // ReportColumn(3, 2)
  PutLE(image, 2126 + 2 * (100 + 101 * 24), 401, 2);     // ReportColumn(100, 25), the last
  // Here the second index counts from 0, unlike ReportColumn: (2, 1) is element 2 + 51 = 53, at
  // byte 7282.
  PutLE(image, 7176 + 2 * (2 + 51 * 1), 77, 2);   // ViewColumn(2, 1)
  PutText(image, 11868 + 50 * 20, "Last View", 20);  // ViewName(50)
  PutLE(image, 12942 + 49, 11, 1);                // Byte12942(50)
  // The order is reversed here: the five slots of one group lie together, so group 2, slot 3 is at
  // 12993 + 5 + 2 = 13000.
  PutLE(image, 12993 + 5 * (2 - 1) + (3 - 1), 6, 1);  // HumanPlayCallPercent, period group 2, slot 3
  PutLE(image, 13014, 30, 2);                     // PBPdelay
  PutText(image, 13159, "RkPbp.RKp", 50);         // PbpFile
  PutText(image, 13217 + 9 * 20, "RKencyclopedia 10", 20);  // EncyclopediaFile(10)
  PutLE(image, 13437, 3, 2);                      // Voice
  PutLE(image, 13467, 255, 4);                    // PuckBorderColor
  PutLE(image, 13532, 1, 1);                      // RecapFileType
  PutText(image, 13544 + 309 * 30, "old.wav", 30);  // OldSoundName(310)
  PutLE(image, 22845, 39, 1);                     // Marker22845
  // The bits as an IEEE double: exponent 0x408 - 1023 = 9 and fraction 1 + 0xF38 / 4096 =
  // 1.951171875, and 512 times that is 999.
  PutLE(image, 22938, 0x408F380000000000LL, 8);   // MaxGoalieGAA = 999.0
  PutText(image, 22963, "Coach", 20);             // ScreenName
  PutLE(image, 23034 + 13, 1, 1);                 // JumpAvailable(13)
  PutLE(image, 23055, 0x5A, 1);                   // Bytes23048, last byte of the record

  const SetupRecord s = SetupRecord::Layout().Decode(image);
  EXPECT_EQ(s.LeagueFolder.Text(), "C:\\velmora-data\\Hockey\\Seasons\\2024\\");
  EXPECT_EQ(s.FolderMarker, 1);
  EXPECT_EQ(s.PBPSpeed, -3);
  EXPECT_EQ(s.ReportName(100).Text(), "Mine");
  EXPECT_EQ(s.ReportColumn(3, 2), 265);
  EXPECT_EQ(s.ReportColumn(100, 25), 401);
  EXPECT_EQ(s.ViewColumn(2, 1), 77);
  EXPECT_EQ(s.ViewName(50).Text(), "Last View");
  EXPECT_EQ(s.Byte12942(50), 11);
  EXPECT_EQ(s.PlayCallPercent(2, 3), 6);
  EXPECT_EQ(s.PBPdelay, 30);
  EXPECT_EQ(s.PbpFile.Text(), "RkPbp.RKp");
  EXPECT_EQ(s.EncyclopediaFile(10).Text(), "RKencyclopedia 10");
  EXPECT_EQ(s.Voice, 3);
  EXPECT_EQ(s.PuckBorderColor, 255);
  EXPECT_EQ(s.RecapFileType, 1);
  EXPECT_EQ(s.OldSoundName(310).Text(), "old.wav");
  EXPECT_EQ(s.Marker22845, 39);
  EXPECT_DOUBLE_EQ(s.MaxGoalieGAA, 999.0);
  EXPECT_EQ(s.ScreenName.Text(), "Coach");
  EXPECT_EQ(s.JumpAvailable(13), 1);
  EXPECT_EQ(s.Bytes23048.bytes[7], 0x5A);
  EXPECT_EQ(SetupRecord::Layout().Encode(s), image);
}

TEST(SetupRecord, SoundListImage) {
  std::vector<std::uint8_t> image(12403, 0);
  PutLE(image, 0, 44, 1);                         // Marker
  // Sound names count from 0 here, whereas OldSoundName in the set-up record counts from 1. The
  // 310 names of 40 bytes end at 12400, just before ConversionMarker.
  PutText(image, 1 + 3 * 40, "KVX Cheer 1.mp3", 40);  // SoundName(3)
  PutText(image, 1 + 309 * 40, "last.mp3", 40);   // SoundName(309)
  PutLE(image, 12401, 77, 1);                     // ConversionMarker
  PutLE(image, 12402, 191, 1);                    // MusicMarker
  const SoundListRecord list = SoundListRecord::Layout().Decode(image);
  EXPECT_EQ(list.Marker, 44);
  EXPECT_EQ(list.SoundName(3).Text(), "KVX Cheer 1.mp3");
  EXPECT_EQ(list.SoundName(309).Text(), "last.mp3");
  EXPECT_EQ(list.ConversionMarker, 77);
  EXPECT_EQ(list.MusicMarker, 191);
  EXPECT_EQ(SoundListRecord::Layout().Encode(list), image);
}

TEST(SetupRecord, RoundTripsEveryByte) {
  // The pattern puts arbitrary bytes into numbers, texts and markers alike. Decoding must
  // therefore not trim, clamp or repair anything; repairs belong to LoadSetup.
  const auto image = Pattern(23056);
  EXPECT_EQ(SetupRecord::Layout().Encode(SetupRecord::Layout().Decode(image)), image);
  const auto sounds = Pattern(12403);
  EXPECT_EQ(SoundListRecord::Layout().Encode(SoundListRecord::Layout().Decode(sounds)), sounds);
}

}  // namespace
}  // namespace kvx
