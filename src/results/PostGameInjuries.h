#pragma once
// Whether and for how long an injury of the game keeps a player out of later
// games, and the pace injuries of players ahead of their real-life games missed.

#include "engine/Game.h"
#include "results/ResultsState.h"

namespace kvx {

void ApplyPostGameInjuries(Game& game, ResultsState& results);

}  // namespace kvx
