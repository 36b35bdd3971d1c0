#pragma once
// The offensive-zone set play of the side with the puck: where each attacker
// stands (SetPlayPosition: 1 Behind, 2 Screen, 3 In, 4 Mid, 5 Out), how open he
// is for a shot (ShotTag 0..3), and the list a human coach picks from.

#include <memory>

namespace kvx {

struct Game;

// Weighed play layouts kept for as long as the store lives (a session's games):
// each is kept by everything it is worked out from, so it holds in any game, and
// the same players in the same situation meet again game after game.
class PlayLayoutStore {
 public:
  PlayLayoutStore();
  ~PlayLayoutStore();
  PlayLayoutStore(const PlayLayoutStore&) = delete;
  PlayLayoutStore& operator=(const PlayLayoutStore&) = delete;

  struct Slots;
  Slots& Kept() { return *slots_; }

 private:
  std::unique_ptr<Slots> slots_;
};

// Positions and tags for the current carrier (CallEntry; negative = none yet),
// then the repairs, the list lines and the covering defender.
void BuildPlayCallList(Game& game);
// The same, weighed layouts kept in `layouts` instead of the game's own store.
void BuildPlayCallList(Game& game, PlayLayoutStore& layouts);
// Repairs SetPlayPosition before it is used.
void DescribeAttackerPositions(Game& game);
// The list lines into PlayCallLines (nothing while no one watches).
void FormatPlayCallLine(Game& game);

// The attackers' candidate positions (SetPlayPosition 1..6, and CallEntry when it
// was negative) for the side `off` against `def`. The first draws each entry's
// code from its law and accepts with the tests' pass probability; the second draws
// every step and test one by one and is kept as its reference.
bool DrawSetPlayPositions(Game& game, int off, int def, bool realStats);
bool DrawSetPlayPositions(Game& game, int off, int def, bool realStats, PlayLayoutStore& layouts);
bool DrawSetPlayPositionsByRejection(Game& game, int off, int def, bool realStats);

// Bound on the attempts of the position draw; after it the last attempt stands
// (repaired like any other) so that a game never hangs on it.
constexpr int kPlayCallListAttempts = 10000;

}  // namespace kvx
