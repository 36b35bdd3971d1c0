// The starting lineups: the starters' statistics lines, the window opened by
// the game screen once per game with the teams, coaches and starters of the
// fixture game, the statistics scope, the photo and uniform fall-backs, and the
// "Start" button a computer game leaves on the ice.
#include <gtest/gtest.h>

#include "CoachingWindowsGame.h"
#include "coachingwindows/StartingLineups.h"
#include "league/PlayerRepairs.h"
#include "resultswindows/PhotosGeneric.h"

namespace kvx::test {
namespace {

// Checks the starters' text formatter on its own, then the lineup window that displays its
// results. The window tests put a fixture game into shared state, register a handler for the modal
// window, and open it either through the game screen or directly. Assertions about the open window
// run inside that handler, which also presses the hide button so that the opening call can return.
// Player, team and setup records are changed before opening, because the window builds its
// captions and pictures from them. Effects that outlast the window, such as a renamed photo or a
// button on the ice, are checked after it closes.
TEST(StarterStatsText, SkatersAndGoaliesByScope) {
  struct Case {
    const char* what;
    int scope;
    bool goalie;
    int goals, assists, pim, fights;
    int gp, ga, saves, toi;
    const char* text;
  };
  // Zero counts drop out of a skater's text and a count of one takes the singular. For goalies, 25
  // goals in 10 games give 2.50, and 275 saves of 300 shots give .917. The last case has 3000
  // seconds on ice, so 5 goals become 5 * 3600 / 3000 = 6.00, where dividing by its 2 games would
  // give 2.50.
  const Case cases[] = {
      {"only assists", 1, false, 0, 5, 0, 0, 0, 0, 0, 0, "5 Assists"},
      {"one of each", 1, false, 1, 1, 2, 0, 0, 0, 0, 0, "1 Goal    1 Assist      2 PIM"},
      {"nothing", 1, false, 0, 0, 0, 4, 0, 0, 0, 0, ""},
      {"fights only count in replay", 1, false, 2, 0, 0, 3, 0, 0, 0, 0, "2 Goals"},
      {"replay fights", 2, false, 2, 0, 0, 3, 0, 0, 0, 0, "2 Goals 3 Fights"},
      {"one fight", 2, false, 0, 0, 0, 1, 0, 0, 0, 0, "1 Fight"},
      {"goalie without games", 1, true, 0, 0, 0, 0, 0, 0, 0, 0, "GAA 0.00    Save% .000"},
      {"goalie by games", 1, true, 0, 0, 0, 0, 10, 25, 275, 0, "GAA 2.50    Save% .917"},
      {"goalie by time on ice", 2, true, 0, 0, 0, 0, 2, 5, 45, 3000, "GAA 6.00    Save% .900"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayerRecord p;
    StatLine& st = p.Stats(c.scope);
    st.Goals = static_cast<std::uint8_t>(c.goals);
    st.Assists = static_cast<std::int16_t>(c.assists);
    st.PIM = static_cast<std::int16_t>(c.pim);
    st.GP = static_cast<std::uint8_t>(c.gp);
    st.GA = static_cast<std::int16_t>(c.ga);
    st.Saves = static_cast<std::int16_t>(c.saves);
    st.TOI = c.toi;
    // Fights go into both scopes, so their absence from the scope 1 text shows that the formatter
    // leaves them out, not that the count was missing.
    p.Fights(1) = p.Fights(2) = static_cast<std::uint8_t>(c.fights);
    EXPECT_EQ(StarterStatsText(p, c.scope, c.goalie), c.text);
  }
}

class StartingLineups : public CoachingWindowsTest {
 protected:
  // Opens the window directly, runs `inside`, then presses "Hide".
  void Show(const std::function<void(RkStartingLineups&)>& inside) {
    // The handler has to be registered before the window opens, since it is what acts on the modal
    // window and ends it.
    driver.OnModal("RkStartingLineups", [&](ui::Form& f) {
      inside(static_cast<RkStartingLineups&>(f));
      // The callback may already have hidden the window, so the button is pressed only while it is
      // still visible.
      if (f.Visible()) driver.Click(f, "HideStartingLineupCommand");
    });
    ui.Get<RkStartingLineups>(app).Show(true);
  }
  // Two lookups: OnIce turns a position (1 to 6, the goalie at 6) into a roster slot, and
  // SidePlayers turns that slot into the record. The position must be filled, as an empty one
  // holds 0.
  const PlayerRecord& Starter(int side, int position) { return S().SidePlayers(side, S().OnIce(side, position)); }
};

TEST_F(StartingLineups, TheGameScreenShowsTheStartersOnceBeforeTheOpeningFaceoff) {
  StartMain();
  PrepareFixtureGame("C", "H");
  app.Setup->Setup.DisplayPregameLineups = 1;
  // A photo of the visitors' goalie and both uniforms, as a league ships them.
  PlayerRecord& goalie = S().SidePlayers(1, S().OnIce(1, 6));
  goalie.PhotoFile = std::string("Keeper.bmp");
  // The width of 40 pixels identifies this photo later, when the goalie's image is measured.
  WriteFile(app.Setup->PhotoFolder, "Keeper.bmp", Bmp(40, 60, ui::Rgb(200, 40, 40)));
  // The uniform index follows the side: the visitors, team 1, wear their picture 1 and the home
  // team its picture 2.
  app.League->Teams(1).Uniform(1) = std::string("gulls-road.bmp");
  app.League->Teams(2).Uniform(2) = std::string("lynx-home.bmp");
  WriteFile(app.Setup->UniformFolder, "gulls-road.bmp", Bmp(40, 60, ui::Rgb(250, 250, 250)));
  WriteFile(app.Setup->UniformFolder, "lynx-home.bmp", Bmp(40, 60, ui::Rgb(20, 120, 40)));
  // The scoreboard's logos, which the window copies.
  app.League->Teams(1).LogoFile = std::string("gulls.bmp");
  app.League->Teams(2).LogoFile = std::string("lynx.bmp");
  WriteFile(app.Setup->LogoFolder, "gulls.bmp", Bmp(30, 30, ui::Rgb(240, 200, 0)));
  WriteFile(app.Setup->LogoFolder, "lynx.bmp", Bmp(30, 30, ui::Rgb(0, 200, 240)));
  Screen().Hooks.LogoFolder = app.Setup->LogoFolder;  // pictures load through the host paths
  // Counts openings. Without it the test would pass if the window never opened, because the
  // assertions in the handler would simply not run.
  int shown = 0;
  driver.OnModal("RkStartingLineups", [&](ui::Form& f) {
    ++shown;
    auto& w = static_cast<RkStartingLineups&>(f);
    RkGamescreen& screen = Screen();
    EXPECT_EQ(w.Caption(), "Starting Lineups");
    EXPECT_TRUE(w.StartingLineupPicture.Visible());
    // Team labels count from 0 but coach labels from 1, which is why the loop below uses side - 1
    // for one and side for the other.
    EXPECT_EQ(w.StartingTeamLabel(0).Caption(), "Harbor City Gulls");
    EXPECT_EQ(w.StartingTeamLabel(1).Caption(), "Northfield Lynx");
    EXPECT_EQ(w.StartingCoachLabel(1).Caption(), "Coach Gulls");
    EXPECT_EQ(w.StartingCoachLabel(2).Caption(), "Coach Lynx");
    for (int side = 1; side <= 2; ++side) {
      EXPECT_EQ(w.StartingTeamLabel(side - 1).BackColor(), screen.TeamLabel(side).BackColor());
      // The coach label swaps the scoreboard's colours.
      EXPECT_EQ(w.StartingCoachLabel(side).ForeColor(), screen.TeamLabel(side).BackColor());
      EXPECT_EQ(w.StartingCoachLabel(side).BackColor(), screen.TeamLabel(side).ForeColor());
    }
    static const char* kAbbrev[7] = {"", "LW", "C", "RW", "LD", "RD", "G"};
    for (int k = 0; k <= 11; ++k) {
      // Entries 0 to 5 are the visitors and 6 to 11 the home side, in position order. Entry 8, for
      // example, is side 2 and position 8 % 6 + 1 = 3, the right wing.
      const int side = k <= 5 ? 1 : 2, position = k % 6 + 1;
      const PlayerRecord& p = Starter(side, position);
      SCOPED_TRACE(k);
      EXPECT_EQ(w.StartingPlayerLabel(k).Caption(),
                Trim(p.FirstName.Text()) + " " + Trim(p.LastName.Text()) + "   " + kAbbrev[position]);
      // An exhibition shows the real statistics.
      EXPECT_EQ(w.StartingPlayerText(k).Caption(), StarterStatsText(p, 1, position == 6) + "\r");
      EXPECT_TRUE(w.StartingImage(k).Visible());
      EXPECT_FALSE(w.StartingImage(k).Picture().Empty());
      // The width follows from the height and the league's photo ratio; the tolerance of 1 absorbs
      // rounding.
      EXPECT_NEAR(w.StartingImage(k).Width(), w.StartingImage(k).Height() / app.League->PlayerHeightToWidth, 1);
    }
    // The goalie's own photo; the others the generic pictures.
    EXPECT_EQ(w.StartingImage(5).Picture().PixelWidth(), 40);
    EXPECT_TRUE(w.UniformImage(1).Visible());
    EXPECT_TRUE(w.UniformImage(2).Visible());
    // Visitors line up on the left edge of their team label, the home side on the right edge of its own.
    EXPECT_NEAR(w.StartingImage(0).Left(), w.StartingTeamLabel(0).Left(), 1);
    EXPECT_NEAR(w.StartingImage(11).Left() + w.StartingImage(11).Width(),
                w.StartingTeamLabel(1).Left() + w.StartingTeamLabel(1).Width(), 1);
    EXPECT_NEAR(w.StartingTeamImage(2).Left() + w.StartingTeamImage(2).Width(),
                w.StartingImage(11).Left() + w.StartingImage(11).Width(), 1);
    // The flag is already set while the window is open. The same value marks a restored game, and
    // it is what keeps a second call from opening the window again.
    EXPECT_EQ(S().RestoredGame, 1);
    ASSERT_TRUE(driver.SavePng(w, OutPath("starting-lineups.png")));
    // Each side's controls lie in its frame.
    const auto colourIn = [&](const ui::Control& c) {
      const ui::Frame& frame = w.StartingFrame(1);
      // Controls are placed relative to their frame, so the frame's origin is added before
      // sampling the centre pixel. The test pictures are filled with one colour, so a single pixel
      // identifies them.
      return driver.ColorAt(w, frame.Left() + c.Left() + c.Width() / 2, frame.Top() + c.Top() + c.Height() / 2);
    };
    EXPECT_EQ(colourIn(w.StartingTeamLabel(1)), screen.TeamLabel(2).BackColor());
    EXPECT_EQ(colourIn(w.UniformImage(2)), ui::Rgb(20, 120, 40));
    EXPECT_EQ(colourIn(w.StartingTeamImage(2)), ui::Rgb(0, 200, 240));
    // The logo file is 30 by 30, so its image must come out square.
    EXPECT_NEAR(w.StartingTeamImage(1).Width(), w.StartingTeamImage(1).Height(), 1);
    driver.Click(w, "HideStartingLineupCommand");
    EXPECT_FALSE(w.Visible());
  });
  StartGameOnScreen(Screen(), false);
  ui.DoEvents();
  EXPECT_EQ(shown, 1);
  // Once per game: the window does not open again.
  Screen().DisplayStartingLineupPicture();
  EXPECT_EQ(shown, 1);
  // The home side is not played by the computer, so hiding the lineups must leave no button on the
  // ice.
  EXPECT_FALSE(Screen().PauseCommand.Visible());
}

TEST_F(StartingLineups, OpensOnlyForAFreshGameWithTwelveStarters) {
  PrepareFixtureGame("H", "H");
  struct Case {
    const char* what;
    int restored;
    const char* client;
    int emptySide, emptyPosition;  // a position left empty (0: none)
    bool shown;
  };
  const Case cases[] = {
      {"fresh game", 0, "N", 0, 0, true},
      {"restored game", 1, "N", 0, 0, false},
      {"internet client", 0, "Y", 0, 0, false},
      {"no home goalie", 0, "N", 2, 6, false},
      {"no visiting defenceman", 0, "N", 1, 5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Refills the positions, because an earlier case may have emptied one.
    PutOpeningLinesOnIce(session.Context);
    S().RestoredGame = c.restored;
    S().InternetClient = c.client;
    // Slot 0 marks a position as empty. One gap on either side is enough to keep the window shut.
    if (c.emptySide > 0) S().OnIce(c.emptySide, c.emptyPosition) = 0;
    bool shown = false;
    if (c.shown)
      driver.OnModal("RkStartingLineups", [&](ui::Form& f) {
        shown = true;
        driver.Click(f, "HideStartingLineupCommand");
      });
    Screen().DisplayStartingLineupPicture();
    EXPECT_EQ(shown, c.shown);
  }
}

TEST_F(StartingLineups, ExhibitionsShowRealStatisticsAndSeasonGamesReplayOnesOnceTheTeamsHavePlayed) {
  PrepareFixtureGame("H", "H");
  PlayerRecord& lw = S().SidePlayers(1, S().OnIce(1, 1));
  // Both lines are cleared so that goals and the one fight are the only entries left. The
  // differing goals, 30 and 2, then tell which scope was used.
  lw.Stats(1) = StatLine{};
  lw.Stats(2) = StatLine{};
  lw.Stats(1).Goals = 30;
  lw.Stats(2).Goals = 2;
  lw.Fights(2) = 1;
  struct Case {
    const char* kind;
    int homeWins, homeOtLosses;
    const char* text;
  };
  const Case cases[] = {
      {"E", 4, 0, "30 Goals\r"},          // exhibition: real even after replay games
      {"L", 0, 0, "30 Goals\r"},          // no game played yet
      {"L", 0, 1, "2 Goals 1 Fight\r"},   // an overtime loss counts as a game
      {"P", 3, 0, "2 Goals 1 Fight\r"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + std::to_string(c.homeWins));
    S().CurrentGameKind = c.kind;
    TeamRecord& home = app.League->Teams(2);
    home.Wins = static_cast<std::int16_t>(c.homeWins);
    // With losses and ties at zero, the games played are wins plus overtime losses. The third case
    // has 0 + 1 = 1 game, enough to switch to the replay statistics.
    home.Losses = home.Ties = 0;
    home.OverTimeLosses = static_cast<std::int16_t>(c.homeOtLosses);
    Show([&](RkStartingLineups& w) { EXPECT_EQ(w.StartingPlayerText(0).Caption(), c.text); });
  }
}

TEST_F(StartingLineups, UnusablePhotosGiveTheGenericPictureOfThePositionAndAStandardNameInMemory) {
  PrepareFixtureGame("H", "H");
  WriteFile(app.Setup->PhotoFolder, "Own.bmp", Bmp(12, 18, ui::Rgb(10, 10, 200)));
  // This file exists but is too short to be a picture. The starter then gets the generic picture
  // and keeps the file name, unlike a missing file, whose name is replaced.
  WriteFile(app.Setup->PhotoFolder, "short.bmp", std::vector<std::uint8_t>(19, 'B'));
  // A valid picture stands behind this name, so the fall-back in its case comes from the name
  // itself and not from a missing file.
  WriteFile(app.Setup->PhotoFolder, "0own.bmp", Bmp(12, 18, ui::Rgb(10, 10, 200)));
  struct Case {
    // The two flags are separate because a generic picture does not always mean a new name:
    // short.bmp gives false for both.
    const char* photo;
    bool own, renamed;
  };
  const Case cases[] = {
      {"Own.bmp", true, false},     {"own.BMP", true, false},       // any spelling of the name
      {"short.bmp", false, false},  {"missing.bmp", false, true},
      {"0own.bmp", false, true},    {"a/Own.bmp", false, true},     {"..\\Own.bmp", false, true},
      {"Own.png", false, true},     {" Own.bmp", true, false},      // the name is trimmed first
  };
  RkPhotosGeneric& generic = ui.Get<RkPhotosGeneric>();
  // k is the entry in the window and generic the index of the expected fall-back picture. Entry 9
  // is home position 9 % 6 + 1 = 4, a defenceman, who gets picture 4.
  struct Entry {
    int k, generic;
  };
  // A forward, a defenceman (the fixture's defencemen play defence only) and a goalie of the home side.
  const Entry entries[] = {{6, 1}, {9, 4}, {11, 5}};
  for (const Case& c : cases) {
    for (const Entry& e : entries) {
      SCOPED_TRACE(std::string(c.photo) + " entry " + std::to_string(e.k));
      PlayerRecord& p = S().SidePlayers(2, S().OnIce(2, e.k % 6 + 1));
      // Set again for each case, since an earlier one may have replaced the name in the record.
      p.PhotoFile = std::string(c.photo);
      Show([&](RkStartingLineups& w) {
        const ui::Picture& shown = w.StartingImage(e.k).Picture();
        // Own.bmp is 12 pixels wide, which is how the player's own photo is recognised.
        EXPECT_EQ(shown.PixelWidth() == 12, c.own);
        if (!c.own) {
          EXPECT_EQ(shown.Get(), generic.GenericImage(e.generic).Picture().Get());
        }
      });
      // Checked after closing, as the new name stays in the player record. A name that is kept
      // retains its spelling, so own.BMP is not changed to match the file on disk.
      EXPECT_EQ(Trim(p.PhotoFile.Text()), c.renamed ? StandardPhotoName(p) : Trim(c.photo));
    }
  }
}

TEST_F(StartingLineups, UniformsShowOnlyForAKnownPictureOfFiftyBytesOrMore) {
  PrepareFixtureGame("H", "H");
  WriteFile(app.Setup->UniformFolder, "road.bmp", Bmp(8, 12, ui::Rgb(200, 200, 0)));
  // One byte under the limit of fifty.
  WriteFile(app.Setup->UniformFolder, "tiny.bmp", std::vector<std::uint8_t>(49, 'B'));
  // The content is a proper bitmap, so only the extension can rule it out.
  WriteFile(app.Setup->UniformFolder, "road.txt", Bmp(8, 12, ui::Rgb(200, 200, 0)));
  struct Case {
    const char* name;
    bool shown;
  };
  const Case cases[] = {{"road.bmp", true},  {"ROAD.BMP", true},     {"tiny.bmp", false}, {"road.txt", false},
                        {"gone.bmp", false}, {"..\\road.bmp", false}, {"", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    app.League->Teams(1).Uniform(1) = std::string(c.name);
    Show([&](RkStartingLineups& w) { EXPECT_EQ(w.UniformImage(1).Visible(), c.shown); });
  }
}

TEST_F(StartingLineups, HidingAComputerGameWithViewedPlaysLeavesAGreenStartButtonOnTheIce) {
  struct Case {
    const char* visitors;
    const char* home;
    int viewComputer;
    const char* started;
    bool button;
    const char* caption;
  };
  // The button needs computer players on both sides and viewed plays switched on. The started flag
  // then picks the caption, "Start" before the game has begun and "Continue" afterwards.
  const Case cases[] = {
      {"C", "C", 1, "N", true, "Start"},
      {"C", "C", 1, "Y", true, "Continue"},
      {"C", "C", 0, "N", false, ""},
      {"C", "H", 1, "N", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.visitors) + c.home + std::to_string(c.viewComputer) + c.started);
    PrepareFixtureGame(c.visitors, c.home);
    RkGamescreen& screen = Screen();
    // Hidden beforehand, so that a visible button afterwards can only come from this case.
    screen.PauseCommand.SetVisible(false);
    app.Setup->Setup.Computer = static_cast<std::uint8_t>(c.viewComputer);
    // With the pre-game setting off, the visible lineup picture must be due to the computer game.
    app.Setup->Setup.DisplayPregameLineups = 0;
    S().GameStarted = c.started;
    Show([&](RkStartingLineups& w) {
      // Computer games with viewed plays show the lineups without the pre-game setting.
      EXPECT_EQ(w.StartingLineupPicture.Visible(), c.button);
    });
    EXPECT_EQ(screen.PauseCommand.Visible(), c.button);
    if (!c.button) continue;
    EXPECT_EQ(screen.PauseCommand.Caption(), c.caption);
    EXPECT_EQ(screen.PauseCommand.BackColor(), ui::Rgb(0, 192, 0));
    const ui::PictureBox& ice = screen.IcePicture;
    EXPECT_NEAR(screen.PauseCommand.Left() + screen.PauseCommand.Width() / 2, ice.ScaleWidth() / 2, 1);
    // The top lies one and a half button heights above the lower edge, leaving half a height free.
    // On ice 400 high, a button of 40 would span 340 to 380.
    EXPECT_NEAR(screen.PauseCommand.Top(), ice.ScaleHeight() - 1.5 * screen.PauseCommand.Height(), 1);
  }
}

}  // namespace
}  // namespace kvx::test
