/*
 * Pins the 1500-byte player record to its disk layout and checks the defaults given to records
 * whose marker bytes are unset. Byte images are built by hand or from a pattern, decoded through
 * the record's layout table, changed through the fields and encoded again, so that a wrong offset,
 * width or sign shows up as a differing byte. The marker tests call ApplyMarkerGroups on such
 * records: a marker without its expected value triggers the defaults of its group, and a marked
 * record must pass through unchanged. Merged reads of other record types are compared with the
 * slower field-by-field walk.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "league/LayoutCheck.h"
#include "league/GamePlan.h"
#include "league/PlayerRecord.h"
#include "league/TeamRecord.h"

namespace kvx {
namespace {

// The image has to be as long as the layout, 1500 bytes, because the tests write up to offset
// 1499, the last byte of UserSalary.
std::vector<std::uint8_t> Zeros() { return std::vector<std::uint8_t>(1500, 0); }

std::vector<std::uint8_t> Pattern() {
  return PatternImage(1500);
}

PlayerRecord Decode(const std::vector<std::uint8_t>& image) { return PlayerRecord::Layout().Decode(image); }
std::vector<std::uint8_t> Encode(const PlayerRecord& p) { return PlayerRecord::Layout().Encode(p); }

// StatLine is checked by itself as well because the player record embeds it: offsets such as 204 +
// 57 in the next test rest on its length of 58.
TEST(PlayerRecord, LayoutsAreContiguousAndFillTheRecord) {
  ExpectContiguousLayout<StatLine>(58);
  ExpectContiguousLayout<PlayerRecord>(1500);
}

// Offsets below are the documented disk offsets, written out by hand.
TEST(PlayerRecord, HandBuiltImageMatchesWhatTheCodeReadsAndWrites) {
  // Starting from zeros means that each byte not written below must also come out as zero, so a
  // field that spills into its neighbour is noticed.
  auto image = Zeros();
  PutLE(image, 0, 1234, 2);          // PlayerNumber
  PutLE(image, 2, 999, 2);           // Team
  PutLE(image, 4, 99, 1);            // Status
  PutText(image, 5, "Wayne", 15);    // FirstName
  PutText(image, 20, "Kowalczyk", 15);
  PutText(image, 35, "Kowal", 15);   // ShortName
  PutLE(image, 50, 1987, 2);         // Year
  PutLE(image, 52, 0xA5, 1);         // Byte52 (reserved)
  PutLE(image, 54, 123456789, 4);    // Salary
  PutText(image, 62, "BOS", 3);      // RealLifeTeam
  // Negative values are stored as two's complement, low byte first: -6 in two bytes becomes FA FF.
  // Reading it back as -6 proves that the field is signed.
  PutLE(image, 67, -6, 2);           // FormModifier
  PutText(image, 69, "99", 2);       // UniformNumber
  PutLE(image, 86, 1, 1);            // Position(4)
  PutLE(image, 112, 31, 1);          // InactiveStopDay(5)
  PutLE(image, 127, 85, 1);          // Defense
  PutLE(image, 130, 0x7F, 1);        // Bytes128, third byte
  PutLE(image, 145, 9, 1);           // Durability
  // Stats(2) starts at 204.
  PutLE(image, 204 + 0, 82, 1);      // GP
  // Offsets inside a statistics line are added to the start of that line. With a stride of 58,
  // Stats(2) at 204 puts Stats(1) at 146.
  PutLE(image, 204 + 3, 300, 2);     // Assists
  PutLE(image, 204 + 5, -17, 2);     // PlusMinus
  PutLE(image, 204 + 9, 98765, 4);   // TOI
  PutLE(image, 204 + 57, 4, 1);      // OTLosses
  // HomeStats(1) starts at 320.
  PutLE(image, 320 + 2, 31, 1);      // Goals
  PutLE(image, 320 + 54, 1500, 2);   // Saves
  // GameHighs(3) starts at 610.
  PutLE(image, 610 + 0, 1, 1);       // GP
  PutLE(image, 610 + 57, 2, 1);      // OTLosses, last byte of the statistics
  PutLE(image, 668, 5, 1);           // Byte668
  PutLE(image, 681, 7, 2);           // MajorPenalties(3)
  PutLE(image, 689, 3, 2);           // GamesSuspended
  PutText(image, 702, "C", 1);       // LeagueKind
  PutLE(image, 723, 3, 1);           // ForwardUnits(21)
  PutLE(image, 733, 2, 1);           // DefenseUnits(1)
  PutLE(image, 776, 6, 1);           // PKRWDepth
  PutLE(image, 779, 210, 2);         // Weight
  PutLE(image, 794, 5, 1);           // Tendency915
  PutLE(image, 799, 1, 1);           // DefenseUnits3Man(2)
  PutLE(image, 822, 12, 2);          // GoalieStreak(2)
  PutLE(image, 824, 40, 1);          // InjuryProne
  PutText(image, 829, "Kowalczyk_Wayne.jpg", 25);
  // The first index runs fastest: the offset is (unit - 1) * 5 + (set - 1), so set 3 of unit 2
  // lies at 854 + 5 + 2 = 861.
  PutLE(image, 854 + 1 * 5 + 2, 2, 1);     // SavedForwardUnits(set 3, unit 2)
  // Set 5 of unit 30 is the last element, at 1004 + 145 + 4 = 1153, directly before Suspension at
  // 1154.
  PutLE(image, 1004 + 29 * 5 + 4, 1, 1);   // SavedDefenseUnits(set 5, unit 30)
  PutLE(image, 1154, 2, 1);          // Suspension
  PutLE(image, 1157, 99, 1);         // EraFixMark
  PutLE(image, 1158, 1015, 2);       // DressDates(1)
  PutLE(image, 1356, 812, 2);        // DressDates(100)
  // The second index starts at 2, not 1, and the first runs fastest over six kinds. The element
  // number is (kind - 1) + 6 * (column - 2), so (4, 2) gives 3 and (6, 3) gives 5 + 6 = 11.
  PutLE(image, 1358 + 2 * 3, 44, 2);   // ShotsByKind(4, 2): element 3
  PutLE(image, 1358 + 2 * 6, 55, 2);   // ShotsByKind(1, 3): element 6
  PutLE(image, 1358 + 2 * 11, 66, 2);  // ShotsByKind(6, 3): element 11
  // The same index rule applies with one-byte elements: (2, 3) gives 1 + 6 = 7, hence byte 1389.
  PutLE(image, 1382 + 7, 8, 1);      // GoalsByKind(2, 3): element 7
  PutLE(image, 1398, 17, 2);         // PPChances(3)
  PutText(image, 1401, "The Great One", 25);
  PutText(image, 1433, "Edmonton", 15);  // LastGameOpponent
  PutLE(image, 1455, 21, 2);         // GreatSaves(2)
  PutLE(image, 1461, 80, 1);         // PullFatigue
  PutLE(image, 1477, 30, 1);         // Bytes1476(3)
  PutText(image, 1478, "xyz", 3);    // String1478 (reserved)
  PutLE(image, 1483, 123, 1);        // InitMark
  PutLE(image, 1486, 345, 2);        // ScoringChances
  PutLE(image, 1496, 750000, 4);     // UserSalary

  // The record comes from a decoded zero image so that fields not assigned below encode as zero
  // bytes, text fields included. The assignments must mirror the Put calls above one for one; a
  // new entry in one list needs its partner in the other.
  PlayerRecord p = Decode(Zeros());
  p.PlayerNumber = 1234;
  p.Team = 999;
  p.Status = 99;
  p.FirstName = "Wayne";
  p.LastName = "Kowalczyk";
  p.ShortName = "Kowal";
  p.Year = 1987;
  p.Byte52 = 0xA5;
  p.Salary = 123456789;
  p.RealLifeTeam = "BOS";
  p.FormModifier = -6;
  p.UniformNumber = "99";
  p.Position(4) = 1;
  p.InactiveStopDay(5) = 31;
  p.Defense = 85;
  p.Bytes128.bytes[2] = 0x7F;
  p.Durability = 9;
  p.Stats(2).GP = 82;
  p.Stats(2).Assists = 300;
  p.Stats(2).PlusMinus = -17;
  p.Stats(2).TOI = 98765;
  p.Stats(2).OTLosses = 4;
  p.HomeStats(1).Goals = 31;
  p.HomeStats(1).Saves = 1500;
  p.GameHighs(3).GP = 1;
  p.GameHighs(3).OTLosses = 2;
  p.Byte668 = 5;
  p.MajorPenalties(3) = 7;
  p.GamesSuspended = 3;
  p.LeagueKind = "C";
  p.ForwardUnits(21) = 3;
  p.DefenseUnits(1) = 2;
  p.PKRWDepth = 6;
  p.Weight = 210;
  p.Tendency915 = 5;
  p.DefenseUnits3Man(2) = 1;
  p.GoalieStreak(2) = 12;
  p.InjuryProne = 40;
  p.PhotoFile = "Kowalczyk_Wayne.jpg";
  p.SavedForwardUnits(3, 2) = 2;
  p.SavedDefenseUnits(5, 30) = 1;
  p.Suspension = 2;
  p.EraFixMark = 99;
  p.DressDates(1) = 1015;
  p.DressDates(100) = 812;
  p.ShotsByKind(4, 2) = 44;
  p.ShotsByKind(1, 3) = 55;
  p.ShotsByKind(6, 3) = 66;
  p.GoalsByKind(2, 3) = 8;
  p.PPChances(3) = 17;
  p.Nickname = "The Great One";
  p.LastGameOpponent = "Edmonton";
  p.GreatSaves(2) = 21;
  p.PullFatigue = 80;
  p.Bytes1476(3) = 30;
  p.String1478 = "xyz";
  p.InitMark = 123;
  p.ScoringChances = 345;
  p.UserSalary = 750000;

  // Comparing byte by byte names the disk offset of each mismatch, which leads straight to the
  // field at fault.
  const auto written = Encode(p);
  for (std::size_t i = 0; i < image.size(); ++i) {
    EXPECT_EQ(written[i], image[i]) << "byte " << i;
  }

  // The opposite direction: the hand-built image must decode to the same record. The single checks
  // after the equality cover signs, the widest values and the two-index arrays by name.
  const PlayerRecord read = Decode(image);
  EXPECT_EQ(read, p);
  EXPECT_EQ(read.FirstName.Text(), "Wayne");
  EXPECT_EQ(read.Nickname.Text(), "The Great One");
  EXPECT_EQ(read.FormModifier, -6);
  EXPECT_EQ(read.Stats(2).PlusMinus, -17);
  EXPECT_EQ(read.Stats(2).TOI, 98765);
  EXPECT_EQ(read.HomeStats(1).Saves, 1500);
  EXPECT_EQ(read.GameHighs(3).OTLosses, 2);
  EXPECT_EQ(read.ShotsByKind(4, 2), 44);
  EXPECT_EQ(read.ShotsByKind(1, 3), 55);
  EXPECT_EQ(read.ShotsByKind(6, 3), 66);
  EXPECT_EQ(read.SavedDefenseUnits(5, 30), 1);
  EXPECT_EQ(read.DressDates(100), 812);
  EXPECT_EQ(read.UserSalary, 750000);
}

// The records a team load decodes by the thousand: the merged read must agree
// with the table's field-by-field walk for every byte.
template <class R>
void ExpectReadAgreesWithTheWalk() {
  const auto& layout = R::Layout();
  // Several steps give several byte patterns, so two bytes that happen to be equal in one pattern,
  // and would hide a mixed-up offset, are likely to differ in another.
  for (const unsigned step : {37u, 101u, 3u}) {
    const auto image = PatternImage(static_cast<std::size_t>(layout.Length()), step);
    auto fast = std::make_unique<R>();
    auto walked = std::make_unique<R>();
    layout.Read(image, *fast);
    layout.ReadEachField(image, *walked);
    // Comparing the encoded forms covers the full record, and a mismatch reports the step that
    // produced it.
    EXPECT_EQ(layout.Encode(*fast), layout.Encode(*walked)) << "step " << step;
  }
}

// Each record type whose merged read should be covered needs its own line here, since the template
// checks only the type it is given.
TEST(RecordReads, MergedReadsAgreeWithTheFieldByFieldWalk) {
  ExpectReadAgreesWithTheWalk<StatLine>();
  ExpectReadAgreesWithTheWalk<PlayerRecord>();
  ExpectReadAgreesWithTheWalk<TeamRecord>();
  ExpectReadAgreesWithTheWalk<GamePlan>();
}

TEST(PlayerRecord, EveryByteSurvivesAReadWriteCycle) {
  // The zero image shows that unwritten text is not turned into blanks on the way through, and the
  // pattern shows that reserved bytes are carried along too.
  for (const auto& image : {Zeros(), Pattern()}) {
    const PlayerRecord p = Decode(image);
    EXPECT_EQ(Encode(p), image);
  }
  // A spot check that the pattern lands where documented: UserSalary is the last four bytes.
  const auto image = Pattern();
  // Each byte is widened to unsigned before the shift, because a byte of 128 or more shifted by 24
  // would not fit a signed int. Low byte first, B0 71 0B 00 is 750000.
  const auto expected = static_cast<std::int32_t>(static_cast<std::uint32_t>(image[1496]) |
                                                  static_cast<std::uint32_t>(image[1497]) << 8 |
                                                  static_cast<std::uint32_t>(image[1498]) << 16 |
                                                  static_cast<std::uint32_t>(image[1499]) << 24);
  EXPECT_EQ(Decode(image).UserSalary, expected);
}

// Disk offsets of the markers the record table handles and the value each must hold.
struct MarkerCase {
  int offset;
  std::uint8_t value;
};
// Each entry pairs a marker's disk offset with the value that means its group has been applied.
// The expected values differ between markers, so a new group needs its own entry here with the
// value it writes.
constexpr MarkerCase kContextFreeMarkers[] = {
    {1483, 123},  // InitMark
    {786, 99},    // PKFixMark
    {1485, 222},  // MetricsFixMark
    {803, 99},    // OnIceFixMark
    {1495, 99},   // SalaryFixMark
    {1475, 99},   // Counters3FixMark
    {1454, 99},   // GreatSavesFixMark
    {1448, 99},   // RealPenaltyFixMark
    {1426, 22},   // LastGameFixMark
    {133, 222},   // UsageFixMark
    {1395, 99},   // Counters2FixMark
    {1394, 99},   // CountersFixMark
    {1493, 99},   // HatTrickFixMark
    {1489, 11},   // PullFixMark
    {795, 111},   // Byte795
    {1490, 99},   // InjuryTypeFixMark
    {784, 99},    // TendencyMark
};
// Markers whose defaults need the team, the generator or the name tables.
constexpr int kContextMarkerOffsets[] = {60, 65, 66, 71, 74, 76, 1157, 1400, 1459};

// A record from an older edition: every marker zero, stale values everywhere else.
PlayerRecord OldRecord() {
  // The pattern supplies stale field values, but it may also put a marker's final value in place
  // by chance. Clearing both lists of markers rules that out, and the cleared context markers let
  // a test see that they are left alone.
  auto image = Pattern();
  for (const auto& m : kContextFreeMarkers) image[static_cast<std::size_t>(m.offset)] = 0;
  for (int offset : kContextMarkerOffsets) image[static_cast<std::size_t>(offset)] = 0;
  return Decode(image);
}

TEST(PlayerMarkerGroups, OldRecordGetsEveryContextFreeDefault) {
  PlayerRecord p = OldRecord();
  // Anything but 1 here makes the depth column reset, which the PKRWDepth check below relies on.
  // It is set before the copy is taken so that the copy differs from the result only by what the
  // groups do.
  p.Position(4) = 0;
  const PlayerRecord before = p;
  // The return value tells the caller whether any group was applied.
  EXPECT_TRUE(ApplyMarkerGroups<PlayerRecord>(p, PlayerMarkerGroups()));

  const auto image = Encode(p);
  // Applied groups must leave their own marker value behind, while the markers that need more
  // context must still be zero so that a later step can act on them.
  for (const auto& m : kContextFreeMarkers) EXPECT_EQ(image[static_cast<std::size_t>(m.offset)], m.value) << m.offset;
  for (int offset : kContextMarkerOffsets) EXPECT_EQ(image[static_cast<std::size_t>(offset)], 0) << offset;

  EXPECT_EQ(p.InjuryExempt, 0);
  EXPECT_EQ(p.PKRWDepth, 0);
  EXPECT_EQ(p.ScoringChances, 0);
  EXPECT_EQ(p.GoalieStarts, 0);
  for (int i = 1; i <= 2; ++i) {
    EXPECT_EQ(p.OnIceGoals(i), 0);
    EXPECT_EQ(p.OnIceShots(i), 0);
    EXPECT_EQ(p.OnIceMissed(i), 0);
    EXPECT_EQ(p.OnIceBlocked(i), 0);
  }
  EXPECT_EQ(p.UserSalary, 0);
  // Columns 2 and 3 are the valid range of the second index, as in the disk image above; column 1
  // does not exist in these arrays.
  for (int c = 2; c <= 3; ++c) {
    EXPECT_EQ(p.Bytes1476(c), 0);
    EXPECT_EQ(p.GreatSaves(c), 0);
    EXPECT_EQ(p.PPChances(c), 0);
    for (int k = 1; k <= 6; ++k) {
      EXPECT_EQ(p.ShotsByKind(k, c), 0);
      EXPECT_EQ(p.GoalsByKind(k, c), 0);
    }
  }
  EXPECT_EQ(p.RealMinors + p.RealMajors + p.RealMisconducts + p.RealGameMisconducts + p.RealMatchPenalties, 0);
  EXPECT_EQ(p.LastGameGoals + p.LastGameAssists + p.LastGamePIM + p.LastGameGoalsAllowed + p.LastGameSaves +
                p.LastGameShutout,
            0);
  // Raw is compared instead of Text because Text drops trailing blanks, so it could not show that
  // the field is filled to its full width of 15.
  EXPECT_EQ(p.LastGameOpponent.Raw(), std::string(15, ' '));
  EXPECT_EQ(p.EmergencyOnly, 0);
  EXPECT_EQ(p.AlwaysActive, 0);
  EXPECT_EQ(p.PullFatigue, 80);
  EXPECT_EQ(p.HatTricks, 0);
  EXPECT_EQ(p.PullAfterGoals, 0);
  EXPECT_EQ(p.InjuryType, 0);
  // The three-man units are not zeroed but copied from units 20 and 21 of the general unit lists,
  // so the values to expect come from the copy taken before the call.
  EXPECT_EQ(p.ForwardUnits3Man(1), before.ForwardUnits(20));
  EXPECT_EQ(p.ForwardUnits3Man(2), before.ForwardUnits(21));
  EXPECT_EQ(p.DefenseUnits3Man(1), before.DefenseUnits(20));
  EXPECT_EQ(p.DefenseUnits3Man(2), before.DefenseUnits(21));
  for (auto t : {p.ShotTendency, p.PenetrateTendency, p.DeflectTendency, p.RushTendency, p.Tendency912,
                 p.Tendency913, p.Tendency914, p.Tendency915}) {
    EXPECT_EQ(t, 3);
  }
  EXPECT_EQ(p.Byte787, before.Byte787) << "Byte787 sits among the tendencies but is not one";

  // Fields of the groups left to the team loader stay as they were.
  EXPECT_EQ(p.FormModifier, before.FormModifier);
  EXPECT_EQ(p.UniformNumber, before.UniformNumber);
  EXPECT_EQ(p.Nickname, before.Nickname);
  EXPECT_EQ(p.PhotoFile, before.PhotoFile);
  EXPECT_EQ(p.RealLifeTeam, before.RealLifeTeam);
  EXPECT_EQ(p.Enforcer, before.Enforcer);
  EXPECT_EQ(p.Hit, before.Hit);
  EXPECT_EQ(p.TargetStarts, before.TargetStarts);
}

TEST(PlayerMarkerGroups, ApplyingTwiceChangesNothingMore) {
  // Each record is taken by value because the loop changes it. The two starting points are an
  // empty record and one full of stale values.
  for (PlayerRecord p : {Decode(Zeros()), OldRecord()}) {
    ASSERT_TRUE(ApplyMarkerGroups<PlayerRecord>(p, PlayerMarkerGroups()));
    const auto once = Encode(p);
    // The loader's next run sees the marked record with fresh values in the fields.
    p.UserSalary = 900;
    p.PullFatigue = 60;
    p.ShotTendency = 5;
    const auto changed = Encode(p);
    EXPECT_FALSE(ApplyMarkerGroups<PlayerRecord>(p, PlayerMarkerGroups()));
    EXPECT_EQ(Encode(p), changed);
    // Guards the test itself: the new values 900, 60 and 5 differ from the defaults 0, 80 and 3,
    // so a second run that reset them could not go unseen.
    EXPECT_NE(once, changed);
  }
}

TEST(PlayerMarkerGroups, ZeroRecordGetsItsDefaultsAndKeepsZeroStrings) {
  PlayerRecord p = Decode(Zeros());
  ApplyMarkerGroups<PlayerRecord>(p, PlayerMarkerGroups());
  EXPECT_EQ(p.PullFatigue, 80);
  EXPECT_EQ(p.RushTendency, 3);
  const auto image = Encode(p);
  // Byte 5 is the start of FirstName and byte 1433 the start of LastGameOpponent. Only a text
  // field that belongs to an applied group is blanked; others keep their zero bytes.
  EXPECT_EQ(image[5], 0) << "a never-written name stays zero bytes";
  EXPECT_EQ(image[1433], ' ') << "the last opponent is blanked by its group";
}

TEST(PlayerMarkerGroups, OnlyDefencemenKeepThePenaltyKillColumn) {
  struct Case {
    std::uint8_t defenceFlag;
    std::uint8_t expectedDepth;
  };
  // The flag must equal 1 exactly: with 2 the depth of 7 is cleared just as with 0. The markers of
  // a zero record are unset, so the group does run in each case.
  for (const Case& c : {Case{1, 7}, Case{0, 0}, Case{2, 0}}) {
    PlayerRecord p = Decode(Zeros());
    p.Position(4) = c.defenceFlag;
    p.PKRWDepth = 7;
    ApplyMarkerGroups<PlayerRecord>(p, PlayerMarkerGroups());
    EXPECT_EQ(p.PKRWDepth, c.expectedDepth) << "Position(4) = " << int(c.defenceFlag);
  }
}

TEST(PlayerRecord, TextIsCutToItsFieldOrPaddedWithBlanks) {
  struct Case {
    int offset;
    int width;
    std::string text;
    std::string stored;
  };
  // The order of the entries matters: the assignments and the readBack array below follow it, and
  // the loop pairs them by index. A 20-character name in a 15-byte field keeps its first 15
  // characters.
  const Case cases[] = {
      {5, 15, "Maximilian-Alexander", "Maximilian-Alex"},  // FirstName
      {35, 15, "Al", "Al             "},                   // ShortName
      {69, 2, "100", "10"},                                 // UniformNumber
      {702, 1, "Pro", "P"},                                 // LeagueKind
      {1401, 25, "Mr. Hockey", "Mr. Hockey               "},  // Nickname
  };
  PlayerRecord p = Decode(Zeros());
  p.FirstName = cases[0].text;
  p.ShortName = cases[1].text;
  p.UniformNumber = cases[2].text;
  p.LeagueKind = cases[3].text;
  p.Nickname = cases[4].text;
  const auto image = Encode(p);
  const PlayerRecord read = Decode(image);
  const std::string readBack[] = {read.FirstName.Text(), read.ShortName.Text(), read.UniformNumber.Text(),
                                  read.LeagueKind.Text(), read.Nickname.Text()};
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    // Checks the raw bytes of the field, padding included, at its disk offset.
    EXPECT_EQ(std::string(image.begin() + c.offset, image.begin() + c.offset + c.width), c.stored) << c.text;
    std::string trimmed = c.stored;
    while (!trimmed.empty() && trimmed.back() == ' ') trimmed.pop_back();
    // The decoded text must equal the stored text without its padding, so "Al" returns as two
    // characters although 15 are stored.
    EXPECT_EQ(readBack[i], trimmed) << c.text;
  }
}

}  // namespace
}  // namespace kvx
