#pragma once
// A small game for engine tests: two teams of six players (three forwards, two
// defencemen, a goalie) on the ice, the default rules of 3 periods of 20 minutes,
// no windows and the placeholder neighbour services.

#include <memory>

#include "engine/Game.h"

namespace kvx::test {

struct EngineFixture {
  std::unique_ptr<GameState> state = NewGameState();
  std::unique_ptr<LeagueData> league = NewLeagueData();
  RandomState random{7};
  HostPaths files;
  std::unique_ptr<SetupRecord> setup = std::make_unique<SetupRecord>();
  HeadlessDisplay display;
  PlaceholderServices services;
  Game game{*state, *league, random, files, *setup, display, services};

  EngineFixture() {
    LeagueRules& r = league->Rules;
    r.Periods = 3;
    r.Minutes = 20;
    const char* cities[3] = {"", "Avalon", "Brixton"};
    const char* abbrevs[3] = {"", "AVA", "BRX"};
    for (int side = 1; side <= 2; ++side) {
      const int team = side * 10;
      league->Teams(team).InUse = 1;
      league->Teams(team).City = cities[side];
      league->Teams(team).Abbrev = abbrevs[side];
      league->Teams(team).SeasonYear = 2010;
      state->SideTeam(side) = team;
      state->SideCoach(side) = "C";
      for (int k = 1; k <= 6; ++k) {
        PlayerRecord& p = state->SidePlayers(side, k);
        p.Team = static_cast<std::int16_t>(team);
        p.Position(k <= 3 ? k : (k <= 5 ? 4 : 5)) = 1;
        p.LastName = "Player" + std::to_string(side) + std::to_string(k);
        p.FirstName = "First";
        p.Year = 2010;
        p.Faceoff = 5;
        state->PlayerNames(side, k) = p.LastName.Text();
        state->Stamina(side, k) = 100;
        state->ExpectedShift(side, k) = 100;
        state->OnIce(side, k) = k;
      }
      state->GoalieSlot(side) = 6;
      state->Skaters(side) = 5;
      state->PlaySkaters(side) = 5;
    }
    state->Period = 1;
    state->ClockSeconds = 1200;
  }
};

}  // namespace kvx::test
