#pragma once
// The state of the game being played. One game runs at a time per session; the
// engine, the coaching loop, the descriptions, the game screen, the box score
// and internet play all read and change it between plays. Every member keeps the
// name the game gives it. The teams and players of the game, and the values the
// team load derives for them, are the GameSides base (league/LeagueState.h).
//
// Index conventions (see PerSide / PerPlayer in LeagueState.h): sides 1..2 and
// roster slots 1..50, with element 0 present so that "no side" or an empty slot
// never writes outside an array. A slot is a player of the game only when its
// PlayerRecord.Team equals SideTeam of the side: per-player loops test that first.
//
// Text buffers that grow during a game (play lines, play log, summaries) have a
// fixed capacity and are written through the guarded Add... helpers below; a
// full buffer keeps its count and the newest text replaces the last entry, so
// the count always names a valid entry.
//
// The structure is large (about 0.5 MB): keep it on the heap (std::make_unique).

#include <algorithm>
#include <array>
#include <memory>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>
#ifdef KVX_CHECK_WATCHES
#include <cstdio>
#include <cstdlib>
#endif

#include "engine/BoxWatch.h"
#include "engine/LineArray.h"
#include "engine/PlayCall.h"
#include "engine/PlayResult.h"
#include "engine/PlayRush.h"
#include "engine/PlayState.h"
#include "league/LeagueState.h"
#include "platform/records/FixedTypes.h"
#include "platform/records/ZeroItems.h"
#include "platform/text/Basic.h"
#include "platform/text/PutText.h"
#include "platform/text/ShortText.h"

namespace kvx {

// Capacities of the game's buffers.
constexpr int kPbpLineCapacity = 50;       // lines of one play (presentation and film read up to 50)
constexpr int kPlayLogCapacity = 350;      // play-log entries of a game
constexpr int kPenaltySummaryCapacity = 50;
constexpr int kGoalCapacity = 99;          // goals of one side / scoring-summary lines of a game
constexpr int kSummaryLineCapacity = 50;   // one-sentence summaries of a play
constexpr int kBox3LineCapacity = 700;     // play-by-play lines kept for the box score
constexpr int kShootoutRoundCapacity = 50; // ShootoutRound 50 means "ended"
constexpr int kPeriodCapacity = 10;        // per-period counters; later overtime periods count in the last
constexpr int kUnitCount = 30;             // line units 1..30

// One line of the game's play log: the period and an 80-character text in five
// fixed columns (clock 1-5, team 6-8, strength 9-10, event 11-20, detail 21-80).
struct PlayLogEntry {
  std::uint8_t Period = 0;
  FixedString<80> Text;

  std::string Time() const { return Column(0, 5); }
  std::string Team() const { return Column(5, 3); }
  std::string StrengthTag() const { return Column(8, 2); }
  std::string Event() const { return Column(10, 10); }
  std::string Detail() const { return Column(20, 60); }
  std::string_view DetailView() const { return {Text.bytes.data() + 20, 60}; }
  // Each setter writes its pieces one after another, cut at the column's end,
  // and blanks the rest of the column. The writer sets a few columns at most
  // plays, with pieces that are short names: word moves, no library calls.
  void SetTime(std::initializer_list<std::string_view> parts) { SetColumn(0, 5, parts); }
  void SetTeam(std::initializer_list<std::string_view> parts) { SetColumn(5, 3, parts); }
  void SetStrengthTag(std::initializer_list<std::string_view> parts) { SetColumn(8, 2, parts); }
  void SetEvent(std::initializer_list<std::string_view> parts) { SetColumn(10, 10, parts); }
  void SetDetail(std::initializer_list<std::string_view> parts) { SetColumn(20, 60, parts); }
  void SetTime(std::string_view v) { SetColumn(0, 5, {v}); }
  void SetTeam(std::string_view v) { SetColumn(5, 3, {v}); }
  void SetStrengthTag(std::string_view v) { SetColumn(8, 2, {v}); }
  void SetEvent(std::string_view v) { SetColumn(10, 10, {v}); }
  void SetDetail(std::string_view v) { SetColumn(20, 60, {v}); }
  bool TimeIs(std::string_view v) const { return std::string_view(Text.bytes.data(), 5) == v; }

 private:
  std::string Column(std::size_t from, std::size_t width) const { return std::string(Text.bytes.data() + from, width); }
  [[gnu::always_inline]] void SetColumn(std::size_t from, std::size_t width,
                                        std::initializer_list<std::string_view> parts) {
    char* out = Text.bytes.data() + from;
    FillBlanks(out, width);
    std::size_t used = 0;
    for (std::string_view part : parts) {
      const std::size_t n = std::min(part.size(), width - used);
      MoveShort(out + used, part.data(), n);
      used += n;
    }
  }
};
static_assert(sizeof(PlayLogEntry::Text) == 80);

struct GameState : GameSides {
  // Out of line, as NewGameState: destroying a state is a large routine.
  ~GameState();
  // ================= Teams, players and coaches =================
  PerSide<std::string> ChosenCoach;  // the coaches chosen at set-up, restored after a stop
  PerSide<int> ForwardCount;
  int StatScope = 3;                 // statistics scope a service works on

  // ================= Kind and mode of the game =================
  // (CurrentGameKind, PlayoffGame, SeasonMonth, SeasonDay, DressLimit,
  // ActiveCount2, SideCoach, GameStarted, ResumedGame and InternetClient are
  // kept with the sides, as the team load and the roster services read them.)
  std::string GameOver = "N";
  std::string GameDone = "N";     // "Y" once the end-of-game processing has run
  // Why the game was refused before its start or stopped by a bound (a game that
  // could never end); empty for a game played to its end.
  std::string GameError;
  std::string GameFromSchedule = "N";
  std::string NeutralIce = "N";
  int AllComputer = 0;   // both sides computer-coached, no display
  int AutoplayGame = 0;
  int ManualEntry = 0;
  int BlockPossession = 0;  // manual entry: who gets the puck after a save, miss or block
  int RestoredGame = 0;
  int ResumedPlay = 0;
  int HomeRinkCode = 0;
  std::string InternetHost = "N";
  int LocalSide = 0;
  int NetTeamNo = 0;
  int ClockSide = 1;
  int PreviewMode = 0;
  int GameNo = 0;
  int SeriesNo = 0;
  int SeriesRound = 0;
  int JoinedGame = 0;
  int QuickPlaying = 0;
  int GameDoneFlag = 0;
  std::string NewsDirty = "N";
  int ResultsShown = 0;
  std::string BoxFileName;
  std::string CurrentReport;

  // ================= Clock and periods =================
  int Period = 1;
  long ClockSeconds = 0;
  int ClockTenths = 0;  // tenths shown in the last minute
  double PlayTime = 0;
  int InOvertime = 0;
  int PeriodEnded = 0;
  int PeriodEndShown = 0;
  int ClockRunsOut = 0;
  int PeriodEndDescribed = 0;
  int PenaltyExpirySeconds = 999;
  PerSide<std::uint8_t> TimeoutLeft;
  int TimeoutThisPlay = 0;
  PerSide<int> SideClockByte;
  int LineChangeDue = 0;
  int LineChangeSide = 0;
  PerSide<int> NetPlayValues;
  int GoalieChange = 0;

  // ================= Shootout =================
  int ShootoutRound = 1;  // 1 no shootout yet, higher = rounds taken, 50 ended
  int ShootoutWinnerSide = 1;
  int ShootoutStarted = 0;
  int ShootoutFavouredSide = 1;
  PerSide<int> ShootoutGoals;
  VbArray2<std::string, 0, kShootoutRoundCapacity, 0, 2> ShootoutNames;  // (round, side)
  VbArray2<std::string, 0, kShootoutRoundCapacity, 0, 2> ShootoutMarks;
  PerPlayer<int> ShotFlag;  // took a shootout or penalty shot

  // ================= Puck, possession and situation =================
  PlayStateText CurrentPlayState;  // its number kept beside it (engine/PlayState.h)
  PlayStateText PlayStartState;  // copied with its number from CurrentPlayState when the play is written
  PlayStateText PrevPlayState;  // copied with its number from CurrentPlayState
  std::string ResumeState;
  std::string SavedPlayCall;
  int SavedOffenseSide = 0;
  PlayCallText CurrentPlayCall;  // its number kept beside it (engine/PlayCall.h)
  // The call in force from the last play's set-up, as its number: it is only
  // ever tested against calls, and a number is copied with no text moved.
  CallKind CurrentStrategy = CallKind::Other;
  PlayResultText CurrentPlayResult;  // its number kept beside it (engine/PlayResult.h)
  PlayResultText PrevResult;
  PlayRushText CurrentRush;  // its number kept beside it (engine/PlayRush.h)
  std::string CurrentRebound;
  std::string ReboundZone;
  std::string CurrentShotKind;
  std::string CurrentTurnover;
  std::string NextZone;
  int OffenseSide = 1;
  int DefenseSide = 2;
  std::string StrengthText = "5-5";
  PerSide<int> Skaters;
  PerSide<int> PlaySkaters;
  int SkatersOnUnit = 5;
  int AfterFaceoff = 0;
  int ZoneFaceoff = 0;
  int FaceoffWonInZone = 0;
  double Momentum = 0;
  int MomentumCounter = 0;
  int IceCondition = 10;
  int PenaltyEvent = 0;
  PerSide<int> PenaltyCalled;
  int ShotWeight = 0;  // shot weight of the play's outcome table (per mille)
  int PrevOffenseSide = 1;  // the side with the puck when the current play began
  double PlayStrength = 0;  // promise of the coming play, 1..10

  // ================= Play-by-play writer: values of the written play =================
  std::string StrengthSuffix;      // " - Power Play", " - Shorthanded" or empty
  std::string SkaterCountText;     // " 5- 4"
  std::string DefenderName;        // display name of the defending goalie
  // The offense's goalie when the play was written (slot 0: none), kept as a
  // place: his name is read only by a few pass lines, far less often than a
  // copy of it would be made.
  int OffenseGoalieSide = 1;
  int OffenseGoalieSlot = 0;
  // Each side's goalie last seen in net at a lead-in (slot 0: none yet). His
  // short name is told only when he is pulled, so the place is kept, not the
  // name.
  PerSide<int> GoalieInNetSlot;
  int ShotAttemptFlag = 0;         // the shot description drops the second assist of a goal
  int GreatSaveMade = 0;           // a great save was told in the play
  int ShotBlockerSlot = 0;         // defending player who blocks the shot
  std::string BlockerName;
  int ReboundShooterSlot = 0;      // defender who clears a rebound away
  std::string SaveFollowUp;        // copy of CurrentRebound for the rink display
  int PrevCarrierSlot = 0;         // scorer and assists of the last goal (now-playing display)
  int LastAssist1 = 0;
  int LastAssist2 = 0;
  int LastCallEntry = 0;
  int LastOffenseSide = 0;         // side with the puck at the end of the play
  // Each side's line-up signature: its skater slots at positions 1..5 when the
  // last play closed, which the next lead-in compares with the slots on the
  // ice to tell a line change. Only ever compared, so the slots themselves are
  // kept rather than a text of them; none before the side's first play closes.
  struct LineupSignatureSlots {
    std::array<int, 5> slots{};
    bool stored = false;
  };
  PerSide<LineupSignatureSlots> LineupSignature;
  int TakeawaySide = 0;
  int TurnoverTeamSide = 0;
  int ManualSlot = 0;              // defender credited with a takeaway
  std::string ManualName;
  std::string PenalizedName;       // display name of the hitter
  std::string WithPuckText;        // running takeaway and giveaway text of the game
  int FightOnPlay = 0;
  int DelayedPenaltyPuckSide = 0;
  int DelayedPenaltySide = 0;
  int BrokenStickPending = 0;
  int NoBrokenStick = 0;
  std::string BrokenStickName;
  int BrokenStickSide = 0;
  int PenaltyShots = 0;            // penalty shots of the game
  int PenaltyShotFouler = 0;
  int PenaltyMinutesCalled = 0;
  // Penalty decisions of the play (reset per play by the writer).
  int PresetSlashing = 0;      // the foul was already told as a slash
  int PresetTripping = 0;
  int PresetInterference = 0;
  std::string DelayedPenaltyKind;  // "HIT" or "MISC"
  int DelayedPenaltyDescribed = 0;
  std::string GoaliePenaltyKind;   // "DELAY", "TRIPPING", "ROUGHING", "SLASHING"
  int InstigatorPenalty = 0;
  int AuditPenaltyCount = 0;       // bench penalties for a line change in the game
  std::string PenaltySeverity;     // "minor", "double minor", "major", "match"
  MarkedTable2<int, 0, 2, 0, kPbpLineCapacity> VideoFlags;  // (side, line): on-ice position shown for a penalty line
  int DumpOrClearDone = 0;
  int MissedShotDescribed = 0;
  int HitDescribed = 0;
  int RandomEventFlag = 0;         // the over-the-glass event of the play
  int RandomEventSide = 0;
  int FormationKind = 0;
  PerSide<int> ReturnedFromBox;    // 1 = no line-change remark for the side next play
  int PlayBoxRepeat = 0;
  int HitterSlot = 0;

