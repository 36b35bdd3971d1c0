// Times the post-game processing alone: one seeded computer game of the fixture
// league is played, then its result is processed again and again as games on
// successive dates, each a league game of the schedule with every league file
// written (teams, players, schedule entry, "SCORES", box file, logs, record book,
// leaders, top-40).
//   results_postgame_bench [--games N] [--seed S] [--folder DIR]   (defaults 1312, 1)
// With --folder the league is written under DIR (for example a folder on the
// disk the game runs from); otherwise in the system's temporary folder.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "coaching/Autofill.h"
#include "engine/Game.h"
#include "engine/GamePreparation.h"
#include "fixtures/LeagueFixture.h"
#include "league/HistoricalTables.h"
#include "league/LoadTeam.h"
#include "league/Schedule.h"
#include "league/TeamStore.h"
#include "results/PostGame.h"
#include "results/ResultsServices.h"

int main(int argc, char** argv) {
  using namespace kvx;
  int games = 1312;
  std::uint64_t seed = 1;
  std::string folder;
  for (int k = 1; k < argc; ++k) {
    const bool hasValue = k + 1 < argc;
    if (std::strcmp(argv[k], "--games") == 0 && hasValue) {
      games = std::max(1, std::atoi(argv[++k]));
    } else if (std::strcmp(argv[k], "--seed") == 0 && hasValue) {
      seed = std::strtoull(argv[++k], nullptr, 10);
    } else if (std::strcmp(argv[k], "--folder") == 0 && hasValue) {
      folder = argv[++k];
    } else {
      std::fprintf(stderr, "usage: results_postgame_bench [--games N] [--seed S] [--folder DIR]\n");
      return 2;
    }
  }
  if (!folder.empty()) setenv("TMPDIR", folder.c_str(), 1);

  test::LeagueFixture fixture("results_postgame_bench");
  LeagueData& league = fixture.League();
  league.Rules.Periods = 3;
  league.Rules.Minutes = 20;
  league.Rules.OTLength = 1;
  league.Rules.ShootOut = 1;
  LoadAllTeams(fixture.Files(), league);
  auto state = NewGameState();
  RandomState random(seed);
  SetupRecord setup;
  HeadlessDisplay display;
  ResultsServices services;
  HistoricalTables tables;
  CoachingTeamLoadServices loadServices;
  for (int side = 1; side <= 2; ++side) {
    state->Side = side;
    state->TeamNo = side;
    LoadTeam(fixture.Files(), league, *state, random, tables, loadServices);
    state->SideCoach(side) = state->ChosenCoach(side) = "C";
  }
  Game game{*state, league, random, fixture.Files(), setup, display, services};
  PrepareGame(game);
  state->AllComputer = 1;
  // A schedule of one game per day for the whole run.
  league.Schedule.assign(static_cast<std::size_t>(games) + 1, GameRecord{});
  for (int n = 1; n <= games; ++n) {
    GameRecord& g = league.Schedule[static_cast<std::size_t>(n)];
    g.Status = "U";
    g.Team(1) = 1;
    g.Team(2) = 2;
    g.Month = static_cast<std::uint8_t>((n - 1) / 28 % 12 + 1);
    g.Day = static_cast<std::uint8_t>((n - 1) % 28 + 1);
  }
  league.GameCount = games;
  SaveSchedule(fixture.Files(), league);
  state->SeasonMonth = 2;
  state->SeasonDay = 1;
  StartGameFromCenterIce(game);  // the game's own processing is game 0
  const auto finished = std::make_unique<GameState>(*state);

  using Clock = std::chrono::steady_clock;
  double seconds = 0;
  for (int n = 1; n <= games; ++n) {
    *state = *finished;
    const GameRecord& g = league.Schedule[static_cast<std::size_t>(n)];
    state->GameNo = n;
    state->GameFromSchedule = "Y";
    state->CalendarMonth = g.Month;
    state->SeasonMonth = g.Month >= 9 ? g.Month - 8 : g.Month + 4;
    state->SeasonDay = g.Day;
    const auto start = Clock::now();
    ProcessGameResult(game, services.Results());
    seconds += std::chrono::duration<double>(Clock::now() - start).count();
  }
  std::printf("games: %d\n", games);
  std::printf("post-game seconds: %.3f\n", seconds);
  std::printf("post-game ms per game: %.3f\n", 1000.0 * seconds / games);
  return 0;
}
