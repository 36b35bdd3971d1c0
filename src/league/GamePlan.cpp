/*
 * Maps a team's game plan to its fixed record and brings plans read from disk into a usable state.
 * Tables of marker groups pair a marker byte with the defaults of the fields it guards, and the
 * Apply functions run one table each, with range repairs after some of them. Each returns whether
 * it changed the plan, and ApplyGamePlanMarkers joins four of these results. The group for all
 * teams stays outside that chain and has to be applied by its own call.
 */
#include "league/GamePlan.h"

#include <algorithm>

#include "platform/text/Basic.h"

namespace kvx {

const RecordLayout<GamePlan>& GamePlan::Layout() {
  // Each entry gives byte offset, length, name and member. The fields follow one another without
  // padding, so an entry starts where the one before it ends: DailyStartingGoalie at 74 with 372
  // bytes is followed by 446. Changing one length shifts every later field and makes existing
  // files read wrongly; the last entry carries the bytes after the data up to the full record
  // length.
  static const RecordLayout<GamePlan> layout{kGamePlanRecordLength, {
        {0, 2, "TeamNumber", &GamePlan::TeamNumber},
        {2, 2, "DefaultCoachMarker", &GamePlan::DefaultCoachMarker},
        {4, 2, "Forecheck", &GamePlan::Forecheck},
        {6, 2, "PKForecheck", &GamePlan::PKForecheck},
        {8, 2, "DZDepth", &GamePlan::DZDepth},
        {10, 2, "PKDZDepth", &GamePlan::PKDZDepth},
        {12, 2, "DZAggressiveness", &GamePlan::DZAggressiveness},
        {14, 2, "PKDZAggressiveness", &GamePlan::PKDZAggressiveness},
        {16, 1, "OffenseSystem", &GamePlan::OffenseSystem},
        {17, 1, "ZoneEntry", &GamePlan::ZoneEntry},
        {18, 1, "NoAutoPullWhenHuman", &GamePlan::NoAutoPullWhenHuman},
        {19, 2, "PullTrailingByTwo", &GamePlan::PullTrailingByTwo},
        {21, 1, "WaitPossessionByTwo", &GamePlan::WaitPossessionByTwo},
        {22, 2, "PullTrailingByOne", &GamePlan::PullTrailingByOne},
        {24, 1, "WaitPossessionByOne", &GamePlan::WaitPossessionByOne},
        {25, 11, "Byte25", &GamePlan::Byte25},
        {36, 1, "LineMatchBalanced", &GamePlan::LineMatchBalanced},
        {37, 1, "LineMatchDefVsScoring", &GamePlan::LineMatchDefVsScoring},
        {38, 1, "StartPeriodLine", &GamePlan::StartPeriodLine},
        {39, 1, "StartPeriodPair", &GamePlan::StartPeriodPair},
        {40, 1, "RotateLines", &GamePlan::RotateLines},
        {41, 1, "FillFromDepth", &GamePlan::FillFromDepth},
        {42, 1, "Byte42", &GamePlan::Byte42},
        {43, 1, "BreakoutAggressiveness", &GamePlan::BreakoutAggressiveness},
        {44, 8, "BreakoutAdjust", &GamePlan::BreakoutAdjust},
        {52, 1, "Byte52", &GamePlan::Byte52},
        {53, 1, "MaxTwoForecheckers", &GamePlan::MaxTwoForecheckers},
        {54, 1, "MinOneForechecker", &GamePlan::MinOneForechecker},
        {55, 1, "MaxPresetChangeOne", &GamePlan::MaxPresetChangeOne},
        {56, 3, "RaiseTrailingByOne", &GamePlan::RaiseTrailingByOne},
        {59, 3, "RaiseTrailingByTwo", &GamePlan::RaiseTrailingByTwo},
        {62, 3, "LowerLeadingByOne", &GamePlan::LowerLeadingByOne},
        {65, 3, "LowerLeadingByTwo", &GamePlan::LowerLeadingByTwo},
        {68, 1, "Byte68", &GamePlan::Byte68},
        {69, 4, "GoalieHook", &GamePlan::GoalieHook},
        {73, 1, "GoalieHookMarker", &GamePlan::GoalieHookMarker},
        {74, 372, "DailyStartingGoalie", &GamePlan::DailyStartingGoalie},
        {446, 1, "Byte446", &GamePlan::Byte446},
        {447, 1, "IgnoreLineStrategy", &GamePlan::IgnoreLineStrategy},
        {448, 1, "LineStrategyMarker", &GamePlan::LineStrategyMarker},
        {449, 30, "LineStrategyA", &GamePlan::LineStrategyA},
        {479, 30, "LineStrategyB", &GamePlan::LineStrategyB},
        {509, 60, "LineStrategyValue", &GamePlan::LineStrategyValue},
        {569, 180, "Byte569", &GamePlan::Byte569},
        {749, 50, "AlwaysActive", &GamePlan::AlwaysActive},
        {799, 50, "EmergencyOnly", &GamePlan::EmergencyOnly},
        {849, 50, "PlayerStatus", &GamePlan::PlayerStatus},
        {899, 1500, "ForwardUnits", &GamePlan::ForwardUnits},
        {2399, 1500, "DefenceUnits", &GamePlan::DefenceUnits},
        {3899, 800, "DepthCopy", &GamePlan::DepthCopy},
        {4699, 100, "Byte4699", &GamePlan::Byte4699},
        {4799, 150, "UsagePrefCopy", &GamePlan::UsagePrefCopy},
        {4949, 1, "PullTimeMarker", &GamePlan::PullTimeMarker},
        {4950, 7500, "ForwardLineSets", &GamePlan::ForwardLineSets},
        {12450, 7500, "DefenceLineSets", &GamePlan::DefenceLineSets},
        {19950, 10000, "DressedDates", &GamePlan::DressedDates},
        {29950, 1, "AllowComputerGM", &GamePlan::AllowComputerGM},
        {29951, 1, "Marker29951", &GamePlan::Marker29951},
        {29952, 1, "ActiveDefencemen", &GamePlan::ActiveDefencemen},
        {29953, 1, "Marker29953", &GamePlan::Marker29953},
        {29954, 1, "FaceoffTaker", &GamePlan::FaceoffTaker},
        {29955, 1, "Marker29955", &GamePlan::Marker29955},
        {29956, 1, "UseDailyDressedList", &GamePlan::UseDailyDressedList},
        {29957, 1, "Marker29957", &GamePlan::Marker29957},
        {29958, 1, "ShadowMarker", &GamePlan::ShadowMarker},
        {29959, 10, "ShadowOpponent", &GamePlan::ShadowOpponent},
        {29969, 10, "ShadowOffense", &GamePlan::ShadowOffense},
        {29979, 10, "ShadowDefense", &GamePlan::ShadowDefense},
        {29989, 1, "Byte29989", &GamePlan::Byte29989},
        {29990, 1, "UsageBlockMarker", &GamePlan::UsageBlockMarker},
        {29991, 600, "UsageCopy", &GamePlan::UsageCopy},
        {30591, 152, "Byte30591", &GamePlan::Byte30591},
        {30743, 1, "Byte30743", &GamePlan::Byte30743},
        {30744, 1, "UsageMarker", &GamePlan::UsageMarker},
        {30745, 1, "Marker30745", &GamePlan::Marker30745},
        {30746, 372, "DailyLinePreference", &GamePlan::DailyLinePreference},
        {31118, 1, "Marker31118", &GamePlan::Marker31118},
        {31119, 1, "OvertimeUnitShape", &GamePlan::OvertimeUnitShape},
        {31120, 1, "Marker31120", &GamePlan::Marker31120},
        {31121, 1, "OffZoneFaceoffForwards", &GamePlan::OffZoneFaceoffForwards},
        {31122, 1, "OffZoneFaceoffDefence", &GamePlan::OffZoneFaceoffDefence},
        {31123, 1, "DefZoneFaceoffForwards", &GamePlan::DefZoneFaceoffForwards},
        {31124, 1, "DefZoneFaceoffDefence", &GamePlan::DefZoneFaceoffDefence},
        {31125, 4, "LineUsage", &GamePlan::LineUsage},
        {31129, 3, "PairUsage", &GamePlan::PairUsage},
        {31132, 2, "PPUsage", &GamePlan::PPUsage},
        {31134, 2, "PKUsage", &GamePlan::PKUsage},
        {31136, 1, "Marker31136", &GamePlan::Marker31136},
        {31137, 1, "Marker31137", &GamePlan::Marker31137},
        {31138, 30, "FontName", &GamePlan::FontName},
        {31168, 1, "RealStatsMarker", &GamePlan::RealStatsMarker},
        {31169, 8, "ShotsPerGame", &GamePlan::ShotsPerGame},
        {31177, 8, "ShotsAgainstPerGame", &GamePlan::ShotsAgainstPerGame},
        {31185, 2, "RealGoalsFor", &GamePlan::RealGoalsFor},
        {31187, 2, "RealGoalsAgainst", &GamePlan::RealGoalsAgainst},
        {31189, 1, "Marker31189", &GamePlan::Marker31189},
        {31190, 250, "SavedDressedLists", &GamePlan::SavedDressedLists},
        {31440, 50, "LastDressed", &GamePlan::LastDressed},
        {31490, 1, "DressedListSaved", &GamePlan::DressedListSaved},
        {31491, 1, "Marker31491", &GamePlan::Marker31491},
        {31492, 20, "AlternateNickname", &GamePlan::AlternateNickname},
        {31512, 1, "Fix2023Marker", &GamePlan::Fix2023Marker},
        {31513, 1, "ComputerControlMarker", &GamePlan::ComputerControlMarker},
        {31514, 1, "GMIsComputer", &GamePlan::GMIsComputer},
        {31515, 1, "CoachIsComputer", &GamePlan::CoachIsComputer},
        {31516, 1, "RosterChanged", &GamePlan::RosterChanged},
        {31517, 1, "Marker31517", &GamePlan::Marker31517},
        {31518, 2, "Rival", &GamePlan::Rival},
        {31520, 450, "String31520", &GamePlan::String31520},
        {kGamePlanDataLength, kGamePlanRecordLength - kGamePlanDataLength, "Bytes31970", &GamePlan::Bytes31970},
  }};
  return layout;
}

// Derives shots from goals: the share of shots that go in is 100 minus the save percentage, over
// 100. With 3 goals a game and 90 percent saved, a tenth go in, which gives 30 shots.
double DefaultRealShotsPerGame(double goalsPerGame, double savePercentage) {
  // An era that lets no shot in has no shot rate to derive; the old program
  // stopped with a division error here.
  if (savePercentage >= 100) return 0;
  // Going through text rounds to one decimal: 3 goals at 90.6 percent give 31.91..., stored as
  // 31.9.
  return Val(Format(goalsPerGame / ((100 - savePercentage) / 100), "#0.0"));
}

namespace {

// Defaults behind UsageMarker. RotateLines and FillFromDepth have no marker of their own and are
// reset together with the usage figures.
void SetDefaultUsage(GamePlan& p) {
  p.LineUsage(1) = 15;
  p.LineUsage(2) = 10;
  p.LineUsage(3) = 6;
  p.LineUsage(4) = 3;
  p.PairUsage(1) = 15;
  p.PairUsage(2) = 10;
  p.PairUsage(3) = 6;
  p.PPUsage(1) = 15;
  p.PPUsage(2) = 10;
  p.PKUsage(1) = 15;
  p.PKUsage(2) = 10;
  p.RotateLines = 1;
  p.FillFromDepth = 0;
}

// Groups applied by ApplyGamePlanMarkersOnRead. Each holds a marker byte, the value that belongs
// in it and the function that sets the defaults of its fields, so a new group needs a marker byte
// no other group uses.
constexpr MarkerGroup<GamePlan> kMarkerGroupsOnRead[] = {
    {"Marker31517", &GamePlan::Marker31517, 123, [](GamePlan& p) { p.Rival = 0; }},
    // Only the lists of slots 1..25; those of slots 26..50 stay as read.
    {"Marker31189", &GamePlan::Marker31189, 99,
     [](GamePlan& p) {
       p.DressedListSaved = 0;
       for (int slot = 1; slot <= 25; ++slot) {
         for (int list = 1; list <= 5; ++list) p.SavedDressedLists(GamePlan::SavedListElement(slot, list)) = 0;
       }
       // Unlike the lists above, this array is cleared over its whole length.
       p.LastDressed.Fill(0);
     }},
    {"Marker31137", &GamePlan::Marker31137, 123, [](GamePlan& p) { p.FontName = "Arial"; }},
    {"Marker31120", &GamePlan::Marker31120, 99,
     [](GamePlan& p) {
       p.OffZoneFaceoffForwards = 0;
       p.OffZoneFaceoffDefence = 0;
       p.DefZoneFaceoffForwards = 0;
       p.DefZoneFaceoffDefence = 0;
     }},
    {"UsageMarker", &GamePlan::UsageMarker, 77, &SetDefaultUsage},
    {"Marker30745", &GamePlan::Marker30745, 99, [](GamePlan& p) { p.DailyLinePreference.Fill(0); }},
};

// Groups applied by ApplyGamePlanStrategyMarkers, before it checks the two forecheck settings,
// which have no marker here.
constexpr MarkerGroup<GamePlan> kStrategyMarkerGroups[] = {
    {"ShadowMarker", &GamePlan::ShadowMarker, 99,
     [](GamePlan& p) {
       p.ShadowOpponent.Fill(0);
       p.ShadowOffense.Fill(0);
       p.ShadowDefense.Fill(0);
     }},
    {"Marker29957", &GamePlan::Marker29957, 33, [](GamePlan& p) { p.UseDailyDressedList = 0; }},
    {"Marker29951", &GamePlan::Marker29951, 99, [](GamePlan& p) { p.AllowComputerGM = 1; }},
    {"PullTimeMarker", &GamePlan::PullTimeMarker, 22,
     [](GamePlan& p) {
       p.PullTrailingByOne = 80;
       p.PullTrailingByTwo = 100;
     }},
};

constexpr MarkerGroup<GamePlan> kGoalieHookMarkerGroups[] = {
    // The fourth byte is reserved and stays as read.
    {"GoalieHookMarker", &GamePlan::GoalieHookMarker, 22,
     [](GamePlan& p) {
       for (int period = 1; period <= 3; ++period) p.GoalieHook(period) = 0;
     }},
};

constexpr MarkerGroup<GamePlan> kLineStrategyMarkerGroups[] = {
    // Penalty-kill units (11..16) start without a forecheck setting.
    {"LineStrategyMarker", &GamePlan::LineStrategyMarker, 99,
     [](GamePlan& p) {
       for (int unit = 1; unit <= 30; ++unit) {
         p.LineStrategyA(unit) = 0;
         // Units 10 and 17 get 4, units 11 to 16 get 0. A 4 would not last in those six:
         // ApplyGamePlanLineStrategyMarker accepts at most 3 there and would turn it into 1.
         p.LineStrategyB(unit) = (unit >= 11 && unit <= 16) ? 0 : 4;
         p.LineStrategyValue(unit) = 0;
       }
     }},
};

// Kept apart from the other tables because ApplyGamePlanMarkers does not run it; a plan that went
// through that function alone keeps its GMIsComputer and CoachIsComputer as they were.
constexpr MarkerGroup<GamePlan> kAllTeamsMarkerGroups[] = {
    {"ComputerControlMarker", &GamePlan::ComputerControlMarker, 199,
     [](GamePlan& p) {
       p.GMIsComputer = 1;
       p.CoachIsComputer = 1;
     }},
};

// Replaces an out-of-range value and returns true only when the field really changed. A field that
// already holds the replacement reports nothing, so the callers' changed flag stays exact. The
// caller works out the range test itself, before the call.
template <class T>
bool Mend(T& field, bool outOfRange, T replacement) {
  if (!outOfRange || field == replacement) return false;
  field = replacement;
  return true;
}

}  // namespace

// The spans point at constant tables that live as long as the program, so callers may keep them.
std::span<const MarkerGroup<GamePlan>> GamePlanMarkerGroupsOnRead() { return kMarkerGroupsOnRead; }
std::span<const MarkerGroup<GamePlan>> GamePlanStrategyMarkerGroups() { return kStrategyMarkerGroups; }
std::span<const MarkerGroup<GamePlan>> GamePlanGoalieHookMarkerGroups() { return kGoalieHookMarkerGroups; }
std::span<const MarkerGroup<GamePlan>> GamePlanLineStrategyMarkerGroups() { return kLineStrategyMarkerGroups; }
std::span<const MarkerGroup<GamePlan>> GamePlanAllTeamsMarkerGroups() { return kAllTeamsMarkerGroups; }

bool ApplyGamePlanMarkersOnRead(GamePlan& p) {
  bool changed = ApplyMarkerGroups<GamePlan>(p, GamePlanMarkerGroupsOnRead());
  // Runs after the groups, since the usage defaults may just have set RotateLines to 1. The values
  // 0 and 1 are kept together with FillFromDepth; a 2 becomes 1 and clears FillFromDepth as well.
  if (p.RotateLines > 1) {
    p.RotateLines = 1;
    p.FillFromDepth = 0;
    changed = true;
  }
  return changed;
}

bool ApplyGamePlanStrategyMarkers(GamePlan& p) {
  bool changed = ApplyMarkerGroups<GamePlan>(p, GamePlanStrategyMarkerGroups());
  // The |= makes every repair run even when an earlier one already changed the plan; a
  // short-circuiting || would skip it. The type is spelled out because the int literal and the
  // 16-bit field would otherwise deduce different types. A PKForecheck of 0 or 4 becomes 1.
  changed |= Mend<std::int16_t>(p.PKForecheck, p.PKForecheck < 1 || p.PKForecheck > 3, 1);
  // A Forecheck of 0 or 8 becomes 4, the middle of the range 1 to 7.
  changed |= Mend<std::int16_t>(p.Forecheck, p.Forecheck < 1 || p.Forecheck > 7, 4);
  return changed;
}

bool ApplyGamePlanGoalieHookMarker(GamePlan& p) {
  bool changed = ApplyMarkerGroups<GamePlan>(p, GamePlanGoalieHookMarkerGroups());
  // Only 0 counts as unset and becomes 3; other values pass without an upper limit.
  changed |= Mend<std::uint8_t>(p.ZoneEntry, p.ZoneEntry == 0, 3);
  return changed;
}

bool ApplyGamePlanLineStrategyMarker(GamePlan& p) {
  bool changed = ApplyMarkerGroups<GamePlan>(p, GamePlanLineStrategyMarkerGroups());
  // Checks the penalty-kill units alone, after the group has set its defaults. The default 0
  // passes, as do 1 to 3, while a 4 becomes 1; the other units keep whatever they hold.
  for (int unit = 11; unit <= 16; ++unit) {
    changed |= Mend<std::uint8_t>(p.LineStrategyB(unit), p.LineStrategyB(unit) > 3, 1);
  }
  return changed;
}

bool ApplyGamePlanAllTeamsMarkers(GamePlan& p) { return ApplyMarkerGroups<GamePlan>(p, GamePlanAllTeamsMarkerGroups()); }

// Runs the four steps that belong to a single plan. They touch separate fields, so none undoes
// another's work, and a true result means the plan no longer matches what was read.
bool ApplyGamePlanMarkers(GamePlan& p) {
  bool changed = ApplyGamePlanMarkersOnRead(p);
  changed |= ApplyGamePlanStrategyMarkers(p);
  changed |= ApplyGamePlanGoalieHookMarker(p);
  changed |= ApplyGamePlanLineStrategyMarker(p);
  return changed;
}

bool IsOldGamePlanFile(std::int64_t fileLength, int highestTeamInUse) {
  // A file counts as old when it is shorter than four fifths of 30000 bytes per team. With 30
  // teams the limit is 720000: a file of 600000 bytes is old, one of 900000 is not. Files of 10000
  // bytes or less never count as old, whatever the number of teams, and neither does any file when
  // the highest team is 0.
  return fileLength > 10000 && static_cast<double>(fileLength) < 0.8 * 30000.0 * highestTeamInUse;
}

void ReadOldGamePlan(std::span<const std::uint8_t> oldRecord, GamePlan& plan) {
  // Takes the smaller of the two lengths, because first() must not ask for more bytes than the
  // record holds. Anything beyond the old data length is left out, so it cannot land in fields of
  // the current layout.
  const std::size_t used = std::min<std::size_t>(oldRecord.size(), kOldGamePlanDataLength);
  // The current layout serves for old records too, which relies on the leading fields keeping
  // their offsets. No markers are applied here; that is left to the caller.
  GamePlan::Layout().Read(oldRecord.first(used), plan);
}

}  // namespace kvx
