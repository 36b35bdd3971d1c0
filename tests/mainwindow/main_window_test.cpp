// The main window: button bar geometry, start-up (status marker, the player
// list, the splash, the opening action), activation by game and internet state,
// the ways out, and the picture of the window with the fixture league.
#include <gtest/gtest.h>

#include <cmath>

#include "league/PlayerRecord.h"
#include "mainwindow/ButtonBar.h"
#include "MainWindowFixture.h"
#include "platform/files/RecordFile.h"
#include "platform/text/Basic.h"

namespace kvx::test {
namespace {

// Checks the button bar's arithmetic on its own, then starts the main window on the fixture league
// and observes it from outside: the status file, the player list, the clock, the message log,
// menus, captions and pixels. StartMain shows the window and pumps events, so start-up and
// activation are over when it returns. The windows context hands back the same main window until
// it is unloaded, so loops that start it repeatedly must reset the flags left in app.Windows or
// hide the window between passes.
TEST(ButtonBar, TenThousandTwipWindowPlacesButtonsByCaptionWeight) {
  for (double width : {12000.0, 19200.0}) {
    SCOPED_TRACE(width);
    const auto& captions = MainButtonCaptions();
    const auto place = LayOutButtonBar(width, 10000, captions);
    // For width 12000 the unit is 11405 / 17 ≈ 670.88, so Play with weight 0.9 is 603.79 + 41.93 ≈
    // 645.72 wide.
    const double unit = (width - 595) / 17;  // u = 70, so 8.5u = 595
    EXPECT_DOUBLE_EQ(place[0].Left, 70);
    EXPECT_DOUBLE_EQ(place[0].Top, 35);
    EXPECT_FALSE(place[13].Placed);
    int previous = -1;
    for (int i = 0; i < kMainButtons; ++i) {
      // Button 13 gets no place, and previous stays at 12, so the gap check for 14 proves that the
      // bar closes up over it.
      if (i == 13) continue;
      EXPECT_NEAR(place[i].Width, CaptionWeight(captions[i]) * unit + unit / 16, 1e-9) << captions[i];
      EXPECT_DOUBLE_EQ(place[i].Top, 35);
      if (previous >= 0) {
        EXPECT_NEAR(place[i].Left - (place[previous].Left + place[previous].Width), 35, 1e-9) << i;
      }
      previous = i;
    }
  }
}

TEST(ButtonBar, CaptionWeights) {
  // A caption without a weight of its own, such as the empty one, counts as 1.0.
  const std::pair<const char*, double> cases[] = {
      {"Play", 0.9},  {"Legacy", 0.9},  {"Rules", 0.9},       {"Encyclopedia", 1.2}, {"Team Stats", 1.2},
      {"Coach/GM", 1.25}, {"Coach/GM Tools", 1.25}, {"Exit", 0.75}, {"Exhibition", 1.0}, {"", 1.0}};
  for (const auto& [caption, weight] : cases) EXPECT_DOUBLE_EQ(CaptionWeight(caption), weight) << caption;
}

class MainWindow : public MainWindowTest {};

TEST_F(MainWindow, StatusMarkerIsOpenWhileRunningAndClosedAfterEachNormalExit) {
  struct Case {
    const char* way;
    const char* after;
  };
  // Leaving through Label1 ends the program too but keeps the marker at Open; the other three ways
  // close it.
  const Case cases[] = {{"menu", "\"Closed\"\r\n"}, {"button", "\"Closed\"\r\n"}, {"closebox", "\"Closed\"\r\n"},
                        {"seasons", "\"Open\"\r\n"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.way);
    if (RKMAINMENU* earlier = ui.Peek<RKMAINMENU>()) earlier->Unload();  // the next start loads afresh
    // The previous pass left this true, which would satisfy the check below without an exit.
    app.Windows->ExitRequested = false;
    RKMAINMENU& main = StartMain();
    EXPECT_EQ(Status(), "\"Open\"\r\n");
    const std::string way = c.way;
    if (way == "menu") driver.ClickMenu(main, "EXITMENU");
    if (way == "button") driver.Click(main, "MainCommand", 16);
    if (way == "closebox") main.Close();
    if (way == "seasons") driver.Click(main, "Label1");
    ui.DoEvents();
    EXPECT_FALSE(main.Visible());
    EXPECT_TRUE(app.Windows->ExitRequested);
    EXPECT_EQ(Status(), c.after);
  }
}

TEST_F(MainWindow, PlayerListKeepsLeaguePlayersAndFreeAgentsOnly) {
  {
    // The inner block ends the file object before StartMain reads the player file.
    RecordFile file(fixture.Path("RKPLAYER"), kPlayerRecordLength);
    // Records 1 and 2 get teams 0 and 500 and drop out, while 999 stays, so the total falls by 2.
    const int teams[] = {0, 500, 999};
    for (int n = 1; n <= 3; ++n) {
      PlayerRecord p = file.Get<PlayerRecord>(n);
      p.Team = static_cast<std::int16_t>(teams[n - 1]);
      file.Put(n, p);
    }
  }
  StartMain();
  const int total = LeagueFixture::kTeams * LeagueFixture::kPlayersPerTeam;
  EXPECT_EQ(app.League->PlayerCount, total - 2);
  ASSERT_GE(app.League->Players.size(), 2u);
  EXPECT_EQ(app.League->Players[1].Team, 999);  // record 3, the first one kept
}

TEST_F(MainWindow, SplashShowsUntilTheFirstRepaintHidesItAfterAboutOneSecond) {
  const auto before = clockOwned->NowMs();
  RKMAINMENU& main = StartMain();
  EXPECT_FALSE(main.SplashPicture.Visible());
  EXPECT_GE(clockOwned->NowMs() - before, 1000);
  EXPECT_EQ(app.Windows->OpeningActionDone, 1);
}

TEST_F(MainWindow, OpeningActionRunsOnceAndUnknownCodesDoNothing) {
  struct Case {
    int code;
    int messages;
  };
  for (const Case& c : {Case{0, 0}, Case{4, 0}, Case{8, 0}, Case{255, 0}, Case{7, 1}}) {
    SCOPED_TRACE(c.code);
    // Without this reset the mark from an earlier start would suppress the action, and code 7
    // would show no message.
    app.Windows->OpeningActionDone = 0;
    app.Setup->Setup.OpeningScreen = static_cast<std::uint8_t>(c.code);
    SaveSetup(app.Files, *app.Setup, *app.League);
    // The log grows over all passes, so the messages of this pass are counted from here.
    const size_t logged = driver.Log().size();
    for (int i = 0; i < c.messages; ++i) driver.AnswerMsgBox(ui::vbOK);
    RKMAINMENU& main = StartMain();
    main.Hide();
    main.Show();  // activated again: the action is not repeated
    ui.DoEvents();
    EXPECT_EQ(int(driver.Log().size() - logged), c.messages);
    main.Hide();
  }
}

TEST_F(MainWindow, ActivationFollowsGameAndInternetState) {
  struct Case {
    const char* inProgress;
    const char* client;
    const char* host;
    bool menusEnabled;
    const char* label;
  };
  const Case cases[] = {
      {"N", "N", "N", true, ""},
      {"N", "Y", "N", false, "Connected To Internet Game Session"},
      {"N", "N", "Y", true, "Hosting Internet Game Session"},
      {"Y", "N", "N", false, ""},  // during a game the menus keep the state they had (disabled here)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.inProgress) + c.client + c.host);
    RKMAINMENU& main = ui.Get<RKMAINMENU>(app);
    // Disabled beforehand so that an enabled menu can only come from the activation; in the row
    // with a game, staying disabled shows that the activation left the menus alone.
    for (const char* name : {"PlayMenu", "ReportsMenu", "OrganizeMenu", "UtilitiesMenu", "SetupMenu"})
      main.FindMenu(name)->SetEnabled(false);
    app.State->GameInProgress = c.inProgress;
    app.Windows->InternetClient = c.client;
    app.Windows->InternetHost = c.host;
    main.Show();
    ui.DoEvents();
    for (const char* name : {"PlayMenu", "ReportsMenu", "OrganizeMenu", "UtilitiesMenu", "SetupMenu"})
      EXPECT_EQ(main.FindMenu(name)->Enabled(), c.menusEnabled) << name;
    EXPECT_EQ(main.FindMenu("DraftMenu")->Enabled(), true);
    EXPECT_EQ(main.WinsockLabel.Caption(), c.label);
    // Hidden so that the next Show activates the window again.
    main.Hide();
  }
}

TEST_F(MainWindow, LaterWindowsSayTheyAreNotAvailableYet) {
  RKMAINMENU& main = StartMain();
  driver.AnswerMsgBox(ui::vbOK);
  driver.ClickMenu(main, "DraftOrderMenu");
  driver.AnswerMsgBox(ui::vbOK);
  driver.Click(main, "MainCommand", 8);  // "Leaders"
  // Start-up itself must log nothing, or entry 0 would not be the menu's message and entry 1 the
  // button's.
  ASSERT_EQ(driver.Log().size(), 2u);
  EXPECT_NE(driver.Log()[0].find("Draft Order is not available yet."), std::string::npos) << driver.Log()[0];
  EXPECT_NE(driver.Log()[1].find("Leaders is not available yet."), std::string::npos) << driver.Log()[1];
}

TEST_F(MainWindow, PictureShowsTheBarAndTheLeagueTeams) {
  RKMAINMENU& main = StartMain();
  EXPECT_EQ(main.YearLabel.Caption(), "2026 Edition");
  EXPECT_NE(main.CurrentLabel.Caption().find("Fixture"), std::string::npos);
  std::string shown;
  // Gathers the visible labels alone; a team may stand in any of them, as the search below ignores
  // position.
  for (int i = 1; i <= 10; ++i)
    if (main.StandingsLabel(i).Visible()) shown += main.StandingsLabel(i).Caption() + "\n";
  for (int t = 1; t <= LeagueFixture::kTeams; ++t)
    EXPECT_NE(shown.find(Trim(app.League->Teams(t).City.Text())), std::string::npos) << shown;
  ASSERT_TRUE(driver.SavePng(main, OutPath("main-window.png")));
  // The window's own colour around the panels, and the light panel inside.
  EXPECT_EQ(driver.ColorAt(main, 20, main.ScaleHeight() - 20), main.BackColor());
  // A point just inside the panel's lower right corner, which must show the bare panel colour.
  EXPECT_EQ(driver.ColorAt(main, main.NewsPicture.Left() + main.NewsPicture.Width() - 60,
                           main.NewsPicture.Top() + main.NewsPicture.Height() - 60),
            main.NewsPicture.BackColor());
}

}  // namespace
}  // namespace kvx::test
