#include "coaching/Units.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <type_traits>
#include <utility>

#include <emmintrin.h>

#include "coaching/Manpower.h"
#include "coaching/OnIce.h"
#include "engine/Game.h"
#include "engine/PlayState.h"
#include "engine/PlayStates.h"
#include "engine/SettledDraws.h"
#include "engine/WriterHelpers.h"
#include "league/SideColumn.h"
#include "platform/text/Basic.h"

namespace kvx {

namespace {

// Bit u for each unit first..last.
constexpr std::uint32_t UnitBits(int first, int last) {
  return ((std::uint32_t{2} << last) - 1) & ~((std::uint32_t{1} << first) - 1);
}

bool InUnits(int u, int lo, int hi) { return u >= lo && u <= hi; }

// The plan of a side with no team: read-only, and made before any game, so a
// view need not test whether it was made yet.
const GamePlan kNoPlan{};

// Context of one side while its units are built.
struct SideView {
  GameState& s;
  const LeagueData& league;
  int side;
  int other;
  bool powerPlay;
  bool shortHanded;
  bool leads;
  const GamePlan* plan;

  SideView(Game& game, int sideNo)
      : s(game.State),
        league(game.League),
        side(sideNo),
        other(GameState::OtherSide(sideNo)),
        powerPlay(s.Skaters(sideNo) > s.Skaters(other)),
        shortHanded(s.Skaters(sideNo) < s.Skaters(other)),
        leads(s.Score(sideNo) > s.Score(other)),
        plan(PlanOf(game, sideNo)) {}
  // The plan of the side's team, kNoPlan for a side with none.
  static const GamePlan* PlanOf(Game& game, int sideNo) {
    const int team = game.State.SideTeam(sideNo);
    return team >= 1 && team <= kMaxTeams ? &game.League.GamePlans(team) : &kNoPlan;
  }
  const PlayerRecord& P(int slot) const { return s.SidePlayers(side, slot); }
  // A defence spot: a defenceman, or on the power play a forward who plays defence.
  bool DefenceOk(int slot) const { return P(slot).Position(4) == 1 || (powerPlay && s.PlaysDefence(slot) == 1); }
  bool LateLeadNever(int slot) const {
    return P(slot).NeverLateWithLead == 1 && leads && s.Period >= league.Rules.Periods && s.ClockSeconds < 300;
  }
  bool BlowOutRestApplies() const {
    const int b = plan->Byte30743;
    return b == 3 || (b == 1 && writer::Is(s.SideCoach(side), "H")) || (b == 2 && writer::Is(s.SideCoach(side), "C"));
  }
  bool InUnit(int u, int p, int slot) const {
    const GameState& c = s;
    if (p <= 3) return c.LineSlots(u, side, 1) == slot || c.LineSlots(u, side, 2) == slot || c.LineSlots(u, side, 3) == slot;
    return c.PairSlots(u, side, 1) == slot || c.PairSlots(u, side, 2) == slot;
  }
  // A place read, and a place written (which marks its table: write at once).
  int PlaceHeld(int u, int p) const {
    const GameState& c = s;
    return p <= 3 ? c.LineSlots(u, side, p) : c.PairSlots(u, side, p - 3);
  }
  int& Place(int u, int p) const { return p <= 3 ? s.LineSlots(u, side, p) : s.PairSlots(u, side, p - 3); }
};

// The side preference: a left spot for a right-side player and the reverse.
double SideRule(const PlayerRecord& p, int pos, double score) {
  if ((pos == 1 || pos == 4) && p.PreferredSide == 2) return score * 0.1;
  if ((pos == 3 || pos == 5) && p.PreferredSide == 1) return score * 0.1;
  return score;
}

// Bit n set: slot n holds a place in one of this state's units (unit u among them).
std::uint64_t TakenInState(const SideView& v) {
  std::uint64_t taken = 0;
  for (int w = v.s.UnitsToBuild; w <= v.s.UnitsMin; ++w)
    for (int k = 1; k <= 5; ++k) {
      const int slot = v.Place(w, k);
      if (slot >= 0 && slot <= kRosterSlots) taken |= std::uint64_t{1} << slot;
    }
  return taken;
}

// `taken` as TakenInState gives it for the places as they stand.
// `forward`: IsForward of the player, read from the fill's mask of forwards.
double FirstPassScore(Game& game, const SideView& v, int u, int pos, int slot, std::uint64_t taken, bool forward) {
  if ((taken >> slot) & 1) return 0;  // taken in this state's units
  const GameState& s = v.s;
  const PlayerRecord& p = v.P(slot);
  const bool posFlag = pos <= 3 && p.Position(pos) == 1;

  double score = 0;
  if (pos <= 3) {
    // Sums of the two marks, not a jump on each.
    const int marks = static_cast<int>(posFlag) + static_cast<int>(forward);
    score += 100 * marks;
    score += 1000 * marks;
  } else if (v.DefenceOk(slot)) {
    score += 1100;
  }
  if (s.LateSpecialTeams == 1) {
    if (v.leads) {
      const int depth = pos == 2 ? p.PKCDepth : (pos <= 3 ? p.PKLWDepth : p.PKRWDepth);
      score += 2000.0 * depth;
      if (pos <= 3) score += 10.0 * (p.PKCDepth + p.PKLWDepth);
      score += p.Defense;
    } else {
      const int depth = pos == 1 ? p.PPLWDepth : pos == 2 ? p.PPCDepth : pos == 3 ? p.PPRWDepth : p.PPDDepth;
      score += 2000.0 * depth;
      if (pos <= 3) score += 10.0 * (p.PPLWDepth + p.PPRWDepth + p.PPCDepth);
      score += p.Offense;
    }
  } else {
    if (InUnits(u, 1, 6) || u == 17 || u == 18) {
      if (pos <= 3 && p.PPLWDepth + p.PPRWDepth + p.PPCDepth == 0) score *= 0.1;
      if (pos == 4 && s.PlaysDefence(slot) != 1 && p.PPDDepth == 0) score *= 0.1;
    } else if (InUnits(u, 11, 16)) {
      if (pos <= 3 && p.PKCDepth == 0) score *= 0.1;
      if (pos >= 4 && p.PKRWDepth == 0) score *= 0.1;
    }
    int depth = 0;
    if (InUnits(u, 1, 6)) {
      depth = pos == 1 ? p.LWDepth : pos == 2 ? p.CDepth : pos == 3 ? p.RWDepth : p.DDepth;
    } else if (InUnits(u, 7, 10)) {
      depth = pos == 1 ? p.PPLWDepth : pos == 2 ? p.PPCDepth : pos == 3 ? p.PPRWDepth : p.PPDDepth;
      if (pos >= 4 && s.PlaysDefence(slot) == 1) score += 1500;
    } else if (InUnits(u, 11, 14)) {
      if (pos == 3 && p.Position(3) != 1) score *= 0.1;
      depth = pos == 1 ? p.PKLWDepth : pos == 2 ? 0 : pos == 3 ? p.PKCDepth : p.PPDDepth;
    } else if (InUnits(u, 15, 16)) {
      depth = pos == 2 ? p.PKCDepth : pos >= 4 ? p.PKRWDepth : 0;
    } else {
      if (pos == 3 && p.Position(3) != 1) score *= 0.1;
      depth = pos == 1 ? p.PPLWDepth : pos == 2 ? 0 : pos == 3 ? p.PPCDepth : p.PPDDepth;
    }
    score += 2000.0 * depth;
  }
  if (s.BlowOut == 1 && score > 1000 && v.BlowOutRestApplies()) {
    const float m = static_cast<float>(s.RealRates(1, v.side, slot));
    if (m > static_cast<float>(18 + 2 * game.Rnd()))
      score *= 0.2;
    else if (m > static_cast<float>(16 + 2 * game.Rnd()))
      score *= 0.5;
    else if (m > static_cast<float>(14 + 2 * game.Rnd()))
      score *= 0.8;
  }
  if (pos > 3 || s.Skaters(v.side) == 5) score = SideRule(p, pos, score);
  if (v.shortHanded) score += p.PenaltyKill * 10.0;
  if (s.NoStick(v.side, slot) == 1) score *= 0.0001;
  if (pos <= 3 && !forward) score = 0;
  if (pos > 3 && !v.DefenceOk(slot)) score = 0;
  if (s.LateSpecialTeams != 1) {
    if (pos <= 3 && (InUnits(u, 7, 10) || InUnits(u, 17, 30)) && p.NeverPP == 1) score = 0;
    if (pos > 3 && InUnits(u, 11, 16) && p.NeverPK == 1) score = 0;
    if (pos > 3 && v.LateLeadNever(slot)) score = 0;
  }
  if (pos <= 3)
    score += 10000 * static_cast<int>(posFlag) + 1000 * static_cast<int>(forward);
  else if (v.DefenceOk(slot))
    score += 10000;
  if (pos > 3 && p.Position(4) != 1 && !v.powerPlay) score *= 0.1;
  if (s.SkaterHeldBack(slot) == 1) score *= 0.1;
  const int stamina = s.Stamina(v.side, slot);
  if (stamina <= 99) score *= 1 - 0.16 * (100 - stamina);
  return score;
}

// The kinds of unit FirstPassScore tells apart: lines and pairs 1..6, the
// power play's 7..10, the penalty kill's 11..14 and 15..16, units 17..18 and
// the rest. Its score of a player at a place hangs on the unit only through
// its kind, and otherwise on figures that no placing writes, only a
// blow-out's rest draws (when a placing scores every player afresh).
constexpr int kFirstPassKinds = 6;
constexpr int FirstPassKind(int u) { return u <= 6 ? 0 : u <= 10 ? 1 : u <= 14 ? 2 : u <= 16 ? 3 : u <= 18 ? 4 : 5; }

double SecondPassScore(const SideView& v, int u, int pos, int slot, bool forward) {
  const GameState& s = v.s;
  const PlayerRecord& p = v.P(slot);
  const bool posFlag = pos <= 3 && p.Position(pos) == 1;
  double score = pos <= 3 ? (forward ? 1000 : 0) : (v.DefenceOk(slot) ? 1000 : 0);
  int depth = 0;
  if (InUnits(u, 1, 6))
    depth = pos == 1 ? p.LWDepth : pos == 2 ? p.CDepth : pos == 3 ? p.RWDepth : p.DDepth;
  else if (InUnits(u, 7, 10))
    depth = pos == 1 ? p.PPLWDepth : pos == 2 ? p.PPCDepth : pos == 3 ? p.PPRWDepth : p.PPDDepth;
  else if (InUnits(u, 11, 14))
    depth = pos == 1 ? p.PKLWDepth : pos == 2 ? 0 : pos == 3 ? p.PKCDepth : p.PPDDepth;
  else if (InUnits(u, 15, 16))
    depth = pos == 2 ? p.PKCDepth : pos >= 4 ? p.PPDDepth : 0;
  else
    depth = pos == 1 ? p.PPLWDepth : pos == 2 ? 0 : pos == 3 ? p.PPCDepth : p.PPDDepth;
  score += 2000.0 * depth;
  if (pos > 3 || s.Skaters(v.side) == 5) score = SideRule(p, pos, score);
  if (v.shortHanded) score += p.PenaltyKill * 10.0;
  const int energy = s.Energy(v.side, slot);
  const int e = energy + s.ShiftFactor;
  const int f = p.PullFatigue;
  const int c = 15 * s.LateCloseGame;
  if (e < f - 7 - c || (s.RealRates(1, v.side, slot) < 23 && e < 79 - c)) score *= 0.1;
  if (energy < 60) score *= 0.05;
  if (energy < 40) score *= 0.05;
  if (s.NoStick(v.side, slot) == 1) score = 0;
  if (pos <= 3 && (InUnits(u, 7, 10) || InUnits(u, 17, 30)) && p.NeverPP == 1) score = 0;
  if (pos > 3 && InUnits(u, 11, 16) && p.NeverPK == 1) score = 0;
  if (pos > 3 && v.LateLeadNever(slot)) score = 0;
  if (pos <= 3)
    score += 10000 * static_cast<int>(posFlag) + 1000 * static_cast<int>(forward);
  else if (v.DefenceOk(slot))
    score += 10000;
  if (s.SkaterHeldBack(slot) == 1) score *= 0.1;
  if (pos <= 3 && !forward) score = 0;
  if (pos > 3 && !v.DefenceOk(slot)) score = 0;
  if (v.InUnit(u, pos, slot)) score = 0;
  return score;
}

// The largest value a draw takes.
constexpr double kHighestDraw = 1.0 - 1.0 / 16777216.0;

// Usage balancing's bars for a planned weight out of the plan's sum of weights.
GameState::UsageBars UsageBarsOf(double planned, double plannedSum) {
  const double p = planned / (1 + plannedSum);
  // A draw in [0, 1) moves each bar within [p x base, p x (base + 0.2)).
  return {p,
          {p * 1.3, p * 1.2, p * 1.1, p * 1.0},
          {p * (1.3 + 0.2 * kHighestDraw), p * (1.2 + 0.2 * kHighestDraw), p * (1.1 + 0.2 * kHighestDraw),
           p * (1.0 + 0.2 * kHighestDraw)}};
}

// Usage balancing of a unit planned some use (a share above 0): a unit used
// more than its planned share loses score. `used` is the unit's uses out of the
// side's (plus one). Inlined into the scoring, whose draws run on a register
// copy of the generator.
template <class Gen>
[[gnu::always_inline]] inline long BalanceUsed(Gen& random, long value, const GameState::UsageBars& bars, double used,
                                               double usedSum) {
  const double p = bars.Share;
  const double q = used / (1 + usedSum);
  // Within the planned share no bar is passed (the lowest bar is the share
  // itself, and every product with a larger base is at least the share): all
  // four draws are passed over.
  if (q <= p) {
    random.Skip(4);
    return value;
  }
  // A bar's cut goes either way from one scoring to the next: the cut value is
  // worked out and taken or not by a mask, with no jump. The mask is hidden
  // from the compilers, which otherwise turn the pick back into a jump.
  const auto cutIf = [&](bool cut) __attribute__((always_inline)) {
    const long cutValue = RoundHalfEvenToLong(value * 0.9);
    long mask = -static_cast<long>(cut);
    asm("" : "+r"(mask));
    value ^= (value ^ cutValue) & mask;
  };
  // When the share is outside a bar's range the draw cannot change the outcome
  // and the generator just moves past it.
  const auto bar = [&](int k, double base) __attribute__((always_inline)) {
    // The last bar's low end is the share itself (times 1.0), which q is above.
    if (k != 3 && q <= bars.Low[static_cast<std::size_t>(k)]) {
      random.Skip(1);
    } else if (q > bars.High[static_cast<std::size_t>(k)]) {
      random.Skip(1);
      value = RoundHalfEvenToLong(value * 0.9);
    } else {
      cutIf(q > p * (base + 0.2 * random.Rnd()));
    }
  };
  // The bars' low ends fall bar by bar down to the share itself: a share used
  // within the third bar's low end (most shares over the planned one) passes
  // none of the first three, whose draws are passed over together. It lies
  // below the last bar's high end too (share x 1.1 against nearly share x
  // 1.2), so that bar's draw decides.
  if (q <= bars.Low[2]) {
    random.Skip(3);
    cutIf(q > p * (1.0 + 0.2 * random.Rnd()));
    return value;
  }
  bar(0, 1.3);
  bar(1, 1.2);
  bar(2, 1.1);
  bar(3, 1.0);
  return value;
}
// The same for any unit: one planned no use is left as it is, with no draw.
template <class Gen>
[[gnu::always_inline]] inline long Balance(Gen& random, long value, const GameState::UsageBars& bars, double used,
                                           double usedSum) {
  if (bars.Share <= 0) return value;
  return BalanceUsed(random, value, bars, used, usedSum);
}

// The units whose places take a gap's player up from the next unit of their group.
constexpr int kRotated[] = {1, 2, 3, 4, 5, 7, 8, 9, 11, 12, 13, 15, 17, 18, 20};

// Players move up within their unit group to close a gap. Each position moves
// on its own; a pass that moves nobody leaves nothing for the later passes to
// move.
void RotatePlaces(std::array<std::array<int, 5>, kUnitCount + 1>& places) {
  for (std::size_t pos = 0; pos < 5; ++pos) {
    for (int passNo = 0; passNo < 5; ++passNo) {
      bool moved = false;
      for (int u : kRotated) {
        int& here = places[static_cast<std::size_t>(u)][pos];
        int& next = places[static_cast<std::size_t>(u + 1)][pos];
        if (here == 0 && next != 0) {
          here = next;
          next = 0;
          moved = true;
        }
      }
      if (!moved) break;
    }
  }
}

// Whether RotatePlaces would move nobody: no place of a unit it closes up is
// empty where the next unit's is held.
bool RotationMovesNobody(const std::array<std::array<int, 5>, kUnitCount + 1>& places) {
  for (int u : kRotated)
    for (std::size_t pos = 0; pos < 5; ++pos)
      if (places[static_cast<std::size_t>(u)][pos] == 0 && places[static_cast<std::size_t>(u + 1)][pos] != 0) return false;
  return true;
}

using UnitCodes = PerPlayer<std::uint8_t>;
static_assert(UnitCodes::Count1 == 3 && UnitCodes::Count == 153 && UnitCodes::Index(0, 0) == 0 &&
              UnitCodes::Index(1, 1) == 4);

// Bit k of the three words: element k (side varying fastest) of the forward or
// the pair codes of a unit is not zero. Both tables are read sixteen bytes at a
// time; the last read overlaps the one before so as to stay inside them.
std::array<std::uint64_t, 3> HeldElements(const UnitCodes& forwards, const UnitCodes& pairs) {
  const std::uint8_t* f = forwards.items.data();
  const std::uint8_t* d = pairs.items.data();
  const __m128i zero = _mm_setzero_si128();
  const auto held = [&](std::size_t at) {
    const __m128i v = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(f + at)),
                                   _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + at)));
    return std::uint64_t{~static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, zero))) & 0xFFFFu};
  };
  std::array<std::uint64_t, 3> bits{};
  for (std::size_t k = 0; k < 9; ++k) bits[k / 4] |= held(16 * k) << (16 * (k % 4));  // elements 0..143
  bits[2] |= held(UnitCodes::Count - 16) << (UnitCodes::Count - 16 - 128);          // 137..152
  return bits;
}

