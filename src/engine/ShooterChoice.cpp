// Shooter, assists and pass receiver of a play. The weights favour the players
// whose real-life rates say they shoot or set up goals, then nudge toward the
// real figures when the replay runs ahead or behind them.
//
// Every search that repeats "until" a player is found is bounded: a side with
// nobody eligible on the ice must not hang the game.

#include "engine/ShooterChoice.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#ifdef KVX_CHECK_WATCHES
#include <cstdio>
#include <cstdlib>
#endif

#include "engine/Game.h"
#include "engine/PlayStates.h"
#include "engine/SeasonMatch.h"
#include "engine/SettledDraws.h"
#include "engine/WriterHelpers.h"
#include "league/SideColumn.h"
#include "platform/text/Basic.h"

namespace kvx {

namespace {

// Tries before a search gives up and takes its fallback.
constexpr int kMaxShooterAttempts = 1000;
constexpr int kMaxSelections = 100;

long RoundW(double value) { return RoundHalfEvenToLong(value); }

// Mostly no skater has lost his stick: the table is then not read.
bool HasStick(const GameState& s, int side, int slot) { return !s.SticksMayBeLost || s.NoStick(side, slot) != 1; }

bool ExtraAttackerOn(const GameState& s, int side) { return s.GoaliePulled(side) * s.ExtraAttacker(side) == 1; }

int EraYear(int year) { return year < 1900 || year > 2050 ? 2014 : year; }

// What the sixth place's slot is held to: all of it with an extra attacker,
// none without. Every place is then read with no jump at each; the mask is
// hidden from the compiler, which otherwise reads the sixth place behind a
// jump.
[[gnu::always_inline]] inline int SixthPlaceMask(bool extraAttacker) {
  int mask = -int{extraAttacker};
  asm("" : "+r"(mask));
  return mask;
}

// A side's player's display name into `name` (emptied for no player), copied
// straight into the name's own buffer.
[[gnu::always_inline]] inline void SetPlayerName(std::string& name, const GameState& s, int side, int slot) {
  if (slot > 0)
    writer::SetText(name, s.PlayerNames(side, slot));
  else
    name.clear();
}

}  // namespace

namespace {

// The weighted choice, inlined into the draws of this file that make it many times a play.
// The running sums of the positive weights of places 1..6 ([0] unused), scaled
// to 30,000 when they come to more; returns the last. With `kNoneNegative` the
// caller's weights are never below 0, and are added as they are.
template <bool kNoneNegative = false>
[[gnu::always_inline]] inline long CumulativeWeights(const std::array<long, 7>& weights, long (&cumulative)[7]) {
  long total = 0;
#pragma GCC unroll 6
  for (int p = 1; p <= 6; ++p) {
    if constexpr (kNoneNegative)
      total += weights[p];
    else
      total += weights[p] > 0 ? weights[p] : 0;
    cumulative[p] = total;
  }
  if (total > 30000) {
    for (int p = 1; p <= 6; ++p) cumulative[p] = RoundW(cumulative[p] * 30000.0 / total);
    total = cumulative[6];
  }
  return total;
}

[[gnu::always_inline]] inline int ChooseWeighted(RandomState& random, const std::array<long, 7>& weights,
                                                 int defaultPosition) {
  long cumulative[7];
  const long total = CumulativeWeights(weights, cumulative);
  const int d = RandomInt(random, static_cast<int>(total));
#pragma GCC unroll 6
  for (int p = 1; p <= 6; ++p)
    if (cumulative[p] >= d && cumulative[p] > 0) return p;
  return defaultPosition;
}

}  // namespace

int ChooseWeightedPosition(RandomState& random, const std::array<long, 7>& weights, int defaultPosition) {
  return ChooseWeighted(random, weights, defaultPosition);
}

namespace {

// The first of places 1..5 whose running sum (`cumulative`, [0] unused) reaches
// the draw d, else 6. The sums never fall, so the places below d come first:
// counting them finds the place without a jump on each comparison, whose
// outcome is the draw's and hard to foresee.
template <class Sum>
[[gnu::always_inline]] inline int FirstReaching(const Sum* cumulative, int d) {
  int below = 0;
#pragma GCC unroll 5
  for (int p = 1; p <= 5; ++p) below += static_cast<int>(cumulative[p] < d);
  return below + 1;
}

// RandomInt(n) for a choice's total, known to be 1..30,000 (the weights are
// scaled to that): the draw's whole part needs no test of the range. The
// generator still takes a scripted value through RandomInt.
[[gnu::always_inline]] inline int DrawUpToTotal(RandomState& random, int n) {
  if (random.Scripting()) [[unlikely]] return RandomInt(random, n);
  return WholeFromBits(random.NextBits(), n);
}
template <HeldConstants kHeld, RunSteps kSteps>
[[gnu::always_inline]] inline int DrawUpToTotal(BasicLocalRandom<kHeld, kSteps>& random, int n) {
  return WholeFromBits(random.NextBits(), n);
}
template <class Gen>
[[gnu::always_inline]] inline int DrawUpToTotal(Gen& random, int n) {
  return RandomInt(random, n);
}

// The weighted choice with a default of the third or fourth place drawn just
// before it. A positive weight always wins the choice, so the default is read
// only when none is positive: otherwise its draw is passed over.
template <bool kNoneNegative = false, class Gen>
[[gnu::always_inline]] inline int ChooseWeightedOrDrawnDefault(Gen& random, const std::array<long, 7>& weights) {
  long cumulative[7];
  const long total = CumulativeWeights<kNoneNegative>(weights, cumulative);
  if (total <= 0) [[unlikely]] {
    const int defaultPosition = RandomInt(random, 2) + 3;
    RandomInt(random, static_cast<int>(total));  // the choice's draw, which nothing can win
    return defaultPosition;
  }
  random.Skip(1);
  const int d = DrawUpToTotal(random, static_cast<int>(total));
  return FirstReaching(cumulative, d);
}

}  // namespace

namespace {

// The shooter weight's first steps, which read only the skater's own rates:
// his weight from them and the four tests of the rates against a draw each.
// The kept facts and the weighing read the same lines.
inline double ShareOfPowerPlayGoals(const StatLine& real, bool unitScores) {
  return (real.Goals > 0 && real.PPG > 0 && unitScores) ? static_cast<double>(real.PPG) / real.Goals : 0.25;
}
inline long RatesWeight(double SR1, double AR1, double cc) {
  long w = RoundW(SR1 * 10 * (1 - cc));
  w = RoundW(w - AR1 * 5);
  if (w < 0.1 * SR1) w = RoundW(0.1 * SR1);
  return w;
}
inline bool ShootsAboveBand(double SR1, double r) { return SR1 > 6 + 3 * r; }
inline bool PassesBelowBand(double AR1, double r) { return AR1 < 1.5 + r; }
inline bool PassesAboveBand(double AR1, double r) { return AR1 > 2 + 2 * r; }
inline bool PassesAboveGoals(double AR1, double GR1, double r) { return AR1 > (1.8 + 0.4 * r) * GR1; }

// A kept test: its settled bit, and the bit above it for how it comes out.
constexpr std::uint32_t kShootsSettled = 1u << 0;
constexpr std::uint32_t kPassesBelowSettled = 1u << 2;
constexpr std::uint32_t kPassesAboveSettled = 1u << 4;
constexpr std::uint32_t kPassesGoalsSettled = 1u << 6;
constexpr std::uint32_t kRealShotsSettled = 1u << 8;
// The real-shots step is taken (a middle tendency and both shot rates) where
// both sides play the same season.
constexpr std::uint32_t kRealShotsStep = 1u << 10;

// The real shots' test of the real-shots step, RandomInt(50) <= SOG - 51.
inline long RealShotsBar(const StatLine& real) { return real.SOG - 51; }

GameState::ShooterFacts ShooterFactsOf(const GameState& s, int side, int slot) {
  const PlayerRecord& pl = s.SidePlayers(side, slot);
  const StatLine& real = pl.Stats(1);
  const double SR1 = s.ShotRates(1, side, slot);
  const double SR2 = s.ShotRates(2, side, slot);
  const double AR1 = s.AssistRates(1, side, slot);
  const double GR1 = s.GoalRates(1, side, slot);
  GameState::ShooterFacts facts{};
  facts.AssistRate = AR1;
  const auto settles = [](auto test) { return test(0.0) == test(1.0); };
  const auto shoots = [&](double r) { return ShootsAboveBand(SR1, r); };
  const auto passesBelow = [&](double r) { return PassesBelowBand(AR1, r); };
  const auto passesAbove = [&](double r) { return PassesAboveBand(AR1, r); };
  const auto passesGoals = [&](double r) { return PassesAboveGoals(AR1, GR1, r); };
  const bool a1 = shoots(0.0), a2 = passesAbove(0.0);
  facts.RateTestsSettled = settles(shoots) && (!a1 || settles(passesBelow)) && settles(passesAbove) &&
                           (!a2 || settles(passesGoals));
  const long bar = RealShotsBar(real);
  facts.Marks = SettledMarks(kShootsSettled, a1, shoots(1.0)) |
                SettledMarks(kPassesBelowSettled, passesBelow(0.0), passesBelow(1.0)) |
                SettledMarks(kPassesAboveSettled, a2, passesAbove(1.0)) |
                SettledMarks(kPassesGoalsSettled, passesGoals(0.0), passesGoals(1.0)) |
                (bar < 1 || bar >= 50 ? kRealShotsSettled | (bar >= 50 ? kRealShotsSettled << 1 : 0u) : 0u) |
                (pl.ShotTendency == 3 && SR1 > 0 && SR2 > 0 ? kRealShotsStep : 0u);
  for (std::size_t u = 0; u < 2; ++u) {
    long w = RatesWeight(SR1, AR1, ShareOfPowerPlayGoals(real, u == 1));
    facts.Weight[u] = w;
    if (!facts.RateTestsSettled) continue;
    if (a1 && passesBelow(0.0)) w = RoundW(w * 0.6);
    if (a2 && passesGoals(0.0)) w = RoundW(w * 3);
    facts.AfterRateTests[u] = w;
  }
  return facts;
}

[[gnu::noinline]] const GameState::ShooterFacts& WorkOutShooterFacts(GameState& s, int side, int slot) {
  return s.ShooterFactsKept.Keep(static_cast<std::size_t>(side), slot, ShooterFactsOf(s, side, slot));
}

// The same-season test worked out from the team records, for a side or team
// number the kept season match does not cover.
[[gnu::noinline]] bool SameSeasonNow(const LeagueData& league, const GameState& s, int S) {
  const TeamRecord& ownTeam = league.Teams(s.SideTeam(S));
  return league.Rules.AlternateReality == 0 &&
         league.Teams(s.SideTeam(1)).SeasonYear == league.Teams(s.SideTeam(2)).SeasonYear &&
         ownTeam.TeamType.bytes[0] != 'D';  // the one-letter field reads "D"
}

// What the shooter weights of one draw share: the side's columns and the
// situation, read once for all the positions weighed. The sides are the play's
// offence and defence as they stand (checked when the columns are taken).
struct ShooterWeighing {
  ShooterWeighing(Game& game, int unitPowerPlayGoals)
      : s(game.State),
        league(game.League),
        S(s.OffenseSide),
        D(s.DefenseSide),
        unitPpg(unitPowerPlayGoals),
        onIce(&s.OnIce(S, 0)),
        unavailable(&std::as_const(s).Unavailable(S, 0)),
        noStick(&s.NoStick(S, 0)),
        energy(&s.Energy(S, 0)),
        players(&s.SidePlayers(S, 0)),
        shots1(&s.ShotRates(1, S, 0)),
        shots2(&s.ShotRates(2, S, 0)),
        assists1(&s.AssistRates(1, S, 0)),
        goals1(&s.GoalRates(1, S, 0)),
        skatersS(s.Skaters(S)),
        skatersD(s.Skaters(D)),
        unitScores(unitPowerPlayGoals > 0 ? 1 : 0),
        evenStrength(skatersS == skatersD),
        goaliePulledD(s.GoaliePulled(D) == 1),
        alternate(league.Rules.AlternateReality != 0),
        lateSteps(goaliePulledD || alternate),
        state(game.State),
        known(game.State.ShooterFactsKept.Known[static_cast<std::size_t>(S)]),
        factsRow(game.State.ShooterFactsKept.Slots[static_cast<std::size_t>(S)].data()) {
    // The side's kept facts go with its roster stamp.
    sameSeason = KeptSameSeason();
    GameState::ShooterFactsKeep& kept = state.ShooterFactsKept;
    const auto at = static_cast<std::size_t>(S);  // 0..2, as the columns above take it
    if (S != 1 && S != 2) {
      kept.Known[at] = 0;  // no roster to go with: nothing is kept
    } else {
      kept.Follow(at, state.RosterStamps(S));
    }
  }

  // Slot k's kept facts (k in 1..kRosterSlots), worked out at his first weighing
  // under the stamp or after his assist rate moved.
  [[gnu::always_inline]] const GameState::ShooterFacts& Facts(int k) {
    const GameState::ShooterFacts& facts = factsRow[k];
    if ((known >> k & 1u) == 0) [[unlikely]]
      return WorkOutShooterFacts(state, S, k);
#ifdef KVX_CHECK_WATCHES
    if (!(facts == ShooterFactsOf(state, S, k))) {
      std::fprintf(stderr, "shooter weights: side %d slot %d changed without WatchRoster\n", S, k);
      std::abort();
    }
#endif
    return facts;
  }

  // The same-season test of the real-shots comparison, from the game's kept
  // season match. Where that cannot answer (a side or team number outside the
  // table), it is worked out from the records only when a skater is weighed.
  [[gnu::always_inline]] bool SameSeason() {
    if (sameSeason < 0) [[unlikely]] sameSeason = SameSeasonNow() ? 1 : 0;
    return sameSeason == 1;
  }
  int KeptSameSeason() {
    if (alternate) return 0;
    return S == 1 || S == 2 ? SameSeasonTeams(state, league, S) : -1;
  }
  bool SameSeasonNow() const { return kvx::SameSeasonNow(league, s, S); }

