#pragma once
// Saving a game in progress: a game a user takes part in is written, as a box
// score file ending ".VOV" in the league folder, after goals, penalties, fights
// and late faceoffs and when the game screen closes, so it can be resumed.

#include <string>
#include <string_view>

namespace kvx {

struct Game;

// Saves the game when the game screen is visible, the game is not over, no
// play-until target runs and a user takes part; returns the file name written
// (empty when nothing was saved). `today` is the computer's date "MM-DD-YYYY";
// the overload without it reads the system clock.
std::string SaveGameInProgress(Game& game, std::string_view today);
std::string SaveGameInProgress(Game& game);

// The saved game's file name: the date, the game's date label and the
// matchup, with ".VOV"; only characters that are safe in a file name are kept,
// so a city name can never lead outside the league folder.
std::string GameInProgressFileName(const Game& game, std::string_view today);

}  // namespace kvx
