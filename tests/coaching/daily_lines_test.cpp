#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ShiftsFixture.h"
#include "coaching/DailyLines.h"
#include "coaching/Units.h"

namespace kvx {
namespace {

using test::ShiftsGame;

int Holder(GameState& s, int unit, int code) {
  for (int slot = 1; slot <= kRosterSlots; ++slot)
    if (s.ForwardUnits(unit, 1, slot) == code) return slot;
  return 0;
}

// Unit codes of side 1, as (defence table?, unit, slot, code).
struct Place {
  bool defence;
  int unit, slot, code;
};

TEST(CloseUnitGaps, PlayersMoveUpToTheEmptyPositionsOfTheirGroup) {
  constexpr int kLW = 1, kC = 2, kRW = 3, kLeft = 1, kRight = 2;
  struct Case {
    const char* name;
    std::vector<Place> before, after;
  } cases[] = {
      {"three centres follow one another up, the last line left without",
       {{false, 2, 5, kC}, {false, 3, 6, kC}, {false, 4, 7, kC}},
       {{false, 1, 5, kC}, {false, 2, 6, kC}, {false, 3, 7, kC}}},
      {"only the gap moves: a held position stays",
       {{false, 1, 4, kLW}, {false, 2, 5, kLW}, {false, 2, 6, kRW}},
       {{false, 1, 4, kLW}, {false, 1, 6, kRW}, {false, 2, 5, kLW}}},
      {"a player moving up gives up his other place above, which the next round fills",
       {{false, 1, 5, kLW}, {false, 2, 5, kC}, {false, 2, 8, kLW}},
       {{false, 1, 5, kC}, {false, 1, 8, kLW}}},
      {"two players of one position below both move up",
       {{false, 2, 5, kRW}, {false, 2, 9, kRW}},
       {{false, 1, 5, kRW}, {false, 1, 9, kRW}}},
      {"units outside the groups stay as they are: 5 and 6 keep theirs, 8 fills 7",
       {{false, 6, 5, kC}, {false, 8, 6, kC}, {false, 5, 7, kLW}},
       {{false, 6, 5, kC}, {false, 7, 6, kC}, {false, 5, 7, kLW}}},
      {"the defence table closes its own gaps, apart from the forwards'",
       {{true, 8, 30, kLeft}, {true, 7, 31, kRight}, {false, 8, 30, kLW}},
       {{true, 7, 30, kLeft}, {true, 7, 31, kRight}, {false, 7, 30, kLW}}},
      {"pairs move up within 15-16 and within 17-18",
       {{true, 18, 33, kRight}, {true, 16, 34, kLeft}},
       {{true, 17, 33, kRight}, {true, 15, 34, kLeft}}},
      {"the first and the last roster slot move up like any other",
       {{false, 2, 1, kC}, {false, 2, 50, kLW}, {true, 12, 50, kRight}, {true, 8, 1, kLeft}},
       {{false, 1, 1, kC}, {false, 1, 50, kLW}, {true, 11, 50, kRight}, {true, 7, 1, kLeft}}},
      {"a code past the table's positions holds no position and stays where it is",
       {{false, 2, 10, 4}, {true, 2, 11, 3}, {false, 2, 12, kRW}},
       {{false, 2, 10, 4}, {true, 2, 11, 3}, {false, 1, 12, kRW}}},
  };
  // Each side's places lie between the other side's in the tables: either side
  // closes its own gaps and leaves the other's alone.
  for (const int side : {1, 2})
    for (const Case& c : cases) {
      const int other = 3 - side;
      auto sides = std::make_unique<GameSides>();
      const auto code = [&](const Place& at) -> std::uint8_t& {
        return at.defence ? sides->DefenseUnits(at.unit, side, at.slot) : sides->ForwardUnits(at.unit, side, at.slot);
      };
      for (const Place& at : c.before) code(at) = static_cast<std::uint8_t>(at.code);
      sides->ForwardUnits(2, other, 5) = kC;
      sides->DefenseUnits(2, other, 50) = kLeft;
      CloseUnitGaps(*sides, side);
      for (const bool defence : {false, true})
        for (int unit = 1; unit <= kUnitCount; ++unit)
          for (int slot = 1; slot <= kRosterSlots; ++slot) {
            int expected = 0;
            for (const Place& at : c.after)
              if (at.defence == defence && at.unit == unit && at.slot == slot) expected = at.code;
            EXPECT_EQ(code({defence, unit, slot, 0}), expected) << c.name << ": side " << side << ", "
                                                                 << (defence ? "defence" : "forward") << " unit "
                                                                 << unit << " slot " << slot;
          }
      EXPECT_EQ(sides->ForwardUnits(2, other, 5), kC) << c.name << ": side " << side;
      EXPECT_EQ(sides->DefenseUnits(2, other, 50), kLeft) << c.name << ": side " << side;
    }
}

// The masked take-out against the plain one: each listed player's codes are
// cleared in every unit of both tables, and nothing else changes (the other
// side's codes, side 0's, the codes of the players who stay). The slots near
// 44..50 lie where the masked blocks meet and in the last, overlapping block.
TEST(TakeOutOfUnits, ClearsExactlyTheListedPlayersCodes) {
  const auto bit = [](int slot) { return std::uint64_t{1} << slot; };
  std::uint64_t everySlot = 0;
  for (int slot = 1; slot <= kRosterSlots; ++slot) everySlot |= bit(slot);
  struct Case {
    const char* name;
    std::uint64_t slots;
  } cases[] = {
      {"nobody", 0},
      {"the first slot", bit(1)},
      {"the last slot", bit(50)},
      {"the slots where the blocks meet", bit(42) | bit(43) | bit(45) | bit(47) | bit(48)},
      {"every other slot", 0x5555555555555554ull & everySlot},
      {"every slot", everySlot},
      {"slot 0 and bits beyond the roster are no players", bit(0) | bit(51) | bit(63) | bit(7)},
  };
  // A code in every place of all three sides, different from place to place.
  const auto filled = [] {
    auto sides = std::make_unique<GameSides>();
    for (int u = 1; u <= kUnitCount; ++u)
      for (int side = 0; side <= 2; ++side)
        for (int slot = 0; slot <= kRosterSlots; ++slot) {
          sides->ForwardUnits(u, side, slot) = static_cast<std::uint8_t>(1 + (u + side + slot) % 4);
          sides->DefenseUnits(u, side, slot) = static_cast<std::uint8_t>(1 + (u * 7 + side + slot) % 3);
        }
    return sides;
  };
  for (const int side : {0, 1, 2, 3})
    for (const Case& c : cases) {
      auto fast = filled();
      auto plain = filled();
      TakeOutOfUnits(*fast, side, c.slots);
      if (side >= 1 && side <= 2)
        for (int u = 1; u <= kUnitCount; ++u)
          for (int slot = 1; slot <= kRosterSlots; ++slot)
            if ((c.slots >> slot & 1) != 0) plain->ForwardUnits(u, side, slot) = plain->DefenseUnits(u, side, slot) = 0;
      for (int u = 1; u <= kUnitCount; ++u) {
        EXPECT_EQ(fast->ForwardUnitsStore(u), plain->ForwardUnitsStore(u)) << c.name << ": side " << side << " unit " << u;
        EXPECT_EQ(fast->DefenseUnitsStore(u), plain->DefenseUnitsStore(u)) << c.name << ": side " << side << " unit " << u;
      }
    }
}

TEST(ApplyDailyLineSet, TheDaysSetWithDuplicatesResolvedToTheLowerSlot) {
  ShiftsGame g("daily-set");
  GameState& s = *g.state;
  GamePlan& plan = g.league.League().GamePlans(1);
  plan.UseDailyDressedList = 1;
  s.SeasonMonth = 2;
  s.SeasonDay = 5;
  plan.DailyLinePreference(GamePlan::DateElement(2, 5)) = 3;
  // Set 3: slots 20 and 23 both saved at LW of line 2; slot 21 at C of line 1.
  s.SidePlayers(1, 20).SavedForwardUnits(3, 2) = 1;
  s.SidePlayers(1, 23).SavedForwardUnits(3, 2) = 1;
  s.SidePlayers(1, 21).SavedForwardUnits(3, 1) = 2;
  s.Side = 1;
  ApplyDailyLineSet(g.game);
  // Line 1 has no LW in the set: the lower slot moves up from line 2.
  EXPECT_EQ(s.ForwardUnits(1, 1, 20), 1);
  EXPECT_EQ(s.SidePlayers(1, 23).SavedForwardUnits(3, 2), 0);
  EXPECT_EQ(Holder(s, 1, 2), 21);
  EXPECT_EQ(s.BuildingDailyLines, 0);
  EXPECT_EQ(s.Skaters(1), 5);
  EXPECT_EQ(s.Skaters(2), 5);
}

TEST(ApplyDailyLineSet, InjuredCentreLeavesAndTheCentresMoveUp) {
  ShiftsGame g("daily-injured");
  GameState& s = *g.state;
  // The fixture's centres of lines 1..4 are slots 12, 15, 18, 21.
  s.SidePlayers(1, 12).InjuredUntilMonth = 5;
  s.Energy(1, 15) = 10;
  s.Side = 1;
  ApplyDailyLineSet(g.game);
  for (int u = 1; u <= 30; ++u) EXPECT_EQ(s.ForwardUnits(u, 1, 12), 0) << u;
  EXPECT_EQ(Holder(s, 1, 2), 15);
  EXPECT_EQ(Holder(s, 2, 2), 18);
  EXPECT_EQ(Holder(s, 3, 2), 21);
  EXPECT_NE(Holder(s, 4, 2), 0);  // the gap at the end is filled
  EXPECT_EQ(s.Energy(1, 15), s.Stamina(1, 15));
  // Every manpower state's units were written back: the three-man kill has its centre.
  EXPECT_NE(Holder(s, 15, 2), 0);
}

// The daily line build leaves every unit's places written into the unit codes
// of their players, also when later placings find the codes already holding
// them and write nothing, and when a second build starts from the first's codes.
// The places it keeps as worked out from the codes are those the codes give
// afresh, and those the tables hold.
TEST(ApplyDailyLineSet, EveryPlaceEndsWrittenIntoItsPlayersCode) {
  struct Case {
    const char* name;
    void (*change)(GameState&);  // before each build of side 1
  };
  const Case cases[] = {
      {"the fixture's lines", [](GameState&) {}},
      {"a centre injured", [](GameState& s) { s.SidePlayers(1, 12).InjuredUntilMonth = 5; }},
      {"a power-play forward who never plays there",
       [](GameState& s) {
         s.SidePlayers(1, 11).NeverPP = 1;
         s.WatchRoster(1);
       }},
      {"a pair's player taken out of the defence",
       [](GameState& s) {
         for (int u = 1; u <= kUnitCount; ++u) s.DefenseUnits(u, 1, s.PairSlots(1, 1, 1)) = 0;
       }},
  };
  for (const Case& c : cases) {
    ShiftsGame g(std::string("daily-written-") + c.name, 0);
    GameState& s = *g.state;
    for (int build = 1; build <= 2; ++build) {
      c.change(s);
      for (int side = 1; side <= 2; ++side) {
        s.Side = side;
        ApplyDailyLineSet(g.game);
        for (int u = 1; u <= kUnitCount; ++u) {
          for (int k = 1; k <= 3; ++k) {
            const int slot = s.LineSlots(u, side, k);
            if (slot != 0) {
              EXPECT_EQ(s.ForwardUnits(u, side, slot), k)
                  << c.name << ": build " << build << ", side " << side << ", unit " << u << " forward " << k;
            }
          }
          for (int k = 1; k <= 2; ++k) {
            const int slot = s.PairSlots(u, side, k);
            if (slot != 0) {
              EXPECT_EQ(s.DefenseUnits(u, side, slot), k)
                  << c.name << ": build " << build << ", side " << side << ", unit " << u << " defence " << k;
            }
          }
        }
        const auto at = static_cast<std::size_t>(side);
        ASSERT_TRUE(s.UnitPlaces.Valid[at]) << c.name;
        EXPECT_TRUE(KeptPlacesAreFromCodes(s, side)) << c.name << ": build " << build << ", side " << side;
        for (int u = 1; u <= kUnitCount; ++u) {
          const auto& kept = s.UnitPlaces.Places[at][static_cast<std::size_t>(u)];
          for (int k = 1; k <= 3; ++k) EXPECT_EQ(kept[static_cast<std::size_t>(k - 1)], s.LineSlots(u, side, k)) << c.name;
          for (int k = 1; k <= 2; ++k) EXPECT_EQ(kept[static_cast<std::size_t>(k + 2)], s.PairSlots(u, side, k)) << c.name;
        }
      }
    }
  }
}

}  // namespace
}  // namespace kvx