  const GameState& s;
  const LeagueData& league;
  const int S;
  const int D;
  const int unitPpg;
  const int* const onIce;  // positions 0..6, stride of the side tables
  SideColumn<const int> unavailable, noStick, energy;
  SideColumn<const PlayerRecord> players;
  SideColumn<const double> shots1, shots2, assists1, goals1;
  const int skatersS;
  const int skatersD;
  const std::size_t unitScores;  // the unit has real power-play goals: the kept weights' index
  const bool evenStrength;
  const bool goaliePulledD;
  const bool alternate;
  const bool lateSteps;  // either of the two above
  GameState& state;  // for the kept facts
  // The side's kept facts: the bit per slot worked out at its stamp, and the slots.
  const std::uint64_t& known;
  const GameState::ShooterFacts* const factsRow;
  int sameSeason = -1;
};

// The real-shots step's factors once both its tests hold: the replayed shot
// rate against the real one, four draws and a fifth for a drawn factor.
template <class Gen>
[[gnu::always_inline]] inline long RealShotsFactors(Gen& random, long w, double SR1, double SR2) {
  auto rnd = [&] { return random.Rnd(); };
  if (SR2 > SR1 * (1.05 + 0.05 * rnd())) w = RoundW(w * 0.5);
  if (SR2 > SR1 * (1 + 0.03 * rnd())) w = RoundW(w * rnd());
  if (SR2 < SR1 * (1 - 0.03 * rnd())) w = RoundW(w * (1 + rnd()));
  if (SR2 < SR1 * (1.05 - 0.05 * rnd())) w = RoundW(w * 1.5);
  return w;
}

// A tired skater shoots less: a factor for each band of energy he is under.
inline long EnergyFactors(long w, int energy) {
  if (energy <= 69) w = RoundW(w * 0.8);
  if (energy <= 49) w = RoundW(w * 0.8);
  if (energy <= 29) w = RoundW(w * 0.8);
  return w;
}

// The energy band of EnergyFactors, 0 above 69 to 3 at 29 or below, read
// from a table of energies 0..70 (those outside it share its ends' bands).
constexpr std::array<std::uint8_t, 71> kEnergyBands = [] {
  std::array<std::uint8_t, 71> bands{};
  for (int e = 0; e <= 70; ++e)
    bands[static_cast<std::size_t>(e)] = static_cast<std::uint8_t>((e <= 69) + (e <= 49) + (e <= 29));
  return bands;
}();
[[gnu::always_inline]] inline unsigned EnergyBand(int energy) {
  return kEnergyBands[static_cast<std::size_t>(std::clamp(energy, 0, 70))];
}

// The on-ice table runs side 0..2 fastest, as the per-player tables do.
int OnIceAt(const ShooterWeighing& c, int position) { return c.onIce[static_cast<std::size_t>(position) * 3]; }

template <class Cursor>
[[gnu::always_inline]] inline long WeighShooter(ShooterWeighing& c, Cursor& random, int position) {
  if (static_cast<unsigned>(position) > 6u) [[unlikely]] ThrowIndexOutOfRange();
  const int k = OnIceAt(c, position);
  if (k <= 0 || k == c.s.PassFromSlot || c.unavailable[CheckedSlot(k)] != 0) return 0;
  const PlayerRecord& pl = c.players[k];
  const StatLine& real = pl.Stats(1);
  const StatLine& replay = pl.Stats(2);

  // The rates are read only by the steps that test them: mostly the kept facts
  // settle those steps, and rates read up front would be held for nothing.
  const GameState::ShooterFacts& facts = c.Facts(k);
  const std::size_t unitScores = c.unitScores;
  long w;
  if (facts.RateTestsSettled) {
    // Each rate test takes a draw, and its second part one whether or not it is made.
    random.Skip(4);
    w = facts.AfterRateTests[unitScores];
  } else {
    const double SR1 = c.shots1[k];
    const double AR1 = facts.AssistRate;  // the kept facts hold his rate as it is
    const double GR1 = c.goals1[k];
    w = facts.Weight[unitScores];
    const std::uint32_t marks = facts.Marks;
    {
      const bool a = KeptUniformTest(random, marks, kShootsSettled, [&](double r) { return ShootsAboveBand(SR1, r); });
      const bool b = a ? KeptUniformTest(random, marks, kPassesBelowSettled,
                                         [&](double r) { return PassesBelowBand(AR1, r); })
                       : SkipDraw(random);
      if (a && b) w = RoundW(w * 0.6);
    }
    {
      const bool a =
          KeptUniformTest(random, marks, kPassesAboveSettled, [&](double r) { return PassesAboveBand(AR1, r); });
      const bool b = a ? KeptUniformTest(random, marks, kPassesGoalsSettled,
                                         [&](double r) { return PassesAboveGoals(AR1, GR1, r); })
                       : SkipDraw(random);
      if (a && b) w = RoundW(w * 3);
    }
  }
  if (position == 4 || position == 5) w = RoundW(w * 0.65);
  // The tendency's factor comes between the steps an uneven manpower takes.
  const auto tendency = [&] {
    // The middle tendency's factor is exactly 1.
    if (pl.ShotTendency != 3) w = RoundW(w * (1 + 0.2 * (pl.ShotTendency - 3)));
  };
  if (c.evenStrength) [[likely]] {
    tendency();
  } else {
    if (c.skatersD < c.skatersS) {
      const double cc = ShareOfPowerPlayGoals(real, c.unitPpg > 0);
      if (position >= 4) {
        if (pl.Position(4) != 1 ? IntDrawAtMost(random, 7, real.PPG) : SkipDraw(random)) w = RoundW(w * 5);
        w = RoundW(w * 0.55);
        const bool a = AboveDraw(random, cc, [](double r) { return 0.2 + 0.2 * r; });
        const bool b = a ? IntDrawAtMost(random, 7, real.PPG) : SkipDraw(random);
        if (a && b) w = RoundW(w * 3);
      }
      if (c.unitPpg > 0) {
        if (BelowDraw(random, cc, [](double r) { return 0.25 - 0.1 * r; })) w = RoundW(w * 0.2);
        if (BelowDraw(random, cc, [](double r) { return 0.15 - 0.1 * r; })) w = RoundW(w * 0.2);
        if (BelowDraw(random, cc, [](double r) { return 0.1 * r; })) w = RoundW(w * 0.2);
        if (AboveDraw(random, cc, [](double r) { return 0.25 + 0.1 * r; })) w = RoundW(w * 3);
        if (AboveDraw(random, cc, [](double r) { return 0.35 + 0.1 * r; })) w = RoundW(w * 3);
        if (AboveDraw(random, cc, [](double r) { return 0.45 + 0.1 * r; })) w = RoundW(w * 3);
      }
    }
    tendency();
    {
      const bool more = c.skatersD < c.skatersS;
      const int realGoals = more ? real.PPG : real.SHG;
      const int replayGoals = more ? replay.PPG : replay.SHG;
      const double R1 = static_cast<double>(realGoals) / (real.GP + 1);
      const double R2 = static_cast<double>(replayGoals) / (replay.GP + 1);
      if (IntDrawAtMost(random, more ? 5 : 3, realGoals)) {
        const double a = R1 / (more ? 58.0 / 267.0 : 8.0 / 267.0);
        const double band = more ? 0.2 : 0.5;
        if (AtLeastDraw(random, a, [band](double r) { return 1 + band * r; }))
          w = RoundW(w * (more ? 3 : 2));
        else if (AtMostDraw(random, a, [band](double r) { return 1 - band * r; }))
          w = RoundW(w * 0.5);
      }
      // A skater without real special-team goals has no ratio to compare.
      if (R1 > 0 ? IntDrawAtMost(random, 10, replay.GP - 3) : SkipDraw(random)) {
        const double q = R2 / R1;
        if (AtLeastDraw(random, q, [](double r) { return 1 + 0.2 * r; }))
          w = RoundW(w * 0.5);
        else if (AtMostDraw(random, q, [](double r) { return 1 - 0.2 * r; }))
          w = RoundW(w * (more ? 3 : 2));
      }
    }
  }

  if ((facts.Marks & kRealShotsStep) != 0 && c.SameSeason()) {
    bool a;
    if ((facts.Marks & kRealShotsSettled) != 0) {
      random.Skip(1);
      a = (facts.Marks & kRealShotsSettled << 1) != 0;
    } else {
      a = RandomInt(random, 50) <= RealShotsBar(real);
    }
    const bool b = a ? IntDrawAtMost(random, 5, replay.SOG - 5) : SkipDraw(random);
    if (a && b) w = RealShotsFactors(random, w, c.shots1[k], c.shots2[k]);
  }
  w = EnergyFactors(w, c.energy[k]);
  if (c.lateSteps) [[unlikely]] {
    if (c.alternate) w = RoundW(w + pl.FormModifier * 0.05);
    if (c.goaliePulledD) {
      if (position == 4 || position == 5)
        w = RoundW(w * 0.3 + 1);
      else
        w = RoundW(w * 1.2 + 10);
    }
  }
  if (c.s.SticksMayBeLost && c.noStick[k] == 1) return 0;
  return w < 1 ? 1 : w;
}

}  // namespace

long ShooterWeight(Game& game, int position, int unitPowerPlayGoals) {
  ShooterWeighing weighing(game, unitPowerPlayGoals);
  DrawCursor random(game.Random);
  return WeighShooter(weighing, random, position);
}

namespace {

// The choice among the weighed places 1..last and what comes of it: the
// carrier, his place in the set play, the faceoff's own carrier. Drawn
// through `random`: a run of the generator, or the generator itself while a
// script waits (tests).
template <class Gen>
[[gnu::always_inline]] inline void PickShooter(Game& game, Gen& random, int S, int last,
                                               const std::array<long, 7>& weights) {
  GameState& s = game.State;
  s.ShooterAttempts = 0;
  for (;;) {
    ++s.ShooterAttempts;
    s.CarrierSlot = 0;
    // A shooter weight is 0 or at least 1.
    int p = ChooseWeightedOrDrawnDefault<true>(random, weights);
    int slot = s.OnIce(S, p);
    if (s.ShooterAttempts > kMaxShooterAttempts) {
      // Nobody can be drawn (an empty or short-benched side): the first
      // available skater on the ice carries, any skater when none is available,
      // and no carrier at all on an empty ice.
      p = 0;
      for (int q = 1; q <= 6 && p == 0; ++q)
        if (s.OnIce(S, q) > 0 && s.Unavailable(S, s.OnIce(S, q)) == 0 && (q < 6 || last == 6)) p = q;
      for (int q = 1; q <= 5 && p == 0; ++q)
        if (s.OnIce(S, q) > 0) p = q;
      s.CallEntry = p;
      s.CarrierSlot = p == 0 ? 0 : s.OnIce(S, p);
      if (p > 0) s.SetPlayPosition(p) = 5;
      SetPlayerName(s.CarrierName, s, S, s.CarrierSlot);
      return;
    }
    if (slot <= 0) continue;
    if (s.ShooterAttempts < 500 && !HasStick(s, S, slot)) continue;

    s.CallEntry = p;
    s.CarrierSlot = slot;
    int spot = 5;
    if (s.CurrentPlayState == play::kOffenseShooter)
      spot = RandomInt(random, 10) <= 3 ? 5 : 4;
    else if (s.CurrentPlayState == play::kOffenseZone)
      spot = p <= 3 ? 1 : 5;
    s.SetPlayPosition(p) = spot;

    if (s.AfterFaceoff == 1) {
      if (s.FaceoffStrategy == play::kDrawForward) {
        int q = 0;
        for (int tries = 0; tries < 100 && q == 0; ++tries) {
          const int r = RandomInt(random, 3);
          if (s.OnIce(S, r) > 0) q = r;
        }
        if (q > 0) {
          s.CallEntry = q;
          s.CarrierSlot = s.OnIce(S, q);
          s.SetPlayPosition(q) = 1;
        }
      } else {
        const int q = RandomInt(random, 2) + 3;
        // An empty defence spot keeps the drawn carrier rather than none.
        if (s.OnIce(S, q) > 0) {
          s.CallEntry = q;
          s.CarrierSlot = s.OnIce(S, q);
          s.SetPlayPosition(q) = 5;
        }
      }
    }
    writer::SetText(s.CarrierName, s.PlayerNames(S, s.CarrierSlot));
    if (std::as_const(s).Unavailable(S, s.CarrierSlot) == 1) continue;
    return;
  }
}

// The search of FindShooter, its weighing drawn on a run of the generator (its
// state kept in a register) or, with `kOnScript`, on the generator itself while a
// script waits (tests).
template <bool kOnScript>
[[gnu::always_inline]] inline void SearchShooter(Game& game, int S, int unitPpg) {
  GameState& s = game.State;
  std::array<long, 7> weights{};
  const int last = ExtraAttackerOn(s, S) ? 6 : 5;
  if constexpr (kOnScript) {
    {
      ShooterWeighing weighing(game, unitPpg);
      DrawCursor random(game.Random);
      for (int p = 1; p <= last; ++p) weights[p] = WeighShooter(weighing, random, p);
    }
    PickShooter(game, game.Random, S, last, weights);
  } else {
    // The choice is drawn on the weighing's run, its draws passed over first.
    HeldMixLocalRandom generator(game.Random);
    {
      ShooterWeighing weighing(game, unitPpg);
      BasicDrawCursor<HeldMixLocalRandom> random(generator);
      for (int p = 1; p <= last; ++p) weights[p] = WeighShooter(weighing, random, p);
    }
    PickShooter(game, generator, S, last, weights);
  }
}

// Whether the unit in places 1..5 has real power-play goals (the weighing
// reads only that of their number): the first skater who has some settles it.
// Its slots and records are read through the side's columns.
int UnitPowerPlayGoals(const GameState& s, int S) {
  const int* const onIce = &s.OnIce(S, 0);  // positions 0..6, a side table's stride apart
  constexpr std::size_t kStride = decltype(s.OnIce)::Count1;
  const SideColumn<const PlayerRecord> players = ColumnOf(s.SidePlayers, S);
  for (int p = 1; p <= 5; ++p) {
    const int k = onIce[static_cast<std::size_t>(p) * kStride];
    if (k > 0)
      if (const int ppg = players[CheckedSlot(k)].Stats(1).PPG; ppg != 0) return ppg;
  }
  return 0;
}

// The entry of a kept group for `key` under `stamp` in a table of two-way
// sets (a set is two neighbouring entries; `older` holds, per set, which of
// them was not used last): a side's lines and pairs come round in a few
// groups, and two of them landing on one place of a direct table would push
// each other out at every turn. `kept` tells whether the entry returned holds
// the key; otherwise it is the set's older entry, to be filled.
template <class Entry, std::size_t N>
[[gnu::always_inline]] inline Entry& TwoWayEntry(std::array<Entry, N>& table, std::array<std::uint8_t, N / 2>& older,
                                                 std::uint64_t key, std::uint64_t stamp, bool& kept) {
  static_assert(std::has_single_bit(N) && N >= 4);
  constexpr int kSetBits = std::countr_zero(N / 2);
  const auto set = static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> (64 - kSetBits));
  const auto holds = [&](const Entry& e) { return e.Used && e.Key == key && e.Stamp == stamp; };
  std::size_t at;
  if (holds(table[2 * set])) {
    at = 0;
    kept = true;
  } else if (holds(table[2 * set + 1])) {
    at = 1;
    kept = true;
  } else {
    at = older[set] & 1u;
    kept = false;
  }
  older[set] = static_cast<std::uint8_t>(at ^ 1u);
  return table[2 * set + at];
}

using ShooterPlace = GameState::ShooterPlace;

// Kinds of a kept shooter place.
constexpr std::uint8_t kPlaceWeighed = 1;       // a skater available today
constexpr std::uint8_t kPlaceOneTurn = 2;  // one rate test at most turns his outcome (TurnTest)
constexpr std::uint8_t kPlaceRealShots = 4;     // the real-shots step is taken where both sides play one season
constexpr std::uint8_t kPlaceRealSettled = 8;   // its first test is settled
constexpr std::uint8_t kPlaceRealHolds = 16;    // and holds

// The first bits of a draw (the draw is bits / 2^24) at which `test` comes out
// otherwise than at 0, for a test whose outcome turns at most once over the
// draw's range; kNoTurn when it never does. `estimate` is where the bounds
// put the turn: the bits there are checked, and searched for when they are
// not the turn (a rounding at the edge).
template <class Test>
std::uint32_t TurnOf(Test test, double estimate) {
  constexpr std::uint32_t kTop = ShooterPlace::kNoTurn;
  const bool low = test(0.0);
  const auto turned = [&](std::uint32_t bits) { return test(static_cast<double>(bits) * (1.0 / 16777216.0)) != low; };
  if (estimate >= 0 && estimate <= 1) {
    const auto at = static_cast<std::uint32_t>(std::ceil(estimate * 16777216.0));
    if ((at == 0 || !turned(at - 1)) && (at == kTop || turned(at))) return at;
  }
  std::uint32_t from = 0, to = kTop;  // the turn lies in from..to
  while (from < to) {
    const std::uint32_t mid = from + (to - from) / 2;
    if (turned(mid))
      to = mid;
    else
      from = mid + 1;
  }
  return from;
}

// The rate tests' outcome as the weight reads it: bit 0 for the factor of 0.6
// (the first test and the second), bit 1 for the factor of 3 (the third and
// the fourth), from the four tests' outcomes a bit each.
constexpr unsigned RateOutcome(unsigned tests) {
  const unsigned both = tests & tests >> 1;
  return (both & 1u) | (both >> 1 & 2u);
}

// Skater k at place p kept into `place`, weighed at even strength, with
// neither goalie pulled nor the alternate rules, as WeighShooter weighs him.
// Only what the kept weighing reads of the place is written.
void KeepShooterPlace(ShooterWeighing& c, int p, int k, ShooterPlace& place) {
  place.Slot = k;
  place.Kind = 0;
  if (k <= 0 || c.unavailable[CheckedSlot(k)] != 0) return;
  place.Kind = kPlaceWeighed;
  const GameState::ShooterFacts& facts = c.Facts(k);
  const PlayerRecord& pl = c.players[k];
  const double SR1 = c.shots1[k];
  const double AR1 = facts.AssistRate;
  const double GR1 = c.goals1[k];
  const std::uint32_t marks = facts.Marks;
  unsigned lows = 0, turning = 0;
  const auto keep = [&](int i, std::uint32_t settledBit, auto test, double estimate) {
    const bool settled = (marks & settledBit) != 0;
    const bool low = settled ? (marks & settledBit << 1) != 0 : test(0.0);
    place.Turns[static_cast<std::size_t>(i)] = settled ? ShooterPlace::kNoTurn : TurnOf(test, estimate);
    lows |= static_cast<unsigned>(low) << i;
    turning |= static_cast<unsigned>(!settled) << i;
  };
  keep(0, kShootsSettled, [&](double r) { return ShootsAboveBand(SR1, r); }, (SR1 - 6) / 3);
  keep(1, kPassesBelowSettled, [&](double r) { return PassesBelowBand(AR1, r); }, AR1 - 1.5);
  keep(2, kPassesAboveSettled, [&](double r) { return PassesAboveBand(AR1, r); }, (AR1 - 2) / 2);
  keep(3, kPassesGoalsSettled, [&](double r) { return PassesAboveGoals(AR1, GR1, r); }, (AR1 / GR1 - 1.8) / 0.4);
  place.Lows = static_cast<std::uint8_t>(lows);
  // A test's draw decides the outcome only when it turns and its partner can
  // hold (a partner settled false makes the pair false throughout). Mostly
  // one test at most does: its draw's bits alone then pick the outcome.
  const unsigned canHold = lows | turning;
  const unsigned deciding = ((canHold & 3u) == 3u ? turning & 3u : 0u) | ((canHold & 12u) == 12u ? turning & 12u : 0u);
  place.TurnTest = 0;
  place.TurnOutcome = {};
  place.TurnAhead = DrawCount(1);
  place.TurnWide = 0;
  if (std::popcount(deciding) <= 1) {
    const unsigned test = deciding != 0 ? static_cast<unsigned>(std::countr_zero(deciding)) : 0u;
    place.Kind |= kPlaceOneTurn;
    place.TurnTest = static_cast<std::uint8_t>(test);
    place.TurnAhead = DrawCount(test + 1u);
    place.TurnOutcome[0] = static_cast<std::uint8_t>(RateOutcome(lows));
    place.TurnOutcome[1] = static_cast<std::uint8_t>(RateOutcome(lows ^ (deciding != 0 ? 1u << test : 0u)));
    // Its turn moved up to the draw's whole mixed value. A turn past the last
    // bits (a test that turns only at 1) is never reached: both outcomes are
    // then the first one, whatever the bound.
    const std::uint32_t turn = place.Turns[test];
    if (turn >= ShooterPlace::kNoTurn) place.TurnOutcome[1] = place.TurnOutcome[0];
    else place.TurnWide = std::uint64_t{turn} << 40;
  }
  // The outcomes the tests can come to: a test that may hold turns or holds throughout.
  const unsigned reachable = RateOutcome(lows | turning);
  for (unsigned outcome = 0; outcome < 4; ++outcome) {
    if ((outcome & ~reachable) != 0) continue;
    long w = facts.Weight[c.unitScores];
    if ((outcome & 1u) != 0) w = RoundW(w * 0.6);
    if ((outcome & 2u) != 0) w = RoundW(w * 3);
    if (p == 4 || p == 5) w = RoundW(w * 0.65);
    if (pl.ShotTendency != 3) w = RoundW(w * (1 + 0.2 * (pl.ShotTendency - 3)));
    place.Weight[outcome] = w;
    // The energy bands, above 69, 50..69, 30..49 and 29 or below, each a
    // factor of 0.8 more, as EnergyFactors takes them.
    for (std::size_t band = 0; band < 4; ++band) {
      place.Finished[outcome][band] = w < 1 ? 1 : w;
      w = RoundW(w * 0.8);
    }
  }
  place.RealShotsWide = 0;
  if ((marks & kRealShotsStep) != 0) {
    place.Kind |= kPlaceRealShots;
    if ((marks & kRealShotsSettled) != 0) {
      place.Kind |= kPlaceRealSettled;
      if ((marks & kRealShotsSettled << 1) != 0) place.Kind |= kPlaceRealHolds;
    } else {
      // RandomInt(50) <= bar, for a bar of 1..49: the draw's whole part is
      // below the bar, its bits below a bound that is under 2^24, moved up
      // to the draw's whole mixed value.
      const auto bar = static_cast<std::uint64_t>(RealShotsBar(pl.Stats(1)));
      place.RealShotsWide = (bar * 16777216u + 49) / 50 << 40;
    }
  }
}

// Where a place's skater is kept: on the points or not, then whether his
// unit has real power-play goals.
[[gnu::always_inline]] inline std::size_t ShooterPlaceKind(int p, bool unitScores) {
  return (p == 4 || p == 5 ? 2u : 0u) + static_cast<std::size_t>(unitScores);
}

// Skater k of side S at place p worked out into his kept place.
[[gnu::noinline]] const ShooterPlace& WorkOutShooterPlace(Game& game, int S, int p, int k, int unitPpg) {
  ShooterWeighing weighing(game, unitPpg);
  GameState::ShooterPlacesKeep& kept = game.State.ShooterPlacesKept;
  const auto side = static_cast<std::size_t>(S - 1);
  const std::size_t kind = ShooterPlaceKind(p, unitPpg > 0);
  ShooterPlace& place = kept.Slots[side][static_cast<std::size_t>(CheckedSlot(k))][kind];
  KeepShooterPlace(weighing, p, k, place);
  kept.Known[side][kind] |= std::uint64_t{1} << k;
  return place;
}

#ifdef KVX_CHECK_WATCHES
// The checking build works a kept place out afresh and stops the program when
// what the kept weighing reads of it differs: a figure changed without the
// roster being marked.
void CheckKeptShooterPlace(Game& game, const ShooterPlace& kept, int S, int p, int k, int unitPpg) {
  ShooterWeighing weighing(game, unitPpg);
  ShooterPlace fresh;
  KeepShooterPlace(weighing, p, k, fresh);
  bool same = fresh.Slot == kept.Slot && fresh.Kind == kept.Kind;
  if (same && (kept.Kind & kPlaceWeighed) != 0) {
    same = fresh.Lows == kept.Lows && fresh.Turns == kept.Turns && fresh.RealShotsWide == kept.RealShotsWide;
    if ((kept.Kind & kPlaceOneTurn) != 0)
      same = same && fresh.TurnTest == kept.TurnTest && fresh.TurnOutcome == kept.TurnOutcome &&
             fresh.TurnAhead == kept.TurnAhead && fresh.TurnWide == kept.TurnWide;
    unsigned turning = 0;
    for (std::size_t i = 0; i < 4; ++i) turning |= static_cast<unsigned>(kept.Turns[i] != ShooterPlace::kNoTurn) << i;
    const unsigned reachable = RateOutcome(kept.Lows | turning);
    for (unsigned outcome = 0; outcome < 4 && same; ++outcome)
      if ((outcome & ~reachable) == 0)
        same = fresh.Weight[outcome] == kept.Weight[outcome] && fresh.Finished[outcome] == kept.Finished[outcome];
  }
  if (!same) {
    std::fprintf(stderr, "shooter place: side %d slot %d weighed from a figure changed without WatchRoster\n", S, k);
    std::abort();
  }
}
#endif

// The key of a group's entry: six bits a place (none past `last`), then the
// last place weighed and whether the teams play one season; 0 when a place
// holds a slot out of the roster (the group is then weighed as it stands,
// which reads the slot and fails as a checked read).
[[gnu::always_inline]] inline std::uint64_t ShooterGroupKey(const GameState& s, int S, int last, bool sameSeason) {
  const int* const onIce = &s.OnIce(S, 0);  // positions 0..6, a side table's stride apart
  constexpr std::size_t kStride = decltype(s.OnIce)::Count1;
  // Every place is read and tested, the sixth held to none without an extra
  // attacker (`last` is 5 or 6): one jump for the group's slots, none per place.
  const int sixth = SixthPlaceMask(last == 6);
  std::uint64_t key = 0;
  unsigned outside = 0;
#pragma GCC unroll 6
  for (int p = 1; p <= 6; ++p) {
    const int k = onIce[static_cast<std::size_t>(p) * kStride] & (p < 6 ? -1 : sixth);
    outside |= static_cast<unsigned>(static_cast<unsigned>(k) > static_cast<unsigned>(kRosterSlots));
    key |= static_cast<std::uint64_t>(static_cast<unsigned>(k) & 63u) << (6 * (p - 1));
  }
  if (outside != 0) return 0;
  static_assert(kRosterSlots < 64);
  return key | std::uint64_t{1} << 36 | static_cast<std::uint64_t>(last == 6) << 37 |
         static_cast<std::uint64_t>(sameSeason) << 38;
}

// The places of the side's on-ice group copied into `group` from its
// skaters' kept places, worked out where they are not kept.
[[gnu::noinline]] void TakeShooterGroup(Game& game, GameState::ShooterGroup& group, int S, int last) {
  GameState& s = game.State;
  const int unitPpg = UnitPowerPlayGoals(s, S);
  const auto side = static_cast<std::size_t>(S - 1);
  for (int p = 1; p <= last; ++p) {
    ShooterPlace& place = group.Places[static_cast<std::size_t>(p)];
    const int k = s.OnIce(S, p);
    if (k <= 0) {
      place.Slot = k;
      place.Kind = 0;
      continue;
    }
    const std::size_t kind = ShooterPlaceKind(p, unitPpg > 0);
    const GameState::ShooterPlacesKeep& kept = s.ShooterPlacesKept;
    place = (kept.Known[side][kind] >> k & 1u) != 0 ? kept.Slots[side][static_cast<std::size_t>(k)][kind]
                                                    : WorkOutShooterPlace(game, S, p, k, unitPpg);
  }
}

// The side's on-ice group, its places copied first when it is not kept;
// nullptr when a place holds a slot out of the roster.
const GameState::ShooterGroup* KeptShooterGroup(Game& game, int S, int last, bool sameSeason) {
  GameState& s = game.State;
  const std::uint64_t key = ShooterGroupKey(s, S, last, sameSeason);
  if (key == 0) return nullptr;
  const auto side = static_cast<std::size_t>(S - 1);
  const std::uint64_t stamp = s.RosterStamps(S);
  s.ShooterPlacesKept.Follow(side, stamp);
  const std::uint32_t forgets = s.ShooterPlacesKept.Forgets[side];
  bool kept = false;
  GameState::ShooterGroup& group = TwoWayEntry(s.ShooterGroups[side], s.ShooterGroupOlder[side], key, stamp, kept);
  if (!kept || group.Forgets != forgets) [[unlikely]] {
    TakeShooterGroup(game, group, S, last);
    group.Key = key;
    group.Stamp = stamp;
    group.Forgets = forgets;
    group.Used = true;
    return &group;
  }
#ifdef KVX_CHECK_WATCHES
  const int unitPpg = UnitPowerPlayGoals(s, S);
  for (int p = 1; p <= last; ++p) {
    const ShooterPlace& place = group.Places[static_cast<std::size_t>(p)];
    if (place.Slot != s.OnIce(S, p) || (place.Slot <= 0 && place.Kind != 0)) {
      std::fprintf(stderr, "shooter group: side %d place %d holds another skater\n", S, p);
      std::abort();
    }
    if (place.Slot > 0) CheckKeptShooterPlace(game, place, S, p, place.Slot, unitPpg);
  }
#endif
  return &group;
}

// The real-shots step's factors and the energy's, for a skater both of whose
// real-shots tests held: out of line, as the replayed shots mostly settle the
// step before either of its values is read.
[[gnu::noinline]] long RealShotsWeight(HeldMixLocalRandom& random, long w, double SR1, double SR2, int energy) {
  w = EnergyFactors(RealShotsFactors(random, w, SR1, SR2), energy);
  return w < 1 ? 1 : w;
}

// The shooter weights of places 1..last from a kept group, drawn on the
// caller's run: each place's tests' draws, then the live inputs (the passer,
// the replayed shots, his energy and his stick). The places are laid out one
// after another, the sixth behind one test: a loop over five or six ended on
// a jump the draws before it left no branch able to foresee.
[[gnu::noinline]] void WeighKeptShooterGroup(const Game& game, HeldMixLocalRandom& random,
                                             const GameState::ShooterGroup& group, int S, int last, bool sameSeason,
                                             std::array<long, 7>& weights) {
  const GameState& s = game.State;
  const int passer = s.PassFromSlot;
  const SideColumn<const int> energy(&s.Energy(S, 0));
  // A kept place's slot is in the roster (its group's key says so).
  const SideColumn<const PlayerRecord> players = ColumnOf(s.SidePlayers, S);
  const auto weigh = [&](int p) __attribute__((always_inline)) {
    const ShooterPlace& place = group.Places[static_cast<std::size_t>(p)];
    const int k = place.Slot;
    long w = 0;
    // Tests that go either way from place to place are joined into one jump.
    if (((place.Kind & kPlaceWeighed) != 0) & (k != passer)) {
      unsigned outcome;
      if ((place.Kind & kPlaceOneTurn) != 0) [[likely]] {
        // The deciding test's draw read ahead, without a jump on whether the
        // place has one: a place whose tests are settled has both outcomes
        // alike. How far ahead and its turn are kept as the run reads them.
        const std::uint64_t wide = random.WideAhead(place.TurnAhead);
        random.Skip(4);
        outcome = place.TurnOutcome[wide >= place.TurnWide ? 1 : 0];
      } else {
        unsigned tests = 0;
        for (std::size_t i = 0; i < 4; ++i) tests |= static_cast<unsigned>(random.NextBits() >= place.Turns[i]) << i;
        outcome = RateOutcome(tests ^ place.Lows);
      }
      bool realShots = false;
      if (((place.Kind & kPlaceRealShots) != 0) & sameSeason) {
        // Both tests take a draw, the real shots' first. The replayed shots'
        // test, RandomInt(5) <= SOG - 5, fails whatever its draw for a skater
        // with fewer than six, and neither value is then read.
        const long replayBar = players[k].Stats(2).SOG - 5;
        if (replayBar < 1) {
          random.Skip(2);
        } else {
          bool a;
          if ((place.Kind & kPlaceRealSettled) != 0) {
            random.Skip(1);
            a = (place.Kind & kPlaceRealHolds) != 0;
          } else {
            a = random.NextWide() < place.RealShotsWide;
          }
          const bool b = IntDrawAtMost(random, 5, replayBar);
          realShots = a && b;
        }
      }
      const int e = energy[k];
      if (realShots) [[unlikely]]
        w = RealShotsWeight(random, place.Weight[outcome], s.ShotRates(1, S, k), s.ShotRates(2, S, k), e);
      else
        w = place.Finished[outcome][EnergyBand(e)];
    }
    weights[static_cast<std::size_t>(p)] = w;
  };
  weigh(1);
  weigh(2);
  weigh(3);
  weigh(4);
  weigh(5);
  if (last == 6) weigh(6);
  // One without his stick weighs nothing; mostly no stick is lost and the
  // table is not read.
  if (s.SticksMayBeLost) [[unlikely]] {
    for (int p = 1; p <= last; ++p)
      if (s.NoStick(S, group.Places[static_cast<std::size_t>(p)].Slot) == 1) weights[static_cast<std::size_t>(p)] = 0;
  }
}

// The search of FindShooter at even strength, with neither goalie pulled nor
// the alternate rules, for a group that can be kept: the weights read the
// skaters' kept places. False (nothing drawn) when it cannot.
bool SearchShooterKept(Game& game, int S) {
  GameState& s = game.State;
  const int last = ExtraAttackerOn(s, S) ? 6 : 5;
  int sameSeason = SameSeasonTeams(s, game.League, S);
  if (sameSeason < 0) [[unlikely]] sameSeason = SameSeasonNow(game.League, s, S) ? 1 : 0;
  const GameState::ShooterGroup* group = KeptShooterGroup(game, S, last, sameSeason == 1);
  if (group == nullptr) return false;
  std::array<long, 7> weights{};
  // No script waits here (see FindShooter): the weighing and the choice
  // are drawn on one run.
  HeldMixLocalRandom random(game.Random);
  WeighKeptShooterGroup(game, random, *group, S, last, sameSeason == 1, weights);
  PickShooter(game, random, S, last, weights);
  return true;
}

// The search on a script, out of line: a second inline copy of the weighing
// would sit among the common road's code at every play.
[[gnu::noinline, gnu::cold]] void SearchShooterOnScript(Game& game, int S, int unitPpg) {
  SearchShooter<true>(game, S, unitPpg);
}

}  // namespace

