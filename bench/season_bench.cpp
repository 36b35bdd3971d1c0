// Plays the scheduled games of a league folder at instant speed, the way the
// autoplay screen plays all-computer games: both teams loaded, the game prepared,
// played from the opening faceoff to its end and its result processed into the
// league files. Prints how long the season took, how its games came out per team
// and game next to the era table's values for the league's season year, and
// whether the standings in the league files add up (exit code 1 when not).
//   season_bench DIR [--seed S] [--games N] [--era FILE]
// DIR is changed in place (play a copy); N defaults to every unplayed game; FILE
// is the era table (by default the program's shipped "RkEra.dat"). The same seed
// on the same folder gives the same figures and the same league files.

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "coaching/Autofill.h"
#include "engine/Game.h"
#include "engine/GamePreparation.h"
#include "league/HistoricalTables.h"
#include "league/LeagueRules.h"
#include "league/LoadTeam.h"
#include "league/Schedule.h"
#include "league/SetupState.h"
#include "league/TeamStore.h"
#include "results/ResultsServices.h"
#include "sample/SampleLeague.h"

#ifndef KVX_INSTALLED_DATA
#define KVX_INSTALLED_DATA "data"
#endif

namespace {

using namespace kvx;

// Calendar month to season month (September = 1).
int SeasonMonthOf(int month) { return month >= 9 ? month - 8 : month + 4; }

struct Totals {
  long games = 0, teamGames = 0;
  double goals = 0, shots = 0, saves = 0, ppOpportunities = 0, ppGoals = 0, pim = 0, fights = 0;
  long overtime = 0, shootout = 0;
};

// One all-computer game of the schedule, from the pick to the end of its result processing.
void PlayScheduledGame(int gameNo, const HostPaths& files, LeagueData& league, RandomState& random,
                       const HistoricalTables& tables, TeamLoadServices& loadServices, ResultsServices& services,
                       SetupRecord& setup, GameDisplay& display, GameState& s) {
  const GameRecord& g = league.Schedule[static_cast<std::size_t>(gameNo)];
  s.GameNo = gameNo;
  s.SideTeam(1) = g.Team(1);
  s.SideTeam(2) = g.Team(2);
  s.CalendarMonth = g.Month;
  s.SeasonDay = g.Day;
  s.SeasonMonth = SeasonMonthOf(g.Month);
  s.GameInProgress = "Y";
  s.CurrentGameKind = "L";
  s.PlayoffGame = "N";
  s.GameStarted = "N";
  s.GameOver = "N";
  s.GameFromSchedule = "Y";
  for (int side = 1; side <= 2; ++side) {
    s.Side = side;
    s.TeamNo = s.SideTeam(side);
    LoadTeam(files, league, s, random, tables, loadServices);
  }
  for (int side = 1; side <= 2; ++side) {
    s.SideCoach(side) = "C";
    s.ChosenCoach(side) = "C";
  }
  Game game{s, league, random, files, setup, display, services};
  PrepareGame(game);
  s.AllComputer = 0;
  for (int side = 1; side <= 2; ++side) {
    s.Side = side;
    s.Skaters(side) = 5;
    services.SelectNextShiftUnits(game);
  }
  s.OffenseSide = 1;
  StartGameFromCenterIce(game);
  s.AllComputer = 1;
}

void Tally(const GameState& s, const LeagueRules& rules, Totals& t) {
  ++t.games;
  if (s.Period > rules.Periods) ++t.overtime;
  if (s.ShootoutStarted == 1) ++t.shootout;
  t.fights += s.TotalFights;
  for (int side = 1; side <= 2; ++side) {
    const int other = 3 - side;
    ++t.teamGames;
    t.goals += s.Score(side);
    t.shots += s.Shots(side);
    t.saves += s.Shots(other) - s.Score(other);
    t.pim += s.PenaltyMinutes(side);
    for (int p = 0; p <= kPeriodCapacity; ++p) {
      t.ppOpportunities += s.PeriodPowerPlays(side, p);
      t.ppGoals += s.PeriodPowerPlayGoals(side, p);
    }
  }
}

void Figure(const char* name, double value, double era) {
  const double off = era != 0 ? 100 * (value - era) / era : 0;
  std::printf("%s: %.3f   era %.3f (%+.1f %%)\n", name, value, era, off);
}

int Usage() {
  std::fprintf(stderr, "usage: season_bench DIR [--seed S] [--games N] [--era FILE]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string folder;
  std::string eraFile = std::string(KVX_INSTALLED_DATA) + "/RkEra.dat";
  std::uint64_t seed = 1;
  long limit = -1;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--seed" && hasValue) seed = std::strtoull(argv[++i], nullptr, 10);
    else if (arg == "--games" && hasValue) limit = std::atol(argv[++i]);
    else if (arg == "--era" && hasValue) eraFile = argv[++i];
    else if (!arg.empty() && arg[0] != '-' && folder.empty()) folder = arg;
    else return Usage();
  }
  if (folder.empty()) return Usage();

  // Opening the league as the program does.
  HostPaths files(folder);
  files.MapDrive('S', folder);
  auto league = std::make_unique<LeagueData>();
  league->LeagueFolder = "S:\\";
  auto setupState = std::make_unique<SetupState>();
  setupState->DataDrive = "S:";
  const LeagueLoadResult opened = LoadRules(files, *setupState, *league);
  if (!opened.ok) {
    std::fprintf(stderr, "season_bench: %s\n", opened.message.c_str());
    return 1;
  }
  try {
    league->EraTable = sample::ReadEraFile(eraFile);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "season_bench: era table %s: %s\n", eraFile.c_str(), e.what());
    return 1;
  }
  LoadAllTeams(files, *league);
  LoadSchedule(files, *league);
  LoadScores(files, *league);

