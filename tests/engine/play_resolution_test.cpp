#include <gtest/gtest.h>

#include <array>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "EngineFixture.h"
#include "ScriptedDraws.h"
#include "engine/AfterPlay.h"
#include "engine/Calibration.h"
#include "engine/OutcomeTable.h"
#include "engine/PlayResolution.h"
#include "engine/SeasonMatch.h"
#include "engine/ShooterChoice.h"

namespace kvx {
namespace {

using test::Draw;
using test::EngineFixture;
using test::R;

double U(int k, int n) { return RandomState::UniformFor(k, n); }

TEST(WeightedChoice, CumulativeScaledAndDefault) {
  struct Case {
    std::array<long, 7> weights;
    int d;      // the drawn whole number
    int total;  // the n of RandomInt(n) after scaling
    int expected;
  } cases[] = {
      {{0, 10, 20, 30, 0}, 10, 60, 1},    // a draw equal to a boundary belongs to the lower position
      {{0, 10, 20, 30, 0}, 11, 60, 2},
      {{0, 10, 20, 30, 0}, 60, 60, 3},
      {{0, 0, 0, 5, 0, 5, 0}, 1, 10, 3},         // weightless positions are skipped
      {{0, 0, 0, 0, 0}, 1, 1, 4},          // total 0: the default stands
      {{0, 20000, 20000, 20000, 0}, 10000, 30000, 1},  // 60000 scaled to 30000
      {{0, 20000, 20000, 20000, 0}, 10001, 30000, 2},
      {{0, 0, 0, 0, 0, 0, 9}, 5, 9, 6},
  };
  for (const Case& c : cases) {
    RandomState random;
    random.Script({U(c.d, c.total)}, true);
    EXPECT_EQ(ChooseWeightedPosition(random, c.weights, 4), c.expected) << "d=" << c.d;
    EXPECT_EQ(random.ScriptLeft(), 0u);
  }
}

// A play in the neutral zone with a fixed table; the weights laid end to end:
// zone entry 1..100, penalties 101..120 / 121..130 / 131..135, goal 136..185,
// save ..385, block ..485, miss ..585, clear ..635, turnover above.
struct TableFixture : EngineFixture {
  TableFixture() {
    GameState& s = *state;
    s.CurrentPlayState = "NEUTRAL-ZONE";
    s.CurrentPlayCall = "BALANCED";
    s.OffenseSide = 1;
    s.DefenseSide = 2;
    s.ClockSeconds = 1000;
    s.ZoneEntryWeight = 100;
    s.DefPenaltyWeight = 20;
    s.OwnPenaltyWeight = 10;
    s.CoincidentalWeight = 5;
    s.GoalWeight = 50;
    s.SaveWeight = 200;
    s.BlockWeight = 100;
    s.MissWeight = 100;
    s.ClearWeight = 50;
    s.PlayProbA = 0.3;
    s.PlayProbB = 0.12;
    s.PlayProbC = 0.05;
  }
};

TEST(OutcomeTable, DrawReadsTheRangeOfTheTable) {
  struct Case {
    int r;
    const char* result;
    int penalty1, penalty2, event;
  } cases[] = {
      {101, "PENALTY", 0, 1, 0}, {120, "PENALTY", 0, 1, 0}, {121, "PENALTY", 1, 0, 0}, {135, "PENALTY", 1, 1, 1},
      {136, "GOAL", 0, 0, 0},    {185, "GOAL", 0, 0, 0},    {186, "SAVE", 0, 0, 0},    {386, "BLOCK", 0, 0, 0},
      {585, "MISS", 0, 0, 0},    {586, "CLEAR", 0, 0, 0},   {635, "CLEAR", 0, 0, 0},
  };
  for (const Case& c : cases) {
    TableFixture f;
    f.random.Script({U(c.r, 1000)});
    DrawPlayResult(f.game);
    EXPECT_EQ(f.state->CurrentPlayResult, c.result) << "r=" << c.r;
    EXPECT_EQ(f.state->PenaltyCalled(1), c.penalty1) << "r=" << c.r;
    EXPECT_EQ(f.state->PenaltyCalled(2), c.penalty2) << "r=" << c.r;
    EXPECT_EQ(f.state->PenaltyEvent, c.event) << "r=" << c.r;
  }
}

// The screener's search draws on a run of the generator: the generator fed the
// same values as a script must choose the same screener after as many draws.
TEST(OutcomeTable, ScreenerSearchOnARunChoosesWhatTheScriptChooses) {
  struct Case {
    const char* what;
    std::array<int, 4> spots;  // the play positions of places 1..3
    int callEntry;
    int skaters;
  } cases[] = {
      {"nobody at the screen spot", {0, 1, 1, 1}, 1, 5},
      {"only the carrier at the screen spot", {0, 2, 1, 1}, 1, 5},
      {"one forward at the screen spot", {0, 1, 2, 1}, 1, 5},
      {"two forwards at the screen spot", {0, 2, 1, 2}, 2, 5},
      {"four skaters", {0, 2, 2, 1}, 3, 4},
      {"three skaters", {0, 2, 1, 2}, 1, 3},
  };
  for (const Case& c : cases) {
    // One pair of games a case (a game is costly to set up): what a draw leaves
    // behind is the same in both while they agree.
    TableFixture run, scripted;
    for (int seed = 1; seed <= 40; ++seed) {
      scripted.random.ClearScript();
      for (TableFixture* f : {&run, &scripted}) {
        f->random.Seed(static_cast<std::uint64_t>(seed));
        for (int p = 1; p <= 3; ++p) f->state->SetPlayPosition(p) = c.spots[static_cast<std::size_t>(p)];
        f->state->CallEntry = c.callEntry;
        f->state->Skaters(1) = c.skaters;
      }
      RandomState ahead = run.random;
      for (int i = 0; i < 6000; ++i) scripted.random.ScriptMore(ahead.Rnd());
      const std::uint64_t runBefore = run.random.Draws(), scriptedBefore = scripted.random.Draws();
      DrawPlayResult(run.game);
      DrawPlayResult(scripted.game);
      const auto chosen = [](const GameState& s) { return std::array{s.ScreenerSlotOfShot, s.ScreenerPosition}; };
      EXPECT_EQ(chosen(*run.state), chosen(*scripted.state)) << c.what << ", seed " << seed;
      EXPECT_EQ(run.state->CurrentPlayResult, scripted.state->CurrentPlayResult) << c.what << ", seed " << seed;
      EXPECT_EQ(run.random.Draws() - runBefore, scripted.random.Draws() - scriptedBefore) << c.what << ", seed " << seed;
    }
  }
}

// The range read off the table is that of the first boundary at or above the
// draw, whichever boundary it is, also where a weight below 0 makes a boundary
// fall below the one before it and where equal boundaries leave a range empty.
TEST(OutcomeTable, RangeIsTheFirstBoundaryHoldingTheDraw) {
  const auto plain = [](const std::array<int, 13>& b, int r) {
    for (int i = 1; i <= 12; ++i)
      if (r <= b[i]) return i;
    return 13;
  };
  const std::array<int, 13> tables[] = {
      {0, 100, 120, 135, 135, 165, 165, 215, 415, 585, 585, 665, 665},  // rising, with empty ranges
      {0, 100, 80, 90, 300, 250, 400, 450, 500, 470, 600, 700, 990},    // falling boundaries
      {0, 1000, 120, 135, 135, 165, 165, 215, 415, 585, 585, 665, 665},  // a zone faceoff's first boundary
      {0, -5, -5, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9},
  };
  for (const auto& b : tables)
    for (int i = 1; i <= 12; ++i)
      for (int r : {b[i] - 1, b[i], b[i] + 1})
        EXPECT_EQ(OutcomeRange(b, r), plain(b, r)) << "boundary " << i << ", r " << r;
}

TEST(OutcomeTable, BoundariesAndFightBoundaryLeftAfterTheDraw) {
  TableFixture f;
  f.state->FightWeight = 30;
  const auto b = BuildOutcomeTable(f.game);
  EXPECT_EQ(b[1], 100);
  EXPECT_EQ(b[4], 135);
  EXPECT_EQ(b[5], 165);  // a fight of 30 shifts every later boundary by 30
  EXPECT_EQ(b[7], 215);
  EXPECT_EQ(b[12], 665);
  EXPECT_EQ(OutcomeRange(b, 665), 11);  // no offside weight: the clear range ends the table
  EXPECT_EQ(OutcomeRange(b, 666), 13);
  f.random.Script({U(186, 1000)});
  DrawPlayResult(f.game);
  EXPECT_EQ(f.state->CurrentPlayResult, "GOAL");
  EXPECT_EQ(f.state->FightWeight - f.state->CoincidentalWeight, 30);
}

TEST(OutcomeTable, TurnoverKindsAndFaceoffState) {
  struct Case {
    const char* state;
    double share;  // the uniform value compared with the shares
    const char* result;
  } cases[] = {
      {"NEUTRAL-ZONE", 0.10, "TO-DEFENSE"},  // r <= B
      {"NEUTRAL-ZONE", 0.40, "TO-NEUTRAL"},  // r <= B + A
      {"NEUTRAL-ZONE", 0.46, "TO-RUSH"},     // r <= A + B + C
      {"NEUTRAL-ZONE", 0.90, "TO"},
      {"OFFENSE-ZONE", 0.10, "TO"},          // no deep turnover in the attacking zone
  };
  for (const Case& c : cases) {
    TableFixture f;
    f.state->CurrentPlayState = c.state;
    f.random.Script({U(900, 1000), c.share, U(2, 3)});
    DrawPlayResult(f.game);
    EXPECT_EQ(f.state->CurrentPlayResult, c.result) << c.state << " " << c.share;
  }
  TableFixture f;
  f.state->CurrentPlayState = "FACEOFF-CENTER-1";
  f.random.Script({U(8, 10)});
  DrawPlayResult(f.game);
  EXPECT_EQ(f.state->CurrentPlayResult, "NONE");
}

// A save, block or miss in a tied last period turns into a goal now and then
// in the last minute and a half: the clock against a draw of 61..90, then one
// in twenty. Outside that range the clock settles the first test; either way
// the draws after it are the same.
TEST(OutcomeTable, ALateShotInATiedLastPeriodMayBecomeAGoal) {
  struct Case {
    long clock;
    Draw late;
    std::vector<Draw> coin;  // drawn only when late
    const char* result;
  } cases[] = {
      {100, R(30, 30), {}, "SAVE"},       // settled: never late
      {90, R(30, 30), {}, "SAVE"},        // 90 < 90 fails for every draw
      {89, R(30, 30), {R(5, 100)}, "GOAL"},
      {70, R(10, 30), {}, "SAVE"},        // 70 < 70 fails
      {70, R(11, 30), {R(5, 100)}, "GOAL"},
      {70, R(11, 30), {R(6, 100)}, "SAVE"},
      {60, R(1, 30), {R(1, 100)}, "GOAL"},  // settled: always late
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clock);
    TableFixture f;
    f.state->CurrentPlayState = "OFFENSE-ZONE";  // no move-up late in the neutral zone
    f.state->Period = 3;
    f.state->ClockSeconds = c.clock;
    std::vector<Draw> draws = {R(186, 1000), c.late};  // a save, the late draw
    draws.insert(draws.end(), c.coin.begin(), c.coin.end());
    draws.insert(draws.end(), {R(2, 10000), R(1, 3), R(5, 5)});  // no incident, no screener, the penalty's expiry
    test::ScriptDraws(f.random, draws);
    DrawPlayResult(f.game);
    EXPECT_EQ(f.state->CurrentPlayResult, c.result);
    EXPECT_EQ(f.random.ScriptLeft(), 0u);
  }
}

// A screener is taken off the shot when the penalty ends soon: its expiry
// against a draw of 6..10. Outside that range the expiry settles the test, and
// the draw is passed over.
TEST(OutcomeTable, AScreenerStaysUnlessThePenaltyEndsSoon) {
  struct Case {
    int expiry;
    Draw draw;
    int screener;
  } cases[] = {
      {6, R(5, 5), 0},   // settled: always soon
      {8, R(3, 5), 0},   // 8 <= 8
      {8, R(2, 5), 2},   // 8 <= 7 fails
      {10, R(5, 5), 0},
      {11, R(5, 5), 2},  // settled: never soon
      {999, R(1, 5), 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expiry);
    TableFixture f;
    f.state->SetPlayPosition(2) = 2;  // the forward at place 2 stands at the screen spot
    f.state->CallEntry = 1;
    f.state->PenaltyExpirySeconds = c.expiry;
    test::ScriptDraws(f.random, {R(186, 1000), R(30, 30), R(2, 10000), R(2, 3), c.draw});
    DrawPlayResult(f.game);
    EXPECT_EQ(f.state->ScreenerSlotOfShot, c.screener);
    EXPECT_EQ(f.state->ScreenerPosition, c.screener != 0 ? 2 : 0);
    EXPECT_EQ(f.random.ScriptLeft(), 0u);
  }
}

TEST(OutcomeTable, RefinementsOfTheCall) {
  TableFixture f;
  f.state->CurrentPlayCall = "CLEAR";
  f.random.Script({U(136, 1000)});  // a goal is drawn, but the call was a clear
  DrawPlayResult(f.game);
  EXPECT_EQ(f.state->CurrentPlayResult, "CLEAR");
}

// A result of two computer coaches in a game whose computer games are not
// shown counts its summary lines (a zone entry's) but writes none of
// their texts, which nothing reads; drawn from the same generator as a play
// with a human coach, or of two computer coaches whose games are shown, the
// result, the number of summary lines and the generator's place are the same,
// and the watched results' texts are written alike.
TEST(OutcomeTable, AResultNobodyReadsCountsItsSummariesUnwritten) {
  struct Drawn {
    std::string result;
    std::vector<std::string> summary;
    int summaries = 0;
    std::uint64_t draws = 0;
  };
  const auto draw = [](int situation, std::uint64_t seed, const char* coach1, const char* coach2, int computerShown) {
    static const char* const kStates[] = {"NEUTRAL-ZONE", "OFFENSE-ZONE", "DEFENSE-ZONE"};
    static const char* const kCalls[] = {"BALANCED", "PASS", "RETREAT", "PENETRATE", "AGGRESSIVE"};
    TableFixture f;
    GameState& s = *f.state;
    s.CurrentPlayState = kStates[situation % 3];
    s.CurrentPlayCall = kCalls[situation / 3 % 5];
    s.AfterFaceoff = situation % 7 == 0 ? 1 : 0;
    s.OffenseSide = 1 + situation % 2;
    s.DefenseSide = 3 - s.OffenseSide;
    s.SummaryLineCount = situation % 11 == 0 ? kSummaryLineCapacity : situation % 3;  // a full list keeps its last
    s.SideCoach(1) = coach1;
    s.SideCoach(2) = coach2;
    f.setup->Computer = computerShown;
    f.random.Seed(seed);
    DrawPlayResult(f.game);
    Drawn d{s.CurrentPlayResult.Text(), {}, s.SummaryLineCount, f.random.Draws()};
    for (int i = 1; i <= kSummaryLineCapacity; ++i) d.summary.push_back(s.SummaryLines(i));
    return d;
  };
  int entries = 0;
  for (int situation = 0; situation < 20; ++situation)
    for (std::uint64_t seed = 1; seed <= 3; ++seed) {
      SCOPED_TRACE("situation " + std::to_string(situation) + " seed " + std::to_string(seed));
      const Drawn human = draw(situation, seed, "H", "H", 0);
      const Drawn unread = draw(situation, seed, "C", "C", 0);
      for (const Drawn& read : {draw(situation, seed, "H", "C", 0), draw(situation, seed, "C", "C", 1)}) {
        ASSERT_EQ(read.result, human.result);
        ASSERT_EQ(read.summary, human.summary);
        ASSERT_EQ(read.draws, human.draws);
      }
      ASSERT_EQ(unread.result, human.result);
      ASSERT_EQ(unread.summaries, human.summaries);
      ASSERT_EQ(unread.draws, human.draws);
      for (const std::string& text : unread.summary) ASSERT_EQ(text, "");
      for (const std::string& text : human.summary)
        entries += text == "Avalon gains the offensive zone" || text == "Brixton gains the offensive zone";
    }
  // The read results wrote their texts (the comparisons above are not of empty texts).
  EXPECT_GT(entries, 5);
}

// The fixture's skaters with equal rates: 8 shots per 60 minutes, no assists,
// full energy, normal tendency; alternate reality skips the replay calibration,
// so each skater's weight draws exactly four uniform values.
struct ShooterFixture : EngineFixture {
  ShooterFixture() {
    league->Rules.AlternateReality = 1;
    for (int side = 1; side <= 2; ++side)
      for (int k = 1; k <= 6; ++k) {
        state->ShotRates(1, side, k) = 8;
        state->Energy(side, k) = 100;
        state->SidePlayers(side, k).ShotTendency = 3;
      }
    state->OffenseSide = 1;
    state->DefenseSide = 2;
    state->CurrentPlayState = "NEUTRAL-ZONE";
  }
  void ScriptWeights(int skaters) {
    for (int i = 0; i < skaters * 4; ++i) random.ScriptMore(0.99);
  }
};

TEST(ShooterChoice, WeightsAndScriptedDraw) {
  struct Case {
    int passFrom;
    int d, total;
    int entry;
  } cases[] = {
      // forwards 60 each, defencemen 60 x 0.65 = 39: 60 120 180 219 258
      {0, 121, 258, 3},
      {0, 181, 258, 4},
      {0, 120, 258, 2},
      // the passer weighs 0: 60 120 120 159 198
      {3, 121, 198, 4},
  };
  for (const Case& c : cases) {
    ShooterFixture f;
    f.state->PassFromSlot = c.passFrom;
    f.ScriptWeights(c.passFrom ? 4 : 5);
    f.random.ScriptMore(U(1, 2));  // default position
    f.random.ScriptMore(U(c.d, c.total));
    FindShooter(f.game);
    EXPECT_EQ(f.state->CallEntry, c.entry) << "d=" << c.d;
    EXPECT_EQ(f.state->CarrierSlot, c.entry);
    EXPECT_EQ(f.state->SetPlayPosition(c.entry), 5);
    EXPECT_EQ(f.state->CarrierName, f.state->PlayerNames(1, c.entry));
    EXPECT_EQ(f.random.ScriptLeft(), 0u);
  }
}

TEST(ShooterChoice, WeightRules) {
  ShooterFixture f;
  f.random.Script({0.99, 0.99, 0.99, 0.99});
  EXPECT_EQ(ShooterWeight(f.game, 1, 0), 60);
  f.state->Energy(1, 1) = 25;  // 0.8 three times
  f.random.Script({0.99, 0.99, 0.99, 0.99});
  EXPECT_EQ(ShooterWeight(f.game, 1, 0), 30);  // 60 -> 48 -> 38 -> 30, rounded at each step
  f.state->Energy(1, 1) = 100;
  f.state->GoaliePulled(2) = 1;  // forwards 1.2 w + 10, defencemen 0.3 w + 1
  f.random.Script({0.99, 0.99, 0.99, 0.99, 0.99, 0.99, 0.99, 0.99});
  EXPECT_EQ(ShooterWeight(f.game, 1, 0), 82);
  EXPECT_EQ(ShooterWeight(f.game, 4, 0), 13);
  f.state->NoStick(1, 2) = 1;
  f.random.Script({0.99, 0.99, 0.99, 0.99});
  EXPECT_EQ(ShooterWeight(f.game, 2, 0), 0);
}

// The searches read the lost-stick table only while a stick may be lost: a
// stick lost after the table was emptied still takes the skater out.
TEST(ShooterChoice, AStickLostAfterTheEmptyingCounts) {
  struct Case {
    const char* what;
    bool lose;
    long weight;
  };
  const Case cases[] = {{"emptied, none lost", false, 60}, {"lost after the emptying", true, 0}};
  for (const Case& c : cases) {
    ShooterFixture f;
    f.state->ClearLostSticks();
    if (c.lose) f.state->LoseStick(1, 2);
    f.random.Script({0.99, 0.99, 0.99, 0.99});
    EXPECT_EQ(ShooterWeight(f.game, 2, 0), c.weight) << c.what;
  }
}

// A shooter weight keeps what its first steps read of the skater's figures
// under the roster stamp: after a marked change the weight and its draws are
// those of a game that had the change all along.
TEST(ShooterChoice, KeptFiguresFollowAMarkedRoster) {
  struct Case {
    const char* what;
    void (*change)(GameState&);
    int unitPpg;
  };
  const Case cases[] = {
      {"shot rate below the band", [](GameState& s) { s.ShotRates(1, 1, 1) = 5; }, 0},
      {"shot rate above the band", [](GameState& s) { s.ShotRates(1, 1, 1) = 10; }, 0},
      {"assist and goal rates",
       [](GameState& s) {
         s.AssistRates(1, 1, 1) = 5;
         s.GoalRates(1, 1, 1) = 2.5;
       },
       0},
      {"power-play share of the goals",
       [](GameState& s) {
         s.SidePlayers(1, 1).Stats(1).Goals = 20;
         s.SidePlayers(1, 1).Stats(1).PPG = 10;
       },
       4},
  };
  for (const Case& c : cases) {
    ShooterFixture kept, fresh, plain;
    const auto weigh = [&c](ShooterFixture& f) {
      f.random.ClearScript();
      for (int i = 0; i < 30; ++i) f.random.ScriptMore(0.99);
      const long w = ShooterWeight(f.game, 1, c.unitPpg);
      return std::make_pair(w, f.random.ScriptLeft());
    };
    weigh(kept);
    c.change(*kept.state);
    kept.state->WatchRoster(1);
    c.change(*fresh.state);
    const auto outcome = weigh(kept);
    EXPECT_EQ(outcome, weigh(fresh)) << c.what;
    EXPECT_NE(outcome, weigh(plain)) << c.what << ": the change should move the weight or its draws";
  }
}

// The assist search caps an assist rate above 7 without marking the roster:
// the cap itself has the shooter weights work out that skater's kept figures
// again, so his weight and its draws are those of a game where the rate was 7.
TEST(ShooterChoice, KeptFiguresFollowTheAssistSearchCap) {
  const auto weigh = [](ShooterFixture& f) {
    f.random.ClearScript();
    for (int i = 0; i < 30; ++i) f.random.ScriptMore(0.99);
    const long w = ShooterWeight(f.game, 1, 0);
    return std::make_pair(w, f.random.ScriptLeft());
  };
  const auto rate = [](ShooterFixture& f, double value) {
    f.state->AssistRates(1, 1, 1) = value;
    f.state->WatchRoster(1);
  };
  ShooterFixture capped, seven, nine;
  rate(capped, 9);
  weigh(capped);  // keeps his figures at the rate of 9
  capped.random.ClearScript();
  capped.state->CarrierSlot = 2;  // the skater in place 1 may assist
  FindAssists(capped.game);
  ASSERT_EQ(capped.state->AssistRates(1, 1, 1), 7);
  rate(seven, 7);
  rate(nine, 9);
  const auto outcome = weigh(capped);
  EXPECT_EQ(outcome, weigh(seven));
  EXPECT_NE(outcome, weigh(nine)) << "the cap should move the weight or its draws";
  // The next search of the same skaters reads their kept assist weights, which
  // must now stand as a fresh weighing at the rate of 7 finds them (the
  // checking build compares the two at this read).
  capped.random.ClearScript();
  FindAssists(capped.game);
  EXPECT_EQ(capped.state->AssistRates(1, 1, 1), 7);
}

// Figures whose shooter tests turn within the draw's range and whose
// real-season shots are compared, each skater differently: the kept places
// must hold a turn for every test and a weight for every outcome.
void SetTurningShooterFigures(GameState& s) {
  s.OffenseSide = 1;
  s.DefenseSide = 2;
  s.CurrentPlayState = "NEUTRAL-ZONE";
  s.AfterFaceoff = 0;
  s.CarrierSlot = s.PassFromSlot = 0;
  s.Skaters(1) = s.Skaters(2) = 5;
  s.GoaliePulled(1) = s.ExtraAttacker(1) = s.GoaliePulled(2) = 0;
  s.ClearLostSticks();
  for (int k = 1; k <= 6; ++k) {
    s.OnIce(1, k) = k;
    s.Unavailable(1, k) = 0;
    s.ShotRates(1, 1, k) = 6.2 + 0.55 * k;  // inside 6..9, where the shooting test turns
    s.ShotRates(2, 1, k) = 7.5;
    s.AssistRates(1, 1, k) = 1.4 + 0.35 * k;  // across the passing tests' bands
    s.GoalRates(1, 1, k) = 1.1;
    s.Energy(1, k) = 100 - 14 * k;
    PlayerRecord& pl = s.SidePlayers(1, k);
    pl.ShotTendency = static_cast<std::uint8_t>(k == 2 ? 4 : 3);
    StatLine& real = pl.Stats(1);
    real.GP = 80;
    real.Goals = static_cast<std::uint8_t>(10 + k);
    real.PPG = static_cast<std::uint8_t>(k % 3);
    real.SOG = static_cast<std::int16_t>(44 + 9 * k);  // the first settled below, the last above
    pl.Stats(2).SOG = static_cast<std::int16_t>(6 + k);
  }
  s.WatchRoster(1);
}

// The shooter weights kept per skater and per on-ice group: after any change
// a game that chose a shooter before must choose as the weighing of every
// skater at every play does (the generator on a script of the same values
// weighs that way), draw for draw. A writer of a player's figures or
// availability marks the roster, the assist search's cap is noted, and the
// rest is read live at every play.
TEST(ShooterChoice, KeptPlacesFollowEveryChangedFigure) {
  struct Case {
    const char* figure;
    void (*change)(Game&);
    void (*before)(Game&) = nullptr;  // the situation both games start from, when not the usual
  } cases[] = {
      {"shot rate",
       [](Game& g) {
         g.State.ShotRates(1, 1, 3) = 8.8;
         g.State.WatchRoster(1);
       }},
      {"assist rate capped by the assist search",
       [](Game& g) {
         g.State.CarrierSlot = 1;
         FindAssists(g);
         g.State.CarrierSlot = 0;
       },
       [](Game& g) {
         g.State.AssistRates(1, 1, 2) = 9;
         g.State.WatchRoster(1);
       }},
      {"power-play goals of the unit",
       [](Game& g) {
         for (int k = 1; k <= 6; ++k) g.State.SidePlayers(1, k).Stats(1).PPG = 0;
         g.State.WatchRoster(1);
       }},
      {"skater unavailable",
       [](Game& g) {
         g.State.Unavailable(1, 4) = 1;
         g.State.WatchRoster(1);
       }},
      {"teams of different seasons",
       [](Game& g) {
         g.League.Teams(g.State.SideTeam(2)).SeasonYear = 2011;
         g.State.WatchRoster(2);
       }},
      {"passer", [](Game& g) { g.State.PassFromSlot = 3; }},
      {"tired skater", [](Game& g) { g.State.Energy(1, 1) = 45; }},
      {"stick lost", [](Game& g) { g.State.LoseStick(1, 2); }},
      {"replayed shots", [](Game& g) { g.State.SidePlayers(1, 5).Stats(2).SOG = 2; }},
      {"another skater on the ice", [](Game& g) { g.State.OnIce(1, 2) = 6; }},
      {"the first group back after another", [](Game& g) { g.State.OnIce(1, 2) = 2; },
       [](Game& g) { g.State.OnIce(1, 2) = 6; }},
      {"extra attacker",
       [](Game& g) {
         g.State.GoaliePulled(1) = 1;
         g.State.ExtraAttacker(1) = 1;
       }},
      {"even strength after a power play", [](Game& g) { g.State.Skaters(2) = 5; },
       [](Game& g) { g.State.Skaters(2) = 4; }},
  };
  for (const Case& c : cases) {
    EngineFixture kept;
    EngineFixture scripted;
    for (int seed = 1; seed <= 100; ++seed) {
      SetTurningShooterFigures(*kept.state);
      kept.league->Teams(kept.state->SideTeam(2)).SeasonYear = 2010;
      if (c.before != nullptr) c.before(kept.game);
      FindShooter(kept.game);  // keeps the weights of the figures before the change
      kept.random.Seed(static_cast<std::uint64_t>(seed));
      const std::uint64_t keptBefore = kept.random.Draws();
      c.change(kept.game);
      FindShooter(kept.game);

      SetTurningShooterFigures(*scripted.state);
      scripted.league->Teams(scripted.state->SideTeam(2)).SeasonYear = 2010;
      if (c.before != nullptr) c.before(scripted.game);
      scripted.random.ClearScript();
      scripted.random.Seed(static_cast<std::uint64_t>(seed));
      RandomState ahead = scripted.random;
      for (int i = 0; i < 3000; ++i) scripted.random.ScriptMore(ahead.Rnd());
      const std::uint64_t scriptedBefore = scripted.random.Draws();
      c.change(scripted.game);
      FindShooter(scripted.game);

      ASSERT_EQ(kept.state->CarrierSlot, scripted.state->CarrierSlot) << c.figure << ", seed " << seed;
      ASSERT_EQ(kept.state->CallEntry, scripted.state->CallEntry) << c.figure << ", seed " << seed;
      ASSERT_EQ(kept.random.Draws() - keptBefore, scripted.random.Draws() - scriptedBefore)
          << c.figure << ", seed " << seed;
    }
  }
}

#ifdef KVX_CHECK_WATCHES
// A skater's shot rate changed without marking the roster stops the checking
// build's next weighing instead of leaving a stale weight in play.
TEST(ShooterChoiceDeathTest, AFigureChangedWithoutAMarkIsCaught) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        ShooterFixture f;
        ShooterWeight(f.game, 1, 0);
        f.state->ShotRates(1, 1, 1) = 5;
        ShooterWeight(f.game, 1, 0);
      },
      "shooter weights: .* changed without WatchRoster");
}
#endif