void FindShooter(Game& game) {
  const GameState& s = game.State;
  if (s.PreviewMode == 1) return;
  if (s.ManualResult == 1 && s.CarrierSlot > 0) return;
  const int S = s.OffenseSide == 2 ? 2 : 1;
  if (game.Random.Scripting()) [[unlikely]] {
    SearchShooterOnScript(game, S, UnitPowerPlayGoals(s, S));
    return;
  }
  // Even strength, with neither goalie pulled nor the alternate rules, the
  // weights read only the kept group and the live inputs.
  // Its tests are joined into one jump once the defence is a side.
  // A defence that is no side reads side 1's figures instead, and takes the
  // search below.
  const bool defenceIsSide = static_cast<unsigned>(s.DefenseSide - 1) < 2u;
  const int D = defenceIsSide ? s.DefenseSide : 1;
  const unsigned kept = static_cast<unsigned>(defenceIsSide) & static_cast<unsigned>(s.OffenseSide == S) &
                        static_cast<unsigned>(s.Skaters(S) == s.Skaters(D)) &
                        static_cast<unsigned>(s.GoaliePulled(D) != 1) &
                        static_cast<unsigned>(game.League.Rules.AlternateReality == 0);
  if (kept != 0 && SearchShooterKept(game, S)) return;
  SearchShooter<false>(game, S, UnitPowerPlayGoals(s, S));
}

