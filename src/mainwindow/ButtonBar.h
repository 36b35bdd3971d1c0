#pragma once
// The main window's button bar: sixteen buttons under the menu bar, each as wide
// as its caption's weight asks, laid out from the window's size.

#include <array>
#include <string>
#include <string_view>

namespace kvx {

constexpr int kMainButtons = 17;  // MainCommand(0..16)

// The captions of MainCommand(0..16); button 13 has none and is never placed.
const std::array<std::string, kMainButtons>& MainButtonCaptions();

// The share of the bar a caption takes (1.0 for captions the table does not name).
double CaptionWeight(std::string_view caption);

struct ButtonPlace {
  double Left = 0, Top = 0, Width = 0;
  bool Placed = false;  // false for button 13, which keeps its place out of sight
};

// Places the buttons for a window of the given size (twips).
std::array<ButtonPlace, kMainButtons> LayOutButtonBar(double windowWidth, double windowHeight,
                                                       const std::array<std::string, kMainButtons>& captions);

}  // namespace kvx
