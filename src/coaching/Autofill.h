#pragma once
// Filling a team's lines and depth charts automatically: the depth charts rank
// players by ratings and real-season usage; the line fill puts the best player
// who may still go there into every empty position of the units, and rebuilds
// the extra-attacker and shoot-out orders. Both work on the loaded team of
// side sides.Side (team sides.TeamNo) and need no game; the caller saves the
// team when it wants the result kept.

#include "league/LoadTeam.h"

namespace kvx {

struct GameSides;
struct LeagueData;

// Depth charts (ranks 10 top .. 1, 0 unranked).
void AutofillEvenStrengthDepth(LeagueData& league, GameSides& sides);  // C, LW, RW
void AutofillDefenseDepth(LeagueData& league, GameSides& sides);
void AutofillGoalieDepth(LeagueData& league, GameSides& sides);
void AutofillPowerPlayDepth(LeagueData& league, GameSides& sides);
void AutofillPenaltyKillDepth(LeagueData& league, GameSides& sides);

// Line units and orders; existing unit places are kept.
void AutofillAllLines(LeagueData& league, GameSides& sides);
void AutofillForwardLines(LeagueData& league, GameSides& sides);
void AutofillDefensePairs(LeagueData& league, GameSides& sides);
void AutofillExtraAttackers(LeagueData& league, GameSides& sides);
void AutofillShootout(LeagueData& league, GameSides& sides);

// The team load with the real autofill; the other team-load services stay the
// stand-ins until their work lands.
class CoachingTeamLoadServices : public PlaceholderTeamLoadServices {
 public:
  void AutofillEvenStrengthDepth(LeagueData& league, GameSides& sides) override;
  void AutofillDefenseDepth(LeagueData& league, GameSides& sides) override;
  void AutofillPowerPlayDepth(LeagueData& league, GameSides& sides) override;
  void AutofillPenaltyKillDepth(LeagueData& league, GameSides& sides) override;
  void AutofillGoalieDepth(LeagueData& league, GameSides& sides) override;
  void AutofillAllLines(LeagueData& league, GameSides& sides) override;
  void AutofillForwardLines(LeagueData& league, GameSides& sides) override;
  void AutofillDefensePairs(LeagueData& league, GameSides& sides) override;
  // The computer's default coaching settings of a team built without them.
  void SetDefaultCoachStrategy(LeagueData& league, GameSides& sides) override;
  // The game roster limits and the players' availability for the date.
  void SetGameRosterLimits(LeagueData& league, GameSides& sides) override;
  void UpdatePlayerAvailabilityForDate(LeagueData& league, GameSides& sides, int slot) override;
  void CountActivePlayersForGame(LeagueData& league, GameSides& sides, RandomState& random) override;
};

}  // namespace kvx