// A unit's places from the codes of the side's eligible skaters (`mask`, bit n
// for slot n), the highest slot holding a code keeping its place; an eligible
// forward code outside 0..3 is cleared. Every eligible skater's codes are read,
// in slot order: the straightforward form of the fill below, which the tests
// hold it to.
// Read only: a forward code outside 1..3 gives no place.
std::array<int, 5> UnitPlacesOfCodes(const GameState& s, int side, int u, std::uint64_t mask) {
  std::array<int, 5> places{};
  for (std::uint64_t bits = mask; bits != 0; bits &= bits - 1) {
    const int slot = std::countr_zero(bits);
    const int code = s.ForwardUnits(u, side, slot);
    if (code >= 1 && code <= 3) places[static_cast<std::size_t>(code - 1)] = slot;
    const int pairCode = s.DefenseUnits(u, side, slot);
    if (pairCode == 1 || pairCode == 2) places[static_cast<std::size_t>(pairCode + 2)] = slot;
  }
  return places;
}
std::array<int, 5> UnitPlacesFromCodes(GameState& s, int side, int u, std::uint64_t mask) {
  UnitCodes& forwards = s.ForwardUnitsStore(u);
  for (std::uint64_t bits = mask; bits != 0; bits &= bits - 1)
    if (std::uint8_t& code = forwards(side, std::countr_zero(bits)); code > 3) code = 0;
  return UnitPlacesOfCodes(s, side, u, mask);
}

// Whether the tables hold exactly `places` for the side.
bool SidePlacesAre(const GameState& s, int side, const std::array<std::array<int, 5>, kUnitCount + 1>& places) {
  for (int u = 1; u <= kUnitCount; ++u) {
    const auto& p = places[static_cast<std::size_t>(u)];
    for (int k = 1; k <= 3; ++k)
      if (s.LineSlots(u, side, k) != p[static_cast<std::size_t>(k - 1)]) return false;
    for (int k = 1; k <= 2; ++k)
      if (s.PairSlots(u, side, k) != p[static_cast<std::size_t>(k + 2)]) return false;
  }
  return true;
}

// Fills each unit's places from the stored unit codes of the side's eligible
// skaters; units are independent of each other and the highest slot holding a
// place keeps it; with `rotate` the gaps are then closed. The result is kept and
// reused while the code tables were not open to a change, and the eligible
// skaters and `rotate` stay the same.
// `list` is the side's eligible skaters as SkaterEligible holds them.
void FillUnitPlacesFromCodes(GameState& s, int side, bool rotate, const EligibleSkaters& list) {
  const std::uint64_t mask = list.Mask;
  GameState::UnitPlaceMemo& memo = s.UnitPlaces;
  // Both watches are taken (neither may be left set by a short cut).
  const bool forwardsTouched = s.ForwardUnitsStore.TakeTouched();
  const bool pairsTouched = s.DefenseUnitsStore.TakeTouched();
  if (forwardsTouched || pairsTouched) memo.Valid = {};
  auto& places = memo.Places[static_cast<std::size_t>(side)];
  const bool reused = memo.Valid[side] && memo.Eligible[side] == mask && memo.Rotated[side] == rotate;
  if (!reused) {
    // The eligible skaters' elements in a unit's code tables, as HeldElements
    // gives them.
    std::array<std::uint64_t, 3> eligibleAt{};
    for (std::uint64_t bits = mask & ((std::uint64_t{2} << kRosterSlots) - 1); bits != 0; bits &= bits - 1) {
      const std::size_t at = UnitCodes::Index(side, std::countr_zero(bits));
      eligibleAt[at / 64] |= std::uint64_t{1} << (at % 64);
    }
    // A unit's codes are held by a few players: only the eligible ones holding
    // a code in either table are read, in slot order (the element order), the
    // last holder of a code keeping its place.
    for (int u = 1; u <= kUnitCount; ++u) {
      const UnitCodes& forwards = std::as_const(s.ForwardUnitsStore)(u);
      const UnitCodes& pairs = std::as_const(s.DefenseUnitsStore)(u);
      const std::array<std::uint64_t, 3> held = HeldElements(forwards, pairs);
      std::array<int, 5> unitPlaces{};
      unsigned codes = 0;  // every forward code read, or-ed: above 3 when one is
      for (std::size_t w = 0; w < 3; ++w)
        for (std::uint64_t bits = held[w] & eligibleAt[w]; bits != 0; bits &= bits - 1) {
          const std::size_t at = 64 * w + static_cast<std::size_t>(std::countr_zero(bits));
          const int slot = static_cast<int>(at / UnitCodes::Count1);
          const unsigned code = forwards.items[at];
          codes |= code;
          if (code - 1 < 3) unitPlaces[code - 1] = slot;
          const unsigned pairCode = pairs.items[at];
          if (pairCode - 1 < 2) unitPlaces[pairCode + 2] = slot;
        }
      // A forward code outside 0..3 is cleared (rare).
      if (codes > 3) [[unlikely]] {
        UnitCodes& written = s.ForwardUnitsStore(u);
        for (std::uint64_t bits = mask & ((std::uint64_t{2} << kRosterSlots) - 1); bits != 0; bits &= bits - 1)
          if (std::uint8_t& code = written(side, std::countr_zero(bits)); code > 3) code = 0;
      }
      places[static_cast<std::size_t>(u)] = unitPlaces;
      if (kChecksWatches && places[static_cast<std::size_t>(u)] != UnitPlacesFromCodes(s, side, u, mask)) {
        std::fprintf(stderr, "unit places: unit %d filled from its held codes differs from every code read\n", u);
        std::abort();
      }
    }
    if (rotate) RotatePlaces(places);
    // The clean-up above only changed codes of this side, which the other side's
    // kept places do not come from.
    s.ForwardUnitsStore.TakeTouched();
    memo.Valid[side] = true;
    memo.Eligible[side] = mask;
    memo.Rotated[side] = rotate;
    s.UnitPlacesKept.InTables[side] = false;
  }
  // The side's places are written out only when the tables may no longer hold
  // them: most shift changes find the same places there as last written.
  s.TakeUnitPlaceMarks();
  GameState::UnitPlacesKeep& kept = s.UnitPlacesKept;
  if (kChecksWatches && kept.InTables[side] && !SidePlacesAre(s, side, places)) {
    std::fprintf(stderr, "kept unit places: changed without a mark\n");
    std::abort();
  }
  // (A writer of one side's codes alone may keep the other side's fill.)
  if (kChecksWatches && reused && !KeptPlacesAreFromCodes(s, side)) {
    std::fprintf(stderr, "unit places: side %d's kept fill differs from its codes' fill\n", side);
    std::abort();
  }
  if (kept.InTables[side]) return;
  for (int u = 1; u <= kUnitCount; ++u) {
    const auto& p = places[static_cast<std::size_t>(u)];
    auto& lines = s.LineSlotsStore(u);
    auto& pairs = s.PairSlotsStore(u);
    for (int k = 1; k <= 3; ++k) lines.items[lines.Index(side, k)] = p[static_cast<std::size_t>(k - 1)];
    for (int k = 1; k <= 2; ++k) pairs.items[pairs.Index(side, k)] = p[static_cast<std::size_t>(k + 2)];
  }
  // Only this side's places changed, to what is kept: the other side's kept
  // results still hold, this side's pair mask is worked out again.
  s.LineSlotsStore.TakeTouched();
  s.PairSlotsStore.TakeTouched();
  kept.InTables[side] = true;
  kept.PairMaskValid[side] = false;
  kept.FullKnown[side] = 0;
  kept.ScoredUnits[side] = 0;
  kept.SettledKnown[side] = 0;
  kept.AllStatesPlaced[side] = false;
  kept.LeftNothingToPlace[side] = false;
  kept.CodesHoldPlaces[side] = false;
}

// Bit u for each unit u of `units` (bit u: unit u): every place of unit u holds
// a roster slot, the pair two different ones.
std::uint32_t FullUnitsOf(const GameState& s, int side, std::uint32_t units) {
  const auto held = [](int place) { return place >= 1 && place <= kRosterSlots; };
  std::uint32_t full = 0;
  for (std::uint32_t m = units; m != 0; m &= m - 1) {
    const int u = std::countr_zero(m);
    const auto& lines = s.LineSlotsStore(u);
    const auto& pairs = s.PairSlotsStore(u);
    const int left = pairs.items[pairs.Index(side, 1)];
    const int right = pairs.items[pairs.Index(side, 2)];
    if (held(lines.items[lines.Index(side, 1)]) && held(lines.items[lines.Index(side, 2)]) &&
        held(lines.items[lines.Index(side, 3)]) && held(left) && held(right) && left != right)
      full |= std::uint32_t{1} << u;
  }
  return full;
}

// Whether the kept place figures below take the place tables' marks first, or
// the caller took them since the last write of a place (a second take would
// find none). The checking build takes them then too, and stops on a mark.
enum class PlaceMarks { kTake, kTaken };
[[gnu::always_inline]] inline void TakePlaceMarks(GameState& s, PlaceMarks marks) {
  if (marks == PlaceMarks::kTake) {
    s.TakeUnitPlaceMarks();
  } else if (kChecksWatches && (int{s.LineSlotsStore.TakeTouched()} | int{s.PairSlotsStore.TakeTouched()}) != 0) {
    std::fprintf(stderr, "kept unit places: a place table marked after its marks were taken\n");
    std::abort();
  }
}

// FullUnitsOf for `units`, kept while neither place table is marked: most shift
// changes find the same places as the last. A state reads only its own few
// units, so only the units asked for are worked out.
[[gnu::always_inline]] inline std::uint32_t FullUnits(GameState& s, int side, std::uint32_t units,
                                                      PlaceMarks marks = PlaceMarks::kTake) {
  TakePlaceMarks(s, marks);
  GameState::UnitPlacesKeep& kept = s.UnitPlacesKept;
  const auto at = static_cast<std::size_t>(side);
  const std::uint32_t missing = units & ~kept.FullKnown[at];
  if (missing != 0) {
    kept.FullUnits[at] = (kept.FullUnits[at] & ~missing) | FullUnitsOf(s, side, missing);
    kept.FullKnown[at] |= missing;
  }
  if (kChecksWatches && (kept.FullUnits[at] & units) != FullUnitsOf(s, side, units)) {
    std::fprintf(stderr, "kept full units: places changed without a mark\n");
    std::abort();
  }
  return kept.FullUnits[at] & units;
}

// Bit u for each unit u of `units`: unit u has nothing for the unit filling to
// change. Either it is full (`full`, FullUnits of the same units), or its only
// empty places are ones the unit does not use (a penalty-kill unit's centre,
// say) and its pair is not one player twice; unit 22, whose used places follow
// the three-on-three shape, counts only when full. And none of its members can
// lose his place to a never-play mark: a power-play forward or a penalty-kill
// defenceman with the mark.
std::uint32_t SettledUnitsOf(const GameState& s, int side, std::uint32_t full, std::uint32_t units) {
  const auto players = ColumnOf(std::as_const(s.SidePlayers), side);
  std::uint32_t settled = 0;
  for (std::uint32_t m = units; m != 0; m &= m - 1) {
    const int u = std::countr_zero(m);
    const auto& lines = s.LineSlotsStore(u);
    const auto& pairs = s.PairSlotsStore(u);
    const int places[5] = {lines.items[lines.Index(side, 1)], lines.items[lines.Index(side, 2)],
                           lines.items[lines.Index(side, 3)], pairs.items[pairs.Index(side, 1)],
                           pairs.items[pairs.Index(side, 2)]};
    if (((full >> u) & 1) == 0) {
      if (u == 22 || (places[3] == places[4] && places[3] != 0)) continue;
      // The unit's row of used places lies in one piece (positions vary fastest).
      static_assert(decltype(s.UnitUsable)::Index(5, 1) == decltype(s.UnitUsable)::Index(1, 1) + 4);
      const int* used = &s.UnitUsable.items[s.UnitUsable.Index(1, u)];
      bool complete = true;
      for (int k = 0; k < 5; ++k) {
        const int place = places[k];
        if (place == 0 ? used[k] == 1 : (place < 1 || place > kRosterSlots)) complete = false;
      }
      if (!complete) continue;
    }
    bool marked = false;
    if (InUnits(u, 7, 10) || InUnits(u, 17, 30))
      for (int k = 0; k < 3; ++k) marked = marked || (places[k] != 0 && players[places[k]].NeverPP == 1);
    if (InUnits(u, 11, 16))
      for (int k = 3; k < 5; ++k) marked = marked || (places[k] != 0 && players[places[k]].NeverPK == 1);
    if (!marked) settled |= std::uint32_t{1} << u;
  }
  return settled;
}

