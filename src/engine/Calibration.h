#pragma once
// Calibration against real statistics: play by play, what players and teams
// have done so far in the replay season is compared with their real season,
// and the shot weight, the zone-entry weight, the goal chance, the goal weight
// and the penalty weight are nudged toward the real figures. The rules' usage
// penalties make a player used beyond a share of his real games less effective.
// Each routine is one step of the outcome weights, called at its place there.

namespace kvx {

struct Game;
struct GameState;

// What several steps of one play ask of the two teams, read once by the
// caller: the two teams are of one season, the side with the puck is a draft
// team, the game is an exhibition or a playoff game, and how the close-game
// test comes out when the score gap and the period settle it whatever its
// draws give (1 passes, 0 fails, -1 a draw decides). Nothing changes the
// score or the period while a play's weights are made.
struct CalibrationTeams {
  bool SameEra = false;
  bool DraftWithPuck = false;
  bool ExhibitionOrPlayoff = false;
  signed char CloseGame = -1;
};
CalibrationTeams CalibrationTeamsOf(Game& game);

// Power-play and short-handed shooters of the side with the puck.
void CalibratePowerPlayShooters(Game& game, const CalibrationTeams& teams);
// Usage penalties of the defending goalie, the carrier and the defending skaters.
void ApplyUsagePenalties(Game& game);
// Shot rate of the skaters of the side with the puck.
void CalibrateSkaterShotRates(Game& game, const CalibrationTeams& teams);
// Shots on goal of one random skater of either side.
void CalibrateRandomSkaterShots(Game& game, const CalibrationTeams& teams);
// Power play of the era of the goalie of the side with the puck.
void CalibrateEraPowerPlay(Game& game);
// Scoring rate of the carrier on the goal chance.
void CalibrateCarrierScoring(Game& game, const CalibrationTeams& teams);
// Won-lost records of both teams against their real records.
void CalibrateTeamRecords(Game& game, const CalibrationTeams& teams);
// Goal rate of the carrier on the goal weight, right after the shot split.
void CalibrateCarrierGoalRate(Game& game, const CalibrationTeams& teams);
// The defending players' penalty records against their real ones, on the
// weight of a penalty to the defending side.
void RegulatePenaltyRecord(Game& game, int& defPenaltyWeight);
// The rivalry boost of the three penalty weights and the fight weight.
void ApplyRivalryBoost(Game& game);

// The real short-handed goals of the game players of the side that had the
// puck when the play was set up. The set-up only notes the side: the sum is
// made when a short-handed test first asks for it, as most plays never do
// (nobody joins or leaves a game roster and real statistics stay as they are
// while a play is resolved, so the sum is what the set-up would have made).
int TeamShortHandedGoals(GameState& s);

// |score difference| <= RandomInt(2) or Period <= RandomInt(2); both are drawn.
bool CloseGameTest(Game& game);
// The same test with the outcome `teams` settled beforehand: when it is
// settled both draws are passed over.
bool CloseGameTest(Game& game, const CalibrationTeams& teams);

}  // namespace kvx
