#pragma once
// The frame of every written play: the per-play reset at its start, the
// closing narration and after-whistle checks at its end, and the late-game
// timeout check the resolver runs before the clock advances.

namespace kvx {

struct Game;

void ResetPlayState(Game& game);
void FinishPlayNarration(Game& game);
void CheckFaceoffScuffle(Game& game);
void CheckPenaltyRetaliation(Game& game);
void CheckFightAfterPlay(Game& game);
void CheckTimeouts(Game& game);

}  // namespace kvx
