// The film list and viewer: the film formats told apart by the version word, the
// record counts of partial files, lines kept within a record, the clock text,
// stepping through plays, and the film of a played fixture game from the menu.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ResultsGame.h"
#include "reports/ReportFile.h"
#include "results/GameTexts.h"
#include "results/PostGame.h"
#include "results/ResultsState.h"
#include "league/PlayerRepairs.h"
#include "platform/files/RecordFile.h"
#include "resultswindows/FilmViewer.h"
#include "presentation/GameScreenDisplay.h"

namespace kvx::test {
namespace {

// Brings the text to exactly `width` characters, cutting it if it is longer.
std::string Pad(std::string s, std::size_t width) {
  s.resize(width, ' ');
  return s;
}

void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  // The temporary stream closes at the end of the statement, so the file is complete when the
  // caller reads it. Earlier contents are replaced.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::ssize(bytes));
}

// Records of a film file: current-format records carry the version word 2017.
std::vector<std::uint8_t> CurrentFilm(int records, int lineCount, std::size_t totalBytes = 0) {
  std::vector<std::uint8_t> bytes;
  for (int n = 1; n <= records; ++n) {
    FilmRecord r;
    r.TeamName(1) = std::string("Visitors");
    r.TeamName(2) = std::string("Home");
    // The visitors' score equals the play number, so a test can tell from it which play is shown.
    r.Score(1) = static_cast<std::uint8_t>(n);
    r.Period = 2;
    r.Clock = 125;
    // May be more than the 30 lines filled below; the viewer tests use that to see that the count
    // is limited.
    r.LineCount = static_cast<std::uint8_t>(lineCount);
    for (int i = 1; i <= 30; ++i) r.Lines(i) = "line " + std::to_string(i) + " of play " + std::to_string(n);
    r.FilmVersion = kFilmVersion;
    auto image = FilmRecord::Layout().Encode(r);
    // The encoded fields are filled up with zeros to the full record length, so the next record
    // starts where a reader expects it.
    image.resize(kFilmRecordLength, 0);
    bytes.insert(bytes.end(), image.begin(), image.end());
  }
  // Cuts or extends the film to an exact length, which leaves a partial last record; 0 keeps the
  // whole records.
  if (totalBytes) bytes.resize(totalBytes, 0);
  return bytes;
}

// The older format has 20 lines to a record and no version word set, which is what tells the two
// formats apart.
std::vector<std::uint8_t> OldFilm(int records, int lineCount, std::size_t totalBytes = 0) {
  std::vector<std::uint8_t> bytes;
  for (int n = 1; n <= records; ++n) {
    FilmRecordOld r;
    r.TeamName(1) = std::string("Old Visitors");
    r.TeamName(2) = std::string("Old Home");
    r.Clock = 59;
    r.LineCount = static_cast<std::uint8_t>(lineCount);
    for (int i = 1; i <= 20; ++i) r.Lines(i) = "old line " + std::to_string(i);
    auto image = FilmRecordOld::Layout().Encode(r);
    image.resize(kFilmRecordLengthOld, 0);
    bytes.insert(bytes.end(), image.begin(), image.end());
  }
  if (totalBytes) bytes.resize(totalBytes, 0);
  return bytes;
}

TEST(FilmFile, FormatAndRecordCountFollowTheVersionWordAndLength) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    bool current;
    int count;
  };
  // With 1000 bytes to an old record and 2000 to a current one, a partial last record counts only
  // if enough of it is there: 500 bytes do and 50 do not in the old format, 200 do and 150 do not
  // in the current one. An empty file is not taken as current, and 600 records are limited to
  // `kFilmCapacity`.
  const Case cases[] = {
      {"old film of 2,500 bytes", OldFilm(3, 1, 2500), false, 3},
      {"old film of 2,050 bytes", OldFilm(3, 1, 2050), false, 2},
      {"current film of 4,000 bytes", CurrentFilm(2, 1), true, 2},
      {"current film of 4,200 bytes", CurrentFilm(3, 1, 4200), true, 3},
      {"current film of 4,150 bytes", CurrentFilm(3, 1, 4150), true, 2},
      {"empty file", {}, false, 0},
      {"more records than a film holds", OldFilm(1, 1, 1000 * 600), false, kFilmCapacity},
  };
  // The process number keeps test runs at the same time out of each other's folder.
  const auto dir = std::filesystem::temp_directory_path() / ("kvx-film-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteBytes(dir / "f.flm", c.bytes);
    const LoadedFilm film = ReadFilmFile(dir / "f.flm");
    EXPECT_EQ(film.VersionRead == kFilmVersion, c.current);
    EXPECT_EQ(film.Count, c.count);
    // Only the list of the format found is filled, and it must be as long as `Count` says.
    EXPECT_EQ(static_cast<int>(c.current ? film.Film.size() : film.FilmOld.size()), c.count);
  }
  std::filesystem::remove_all(dir);
}

