/*
 * Hangs the modal showing of the two coaching windows on the game screen's hooks. Each hook
 * fetches its window when it runs, and holds the UI context and the app by reference, so both must
 * outlive it.
 */
#include "coachingwindows/CoachingWindows.h"

#include "coachingwindows/QuickSub.h"
#include "coachingwindows/StartingLineups.h"
#include "presentation/GameScreenDisplay.h"

namespace kvx {

void UseCoachingWindows(RkGamescreen& screen, ui::UiContext& ui, App& app) {
  screen.Hooks.ShowStartingLineups = [&ui, &app] { ui.Get<RkStartingLineups>(app).Show(true); };
  screen.Hooks.ShowQuickSub = [&ui, &app] { ui.Get<RKQUICKSUB>(app).Show(true); };
}

void UseCoachingWindows(GameScreenDisplay& display, ui::UiContext& ui, App& app) {
  // Copied before ScreenMade is replaced, so a handler set earlier still runs, and runs first.
  auto before = display.ScreenMade;
  display.ScreenMade = [before, &ui, &app](RkGamescreen& screen) {
    if (before) before(screen);
    UseCoachingWindows(screen, ui, app);
  };
  if (RkGamescreen* made = ui.Peek<RkGamescreen>()) UseCoachingWindows(*made, ui, app);
}

}  // namespace kvx
