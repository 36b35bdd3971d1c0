// Plays seeded computer-versus-computer games of the fixture league with the
// rules a new league starts with and the shipped era table, and prints how the
// games come out per team and game next to the era's league averages, so the
// engine's realism can be checked. Figures, not pass or fail.
//   realism_bench [--games N] [--seed S] [--ot-length L] [--season]
//   (default 1000 games, seed 1; --ot-length replaces the new league's
//   regular-season overtime length, 0..4 five-minute steps, to compare with
//   leagues that play a shorter overtime). Without --season every game is the
//   first game of a new league: no replay season exists, so nothing measures
//   the replay against real life or the era. With --season the games are the
//   seasons of a league (82 games a team, then a new league): each result is
//   processed into the league files, so the comparisons with the replay season
//   and the league-wide scaling values of game preparation act as they do when
//   a league is played.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "coaching/Autofill.h"
#include "coaching/CoachingServices.h"
#include "engine/Game.h"
#include "engine/GamePreparation.h"
#include "fixtures/LeagueFixture.h"
#include "league/EraTable.h"
#include "league/HistoricalTables.h"
#include "league/LeagueRules.h"
#include "league/LoadTeam.h"
#include "league/SetupState.h"
#include "league/Schedule.h"
#include "league/TeamStore.h"
#include "results/ResultsServices.h"

#ifndef KVX_SOURCE_DIR
#define KVX_SOURCE_DIR "."
#endif

namespace {

struct Totals {
  long teamGames = 0;
  long games = 0;
  double goals = 0, shots = 0, saves = 0, shotsAgainst = 0;
  double ppOpportunities = 0, ppGoals = 0, shGoals = 0, pim = 0, fights = 0, emptyNetGoals = 0;
  long overtime = 0, shootout = 0;
  double forwardMinutes[4] = {0, 0, 0, 0};  // ranks 1-3, 4-6, 7-9, 10-12
  long forwardCount[4] = {0, 0, 0, 0};
  double pairMinutes[3] = {0, 0, 0};
  long pairCount[3] = {0, 0, 0};
  double realForward[4] = {0, 0, 0, 0};  // the same players' real minutes per game
  double realPair[3] = {0, 0, 0};
  long dressed = 0;
};

void Line(const char* name, double value, const char* reference) {
  std::printf("%s: %.3f%s%s\n", name, value, reference[0] ? "   reference " : "", reference);
}

void Line(const char* name, double value, double reference, const char* source) {
  char text[96];
  std::snprintf(text, sizeof text, "%.3f (%s)", reference, source);
  Line(name, value, text);
}

constexpr int kTeams = kvx::test::LeagueFixture::kTeams;
// One season: 82 games for every team.
constexpr int kSeasonGames = kTeams * 82 / 2;

struct Match {
  int home;
  int visitor;
};

// Game n of the run: every pairing in turn, each team at home and away.
Match Pairing(int n) {
  const int home = n % kTeams + 1;
  const int visitor = (home - 1 + 1 + (n / kTeams) % (kTeams - 1)) % kTeams + 1;
  return {home, visitor};
}

}  // namespace

