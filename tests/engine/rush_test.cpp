// The rush after a turnover: who joins it, what kind of rush it is and which
// defenders are back.

#include <gtest/gtest.h>

#include <string>

#include "EngineFixture.h"
#include "engine/PlayByPlay.h"

namespace kvx::test {
namespace {

// Attackers of the highest rush tendency; every draw gives 0.45, so RandomInt(2)
// is 1 and the other chance tests that need a 1 never fire: each attacker joins
// by his rates, a shooter (shot rate 100) joins, a player without shots or
// assists stays back. Each attacker makes 14 draws.
constexpr double kDraw = 0.45;

void SetUpRush(EngineFixture& f, const bool (&shooter)[6]) {
  GameState& s = *f.state;
  s.OffenseSide = 1;
  s.DefenseSide = 2;
  for (int k = 1; k <= 5; ++k) {
    s.SidePlayers(1, k).RushTendency = 5;
    s.ShotRates(1, 1, k) = shooter[k] ? 100 : 0;
    s.AssistRates(1, 1, k) = shooter[k] && k >= 4 ? 10 : 0;
  }
  f.random.ClearScript();
}
TEST(ComposeRush, KindByTheAttackersWhoJoin) {
  struct Case {
    const char* name;
    bool shooter[6];  // positions 1..5
    const char* rush;
    int flagged;
    int back4, back5;
  } cases[] = {
      {"three forwards: three on two", {false, true, true, true, false, false}, "3-2", 3, 1, 1},
      {"two forwards: two on one", {false, true, true, false, false, false}, "2-1", 2, 0, 1},
      {"forwards and one defenceman: four on one", {false, true, true, true, true, false}, "4-1", 4, 1, 1},
      {"everybody: five on one", {false, true, true, true, true, true}, "5-1", 5, 1, 1},
  };
  for (const Case& c : cases) {
    EngineFixture f;
    GameState& s = *f.state;
    SetUpRush(f, c.shooter);
    for (int i = 0; i < 200; ++i) f.random.ScriptMore(kDraw);
    ComposeRush(f.game);
    EXPECT_EQ(s.CurrentRush, c.rush) << c.name;
    int flagged = 0;
    for (int k = 1; k <= 5; ++k) {
      flagged += s.DisplayFlags(k);
      EXPECT_EQ(s.DisplayFlags(k), c.shooter[k] ? 1 : 0) << c.name << " position " << k;
      EXPECT_EQ(s.SetPlayPosition(k), 3) << c.name;
    }
    EXPECT_EQ(flagged, c.flagged) << c.name;
    EXPECT_EQ(s.LineChanged(2, 4), c.back4) << c.name;
    EXPECT_EQ(s.LineChanged(2, 5), c.back5) << c.name;
  }
}

// A lone attacker is a breakaway once the draw lets a rush of one stand; he
// carries the puck next, and no defender is back.
TEST(ComposeRush, ALoneAttackerIsABreakaway) {
  EngineFixture f;
  GameState& s = *f.state;
  const bool shooter[6] = {false, false, true, false, false, false};
  SetUpRush(f, shooter);
  f.random.Script({}, true);
  for (int i = 0; i < 5 * 14; ++i) f.random.ScriptMore(kDraw);
  f.random.ScriptMore(0.9);    // RandomInt(2) = 2: one attacker is not too few...
  f.random.ScriptMore(0.999);  // ... when RandomInt(100) = 100
  f.random.ScriptMore(kDraw);  // RandomInt(100) = 46
  f.random.ScriptMore(kDraw);  // above RandomInt(35) = 16: the rush stands
  for (int k = 1; k <= 5; ++k) f.random.ScriptMore(kDraw);
  ComposeRush(f.game);
  EXPECT_EQ(s.CurrentRush, "1-0");
  EXPECT_EQ(s.NextCarrierSlot, s.OnIce(1, 2));
  EXPECT_EQ(s.LineChanged(2, 4) + s.LineChanged(2, 5), 0);
  EXPECT_EQ(f.random.ScriptLeft(), 0u);
}

// With every stick lost nobody can join: the draw ends after its bound with a
// two-on-one instead of running for ever.
TEST(ComposeRush, NobodyWithAStickStillEnds) {
  EngineFixture f;
  GameState& s = *f.state;
  s.OffenseSide = 1;
  for (int k = 1; k <= 5; ++k) s.NoStick(1, s.OnIce(1, k)) = 1;
  ComposeRush(f.game);
  EXPECT_EQ(s.CurrentRush, "2-1");
}

}  // namespace
}  // namespace kvx::test
