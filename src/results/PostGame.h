#pragma once
// The post-game processing: a finished game, still held in the game state,
// turned into league data in a fixed order of steps (goalie decisions, streaks,
// injuries, logs, the text box score, the film, statistics and standings, record
// books, team and player records, leaders, top-40, the schedule entry, "SCORES",
// the box file and the playoff bracket).
//
// Every league file the game changes is staged in one save journal and committed
// as a whole at the end, so that a program killed at any moment leaves the league
// as it was before the game or as it is after it, never between. A failure is
// thrown as std::runtime_error (nothing of the game is then in the league files).
// The score ticker is appended after the commit: it only feeds the game screen.

#include <string>

#include "engine/Game.h"
#include "platform/files/SaveJournal.h"
#include "results/ResultsState.h"

namespace kvx {

void ProcessGameResult(Game& game, ResultsState& results);

// The schedule entry and the "SCORES" record of the finished game (in memory).
void FillScheduleEntry(Game& game, ResultsState& results, GameRecord& entry);
void FillResultsRecord(Game& game, ResultsState& results, GameRecord& record);

// "W-L-T" (or "W-L-OTL" with the overtime-loss option) of a team.
std::string StandingsText(const LeagueData& league, int team);

// Film file name of the game: "12 0205 Oct 5 Alpha 3 Beta City 2.flm".
std::string FilmFileName(const Game& game);
// Adds the presented play's lines to the film (one record, two past 30 lines).
void AddFilmRecord(Game& game, ResultsState& results);

// The computer's current date as mm-dd-yyyy.
std::string ComputerDateText();

}  // namespace kvx
