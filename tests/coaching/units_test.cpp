#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "ShiftsFixture.h"
#include "coaching/Units.h"
#include "engine/Fatigue.h"

namespace kvx {
namespace {

using test::ShiftsGame;

// A quiet mid-period moment: every player at his fatigue threshold, no usage yet.
struct ScoringGame : ShiftsGame {
  explicit ScoringGame(const std::string& name) : ShiftsGame(name) {
    Start();
    GameState& s = *state;
    s.Period = 1;
    s.ClockSeconds = 900;
    s.CurrentPlayState = "NEUTRAL-ZONE";
    s.UnitUseCount.Fill(0);
    s.UnitUseCountB.Fill(0);
    for (int slot = 1; slot <= kRosterSlots; ++slot) {
      s.Energy(1, slot) = 80;
      s.SidePlayers(1, slot).PullFatigue = 80;
      s.RealRates(1, 1, slot) = 10;
      s.RealRates(2, 1, slot) = 0;
      s.ShiftLoad(1, slot) = 0;
    }
    // The start scored the units already: the players' new figures mark the roster.
    s.WatchRoster(1);
    GamePlan& plan = league.League().GamePlans(1);
    const int lines[5] = {0, 15, 10, 6, 3};
    for (int i = 1; i <= 4; ++i) plan.LineUsage(i) = static_cast<std::uint8_t>(lines[i]);
    for (int i = 1; i <= 3; ++i) plan.PairUsage(i) = static_cast<std::uint8_t>(lines[i]);
    plan.PPUsage(1) = plan.PKUsage(1) = 15;
    plan.PPUsage(2) = plan.PKUsage(2) = 10;
    for (int u = 1; u <= 8; ++u) {
      for (int k = 1; k <= 3; ++k) s.LineSlots(u, 1, k) = 10 + 3 * (u % 4) + k;
      for (int k = 1; k <= 2; ++k) s.PairSlots(u, 1, k) = 2 + 2 * (u % 3) + k;
    }
  }
  void Score(int first, int last, double draw) {
    random.ClearScript();
    for (int i = 0; i < 400; ++i) random.ScriptMore(draw);
    state->Side = 1;
    state->UnitsToBuild = first;
    state->UnitsMin = last;
    ScoreUnitsForShift(game);
  }
};

TEST(ScoreUnitsForShift, UsageWeightsRoundHalfToEven) {
  struct Case {
    const char* what;
    int unit;
    double draw;
    bool blowOut;
    long forwards;
    long pair;
  };
  const Case cases[] = {
      {"line 1, low draw", 1, 0.0, false, 1017, 1013},  // 1016.71 -> 1017; 1013.42 -> 1013
      {"line 1, high draw", 1, 0.99, false, 1018, 1014},
      {"line 2", 2, 0.0, false, 1011, 1009},
      {"power play 1", 7, 0.0, false, 1009, 1009},       // 1008.65 -> 1009
      {"blow-out line 1", 1, 0.0, true, 0, 1013},         // 10.17 -> 10, 0.1 -> 0
      {"blow-out line 2", 2, 0.0, true, 40, 1009},        // 202.2 -> 202, 40.4 -> 40
      {"blow-out line 3", 3, 0.0, true, 504, 1005},       // 1007 x 0.5 = 503.5 -> 504
  };
  for (const Case& c : cases) {
    ScoringGame g(std::string("score-") + std::to_string(c.unit) + (c.blowOut ? "b" : "") + std::to_string(c.draw > 0));
    g.state->BlowOut = c.blowOut ? 1 : 0;
    g.Score(c.unit, c.unit, c.draw);
    EXPECT_EQ(g.state->ForwardUnitScore(c.unit, 1), c.forwards) << c.what;
    EXPECT_EQ(g.state->PairUnitScore(c.unit, 1), c.pair) << c.what;
  }
}

TEST(ScoreUnitsForShift, PlanAndPlayersMoveTheScore) {
  ScoringGame g("score-moves");
  GameState& s = *g.state;
  GamePlan& plan = g.league.League().GamePlans(1);
  // A line with zero weight is never offered.
  plan.LineUsage(2) = 0;
  g.Score(1, 4, 0.0);
  EXPECT_EQ(s.ForwardUnitScore(2, 1), 0);
  plan.LineUsage(2) = 10;
  // One tired forward keeps 1% of the line's score.
  s.Energy(1, s.LineSlots(1, 1, 2)) = 79;
  g.Score(1, 1, 0.0);
  EXPECT_EQ(s.ForwardUnitScore(1, 1), 10);  // (1017 - 1 - 2) x 0.01 = 10.14
  s.Energy(1, s.LineSlots(1, 1, 2)) = 80;
  // The starting line and pair of a period outscore everything at its first second.
  plan.StartPeriodLine = 3;
  plan.StartPeriodPair = 2;
  s.ClockSeconds = 1200;
  g.Score(1, 4, 0.0);
  EXPECT_EQ(s.ForwardUnitScore(3, 1), 1007000);
  EXPECT_EQ(s.PairUnitScore(2, 1), 1009000);
  // A defenceman shadowing an opponent on the ice lifts his pair at even strength.
  s.ClockSeconds = 900;
  s.PlayerLineA(1, 1) = s.PairSlots(1, 1, 1);
  s.PlayerLineB(1, 1) = s.OnIce(2, 2);
  g.Score(1, 1, 0.0);
  EXPECT_EQ(s.PairUnitScore(1, 1), 11013);
  s.PlayerLineB(1, 1) = 20;  // the opponent is available but on the bench
  g.Score(1, 1, 0.0);
  EXPECT_EQ(s.PairUnitScore(1, 1), 203);  // 1013 x 0.2 = 202.6
  // The second shadow pair alone, the first naming nobody, is read as well.
  s.PlayerLineA(1, 1) = s.PlayerLineB(1, 1) = 0;
  s.PlayerLineA(2, 1) = s.PairSlots(1, 1, 1);
  s.PlayerLineB(2, 1) = s.OnIce(2, 2);
  g.Score(1, 1, 0.0);
  EXPECT_EQ(s.PairUnitScore(1, 1), 11013);
}

// A forward under his pull-fatigue mark costs his line the shortfall, one under
// 80 leaves it a hundredth: the two are told apart whichever mark is higher.
TEST(ScoreUnitsForShift, TiredAndWeakForwardsAreToldApart) {
  struct Case {
    const char* what;
    int pullFatigue;
    int energy;
    long forwards;
  };
  const Case cases[] = {
      {"at both marks", 80, 80, 1017},
      {"above a low mark", 70, 80, 1027},                 // 1017 + 10
      {"tired above 80", 90, 85, 1008},                   // 1017 - 5 - 3.5 - 1 = 1007.5 -> 1008
      {"weak above his mark", 70, 75, 10},                // (1017 + 5) x 0.01 = 10.22
      {"tired and weak", 90, 70, 10},                     // (1017 - 20 - 14 - 1) x 0.01 = 9.82
      {"just under a high mark", 90, 89, 1014},           // 1017 - 1 - 0.7 - 1 = 1014.3
      {"just under 80, above his mark", 79, 79, 10},      // 1017 x 0.01 = 10.17
  };
  for (const Case& c : cases) {
    ScoringGame g(std::string("tired-weak-") + std::to_string(c.pullFatigue) + "-" + std::to_string(c.energy));
    GameState& s = *g.state;
    const int slot = s.LineSlots(1, 1, 2);
    s.SidePlayers(1, slot).PullFatigue = c.pullFatigue;
    s.WatchRoster(1);
    s.Energy(1, slot) = c.energy;
    g.Score(1, 1, 0.0);
    EXPECT_EQ(s.ForwardUnitScore(1, 1), c.forwards) << c.what;
  }
}

// Replayed minutes above the real ones cost a member his excess, the score
// rounded after each: an excess of a half rounds the score to the even number,
// so the score's parity decides it; any other rounds as the excess itself.
// Late in a close game the excess costs nothing.
TEST(ScoreUnitsForShift, ExcessMinutesRoundAfterEachMember) {
  struct Case {
    const char* what;
    bool forward;  // the member is line 3's first forward, else pair 3's first defenceman
    double real;    // his real minutes
    double replay;  // and replayed ones
    double draw;    // 0.99 lifts both bases by one (line 1007 -> 1008, pair 1005 -> 1006)
    bool lateAndClose;
    long forwards;
    long pair;
  };
  const Case cases[] = {
      {"forward, a half from an odd score", true, 13, 18, 0.0, false, 1004, 1005},    // 1003.5 -> 1004
      {"forward, a half from an even score", true, 13, 18, 0.99, false, 1004, 1006},  // 1004.5 -> 1004
      {"forward, above a half", true, 12, 19, 0.0, false, 1002, 1005},                // 1007 - 4.9 = 1002.1
      {"pair, a half from an odd score", false, 12, 19, 0.0, false, 1007, 1002},      // 1001.5 -> 1002
      {"pair, a half from an even score", false, 12, 19, 0.99, false, 1008, 1002},    // 1002.5 -> 1002
      {"pair, above a half", false, 12, 19.5, 0.0, false, 1007, 1001},                // 1005 - 3.75 = 1001.25
      {"forward, late in a close game", true, 12, 19, 0.0, true, 1007, 1005},
      {"pair, late in a close game", false, 12, 19, 0.0, true, 1007, 1005},
  };
  for (const Case& c : cases) {
    ScoringGame g(std::string("excess-") + c.what);
    GameState& s = *g.state;
    const int slot = c.forward ? s.LineSlots(3, 1, 1) : s.PairSlots(3, 1, 1);
    s.RealRates(1, 1, slot) = c.real;
    s.RealRates(2, 1, slot) = c.replay;
    s.WatchRoster(1);
    if (c.lateAndClose) {
      s.Period = 3;
      s.ClockSeconds = 200;
    }
    g.Score(3, 3, c.draw);
    EXPECT_EQ(s.ForwardUnitScore(3, 1), c.forwards) << c.what;
    EXPECT_EQ(s.PairUnitScore(3, 1), c.pair) << c.what;
  }
}

// Unit 1's members put at full rest as the clock leaves them (energy at
// stamina, no load, left out of its watch), the forwards or the pair as asked; the others
// keep an energy under their stamina and a load over 80, to be read.
void RestUnitMembers(GameState& s, int stamina, int pullFatigue, bool forwards, bool pair) {
  std::uint64_t members = 0;
  std::uint64_t watched = 0;
  for (int k = 1; k <= 5; ++k) {
    const int slot = k <= 3 ? std::as_const(s).LineSlots(1, 1, k) : std::as_const(s).PairSlots(1, 1, k - 3);
    const bool rests = k <= 3 ? forwards : pair;
    s.Stamina(1, slot) = static_cast<std::uint8_t>(stamina);
    s.SidePlayers(1, slot).PullFatigue = pullFatigue;
    s.Energy(1, slot) = rests ? stamina : stamina - 12;
    s.ShiftLoad(1, slot) = rests ? 0 : 95;
    members |= std::uint64_t{1} << slot;
    if (!rests) watched |= std::uint64_t{1} << slot;
  }
  s.WatchRoster(1);
  s.FatigueWatchTeam[1] = s.SideTeam(1);
  s.FatigueGamePlayers[1] = members;
  s.FatigueWatch[1] = watched;
}

// A unit whose forwards or pair all rest takes its energies' figures from the
// staminas kept with its members: the scores must be those of the energies read
// one by one, tired or weak at rest included.
TEST(ScoreUnitsForShift, MembersAtFullRestScoreAsTheirEnergiesRead) {
  struct Case {
    const char* what;
    int stamina, pullFatigue;
    bool forwards, pair;  // at rest
  };
  const Case cases[] = {
      {"forwards and pair at rest", 97, 80, true, true},
      {"forwards at rest, pair loaded", 97, 80, true, false},
      {"pair at rest, forwards loaded", 97, 80, false, true},
      {"at rest under the pull-fatigue mark", 96, 99, true, true},
      {"at rest under 80", 75, 70, true, true},
  };
  int n = 0;
  for (const Case& c : cases) {
    ScoringGame g("rest-" + std::to_string(n++));
    GameState& s = *g.state;
    RestUnitMembers(s, c.stamina, c.pullFatigue, c.forwards, c.pair);
    g.Score(1, 4, 0.5);
    const long forwards = s.ForwardUnitScore(1, 1), pair = s.PairUnitScore(1, 1);
    // Nobody left at rest: every energy and load is read.
    s.WatchAllFatigue();
    g.Score(1, 4, 0.5);
    EXPECT_EQ(forwards, s.ForwardUnitScore(1, 1)) << c.what;
    EXPECT_EQ(pair, s.PairUnitScore(1, 1)) << c.what;
  }
}

// The figures the scoring keeps per player (real and replayed minutes, the
// pull-fatigue and enforcer marks) must follow a change that marks the roster:
// scoring after the change gives what a game that had the change all along gives.
TEST(ScoreUnitsForShift, KeptPlayerFiguresFollowAMarkedRoster) {
  struct Case {
    const char* what;
    void (*change)(GameState&, int slot);
  };
  const Case cases[] = {
      {"real minutes below the bar", [](GameState& s, int slot) { s.RealRates(1, 1, slot) = 3; }},
      {"real minutes left to the bar's draw", [](GameState& s, int slot) { s.RealRates(1, 1, slot) = 5; }},
      {"replayed minutes above the real ones",
       [](GameState& s, int slot) {
         s.RealRates(1, 1, slot) = 14;
         s.RealRates(2, 1, slot) = 30;
       }},
      {"pull-fatigue mark", [](GameState& s, int slot) { s.SidePlayers(1, slot).PullFatigue = 90; }},
      {"enforcer", [](GameState& s, int slot) { s.SidePlayers(1, slot).Enforcer = 1; }},
  };
  int n = 0;
  for (const Case& c : cases) {
    ScoringGame kept("kept-figures-" + std::to_string(n));
    ScoringGame fresh("fresh-figures-" + std::to_string(n++));
    // A forward of lines 1 and 3 (whose enforcers count) and a defenceman of pair 1.
    const auto changeAll = [&c](GameState& s) {
      for (const int slot : {s.LineSlots(1, 1, 2), s.LineSlots(3, 1, 1), s.PairSlots(1, 1, 1)}) c.change(s, slot);
    };
    kept.Score(1, 6, 0.5);
    std::array<long, 12> before{};
    for (int u = 1; u <= 6; ++u) {
      before[static_cast<std::size_t>(u - 1)] = kept.state->ForwardUnitScore(u, 1);
      before[static_cast<std::size_t>(u + 5)] = kept.state->PairUnitScore(u, 1);
    }
    changeAll(*kept.state);
    kept.state->WatchRoster(1);
    kept.Score(1, 6, 0.5);
    changeAll(*fresh.state);
    fresh.Score(1, 6, 0.5);
    bool moved = false;
    for (int u = 1; u <= 6; ++u) {
      EXPECT_EQ(kept.state->ForwardUnitScore(u, 1), fresh.state->ForwardUnitScore(u, 1)) << c.what << ", unit " << u;
      EXPECT_EQ(kept.state->PairUnitScore(u, 1), fresh.state->PairUnitScore(u, 1)) << c.what << ", unit " << u;
      moved = moved || kept.state->ForwardUnitScore(u, 1) != before[static_cast<std::size_t>(u - 1)] ||
              kept.state->PairUnitScore(u, 1) != before[static_cast<std::size_t>(u + 5)];
    }
    EXPECT_TRUE(moved) << c.what << ": the change should move some score";
  }
}

// What the scoring keeps of each unit's members must follow a changed place
// and a marked roster: scoring after the change gives what a game that had the
// change all along gives, at even strength and in the special-team states whose
// steps read the members' records.
TEST(ScoreUnitsForShift, KeptUnitMembersFollowPlacesAndRoster) {
  struct Case {
    const char* what;
    int own, other, first, last;
    void (*prepare)(GameState&);  // before the first scoring
    void (*change)(GameState&);   // between the scorings
  };
  const auto nothing = [](GameState&) {};
  // Slot 9 plays in no unit of the fixture's even-strength or power-play units.
  const Case cases[] = {
      {"a tired forward's place emptied", 5, 5, 1, 6, [](GameState& s) { s.Energy(1, std::as_const(s).LineSlots(2, 1, 3)) = 60; },
       [](GameState& s) { s.LineSlots(2, 1, 3) = 0; }},
      {"a fresher defenceman in a pair", 5, 5, 1, 6, [](GameState& s) { s.Energy(1, 9) = 95; },
       [](GameState& s) { s.PairSlots(1, 1, 2) = 9; }},
      {"a power-play forward's depth", 5, 4, 7, 10, nothing,
       [](GameState& s) {
         PlayerRecord& p = s.SidePlayers(1, std::as_const(s).LineSlots(7, 1, 2));
         p.PPCDepth = p.PPCDepth == 0 ? 2 : 0;
         s.WatchRoster(1);
       }},
      {"a penalty-killing defenceman's rating", 4, 5, 11, 14, nothing,
       [](GameState& s) {
         PlayerRecord& p = s.SidePlayers(1, std::as_const(s).PairSlots(11, 1, 1));
         p.PenaltyKill = p.PenaltyKill == 0 ? 3 : 0;
         s.WatchRoster(1);
       }},
  };
  int n = 0;
  for (const Case& c : cases) {
    ScoringGame kept("kept-members-" + std::to_string(n));
    ScoringGame fresh("fresh-members-" + std::to_string(n++));
    for (ScoringGame* g : {&kept, &fresh}) {
      g->state->Skaters(1) = c.own;
      g->state->Skaters(2) = c.other;
      ASSERT_NE(g->state->PairSlots(11, 1, 1), 0) << c.what;
      c.prepare(*g->state);
    }
    kept.Score(c.first, c.last, 0.5);
    std::vector<long> before;
    for (int u = c.first; u <= c.last; ++u) {
      before.push_back(kept.state->ForwardUnitScore(u, 1));
      before.push_back(kept.state->PairUnitScore(u, 1));
    }
    c.change(*kept.state);
    kept.Score(c.first, c.last, 0.5);
    c.change(*fresh.state);
    fresh.Score(c.first, c.last, 0.5);
    std::vector<long> after;
    for (int u = c.first; u <= c.last; ++u) {
      EXPECT_EQ(kept.state->ForwardUnitScore(u, 1), fresh.state->ForwardUnitScore(u, 1)) << c.what << ", unit " << u;
      EXPECT_EQ(kept.state->PairUnitScore(u, 1), fresh.state->PairUnitScore(u, 1)) << c.what << ", unit " << u;
      after.push_back(kept.state->ForwardUnitScore(u, 1));
      after.push_back(kept.state->PairUnitScore(u, 1));
    }
    EXPECT_NE(after, before) << c.what << ": the change should move some score";
  }
}

// Steps that only some units take: the reserve units keep a tenth of the
// forwards' score, and lines 3 and 4 gain 3 an enforcer at even strength until
// the last five minutes.
TEST(ScoreUnitsForShift, StepsOfSomeUnitsOnly) {
  struct Case {
    const char* what;
    int unit;
    bool enforcer;   // the unit's first forward is an enforcer
    bool lastMinutes;
    long forwards;
  };
  const Case cases[] = {
      {"line 3", 3, false, false, 1007},
      {"line 3 with an enforcer", 3, true, false, 1010},
      {"line 4 with an enforcer", 4, true, false, 1006},
      {"line 2 with an enforcer", 2, true, false, 1011},
      {"line 3 with an enforcer, late", 3, true, true, 1007},
      {"reserve unit 5", 5, false, false, 100},
      {"reserve unit 6", 6, false, false, 100},
  };
  for (const Case& c : cases) {
    ScoringGame g(std::string("some-units-") + c.what);
    GameState& s = *g.state;
    if (c.enforcer) {
      s.SidePlayers(1, s.LineSlots(c.unit, 1, 1)).Enforcer = 1;
      s.WatchRoster(1);
    }
    if (c.lastMinutes) {
      s.Period = g.league.League().Rules.Periods;
      s.ClockSeconds = 300;
    }
    g.Score(c.unit, c.unit, 0.0);
    EXPECT_EQ(s.ForwardUnitScore(c.unit, 1), c.forwards) << c.what;
  }
}

// What the scoring keeps of the plan's usage weights (the units' base scores,
// the balancing's bars, a weight of none) must follow a rewritten plan: scoring
// after the change gives what a game that had the plan all along gives. The
// lines and pairs are used past their shares so that the bars decide.
TEST(ScoreUnitsForShift, KeptUsageWeightsFollowThePlan) {
  struct Case {
    const char* what;
    void (*change)(GamePlan&);
  };
  const Case cases[] = {
      {"line 1's weight", [](GamePlan& p) { p.LineUsage(1) = 3; }},
      {"line 4's weight", [](GamePlan& p) { p.LineUsage(4) = 20; }},
      {"pair 1's weight", [](GamePlan& p) { p.PairUsage(1) = 14; }},
      {"pair 3 planned no use", [](GamePlan& p) { p.PairUsage(3) = 0; }},
      {"line 2 planned no use", [](GamePlan& p) { p.LineUsage(2) = 0; }},
  };
  int n = 0;
  for (const Case& c : cases) {
    ScoringGame kept("kept-usage-" + std::to_string(n));
    ScoringGame fresh("fresh-usage-" + std::to_string(n++));
    for (ScoringGame* g : {&kept, &fresh})
      for (int u = 1; u <= 4; ++u) {
        g->state->UnitUseCount(u, 1) = 5 - u;
        if (u <= 3) g->state->UnitUseCountB(u, 1) = 4 - u;
      }
    kept.Score(1, 4, 0.3);
    std::vector<long> before;
    for (int u = 1; u <= 4; ++u) {
      before.push_back(kept.state->ForwardUnitScore(u, 1));
      before.push_back(kept.state->PairUnitScore(u, 1));
    }
    c.change(kept.league.League().GamePlans(1));
    kept.Score(1, 4, 0.3);
    c.change(fresh.league.League().GamePlans(1));
    fresh.Score(1, 4, 0.3);
    std::vector<long> after;
    for (int u = 1; u <= 4; ++u) {
      EXPECT_EQ(kept.state->ForwardUnitScore(u, 1), fresh.state->ForwardUnitScore(u, 1)) << c.what << ", unit " << u;
      EXPECT_EQ(kept.state->PairUnitScore(u, 1), fresh.state->PairUnitScore(u, 1)) << c.what << ", unit " << u;
      after.push_back(kept.state->ForwardUnitScore(u, 1));
      after.push_back(kept.state->PairUnitScore(u, 1));
    }
    EXPECT_NE(after, before) << c.what << ": the change should move some score";
  }
}

// A faceoff in a side's zone lifts the unit the zone's plan names (the ice
// being fresh enough) by 1000 and lowers the other zone plan's by 30: side 1's
// own zone lifts the defensive plan's, the other side's the offensive plan's.
// Only a text naming a defensive-zone faceoff and one of the two sides does;
// any other state, faceoff or not, leaves the scores as away from one.
TEST(ScoreUnitsForShift, OnlyAZoneFaceoffOfASideMovesThePlansUnits) {
  struct Case {
    const char* state;
    int liftF, liftD, lowerF, lowerD;  // 0: none
  };
  const Case cases[] = {
      {"FACEOFF-DEFENSE-1-1", 2, 3, 4, 1},
      {"FACEOFF-DEFENSE-1-2", 2, 3, 4, 1},
      {"FACEOFF-DEFENSE-2-1", 4, 1, 2, 3},
      {"FACEOFF-DEFENSE-3-1", 0, 0, 0, 0},  // a digit naming neither side
      {"FACEOFF-DEFENSE-0", 0, 0, 0, 0},
      {"FACEOFF-DEFENSE-", 0, 0, 0, 0},   // no side named
      {"FACEOFF-DEFENSE", 0, 0, 0, 0},
      {"FACEOFFXDEFENSE-1-1", 0, 0, 0, 0},  // a faceoff text, not of a zone
      {"FACEOFF-NEUTRAL-1-1", 0, 0, 0, 0},
      {"FACEOFF-OFFENSE-1-1", 0, 0, 0, 0},
      {"FACEOFF-CENTER-1", 0, 0, 0, 0},
      {"FACEOFF", 0, 0, 0, 0},
      {"DEFENSE-ZONE", 0, 0, 0, 0},
      {"", 0, 0, 0, 0},
  };
  int n = 0;
  for (const Case& c : cases) {
    ScoringGame faceoff("zone-faceoff-" + std::to_string(n));
    ScoringGame away("no-faceoff-" + std::to_string(n++));
    for (ScoringGame* g : {&faceoff, &away}) {
      GameState& s = *g->state;
      for (int k = 1; k <= 5; ++k) s.Energy(1, std::as_const(s).OnIce(1, k)) = 99;
      GamePlan& plan = g->league.League().GamePlans(1);
      plan.DefZoneFaceoffForwards = 2;
      plan.DefZoneFaceoffDefence = 3;
      plan.OffZoneFaceoffForwards = 4;
      plan.OffZoneFaceoffDefence = 1;
    }
    faceoff.state->CurrentPlayState = c.state;
    faceoff.Score(1, 4, 0.3);
    away.Score(1, 4, 0.3);
    for (int u = 1; u <= 4; ++u) {
      const long f = (u == c.liftF ? 1000 : 0) - (u == c.lowerF ? 30 : 0);
      const long d = (u == c.liftD ? 1000 : 0) - (u == c.lowerD ? 30 : 0);
      EXPECT_EQ(faceoff.state->ForwardUnitScore(u, 1) - away.state->ForwardUnitScore(u, 1), f)
          << '"' << c.state << "\", unit " << u;
      EXPECT_EQ(faceoff.state->PairUnitScore(u, 1) - away.state->PairUnitScore(u, 1), d)
          << '"' << c.state << "\", unit " << u;
    }
  }
}

// With nobody shadowing, scoring at even strength clears the shadow marks of
// the pairs it scores, and only theirs; on a power play it writes none. (A
// mark set with its note: every writer of one notes that marks may be set.)
TEST(ScoreUnitsForShift, ScoredPairsAtEvenStrengthLoseTheirShadowMarks) {
  struct Case {
    const char* what;
    int own, other, first, last;
    bool pairOf1, pairOf2;  // the marks left on unit 1's and unit 2's pairs
  };
  // In the fixture units 1 and 4 share a pair, and unit 7's pair is unit 1's.
  const Case cases[] = {
      {"lines 1..4 at five on five", 5, 5, 1, 4, false, false},
      {"line 1 alone", 5, 5, 1, 1, false, true},
      {"line 2 alone", 5, 5, 2, 2, true, false},
      {"four on four", 4, 4, 1, 2, false, false},
      {"a power play", 5, 4, 7, 10, true, true},
  };
  int n = 0;
  for (const Case& c : cases) {
    ScoringGame g("shadow-marks-" + std::to_string(n++));
    GameState& s = *g.state;
    s.Skaters(1) = c.own;
    s.Skaters(2) = c.other;
    const int ofUnit1 = std::as_const(s).PairSlots(1, 1, 1);
    const int ofUnit2 = std::as_const(s).PairSlots(2, 1, 2);
    const int forward = std::as_const(s).LineSlots(1, 1, 1);
    s.ShadowState(ofUnit1) = 1;
    s.ShadowState(ofUnit2) = 2;
    s.ShadowState(forward) = 1;
    s.ShadowMarksMayBeSet = true;
    g.Score(c.first, c.last, 0.3);
    EXPECT_EQ(s.ShadowState(ofUnit1), c.pairOf1 ? 1 : 0) << c.what;
    EXPECT_EQ(s.ShadowState(ofUnit2), c.pairOf2 ? 2 : 0) << c.what;
    EXPECT_EQ(s.ShadowState(forward), 1) << c.what;
  }
}

// Lines 1..4 scored in one call at five on five take the scoring's common form;
// a unit scored alone takes the general one. Both must leave the same scores
// and the generator where the other leaves it, on the generator's own draws
// (not a script), whatever the moment: a close game or not, a period's start,
// the last minutes (no usage balancing, then no excess and no loads either) or
// overtime, used past the shares, a tired or weak forward, loads, enforcers, a
// zone faceoff, an empty place or a line planned no use (which keep even the
// four in the general form).
// A close game at `clock` of `period`, where the balancing would cut lines and
// pairs used past their shares, with a load over 80 and a forward and a
// defenceman above their real minutes.
void SetLateGame(ScoringGame& g, int period, long clock) {
  GameState& s = *g.state;
  s.Period = period;
  s.ClockSeconds = clock;
  s.Score(2) = 1;
  for (int u = 1; u <= 4; ++u) {
    s.UnitUseCount(u, 1) = 9 - 2 * u;
    if (u <= 3) s.UnitUseCountB(u, 1) = 7 - 2 * u;
  }
  s.ShiftLoad(1, std::as_const(s).LineSlots(1, 1, 1)) = 90;
  for (const int slot : {std::as_const(s).LineSlots(2, 1, 2), std::as_const(s).PairSlots(3, 1, 1)}) {
    s.RealRates(1, 1, slot) = 14;
    s.RealRates(2, 1, slot) = 21;
  }
  s.WatchRoster(1);
}

TEST(ScoreUnitsForShift, CommonFormScoresAsEachUnitAlone) {
  struct Case {
    const char* what;
    void (*set)(ScoringGame&);
  };
  const Case cases[] = {
      {"a quiet moment", [](ScoringGame&) {}},
      {"used past the shares",
       [](ScoringGame& g) {
         for (int u = 1; u <= 4; ++u) {
           g.state->UnitUseCount(u, 1) = 9 - 2 * u;
           if (u <= 3) g.state->UnitUseCountB(u, 1) = 7 - 2 * u;
         }
       }},
      {"a four-goal lead late in the last period",
       [](ScoringGame& g) {
         g.state->Score(1) = 4;
         g.state->Period = 3;
         g.state->ClockSeconds = 200;
       }},
      {"a period's start, the plan's starting line and pair lifted",
       [](ScoringGame& g) {
         g.state->Period = 2;
         g.state->ClockSeconds = 1200;
         GamePlan& plan = g.league.League().GamePlans(1);
         plan.StartPeriodLine = 3;
         plan.StartPeriodPair = 2;
       }},
      {"the last five minutes of a close game, used past the shares, with loads and an excess",
       [](ScoringGame& g) { SetLateGame(g, 3, 290); }},
      {"the last four minutes: the excess no longer counts", [](ScoringGame& g) { SetLateGame(g, 3, 200); }},
      {"the last two minutes: nor do the loads", [](ScoringGame& g) { SetLateGame(g, 3, 100); }},
      {"overtime", [](ScoringGame& g) { SetLateGame(g, 4, 250); }},
      {"loads over 80 and an enforcer, nothing drawn",
       [](ScoringGame& g) {
         GameState& s = *g.state;
         s.ShiftLoad(1, s.LineSlots(4, 1, 3)) = 95;
         s.ShiftLoad(1, s.PairSlots(2, 1, 1)) = 120;
         s.SidePlayers(1, s.LineSlots(4, 1, 1)).Enforcer = 1;
         s.RealRates(1, 1, s.LineSlots(1, 1, 2)) = 12;
         s.RealRates(2, 1, s.LineSlots(1, 1, 2)) = 20;
         s.WatchRoster(1);
       }},
      {"tired and weak members, minutes and bars drawn",
       [](ScoringGame& g) {
         GameState& s = *g.state;
         s.Energy(1, s.LineSlots(2, 1, 1)) = 70;
         s.Energy(1, s.LineSlots(3, 1, 2)) = 79;
         s.Energy(1, s.PairSlots(1, 1, 2)) = 60;
         s.SidePlayers(1, s.LineSlots(3, 1, 1)).Enforcer = 1;
         s.RealRates(1, 1, s.LineSlots(4, 1, 1)) = 26;
         s.RealRates(1, 1, s.LineSlots(1, 1, 3)) = 5;
         s.WatchRoster(1);
       }},
      {"a faceoff in the side's own zone",
       [](ScoringGame& g) {
         GameState& s = *g.state;
         s.CurrentPlayState = "FACEOFF-DEFENSE-1-1";
         for (int k = 1; k <= 5; ++k) s.Energy(1, std::as_const(s).OnIce(1, k)) = 99;
         GamePlan& plan = g.league.League().GamePlans(1);
         plan.DefZoneFaceoffForwards = 2;
         plan.DefZoneFaceoffDefence = 3;
         plan.OffZoneFaceoffForwards = 4;
         plan.OffZoneFaceoffDefence = 1;
       }},
      {"a faceoff in the other zone, tired forwards, units outside the lines named",
       [](ScoringGame& g) {
         GameState& s = *g.state;
         s.CurrentPlayState = "FACEOFF-DEFENSE-2-1";
         for (int k = 1; k <= 5; ++k) s.Energy(1, std::as_const(s).OnIce(1, k)) = k <= 3 ? 90 : 99;
         GamePlan& plan = g.league.League().GamePlans(1);
         plan.OffZoneFaceoffForwards = 1;  // not lifted: the forwards sum under 279
         plan.OffZoneFaceoffDefence = 6;
         plan.DefZoneFaceoffForwards = 0;
         plan.DefZoneFaceoffDefence = 2;
       }},
      {"an empty place in line 2", [](ScoringGame& g) { g.state->LineSlots(2, 1, 3) = 0; }},
      {"line 3 planned no use", [](ScoringGame& g) { g.league.League().GamePlans(1).LineUsage(3) = 0; }},
  };
  int n = 0;
  for (const Case& c : cases) {
    ScoringGame together("together-" + std::to_string(n));
    ScoringGame alone("alone-" + std::to_string(n++));
    for (ScoringGame* g : {&together, &alone}) {
      c.set(*g);
      g->random.ClearScript();
      g->random.Seed(97);
      g->state->Side = 1;
    }
    together.state->UnitsToBuild = 1;
    together.state->UnitsMin = 4;
    ScoreUnitsForShift(together.game);
    for (int u = 1; u <= 4; ++u) {
      alone.state->UnitsToBuild = alone.state->UnitsMin = u;
      ScoreUnitsForShift(alone.game);
    }
    for (int u = 1; u <= 4; ++u) {
      EXPECT_EQ(together.state->ForwardUnitScore(u, 1), alone.state->ForwardUnitScore(u, 1)) << c.what << ", unit " << u;
      EXPECT_EQ(together.state->PairUnitScore(u, 1), alone.state->PairUnitScore(u, 1)) << c.what << ", unit " << u;
    }
    EXPECT_EQ(together.random.Draws(), alone.random.Draws()) << c.what;
    EXPECT_EQ(together.random.Rnd(), alone.random.Rnd()) << c.what;
  }
}

// Once the clock keeps its marks, members it shows neither tired nor weak have
// their energies summed with no test each; one marked as maybe under 80, or
// one whose pull-fatigue mark lies above 80, is still tested. Such a game must
// score as the same game with every mark dropped, where each member is tested.
TEST(ScoreUnitsForShift, KeptEnergyMarksScoreAsTestedMembers) {
  struct Case {
    const char* what;
    void (*set)(GameState&);
  };
  const Case cases[] = {
      {"nobody worn", [](GameState&) {}},
      {"a forward at 82 under a pull-fatigue mark of 85",
       [](GameState& s) {
         const int slot = std::as_const(s).LineSlots(2, 1, 2);
         s.SidePlayers(1, slot).PullFatigue = 85;
         s.WatchRoster(1);
         s.Energy(1, slot) = 82;
         s.WatchEnergy(1, slot);
         // As the outcome weights leave the mark after finding him at 80 or more.
         s.EnergyMayBeUnder80[1] &= ~(std::uint64_t{1} << slot);
       }},
      {"a defenceman at 84 under a pull-fatigue mark of 90",
       [](GameState& s) {
         const int slot = std::as_const(s).PairSlots(1, 1, 1);
         s.SidePlayers(1, slot).PullFatigue = 90;
         s.WatchRoster(1);
         s.Energy(1, slot) = 84;
         s.WatchEnergy(1, slot);
         s.EnergyMayBeUnder80[1] &= ~(std::uint64_t{1} << slot);
       }},
      {"a weak forward and a tired defenceman, marked",
       [](GameState& s) {
         for (const int slot : {std::as_const(s).LineSlots(3, 1, 1), std::as_const(s).PairSlots(3, 1, 2)}) {
           s.Energy(1, slot) = slot == std::as_const(s).LineSlots(3, 1, 1) ? 75 : 62;
           s.ShiftLoad(1, slot) = 90;
           s.WatchEnergy(1, slot);
         }
       }},
  };
  int n = 0;
  for (const Case& c : cases) {
    ScoringGame kept("kept-marks-" + std::to_string(n));
    ScoringGame dropped("dropped-marks-" + std::to_string(n++));
    for (ScoringGame* g : {&kept, &dropped}) {
      GameState& s = *g->state;
      // A play of no time: the clock rests everybody and keeps its marks.
      s.PlayTime = 0;
      AccountPlayTimeAndFatigue(g->game, s.ClockSeconds);
      // As the outcome weights leave the marks of those under 80: only theirs.
      s.EnergyMayBeUnder80[1] = 0;
      for (int slot = 1; slot <= kRosterSlots; ++slot)
        if (std::as_const(s).Energy(1, slot) < 80) s.EnergyMayBeUnder80[1] |= std::uint64_t{1} << slot;
      c.set(s);
    }
    dropped.state->WatchAllFatigue();
    ASSERT_TRUE(kept.state->FatigueMarksKept(1, kept.state->SideTeam(1))) << c.what;
    ASSERT_NE(kept.state->FatigueGamePlayers[1] & ~kept.state->EnergyMayBeUnder80[1], 0u) << c.what;
    kept.Score(1, 4, 0.4);
    dropped.Score(1, 4, 0.4);
    for (int u = 1; u <= 4; ++u) {
      EXPECT_EQ(kept.state->ForwardUnitScore(u, 1), dropped.state->ForwardUnitScore(u, 1)) << c.what << ", unit " << u;
      EXPECT_EQ(kept.state->PairUnitScore(u, 1), dropped.state->PairUnitScore(u, 1)) << c.what << ", unit " << u;
    }
    EXPECT_EQ(kept.random.Draws(), dropped.random.Draws()) << c.what;
  }
}

// The generator's state whose next draw has the given 24 bits: the draw mixes
// state + step, and each step of the mix can be undone.
std::uint64_t StateDrawingNext(std::uint32_t bits) {
  const auto inverse = [](std::uint64_t a) {
    std::uint64_t x = a;  // correct to 3 bits for an odd a; each round doubles them
    for (int i = 0; i < 5; ++i) x *= 2 - a * x;
    return x;
  };
  const auto undoShift = [](std::uint64_t y, int by) {
    std::uint64_t x = y;
    for (int i = 0; i < 64 / by; ++i) x = y ^ (x >> by);
    return x;
  };
  std::uint64_t z = std::uint64_t{bits} << 40;
  z = undoShift(z * inverse(0x94D049BB133111EBull), 27);
  z = undoShift(z * inverse(0xBF58476D1CE4E5B9ull), 30);
  return z - 0x9E3779B97F4A7C15ull;
}

// Line 1's base plus its draw is rounded half to even, whether the draw comes
// from the generator (its bits) or from a script (its value). Line 1's weight of
// 15 gives an odd base (1016.71 -> 1017), 14 an even one (1016.06 -> 1016);
// nothing else moves its score in the fixture.
TEST(ScoreUnitsForShift, ABaseAndADrawOfAHalfRoundToEven) {
  struct Case {
    int weight;
    std::uint32_t bits;
    long forwards;
  };
  const Case cases[] = {
      {15, 0x7FFFFF, 1017}, {15, 0x800000, 1018}, {15, 0x800001, 1018},
      {14, 0x7FFFFF, 1016}, {14, 0x800000, 1016}, {14, 0x800001, 1017},
  };
  for (const Case& c : cases) {
    const std::string what = "weight " + std::to_string(c.weight) + ", bits " + std::to_string(c.bits);
    ScoringGame drawn("drawn-" + what);
    ScoringGame scripted("scripted-" + what);
    for (ScoringGame* g : {&drawn, &scripted}) g->league.League().GamePlans(1).LineUsage(1) = static_cast<std::uint8_t>(c.weight);
    scripted.Score(1, 1, c.bits / 16777216.0);
    drawn.random.ClearScript();
    drawn.random.Seed(StateDrawingNext(c.bits));
    drawn.state->Side = 1;
    drawn.state->UnitsToBuild = drawn.state->UnitsMin = 1;
    ScoreUnitsForShift(drawn.game);
    EXPECT_EQ(drawn.state->ForwardUnitScore(1, 1), c.forwards) << what;
    EXPECT_EQ(scripted.state->ForwardUnitScore(1, 1), c.forwards) << what;
  }
}

#ifdef KVX_CHECK_WATCHES
// A unit member's record changed without marking the roster stops the checking
// build's next scoring.
TEST(ScoreUnitsForShiftDeathTest, AUnitMemberChangedWithoutAMarkIsCaught) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        ScoringGame g("stale-members");
        g.state->Skaters(2) = 4;
        g.Score(7, 10, 0.5);
        PlayerRecord& p = g.state->SidePlayers(1, std::as_const(*g.state).LineSlots(7, 1, 1));
        p.PPLWDepth = p.PPLWDepth == 0 ? 2 : 0;
        g.Score(7, 10, 0.5);
      },
      "members changed without a mark");
}
#endif