// SettledUnitsOf for `units`, kept while neither place table is marked and the
// roster stamp stands, a unit at a time as FullUnits. `full` is FullUnits of
// the places as they stand, for (at least) the same units.
[[gnu::always_inline]] inline std::uint32_t SettledUnits(GameState& s, int side, std::uint32_t full, std::uint32_t units,
                                                         PlaceMarks marks = PlaceMarks::kTake) {
  TakePlaceMarks(s, marks);
  GameState::UnitPlacesKeep& kept = s.UnitPlacesKept;
  const auto at = static_cast<std::size_t>(side);
  const std::uint64_t stamp = s.RosterStamps(side);
  if (kept.SettledStamp[at] != stamp) {
    kept.SettledStamp[at] = stamp;
    kept.SettledKnown[at] = 0;
  }
  const std::uint32_t missing = units & ~kept.SettledKnown[at];
  if (missing != 0) {
    kept.SettledUnits[at] = (kept.SettledUnits[at] & ~missing) | SettledUnitsOf(s, side, full, missing);
    kept.SettledKnown[at] |= missing;
  }
  if (kChecksWatches && (kept.SettledUnits[at] & units) != SettledUnitsOf(s, side, full, units)) {
    std::fprintf(stderr, "kept settled units: a never-play mark or a unit's used places changed unmarked\n");
    std::abort();
  }
  return kept.SettledUnits[at] & units;
}

// The side's two shadow pairs at even strength: who shadows, and how his target
// stands (0 no valid target, 1 available, 2 available and on the ice).
struct ShadowPairs {
  int shadower[3] = {};
  int mark[3] = {};
  // The mark a defenceman takes; the second pair wins when he shadows for both.
  int MarkOf(int slot) const {
    if ((mark[1] | mark[2]) == 0) return 0;  // no pair shadows (nearly always)
    int shadow = 0;
    for (int i = 1; i <= 2; ++i)
      if (mark[i] != 0 && shadower[i] == slot) shadow = mark[i];
    return shadow;
  }
};

[[gnu::always_inline]] inline ShadowPairs ReadShadowPairs(const GameState& s, int side, int o, bool even) {
  ShadowPairs pairs;
  // Nearly always neither pair names a target: one test passes both over.
  if (even & ((s.PlayerLineB(1, side) | s.PlayerLineB(2, side)) != 0)) [[unlikely]]
    for (int i = 1; i <= 2; ++i) {
      const int target = s.PlayerLineB(i, side);
      pairs.shadower[i] = s.PlayerLineA(i, side);
      if (target >= 1 && target <= kRosterSlots && s.Unavailable(o, target) == 0)
        pairs.mark[i] = IsOnIce(s, o, target, 5) ? 2 : 1;
    }
  return pairs;
}

}  // namespace

namespace {

// What a placing of every state is kept by besides the places and the roster
// (with the placing, below).
unsigned AllStatesKeyOf(const GameState& s);
// A placing of every state with the side's places as they stand in the tables,
// the codes' fill, would find nothing to place or clear in any state: noted
// with what the next such placing checks it by (see ScoreStatesAsPlaced).
void NoteAllStatesPlaced(GameState& s, int side);

}  // namespace

bool KeptPlacesAreFromCodes(const GameState& s, int side) {
  if (side < 1 || side > 2) return false;
  const GameState::UnitPlaceMemo& memo = s.UnitPlaces;
  const auto at = static_cast<std::size_t>(side);
  if (!memo.Valid[at]) return false;
  // Read only: a forward code outside 1..3, which the fill clears, gives no place.
  std::array<std::array<int, 5>, kUnitCount + 1> fresh{};
  const std::uint64_t mask = memo.Eligible[at] & ((std::uint64_t{2} << kRosterSlots) - 1);
  for (int u = 1; u <= kUnitCount; ++u) fresh[static_cast<std::size_t>(u)] = UnitPlacesOfCodes(s, side, u, mask);
  if (memo.Rotated[at]) RotatePlaces(fresh);
  return fresh == memo.Places[at];
}

void KeepPlacesWrittenToCodes(GameState& s, int side) {
  if (side < 1 || side > 2) return;
  GameState::UnitPlaceMemo& memo = s.UnitPlaces;
  const auto at = static_cast<std::size_t>(side);
  std::array<std::array<int, 5>, kUnitCount + 1> written{};
  for (int u = 1; u <= kUnitCount; ++u) {
    const auto& lines = std::as_const(s.LineSlotsStore)(u);
    const auto& pairs = std::as_const(s.PairSlotsStore)(u);
    auto& p = written[static_cast<std::size_t>(u)];
    for (int k = 1; k <= 3; ++k) p[static_cast<std::size_t>(k - 1)] = lines.items[lines.Index(side, k)];
    for (int k = 1; k <= 2; ++k) p[static_cast<std::size_t>(k + 2)] = pairs.items[pairs.Index(side, k)];
  }
  // With a gap to close the codes' places are moved again: left to the fill.
  if (memo.Rotated[at] && !RotationMovesNobody(written)) return;
  memo.Places[at] = written;
  // Only this side's codes were written, to its own places: the other side's
  // kept fill still holds, and this side's is the places as they stand.
  s.ForwardUnitsStore.TakeTouched();
  s.DefenseUnitsStore.TakeTouched();
  s.TakeUnitPlaceMarks();
  GameState::UnitPlacesKeep& kept = s.UnitPlacesKept;
  kept.InTables[at] = true;
  if (kChecksWatches && !KeptPlacesAreFromCodes(s, side)) {
    std::fprintf(stderr, "unit places: places written to their codes differ from the codes' places\n");
    std::abort();
  }
  // The placing of every state that left these places has nothing to place in
  // them, for the same ranges and never-play marks.
  if (kept.LeftNothingToPlace[at] && kept.AllStatesStamp[at] == s.RosterStamps(side) &&
      kept.AllStatesKey[at] == AllStatesKeyOf(s))
    NoteAllStatesPlaced(s, side);
}

namespace {

// A forward's minutes test in the unit scoring: his minutes above this bar for
// the draw r.
double MinutesBar(double r) { return static_cast<double>(static_cast<float>(24 + 5 * r)); }

// A forward's settled tests, as counts that the members of a unit add up a byte
// each: his minutes test passed whatever the draw, his bar of 4 to 6 cut
// whatever the draw, the enforcer mark.
constexpr std::uint32_t kMinutesMet = 1;
constexpr std::uint32_t kBarCut = 1u << 8;
constexpr std::uint32_t kEnforcer = 1u << 16;
int CountOf(std::uint32_t counts, std::uint32_t unit) { return static_cast<int>((counts / unit) & 0xff); }
// The tests a draw decides, and replayed minutes above the real ones (of
// which those the rounding decides): a bit each, shifted by the member's place
// in the unit (0..2) into a mask of places.
constexpr int kMinutesDrawnAt = 0;
constexpr int kBarDrawnAt = 4;
constexpr int kExcessAt = 8;
constexpr int kExcessRoundedAt = 12;
// A defenceman's excess the rounding decides, read unshifted.
constexpr int kPairExcessRoundedAt = 16;
unsigned PlacesOf(std::uint32_t marks, int at) { return (marks >> at) & 7u; }

// An excess x taken from a whole score F and rounded comes to F less x rounded,
// whatever F, unless x lies within a hair of a half: then F - x rounds to the
// even number and F's parity decides. (At that step F stays far below 2^30, so
// F - x is worked out well within the hair.) A huge excess is left to the
// rounding as well.
bool RoundingDecides(double excess) {
  return !(excess < 1e6) || std::abs(excess - std::floor(excess) - 0.5) < 1e-6;
}

GameState::UnitMemberFacts MemberFactsOf(const GameState& s, int side, int slot) {
  const PlayerRecord& p = s.SidePlayers(side, slot);
  GameState::UnitMemberFacts facts{p.PullFatigue, 0, 0, 0, 0, 0, 0};
  const double real = s.RealRates(1, side, slot), replay = s.RealRates(2, side, slot);
  const double minutes = static_cast<float>(real);
  const bool low = minutes > MinutesBar(0.0);
  if (low != (minutes > MinutesBar(1.0)))
    facts.Marks |= 1u << kMinutesDrawnAt;
  else if (low)
    facts.Counts += kMinutesMet;
  if (real <= 4)
    facts.Counts += kBarCut;
  else if (!(real > 6))
    facts.Marks |= 1u << kBarDrawnAt;
  if (real >= 12 && replay >= 18 && replay > real) {
    facts.Marks |= 1u << kExcessAt;
    facts.ForwardExcess = (replay - real) * 0.7;
    facts.PairExcess = (replay - real) * 0.5;
    if (RoundingDecides(facts.ForwardExcess))
      facts.Marks |= 1u << kExcessRoundedAt;
    else
      facts.ForwardExcessWhole = static_cast<int>(RoundHalfEvenToLong(facts.ForwardExcess));
    if (RoundingDecides(facts.PairExcess))
      facts.Marks |= 1u << kPairExcessRoundedAt;
    else
      facts.PairExcessWhole = static_cast<int>(RoundHalfEvenToLong(facts.PairExcess));
  }
  if (p.Enforcer == 1) facts.Counts += kEnforcer;
  return facts;
}

// The slots of `facts` whose pull-fatigue mark is above 80.
std::uint64_t PullAbove80Of(const std::array<GameState::UnitMemberFacts, kRosterSlots + 1>& facts) {
  std::uint64_t bits = 0;
  for (int slot = 0; slot <= kRosterSlots; ++slot)
    if (facts[static_cast<std::size_t>(slot)].PullFatigue > 80) bits |= std::uint64_t{1} << slot;
  return bits;
}

// The side's member facts, kept while its roster is not marked (with their
// pull-fatigue marks above 80 as bits).
const std::array<GameState::UnitMemberFacts, kRosterSlots + 1>& MemberFacts(GameState& s, int side) {
  GameState::UnitMemberFactsKeep& kept = s.UnitMemberFactsKept;
  const auto at = static_cast<std::size_t>(side);
  auto& slots = kept.Slots[at];
  const std::uint64_t stamp = s.RosterStamps(side);
  // One test of both (nearly always passed).
  if (int{kept.Valid[at]} & int{kept.Stamp[at] == stamp}) {
    if (kChecksWatches) {
      for (int slot = 0; slot <= kRosterSlots; ++slot)
        if (!(slots[static_cast<std::size_t>(slot)] == MemberFactsOf(s, side, slot))) {
          std::fprintf(stderr, "unit scoring: side %d slot %d changed without WatchRoster\n", side, slot);
          std::abort();
        }
      if (kept.PullAbove80[at] != PullAbove80Of(slots)) {
        std::fprintf(stderr, "unit scoring: side %d pull-fatigue marks kept apart from their facts\n", side);
        std::abort();
      }
    }
    return slots;
  }
  for (int slot = 0; slot <= kRosterSlots; ++slot) slots[static_cast<std::size_t>(slot)] = MemberFactsOf(s, side, slot);
  kept.PullAbove80[at] = PullAbove80Of(slots);
  kept.Valid[at] = true;
  kept.Stamp[at] = stamp;
  return slots;
}

// Unit u's members as the scoring reads them, from the places as they stand and
// the side's member facts.
GameState::UnitScoreMembers UnitScoreMembersOf(const GameState& s, int side, int u,
                                               const std::array<GameState::UnitMemberFacts, kRosterSlots + 1>& facts) {
  const auto players = ColumnOf(std::as_const(s.SidePlayers), side);
  const auto staminaOf = ColumnOf(std::as_const(s.Stamina), side);
  GameState::UnitScoreMembers m{};
  std::uint32_t counts = 0;
  std::uint32_t marks = 0;
  for (int k = 0; k < 3; ++k) {
    const int slot = CheckedSlot(s.LineSlots(u, side, k + 1));
    const GameState::UnitMemberFacts& f = facts[static_cast<std::size_t>(slot)];
    const auto at = static_cast<std::size_t>(k);
    m.Forwards[at] = static_cast<std::uint8_t>(slot);
    m.ForwardAt[at] = static_cast<std::uint8_t>(3 * slot);
    m.PullFatigueSum += f.PullFatigue;
    if (slot == 0) continue;
    ++m.ForwardCount;
    m.ForwardBits |= std::uint64_t{1} << slot;
    m.PullFatigue[at] = f.PullFatigue;
    m.WornBelow[at] = std::max(f.PullFatigue, 80);
    const int stamina = staminaOf[slot];
    m.RestFatigue += stamina;
    if (stamina < f.PullFatigue) m.RestTired |= static_cast<std::uint8_t>(1u << k);
    if (stamina < 80) m.RestWeak = true;
    counts += f.Counts;
    marks |= f.Marks << k;
    if (PlacesOf(f.Marks, kExcessAt) != 0) {
      m.ExcessBy[at] = f.ForwardExcess;
      m.ExcessWhole += f.ForwardExcessWhole;
    }
    const PlayerRecord& p = players[slot];
    const int ppDepth = k == 0 ? p.PPLWDepth : k == 1 ? p.PPCDepth : p.PPRWDepth;
    if (ppDepth == 0) ++m.PowerPlayCuts;
    if (p.PenaltyKill < 2 && p.PKLWDepth == 0 && p.PKCDepth == 0) ++m.ShortHandedCuts;
  }
  m.RestFatigue -= m.PullFatigueSum;
  m.MinutesMetScore = static_cast<std::uint8_t>(10 * CountOf(counts, kMinutesMet));
  m.BarCuts = static_cast<std::uint8_t>(CountOf(counts, kBarCut));
  m.EnforcerScore = static_cast<std::uint8_t>(3 * CountOf(counts, kEnforcer));
  m.MinutesDrawn = static_cast<std::uint8_t>(PlacesOf(marks, kMinutesDrawnAt));
  m.BarDrawn = static_cast<std::uint8_t>(PlacesOf(marks, kBarDrawnAt));
  m.Excess = static_cast<std::uint8_t>(PlacesOf(marks, kExcessAt));
  m.ExcessRounded = static_cast<std::uint8_t>(PlacesOf(marks, kExcessRoundedAt));
  for (int k = 0; k < 2; ++k) {
    const int slot = CheckedSlot(s.PairSlots(u, side, k + 1));
    const GameState::UnitMemberFacts& f = facts[static_cast<std::size_t>(slot)];
    const PlayerRecord& p = players[slot];
    const auto at = static_cast<std::size_t>(k);
    m.Pair[at] = static_cast<std::uint8_t>(slot);
    m.PairAt[at] = static_cast<std::uint8_t>(3 * slot);
    m.PairPullFatigueSum += f.PullFatigue;
    // An empty place counts as a player without penalty-kill ratings.
    if (p.PenaltyKill == 0) ++m.PairShortHandedCuts;
    if (p.PKRWDepth == 0) ++m.PairShortHandedCuts;
    if (slot == 0) continue;
    m.PairPullFatigue[at] = f.PullFatigue;
    m.PairBits |= std::uint64_t{1} << slot;
    const int stamina = staminaOf[slot];
    m.RestDFatigue += stamina;
    if (stamina < f.PullFatigue) m.RestDTired |= static_cast<std::uint8_t>(1u << k);
    if (PlacesOf(f.Marks, kExcessAt) != 0) {
      m.PairExcess |= static_cast<std::uint8_t>(1u << k);
      m.PairExcessBy[at] = f.PairExcess;
      m.PairExcessWhole += f.PairExcessWhole;
      if ((f.Marks >> kPairExcessRoundedAt & 1) != 0) m.PairExcessRounded |= static_cast<std::uint8_t>(1u << k);
    }
    if (p.PPDDepth == 0) m.PairNoPowerPlayDepth |= static_cast<std::uint8_t>(1u << k);
  }
  m.RestDFatigue -= m.PairPullFatigueSum;
  m.Settled = (m.MinutesDrawn | m.BarDrawn | m.BarCuts | m.ExcessRounded | m.PairExcessRounded) == 0;
  return m;
}

// The members of the side's units as the scoring reads them: a unit's entry is
// worked out when its places were marked or the roster stamp moved since it
// was kept.
class UnitScoreMembersView {
 public:
  UnitScoreMembersView(GameState& s, int side, const std::array<GameState::UnitMemberFacts, kRosterSlots + 1>& facts)
      : s_(s), side_(side), facts_(facts), units_(s.UnitScoreMembersKept.Units[static_cast<std::size_t>(side)]) {
    s.TakeUnitPlaceMarks();
    const auto at = static_cast<std::size_t>(side);
    std::uint64_t& stamp = s.UnitScoreMembersKept.Stamp[at];
    if (stamp != s.RosterStamps(side)) {
      stamp = s.RosterStamps(side);
      s.UnitPlacesKept.ScoredUnits[at] = 0;
    }
  }
  // The kept test is inlined into each reading; the working-out, which most
  // readings pass over, stays out of line, so that the call and the registers
  // it spills come only with it.
  [[gnu::always_inline]] const GameState::UnitScoreMembers& operator()(int u) const {
    const std::uint32_t kept = s_.UnitPlacesKept.ScoredUnits[static_cast<std::size_t>(side_)];
    if ((kept >> u & 1) == 0) [[unlikely]]
      return Keep(u);
    Check(u);
    return units_[static_cast<std::size_t>(u)];
  }
  // The entries of `units` (bit u for unit u) worked out where they are not
  // kept, in the order of the units, to be read with Kept: one test for them
  // all, which nearly always finds them kept, in place of a test each.
  void KeepAll(std::uint32_t units) const {
    const std::uint32_t missing = units & ~s_.UnitPlacesKept.ScoredUnits[static_cast<std::size_t>(side_)];
    if (missing != 0) [[unlikely]]
      for (std::uint32_t m = missing; m != 0; m &= m - 1) Keep(std::countr_zero(m));
  }
  const GameState::UnitScoreMembers& Kept(int u) const {
    Check(u);
    return units_[static_cast<std::size_t>(u)];
  }