int main(int argc, char** argv) {
  using namespace kvx;
  int games = 1000;
  std::uint64_t seed = 1;
  int otLength = -1;
  bool season = false;
  for (int i = 1; i < argc; ++i) {
    const bool hasValue = i + 1 < argc;
    if (std::strcmp(argv[i], "--season") == 0) {
      season = true;
    } else if (std::strcmp(argv[i], "--games") == 0 && hasValue) {
      games = std::max(1, std::atoi(argv[++i]));
    } else if (std::strcmp(argv[i], "--seed") == 0 && hasValue) {
      seed = std::strtoull(argv[++i], nullptr, 10);
    } else if (std::strcmp(argv[i], "--ot-length") == 0 && hasValue) {
      otLength = std::clamp(std::atoi(argv[++i]), 0, 4);
    } else {
      std::fprintf(stderr, "usage: realism_bench [--games N] [--seed S] [--ot-length L] [--season]\n");
      return 2;
    }
  }

  // A new league: the fixture written afresh, the rules of a new league (an
  // empty rules file takes every default) and the shipped era table. In season
  // mode it also gets a schedule of one season, every pairing in turn.
  std::unique_ptr<test::LeagueFixture> fixture;
  SetupState setupState;
  const auto newLeague = [&] {
    fixture.reset();
    fixture = std::make_unique<test::LeagueFixture>("realism_bench");
    LeagueData& league = fixture->League();
    if (!LoadRules(fixture->Files(), setupState, league).ok) return false;
    std::ifstream in(std::string(KVX_SOURCE_DIR) + "/data/era-averages.csv");
    std::stringstream text;
    text << in.rdbuf();
    league.EraTable = ParseEraAverages(text.str());
    if (otLength >= 0) league.Rules.OTLength = static_cast<std::uint8_t>(otLength);
    LoadAllTeams(fixture->Files(), league);
    if (season) {
      league.Schedule.assign(static_cast<std::size_t>(kSeasonGames) + 1, GameRecord{});
      for (int n = 1; n <= kSeasonGames; ++n) {
        GameRecord& g = league.Schedule[static_cast<std::size_t>(n)];
        g.Status = "U";
        g.Team(1) = Pairing(n - 1).visitor;
        g.Team(2) = Pairing(n - 1).home;
        // October to April, two games a day.
        const int day = (n - 1) / 2;
        g.Month = static_cast<std::uint8_t>((day / 28 + 9) % 12 + 1);
        g.Day = static_cast<std::uint8_t>(day % 28 + 1);
      }
      league.GameCount = kSeasonGames;
      SaveSchedule(fixture->Files(), league);
    }
    return true;
  };
  if (!newLeague()) {
    std::fprintf(stderr, "rules could not be loaded\n");
    return 1;
  }

  HistoricalTables tables;
  CoachingTeamLoadServices loadServices;
  CoachingServices coachingServices;
  ResultsServices resultsServices;
  CoachingServices& services = season ? resultsServices : coachingServices;
  HeadlessDisplay display;
  SetupRecord setup;
  Totals t;
  for (int n = 0; n < games; ++n) {
    const int inSeason = n % kSeasonGames + 1;
    if (season && n > 0 && inSeason == 1 && !newLeague()) return 1;
    LeagueData& league = fixture->League();
    RandomState random(seed * 1000003ULL + static_cast<std::uint64_t>(n));
    auto state = NewGameState();
    const auto [home, visitor] = Pairing(n);
    // As every real game: the loads build the players' display names only for a
    // game in progress, and the play lines name the players.
    state->GameInProgress = "Y";
    if (season) {
      const GameRecord& g = league.Schedule[static_cast<std::size_t>(inSeason)];
      state->GameNo = inSeason;
      state->GameFromSchedule = "Y";
      state->CurrentGameKind = "L";
      state->PlayoffGame = "N";
      state->CalendarMonth = g.Month;
      state->SeasonDay = g.Day;
      state->SeasonMonth = g.Month >= 9 ? g.Month - 8 : g.Month + 4;
    }
    for (int side = 1; side <= 2; ++side) {
      state->Side = side;
      state->TeamNo = side == 1 ? visitor : home;
      state->SideTeam(side) = state->TeamNo;
      LoadTeam(fixture->Files(), league, *state, random, tables, loadServices);
      state->SideCoach(side) = "C";
      state->ChosenCoach(side) = "C";
    }
    Game game{*state, league, random, fixture->Files(), setup, display, services};
    PrepareGame(game);
    StartGameFromCenterIce(game);
    const LeagueRules& rules = league.Rules;
    const GameState& s = *state;

    ++t.games;
    if (s.Period > rules.Periods) ++t.overtime;
    if (s.ShootoutStarted != 0 || s.ShootoutRound > 1) ++t.shootout;
    t.fights += s.TotalFights;
    for (int side = 1; side <= 2; ++side) {
      const int other = 3 - side;
      ++t.teamGames;
      t.goals += s.Score(side);
      t.shots += s.Shots(side);
      t.shotsAgainst += s.Shots(other);
      t.saves += s.Shots(other) - s.Score(other);
      t.pim += s.PenaltyMinutes(side);
      for (int p = 0; p <= kPeriodCapacity; ++p) {
        t.ppOpportunities += s.PeriodPowerPlays(side, p);
        t.ppGoals += s.PeriodPowerPlayGoals(side, p);
      }
      struct Skater {
        long seconds;
        double realMinutes;
      };
      std::vector<Skater> forwards, defence;
      for (int slot = 1; slot <= kRosterSlots; ++slot) {
        if (!s.IsGamePlayer(side, slot)) continue;
        const PlayerRecord& p = s.SidePlayers(side, slot);
        t.shGoals += p.Stats(3).SHG;
        t.emptyNetGoals += p.Stats(3).ENG;
        if (p.Status == 0) ++t.dressed;
        if (p.Position(5) == 1 || s.TimeOnIce(side, slot) <= 0) continue;
        const double real = p.Stats(1).GP > 0 ? p.Stats(1).TOI / 60.0 / p.Stats(1).GP : 0;
        (p.Position(4) == 1 ? defence : forwards).push_back({s.TimeOnIce(side, slot), real});
      }
      const auto byTime = [](const Skater& a, const Skater& b) { return a.seconds > b.seconds; };
      std::sort(forwards.begin(), forwards.end(), byTime);
      std::sort(defence.begin(), defence.end(), byTime);
      for (std::size_t i = 0; i < forwards.size() && i < 12; ++i) {
        t.forwardMinutes[i / 3] += forwards[i].seconds / 60.0;
        t.realForward[i / 3] += forwards[i].realMinutes;
        ++t.forwardCount[i / 3];
      }
      for (std::size_t i = 0; i < defence.size() && i < 6; ++i) {
        t.pairMinutes[i / 2] += defence[i].seconds / 60.0;
        t.realPair[i / 2] += defence[i].realMinutes;
        ++t.pairCount[i / 2];
      }
    }
  }

  const double tg = static_cast<double>(t.teamGames);
  const int year = test::LeagueFixture::kSeasonYear;
  const EraRecord& era = fixture->League().EraTable(year);
  const double eraShots = era.SavePct < 100 ? era.GoalsPerGame / (1 - era.SavePct / 100) : 0;
  std::printf("games: %ld\n", t.games);
  std::printf("era year: %d\n", year);
  std::printf("overtime length: %d minutes\n", fixture->League().Rules.OTLength * 5);
  std::printf("mode: %s\n", season ? "seasons (results processed)" : "first games of a new league");
  Line("goals per team game", t.goals / tg, era.GoalsPerGame, "era");
  Line("shots per team game", t.shots / tg, eraShots, "era goals / (1 - save %)");
  Line("save pct", t.shotsAgainst > 0 ? 100 * t.saves / t.shotsAgainst : 0, era.SavePct, "era");
  Line("pp opportunities per team game", t.ppOpportunities / tg, 3.0, "modern");
  Line("pp pct", t.ppOpportunities > 0 ? 100 * t.ppGoals / t.ppOpportunities : 0, era.PowerPlayPct, "era");
  Line("short-handed goals per team game", t.shGoals / tg, 0.07, "modern");
  Line("pim per team game", t.pim / tg, era.PimPerGame, "era");
  Line("fights per game", t.fights / t.games, era.FightsPerGame, "era");
  Line("empty-net goals per team game", t.emptyNetGoals / tg, "");
  Line("overtime share", static_cast<double>(t.overtime) / t.games, 0.23, "modern");
  Line("shootout share", static_cast<double>(t.shootout) / t.games, 0.09, "modern");
  Line("dressed players per team game", t.dressed / tg, 20.0, "modern");
  const char* forwardNames[4] = {"forwards 1-3 minutes", "forwards 4-6 minutes", "forwards 7-9 minutes",
                                 "forwards 10-12 minutes"};
  for (int r = 0; r < 4; ++r) {
    const double c = t.forwardCount[r] > 0 ? static_cast<double>(t.forwardCount[r]) : 1;
    Line(forwardNames[r], t.forwardMinutes[r] / c, t.realForward[r] / c, "the same players' real minutes");
  }
  const char* pairNames[3] = {"defence pair 1 minutes", "defence pair 2 minutes", "defence pair 3 minutes"};
  for (int r = 0; r < 3; ++r) {
    const double c = t.pairCount[r] > 0 ? static_cast<double>(t.pairCount[r]) : 1;
    Line(pairNames[r], t.pairMinutes[r] / c, t.realPair[r] / c, "the same players' real minutes");
  }
  return 0;
}
