// Plays N seeded computer-versus-computer games between two fixture teams
// without windows and prints how fast they run, with and without the team loads.
//   coaching_game_bench [--games N] [--seed S] [--digest]   (defaults 200 and 1)
// Game n is seeded with S + n - 1, so a run repeats exactly. With --digest it
// also prints a hash of every play-by-play line and final score, so a change
// meant only to make games faster can show that the games stayed the same.

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "coaching/Autofill.h"
#include "coaching/CoachingServices.h"
#include "engine/Game.h"
#include "engine/GamePreparation.h"
#include "fixtures/GameRules.h"
#include "fixtures/LeagueFixture.h"
#include "league/HistoricalTables.h"
#include "league/LoadTeam.h"
#include "league/TeamStore.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

long PeakMemoryKiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// Hashes each play's lines as the engine presents them (FNV-1a, 64 bits).
struct DigestDisplay : kvx::HeadlessDisplay {
  const kvx::GameState* State = nullptr;
  std::uint64_t Hash = 1469598103934665603ull;
  void Add(std::string_view text) {
    for (const char c : text) Hash = (Hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    Hash = (Hash ^ 0xFFu) * 1099511628211ull;
  }
  void ShowPlayByPlay() override {
    kvx::HeadlessDisplay::ShowPlayByPlay();
    for (int line = 1; line <= State->PbpLineCount && line <= kvx::kPbpLineCapacity; ++line) Add(State->PbpLines(line));
  }
};

}  // namespace

int main(int argc, char** argv) {
  using namespace kvx;
  int games = 200;
  std::uint64_t seed = 1;
  bool digest = false;
  for (int k = 1; k < argc; ++k) {
    const bool hasValue = k + 1 < argc;
    if (std::strcmp(argv[k], "--games") == 0 && hasValue) {
      games = std::max(1, std::atoi(argv[++k]));
    } else if (std::strcmp(argv[k], "--seed") == 0 && hasValue) {
      seed = std::strtoull(argv[++k], nullptr, 10);
    } else if (std::strcmp(argv[k], "--digest") == 0) {
      digest = true;
    } else {
      std::fprintf(stderr, "usage: coaching_game_bench [--games N] [--seed S] [--digest]\n");
      return 2;
    }
  }

  test::LeagueFixture fixture("coaching_game_bench");
  test::UseCommonGameRules(fixture);
  HistoricalTables tables;
  CoachingTeamLoadServices loadServices;
  // The fixture's teams are written as built, without the computer's coaching
  // defaults, depth charts and lines that a computer-built team gets on its first
  // load and keeps from its first save on. Each team goes through that load and
  // the save once here, as the sample league's teams do, so the timed loads are
  // the loads of every later game rather than a first load repeated each game.
  // The form draws of that load are made again by every game's load, so the
  // games stay the same.
  {
    RandomState preparation(seed);
    for (int teamNo = 1; teamNo <= test::LeagueFixture::kTeams; ++teamNo) {
      auto sides = std::make_unique<GameSides>();
      sides->Side = 1;
      sides->TeamNo = teamNo;
      LoadTeam(fixture.Files(), fixture.League(), *sides, preparation, tables, loadServices);
      SaveTeam(fixture.Files(), fixture.League(), *sides);
    }
  }
  CoachingServices services;
  HeadlessDisplay headless;
  DigestDisplay digestDisplay;
  HeadlessDisplay& display = digest ? digestDisplay : headless;
  SetupRecord setup;
  long plays = 0;
  std::uint64_t draws = 0;
  Clock::duration loading{}, playing{};
  auto state = NewGameState();
  digestDisplay.State = state.get();
  for (int n = 1; n <= games; ++n) {
    RandomState random(seed + static_cast<std::uint64_t>(n) - 1);
    const auto loadStart = Clock::now();
    // A fresh state built in place: the same values as assigning GameState{},
    // without a second half-megabyte state to build, move from and destroy, nor
    // zeroing it all before each member takes its initial value.
    RenewGameState(*state);
    // As every real game: the loads build the players' display names only for a
    // game in progress, and the play lines name the players.
    state->GameInProgress = "Y";
    for (int side = 1; side <= 2; ++side) {
      state->Side = side;
      state->TeamNo = side;
      LoadTeam(fixture.Files(), fixture.League(), *state, random, tables, loadServices);
      state->SideCoach(side) = "C";
      state->ChosenCoach(side) = "C";
    }
    const auto playStart = Clock::now();
    const std::uint64_t drawsBefore = random.Draws();
    Game game{*state, fixture.League(), random, fixture.Files(), setup, display, services};
    PrepareGame(game);
    StartGameFromCenterIce(game);
    playing += Clock::now() - playStart;
    loading += playStart - loadStart;
    plays += state->PlaysStarted;
    draws += random.Draws() - drawsBefore;
    if (digest) {
      // The final figures the box score is made from: team counters and each player's ice time.
      std::string figures;
      for (int side = 1; side <= 2; ++side) {
        for (const int value : {state->Score(side), state->Shots(side), state->MissedShots(side), state->TeamBlocks(side),
                                state->TeamHits(side), state->FaceoffWins(side), state->PenaltyMinutes(side),
                                state->PowerPlays(side), state->PowerPlayGoals(side)}) {
          figures += std::to_string(value) + ",";
        }
        for (int slot = 1; slot <= kRosterSlots; ++slot) figures += std::to_string(state->TimeOnIce(side, slot)) + ",";
      }
      digestDisplay.Add(figures);
    }
  }
  const double all = Seconds(loading + playing);
  const double alone = Seconds(playing);
  std::printf("games: %d\n", games);
  std::printf("seconds: %.3f\n", all);
  std::printf("games per second: %.1f\n", all > 0 ? games / all : 0.0);
  std::printf("plays per game: %.1f\n", static_cast<double>(plays) / games);
  std::printf("random draws per game: %.0f\n", static_cast<double>(draws) / games);
  std::printf("peak memory KiB: %ld\n", PeakMemoryKiB());
  std::printf("games alone seconds: %.3f\n", alone);
  std::printf("games alone per second: %.1f\n", alone > 0 ? games / alone : 0.0);
  std::printf("team loads seconds: %.3f\n", Seconds(loading));
  if (digest) std::printf("play-by-play digest: %016llx\n", static_cast<unsigned long long>(digestDisplay.Hash));
  return 0;
}
