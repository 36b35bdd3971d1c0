#pragma once
// A game between two teams of the fictional league fixture, coached by the
// computer on both sides, without windows, with the real coaching services.

#include <memory>
#include <string>

#include "coaching/Autofill.h"
#include "coaching/CoachingServices.h"
#include "engine/Game.h"
#include "engine/GamePreparation.h"
#include "fixtures/LeagueFixture.h"
#include "league/HistoricalTables.h"
#include "league/LoadTeam.h"
#include "league/TeamStore.h"

namespace kvx::test {

struct CoachGame {
  LeagueFixture fixture;
  std::unique_ptr<GameState> state = std::make_unique<GameState>();
  RandomState random;
  std::unique_ptr<SetupRecord> setup = std::make_unique<SetupRecord>();
  HeadlessDisplay display;
  CoachingServices services;
  Game game{*state, fixture.League(), random, fixture.Files(), *setup, display, services};

  CoachGame(const std::string& name, std::uint64_t seed, int visitors = 1, int home = 2)
      : fixture(name), random(seed) {
    // The fixture writes no rules: three periods of twenty minutes, a five-minute
    // overtime and a three-round shootout.
    LeagueRules& rules = fixture.League().Rules;
    rules.Periods = 3;
    rules.Minutes = 20;
    rules.OTLength = 1;
    rules.ShootOut = 1;
    LoadAllTeams(fixture.Files(), fixture.League());
    HistoricalTables tables;
    CoachingTeamLoadServices loadServices;
    const int teams[3] = {0, visitors, home};
    for (int side = 1; side <= 2; ++side) {
      state->Side = side;
      state->TeamNo = teams[side];
      LoadTeam(fixture.Files(), fixture.League(), *state, random, tables, loadServices);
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
