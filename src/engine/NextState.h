#pragma once
// What the play-by-play writer leaves for the next play: the play state, the
// side and the player with the puck, the lineup signature, the momentum at a
// stoppage and the one-minute note.

#include <string>
#include <string_view>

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
// Every skater slot of the side at positions 1..5, each as Str(slot) & "/".
std::string LineupSignatureOf(const Game& game, int side);
// The same signature written into `signature` in place, and compared with one.
void StoreLineupSignature(const Game& game, int side, std::string& signature);
// The side's own LineupSignature brought up to date; left as it is while the
// slots it was written from are still on the ice.
void StoreLineupSignature(Game& game, int side);
bool LineupSignatureIs(const Game& game, int side, std::string_view signature);

}  // namespace kvx
