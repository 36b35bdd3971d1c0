#pragma once
// The defending skaters named in a play: who blocks the shot, who delivers the
// hit, who takes the puck away, who covers the puck carrier, any defender for
// the descriptions, and the new carrier of the side that has won the puck.
//
// Each picks a random on-ice position and accepts its skater on a real-life
// rate. Every search is bounded: a side with nobody eligible on the ice gets the
// routine's fallback (usually the first eligible skater, else nobody, slot 0)
// instead of hanging the game.

namespace kvx {

struct Game;

// ShotBlockerSlot, BlockerName and ManualChoice (his on-ice position). Keeps a
// blocker entered by hand (ManualResult 1 with ShotBlockerSlot set).
void FindShotBlocker(Game& game);
// PenalizedSlot and PenalizedName: the defender who delivers the hit, by a
// weighted draw. Keeps a hitter entered by hand.
void FindHitter(Game& game);
// ManualSlot, ManualName and TakeawaySlot (his on-ice position): the defender
// who takes the puck away; he must have his stick. Keeps a taker entered by hand.
void FindTakeawayPlayer(Game& game);
// SearchSlot, OnIceChoice and CoveringDefenderName: the defender facing the
// puck carrier, mostly a defenceman, the carrier's shadow when he has one.
void FindCoveringDefender(Game& game);
// RandomDefenderName: any defender, mostly a defenceman.
void FindRandomDefender(Game& game);
// The new puck carrier of TakeawaySide: CarrierSlot, CarrierName, CallEntry,
// AssistCandidate, DescSlot and DescEntry.
void PickTakeawayPlayer(Game& game);

}  // namespace kvx
