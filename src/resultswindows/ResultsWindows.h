#pragma once
// How the rest of the program opens the windows of results. The game screen's
// display and the results share no header (both name a film capacity), so this
// one names their types only.

namespace kvx {

struct App;
class GameScreenDisplay;
namespace ui {
class UiContext;
}

// The game-finished dialog for the game in app.State, as the end of a game asks for it.
void ShowGameDoneDialog(ui::UiContext& ui, App& app);
// Lets the game screen's display open the windows of results for the app's game.
void UseResultsWindows(GameScreenDisplay& display, ui::UiContext& ui, App& app);

}  // namespace kvx
