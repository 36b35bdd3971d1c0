#include "engine/LeadIn.h"

#include <algorithm>
#ifdef KVX_CHECK_WATCHES
#include <cstdio>
#include <cstdlib>
#endif
#include <string>
#include <string_view>

#include "engine/FixedTexts.h"
#include "engine/Game.h"
#include "engine/NextState.h"
#include "engine/Penalties.h"
#include "engine/PlayByPlay.h"
#include "engine/PlayStates.h"
#include "engine/SettledDraws.h"
#include "engine/ShooterChoice.h"
#include "engine/WriterHelpers.h"

namespace kvx {
namespace {

using writer::City;
using writer::CityView;
using writer::PlayerOf;
using writer::ValidSide;

using writer::Is;
using writer::IsOneOf;
using writer::Result;
using writer::ResultOf;

void Tell(Game& game, Description routine) { game.Services.Describe(game, routine); }

// The result the lead-in worked out is still the play's: the checking build
// stops at once when a step changed it.
void CheckResult([[maybe_unused]] const GameState& s, [[maybe_unused]] Result result) {
#ifdef KVX_CHECK_WATCHES
  if (ResultOf(s.CurrentPlayResult) != result) {
    std::fprintf(stderr, "lead-in: the play's result changed to \"%s\" unnoticed\n", s.CurrentPlayResult.c_str());
    std::abort();
  }
#endif
}

int CurrentLine(const GameState& s) { return GameState::ClampIndex(s.PbpLineCount, kPbpLineCapacity); }
int NextLine(const GameState& s) { return GameState::ClampIndex(s.PbpLineCount + 1, kPbpLineCapacity); }

// Late in the third period a side one goal down presses in the attacking
// zone; told once per game.
void LateGameLine(Game& game) {
  GameState& s = game.State;
  const int o = ValidSide(s.OffenseSide), d = 3 - o;
  if (s.StrugglingLineDone != 0) return;
  // The one in three is drawn at every play but read only in the third period.
  if (s.Period != 3) {
    game.Random.Skip(1);
    return;
  }
  if (game.RandomInt(3) != 1) return;
  // clock >= RandomInt(10) + 20: settled above half a minute. The tests are
  // or-ed as whole numbers after the draw: one jump, nearly always taken.
  const bool early = IntDrawAtMost(game.Random, 10, s.ClockSeconds - 20);
  if ((int{early} | int{s.Score(o) != s.Score(d) - 1} | int{!Is(s.CurrentPlayState, play::kOffenseZone)}) != 0)
    return;
  s.StrugglingLineDone = 1;
  const int x = game.RandomInt(10);
  const std::string_view tail = x <= 2   ? " struggling to get a shot off"
                                : x <= 4 ? " trying to tie it"
                                : x <= 6 ? " trying to get a shot off"
                                         : " scrambling to get a shot off";
  writer::AddJoinedLine(s, o, {CityView(game, o), tail});
}

// The short name of a side's goalie last seen in net at a lead-in, without
// blanks at either end; empty before one is seen.
std::string_view GoalieShortName(const GameState& s, int side) {
  const int g = s.GoalieInNetSlot(side);
  if (g < 1 || g > kRosterSlots) return {};
  return writer::TrimmedField(s.SidePlayers(side, g).ShortName);
}

// A goalie the coach has just pulled is told once, with the skater who
// takes his place.
[[gnu::noinline]] void TellExtraAttackers(Game& game) {
  GameState& s = game.State;
  for (int side = 1; side <= 2; ++side) {
    if (s.LineMode(side) != 1) continue;
    const std::string_view city = CityView(game, side);
    const std::string_view goalie = GoalieShortName(s, side);
    writer::AddJoinedSummaryLine(s, {city, " pulls ", goalie, " for the extra attacker"});
    if (!play::IsFaceoffState(s.FaceoffLabel)) {
      if (game.RandomInt(10) <= 3)
        writer::AddJoinedLine(s, side, {city, " pulls its goalie"});
      else
        writer::AddJoinedLine(s, side, {goalie, " is headed for the bench"});
    }
    game.RandomInt(10);
    const int attacker = s.OnIce(side, 6);
    if (attacker > 0 && attacker <= kRosterSlots)
      writer::AddJoinedLine(s, side, {TrimView(PlayerOf(s, side, attacker).ShortName.View()), " on as an extra attacker"});
    s.LineMode(side) = 2;
  }
}

// Which sides changed skaters since the last play, and the line that tells
// it. The first play of a game, a side back from the box and the plays after
// a penalty, at a faceoff and on a rush tell no change. Returns true when the
// writer wrote the line itself (late in a computer-only game).
bool DescribeLineChanges(Game& game) {
  GameState& s = game.State;
  // No change is told after a penalty, at a faceoff, on a rush or twice at one
  // play: the line-ups are then not compared at all.
  const bool noneTold = Is(s.PrevResult, play::kPenalty) || play::IsFaceoffState(s.CurrentPlayState) ||
                        s.LineChangeToldAt == s.ShowPlayCount || Is(s.CurrentPlayState, play::kRush);
  for (int side = 1; side <= 2; ++side) {
    const bool unchanged = noneTold || !s.LineupSignature(side).stored || s.ReturnedFromBox(side) == 1 ||
                           LineupSignatureIs(game, side);
    s.LineChangeCodes(side) = unchanged ? 0 : 1;
  }
  if (noneTold) s.LineChangeCodes.Fill(0);
  s.ReturnedFromBox.Fill(0);
  s.LineChangePenalty = 0;
  if (s.LineChangeCodes(1) + s.LineChangeCodes(2) == 0) return false;
  s.DescState2 = 999;
  if (s.AllComputer == 1 && s.PlayLogCount > 199) {
    const int o = s.OffenseSide;
    const int changed = s.LineChangeCodes(1) == 1 ? 1 : 2;
    const bool both = s.LineChangeCodes(1) + s.LineChangeCodes(2) == 2;
    const int n =
        s.AddPbpLine(both ? std::string("both teams change lines") : City(game, changed) + " with a line change", o);
    s.PbpLineKind2(n) = 2;
    s.LineChangeToldAt = s.ShowPlayCount + 1;
    return true;
  }
  Tell(game, Description::DescribeLineChange);
  return false;
}

// The steps below run once a play, each from WriteLeadIn alone: they are
// inlined there, so that a play saves and restores its registers once, not
// in every step.

// Whether the neutral-zone advance is to be told (DescState2 1) or not (0).
[[gnu::always_inline]] inline void DecideAdvance(Game& game, Result result) {
  GameState& s = game.State;
  const int o = ValidSide(s.OffenseSide);
  CheckResult(s, result);
  const PlayStateText& st = s.CurrentPlayState;
  const int secondary = s.AssistSlot2;
  // The tests are or-ed as whole numbers, with no jump on each: which of them
  // holds changes from play to play. The slot is read held to the roster
  // (slot 0 when there is none), so the goalie test needs no jump before it.
  const int goalieAssist =
      int{secondary > 0} & int{secondary <= kRosterSlots} & int{PlayerOf(s, o, secondary).Position(5) == 1};
  const int lineChangeTold = int{s.DescState2 == 999};
  const int untold = int{Is(s.CurrentPlayCall, play::kPass)} | int{s.ShotOnEmptyNet == 1} |
                     int{IsOneOf(result, Result::TurnoverDefense, Result::TurnoverNeutral, Result::Clear,
                                 Result::Offsides, Result::ClearSave, Result::ClearGoal, Result::NoPlay, Result::MoveUp)} |
                     lineChangeTold | int{s.RandomEventFlag == 1} | goalieAssist |
                     int{IsOneOf(st, play::kOffenseZone, play::kOffenseShooter, play::kRush)};
  s.DescState2 = (untold != 0 || writer::IsFaceoffStateOf(st, play::kFaceoffDefensePrefix, o, 2)) ? 0 : 1;
}

// The breakout set-up; returns the breakout flag. Also returns the zone-pass
// flag through `zonePass`.
[[gnu::always_inline]] inline bool DecideBreakout(Game& game, Result result, bool writerToldChange, bool& zonePass) {
  GameState& s = game.State;
  const int o = ValidSide(s.OffenseSide), d = 3 - o;
  CheckResult(s, result);
  const PlayStateText& st = s.CurrentPlayState;
  const PlayCallText& call = s.CurrentPlayCall;
  // The zone pass and the chance of a breakout line from the zones, worked
  // out as whole numbers with no jump: the state and the result change from
  // play to play. From the defensive or neutral zone the chance is 70 after a
  // clear, 100 after a turnover, else 50 (the result is one of them at most).
  const int zone = int{IsOneOf(st, play::kDefenseZone, play::kNeutralZone)};
  zonePass = (zone & int{!IsOneOf(result, Result::TurnoverDefense, Result::TurnoverNeutral, Result::Offsides)}) != 0;
  int c = -zone & (50 + 20 * int{IsOneOf(result, Result::Clear, Result::ClearSave)} +
                   50 * int{IsOneOf(result, Result::Turnover, Result::TurnoverDefense)});
  const int goalieOutlet =
      int{Is(st, play::kDefenseZone)} & int{Is(s.PrevResult, play::kSave)} & int{Is(s.SaveFollowUp, play::kGoaliePass)};
  s.DescState2 = (goalieOutlet | int{writerToldChange}) != 0 ? 1 : s.DescState2;
  const int afterNeutral = int{Is(s.PrevPlayState, play::kNeutralZone)};
  c = (-afterNeutral & 40) | (-(afterNeutral ^ 1) & c);
  // Or-ed as whole numbers: one select, no jump per test. (A shot call on an
  // empty net is covered by the empty net alone.)
  const int none = int{Is(call, play::kRetreat)} | int{IsOneOf(result, Result::MoveUp, Result::NoPlay)} |
                   int{s.ShotOnEmptyNet == 1} | int{s.SkipPassLine == 1} | int{writerToldChange} |
                   int{s.LineChangeDue == 1} | int{s.NoBreakoutLine == 1} | int{s.ManualEntry == 1};
  c &= -int{none == 0};
  s.NoBreakoutLine = 0;
  bool breakout = false;
  // A chance of none (or of all) passes the draw over.
  if (IntDrawAtMost(game.Random, 100, c)) {
    breakout = !(IsOneOf(st, play::kOffenseZone, play::kOffenseShooter, play::kRush) ||
                 writer::IsFaceoffStateOf(s.LastFaceoffState, play::kFaceoffDefensePrefix, d, 2) ||
                 s.LineChangeDue == 1);
    s.LastFaceoffState.clear();
    if (breakout) Tell(game, Description::DescribeBreakoutSetup);
  }
  return breakout;
}

// The neutral zone: the skate out after a faceoff, the advance, the zone
// entry.
[[gnu::always_inline]] inline void NeutralZoneLines(Game& game, Result result, bool breakout) {
  GameState& s = game.State;
  const int o = ValidSide(s.OffenseSide), d = 3 - o;
  CheckResult(s, result);
  const PlayStateText& st = s.CurrentPlayState;
  const bool manual = s.ManualEntry == 1;

  s.AssistCandidate = 0;
  // The advance's mark worked out as whole numbers (the compiler made jumps of
  // selects), and the skate-out's tests and-ed as whole numbers: jumps on each
  // went either way from play to play. The mark is 0 on a rush; else 1 when a
  // line change is due (unless the defense turned the puck over), else 0 after
  // a clear, else it stays.
  const int rush = int{Is(st, play::kRush)};
  const int set = int{s.LineChangeDue == 1} & int{result != Result::TurnoverDefense};
  const int keep = (rush | set | int{result == Result::Clear}) ^ 1;
  const int advance = ((rush ^ 1) & set) | (-keep & s.DescState2);
  s.DescState2 = advance;

  if (int{!manual} & int{advance == 0} & int{s.StartedWithFaceoff == 1} & int{s.FaceoffWonInZone != 1} &
      int{!IsOneOf(result, Result::Clear, Result::TurnoverDefense, Result::NoPlay, Result::Offsides, Result::MoveUp)}) {
    if (result == Result::TurnoverNeutral) Tell(game, Description::DescribeSkateToNeutralZone);
    else if (s.ShotOnEmptyNet == 1) s.AddPbpLine("empty " + City(game, d) + " net!", o);
  }

  const bool offside = s.ZoneEntryOffside == 1;
  s.DescState2 = (int{s.NeutralAdvanceFlag == 1} | int{offside}) != 0 ? 0 : s.DescState2;
  s.ZoneEntryOffside = offside ? 0 : s.ZoneEntryOffside;

  if (s.DescState2 == 1 && !manual) {
    Tell(game, Description::DescribeNeutralZoneAdvance);
    s.LastAssistName.clear();
    s.LastNamed.clear();
    if (s.AdvanceDescribed == 1) {
      // The advance took the play past the hit: no hit is told or counted.
      s.HitOnPlay = 0;
      if (Is(s.DelayedPenaltyKind, "HIT")) writer::Put(s.DelayedPenaltyKind, "MISC");
    }
    if (s.PassReceiverSlot == s.CarrierSlot && s.HitOnPlay == 1 && s.HitDescribed == 0)
      Tell(game, Description::DescribeHit);
  }

  if (s.LineChangeDue == 1) {
    s.PbpLineMark(CurrentLine(s)) = o;
    if (game.RandomInt(3) == 1 || result == Result::TurnoverNeutral) s.PbpLineZone(CurrentLine(s)) = "N";
  }

  const int untold = int{!manual} & int{s.DescState2 == 0} & int{s.SkipNeutralZoneLine == 0};
  if (untold & int{result == Result::TurnoverNeutral}) Tell(game, Description::DescribeSkateToNeutralZone);

  // And-ed as whole numbers; the result's text is read last, and only when
  // the rest hold.
  if ((untold & int{IsOneOf(st, play::kDefenseZone, play::kNeutralZone)} & int{!breakout} &
       int{s.StartedWithFaceoff != 1} & int{s.ShotOnEmptyNet != 1} &
       int{!IsOneOf(result, Result::Clear, Result::Icing, Result::Offsides, Result::MoveUp, Result::NoShot,
                    Result::NoPlay)}) != 0 &&
      !play::StartsWith(s.CurrentPlayResult, "TO-")) {
    s.NoZoneEntryRemark = 1;
    Tell(game, Description::DescribeNeutralZoneAdvance);
  }
}

void ZonePassLine(Game& game, Result result, bool zonePass) {
  GameState& s = game.State;
  const int d = 3 - ValidSide(s.OffenseSide);  // the other side, with no test
  CheckResult(s, result);
  const PlayCallText& call = s.CurrentPlayCall;
  // Or-ed as whole numbers, with no jump on each: which of them holds changes
  // from play to play. Only whether the pass is told is a jump.
  const int stopped =
      int{IsOneOf(result, Result::End, Result::TurnoverDefense, Result::TurnoverNeutral, Result::Clear,
                  Result::ClearSave, Result::MoveUp, Result::NoPlay)} |
      int{Is(call, play::kPlayTo)} | (int{Is(call, play::kShoot)} & int{s.GoaliePulled(d) == 1}) |
      int{s.SkipPassLine == 1} | int{s.DumpedIn == 1} |
      (int{Is(s.CurrentPlayState, play::kRush)} & int{Is(s.CurrentRush, play::kRushBreakaway)}) |
      int{s.ManualEntry == 1};
  if ((int{zonePass} & int{stopped == 0}) != 0) Tell(game, Description::DescribeZonePassPlay);
}

void MoveUpLines(Game& game, Result result) {
  GameState& s = game.State;
  const int o = ValidSide(s.OffenseSide);
  CheckResult(s, result);
  if (result != Result::MoveUp || s.PassFailed == 1 || Is(s.CurrentPlayState, play::kRush) ||
      s.ManualEntry == 1)
    return;
  if (Is(s.CurrentPlayState, play::kDefenseZone)) {
    if (writer::SummariesRead(game))
      writer::AddJoinedSummaryLine(s, {writer::CityView(game, o), " advances to the neutral zone"});
    else
      writer::CountSummaryLine(s);
    Tell(game, game.RandomInt(10) <= 5 ? Description::DescribeCarryUpIce : Description::DescribeBreakoutPass);
  } else if (Is(s.CurrentPlayState, play::kNeutralZone)) {
    Tell(game, Description::DescribeNeutralZoneAdvance);
  }
}

bool BothSidesAboveThree(const GameState& s) { return s.Skaters(1) > 3 && s.Skaters(2) > 3; }

[[gnu::always_inline]] inline void CarrierAndPassLines(Game& game, Result result) {
  GameState& s = game.State;
  const int o = ValidSide(s.OffenseSide);
  CheckResult(s, result);
  const PlayCallText& call = s.CurrentPlayCall;
  const PlayStateText& st = s.CurrentPlayState;

  // The next line's mark and the saved side are selects of tests and-ed as
  // whole numbers: the result and the state change from play to play.
  {
    const int shotOrTurnover = int{IsOneOf(result, Result::Goal, Result::Save, Result::Miss, Result::Block,
                                           Result::Penalty, Result::Turnover)};
    int& mark = s.PbpLineMark(NextLine(s));
    mark = (shotOrTurnover & int{IsOneOf(st, play::kDefenseZone, play::kNeutralZone)} & int{!Is(call, play::kClear)}) != 0
               ? o
               : mark;
    s.PlaySideSaved = (shotOrTurnover & (int{play::IsFaceoffState(st)} | int{Is(st, play::kNeutralZone)})) != 0
                          ? o
                          : s.PlaySideSaved;
  }

  bool carrierLine = false;
  if (Is(call, play::kPlayTo)) {
    carrierLine = true;
  } else if (Is(call, play::kPlayShoot)) {
    carrierLine = game.RandomInt(3) == 1;
  } else if (IsOneOf(result, Result::Turnover, Result::Save, Result::Goal, Result::Miss, Result::Block)) {
    // The one in ten is drawn always but read only with time left and a pass line to tell.
    if (s.ClockSeconds > 60 && s.SkipPassLine != 1) carrierLine = game.RandomInt(10) == 1;
    else game.Random.Skip(1);
  }
  if (carrierLine) {
    writer::Put(s.ShotLineName, s.CarrierName);
    Tell(game, Description::DescribePuckCarrier);
  }

  // Or-ed as whole numbers: one jump for whether a pass line is told.
  if (((int{Is(st, play::kRush)} & int{Is(s.CurrentRush, play::kRushBreakaway)}) |
       int{IsOneOf(result, Result::Offsides, Result::MoveUp, Result::Hold)} |
       int{IsOneOf(call, play::kPlayShoot, play::kPenetrate)} | int{s.ShotOnEmptyNet == 1} |
       int{s.RandomEventFlag != 0}) != 0)
    return;
  // The name is viewed, not copied into a string of its own first.
  writer::Put(s.LastAssistName, s.CalledEntry == 0 ? std::string_view() : std::string_view(s.DescName));
  writer::Put(s.LastNamed, s.CarrierName);
  if (s.CallEntry < 0) s.CallEntry = 0;
  const int spot = s.CallEntry >= 1 && s.CallEntry <= 6 ? s.SetPlayPosition(s.CallEntry) : 0;
  if (spot == 1) return;  // behind the net: nobody passes to him there
  if (spot == 3) Tell(game, Description::DescribeCenteringPass);
  else if (spot == 4) Tell(game, Description::DescribeSimplePass);
  else Tell(game, game.RandomInt(10) <= 7 ? Description::DescribeSimplePass : Description::DescribePassToPoint);
}

// The lines of a play called to retreat or to penetrate, not entered by hand;
// `o` is the side that attacked when the lead-in began.
[[gnu::noinline]] void RetreatAndPenetrationLines(Game& game, Result result, int o) {
  GameState& s = game.State;
  if (Is(s.CurrentPlayCall, play::kRetreat) && result == Result::Retreat) {
    s.CurrentPlayState =
        std::string(game.RandomInt(100) <= 70 ? play::kNeutralZoneRetreat : play::kDefenseZoneRetreat);
    if (!game.Services.Describe(game, Description::DescribeRetreat))
      s.AddPbpLine(s.CarrierName + " takes it back", o);
  }
  if (Is(s.CurrentPlayCall, play::kPenetrate)) Tell(game, Description::DescribePenetration);
}

}  // namespace

void TellRushMoves(Game& game) {
  GameState& s = game.State;
  const int o = ValidSide(s.OffenseSide);
  if (!Is(s.CurrentPlayCall, play::kRushCall)) return;
  if (Is(s.CurrentRush, play::kRushBreakaway)) {
    if (game.RandomInt(10) > 5 || s.ShotOnEmptyNet == 1) return;
    const int m = game.RandomInt(35);
    const auto phrase = [&](int number) { return game.Services.Phrase(game, game.RandomInt(20), number); };
    if (m <= 4) {
      s.AddPbpLine("makes a move", o);
    } else if (m <= 9) {
      s.AddPbpLine(phrase(110), o);
    } else if (m <= 14) {
      s.AddPbpLine("moves it to his backhand", o);
    } else if (m <= 19) {
      s.AddPbpLine("to his forehand", o);
    } else if (m <= 24) {
      s.AddPbpLine("fakes a shot", o);
    } else if (m <= 26) {
      s.AddPbpLine(phrase(105), o);
      s.AddPbpLine("dekes again!", o);
    } else {
      s.AddPbpLine(phrase(105), o);
    }
    return;
  }
  const bool pass = game.RandomInt(100) <= 59;
  if (!pass || (Is(s.CurrentRush, play::kRush2On1) && s.AssistSlot1 <= 0)) return;
  writer::Put(s.LastNamed, s.CarrierName);
  Tell(game, game.RandomInt(10) <= 6 ? Description::DescribeCenteringPass : Description::DescribeSimplePass);
}

Result WriteLeadIn(Game& game) {
  GameState& s = game.State;
  const int o = ValidSide(s.OffenseSide);
  const bool manual = s.ManualEntry == 1;

  if (!manual) LateGameLine(game);

  // What the zone-pass description needs of the play as it was called.
  s.ZonePassReceiverSlot = s.AssistSlot1;
  writer::SetText(s.LastAssistName, s.AssistName1);
  s.ZonePassTargetSlot = s.CarrierSlot;
  writer::SetText(s.LastNamed, s.CarrierName);
  s.ZonePassShooterSlot = s.ScreenerSlot;
  s.ZonePassEntry = s.CallEntry;

  // A select per side, not a jump on each test.
  for (int side = 1; side <= 2; ++side) {
    const int g = s.OnIce(side, 6);
    const bool inNet = (int{s.GoaliePulled(side) == 0} & int{g > 0} & int{g <= kRosterSlots}) != 0;
    s.GoalieInNetSlot(side) = inNet ? g : s.GoalieInNetSlot(side);
  }
  // A goalie is pulled a few times a game: the call is made only then.
  if ((int{s.LineMode(1) == 1} | int{s.LineMode(2) == 1}) != 0) [[unlikely]]
    TellExtraAttackers(game);

  const bool writerToldChange = DescribeLineChanges(game);
  DecideLineChangePenalty(game);

  if (!(s.AllComputer == 1 && s.PlayLogCount >= 220)) Tell(game, Description::DescribeGameSituation);
  FindPassingPair(game);

  // No step of the lead-in changes the play's result: it is worked out here
  // once for the many tests below (the checking build confirms it at each).
  const Result result = ResultOf(s.CurrentPlayResult);
  DecideAdvance(game, result);
  bool zonePass = false;
  const bool breakout = DecideBreakout(game, result, writerToldChange, zonePass);
  NeutralZoneLines(game, result, breakout);
  ZonePassLine(game, result, zonePass);
  MoveUpLines(game, result);

  if (s.BrokenStickPending == 0 && game.RandomInt(1000) == 1 && BothSidesAboveThree(s))
    Tell(game, Description::PickBrokenStickSkater);

  CarrierAndPassLines(game, result);
  CheckResult(s, result);

  // Few plays are called to retreat or penetrate: one test of the call for both.
  if ((int{!manual} & int{IsOneOf(s.CurrentPlayCall, play::kRetreat, play::kPenetrate)}) != 0) [[unlikely]]
    RetreatAndPenetrationLines(game, result, o);
  if (result == Result::NoPlay) Tell(game, Description::DescribeRunOutClock);
  if (Is(s.CurrentPlayCall, play::kRushCall)) TellRushMoves(game);

  if (result == Result::PuckFrozen) {
    // The frozen puck gets a play-log entry of its own, which the narration
    // marks "Frozen"; an earlier play's entry is never renamed.
    WritePlayLogEntry(game, false);
    DescribePuckFrozen(game);
  } else if ((int{Is(s.CurrentPlayState, play::kOffenseZone)} & int{s.ClockSeconds > 30}) != 0) {
    DescribeBoardBattle(game);
  }

  CheckResult(s, result);
  if (s.BrokenStickPending == 0 && game.RandomInt(1000) == 1 && BothSidesAboveThree(s) &&
      result != Result::TurnoverRush && !Is(s.CurrentPlayState, play::kRush))
    Tell(game, Description::PickBrokenStickSkater);

  DescribeDelayedPenalty(game);
  CheckResult(s, result);
  return result;
}

}  // namespace kvx
