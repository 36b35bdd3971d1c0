#pragma once
// The line change between plays: whether the forwards and the pair on the ice
// stay or change, the best units of the manpower state on the ice, single
// players into the gaps, the goalie and the extra attacker.

namespace kvx {

struct Game;

// The line change of side State.Side (1 or 2); State.Side is unchanged.
void SelectNextShiftUnits(Game& game);

// The late-game allowance (0..12) added to energies so tired players stay on in
// close games. `scoreDifference` is the absolute difference.
int ShiftFactor(int period, long clockSeconds, int scoreDifference, int blowOut);
// 1 late in the last regulation period with a wide score difference.
int BlowOutFlag(int period, int lastPeriod, long clockSeconds, int scoreDifference);

}  // namespace kvx
