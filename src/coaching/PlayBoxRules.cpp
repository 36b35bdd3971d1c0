// The rules one pass of the play-box loop applies: the scoring form, the
// computer's goalie pull, the need for a line change, the line change made by
// the side with the puck, a change waiting in the defensive zone, and who calls
// the next play.

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "coaching/PlayBox.h"
#include "coaching/OnIce.h"
#include "engine/Game.h"
#include "engine/PlayStates.h"
#include "engine/SettledDraws.h"
#include "engine/WriterHelpers.h"
#include "league/SideColumn.h"
#include "platform/text/Basic.h"

namespace kvx {

namespace {

// "FACEOFF-DEFENSE-" + side + "-1" or "-2": a faceoff in the side's own zone.
bool OwnZoneFaceoff(const std::string& state, int side) {
  return play::IsDefenseZoneFaceoff(state) && play::FaceoffStateSide(state) == side;
}

}  // namespace

void DrawScoringForm(Game& game) {
  GameState& s = game.State;
  if (s.ScoringForm < 1 || s.ScoringForm > 9) s.ScoringForm = 5;
  if (writer::Is(s.InternetClient, "Y")) s.CallBoxOpen = 0;
  if (s.CallBoxOpen != 1) return;
  // Drawn on a local run of the generator; the form is stored once at the end.
  WithLocalRandom(game.Random, [&](auto& random) __attribute__((always_inline)) {
    int form = RandomIntIsOne(random, 3) ? 4 : 5;
    for (int gate : {3, 5, 7}) {
      if (RandomIntIsOne(random, gate)) {
        form += RandomInt(random, 3);
        form -= RandomInt(random, 3);
      }
    }
    if (s.CarrierSlot > 0 && s.CarrierSlot <= kRosterSlots) {
      s.PlayerIndex = s.CarrierSlot;
      s.Side = s.OffenseSide;
      const PlayerRecord& p = s.SidePlayers(s.Side, s.CarrierSlot);
      const int replayShots = p.Stats(2).SOG;
      // The real season's shots are read before the replay's draw: short of
      // them its outcome cannot matter, and it is passed over.
      const bool formRead = p.Stats(1).SOG > 30 ? IntDrawTest(random, 20, [&](int k) { return replayShots > k + 10; })
                                                : SkipDraw(random);
      if (formRead) {
        s.RateScratch(1) = static_cast<double>(p.Stats(1).Goals) / p.Stats(1).SOG;
        s.RateScratch(2) = static_cast<double>(p.Stats(2).Goals) / p.Stats(2).SOG;
        if (s.RateScratch(1) > 0) {
          // A shooter scoring above his real rate cools down, one below it heats up.
          const double ratio = s.RateScratch(2) / s.RateScratch(1);
          if (UniformDrawTest(random, [&](double r) { return ratio >= 1 + 0.15 * r; }))
            form -= RandomInt(random, 2);
          else if (UniformDrawTest(random, [&](double r) { return ratio <= 1 - 0.15 * r; }))
            form += RandomInt(random, 2);
        }
      }
    }
    s.ScoringForm = std::clamp(form, 1, 9);
  });
}

void ReturnPulledGoalie(Game& game, int side, int goalie) {
  GameState& s = game.State;
  s.GoaliePulled(side) = 0;
  s.ExtraAttacker(side) = 0;
  s.LineMode(side) = 0;
  s.OnIce(side, 6) = goalie;
}

void ApplyGoaliePullRule(Game& game) {
  GameState& s = game.State;
  const PlayStateText& state = s.CurrentPlayState;
  for (int side = 1; side <= 2; ++side) {
    if (s.SideCoach(side) != play::kComputerCoach) continue;
    const int other = GameState::OtherSide(side);
    const bool hasPuck = s.OffenseSide == side;
    const GamePlan& plan = game.League.GamePlans(std::clamp(s.SideTeam(side), 1, kMaxTeams));

    // While the opponent attacks the pulled goalie stays out, or in.
    if (!hasPuck && (state == play::kOffenseShooter || state == play::kOffenseZone || state == play::kRush)) continue;

    const int deficit = s.Score(other) - s.Score(side);
    if (s.GoaliePulled(side) == 1) {
      // Back in net when the deficit is no longer one or two, or at a faceoff in the own zone.
      if ((deficit != 1 && deficit != 2) || OwnZoneFaceoff(state, side))
        ReturnPulledGoalie(game, side, s.StartingGoalieSlot(side));
      continue;
    }

    // Pull the goalie.
    if (OwnZoneFaceoff(state, side)) continue;
    if (!hasPuck && (state == play::kOffenseZone || state == play::kOffenseShooter)) continue;
    int pullTime = 0;
    int waitForPuck = 0;
    if (deficit == 2) {
      pullTime = plan.PullTrailingByTwo;
      waitForPuck = plan.WaitPossessionByTwo;
    } else if (deficit == 1) {
      pullTime = plan.PullTrailingByOne;
      waitForPuck = plan.WaitPossessionByOne;
    } else {
      continue;
    }
    if ((!hasPuck && waitForPuck == 1) || s.ClockSeconds >= pullTime) continue;
    s.GoaliePulled(side) = 1;
    s.StartingGoalieSlot(side) = static_cast<std::uint8_t>(s.OnIce(side, 6));
    s.OnIce(side, 6) = 0;
    s.Side = side;
    ChooseExtraAttacker(game);
    // The skater put at position 6 plays as the extra attacker.
    s.ExtraAttacker(side) = s.OnIce(side, 6) > 0 ? 1 : 0;
  }
}

int LineChangeNeeded(Game& game) {
  GameState& s = game.State;
  const LeagueRules& rules = game.League.Rules;
  const PlayStateText& state = s.CurrentPlayState;
  int found = 0;
  const int gap = std::abs(s.Score(1) - s.Score(2));

  // What every state asks last: uneven manpower may call the change off, and
  // an injury on the play calls for it.
  const auto unevenAndInjury = [&](int change) __attribute__((always_inline)) {
    const int effective1 = s.Skaters(1) + s.GoaliePulled(1) * s.ExtraAttacker(1);
    const int effective2 = s.Skaters(2) + s.GoaliePulled(2) * s.ExtraAttacker(2);
    if (effective1 != effective2) {
      if (game.RandomInt(2) == 1) change = 0;
      // The offence short-handed.
      const bool offenceShort = s.OffenseSide == 2 ? effective2 < effective1 : effective1 < effective2;
      if (offenceShort && !writer::Is(s.PrevResult, play::kResultClear)) change = 0;
    }
    if (writer::Is(s.InjuryThisPlay, "Y")) change = 1;
    return change;
  };

  // Fatigue and the late game, in the zone states only. Whether the play is in
  // a zone state goes either way from one play to the next: it is tested once,
  // and each road ends on its own.
  if (writer::IsOneOf(state, play::kDefenseZone, play::kNeutralZone)) {
    for (int side = 1; side <= 2; ++side) {
      if (!(writer::Is(s.SideCoach(side), play::kComputerCoach) || s.AutoLines(side) == 1)) continue;
      // The late-clock test draws 1..10; its outcome matters only with a gap of
      // two or more and is settled outside the last 40 seconds, so the draw is
      // then passed over.
      const long clock = s.ClockSeconds;
      if (gap > 1 ? IntDrawTest(game.Random, 10, [&](int k) { return clock <= 30 + k; }) : SkipDraw(game.Random)) break;
      // The literal third period stands for the last one here.
      if (s.Period > 2 && gap < 2 && s.ClockSeconds < 181) found = 1;
      // The players' tests only ever set the flag: once it is set they can be skipped.
      const auto players = ColumnOf(std::as_const(s.SidePlayers), side);
      const auto energyOf = ColumnOf(std::as_const(s.Energy), side);
      // Laid out once per position: the position's tests then each have their
      // own jumps, which nearly always go the same way, rather than one set
      // shared by six players whose last leaves the loop.
#pragma GCC unroll 6
      for (int k = 1; k <= 6 && found == 0; ++k) {
        const int slot = s.OnIce(side, k);
        if (slot <= 0) continue;
        const PlayerRecord& p = players[CheckedSlot(slot)];
        const int energy = energyOf[slot];
        if (energy <= 60 || p.PullFatigue + 7 >= energy) {
          found = 1;
          break;
        }
        // Every limit is 60 or more, and most shifts are checked well short
        // of it: the limit is worked out only for a load that may reach it.
        if (k == 6) break;
        const long load = std::as_const(s.ShiftLoad)(side, slot);
        if (load >= 60) {
          long limit = k <= 3 ? 60 : 70;
          if (p.Year <= 1969) limit += 15;
          if (p.Year <= 1964) limit += 15;
          if (p.Year <= 1959) limit += 15;
          if (load >= limit) {
            found = 1;
            break;
          }
        }
      }
    }
    return unevenAndInjury(found);
  }
  (void)rules;

  found = unevenAndInjury(found);
  // A zone state is none of the states below.
  if (play::IsFaceoffState(state)) found = 1;
  if (writer::Is(state, play::kShootout)) {
    found = 0;
    s.NoStick.Fill(0);
  }
  if (writer::Is(state, play::kContinueBox)) found = 0;
  return found;
}

void DecideWhoCalls(Game& game) {
  GameState& s = game.State;
  const LeagueRules& rules = game.League.Rules;
  const SetupRecord& setup = game.Setup;
  const int side = s.ClockSide == 2 ? 2 : 1;
  // A computer coach, a play-until target or an all-computer game has the
  // computer call in the end: with no play watched, nothing the draw and the
  // tests below come to is read, and the draw is passed over.
  if (s.WatchPlay == 0 &&
      (s.SideCoach(side) == play::kComputerCoach || s.PlayUntil != play::kPlayUntilNone || s.AllComputer == 1)) {
    game.Random.Skip(1);
    s.ComputerCalling = 1;
    return;
  }

  // The share of human calls for the period and the time left.
  const int p = std::clamp(s.Period, 1, 4);
  int t = 1;
  if (s.ClockSeconds < 360) t = 2;
  if (s.ClockSeconds < 180) t = 3;
  const int v = setup.HumanPlayCallPercent((t - 1) * 5 + p);
  int c = game.RandomInt(10) > v ? 1 : 0;

  // Overrides in the last period and later; each test has its own check box.
  if (s.Period >= rules.Periods && !writer::Is(s.InternetHost, "Y") && !writer::Is(s.InternetClient, "Y")) {
    const int d = std::abs(s.Score(1) - s.Score(2));
    if (setup.Human100Override(0) == 1 && d < 5) c = 0;
    if (setup.Human100Override(1) == 1 && s.ClockSeconds < 360 && d < 4) c = 0;
    if (setup.Human100Override(2) == 1 && s.ClockSeconds < 180 && d < 3) c = 0;
    if (setup.Computer100Override(0) == 1 && d > 4) c = 1;
    if (setup.Computer100Override(1) == 1 && s.ClockSeconds < 360 && d > 3) c = 1;
    if (setup.Computer100Override(2) == 1 && s.ClockSeconds < 180 && d > 2) c = 1;
  }

  // A tired skater may need to be replaced: the coach decides.
  for (int k = 1; k <= 5; ++k) {
    const int slot = s.OnIce(side, k);
    if (slot > 0 && s.Energy(side, slot) <= 90) c = 0;
  }

  s.ComputerCalling = c;
  const bool human = s.SideCoach(side) == play::kHumanCoach;
  if (rules.NoComputerPlayCalls == 1 || s.SetupFromGame == 1 || play::IsFaceoffState(s.CurrentPlayState) ||
      writer::Is(s.InternetHost, "Y") || s.GoaliePulled(1) == 1 || s.GoaliePulled(2) == 1 || s.ManualEntry == 1)
    s.ComputerCalling = 0;
  if (human && s.ComputerCalling == 1 && s.WatchPlay == 1) {
    s.ComputerCalling = 0;
    s.WatchPlay = 0;
  }
  if (s.ComputerCalling == 0) s.WatchPlay = 0;
  if (s.SideCoach(side) == play::kComputerCoach) s.ComputerCalling = 1;
  if (s.PlayUntil != play::kPlayUntilNone || s.AllComputer == 1) s.ComputerCalling = 1;
}

namespace {

// The player at the side's position k came on since the play before. Which
// test fails goes either way from one position to the next: they are and-ed
// with no jump.
bool OnIceChanged(const GameState& s, int side, int k) {
  const int now = s.OnIce(side, k), before = s.PrevOnIce(side, k);
  return (now != 0) & (before != 0) & (now != before);
}

// The pending-change label of a game somebody watches. Out of line: an
// all-computer game never comes here, and the mark it leaves is all it needs.
[[gnu::noinline]] void UpdatePendingLabel(Game& game, int off) {
  GameState& s = game.State;
  if (s.PlaySkaters(1) != s.PlaySkaters(2) || s.Side != s.OffenseSide) {
    s.LineChangeDue = 0;
    game.Display.HideLineChangePendingLabel();
    return;
  }
  if (s.PlayUntil != play::kPlayUntilNone || s.LineChangeDue != 1) {
    game.Display.HideLineChangePendingLabel();
    return;
  }
  // The names are only for the label, so a game nobody watches never builds them.
  std::string names;
  for (int k = 1; k <= 5; ++k)
    if (OnIceChanged(s, off, k)) names += Trim(s.SidePlayers(off, s.OnIce(off, k)).ShortName.Text()) + "-";
  if (names.size() > 2) names.pop_back();
  game.Display.ShowLineChangePendingLabel(" * Line Change Pending: " + names + " ");
}

}  // namespace

void ShowLineChangePending(Game& game) {
  GameState& s = game.State;
  s.LineChangeDue = 0;
  // Which side has the puck, and whether any of its players came on, go either
  // way from one change to the next: worked out with no jump, the side as a
  // sum and the positions' changes or-ed.
  // (The values are hidden from the compilers, which otherwise turn them back
  // into jumps.)
  int second = s.OffenseSide == 2 ? 1 : 0;
  asm("" : "+r"(second));
  const int off = 1 + second;
  if (s.CurrentPlayState == play::kDefenseZone) {
    int changed = 0;
    for (int k = 1; k <= 5; ++k) changed |= OnIceChanged(s, off, k) ? 1 : 0;
    asm("" : "+r"(changed));
    s.LineChangeDue = changed;
    const int kept = changed - 1;  // all ones unless a player came on
    s.LineChangeSide = (s.LineChangeSide & kept) | (off & ~kept);
  }
  if (s.AllComputer == 1) return;
  UpdatePendingLabel(game, off);
}

void ShowLineChangeMade(Game& game) {
  GameState& s = game.State;
  s.LineChangeShown = 0;
  s.LineChangeMade = 0;
  const PlayStateText& state = s.CurrentPlayState;
  if (play::IsFaceoffState(state)) {
    s.LineChangeMark.clear();
    return;
  }
  // Worked out in locals and stored once: a store to the state between the
  // reads would have the side and the positions read again.
  const int off = s.OffenseSide == 2 ? 2 : 1;
  bool forwards = false;
  bool defence = false;
  for (int k = 1; k <= 3; ++k) forwards |= s.OnIce(off, k) != s.PrevOnIce(off, k);
  for (int k = 4; k <= 5; ++k) defence |= s.OnIce(off, k) != s.PrevOnIce(off, k);
  s.LineChangeShown = forwards ? 1 : 0;
  s.LineChangeMade = defence ? 1 : 0;
  // Set in the buffer the mark already has (it is set again and again).
  if (forwards || defence) writer::Put(s.LineChangeMark, "LINE-CHANGE-MADE");
  else s.LineChangeMark.clear();

  // The cost of a change: the new players need a moment to set up. Which units
  // changed is close to a coin toss, so the costs and the caps below are read
  // from tables by it (bit 0 the forwards, bit 1 the defence), not tested.
  const int changed = (forwards ? 1 : 0) | (defence ? 2 : 0);
  static constexpr double kZoneCost[4] = {0.0, 0.7, 0.6, 1};
  static constexpr double kContinueCost[4] = {0.0, 0.8, 0.7, 1.2};
  if (state == play::kDefenseZone || state == play::kNeutralZone) {
    s.PlayStrength = s.PlayStrengthSaved - kZoneCost[changed];
  } else if (state == play::kContinueBox && s.OffenseSide != s.SavedOffenseSide) {
    s.PlayStrength = s.PlayStrengthSaved + kContinueCost[changed];
  }
  s.PlayStrength = std::clamp(s.PlayStrength, 1.0, 10.0);
  // At even strength a change caps the promise: at 4 for both units, at 4.5
  // for one.
  static constexpr double kEvenCap[4] = {10.0, 4.5, 4.5, 4};
  if (s.Skaters(1) == s.Skaters(2)) s.PlayStrength = std::min(s.PlayStrength, kEvenCap[changed]);
}

}  // namespace kvx
