// PLACEHOLDER (rink display): the rink picture, formations, labels, photos,
// puck, shooter card, penalty clocks, coaching panel and statistics grids are
// drawn by the rink display and the game screen's later panels. Until they
// land each step leaves the rink area as the layout drew it.

#include "gamescreen/RinkSteps.h"

namespace kvx::rink {

void LoadRinkImage(RkGamescreen&) {}
void DisplayCoachingPanel(RkGamescreen&) {}
void ScrollRink(RkGamescreen&) {}
void SetFormation(RkGamescreen&) {}
void PlaceSkaters(RkGamescreen&) {}
void DisplayGuysOnTheIce(RkGamescreen&) {}
void DisplayShooterCard(RkGamescreen&) {}
void DisplayPenaltyClocks(RkGamescreen&) {}
void DisplayOnIceStats(RkGamescreen&) {}
void PlacePuck(RkGamescreen&) {}
void ShowLeagueLogo(RkGamescreen&) {}

}  // namespace kvx::rink
