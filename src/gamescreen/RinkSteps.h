#pragma once
// The steps of the refresh that draw the rink: the rink picture, its scroll,
// the formations that place the players, their labels and photos, the puck,
// the shooter card, the penalty clocks and the statistics grids of the tabs.
// The refresh calls them in its order; the rink display fills them in.

namespace kvx {

class RkGamescreen;

namespace rink {

void LoadRinkImage(RkGamescreen& screen);
void DisplayCoachingPanel(RkGamescreen& screen);
void ScrollRink(RkGamescreen& screen);
void SetFormation(RkGamescreen& screen);
void PlaceSkaters(RkGamescreen& screen);
void DisplayGuysOnTheIce(RkGamescreen& screen);
void DisplayShooterCard(RkGamescreen& screen);
void DisplayPenaltyClocks(RkGamescreen& screen);
void DisplayOnIceStats(RkGamescreen& screen);
void PlacePuck(RkGamescreen& screen);
void ShowLeagueLogo(RkGamescreen& screen);

}  // namespace rink
}  // namespace kvx
