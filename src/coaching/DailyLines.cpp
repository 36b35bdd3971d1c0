#include "coaching/DailyLines.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include <emmintrin.h>

#include "coaching/OnIce.h"
#include "coaching/Shifts.h"
#include "coaching/Units.h"
#include "engine/Game.h"
#include "league/SideColumn.h"

namespace kvx {

namespace {

using UnitCodes = PerPlayer<std::uint8_t>;
static_assert(UnitCodes::Count1 == 3 && UnitCodes::Count == 153 && UnitCodes::Index(0, 0) == 0);

// Bit k of the three words: element k of a side-and-slot byte table (the side
// varying fastest) is not zero. The table is read sixteen bytes at a time; the
// last read overlaps the one before so as to stay inside the table.
std::array<std::uint64_t, 3> NonZeroElements(const UnitCodes& table) {
  const std::uint8_t* bytes = table.items.data();
  const __m128i zero = _mm_setzero_si128();
  const auto nonZero = [&](std::size_t at) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + at));
    return std::uint64_t{~static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, zero))) & 0xFFFFu};
  };
  std::array<std::uint64_t, 3> bits{};
  for (std::size_t k = 0; k < 9; ++k) bits[k / 4] |= nonZero(16 * k) << (16 * (k % 4));  // elements 0..143
  bits[2] |= nonZero(UnitCodes::Count - 16) << (UnitCodes::Count - 16 - 128);          // 137..152
  return bits;
}

// The elements of `side`'s slots 1..50 in the words of NonZeroElements.
constexpr std::array<std::uint64_t, 3> SideElements(int side) {
  std::array<std::uint64_t, 3> bits{};
  for (int slot = 1; slot <= kRosterSlots; ++slot) {
    const std::size_t at = UnitCodes::Index(side, slot);
    bits[at / 64] |= std::uint64_t{1} << (at % 64);
  }
  return bits;
}
constexpr std::array<std::uint64_t, 3> kSideElements[3] = {SideElements(0), SideElements(1), SideElements(2)};

// Writes the side's places of every unit into its unit codes (with `write`),
// or only tells whether that would change a code. A code is written (marking
// its table) only where it changes, as SetForwardUnit does.
// With `filled`, the places the last fill from the codes gave, `filledStand`
// is left telling whether each of them still stands with its player's code:
// the fill then closed no gap, and the placing after it only filled empty
// places.
template <bool write>
bool WritePlacesToCodes(GameState& s, int side, const std::array<std::array<int, 5>, kUnitCount + 1>* filled = nullptr,
                        bool* filledStand = nullptr) {
  bool changes = false;
  bool stand = true;
  // Each table's units lie side by side: the four tables are looked up once
  // for all units.
  const auto* lineUnits = &std::as_const(s.LineSlotsStore)(0);  // units 0..30
  const auto* pairUnits = &std::as_const(s.PairSlotsStore)(0);
  const UnitCodes* forwardUnits = &std::as_const(s.ForwardUnitsStore)(1);  // units 1..30
  const UnitCodes* pairUnitCodes = &std::as_const(s.DefenseUnitsStore)(1);
  for (int u = 1; u <= kUnitCount; ++u) {
    const auto& lines = lineUnits[u];
    const auto& pairs = pairUnits[u];
    const UnitCodes& forwardCodes = forwardUnits[u - 1];
    const UnitCodes& pairCodes = pairUnitCodes[u - 1];
    const std::array<int, 5>* was = filled != nullptr ? &(*filled)[static_cast<std::size_t>(u)] : nullptr;
    // A place the fill gave stands when it holds the same player, whose code
    // needs no writing.
    const auto placeStands = [&](int k, int slot, bool coded) {
      if (was != nullptr) stand = stand && ((*was)[static_cast<std::size_t>(k)] == 0 ||
                                            ((*was)[static_cast<std::size_t>(k)] == slot && coded));
    };
    for (int p = 1; p <= 3; ++p) {
      const int slot = lines.items[lines.Index(side, p)];
      if (slot == 0) {
        placeStands(p - 1, 0, true);
        continue;
      }
      const std::size_t at = forwardCodes.Index(side, CheckedSlot(slot));
      const bool coded = forwardCodes.items[at] == p;
      placeStands(p - 1, slot, coded);
      if (coded) continue;
      changes = true;
      if (write) s.ForwardUnitsStore(u).items[at] = static_cast<std::uint8_t>(p);
    }
    for (int k = 1; k <= 2; ++k) {
      const int slot = pairs.items[pairs.Index(side, k)];
      if (slot == 0) {
        placeStands(k + 2, 0, true);
        continue;
      }
      const std::size_t at = pairCodes.Index(side, CheckedSlot(slot));
      const bool coded = pairCodes.items[at] == k;
      placeStands(k + 2, slot, coded);
      if (coded) continue;
      changes = true;
      if (write) s.DefenseUnitsStore(u).items[at] = static_cast<std::uint8_t>(k);
    }
  }
  if (filledStand != nullptr) *filledStand = stand;
  return changes;
}

}  // namespace

