#pragma once
// The application object: it owns the state of one session and hands it to the
// routines by reference. Nothing else in the program keeps state of its own, so
// two sessions (two games, in tests) can live side by side in one process.

#include <memory>

#include "descriptions/PhraseTable.h"
#include "coaching/Autofill.h"
#include "coaching/CoachingServices.h"
#include "engine/Game.h"
#include "engine/GameDisplay.h"
#include "engine/GameState.h"
#include "league/HistoricalTables.h"
#include "league/LeagueState.h"
#include "league/Random.h"
#include "league/SetupState.h"
#include "mainwindow/WindowsState.h"
#include "platform/files/HostPaths.h"
#include "platform/print/Printer.h"
#include "platform/shell/Shell.h"
#include "results/ResultsServices.h"

namespace kvx {

struct App {
  explicit App(std::filesystem::path dataRoot = {}) : Files(std::move(dataRoot)) { Random.SeedFromClock(); }

  HostPaths Files;                                                   // stored paths -> host paths
  std::unique_ptr<SetupState> Setup = std::make_unique<SetupState>();  // preferences, folders
  std::unique_ptr<LeagueData> League = NewLeagueData(); // the open league
  std::unique_ptr<GameState> State = NewGameState();    // the game being played
  RandomState Random;                                                // the one generator
  std::unique_ptr<PhraseTable> Phrases = std::make_unique<PhraseTable>(); // play-description phrases
  std::unique_ptr<WindowsState> Windows = std::make_unique<WindowsState>();  // the open windows

  // What games of this session run with: the routines of the other areas, the
  // team-load helpers and tables, and the windows around a game. Without a game
  // screen the display answers headless (instant games).
  std::unique_ptr<ResultsServices> Services = std::make_unique<ResultsServices>();
  std::unique_ptr<CoachingTeamLoadServices> TeamLoad = std::make_unique<CoachingTeamLoadServices>();
  HistoricalTables Tables;
  HeadlessDisplay Headless;
  GameDisplay* Display = &Headless;

  // How documents and pages reach the desktop's handlers, and where printing goes;
  // tests record the launches and print to a file.
  std::unique_ptr<shell::Launcher> Launcher = std::make_unique<shell::SystemLauncher>();
  print::PrinterOutput PrintTo;

  // The context of the game in State, for the engine and coaching routines.
  Game MakeGame() { return Game{*State, *League, Random, Files, Setup->Setup, *Display, *Services}; }
};

}  // namespace kvx
