#include "coaching/DailyLines.h"

#include <bit>
#include <cstdint>
#include <utility>

#include "coaching/OnIce.h"
#include "coaching/Shifts.h"
#include "engine/Game.h"
#include "league/SideColumn.h"

namespace kvx {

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
      for (int u = first; u <= group[1]; ++u) {
        const PerPlayer<std::uint8_t>& unit =
            table == 0 ? std::as_const(s.ForwardUnitsStore)(u) : std::as_const(s.DefenseUnitsStore)(u);
        for (int slot = 1; slot <= kRosterSlots; ++slot) {
          const int c = unit.items[PerPlayer<std::uint8_t>::Index(side, slot)];
          if (c >= 1 && c <= positions) held[u - first][c] |= std::uint64_t{1} << slot;
        }
      }
      for (int round = 0; round < 3; ++round)
        for (int u = group[1]; u >= first + 1; --u)
          for (int p = 1; p <= positions; ++p) {
            std::uint64_t(&above)[4] = held[u - 1 - first];
            if (above[p] != 0) continue;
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

  // Players who cannot play leave every unit.
  for (int slot = 1; slot <= kRosterSlots; ++slot) {
    if (s.SkaterEligible(slot) != 0) continue;
    for (int u = 1; u <= kUnitCount; ++u) {
      s.ForwardUnits(u, side, slot) = 0;
      s.DefenseUnits(u, side, slot) = 0;
    }
  }

  CloseUnitGaps(s, side);

  for (int slot = 1; slot <= kRosterSlots; ++slot) {
    s.ShiftLoad(side, slot) = 0;
    s.Energy(side, slot) = s.Stamina(side, slot);
  }

  // The units of every manpower state, completed and written back.
  s.BuildingDailyLines = 1;
  for (int own = 3; own <= 5; ++own)
    for (int opp = 3; opp <= 5; ++opp) {
      s.Skaters(side) = own;
      s.Skaters(other) = opp;
      s.Side = side;
      SelectNextShiftUnits(game);
      // Each unit's tables are looked up once; a code is written (marking its
      // table) only where it changes, as SetForwardUnit does.
      for (int u = 1; u <= kUnitCount; ++u) {
        const auto& lines = std::as_const(s.LineSlotsStore)(u);
        const auto& pairs = std::as_const(s.PairSlotsStore)(u);
        const auto& forwardCodes = std::as_const(s.ForwardUnitsStore)(u);
        const auto& pairCodes = std::as_const(s.DefenseUnitsStore)(u);
        for (int p = 1; p <= 3; ++p) {
          const int slot = lines.items[lines.Index(side, p)];
          if (slot == 0) continue;
          const std::size_t at = forwardCodes.Index(side, CheckedSlot(slot));
          if (forwardCodes.items[at] != p) s.ForwardUnitsStore(u).items[at] = static_cast<std::uint8_t>(p);
        }
        for (int k = 1; k <= 2; ++k) {
          const int slot = pairs.items[pairs.Index(side, k)];
          if (slot == 0) continue;
          const std::size_t at = pairCodes.Index(side, CheckedSlot(slot));
          if (pairCodes.items[at] != k) s.DefenseUnitsStore(u).items[at] = static_cast<std::uint8_t>(k);
        }
      }
    }
  s.BuildingDailyLines = 0;
}

}  // namespace kvx