void TakeOutOfUnits(GameSides& s, int side, std::uint64_t slots) {
  slots &= ((std::uint64_t{2} << kRosterSlots) - 1) & ~std::uint64_t{1};
  if (side < 1 || side > 2 || slots == 0) return;
  // A byte mask over a unit's table, nought at the players' codes: about half
  // the roster's slots (the empty ones among them) cannot play, so each table
  // is masked sixteen codes at a time rather than cleared a code at a time. The
  // last block overlaps the one before so as to stay inside the table.
  alignas(16) std::array<std::uint8_t, UnitCodes::Count> keep;
  keep.fill(0xFF);
  for (std::uint64_t bits = slots; bits != 0; bits &= bits - 1)
    keep[UnitCodes::Index(side, std::countr_zero(bits))] = 0;
  const auto mask = [&keep](std::uint8_t* codes) {
    const auto block = [&](std::size_t at) {
      __m128i* to = reinterpret_cast<__m128i*>(codes + at);
      const __m128i k = _mm_loadu_si128(reinterpret_cast<const __m128i*>(keep.data() + at));
      _mm_storeu_si128(to, _mm_and_si128(_mm_loadu_si128(to), k));
    };
    for (std::size_t at = 0; at + 16 <= UnitCodes::Count; at += 16) block(at);
    block(UnitCodes::Count - 16);
  };
  for (int u = 1; u <= kUnitCount; ++u) {
    mask(s.ForwardUnitsStore(u).items.data());
    mask(s.DefenseUnitsStore(u).items.data());
  }
}

void CloseUnitGaps(GameSides& s, int side) {
  if (side < 1 || side > 2) return;
  // The groups and the two tables share no code, so each group of each table
  // takes its three rounds in turn. Who holds each position of the group's
  // units is kept as a set of slots while the moves are made, so a position is
  // found without a pass over the roster.
  static constexpr int kGroups[5][2] = {{1, 4}, {7, 8}, {11, 12}, {17, 18}, {15, 16}};
  for (int table = 0; table < 2; ++table) {
    const int positions = table == 0 ? 3 : 2;
    const auto code = [&](int unit, int slot) -> std::uint8_t& {
      return table == 0 ? s.ForwardUnits(unit, side, slot) : s.DefenseUnits(unit, side, slot);
    };
    const auto codeNow = [&](int unit, int slot) -> int {
      return table == 0 ? std::as_const(s).ForwardUnits(unit, side, slot)
                        : std::as_const(s).DefenseUnits(unit, side, slot);
    };
    for (const auto& group : kGroups) {
      const int first = group[0];
      // held[u - first][p]: bit n set when slot n holds position p in unit u.
      std::uint64_t held[4][4] = {};
      // Most places are empty: only the side's held ones are looked at.
      for (int u = first; u <= group[1]; ++u) {
        const UnitCodes& unit =
            table == 0 ? std::as_const(s.ForwardUnitsStore)(u) : std::as_const(s.DefenseUnitsStore)(u);
        const std::array<std::uint64_t, 3> held3 = NonZeroElements(unit);
        for (std::size_t w = 0; w < 3; ++w)
          for (std::uint64_t bits = held3[w] & kSideElements[side][w]; bits != 0; bits &= bits - 1) {
            const std::size_t at = 64 * w + static_cast<std::size_t>(std::countr_zero(bits));
            const int c = unit.items[at];
            if (c <= positions) held[u - first][c] |= std::uint64_t{1} << (at / UnitCodes::Count1);
          }
      }
      for (int round = 0; round < 3; ++round) {
        // A round that moves nobody leaves the same places to the next one,
        // which moves nobody either: most groups have no gap to close.
        bool moved = false;
        for (int u = group[1]; u >= first + 1; --u)
          for (int p = 1; p <= positions; ++p) {
            std::uint64_t(&above)[4] = held[u - 1 - first];
            if (above[p] != 0) continue;
            moved = moved || held[u - first][p] != 0;
            for (std::uint64_t bits = held[u - first][p]; bits != 0; bits &= bits - 1) {
              const int slot = std::countr_zero(bits);
              const std::uint64_t bit = std::uint64_t{1} << slot;
              // The place he held above, if another position of the group, is given up.
              const int replaced = codeNow(u - 1, slot);
              if (replaced >= 1 && replaced <= positions) above[replaced] &= ~bit;
              code(u - 1, slot) = static_cast<std::uint8_t>(p);
              above[p] |= bit;
              code(u, slot) = 0;
            }
            held[u - first][p] = 0;
          }
        if (!moved) break;
      }
    }
  }
}

