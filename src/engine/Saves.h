#pragma once
// Where the puck goes after a save, a miss or a block, whether a shot counts as
// a scoring chance, and how the game's momentum fades.

namespace kvx {

struct Game;

// After a save: the follow-up code in CurrentRebound (also SaveFollowUp and the
// shot's animation path); a zone rebound makes the shooter the primary assist.
void ResolveSave(Game& game);
// After a miss or a block: where the loose puck goes, in ReboundZone.
void ResolveRebound(Game& game);
// Counts the current shot as a scoring chance when it is one, and at even
// strength the on-ice shot attempts of every skater for and against.
void CountScoringChance(Game& game);
// A goal relieves the scoring side's adverse momentum; momentum fades with time.
void DecayMomentum(Game& game);

}  // namespace kvx
