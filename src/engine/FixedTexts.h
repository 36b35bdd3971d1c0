#pragma once
// Short play texts the writer adds without the description tables: the pass
// lines of an offensive-zone play, a puck battle along the boards and a frozen
// puck; and hiding the play-call panels while a play is written.

namespace kvx {

struct Game;

// The pass lines of the current play: draws the assists again (an assist who
// is the puck carrier is dropped), tells the secondary assist in possession on
// the current line and the pass to the primary assist on the next, and keeps
// the line that was current before on the play.
void DescribePassReceiver(Game& game);

// 1 time in 50, outside faceoffs and shot calls: the puck tied up along the
// boards or in the corner, and the attacking team's city "controls".
void DescribeBoardBattle(Game& game);

// The goalie or a scrum froze the puck: the play-log entry reads "Frozen", the
// whistle lines are written and the next faceoff is in the defending zone.
void DescribePuckFrozen(Game& game);

// Hides the game screen's nine play-call panels (rush, shooter, offense,
// balanced, power play, shorthanded, shootout, penalty shot, empty net) while
// a play is written; the play box shows the right one again.
void HidePlayCallPanels(Game& game);

}  // namespace kvx