 private:
  // Unit u's entry worked out from its places, and kept.
  [[gnu::noinline]] const GameState::UnitScoreMembers& Keep(int u) const {
    GameState::UnitScoreMembers& m = units_[static_cast<std::size_t>(u)];
    m = UnitScoreMembersOf(s_, side_, u, facts_);
    s_.UnitPlacesKept.ScoredUnits[static_cast<std::size_t>(side_)] |= std::uint32_t{1} << u;
    return m;
  }
  void Check(int u) const {
    if (kChecksWatches && !(units_[static_cast<std::size_t>(u)] == UnitScoreMembersOf(s_, side_, u, facts_))) {
      std::fprintf(stderr, "unit scoring: side %d unit %d members changed without a mark\n", side_, u);
      std::abort();
    }
  }

  GameState& s_;
  int side_;
  const std::array<GameState::UnitMemberFacts, kRosterSlots + 1>& facts_;
  std::array<GameState::UnitScoreMembers, kUnitCount + 1>& units_;
};

// A whole base plus a draw, rounded half to even: on a run, the draw's bits
// against the base's `upAt` (see UnitUsagesOf); on the generator, whose draws
// may be scripted values, through the draw's value.
template <HeldConstants kHeld, RunSteps kSteps>
[[gnu::always_inline]] inline long BasePlusDraw(BasicLocalRandom<kHeld, kSteps>& random, long base,
                                                std::uint32_t upAt) {
  return base + (random.NextBits() >= upAt ? 1 : 0);
}
[[gnu::always_inline]] inline long BasePlusDraw(RandomState& random, long base, std::uint32_t) {
  return RoundHalfEvenToLong(static_cast<double>(base) + random.Rnd());
}

// What the unit scoring makes of the plan's line and pair usage weights.
std::array<GameState::UnitUsage, 5> UnitUsagesOf(const GamePlan& plan) {
  const int lineUse[5] = {0, plan.LineUsage(1), plan.LineUsage(2), plan.LineUsage(3), plan.LineUsage(4)};
  const int pairUse[4] = {0, plan.PairUsage(1), plan.PairUsage(2), plan.PairUsage(3)};
  const int lineSum = lineUse[1] + lineUse[2] + lineUse[3] + lineUse[4];
  const int pairSum = pairUse[1] + pairUse[2] + pairUse[3];
  // A draw r in [0, 1) is bits / 2^24, and the base is whole: base + r rounds
  // up above a half, and at a half only from an odd base.
  const auto upAt = [](long base) { return static_cast<std::uint32_t>(0x800001 - (base & 1)); };
  std::array<GameState::UnitUsage, 5> units{};
  // Entry 0, no unit, says only whether any of lines 1..4 and pairs 1..3 is
  // planned no use.
  units[0].LineUnused = lineUse[1] == 0 || lineUse[2] == 0 || lineUse[3] == 0 || lineUse[4] == 0 || pairUse[1] == 0 ||
                        pairUse[2] == 0 || pairUse[3] == 0;
  for (int u = 1; u <= 4; ++u) {
    GameState::UnitUsage& w = units[static_cast<std::size_t>(u)];
    long F = 1000;
    F = RoundHalfEvenToLong(F + lineUse[u] * 39.0 / (lineSum + 1));
    w.LineBase = F;
    w.LineUpAt = upAt(F);
    w.LineUnused = lineUse[u] == 0;
    w.LineBars = UsageBarsOf(lineUse[u], lineSum);
    if (u <= 3) {
      long D = 1000;
      D = RoundHalfEvenToLong(D + pairUse[u] * 0.666 * 43 / (pairSum + 1));
      w.PairBase = D;
      w.PairUpAt = upAt(D);
      w.PairUnused = pairUse[u] == 0;
      w.PairBars = UsageBarsOf(pairUse[u], pairSum);
    }
  }
  return units;
}

// The same kept per side under the seven weights: they change only when the
// computer coach rewrites the plan.
const GameState::UnitUsage* UnitUsageOf(GameState& s, int side, const GamePlan& plan) {
  std::uint32_t lines = 0;
  std::uint32_t pairs = 0;
  static_assert(decltype(plan.LineUsage)::Count == 4 && decltype(plan.PairUsage)::Count == 3);
  std::memcpy(&lines, plan.LineUsage.items.data(), 4);
  std::memcpy(&pairs, plan.PairUsage.items.data(), 3);
  const std::uint64_t key = std::uint64_t{lines} | std::uint64_t{pairs} << 32 | std::uint64_t{1} << 63;
  GameState::UnitUsageKeep& kept = s.UnitUsageKept;
  const auto at = static_cast<std::size_t>(side);
  auto& units = kept.Units[at];
  if (kept.Key[at] == key) {
    if (kChecksWatches && units != UnitUsagesOf(plan)) {
      std::fprintf(stderr, "unit scoring: side %d usage weights kept under a key they do not match\n", side);
      std::abort();
    }
    return units.data();
  }
  units = UnitUsagesOf(plan);
  kept.Key[at] = key;
  return units.data();
}

}  // namespace

