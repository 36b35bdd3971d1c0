// Who calls the next play: the computer or the side's human coach, and whether a
// watched play stays watched. The decision always takes one draw.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "CoachGame.h"
#include "coaching/PlayBox.h"
#include "engine/PlayStates.h"

namespace kvx::test {
namespace {

struct WhoCalls : ::testing::Test {
  CoachGame g{"who_calls", 5};
  GameState& s = *g.state;

  void SetUp() override {
    g.PutLinesOnIce();
    Reset();
  }
  // The situation every case starts from: the visitors on the clock in their
  // zone early in the game, their skaters fresh.
  void Reset() {
    s.ClockSide = 1;
    s.OffenseSide = 1;
    s.DefenseSide = 2;
    s.AllComputer = 0;
    s.PlayUntil = "NONE";
    s.ManualEntry = 0;
    s.CurrentPlayState = "DEFENSE-ZONE";
    s.Period = 1;
    s.ClockSeconds = 1000;
    for (int k = 1; k <= 6; ++k)
      if (s.OnIce(1, k) > 0) s.Energy(1, s.OnIce(1, k)) = 100;
  }
  // Every period and time left asks for `percent` in ten human calls.
  void HumanShare(int percent) {
    for (int i = 0; i <= 14; ++i) g.setup->HumanPlayCallPercent(i) = static_cast<std::uint8_t>(percent);
  }
};

TEST_F(WhoCalls, ByCoachWatchAndHumanShare) {
  const struct {
    const char* what;
    std::string_view coach;
    int watch;
    int humanShare;  // in tens: 10 always leaves the call to the human, 0 never
    int tiredSkater;
    int calling, watchAfter;
  } cases[] = {
      {"computer coach, nothing watched", play::kComputerCoach, 0, 10, 0, 1, 0},
      {"computer coach, a watched play the human would call is no longer watched", play::kComputerCoach, 1, 10, 0, 1, 0},
      {"computer coach, a watched play the computer would call stays watched", play::kComputerCoach, 1, 0, 0, 1, 1},
      {"computer coach, a tired skater ends the watch", play::kComputerCoach, 1, 0, 1, 1, 0},
      {"human coach with the computer's share", play::kHumanCoach, 0, 0, 0, 1, 0},
      {"human coach with the human's share", play::kHumanCoach, 0, 10, 0, 0, 0},
      {"human coach: a computer call ends the watch", play::kHumanCoach, 1, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    s.SideCoach(1) = std::string(c.coach);
    s.WatchPlay = c.watch;
    HumanShare(c.humanShare);
    if (c.tiredSkater == 1) s.Energy(1, s.OnIce(1, 2)) = 80;
    const std::uint64_t before = g.random.Draws();
    DecideWhoCalls(g.game);
    EXPECT_EQ(g.random.Draws(), before + 1);
    EXPECT_EQ(s.ComputerCalling, c.calling);
    EXPECT_EQ(s.WatchPlay, c.watchAfter);
  }
}

TEST_F(WhoCalls, APlayUntilTargetOrAnAllComputerGameLeavesTheCallToTheComputer) {
  for (const bool target : {true, false}) {
    SCOPED_TRACE(target ? "play-until target" : "all-computer game");
    Reset();
    s.SideCoach(1) = std::string(play::kHumanCoach);
    s.WatchPlay = 0;
    HumanShare(10);
    if (target) s.PlayUntil = "GOAL";
    else s.AllComputer = 1;
    const std::uint64_t before = g.random.Draws();
    DecideWhoCalls(g.game);
    EXPECT_EQ(g.random.Draws(), before + 1);
    EXPECT_EQ(s.ComputerCalling, 1);
    EXPECT_EQ(s.WatchPlay, 0);
  }
}

// A pass that leaves the call to a human keeps the lineup his Cancel returns
// to, and each side's goalie standing in net as the side's goalie, whatever
// earlier passes left there.
TEST_F(WhoCalls, APassLeavingTheCallToAHumanKeepsTheLineupAndTheGoaliesInNet) {
  s.SideCoach(1) = std::string(play::kHumanCoach);
  s.WatchPlay = 0;
  HumanShare(10);
  s.OnIceBefore.Fill(0);
  for (int side = 1; side <= 2; ++side) {
    ASSERT_GT(s.OnIce(side, 6), 0);
    s.GoalieSlot(side) = 0;
  }
  SetPlayBox(g.game);
  ASSERT_EQ(s.ComputerCalling, 0);
  for (int side = 1; side <= 2; ++side) {
    SCOPED_TRACE(side);
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(s.OnIceBefore(side, k), s.OnIce(side, k)) << "position " << k;
    EXPECT_EQ(s.GoalieSlot(side), s.OnIce(side, 6));
  }
}

}  // namespace
}  // namespace kvx::test
