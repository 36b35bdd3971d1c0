// The outcome table of a play and its draw.
//
// Draw order convention: where one test combines several random draws (joined
// by "and" / "or"), every draw of that test is made whenever the test is
// reached, so a seeded game repeats whatever the first operand gave.

#include "engine/OutcomeTable.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/DefendingPlayers.h"
#include "engine/Calibration.h"
#include "engine/Game.h"
#include "engine/PlayStates.h"
#include "engine/SettledDraws.h"
#include "engine/ShooterChoice.h"
#include "engine/WriterHelpers.h"
#include "platform/text/Basic.h"

namespace kvx {

namespace {

using writer::Is;
using writer::SetText;

int RoundW(double value) { return static_cast<int>(RoundHalfEvenToLong(value)); }
void Mul(int& w, double f) { w = RoundW(w * f); }

int EraYear(int year) { return year < 1900 || year > 2050 ? 2014 : year; }

int CarrierYear(const GameState& s) {
  const int slot = s.CarrierSlot;
  return EraYear(slot > 0 ? s.SidePlayers(s.OffenseSide, slot).Year : 0);
}

[[gnu::always_inline]] inline bool InState(const GameState& s, std::string_view state) {
  return Is(s.CurrentPlayState, state);
}
[[gnu::always_inline]] inline bool Call(const GameState& s, std::string_view call) {
  return Is(s.CurrentPlayCall, call);
}
[[gnu::always_inline]] inline bool Result(const GameState& s, std::string_view result) {
  return Is(s.CurrentPlayResult, result);
}
[[gnu::always_inline]] inline void SetResult(GameState& s, std::string_view result) {
  SetText(s.CurrentPlayResult, result);
}

int SpotOfCallEntry(const GameState& s) {
  return s.CallEntry >= 0 && s.CallEntry <= 6 ? s.SetPlayPosition(s.CallEntry) : 0;
}

const TeamRecord& SideTeamRecord(const Game& game, int side) { return game.League.Teams(game.State.SideTeam(side)); }

void ClearPenaltyOfPlay(GameState& s) {
  s.PenaltyCalled(1) = s.PenaltyCalled(2) = 0;
  s.PenaltyCalled(0) = 0;
  s.PenalisedPosition.Fill(0);
  s.PenaltyEvent = 0;
}

}  // namespace

void SetTurnoverShares(Game& game, play::StateCode state, play::CallCode call, int d) {
  using play::CallCode;
  using play::StateCode;
  GameState& s = game.State;
  double A = state == StateCode::NeutralZone ? 0.55 * 0.35 : 0.55;
  double B = 0.12;
  // The era's shots per game against a draw of 30..32. A figure above the
  // range, as nearly every era's is, is settled by one test, and its draw
  // passed over; any other is tested as before (settled below the range, drawn
  // within it).
  double C;
  const double eraShots = s.EraShotsPerGame;
  if (eraShots > 32) [[likely]] {
    game.Random.Skip(1);
    C = 0.05;
  } else {
    C = AboveDraw(game.Random, eraShots, [](double u) { return 30 + 2 * u; }) ? 0.05 : 0.04;
  }
  {
    // The play strength's step, exactly 1 unless a result is ready: whether
    // one is goes with the state, which changes from one play to the next.
    const double strength = s.PlayStrength;
    const double t = std::min(strength > 0 ? 5.0 / strength : 2.0, 2.0);
    const double steps[] = {1, t};
    const double step = steps[s.ResultReady == 1];
    A *= step;
    B *= step;
    C *= step;
  }
  // A side a man up: its A and B steps are read from a table (1 where they do
  // not apply), as which side is a man up goes from play to play; it has no C,
  // which is set to 0 below whatever the call.
  static constexpr double kManUp[] = {1, 0.4};
  A *= kManUp[d > 0];
  B *= kManUp[d > 0];
  const int zr = s.ZoneRating(s.DefenseSide);
  if (state == StateCode::DefenseZone) {
    B = 0.2 * B + 0.8 * B * zr / 1.5;
    A = 0.2 * A + 0.8 * A * zr / 1.5;
  }
  if (call == CallCode::Penetrate) {
    A = B = 0;
    C = 0.2;
  } else if (call == CallCode::Clear) {
    B = 1;
    A = C = 0;
  } else if (call == CallCode::Pass || call == CallCode::PlayTo || call == CallCode::PlayShoot ||
             call == CallCode::Shoot || call == CallCode::Rush) {
    A = B = 0;
  } else if (call == CallCode::PassSafe) {
    A = B = 0;
    C *= 0.2;
  } else if (call == CallCode::Safe || call == CallCode::DumpChase) {
    A *= 0.2;
    B *= 0.2;
    C *= 0.2;
    if (d == -1) {
      A *= 1.5;
      B *= 1.5;
    } else if (d == -2) {
      A *= 2;
      B *= 2;
    }
  } else if (call == CallCode::SkatePass) {
    B = 0;
    if (d == -1) A = 0.15;
    if (d == -2) B = 0.95;
  } else if (call == CallCode::Aggressive) {
    B *= 2;
    C *= 4;
    if (d == -1) {
      B = 0.85;
      A = 0.15;
    } else if (d == -2) {
      B = 0.95;
      A = 0.05;
    }
  }
  if (state == StateCode::OffenseShooter || state == StateCode::OffenseZone) A = B = 0;
  if (d > 0) C = 0;
  if (state == StateCode::NeutralZone) B = 0;
  if (state == StateCode::Rush && Is(s.CurrentRush, play::kRushBreakaway)) {
    s.ClearWeight = 0;
    s.OffsideWeight = 0;
  }
  // A clear's C is 0 already. The zone rating's and the system's steps are
  // read from tables (the system's is 1 where none applies): both go with the
  // side, which changes from one play to the next.
  {
    static constexpr double kZoneC[] = {0.05 * 0.8, 0.8 * 0.8, 1.05 * 0.8};
    static constexpr double kZoneA[] = {0.5, 0.9, 1.03};
    const int zone = int{zr > 0} + int{zr > 1};  // 0 up to a rating of 0, 1 at 1, 2 above
    C *= kZoneC[zone];
    A *= kZoneA[zone];
  }
  {
    static constexpr double kSystem[] = {1, 1.2, 0.8};
    const int system = s.OffenseSystem(s.OffenseSide);
    const int step = system == 1 || system == 2 ? 1 : (system == 3 ? 2 : 0);
    A *= kSystem[step];
    B *= kSystem[step];
    C *= kSystem[step];
  }
  const double sum = A + B + C;
  if (sum > 1) {
    A /= sum;
    B /= sum;
    C /= sum;
  }
  s.PlayProbA = A;
  s.PlayProbB = B;
  s.PlayProbC = C;
}

ShotSplitFactors ComputeShotSplitFactors(Game& game, int d, bool rush) {
  const GameState& s = game.State;
  ShotSplitFactors f;
  const int year = CarrierYear(s);
  if (year <= 2003) {
    double t = 0.003 * (2003 - year);
    if (s.RivalLeagueYear > 0) t = 0.15;
    if (t > 0.15) t = 0.15;
    f.OnTarget += t;
  }
  // The steps of the spot and the manpower, read from tables (1 where none
  // applies): both go from play to play, and the manpower's switch was
  // mispredicted most plays.
  const int spot = SpotOfCallEntry(s);
  static constexpr double kSpotMiss[] = {1, 1, 1, 0.8, 1, 1.3};
  static constexpr double kSpotOnTarget[] = {1, 1, 1, 1.1, 1, 0.9};
  const unsigned spotRow = static_cast<unsigned>(spot) <= 5 ? static_cast<unsigned>(spot) : 0u;
  // Rows by the manpower difference from -2 to 2; any other keeps both.
  static constexpr double kManpowerOnTarget[] = {1.2, 1.2, 1.1, 0.9, 0.8, 1};
  static constexpr double kManpowerMiss[] = {1.1, 1.1, 1, 0.8, 0.7, 1};
  const unsigned manpower = static_cast<unsigned>(d + 2);
  const unsigned manpowerRow = manpower <= 4 ? manpower : 5u;
  f.MissShare *= kSpotMiss[spotRow];
  f.OnTarget *= kManpowerOnTarget[manpowerRow];
  f.MissShare *= kManpowerMiss[manpowerRow];
  f.OnTarget *= kSpotOnTarget[spotRow];
  if (rush) {
    f.OnTarget *= 1.3;
    f.MissShare *= 1.5;
    if (Is(s.CurrentRush, play::kRushBreakaway)) {
      f.OnTarget *= 1.3;
      f.MissShare = 1;
    }
  }
  return f;
}

void SplitShotWeight(Game& game, const ShotSplitFactors& f, const CalibrationTeams& teams, int d, bool emptyNet) {
  GameState& s = game.State;
  const double o = f.OnTarget;
  const double m = f.MissShare;
  s.GoalWeight = RoundW(s.ShotWeight * o * s.GoalChance);
  s.SaveWeight = RoundW(s.ShotWeight * (o - s.GoalChance));
  s.MissWeight = RoundW((s.ShotWeight - s.GoalWeight - s.SaveWeight) * m);
  if (emptyNet) {
    s.MissWeight += s.SaveWeight;
    s.SaveWeight = 0;
  }
  s.BlockWeight = s.ShotWeight - s.GoalWeight - s.SaveWeight - s.MissWeight;
  if (Call(s, play::kPenetrate) || s.DescState == 1) {
    s.MissWeight += s.BlockWeight;
    s.BlockWeight = 0;
    s.SaveWeight += RoundW(0.75 * s.MissWeight);
    Mul(s.MissWeight, 0.25);
  }
  CalibrateCarrierGoalRate(game, teams);
  if (emptyNet) s.MissWeight = s.SaveWeight = 0;
  if (d > 0) Mul(s.ClearWeight, 0.05);
  if (s.ShotWeight > 999) {
    s.ShotWeight = 1000;
    s.PassWeight = s.ClearWeight = s.OwnPenaltyWeight = s.DefPenaltyWeight = s.CoincidentalWeight = s.OffsideWeight = 0;
  }
  auto clearOnly = [&](int clear) {
    s.ClearWeight = clear;
    s.ShotWeight = s.ZoneEntryWeight = s.PassWeight = 0;
    s.DefPenaltyWeight = s.OwnPenaltyWeight = s.CoincidentalWeight = 0;
  };
  if (InState(s, play::kRush) && Call(s, play::kClear))
    clearOnly(1000);
  else if (Call(s, play::kClear) && s.ClearWeight < 950)
    clearOnly(950);
  if (emptyNet) {
    s.ShotWeight += s.ZoneEntryWeight;
    s.ZoneEntryWeight = 0;
  }
  Mul(s.BlockWeight, 1.3);
  const int year = CarrierYear(s);
  if (year <= 2003) {
    double t = 0.8 - 0.003 * (2003 - year);
    if (t < 0.6) t = 0.6;
    Mul(s.BlockWeight, t);
  }
  // A defender without his stick blocks less; none is without one while no
  // stick was lost since the last faceoff.
  if (s.SticksMayBeLost) {
    for (int p = 1; p <= 5; ++p) {
      const int k = s.OnIce(s.DefenseSide, p);
      if (k > 0 && s.NoStick(s.DefenseSide, k) == 1) Mul(s.BlockWeight, 0.8);
    }
  }
  if (s.ShotWeight == 1000) s.ClearWeight = 0;
  s.TurnoverWeight = 1000 - s.ShotWeight - s.ZoneEntryWeight - s.DefPenaltyWeight - s.OwnPenaltyWeight -
                     s.CoincidentalWeight - s.PassWeight - s.ClearWeight;
  if (InState(s, play::kRush) && Is(s.CurrentRush, play::kRushBreakaway) && s.ShotWeight < 950) s.ShotWeight = 950;
}

void AdjustWeightsBeforeDraw(Game& game) {
  GameState& s = game.State;
  const LeagueRules& rules = game.League.Rules;
  const int diff = std::abs(s.Score(1) - s.Score(2));
  // A close game's last two minutes: its three tests made together, where
  // each was a jump of its own, and the step read from a table (exactly 1
  // outside them): the one jump left went the wrong way most plays.
  {
    static constexpr double kCloseAndLate[] = {1, 1.5};
    const int late = int{s.Period >= rules.Periods} & int{diff < 3} & int{s.ClockSeconds < 121};
    Mul(s.PassWeight, kCloseAndLate[late]);
  }
  if (s.GoaliePulled(s.DefenseSide) == 1) Mul(s.BlockWeight, 0.5);
  if (EmptyNet(s) && (InState(s, play::kDefenseZone) || InState(s, play::kNeutralZone))) {
    if (Call(s, play::kShoot)) {
      s.ShotWeight = InState(s, play::kNeutralZone) ? 900 : 800;
      s.GoalWeight = RoundW(s.GoalChance * s.ShotWeight * (InState(s, play::kDefenseZone) ? 0.4 : 1));
      s.BlockWeight = RoundW(0.2 * (s.ShotWeight - s.GoalWeight));
      s.MissWeight = s.ShotWeight - s.BlockWeight - s.GoalWeight;
      s.ZoneEntryWeight = s.PassWeight = s.ClearWeight = 0;
      s.DefPenaltyWeight = s.OwnPenaltyWeight = s.CoincidentalWeight = 0;
    } else if (Call(s, play::kClear)) {
      s.ShotWeight = 0;
      s.ClearWeight = 1000;
      s.PassWeight = s.GoalWeight = s.MissWeight = s.BlockWeight = s.SaveWeight = 0;
      s.DefPenaltyWeight = s.OwnPenaltyWeight = s.CoincidentalWeight = 0;
    }
  }
  if (Call(s, play::kSkatePass)) s.ClearWeight = 0;
  for (int* w : {&s.ShotWeight, &s.ZoneEntryWeight, &s.GoalWeight, &s.MissWeight, &s.SaveWeight, &s.BlockWeight})
    if (*w < 0) *w = 0;
  if (rules.NoComputerPlayCalls != 0 && Is(s.SideCoach(s.OffenseSide), play::kHumanCoach) &&
      Is(s.SideCoach(s.DefenseSide), play::kComputerCoach) && s.Skaters(1) == s.Skaters(2)) {
    const int shots = s.PeriodShots(s.OffenseSide, GameState::PeriodSlot(s.Period));
    const double t = shots > game.RandomInt(4) + 11 ? 0.7 : 1;
    s.GoalChance *= t;
    Mul(s.ShotWeight, t);
    Mul(s.ZoneEntryWeight, t);
  }
  if (s.RivalLeagueYear >= 1973 && s.RivalLeagueYear <= 1976) {
    Mul(s.ZoneEntryWeight, 1.3);
    s.GoalChance *= 1.3;
  } else if (s.RivalLeagueYear == 1978) {
    Mul(s.ZoneEntryWeight, 1.1);
    s.GoalChance *= 1.3;
  }
  if (s.ManualEntry == 1 && s.ManualState > 0) s.DescState = s.ManualState;
}

std::array<int, 13> BuildOutcomeTable(Game& game) {
  GameState& s = game.State;
  std::array<int, 13> b{};
  b[1] = s.ZoneEntryWeight;
  b[2] = b[1] + s.DefPenaltyWeight;
  b[3] = b[2] + s.OwnPenaltyWeight;
  b[4] = b[3] + s.CoincidentalWeight;
  b[5] = b[4] + static_cast<int>(s.FightWeight);
  if (s.GoaliePulled(s.DefenseSide) == 1 && Call(s, play::kShoot)) s.OffsideWeight = 0;
  if (s.GoaliePulled(s.OffenseSide) == 1) s.ClearWeight = 0;
  b[6] = b[5] + s.PassWeight;
  b[7] = b[6] + s.GoalWeight;
  b[8] = b[7] + s.SaveWeight;
  b[9] = b[8] + s.BlockWeight;
  b[10] = b[9] + s.MissWeight;
  b[11] = b[10] + s.ClearWeight;
  b[12] = b[11] + s.OffsideWeight;
  if (s.ZoneFaceoff == 1) b[1] = 1000;
  return b;
}

int OutcomeRange(const std::array<int, 13>& b, int r) {
  // Every boundary is compared and the first that holds r taken from the
  // bits of all twelve comparisons: the range drawn goes from play to play,
  // and a search that stopped at it took jumps mispredicted about once a play.
  // The boundaries need not rise (a weight may be below 0).
#if defined(__SSE2__)
  const __m128i want = _mm_set1_epi32(r);
  const auto above = [&](std::size_t first) {
    return _mm_cmpgt_epi32(want, _mm_loadu_si128(reinterpret_cast<const __m128i*>(b.data() + first)));
  };
  const __m128i low = _mm_packs_epi32(above(1), above(5));
  const __m128i high = _mm_packs_epi32(above(9), above(9));
  // Bit i - 1 is set where r is above b[i]; bit 12 stands for the range above b12.
  const unsigned past = static_cast<unsigned>(_mm_movemask_epi8(_mm_packs_epi16(low, high)));
  return std::countr_zero((~past & 0xFFFu) | 0x1000u) + 1;
#else
  for (int i = 1; i <= 12; ++i)
    if (r <= b[i]) return i;
  return 13;
#endif
}

namespace {

bool NoFightThisGame(const PlayerRecord& p) { return p.Fights(3) == 0; }

void DrawFight(Game& game) {
  GameState& s = game.State;
  const int O = s.OffenseSide;
  const int D = s.DefenseSide;
  const int defYear = SideTeamRecord(game, D).SeasonYear;
  s.LineBrawl = 0;
  SetResult(s, play::kPenalty);
  s.PenaltyCalled(1) = s.PenaltyCalled(2) = 1;
  s.PenaltyEvent = 2;

  int willing[3] = {0, 0, 0};
  for (int side = 1; side <= 2; ++side) {
    for (int p = 1; p <= 5; ++p) {
      const int k = s.OnIce(side, p);
      if (k <= 0) continue;
      const PlayerRecord& pl = s.SidePlayers(side, k);
      const bool a1 = game.RandomInt(100) == 1;
      const bool a2 = pl.Sports <= game.RandomInt(7);
      const bool b = pl.Sports <= game.RandomInt(3);
      const bool c1 = defYear > 1970 && defYear < game.RandomInt(7) + 1982;
      const bool c2 = pl.Sports <= game.RandomInt(5);
      const bool e = game.RandomInt(100) == 1;
      if (((a1 && a2) || b || (c1 && c2)) && (e || NoFightThisGame(pl))) ++willing[side];
    }
  }
  {
    const bool a = game.RandomInt(2) == 1;
    const bool b = defYear > 1970 && defYear < game.RandomInt(7) + 1982;
    if (a || b) {
      for (int k = 2; k <= 5; ++k) {
        const bool coin = game.RandomInt(2) == 1;
        if (s.Skaters(1) >= k && s.Skaters(2) >= k && coin && willing[1] >= k && willing[2] >= k)
          s.PenaltyCalled(1) = s.PenaltyCalled(2) = k;
      }
    }
  }
  {
    const bool a = s.PenaltyCalled(D) >= game.RandomInt(2);
    const bool b = s.PenaltyCalled(O) >= game.RandomInt(2);
    if (a && b) {
      int ready[3] = {0, 0, 0};
      for (int side = 1; side <= 2; ++side)
        for (int p = 1; p <= 5; ++p) {
          const int k = s.OnIce(side, p);
          if (k <= 0) continue;
          const PlayerRecord& pl = s.SidePlayers(side, k);
          const bool once = game.RandomInt(100) == 1;
          if (pl.Sports < 10 && (once || NoFightThisGame(pl))) ++ready[side];
        }
      int brawl = 0;
      int meetings = 0;
      const int t1 = s.SideTeam(1);
      const int t2 = s.SideTeam(2);
      for (int g = 1; g <= game.League.ResultCount && g < static_cast<int>(game.League.Results.size()); ++g) {
        const GameRecord& r = game.League.Results[g];
        if ((r.Team(1) == t1 && r.Team(2) == t2) || (r.Team(1) == t2 && r.Team(2) == t1)) ++meetings;
      }
      if (meetings >= 3) brawl = 1;
      for (int p = 1; p <= 5; ++p) {
        const int k = s.OnIce(1, p);
        if (k <= 0 || !(s.SidePlayers(1, k).Sports <= game.RandomInt(4))) continue;
        for (int q = 1; q <= 5; ++q) {
          const int j = s.OnIce(1, q);
          if (j <= 0) continue;
          const PlayerRecord& other = s.SidePlayers(1, j);
          const bool a1 = other.Sports <= game.RandomInt(4);
          const bool a2 = game.RandomInt(100) == 1;
          if (a1 && (a2 || NoFightThisGame(other))) brawl = 1;
        }
      }
      {
        const bool once = game.RandomInt(50) == 1;
        if (once && (s.Period > 1 || s.ClockSeconds < 601)) brawl = 1;
      }
      {
        const bool early = defYear < game.RandomInt(15) + 1940;
        const bool mostly = game.RandomInt(10) <= 9;
        if (early && mostly) brawl = 0;
      }
      s.PenaltyCalled(1) = s.PenaltyCalled(2) = 1;
      s.LineBrawl = 0;
      const bool c1 = game.RandomInt(5) == 1;
      const bool c2 = ready[1] >= game.RandomInt(2) + 1;
      const bool c3 = ready[2] >= game.RandomInt(2) + 1;
      if (c1 && brawl == 1 && c2 && c3 && s.Skaters(1) == s.Skaters(2) && s.GoaliePulled(1) == 0 && s.GoaliePulled(2) == 0) {
        int n = 3;
        if (s.Skaters(1) >= 4 && game.RandomInt(2) == 1) n = 4;
        if (s.Skaters(1) >= 5 && game.RandomInt(4) == 1) n = 5;
        if (n > s.Skaters(1)) n = s.Skaters(1);
        s.PenaltyCalled(1) = s.PenaltyCalled(2) = n;
        s.LineBrawl = s.ManualEntry == 1 ? 0 : 1;
        const int y = SideTeamRecord(game, 2).SeasonYear;
        const bool y1 = y > game.RandomInt(3) + 1968;
        const bool y2 = y >= game.RandomInt(3) + 1980;
        const bool y3 = y <= game.RandomInt(5) + 1990;
        (void)(y1 || (y2 && y3) || y > 1994);
        // Either way the brawl is called off 99 times in 100.
        if (game.RandomInt(100) <= 99) {
          s.PenaltyCalled(1) = s.PenaltyCalled(2) = 1;
          s.LineBrawl = 0;
        }
      }
    }
  }
  {
    const bool calm = game.RandomInt(10) <= 8;
    if (s.Grudge == 0 && calm) s.LineBrawl = 0;
  }
  s.GoalieFight = 0;
  const int g1 = s.OnIce(1, 6);
  const int g2 = s.OnIce(2, 6);
  if (s.ResumedPlay == 0 && s.LineChangeDue != 1 && s.PenaltyCalled(1) > 1 && s.PenaltyCalled(1) < s.Skaters(1) &&
      s.PenaltyCalled(2) > 1 && s.PenaltyCalled(2) < s.Skaters(2) && s.Skaters(1) == 5 && s.Skaters(2) == 5 && g1 > 0 &&
      g2 > 0) {
    const bool s1 = s.SidePlayers(1, g1).Sports < game.RandomInt(9);
    const bool s2 = s.SidePlayers(2, g2).Sports < game.RandomInt(9);
    if (s1 && s2) {
      auto passes = [&](int side, int slot) {
        const PlayerRecord& gp = s.SidePlayers(side, slot);
        const bool a = gp.Stats(1).PIM >= game.RandomInt(10);
        const double r1 = game.Rnd();
        const double r2 = game.Rnd();
        if (!a || gp.Stats(1).PIM <= 0) return false;
        const double ratio = (static_cast<double>(gp.Stats(2).PIM) / (gp.Stats(2).GP + 1) / gp.Stats(1).PIM) / (gp.Stats(1).GP + 1);
        return 1 + r1 - 0.5 * r2 >= ratio;
      };
      const bool pd = passes(D, s.OnIce(D, 6));
      const bool po = passes(O, s.OnIce(O, 6));
      if (pd && po && game.RandomInt(100) <= 40) s.GoalieFight = 1;
    }
    auto fought = [&](int side, int slot) {
      const PlayerRecord& gp = s.SidePlayers(side, slot);
      return gp.Fights(3) > 0 || static_cast<double>(gp.Fights(2)) / (gp.Stats(2).GP + 1) > 0.1;
    };
    if (s.PenaltySummaryCount > 7 * s.Period || fought(1, g1) || fought(2, g2)) s.GoalieFight = 0;
  }
}

void DrawTurnoverKind(Game& game) {
  GameState& s = game.State;
  const float r = static_cast<float>(game.Rnd());
  const float A = static_cast<float>(s.PlayProbA);
  const float B = static_cast<float>(s.PlayProbB);
  const float C = static_cast<float>(s.PlayProbC);
  if (r <= B)
    SetResult(s, play::kTurnoverDefense);
  else if (r <= B + A)
    SetResult(s, play::kTurnoverNeutral);
  else if (r <= A + B + C)
    SetResult(s, play::kTurnoverRush);
  else
    SetResult(s, play::kTurnover);
  // The result and the states are each tested as one set.
  if (writer::IsOneOf(s.CurrentPlayResult, play::kTurnoverDefense, play::kTurnoverNeutral) &&
      (writer::IsOneOf(s.CurrentPlayState, play::kOffenseZone, play::kOffenseShooter, play::kRush) ||
       s.FaceoffWonInZone == 1))
    SetResult(s, play::kTurnover);
  const int O = s.OffenseSide;
  const int D = s.DefenseSide;
  if (Result(s, play::kTurnoverRush) && s.Period > 2) {
    const int lead = s.Score(D) - s.Score(O);
    {
      const bool a = lead >= game.RandomInt(3);
      const bool b = game.RandomInt(10) <= 7;
      if (a && b) SetResult(s, play::kTurnover);
    }
    {
      const bool a = lead >= 1 + game.RandomInt(4);
      const bool b = game.RandomInt(10) <= 7;
      if (a && b) SetResult(s, play::kTurnover);
    }
  }
  // The coin is drawn whatever the strength, and read only on a power play:
  // the strength, which holds from play to play, is tested first, and
  // without one the draw is passed over.
  const bool third = s.Skaters(D) < s.Skaters(O) ? RandomIntIsOne(game.Random, 3) : SkipDraw(game.Random);
  if (third) {
    if (game.RandomInt(10) <= 2) SetResult(s, play::kTurnoverRush);
    {
      const bool a = game.RandomInt(10) <= 3;
      const bool b = TeamShortHandedGoals(s) >= game.RandomInt(10);
      if (a && b) SetResult(s, play::kTurnoverRush);
    }
    const bool a = game.RandomInt(5) == 1;
    const bool b = SideTeamRecord(game, D).SeasonYear >= game.RandomInt(15) + 1970;
    if (a || b) {
      const int f = s.OnIce(D, game.RandomInt(3));
      const bool fast = f > 0 && s.SidePlayers(D, f).Offense >= game.RandomInt(70) + 30;
      if (fast) SetResult(s, play::kTurnoverRush);
      const int dm = s.OnIce(O, game.RandomInt(2) + 3);
      const bool slow = dm > 0 && s.SidePlayers(O, dm).Defense <= game.RandomInt(70);
      if (slow) SetResult(s, play::kTurnoverRush);
    }
  }
}

void ChooseScreeningForward(Game& game) {
  GameState& s = game.State;
  const int O = s.OffenseSide;
  // The forwards' places by the side's skaters (the middle one of three, the
  // wings of four, all three of five or more), and of them those on the ice
  // at a screen spot other than the carrier's entry, each tested as a bit:
  // the spots and the entry go from play to play.
  static constexpr unsigned char kForwards[] = {0b1110, 0b1110, 0b1110, 0b0100, 0b1010};
  const unsigned skaters = static_cast<unsigned>(s.Skaters(O));
  const unsigned forwards = kForwards[skaters <= 4 ? skaters : 0];
  unsigned screens = 0;
  for (int p = 1; p <= 3; ++p) screens |= static_cast<unsigned>(s.SetPlayPosition(p) == 2) << p;
  const unsigned entry = static_cast<unsigned>(s.CallEntry) <= 3u ? 1u << s.CallEntry : 0u;
  unsigned candidates = forwards & screens & ~entry;
  for (int p = 1; p <= 3; ++p) candidates &= ~(static_cast<unsigned>(s.OnIce(O, p) <= 0) << p);
  int chosen = 0;
  // Bounded: a screen spot that is never drawn leaves no screener. The search
  // draws on a run of the generator (its state kept in a register). Without a
  // candidate the first spot drawn settles it, whatever it is.
  WithLocalRandom(game.Random, [&](auto& random) __attribute__((always_inline)) {
    if (candidates == 0) {
      random.Skip(1);
      chosen = 6;
      return;
    }
    for (int tries = 0; tries < 1000 && chosen == 0; ++tries) {
      const int r = RandomInt(random, 3);
      if ((screens >> r & 1) != 0)
        chosen = r;
      else if (RandomIntIsOne(random, 100))
        chosen = 6;
    }
  });
  // A screen spot (1..3) gives its player, if any; 0 (no spot) and 6 (none)
  // give nobody. Kept by a selection, not a jump on the spot: the place is
  // read whatever it is (0..3 and 6 are all places of the table), as a read
  // made only for a spot was compiled as a jump, which went either way.
  const int atChosen = s.OnIce(O, chosen);
  const int screener = static_cast<unsigned>(chosen - 1) < 3u ? atChosen : 0;
  s.ScreenerSlotOfShot = screener;
  s.ScreenerPosition = chosen & -int{screener != 0};
  // The penalty's expiry against a draw of 6..10, settled outside that range.
  const bool early = IntDrawTest(game.Random, 5, [&](int k) { return s.PenaltyExpirySeconds <= k + 5; });
  // Tested together: each went either way from play to play.
  bool drop = (int{Call(s, play::kPenetrate)} | int{s.GoaliePulled(s.DefenseSide) == 1} | int{early} |
               int{InState(s, play::kPenaltyShot)} | int{s.DescState == 1}) != 0;
  if (!drop && s.DescState == 2 && game.RandomInt(2) == 1) drop = true;
  if (drop) s.ScreenerSlotOfShot = s.ScreenerPosition = 0;
}

void ZoneEntryResult(Game& game) {
  GameState& s = game.State;
  const bool shooter = game.RandomInt(100) <= 20;
  SetResult(s, shooter && s.AfterFaceoff != 1 ? play::kResultOffenseShooter : play::kResultOffenseZone);
  s.PassFromSlot = 0;
  if (writer::SummariesRead(game))
    writer::AddJoinedSummaryLine(s, {TrimView(SideTeamRecord(game, s.OffenseSide).City.View()), " gains the offensive zone"});
  else
    writer::CountSummaryLine(s);
  FindShooter(game);
  FindAssists(game);
  if (Result(s, play::kResultOffenseShooter)) FindCoveringDefender(game);
  if (s.AllComputer == 0 && Is(s.PlayUntil, play::kPlayUntilNone)) game.Services.BuildPlayCallList(game);
  game.Services.DescribeAttackerPositions(game);
}

void RefineResult(Game& game) {
  GameState& s = game.State;
  const LeagueRules& rules = game.League.Rules;
  const int diff = std::abs(s.Score(1) - s.Score(2));
  // The draws below are made where they stand, whatever the tests give. Of
  // each condition the part that is nearly always false (the last minutes, a
  // pulled goalie, an incident) is tested first, so that one test passes most
  // plays over, where the tests before it went either way from play to play.
  {
    // The clock against a draw of 61..90: settled outside that range, which
    // holds nearly every play, and the draw then passed over.
    const bool late = IntDrawTest(game.Random, 30, [&](int k) { return s.ClockSeconds < k + 60; });
    if (late && s.Period == rules.Periods && s.Score(1) == s.Score(2) && s.ManualEntry != 1 &&
        (Result(s, play::kBlock) || Result(s, play::kSave) || Result(s, play::kMiss)) && game.RandomInt(100) <= 5)
      SetResult(s, play::kGoal);
  }
  if (Call(s, play::kClear)) {
    if (InState(s, play::kOffenseZone) || InState(s, play::kOffenseShooter) || Result(s, play::kGoal) ||
        Result(s, play::kMiss) || Result(s, play::kSave) || Result(s, play::kBlock))
      SetResult(s, play::kResultClear);
  }
  if (s.GoaliePulled(s.DefenseSide) == 1) {
    if (InState(s, play::kRush) && Is(s.CurrentRush, play::kRushBreakaway)) {
      SetResult(s, play::kGoal);
      ClearPenaltyOfPlay(s);
    }
    if (InState(s, play::kDefenseZone) && Call(s, play::kClear)) SetResult(s, play::kResultClear);
  }
  if (Call(s, play::kAdvance)) {
    SetResult(s, game.RandomInt(100) <= 20 ? play::kTurnoverNeutral : play::kTurnoverDefense);
    if (play::IsFaceoffState(s.CurrentPlayState) && s.FaceoffWonInZone == 1) SetResult(s, play::kTurnover);
    if (game.RandomInt(100) <= 60) SetResult(s, play::kMoveUp);
  }
  // The last half minute of any period, or the last two of the last ones.
  if (s.ClockSeconds < 121 && (s.ClockSeconds < 31 || s.Period >= rules.Periods) && diff < 3 &&
      s.GoaliePulled(s.DefenseSide) == 0 &&
      (InState(s, play::kDefenseZone) || InState(s, play::kNeutralZone)) &&
      !(play::IsFaceoffState(UCase(s.FaceoffLabel)) && s.FaceoffWonInZone == 1)) {
    for (std::string_view r : {play::kResultOffenseShooter, play::kResultOffenseZone, play::kMiss, play::kBlock,
                               play::kSave, play::kGoal, play::kTurnover, play::kTurnoverRush, play::kTurnoverNeutral,
                               play::kOffsides})
      if (Result(s, r)) {
        SetResult(s, play::kMoveUp);
        break;
      }
  }
  {
    const bool incident = game.RandomInt(10000) == 1;
    if (incident && InState(s, play::kDefenseZone) && s.ClockSeconds > 30 && s.PenaltyExpirySeconds > 10 &&
        s.ClockSeconds < static_cast<long>(s.Period) * rules.Minutes * 60 - 40 && s.PlayLogCount < 150) {
      SetResult(s, play::kDelay);
      ClearPenaltyOfPlay(s);
      if (game.RandomInt(4) == 1) {
        const int kind = game.RandomInt(10);
        if (kind <= 3)
          s.DisplayEventD = 1;
        else if (kind <= 5)
          s.DisplayEventB = 1;
        else if (kind <= 7)
          s.DisplayEventC = 1;
        else
          s.DisplayEventA = 1;
      }
    }
  }
}

}  // namespace

void DrawPlayResult(Game& game) {
  GameState& s = game.State;
  const bool manualResult = s.ManualEntry == 1 && !s.CurrentPlayResult.empty();
  if (!manualResult) {
    std::array<int, 13> b = BuildOutcomeTable(game);
    const bool faceoff = play::IsFaceoffState(s.CurrentPlayState);
    if (faceoff && game.RandomInt(10) <= 8) {
      SetResult(s, play::kNone);
    } else {
      SetResult(s, play::kTurnover);
      if (s.AfterFaceoff == 1) b[1] = 1000;
      const int r = game.RandomInt(1000);
      switch (OutcomeRange(b, r)) {
        case 1: ZoneEntryResult(game); break;
        case 2:
          SetResult(s, play::kPenalty);
          s.PenaltyCalled(s.DefenseSide) = 1;
          break;
        case 3:
          SetResult(s, play::kPenalty);
          s.PenaltyCalled(s.OffenseSide) = 1;
          break;
        case 4:
          SetResult(s, play::kPenalty);
          s.PenaltyCalled(1) = s.PenaltyCalled(2) = 1;
          s.PenaltyEvent = 1;
          break;
        case 5: DrawFight(game); break;
        case 6:
          SetResult(s, Call(s, play::kRetreat) ? play::kResultRetreat : play::kResultPass);
          if (writer::SummariesRead(game))
            writer::AddJoinedSummaryLine(s, {TrimView(SideTeamRecord(game, s.OffenseSide).City.View()), " cycles the puck"});
          else
            writer::CountSummaryLine(s);
          break;
        case 7: SetResult(s, play::kGoal); break;
        case 8: SetResult(s, play::kSave); break;
        case 9:
          SetResult(s, play::kBlock);
          FindShotBlocker(game);
          break;
        case 10: SetResult(s, play::kMiss); break;
        case 11:
          SetResult(s, play::kResultClear);
          if (s.FaceoffWonInZone == 1)
            SetResult(s, play::kTurnover);
          else if (Call(s, play::kSkatePass))
            SetResult(s, play::kMiss);
          else if (Call(s, play::kClear) && InState(s, play::kDefenseZone) && game.RandomInt(100) <= 15)
            SetResult(s, play::kTurnoverDefense);
          break;
        case 12: SetResult(s, s.ZoneEntryOffside == 1 ? play::kTurnover : play::kOffsides); break;
        default: DrawTurnoverKind(game); break;
      }
    }
    RefineResult(game);
  }
  ChooseScreeningForward(game);
  if (s.ManualEntry == 1) s.PenaltyEvent = s.ManualPenaltyEvent;
  // The fight's weight is read back after the draw as the difference of the
  // two boundaries (FightWeight - CoincidentalWeight).
  s.CoincidentalWeight = s.ZoneEntryWeight + s.DefPenaltyWeight + s.OwnPenaltyWeight + s.CoincidentalWeight;
  s.FightWeight = s.CoincidentalWeight + s.FightWeight;
}

}  // namespace kvx
