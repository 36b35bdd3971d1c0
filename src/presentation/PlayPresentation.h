#pragma once
// The presentation of one resolved play on the game screen: its lines one by
// one in the play-by-play list with icons, colours and pacing, the result and
// injury labels, the film of the game (through the results), the replay list and the box-score log,
// and the save of the game in progress after notable plays.

#include <string>
#include <vector>

namespace kvx {

struct Game;
class RkGamescreen;

constexpr int kPresentedFilmCapacity = 500;  // plays the replay table keeps
constexpr int kReplayListCapacity = 2000;  // rows of the replay list; the oldest go first
constexpr int kPbpMaxRows = 24;

// What the presentation keeps from play to play.
struct PresentationState {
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
