// The computer coach makes the call of the side with the puck and starts the
// play through the same commands a human's buttons use. In the offensive zone
// it weighs the attackers by how open they are, their rates and tendencies.

#include "coaching/ComputerCoach.h"

#include <algorithm>
#include <string_view>

#include "coaching/Manpower.h"
#include "coaching/PlayBox.h"
#include "coaching/PlayCommands.h"
#include "coaching/Strategy.h"
#include "engine/Game.h"
#include "engine/PlayResolution.h"
#include "engine/PlayStates.h"
#include "engine/ShooterChoice.h"
#include "engine/WriterHelpers.h"
#include "platform/text/Basic.h"

namespace kvx {

using writer::Is;

void RunComputerCoach(Game& game) {
  GameState& s = game.State;
  s.KeyedChoice = 0;
  // Values other than 2 become 1, so the side can index the two teams' tables below.
  if (s.OffenseSide != 2) s.OffenseSide = 1;
  s.Side = s.OffenseSide;
  // Read only to pick the branch, before any branch changes the state.
  const PlayStateText& state = s.CurrentPlayState;
  const int defending = GameState::OtherSide(s.OffenseSide);

  if (!play::IsFaceoffState(state)) {
    if (Is(state, play::kContinueBox)) {
      // The interrupted call, state and side are put back before the strategy is chosen, so the
      // choice is made for the resumed situation; DefenseSide is derived from the restored
      // offence.
      s.CurrentPlayCall = s.SavedPlayCall;
      s.CurrentPlayState = s.ResumeState;
      s.OffenseSide = s.SavedOffenseSide == 2 ? 2 : 1;
      s.DefenseSide = GameState::OtherSide(s.OffenseSide);
      ChooseComputerStrategy(game);
      ContinueRoutine(game);
    } else if (Is(state, play::kDefenseZone) || Is(state, play::kNeutralZone)) {
      ShowLineChangeMade(game);
      ChooseComputerStrategy(game);
      OffenseCommandAfterLineChangeShown(game);
    } else if (Is(state, play::kOffenseShooter)) {
      // The choice is left in CurrentPlayCall, which the next line reads. PlaysStarted is raised
      // here for the shot and not for the other call.
      ChooseShootOrPenetrate(game);
      if (Is(s.CurrentPlayCall, play::kPenetrate)) {
        PenetrateCalled(game);
      } else {
        s.CurrentPlayCall = play::kShoot;
        ++s.PlaysStarted;
        FindResult(game);
      }
    } else if (Is(state, play::kOffenseZone)) {
      WeighShooters(game);
      // WeighShooters leaves -99 as its sign for a pass; otherwise ChosenEntry holds the shooter's
      // place among the players on the ice.
      if (s.ChosenEntry == -99) {
        s.CurrentPlayCall = play::kPass;
        ++s.PlaysStarted;
        FindResult(game);
      } else {
        PlayCallListDoubleClickCalled(game);
      }
    } else if (Is(state, play::kRush)) {
      s.CurrentPlayCall = play::kRushCall;
      ++s.PlaysStarted;
      FindResult(game);
    } else if (Is(state, play::kShootout)) {
      FindBestShooterOffIce(game);
      // A human goalie's side confirms each attempt on its panel.
      if (!Is(s.SideCoach(defending), play::kHumanCoach) || !Is(s.PlayUntil, play::kPlayUntilNone))
        ShootoutCommandClicked(game);
    } else if (Is(state, play::kPenaltyShot)) {
      if (!Is(s.SideCoach(defending), play::kHumanCoach) || !Is(s.PlayUntil, play::kPlayUntilNone))
        PenaltyShotCommandClicked(game);
    }
    return;
  }

  // A faceoff: the strategy, then the faceoff sequence through the offence command.
  s.ComputerCalling = Is(s.SideCoach(s.OffenseSide), play::kHumanCoach) ? 0 : 1;
  // ComputerCalling is 1 just for this choice, and only when the side has no human coach; it is
  // cleared before the commands below run.
  ChooseComputerStrategy(game);
  s.ComputerCalling = 0;
  writer::Put(s.LastStrategy(s.OffenseSide), s.CurrentPlayCall.Text());
  s.Side = s.OffenseSide;
  game.Services.UpdateManpowerState(game);
  OffenseCommandClicked(game);
}

void ChooseShootOrPenetrate(Game& game) {
  GameState& s = game.State;
  const int side = s.OffenseSide == 2 ? 2 : 1;
  const int slot = std::clamp(s.CarrierSlot, 0, kRosterSlots);
  s.PlayerIndex = slot;
  s.Side = side;
  const PlayerRecord& p = s.SidePlayers(side, slot);
  s.CurrentPlayCall = play::kShoot;
  // The 2 keeps the divisor above 0 when ShotOut is 0. Skate 5, ShotIn 5 and ShotOut 3 give a mix
  // of 2; a PenetrateTendency of 4 makes it 2 * 1.2 = 2.4, so a draw of up to 2 leads to the
  // penetrate call. Tendency 3 is neutral.
  const double mix = static_cast<double>(p.Skate + p.ShotIn) / (p.ShotOut + 2);
  const double factor = 1 + 0.2 * (p.PenetrateTendency - 3);
  if (game.RandomInt(25) <= mix * factor) s.CurrentPlayCall = play::kPenetrate;
}

void WeighShooters(Game& game) {
  GameState& s = game.State;
  const LeagueRules& rules = game.League.Rules;
  const int side = s.OffenseSide == 2 ? 2 : 1;
  const int other = GameState::OtherSide(side);
  const auto round = [](double v) { return static_cast<long>(RoundHalfEven(v)); };
  s.Side = side;
  s.ChosenEntry = 0;
  s.OutcomeWeights.Fill(0);
  const int n = 5 + (s.GoaliePulled(side) == 1 ? 1 : 0);
  double b = 0;  // how much of a shooting threat the formation holds
  long running = 0;

  for (int k = 1; k <= n; ++k) {
    const int slot = s.OnIce(side, k);
    if (slot == 0 || s.SetPlayPosition(k) == 2) continue;
    const PlayerRecord& p = s.SidePlayers(side, slot);
    const int pos = s.SetPlayPosition(k);
    long w = 1;
    switch (s.ShotTag(k)) {
      case 3: w = 500; b += 1; break;
      case 2: w = 50; b += 0.3; break;
      case 1: w = 5; break;
      default: w = 1; break;
    }
    s.TempRatio = 1 + 0.2 * (p.ShotTendency - 3);
    w = round(w * s.TempRatio);
    w = round(w + s.ShotRates(1, side, slot));
    if (pos == 5) w = round(w * 0.3);
    if (k == s.CallEntry) {
      // For the entry in CallEntry these values replace the weight built so far, tendency
      // included, which makes that player the likely shooter; other positions keep the earlier
      // weight.
      if (pos == 3) w = 8000;
      else if (pos == 4) w = 7000;
      else if (pos == 5) w = 2500;
      if (s.Skaters(other) < s.Skaters(side) && pos == 5) {
        w *= 3;
        // The share of goals scored on the power play, 0.25 without such goals, is tested against
        // random bounds: a low share can cut the weight to a fifth, twice over, and a high one can
        // triple it.
        const double v = (p.Stats(1).PPG != 0 && p.Stats(1).Goals != 0)
                             ? static_cast<double>(p.Stats(1).PPG) / p.Stats(1).Goals : 0.25;
        if (v < 0.1 * game.Rnd()) w = round(w * 0.2);
        if (v < 0.25 * game.Rnd()) w = round(w * 0.2);
        if (v > 0.2 + 0.2 * game.Rnd()) w *= 3;
        if (v > 0.15 + 0.25 * game.Rnd() && k > 3 && p.Stats(1).PPG >= game.RandomInt(7) + 3) w *= 2;
      }
      if (pos == 1 && s.ReboundPending == 1) {
        // A rebound behind the net: a shooter in form puts it back at once.
        int t = 0;
        // Form 5 leaves the chance at 50; form 8 makes it 50 + 9 = 59, and form 2 makes it 50 - 24
        // = 26.
        if (s.ScoringForm >= 6) t = s.ScoringForm * 3 - 15;
        else if (s.ScoringForm <= 4) t = s.ScoringForm * 8 - 40;
        if (game.RandomInt(100) <= 50 + t) {
          s.ChosenEntry = k;
          return;
        }
      }
    }
    // Running totals turn the weights into ranges: weights 500 and 5 give 501 and 507, so a draw
    // of 502 takes the second entry. The added 1 keeps a range open for a weight rounded to 0.
    running += w + 1;
    s.OutcomeWeights(k) = running;
  }

  // The draw; a skipped entry keeps 0 and cannot be drawn.
  const auto canShoot = [&](int k) {
    const int slot = s.OnIce(side, k);
    return k >= 1 && k <= 6 && slot > 0 && s.SidePlayers(side, slot).Position(5) != 1;
  };
  const int total = static_cast<int>(std::min<long>(running, 30000));
  for (int attempt = 1; attempt <= kShooterDrawAttempts && !(s.ChosenEntry > 0 && canShoot(s.ChosenEntry)); ++attempt) {
    const int r = game.RandomInt(total);
    s.ChosenEntry = 0;
    for (int k = 1; k <= 6 && s.ChosenEntry == 0; ++k)
      if (r <= s.OutcomeWeights(k)) s.ChosenEntry = k;
  }
  if (!(s.ChosenEntry > 0 && canShoot(s.ChosenEntry))) {
    // When the draws find nobody, the first attacker who can shoot is taken, apart from position
    // 2; if there is none, -99 remains and the caller passes.
    s.ChosenEntry = -99;  // no attacker can shoot: keep the puck moving
    for (int k = 1; k <= n && s.ChosenEntry == -99; ++k)
      if (canShoot(k) && s.SetPlayPosition(k) != 2) s.ChosenEntry = k;
    if (s.ChosenEntry == -99) return;
  }

  // The pass chance.
  double q = 0;
  // q is the pass chance out of 100. A larger b makes the 5 less likely: a draw of 0.4 sets it at
  // b = 0.3 but not at b = 0.6. With no threat at all it is 15.
  if (game.Rnd() > b) q = 5;
  if (b == 0) q = 15;
  const int chosenSlot = s.OnIce(side, s.ChosenEntry);
  s.PlayerIndex = chosenSlot;
  s.TempRatio = 1 + 0.2 * (s.SidePlayers(side, chosenSlot).ShotTendency - 3);
  q *= s.TempRatio;
  // From the third period on a leading side keeps the puck moving.
  if (s.Period > 2) {
    const int S = s.Score(side);
    const int O = s.Score(other);
    const bool last = s.Period == rules.Periods;
    // A later match overwrites q, so the last one counts: leading 3 to 1 with 100 seconds left in
    // the last period ends at 30, leading 2 to 1 at 15.
    if (S > O + 2 + game.RandomInt(3)) q = 15;
    if (S > O + 1 + game.RandomInt(3)) q = 10;
    if (S > O + 1) q = 5;
    if (S > O) q = 10;
    if (S > O && last && s.ClockSeconds <= 360 + game.RandomInt(360)) q = 10;
    if (S > O && last && s.ClockSeconds < 181) q = 15;
    if (S > O + 1 && last && s.ClockSeconds < 181) q = 30;
  }
  if (game.RandomInt(100) <= q) s.ChosenEntry = -99;
}

}  // namespace kvx
