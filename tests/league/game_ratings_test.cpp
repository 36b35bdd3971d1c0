/*
 * Checks the calculations that turn player records, era figures and game plans into salaries,
 * playing time, game rates and power-play depth charts. A test builds a RatingsFixture, writes
 * inputs into its LeagueData and GameSides, runs the calculation and reads the results back,
 * mostly from the same GameSides, which is modified in place. Inputs that another calculation
 * would normally supply, such as scoring rates before a salary or line percentages before an
 * ice-time projection, are written by hand, so a failure points to one function. The low-usage
 * pass is also compared on random rosters with a plain reference implementation kept here.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <tuple>

#include "league/GameRatings.h"
#include "platform/text/Basic.h"

namespace kvx {
namespace {

constexpr int kTeam = 5;
constexpr int kSide = 1;

// Built anew for each case, because the functions under test write into the records and arrays and
// would otherwise carry results into the next case. Side and TeamNo have to be set before any
// call: they select which half of GameSides is processed and which records count as the team's
// own. The fixed seed keeps the rating tests repeatable.
struct RatingsFixture {
  std::unique_ptr<LeagueData> league = NewLeagueData();
  std::unique_ptr<GameSides> sides = std::make_unique<GameSides>();
  RandomState random{7};

  RatingsFixture() {
    sides->Side = kSide;
    sides->TeamNo = kTeam;
    league->Teams(kTeam).SeasonYear = 2010;
  }
  // Stamps the record with the team on each call, which is what makes a slot count as occupied by
  // this side. Tests that need a foreign or stale slot go through SidePlayers directly, or
  // overwrite Team after this call.
  PlayerRecord& Player(int slot) {
    PlayerRecord& p = sides->SidePlayers(kSide, slot);
    p.Team = kTeam;
    return p;
  }
  EraRecord& Era(int year) { return league->EraTable(year); }
};

TEST(PlayerSalary, WorkedValues) {
  struct Case {
    const char* name;
    bool goalie;
    int rating;  // Defense for skaters, Goalie for goalies
    double goalRate, assistRate;
    int gp;
    double expected;
  };
  const Case cases[] = {
      {"defenseman producing 1.0 and 1.5 per 60 over a full season", false, 60, 1.0, 1.5, 82, 7581},
      {"goalie of 80 with 60 of 82 games", true, 80, 0, 0, 60, 4660},
      {"no ratings and no games gets the floor", false, 0, 0, 0, 0, 250},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RatingsFixture f;
    f.Era(2010).g = 82;
    f.Era(2010).GoalsPerGame = 2.7;
    PlayerRecord& p = f.Player(1);
    p.Year = 2010;
    p.Stats(1).GP = static_cast<std::uint8_t>(c.gp);
    if (c.goalie) {
      p.Position(5) = 1;
      p.Goalie = static_cast<std::uint8_t>(c.rating);
    } else {
      p.Position(4) = 1;
      p.Defense = static_cast<std::uint8_t>(c.rating);
    }
    // The rates are plain inputs here, indexed by stat set, side and slot. Set 1 goes with
    // Stats(1), so the games played above and these rates describe the same season.
    f.sides->GoalRates(1, kSide, 1) = c.goalRate;
    f.sides->AssistRates(1, kSide, 1) = c.assistRate;
    EXPECT_EQ(ComputePlayerSalary(*f.league, *f.sides, 1), c.expected);
  }
}

// The player matches the first worked case, which is worth 7581, but here the result is only 400.
// Borrowing 2009's games does not borrow its 2.7 goals per game, so the scoring rates add nothing.
TEST(PlayerSalary, YearWithoutEraGamesIsValuedAs2009AndKept) {
  RatingsFixture f;
  f.Era(2009).g = 82;
  f.Era(2009).GoalsPerGame = 2.7;
  PlayerRecord& p = f.Player(1);
  p.Year = 2049;  // a season whose era data is not entered yet
  p.Position(4) = 1;
  p.Defense = 60;
  p.Stats(1).GP = 82;
  f.sides->GoalRates(1, kSide, 1) = 1.0;
  f.sides->AssistRates(1, kSide, 1) = 1.5;
  // 2049 has no goals per game, so only the games count: 2009's 82 games give the
  // floor of a regular (a zero-games era would divide by zero).
  EXPECT_EQ(ComputePlayerSalary(*f.league, *f.sides, 1), 400);
  // The substitute year must stay local to the calculation; writing 2009 back would change the
  // player's record.
  EXPECT_EQ(p.Year, 2049);
}

// An era table without games even in 2009 (none loaded) used to divide 0 by 0.
TEST(PlayerSalary, EraTableWithoutGamesCountsTheModernSeason) {
  RatingsFixture f;
  PlayerRecord& p = f.Player(1);
  p.Year = 2015;
  p.Position(4) = 1;
  p.Defense = 60;
  p.Stats(1).GP = 82;
  EXPECT_EQ(ComputePlayerSalary(*f.league, *f.sides, 1), 400);
}

TEST(SalaryAgeValue, CapsAndValueByAge) {
  struct Case {
    int age, salary;
    int expectedSalary, expectedValue;
  };
  // Salary is both input and output: 40000 comes back cut to 32000, while 5000 and 2000 pass
  // unchanged. The value depends strongly on age, as 5000 at 37 gives 2 but 2000 at 25 gives 19.
  const Case cases[] = {{30, 40000, 32000, 250}, {37, 5000, 5000, 2}, {25, 2000, 2000, 19}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.age);
    RatingsFixture f;
    PlayerRecord& p = f.Player(3);
    p.Age = static_cast<std::uint8_t>(c.age);
    p.Salary = c.salary;
    ComputeSalaryAgeValue(*f.sides);
    EXPECT_EQ(p.Salary, c.expectedSalary);
    EXPECT_EQ(p.Byte1482, c.expectedValue);
  }
}

// Times on ice are totals in seconds, while realRate is minutes per game. The two have to agree by
// hand: 38400 seconds over 40 games is 640 / 40 = 16 minutes.
TEST(ShiftAndStamina, WorkedValues) {
  struct Case {
    const char* name;
    bool defense;
    int year;
    double realRate;
    int realGP;
    long realTOI;
    int replayGP;
    long replayTOI;
    int teamGames;
    int dressLimit;
    int defenseGames;  // real games of the team's defencemen, this player included
    const char* playoff;
    long expectedShift;
    int expectedStamina;
  };
  // The last two rows share the same real usage of 16 minutes. Replay usage is 48000 / 60 / 40 =
  // 20 minutes in the third and 72000 / 60 / 40 = 30 in the fourth, where the playoff flag also
  // lifts the stamina of 95 to 98.
  const Case cases[] = {
      {"2010 forward with 17 minutes, no replay time", false, 2010, 17, 60, 0, 0, 0, 0, 18, 0, "N", 97, 100},
      {"1970 defenceman with 25 minutes in a 76-game era", true, 1970, 25, 76, 0, 0, 0, 0, 18, 400, "N", 138, 100},
      {"2010 forward used more in replay than in real life", false, 2010, 16, 40, 38400, 40, 48000, 41, 18, 0, "N",
       76, 97},
      {"playoff forward whose computed stamina is 95", false, 2010, 16, 40, 38400, 40, 72000, 41, 18, 0, "Y", 73, 98},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RatingsFixture f;
    f.Era(2010).g = 82;
    f.Era(1970).g = 76;
    f.sides->DressLimit(kSide) = c.dressLimit;
    f.sides->PlayoffGame = c.playoff;
    // The fixture's other record fields are left alone, so wins by themselves carry the number of
    // games the team has played.
    f.league->Teams(kTeam).Wins = static_cast<std::int16_t>(c.teamGames);
    PlayerRecord& p = f.Player(1);
    p.Year = static_cast<std::int16_t>(c.year);
    p.Position(c.defense ? 4 : 2) = 1;
    p.Stats(1).GP = static_cast<std::uint8_t>(c.realGP);
    p.Stats(1).TOI = c.realTOI;
    p.Stats(2).GP = static_cast<std::uint8_t>(c.replayGP);
    p.Stats(2).TOI = c.replayTOI;
    f.sides->RealRates(1, kSide, 1) = c.realRate;
    // Games played is cast to eight bits, so the remainder is split over two players: for the 1970
    // row, 400 - 76 = 324 becomes 200 and 124. A new row needs defenseGames of 0, or a remainder
    // between 200 and 455, or the second cast wraps.
    if (c.defenseGames > c.realGP) {  // the other defencemen's games
      PlayerRecord& other = f.Player(2);
      other.Position(5) = 1;  // a goalie, so only the count matters
      other.Position(4) = 1;
      other.Stats(1).GP = static_cast<std::uint8_t>(200);
      PlayerRecord& third = f.Player(3);
      third.Position(4) = 1;
      third.Position(5) = 1;
      third.Stats(1).GP = static_cast<std::uint8_t>(c.defenseGames - c.realGP - 200);
    }
    // A goalie of another team in a stale slot.
    PlayerRecord& stale = f.sides->SidePlayers(kSide, 9);
    stale.Team = 0;
    stale.Position(5) = 1;
    ComputeShiftAndStamina(*f.league, *f.sides);
    EXPECT_EQ(f.sides->ExpectedShift(kSide, 1), c.expectedShift);
    EXPECT_EQ(f.sides->Stamina(kSide, 1), c.expectedStamina);
    // Slot 9 belongs to no current team member, yet it still receives the goalie values. The
    // goalie case therefore has to be handled without relying on the team check.
    EXPECT_EQ(f.sides->ExpectedShift(kSide, 9), 360000);
    EXPECT_EQ(f.sides->Stamina(kSide, 9), 100);
  }
}

TEST(GameRatings, EstimatedMinutesAndRates) {
  RatingsFixture f;
  EraRecord& era = f.Era(2010);
  era.g = 82;
  era.GoalsPerGame = 3.0;
  era.AstperGoal = 1.7;
  era.SavePct = 90;
  // Forward and defenceman without time on ice, games or points.
  f.Player(1).Position(2) = 1;
  f.Player(2).Position(4) = 1;
  // A skater with 1,200 real minutes in 60 games.
  PlayerRecord& measured = f.Player(3);
  measured.Position(2) = 1;
  measured.Stats(1).GP = 60;
  measured.Stats(1).TOI = 72000;
  // Even-strength minutes of exactly 12.5 and 13.5 a game.
  PlayerRecord& half = f.Player(4);
  half.Position(2) = 1;
  half.Stats(1).GP = 1;
  half.Stats(1).TOI = 750;
  half.Stats(2).GP = 1;
  half.Stats(2).TOI = 810;
  // Shooting percentages with shot counts.
  PlayerRecord& sniper = f.Player(5);
  sniper.Position(1) = 1;
  sniper.Stats(1).GP = 60;
  sniper.Stats(1).Goals = 10;
  sniper.Stats(1).SOG = 50;
  // 5 goals on 20 shots would be 0.25, but the expected percentage is 0.07: a sample this small is
  // not used, whereas the sniper's 50 shots are, giving 10 / 50 = 0.2.
  PlayerRecord& rare = f.Player(6);
  rare.Position(1) = 1;
  rare.Stats(1).GP = 60;
  rare.Stats(1).Goals = 5;
  rare.Stats(1).SOG = 20;
  // A goalie without shots.
  f.Player(7).Position(5) = 1;
  // Real fights: 10 in 800 minutes.
  PlayerRecord& fighter = f.Player(8);
  fighter.Position(3) = 1;
  fighter.Sports = 5;
  fighter.Fights(1) = 10;
  fighter.Stats(1).GP = 40;
  fighter.Stats(1).TOI = 48000;
  // No fight counts in the league: Sports 2 gives 7, Sports 10 gives 0.
  PlayerRecord& hothead = f.Player(9);
  hothead.Position(3) = 1;
  hothead.Sports = 2;
  PlayerRecord& clean = f.Player(10);
  clean.Position(3) = 1;
  clean.Sports = 10;
  // Year 0 takes the team's season year.
  f.Player(11).Position(2) = 1;
  for (int slot = 1; slot <= 11; ++slot) {
    PlayerRecord& p = f.sides->SidePlayers(kSide, slot);
    // Slot 11 is left at year 0 on purpose. The fixture's SeasonYear of 2010 has to fill it in.
    if (slot != 11) p.Year = 2010;
    p.ShotTendency = p.RushTendency = p.DeflectTendency = 3;
  }
  // A player of another team keeps the values of an earlier load.
  f.sides->SidePlayers(kSide, 12).Team = 99;
  // A marker value that the calculation would not leave behind if it processed this slot.
  f.sides->RealRates(1, kSide, 12) = 42;

  ComputePlayerGameRatings(*f.league, *f.sides, f.random);
  const GameSides& s = *f.sides;
  // With no time on ice, minutes are estimated from a positional base and the gap between the
  // player's scoring and an era figure. That figure, 16.2, equals 2 x 3.0 x (1 + 1.7) from the era
  // set above. The forward gets about 14.70 minutes and the defenceman about 19.29.
  EXPECT_NEAR(s.RealRates(1, kSide, 1), 16 + 3 * (0 - 16.2 / 37.46), 1e-9);
  EXPECT_NEAR(s.RealRates(1, kSide, 2), 20 + 2 * (0 - 16.2 / 45.4), 1e-9);
  EXPECT_DOUBLE_EQ(s.RealRates(1, kSide, 3), 20);
  // Both values lie exactly halfway, and they go to the even neighbour: 12.5 down to 12, 13.5 up
  // to 14. Ordinary half-up rounding would give 13 for the first.
  EXPECT_EQ(s.EvenStrengthMinutes(1, kSide, 4), 12);
  EXPECT_EQ(s.EvenStrengthMinutes(2, kSide, 4), 14);
  EXPECT_DOUBLE_EQ(s.ShootingPct(kSide, 5), 0.2);
  EXPECT_DOUBLE_EQ(s.ShootingPct(kSide, 6), 0.07);
  EXPECT_DOUBLE_EQ(s.ShootingPct(kSide, 7), 0.001);
  // 48000 seconds are 800 minutes; the divisor is one more than that, so a player without minutes
  // does not divide by zero. The result is about 12.48 fights per 1000 minutes.
  EXPECT_NEAR(s.FightRates(1, kSide, 8), 10.0 / 801 * 1000, 1e-9);
  EXPECT_DOUBLE_EQ(s.FightRates(1, kSide, 9), 7);
  EXPECT_DOUBLE_EQ(s.FightRates(1, kSide, 10), 0);
  // No games: the rate floors.
  EXPECT_DOUBLE_EQ(s.AssistRates(1, kSide, 1), 0.1);
  EXPECT_DOUBLE_EQ(s.ShotRates(1, kSide, 1), 0.5);
  // Neutral tendencies leave shots and quality alone.
  EXPECT_DOUBLE_EQ(s.ShotQuality(kSide, 3), 1);
  // Unlike the salary calculation, this one writes the year it settled on back into the record.
  EXPECT_EQ(s.SidePlayers(kSide, 11).Year, 2010);
  EXPECT_DOUBLE_EQ(s.RealRates(1, kSide, 12), 42);
}

// Times from a damaged player file: their difference used to overflow a Long.
TEST(GameRatings, EvenStrengthMinutesOfExtremeTimesStayANumber) {
  RatingsFixture f;
  f.Era(2010).g = 82;
  PlayerRecord& p = f.Player(1);
  p.Year = 2010;
  p.Position(2) = 1;
  p.Stats(1).GP = 1;
  p.Stats(1).TOI = 2147483647;
  p.Stats(1).PPTOI = -2147483647;
  p.Stats(1).PKTOI = -2147483647;
  ComputePlayerGameRatings(*f.league, *f.sides, f.random);
  // The true difference is 3 x 2147483647 seconds, about 107 million minutes for the one game. A
  // result limited to 32 bits could not exceed about 36 million minutes, so the bound of 1e8 tells
  // the two apart.
  EXPECT_GT(f.sides->EvenStrengthMinutes(1, kSide, 1), 1e8);
}

TEST(GameRatings, ShootingTendencyRaisesShotsAndLowersQuality) {
  RatingsFixture f;
  f.Era(2010).g = 82;
  PlayerRecord& p = f.Player(1);
  p.Year = 2010;
  p.Position(2) = 1;
  p.ShotTendency = 5;
  p.RushTendency = p.DeflectTendency = 3;
  p.Stats(1).GP = 60;
  p.Stats(1).TOI = 72000;
  p.Stats(1).SOG = 120;
  p.Stats(1).Goals = 12;
  ComputePlayerGameRatings(*f.league, *f.sides, f.random);
  // 72000 seconds over 60 games is 20 minutes a game, hence 1200 minutes in total. The shots
  // become a rate per 60 minutes, about 6.0, and tendency 5 then multiplies it by 1.3688 to about
  // 8.21.
  EXPECT_NEAR(f.sides->ShotRates(1, kSide, 1), 120 / (20 * 60 + 0.1) * 60 * 1.3688, 1e-9);
  // The exponent above 1 makes quality fall by more than shots rise: 1.3688 x 0.697 is about
  // 0.954, so shooting more is not free.
  EXPECT_NEAR(f.sides->ShotQuality(kSide, 1), std::pow(1 / 1.3688, 1.15), 1e-12);
  EXPECT_NEAR(f.sides->ShotQuality(kSide, 1), 0.697, 0.001);
}

TEST(LineTimeShares, WeightsToPercentages) {
  // Shares of the default weights; and a projection from full lines.
  RatingsFixture f;
  GamePlan& plan = f.league->GamePlans(kTeam);
  plan.LineUsage(1) = 15;
  plan.LineUsage(2) = 10;
  plan.LineUsage(3) = 6;
  plan.LineUsage(4) = 3;
  plan.PPUsage(1) = 1;
  ComputeLineTimeShares(*f.league, *f.sides);
  // The weights add up to 34, so the shares are 44.1, 29.4, 17.6 and 8.8 percent before rounding.
  // They happen to total 100 here after rounding.
  EXPECT_EQ(f.sides->TeamPercentA(kSide, 1), 44);
  EXPECT_EQ(f.sides->TeamPercentA(kSide, 2), 29);
  EXPECT_EQ(f.sides->TeamPercentA(kSide, 3), 18);
  EXPECT_EQ(f.sides->TeamPercentA(kSide, 4), 9);
  EXPECT_EQ(f.sides->TeamPercentB(kSide, 1), 0);  // all weights 0: sum 1, shares 0
  EXPECT_EQ(f.sides->TeamPercentC(kSide, 1), 100);
  EXPECT_EQ(f.sides->TeamPercentC(kSide, 2), 0);
}

TEST(ProjectedIceTime, PowerPlayForwardAndScaledForwards) {
  RatingsFixture f;
  f.league->Teams(kTeam).SeasonYear = 2010;
  f.Era(2010).PimPerGame = 12;
  GameSides& s = *f.sides;
  s.TeamPercentC(kSide, 1) = 60;
  s.TeamPercentC(kSide, 2) = 40;
  // Only a power-play forward: 0.6 x 6 x 0.75 = 2.7 minutes before scaling, and
  // with nobody else the factor is 2.7 / 4.5.
  PlayerRecord& p = f.Player(1);
  p.Year = 2010;
  p.Position(2) = 1;
  s.ForwardUnits(7, kSide, 1) = 2;
  // An unavailable defenceman projects 0.
  PlayerRecord& d = f.Player(2);
  d.Year = 2010;
  d.Position(4) = 1;
  // The defenceman has a place in a unit with a 100 percent share, so the expected 0 tests the
  // Unavailable flag and not a missing place.
  s.DefenseUnits(1, kSide, 2) = 1;
  s.TeamPercentB(kSide, 1) = 100;
  s.Unavailable(kSide, 2) = 1;
  ProjectPlayerIceTime(*f.league, s);
  // The scaled time is 0.6 x 2.7 = 1.62 minutes, which rounds to 2.
  EXPECT_EQ(s.ProjectedMinutes(kSide, 1), RoundHalfEven(2.7 / 4.5 * 2.7));
  EXPECT_EQ(s.ProjectedMinutes(kSide, 2), 0);
}

TEST(LowUsageSlots, DefensemanLosesPowerPlayPlacesAndClimbsBack) {
  RatingsFixture f;
  GameSides& s = *f.sides;
  const int ranks[] = {8, 10, 9, 7, 6};
  for (int slot = 1; slot <= 5; ++slot) {
    PlayerRecord& p = f.Player(slot);
    p.Position(4) = 1;
    p.PPDDepth = static_cast<std::uint8_t>(ranks[slot - 1]);
    p.Stats(1).GP = 50;
    p.Stats(1).PPTOI = 50 * 60 * 3;  // 3 minutes a game: not low
  }
  PlayerRecord& low = s.SidePlayers(kSide, 1);
  // The 50.1 mirrors the divisor of games plus 0.1 used for the average. About 0.6 minutes lies
  // under the defenceman limit of 0.75 but above 0.5, so the player loses the unit place yet
  // re-enters the chart at rank 1.
  low.Stats(1).PPTOI = static_cast<std::int32_t>(0.6 * 60 * 50.1);  // 0.6 minutes a game
  low.DefenseUnits(7) = 1;
  s.DefenseUnits(7, kSide, 1) = 1;
  EXPECT_TRUE(AssignLowUsageSlots(s));
  EXPECT_EQ(low.DefenseUnits(7), 0);
  EXPECT_EQ(s.DefenseUnits(7, kSide, 1), 0);
  // Leaving rank 8 turns the 7 and 6 into 8 and 7, and the player restarts at 1. With 7 to 10
  // held, closing the gaps then moves that 1 up to 6, the highest free rank.
  EXPECT_EQ(low.PPDDepth, 6);
  EXPECT_EQ(s.SidePlayers(kSide, 4).PPDDepth, 8);
  EXPECT_EQ(s.SidePlayers(kSide, 5).PPDDepth, 7);
  EXPECT_EQ(s.SidePlayers(kSide, 2).PPDDepth, 10);
}

// The low-usage pass as first written: the gap closing rescans the whole roster
// for every rank of every chart in all 22 passes. Kept as the reference.
bool ReferenceLowUsageSlots(GameSides& sides) {
  const int side = sides.Side;
  const int teamNo = sides.TeamNo;
  auto ofTeam = [&](int slot) { return sides.SidePlayers(side, slot).Team == teamNo; };
  auto isD = [](const PlayerRecord& p) { return p.Position(4) == 1; };
  // Takes a player off one chart. Teammates with a smaller rank move up by one number to fill the
  // hole, so removing rank 8 turns 7 into 8 and 6 into 7; larger ranks stay. Rank 0 means not on
  // the chart and is never shifted.
  auto leaveChart = [&](int slot, std::uint8_t PlayerRecord::*chart) {
    const int rank = sides.SidePlayers(side, slot).*chart;
    for (int other = 1; other <= kRosterSlots; ++other) {
      if (other == slot || !ofTeam(other)) continue;
      std::uint8_t& r = sides.SidePlayers(side, other).*chart;
      if (r >= 1 && r < rank) ++r;
    }
    sides.SidePlayers(side, slot).*chart = 0;
  };
  bool changed = false;
  for (int slot = 1; slot <= kRosterSlots; ++slot) {
    PlayerRecord& p = sides.SidePlayers(side, slot);
    if (p.Team != teamNo || p.Position(5) == 1) continue;
    // Average power-play minutes per game. The extra 0.1 keeps a player with no games from
    // dividing by zero.
    const double w = p.Stats(1).PPTOI / 60.0 / (p.Stats(1).GP + 0.1);
    const double e = isD(p) ? 0.75 : 1.0;
    // The limit is 0.75 minutes for a defenceman and 1.0 for others. A defenceman ranked below
    // fourth is judged more strictly and needs 1.25 minutes to keep his places.
    if (!(w < e || (isD(p) && p.PPDDepth > 4 && w < e + 0.5))) continue;
    // The charts are rewritten inside this loop, so the conditions can differ from one unit to the
    // next. Once a rank has dropped to 0 or 1, later units only clear remaining places and do not
    // shift teammates a second time.
    for (const int u : {7, 8, 9, 10, 17, 18, 19}) {
      // A unit place is recorded both in the player record and in the side's array. Either one is
      // enough to trigger the clearing, and both are reset so they cannot disagree.
      if (p.DefenseUnits(u) != 0 || sides.DefenseUnits(u, side, slot) != 0 || p.PPDDepth > 3) {
        if (p.DefenseUnits(u) != 0 || sides.DefenseUnits(u, side, slot) != 0) changed = true;
        p.DefenseUnits(u) = 0;
        sides.DefenseUnits(u, side, slot) = 0;
        // A player already at rank 1 keeps it even when the unit place is taken away.
        if (p.PPDDepth > 1) {
          leaveChart(slot, &PlayerRecord::PPDDepth);
          if (w > 0.5) p.PPDDepth = 1;
          changed = true;
        }
      }
      if (p.ForwardUnits(u) != 0 || sides.ForwardUnits(u, side, slot) != 0 || p.PPLWDepth > 3 || p.PPCDepth > 3 ||
          p.PPRWDepth > 3) {
        if (p.ForwardUnits(u) != 0 || sides.ForwardUnits(u, side, slot) != 0) changed = true;
        p.ForwardUnits(u) = 0;
        sides.ForwardUnits(u, side, slot) = 0;
        for (auto chart : {&PlayerRecord::PPLWDepth, &PlayerRecord::PPCDepth, &PlayerRecord::PPRWDepth}) {
          if (p.*chart > 1) {
            leaveChart(slot, chart);
            if (w > 0.75) p.*chart = 1;
            changed = true;
          }
        }
      }
    }
  }
  // Whenever no teammate holds rank v, the smaller nonzero ranks each move up one. Going down from
  // 10 lets a rank climb several steps in one pass: with 7 to 10 held, a lone 1 reaches 4 in the
  // first pass, 5 in the second and 6 in the third. Ranks above 10 are left alone.
  for (int pass = 0; pass < 22; ++pass)
    for (int v = 10; v >= 1; --v)
      for (auto chart : {&PlayerRecord::PPDDepth, &PlayerRecord::PPLWDepth, &PlayerRecord::PPRWDepth, &PlayerRecord::PPCDepth}) {
        bool held = false;
        for (int slot = 1; slot <= kRosterSlots && !held; ++slot) held = ofTeam(slot) && sides.SidePlayers(side, slot).*chart == v;
        if (held) continue;
        for (int slot = 1; slot <= kRosterSlots; ++slot) {
          std::uint8_t& r = sides.SidePlayers(side, slot).*chart;
          if (ofTeam(slot) && r >= 1 && r <= v - 1) ++r;
        }
      }
  // Closing gaps does not count as a change; only cleared units and players leaving a chart set
  // the answer. A faster version has to keep this distinction.
  return changed;
}

// Random rosters (other teams' players, goalies, gaps, shared and out-of-range
// ranks, low and regular power-play time) give exactly the reference's charts,
// units and answer.
TEST(LowUsageSlots, MatchesTheStraightforwardGapClosing) {
  std::mt19937 gen(16);
  auto below = [&](int n) { return static_cast<int>(gen() % static_cast<unsigned>(n)); };
  for (int trial = 0; trial < 300; ++trial) {
    RatingsFixture fast, slow;
    const int players = 1 + below(kRosterSlots);
    // The limits give ranks 0 to 4 or 0 to 12. The latter includes 11 and 12, which lie beyond the
    // ranks that gap closing visits.
    const int rankLimit = trial % 3 == 0 ? 5 : 13;  // few ranks held, or many with gaps and ties
    for (int slot = 1; slot <= players; ++slot) {
      PlayerRecord& p = fast.Player(slot);
      if (below(6) == 0) p.Team = kTeam + 1;
      p.Position(below(5) + 1) = 1;
      for (auto chart : {&PlayerRecord::PPDDepth, &PlayerRecord::PPLWDepth, &PlayerRecord::PPRWDepth, &PlayerRecord::PPCDepth})
        p.*chart = static_cast<std::uint8_t>(below(rankLimit));
      p.Stats(1).GP = below(82);
      // About a quarter of the players can have a regular share of power-play time; the others get
      // under 40 minutes in total, which is low unless they played few games.
      p.Stats(1).PPTOI = below(4) == 0 ? below(60 * 82 * 4) : below(60 * 40);
      // Defence places go only into the record and forward places only into the side's array, so
      // each of the two storage locations is tested as the sole trigger.
      for (const int u : {7, 8, 17}) {
        if (below(4) == 0) p.DefenseUnits(u) = static_cast<std::uint8_t>(1 + below(2));
        if (below(4) == 0) fast.sides->ForwardUnits(u, kSide, slot) = static_cast<std::uint8_t>(1 + below(3));
      }
    }
    *slow.sides = *fast.sides;
    // The copy above has to come first, since both functions change their GameSides and must start
    // from identical rosters.
    const bool fastChanged = AssignLowUsageSlots(*fast.sides);
    const bool slowChanged = ReferenceLowUsageSlots(*slow.sides);
    ASSERT_EQ(fastChanged, slowChanged) << "trial " << trial;
    for (int slot = 1; slot <= kRosterSlots; ++slot) {
      const PlayerRecord& a = fast.sides->SidePlayers(kSide, slot);
      const PlayerRecord& b = slow.sides->SidePlayers(kSide, slot);
      ASSERT_EQ(std::make_tuple(a.PPDDepth, a.PPLWDepth, a.PPRWDepth, a.PPCDepth),
                std::make_tuple(b.PPDDepth, b.PPLWDepth, b.PPRWDepth, b.PPCDepth))
          << "trial " << trial << " slot " << slot;
      // Covers units outside the power-play list as well, so a write to an even-strength or other
      // unit would also show up as a difference.
      for (int u = 1; u <= 30; ++u) {
        ASSERT_EQ(fast.sides->ForwardUnits(u, kSide, slot), slow.sides->ForwardUnits(u, kSide, slot));
        ASSERT_EQ(fast.sides->DefenseUnits(u, kSide, slot), slow.sides->DefenseUnits(u, kSide, slot));
        ASSERT_EQ(a.ForwardUnits(u), b.ForwardUnits(u));
        ASSERT_EQ(a.DefenseUnits(u), b.DefenseUnits(u));
      }
    }
  }
}

}  // namespace
}  // namespace kvx
