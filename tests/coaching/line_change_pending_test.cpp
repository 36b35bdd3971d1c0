// An on-the-fly change of the side with the puck that waits in its defensive
// zone: who is marked as coming on, and when the screen says so.

#include <gtest/gtest.h>

#include <string>

#include "CoachGame.h"
#include "coaching/PlayBox.h"
#include "platform/text/Basic.h"

namespace kvx::test {
namespace {

struct LineChangePending : ::testing::Test {
  CoachGame g{"line_change_pending", 7};
  GameState& s = *g.state;

  void SetUp() override {
    g.PutLinesOnIce();
    for (int side = 1; side <= 2; ++side)
      for (int p = 1; p <= 6; ++p) s.PrevOnIce(side, p) = s.OnIce(side, p);
    s.OffenseSide = 1;
    s.DefenseSide = 2;
    s.Side = 1;
    s.AllComputer = 0;
    s.PlayUntil = "NONE";
    s.PlaySkaters(1) = s.PlaySkaters(2) = 5;
    s.CurrentPlayState = "DEFENSE-ZONE";
  }
  // Puts another skater of side 1 at `position` (one not on the ice).
  std::string Replace(int position) {
    for (int slot = 1; slot <= 50; ++slot) {
      bool onIce = false;
      for (int p = 1; p <= 6; ++p) onIce = onIce || s.OnIce(1, p) == slot || s.PrevOnIce(1, p) == slot;
      if (onIce || s.SidePlayers(1, slot).Position(5) == 1 || Trim(s.SidePlayers(1, slot).ShortName.Text()).empty()) continue;
      s.OnIce(1, position) = slot;
      return Trim(s.SidePlayers(1, slot).ShortName.Text());
    }
    ADD_FAILURE() << "no spare skater";
    return {};
  }
  const std::string& Caption() { return g.display.LineChangePendingCaption; }
};

TEST_F(LineChangePending, TwoNewForwardsInTheDefensiveZoneAreNamed) {
  const std::string a = Replace(1), b = Replace(3);
  ShowLineChangePending(g.game);
  EXPECT_EQ(s.LineChangeDue, 1);
  EXPECT_EQ(s.LineChangeSide, 1);
  EXPECT_EQ(Caption(), " * Line Change Pending: " + a + "-" + b + " ");
}

TEST_F(LineChangePending, WhenNothingIsPendingOrShown) {
  const struct {
    const char* what;
    const char* state;
    int side;        // Side when called
    int skaters2;    // PlaySkaters(2)
    int allComputer;
    const char* playUntil;
    int due;         // LineChangeDue after the call
  } cases[] = {
      {"no change outside the defensive zone", "NEUTRAL-ZONE", 1, 5, 0, "NONE", 0},
      {"the other side's shift choice", "DEFENSE-ZONE", 2, 5, 0, "NONE", 0},
      {"uneven strength", "DEFENSE-ZONE", 1, 4, 0, "NONE", 0},
      {"a play-until run hides the label but keeps the change", "DEFENSE-ZONE", 1, 5, 0, "END-PERIOD", 1},
      {"a game nobody watches keeps the change, shows nothing", "DEFENSE-ZONE", 1, 5, 1, "NONE", 1},
  };
  for (const auto& c : cases) {
    SetUp();
    g.display.LineChangePendingCaption = "left over";
    Replace(2);
    s.CurrentPlayState = c.state;
    s.Side = c.side;
    s.PlaySkaters(2) = c.skaters2;
    s.AllComputer = c.allComputer;
    s.PlayUntil = c.playUntil;
    ShowLineChangePending(g.game);
    EXPECT_EQ(s.LineChangeDue, c.due) << c.what;
    if (c.allComputer == 1) EXPECT_EQ(Caption(), "left over") << c.what;
    else EXPECT_EQ(Caption(), "") << c.what;
  }
}

// The same player at a position, or an empty one, is no change.
TEST_F(LineChangePending, AnEmptiedPositionIsNoChange) {
  s.OnIce(1, 2) = 0;
  ShowLineChangePending(g.game);
  EXPECT_EQ(s.LineChangeDue, 0);
  EXPECT_EQ(Caption(), "");
}

}  // namespace
}  // namespace kvx::test
