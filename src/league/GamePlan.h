#pragma once
// The game plan of "RKgameplan": one team's coaching record, 32000 bytes, record
// n = team n. The same disk image is the ".coa" game-plan exchange file. Records
// are large: keep them in a VbTable or on the heap, never in arrays on the stack.
//
// Flat arrays are indexed by element from 0, as the file lays them out; the
// static ...Element helpers turn (unit, slot), (slot, unit, set) and the like
// into that element.

#include <cstdint>
#include <span>

#include "platform/records/FixedTypes.h"
#include "platform/records/RecordLayout.h"

namespace kvx {

constexpr int kGamePlanRecordLength = 32000;
constexpr int kGamePlanDataLength = 31970;  // the last 30 bytes are never read

struct GamePlan {
  std::int16_t TeamNumber = 0;  // kept as the exchange file or the editor stored it
  std::int16_t DefaultCoachMarker = 0;  // marker kDefaultCoachMarkerValue (Integer)
  std::int16_t Forecheck = 0;  // 1..7; outside becomes 4 at load
  std::int16_t PKForecheck = 0;  // 1..3; outside becomes 1 at load
  std::int16_t DZDepth = 0;
  std::int16_t PKDZDepth = 0;
  std::int16_t DZAggressiveness = 0;
  std::int16_t PKDZAggressiveness = 0;
  std::uint8_t OffenseSystem = 0;  // 0 balanced, 1 point emphasis, 2 cycle low, 3 defensive
  std::uint8_t ZoneEntry = 0;  // 0 becomes 3 at load
  std::uint8_t NoAutoPullWhenHuman = 0;
  std::int16_t PullTrailingByTwo = 0;  // seconds left; default 100
  std::uint8_t WaitPossessionByTwo = 0;
  std::int16_t PullTrailingByOne = 0;  // seconds left; default 80
  std::uint8_t WaitPossessionByOne = 0;
  RawBytes<11> Byte25{};  // reserved
  std::uint8_t LineMatchBalanced = 0;
  std::uint8_t LineMatchDefVsScoring = 0;
  std::uint8_t StartPeriodLine = 0;  // list index + 1
  std::uint8_t StartPeriodPair = 0;  // list index + 1
  std::uint8_t RotateLines = 0;  // above 1 becomes 1 (with FillFromDepth 0) at load
  std::uint8_t FillFromDepth = 0;
  std::uint8_t Byte42 = 0;  // reserved
  std::uint8_t BreakoutAggressiveness = 0;
  // high potential, low potential, leading, trailing, overmatched, undermatched,
  // opponent forecheck below 2, opponent forecheck above 2
  VbArray<std::uint8_t, 1, 8> BreakoutAdjust{};
  std::uint8_t Byte52 = 0;  // reserved
  std::uint8_t MaxTwoForecheckers = 0;
  std::uint8_t MinOneForechecker = 0;
  std::uint8_t MaxPresetChangeOne = 0;
  VbArray<std::uint8_t, 1, 3> RaiseTrailingByOne{};  // under 5, 10, 15 minutes left
  VbArray<std::uint8_t, 1, 3> RaiseTrailingByTwo{};
  VbArray<std::uint8_t, 1, 3> LowerLeadingByOne{};
  VbArray<std::uint8_t, 1, 3> LowerLeadingByTwo{};
  std::uint8_t Byte68 = 0;  // reserved
  VbArray<std::uint8_t, 1, 4> GoalieHook{};  // periods 1, 2, 3 and later; (4) reserved
  std::uint8_t GoalieHookMarker = 0;  // marker 22
  VbArray<std::uint8_t, 0, 371> DailyStartingGoalie{};  // roster slot by DateElement
  std::uint8_t Byte446 = 0;  // reserved
  std::uint8_t IgnoreLineStrategy = 0;
  std::uint8_t LineStrategyMarker = 0;  // marker 99
  VbArray<std::uint8_t, 1, 30> LineStrategyA{};  // by unit
  VbArray<std::uint8_t, 1, 30> LineStrategyB{};  // by unit
  VbArray<std::int16_t, 1, 30> LineStrategyValue{};  // by unit
  RawBytes<180> Byte569{};  // reserved
  VbArray<std::uint8_t, 1, 50> AlwaysActive{};  // by slot: copies of player bytes
  VbArray<std::uint8_t, 1, 50> EmergencyOnly{};
  VbArray<std::uint8_t, 1, 50> PlayerStatus{};
  VbArray<std::uint8_t, 0, 1499> ForwardUnits{};  // position code by UnitElement
  VbArray<std::uint8_t, 0, 1499> DefenceUnits{};  // by UnitElement
  // Sixteen per-slot copies of player bytes by SlotCopyElement: XADepth,
  // ShootoutOrder, LWDepth, RWDepth, CDepth, DDepth, GDepth, PPLWDepth, PPRWDepth,
  // PPCDepth, PPDDepth, PKLWDepth, PKCDepth, PKRWDepth, TendencyMark, ShotTendency.
  VbArray<std::uint8_t, 0, 799> DepthCopy{};
  RawBytes<100> Byte4699{};  // reserved
  // PenetrateTendency, DeflectTendency, RushTendency by SlotCopyElement.
  VbArray<std::uint8_t, 0, 149> UsagePrefCopy{};
  std::uint8_t PullTimeMarker = 0;  // marker 22
  VbArray<std::uint8_t, 0, 7499> ForwardLineSets{};  // five saved sets by LineSetElement
  VbArray<std::uint8_t, 0, 7499> DefenceLineSets{};  // by LineSetElement
  VbArray<std::int16_t, 0, 4999> DressedDates{};  // month x 100 + day by DressedDateElement
  std::uint8_t AllowComputerGM = 0;
  std::uint8_t Marker29951 = 0;  // marker 99
  std::uint8_t ActiveDefencemen = 0;  // list index 0..2
  std::uint8_t Marker29953 = 0;  // marker kMarker29953Value
  std::uint8_t FaceoffTaker = 0;  // 0 always the centre, 1 top-rated players more often
  std::uint8_t Marker29955 = 0;  // marker kMarker29955Value
  std::uint8_t UseDailyDressedList = 0;
  std::uint8_t Marker29957 = 0;  // marker 33
  std::uint8_t ShadowMarker = 0;  // marker 99
  VbArray<std::int16_t, 1, 5> ShadowOpponent{};  // team numbers, 0 = none
  VbArray<std::uint8_t, 0, 9> ShadowOffense{};  // by ShadowElement
  VbArray<std::uint8_t, 0, 9> ShadowDefense{};  // by ShadowElement
  std::uint8_t Byte29989 = 0;  // reserved
  std::uint8_t UsageBlockMarker = 0;  // kUsageBlockMarkerValue = UsageCopy filled by the export
  // Twelve per-slot copies by SlotCopyElement: PullFatigue, (2) reserved, then
  // the player bytes UsageFlag1462 .. PreferredSide.
  VbArray<std::uint8_t, 0, 599> UsageCopy{};
  RawBytes<152> Byte30591{};  // reserved
  std::uint8_t Byte30743 = 0;  // read by the line selection
  std::uint8_t UsageMarker = 0;  // marker 77
  std::uint8_t Marker30745 = 0;  // marker 99
  VbArray<std::uint8_t, 0, 371> DailyLinePreference{};  // by DateElement
  std::uint8_t Marker31118 = 0;  // marker kMarker31118Value
  std::uint8_t OvertimeUnitShape = 0;  // 1 or 2
  std::uint8_t Marker31120 = 0;  // marker 99
  std::uint8_t OffZoneFaceoffForwards = 0;  // 0 no preference, 1..4
  std::uint8_t OffZoneFaceoffDefence = 0;  // 0, 1..3
  std::uint8_t DefZoneFaceoffForwards = 0;
  std::uint8_t DefZoneFaceoffDefence = 0;
  VbArray<std::uint8_t, 1, 4> LineUsage{};  // forward lines 1..4
  VbArray<std::uint8_t, 1, 3> PairUsage{};  // defence pairs 1..3
  VbArray<std::uint8_t, 1, 2> PPUsage{};
  VbArray<std::uint8_t, 1, 2> PKUsage{};
  std::uint8_t Marker31136 = 0;  // marker kMarker31136Value
  std::uint8_t Marker31137 = 0;  // marker 123
  FixedString<30> FontName;
  std::uint8_t RealStatsMarker = 0;  // marker kRealStatsMarkerValue
  double ShotsPerGame = 0;  // real life
  double ShotsAgainstPerGame = 0;
  std::int16_t RealGoalsFor = 0;
  std::int16_t RealGoalsAgainst = 0;
  std::uint8_t Marker31189 = 0;  // marker 99
  VbArray<std::uint8_t, 0, 249> SavedDressedLists{};  // 1 = dressed, by SavedListElement
  VbArray<std::uint8_t, 1, 50> LastDressed{};  // by slot: dressed in the last game
  std::uint8_t DressedListSaved = 0;  // 1 = LastDressed holds the last game's list
  std::uint8_t Marker31491 = 0;  // marker kMarker31491Value
  FixedString<20> AlternateNickname;
  std::uint8_t Fix2023Marker = 0;  // marker kFix2023MarkerValue
  std::uint8_t ComputerControlMarker = 0;  // marker 199 (all-teams loader)
  std::uint8_t GMIsComputer = 0;
  std::uint8_t CoachIsComputer = 0;
  std::uint8_t RosterChanged = 0;  // 1 = the next side load rebuilds units and depth, then stores 0
  std::uint8_t Marker31517 = 0;  // marker 123
  std::int16_t Rival = 0;  // team number, 0 = none
  FixedString<450> String31520;  // reserved
  RawBytes<kGamePlanRecordLength - kGamePlanDataLength> Bytes31970{};  // never read; kept as read