  // ================= Faceoffs =================
  PerSide<int> FaceoffTakerSlot;
  PerSide<int> FaceoffTaker;  // on-ice position 1..3 of the taker
  int FaceoffWinnerIdx = 0;
  std::string FaceoffStrategy;
  std::string LastFaceoffState;
  std::string FaceoffState;
  std::string FaceoffLabel;
  int StartedWithFaceoff = 0;
  int PlaySide = 0;
  int FaceoffDone = 0;
  int ComputerCalling = 0;
  int ShotOnEmptyNet = 0;
  std::string GoalieChangeText;
  int FaceoffTension = 0;
  int FaceoffLineIndex = 0;
  int Grudge = 0;
  int FaceoffZonePass = 0;
  int ZoneEntryOffside = 0;

  // ================= Players named in the play =================
  int CallEntry = 0;
  int CarrierSlot = 0;
  int AssistSlot1 = 0;
  int AssistSlot2 = 0;
  int AssistCandidate = 0;
  int PassReceiverSlot = 0;
  int OutletReceiverSlot = 0;
  int ZonePassPlay = 0;
  int HitOnPlay = 0;
  int SkipCarrierLine = 0;
  int DescState2 = 0;
  int DelayedPenaltyState = 0;
  std::string CarrierName;
  std::string AssistName1;
  std::string AssistName2;
  std::string LastAssistName;
  std::string LastNamed;
  std::string DescName;

  // ================= Players on the ice =================
  VbArray2<int, 0, 2, 0, 6> OnIce;     // (side, position 1..6): roster slot, 0 = empty
  VbArray2<int, 0, 2, 0, 6> PrevOnIce; // on-ice slots before the current play
  // 1 for the players marked on the ice by the play writer. A byte each: the
  // writer clears the whole table at every play.
  PerPlayer<std::uint8_t> OnIceFlag;
  // 1 while OnIceFlag holds the marks of the players in PrevOnIce, which the
  // play writer leaves standing for a play with the same players; whatever
  // else writes the marks drops it. With it, the slots marked per side.
  int OnIceMarksKept = 0;
  std::array<std::uint64_t, 3> OnIceMarkSlots{};
  PerSide<int> GoalieSlot;
  PerSide<std::uint8_t> StartingGoalieSlot;
  PerSide<int> GoaliePulled;
  PerSide<int> ExtraAttacker;
  int Goalie1Slot = 0;
  int Goalie2Slot = 0;

  // ================= Penalty box =================
  BoxTable InBox;  // 1 = in the box; InBox.Boxed() keeps who is
  SlotWatched<int> PenaltySeconds;
  PerPlayer<int> PenaltyKind;  // 1 minor, 2 major, 3 misconduct with major/fight, 4 minor+misconduct, 5 double minor
  PerPlayer<int> SubstituteServes;
  PerPlayer<int> PenaltyState;
  SlotWatched<int> MisconductFlag;
  SlotWatched<int> MisconductSeconds;
  PerPlayer<std::uint8_t> ServedFor;
  PerPlayer<std::uint8_t> ServedBy;
  PerPlayer<int> MajorMark;
  SlotWatched<int> PenaltyFlag2;
  PerPlayer<int> InstigatorMinor;
  PerPlayer<int> CoincidentalPenalty;
  // (side, slot): 1 for a player penalised on this play. Emptied at every play
  // and nearly always all clear: emptied only after a mark.
  MarkedTable2<int, 0, 2, 0, kRosterSlots> NewPenaltyThisPlay;
  PerPlayer<int> PlayerStatus;     // above 0: ejected
  PerPlayer<int> PlayerBoxStatus;  // 0 lets a suspension count down
  PerPlayer<int> BoxCountsA;       // instigator penalties of the game
  PerPlayer<int> BoxCountsB;       // non-zero breaks the no-misconduct streak
  PerSide<int> SideCounterF;       // penalised players who leave the side short
  std::string SuspensionText;

  // ================= Energy, time on ice and condition =================
  PerPlayer<int> Energy;
  PerPlayer<long> ShiftLoad;
  PerPlayer<int> ShiftCounted;
  PerPlayer<long> PowerPlayTOI;
  PerPlayer<long> ShortHandedTOI;
  PerSide<int> AttackSeconds;
  PerPlayer<int> NoStick;
  // False only while no player of either side is without his stick: every
  // writer of a lost stick goes through LoseStick, and the table's faceoff
  // emptying (ClearLostSticks) clears it. True at first, for a table filled
  // from elsewhere. Lets the play's reset pass over the lost-stick search.
  bool SticksMayBeLost = true;
  void LoseStick(int side, int slot) {
    NoStick(side, slot) = 1;
    SticksMayBeLost = true;
    WatchFatigue(side, slot);
  }
  void ClearLostSticks() {
    // Nearly every emptying finds no stick lost since the last: the table is
    // already empty then.
    if (!SticksMayBeLost) return;
    ZeroItems(NoStick);
    SticksMayBeLost = false;
  }
  PerPlayer<int> StickEventThisPlay;
  // Set with every mark in StickEventThisPlay (NoteStickEvent): while it is
  // false the table is clear, and the play box need not clear it again.
  bool StickEventsNoted = false;
  void NoteStickEvent(int side, int slot) {
    StickEventThisPlay(side, slot) = 1;
    StickEventsNoted = true;
  }
  // Empties the stick events. Every mark in them is noted, so a table nobody
  // marked since it was last emptied is still empty.
  void ClearStickEvents() {
    if (StickEventsNoted) {
      StickEventThisPlay.Fill(0);
      StickEventsNoted = false;
    }
#ifdef KVX_CHECK_WATCHES
    else if (std::any_of(StickEventThisPlay.items.begin(), StickEventThisPlay.items.end(), [](int v) { return v != 0; })) {
      std::fprintf(stderr, "stick events: marked without a note\n");
      std::abort();
    }
#endif
  }
  SlotWatched<int> InjuryState;  // 1..3 short injury, 99 out for the game
  PerPlayer<int> InjuryThisGameOnly;
  // Per side, a bit per roster slot, the marks that decide whether a player may
  // play now, worked out from the availability, injury, penalty and misconduct
  // tables: the list of who may play, made at every shift, works them out again
  // only for the slots those tables noted for writing since (their one reader).
  struct PlayerMarkBits {
    std::uint64_t Clear = 0;      // not unavailable, injured or serving a penalty
    std::uint64_t Penalised = 0;  // penalty seconds or the penalty-over mark
    std::uint64_t Barred = 0;     // unavailable, misconduct or injured in the game
  };
  PerSide<PlayerMarkBits> PlayerMarksKept;
  // The players the clock visits after a play: per side a bit per roster slot.
  // A player may be left out only while he is fully at rest (off the ice, no
  // shift load, shift not counted, energy at his stamina, stick in hand, no box
  // state), for then the clock changes nothing of him. Any writer that takes a
  // player out of that rest (on the ice, a lost stick, a box state, a load)
  // marks him with WatchFatigue; one that rewrites many players at once (a load
  // of teams or a saved game, a table filled) calls WatchAllFatigue, after which
  // the players of the game are also gathered afresh.
  std::array<std::uint64_t, 3> FatigueWatch{~0ULL, ~0ULL, ~0ULL};
  std::array<int, 3> FatigueWatchTeam{};  // each side's SideTeam the marks were kept for
  std::array<std::uint64_t, 3> FatigueGamePlayers{};  // each side's players of the game, as bits
  // Whether the clock keeps its marks for the side's `team`: not before its
  // first pass for the team, nor after all were marked.
  bool FatigueMarksKept(int side, int team) const {
    const auto at = static_cast<std::size_t>(side);
    return FatigueWatchTeam[at] == team && (FatigueWatch[at] >> 63) == 0;
  }
  // The side's players the clock has left out as fully at rest, a bit per
  // slot: energy at stamina and no shift load until a writer marks them again
  // (WatchFatigue). None while the clock keeps no marks for the side's `team`.
  // Read at every unit scoring and list of who may play, so kept inline.
  std::uint64_t PlayersAtRest(int side, int team) const {
    const auto at = static_cast<std::size_t>(side);
    return FatigueMarksKept(side, team) ? FatigueGamePlayers[at] & ~FatigueWatch[at] : 0;
  }
  // Energy a tired skater loses for more ice time a game in the replay than in
  // real life (0, 2, 4 or 6; none for a goalie): worked out from his
  // statistics, which do not change within a game, whenever the players of the
  // game are gathered afresh.
  PerPlayer<std::int8_t> FatigueUsePenalty;
  // Which cap holds a worn player's energy, noted with FatigueUsePenalty from
  // his record: 0 a forward, 1 a defenceman, 2 a defenceman of 1979 or
  // before, 3 a goalie (no cap).
  PerPlayer<std::uint8_t> FatigueCapKind;
  // 1 for a player who plays defence (Position(4) = 1), else 0: the row of his
  // load rate's factors on the ice. Noted with FatigueUsePenalty, from the
  // same record, so that the clock's visits need not read it.
  PerPlayer<std::uint8_t> FatigueDefence;
  // A player's expected shift and stamina as doubles, noted with
  // FatigueUsePenalty from the tables the team load writes (they do not change
  // within a game): the clock's pass works his energy out with them, where
  // turning the whole numbers into doubles took four steps at every visit.
  PerPlayer<double> FatigueExpectedShift;
  PerPlayer<double> FatigueStamina;
  // Each side's roster stamp those two (and the rows and marks below that follow
  // from them) were noted for: a writer of either marks the roster, and the
  // clock notes them afresh at its next pass.
  std::array<std::uint64_t, 3> FatigueFiguresStamp{};
  // The row of a player's load rate's factors on the ice, by his expected
  // shift and kind, noted with them: the bound a draw's mixed value must be
  // under to pass the long-shift test (0 where his shift settles it), and the
  // factor on failing and on passing it.
  struct FatigueShiftRow {
    std::uint64_t Bar;
    std::array<double, 2> Factor;
  };
  PerPlayer<const FatigueShiftRow*> FatigueShiftRows;
  // A worn player's caps by load, the column of his cap kind, noted with it:
  // an energy above a cap's floor is set to the cap rounded half to even.
  struct FatigueWornCap {
    int Floor;
    std::int16_t Rounded;
    std::int16_t LossMask;  // all ones for a worn load, else 0
  };
  PerPlayer<const FatigueWornCap*> FatigueWornCaps;
  // Per side, a bit per roster slot: the players of the game with more than two
  // games in the replay season, the only ones whose replay use can change a
  // shift load. Noted with FatigueUsePenalty, from the same figures: a play
  // whose visited players have none runs the clock pass without those tests.
  std::array<std::uint64_t, 3> FatigueReplayUse{};
  // Per side, a bit per roster slot: the players of the game with no expected
  // shift (0 or less), whom the clock charges nothing, or with a stamina over
  // 100. Noted with FatigueUsePenalty: a play whose visited players have none
  // (as in every rated game) may take the usual pass, which leaves out the
  // tests for them.
  std::array<std::uint64_t, 3> FatigueOutOfRange{};
  void WatchFatigue(int side, int slot) {
    if (side >= 0 && side <= 2 && slot >= 0 && slot <= kRosterSlots)
      FatigueWatch[static_cast<std::size_t>(side)] |= std::uint64_t{1} << slot;
  }
  // Per side, a bit per roster slot: every player whose energy may be under
  // 70 without his stamina being under it (a superset). The clock's tiring
  // sets the bit of an energy it takes that low; any other writer of an
  // energy other than the player's stamina marks him with WatchEnergy. The
  // list of who may play reads only these energies of the players not at rest
  // and drops the bits of those it finds at 70 or above.
  std::array<std::uint64_t, 3> FatigueMayBeTired{~0ULL, ~0ULL, ~0ULL};
  void WatchEnergy(int side, int slot) {
    if (side >= 0 && side <= 2 && slot >= 0 && slot <= kRosterSlots) {
      FatigueWatch[static_cast<std::size_t>(side)] |= std::uint64_t{1} << slot;
      FatigueMayBeTired[static_cast<std::size_t>(side)] |= std::uint64_t{1} << slot;
      EnergyMayBeUnder80[static_cast<std::size_t>(side)] |= std::uint64_t{1} << slot;
    }
  }
  void WatchAllFatigue() {
    FatigueWatch.fill(~0ULL);
    FatigueMayBeTired.fill(~0ULL);
    EnergyMayBeUnder80.fill(~0ULL);
  }
  std::string InjuryThisPlay = "N";
  int HitSlot = 0;
  int HitSide = 0;
  int LastHitSlot = 0;
  int LastHitSide = 0;
  int InjuryReturnMonth = 0;
  int InjuryReturnDay = 0;
  int InjuryLengthGames = 0;
  std::string InjuryLine;

