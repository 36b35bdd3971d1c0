#pragma once
// The texts of a finished game: the text box score, the summary and the
// play-by-play written to the league's report file "KVX.txt", and the names the
// texts use.

#include <string>
#include <vector>

#include "engine/Game.h"
#include "results/ResultsState.h"

namespace kvx {

// Month name of a season month (1 = "September" .. 12 = "August"); empty outside.
std::string SeasonMonthName(int seasonMonth);

// Writes the text box score of the game to "KVX.txt" (replacing the file).
void WriteBoxScoreText(Game& game, ResultsState& results);
// The lines of the text box score (what WriteBoxScoreText writes).
std::vector<std::string> BoxScoreTextLines(Game& game, ResultsState& results);

// The game's event log and its play-by-play lines, each as the report file.
void WriteSummaryText(Game& game);
void WritePlayByPlayText(Game& game);

// Chooses the three stars (StarSide, StarSlot), writes their lines (StarLines)
// and counts the honour on the players' records.
void BuildGameNotables(Game& game);

// Replaces the report file by these lines (CR LF line ends).
void WriteReportFile(const Game& game, const std::vector<std::string>& lines);

}  // namespace kvx
