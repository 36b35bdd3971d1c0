#pragma once
// A playoff game recorded in its series of the bracket: the last game's score and
// date, the next game's date, the series wins, the list of the series' games with
// their box files, and the winner's place in the next round.

#include "engine/Game.h"
#include "platform/files/SaveJournal.h"
#include "results/ResultsState.h"

namespace kvx {

// The date one day after (month, day), calendar months.
void NextPlayoffDay(int& month, int& day);
// Updates League.Playoffs for the game's series (State.SeriesNo 1..15).
void UpdatePlayoffSeries(Game& game, ResultsState& results);
// The same, and the bracket staged for the game's save.
void StagePlayoffSeries(Game& game, ResultsState& results, SaveJournal& save);

}  // namespace kvx
