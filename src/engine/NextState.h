#pragma once
// What the play-by-play writer leaves for the next play: the play state, the
// side and the player with the puck, the lineup signature, the momentum at a
// stoppage and the one-minute note.

namespace kvx {

struct Game;

// The closing steps after the result dispatch: end of the period, next carrier
// by the new state, penalised players off the ice, the end of a delayed
// penalty, the stoppage momentum and the broken-stick line.
void CloseNextPlayState(Game& game);
// Draws the next puck carrier of OffenseSide in its defensive or neutral zone.
void PickZoneCarrier(Game& game);
// Moves Momentum by the rough players on the ice when play stops.
void ApplyStoppageMomentum(Game& game);
// Marks the line at which the play crosses the last minute of the period.
void AddOneMinuteNote(Game& game);
// The closing lines of a play that leaves the puck in the offensive zone: the
// carrier in possession after a pause line and, 1 time in 4, the pass to him.
void WriteClosingLines(Game& game);
// The side's line-up signature: its skater slots at positions 1..5 as they
// stand now.
void StoreLineupSignature(Game& game, int side);
// Whether the side's stored signature holds the skaters now at positions 1..5
// (false before one is stored).
bool LineupSignatureIs(const Game& game, int side);

}  // namespace kvx
