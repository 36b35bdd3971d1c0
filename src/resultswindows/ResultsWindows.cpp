/*
 * Hooks the game-finished dialog into the display; ui and app must outlive the hook.
 */
#include "resultswindows/ResultsWindows.h"

#include "presentation/GameScreenDisplay.h"

namespace kvx {

void UseResultsWindows(GameScreenDisplay& display, ui::UiContext& ui, App& app) {
  display.ShowGameDone = [&ui, &app] { ShowGameDoneDialog(ui, app); };
}

}  // namespace kvx
