#pragma once
// The player passes of a team load: one-time repairs of old records (marker
// groups whose defaults need the team, the generator or the name tables), range
// limits, and a few values derived from real-life statistics (form, durability,
// a goalie's limit of consecutive starts, the enforcer flag) together with the
// game-plan defaults that depend on the players. Each works on side sides.Side
// and team sides.TeamNo; a slot "of the team" is one whose player's Team equals
// TeamNo (other slots keep an earlier load's players).

#include "league/HistoricalTables.h"
#include "league/LeagueState.h"
#include "league/Random.h"

namespace kvx {

// Applies the context-free marker group of `marker` (from PlayerMarkerGroups) to
// every player of the team that lacks it.
void ApplyPlayerMarker(GameSides& sides, std::uint8_t PlayerRecord::*marker);

// The photo name a player gets when his own is missing or wrong: last name,
// "_", first name, ".jpg", cut so that the extension fits the 25-character field.
std::string StandardPhotoName(const PlayerRecord& player);

// Right after a roster player is read (the slot's roster entry is above 0).
void RepairPlayerOnRead(LeagueData& league, GameSides& sides, RandomState& random, const HistoricalTables& tables,
                        int slot);
// For every slot after its availability is set.
void RepairPlayerAfterAvailability(GameSides& sides, int slot);
// Active defencemen of the game plan from the season year and the defencemen.
void SetActiveDefencemen(LeagueData& league, GameSides& sides);
// Hat tricks, goalie pull after goals, real-life team, pull marker: every slot.
void RepairPullAndRealLifeTeam(LeagueData& league, GameSides& sides);
// Players who missed real games are made absent by chance (injury rule 2, game in progress).
void DrawRealLifeAbsences(LeagueData& league, GameSides& sides, RandomState& random);
// Availability days beyond the end of their month.
void LimitAvailabilityDays(GameSides& sides);
// Known absences of listed teams of 1970, rating limits, the listed left wings of 2010.
void ApplyKnownAbsencesAndRatingLimits(LeagueData& league, GameSides& sides, const HistoricalTables& tables);
// Three-man units moved to their own fields (marker 111).
void MoveThreeManUnits(GameSides& sides);
// High-minute forwards of line 1 also placed on line 4 (game-plan marker 55).
void DoubleFourthLine(LeagueData& league, GameSides& sides);
// Tendencies, short names, offence and defence limits: every slot.
void RepairTendenciesAndNames(GameSides& sides);
// Possible games and durability, then the goalies' limit of consecutive starts.
void ComputeDurability(LeagueData& league, GameSides& sides);
// The enforcer flag from the real penalty rate (marker 55).
void SetEnforcers(LeagueData& league, GameSides& sides);
// Hit against Defense for the listed season years (marker 99).
void CorrectHittingOfListedSeasons(GameSides& sides);
// FaceoffTaker of the game plan from the team's busiest faceoff man (marker 77).
void SetFaceoffTaker(LeagueData& league, GameSides& sides);

void SetDefaultPlayerOptions(GameSides& sides, int playerIndex);
// PlayerNames of all 50 slots: the last name, or first and last when two share it.
void BuildShortPlayerNames(GameSides& sides);

}  // namespace kvx
