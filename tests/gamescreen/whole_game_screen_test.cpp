// Whole games on the game screen through the test driver: a human coach against
// the computer, two human coaches, and a timeout.

#include <set>

#include "ScreenGame.h"

namespace kvx::test {
namespace {

// Goals and shots credited to the players of a side in this game.
std::pair<int, int> PlayerGoalsAndShots(const GameState& s, int side) {
  int goals = 0, shots = 0;
  for (int slot = 1; slot <= kRosterSlots; ++slot) {
    if (!s.IsGamePlayer(side, slot)) continue;
    goals += s.SidePlayers(side, slot).Stats(3).Goals;
    shots += s.SidePlayers(side, slot).Stats(3).SOG;
  }
  return {goals, shots};
}

void ExpectBooksBalance(const GameState& s) {
  for (int side = 1; side <= 2; ++side) {
    const auto [goals, shots] = PlayerGoalsAndShots(s, side);
    EXPECT_EQ(goals, s.Score(side)) << "side " << side;
    EXPECT_EQ(shots, s.Shots(side)) << "side " << side;
  }
}

TEST(WholeGameOnScreen, HumanHomeAgainstComputerPlaysToTheEnd) {
  ScreenGame g("gs_whole_human_home", 11);
  g.driver.AnswerMsgBox(ui::vbYes);  // the fixture roster is over the league's limits: allow it
  g.driver.AnswerMsgBox(ui::vbOK);   // "Game Over"
  g.Start();
  std::set<std::string> panels;
  const int calls = g.PlayOut(5000, [&] {
    for (const std::string& p : g.VisiblePanels()) panels.insert(p);
    return false;
  });
  EXPECT_EQ(g.s.GameOver, "Y");
  EXPECT_EQ(g.s.GameDone, "Y");  // the result was processed
  EXPECT_GT(calls, 50);
  EXPECT_TRUE(panels.count("BalancedPlayCallPicture"));
  ExpectBooksBalance(g.s);
  EXPECT_EQ(g.Screen().PlayCallLabel.Caption(), "Game Over");
  EXPECT_TRUE(g.driver.Errors().empty()) << g.driver.Errors().front();
}

}  // namespace
}  // namespace kvx::test
