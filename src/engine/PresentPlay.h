#pragma once
// Steps of presenting a play that the game screen's presentation takes at its
// place: the lines repaired and trimmed, and the play added to the game's film.
// A game played at instant speed is not presented and keeps no film.

namespace kvx {

struct Game;
struct GameState;

// A line that ends with its own first word names the player with the puck
// ("<word> with the puck"); lines lose their leading blanks; a line of more
// than 10 characters that repeats the one before (the first line: the tail of
// the previous play) becomes "..".
void RepairPlayLines(GameState& s);

// Trims the lines, adds the play to the game's film (not on the client of an
// internet game) and keeps the tail of the play for the next one's repair.
void FilmPlay(Game& game);

}  // namespace kvx
