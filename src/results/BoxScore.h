#pragma once
// The box score file: four records of 30000 bytes that keep one game (the kept
// box of a played league game, the scratch copies shown at once, a saved game in
// progress, and four records per game of the game exchange file). Record 1 holds
// the score, team totals, every player's game line and the in-game state that a
// resumed game needs; record 2 the scoring and penalty summaries and the event
// table; records 3 and 4 the play-by-play of the game, 350 lines each.
//
// Index conventions of the arrays: a per-player array has 100 elements, element
// (side - 1) x 50 + (slot - 1); here it is a VbArray2 indexed (slot, side), the
// first index varying fastest as on disk. Two-index tables name their order in
// the comment beside them. Byte fields hold 0..255; what is stored for values
// that do not fit is documented beside each such field and in BoxScoreFile.h.

#include <cstdint>

#include "league/LeagueState.h"
#include "platform/records/RecordLayout.h"

namespace kvx {

constexpr int kBoxRecordLength = 30000;
constexpr int kBoxReportLines = 140;     // text box score lines kept (the array has 150)
constexpr int kBoxScoringLines = 30;
constexpr int kBoxPenaltyLines = 50;
constexpr int kBoxEvents = 300;
constexpr int kBoxEventTexts = 290;
constexpr int kBoxPbpLinesPerRecord = 350;

template <class T>
using BoxPlayers = VbArray2<T, 1, kRosterSlots, 1, 2>;  // (slot, side)
template <class T>
using BoxSides = VbArray<T, 1, 2>;

// One player's line of the game (his current-game statistics).
struct BoxPlayerGameLine {
  std::uint8_t GP = 0;
  std::uint8_t Starts = 0;
  std::uint8_t Goals = 0;
  std::uint8_t Assists = 0;
  std::uint8_t PlusMinus = 0;  // plus/minus + 20, kept within 0..255
  std::uint8_t PIM = 0;
  std::int16_t TOI = 0;
  std::int16_t PPTOI = 0;
  std::int16_t PKTOI = 0;
  std::uint8_t Shifts = 0;
  std::uint8_t SOG = 0;
  std::uint8_t PPG = 0;
  std::uint8_t PPA = 0;
  std::uint8_t SHG = 0;
  std::uint8_t SHA = 0;
  std::uint8_t FOW = 0;
  std::uint8_t FOL = 0;
  std::uint8_t GWG = 0;
  std::uint8_t MissedShots = 0;
  std::uint8_t PenShotAtt = 0;
  std::uint8_t PenShotGoals = 0;
  std::uint8_t Giveaways = 0;
  std::uint8_t ENG = 0;
  std::uint8_t Hits = 0;
  std::uint8_t Blocks = 0;
  std::uint8_t Takeaways = 0;
  std::uint8_t GA = 0;
  std::uint8_t PenShotsFaced = 0;
  std::uint8_t PenShotSaves = 0;
  RawBytes<3> Bytes32{};
  std::uint8_t Saves = 0;
  RawBytes<2> Bytes36{};