#ifdef KVX_CHECK_WATCHES
// In the checking build a player's figure changed without marking the roster
// stops the next scoring instead of leaving a stale score in play.
TEST(ScoreUnitsForShiftDeathTest, AFigureChangedWithoutAMarkIsCaught) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        ScoringGame g("stale-figures");
        g.Score(1, 4, 0.5);
        g.state->RealRates(1, 1, g.state->LineSlots(1, 1, 1)) = 3;
        g.Score(1, 4, 0.5);
      },
      "changed without WatchRoster");
}
#endif

#ifdef KVX_CHECK_WATCHES
// An energy of a member the clock left at rest, changed without WatchFatigue,
// stops the checking build's next scoring.
TEST(ScoreUnitsForShiftDeathTest, AnEnergyAtRestChangedWithoutAMarkIsCaught) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        ScoringGame g("stale-rest");
        RestUnitMembers(*g.state, 97, 80, true, true);
        g.Score(1, 4, 0.5);
        g.state->Energy(1, std::as_const(*g.state).LineSlots(1, 1, 2)) = 70;
        g.Score(1, 4, 0.5);
      },
      "changed his energy or load unmarked");
}
#endif

// Unit states whose scores nobody reads are passed over: the generator must end
// where scoring them leaves it, with the same shadow marks.
TEST(PassOverUnitScores, LeavesWhatScoringLeavesButTheScores) {
  struct Case {
    const char* what;
    int own, other, first, last, period;
    long clock;
    int goals1, goals2;
    bool shadow;
    bool noSecondShares;  // line 2, pair 2 and the second power play and penalty kill planned at 0
  };
  const Case cases[] = {
      {"even strength", 5, 5, 1, 6, 1, 900, 0, 0, false, false},
      {"even strength, shadowing", 5, 5, 1, 4, 2, 900, 1, 1, true, false},
      {"even strength, no share for the second units", 5, 5, 1, 4, 1, 900, 0, 0, false, true},
      {"late in a blow-out: no minutes test, no balancing", 5, 5, 1, 4, 3, 200, 5, 0, false, false},
      {"power play", 5, 4, 7, 10, 2, 600, 0, 0, false, false},
      {"power play, no share for the second unit", 5, 4, 7, 10, 2, 600, 0, 0, false, true},
      {"penalty kill", 4, 5, 11, 14, 1, 600, 2, 1, false, false},
      {"four on four", 4, 4, 20, 21, 2, 600, 0, 0, true, false},
      {"three on five", 3, 5, 15, 16, 3, 400, 0, 0, false, false},
  };
  int n = 0;
  for (const Case& c : cases) {
    ScoringGame full("pass-full-" + std::to_string(n));
    ScoringGame passed("pass-over-" + std::to_string(n++));
    for (ScoringGame* g : {&full, &passed}) {
      GameState& s = *g->state;
      s.Side = 1;
      s.Skaters(1) = c.own;
      s.Skaters(2) = c.other;
      s.Period = c.period;
      s.ClockSeconds = c.clock;
      s.Score(1) = c.goals1;
      s.Score(2) = c.goals2;
      s.UnitsToBuild = c.first;
      s.UnitsMin = c.last;
      for (int u = 1; u <= 8; ++u) {
        s.UnitUseCount(u, 1) = u;
        s.UnitUseCountB(u, 1) = 2 * u;
      }
      for (int u = 11; u <= 21; ++u) {
        for (int k = 1; k <= 3; ++k) s.LineSlots(u, 1, k) = u % 2 == 0 && k == 3 ? 0 : 10 + k + u % 3;
        for (int k = 1; k <= 2; ++k) s.PairSlots(u, 1, k) = 2 + k + 2 * (u % 2);
      }
      if (c.shadow) {
        s.PlayerLineA(1, 1) = s.PairSlots(c.first, 1, 1);
        s.PlayerLineB(1, 1) = s.OnIce(2, 2);
        s.PlayerLineA(2, 1) = s.PairSlots(c.first, 1, 2);
        s.PlayerLineB(2, 1) = 20;
      }
      if (c.noSecondShares) {
        GamePlan& plan = g->league.League().GamePlans(1);
        plan.LineUsage(2) = plan.PairUsage(2) = plan.PPUsage(2) = plan.PKUsage(2) = 0;
      }
    }
    ScoreUnitsForShift(full.game);
    PassOverUnitScores(passed.game);
    EXPECT_GT(full.random.Draws(), 0u) << c.what;
    EXPECT_EQ(passed.random.Draws(), full.random.Draws()) << c.what;
    EXPECT_EQ(passed.random.Rnd(), full.random.Rnd()) << c.what;
    for (int slot = 1; slot <= kRosterSlots; ++slot)
      EXPECT_EQ(passed.state->ShadowState(slot), full.state->ShadowState(slot)) << c.what << ", slot " << slot;
  }
}

