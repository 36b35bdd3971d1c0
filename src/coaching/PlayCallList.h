#pragma once
// The offensive-zone set play of the side with the puck: where each attacker
// stands (SetPlayPosition: 1 Behind, 2 Screen, 3 In, 4 Mid, 5 Out), how open he
// is for a shot (ShotTag 0..3), and the list a human coach picks from.

namespace kvx {

struct Game;

// Positions and tags for the current carrier (CallEntry; negative = none yet),
// then the repairs, the list lines and the covering defender.
void BuildPlayCallList(Game& game);
// Repairs SetPlayPosition before it is used.
void DescribeAttackerPositions(Game& game);
// The list lines into PlayCallLines (nothing while no one watches).
void FormatPlayCallLine(Game& game);

// Bound on the attempts of the position draw; after it the last attempt stands
// (repaired like any other) so that a game never hangs on it.
constexpr int kPlayCallListAttempts = 10000;

}  // namespace kvx
