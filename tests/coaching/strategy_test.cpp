#include <gtest/gtest.h>

#include <set>
#include <string>

#include "CoachGame.h"
#include "coaching/Strategy.h"

namespace kvx::test {
namespace {

// The computer's call on a game whose generator runs free (a run of draws,
// with the tests whose draw cannot matter passed over) and on a twin whose
// generator is scripted with the same values, which takes the generator's own
// road: both must make the same call and leave the generator at the same
// place, at even strength in each period with the score level, a goal either
// way or more apart, short-handed and with a man more. A short-handed
// side's call is its own, not the chances'.
TEST(ComputerStrategy, ARunMakesTheCallOfTheScriptedGenerator) {
  struct Case {
    const char* what;
    int skaters;       // the offence's skaters; the defence has five
    int lead;          // the offence's score minus the defence's
    int period;        // of three
    long clock;        // seconds left in the period
    bool neutralZone;  // the play starts in the neutral zone
    bool emptyNet;     // the defence has pulled its goalie
  };
  const Case cases[] = {
      {"even, level, first period", 5, 0, 1, 900, false, false},
      {"even, one up, first period", 5, 1, 1, 400, false, false},
      {"even, one down, second period", 5, -1, 2, 700, false, false},
      {"even, level, second period, neutral zone", 5, 0, 2, 300, true, false},
      {"even, level, third period late", 5, 0, 3, 150, false, false},
      {"even, one up, third period late", 5, 1, 3, 200, false, false},
      {"even, one down, third period late", 5, -1, 3, 100, false, false},
      {"even, big lead late", 5, 4, 3, 250, false, false},
      {"even, two down late, neutral zone", 5, -2, 3, 600, true, false},
      {"man more, one up, second period", 5, 1, 2, 500, false, false},
      {"short-handed, one down late", 4, -1, 3, 300, false, false},
      {"short-handed, level, neutral zone", 3, 0, 1, 800, true, false},
      {"even, empty net against", 5, 1, 3, 40, false, true},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string id = std::to_string(n++);
    CoachGame run("strategy-run-" + id, 11), scripted("strategy-scripted-" + id, 11);
    std::set<std::string> calls;
    for (int round = 0; round < 60; ++round) {
      for (CoachGame* g : {&run, &scripted}) {
        GameState& s = *g->state;
        s.OffenseSide = 1;
        s.DefenseSide = 2;
        s.Skaters(1) = c.skaters;
        s.Skaters(2) = c.skaters == 5 && c.lead == 1 && c.period == 2 ? 4 : 5;
        s.Score(1) = 3 + c.lead;
        s.Score(2) = 3;
        s.Period = c.period;
        s.ClockSeconds = c.clock;
        s.GoaliePulled(2) = c.emptyNet ? 1 : 0;
        s.CurrentPlayState = c.neutralZone ? "NEUTRAL-ZONE" : "OFFENSE-ZONE";
        // Strength and ratings over both ends of the uniform tests' bands.
        s.PlayStrength = 0.5 * (round % 24);
        s.OffenseRating(1) = 40 + round % 7 * 5;
        s.DefenseRating(2) = 50;
      }
      scripted.random = run.random;
      RandomState ahead = run.random;
      for (int i = 0; i < 200; ++i) scripted.random.ScriptMore(ahead.Rnd());
      const std::uint64_t before = run.random.Draws();

      ChooseComputerStrategy(run.game);
      ChooseComputerStrategy(scripted.game);
      ASSERT_EQ(run.state->CurrentPlayCall, scripted.state->CurrentPlayCall) << "round " << round;
      ASSERT_EQ(run.state->PrevCall, scripted.state->PrevCall) << "round " << round;
      ASSERT_EQ(run.random.Draws() - before, 200 - scripted.random.ScriptLeft()) << "round " << round;
      // A short-handed side clears or plays it safe (a dump in the neutral zone).
      if (c.skaters < 5) {
        EXPECT_TRUE(run.state->CurrentPlayCall == "SAFE" || run.state->CurrentPlayCall == "CLEAR" ||
                    run.state->CurrentPlayCall == "DUMP/CHASE")
            << run.state->CurrentPlayCall.Text() << ", round " << round;
      }
      calls.insert(run.state->CurrentPlayCall.Text());
      scripted.random.ClearScript();
    }
    // The chances were drawn, not settled: more than one call comes out.
    if (!c.emptyNet) {
      EXPECT_GT(calls.size(), 1u);
    }
  }
}

}  // namespace
}  // namespace kvx::test