TEST(SetPlayersOnIce, RotationMovesPlayersUpAndTakenPlayersStayPut) {
  for (int rotate = 0; rotate <= 1; ++rotate) {
    ShiftsGame g("rotate-" + std::to_string(rotate));
    g.Start();
    GameState& s = *g.state;
    g.league.League().GamePlans(1).RotateLines = static_cast<std::uint8_t>(rotate);
    s.InjuryState(1, 11) = 99;  // the left wing of line 1
    s.Side = 1;
    SetPlayersOnIce(g.game);
    if (rotate == 1) {
      EXPECT_EQ(s.LineSlots(1, 1, 1), 14);  // line 2's LW moves up, line 3's to line 2
      EXPECT_EQ(s.LineSlots(2, 1, 1), 17);
      EXPECT_EQ(s.LineSlots(3, 1, 1), 20);
    } else {
      // Filled from players in none of the lines 1..4 (the fixture's fifth left wing).
      const int lw = s.LineSlots(1, 1, 1);
      EXPECT_NE(lw, 0);
      for (int u = 2; u <= 4; ++u)
        for (int k = 1; k <= 3; ++k) EXPECT_NE(s.LineSlots(u, 1, k), lw);
    }
    for (int u = 1; u <= 23; ++u)
      for (int k = 1; k <= 3; ++k) EXPECT_NE(s.LineSlots(u, 1, k), 11);
  }
}

