// Game roster limits, availability for a date and the computer general
// manager's dressed roster.

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "coaching/Autofill.h"
#include "fixtures/LeagueFixture.h"
#include "league/HistoricalTables.h"
#include "league/LoadTeam.h"
#include "league/TeamStore.h"
#include "management/GeneralManager.h"

namespace kvx {
namespace {

// One side holding a few hand-made players of team 5.
struct Side {
  std::unique_ptr<LeagueData> league = NewLeagueData();
  std::unique_ptr<GameSides> sides = std::make_unique<GameSides>();
  RandomState random{3};
  Side() {
    sides->Side = 1;
    sides->SideTeam(1) = 5;
    sides->TeamNo = 5;
    sides->SeasonMonth = 3;  // November 15
    sides->SeasonDay = 15;
    sides->ScheduledGames(1) = 82;
    league->EraTable(2015).g = 82;
  }
  PlayerRecord& Add(int slot, int position) {
    PlayerRecord& p = sides->SidePlayers(1, slot);
    p = PlayerRecord{};
    p.Team = 5;
    p.Year = 2015;
    p.Position(position) = 1;
    p.AvailStartMonth = 1;
    p.AvailStartDay = 1;
    p.AvailEndMonth = 12;
    p.AvailEndDay = 31;
    sides->AvailableToday(1, slot) = 1;
    return p;
  }
};

TEST(SetGameRosterLimits, RulesGiveTheSideLimits) {
  struct Case {
    int skaterLimit, goalieLimit, side;
    bool exhibition;
    int exhibitionLimits;
    int dress, goalies;
  } cases[] = {
      {14, 2, 1, false, 0, 15, 2}, {14, 2, 2, false, 0, 16, 2}, {13, 2, 1, false, 0, 14, 2},
      {26, 3, 1, false, 0, 26, 3}, {18, 0, 1, false, 0, 18, 99}, {0, 2, 1, false, 0, 99, 2},
      {9, 2, 1, false, 0, 99, 2},  {27, 2, 1, false, 0, 99, 2}, {18, 2, 1, true, 0, 99, 99},
      {18, 2, 1, true, 1, 18, 2},
  };
  for (const Case& c : cases) {
    Side t;
    t.league->Rules.SkaterLimit = static_cast<std::uint8_t>(c.skaterLimit);
    t.league->Rules.GoalieLimit = static_cast<std::uint8_t>(c.goalieLimit);
    t.league->Rules.ExhibitionRosterLimits = static_cast<std::uint8_t>(c.exhibitionLimits);
    t.sides->Side = c.side;
    if (c.exhibition) {
      t.sides->GameInProgress = "Y";
      t.sides->CurrentGameKind = "E";
    }
    SetGameRosterLimits(*t.league, *t.sides);
    EXPECT_EQ(t.sides->DressLimit(c.side), c.dress) << c.skaterLimit << " side " << c.side;
    EXPECT_EQ(t.sides->ActiveCount2(c.side), c.goalies) << c.goalieLimit;
  }
}

TEST(UpdatePlayerAvailabilityForDate, DatesInjuriesPeriodsAndSuspensions) {
  struct Case {
    const char* name;
    void (*setUp)(PlayerRecord&, LeagueRules&);
    int unavailable, availableToday;
  } cases[] = {
      {"plain", [](PlayerRecord&, LeagueRules&) {}, 0, 1},
      {"injured until today", [](PlayerRecord& p, LeagueRules&) { p.InjuredUntilMonth = 3, p.InjuredUntilDay = 15; }, 0, 1},
      {"injured until tomorrow", [](PlayerRecord& p, LeagueRules&) { p.InjuredUntilMonth = 3, p.InjuredUntilDay = 16; }, 1,
       1},
      {"outside his window", [](PlayerRecord& p, LeagueRules& r) { r.Transaction = 1, p.AvailStartMonth = 4; }, 1, 0},
      {"window ignored without transaction dates", [](PlayerRecord& p, LeagueRules&) { p.AvailStartMonth = 4; }, 0, 1},
      {"inside an inactive period",
       [](PlayerRecord& p, LeagueRules&) {
         p.InactiveStartMonth(2) = 3, p.InactiveStartDay(2) = 10, p.InactiveStopMonth(2) = 3, p.InactiveStopDay(2) = 20;
       },
       1, 0},
      {"inside the last of the five inactive periods",
       [](PlayerRecord& p, LeagueRules&) {
         p.InactiveStartMonth(5) = 3, p.InactiveStartDay(5) = 1, p.InactiveStopMonth(5) = 3, p.InactiveStopDay(5) = 31;
       },
       1, 0},
      {"a period that stops before it starts never applies",
       [](PlayerRecord& p, LeagueRules&) {
         p.InactiveStartMonth(1) = 12, p.InactiveStartDay(1) = 10, p.InactiveStopMonth(1) = 3, p.InactiveStopDay(1) = 20;
       },
       0, 1},
      {"suspended", [](PlayerRecord& p, LeagueRules&) { p.Suspension = 2; }, 1, 1},
      {"of another team", [](PlayerRecord& p, LeagueRules&) { p.Team = 6; }, 1, 1},
  };
  for (const Case& c : cases) {
    Side t;
    PlayerRecord& p = t.Add(1, 2);
    t.sides->GameInProgress = "Y";
    c.setUp(p, t.league->Rules);
    UpdatePlayerAvailabilityForDate(*t.league, *t.sides, 1);
    EXPECT_EQ(t.sides->Unavailable(1, 1), c.unavailable) << c.name;
    EXPECT_EQ(t.sides->AvailableToday(1, 1), c.availableToday) << c.name;
  }
}

TEST(UpdatePlayerAvailabilityForDate, RepairsWindowsPeriodsAndRatings) {
  Side t;
  PlayerRecord& p = t.Add(1, 2);
  p.AvailStartMonth = p.AvailStartDay = p.AvailEndMonth = p.AvailEndDay = 0;
  p.InactiveStartMonth(3) = 2;  // one zero byte: erased
  p.InactiveStartDay(3) = 0;
  p.InactiveStopMonth(3) = 5;
  p.InactiveStopDay(3) = 1;
  p.InactiveStopDay(5) = 9;  // a lone byte of the last period: erased
  p.Faceoff = 14;
  p.InjuredUntilMonth = 13;
  UpdatePlayerAvailabilityForDate(*t.league, *t.sides, 1);
  EXPECT_EQ(p.AvailStartMonth, 1);
  EXPECT_EQ(p.AvailEndMonth, 12);
  EXPECT_EQ(p.AvailEndDay, 31);
  EXPECT_EQ(p.InactiveStartMonth(3) + p.InactiveStopMonth(3) + p.InactiveStopDay(3), 0);
  EXPECT_EQ(p.InactiveStopDay(5), 0);
  EXPECT_EQ(p.Faceoff, 10);
  EXPECT_EQ(p.InjuredUntilMonth, 0);
  // A window starting October 1 starts September 1.
  p.AvailStartMonth = 2;
  p.AvailStartDay = 1;
  UpdatePlayerAvailabilityForDate(*t.league, *t.sides, 1);
  EXPECT_EQ(p.AvailStartMonth, 1);
  // Once a game's availability is settled it is not recomputed.
  t.sides->GameInProgress = "Y";
  t.sides->DressedCount(1) = 1;
  p.Suspension = 3;
  UpdatePlayerAvailabilityForDate(*t.league, *t.sides, 1);
  EXPECT_EQ(t.sides->Unavailable(1, 1), 0);
}

TEST(ClassifySkater, TwoWayPlayersAreDrawnEveryTime) {
  struct Case {
    double r1, r2;
    char kind;
  } cases[] = {{0.9, 0.5, 'F'}, {0.5, 0.5, 'D'}, {0.8, 0.5, 'D'}};  // 5 + 10 r1 against 8 + 10 r2
  for (const Case& c : cases) {
    Side t;
    PlayerRecord& p = t.Add(1, 4);
    p.Position(2) = 1;
    p.Offense = 5;
    p.Defense = 8;
    t.random.Script({c.r1, c.r2}, true);
    EXPECT_EQ(ClassifySkater(*t.sides, t.random, 1), c.kind) << c.r1;
  }
  Side t;
  t.Add(1, 4);
  t.Add(2, 3);
  t.random.Script({}, true);  // a pure defenceman or forward draws nothing
  EXPECT_EQ(ClassifySkater(*t.sides, t.random, 1), 'D');
  EXPECT_EQ(ClassifySkater(*t.sides, t.random, 2), 'F');
}

// A side of a game under way, its dressed list applied: counted before every
// play. A goalie, six forwards (slot 3 a centre), four defencemen and a
// scratched forward (slot 12).
struct SettledSide : Side {
  SettledSide() {
    sides->GameInProgress = "Y";
    sides->GameStarted = "Y";
    sides->DressedCount(1) = 1;
    Add(1, 5);
    for (int slot = 2; slot <= 7; ++slot) Add(slot, slot == 3 ? 2 : 1);
    for (int slot = 8; slot <= 11; ++slot) Add(slot, 4);
    Add(12, 1).Status = 99;
    sides->Unavailable(1, 12) = 1;
  }
  // Skaters, goalies, forwards, defencemen, centres.
  std::array<int, 5> Count() {
    CountActivePlayersForGame(*league, *sides, random);
    const GameSides& g = *sides;
    return {g.ActiveCount(1), g.ActiveGoalieCount(1), g.ActiveForwardCount(1), g.ActiveDefenceCount(1),
            g.ActiveCentreCount(1)};
  }
};

// The count of a settled game is kept from play to play; each roster change,
// once marked, is counted exactly as a count made afresh after it counts it.
TEST(CountActivePlayersForGame, AKeptCountFollowsEveryMarkedRosterChange) {
  struct Case {
    const char* name;
    std::function<void(GameSides&)> change;
  } cases[] = {
      {"injured", [](GameSides& g) { g.SidePlayers(1, 4).InjuredUntilMonth = 5; }},
      {"suspended", [](GameSides& g) { g.SidePlayers(1, 9).Suspension = 2; }},
      {"scratched, not yet marked unavailable", [](GameSides& g) { g.SidePlayers(1, 5).Status = 99; }},
      {"thrown out of the game", [](GameSides& g) { g.Unavailable(1, 10) = 1; }},
      {"the centre not available today", [](GameSides& g) { g.AvailableToday(1, 3) = 0; }},
      {"the goalie moved to another team", [](GameSides& g) { g.SidePlayers(1, 1).Team = 6; }},
      {"the scratched forward dressed",
       [](GameSides& g) {
         g.SidePlayers(1, 12).Status = 0;
         g.Unavailable(1, 12) = 0;
       }},
      {"a defenceman who now also plays centre, drawn a forward",
       [](GameSides& g) {
         g.SidePlayers(1, 8).Position(2) = 1;
         g.SidePlayers(1, 8).Offense = 99;
       }},
  };
  const std::array<int, 5> before = SettledSide().Count();
  for (const Case& c : cases) {
    SettledSide kept;
    ASSERT_EQ(kept.Count(), before);
    c.change(*kept.sides);
    kept.sides->WatchRoster(1);
    SettledSide fresh;
    c.change(*fresh.sides);
    const std::array<int, 5> expected = fresh.Count();
    EXPECT_NE(expected, before) << c.name;
    EXPECT_EQ(kept.Count(), expected) << c.name;
    EXPECT_EQ(kept.random.Draws(), fresh.random.Draws()) << c.name;
    EXPECT_TRUE(kept.sides->Unavailable == fresh.sides->Unavailable) << c.name;
    EXPECT_EQ(kept.Count(), expected) << c.name << ": counted again unchanged";
  }
}

// A defenceman who also plays up front is drawn for at every count, the kept
// ones included, and each draw places him.
TEST(CountActivePlayersForGame, AKeptCountDrawsForTheTwoWayDefencemanEveryTime) {
  SettledSide t;
  PlayerRecord& p = t.sides->SidePlayers(1, 8);
  p.Position(2) = 1;
  p.Offense = 5;
  p.Defense = 8;
  t.random.Script({0.9, 0.5, 0.5, 0.5}, true);  // a forward (and centre), then a defenceman
  EXPECT_EQ(t.Count(), (std::array<int, 5>{10, 1, 7, 3, 2}));
  EXPECT_EQ(t.Count(), (std::array<int, 5>{10, 1, 6, 4, 1}));
  EXPECT_EQ(t.random.ScriptLeft(), 0u);
}

#ifdef KVX_CHECK_WATCHES
// In the checking build a roster changed during a game without WatchRoster
// stops the program at the next count instead of leaving the count stale.
TEST(CountActivePlayersForGameDeathTest, AnUnmarkedRosterChangeIsCaught) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  SettledSide t;
  const std::array<int, 5> before = t.Count();
  t.sides->SidePlayers(1, 4).InjuredUntilMonth = 5;  // a writer that forgot the mark
  EXPECT_DEATH(t.Count(), "roster changed without WatchRoster");
  t.sides->WatchRoster(1);
  EXPECT_EQ(t.Count()[0], before[0] - 1);
}
#endif

TEST(PickRoutines, ListedPlayersGoFirstAndCorePlayersLast) {
  Side t;
  for (int slot = 1; slot <= 4; ++slot) {
    PlayerRecord& p = t.Add(slot, 1);
    p.Stats(1).GP = 60;
    p.Offense = 60;
  }
  t.league->GamePlans(5).UseDailyDressedList = 1;
  t.sides->GameInProgress = "Y";
  t.sides->CorePlayer(1, 1) = 1;
  t.sides->SidePlayers(1, 3).DressDates(7) = 315;  // sits out today
  ScratchOneForward(*t.league, *t.sides, t.random);
  EXPECT_EQ(t.sides->Unavailable(1, 3), 1);
  EXPECT_EQ(t.sides->SidePlayers(1, 3).Status, 99);
  ScratchOneForward(*t.league, *t.sides, t.random);
  ScratchOneForward(*t.league, *t.sides, t.random);
  EXPECT_EQ(t.sides->Unavailable(1, 1), 0) << "the core player is scratched last";
  // Dressing brings the core player's peers back before the listed one.
  DressOneForward(*t.league, *t.sides, t.random);
  EXPECT_EQ(t.sides->Unavailable(1, 3), 1);
}

// The routines are repeated up to a count (99 when the league sets no limit):
// false must mean that no one could be picked and nothing was drawn or changed.
TEST(PickRoutines, SayWhetherTheSideHadACandidate) {
  using PickFn = bool (*)(const LeagueData&, GameSides&, RandomState&);
  struct Case {
    const char* name;
    PickFn pick;
    bool allScratched;
    int changedSlot;  // 0: no candidate
  } cases[] = {
      {"dress a forward", DressOneForward, false, 0},       {"dress a forward", DressOneForward, true, 1},
      {"dress a defenceman", DressOneDefenceman, false, 0}, {"dress a defenceman", DressOneDefenceman, true, 2},
      {"dress a goalie", DressOneGoalie, false, 0},         {"dress a goalie", DressOneGoalie, true, 3},
      {"scratch a forward", ScratchOneForward, true, 0},    {"scratch a forward", ScratchOneForward, false, 1},
      {"scratch a defenceman", ScratchOneDefenceman, true, 0},
      {"scratch a defenceman", ScratchOneDefenceman, false, 2},
      {"scratch a goalie", ScratchOneGoalie, true, 0},      {"scratch a goalie", ScratchOneGoalie, false, 3},
  };
  for (const Case& c : cases) {
    Side t;
    const int positions[] = {0, 1, 4, 5};  // forward, defenceman, goalie
    for (int slot = 1; slot <= 3; ++slot) {
      PlayerRecord& p = t.Add(slot, positions[slot]);
      p.Stats(1).GP = 60;
      p.Offense = p.Defense = 60;
      if (c.allScratched) {
        p.Status = 99;
        t.sides->Unavailable(1, slot) = 1;
      }
    }
    const std::uint64_t drawsBefore = t.random.Draws();
    const std::string what = std::string(c.name) + (c.allScratched ? " among scratched players" : " among dressed players");
    EXPECT_EQ(c.pick(*t.league, *t.sides, t.random), c.changedSlot != 0) << what;
    if (c.changedSlot == 0) {
      EXPECT_EQ(t.random.Draws(), drawsBefore) << what;
    }
    for (int slot = 1; slot <= 3; ++slot) {
      const bool scratched = c.allScratched != (slot == c.changedSlot);
      EXPECT_EQ(t.sides->Unavailable(1, slot), scratched ? 1 : 0) << what << ", slot " << slot;
      EXPECT_EQ(t.sides->SidePlayers(1, slot).Status, scratched ? 99 : 0) << what << ", slot " << slot;
    }
  }
}

// Without a skater limit the dressing of forwards is repeated up to 99 times. A
// scratched two-way player is classified by a fresh draw at every try, so a try
// that drew and dressed nobody must be followed by the next one; a scratched pure
// defenceman is never a forward and stays out.
TEST(ComputerGmSetDressedRoster, TwoWayPlayersAreTriedAgainUntilTheyDressAsForwards) {
  for (std::uint64_t seed = 1; seed <= 12; ++seed) {
    Side t;
    t.random.Seed(seed);
    t.league->GamePlans(5).ActiveDefencemen = 0;  // a defence target of four: met
    t.Add(1, 5);
    for (int slot = 2; slot <= 10; ++slot) t.Add(slot, slot <= 6 ? 1 : 4);
    PlayerRecord& twoWay = t.Add(11, 4);
    twoWay.Position(2) = 1;
    twoWay.Offense = twoWay.Defense = 50;  // a forward on about half the draws
    t.Add(12, 4);
    for (int slot : {11, 12}) {
      t.sides->SidePlayers(1, slot).Status = 99;
      t.sides->Unavailable(1, slot) = 1;
    }
    SetGameRosterLimits(*t.league, *t.sides);
    ASSERT_EQ(t.sides->DressLimit(1), 99);
    ComputerGmSetDressedRoster(*t.league, *t.sides, t.random);
    EXPECT_EQ(t.sides->Unavailable(1, 11), 0) << "seed " << seed;
    EXPECT_EQ(t.sides->Unavailable(1, 12), 1) << "seed " << seed;
  }
}

// A computer team of the fixture league before a game.
struct FixtureSide {
  test::LeagueFixture fixture;
  std::unique_ptr<GameSides> sides = std::make_unique<GameSides>();
  RandomState random;
  FixtureSide(const std::string& name, std::uint64_t seed) : fixture(name), random(seed) {
    LeagueRules& r = fixture.League().Rules;
    r.SkaterLimit = 18;
    r.GoalieLimit = 2;
    r.AllowComputerGeneralManagerRosterChanges = 1;
    fixture.League().GamePlans(1).AllowComputerGM = 1;
    fixture.League().EraTable(2015).g = 82;
    LoadAllTeams(fixture.Files(), fixture.League());
    HistoricalTables tables;
    CoachingTeamLoadServices services;
    sides->Side = 1;
    sides->TeamNo = 1;
    sides->SideTeam(1) = 1;
    LoadTeam(fixture.Files(), fixture.League(), *sides, random, tables, services);
    sides->SideCoach(1) = "C";
    sides->GameInProgress = "Y";
    sides->DressedCount(1) = 0;
  }
  int Dressed(bool goalies) {
    int n = 0;
    for (int slot = 1; slot <= kRosterSlots; ++slot) {
      const PlayerRecord& p = sides->SidePlayers(1, slot);
      if (p.Team == 1 && sides->Unavailable(1, slot) == 0 && p.Status == 0 && (p.Position(5) == 1) == goalies) ++n;
    }
    return n;
  }
  void Prepare() {
    SetGameRosterLimits(fixture.League(), *sides);
    CountActivePlayersForGame(fixture.League(), *sides, random);
    ComputerGmSetDressedRoster(fixture.League(), *sides, random);
  }
};

// The fixture's eight defencemen are all core but the last; the two with the
// fewest real games sit out, never the full-season regulars.
TEST(ComputerGmSetDressedRoster, DressesTheLimitsAndTheDefenceTarget) {
  for (std::uint64_t seed : {1, 2, 3}) {
    FixtureSide t("gm-dressed-" + std::to_string(seed), seed);
    t.fixture.League().GamePlans(1).ActiveDefencemen = 2;  // six defencemen
    t.Prepare();
    EXPECT_EQ(t.Dressed(false), 18) << seed;
    EXPECT_EQ(t.Dressed(true), 2) << seed;
    int defence = 0;
    for (int slot = 1; slot <= kRosterSlots; ++slot) {
      const PlayerRecord& p = t.sides->SidePlayers(1, slot);
      if (p.Team == 1 && p.Position(4) == 1 && t.sides->Unavailable(1, slot) == 0) ++defence;
      if (p.Team == 1 && p.Stats(1).GP >= 0.9 * 82) {
        EXPECT_EQ(t.sides->Unavailable(1, slot), 0) << "regular " << slot;
      }
    }
    EXPECT_EQ(defence, 6) << seed;
    EXPECT_EQ(t.sides->Unavailable(1, 9) + t.sides->Unavailable(1, 10), 2) << seed;
  }
}

TEST(ComputerGmSetDressedRoster, LimitsHoldWithoutTheGeneralManagersChoices) {
  FixtureSide t("gm-rule-off", 5);
  t.fixture.League().Rules.AllowComputerGeneralManagerRosterChanges = 0;
  t.fixture.League().Rules.GoalieLimit = 1;
  t.Prepare();
  EXPECT_EQ(t.Dressed(false), 18);
  EXPECT_EQ(t.Dressed(true), 1);
}

TEST(ComputerGmSetDressedRoster, AHumanRosterInAGameAndAResumedGameStayAsSet) {
  for (int which = 0; which < 2; ++which) {
    FixtureSide t("gm-gate", 6);
    if (which == 0) t.sides->SideCoach(1) = "H";
    if (which == 1) t.sides->ResumedGame = "Y";
    SetGameRosterLimits(t.fixture.League(), *t.sides);
    ComputerGmSetDressedRoster(t.fixture.League(), *t.sides, t.random);
    EXPECT_EQ(t.Dressed(false) + t.Dressed(true), 24) << which;
  }
}

TEST(ComputerGmSetDressedRoster, TheDaysStartingGoalieDresses) {
  FixtureSide t("gm-day-goalie", 7);
  t.fixture.League().Rules.GoalieLimit = 1;
  t.sides->SeasonMonth = 3;
  t.sides->SeasonDay = 15;
  // The second goalie of the fixture roster starts today.
  int second = 0, seen = 0;
  for (int slot = 1; slot <= kRosterSlots && second == 0; ++slot)
    if (t.sides->SidePlayers(1, slot).Team == 1 && t.sides->SidePlayers(1, slot).Position(5) == 1 && ++seen == 2)
      second = slot;
  ASSERT_GT(second, 0);
  t.fixture.League().GamePlans(1).DailyStartingGoalie((15 - 1) * 12 + (3 - 1)) = static_cast<std::uint8_t>(second);
  t.Prepare();
  EXPECT_EQ(t.Dressed(true), 1);
  EXPECT_EQ(t.sides->Unavailable(1, second), 0);
}

}  // namespace
}  // namespace kvx
