#pragma once
// The program on the fixture league after a seeded computer game between teams 1
// (visitors) and 2 (home), played through the app's own state and services; the
// desktop launches are recorded instead of started.

#include <memory>
#include <string>
#include <vector>

#include "MainWindowFixture.h"
#include "engine/GamePreparation.h"
#include "league/LoadTeam.h"
#include "league/TeamStore.h"

namespace kvx::test {

class RecordingLauncher : public shell::Launcher {
 public:
  bool Start(const std::string& program, const std::vector<std::string>& args) override {
    Programs.push_back(program);
    Args.push_back(args);
    return Works;
  }
  bool Works = true;
  std::vector<std::string> Programs;
  std::vector<std::vector<std::string>> Args;
};

class ResultsGameTest : public MainWindowTest {
 protected:
  ResultsGameTest() {
    auto launcher = std::make_unique<RecordingLauncher>();
    launches = launcher.get();
    app.Launcher = std::move(launcher);
  }

  void PlayGame(std::uint64_t seed = 11) {
    app.Random = RandomState(seed);
    LeagueRules& rules = app.League->Rules;
    rules.Periods = 3;
    rules.Minutes = 20;
    rules.OTLength = 1;
    rules.ShootOut = 1;
    LoadAllTeams(app.Files, *app.League);
    GameState& s = *app.State;
    for (int side = 1; side <= 2; ++side) {
      s.Side = side;
      s.TeamNo = side;
      LoadTeam(app.Files, *app.League, s, app.Random, app.Tables, *app.TeamLoad);
      s.SideCoach(side) = s.ChosenCoach(side) = "C";
    }
    app.Setup->Setup.Computer = 0;
    // Played without windows, as an instant game; the windows under test come after.
    GameDisplay* shown = app.Display;
    app.Display = &app.Headless;
    Game game = app.MakeGame();
    PrepareGame(game);
    s.AllComputer = 1;
    s.SeasonMonth = 2;
    s.SeasonDay = 5;
    StartGameFromCenterIce(game);
    app.Display = shown;
    ASSERT_EQ(s.GameOver, "Y");
  }

  RecordingLauncher* launches = nullptr;
};

}  // namespace kvx::test
