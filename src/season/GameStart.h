#pragma once
// What every game start shares: loading a team from a league folder into a side,
// and handing a game to the game screen.

#include <string>

#include "app/App.h"

namespace kvx {

// Loads team `teamNo` of `folder` (the open league when empty) into `side`; the
// open league's folder is restored afterwards.
void LoadSideTeam(App& app, int side, int teamNo, const std::string& folder = {});

// Shows the game screen modally for the game in the game state (the play-call
// frame shown); returns when the game screen is closed.
void ShowGameScreen(App& app);

}  // namespace kvx
