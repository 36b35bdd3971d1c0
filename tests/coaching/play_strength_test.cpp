#include <gtest/gtest.h>

#include "ShiftsFixture.h"
#include "coaching/PlayStrength.h"

namespace kvx {
namespace {

// A stick lost since the faceoff found every stick again weighs on the play:
// an attacker's lowers the strength of the side with the puck, a defender's
// raises it. The same draws are made either way.
TEST(RatePlayQuality, CountsSticksLostSinceTheFaceoff) {
  struct Case {
    const char* name;
    int side;  // whose player loses his stick, 0 nobody
    int position;
    int direction;  // of the strength against the same draws with every stick in hand
  } cases[] = {
      {"every stick in hand", 0, 0, 0},
      {"attacker without his stick", 1, 2, -1},
      {"defender without his stick", 2, 4, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::ShiftsGame g("play-strength");
    g.PutOpeningLines();
    GameState& s = *g.state;
    s.OffenseSide = 1;
    s.DefenseSide = 2;
    s.CurrentPlayState = "NEUTRAL-ZONE";
    s.Momentum = 0;
    s.ClearLostSticks();
    const RandomState draws = g.random;
    RatePlayQuality(g.game);
    const double inHand = s.PlayStrength;
    const std::uint64_t used = g.random.Draws();
    g.random = draws;
    if (c.side > 0) s.LoseStick(c.side, s.OnIce(c.side, c.position));
    RatePlayQuality(g.game);
    EXPECT_EQ(g.random.Draws(), used);
    if (c.direction == 0) {
      EXPECT_EQ(s.PlayStrength, inHand);
    } else if (c.direction < 0) {
      EXPECT_LT(s.PlayStrength, inHand);
    } else {
      EXPECT_GT(s.PlayStrength, inHand);
    }
  }
}

}  // namespace
}  // namespace kvx
