#pragma once
// The penalty-box clock: once the play's time is known it counts every boxed
// player's time down, ends coincidental penalties of equal length together,
// hands a served minor over to the misconduct behind it, splits a double minor,
// frees players at stoppages, brings players whose time is up back onto the
// ice, and ends a penalty of the short side when it concedes a power-play goal.

namespace kvx {

struct Game;

// Runs the clock of both penalty boxes for the play just written (PlayTime).
void RunPenaltyBoxClock(Game& game);

}  // namespace kvx
