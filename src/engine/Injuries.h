#pragma once
// Injuries during a game: who gets hurt at a stoppage, whether he may come back
// in this game, the lines that tell it, and the return of short-injured players.

namespace kvx {

struct Game;

// Runs once for every play, after the play's lines and next state are known.
void CheckInjury(Game& game);

// The pace values of one player (PaceRatio, PaceTotal, PaceRemaining, PaceDiff,
// PaceGames in the game state) for his side's season so far.
void ComputePace(Game& game, int side, int slot);

}  // namespace kvx
