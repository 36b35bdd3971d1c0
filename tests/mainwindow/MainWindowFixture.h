#pragma once
// The program on the fixture league: an application object whose drive C: holds
// the fixture league as the active league, a windows context on a manual clock
// answered by the test driver, and the main window started from it.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/App.h"
#include "fixtures/LeagueFixture.h"
#include "league/LeagueRules.h"
#include "league/RecentLeagues.h"
#include "league/Schedule.h"
#include "league/Setup.h"
#include "mainwindow/MainMenu.h"
#include "platform/text/TextFile.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Ui.h"

#ifndef KVX_MAINWINDOW_TEST_OUT
#define KVX_MAINWINDOW_TEST_OUT "."
#endif

namespace kvx::test {

class MainWindowTest : public ::testing::Test {
 protected:
  explicit MainWindowTest(bool firstRun = false)
      : fixture(::testing::UnitTest::GetInstance()->current_test_info()->name()),
        app(fixture.Root()),
        clockOwned(new ui::ManualClock),
        ui(std::unique_ptr<ui::Clock>(clockOwned)),
        driver(ui) {
    ui.SetHostPaths(&app.Files);
    // The fixture league is the active league of this user.
    SetupState& setup = *app.Setup;
    LoadSetup(app.Files, setup, *app.League);
    setup.RecentLeagues(1) = fixture.League().LeagueFolder;
    SaveRecentLeagues(app.Files, setup, *app.League);
    LoadSetup(app.Files, setup, *app.League);
    if (!firstRun) {
      setup.Setup.PackagesInstalled = 131;
      setup.Setup.InstallerShown = 129;
    }
    SaveSetup(app.Files, setup, *app.League);
    // The fixture writes no rules: three periods of twenty minutes, a five-minute
    // overtime and a three-round shootout.
    LeagueRules& rules = app.League->Rules;
    rules.Periods = 3;
    rules.Minutes = 20;
    rules.OTLength = 1;
    rules.ShootOut = 1;
    SaveRules(app.Files, *app.League);
  }
  // Writes a schedule of (month, day, visitor, home, coaches) games, all unplayed.
  struct Fixture_Game {
    int month, day, visitor, home;
    const char* coaches;
  };
  void WriteSchedule(const std::vector<Fixture_Game>& games) {
    LeagueData& league = *app.League;
    league.Schedule.assign(1, GameRecord{});
    for (const Fixture_Game& f : games) {
      GameRecord g;
      g.Month = static_cast<std::uint8_t>(f.month);
      g.Day = static_cast<std::uint8_t>(f.day);
      g.Year = LeagueFixture::kSeasonYear;
      g.Team(1) = static_cast<std::int16_t>(f.visitor);
      g.Team(2) = static_cast<std::int16_t>(f.home);
      g.Coach(1) = std::string(1, f.coaches[0]);
      g.Coach(2) = std::string(1, f.coaches[1]);
      g.Status = "U";
      league.Schedule.push_back(g);
    }
    league.GameCount = static_cast<int>(games.size());
    SaveSchedule(app.Files, league);
  }
  void TearDown() override {
    for (const std::string& e : driver.Errors()) ADD_FAILURE() << e;
  }

  RKMAINMENU& StartMain(double width = 19200, double height = 12000) {
    RKMAINMENU& main = ui.Get<RKMAINMENU>(app);
    main.Move(0, 0, width, height);
    main.Show();
    ui.DoEvents();
    return main;
  }
  std::string Status() {
    return ReadTextFile(app.Files.ToHost("C:\\Hockey-Status"));
  }
  static std::string OutPath(const std::string& name) { return std::string(KVX_MAINWINDOW_TEST_OUT) + "/" + name; }

  LeagueFixture fixture;
  App app;
  ui::ManualClock* clockOwned;
  ui::UiContext ui;
  ui::Driver driver;
};

}  // namespace kvx::test
