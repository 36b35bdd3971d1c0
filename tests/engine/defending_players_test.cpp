#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/DefendingPlayers.h"

namespace kvx {
namespace {

using test::EngineFixture;

// The uniform value that makes RandomInt(n) return k.
double U(int k, int n) { return RandomState::UniformFor(k, n); }

// Side 1 attacks with the puck at its centre (slot 2); side 2 defends with its
// three forwards, two defencemen and goalie at positions 1..6 (slot = position).
struct DefendFixture : EngineFixture {
  DefendFixture() {
    GameState& s = *state;
    s.OffenseSide = 1;
    s.DefenseSide = 2;
    s.CarrierSlot = 2;
    s.CallEntry = 2;
    s.TakeawaySide = 1;
  }
  void Script(const std::vector<double>& draws) {
    random.ClearScript();
    random.Script({}, true);
    for (double d : draws) random.ScriptMore(d);
  }
  void EmptyLine(int side) {
    for (int p = 1; p <= 5; ++p) state->OnIce(side, p) = 0;
  }
};

TEST(FindShotBlocker, DrawsPositionsAcceptsOnRateAndLetsADefencemanStepIn) {
  struct Case {
    const char* name;
    int defenders, attackers;  // skaters of each side
    int extraAttacker;         // side 2 has pulled its goalie for an extra attacker
    std::vector<double> draws;
    int slot;
  };
  const std::vector<Case> cases = {
      // Position 4: v = 0 + 3; RandomInt(10) = 5, 7r = 2.1 <= 3: accepted; no switch.
      {"defenceman on rate", 5, 5, 0, {U(4, 5), U(5, 10), 0.3, U(2, 10)}, 4},
      // Forward at 1 (v = 1) refused on 7r = 6.3; forward at 2 taken on RandomInt(10) = 1;
      // then 1 time in 10 the defenceman at RandomInt(2) + 3 = 5 steps in.
      {"forward refused, then switch to defence",
       5, 5, 0,
       {U(1, 5), U(1, 3), U(3, 10), 0.9, U(2, 5), U(1, 3), U(1, 10), 0.99, U(1, 10), U(2, 2)},
       5},
      // Four defenders: position 2 counts as nobody and draws nothing more.
      {"four skaters skip 2", 4, 5, 0, {U(2, 5), U(3, 5), U(3, 3), U(2, 10), 0.1, U(4, 10)}, 3},
      // Three against five: 1 and 3 are nobody.
      {"three short skip 1 and 3", 3, 5, 0, {U(1, 5), U(3, 5), U(2, 5), U(1, 3), U(1, 10), 0.5, U(9, 10)}, 2},
      // Three on three: 2 and 5 are nobody.
      {"three on three skip 2 and 5", 3, 3, 0, {U(5, 5), U(2, 5), U(4, 5), U(9, 10), 0.0, U(3, 10)}, 4},
      // With an extra attacker position 6 is drawn too (counted as a defence position).
      {"extra attacker at 6", 5, 5, 1, {U(6, 6), U(4, 10), 0.2, U(7, 10)}, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DefendFixture f;
    GameState& s = *f.state;
    s.Skaters(2) = c.defenders;
    s.Skaters(1) = c.attackers;
    s.GoaliePulled(2) = s.ExtraAttacker(2) = c.extraAttacker;
    f.Script(c.draws);
    FindShotBlocker(f.game);
    EXPECT_EQ(s.ShotBlockerSlot, c.slot);
    EXPECT_EQ(s.ManualChoice, c.slot);  // slot = position in the fixture
    EXPECT_EQ(s.BlockerName, s.PlayerNames(2, c.slot));
    EXPECT_EQ(f.random.ScriptLeft(), 0u);
  }
}

TEST(FindShotBlocker, KeepsAManualBlockerAndEndsWithNobodyOnTheIce) {
  DefendFixture manual;
  manual.state->ManualResult = 1;
  manual.state->ShotBlockerSlot = 3;
  manual.state->BlockerName = "Hand";
  manual.Script({});
  FindShotBlocker(manual.game);
  EXPECT_EQ(manual.state->ShotBlockerSlot, 3);
  EXPECT_EQ(manual.state->BlockerName, "Hand");

  // An empty line (the goalie is not drawn without an extra attacker): the search
  // gives up and names nobody instead of hanging.
  DefendFixture empty;
  empty.EmptyLine(2);
  empty.state->ShotBlockerSlot = 4;
  FindShotBlocker(empty.game);
  EXPECT_EQ(empty.state->ShotBlockerSlot, 0);
  EXPECT_EQ(empty.state->BlockerName, "");
  EXPECT_EQ(empty.state->ManualChoice, 0);
}

TEST(FindHitter, WeighsByHitRateAndTheCarriersPosition) {
  struct Case {
    const char* name;
    int carrier;  // slot of side 1 with the puck (1..3 forwards, 4..5 defencemen)
    int d;        // the weighted draw
    int slot;
  };
  // HitWeight 1 for everyone: v = 15; forwards x 0.45 = 6.75.
  // Carrier a forward: 7, 7, 7, 15, 15 (total 51).
  // Carrier a defenceman: forwards x 10 = 67.5 -> 68 (halves to even), defencemen 7.5 -> 8:
  // 68, 68, 68, 8, 8 (total 220).
  const std::vector<Case> cases = {
      {"forward carrier, d in the first forward", 2, 7, 1},
      {"forward carrier, d in the second forward", 2, 8, 2},
      {"forward carrier, d in the first defenceman", 2, 22, 4},
      {"forward carrier, last unit", 2, 51, 5},
      {"defenceman carrier, d in the third forward", 4, 204, 3},
      {"defenceman carrier, d past the forwards", 4, 205, 4},
      {"defenceman carrier, last unit", 4, 220, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DefendFixture f;
    GameState& s = *f.state;
    for (int k = 1; k <= 6; ++k) s.HitWeight(1, 2, k) = 1;
    s.CarrierSlot = c.carrier;
    const int total = c.carrier == 4 ? 220 : 51;
    f.Script({U(1, 5), U(c.d, total)});  // the default position, then d
    FindHitter(f.game);
    EXPECT_EQ(s.PenalizedSlot, c.slot);
    EXPECT_EQ(s.PenalizedName, s.PlayerNames(2, c.slot));
    EXPECT_EQ(f.random.ScriptLeft(), 0u);
  }
}

TEST(FindHitter, RatingWithoutRateYearAndReplayPaceDrawInOrder) {
  DefendFixture f;
  GameState& s = *f.state;
  // Only the forward at 1 can weigh: no hit rate, Hit 5: 50 x 1.7 = 85, modern
  // (2010 >= 1965 + RandomInt(5)) x 0.65 = 55.25, forward x 0.45 = 24.86 -> 25.
  // His replay pace (4 hits a game) is twice the real one: q > 1 + 0.1r: x 0.5 -> 12.43 -> 12.
  for (int k = 1; k <= 5; ++k) s.HitWeight(1, 2, k) = 0;
  for (int k = 2; k <= 5; ++k) s.SidePlayers(2, k).Hit = 0;
  PlayerRecord& p = s.SidePlayers(2, 1);
  p.Hit = 5;
  p.Stats(1).GP = 50;
  p.Stats(1).Hits = 100;
  p.Stats(2).GP = 10;
  p.Stats(2).Hits = 40;
  // Each skater without a hit rate draws the year test; then the default and d.
  f.Script({U(5, 5), 0.5, U(1, 5), U(1, 5), U(1, 5), U(1, 5), U(3, 5), U(12, 12)});
  FindHitter(f.game);
  EXPECT_EQ(s.PenalizedSlot, 1);
  EXPECT_EQ(f.random.ScriptLeft(), 0u);
}

TEST(FindHitter, KeepsAManualHitterAndFallsBackWhenNobodyWeighs) {
  DefendFixture manual;
  manual.state->ManualResult = 1;
  manual.state->PenalizedSlot = 5;
  manual.Script({});
  FindHitter(manual.game);
  EXPECT_EQ(manual.state->PenalizedSlot, 5);

  // Nobody weighs and the default position (2) is empty: the first skater on the ice.
  DefendFixture f;
  GameState& s = *f.state;
  s.OnIce(2, 1) = s.OnIce(2, 2) = 0;
  for (int k = 1; k <= 6; ++k) s.SidePlayers(2, k).Hit = 0;
  f.Script({U(1, 5), U(1, 5), U(1, 5), U(2, 5), U(1, 1)});  // year tests at 3..5, default, d
  FindHitter(f.game);
  EXPECT_EQ(s.PenalizedSlot, 3);

  // Nobody weighs and the default position (4) is held: its skater.
  DefendFixture held;
  for (int k = 1; k <= 6; ++k) held.state->SidePlayers(2, k).Hit = 0;
  held.Script({U(1, 5), U(1, 5), U(1, 5), U(1, 5), U(1, 5), U(4, 5), U(1, 1)});  // year tests, default, d
  FindHitter(held.game);
  EXPECT_EQ(held.state->PenalizedSlot, 4);
  EXPECT_EQ(held.random.ScriptLeft(), 0u);

  DefendFixture empty;
  empty.EmptyLine(2);
  FindHitter(empty.game);
  EXPECT_EQ(empty.state->PenalizedSlot, 0);
  EXPECT_EQ(empty.state->PenalizedName, "");
}

TEST(FindTakeawayPlayer, AcceptsOnRateRefusesWithoutStickAndOnARushWithoutPlaymaking) {
  struct Case {
    const char* name;
    bool rush;
    int noStickSlot;
    std::vector<double> draws;
    int position;
  };
  // Without real takeaways: v = 5.3 for a forward, 2 for a defenceman;
  // each attempt draws p, RandomInt(3), RandomInt(100), r (and r for a rush).
  const std::vector<Case> cases = {
      {"forward on rate", false, 0, {U(2, 5), U(1, 3), U(50, 100), 0.1}, 2},
      {"defenceman refused on rate then taken 1 in 100",
       false,
       0,
       {U(4, 5), U(1, 3), U(50, 100), 0.5, U(5, 5), U(2, 3), U(1, 100), 0.99},
       5},
      {"no stick refused", false, 2,
       {U(2, 5), U(1, 3), U(1, 100), 0.0, U(3, 5), U(1, 3), U(9, 100), 0.05}, 3},
      // Assist rates: slot 2 has 0.5, slot 4 has 2.5 (2r never exceeds it).
      {"rush needs a playmaker", true, 0,
       {U(2, 5), U(1, 3), U(50, 100), 0.1, 0.5, U(4, 5), U(3, 3), U(1, 100), 0.9, 0.999}, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DefendFixture f;
    GameState& s = *f.state;
    s.CurrentPlayResult = c.rush ? "TO-RUSH" : "TO";
    s.AssistRates(1, 2, 2) = 0.5;
    s.AssistRates(1, 2, 4) = 2.5;
    if (c.noStickSlot > 0) s.NoStick(2, c.noStickSlot) = 1;
    f.Script(c.draws);
    FindTakeawayPlayer(f.game);
    EXPECT_EQ(s.ManualSlot, c.position);
    EXPECT_EQ(s.TakeawaySlot, c.position);
    EXPECT_EQ(s.ManualName, s.PlayerNames(2, c.position));
    EXPECT_EQ(f.random.ScriptLeft(), 0u);
  }
}

TEST(FindTakeawayPlayer, RealTakeawaysAndReplayPaceShapeTheRate) {
  DefendFixture f;
  GameState& s = *f.state;
  // Forward at 1: 80 real takeaways in 80 games of 20 minutes: v = 80 / 1601 x 10 + 5.3 = 5.80;
  // replay pace 3 times the real one: R2 / R1 > 1 + 0.2r: x 0.5 = 2.90; 30r = 3 refuses him.
  PlayerRecord& p = s.SidePlayers(2, 1);
  p.Stats(1).Takeaways = 80;
  p.Stats(1).GP = 80;
  s.RealRates(1, 2, 1) = 20;
  p.Stats(2).Takeaways = 30;
  p.Stats(2).GP = 10;
  s.RealRates(2, 2, 1) = 20;
  f.Script({U(1, 5), U(3, 3), 0.5, U(2, 100), 0.1, U(3, 5), U(1, 3), U(2, 100), 0.0});
  FindTakeawayPlayer(f.game);
  EXPECT_EQ(s.ManualSlot, 3);
  EXPECT_EQ(f.random.ScriptLeft(), 0u);
}

TEST(FindTakeawayPlayer, KeepsAManualTakerAndNamesNobodyWithoutSticks) {
  DefendFixture manual;
  manual.state->ManualResult = 1;
  manual.state->ManualSlot = 4;
  manual.Script({});
  FindTakeawayPlayer(manual.game);
  EXPECT_EQ(manual.state->ManualSlot, 4);

  DefendFixture f;
  for (int k = 1; k <= 6; ++k) f.state->NoStick(2, k) = 1;
  f.state->ManualName = "old";
  FindTakeawayPlayer(f.game);
  EXPECT_EQ(f.state->ManualSlot, 0);
  EXPECT_EQ(f.state->ManualName, "");
  EXPECT_EQ(f.state->TakeawaySlot, 0);
}

TEST(FindCoveringDefender, MostlyADefencemanAndTheCarriersShadow) {
  struct Case {
    const char* name;
    int emptyPosition;   // a defending position left empty (0 none)
    bool shadow;         // the forward at 3 shadows the carrier (slot 2)
    int attackers;
    std::vector<double> draws;
    int position;
  };
  const std::vector<Case> cases = {
      {"a defenceman", 0, false, 5, {U(1, 2), U(2, 3)}, 4},
      {"1 time in 3 anyone", 0, false, 5, {U(2, 2), U(1, 3), U(2, 5)}, 2},
      {"an empty draw becomes a defenceman", 2, false, 5, {U(1, 2), U(1, 3), U(2, 5), U(2, 2)}, 5},
      {"the shadow 9 times in 10", 0, true, 5, {U(1, 2), U(2, 3), U(9, 10)}, 3},
      {"the shadow loses 1 time in 10", 0, true, 5, {U(1, 2), U(2, 3), U(10, 10)}, 4},
      {"no shadow when short-handed", 0, true, 4, {U(2, 2), U(3, 3)}, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DefendFixture f;
    GameState& s = *f.state;
    if (c.emptyPosition > 0) s.OnIce(2, c.emptyPosition) = 0;
    if (c.shadow) {
      s.PlayerLineA(2, 2) = 3;
      s.PlayerLineB(2, 2) = 2;
    }
    s.Skaters(1) = c.attackers;
    f.Script(c.draws);
    FindCoveringDefender(f.game);
    EXPECT_EQ(s.OnIceChoice, c.position);
    EXPECT_EQ(s.SearchSlot, c.position);
    EXPECT_EQ(s.CoveringDefenderName, s.PlayerNames(2, c.position));
    EXPECT_EQ(f.random.ScriptLeft(), 0u);
  }

  DefendFixture empty;
  empty.EmptyLine(2);
  empty.state->CoveringDefenderName = "old";
  FindCoveringDefender(empty.game);
  EXPECT_EQ(empty.state->SearchSlot, 0);
  EXPECT_EQ(empty.state->OnIceChoice, 0);
  EXPECT_EQ(empty.state->CoveringDefenderName, "");
}

TEST(FindRandomDefender, DrawsUntilThePositionIsOccupied) {
  DefendFixture f;
  GameState& s = *f.state;
  s.OnIce(2, 4) = 0;
  f.Script({U(1, 2), U(2, 3), U(2, 2), U(1, 3), U(1, 5)});  // 4 is empty, then 1 time in 3: position 1
  FindRandomDefender(f.game);
  EXPECT_EQ(s.RandomDefenderName, s.PlayerNames(2, 1));
  EXPECT_EQ(f.random.ScriptLeft(), 0u);

  DefendFixture empty;
  empty.EmptyLine(2);
  empty.state->RandomDefenderName = "old";
  FindRandomDefender(empty.game);
  EXPECT_EQ(empty.state->RandomDefenderName, "");
}

TEST(PickTakeawayPlayer, NamesTheNewCarrierOfTheSideThatWonThePuck) {
  struct Case {
    const char* name;
    bool takeawayByKnownSkater;
    int emptyPosition;
    int noStickPosition;
    int unavailablePosition;
    std::vector<double> draws;
    int position;
  };
  const std::vector<Case> cases = {
      {"any skater", false, 0, 0, 0, {U(2, 5)}, 2},
      {"a known taker's side starts with a defenceman", true, 0, 0, 0, {U(2, 5), U(2, 2)}, 5},
      {"an empty draw becomes 4", false, 1, 0, 0, {U(1, 5), U(2, 2)}, 4},
      {"an empty draw becomes 5", false, 1, 0, 0, {U(1, 5), U(1, 2)}, 5},
      {"without a stick refused", false, 0, 3, 0, {U(3, 5), U(1, 5)}, 1},
      {"unavailable refused", false, 0, 0, 2, {U(2, 5), U(5, 5)}, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DefendFixture f;
    GameState& s = *f.state;
    s.TakeawaySide = 2;
    s.CurrentTurnover = c.takeawayByKnownSkater ? "TAKEAWAY" : "GIVEAWAY";
    s.TakeawaySlot = c.takeawayByKnownSkater ? 4 : 0;
    if (c.emptyPosition > 0) s.OnIce(2, c.emptyPosition) = 0;
    if (c.noStickPosition > 0) s.NoStick(2, c.noStickPosition) = 1;
    if (c.unavailablePosition > 0) s.Unavailable(2, c.unavailablePosition) = 1;
    f.Script(c.draws);
    PickTakeawayPlayer(f.game);
    EXPECT_EQ(s.CallEntry, c.position);
    EXPECT_EQ(s.CarrierSlot, c.position);
    EXPECT_EQ(s.CarrierName, s.PlayerNames(2, c.position));
    EXPECT_EQ(s.AssistCandidate, c.position);
    EXPECT_EQ(s.DescSlot, c.position);
    EXPECT_EQ(s.DescEntry, c.position);
    EXPECT_EQ(f.random.ScriptLeft(), 0u);
  }
}

TEST(PickTakeawayPlayer, EndsWithoutASkaterWithAStick) {
  // Nobody has a stick: the first skater on the ice carries rather than the game hanging.
  DefendFixture f;
  f.state->TakeawaySide = 1;
  for (int k = 1; k <= 5; ++k) f.state->NoStick(1, k) = 1;
  f.state->OnIce(1, 1) = 0;
  PickTakeawayPlayer(f.game);
  EXPECT_EQ(f.state->CarrierSlot, 2);
  EXPECT_EQ(f.state->CallEntry, 2);

  DefendFixture empty;
  empty.state->TakeawaySide = 1;
  empty.EmptyLine(1);
  empty.state->CarrierName = "old";
  PickTakeawayPlayer(empty.game);
  EXPECT_EQ(empty.state->CarrierSlot, 0);
  EXPECT_EQ(empty.state->CarrierName, "");
  EXPECT_EQ(empty.state->DescEntry, 0);
}

}  // namespace
}  // namespace kvx
