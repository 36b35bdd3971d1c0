// Plays N seeded computer-versus-computer games between two fixture teams
// without windows and prints how fast they run.
//   coaching_game_bench [games]   (default 20)

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "coaching/Autofill.h"
#include "coaching/CoachingServices.h"
#include "engine/Game.h"
#include "engine/GamePreparation.h"
#include "fixtures/LeagueFixture.h"
#include "league/HistoricalTables.h"
#include "league/LoadTeam.h"
#include "league/TeamStore.h"

int main(int argc, char** argv) {
  using namespace kvx;
  const int games = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
  test::LeagueFixture fixture("coaching_game_bench");
  LeagueRules& rules = fixture.League().Rules;
  rules.Periods = 3;
  rules.Minutes = 20;
  rules.OTLength = 1;
  rules.ShootOut = 1;
  LoadAllTeams(fixture.Files(), fixture.League());
  HistoricalTables tables;
  CoachingTeamLoadServices loadServices;
  CoachingServices services;
  HeadlessDisplay display;
  SetupRecord setup;
  long plays = 0;
  const auto start = std::chrono::steady_clock::now();
  for (int n = 1; n <= games; ++n) {
    RandomState random(static_cast<std::uint64_t>(n));
    auto state = std::make_unique<GameState>();
    for (int side = 1; side <= 2; ++side) {
      state->Side = side;
      state->TeamNo = side;
      LoadTeam(fixture.Files(), fixture.League(), *state, random, tables, loadServices);
      state->SideCoach(side) = "C";
      state->ChosenCoach(side) = "C";
    }
    Game game{*state, fixture.League(), random, fixture.Files(), setup, display, services};
    PrepareGame(game);
    StartGameFromCenterIce(game);
    plays += state->PlaysStarted;
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("games: %d\n", games);
  std::printf("seconds: %.3f\n", seconds);
  std::printf("games per second: %.2f\n", seconds > 0 ? games / seconds : 0.0);
  std::printf("plays: %ld\n", plays);
  return 0;
}
