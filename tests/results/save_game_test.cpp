// Saving a game in progress as a ".VOV" box file and resuming it.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "coaching/CoachGame.h"
#include "engine/SaveGame.h"
#include "results/ResultsServices.h"

namespace kvx {
namespace {

// The date is passed in and not read from the clock, so the expected file names stay fixed.
constexpr const char* kToday = "01-02-2027";

// A fixture game at its start, watched on the game screen, with the results
// services that write box files.
struct WatchedGame {
  test::CoachGame g;
  ResultsServices results;
  // Built from `g` and `results`, so it must be declared after both: members are initialized in
  // the order of their declaration.
  Game game{*g.state, g.fixture.League(), g.random, g.fixture.Files(), *g.setup, g.display, results};
  explicit WatchedGame(const std::string& name) : g(name, 4) {
    // Together with a coach who is not the computer, the visible screen makes this a game that may
    // be saved; the cases of the gate test each take one condition away.
    g.display.ScreenVisible = true;
    g.state->SideCoach(2) = "H";
    g.state->SeasonMonth = 5;  // January
    g.state->SeasonDay = 15;
  }
  std::string City(int team) { return Trim(g.fixture.League().Teams(team).City.Text()); }
};

TEST(SaveGameInProgress, FileNamesOfLeagueGamesAndExhibitions) {
  WatchedGame w("save-names");
  const std::string matchup = w.City(1) + " at " + w.City(2);
  // A league game carries the date twice and then its day in the season; an exhibition has the
  // date once, followed by "Ex" and two spaces.
  EXPECT_EQ(GameInProgressFileName(w.game, kToday),
            std::string(kToday) + " " + kToday + " Jan-15 " + matchup + ".VOV");
  w.g.state->CurrentGameKind = "E";
  EXPECT_EQ(GameInProgressFileName(w.game, kToday), std::string(kToday) + " Ex  " + matchup + ".VOV");
  // Characters that could lead elsewhere or that a file name cannot hold are dropped.
  w.g.fixture.League().Teams(1).City = "..\\Up/Do:wn*";
  // The backslash, slash, colon and asterisk go, while the dots stay: "..\Up/Do:wn*" becomes
  // "..UpDown".
  EXPECT_EQ(GameInProgressFileName(w.game, kToday), std::string(kToday) + " Ex  ..UpDown at " + w.City(2) + ".VOV");
}

TEST(SaveGameInProgress, OnlyAWatchedRunningGameIsSaved) {
  struct Case {
    const char* name;
    bool visible;
    const char* over;
    const char* playUntil;
    int allComputer;
    bool saved;
  } cases[] = {
      {"watched", true, "N", "NONE", 0, true},
      {"screen hidden", false, "N", "NONE", 0, false},
      {"game over", true, "Y", "NONE", 0, false},
      {"play-until target", true, "N", "GOAL", 0, false},
      {"all computer", true, "N", "NONE", 1, false},
  };
  for (const Case& c : cases) {
    WatchedGame w(std::string("save-gate"));
    w.g.display.ScreenVisible = c.visible;
    w.g.state->GameOver = c.over;
    w.g.state->PlayUntil = c.playUntil;
    w.g.state->AllComputer = c.allComputer;
    const std::string file = SaveGameInProgress(w.game, kToday);
    // An empty name means that nothing was saved. The disk is checked too, so a refusal that still
    // left a file would be noticed.
    EXPECT_EQ(!file.empty(), c.saved) << c.name;
    EXPECT_EQ(std::filesystem::exists(w.g.fixture.Path(GameInProgressFileName(w.game, kToday))), c.saved) << c.name;
  }
}

TEST(SaveGameInProgress, ASavedGameResumesWhereItStood) {
  WatchedGame w("save-resume");
  GameState& s = *w.g.state;
  // Players must be on the ice before the save, or the comparison of the six places per side would
  // mean little.
  w.g.PutLinesOnIce();
  s.Period = 2;
  s.ClockSeconds = 734;
  s.Score(1) = 2;
  s.Score(2) = 1;
  s.Shots(1) = 17;
  s.CurrentPlayState = "NEUTRAL-ZONE";
  s.Momentum = -3;
  const std::string file = SaveGameInProgress(w.game, kToday);
  ASSERT_FALSE(file.empty());
  // Overwritten by a later save of the same day.
  s.ClockSeconds = 700;
  // The name does not depend on the clock, so the second save replaces the first and the resumed
  // game must show 700 and not 734.
  ASSERT_EQ(SaveGameInProgress(w.game, kToday), file);

  // A second fixture with another seed supplies a state of its own, so matching values must have
  // come from the file.
  test::CoachGame other("save-resume-reader", 9);
  ResultsServices readerResults;
  // Both fields are set before loading: one names the file to read, the other marks the game as
  // resumed.
  other.state->BoxFileName = file;
  other.state->ResumedGame = "Y";
  // The reader has its own state but uses the league and files of the first game, where the save
  // lies.
  Game reader{*other.state, w.g.fixture.League(), other.random, w.g.fixture.Files(), *other.setup, other.display,
              readerResults};
  ASSERT_TRUE(readerResults.LoadBoxScore(reader));
  const GameState& r = *other.state;
  EXPECT_EQ(r.Period, 2);
  EXPECT_EQ(r.ClockSeconds, 700);
  EXPECT_EQ(r.CurrentPlayState, "NEUTRAL-ZONE");
  EXPECT_EQ(r.Momentum, -3);
  for (int side = 1; side <= 2; ++side) {
    EXPECT_EQ(r.SideTeam(side), s.SideTeam(side));
    EXPECT_EQ(r.Score(side), s.Score(side));
    EXPECT_EQ(r.Shots(side), s.Shots(side));
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(r.OnIce(side, k), s.OnIce(side, k)) << side << " " << k;
  }
}

}  // namespace
}  // namespace kvx