void ScoreUnitsForShift(Game& game) {
  GameState& s = game.State;
  const int side = s.Side;
  if (side < 1 || side > 2) return;
  const SideView v(game, side);
  const GamePlan& plan = *v.plan;
  const LeagueRules& rules = game.League.Rules;
  const int o = v.other;
  const int d = std::abs(s.Score(1) - s.Score(2));
  const bool even = s.Skaters(1) == s.Skaters(2);
  const auto energyOf = ColumnOf(std::as_const(s.Energy), side);
  const auto realOf = ColumnOf(std::as_const(s.RealRates.kinds(1)), side);
  // A player's figures that change only with a marked roster, read once a roster.
  const auto& facts = MemberFacts(s, side);
  // The members of each unit as kept from its places.
  const UnitScoreMembersView members(s, side, facts);
  // Who is held back, as the list of who may play last wrote it.
  const std::uint64_t heldBack = s.SkaterHeldBack.Bits();

  // What the plan's line and pair usage weights give lines 1..4 and pairs
  // 1..3. The special teams' two weights are read by their units only.
  const GameState::UnitUsage* const usage = UnitUsageOf(s, side, plan);
  const auto ppSum = [&plan] { return plan.PPUsage(1) + plan.PPUsage(2); };
  const auto pkSum = [&plan] { return plan.PKUsage(1) + plan.PKUsage(2); };

  bool periodStart = false;
  if (s.Period <= rules.Periods)
    periodStart = s.ClockSeconds == rules.Minutes * 60L;
  else if (rules.PlayoffOTLength >= 1 && rules.PlayoffOTLength <= 4)
    periodStart = s.ClockSeconds == 300L * rules.PlayoffOTLength;

  // The same for every unit of the call.
  int faceoffZone = 0;  // the side whose zone a faceoff of a five-skater side is in
  // A zone faceoff's state starts "FACEOFF-DEFENSE" and holds a side's digit
  // at [16]. The state's number first tells a faceoff text of that family
  // (one load, where a prefix compare of the text is a call); within it the
  // eight bytes after "FACEOFF" (a string's buffer holds at least sixteen,
  // whatever its length) are compared as one word.
  if (s.CurrentPlayState.Code() == State::FaceoffOther) {
    const char* text = s.CurrentPlayState.data();
    std::uint64_t word = 0, want = 0;
    std::memcpy(&word, text + 7, 8);
    std::memcpy(&want, "-DEFENSE", 8);
    const bool zone = (int{word == want} & int{s.CurrentPlayState.size() >= 17} & int{s.Skaters(side) == 5}) != 0;
    const int z = text[zone ? 16 : 0] - '0';
    faceoffZone = (int{zone} & (int{z == o} | int{z == side})) != 0 ? z : 0;
  }
  // At such a faceoff the zone's plan names a unit lifted when the players on
  // the ice are fresh enough (their energies summed) and one lowered; -1 and 0
  // name no unit.
  int liftF = -1, liftD = -1, lowerF = 0, lowerD = 0;
  if (faceoffZone != 0) {
    // Whether the ice is fresh enough, and which zone it is, goes either way
    // from one faceoff to the next: the picks below are selects, not jumps,
    // from figures all read anyway. An empty place counts 0.
    auto energy = [&](int slot) { return energyOf[slot] & -static_cast<int>(slot != 0); };
    int sF = 0;
    int sD = 0;
    for (int k = 1; k <= 3; ++k) sF += energy(CheckedSlot(s.OnIce(side, k)));
    for (int k = 4; k <= 5; ++k) sD += energy(CheckedSlot(s.OnIce(side, k)));
    const bool offensive = faceoffZone == o;
    const int offF = plan.OffZoneFaceoffForwards, defF = plan.DefZoneFaceoffForwards;
    const int offD = plan.OffZoneFaceoffDefence, defD = plan.DefZoneFaceoffDefence;
    const int ownF = offensive ? offF : defF, ownD = offensive ? offD : defD;
    liftF = sF >= 279 ? ownF : -1;
    liftD = sD >= 186 ? ownD : -1;
    lowerF = offensive ? defF : offF;
    lowerD = offensive ? defD : offD;
  }
  // What such a faceoff adds to lines and pairs 1..4, read by the common form:
  // an add for every unit, 0 away from such a faceoff, is cheaper than a test
  // each unit that goes either way from one shift change to the next.
  std::array<int, 5> faceoffF{};
  std::array<int, 5> faceoffD{};
  // Each entry is worked out by selects (a unit outside 1..4, or none, adds
  // to no entry): adds to entries picked by the units stored the tables
  // first, a loop of stores some compilers make for the zone faceoff alone.
  if (faceoffZone != 0)
    for (int u = 1; u <= 4; ++u) {
      faceoffF[static_cast<std::size_t>(u)] = (u == liftF ? 1000 : 0) - (u == lowerF ? 30 : 0);
      faceoffD[static_cast<std::size_t>(u)] = (u == liftD ? 1000 : 0) - (u == lowerD ? 30 : 0);
    }
  // (Or-ed with no jump: each nearly always holds, but a jump on it crowds
  // the predictor's record of the tests that go either way.)
  const bool excessCounts = (int{s.ClockSeconds > 239} | int{s.Period < 3} | int{d > 3}) != 0;
  const bool loadCounts = (int{s.Period <= 2} | int{s.ClockSeconds > 120}) != 0;
  // Lines 3 and 4 (bits 3, 4) gain by their enforcers at even strength, before
  // the last five minutes. (The tests are and-ed as whole numbers, with no
  // jump: jumps on the call's situation, each nearly always the same way,
  // crowd the predictor's record of the scoring's tests that go either way.)
  const std::uint32_t enforcerUnits =
      0x18u & -static_cast<std::uint32_t>(even & !((s.ClockSeconds < 301) & (s.Period >= rules.Periods)));
  // The tests above as masks for the plain units' sums (all bits or none): the
  // same for every unit of the call, they are applied with an and instead of a
  // jump each unit.
  const auto maskOf = [](bool on) { return -static_cast<long>(on); };
  const long closeMask = maskOf(d <= 3);
  const long excessMask = maskOf(excessCounts);
  const long loadMask = maskOf(loadCounts);
  // The minutes test and the bar of 4 to 6 draw for each forward, the first
  // only in a close game: a count for the plain units' move past their draws.
  const std::uint64_t drawsPerForward = d <= 3 ? 2 : 1;
  // The starting line and pair of a period, at even strength.
  const bool startsPeriod = periodStart && even;
  // The two shadow pairs: who shadows, and whether his target is available (and on the ice).
  const ShadowPairs shadows = ReadShadowPairs(s, side, o, even);
  const bool anyShadow = (shadows.mark[1] | shadows.mark[2]) != 0;  // nearly never
  // The pairs below may take a shadow mark.
  if (anyShadow) s.ShadowMarksMayBeSet = true;

  // How often the side's lines and pairs were used, for the usage balancing: the
  // scoring changes no use count.
  int linesUsed = 0;
  int pairsUsed = 0;
  for (int i = 1; i <= 4; ++i) linesUsed += s.UnitUseCount(i, side);
  for (int i = 1; i <= 3; ++i) pairsUsed += s.UnitUseCountB(i, side);

  // Nothing below writes the range; read once, not after every store to the state.
  const int firstUnit = std::max(s.UnitsToBuild, 1);
  const int lastUnit = std::min(s.UnitsMin, kUnitCount);
  if (firstUnit <= lastUnit)
    s.UnitScoresWritten[static_cast<std::size_t>(side)] |= UnitBits(firstUnit, lastUnit);

  // What the members' energies and shift loads give each unit, worked out
  // before the unit's draws (the general form's before any unit's: apart from
  // the generator and the scores the side's columns stay in registers). Bit k
  // of a mask stands for place k + 1.
  struct UnitEnergies {
    const GameState::UnitScoreMembers* members;
    long fatigue;    // the forwards' energies less their pull-fatigue marks
    long overload;   // their shift loads above 80
    long dFatigue;   // the same for the pair
    long dOverload;
    unsigned tired;  // forwards under their pull-fatigue mark
    unsigned dTired;
    bool weak;       // a forward held back or under 80
  };
  UnitEnergies energies[kUnitCount + 1];
  // The side's elements of the two tables; a member's kept element (3 x slot)
  // indexes them as it is.
  static_assert(decltype(s.Energy)::Index(1, 1) - decltype(s.Energy)::Index(1, 0) == 3 &&
                decltype(s.ShiftLoad)::Index(1, 1) - decltype(s.ShiftLoad)::Index(1, 0) == 3);
  const int* const energyAt = &s.Energy.items[static_cast<std::size_t>(side)];
  const long* const loadAt = &s.ShiftLoad.items[static_cast<std::size_t>(side)];
  // The forwards' figures read one by one.
  // With `held` every place is known to be held: none is tested for being empty.
  // With `fresh` no member is tired or weak (see surelyFresh): none is tested.
  const auto forwardEnergies = [&](const GameState::UnitScoreMembers& m, UnitEnergies& e, auto held,
                                   auto fresh) __attribute__((always_inline)) {
    unsigned tired = 0;
    long fatigue = -m.PullFatigueSum;
    long overload = 0;
    bool weak = false;
    for (int k = 0; k < 3; ++k) {
      const unsigned at = m.ForwardAt[static_cast<std::size_t>(k)];
      if (!decltype(held)::value && at == 0) continue;
      const int energy = energyAt[at];
      fatigue += energy;
      // Few members are worn: a test and a jump each, not a sum worked out for
      // all; one test finds a forward neither tired nor weak.
      if (!decltype(fresh)::value && energy < m.WornBelow[static_cast<std::size_t>(k)]) [[unlikely]] {
        if (energy < m.PullFatigue[static_cast<std::size_t>(k)]) tired |= 1u << k;
        if (energy < 80) weak = true;
      }
      const long load = loadAt[at];
      if (load > 80) [[unlikely]]
        overload += load - 80;
    }
    e.fatigue = fatigue;
    e.overload = overload;
    e.tired = tired;
    e.weak = weak;
  };
  // The pair's.
  const auto pairEnergies = [&](const GameState::UnitScoreMembers& m, UnitEnergies& e, auto held, auto fresh)
                                __attribute__((always_inline)) {
    unsigned dTired = 0;
    long dFatigue = -m.PairPullFatigueSum;
    long dOverload = 0;
    for (int k = 0; k < 2; ++k) {
      const unsigned at = m.PairAt[static_cast<std::size_t>(k)];
      if (!decltype(held)::value && at == 0) continue;
      const int energy = energyAt[at];
      dFatigue += energy;
      if (!decltype(fresh)::value && energy < m.PairPullFatigue[static_cast<std::size_t>(k)]) [[unlikely]]
        dTired |= 1u << k;
      const long load = loadAt[at];
      if (load > 80) [[unlikely]]
        dOverload += load - 80;
    }
    e.dFatigue = dFatigue;
    e.dOverload = dOverload;
    e.dTired = dTired;
  };
  // Members the clock left at full rest stand at their stamina with no load:
  // a unit whose forwards (or pair) all rest takes its kept figures.
  const std::uint64_t atRest = s.PlayersAtRest(side, s.SideTeam(side));
  // Players of the game surely neither tired nor weak: every one with an
  // energy under 80 is marked (see EnergyMayBeUnder80), and only one whose
  // pull-fatigue mark is above 80 may be under it at 80 or more. Most members
  // not at rest are such players: their energies are summed with no test.
  const auto sideAt = static_cast<std::size_t>(side);
  const std::uint64_t surelyFresh =
      s.FatigueMarksKept(side, s.SideTeam(side))
          ? s.FatigueGamePlayers[sideAt] & ~s.EnergyMayBeUnder80[sideAt] & ~s.UnitMemberFactsKept.PullAbove80[sideAt]
          : 0;
  // (With `held`, the common form, the units' members were kept beforehand.)
  const auto readEnergies = [&](int u, auto held) __attribute__((always_inline)) {
    const GameState::UnitScoreMembers& m = decltype(held)::value ? members.Kept(u) : members(u);
    UnitEnergies& e = energies[u];
    e.members = &m;
    if ((m.ForwardBits & ~atRest) == 0) {
      e.fatigue = m.RestFatigue;
      e.overload = 0;
      e.tired = m.RestTired;
      e.weak = m.RestWeak;
    } else if ((m.ForwardBits & ~surelyFresh) == 0) [[likely]] {
      forwardEnergies(m, e, held, std::true_type{});
    } else {
      forwardEnergies(m, e, held, std::false_type{});
    }
    // Whether a pair rests goes either way from one scoring to the next, and
    // a resting pair of fresh players sums to its kept figures: its two sums
    // cost less than a test that often jumps the wrong way, so only a pair
    // that is not surely fresh is asked whether it rests.
    if ((m.PairBits & ~surelyFresh) == 0) [[likely]] {
      pairEnergies(m, e, held, std::true_type{});
    } else if ((m.PairBits & ~atRest) == 0) {
      e.dFatigue = m.RestDFatigue;
      e.dOverload = 0;
      e.dTired = m.RestDTired;
    } else {
      pairEnergies(m, e, held, std::false_type{});
    }
    if (kChecksWatches) {
      UnitEnergies fresh = e;
      forwardEnergies(m, fresh, std::false_type{}, std::false_type{});
      pairEnergies(m, fresh, std::false_type{}, std::false_type{});
      if (fresh.fatigue != e.fatigue || fresh.overload != e.overload || fresh.tired != e.tired ||
          fresh.weak != e.weak || fresh.dFatigue != e.dFatigue || fresh.dOverload != e.dOverload ||
          fresh.dTired != e.dTired) {
        std::fprintf(stderr, "unit scoring: side %d unit %d: a member at rest changed his energy or load unmarked\n",
                     side, u);
        std::abort();
      }
    }
    e.weak = e.weak | ((heldBack & m.ForwardBits) != 0);
  };

  // Which usage balancing the units get: none late in the game, the lines and
  // pairs at five on five, or the first two units of a five-on-four power play
  // (7) or penalty kill (11). Nothing the scoring writes moves the clock or the
  // skater counts.
  const bool balanced = (s.ClockSeconds > 299) | (s.Period < 3);
  const int ownSkaters = s.Skaters(side), otherSkaters = s.Skaters(o);
  const bool balanceEven = balanced & (ownSkaters == 5) & (otherSkaters == 5);
  const int balanceFirst = (7 & -static_cast<int>(balanced & (ownSkaters == 5) & (otherSkaters == 4))) |
                           (11 & -static_cast<int>(balanced & (ownSkaters == 4) & (otherSkaters == 5)));

  // Units 5, 6, 9, 10, 13 and 14 keep a tenth.
  constexpr std::uint32_t kTenthUnits = 0x6660u;
  // Neither side short-handed: no special team's cuts or lifts.
  const bool evenHanded = !v.powerPlay && !v.shortHanded;
  // Nearly every scoring is of the lines and pairs at five on five, with nobody
  // shadowing and no blow-out: the scoring is made in a form for it (`common`),
  // where the steps that never apply there fold away. Two steps that hang on
  // the moment alone, the same for every unit of the call, are tested there
  // too: the usage balancing, which stops in the last five minutes of the last
  // period and in overtime, and the lift of the plan's starting line and pair
  // at a period's start.
  // The form also takes lines 1..4 and pairs 1..3 all planned some use, and
  // every place of units 1..4 held (the pairs by two different players), as
  // they nearly always are.
  const bool common = ((ownSkaters == 5) & (otherSkaters == 5) & !anyShadow & (s.BlowOut != 1) &
                       (firstUnit == 1) & (lastUnit == 4) & !usage[0].LineUnused) &&
                      FullUnits(s, side, UnitBits(1, 4), PlaceMarks::kTaken) == UnitBits(1, 4);
  // Every draw of the units below goes through `random`: the generator's state
  // and its two multipliers stay in registers for the whole scoring.
  WithHeldMixLocalRandom(game.Random, [&](auto& random) __attribute__((always_inline)) {
    const auto scoreUnits = [&](auto commonForm) __attribute__((always_inline)) {
      constexpr bool kCommon = decltype(commonForm)::value;
      // The common form's lines 1..4 are laid out one after the other, each
      // with its own unit's tests settled.
      const int firstScored = kCommon ? 1 : firstUnit;
      const int lastScored = kCommon ? 4 : lastUnit;
      if constexpr (kCommon) members.KeepAll(UnitBits(1, 4));
      // The unrolling is meant for the common form, whose bounds are constant;
      // clang says when it cannot unroll the general form's loops. It cannot
      // unroll the second loop's general form at all, so there clang is asked
      // for the common form only: a link-time optimiser would say so again, past
      // the reach of this file's diagnostic settings.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wpass-failed"
#endif
      // The general form reads every unit's energies before the scoring; the
      // common form reads a unit's as its own scoring starts, which uses them
      // at once, rather than keeping all four units' figures for the scoring.
      if constexpr (!kCommon)
        for (int u = firstScored; u <= lastScored; ++u) readEnergies(u, commonForm);
#if defined(__clang__)
#pragma unroll(kCommon ? 4 : 1)
#else
#pragma GCC unroll 4
#endif
      for (int u = firstScored; u <= lastScored; ++u) {
        if constexpr (kCommon) readEnergies(u, commonForm);
        // Lines 1..4: always so in the common form.
        const bool line = kCommon || u <= 4;
        // Every step leaves a unit's scores whole (each product is rounded), so they
        // are kept as whole numbers: a rounding is one conversion, not a call.
        long F = 1000;
        long D = 1000;
        if (line) {
          // The base plus a draw, rounded.
          const GameState::UnitUsage& w = usage[u];
          F = BasePlusDraw(random, w.LineBase, w.LineUpAt);
          if (u <= 3) D = BasePlusDraw(random, w.PairBase, w.PairUpAt);
        } else if (u == 7 || u == 8) {
          const double w = plan.PPUsage(u - 6) * 15.0 / (ppSum() + 1);
          F = RoundHalfEvenToLong(F + w);
          D = RoundHalfEvenToLong(D + w);
        } else if (u == 11 || u == 12) {
          const double w = plan.PKUsage(u - 10) * 15.0 / (pkSum() + 1);
          F = RoundHalfEvenToLong(F + w);
          D = RoundHalfEvenToLong(D + w);
        }

        if (startsPeriod) {
          if (u == plan.StartPeriodLine) F *= 1000;
          if (u == plan.StartPeriodPair) D *= 1000;
        }

        if (kCommon) {
          F += faceoffF[static_cast<std::size_t>(u)];
          D += faceoffD[static_cast<std::size_t>(u)];
        } else if (faceoffZone != 0) {
          if (u == liftF) F += 1000;
          if (u == liftD) D += 1000;
          if (u == lowerF) F -= 30;
          if (u == lowerD) D -= 30;
        }

        // The forwards' figures: the members' kept ones and those of their
        // energies and loads.
        const UnitEnergies& ue = energies[u];
        const GameState::UnitScoreMembers& m = *ue.members;
        // A tired member's shortfall below his pull-fatigue mark.
        const auto tiredBy = [&](unsigned places, const auto& slots, const auto& marks) {
          const auto k = static_cast<std::size_t>(std::countr_zero(places));
          return (marks[k] - energyOf[slots[k]]) * 0.7;
        };
        // (Every place of the common form's units is held: three forwards, a
        // constant whose draws passed over fold into one move.)
        const int forwards = kCommon ? 3 : m.ForwardCount;
        // Most units have no step a draw or a rounding decides: no forward whose
        // minutes or bar a draw decides or whose bar cuts, nobody tired or weak,
        // nobody above his real minutes by an excess whose rounding the score's
        // parity decides, no special team and no tenth kept. Their steps are
        // whole-number sums, which commute, and their draws are passed over
        // together.
        // (In the common form one test: the unit's marks or-ed.)
        const bool plain =
            kCommon ? ((static_cast<unsigned>(!m.Settled) | ue.tired | ue.dTired | static_cast<unsigned>(ue.weak)) == 0)
                    : evenHanded && m.Settled && (ue.tired | ue.dTired) == 0 && !ue.weak && (kTenthUnits >> u & 1) == 0;
        if (plain) {
          random.Skip(drawsPerForward * static_cast<std::uint64_t>(forwards));
          F += m.MinutesMetScore & closeMask;
          if (kChecksWatches && excessCounts) {
            long wholeF = F, wholeD = D;
            for (unsigned b = m.Excess; b != 0; b &= b - 1)
              wholeF = RoundHalfEvenToLong(wholeF - m.ExcessBy[static_cast<std::size_t>(std::countr_zero(b))]);
            for (unsigned b = m.PairExcess; b != 0; b &= b - 1)
              wholeD = RoundHalfEvenToLong(wholeD - m.PairExcessBy[static_cast<std::size_t>(std::countr_zero(b))]);
            if (wholeF != F - m.ExcessWhole || wholeD != D - m.PairExcessWhole) {
              std::fprintf(stderr, "unit scoring: side %d unit %d: an excess kept whole rounds otherwise\n", side, u);
              std::abort();
            }
          }
          F -= m.ExcessWhole & excessMask;
          D -= m.PairExcessWhole & excessMask;
          F += ue.fatigue;
          F -= ue.overload & loadMask;
          F += m.EnforcerScore & maskOf((enforcerUnits >> u & 1) != 0);
          D += ue.dFatigue;
          D -= ue.dOverload & loadMask;
        } else {
          // Each forward draws once for the minutes test and once for the bar of 4
          // to 6; most have minutes that settle both, so the draws are passed over
          // together unless a forward's value is needed (a bit of the `...Drawn` masks).
          // The steps below each round in turn, in this order; within a step the
          // whole-number sums commute.
          if (d <= 3) {
            if (m.MinutesDrawn == 0) {
              random.Skip(static_cast<std::uint64_t>(forwards));
              F += m.MinutesMetScore;
            } else {
              for (int k = 0; k < 3; ++k) {
                const int slot = m.Forwards[static_cast<std::size_t>(k)];
                if (slot != 0 && AboveDraw(random, static_cast<float>(realOf[slot]), MinutesBar)) F += 10;
              }
            }
          }
          if (excessCounts)
            for (unsigned b = m.Excess; b != 0; b &= b - 1)
              F = RoundHalfEvenToLong(F - m.ExcessBy[static_cast<std::size_t>(std::countr_zero(b))]);
          F += ue.fatigue;
          for (unsigned b = ue.tired; b != 0; b &= b - 1) [[unlikely]]
            F = RoundHalfEvenToLong(F - tiredBy(b, m.Forwards, m.PullFatigue) - 1);
          if (loadCounts) F -= ue.overload;
          if (m.BarDrawn == 0) {
            random.Skip(static_cast<std::uint64_t>(forwards));
            for (int k = 0; k < m.BarCuts; ++k) F = RoundHalfEvenToLong(F * 0.9);
          } else {
            for (int k = 0; k < 3; ++k) {
              const int slot = m.Forwards[static_cast<std::size_t>(k)];
              if (slot == 0) continue;
              // The bar runs from 4 to 6.
              const double real = realOf[slot];
              bool cut;
              if (real <= 4 || real > 6) {
                random.Skip(1);
                cut = real <= 4;
              } else {
                cut = real <= RandomInt(random, 3) + 3;
              }
              if (cut) F = RoundHalfEvenToLong(F * 0.9);
            }
          }
          // A forward without the depth of the side's special team halves the score.
          if (!kCommon && v.powerPlay)
            for (int k = 0; k < m.PowerPlayCuts; ++k) F = RoundHalfEvenToLong(F * 0.5);
          if (!kCommon && v.shortHanded)
            for (int k = 0; k < m.ShortHandedCuts; ++k) F = RoundHalfEvenToLong(F * 0.5);
          if ((enforcerUnits >> u & 1) != 0) F += m.EnforcerScore;
          if (!kCommon && (kTenthUnits >> u & 1) != 0) F = RoundHalfEvenToLong(F * 0.1);
          if (ue.weak) F = RoundHalfEvenToLong(F * 0.01);

          // The pair the same way.
          if (excessCounts)
            for (unsigned b = m.PairExcess; b != 0; b &= b - 1)
              D = RoundHalfEvenToLong(D - m.PairExcessBy[static_cast<std::size_t>(std::countr_zero(b))]);
          D += ue.dFatigue;
          for (unsigned b = ue.dTired; b != 0; b &= b - 1) [[unlikely]]
            D = RoundHalfEvenToLong(D - tiredBy(b, m.Pair, m.PairPullFatigue) - 1);
          if (loadCounts) D -= ue.dOverload;
          if (!kCommon && v.powerPlay) {
            // A forward who plays defence lifts the pair; a defenceman without a
            // power-play depth halves it.
            unsigned playsD = 0;
            for (int k = 0; k < 2; ++k) {
              const int slot = m.Pair[static_cast<std::size_t>(k)];
              if (slot != 0 && s.PlaysDefence.Has(slot)) playsD |= 1u << k;
            }
            for (unsigned b = playsD; b != 0; b &= b - 1) D = RoundHalfEvenToLong(D * 1.5);
            for (unsigned b = m.PairNoPowerPlayDepth & ~playsD; b != 0; b &= b - 1) D = RoundHalfEvenToLong(D * 0.5);
          }
          if (!kCommon && v.shortHanded)
            for (int k = 0; k < m.PairShortHandedCuts; ++k) D = RoundHalfEvenToLong(D * 0.5);
        }
        // The pair's shadow marks at even strength. With nobody shadowing
        // (nearly always) they are cleared after the units, below.
        if (!kCommon && even && anyShadow) {
          for (int k = 0; k < 2; ++k) {
            const int slot = m.Pair[static_cast<std::size_t>(k)];
            if (slot == 0) continue;
            const int shadow = shadows.MarkOf(slot);
            s.ShadowState.items[static_cast<std::size_t>(slot)] = shadow;
            if (shadow == 1) D = RoundHalfEvenToLong(D * 0.2);
            if (shadow == 2) D += 10000;
          }
        }

        // (In the common form the lines and pairs are at five on five.)
        if (kCommon ? balanced : balanceEven) {
          // A line or pair planned no use (a share of 0) scores 0 from here on,
          // every later step a product, and its balancing draws nothing.
          if (line) {
            if (!kCommon && usage[u].LineUnused)
              F = 0;
            else
              F = BalanceUsed(random, F, usage[u].LineBars, s.UnitUseCount(u, side), linesUsed);
            if (u == 4 && s.ClockSeconds < 600) F = RoundHalfEvenToLong(F * 1.2);
          }
          if (u <= 3) {
            if (!kCommon && usage[u].PairUnused)
              D = 0;
            else
              D = BalanceUsed(random, D, usage[u].PairBars, s.UnitUseCountB(u, side), pairsUsed);
            if (!kCommon && s.BlowOut == 1 && s.Period > 2) {
              if (u == 1) D = RoundHalfEvenToLong(D * 0.3);
              if (u == 2) D = RoundHalfEvenToLong(D * 0.5);
            }
          }
        } else if (!kCommon && balanceFirst != 0 && (u == balanceFirst || u == balanceFirst + 1)) {
          const int first = balanceFirst;
          auto weight = [&](int unit) { return first == 7 ? plan.PPUsage(unit - 6) : plan.PKUsage(unit - 10); };
          const GameState::UsageBars bars = UsageBarsOf(weight(u), first == 7 ? ppSum() : pkSum());
          F = Balance(random, F, bars, s.UnitUseCount(u, side),
                      s.UnitUseCount(first, side) + s.UnitUseCount(first + 1, side));
          D = Balance(random, D, bars, s.UnitUseCountB(u, side),
                      s.UnitUseCountB(first, side) + s.UnitUseCountB(first + 1, side));
          if (s.BlowOut == 1 && u == first) {
            F = RoundHalfEvenToLong(F * 0.3);
            D = RoundHalfEvenToLong(D * 0.3);
          }
        }

        if (!kCommon && s.BlowOut == 1) {
          if (u == 1) F = RoundHalfEvenToLong(RoundHalfEvenToLong(F * 0.01) * 0.01);
          if (u == 2) F = RoundHalfEvenToLong(RoundHalfEvenToLong(F * 0.2) * 0.2);
          if (u == 3) F = RoundHalfEvenToLong(F * 0.5);
        }

        // (The common form has no line or pair planned no use.)
        if (!kCommon && line && usage[u].LineUnused) F = 0;
        if (!kCommon && u <= 3 && usage[u].PairUnused) D = 0;
        if (!kCommon && (u == 7 || u == 8) && plan.PPUsage(u - 6) == 0) F = D = 0;
        if (!kCommon && (u == 11 || u == 12) && plan.PKUsage(u - 10) == 0) F = D = 0;
        s.ForwardUnitScore(u, side) = static_cast<long>(F);
        s.PairUnitScore(u, side) = static_cast<long>(D);
      }
      // Nobody shadows: the scored pairs' marks are cleared, an empty place's
      // on slot 0, which nothing ever marks (a kept member's slot lies in the
      // roster: written without a range check). Nothing the scoring reads is
      // among them. While no shadow mark may be set (nearly every game) the
      // table holds none, and there is nothing to clear.
      if ((kCommon || (even && !anyShadow)) && s.ShadowMarksMayBeSet)
        for (int u = firstScored; u <= lastScored; ++u) {
          const GameState::UnitScoreMembers& m = members.Kept(u);
          s.ShadowState.items[m.Pair[0]] = 0;
          s.ShadowState.items[m.Pair[1]] = 0;
        }
#if defined(__clang__)
#pragma clang diagnostic pop
#endif
    };
    if (common)
      scoreUnits(std::true_type{});
    else
      scoreUnits(std::false_type{});
  });
}

