#pragma once
// The play-by-play writer: the second half of every play. It turns the drawn
// result into the play's lines, the play log, the statistics of the players and
// the teams, and leaves the state the next play starts from.

namespace kvx {

struct Game;
struct GameState;

// Writes the current play (CurrentPlayResult as the outcome draw left it).
// `manpowerStands`: the caller updated the manpower when it set the play up,
// and nothing since changed what the update reads (see HandOffPlay).
void WritePlayByPlay(Game& game, bool manpowerStands = false);

// Notes the players on the ice as the play starts (PrevOnIce), marks them in
// OnIceFlag and adds them to the clock's fatigue watch. The marks of a play
// with the players of the one before stand as they are (OnIceMarksKept).
void MarkPlayersOnIce(GameState& s);

// Starts a play-log entry for the current result (clock "-----" until the
// play's time is known). `rebound` marks the entry of a rebound shot, which
// never carries the empty-net tag.
void WritePlayLogEntry(Game& game, bool rebound);

// Whether the period clock runs out during the play: sets ClockRunsOut, may
// mark the carrier's line to be skipped (SkipCarrierLine) and may turn the
// result into no play, a goal into a save or a save into a miss.
void CheckClockRunningOut(Game& game);

// The goalie assist chance before the shot is told: after an outlet pass by
// the goalie (a save passed out, or a dump-in played out) the skater he found
// and the goalie take the assists, and now and then the shot goes in.
void GoalieAssistChance(Game& game);

// Composes the rush of OffenseSide after a turnover: DisplayFlags of the
// attackers who join, CurrentRush, the defenders back (LineChanged of the
// defending side), the
// lone attacker of a breakaway (NextCarrierSlot) and the attackers' spots.
void ComposeRush(Game& game);

}  // namespace kvx