void ApplyDailyLineSet(Game& game) {
  GameState& s = game.State;
  const int side = s.Side;
  if (side < 1 || side > 2) return;
  const int other = GameState::OtherSide(side);
  BuildEligibleSkaterList(game);
  s.TeamNo = s.SideTeam(side);
  // Codes written before the build drop every side's kept fill from the codes,
  // as the next fill would. The build writes only this side's codes: the other
  // side's fill, made from its own, still holds after each of its writes.
  GameState::UnitPlaceMemo& memo = s.UnitPlaces;
  const auto at = static_cast<std::size_t>(side);
  const auto codesWritten = [&s] { return s.ForwardUnitsStore.TakeTouched() | s.DefenseUnitsStore.TakeTouched(); };
  if (codesWritten()) memo.Valid = {};

  // The day's saved line set, when the team uses daily lists.
  const int team = s.TeamNo;
  if (team >= 1 && team <= kMaxTeams) {
    const GamePlan& plan = game.League.GamePlans(team);
    const bool dated = s.SeasonMonth >= 1 && s.SeasonMonth <= 12 && s.SeasonDay >= 1 && s.SeasonDay <= 31;
    const int k = dated ? plan.DailyLinePreference(GamePlan::DateElement(s.SeasonMonth, s.SeasonDay)) : 0;
    if (plan.UseDailyDressedList == 1 && k >= 1 && k <= 5) {
      for (int u = 1; u <= kUnitCount; ++u) {
        for (int slot = 1; slot <= kRosterSlots; ++slot) {
          s.ForwardUnits(u, side, slot) = 0;
          s.DefenseUnits(u, side, slot) = 0;
        }
        // Of two players saved at one position, the lower slot keeps it.
        bool forwardHeld[4] = {};
        bool defenceHeld[3] = {};
        for (int slot = 1; slot <= kRosterSlots; ++slot) {
          PlayerRecord& p = s.SidePlayers(side, slot);
          std::uint8_t& fc = p.SavedForwardUnits(k, u);
          if (fc >= 1 && fc <= 3) {
            if (forwardHeld[fc]) {
              fc = 0;
            } else {
              forwardHeld[fc] = true;
              s.ForwardUnits(u, side, slot) = fc;
            }
          }
          std::uint8_t& dc = p.SavedDefenseUnits(k, u);
          if (dc >= 1 && dc <= 2) {
            if (defenceHeld[dc]) {
              dc = 0;
            } else {
              defenceHeld[dc] = true;
              s.DefenseUnits(u, side, slot) = dc;
            }
          }
        }
      }
    }
  }

  // Players who cannot play leave every unit: found once, then taken out of
  // each unit's two tables.
  std::uint64_t cannotPlay = 0;
  for (int slot = 1; slot <= kRosterSlots; ++slot)
    if (s.SkaterEligible(slot) == 0) cannotPlay |= std::uint64_t{1} << slot;
  TakeOutOfUnits(s, side, cannotPlay);

  CloseUnitGaps(s, side);
  if (codesWritten()) memo.Valid[at] = false;

  for (int slot = 1; slot <= kRosterSlots; ++slot) {
    s.ShiftLoad(side, slot) = 0;
    s.Energy(side, slot) = s.Stamina(side, slot);
  }

  // The units of every manpower state, completed and written back. The codes
  // were written above.
  s.UnitPlacesKept.CodesHoldPlaces[at] = false;
  s.BuildingDailyLines = 1;
  for (int own = 3; own <= 5; ++own)
    for (int opp = 3; opp <= 5; ++opp) {
      s.Skaters(side) = own;
      s.Skaters(other) = opp;
      s.Side = side;
      SelectNextShiftUnits(game);
      // The places written back: not again while the codes still hold them.
      s.TakeUnitPlaceMarks();
      GameState::UnitPlacesKeep& kept = s.UnitPlacesKept;
      if (kept.InTables[at] && kept.CodesHoldPlaces[at]) {
        if (kChecksWatches && WritePlacesToCodes<false>(s, side)) {
          std::fprintf(stderr, "daily lines: unit codes changed without a note\n");
          std::abort();
        }
        continue;
      }
      // The places are worked out again from the codes written here at the next
      // shift decision. Where the placing after the last fill only filled empty
      // places, and that fill closed no gap, the codes give the same places
      // again (see KeepPlacesWrittenToCodes): they are kept instead. Codes
      // written since the fill (the decision writes only this side's) drop it.
      if (codesWritten()) memo.Valid[at] = false;
      // (The placing drew from the list of who may play the fill was made for.)
      const bool filled = memo.Valid[at] && s.SkaterEligible.Bits() == memo.Eligible[at];
      bool filledStand = false;
      WritePlacesToCodes<true>(s, side, filled ? &memo.Places[at] : nullptr, &filledStand);
      if (filled && filledStand)
        KeepPlacesWrittenToCodes(s, side);
      else if (codesWritten())
        memo.Valid[at] = false;
      kept.CodesHoldPlaces[at] = kept.InTables[at];
    }
  s.BuildingDailyLines = 0;
}

}  // namespace kvx