  static const RecordLayout<BoxPlayerGameLine>& Layout();
};

// Record 1.
struct BoxGameRecord {
  BoxSides<std::uint8_t> Team{};  // team numbers; see BoxTeamByte for 256..288
  BoxSides<std::uint8_t> Goals{};
  VbArray2<std::uint8_t, 1, 10, 1, 2> PeriodGoals{};  // (period, side)
  std::uint8_t PeriodsPlayed = 0;
  std::int32_t ClockLeft = 0;
  FixedString<20> LastPhase;
  FixedString<1> GameKind;
  std::int16_t ScheduleGame = 0;
  FixedString<1> FromSchedule;
  std::uint8_t TurnSide = 0;
  std::uint8_t AttackingSide = 0;
  std::uint8_t DefendingSide = 0;
  std::uint8_t CarrierSlot = 0;
  FixedString<20> LastResult;
  FixedString<20> PreviousResult;
  BoxPlayers<std::int32_t> TimeOnIce{};
  BoxPlayers<std::int32_t> PowerPlayTOI{};
  BoxPlayers<std::int32_t> ShortHandedTOI{};
  BoxPlayers<std::uint8_t> Energy{};
  BoxPlayers<std::int32_t> ShiftLoad{};
  VbArray2<std::uint8_t, 1, 6, 1, 2> OnIce{};  // (position, side)
  std::uint8_t WinningSide = 0;
  std::uint8_t LosingSide = 0;
  std::uint8_t Day = 0;
  std::uint8_t SeasonMonth = 0;
  std::int16_t Year = 0;
  std::uint8_t Byte1815 = 0;
  FixedString<20> PlayedOn;
  BoxSides<FixedString<8>> TeamRecordText;
  BoxPlayers<std::int16_t> PlayerNumber{};
  BoxPlayers<BoxPlayerGameLine> PlayerGameLine{};
  BoxPlayers<std::uint8_t> PlayerStatus{};
  std::uint8_t IntensityLevel = 0;
  BoxSides<std::uint8_t> TimeoutLeft{};
  FixedString<1> PlayoffGame;
  std::uint8_t Series = 0;
  std::uint8_t PlayoffRound = 0;
  std::uint8_t SeriesRound = 0;
  std::uint8_t SeriesGame = 0;
  BoxPlayers<std::uint8_t> InjuredUntilMonth{};
  BoxPlayers<std::uint8_t> InjuredUntilDay{};
  BoxPlayers<std::uint8_t> Unavailable{};
  FixedString<60> InjuryText;
  FixedString<60> String6320;
  FixedString<60> EjectionText;
  VbArray<std::uint8_t, 0, 199> PairSlots{};  // (unit - 1) x 4 + (side - 1) x 2 + (k - 1); see PairSlot()
  VbArray<std::uint8_t, 0, 299> LineSlots{};  // (unit - 1) x 6 + (side - 1) x 3 + (k - 1); see LineSlot()
  BoxSides<std::uint8_t> PenaltyMinutes{};
  BoxSides<std::uint8_t> Shots{};
  BoxSides<std::uint8_t> FaceoffsWon{};
  BoxSides<std::uint8_t> Hits{};
  BoxSides<std::uint8_t> PowerPlays{};
  BoxSides<std::uint8_t> PowerPlayGoals{};
  BoxSides<std::int16_t> TimeOnAttack{};
  BoxSides<std::uint8_t> Blocks{};
  BoxSides<std::uint8_t> MissedNet{};
  std::uint8_t ShootoutSide = 0;
  std::uint8_t ShootoutState = 0;
  BoxPlayers<std::uint8_t> ShotFlag{};
  VbArray2<FixedString<40>, 1, 2, 1, 10> ShootoutLines;  // (side, round)
  RawBytes<50> Byte7862{};
  BoxSides<std::uint8_t> ShootoutGoals{};
  VbArray2<FixedString<1>, 1, 2, 1, 50> ShootoutMarks;  // (side, round)
  BoxPlayers<std::uint8_t> OnIceFlag{};
  BoxSides<std::uint8_t> ShiftCount{};
  BoxPlayers<std::uint8_t> MajorPenalties{};
  BoxPlayers<std::uint8_t> MinorPenalties{};
  BoxPlayers<std::uint8_t> Misconducts{};
  std::uint8_t WinningGoalie = 0;
  std::uint8_t LosingGoalie = 0;
  std::uint8_t Byte8418 = 0;
  std::uint8_t Byte8419 = 0;
  VbArray2<std::uint8_t, 1, 20, 1, 2> PeriodShots{};  // (period, side)
  VbArray<FixedString<115>, 1, 150> ReportLines;
  std::int16_t ReportLineCount = 0;
  VbArray<std::uint8_t, 1, 5> DisplayFlags{};
  VbArray<std::uint8_t, 1, 6> ShotTags{};
  VbArray<std::uint8_t, 1, 6> SetPlayPositions{};
  VbArray2<std::uint8_t, 1, 9, 1, 2> PeriodFlags{};  // (period, side)
  double PlayStrength = 0;
  double Momentum = 0;
  std::int32_t MomentumCounter = 0;
  FixedString<60> SuspensionText;
  BoxPlayers<std::uint8_t> PlayerBoxStatus{};
  RawBytes<100> Byte25927{};
  VbArray<std::uint8_t, 4, 5> LineChanged45{};
  BoxPlayers<std::uint8_t> PenaltyKind{};
  BoxPlayers<std::uint8_t> PlayedInGame{};
  BoxPlayers<std::uint8_t> ShortHanded{};
  BoxPlayers<std::int16_t> MisconductSeconds{};
  BoxPlayers<std::uint8_t> MisconductFlag{};
  BoxPlayers<std::uint8_t> InBox{};
  BoxPlayers<std::int16_t> PenaltySeconds{};
  BoxPlayers<std::int16_t> PenaltyState{};
  BoxPlayers<std::uint8_t> PenaltyCount{};
  RawBytes<102> Byte27229{};
  BoxPlayers<std::uint8_t> Fights{};
  std::uint8_t InOvertime = 0;
  VbArray<std::uint8_t, 1, 3> StarSlot{};
  VbArray<std::uint8_t, 1, 3> StarSide{};
  BoxPlayers<std::uint8_t> GoalieStreak{};
  BoxPlayers<std::uint8_t> BoxCountsB{};
  BoxSides<std::uint8_t> OffenseSystem{};
  BoxSides<std::uint8_t> OffenseZone{};
  BoxSides<std::uint8_t> Forecheck2{};
  BoxSides<std::uint8_t> Forecheck1{};
  BoxSides<std::uint8_t> DefDepth1{};
  BoxSides<std::uint8_t> DefDepth2{};
  BoxSides<std::uint8_t> Aggressiveness1{};
  BoxSides<std::uint8_t> Aggressiveness2{};
  std::uint8_t GwgSlot = 0;
  // The coach codes: each a 2-byte length and its characters. The writer always
  // stores one character each; the reader accepts other lengths (see BoxScoreFile).
  std::int16_t CoachLength1 = 1;
  FixedString<1> CoachText1;
  std::int16_t CoachLength2 = 1;
  FixedString<1> CoachText2;
  VbArray2<std::uint8_t, 1, 2, 1, 29> GoalScorers{};  // (side, goal)
  BoxSides<std::uint8_t> ChangesThisShift{};
  BoxPlayers<std::uint8_t> SaveStreak{};
  BoxSides<std::uint8_t> ShutoutGoalie{};
  std::uint8_t StatsMarker = 0;
  BoxPlayers<std::uint8_t> InjuryState{};
  std::int16_t EditionStamp = 0;
  BoxSides<std::uint8_t> Skaters{};
  std::uint8_t BoxFlag3 = 0;
  BoxSides<std::uint8_t> ScoringChances{};
  VbArray2<std::uint8_t, 1, 3, 1, 2> GoaliesUsed{};  // (k, side)
  BoxSides<std::uint8_t> GoalieCount{};
  VbArray<std::uint8_t, 0, 599> ShotsByKind{};  // (kind - 1) x 100 + (side - 1) x 50 + (slot - 1)
  VbArray<std::uint8_t, 0, 599> GoalsByKind{};
  BoxPlayers<std::uint8_t> PPChances{};
  std::uint8_t CallEntry = 0;
  std::uint8_t OnIceChoice = 0;
  BoxSides<std::uint8_t> Goals5on5{};
  BoxSides<std::uint8_t> Goals5on4{};
  BoxSides<std::uint8_t> Goals5on3{};
  BoxSides<std::uint8_t> Goals4on4{};
  BoxSides<std::uint8_t> Goals4on3{};
  BoxSides<std::uint8_t> Goals3on3{};
  BoxSides<std::uint8_t> Goals3on4{};
  BoxSides<std::uint8_t> Goals3on5{};
  BoxSides<std::uint8_t> Goals4on5{};
  BoxSides<std::uint8_t> GoalsEmptyNet{};
  BoxSides<std::uint8_t> GoalsPenaltyShot{};
  VbArray2<std::uint8_t, 1, 2, 1, 5> PlayerLineB{};  // (side, k)
  VbArray2<std::uint8_t, 1, 2, 1, 5> PlayerLineA{};  // (side, k)
  BoxPlayers<std::uint8_t> BoxCountsA{};
  BoxPlayers<std::uint8_t> GreatSaves{};
  BoxSides<std::uint8_t> GoalieSlot{};
  std::int16_t HomeRinkCode = 0;
  BoxSides<std::uint8_t> GoaliePulled{};
  BoxPlayers<std::uint8_t> PenaltyFlag2{};
  std::uint8_t FormationKind = 0;
  std::uint8_t BoxByteA = 0;
  BoxPlayers<std::uint8_t> MatchPenalties{};
  BoxSides<std::uint8_t> AutoLines{};
  BoxSides<std::uint8_t> AutoLines2{};
  BoxSides<std::uint8_t> StartingGoalie{};
  std::uint8_t VersionMarker = 0;
  FixedString<25> VersionText;
  BoxSides<FixedString<1>> Coach;
  std::uint8_t InternetGame = 0;
  std::uint8_t Zoom = 0;
  std::uint8_t QuickPlayed = 0;
  FixedString<15> PlayedOnText;
  std::uint8_t GoalClassMarker = 0;
  VbArray<std::uint8_t, 0, 50> GoalClass{};
  FixedString<150> String29795;

