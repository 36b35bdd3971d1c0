#pragma once
// A game between two teams of the fictional league fixture, coached by the
// computer on both sides, without windows, with the real coaching services.

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "coaching/Autofill.h"
#include "coaching/CoachingServices.h"
#include "engine/Game.h"
#include "engine/GamePreparation.h"
#include "fixtures/GameRules.h"
#include "fixtures/LeagueFixture.h"
#include "league/HistoricalTables.h"
#include "league/LoadTeam.h"
#include "league/PlayerRepairs.h"
#include "league/TeamStore.h"

namespace kvx::test {

// Walks the players on the ice of both sides and notes the faults no game may
// show: a player of another team, a player in the box, a player twice on the
// ice. `more(side, position, slot)` adds a test's own checks: it returns the
// faults it finds for that player.
template <class More>
void CheckOnIce(const GameState& s, std::vector<std::string>& faults, More more) {
  for (int side = 1; side <= 2; ++side) {
    std::set<int> seen;
    for (int k = 1; k <= 6; ++k) {
      const int slot = s.OnIce(side, k);
      if (slot == 0) continue;
      const std::string where = "side " + std::to_string(side) + " position " + std::to_string(k) + " slot " +
                                std::to_string(slot) + " at " + s.CurrentPlayState.Text();
      if (!s.IsGamePlayer(side, slot)) faults.push_back("not a player of the side: " + where);
      if (s.InBox(side, slot) == 1) faults.push_back("in the box: " + where);
      for (const std::string& fault : more(side, k, slot)) faults.push_back(fault + ": " + where);
      if (!seen.insert(slot).second) faults.push_back("twice on the ice: " + where);
    }
  }
}

struct CoachGame {
  LeagueFixture fixture;
  std::unique_ptr<GameState> state = NewGameState();
  RandomState random;
  std::unique_ptr<SetupRecord> setup = std::make_unique<SetupRecord>();
  HeadlessDisplay display;
  CoachingServices services;
  Game game{*state, fixture.League(), random, fixture.Files(), *setup, display, services};

  CoachGame(const std::string& name, std::uint64_t seed, int visitors = 1, int home = 2)
      : fixture(name), random(seed) {
    test::UseCommonGameRules(fixture);
    HistoricalTables tables;
    CoachingTeamLoadServices loadServices;
    const int teams[3] = {0, visitors, home};
    for (int side = 1; side <= 2; ++side) {
      state->Side = side;
      state->TeamNo = teams[side];
      LoadTeam(fixture.Files(), fixture.League(), *state, random, tables, loadServices);
      // Loaded outside a game in progress: the display names a game's sides
      // have (the team chooser loads them with a game in progress) are built here.
      BuildShortPlayerNames(*state);
      state->SideCoach(side) = "C";
      state->ChosenCoach(side) = "C";
    }
    setup->Computer = 0;
    PrepareGame(game);
  }

  // Puts both sides' lines on the ice, as the opening faceoff would.
  void PutLinesOnIce() {
    state->CurrentPlayState = "FACEOFF-CENTER-1";
    for (int side = 1; side <= 2; ++side) {
      state->Side = side;
      services.ApplyDailyLineSet(game);
    }
    for (int side = 1; side <= 2; ++side) {
      state->Side = side;
      state->Skaters(1) = state->Skaters(2) = 5;
      services.SelectNextShiftUnits(game);
    }
  }
};

}  // namespace kvx::test
