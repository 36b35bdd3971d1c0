#pragma once
// The loop that drives a game between plays: after each play it tidies the
// state, lets a computer coach pull or return its goalie, changes lines when
// they must change, and decides who calls the next play. A computer call is
// made and played at once and the loop goes on; a human call ends it, and the
// game waits for the human's command.

#include <cstddef>
#include <string_view>

namespace kvx {

struct Game;
struct PlayLogEntry;

// The play-box loop. A call made while the loop already runs (the play engine
// asks for the next pass at the end of a play) only asks the running loop for
// one more pass, so a game of any length runs on a flat stack.
void SetPlayBox(Game& game);

// ---- the rules of one pass (each works on the shared game state) ----

// Whether a play-log column (`width` characters from `from`), trimmed of
// blanks and in capitals, reads `word` (given in capitals); read in place, as
// this runs before every play.
bool LogColumnReads(const PlayLogEntry& entry, std::size_t from, std::size_t width, std::string_view word);

// The shooter's form for the coming call (ScoringForm 1..9).
void DrawScoringForm(Game& game);
// Puts `goalie` back in net for `side` and ends the side's pull.
void ReturnPulledGoalie(Game& game, int side, int goalie);
// The computer sides' goalie pull and return late in the game.
void ApplyGoaliePullRule(Game& game);
// 1 when lines must change before the next play (the pass's Found flag).
int LineChangeNeeded(Game& game);
// Whether the computer calls the next play (into ComputerCalling).
void DecideWhoCalls(Game& game);
// Marks a line change made by the side with the puck and charges its cost to
// the play strength (LineChangeMark "LINE-CHANGE-MADE").
void ShowLineChangeMade(Game& game);
// Marks an on-the-fly change of the side with the puck that waits in its
// defensive zone (LineChangeDue, LineChangeSide) and shows who is coming on.
void ShowLineChangePending(Game& game);

}  // namespace kvx
