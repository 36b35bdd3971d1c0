#pragma once
// Shift loads, energy and time on ice of every player of the game.

namespace kvx {

struct Game;

// Charges the play's time to the players on the ice and rests the others
// (shift load, time on ice, special-team time, shifts, games played).
void AccountPlayTime(Game& game);
// Turns every player's shift load into his energy.
void UpdateFatigue(Game& game);

}  // namespace kvx