void FindBestShooterOffIce(Game& game) {
  GameState& s = game.State;
  const int S = s.OffenseSide == 2 ? 2 : 1;
  long best = 0;
  s.CarrierSlot = 0;
  for (int slot = 1; slot <= kRosterSlots; ++slot) {
    if (!s.IsGamePlayer(S, slot) || s.Unavailable(S, slot) != 0 || s.InjuryState.View()(S, slot) != 0 || s.ShotFlag(S, slot) != 0)
      continue;
    const PlayerRecord& p = s.SidePlayers(S, slot);
    const long score = p.ShootoutOrder * 1000L + p.PenShot * 100L + p.ShotOut + game.RandomInt(5);
    if (s.CarrierSlot == 0 || score > best) {
      best = score;
      s.CarrierSlot = slot;
    }
  }
  SetPlayerName(s.CarrierName, s, S, s.CarrierSlot);
}

namespace {

// Draws through a cursor and notes how many went by and whether any value had
// to be drawn: a weight worked out without a drawn value depends only on its
// figures, so it can be kept with them.
template <class Cursor>
class CountedDraws {
 public:
  explicit CountedDraws(Cursor& cursor) : cursor_(cursor) {}
  CountedDraws(const CountedDraws&) = delete;
  CountedDraws& operator=(const CountedDraws&) = delete;

  void Skip(std::uint64_t n) {
    cursor_.Skip(n);
    draws_ += static_cast<std::uint32_t>(n);
  }
  double Rnd() {
    ++draws_;
    drawn_ = true;
    return cursor_.Rnd();
  }
  int Int(int n) {
    ++draws_;
    drawn_ = true;
    return RandomInt(cursor_, n);
  }
  bool Drawn() const { return drawn_; }
  std::uint32_t Draws() const { return draws_; }

 private:
  Cursor& cursor_;
  std::uint32_t draws_ = 0;
  bool drawn_ = false;
};

template <class Cursor>
int RandomInt(CountedDraws<Cursor>& draws, int n) {
  return draws.Int(n);
}

// A generator for weighing a skater only to learn whether his weight needs a
// drawn value, and the weight when it needs none: which draws are passed over
// follows from the figures alone, so no value of the real generator is read.
struct WeighingOnly {
  double Rnd() { return 0.0; }
  void Skip(std::uint64_t) {}
};
int RandomInt(WeighingOnly&, int) { return 1; }
using WeighingCursor = BasicDrawCursor<WeighingOnly>;

// Flags of a primary assist weight's situation.
constexpr unsigned kCarrierSet = 1, kBestOnIce = 2, kBestIsOther = 4, kReplayGames = 8, kNotAhead = 16, kPointMan = 32,
                   kBestAboveBandLow = 64, kBestAboveBandHigh = 128;

// The band the best assist rate on the ice is tested against, for the draw r.
double BestAssistBand(double r) { return 2.5 + 1.5 * r; }

// Where the best assist rate on the ice lies against both ends of the band:
// it enters a primary weight only through tests against the band, so a rate
// on the same side of both ends settles those tests alike, and a kept weight
// depends on the side, not the rate. Capping a rate at 7 leaves it where it was.
unsigned BestRateSide(double bestAR1) {
  return (bestAR1 > BestAssistBand(0.0) ? kBestAboveBandLow : 0u) | (bestAR1 > BestAssistBand(1.0) ? kBestAboveBandHigh : 0u);
}

// The primary assist weight of a skater before its finishing touches, from
// the figures kept in `memo` (set by the caller), drawing through `random`;
// `base` is his weight before the tests. Keeps the weight in `memo` when no
// value had to be drawn.
template <class Cursor>
[[gnu::noinline]] long PrimaryAssistWeight(Cursor& cursor, GameState::AssistWeightMemo& memo, long base) {
  CountedDraws<Cursor> random(cursor);
  const double AR1 = memo.ar1, AR2 = memo.ar2, GR1 = memo.gr1, SR1 = memo.sr1, bestAR1 = memo.bestAr1;
  const unsigned flags = memo.flags;
  long x = base;
  const auto goalsBand = [GR1](double r) { return (1.6 + 0.6 * r) * GR1; };
  if (AboveDraw(random, AR1, [](double r) { return 2.5 + 1.5 * r; })) x = RoundW(x * 5);
  if (AboveDraw(random, AR1, goalsBand)) x = RoundW(x * 5);
  {
    const bool a = AboveDraw(random, AR1, [](double r) { return 2.5 + r; });
    const bool b = a ? AboveDraw(random, AR1, goalsBand) : SkipDraw(random);
    if (a && b) x = RoundW(x * 5);
  }
  {
    const bool a = AboveDraw(random, AR1, [](double r) { return 2 + 1.5 * r; });
    const bool b = a ? AboveDraw(random, SR1, [](double r) { return 7 + 4 * r; }) : SkipDraw(random);
    if (a && b) x = RoundW(x * 5);
  }
  {
    const bool a = AboveDraw(random, AR1, [](double r) { return 3 + r; });
    const bool b = a ? AboveDraw(random, SR1, [](double r) { return 8 + 4 * r; }) : SkipDraw(random);
    if (a && b) x = RoundW(x * 5);
  }
  if ((flags & kBestIsOther) != 0 && AboveDraw(random, bestAR1, BestAssistBand)) x = RoundW(x * 0.5);
  if ((flags & kReplayGames) != 0) {
    if (AboveDraw(random, AR2, [AR1](double r) { return AR1 * (1.03 + 0.05 * r); })) x = RoundW(x * 0.5);
    if (AboveDraw(random, AR2, [AR1](double r) { return AR1 * (1 + 0.03 * r); })) x = RoundW(x * random.Rnd());
    if (BelowDraw(random, AR2, [AR1](double r) { return AR1 * (1 - 0.03 * r); })) x = RoundW(x * (1 + random.Rnd()));
    if (BelowDraw(random, AR2, [AR1](double r) { return AR1 * (1.03 - 0.05 * r); })) x = RoundW(x * 3);
  }
  {
    const bool a = (flags & kNotAhead) != 0;
    const bool b = a ? SkipDraw(random) : RandomInt(random, 100) <= 4;
    if (a || b) {
      x = RoundW(x * 0.5);
      if (IntDrawAtLeast(random, 10, memo.year - 1965)) x = RoundW(x * 0.5);
      if (BelowDraw(random, AR1, [](double r) { return 0.5 * r; })) x = RoundW(x * 0.5);
    }
  }
  if ((flags & kPointMan) != 0) {
    if ((flags & kBestOnIce) != 0 && AboveDraw(random, bestAR1, BestAssistBand))
      x = RoundW(x * 1.5);
    else
      x = RoundW(x * 2.5);
  }
  memo.settled = !random.Drawn();
  memo.draws = random.Draws();
  memo.weight = x;
  return x;
}

// Flags of a secondary assist weight's situation.
constexpr unsigned kSecondCarrierSet = 1, kSecondReplayGames = 2, kSecondPoint = 4, kSecondNotAhead = 8,
                   kSecondDefenceman = 16;

// The secondary assist weight of a skater before its finishing touches, from
// the figures kept in `memo` (set by the caller), drawing through `random`;
// `base` is his weight before the tests. Keeps the weight in `memo` when no
// value had to be drawn.
template <class Cursor>
[[gnu::noinline]] long SecondAssistWeight(Cursor& cursor, GameState::SecondAssistWeightMemo& memo, long base) {
  CountedDraws<Cursor> random(cursor);
  const double AR1 = memo.ar1, AR2 = memo.ar2;
  const unsigned flags = memo.flags;
  long x = base;
  if (IntDrawAtMost(random, 2, memo.assists - 2)) x = RoundW(x * 0.5);
  if ((flags & kSecondPoint) != 0) x = RoundW(x * 0.2);
  if ((flags & kSecondReplayGames) != 0) {
    if (AboveDraw(random, AR2, [AR1](double r) { return AR1 * (1 + 0.1 * r); })) x = RoundW(x * random.Rnd());
    if (BelowDraw(random, AR2, [AR1](double r) { return AR1 * (1 - 0.1 * r); })) x = RoundW(x * (1 + random.Rnd()));
  }
  {
    const bool a = (flags & kSecondNotAhead) != 0;
    const bool b = !a && (flags & kSecondDefenceman) != 0;
    const bool c = a || b ? SkipDraw(random) : RandomInt(random, 100) <= 40;
    if (a || b || c) {
      x = RoundW(x * 0.5);
      if (IntDrawAtLeast(random, 10, memo.year - 1965)) x = RoundW(x * 0.5);
    }
  }
  memo.settled = !random.Drawn();
  memo.draws = random.Draws();
  memo.weight = x;
  return x;
}

#ifdef KVX_CHECK_WATCHES
// The checking build works a kept primary assist weight out afresh with the
// best rate on the ice as it is now, without the generator, and stops the
// program when the kept one differs.
void CheckKeptPrimaryAssistWeight(const GameState::AssistWeightMemo& kept, double bestAR1, long base, int side,
                                  int slot) {
  WeighingOnly generator;
  WeighingCursor scratchCursor(generator);
  GameState::AssistWeightMemo fresh = kept;
  fresh.bestAr1 = bestAR1;
  const long weight = PrimaryAssistWeight(scratchCursor, fresh, base);
  if (weight != kept.weight || fresh.draws != kept.draws || !fresh.settled) {
    std::fprintf(stderr, "primary assist weight memo: side %d slot %d kept %ld, works out to %ld\n", side, slot,
                 kept.weight, weight);
    std::abort();
  }
}

// The checking build works a kept secondary assist weight out afresh, without
// the generator, and stops the program when the kept one differs.
void CheckKeptSecondAssistWeight(const GameState::SecondAssistWeightMemo& kept, long base, int side, int slot) {
  WeighingOnly generator;
  WeighingCursor scratchCursor(generator);
  GameState::SecondAssistWeightMemo fresh = kept;
  const long weight = SecondAssistWeight(scratchCursor, fresh, base);
  if (weight != kept.weight || fresh.draws != kept.draws || !fresh.settled) {
    std::fprintf(stderr, "secondary assist weight memo: side %d slot %d kept %ld, works out to %ld\n", side, slot,
                 kept.weight, weight);
    std::abort();
  }
}
#endif

// The skater at `position`, or the stick substitute when he has lost his stick:
// position 4, or 5 when 4 has no stick either. Updates `position`.
int StickSubstitute(const GameState& s, int S, int& position) {
  int slot = s.OnIce(S, position);
  if (slot > 0 && !HasStick(s, S, slot)) {
    position = 4;
    if (s.OnIce(S, 4) > 0 && !HasStick(s, S, s.OnIce(S, 4))) position = 5;
    slot = s.OnIce(S, position);
  }
  return slot;
}

}  // namespace