  // Date bytes: day 1..31, month 1..12 (the season month for the starting goalie
  // and the line preference: 1 = September).
  static constexpr int DateElement(int month, int day) { return (day - 1) * 12 + (month - 1); }
  // ForwardUnits, DefenceUnits: unit 1..30, slot 1..50.
  static constexpr int UnitElement(int unit, int slot) { return (unit - 1) * 50 + (slot - 1); }
  // DepthCopy, UsagePrefCopy, UsageCopy: copy array 1.., slot 1..50.
  static constexpr int SlotCopyElement(int array, int slot) { return (array - 1) * 50 + (slot - 1); }
  // ForwardLineSets, DefenceLineSets: slot 1..50, unit 1..30, set 1..5.
  static constexpr int LineSetElement(int slot, int unit, int set) {
    return (slot - 1) * 150 + (unit - 1) * 5 + (set - 1);
  }
  // DressedDates: date entry 1..100, slot 1..50.
  static constexpr int DressedDateElement(int entry, int slot) { return (entry - 1) * 50 + (slot - 1); }
  // ShadowOffense, ShadowDefense: choice 1..2 against shadowed opponent 1..5.
  static constexpr int ShadowElement(int choice, int opponent) { return (choice - 1) * 5 + (opponent - 1); }
  // SavedDressedLists: slot 1..50, list 1..5.
  static constexpr int SavedListElement(int slot, int list) { return (slot - 1) * 5 + (list - 1); }

