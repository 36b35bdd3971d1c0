#pragma once
// How many skaters each side has on the ice (penalties, overtime unit sizes) and
// the check of a lineup that a human coach set on the game screen.

namespace kvx {

struct Game;
struct GameState;
struct LeagueData;

// Skaters, SkatersOnUnit, SideCounterF, StrengthText, and the positions each
// side's state does not use emptied.
void UpdateManpowerState(Game& game);
// Checks the lineup of the side about to play (OffenseSide, or ManualSideLoop in
// manual entry); leaves UserLinesSet = 1 only for a playable lineup.
void ValidateHumanLineup(Game& game);

// The overtime unit shape (1 or 2) of a side's team.
int OvertimeUnitShape(const GameState& s, const LeagueData& league, int side);
// True when on-ice position p (1..5) is used by a side with `own` skaters
// against `other` skaters (the unit shapes of the manpower states).
bool PositionInShape(int own, int other, int shape, int p);

}  // namespace kvx
