#pragma once
// The presentation of one resolved play on the game screen: its lines one by
// one in the play-by-play list with icons, colours and pacing, the result and
// injury labels, the film of the game, the replay list and the box-score log,
// and the save of the game in progress after notable plays.

#include <array>
#include <string>
#include <vector>

namespace kvx {

struct Game;
class RkGamescreen;

// One presented play as the game film keeps it (two records for a play of more
// than 30 lines).
struct FilmPlay {
  std::array<std::string, 3> TeamName;  // 1..2: the first 15 characters of each city
  int Period = 0;
  long Clock = 0;
  std::array<int, 3> Score{};
  int LineCount = 0;
  std::array<std::string, 31> Lines;  // 1..30, 60 characters each
  std::array<int, 31> LineTeam{};     // side of each line
  int FilmMarker = 99;
};

constexpr int kPresentedFilmCapacity = 500;
constexpr int kFilmLinesPerRecord = 30;
constexpr int kReplayListCapacity = 2000;  // rows of the replay list; the oldest go first
constexpr int kPbpMaxRows = 24;

// What the presentation keeps from play to play.
struct PresentationState {
  std::vector<FilmPlay> Film;          // the game's film, at most kPresentedFilmCapacity
  std::string PrevPlayTail;            // the last lines of the previous play
  int PbpMaxRows = kPbpMaxRows;        // last usable row of the list
  int PbpShowLine = 0;                 // the line being presented
  std::vector<std::vector<std::string>> ReplayLineTable;  // lines of each presented play
};

// Presents the current play (ShowPlayByPlay).
void ShowPlayByPlay(RkGamescreen& screen, Game& game, PresentationState& p);

// The header text of the list for the play just resolved.
std::string PlayByPlayHeaderText(Game& game);
// The result label's text for CurrentPlayResult ("" when none is shown).
std::string ResultText(Game& game);
// The pause after each line in ms.
int LinePauseMs(const Game& game);

}  // namespace kvx