// Whether a side plays its opponent's season (and no draft team) is kept under
// both sides' roster stamps and team numbers: a team load marks its side, and a
// side may be pointed at another team; a number outside the table is not kept.
// The calibration reads the same facts.
TEST(SeasonMatch, KeptAnswerFollowsTeamLoadsAndTeamNumbers) {
  struct Case {
    const char* what;
    void (*change)(GameState&, LeagueData&);
    std::array<int, 2> expected;  // sides 1 and 2
  };
  const Case cases[] = {
      {"nothing changed", [](GameState&, LeagueData&) {}, {1, 1}},
      {"the home team loaded with another season",
       [](GameState& s, LeagueData& league) {
         league.Teams(20).SeasonYear = 2011;
         s.WatchRoster(2);
       },
       {0, 0}},
      {"the visitors loaded as a draft team",
       [](GameState& s, LeagueData& league) {
         league.Teams(10).TeamType = "D";
         s.WatchRoster(1);
       },
       {0, 1}},
      {"the home side names another team, unmarked",
       [](GameState& s, LeagueData& league) {
         league.Teams(30).SeasonYear = 2009;
         s.SideTeam(2) = 30;
       },
       {0, 0}},
      {"a team number outside the table", [](GameState& s, LeagueData&) { s.SideTeam(2) = 0; }, {-1, -1}},
  };
  for (const Case& c : cases) {
    EngineFixture f;
    for (const int side : {1, 2}) EXPECT_EQ(SameSeasonTeams(*f.state, *f.league, side), 1) << c.what;
    c.change(*f.state, *f.league);
    for (const int side : {1, 2}) {
      EXPECT_EQ(SameSeasonTeams(*f.state, *f.league, side), c.expected[side - 1]) << c.what << ", side " << side;
      EXPECT_EQ(SameSeasonTeams(*f.state, *f.league, side), c.expected[side - 1]) << c.what << ", side " << side;
      f.state->OffenseSide = side;
      const CalibrationTeams teams = CalibrationTeamsOf(f.game);
      if (c.expected[side - 1] >= 0) {
        EXPECT_EQ(teams.SameEra && !teams.DraftWithPuck, c.expected[side - 1] == 1);
      }
    }
  }
}