// The seconds always take two digits and the minutes as many as they need, after one leading
// space: 125 = 2 * 60 + 5 gives " 2:05".
TEST(FilmFile, ClockText) {
  for (const auto& [seconds, text] : std::vector<std::pair<int, std::string>>{
           {125, " 2:05"}, {59, " 0:59"}, {600, " 10:00"}, {0, " 0:00"}})
    EXPECT_EQ(FilmClockText(seconds), text) << seconds;
}

class FilmViewer : public ResultsGameTest {
 protected:
  FilmViewer() { main = &StartMain(); }
  std::filesystem::path LeaguePath(const std::string& name) { return LeagueFile(app.Files, *app.League, name); }
  // Opens the list from the menu, double-clicks `file` and runs `inside` in the viewer.
  void View(const std::string& file, const std::function<void(RKFILM&)>& inside) {
    // Two modal windows are nested here, so each handler is registered before the action that
    // opens its window: the list before the menu click, the viewer before the double-click. The
    // viewer is closed first and then the list.
    driver.OnModal("RKGameFilmsList", [&](ui::Form& list) {
      auto& l = static_cast<RKGameFilmsList&>(list);
      EXPECT_EQ(l.Label2.Caption(), "Games in " + app.League->LeagueFolder);
      // Stays at -1 if the file is not listed, which fails the check before anything is opened.
      int row = -1;
      for (int i = 0; i < l.File1.ListCount(); ++i)
        if (l.File1.List(i) == file) row = i;
      ASSERT_GE(row, 0) << file;
      driver.OnModal("RKFILM", [&](ui::Form& f) {
        inside(static_cast<RKFILM&>(f));
        driver.Click(f, "Command1");
      });
      l.File1.SetListIndex(row);
      driver.DoubleClick(l, "File1");
      driver.Click(l, "Command1");
    });
    driver.ClickMenu(*main, "GameFilms");
  }
  RKMAINMENU* main = nullptr;
};