namespace {

// What the primary weights of a play share: the best assist rate on the ice
// (his slot, and where his rate lies against the band its tests read) and the
// flags that are the same for every skater.
struct AssistSituation {
  int best = 0;
  unsigned bestSide = 0;
  unsigned situation = 0;
  bool ahead = false;
  bool carrierSet = false;
};

AssistSituation AssistSituationOf(const GameState& s, int S, bool carrierSet) {
  const int D = GameState::OtherSide(S);
  AssistSituation a;
  double bestRate = 0.0;  // the best's assist rate, read once
  const int* const onIce = &s.OnIce(S, 0);  // positions 0..6, a side table's stride apart
  constexpr std::size_t kStride = decltype(s.OnIce)::Count1;
  const SideColumn<const double> assistRates = ColumnOf(s.AssistRates.kinds(1), S);
  for (int p = 1; p <= 5; ++p) {
    const int k = onIce[static_cast<std::size_t>(p) * kStride];
    if (k <= 0) continue;
    if (a.best == 0) {
      a.best = k;
      bestRate = assistRates[CheckedSlot(k)];
    } else if (const double rate = assistRates[CheckedSlot(k)]; rate > bestRate) {
      a.best = k;
      bestRate = rate;
    }
  }
  a.bestSide = BestRateSide(bestRate);
  a.situation = (carrierSet ? kCarrierSet : 0u) | (a.best > 0 ? kBestOnIce : 0u) |
                (s.Skaters(D) >= s.Skaters(S) ? kNotAhead : 0u);
  a.ahead = s.Skaters(S) > s.Skaters(D);
  a.carrierSet = carrierSet;
  return a;
}

// The side's team's figures the search's completion reads: the assists per
// goal of its season's era and its games played.
struct AssistTeamFigures {
  double AstPerGoal = 0;
  long GamesPlayed = 0;
};

AssistTeamFigures AssistTeamFiguresOf(const Game& game, int S) {
  const TeamRecord& team = game.League.Teams(game.State.SideTeam(S));
  return {game.League.EraTable(EraYear(team.SeasonYear)).AstperGoal, static_cast<long>(team.Wins) + team.Losses};
}

// The weight of a skater before anything else is tested: his assist rate
// raised to the fifth power with a carrier set, squared without.
long AssistBase(GameState& s, int S, int k, double ar1, bool carrierSet) {
  if (!carrierSet) return RoundW(ar1 * ar1 + 1);
  // The fifth power comes from the game's memo: the same pow() of the same rate.
  double& from = s.AssistRatePowBase(S, k);
  double& power = s.AssistRatePow5(S, k);
  if (!(from == ar1)) {
    from = ar1;
    power = std::pow(ar1, 5);
  }
  return RoundW(power + 1);
}

// The finishing touches of an assist weight for a skater with his stick (one
// without it weighs 0).
long FinishedAssistWeight(const Game& game, int S, int k, long w) {
  if (game.League.Rules.AlternateReality != 0) w = RoundW(w + game.State.SidePlayers(S, k).FormModifier * 0.05);
  return w < 1 ? 1L : w;
}

// The primary weight of skater k at place p, his assist rate `AR1` already
// capped, before the finishing touches. With `kUseKept`, `memo` is his kept
// weight: when its figures hold, its draws are passed over and it serves.
// Otherwise the weight is worked out into `memo` through `random`.
template <bool kUseKept, class Cursor>
long PrimaryWeightOf(GameState& s, Cursor& random, const AssistSituation& a, int S, int p, int k, double AR1,
                     GameState::AssistWeightMemo& memo) {
  const double AR2 = s.AssistRates(2, S, k);
  const double GR1 = s.GoalRates(1, S, k);
  const double SR1 = s.ShotRates(1, S, k);
  const PlayerRecord& pl = s.SidePlayers(S, k);
  unsigned flags = a.situation | (pl.Stats(2).GP > 1 ? kReplayGames : 0u);
  if (a.best > 0 && a.best != k) flags |= kBestIsOther | a.bestSide;
  if (a.ahead && (p == 4 || p == 5)) flags |= kPointMan | a.bestSide;
  if (kUseKept && memo.settled && memo.flags == flags && memo.ar1 == AR1 && memo.sr1 == SR1 && memo.gr1 == GR1 &&
      memo.ar2 == AR2 && memo.year == pl.Year) {
#ifdef KVX_CHECK_WATCHES
    CheckKeptPrimaryAssistWeight(memo, a.best > 0 ? s.AssistRates(1, S, a.best) : 0.0,
                                 AssistBase(s, S, k, AR1, a.carrierSet), S, k);
#endif
    random.Skip(memo.draws);
    return memo.weight;
  }
  memo.ar1 = AR1;
  memo.ar2 = AR2;
  memo.gr1 = GR1;
  memo.sr1 = SR1;
  memo.bestAr1 = a.best > 0 ? s.AssistRates(1, S, a.best) : 0.0;
  memo.year = pl.Year;
  memo.flags = flags;
  return PrimaryAssistWeight(random, memo, AssistBase(s, S, k, AR1, a.carrierSet));
}

// The same for the secondary weight of skater k at place p.
template <bool kUseKept, class Cursor>
long SecondWeightOf(GameState& s, Cursor& random, const AssistSituation& a, int S, int p, int k, double AR1,
                    GameState::SecondAssistWeightMemo& memo) {
  const double AR2 = s.AssistRates(2, S, k);
  const PlayerRecord& pl = s.SidePlayers(S, k);
  const int assists = pl.Stats(3).Assists;
  const unsigned flags = (a.carrierSet ? kSecondCarrierSet : 0u) | (pl.Stats(2).GP > 1 ? kSecondReplayGames : 0u) |
                         (p >= 4 ? kSecondPoint : 0u) | (!a.ahead ? kSecondNotAhead : 0u) |
                         (pl.Position(4) == 1 ? kSecondDefenceman : 0u);
  if (kUseKept && memo.settled && memo.flags == flags && memo.ar1 == AR1 && memo.ar2 == AR2 &&
      memo.assists == assists && memo.year == pl.Year) {
#ifdef KVX_CHECK_WATCHES
    CheckKeptSecondAssistWeight(memo, AssistBase(s, S, k, AR1, a.carrierSet), S, k);
#endif
    random.Skip(memo.draws);
    return memo.weight;
  }
  memo.ar1 = AR1;
  memo.ar2 = AR2;
  memo.assists = assists;
  memo.year = pl.Year;
  memo.flags = flags;
  return SecondAssistWeight(random, memo, AssistBase(s, S, k, AR1, a.carrierSet));
}

using AssistUnit = GameState::AssistUnitMemo;

// Clears place p of a unit entry; returns its bit.
[[gnu::always_inline]] inline std::uint8_t ClearAssistPlace(AssistUnit& unit, int p) {
  const std::uint8_t bit = static_cast<std::uint8_t>(1u << p);
  unit.Settled = static_cast<std::uint8_t>(unit.Settled & ~bit);
  unit.Settled2 = static_cast<std::uint8_t>(unit.Settled2 & ~bit);
  unit.Capped = static_cast<std::uint8_t>(unit.Capped & ~bit);
  unit.Weight[p] = unit.Weight2[p] = 0;
  unit.Draws[p] = unit.Draws2[p] = 0;
  unit.Assists[p] = 0;
  return bit;
}

// Place p of a unit entry holding nobody: it is never weighed, so both its
// weights are settled at 0.
[[gnu::always_inline]] inline void EmptyAssistPlace(AssistUnit& unit, int p) {
  const std::uint8_t bit = ClearAssistPlace(unit, p);
  unit.Settled |= bit;
  unit.Settled2 |= bit;
}

// Works out both weights of place p of a unit entry, for skater k (none: 0),
// without reading the generator: only the weights that need no drawn value are
// marked settled, and those are the same whatever the draws.
template <bool kUseKept>
void WeighAssistPlace(Game& game, AssistUnit& unit, const AssistSituation& a, int S, int p, int k) {
  GameState& s = game.State;
  if (k <= 0) {
    EmptyAssistPlace(unit, p);
    return;
  }
  const std::uint8_t bit = ClearAssistPlace(unit, p);
  const double raw = s.AssistRates(1, S, k);
  const double AR1 = raw > 7 ? 7 : raw;  // as weighing him caps it
  if (raw > 7) unit.Capped |= bit;
  WeighingOnly generator;
  WeighingCursor cursor(generator);
  GameState::AssistWeightMemo freshPrimary;
  GameState::AssistWeightMemo& primary = kUseKept ? s.AssistWeights(S, k) : freshPrimary;
  const long x = PrimaryWeightOf<kUseKept>(s, cursor, a, S, p, k, AR1, primary);
  if (primary.settled && primary.draws <= AssistUnit::kMaxPlaceDraws) {
    unit.Settled |= bit;
    unit.Draws[p] = static_cast<std::uint8_t>(primary.draws);
  }
  unit.Weight[p] = FinishedAssistWeight(game, S, k, x);
  GameState::SecondAssistWeightMemo freshSecond;
  GameState::SecondAssistWeightMemo& second = kUseKept ? s.SecondAssistWeights(S, k) : freshSecond;
  const long x2 = SecondWeightOf<kUseKept>(s, cursor, a, S, p, k, AR1, second);
  if (second.settled && second.draws <= AssistUnit::kMaxPlaceDraws) {
    unit.Settled2 |= bit;
    unit.Draws2[p] = static_cast<std::uint8_t>(second.draws);
  }
  unit.Weight2[p] = FinishedAssistWeight(game, S, k, x2);
  unit.Assists[p] = s.SidePlayers(S, k).Stats(3).Assists;
}

// Keeps the settled weights of a unit entry as lanes when they add up to no
// more than a choice is scaled at (see AssistUnitMemo::Unscaled). Which places
// are settled is masked in, not jumped on.
void KeepUnscaledLanes(AssistUnit& unit) {
  const auto keep = [](const std::array<long, 7>& weights, unsigned settled, std::array<std::int16_t, 8>& lanes) {
    long total = 0;
    lanes[0] = lanes[7] = 0;
#pragma GCC unroll 6
    for (std::size_t p = 1; p <= 6; ++p) {
      const long w = weights[p] & -static_cast<long>(settled >> p & 1u);
      total += w;
      lanes[p] = static_cast<std::int16_t>(w);  // read only when the total fits
    }
    return total <= 30000;
  };
  const bool primary = keep(unit.Weight, unit.Settled, unit.Lanes1);
  const bool second = keep(unit.Weight2, unit.Settled2, unit.Lanes2);
  unit.Unscaled = static_cast<std::uint8_t>(static_cast<unsigned>(primary) | static_cast<unsigned>(second) << 1);
}

template <bool kUseKept>
void WeighAssistUnit(Game& game, AssistUnit& unit, const AssistSituation& a, int S, int last) {
  unit.Settled = unit.Settled2 = unit.Capped = unit.Available = 0;
  unit.Draws[7] = unit.Draws2[7] = 0;  // no place: read with the others, never counted
  // Place 0, and the sixth without an extra attacker, hold nobody: they are
  // marked here, without the call.
  EmptyAssistPlace(unit, 0);
  for (int p = 1; p <= 6; ++p) {
    const int k = p <= last ? game.State.OnIce(S, p) : 0;
    if (k <= 0) {
      EmptyAssistPlace(unit, p);
      continue;
    }
    WeighAssistPlace<kUseKept>(game, unit, a, S, p, k);
    if (std::as_const(game.State).Unavailable(S, k) == 0)
      unit.Available = static_cast<std::uint8_t>(unit.Available | 1u << p);
  }
  KeepUnscaledLanes(unit);
}

#ifdef KVX_CHECK_WATCHES
// The checking build weighs a kept unit afresh, without the skaters' kept
// weights, and stops the program when a weight the entry would serve differs:
// a figure changed without the roster being marked.
void CheckKeptAssistUnit(Game& game, const AssistUnit& kept, int S, int last, bool carrierSet) {
  // A count read before a goal would change the secondary weights below too:
  // the missing note is the fault to name.
  for (int p = 1; p <= last; ++p) {
    const int k = game.State.OnIce(S, p);
    if (k > 0 && kept.Assists[p] != game.State.SidePlayers(S, k).Stats(3).Assists) {
      std::fprintf(stderr, "assist unit memo: side %d, this game's assists changed without NoteAssistsChanged\n", S);
      std::abort();
    }
  }
  const AssistTeamFigures team = AssistTeamFiguresOf(game, S);
  if (team.AstPerGoal != kept.AstPerGoal || team.GamesPlayed != kept.GamesPlayed) {
    std::fprintf(stderr, "assist unit memo: side %d, the team's record or its era changed without WatchRoster\n", S);
    std::abort();
  }
  AssistUnit fresh = kept;
  WeighAssistUnit<false>(game, fresh, AssistSituationOf(game.State, S, carrierSet), S, last);
  // A cap made since the unit was weighed leaves the rate at 7, which a fresh
  // weighing finds not capped; the kept mark only has the cap made again, to
  // the same 7. A rate above 7 the kept marks miss is a fault.
  bool same = fresh.Settled == kept.Settled && fresh.Settled2 == kept.Settled2 &&
              (fresh.Capped & ~kept.Capped) == 0 && fresh.Available == kept.Available;
  for (int p = 1; p <= last && same; ++p) {
    if ((kept.Settled >> p & 1) != 0)
      same = fresh.Weight[p] == kept.Weight[p] && fresh.Draws[p] == kept.Draws[p];
    if (same && (kept.Settled2 >> p & 1) != 0)
      same = fresh.Weight2[p] == kept.Weight2[p] && fresh.Draws2[p] == kept.Draws2[p];
  }
  if (!same) {
    std::fprintf(stderr, "assist unit memo: side %d weighed from a figure changed without WatchRoster\n", S);
    std::abort();
  }
}
#endif

// The situation a group's weights are read in, a bit each above bit 0 (set,
// so that no situation reads as no lookup): the last place weighed is the
// sixth, a carrier is set, the side has more skaters, the alternate rules.
// Each bit is hidden from the compiler, which otherwise sets some of them
// behind a jump (whether a carrier is set is a toss-up).
[[gnu::always_inline]] inline std::uint32_t AssistUnitSituation(const Game& game, int S, int last, bool carrierSet) {
  const GameState& s = game.State;
  const auto bit = [](bool b) __attribute__((always_inline)) {
    std::uint32_t v = static_cast<std::uint32_t>(b);
    asm("" : "+r"(v));
    return v;
  };
  return 1u | bit(last == 6) << 1 | bit(carrierSet) << 2 |
         bit(s.Skaters(S) > s.Skaters(GameState::OtherSide(S))) << 3 |
         bit(game.League.Rules.AlternateReality != 0) << 4;
}

// Whether places 1..6 of two groups hold the same slots.
[[gnu::always_inline]] inline bool SamePlaces(const int (&slots)[7], const std::array<int, 7>& other) {
#if defined(__SSE2__)
  const auto same = [&](std::size_t from) __attribute__((always_inline)) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&slots[from]));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&other[from]));
    return _mm_cmpeq_epi32(a, b);
  };
  return _mm_movemask_epi8(_mm_and_si128(same(1), same(3))) == 0xFFFF;  // places 1..4, then 3..6
#else
  for (int p = 1; p <= 6; ++p)
    if (slots[p] != other[p]) return false;
  return true;
#endif
}

// The key of a group's entry: six bits a place (`slots` holds none past the
// last place), then the situation; 0 with `inRoster` false when a place holds
// a slot out of the roster. Every place is read and tested: one jump for the
// group's slots, none per place.
[[gnu::always_inline]] inline std::uint64_t AssistUnitKey(const int (&slots)[7], std::uint32_t situation,
                                                          bool& inRoster) {
  std::uint64_t key = 0;
  unsigned outside = 0;
#pragma GCC unroll 6
  for (int p = 1; p <= 6; ++p) {
    const int k = slots[p];
    outside |= static_cast<unsigned>(static_cast<unsigned>(k) > static_cast<unsigned>(kRosterSlots));
    key |= static_cast<std::uint64_t>(static_cast<unsigned>(k) & 63u) << (6 * (p - 1));
  }
  static_assert(kRosterSlots < 64);
  inRoster = outside == 0;
  if (!inRoster) return 0;
  return key | static_cast<std::uint64_t>(situation >> 1) << 36;
}

// The kept weights of the side's on-ice group (`slots`, by place, none past
// the last) in the play's situation, weighed first when they are not kept;
// nullptr when a place holds a slot out of the roster (the weighing then reads
// it and fails as a checked read). Inlined into the search, of whose work its
// lookup is much, the slots read there staying in registers.
[[gnu::always_inline]] inline AssistUnit* KeptAssistUnit(Game& game, int S, int last, bool carrierSet,
                                                         const int (&slots)[7]) {
  GameState& s = game.State;
  auto& table = s.AssistUnitMemos[static_cast<std::size_t>(S - 1)];
  auto& older = s.AssistUnitOlder[static_cast<std::size_t>(S - 1)];
  GameState::LastAssistUnit& lastGroup = s.LastAssistUnits[static_cast<std::size_t>(S - 1)];
  const std::uint32_t situation = AssistUnitSituation(game, S, last, carrierSet);
  const std::uint64_t stamp = s.RosterStamps(S);
  bool kept = false;
  AssistUnit* found;
  if (lastGroup.Situation == situation && SamePlaces(slots, lastGroup.Slots) && table[lastGroup.Entry].Used &&
      table[lastGroup.Entry].Stamp == stamp) {
    // The group of the side's last lookup, whose entry is the one of its set used last.
    kept = true;
    found = &table[lastGroup.Entry];
#ifdef KVX_CHECK_WATCHES
    bool inRoster = false;
    const std::uint64_t key = AssistUnitKey(slots, situation, inRoster);
    bool keptThere = false;
    if (!inRoster || &TwoWayEntry(table, older, key, stamp, keptThere) != found || !keptThere) {
      std::fprintf(stderr, "assist unit memo: side %d, the last group's entry is not the one its key finds\n", S);
      std::abort();
    }
#endif
  } else {
    bool inRoster = false;
    const std::uint64_t key = AssistUnitKey(slots, situation, inRoster);
    if (!inRoster) return nullptr;
    found = &TwoWayEntry(table, older, key, stamp, kept);
    if (!kept) found->Key = key;
    for (std::size_t p = 1; p <= 6; ++p) lastGroup.Slots[p] = slots[p];
    lastGroup.Situation = situation;
    lastGroup.Entry = static_cast<std::uint32_t>(found - table.data());
  }
  AssistUnit& unit = *found;
  const std::uint32_t credits = s.AssistCredits(S);
  if (!kept) {
    const AssistTeamFigures team = AssistTeamFiguresOf(game, S);
    unit.AstPerGoal = team.AstPerGoal;
    unit.GamesPlayed = team.GamesPlayed;
    WeighAssistUnit<true>(game, unit, AssistSituationOf(s, S, carrierSet), S, last);
    unit.Stamp = stamp;
    unit.Credits = credits;
    unit.Used = true;
    return &unit;
  }
  // This game's assists move on with every goal: after one, a place whose
  // count changed is weighed again.
  if (unit.Credits != credits) [[unlikely]] {
    unit.Credits = credits;
    const SideColumn<const PlayerRecord> players = ColumnOf(std::as_const(s).SidePlayers, S);
    // The places whose count changed, a bit each, read with no jump per
    // place (the slots are in the roster, none past the last place).
    unsigned changed = 0;
#pragma GCC unroll 6
    for (int p = 1; p <= 6; ++p) {
      const int k = slots[p];
      changed |= (static_cast<unsigned>(k > 0) &
                  static_cast<unsigned>(unit.Assists[static_cast<std::size_t>(p)] != players[k].Stats(3).Assists))
                 << p;
    }
    if (changed != 0) {
      // Worked out once: weighing changes none of it.
      const AssistSituation weighing = AssistSituationOf(s, S, carrierSet);
      for (; changed != 0; changed &= changed - 1) {
        const int p = std::countr_zero(changed);
        WeighAssistPlace<true>(game, unit, weighing, S, p, slots[p]);
      }
    }
    KeepUnscaledLanes(unit);
  }
#ifdef KVX_CHECK_WATCHES
  CheckKeptAssistUnit(game, unit, S, last, carrierSet);
#endif
  return &unit;
}

// Forgets the side's kept groups that weighed skater k with his rate above the
// cap. Their weights were read with the best rate on the ice found from that
// rate, and capping it can hand the best to another: one left out of the play
// that capped it (the carrier, the passer) who is still above 7, or an earlier
// place at exactly 7. A group weighed after the cap has no place marked capped
// for him and stands.
[[gnu::noinline, gnu::cold]] void ForgetAssistUnitsCapping(GameState& s, int S, int k) {
  for (AssistUnit& unit : s.AssistUnitMemos[static_cast<std::size_t>(S - 1)]) {
    if (!unit.Used) continue;
    for (int p = 1; p <= 6; ++p)
      if ((unit.Capped >> p & 1) != 0 && static_cast<int>(unit.Key >> (6 * (p - 1)) & 63u) == k) unit.Used = false;
  }
}

