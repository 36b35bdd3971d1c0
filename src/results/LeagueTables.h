#pragma once
// The smaller league files a finished game adds to: the highlight and injury
// history logs, the game film, the record books, the leaders and the top-40.
// Each stages its writes in the game's save journal.

#include <string>
#include <vector>

#include "engine/Game.h"
#include "platform/files/SaveJournal.h"
#include "results/ResultsState.h"

namespace kvx {

// The highlight lines of the game (and, when asked, its injury history lines).
std::vector<std::string> HighlightLines(Game& game, ResultsState& results, std::vector<std::string>* injuryLines);
// The injury word of a code.
const std::string& InjuryName(ResultsState& results, int code);

void StageGameLogs(Game& game, ResultsState& results, SaveJournal& save);
void StageFilm(Game& game, ResultsState& results, SaveJournal& save);
void StageRecordBooks(Game& game, ResultsState& results, SaveJournal& save);
void StageLeaders(Game& game, ResultsState& results, SaveJournal& save);
void StageTop40(Game& game, ResultsState& results, SaveJournal& save);

}  // namespace kvx