#ifdef KVX_CHECK_WATCHES
// A team's season changed without a team load stops the checking build at the
// next question instead of leaving the shot choices a stale answer.
TEST(SeasonMatchDeathTest, ASeasonChangedWithoutATeamLoadIsCaught) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        EngineFixture f;
        SameSeasonTeams(*f.state, *f.league, 1);
        f.league->Teams(20).SeasonYear = 2011;
        SameSeasonTeams(*f.state, *f.league, 1);
      },
      "season match: a team's records changed without a team load");
}
#endif

// A shooter's real-shots step (two draws) is taken only where both teams play
// one season, the shooter's own team is no draft team and the alternate rules
// are off. The answer comes from the game's kept season match: after a first
// weighing the step must follow a team load, a side pointed at another team
// and the rules, as a fresh weighing reads them.
TEST(ShooterChoice, RealShotsStepFollowsTheTeamsSeasons) {
  struct Case {
    const char* what;
    void (*change)(GameState&, LeagueData&);
    int draws;  // -1: the records are read and fail as a checked read
  };
  const Case cases[] = {
      {"one season", [](GameState&, LeagueData&) {}, 6},
      {"the defence loaded with another season",
       [](GameState& s, LeagueData& league) {
         league.Teams(20).SeasonYear = 2011;
         s.WatchRoster(2);
       },
       4},
      {"the shooter's team loaded as a draft team",
       [](GameState& s, LeagueData& league) {
         league.Teams(10).TeamType = "D";
         s.WatchRoster(1);
       },
       4},
      {"the defence loaded as a draft team",
       [](GameState& s, LeagueData& league) {
         league.Teams(20).TeamType = "D";
         s.WatchRoster(2);
       },
       6},
      {"the shooter's side names a team of another season, unmarked",
       [](GameState& s, LeagueData& league) {
         league.Teams(30).SeasonYear = 2009;
         s.SideTeam(1) = 30;
       },
       4},
      {"the alternate rules", [](GameState&, LeagueData& league) { league.Rules.AlternateReality = 1; }, 4},
      {"the defence's team number outside the table", [](GameState& s, LeagueData&) { s.SideTeam(2) = 0; }, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EngineFixture f;
    f.state->OffenseSide = 1;
    f.state->DefenseSide = 2;
    for (int k = 1; k <= 6; ++k) {
      f.state->ShotRates(1, 1, k) = 8;
      f.state->ShotRates(2, 1, k) = 8;
      f.state->Energy(1, k) = 100;
      f.state->SidePlayers(1, k).ShotTendency = 3;
    }
    const auto draws = [&f] {
      f.random.ClearScript();
      for (int i = 0; i < 20; ++i) f.random.ScriptMore(0.99);
      ShooterWeight(f.game, 1, 0);
      return 20 - static_cast<int>(f.random.ScriptLeft());
    };
    ASSERT_EQ(draws(), 6);
    c.change(*f.state, *f.league);
    if (c.draws < 0) {
      EXPECT_THROW(draws(), std::out_of_range);
    } else {
      EXPECT_EQ(draws(), c.draws);
    }
  }
}

TEST(ShooterChoice, AfterFaceoffDrawForwardAndBack) {
  ShooterFixture f;
  f.state->AfterFaceoff = 1;
  f.state->FaceoffStrategy = "DRAW FORWARD";
  f.ScriptWeights(5);
  f.random.ScriptMore(U(1, 2));
  f.random.ScriptMore(U(200, 258));  // position 4 by the weights ...
  f.random.ScriptMore(U(2, 3));      // ... overruled: the centre, at spot "Behind"
  FindShooter(f.game);
  EXPECT_EQ(f.state->CarrierSlot, 2);
  EXPECT_EQ(f.state->SetPlayPosition(2), 1);

  ShooterFixture g;
  g.state->AfterFaceoff = 1;
  g.state->FaceoffStrategy = "DRAW BACK";
  g.ScriptWeights(5);
  g.random.ScriptMore(U(1, 2));
  g.random.ScriptMore(U(1, 258));
  g.random.ScriptMore(U(2, 2));  // the right defenceman, at spot "Out"
  FindShooter(g.game);
  EXPECT_EQ(g.state->CarrierSlot, 5);
  EXPECT_EQ(g.state->SetPlayPosition(5), 5);
}

TEST(ShooterChoice, SidesWithNobodyEligibleEnd) {
  {
    EngineFixture f;  // nobody on the ice
    for (int p = 1; p <= 6; ++p) f.state->OnIce(1, p) = 0;
    FindShooter(f.game);
    EXPECT_EQ(f.state->CarrierSlot, 0);
    FindAssists(f.game);
    EXPECT_EQ(f.state->AssistSlot1, 0);
    EXPECT_EQ(f.state->AssistSlot2, 0);
    FindPassingPair(f.game);
    EXPECT_EQ(f.state->PassReceiverSlot, 0);
  }
  {
    EngineFixture f;  // everybody unavailable: a skater on the ice still carries
    for (int k = 1; k <= 6; ++k) f.state->Unavailable(1, k) = 1;
    FindShooter(f.game);
    EXPECT_GE(f.state->CallEntry, 1);
    EXPECT_LE(f.state->CallEntry, 5);
    FindAssists(f.game);
    EXPECT_EQ(f.state->AssistSlot1, 0);
  }
  {
    EngineFixture f;  // only the carrier on the ice
    for (int p = 2; p <= 6; ++p) f.state->OnIce(1, p) = 0;
    f.state->CarrierSlot = 1;
    FindAssists(f.game);
    EXPECT_EQ(f.state->AssistSlot1, 0);
    EXPECT_EQ(f.state->AssistSlot2, 0);
  }
}

// The pass search reads a drawn skater's slot as the tables do: a slot past
// the roster stops the search, the roster's last slot is a skater, and a slot
// below 1 is an empty place that the search passes over. The receiver's
// position is the first that holds him (the last slot stands in every place).
TEST(PassingPair, SlotsOnTheIceAreReadAsTheTablesReadThem) {
  struct Case {
    const char* what;
    int slot;      // in places 2..5
    int first;     // in place 1
    int receiver;  // expected; -1 for a throw
  };
  const Case cases[] = {
      {"past the roster", kRosterSlots + 1, kRosterSlots + 1, -1},
      {"the roster's last slot", kRosterSlots, kRosterSlots, kRosterSlots},
      {"below the first slot", -2, 3, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EngineFixture f;
    f.random.Seed(5);
    f.state->OnIce(1, 1) = c.first;
    for (int p = 2; p <= 5; ++p) f.state->OnIce(1, p) = c.slot;
    if (c.receiver < 0) {
      EXPECT_THROW(FindPassingPair(f.game), std::out_of_range);
    } else {
      FindPassingPair(f.game);
      EXPECT_EQ(f.state->PassReceiverSlot, c.receiver);
      EXPECT_EQ(f.state->ReceiverPosition, 1);
      EXPECT_EQ(f.state->OnIceIndex, 1);
    }
  }
}

// The sixth place is drawn only with an extra attacker: without one, whatever
// it holds (here a slot past the roster) leaves the search as it is with the
// place empty, draw for draw.
TEST(PassingPair, TheSixthPlaceCountsOnlyWithAnExtraAttacker) {
  for (int seed = 1; seed <= 20; ++seed) {
    EngineFixture empty, stale;
    for (EngineFixture* f : {&empty, &stale}) f->random.Seed(static_cast<std::uint64_t>(seed));
    empty.state->OnIce(1, 6) = 0;
    stale.state->OnIce(1, 6) = kRosterSlots + 1;
    FindPassingPair(empty.game);
    ASSERT_NO_THROW(FindPassingPair(stale.game)) << "seed " << seed;
    EXPECT_EQ(stale.state->PassReceiverSlot, empty.state->PassReceiverSlot) << "seed " << seed;
    EXPECT_EQ(stale.random.Draws(), empty.random.Draws()) << "seed " << seed;
  }
}

// With every skater's stick gone no weight is positive, so each attempt's
// default place (the third or fourth, drawn just before the choice) decides;
// from the 500th attempt a skater without his stick may carry. The carrier is
// the default drawn by that attempt: its draw is the one before the last.
TEST(ShooterChoice, WithoutAPositiveWeightTheDrawnDefaultCarries) {
  for (int seed = 1; seed <= 30; ++seed) {
    EngineFixture f;
    f.random.Seed(seed);
    for (int k = 1; k <= 6; ++k) f.state->NoStick(1, k) = 1;
    RandomState expected = f.random;
    const std::uint64_t before = f.random.Draws();
    FindShooter(f.game);
    ASSERT_EQ(f.state->ShooterAttempts, 500) << "seed " << seed;
    expected.Skip(f.random.Draws() - before - 2);
    const int place = RandomInt(expected, 2) + 3;
    EXPECT_EQ(f.state->CallEntry, place) << "seed " << seed;
    EXPECT_EQ(f.state->CarrierSlot, f.state->OnIce(1, place)) << "seed " << seed;
  }
}

// The searches take short ways around draws (runs of the generator, draws
// their figures settle passed over); the generator fed the same values as a
// script takes each value as drawn, and must choose alike after as many draws.
TEST(ShooterChoice, RunsChooseWhatTheScriptedGeneratorChooses) {
  struct Case {
    const char* what;
    void (*search)(Game&);
  };
  const Case cases[] = {{"shooter", FindShooter}, {"assists", FindAssists}, {"passing pair", FindPassingPair}};
  // The manpower steps of the weights draw only off even strength.
  struct Situation {
    const char* what;
    void (*set)(GameState&);
  };
  const Situation situations[] = {
      {"even strength", [](GameState&) {}},
      {"a man more", [](GameState& s) { s.Skaters(2) = 4; }},
      {"a man less", [](GameState& s) { s.Skaters(1) = 4; }},
      {"extra attacker", [](GameState& s) {
         s.GoaliePulled(1) = 1;
         s.ExtraAttacker(1) = 1;
       }},
      {"the defence's goalie pulled", [](GameState& s) { s.GoaliePulled(2) = 1; }},
  };
  for (const Case& c : cases) {
    for (const Situation& situation : situations) {
      // One pair of games a situation (a game is costly to set up): what a
      // search leaves behind is the same in both while they agree.
      EngineFixture run, scripted;
      for (int seed = 1; seed <= 30; ++seed) {
        scripted.random.ClearScript();
        for (EngineFixture* f : {&run, &scripted}) {
          f->random.Seed(static_cast<std::uint64_t>(seed));
          // Rates on both sides of the draws' bands, a carrier, and now and
          // then a skater without his stick.
          for (int k = 1; k <= 6; ++k) {
            f->state->AssistRates(1, 1, k) = 0.9 * k;
            f->state->ShotRates(1, 1, k) = 2.0 * k;
            f->state->ShotRates(2, 1, k) = 1.5 * k + seed % 4;
            f->state->GoalRates(1, 1, k) = 0.3 * k;
            f->state->Energy(1, k) = 20 + 15 * k;
            PlayerRecord& pl = f->state->SidePlayers(1, k);
            pl.ShotTendency = static_cast<std::uint8_t>(1 + k % 5);
            StatLine& real = pl.Stats(1);
            real.GP = 70;
            real.Goals = static_cast<std::uint8_t>(5 * k);
            real.PPG = static_cast<std::uint8_t>(2 * k);
            real.SHG = static_cast<std::uint8_t>(k % 3);
            real.SOG = static_cast<std::int16_t>(30 + 12 * k);
            StatLine& replay = pl.Stats(2);
            replay.GP = static_cast<std::uint8_t>(5 + seed % 9);
            replay.PPG = static_cast<std::uint8_t>(k % 4);
            replay.SHG = static_cast<std::uint8_t>(k % 2);
            replay.SOG = static_cast<std::int16_t>(4 + k);
          }
          f->state->CarrierSlot = 2;
          f->state->NoStick(1, 4) = seed % 3 == 0 ? 1 : 0;
          situation.set(*f->state);
        }
        RandomState ahead = run.random;
        for (int i = 0; i < 6000; ++i) scripted.random.ScriptMore(ahead.Rnd());
        const std::uint64_t runBefore = run.random.Draws(), scriptedBefore = scripted.random.Draws();
        c.search(run.game);
        c.search(scripted.game);
        const auto chosen = [](const GameState& s) {
          return std::array{s.CarrierSlot, s.CallEntry, s.AssistSlot1, s.AssistSlot2, s.ScreenerSlot, s.PassReceiverSlot};
        };
        EXPECT_EQ(chosen(*run.state), chosen(*scripted.state)) << c.what << ", " << situation.what << ", seed " << seed;
        EXPECT_EQ(run.random.Draws() - runBefore, scripted.random.Draws() - scriptedBefore)
            << c.what << ", " << situation.what << ", seed " << seed;
      }
    }
  }
}

TEST(Assists, NeverTheScorerOrThePasserAndRushRules) {
  for (int seed = 1; seed <= 40; ++seed) {
    EngineFixture f;
    f.random.Seed(seed);
    for (int k = 1; k <= 5; ++k) f.state->AssistRates(1, 1, k) = k;
    f.state->CarrierSlot = 2;
    f.state->PassFromSlot = 3;
    FindAssists(f.game);
    const GameState& s = *f.state;
    EXPECT_NE(s.AssistSlot1, 2);
    EXPECT_NE(s.AssistSlot1, 3);
    EXPECT_NE(s.AssistSlot2, 2);
    EXPECT_NE(s.AssistSlot2, 3);
    if (s.AssistSlot2 > 0) {
      EXPECT_NE(s.AssistSlot2, s.AssistSlot1);
      EXPECT_GT(s.AssistSlot1, 0);
    }
    EXPECT_LE(f.state->AssistRates(1, 1, 5), 7);
  }
  EngineFixture f;
  f.state->CurrentRush = "1-0";
  f.state->AssistSlot1 = 3;
  PickAssists(f.game);
  EXPECT_EQ(f.state->AssistSlot1, 0);
  EXPECT_EQ(f.state->AssistSlot2, 0);
  for (int seed = 1; seed <= 20; ++seed) {
    EngineFixture g;
    g.random.Seed(seed);
    g.state->CurrentRush = "2-1";
    g.state->CarrierSlot = 1;
    PickAssists(g.game);
    EXPECT_EQ(g.state->AssistSlot2, 0);
    EXPECT_NE(g.state->AssistSlot1, 1);
  }
}

// Figures whose assist tests are all settled by their bounds, so the weights
// are kept; the fourth skater has the best assist rate on the ice, above the
// band the tests read. No carrier is set.
void SetSettledAssistFigures(GameState& s) {
  const double assists[6] = {0, 1.0, 1.5, 1.8, 5.0, 1.2};
  for (int k = 1; k <= 5; ++k) {
    s.AssistRates(1, 1, k) = assists[k];
    s.AssistRates(2, 1, k) = 0;
    s.GoalRates(1, 1, k) = 0.3;
    s.ShotRates(1, 1, k) = 5;
    s.SidePlayers(1, k).Year = 2010;
    s.SidePlayers(1, k).Stats(2).GP = 0;
  }
  s.CarrierSlot = 0;
  s.WatchRoster(1);  // figures a team load would give
}

// A skater who is unavailable or has lost his stick weighs nothing, so a choice
// that anyone wins never takes him, with settled rates or with rates whose
// tests need drawn values, and whoever carries the puck. Taken as he is, he
// would be credited.
TEST(Assists, NeverOneUnavailableOrWithoutHisStick) {
  struct Case {
    const char* who;
    void (*leaveOut)(GameState&);
  } cases[] = {
      {"unavailable",
       [](GameState& s) {
         s.Unavailable(1, 4) = 1;
         s.WatchRoster(1);
       }},
      {"without his stick", [](GameState& s) { s.LoseStick(1, 4); }},
  };
  for (const Case& c : cases) {
    for (const bool settled : {true, false}) {
      EngineFixture f;
      GameState& s = *f.state;
      SetSettledAssistFigures(s);
      if (!settled) {
        for (int k = 1; k <= 5; ++k) s.AssistRates(1, 1, k) = 0.6 * k;
        s.WatchRoster(1);
      }
      s.ClearLostSticks();
      c.leaveOut(s);
      for (int seed = 1; seed <= 60; ++seed) {
        f.random.Seed(seed);
        s.CarrierSlot = seed % 3 == 0 ? 0 : 1 + seed % 5;
        FindAssists(f.game);
        EXPECT_NE(s.AssistSlot1, 4) << c.who << ", settled " << settled << ", seed " << seed;
        EXPECT_NE(s.AssistSlot2, 4) << c.who << ", settled " << settled << ", seed " << seed;
        if (s.AssistSlot1 > 0) {
          EXPECT_NE(s.AssistSlot1, s.CarrierSlot) << c.who << ", seed " << seed;
        }
      }
    }
  }
}

// With every stick lost nobody weighs anything, kept weights or not: the
// primary choice takes its default, the third or fourth place, whose skater
// hands over to the fifth, the last one the hand-over looks at.
TEST(Assists, NobodyArmedTakesTheDefaultHandedOver) {
  for (const bool kept : {true, false}) {
    EngineFixture f;
    GameState& s = *f.state;
    SetSettledAssistFigures(s);
    if (!kept) {
      for (int k = 1; k <= 5; ++k) s.AssistRates(1, 1, k) = 0.6 * k;
      s.WatchRoster(1);
    }
    s.CarrierSlot = 1;
    s.ClearLostSticks();
    for (int k = 1; k <= 5; ++k) s.LoseStick(1, k);
    for (int seed = 1; seed <= 30; ++seed) {
      f.random.Seed(seed);
      FindAssists(f.game);
      EXPECT_EQ(s.ScreenerSlot, 5) << "kept " << kept << ", seed " << seed;
      EXPECT_EQ(s.AssistSlot1, 5) << "kept " << kept << ", seed " << seed;
    }
  }
}

// Forgets every kept assist weight, of each skater and of each group, as a new
// game starts without them.
void ForgetKeptAssistWeights(GameState& s) {
  s.AssistWeights.Fill({});
  s.SecondAssistWeights.Fill({});
  for (auto& side : s.AssistUnitMemos)
    for (GameState::AssistUnitMemo& unit : side) unit.Used = false;
}

// Assist weights are kept between calls with the figures they were worked out
// from: after any figure changes, a game that picked assists before must pick
// as a fresh one does, draw for draw. A writer of a player's rates, record or
// availability marks the roster, a writer of this game's assists notes them and
// a lost stick goes through LoseStick; the situation of the play and who else
// is left out of it need no mark.
TEST(Assists, KeptWeightsFollowEveryChangedFigure) {
  const auto setUp = [](GameState& s) {
    SetSettledAssistFigures(s);
    s.Skaters(2) = 5;
    s.PassFromSlot = 0;
    s.GoaliePulled(1) = s.ExtraAttacker(1) = 0;
    for (int p = 1; p <= 6; ++p) {
      s.OnIce(1, p) = p;
      s.Unavailable(1, p) = 0;
      s.NoStick(1, p) = 0;
    }
  };
  struct Case {
    const char* figure;
    void (*change)(GameState&);
    void (*before)(GameState&) = nullptr;  // the situation both games start from, when not the usual
  } cases[] = {
      {"own assist rate",
       [](GameState& s) {
         s.AssistRates(1, 1, 2) = 4.5;
         s.WatchRoster(1);
       }},
      {"goal rate",
       [](GameState& s) {
         s.GoalRates(1, 1, 4) = 3.0;
         s.WatchRoster(1);
       }},
      {"shot rate",
       [](GameState& s) {
         s.ShotRates(1, 1, 4) = 13;
         s.WatchRoster(1);
       }},
      {"replay rate and games",
       [](GameState& s) {
         s.AssistRates(2, 1, 4) = 9;
         s.SidePlayers(1, 4).Stats(2).GP = 10;
         s.WatchRoster(1);
       }},
      {"year",
       [](GameState& s) {
         s.SidePlayers(1, 4).Year = 1960;
         s.WatchRoster(1);
       }},
      {"carrier set", [](GameState& s) { s.CarrierSlot = 1; }},
      {"another carrier", [](GameState& s) { s.CarrierSlot = 4; },
       [](GameState& s) { s.CarrierSlot = 2; }},
      {"passer", [](GameState& s) { s.PassFromSlot = 4; }},
      {"skater unavailable",
       [](GameState& s) {
         s.Unavailable(1, 4) = 1;
         s.WatchRoster(1);
       }},
      {"skater available again",
       [](GameState& s) {
         s.Unavailable(1, 4) = 0;
         s.WatchRoster(1);
       },
       [](GameState& s) {
         s.Unavailable(1, 4) = 1;
         s.WatchRoster(1);
       }},
      {"stick lost", [](GameState& s) { s.NoStick(1, 4) = 1; }},
      {"stick lost after the sticks were cleared", [](GameState& s) { s.LoseStick(1, 4); },
       [](GameState& s) { s.ClearLostSticks(); }},
      {"sticks cleared", [](GameState& s) { s.ClearLostSticks(); },
       [](GameState& s) { s.LoseStick(1, 2); }},
      {"another skater on the ice", [](GameState& s) { s.OnIce(1, 2) = 6; }},
      // The group a side looked up last is taken without its key: one coming
      // back after another must find its own entry again.
      {"the first group back after another", [](GameState& s) { s.OnIce(1, 2) = 2; },
       [](GameState& s) { s.OnIce(1, 2) = 6; }},
      {"extra attacker", [](GameState& s) {
         s.GoaliePulled(1) = 1;
         s.ExtraAttacker(1) = 1;
         s.OnIce(1, 6) = 6;
       }},
      {"power play", [](GameState& s) { s.Skaters(2) = 4; }},
      {"best rate on the ice",
       [](GameState& s) {
         s.AssistRates(1, 1, 4) = 2.2;
         s.WatchRoster(1);
       }},
      // The best rate is kept by where it lies against the band of its tests:
      // within the same side the kept weights serve, into the band they must not.
      {"best rate on the ice, higher still",
       [](GameState& s) {
         s.AssistRates(1, 1, 4) = 6.5;
         s.WatchRoster(1);
       }},
      {"best rate on the ice, into its band",
       [](GameState& s) {
         s.AssistRates(1, 1, 4) = 3.2;
         s.WatchRoster(1);
       }},
      {"assists of this game",
       [](GameState& s) {
         s.SidePlayers(1, 3).Stats(3).Assists = 3;
         s.NoteAssistsChanged(1);
       }},
      {"assists of this game of two skaters, the first and the last place",
       [](GameState& s) {
         s.SidePlayers(1, 1).Stats(3).Assists = 4;
         s.SidePlayers(1, 5).Stats(3).Assists = 3;
         s.NoteAssistsChanged(1);
       }},
      {"replay rate close to the real one",
       [](GameState& s) {
         s.AssistRates(2, 1, 5) = 1.25;
         s.SidePlayers(1, 5).Stats(2).GP = 10;
         s.WatchRoster(1);
       }},
      {"defenceman up front on the power play",
       [](GameState& s) {
         s.SidePlayers(1, 3).Position(4) = 0;
         s.WatchRoster(1);
       },
       [](GameState& s) {
         s.Skaters(2) = 4;
         s.SidePlayers(1, 3).Position(4) = 1;
       }},
  };
  for (const Case& c : cases) {
    EngineFixture kept;
    EngineFixture fresh;
    for (int seed = 1; seed <= 100; ++seed) {
      setUp(*kept.state);
      if (c.before != nullptr) c.before(*kept.state);
      FindAssists(kept.game);  // works the weights out from the figures before the change
      kept.random.Seed(seed);
      c.change(*kept.state);
      FindAssists(kept.game);

      setUp(*fresh.state);
      if (c.before != nullptr) c.before(*fresh.state);
      ForgetKeptAssistWeights(*fresh.state);  // nothing kept: as a new game
      fresh.random.Seed(seed);
      c.change(*fresh.state);
      FindAssists(fresh.game);

      ASSERT_EQ(kept.state->AssistSlot1, fresh.state->AssistSlot1) << c.figure << ", seed " << seed;
      ASSERT_EQ(kept.state->AssistSlot2, fresh.state->AssistSlot2) << c.figure << ", seed " << seed;
      // The drawn secondary position, before the completion may drop the assist.
      ASSERT_EQ(kept.state->ScreenerSlot2, fresh.state->ScreenerSlot2) << c.figure << ", seed " << seed;
      ASSERT_EQ(kept.random.Draws(), fresh.random.Draws()) << c.figure << ", seed " << seed;
    }
  }
}

// Capping an assist rate marks no roster, yet it can change who has the best
// rate on the ice, which every kept weight of the group was read with: of two
// skaters above the cap, the one left out of a play (the carrier, the passer)
// keeps his rate while the other is capped to 7, below him; and a rate of
// exactly 7 in an earlier place takes the best from a capped one, the first
// of equal rates being the best. A later play of the group must then pick as
// a game that kept nothing does, with the rates the cap left, draw for draw.
TEST(Assists, KeptWeightsFollowACapThatMovesTheBestRate) {
  struct Play {
    int carrier, passer;
  };
  struct Case {
    const char* what;
    std::array<double, 6> rates;  // by slot, slot k playing place k
    int capped, uncapped;         // who the first play caps, and who it leaves above him (the best after it)
    Play first, later;
  } cases[] = {
      {"the best capped, the carrier above the cap", {0, 1.0, 9.0, 1.8, 7.5, 1.2}, 2, 4, {4, 0}, {4, 0}},
      {"the carrier above the cap, then free to assist", {0, 1.0, 9.0, 1.8, 7.5, 1.2}, 2, 4, {4, 0}, {1, 0}},
      {"the passer above the cap, no carrier", {0, 9.0, 1.5, 7.2, 1.8, 1.2}, 1, 3, {0, 3}, {0, 3}},
      {"an earlier rate of exactly 7", {0, 1.0, 7.0, 1.8, 9.0, 1.2}, 4, 2, {1, 0}, {1, 0}},
      // Capping the only rate above 7 leaves the best where it was.
      {"one rate above the cap", {0, 1.0, 9.0, 1.8, 5.0, 1.2}, 2, 4, {4, 0}, {4, 0}},
  };
  const auto setUp = [](GameState& s, const Case& c, const Play& play) {
    for (int k = 1; k <= 5; ++k) {
      s.AssistRates(1, 1, k) = c.rates[static_cast<std::size_t>(k)];
      s.AssistRates(2, 1, k) = 0;
      s.GoalRates(1, 1, k) = 0.3;
      s.ShotRates(1, 1, k) = 5;
      s.SidePlayers(1, k).Year = 2010;
      s.SidePlayers(1, k).Stats(2).GP = 0;
    }
    s.WatchRoster(1);
    s.CarrierSlot = play.carrier;
    s.PassFromSlot = play.passer;
  };
  const auto nextPlay = [](GameState& s, const Play& play) {
    s.CarrierSlot = play.carrier;
    s.PassFromSlot = play.passer;
  };
  for (const Case& c : cases) {
    for (int seed = 1; seed <= 200; ++seed) {
      EngineFixture kept;
      setUp(*kept.state, c, c.first);
      kept.random.Seed(static_cast<std::uint64_t>(seed) + 1000);
      FindAssists(kept.game);  // caps the rate, keeping the group's weights read with the best before it
      ASSERT_EQ(kept.state->AssistRates(1, 1, c.capped), 7) << c.what;
      ASSERT_EQ(kept.state->AssistRates(1, 1, c.uncapped), c.rates[static_cast<std::size_t>(c.uncapped)]) << c.what;
      kept.random.Seed(static_cast<std::uint64_t>(seed));
      nextPlay(*kept.state, c.later);
      FindAssists(kept.game);

      EngineFixture fresh;
      setUp(*fresh.state, c, c.first);
      fresh.random.Seed(static_cast<std::uint64_t>(seed) + 1000);
      FindAssists(fresh.game);
      ForgetKeptAssistWeights(*fresh.state);  // nothing kept, the rates as the cap left them
      fresh.random.Seed(static_cast<std::uint64_t>(seed));
      nextPlay(*fresh.state, c.later);
      FindAssists(fresh.game);

      ASSERT_EQ(kept.state->AssistSlot1, fresh.state->AssistSlot1) << c.what << ", seed " << seed;
      ASSERT_EQ(kept.state->AssistSlot2, fresh.state->AssistSlot2) << c.what << ", seed " << seed;
      ASSERT_EQ(kept.state->ScreenerSlot, fresh.state->ScreenerSlot) << c.what << ", seed " << seed;
      ASSERT_EQ(kept.state->ScreenerSlot2, fresh.state->ScreenerSlot2) << c.what << ", seed " << seed;
      ASSERT_EQ(kept.random.Draws(), fresh.random.Draws()) << c.what << ", seed " << seed;
    }
  }
}

// The search's completion reads the side's team record, kept with a group's
// weights: a team load that changes the record (or gives the side another
// team) marks the roster, and a game that picked assists before must then
// pick as a fresh one does, draw for draw. From no games played and no assists
// per goal, each change turns the completion's draws.
TEST(Assists, KeptTeamFiguresFollowATeamLoad) {
  struct Case {
    const char* figure;
    void (*load)(LeagueData&, GameState&);
  } cases[] = {
      {"games played", [](LeagueData& league, GameState&) {
         league.Teams(10).Wins = 4;
         league.Teams(10).Losses = 3;
       }},
      {"the era of the team's season", [](LeagueData& league, GameState&) {
         league.EraTable(1990).AstperGoal = 1.5;
         league.Teams(10).SeasonYear = 1990;
       }},
      {"another team", [](LeagueData& league, GameState& s) {
         league.Teams(30) = league.Teams(10);
         league.Teams(30).Wins = 6;
         league.Teams(30).Losses = 2;
         league.EraTable(1980).AstperGoal = 1.7;
         league.Teams(30).SeasonYear = 1980;
         s.SideTeam(1) = 30;
       }},
  };
  for (const Case& c : cases) {
    for (int seed = 1; seed <= 60; ++seed) {
      EngineFixture kept;
      SetSettledAssistFigures(*kept.state);
      FindAssists(kept.game);  // keeps the group's weights with the record before the load
      kept.random.Seed(seed);
      c.load(*kept.league, *kept.state);
      kept.state->WatchRoster(1);
      FindAssists(kept.game);

      EngineFixture fresh;
      SetSettledAssistFigures(*fresh.state);
      fresh.random.Seed(seed);
      c.load(*fresh.league, *fresh.state);
      fresh.state->WatchRoster(1);
      FindAssists(fresh.game);

      ASSERT_EQ(kept.state->AssistSlot2, fresh.state->AssistSlot2) << c.figure << ", seed " << seed;
      ASSERT_EQ(kept.random.Draws(), fresh.random.Draws()) << c.figure << ", seed " << seed;
    }
  }
}

// A search whose assists nothing reads is passed over: it must leave the
// generator where the search leaves it, cap the same assist rates and set the
// same primary place, so that the next search finds what it finds after the
// whole one. Situations are drawn across what turns the search's draws: the
// rates (settled or drawn weights, rates capped at 7), who is on the ice, an
// empty place, an extra attacker, the carrier, the passer, a skater out or
// without his stick (down to nobody who can assist), the manpower, the team's
// games and era, the alternate rules, and weights kept from earlier searches.
TEST(Assists, PassedOverLeavesWhatTheSearchLeaves) {
  constexpr int kSlots = 14;  // skaters 1..5 and 7..14; slot 6 is the goalie
  EngineFixture searched, passed;
  for (EngineFixture* f : {&searched, &passed})
    for (int side = 1; side <= 2; ++side)
      for (int k = 7; k <= kSlots; ++k) {
        PlayerRecord& p = f->state->SidePlayers(side, k);
        p.Team = static_cast<std::int16_t>(side * 10);
        p.Position(k % 3 == 0 ? 4 : 1 + k % 3) = 1;
        p.LastName = "Extra" + std::to_string(side) + std::to_string(k);
        f->state->PlayerNames(side, k) = p.LastName.Text();
      }
  std::mt19937 pick(20261219);
  const auto below = [&pick](int n) { return static_cast<int>(pick() % static_cast<unsigned>(n)); };
  const auto chance = [&below](int percent) { return below(100) < percent; };
  const auto skaterSlot = [&below] {
    const int k = 1 + below(kSlots - 1);
    return k >= 6 ? k + 1 : k;
  };
  constexpr double kRates[] = {0, 0.5, 1.2, 2.2, 2.7, 3.4, 4.1, 5.5, 6.8};
  constexpr double kEraAssists[] = {0.9, 1.2, 1.45, 1.6, 1.72};
  // A skater's rates, goal and shot rates, this game's assists and year; the
  // team's games and era. Both sides are given the same.
  std::array<std::array<double, 6>, kSlots + 1> figures{};
  int wins = 0, losses = 0, year = 2010;
  double eraAssists = 1.6;
  int passedOver = 0, capped = 0, drawnGames = 0, nobodyToAssist = 0;
  for (int situation = 1; situation <= 3000; ++situation) {
    const int S = 1 + below(2), D = GameState::OtherSide(S);
    // Now and then new figures, which the kept weights must follow.
    const bool newFigures = situation <= 2 || chance(25);
    const bool alternate = chance(10);
    if (newFigures) {
      for (auto& row : figures)
        row = {kRates[below(9)], chance(50) ? 0 : kRates[below(9)], 0.1 * below(15), 2.0 + below(13),
               static_cast<double>(below(4)), static_cast<double>(1950 + 20 * below(4))};
      // One skater's rate above the cap at most: capping the best of two
      // would make the other the best on the ice, which the kept weights of
      // the group do not follow (in either search alike).
      if (chance(60)) figures[static_cast<std::size_t>(skaterSlot())][0] = chance(50) ? 7.5 : 9.0;
      wins = below(16);
      losses = below(16);
      year = 1970 + 10 * below(5);
      eraAssists = kEraAssists[below(5)];
    }
    // Who is on the ice and who is out of the search.
    std::array<int, 7> onIce{};
    for (int p = 1; p <= 5; ++p) {
      int k = chance(8) ? 0 : skaterSlot();
      for (int q = 1; q < p; ++q)
        if (onIce[static_cast<std::size_t>(q)] == k) k = 0;
      onIce[static_cast<std::size_t>(p)] = k;
    }
    const bool extra = chance(15);
    onIce[6] = extra ? 7 + below(kSlots - 6) : 6;
    const int someone = onIce[static_cast<std::size_t>(1 + below(5))];
    const int carrier = chance(20) ? 0 : (chance(80) ? someone : skaterSlot());
    const int passer = chance(70) ? 0 : onIce[static_cast<std::size_t>(1 + below(5))];
    const bool allOut = chance(3);
    std::array<bool, kSlots + 1> out{}, stickless{};
    for (int k = 1; k <= kSlots; ++k) {
      out[static_cast<std::size_t>(k)] = allOut ? k != carrier : chance(8);
      stickless[static_cast<std::size_t>(k)] = chance(7);
    }
    const int skaters = 3 + below(3), others = 3 + below(3);
    const auto seed = static_cast<std::uint64_t>(situation);

    for (EngineFixture* f : {&searched, &passed}) {
      GameState& s = *f->state;
      LeagueData& league = *f->league;
      s.OffenseSide = S;
      s.DefenseSide = D;
      league.Rules.AlternateReality = alternate ? 1 : 0;
      for (int side = 1; side <= 2 && newFigures; ++side) {
        for (int k = 1; k <= kSlots; ++k) {
          const std::array<double, 6>& row = figures[static_cast<std::size_t>(k)];
          s.AssistRates(1, side, k) = row[0];
          s.AssistRates(2, side, k) = row[1];
          s.GoalRates(1, side, k) = row[2];
          s.ShotRates(1, side, k) = row[3];
          PlayerRecord& p = s.SidePlayers(side, k);
          p.Stats(2).GP = row[1] > 0 ? 12 : 0;
          p.Stats(3).Assists = static_cast<int>(row[4]);
          p.Year = static_cast<int>(row[5]);
          p.FormModifier = static_cast<std::int16_t>(k * 3 - 20);
        }
        TeamRecord& team = league.Teams(s.SideTeam(side));
        team.Wins = wins;
        team.Losses = losses;
        team.SeasonYear = year;
        league.EraTable(year).AstperGoal = eraAssists;
        s.NoteAssistsChanged(side);
        s.WatchRoster(side);
      }
      for (int k = 1; k <= kSlots; ++k) s.Unavailable(S, k) = out[static_cast<std::size_t>(k)] ? 1 : 0;
      s.WatchRoster(S);
      for (int p = 1; p <= 6; ++p) s.OnIce(S, p) = onIce[static_cast<std::size_t>(p)];
      s.GoaliePulled(S) = s.ExtraAttacker(S) = extra ? 1 : 0;
      s.Skaters(S) = skaters;
      s.Skaters(D) = others;
      s.CarrierSlot = carrier;
      s.PassFromSlot = passer;
      s.ClearLostSticks();
      for (int k = 1; k <= kSlots; ++k)
        if (stickless[static_cast<std::size_t>(k)]) s.LoseStick(S, k);
      f->random.Seed(seed);
    }
    const auto context = [&] { return "situation " + std::to_string(situation); };

    const GameState& a = *searched.state;
    const GameState& b = *passed.state;
    std::array<double, kSlots + 1> ratesBefore{};
    for (int k = 1; k <= kSlots; ++k) ratesBefore[static_cast<std::size_t>(k)] = a.AssistRates(1, S, k);
    FindAssists(searched.game);
    PassOverAssists(passed.game);
    ASSERT_EQ(searched.random.Draws(), passed.random.Draws()) << context();
    ASSERT_EQ(a.ScreenerSlot, b.ScreenerSlot) << context();
    for (int k = 1; k <= kSlots; ++k) {
      ASSERT_EQ(a.AssistRates(1, S, k), b.AssistRates(1, S, k)) << context() << ", slot " << k;
      if (a.AssistRates(1, S, k) < ratesBefore[static_cast<std::size_t>(k)]) ++capped;
    }
    passedOver += a.AssistSlot1 > 0 ? 1 : 0;
    drawnGames += wins + losses > 5 && wins + losses < 15 ? 1 : 0;
    nobodyToAssist += allOut ? 1 : 0;

    // The next search, with another carrier as the next play's set-up picks,
    // finds the same in both, draw for draw.
    for (EngineFixture* f : {&searched, &passed}) {
      f->state->CarrierSlot = someone;
      f->state->PassFromSlot = 0;
    }
    FindAssists(searched.game);
    FindAssists(passed.game);
    ASSERT_EQ(a.AssistSlot1, b.AssistSlot1) << context();
    ASSERT_EQ(a.AssistSlot2, b.AssistSlot2) << context();
    ASSERT_EQ(a.AssistName1, b.AssistName1) << context();
    ASSERT_EQ(a.AssistName2, b.AssistName2) << context();
    ASSERT_EQ(a.ScreenerSlot, b.ScreenerSlot) << context();
    ASSERT_EQ(searched.random.Draws(), passed.random.Draws()) << context();
  }
  // The situations reached what they are drawn for.
  EXPECT_GT(passedOver, 1000);
  EXPECT_GT(capped, 50);
  EXPECT_GT(drawnGames, 50);
  EXPECT_GT(nobodyToAssist, 30);
}

#ifdef KVX_CHECK_WATCHES
// In the checking build a kept primary assist weight that no longer follows
// from its figures stops the program where it is used.
TEST(AssistsDeathTest, AWrongKeptPrimaryWeightIsCaught) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EngineFixture f;
  GameState& s = *f.state;
  SetSettledAssistFigures(s);
  FindAssists(f.game);
  int kept = 0;
  for (int k = 1; k <= 5; ++k) {
    if (!s.AssistWeights(1, k).settled) continue;
    s.AssistWeights(1, k).weight += 7;
    ++kept;
  }
  ASSERT_EQ(kept, 5);
  s.AssistRates(1, 1, 4) = 6.5;  // the same side of the band: the kept weights are used
  s.WatchRoster(1);
  EXPECT_DEATH(FindAssists(f.game), "primary assist weight memo");
}

// In the checking build the kept weights of an on-ice group that a rate
// changed without a roster mark would leave stale stop the program.
TEST(AssistsDeathTest, ARateChangedWithoutARosterMarkIsCaught) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EngineFixture f;
  GameState& s = *f.state;
  SetSettledAssistFigures(s);
  FindAssists(f.game);
  s.AssistRates(1, 1, 2) = 4.5;
  EXPECT_DEATH(FindAssists(f.game), "assist unit memo");
}

