#pragma once
// The players of a play of the side with the puck: the puck carrier who would
// shoot, the skaters credited with the assists and the receiver of a pass.

#include <array>

namespace kvx {

struct Game;
class RandomState;

// Weighted choice among the on-ice positions 1..6: the weights (index 0 unused)
// are made cumulative, scaled to 30000 when their total is above it (the draw
// is a 16-bit whole number), d = RandomInt(total), and the first position whose
// cumulative value is at least d wins. `defaultPosition` (drawn by the caller
// beforehand) stands when every weight is 0. Exactly one draw.
int ChooseWeightedPosition(RandomState& random, const std::array<long, 7>& weights, int defaultPosition);

// The shooter weight of the skater at on-ice position `position` of the side
// with the puck (0 when he cannot be chosen); draws as the weights need.
long ShooterWeight(Game& game, int position, int unitPowerPlayGoals);

// Picks the puck carrier of OffenseSide: CarrierSlot, CarrierName, CallEntry
// and his SetPlayPosition.
void FindShooter(Game& game);
// Picks the taker of a penalty shot or a shootout attempt from the whole roster.
void FindBestShooterOffIce(Game& game);
// Picks the primary and secondary assists of an ordinary play.
void FindAssists(Game& game);
// FindAssists for a play whose assists nothing reads before the next search
// writes them again: the generator moves past the same draws, the assist
// rates are capped and ScreenerSlot is set as the search leaves them, its kept
// weights are kept the same, but AssistSlot1/2, their names and ScreenerSlot2
// are left as they were.
void PassOverAssists(Game& game);
// Picks the assists of a rush goal among the skaters of the rush.
void PickAssists(Game& game);
// Picks the receiver of the play's pass.
void FindPassingPair(Game& game);

}  // namespace kvx
