// Fights: the chance of a fight, the choice of the fighters, the fight's
// penalties and the bench-clearing brawl.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "KeptResultCases.h"
#include "ScriptedDraws.h"
#include "engine/Fights.h"
#include "engine/Penalties.h"

namespace kvx::test {
namespace {

struct FightFixture : EngineFixture {
  FightFixture() {
    league->Rules.FightFrequency = 3;
    for (int y = 1900; y <= 2050; ++y) league->EraTable(y).FightsPerGame = 0.6;  // h = 1
    state->EarlyFightNoted = 1;  // no opening-fight draws unless a case asks for them
    state->OffenseSide = 1;
    state->DefenseSide = 2;
    state->ExtraAttacker.Fill(0);
  }
  void Rates(int side, std::vector<double> rates) {
    for (int k = 1; k <= 5; ++k) state->FightRates(1, side, k) = k <= static_cast<int>(rates.size()) ? rates[k - 1] : 0;
  }
};

// ---------------------------------------------------------------- fight chance

// The draws of one call in the first period, score apart by two or more (no
// grudge draws), early fight already noted: heavyweights (four uniforms),
// faceoff tension, early-game minute, early season (two).
std::vector<Draw> FirstPeriodDraws(double heavy = 0.99) {
  return {U(heavy), U(heavy), U(heavy), U(heavy), R(2, 5), R(4, 4), R(1, 7), R(7, 7)};
}

struct ChanceCase {
  const char* name;
  std::vector<double> rates1, rates2;
  long expected;
  int grudge = 1;
  void (*tweak)(FightFixture&) = nullptr;
  std::vector<Draw> draws = FirstPeriodDraws();
};

TEST(RateFightChance, WeighsTheSkatersAndTheGameByEachFactor) {
  const std::vector<ChanceCase> cases = {
      // (10 + 10) / 2 = 10; x7 grudge = 70; x0.6 = 42; early game x0.7 = 29.4.
      {"two fighters with a grudge", {10}, {10}, 29},
      // Without grudge or tension x0.2: 2; x0.6 = 1.2 -> 1; x0.7 = 0.7 -> 1.
      {"no grudge", {10}, {10}, 1, 0},
      // A goon against nobody: pulled down to a quarter: 40 -> 10, sum 10 / 2 = 5.
      {"goon against rate-0 skaters", {40}, {0, 0, 0, 0, 0}, 15},
      // Twice fought in this game: 10 x 0.04 = 0.4; (0.4 + 10) / 2 = 5.2 -> 5.
      {"one fighter has fought twice", {10}, {10}, 15, 1, [](FightFixture& f) { f.state->SidePlayers(1, 1).Fights(3) = 2; }},
      // Era of two fights a game (h = 2) doubles after x0.6: 84 -> 58.8.
      {"fighting era", {10}, {10}, 59, 1,
       [](FightFixture& f) {
         for (int y = 1900; y <= 2050; ++y) f.league->EraTable(y).FightsPerGame = 1.2;
       }},
      {"league fights twice its era (FightFactor 2)", {10}, {10}, 15, 1, [](FightFixture& f) { f.state->FightFactor = 2; }},
      {"frequency 6 of 3", {10}, {10}, 59, 1, [](FightFixture& f) { f.league->Rules.FightFrequency = 6; }},
      {"frequency 0", {10}, {10}, 0, 1, [](FightFixture& f) { f.league->Rules.FightFrequency = 0; }},
      // Heavyweights on both sides (rates 12, draws 0): 12 x3 x3 = 108; x7 = 756;
      // x0.6 = 453.6 -> 454; x0.7 = 317.8.
      {"heavyweights on both sides", {12}, {12}, 318, 1, nullptr, FirstPeriodDraws(0)},
      {"never above 750", {500}, {500}, 750, 1, nullptr, FirstPeriodDraws(0)},
      {"league holds real fights, nobody fought in real life", {10}, {10}, 0, 1,
       [](FightFixture& f) { f.league->ToughnessTotal = 1; }},
      {"playoff game x0.3", {10}, {10}, 9, 1, [](FightFixture& f) { f.state->PlayoffGame = "Y"; }},
      // Each skater's rate x0.3 in a rival league of 1973: (3 + 3) / 2 = 3; x7 = 21; x0.6 = 12.6 -> 13; x0.7.
      {"rival league of 1973", {10}, {10}, 9, 1, [](FightFixture& f) { f.state->RivalLeagueYear = 1973; }},
  };
  for (const ChanceCase& c : cases) {
    SCOPED_TRACE(c.name);
    FightFixture f;
    f.Rates(1, c.rates1);
    f.Rates(2, c.rates2);
    f.state->Grudge = c.grudge;
    f.state->Score(2) = 2;
    if (c.tweak) c.tweak(f);
    ScriptDraws(f.random, c.draws);
    RateFightChance(f.game);
    EXPECT_EQ(f.state->FightWeight, c.expected);
    EXPECT_EQ(f.random.ScriptLeft(), 0u);
  }
}

// A game draws on a run of the generator, a test's script on the generator
// itself: fed the same values, both roads weigh alike and move past as many
// draws (the tempers' and the late period's draws included).
TEST(RateFightChance, ARunOfTheGeneratorDrawsAsTheGeneratorDoes) {
  struct Case {
    const char* name;
    void (*tweak)(FightFixture&);
  } cases[] = {
      {"first period, tied (tempers drawn)", [](FightFixture&) {}},
      {"first period, apart by two", [](FightFixture& f) { f.state->Score(2) = 2; }},
      {"tempers run high", [](FightFixture& f) { f.state->PenaltyMinutes.Fill(60); }},
      {"last period, late and close", [](FightFixture& f) {
         f.state->Period = 3;
         f.state->ClockSeconds = 200;
       }},
      {"overtime", [](FightFixture& f) { f.state->Period = 4; }},
      {"opening fight not yet noted", [](FightFixture& f) {
         f.state->EarlyFightNoted = 0;
         f.state->ClockSeconds = 1150;
       }},
  };
  for (const Case& c : cases) {
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
      SCOPED_TRACE(std::string(c.name) + ", seed " + std::to_string(seed));
      auto rate = [&](FightFixture& f) {
        f.Rates(1, {12, 3, 25});
        f.Rates(2, {11, 0, 0, 30});
        c.tweak(f);
        RateFightChance(f.game);
        return std::vector<long>{f.state->FightWeight, f.state->Grudge, f.state->FaceoffTension};
      };
      FightFixture run;
      run.random.Seed(seed);
      const std::uint64_t before = run.random.Draws();
      const std::vector<long> fromRun = rate(run);
      const std::uint64_t drawn = run.random.Draws() - before;

      FightFixture scripted;
      RandomState values(seed);
      constexpr int kValues = 40;
      for (int i = 0; i < kValues; ++i) scripted.random.ScriptMore(values.Rnd());
      EXPECT_EQ(rate(scripted), fromRun);
      EXPECT_EQ(kValues - scripted.random.ScriptLeft(), drawn);
    }
  }
}

TEST(RateFightChance, NoFightingRuleDrawsNothingAndGivesZero) {
  FightFixture f;
  f.Rates(1, {40, 40});
  f.Rates(2, {40, 40});
  f.state->Grudge = 1;
  f.league->Rules.NoFighting = 1;
  ScriptDraws(f.random, {});
  RateFightChance(f.game);
  EXPECT_EQ(f.state->FightWeight, 0);
}

TEST(RateFightChance, ACloseGameLateInRegulationCoolsDown) {
  // Last period, 100 seconds left, tied: the grudge draws come first (no grudge
  // made), then the late-game draw, x0.1.
  FightFixture f;
  f.Rates(1, {10});
  f.Rates(2, {10});
  f.state->Grudge = 1;
  f.state->Period = 3;
  f.state->ClockSeconds = 100;
  ScriptDraws(f.random, {R(2, 10), R(1, 7), R(1, 7), R(2, 10), R(1, 10), R(1, 10), U(0.99), U(0.99), U(0.99), U(0.99),
                         R(2, 5), R(1, 300), R(1, 7), R(7, 7)});
  RateFightChance(f.game);
  EXPECT_EQ(f.state->FightWeight, 4);  // 70 -> 42 -> 4.2
  EXPECT_EQ(f.random.ScriptLeft(), 0u);
}

TEST(RateFightChance, AShortHandedSideClearsTheCoincidentalWeight) {
  FightFixture f;
  f.Rates(1, {10});
  f.Rates(2, {10});
  f.state->Grudge = 1;
  f.state->Score(2) = 2;
  f.state->Skaters(2) = 4;
  f.state->CoincidentalWeight = 30;
  ScriptDraws(f.random, FirstPeriodDraws());
  RateFightChance(f.game);
  EXPECT_EQ(f.state->CoincidentalWeight, 0);
  EXPECT_EQ(f.state->FightWeight, 15);  // 42 x0.5 = 21 x0.7 = 14.7
}

// The skaters' rates are kept from play to play: each change of what they are
// worked out from (who is on the ice, a fight counted, a roster loaded, the
// league's settings) gives the weight a game that first rates after the change
// gives.
TEST(RateFightChance, KeptSkaterRatesFollowEveryChangeOfTheirInputs) {
  auto prepare = [](FightFixture& f) {
    f.Rates(1, {12, 4, 0, 2, 8});
    f.Rates(2, {9, 0, 6, 1, 3});
    f.state->FightRates(1, 1, 6) = 30;
    f.state->Grudge = 1;
    f.state->Score(2) = 2;
    for (int side = 1; side <= 2; ++side) f.state->SidePlayers(side, 1).Fights(1) = 3;
    LeagueRules& r = f.league->Rules;
    r.MajorLength = 3;
    r.Misc = 1;
    f.state->FirstFighterSlot(1) = 2;
  };
  struct Case {
    const char* name;
    void (*change)(FightFixture&);
    int marked = -1;  // the writers mark rosters themselves
  } cases[] = {
      // The fight lowers his rate and counts his fights of the game; it marks his roster.
      {"a fight counted for a skater on the ice",
       [](FightFixture& f) {
         ScriptDraws(f.random, {R(2, 50), R(2, 2)});
         AssessFighter(f.game, 1, 1);
       }},
      {"another skater on the ice", [](FightFixture& f) { f.state->OnIce(1, 3) = 6; }},
      {"another skater on the home side only",
       [](FightFixture& f) {
         f.state->FightRates(1, 2, 6) = 7;
         f.state->OnIce(2, 2) = 6;
       }},
      // The visitors' skaters stay on: their rates are pulled towards the home side's new highest.
      {"a rougher skater on the home side only",
       [](FightFixture& f) {
         f.state->FightRates(1, 2, 6) = 20;
         f.state->OnIce(2, 2) = 6;
       }},
      {"a roster loaded again with other rates",
       [](FightFixture& f) {
         f.state->FightRates(1, 2, 1) = 25;
         f.state->WatchRoster(2);
       }},
      {"a rival league of 1973", [](FightFixture& f) { f.state->RivalLeagueYear = 1973; }},
      {"the league counts real fights", [](FightFixture& f) { f.league->ToughnessTotal = 1; }},
  };
  auto rate = [](FightFixture& f) {
    ScriptDraws(f.random, FirstPeriodDraws(0.5));
    RateFightChance(f.game);
    EXPECT_EQ(f.random.ScriptLeft(), 0u);
    return f.state->FightWeight;
  };
  // A unit that comes back after another one was rated is kept apart from it.
  auto comesBack = [&rate](FightFixture& again, long expected) {
    const int wing = again.state->OnIce(1, 1);
    again.state->OnIce(1, 1) = 6;
    rate(again);
    again.state->OnIce(1, 1) = wing;
    EXPECT_EQ(rate(again), expected);
  };
  ExpectKeptResultFollowsChanges<FightFixture>(cases, prepare, rate, comesBack);
}

// What the chance reads of the two teams (the home season's era, the seasons,
// the visitors' games played) is kept as well: another team in a side, or a
// team's record or the era table after a marked roster, gives the weight a
// game that first rates after the change gives.
TEST(RateFightChance, KeptTeamFiguresFollowEveryChangeOfTheirInputs) {
  auto prepare = [](FightFixture& f) {
    f.Rates(1, {10});
    f.Rates(2, {10});
    f.state->Grudge = 1;
    f.state->Score(2) = 2;
    f.state->PenaltyMinutes(2) = 40;  // angry enough early in the season
    TeamRecord& other = f.league->Teams(30);
    other = f.league->Teams(f.state->SideTeam(2));
    other.SeasonYear = 1975;
    f.league->EraTable(1975).FightsPerGame = 1.2;
  };
  struct Case {
    const char* name;
    void (*change)(FightFixture&);
    int marked;  // the side whose roster the writer marks, -1 none, 0 both
  } cases[] = {
      {"another home team of a fighting era", [](FightFixture& f) { f.state->SideTeam(2) = 30; }, -1},
      {"the home season after a load", [](FightFixture& f) { f.league->Teams(f.state->SideTeam(2)).SeasonYear = 2017; }, 2},
      {"the era table after a load", [](FightFixture& f) { f.league->EraTable(2010).FightsPerGame = 0.3; }, 0},
      {"the visitors' games played after a load", [](FightFixture& f) { f.league->Teams(f.state->SideTeam(1)).Wins = 30; }, 1},
  };
  auto rate = [](FightFixture& f) {
    ScriptDraws(f.random, FirstPeriodDraws(0.5));
    RateFightChance(f.game);
    EXPECT_EQ(f.random.ScriptLeft(), 0u);
    return f.state->FightWeight;
  };
  ExpectKeptResultFollowsChanges<FightFixture>(cases, prepare, rate);
}

#ifdef KVX_CHECK_WATCHES
TEST(RateFightChanceDeathTest, TeamRecordChangedWithoutAMarkStopsTheCheckingBuild) {
  FightFixture f;
  f.Rates(1, {10});
  f.Rates(2, {10});
  f.state->Score(2) = 2;
  ScriptDraws(f.random, FirstPeriodDraws());
  RateFightChance(f.game);
  f.league->Teams(f.state->SideTeam(1)).Wins = 30;
  ScriptDraws(f.random, FirstPeriodDraws());
  EXPECT_DEATH(RateFightChance(f.game), "changed without WatchRoster");
}

// A fight rate changed without marking the roster stops the checking build at
// the next kept use.
TEST(RateFightChanceDeathTest, RateChangedWithoutAMarkStopsTheCheckingBuild) {
  FightFixture f;
  f.Rates(1, {10});
  f.Rates(2, {10});
  f.state->Score(2) = 2;  // no grudge draws
  ScriptDraws(f.random, FirstPeriodDraws());
  RateFightChance(f.game);
  f.state->FightRates(1, 2, 1) = 20;
  ScriptDraws(f.random, FirstPeriodDraws());
  EXPECT_DEATH(RateFightChance(f.game), "changed without WatchRoster");
}
#endif

// ---------------------------------------------------------------- fighters

// Draws of one scored candidate: u1, RandomInt(2), u2, then the tie-break u.
void CandidateDraws(std::vector<Draw>& d, double tie = 0.5) {
  d.push_back(U(0.5));
  d.push_back(R(1, 2));
  d.push_back(U(0.5));
  d.push_back(U(tie));
}

struct PickCase {
  const char* name;
  std::vector<double> rates1, rates2;
  void (*tweak)(FightFixture&);
  int candidates1, candidates2;  // scored positions per side (draws)
  int expected1, expected2;      // chosen on-ice position, 0 none
};

TEST(PickFighters, ChoosesTheReadiestEligibleSkaterOfEachSide) {
  const std::vector<PickCase> cases = {
      {"highest rate", {1, 9, 2, 0, 0}, {0, 0, 5, 0, 0}, nullptr, 5, 5, 2, 3},
      {"the best is in the box", {1, 9, 2, 0, 0}, {0, 0, 5, 0, 0},
       [](FightFixture& f) { f.state->PenaltySeconds(1, 2) = 120; }, 4, 5, 3, 3},
      {"the best is out of the game or already marked", {1, 9, 2, 0, 0}, {0, 0, 5, 0, 0},
       [](FightFixture& f) {
         f.state->Unavailable(1, 2) = 1;
         f.state->PenalisedPosition(2, 3) = 1;
       },
       4, 4, 3, 1},
      {"a heavyweight facing nobody stays out", {50, 1, 0, 0, 0}, {0, 0, 0, 0, 0},
       [](FightFixture& f) { f.state->FightRates(1, 2, 1) = 0; }, 5, 5, 2, 1},
      {"nobody eligible on side 2", {1, 9, 2, 0, 0}, {0, 0, 5, 0, 0},
       [](FightFixture& f) {
         for (int k = 1; k <= 5; ++k) f.state->MisconductSeconds(2, k) = 600;
       },
       5, 0, 2, 0},
  };
  for (const PickCase& c : cases) {
    SCOPED_TRACE(c.name);
    FightFixture f;
    f.Rates(1, c.rates1);
    f.Rates(2, c.rates2);
    if (c.tweak) c.tweak(f);
    f.state->FightCount = 1;
    f.state->PenaltyCalled(1) = f.state->PenaltyCalled(2) = 1;
    std::vector<Draw> draws;
    for (int i = 0; i < c.candidates1 + c.candidates2; ++i) CandidateDraws(draws);
    ScriptDraws(f.random, draws);
    PickFighters(f.game);
    EXPECT_EQ(f.random.ScriptLeft(), 0u);
    EXPECT_EQ(f.state->FighterPositions(1, 1), c.expected1);
    EXPECT_EQ(f.state->FighterPositions(1, 2), c.expected2);
    if (c.expected1 > 0) {
      EXPECT_EQ(f.state->FightSlots(1, 1), c.expected1);
      EXPECT_EQ(f.state->FightNames(1, 1), f.state->PlayerNames(1, c.expected1));
      EXPECT_EQ(f.state->PenalisedPosition(1, c.expected1), 1);
    } else {
      EXPECT_EQ(f.state->FightSlots(1, 1), 0);
    }
    if (c.expected2 == 0) {
      EXPECT_EQ(f.state->FightSlots(1, 2), 0);
    }
  }
}

TEST(PickFighters, WithoutRealFightersTheHighestTieBreakWins) {
  FightFixture f;
  f.league->ToughnessTotal = 1;
  f.Rates(1, {9, 9, 9, 9, 9});
  f.Rates(2, {9, 9, 9, 9, 9});
  f.state->FightCount = 1;
  f.state->PenaltyCalled(1) = f.state->PenaltyCalled(2) = 1;
  std::vector<Draw> draws;
  const double ties1[5] = {0.1, 0.2, 0.9, 0.3, 0.9};  // the first of the equal highest stands
  const double ties2[5] = {0.1, 0.2, 0.3, 0.4, 0.5};
  for (double t : ties1) CandidateDraws(draws, t);
  for (double t : ties2) CandidateDraws(draws, t);
  ScriptDraws(f.random, draws);
  PickFighters(f.game);
  EXPECT_EQ(f.state->FighterPositions(1, 1), 3);
  EXPECT_EQ(f.state->FighterPositions(1, 2), 5);
}

// ---------------------------------------------------------------- penalties

// A fight of slot 2 of each side, assessed through the penalty assessment.
// Every draw returns its highest value: always a major, a fight without a
// winner, no brawl, no misconduct unless a mark or a rule forces one. Side 2's
// fifth skater ends the search for a second fighter at once.
struct FightPenaltyFixture : FightFixture {
  FightPenaltyFixture() {
    league->Rules.MajorLength = 3;
    GameState& s = *state;
    s.CurrentPlayResult = "PENALTY";
    s.CurrentPlayState = "NEUTRAL-ZONE";
    s.PlaySide = 1;
    s.FaceoffDone = 2;
    s.SkatersOnUnit = 5;
    s.PenaltyEvent = 2;
    s.FightCount = 1;
    for (int side = 1; side <= 2; ++side) {
      s.PenaltyCalled(side) = 1;
      s.PenalisedPosition(side, 2) = 1;
      s.FightSlots(1, side) = 2;
      s.FighterPositions(1, side) = 2;
      s.FightNames(1, side) = s.PlayerNames(side, 2);
      s.FightRates(1, side, 2) = 10;
    }
    s.FightRates(1, 2, 5) = 30;
  }
  void Assess() {
    random.ClearScript();
    for (int i = 0; i < 400; ++i) random.ScriptMore(0.999);
    DescribePenalty(game);
  }
};

TEST(DescribePenalty, AssessesBothFightersOnceWithTheirMajors) {
  struct Case {
    const char* name;
    int majorSub;
    void (*tweak)(FightPenaltyFixture&);
    int seconds, substitute, fights3, pim, majors, minors, misconducts, gameMisconducts, misconductFlag;
    double rateAfter;
    std::string summary;
  };
  const std::vector<Case> cases = {
      {"first fight, substitutes on", 1, nullptr, 300, 1, 1, 5, 1, 0, 0, 0, 0, 3, "AVA Player12 (5), 5:00 - fighting"},
      {"first fight, both sides play short", 0, nullptr, 300, 0, 1, 5, 1, 0, 0, 0, 0, 3, "AVA Player12 (5), 5:00 - fighting"},
      {"second fight of the game leaves the rate", 1, [](FightPenaltyFixture& f) { f.state->SidePlayers(1, 2).Fights(3) = 1; },
       300, 1, 2, 5, 1, 0, 0, 0, 0, 10, "AVA Player12 (5), 5:00 - fighting"},
      // The seven minutes are no major by kind; the instigator's minor is.
      {"instigator: 7 minutes served a skater short", 1,
       [](FightPenaltyFixture& f) {
         f.state->InstigatorPenalty = 1;
         f.state->OffenseSide = 2;
         f.state->DefenseSide = 1;
       },
       420, 0, 1, 7, 0, 1, 0, 0, 0, 3, "AVA Player12 (7), 7:00 - fighting"},
      {"instigator always gets a misconduct", 1,
       [](FightPenaltyFixture& f) {
         f.state->InstigatorPenalty = 1;
         f.state->OffenseSide = 2;
         f.state->DefenseSide = 1;
         f.league->Rules.Misc = 1;
         f.league->Rules.MiscConductLength = 2;
       },
       420, 0, 1, 17, 0, 1, 1, 0, 0, 3, "AVA Player12 (17), 5:00/2:00/10:00 - fighting"},
      // Two fights counted at once: after two the rate is left as it is.
      {"started a second fight: double major", 1, [](FightPenaltyFixture& f) { f.state->DoubleFightMajor(2, 1) = 1; }, 600, 1,
       2, 10, 2, 0, 0, 0, 0, 10, "AVA Player12 (10), 10:00 - fighting"},
      {"third fight: game misconduct", 1,
       [](FightPenaltyFixture& f) {
         f.state->SidePlayers(1, 2).Fights(3) = 2;
         f.league->Rules.ThreeFightMajors = 1;
         f.league->Rules.GameMisconduct = 1;
         f.league->Rules.MiscConductLength = 2;
       },
       300, 1, 3, 15, 1, 0, 0, 1, 1, 0, "AVA Player12 (15), 5:00/GAME - fighting"},
      {"the writer's marks at his place: game misconduct", 1,
       [](FightPenaltyFixture& f) {
         f.league->Rules.Misc = 1;
         f.league->Rules.GameMisconduct = 1;
         f.league->Rules.MiscConductLength = 2;
         f.state->Period = 2;
         f.state->ExtraPenaltyMark(1, 2) = 1;
         f.state->MisconductMark(1, 2) = 1;
       },
       300, 1, 1, 15, 1, 0, 0, 1, 1, 3, "AVA Player12 (15), 5:00/GAME - fighting"},
      {"a mark at another place is not his", 1,
       [](FightPenaltyFixture& f) {
         f.league->Rules.Misc = 1;
         f.league->Rules.GameMisconduct = 1;
         f.state->Period = 2;
         f.state->ExtraPenaltyMark(1, 3) = 1;
         f.state->MisconductMark(1, 3) = 1;
       },
       300, 1, 1, 5, 1, 0, 0, 0, 0, 3, "AVA Player12 (5), 5:00 - fighting"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FightPenaltyFixture f;
    f.league->Rules.MajorSub = static_cast<std::uint8_t>(c.majorSub);
    if (c.tweak) c.tweak(f);
    f.Assess();
    EXPECT_GT(f.random.ScriptLeft(), 0u) << "every draw came from the script";
    const GameState& s = *f.state;
    EXPECT_EQ(s.FightThisPlay, 1) << "the fight is narrated";
    const PlayerRecord& p = s.SidePlayers(1, 2);
    EXPECT_EQ(s.PenaltySeconds(1, 2), c.seconds);
    EXPECT_EQ(s.InBox(1, 2), 1);
    EXPECT_EQ(s.OnIce(1, 2), 0) << "off to the box";
    EXPECT_EQ(s.InstigatorMinor(1, 2), s.InstigatorPenalty);
    EXPECT_EQ(s.SubstituteServes(1, 2), c.substitute);
    EXPECT_EQ(s.MajorMark(1, 2), 1);
    EXPECT_EQ(s.CoincidentalPenalty(1, 2), 1);
    EXPECT_EQ(p.Fights(3), c.fights3);
    EXPECT_EQ(p.Stats(3).PIM, c.pim);
    EXPECT_EQ(p.Stats(2).PIM, c.pim);
    EXPECT_EQ(p.MajorPenalties(3), c.majors);
    EXPECT_EQ(p.MinorPenalties(3), c.minors);
    EXPECT_EQ(p.Misconducts(3), c.misconducts);
    EXPECT_EQ(p.GameMisconducts(3), c.gameMisconducts);
    EXPECT_EQ(s.MisconductFlag(1, 2), c.misconductFlag);
    EXPECT_EQ(s.Unavailable(1, 2), c.misconductFlag);
    EXPECT_DOUBLE_EQ(s.FightRates(1, 1, 2), c.rateAfter);
    // The other fighter: a plain fighting major.
    const PlayerRecord& q = s.SidePlayers(2, 2);
    EXPECT_EQ(s.PenaltySeconds(2, 2), 300);
    EXPECT_EQ(s.InBox(2, 2), 1);
    EXPECT_EQ(q.Fights(3), 1);
    EXPECT_EQ(q.Stats(3).PIM, 5);
    EXPECT_EQ(q.MajorPenalties(3), 1);
    // Each penalty once: one entry each, the teams count what their players count.
    ASSERT_EQ(s.PenaltySummaryCount, 2);
    EXPECT_EQ(s.PenaltySummary(1), c.summary);
    EXPECT_EQ(s.PenaltySummary(2), "BRX Player22 (5), 5:00 - fighting");
    EXPECT_EQ(s.PlayLogCount, 2);
    for (int side = 1; side <= 2; ++side) {
      int pim = 0;
      for (int k = 1; k <= 6; ++k) pim += s.SidePlayers(side, k).Stats(3).PIM;
      EXPECT_EQ(s.PenaltyMinutes(side), pim);
    }
    int fightingLines = 0;
    for (int i = 1; i <= s.PbpLineCount; ++i) fightingLines += s.PbpLines(i).find("minutes, fighting") != std::string::npos;
    EXPECT_EQ(fightingLines, 2);
    EXPECT_EQ(s.CurrentPlayState, "FACEOFF-DEFENSE-2-1");
  }
}

// The fighter's own steps, with the draws of his misconduct in order: the
// 1-in-50 mark, the 1-in-2 mark of a fighter who was not in the first fight,
// the 1-in-3 chance of a marked fighter early in the game.
TEST(AssessFighter, DrawsTheMisconductMarksAtTheFightersPlace) {
  struct Case {
    const char* name;
    int firstFighter;
    std::vector<Draw> draws;
    int extraMark, gameMark, misconductSeconds, misconductFlag;
  };
  const std::vector<Case> cases = {
      {"no mark", 2, {R(2, 50), R(2, 2)}, 0, 0, 0, 0},
      {"1-in-50 mark, then 1 in 3 early", 2, {R(1, 50), R(2, 2), R(1, 3)}, 1, 0, 600, 0},
      {"1-in-50 mark, the 1-in-3 draw fails early", 2, {R(1, 50), R(2, 2), R(2, 3)}, 1, 0, 0, 0},
      {"second fighter: game misconduct", 4, {R(2, 50), R(1, 2), R(1, 3)}, 1, 1, 600, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FightFixture f;
    LeagueRules& r = f.league->Rules;
    r.MajorLength = 3;
    r.Misc = 1;
    r.GameMisconduct = 1;
    r.MiscConductLength = 2;
    f.state->ClockSeconds = 1000;  // early in the first period
    f.state->PenalisedPosition(1, 2) = 1;
    f.state->FirstFighterSlot(1) = c.firstFighter;
    ScriptDraws(f.random, c.draws);
    AssessFighter(f.game, 1, 2);
    EXPECT_EQ(f.random.ScriptLeft(), 0u);
    const GameState& s = *f.state;
    EXPECT_EQ(s.ExtraPenaltyMark(1, 2), c.extraMark);
    EXPECT_EQ(s.MisconductMark(1, 2), c.gameMark);
    EXPECT_EQ(s.MisconductSeconds(1, 2), c.misconductSeconds);
    EXPECT_EQ(s.MisconductFlag(1, 2), c.misconductFlag);
    for (int side = 1; side <= 2; ++side) {
      for (int p = 1; p <= 6; ++p) {
        if (side != 1 || p != 2) {
          EXPECT_EQ(s.ExtraPenaltyMark(side, p) + s.MisconductMark(side, p), 0);
        }
      }
    }
    EXPECT_EQ(s.PenaltyMinutes(1), c.misconductSeconds / 60) << "the misconduct's minutes; the major's are the assessment's";
    EXPECT_EQ(s.PenaltySeconds(1, 2), 300);
  }
}

// A brawl can only happen with bench players who have played: six more each.
struct BrawlFixture : FightFixture {
  BrawlFixture() {
    league->Rules.MajorLength = 3;
    league->Teams(20).SeasonYear = 1970;  // one brawl chance in three
    for (int side = 1; side <= 2; ++side) {
      for (int k = 7; k <= 14; ++k) {
        PlayerRecord& p = state->SidePlayers(side, k);
        p.Team = static_cast<std::int16_t>(state->SideTeam(side));
        p.Position(2) = 1;
        p.LastName = "Bench" + std::to_string(side) + std::to_string(k);
        p.Sports = 1;
        state->PlayerNames(side, k) = p.LastName.Text();
        state->TimeOnIce(side, k) = 300;
      }
      state->PenaltyCalled(side) = 1;
      state->PenalisedPosition(side, 1) = 1;
    }
  }
};

TEST(FinishFightPenalties, BrawlJoinersAreBoxedAndTheFirstOfEachSideIsOut) {
  int brawls = 0;
  for (std::uint64_t seed = 1; seed <= 60; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    BrawlFixture f;
    f.random.Seed(seed);
    FinishFightPenalties(f.game);
    const GameState& s = *f.state;
    int joiners[3] = {0, 0, 0}, out[3] = {0, 0, 0};
    for (int side = 1; side <= 2; ++side)
      for (int k = 7; k <= 14; ++k) {
        if (s.SidePlayers(side, k).Fights(3) == 0) continue;
        ++joiners[side];
        EXPECT_EQ(s.InBox(side, k), 1);
        EXPECT_EQ(s.SidePlayers(side, k).Stats(3).PIM, 5 + (s.MisconductFlag(side, k) == 1 ? 10 : 0));
        out[side] += s.MisconductFlag(side, k);
      }
    EXPECT_EQ(joiners[1], s.BrawlJoiners(1));
    EXPECT_EQ(joiners[2], s.BrawlJoiners(2));
    // Joining is only punished when both sides came off the bench.
    EXPECT_EQ(joiners[1] == 0, joiners[2] == 0);
    if (joiners[1] > 0) {
      ++brawls;
      EXPECT_EQ(s.BenchesCleared, 1);
      EXPECT_EQ(out[1], 1);
      EXPECT_EQ(out[2], 1);
      EXPECT_LE(joiners[2], joiners[1]);
    }
    for (int side = 1; side <= 2; ++side) {
      int pim = 0;
      for (int k = 1; k <= 14; ++k) pim += s.SidePlayers(side, k).Stats(3).PIM;
      EXPECT_EQ(s.PenaltyMinutes(side), pim);
    }
  }
  EXPECT_GT(brawls, 0);
}

TEST(DescribeFight, NarratesDecidesAndKeepsTheMomentumInBounds) {
  for (std::uint64_t seed = 1; seed <= 80; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    FightFixture f;
    f.random.Seed(seed);
    f.Rates(1, {12, 3, 3, 3, 3});
    f.Rates(2, {12, 3, 3, 3, 3});
    f.state->Momentum = seed % 2 == 0 ? 0.45 : -0.45;
    f.state->FightCount = 1 + static_cast<int>(seed % 3);
    f.state->PenaltyCalled(1) = f.state->PenaltyCalled(2) = f.state->FightCount;
    PickFighters(f.game);
    DescribeFight(f.game);
    const GameState& s = *f.state;
    EXPECT_EQ(s.FightThisPlay, 1);
    EXPECT_EQ(s.TotalFights, 1);
    EXPECT_GE(s.Momentum, -0.5);
    EXPECT_LE(s.Momentum, 0.5);
    EXPECT_GE(s.PbpLineCount, 3);
    bool named = false;
    for (int i = 1; i <= s.PbpLineCount; ++i)
      named = named || s.PbpLines(i).find(s.FightNames(1, 1)) != std::string::npos;
    EXPECT_TRUE(named);
    if (s.FightCount > 2) {
      bool melee = false;
      for (int i = 1; i <= s.PbpLineCount; ++i)
        melee = melee || s.PbpLines(i) == "we have fights breaking out!" || s.PbpLines(i) == "we have multiple fights!";
      EXPECT_TRUE(melee);
    }
    if (s.InjuryThisPlay == "Y") {
      EXPECT_TRUE(s.HitSlot == s.FightSlots(1, s.HitSide) || s.HitSlot == s.FightSlots(2, s.HitSide) ||
                  s.HitSlot == s.FightSlots(3, s.HitSide));
    }
    for (int i = 1; i <= s.PbpLineCount; ++i) EXPECT_EQ(s.PbpLines(i).find("(5)"), std::string::npos) << "no tags when off";
  }
}

// The crowd roars (reaction 61) on the brawl's bedlam line and on the
// enforcers' flurry line, and on no other line of the fight.
TEST(DescribeFight, OnlyTheBrawlAndFlurryLinesGetTheCrowdRoar) {
  struct Case {
    const char* name;
    int fights;
    bool enforcers;
  };
  const Case cases[] = {{"one fight of enforcers", 1, true}, {"three fights", 3, false}, {"melee of enforcers", 4, true},
                        {"two ordinary fights", 2, false}};
  const std::string roaring[] = {"bedlam on the ice!",
                                 "we have a melee!",
                                 "punches are being thrown everwhere!",
                                 "it's a free-for-all out there!",
                                 "we have a donnybrook on the ice!",
                                 "skirmishes everywhere!",
                                 "we have a major brouhaha on the ice!",
                                 "we have a knock-down-drag-out brawl!",
                                 "we have a full scale brawl on the ice!",
                                 "lots of punches landed!",
                                 "punches fast and furious!"};
  for (const Case& c : cases) {
    int roars = 0;
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
      SCOPED_TRACE(std::string(c.name) + ", seed " + std::to_string(seed));
      FightFixture f;
      f.random.Seed(seed);
      f.Rates(1, {12, 12, 12, 12, 3});
      f.Rates(2, {12, 12, 12, 12, 3});
      for (int side = 1; side <= 2; ++side)
        for (int slot = 1; slot <= kRosterSlots; ++slot) f.state->SidePlayers(side, slot).Enforcer = c.enforcers ? 1 : 0;
      f.state->FightCount = c.fights;
      f.state->PenaltyCalled(1) = f.state->PenaltyCalled(2) = c.fights;
      // A leftover from the last play must not survive into this one.
      f.state->SoundVolume(3) = 90;
      f.state->ClearPbpLines();
      PickFighters(f.game);
      DescribeFight(f.game);
      const GameState& s = *f.state;
      for (int i = 0; i <= kPbpLineCapacity; ++i) {
        const bool roar = i >= 1 && i <= s.PbpLineCount &&
                          std::find(std::begin(roaring), std::end(roaring), s.PbpLines(i)) != std::end(roaring);
        // A later fight's exchange may rewrite the roaring line in place; the
        // roar stays with the line.
        const bool rewritten = s.PbpLines(i).find(" also ") != std::string::npos;
        if (roar) {
          EXPECT_EQ(s.SoundVolume(i), 61) << "line " << i << ": " << s.PbpLines(i);
        } else if (!rewritten) {
          EXPECT_EQ(s.SoundVolume(i), 0) << "line " << i << ": " << s.PbpLines(i);
        }
        roars += roar ? 1 : 0;
      }
    }
    if (c.fights > 2 || c.enforcers) {
      EXPECT_GT(roars, 0) << c.name << ": no roaring line drawn";
    }
  }
}

}  // namespace
}  // namespace kvx::test