namespace {

// What a pass over a state's unit scores reads besides the state's places: it
// stays the same through one SetPlayersOnIce, which passes over up to eight
// states, so it is read once there.
struct PassOverFacts {
  const GamePlan* plan;
  int side;
  int own, other;
  bool even;
  bool closeGame;  // the minutes test draws (a score gap of 3 or less)
  bool balanced;   // the usage balancing may draw
  int lineSum, pairSum, ppSum, pkSum;
  ShadowPairs shadows;
};

PassOverFacts ReadPassOverFacts(Game& game) {
  GameState& s = game.State;
  const SideView v(game, s.Side);
  const GamePlan& plan = *v.plan;
  PassOverFacts f{};
  f.plan = v.plan;
  f.side = v.side;
  f.own = s.Skaters(v.side);
  f.other = s.Skaters(v.other);
  f.even = s.Skaters(1) == s.Skaters(2);
  f.closeGame = std::abs(s.Score(1) - s.Score(2)) <= 3;
  f.balanced = s.ClockSeconds > 299 || s.Period < 3;
  for (int i = 1; i <= 4; ++i) f.lineSum += plan.LineUsage(i);
  for (int i = 1; i <= 3; ++i) f.pairSum += plan.PairUsage(i);
  f.ppSum = plan.PPUsage(1) + plan.PPUsage(2);
  f.pkSum = plan.PKUsage(1) + plan.PKUsage(2);
  f.shadows = ReadShadowPairs(s, v.side, v.other, f.even);
  // The pass over the states' pairs may mark them.
  if ((f.shadows.mark[1] | f.shadows.mark[2]) != 0) s.ShadowMarksMayBeSet = true;
  return f;
}

// How many of unit u's forward places of the side are held.
int HeldForwardPlaces(const GameState& s, int side, int u) {
  const auto& lines = s.LineSlotsStore(u);
  int forwards = 0;
  for (int k = 1; k <= 3; ++k)
    if (CheckedSlot(lines.items[lines.Index(side, k)]) != 0) ++forwards;
  return forwards;
}

// The draws a pass over the scores of units first..last moves past, with
// `forwardsOf(u)` the held forward places of unit u. What the manpower asks of
// every unit is settled before the units.
template <class ForwardsOf>
std::uint64_t PassOverDraws(const PassOverFacts& f, int first, int last, ForwardsOf forwardsOf) {
  const GamePlan& plan = *f.plan;
  // Usage balancing draws four times unless the planned share is none (the same
  // test as Balance's).
  const auto balanceDraws = [](double planned, double plannedSum) -> std::uint64_t {
    const double p = planned / (1 + plannedSum);
    return p <= 0 ? 0 : 4;
  };
  const int own = f.own, other = f.other;
  const std::uint64_t perForward = f.closeGame ? 2 : 1;  // the minutes test, and the bar of 4 to 6
  // The balancing draws at five on five for lines 1..4 and pairs 1..3, and on a
  // five-on-four power play or a four-on-five penalty kill for its two units.
  const bool balanceEven = f.balanced && own == 5 && other == 5;
  const int specialFirst = !f.balanced ? 0 : own == 5 && other == 4 ? 7 : own == 4 && other == 5 ? 11 : 0;
  std::uint64_t draws = 0;
  for (int u = first; u <= last; ++u) {
    if (u <= 4) draws += u <= 3 ? 2 : 1;  // the usage weights' draws
    draws += perForward * static_cast<std::uint64_t>(forwardsOf(u));
    if (balanceEven) {
      if (u <= 4) draws += balanceDraws(plan.LineUsage(u), f.lineSum);
      if (u <= 3) draws += balanceDraws(plan.PairUsage(u), f.pairSum);
    } else if (specialFirst != 0 && (u == specialFirst || u == specialFirst + 1)) {
      const int weight = specialFirst == 7 ? plan.PPUsage(u - 6) : plan.PKUsage(u - 10);
      draws += 2 * balanceDraws(weight, specialFirst == 7 ? f.ppSum : f.pkSum);
    }
  }
  return draws;
}

// The sum of the two-bit fields of `fields` (field u at bits 2u and 2u + 1),
// without a loop: pairs of fields, then nibbles, are added side by side.
constexpr int TwoBitFieldSum(std::uint64_t fields) {
  std::uint64_t x = (fields & 0x3333333333333333u) + ((fields >> 2) & 0x3333333333333333u);  // up to 6 a nibble
  x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Fu;                                                  // up to 12 a byte
  return static_cast<int>((x * 0x0101010101010101u) >> 56);                                  // up to 96 in all
}
static_assert(TwoBitFieldSum(0) == 0 && TwoBitFieldSum(~std::uint64_t{0}) == 96 &&
              TwoBitFieldSum(std::uint64_t{3} << 62 | std::uint64_t{2} << 2 | 1) == 6);

// What a pass over kept places moves past in each state, worked out once for
// the nine states of a placing: each unit's held forward places as
// UnitForwardsOf packs them, and the draws of units 1..12 that do not come with
// forwards, a nibble a unit (the units beyond draw none): the usage weights'
// (two for units 1..3, one for unit 4) and the usage balancing's.
struct KeptPassOverDraws {
  std::uint64_t forwards;
  std::uint64_t perForward;
  std::uint64_t unitDraws;
};

KeptPassOverDraws KeptPassOverDrawsOf(const PassOverFacts& f, std::uint64_t forwards) {
  constexpr std::uint64_t kWeightDraws = std::uint64_t{2} << 4 | std::uint64_t{2} << 8 | std::uint64_t{2} << 12 |
                                         std::uint64_t{1} << 16;
  KeptPassOverDraws k{forwards, f.closeGame ? 2u : 1u, kWeightDraws};
  if (!f.balanced) return k;
  const GamePlan& plan = *f.plan;
  const auto balanceDraws = [](double planned, double plannedSum) -> std::uint64_t {
    const double p = planned / (1 + plannedSum);
    return p <= 0 ? 0 : 4;
  };
  // At most 8 balancing draws a unit, with the weights' 10: a nibble holds them.
  if (f.own == 5 && f.other == 5) {
    for (int u = 1; u <= 4; ++u) {
      std::uint64_t draws = balanceDraws(plan.LineUsage(u), f.lineSum);
      if (u <= 3) draws += balanceDraws(plan.PairUsage(u), f.pairSum);
      k.unitDraws += draws << (4 * u);
    }
  } else if (const int specialFirst = f.own == 5 && f.other == 4 ? 7 : f.own == 4 && f.other == 5 ? 11 : 0;
             specialFirst != 0) {
    for (int u = specialFirst; u <= specialFirst + 1; ++u) {
      const int weight = specialFirst == 7 ? plan.PPUsage(u - 6) : plan.PKUsage(u - 10);
      k.unitDraws += 2 * balanceDraws(weight, specialFirst == 7 ? f.ppSum : f.pkSum) << (4 * u);
    }
  }
  return k;
}

// PassOverDraws of units first..last from what KeptPassOverDrawsOf worked out:
// the forwards' draws as a sum of two-bit fields, the others as a sum of
// nibbles, without a jump. A daily line build passes over some twenty units at
// each of its nine states.
std::uint64_t PassOverDrawsOfKept(const KeptPassOverDraws& k, int first, int last) {
  static_assert(2 * kUnitCount + 2 <= 64);
  const auto upTo = [](int bits) { return (std::uint64_t{1} << bits) - 1; };  // the `bits` lowest bits
  const std::uint64_t fields = upTo(2 * last + 2) & ~upTo(2 * first);
  // Units 1..12 in nibbles: the range cut to them (none left when it lies beyond).
  const std::uint64_t nibbles = upTo(4 * std::min(last, 12) + 4) & ~upTo(4 * std::min(first, 13));
  std::uint64_t unitDraws = k.unitDraws & nibbles;
  unitDraws = (unitDraws & 0x0F0F0F0F0F0F0F0Fu) + ((unitDraws >> 4) & 0x0F0F0F0F0F0F0F0Fu);  // up to 20 a byte
  return k.perForward * static_cast<std::uint64_t>(TwoBitFieldSum(k.forwards & fields)) +
         ((unitDraws * 0x0101010101010101u) >> 56);  // up to 120 in all
}

// The shadow marks the scoring of units first..last gives their pairs (at even
// strength only).
void PassOverShadowMarks(GameState& s, const PassOverFacts& f, int first, int last) {
  for (int u = first; u <= last; ++u) {
    const auto& pairs = std::as_const(s.PairSlotsStore)(u);
    for (int k = 1; k <= 2; ++k) {
      const int slot = CheckedSlot(pairs.items[pairs.Index(f.side, k)]);
      if (slot == 0) continue;
      s.ShadowState.items[static_cast<std::size_t>(slot)] = f.shadows.MarkOf(slot);
    }
  }
}

void PassOverStateScores(Game& game, const PassOverFacts& f) {
  GameState& s = game.State;
  const int first = std::max(s.UnitsToBuild, 1);
  const int last = std::min(s.UnitsMin, kUnitCount);
  const int side = f.side;
  // The draws are counted before the shadow marks are written: the marks'
  // stores would otherwise have the state's figures read again.
  const std::uint64_t draws = PassOverDraws(f, first, last, [&s, side](int u) { return HeldForwardPlaces(s, side, u); });
  if (f.even) PassOverShadowMarks(s, f, first, last);
  game.Random.Skip(draws);
}

}  // namespace

