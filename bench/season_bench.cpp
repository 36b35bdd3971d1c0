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
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "sample/SampleLeague.h"
#include "sample/SeasonPlay.h"

#ifndef KVX_INSTALLED_DATA
#define KVX_INSTALLED_DATA "data"
#endif

namespace {

using namespace kvx;

struct Totals {
  long games = 0, teamGames = 0;
  double goals = 0, shots = 0, saves = 0, ppOpportunities = 0, ppGoals = 0, pim = 0, fights = 0;
  long overtime = 0, shootout = 0;
};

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

  std::unique_ptr<sample::SeasonPlay> season;
  try {
    season = std::make_unique<sample::SeasonPlay>(folder, seed, sample::ReadEraFile(eraFile));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "season_bench: %s\n", e.what());
    return 1;
  }
  LeagueData& league = season->League();
  std::vector<int> order = season->UnplayedGames();
  if (limit >= 0 && static_cast<std::size_t>(limit) < order.size()) order.resize(static_cast<std::size_t>(limit));

  Totals t;
  const auto start = std::chrono::steady_clock::now();
  for (int gameNo : order) Tally(*season->Play(gameNo), league.Rules, t);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const double cpuSeconds = usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec +
                            usage.ru_stime.tv_usec / 1e6;

  const sample::Standings st = season->ReadStandings();
  int year = 0;
  for (int n = kMaxTeams; n >= 1; --n) {
    if (league.Teams(n).InUse == 1) year = league.Teams(n).SeasonYear;
  }
  const EraRecord& era = league.EraTable(std::clamp(year, kEraFirstYear, kEraLastYear));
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
  std::printf("played games in the schedule: %ld\n", st.played);
  std::printf("standings wins: %ld\n", st.wins);
  std::printf("standings losses: %ld\n", st.losses);
  std::printf("standings overtime losses: %ld\n", st.overtimeLosses);
  std::printf("standings ties: %ld\n", st.ties);
  std::printf("standings goals for: %ld\n", st.goalsFor);
  std::printf("standings goals against: %ld\n", st.goalsAgainst);
  std::printf("standings add up: %s\n", st.AddsUp() ? "yes" : "no");
  return st.AddsUp() ? 0 : 1;
}
