#include "coaching/DailyLines.h"

#include "coaching/OnIce.h"
#include "coaching/Shifts.h"
#include "engine/Game.h"

namespace kvx {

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

  // Players move up within their group to close the gaps.
  static constexpr int kGroups[5][2] = {{1, 4}, {7, 8}, {11, 12}, {17, 18}, {15, 16}};
  for (int round = 0; round < 3; ++round)
    for (const auto& group : kGroups)
      for (int table = 0; table < 2; ++table) {
        const int positions = table == 0 ? 3 : 2;
        for (int u = group[1]; u >= group[0] + 1; --u)
          for (int p = 1; p <= positions; ++p) {
            auto code = [&](int unit, int slot) -> std::uint8_t& {
              return table == 0 ? s.ForwardUnits(unit, side, slot) : s.DefenseUnits(unit, side, slot);
            };
            bool heldAbove = false;
            for (int slot = 1; slot <= kRosterSlots && !heldAbove; ++slot) heldAbove = code(u - 1, slot) == p;
            if (heldAbove) continue;
            for (int slot = 1; slot <= kRosterSlots; ++slot)
              if (code(u, slot) == p) {
                code(u - 1, slot) = static_cast<std::uint8_t>(p);
                code(u, slot) = 0;
              }
          }
      }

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
      for (int u = 1; u <= kUnitCount; ++u) {
        for (int p = 1; p <= 3; ++p) {
          const int slot = std::as_const(s).LineSlots(u, side, p);
          if (slot != 0) s.SetForwardUnit(u, side, slot, static_cast<std::uint8_t>(p));
        }
        for (int k = 1; k <= 2; ++k) {
          const int slot = std::as_const(s).PairSlots(u, side, k);
          if (slot != 0) s.SetDefenseUnit(u, side, slot, static_cast<std::uint8_t>(k));
        }
      }
    }
  s.BuildingDailyLines = 0;
}

}  // namespace kvx
