// PLACEHOLDER: the real choice of the defending players (a random on-ice
// position accepted on a real-life rate) belongs to other work. These stand-ins
// draw nothing, so the order of the play's random draws stays that of the
// outcome draw alone.

#include "engine/DefendingPlayers.h"

#include "engine/Game.h"

namespace kvx {

// PLACEHOLDER: the blocker is named by the play-by-play writer.
void FindShotBlocker(Game&) {}

// PLACEHOLDER: the defender in the carrier's own lane (same position number),
// else the first defender on the ice; 0 when the defending side has nobody.
void FindCoveringDefender(Game& game) {
  GameState& s = game.State;
  const int d = s.DefenseSide == 1 ? 1 : 2;
  const int lane = s.CallEntry >= 1 && s.CallEntry <= 5 ? s.CallEntry : 0;
  s.SearchSlot = lane > 0 ? s.OnIce(d, lane) : 0;
  for (int p = 1; p <= 5 && s.SearchSlot == 0; ++p) s.SearchSlot = s.OnIce(d, p);
}

}  // namespace kvx