// In the checking build a kept group read after a skater's availability
// changed without a roster mark stops the program, instead of letting him assist.
TEST(AssistsDeathTest, AvailabilityChangedWithoutARosterMarkIsCaught) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EngineFixture f;
  GameState& s = *f.state;
  SetSettledAssistFigures(s);
  FindAssists(f.game);
  s.Unavailable(1, 4) = 1;
  EXPECT_DEATH(FindAssists(f.game), "assist unit memo");
}

// In the checking build a stick lost without LoseStick, which a kept group's
// marks would not read, stops the program.
TEST(AssistsDeathTest, AStickLostWithoutLoseStickIsCaught) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EngineFixture f;
  GameState& s = *f.state;
  SetSettledAssistFigures(s);
  s.ClearLostSticks();
  FindAssists(f.game);
  s.NoStick(1, 4) = 1;
  EXPECT_DEATH(FindAssists(f.game), "assist marks");
}

// In the checking build a kept group read while this game's assists of one of
// its skaters changed without a note stops the program.
TEST(AssistsDeathTest, AssistsChangedWithoutANoteAreCaught) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EngineFixture f;
  GameState& s = *f.state;
  SetSettledAssistFigures(s);
  FindAssists(f.game);
  s.SidePlayers(1, 3).Stats(3).Assists = 3;
  EXPECT_DEATH(FindAssists(f.game), "assists changed without NoteAssistsChanged");
}