// A skater's assist rate, capped at 7 as weighing him for an assist leaves it.
double CapAssistRate(GameState& s, int S, int k) {
  double& rate = s.AssistRates(1, S, k);
  if (rate > 7) [[unlikely]] {
    rate = 7;
    // The shooter weights, the shot tags and the assist weights of the groups
    // keep what they read of his rates under the roster stamp, which a cap
    // does not move: his kept facts and his groups are worked out again. A
    // search taking a group's weights as it caps him reads them on: they stand
    // for its own play, whose best rate was found before any cap.
    s.ShooterFactsKept.Forget(static_cast<std::size_t>(S), k);
    s.ShotTagFactsKept.Forget(static_cast<std::size_t>(S), k);
    if (S == 1 || S == 2) {
      s.ShooterPlacesKept.Forget(static_cast<std::size_t>(S - 1), k);
      ForgetAssistUnitsCapping(s, S, k);
    }
  }
  return rate;
}

// For a set of places (a bit per place), the mask of their bytes in a unit
// entry's draw counts read as one number.
constexpr std::array<std::uint64_t, 128> kPlaceBytes = [] {
  std::array<std::uint64_t, 128> masks{};
  for (unsigned set = 0; set < 128; ++set) {
    std::array<std::uint8_t, 8> bytes{};
    for (int p = 0; p < 7; ++p) bytes[static_cast<std::size_t>(p)] = (set >> p & 1) != 0 ? 0xFF : 0;
    masks[set] = std::bit_cast<std::uint64_t>(bytes);
  }
  return masks;
}();

// A weighted choice among the places of a unit entry: the draws its weights
// pass over and the running sums of the weights, which stay the same however
// many times the choice is drawn.
struct KeptChoice {
  alignas(16) std::array<std::int16_t, 8> Sums;  // through places 0..7, a lane each; at most 30,000
  int Total;
  unsigned Passed = 0;  // at most six places' kMaxPlaceDraws
  bool AnyWeight;   // a skater in places 1..5 weighs something
};

// The draws the weights of the places not left out (`eligible`) pass over.
template <bool kPrimary>
[[gnu::always_inline]] inline unsigned PassedDraws(const AssistUnit& unit, unsigned eligible) {
  const std::array<std::uint8_t, 8>& draws = kPrimary ? unit.Draws : unit.Draws2;
  // The bytes of the places not left out, added up in the top byte.
  return static_cast<unsigned>((std::bit_cast<std::uint64_t>(draws) & kPlaceBytes[eligible & 0x7Fu]) *
                                   0x0101010101010101ull >> 56);
}

// The choice among the places not left out (`eligible`, a bit per place) of a
// unit entry whose weights need no drawn value, as weighing each skater would
// make it; `armed` are those with their sticks (one without weighs 0). A kept
// weight is at least 1, so a place weighs something exactly when it is armed.
// Worked out from the whole weights, scaled when they come to more than
// 30,000.
template <bool kPrimary>
void ScaledChoice(const AssistUnit& unit, unsigned eligible, unsigned armed, KeptChoice& choice) {
  const std::array<long, 7>& weights = kPrimary ? unit.Weight : unit.Weight2;
  long cumulative[7];
  long total = 0;
  for (int p = 1; p <= 6; ++p) {
    total += weights[static_cast<std::size_t>(p)] & -static_cast<long>(armed >> p & 1u);
    cumulative[p] = total;
  }
  if (total > 30000) {
    for (int p = 1; p <= 6; ++p) cumulative[p] = RoundW(cumulative[p] * 30000.0 / total);
    total = cumulative[6];
  }
  choice.Sums[0] = 0;
  for (int p = 1; p <= 6; ++p) choice.Sums[static_cast<std::size_t>(p)] = static_cast<std::int16_t>(cumulative[p]);
  choice.Sums[7] = static_cast<std::int16_t>(total);
  choice.Total = static_cast<int>(total);
  choice.Passed = PassedDraws<kPrimary>(unit, eligible);
  choice.AnyWeight = (armed & 0x3Eu) != 0;
}

// ScaledChoice for an entry whose lanes are kept: the armed lanes are masked
// in and added up in one register, with no jump on which places are armed
// (that changes with every choice and would be hard to foresee).
template <bool kPrimary>
[[gnu::always_inline]] inline void UnscaledChoice(const AssistUnit& unit, unsigned eligible, unsigned armed,
                                                  KeptChoice& choice) {
  const std::array<std::int16_t, 8>& lanes = kPrimary ? unit.Lanes1 : unit.Lanes2;
#if defined(__SSE2__)
  const __m128i bits = _mm_setr_epi16(1, 2, 4, 8, 16, 32, 64, 128);
  const __m128i armedLanes = _mm_cmpeq_epi16(_mm_and_si128(_mm_set1_epi16(static_cast<short>(armed)), bits), bits);
  __m128i sums = _mm_and_si128(_mm_load_si128(reinterpret_cast<const __m128i*>(lanes.data())), armedLanes);
  sums = _mm_add_epi16(sums, _mm_slli_si128(sums, 2));
  sums = _mm_add_epi16(sums, _mm_slli_si128(sums, 4));
  sums = _mm_add_epi16(sums, _mm_slli_si128(sums, 8));
  _mm_store_si128(reinterpret_cast<__m128i*>(choice.Sums.data()), sums);
  choice.Total = _mm_extract_epi16(sums, 7);
#else
  int total = 0;
  for (std::size_t p = 0; p < 8; ++p) {
    if ((armed >> p & 1) != 0) total += lanes[p];
    choice.Sums[p] = static_cast<std::int16_t>(total);
  }
  choice.Total = total;
#endif
  choice.Passed = PassedDraws<kPrimary>(unit, eligible);
  choice.AnyWeight = (armed & 0x3Eu) != 0;
}

// Caps the assist rates above 7 of the places taking part in a choice, as
// weighing those skaters does.
[[gnu::noinline, gnu::cold]] void CapPlaces(GameState& s, const AssistUnit& unit, int S, const int (&slots)[7],
                                            unsigned eligible) {
  for (int p = 1; p <= 6; ++p)
    if ((unit.Capped & eligible) >> p & 1) CapAssistRate(s, S, slots[p]);
}

// The scaled choice out of line: the weights of a group seldom come to more
// than 30,000.
template <bool kPrimary>
[[gnu::noinline, gnu::cold]] void ScaledChoiceOutOfLine(const AssistUnit& unit, unsigned eligible, unsigned armed,
                                                        KeptChoice& choice) {
  ScaledChoice<kPrimary>(unit, eligible, armed, choice);
}

#ifdef KVX_CHECK_WATCHES
// The checking build works a choice out from the whole weights and stops the
// program when the one from the lanes differs.
template <bool kPrimary>
void CheckUnscaledChoice(const AssistUnit& unit, const KeptChoice& choice, int S, unsigned eligible, unsigned armed) {
  KeptChoice fresh;
  ScaledChoice<kPrimary>(unit, eligible, armed, fresh);
  bool same = fresh.Total == choice.Total && fresh.Passed == choice.Passed && fresh.AnyWeight == choice.AnyWeight;
  for (std::size_t p = 0; p < 8 && same; ++p) same = fresh.Sums[p] == choice.Sums[p];
  if (!same) {
    std::fprintf(stderr, "assist unit memo: side %d, a choice from the kept lanes differs from its weights\n", S);
    std::abort();
  }
}
#endif

// The primary (`kPrimary`) or secondary choice among the places that may
// assist (`eligible`) of a unit entry, into `choice`; `armed` are those with
// their sticks. False (nothing done) when one of them needs a drawn value, or
// when nobody is armed: a kept weight is at least 1, so a kept choice always
// has a positive total, and the rare choice nobody weighs takes its default
// through the weighing. A skater whose assist rate is above 7 has it capped,
// as weighing him does. Without `kSumsRead` only the draws passed over are
// set: a choice whose place nobody reads needs no sums.
template <bool kPrimary, bool kSumsRead = true>
[[gnu::always_inline]] inline bool KeptChoiceOf(GameState& s, const AssistUnit& unit, int S, const int (&slots)[7],
                                                unsigned eligible, unsigned armed, KeptChoice& choice) {
  // Nobody armed is a bit 7 wanted, which no place settles: both tests are one.
  const unsigned wanted = eligible | static_cast<unsigned>(armed == 0) << 7;
  if ((wanted & ~static_cast<unsigned>(kPrimary ? unit.Settled : unit.Settled2)) != 0) return false;
  if ((unit.Capped & eligible) != 0) [[unlikely]] CapPlaces(s, unit, S, slots, eligible);
  if constexpr (!kSumsRead) {
    choice.Passed = PassedDraws<kPrimary>(unit, eligible);
    return true;
  }
  if ((unit.Unscaled & (kPrimary ? 1u : 2u)) != 0) [[likely]] {
    UnscaledChoice<kPrimary>(unit, eligible, armed, choice);
#ifdef KVX_CHECK_WATCHES
    CheckUnscaledChoice<kPrimary>(unit, choice, S, eligible, armed);
#endif
  } else {
    ScaledChoiceOutOfLine<kPrimary>(unit, eligible, armed, choice);
  }
  return true;
}

// The first of places 1..5 whose running sum reaches the draw d, else 6. Its
// sums are compared with the draw at once; they never fall, so the places
// below the draw are the first ones, and the run of them is counted from the
// comparison's mask with no jump on each place.
[[gnu::always_inline]] inline int FirstReachingKept(const KeptChoice& choice, int d) {
#if defined(__SSE2__)
  const __m128i sums = _mm_load_si128(reinterpret_cast<const __m128i*>(choice.Sums.data()));
  const __m128i below = _mm_cmplt_epi16(sums, _mm_set1_epi16(static_cast<short>(d)));
  // Two bits a lane; places 1..5 are lanes 1..5.
  const unsigned places = static_cast<unsigned>(_mm_movemask_epi8(below)) >> 2 & 0x3FFu;
  const int p = std::countr_one(places) / 2 + 1;
#ifdef KVX_CHECK_WATCHES
  if (p != FirstReaching(choice.Sums.data(), d)) {
    std::fprintf(stderr, "kept assist choice: the running sums fall\n");
    std::abort();
  }
#endif
  return p;
#else
  return FirstReaching(choice.Sums.data(), d);
#endif
}

// ChooseWeightedOrDrawnDefault from a kept choice, its weights' draws passed
// over first. Its total is positive (see KeptChoiceOf), so a weight always
// wins it.
template <class Cursor>
[[gnu::always_inline]] inline int ChooseKept(Cursor& random, const KeptChoice& choice) {
#ifdef KVX_CHECK_WATCHES
  if (choice.Total <= 0) {
    std::fprintf(stderr, "kept assist choice: nobody weighs anything\n");
    std::abort();
  }
#endif
  // The default's draw is passed over with the weights' own. The total is
  // 1..30,000: the draw needs no test of the range.
  random.Skip(choice.Passed + 1u);
  const int d = DrawUpToTotal(random, choice.Total);
  return FirstReachingKept(choice, d);
}

// Who of places 1..6 (`slots`, none past the last place) may assist, a bit per
// place, and above them (from bit 8) who of those has his stick, each slot
// checked against the roster as it is read. Out of line: the search's own
// registers are many.
[[gnu::noinline]] unsigned AssistMarks(const GameState& s, int S, const int (&slots)[7]) {
  const SideColumn<const int> unavailable = ColumnOf(s.Unavailable, S);
  const SideColumn<const int> noStick = ColumnOf(s.NoStick, S);
  const int carrier = s.CarrierSlot, passer = s.PassFromSlot;
  unsigned eligible = 0, armed = 0;
  for (int p = 1; p <= 6; ++p) {
    const int k = slots[p];
    if (k <= 0 || k == carrier || k == passer || unavailable[CheckedSlot(k)] != 0) continue;
    eligible |= 1u << p;
    if (noStick[k] != 1) armed |= 1u << p;
  }
  return eligible | armed << 8;
}

// The places 1..6 of `slots` that hold `a` or `b`, a bit per place.
[[gnu::always_inline]] inline unsigned PlacesHolding(const int (&slots)[7], int a, int b) {
#if defined(__SSE2__)
  const __m128i wantA = _mm_set1_epi32(a), wantB = _mm_set1_epi32(b);
  const auto holding = [&](const int* from) __attribute__((always_inline)) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
    const __m128i hit = _mm_or_si128(_mm_cmpeq_epi32(v, wantA), _mm_cmpeq_epi32(v, wantB));
    return static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(hit)));
  };
  return holding(&slots[1]) << 1 | holding(&slots[3]) << 3;  // places 1..4, then 3..6
#else
  unsigned places = 0;
  for (int p = 1; p <= 6; ++p)
    if (slots[p] == a || slots[p] == b) places |= 1u << p;
  return places;
#endif
}

// Who of the places of `slots` has his stick, among `eligible`: read only while
// a stick may be lost.
[[gnu::noinline, gnu::cold]] unsigned ArmedPlaces(const GameState& s, int S, const int (&slots)[7], unsigned eligible) {
  const SideColumn<const int> noStick = ColumnOf(s.NoStick, S);
  unsigned armed = 0;
  for (int p = 1; p <= 6; ++p)
    if ((eligible >> p & 1) != 0 && noStick[slots[p]] != 1) armed |= 1u << p;
  return armed;
}

// AssistMarks for the group of a unit entry: who of its places is available
// today is kept in the entry, so only the carrier and the passer are looked
// for, and the sticks are read only while one may be lost. The checking build
// works the marks out afresh.
[[gnu::always_inline]] inline unsigned KeptAssistMarks(const GameState& s, int S, const AssistUnit& unit,
                                                        const int (&slots)[7]) {
  const unsigned eligible = unit.Available & ~PlacesHolding(slots, s.CarrierSlot, s.PassFromSlot);
  const unsigned armed = s.SticksMayBeLost ? ArmedPlaces(s, S, slots, eligible) : eligible;
  const unsigned marks = eligible | armed << 8;
#ifdef KVX_CHECK_WATCHES
  if (marks != AssistMarks(s, S, slots)) {
    std::fprintf(stderr, "assist marks: side %d kept availability differs, or a stick lost without LoseStick\n", S);
    std::abort();
  }
#endif
  return marks;
}

// The primary (`kPrimary`) or secondary choice among the places that may assist
// (`eligible`), each skater weighed through `random`; `armed` are those with
// their sticks (one without weighs 0). Sets `anyWeight` when a skater in
// places 1..5 weighs something. Out of line: the search takes it only when a
// weight needs a drawn value, and its code would sit among the search's own.
template <bool kPrimary, class Cursor>
[[gnu::noinline]] int ChooseWeighedAssist(Game& game, Cursor& random, const AssistSituation& a, int S, int last,
                                          const int (&slots)[7], unsigned eligible, unsigned armed, bool& anyWeight) {
  GameState& s = game.State;
  std::array<long, 7> w{};
  for (int p = 1; p <= last; ++p) {
    if ((eligible >> p & 1) == 0) continue;
    const int k = slots[p];
    const long x = kPrimary
                       ? PrimaryWeightOf<true>(s, random, a, S, p, k, CapAssistRate(s, S, k), s.AssistWeights(S, k))
                       : SecondWeightOf<true>(s, random, a, S, p, k, s.AssistRates(1, S, k), s.SecondAssistWeights(S, k));
    w[p] = (armed >> p & 1) == 0 ? 0 : FinishedAssistWeight(game, S, k, x);
    if (p <= 5 && w[p] > 0) anyWeight = true;
  }
  return ChooseWeightedOrDrawnDefault(random, w);
}