void PassOverUnitScores(Game& game) {
  const int side = game.State.Side;
  if (side < 1 || side > 2) return;
  PassOverStateScores(game, ReadPassOverFacts(game));
}

namespace {

// A placing leaves the side's scores of the units it scored and 0 for every
// other unit. Nothing reads a score while the units are placed, so the scores
// a placing does not write again are cleared when it ends (also when it stops
// on a fault), not every score before it starts: most placings score the same
// units as the one before.
class StaleUnitScores {
 public:
  StaleUnitScores(GameState& s, int side)
      : s_(s), side_(side), before_(s.UnitScoresWritten[static_cast<std::size_t>(side)]) {
    s.UnitScoresWritten[static_cast<std::size_t>(side)] = 0;
  }
  StaleUnitScores(const StaleUnitScores&) = delete;
  StaleUnitScores& operator=(const StaleUnitScores&) = delete;
  ~StaleUnitScores() {
    std::uint32_t& written = s_.UnitScoresWritten[static_cast<std::size_t>(side_)];
    for (std::uint32_t stale = before_ & ~written; stale != 0; stale &= stale - 1) {
      const int u = std::countr_zero(stale);
      s_.ForwardUnitScore.items[decltype(s_.ForwardUnitScore)::Index(u, side_)] = 0;
      s_.PairUnitScore.items[decltype(s_.PairUnitScore)::Index(u, side_)] = 0;
    }
    if (kChecksWatches)
      for (int u = 0; u <= kUnitCount; ++u)
        if ((written >> u & 1) == 0 && (s_.ForwardUnitScore(u, side_) != 0 || s_.PairUnitScore(u, side_) != 0)) {
          std::fprintf(stderr, "unit placing: unit %d keeps a score nobody noted\n", u);
          std::abort();
        }
  }

 private:
  GameState& s_;
  int side_;
  std::uint32_t before_;
};

// Who can score anything at a forward place (a forward) and at a defence
// place: the others score nothing there and are passed over, in the first
// pass unless a blow-out rest draws for them (`restDraws`). Read at the first
// search of a fill, which most fills never make.
struct PlaceCandidates {
  bool restDraws;
  bool read = false;
  std::uint64_t forwardsOk = 0;
  std::uint64_t defenceOk = 0;
  std::uint64_t CanScoreAt(const SideView& v, const EligibleSkaters& eligible, int pos) {
    if (!read) {
      for (std::uint64_t bits = eligible.Mask; bits != 0; bits &= bits - 1) {
        const int slot = std::countr_zero(bits);
        const std::uint64_t bit = std::uint64_t{1} << slot;
        forwardsOk |= static_cast<std::uint64_t>(PlaysForward(v.P(slot))) << slot;
        if (v.DefenceOk(slot)) defenceOk |= bit;
      }
      read = true;
    }
    return pos <= 3 ? forwardsOk : defenceOk;
  }
  // The eligible forwards (IsForward), as read above.
  std::uint64_t Forwards(const SideView& v, const EligibleSkaters& eligible) { return CanScoreAt(v, eligible, 1); }
};

// What a placing with nothing to place in any state is kept for besides the
// places and the roster: whether it built the daily ranges, and unit 22's used
// places, the only row of used places that changes (with the three-on-three
// shape).
unsigned AllStatesKeyOf(const GameState& s) {
  unsigned key = s.BuildingDailyLines == 1 ? 1u : 0u;
  for (int pos = 1; pos <= 5; ++pos) key |= (s.UnitUsable(pos, 22) == 1 ? 1u : 0u) << pos;
  return key;
}

// Each unit's held forward places, two bits a unit (bits 2u and 2u + 1).
[[gnu::noinline]] std::uint64_t UnitForwardsOf(const GameState& s, int side) {
  static_assert(2 * kUnitCount + 2 <= 64);
  std::uint64_t counts = 0;
  for (int u = 1; u <= kUnitCount; ++u) counts |= static_cast<std::uint64_t>(HeldForwardPlaces(s, side, u)) << (2 * u);
  return counts;
}

// Whether building the units of `range` finds nothing to place or clear: no
// pair of one player twice in a unit that is not full (the range's last unit
// apart), and in every unit not settled no player a never-play mark takes out
// and no empty place the unit uses. Reads only; the checking build's proof of
// a kept AllStatesPlaced.
bool NothingToPlace(const GameState& s, int side, UnitRange range) {
  const auto players = ColumnOf(s.SidePlayers, side);
  const std::uint32_t inRange = UnitBits(range.First, range.Last);
  const std::uint32_t full = FullUnitsOf(s, side, inRange);
  for (std::uint32_t m = inRange & ~(std::uint32_t{1} << range.Last) & ~full; m != 0; m &= m - 1) {
    const auto& pairs = s.PairSlotsStore(std::countr_zero(m));
    const int left = pairs.items[pairs.Index(side, 1)];
    if (left == pairs.items[pairs.Index(side, 2)] && left != 0) return false;
  }
  for (std::uint32_t m = inRange & ~SettledUnitsOf(s, side, full, inRange); m != 0; m &= m - 1) {
    const int u = std::countr_zero(m);
    const bool ppUnit = InUnits(u, 7, 10) || InUnits(u, 17, 30);
    const bool pkUnit = InUnits(u, 11, 16);
    for (int pos = 1; pos <= 5; ++pos) {
      const bool forwardPlace = pos <= 3;
      const int place = forwardPlace ? s.LineSlots(u, side, pos) : s.PairSlots(u, side, pos - 3);
      if (place == 0) {
        if (s.UnitUsable(pos, u) == 1) return false;
        continue;
      }
      const PlayerRecord& p = players[CheckedSlot(place)];
      if ((forwardPlace ? ppUnit && p.NeverPP == 1 : pkUnit && p.NeverPK == 1)) return false;
    }
  }
  return true;
}

// Whether the state built after own-opp (the other's count varying fastest)
// builds the same units. Its scoring then writes every score of this state's
// again, from the draws after this state's, and leaves the same shadow marks:
// this state's scoring is passed over (its draws and marks) rather than worked
// out. At three skaters against four or five, and at five against three or
// four, the two states share their units.
bool NextStateScoresSameUnits(int own, int opp, bool daily) {
  if (own >= 5 && opp >= 5) return false;
  const UnitRange here = UnitRangeFor(own, opp, daily);
  const UnitRange next = opp >= 5 ? UnitRangeFor(own + 1, 3, daily) : UnitRangeFor(own, opp + 1, daily);
  return here.First == next.First && here.Last == next.Last;
}

// Every manpower state's units of the side stand as the last placing of all
// states left them, with nothing to place (a kept AllStatesPlaced): the states
// the shift selection reads (`readRange`) are scored, and the others' draws
// are passed over in one move up to each scoring and after the last. Out of
// line: inlined, it would leave the placing's own searches out of line.
[[gnu::noinline]] void ScoreStatesAsPlaced(Game& game, UnitRange readRange) {
  GameState& s = game.State;
  const int side = s.Side;
  const PassOverFacts f = ReadPassOverFacts(game);
  const KeptPassOverDraws kept = KeptPassOverDrawsOf(f, s.UnitPlacesKept.UnitForwards[static_cast<std::size_t>(side)]);
  const bool daily = s.BuildingDailyLines == 1;
  std::uint64_t draws = 0;
  for (int own = 3; own <= 5; ++own)
    for (int opp = 3; opp <= 5; ++opp) {
      const UnitRange range = UnitRangeFor(own, opp, daily);
      if (kChecksWatches &&
          (!NothingToPlace(s, side, range) ||
           PassOverDrawsOfKept(kept, range.First, range.Last) !=
               PassOverDraws(f, range.First, range.Last, [&s, side](int u) { return HeldForwardPlaces(s, side, u); }))) {
        std::fprintf(stderr, "unit placing: units %d..%d kept as placed have changed\n", range.First, range.Last);
        std::abort();
      }
      if (range.First <= readRange.Last && readRange.First <= range.Last && !NextStateScoresSameUnits(own, opp, daily)) {
        game.Random.Skip(draws);
        draws = 0;
        s.UnitsToBuild = s.StateFirstUnit = range.First;
        s.UnitsMin = range.Last;
        ScoreUnitsForShift(game);
      } else {
        // With no shadow mark set or to set, every mark written would be 0 over 0.
        if (f.even && s.ShadowMarksMayBeSet) PassOverShadowMarks(s, f, range.First, range.Last);
        draws += PassOverDrawsOfKept(kept, range.First, range.Last);
      }
    }
  game.Random.Skip(draws);
  // As the build of the last state leaves them.
  const UnitRange last = UnitRangeFor(5, 5, daily);
  s.UnitsToBuild = s.StateFirstUnit = last.First;
  s.UnitsMin = last.Last;
}

void NoteAllStatesPlaced(GameState& s, int side) {
  const auto at = static_cast<std::size_t>(side);
  if (kChecksWatches) {
    const bool daily = s.BuildingDailyLines == 1;
    for (int own = 3; own <= 5; ++own)
      for (int opp = 3; opp <= 5; ++opp)
        if (const UnitRange range = UnitRangeFor(own, opp, daily); !NothingToPlace(s, side, range)) {
          std::fprintf(stderr, "unit placing: units %d..%d noted as placed have something to place\n", range.First,
                       range.Last);
          std::abort();
        }
  }
  GameState::UnitPlacesKeep& kept = s.UnitPlacesKept;
  kept.AllStatesPlaced[at] = true;
  kept.AllStatesStamp[at] = s.RosterStamps(side);
  kept.AllStatesKey[at] = AllStatesKeyOf(s);
  kept.UnitForwards[at] = UnitForwardsOf(s, side);
}

}  // namespace