  // ================= Team counters of the game =================
  PerSide<int> Score;
  PerSide<int> Shots;
  PerSide<int> MissedShots;
  PerSide<int> TeamBlocks;
  PerSide<int> TeamHits;
  PerSide<int> FaceoffWins;
  PerSide<int> PenaltyMinutes;
  PerSide<int> PowerPlays;
  PerSide<int> PowerPlayGoals;
  PerSide<int> ScoringChances;
  VbArray2<int, 0, kPeriodCapacity, 0, 2> PeriodGoals;  // (period, side)
  VbArray2<int, 0, 2, 0, kPeriodCapacity> PeriodShots;  // (side, period)
  VbArray2<int, 0, 2, 0, kPeriodCapacity> PeriodPowerPlays;
  VbArray2<int, 0, 2, 0, kPeriodCapacity> PeriodBlockedShots;
  VbArray2<int, 0, 2, 0, kPeriodCapacity> PeriodPowerPlayGoals;
  VbArray2<int, 0, 2, 0, kPeriodCapacity> PeriodChancesB;
  VbArray2<int, 0, kGoalCapacity, 0, 2> GoalScorers;  // (goal number, side)
  PerPlayer<std::uint8_t> PlayerChances;
  PerKindPlayer<std::uint8_t, 1, 2> OnIceGoals;  // (1 for / 2 against, side, slot), even strength
  PerKindPlayer<std::uint8_t, 1, 2> OnIceShotsOnGoal;
  PerKindPlayer<std::uint8_t, 1, 2> OnIceMissedShots;
  PerKindPlayer<std::uint8_t, 1, 2> OnIceBlockedShots;
  VbArray2<int, 0, 2, 0, kPeriodCapacity> TvTimeoutMarks;  // (1 first / 2 second, period): taken

  // The element of a per-period counter for a period: overtime periods past the
  // capacity all count in the last element (the team record keeps 10 periods).
  static int PeriodSlot(int period) { return period < 0 ? 0 : (period > kPeriodCapacity ? kPeriodCapacity : period); }

  // ================= Ratings and scaling values =================
  PerPlayer<int> GoalieGameForm;  // the goalie's form for this game, added to PlayerRecord.Goalie
  PerSide<double> OffenseRating;
  PerSide<double> DefenseRating;
  PerSide<double> PassRating;
  PerSide<double> ScoreInRating;
  PerSide<double> ScoreOutRating;
  PerSide<double> DisciplineRating;
  // One side's six ratings, the defence rating for each of the side's roles in
  // the zone: the same unit is rated play after play. An entry is kept by what
  // changes during a game (the manpower of both sides, each on-ice place's
  // slot, lost stick and injury) and by the side's roster stamp: the players'
  // ratings, positions, seasons and real statistics, their real minutes and
  // the era table change only with a marked roster (a team load, a saved
  // game, a roster writer's WatchRoster). The checking build rates the side
  // afresh at every kept use. A side's lines and pairs take turns in many
  // pairings, so each side keeps enough entries, placed by the on-ice slots,
  // that few are pushed out before they come round again. An entry not Used
  // is never read and is written whole when taken, so a new state sets only
  // the marks.
  struct TeamRatingMemo {
    static constexpr int kEntries = 64;  // the top six bits of a hash of the places
    struct SideRatings {
      std::array<double, 6> Ratings;  // the defence rating here is unused
      std::array<double, 3> Defense;  // by role: none, own zone, forechecking
    };
    bool Used = false;
    std::uint64_t Places;  // ten bits a place: slot, lost stick, injury
    std::uint64_t Shape;   // the two manpowers and the places rated
    std::uint64_t Stamp;   // the side's roster stamp
    SideRatings Rated;
  };
  // (side - 1, entry)
  std::array<std::array<TeamRatingMemo, TeamRatingMemo::kEntries>, 2> TeamRatingMemos;
  // Both sides' ratings as the last play found them, while no stick was lost
  // and nobody of either side was hurt (the memo keys then hold only the
  // slots), with what a play can change of their inputs: the on-ice places of
  // both sides (with side 0's, which lie between them in the table), both
  // manpowers, both goalie marks and both roster stamps. The same units stay
  // on for a few plays, and such a play takes the ratings from the memo
  // entries noted here without building their keys. Rated afresh, a side
  // whose key does not fit its bits leaves nothing noted. The checking build
  // rates both sides afresh at every kept use. Not Known, it is never read.
  struct TeamRatingsKeep {
    static constexpr std::size_t kPlaceWords = 9;  // OnIce(0..2, 1..6): eighteen slots
    bool Known = false;
    std::array<std::uint64_t, kPlaceWords> Places;
    std::uint64_t Skaters;  // Skaters(1) and Skaters(2) as they lie in the table
    std::uint64_t Pulled;   // GoaliePulled(1) and GoaliePulled(2) the same way
    std::array<std::uint64_t, 2> Stamps;
    // Each side's memo entry, which only a play not served from here writes.
    std::array<std::uint8_t, 2> Entries;
  };
  TeamRatingsKeep TeamRatingsKept;
  // What the team ratings read of a player's record at any place he takes:
  // his defence for each role in the zone, his positions and the rest of the
  // figures, each in the form its sum adds it. A unit is rated when first
  // seen, and its players were mostly rated before in other units. Kept by
  // the side's roster stamp, with a bit a slot for the players kept since it
  // was last marked; a player not marked Known is never read.
  struct TeamRatingPlayerKeep {
    std::array<double, 3> Defense;  // by role: none, own zone, forechecking
    double Offense;
    double Passing;
    double ShotIn;
    double ShotOut;
    double Discipline;  // his penalty rate against the era's, 0 without an era rate
    std::uint8_t Positions;    // bit 0 left wing, 1 centre, 2 right wing, 3 defence
    std::uint8_t PenaltyKill;  // 0..3, 4 for any other
  };
  struct TeamRatingPlayersKeep {
    std::uint64_t Stamp = 0;
    std::uint64_t Known = 0;  // bit n for slot n
    std::array<TeamRatingPlayerKeep, kRosterSlots + 1> Players;
  };
  // (side - 1)
  std::array<TeamRatingPlayersKeep, 2> TeamRatingPlayersKept;
  // What the fight chance reads of the skaters on the ice at every play, each
  // side's highest fight rate and its sum of the rates as pulled towards the
  // other side's highest: the same units stay on for many plays and come
  // round again. Kept by both sides' five skater slots and roster stamps (a
  // player's fight rate and his fights in this game change with a fight, which
  // marks the roster), the rival-league year and the league's toughness
  // setting, in an entry placed by the slots. The checking build works them
  // out afresh at every kept use. An entry not Used is never read.
  struct FightRatesOnIceKeep {
    static constexpr int kEntries = 256;  // the top eight bits of a hash of the places
    bool Used = false;
    std::uint64_t Places;  // six bits a place, the visitors' in the low word and the home side's in the high
    std::array<std::uint64_t, 2> Stamps;
    int RivalLeagueYear;
    int ToughnessTotal;
    std::array<double, 3> Top;  // by side, 0 unused
    std::array<double, 3> Sum;
  };
  std::array<FightRatesOnIceKeep, FightRatesOnIceKeep::kEntries> FightRatesOnIceKept;
  // What the entry above is filled from when both sides' skaters were not on
  // the ice together before: each side's skaters' fight rates, their highest
  // and their fight marks, kept by the side's five skater slots and roster
  // stamp in an entry placed by the slots (a side's units come round again
  // against other units of the other side). An entry not Used is never read.
  struct FightSideKeep {
    static constexpr int kEntries = 32;  // the top five bits of a hash of the places
    bool Used = false;
    std::uint32_t Places;  // six bits a place
    std::uint64_t Stamp;
    double Top;
    std::array<double, 5> Rates;        // by place; read only where Marks is not 0
    std::array<std::uint8_t, 5> Marks;  // by place: a skater, a fight in this game, two or more, real fights
    bool Plain;  // no skater has fought in this game or in real life: each Marks is 0 or 1
  };
  // (side - 1, entry)
  std::array<std::array<FightSideKeep, FightSideKeep::kEntries>, 2> FightSidesKept;
  // What the fight chance reads of the two teams at every play: the home
  // season's era fights as the chance's factor, each side's season year,
  // games played and fights a game. Only a team load, which marks its side's
  // roster, changes a team's record or the era table, so they are kept by
  // both team numbers and roster stamps. The checking build works them out
  // afresh at every kept use.
  struct FightSeasonKeep {
    bool Known = false;
    std::array<int, 2> Teams{};
    std::array<std::uint64_t, 2> Stamps{};
    double HomeEra = 1;
    std::array<int, 3> SeasonYear{};  // by side, 0 unused
    std::array<int, 3> Games{};
    std::array<double, 3> FightsPerGame{};  // 0 before a game is played
  };
  FightSeasonKeep FightSeasonKept;
  double ShotFactor = 1;
  double GoalFactor = 1;
  double PenaltyFactor = 1;
  double FightFactor = 1;
  double PowerPlayFactor = 1;
  double AssistFactor = 1;
  PerSide<double> TeamGoalFactor;  // applied only while positive
  PerSide<double> TeamGoalsAgainstFactor;
  int RivalLeagueYear = 0;
  VbArray<int, 0, kMaxTeams> TeamRankA;  // power-play rank by team number
  VbArray<int, 0, kMaxTeams> TeamRankB;  // penalty-kill rank by team number

  // ================= Summaries and logs =================
  MadeTable<PlayLogEntry, 0, kPlayLogCapacity> PlayLog;  // entries made as a game reaches them
  int PlayLogCount = 0;
  VbArray<std::string, 0, kGoalCapacity> ScoringSummary;
  int ScoringSummaryCount = 0;
  VbArray<int, 0, kGoalCapacity> BoxFlags;  // class 101..104 of goal n
  VbArray<std::string, 0, kPenaltySummaryCapacity> PenaltySummary;
  int PenaltySummaryCount = 0;
  VbArray<std::string, 0, 3> StarLines;
  VbArray<int, 0, 3> StarSlot;
  VbArray<int, 0, 3> StarSide;
  // The game film (FilmRecord, owned by the game results) is kept by that work;
  // the engine only resets its count.
  int FilmCount = 0;
  std::string PrevPlayTail;  // the last lines of the previous play, each followed by " / "
  GrowingTexts<0, kBox3LineCapacity> Box3Lines;
  int Box3Count = 0;
  std::string GameLabel;

  // ================= Goalies and result of the game =================
  PerSide<int> SideGameFlags;  // the side's first goalie of the game
  PerSide<int> SideGameValue;  // the goalie in net when the score was last tied
  PerSide<int> SideBoxValue;   // the shutout goalie
  int BoxByteA = 0;
  int BoxByteB = 0;
  int BoxFlag3 = 0;
  int BoxFlag4 = 0;  // slot of the game-winning goal's scorer
  std::string GoalieSavesText;
  VbArray2<int, 0, 2, 0, kRosterSlots> GameCounterA;  // (side, n): goalies who appeared, in order
  PerSide<int> SideCounterB;                          // count of GameCounterA per side
  PerPlayer<int> GameCounterD;  // the player's penalties in the game (a 4-minute minor counts 2)
  PerSide<int> GameCounterE;
  PerPlayer<int> RecentGamePoints;
  PerSide<int> ResumeMarks;

  // ================= Coaching settings of each side =================
  PerSide<int> OffenseSystem;
  PerSide<int> OffenseZone;
  PerSide<int> Forecheck2;
  PerSide<int> Forecheck1;
  PerSide<int> Aggressiveness1;
  PerSide<int> Aggressiveness2;
  PerSide<int> DefDepth1;
  PerSide<int> DefDepth2;
  PerSide<int> AutoLines;
  PerSide<int> AutoLines2;
  PerSide<int> ChangesThisShift;
  PerSide<int> LineMode;
  PerSide<std::string> LastStrategy;
  PerSide<int> ZoneRating;
  PerSide<int> SideCounter;  // 1 while the side may not change lines after icing
  VbArray2<int, 0, kUnitCount, 0, 2> UnitUseCount;   // (unit, side)
  VbArray2<int, 0, kUnitCount, 0, 2> UnitUseCountB;  // (unit, side)
  VbArray2<int, 0, 2, 0, 2> PlayerLineA;  // (i, side) shadow pairs
  VbArray2<int, 0, 2, 0, 2> PlayerLineB;

