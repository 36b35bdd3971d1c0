#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>

#include "CoachGame.h"
#include "ScriptedTwin.h"
#include "coaching/Strategy.h"

namespace kvx::test {
namespace {

// The call as the rule states it, every draw made one after another from the
// generator and compared as written, for a side not coached by a human.
struct RuleCall {
  std::string prev;
  std::string call;
};
RuleCall CallByTheRule(const GameState& s, const GamePlan& plan, int periods, RandomState& random) {
  const int side = s.OffenseSide == 2 ? 2 : 1;
  const int other = 3 - side;
  const auto U = [&] { return random.Rnd(); };
  const auto R = [&](int n) { return RandomInt(random, n); };
  const auto adjust = [&](int k) { return static_cast<double>(plan.BreakoutAdjust(k)); };
  const int S = s.Score(side);
  const int O = s.Score(other);
  const int period = s.Period;
  const bool last = period == periods;
  const long clock = s.ClockSeconds;
  const double strength = s.PlayStrength;
  const double offence = s.OffenseRating(side);
  const double defence = s.DefenseRating(other);
  std::string call = "BALANCED";
  const int r = R(10);
  if (r == 1) call = "SAFE";
  if (r == 2) call = "AGGRESSIVE";
  const auto gate = [&] { return S > O + 3 + R(4) || (period == 3 && clock < 180 + R(360)) || period >= R(2) + 1; };

  double A = 30 + (plan.BreakoutAggressiveness * 2.0 - 8);
  if (strength > 5 + 5 * U()) A = adjust(1) * 2 + 42;
  if (strength > 7 + 3 * U()) A = 80;
  if (2 + 3 * U() > strength) A = adjust(2) * 2 + 2;
  if (1 + 2 * U() > strength) A = 0;
  const auto scoreTurn = [&] {
    if (S >= O + R(3)) A = A + (adjust(3) - 4) * 1.5;
    if (O >= S + R(3)) A = A + (adjust(4) - 4) * 1.5;
  };
  scoreTurn();
  if (period >= R(2) + 1) scoreTurn();
  if (offence > defence + 10 + R(20)) A = A + (adjust(5) * 2 - 8);
  if (offence > defence - 10 - R(20)) A = A + (adjust(6) * 2 - 8);
  if (gate()) {
    if (S > O + 3 + R(3)) A = 0.8 * A;
    if (period > 1 && S > O + 1 + R(3)) A = 0.8 * A;
    if (S > O + 1 && last && clock <= 240 + R(360)) A = 0.7 * A;
    if (S > O + 1 + R(2) && last && clock <= 180 + R(360)) A = 0;
    if (S > O + 1 && last && clock <= 120 + R(60)) A = 0;
  }
  if (gate()) {
    if (S + 1 + R(3) < O) A = 1.1 * (A + 3);
    if (S + R(2) < O) A = 1.1 * (A + 3);
    if (S < O && period > 2 && clock < 180 + R(180)) A = 1.1 * (A + 3);
    if (S + 1 < O && last && clock <= 90 + R(90)) A = A + 20;
    if (S < O && last && clock <= 60 + R(60)) A = 100;
  }
  if (R(100) <= A) call = "AGGRESSIVE";

  double B = 15;
  if (strength > 5 + 5 * U()) B = 15 - adjust(1) * 2;
  if (strength > 7 + 3 * U()) B = 2;
  if (2 + 3 * U() > strength) B = 1.5 * B - (adjust(2) * 2 - 8);
  if (strength > 5 + 2 * U()) B = 0;
  if (S > O) B = B - (adjust(3) * 2 - 8);
  if (S < O) B = B - (adjust(4) * 2 - 8);
  if (offence > defence + 10 + R(20)) B = B - (adjust(5) * 2 - 8);
  if (offence > defence - 10 - R(20)) B = B + (adjust(6) * 2 - 8);
  if (gate()) {
    if (S + 2 + R(3) < O) B = 0;
    if (S + 1 + R(3) < O) B = 0.5 * B;
    if (S + 1 < O && last) B = 0.5 * B;
    if (S + 1 < O && last && clock <= 360 + R(360)) B = 0;
  }
  if (gate()) {
    if (S > O + 2 + R(3)) B = 50;
    if (S > O + 1 + R(3)) B = 1.5 * (B + 5);
    if (S > O + 1) B = 1.5 * (B + 5);
    if (S > O) B = 1.5 * (B + 5);
    if (S > O && last && clock <= 360 + R(360)) B = 2 * B;
    if (S > O && last && clock < 181) B = 2 * B;
    if (S > O + 1 && last && clock < 181) B = 100;
  }
  if (R(100) <= B) call = "SAFE";

  if (s.Skaters(side) < s.Skaters(other)) {
    call = "SAFE";
    if (R(100) <= 50) call = "CLEAR";
    if (s.GoaliePulled(side) == 1) call = "SAFE";
    if (S < O && last) {
      if (clock < 360 && R(2) == 1) call = "SAFE";
      if (clock < 120) call = "SAFE";
    }
  }
  const bool bigLeadTurn = (R(2) == 1 && clock < 300 + R(600)) || (period == 3 && R(2) == 1);
  if (bigLeadTurn && S >= O + 3 && (call == "AGGRESSIVE" || call == "BALANCED")) call = "SAFE";
  if (period == 3 && R(2) == 1 && S > O + 4) call = "SAFE";
  const std::string prev = call;
  if (s.CurrentPlayState == "NEUTRAL-ZONE") {
    if (call == "SAFE") call = "DUMP/CHASE";
    else if (call == "AGGRESSIVE") call = "SKATE/PASS";
  }
  if (s.GoaliePulled(other) == 1) call = "AGGRESSIVE";
  if (S < O && last) {
    if (clock < 60 + R(30)) call = "AGGRESSIVE";
    if (S + 1 < O && clock < 120 + R(60)) call = "AGGRESSIVE";
  }
  return {prev, call};
}

// The computer's call against the rule's, draw for draw, over situations drawn
// across every band the tests settle: the strength and the ratings at the ends
// of the uniform and whole-number tests' ranges and between them, each period
// and overtime, leads of every size either way (each has a copy of the routine
// of its own or shares one), the clock at the edges of its bands, short-handed
// and with a man more, both sides with the puck, the neutral zone and empty
// nets. The call, the previous call and the generator's place must all agree.
TEST(ComputerStrategy, MakesTheRulesCallDrawForDraw) {
  CoachGame g("strategy-rule", 5);
  GameState& s = *g.state;
  const int periods = g.game.League.Rules.Periods;
  ASSERT_EQ(periods, 3);
  constexpr std::array<double, 14> kStrengths = {1, 1.5, 2, 2.5, 3, 4.25, 5, 5.5, 6.9, 7, 7.5, 9.99, 10, 0.5};
  constexpr std::array<long, 17> kClocks = {0, 40, 59, 60, 119, 120, 180, 181, 240, 299, 300, 360, 539, 540, 720, 899, 1200};
  constexpr std::array<double, 9> kRatingGaps = {-31, -30, -11, -10, 0, 10, 11, 30, 31};
  RandomState pick(77);
  std::set<std::string> calls;
  for (int round = 0; round < 6000; ++round) {
    const int side = RandomInt(pick, 2);
    const int other = 3 - side;
    s.OffenseSide = side;
    s.DefenseSide = other;
    const int lead = RandomInt(pick, 13) - 7;
    s.Score(side) = 6 + lead;
    s.Score(other) = 6;
    s.Period = RandomInt(pick, 4);
    s.ClockSeconds = kClocks[static_cast<std::size_t>(RandomInt(pick, kClocks.size()) - 1)];
    s.PlayStrength = RandomInt(pick, 2) == 1 ? kStrengths[static_cast<std::size_t>(RandomInt(pick, kStrengths.size()) - 1)]
                                              : 1 + 9 * pick.Rnd();
    s.OffenseRating(side) = 50 + kRatingGaps[static_cast<std::size_t>(RandomInt(pick, kRatingGaps.size()) - 1)];
    s.DefenseRating(other) = 50;
    const int manpower = RandomInt(pick, 6);
    s.Skaters(side) = manpower == 1 ? 4 : 5;
    s.Skaters(other) = manpower == 2 ? 4 : 5;
    s.GoaliePulled(side) = RandomInt(pick, 20) == 1 ? 1 : 0;
    s.GoaliePulled(other) = RandomInt(pick, 20) == 1 ? 1 : 0;
    s.CurrentPlayState = RandomInt(pick, 3) == 1 ? "NEUTRAL-ZONE" : "OFFENSE-ZONE";
    GamePlan& plan = g.game.League.GamePlans(s.SideTeam(side));
    plan.BreakoutAggressiveness = static_cast<std::uint8_t>(RandomInt(pick, 9) - 1);
    for (int k = 1; k <= 6; ++k) plan.BreakoutAdjust(k) = static_cast<std::uint8_t>(RandomInt(pick, 9) - 1);

    RandomState rule = g.random;
    const RuleCall expected = CallByTheRule(s, plan, periods, rule);
    ChooseComputerStrategy(g.game);
    ASSERT_EQ(s.CurrentPlayCall.Text(), expected.call) << "round " << round;
    ASSERT_EQ(s.CurrentPlayCall.Code(), CallOf(expected.call)) << "round " << round;
    ASSERT_EQ(s.PrevCall, expected.prev) << "round " << round;
    ASSERT_EQ(g.random.Draws(), rule.Draws()) << "round " << round;
    ASSERT_EQ(g.random.Rnd(), rule.Rnd()) << "round " << round;
    calls.insert(expected.call);
  }
  // Every call the routine makes came out.
  EXPECT_EQ(calls.size(), 6u);
}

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
      test::ScriptTwin(run.random, scripted.random, 200);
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
