#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "EngineFixture.h"
#include "KeptResultCases.h"
#include "engine/Calibration.h"
#include "engine/PlayResolution.h"

namespace kvx {
namespace {

using test::EngineFixture;
using test::ExpectKeptResultFollowsChanges;

double U(int k, int n) { return RandomState::UniformFor(k, n); }

// Side 1 has the puck, its centre (slot 2) carries it; both teams play the
// same season, at even strength, in a league game.
struct CalibrationFixture : EngineFixture {
  CalibrationFixture() {
    GameState& s = *state;
    s.OffenseSide = 1;
    s.DefenseSide = 2;
    s.CarrierSlot = 2;
    s.CallEntry = 2;
    s.CurrentPlayState = "OFFENSE-ZONE";
    s.ShotWeight = 500;
    s.ZoneEntryWeight = 200;
    s.GoalChance = 0.1;
  }
  PlayerRecord& P(int side, int slot) { return state->SidePlayers(side, slot); }
  void Script(const std::vector<double>& draws, bool strict = false) {
    random.ClearScript();
    random.Script({}, strict);
    for (double v : draws) random.ScriptMore(v);
  }
};

// ---- usage penalties: goalie, carrier, defending skaters ----

TEST(UsagePenalties, LevelsByGroup) {
  struct Case {
    const char* name;
    int goalieReal, goalieReplay;  // games
    int carrierReal, carrierReplay;
    int defenderPos, defenderReal, defenderReplay;
    int goalieExempt, carrierExempt;
    int goalieLevel, carrierLevel, overuse;
    double goalChance;
    int shotWeight;
  } cases[] = {
      // Levels at 50 %, 80 %, 100 % of real usage (list indexes 49, 79, 99).
      {"nobody over", 80, 10, 80, 10, 4, 80, 10, 0, 0, 0, 0, 0, 0.1, 500},
      {"goalie over the mild level", 60, 35, 80, 10, 4, 80, 10, 0, 0, 1, 0, 0, 0.1 * 1.15 + 0.005, 500},
      {"goalie over every level", 20, 30, 80, 10, 4, 80, 10, 0, 0, 3, 0, 0, 0.1 * 1.35 + 0.015, 500},
      {"exempt goalie", 20, 30, 80, 10, 4, 80, 10, 1, 0, 0, 0, 0, 0.1, 500},
      {"carrier over the moderate level", 80, 10, 50, 44, 4, 80, 10, 0, 0, 0, 2, 0, 0.1 * 0.8, 400},
      {"exempt carrier", 80, 10, 50, 44, 4, 80, 10, 0, 1, 0, 0, 0, 0.1, 500},
      {"carrier without real games", 80, 10, 0, 44, 4, 80, 10, 0, 0, 0, 0, 0, 0.1, 500},
      {"forward defender over the mild level", 80, 10, 80, 10, 2, 40, 25, 0, 0, 0, 0, 1, 0.1 * 1.02, 510},
      {"defenceman over the mild level counts three", 80, 10, 80, 10, 5, 40, 25, 0, 0, 0, 0, 3, 0.1 * 1.06, 530},
  };
  for (const Case& c : cases) {
    CalibrationFixture f;
    LeagueRules& r = f.league->Rules;
    r.GoalieGameUsagePenalties = 1;
    r.SkaterGameUsagePenalties = 1;
    for (int k = 0; k <= 2; ++k) r.GoalieUsage(k) = r.SkaterUsage(k) = static_cast<std::uint8_t>(k == 0 ? 49 : k == 1 ? 79 : 99);
    r.ReplacementLevel(0) = r.ReplacementLevel(1) = r.ReplacementLevel(2) = 3;
    for (int side = 1; side <= 2; ++side)
      for (int k = 1; k <= 6; ++k) {
        f.P(side, k).Offense = f.P(side, k).Defense = 60;
        f.P(side, k).Goalie = 80;
        f.P(side, k).Stats(1).GP = 80;
        f.P(side, k).Stats(2).GP = 10;
      }
    f.P(2, 6).Stats(1).GP = static_cast<std::uint8_t>(c.goalieReal);
    f.P(2, 6).Stats(2).GP = static_cast<std::uint8_t>(c.goalieReplay);
    if (c.goalieExempt) f.P(2, 6).Goalie = 20;
    f.P(1, 2).Stats(1).GP = static_cast<std::uint8_t>(c.carrierReal);
    f.P(1, 2).Stats(2).GP = static_cast<std::uint8_t>(c.carrierReplay);
    if (c.carrierExempt) f.P(1, 2).Offense = f.P(1, 2).Defense = 20;
    f.P(2, c.defenderPos).Stats(1).GP = static_cast<std::uint8_t>(c.defenderReal);
    f.P(2, c.defenderPos).Stats(2).GP = static_cast<std::uint8_t>(c.defenderReplay);
    ApplyUsagePenalties(f.game);
    EXPECT_EQ(f.state->GoalieUsageLevel, c.goalieLevel) << c.name;
    EXPECT_EQ(f.state->CarrierUsageLevel, c.carrierLevel) << c.name;
    EXPECT_EQ(f.state->DefenderOveruse, c.overuse) << c.name;
    EXPECT_NEAR(f.state->GoalChance, c.goalChance, 1e-12) << c.name;
    EXPECT_EQ(f.state->ShotWeight, c.shotWeight) << c.name;
  }
}

TEST(UsagePenalties, SwitchesOffAndPulledGoalieLeaveEverything) {
  CalibrationFixture f;
  LeagueRules& r = f.league->Rules;
  for (int k = 0; k <= 2; ++k) r.GoalieUsage(k) = r.SkaterUsage(k) = 0;  // 1 %: everybody is over
  for (int side = 1; side <= 2; ++side)
    for (int k = 1; k <= 6; ++k) f.P(side, k).Stats(1).GP = 80;
  ApplyUsagePenalties(f.game);
  EXPECT_EQ(f.state->GoalieUsageLevel + f.state->CarrierUsageLevel + f.state->DefenderOveruse, 0);
  // A college league reads the college switches.
  r.GoalieGameUsagePenalties = 1;
  r.CollegeLeague = 1;
  ApplyUsagePenalties(f.game);
  EXPECT_EQ(f.state->GoalieUsageLevel, 0);
  r.CollegeGoalieGameUsagePenalties = 1;
  f.state->GoaliePulled(2) = 1;
  ApplyUsagePenalties(f.game);
  EXPECT_EQ(f.state->GoalieUsageLevel, 0);
  f.state->GoaliePulled(2) = 0;
  ApplyUsagePenalties(f.game);
  EXPECT_EQ(f.state->GoalieUsageLevel, 3);
}

// ---- shot rates of the skaters and of a random skater ----

TEST(CalibrateSkaterShotRates, ReplayRateAgainstRealMovesBothWeights) {
  struct Case {
    const char* name;
    double replayRate;  // real rate 10 shots per 60 minutes
    double chainDraw;   // the same uniform value for every test of the chain
    int expectedChange;
  } cases[] = {
      {"far above", 11.0, 0.5, -60},       // 1.1 >= 1.075
      {"above", 10.6, 0.5, -40},           // 1.06 >= 1.055
      {"a little above", 10.4, 0.5, -20},  // 1.04 >= 1.025
      {"on the real rate", 10.0, 0.5, 0},
      {"a little below", 9.6, 0.5, 20},    // 0.96 <= 0.975
      {"far below", 9.0, 0.5, 60},         // 0.9 <= 0.925
  };
  for (const Case& c : cases) {
    CalibrationFixture f;
    GameState& s = *f.state;
    f.league->Teams(10).Wins = 10;  // replay games of the team with the puck
    // Only the carrier has enough shots to count.
    f.P(1, 2).Stats(1).SOG = 200;
    f.P(1, 2).Stats(2).SOG = 20;
    s.ShotRates(1, 1, 2) = 10;
    s.ShotRates(2, 1, 2) = c.replayRate;
    // Team games; position 1's real shots; the carrier's real and replay
    // shots, his real-rate test and the chain; the real shots of positions 3..5.
    std::vector<double> draws = {U(1, 5), U(1, 50), U(1, 50), U(1, 3), 0.5};
    const int chainLength = c.expectedChange == -60 || c.expectedChange == 0 ? (c.expectedChange == 0 ? 6 : 1)
                            : c.expectedChange == -40                      ? 2
                            : c.expectedChange == -20                      ? 3
                            : c.expectedChange == 60                       ? 4
                                                                           : 6;
    for (int k = 0; k < chainLength; ++k) draws.push_back(c.chainDraw);
    for (int pos = 3; pos <= 5; ++pos) draws.push_back(U(1, 50));
    f.Script(draws, true);
    CalibrateSkaterShotRates(f.game, CalibrationTeamsOf(f.game));
    EXPECT_EQ(s.ShotWeight, 500 + c.expectedChange) << c.name;
    EXPECT_EQ(s.ZoneEntryWeight, 200 + c.expectedChange) << c.name;
  }
}

TEST(CalibrateSkaterShotRates, SkippedForExhibitionsDraftTeamsAndOtherSeasons) {
  for (int which = 0; which < 3; ++which) {
    CalibrationFixture f;
    f.league->Teams(10).Wins = 10;
    if (which == 0) f.state->CurrentGameKind = "E";
    if (which == 1) f.league->Teams(10).TeamType = "D";
    if (which == 2) f.league->Teams(20).SeasonYear = 1990;
    f.Script({}, true);
    CalibrateSkaterShotRates(f.game, CalibrationTeamsOf(f.game));
    EXPECT_EQ(f.state->ShotWeight, 500) << which;
  }
}

TEST(CalibrateRandomSkaterShots, ItsPaceScalesTheWeightsOfTheSideWithThePuck) {
  CalibrationFixture f;
  // A defending defenceman who shoots at 1.2 times his real pace.
  f.P(2, 4).Stats(1) = StatLine{};
  f.P(2, 4).Stats(1).SOG = 100;
  f.P(2, 4).Stats(1).GP = 50;
  f.P(2, 4).Stats(2).SOG = 24;
  f.P(2, 4).Stats(2).GP = 10;
  f.Script({U(2, 2), U(4, 5), 0.5}, true);  // side 2, position 4; 1.2 >= 1.05 + 0.075
  CalibrateRandomSkaterShots(f.game, CalibrationTeamsOf(f.game));
  EXPECT_EQ(f.state->ShotWeight, 350);
  EXPECT_EQ(f.state->ZoneEntryWeight, 140);
}

// ---- power play of the era, team records, carrier scoring ----

TEST(CalibrateEraPowerPlay, EraPercentageAndFactor) {
  struct Case {
    double eraPct;
    double powerPlayFactor;
    int shotWeight;
    double goalChance;
  } cases[] = {
      {17.8, 1.0, 500, 0.1},
      {0, 1.0, 404, 0.1 * (1 + (16 / 17.8) * (16 / 17.8)) / 2},  // no figure counts as 16
      {25, 1.0, 350, 0.1 * 1.7 / 2},                             // held at 0.7
      {18.5, 1.2, 556, 0.1 * (1 + (17.8 / 18.5) * (17.8 / 18.5)) / 2},
  };
  for (const Case& c : cases) {
    CalibrationFixture f;
    f.state->Skaters(2) = 4;
    f.state->PowerPlayFactor = c.powerPlayFactor;
    f.league->EraTable(2010).PowerPlayPct = c.eraPct;
    CalibrateEraPowerPlay(f.game);
    EXPECT_EQ(f.state->ShotWeight, c.shotWeight) << c.eraPct;
    EXPECT_NEAR(f.state->GoalChance, c.goalChance, 1e-12) << c.eraPct;
  }
  // Not on even strength, not on a rush.
  CalibrationFixture f;
  f.league->EraTable(2010).PowerPlayPct = 25;
  CalibrateEraPowerPlay(f.game);
  f.state->Skaters(2) = 4;
  f.state->CurrentPlayState = "RUSH";
  CalibrateEraPowerPlay(f.game);
  EXPECT_EQ(f.state->ShotWeight, 500);
}

TEST(CalibrateTeamRecords, AWinnerAboveItsRealRecordIsHeldBack) {
  CalibrationFixture f;
  for (int side = 1; side <= 2; ++side) {
    TeamRecord& t = f.league->Teams(side * 10);
    t.RealWins = 41;
    t.RealLosses = 41;
    for (int pos : {4, 6}) f.P(side, pos).RealLifeTeam = t.Abbrev.Text();
  }
  f.league->Teams(10).Wins = 15;  // .750 against a real .500
  f.league->Teams(10).Losses = 5;
  f.league->Teams(20).Wins = 10;  // on its real record
  f.league->Teams(20).Losses = 10;
  f.state->ShotWeight = 400;
  // Close game; the side with the puck is not below its record, but above it
  // by both margins; the defending side is neither below nor above.
  f.Script({U(1, 2), U(1, 2), 0.5, 0.5, 0.5, 0, 0}, true);
  CalibrateTeamRecords(f.game, CalibrationTeamsOf(f.game));
  EXPECT_EQ(f.state->ShotWeight, 342);  // x 0.95 x 0.9
  EXPECT_NEAR(f.state->GoalChance, 0.1 * 0.95 * 0.9, 1e-12);
  // A goalie from another real team turns the step off.
  CalibrationFixture g;
  for (int side = 1; side <= 2; ++side) {
    g.league->Teams(side * 10).RealWins = 41;
    g.league->Teams(side * 10).RealLosses = 41;
    g.league->Teams(side * 10).Wins = 15;
    g.league->Teams(side * 10).Losses = 5;
    g.P(side, 4).RealLifeTeam = g.league->Teams(side * 10).Abbrev.Text();
  }
  g.Script({U(1, 2), U(1, 2)});
  CalibrateTeamRecords(g.game, CalibrationTeamsOf(g.game));
  EXPECT_EQ(g.state->ShotWeight, 500);
}

TEST(CalibrateCarrierScoring, HotShooterCooledColdShooterWarmed) {
  struct Case {
    int replayGoals;  // of 100 replay shots; real 20 of 200 with shot quality 1
    double factor;
  } cases[] = {{15, 0.5}, {10, 1}, {5, 1.5}};
  for (const Case& c : cases) {
    CalibrationFixture f;
    f.state->ShotQuality(1, 2) = 1;
    StatLine& real = f.P(1, 2).Stats(1);
    StatLine& replay = f.P(1, 2).Stats(2);
    real.SOG = 200;
    real.Goals = 20;
    replay.SOG = 100;
    replay.Goals = static_cast<std::uint8_t>(c.replayGoals);
    f.Script({U(1, 2), U(1, 2), U(1, 20), U(1, 3), 0.5, 0.5, 0.5, 0.5, 0.5, 0.5});
    CalibrateCarrierScoring(f.game, CalibrationTeamsOf(f.game));
    EXPECT_NEAR(f.state->GoalChance, 0.1 * c.factor, 1e-12) << c.replayGoals;
  }
}

TEST(CalibrateCarrierGoalRate, ScoringAboveHisRealRateCutsTheGoalWeight) {
  struct Case {
    int replayGoals;  // in 20 replay games; real 20 in 80
    int goalWeight;
  } cases[] = {{10, 70}, {5, 100}};
  for (const Case& c : cases) {
    CalibrationFixture f;
    f.state->GoalWeight = 100;
    f.P(1, 2).Stats(1).GP = 80;
    f.P(1, 2).Stats(1).Goals = 20;
    f.P(1, 2).Stats(2).GP = 20;
    f.P(1, 2).Stats(2).Goals = static_cast<std::uint8_t>(c.replayGoals);
    f.Script({U(1, 2), U(1, 2), U(1, 10), U(1, 5), 0.5, 0.5}, true);
    CalibrateCarrierGoalRate(f.game, CalibrationTeamsOf(f.game));
    EXPECT_EQ(f.state->GoalWeight, c.goalWeight) << c.replayGoals;
  }
}

// ---- penalty record regulator and rivalry ----

TEST(RegulatePenaltyRecord, ReplayPenaltyPaceAgainstReal) {
  struct Case {
    double replayRate;  // real 2 penalty minutes per 60
    double factor;
  } cases[] = {{2.6, 0.5}, {2.0, 1}, {1.0, 1.5}};
  for (const Case& c : cases) {
    CalibrationFixture f;
    f.league->Rules.FightFrequency = 3;
    PlayerRecord& p = f.P(2, 4);
    p.Stats(1).PIM = 60;
    p.Stats(1).GP = 70;
    p.Stats(2).PIM = 10;
    p.Stats(2).GP = 10;
    f.state->RealRates(1, 2, 4) = 20;
    f.state->RealRates(2, 2, 4) = 20;
    f.state->SportsmanshipRates(1, 2, 4) = 2;
    f.state->SportsmanshipRates(2, 2, 4) = c.replayRate;
    int weight = 100;
    // Period test, close game, the defender at position 4, then the chain.
    f.Script({U(1, 2), U(1, 2), U(1, 2), U(4, 5), 0.5, 0.5, 0.5, 0.5, 0.5, 0.5});
    RegulatePenaltyRecord(f.game, weight);
    EXPECT_EQ(weight, static_cast<int>(100 * c.factor)) << c.replayRate;
  }
}

TEST(RegulatePenaltyRecord, OnlyAtFiveOnFiveInTheNormalFightSetting) {
  CalibrationFixture f;
  f.league->Rules.FightFrequency = 4;
  int weight = 100;
  f.Script({}, true);
  RegulatePenaltyRecord(f.game, weight);
  f.league->Rules.FightFrequency = 3;
  f.state->Skaters(2) = 4;
  RegulatePenaltyRecord(f.game, weight);
  EXPECT_EQ(weight, 100);
}

// Whether the two teams play one season is read from what is kept of their
// records: a team loaded with another season stops the regulator before its
// first draw, and one loaded back with the same season lets it draw again.
TEST(RegulatePenaltyRecord, FollowsTheSeasonOfTheTeamsAcrossTeamLoads) {
  CalibrationFixture f;
  f.league->Rules.FightFrequency = 3;
  int weight = 100;
  const std::uint64_t start = f.random.Draws();
  RegulatePenaltyRecord(f.game, weight);
  const std::uint64_t sameSeasonDraws = f.random.Draws() - start;
  EXPECT_GT(sameSeasonDraws, 0u);
  const int year = f.league->Teams(20).SeasonYear;
  f.league->Teams(20).SeasonYear = static_cast<std::int16_t>(year - 1);
  f.state->WatchRoster(2);
  f.Script({}, true);  // another season: no draw at all
  RegulatePenaltyRecord(f.game, weight);
  EXPECT_EQ(weight, 100);
  f.random.ClearScript();
  f.league->Teams(20).SeasonYear = static_cast<std::int16_t>(year);
  f.state->WatchRoster(2);
  const std::uint64_t before = f.random.Draws();
  RegulatePenaltyRecord(f.game, weight);
  EXPECT_EQ(f.random.Draws() - before, sameSeasonDraws);
}

TEST(ApplyRivalryBoost, RivalsInACloseGamePlayRougher) {
  struct Case {
    int allow, rival, ratio;
    int weight;
  } cases[] = {{1, 10, 2, 210}, {0, 10, 2, 100}, {1, 30, 2, 100}, {1, 10, 0, 100}};
  for (const Case& c : cases) {
    CalibrationFixture f;
    f.league->Rules.AllowRivals = static_cast<std::uint8_t>(c.allow);
    f.league->GamePlans(20).Rival = static_cast<std::int16_t>(c.rival);
    f.league->RivalRatio(10) = c.ratio;
    GameState& s = *f.state;
    s.DefPenaltyWeight = s.OwnPenaltyWeight = s.CoincidentalWeight = 100;
    s.FightWeight = 100;
    f.Script({U(1, 3), U(1, 3)});
    ApplyRivalryBoost(f.game);
    EXPECT_EQ(s.DefPenaltyWeight, c.weight);
    EXPECT_EQ(s.OwnPenaltyWeight, c.weight);
    EXPECT_EQ(s.CoincidentalWeight, c.weight);
    EXPECT_EQ(s.FightWeight, c.weight);
  }
}

// ---- relative shooting of a blended league ----

// A blended league rates its shooters against the era of the game's goalies,
// the same base the goal chance starts from, not against a year 1918.
TEST(ComputeGoalChance, BlendedEraRatesTheShooterAgainstTheGoaliesEra) {
  auto chance = [](int gameEra) {
    CalibrationFixture f;
    f.state->PreviewMode = 1;
    f.league->Rules.GameEra = static_cast<std::uint8_t>(gameEra);
    for (int y = 1900; y <= 2050; ++y) {
      f.league->EraTable(y).GoalsPerGame = 4.5;
      f.league->EraTable(y).SavePct = 85;
    }
    f.league->EraTable(2010).GoalsPerGame = 2.7;
    f.league->EraTable(2010).SavePct = 91;
    f.state->ShootingPct(1, 2) = 0.1;
    f.state->ShotQuality(1, 2) = 1;
    f.P(2, 6).Position(5) = 1;
    f.P(2, 6).Goalie = 65;
    ComputeGoalChance(f.game);
    return f.state->GoalChance;
  };
  EXPECT_NEAR(chance(0), chance(2010 - 1918), 1e-12);
}

// The team's real short-handed goals count the game players of the side that
// had the puck at the set-up, whoever has it when a test first asks.
TEST(TeamShortHandedGoals, SumsTheSetUpSidesGamePlayersWhenFirstAsked) {
  CalibrationFixture f;
  GameState& s = *f.state;
  for (int k = 1; k <= 6; ++k) {
    f.P(1, k).Stats(1).SHG = static_cast<std::uint8_t>(k);  // 21 in all
    f.P(2, k).Stats(1).SHG = 100;
  }
  f.P(1, 9).Stats(1).SHG = 50;  // on the roster of another team
  f.P(1, 9).Team = 99;
  f.P(1, 12).Stats(1).SHG = 7;  // a game player off the ice
  f.P(1, 12).Team = f.P(1, 1).Team;
  s.CurrentPlayState = "NEUTRAL-ZONE";
  ASSERT_TRUE(SetUpPlay(f.game));
  s.OffenseSide = 2;
  s.DefenseSide = 1;
  EXPECT_EQ(TeamShortHandedGoals(s), 28);
  f.P(1, 1).Stats(1).SHG = 0;
  EXPECT_EQ(TeamShortHandedGoals(s), 28) << "summed once per play";

  GameState fresh;
  EXPECT_EQ(TeamShortHandedGoals(fresh), 0) << "nothing set up";
}

// The close-game test draws two whole numbers 1..2 whatever the score and the
// period, and passes when the goal gap or the period is at most its draw. The
// generator must end where the two draws leave it, also when the outcome was
// settled beforehand with the teams of the play.
TEST(CloseGameTest, ComparesTheGapAndThePeriodWithTwoDraws) {
  CalibrationFixture f;
  for (const bool settledBefore : {false, true}) {
    for (int gap : {-3, -2, 0, 1, 2, 3}) {
      for (int period : {0, 1, 2, 3, 4}) {
        for (std::uint64_t seed = 1; seed <= 8; ++seed) {
          f.random.Seed(seed);
          f.state->Score(1) = gap > 0 ? gap : 0;
          f.state->Score(2) = gap < 0 ? -gap : 0;
          f.state->Period = period;
          RandomState want = f.random;
          const int r1 = RandomInt(want, 2);
          const int r2 = RandomInt(want, 2);
          const bool passed = settledBefore ? CloseGameTest(f.game, CalibrationTeamsOf(f.game)) : CloseGameTest(f.game);
          const auto where = ::testing::Message() << (settledBefore ? "settled, " : "") << "gap " << gap << ", period "
                                                  << period << ", seed " << seed;
          EXPECT_EQ(passed, std::abs(gap) <= r1 || period <= r2) << where;
          EXPECT_EQ(f.random.Rnd(), want.Rnd()) << where;
        }
      }
    }
  }
}

// The era's penalty factor: with an empty era table it starts at 1 (and with
// a reference year's penalty rate at its power of the rate's share), then the
// dressed limit against the era's year, both teams' seasons and four steps
// against drawn thresholds move it, every test with its own draw. The rates
// put the factor before the four steps on either side of the lowest step's
// bound, where one test settles all four.
TEST(ComputePenaltyEraFactor, DrawnStepsAsWritten) {
  struct Case {
    int year;   // the league's era year
    int dress;  // the defending side's dressed limit
    int season1, season2;
  } cases[] = {
      {1950, 15, 2010, 2010}, {1961, 16, 1960, 1960}, {1965, 17, 1965, 1968},
      {1970, 16, 1969, 1970}, {1971, 18, 1962, 1964}, {2008, 14, 1950, 1969},
  };
  CalibrationFixture f;
  GameState& s = *f.state;
  for (double pim : {0.0, 30.0, 32.0, 37.0}) {
    for (const Case& c : cases) {
      for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        f.league->EraTable(2008).PimPerGame = pim;
        f.league->Rules.GameEra = c.year - 1918;
        f.league->Teams(s.SideTeam(1)).SeasonYear = static_cast<std::int16_t>(c.season1);
        f.league->Teams(s.SideTeam(2)).SeasonYear = static_cast<std::int16_t>(c.season2);
        s.DressLimit(s.DefenseSide) = c.dress;
        f.random.Seed(seed);
        RandomState want = f.random;
        double e = pim > 0 ? std::pow(1.0 / (pim / (1400.0 / 47.0)), 1.4) : 1;
        const bool a = c.dress <= RandomInt(want, 2) + 15;
        const bool b = c.year <= RandomInt(want, 10) + 1960;
        if (a && b) e *= 0.85;
        const bool d1 = c.season1 < RandomInt(want, 10) + 1960;
        const bool d2 = c.season2 < RandomInt(want, 10) + 1960;
        if (d1 && d2) e *= 1.5;
        for (double base : {0.8, 1.2, 1.6, 2.0})
          if (e >= base + 0.5 * want.Rnd()) e *= 1.2;
        ComputePenaltyEraFactor(f.game);
        EXPECT_EQ(s.PenaltyEraFactor, e) << "year " << c.year << ", rate " << pim << ", seed " << seed;
        EXPECT_EQ(f.random.Rnd(), want.Rnd()) << "year " << c.year << ", rate " << pim << ", seed " << seed;
      }
    }
  }
}

// In a blended era the penalty factor and the goal chance read the era
// figures of both goalies' seasons at every play; the figures kept between
// plays follow every input: a change made between two plays (with the roster
// marked where the writer marks it) gives what a game that never kept them gives.
TEST(BlendedEraFigures, FollowEveryChangeOfTheirInputs) {
  auto prepare = [](CalibrationFixture& f) {
    f.league->Rules.GameEra = 0;
    for (int y = 1900; y <= 2050; ++y) {
      EraRecord& e = f.league->EraTable(y);
      e.GoalsPerGame = 3 + (y % 7) * 0.25;
      e.SavePct = 87 + (y % 5);
      e.PimPerGame = 10 + (y % 11);
      e.CollegeGoalsPerGame = 4 + (y % 3) * 0.5;
      e.CollegeSavePct = 86 + (y % 4);
      e.CollegePimPerGame = 8 + (y % 6);
    }
    f.P(1, 6).Year = 1985;
    f.P(2, 6).Year = 2003;
    f.P(2, 7) = f.P(2, 6);
    f.P(2, 7).Year = 1968;
    f.state->ShootingPct(1, 2) = 0.12;
    f.state->ShotQuality(1, 2) = 1;
  };
  struct Case {
    const char* name;
    void (*change)(CalibrationFixture&);
    int marked;  // the side whose roster the writer marks, -1 none, 0 both
  } cases[] = {
      {"another goalie in the home net", [](CalibrationFixture& f) { f.state->OnIce(2, 6) = 7; }, -1},
      {"empty visiting net", [](CalibrationFixture& f) { f.state->OnIce(1, 6) = 0; }, -1},
      {"season of the visiting goalie", [](CalibrationFixture& f) { f.P(1, 6).Year = 1999; }, 1},
      {"era of a goalie's season", [](CalibrationFixture& f) { f.league->EraTable(2003).SavePct = 80; }, 0},
      {"era penalty rate of the reference year", [](CalibrationFixture& f) { f.league->EraTable(2008).PimPerGame = 30; }, 0},
      {"college team with the puck",
       [](CalibrationFixture& f) { f.league->Teams(f.state->SideTeam(1)).TeamType = "C"; }, -1},
      {"college home team", [](CalibrationFixture& f) { f.league->Teams(f.state->SideTeam(2)).TeamType = "C"; }, -1},
      {"other side with the puck", [](CalibrationFixture& f) {
         f.league->Teams(f.state->SideTeam(2)).TeamType = "C";
         f.state->OffenseSide = 2;
         f.state->DefenseSide = 1;
       }, -1},
      {"visitors with the puck, both teams alike", [](CalibrationFixture& f) {
         f.state->OffenseSide = 2;
         f.state->DefenseSide = 1;
       }, -1},
  };
  struct Figures {
    double penalty, shots, goal, chance;
    bool operator==(const Figures&) const = default;
  };
  auto play = [](CalibrationFixture& f) {
    f.random.Seed(11);
    ComputePenaltyEraFactor(f.game);
    ComputeGoalChance(f.game);
    return Figures{f.state->PenaltyEraFactor, f.state->EraShotsPerGame, f.state->GoalChanceBase, f.state->GoalChance};
  };
  ExpectKeptResultFollowsChanges<CalibrationFixture>(cases, prepare, play);
}

// What the goal chance reads of the defending goalie is kept from play to play:
// each change of what it comes from (who is in the net, his record after a
// marked roster, his form in this game, the rules and the kind of game, which
// are read at every play) gives what a game that never kept it gives.
TEST(ComputeGoalChance, KeptGoalieTermFollowsEveryChangeOfItsInputs) {
  auto prepare = [](CalibrationFixture& f) {
    f.league->Rules.GameEra = 1;
    f.league->Rules.AlternateReality = 1;
    f.state->ShootingPct(1, 2) = 0.05;  // a chance under the cap on the shooter's own rate
    f.state->ShotQuality(1, 2) = 1;
    PlayerRecord& g = f.P(2, 6);
    g.Year = 1985;
    g.Goalie = 80;
    g.Stats(1).Saves = 1000;
    g.Stats(1).GA = 80;  // a save rate above .920
    g.GoalieStreak(1) = 5;
    g.InjuryProne = 1;  // four starts in a row past his limit
    g.FormModifier = 3;
    f.P(2, 7) = g;
    f.P(2, 7).Goalie = 60;
    f.state->GoalieGameForm(2, 6) = 2;
    f.state->SetPlayPosition(2) = 3;  // a close shot: the chance is not cut to a long shot's bound
  };
  struct Case {
    const char* name;
    void (*change)(CalibrationFixture&);
    int marked;  // the side whose roster the writer marks, -1 none
  } cases[] = {
      {"another goalie in the net", [](CalibrationFixture& f) { f.state->OnIce(2, 6) = 7; }, -1},
      {"a skater in the net", [](CalibrationFixture& f) { f.P(2, 6).Position(5) = 0; }, 2},
      {"his rating", [](CalibrationFixture& f) { f.P(2, 6).Goalie = 93; }, 2},
      {"his form in this game", [](CalibrationFixture& f) { f.state->GoalieGameForm(2, 6) = -4; }, -1},
      {"his save rate", [](CalibrationFixture& f) { f.P(2, 6).Stats(1).GA = 160; }, 2},
      {"his season before 1980", [](CalibrationFixture& f) { f.P(2, 6).Year = 1975; }, 2},
      {"his run of starts", [](CalibrationFixture& f) { f.P(2, 6).GoalieStreak(1) = 12; }, 2},
      {"his form modifier", [](CalibrationFixture& f) { f.P(2, 6).FormModifier = -5; }, 2},
      {"runs of starts not counted", [](CalibrationFixture& f) { f.league->Rules.GoalieConsec = 1; }, -1},
      {"a playoff game", [](CalibrationFixture& f) { f.state->PlayoffGame = "Y"; }, -1},
      {"no alternate reality", [](CalibrationFixture& f) { f.league->Rules.AlternateReality = 0; }, -1},
      {"the visitors defending", [](CalibrationFixture& f) {
         f.state->OffenseSide = 2;
         f.state->DefenseSide = 1;
         f.state->CarrierSlot = 2;
         f.state->ShootingPct(2, 2) = 0.05;
       }, -1},
  };
  auto play = [](CalibrationFixture& f) {
    f.random.Seed(11);
    ComputeGoalChance(f.game);
    return f.state->GoalChance;
  };
  ExpectKeptResultFollowsChanges<CalibrationFixture>(cases, prepare, play);
}

// What the goal chance keeps of each carrier's real season follows every
// change of what it comes from (his league, his year, his goals and shots
// after a marked roster, the era table, another carrier, the other side with
// the puck) as a game that never kept it does.
TEST(ComputeGoalChance, KeptCarrierSeasonFollowsEveryChangeOfItsInputs) {
  auto prepare = [](CalibrationFixture& f) {
    f.league->Rules.GameEra = 1;
    for (int y = 1900; y <= 2050; ++y) f.league->EraTable(y).SavePct = 90;
    f.league->EraTable(1995).SavePct = 88;
    for (int side = 1; side <= 2; ++side)
      for (int slot : {2, 3}) {
        f.state->ShootingPct(side, slot) = 0.1;
        f.state->ShotQuality(side, slot) = 1;
        PlayerRecord& p = f.P(side, slot);
        p.Year = 2005;
        p.Stats(1).Goals = 40;
        p.Stats(1).SOG = 200;  // a real rate well above his era's
      }
    f.P(1, 3).Stats(1).Goals = 10;
    f.P(2, 2).Stats(1).Goals = 30;
    f.state->SetPlayPosition(2) = 4;  // a middle shot, bounded by the era rate
  };
  struct Case {
    const char* name;
    void (*change)(CalibrationFixture&);
    int marked;  // the side whose roster the writer marks, -1 none, 0 both
  } cases[] = {
      {"his goals", [](CalibrationFixture& f) { f.P(1, 2).Stats(1).Goals = 60; }, 1},
      {"his shots", [](CalibrationFixture& f) { f.P(1, 2).Stats(1).SOG = 120; }, 1},
      {"too few shots to count", [](CalibrationFixture& f) { f.P(1, 2).Stats(1).SOG = 50; }, 1},
      {"a season of another era", [](CalibrationFixture& f) { f.P(1, 2).Year = 1995; }, 1},
      {"a season too early to count", [](CalibrationFixture& f) { f.P(1, 2).Year = 1915; }, 1},
      {"a college season", [](CalibrationFixture& f) { f.P(1, 2).LeagueKind = "C"; }, 1},
      {"the era of his season", [](CalibrationFixture& f) { f.league->EraTable(2005).SavePct = 85; }, 0},
      {"another carrier", [](CalibrationFixture& f) { f.state->CarrierSlot = 3; }, -1},
      {"the visitors defending", [](CalibrationFixture& f) {
         f.state->OffenseSide = 2;
         f.state->DefenseSide = 1;
       }, -1},
  };
  auto play = [](CalibrationFixture& f) {
    f.random.Seed(11);
    ComputeGoalChance(f.game);
    return f.state->GoalChance;
  };
  ExpectKeptResultFollowsChanges<CalibrationFixture>(cases, prepare, play);
}

#ifdef KVX_CHECK_WATCHES
TEST(ComputeGoalChanceDeathTest, CarrierSeasonChangedWithoutAMarkStopsTheCheckingBuild) {
  CalibrationFixture f;
  f.P(1, 2).Year = 2005;
  f.P(1, 2).Stats(1).SOG = 200;
  f.P(1, 2).Stats(1).Goals = 40;
  ComputeGoalChance(f.game);
  f.P(1, 2).Stats(1).Goals = 60;
  EXPECT_DEATH(ComputeGoalChance(f.game), "changed without WatchRoster");
}

TEST(ComputeGoalChanceDeathTest, GoalieRatingChangedWithoutAMarkStopsTheCheckingBuild) {
  CalibrationFixture f;
  f.P(2, 6).Goalie = 70;
  ComputeGoalChance(f.game);
  f.P(2, 6).Goalie = 90;
  EXPECT_DEATH(ComputeGoalChance(f.game), "changed without WatchRoster");
}

// A goalie's season changed without marking the roster stops the checking
// build at the next kept use.
TEST(BlendedEraFiguresDeathTest, SeasonChangedWithoutAMarkStopsTheCheckingBuild) {
  CalibrationFixture f;
  f.league->Rules.GameEra = 0;
  f.league->EraTable(2010).SavePct = 90;
  f.league->EraTable(1990).SavePct = 87;
  ComputeGoalChance(f.game);
  f.P(2, 6).Year = 1990;
  EXPECT_DEATH(ComputeGoalChance(f.game), "changed without WatchRoster");
}
#endif

}  // namespace
}  // namespace kvx
