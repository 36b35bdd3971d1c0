#pragma once
// The game as the windows show it: the game screen answers the engine's
// display requests, and the play presentation shows each play on it.
//
// GameScreenSession puts one game on a windows context: the display, the game
// context the engine routines take, and the game screen (made on first use).

#include <functional>

#include "engine/Game.h"
#include "gamescreen/RkGamescreen.h"
#include "platform/ui/Context.h"
#include "presentation/PlayPresentation.h"

namespace kvx {

class GameScreenDisplay : public GameDisplay {
 public:
  explicit GameScreenDisplay(ui::UiContext& ui) : ui_(ui) {}
  void Bind(Game& game) { game_ = &game; }
  RkGamescreen& Screen() {
    const bool made = ui_.Peek<RkGamescreen>() != nullptr;
    RkGamescreen& screen = ui_.Get<RkGamescreen>(*game_);
    if (!made && ScreenMade) ScreenMade(screen);
    return screen;
  }
  // Called once with the game screen when the display makes it.
  std::function<void(RkGamescreen&)> ScreenMade;
  PresentationState Presentation;
  // Windows of other work the game opens (report viewer, game-finished window).
  std::function<void()> ShowReportWindow;
  std::function<void()> ShowGameDone;

  bool GameScreenVisible() const override;
  void SetGameScreenBusy(bool busy) override;
  void SetGameSetupBusy(bool) override {}
  void HidePlayCallPanels() override;
  void DisplayScoreboard() override;
  void DisplayTeamGrids() override;
  void LoadRinkImage() override;
  void RefreshGameScreen() override;
  void ShowGameScreenModal() override;
  void HideGameScreen() override;
  void StopPlateTimer() override;
  void HideLineChangePendingLabel() override;
  void ShowLineChangePendingLabel(std::string_view caption) override;
  void SetClockLabels(std::string_view text) override;
  void SwapOnIceNameLabels(int side, int position1, int position2) override;
  std::string ManualEntryTimeText() const override { return {}; }
  int ManualEntryFaceoffWinner() const override { return 1; }
  bool AutoplayWindowVisible() const override { return false; }
  void ShowPlayByPlay() override;
  void MessageBox(std::string_view text, std::string_view title) override;
  void ShowReport() override;
  void ShowGameDoneWindow() override;
  void SetNetFrameScore(std::string_view) override {}
  void SendUpdate() override {}
  void SendPeerMessage(std::string_view) override {}

 private:
  ui::UiContext& ui_;
  Game* game_ = nullptr;
};

struct GameScreenSession {
  GameScreenSession(ui::UiContext& ui, GameState& state, LeagueData& league, RandomState& random, const HostPaths& files,
                    SetupRecord& setup, EngineServices& services)
      : Display(ui), Context{state, league, random, files, setup, Display, services} {
    Display.Bind(Context);
  }
  GameScreenDisplay Display;
  Game Context;
  RkGamescreen& Screen() { return Display.Screen(); }
};

}  // namespace kvx
