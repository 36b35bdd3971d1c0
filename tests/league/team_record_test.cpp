/*
 * Pins the disk layouts of the team record and the team sounds, and checks the marker groups that
 * bring older team records up to date. The layout tests build an image by hand and a record
 * through its fields, then compare them in both directions. The marker tests clear marker bytes,
 * run the groups through one helper in their loading order, and look at the defaults filled in. A
 * set marker keeps its group from running again, so values changed later must survive another
 * pass.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "league/LayoutCheck.h"
#include "league/TeamRecord.h"

namespace kvx {
namespace {

std::vector<std::uint8_t> Zeros(int length) { return std::vector<std::uint8_t>(static_cast<std::size_t>(length), 0); }

std::vector<std::uint8_t> Pattern(int length) {
  return PatternImage(static_cast<std::size_t>(length));
}

TeamRecord DecodeTeam(const std::vector<std::uint8_t>& image) { return TeamRecord::Layout().Decode(image); }
std::vector<std::uint8_t> Encode(const TeamRecord& t) { return TeamRecord::Layout().Encode(t); }

// The sizes fit together: two stat lines of 56 bytes fill 272 to 383 for StatsFor, and two more
// fill 384 to 495 for StatsAgainst, right before Wins at 496.
TEST(TeamRecord, LayoutsAreContiguousAndFillTheRecord) {
  ExpectContiguousLayout<TeamStatLine>(56);
  ExpectContiguousLayout<TeamRecord>(1500);
  ExpectContiguousLayout<TeamSounds>(30000);
}

// Offsets below are the documented disk offsets, written out by hand.
TEST(TeamRecord, HandBuiltImageMatchesWhatTheCodeReadsAndWrites) {
  auto image = Zeros(1500);
  PutLE(image, 0, 1, 2);               // InUse
  PutText(image, 2, "Toronto", 20);    // City
  PutText(image, 22, "Maples", 20);    // Nickname
  PutText(image, 42, "Old Coach", 20); // OldCoach
  PutText(image, 62, "TOR", 3);        // Abbrev
  PutLE(image, 65, 0x00FF8040, 4);     // HomeForeColor
  PutLE(image, 69, 0x00102030, 4);     // HomeBackColor
  PutLE(image, 73, 1987, 2);           // SeasonYear
  PutText(image, 75, "C", 1);          // TeamType
  // The spare area is 96 bytes long, from 76 up to the roster at 172, so two records of 48 bytes
  // fit. Byte 50 is the third byte of the second one.
  PutLE(image, 76 + 50, 0xEE, 1);      // SpareRecords: second record, third byte
  PutLE(image, 172, 4321, 2);          // Roster(1)
  // The roster counts from 1 in steps of two bytes: Roster(50) is at 172 + 2 * 49 = 270.
  PutLE(image, 270, 29999, 2);         // Roster(50)
  // The stat arrays start at index 2, so StatsFor(2) sits at the base 272 and StatsFor(3) 56 bytes
  // later.
  PutLE(image, 272 + 0, 82, 2);        // StatsFor(2).GP
  PutLE(image, 272 + 10, 295000, 4);   // StatsFor(2).TOI
  PutLE(image, 272 + 56 + 54, 77, 2);  // StatsFor(3).Takeaways
  PutLE(image, 384 + 24, 2500, 2);     // StatsAgainst(2).SOG
  PutLE(image, 384 + 56 + 4, 3, 2);    // StatsAgainst(3).Goals
  PutLE(image, 496, 45, 2);            // Wins
  PutLE(image, 502, 7, 2);             // OverTimeLosses
  PutLE(image, 505, 0x5A, 1);          // Byte504, second byte
  PutLE(image, 506, 25, 1);            // HomeWins
  PutLE(image, 509, 9, 1);             // DivisionLosses
  // This line has a layout of its own and is not a TeamStatLine: Goals is one byte at +2, whereas
  // the goals of a stat line are two bytes at +4. Its 58 bytes end just before Integer568.
  PutLE(image, 510 + 2, 31, 1);        // ExtraStatLine.Goals
  PutLE(image, 510 + 3, 300, 2);       // ExtraStatLine.Assists
  PutLE(image, 510 + 57, 4, 1);        // ExtraStatLine.OTLosses
  PutLE(image, 568, -2, 2);            // Integer568
  PutText(image, 570, "Maple Gardens", 30);
  PutLE(image, 600, 8, 1);             // ScheduleStrength
  PutText(image, 601, "Toronto1.jpg", 40);
  PutLE(image, 641, 1, 1);             // RoadColorMarker
  PutLE(image, 646, 0x00ABCDEF, 4);    // RoadBackColor
  PutText(image, 650, "rink.jpg", 40); // IceGraphic
  PutLE(image, 691 + 2, 11, 2);        // PeriodGoals(2, 1): element 1
  // The first index runs fastest, so the element is (first - 1) + 2 * (second - 1): for (1, 10)
  // that is 0 + 18 = 18, at byte 691 + 36.
  PutLE(image, 691 + 36, 12, 2);       // PeriodGoals(1, 10): element 18
  PutLE(image, 691 + 38, 13, 2);       // PeriodGoals(2, 10): element 19
  // The value is 0x05F5E0FF and needs the fourth byte, unlike the other colours here, so a field
  // cut to three bytes would show.
  PutLE(image, 732, 99999999, 4);      // ThirdColor
  PutLE(image, 737, 1234, 2);          // Integer737
  PutLE(image, 741, 44, 1);            // Byte741
  PutLE(image, 742 + 56 + 50, 640, 2); // HomeStats(3).Hits
  PutLE(image, 854, 99, 1);            // AkaMarker
  PutText(image, 858, "TML", 3);       // Aka(2)
  PutText(image, 864, "reserved text", 119);
  PutLE(image, 983, 99, 1);            // CollegeMark
  PutText(image, 984, "owner@example.org", 50);
  PutText(image, 1035, "Mike Babcock-Smith", 41);  // Coach
  PutLE(image, 1077, 1500, 2);         // ScoringChances
  PutLE(image, 1079, 1400, 2);         // ChancesAgainst
  PutLE(image, 1113, 99, 1);           // StrengthGoalsMarker
  PutLE(image, 1116, 320, 2);          // MinorPenalties
  // Index 2 is the first element here as well, so Byte1126(3) lies at 1127, one past the offset in
  // its name.
  PutLE(image, 1127, 6, 1);            // Byte1126(3)
  // The 5on5 counts take two bytes each, from 1130, while the 5on4 counts that follow at 1134 take
  // one. A wrong width would shift the rest of the block.
  PutLE(image, 1132, 2, 2);            // StrengthGoals5on5(3)
  PutLE(image, 1134, 40, 1);           // StrengthGoals5on4(2)
  PutLE(image, 1153, 1, 1);            // StrengthGoalsPenaltyShot(3)
  PutLE(image, 1168, 5, 2);            // PowerPlayGoalsAgainst(3)
  PutLE(image, 1172, 31, 2);           // Fights(2)
  PutLE(image, 1171, 6, 1);            // Shutouts
  PutLE(image, 1179, -4, 2);           // Streak
  PutText(image, 1181, "X", 1);        // LastResults(0)
  PutText(image, 1182, "W", 1);        // LastResults(1)
  // LastResults counts from 0, so element 10 is the eleventh byte, 1181 + 10 = 1191.
  PutText(image, 1191, "O", 1);        // LastResults(10)
  PutText(image, 1193, "goal.wav", 40);
  PutLE(image, 1237, 3, 1);            // TimeZone
  PutText(image, 1238, "rink-h.jpg", 40);
  PutText(image, 1280, "Uni-Road-Toronto.jpg", 50);
  PutText(image, 1330, "Uni-Home-Toronto.jpg", 50);
  PutText(image, 1381, "Mike Babcock-Smith.jpg", 50);
  PutText(image, 1431, "Arena.jpg", 40);
  PutLE(image, 1473, 52, 1);           // RealWins
  PutLE(image, 1476, 8, 1);            // RealOverTimeLosses
  PutLE(image, 1478, 1, 1);            // Anthem
  PutLE(image, 1479, 0x77, 1);         // Byte1479
  PutLE(image, 1499, 0x66, 1);         // fill-up, last byte

  // Starts from a decoded zero image rather than a new record, so that fields not set below encode
  // to the same zero bytes as the image, whatever a new record's defaults are.
  TeamRecord t = DecodeTeam(Zeros(1500));
  t.InUse = 1;
  t.City = "Toronto";
  t.Nickname = "Maples";
  t.OldCoach = "Old Coach";
  t.Abbrev = "TOR";
  t.HomeForeColor = 0x00FF8040;
  t.HomeBackColor = 0x00102030;
  t.SeasonYear = 1987;
  t.TeamType = "C";
  t.SpareRecords.bytes[50] = 0xEE;
  t.Roster(1) = 4321;
  t.Roster(50) = 29999;
  t.StatsFor(2).GP = 82;
  t.StatsFor(2).TOI = 295000;
  t.StatsFor(3).Takeaways = 77;
  t.StatsAgainst(2).SOG = 2500;
  t.StatsAgainst(3).Goals = 3;
  t.Wins = 45;
  t.OverTimeLosses = 7;
  t.Byte504.bytes[1] = 0x5A;
  t.HomeWins = 25;
  t.DivisionLosses = 9;
  t.ExtraStatLine.Goals = 31;
  t.ExtraStatLine.Assists = 300;
  t.ExtraStatLine.OTLosses = 4;
  t.Integer568 = -2;
  t.Arena = "Maple Gardens";
  t.ScheduleStrength = 8;
  t.LogoFile = "Toronto1.jpg";
  t.RoadColorMarker = 1;
  t.RoadBackColor = 0x00ABCDEF;
  t.IceGraphic = "rink.jpg";
  t.PeriodGoals(2, 1) = 11;
  t.PeriodGoals(1, 10) = 12;
  t.PeriodGoals(2, 10) = 13;
  t.ThirdColor = 99999999;
  t.Integer737 = 1234;
  t.Byte741 = 44;
  t.HomeStats(3).Hits = 640;
  t.AkaMarker = 99;
  t.Aka(2) = "TML";
  t.String864 = "reserved text";
  t.CollegeMark = 99;
  t.Email = "owner@example.org";
  t.Coach = "Mike Babcock-Smith";
  t.ScoringChances = 1500;
  t.ChancesAgainst = 1400;
  t.StrengthGoalsMarker = 99;
  t.MinorPenalties = 320;
  t.Byte1126(3) = 6;
  t.StrengthGoals5on5(3) = 2;
  t.StrengthGoals5on4(2) = 40;
  t.StrengthGoalsPenaltyShot(3) = 1;
  t.PowerPlayGoalsAgainst(3) = 5;
  t.Fights(2) = 31;
  t.Shutouts = 6;
  t.Streak = -4;
  t.LastResults(0) = "X";
  t.LastResults(1) = "W";
  t.LastResults(10) = "O";
  t.HomeGoalSound = "goal.wav";
  t.TimeZone = 3;
  t.IceGraphicHorizontal = "rink-h.jpg";
  t.Uniform(1) = "Uni-Road-Toronto.jpg";
  t.Uniform(2) = "Uni-Home-Toronto.jpg";
  t.CoachPhoto = "Mike Babcock-Smith.jpg";
  t.ArenaPhoto = "Arena.jpg";
  t.RealWins = 52;
  t.RealOverTimeLosses = 8;
  t.Anthem = 1;
  t.Byte1479 = 0x77;
  t.Bytes1480.bytes[19] = 0x66;

  const auto written = Encode(t);
  // Comparing byte by byte names the offset that differs, which a comparison of the two vectors
  // would bury in 1500 values.
  for (std::size_t i = 0; i < image.size(); ++i) EXPECT_EQ(written[i], image[i]) << "byte " << i;

  const TeamRecord read = DecodeTeam(image);
  // The whole record must match first; the single reads after it cover the array accessors and the
  // text without its padding.
  EXPECT_EQ(read, t);
  EXPECT_EQ(read.City.Text(), "Toronto");
  EXPECT_EQ(read.Roster(50), 29999);
  EXPECT_EQ(read.StatsFor(2).TOI, 295000);
  EXPECT_EQ(read.StatsFor(3).Takeaways, 77);
  EXPECT_EQ(read.PeriodGoals(2, 1), 11);
  EXPECT_EQ(read.PeriodGoals(1, 10), 12);
  EXPECT_EQ(read.PeriodGoals(2, 10), 13);
  EXPECT_EQ(read.ExtraStatLine.Assists, 300);
  EXPECT_EQ(read.Aka(2).Text(), "TML");
  EXPECT_EQ(read.StrengthGoals5on5(3), 2);
  EXPECT_EQ(read.Streak, -4);
  EXPECT_EQ(read.LastResults(1).Text(), "W");
  EXPECT_EQ(read.LastResults(10).Text(), "O");
  EXPECT_EQ(read.Uniform(2).Text(), "Uni-Home-Toronto.jpg");
}

TEST(TeamSounds, HandBuiltImageMatchesWhatTheCodeReadsAndWrites) {
  auto image = Zeros(30000);
  PutLE(image, 0, 155, 1);                          // SoundsMarker
  PutText(image, 1, "KVX Cheer 1.mp3", 50);         // event 0, slot 0
  PutText(image, 1 + 30 * 50, "Horn.mp3", 50);      // event 30, slot 0
  // Sounds are stored slot by slot with 31 events in each, so the element is event + 31 * slot:
  // event 5 in slot 2 is 5 + 62 = 67.
  PutText(image, 1 + 67 * 50, "KVX Ohh 3.mp3", 50); // event 5, slot 2
  PutText(image, 1 + 309 * 50, "Last.mp3", 50);     // event 30, slot 9
  // 310 names of 50 bytes end at 15500. The remaining 14499 bytes have no named field, but must
  // still be carried along up to the last one, index 14498.
  PutLE(image, 15501, 0x42, 1);                     // first byte past the data
  PutLE(image, 29999, 0x43, 1);

  auto s = std::make_unique<TeamSounds>();
  // Reads zeros into the object first, so that names not set below match the zero bytes of the
  // image. Read fills an existing object in place, which lets this large record stay on the heap.
  TeamSounds::Layout().Read(Zeros(30000), *s);
  s->SoundsMarker = 155;
  s->SoundFile(TeamSounds::SoundElement(0, 0)) = "KVX Cheer 1.mp3";
  s->SoundFile(TeamSounds::SoundElement(30, 0)) = "Horn.mp3";
  s->SoundFile(TeamSounds::SoundElement(5, 2)) = "KVX Ohh 3.mp3";
  s->SoundFile(TeamSounds::SoundElement(30, 9)) = "Last.mp3";
  s->Bytes15501.bytes[0] = 0x42;
  s->Bytes15501.bytes[14498] = 0x43;

  EXPECT_EQ(TeamSounds::Layout().Encode(*s), image);
  auto read = std::make_unique<TeamSounds>();
  TeamSounds::Layout().Read(image, *read);
  EXPECT_EQ(*read, *s);
  // Reads element 67 by its plain number, so the check does not depend on SoundElement being
  // right.
  EXPECT_EQ(read->SoundFile(67).Text(), "KVX Ohh 3.mp3");
}

TEST(TeamRecord, EveryByteSurvivesAReadWriteCycle) {
  // A zero image and a pattern image together cover empty and arbitrary field contents.
  for (const auto& image : {Zeros(1500), Pattern(1500)}) EXPECT_EQ(Encode(DecodeTeam(image)), image);
  for (const auto& image : {Zeros(30000), Pattern(30000)}) {
    auto s = std::make_unique<TeamSounds>();
    TeamSounds::Layout().Read(image, *s);
    EXPECT_EQ(TeamSounds::Layout().Encode(*s), image);
  }
}

// Disk offsets of the markers the record tables handle and the value each must hold.
struct MarkerCase {
  int offset;
  std::uint8_t value;
};
// Pairs of byte offset and expected value. The tests look the markers up in the encoded image, so
// a marker field placed at a wrong offset would be noticed too.
constexpr MarkerCase kContextFreeMarkers[] = {
    {1477, 199},  // AnthemMarker
    {854, 99},    // AkaMarker
    {1076, 111},  // ChancesMarker
    {1081, 222},  // EmailMarker
    {1034, 99},   // CoachMarker
    {1235, 99},   // StreakMarker
    {1113, 99},   // StrengthGoalsMarker
    {641, 1},     // RoadColorMarker
    {1471, 199},  // ArenaMarker
    {1472, 199},  // RealRecordMarker
    {1279, 99},   // UniformMarker
    {1380, 99},   // CoachPhotoMarker
    {1176, 11},   // LogoMarker
    {1278, 99},   // IceGraphicMarker
};
// TimeZoneMarker, LowUsageMarker, Byte1192: left to the side loader.
constexpr int kContextMarkerOffsets[] = {1236, 1234, 1192};

// Runs the three group tables in the order a load reaches them: on reading, after the game plan,
// and before the roster. The |= operator evaluates its right side even when changed is already
// true; a short-circuiting || would skip the later tables after the first change.
bool ApplyAllTeamGroups(TeamRecord& t) {
  bool changed = ApplyMarkerGroups<TeamRecord>(t, TeamMarkerGroupsOnRead());
  changed |= ApplyMarkerGroups<TeamRecord>(t, TeamMarkerGroupsAfterGamePlan());
  changed |= ApplyMarkerGroups<TeamRecord>(t, TeamMarkerGroupsBeforeRoster());
  return changed;
}

// A record of an older edition: every marker zero, stale values everywhere else.
TeamRecord OldTeam() {
  auto image = Pattern(1500);
  // A pattern byte could happen to equal a marker's value and so keep that group from running, so
  // the marker bytes are cleared one by one.
  for (const auto& m : kContextFreeMarkers) image[static_cast<std::size_t>(m.offset)] = 0;
  for (int offset : kContextMarkerOffsets) image[static_cast<std::size_t>(offset)] = 0;
  TeamRecord t = DecodeTeam(image);
  // The leading blanks check that the city is trimmed before it is compared or built into file
  // names.
  t.City = "  Calgary";
  t.OldCoach = "Bob Hartley";
  t.IceGraphic = "rink.jpg";
  return t;
}

TEST(TeamMarkerGroups, OldRecordGetsEveryContextFreeDefault) {
  TeamRecord t = OldTeam();
  // Keeps the record from before the groups run, since some defaults are copied from other fields
  // and others must be left alone.
  const TeamRecord before = t;
  const auto beforeImage = Encode(before);
  EXPECT_TRUE(ApplyAllTeamGroups(t));

  const auto image = Encode(t);
  for (const auto& m : kContextFreeMarkers) EXPECT_EQ(image[static_cast<std::size_t>(m.offset)], m.value) << m.offset;
  for (int offset : kContextMarkerOffsets) EXPECT_EQ(image[static_cast<std::size_t>(offset)], 0) << offset;

  EXPECT_EQ(t.Anthem, 1) << "a Canadian city plays the second anthem";
  // Raw text is compared, because the field has to be filled with blanks and not with zero bytes.
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(t.Aka(i).Raw(), "   ");
  EXPECT_EQ(t.ScoringChances, 0);
  EXPECT_EQ(t.ChancesAgainst, 0);
  EXPECT_EQ(t.Email.Raw(), std::string(50, ' '));
  EXPECT_EQ(t.Coach.Text(), "Bob Hartley");
  EXPECT_EQ(t.Streak, 0);
  // The road colours take over the home colours the record had before, which overwrites the
  // pattern values in those fields.
  EXPECT_EQ(t.RoadForeColor, before.HomeForeColor);
  EXPECT_EQ(t.RoadBackColor, before.HomeBackColor);
  EXPECT_EQ(t.ArenaPhoto.Text(), "Arena.jpg");
  EXPECT_EQ(t.RealWins + t.RealLosses + t.RealTies + t.RealOverTimeLosses, 0);
  EXPECT_EQ(t.Uniform(1).Text(), "Uni-Road-Calgary.jpg");
  EXPECT_EQ(t.Uniform(2).Text(), "Uni-Home-Calgary.jpg");
  // The order of the groups matters: run before the coach is copied, the photo name would be built
  // from the stale pattern in the Coach field.
  EXPECT_EQ(t.CoachPhoto.Text(), "Bob Hartley.jpg") << "the photo follows the coach copied just before";
  EXPECT_EQ(t.LogoFile.Text(), "Calgary1.jpg");
  EXPECT_EQ(t.IceGraphicHorizontal.Text(), "rink-h.jpg");

  // The strength-goals block 1114..1153 is cleared, and nothing beside it.
  for (int offset = 1114; offset <= 1153; ++offset) EXPECT_EQ(image[static_cast<std::size_t>(offset)], 0) << offset;
  EXPECT_EQ(image[1112], beforeImage[1112]);
  // The check stops before 1176, because the logo marker there is changed by its own group.
  for (int offset = 1154; offset < 1176; ++offset) EXPECT_EQ(image[static_cast<std::size_t>(offset)], beforeImage[static_cast<std::size_t>(offset)]) << offset;

  // Fields of the groups left to the loader stay as they were.
  EXPECT_EQ(t.TimeZone, before.TimeZone);
  EXPECT_EQ(t.Roster, before.Roster);
}

TEST(TeamMarkerGroups, ApplyingTwiceChangesNothingMore) {
  // Covers a blank record as well as one full of stale values; in both, the first pass has to
  // report a change.
  for (TeamRecord t : {DecodeTeam(Zeros(1500)), OldTeam()}) {
    ASSERT_TRUE(ApplyAllTeamGroups(t));
    // The next load sees the marked record with values changed since.
    t.Streak = 5;
    // The groups gave this field "Arena.jpg" and set the real wins to 0, so a group that ran again
    // would undo these edits.
    t.ArenaPhoto = "Saddledome.jpg";
    t.RealWins = 40;
    t.MajorPenalties = 12;
    const auto changed = Encode(t);
    // Both the result and the bytes are checked: a pass could report no change and still have
    // written something.
    EXPECT_FALSE(ApplyAllTeamGroups(t));
    EXPECT_EQ(Encode(t), changed);
  }
}

TEST(TeamMarkerGroups, DefaultsDerivedFromTheRecord) {
  struct Case {
    std::string city;
    std::string coach;
    std::string iceGraphic;
    std::uint8_t anthem;
    std::string logo;
    std::string roadUniform;
    std::string coachPhoto;
    std::string horizontal;  // expected IceGraphicHorizontal (it starts as "old-h.jpg")
  };
  // " Edmonton " is trimmed before use. "Toronto North" gets anthem 0, so the whole city name is
  // compared and not just its beginning. In the ice graphic "-h" goes before the extension,
  // "ice.bmp" to "ice-h.bmp", while "x.jp" is left without a derived name.
  const Case cases[] = {
      {"Toronto", "Ann Lee", "ice.bmp", 1, "Toronto1.jpg", "Uni-Road-Toronto.jpg", "Ann Lee.jpg", "ice-h.bmp"},
      {" Edmonton ", "", "a.jpg", 1, "Edmonton1.jpg", "Uni-Road-Edmonton.jpg", ".jpg", "a-h.jpg"},
      {"Boston", "X", "x.jp", 0, "Boston1.jpg", "Uni-Road-Boston.jpg", "X.jpg", "old-h.jpg"},
      {"Toronto North", "Y", "", 0, "Toronto North1.jpg", "Uni-Road-Toronto North.jpg", "Y.jpg", "old-h.jpg"},
  };
  for (const Case& c : cases) {
    TeamRecord t = DecodeTeam(Zeros(1500));
    t.City = c.city;
    t.OldCoach = c.coach;
    t.IceGraphic = c.iceGraphic;
    // Holds a recognisable old name, so that a case in which no horizontal name is derived can be
    // told from one in which the field was cleared.
    t.IceGraphicHorizontal = "old-h.jpg";
    // The record comes from a zero image, so no marker is set yet and the groups run for each
    // case.
    ApplyAllTeamGroups(t);
    EXPECT_EQ(t.Anthem, c.anthem) << c.city;
    EXPECT_EQ(t.LogoFile.Text(), c.logo) << c.city;
    EXPECT_EQ(t.Uniform(1).Text(), c.roadUniform) << c.city;
    EXPECT_EQ(t.CoachPhoto.Text(), c.coachPhoto) << c.city;
    EXPECT_EQ(t.IceGraphicHorizontal.Text(), c.horizontal) << c.city;
  }
}

}  // namespace
}  // namespace kvx