// The search of FindAssists for side S, drawn through `random`: a run of the
// generator (its state kept in a register), or a cursor on the generator
// itself while a script waits (tests). Without `kAssistsRead` the assists are
// found into locals and nothing of them is kept (see PassOverAssists): the
// draws whose values only they read are passed over.
template <bool kAssistsRead, class Cursor>
[[gnu::always_inline]] inline void SearchAssists(Game& game, Cursor& random, int S) {
  GameState& s = game.State;
  int unread[3] = {};
  int& assist1 = kAssistsRead ? s.AssistSlot1 : unread[0];
  int& assist2 = kAssistsRead ? s.AssistSlot2 : unread[1];
  int& screener2 = kAssistsRead ? s.ScreenerSlot2 : unread[2];
  const int last = ExtraAttackerOn(s, S) ? 6 : 5;
  const bool carrierSet = s.CarrierSlot > 0;
  // The slots of the places weighed, read once (none past the last). All six
  // are read, the sixth held to none without an extra attacker.
  int slots[7];
  {
    const int* const onIce = &s.OnIce(S, 0);  // positions 0..6, a side table's stride apart
    constexpr std::size_t kStride = decltype(s.OnIce)::Count1;
    slots[0] = 0;
#pragma GCC unroll 6
    for (int p = 1; p <= 6; ++p) slots[p] = onIce[static_cast<std::size_t>(p) * kStride];
    slots[6] &= SixthPlaceMask(last == 6);
  }
  AssistUnit* const unit = KeptAssistUnit(game, S, last, carrierSet, slots);
  // Worked out when a weight is not read from the unit's entry (at once when
  // there is no entry: the search of the best rate checks every slot it reads).
  AssistSituation situation;
  bool situationSet = false;
  // The team's figures, kept with the group's weights.
  AssistTeamFigures team;
  if (unit == nullptr) {
    situation = AssistSituationOf(s, S, carrierSet);
    situationSet = true;
    team = AssistTeamFiguresOf(game, S);
  } else {
    team = {unit->AstPerGoal, unit->GamesPlayed};
  }
  auto weighing = [&]() -> const AssistSituation& {
    if (!situationSet) {
      situation = AssistSituationOf(s, S, carrierSet);
      situationSet = true;
    }
    return situation;
  };
  const double astPerGoal = team.AstPerGoal;

  // Who may assist and who has his stick: nothing the search does changes them.
  const unsigned marks = unit != nullptr ? KeptAssistMarks(s, S, *unit, slots) : AssistMarks(s, S, slots);
  const unsigned eligible = marks & 0xFFu, armed = marks >> 8;
  // The choices from the unit's entry, worked out at their first use: 0 not
  // yet, 1 ready, -1 weighed live.
  KeptChoice kept1, kept2;
  int kept1State = 0, kept2State = 0;
  unsigned kept2Leaves = ~0u;  // the places the secondary choice was prepared without

  // The names are set only where the search ends: a name the last search left
  // that is set again unchanged is not copied.
  const auto unassisted = [&s] {
    if constexpr (kAssistsRead) {
      s.AssistName1.clear();
      s.AssistName2.clear();
    }
  };
  for (int selection = 1;; ++selection) {
    assist1 = assist2 = 0;
    if (selection > kMaxSelections) return unassisted();  // no assist can be found

    // Nobody but the carrier (or nobody at all) can assist: the goal is unassisted.
    if (eligible == 0) return unassisted();
    // ---- primary ----
    if (kept1State == 0)
      kept1State = unit != nullptr && KeptChoiceOf<true>(s, *unit, S, slots, eligible, armed, kept1) ? 1 : -1;
    int i;
    bool anyWeight = false;
    if (kept1State > 0) {
      i = ChooseKept(random, kept1);
      anyWeight = kept1.AnyWeight;
    } else {
      i = ChooseWeighedAssist<true>(game, random, weighing(), S, last, slots, eligible, armed, anyWeight);
    }
    // A choice takes a place 1..last (the default 3 or 4), whose slot was read
    // into `slots`: it is read there with no test of the place. Only an armed
    // place weighs something, so a choice any weight wins takes one: its
    // skater is on the ice, not the carrier, available and with his stick, and
    // is taken without the tests each of those would make. Only the default
    // of a choice nobody weighs is tested.
    s.ScreenerSlot = i;
    const int chosen = slots[i];
    const bool armedFirst = (armed >> i & 1) != 0;
    if (armedFirst) [[likely]] {
      assist1 = chosen;
    } else {
      if (chosen == 0) continue;
      assist1 = chosen == s.CarrierSlot ? 0 : chosen;
      if (assist1 == 0 && anyWeight) continue;
      if (assist1 > 0 && std::as_const(s).Unavailable(S, assist1) != 0) continue;
      if (assist1 > 0 && !HasStick(s, S, assist1)) {
        int pos = i;
        const int sub = StickSubstitute(s, S, pos);
        s.ScreenerSlot = pos;
        assist1 = sub == s.CarrierSlot ? 0 : sub;
      }
    }

    // ---- secondary ----
    // The places of the primary assist leave the choice (none past the last place).
    const unsigned leaves = PlacesHolding(slots, assist1, assist1) & (last == 6 ? 0x7Eu : 0x3Eu);
    const unsigned eligible2 = eligible & ~leaves;
    if (kept2State == 0 || leaves != kept2Leaves) {
      kept2Leaves = leaves;
      // Passed over, the kept choice's place is not read (see below).
      kept2State = unit != nullptr &&
                           KeptChoiceOf<false, kAssistsRead>(s, *unit, S, slots, eligible2, armed & eligible2, kept2)
                       ? 1
                       : -1;
    }
    // As the primary's: an armed place left in the choice holds a skater
    // available with his stick, neither the carrier nor the primary assist.
    const unsigned armed2 = armed & eligible2;
    bool armedSecond = false;
    bool restart = false;
    for (int tries = 0;; ++tries) {
      int j;
      bool anyWeight2 = false;
      if (kept2State > 0) {
        if constexpr (!kAssistsRead) {
          // A kept choice takes an armed place (see ChooseKept), whose skater
          // nobody reads: its draws are passed over.
          random.Skip(kept2.Passed + 2u);
          armedSecond = true;
          break;
        }
        j = ChooseKept(random, kept2);
        anyWeight2 = kept2.AnyWeight;
      } else {
        // Nobody to weigh leaves the situation unread, as weighing nobody would.
        const AssistSituation& a = eligible2 != 0 ? weighing() : AssistSituation{};
        j = ChooseWeighedAssist<false>(game, random, a, S, last, slots, eligible2, armed, anyWeight2);
      }
      const int chosen2 = slots[j];
      armedSecond = (armed2 >> j & 1) != 0;
      if (armedSecond) [[likely]] {
        screener2 = j;
        assist2 = chosen2;
        break;
      }
      if (chosen2 == 0) {
        restart = true;
        break;
      }
      screener2 = j;
      assist2 = chosen2;
      if (assist2 > 0 && !HasStick(s, S, assist2)) {
        int pos = j;
        assist2 = StickSubstitute(s, S, pos);
        screener2 = pos;
      }
      if (assist2 == s.CarrierSlot || assist2 == assist1) assist2 = 0;
      if (!(assist2 == 0 && anyWeight2 && tries < kMaxSelections && RandomInt(random, 10) <= 9)) break;
    }
    if (restart) continue;

    if constexpr (!kAssistsRead) {
      // Both taken from armed places, as a kept choice takes them: neither
      // is tested again, and the first is somebody, so the completion's
      // draws come to the games-played test's and two or three passed over.
      if ((static_cast<unsigned>(armedFirst) & static_cast<unsigned>(armedSecond)) != 0) [[likely]] {
        random.Skip(2u + static_cast<unsigned>(IntDrawAtMost(random, 10, team.GamesPlayed - 5)));
        return;
      }
    }

    // ---- completion ----
    // The draws that may drop the secondary assist: the games-played test
    // (games played >= RandomInt(10) + 5) and what follows it.
    const auto gamesPlayedTest = [&]() __attribute__((always_inline)) {
      if (IntDrawAtMost(random, 10, team.GamesPlayed - 5)) {
        if constexpr (kAssistsRead) {
          double p = (1.72 - astPerGoal) * 3375;
          p = p < 1 ? 1 : (p > 999 ? 999 : p);
          if (RandomInt(random, 1000) <= p) {
            assist2 = 0;
            s.AssistName2.clear();
          }
        } else {
          random.Skip(1);  // its value only drops the secondary assist
        }
      }
    };
    const auto lastTest = [&]() __attribute__((always_inline)) {
      if constexpr (kAssistsRead) {
        const bool a = BelowDraw(random, astPerGoal, [](double r) { return 1 + 0.5 * r; });
        const bool b = a ? RandomInt(random, 10) <= 9 : SkipDraw(random);
        if (a && b) {
          assist2 = 0;
          s.AssistName2.clear();
        }
      } else {
        random.Skip(2);  // a draw and another either way, which only drop the secondary assist
      }
    };
    if constexpr (kAssistsRead) {
      // Both taken from armed places (see above): neither is tested again,
      // and the first is somebody, so the completion takes no other road.
      if ((static_cast<unsigned>(armedFirst) & static_cast<unsigned>(armedSecond)) != 0) [[likely]] {
        SetPlayerName(s.AssistName1, s, S, assist1);
        SetPlayerName(s.AssistName2, s, S, assist2);
        gamesPlayedTest();
        lastTest();
        return;
      }
    }
    if (!armedSecond && assist2 > 0 && std::as_const(s).Unavailable(S, assist2) != 0) continue;
    if constexpr (kAssistsRead) {
      SetPlayerName(s.AssistName1, s, S, assist1);
      SetPlayerName(s.AssistName2, s, S, assist2);
    }
    if (assist1 == 0 && RandomInt(random, 1000) != 1000) continue;
    gamesPlayedTest();
    if (!armedFirst && assist1 > 0 && std::as_const(s).Unavailable(S, assist1) != 0) continue;
    lastTest();
    return;
  }
}

// The search on a script, out of line: a second inline copy would sit among
// the common road's code at every play.
[[gnu::noinline, gnu::cold]] void SearchAssistsOnScript(Game& game, int S) {
  DrawCursor random(game.Random);
  SearchAssists<true>(game, random, S);
}

// The entry of FindAssists (kAssistsRead) and PassOverAssists: the search is
// made on a run of the generator, or read draw by draw while a script waits
// (tests), and then whole: its result stands as unread.
template <bool kAssistsRead>
[[gnu::always_inline]] inline void EnterAssistSearch(Game& game) {
  const GameState& s = game.State;
  if (s.ManualResult == 1 || s.PreviewMode == 1 || s.CurrentPlayState == play::kRush) return;
  const int S = writer::ValidSide(s.OffenseSide);
  if (game.Random.Scripting()) [[unlikely]] {
    SearchAssistsOnScript(game, S);
    return;
  }
  LocalRandom random(game.Random);
  SearchAssists<kAssistsRead>(game, random, S);
}

}  // namespace

void FindAssists(Game& game) { EnterAssistSearch<true>(game); }

void PassOverAssists(Game& game) { EnterAssistSearch<false>(game); }

void PickAssists(Game& game) {
  GameState& s = game.State;
  const int S = s.OffenseSide == 2 ? 2 : 1;
  s.AssistSlot1 = s.AssistSlot2 = 0;
  s.AssistName1.clear();
  s.AssistName2.clear();
  s.AssistPick = s.SecondAssistPick = 0;
  if (s.CurrentRush == play::kRushBreakaway) {
    s.ScreenerSlot = 0;
    return;
  }
  const int scorer = s.CarrierSlot;
  WithLocalRandom(game.Random, [&](auto& random) {
    auto rnd = [&] { return random.Rnd(); };
    if (RandomInt(random, 2) == 1 && scorer != s.RushCarrierSlot) s.AssistSlot1 = s.RushCarrierSlot;

    auto forwardPreference = [&](int n, int p) {
      if (n > 9) return p;
      for (int q = 1; q <= 3; ++q) {
        const int k = s.OnIce(S, q);
        if (k <= 0) continue;
        const bool a = RandomInt(random, 10) <= 8;
        const bool b = s.AssistRates(1, S, k) > 2 + 2 * rnd();
        const bool c = s.GoalRates(1, S, k) > 0.2 + rnd();
        if (a && b && c) p = q;
      }
      return p;
    };

    // Both searches take, in their first 100 attempts, only a place already
    // flagged, which mostly no place is: an attempt that cannot take its
    // skater reads none of its values but those that say where he stands
    // (and so how many draws follow), and passes over the others. Past their
    // first attempts both draw the place anew, so the draws of the first one
    // are passed over.

    // Primary: the search ends after 1000 attempts, so an empty rush has no assist.
    for (int n = 1; s.AssistSlot1 == 0 && n <= 1000; ++n) {
      int p;
      if (n > 50) {
        // RandomInt(50) is below n: the place is drawn again at once.
        random.Skip(3);
        p = RandomInt(random, 5);
      } else {
        p = RandomInt(random, 3);
        if (n > RandomInt(random, 50)) p = RandomInt(random, 5);
        p = forwardPreference(n, p);
      }
      const int k = s.OnIce(S, p);
      if (k <= 0 || k == scorer) continue;
      if (!((s.DisplayFlags(p) == 1 && HasStick(s, S, k)) || n > 100)) {
        random.Skip(1);
        continue;
      }
      if (!(s.AssistRates(1, S, k) > rnd())) continue;
      s.DisplayFlags(p) = 1;
      const double AR1 = s.AssistRates(1, S, k);
      const double SR1 = s.ShotRates(1, S, k);
      bool take = AR1 > 5 * rnd();
      {
        const bool a = AR1 > 5 * rnd();
        const bool b = SR1 > 6 + 10 * rnd();
        take = take || (a && b);
      }
      {
        const bool a = AR1 > 2 * rnd();
        const bool b = RandomInt(random, 5) == 1;
        take = take || (a && b);
      }
      take = (RandomInt(random, 100) == 1) || take;
      if (take) s.AssistSlot1 = k;
    }
    if (s.AssistSlot1 == scorer) s.AssistSlot1 = 0;

    bool picked = false;
    for (int n = 1; !picked && n <= 1000; ++n) {
      int p;
      if (n > 20) {
        // The first place takes two draws whichever way it is drawn.
        random.Skip(2);
        p = RandomInt(random, 5);
      } else {
        p = RandomInt(random, 7) == 1 ? RandomInt(random, 5) : RandomInt(random, 2) + 3;
        p = forwardPreference(n, p);
      }
      const int k = s.OnIce(S, p);
      if (k <= 0 || k == scorer || k == s.AssistSlot1) continue;
      if (!(s.DisplayFlags(p) == 1 || n > 100)) {
        random.Skip(1);
        continue;
      }
      if (!(s.AssistRates(1, S, k) > 2 * rnd())) continue;
      s.DisplayFlags(p) = 1;
      const double AR1 = s.AssistRates(1, S, k);
      const double SR1 = s.ShotRates(1, S, k);
      bool take = AR1 > 5 * rnd();
      {
        const bool a = AR1 > 5 * rnd();
        const bool b = SR1 > 6 + 6 * rnd();
        take = take || (a && b);
      }
      take = (RandomInt(random, 5) == 1) || take;
      if (take) {
        s.AssistSlot2 = k;
        picked = true;
      }
    }
  });
  if (s.AssistSlot2 == scorer || s.CurrentRush == play::kRush2On1) s.AssistSlot2 = 0;
  SetPlayerName(s.AssistName1, s, S, s.AssistSlot1);
  SetPlayerName(s.AssistName2, s, S, s.AssistSlot2);
}