  // ================= Line selection: eligibility, game units, manpower =================
  // Lists of the side of the last eligibility check, by roster slot, a bit a
  // slot: the list is made for each side in turn, and a table of a number a
  // slot had the slots where the sides differ rewritten at every list.
  SlotBitTable SkaterEligible;  // 1 = may be used now
  SlotBitTable SkaterHeldBack;  // 1 = better kept on the bench now
  SlotBitTable PlaysDefence;    // forward who may fill a defence spot on the power play
  VbArray<int, 0, kRosterSlots> ShadowState;     // 1 shadows an available opponent, 2 that opponent is on the ice
  // False only while ShadowState holds no mark: every writer of a mark sets it,
  // and the shift decision clears it when it finds the table clear.
  bool ShadowMarksMayBeSet = true;
  // Game units of this game: (unit, side, LW/C/RW) and (unit, side, left/right); 0 = empty.
  // Watched: a writable place marks its table, so what is worked out from the
  // places (UnitPlacesKept) is kept until a place may have changed.
  WatchedTable<VbArray2<int, 0, 2, 0, 3>, 0, kUnitCount> LineSlotsStore;
  WatchedTable<VbArray2<int, 0, 2, 0, 2>, 0, kUnitCount> PairSlotsStore;
  int& LineSlots(int unit, int side, int k) { return LineSlotsStore(unit)(side, k); }
  int& PairSlots(int unit, int side, int k) { return PairSlotsStore(unit)(side, k); }
  const int& LineSlots(int unit, int side, int k) const { return LineSlotsStore(unit)(side, k); }
  const int& PairSlots(int unit, int side, int k) const { return PairSlotsStore(unit)(side, k); }
  // Kept from the place tables while neither was marked (TakeUnitPlaceMarks
  // drops them all at a mark), by side: whether the side's places in the tables
  // are the kept UnitPlaces.Places as last written out, who stands in a
  // defence pair of any unit (bit n: slot n), and which units have every place
  // held, the pair by two different players (bit u: unit u). The unit masks are
  // worked out a unit at a time as a manpower state asks for its units: bit u
  // of a ...Known mask says bit u of the mask is worked out.
  struct UnitPlacesKeep {
    std::array<bool, 3> InTables{};
    std::array<bool, 3> PairMaskValid{};
    std::array<std::uint64_t, 3> InSomePair{};
    std::array<std::uint32_t, 3> FullKnown{};
    std::array<std::uint32_t, 3> FullUnits{};
    // Bit u: UnitScoreMembersKept holds unit u's members as its places stand.
    std::array<std::uint32_t, 3> ScoredUnits{};
    // Bit u: unit u is full and none of its members can lose his place to a
    // never-play mark; kept also for the roster stamp the marks were read at.
    std::array<std::uint32_t, 3> SettledKnown{};
    std::array<std::uint64_t, 3> SettledStamp{};
    std::array<std::uint32_t, 3> SettledUnits{};
    // The side's last placing of every manpower state found nothing to place
    // or clear in any of them, with the places as they stand: the next such
    // placing only scores its own state and passes over the others' draws.
    // Kept also for the roster stamp (never-play marks), the ranges (daily or
    // not) and unit 22's used places it was found with (Key), and with each
    // unit's count of forwards, two bits a unit (bits 2u, 2u + 1), which the
    // passed-over draws are counted from.
    std::array<bool, 3> AllStatesPlaced{};
    std::array<std::uint64_t, 3> AllStatesStamp{};
    std::array<unsigned, 3> AllStatesKey{};
    std::array<std::uint64_t, 3> UnitForwards{};
    // The daily line build wrote every place of the side into its unit codes,
    // and no code was written since (a code written is seen, and this dropped,
    // when the places are next written out from the codes): writing the same
    // places back again would change nothing. Read by that build only, which
    // drops it before its first placing.
    std::array<bool, 3> CodesHoldPlaces{};
    // The side's last placing of every manpower state placed or cleared
    // players and left no gap in any state: with the places as it left them
    // (no longer the codes' fill in the tables), the next placing of every
    // state would find nothing to place. Read when the places are kept as the
    // codes' fill (KeepPlacesWrittenToCodes), which notes AllStatesPlaced.
    std::array<bool, 3> LeftNothingToPlace{};
  };
  UnitPlacesKeep UnitPlacesKept;
  // Takes both place tables' marks; at a mark everything kept from them is dropped.
  void TakeUnitPlaceMarks() {
    const bool lines = LineSlotsStore.TakeTouched();
    const bool pairs = PairSlotsStore.TakeTouched();
    if (lines || pairs) UnitPlacesKept = {};
  }
  // The places each unit's stored codes give the side's eligible skaters, kept
  // from one shift change to the next: the codes and the eligible skaters seldom
  // change within a game. Reused only while the eligible skaters are the same and
  // the code tables were not open to a change (their watch) since it was made.
  struct UnitPlaceMemo {
    std::array<bool, 3> Valid{};
    std::array<std::uint64_t, 3> Eligible{};  // bit n: slot n eligible
    std::array<bool, 3> Rotated{};            // the places were moved up to close gaps
    // (side, unit): LW, C, RW, left D, right D
    std::array<std::array<std::array<int, 5>, kUnitCount + 1>, 3> Places{};
  };
  UnitPlaceMemo UnitPlaces;
  // What the unit scoring reads of a player that changes only with a marked
  // roster (his record and his real minutes), kept per side for the roster
  // stamp it was worked out at; the checking build works it out afresh at every
  // use. Slots are read only while the side's entry is Valid, and all are
  // written when it is made.
  struct UnitMemberFacts {
    int PullFatigue;
    std::uint32_t Counts;   // what a unit's forwards add up, a byte a count (see the unit scoring)
    std::uint32_t Marks;    // the tests a draw decides, a bit each, room for a bit a place
    double ForwardExcess;   // what replayed minutes above the real ones cost a forward
    double PairExcess;      // and a defenceman
    // The same as whole numbers, where taking the excess from a whole score
    // and rounding comes to taking these (see the unit scoring's marks).
    int ForwardExcessWhole;
    int PairExcessWhole;
    bool operator==(const UnitMemberFacts&) const = default;
  };
  struct UnitMemberFactsKeep {
    std::array<bool, 3> Valid{};
    std::array<std::uint64_t, 3> Stamp{};
    std::array<std::array<UnitMemberFacts, kRosterSlots + 1>, 3> Slots;
    // A bit per slot whose pull-fatigue mark is above 80: he may be under it
    // at an energy of 80 or more.
    std::array<std::uint64_t, 3> PullAbove80{};
  };
  UnitMemberFactsKeep UnitMemberFactsKept;
  // A unit's members as the unit scoring reads them, with what their kept
  // figures add up to for the unit and what their records make of the
  // special-team steps: worked out from the places and the member facts, kept
  // per side and unit while the places are not marked (the unit's bit of
  // UnitPlacesKept.ScoredUnits) and the roster stamp stands. Only energies,
  // shift loads and who is held back are read afresh at every scoring.
  struct UnitScoreMembers {
    std::array<std::uint8_t, 3> Forwards;  // slots by place, 0 = empty
    std::array<std::uint8_t, 2> Pair;
    // The same members' element of a side's column of a per-player table
    // (3 x slot): the energies and shift loads are read at every scoring.
    std::array<std::uint8_t, 3> ForwardAt;
    std::array<std::uint8_t, 2> PairAt;
    std::uint8_t ForwardCount;
    std::uint8_t MinutesMetScore;  // 10 for each forward whose minutes test passes whatever the draw
    std::uint8_t BarCuts;          // forwards whose bar of 4 to 6 cuts whatever the draw
    std::uint8_t EnforcerScore;    // 3 for each enforcer
    // Bit k stands for place k + 1.
    std::uint8_t MinutesDrawn;  // forwards whose minutes test a draw decides
    std::uint8_t BarDrawn;      // and whose bar a draw decides
    std::uint8_t Excess;        // forwards with replayed minutes above the real ones
    std::uint8_t PairExcess;    // and defencemen
    // Of those, the members whose excess rounds the score to the even number
    // (a fraction of a half): the score's parity decides.
    std::uint8_t ExcessRounded;
    std::uint8_t PairExcessRounded;
    std::uint8_t PairNoPowerPlayDepth;  // defencemen without a power-play depth
    std::uint8_t PowerPlayCuts;         // halvings of the forwards' score on the power play
    std::uint8_t ShortHandedCuts;       // and short-handed
    std::uint8_t PairShortHandedCuts;   // halvings of the pair's score short-handed
    // None of the members' minutes or bars drawn, no bar cutting, nobody whose
    // excess the rounding decides: the members leave no step of the scoring
    // to a draw or a rounding.
    bool Settled;
    // What the members' excess takes from a settled unit's scores.
    int ExcessWhole;
    int PairExcessWhole;
    std::uint64_t ForwardBits;          // bit n: slot n is a forward of the unit
    int PullFatigueSum;                 // every place's pull-fatigue mark (an empty one slot 0's)
    int PairPullFatigueSum;
    std::array<int, 3> PullFatigue;
    // A forward below this energy is under his pull-fatigue mark or under 80
    // (it is the higher of the two).
    std::array<int, 3> WornBelow;
    std::array<int, 2> PairPullFatigue;
    std::array<double, 3> ExcessBy;      // read only for a place with its excess bit
    std::array<double, 2> PairExcessBy;
    // What the energies give the unit while its forwards (or its pair) are all
    // at full rest, energy at stamina and no shift load: the clock leaves about
    // half the forwards there, and their energies need not be read one by one.
    std::uint64_t PairBits;  // bit n: slot n holds a place of the pair
    int RestFatigue;         // the forwards' staminas less PullFatigueSum
    int RestDFatigue;        // the pair's less PairPullFatigueSum
    std::uint8_t RestTired;  // places whose stamina is under the pull-fatigue mark
    std::uint8_t RestDTired;
    bool RestWeak;  // a forward whose stamina is under 80
    bool operator==(const UnitScoreMembers&) const = default;
  };
  struct UnitScoreMembersKeep {
    std::array<std::uint64_t, 3> Stamp{};
    std::array<std::array<UnitScoreMembers, kUnitCount + 1>, 3> Units;
  };
  UnitScoreMembersKeep UnitScoreMembersKept;
  // The bars of a unit's usage balancing: its planned share of use and that
  // share times each bar's lowest and highest base (bars of 1.3, 1.2, 1.1, 1.0).
  struct UsageBars {
    double Share;
    std::array<double, 4> Low;
    std::array<double, 4> High;
    bool operator==(const UsageBars&) const = default;
  };
  // What the unit scoring makes of the plan's line and pair usage weights for
  // lines 1..4 and pairs 1..3: the base score, the draw above which the base's
  // rounding goes up, the balancing's bars and whether the unit is planned no
  // use at all. Kept per side under the seven weights themselves (Key, 0 =
  // nothing kept), so a changed weight is a new key.
  struct UnitUsage {
    long LineBase;
    long PairBase;
    std::uint32_t LineUpAt;
    std::uint32_t PairUpAt;
    bool LineUnused;
    bool PairUnused;
    UsageBars LineBars;
    UsageBars PairBars;
    bool operator==(const UnitUsage&) const = default;
  };
  struct UnitUsageKeep {
    std::array<std::uint64_t, 3> Key{};
    std::array<std::array<UnitUsage, 5>, 3> Units{};
  };
  UnitUsageKeep UnitUsageKept;
  // A skater's figures kept per side and roster slot under the side's roster
  // stamp, a slot at a time as it is first read (Known: a bit per slot worked
  // out at Stamp).
  template <class Facts>
  struct RosterSlotKeep {
    std::array<std::uint64_t, 3> Stamp{};
    std::array<std::uint64_t, 3> Known{};
    std::array<std::array<Facts, kRosterSlots + 1>, 3> Slots;
    // Forgets the side's slots when its roster stamp moved since they were kept.
    void Follow(std::size_t side, std::uint64_t stamp) {
      if (Stamp[side] != stamp) {
        Stamp[side] = stamp;
        Known[side] = 0;
      }
    }
    bool Has(std::size_t side, int slot) const { return (Known[side] >> slot & 1u) != 0; }
    const Facts& At(std::size_t side, int slot) const { return Slots[side][static_cast<std::size_t>(slot)]; }
    const Facts& Keep(std::size_t side, int slot, const Facts& facts) {
      Known[side] |= std::uint64_t{1} << slot;
      return Slots[side][static_cast<std::size_t>(slot)] = facts;
    }
    // Forgets one slot, whose figures moved without a roster mark.
    void Forget(std::size_t side, int slot) { Known[side] &= ~(std::uint64_t{1} << slot); }
  };
  // What a skater's shot tag reads of his own figures, which change only with a
  // marked roster (his record, his rates; the assist search's cap forgets his
  // slot): the figures themselves, which of his tests the draw's bounds settle
  // and how they come out, and how his real-season step runs. Kept per side for
  // the roster stamp it was worked out at, a slot at a time as the skaters are
  // weighed (Known holds a bit per slot worked out at Stamp); the checking build
  // works it out afresh at every use. Only the tags' drawing writes it, so a tag
  // left to work out (ShotTagsDrawn) reads it as it was drawn.
  struct ShotTagFacts {
    std::uint32_t Marks;
    int Year;
    int Ppg;  // power-play goals of his season
    int Sog;  // shots of his season
    bool Defenceman;  // Position(4) = 1
    bool RealRated;   // real minutes and both shot rates, which his real-season step reads
    double Base;      // assist rate + 0.7 x shot rate + 1.8, where his weight starts
    double Rate1;     // the shot rate
    double Rate2;     // the replayed shot rate
    std::uint32_t RateAboveBits;  // a draw whose 24 bits are below this passes his shot rate's first test
    std::uint32_t PointRateBits;  // the same for a point man's shot rate test
    // The draws the real-season step passes over when none of its tests is
    // left to a drawn value (none where the step is not taken): a routine that
    // only passes over them moves the run by this count with no test.
    DrawCount RealPassed;
    bool operator==(const ShotTagFacts&) const = default;
  };
  using ShotTagFactsKeep = RosterSlotKeep<ShotTagFacts>;
  ShotTagFactsKeep ShotTagFactsKept;
  // What a skater's shooter weight reads of his figures before its later steps:
  // the weight his shot, assist and goal rates give (with his unit's power-play
  // share, [1], and without), and the same after the four draws of the rate
  // tests when their bounds settle every one. Kept per side under the roster
  // stamp, a slot at a time (the assist search, which caps a rate without
  // marking the roster, forgets that skater's slot when it does); the checking
  // build works it out afresh at every use.
  struct ShooterFacts {
    double AssistRate;  // as it was worked out from, which the unsettled rate tests read
    std::array<long, 2> Weight;
    std::array<long, 2> AfterRateTests;  // read only when RateTestsSettled
    bool RateTestsSettled;
    std::uint32_t Marks;  // which of his tests the draw's bounds settle, and how (see the weighing)
    bool operator==(const ShooterFacts&) const = default;
  };
  using ShooterFactsKeep = RosterSlotKeep<ShooterFacts>;
  ShooterFactsKeep ShooterFactsKept;
  // A skater's shooter weighing at even strength, with neither goalie pulled
  // nor the alternate rules, for each kind of place (on the points or not) and
  // unit (with real power-play goals or not): what it reads of his figures
  // (his rates, record, availability) changes only with a marked roster, so
  // a play reads only the live inputs (the passer, the draws, his energy, his
  // stick, his replayed shots). Each rate test keeps the bits of a draw where
  // its outcome turns (the draw is bits / 2^24, and every test changes its
  // outcome at most once over the draw's range), and each place the weight
  // for each outcome of the rate tests and each energy band. Kept per side
  // under the roster stamp, a slot at a time (Known holds a bit per slot for
  // each kind of place and unit; the assist search, which caps a rate
  // without marking the roster, forgets that skater's slot when it does);
  // the checking build works a place out afresh at every use.
  struct ShooterPlace {
    static constexpr std::uint32_t kNoTurn = 1u << 24;  // a settled test: its outcome never turns
    int Slot;
    std::uint8_t Kind;          // ShooterChoice's place kinds: weighed, one turning test, real-shots step
    std::uint8_t Lows;          // bit i: rate test i's outcome for the bits below its turn
    // With one rate test at most that turns and can change the outcome (the
    // place kind says so): that test, and the outcome for its draw's bits
    // below its turn and from there (the same when none turns).
    std::uint8_t TurnTest;
    std::array<std::uint8_t, 2> TurnOutcome;
    std::array<std::uint32_t, 4> Turns;  // the draw's bits where each rate test turns
    std::uint64_t RealShotsWide;  // the real-shots test holds for a draw's whole mixed value below it
    // With one turning test: how far ahead its draw is, and its turn moved up
    // to the draw's whole mixed value (see ShooterChoice).
    DrawCount TurnAhead;
    std::uint64_t TurnWide;
    std::array<long, 4> Weight;  // by rate-test outcome the tests can come to, before the real-shots step
    std::array<std::array<long, 4>, 4> Finished;  // by outcome and energy band, at least 1
  };
  struct ShooterPlacesKeep {
    static constexpr std::size_t kKinds = 4;  // on the points, then the unit's power-play goals
    std::array<std::uint64_t, 2> Stamp{};
    std::array<std::array<std::uint64_t, kKinds>, 2> Known{};
    std::array<std::array<std::array<ShooterPlace, kKinds>, kRosterSlots + 1>, 2> Slots;  // (side - 1, slot, kind)
    // Forgets the side's slots when its roster stamp moved since they were kept.
    void Follow(std::size_t side, std::uint64_t stamp) {
      if (Stamp[side] != stamp) {
        Stamp[side] = stamp;
        Known[side] = {};
      }
    }
    // Forgets one slot, whose figures moved without a roster mark.
    void Forget(std::size_t side, int slot) {
      for (std::uint64_t& known : Known[side]) known &= ~(std::uint64_t{1} << slot);
      ++Forgets[side];
    }
    std::array<std::uint32_t, 2> Forgets{};  // moves on with every slot forgotten
  };
  ShooterPlacesKeep ShooterPlacesKept;
  // The kept places of a side's on-ice group, copied together so that a play
  // of a group seen before reads them without looking up each skater's: the
  // same units come back shift after shift. An entry is kept by the places'
  // slots, the last place weighed and whether the teams play one season, and
  // by the side's roster stamp and count of forgotten slots, under which its
  // skaters' places stand. The checking build works each place out afresh at
  // every kept use. An entry not Used is never read and is written whole when
  // taken, so a new state sets only the marks.
  struct ShooterGroup {
    static constexpr int kEntries = 32;  // the top four bits of a hash of the key, two entries a set
    bool Used = false;
    std::uint64_t Key;      // six bits a place, then the situation
    std::uint64_t Stamp;    // the side's roster stamp
    std::uint32_t Forgets;  // the side's ShooterPlacesKept.Forgets
    std::array<ShooterPlace, 7> Places;  // [0] unused
  };
  // (side - 1, entry)
  std::array<std::array<ShooterGroup, ShooterGroup::kEntries>, 2> ShooterGroups;
  // (side - 1, set): which entry of a set of two the next group to be kept takes.
  std::array<std::array<std::uint8_t, ShooterGroup::kEntries / 2>, 2> ShooterGroupOlder{};
  // Whether the two sides' teams play one season and which is a draft team:
  // what the real-season steps of a play (the play-call list and the
  // calibration) ask of the team records. Only a team load (which
  // marks its side's roster) changes them, so they are kept under both sides'
  // roster stamps and team numbers; see SeasonMatch.h.
  struct SeasonMatchKeep {
    std::array<std::uint64_t, 2> Stamps{};
    std::array<int, 2> Teams{};
    bool Known = false;  // both team numbers in the table when the key was taken
    bool SameSeason = false;
    std::array<bool, 3> Draft{};  // by side 1, 2
    bool operator==(const SeasonMatchKeep&) const = default;
  };
  SeasonMatchKeep SeasonMatchKept;
  // Weighed layouts of the play-call positions, kept by everything the weights
  // come from (each entry's code law and the acceptance rules): the same players
  // in the same situation meet again many times a game. Laws are read only in
  // a Used entry and the sums and codes only below Count, all written when an
  // entry is weighed: a new state sets the marks and leaves the tables unset
  // (about 117 KB that were zeroed for every game).
  static constexpr int kLayoutGuideParts = 64;
  struct PlayLayoutEntry {
    bool Used = false;
    std::uint64_t Key = 0;  // a fingerprint of Laws, BaseCounts and Rules: most misses end on it
    std::array<double, 42> Laws;  // 7 entries x codes 0..5
    std::uint32_t BaseCounts = 0;
    int Rules = 0;
    int Count = 0;
    std::array<double, 375> Upto;  // running sum of the weights
    std::array<std::uint32_t, 375> Codes;
    // Where the running sums pass each of kLayoutGuideParts equal parts of
    // the total, and the scale that turns a sum into its part: a draw's pick
    // lies between its part's mark and the next one's.
    double GuideScale = 0;
    std::array<std::uint16_t, kLayoutGuideParts + 1> Guide;
  };
  std::array<PlayLayoutEntry, 24> PlayLayouts;
  int NextPlayLayout = 0;
  int LastPlayLayout = 0;  // the entry found last: the same situation often comes straight back
  VbArray2<long, 0, kUnitCount, 0, 2> ForwardUnitScore;  // (unit, side); 0 = not offered
  VbArray2<long, 0, kUnitCount, 0, 2> PairUnitScore;
  // Bit u: the side's scores of unit u may be nonzero, written by the unit
  // scoring since the placing last cleared them; every other score is 0.
  std::array<std::uint32_t, 3> UnitScoresWritten{};
  // (position 1..5, unit 1..30): 1 = the position is used in the unit. Built like
  // the set-up's table; the three-on-three row (unit 22) follows the side's shape.
  VbArray2<int, 1, 5, 1, kUnitCount> UnitUsable = [] {
    VbArray2<int, 1, 5, 1, kUnitCount> t;
    t.Fill(1);
    for (int u = 11; u <= 21; ++u)
      if (u <= 14 || u >= 17) t(2, u) = 0;
    for (int u = 15; u <= 16; ++u) t(1, u) = t(3, u) = 0;
    return t;
  }();
  int UnitsMin = 0;        // last unit of the manpower range being built
  int StateFirstUnit = 0;  // first unit of that range
  int BlowOut = 0;         // 1 late in the last period with a wide score difference
  int ShiftFactor = 0;     // late-game energy allowance 0..12
  int LateCloseGame = 0;
  int LateSpecialTeams = 0;  // 1: units are built from scratch late in a close special-teams game
  int BuildingDailyLines = 0;
  int GameQuickPlayed = 0;
  PerSide<int> ManpowerTable;  // 1 = a penalty of the side ended in short-handed overtime
  int UserLinesSet = 0;        // 1 = the human lineup passed the check
  int LinesConfirmed = 0;
  int ManualSideLoop = 0;
  VbArray<double, 0, 2> RateScratch;

