#pragma once
// How a computer coach plays a possession, and the coaching defaults of a team.

namespace kvx {

struct Game;
struct GamePlan;

// The strategy call of the side with the puck into CurrentPlayCall: "BALANCED",
// "SAFE", "AGGRESSIVE", "CLEAR", or in the neutral zone "DUMP/CHASE" and "SKATE/PASS".
void ChooseComputerStrategy(Game& game);

// Writes the default coaching settings into a game plan (its caller saves it;
// the plan's DefaultCoachMarker is left alone).
void SetDefaultCoachStrategy(GamePlan& plan);

}  // namespace kvx