namespace {

// The skaters the pass pair's searches draw from, by place, read once: a
// search changes none of them. A slot past the roster is kept as -1, so an
// attempt that draws its place throws, as the tables' checked reads do. An
// empty place (or a slot below 1) is kept as 0; its rate (that of slot 0) is
// read too but never looked at.
struct PassCandidates {
  int slots[7];
  int armed[7];  // the slot, or 0 for a skater without his stick (passed over in the early attempts)
  double assistRates[7];
};

// The candidates of places 1..last one at a time, for a group with a slot
// outside the roster (`c.slots` holds the slots as they stand).
[[gnu::noinline, gnu::cold]] void FillPassCandidatesOutside(const GameState& s, int S, int last, PassCandidates& c) {
  for (int p = 1; p <= last; ++p) {
    const int slot = c.slots[p];
    if (static_cast<unsigned>(slot) > static_cast<unsigned>(kRosterSlots)) {
      c.slots[p] = c.armed[p] = slot > kRosterSlots ? -1 : 0;
      c.assistRates[p] = 0;
      continue;
    }
    c.armed[p] = HasStick(s, S, slot) ? slot : 0;
    c.assistRates[p] = s.AssistRates(1, S, slot);
  }
}

// Who of the skaters has lost his stick: read only while one may be lost.
// Whether any of them has.
[[gnu::noinline, gnu::cold]] bool MarkPassCandidateSticks(const GameState& s, int S, PassCandidates& c) {
  const SideColumn<const int> noStick = ColumnOf(s.NoStick, S);
  bool any = false;
  for (int p = 1; p <= 6; ++p) {
    c.armed[p] = c.slots[p];
    if (c.slots[p] > 0 && noStick[c.slots[p]] == 1) {
      c.armed[p] = 0;
      any = true;
    }
  }
  return any;
}

// A search for a pass's skater repeats one attempt until it takes someone:
// it draws a place, and takes the skater there when a 1-in-5 draw or his rate
// against a draw says so. Attempts are alike and independent, so the search
// is drawn directly: the place of the attempt that ends it, with each place's
// chance per attempt as its weight, and, where it can matter, whether every
// attempt fails. Every chance is counted as the draws compare, from how many
// of a draw's 2^24 values pass each test.
constexpr double kDrawValues = 16777216.0;

// How many of a draw's 2^24 values give RandomInt(n) = k.
constexpr double WholeCount(int k, int n) {
  constexpr std::uint64_t kValues = std::uint64_t{1} << 24;
  const auto n64 = static_cast<std::uint64_t>(n);
  const auto k64 = static_cast<std::uint64_t>(k);
  return static_cast<double>((k64 * kValues + n64 - 1) / n64 - ((k64 - 1) * kValues + n64 - 1) / n64);
}

// The chance that an attempt draws each place (1..6; 0 unused). The receiver's
// search draws a forward (RandomInt(3)), or 1 time in 10 any place; the second
// skater's search draws any place. Any place is RandomInt(5), or RandomInt(6)
// with an extra attacker.
struct PassPlaceChances {
  double receiver[7];
  double second[7];
};
constexpr PassPlaceChances PassPlaceChancesFor(int anyLast) {
  PassPlaceChances c{};
  const double oneIn10 = WholeCount(1, 10);
  for (int p = 1; p <= 6; ++p) {
    const double any = p <= anyLast ? WholeCount(p, anyLast) : 0;
    const double forward = p <= 3 ? WholeCount(p, 3) : 0;
    // Whole numbers below 2^50: the sums are exact.
    c.receiver[p] = (forward * (kDrawValues - oneIn10) + oneIn10 * any) / (kDrawValues * kDrawValues);
    c.second[p] = any / kDrawValues;
  }
  return c;
}
constexpr PassPlaceChances kPassPlaceChances[2] = {PassPlaceChancesFor(5), PassPlaceChancesFor(6)};

// The chance that an attempt takes the skater it found: a 1-in-5 draw, or
// else his rate at least 7 times a draw's value (bits / 2^24), which holds for
// the bits b with 7 b <= rate x 2^24 (both sides exact): for T of the 2^24
// values, T - 1 = the whole part of rate x 2^24 / 7, which is that of its own
// whole part / 7, held to 0..2^24 (0 for a rate below 0 or not a number).
// Worked out with no jump: how a skater's rate lies is no pattern.
[[gnu::always_inline]] inline double PassTakeChance(double ar1) {
  // Held to 0..(the least rate every draw passes): a rate not a number is 0.
  constexpr double kHighest = 7 * (kDrawValues - 1) / kDrawValues;
#if defined(__SSE2__)
  const __m128d held = _mm_min_sd(_mm_max_sd(_mm_set_sd(ar1), _mm_setzero_pd()), _mm_set_sd(kHighest));
  const auto whole = static_cast<unsigned>(_mm_cvttsd_si32(_mm_mul_sd(held, _mm_set_sd(kDrawValues))));
#else
  double held = ar1 > 0 ? ar1 : 0.0;
  held = held < kHighest ? held : kHighest;
  const auto whole = static_cast<unsigned>(held * kDrawValues);
#endif
  const unsigned passing = (whole / 7 + 1) & (0u - static_cast<unsigned>(ar1 >= 0));
  constexpr double oneIn5 = WholeCount(1, 5);
  // Whole numbers below 2^50 scaled by a power of two: exact up to the sum.
  constexpr double kScale = 1 / (kDrawValues * kDrawValues);
  return oneIn5 * kDrawValues * kScale + (kDrawValues - oneIn5) * kScale * static_cast<double>(passing);
}

// One attempt's chances, added up place by place: upTo[p] is the chance that
// an attempt ends the search at a place up to p, upTo[6] at any. A place whose
// slot is past the roster (-1) ends it whenever drawn: it throws.
struct PassAttemptChances {
  double upTo[7];
};
// `found` holds the skater an attempt finds at each place (the slots, or the
// armed ones); the excluded skater's rate counts as 0.
[[gnu::always_inline]] inline PassAttemptChances PassAttemptChancesOf(const PassCandidates& c, const int (&found)[7],
                                                                      const double (&place)[7], int excluded) {
  PassAttemptChances a;
  a.upTo[0] = 0;
#pragma GCC unroll 6
  for (int p = 1; p <= 6; ++p) {
    const int k = found[p];
    double w = 0;
    if (k > 0) [[likely]]
      w = place[p] * PassTakeChance(k == excluded ? 0.0 : c.assistRates[p]);
    else if (k < 0) [[unlikely]]
      w = place[p];
    a.upTo[p] = a.upTo[p - 1] + w;
  }
  return a;
}

// The same for a line with every slot in the roster and every stick on, and
// nobody excluded: an empty place (slot 0) weighs 0, taken by a mask.
[[gnu::always_inline]] inline PassAttemptChances PassAttemptChancesOfLine(const PassCandidates& c,
                                                                          const double (&place)[7]) {
  PassAttemptChances a;
  a.upTo[0] = 0;
#if defined(__SSE2__)
  // Two places at a time, the same values as PassTakeChance's: the whole part
  // of rate x 2^24, then of (that + 1/2) / 7, which lies at least 1/14 from a
  // whole number, so the product by 1/7 rounded has the same whole part.
  constexpr double oneIn5 = WholeCount(1, 5);
  constexpr double kScale = 1 / (kDrawValues * kDrawValues);
  constexpr double kHighest = 7 * (kDrawValues - 1) / kDrawValues;
  double w[7];
  for (int p = 1; p <= 5; p += 2) {
    const __m128d rates = _mm_loadu_pd(&c.assistRates[p]);
    const __m128d held = _mm_min_pd(_mm_max_pd(rates, _mm_setzero_pd()), _mm_set1_pd(kHighest));
    const __m128d whole = _mm_cvtepi32_pd(_mm_cvttpd_epi32(_mm_mul_pd(held, _mm_set1_pd(kDrawValues))));
    const __m128d sevenths = _mm_mul_pd(_mm_add_pd(whole, _mm_set1_pd(0.5)), _mm_set1_pd(1.0 / 7));
    const __m128d passing = _mm_add_pd(_mm_cvtepi32_pd(_mm_cvttpd_epi32(sevenths)), _mm_set1_pd(1.0));
    const __m128d counted = _mm_and_pd(passing, _mm_cmpge_pd(rates, _mm_setzero_pd()));
    const __m128d take = _mm_add_pd(_mm_set1_pd(oneIn5 * kDrawValues * kScale),
                                    _mm_mul_pd(_mm_set1_pd((kDrawValues - oneIn5) * kScale), counted));
    __m128i slots;
    std::memcpy(&slots, &c.slots[p], 2 * sizeof(int));
    const __m128d filled = _mm_cmpgt_pd(_mm_cvtepi32_pd(slots), _mm_setzero_pd());
    _mm_storeu_pd(&w[p], _mm_and_pd(_mm_mul_pd(_mm_loadu_pd(&place[p]), take), filled));
  }
#pragma GCC unroll 6
  for (int p = 1; p <= 6; ++p) a.upTo[p] = a.upTo[p - 1] + w[p];
#else
#pragma GCC unroll 6
  for (int p = 1; p <= 6; ++p) {
    const double w = place[p] * PassTakeChance(c.assistRates[p]);
    const std::uint64_t keep = 0 - static_cast<std::uint64_t>(c.slots[p] > 0);
    a.upTo[p] = a.upTo[p - 1] + std::bit_cast<double>(std::bit_cast<std::uint64_t>(w) & keep);
  }
#endif
  return a;
}

// A draw's 24 bits; a scripted value gives the bits of where it lies in [0, 1).
[[gnu::always_inline]] inline std::uint32_t DrawValue(RandomState& random) {
  if (random.Scripting()) [[unlikely]]
    return static_cast<std::uint32_t>(std::clamp(random.Rnd() * kDrawValues, 0.0, kDrawValues - 1));
  return random.NextBits();
}

// The place of the attempt that ends a search, given that one does: place p
// with chance (upTo[p] - upTo[p - 1]) / upTo[6]. The value in [0, 1) that
// picks it is read 24 bits at a time: a second draw only when the first 24
// bits leave it between two places, so the chances hold to 2^-48.
[[gnu::always_inline]] inline int DrawPassPlace(RandomState& random, const PassAttemptChances& a) {
  const double cell = a.upTo[6] * (1.0 / kDrawValues);
  const double low = static_cast<double>(DrawValue(random)) * cell;
  const double high = low + cell;
  int below = 0;
  // Counted, not searched: which place ends the search is a toss-up.
#pragma GCC unroll 5
  for (int p = 1; p <= 5; ++p) below += static_cast<int>(a.upTo[p] <= low);
  // The place's upper end lies within the first bits' span: the rest decide.
  if (a.upTo[below + 1] < high) [[unlikely]] {
    const double u = low + static_cast<double>(DrawValue(random)) * (cell * (1.0 / kDrawValues));
    below = 0;
    for (int p = 1; p <= 5; ++p) below += static_cast<int>(a.upTo[p] <= u);
  }
  return below + 1;
}

// A value in [0, 1) to 2^-48, from two draws.
double DrawFineValue(RandomState& random) {
  const double high = DrawValue(random);
  return (high + static_cast<double>(DrawValue(random)) * (1.0 / kDrawValues)) * (1.0 / kDrawValues);
}
// The chance that every one of n attempts fails.
double AllAttemptsFail(double chance, int n) {
  return chance >= 1 ? 0.0 : std::exp(static_cast<double>(n) * std::log1p(-chance));
}
int PassSearchTaken(const int (&found)[7], int place) {
  const int k = found[place];
  if (k < 0) [[unlikely]] ThrowIndexOutOfRange();
  return k;
}

// A whole search: the first 99 attempts pass over a skater without his stick,
// the rest take anyone, and after 1000 attempts the search gives up (0).
[[gnu::noinline]] int DrawPassSearch(RandomState& random, const PassCandidates& c, const double (&place)[7],
                                     int excluded) {
  const PassAttemptChances early = PassAttemptChancesOf(c, c.armed, place, excluded);
  if (DrawFineValue(random) >= AllAttemptsFail(early.upTo[6], 99))
    return PassSearchTaken(c.armed, DrawPassPlace(random, early));
  const PassAttemptChances late = PassAttemptChancesOf(c, c.slots, place, excluded);
  if (DrawFineValue(random) >= AllAttemptsFail(late.upTo[6], 901))
    return PassSearchTaken(c.slots, DrawPassPlace(random, late));
  return 0;
}

// The receiver's search on a line with every slot in the roster and every
// stick on, where every attempt might fail: the early attempts find what the
// later ones do.
[[gnu::noinline, gnu::cold]] int DrawUnsurePassSearch(RandomState& random, PassCandidates c, const double (&place)[7]) {
  std::copy(std::begin(c.slots), std::end(c.slots), std::begin(c.armed));
  return DrawPassSearch(random, c, place, 0);
}

// The pair as a whole: the receiver, then a second skater, who is dropped
// unless a line change is due when the receiver is the carrier and a coin
// says so, or 1 time in 3. When the second skater kept has no stick, the pair
// is drawn again. The receiver is returned.
[[gnu::noinline, gnu::cold]] int DrawPassPair(RandomState& random, const GameState& s, int S, const PassCandidates& c,
                                              const PassPlaceChances& place, bool changeDue) {
  int receiver = 0;
  for (int round = 0; round < kMaxSelections; ++round) {
    receiver = s.SkipPassLine == 1 && s.AssistCandidate > 0 ? s.AssistCandidate
                                                             : DrawPassSearch(random, c, place.receiver, 0);
    int second = DrawPassSearch(random, c, place.second, receiver);
    if (!changeDue) {
      if (receiver == s.CarrierSlot && RandomIntIsOne(random, 2)) second = 0;
      if (second > 0 && RandomIntIsOne(random, 3)) second = 0;
    }
    if (s.SticksMayBeLost && second > 0 && s.NoStick(S, second) == 1) continue;
    break;
  }
  return receiver;
}

// An attempt takes someone with at least this chance: all 1000 fail with a
// chance below 2^-58, under the 2^-48 to which a place is drawn.
constexpr double kSureSearch = 0.04;

}  // namespace

void FindPassingPair(Game& game) {
  GameState& s = game.State;
  // Worked out: which side attacks is a coin flip to guess. Hidden from the
  // compiler, which otherwise turns it back into a jump.
  int visitors = static_cast<int>(s.OffenseSide == 2);
  asm("" : "+r"(visitors));
  const int S = 1 + (visitors & 1);
  // Both tests made, with no jump on the first: a line change is due at many plays.
  const bool changeDue = (int{s.LineChangeDue == 1} & int{s.LineChangeSide == S}) != 0;
  // Only positions 1..anyLast are drawn. The slots are read first and tested
  // against the roster together: one jump for the group instead of one at
  // each place, and one for the sticks.
  PassCandidates c;
  const int extra = static_cast<int>(ExtraAttackerOn(s, S));
  bool unusual = false;  // a slot outside the roster, or a skater without his stick
  {
    const int* const places = changeDue ? &s.PrevOnIce(S, 0) : &s.OnIce(S, 0);  // a side table's stride apart
    constexpr std::size_t kStride = decltype(s.OnIce)::Count1;
    static_assert(decltype(s.PrevOnIce)::Count1 == kStride);
#pragma GCC unroll 6
    for (int p = 1; p <= 6; ++p) c.slots[p] = places[static_cast<std::size_t>(p) * kStride];
    // The sixth place is drawn only with an extra attacker.
    c.slots[6] &= SixthPlaceMask(extra != 0);
    unsigned outside = 0;
#pragma GCC unroll 6
    for (int p = 1; p <= 6; ++p)
      outside |= static_cast<unsigned>(static_cast<unsigned>(c.slots[p]) > static_cast<unsigned>(kRosterSlots));
    if (outside != 0) [[unlikely]] {
      FillPassCandidatesOutside(s, S, 5 + extra, c);
      unusual = true;
    } else {
      const SideColumn<const double> assistRates = ColumnOf(std::as_const(s).AssistRates.kinds(1), S);
#pragma GCC unroll 6
      for (int p = 1; p <= 6; ++p) c.assistRates[p] = assistRates[c.slots[p]];
      // The places as found in the early attempts: read only while a stick may be lost.
      if (s.SticksMayBeLost) [[unlikely]] unusual = MarkPassCandidateSticks(s, S, c);
    }
  }
  const PassPlaceChances& place = kPassPlaceChances[extra];
  int receiver;
  if (!unusual) [[likely]] {
    // Every skater found is taken alike in all 1000 attempts, and the second
    // skater can be dropped or kept but never has to be drawn again: he
    // changes nothing, and only the receiver is drawn.
    // The chances are worked out before it is known whether the receiver
    // is handed over, which he seldom is: the common road takes one jump.
    const bool handedOver = (int{s.SkipPassLine == 1} & int{s.AssistCandidate > 0}) != 0;
    const PassAttemptChances a = PassAttemptChancesOfLine(c, place.receiver);
    if ((static_cast<unsigned>(a.upTo[6] >= kSureSearch) & static_cast<unsigned>(!handedOver)) != 0) [[likely]]
      receiver = c.slots[DrawPassPlace(game.Random, a)];
    else
      receiver = handedOver ? s.AssistCandidate : DrawUnsurePassSearch(game.Random, c, place.receiver);
  } else {
    receiver = DrawPassPair(game.Random, s, S, c, place, changeDue);
  }
  // A secondary assist set for the play is the receiver.
  if (s.AssistSlot2 > 0) receiver = s.AssistSlot2;
  s.PassReceiverSlot = receiver;
  SetPlayerName(s.PairReceiverName, s, S, receiver);
  // His first position of 1..5 is found from a bit per position that holds
  // him, with no jump at each position: where a search would stop is a guess.
  const int* const onIce = &s.OnIce(S, 0);  // a side table's stride apart
  constexpr std::size_t kStride = decltype(s.OnIce)::Count1;
  const auto at = [&](std::size_t p) __attribute__((always_inline)) { return onIce[p * kStride]; };
#if defined(__SSE2__)
  // Places 1..4 compared at once.
  const __m128i hit = _mm_cmpeq_epi32(_mm_setr_epi32(at(1), at(2), at(3), at(4)), _mm_set1_epi32(receiver));
  const unsigned holding = static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(hit))) << 1 |
                           static_cast<unsigned>(at(5) == receiver) << 5;
#else
  unsigned holding = 0;
  for (std::size_t p = 1; p <= 5; ++p) holding |= static_cast<unsigned>(at(p) == receiver) << p;
#endif
  if (receiver > 0 && holding != 0) {
    const int p = std::countr_zero(holding);
    s.ReceiverPosition = p;
    s.OnIceIndex = p + 6 * S - 6;
  }
}

}  // namespace kvx
