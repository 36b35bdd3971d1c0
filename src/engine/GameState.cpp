/*
 * Compiles the game state's construction and destruction once; the caller owns each new state.
 */
#include "engine/GameState.h"

namespace kvx {

GameState::~GameState() = default;

std::unique_ptr<GameState> NewGameState() { return std::make_unique<GameState>(); }

}  // namespace kvx
