#pragma once
// The context every engine routine takes: references to the state of the game
// and to what it reads or calls around it. One Game per game in play; two games
// can run side by side because nothing here is shared.
//
//   State     the game being played (also its two sides and their players)
//   League    the open league: teams, game plans, rules, era table, players
//   Random    the session's generator; every random decision draws from it
//   Files     host paths of the stored Windows paths
//   Setup     the user's preferences (narrator, box-score display, computer option)
//   Display   the windows around the game (HeadlessDisplay when there are none)
//   Services  coaching, roster, results and description routines of other work

#include "engine/EngineServices.h"
#include "engine/GameDisplay.h"
#include "engine/GameState.h"
#include "league/LeagueState.h"
#include "league/Random.h"
#include "league/SetupRecord.h"
#include "platform/files/HostPaths.h"

namespace kvx {

// The edition year of the program (the set-up file is named after it).
constexpr int kEditionYear = 2026;

struct Game {
  GameState& State;
  LeagueData& League;
  RandomState& Random;
  const HostPaths& Files;
  SetupRecord& Setup;
  GameDisplay& Display;
  EngineServices& Services;

  [[gnu::always_inline]] int RandomInt(int n) { return kvx::RandomInt(Random, n); }
  [[gnu::always_inline]] double Rnd() { return Random.Rnd(); }
  // Whether the current shot's path is read: by its video entry, or without
  // one (entry 0) by the narrated sentence, which needs the game screen. A game
  // nobody watches has neither, and its video list stays empty.
  bool ShotPathRead() const { return State.VideoLine > 0 || Display.GameScreenVisible(); }
};

}  // namespace kvx
