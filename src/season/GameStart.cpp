#include "season/GameStart.h"

#include "league/LoadTeam.h"

namespace kvx {

void LoadSideTeam(App& app, int side, int teamNo, const std::string& folder) {
  LeagueData& league = *app.League;
  const std::string chosen = league.LeagueFolder;
  if (!folder.empty()) league.LeagueFolder = folder;
  GameState& s = *app.State;
  s.Side = side;
  s.TeamNo = teamNo;
  try {
    LoadTeam(app.Files, league, s, app.Random, app.Tables, *app.TeamLoad);
  } catch (...) {
    league.LeagueFolder = chosen;
    throw;
  }
  league.LeagueFolder = chosen;
}

void ShowGameScreen(App& app) {
  // The game screen answers through the game's display; without one (instant
  // games, tests) the game goes on headless.
  app.Display->ShowGameScreenModal();
}

}  // namespace kvx