  // ================= Flow of play =================
  std::string PlayUntil = "NONE";
  int StopPlay = 0;
  int PauseAfterPlay = 0;
  int CallBoxOpen = 1;
  int WatchPlay = 0;
  int NoShotVideo = 0;
  int PlayCounter = 0;
  int AutoCall = 0;
  int OffenseButtonPressed = 0;
  int ManualResult = 0;
  int ManualEntrySide = 0;  // manual entry: side and slot of a typed event
  int ManualEntrySlot = 0;
  // Manual entry: the chosen result's caption in capitals ("GOAL", "HIT" ...)
  // and the typed turnover kind ("GIVEAWAY", "TAKEAWAY", "HIT/TAKEAWAY",
  // "LOST"); both hold through the play until the next entry.
  std::string ManualPenalty;
  std::string ManualTurnover;
  int ManualReady = 1;
  int LineGridRow = 0;
  int ChosenEntry = 0;
  int CallEntrySaved = 0;
  int AssistSaved = 0;
  int NumberSaved = 0;
  int DisplayChoice = 0;
  int DisplayShown = 0;
  int ReboundPending = 0;
  int NowPlayingPaused = 0;
  int ZoneEntryRemarkDone = 0;
  int ReplayFrameNo = 0;
  int ScreenRefreshFlag = 0;
  int ResumeFlag = 0;
  std::string LineChangeMark;

  // ================= Play-box loop and computer coach =================
  int ScoringForm = 5;        // the carrier's shooting form for the next call, 1..9 (5 neutral)
  int PlayerIndex = 0;        // shared loop counters a routine may read from its caller
  int LoopIndex = 0;
  int TeamIndex = 0;
  std::string PrevCall;       // the call before the current one
  std::string SavedCall2;     // the call standing when the computer was asked to call
  int CallingSide = 1;        // the side whose coach calls the next play
  int SetupFromGame = 0;      // 1 while the set-up dialog was opened from the game screen
  VbArray2<int, 0, 2, 0, 6> OnIceBefore;  // (side, position) at the last pass of the play box
  int GoalPending = 0;        // 1 while a skater on the ice is without a stick
  int KeyedChoice = 0;        // button or key number of a human call; 0 = none
  // The quick substitution: the on-ice position to fill (1..6) and the goalie
  // state of the side when the window opened, which its Cancel puts back.
  int SubSlot = 0;
  int QuickSubGoaliePulled = 0;
  int QuickSubGoalieSlot = 0;
  VbArray<long, 0, 6> OutcomeWeights;  // the engine's outcome table, reused as shooter weights
  double TempRatio = 0;
  // Openness 0..3 of each attacking position, read through ShotTag and written
  // through SetShotTag. Only the computer's shot weighing reads the tags of an
  // all-computer play, and most plays never reach it: so a tag may be drawn but
  // left to work out. Its draws are made; where they start and what the tag
  // reads (its skater's kept figures, his place, the defence) are kept, and
  // the first read works the tag out as drawing it would have.
  struct ShotTagDraw {
    std::uint32_t Pending = 0;  // a bit per entry left to work out
    void (*Finish)(GameState&, int entry) = nullptr;
    int Side = 0;
    int Advantage = 0;
    bool RealStats = false;
    std::array<std::uint64_t, 7> Start{};  // the generator's position at each entry's first draw
    std::array<int, 7> Slot{};             // by entry
    std::array<int, 7> Position{};         // SetPlayPosition by entry
    std::array<int, 6> Defenders{};        // the defending slots on the ice, by entry
    std::array<int, 6> Defense{};          // their Defense, kept where an entry's test reads it
    std::array<int, 7> Checked{};          // the checking build's tags, worked out at once
  };
  ShotTagDraw ShotTagsDrawn;
  VbArray<int, 0, 6> ShotTagValues;
  int ShotTag(int entry) {
    if (static_cast<unsigned>(entry) < 7u && (ShotTagsDrawn.Pending >> entry & 1u) != 0) [[unlikely]]
      ShotTagsDrawn.Finish(*this, entry);
    return ShotTagValues(entry);
  }
  void SetShotTag(int entry, int tag) {
    if (static_cast<unsigned>(entry) < 7u) ShotTagsDrawn.Pending &= ~(1u << entry);
    ShotTagValues(entry) = tag;
  }
  VbArray<std::string, 0, 5> SetPlayNames;   // "Behind", "Screen", "In", "Mid", "Out"
  VbArray<std::string, 0, 6> PlayCallLines;  // the play-call list as sent to an internet peer
  int CallListFilterA = 0;    // usage steering of the engine active for the goalie / the carrier
  int CallListFilterB = 0;
  int LineChangeShown = 0;    // forwards of the side with the puck changed for this play
  int LineChangeMade = 0;     // defencemen changed
  int ShadowsApplied = 0;     // the game plans' shadow match-ups were applied in this game
  int PlayBoxActive = 0;      // 1 while the play-box loop runs (a nested entry asks for one more pass)
  int PlayBoxPassPending = 0;
  VbArray<int, 0, 6> ShootoutList;     // roster slots offered as shootout shooters
  long PlaysStarted = 0;      // plays the play commands handed to the engine in this game