// In the checking build a kept secondary assist weight that no longer follows
// from its figures stops the program where it is used, instead of silently
// changing the assists.
TEST(AssistsDeathTest, AWrongKeptSecondaryWeightIsCaught) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EngineFixture f;
  GameState& s = *f.state;
  for (int k = 1; k <= 5; ++k) {
    s.AssistRates(1, 1, k) = 1.5;
    s.AssistRates(2, 1, k) = 0;
    s.GoalRates(1, 1, k) = 0.3;
    s.ShotRates(1, 1, k) = 5;
    s.SidePlayers(1, k).Year = 2010;
    s.SidePlayers(1, k).Stats(2).GP = 0;
  }
  s.CarrierSlot = 0;
  FindAssists(f.game);  // every weight settled by its figures: all but the primary's kept
  int kept = 0;
  for (int k = 1; k <= 5; ++k) {
    if (!s.SecondAssistWeights(1, k).settled) continue;
    s.SecondAssistWeights(1, k).weight += 7;
    ++kept;
  }
  ASSERT_GE(kept, 4);  // so the next pick weighs at least one of them again
  s.WatchRoster(1);     // the group is weighed again from the skaters' kept weights
  EXPECT_DEATH(FindAssists(f.game), "secondary assist weight memo");
}
#endif

