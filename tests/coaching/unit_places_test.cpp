#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <utility>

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
        // the next one finds what it kept.
        g.state->UnitUsable.Fill(0);
        ShiftChange(g, 1);
        ShiftChange(g, 1);
        // Claim line 1 has a place to fill while the tables hold all its places.
        g.state->UnitPlacesKept.FullUnits[1] ^= std::uint32_t{1} << 1;
        ShiftChange(g, 1);
      },
      "kept full units: places changed without a mark");
}
#endif

}  // namespace
}  // namespace kvx
