/*
 * A team's game plan is one fixed record of 32000 bytes; its layout, its upgrade and its repair
 * are held to known results here. Decode and Encode turn an image into a plan and back, so checks
 * can speak in bytes as well as in fields. A marker tells whether a group of settings has had its
 * defaults: the apply functions fill a group whose marker is absent, set the marker and leave the
 * group alone afterwards. Range repairs run even when the markers are present. The last tests
 * cover shorter old records and a shots figure derived from the era.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "league/GamePlan.h"
#include "league/LayoutCheck.h"

namespace kvx {
namespace {

// Game plans are 32000 bytes: every record of these tests lives on the heap.
using PlanPtr = std::unique_ptr<GamePlan>;

// All markers are zero in such an image, so it also serves as a plan that has had none of its
// defaults.
std::vector<std::uint8_t> Zeros(int length = 32000) {
  return std::vector<std::uint8_t>(static_cast<std::size_t>(length), 0);
}

std::vector<std::uint8_t> Pattern(int length = 32000) {
  return PatternImage(static_cast<std::size_t>(length));
}

PlanPtr Decode(const std::vector<std::uint8_t>& image) {
  auto plan = std::make_unique<GamePlan>();
  GamePlan::Layout().Read(image, *plan);
  return plan;
}
std::vector<std::uint8_t> Encode(const GamePlan& p) { return GamePlan::Layout().Encode(p); }

void PutDouble(std::vector<std::uint8_t>& image, int offset, double value) {
  // The eight bytes are the double's own bits, low byte first; converting the value would turn
  // 31.4 into 31.
  PutLE(image, offset, static_cast<long long>(std::bit_cast<std::uint64_t>(value)), 8);
}

TEST(GamePlan, LayoutIsContiguousAndFillsTheRecord) { ExpectContiguousLayout<GamePlan>(32000); }

// Offsets below are the documented disk offsets, written out by hand; array
// elements by the documented element formulas.
TEST(GamePlan, HandBuiltImageMatchesWhatTheCodeReadsAndWrites) {
  // The same plan is built twice, here by raw offset and below by field name. Comparing the two
  // finds a field at the wrong place, which a read-write cycle alone would not: two swapped fields
  // still give back the same bytes.
  auto image = Zeros();
  PutLE(image, 0, 17, 2);              // TeamNumber
  PutLE(image, 2, 44, 2);              // DefaultCoachMarker
  PutLE(image, 4, 6, 2);               // Forecheck
  PutLE(image, 14, 2, 2);              // PKDZAggressiveness
  PutLE(image, 16, 2, 1);              // OffenseSystem
  PutLE(image, 19, 100, 2);            // PullTrailingByTwo
  PutLE(image, 22, 80, 2);             // PullTrailingByOne
  PutLE(image, 24, 1, 1);              // WaitPossessionByOne
  // Byte25 starts at offset 25 and this is its element 10, hence 25 + 10 = 35 here and bytes[10]
  // below.
  PutLE(image, 35, 0xAB, 1);           // Byte25, last byte
  PutLE(image, 43, 5, 1);              // BreakoutAggressiveness
  PutLE(image, 44, 7, 1);              // BreakoutAdjust(1)
  PutLE(image, 51, 1, 1);              // BreakoutAdjust(8)
  PutLE(image, 58, 1, 1);              // RaiseTrailingByOne(3)
  PutLE(image, 65, 1, 1);              // LowerLeadingByTwo(1)
  PutLE(image, 69, 4, 1);              // GoalieHook(1)
  PutLE(image, 72, 9, 1);              // GoalieHook(4), reserved
  PutLE(image, 74 + 0, 30, 1);         // DailyStartingGoalie, month 1 day 1
  // Months run fastest, twelve to a day: (day - 1) * 12 + month - 1. Month 12 day 31 gives 360 +
  // 11 = 371, month 2 day 2 gives 12 + 1 = 13.
  PutLE(image, 74 + 371, 31, 1);       // DailyStartingGoalie, month 12 day 31
  PutLE(image, 74 + 12 + 1, 32, 1);    // DailyStartingGoalie, month 2 day 2
  PutLE(image, 449 + 29, 3, 1);        // LineStrategyA(30)
  PutLE(image, 479 + 10, 2, 1);        // LineStrategyB(11)
  // Two bytes per unit, so unit 30 is 2 * 29 = 58 bytes in; -2 is stored as 254 and 255, which
  // checks the sign.
  PutLE(image, 509 + 58, -2, 2);       // LineStrategyValue(30)
  PutLE(image, 749 + 49, 1, 1);        // AlwaysActive(50)
  PutLE(image, 849, 99, 1);            // PlayerStatus(1)
  // Units and slots both count from 1: (3 - 1) * 50 + 7 - 1 = 106, which is byte 1005.
  PutLE(image, 899 + 2 * 50 + 6, 3, 1);    // ForwardUnits unit 3, slot 7
  PutLE(image, 2399 + 29 * 50 + 49, 2, 1); // DefenceUnits unit 30, slot 50
  // SlotCopyElement follows the same pattern with the array in place of the unit: array 16, slot
  // 50 is 15 * 50 + 49 = 799.
  PutLE(image, 3899 + 15 * 50 + 49, 5, 1); // DepthCopy array 16 (ShotTendency), slot 50
  PutLE(image, 3899 + 1 * 50 + 0, 4, 1);   // DepthCopy array 2 (ShootoutOrder), slot 1
  PutLE(image, 4799 + 2 * 50 + 9, 2, 1);   // UsagePrefCopy array 3 (RushTendency), slot 10
  PutLE(image, 4949, 22, 1);               // PullTimeMarker
  // Three indexes with the set fastest: (slot - 1) * 150 + (unit - 1) * 5 + set - 1. Slot 2, unit
  // 30, set 5 gives 150 + 145 + 4 = 299.
  PutLE(image, 4950 + 150 + 145 + 4, 1, 1);          // ForwardLineSets slot 2, unit 30, set 5
  PutLE(image, 12450 + 49 * 150 + 0 + 2, 3, 1);      // DefenceLineSets slot 50, unit 1, set 3
  // Here the slot runs fastest within an entry and each value takes two bytes. The last one, entry
  // 100 and slot 50, is 2 * 4999 = 9998 bytes in, so the table ends right before 29950.
  PutLE(image, 19950 + 2 * (0 * 50 + 0), 1015, 2);   // DressedDates entry 1, slot 1
  PutLE(image, 19950 + 2 * (1 * 50 + 3), 1102, 2);   // DressedDates entry 2, slot 4
  PutLE(image, 19950 + 2 * (99 * 50 + 49), 412, 2);  // DressedDates entry 100, slot 50
  PutLE(image, 29950, 1, 1);           // AllowComputerGM
  PutLE(image, 29952, 2, 1);           // ActiveDefencemen
  PutLE(image, 29954, 1, 1);           // FaceoffTaker
  // 288 needs both bytes (32 and 1), so a field read as one byte would fail here.
  PutLE(image, 29959 + 8, 288, 2);     // ShadowOpponent(5)
  PutLE(image, 29969 + 5 + 0, 12, 1);  // ShadowOffense choice 2, opponent 1
  PutLE(image, 29979 + 0 + 4, 13, 1);  // ShadowDefense choice 1, opponent 5
  PutLE(image, 29990, 199, 1);         // UsageBlockMarker
  PutLE(image, 29991 + 0 * 50 + 0, 80, 1);   // UsageCopy array 1 (PullFatigue), slot 1
  PutLE(image, 29991 + 11 * 50 + 49, 2, 1);  // UsageCopy array 12 (PreferredSide), slot 50
  PutLE(image, 30600, 0x3C, 1);        // Byte30591, tenth byte
  PutLE(image, 30743, 1, 1);           // Byte30743
  PutLE(image, 30746 + 30 * 12 + 0, 4, 1);  // DailyLinePreference month 1 day 31
  PutLE(image, 31119, 2, 1);           // OvertimeUnitShape
  PutLE(image, 31124, 3, 1);           // DefZoneFaceoffDefence
  PutLE(image, 31125, 15, 1);          // LineUsage(1)
  PutLE(image, 31128, 3, 1);           // LineUsage(4)
  PutLE(image, 31131, 6, 1);           // PairUsage(3)
  PutLE(image, 31133, 10, 1);          // PPUsage(2)
  PutLE(image, 31135, 10, 1);          // PKUsage(2)
  PutText(image, 31138, "Arial", 30);  // FontName
  PutLE(image, 31168, 133, 1);         // RealStatsMarker
  PutDouble(image, 31169, 31.4);       // ShotsPerGame
  PutDouble(image, 31177, -0.5);       // ShotsAgainstPerGame
  PutLE(image, 31185, 301, 2);         // RealGoalsFor
  PutLE(image, 31187, 199, 2);         // RealGoalsAgainst
  // Five lists to a slot, the list fastest: slot 1, list 5 is element 4, and slot 50, list 1 is 49
  // * 5 = 245.
  PutLE(image, 31190 + 0 * 5 + 4, 1, 1);   // SavedDressedLists slot 1, list 5
  PutLE(image, 31190 + 49 * 5 + 0, 1, 1);  // SavedDressedLists slot 50, list 1
  PutLE(image, 31440 + 49, 1, 1);      // LastDressed(50)
  PutLE(image, 31490, 1, 1);           // DressedListSaved
  PutText(image, 31492, "Leafs", 20);  // AlternateNickname
  PutLE(image, 31512, 98, 1);          // Fix2023Marker
  PutLE(image, 31514, 1, 1);           // GMIsComputer
  PutLE(image, 31516, 1, 1);           // RosterChanged
  PutLE(image, 31518, 42, 2);          // Rival
  PutText(image, 31520, "kept as read", 450);
  PutLE(image, 31999, 0x99, 1);        // fill-up, last byte

  // Starting from zero bytes makes every byte not set below equal to the image's, whatever a new
  // GamePlan holds by default.
  PlanPtr p = Decode(Zeros());
  p->TeamNumber = 17;
  p->DefaultCoachMarker = 44;
  p->Forecheck = 6;
  p->PKDZAggressiveness = 2;
  p->OffenseSystem = 2;
  p->PullTrailingByTwo = 100;
  p->PullTrailingByOne = 80;
  p->WaitPossessionByOne = 1;
  p->Byte25.bytes[10] = 0xAB;
  p->BreakoutAggressiveness = 5;
  p->BreakoutAdjust(1) = 7;
  p->BreakoutAdjust(8) = 1;
  p->RaiseTrailingByOne(3) = 1;
  p->LowerLeadingByTwo(1) = 1;
  p->GoalieHook(1) = 4;
  p->GoalieHook(4) = 9;
  // Tables with an index helper are addressed from 0 by what the helper returns, while
  // LineStrategyA and its like count from 1.
  p->DailyStartingGoalie(GamePlan::DateElement(1, 1)) = 30;
  p->DailyStartingGoalie(GamePlan::DateElement(12, 31)) = 31;
  p->DailyStartingGoalie(GamePlan::DateElement(2, 2)) = 32;
  p->LineStrategyA(30) = 3;
  p->LineStrategyB(11) = 2;
  p->LineStrategyValue(30) = -2;
  p->AlwaysActive(50) = 1;
  p->PlayerStatus(1) = 99;
  p->ForwardUnits(GamePlan::UnitElement(3, 7)) = 3;
  p->DefenceUnits(GamePlan::UnitElement(30, 50)) = 2;
  p->DepthCopy(GamePlan::SlotCopyElement(16, 50)) = 5;
  p->DepthCopy(GamePlan::SlotCopyElement(2, 1)) = 4;
  p->UsagePrefCopy(GamePlan::SlotCopyElement(3, 10)) = 2;
  p->PullTimeMarker = 22;
  p->ForwardLineSets(GamePlan::LineSetElement(2, 30, 5)) = 1;
  p->DefenceLineSets(GamePlan::LineSetElement(50, 1, 3)) = 3;
  p->DressedDates(GamePlan::DressedDateElement(1, 1)) = 1015;
  p->DressedDates(GamePlan::DressedDateElement(2, 4)) = 1102;
  p->DressedDates(GamePlan::DressedDateElement(100, 50)) = 412;
  p->AllowComputerGM = 1;
  p->ActiveDefencemen = 2;
  p->FaceoffTaker = 1;
  p->ShadowOpponent(5) = 288;
  p->ShadowOffense(GamePlan::ShadowElement(2, 1)) = 12;
  p->ShadowDefense(GamePlan::ShadowElement(1, 5)) = 13;
  p->UsageBlockMarker = 199;
  p->UsageCopy(GamePlan::SlotCopyElement(1, 1)) = 80;
  p->UsageCopy(GamePlan::SlotCopyElement(12, 50)) = 2;
  p->Byte30591.bytes[9] = 0x3C;
  p->Byte30743 = 1;
  p->DailyLinePreference(GamePlan::DateElement(1, 31)) = 4;
  p->OvertimeUnitShape = 2;
  p->DefZoneFaceoffDefence = 3;
  p->LineUsage(1) = 15;
  p->LineUsage(4) = 3;
  p->PairUsage(3) = 6;
  p->PPUsage(2) = 10;
  p->PKUsage(2) = 10;
  p->FontName = "Arial";
  p->RealStatsMarker = 133;
  p->ShotsPerGame = 31.4;
  p->ShotsAgainstPerGame = -0.5;
  p->RealGoalsFor = 301;
  p->RealGoalsAgainst = 199;
  p->SavedDressedLists(GamePlan::SavedListElement(1, 5)) = 1;
  p->SavedDressedLists(GamePlan::SavedListElement(50, 1)) = 1;
  p->LastDressed(50) = 1;
  p->DressedListSaved = 1;
  p->AlternateNickname = "Leafs";
  p->Fix2023Marker = 98;
  p->GMIsComputer = 1;
  p->RosterChanged = 1;
  p->Rival = 42;
  p->String31520 = "kept as read";
  p->Bytes31970.bytes[29] = 0x99;

  const auto written = Encode(*p);
  // Byte by byte, so a failure names the offset of the misplaced field.
  for (std::size_t i = 0; i < image.size(); ++i) EXPECT_EQ(written[i], image[i]) << "byte " << i;

  const PlanPtr read = Decode(image);
  EXPECT_EQ(*read, *p);
  EXPECT_EQ(read->LineStrategyValue(30), -2);
  EXPECT_EQ(read->ShadowOpponent(5), 288);
  EXPECT_EQ(read->DressedDates(GamePlan::DressedDateElement(100, 50)), 412);
  EXPECT_EQ(read->ShotsPerGame, 31.4);
  EXPECT_EQ(read->ShotsAgainstPerGame, -0.5);
  EXPECT_EQ(read->FontName.Text(), "Arial");
  EXPECT_EQ(read->AlternateNickname.Text(), "Leafs");
}

TEST(GamePlan, EveryByteSurvivesAReadWriteCycle) {
  for (const auto& image : {Zeros(), Pattern()}) EXPECT_EQ(Encode(*Decode(image)), image);
}

// Disk offsets of the markers the plan's own tables handle and their values.
struct MarkerCase {
  int offset;
  std::uint8_t value;
};
// Written as plain offsets and values, apart from the plan's own tables, so that a change in those
// tables shows up here.
constexpr MarkerCase kContextFreeMarkers[] = {
    {31517, 123},  // Marker31517
    {31189, 99},   // Marker31189
    {31137, 123},  // Marker31137
    {31120, 99},   // Marker31120
    {30744, 77},   // UsageMarker
    {30745, 99},   // Marker30745
    {29958, 99},   // ShadowMarker
    {29957, 33},   // Marker29957
    {29951, 99},   // Marker29951
    {4949, 22},    // PullTimeMarker
    {73, 22},      // GoalieHookMarker
    {448, 99},     // LineStrategyMarker
    {31513, 199},  // ComputerControlMarker
};
// Markers whose defaults need the team, its players, the era or the coaching
// services; DefaultCoachMarker is the Integer at 2..3.
constexpr int kContextMarkerOffsets[] = {2, 3, 31491, 31168, 31118, 29953, 31136, 29955, 31512};

bool ApplyEveryGroup(GamePlan& p) {
  // Both functions have to run: with || the second would be skipped whenever the first had changed
  // something.
  bool changed = ApplyGamePlanMarkers(p);
  changed |= ApplyGamePlanAllTeamsMarkers(p);
  return changed;
}

// A plan of an older edition: every marker zero, stale values everywhere else.
PlanPtr OldPlan() {
  auto image = Pattern();
  for (const auto& m : kContextFreeMarkers) image[static_cast<std::size_t>(m.offset)] = 0;
  for (int offset : kContextMarkerOffsets) image[static_cast<std::size_t>(offset)] = 0;
  PlanPtr p = Decode(image);
  // Values outside their ranges, so the same pass also has to mend them: 9 becomes 4, and the two
  // zeros become 1 and 3.
  p->Forecheck = 9;
  p->PKForecheck = 0;
  p->ZoneEntry = 0;
  return p;
}

TEST(GamePlanMarkers, OldPlanGetsEveryContextFreeDefault) {
  PlanPtr p = OldPlan();
  const PlanPtr before = std::make_unique<GamePlan>(*p);
  EXPECT_TRUE(ApplyEveryGroup(*p));

  const auto image = Encode(*p);
  for (const auto& m : kContextFreeMarkers) EXPECT_EQ(image[static_cast<std::size_t>(m.offset)], m.value) << m.offset;
  // These markers must stay absent: setting one here would say that its group had been given
  // defaults when it had not.
  for (int offset : kContextMarkerOffsets) EXPECT_EQ(image[static_cast<std::size_t>(offset)], 0) << offset;

  EXPECT_EQ(p->Rival, 0);
  EXPECT_EQ(p->DressedListSaved, 0);
  for (int slot = 1; slot <= 50; ++slot) {
    EXPECT_EQ(p->LastDressed(slot), 0) << slot;
    for (int list = 1; list <= 5; ++list) {
      const int e = GamePlan::SavedListElement(slot, list);
      // Slots 1 to 25 are cleared; slots 26 to 50 keep what the plan held before the pass.
      EXPECT_EQ(p->SavedDressedLists(e), slot <= 25 ? 0 : before->SavedDressedLists(e)) << slot << "/" << list;
    }
  }
  // The name is padded with blanks to its full 30 bytes: 5 letters and 25 blanks.
  EXPECT_EQ(p->FontName.Raw(), "Arial" + std::string(25, ' '));
  EXPECT_EQ(p->OffZoneFaceoffForwards + p->OffZoneFaceoffDefence + p->DefZoneFaceoffForwards +
                p->DefZoneFaceoffDefence,
            0);
  const std::uint8_t lineUsage[] = {15, 10, 6, 3};
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(p->LineUsage(i), lineUsage[i - 1]);
  const std::uint8_t pairUsage[] = {15, 10, 6};
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(p->PairUsage(i), pairUsage[i - 1]);
  for (int i = 1; i <= 2; ++i) {
    EXPECT_EQ(p->PPUsage(i), i == 1 ? 15 : 10);
    EXPECT_EQ(p->PKUsage(i), i == 1 ? 15 : 10);
  }
  EXPECT_EQ(p->RotateLines, 1);
  EXPECT_EQ(p->FillFromDepth, 0);
  for (auto b : p->DailyLinePreference) EXPECT_EQ(b, 0);
  for (auto o : p->ShadowOpponent) EXPECT_EQ(o, 0);
  for (int e = 0; e < 10; ++e) {
    EXPECT_EQ(p->ShadowOffense(e), 0);
    EXPECT_EQ(p->ShadowDefense(e), 0);
  }
  EXPECT_EQ(p->UseDailyDressedList, 0);
  EXPECT_EQ(p->AllowComputerGM, 1);
  EXPECT_EQ(p->PullTrailingByOne, 80);
  EXPECT_EQ(p->PullTrailingByTwo, 100);
  for (int period = 1; period <= 3; ++period) EXPECT_EQ(p->GoalieHook(period), 0);
  EXPECT_EQ(p->GoalieHook(4), before->GoalieHook(4)) << "the fourth hook byte is reserved";
  for (int unit = 1; unit <= 30; ++unit) {
    EXPECT_EQ(p->LineStrategyA(unit), 0) << unit;
    // Units 11 to 16 are the penalty kill, where a value above 3 is out of range. The general
    // default of 4 would be mended to 1 there, so these units get 0 instead.
    EXPECT_EQ(p->LineStrategyB(unit), (unit >= 11 && unit <= 16) ? 0 : 4) << unit;
    EXPECT_EQ(p->LineStrategyValue(unit), 0) << unit;
  }
  EXPECT_EQ(p->GMIsComputer, 1);
  EXPECT_EQ(p->CoachIsComputer, 1);
  // The range repairs made at the same points.
  EXPECT_EQ(p->Forecheck, 4);
  EXPECT_EQ(p->PKForecheck, 1);
  EXPECT_EQ(p->ZoneEntry, 3);

  // Fields of the groups left to the loaders stay as they were.
  EXPECT_EQ(p->AlternateNickname, before->AlternateNickname);
  EXPECT_EQ(p->ShotsPerGame, before->ShotsPerGame);
  EXPECT_EQ(p->RealGoalsFor, before->RealGoalsFor);
  EXPECT_EQ(p->OvertimeUnitShape, before->OvertimeUnitShape);
  EXPECT_EQ(p->ActiveDefencemen, before->ActiveDefencemen);
  EXPECT_EQ(p->FaceoffTaker, before->FaceoffTaker);
  EXPECT_EQ(p->TeamNumber, before->TeamNumber);
  EXPECT_EQ(p->ForwardUnits, before->ForwardUnits);
}

TEST(GamePlanMarkers, ApplyingTwiceChangesNothingMore) {
  std::vector<PlanPtr> plans;
  plans.push_back(Decode(Zeros()));
  plans.push_back(OldPlan());
  for (PlanPtr& p : plans) {
    // The first pass has to report a change, or the false expected from the second would prove
    // nothing.
    ASSERT_TRUE(ApplyEveryGroup(*p));
    // The next load sees the marked plan with settings changed since.
    p->LineUsage(1) = 20;
    p->Rival = 5;
    p->PullTrailingByOne = 60;
    p->LineStrategyB(1) = 7;
    p->GMIsComputer = 0;
    // All five settings now differ from their defaults, such as 20 instead of 15 and 60 instead of
    // 80, so a group applied a second time would show in the bytes.
    const auto changed = Encode(*p);
    EXPECT_FALSE(ApplyEveryGroup(*p));
    EXPECT_EQ(Encode(*p), changed);
  }
}

// The range repairs run at every load, on plans whose markers are all present.
TEST(GamePlanMarkers, OutOfRangeSettingsAreMended) {
  struct Case {
    const char* what;
    void (*set)(GamePlan&);
    bool (*check)(const GamePlan&);
  };
  const Case cases[] = {
      {"Forecheck 0", [](GamePlan& p) { p.Forecheck = 0; }, [](const GamePlan& p) { return p.Forecheck == 4; }},
      {"Forecheck 8", [](GamePlan& p) { p.Forecheck = 8; }, [](const GamePlan& p) { return p.Forecheck == 4; }},
      {"Forecheck 7 kept", [](GamePlan& p) { p.Forecheck = 7; }, [](const GamePlan& p) { return p.Forecheck == 7; }},
      {"PKForecheck 4", [](GamePlan& p) { p.PKForecheck = 4; }, [](const GamePlan& p) { return p.PKForecheck == 1; }},
      {"PKForecheck -1", [](GamePlan& p) { p.PKForecheck = -1; }, [](const GamePlan& p) { return p.PKForecheck == 1; }},
      {"PKForecheck 3 kept", [](GamePlan& p) { p.PKForecheck = 3; }, [](const GamePlan& p) { return p.PKForecheck == 3; }},
      {"ZoneEntry 0", [](GamePlan& p) { p.ZoneEntry = 0; }, [](const GamePlan& p) { return p.ZoneEntry == 3; }},
      {"ZoneEntry 1 kept", [](GamePlan& p) { p.ZoneEntry = 1; }, [](const GamePlan& p) { return p.ZoneEntry == 1; }},
      {"RotateLines 2",
       [](GamePlan& p) {
         // An invalid RotateLines resets the pair: it becomes 1 and FillFromDepth is cleared. The
         // next case shows that a valid 1 leaves FillFromDepth alone.
         p.RotateLines = 2;
         p.FillFromDepth = 1;
       },
       [](const GamePlan& p) { return p.RotateLines == 1 && p.FillFromDepth == 0; }},
      {"RotateLines 1 with depth fill kept",
       [](GamePlan& p) {
         p.RotateLines = 1;
         p.FillFromDepth = 1;
       },
       [](const GamePlan& p) { return p.RotateLines == 1 && p.FillFromDepth == 1; }},
      {"penalty-kill unit forecheck above 3",
       [](GamePlan& p) {
         // Both ends of the range 11 to 16, one with 4, the lowest bad value.
         p.LineStrategyB(11) = 4;
         p.LineStrategyB(16) = 7;
       },
       [](const GamePlan& p) { return p.LineStrategyB(11) == 1 && p.LineStrategyB(16) == 1; }},
      {"other units keep a high forecheck",
       [](GamePlan& p) {
         // Units 10 and 17 lie just outside the range and keep 7, while 3 is the highest value a
         // unit inside it may keep.
         p.LineStrategyB(10) = 7;
         p.LineStrategyB(17) = 7;
         p.LineStrategyB(13) = 3;
       },
       [](const GamePlan& p) { return p.LineStrategyB(10) == 7 && p.LineStrategyB(17) == 7 && p.LineStrategyB(13) == 3; }},
  };
  for (const Case& c : cases) {
    PlanPtr p = Decode(Zeros());
    // The markers have to be in place before the case's value is set. Otherwise the defaults could
    // overwrite it, and the check would test them instead of the repair.
    ApplyEveryGroup(*p);
    c.set(*p);
    ApplyGamePlanMarkers(*p);
    EXPECT_TRUE(c.check(*p)) << c.what;
  }
}

TEST(GamePlan, OldFileIsRecognisedByItsLength) {
  struct Case {
    std::int64_t length;
    int highestTeam;
    bool old;
  };
  // Three conditions make a file old: more than 10000 bytes, at least one team in use, and less
  // than 24000 bytes (0.8 * 30000) per team up to the highest one. For 30 teams the limit is
  // 720000: 450000 bytes are old, 960000 are not.
  const Case cases[] = {
      {15000, 1, true},           // one old record, just over 10000 bytes
      {15000LL * 30, 30, true},
      {15000LL * 288, 288, true},
      {32000, 1, false},          // the current layout is never taken for the old one
      {32000LL * 30, 30, false},
      {10000, 1, false},          // not more than 10000 bytes
      {0, 0, false},
      {15000LL * 30, 0, false},   // no team in use
      {23999, 1, true},           // just under 0.8 x 30000 per team
      {24000, 1, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsOldGamePlanFile(c.length, c.highestTeam), c.old) << c.length << " bytes, team " << c.highestTeam;
  }
}

TEST(GamePlan, OldRecordKeepsItsFirst5001BytesAndGetsEveryLaterDefault) {
  const auto oldRecord = Pattern(15000);
  auto p = std::make_unique<GamePlan>();
  GamePlan::Layout().Read(Pattern(), *p);  // whatever the plan held before
  // The plan is full of other values first, so zeros after byte 5000 show that the rest was
  // cleared and not just left.
  ReadOldGamePlan(oldRecord, *p);

  const auto image = Encode(*p);
  for (int i = 0; i < 5001; ++i) ASSERT_EQ(image[static_cast<std::size_t>(i)], oldRecord[static_cast<std::size_t>(i)]) << i;
  for (int i = 5001; i < 32000; ++i) ASSERT_EQ(image[static_cast<std::size_t>(i)], 0) << i;
  // ForwardLineSets starts at 4950, so its element 50 is byte 5000, the last one kept, and element
  // 51 begins the cleared part.
  EXPECT_EQ(p->ForwardLineSets(50), oldRecord[5000]) << "the old records end inside the line sets";
  EXPECT_EQ(p->ForwardLineSets(51), 0);

  // At the next load every marker from Marker29951 on is absent.
  ApplyEveryGroup(*p);
  // Markers below byte 5001, such as the one at 4949, came over with the old record; those of the
  // groups checked here were cleared, so these groups get their defaults.
  EXPECT_EQ(p->AllowComputerGM, 1);
  EXPECT_EQ(p->FontName.Text(), "Arial");
  EXPECT_EQ(p->LineUsage(1), 15);
  EXPECT_EQ(p->GMIsComputer, 1);
  EXPECT_EQ(p->Marker31517, 123);
}

TEST(GamePlan, DefaultRealShotsPerGameComesFromTheEra) {
  struct Case {
    double goalsPerGame;
    double savePercentage;
    double shots;
  };
  // Shots are goals divided by the share that gets past the goalie, 1 - save percentage / 100,
  // rounded to one decimal: 3.0 / 0.1 = 30.0, and 2.95 / 0.094 = 31.38 gives 31.4. Rounding halves
  // to even would make 0.25 into 0.2.
  const Case cases[] = {
      {3.0, 90.0, 30.0},
      {2.95, 90.6, 31.4},  // 31.38... to one decimal
      {0.25, 0.0, 0.3},    // halves go away from zero
      {0.0, 0.0, 0.0},     // an empty era year
      {3.0, 100.0, 0.0},   // no shot gets in: no rate rather than a division by zero
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(DefaultRealShotsPerGame(c.goalsPerGame, c.savePercentage), c.shots)
        << c.goalsPerGame << " goals, " << c.savePercentage << "%";
  }
}

}  // namespace
}  // namespace kvx
