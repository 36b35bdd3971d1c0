// The strategy call mixes a random start, the promise of the coming play, the
// team's breakout settings, the score and the clock. The aggressive and safe
// chances are real numbers compared directly with RandomInt(100).

#include "coaching/Strategy.h"

#include <algorithm>
#include <string_view>

#include "engine/Game.h"
#include "engine/PlayStates.h"

namespace kvx {

void ChooseComputerStrategy(Game& game) {
  GameState& s = game.State;
  const LeagueRules& rules = game.League.Rules;
  const int side = s.OffenseSide == 2 ? 2 : 1;
  const int other = GameState::OtherSide(side);

  // A human side keeps its own call unless a play-until target runs.
  if (s.PlayUntil == play::kPlayUntilNone && s.SideCoach(side) == play::kHumanCoach) return;

  s.Side = side;
  s.TeamIndex = s.SideTeam(side);
  const GamePlan& plan = game.League.GamePlans(std::clamp(s.SideTeam(side), 1, kMaxTeams));
  // The codes are constants: the call is kept as a view and stored once at the end.
  std::string_view call = play::kBalanced;
  {
    const int r = game.RandomInt(10);
    if (r == 1) call = play::kSafe;
    else if (r == 2) call = play::kAggressive;
  }
  const int S = s.Score(side);
  const int O = s.Score(other);
  const bool last = s.Period == rules.Periods;
  const double strength = s.PlayStrength;
  const auto adjust = [&](int k) { return static_cast<double>(plan.BreakoutAdjust(k)); };
  const auto gate = [&]() __attribute__((always_inline)) {
    if (S > O + 3 + game.RandomInt(4)) return true;
    if (s.Period == 3 && s.ClockSeconds < 180 + game.RandomInt(360)) return true;
    return s.Period >= game.RandomInt(2) + 1;
  };

  // The aggressive chance.
  double A = 30 + (plan.BreakoutAggressiveness * 2.0 - 8);
  if (strength > 5 + 5 * game.Rnd()) A = adjust(1) * 2 + 42;
  if (strength > 7 + 3 * game.Rnd()) A = 80;
  if (2 + 3 * game.Rnd() > strength) A = adjust(2) * 2 + 2;
  if (1 + 2 * game.Rnd() > strength) A = 0;
  const auto scoreTurn = [&]() __attribute__((always_inline)) {
    if (S >= O + game.RandomInt(3)) A += (adjust(3) - 4) * 1.5;
    if (O >= S + game.RandomInt(3)) A += (adjust(4) - 4) * 1.5;
  };
  scoreTurn();
  if (s.Period >= game.RandomInt(2) + 1) scoreTurn();
  if (s.OffenseRating(side) > s.DefenseRating(other) + 10 + game.RandomInt(20)) A += adjust(5) * 2 - 8;
  if (s.OffenseRating(side) > s.DefenseRating(other) - 10 - game.RandomInt(20)) A += adjust(6) * 2 - 8;
  if (gate()) {
    if (S > O + 3 + game.RandomInt(3)) A *= 0.8;
    if (s.Period > 1 && S > O + 1 + game.RandomInt(3)) A *= 0.8;
    if (S > O + 1 && last && s.ClockSeconds <= 240 + game.RandomInt(360)) A *= 0.7;
    if (S > O + 1 + game.RandomInt(2) && last && s.ClockSeconds <= 180 + game.RandomInt(360)) A = 0;
    if (S > O + 1 && last && s.ClockSeconds <= 120 + game.RandomInt(60)) A = 0;
  }
  if (gate()) {
    if (S + 1 + game.RandomInt(3) < O) A = 1.1 * (A + 3);
    if (S + game.RandomInt(2) < O) A = 1.1 * (A + 3);
    if (S < O && s.Period > 2 && s.ClockSeconds < 180 + game.RandomInt(180)) A = 1.1 * (A + 3);
    if (S + 1 < O && last && s.ClockSeconds <= 90 + game.RandomInt(90)) A += 20;
    if (S < O && last && s.ClockSeconds <= 60 + game.RandomInt(60)) A = 100;
  }
  if (game.RandomInt(100) <= A) call = play::kAggressive;

  // The safe chance; a safe call overrides an aggressive one.
  double B = 15;
  if (strength > 5 + 5 * game.Rnd()) B = 15 - adjust(1) * 2;
  if (strength > 7 + 3 * game.Rnd()) B = 2;
  if (2 + 3 * game.Rnd() > strength) B = 1.5 * B - (adjust(2) * 2 - 8);
  if (strength > 5 + 2 * game.Rnd()) B = 0;
  if (S > O) B -= adjust(3) * 2 - 8;
  if (S < O) B -= adjust(4) * 2 - 8;
  if (s.OffenseRating(side) > s.DefenseRating(other) + 10 + game.RandomInt(20)) B -= adjust(5) * 2 - 8;
  if (s.OffenseRating(side) > s.DefenseRating(other) - 10 - game.RandomInt(20)) B += adjust(6) * 2 - 8;
  if (gate()) {
    if (S + 2 + game.RandomInt(3) < O) B = 0;
    if (S + 1 + game.RandomInt(3) < O) B *= 0.5;
    if (S + 1 < O && last) B *= 0.5;
    if (S + 1 < O && last && s.ClockSeconds <= 360 + game.RandomInt(360)) B = 0;
  }
  if (gate()) {
    if (S > O + 2 + game.RandomInt(3)) B = 50;
    if (S > O + 1 + game.RandomInt(3)) B = 1.5 * (B + 5);
    if (S > O + 1) B = 1.5 * (B + 5);
    if (S > O) B = 1.5 * (B + 5);
    if (S > O && last && s.ClockSeconds <= 360 + game.RandomInt(360)) B *= 2;
    if (S > O && last && s.ClockSeconds < 181) B *= 2;
    if (S > O + 1 && last && s.ClockSeconds < 181) B = 100;
  }
  if (game.RandomInt(100) <= B) call = play::kSafe;

  // Short-handed.
  if (s.Skaters(side) < s.Skaters(other)) {
    call = play::kSafe;
    if (game.RandomInt(100) <= 50) call = play::kClear;
    if (s.GoaliePulled(side) == 1) call = play::kSafe;
    if (S < O && last) {
      if (s.ClockSeconds < 360 && game.RandomInt(2) == 1) call = play::kSafe;
      if (s.ClockSeconds < 120) call = play::kSafe;
    }
  }

  // A big lead plays it safe. The literal third period stands for the last one.
  {
    const bool early = game.RandomInt(2) == 1 && s.ClockSeconds < 300 + game.RandomInt(600);
    const bool third = !early && s.Period == 3 && game.RandomInt(2) == 1;
    if ((early || third) && S >= O + 3 && (call == play::kAggressive || call == play::kBalanced)) call = play::kSafe;
  }
  if (s.Period == 3 && game.RandomInt(2) == 1 && S > O + 4) call = play::kSafe;

  s.PrevCall = call;
  if (s.CurrentPlayState == play::kNeutralZone) {
    if (call == play::kSafe) call = play::kDumpChase;
    else if (call == play::kAggressive) call = play::kSkatePass;
  }

  // An empty net or a late deficit: attack.
  if (s.GoaliePulled(other) == 1) call = play::kAggressive;
  if (S < O && last) {
    if (s.ClockSeconds < 60 + game.RandomInt(30)) call = play::kAggressive;
    if (S + 1 < O && s.ClockSeconds < 120 + game.RandomInt(60)) call = play::kAggressive;
  }
  s.CurrentPlayCall = call;
}

void SetDefaultCoachStrategy(GamePlan& plan) {
  for (int u = 1; u <= 30; ++u) {
    plan.LineStrategyA(u) = 0;
    plan.LineStrategyB(u) = (u >= 11 && u <= 14) ? 0 : 4;
    plan.LineStrategyValue(u) = 0;
  }
  plan.Forecheck = 4;
  plan.PKForecheck = 1;
  plan.DZDepth = 3;
  plan.PKDZDepth = 3;
  plan.DZAggressiveness = 3;
  plan.PKDZAggressiveness = 2;
  plan.OffenseSystem = 0;
  plan.ZoneEntry = 3;
  plan.NoAutoPullWhenHuman = 1;
  plan.PullTrailingByTwo = 100;
  plan.WaitPossessionByTwo = 1;
  plan.PullTrailingByOne = 80;
  plan.WaitPossessionByOne = 1;
  static constexpr int kLineUsage[5] = {0, 6, 5, 4, 3};
  static constexpr int kPairUsage[4] = {0, 5, 4, 3};
  for (int i = 1; i <= 4; ++i) plan.LineUsage(i) = kLineUsage[i];
  for (int i = 1; i <= 3; ++i) plan.PairUsage(i) = kPairUsage[i];
  plan.PPUsage(1) = 5;
  plan.PPUsage(2) = 3;
  plan.PKUsage(1) = 5;
  plan.PKUsage(2) = 3;
  plan.LineMatchBalanced = 1;
  plan.LineMatchDefVsScoring = 0;
  plan.StartPeriodLine = 1;
  plan.StartPeriodPair = 1;
  plan.RotateLines = 1;
  plan.FillFromDepth = 0;
  plan.BreakoutAggressiveness = 4;
  static constexpr int kBreakout[9] = {0, 5, 3, 2, 6, 3, 5, 4, 4};
  for (int i = 1; i <= 8; ++i) plan.BreakoutAdjust(i) = kBreakout[i];
  plan.Byte52 = 1;
  plan.MaxTwoForecheckers = 0;
  plan.MinOneForechecker = 0;
  plan.MaxPresetChangeOne = 0;
  for (int i = 1; i <= 3; ++i) {
    plan.RaiseTrailingByOne(i) = i == 1 ? 1 : 0;
    plan.RaiseTrailingByTwo(i) = i <= 2 ? 1 : 0;
    plan.LowerLeadingByOne(i) = 0;
    plan.LowerLeadingByTwo(i) = 0;
  }
  plan.Byte68 = 0;
}

}  // namespace kvx