namespace {

// Whether no other state of a placing of every state builds any unit of
// own-opp's (with the full ranges).
bool OnlyStateOfItsUnits(int own, int opp) {
  const UnitRange here = UnitRangeFor(own, opp);
  for (int o = 3; o <= 5; ++o)
    for (int p = 3; p <= 5; ++p) {
      const UnitRange there = UnitRangeFor(o, p);
      if ((o != own || p != opp) && there.First <= here.Last && here.First <= there.Last) return false;
    }
  return true;
}

// The forward places each unit of `range` holds once the state's placing is
// done (two bits a unit, as UnitForwardsOf), when its first pass surely fills
// every used forward place it searches; none when that is not sure. Reads only.
// Without a blow-out's rest draws or late special teams, a forward weighed at a
// forward place gets his 1000 for playing forward after every step that may
// zero his score, and only his stamina's factor, the last, can take it to
// nothing or below, not at 94 or more: a search is filled while one untaken
// eligible forward of such stamina is left. Those counted here cannot take a
// defence place, so only the forward places' winners use them up.
// `settled` (SettledUnits of the range) are left as they stand, and a place
// is searched when empty, or held by a forward the never-play mark takes out.
std::optional<std::uint64_t> SurelyPlacedForwards(const SideView& v, std::uint64_t eligible, std::uint64_t forwardsOk,
                                                  std::uint64_t defenceOk, UnitRange range, std::uint32_t settled) {
  const GameState& s = v.s;
  std::uint64_t taken = 0;  // as TakenInState
  for (int u = range.First; u <= range.Last; ++u)
    for (int pos = 1; pos <= 5; ++pos)
      if (const int slot = v.PlaceHeld(u, pos); slot >= 0 && slot <= kRosterSlots) taken |= std::uint64_t{1} << slot;
  int fresh = 0;
  for (std::uint64_t bits = eligible & forwardsOk & ~defenceOk & ~taken; bits != 0; bits &= bits - 1)
    fresh += s.Stamina(v.side, std::countr_zero(bits)) >= 94 ? 1 : 0;
  int searched = 0;
  std::uint64_t counts = 0;
  for (int u = range.First; u <= range.Last; ++u) {
    const bool open = (settled >> u & 1) == 0;
    const bool ppUnit = InUnits(u, 7, 10) || InUnits(u, 17, 30);
    std::uint64_t held = 0;
    for (int pos = 1; pos <= 3; ++pos) {
      const int place = CheckedSlot(v.PlaceHeld(u, pos));
      const bool out = open && place != 0 && ppUnit && v.P(place).NeverPP == 1;
      const bool search = open && (place == 0 || out) && s.UnitUsable(pos, u) == 1;
      searched += search ? 1 : 0;
      held += (place != 0 && !out) || search ? 1 : 0;
    }
    counts |= held << (2 * u);
  }
  if (fresh < searched) return std::nullopt;
  return counts;
}

// The placing of every state (or the side's own) whose units may have places
// to fill or clear, and their scoring. Out of line: most shift changes find
// nothing to place and only score, and the placing's searches inlined there
// would leave that road fewer registers.
[[gnu::noinline]] void PlaceStates(Game& game, const SideView& v, const EligibleSkaters& eligible, UnitRange readRange,
                                   bool everyState, bool inGame) {
  GameState& s = game.State;
  const int side = v.side;
  const int other = v.other;
  const auto players = ColumnOf(std::as_const(s.SidePlayers), side);
  GameState::UnitPlacesKeep& kept = s.UnitPlacesKept;
  const auto at = static_cast<std::size_t>(side);
  PlaceCandidates candidates{s.BlowOut == 1 && v.BlowOutRestApplies()};
  // Nothing placed or cleared in any state so far.
  bool nothingPlaced = true;
  // Every used place that a state's build found or left empty was filled by
  // its second pass. (A late special teams' build has no second pass and is
  // never noted below.)
  bool noGapLeft = true;

  std::optional<PassOverFacts> passOverFacts;
  const bool beforeFirstPlay = everyState && inGame && s.BuildingDailyLines != 1 && s.LateSpecialTeams != 1 &&
                               !candidates.restDraws && !writer::Is(s.GameStarted, "Y");
  // The first pass's scores, kept through the placing: nothing a placing
  // writes is read by them (see FirstPassKind). Only the bits are cleared.
  struct FirstPassScores {
    std::uint64_t Scored[kFirstPassKinds][5] = {};  // bit n: Scores[...][n] worked out
    double Scores[kFirstPassKinds][5][kRosterSlots + 1];
  } firstPass;
  auto buildState = [&](int own, int opp) {
    const UnitRange range = UnitRangeFor(own, opp, s.BuildingDailyLines == 1);
    s.UnitsToBuild = range.First;
    s.UnitsMin = range.Last;
    s.StateFirstUnit = range.First;
    // A full unit's pair holds two different players, and its places need no
    // filling unless a never-play mark may take a player out.
    // Bit u for the units of the state: taken lowest first, in the order of the units.
    const std::uint32_t inRange = UnitBits(range.First, range.Last);
    const std::uint32_t full = FullUnits(s, side, inRange);
    // Before the game's first play (not the daily build, whose places go to
    // the codes), the places of a state whose scores nobody reads, and whose
    // units no other state builds, are all written again from the codes at the
    // next placing before anything reads them: only its forwards' count, which
    // its passed-over draws hang on, is read. When the first pass surely fills
    // every forward place it searches, that count is known without placing.
    // The places stay the codes' fill that the next placing would write, and
    // what is kept from them still holds.
    if (beforeFirstPlay && !(range.First <= readRange.Last && readRange.First <= range.Last)) {
      const std::uint32_t settled = SettledUnits(s, side, full, inRange);
      if (!passOverFacts) passOverFacts = ReadPassOverFacts(game);
      // (With no shadow mark set, the pass over the pairs' marks writes 0 over 0.)
      if (settled != inRange && !(passOverFacts->even && s.ShadowMarksMayBeSet) && OnlyStateOfItsUnits(own, opp)) {
        const std::optional<std::uint64_t> forwards =
            SurelyPlacedForwards(v, eligible.Mask, candidates.CanScoreAt(v, eligible, 1),
                                 candidates.CanScoreAt(v, eligible, 4), range, settled);
        if (forwards) {
          const std::uint64_t counts = *forwards;
          game.Random.Skip(PassOverDraws(*passOverFacts, range.First, range.Last,
                                         [counts](int u) { return static_cast<int>(counts >> (2 * u) & 3); }));
          nothingPlaced = noGapLeft = false;
          return;
        }
      }
    }
    for (std::uint32_t m = inRange & ~(std::uint32_t{1} << range.Last) & ~full; m != 0; m &= m - 1) {
      const int u = std::countr_zero(m);
      const auto& pairs = std::as_const(s.PairSlotsStore)(u);
      const int left = pairs.items[pairs.Index(side, 1)];
      const int right = pairs.items[pairs.Index(side, 2)];
      if (left == right && left != 0) {
        s.PairSlots(u, side, 1) = s.PairSlots(u, side, 2) = 0;
        nothingPlaced = false;
      }
    }

    // Whether a usable place is still empty after the first pass: only such a
    // place gives the second pass anything to do.
    bool gapLeft = false;
    // TakenInState of the places as they stand, read at the first search and
    // kept while places are only won: a place emptied may leave its player
    // held elsewhere, and has it read again. (Bit 0, an empty place, is never
    // a candidate's and goes unkept.)
    std::uint64_t taken = 0;
    bool takenKnown = false;
    // Most shifts find every used place of the state's units held and nobody
    // in them whom a never-play mark takes out: such a unit has nothing to
    // change (nor one left out of the settled ones only for a pair of one
    // player twice).
    for (std::uint32_t m = inRange & ~SettledUnits(s, side, full, inRange); m != 0; m &= m - 1) {
      const int u = std::countr_zero(m);
      const bool ppUnit = InUnits(u, 7, 10) || InUnits(u, 17, 30);
      const bool pkUnit = InUnits(u, 11, 16);
      const auto& lines = std::as_const(s.LineSlotsStore)(u);
      const auto& pairs = std::as_const(s.PairSlotsStore)(u);
      for (int pos = 1; pos <= 5; ++pos) {
        const bool forwardPlace = pos <= 3;
        const int place = forwardPlace ? lines.items[lines.Index(side, pos)] : pairs.items[pairs.Index(side, pos - 3)];
        if (place != 0) {
          const int held = CheckedSlot(place);
          // Only a power-play forward place or a penalty-kill defence place can
          // lose its player to a never-play mark.
          if (!(forwardPlace ? ppUnit : pkUnit)) continue;
          const PlayerRecord& p = players[held];
          if ((forwardPlace ? p.NeverPP : p.NeverPK) != 1) continue;
          v.Place(u, pos) = 0;
          nothingPlaced = false;
          takenKnown = false;
        }
        if (s.UnitUsable(pos, u) != 1) continue;
        nothingPlaced = false;
        double best = 0;
        int winner = 0;
        if (!takenKnown) {
          taken = TakenInState(v);
          takenKnown = true;
        } else if (kChecksWatches && ((taken ^ TakenInState(v)) & ~std::uint64_t{1}) != 0) {
          std::fprintf(stderr, "unit placing: the players taken in the state's units miscounted\n");
          std::abort();
        }
        // A player taken in the state's units scores nothing before any draw:
        // only the eligible others are weighed, in slot order.
        const std::uint64_t weighed =
            eligible.Mask & ~taken & (candidates.restDraws ? ~std::uint64_t{0} : candidates.CanScoreAt(v, eligible, pos));
        const std::uint64_t forwards = candidates.Forwards(v, eligible);
        // Only the players not yet scored at this place of a unit of this
        // kind are scored (all of them, in slot order, when a rest draws).
        const auto kindAt = static_cast<std::size_t>(FirstPassKind(u));
        const auto posAt = static_cast<std::size_t>(pos - 1);
        std::uint64_t& scored = firstPass.Scored[kindAt][posAt];
        double* const scores = firstPass.Scores[kindAt][posAt];
        for (std::uint64_t bits = candidates.restDraws ? weighed : weighed & ~scored; bits != 0; bits &= bits - 1) {
          const int slot = std::countr_zero(bits);
          scores[slot] = FirstPassScore(game, v, u, pos, slot, taken, (forwards >> slot & 1) != 0);
        }
        if (!candidates.restDraws) scored |= weighed;
        for (std::uint64_t bits = weighed; bits != 0; bits &= bits - 1) {
          const int slot = std::countr_zero(bits);
          const double score = scores[slot];
          if (kChecksWatches && !candidates.restDraws &&
              score != FirstPassScore(game, v, u, pos, slot, taken, (forwards >> slot & 1) != 0)) {
            std::fprintf(stderr, "unit placing: unit %d place %d slot %d scores otherwise than its kind's\n", u, pos,
                         slot);
            std::abort();
          }
          if (score > best) {
            best = score;
            winner = slot;
          }
        }
        if (winner == 0) {
          gapLeft = true;
          continue;
        }
        v.Place(u, pos) = winner;
        taken |= std::uint64_t{1} << winner;
        if (!inGame) {
          if (pos <= 3)
            s.SetForwardUnit(u, side, winner, static_cast<std::uint8_t>(pos));
          else
            s.SetDefenseUnit(u, side, winner, static_cast<std::uint8_t>(pos - 3));
        }
      }
    }

    if (s.LateSpecialTeams != 1 && gapLeft) {
      // (The second pass fills each place still empty, or leaves a gap.)
      std::uint64_t won = 0;
      for (int u = range.First; u <= range.Last; ++u)
        for (int pos = 1; pos <= 5; ++pos) {
          if (v.PlaceHeld(u, pos) != 0 || s.UnitUsable(pos, u) != 1) continue;
          double best = 0;
          int winner = 0;
          // The eligible players who have won no place in this pass, in slot order.
          for (std::uint64_t bits = eligible.Mask & ~won & candidates.CanScoreAt(v, eligible, pos); bits != 0; bits &= bits - 1) {
            const int slot = std::countr_zero(bits);
            const double score = SecondPassScore(v, u, pos, slot, (candidates.Forwards(v, eligible) >> slot & 1) != 0);
            if (score > best) {
              best = score;
              winner = slot;
            }
          }
          if (winner == 0) {
            noGapLeft = false;
            continue;
          }
          v.Place(u, pos) = winner;
          won |= std::uint64_t{1} << winner;
        }
    }
    // The other states' units are rebuilt for the line tables, but nobody reads
    // their scores before the next rebuild clears them: their draws are passed
    // over, as are those of a state whose units the next one scores again.
    if (range.First <= readRange.Last && readRange.First <= range.Last &&
        !(everyState && NextStateScoresSameUnits(own, opp, s.BuildingDailyLines == 1))) {
      ScoreUnitsForShift(game);
    } else {
      if (!passOverFacts) passOverFacts = ReadPassOverFacts(game);
      PassOverStateScores(game, *passOverFacts);
    }
  };

  // One call of the build, so that it is inlined here.
  int own = everyState ? 3 : s.Skaters(side);
  int opp = everyState ? 3 : s.Skaters(other);
  for (;;) {
    buildState(own, opp);
    if (!everyState) break;
    if (++opp > 5) {
      opp = 3;
      if (++own > 5) break;
    }
  }
  // Nothing placed in any state: the next placing of every state finds the
  // same while the places, the never-play marks and the used places stand.
  // (The places written out above are in the tables unless a place was marked
  // since.) One that placed or cleared players but left no used place empty
  // in any state leaves nothing to place either (each winner scored at his
  // place, so no never-play mark takes him out of it, nor does he make a pair
  // of one player twice), but the tables no longer hold the codes' fill:
  // noted for when its places are kept as that fill (KeepPlacesWrittenToCodes).
  if (!everyState || s.LateSpecialTeams == 1 || !(nothingPlaced || noGapLeft)) return;
  s.TakeUnitPlaceMarks();
  if (nothingPlaced) {
    if (kept.InTables[at]) NoteAllStatesPlaced(s, side);
  } else {
    kept.LeftNothingToPlace[at] = true;
    kept.AllStatesStamp[at] = s.RosterStamps(side);
    kept.AllStatesKey[at] = AllStatesKeyOf(s);
  }
}

}  // namespace

// A state's units start at the same unit whichever range is built or read.
static_assert([] {
  for (int own = 3; own <= 5; ++own)
    for (int other = 3; other <= 5; ++other)
      for (const bool daily : {false, true})
        if (UnitRangeFor(own, other, daily).First != UnitRangeFor(own, other, false, true).First) return false;
  return true;
}());

void SetPlayersOnIce(Game& game, bool manpowerJustUpdated) {
  GameState& s = game.State;
  const int side = s.Side;
  if (side < 1 || side > 2) return;
  const int other = GameState::OtherSide(side);
  s.GameQuickPlayed = 0;
  EligibleSkaters eligible;
  BuildEligibleSkaterList(game, eligible);
  // A faceoff clears the lost sticks, which nearly always finds none lost:
  // that mark is tested first, as whether the play is a faceoff goes either
  // way from one shift change to the next.
  if (s.SticksMayBeLost && play::IsFaceoffState(s.CurrentPlayState)) s.ClearLostSticks();
  // In regulation time the manpower update reads none of the counts it writes,
  // so one made a moment ago would only give the same again; in overtime it
  // carries counts over from its last run and is made each time.
  if (!manpowerJustUpdated || s.Period > game.League.Rules.Periods)
    UpdateManpowerState(game);
  else if (kChecksWatches)
    CheckManpowerStands(game);

  const StaleUnitScores staleScores(s, side);
  // The shift selection reads the scores of the side's own state only.
  const UnitRange readRange = UnitRangeFor(s.Skaters(side), s.Skaters(other), false, true);
  if (s.LateSpecialTeams != 1) {
    // Every place of the side is written from the codes, gaps closed.
    FillUnitPlacesFromCodes(s, side, SideView::PlanOf(game, side)->RotateLines == 1, eligible);
  } else {
    // Units built from scratch: empty places have nothing to close up.
    for (int u = 1; u <= kUnitCount; ++u) {
      for (int k = 1; k <= 3; ++k) s.LineSlots(u, side, k) = 0;
      for (int k = 1; k <= 2; ++k) s.PairSlots(u, side, k) = 0;
    }
  }

  // The states built: the side's own, or every one (own and other 3..5, the
  // other's count varying fastest).
  const bool everyState = s.AllComputer != 1;
  GameState::UnitPlacesKeep& kept = s.UnitPlacesKept;
  const auto at = static_cast<std::size_t>(side);
  if (everyState && s.LateSpecialTeams != 1) {
    s.TakeUnitPlaceMarks();
    if (kept.InTables[at] && kept.AllStatesPlaced[at] && kept.AllStatesStamp[at] == s.RosterStamps(side) &&
        kept.AllStatesKey[at] == AllStatesKeyOf(s)) {
      ScoreStatesAsPlaced(game, readRange);
      return;
    }
  } else if (!everyState && s.LateSpecialTeams != 1) {
    // The side's own state, whose units are all settled at most shift changes:
    // the build below would find nothing to clear or place, and only score them.
    const UnitRange range = UnitRangeFor(s.Skaters(side), s.Skaters(other), s.BuildingDailyLines == 1);
    const std::uint32_t inRange = UnitBits(range.First, range.Last);
    if (SettledUnits(s, side, FullUnits(s, side, inRange), inRange, PlaceMarks::kTaken) == inRange) {
      s.UnitsToBuild = s.StateFirstUnit = range.First;
      s.UnitsMin = range.Last;
      // The state's units start where the ranges the shift selection reads
      // start: they are read, and scored.
      ScoreUnitsForShift(game);
      return;
    }
  }

  // The view and the game's mark only for the placing, which most shift
  // changes pass by: nothing above writes what they read.
  PlaceStates(game, SideView(game, side), eligible, readRange, everyState, writer::Is(s.GameInProgress, "Y"));
}

}  // namespace kvx