  // The unplayed games in season order; on one date in schedule order.
  std::vector<int> order;
  for (int n = 1; n <= league->GameCount; ++n) {
    if (league->Schedule[static_cast<std::size_t>(n)].Status.Text() == "U") order.push_back(n);
  }
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    const GameRecord& x = league->Schedule[static_cast<std::size_t>(a)];
    const GameRecord& y = league->Schedule[static_cast<std::size_t>(b)];
    return 100 * SeasonMonthOf(x.Month) + x.Day < 100 * SeasonMonthOf(y.Month) + y.Day;
  });
  if (limit >= 0 && static_cast<std::size_t>(limit) < order.size()) order.resize(static_cast<std::size_t>(limit));

  RandomState random(seed);
  HistoricalTables tables;
  CoachingTeamLoadServices loadServices;
  ResultsServices services;
  HeadlessDisplay display;
  SetupRecord& setup = setupState->Setup;
  Totals t;
  const auto start = std::chrono::steady_clock::now();
  for (int gameNo : order) {
    auto state = std::make_unique<GameState>();
    PlayScheduledGame(gameNo, files, *league, random, tables, loadServices, services, setup, display, *state);
    Tally(*state, league->Rules, t);
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const double cpuSeconds = usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec +
                            usage.ru_stime.tv_usec / 1e6;

  // The standings as the league files hold them now: every decision has a
  // winner and a loser, ties pair up, and every goal for is a goal against.
  LoadAllTeams(files, *league);
  LoadSchedule(files, *league);
  long wins = 0, losses = 0, ties = 0, overtimeLosses = 0, goalsFor = 0, goalsAgainst = 0, decisions = 0, played = 0;
  for (int n = 1; n <= kMaxTeams; ++n) {
    const TeamRecord& team = league->Teams(n);
    if (team.InUse != 1) continue;
    wins += team.Wins;
    losses += team.Losses;
    ties += team.Ties;
    overtimeLosses += team.OverTimeLosses;
    goalsFor += team.StatsFor(2).Goals;
    goalsAgainst += team.StatsAgainst(2).Goals;
  }
  decisions = wins + losses + ties + overtimeLosses;
  for (int n = 1; n <= league->GameCount; ++n) {
    if (league->Schedule[static_cast<std::size_t>(n)].Status.Text() == "P") ++played;
  }
  const bool balanced = wins == losses + overtimeLosses && ties % 2 == 0 && goalsFor == goalsAgainst &&
                        decisions == 2 * played;
  int year = 0;
  for (int n = kMaxTeams; n >= 1; --n) {
    if (league->Teams(n).InUse == 1) year = league->Teams(n).SeasonYear;
  }
  const EraRecord& era = league->EraTable(std::clamp(year, kEraFirstYear, kEraLastYear));
  const double tg = t.teamGames > 0 ? static_cast<double>(t.teamGames) : 1;
  const double faced = t.saves + t.goals;
  std::printf("games: %ld\n", t.games);
  std::printf("seconds: %.3f\n", seconds);
  std::printf("games per second: %.1f\n", seconds > 0 ? t.games / seconds : 0.0);
  std::printf("cpu seconds: %.3f\n", cpuSeconds);
  std::printf("peak memory MB: %.1f\n", usage.ru_maxrss / 1024.0);
  std::printf("era year: %d\n", year);
  Figure("goals per team game", t.goals / tg, era.GoalsPerGame);
  Figure("shots per team game", t.shots / tg, era.SavePct < 100 ? era.GoalsPerGame / (1 - era.SavePct / 100) : 0);
  Figure("saves per team game", t.saves / tg,
         era.SavePct < 100 ? era.GoalsPerGame / (1 - era.SavePct / 100) * era.SavePct / 100 : 0);
  Figure("save pct", faced > 0 ? 100 * t.saves / faced : 0, era.SavePct);
  Figure("power-play pct", t.ppOpportunities > 0 ? 100 * t.ppGoals / t.ppOpportunities : 0, era.PowerPlayPct);
  std::printf("power plays per team game: %.3f\n", t.ppOpportunities / tg);
  Figure("penalty minutes per team game", t.pim / tg, era.PimPerGame);
  Figure("fights per game", t.games > 0 ? t.fights / t.games : 0, era.FightsPerGame);
  std::printf("overtime share: %.3f\n", t.games > 0 ? static_cast<double>(t.overtime) / t.games : 0);
  std::printf("shootout share: %.3f\n", t.games > 0 ? static_cast<double>(t.shootout) / t.games : 0);
  std::printf("played games in the schedule: %ld\n", played);
  std::printf("standings wins: %ld\n", wins);
  std::printf("standings losses: %ld\n", losses);
  std::printf("standings overtime losses: %ld\n", overtimeLosses);
  std::printf("standings ties: %ld\n", ties);
  std::printf("standings goals for: %ld\n", goalsFor);
  std::printf("standings goals against: %ld\n", goalsAgainst);
  std::printf("standings add up: %s\n", balanced ? "yes" : "no");
  return balanced ? 0 : 1;
}