  // ================= Play-by-play lines of the current play =================
  LineArray<std::string, 0, kPbpLineCapacity> PbpLines;
  int PbpLineCount = 0;
  // The numbers a play keeps for each of its lines, one row a line: the
  // play's start then empties them all in one run, as far as the highest line
  // any of them used, instead of one table and one mark each. Each number is
  // reached by its own name below (s.PbpLineSide(i)).
  struct PbpLineRow {
    int Side = 0;
    int Kind = 0;
    int Kind2 = 0;
    int LineMark = 0;
    int Mark = 0;
    int Extra = 0;
    int Shown = 0;
    // Crowd reaction (60, 61, 66, 70, 80 or 90; 0 none), which the game
    // screen's sound reads as the line is shown.
    int SoundVolume = 0;
    int FaceoffCodes = 0;
    int FaceoffCodes2 = 0;
    int FaceoffPlayers = 0;
    bool operator==(const PbpLineRow&) const = default;
  };
  LineArray<PbpLineRow, 0, kPbpLineCapacity> PbpLineRows;
  int& PbpLineSide(int i) { return PbpLineRows(i).Side; }
  const int& PbpLineSide(int i) const { return PbpLineRows(i).Side; }
  int& PbpLineKind(int i) { return PbpLineRows(i).Kind; }
  const int& PbpLineKind(int i) const { return PbpLineRows(i).Kind; }
  int& PbpLineKind2(int i) { return PbpLineRows(i).Kind2; }
  const int& PbpLineKind2(int i) const { return PbpLineRows(i).Kind2; }
  int& PbpLineMark(int i) { return PbpLineRows(i).LineMark; }
  const int& PbpLineMark(int i) const { return PbpLineRows(i).LineMark; }
  int& PbpMark(int i) { return PbpLineRows(i).Mark; }
  const int& PbpMark(int i) const { return PbpLineRows(i).Mark; }
  int& PbpExtra(int i) { return PbpLineRows(i).Extra; }
  const int& PbpExtra(int i) const { return PbpLineRows(i).Extra; }
  int& PbpLineShown(int i) { return PbpLineRows(i).Shown; }
  const int& PbpLineShown(int i) const { return PbpLineRows(i).Shown; }
  int& SoundVolume(int i) { return PbpLineRows(i).SoundVolume; }
  const int& SoundVolume(int i) const { return PbpLineRows(i).SoundVolume; }
  int& FaceoffCodes(int i) { return PbpLineRows(i).FaceoffCodes; }
  const int& FaceoffCodes(int i) const { return PbpLineRows(i).FaceoffCodes; }
  int& FaceoffCodes2(int i) { return PbpLineRows(i).FaceoffCodes2; }
  const int& FaceoffCodes2(int i) const { return PbpLineRows(i).FaceoffCodes2; }
  int& FaceoffPlayers(int i) { return PbpLineRows(i).FaceoffPlayers; }
  const int& FaceoffPlayers(int i) const { return PbpLineRows(i).FaceoffPlayers; }
  // Sets the given numbers of every line to 0 (the others keep theirs), e.g.
  // ClearPbpLineNumbers(&PbpLineRow::Kind).
  // A play writes a handful of lines: the first eight are cleared whether
  // written or not (an unwritten line's numbers are 0 already).
  template <class... Numbers>
  void ClearPbpLineNumbers(Numbers... numbers) {
    PbpLineRows.ClearUsed<8>([&](PbpLineRow& row) { ((row.*numbers = 0), ...); });
  }
  LineArray<std::string, 0, kPbpLineCapacity> PbpLineZone;
  LineArray<std::string, 0, kPbpLineCapacity> PbpZoneLetter;
  LineArray<std::string, 0, kPbpLineCapacity> PbpNote;
  LineArray<std::string, 0, kPbpLineCapacity> PbpWords;
  LineArray<std::string, 0, kPbpLineCapacity> FaceoffWords;
  LineArray<int, 0, kPbpLineCapacity + 1> VideoCarrier;
  LineArray<std::string, 0, kSummaryLineCapacity> SummaryLines;
  int SummaryLineCount = 0;
  // The facts the common prefix of the play's lines is written from
  // (NotePlayLinePrefix); its text is written only where it is read
  // (PlayLinePrefixText). None noted (`noted` false) until a play notes them,
  // and again once the presentation has used them.
  struct PlayLinePrefixFacts {
    bool noted = false;
    int period = 0;
    long clock = 0;   // seconds left, not below 0
    int tenths = 0;   // shown in the last minute
    int team = 1;     // the offense's team, whose abbreviation is shown
    char zone = ' ';  // D, N, O (offensive zone, shooter, rush), P, S or blank
    int skaters1 = 0;
    int skaters2 = 0;
  };
  PlayLinePrefixFacts PbpPrefix;
  int PbpShown = 0;
  int PbpShown2 = 0;
  int PbpDisplayCount = 0;
  int ShowPlayCount = 0;
  int ReplayLineCount = 1;
  std::vector<std::string> ReplayLines;  // lines kept for the replay and the play list
  std::vector<int> ReplayLineTable;

  // ================= Clock and spoken texts =================
  std::string TempText;
  std::string DescriptionText;  // scratch the play descriptions build a line in (kept for its capacity)
  std::string ClockText;
  int ElapsedMinutes = 0;
  int ElapsedSeconds = 0;
  std::string SpeechText;
  std::string PenaltyText;
  std::string RemoteText1;
  std::string RemoteText2;
  std::string PeriodSummary;
  int SummarySide1 = 0;
  int SummarySide2 = 0;