  bool operator==(const GamePlan&) const = default;
  static const RecordLayout<GamePlan>& Layout();
};

// Marker values whose defaults need the team, its players, the era table or the
// coaching services; the loaders apply them themselves:
//   DefaultCoachMarker   44  (Integer) default coaching strategy, depth charts and lines built
//   Marker31491         199  AlternateNickname = the team's (trimmed) nickname
//   RealStatsMarker     133  shots for and against per game from the era table
//                            (DefaultRealShotsPerGame), real goals 0; both loaders
//   Marker31118          44  OvertimeUnitShape 1, or 2 for a season year before 2015
//   Marker29953         123  ActiveDefencemen from the season year and the defencemen
//   Marker31136          55  high-minute forwards also placed on forward line 4
//   Marker29955          77  FaceoffTaker from the team's busiest faceoff man
//   Fix2023Marker        98  units rebuilt once, for teams of season year 2023 only
constexpr std::int16_t kDefaultCoachMarkerValue = 44;
constexpr std::uint8_t kMarker31491Value = 199;
constexpr std::uint8_t kRealStatsMarkerValue = 133;
constexpr std::uint8_t kMarker31118Value = 44;
constexpr std::uint8_t kMarker29953Value = 123;
constexpr std::uint8_t kMarker31136Value = 55;
constexpr std::uint8_t kMarker29955Value = 77;
constexpr std::uint8_t kFix2023MarkerValue = 98;
// Not a load marker: the exchange-file export writes it when UsageCopy is filled.
constexpr std::uint8_t kUsageBlockMarkerValue = 199;

// The real-life shots per game an era gives when a plan has none: goals per game
// over the share of shots that beat the goalie, to one decimal.
double DefaultRealShotsPerGame(double goalsPerGame, double savePercentage);

// The marker groups whose defaults need nothing but the plan, in runs at the
// points where the side loader meets them:
// right after reading the plan (with Marker31491, RealStatsMarker and Marker31118),
std::span<const MarkerGroup<GamePlan>> GamePlanMarkerGroupsOnRead();
// after the team's arena, uniform and photo markers,
std::span<const MarkerGroup<GamePlan>> GamePlanStrategyMarkerGroups();
// before the coaching defaults are built,
std::span<const MarkerGroup<GamePlan>> GamePlanGoalieHookMarkerGroups();
// after the coaching defaults (which set the line strategies their own way first),
std::span<const MarkerGroup<GamePlan>> GamePlanLineStrategyMarkerGroups();
// and in the all-teams loader only.
std::span<const MarkerGroup<GamePlan>> GamePlanAllTeamsMarkerGroups();

// Each run with the range repairs the loader makes at the same point. They
// return true when the plan changed.
// OnRead groups; RotateLines above 1 becomes 1 with FillFromDepth 0.
bool ApplyGamePlanMarkersOnRead(GamePlan& plan);
// Strategy groups; PKForecheck outside 1..3 becomes 1, Forecheck outside 1..7 becomes 4.
bool ApplyGamePlanStrategyMarkers(GamePlan& plan);
// GoalieHookMarker; ZoneEntry 0 becomes 3.
bool ApplyGamePlanGoalieHookMarker(GamePlan& plan);
// LineStrategyMarker; for units 11..16 a LineStrategyB above 3 becomes 1.
bool ApplyGamePlanLineStrategyMarker(GamePlan& plan);
// ComputerControlMarker: computer general manager and coach.
bool ApplyGamePlanAllTeamsMarkers(GamePlan& plan);
// The four side-loader runs above in their order, for a plan whose context
// markers are handled elsewhere (the side loader itself calls the runs at its
// own steps, because its coaching defaults come between them).
bool ApplyGamePlanMarkers(GamePlan& plan);

// ---- the older edition's file ----
// Game plans used to be records of 15000 bytes of which the first 5001 were used,
// laid out exactly as offsets 0..5000 of GamePlan (ending inside ForwardLineSets).
constexpr int kOldGamePlanRecordLength = 15000;
constexpr int kOldGamePlanDataLength = 5001;

// A game-plan file holds the old records when it is longer than 10000 bytes and
// shorter than 0.8 x 30000 bytes per team up to the highest team in use.
bool IsOldGamePlanFile(std::int64_t fileLength, int highestTeamInUse);
// The plan an old record converts to: its first 5001 bytes, zero from there on,
// so every later marker is absent and its defaults apply at the next load.
void ReadOldGamePlan(std::span<const std::uint8_t> oldRecord, GamePlan& plan);

}  // namespace kvx
