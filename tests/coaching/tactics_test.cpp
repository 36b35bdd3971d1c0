#include <gtest/gtest.h>

#include <string>

#include "ScriptedTwin.h"
#include "ShiftsFixture.h"
#include "coaching/Tactics.h"

namespace kvx {
namespace {

// A computer coach's forecheckers react to the score: each reaction takes a
// one-in-three draw, and those with a second draw (a margin or a time drawn)
// take it only after a one. With every draw scripted as the lowest value each
// reaction the score and the clock allow is taken; the draws taken must be the
// same whether the score already rules a reaction out or not.
TEST(ChooseComputerLines, ScoreReactionsAndTheirDraws) {
  struct Case {
    const char* what;
    int forecheck;  // odd: no draw for the forecheck itself
    int own, other, period;
    long clock;
    int zone;
    int draws;
  };
  const Case cases[] = {
      {"tied, first period", 3, 2, 2, 1, 1000, 1, 10},
      {"trailing by one, second period", 1, 1, 2, 2, 1000, 1, 10},
      {"leading by three, second period", 7, 5, 2, 2, 1000, 1, 10},
      {"leading by one, last period, 200 s left", 7, 3, 2, 3, 200, 1, 11},
      {"leading by two, last period, 100 s left", 7, 4, 2, 3, 100, 0, 11},
      {"trailing by one, last period, 200 s left", 1, 2, 3, 3, 200, 2, 11},
      {"trailing by two, last period, 100 s left", 1, 2, 4, 3, 100, 3, 11},
  };
  for (const Case& c : cases) {
    test::ShiftsGame g(std::string("tactics-") + c.what);
    g.Start();
    GameState& s = *g.state;
    GamePlan& plan = g.league.League().GamePlans(s.SideTeam(1));
    plan.Forecheck = static_cast<std::int16_t>(c.forecheck);
    plan.IgnoreLineStrategy = 1;
    plan.Byte52 = plan.MaxTwoForecheckers = plan.MinOneForechecker = plan.MaxPresetChangeOne = 0;
    for (int j = 1; j <= 3; ++j)
      plan.RaiseTrailingByOne(j) = plan.RaiseTrailingByTwo(j) = plan.LowerLeadingByOne(j) = plan.LowerLeadingByTwo(j) = 0;
    s.Side = 1;
    s.Skaters(1) = s.Skaters(2) = 5;
    s.Score(1) = c.own;
    s.Score(2) = c.other;
    s.Period = c.period;
    s.ClockSeconds = c.clock;
    g.random.ClearScript();
    for (int i = 0; i < 40; ++i) g.random.ScriptMore(0.0);
    ChooseComputerLines(g.game);
    EXPECT_EQ(s.ZoneRating(1), c.zone) << c.what;
    EXPECT_EQ(40 - static_cast<int>(g.random.ScriptLeft()), c.draws) << c.what;
  }
}

// The first and fifth reactions draw a margin from 1..4 after their one: the
// lead or deficit decides alone when it is at most one or above four, and the
// margin drawn decides between. Early in the first period no other reaction
// can pass, so the zone moves by these two alone; nine draws are taken.
TEST(ChooseComputerLines, MarginDrawnAgainstTheScore) {
  struct Case {
    int own, other;
    double margin;  // the margin's draw: 0.0 gives 1, 0.3 gives 2, 0.6 gives 3, 0.9 gives 4
    int zone;       // from 1, the forecheck's own
  };
  const Case cases[] = {
      {3, 2, 0.0, 1}, {4, 2, 0.0, 0}, {4, 2, 0.3, 1}, {6, 2, 0.6, 0}, {6, 2, 0.9, 1}, {7, 2, 0.9, 0},
      {2, 3, 0.0, 1}, {2, 4, 0.0, 2}, {2, 4, 0.3, 1}, {2, 6, 0.6, 2}, {2, 6, 0.9, 1}, {2, 7, 0.9, 2},
  };
  for (const Case& c : cases) {
    const std::string what = std::to_string(c.own) + "-" + std::to_string(c.other) + " draw " + std::to_string(c.margin);
    test::ShiftsGame g("tactics-margin-" + what);
    g.Start();
    GameState& s = *g.state;
    GamePlan& plan = g.league.League().GamePlans(s.SideTeam(1));
    plan.Forecheck = 3;
    plan.IgnoreLineStrategy = 1;
    plan.Byte52 = plan.MaxTwoForecheckers = plan.MinOneForechecker = plan.MaxPresetChangeOne = 0;
    s.Side = 1;
    s.Skaters(1) = s.Skaters(2) = 5;
    s.Score(1) = c.own;
    s.Score(2) = c.other;
    s.Period = 1;
    s.ClockSeconds = 1000;
    g.random.ClearScript();
    // Leading: the first reaction's one and its margin, then no ones. Trailing:
    // the first reaction misses, three are passed over, the fifth's one and its margin.
    if (c.own > c.other) {
      g.random.ScriptMore(0.0);
      g.random.ScriptMore(c.margin);
    } else {
      for (int i = 0; i < 4; ++i) g.random.ScriptMore(0.9);
      g.random.ScriptMore(0.0);
      g.random.ScriptMore(c.margin);
    }
    for (int i = 0; i < 40; ++i) g.random.ScriptMore(0.9);
    const int scripted = static_cast<int>(g.random.ScriptLeft());
    ChooseComputerLines(g.game);
    EXPECT_EQ(s.ZoneRating(1), c.zone) << what;
    EXPECT_EQ(scripted - static_cast<int>(g.random.ScriptLeft()), 9) << what;
  }
}

// The reactions on a game whose generator runs free (a copy of the routine
// for each sign of the lead, the one-in-three coins passed over by masks) and
// on a twin whose generator is scripted with the same values, which takes the
// generator's own road: both sides, leads of every size either way, each
// period and the clock at the edges of the late-game bands. Both must come to
// the same forecheckers and take the same draws.
TEST(ChooseComputerLines, ARunReactsAsTheScriptedGenerator) {
  test::ShiftsGame run("tactics-run"), scripted("tactics-scripted");
  run.Start();
  scripted.Start();
  constexpr long kClocks[] = {1000, 481, 480, 300, 241, 240, 181, 180, 60, 0};
  RandomState pick(5);
  int round = 0;
  for (int side = 1; side <= 2; ++side)
    for (int lead = -6; lead <= 6; ++lead)
      for (int period = 1; period <= 4; ++period)
        for (const long clock : kClocks) {
          for (test::ShiftsGame* g : {&run, &scripted}) {
            GameState& s = *g->state;
            for (int team = 1; team <= 2; ++team) {
              GamePlan& plan = g->league.League().GamePlans(s.SideTeam(team));
              plan.Forecheck = 3;  // no draw for the forecheck itself
              plan.IgnoreLineStrategy = 1;
              plan.Byte52 = plan.MaxTwoForecheckers = plan.MinOneForechecker = plan.MaxPresetChangeOne = 0;
            }
            s.Side = side;
            s.Skaters(1) = s.Skaters(2) = 5;
            s.Score(side) = 7 + lead;
            s.Score(3 - side) = 7;
            s.Period = period;
            s.ClockSeconds = clock;
          }
          // A few rounds a case, each from another place of the generator.
          for (int again = 0; again < 4; ++again, ++round) {
            run.random.Skip(static_cast<std::uint64_t>(RandomInt(pick, 50)));
            test::ScriptTwin(run.random, scripted.random, 40);
            const std::uint64_t before = run.random.Draws();
            ChooseComputerLines(run.game);
            ChooseComputerLines(scripted.game);
            ASSERT_EQ(run.state->ZoneRating(side), scripted.state->ZoneRating(side))
                << "side " << side << ", lead " << lead << ", period " << period << ", clock " << clock;
            ASSERT_EQ(run.random.Draws() - before, 40 - scripted.random.ScriptLeft())
                << "side " << side << ", lead " << lead << ", period " << period << ", clock " << clock;
            scripted.random.ClearScript();
          }
        }
}

// At even strength the line on the ice brings its own strategy: the lowest of
// lines 1..4 whose codes give the three forwards on the ice their positions
// (left wing 1, centre 2, right wing 3), read from the side's own codes. With
// no such line (an empty position, the forwards at other positions, a line
// only partly on the ice) the game plan's tactics stand.
TEST(ChooseComputerLines, LineOnIceTakesItsStrategy) {
  struct Case {
    const char* what;
    int codes[5][3];     // line 1..4 (row 0 unused): the codes of the forwards at positions 1..3
    int otherSide[3];    // side 2's line-1 codes for the same slots
    bool centreEmpty;
    int line;            // whose strategy is taken, 0 none
  };
  const Case cases[] = {
      {"line 2", {{}, {0, 0, 0}, {1, 2, 3}, {0, 0, 0}, {0, 0, 0}}, {0, 0, 0}, false, 2},
      {"line 4", {{}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {1, 2, 3}}, {0, 0, 0}, false, 4},
      {"lines 3 and 4: the lower", {{}, {0, 0, 0}, {0, 0, 0}, {1, 2, 3}, {1, 2, 3}}, {0, 0, 0}, false, 3},
      {"wings swapped", {{}, {3, 2, 1}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, {0, 0, 0}, false, 0},
      {"two of line 1, one of line 2", {{}, {1, 2, 0}, {0, 0, 3}, {0, 0, 0}, {0, 0, 0}}, {0, 0, 0}, false, 0},
      {"centre empty", {{}, {1, 2, 3}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, {0, 0, 0}, true, 0},
      {"only the other side's codes", {{}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, {1, 2, 3}, false, 0},
  };
  for (const Case& c : cases) {
    test::ShiftsGame g(std::string("tactics-line-") + c.what);
    g.Start();
    GameState& s = *g.state;
    GamePlan& plan = g.league.League().GamePlans(s.SideTeam(1));
    plan.IgnoreLineStrategy = 0;
    for (int u = 1; u <= 4; ++u) plan.LineStrategyA(u) = static_cast<std::uint8_t>(10 + u);
    s.Side = 1;
    s.Skaters(1) = s.Skaters(2) = 5;
    s.Period = 1;
    s.ClockSeconds = 1000;
    const int slots[3] = {4, 7, 9};
    for (int k = 1; k <= 3; ++k) {
      s.OnIce(1, k) = slots[k - 1];
      for (int u = 1; u <= 4; ++u) {
        s.ForwardUnits(u, 1, slots[k - 1]) = static_cast<std::uint8_t>(c.codes[u][k - 1]);
        s.ForwardUnits(u, 2, slots[k - 1]) = static_cast<std::uint8_t>(u == 1 ? c.otherSide[k - 1] : 0);
      }
    }
    if (c.centreEmpty) s.OnIce(1, 2) = 0;
    s.OffenseSystem(1) = 0;
    ChooseComputerLines(g.game);
    EXPECT_EQ(s.OffenseSystem(1), c.line == 0 ? 0 : 10 + c.line) << c.what;
  }
}

}  // namespace
}  // namespace kvx