  // ================= Play resolution: the outcome table of one play =================
  // Per-mille weights of the play's outcomes (reset at every play). After the
  // draw FightWeight and CoincidentalWeight hold their boundaries in the table,
  // so the fight's own weight is FightWeight - CoincidentalWeight.
  int ZoneEntryWeight = 0;
  int DefPenaltyWeight = 0;
  int OwnPenaltyWeight = 0;
  int CoincidentalWeight = 0;
  long FightWeight = 0;
  int PassWeight = 0;
  int GoalWeight = 0;
  int SaveWeight = 0;
  int BlockWeight = 0;
  int MissWeight = 0;
  int ClearWeight = 0;
  int OffsideWeight = 0;
  int TurnoverWeight = 0;   // the remainder; for the play analysis
  double PlayProbA = 0;     // share of a turnover that becomes "TO-NEUTRAL"
  double PlayProbB = 0;     // "TO-DEFENSE"
  double PlayProbC = 0;     // "TO-RUSH"
  double GoalChance = 0;    // probability that a shot on goal scores
  double PenaltyEraFactor = 1;
  // The era factor's power and the base it was raised from: the base only
  // changes with the goalies and the team with the puck. A pure memo (a
  // changed base simply misses); 0 to that power is 0, so the zeroed start is right.
  double EraFactorPowBase = 0;
  double EraFactorPow = 0;
  // The era figures of the two goalies' seasons that the penalty factor and
  // the goal chance read at every play (a blended era): kept by both goalie
  // slots, whether the team with the puck and the home team are college teams,
  // and both roster stamps (a goalie's season and the era table change only
  // with a marked roster). The checking build works them out afresh at every
  // kept use.
  struct EraFiguresKeep {
    unsigned Marks = ~0u;                 // the two college marks; none kept yet
    std::uint64_t Goalies;                // both goalie slots, the home side's above
    std::array<std::uint64_t, 2> Stamps;  // both roster stamps
    double PenaltyBase;                   // the penalty factor's base before its power
    double Shots;                         // shots per game of both goalies' seasons
    double GoalBase;                      // the goal chance's base rate
    // The goal chance's two steps by the era rate of a goalie's season, by the
    // side with the puck (its goalie's season, else the other side's): 1 where
    // a step is not taken, so that multiplying by it leaves the chance as is.
    std::array<std::array<double, 2>, 2> GoalieYearSteps;
  };
  EraFiguresKeep EraFiguresKept;
  // What the goal chance's goalie term reads of the defending goalie at every
  // play: the term from his rating, his form in this game and his save rate,
  // what his run of starts adds where the rules count it, and his form
  // modifier's share. Kept per side by his slot, his game form and the side's
  // roster stamp (his record changes only with a marked roster); the rules and
  // the kind of game are read at every use. The checking build works it out
  // afresh at every kept use. Slot 0 keeps nothing.
  struct GoalieTermKeep {
    int Slot = 0;
    int Form = 0;
    std::uint64_t Stamp = 0;
    bool Goalie = false;    // false: the term is the skater's fixed one
    bool Streak = false;    // his run of starts adds StreakAdd where counted
    double Rated = 0;       // before the run of starts and the form modifier
    double StreakAdd = 0;
    double FormShare = 0;   // what his form modifier takes off where the rules use it
  };
  PerSide<GoalieTermKeep> GoalieTermsKept;
  // What the goal chance reads of the carrier's real season at every play:
  // whether his season counts (not a college one, a year from 1921 to 2099),
  // the era's shooting rate of its year and the step his scoring rate takes
  // against it (exactly 1 where it takes none). Kept per player by his side's
  // roster stamp (his record changes only with a marked roster); the checking
  // build works it out afresh at every kept use.
  struct CarrierSeasonKeep {
    std::uint64_t Stamp = ~std::uint64_t{0};  // none kept yet
    bool Counted = false;
    double EraRate = 0;
    double Step = 1;
  };
  PerPlayer<CarrierSeasonKeep> CarrierSeasonsKept;
  double EraShotsPerGame = 0;
  int DescState = 0;        // shot range: 1 close, 2 middle, 3 long, 4 rush
  VbArray<int, 0, 6> SetPlayPosition;  // spot of each attacking position: 1 Behind, 2 Screen, 3 In, 4 Mid, 5 Out
  int PassFromSlot = 0;     // the skater who has just passed (cannot shoot or assist)
  int GoalieUsageLevel = 0;
  int CarrierUsageLevel = 0;
  int DefenderOveruse = 0;
  int TeamShortHandedTotal = 0;  // real short-handed goals of the team with the puck
  int ShortHandedTotalSide = 0;  // the side the total is still to be summed for (0: summed)
  int ResultReady = 0;
  int ScenarioMode = 0;
  std::string ZoneLetter = "O";
  std::string IceDisplayFlag;
  long PrevClockSeconds = -1;
  double PlayValueSaved = 0;
  int PbpWritten = 0;
  int HarmlessShot = 0;
  int ShotDescribed = 0;
  int TurnoverSide = 0;
  VbArray2<int, 0, 2, 0, 6> PenalisedPosition;  // (side, position): takes a penalty of this play
  int CallListCarrier = 0;  // the carrier the play-call list was built for
  int DumpedIn = 0;
  int DumpLineIndex = 0;
  int ScreenerSlot = 0;     // on-ice position of the primary assist
  int ScreenerSlot2 = 0;    // on-ice position of the secondary assist
  int ScreenerSlotOfShot = 0;
  int ScreenerPosition = 0;
  int LineBrawl = 0;
  int GoalieFight = 0;
  int FightCount = 1;
  int DisplayEventA = 0;    // arena incidents: lights
  int DisplayEventB = 0;    // scoreboard
  int DisplayEventC = 0;    // horn
  int DisplayEventD = 0;    // fan
  int DisplayValueA = 0;
  int DisplayValueB = 0;
  VbArray<int, 0, 6> DisplayFlags;  // 1 marks an on-ice position that takes part in the rush
  int NextCarrierSlot = 0;
  int SearchSlot = 0;       // the covering defender
  int OnIceChoice = 0;      // on-ice position of the covering defender
  std::string CoveringDefenderName;  // display name of the covering defender
  std::string RandomDefenderName;    // a defender named by the descriptions
  int ManualChoice = 0;     // on-ice position of the shot blocker
  int ManualState = 0;
  int ManualPenaltyEvent = 0;
  int CurrentPowerPlayGoals = 0;
  PerSide<int> SideCounterG;
  PerSide<int> SkatersBeforePlay;
  double PlayStrengthSaved = 0;
  int AdvantageSide = 0;
  int PenaltyCountThisPlay = 0;
  int ConcedingSide = 0;
  int AssistPick = 0;
  int SecondAssistPick = 0;
  int RushCarrierSlot = 0;
  int SkipPassLine = 0;
  std::string PairReceiverName;
  int ReceiverPosition = 0;
  int OnIceIndex = 0;
  int ShooterAttempts = 0;  // attempts of the current shooter draw
  // The fifth power of each skater's assist rate, kept beside the rate it was
  // raised from: the assist weight needs it many times a play and the rates
  // stay put through a game. A pure memo (a changed rate simply misses); the
  // zeroed start is already right, as 0 to the fifth is 0.
  PerPlayer<double> AssistRatePowBase;
  PerPlayer<double> AssistRatePow5;
  // Each skater's primary assist weight as last worked out, with every figure
  // it was worked out from and the draws it passed over: when none of its
  // draws had to be made, the same figures give the same weight after the same
  // number of draws. A pure memo (any changed figure misses); the best rate on
  // the ice is keyed by where it lies against the bounds of the tests that
  // read it (bits of `flags`), which is all a weight settled by them depends on.
  // Its own constructor, which gives each member its initial value once: a
  // table of memos value-initialised through the one the compiler makes would
  // be zeroed whole first (a block store of 10 KB at every renewal).
  struct AssistWeightMemo {
    AssistWeightMemo() {}
    double ar1 = 0, ar2 = 0, gr1 = 0, sr1 = 0, bestAr1 = 0;
    int year = 0;
    unsigned flags = ~0u;  // ~0u: nothing kept yet
    std::uint32_t draws = 0;
    bool settled = false;  // false: the weight needed a drawn value
    long weight = 0;
  };
  PerPlayer<AssistWeightMemo> AssistWeights;
  // The same for each skater's secondary assist weight before its finishing touches.
  struct SecondAssistWeightMemo {
    SecondAssistWeightMemo() {}  // as AssistWeightMemo's
    double ar1 = 0, ar2 = 0;
    int assists = 0;  // this game's assists
    int year = 0;
    unsigned flags = ~0u;  // ~0u: nothing kept yet
    std::uint32_t draws = 0;
    bool settled = false;  // false: the weight needed a drawn value
    long weight = 0;
  };
  PerPlayer<SecondAssistWeightMemo> SecondAssistWeights;
  // The assist weights of every place of an on-ice group, as the two memos
  // above give them, so that a play of a group seen before reads them without
  // weighing each skater: the same units come back shift after shift. An entry
  // is kept by the places' slots, the situation the weights are read in (the
  // manpower's lead, the places weighed, whether a carrier is set, the
  // alternate rules) and the side's roster stamp: the rates, seasons, replay
  // games and form they are worked out from change only with a marked roster.
  // This game's assists, which the secondary weight reads, are kept per place
  // and a changed count weighs that place again; they are read again only
  // after the side's AssistCredits moved. Who is available today is kept
  // per place with the weights (a writer of the unavailability marks the
  // roster); who else is left out of a play (the carrier, the passer, a
  // stickless skater) is applied when the entry is read. The checking build works the entry out afresh at
  // every kept use. An entry not Used is never read and is written whole when
  // taken, so a new state sets only the marks.
  struct AssistUnitMemo {
    static constexpr int kEntries = 32;  // the top five bits of a hash of the key
    bool Used = false;
    std::uint64_t Key;    // six bits a place, then the situation
    std::uint64_t Stamp;  // the side's roster stamp
    std::uint8_t Settled;   // bit p: place p's primary weight needs no drawn value
    std::uint8_t Settled2;  // the same for the secondary weight
    std::uint8_t Capped;    // bit p: his assist rate is above the cap of 7
    std::uint8_t Available;  // bit p: place p holds a skater available today
    std::array<long, 7> Weight;   // finished, for a skater with his stick
    std::array<long, 7> Weight2;
    // The draws each settled weight passes over, a byte a place (at most
    // kMaxPlaceDraws, so that six of them add up within a byte).
    static constexpr std::uint32_t kMaxPlaceDraws = 42;
    std::array<std::uint8_t, 8> Draws;
    std::array<std::uint8_t, 8> Draws2;
    std::array<int, 7> Assists;  // this game's assists the secondary weight read
    std::uint32_t Credits;       // the side's AssistCredits when they were read
    // The side's team's figures the search's completion reads, from its team
    // record, which a team load writes (marking the roster): the assists per
    // goal of its season's era and its games played (wins and losses).
    double AstPerGoal;
    long GamesPlayed;
    // The settled weights as 16-bit lanes, a lane per place 0..7 (an unsettled
    // or empty place, and places 0 and 7, hold 0), kept when the settled
    // weights of places 1..6 add up to at most 30,000: a choice among any of
    // them is then never scaled, and its running sums are added up at once in
    // one register whenever a play needs it.
    std::uint8_t Unscaled;  // bit 0: Lanes1 holds the primary weights; bit 1: Lanes2 the secondary
    alignas(16) std::array<std::int16_t, 8> Lanes1;
    alignas(16) std::array<std::int16_t, 8> Lanes2;
  };
  // (side - 1, entry)
  std::array<std::array<AssistUnitMemo, AssistUnitMemo::kEntries>, 2> AssistUnitMemos;
  // (side - 1, set): which entry of a set of two the next group to be kept
  // takes, the one not used last. The entries stay where they are.
  std::array<std::array<std::uint8_t, AssistUnitMemo::kEntries / 2>, 2> AssistUnitOlder{};
  // The group a side's last lookup found or filled, and its entry: a lookup
  // of the same group in the same situation finds that entry at the front of
  // its set (nothing else moves a side's entries), so it is taken without the
  // key being built and hashed; the roster stamp and Used are still checked.
  struct LastAssistUnit {
    std::array<int, 7> Slots{};   // places 1..6 as looked up ([0] unused)
    std::uint32_t Situation = 0;  // AssistUnitSituation's bits; 0: no lookup yet
    std::uint32_t Entry = 0;
  };
  std::array<LastAssistUnit, 2> LastAssistUnits{};
  // Moves on whenever this game's assists of one of the side's players may
  // have changed (a goal's assists credited, the game's statistics cleared):
  // while it stands, a kept group's assists per place need no reading.
  PerSide<std::uint32_t> AssistCredits{};
  void NoteAssistsChanged(int side) { ++AssistCredits(side == 2 ? 2 : 1); }
  double GoalChanceBase = 0.094;    // base scoring rate b0 of the play's era
  double GoalChanceEraRate = 0.09;  // era scoring rate b of the carrier's year

  // ================= Per-play reset and after-play checks =================
  // (side, slot): whether a skater on the ice lost his stick, as the play began.
  // Set for every play and nearly always all clear: emptied only after a mark.
  MarkedTable2<int, 0, 2, 0, kRosterSlots> InvolvedSnapshot;
  PerSide<int> GrudgeSlot;
  int ScuffleFlag = 0;
  int PreviousScuffle = 0;
  int AfterWhistleScrum = 0;
  int GoaliePenaltyCalled = 0;
  int ScrumSuppressed = 0;
  int MatchPenaltyCalled = 0;
  int PostPlayFight = 0;
  int PenaltyCalledLine = 0;
  int MisconductCalled = 0;
  int BenchesCleared = 0;
  int LineChangePenalty = 0;
  int PenalizedSlot = 0;     // the hitter of the play
  std::string PenaltyName;   // the infraction of the play's penalty
  int TakeawaySlot = 0;
  int FightThisPlay = 0;
  int InjuryPause = 0;
  int HitFlag = 0;
  int SaveFreeze = 0;
  int VideoLine = 0;  // rink animation entry of the current shot (0 = none)
  LineArray<std::string, 0, kPbpLineCapacity> ShotPath;  // (video entry): where the shot went or what followed the save
  int DescSlot = 0;
  int DescEntry = 0;
  std::string PreviousDescName;
  std::string PreviousCarrierName;
  std::string BreakoutText;
  std::string ShotWord;
  int FaceoffWonInZoneCopy = 0;
  int StartedWithFaceoffCopy = 0;
  int GoalDetailDone = 0;
  int NoZoneEntryRemark = 0;
  int SkipNeutralZoneLine = 0;
  int ShotVideoPending = 0;
  int OffsideCalled = 0;
  int PenaltySide = 0;
  int PenalizedSlot2 = 0;
  int PlaySideSaved = 0;
  // (side, on-ice position 1..6): the penalised player there may get a
  // misconduct; that misconduct may be a game misconduct.
  // Both are cleared for every play and rarely marked: emptied only after a mark.
  MarkedTable2<int, 0, 2, 0, 6> ExtraPenaltyMark;
  MarkedTable2<int, 0, 2, 0, 6> MisconductMark;

  // ================= Fights and injuries of the game =================
  int EarlyFightNoted = 0;  // the early-fight remark was made in this game
  VbArray2<std::string, 0, 5, 0, 2> FightNames;  // (fight 1..5, side): the fighter's display name
  VbArray2<int, 0, 5, 0, 2> FightSlots;          // (fight, side): his roster slot
  VbArray2<int, 0, 5, 0, 2> FighterPositions;    // (fight, side): his on-ice position
  VbArray2<int, 0, 6, 0, 2> DoubleFightMajor;    // (position, side): started a second fight
  PerSide<int> FirstFighterSlot;                 // the first fight's fighter of each side
  int TotalFights = 0;
  int PostPlayFights = 0;
  int ThirdFightMajor = 0;
  int BrawlJoined = 0;
  PerSide<int> BrawlJoiners;
  int InjuryAnnounced = 0;
  int InjuryCode = 0;
  int CheapShotVictim = 0;
  int BackupGoalieReady = 0;
  double PaceRatio = 0;
  int PaceTotal = 0;
  int PaceRemaining = 0;
  int PaceDiff = 0;
  int PaceGames = 0;

