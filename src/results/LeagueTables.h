#pragma once
// The smaller league files a finished game adds to: the highlight and injury
// history logs, the game film, the record books, the leaders and the top-40.
// Each stages its writes in the game's save journal.

#include <string>
#include <vector>

#include "engine/Game.h"
#include "platform/files/SaveJournal.h"
#include "results/LeaderTables.h"
#include "results/ResultsState.h"

namespace kvx {

// The highlight lines of the game (and, when asked, its injury history lines).
std::vector<std::string> HighlightLines(Game& game, ResultsState& results, std::vector<std::string>* injuryLines);
// The injury word of a code.
const std::string& InjuryName(ResultsState& results, int code);

// The record book: every player of the game checked against the season and
// single-game tables in memory; returns the book's changed record numbers.
std::vector<int> CheckPlayerGameRecords(Game& game, ResultsState& results);
void EnterPlayerRecord(Game& game, ResultsState& results, RecordBookEntry& entry, int scope, int side, int slot, int value);
// The all-time book on the data drive (its own save, after the league's).
void SaveAllTimeRecordBook(Game& game, ResultsState& results);
// The tables in memory, as a game changes them.
void UpdateLeaders(Game& game, LeadersRecord& leaders);
void UpdateTop40(Game& game, Top40Record& top);

void StageGameLogs(Game& game, ResultsState& results, SaveJournal& save);
void StageFilm(Game& game, ResultsState& results, SaveJournal& save);
void StageRecordBooks(Game& game, ResultsState& results, SaveJournal& save);
void StageLeaders(Game& game, ResultsState& results, SaveJournal& save);
void StageTop40(Game& game, ResultsState& results, SaveJournal& save);

}  // namespace kvx
