/*
 * Pins down the record book's storage, first the byte layout of one entry and then the file that
 * holds them all. The file tests change entries in memory, save, and check both the raw records
 * and a second load. The records folder decides where the book goes, and an empty one means the
 * league's own folder.
 */
#include <gtest/gtest.h>

#include "LayoutCheck.h"
#include "SeasonFilesFixture.h"
#include "league/RecordBook.h"
#include "platform/files/RecordFile.h"

namespace kvx {
namespace {

TEST(RecordBookEntryLayout, HandBuiltImageReadsAtTheDocumentedOffsets) {
  ExpectContiguousLayout<RecordBookEntry>(200);
  std::vector<std::uint8_t> image(200, 0);
  // Each field is an array of five, and the image fills the first and last elements. Element i
  // starts at base + (i - 1) * size: the fifth name is at 10 + 4 * 20 = 90, the fifth date at 140
  // + 4 * 12 = 188.
  PutLE(image, 0, 7, 2);
  PutLE(image, 8, -1, 2);
  PutText(image, 10, "First Holder", 20);
  PutText(image, 90, "Fifth Holder", 20);
  PutText(image, 110, "MTL", 3);
  PutText(image, 122, "BOS", 3);
  PutText(image, 125, "TOR", 3);
  PutText(image, 137, "NYR", 3);
  PutText(image, 140, "10/12/1985", 12);
  PutText(image, 188, "1985-86", 12);
  const RecordBookEntry e = RecordBookEntry::Layout().Decode(image);
  EXPECT_EQ(e.Value(1), 7);
  EXPECT_EQ(e.Value(5), -1);
  EXPECT_EQ(e.HolderName(1).Text(), "First Holder");
  EXPECT_EQ(e.HolderName(5).Text(), "Fifth Holder");
  EXPECT_EQ(e.TeamAbbrev(1).Text(), "MTL");
  EXPECT_EQ(e.TeamAbbrev(5).Text(), "BOS");
  EXPECT_EQ(e.OpponentAbbrev(1).Text(), "TOR");
  EXPECT_EQ(e.OpponentAbbrev(5).Text(), "NYR");
  EXPECT_EQ(e.DateText(1).Text(), "10/12/1985");
  EXPECT_EQ(e.DateText(5).Text(), "1985-86");

  // Getting every byte back shows that no part of the 200 falls outside a field.
  const std::vector<std::uint8_t> every = PatternImage(200, 13, 5);
  EXPECT_EQ(RecordBookEntry::Layout().Encode(RecordBookEntry::Layout().Decode(every)), every);
}

using RecordBookFiles = SeasonFilesTest;

TEST_F(RecordBookFiles, NewLeagueStartsAnEmptyBookAndTheFirstSaveWritesEveryEntry) {
  LoadRecordBook(*files, *league);
  EXPECT_EQ(league->RecordsFolder, league->LeagueFolder) << "the empty folder becomes the league's and stays";
  EXPECT_TRUE(std::filesystem::exists(LeaguePath("RkRecords")));
  EXPECT_EQ(SizeOf(LeaguePath("RkRecords")), 0);
  EXPECT_EQ(league->RecordBook(2, 1).Value(1), 0);
  EXPECT_EQ(league->RecordNames(1), "Goals");
  EXPECT_EQ(league->RecordNames(35), "Penalties Killed");
  EXPECT_EQ(league->RecordNames(50), "Saves");
  EXPECT_EQ(league->RecordNames(59), "Goals Allowed Per Game");
  EXPECT_EQ(league->RecordNames(36), "");

  // The record number is 2 * (category - 1) + the first index, so (2, 400) gives 798 + 2 = 800 and
  // (3, 400) gives 801.
  league->RecordBook(2, 1).Value(1) = 5;  // season goals: record 2
  league->RecordBook(2, 1).HolderName(1) = "Five Goals";
  league->RecordBook(3, 1).Value(1) = 4;  // single-game goals: record 3
  league->RecordBook(2, 400).Value(5) = 44;  // season, last category: record 800
  league->RecordBook(3, 400).DateText(5) = "1/2/2000";  // record 801
  SaveRecordBook(*files, *league);
  // Record 801 starts at 800 * 300 = 240000 and only its 200 entry bytes are written, without
  // padding to 300.
  EXPECT_EQ(SizeOf(LeaguePath("RkRecords")), 240200);

  const RecordFile file(LeaguePath("RkRecords"), 300);
  EXPECT_EQ(file.ReadRecord(1), std::vector<std::uint8_t>(300, 0)) << "record 1 stays empty";
  const auto second = file.ReadRecord(2);
  EXPECT_EQ(second[0], 5);
  EXPECT_EQ(std::string(second.begin() + 10, second.begin() + 20), "Five Goals");
  EXPECT_EQ(file.ReadRecord(3)[0], 4);
  EXPECT_EQ(file.ReadRecord(800)[8], 44);

  // A fresh object with just the league folder set, so the values checked below can come only from
  // disk.
  LeagueData reloaded;
  reloaded.LeagueFolder = league->LeagueFolder;
  LoadRecordBook(*files, reloaded);
  EXPECT_EQ(reloaded.RecordBook(2, 1).HolderName(1).Text(), "Five Goals");
  EXPECT_EQ(reloaded.RecordBook(3, 1).Value(1), 4);
  EXPECT_EQ(reloaded.RecordBook(2, 400).Value(5), 44);
  EXPECT_EQ(reloaded.RecordBook(3, 400).DateText(5).Text(), "1/2/2000");
}

TEST_F(RecordBookFiles, AllTimeBookLivesInItsOwnFolder) {
  league->RecordsFolder = "C:\\velmora-data\\Hockey\\";
  league->RecordBook(2, 3).Value(1) = 9;
  SaveRecordBook(*files, *league);
  EXPECT_EQ(SizeOf(files->ToHost("C:\\velmora-data\\Hockey\\RkRecords")), 240200);
  // Saving to a chosen folder must leave the league's own folder without a book.
  EXPECT_EQ(SizeOf(LeaguePath("RkRecords")), -1);

  league->RecordsFolder.clear();
  SaveRecordBook(*files, *league);
  EXPECT_EQ(SizeOf(LeaguePath("RkRecords")), 240200) << "no book chosen: the league's own";
}

}  // namespace
}  // namespace kvx
