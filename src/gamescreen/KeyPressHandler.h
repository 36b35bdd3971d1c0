#pragma once
// Play calls typed on the game screen: the digit at the start of a button's
// caption on the shown play-call panel, "C" or Enter for Continue, "R" or "V"
// for the shot replay. A key calls the same public method of the screen that
// the matching button would, so a key and a click take one road.

namespace kvx {

class RkGamescreen;

// Handles the screen's TypedKey (already in capitals). Keys that name nothing
// on the shown panel do nothing; an error of the called command is dropped.
void HandleGameKeyPress(RkGamescreen& screen);

}  // namespace kvx
