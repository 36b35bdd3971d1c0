// The play-box loop. One pass tidies the state after the last play, lets a
// computer coach pull or return its goalie, changes lines when they must
// change and hands the next call to the computer or to a human. The loop runs
// computer calls one after another without recursion: when the play engine
// asks for the next pass at the end of a play while the loop is running, the
// request is only noted and the running loop makes that pass.
//
// The screen steps of a pass (panels, buttons, pauses of a watched game) are
// the game screen's; here the pass keeps the decisions they depend on.

#include "coaching/PlayBox.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

#include "coaching/ComputerCoach.h"
#include "coaching/Manpower.h"
#include "coaching/OnIce.h"
#include "coaching/Tactics.h"
#include "engine/Faceoff.h"
#include "engine/Game.h"
#include "engine/GamePreparation.h"
#include "engine/PlayStates.h"
#include "engine/WriterHelpers.h"
#include "platform/text/Basic.h"

namespace kvx {

using writer::Is;

bool LogColumnReads(const PlayLogEntry& entry, std::size_t from, std::size_t width, std::string_view word) {
  std::string_view text(entry.Text.bytes.data() + from, width);
  // A column as wide as a word with no blank at either end reads it only with
  // no blank to trim: its characters are compared as they stand, and the first
  // nearly always decides, with no trimming loop whose length varies from one
  // entry to the next. (A blank at either end differs from the word's
  // character.) A character of the word other than a capital letter is read
  // only from itself, with no call to raise the column's.
  if (width == word.size() && !word.empty() && word.front() != ' ' && word.back() != ' ') {
    for (std::size_t i = 0; i < width; ++i) {
      const char c = text[i];
      const char w = word[i];
      if (c == w) continue;
      if (w < 'A' || w > 'Z' || static_cast<char>(std::toupper(static_cast<unsigned char>(c))) != w) return false;
    }
    return true;
  }
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  if (text.size() != word.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (static_cast<char>(std::toupper(static_cast<unsigned char>(text[i]))) != word[i]) return false;
  return true;
}

namespace {

// A pass ends the loop, or asks for the next one.
enum class PassEnd { Leave, NextPass };

// Passes in a row in which the computer was asked to call but no play started;
// after them the loop leaves instead of spinning on a state no call can leave.
constexpr int kIdlePassLimit = 8;
// Plays one game may start before it is stopped: far above any game played to its end.
constexpr long kPlayLimit = 20000;

// A running game that cannot go on ends, saying why, instead of spinning or
// returning unfinished.
void StopGame(Game& game, std::string why) {
  GameState& s = game.State;
  if (Is(s.GameOver, "Y") || !Is(s.GameStarted, "Y")) return;
  s.GameError = std::move(why);
  s.GameOver = "Y";
  EndGame(game);
}

bool BothComputer(const GameState& s) {
  return Is(s.SideCoach(1), play::kComputerCoach) && Is(s.SideCoach(2), play::kComputerCoach);
}

bool DisplayLive(const GameState& s) { return s.AllComputer == 0 && Is(s.PlayUntil, play::kPlayUntilNone); }


// Asked several times a pass. A slot off the roster (0, an empty net) is no
// goalie: it reads slot 0's blank record instead, so the record's own range
// check folds away and one comparison covers both ends.
bool IsGoalie(const GameState& s, int side, int slot) {
  const bool onRoster = static_cast<unsigned>(slot) - 1u < static_cast<unsigned>(kRosterSlots);
  const int read = onRoster ? slot : 0;
  return onRoster & (s.SidePlayers(side, read).Position(5) == 1);
}

// The game plans' shadow match-ups against this opponent, once per game.
void ApplyShadowMatchups(Game& game) {
  GameState& s = game.State;
  if (s.ShadowsApplied == 1) return;
  s.ShadowsApplied = 1;
  for (int side = 1; side <= 2; ++side) {
    const GamePlan& plan = game.League.GamePlans(std::clamp(s.SideTeam(side), 1, kMaxTeams));
    const int opponent = s.SideTeam(GameState::OtherSide(side));
    for (int i = 1; i <= 5; ++i) {
      if (plan.ShadowOpponent(i) != opponent || opponent == 0) continue;
      for (int k = 1; k <= 2; ++k) {
        const int c = plan.ShadowOffense((k - 1) * 5 + i - 1);
        const int d = plan.ShadowDefense((k - 1) * 5 + i - 1);
        if (c != 0 && d != 0) {
          s.PlayerLineB(k, side) = c;
          s.PlayerLineA(k, side) = d;
        }
      }
    }
  }
}

// Whether each side's goalie, not pulled, stands in net (by side 1..2).
using GoaliesInNet = std::array<bool, 3>;

GoaliesInNet ReadGoaliesInNet(const GameState& s) {
  GoaliesInNet inNet{};
  for (int side = 1; side <= 2; ++side) inNet[side] = s.GoaliePulled(side) == 0 && IsGoalie(s, side, s.OnIce(side, 6));
  return inNet;
}

// Goalies between periods and the computer's goalie pull, from whether each
// goalie stands in net as the pass last read it.
void TendGoalies(Game& game, const GoaliesInNet& inNet) {
  GameState& s = game.State;
  const LeagueRules& rules = game.League.Rules;
  const bool fullClock = s.ClockSeconds == rules.Minutes * 60L;
  for (int side = 1; side <= 2; ++side)
    if (inNet[side]) s.GoalieSlot(side) = s.OnIce(side, 6);
  if (s.Period > rules.Periods && (fullClock || s.ClockSeconds == 0)) {
    s.GoaliePulled.Fill(0);
    s.ExtraAttacker.Fill(0);
  }
  for (int side = 1; side <= 2; ++side)
    if (s.GoaliePulled(side) == 1 && s.GoalieSlot(side) > 0 && s.ClockSeconds > 180 &&
        Is(s.SideCoach(side), play::kComputerCoach))
      ReturnPulledGoalie(game, side, s.GoalieSlot(side));
  if (fullClock || s.ClockSeconds == 0)
    for (int side = 1; side <= 2; ++side)
      if (s.GoalieSlot(side) >= 1 && s.OnIce(side, 6) > 0 && !IsGoalie(s, side, s.OnIce(side, 6)))
        s.OnIce(side, 6) = s.GoalieSlot(side);
  // A goalie found in net above still stands there (the steps since take out
  // or put back only a pulled goalie or a skater in net) unless the pull rule
  // runs, or a side's units are chosen again below: only then is his net
  // tested again.
  bool netsKnown = true;
  if (s.Period >= rules.Periods && (s.ClockSeconds < 121 || s.Period > rules.Periods)) {
    ApplyGoaliePullRule(game);
    netsKnown = false;
  }
  for (int side = 1; side <= 2; ++side) {
    if (netsKnown && inNet[side]) continue;
    const int net = s.OnIce(side, 6);
    if (net == 0 || (!IsGoalie(s, side, net) && s.GoaliePulled(side) == 0)) {
      s.OnIce(side, 6) = 0;
      const int goalie = s.GoalieSlot(side);
      if (goalie > 0 && s.Unavailable(side, goalie) == 0) s.OnIce(side, 6) = goalie;
      if (s.OnIce(side, 6) == 0) {
        s.Side = side;
        game.Services.SelectNextShiftUnits(game);
        netsKnown = false;
      }
    }
  }
  if (play::IsFaceoffState(s.CurrentPlayState)) ChooseFaceoffTakers(game);
}

// The lines change; the defending side answers only a change of the side with the puck.
void ChangeLines(Game& game) {
  GameState& s = game.State;
  if (!play::IsFaceoffState(s.CurrentPlayState)) {
    s.Side = s.OffenseSide;
    game.Services.SelectNextShiftUnits(game);
    ShowLineChangeMade(game);
    if (Is(s.LineChangeMark, "LINE-CHANGE-MADE")) {
      game.Services.ChooseComputerLines(game);
      s.GoalPending = 0;
      s.Side = s.DefenseSide;
      game.Services.SelectNextShiftUnits(game);
      s.ClearLostSticks();
    }
    return;
  }
  s.ClearLostSticks();
  s.GoalPending = 0;
  for (int side = 1; side <= 2; ++side) {
    s.Side = side;
    game.Services.SelectNextShiftUnits(game);
    s.Side = side;
    game.Services.ChooseComputerLines(game);
  }
}

PassEnd PlayBoxPass(Game& game) {
  GameState& s = game.State;
  const LeagueRules& rules = game.League.Rules;

  if (s.GameNo > 0 && s.GameNo < static_cast<int>(game.League.Schedule.size()))
    s.SeasonDay = game.League.Schedule[static_cast<std::size_t>(s.GameNo)].Day;
  if (s.StopPlay == 1) return PassEnd::Leave;
  s.ClearStickEvents();
  if (s.OffenseSide != 1 && s.OffenseSide != 2) s.OffenseSide = 1;
  if (s.PlayUntil.empty() || s.PlayUntil[0] != 'N') s.GameQuickPlayed = 1;
  DrawScoringForm(game);

  // The pass counter wraps; the loop itself goes on (the stack is flat).
  s.PlayCounter += 1;
  if (s.PlayCounter >= 1000) s.PlayCounter = 1;

  const bool bothComputer = BothComputer(s);
  s.AllComputer = bothComputer && game.Setup.Computer == 0 ? 1 : 0;
  if (s.AllComputer == 1) s.ManualEntry = 0;
  s.AutoCall = bothComputer && game.Setup.Computer == 1 && Is(s.PlayUntil, play::kPlayUntilNone) ? 1 : 0;
  if (s.AutoCall == 1) s.ManualEntry = 0;

  // A watched computer game waits for "Start" at the opening faceoff.
  const bool watched = bothComputer && game.Setup.Computer == 1 && DisplayLive(s);
  if (watched && (!Is(s.GameStarted, "Y") || (s.Period == 1 && s.ClockSeconds == rules.Minutes * 60L)) &&
      s.PeriodEndShown != 1) {
    s.ManualEntry = 0;
    return PassEnd::Leave;
  }

  ApplyShadowMatchups(game);
  s.ComputerCalling = 0;

  // Goalies in net and the penalty box. Whether each goalie stands in net is
  // read once for the pass: the box takes no goalie out of the net, and only
  // a refill of the empty places reads the nets again.
  GoaliesInNet inNet = ReadGoaliesInNet(s);
  for (int side = 1; side <= 2; ++side)
    if (inNet[side]) s.GoalieSlot(side) = 0;
  // The in-box table keeps who sits in the box; most passes nobody of a side does.
  const BoxedSlotBits& boxed = s.InBox.Boxed();
  for (int side = 1; side <= 2; ++side) {
    const std::uint64_t sideBoxed = boxed[static_cast<std::size_t>(side)];
    if (sideBoxed == 0) continue;
    for (int k = 1; k <= 6; ++k) {
      const int slot = s.OnIce(side, k);
      if (slot > 0 && slot <= kRosterSlots && (sideBoxed >> slot & 1u) != 0 && !(k == 6 && IsGoalie(s, side, slot)))
        s.OnIce(side, k) = 0;
    }
  }
  if (s.PlayBoxRepeat == 1) {
    FillEmptyOnIceSlots(game);
    inNet = ReadGoaliesInNet(s);
  }

  if (Is(s.InternetClient, "Y")) return PassEnd::Leave;
  if (rules.AllowLineChangesOnIcing == 1) s.SideCounter.Fill(0);
  if (s.PlayLogCount > 1 && s.PlayLogCount <= kPlayLogCapacity) {
    PlayLogEntry& before = s.PlayLog(s.PlayLogCount - 1);
    if (LogColumnReads(before, 0, 5, "-----") && LogColumnReads(before, 10, 10, "GOAL"))
      before.SetTime(s.PlayLog(s.PlayLogCount).Time());
  }

  // 21, 24.
  TendGoalies(game, inNet);
  if (Is(s.PrevResult, play::kPenalty)) s.SideCounter.Fill(0);

  if (LineChangeNeeded(game) == 1) ChangeLines(game);
  s.CallingSide = s.OffenseSide;
  if (Is(s.CurrentPlayState, play::kContinueBox)) {
    s.OffenseSide = GameState::OtherSide(s.SavedOffenseSide == 2 ? 2 : 1);
    s.PlayStrengthSaved = s.PlayStrength;
    s.Side = s.OffenseSide;
    s.DefenseSide = GameState::OtherSide(s.OffenseSide);
    game.Services.SelectNextShiftUnits(game);
    ShowLineChangeMade(game);
    if (Is(s.LineChangeMark, "LINE-CHANGE-MADE")) game.Services.ChooseComputerLines(game);
  }

  game.Services.UpdateManpowerState(game);
  if (DisplayLive(s)) {
    s.Side = s.OffenseSide;
    game.Display.RefreshGameScreen();
  }
  s.ClockSide = s.OffenseSide;
  for (int side = 1; side <= 2; ++side)
    if (s.GoaliePulled(side) == 1 && IsGoalie(s, side, s.OnIce(side, 6))) s.GoaliePulled(side) = 0;
  // The lineup Cancel returns to is read only by a human's call: a game
  // played by the computer alone renews it at the first pass that may ask one.
  if (s.AllComputer == 0)
    for (int side = 1; side <= 2; ++side)
      for (int k = 1; k <= 6; ++k) s.OnIceBefore(side, k) = s.OnIce(side, k);

  // Who calls.
  if (Is(s.GameDone, "Y") || Is(s.GameOver, "Y")) return PassEnd::Leave;
  DecideWhoCalls(game);
  if (s.ComputerCalling != 1) return PassEnd::Leave;

  // The computer calls and the play runs.
  writer::Put(s.SavedCall2, s.CurrentPlayCall.Text());
  RunComputerCoach(game);
  writer::Put(s.PrevCall, s.CurrentPlayCall.Text());
  if (!Is(s.PlayUntil, play::kPlayUntilNone) || s.AllComputer == 1 || s.AutoCall == 1) return PassEnd::NextPass;
  return PassEnd::Leave;
}

}  // namespace

void SetPlayBox(Game& game) {
  GameState& s = game.State;
  if (s.PlayBoxActive == 1) {
    s.PlayBoxPassPending = 1;
    return;
  }
  struct Active {
    GameState& s;
    explicit Active(GameState& state) : s(state) { s.PlayBoxActive = 1; }
    ~Active() { s.PlayBoxActive = 0; }
  } active(s);

  int idlePasses = 0;
  std::string stateBefore;  // reused: most states are too long to be kept without an allocation
  for (;;) {
    s.PlayBoxPassPending = 0;
    const long playsBefore = s.PlaysStarted;
    writer::Put(stateBefore, s.CurrentPlayState);
    const PassEnd end = PlayBoxPass(game);
    const bool progressed = s.PlaysStarted != playsBefore || s.CurrentPlayState != stateBefore;
    idlePasses = progressed ? 0 : idlePasses + 1;
    if (idlePasses >= kIdlePassLimit) {
      if (s.AllComputer == 1) StopGame(game, "The game stopped: no play could be made at " + s.CurrentPlayState.Text() + ".");
      break;
    }
    if (s.PlaysStarted > kPlayLimit) {
      StopGame(game, "The game was stopped after " + std::to_string(kPlayLimit) + " plays.");
      break;
    }
    if (end == PassEnd::NextPass || s.PlayBoxPassPending == 1) continue;
    break;
  }
  s.PlayBoxPassPending = 0;
}

}  // namespace kvx
