#include "gamescreen/KeyPressHandler.h"

#include <cctype>
#include <exception>

#include "engine/Game.h"
#include "engine/PlayStates.h"
#include "gamescreen/RkGamescreen.h"

namespace kvx {

namespace {

// The digit 1..9 of a key, 0 for "0", -1 for any other key.
int DigitOf(const std::string& key) {
  if (key.size() != 1 || !std::isdigit(static_cast<unsigned char>(key[0]))) return -1;
  return key[0] - '0';
}

// The panels in the order they are tested: the first shown one decides.
void CallFromPanels(RkGamescreen& f, const std::string& key) {
  GameState& s = f.Context().State;
  const int d = DigitOf(key);
  if (f.ShootOutPlayCallPicture.Visible()) {
    if (d == 1) f.ShootoutCommandClicked();
    return;
  }
  if (f.PenaltyShootoutContinuePicture.Visible()) {
    // The same road as its "1-Continue" button: the computer's attempt goes on.
    if (d == 1 && (s.CurrentPlayState == play::kShootout || s.CurrentPlayState == play::kPenaltyShot))
      f.PenaltyShootoutContinue();
    return;
  }
  if (f.PenaltyShotPlayCallPicture.Visible()) {
    if (d == 1) f.PenaltyShotCommandClicked();
    return;
  }
  if (f.EmptyNetPlayCallPicture.Visible()) {
    if (d == 1) f.EmptyNetShootCommandCalled();
    else if (d == 2) f.EmptyNetAdvanceCommandCalled();
    else if (d == 3) f.EmptyNetClearCommandCalled();
    return;
  }
  if (f.RushPlayCallPicture.Visible()) {
    if (d == 1) f.RushCommandClicked();
    else if (d == 2 && f.RushSetupCommand.Enabled()) f.OffenseCalledPass();
    else if (d == 3) f.RushClearCalled();
    return;
  }
  if (f.ShortHandPlayCallPicture.Visible()) {
    if (d >= 1 && d <= 3) {
      s.KeyedChoice = d;
      f.ShortHandCommandCalled();
    }
    return;
  }
  if (f.PowerPlayPlayCallPicture.Visible()) {
    if (d >= 1 && d <= 2) {
      s.KeyedChoice = d;
      f.PowerPlayCommandCalled();
    }
    return;
  }
  if (f.ShooterPlayCallPicture.Visible()) {
    if (d == 1) f.ShootCalled();
    else if (d == 2) f.PenetrateCalled();
    else if (d == 3) f.PassCommandCalled();
    else if (d == 4) f.PassSafeCommandCalled();
    return;
  }
  if (f.BalancedPlayCallPicture.Visible()) {
    // In the neutral zone the first button is hidden: the keys 1..3 pick the
    // second to fourth buttons and 4 picks nothing.
    const int choice = d + (s.CurrentPlayState == play::kNeutralZone ? 1 : 0);
    if (d >= 1 && choice <= 4) {
      s.KeyedChoice = choice;
      f.OffenseCommandClicked();
    }
    return;
  }
  if (!f.OffensePlayCallPicture.Visible()) return;
  if (d >= 1 && d <= f.PlayCallList.ListCount()) {
    f.PlayCallList.SetListIndex(d - 1);
    s.ChosenEntry = d;
    f.PlayCallListChosen();
  } else if (d == 7) {
    if (f.OffensePlayCallShootCommand.Enabled()) {
      s.CurrentPlayCall = std::string(play::kShoot);
      f.OffensePlayCallShootCommandCalled();
    }
  } else if (d == 8) {
    if (f.OffensePlayCallPassCommand.Enabled()) {
      s.CurrentPlayCall = std::string(play::kPass);
      f.OffenseCalledPass();
    }
  } else if (d == 9) {
    if (f.OffensePlayCallClearCommand.Enabled()) {
      s.CurrentPlayCall = std::string(play::kClear);
      f.OffensePlayCallClearCommandCalled();
    }
  } else if (d == 0) {
    if (f.RetreatCommand.Enabled()) {
      s.CurrentPlayCall = std::string(play::kRetreat);
      f.OffenseCalledRetreat();
    }
  }
}

}  // namespace

void HandleGameKeyPress(RkGamescreen& f) {
  GameState& s = f.Context().State;
  // A key within the timer's interval after the previous one (a held or doubled
  // key) or while a play is being presented makes no call. Once the timer has
  // run out, or when it never ran, the next key is taken.
  const bool settled = f.KeysEnabled == 1 || (!f.KeyPressTimer.Enabled() && s.PbpShown != 1);
  f.KeyPressTimer.SetEnabled(false);
  f.KeyPressTimer.SetEnabled(true);
  f.KeysEnabled = 0;
  if (!f.KeyPressList.Enabled()) {
    f.TypedKey.clear();
    return;
  }
  // The shot waits for any key: the key only lets it go.
  if (f.ClickToShootCommand.Visible()) {
    f.ClickToShootCommand.SetVisible(false);
    return;
  }
  if (!settled) return;
  const std::string key = f.TypedKey;
  try {
    if (key == "R" || key == "V") {
      f.PlayReplay();
      return;
    }
    if (key == "C" || key == "\r") {
      if (f.ContinueCommand.Enabled()) {
        f.ContinueRoutine();
        return;
      }
      if (f.CPUCommand.Enabled()) {
        f.CPUcommandCalled();
        return;
      }
    }
    CallFromPanels(f, key);
  } catch (const std::exception&) {
    // A command that fails leaves the game as it stands; the key is done.
  }
}

// ---------------------------------------------------------------- the key list

void RkGamescreen::KeyPressList_KeyPress(int& key) {
  GameState& s = game_.State;
  const int typed = key & 0xFF;
  key = 0;  // the hidden list never moves its own selection
  if (s.AllComputer == 1 || s.PlayUntil != play::kPlayUntilNone) return;
  // The peer has the puck in an internet game.
  if (s.LocalSide > 0 && ControlShape.FillColor() == ui::kRed && ControlShape.Visible()) return;
  if (MousePointer() == ui::vbHourglass && !HumanStopCommand.Visible()) return;
  const char c = static_cast<char>(std::toupper(typed));
  if (HumanStopCommand.Visible()) {
    // While a play is shown these keys ask to watch the next play instead.
    const bool stop = c == 'J' || ((c == '+' || c == ' ' || c == '\r') && !ClickToShootCommand.Visible());
    if (stop) {
      HumanStopCommand.SetEnabled(false);
      s.WatchPlay = 1;
      return;
    }
  }
  TypedKey = std::string(1, c);
  HandleGameKeyPress(*this);
}

void RkGamescreen::PlayReplay() {
  // The frames are those of the last animated shot; before the first one of a
  // game there is nothing to play back.
  if (game_.State.ReplayFrameNo == 0 || !Hooks.PlayReplay) Ui().Beep();
  else Hooks.PlayReplay();
  if (game_.State.GameStarted == "Y") FocusKeyPressList();
}

}  // namespace kvx