// A placing leaves scores for the units it scored and 0 for every other one:
// a unit scored by an earlier placing in another state holds no score after
// the next placing, which the shift decision could otherwise take up.
TEST(SetPlayersOnIce, ScoresOfAnEarlierStateAreCleared) {
  struct Case {
    const char* name;
    int allComputer;  // 0: every state's units are built, those read scored
    int own1, other1, own2, other2;
  };
  const Case cases[] = {
      {"five on five, then five on four", 1, 5, 5, 5, 4},
      {"five on four, then five on five", 1, 5, 4, 5, 5},
      {"four on five, then three on three", 1, 4, 5, 3, 3},
      {"every state at five on five, then at four on four", 0, 5, 5, 4, 4},
      // Five on three and five on four build the same units, as do three on
      // four and three on five: the first of each two is passed over.
      {"every state at five on four, then at three on five", 0, 5, 4, 3, 5},
      {"every state at three on four, then at five on three", 0, 3, 4, 5, 3},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShiftsGame g("stale-scores-" + std::to_string(n++), c.allComputer);
    g.Start();
    GameState& s = *g.state;
    s.GameStarted = "N";  // the counts below stand: no manpower update
    s.Side = 1;
    const auto place = [&](int own, int other) {
      s.Skaters(1) = own;
      s.Skaters(2) = other;
      SetPlayersOnIce(g.game);
    };
    place(c.own1, c.other1);
    place(c.own2, c.other2);
    const UnitRange scored = UnitRangeFor(c.own2, c.other2);
    bool anyScore = false;
    for (int u = 1; u <= kUnitCount; ++u) {
      if (u >= scored.First && u <= scored.Last) {
        anyScore = anyScore || s.ForwardUnitScore(u, 1) != 0 || s.PairUnitScore(u, 1) != 0;
        continue;
      }
      EXPECT_EQ(s.ForwardUnitScore(u, 1), 0) << "unit " << u;
      EXPECT_EQ(s.PairUnitScore(u, 1), 0) << "unit " << u;
    }
    EXPECT_TRUE(anyScore);
  }
}

