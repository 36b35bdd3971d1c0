#include "coaching/Shifts.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include <emmintrin.h>

#include "coaching/Manpower.h"
#include "coaching/OnIce.h"
#include "coaching/PlayBox.h"
#include "coaching/Units.h"
#include "engine/Game.h"
#include "engine/PlayStates.h"
#include "engine/SettledDraws.h"
#include "engine/WriterHelpers.h"
#include "league/SideColumn.h"
#include "platform/text/Basic.h"

namespace kvx {

namespace {

// The era year a goalie's share of starts is measured against.
int EraYear(int year) { return year < 1900 || year > 2050 ? 2010 : year; }

// IsOnIce for all six positions, inlined into the per-slot loops of a decision.
[[gnu::always_inline]] inline bool AtAnyPosition(const GameState& s, int side, int slot) {
  if (slot == 0) return false;
  for (int p = 1; p <= 6; ++p)
    if (s.OnIce(side, p) == slot) return true;
  return false;
}

// The bit of a slot read from a unit place or a position. Every such slot
// lies in the roster, below 64; slot 0 (nobody) has bit 0.
[[gnu::always_inline]] inline std::uint64_t SlotBit(int slot) {
  static_assert(kRosterSlots < 64);
  return std::uint64_t{1} << (slot & 63);
}

// Bit n set: roster slot n stands at one of the side's `positions` (bit p for
// position p), and bit 0, so that nobody counts as placed.
[[gnu::always_inline]] inline std::uint64_t HeldAt(const GameState& s, int side, unsigned positions) {
  std::uint64_t mask = 1;
#pragma GCC unroll 6
  for (int p = 1; p <= 6; ++p)
    if ((positions >> p & 1) != 0) mask |= SlotBit(s.OnIce(side, p));
  return mask;
}

// Bit n set: roster slot n stands at one of the side's six positions, as
// AtAnyPosition would tell slot by slot.
std::uint64_t OnIceMask(const GameState& s, int side) {
  static_assert(kRosterSlots < 64);
  std::uint64_t mask = 0;
  for (int p = 1; p <= 6; ++p) {
    const int slot = s.OnIce(side, p);
    if (slot >= 1 && slot <= kRosterSlots) mask |= std::uint64_t{1} << slot;
  }
  return mask;
}

// The unit of four (first..first + 3) whose score is the highest above 0, the
// first of equal ones, or 0 when none is above 0. Which unit wins is close to
// a coin toss: the picks are masks rather than jumps.
int BestOfFour(const long* scores, int first) {
  const long a = scores[0], b = scores[1], c = scores[2], d = scores[3];
  // The first of equals wins: a later score must be strictly higher.
  const long ab = b > a ? b : a;
  const int abAt = b > a ? 1 : 0;
  const long cd = d > c ? d : c;
  const int cdAt = d > c ? 3 : 2;
  const long best = cd > ab ? cd : ab;
  const int cdWins = -static_cast<int>(cd > ab);  // all ones, or none
  const int at = (cdAt & cdWins) | (abAt & ~cdWins);
  return (first + at) & -static_cast<int>(best > 0);
}

// Bit p of `positions` (bits 1..5) whose position of the side holds nobody.
unsigned EmptyPositions(const GameState& s, int side, unsigned positions) {
  unsigned empty = 0;
  for (unsigned b = positions; b != 0; b &= b - 1)
    if (s.OnIce(side, std::countr_zero(b)) == 0) empty |= b & (~b + 1);
  return empty;
}
constexpr unsigned kForwardPositions = 0xEu;  // bits 1..3

// Whether any slot (element 0 included) holds a shadow mark.
bool AnyShadowMark(const decltype(GameState::ShadowState)& table) {
  int any = 0;
  for (const int mark : table.items) any |= mark;
  return any != 0;
}

}  // namespace

int ShiftFactor(int period, long clockSeconds, int d, int blowOut) {
  if (blowOut == 1) return 7;
  // The periods tested are the third and later ones whatever the league's length.
  // One test of the three (or-ed with no jump): most shift changes are in
  // the first two periods or before the last five minutes.
  if (int{period <= 2} | int{d >= 4} | int{clockSeconds >= 301}) return 0;
  double f = static_cast<int>((300 - clockSeconds) / 60.0 + 0.9);
  if (period > 3) f += 1;
  if (d == 0) f *= 2;
  if (d == 1) f = RoundHalfEven(f * 1.5);
  if (d > 2 && clockSeconds < 121) f = 0;
  return static_cast<int>(f);
}

int BlowOutFlag(int period, int lastPeriod, long c, int d) {
  if (period != lastPeriod) return 0;
  return ((c < 150 && d > 2) || (c < 300 && d > 3) || (c < 420 && d > 4) || (c < 600 && d > 5)) ? 1 : 0;
}

void SelectNextShiftUnits(Game& game) {
  GameState& s = game.State;
  const LeagueData& league = game.League;
  const LeagueRules& rules = league.Rules;
  const int side = s.Side;
  if (side < 1 || side > 2) return;
  const int o = GameState::OtherSide(side);
  const int d = std::abs(s.Score(1) - s.Score(2));
  const bool faceoff = play::IsFaceoffState(s.CurrentPlayState);
  const long fullClock = rules.Minutes * 60L;
  const int lastPeriod = rules.Periods;
  const int team = s.SideTeam(side);
  auto player = [&](int slot) -> const PlayerRecord& { return s.SidePlayers(side, std::clamp(slot, 0, kRosterSlots)); };
  // The watched tables (availability, box, penalties, injuries) are read
  // through the state's const side: a read then marks no slot as written,
  // which the next list of who may play would read again.
  const GameState& read = s;
  // Whether the game has started: nothing the decision calls writes it, so it
  // is compared once.
  const bool started = writer::Is(s.GameStarted, "Y");

  // Early exits.
  if (s.ManualEntry == 1 && rules.OnlyHumanLineupChangesWhenUsingME != 0 && !(s.Period == 1 && s.ClockSeconds >= fullClock))
    return;
  if (started && s.Period == 1 && s.ClockSeconds == fullClock) {
    bool full = true;
    for (int p = 1; p <= 6; ++p) full = full && s.OnIce(side, p) != 0;
    if (full) return;  // a lineup set for the opening faceoff stands
  }
  // The three tests and-ed with no jump: each nearly always goes the same
  // way, and jumps on them crowd the predictor's record of the decision's
  // tests that go either way.
  if (int{!faceoff} & int{s.ClockSeconds < 30} & int{d < 2}) return;

  // Players whose penalty is over may come back at a faceoff.
  // The marks are emptied at most faceoffs: with none of the side's written
  // since, none is 1 and the search is passed over. Else an element of 1
  // holds a byte of that value: with none in the table (the library's block
  // search, both sides at once) nobody's penalty is over.
  const auto& flags = s.PenaltyFlag2.View().items;
  if (faceoff && !s.PenaltyFlag2.SideAllAre(side, 0) && std::memchr(flags.data(), 1, sizeof flags) != nullptr) {
    const auto players = ColumnOf(std::as_const(s.SidePlayers), side);
    const auto flag = ColumnOf(s.PenaltyFlag2, side);
    const auto seconds = ColumnOf(std::as_const(s.PenaltySeconds), side);
    for (int slot = 1; slot <= kRosterSlots; ++slot)
      if (flag[slot] == 1 && seconds[slot] < 1 && players[slot].Team == team) flag[slot] = 0;
  }

  // Manpower and the situation of the game.
  UpdateManpowerState(game);
  // The side's coach, compared once for the same reason.
  const bool computerCoach = writer::Is(s.SideCoach(side), "C");
  s.LateSpecialTeams = (computerCoach && s.Period >= lastPeriod && s.ClockSeconds < 151 && d < 4 &&
                        s.Skaters(1) != s.Skaters(2))
                           ? 1
                           : 0;
  s.BlowOut = BlowOutFlag(s.Period, lastPeriod, s.ClockSeconds, d);
  s.ShiftFactor = ShiftFactor(s.Period, s.ClockSeconds, d, s.BlowOut);
  s.LateCloseGame = (s.Period == lastPeriod && s.ClockSeconds < 120 && d < 3) ? 1 : 0;
  const int f = s.ShiftFactor;
  const int own = s.Skaters(side);
  const int other = s.Skaters(o);
  // The overtime shape only tells anything in three on three.
  const bool threeOnThree = own == 3 && other == 3;
  const int shape = threeOnThree ? OvertimeUnitShape(s, league, side) : 0;
  if (threeOnThree) {
    // Three on three: the row of unit 22 follows the side's shape.
    s.UnitUsable(1, 22) = 1;
    s.UnitUsable(2, 22) = 0;
    s.UnitUsable(3, 22) = shape == 1 ? 1 : 0;
    s.UnitUsable(5, 22) = shape == 1 ? 0 : 1;
  }

  // (Placing the players builds the eligible list first.) The manpower state
  // above still stands: nothing since has touched what it is worked out from.
  SetPlayersOnIce(game, true);  // (which also clears the stick marks at a faceoff)
  if (!writer::Is(s.PlayUntil, "NONE")) {
    s.AutoLines(1) = s.AutoLines(2) = 1;
    s.AutoLines2(1) = s.AutoLines2(2) = 1;
  }
  s.TeamNo = team;

  // A new period starts with the goalie back in net.
  if (s.ClockSeconds == fullClock || s.ClockSeconds == 0) {
    const int at6 = s.OnIce(side, 6);
    if (at6 == 0 || player(at6).Position(5) != 1) {
      s.GoaliePulled(side) = 0;
      s.ExtraAttacker(side) = 0;
      s.LineMode(side) = 0;
      if (s.GoalieSlot(side) > 0) s.OnIce(side, 6) = s.GoalieSlot(side);
    }
  }

  // Who changes this side's lines.
  if (computerCoach) s.AutoLines(side) = s.AutoLines2(side) = 1;
  if (!computerCoach && writer::Is(s.SideCoach(side), "H") && ((!faceoff && s.AutoLines(side) != 1) || (faceoff && s.AutoLines2(side) != 1))) return;

  // Shadow assignments and the manpower range.
  const bool powerPlay = own > other;
  const bool shortHanded = own < other;
  const bool leads = s.Score(side) > s.Score(o);
  // Most decisions find no mark at all, and nearly every game sets none: the
  // table is looked at only after a writer may have set one.
  if (kChecksWatches && !s.ShadowMarksMayBeSet && AnyShadowMark(s.ShadowState)) {
    std::fprintf(stderr, "shift decision: a shadow mark set without its note\n");
    std::abort();
  }
  if (s.ShadowMarksMayBeSet) {
    if (AnyShadowMark(s.ShadowState)) {
      for (int slot = 1; slot <= kRosterSlots; ++slot)
        if (s.SkaterEligible.Has(slot)) s.ShadowState.items[static_cast<std::size_t>(slot)] = 0;
    } else {
      s.ShadowMarksMayBeSet = false;
    }
  }
  // Only the (at most two) shadowing players can be marked; the later pair wins.
  for (int i = 1; i <= 2; ++i) {
    const int slot = s.PlayerLineA(i, side);
    const int target = s.PlayerLineB(i, side);
    if (slot < 1 || slot > kRosterSlots || s.SkaterEligible(slot) != 1 || target < 1 || target > kRosterSlots ||
        read.Unavailable(o, target) != 0)
      continue;
    s.ShadowState(slot) = IsOnIce(s, o, target, 5) ? 2 : 1;
    s.ShadowMarksMayBeSet = true;
  }
  const UnitRange range = UnitRangeFor(own, other, false, true);
  s.StateFirstUnit = range.First;
  const int lastD = threeOnThree && shape == 1 ? 4 : 5;

  // Keep or change.
  int keepF = 1;
  int keepD = 1;
  if (!started && s.SideCounter(side) != 1) {
    for (int p = 1; p <= 5 + s.GoaliePulled(side); ++p) s.OnIce(side, std::min(p, 6)) = 0;
    keepF = keepD = 0;
  }
  // The positions the state's first unit plays, bit p for position p.
  // The unit's row lies in one piece (positions vary fastest): the first four
  // are compared at once.
  static_assert(decltype(s.UnitUsable)::Index(5, 1) == decltype(s.UnitUsable)::Index(1, 1) + 4);
  const int* usable = &s.UnitUsable(1, range.First);
  const __m128i firstFour = _mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(usable)), _mm_set1_epi32(1));
  const unsigned usedPositions = static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(firstFour))) << 1 |
                                 (usable[4] == 1 ? 1u : 0u) << 5;
  const auto used = [usedPositions](int p) { return (usedPositions >> p & 1) != 0; };
  // The side's columns the keep tests read, each on-ice slot checked once.
  const auto players = ColumnOf(std::as_const(s.SidePlayers), side);
  const auto energyOf = ColumnOf(std::as_const(s.Energy), side);
  const auto staminaOf = ColumnOf(std::as_const(s.Stamina), side);
  const auto noStick = ColumnOf(std::as_const(s.NoStick), side);
  const auto penaltyOf = ColumnOf(std::as_const(s.PenaltySeconds), side);
  const auto misconductOf = ColumnOf(std::as_const(s.MisconductSeconds), side);
  const int goalieAt = s.OnIce(side, 6);
  // Barred from staying on, whatever his figures: the checking build's form.
  const auto offTheIceRead = [&](int slot) {
    return slot == goalieAt || !s.SkaterEligible.Has(slot) || s.SkaterHeldBack.Has(slot) || penaltyOf[slot] > 0 ||
           misconductOf[slot] > 0 || noStick[slot] == 1;
  };
  // The same from the list of who may play as the placing above left it: the
  // list leaves out a skater serving a penalty or a misconduct, so only the
  // side's goalie, whom it keeps while he serves one, has his times read.
  const std::uint64_t mayStay = s.SkaterEligible.Bits() & ~s.SkaterHeldBack.Bits();
  const int goalieSlot = s.GoalieSlot(side);
  // Which test bars a player differs from one shift to the next: the player
  // in goal and the side's goalie while he serves are taken out of the list
  // once, and a player's own test is or-ed with it, with no jump.
  // (Bit n for roster slot n, none for a slot outside the roster.)
  const auto slotBit = [](int slot) {
    const std::uint64_t inRoster = static_cast<unsigned>(slot) <= static_cast<unsigned>(kRosterSlots) ? 1 : 0;
    return inRoster << (slot & 63);
  };
  const bool goalieServes = static_cast<unsigned>(goalieSlot) <= static_cast<unsigned>(kRosterSlots) &&
                            (penaltyOf[goalieSlot] > 0 || misconductOf[goalieSlot] > 0);
  const std::uint64_t staysUnlessNoStick =
      mayStay & ~slotBit(goalieAt) & ~(goalieServes ? slotBit(goalieSlot) : 0);
  const auto offTheIce = [&](int slot) {
    const bool off = (((staysUnlessNoStick >> slot) & 1) == 0) | (noStick[slot] == 1);
    if (kChecksWatches && off != offTheIceRead(slot)) {
      std::fprintf(stderr, "shift decision: the list of who may play differs from its tables\n");
      std::abort();
    }
    return off;
  };
  // At a faceoff, before the first timed play or with the goalie pulled both
  // units change whatever the tests below find: only the forwards' draws are
  // passed over, one for each on-ice forward the tests would look at.
  const bool changeBoth = faceoff || (!started && writer::Is(s.GameStarted, "N")) || s.GoaliePulled(side) == 1;
  if (changeBoth) {
    std::uint64_t passed = 0;
    for (int p = 1; p <= 3; ++p) passed += used(p) && CheckedSlot(s.OnIce(side, p)) != 0 ? 1 : 0;
    game.Random.Skip(passed);
    for (int p = 4; p <= lastD; ++p) CheckedSlot(s.OnIce(side, p));
    keepF = keepD = 0;
  } else {
    int wantChange = 0;
    int sumF = 0;
    // Laid out once per position: a loop's back jump, taken twice and then
    // not after the draws above it, is mispredicted more often than not.
#pragma GCC unroll 3
    for (int p = 1; p <= 3; ++p) {
      if (!used(p)) continue;
      const int slot = CheckedSlot(s.OnIce(side, p));
      if (slot == 0) {
        keepF = 0;
        continue;
      }
      const PlayerRecord& pl = players[slot];
      const int energy = energyOf[slot];
      // The tests are or-ed with no jump, as the defencemen's below.
      const bool forward = PlaysForward(pl);
      keepF &= (offTheIce(slot) | !forward | (energy <= 75)) ? 0 : 1;
      // A rested player's stamina against a bar of 95..99.
      const int stamina = staminaOf[slot];
      const bool worn = SettledOrDrawn(game.Random, energy < 100 && stamina <= 95, energy >= 100 || stamina > 99,
                                       [&] { return stamina <= 94 + game.RandomInt(5); });
      wantChange += ((energy + f < pl.PullFatigue + 1) | (powerPlay & (pl.NeverPP == 1)) | worn) ? 1 : 0;
      sumF += energy + f;
    }
    const bool lateClose = s.Period == 3 && s.ClockSeconds < 181 && d < 3;
    if (static_cast<double>(sumF) / (own - 2) < 92 || wantChange >= 2 || s.BlowOut == 1 || lateClose) keepF = 0;

    int sumD = 0;
    const bool lateWithLead = leads && s.Period >= lastPeriod && s.ClockSeconds < 300;
    for (int p = 4; p <= lastD; ++p) {
      const int slot = CheckedSlot(s.OnIce(side, p));
      if (slot == 0) {
        keepD = 0;
        continue;
      }
      const PlayerRecord& pl = players[slot];
      const int energy = energyOf[slot];
      // The tests are or-ed with no jump: which one bars a defenceman differs
      // from one shift to the next.
      const bool changes = offTheIce(slot) | (energy < 75 - f) | (energy < 75) | (shortHanded & (pl.NeverPK == 1)) |
                           (lateWithLead & (pl.NeverLateWithLead == 1));
      keepD &= changes ? 0 : 1;
      const int shadow = s.ShadowState.items[static_cast<std::size_t>(slot)];
      sumD += energy + f - (shadow == 1 ? 20 : 0) + (shadow == 2 ? 20 : 0);
    }
    if (s.OnIce(side, 4) == s.OnIce(side, 5)) keepD = 0;
    if (sumD <= (lastD - 3) * (90 - f) || s.BlowOut == 1 || lateClose) keepD = 0;
  }

  int bestF = 0, bestD = 0;
  long bestFScore = 0, bestDScore = 0;
  {
    // A side's scores of units 1..30 lie side by side; the state's range lies within them.
    static_assert(decltype(s.ForwardUnitScore)::Index(kUnitCount, 1) ==
                  decltype(s.ForwardUnitScore)::Index(1, 1) + kUnitCount - 1);
    // Only the units built for the state were scored (at five on five the
    // lines 1..4, not the whole range 1..6): the placing above cleared every
    // other score, and a score of 0 never wins.
    const UnitRange scored = UnitRangeFor(own, other);
    if (kChecksWatches)
      for (int u = range.First; u <= range.Last; ++u)
        if ((u < scored.First || u > scored.Last) && (s.ForwardUnitScore(u, side) != 0 || s.PairUnitScore(u, side) != 0)) {
          std::fprintf(stderr, "shift decision: unit %d scored outside the state's units\n", u);
          std::abort();
        }
    const long* forwardScores = &s.ForwardUnitScore(scored.First, side);
    const long* pairScores = &s.PairUnitScore(scored.First, side);
    if (scored.Last - scored.First == 3) {
      // Four units (the lines at five on five, nearly every decision): each
      // search is worked out without a loop.
      bestF = BestOfFour(forwardScores, scored.First);
      bestD = BestOfFour(pairScores, scored.First);
    } else {
      for (int u = scored.First; u <= scored.Last; ++u) {
        const long fs = *forwardScores++, ds = *pairScores++;
        if (fs > bestFScore) {
          bestFScore = fs;
          bestF = u;
        }
        if (ds > bestDScore) {
          bestDScore = ds;
          bestD = u;
        }
      }
    }
  }
  if (bestF > 0) ++s.UnitUseCount(bestF, side);
  if (bestD > 0) ++s.UnitUseCountB(bestD, side);
  const bool iced = s.SideCounter(side) == 1;
  if (!iced) {
    // Whether the units stay goes either way from one change to the next: the
    // positions of a unit that changes are cleared by a mask, with no jump.
    const int stayF = -keepF, stayD = -keepD;  // all ones, or none
    for (int p = 1; p <= 3; ++p) s.OnIce(side, p) &= stayF;
    for (int p = 4; p <= 5; ++p) s.OnIce(side, p) &= stayD;
  }
  // `onIce` is OnIceMask of the positions as they stand: they change only between
  // the searches for a position's player.
  auto fillable = [&](int slot, std::uint64_t onIce) {
    return s.SkaterEligible(slot) == 1 && ((onIce >> slot) & 1) == 0 && read.InBox(side, slot) == 0 &&
           read.PenaltySeconds(side, slot) == 0 && read.MisconductSeconds(side, slot) == 0 &&
           read.Unavailable(side, slot) == 0;
  };
  auto blowOutRest = [&](double score, int slot) {
    const int b = league.GamePlans(std::clamp(team, 1, kMaxTeams)).Byte30743;
    const bool applies = b == 3 || (b == 1 && writer::Is(s.SideCoach(side), "H")) || (b == 2 && writer::Is(s.SideCoach(side), "C"));
    if (s.BlowOut != 1 || score <= 1000 || !applies || team < 1 || team > kMaxTeams) return score;
    const float m = static_cast<float>(s.RealRates(1, side, slot));
    if (m > static_cast<float>(18 + 2 * game.Rnd())) return score * 0.01;
    if (m > static_cast<float>(16 + 2 * game.Rnd())) return score * 0.3;
    if (m > static_cast<float>(14 + 2 * game.Rnd())) return score * 0.8;
    return score;
  };

  // Forwards.
  if (keepF == 0) {
    // The forward positions the state plays that stay empty, searched for
    // below: with the positions cleared above, those the best line leaves empty.
    unsigned emptyF = usedPositions & kForwardPositions;
    if (!iced) {
      if (bestF > 0) {
        // The forward positions were cleared above and are filled in turn: a
        // forward of the line can only stand on the defence, in goal or at a
        // position placed before his, whose slots are kept as bits.
        // Whether a place is taken goes either way from one change to the
        // next: the places are written with no jump, an empty position
        // written again with its 0.
        std::uint64_t held = HeldAt(s, side, 0x70u);
#pragma GCC unroll 3
        for (int p = 1; p <= 3; ++p) {
          // Only the positions this state plays: a unit table may hold a centre
          // in a four-skater unit.
          const int slot = std::as_const(s).LineSlots(bestF, side, p);
          const std::uint64_t bit = SlotBit(slot);
          if (kChecksWatches && slot != 0 && used(p) &&
              (static_cast<unsigned>(slot) > static_cast<unsigned>(kRosterSlots) ||
               ((held & bit) != 0) != AtAnyPosition(s, side, slot) || s.OnIce(side, p) != 0)) {
            std::fprintf(stderr, "shift decision: a forward position held before its line was placed\n");
            std::abort();
          }
          const bool place = used(p) & ((held & bit) == 0);
          s.OnIce(side, p) = place ? slot : 0;
          held |= place ? bit : 0;
          emptyF &= ~(static_cast<unsigned>(place) << p);
        }
      }
    } else {
      emptyF = EmptyPositions(s, side, emptyF);
    }
    if (kChecksWatches && emptyF != EmptyPositions(s, side, usedPositions & kForwardPositions)) {
      std::fprintf(stderr, "shift decision: forward positions left empty miscounted\n");
      std::abort();
    }
    for (unsigned positions = emptyF; positions != 0; positions &= positions - 1) {
      const int p = std::countr_zero(positions);
      double best = 0;
      int bestSlot = 0;
      const std::uint64_t onIce = OnIceMask(s, side);
      for (int slot = 1; slot <= kRosterSlots; ++slot) {
        if (!fillable(slot, onIce)) continue;
        const PlayerRecord& pl = player(slot);
        const int n = pl.Position(1) + pl.Position(2) + pl.Position(3);
        const bool posFlag = pl.Position(p) == 1;
        double score = n > 1 ? (p == 2 && pl.Position(2) != 1 ? 50 : 100) : n;
        const double q = n == 2 ? 0.85 : n == 3 ? 0.7 : 1;
        score += pl.Offense / 10.0;
        if (posFlag) score += 1000 * q;
        if (powerPlay) {
          if (pl.PPLWDepth + pl.PPRWDepth + pl.PPCDepth == 0) score *= 0.1;
          score += 1000.0 * (p == 1 ? pl.PPLWDepth : p == 2 ? pl.PPCDepth : pl.PPRWDepth);
        } else if (shortHanded) {
          if (pl.PKLWDepth + pl.PKCDepth == 0) score *= 0.1;
          score += p == 1 ? 1500.0 * pl.PKCDepth : p == 2 ? 1000.0 * pl.PKCDepth : 1000.0 * pl.PKLWDepth;
        } else {
          score += 1000.0 * (p == 1 ? pl.LWDepth : p == 2 ? pl.CDepth : pl.RWDepth);
        }
        score = blowOutRest(score, slot);
        if (own == 5) {
          if (p == 1 && pl.PreferredSide == 2) score *= 0.1;
          if (p == 3 && pl.PreferredSide == 1) score *= 0.1;
        }
        {
          const bool fresh = score > 1000 && s.Energy(side, slot) == s.Stamina(side, slot) && pl.Sports == 0;
          const int draw = game.RandomInt(10);
          if (fresh && s.FightRates(1, side, slot) > draw + 25) score += game.RandomInt(5000);
        }
        if (shortHanded) {
          score += 100.0 * pl.PenaltyKill;
          if (pl.NeverPK == 1) score *= 0.1;
        }
        const double real = s.RealRates(1, side, slot), replay = s.RealRates(2, side, slot);
        if (static_cast<float>(real) > static_cast<float>(24 + 4 * game.Rnd())) score *= 1.3;
        if (n == 1) score *= 1.2;
        if (static_cast<float>(real) > static_cast<float>(16 + 4 * game.Rnd()) && replay < real + 1) score *= 1.2;
        if (posFlag) score += 10000;
        if (n > 0) score += 1000;
        if (s.SkaterHeldBack(slot) == 1) score *= 0.01;
        if (s.NoStick(side, slot) == 1) score = 0;
        if (pl.Position(5) != 1) {
          score += 100 - 100 * s.NoStick(side, slot) + game.RandomInt(10);
          score += game.RandomInt(3);
        } else {
          score = 0;
        }
        const int stamina = s.Stamina(side, slot);
        if (stamina <= 99) score *= 1 - 0.15 * (100 - stamina);
        if (score > best) {
          best = score;
          bestSlot = slot;
        }
      }
      if (bestSlot != 0) s.OnIce(side, p) = bestSlot;
    }
  }

  // Defence.
  if (keepD == 0) {
    // The defence positions the state plays that stay empty, as the forwards':
    // read again only where the places were not cleared above, or when the
    // pair on them turned out to be one player twice.
    const int lastFill = threeOnThree ? 3 + shape : 5;
    const unsigned defencePositions = usedPositions & (lastFill >= 5 ? 0x30u : lastFill == 4 ? 0x10u : 0u);
    unsigned emptyD = defencePositions;
    if (!iced && bestD > 0) {
      // The pair's places were cleared above and only forwards were placed
      // since: a defenceman of the pair can only stand at a forward position,
      // in goal or at the defence position placed before his.
      std::uint64_t held = HeldAt(s, side, 0x4Eu);
      for (int k = 1; k <= (threeOnThree && shape == 1 ? 1 : 2); ++k) {
        const int slot = std::as_const(s).PairSlots(bestD, side, k);
        const std::uint64_t bit = SlotBit(slot);
        if (kChecksWatches && slot != 0 && used(k + 3) &&
            (static_cast<unsigned>(slot) > static_cast<unsigned>(kRosterSlots) ||
             ((held & bit) != 0) != AtAnyPosition(s, side, slot) || s.OnIce(side, k + 3) != 0)) {
          std::fprintf(stderr, "shift decision: a defence position held before its pair was placed\n");
          std::abort();
        }
        const bool place = used(k + 3) & ((held & bit) == 0);
        s.OnIce(side, k + 3) = place ? slot : 0;
        held |= place ? bit : 0;
        emptyD &= ~(static_cast<unsigned>(place) << (k + 3));
      }
    }
    if (s.OnIce(side, 4) != 0 && s.OnIce(side, 4) == s.OnIce(side, 5)) {
      s.OnIce(side, 4) = s.OnIce(side, 5) = 0;
      emptyD = defencePositions;
    } else if (iced) {
      emptyD = EmptyPositions(s, side, defencePositions);
    }
    if (kChecksWatches && emptyD != EmptyPositions(s, side, defencePositions)) {
      std::fprintf(stderr, "shift decision: defence positions left empty miscounted\n");
      std::abort();
    }
    for (unsigned positions = emptyD; positions != 0; positions &= positions - 1) {
      const int p = std::countr_zero(positions);
      double best = 0;
      int bestSlot = 0;
      const std::uint64_t onIce = OnIceMask(s, side);
      for (int slot = 1; slot <= kRosterSlots; ++slot) {
        if (!fillable(slot, onIce)) continue;
        const PlayerRecord& pl = player(slot);
        const bool pp = powerPlay && s.PlaysDefence(slot) == 1;
        const bool dOk = pp || pl.Position(4) == 1;
        double score = dOk ? 10000 : 0;
        if (pp) score *= 2;
        score += pl.Defense;
        if (dOk) score += 100;
        if (powerPlay)
          score += 1000.0 * (s.PlaysDefence(slot) + pl.PPDDepth);
        else if (shortHanded)
          score += 1000.0 * pl.PKRWDepth;
        else
          score += 1000.0 * pl.DDepth;
        if (s.ShadowState(slot) == 1) score *= 0.5;
        if (s.ShadowState(slot) == 2) score += 1000;
        if (p == 4 && pl.PreferredSide == 2) score *= 0.1;
        if (p == 5 && pl.PreferredSide == 1) score *= 0.1;
        {
          const bool fresh = score > 1000 && s.Energy(side, slot) == s.Stamina(side, slot) && pl.Sports == 0;
          const int draw = game.RandomInt(10);
          if (fresh && s.FightRates(1, side, slot) > draw + 25) score += game.RandomInt(4000);
        }
        if (s.Energy(side, slot) == s.Stamina(side, slot)) score *= 5;
        const int allowance =
            (pl.UsageFlag1469 == 1 && leads && s.Period >= lastPeriod && s.ClockSeconds < 300) ? 20 : 0;
        const int e = s.Energy(side, slot) + f;
        if (e <= pl.PullFatigue + 5 - allowance) score *= 0.5;
        if (e <= pl.PullFatigue - 5 - allowance) score *= 0.5;
        if (e <= pl.PullFatigue - 20 - allowance) score *= 0.5;
        if (shortHanded) {
          score += 100.0 * pl.PenaltyKill;
          if (pl.NeverPK == 1) score *= 0.1;
        }
        if (dOk) score += 10000;
        if (pp) score *= 2;
        if (s.SkaterHeldBack(slot) == 1) score *= 0.01;
        const int stamina = s.Stamina(side, slot);
        if (stamina <= 99) score *= 1 - 0.15 * (100 - stamina);
        if (s.NoStick(side, slot) == 1) score = 0;
        if (pl.Position(5) != 1) {
          score += 100 - 100 * s.NoStick(side, slot) + game.RandomInt(10);
          score += game.RandomInt(3);
        } else {
          score = 0;
        }
        if (score > best) {
          best = score;
          bestSlot = slot;
        }
      }
      if (bestSlot != 0) s.OnIce(side, p) = bestSlot;
    }
  }

  // The goalie.
  if (s.Period > lastPeriod && s.GoaliePulled(side) == 0) {
    const int g = s.GoalieSlot(side);
    if (g > 0 && g <= kRosterSlots && read.Unavailable(side, g) == 0) s.OnIce(side, 6) = g;
  }
  if (s.OnIce(side, 6) == 0 && s.GoaliePulled(side) == 0) {
    // Only the folder name's last eleven characters can match, and only they
    // are copied and raised to capitals: the whole path is not.
    const std::string& wholeFolder = league.LeagueFolder;
    std::string folder = wholeFolder.substr(wholeFolder.size() - std::min<std::size_t>(wholeFolder.size(), 11));
    for (char& c : folder) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const bool projection = folder.ends_with("PROJECTION") || folder.ends_with("PROJECTION\\");
    const TeamRecord* teamRecord = team >= 1 && team <= kMaxTeams ? &league.Teams(team) : nullptr;
    const GamePlan* plan = team >= 1 && team <= kMaxTeams ? &league.GamePlans(team) : nullptr;
    double best = 0;
    int bestSlot = 0;
    // Nothing in the search moves a player: who stands at a position is read once.
    const std::uint64_t onIce = OnIceMask(s, side);
    for (int slot = 1; slot <= kRosterSlots; ++slot) {
      if (s.SkaterEligible(slot) != 1 || ((onIce >> slot) & 1) != 0 || read.Unavailable(side, slot) != 0 ||
          read.InBox(side, slot) != 0 || read.InjuryState(side, slot) != 0)
        continue;
      const PlayerRecord& pl = player(slot);
      const bool goalie = pl.Position(5) == 1;
      double score = goalie ? pl.Goalie * 10.0 : 0;
      score += 100.0 * (projection ? pl.GDepth : pl.TargetStarts);
      score += 100.0 * pl.GDepth;
      if (goalie) score += pl.Stats(1).GP;
      {
        const int draw = game.RandomInt(2);
        if (pl.TargetStarts != 0 && pl.Stats(2).GP > 1 && pl.GoalieStreak(1) >= draw) {
          // Goalies who started more than their planned share rest.
          const double t = pl.TargetStarts / (league.EraTable(EraYear(pl.Year)).g + 0.1);
          const int played = teamRecord ? teamRecord->Wins + teamRecord->Losses + teamRecord->Ties + teamRecord->OverTimeLosses : 0;
          const double a = pl.Stats(2).GP / (played + 1.0);
          s.RateScratch(1) = t;
          s.RateScratch(2) = a;
          if (a / t > 1 + 0.2 * game.Rnd()) score *= 0.0001;
          if (a / t > 1.1 + 0.2 * game.Rnd()) score *= 0.0001;
        }
      }
      if (!writer::Is(s.PlayoffGame, "Y")) {
        if (pl.GoalieStreak(1) >= pl.InjuryProne) score *= 0.0001;
        if (pl.GoalieStreak(1) >= 0.7 * pl.InjuryProne) score *= 0.0001;
      }
      score += game.RandomInt(3);
      if (goalie) score += 1000 + game.RandomInt(10);
      if (plan && writer::Is(s.GameInProgress, "Y") && !writer::Is(s.GameStarted, "Y") && s.SeasonMonth > 0) {
        int element = -1;
        if (rules.CollegeLeague == 0) {
          element = GamePlan::DateElement(s.SeasonMonth, s.SeasonDay);
        } else if (s.SeriesNo >= 0 && s.SeriesNo <= 15) {
          const int games = league.Playoffs.SeriesRoadWins(s.SeriesNo) + league.Playoffs.SeriesHomeWins(s.SeriesNo);
          element = games * 12 + s.SeriesRound - 1;
        }
        if (element >= 0 && element <= 371 && plan->DailyStartingGoalie(element) == slot) score = 999999;
      }
      if (score > best) {
        best = score;
        bestSlot = slot;
      }
    }
    if (bestSlot != 0) s.OnIce(side, 6) = bestSlot;
  }

  // A tired extra attacker is replaced.
  if (s.GoaliePulled(side) == 1) {
    const int at6 = s.OnIce(side, 6);
    if (at6 == 0 || s.Energy(side, at6) + f < player(at6).PullFatigue + 3) ChooseExtraAttacker(game);
  }

  // Wingers and defencemen to their preferred sides.
  auto swapIfBetter = [&](int left, int right) __attribute__((always_inline)) {
    const int a = s.OnIce(side, left), b = s.OnIce(side, right);
    if (a == 0 || b == 0) return;
    const int pa = players[std::clamp(a, 0, kRosterSlots)].PreferredSide;
    const int pb = players[std::clamp(b, 0, kRosterSlots)].PreferredSide;
    if ((pa == 2 && pb != 2) || (pb == 1 && pa != 1)) std::swap(s.OnIce(side, left), s.OnIce(side, right));
  };
  if (own == 5) swapIfBetter(1, 3);
  if (!threeOnThree) swapIfBetter(4, 5);

  if (s.AllComputer == 0) game.Display.HideLineChangePendingLabel();
  if (side == s.OffenseSide) ShowLineChangePending(game);
}

}  // namespace kvx
