// Tempers on the ice: the grudge marks at the start of a play, the uncalled
// cheap shot at its end, and the instigator of a one-fight play.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "ScriptedDraws.h"
#include "engine/Grudges.h"
#include "engine/Penalties.h"

namespace kvx::test {
namespace {

// ---------------------------------------------------------------- grudge marks

// Every draw of the marks is the same uniform value u, so RandomInt(2) is 1
// exactly when u < 0.5.
struct GrudgeCase {
  const char* name;
  double u;
  double rates[6];  // side 1, real fight rate by on-ice position 1..5
  int energy = 100;
  int frequency = 0;         // LeagueRules.FightFrequency
  int replayGames = 0;       // Stats(2).GP of every skater
  double replayRate = 0;     // replay fight rate of every skater
  int expected = 0;          // GrudgeSlot(1)
};

TEST(MarkGrudges, AFreshFightProneSkaterCarriesTheGrudge) {
  const GrudgeCase cases[] = {
      // u = 0.45: the coin lets everyone be tested, the grudge coin holds, and
      // the rate must reach 5 + 20u = 14.
      {"a fresh fighter", 0.45, {0, 0, 30, 0, 0, 0}, 100, 0, 0, 0, 2},
      {"a tired fighter", 0.45, {0, 0, 30, 0, 0, 0}, 94, 0, 0, 0, 0},
      {"a mild skater", 0.45, {0, 0, 13, 0, 0, 0}, 100, 0, 0, 0, 0},
      {"the lower position is marked last and stands", 0.45, {0, 20, 0, 0, 30, 0}, 100, 0, 0, 0, 1},
      // u = 0.6: both coins fail; the rate must pass 5 + 10u = 11 to be tested
      // and the grudge must come from a replay season cooler than real life
      // (q below 0.9 + 0.4u = 1.14 after more than 10 + 30u = 28 games).
      {"a cool replay season", 0.6, {0, 0, 30, 0, 0, 0}, 100, 3, 40, 10, 2},
      {"a replay season hotter than real life", 0.6, {0, 0, 30, 0, 0, 0}, 100, 3, 40, 60, 0},
      {"too few replay games", 0.6, {0, 0, 30, 0, 0, 0}, 100, 3, 20, 10, 0},
      {"a cool season is only read at the realistic fight level", 0.6, {0, 0, 30, 0, 0, 0}, 100, 5, 40, 60, 2},
  };
  for (const GrudgeCase& c : cases) {
    EngineFixture f;
    GameState& s = *f.state;
    f.league->Rules.FightFrequency = static_cast<std::uint8_t>(c.frequency);
    for (int side = 1; side <= 2; ++side)
      for (int k = 1; k <= 6; ++k) {
        s.Energy(side, k) = c.energy;
        s.SidePlayers(side, k).Stats(2).GP = static_cast<std::int16_t>(c.replayGames);
        // The table gives slots 1..5; slot 6 (and the other side) never fights.
        const double rate = side == 1 && k < 6 ? c.rates[k] : 0;
        s.FightRates(1, side, k) = rate;
        s.FightRates(2, side, k) = rate > 0 ? c.replayRate : 0;
      }
    s.GrudgeSlot(1) = s.GrudgeSlot(2) = 9;  // a stale mark from the last play
    f.random.ClearScript();
    for (int i = 0; i < 70; ++i) f.random.ScriptMore(c.u);
    MarkGrudges(f.game);
    EXPECT_EQ(s.GrudgeSlot(1), c.expected) << c.name;
    EXPECT_EQ(s.GrudgeSlot(2), 0) << c.name;
    EXPECT_EQ(s.GrudgeCount(1), s.GrudgeSlot(1)) << c.name << ": one mark under both names";
  }
}

// The marks draw by draw, every skater's two draws made and then his five of
// the grudge test when he qualifies: the reference for the marks made on a
// run of the generator, which pass over and mask draws instead.
PerSide<int> PlainGrudgeMarks(const GameState& s, const LeagueRules& rules, RandomState& random) {
  PerSide<int> marks{};
  for (int side = 1; side <= 2; ++side) {
    for (int pos = 5; pos >= 1; --pos) {
      const int p = s.OnIce(side, pos);
      const double r = random.Rnd();
      const bool coin = RandomInt(random, 2) == 1;
      if (p <= 0 || p > kRosterSlots || s.Energy(side, p) <= 94) continue;
      const double rate = s.FightRates(1, side, p);
      if (!(coin || rate > 5 + 10 * r)) continue;
      const PlayerRecord& pl = s.SidePlayers(side, p);
      double q = 1.0;
      const int minGames = RandomInt(random, 3) + 3;
      const double replayRate = s.FightRates(2, side, p);
      if (rules.FightFrequency == 3 && rate > 0 && replayRate > 0 && pl.Stats(2).GP >= minGames) q = replayRate / rate;
      bool grudge = false;
      const double r1 = random.Rnd(), r2 = random.Rnd();
      if (pl.Stats(2).GP > 10 + 30 * r1 && q < 0.9 + 0.4 * r2) grudge = true;
      if (RandomInt(random, 2) == 1) grudge = true;
      const double r3 = random.Rnd();
      if (grudge && rate >= 5 + 20 * r3) marks(side) = p;
    }
  }
  return marks;
}

// What a situation's skaters are drawn from: energies, on-ice slots (some
// empty or off the roster) and fight rates.
struct GrudgeMix {
  const char* name;
  int lowEnergy;           // energies lowEnergy..100
  int emptyInTen;          // of ten places, how many hold 0 or a slot past the roster
  double topRate;          // real rates 0..topRate
  int frequency;           // LeagueRules.FightFrequency
};

TEST(MarkGrudges, ARunOfTheGeneratorMarksAndDrawsAsDrawByDraw) {
  const GrudgeMix mixes[] = {
      {"fresh calm skaters", 95, 0, 4.9, 0},
      {"tired and fresh calm skaters", 90, 0, 4.9, 0},
      {"empty places and slots past the roster", 90, 3, 4.9, 0},
      {"fighters at the realistic fight level", 90, 1, 30, 3},
      {"fighters at another level", 92, 1, 30, 1},
  };
  for (const GrudgeMix& m : mixes) {
    std::mt19937 pick(20261218);
    const auto below = [&](int n) { return static_cast<int>(pick() % static_cast<unsigned>(n)); };
    EngineFixture f;
    GameState& s = *f.state;
    f.league->Rules.FightFrequency = static_cast<std::uint8_t>(m.frequency);
    bool marked = false;
    for (int trial = 0; trial < 3000; ++trial) {
      for (int side = 1; side <= 2; ++side) {
        for (int pos = 1; pos <= 6; ++pos) {
          const int slot = 1 + below(kRosterSlots);
          const int off[] = {0, kRosterSlots + 1, -2};
          s.OnIce(side, pos) = below(10) < m.emptyInTen ? off[below(3)] : slot;
        }
        for (int k = 1; k <= kRosterSlots; ++k) {
          s.Energy(side, k) = m.lowEnergy + below(101 - m.lowEnergy);
          s.FightRates(1, side, k) = m.topRate * below(1000) / 1000.0;
          s.FightRates(2, side, k) = below(3) == 0 ? 0 : 30 * below(1000) / 1000.0;
          s.SidePlayers(side, k).Stats(2).GP = static_cast<std::int16_t>(below(60));
        }
      }
      s.GrudgeSlot(1) = s.GrudgeSlot(2) = 9;  // a stale mark from the last play
      f.random.Seed(static_cast<std::uint64_t>(trial) + 1);
      RandomState reference = f.random;
      const PerSide<int> expected = PlainGrudgeMarks(s, f.league->Rules, reference);
      MarkGrudges(f.game);
      ASSERT_EQ(s.GrudgeSlot(1), expected(1)) << m.name << ", trial " << trial;
      ASSERT_EQ(s.GrudgeSlot(2), expected(2)) << m.name << ", trial " << trial;
      ASSERT_EQ(f.random.Draws(), reference.Draws()) << m.name << ", trial " << trial;
      ASSERT_EQ(f.random.Rnd(), reference.Rnd()) << m.name << ", trial " << trial << ": the generator ends where it should";
      marked = marked || expected(1) > 0 || expected(2) > 0;
    }
    EXPECT_EQ(marked, m.topRate >= 5) << m.name << ": only fighters carry grudges, and some of them do";
  }
}

// ---------------------------------------------------------------- cheap shots

struct TempersServices : PlaceholderServices {
  std::string_view Phrase(Game& game, int variant, int number) override {
    if (number == 209) return " no penalty on the play ";
    if (number == 202) return "wants a call";
    return PlaceholderServices::Phrase(game, variant, number);
  }
};

struct CheapShotFixture : EngineFixture {
  TempersServices tempers;
  Game g{*state, *league, random, files, *setup, display, tempers};
  CheapShotFixture() {
    GameState& s = *state;
    s.OffenseSide = 1;
    s.DefenseSide = 2;
    s.CurrentPlayState = "OFFENSE-ZONE";
    s.CurrentPlayResult = "MISS";
    s.ClockSeconds = 600;
    for (int k = 1; k <= 6; ++k) s.SidePlayers(1, k).ShortName = "Short1" + std::to_string(k);
  }
};

struct CheapCase {
  const char* name;
  void (*setUp)(GameState&);
  std::vector<Draw> draws;
  std::vector<std::string> lines;  // empty: no cheap shot
  int victim = 0;                  // on-ice position of the attacker hit
};

TEST(CheckCheapShot, AnAttackerIsRunOverWithoutACall) {
  const auto none = [](GameState&) {};
  const CheapCase cases[] = {
      {"the rare draw",
       none,
       {R(1, 150), R(6, 10), R(2, 5), R(1, 10), R(4, 20), R(2, 40)},
       {"Short12 just got run over!", "no penalty on the play!"},
       2},
      {"two grudges on the ice",
       [](GameState& s) { s.GrudgeSlot(1) = 4, s.GrudgeSlot(2) = 5; },
       {R(2, 150), R(1, 10), R(5, 5), R(5, 10), R(4, 20), R(2, 40)},
       {"Short15 just got tripped!", "no penalty on the play!"},
       5},
      {"one grudge is not enough", [](GameState& s) { s.GrudgeSlot(1) = 4; }, {R(2, 150), R(1, 10)}, {}},
      {"after a save nothing is called",
       [](GameState& s) { s.CurrentPlayResult = "SAVE"; },
       {R(1, 150), R(6, 10), R(3, 5), R(9, 10), R(4, 20), R(2, 40)},
       {"Short13 just got leveled!", "no call!"},
       3},
      {"at a faceoff nothing is called",
       [](GameState& s) { s.CurrentPlayState = "FACEOFF-DEFENSE-2-1"; },
       {R(1, 150), R(6, 10), R(1, 5), R(4, 10), R(4, 20), R(2, 40)},
       {"Short11 just got tripped!", "no call!"},
       1},
      {"the side is furious",
       none,
       {R(1, 150), R(6, 10), R(2, 5), R(1, 10), R(4, 20), R(1, 40), R(3, 10)},
       {"Short12 just got run over!", "no penalty on the play!", "Avalon is furious with the hit!"},
       2},
      {"the side's own phrase",
       none,
       {R(1, 150), R(6, 10), R(2, 5), R(1, 10), R(4, 20), R(1, 40), R(7, 10), U(0)},
       {"Short12 just got run over!", "no penalty on the play!", "Avalon wants a call"},
       2},
      {"an empty place on the ice",
       [](GameState& s) { s.OnIce(1, 2) = 0; },
       {R(1, 150), R(6, 10), R(2, 5)},
       {}},
      {"the last 30 seconds", [](GameState& s) { s.ClockSeconds = 30; }, {R(1, 150), R(6, 10)}, {}},
      {"on a rush", [](GameState& s) { s.CurrentPlayState = "RUSH"; }, {R(1, 150), R(6, 10)}, {}},
      {"after a goal", [](GameState& s) { s.CurrentPlayResult = "GOAL"; }, {R(1, 150), R(6, 10)}, {}},
      {"after a penalty", [](GameState& s) { s.CurrentPlayResult = "PENALTY"; }, {R(1, 150), R(6, 10)}, {}},
      {"during a delayed penalty", [](GameState& s) { s.DelayedPenaltyState = 2; }, {R(1, 150), R(6, 10)}, {}},
  };
  for (const CheapCase& c : cases) {
    CheapShotFixture f;
    GameState& s = *f.state;
    s.CheapShotVictim = 3;  // a stale victim from the last play
    c.setUp(s);
    ScriptDraws(f.random, c.draws);
    try {
      CheckCheapShot(f.g);
    } catch (const std::logic_error& e) {
      ADD_FAILURE() << c.name << ": " << e.what();
      continue;
    }
    EXPECT_EQ(f.random.ScriptLeft(), 0u) << c.name;
    ASSERT_EQ(s.PbpLineCount, static_cast<int>(c.lines.size())) << c.name;
    for (int i = 1; i <= s.PbpLineCount; ++i) {
      EXPECT_EQ(s.PbpLines(i), c.lines[static_cast<std::size_t>(i - 1)]) << c.name;
      EXPECT_EQ(s.PbpLineSide(i), 1) << c.name << ": told for the side that was hit";
    }
    const bool shot = !c.lines.empty();
    EXPECT_EQ(s.Grudge, shot ? 1 : 0) << c.name;
    EXPECT_EQ(s.CheapShotVictim, shot ? s.OnIce(1, c.victim) : 0) << c.name;
  }
}


// ---------------------------------------------------------------- the instigator

// One fight, side 2 defending; its fighter stands at position 3.
struct InstigatorCase {
  const char* name;
  void (*setUp)(EngineFixture&);
  std::vector<Draw> draws;
  bool instigator;
};

TEST(DecideInstigator, TheDefendingFighterMayHaveStartedIt) {
  const auto none = [](EngineFixture&) {};
  const InstigatorCase cases[] = {
      {"a hothead", none, {R(3, 100), R(1, 2), R(5, 9)}, true},
      {"an enforcer whatever his sportsmanship",
       [](EngineFixture& f) { f.state->SidePlayers(2, 3).Enforcer = 1, f.state->SidePlayers(2, 3).Sports = 9; },
       {R(3, 100), R(1, 2)},
       true},
      {"a sporting player", [](EngineFixture& f) { f.state->SidePlayers(2, 3).Sports = 9; }, {R(3, 100), R(1, 2), R(8, 9)}, false},
      {"the draw above 3", none, {R(4, 100)}, false},
      {"the rule off", [](EngineFixture& f) { f.league->Rules.FightInstigator = 0; }, {}, false},
      {"already called in this game", [](EngineFixture& f) { f.state->BoxCountsA(2, 3) = 1; }, {R(3, 100)}, false},
      {"called often this season", [](EngineFixture& f) { f.state->SidePlayers(2, 3).Byte61 = 2; }, {R(3, 100), R(1, 2)}, false},
      {"once in a game already", [](EngineFixture& f) { f.state->ResumeFlag = 1; }, {R(3, 100)}, false},
      {"two fights", [](EngineFixture& f) { f.state->PenaltyCalled(1) = f.state->PenaltyCalled(2) = 2; }, {R(3, 100)}, false},
      {"a plain penalty", [](EngineFixture& f) { f.state->PenaltyEvent = 0; }, {R(3, 100)}, false},
      {"during a delayed penalty", [](EngineFixture& f) { f.state->DelayedPenaltyState = 2; }, {R(3, 100)}, false},
  };
  for (const InstigatorCase& c : cases) {
    EngineFixture f;
    GameState& s = *f.state;
    f.league->Rules.FightInstigator = 1;
    s.OffenseSide = 1;
    s.DefenseSide = 2;
    s.CurrentPlayResult = "PENALTY";
    s.PenaltyEvent = 2;
    s.PenaltyCalled(1) = s.PenaltyCalled(2) = 1;
    s.PenalisedPosition(1, 2) = s.PenalisedPosition(2, 3) = 1;
    s.SidePlayers(2, 3).Sports = 2;
    s.InstigatorPenalty = 1;  // the last play's fight had one
    c.setUp(f);
    ScriptDraws(f.random, c.draws);
    DecideInstigator(f.game);
    EXPECT_EQ(f.random.ScriptLeft(), 0u) << c.name;
    EXPECT_EQ(s.InstigatorPenalty, c.instigator ? 1 : 0) << c.name;
    EXPECT_EQ(s.ExtraPenaltyMark(2, 3), c.instigator ? 1 : 0) << c.name;
    EXPECT_EQ(s.ExtraPenaltyMark(1, 2), 0) << c.name << ": the side with the puck never instigates";
    if (c.instigator) {
      EXPECT_EQ(s.ResumeFlag, 1) << c.name << ": one instigator call per game";
    }
  }
}

}  // namespace
}  // namespace kvx::test