TEST(SetPlayersOnIce, NeverPowerPlayForwardLeavesThePowerPlay) {
  ShiftsGame g("never-pp");
  g.Start();
  GameState& s = *g.state;
  s.SidePlayers(1, 11).NeverPP = 1;  // in power-play unit 7 of the fixture
  s.WatchRoster(1);
  s.Side = 1;
  SetPlayersOnIce(g.game);
  for (int u = 7; u <= 10; ++u)
    for (int k = 1; k <= 3; ++k) EXPECT_NE(s.LineSlots(u, 1, k), 11) << "unit " << u;
  EXPECT_NE(s.LineSlots(7, 1, 1), 0);
}

// With every defenceman out, only a forward who plays defence can take a
// defence place, and only on the power play. The first pass must weigh him
// for such a place (he then holds a place of the state's units, which the
// pass that closes the gaps adds to); a first pass that passed him over
// leaves him fewer pairs. At even strength the pairs stay empty.
TEST(SetPlayersOnIce, ForwardWhoPlaysDefenceFillsAPairOnlyOnThePowerPlay) {
  struct Case {
    const char* name;
    int other;  // the opponents' skaters
    int first, last;
    int pairsHeld;  // units whose pair the forward joins
  };
  const Case cases[] = {
      {"five on four", 4, 7, 10, 3},
      {"five on five", 5, 1, 4, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShiftsGame g(std::string("forward-pair-") + std::to_string(c.other));
    g.Start();
    GameState& s = *g.state;
    // A forward who holds no place in the state's units.
    const auto inState = [&](int slot) {
      for (int u = c.first; u <= c.last; ++u) {
        for (int k = 1; k <= 3; ++k)
          if (s.LineSlots(u, 1, k) == slot) return true;
        for (int k = 1; k <= 2; ++k)
          if (s.PairSlots(u, 1, k) == slot) return true;
      }
      return false;
    };
    int forward = 0;
    for (int slot = 1; slot <= kRosterSlots; ++slot) {
      const PlayerRecord& p = s.SidePlayers(1, slot);
      if (p.Team != s.SideTeam(1) || p.Position(5) == 1) continue;
      if (p.Position(4) == 1)
        s.Unavailable(1, slot) = 1;
      else if (forward == 0 && !inState(slot))
        forward = slot;
    }
    ASSERT_NE(forward, 0);
    // No code puts him in a pair: only a search for an empty place can.
    for (int u = 1; u <= kUnitCount; ++u) s.SetDefenseUnit(u, 1, forward, 0);
    s.SidePlayers(1, forward).PPDDepth = 1;
    s.WatchRoster(1);
    s.Side = 1;
    s.Skaters(1) = 5;
    s.Skaters(2) = c.other;
    s.GameStarted = "N";  // the counts above stand: no manpower update
    SetPlayersOnIce(g.game);
    int held = 0;
    for (int u = c.first; u <= c.last; ++u) {
      EXPECT_EQ(s.PairSlots(u, 1, 2), 0) << "unit " << u << ": nobody else may play defence";
      const int left = s.PairSlots(u, 1, 1);
      EXPECT_TRUE(left == 0 || left == forward) << "unit " << u;
      if (left == forward) ++held;
    }
    EXPECT_EQ(held, c.pairsHeld);
  }
}

// A unit whose only empty places are ones it does not use has nothing to
// fill, but the three-on-three unit's used places follow the side's shape,
// which changes without any place being written: a place the new shape uses
// must be filled at the next placing.
TEST(SetPlayersOnIce, ThreeOnThreeUnitFillsAPlaceItsNewShapeUses) {
  ShiftsGame g("three-shape");
  g.Start();
  GameState& s = *g.state;
  // Unit 22 gets a left wing, a right wing and a left defenceman; unit 23 is
  // full, so a placing under an unchanged shape writes no place.
  std::vector<int> forwards;
  std::vector<int> defencemen;
  for (int slot = 1; slot <= kRosterSlots; ++slot) {
    for (const int u : {22, 23}) {
      s.SetForwardUnit(u, 1, slot, 0);
      s.SetDefenseUnit(u, 1, slot, 0);
    }
    const PlayerRecord& p = s.SidePlayers(1, slot);
    if (p.Team != s.SideTeam(1) || p.Position(5) == 1) continue;
    (p.Position(4) == 1 ? defencemen : forwards).push_back(slot);
  }
  ASSERT_TRUE(forwards.size() >= 5 && defencemen.size() >= 4);
  s.SetForwardUnit(22, 1, forwards[0], 1);
  s.SetForwardUnit(22, 1, forwards[1], 3);
  s.SetDefenseUnit(22, 1, defencemen[0], 1);
  for (std::uint8_t k = 1; k <= 3; ++k) s.SetForwardUnit(23, 1, forwards[k + 1], k);
  for (std::uint8_t k = 1; k <= 2; ++k) s.SetDefenseUnit(23, 1, defencemen[k], k);
  const auto shape = [&s](int rightWing, int rightDefence) {
    const int row[5] = {1, 0, rightWing, 1, rightDefence};
    for (int pos = 1; pos <= 5; ++pos) s.UnitUsable(pos, 22) = row[pos - 1];
  };
  s.Side = 1;
  s.AllComputer = 1;  // only the state of the game is placed
  s.Skaters(1) = s.Skaters(2) = 3;
  s.GameStarted = "N";  // the counts above stand: no manpower update
  shape(1, 0);
  // The places are read through a const view, which marks no table.
  const GameState& c = s;
  SetPlayersOnIce(g.game);
  ASSERT_EQ(c.PairSlots(22, 1, 1), defencemen[0]);
  ASSERT_EQ(c.PairSlots(22, 1, 2), 0) << "a place the shape does not use stays empty";
  shape(0, 1);
  SetPlayersOnIce(g.game);
  const int added = c.PairSlots(22, 1, 2);
  EXPECT_NE(added, 0);
  EXPECT_NE(added, defencemen[0]);
}

// A full power-play unit is passed over unless one of its forwards carries the
// never-play mark: a mark set after the unit was last filled must still take
// him out, whichever place he holds.
TEST(SetPlayersOnIce, NeverPlayMarkEmptiesAPlaceOfAFullUnit) {
  struct Case {
    const char* name;
    int other;  // the opponents' skaters
    int unit;
    int place;  // of the marked forward
  };
  const Case cases[] = {
      {"five on four, left wing", 4, 7, 1},
      {"five on four, right wing", 4, 8, 3},
      {"five on three, centre", 3, 9, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShiftsGame g("never-full");
    g.Start();
    GameState& s = *g.state;
    s.Side = 1;
    s.Skaters(1) = 5;
    s.Skaters(2) = c.other;
    s.GameStarted = "N";  // the counts above stand: no manpower update
    SetPlayersOnIce(g.game);
    for (int k = 1; k <= 3; ++k) ASSERT_NE(s.LineSlots(c.unit, 1, k), 0) << "place " << k;
    ASSERT_TRUE(s.PairSlots(c.unit, 1, 1) != 0 && s.PairSlots(c.unit, 1, 2) != 0 &&
                s.PairSlots(c.unit, 1, 1) != s.PairSlots(c.unit, 1, 2));
    const int member = s.LineSlots(c.unit, 1, c.place);

    s.SidePlayers(1, member).NeverPP = 1;
    s.WatchRoster(1);
    SetPlayersOnIce(g.game);
    for (int k = 1; k <= 3; ++k) EXPECT_NE(s.LineSlots(c.unit, 1, k), member) << "place " << k;
    EXPECT_NE(s.LineSlots(c.unit, 1, c.place), 0) << "the place is filled again";
  }
}

// A never-play mark given between shift changes (with the roster marked) must
// reach the special-team units that were full and settled before: the next
// placing gives what a game that had the mark from the start gives.
TEST(SetPlayersOnIce, NeverPlayMarkGivenBetweenShiftChangesCounts) {
  struct Case {
    const char* what;
    int own, other;   // a state whose units the mark bars
    int first, last;  // its units
    bool forward;     // a forward place, else a defence place
    std::uint8_t PlayerRecord::*mark;
  };
  const Case cases[] = {
      {"never on the power play", 5, 4, 7, 10, true, &PlayerRecord::NeverPP},
      {"never on the penalty kill", 4, 5, 11, 14, false, &PlayerRecord::NeverPK},
  };
  for (const Case& c : cases) {
    ShiftsGame later(std::string("never-later-") + (c.forward ? "pp" : "pk"));
    ShiftsGame early(std::string("never-early-") + (c.forward ? "pp" : "pk"));
    const auto place = [&c](const GameState& s, int u, int k) {
      return c.forward ? s.LineSlots(u, 1, k) : s.PairSlots(u, 1, k);
    };
    // Only the state's units are placed (before the first timed play the
    // manpower stands as set).
    const auto placeUnits = [&c](ShiftsGame& g) {
      g.state->AllComputer = 1;
      g.state->GameStarted = "N";
      g.state->Side = 1;
      g.state->Skaters(1) = c.own;
      g.state->Skaters(2) = c.other;
      SetPlayersOnIce(g.game);
    };
    const auto markPlayer = [&c](ShiftsGame& g, int slot) {
      g.state->SidePlayers(1, slot).*c.mark = 1;
      g.state->WatchRoster(1);
    };
    later.Start();
    early.Start();
    // Twice: the second placing finds the units as the first left them.
    placeUnits(later);
    placeUnits(later);
    const int slot = place(*later.state, c.first, 1);
    ASSERT_NE(slot, 0) << c.what;
    markPlayer(later, slot);
    placeUnits(later);
    markPlayer(early, slot);
    for (int n = 0; n < 3; ++n) placeUnits(early);
    EXPECT_NE(place(*later.state, c.first, 1), slot) << c.what;
    for (int u = c.first; u <= c.last; ++u)
      for (int k = 1; k <= (c.forward ? 3 : 2); ++k)
        EXPECT_EQ(place(*later.state, u, k), place(*early.state, u, k)) << c.what << ", unit " << u << ", place " << k;
  }
}

TEST(SetPlayersOnIce, UnitsUseOnlyTheirPositions) {
  ShiftsGame g("unit-shapes", 0);
  g.Start();
  GameState& s = *g.state;
  s.Side = 1;
  SetPlayersOnIce(g.game);
  // Penalty-kill units 11..14 and four-skater units leave the centre to the table:
  // the fill never adds one; three-man kills use only C and defence.
  for (int u : {15, 16}) {
    EXPECT_EQ(s.LineSlots(u, 1, 1), 0);
    EXPECT_EQ(s.LineSlots(u, 1, 3), 0);
    EXPECT_NE(s.LineSlots(u, 1, 2), 0);
    EXPECT_NE(s.PairSlots(u, 1, 1), 0);
  }
  for (int u : {17, 18, 20, 21}) EXPECT_EQ(s.LineSlots(u, 1, 2), 0) << u;
  for (int u = 1; u <= 4; ++u)
    for (int k = 1; k <= 3; ++k) EXPECT_NE(s.LineSlots(u, 1, k), 0);
}

// A stored code that names no place (forwards 1..3, pairs 1..2) gives its
// player none, even the highest eligible slot, who would win any place it
// named; an eligible forward's such code is cleared as well.
TEST(SetPlayersOnIce, CodesNamingNoPlaceGiveNone) {
  struct Case {
    const char* what;
    bool forward;
    std::uint8_t code;
  };
  const Case cases[] = {
      {"forward code 4", true, 4},
      {"forward code 255", true, 255},
      {"pair code 3", false, 3},
      {"pair code 200", false, 200},
  };
  for (const Case& c : cases) {
    ShiftsGame g("odd-codes");
    g.Start();
    GameState& s = *g.state;
    g.league.League().GamePlans(1).RotateLines = 0;
    s.Side = 1;
    SetPlayersOnIce(g.game);
    const auto places = [&s] {
      return std::array<int, 5>{s.LineSlots(1, 1, 1), s.LineSlots(1, 1, 2), s.LineSlots(1, 1, 3), s.PairSlots(1, 1, 1),
                                s.PairSlots(1, 1, 2)};
    };
    const std::array<int, 5> before = places();
    int top = 0;
    for (int slot = kRosterSlots; slot >= 1 && top == 0; --slot)
      if (s.SkaterEligible(slot) == 1 && std::find(before.begin(), before.end(), slot) == before.end()) top = slot;
    ASSERT_NE(top, 0) << c.what;
    if (c.forward)
      s.ForwardUnits(1, 1, top) = c.code;
    else
      s.DefenseUnits(1, 1, top) = c.code;
    SetPlayersOnIce(g.game);
    EXPECT_EQ(places(), before) << c.what;
    if (c.forward) {
      EXPECT_EQ(s.ForwardUnits(1, 1, top), 0) << c.what;
    }
  }
}

// Places are kept between shift changes; every change of the stored codes or of
// who may play must still show at the next one.
TEST(SetPlayersOnIce, KeptPlacesFollowTheCodesAndTheEligibleSkaters) {
  ShiftsGame g("kept-places");
  g.Start();
  GameState& s = *g.state;
  g.league.League().GamePlans(1).RotateLines = 0;
  auto leftWingOfLine1 = [&] {
    s.Side = 1;
    SetPlayersOnIce(g.game);
    return s.LineSlots(1, 1, 1);
  };
  ASSERT_EQ(leftWingOfLine1(), 11);
  s.InjuryState(1, 11) = 99;
  EXPECT_NE(leftWingOfLine1(), 11);
  s.InjuryState(1, 11) = 0;
  EXPECT_EQ(leftWingOfLine1(), 11);
  s.Side = 2;  // the other side's shift change in between
  SetPlayersOnIce(g.game);
  s.ForwardUnits(1, 1, 11) = 0;
  s.ForwardUnits(1, 1, 14) = 1;
  EXPECT_EQ(leftWingOfLine1(), 14);
  s.ForwardUnits(1, 1, 14) = 0;
  s.ForwardUnits(1, 1, 11) = 1;
  EXPECT_EQ(leftWingOfLine1(), 11);
  // A whole table put back from a copy shows as well.
  const auto saved = s.ForwardUnitsStore;
  s.ForwardUnits(1, 1, 11) = 0;
  s.ForwardUnits(1, 1, 14) = 1;
  EXPECT_EQ(leftWingOfLine1(), 14);
  s.ForwardUnitsStore = saved;
  EXPECT_EQ(leftWingOfLine1(), 11);
  // A pair code moves a defenceman just the same.
  const int left = s.PairSlots(1, 1, 1);
  const int second = s.PairSlots(2, 1, 1);
  ASSERT_NE(left, 0);
  ASSERT_NE(second, 0);
  s.DefenseUnits(1, 1, left) = 0;
  s.DefenseUnits(1, 1, second) = 1;
  SetPlayersOnIce(g.game);
  EXPECT_EQ(s.PairSlots(1, 1, 1), second);
}

// A placing of every state searches the same place of many units, the power
// play's and the penalty kill's among them, each kind of unit weighing its own
// depth: a left wing of lines 1..6 the even-strength one, of 7..10 the power
// play's; a defenceman of 11..14 the power play's, of 15..16 the penalty
// kill's. Two players are made the best at one kind each; a placing that took
// one kind's scores for the other's would give both places to the same one.
TEST(SetPlayersOnIce, EachKindOfUnitWeighsItsOwnDepth) {
  using Depth = std::uint8_t PlayerRecord::*;
  struct Case {
    const char* what;
    int pos;  // 1 left wing, 4 left defence
    int unitA, unitB;
    std::vector<std::pair<Depth, std::uint8_t>> first, second;  // the best at unitA, and at unitB
  };
  const Case cases[] = {
      // (Any power-play depth keeps a forward of lines 1..6 from its cut.)
      {"lines and the power play", 1, 1, 7,
       {{&PlayerRecord::LWDepth, 9}, {&PlayerRecord::PPRWDepth, 1}},
       {{&PlayerRecord::PPLWDepth, 9}, {&PlayerRecord::PPRWDepth, 1}}},
      // (Without a penalty-kill depth a defenceman of 11..16 is cut.)
      {"the two penalty kills", 4, 11, 15,
       {{&PlayerRecord::PPDDepth, 9}, {&PlayerRecord::PKRWDepth, 1}},
       {{&PlayerRecord::PKRWDepth, 9}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ShiftsGame g("unit-kinds", 0);  // every state is placed
    g.Start();
    GameState& s = *g.state;
    g.league.League().GamePlans(1).RotateLines = 0;
    // Nobody has a code, a depth, a side or a mark that counts here, and
    // everybody is fully rested: only the depths below tell players apart.
    std::vector<int> players;
    for (int slot = 1; slot <= kRosterSlots; ++slot) {
      PlayerRecord& p = s.SidePlayers(1, slot);
      for (int u = 1; u <= kUnitCount; ++u) {
        s.SetForwardUnit(u, 1, slot, 0);
        s.SetDefenseUnit(u, 1, slot, 0);
      }
      for (Depth d : {&PlayerRecord::LWDepth, &PlayerRecord::DDepth, &PlayerRecord::PPLWDepth, &PlayerRecord::PPCDepth,
                      &PlayerRecord::PPRWDepth, &PlayerRecord::PPDDepth, &PlayerRecord::PKLWDepth,
                      &PlayerRecord::PKCDepth, &PlayerRecord::PKRWDepth})
        p.*d = 0;
      p.PreferredSide = 0;
      p.NeverPP = p.NeverPK = 0;
      s.Stamina(1, slot) = 100;
      s.Energy(1, slot) = 100;
      const bool defence = p.Position(4) == 1;
      if (p.Team == s.SideTeam(1) && p.Position(5) != 1 && defence == (c.pos == 4) && p.Position(c.pos) == 1)
        players.push_back(slot);
    }
    ASSERT_GE(players.size(), 2u);
    for (const auto& [depth, value] : c.first) s.SidePlayers(1, players[0]).*depth = value;
    for (const auto& [depth, value] : c.second) s.SidePlayers(1, players[1]).*depth = value;
    s.WatchRoster(1);
    s.WatchAllFatigue();
    s.Side = 1;
    SetPlayersOnIce(g.game);
    const auto place = [&](int u) { return c.pos <= 3 ? s.LineSlots(u, 1, c.pos) : s.PairSlots(u, 1, c.pos - 3); };
    EXPECT_EQ(place(c.unitA), players[0]);
    EXPECT_EQ(place(c.unitB), players[1]);
  }
}

}  // namespace
}  // namespace kvx
