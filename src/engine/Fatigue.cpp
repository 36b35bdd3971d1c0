// Shift loads and energy: players tire on the ice and recover on the bench.

#include "engine/Fatigue.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <type_traits>

#include "engine/Game.h"
#include "engine/GameClock.h"
#include "engine/PlayStates.h"
#include "engine/SettledDraws.h"
#include "engine/WriterHelpers.h"
#include "platform/text/Basic.h"

namespace kvx {
namespace {

int RoundEnergy(double v) { return static_cast<int>(RoundHalfEvenToLong(v)); }

// Every per-player table of the game shares one layout: the element of
// (side, slot) sits at the same place in each, so a player's place is worked
// out once and his values read without a range check per table (the slots come
// from GatherGamePlayers and are always 1..50).
std::size_t PlayerCell(int side, int slot) { return PerPlayer<int>::Index(side, slot); }

}  // namespace

namespace {

// The players of one side's game (see GatherGamePlayers).
void GatherSidePlayers(const GameState& s, int side, GamePlayerSlots& players) {
  auto& list = players.slots[static_cast<std::size_t>(side)];
  const int team = s.SideTeam(side);
  int n = 0;
  if (team != 0) {
    // Consecutive slots of a side lie three records apart.
    const PlayerRecord* record = &s.SidePlayers.items[PlayerCell(side, 1)];
#pragma GCC unroll 10
    for (int slot = 1; slot <= kRosterSlots; ++slot, record += PlayerCell(0, 1))
      if (record->Team == team) list[static_cast<std::size_t>(n++)] = slot;
  }
  players.count[static_cast<std::size_t>(side)] = n;
}

}  // namespace

GamePlayerSlots GatherGamePlayers(const GameState& s) {
  GamePlayerSlots players;
  for (int side = 1; side <= 2; ++side) GatherSidePlayers(s, side, players);
  return players;
}

namespace {

// Fully at rest: the clock leaves every value of this player as it is. Energy
// at his stamina and no load take the rested shortcuts of both clock steps,
// which also clear the counted shift, the box state and a lost stick; a
// stamina of 60 or more keeps the bench recovery positive on any dress limit.
[[gnu::always_inline]] inline bool AtRest(const GameState& s, std::size_t i) {
  return s.ShiftLoad.items[i] == 0 && s.OnIceFlag.items[i] == 0 && s.ShiftCounted.items[i] == 0 &&
         s.PenaltyState.items[i] == 0 && s.NoStick.items[i] == 0 && s.Energy.items[i] == s.Stamina.items[i] &&
         s.Stamina.items[i] >= 60;
}

}  // namespace

namespace {

// Whether a player's replay season is long enough for the clock's replay-use
// tests (both need more than two games in it).
bool ReplayUsePossible(const PlayerRecord& p) { return p.Stats(2).GP > 2; }

// The energy a skater loses, when tired, for playing more a game in the replay
// than in real life: 2 for each half minute above his real minutes, up to 6.
int UsePenaltyOf(const PlayerRecord& p) {
  const double real = p.Stats(1).TOI / 60.0 / (p.Stats(1).GP + 0.1);
  const double replay = p.Stats(2).GP > 0 ? p.Stats(2).TOI / 60.0 / p.Stats(2).GP : real;
  int penalty = 0;
  if (replay > real + 0.5) penalty += 2;
  if (replay > real + 1) penalty += 2;
  if (replay > real + 1.5) penalty += 2;
  return penalty;
}

// The cap kind of a player (see GameState::FatigueCapKind).
constexpr std::uint8_t kGoalieCapKind = 3;
std::uint8_t CapKindOf(const PlayerRecord& p) {
  if (p.Position(5) == 1) return kGoalieCapKind;
  if (p.Position(4) != 1) return 0;
  return p.Year <= 1979 ? 2 : 1;
}

// The loss noted for a player: a goalie's energy is never cut for it.
int NotedUsePenaltyOf(const PlayerRecord& p) { return p.Position(5) == 1 ? 0 : UsePenaltyOf(p); }

// The row of a player's load rate's factors (see GameState::FatigueDefence).
std::uint8_t DefenceRowOf(const PlayerRecord& p) { return p.Position(4) == 1 ? 1 : 0; }

// A player the usual pass cannot take (see GameState::FatigueOutOfRange).
bool OutOfRange(const GameState& s, std::size_t i) { return s.ExpectedShift.items[i] <= 0 || s.Stamina.items[i] > 100; }

// The row of the load rate's factors of an expected shift, by the row of
// DefenceRowOf (defined with the factors below).
const GameState::FatigueShiftRow* ShiftRowOf(long expected, std::size_t defenceman);
// The caps of a cap kind by load (defined with the caps below).
const GameState::FatigueWornCap* WornColumnOf(std::uint8_t kind);

// Notes the expected shifts and staminas of one side's `players` (a bit per
// slot) and what follows from them, for the side's roster stamp: all of the
// side's players of the game. Their rows of factors take their noted defence rows.
void NoteShiftFigures(GameState& s, int side, std::uint64_t players) {
  const auto k = static_cast<std::size_t>(side);
  std::uint64_t outOfRange = 0;
  for (std::uint64_t bits = players; bits != 0; bits &= bits - 1) {
    const int slot = std::countr_zero(bits);
    const std::size_t i = PlayerCell(side, slot);
    if (OutOfRange(s, i)) outOfRange |= std::uint64_t{1} << slot;
    s.FatigueExpectedShift.items[i] = static_cast<double>(s.ExpectedShift.items[i]);
    s.FatigueStamina.items[i] = s.Stamina.items[i];
    s.FatigueShiftRows.items[i] = ShiftRowOf(s.ExpectedShift.items[i], s.FatigueDefence.items[i]);
  }
  s.FatigueOutOfRange[k] = outOfRange;
  s.FatigueFiguresStamp[k] = s.RosterStamps(side);
}

// Also notes who may take the replay-use tests, and each player's cap kind.
// For one side of the game.
void NoteUsePenalties(GameState& s, const GamePlayerSlots& players, int side) {
  std::uint64_t& replayUse = s.FatigueReplayUse[static_cast<std::size_t>(side)];
  replayUse = 0;
  std::uint64_t all = 0;
  for (int n = 0; n < players.count[static_cast<std::size_t>(side)]; ++n) {
    const int slot = players.slots[static_cast<std::size_t>(side)][static_cast<std::size_t>(n)];
    const std::size_t i = PlayerCell(side, slot);
    const PlayerRecord& p = s.SidePlayers.items[i];
    if (ReplayUsePossible(p)) replayUse |= std::uint64_t{1} << slot;
    all |= std::uint64_t{1} << slot;
    s.FatigueUsePenalty.items[i] = static_cast<std::int8_t>(NotedUsePenaltyOf(p));
    s.FatigueCapKind.items[i] = CapKindOf(p);
    s.FatigueDefence.items[i] = DefenceRowOf(p);
    s.FatigueWornCaps.items[i] = WornColumnOf(s.FatigueCapKind.items[i]);
  }
  NoteShiftFigures(s, side, all);
}

}  // namespace

namespace {

// A side's watched players of the game: the marks kept for its team, or every
// player of the game gathered afresh (with his replay-use penalty) after a load,
// a filled table or another team. Nobody joins or leaves a side's game roster
// but by such a load. A mark on a player not of the game is dropped: the clock
// never changes him.
std::uint64_t WatchedOf(GameState& s, int side) {
  const auto k = static_cast<std::size_t>(side);
  const int team = s.SideTeam(side);
  std::uint64_t watch = s.FatigueWatch[k];
  std::uint64_t& ofGame = s.FatigueGamePlayers[k];
  if (s.FatigueWatchTeam[k] != team || (watch >> 63) != 0) {
    s.FatigueWatchTeam[k] = team;
    // Only this side's players: the other side keeps its own marks and penalties.
    GamePlayerSlots all;
    GatherSidePlayers(s, side, all);
    NoteUsePenalties(s, all, side);
    ofGame = 0;
    for (int n = 0; n < all.count[k]; ++n) ofGame |= std::uint64_t{1} << all.slots[k][static_cast<std::size_t>(n)];
    watch = ofGame;
  } else if (s.FatigueFiguresStamp[k] != s.RosterStamps(side)) [[unlikely]] {
    // A roster mark: the expected shifts and staminas may have been written.
    NoteShiftFigures(s, side, ofGame);
  }
  watch &= ofGame;
#ifdef KVX_CHECK_WATCHES
  for (std::uint64_t bits = ofGame & ~watch; bits != 0; bits &= bits - 1) {
    const int slot = std::countr_zero(bits);
    if (!AtRest(s, PlayerCell(side, slot))) {
      std::fprintf(stderr, "fatigue watch: side %d slot %d left the rest unmarked\n", side, slot);
      std::abort();
    }
  }
#endif
  return watch;
}

// Loads and times on ice are whole numbers a game's seconds at most a few
// times over: far under 2^40 in size. Adding a double x to such a number w and
// rounding half to even gives w plus x rounded whenever x lies more than 2^-10
// from a half: the sum lies as far from a half, more than its rounding error
// (2^-13 at most), so it can neither round across one nor land on a tie.
// Whether x has such a whole step, and if so the step.
[[gnu::always_inline]] inline bool HasWholeStep(double x, long& step) {
  if (!(std::fabs(x) < 1099511627776.0)) return false;  // 2^40
  step = RoundHalfEvenToLong(x);
  // Exact: x and its rounding lie within a half of each other.
  return std::fabs(x - static_cast<double>(step)) < 0.5 - 1.0 / 1024;
}

// w + x rounded half to even, for a load or time on ice w; with `Whole`, by
// `step`, the whole step of x. The checking build works the sum out as well.
template <bool Whole>
[[gnu::always_inline]] inline long AddRounded(long w, double x, long step) {
  if constexpr (Whole) {
    if constexpr (kChecksWatches) {
      if (w + step != RoundHalfEvenToLong(w + x)) {
        std::fprintf(stderr, "clock: %ld + %.17g taken as %ld + %ld\n", w, x, w, step);
        std::abort();
      }
    }
    return w + step;
  } else {
    return RoundHalfEvenToLong(w + x);
  }
}

// What every player's share of one play has in common.
struct PlayCharge {
  bool exhibition, stoppage, afterPenalty, timeout;
  // A stoppage's loss of whole load on the ice and on the bench, 0 without
  // one, for a pass that takes it by subtraction: whether a play starts at a
  // stoppage comes in no order a branch could learn.
  long stoppageOnIce, stoppageBench;
  // The load rate's factor for unequal numbers of skaters, 1 with equal ones
  // (a product with 1 is the other factor: taken without a test).
  double manpower;
  double pt;
  long ptStep;  // the whole step of pt, for a pass that takes them
  const PerPlayer<double>* realRates;
  const PerPlayer<double>* replayRates;
};

[[gnu::always_inline]] inline PlayCharge ChargeOfPlay(const GameState& s) {
  const bool stoppage = play::IsFaceoffState(s.CurrentPlayState);
  return {s.CurrentGameKind == play::kExhibitionGame,
          stoppage,
          s.PrevResult == play::kPenalty,
          s.TimeoutThisPlay == 1,
          5L * stoppage,
          7L * stoppage,
          s.Skaters(1) != s.Skaters(2) ? 1.1 : 1.0,
          s.PlayTime,
          0,
          &s.RealRates.kinds(1),
          &s.RealRates.kinds(2)};
}

// What a side's players share: whether a heavy line is on, the manpower and the
// bench recovery per second before the player's own stamina.
struct SideCharge {
  // The load rate's factor of a heavy line, by whether the player is a
  // defenceman (whom it leaves as he is): 0.9 for others while one is on, else 1.
  std::array<double, 2> heavy;
  // The table of the side's special-team time: power-play time with more
  // skaters on the ice, short-handed time with fewer, none with as many.
  PerPlayer<long>* specialTime;
  double benchRate;
  // The play's rest on the bench (its time by the rate) of a player of full
  // stamina, whose own stamina leaves the rate as it is, and its whole step
  // for a pass that takes them.
  double fullRest;
  long fullRestStep;
  // A bench player's whole loss of load at a play with whole steps and full
  // stamina: the stoppage's and the rest's, taken as one.
  long benchStep;
};

// The bench recovery per second of a side's players before their own stamina:
// less with more players dressed.
double BenchRateOf(const GameState& s, int side) {
  double rate = s.DressLimit(side) > 17 ? 0.5 : 0.55;
  if (s.DressLimit(side) <= 16) rate += 0.05;
  return rate;
}

// The heavy-line test's bar 22 + 4 r lies in 22..26 (the hottest test of the
// clock: its range is written out rather than worked out at every test).
// Whether a forward of these real-life minutes a game surely passes it, or
// surely fails it; neither: his test is drawn.
constexpr bool SurelyHeavy(double rate) { return rate >= 26; }
constexpr bool NeverHeavy(double rate) { return rate <= 22; }

// The side's players whose minutes settle the heavy-line test, worked out afresh
// (out of line: made once per roster stamp).
[[gnu::noinline]] GameState::HeavyLineBits HeavyLineBitsOf(const GameState& s, int side) {
  GameState::HeavyLineBits bits;
  bits.Stamp = s.RosterStamps(side);
  for (int slot = 0; slot <= kRosterSlots; ++slot) {
    const double rate = s.RealRates(1, side, slot);
    if (NeverHeavy(rate)) bits.Light |= std::uint64_t{1} << slot;
    if (SurelyHeavy(rate)) bits.Heavy |= std::uint64_t{1} << slot;
  }
  return bits;
}

// The side's bits kept for its roster stamp (every writer of RealRates marks
// the roster). The checking build works them out afresh at every kept use.
[[gnu::always_inline]] inline const GameState::HeavyLineBits& KeptHeavyLineBits(GameState& s, int side) {
  GameState::HeavyLineBits& kept = s.HeavyLineKept[static_cast<std::size_t>(side)];
  if (kept.Stamp != s.RosterStamps(side)) [[unlikely]] {
    kept = HeavyLineBitsOf(s, side);
  } else if constexpr (kChecksWatches) {
    if (!(HeavyLineBitsOf(s, side) == kept)) {
      std::fprintf(stderr, "heavy line: side %d real minutes changed without WatchRoster\n", side);
      std::abort();
    }
  }
  return kept;
}

// The outcome of the side's heavy-line test when the real-life minutes of all
// three forwards on the ice settle it (1 on, 0 off), or -1 when it is drawn.
// Mostly the kept bits settle all three at once.
int SettledHeavyLine(GameState& s, int side) {
  const auto first = static_cast<unsigned>(s.OnIce(side, 1));
  const auto second = static_cast<unsigned>(s.OnIce(side, 2));
  const auto third = static_cast<unsigned>(s.OnIce(side, 3));
  if (((first | second | third) >> 6) != 0) return -1;
  const GameState::HeavyLineBits& bits = KeptHeavyLineBits(s, side);
  const std::uint64_t line = std::uint64_t{1} << first | std::uint64_t{1} << second | std::uint64_t{1} << third;
  if ((line & ~(bits.Light | bits.Heavy)) != 0) return -1;
  return (line & bits.Heavy) != 0 ? 1 : 0;
}

// A forward's load rate's factor without and with a heavy line on.
constexpr std::array<double, 2> kHeavyLineFactors{1.0, 0.9};

// `settledHeavy`: the side's SettledHeavyLine; `benchRate`: its BenchRateOf.
// `Settled`: the heavy line known to be settled (no draw).
template <bool Settled = false, class Gen>
[[gnu::always_inline]] inline SideCharge ChargeOfSide(GameState& s, Gen& random, const PlayCharge& play, int side,
                                                    int settledHeavy, double benchRate, long fullRestStep) {
  const int other = GameState::OtherSide(side);
  SideCharge c;  // every field is set below
  // A heavy line: a forward who plays 22..26 real-life minutes a game is on.
  // One draw per forward, passed over where the rate settles the test.
  bool heavy = false;
  if (Settled || settledHeavy >= 0) {
    random.Skip(3);
    heavy = settledHeavy != 0;
  } else {
    for (int k = 1; k <= 3; ++k) {
      const int slot = std::clamp(s.OnIce(side, k), 0, kRosterSlots);
      const double rate = s.RealRates(1, side, slot);
      if (SettledOrDrawn(random, SurelyHeavy(rate), NeverHeavy(rate), [&] { return rate > 22 + 4 * random.Rnd(); }))
        heavy = true;
    }
  }
  c.heavy = {kHeavyLineFactors[heavy ? 1 : 0], 1.0};
  c.specialTime = s.PlaySkaters(side) > s.PlaySkaters(other)   ? &s.PowerPlayTOI
                  : s.PlaySkaters(side) < s.PlaySkaters(other) ? &s.ShortHandedTOI
                                                               : nullptr;
  c.benchRate = benchRate;
  c.fullRest = play.pt * c.benchRate;
  c.fullRestStep = fullRestStep;
  c.benchStep = play.stoppageBench + fullRestStep;
  return c;
}

// How fast a skater on the ice gains load, by his energy.
constexpr double LoadRateOfEnergyFormula(int energy) {
  return energy >= 100 ? 0.5 : energy >= 90 ? 1.1 - (energy - 90) * 0.05 : energy >= 80 ? 1.6 - (energy - 80) * 0.04 : 1.7;
}

// The rates of energies 0..100 worked out once, with the same arithmetic, when
// the program is built.
constexpr auto kLoadRateOfEnergy = [] {
  std::array<double, 101> rates{};
  for (int energy = 0; energy <= 100; ++energy) rates[static_cast<std::size_t>(energy)] = LoadRateOfEnergyFormula(energy);
  return rates;
}();

[[gnu::always_inline]] inline double LoadRateOfEnergy(int energy) {
  if (static_cast<unsigned>(energy) <= 100) [[likely]] return kLoadRateOfEnergy[static_cast<std::size_t>(energy)];
  return LoadRateOfEnergyFormula(energy);
}

// How much less load a skater gains on the ice when his expected shift is n
// over 90 (a defenceman tires faster).
constexpr double LoadCutOfLongShiftsFormula(long n, bool defenceman) {
  return std::clamp(1 - n * (defenceman ? 0.006 : 0.003), 0.5, 0.9);
}

// The cuts of n = 0..255 worked out once, with the same arithmetic, when the
// program is built: a forward's, then a defenceman's.
constexpr std::size_t kLoadCutCount = 256;
constexpr auto kLoadCutOfLongShifts = [] {
  std::array<std::array<double, kLoadCutCount>, 2> cuts{};
  for (std::size_t n = 0; n < kLoadCutCount; ++n) {
    cuts[0][n] = LoadCutOfLongShiftsFormula(static_cast<long>(n), false);
    cuts[1][n] = LoadCutOfLongShiftsFormula(static_cast<long>(n), true);
  }
  return cuts;
}();

// Past the table the cut is at its floor for either kind (1 - 256 x 0.003 is
// under 0.5): a goalie's shift, expected to last all game, always is.
static_assert(LoadCutOfLongShiftsFormula(kLoadCutCount, false) == 0.5 &&
              LoadCutOfLongShiftsFormula(kLoadCutCount, true) == 0.5);
[[gnu::always_inline]] inline double LoadCutOfLongShifts(long n, bool defenceman) {
  if (static_cast<unsigned long>(n) < kLoadCutCount) return kLoadCutOfLongShifts[defenceman ? 1 : 0][static_cast<std::size_t>(n)];
  if (n > 0) return 0.5;
  return LoadCutOfLongShiftsFormula(n, defenceman);
}

// The load rate's factor of an expected shift e, by whether it passes its bar
// and the player's kind: [2 passes + defenceman][e]. Passing, the cut of e
// over 90; failing, 1 (a product with 1 is the other factor). A shift of 90 or
// less never passes and one of 110 or more always does: there both rows hold
// what the shift gets, whatever the draw. The last e stands for every longer
// shift: the cut is at its floor there already.
constexpr std::size_t kLoadFactorShifts = 90 + kLoadCutCount;
static_assert(LoadCutOfLongShiftsFormula(kLoadCutCount - 1, false) == 0.5 &&
              LoadCutOfLongShiftsFormula(kLoadCutCount - 1, true) == 0.5);
constexpr auto kLoadFactorOfShift = [] {
  std::array<std::array<double, kLoadFactorShifts>, 4> factors{};
  for (std::size_t kind = 0; kind < 2; ++kind)
    for (std::size_t e = 0; e < kLoadFactorShifts; ++e) {
      const double cut = e > 90 ? kLoadCutOfLongShifts[kind][e - 90] : 1;
      factors[kind][e] = e >= 110 ? cut : 1;
      factors[2 + kind][e] = cut;
    }
  return factors;
}();

// The bars of shifts 91..109 as bounds on a draw's whole mixed value: a
// shift e passes at the draw of bits b (its top 24 bits) when (e - 90) 2^24 >
// 20 b, that is when b is under the bound's whole part B (the bar rounded up),
// or when the mixed value is under B moved up 40 bits. Elsewhere the outcome
// reads the same factor either way (above) and the bound is 0.
constexpr std::uint64_t ShiftBarBits(std::size_t e) {
  if (e <= 90 || e >= 110) return 0;
  const std::uint64_t over = (e - 90) << 24;
  return (over + 19) / 20;
}
constexpr auto kShiftBars = [] {
  std::array<std::uint64_t, kLoadFactorShifts> bars{};
  for (std::size_t e = 0; e < bars.size(); ++e) bars[e] = ShiftBarBits(e) << 40;
  return bars;
}();
// The bound is the least number of bits that fails: one under it passes.
static_assert([] {
  for (std::size_t e = 91; e < 110; ++e) {
    const std::uint64_t over = (e - 90) << 24, b = ShiftBarBits(e);
    if (!(b >= 1 && b < (std::uint64_t{1} << 24) && 20 * b >= over && 20 * (b - 1) < over)) return false;
  }
  return true;
}());

// The bound and both factors of each shift and kind side by side, [e][kind],
// for a player's row noted when the players of the game are gathered. Where
// the shift settles the test the bound is 0 and both factors are the same.
constexpr auto kShiftRows = [] {
  std::array<std::array<GameState::FatigueShiftRow, 2>, kLoadFactorShifts> rows{};
  for (std::size_t e = 0; e < kLoadFactorShifts; ++e)
    for (std::size_t kind = 0; kind < 2; ++kind)
      rows[e][kind] = {kShiftBars[e], {kLoadFactorOfShift[kind][e], kLoadFactorOfShift[2 + kind][e]}};
  return rows;
}();

// The row of a player of this expected shift and row of factors (`defenceman`).
const GameState::FatigueShiftRow* ShiftRowOf(long expected, std::size_t defenceman) {
  const auto e = static_cast<std::size_t>(std::clamp(expected, 0L, static_cast<long>(kLoadFactorShifts) - 1));
  return &kShiftRows[e][defenceman];
}

// The load rate's factor of a skater's expected shift: its cut when the shift
// is longer than the bar 90 + 20 r of the next draw r, else 1. The bar lies in
// 90..110: a shift of 110 or more passes at every draw, one of 90 or less at
// none, and the draw is then passed over. A run's draw is bits / 2^24, and
// with 20 x bits under 2^29 the bar is exact in a double, so the test is one
// of whole numbers, made on the draw's whole mixed value against a bound kept
// for each shift. On a run the draw is worked out either way (passing over
// moves the generator as far as drawing) and a settled shift reads the same
// factor in both rows, so the outcome, near a coin toss for the usual shifts,
// is a table's row, not a branch. A scripted draw is tested as drawn.
// `Settled`: a shift that nearly always settles the test (a goalie's, expected
// to last all game): his draw is passed over by a branch that goes one way,
// and his factor read as failing. `expected` is at least 1.
template <bool Settled = false, class Gen>
[[gnu::always_inline]] inline double LoadFactorOfShift(Gen& random, long expected, std::size_t defenceman) {
  if constexpr (!std::is_same_v<Gen, RandomState>) {
    // Past the table's end a shift reads the last one's factor.
    const auto e = static_cast<std::size_t>(std::min(expected, static_cast<long>(kLoadFactorShifts) - 1));
    if constexpr (Settled) {
      if (e - 91 > 109 - 91) [[likely]] {
        random.Skip(1);
        return kLoadFactorOfShift[defenceman][e];
      }
    }
    const bool passes = random.NextWide() < kShiftBars[e];
    return kLoadFactorOfShift[(passes ? 2 : 0) + defenceman][e];
  } else {
    if (SettledOrDrawn(random, expected >= 110, expected <= 90, [&] { return expected > 90 + 20 * random.Rnd(); }))
      return LoadCutOfLongShifts(expected - 90, defenceman != 0);
    return 1;
  }
}

// LoadFactorOfShift on a run, from the player's noted row: the same draw
// against the same bound, and the same factor read.
template <bool Settled = false, class Gen>
[[gnu::always_inline]] inline double LoadFactorOfRow(Gen& random, const GameState::FatigueShiftRow& row) {
  if constexpr (Settled) {
    if (row.Bar == 0) [[likely]] {
      random.Skip(1);
      return row.Factor[0];
    }
  }
  const bool passes = random.NextWide() < row.Bar;
  return row.Factor[passes ? 1 : 0];
}

// Where a visited player is: known from his on-ice mark (1 on the ice), or
// known to be on the ice or off it (the mark is then not read).
enum class Where { ByMark, OnIce, OffIce };

// The values of player i that both clock steps read and change. In place:
// each read from the tables at its use and changed there. Held: read once
// into registers (for the steps of a bench player, whose code leaves them
// free) and written back after both steps with `Store`; but his energy, which
// the steps mostly only set, is read from the table where they read it.
// `Noted`: the expected shift and stamina as doubles are read as noted when
// the players of the game were gathered (GameState::FatigueExpectedShift),
// else turned from the whole numbers.
template <Where W = Where::ByMark, bool Noted = false>
struct ValuesInPlace {
  GameState& s;
  std::size_t i;
  long expected() const { return s.ExpectedShift.items[i]; }
  double expectedValue() const {
    return Noted ? s.FatigueExpectedShift.items[i] : static_cast<double>(s.ExpectedShift.items[i]);
  }
  double staminaValue() const { return Noted ? s.FatigueStamina.items[i] : s.Stamina.items[i]; }
  static constexpr bool kNoted = Noted;
  const GameState::FatigueShiftRow& shiftRow() const { return *s.FatigueShiftRows.items[i]; }
  long& load() { return s.ShiftLoad.items[i]; }
  int stamina() const { return s.Stamina.items[i]; }
  int energy() const { return s.Energy.items[i]; }
  void SetEnergy(int energy) { s.Energy.items[i] = energy; }
  int penaltySeconds() const { return s.PenaltySeconds.View().items[i]; }
  bool onIce() const { return W == Where::ByMark ? s.OnIceFlag.items[i] == 1 : W == Where::OnIce; }
  void Store() {}
};

template <Where W = Where::ByMark, bool Noted = false>
struct ValuesHeld {
  GameState& s;
  std::size_t i;
  long expected_ = s.ExpectedShift.items[i];
  long load_ = s.ShiftLoad.items[i];
  int stamina_ = s.Stamina.items[i];
  int penaltySeconds_ = s.PenaltySeconds.View().items[i];
  // Whether the steps set the energy (each road's setting is known where it
  // is compiled, so the test folds away).
  bool energySet_ = false;
  int energy_ = 0;
  long expected() const { return expected_; }
  double expectedValue() const { return Noted ? s.FatigueExpectedShift.items[i] : static_cast<double>(expected_); }
  double staminaValue() const { return Noted ? s.FatigueStamina.items[i] : stamina_; }
  static constexpr bool kNoted = Noted;
  const GameState::FatigueShiftRow& shiftRow() const { return *s.FatigueShiftRows.items[i]; }
  long& load() { return load_; }
  int stamina() const { return stamina_; }
  int energy() const { return energySet_ ? energy_ : s.Energy.items[i]; }
  void SetEnergy(int energy) {
    energy_ = energy;
    energySet_ = true;
  }
  int penaltySeconds() const { return penaltySeconds_; }
  bool onIce() const { return W == Where::ByMark ? s.OnIceFlag.items[i] == 1 : W == Where::OnIce; }
  void Store() {
    s.ShiftLoad.items[i] = load_;
    if (energySet_) s.Energy.items[i] = energy_;
  }
};

// Charges the play's time to player i if he is on the ice, rests him if not.
// `Plain`: a play known to be no exhibition, to follow no penalty and to hold
// no timeout, so those tests fold away (whether it starts at a stoppage is
// read in any case). `NoReplayUse`: a player known to have at most two replay
// games, so the replay-use tests (which need more) fold away too. `Goalie`: a
// player known to be a goalie (his shift counts no statistics and he has no
// special-team time). `Whole`: the play's time and a full-stamina rest have
// whole steps (see HasWholeStep), by which the times on ice and those loads
// move; and the player is known to have an expected shift (above 0) and a
// stamina of at most 100.
// `TiredAfter`: TirePlayer takes the same values next, and rests a load of 0
// or less at 0, so a load left under 0 here need not be raised to 0 first.
template <bool Plain = false, bool NoReplayUse = false, bool Goalie = false, bool Whole = false, bool TiredAfter = false,
          class Gen, class Values>
[[gnu::always_inline]] inline void ChargePlayer(GameState& s, Gen& random, const PlayCharge& c, const SideCharge& side, std::size_t i,
                                                Values& v) {
  const bool exhibition = !Plain && c.exhibition;
  const long expected = v.expected();
  if (!Whole && expected <= 0) return;
  const double pt = c.pt;
  PlayerRecord& p = s.SidePlayers.items[i];
  long& load = v.load();
  const bool onIce = v.onIce();
  // Rested on the bench: the load only falls further and ends at zero, too
  // low for the replay-use adjustment (no draw), as in the full steps below.
  // With whole steps those come to the same for him and the test is passed
  // over: a player at rest seldom stays watched to be visited.
  if (!Whole && !onIce && load <= 0) {
    double b = side.benchRate;
    const int stamina = v.stamina();
    if (stamina <= 99) b -= (100 - stamina) * 0.01;
    if (b >= 0 && pt >= 0) {
      load = 0;
      s.ShiftCounted.items[i] = 0;
      if (v.penaltySeconds() > 0) v.SetEnergy(stamina);
      s.PenaltyState.items[i] = 0;
      return;
    }
  }
  // The kinds noted when the players of the game were gathered (a goalie's
  // cap kind is his own).
  const bool goalie = Goalie || s.FatigueCapKind.items[i] == kGoalieCapKind;
  const double real = c.realRates->items[i];
  // Replay minutes over real minutes; only read by players of 10 real minutes.
  const auto ratio = [&] { return real > 0 ? c.replayRates->items[i] / real : 0; };
  // 7 x 0.7 is 0.1 short of 5 in a double: a whole load on the ice drops by 5.
  // With whole steps a bench player's stoppage loss is taken with his rest.
  if constexpr (Whole) {
    if (onIce) load = AddRounded<true>(load, c.stoppage ? -7 * 0.7 : 0.0, -c.stoppageOnIce);
  } else if (c.stoppage)
    load = onIce ? AddRounded<false>(load, -7 * 0.7, -5) : load - 7;
  if (!Plain && c.afterPenalty) load -= 2;
  if (onIce) {
    // 1 for a defenceman, else 0: the row of his load rate's factors. Hidden
    // from the compiler, which would otherwise split the path on it to pass
    // over a factor of 1; both kinds are common and come in no order.
    std::size_t defenceman = s.FatigueDefence.items[i];
    asm("" : "+r"(defenceman));
    double m = LoadRateOfEnergy(v.energy());
    if constexpr (Values::kNoted && !std::is_same_v<Gen, RandomState>)
      m *= LoadFactorOfRow<Goalie>(random, v.shiftRow());
    else
      m *= LoadFactorOfShift<Goalie>(random, expected, defenceman);
    m *= side.heavy[defenceman];
    if (!NoReplayUse && !exhibition && p.Stats(2).GP > 4 && real >= 10) {
      const double q = ratio();
      if (0.92 + 0.05 * random.Rnd() > q) m *= 0.95;
      // The second test's two draws are read only by a player of 18 real minutes.
      if (real >= 18) {
        const double r = random.Rnd();
        const int games = RandomInt(random, 10) + 10;
        if (p.Stats(2).GP >= games && 0.95 + 0.04 * r > q) m *= 0.9;
      } else {
        random.Skip(2);
      }
    }
    m *= c.manpower;
    load = RoundHalfEvenToLong(load + pt * m);
    long& toi = s.TimeOnIce.items[i];
    toi = AddRounded<Whole>(toi, pt, c.ptStep);
    if (!goalie && side.specialTime != nullptr) {
      long& specialToi = side.specialTime->items[i];
      specialToi = AddRounded<Whole>(specialToi, pt, c.ptStep);
    }
    int& counted = s.ShiftCounted.items[i];
    // A counted shift is marked 1 (the only mark other than 0): a goalie's,
    // which counts nothing else, is marked without a test. A skater's new
    // shift is counted by adding 1 or 0 (the mark's other value), without a
    // jump: about one skater's visit in four starts a shift, in no order a
    // branch could learn.
    if (Goalie) {
      counted = 1;
    } else {
      if constexpr (kChecksWatches) {
        if (counted != 0 && counted != 1) {
          std::fprintf(stderr, "clock: counted shift mark %d is neither 0 nor 1\n", counted);
          std::abort();
        }
      }
      auto fresh = static_cast<std::int16_t>(counted ^ 1);
      asm("" : "+r"(fresh));
      counted = 1;
      if (!goalie) {
        p.Stats(2).Shifts = static_cast<std::int16_t>(p.Stats(2).Shifts + fresh);
        p.Stats(3).Shifts = static_cast<std::int16_t>(p.Stats(3).Shifts + fresh);
      }
    }
    // The game played is marked last: a byte written may be any table's to
    // the compiler, which would otherwise write the load out before its step.
    if (!exhibition) p.Stats(3).GP = 1;
  } else {
    const int stamina = v.stamina();
    if constexpr (Whole) {
      if (stamina <= 99)
        load = RoundHalfEvenToLong(load - c.stoppageBench - pt * (side.benchRate - (100 - stamina) * 0.01));
      else
        load = AddRounded<true>(load, -(static_cast<double>(c.stoppageBench) + side.fullRest), -side.benchStep);
    } else if (stamina <= 99) {
      load = RoundHalfEvenToLong(load - pt * (side.benchRate - (100 - stamina) * 0.01));
    } else {
      load = AddRounded<false>(load, -side.fullRest, -side.fullRestStep);
    }
    s.ShiftCounted.items[i] = 0;
    if (v.penaltySeconds() > 0) {
      load = 0;
      v.SetEnergy(stamina);
    }
  }
  s.PenaltyState.items[i] = 0;
  // A player used more in the replay than in real life tires faster; one used less recovers faster.
  if (!NoReplayUse && !exhibition && load > 4 && ReplayUsePossible(p) && real >= 10 && pt >= 5) {
    const double q = ratio();
    if (AtLeastDraw(random, q, [](double r) { return 1 + 0.07 * r; })) {
      if (onIce) load += 1;
    } else if (AtMostDraw(random, q, [](double r) { return 0.98 - 0.03 * r; })) {
      load -= 2;
    } else if (AtMostDraw(random, q, [](double r) { return 1 - 0.07 * r; })) {
      load -= 1;
    }
  }
  if (!TiredAfter && load < 0) load = 0;
  if (!Plain && c.timeout) load = 0;
}

// The cap on a worn skater's energy (one of more than 29 load) by his load:
// the lower the more he carries, 3 higher for a defenceman and 2 more for one
// of 1979 or before, never above 99. `kind`: 0 forward, 1 defenceman, 2
// defenceman of 1979 or before (a goalie has none).
constexpr double EnergyCapFormula(long load, int kind) {
  const double L = static_cast<double>(load);
  double cap = 100 - L / 6;
  if (kind != 0) {
    cap += 3;
    if (kind == 2) cap += 2;
  }
  return std::min(cap, 99.0);
}

// Floor and half-even rounding of a value well inside long's range, at build
// time: the fraction x - floor(x) is exact in a double.
constexpr long FloorAtBuild(double x) {
  const long t = static_cast<long>(x);
  return static_cast<double>(t) > x ? t - 1 : t;
}
constexpr long RoundHalfEvenAtBuild(double x) {
  const long f = FloorAtBuild(x);
  const double fraction = x - static_cast<double>(f);
  if (fraction != 0.5) return fraction > 0.5 ? f + 1 : f;
  return f % 2 == 0 ? f : f + 1;
}

// The worn step's figures for loads 0..kEnergyCapLoads-1 of each kind, worked
// out once with the same arithmetic when the program is built. Only a load
// over 29 is worn: below it the cap is above every energy and the mask takes
// none of the replay-use loss, so that every tired player takes the step
// alike, where a test of his load went either way from one player to the
// next in no order a branch could learn. A goalie's "cap" is above every
// energy, and his noted loss is none. Each kind's caps lie in a column of
// their own by load: the column of a player's kind is noted with it, and his
// cap read from it by his load alone.
constexpr std::size_t kEnergyCapLoads = 1024;
constexpr long kFirstWornLoad = 30;
// A cap's whole numbers: an energy is above the cap exactly when it is above
// the cap's floor (both are whole numbers then), and one above is set to the
// cap rounded half to even.
constexpr auto kWornCaps = [] {
  std::array<std::array<GameState::FatigueWornCap, kEnergyCapLoads>, 4> caps{};
  for (int kind = 0; kind < 4; ++kind)
    for (std::size_t load = 0; load < kEnergyCapLoads; ++load) {
      const bool worn = static_cast<long>(load) >= kFirstWornLoad;
      GameState::FatigueWornCap& cap = caps[static_cast<std::size_t>(kind)][load];
      cap.LossMask = static_cast<std::int16_t>(worn ? -1 : 0);
      if (!worn || kind == kGoalieCapKind) {
        cap.Floor = std::numeric_limits<int>::max();
        cap.Rounded = 0;
        continue;
      }
      const double c = EnergyCapFormula(static_cast<long>(load), kind);
      cap.Floor = static_cast<int>(FloorAtBuild(c));
      cap.Rounded = static_cast<std::int16_t>(std::max(RoundHalfEvenAtBuild(c), 0L));
    }
  return caps;
}();

const GameState::FatigueWornCap* WornColumnOf(std::uint8_t kind) { return kWornCaps[kind].data(); }

// A load past the table takes its last row: the cap there is already under
// -65 for every kind but a goalie's and rounds to 0, and an energy entering
// the step is at least 0 and its loss at most 6, so it comes to 0 as the cap
// of any longer load would.
static_assert(EnergyCapFormula(kEnergyCapLoads - 1, 2) < -65 && kWornCaps[2][kEnergyCapLoads - 1].Rounded == 0);

// `energy` after the worn step of a player of `load` (above 0), the caps
// `column` of his noted kind (WornColumnOf) and noted replay-use `loss`: for a
// load over 29, less the loss and held to the cap of the load. A cap under 0
// (of a load over 600) holds it to 0: an energy is never left under 0 in the end.
[[gnu::always_inline]] inline int WornEnergy(int energy, long load, const GameState::FatigueWornCap* column, int loss) {
  const std::size_t row = static_cast<std::size_t>(std::min(load, static_cast<long>(kEnergyCapLoads) - 1));
  const GameState::FatigueWornCap& cap = column[row];
  energy -= loss & cap.LossMask;
  // Whether a worn skater is held to his cap comes in no order a branch
  // could learn: the cap is read either way and picked without a jump.
  int rounded = cap.Rounded;
  asm("" : "+r"(rounded));
  return energy > cap.Floor ? rounded : energy;
}

// What turning every player's load into energy after one play has in common.
struct Tiring {
  double a;
  bool restAll;
};

// `clock` is the clock the play leaves.
[[gnu::always_inline]] inline Tiring TiringOfPlay(const Game& game, long clock) {
  const GameState& s = game.State;
  const LeagueRules& rules = game.League.Rules;
  const long periodStart = rules.Minutes * 60L;
  // A new period, a new overtime period or a timeout rests everybody.
  const bool restAll = clock == periodStart || s.TimeoutThisPlay == 1 ||
                       (s.Period > rules.Periods && clock == OvertimePeriodSeconds(game));
  return {writer::HoldsOneLetter(s.PlayoffGame, 'Y') ? 0.9 : 1, restAll};
}

// Player i's energy may be under 70: the list of who may play reads it again.
// The two tiring steps below are the only ones of the clock to take an energy
// that low (a writer elsewhere sets a player's stamina or calls WatchEnergy).
[[gnu::always_inline]] inline void NoteMayBeTired(GameState& s, std::size_t i) {
  constexpr std::size_t kSides = PerPlayer<int>::Count1;
  static_assert(PerPlayer<int>::Index(2, 5) == 2 + 5 * kSides);
  s.FatigueMayBeTired[i % kSides] |= std::uint64_t{1} << (i / kSides);
}

// Player i's energy may be under 80: the outcome weights read it again. Set
// by the same two steps, the only ones of the clock to take an energy under 80.
[[gnu::always_inline]] inline void NoteMayBeUnder80(GameState& s, std::size_t i) {
  constexpr std::size_t kSides = PerPlayer<int>::Count1;
  s.EnergyMayBeUnder80[i % kSides] |= std::uint64_t{1} << (i / kSides);
}

// Turns player i's shift load into his energy. A tired player whose energy
// needs draws is left as he is, and false returned, unless `mayDraw`. `Plain`:
// a play known to rest nobody, of a game that is no playoff game (a = 1, so
// the products with it fold away: a product with 1 is the other factor).
// `Goalie`: a goalie, whose worn load leaves his energy as it is (below).
// `AtMost100`: a stamina known to be at most 100, which a tired energy within
// his expected shift stays under (his stamina less more than 0).
template <bool Plain = false, bool Goalie = false, bool AtMost100 = false, class Gen, class Values>
[[gnu::always_inline]] inline bool TirePlayer(GameState& s, Gen& random, const Tiring& t, std::size_t i, Values& v,
                                              bool mayDraw) {
  const double a = Plain ? 1.0 : t.a;
  long& load = v.load();
  const int stamina = v.stamina();
  if (load <= 0) {
    // Rested: full energy, whatever else the steps below would check.
    v.SetEnergy(stamina);
    s.NoStick.items[i] = 0;
    load = 0;
    return true;
  }
  const long expected = v.expected();
  const double L = static_cast<double>(load);
  // A worn skater: his replay-use loss and the cap of his load. A goalie's
  // noted loss is none and his cap above every energy, so he comes out as he
  // went in (and an energy of his under 80 was marked already: the steps
  // below mark every energy they leave under 80). Noted when the players of
  // the game were gathered, from records that do not change within a game.
  // Taken by every tired skater: below a worn load it changes nothing.
  const auto worn = [&](int energy) __attribute__((always_inline)) {
    if (!Goalie) {
      const GameState::FatigueWornCap* column = nullptr;
      if constexpr (Values::kNoted) column = s.FatigueWornCaps.items[i];
      else column = WornColumnOf(s.FatigueCapKind.items[i]);
      energy = WornEnergy(energy, load, column, s.FatigueUsePenalty.items[i]);
      if (energy < 80) [[unlikely]] {
        NoteMayBeUnder80(s, i);
        if (energy < 70) NoteMayBeTired(s, i);
      }
    }
    return energy;
  };
  int energy;
  if (Goalie && load * 80 < expected) {
    // A goalie's load stays far below his expected shift, and below an 80th
    // of it the loss (the load's share of it by 20, by a of at most 1) is under
    // a quarter: his stamina less it rounds back to his stamina.
    energy = std::max(stamina, 80);
  } else if (load <= expected) {
    energy = RoundEnergy(v.staminaValue() - L / v.expectedValue() * 20 * a);
    if (!AtMost100 && energy > 100) [[unlikely]] energy = stamina;
    energy = std::max(energy, 80);
    // Not under 0 nor over 100 but at the stamina, and so after the worn
    // step too (at most 6 less, and never under a cap of 0 or over 99):
    // holding it to 0..100 would change nothing.
    energy = worn(energy);
  } else {
    energy = RoundEnergy(80 - (L - v.expectedValue()) * 0.3 * a);
    energy = std::clamp(energy, 0, 79);
    // Read only here: a fresh player's energy is set from his load alone.
    const int prev = v.energy();
    if (prev >= 80 && energy + 10 > prev) {
      if (!mayDraw) return false;
      const int up = RandomInt(random, 5);
      energy = prev - 5 + up - RandomInt(random, 5);
    }
    NoteMayBeUnder80(s, i);
    if (energy < 70) NoteMayBeTired(s, i);
    energy = worn(energy);
    if (energy < 0) energy = 0;
    if (energy > 100) energy = stamina;
  }
  const int penalty = v.penaltySeconds();
  if ((penalty >= 1 && penalty <= 59) || (!Plain && t.restAll)) {
    energy = stamina;
    load = 0;
  }
  v.SetEnergy(energy);
  return true;
}

// The steps apart, each on values read afresh.
template <class Gen>
void ChargePlayerAlone(GameState& s, Gen& random, const PlayCharge& c, const SideCharge& side, std::size_t i) {
  ValuesInPlace<> v{s, i};
  ChargePlayer(s, random, c, side, i, v);
}

template <bool Plain = false, class Gen>
[[gnu::always_inline]] inline void TirePlayerAlone(GameState& s, Gen& random, const Tiring& t, std::size_t i) {
  ValuesInPlace<> v{s, i};
  TirePlayer<Plain>(s, random, t, i, v, true);
}

}  // namespace

namespace {

// Which of the side's `watched` players are marked on the ice: the slots the
// play writer noted with its marks while they stand, or else the marks read.
std::uint64_t OnIceSlots(const GameState& s, int side, std::uint64_t watched) {
  std::uint64_t onIce = 0;
  if (s.OnIceMarksKept == 1) {
    onIce = s.OnIceMarkSlots[static_cast<std::size_t>(side)] & watched;
  } else {
    for (std::uint64_t bits = watched; bits != 0; bits &= bits - 1) {
      const int slot = std::countr_zero(bits);
      if (s.OnIceFlag.items[PlayerCell(side, slot)] == 1) onIce |= std::uint64_t{1} << slot;
    }
  }
#ifdef KVX_CHECK_WATCHES
  for (std::uint64_t bits = watched; bits != 0; bits &= bits - 1) {
    const int slot = std::countr_zero(bits);
    if ((s.OnIceFlag.items[PlayerCell(side, slot)] == 1) != ((onIce >> slot & 1) != 0)) {
      std::fprintf(stderr, "fatigue: side %d slot %d on-ice mark changed without dropping OnIceMarksKept\n", side, slot);
      std::abort();
    }
  }
#endif
  return onIce;
}

// The watched players of a side without those at full rest.
std::uint64_t WithoutRested(const GameState& s, int side, std::uint64_t watch) {
  for (std::uint64_t bits = watch; bits != 0; bits &= bits - 1) {
    const int slot = std::countr_zero(bits);
    if (AtRest(s, PlayerCell(side, slot))) watch &= ~(std::uint64_t{1} << slot);
  }
  return watch;
}

}  // namespace

GamePlayerSlots GatherWatchedPlayers(GameState& s) {
  // Time running backwards would put load on rested bench players.
  if (!(s.PlayTime >= 0)) s.WatchAllFatigue();
  GamePlayerSlots players;
  for (int side = 1; side <= 2; ++side) {
    const auto k = static_cast<std::size_t>(side);
    auto& list = players.slots[k];
    const std::uint64_t watch = WithoutRested(s, side, WatchedOf(s, side));
    int n = 0;
    for (std::uint64_t bits = watch; bits != 0; bits &= bits - 1) list[static_cast<std::size_t>(n++)] = std::countr_zero(bits);
    s.FatigueWatch[k] = watch;
    players.count[k] = n;
  }
  return players;
}

void AccountPlayTime(Game& game) {
  game.State.WatchAllFatigue();
  // Every side gathered afresh notes the kinds of its players the charge reads.
  for (int side = 1; side <= 2; ++side) WatchedOf(game.State, side);
  AccountPlayTime(game, GatherGamePlayers(game.State));
}

void AccountPlayTime(Game& game, const GamePlayerSlots& players) {
  GameState& s = game.State;
  const PlayCharge c = ChargeOfPlay(s);
  const std::array<int, 3> settledHeavy{-1, SettledHeavyLine(s, 1), SettledHeavyLine(s, 2)};
  WithLocalRandom(game.Random, [&](auto& random) {
    for (int side = 1; side <= 2; ++side) {
      const SideCharge sc =
          ChargeOfSide(s, random, c, side, settledHeavy[static_cast<std::size_t>(side)], BenchRateOf(s, side), 0);
      const auto& list = players.slots[static_cast<std::size_t>(side)];
      const int count = players.count[static_cast<std::size_t>(side)];
      for (int n = 0; n < count; ++n) ChargePlayerAlone(s, random, c, sc, PlayerCell(side, list[static_cast<std::size_t>(n)]));
    }
  });
}

void UpdateFatigue(Game& game) {
  GameState& s = game.State;
  // A network client takes its energies from the host: it tires nobody, and
  // whatever was written before stays watched in full.
  const bool tires = s.InternetClient != "Y";
  GamePlayerSlots players;
  for (int side = 1; side <= 2; ++side) {
    const auto k = static_cast<std::size_t>(side);
    // Every player of the game is tired afresh. A side whose marks are kept
    // for its team has its players gathered and their penalties noted already:
    // nobody joins or leaves a game's roster but by a load, and the statistics
    // behind the penalties do not change within a game. Its marks stand: the
    // tiring takes nobody out of full rest (no load: energy at his stamina).
    if (tires && s.FatigueWatchTeam[k] == s.SideTeam(side) && (s.FatigueWatch[k] >> 63) == 0) {
      const std::uint64_t ofGame = s.FatigueGamePlayers[k];
      int n = 0;
      for (std::uint64_t bits = ofGame; bits != 0; bits &= bits - 1)
        players.slots[k][static_cast<std::size_t>(n++)] = std::countr_zero(bits);
      players.count[k] = n;
#ifdef KVX_CHECK_WATCHES
      GamePlayerSlots fresh;
      GatherSidePlayers(s, side, fresh);
      bool same = fresh.count[k] == n;
      for (int m = 0; same && m < n; ++m) {
        const int slot = fresh.slots[k][static_cast<std::size_t>(m)];
        const std::size_t i = PlayerCell(side, slot);
        same = slot == players.slots[k][static_cast<std::size_t>(m)] &&
               s.FatigueUsePenalty.items[i] == NotedUsePenaltyOf(s.SidePlayers.items[i]) &&
               s.FatigueCapKind.items[i] == CapKindOf(s.SidePlayers.items[i]) &&
               s.FatigueDefence.items[i] == DefenceRowOf(s.SidePlayers.items[i]);
      }
      if (!same) {
        std::fprintf(stderr, "fatigue: side %d players of the game or their penalties changed without WatchAllFatigue\n", side);
        std::abort();
      }
#endif
    } else {
      s.FatigueWatch[k] = ~0ULL;
      GatherSidePlayers(s, side, players);
      NoteUsePenalties(s, players, side);
    }
    s.FatigueMayBeTired[k] = ~0ULL;
    // The tiring marks every player of the game it leaves under 80; a network
    // client tires nobody, and its energies stay marked in full.
    if (!tires) s.EnergyMayBeUnder80[k] = ~0ULL;
  }
  UpdateFatigue(game, players);
}

void UpdateFatigue(Game& game, const GamePlayerSlots& players) {
  GameState& s = game.State;
  if (s.InternetClient == "Y") return;
  const Tiring t = TiringOfPlay(game, s.ClockSeconds);
  WithLocalRandom(game.Random, [&](auto& random) {
    for (int side = 1; side <= 2; ++side) {
      const auto& list = players.slots[static_cast<std::size_t>(side)];
      const int count = players.count[static_cast<std::size_t>(side)];
      for (int n = 0; n < count; ++n) TirePlayerAlone(s, random, t, PlayerCell(side, list[static_cast<std::size_t>(n)]));
    }
  });
}

void AccountPlayTimeAndFatigue(Game& game, long clockAfter) {
  GameState& s = game.State;
  // A player at full rest is changed by nothing but time running backwards,
  // which would put load on him: then every player of the game is looked at
  // and those at rest are left out, as the gathering does.
  const bool backwards = !(s.PlayTime >= 0);
  if (backwards) s.WatchAllFatigue();
  std::array<std::uint64_t, 3> watched{0, WatchedOf(s, 1), WatchedOf(s, 2)};
  if (backwards)
    for (int side = 1; side <= 2; ++side)
      watched[static_cast<std::size_t>(side)] = WithoutRested(s, side, watched[static_cast<std::size_t>(side)]);
  const bool tire = !writer::HoldsOneLetter(s.InternetClient, 'Y');
  PlayCharge c = ChargeOfPlay(s);
  const Tiring t = TiringOfPlay(game, clockAfter);
  const std::array<int, 3> settledHeavy{-1, SettledHeavyLine(s, 1), SettledHeavyLine(s, 2)};
  // A player whose energy needs draws is tired after every player's share is
  // charged, as the two steps apart draw.
  std::array<std::uint64_t, 3> later{};
  // Whoever is left at full rest leaves the watch.
  const auto keepWatching = [&](int side, int slot) {
    if (AtRest(s, PlayerCell(side, slot))) s.FatigueWatch[static_cast<std::size_t>(side)] &= ~(std::uint64_t{1} << slot);
  };
  // Most plays are plain: no exhibition, penalty before, timeout or general
  // rest, a tiring clock and no playoff game. Their pass is a copy with those
  // tests folded.
  // Tested together, with no branch between them: whether a penalty came
  // before comes in no order a branch could learn.
  const bool plain = (static_cast<int>(!c.exhibition) & static_cast<int>(!c.afterPenalty) & static_cast<int>(!c.timeout) &
                      static_cast<int>(!t.restAll) & static_cast<int>(tire) & static_cast<int>(t.a == 1)) != 0;
  // Early in a replay season (and in a league's first games) nobody visited
  // has the replay games the replay-use tests need: a copy without them.
  const bool noReplayUse = ((watched[1] & s.FatigueReplayUse[1]) | (watched[2] & s.FatigueReplayUse[2])) == 0;
  // Mostly the play's time and both sides' full-stamina rests have whole steps,
  // and the real-life minutes of the forwards on the ice settle both sides'
  // heavy-line tests. Both sides mostly dress alike, and then share the step.
  std::array<long, 3> fullRestSteps{};
  const double benchRate1 = BenchRateOf(s, 1), benchRate2 = BenchRateOf(s, 2);
  // Kept for the sides' passes, which would otherwise test each side's dress
  // limit again: a test that goes the other way from one side to the next.
  const std::array<double, 3> benchRates{0, benchRate1, benchRate2};
  // A visited player with no expected shift or a stamina over 100 (none in a
  // rated game) takes another copy, which tests for them.
  const bool inRange = ((watched[1] & s.FatigueOutOfRange[1]) | (watched[2] & s.FatigueOutOfRange[2])) == 0;
  // The first four tested together, with no branch between them.
  const bool settled = (static_cast<int>(plain) & static_cast<int>(noReplayUse) &
                        static_cast<int>((settledHeavy[1] | settledHeavy[2]) >= 0) & static_cast<int>(inRange)) != 0;
  const bool whole = settled && HasWholeStep(c.pt, c.ptStep) && HasWholeStep(c.pt * benchRate1, fullRestSteps[1]) &&
                     (benchRate2 == benchRate1 ? (fullRestSteps[2] = fullRestSteps[1], true)
                                               : HasWholeStep(c.pt * benchRate2, fullRestSteps[2]));
#ifdef KVX_CHECK_WATCHES
  for (int side = 1; side <= 2; ++side) {
    const auto k = static_cast<std::size_t>(side);
    for (std::uint64_t bits = s.FatigueGamePlayers[k]; bits != 0; bits &= bits - 1) {
      const int slot = std::countr_zero(bits);
      const bool kept = (s.FatigueReplayUse[k] >> slot & 1) != 0;
      if (((s.FatigueOutOfRange[k] >> slot & 1) != 0) != OutOfRange(s, PlayerCell(side, slot))) {
        std::fprintf(stderr, "fatigue: side %d slot %d expected shift or stamina changed unnoted\n", side, slot);
        std::abort();
      }
      const std::size_t i = PlayerCell(side, slot);
      if (kept != ReplayUsePossible(s.SidePlayers.items[i])) {
        std::fprintf(stderr, "fatigue replay use: side %d slot %d changed its replay games unnoted\n", side, slot);
        std::abort();
      }
      if (s.FatigueUsePenalty.items[i] != NotedUsePenaltyOf(s.SidePlayers.items[i]) ||
          s.FatigueCapKind.items[i] != CapKindOf(s.SidePlayers.items[i]) ||
          s.FatigueDefence.items[i] != DefenceRowOf(s.SidePlayers.items[i])) {
        std::fprintf(stderr, "fatigue: side %d slot %d changed his record unnoted\n", side, slot);
        std::abort();
      }
      if (s.FatigueExpectedShift.items[i] != static_cast<double>(s.ExpectedShift.items[i]) ||
          s.FatigueStamina.items[i] != s.Stamina.items[i] ||
          s.FatigueShiftRows.items[i] != ShiftRowOf(s.ExpectedShift.items[i], s.FatigueDefence.items[i]) ||
          s.FatigueWornCaps.items[i] != WornColumnOf(s.FatigueCapKind.items[i])) {
        std::fprintf(stderr, "fatigue: side %d slot %d expected shift or stamina changed unnoted\n", side, slot);
        std::abort();
      }
    }
  }
#endif
  const auto pass = [&]<bool Plain, bool NoReplayUse, bool Whole = false>(auto& random) __attribute__((always_inline)) {
    for (int side = 1; side <= 2; ++side) {
      const auto k = static_cast<std::size_t>(side);
      s.FatigueWatch[k] = watched[k];
      const SideCharge sc =
          ChargeOfSide<Whole>(s, random, c, side, settledHeavy[k], benchRates[k], fullRestSteps[k]);
      // Both steps of the player of `slot`, his values in place on the ice
      // or held off it.
      // `KnownGoalie`: a player on the ice known to be a goalie; one visited
      // on the ice without it is taken for a skater (a goalie comes out of the
      // skaters' copy as he would out of his own).
      const auto visit = [&]<Where W, bool KnownGoalie = false>(int slot) __attribute__((always_inline)) {
        // A copy of the state's address the compiler cannot tie to the pass's
        // own: it lives over the visits alone and stays in a register, where
        // the pass's own was kept on the stack and read back before most table
        // reads.
        GameState* held = &s;
        asm("" : "+r"(held));
        GameState& gs = *held;
        const std::size_t i = PlayerCell(side, slot);
        const auto steps = [&]<bool Goalie = false>(auto&& v) __attribute__((always_inline)) {
          ChargePlayer<Plain, NoReplayUse, Goalie, Whole, Plain>(gs, random, c, sc, i, v);
          const bool tired = !(Plain || tire) || TirePlayer<Plain, Goalie, Whole>(gs, random, t, i, v, false);
          v.Store();
          return tired;
        };
        const bool onIce = W == Where::ByMark ? gs.OnIceFlag.items[i] == 1 : W == Where::OnIce;
        // A goalie on the ice (two a play) takes a copy without the skaters'
        // statistics, special-team time and worn-load cap.
        bool tired;
        if (!onIce) {
          // Off the ice without penalty seconds (nearly all): both steps' box
          // tests fold away in a copy of their own.
          ValuesHeld<W, true> v{gs, i};
          tired = v.penaltySeconds() <= 0 ? steps(v) : steps(v);
        }
        else if (KnownGoalie)
          tired = steps.template operator()<true>(ValuesInPlace<W, true>{gs, i});
        else
          tired = steps(ValuesInPlace<W, true>{gs, i});
        if (!tired) {
          later[k] |= std::uint64_t{1} << slot;
          return;
        }
        // A player on the ice stays watched, and so does one left with a load.
        // One left with none off the ice was just fully rested by both steps
        // when the clock tires (energy at his stamina, stick in hand, no shift
        // counted, no box state): only a stamina under 60 (or an on-ice mark
        // other than 0 or 1) keeps him watched.
        if (!onIce && gs.ShiftLoad.items[i] == 0) {
          if (!(Plain || tire)) {
            keepWatching(side, slot);
          } else if (gs.Stamina.items[i] >= 60 && gs.OnIceFlag.items[i] == 0) {
            if (kChecksWatches && !AtRest(gs, i)) {
              std::fprintf(stderr, "fatigue watch: side %d slot %d rested by the steps is not at rest\n", side, slot);
              std::abort();
            }
            gs.FatigueWatch[k] &= ~(std::uint64_t{1} << slot);
          }
        }
      };
      if constexpr (Plain && NoReplayUse) {
        // Without the replay-use tests only the players on the ice draw (a
        // tiring that would draw waits for the pass below), so those off it
        // may be visited after them, each kind in a loop of its own with its
        // on-ice test folded.
        const std::uint64_t onIce = OnIceSlots(s, side, watched[k]);
        // The goalie holds the lowest slot on the ice in nearly every roster:
        // that slot alone is asked whether he is one, in slot order still, and
        // the players after him are visited as skaters without asking each,
        // where the asking at every visit went the other way once a side, at a
        // place no branch could learn.
        std::uint64_t skaters = onIce;
        if (onIce != 0 && s.FatigueCapKind.items[PlayerCell(side, std::countr_zero(onIce))] == kGoalieCapKind) {
          visit.template operator()<Where::OnIce, true>(std::countr_zero(onIce));
          skaters &= onIce - 1;
        }
        for (std::uint64_t bits = skaters; bits != 0; bits &= bits - 1)
          visit.template operator()<Where::OnIce>(std::countr_zero(bits));
        for (std::uint64_t bits = watched[k] & ~onIce; bits != 0; bits &= bits - 1)
          visit.template operator()<Where::OffIce>(std::countr_zero(bits));
      } else {
        for (std::uint64_t bits = watched[k]; bits != 0; bits &= bits - 1)
          visit.template operator()<Where::ByMark>(std::countr_zero(bits));
      }
    }
    // Seldom anybody: one test for both sides.
    if ((later[1] | later[2]) != 0) [[unlikely]]
      for (int side = 1; side <= 2; ++side)
        for (std::uint64_t bits = later[static_cast<std::size_t>(side)]; bits != 0; bits &= bits - 1) {
          const int slot = std::countr_zero(bits);
          TirePlayerAlone<Plain>(s, random, t, PlayerCell(side, slot));
          keepWatching(side, slot);
        }
  };
  // The usual copy is made here, on a run of the generator of its own; the
  // others out of line, each on its own run. A run whose address reaches no
  // call stays in a register. So does the pass: the copies out of line are
  // handed one of their own, built in their branch, where handing them the
  // pass itself had it built in memory before the branch at every play.
  const auto runApart = []<bool Plain, bool NoReplayUse>(Game& g, const auto& apart) __attribute__((noinline)) {
    WithLocalRandom(g.Random, [&](auto& random) { apart.template operator()<Plain, NoReplayUse>(random); });
  };
  // The usual copy's run holds its constants: each draw of a player on the
  // ice would otherwise load the step and a multiplier again.
  if (whole)
    WithHeldLocalRandom(game.Random, [&](auto& random)
                                     __attribute__((always_inline)) { pass.template operator()<true, true, true>(random); });
  else if (plain && noReplayUse)
    WithLocalRandom(game.Random,
                    [&](auto& random) __attribute__((always_inline)) { pass.template operator()<true, true>(random); });
  else if (const auto apart = pass; plain)
    runApart.template operator()<true, false>(game, apart);
  else if (noReplayUse)
    runApart.template operator()<false, true>(game, apart);
  else
    runApart.template operator()<false, false>(game, apart);
}

}  // namespace kvx
