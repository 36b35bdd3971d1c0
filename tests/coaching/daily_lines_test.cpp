#include <gtest/gtest.h>

#include "ShiftsFixture.h"

namespace kvx {
namespace {

using test::ShiftsGame;

int Holder(GameState& s, int unit, int code) {
  for (int slot = 1; slot <= kRosterSlots; ++slot)
    if (s.ForwardUnits(unit, 1, slot) == code) return slot;
  return 0;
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

}  // namespace
}  // namespace kvx
