// The engine's display requests answered by the game screen.

#include "presentation/GameScreenDisplay.h"

#include "gamescreen/RinkSteps.h"

namespace kvx {

bool GameScreenDisplay::GameScreenVisible() const {
  // Peek is used because Screen() would make the window merely to answer the question.
  const auto* screen = ui_.Peek<RkGamescreen>();
  return screen != nullptr && screen->Visible();
}

void GameScreenDisplay::SetGameScreenBusy(bool busy) { Screen().SetMousePointer(busy ? ui::vbHourglass : ui::vbDefault); }
void GameScreenDisplay::HidePlayCallPanels() { Screen().HideAllPanels(); }
void GameScreenDisplay::DisplayScoreboard() { Screen().DisplayScoreboard(); }
void GameScreenDisplay::DisplayTeamGrids() { Screen().DisplayTeamGrids(); }
void GameScreenDisplay::LoadRinkImage() { rink::LoadRinkImage(Screen()); }
void GameScreenDisplay::RefreshGameScreen() { Screen().RefreshGameScreen(); }
void GameScreenDisplay::ShowGameScreenModal() { Screen().Show(true); }
void GameScreenDisplay::HideGameScreen() { Screen().Hide(); }
void GameScreenDisplay::StopPlateTimer() { Screen().PlateTimer.SetEnabled(false); }
void GameScreenDisplay::HideLineChangePendingLabel() { Screen().LineChangePendingLabel.SetVisible(false); }

void GameScreenDisplay::ShowLineChangePendingLabel(std::string_view caption) {
  RkGamescreen& screen = Screen();
  ui::Label& label = screen.LineChangePendingLabel;
  const int side = game_->State.OffenseSide == 2 ? 2 : 1;
  // Auto-size and caption come before the move, since the centring reads the label's resulting
  // size. With the ice at 100 and 600 wide, a label 200 wide goes to 100 + 400 / 2 = 300.
  label.SetAutoSize(true);
  label.SetCaption(std::string(caption));
  label.SetForeColor(screen.TeamLabel(side).ForeColor());
  label.SetBackColor(screen.TeamLabel(side).BackColor());
  const ui::Image& ice = screen.IceImage;
  const double left = ice.Left() + (ice.Width() - label.Width()) / 2;
  // On the horizontal rink the label sits just above the bottom boards; on
  // the vertical one at the top.
  const double top = game_->Setup.ScreenLayout == 1 ? 0.0 : ice.Top() + ice.Height() - 20 - label.Height();
  label.Move(left, top);
  label.SetVisible(true);
}

void GameScreenDisplay::SetClockLabels(std::string_view text) {
  Screen().ClockLabel.SetCaption(std::string(text));
  Screen().ExtraPbpHeader.SetCaption(std::string(text) + "   ");
}

void GameScreenDisplay::SwapOnIceNameLabels(int side, int position1, int position2) {
  RkGamescreen& screen = Screen();
  // The labels are numbered 1 to 6 for side 1 and 7 to 12 for side 2, so positions 1 and 3 of side
  // 2 are labels 7 and 9. An index outside 1 to 12 changes nothing.
  const int a = position1 + 6 * (side - 1), b = position2 + 6 * (side - 1);
  if (a < 1 || a > 12 || b < 1 || b > 12) return;
  const std::string first = screen.oLab(a).Caption();
  screen.oLab(a).SetCaption(screen.oLab(b).Caption());
  screen.oLab(b).SetCaption(first);
}

// The kvx:: qualifier is needed: the member of the same name hides the free function.
void GameScreenDisplay::ShowPlayByPlay() { kvx::ShowPlayByPlay(Screen(), *game_, Presentation); }

void GameScreenDisplay::MessageBox(std::string_view text, std::string_view title) {
  ui_.MsgBox(std::string(text), ui::vbOKOnly, std::string(title));
}

void GameScreenDisplay::ShowReport() {
  // The hook may be unset, and calling an empty std::function throws. ShowGameDoneWindow guards
  // its hook likewise.
  if (ShowReportWindow) ShowReportWindow();
}

void GameScreenDisplay::ShowGameDoneWindow() {
  if (ShowGameDone) ShowGameDone();
}

}  // namespace kvx
