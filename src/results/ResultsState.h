#pragma once
// What the game-result work keeps between its routines: the box score records in
// memory, the game film, and the few values of a finished game that the play
// engine does not keep (the season year of the game date, the playoff round and
// series game, the box reader's modes). One per session, owned beside the game
// state and passed by reference, like the other state structs.

#include <memory>
#include <string>
#include <vector>

#include "league/LeagueState.h"
#include "league/NameTables.h"
#include "results/BoxScore.h"
#include "results/FilmRecord.h"

namespace kvx {

struct ResultsState {
  // Box, BoxSummary and BoxPlayByPlay(1..2) as the last save or load left them.
  std::unique_ptr<BoxScore> Records = std::make_unique<BoxScore>();

  // Date and playoff values of the game that the game state does not carry.
  int SeasonYear = 0;  // 0: the schedule's season year (or the home team's)
  int IntensityLevel = 0;
  int PlayoffRound = 0;
  int SeriesGame = 0;
  std::string GameDateText;

  // Modes of LoadBoxScore: KeepBox "Y" skips the play-by-play records; BoxForWeb 1
  // leaves the players' injuries and availability alone.
  // The program's folder in Windows form; its drive holds the all-time record book.
  std::string GameFolder;

  std::string KeepBox = "N";
  int BoxForWeb = 0;

  // Working values of the post-game processing.
  int BoxMarker = 0;   // the winning side (0 for a tie)
  int BoxMarker2 = 0;  // the losing side
  PerSide<int> TeamAssists;
  std::string StatusText;
  int ResultCount = 0;               // records of "SCORES"; after a game the one written
  std::string AutoplayDaily = "Y";  // "N" once a game with a human coach ends the autoplay queue
  std::string InjuryText;  // the injury line of the text box score
  PerSide<int> InjuredCount;
  PerPlayer<int> PaceInjured;

  // Injury words by code, built at first use.
  std::unique_ptr<NameTables> Names;

  // The game film: one record per presented play (FilmCount in the game state).
  std::vector<FilmRecord> Film;
};

}  // namespace kvx