TEST(FindResult, PreviewComputesWeightsOnly) {
  EngineFixture f;
  GameState& s = *f.state;
  s.CurrentPlayState = "OFFENSE-ZONE";
  s.CurrentPlayCall = "SHOOT";
  s.CarrierSlot = 2;
  s.CallEntry = 2;
  s.SetPlayPosition(2) = 4;
  s.CurrentStrategy = CallKind::Balanced;
  s.PreviewMode = 1;
  FindResult(f.game);
  EXPECT_EQ(s.CurrentPlayResult, "");
  EXPECT_EQ(s.CurrentStrategy, CallKind::Balanced);
  EXPECT_EQ(s.ClockSeconds, 1200);
  EXPECT_EQ(s.DefPenaltyWeight, 0);  // no penalty or fight in the attacking zone
  EXPECT_EQ(s.FightWeight, 0);
  EXPECT_EQ(s.ShotWeight, 1000);
  EXPECT_GT(s.GoalWeight + s.SaveWeight, 0);
  EXPECT_EQ(f.display.ShowPlayByPlayCount, 0);
}

// The set-up keeps a label that starts with the word FACEOFF in any letter
// case and otherwise takes the play's state as the faceoff label.
TEST(SetUpPlay, KeepsAFaceoffLabelInAnyCase) {
  struct Case {
    const char* label;
    bool kept;
  } cases[] = {
      {"FACEOFF-CENTER-1", true}, {"faceoff-neutral-1-1", true}, {"FaceOff", true}, {"FACEoFF", true},
      {"FACEOF", false},          {"FACEOFX", false},            {"XACEOFF", false}, {"FA EOFF", false},
      {"FACE0FF", false},         {"", false},                   {"\xC6" "ACEOFF", false},
  };
  for (const Case& c : cases) {
    EngineFixture f;
    GameState& s = *f.state;
    s.CurrentPlayState = "NEUTRAL-ZONE";
    s.FaceoffLabel = c.label;
    ASSERT_TRUE(SetUpPlay(f.game)) << c.label;
    EXPECT_EQ(s.FaceoffLabel, c.kept ? std::string(c.label) : std::string("NEUTRAL-ZONE")) << c.label;
  }
}

