#pragma once
// The computer coach: the call of the side with the puck, made and played.

namespace kvx {

struct Game;

// Makes the call of OffenseSide for the current state and runs the play through
// the same commands a human's buttons use.
void RunComputerCoach(Game& game);
// The carrier at the shooting spot shoots or penetrates (CurrentPlayCall).
void ChooseShootOrPenetrate(Game& game);
// Which attacker shoots (ChosenEntry = on-ice position 1..6), or -99 to pass.
void WeighShooters(Game& game);

// Bound on the shooter draws of WeighShooters; after it the first entry that can
// shoot stands.
constexpr int kShooterDrawAttempts = 1000;

}  // namespace kvx
