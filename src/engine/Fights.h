#pragma once
// Fights: the chance of a fight in the outcome table, the choice of the
// fighters, the narration of the fights and the penalties that follow them.

namespace kvx {

struct Game;

// Sets FightWeight (0..750 per mille) while the outcome weights are built; may
// set Grudge, clear FaceoffTension and clear CoincidentalWeight.
void RateFightChance(Game& game);

// Chooses the fighters of the FightCount fights of the play from the skaters
// on the ice (nothing in manual entry). A side without an eligible skater has
// no fighter in that fight.
void PickFighters(Game& game);

// Narrates the fights of the play, decides the winners, moves the momentum,
// may hurt a loser and may start a second fight. The penalty assessment
// (DescribePenalty) calls it before it assesses the fighters.
void DescribeFight(Game& game);

// The fight-specific steps of one fighter's assessment (the fighter at on-ice
// position `position` of `side`), called by DescribePenalty after his major is
// set and told: third-fight and instigator marks, misconduct, the fight's own
// statistics. The common statistics, summary and log are the assessment's.
void AssessFighter(Game& game, int side, int position);

// The fight-specific steps after every fighter has been assessed (called by
// DescribePenalty): bench-clearing brawl, fighting lines, misconducts of
// skaters who stayed out, the brawl's penalties and the goalies' fight.
void FinishFightPenalties(Game& game);

}  // namespace kvx
