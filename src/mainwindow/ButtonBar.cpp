/*
 * Spreads the captioned buttons over the window in one row. MainButtonCaptions gives the texts,
 * CaptionWeight turns each into a relative width, and LayOutButtonBar makes positions from these.
 */
#include "mainwindow/ButtonBar.h"

namespace kvx {

const std::array<std::string, kMainButtons>& MainButtonCaptions() {
  static const std::array<std::string, kMainButtons> captions = {
      "Play",  "Exhibition", "Rosters",      "Coach/GM", "Draft",       "Standings", "Compare", "Team Stats", "Leaders",
      "Database", "Encyclopedia", "Rules", "Reset Tools", "", "Setup", "Season", "Exit"};
  return captions;
}

double CaptionWeight(std::string_view c) {
  if (c == "Play" || c == "Rosters" || c == "Compare" || c == "Setup" || c == "Season" || c == "Legacy" || c == "Rules")
    return 0.9;
  if (c == "Encyclopedia" || c == "League Tools" || c == "Reset Tools" || c == "Team Stats") return 1.2;
  if (c == "Coach/GM" || c == "Coach/GM Tools") return 1.25;
  if (c == "Exit") return 0.75;
  return 1.0;
}

std::array<ButtonPlace, kMainButtons> LayOutButtonBar(double windowWidth, double windowHeight,
                                                       const std::array<std::string, kMainButtons>& captions) {
  std::array<ButtonPlace, kMainButtons> place{};
  const double u = 0.007 * windowHeight;
  // The weights of the seventeen captions add up to 17, and 8.5 u covers the left margin u plus
  // fifteen gaps of 0.5 u, so the last button ends at the window's right edge. A changed weight
  // must be balanced by another.
  for (int i = 0; i < kMainButtons; ++i) place[i].Width = CaptionWeight(captions[i]) * (windowWidth - 8.5 * u) / 17;
  // Button 13 takes no room, so its width is shared out among the other sixteen.
  const double spare = place[13].Width / 16;
  for (int i = 0; i < kMainButtons; ++i)
    if (i != 13) place[i].Width += spare;
  place[0].Left = u;
  place[0].Top = 0.5 * u;
  place[0].Placed = true;
  int previous = 0;
  for (int i = 1; i < kMainButtons; ++i) {
    if (i == 13) continue;
    place[i].Left = place[previous].Left + place[previous].Width + 0.5 * u;
    place[i].Top = place[0].Top;
    place[i].Placed = true;
    previous = i;
  }
  return place;
}

}  // namespace kvx