// A scenario holds only in an exhibition game: the kind is its one letter
// exactly, so a longer text, another letter or none clears the mode.
TEST(SetUpPlay, KeepsTheScenarioOnlyInAnExhibition) {
  struct Case {
    const char* kind;
    bool kept;
  } cases[] = {{"E", true}, {"L", false}, {"", false}, {"EX", false}, {"e", false}, {"P", false}};
  for (const Case& c : cases) {
    EngineFixture f;
    GameState& s = *f.state;
    s.CurrentPlayState = "NEUTRAL-ZONE";
    s.CurrentGameKind = c.kind;
    s.ScenarioMode = 3;
    ASSERT_TRUE(SetUpPlay(f.game)) << c.kind;
    EXPECT_EQ(s.ScenarioMode, c.kept ? 3 : 0) << c.kind;
  }
}

// When the puck changes sides, the call in force from the last play sets the
// least zone rating of the side now defending: 2 when aggressive, 1 when
// balanced, none otherwise; a higher rating stays. A preview draws no coin for
// the rating and leaves the call in force as it was.
TEST(SetUpPlay, CallInForceSetsTheLeastZoneRating) {
  struct Case {
    CallKind strategy;
    int before, after;
  } cases[] = {
      {CallKind::Aggressive, 0, 2}, {CallKind::Aggressive, 1, 2}, {CallKind::Aggressive, 3, 3},
      {CallKind::Balanced, 0, 1},   {CallKind::Balanced, 2, 2},   {CallKind::Safe, 0, 0},
      {CallKind::Penetrate, 1, 1},  {CallKind::Other, 0, 0},
  };
  for (const Case& c : cases) {
    EngineFixture f;
    GameState& s = *f.state;
    s.CurrentPlayState = "NEUTRAL-ZONE";
    s.PreviewMode = 1;
    s.OffenseSide = 1;
    s.PrevOffenseSide = 2;
    s.CurrentStrategy = c.strategy;
    s.ZoneRating(2) = c.before;
    ASSERT_TRUE(SetUpPlay(f.game));
    EXPECT_EQ(s.ZoneRating(2), c.after) << static_cast<int>(c.strategy) << " from " << c.before;
    EXPECT_EQ(s.CurrentStrategy, c.strategy);
  }
}

