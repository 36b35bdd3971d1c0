#pragma once
// How promising the coming play is for the side with the puck.

namespace kvx {

struct Game;

// PlayStrength (1..10, about 5.7 at even strength) for the side with the puck.
void RatePlayQuality(Game& game);

}  // namespace kvx
