// The preferences dialog and the team chooser: what Ok leaves for the game, the
// stored values and their repairs, the chooser's refusals, titles, roster
// summary and scenario state, and a computer game started from the main window.
#include <gtest/gtest.h>

#include "MainWindowFixture.h"
#include "mainwindow/Preferences.h"
#include "mainwindow/TeamChooser.h"
#include "league/TeamStore.h"
#include "platform/text/Basic.h"

namespace kvx::test {
namespace {

// Drives the preferences dialog and the team chooser through the test driver and checks what they
// leave in app.State and in the setup files. A modal form holds up its caller, so the tests
// register an OnModal handler first and then open the form; the handler works the controls and
// dismisses the form, and the checks after the call see the result. Choosing Play nests this: the
// chooser's handler registers further handlers, for the preferences dialog and for the game screen
// or the report viewer, before it clicks.
class Preferences : public MainWindowTest {};

TEST_F(Preferences, WithoutAGameSavesPreferencesAndHidesTheGameControls) {
  StartMain();
  app.State->GameInProgress = "N";
  driver.OnModal("RKGAMEsetup", [&](ui::Form& f) {
    auto& p = static_cast<RKGAMEsetup&>(f);
    EXPECT_FALSE(p.CoachFrame(1).Visible());
    EXPECT_FALSE(p.NeutralCheck.Visible());
    EXPECT_EQ(p.GameFolderLabel.Caption(), "Game Folder: " + app.Setup->GameFolder);
    ASSERT_TRUE(driver.SavePng(p, OutPath("preferences.png")));
    driver.ChooseTab(p, "SetupTabs", -1, 4);
    driver.SelectItem(p, "ReportStyleList", -1, 2);  // stored at the click
    EXPECT_EQ(app.Setup->Setup.ReportOutput, 2);
    driver.ChooseTab(p, "SetupTabs", -1, 0);
    driver.Click(p, "ComputerCheck");
    driver.Click(p, "SaveGameSetupCommand");
  });
  // Read before the dialog opens, because ComputerCheck is clicked once and so flips whatever
  // value was stored: 0 is expected to become 1, and anything else 0.
  const int before = app.Setup->Setup.Computer;
  driver.ClickMenu(ui.Get<RKMAINMENU>(app), "GAMEPREFERENCES");
  // Rereads the setup files, so the two checks below cover what Ok saved and not just what was
  // left in memory.
  LoadSetup(app.Files, *app.Setup, *app.League);
  EXPECT_EQ(app.Setup->Setup.ReportOutput, 2);
  EXPECT_EQ(app.Setup->Setup.Computer, before == 0 ? 1 : 0);
}

TEST_F(Preferences, OkSetsCoachesAndInstantPlayFromTheOptions) {
  struct Case {
    bool computer1, computer2;
    int viewComputer;
    int allComputer;
  };
  // AllComputer becomes 1 only in the first row, with two computer coaches and Computer stored as
  // 0. The second row differs in Computer alone and gives 0; one human coach or two give 0 as
  // well.
  const Case cases[] = {{true, true, 0, 1}, {true, true, 1, 0}, {false, true, 0, 0}, {false, false, 0, 0}};
  StartMain();
  for (const Case& c : cases) {
    app.State->GameInProgress = "Y";
    app.State->GameStarted = "N";
    app.State->SideTeam(1) = 1;
    app.State->SideTeam(2) = 2;
    app.Setup->Setup.Computer = static_cast<std::uint8_t>(c.viewComputer);
    SaveSetup(app.Files, *app.Setup, *app.League);
    driver.OnModal("RKGAMEsetup", [&](ui::Form& f) {
      auto& p = static_cast<RKGAMEsetup&>(f);
      EXPECT_TRUE(p.CoachFrame(1).Visible());
      EXPECT_EQ(p.TeamLabel(1).Caption(), Trim(app.League->Teams(1).City.Text()));
      (c.computer1 ? p.ComputerOption(1) : p.HumanOption(1)).SetValue(true);
      (c.computer2 ? p.ComputerOption(2) : p.HumanOption(2)).SetValue(true);
      p.Close();  // refused during a game: Ok is the only way out
      EXPECT_TRUE(p.Visible());
      driver.Click(p, "SaveGameSetupCommand");
    });
    ui.Get<RKGAMEsetup>(app).Show(true);
    EXPECT_EQ(app.State->SideCoach(1), c.computer1 ? "C" : "H");
    EXPECT_EQ(app.State->SideCoach(2), c.computer2 ? "C" : "H");
    EXPECT_EQ(app.State->AllComputer, c.allComputer);
  }
  app.State->GameInProgress = "N";
}

TEST_F(Preferences, PuckPreviewScreenNameAndRepairedValues) {
  // The three sizes lie on one line, 60 + 33 × size: 93 for 1, 60 + 198 = 258 for 6 and 60 + 330 =
  // 390 for 10.
  EXPECT_DOUBLE_EQ(RKGAMEsetup::PuckPreviewSize(1), 93);
  EXPECT_DOUBLE_EQ(RKGAMEsetup::PuckPreviewSize(6), 258);
  EXPECT_DOUBLE_EQ(RKGAMEsetup::PuckPreviewSize(10), 390);
  StartMain();
  // A stored 40 is not accepted: the scroll bar opens at 0, and Ok writes that 0 back, as the
  // check after the reload shows.
  app.Setup->Setup.ShotSpeed = 40;
  SaveSetup(app.Files, *app.Setup, *app.League);
  app.State->GameInProgress = "N";
  driver.OnModal("RKGAMEsetup", [&](ui::Form& f) {
    auto& p = static_cast<RKGAMEsetup&>(f);
    EXPECT_EQ(p.Get<ui::HScrollBar>("ShotSpeedScroll").Value(), 0);
    // Setting the text runs the dialog's check at once, so the background can be read on the next
    // line. The red name is replaced before Ok, and the accepted one is what gets stored.
    p.Get<ui::TextBox>("ScreenNameText").SetText("myname ");
    EXPECT_EQ(p.Get<ui::TextBox>("ScreenNameText").BackColor(), ui::Rgb(255, 0, 0));
    p.Get<ui::TextBox>("ScreenNameText").SetText("Skipper");
    EXPECT_EQ(p.Get<ui::TextBox>("ScreenNameText").BackColor(), ui::kWhite);
    p.Get<ui::ComboBox>("PuckSizeList").SetListIndex(9);
    EXPECT_DOUBLE_EQ(p.PuckShape.Width(), 390);
    driver.Click(p, "SaveGameSetupCommand");
  });
  ui.Get<RKGAMEsetup>(app).Show(true);
  LoadSetup(app.Files, *app.Setup, *app.League);
  EXPECT_EQ(app.Setup->Setup.ShotSpeed, 0);
  EXPECT_EQ(app.Setup->Setup.PuckSize, 10);
  EXPECT_EQ(Trim(app.Setup->Setup.ScreenName.Text()), "Skipper");
}

class Chooser : public MainWindowTest {
 protected:
  // Shows the chooser for a kind of game and runs `inside` while it is open.
  void Choose(const char* kind, int scenario, const std::function<void(RKGameTeams2008&)>& inside) {
    // These go in before the form is shown, because the kind of game and the scenario mode decide
    // what the chooser offers and refuses.
    app.State->CurrentGameKind = kind;
    app.State->ScenarioMode = scenario;
    app.State->GameInProgress = "Y";
    driver.OnModal("RKGameTeams2008", [&](ui::Form& f) {
      inside(static_cast<RKGameTeams2008&>(f));
      // A successful Play has already closed the chooser, so Cancel is clicked just when it is
      // still open, as after a refusal; otherwise the modal call in Show would not return.
      if (f.Visible()) driver.Click(f, "CancelCommand");
    });
    ui.Get<RKGameTeams2008>(app).Show(true);
  }
};

TEST_F(Chooser, RefusesIncompleteAndSameTeamLeagueGames) {
  StartMain();
  struct Case {
    const char* kind;
    int visitorItem, homeItem;  // -1: none chosen
    const char* message;
  };
  const Case cases[] = {
      {"L", 0, -1, "You must select two teams!"},
      {"L", 1, 1, "You must select two different teams for a league game!"},
      {"E", -1, 2, "You must select two teams!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + std::to_string(c.visitorItem) + std::to_string(c.homeItem));
    Choose(c.kind, 0, [&](RKGameTeams2008& chooser) {
      if (c.visitorItem >= 0) driver.SelectItem(chooser, "TeamList", 1, c.visitorItem);
      if (c.homeItem >= 0) driver.SelectItem(chooser, "TeamList", 2, c.homeItem);
      // Queued before the click, because the message box opens and needs its answer while Click is
      // still running.
      driver.AnswerMsgBox(ui::vbOK);
      driver.Click(chooser, "PlayCommand");
      EXPECT_TRUE(chooser.Visible());
      EXPECT_NE(driver.Log().back().find(c.message), std::string::npos) << driver.Log().back();
    });
  }
}

TEST_F(Chooser, ListsTitlesRosterAndCalendar) {
  // With these figures the league title must show (10-5-0-2): wins, losses, a 0, then overtime
  // losses.
  app.League->Teams(2).Wins = 10;
  app.League->Teams(2).Losses = 5;
  app.League->Teams(2).OverTimeLosses = 2;
  app.League->Teams(1).SeasonYear = 1900;
  SaveAllTeams(app.Files, *app.League);
  StartMain();
  for (const char* kind : {"L", "E"}) {
    Choose(kind, 0, [&](RKGameTeams2008& chooser) {
      EXPECT_EQ(chooser.GameCalendar.Year(), 2011);
      // The list is sorted by city: the team behind each item.
      const auto& teams = chooser.ListTeams(1);
      ASSERT_EQ(teams.size(), std::size_t(LeagueFixture::kTeams));
      for (std::size_t i = 1; i < teams.size(); ++i)
        EXPECT_LT(app.League->Teams(teams[i - 1]).City.Text(), app.League->Teams(teams[i]).City.Text());
      // Turns team number 2 into its position in the sorted list, since SelectItem takes
      // positions.
      const int item = int(std::find(teams.begin(), teams.end(), 2) - teams.begin());
      driver.SelectItem(chooser, "TeamList", 1, item);
      const std::string title = chooser.TeamLabel(1).Caption();
      // Compares two truth values: the record must be in the title for kind L and must be missing
      // from it for kind E.
      EXPECT_EQ(title.find("(10-5-0-2)") != std::string::npos, std::string(kind) == "L") << title;
      const auto summary = chooser.RosterSummary(1);
      ASSERT_GE(summary.size(), 3u);
      EXPECT_EQ(summary[2], Space(27) + "GP   G   A  Pts   +/-   PIM");
      EXPECT_LE(summary.size(), 3u + 5 + 3 + 1);
      if (std::string(kind) == "E") {
        ASSERT_TRUE(driver.SavePng(chooser, OutPath("team-chooser.png")));
      }
      // Both dates fit a count that starts with September as 1: December is 4, and March of the
      // following year is 7. Setting the date updates the state at once, without Play.
      chooser.GameCalendar.SetDate(2015, 12, 3);
      EXPECT_EQ(app.State->SeasonMonth, 4);
      chooser.GameCalendar.SetDate(2016, 3, 3);
      EXPECT_EQ(app.State->SeasonMonth, 7);
    });
  }
}

TEST_F(Chooser, ScenarioSetsPeriodClockScoreAndPossession) {
  StartMain();
  app.State->SideCoach(1) = app.State->SideCoach(2) = "H";  // as the Play menu sets them
  app.State->ChosenCoach(1) = app.State->ChosenCoach(2) = "H";
  for (int i = 0; i <= 14; ++i) app.Setup->Setup.HumanPlayCallPercent(i) = 10;  // the humans call every play
  SaveSetup(app.Files, *app.Setup, *app.League);
  Choose("E", 1, [&](RKGameTeams2008& chooser) {
    EXPECT_TRUE(chooser.ScenarioFrame.Visible());
    // The fixture's rules have three periods, and the list offers one more, so index 3 reads
    // "Period: 4".
    ASSERT_EQ(chooser.ScenarioPeriodList.ListCount(), 4);
    EXPECT_EQ(chooser.ScenarioPeriodList.List(3), "Period: 4");
    EXPECT_EQ(chooser.ScenarioMinutesText.Text(), "20");
    driver.SelectItem(chooser, "TeamList", 1, 0);
    driver.SelectItem(chooser, "TeamList", 2, 1);
    // Index 1 is period 2, and 5 minutes 30 seconds make 5 × 60 + 30 = 330 for ClockSeconds below.
    chooser.ScenarioPeriodList.SetListIndex(1);
    chooser.ScenarioMinutesText.SetText("5");
    chooser.ScenarioSecondsText.SetText("30");
    chooser.ScenarioPointsText(1).SetText("2");
    chooser.ScenarioPointsText(2).SetText("1");
    ASSERT_EQ(chooser.ScenarioSituationList.ListCount(), 3);
    EXPECT_EQ(chooser.ScenarioSituationList.List(2), chooser.TeamTitle(2) + " Possession");
    chooser.ScenarioSituationList.SetListIndex(2);
    // Preferences opens during Play with the scenario already in the state; entry 2 of the
    // situations has become OffenseSide 2 and the play state OFFENSE-ZONE.
    driver.OnModal("RKGAMEsetup", [&](ui::Form& p) {
      EXPECT_EQ(app.State->Period, 2);
      EXPECT_EQ(app.State->ClockSeconds, 330);
      EXPECT_EQ(app.State->Score(1), 2);
      EXPECT_EQ(app.State->Score(2), 1);
      EXPECT_EQ(app.State->CurrentPlayState, "OFFENSE-ZONE");
      EXPECT_EQ(app.State->OffenseSide, 2);
      driver.Click(p, "SaveGameSetupCommand");
    });
    // Human coaches take the scenario on the game screen, where it stands as set.
    bool screenShown = false;
    driver.OnModal("RkGamescreen", [&](ui::Form& screen) {
      // Checks inside a handler that never runs would pass silently, so this flag proves that the
      // game screen came up.
      screenShown = true;
      EXPECT_EQ(app.State->Period, 2);
      EXPECT_EQ(app.State->Score(1), 2);
      EXPECT_EQ(app.State->Score(2), 1);
      EXPECT_EQ(app.State->GameOver, "N");
      // The screen shows the teams' logos from the program's logo folder.
      const std::string& logos = static_cast<RkGamescreen&>(screen).Hooks.LogoFolder;
      EXPECT_EQ(logos, app.Files.ToHost(app.Setup->LogoFolder).string() + "/");
      screen.Hide();
    });
    driver.Click(chooser, "PlayCommand");
    EXPECT_FALSE(chooser.Visible());
    EXPECT_TRUE(screenShown);
  });
  app.State->GameInProgress = "N";
  app.State->ScenarioMode = 0;
}

TEST_F(Chooser, ComputerGameFromTheMainWindowRunsToItsEnd) {
  RKMAINMENU& main = StartMain();
  driver.OnModal("RKGameTeams2008", [&](ui::Form& chooser) {
    driver.SelectItem(chooser, "TeamList", 1, 0);
    driver.SelectItem(chooser, "TeamList", 2, 2);
    driver.OnModal("RKGAMEsetup", [&](ui::Form& p) {
      auto& prefs = static_cast<RKGAMEsetup&>(p);
      driver.Click(p, "ComputerOption", 1);
      driver.Click(p, "ComputerOption", 2);
      EXPECT_TRUE(prefs.ComputerOption(1).Value());
      driver.Click(p, "SaveGameSetupCommand");
    });
    // At its end the game's box score goes through the report router to the viewer.
    driver.OnModal("RKSTATREPORT", [&](ui::Form& viewer) {
      EXPECT_EQ(app.Windows->CurrentReport, "BOX");
      ASSERT_GE(app.Windows->ReportLines.size(), 3u);
      std::string text;
      for (const auto& line : app.Windows->ReportLines) text += line + "\n";
      EXPECT_NE(text.find(Trim(app.League->Teams(app.State->SideTeam(1)).City.Text())), std::string::npos) << text;
      ASSERT_TRUE(driver.SavePng(viewer, OutPath("box-score-viewer.png")));
      driver.ClickMenu(viewer, "EXITPRINT");
    });
    driver.Click(chooser, "PlayCommand");
  });
  // Runs the chooser, the preferences, the whole game and the viewer before it returns, so the
  // final state can be checked directly afterwards.
  driver.ClickMenu(main, "EXHIBITIONGAME");
  EXPECT_EQ(app.State->GameOver, "Y");
  EXPECT_EQ(app.State->AllComputer, 1);
  // More than 100 plays shows that a game was really played and not merely marked as over.
  EXPECT_GT(app.State->PlaysStarted, 100);
  EXPECT_EQ(app.State->GameInProgress, "N");
}

}  // namespace
}  // namespace kvx::test
