// Per-play reset and the checks after the whistle.

#include "engine/AfterPlay.h"

#include <algorithm>
#include <cstdlib>
#ifdef KVX_CHECK_WATCHES
#include <cstdio>
#endif
#include <string>
#include <string_view>
#include <utility>

#include "engine/Fights.h"
#include "engine/Game.h"
#include "engine/Penalties.h"
#include "engine/PlayStates.h"
#include "engine/WriterHelpers.h"
#include "league/SideColumn.h"
#include "platform/text/Basic.h"
#include "platform/text/SameText.h"

namespace kvx {

namespace {

using writer::Is;

// The pushing and shoving lines after a whistle.
void DescribeAfterWhistle(Game& game) { game.Services.Describe(game, Description::DescribeAfterWhistle); }

// The possession phrase of a carrier line: variant RandomInt(20) of phrase
// 100, 101 or 102, the phrase drawn first.
std::string_view PossessionPhrase(Game& game) {
  // RandomInt counts from 1, so 99 plus 1 to 3 gives 100 to 102. The two draws stand in statements
  // of their own because C++ leaves the order of call arguments open, and a swapped order would
  // change the random sequence.
  const int number = 99 + game.RandomInt(3);
  const int variant = game.RandomInt(20);
  return game.Services.Phrase(game, variant, number);
}

}  // namespace

// Runs before a play is written and still reads what the last one left, so the order counts:
// results, names and flags are used or copied first and cleared after.
void ResetPlayState(Game& game) {
  GameState& s = game.State;
  const int O = s.OffenseSide == 2 ? 2 : 1;
  s.CallEntrySaved = s.AssistSaved = s.NumberSaved = s.PbpLineSaved = 0;
  s.OnIceIndex = 0;
  s.DescSlot = s.DescEntry = 0;
  s.ClearStickEvents();
  s.InvolvedSnapshot.Fill(0);
  // Only a lost stick needs writing into the emptied table (an on-ice slot
  // out of the roster fails as the checked read would); most plays have none.
#ifdef KVX_CHECK_WATCHES
  if (!s.SticksMayBeLost && std::any_of(s.NoStick.items.begin(), s.NoStick.items.end(), [](int v) { return v != 0; })) {
    std::fprintf(stderr, "lost sticks: a stick lost without LoseStick\n");
    std::abort();
  }
#endif
  if (s.SticksMayBeLost) {
    for (int side = 1; side <= 2; ++side) {
      const auto noStick = ColumnOf(std::as_const(s.NoStick), side);
      for (int p = 1; p <= 5; ++p) {
        const int k = s.OnIce(side, p);
        // The snapshot was just filled with 0, so only nonzero entries are copied. An empty
        // position (k of 0) is skipped before CheckedSlot can see it.
        if (k > 0 && noStick[CheckedSlot(k)] != 0) s.InvolvedSnapshot(side, k) = noStick[k];
      }
    }
  }
  s.TimeoutThisPlay = 0;
  s.DumpedIn = 0;
  s.DumpLineIndex = 0;
  // Who stood where when the play began, for the presentation's assist marks
  // (the rink labels' own snapshot is the game screen's).
  if (s.AllComputer == 0)
    for (int side = 1; side <= 2; ++side)
      for (int p = 1; p <= 6; ++p) s.PlayerCounterC(side, p) = s.OnIce(side, p);
  // Must come before the turnover tests further down: the line-change undo and the zone letter
  // both read the result written here.
  if (s.AfterFaceoff == 1) writer::Put(s.CurrentPlayResult, play::kResultOffenseZone);
  s.AfterFaceoff = 0;
  if (s.Skaters(1) == s.Skaters(2)) s.CurrentPowerPlayGoals = 0;
  s.GoaliePenaltyCalled = 0;
  s.ExtraPenaltyMark.Fill(0);
  s.MisconductMark.Fill(0);
  if (s.ManualEntry != 1 && Is(s.CurrentPlayState, play::kRush) && Is(s.CurrentRush, play::kRushBreakaway))
    s.CarrierSlot = s.NextCarrierSlot;
  // RandomInt(200) stands last, so a number is drawn only when all the other conditions hold.
  // Moving it forward would shift every later draw of the game.
  if (s.ManualEntry != 1 && Is(s.CurrentPlayState, play::kOffenseZone) && s.ClockSeconds > 60 &&
      s.GoaliePulled(s.DefenseSide) == 0 && game.RandomInt(200) == 1) {
    const int year = game.League.Teams(s.SideTeam(O)).SeasonYear;
    // The limit falls between 1971 and 2000. A 1971 season or earlier always counts as old, 1985
    // does for draws of 15 to 30, and 2001 or later never does.
    const bool old = year <= 1970 + game.RandomInt(30);
    // Drawn even when the season already counts as old, so both outcomes use the same number of
    // draws. A newer season still freezes the puck one time in three.
    const bool chance = game.RandomInt(3) == 1;
    if (old || chance) writer::Put(s.CurrentPlayResult, play::kPuckFrozen);
  }
  s.ClearPbpLineNumbers(&GameState::PbpLineRow::Extra);
  GameState::ClearTexts(s.PbpWords);
  s.ShotWord.clear();
  s.Grudge = 0;
  // PenaltyEvent 2 with penalties on both sides is the state CheckFightAfterPlay leaves behind, so
  // this looks back at the previous play.
  s.ScrumSuppressed = (s.PenaltyCalled(1) > 0 && s.PenaltyCalled(2) > 0 && s.PenaltyEvent == 2) ? 1 : 0;
  s.GoalDetailDone = s.MisconductCalled = s.BenchesCleared = s.NoZoneEntryRemark = s.SkipNeutralZoneLine = 0;
  writer::SetText(s.PreviousDescName, s.DescName);
  s.DescName.clear();
  s.PeriodEnded = 0;
  s.BreakoutText.clear();
  s.PreviousCarrierName.clear();
  s.FaceoffWonInZoneCopy = s.FaceoffWonInZone;
  s.StartedWithFaceoffCopy = s.StartedWithFaceoff;
  s.MatchPenaltyCalled = s.PostPlayFight = s.PenaltyCalledLine = s.ShotVideoPending = s.OffsideCalled = 0;
  s.GameDoneFlag = s.PenaltySide = s.PenalizedSlot2 = s.PlaySideSaved = 0;
  if (Is(s.CurrentPlayState, play::kRush)) s.LineChangeDue = 0;
  // The five skaters kept in PrevOnIce return when the last play ended in this turnover. A rush
  // has already dropped the pending change on the line above.
  if (s.ManualEntry != 1 && s.LineChangeDue == 1 && Is(s.CurrentPlayResult, play::kTurnoverDefense)) {
    s.LineChangeDue = 0;
    for (int p = 1; p <= 5; ++p) s.OnIce(O, p) = s.PrevOnIce(O, p);
    // Looked up after the five are back, so CallEntry names a position in the restored line. An
    // entry outside 0 to 6 leaves no carrier.
    s.CarrierSlot = s.CallEntry >= 0 && s.CallEntry <= 6 ? s.OnIce(O, s.CallEntry) : 0;
  }
  const std::string_view zone = Is(s.CurrentPlayResult, play::kTurnoverDefense)   ? "D"
                                : Is(s.CurrentPlayResult, play::kTurnoverNeutral) ? "N"
                                                                                  : "O";
  writer::SetText(s.ZoneLetter, zone);
  writer::SetText(s.InjuryThisPlay, std::string_view("N"));
  if (s.ManualEntry != 1) s.TakeawaySlot = 0;
  s.ReceiverPosition = s.FightThisPlay = s.InjuryPause = 0;
  // Copied before the flag is cleared, so the new play can still tell that the last one ended in a
  // scuffle.
  s.PreviousScuffle = s.ScuffleFlag;
  s.ScuffleFlag = 0;
  s.ReboundPending = s.HitFlag = s.SaveFreeze = 0;
}

// First completes the story with the carrier, then runs the after-whistle checks, and last
// compares the finished play with the PlayUntil target, so that penalties and fights are settled
// before a stop is decided.
void FinishPlayNarration(Game& game) {
  GameState& s = game.State;
  const bool zone = Is(s.CurrentPlayState, play::kOffenseZone) || Is(s.CurrentPlayState, play::kOffenseShooter);
  if (zone && !Is(s.CurrentPlayCall, play::kPenetrate) &&
      !(Is(s.CurrentPlayState, play::kOffenseShooter) && s.PbpLineCount == 0)) {
    // The last line trimmed in its own buffer.
    std::string_view lastLine = TrimView(s.LastPbpLine());
    // The trimmed text goes back into the stored line, and the view is then taken again from it,
    // since the old view may point at text that was just rewritten.
    if (s.PbpLineCount > 0) {
      std::string& line = s.PbpLines(GameState::ClampIndex(s.PbpLineCount, kPbpLineCapacity));
      writer::Put(line, lastLine);
      lastLine = line;
    }
    const std::string& name = s.CarrierName;
    const bool begins = BeginsWithText(lastLine, name);
    const bool ends = EndsWithText(lastLine, name);
    // A last line that begins or ends with the carrier's name already says who has the puck. The
    // phrase, with its two draws, is fetched only when the line is added.
    if (!begins && !ends) writer::AddJoinedLine(s, s.OffenseSide, {name, " ", PossessionPhrase(game)});
  }
  // Comes before the retaliation check because a ScuffleFlag set here keeps that check from
  // telling a second scuffle and opens the way to a fight.
  CheckFaceoffScuffle(game);
  if (play::IsFaceoffState(s.CurrentPlayState) && s.MisconductCalled != 1) s.PenaltyFlag2.Fill(0);
  if (s.ManualEntry != 1) CheckPenaltyRetaliation(game);
  // A block entered by hand says who picks up the puck.
  if (s.ManualEntry == 1 && Is(s.CurrentPlayResult, play::kBlock) && (s.BlockPossession == 1 || s.BlockPossession == 2)) {
    s.OffenseSide = s.BlockPossession;
    s.DefenseSide = GameState::OtherSide(s.OffenseSide);
  }
  // Playing on without a target: no stop to check for.
  if (Is(s.PlayUntil, play::kPlayUntilNone)) return;
  // Each target that is met turns PlayUntil into NONE, and comparing with this copy gives them one
  // common stop. With "Score Within 2 Goals", a 5-3 score has a difference of 2 and stops play.
  const std::string before = s.PlayUntil;
  const int diff = std::abs(s.Score(1) - s.Score(2));
  if (s.PlayUntil == "Next Goal" && s.CurrentPlayResult == play::kGoal) s.PlayUntil = "NONE";
  if (s.PlayUntil == "Next Power Play") {
    game.Services.UpdateManpowerState(game);
    if (s.Skaters(1) != s.Skaters(2)) s.PlayUntil = "NONE";
  }
  if (s.PlayUntil == "Next Faceoff" && play::IsFaceoffState(s.CurrentPlayState)) s.PlayUntil = "NONE";
  if ((s.PlayUntil == "Score Within 1 Goal" && diff <= 1) || (s.PlayUntil == "Score Within 2 Goals" && diff <= 2) ||
      (s.PlayUntil == "Score Within 3 Goals" && diff <= 3))
    s.PlayUntil = "NONE";
  if (s.PlayUntil != before) s.StopPlay = 1;
}

void CheckFaceoffScuffle(Game& game) {
  GameState& s = game.State;
  if (play::IsFaceoffState(s.CurrentPlayState) && s.ManualEntry != 1 && s.AfterWhistleScrum == 0 &&
      s.GrudgeSlot(1) > 0 && s.GrudgeSlot(2) > 0) {
    s.ScuffleFlag = 1;
    DescribeAfterWhistle(game);
  }
}

void CheckPenaltyRetaliation(Game& game) {
  GameState& s = game.State;
  if (s.CurrentPlayResult == play::kPenalty && s.ScuffleFlag == 0) {
    // The coin is tossed before the penalty's name is looked at, so each penalty reaching this
    // point costs one draw whatever it was called for.
    const bool coin = game.RandomInt(2) == 1;
    if (coin && (s.PenaltyName == "boarding" || s.PenaltyName == "charging")) {
      DescribeAfterWhistle(game);
      s.ScuffleFlag = 1;
      s.Grudge = 1;
    }
  }
  CheckFightAfterPlay(game);
}

// Passes a row of gates (state, weight, other penalties, a reason to fight), then rolls for the
// fight itself, and only then changes the game state and hands over to PickFighters and
// DescribePenalty. Each early return leaves the state as it was, though draws already made are
// spent.
void CheckFightAfterPlay(Game& game) {
  GameState& s = game.State;
  const PlayStateText& state = s.CurrentPlayState;
  const bool inState = play::IsFaceoffState(state) || play::IsDefenseState(state) || play::IsNeutralState(state) ||
                       play::IsOffenseState(state) || (state != play::kRush && s.ClockRunsOut == 1);
  if (!inState) return;
  const double FW = static_cast<double>(s.FightWeight - s.CoincidentalWeight);
  // A weight of 10 or more always passes, and a weight of 4 passes about four times in ten.
  if (10 * game.Rnd() > FW) return;
  if (s.MatchPenaltyCalled == 1 || s.CurrentPlayResult == play::kPenalty || s.DelayedPenaltyState > 0 ||
      s.GoaliePenaltyCalled == 1 || s.PenaltyEvent > 0 || s.LineChangePenalty == 1 || state == play::kPenaltyShot)
    return;
  // After a goal only one check in a hundred goes on.
  if (s.CurrentPlayResult == play::kGoal && game.RandomInt(100) != 100) return;

  bool tempers = false;
  if (s.ClockRunsOut == 1 && s.Period < 3 && std::abs(s.Score(1) - s.Score(2)) < 2) {
    // In period 1 the limit runs from 7 to 14 minutes, so 7 never passes and 15 always does; in
    // period 2 it runs from 13 to 20. Both sides must pass.
    const bool t1 = s.PenaltyMinutes(1) > game.RandomInt(8) + 6 * s.Period;
    const bool t2 = s.PenaltyMinutes(2) > game.RandomInt(8) + 6 * s.Period;
    tempers = t1 && t2;
  }
  double best[3] = {0, 0, 0};
  for (int side = 1; side <= 2; ++side)
    for (int p = 1; p <= 5; ++p) {
      const int k = s.OnIce(side, p);
      if (k > 0 && s.FightRates(1, side, k) > best[side]) best[side] = s.FightRates(1, side, k);
    }
  // The bar lies between 3 and 23, so a best rate of 13 clears it about half the time. Each side
  // has its own draw, and both must clear it.
  const bool e1 = best[1] > 3 + 20 * game.Rnd();
  const bool e2 = best[2] > 3 + 20 * game.Rnd();
  const bool enforcers = e1 && e2;
  if (!(enforcers || tempers || s.ScuffleFlag == 1 || s.Grudge == 1)) return;

  bool fight = false;
  {
    const double r = game.Rnd();
    const double r2 = game.Rnd();
    // The threshold runs from 1 to 19, so a weight of 1 or less fails here. The tests that follow
    // can only turn the fight on, never off again.
    if (FW > 1 + 3 * r + 15 * r2) fight = true;
  }
  if (s.ClockRunsOut == 1) {
    const double r = game.Rnd();
    const double r2 = game.Rnd();
    if (FW > 5 * r + 10 * r2) fight = true;
  }
  if (s.PenalizedSlot > 0) {
    const int side = s.FaceoffDone == 2 ? 2 : 1;
    // The draw comes ahead of the Grudge test, so it is spent whenever PenalizedSlot is set.
    if (s.FightRates(1, side, s.PenalizedSlot) > 1 + 2 * game.Rnd() && s.Grudge == 1) fight = true;
  }
  if (enforcers) fight = true;
  if (!fight) return;

  s.Grudge = 0;
  s.PenalisedPosition.Fill(0);
  // In a faceoff state the flag is raised first, which keeps the next line from telling the
  // pushing and shoving, perhaps for a second time.
  if (play::IsFaceoffState(state)) s.ScuffleFlag = 1;
  if (s.ScuffleFlag != 1) DescribeAfterWhistle(game);
  // Taken after the shoving lines were added, so the mark counts them too.
  s.PenaltyCalledLine = s.PbpLineCount;
  s.PostPlayFight = 1;
  s.FightCount = 1;
  {
    const bool a = game.RandomInt(10) == 1;
    // With a weight of 101, 100 of the 500 draws pass, which together with the one in ten above
    // gives one extra fight in 50. The next step adds 50 to the bar and halves that to one in 100.
    const bool b = FW > game.RandomInt(500);
    if (a && b) ++s.FightCount;
  }
  {
    const bool a = game.RandomInt(10) == 1;
    const bool b = FW > game.RandomInt(500) + 50;
    if (a && b) ++s.FightCount;
  }
  {
    const bool a = game.RandomInt(10) == 1;
    const bool b = FW > game.RandomInt(500) + 50;
    // The skater guards here and in the next step keep the count within the players on the ice: at
    // most 3 fights with three skaters a side, 4 with four and 5 with five.
    if (a && s.Skaters(1) > 3 && s.Skaters(2) > 3 && b) ++s.FightCount;
  }
  {
    const bool a = game.RandomInt(10) == 1;
    const bool b = FW > game.RandomInt(500) + 100;
    if (a && s.Skaters(1) > 4 && s.Skaters(2) > 4 && b) ++s.FightCount;
  }
  // PickFighters and DescribePenalty receive nothing but the game, so the event and the equal
  // counts for both sides must stand before they are called.
  s.PenaltyEvent = 2;
  s.PenaltyCalled(1) = s.PenaltyCalled(2) = s.FightCount;
  PickFighters(game);
  DescribePenalty(game);
  s.Grudge = 0;
  s.ScuffleFlag = 0;
}

// At most one timeout comes out of a call: side 1 is asked first, and once it takes one, side 2 is
// passed over.
void CheckTimeouts(Game& game) {
  GameState& s = game.State;
  const LeagueRules& rules = game.League.Rules;
  s.TimeoutThisPlay = 0;
  // Read through the const table: a read through the writable one would mark
  // the notes as used and the play's end would empty them all.
  const std::string& lastNote = std::as_const(s.PbpNote)(GameState::ClampIndex(s.PbpLineCount, kPbpLineCapacity));
  const int diff = std::abs(s.Score(1) - s.Score(2));
  if (rules.TimeoutsAllowed == 0 || !play::IsFaceoffState(s.CurrentPlayState) || lastNote == "TV Timeout" || diff >= 3 ||
      s.ClockSeconds - s.PlayTime <= 10 || s.Period < rules.Periods)
    return;
  // The limit is 121 to 180 seconds: a clock at 120 or less always passes, one at 180 or more
  // never does.
  if (!(s.ClockSeconds < 120 + game.RandomInt(60))) return;
  for (int side = 1; side <= 2; ++side) {
    const int other = GameState::OtherSide(side);
    // Picks the unit whose tiredness counts: 7 with more skaters than the other side, 11 with
    // fewer, 1 at even strength. One player below 95 energy among its three forwards and two
    // defenders is enough.
    const int unit = s.Skaters(side) > s.Skaters(other) ? 7 : (s.Skaters(side) < s.Skaters(other) ? 11 : 1);
    bool tired = false;
    for (int k = 1; k <= 3; ++k) {
      const int slot = std::as_const(s).LineSlots(unit, side, k);
      if (slot > 0 && s.Energy(side, slot) < 95) tired = true;
    }
    for (int k = 1; k <= 2; ++k) {
      const int slot = std::as_const(s).PairSlots(unit, side, k);
      if (slot > 0 && s.Energy(side, slot) < 95) tired = true;
    }
    const bool leading = s.Score(side) > s.Score(other);
    // A side that leads calls its timeout only when tired, while one that trails or is tied calls
    // it either way.
    if (s.TimeoutLeft(side) == 1 && s.SideCoach(side) == play::kComputerCoach && s.TimeoutThisPlay == 0 &&
        (tired || !leading)) {
      const std::string line = "Timeout " + Trim(game.League.Teams(s.SideTeam(side)).City.Text());
      s.AddPbpLine(line, side);
      s.GoalieChangeText += " , " + line + " , ";
      s.TimeoutLeft(side) = 0;
      s.TimeoutThisPlay = 1;
    }
  }
  // The rest goes to the whole roster of both sides, not only to the side that called the timeout.
  if (s.TimeoutThisPlay == 1) {
    for (int side = 1; side <= 2; ++side)
      for (int slot = 1; slot <= kRosterSlots; ++slot) {
        s.ShiftLoad(side, slot) = 0;
        s.Energy(side, slot) = s.Stamina(side, slot);
      }
  }
}

}  // namespace kvx
