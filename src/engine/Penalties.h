#pragma once
// Penalties of a play: who is penalised, what the infraction is called, how
// long he sits, the statistics and the lines, and the decisions the
// play-by-play writer makes about penalties before and after the result is
// dispatched. The penalty-box clock that lets players out again is in
// PenaltyBox.h.

namespace kvx {

struct Game;

// Replaces PenaltyName (the severity on entry: "minor", "double minor",
// "major" or "match") by the infraction text; keeps the severity in
// PenaltySeverity and sets Grudge for rough infractions.
void ChoosePenaltyKind(Game& game);

// Suspends a player for a number of games drawn by the league's suspension
// length, and notes it in the game's suspension text.
void SuspendPlayer(Game& game, int side, int slot);

// Marks in PenalisedPosition the skaters who take the play's penalties (one per
// penalty called on a side), or the forward who serves a goalie penalty.
void PickInvolvedPositions(Game& game);

// Assesses every marked offender of the play: severity, minutes, misconduct,
// the box, statistics, the lines, the penalty summary and the play log, and
// the faceoff that follows.
void DescribePenalty(Game& game);

// Steps of WritePlayByPlay that decide penalties before the dispatch, in the
// order the writer calls them.
void DecideOverTheGlass(Game& game);       // a clear over the glass (delay of game)
void DecideGoaliePenalty(Game& game);      // a penalty on the defending goalie
void PickPenaltyParticipants(Game& game);  // who is penalised in a "PENALTY" play
void DecideInstigator(Game& game);         // a one-fight play may have an instigator on the defending side
void DecideCoincidentalMarks(Game& game);  // both sides penalised: who may also get a (game) misconduct
void SetInfractionPresets(Game& game);     // the foul already told as a slash, a trip or an interference
void DecideLineChangePenalty(Game& game);  // too many men on the ice after a line change
// Roughing after the whistle: at a stoppage a scrum may be told and one or both
// sides get a roughing minor, assessed here in full. `momentumChanged` is true
// when the stoppage's momentum step of this play moved the momentum.
void CallRoughingAfterWhistle(Game& game, bool momentumChanged);
// A penalty on the defending side at even strength usually waits: the play
// goes on until the penalised side touches the puck.
void StartDelayedPenalty(Game& game);
// Announces a delayed penalty that began in this play (a summary sentence and
// the "delayed penalty called" line).
void DescribeDelayedPenalty(Game& game);
// The side with the puck pulls its goalie for an extra attacker while a
// delayed penalty it began in this play runs on.
void AddDelayedPenaltyAttacker(Game& game);
// The "PENALTY" branch of the dispatch.
void DispatchPenalty(Game& game);

}  // namespace kvx
