/*
 * Settles what follows a shot: where the puck goes, whether the shot was a scoring chance, and how
 * momentum shifts. ResolveSave and ResolveRebound each compare one draw of 1..100 with running
 * sums of shares, then let later tests override the result. ResolveSave leaves its code in
 * CurrentRebound, which ResolveRebound reads, and both put the defenceman they draw in
 * ReboundShooterSlot. With ManualEntry at 1 they only translate BlockPossession. Many tests take
 * their draw before looking at other conditions, so reordering them changes the sequence of random
 * numbers.
 */
#include "engine/Saves.h"

#include <string>
#include <string_view>

#include "engine/Game.h"
#include "engine/PlayStates.h"
#include "engine/WriterHelpers.h"
#include "platform/text/Basic.h"

namespace kvx {

using namespace writer;

namespace {

bool BeginsRebound(std::string_view code) { return code.rfind("REBOUND", 0) == 0; }
bool ZoneRebound(std::string_view code) {
  return Is(code, play::kReboundOffenseZone) || Is(code, play::kReboundNeutralZone);
}

// The side plays with its goalie pulled for an extra attacker.
int Extra(const GameState& s, int side) { return EmptyNetFor(s, side) ? 1 : 0; }

// Manpower difference of the shooting side as the rebound tables read it.
int ReboundManpower(const GameState& s) {
  const int o = ValidSide(s.OffenseSide), d = ValidSide(s.DefenseSide);
  // An extra attacker counts for the shooting side whichever side has him, unlike in Strength: 5
  // against 5 with Extra at 1 for the defence gives 1.
  return s.Skaters(o) + Extra(s, o) + Extra(s, d) - s.Skaters(d);
}

// A side's strength: its skaters plus its extra attacker.
int Strength(const GameState& s, int side) { return s.Skaters(ValidSide(side)) + Extra(s, side); }

// Draws a defenceman of the defending side into ReboundShooterSlot and returns
// the factor his defence rating puts on the zone share (both tests always draw).
double DefencemanFactor(Game& game, double strong, double weak) {
  GameState& s = game.State;
  const int d = ValidSide(s.DefenseSide);
  // The place is 4 or 5. The bars are 8..10 and 1..5, so at most one of the two tests holds. All
  // three draws come before the early return, so an empty spot uses as many as a filled one.
  const int position = game.RandomInt(2) + 3;
  s.ReboundShooterSlot = s.OnIce(d, position);
  const int high = 7 + game.RandomInt(3);
  const int low = game.RandomInt(5);
  if (s.ReboundShooterSlot < 1) return 1;  // nobody at that spot: the shares stand
  const int defense = PlayerOf(s, d, s.ReboundShooterSlot).Defense;
  double factor = 1;
  if (defense >= high) factor *= strong;
  if (defense <= low) factor *= weak;
  return factor;
}

// The shooter's real-life assist rate, which keeps a rebound alive.
double ShooterAssistRate(const GameState& s) {
  return s.AssistRates(1, ValidSide(s.OffenseSide), ValidSlot(s.CarrierSlot));
}

// The shooter of a rebound that the attackers keep becomes the primary assist
// of a goal that follows.
void ShooterBecomesAssist(GameState& s) {
  // The earlier assist has to move down before its fields are overwritten; with none, the second
  // assist's fields stay as they were.
  if (s.AssistSlot1 > 0) {
    s.AssistSlot2 = s.AssistSlot1;
    s.AssistName2 = s.AssistName1;
    s.ScreenerSlot2 = s.ScreenerSlot;
  }
  s.AssistSlot1 = s.CarrierSlot;
  s.AssistName1 = s.CarrierName;
  s.ScreenerSlot = s.CallEntry;
}

bool AttackerWithoutStick(const GameState& s) {
  const int o = ValidSide(s.OffenseSide);
  for (int p = 1; p <= 5; ++p) {
    const int slot = s.OnIce(o, p);
    if (slot > 0 && s.NoStick(o, ValidSlot(slot)) != 0) return true;
  }
  return false;
}

}  // namespace

void ResolveSave(Game& game) {
  GameState& s = game.State;
  if (s.ManualEntry == 1) {
    // Any other value leaves CurrentRebound unchanged.
    if (s.BlockPossession == 0) s.CurrentRebound.assign(play::kFreeze);
    else if (s.BlockPossession == 1) s.CurrentRebound.assign(play::kReboundOffenseZone);
    else if (s.BlockPossession == 2) s.CurrentRebound.assign(play::kReboundDefenseZone);
    return;
  }
  const int o = ValidSide(s.OffenseSide), d = ValidSide(s.DefenseSide);
  const int goalie = s.OnIce(d, 6);
  const int goalieAssists = goalie > 0 ? PlayerOf(s, d, goalie).Stats(1).Assists : 0;
  // No assists give 2, four give 14, and eleven or more reach the cap of 35.
  const int GP = std::min(goalieAssists * 3 + 2, 35);
  double RS = 2, RZ = 4, DZ = 25;
  const double CL = 5, OP = 3;
  switch (ReboundManpower(s)) {
    case 2: RS = 6, RZ = 50, DZ = 8; break;
    case 1: RS = 4, RZ = 40, DZ = 10; break;
    case -1: RS = 2, RZ = 0, DZ = 35; break;
    case -2: RS = 1, RZ = 0, DZ = 45; break;
    default: break;
  }
  // The factor scales the share the switch chose: 4 becomes 6 or 2. A share of 0 stays 0, but the
  // call still draws and sets ReboundShooterSlot.
  RZ *= DefencemanFactor(game, 1.5, 0.5);

  const int draw = game.RandomInt(100);
  std::string_view code;  // one of the play codes
  double limit = GP;
  // Each failed test adds the next share to `limit`, so the branch order is part of the table. At
  // even manpower with GP 2 and a factor of 1 the limits are 2, 4, 8, 13, 38 and 41, and draws of
  // 42..100 freeze the puck.
  if (draw <= limit) {
    code = game.League.Rules.NoGoaliePass != 0 ? play::kSave : play::kGoaliePass;
  } else if (draw <= (limit += RS)) {
    code = play::kReboundShot;
    if (s.Skaters(o) == 3) code = play::kFreeze;
    if (game.RandomInt(10) <= 6) code = play::kFreeze;
  } else if (draw <= (limit += RZ)) {
    code = play::kReboundOffenseZone;
    if (game.RandomInt(50) == 1) code = play::kReboundNeutralZone;
    if (game.RandomInt(6) == 1) s.ReboundPending = 1;
  } else if (draw <= (limit += CL)) {
    code = s.DelayedPenaltyState != 0 ? play::kFreeze : play::kReboundClear;
  } else if (draw <= (limit += DZ)) {
    code = play::kReboundDefenseZone;
  } else if (draw <= (limit += OP)) {
    code = s.DelayedPenaltyState != 0 ? play::kFreeze : play::kReboundOutOfPlay;
  } else {
    code = play::kFreeze;
  }
  if (!ZoneRebound(code)) s.ReboundShooterSlot = 0;

  // From here to the assist step a test can only turn the code into a freeze, so a rebound stands
  // only if it passes them all.
  if (game.RandomInt(100) <= 10) code = play::kFreeze;
  if (ZoneRebound(code) && Strength(s, o) < Strength(s, d)) code = play::kFreeze;
  if (BeginsRebound(code) && s.ClockRunsOut == 1) code = play::kFreeze;
  if (s.PenaltyExpirySeconds <= 4) code = play::kFreeze;
  {
    const bool rebound = BeginsRebound(code);
    // Drawn even when the code is no rebound. An assist rate of 0.3 ends about 70 rebounds in 100;
    // a rate of 1 or more ends none.
    const bool dies = game.Rnd() > ShooterAssistRate(s);
    if (rebound && dies) code = play::kFreeze;
  }

  // Done after the freezes, so a dead puck leaves the assists alone.
  if (ZoneRebound(code)) ShooterBecomesAssist(s);
  s.CurrentRebound = code;
  s.SaveFollowUp = code;
  if (Is(code, play::kReboundOutOfPlay)) s.SaveFreeze = 1;
  if (s.VideoLine >= 0 && s.VideoLine <= kPbpLineCapacity && game.ShotPathRead())
    s.ShotPath(s.VideoLine) = code;
}

void ResolveRebound(Game& game) {
  GameState& s = game.State;
  if (s.ManualEntry == 1) {
    if (s.BlockPossession == 0) s.ReboundZone.assign(play::kOffenseZone);
    else if (s.BlockPossession == 1) s.ReboundZone.assign(play::kDefenseZone);
    return;
  }
  const int o = ValidSide(s.OffenseSide), d = ValidSide(s.DefenseSide);
  double OZ = 5, RS = 2, CL = 15;
  const double OP = 3;
  // Here the factor comes before the switch, so it shapes only the default share of 5 (3.5 or
  // 6.5); the cases 2, 1, -1 and -2 replace OZ outright.
  OZ *= DefencemanFactor(game, 0.7, 1.3);
  switch (ReboundManpower(s)) {
    case 2: OZ = 60, RS = 5, CL = 1; break;
    case 1: OZ = 50, RS = 4, CL = 22; break;
    case -1: OZ = 0, RS = 2, CL = 40; break;
    case -2: OZ = 0, RS = 1, CL = 60; break;
    default: break;
  }
  const bool goaliePulled = s.GoaliePulled(d) == 1;
  const bool setPlay = s.DelayedPenaltyState != 0;

  const int draw = game.RandomInt(100);
  std::string_view code;  // one of the play codes
  double limit = OZ;
  if (draw <= limit) {
    code = play::kOffenseZone;
    if (game.RandomInt(50) == 1) code = play::kNeutralZone;
    if (game.RandomInt(6) == 1) s.ReboundPending = 1;
  } else if (draw <= (limit += RS)) {
    code = play::kReboundShot;
    const bool late = s.ClockSeconds < 300;
    const bool three = s.Skaters(o) == 3;
    // Drawn into a local so that the conditions before it in the test below cannot skip the draw.
    const bool chance = game.RandomInt(10) <= 6;
    if (goaliePulled || late || three || chance) code = play::kDefenseZone;
  } else if (draw <= (limit += CL)) {
    code = goaliePulled || setPlay ? play::kDefenseZone : play::kReboundClear;
  } else if (draw <= (limit += OP)) {
    code = setPlay || s.NoBrokenStick == 1 || goaliePulled ? play::kDefenseZone : play::kReboundOutOfPlay;
  } else {
    code = play::kDefenseZone;
  }
  if (!Is(code, play::kOffenseZone) && !Is(code, play::kNeutralZone)) s.ReboundShooterSlot = 0;

  if (Is(code, play::kOffenseZone) && Strength(s, o) < Strength(s, d)) code = play::kDefenseZone;
  if (s.PenaltyExpirySeconds <= 4) code = play::kDefenseZone;
  {
    const bool afterRebound = BeginsRebound(s.CurrentRebound);
    const bool dies = game.Rnd() > ShooterAssistRate(s);
    if (afterRebound && dies) code = play::kDefenseZone;
  }
  const bool attackersKeep =
      Is(code, play::kReboundOffenseZone) || Is(code, play::kReboundShot) || Is(code, play::kOffenseZone);
  if (attackersKeep && AttackerWithoutStick(s)) code = play::kDefenseZone;

  if (Is(code, play::kReboundOffenseZone) || Is(code, play::kReboundShot) || Is(code, play::kOffenseZone)) {
    ShooterBecomesAssist(s);
    if (s.CallEntry >= 0 && s.CallEntry <= 6 && s.SetPlayPosition(s.CallEntry) < 3) s.SetPlayPosition(s.CallEntry) = 3;
  }
  // This overrides everything above. An out-of-play result sets HitFlag itself, so while the flag
  // stays 1 each later call without manual entry gives out of play again.
  if (s.HitFlag == 1) code = play::kReboundOutOfPlay;
  if (Is(code, play::kReboundOutOfPlay)) s.HitFlag = 1;
  s.ReboundZone = code;
}

void CountScoringChance(Game& game) {
  GameState& s = game.State;
  const PlayResultText& r = s.CurrentPlayResult;
  const int o = ValidSide(s.OffenseSide), d = ValidSide(s.DefenseSide);
  bool chance = Is(r, play::kGoal);
  // The gate lies between 0.05 and 0.10. A save with GoalChance 0.07 passes it about 40 times in
  // 100; it then falls short of the 0.08 bar for dangerous shots and counts on the 80 in 100 draw
  // alone.
  if (s.GoalChance > 0.05 + 0.05 * game.Rnd()) {
    int limit = 0;
    double base = 0;
    if (Is(r, play::kSave)) limit = 80, base = 0.08;
    else if (Is(r, play::kMiss)) limit = 55, base = 0.1;
    else if (Is(r, play::kBlock)) limit = 30, base = 0.1;
    if (limit > 0) {
      const bool dangerous = s.GoalChance > base + 0.04 * game.Rnd();
      const bool counted = game.RandomInt(100) <= limit;
      if (dangerous || counted) chance = true;
    }
  }
  if (s.HarmlessShot == 1 && game.RandomInt(10) <= 9) chance = false;

  if (chance) {
    s.ScoringChances(o) += 1;
    s.PeriodChancesB(o, GameState::PeriodSlot(s.Period)) += 1;
    if (s.CarrierSlot >= 1 && s.CarrierSlot <= kRosterSlots) {
      Bump(s.PlayerChances(o, s.CarrierSlot));
      Bump(PlayerOf(s, o, s.CarrierSlot).ScoringChances);
    }
    if (game.Setup.IndicateScoringChanges == 1 && s.PbpLineCount >= 1) {
      int line = std::min(s.PbpLineCount, kPbpLineCapacity);
      // A ".." line stands for a repeat, so the mark goes on the line before it.
      if (s.PbpLines(line) == ".." && line > 1) line -= 1;
      s.PbpLines(line) += "  *SC*";
    }
  }

  const bool goal = Is(r, play::kGoal), save = Is(r, play::kSave), miss = Is(r, play::kMiss),
             block = Is(r, play::kBlock);
  if (s.Skaters(1) != s.Skaters(2) || !(goal || save || miss || block)) return;
  // Every skater on the ice counts the shot in one pair of counters, the
  // game's and his record's, picked once for all ten rather than tested for at
  // each; a goal also counts in the goals pair.
  auto& shotsInGame = goal || save ? s.OnIceShotsOnGoal : miss ? s.OnIceMissedShots : s.OnIceBlockedShots;
  const auto shotsInRecord =
      goal || save ? &PlayerRecord::OnIceShots : miss ? &PlayerRecord::OnIceMissed : &PlayerRecord::OnIceBlocked;
  for (int k = 1; k <= 2; ++k) {
    // The first index of the counters is 1 for the shooting side and 2 for the defenders, not the
    // side number.
    const int side = k == 1 ? o : d;
    for (int p = 1; p <= 5; ++p) {
      const int slot = s.OnIce(side, p);
      if (slot < 1 || slot > kRosterSlots) continue;
      PlayerRecord& pl = PlayerOf(s, side, slot);
      if (goal) {
        Bump(s.OnIceGoals(k, side, slot));
        Bump(pl.OnIceGoals(k));
      }
      Bump(shotsInGame(k, side, slot));
      Bump((pl.*shotsInRecord)(k));
    }
  }
}

void DecayMomentum(Game& game) {
  GameState& s = game.State;
  if (Is(s.CurrentPlayResult, play::kGoal)) {
    // Negative momentum weighs on side 1, positive on side 2. The clamp at 0 keeps a goal from
    // swinging it past neutral: -0.3 becomes -0.1, then 0.
    if (s.PlaySide == 1 && s.Momentum < 0) s.Momentum = std::min(0.0, s.Momentum + 0.2);
    else if (s.PlaySide == 2 && s.Momentum > 0) s.Momentum = std::max(0.0, s.Momentum - 0.2);
  }
  // This can follow the goal step in the same call: -0.25 becomes -0.05 and then 0. The counter
  // restarts even when momentum is already 0.
  if (s.MomentumCounter > 300) {
    if (s.Momentum > 0) s.Momentum = std::max(0.0, s.Momentum - 0.1);
    else if (s.Momentum < 0) s.Momentum = std::min(0.0, s.Momentum + 0.1);
    s.MomentumCounter = 0;
  }
}

}  // namespace kvx