  std::uint8_t& PairSlot(int unit, int side, int k) { return PairSlots((unit - 1) * 4 + (side - 1) * 2 + (k - 1)); }
  std::uint8_t& LineSlot(int unit, int side, int k) { return LineSlots((unit - 1) * 6 + (side - 1) * 3 + (k - 1)); }
  std::uint8_t& ShotsOfKind(int kind, int side, int slot) { return ShotsByKind((kind - 1) * 100 + (side - 1) * 50 + (slot - 1)); }
  std::uint8_t& GoalsOfKind(int kind, int side, int slot) { return GoalsByKind((kind - 1) * 100 + (side - 1) * 50 + (slot - 1)); }

  static const RecordLayout<BoxGameRecord>& Layout();
};

// Record 2.
struct BoxSummaryRecord {
  std::uint8_t ScoringLineCount = 0;
  VbArray<FixedString<70>, 1, kBoxScoringLines> ScoringLines;
  std::uint8_t PenaltyLineCount = 0;
  VbArray<FixedString<70>, 1, kBoxPenaltyLines> PenaltyLines;
  std::int16_t EventCount = 0;
  VbArray<std::uint8_t, 1, kBoxEvents> EventPeriod{};
  VbArray<FixedString<5>, 1, kBoxEvents> EventTime;
  VbArray<FixedString<3>, 1, kBoxEvents> EventTeam;
  VbArray<FixedString<2>, 1, kBoxEvents> EventStrength;
  VbArray<FixedString<10>, 1, kBoxEvents> EventKind;
  VbArray<FixedString<60>, 1, kBoxEventTexts> EventText;
  VbArray2<std::uint8_t, 1, 10, 1, 2> PeriodGoalsB{};     // (period, side)
  VbArray2<std::uint8_t, 1, 10, 1, 2> PeriodChances{};    // (period, side)
  VbArray2<std::uint8_t, 1, 10, 1, 2> PeriodPenalties{};  // (period, side)
  VbArray2<std::uint8_t, 1, 10, 1, 2> PeriodChancesB{};   // (period, side)
  BoxPlayers<std::uint8_t> GoalieCounter{};
  std::uint8_t SummaryMarker = 0;
  std::int16_t DisplayChoice = 0;
  FixedString<200> String29487;

