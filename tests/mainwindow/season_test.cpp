// The autoplay queue (season-order keys, the pick, the play ranges) and the
// scheduled games played from the main window in season order.
#include <gtest/gtest.h>

#include "MainWindowFixture.h"
#include "season/Autoplay.h"
#include "season/AutoplayQueue.h"

namespace kvx::test {
namespace {

TEST(AutoplayQueue, SeasonOrderKeys) {
  const int cases[][3] = {{9, 1, 101}, {12, 31, 431}, {1, 1, 501}, {1, 5, 505}, {8, 31, 1231}};
  for (const auto& c : cases) EXPECT_EQ(SeasonOrderKey(c[0], c[1]), c[2]) << c[0] << "/" << c[1];
  EXPECT_LT(SeasonOrderKey(12, 30), SeasonOrderKey(1, 5));
}

// A league whose schedule holds the given games, each "month/day coaches status".
LeagueData Queue(std::initializer_list<std::tuple<int, int, const char*, const char*>> games) {
  LeagueData league;
  league.Schedule.assign(1, GameRecord{});
  for (const auto& [month, day, coaches, status] : games) {
    GameRecord g;
    g.Month = static_cast<std::uint8_t>(month);
    g.Day = static_cast<std::uint8_t>(day);
    g.Coach(1) = std::string(1, coaches[0]);
    g.Coach(2) = std::string(1, coaches[1]);
    g.Status = status;
    league.Schedule.push_back(g);
  }
  league.GameCount = static_cast<int>(games.size());
  return league;
}

TEST(AutoplayQueue, PicksInSeasonOrderComputerGamesFirstOnADate) {
  // Oct 3 computer, Oct 3 human, Oct 2 computer, Oct 4 computer, Jan 5 computer, Dec 30 computer.
  LeagueData league = Queue({{10, 3, "CC", "N"},
                             {10, 3, "HC", "N"},
                             {10, 2, "CC", "N"},
                             {10, 4, "CC", "N"},
                             {1, 5, "CC", "N"},
                             {12, 30, "CC", "N"}});
  std::vector<int> order;
  for (int n; (n = PickNextGame(league)) != 0;) {
    order.push_back(n);
    league.Schedule[static_cast<std::size_t>(n)].Status = "P";
  }
  EXPECT_EQ(order, (std::vector<int>{3, 1, 2, 4, 6, 5}));
  // Equal keys: the earlier game in the schedule; an empty queue gives none.
  LeagueData same = Queue({{11, 1, "CC", "U"}, {11, 1, "CC", "N"}, {11, 1, "CC", "N"}});
  EXPECT_EQ(PickNextGame(same), 2);
  EXPECT_EQ(PickNextGame(Queue({{11, 1, "CC", "U"}, {11, 2, "CC", "P"}})), 0);
}

TEST(AutoplayQueue, PlayRangesQueueUnplayedGames) {
  struct Case {
    int which, month, day;
    std::vector<int> queued;  // games of the schedule below that become "N"
  };
  // Games: Aug 20, Sep 10, Dec 1, Jan 10, Jan 20, Aug 25 (played), Mar 3.
  const Case cases[] = {
      {1, 1, 10, {4}},
      {2, 8, 22, {1}},           // in August only August games up to the day
      {2, 1, 15, {1, 2, 3, 4}},  // in January every August..December game and January to the day
      {3, 1, 1, {4, 5}},
      {4, 1, 1, {1, 2, 3, 4, 5, 7}},
  };
  for (const Case& c : cases) {
    LeagueData league = Queue({{8, 20, "CC", "U"},
                               {9, 10, "CC", "U"},
                               {12, 1, "CC", "U"},
                               {1, 10, "CC", "U"},
                               {1, 20, "CC", "U"},
                               {8, 25, "CC", "P"},
                               {3, 3, "CC", "U"}});
    QueueRange(league, c.which, c.month, c.day);
    std::vector<int> queued;
    for (int n = 1; n <= league.GameCount; ++n)
      if (IsQueued(league.Schedule[static_cast<std::size_t>(n)])) queued.push_back(n);
    EXPECT_EQ(queued, c.queued) << c.which << " " << c.month << "/" << c.day;
  }
}

class Season : public MainWindowTest {};

TEST_F(Season, MarkedGamesPlayInSeasonOrderFromTheMainWindow) {
  // Three games queued out of schedule order and one left unplayed.
  WriteSchedule({{10, 12, 1, 2, "CC"}, {10, 5, 3, 4, "CC"}, {11, 2, 2, 3, "CC"}, {10, 8, 4, 1, "CC"}});
  RKMAINMENU& main = StartMain();
  std::vector<int> played;
  driver.OnModal("RKAUTOPLAY", [&](ui::Form& f) {
    auto& autoplay = static_cast<RKAUTOPLAY&>(f);
    for (int n : {1, 2, 4}) app.League->Schedule[static_cast<std::size_t>(n)].Status = "N";
    driver.AnswerMsgBox(ui::vbOK);  // "All requested games have been played."
    autoplay.PlayCommandChosen();  // the first game runs inside the pick
    played.push_back(app.State->GameNo);
    for (int i = 0; i < 20 && played.size() < 3; ++i) {
      driver.Advance(1);  // the 1 ms starter picks the next game once the last is over
      if (app.State->GameNo != played.back() && app.State->GameNo != 0) played.push_back(app.State->GameNo);
    }
    driver.Advance(5);
    EXPECT_EQ(autoplay.ChainActive, "N");
    driver.Click(autoplay, "Command1");
  });
  driver.ClickMenu(main, "SCHEDULEDGAME");
  EXPECT_EQ(played, (std::vector<int>{2, 4, 1}));
  ASSERT_EQ(driver.Log().size(), 2u);
  EXPECT_NE(driver.Log()[1].find("All requested games have been played."), std::string::npos);
  // The schedule file holds the three games as played, the fourth untouched.
  LoadSchedule(app.Files, *app.League);
  const char* expected[] = {"", "P", "P", "U", "P"};
  for (int n = 1; n <= 4; ++n) EXPECT_EQ(app.League->Schedule[static_cast<std::size_t>(n)].Status.Text(), expected[n]) << n;
  EXPECT_EQ(app.State->GameInProgress, "N");
}

TEST_F(Season, PauseSendsTheQueueBackAndNothingMarkedSaysSo) {
  WriteSchedule({{10, 12, 1, 2, "CC"}, {10, 5, 3, 4, "CC"}});
  StartMain();
  RKAUTOPLAY& autoplay = ui.Get<RKAUTOPLAY>(app);
  autoplay.Show();
  ui.DoEvents();
  driver.AnswerMsgBox(ui::vbOK);
  autoplay.PlayCommandChosen();
  EXPECT_NE(driver.Log().back().find("No games are marked to play"), std::string::npos);
  for (int n : {1, 2}) app.League->Schedule[static_cast<std::size_t>(n)].Status = "N";
  driver.Click(autoplay, "PauseCommand");
  LoadSchedule(app.Files, *app.League);
  for (int n : {1, 2}) EXPECT_EQ(app.League->Schedule[static_cast<std::size_t>(n)].Status.Text(), "U");
  EXPECT_EQ(autoplay.AutoplayHalted, "Y");
  autoplay.Hide();
}

}  // namespace
}  // namespace kvx::test
