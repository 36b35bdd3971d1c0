#pragma once
// How the game screen opens the coaching windows around a game: the starting
// lineups before the opening faceoff and the quick substitution between plays.

namespace kvx {

struct App;
class GameScreenDisplay;
class RkGamescreen;
namespace ui {
class UiContext;
}

// Sets the game screen's hooks to the windows of the app's game.
void UseCoachingWindows(RkGamescreen& screen, ui::UiContext& ui, App& app);
// The same for the screen the display makes (now, or when it makes it).
void UseCoachingWindows(GameScreenDisplay& display, ui::UiContext& ui, App& app);

}  // namespace kvx
