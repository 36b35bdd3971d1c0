#pragma once
// Defending players named in a play (the shot blocker, the defender covering
// the puck carrier).

namespace kvx {

struct Game;

void FindShotBlocker(Game& game);
void FindCoveringDefender(Game& game);

}  // namespace kvx
