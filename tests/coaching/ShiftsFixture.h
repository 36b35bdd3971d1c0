#pragma once
// Games for the line-selection tests: the fictional league of four teams loaded
// for both sides (team load with the real autofill), prepared and started with
// the line routines of this work and no play-box loop, so a test drives the
// line changes itself. ThinRoster() strips a side down to a few players.

#include <memory>
#include <string>

#include "coaching/Autofill.h"
#include "coaching/DailyLines.h"
#include "coaching/Manpower.h"
#include "coaching/OnIce.h"
#include "coaching/Shifts.h"
#include "engine/Game.h"
#include "engine/GamePreparation.h"
#include "fixtures/LeagueFixture.h"
#include "league/HistoricalTables.h"
#include "league/LoadTeam.h"
#include "league/TeamStore.h"

namespace kvx::test {

// The engine's neighbour services with the real line routines.
struct LineServices : PlaceholderServices {
  void SelectNextShiftUnits(Game& game) override { kvx::SelectNextShiftUnits(game); }
  void ApplyDailyLineSet(Game& game) override { kvx::ApplyDailyLineSet(game); }
  void UpdateManpowerState(Game& game) override { kvx::UpdateManpowerState(game); }
};

struct ShiftsGame {
  LeagueFixture league;
  std::unique_ptr<GameState> state = NewGameState();
  RandomState random{20};
  std::unique_ptr<SetupRecord> setup = std::make_unique<SetupRecord>();
  HeadlessDisplay display;
  LineServices services;
  HistoricalTables tables;
  CoachingTeamLoadServices loadServices;
  Game game{*state, league.League(), random, league.Files(), *setup, display, services};

  explicit ShiftsGame(const std::string& name, int allComputer = 1) : league(name) {
    LeagueData& l = league.League();
    LoadAllTeams(league.Files(), l);
    l.Rules.Periods = 3;
    l.Rules.Minutes = 20;
    for (int side = 1; side <= 2; ++side) {
      state->Side = side;
      state->TeamNo = side;  // teams 1 and 2
      state->SideTeam(side) = side;
      LoadTeam(league.Files(), l, *state, random, tables, loadServices);
      state->SideCoach(side) = "C";
    }
    state->AllComputer = allComputer;
    state->GameInProgress = "Y";
    PrepareGame(game);
  }

  void Start() {
    StartGameFromCenterIce(game);
    state->GameStarted = "Y";
  }
  // The opening lines as the start puts them, also for a side the start would
  // refuse (a thin roster, as injuries and ejections leave one during a game).
  void PutOpeningLines() {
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
    state->GameStarted = "Y";
  }

  // Leaves side `side` with only the listed roster slots on its team.
  void ThinRoster(int side, std::initializer_list<int> keep) {
    for (int slot = 1; slot <= kRosterSlots; ++slot) {
      bool kept = false;
      for (int k : keep) kept = kept || k == slot;
      if (!kept) state->SidePlayers(side, slot).Team = 0;
    }
    state->WatchRoster(side);
  }

  // Every filled on-ice position of `side` holds an eligible player of the side, no one twice.
  ::testing::AssertionResult OnIceIsSound(int side) {
    GameState& s = *state;
    for (int p = 1; p <= 6; ++p) {
      const int slot = s.OnIce(side, p);
      if (slot == 0) continue;
      if (!s.IsGamePlayer(side, slot))
        return ::testing::AssertionFailure() << "side " << side << " position " << p << " holds slot " << slot
                                             << " of another team";
      if (s.InjuryState(side, slot) != 0 || s.Unavailable(side, slot) != 0 ||
          (s.InBox(side, slot) == 1 && slot != s.GoalieSlot(side)))
        return ::testing::AssertionFailure() << "side " << side << " position " << p << " holds unavailable slot " << slot;
      for (int q = 1; q < p; ++q)
        if (s.OnIce(side, q) == slot)
          return ::testing::AssertionFailure() << "side " << side << " slot " << slot << " twice";
    }
    return ::testing::AssertionSuccess();
  }
};

}  // namespace kvx::test
