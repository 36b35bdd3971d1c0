// The film of a game: every presented play becomes one film record (two for a
// play of more than 30 lines) as a display presents it, a game played at
// instant speed keeps none, and a league game's film is written with its
// results.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "coaching/CoachGame.h"
#include "engine/PresentPlay.h"
#include "platform/files/RecordFile.h"
#include "results/PostGame.h"
#include "results/ResultsServices.h"

namespace kvx {
namespace {

// The fixture's computer game with the results services, as the program runs it.
struct FilmedGame {
  test::CoachGame g;
  ResultsServices services;
  Game game{*g.state, g.fixture.League(), g.random, g.fixture.Files(), *g.setup, g.display, services};
  GameState& s = *g.state;
  explicit FilmedGame(const std::string& name) : g(name, 5) {}
  const std::vector<FilmRecord>& Film() { return services.Results().Film; }
  // Presents a play of these lines (with these sides) as the game screen
  // does: repaired, then filmed unless the play belongs to a resumed game.
  void Present(const std::vector<std::string>& lines, const std::vector<int>& sides = {}) {
    s.ClearPbpLines();
    for (std::size_t i = 0; i < lines.size(); ++i) s.AddPbpLine(lines[i], i < sides.size() ? sides[i] : 1);
    RepairPlayLines(s);
    if (s.ResumedGame != "Y") FilmPlay(game);
  }
};

std::vector<std::string> Numbered(int n, const std::string& word = "line") {
  std::vector<std::string> lines;
  for (int k = 1; k <= n; ++k) lines.push_back(word + " " + std::to_string(k));
  return lines;
}

TEST(GameFilm, PlaysOfEveryLengthFillOneOrTwoRecords) {
  const struct {
    int lines;
    int records;
    int secondCount;  // LineCount of the second record
  } cases[] = {{1, 1, 0}, {30, 1, 0}, {31, 2, 1}, {35, 2, 5}, {50, 2, 20}};
  for (const auto& c : cases) {
    FilmedGame f("film_lengths_" + std::to_string(c.lines));
    f.s.Score(1) = 2;
    f.s.Period = 3;
    f.s.ClockSeconds = 125;
    f.Present(Numbered(c.lines));
    ASSERT_EQ(f.s.FilmCount, c.records) << c.lines;
    const FilmRecord& first = f.Film()[0];
    EXPECT_EQ(first.LineCount, c.lines);
    EXPECT_EQ(first.Lines(std::min(c.lines, 30)).Text(), "line " + std::to_string(std::min(c.lines, 30)));
    EXPECT_EQ(first.Score(1), 2);
    EXPECT_EQ(first.Period, 3);
    EXPECT_EQ(first.Clock, 125);
    EXPECT_EQ(first.FilmMarker, 99);
    EXPECT_EQ(first.TeamName(1).Text(), Trim(f.g.fixture.League().Teams(f.s.SideTeam(1)).City.Text()).substr(0, 15));
    if (c.records == 2) {
      const FilmRecord& second = f.Film()[1];
      EXPECT_EQ(second.LineCount, c.secondCount) << c.lines;
      EXPECT_EQ(second.Lines(1).Text(), "line 31");
      EXPECT_EQ(second.Lines(c.secondCount).Text(), "line " + std::to_string(c.lines));
      EXPECT_EQ(second.Period, 3) << "the same header";
      EXPECT_EQ(second.FilmMarker, 99);
    }
  }
}

// A line of no side after the first takes the side of the line before; only
// the first record carries sides, the second keeps the 0.
TEST(GameFilm, SidesOfNeutralLines) {
  FilmedGame f("film_sides");
  std::vector<int> sides(35, 0);
  sides[0] = 2;
  sides[3] = 1;
  sides[31] = 2;
  f.Present(Numbered(35), sides);
  ASSERT_EQ(f.s.FilmCount, 2);
  const FilmRecord& first = f.Film()[0];
  const std::vector<int> expectFirst = {2, 2, 2, 1, 1};
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(first.LineTeam(k), expectFirst[static_cast<std::size_t>(k - 1)]) << k;
  EXPECT_EQ(first.LineTeam(30), 1);
  const FilmRecord& second = f.Film()[1];
  const std::vector<int> expectSecond = {0, 2, 0, 0, 0};
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(second.LineTeam(k), expectSecond[static_cast<std::size_t>(k - 1)]) << k;

  // A first line of no side stays 0.
  f.Present({"Whistle", "Faceoff won"}, {0, 0});
  EXPECT_EQ(f.Film()[2].LineTeam(1), 0);
  EXPECT_EQ(f.Film()[2].LineTeam(2), 0);
}

// The film keeps the lines as they are presented: trimmed, a name that ends its
// own line holding the puck, a repeated line as "..".
TEST(GameFilm, LinesAsPresented) {
  FilmedGame f("film_lines");
  f.Present({"   Up the ice with speed", "Up the ice with speed", "Kirby takes it, Kirby", "short   ", "short"});
  ASSERT_EQ(f.s.FilmCount, 1);
  const FilmRecord& r = f.Film()[0];
  EXPECT_EQ(r.Lines(1).Text(), "Up the ice with speed");
  EXPECT_EQ(r.Lines(2).Text(), "..");
  EXPECT_EQ(r.Lines(3).Text(), "Kirby with the puck");
  EXPECT_EQ(r.Lines(4).Raw(), "short" + std::string(55, ' '));
  EXPECT_EQ(r.Lines(5).Text(), "short");  // ten characters or fewer stay
  EXPECT_EQ(f.s.PrevPlayTail, "Up the ice with speed / .. / Kirby with the puck / short / short / ");
  // A line of 70 characters keeps its first 60.
  f.Present({std::string(70, 'x')});
  EXPECT_EQ(f.Film()[1].Lines(1).Text(), std::string(60, 'x'));
}

TEST(GameFilm, TheFiveHundredAndFirstRecordOverwritesTheLast) {
  FilmedGame f("film_full");
  for (int play = 1; play <= 499; ++play) f.Present({"play " + std::to_string(play)});
  ASSERT_EQ(f.s.FilmCount, 499);
  // A long play fills the 500th record; its second record, the 501st,
  // overwrites it.
  f.Present(Numbered(35, "long"));
  EXPECT_EQ(f.s.FilmCount, 500);
  ASSERT_EQ(f.Film().size(), 500u);
  EXPECT_EQ(f.Film()[498].Lines(1).Text(), "play 499");
  EXPECT_EQ(f.Film()[499].Lines(1).Text(), "long 31");
  EXPECT_EQ(f.Film()[499].LineCount, 5);
  f.Present({"the last play"});
  EXPECT_EQ(f.s.FilmCount, 500);
  EXPECT_EQ(f.Film()[499].Lines(1).Text(), "the last play");
  EXPECT_EQ(f.Film()[499].LineCount, 1);
  EXPECT_EQ(f.Film()[498].Lines(1).Text(), "play 499");
}

TEST(GameFilm, NoFilmOnTheClientNorForAResumedPlay) {
  const struct {
    const char* what;
    const char* client;
    const char* resumed;
    int records;
  } cases[] = {{"host or single machine", "N", "N", 1}, {"client", "Y", "N", 0}, {"resumed game", "N", "Y", 0}};
  for (const auto& c : cases) {
    FilmedGame f(std::string("film_who_") + c.client + c.resumed);
    f.s.InternetClient = c.client;
    f.s.ResumedGame = c.resumed;
    f.Present({"A shot from the point"});
    EXPECT_EQ(f.s.FilmCount, c.records) << c.what;
  }
}

// An instant league game (computer against computer, nothing shown) is not
// presented, so it keeps no film; with films switched on the league still
// writes its film file, empty.
TEST(GameFilm, InstantLeagueGameWritesAnEmptyFilm) {
  const struct {
    int saveFilms;
    const char* kind;
    bool written;
  } cases[] = {{1, "L", true}, {0, "L", false}, {1, "E", false}};
  for (const auto& c : cases) {
    FilmedGame f(std::string("film_instant_") + std::to_string(c.saveFilms) + c.kind);
    f.g.fixture.League().Rules.SaveGameFilms = static_cast<std::uint8_t>(c.saveFilms);
    f.s.CurrentGameKind = c.kind;
    f.s.AllComputer = 1;
    f.s.SeasonMonth = 2;
    f.s.SeasonDay = 5;
    StartGameFromCenterIce(f.game);
    ASSERT_EQ(f.s.GameOver, "Y");
    EXPECT_EQ(f.s.FilmCount, 0);
    const auto path = f.g.fixture.Path(FilmFileName(f.game));
    ASSERT_EQ(std::filesystem::exists(path), c.written) << c.saveFilms << c.kind;
    if (c.written) {
      EXPECT_EQ(std::filesystem::file_size(path), 0u);
    }
  }
}

}  // namespace
}  // namespace kvx