  static const RecordLayout<BoxSummaryRecord>& Layout();
};

// Records 3 (side 1, lines 1..350) and 4 (side 2, lines 351..700).
struct BoxPlayByPlayRecord {
  std::int16_t PbpLineCount = 0;  // record 3 only
  VbArray<FixedString<80>, 0, kBoxPbpLinesPerRecord> PbpLines;
  std::uint8_t SideMarker = 0;
  VbArray2<std::uint8_t, 1, kRosterSlots, 1, 2> OnIceGoals{};    // (slot, k): k 1 for, 2 against
  VbArray2<std::uint8_t, 1, kRosterSlots, 1, 2> OnIceShots{};    // (slot, k)
  VbArray2<std::uint8_t, 1, kRosterSlots, 1, 2> OnIceMissed{};   // (slot, k)
  VbArray2<std::uint8_t, 1, kRosterSlots, 1, 2> OnIceBlocked{};  // (slot, k)
  VbArray<std::uint8_t, 1, kRosterSlots> PlayerChances{};
  FixedString<1000> String28533;

  static const RecordLayout<BoxPlayByPlayRecord>& Layout();
};

// The four records of a box file as held in memory (the game's Box, BoxSummary
// and BoxPlayByPlay(1..2)). Large: keep it on the heap.
struct BoxScore {
  BoxGameRecord Box;
  BoxSummaryRecord BoxSummary;
  VbArray<BoxPlayByPlayRecord, 1, 2> BoxPlayByPlay;
};

}  // namespace kvx
