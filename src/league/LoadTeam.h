#pragma once
// Loading a team into a game side: the team's sounds, record and game plan, the
// up to 50 players of its roster, the repairs of old records, the values derived
// for the game, the side's line units, and lines and depth charts built where a
// team has none yet. Every screen that needs a team with its players loads it
// this way, and every load reads the league files again. The changes reach the
// files only when the caller saves the team, except the game plan of a team
// whose roster changed, which is written here.

#include "league/HistoricalTables.h"
#include "league/LeagueState.h"
#include "league/Random.h"
#include "platform/files/HostPaths.h"

namespace kvx {

// What the team load needs from the roster, availability and coaching work.
// Each works on side sides.Side and team sides.TeamNo.
struct TeamLoadServices {
  virtual ~TeamLoadServices() = default;
  // DressLimit and ActiveCount2 of the side from the league rules.
  virtual void SetGameRosterLimits(LeagueData& league, GameSides& sides) = 0;
  // Events 0..7 of the team's arena sounds from the program-wide sound list.
  virtual void SetTeamDefaultArenaSounds(LeagueData& league, GameSides& sides) = 0;
  // Unavailable and AvailableToday of one slot for the side's date; leaves Found set.
  virtual void UpdatePlayerAvailabilityForDate(LeagueData& league, GameSides& sides, int slot) = 0;
  // The side's active-player counts; sets DressedCount to 1 while a game is in progress.
  virtual void CountActivePlayersForGame(LeagueData& league, GameSides& sides, RandomState& random) = 0;
  virtual void SetDefaultCoachStrategy(LeagueData& league, GameSides& sides) = 0;
  virtual void AutofillEvenStrengthDepth(LeagueData& league, GameSides& sides) = 0;
  virtual void AutofillDefenseDepth(LeagueData& league, GameSides& sides) = 0;
  virtual void AutofillPowerPlayDepth(LeagueData& league, GameSides& sides) = 0;
  virtual void AutofillPenaltyKillDepth(LeagueData& league, GameSides& sides) = 0;
  virtual void AutofillGoalieDepth(LeagueData& league, GameSides& sides) = 0;
  virtual void AutofillAllLines(LeagueData& league, GameSides& sides) = 0;
  virtual void AutofillForwardLines(LeagueData& league, GameSides& sides) = 0;
  virtual void AutofillDefensePairs(LeagueData& league, GameSides& sides) = 0;
  // The team's default line-specific strategies (side team SideTeam(Side)).
  virtual void DefaultLineStrategy(LeagueData& league, GameSides& sides) = 0;
};

// PLACEHOLDER stand-ins until the roster, availability and coaching work lands;
// each does the least the team load relies on (see the .cpp).
struct PlaceholderTeamLoadServices : TeamLoadServices {
  void SetGameRosterLimits(LeagueData& league, GameSides& sides) override;
  void SetTeamDefaultArenaSounds(LeagueData& league, GameSides& sides) override;
  void UpdatePlayerAvailabilityForDate(LeagueData& league, GameSides& sides, int slot) override;
  void CountActivePlayersForGame(LeagueData& league, GameSides& sides, RandomState& random) override;
  void SetDefaultCoachStrategy(LeagueData& league, GameSides& sides) override;
  void AutofillEvenStrengthDepth(LeagueData& league, GameSides& sides) override;
  void AutofillDefenseDepth(LeagueData& league, GameSides& sides) override;
  void AutofillPowerPlayDepth(LeagueData& league, GameSides& sides) override;
  void AutofillPenaltyKillDepth(LeagueData& league, GameSides& sides) override;
  void AutofillGoalieDepth(LeagueData& league, GameSides& sides) override;
  void AutofillAllLines(LeagueData& league, GameSides& sides) override;
  void AutofillForwardLines(LeagueData& league, GameSides& sides) override;
  void AutofillDefensePairs(LeagueData& league, GameSides& sides) override;
  void DefaultLineStrategy(LeagueData& league, GameSides& sides) override;
};

// Loads team sides.TeamNo (1..288; anything else does nothing) into side sides.Side.
void LoadTeam(const HostPaths& files, LeagueData& league, GameSides& sides, RandomState& random,
              const HistoricalTables& tables, TeamLoadServices& services);

}  // namespace kvx
