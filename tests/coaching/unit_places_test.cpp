#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "ShiftsFixture.h"
#include "coaching/Units.h"

namespace kvx {
namespace {

using test::ShiftsGame;

// Side 1's places of every unit: LW, C, RW, left D, right D.
using SidePlaces = std::array<std::array<int, 5>, kUnitCount + 1>;
SidePlaces PlacesOf(const GameState& s, int side) {
  SidePlaces places{};
  for (int u = 1; u <= kUnitCount; ++u) {
    for (int k = 1; k <= 3; ++k) places[static_cast<std::size_t>(u)][static_cast<std::size_t>(k - 1)] = s.LineSlots(u, side, k);
    for (int k = 1; k <= 2; ++k) places[static_cast<std::size_t>(u)][static_cast<std::size_t>(k + 2)] = s.PairSlots(u, side, k);
  }
  return places;
}

void ShiftChange(ShiftsGame& g, int side) {
  g.state->Side = side;
  SetPlayersOnIce(g.game);
}

// The places written out at a shift change are kept in the tables and not
// written again while nothing touched them: every way of changing a place in
// between must bring the places the codes give back at the next shift change.
TEST(SetPlayersOnIce, PlacesChangedBetweenShiftChangesAreWrittenAgain) {
  struct Case {
    const char* name;
    void (*change)(GameState&);
  };
  const Case cases[] = {
      {"a writable place", [](GameState& s) { s.LineSlots(1, 1, 1) = 3; }},
      {"a pair place", [](GameState& s) { s.PairSlots(2, 1, 2) = 12; }},
      {"a unit's row through the table", [](GameState& s) { s.PairSlotsStore(1)(1, 1) = 13; }},
      {"the table filled", [](GameState& s) { s.LineSlotsStore.Fill({}); }},
      {"the table put back from a copy",
       [](GameState& s) {
         auto other = s.LineSlotsStore;
         other(3)(1, 2) = 4;
         s.LineSlotsStore = other;
       }},
      {"the whole state put back from a copy",
       [](GameState& s) {
         auto other = std::make_unique<GameState>(s);
         other->PairSlots(1, 1, 1) = 14;
         s = *other;
       }},
  };
  for (const Case& c : cases) {
    ShiftsGame g(std::string("places-") + c.name);
    g.Start();
    GameState& s = *g.state;
    ShiftChange(g, 1);
    ShiftChange(g, 1);
    const SidePlaces settled = PlacesOf(s, 1);
    ShiftChange(g, 2);
    ASSERT_EQ(PlacesOf(s, 1), settled) << c.name << ": the other side's change leaves these places";
    c.change(s);
    ASSERT_NE(PlacesOf(s, 1), settled) << c.name;
    ShiftChange(g, 1);
    EXPECT_EQ(PlacesOf(s, 1), settled) << c.name;
  }
}

// A unit's places come from the codes its eligible skaters hold: the highest
// slot holding a code keeps the place, an ineligible holder is passed over, a
// forward code above 3 is cleared and a pair code above 2 places nobody. Holders
// are taken from all over the roster, so that their codes lie in every part of
// the code tables, the last one included.
TEST(SetPlayersOnIce, UnitPlacesFollowTheCodesOfEligibleSkaters) {
  constexpr int kUnit = 25;  // not moved up by a rotation of the lines
  struct Holder {
    int pick;  // an eligible skater: 0 the lowest slot, 1 the next... -1 the highest, -2 the one before
    int forwardCode;
    int pairCode;
  };
  struct Case {
    const char* name;
    std::vector<Holder> holders;
    bool ineligibleCentre;  // an ineligible player above all the others holds code 2
    std::array<int, 5> places;  // the picks placed: LW, C, RW, left D, right D (kNone for none)
  };
  constexpr int kNone = 99;
  const Case cases[] = {
      {"nobody holds a code", {}, false, {kNone, kNone, kNone, kNone, kNone}},
      {"a full unit from the roster's ends",
       {{0, 1, 0}, {1, 2, 0}, {-1, 3, 0}, {2, 0, 1}, {-2, 0, 2}},
       false,
       {0, 1, -1, 2, -2}},
      {"two holders of a code: the higher slot keeps it",
       {{0, 2, 1}, {-1, 2, 0}, {1, 0, 1}},
       false,
       {kNone, -1, kNone, 1, kNone}},
      {"an ineligible holder is passed over", {{0, 2, 0}}, true, {kNone, 0, kNone, kNone, kNone}},
      {"a forward code above 3 is cleared, the pair code stands",
       {{0, 7, 2}, {-1, 1, 0}},
       false,
       {-1, kNone, kNone, kNone, 0}},
      {"a pair code above 2 places nobody", {{0, 0, 5}, {1, 3, 0}}, false, {kNone, kNone, 1, kNone, kNone}},
  };
  for (const Case& c : cases) {
    ShiftsGame g(std::string("unit-codes-") + c.name);
    g.Start();
    GameState& s = *g.state;
    ShiftChange(g, 1);
    std::vector<int> eligible;
    int ineligible = 0;  // the highest slot of the roster not eligible
    for (int slot = 1; slot <= kRosterSlots; ++slot) {
      if (s.SkaterEligible(slot) == 1)
        eligible.push_back(slot);
      else
        ineligible = slot;
    }
    ASSERT_GE(eligible.size(), 6u) << c.name;
    ASSERT_GT(ineligible, eligible.back()) << c.name;
    const auto slotOf = [&](int pick) {
      return pick == kNone ? 0
             : pick >= 0   ? eligible[static_cast<std::size_t>(pick)]
                           : eligible[eligible.size() - static_cast<std::size_t>(-pick)];
    };
    for (int slot = 0; slot <= kRosterSlots; ++slot) {
      s.ForwardUnits(kUnit, 1, slot) = 0;
      s.DefenseUnits(kUnit, 1, slot) = 0;
    }
    for (const Holder& h : c.holders) {
      s.ForwardUnits(kUnit, 1, slotOf(h.pick)) = static_cast<std::uint8_t>(h.forwardCode);
      s.DefenseUnits(kUnit, 1, slotOf(h.pick)) = static_cast<std::uint8_t>(h.pairCode);
    }
    if (c.ineligibleCentre) s.ForwardUnits(kUnit, 1, ineligible) = 2;
    ShiftChange(g, 1);
    std::array<int, 5> want{};
    for (std::size_t k = 0; k < 5; ++k) want[k] = slotOf(c.places[k]);
    EXPECT_EQ(s.UnitPlaces.Places[1][kUnit], want) << c.name;
    for (const Holder& h : c.holders) {
      const int code = std::as_const(s).ForwardUnits(kUnit, 1, slotOf(h.pick));
      EXPECT_EQ(code, h.forwardCode > 3 ? 0 : h.forwardCode) << c.name << ", slot " << slotOf(h.pick);
    }
  }
}

// Who stands in a defence pair is kept between eligibility checks: a forward
// put into a pair by any write shows as one who plays defence at the next check.
TEST(BuildEligibleSkaterList, AForwardPutIntoAPairPlaysDefence) {
  struct Case {
    const char* name;
    void (*put)(GameState&, int slot);
  };
  const Case cases[] = {
      {"a writable place", [](GameState& s, int slot) { s.PairSlots(9, 1, 2) = slot; }},
      {"the table put back from a copy",
       [](GameState& s, int slot) {
         auto other = s.PairSlotsStore;
         other(30)(1, 1) = slot;
         s.PairSlotsStore = other;
       }},
      {"the whole state put back from a copy",
       [](GameState& s, int slot) {
         auto other = std::make_unique<GameState>(s);
         other->PairSlots(4, 1, 1) = slot;
         s = *other;
       }},
  };
  for (const Case& c : cases) {
    ShiftsGame g(std::string("pairs-") + c.name);
    g.Start();
    GameState& s = *g.state;
    ShiftChange(g, 1);
    // A forward of no pair and no power-play defence depth.
    int forward = 0;
    for (int slot = 1; slot <= kRosterSlots && forward == 0; ++slot) {
      const PlayerRecord& p = s.SidePlayers(1, slot);
      if (p.Team == s.SideTeam(1) && p.Position(4) != 1 && p.Position(5) != 1 && p.PPDDepth == 0 &&
          s.PlaysDefence(slot) == 0)
        forward = slot;
    }
    ASSERT_NE(forward, 0) << c.name;
    BuildEligibleSkaterList(g.game);
    ASSERT_EQ(s.PlaysDefence(forward), 0) << c.name;
    c.put(s, forward);
    BuildEligibleSkaterList(g.game);
    EXPECT_EQ(s.PlaysDefence(forward), 1) << c.name;
    // Once the shift change has written the places from the codes again, the
    // next check finds him in no pair.
    ShiftChange(g, 1);
    BuildEligibleSkaterList(g.game);
    EXPECT_EQ(s.PlaysDefence(forward), 0) << c.name;
  }
}

// Placings of every manpower state in the order of the daily line build, on
// side 1, each written back into the unit codes; `between(s, n)` runs before
// placing n (0..17). Holds what each placing leaves that later work reads.
struct EveryStatePlacings {
  struct After {
    std::uint64_t draws;
    SidePlaces places;
    std::array<long, 2 * (kUnitCount + 1)> scores;
    std::array<int, kRosterSlots + 1> shadows;
    int first, last, stateFirst;
    bool operator==(const After&) const = default;
  };
  std::vector<After> after;
  int kept = 0;  // placings that found a kept placing of every state
};
EveryStatePlacings PlaceEveryState(ShiftsGame& g, bool daily, bool keep, void (*between)(GameState&, int)) {
  GameState& s = *g.state;
  EveryStatePlacings run;
  s.Side = 1;
  s.BuildingDailyLines = daily ? 1 : 0;
  for (int n = 0; n < 18; ++n) {
    const int own = 3 + n / 3 % 3;
    const int opp = 3 + n % 3;
    s.Skaters(1) = own;
    s.Skaters(2) = opp;
    between(s, n);
    if (!keep) s.UnitPlacesKept.AllStatesPlaced = {};
    if (s.UnitPlacesKept.AllStatesPlaced[1]) ++run.kept;
    SetPlayersOnIce(g.game);
    // The places written back into the codes, as the daily line build does: the
    // places a game's fills give stay where the codes put them.
    for (int u = 1; u <= kUnitCount; ++u) {
      for (int k = 1; k <= 3; ++k)
        if (const int slot = std::as_const(s).LineSlots(u, 1, k); slot != 0)
          s.SetForwardUnit(u, 1, slot, static_cast<std::uint8_t>(k));
      for (int k = 1; k <= 2; ++k)
        if (const int slot = std::as_const(s).PairSlots(u, 1, k); slot != 0)
          s.SetDefenseUnit(u, 1, slot, static_cast<std::uint8_t>(k));
    }
    EveryStatePlacings::After a{g.random.Draws(), PlacesOf(s, 1), {}, {}, s.UnitsToBuild, s.UnitsMin, s.StateFirstUnit};
    for (int u = 0; u <= kUnitCount; ++u) {
      a.scores[static_cast<std::size_t>(2 * u)] = s.ForwardUnitScore(u, 1);
      a.scores[static_cast<std::size_t>(2 * u + 1)] = s.PairUnitScore(u, 1);
    }
    for (int slot = 0; slot <= kRosterSlots; ++slot) a.shadows[static_cast<std::size_t>(slot)] = s.ShadowState(slot);
    run.after.push_back(a);
  }
  return run;
}

// A placing of every state that finds the places as the last one left them,
// with nothing to place in any state, only scores the states the shift
// selection reads and passes over the others' draws. It must leave the
// generator, the places, the scores and the shadow marks as a placing built in
// full does, and anything that may give a state something to place must send
// the next placing through the full build.
TEST(SetPlayersOnIce, AKeptPlacingOfEveryStateEndsAsAFullOne) {
  struct Case {
    const char* name;
    bool daily;
    bool keeps;  // some placing goes by what the last one kept
    void (*between)(GameState&, int n);
  };
  // A power-play forward of the fixture's unit 7 (see NeverPowerPlayForwardLeavesThePowerPlay).
  constexpr int kPowerPlayForward = 11;
  const Case cases[] = {
      {"the daily ranges", true, true, [](GameState&, int) {}},
      {"the shift ranges", false, true, [](GameState&, int) {}},
      {"shadow pairs at even strength, one target on the ice", true, true,
       [](GameState& s, int n) {
         if (n != 1) return;
         s.PlayerLineA(1, 1) = s.PairSlots(1, 1, 1);
         s.PlayerLineB(1, 1) = s.OnIce(2, 2);
         s.PlayerLineA(2, 1) = s.PairSlots(2, 1, 2);
         s.PlayerLineB(2, 1) = 20;
       }},
      {"a never-play mark on the power play from the start", true, true,
       [](GameState& s, int n) {
         if (n != 0) return;
         s.SidePlayers(1, kPowerPlayForward).NeverPP = 1;
         s.WatchRoster(1);
       }},
      {"a never-play mark on the power play set between placings", true, true,
       [](GameState& s, int n) {
         if (n != 11) return;
         s.SidePlayers(1, kPowerPlayForward).NeverPP = 1;
         s.WatchRoster(1);
       }},
      {"a place emptied between placings", true, true,
       [](GameState& s, int n) {
         if (n == 12) s.LineSlots(3, 1, 2) = 0;
       }},
      {"a pair of one player twice between placings", false, true,
       [](GameState& s, int n) {
         if (n == 13) s.PairSlots(2, 1, 2) = s.PairSlots(2, 1, 1);
       }},
      {"unit 22's centre, empty, used from a placing on", true, true,
       [](GameState& s, int n) {
         if (n == 0) {
           s.UnitUsable(2, 22) = 0;
           for (int slot = 1; slot <= kRosterSlots; ++slot)
             if (s.ForwardUnits(22, 1, slot) == 2) s.ForwardUnits(22, 1, slot) = 0;
         }
         if (n == 10) s.UnitUsable(2, 22) = 1;
       }},
  };
  for (const Case& c : cases) {
    ShiftsGame keptGame(std::string("every-state-kept-") + c.name, 0);
    ShiftsGame fullGame(std::string("every-state-full-") + c.name, 0);
    const EveryStatePlacings kept = PlaceEveryState(keptGame, c.daily, true, c.between);
    const EveryStatePlacings full = PlaceEveryState(fullGame, c.daily, false, c.between);
    EXPECT_EQ(full.kept, 0) << c.name;
    EXPECT_EQ(kept.kept > 0, c.keeps) << c.name;
    for (std::size_t n = 0; n < full.after.size(); ++n) EXPECT_TRUE(kept.after[n] == full.after[n]) << c.name << ": placing " << n;
  }
}

#ifdef KVX_CHECK_WATCHES
// In the checking build a kept result that no longer matches the place tables
// stops the program at its use instead of leaving a stale result in play.
TEST(UnitPlacesDeathTest, AStaleKeptResultIsCaught) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        ShiftsGame g("stale-places");
        g.Start();
        ShiftChange(g, 1);
        // Claim the tables hold the places the codes give, while the empty
        // places filled after them say otherwise.
        g.state->TakeUnitPlaceMarks();
        auto& places = g.state->UnitPlaces.Places[1][1];
        places[0] = places[0] == 3 ? 4 : 3;
        g.state->UnitPlacesKept.InTables[1] = true;
        ShiftChange(g, 1);
      },
      "kept unit places: changed without a mark");
  EXPECT_DEATH(
      {
        ShiftsGame g("stale-fill");
        g.Start();
        ShiftChange(g, 1);
        // A code of side 1 written as if by a writer of side 2's codes alone,
        // who keeps side 1's fill: line 1's left wing loses his code.
        GameState& s = *g.state;
        s.ForwardUnits(1, 1, std::as_const(s).LineSlots(1, 1, 1)) = 0;
        s.ForwardUnitsStore.TakeTouched();
        ShiftChange(g, 1);
      },
      "unit places: side 1's kept fill differs from its codes' fill");
  EXPECT_DEATH(
      {
        ShiftsGame g("stale-pairs");
        g.Start();
        ShiftChange(g, 1);
        BuildEligibleSkaterList(g.game);
        g.state->UnitPlacesKept.InSomePair[1] ^= std::uint64_t{1} << 20;
        BuildEligibleSkaterList(g.game);
      },
      "kept defence pairs: changed without a mark");
  EXPECT_DEATH(
      {
        ShiftsGame g("stale-full-units");
        g.Start();
        // With no place to fill, a shift change leaves the tables unmarked and
        // the next one finds what it kept. (What was kept under the used places
        // before is dropped, as the opening may leave it.)
        g.state->UnitUsable.Fill(0);
        g.state->UnitPlacesKept = {};
        ShiftChange(g, 1);
        ShiftChange(g, 1);
        // Claim line 1 has a place to fill while the tables hold all its places.
        // (A placing of every state kept as placed reads no full units: the
        // shift change builds its states.)
        g.state->UnitPlacesKept.FullUnits[1] ^= std::uint32_t{1} << 1;
        g.state->UnitPlacesKept.AllStatesPlaced = {};
        ShiftChange(g, 1);
      },
      "kept full units: places changed without a mark");
  EXPECT_DEATH(
      {
        ShiftsGame g("stale-every-state", 0);
        GameState& s = *g.state;
        // With no place used, no state has anything to place: the placing
        // notes so.
        s.UnitUsable.Fill(0);
        s.Side = 1;
        SetPlayersOnIce(g.game);
        // Then a used place that is empty, unmarked: the kill's centre.
        s.UnitUsable(2, 11) = 1;
        SetPlayersOnIce(g.game);
      },
      "unit placing: units 11..1[24] kept as placed have changed");
}
#endif

}  // namespace
}  // namespace kvx
