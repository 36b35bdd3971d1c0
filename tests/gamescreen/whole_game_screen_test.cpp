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

namespace kvx::test {
namespace {

TEST(WholeGameOnScreen, TwoHumanCoachesPlayToTheEnd) {
  ScreenGame g("gs_whole_two_humans", 21, "H", "H");
  g.driver.AnswerMsgBox(ui::vbOK);  // "Game Over"
  g.Start();
  // At the opening faceoff the first call only sets the visitors' lines: the
  // home coach, who has the last change, is asked next.
  RkGamescreen& f = g.Screen();
  const std::string home = Trim(g.g.fixture.League().Teams(g.s.SideTeam(2)).City.Text());
  ASSERT_EQ(g.s.CurrentPlayState, "FACEOFF-CENTER-1");
  ASSERT_TRUE(g.driver.Click(f, "OffenseCommand", 1));
  EXPECT_EQ(g.s.CurrentPlayState, "FACEOFF-CENTER-2");
  EXPECT_EQ(f.PlayCallLabel.Caption(), "Faceoff - " + home + " make line changes.");
  EXPECT_EQ(g.s.PlaysStarted, 0);
  ASSERT_TRUE(g.driver.Click(f, "OffenseCommand", 1));
  EXPECT_GT(g.s.PlaysStarted, 0);  // the second call draws the faceoff
  g.PlayOut(5000);
  EXPECT_EQ(g.s.GameOver, "Y");
  EXPECT_EQ(g.s.GameDone, "Y");
  EXPECT_EQ(f.PlayCallLabel.Caption(), "Game Over");
  for (int side = 1; side <= 2; ++side) {
    int goals = 0;
    for (int slot = 1; slot <= kRosterSlots; ++slot)
      if (g.s.IsGamePlayer(side, slot)) goals += g.s.SidePlayers(side, slot).Stats(3).Goals;
    EXPECT_EQ(goals, g.s.Score(side));
  }
}

TEST(Timeouts, RestartTheFaceoffRestEveryoneAndWriteOneLine) {
  ScreenGame g("gs_timeout", 9);
  g.Start();
  RkGamescreen& f = g.Screen();
  // Play on to a faceoff in the home zone that the home coach calls.
  g.PlayOut(3000, [&] { return play::IsFaceoffState(g.s.CurrentPlayState) && g.s.CurrentPlayState != "FACEOFF-CENTER-1" &&
                               g.s.OffenseSide == 2 && g.WaitingForCall(); });
  ASSERT_TRUE(play::IsFaceoffState(g.s.CurrentPlayState));
  g.s.CurrentPlayState.SetLastChar('2');
  g.s.Momentum = -0.5;
  const int tired = g.s.OnIce(1, 2);
  g.s.Energy(1, tired) = 40;
  g.s.TimeoutLeft(2) = 1;
  f.ShowPlayCallPanel();
  ASSERT_TRUE(f.TimeoutCommand.Enabled());
  const std::string before = g.s.CurrentPlayState;
  ASSERT_TRUE(g.driver.Click(f, "TimeoutCommand"));
  std::string first = before;
  first.back() = '1';
  EXPECT_EQ(g.s.CurrentPlayState, first);
  EXPECT_EQ(g.s.TimeoutLeft(2), 0);
  EXPECT_DOUBLE_EQ(g.s.Momentum, -0.3);
  EXPECT_EQ(g.s.Energy(1, tired), g.s.Stamina(1, tired));
  const std::string line = Trim(g.g.fixture.League().Teams(g.s.SideTeam(2)).City.Text()) + " uses its timeout";
  bool found = false;
  for (int i = 0; i < f.ReplayList.ListCount(); ++i) found = found || f.ReplayList.List(i) == " " + line;
  EXPECT_TRUE(found) << line;
  EXPECT_FALSE(f.TimeoutCommand.Enabled());
  // None left: the button answers "Not Available!".
  g.driver.AnswerMsgBox(ui::vbOK);
  f.TimeoutCommand.SetEnabled(true);
  ASSERT_TRUE(g.driver.Click(f, "TimeoutCommand"));
  EXPECT_EQ(g.driver.Log().back(), "MsgBox: Not Available! | Not Available!");
  // The game goes on to its end after the timeout.
  g.driver.AnswerMsgBox(ui::vbOK);
  const int calls = g.PlayOut(5000);
  EXPECT_EQ(g.s.GameOver, "Y") << calls << " calls, at " << g.s.CurrentPlayState.Text() << " " << g.s.ClockSeconds;
}

TEST(Timeouts, LeagueRulesWithoutTimeouts) {
  ScreenGame g("gs_timeout_off", 9);
  g.Start();
  g.g.fixture.League().Rules.TimeoutsAllowed = 0;
  g.driver.AnswerMsgBox(ui::vbOK);
  g.Screen().TimeoutCommand.SetEnabled(true);
  ASSERT_TRUE(g.driver.Click(g.Screen(), "TimeoutCommand"));
  EXPECT_EQ(g.driver.Log().back(),
            "MsgBox: Your league rules do not allow timeouts! | Your league rules do not allow timeouts!");
}

TEST(Closing, SavesFirstAndAsksDuringPlay) {
  ScreenGame g("gs_close", 9);
  g.Start();
  RkGamescreen& f = g.Screen();
  std::vector<std::size_t> savedAt;  // log length when the game was saved
  f.Hooks.SaveGameInProgress = [&] { savedAt.push_back(g.driver.Log().size()); };
  g.driver.AnswerMsgBox(ui::vbNo);
  const std::size_t logBefore = g.driver.Log().size();
  f.Close();
  ASSERT_EQ(savedAt.size(), 1u);
  EXPECT_EQ(savedAt[0], logBefore);  // saved before the question was shown
  EXPECT_EQ(g.driver.Log().back(), "MsgBox: End The Game In Progress? | Are you sure?");
  EXPECT_TRUE(f.Visible());
  EXPECT_EQ(g.s.GameInProgress, "Y");

  g.driver.AnswerMsgBox(ui::vbYes);
  f.Close();
  EXPECT_EQ(savedAt.size(), 2u);
  EXPECT_FALSE(f.Visible());
  EXPECT_EQ(g.s.GameInProgress, "N");
}

}  // namespace
}  // namespace kvx::test

namespace kvx::test {
namespace {

// The roster-limit question of the first minute of a league game: asked up to
// 19:50 of the first period, not from 19:49 on.
TEST(RosterLimits, AskedOnlyInTheFirstTenSecondsOfALeagueGame) {
  for (const long clock : {1190L, 1189L}) {
    ScreenGame g("gs_limits_" + std::to_string(clock), 9);
    g.s.CurrentGameKind = "L";
    // A league limit of 15 skaters that the fixture's dressed roster does not meet.
    g.g.fixture.League().Rules.SkaterLimit = 15;
    g.Start();
    g.s.ClockSeconds = clock;
    const std::size_t before = g.driver.Log().size();
    g.driver.AnswerMsgBox(ui::vbYes);
    g.CallNext(0);
    bool asked = false;
    for (std::size_t i = before; i < g.driver.Log().size(); ++i)
      asked = asked || g.driver.Log()[i].find(" limit. ") != std::string::npos;
    EXPECT_EQ(asked, clock == 1190) << clock;
  }
}

}  // namespace
}  // namespace kvx::test
