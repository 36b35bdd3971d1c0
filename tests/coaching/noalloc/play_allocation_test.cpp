// Heap allocations inside the plays of all-computer games, counted by a
// replaced global operator new (this program's own: no other test shares it).
// A play writes its lines into buffers the game state keeps, and a state renewed
// for the next game keeps them too, so an allocation made at every play (a line
// built on the heap first, a state text copied) is a fault. A buffer growing the
// first time a longer line lands in it is not one: the ceiling below allows the
// few of those a game still makes, no allocation at all being the aim.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include <memory>

#include "coaching/Autofill.h"
#include "coaching/CoachingServices.h"
#include "engine/Game.h"
#include "engine/GamePreparation.h"
#include "fixtures/GameRules.h"
#include "fixtures/LeagueFixture.h"
#include "league/HistoricalTables.h"
#include "league/LoadTeam.h"

namespace {

// The replaced operator new has no state of its own to reach: the count lives
// here, and only the test below turns it on.
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};

void* Allocate(std::size_t n) {
  if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n == 0 ? 1 : n)) return p;
  throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t n) { return Allocate(n); }
void* operator new[](std::size_t n) { return Allocate(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace kvx::test {
namespace {

// Counting starts once the opening faceoff has been shown (the game is set up
// and the lines are on the ice) ...
struct OpeningShownDisplay : HeadlessDisplay {
  void ShowPlayByPlay() override {
    HeadlessDisplay::ShowPlayByPlay();
    if (ShowPlayByPlayCount == 1) counting = true;
  }
};

// ... and stops where the game's end begins its own work (stars, box score).
struct GameEndServices : CoachingServices {
  bool Ended = false;
  void BuildGameNotables(Game& game) override {
    counting = false;
    Ended = true;
    CoachingServices::BuildGameNotables(game);
  }
};

// Games one after another in one state renewed between them, as instant games
// are played: both teams loaded for each game, then played from the opening
// faceoff to the end. Returns the plays of the game.
class Games {
 public:
  Games() : fixture_("play_allocations") { UseCommonGameRules(fixture_); }

  int Play(std::uint64_t seed) {
    RandomState random(seed);
    RenewGameState(*state_);
    GameState& s = *state_;
    s.GameInProgress = "Y";
    for (int side = 1; side <= 2; ++side) {
      s.Side = side;
      s.TeamNo = side;
      LoadTeam(fixture_.Files(), fixture_.League(), s, random, tables_, loadServices_);
      s.SideCoach(side) = "C";
      s.ChosenCoach(side) = "C";
    }
    OpeningShownDisplay display;
    GameEndServices services;
    Game game{s, fixture_.League(), random, fixture_.Files(), setup_, display, services};
    PrepareGame(game);
    StartGameFromCenterIce(game);
    counting = false;
    EXPECT_EQ(s.GameOver, "Y") << "seed " << seed;
    EXPECT_TRUE(services.Ended) << "seed " << seed;
    EXPECT_GT(display.ShowPlayByPlayCount, 100) << "seed " << seed;
    return s.PlaysStarted;
  }

 private:
  LeagueFixture fixture_;
  HistoricalTables tables_;
  CoachingTeamLoadServices loadServices_;
  SetupRecord setup_;
  std::unique_ptr<GameState> state_ = NewGameState();
};

// Allocations a play may make on average, over seeded games after the first:
// the buffers still growing past what the earlier games needed, and the texts
// not yet written in place. Every play used to allocate twice.
constexpr double kAllocationsPerPlayCeiling = 0.02;

TEST(PlayAllocations, SeededComputerGamesStayUnderTheCeiling) {
#if defined(KVX_CHECK_WATCHES)
  GTEST_SKIP() << "the checking build works kept results out afresh at their uses, allocating as it goes";
#endif
  Games games;
  // The first game grows the state's buffers; the counted games find them grown.
  games.Play(13);
  long plays = 0;
  allocations = 0;
  for (std::uint64_t seed = 1; seed <= 12; ++seed) plays += games.Play(seed);
  ASSERT_FALSE(HasFailure());
  const double perPlay = static_cast<double>(allocations.load()) / static_cast<double>(plays);
  EXPECT_LT(perPlay, kAllocationsPerPlayCeiling) << allocations.load() << " allocations in " << plays << " plays";
}

}  // namespace
}  // namespace kvx::test
