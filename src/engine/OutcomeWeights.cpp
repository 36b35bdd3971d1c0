// Outcome weights by play state and call, and the general adjustments that
// shape the shot weight and the goal chance for ratings, fatigue, manpower,
// home ice and the clock, with the calibration steps against real statistics
// (engine/Calibration) at their places.

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "engine/Calibration.h"
#include "engine/DefendingPlayers.h"
#include "engine/Game.h"
#include "engine/OutcomeTable.h"
#include "engine/PlayCodes.h"
#include "engine/PlayResolution.h"
#include "engine/PlayStates.h"
#include "engine/SettledDraws.h"
#include "engine/WriterHelpers.h"
#include "league/SideColumn.h"
#include "platform/text/Basic.h"

namespace kvx {

namespace {

using play::CallCode;
using play::StateCode;
using writer::Is;

int RoundW(double value) { return static_cast<int>(RoundHalfEvenToLong(value)); }

// The players of `side` whose energy may be under 80: the side's mark, with
// those found at 80 or above dropped from it, and those not of the game (the
// clock leaves their energies as they are, and only players of the game go
// on the ice). Most plays nobody of either side is that tired, and the
// fatigue steps then read no energy.
std::uint64_t MayBeUnder80(GameState& s, int side) {
  std::uint64_t& mark = s.EnergyMayBeUnder80[static_cast<std::size_t>(side)];
  const auto energy = ColumnOf(std::as_const(s.Energy), side);
  if (mark != 0) [[unlikely]] {
    constexpr std::uint64_t kSlots = ((std::uint64_t{1} << kRosterSlots) - 1) << 1;  // slots 1..kRosterSlots
    std::uint64_t bits = mark & kSlots;
    for (std::uint64_t b = bits; b != 0; b &= b - 1) {
      const int slot = std::countr_zero(b);
      if (energy[slot] >= 80 || !s.IsGamePlayer(side, slot)) bits &= ~(std::uint64_t{1} << slot);
    }
    mark = bits;
  }
  if constexpr (kChecksWatches) {
    const auto unmarked = [&](int slot) { return slot > 0 && (mark >> slot & 1) == 0 && energy[slot] < 80; };
    for (int slot = 1; slot <= kRosterSlots; ++slot)
      if (s.IsGamePlayer(side, slot) && unmarked(slot)) {
        std::fprintf(stderr, "energy: side %d slot %d under 80 without WatchEnergy\n", side, slot);
        std::abort();
      }
    for (int p = 1; p <= 6; ++p)
      if (unmarked(CheckedSlot(s.OnIce(side, p)))) {
        std::fprintf(stderr, "energy: side %d slot %d on the ice under 80 is no player of the game\n", side,
                     s.OnIce(side, p));
        std::abort();
      }
  }
  return mark;
}
void Mul(int& w, double f) { w = RoundW(w * f); }

const EraRecord& EraOf(const Game& game, int year) {
  return game.League.EraTable(year < 1900 ? 1900 : (year > 2050 ? 2050 : year));
}

void BreakoutWeights(Game& game, int d, CallCode call, bool emptyNet) {
  GameState& s = game.State;
  const bool preview = s.PreviewMode == 1;
  const int O = s.OffenseSide;
  // The manpower steps are selected, not jumped over: which side is a man up
  // changes from one play to the next.
  // The play strength's entry weight is worked out whether it is used or
  // not, so that a side a man short selects 0 rather than jumps over it.
  const int strength = RoundW(s.PlayStrength * 30);
  int entry = s.ResultReady == 1 ? strength : 30;
  entry = d < 0 ? 0 : entry;
  entry += d > 0 ? 180 : 0;
  entry += d >= 2 ? 100 : 0;
  s.ZoneEntryWeight = std::min(entry, 500);
  s.ShotWeight = 350;
  if (s.CarrierSlot > 0 && d > 0) {
    const PlayerRecord& c = s.SidePlayers(O, s.CarrierSlot);
    s.ShotWeight += 180;
    if (!preview && c.Year <= game.RandomInt(10) + 1965) Mul(s.ShotWeight, 1.1);
    if (s.Skaters(O) - s.Skaters(s.DefenseSide) == 2) s.ShotWeight += 250;
    const double ppp = EraOf(game, c.Year).PowerPlayPct;
    if (ppp > 5) Mul(s.ShotWeight, ppp / 17.8);
    if (!preview) Mul(s.ShotWeight, s.PowerPlayFactor);
  }
  const int system = s.OffenseSystem(O);
  if (system == 1 || system == 2) s.ShotWeight += 25;
  if (system == 3) s.ShotWeight -= 25;
  if (s.GoaliePulled(O) * s.ExtraAttacker(O) == 1) s.ShotWeight = 800;
  if (emptyNet) {
    s.ShotWeight = 700;
    s.ZoneEntryWeight = 50;
    if (!preview) s.GoalChance = s.GoalChance < 0.10 ? 0.10 : (s.GoalChance > 0.30 ? 0.30 : s.GoalChance);
  }
  if (d < 0) s.ZoneEntryWeight = 0;
  s.ClearWeight = 150;
  // The last minute first: it settles the test nearly every play.
  if (s.ClockSeconds < 61 && s.Period >= game.League.Rules.Periods && Is(s.SideCoach(O), play::kComputerCoach) &&
      s.Score(O) < s.Score(s.DefenseSide))
    s.ClearWeight = 0;
  if (call == CallCode::Shoot) {
    s.ShotWeight = 1000;
    s.ClearWeight = s.ZoneEntryWeight = 0;
  } else if (call == CallCode::Safe) {
    Mul(s.ZoneEntryWeight, 0.45);
    Mul(s.ShotWeight, 0.45);
    Mul(s.ClearWeight, 1.5);
    s.OwnPenaltyWeight = 0;
  } else if (call == CallCode::DumpChase) {
    Mul(s.ZoneEntryWeight, 0.2);
    Mul(s.ShotWeight, 0.2);
    Mul(s.ClearWeight, 2);
    s.OwnPenaltyWeight = 0;
    if (d == -1) { s.ClearWeight = 400; s.ShotWeight = 30; s.ZoneEntryWeight = 0; }
    if (d == -2) { s.ClearWeight = 300; s.ShotWeight = 10; s.ZoneEntryWeight = 0; }
  } else if (call == CallCode::Aggressive || call == CallCode::SkatePass) {
    if (call == CallCode::Aggressive) {
      Mul(s.ZoneEntryWeight, 1.1);
      Mul(s.ShotWeight, 1.1);
    } else {
      Mul(s.ZoneEntryWeight, 1.03);
      Mul(s.ShotWeight, 1.03);
      if (!preview)
        for (int p = 1; p <= 5; ++p) {
          const int k = s.OnIce(O, p);
          if (k <= 0) continue;
          const PlayerRecord& pl = s.SidePlayers(O, k);
          const bool a = pl.Skate >= game.RandomInt(4) + 6;
          const bool b = pl.Passing >= game.RandomInt(4) + 6;
          if (a || b) {
            Mul(s.ZoneEntryWeight, 1.01);
            Mul(s.ShotWeight, 1.01);
          }
        }
    }
    s.ClearWeight = 0;
    Mul(s.OwnPenaltyWeight, 2.5);
    if (d == -1) s.ShotWeight = 250;
    if (d == -2) s.ShotWeight = 150;
  } else if (call == CallCode::Clear) {
    if (d == 0) s.ClearWeight = 990;
    if (d == -1) s.ClearWeight = 700;
    if (d == -2) s.ClearWeight = 500;
    s.ShotWeight = s.ZoneEntryWeight = 0;
  }
}

void RushWeights(Game& game, CallCode call) {
  GameState& s = game.State;
  s.ClearWeight = 0;
  s.ShotWeight = Is(s.CurrentRush, play::kRushBreakaway) ? 995 : 800;
  s.OwnPenaltyWeight = s.CoincidentalWeight = 0;
  if (call == CallCode::Pass) {
    s.ShotWeight = 0;
    s.ZoneEntryWeight = 700;
  } else if (call == CallCode::Clear) {
    s.ShotWeight = s.ZoneEntryWeight = 0;
    s.ClearWeight = 1000;
  }
  if (s.ManualEntry != 1) {
    const int O = s.OffenseSide;
    // Bounded search for the rush carrier: after 2000 attempts the carrier the
    // play already has stays (a side with nobody on the ice has no carrier).
    for (int n = 1; n <= 2000; ++n) {
      const int position = game.RandomInt(6);
      const int p = s.OnIce(O, position);
      if (p > 0 && n > 1000) {
        if (position <= 3) s.DisplayFlags(position) = 1;
        else if (game.RandomInt(10) == 1) s.DisplayFlags(position) = 1;
      }
      if (!(s.DisplayFlags(position) == 1 && p > 0 && (s.NoStick(O, p) == 0 || n > 100))) continue;
      const double g = s.AssistRates(1, O, p) / (s.GoalRates(1, O, p) + 0.01);
      int take = 0;
      {
        const bool a = game.RandomInt(2) == 1;
        const double r1 = game.Rnd(), r2 = game.Rnd();
        if (a && 1.71 + 2 * r1 - 2 * r2 > g) take = 1;
      }
      if (g > 1.5 + 3 * game.Rnd()) take = 0;
      if (game.RandomInt(20) == 1) take = 1;
      if (position > 3 && s.GoalRates(1, O, p) > 0.5 + game.Rnd()) take = 1;
      {
        const bool a = game.RandomInt(5) == 1;
        if (s.Skaters(O) == 3 && a) take = 1;
      }
      if (game.RandomInt(100) == 1) take = 1;
      if (take == 1) {
        s.CarrierSlot = p;
        s.CallEntry = position;
        s.CarrierName = Replace(s.SidePlayers(O, p).ShortName.Text(), " ", "");
        break;
      }
    }
  }
  ComputeRushGoalChance(game);
}

void OffenseShooterWeights(Game& game, int d, CallCode call) {
  GameState& s = game.State;
  s.ClearWeight = 0;
  if (call == CallCode::Shoot) {
    s.ShotWeight = 1000;
    s.PassWeight = 0;
  } else if (call == CallCode::Penetrate) {
    s.PassWeight = 0;
    s.ShotWeight = 600;
    FindCoveringDefender(game);
    const int cover = s.SearchSlot;
    const int defense = cover > 0 ? s.SidePlayers(s.DefenseSide, cover).Defense : 0;
    s.GoalChance = s.GoalChance * 1.05 + 0.0005 * (100 - defense);
    if (s.PreviewMode != 1) {
      const int r = game.RandomInt(4);
      if (r == 1) s.GoalChance *= 1.4;
      if (r == 2) s.GoalChance *= 0.6;
    }
  } else if (call == CallCode::Clear) {
    s.PassWeight = 0;
    s.ShotWeight = s.DefPenaltyWeight = s.OwnPenaltyWeight = s.CoincidentalWeight = 0;
    s.ClearWeight = 950;
  } else if (call == CallCode::Pass) {
    s.ShotWeight = s.ZoneEntryWeight = s.ClearWeight = 0;
    Mul(s.DefPenaltyWeight, 0.1);
    Mul(s.OwnPenaltyWeight, 0.1);
    Mul(s.CoincidentalWeight, 0.1);
    s.PassFromSlot = s.CarrierSlot;
    const int passing = s.CarrierSlot > 0 ? s.SidePlayers(s.OffenseSide, s.CarrierSlot).Passing : 0;
    s.PassWeight = 50 * passing + 550 + (d == 1 ? 300 : 0) + (d == 2 ? 400 : 0);
    s.PassWeight = s.PassWeight < 300 ? 300 : (s.PassWeight > 950 ? 950 : s.PassWeight);
  }
}

void OffenseZoneWeights(Game& game, int d, CallCode call) {
  GameState& s = game.State;
  s.ClearWeight = 0;
  const int more = s.Skaters(s.OffenseSide) - s.Skaters(s.DefenseSide);
  if (call == CallCode::PlayShoot || call == CallCode::Shoot) {
    s.ShotWeight = 1000;
  } else if (call == CallCode::PlayTo) {
    s.ShotWeight = 0;
  } else if (call == CallCode::Clear) {
    s.PassWeight = 0;
    s.ShotWeight = s.DefPenaltyWeight = s.OwnPenaltyWeight = s.CoincidentalWeight = 0;
    s.ClearWeight = 950;
  } else if (call == CallCode::Retreat) {
    s.PassWeight = 700 + (more == 2 ? 200 : 0) + (more == 1 ? 100 : 0);
    s.PassWeight = s.PassWeight < 350 ? 350 : (s.PassWeight > 950 ? 950 : s.PassWeight);
    s.ShotWeight = s.DefPenaltyWeight = s.OwnPenaltyWeight = s.CoincidentalWeight = 0;
  } else {
    s.ShotWeight = s.ClearWeight = s.ZoneEntryWeight = 0;
    Mul(s.DefPenaltyWeight, 0.1);
    Mul(s.OwnPenaltyWeight, 0.1);
    Mul(s.CoincidentalWeight, 0.1);
    s.PassFromSlot = s.CarrierSlot;
    const int passing = s.CarrierSlot > 0 ? s.SidePlayers(s.OffenseSide, s.CarrierSlot).Passing : 0;
    s.PassWeight = 50 * passing + 550 + (d == 1 ? 200 : 0) + (d == 2 ? 300 : 0);
    if (Is(s.SideCoach(s.OffenseSide), play::kHumanCoach)) Mul(s.PassWeight, 0.9);
    Mul(s.PassWeight, 0.9);
    s.PassWeight = s.PassWeight < 300 ? 300 : (s.PassWeight > 950 ? 950 : s.PassWeight);
  }
}

}  // namespace

void ComputeOutcomeWeights(Game& game) { ComputeOutcomeWeights(game, play::StateCodeOf(game.State.CurrentPlayState)); }

void ComputeOutcomeWeights(Game& game, StateCode state) {
  GameState& s = game.State;
  const LeagueRules& rules = game.League.Rules;
  const bool preview = s.PreviewMode == 1;
  const int O = s.OffenseSide;
  const int D = s.DefenseSide;
  // Nothing below writes the skaters, the pulled goalies or the call: the
  // manpower, the empty net and the call are read once.
  const int d = ManpowerDifference(s);
  const bool powerPlay = d > 0;
  const bool emptyNet = EmptyNet(s);
  const CallCode call = play::CallCodeOf(s.CurrentPlayCall);
  const bool inZone = state == StateCode::OffenseZone || state == StateCode::OffenseShooter;
  // Nor the teams, the side with the puck or the kind of game.
  const CalibrationTeams teams = CalibrationTeamsOf(game);

  if (state == StateCode::Rush)
    RushWeights(game, call);
  else if (state == StateCode::OffenseShooter)
    OffenseShooterWeights(game, d, call);
  else if (state == StateCode::OffenseZone)
    OffenseZoneWeights(game, d, call);
  else
    BreakoutWeights(game, d, call, emptyNet);

  // Team scoring factors.
  if (!preview && s.ShotWeight > 100 && s.ShotWeight < 900 && s.TeamGoalFactor(O) > 0) {
    Mul(s.ShotWeight, s.TeamGoalFactor(O));
    Mul(s.ShotWeight, s.TeamGoalsAgainstFactor(D));
  }
  // Power-play and short-handed shooters against their real seasons.
  CalibratePowerPlayShooters(game, teams);
  if (emptyNet && s.GoalChance < 0.35) s.GoalChance = 0.35;
  // 4.-5. Usage penalties; shot rate of the skaters against their real rate.
  ApplyUsagePenalties(game);
  CalibrateSkaterShotRates(game, teams);
  // Ratings, manpower and the clock.
  if (s.ShotWeight > 50 && s.ShotWeight < 951) {
    if (powerPlay) Mul(s.ShotWeight, 1.3);
    const double f = game.League.Teams(s.SideTeam(D)).SeasonYear <= 1970 ? 1.1 : 1;
    Mul(s.ShotWeight, 1 + 0.04 * f * (25 - 5 * s.DefenseRating(D)));
    for (int p = 4; p <= 5; ++p) {
      const int k = s.OnIce(O, p);
      if (k > 0 && s.SidePlayers(O, k).Position(4) != 1) [[likely]] {
        Mul(s.ShotWeight, 0.95);
        break;
      }
    }
    const double off = s.OffenseRating(O);
    Mul(s.ShotWeight, 1 + 0.04 * (5 * off - 25));
    if (off >= 6) s.ShotWeight = RoundW(s.ShotWeight + 10 * (off - 6));
    if (s.ShotWeight > 50 && off < 4) s.ShotWeight = RoundW(s.ShotWeight - 10 * (4 - off));
    if (s.ResultReady == 1) s.ShotWeight = RoundW(s.ShotWeight + 20 * (s.PlayStrength - 5.8));
    if (inZone) {
      const int a = powerPlay ? s.Aggressiveness2(D) : s.Aggressiveness1(D);
      s.ShotWeight = s.ShotWeight - 50 * a + 150;
      s.GoalChance -= (3 - a) * 0.005;
    }
    Mul(s.ShotWeight, 0.995);
    if (!preview && s.Period >= rules.Periods && s.Score(O) < s.Score(D) &&
        IntDrawAtLeast(game.Random, 240, s.ClockSeconds - 119))
      Mul(s.ShotWeight, 1.03);
    s.ShotWeight = std::min(s.ShotWeight, 950);
  }
  s.ShotWeight = s.ShotWeight < 0 ? 0 : (s.ShotWeight > 1000 ? 1000 : s.ShotWeight);
  if (!preview && s.Period > rules.Periods) Mul(s.ShotWeight, 0.8);
  // Shots on goal of a random skater against his real pace.
  CalibrateRandomSkaterShots(game, teams);
  // The clock at most a draw of 1..3 plus 3: settled, and passed over, at most times.
  if (!preview && s.ShotWeight > 50 && IntDrawAtLeast(game.Random, 3, s.ClockSeconds - 3)) {
    s.ShotWeight = 1000;
    s.GoalChance *= 0.5;
  }
  if (inZone) {
    const int spot = s.CallEntry >= 0 && s.CallEntry <= 6 ? s.SetPlayPosition(s.CallEntry) : 0;
    if (s.ShotWeight > 0 && spot < 3) s.ShotWeight = 0;
    s.ClearWeight = 0;
  }
  if (state == StateCode::DefenseZone) s.OffsideWeight = rules.TwoLinePass != 0 ? 45 : 68;
  if (call == CallCode::Clear) s.OffsideWeight = 0;
  if (state == StateCode::DefenseZone) {
    const double z = s.ZoneRating(D) - 1.5;
    s.ShotWeight = RoundW(s.ShotWeight - z * 50);
    s.ZoneEntryWeight = RoundW(s.ZoneEntryWeight - z * 50);
    s.GoalChance += z * 0.003;
  }
  if (d < 0) s.ZoneEntryWeight = 0;
  s.ZoneEntryWeight = s.ZoneEntryWeight < 0 ? 0 : (s.ZoneEntryWeight > 700 ? 700 : s.ZoneEntryWeight);
  if (s.ZoneEntryWeight > 0 && s.ZoneEntryWeight < 1000)
    Mul(s.ShotWeight, (1000.0 - s.ZoneEntryWeight - s.OwnPenaltyWeight - s.DefPenaltyWeight - s.CoincidentalWeight) / 1000);
  SetTurnoverShares(game, state, call, d);
  // Home ice, read by whether it counts and the side with the puck, which
  // changes from one play to the next about as often as not: a jump on it
  // was a toss-up, and the weight's bounds went either way as well. Where it
  // does not count the step is exactly 1.
  {
    const bool neutral = writer::HoldsOneLetter(s.NeutralIce, 'Y');
    const bool counts = (int{s.ShotWeight > 50} & int{s.ShotWeight < 950} & int{!neutral}) != 0;
    static constexpr double kHomeIce[2][2] = {{1, 1}, {0.95, 1 / 0.95}};
    const double f = kHomeIce[counts][O != 1];
    Mul(s.ShotWeight, f);
    s.GoalChance *= f;
  }
  // Fatigue. Each side's energies are read through its column, each on-ice
  // slot checked once against the roster, on a side that may have a player
  // under 80.
  const bool tiredO = MayBeUnder80(s, O) != 0;
  const bool tiredD = MayBeUnder80(s, D) != 0;
  if (tiredO) {
    const int lastO = s.GoaliePulled(O) * s.ExtraAttacker(O) == 1 ? 6 : 5;
    const auto energyO = ColumnOf(std::as_const(s.Energy), O);
    for (int p = 1; p <= lastO; ++p) {
      const int k = s.OnIce(O, p);
      if (k <= 0) continue;
      const int e = energyO[CheckedSlot(k)];
      if (e <= 79) {
        Mul(s.ShotWeight, 0.9);
        Mul(s.ShotWeight, 1 - 0.007 * (79 - e));
      }
    }
  }
  if (tiredD) {
    const int lastD = s.GoaliePulled(D) * s.ExtraAttacker(D) == 1 ? 6 : 5;
    const auto energyD = ColumnOf(std::as_const(s.Energy), D);
    for (int p = 1; p <= lastD; ++p) {
      const int k = s.OnIce(D, p);
      if (k <= 0) continue;
      const int e = energyD[CheckedSlot(k)];
      if (e <= 79) {
        Mul(s.ShotWeight, 1.1);
        Mul(s.ShotWeight, 1 + 0.007 * (75 - e));
      }
    }
  }
  if (call == CallCode::Shoot || call == CallCode::PlayShoot) s.ShotWeight = 1000;
  if (Is(s.PlayoffGame, "Y")) Mul(s.ShotWeight, 1.05);
  if (!preview && s.Period == rules.Periods && s.Score(1) == s.Score(2)) {
    const bool late = IntDrawAtLeast(game.Random, 60, s.ClockSeconds - 59);
    if (late && s.ShotWeight > 10 && s.ShotWeight < 900) Mul(s.ShotWeight, 1.1);
  }
  ShotSplitFactors split = ComputeShotSplitFactors(game, d, state == StateCode::Rush);
  // Faceoff won in the attacking zone.
  if (s.FaceoffWonInZone == 1) {
    Mul(s.ShotWeight, 1.1);
    if (s.Skaters(D) < s.Skaters(O)) Mul(s.ShotWeight, 1.2);
    Mul(s.DefPenaltyWeight, 0.2);
    Mul(s.OwnPenaltyWeight, 0.2);
    Mul(s.CoincidentalWeight, 0.2);
    s.PlayProbA = s.PlayProbB = 0;
    s.ShotWeight += s.ClearWeight + s.OffsideWeight;
    s.ClearWeight = s.OffsideWeight = 0;
  }
  split.OnTarget = std::min(std::max(split.OnTarget, 0.25), 0.95);
  split.MissShare = std::min(split.MissShare, 1.0);
  // Era multiplier.
  if (!preview) {
    // The era's step is read from a table by how many of its bounds the factor
    // reaches: one jump a bound would go a different way from era to era.
    static constexpr double kEraSteps[] = {1, 1.05, 1.1, 1.15, 1.2};
    const double e = s.PenaltyEraFactor;
    const int reached = int{e >= 1.2} + int{e >= 1.5} + int{e >= 1.8} + int{e >= 2.1};
    const double m = 1.2 * kEraSteps[reached];
    Mul(s.ShotWeight, m);
    Mul(s.DefPenaltyWeight, m);
    Mul(s.OwnPenaltyWeight, m);
    Mul(s.CoincidentalWeight, m);
  }
  s.GoalChance /= GoalDivisor(s.GoalFactor);
  {
    // A carrier who hardly ever scores, his four tests made together: his
    // rate went either way from one carrier to the next.
    const int k = s.CarrierSlot;
    const double gc = s.GoalChance;
    const bool cold =
        (int{!emptyNet} & int{k > 0} & int{s.ShootingPct(O, k > 0 ? k : 0) < 0.01} & int{gc > 0.02}) != 0;
    const double chances[] = {gc, 0.015};
    s.GoalChance = chances[cold];
  }
  // Spread of the goal chance.
  {
    const bool penetrate = call == CallCode::Penetrate;
    const bool spread = game.RandomInt(4) == 1;
    if (penetrate || spread) {
      double& gc = s.GoalChance;
      auto r = [&] { return game.Rnd(); };
      if (penetrate && game.RandomInt(3) == 1 && !preview) {
        gc += 0.2 * r() - 0.2 * r();
        if (game.RandomInt(10) == 1) gc += 0.27 * r();
        else gc -= 0.03;
        if (gc < 0.05) gc = 0.05;
      }
      {
        const bool a = gc > 0.06 + 0.09 * r();
        const bool b = game.RandomInt(10) == 1;
        if (a && b) gc += 0.2 * r();
      }
      const double x = gc;
      if (x > 0.11 + 0.07 * r()) {
        gc += 0.09 * r() - 0.09 * r();
        if (game.RandomInt(5) == 1) gc += game.RandomInt(2) == 1 ? 0.1 * r() : -0.1 * r();
        if (gc < 0.04) gc = 0.04;
      } else if (x > 0.07 + 0.05 * r()) {
        gc += 0.03 * r() - 0.03 * r();
        if (game.RandomInt(5) == 1) gc += game.RandomInt(2) == 1 ? 0.05 * r() : -0.57 * r();
      } else if (x >= 0.02 + 0.03 * r()) {
        gc += 0.02 * r() - 0.02 * r();
        if (game.RandomInt(5) == 1) gc += game.RandomInt(2) == 1 ? 0.04 * r() : -0.04 * r();
      } else {
        gc += 0.01 * r() - 0.01 * r();
      }
    }
  }
  // Computer coaches: their steps read from tables, exactly 1 for any other
  // coach; the tests came after the draws of the spread, whose jumps went
  // either way.
  {
    static_assert(play::kComputerCoach.size() == 1);
    const char computer = play::kComputerCoach[0];
    const bool withPuck = writer::HoldsOneLetter(s.SideCoach(O), computer);
    const bool without = writer::HoldsOneLetter(s.SideCoach(D), computer);
    static constexpr double kWithPuckShots[] = {1, 1.03};
    static constexpr double kWithoutShots[] = {1, 1 / 1.03};
    static constexpr double kChance[] = {1, 1.01};
    Mul(s.ShotWeight, kWithPuckShots[withPuck]);
    s.GoalChance *= kChance[withPuck];
    Mul(s.ShotWeight, kWithoutShots[without]);
    s.GoalChance /= kChance[without];
  }
  // Matchups.
  if (s.Skaters(O) >= s.Skaters(D)) {
    auto onIce = [&](int side, int slot) {
      for (int p = 1; p <= 5; ++p)
        if (slot > 0 && s.OnIce(side, p) == slot) return true;
      return false;
    };
    for (int k = 1; k <= 2; ++k)
      if (s.PlayerLineB(k, D) > 0 && onIce(O, s.PlayerLineB(k, D)) && onIce(D, s.PlayerLineA(k, D))) {
        s.GoalChance *= 1.03;
        Mul(s.ShotWeight, 1.03);
      }
  }
  if (s.SticksMayBeLost && s.OnIce(D, 6) > 0 && s.NoStick(D, s.OnIce(D, 6)) == 1) s.GoalChance += 0.03;
  if (tiredO && s.CarrierSlot > 0 && s.Energy(O, s.CarrierSlot) <= 79)
    s.GoalChance *= 1 - 0.007 * (79 - s.Energy(O, s.CarrierSlot));
  if (tiredD)
    for (int p = 4; p <= 5; ++p) {
      const int k = s.OnIce(D, p);
      if (k > 0 && s.Energy(D, k) < 80) s.GoalChance *= 1 + 0.007 * (79 - s.Energy(D, k));
    }
  // Power play of the era.
  CalibrateEraPowerPlay(game);
  // A human coach with the puck.
  if (!preview && Is(s.SideCoach(O), play::kHumanCoach) && Is(s.PlayUntil, play::kPlayUntilNone)) {
    double f = 0.95;
    const int shots = s.PeriodShots(O, GameState::PeriodSlot(s.Period));
    if (shots >= game.RandomInt(10) + 10) f *= 0.95;
    const bool a = shots >= game.RandomInt(8) + 8;
    const bool b = s.ClockSeconds > game.RandomInt(600) + 600;
    if (a && b) f *= 0.97;
    s.GoalChance *= f;
    Mul(s.ShotWeight, f);
    Mul(s.ZoneEntryWeight, f);
  }
  if (s.Skaters(1) == 4 && s.Skaters(2) == 4) {
    Mul(s.ZoneEntryWeight, 1.2);
    if (s.ShotWeight > 0) Mul(s.ShotWeight, 1.4);
  } else if (s.Skaters(1) == 3 && s.Skaters(2) == 3) {
    Mul(s.ZoneEntryWeight, 1.4);
    if (s.ShotWeight > 0) Mul(s.ShotWeight, 1.7);
  }
  // Scoring form (the on-target share as well).
  {
    const double form = 1 + 0.1 * (s.ScoringForm - 5);
    split.OnTarget *= form;
    s.GoalChance *= form;
  }
  // Scoring rate of the carrier against his real one.
  CalibrateCarrierScoring(game, teams);
  s.GoalChance = std::max(s.GoalChance, 0.005);
  // Team records against the real ones.
  CalibrateTeamRecords(game, teams);
  SplitShotWeight(game, split, teams, d, emptyNet);
}

}  // namespace kvx
