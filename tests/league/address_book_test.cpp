/*
 * Two things are checked: the byte layouts of the address book and the draft records, and loading
 * and saving them in a temporary league folder. The layout tests place values at literal offsets,
 * decode the image and look them up through the named fields, then send a patterned image through
 * Decode and Encode to see that no byte is lost. The file tests save, clear or replace the data in
 * memory and load again, so what they read back can only come from disk.
 */
#include <gtest/gtest.h>

#include "LayoutCheck.h"
#include "SeasonFilesFixture.h"
#include "league/AddressBook.h"
#include "platform/files/RecordFile.h"

namespace kvx {
namespace {

TEST(AddressBookLayout, HandBuiltImageReadsAtTheDocumentedOffsets) {
  ExpectContiguousLayout<AddressBook>(7334);
  std::vector<std::uint8_t> image(7334, 0);
  // Slots count from 0 to 50, so each per-member table has 51 entries: used flags from 0, names of
  // 70 bytes from 51, e-mails from 51 + 51 * 70 = 3621, then two more flag tables from 7191 and
  // 7242. The name of slot 50 starts at 51 + 3500 = 3551.
  PutLE(image, 0, 1, 1);
  PutLE(image, 50, 1, 1);
  PutText(image, 51, "Noname", 70);
  PutText(image, 51 + 70 * 50, "Last Member", 70);
  PutText(image, 3621 + 70 * 3, "three@example.org", 70);
  PutLE(image, 7191 + 50, 1, 1);
  PutLE(image, 7242 + 2, 1, 1);
  PutLE(image, 7293, 9, 1);
  PutText(image, 7294, "Valley League", 40);
  const AddressBook b = AddressBook::Layout().Decode(image);
  EXPECT_EQ(b.SlotUsed(0), 1);
  EXPECT_EQ(b.SlotUsed(50), 1);
  EXPECT_EQ(b.MemberName(0).Text(), "Noname");
  EXPECT_EQ(b.MemberName(50).Text(), "Last Member");
  EXPECT_EQ(b.MemberEmail(3).Text(), "three@example.org");
  EXPECT_EQ(b.AutoReport(50), 1);
  EXPECT_EQ(b.LeagueStatistician(2), 1);
  EXPECT_EQ(b.Byte7293, 9);
  EXPECT_EQ(b.LeagueName.Text(), "Valley League");

  // A varied pattern also covers bytes that no field check above looks at; an all-zero image could
  // not show that one was dropped.
  const std::vector<std::uint8_t> every = PatternImage(7334, 7, 1);
  EXPECT_EQ(AddressBook::Layout().Encode(AddressBook::Layout().Decode(every)), every);
}

TEST(DraftLayouts, HandBuiltImagesReadAtTheDocumentedOffsets) {
  ExpectContiguousLayout<DraftState>(1451);
  ExpectContiguousLayout<DraftLogText>(32000);
  ExpectContiguousLayout<DraftRegister>(29085);

  std::vector<std::uint8_t> state(1451, 0);
  PutLE(state, 2, 4, 1);
  PutLE(state, 5, 2, 1);
  PutLE(state, 6, 7, 1);
  PutLE(state, 7, 1, 1);
  PutLE(state, 8, 2, 1);
  PutLE(state, 9, 3, 1);
  PutLE(state, 11 + 0, 1, 1);    // team 1 computer
  PutLE(state, 11 + 287, 1, 1);  // team 288
  // Priorities lie in blocks of 288 teams: team 5 in block 1 is byte 299 + 4 = 303, team 288 in
  // block 3 is 299 + 576 + 287 = 1162.
  PutLE(state, 299 + 0 * 288 + 4, 3, 1);    // team 5, "Offense"
  PutLE(state, 299 + 2 * 288 + 287, 2, 1);  // team 288, "Defense"
  const DraftState d = DraftState::Layout().Decode(state);
  EXPECT_EQ(d.ListChoice, 4);
  EXPECT_EQ(d.DraftMethod, 2);
  EXPECT_EQ(d.Rounds, 7);
  EXPECT_EQ(d.DraftOrder, 1);
  EXPECT_EQ(d.Pause, 2);
  EXPECT_EQ(d.DisplayChoice, 3);
  EXPECT_EQ(d.ComputerManager(1), 1);
  EXPECT_EQ(d.ComputerManager(288), 1);
  EXPECT_EQ(d.Priority(5, 1), 3);
  EXPECT_EQ(d.Priority(288, 3), 2);

  std::vector<std::uint8_t> log(32000, 0);
  PutLE(log, 0, 12, 2);
  PutLE(log, 16000, 345, 2);
  PutLE(log, 15998, 7, 2);
  const DraftLogText l = DraftLogText::Layout().Decode(log);
  EXPECT_EQ(l.SelectedRow(1), 12);
  EXPECT_EQ(l.PlayerNumber(1), 345);
  EXPECT_EQ(l.SelectedRow(8000), 7);

  std::vector<std::uint8_t> reg(29085, 0);
  // Rounds run fastest on disk, 35 to a team, while Pick takes the round first. Team 3, round 2 is
  // 8925 + 2 * 71 = 9067; swapping the two arguments would read another cell.
  PutLE(reg, 8925 + 2 * ((3 - 1) * 35 + (2 - 1)), 901, 2);  // team 3, round 2
  PutLE(reg, 29083, 55, 2);                                  // team 288, round 35
  const DraftRegister r = DraftRegister::Layout().Decode(reg);
  EXPECT_EQ(r.Pick(2, 3), 901);
  EXPECT_EQ(r.Pick(35, 288), 55);

  auto everyByte = [](std::size_t n) { return PatternImage(n, 11, 3); };
  const auto stateBytes = everyByte(1451);
  EXPECT_EQ(DraftState::Layout().Encode(DraftState::Layout().Decode(stateBytes)), stateBytes);
  const auto logBytes = everyByte(32000);
  EXPECT_EQ(DraftLogText::Layout().Encode(DraftLogText::Layout().Decode(logBytes)), logBytes);
  const auto registerBytes = everyByte(29085);
  EXPECT_EQ(DraftRegister::Layout().Encode(DraftRegister::Layout().Decode(registerBytes)), registerBytes);
}

TEST(DraftStateReading, UnknownMethodIsManualAndUnknownPauseIsAfterTheDraft) {
  struct Case {
    int stored;
    int method;
    int pause;
  };
  // One stored number feeds both fields. Method gives 2 for a stored 2 and 1 for the other cases;
  // PauseChoice keeps 1 and 2 and turns 0, 3 and 4 into 3.
  for (const Case& c : {Case{0, 1, 3}, Case{1, 1, 1}, Case{2, 2, 2}, Case{3, 1, 3}, Case{4, 1, 3}}) {
    DraftState d;
    d.DraftMethod = static_cast<std::uint8_t>(c.stored);
    d.Pause = static_cast<std::uint8_t>(c.stored);
    EXPECT_EQ(d.Method(), c.method) << c.stored;
    EXPECT_EQ(d.PauseChoice(), c.pause) << c.stored;
  }
}

using AddressBookFiles = SeasonFilesTest;

TEST_F(AddressBookFiles, NewLeagueReadsAnEmptyBookAndDraft) {
  // An existing league folder without a saved book still counts as a successful load.
  ASSERT_TRUE(LoadAddressBook(*files, *league));
  for (int s = 0; s <= 50; ++s) EXPECT_EQ(league->LeagueAddressBook.SlotUsed(s), 0);
  LoadDraft(*files, *league);
  EXPECT_EQ(league->DraftLog.SelectedRow(1), 0);
  EXPECT_EQ(league->DraftPicks.Pick(1, 1), 0);

  league->LeagueAddressBook.SlotUsed(3) = 1;
  league->LeagueAddressBook.MemberName(3) = "Member";
  SaveAddressBook(*files, *league);
  EXPECT_EQ(SizeOf(LeaguePath("RKADDRESSBOOK")), 7334);
  league->LeagueAddressBook = AddressBook{};
  ASSERT_TRUE(LoadAddressBook(*files, *league));
  EXPECT_EQ(league->LeagueAddressBook.MemberName(3).Text(), "Member");
}

TEST_F(AddressBookFiles, FailedLoadKeepsTheLeagueFolderAndWritesNothingElsewhere) {
  league->LeagueAddressBook.SlotUsed(1) = 1;
  const std::string missing = "C:\\velmora-data\\Hockey\\Seasons\\Gone\\";
  league->LeagueFolder = missing;
  EXPECT_FALSE(LoadAddressBook(*files, *league));
  EXPECT_EQ(league->LeagueFolder, missing) << "later saves must not land in another folder";
  EXPECT_EQ(league->LeagueAddressBook.SlotUsed(1), 0) << "no stale book from the league before";
  EXPECT_FALSE(std::filesystem::exists(files->ToHost(missing)));
  EXPECT_FALSE(std::filesystem::exists(ProgramPath("RKADDRESSBOOK")));

  league->LeagueFolder.clear();
  EXPECT_FALSE(LoadAddressBook(*files, *league));
}

TEST_F(AddressBookFiles, DraftRoundTripsThroughItsTwoFiles) {
  league->CurrentDraft.Rounds = 9;
  league->CurrentDraft.Priority(100, 2) = 4;
  league->DraftLog.SelectedRow(8000) = 3;
  league->DraftLog.PlayerNumber(8000) = 1234;
  league->DraftPicks.Pick(35, 288) = 777;
  league->DraftPicks.Reserved0.bytes[0] = 5;
  SaveDraft(*files, *league);
  // Two records of 32000 bytes: the draft state in the first, using just 1451 of them, and the row
  // and player numbers in the second.
  EXPECT_EQ(SizeOf(LeaguePath("DraftLog")), 64000);
  EXPECT_EQ(SizeOf(LeaguePath("DraftRegister")), 29085);
  {
    const RecordFile log(LeaguePath("DraftLog"), 32000);
    // Byte 6 is Rounds in the draft state. Further down, 1234 is stored low byte first as 210 and
    // 4, since 210 + 4 * 256 = 1234.
    EXPECT_EQ(log.ReadRecord(1)[6], 9);
    const auto second = log.ReadRecord(2);
    EXPECT_EQ(second[15998], 3);
    EXPECT_EQ(second[31998] | (second[31999] << 8), 1234);
  }
  LeagueData loaded;
  loaded.LeagueFolder = league->LeagueFolder;
  LoadDraft(*files, loaded);
  EXPECT_EQ(loaded.CurrentDraft.Rounds, 9);
  EXPECT_EQ(loaded.CurrentDraft.Priority(100, 2), 4);
  EXPECT_EQ(loaded.DraftLog.PlayerNumber(8000), 1234);
  EXPECT_EQ(loaded.DraftPicks.Pick(35, 288), 777);
  EXPECT_EQ(loaded.DraftPicks.Reserved0.bytes[0], 5);
}

}  // namespace
}  // namespace kvx
