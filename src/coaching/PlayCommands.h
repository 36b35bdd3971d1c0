#pragma once
// The game logic of the game screen's play commands, without any window: the
// computer coach calls them as the buttons do, and the game screen wraps them
// with its panels. Screen steps are left to the game screen.

namespace kvx {

struct Game;

// Plays the strategy call in CurrentPlayCall: at a faceoff through the faceoff
// sequence, after a line change through the continue box, else at once.
void OffenseCommandClicked(Game& game);
// The same for the computer coach, which showed the line change
// (ShowLineChangeMade) just before it chose the call.
void OffenseCommandAfterLineChangeShown(Game& game);
// The faceoff sequence (visitors' lines, home lines, the draw) or the resume of
// a play paused for the other side's line change.
void ContinueRoutine(Game& game);
void PenetrateCalled(Game& game);
void OffenseCalledRetreat(Game& game);
// Plays the offensive-zone list entry ChosenEntry: a pass, a pass and shot, or a shot.
void PlayCallListDoubleClickCalled(Game& game);
// A shootout attempt by CarrierSlot of OffenseSide.
void ShootoutCommandClicked(Game& game);
// A penalty shot by CarrierSlot of OffenseSide.
void PenaltyShotCommandClicked(Game& game);
// Goal chance per thousand of a penalty shot or shootout attempt.
double PenaltyShotGoalChance(int penShot, int goalieRating);

}  // namespace kvx
