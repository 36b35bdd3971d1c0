#pragma once
// What the engine asks of the windows around a game: the game screen, the
// play presentation, message boxes and the internet peer. The engine never
// includes a window header; the game screen implements this interface, and
// HeadlessDisplay answers for instant games, tests and benchmarks.

#include <string>
#include <string_view>
#include <vector>

#include "platform/text/ShortText.h"

namespace kvx {

struct GameDisplay {
  virtual ~GameDisplay() = default;

  // ---- game screen ----
  virtual bool GameScreenVisible() const = 0;
  // Hourglass (true) or default pointer (false) on the game screen / the game set-up window.
  virtual void SetGameScreenBusy(bool busy) = 0;
  virtual void SetGameSetupBusy(bool busy) = 0;
  virtual void HidePlayCallPanels() = 0;
  virtual void DisplayScoreboard() = 0;
  virtual void DisplayTeamGrids() = 0;
  virtual void LoadRinkImage() = 0;
  virtual void RefreshGameScreen() = 0;
  virtual void ShowGameScreenModal() = 0;
  virtual void HideGameScreen() = 0;
  virtual void StopPlateTimer() = 0;
  virtual void HideLineChangePendingLabel() = 0;
  // Shows the pending line change of the side with the puck (caption given).
  virtual void ShowLineChangePendingLabel(std::string_view caption) = 0;
  // The clock label and the extra play-by-play header ("0:00" at the end of a game).
  virtual void SetClockLabels(std::string_view text) = 0;
  // Swaps the on-ice name labels of two positions of a side (a centre sent out of the circle).
  virtual void SwapOnIceNameLabels(int side, int position1, int position2) = 0;
  // Manual entry: the typed play time, and the chosen faceoff winner (side 1 or 2).
  virtual std::string ManualEntryTimeText() const = 0;
  virtual int ManualEntryFaceoffWinner() const = 0;
  virtual bool AutoplayWindowVisible() const = 0;

  // ---- presentation, messages and results windows ----
  // Presents the current play's lines (animation, sound, speech, film).
  virtual void ShowPlayByPlay() = 0;
  virtual void MessageBox(std::string_view text, std::string_view title) = 0;
  // Shows the league report file for the current report (viewer, editor or browser).
  virtual void ShowReport() = 0;
  // The game-finished window, shown modally.
  virtual void ShowGameDoneWindow() = 0;

  // ---- internet peer (host side) ----
  virtual void SetNetFrameScore(std::string_view scoreText) = 0;
  virtual void SendUpdate() = 0;
  virtual void SendPeerMessage(std::string_view header) = 0;
};

// No window at all: every request is answered by doing nothing; the calls that
// matter to a caller are counted so tests can see them.
struct HeadlessDisplay : GameDisplay {
  bool ScreenVisible = false;
  bool AutoplayVisible = false;
  std::string TypedPlayTime;
  int FaceoffWinnerChoice = 1;

  int ScoreboardCount = 0;
  int TeamGridsCount = 0;
  std::string LineChangePendingCaption;
  int ShowPlayByPlayCount = 0;
  int ReportCount = 0;
  int GameDoneWindowCount = 0;
  int UpdatesSent = 0;
  std::string ClockLabels;
  std::vector<std::string> Messages;       // "title: text"
  std::vector<std::string> PeerMessages;
  std::string NetFrameScore;

  bool GameScreenVisible() const override { return ScreenVisible; }
  void SetGameScreenBusy(bool) override {}
  void SetGameSetupBusy(bool) override {}
  void HidePlayCallPanels() override {}
  void DisplayScoreboard() override { ++ScoreboardCount; }
  void DisplayTeamGrids() override { ++TeamGridsCount; }
  void LoadRinkImage() override {}
  void RefreshGameScreen() override {}
  void ShowGameScreenModal() override {}
  void HideGameScreen() override {}
  void StopPlateTimer() override {}
  void HideLineChangePendingLabel() override { LineChangePendingCaption.clear(); }
  void ShowLineChangePendingLabel(std::string_view caption) override { LineChangePendingCaption = std::string(caption); }
  void SetClockLabels(std::string_view text) override { ClockLabels = std::string(text); }
  void SwapOnIceNameLabels(int, int, int) override {}
  std::string ManualEntryTimeText() const override { return TypedPlayTime; }
  int ManualEntryFaceoffWinner() const override { return FaceoffWinnerChoice; }
  bool AutoplayWindowVisible() const override { return AutoplayVisible; }
  void ShowPlayByPlay() override { ++ShowPlayByPlayCount; }
  void MessageBox(std::string_view text, std::string_view title) override {
    Messages.push_back(std::string(title) + ": " + std::string(text));
  }
  void ShowReport() override { ++ReportCount; }
  void ShowGameDoneWindow() override { ++GameDoneWindowCount; }
  // Set after every play, mostly to the score it already shows: a compare
  // costs less than building and moving a copy.
  void SetNetFrameScore(std::string_view scoreText) override {
    if (NetFrameScore.size() == scoreText.size() && SameShort(NetFrameScore.data(), scoreText.data(), scoreText.size()))
      return;
    NetFrameScore.assign(scoreText);
  }
  void SendUpdate() override { ++UpdatesSent; }
  void SendPeerMessage(std::string_view header) override { PeerMessages.push_back(std::string(header)); }
};

}  // namespace kvx