  // ================= Shared with the play descriptions =================
  int ReviewPending = 0;        // 1 while a goal is under video review
  int SaveHeldDescribed = 0;    // 1 when the save line already said the goalie holds the puck
  int PbpLineSaved = 0;         // the line before the icing line (the presentation animates icing there)
  int FrozenPuckDraw = 0;       // 1 when the puck was frozen by a draw of the writer
  // The descriptions' name for GrudgeSlot: one value, read under either name.
  int& GrudgeCount(int side) { return GrudgeSlot(side); }
  PerSide<int> LineChangeCodes; // 1 when the side has other players on the ice than at the last play
  int LineChangeToldAt = 0;     // ShowPlayCount + 1 of the play whose line change was told
  int StrugglingLineDone = 0;   // the late-game push of a side one goal down was told in this game
  int NoBreakoutLine = 0;       // 1 = the next play tells no breakout set-up
  int CalledEntry = 0;          // the entry a human called the play to (0 = none)
  // The play as it was called, kept for the zone-pass description: the primary
  // assist, the primary's on-ice position and the carrier's entry.
  int ZonePassReceiverSlot = 0;
  int ZonePassShooterSlot = 0;
  int ZonePassEntry = 0;
  int UnitIndex = 0;
  int DescIndex = 0;            // on-ice position left by the receiver searches
  int DelayedCallSlot = 0;
  int DelayedCallSide = 0;
  std::string ShotLineName;          // the carrier's name as the shot line tells it
  std::string ReceiverName;          // the pass receiver the last search chose
  int UsePairReceiver = 0;           // 1 once the receiver search fell back to PairReceiverName
  int SkipCarrierContinues = 0;      // 1 once the carrier's pressure line was told this play
  std::string PressureDefenderName;  // the defender pressuring the carrier
  int SetPlay = 0;                   // above 0 while a set play of the offensive zone runs
  int PassFailed = 0;                // 1 once the zone entry was told (or a pass failed) this play
  std::string LastPbpLineText;       // the last line of the previous play, as written (readers trim it)
  int ShotIsChance = 0;              // 1 = a bad-angle shot (counted as a chance one time in ten)
  int ShotChancePercent = 0;         // the goal chance in percent of the last graded shot
  int ShotLineWritten = 0;           // 1 after a whiff line
  int ShotTypeCode = 0;              // roster slot of the screening forward who may deflect the shot
  int VideoValueSrc = 0;             // his on-ice position 1..3
  int ReboundCode = 99;              // how close the shot came from (low = a rebound scramble)
  int DeflectedShots = 0;
  int DeflectionGoals = 0;
  int DeflectionDescribed = 0;
  int BrokenStickSlot = 0;
  int MissedShotOutOfPlay = 0;
  int SummaryScore = 0;
  // The previous play's result left the puck loose (play::IsLoosePuckResult):
  // the one thing read of it, noted instead of a copy of the result.
  int LastPlayLoose = 0;
  std::string RushText;              // the rusher who picked up the puck
  int SkipCarryUpIce = 0;            // 1 once the carry up ice was told this play
  int PasserSlot = 0;                // on-ice position of the carrier after a carry up ice
  std::string DefendersBackText;     // the defencemen back against a rush
  VbArray2<int, 0, 2, 0, 6> LineChanged;  // (side, on-ice position): 1 for a defenceman back in time
  int PendingDelayedPenalty = 0;     // 1 when the defence picked up a dump-in (only the lead-in of a hit is told)
  int TurnoverDescribed = 0;         // 1 when a line said the puck was stolen
  int PuckBattleDescribed = 0;
  int ShotTaken = 0;                 // 1 once the play's shot was taken (no broken-stick line after it)
  LineArray<std::string, 0, kPbpLineCapacity> VideoExtraText;  // (video entry): the deflection's result
  // The rest of the play video list, one entry per play line (one past the last line is written).
  LineArray<std::string, 0, kPbpLineCapacity + 1> VideoCall;   // the attacking call
  LineArray<std::string, 0, kPbpLineCapacity + 1> VideoResult;
  LineArray<std::string, 0, kPbpLineCapacity + 1> VideoPlayState;
  // The numbers of the play video list, one row per play line (one past the
  // last line is written): a play of a game nobody watches writes none, and
  // emptying the list then tests one mark instead of one per table. Each is
  // reached by its own name (s.VideoUsed(i)); the last four, kept per line,
  // stop at the last line.
  struct VideoRow {
    int Used = 0;  // 1 = the line runs the shot video
    int Side = 0;  // side with the puck (0 = PlaySide)
    int State = 0;  // shot distance class; 99 = empty net
    int SetPlay = 0;  // set-play spot of the shooter's entry
    int Mark = 0;  // on-ice position of the (would-be) blocker
    int Player2 = 0;  // 1 = the play's second (rebound) attempt
    int GoaliePulled = 0;  // the defending side's flags at the shot
    int ExtraAttacker = 0;
    int Extra3 = 0;  // seconds on the clock shown with the shot
    int Extra1 = 0;  // 1 = a deflected shot
    int Extra2 = 0;  // 1 = a bad-angle shot
    int Value = 0;  // the deflector's on-ice position
    int Flag2 = 0;  // the one-minute note of a line
    bool operator==(const VideoRow&) const = default;
  };
  LineArray<VideoRow, 0, kPbpLineCapacity + 1> VideoRows;
  int& VideoUsed(int i) { return VideoRows(i).Used; }
  const int& VideoUsed(int i) const { return VideoRows(i).Used; }
  int& VideoSide(int i) { return VideoRows(i).Side; }
  const int& VideoSide(int i) const { return VideoRows(i).Side; }
  int& VideoState(int i) { return VideoRows(i).State; }
  const int& VideoState(int i) const { return VideoRows(i).State; }
  int& VideoSetPlay(int i) { return VideoRows(i).SetPlay; }
  const int& VideoSetPlay(int i) const { return VideoRows(i).SetPlay; }
  int& VideoMark(int i) { return VideoRows(i).Mark; }
  const int& VideoMark(int i) const { return VideoRows(i).Mark; }
  int& VideoPlayer2(int i) { return VideoRows(i).Player2; }
  const int& VideoPlayer2(int i) const { return VideoRows(i).Player2; }
  int& VideoGoaliePulled(int i) { return VideoRows(i).GoaliePulled; }
  const int& VideoGoaliePulled(int i) const { return VideoRows(i).GoaliePulled; }
  int& VideoExtraAttacker(int i) { return VideoRows(i).ExtraAttacker; }
  const int& VideoExtraAttacker(int i) const { return VideoRows(i).ExtraAttacker; }
  int& VideoExtra3(int i) { return VideoRows(i).Extra3; }
  const int& VideoExtra3(int i) const { return VideoRows(i).Extra3; }
  static int VideoLineIndex(int i) {
    if (i > kPbpLineCapacity) [[unlikely]] ThrowIndexOutOfRange();
    return i;
  }
  int& VideoExtra1(int i) { return VideoRows(VideoLineIndex(i)).Extra1; }
  const int& VideoExtra1(int i) const { return VideoRows(VideoLineIndex(i)).Extra1; }
  int& VideoExtra2(int i) { return VideoRows(VideoLineIndex(i)).Extra2; }
  const int& VideoExtra2(int i) const { return VideoRows(VideoLineIndex(i)).Extra2; }
  int& VideoValue(int i) { return VideoRows(VideoLineIndex(i)).Value; }
  const int& VideoValue(int i) const { return VideoRows(VideoLineIndex(i)).Value; }
  int& VideoFlag2(int i) { return VideoRows(VideoLineIndex(i)).Flag2; }
  const int& VideoFlag2(int i) const { return VideoRows(VideoLineIndex(i)).Flag2; }
  LineArray<std::string, 0, kPbpLineCapacity> PbpExtraText;    // (line): the narrator's sentence of the line
  int ZonePassTargetSlot = 0;        // the receiver of the zone pass being told
  int DumpDescribed = 0;             // 1 once a dump or clear was told this play (no zone pass play then)
  int AdvanceDescribed = 0;          // 1 once a neutral-zone advance ended in a dump-in this play
  int NeutralAdvanceFlag = 0;        // 1 once the neutral-zone advance was told this play
  int BreakoutPassCount = 0;         // passes the last breakout told
  int DumpChaseFlag = 0;             // 1 when the goalie played a dump-in and passed it out (read next play)
  int ChaserPosition = 0;            // the last dump-and-chase: the chasing forward's position, slot and name
  int ChaserSlot = 0;
  std::string ChaserName;
  std::string DumperName;
  int VideoPlayer2Slot = 0;          // 1 when the goal came on the play's second shot
  VbArray2<int, 0, 2, 0, 6> PlayerCounterC;  // (side, position): who was on the ice when the play began

  // ================= Guarded buffer writers =================
  // Adds a play line for `side` (0 = neutral) and returns its index.
  int AddPbpLine(std::string_view text, int side = 0) {
    if (PbpLineCount < kPbpLineCapacity) ++PbpLineCount;
    if (PbpLineCount < 1) PbpLineCount = 1;
    PutText(PbpLines(PbpLineCount), text);  // in the line's own buffer; the text may view it
    PbpLineSide(PbpLineCount) = side;
    return PbpLineCount;
  }
  // The text of the current (last written) line; empty when none.
  const std::string& LastPbpLine() const { return PbpLines(ClampIndex(PbpLineCount, kPbpLineCapacity)); }
  // Emptied in place: the strings keep their buffers for the next play's lines.
  template <int Lo, int Hi>
  static void ClearTexts(VbArray<std::string, Lo, Hi>& texts) {
    for (std::string& text : texts) text.clear();
  }
  template <int Lo, int Hi>
  static void ClearTexts(LineArray<std::string, Lo, Hi>& texts) {
    texts.Empty();
  }
  // Empties the play's line buffer and its per-line marks (as far as the play used them).
  void ClearPbpLines() {
    // The last line changes places with the previous one's buffer, which the
    // emptying below then clears: no copy.
    if (PbpLineCount >= 1) LastPbpLineText.swap(PbpLines(ClampIndex(PbpLineCount, kPbpLineCapacity)));
    PbpLines.Empty();
    PbpLineRows.Empty();
    PbpLineZone.Empty();
    PbpNote.Empty();
    // Whether a play used each of the other lists is a toss-up, a branch no
    // predictor learns; but they come in groups a play writes together (a hit
    // or turnover line marks its zone letter, words and faceoff words; a line
    // with the carrier's video mark mostly has the narrator's sentence too).
    // One test of each group's marks together passes over a group the play
    // left alone, and the tests of its lists are then seldom wrong.
    if (AnyUsed(PbpZoneLetter, PbpWords, FaceoffWords)) EmptyAll(PbpZoneLetter, PbpWords, FaceoffWords);
    if (AnyUsed(PbpExtraText, VideoCarrier)) EmptyAll(PbpExtraText, VideoCarrier);
    PbpLineCount = 0;
  }
  // Starts the next play-log entry (blank text, clock "-----" still to come is
  // the caller's) and returns it; at 350 entries the last one is written again.
  PlayLogEntry& NextPlayLogEntry() {
    if (PlayLogCount < kPlayLogCapacity) ++PlayLogCount;
    if (PlayLogCount < 1) PlayLogCount = 1;
    return PlayLog.Renew(PlayLogCount);
  }
  int AddPenaltySummary(std::string_view text) {
    if (PenaltySummaryCount < kPenaltySummaryCapacity) ++PenaltySummaryCount;
    if (PenaltySummaryCount < 1) PenaltySummaryCount = 1;
    PutText(PenaltySummary(PenaltySummaryCount), text);
    return PenaltySummaryCount;
  }
  int AddScoringSummary(std::string_view text) {
    if (ScoringSummaryCount < kGoalCapacity) ++ScoringSummaryCount;
    if (ScoringSummaryCount < 1) ScoringSummaryCount = 1;
    PutText(ScoringSummary(ScoringSummaryCount), text);
    return ScoringSummaryCount;
  }
  int AddSummaryLine(std::string_view text) {
    if (SummaryLineCount < kSummaryLineCapacity) ++SummaryLineCount;
    if (SummaryLineCount < 1) SummaryLineCount = 1;
    PutText(SummaryLines(SummaryLineCount), text);
    return SummaryLineCount;
  }
  static int ClampIndex(int i, int hi) { return i < 0 ? 0 : (i > hi ? hi : i); }

  template <class... Lists>
  static void EmptyAll(Lists&... lists) {
    (lists.Empty(), ...);
  }
  // Whether any of the lists may hold something, by one test of their marks
  // together: each mark less the list's lowest index is -1 for an unused list
  // (every bit set) and 0 or more for a used one, so their bits in common
  // keep the sign bit only when every list is unused.
  template <class... Lists>
  static bool AnyUsed(const Lists&... lists) {
    return ((lists.top() - std::remove_reference_t<Lists>::Lower) & ...) >= 0;
  }
  // Erases the play video list: every entry, the fight marks and the current entry.
  void ClearVideoList() {
    VideoLine = 0;
    // The lists are unused in a game nobody watches, and an unused list is
    // empty already: one test of all their marks passes them over together,
    // instead of a test of each.
    if (AnyUsed(VideoRows, VideoCarrier, VideoCall, VideoResult, VideoPlayState, ShotPath, VideoExtraText)) [[unlikely]] {
      EmptyAll(VideoRows, VideoCarrier);
      EmptyAll(VideoCall, VideoResult, VideoPlayState);
      ShotPath.Empty();
      VideoExtraText.Empty();
    }
    VideoFlags.Fill(0);
  }

  // True when roster slot `slot` of `side` holds a player of the game.
  bool IsGamePlayer(int side, int slot) const {
    return side >= 1 && side <= 2 && slot >= 1 && slot <= kRosterSlots &&
           SidePlayers(side, slot).Team == SideTeam(side) && SideTeam(side) != 0;
  }
  static int OtherSide(int side) { return side == 2 ? 1 : 2; }
  // Display name of the offense's goalie as the play was written.
  const std::string& PasserName() const { return PlayerNames(OffenseGoalieSide, OffenseGoalieSlot); }

  // Kept between plays; after every field above, so that adding one moves no other.
  // Per side, a bit per roster slot, like FatigueMayBeTired: every player whose
  // energy may be under 80 (a stamina is never under 95). The clock's
  // tiring sets the bit of an energy it takes under 80, WatchEnergy and
  // WatchAllFatigue that of any other writer. The outcome weights read the
  // tired players' energies only on a side with a bit left after dropping
  // those found at 80 or above.
  std::array<std::uint64_t, 3> EnergyMayBeUnder80{~0ULL, ~0ULL, ~0ULL};
  // The play time's era pace of a season, read at every play for the season
  // of a defenceman or goalie on the ice: the pace factor, the penalty figure
  // its first draw is compared with and half the era's penalty minutes a
  // game. Kept in eight places by season and the home team's college mark
  // (Key: season * 2 + mark, -1 none), all dropped when either roster stamp
  // moves (the era table changes only with a marked roster). The checking
  // build works each out afresh at every kept use.
  struct EraPaceKeep {
    int Key = -1;
    double Factor;   // what the play time is multiplied by
    double Penalty;  // the penalty figure of the first test
    double HalfPim;  // half the era's penalty minutes a game
  };
  std::array<EraPaceKeep, 8> EraPaceKept;
  std::array<std::uint64_t, 2> EraPaceStamps{};
  // Per side, a bit per roster slot 0..50: the players whose real-life minutes
  // a game settle the clock's heavy-line test without its draw, below its bar's
  // range (Light) or above it (Heavy). Made from RealRates, which only a team
  // load writes, and kept for the side's roster stamp it was made at (no stamp
  // is ~0: nothing kept yet).
  struct HeavyLineBits {
    std::uint64_t Stamp = ~0ULL;
    std::uint64_t Light = 0;
    std::uint64_t Heavy = 0;
    bool operator==(const HeavyLineBits&) const = default;
  };
  std::array<HeavyLineBits, 3> HeavyLineKept{};
};

// A value-initialised game state (as NewGameState()), made in
// the engine library: building a state, with its thousands of texts and tables,
// is one of the largest routines there is, and every file that made one
// compiled it again.
std::unique_ptr<GameState> NewGameState();

}  // namespace kvx