TEST_F(FilmViewer, LinesOfAPlayStayWithinTheRecord) {
  struct Case {
    const char* file;
    std::vector<std::uint8_t> bytes;
    std::size_t printed;  // after the four blank lines
    const char* team1;
    std::string last;  // the last line printed, in its full width
  };
  // Counts of 45 and 25 are limited to the 30 and 20 lines that a record holds; smaller counts are
  // printed as they are. Text is padded to 60 characters in the current format and 45 in the old
  // one, after two spaces, and team names to 15.
  const Case cases[] = {
      {"current45.flm", CurrentFilm(2, 45), 30, "Visitors       ", "  " + Pad("line 30 of play 1", 60)},
      {"current0.flm", CurrentFilm(2, 0), 0, "Visitors       ", ""},
      {"old25.flm", OldFilm(2, 25), 20, "Old Visitors   ", "  " + Pad("old line 20", 45)},
      {"old3.flm", OldFilm(2, 3), 3, "Old Visitors   ", "  " + Pad("old line 3", 45)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    WriteBytes(LeaguePath(c.file), c.bytes);
    View(c.file, [&](RKFILM& f) {
      EXPECT_EQ(f.PlayShown(), 1);
      // The four blank lines come first, so a play without lines still prints four.
      ASSERT_EQ(f.PrintedLines().size(), 4 + c.printed);
      for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(f.PrintedLines()[i], "");
      if (c.printed) {
        EXPECT_EQ(f.PrintedLines().back(), c.last);
      }
      EXPECT_EQ(f.TeamLabel(1).Caption(), c.team1);
      EXPECT_EQ(f.PlayLabel.Caption(), " 1 of  2");
    });
  }
}

TEST_F(FilmViewer, ButtonsStepThroughTheScrollBar) {
  WriteBytes(LeaguePath("steps.flm"), CurrentFilm(3, 2));
  View("steps.flm", [&](RKFILM& f) {
    EXPECT_EQ(f.HScroll.Max(), 3);
    EXPECT_EQ(f.ClockLabel.Caption(), " 2:05");
    EXPECT_EQ(f.QuarterLabel.Caption(), "2");
    driver.Click(f, "LastPlayCommand");
    EXPECT_EQ(f.PlayShown(), 3);
    EXPECT_EQ(f.TeamScore(1).Caption(), "3");
    EXPECT_EQ(f.PrintedLines()[4], "  " + Pad("line 1 of play 3", 60));
    driver.Click(f, "NextPlayCommand");  // already at the last play
    EXPECT_EQ(f.PlayShown(), 3);
    driver.Click(f, "FirstPlayCommand");
    // One step back from play 1 sets the scroll bar to 0, which still shows play 1. The next step
    // forward then goes from 0 to 1 and leaves the shown play unchanged.
    driver.Click(f, "PreviousPlayCommand");  // position 0 shows play 1
    EXPECT_EQ(f.HScroll.Value(), 0);
    EXPECT_EQ(f.PlayShown(), 1);
    EXPECT_EQ(f.PlayLabel.Caption(), " 1 of  3");
    driver.Click(f, "NextPlayCommand");
    EXPECT_EQ(f.PlayShown(), 1);
  });
}

// A league game played at instant speed is not presented: its film file is
// written empty and the viewer shows no play.
TEST_F(FilmViewer, AnInstantGameLeavesAnEmptyFilm) {
  app.League->Rules.SaveGameFilms = 1;
  PlayGame();
  Game game = app.MakeGame();
  // The name contains the final score, so it can be asked for only after the game.
  const std::string file = FilmFileName(game);
  ASSERT_TRUE(std::filesystem::exists(LeaguePath(file))) << file;
  EXPECT_TRUE(ReadAllBytes(LeaguePath(file)).empty());
  View(file, [&](RKFILM& f) { EXPECT_EQ(f.PlayLabel.Caption(), " 0 of  0"); });
}

// A computer game the user watches on the game screen films each play the
// screen presents; the league keeps the film after the game.
TEST_F(FilmViewer, AWatchedGameFilmsThePlaysItShows) {
  app.League->Rules.SaveGameFilms = 1;
  app.Random = RandomState(17);
  LoadAllTeams(app.Files, *app.League);
  GameState& s = *app.State;
  for (int side = 1; side <= 2; ++side) {
    s.Side = side;
    s.TeamNo = side;
    LoadTeam(app.Files, *app.League, s, app.Random, app.Tables, *app.TeamLoad);
    // Loaded outside a game in progress: the display names a game has are built here.
    BuildShortPlayerNames(s);
    s.SideCoach(side) = s.ChosenCoach(side) = "C";
  }
  // Unlike `PlayGame`, which sets this to 0 and plays without windows, this game is presented on
  // the screen, and presenting a play is what films it.
  app.Setup->Setup.Computer = 1;  // the user watches the computer's game
  GameScreenSession session{ui, s, *app.League, app.Random, app.Files, app.Setup->Setup, *app.Services};
  PrepareGame(session.Context);
  s.SeasonMonth = 3;
  s.SeasonDay = 9;
  // Queued now, because the message comes up while the loop below is driving the game.
  driver.AnswerMsgBox(ui::vbOK);  // "Game Over"
  StartGameOnScreen(session.Screen(), false);
  RkGamescreen& screen = session.Screen();
  // The watcher lets each play go with "CPU" (or the pause button's "Continue").
  for (int step = 0; step < 3000 && s.GameOver != "Y"; ++step) {
    // The pause button comes first, then "Continue", then "CPU"; with none of them ready, time is
    // moved on. The limit of 3000 steps turns a game that is stuck into a failed check and not an
    // endless loop.
    if (screen.PauseCommand.Visible()) driver.Click(screen, "PauseCommand");
    else if (screen.ContinueCommand.Enabled() && screen.ContinueCommand.Visible()) driver.Click(screen, "ContinueCommand");
    else if (screen.CPUCommand.Enabled() && screen.CPUCommand.Visible()) driver.Click(screen, "CPUCommand");
    else driver.Advance(1000);
  }
  ASSERT_EQ(s.GameOver, "Y");
  EXPECT_GT(s.ShowPlayCount, 100) << "the screen showed the plays";
  // Not an exact match, since a play with more than 30 lines takes more than one record.
  EXPECT_GE(s.FilmCount, s.ShowPlayCount) << "each shown play is filmed";
  const std::string file = FilmFileName(session.Context);
  const auto bytes = ReadAllBytes(LeaguePath(file));
  EXPECT_GT(bytes.size(), 100u * kFilmRecordLength);
  screen.Hide();
  const std::vector<FilmRecord>& film = app.Services->Results().Film;
  View(file, [&](RKFILM& f) {
    // Looks from play 40 on for one with at least 5 lines, so there is text to compare and to show
    // in the picture; the search ends at 200. Plays count from 1 and the list from 0, hence the
    // `play - 1`.
    int play = 40;
    while (play < 200 && film[static_cast<std::size_t>(play - 1)].LineCount < 5) ++play;
    f.HScroll.SetValue(play);
    // Index 4 is the first line after the four blank ones.
    EXPECT_EQ(Trim(f.PrintedLines()[4]), film[static_cast<std::size_t>(play - 1)].Lines(1).Text());
    ASSERT_TRUE(driver.SavePng(f, OutPath("film-viewer-watched.png")));
  });
}

}  // namespace
}  // namespace kvx::test
