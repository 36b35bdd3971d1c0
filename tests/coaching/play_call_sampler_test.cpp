// The play-call positions are drawn from each attacker's law and accepted with
// the tests' pass probability; the straightforward draw of every step, tested
// until a layout passes, is the reference. Both must give each layout the same
// probability: a two-sample chi-square over the joint layouts checks it.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "coaching/CoachGame.h"
#include "coaching/PlayCallList.h"
#include "engine/GameState.h"
#include "engine/PlayStates.h"

namespace kvx {
// Defined with the layout draw, which alone calls it.
int FirstSumAbove(const double* sums, int count, double u);
double GuideLayoutSums(const double* sums, int count, std::uint16_t* guide);
int GuidedFirstSumAbove(const double* sums, int count, const std::uint16_t* guide, double scale, double u);
}  // namespace kvx

namespace kvx::test {
namespace {

struct SamplerCase {
  const char* name;
  const char* state;
  const char* call;
  int callEntry;
  int afterFaceoff;
  const char* faceoffStrategy;
  int offenseSystem;
  int offenseSkaters;
  int defenseSkaters;
  int extraAttacker;  // goalie pulled with an extra attacker on
  bool realStats;
};

const SamplerCase kCases[] = {
    {"zone carrier forward", "OFFENSE-ZONE", "SHOOT", 2, 0, "", 0, 5, 5, 0, true},
    {"zone no carrier yet", "OFFENSE-ZONE", "SHOOT", -1, 0, "", 0, 5, 5, 0, false},
    {"shooter state defence carrier", "OFFENSE-SHOOTER", "SHOOT", 4, 0, "", 1, 5, 4, 0, true},
    {"shooter state forward, cycle", "OFFENSE-SHOOTER", "SHOOT", 1, 0, "", 2, 5, 5, 0, true},
    {"after a faceoff drawn forward", "OFFENSE-ZONE", "SHOOT", 2, 1, "DRAW FORWARD", 3, 5, 3, 0, false},
    {"extra attacker, pass", "OFFENSE-ZONE", "PASS", 6, 0, "", 0, 6, 5, 1, true},
    {"no carrier after a faceoff", "OFFENSE-ZONE", "SHOOT", -1, 1, "", 0, 5, 5, 0, false},
};

void PrintTo(const SamplerCase& c, std::ostream* os) { *os << c.name; }

// One layout as a key: the codes of entries 1..6 and the carrier.
std::string Layout(const GameState& s) {
  std::string key;
  for (int e = 1; e <= 6; ++e) key += static_cast<char>('0' + s.SetPlayPosition(e));
  key += ':' + std::to_string(s.CallEntry);
  return key;
}

// The play situation a case describes, for side `off` attacking side `def`.
void PutSituation(GameState& s, const SamplerCase& c, int off, int def) {
  s.CurrentPlayState = c.state;
  s.CurrentPlayCall = c.call;
  s.AfterFaceoff = c.afterFaceoff;
  s.FaceoffStrategy = c.faceoffStrategy;
  s.OffenseSystem(off) = c.offenseSystem;
  s.Skaters(off) = c.offenseSkaters;
  s.Skaters(def) = c.defenseSkaters;
  s.GoaliePulled(off) = c.extraAttacker;
  s.ExtraAttacker(off) = c.extraAttacker;
}

class PlayCallSampler : public ::testing::TestWithParam<SamplerCase> {};

TEST_P(PlayCallSampler, GivesEachLayoutTheReferenceProbability) {
  const SamplerCase& c = GetParam();
  CoachGame g("play_call_sampler", 11);
  g.PutLinesOnIce();
  GameState& s = *g.state;
  const int off = 1, def = 2;
  // Give the forwards finishing records that make the drift step matter: one
  // who finishes better in the replay, one worse.
  for (int e = 1; e <= 3; ++e) {
    PlayerRecord& p = s.SidePlayers(off, s.OnIce(off, e));
    p.Stats(1).SOG = 200;
    p.Stats(1).Goals = 20;
    p.Stats(2).SOG = 100;
    p.Stats(2).Goals = e == 1 ? 12 : (e == 2 ? 9 : 10);
    p.DeflectTendency = static_cast<std::uint8_t>(e + 1);
  }
  PutSituation(s, c, off, def);

  constexpr int kDraws = 12000;
  std::map<std::string, int> fast, reference;
  for (int n = 0; n < kDraws; ++n) {
    s.CallEntry = c.callEntry;
    ASSERT_TRUE(DrawSetPlayPositions(g.game, off, def, c.realStats));
    ++fast[Layout(s)];
  }
  for (int n = 0; n < kDraws; ++n) {
    s.CallEntry = c.callEntry;
    ASSERT_TRUE(DrawSetPlayPositionsByRejection(g.game, off, def, c.realStats));
    ++reference[Layout(s)];
  }

  // Two samples of equal size: sum (a - b)^2 / (a + b) over the layouts, the
  // rare ones pooled so that every bin has enough draws.
  std::map<std::string, std::pair<int, int>> bins;
  for (const auto& [k, v] : fast) bins[k].first += v;
  for (const auto& [k, v] : reference) bins[k].second += v;
  double chi = 0;
  int df = -1;
  int rareA = 0, rareB = 0;
  for (const auto& [k, ab] : bins) {
    if (ab.first + ab.second < 20) {
      rareA += ab.first;
      rareB += ab.second;
      continue;
    }
    chi += std::pow(ab.first - ab.second, 2) / (ab.first + ab.second);
    ++df;
  }
  if (rareA + rareB > 0) {
    chi += std::pow(rareA - rareB, 2) / (rareA + rareB);
    ++df;
  }
  ASSERT_GE(df, 1) << "the case should offer more than one layout";
  // The 0.1 % critical value (Wilson-Hilferty).
  const double z = 3.09;
  const double critical = df * std::pow(1 - 2.0 / (9 * df) + z * std::sqrt(2.0 / (9 * df)), 3);
  EXPECT_LT(chi, critical) << c.name << ": " << bins.size() << " layouts, df " << df;
}

INSTANTIATE_TEST_SUITE_P(Situations, PlayCallSampler, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<SamplerCase>& param) {
                           std::string name = param.param.name;
                           for (char& ch : name)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

// Weighed layouts are kept and reused within a game: a draw after many other
// situations (more than are kept at once) must be exactly the draw of a game
// that keeps nothing yet.
TEST(PlayCallSampler, KeptLayoutsGiveTheDrawOfAFreshStart) {
  CoachGame g("play_call_kept", 12);
  g.PutLinesOnIce();
  GameState& s = *g.state;
  const int off = 1, def = 2;
  int step = 0;
  for (int round = 0; round < 3; ++round)
    for (const SamplerCase& c : kCases)
      for (int tweak = 0; tweak < 4; ++tweak, ++step) {
        if (c.callEntry < 0 && c.afterFaceoff == 1) continue;  // drawn step by step, nothing kept
        PutSituation(s, c, off, def);
        // A player's figures change between draws of the same situation.
        PlayerRecord& p = s.SidePlayers(off, s.OnIce(off, 1 + tweak % 3));
        p.DeflectTendency = static_cast<std::uint8_t>(tweak + 1);
        p.ShotIn = static_cast<std::uint8_t>(2 + tweak);
        s.AssistRates(1, off, s.OnIce(off, 1)) = 1.0 + tweak;

        const RandomState before = g.random;
        s.CallEntry = c.callEntry;
        ASSERT_TRUE(DrawSetPlayPositions(g.game, off, def, c.realStats));
        const std::string kept = Layout(s);
        const auto keptLayouts = s.PlayLayouts;
        const int keptNext = s.NextPlayLayout;

        g.random = before;
        s.PlayLayouts = {};
        s.NextPlayLayout = 0;
        s.CallEntry = c.callEntry;
        ASSERT_TRUE(DrawSetPlayPositions(g.game, off, def, c.realStats));
        EXPECT_EQ(Layout(s), kept) << c.name << ", step " << step;
        s.PlayLayouts = keptLayouts;
        s.NextPlayLayout = keptNext;
      }
}

// A store kept across games holds far more situations than it has room for, from
// games with other players: every draw through it must be exactly the draw of a
// game that keeps nothing yet.
TEST(PlayCallSampler, ASessionStoreGivesTheDrawOfAFreshStartInEveryGame) {
  PlayLayoutStore store;
  int step = 0;
  for (const int seed : {21, 22}) {
    // The second game puts the other team's players on the attack.
    CoachGame g("play_call_session_" + std::to_string(seed), static_cast<std::uint64_t>(seed), seed == 21 ? 1 : 2,
                seed == 21 ? 2 : 1);
    g.PutLinesOnIce();
    GameState& s = *g.state;
    const int off = 1, def = 2;
    for (int round = 0; round < 2; ++round)
      for (const SamplerCase& c : kCases)
        for (int tweak = 0; tweak < 12; ++tweak, ++step) {
          PutSituation(s, c, off, def);
          PlayerRecord& p = s.SidePlayers(off, s.OnIce(off, 1 + tweak % 3));
          p.DeflectTendency = static_cast<std::uint8_t>(tweak % 6);
          s.AssistRates(1, off, s.OnIce(off, 2)) = 1.0 + 0.25 * tweak;

          const RandomState before = g.random;
          s.CallEntry = c.callEntry;
          ASSERT_TRUE(DrawSetPlayPositions(g.game, off, def, c.realStats, store));
          const std::string kept = Layout(s);
          const std::uint64_t keptDraws = g.random.Draws();

          g.random = before;
          s.PlayLayouts = {};
          s.NextPlayLayout = 0;
          s.CallEntry = c.callEntry;
          ASSERT_TRUE(DrawSetPlayPositions(g.game, off, def, c.realStats));
          EXPECT_EQ(Layout(s), kept) << c.name << ", step " << step;
          EXPECT_EQ(g.random.Draws(), keptDraws) << c.name << ", step " << step;
        }
  }
}

// A session store finds a kept set by what its laws are worked out from. Each
// figure or situation the laws and tests read, changed after its set was kept,
// must give the draws of a game that keeps nothing (a set found by stale inputs
// would keep drawing from the old weights).
TEST(PlayCallSampler, AStoreFollowsEveryFigureTheLawsRead) {
  using Step = void (*)(GameState& s, int off, int def);
  struct Change {
    const char* name;
    Step apply;
    Step before = nullptr;  // where the kept situation differs from the plain one
  };
  static const Change kChanges[] = {
      {"inside and outside shooting",
       [](GameState& s, int off, int) {
         PlayerRecord& p = s.SidePlayers(off, s.OnIce(off, 1));
         p.ShotIn = 9;
         p.ShotOut = 1;
       }},
      {"deflections", [](GameState& s, int off, int) { s.SidePlayers(off, s.OnIce(off, 2)).DeflectTendency = 5; }},
      {"passing rate", [](GameState& s, int off, int) { s.AssistRates(1, off, s.OnIce(off, 3)) = 3.5; }},
      {"replay finishing", [](GameState& s, int off, int) { s.SidePlayers(off, s.OnIce(off, 1)).Stats(2).Goals = 14; }},
      {"replay shots", [](GameState& s, int off, int) { s.SidePlayers(off, s.OnIce(off, 3)).Stats(2).SOG = 50; }},
      {"real finishing", [](GameState& s, int off, int) { s.SidePlayers(off, s.OnIce(off, 2)).Stats(1).Goals = 8; }},
      {"real shots", [](GameState& s, int off, int) { s.SidePlayers(off, s.OnIce(off, 1)).Stats(1).SOG = 400; }},
      {"defence shot rate", [](GameState& s, int off, int) { s.ShotRates(1, off, s.OnIce(off, 4)) = 12; }},
      {"defence power-play goals",
       [](GameState& s, int off, int def) {
         s.Skaters(def) = 4;
         s.SidePlayers(off, s.OnIce(off, 5)).Stats(1).PPG = 10;
       }},
      {"system", [](GameState& s, int off, int) { s.OffenseSystem(off) = 1; }},
      {"forward carrier", [](GameState& s, int, int) { s.CallEntry = 1; }},
      {"shooting state", [](GameState& s, int, int) { s.CurrentPlayState = std::string(play::kOffenseShooter); }},
      {"shooting state with a forward carrying",
       [](GameState& s, int, int) { s.CurrentPlayState = std::string(play::kOffenseShooter); },
       [](GameState& s, int, int) {
         s.CurrentPlayState = std::string(play::kNeutralZone);
         s.CallEntry = 2;
       }},
      {"pass call", [](GameState& s, int, int) { s.CurrentPlayCall = std::string(play::kPass); }},
      {"faceoff with a forward carrying", [](GameState& s, int, int) { s.AfterFaceoff = 1; },
       [](GameState& s, int, int) { s.CallEntry = 1; }},
      {"faceoff drawn forward", [](GameState& s, int, int) { s.FaceoffStrategy = std::string(play::kDrawForward); },
       [](GameState& s, int, int) { s.AfterFaceoff = 1; }},
      {"extra attacker",
       [](GameState& s, int off, int) {
         s.GoaliePulled(off) = 1;
         s.ExtraAttacker(off) = 1;
       }},
  };
  PlayLayoutStore store;
  CoachGame g("play_call_store_inputs", 31);
  g.PutLinesOnIce();
  GameState& s = *g.state;
  const int off = 1, def = 2;
  for (const Change& change : kChanges) {
    // A zone play with a defenceman carrying, no faceoff, even strength, and
    // stat lines the drift step reads.
    PutSituation(s, kCases[0], off, def);
    for (int e = 1; e <= 5; ++e) {
      PlayerRecord& p = s.SidePlayers(off, s.OnIce(off, e));
      p.ShotIn = 3;
      p.ShotOut = 5;
      p.DeflectTendency = 0;
      p.Stats(1).SOG = 200;
      p.Stats(1).Goals = 20;
      p.Stats(1).PPG = 0;
      p.Stats(2).SOG = 100;
      p.Stats(2).Goals = 8;
      s.AssistRates(1, off, s.OnIce(off, e)) = 1;
      s.ShotRates(1, off, s.OnIce(off, e)) = 5;
    }
    s.CallEntry = 4;
    if (change.before != nullptr) change.before(s, off, def);
    ASSERT_TRUE(DrawSetPlayPositions(g.game, off, def, true, store));  // the unchanged set is kept
    change.apply(s, off, def);
    const int carrier = s.CallEntry;
    for (int round = 0; round < 60; ++round) {
      const RandomState before = g.random;
      s.CallEntry = carrier;
      ASSERT_TRUE(DrawSetPlayPositions(g.game, off, def, true, store));
      const std::string kept = Layout(s);
      const std::uint64_t keptDraws = g.random.Draws();

      g.random = before;
      s.PlayLayouts = {};
      s.NextPlayLayout = 0;
      s.CallEntry = carrier;
      ASSERT_TRUE(DrawSetPlayPositions(g.game, off, def, true));
      ASSERT_EQ(Layout(s), kept) << change.name << ", round " << round;
      ASSERT_EQ(g.random.Draws(), keptDraws) << change.name << ", round " << round;
    }
  }
}

// The drift step reads a forward's stat lines only past its gates (replay shots
// over 10 and goals over 5, real shots over 11 and goals over 6, real figures
// on): a store that kept a set for lines the step does not read must not
// serve it to lines it reads, and the other way round. Each gate's figure
// steps across its edge, one forward at a time, between draws through one
// store; every draw must be the draw of a game that keeps nothing.
TEST(PlayCallSampler, AStoreTellsTheDriftGatesApart) {
  struct Gate {
    const char* name;
    bool shots;  // shots on goal, else goals
    int line;    // 1 real, 2 replay
    int edge;    // the highest value the gate shuts out
  };
  const Gate gates[] = {
      {"replay shots", true, 2, 10},
      {"replay goals", false, 2, 5},
      {"real shots", true, 1, 11},
      {"real goals", false, 1, 6},
  };
  PlayLayoutStore store;
  CoachGame g("play_call_store_gates", 41);
  g.PutLinesOnIce();
  GameState& s = *g.state;
  const int off = 1, def = 2;
  PutSituation(s, kCases[0], off, def);
  for (int e = 1; e <= 5; ++e) {
    PlayerRecord& p = s.SidePlayers(off, s.OnIce(off, e));
    p.Stats(1).SOG = 40;
    p.Stats(1).Goals = 9;
    p.Stats(2).SOG = 30;
    p.Stats(2).Goals = 12;  // finishing well ahead: the step moves him
  }
  RandomState steps(5);
  for (const Gate& gate : gates)
    for (int round = 0; round < 40; ++round) {
      const int entry = RandomInt(steps, 3);
      const bool realStats = RandomInt(steps, 4) != 1;
      PlayerRecord& p = s.SidePlayers(off, s.OnIce(off, entry));
      StatLine& line = p.Stats(gate.line);
      const auto put = [&](int v) {
        if (gate.shots) line.SOG = static_cast<std::int16_t>(v);
        else line.Goals = static_cast<std::uint8_t>(v);
      };
      const int kept = gate.shots ? line.SOG : line.Goals;
      const int figure = gate.edge - 1 + RandomInt(steps, 3);  // below, at or just past the edge
      put(figure);
      s.CallEntry = 4;
      const RandomState before = g.random;
      ASSERT_TRUE(DrawSetPlayPositions(g.game, off, def, realStats, store));
      const std::string layout = Layout(s);
      const std::uint64_t draws = g.random.Draws();

      g.random = before;
      s.PlayLayouts = {};
      s.NextPlayLayout = 0;
      s.CallEntry = 4;
      ASSERT_TRUE(DrawSetPlayPositions(g.game, off, def, realStats));
      ASSERT_EQ(Layout(s), layout) << gate.name << " " << figure << ", entry " << entry << ", round " << round;
      ASSERT_EQ(g.random.Draws(), draws) << gate.name << ", round " << round;
      if (RandomInt(steps, 2) == 1) put(kept);
    }
}

// The layout draw finds its pick among the running sums as std::upper_bound
// does, sums of equal value (layouts of weight 0) and the ends included.
TEST(PlayCallSampler, FindsThePickAmongTheSumsAsUpperBoundDoes) {
  struct Case {
    const char* name;
    std::vector<double> sums;
  };
  const Case cases[] = {
      {"one sum", {2.5}},
      {"two sums", {1, 3}},
      {"three sums", {1, 2, 4}},
      {"equal sums", {0, 0, 1, 1, 1, 2, 2, 5}},
      {"leading zeros", {0, 0, 0, 0, 0, 0, 3}},
      {"light ones around a heavy one", {1e-12, 2e-12, 3e-12, 1, 1 + 1e-12, 1 + 2e-12, 7}},
      {"many light ones, then a heavy one",
       [] {
         std::vector<double> sums;
         for (int k = 1; k <= 40; ++k) sums.push_back(k * 1e-9);
         sums.push_back(1000);
         return sums;
       }()},
      {"a long run", {}},
  };
  for (const Case& c : cases) {
    std::vector<double> sums = c.sums;
    if (sums.empty())
      for (int k = 0; k < 375; ++k) sums.push_back(sums.empty() ? (k % 3) : sums.back() + (k % 4 == 0 ? 0 : k % 7));
    for (int count = 1; count <= static_cast<int>(sums.size()); ++count) {
      std::vector<double> probes = {-1, 0, sums[static_cast<std::size_t>(count - 1)] + 1};
      for (int k = 0; k < count; ++k) {
        probes.push_back(sums[static_cast<std::size_t>(k)]);
        probes.push_back(sums[static_cast<std::size_t>(k)] + 0.5);
        probes.push_back(std::nextafter(sums[static_cast<std::size_t>(k)], -1.0));
      }
      std::array<std::uint16_t, GameState::kLayoutGuideParts + 1> guide{};
      const double scale = GuideLayoutSums(sums.data(), count, guide.data());
      const double total = sums[static_cast<std::size_t>(count - 1)];
      for (const double u : probes) {
        const auto expected = std::upper_bound(sums.begin(), sums.begin() + count, u) - sums.begin();
        ASSERT_EQ(FirstSumAbove(sums.data(), count, u), expected) << c.name << ", " << count << " sums, at " << u;
        // The guided search, for the draws the play makes: from 0 up to below the total.
        if (u >= 0 && u < total)
          ASSERT_EQ(GuidedFirstSumAbove(sums.data(), count, guide.data(), scale, u), expected)
              << c.name << ", " << count << " sums, guided at " << u;
      }
    }
  }
}

// The attackers' positions as the list shows them: a missing position is drawn
// between mid and out, the carrier is moved off the screen (and, for a shot,
// from behind the net), and entry 6 always stands out. Every draw is counted,
// including entry 6's, whose value the fixed position overwrites.
TEST(AttackerPositions, FillEachGapWithItsOwnDraw) {
  struct Case {
    const char* name;
    int positions[7];
    int carrier;
    const char* state;
    std::vector<int> picks;  // RandomInt(2) values in draw order; 0 for a draw whose value is unread
    int expected[7];
  };
  const Case cases[] = {
      {"all standing", {0, 3, 4, 5, 1, 2, 5}, 3, "OFFENSE-ZONE", {}, {0, 3, 4, 5, 1, 2, 5}},
      {"gaps and entry 6 empty", {0, 3, 0, 5, 9, 4, 0}, 1, "OFFENSE-ZONE", {1, 2, 0}, {0, 3, 4, 5, 5, 4, 5}},
      {"entry 6 out of range", {0, 3, 4, 5, 4, 4, 8}, 1, "OFFENSE-ZONE", {0}, {0, 3, 4, 5, 4, 4, 5}},
      {"carrier screening", {0, 3, 2, 5, 4, 4, 5}, 2, "OFFENSE-ZONE", {2}, {0, 3, 5, 5, 4, 4, 5}},
      {"a screen not carrying", {0, 3, 2, 5, 4, 4, 5}, 1, "OFFENSE-ZONE", {}, {0, 3, 2, 5, 4, 4, 5}},
      {"carrier behind for a shot", {0, 1, 4, 5, 4, 4, 5}, 1, "OFFENSE-SHOOTER", {1}, {0, 4, 4, 5, 4, 4, 5}},
      {"carrier behind, no shot", {0, 1, 4, 5, 4, 4, 5}, 1, "OFFENSE-ZONE", {}, {0, 1, 4, 5, 4, 4, 5}},
      {"carrier screening for a shot", {0, 3, 4, 2, 4, 4, 5}, 3, "OFFENSE-SHOOTER", {2}, {0, 3, 4, 5, 4, 4, 5}},
      {"carrier 6 screening", {0, 3, 4, 5, 4, 4, 2}, 6, "OFFENSE-SHOOTER", {0}, {0, 3, 4, 5, 4, 4, 5}},
      {"below range stands", {0, -1, 4, 5, 4, 4, 5}, 2, "OFFENSE-ZONE", {}, {0, -1, 4, 5, 4, 4, 5}},
  };
  CoachGame g("attacker_positions", 5);
  GameState& s = *g.state;
  for (const Case& c : cases) {
    const auto put = [&] {
      for (int e = 0; e <= 6; ++e) s.SetPlayPosition(e) = c.positions[e];
      s.CallEntry = c.carrier;
      s.CurrentPlayState = c.state;
    };
    // Scripted: each value lands where it should, and nothing is drawn past the script.
    put();
    std::vector<double> script;
    for (int pick : c.picks) script.push_back(RandomState::UniformFor(pick == 0 ? 1 : pick, 2));
    g.random.Script({}, true);
    for (double u : script) g.random.ScriptMore(u);
    const std::uint64_t scriptedBefore = g.random.Draws();
    ASSERT_NO_THROW(DescribeAttackerPositions(g.game)) << c.name;
    EXPECT_EQ(g.random.ScriptLeft(), 0u) << c.name;
    EXPECT_EQ(g.random.Draws() - scriptedBefore, c.picks.size()) << c.name;
    for (int e = 1; e <= 6; ++e) EXPECT_EQ(s.SetPlayPosition(e), c.expected[e]) << c.name << ", entry " << e;
    g.random.ClearScript();

    // From the generator: the same number of draws.
    put();
    const std::uint64_t before = g.random.Draws();
    DescribeAttackerPositions(g.game);
    EXPECT_EQ(g.random.Draws() - before, c.picks.size()) << c.name;
  }
}

// The positions as the list shows them, drawn test by test as they were first
// written: the reference for the routine, which tests them all at once.
void DescribeAttackerPositionsStepByStep(Game& game) {
  GameState& s = game.State;
  const int carrier = s.CallEntry;
  const bool shooter = s.CurrentPlayState == play::kOffenseShooter;
  for (int entry = 1; entry <= 5; ++entry) {
    int& pos = s.SetPlayPosition(entry);
    const bool carries = entry == carrier;
    if (pos == 0 || pos > 6 || (carries && pos == 2)) pos = game.RandomInt(2) + 3;
    if (carries && pos < 3 && shooter) pos = game.RandomInt(2) + 3;
  }
  int& pos6 = s.SetPlayPosition(6);
  if (pos6 == 0 || pos6 > 6 || (carrier == 6 && pos6 == 2)) pos6 = game.RandomInt(2) + 3;
  pos6 = 5;
}

// Over seeded positions, mostly standing (as nearly every call finds them),
// with gaps, positions out of range either way, every carrier from none to
// past the last entry and both states: the same positions and the generator
// where the reference leaves it.
TEST(AttackerPositions, MatchTheStepByStepDrawInSeededSituations) {
  CoachGame g("attacker_positions_seeded", 7);
  GameState& s = *g.state;
  RandomState situations(77);
  const int kUnusual[] = {0, -1, 7, 9, 6};
  int drew = 0;
  for (int round = 0; round < 4000; ++round) {
    int positions[7] = {};
    for (int e = 0; e <= 6; ++e) {
      const int kind = RandomInt(situations, 20);
      positions[e] = kind <= 15 ? RandomInt(situations, 5) : kUnusual[RandomInt(situations, 5) - 1];
    }
    const int carrier = RandomInt(situations, 9) - 2;  // -1..7
    const bool shooter = RandomInt(situations, 2) == 1;
    const auto put = [&] {
      for (int e = 0; e <= 6; ++e) s.SetPlayPosition(e) = positions[e];
      s.CallEntry = carrier;
      s.CurrentPlayState = shooter ? play::kOffenseShooter : play::kOffenseZone;
    };
    put();
    const RandomState before = g.random;
    DescribeAttackerPositionsStepByStep(g.game);
    int expected[7];
    for (int e = 0; e <= 6; ++e) expected[e] = s.SetPlayPosition(e);
    const std::uint64_t expectedDraws = g.random.Draws();
    drew += expectedDraws - before.Draws() > 1 ? 1 : 0;
    const std::uint32_t expectedNext = RandomState(g.random).NextBits();

    g.random = before;
    put();
    DescribeAttackerPositions(g.game);
    for (int e = 0; e <= 6; ++e) ASSERT_EQ(s.SetPlayPosition(e), expected[e]) << "round " << round << ", entry " << e;
    ASSERT_EQ(g.random.Draws(), expectedDraws) << "round " << round;
    ASSERT_EQ(RandomState(g.random).NextBits(), expectedNext) << "round " << round;
    ASSERT_EQ(s.CallEntry, carrier);
  }
  EXPECT_GT(drew, 400);  // the cases that draw for entries 1..5 are not rare here
}

}  // namespace
}  // namespace kvx::test
