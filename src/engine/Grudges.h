#pragma once
// Tempers between plays: which fresh, fight-prone skaters carry a grudge onto
// the ice, and the uncalled cheap shot that can follow a play. Both feed the
// fight chance and the scuffles after the whistle.

namespace kvx {

struct Game;

// At the start of each play: GrudgeSlot of each side, the last skater (by
// on-ice position, 5 down to 1) who is fresh and whose temper shows.
void MarkGrudges(Game& game);

// At the end of a play: an attacker may be run over without a call. Sets
// CheapShotVictim (read by the injury check) and Grudge, and tells it.
void CheckCheapShot(Game& game);

}  // namespace kvx
