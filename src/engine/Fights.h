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
// may hurt a loser and may start a second fight.
void DescribeFight(Game& game);

// The fight-specific steps of one fighter's assessment (the fighter at on-ice
// position `position` of `side`): major, third-fight and instigator marks,
// misconduct, statistics.
void AssessFighter(Game& game, int side, int position);

// The fight-specific steps after every fighter has been assessed: bench-
// clearing brawl, fighting lines, misconducts of skaters who stayed out, the
// brawl's penalties and the goalies' fight.
void FinishFightPenalties(Game& game);

// The whole fight of a play whose PenaltyEvent is 2: narration, every marked
// fighter, the closing steps. The writer's fight branch and the after-whistle
// scuffle call it after PickFighters. When the penalty assessment
// (DescribePenalty) takes fights over, it calls DescribeFight where it narrates,
// AssessFighter in place of its own box and statistics steps for each fighter,
// and FinishFightPenalties after every offender; this routine then goes.
void AssessFight(Game& game);

}  // namespace kvx
