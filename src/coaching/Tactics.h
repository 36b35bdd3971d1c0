#pragma once
// The tactics a side plays its coming shift with.

namespace kvx {

struct Game;

// Zone entry, defensive depth, forecheck and forecheckers, offence system and
// aggressiveness of side State.Side from its game plan, the unit on the ice,
// the score and the clock.
void ChooseComputerLines(Game& game);

}  // namespace kvx
