// Heap allocations inside the plays of an all-computer game, counted by a
// replaced global operator new (this program's own: no other test shares it).
// A play writes its lines into buffers the game state keeps, so an allocation
// made at every play (a line built on the heap first, a state text copied) is a
// fault. A buffer growing the first time a longer line lands in it is not one,
// and the texts kept per goal or penalty still allocate: the ceiling below
// allows those and is lowered as they go, no allocation at all being the aim.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "../CoachGame.h"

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

// Allocations a play may make on average, over seeded games: the warm-up of
// the line buffers and the kept texts of goals and penalties. Every play used
// to allocate twice.
constexpr double kAllocationsPerPlayCeiling = 0.75;

TEST(PlayAllocations, SeededComputerGamesStayUnderTheCeiling) {
#if defined(KVX_CHECK_WATCHES)
  GTEST_SKIP() << "the checking build works kept results out afresh at their uses, allocating as it goes";
#endif
  long plays = 0;
  allocations = 0;
  for (std::uint64_t seed = 1; seed <= 12; ++seed) {
    CoachGame g("play_allocations", seed);
    OpeningShownDisplay display;
    GameEndServices services;
    Game game{*g.state, g.fixture.League(), g.random, g.fixture.Files(), *g.setup, display, services};
    PrepareGame(game);
    g.state->GameInProgress = "Y";
    StartGameFromCenterIce(game);
    counting = false;
    ASSERT_EQ(g.state->GameOver, "Y") << "seed " << seed;
    ASSERT_TRUE(services.Ended) << "seed " << seed;
    ASSERT_GT(display.ShowPlayByPlayCount, 100) << "seed " << seed;
    plays += g.state->PlaysStarted;
  }
  const double perPlay = static_cast<double>(allocations.load()) / static_cast<double>(plays);
  EXPECT_LT(perPlay, kAllocationsPerPlayCeiling) << allocations.load() << " allocations in " << plays << " plays";
}

}  // namespace
}  // namespace kvx::test
