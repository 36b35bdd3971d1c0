#include <gtest/gtest.h>

#include "ShiftsFixture.h"
#include "coaching/PlayStrength.h"

namespace kvx {
namespace {

// Side 1 with the puck in the neutral zone after the opening lines went on,
// with no momentum and every stick in hand.
GameState& NeutralZonePlay(test::ShiftsGame& g) {
  g.PutOpeningLines();
  GameState& s = *g.state;
  s.OffenseSide = 1;
  s.DefenseSide = 2;
  s.CurrentPlayState = "NEUTRAL-ZONE";
  s.Momentum = 0;
  s.ClearLostSticks();
  return s;
}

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
    GameState& s = NeutralZonePlay(g);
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

// What the last play left counts after a one on its coin: a miss or a save
// lowers the strength by half a point, a turnover after an attack or in the
// neutral zone raises it by one, and a turnover's offence system (of the side
// other than the caller's) adds one for systems 1 and 2 and takes one off for
// 3. Half of the time, too, the attackers' aggressiveness after an attack in
// the zone moves it by three quarters of a point a step from 3. Each case is
// played with the coin's one and with a two on the same other draws.
TEST(RatePlayQuality, LastPlayAndAggressivenessAfterTheirCoins) {
  struct Case {
    const char* name;
    const char* result;  // of the last play
    const char* state;   // of the last play
    int system;          // side 2's offence system (the caller is side 1)
    int aggressiveness;  // the attackers' at even strength
    double lastPlay;     // the strength's change after a one on the last play's coin
    double attack;       // after a one on the aggressiveness coin
  } cases[] = {
      {"miss after an attack", "MISS", "OFFENSE-ZONE", 1, 3, -0.5, 0},
      {"save from the point", "SAVE", "OFFENSE-SHOOTER", 3, 5, -0.5, 1.5},
      {"turnover in the zone, system 1", "TO", "OFFENSE-ZONE", 1, 1, 2, -1.5},
      {"turnover to the defence, system 2", "TO-DEFENSE", "NEUTRAL-ZONE", 2, 3, 2, 0},
      {"turnover in the own zone, system 3", "TO", "DEFENSE-ZONE", 3, 4, -1, 0},
      {"turnover in the own zone, no system", "TO", "DEFENSE-ZONE", 0, 4, 0, 0},
      {"turnover in the neutral zone, system 4", "TO", "NEUTRAL-ZONE", 4, 2, 1, 0},
      {"a goal counts for nothing", "GOAL", "OFFENSE-ZONE", 1, 2, 0, -0.75},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::ShiftsGame g("play-strength-last");
    GameState& s = NeutralZonePlay(g);
    s.Side = 1;
    s.Skaters(1) = s.Skaters(2) = 5;
    s.PrevPlayState = c.state;
    s.PrevResult = c.result;
    s.OffenseSystem(2) = c.system;
    s.Aggressiveness1(1) = c.aggressiveness;
    // The base (5.7 + 2 x 0.5 - 2 x 0.75), the strategy's coin, the last
    // play's, the aggressiveness', the level manpower's draw taken off.
    const auto strength = [&](double lastPlayCoin, double attackCoin) {
      g.random.ClearScript();
      g.random.Script({0.5, 0.75, 0.9, lastPlayCoin, attackCoin, 0.0}, true);
      RatePlayQuality(g.game);
      EXPECT_EQ(g.random.ScriptLeft(), 0u);
      return s.PlayStrength;
    };
    const double neither = strength(0.9, 0.9);
    EXPECT_DOUBLE_EQ(neither, 5.2);
    EXPECT_DOUBLE_EQ(strength(0.0, 0.9) - neither, c.lastPlay);
    EXPECT_DOUBLE_EQ(strength(0.9, 0.0) - neither, c.attack);
  }
}

}  // namespace
}  // namespace kvx
