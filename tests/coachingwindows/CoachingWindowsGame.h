#pragma once
// The program on the fixture league with a game between teams 1 (visitors) and
// 2 (home) prepared for the opening faceoff and put on the game screen, whose
// hooks open the coaching windows. Picture files are written as small BMPs.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "MainWindowFixture.h"
#include "fixtures/TestPictures.h"
#include "coachingwindows/CoachingWindows.h"
#include "engine/GamePreparation.h"
#include "league/LoadTeam.h"
#include "league/TeamStore.h"
#include "presentation/GameScreenDisplay.h"

namespace kvx::test {

class CoachingWindowsTest : public MainWindowTest {
 protected:
  CoachingWindowsTest() { UseCoachingWindows(session.Display, ui, app); }

  // Loads the two teams with the given coaches ("H" or "C") and puts the
  // opening lines on the ice, as the game screen's start does.
  void PrepareFixtureGame(const char* visitors, const char* home, std::uint64_t seed = 5) {
    app.Random = RandomState(seed);
    LoadAllTeams(app.Files, *app.League);
    GameState& s = *app.State;
    const char* coaches[3] = {"", visitors, home};
    for (int side = 1; side <= 2; ++side) {
      s.Side = side;
      s.TeamNo = side;
      LoadTeam(app.Files, *app.League, s, app.Random, app.Tables, *app.TeamLoad);
      s.SideCoach(side) = s.ChosenCoach(side) = coaches[side];
    }
    app.Setup->Setup.Computer = 0;
    PrepareGame(session.Context);
    // An exhibition without roster limits: the fixture rosters are not dressed to a league's limits.
    s.CurrentGameKind = "E";
    app.League->Rules.ExhibitionRosterLimits = 0;
    s.AllComputer = 0;
    PutOpeningLinesOnIce(session.Context);
    // The fixture's teams name their coaches only in the old field; the game shows the current one.
    app.League->Teams(1).Coach = std::string("Coach Gulls");
    app.League->Teams(2).Coach = std::string("Coach Lynx");
    app.Setup->Setup.DisplayPregameLineups = 0;
  }

  // Writes `bytes` as the file `name` of the stored Windows folder `folder`.
  void WriteFile(const std::string& folder, const std::string& name, const std::vector<std::uint8_t>& bytes) {
    std::string windows = folder;
    if (!windows.empty() && windows.back() != '\\') windows += '\\';
    const std::filesystem::path path = app.Files.ToHost(windows + name);
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::ssize(bytes));
  }

  RkGamescreen& Screen() { return session.Screen(); }
  GameState& S() { return *app.State; }

  GameScreenSession session{ui, *app.State, *app.League, app.Random, app.Files, app.Setup->Setup, *app.Services};
};

}  // namespace kvx::test