// Outside a preview the play's call becomes the call in force, whatever was in
// force before; a text that is no call leaves none.
TEST(SetUpPlay, TakesThePlaysCallAsTheCallInForce) {
  struct Case {
    const char* call;
    CallKind inForce;
  } cases[] = {{"PENETRATE", CallKind::Penetrate}, {"SAFE", CallKind::Safe}, {"AGGRESSIVE", CallKind::Aggressive},
               {"NOT-A-CALL", CallKind::Other}, {"", CallKind::Other}};
  for (const Case& c : cases) {
    EngineFixture f;
    GameState& s = *f.state;
    s.CurrentPlayState = "NEUTRAL-ZONE";
    s.CurrentStrategy = CallKind::Balanced;
    s.CurrentPlayCall = c.call;
    ASSERT_TRUE(SetUpPlay(f.game)) << c.call;
    EXPECT_EQ(s.CurrentStrategy, c.inForce) << c.call;
  }
}

// The call entry is the first of the offence's places that holds the carrier;
// with no carrier, or none of the places holding him, it stays. The other
// side's places all hold the carrier's slot, so a place read from the wrong
// side shows.
TEST(SetUpPlay, TakesTheCarriersFirstPlaceAsTheCallEntry) {
  struct Case {
    int side, carrier;
    std::array<int, 6> places;
    int entry;
  } cases[] = {
      {1, 7, {7, 2, 3, 4, 5, 1}, 1},  {2, 7, {1, 7, 3, 4, 5, 6}, 2},  {1, 7, {1, 2, 7, 4, 5, 6}, 3},
      {2, 7, {1, 2, 3, 7, 5, 6}, 4},  {1, 7, {1, 2, 3, 4, 7, 6}, 5},  {2, 7, {1, 2, 3, 4, 5, 7}, 6},
      {1, 7, {1, 2, 3, 7, 7, 6}, 4},  {2, 7, {0, 7, 3, 4, 5, 7}, 2},  {1, 7, {1, 2, 3, 4, 5, 6}, 3},
      {2, 0, {0, 2, 3, 4, 5, 6}, 3},  {1, 7, {0, 0, 0, 0}, 3},
  };
  for (const Case& c : cases) {
    EngineFixture f;
    GameState& s = *f.state;
    s.CurrentPlayState = "NEUTRAL-ZONE";
    s.PreviewMode = 1;
    s.OffenseSide = c.side;
    s.PrevOffenseSide = c.side;
    s.CarrierSlot = c.carrier;
    s.CallEntry = 3;
    for (int p = 1; p <= 6; ++p) {
      s.OnIce(c.side, p) = c.places[static_cast<std::size_t>(p - 1)];
      s.OnIce(3 - c.side, p) = c.carrier;
      s.OnIce(0, p) = c.carrier;
    }
    ASSERT_TRUE(SetUpPlay(f.game));
    EXPECT_EQ(s.CallEntry, c.entry) << "side " << c.side << ", carrier at " << testing::PrintToString(c.places);
  }
}

// Counts the descriptions of the attackers' places, which the set-up asks for
// exactly when it picks the shooter anew.
struct PickCountingServices : PlaceholderServices {
  int described = 0;
  void DescribeAttackerPositions(Game& game) override {
    ++described;
    PlaceholderServices::DescribeAttackerPositions(game);
  }
};

// Whether the set-up picks the shooter anew: a pass, or a plain call with
// nobody at the middle spot, or play out of the defensive or neutral zone;
// never on a played set piece, a rush or a shot out of the defensive zone,
// unless the goalie passed it out after a save; never in the zone after a
// miss, a block or a save that left the rebound there, after a dump-in, or in
// a preview. A pass not picked anew is made by the carrier.
TEST(SetUpPlay, PicksTheShooterAnewByCallStateAndLastResult) {
  struct Case {
    const char* state;
    const char* call;
    const char* prev;
    const char* rebound;
    int dumpedIn, middleSpot, preview;
    bool anew;
  } cases[] = {
      {"OFFENSE-ZONE", "PASS", "", "", 0, 4, 0, true},
      {"OFFENSE-ZONE", "PASS-SAFE", "", "", 0, 4, 0, true},
      {"OFFENSE-ZONE", "BALANCED", "", "", 0, 0, 0, true},
      {"OFFENSE-ZONE", "AGGRESSIVE", "", "", 0, 4, 0, false},
      {"OFFENSE-ZONE", "SHOOT", "", "", 0, 0, 0, false},
      {"OFFENSE-ZONE", "PASS", "MISS", "", 0, 4, 0, false},
      {"OFFENSE-ZONE", "PASS", "BLOCK", "", 0, 4, 0, false},
      {"OFFENSE-ZONE", "PASS", "SAVE", "REBOUND-OFFENSE-ZONE", 0, 4, 0, false},
      {"OFFENSE-ZONE", "PASS", "SAVE", "GOALIE-PASS", 0, 4, 0, true},
      {"OFFENSE-ZONE", "PASS", "GOAL", "REBOUND-OFFENSE-ZONE", 0, 4, 0, true},
      {"OFFENSE-ZONE", "PASS", "", "", 1, 4, 0, false},
      {"OFFENSE-SHOOTER", "SAFE", "", "", 1, 0, 0, false},
      {"OFFENSE-SHOOTER", "SAFE", "", "", 0, 0, 0, true},
      {"OFFENSE-ZONE", "PASS", "", "", 0, 4, 1, false},
      {"NEUTRAL-ZONE", "SHOOT", "", "", 1, 4, 0, true},
      {"NEUTRAL-ZONE", "PLAY-TO", "", "", 0, 4, 0, false},
      {"DEFENSE-ZONE", "CLEAR", "MISS", "", 0, 4, 0, true},
      {"DEFENSE-ZONE", "SHOOT", "", "", 0, 4, 0, false},
      {"DEFENSE-ZONE", "SHOOT", "SAVE", "GOALIE-PASS", 0, 4, 0, true},
      {"DEFENSE-ZONE", "PLAY-SHOOT", "SAVE", "GOALIE-PASS", 0, 4, 0, true},
      {"DEFENSE-ZONE", "PLAY-SHOOT", "SAVE", "REBOUND-OFFENSE-ZONE", 0, 4, 0, false},
      {"DEFENSE-ZONE", "PLAY-SHOOT", "MISS", "GOALIE-PASS", 0, 4, 0, false},
      {"RUSH", "PASS", "", "", 0, 4, 0, false},
  };
  for (const Case& c : cases) {
    EngineFixture f;
    PickCountingServices services;
    Game game{*f.state, *f.league, f.random, f.files, *f.setup, f.display, services};
    GameState& s = *f.state;
    s.CurrentPlayState = c.state;
    s.CurrentPlayCall = c.call;
    s.PrevResult = c.prev;
    s.CurrentRebound = c.rebound;
    s.DumpedIn = c.dumpedIn;
    s.SetPlayPosition(4) = c.middleSpot;
    s.PreviewMode = c.preview;
    s.CarrierSlot = 2;
    s.PassFromSlot = 5;
    const std::string what = std::string(c.state) + " " + c.call + " after " + c.prev + " " + c.rebound;
    ASSERT_TRUE(SetUpPlay(game)) << what;
    EXPECT_EQ(services.described, c.anew ? 1 : 0) << what;
    const bool passing = std::string_view(c.call).starts_with("PASS");
    EXPECT_EQ(s.PassFromSlot, passing && !c.anew ? 2 : 0) << what;
  }
}

TEST(AfterPlay, OneTimeoutPerCheck) {
  EngineFixture f;
  GameState& s = *f.state;
  f.league->Rules.TimeoutsAllowed = 1;
  s.Period = 3;
  s.ClockSeconds = 100;
  s.PlayTime = 5;
  s.CurrentPlayState = "FACEOFF-CENTER-1";
  s.TimeoutLeft(1) = s.TimeoutLeft(2) = 1;
  s.Score(1) = 1;
  s.Score(2) = 1;
  f.random.Script({U(60, 60)});
  CheckTimeouts(f.game);
  EXPECT_EQ(s.TimeoutLeft(1), 0);
  EXPECT_EQ(s.TimeoutLeft(2), 1);
  EXPECT_EQ(s.TimeoutThisPlay, 1);
  EXPECT_EQ(s.LastPbpLine(), "Timeout Avalon");

  s.ClearPbpLines();
  s.Score(2) = 4;  // three goals apart: no timeout
  s.TimeoutLeft(1) = 1;
  CheckTimeouts(f.game);
  EXPECT_EQ(s.TimeoutLeft(1), 1);
  EXPECT_EQ(s.TimeoutThisPlay, 0);
}

TEST(AfterPlay, ResetTakesBackALineChangeOnADeepTurnover) {
  EngineFixture f;
  GameState& s = *f.state;
  s.LineChangeDue = 1;
  s.CurrentPlayResult = "TO-DEFENSE";
  s.CurrentPlayState = "NEUTRAL-ZONE";
  for (int p = 1; p <= 5; ++p) {
    s.PrevOnIce(1, p) = p;
    s.OnIce(1, p) = 0;
  }
  s.CallEntry = 2;
  ResetPlayState(f.game);
  EXPECT_EQ(s.LineChangeDue, 0);
  EXPECT_EQ(s.OnIce(1, 3), 3);
  EXPECT_EQ(s.CarrierSlot, 2);
  EXPECT_EQ(s.ZoneLetter, "D");
}

TEST(FinishPlayResult, NetFrameScoreRightAlignsTheVisitorsInThreePlaces) {
  struct Case {
    int visitors, home;
    const char* text;
  };
  for (const Case& c : {Case{0, 0, "  0-0"}, Case{7, 12, "  7-12"}, Case{12, 3, " 12-3"}, Case{123, 45, "123-45"},
                        Case{1234, 5, "1234-5"}, Case{-1, 0, " -1-0"}}) {
    EngineFixture f;
    GameState& s = *f.state;
    s.CurrentPlayCall = "BALANCED";
    s.Score(1) = c.visitors;
    s.Score(2) = c.home;
    f.display.ScreenVisible = true;  // only the game screen shows it
    FinishPlayResult(f.game);
    EXPECT_EQ(f.display.NetFrameScore, c.text) << c.visitors << "-" << c.home;
  }
}

}  // namespace
}  // namespace kvx
