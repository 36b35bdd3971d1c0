// The game screen's roads to a substitution between plays: the Goalie button,
// a click on a player's rink label and a click on an on-ice cell of the line
// grids all open the quick substitution window, and the starting lineups are
// shown once before the opening faceoff.

#include "gamescreen/RkGamescreen.h"

#include "coaching/PlayBox.h"
#include "engine/Game.h"
#include "engine/PlayStates.h"
#include "gamescreen/RinkSteps.h"
#include "platform/text/Basic.h"

namespace kvx {

namespace {
constexpr const char* kInvalidChoice = "Invalid Choice!";
constexpr const char* kNoChangeAfterIcing = "You may not change lines after icing!";

bool ValidSide(int side) { return side == 1 || side == 2; }
}  // namespace

void RkGamescreen::DisplayStartingLineupPicture() {
  GameState& s = game_.State;
  if (s.RestoredGame == 1 || s.InternetClient == "Y") return;
  // A side without its first units gets them now: the display expects every
  // position of both sides filled.
  const int savedSide = s.Side;
  // An empty position 1 is taken as the sign that a side has no units yet. Side tells
  // SelectNextShiftUnits which side to fill, so it is borrowed for the loop and given back
  // afterwards.
  for (int side = 1; side <= 2; ++side) {
    if (s.OnIce(side, 1) != 0) continue;
    s.Side = side;
    game_.Services.SelectNextShiftUnits(game_);
  }
  s.Side = savedSide;
  // One empty position among the twelve is enough to drop the display without a message.
  for (int side = 1; side <= 2; ++side)
    for (int p = 1; p <= 6; ++p)
      if (s.OnIce(side, p) == 0) return;
  if (Hooks.ShowStartingLineups) Hooks.ShowStartingLineups();
}

// Checks whether the change is allowed, hands position 6 to the quick substitution window through
// the state fields, then compares the goalie state before and after to correct the rink label and
// the play-call panel. The side is the offense, except in manual entry, where a LineGridRow above
// 0 names it.
void RkGamescreen::PullGoalieCommandClicked() {
  if (!TurnGate()) return;
  GameState& s = game_.State;
  int side = s.OffenseSide;
  if (s.ManualEntry == 1 && s.LineGridRow > 0) side = s.LineGridRow;
  if (!ValidSide(side)) return;
  s.TeamNo = s.SideTeam(side);
  // Putting a pulled goalie back is allowed after an icing; pulling him is not.
  if (s.SideCounter(side) == 1 && game_.League.Rules.AllowLineChangesOnIcing == 0 && s.GoaliePulled(side) != 1 &&
      s.InjuryThisPlay != "Y") {
    Ui().MsgBox(kNoChangeAfterIcing, ui::vbOKOnly, kInvalidChoice);
    return;
  }
  s.LoopIndex = 6;
  s.PlayerIndex = s.OnIce(side, 6);
  const PlayStateText& st = s.CurrentPlayState;
  // With the goalie out and the extra attacker on, he cannot return while an offensive-zone,
  // shooter or rush play is under way.
  if (s.GoaliePulled(side) == 1 && s.ExtraAttacker(side) == 1 &&
      (st == play::kOffenseZone || st == play::kOffenseShooter || st == play::kRush)) {
    Ui().MsgBox("You may not replace the goalie during an offensive zone play in progress!", ui::vbOKOnly,
                kInvalidChoice);
    return;
  }
  // The window may change GoaliePulled, so the old value is kept here; without it the code below
  // could not tell a goalie who has just returned from one who never left.
  const int pulledBefore = s.GoaliePulled(side);
  s.Side = side;
  s.SubSlot = 6;
  s.QuickSubGoaliePulled = s.GoaliePulled(side);
  s.QuickSubGoalieSlot = s.OnIce(side, 6);
  if (Hooks.ShowQuickSub) Hooks.ShowQuickSub();

  // Saved after the window has closed, unlike in QuickSubstitution: what the window changed is
  // kept, and only changes made by the refresh are undone.
  s.CallingSide = s.OffenseSide;
  SavedPlayState = s.CurrentPlayState;
  RefreshGameScreen();
  s.OffenseSide = s.CallingSide;
  s.CurrentPlayState = SavedPlayState;
  const int off = ValidSide(s.OffenseSide) ? s.OffenseSide : side;
  // A goalie put back at a faceoff leaves the sixth label to hide: 6 * off is label 6 for the
  // visitors and 12 for the home side.
  if (play::IsFaceoffState(s.CurrentPlayState) && pulledBefore == 1 && s.GoaliePulled(side) == 0 &&
      oLab.Exists(6 * off))
    oLab(6 * off).SetVisible(false);
  // The panel of an own empty net, or back to the balanced calls.
  if (s.GoaliePulled(off) == 0 && PowerPlayPlayCallPicture.Visible()) {
    // Each swap needs the opposite panel to be showing, so any other panel in the play box is left
    // alone.
    PowerPlayPlayCallPicture.SetVisible(false);
    BalancedPlayCallPicture.SetVisible(true);
  } else if (s.GoaliePulled(off) == 1 && BalancedPlayCallPicture.Visible()) {
    BalancedPlayCallPicture.SetVisible(false);
    PowerPlayPlayCallPicture.SetVisible(true);
    PowerPlayCallLabel.SetCaption("* Own Empty Net *");
    PowerPlayCommand(1).SetCaption("Continue");
    PowerPlayCommand(2).SetVisible(false);
  }
}

// Labels 7 to 12 are the home side's positions 1 to 6, so label 9 means side 2, position 3.
// Faceoffs, the defensive and neutral zones and the Continue box accept a click; other states
// ignore it silently.
void RkGamescreen::RinkLabelClicked(int i) {
  if (!TurnGate() || i < 1 || i > 12) return;
  GameState& s = game_.State;
  const PlayStateText& st = s.CurrentPlayState;
  const bool faceoff = play::IsFaceoffState(st);
  if (!faceoff && st != play::kDefenseZone && st != play::kNeutralZone && st != play::kContinueBox) return;
  const int side = i <= 6 ? 1 : 2;
  const int p = i <= 6 ? i : i - 6;
  if (side != s.ClockSide) {
    Ui().Beep();
    return;
  }
  // In open play the side with the puck may not change while it has fewer skaters, say 4 against
  // 5. An empty position is exempt, so a gap can still be filled.
  if (s.OnIce(side, p) != 0 && !faceoff && st != play::kContinueBox && ValidSide(s.OffenseSide) &&
      ValidSide(s.DefenseSide) && s.Skaters(s.OffenseSide) < s.Skaters(s.DefenseSide) &&
      s.ClockSide == s.OffenseSide) {
    const char* text = "You may not make a line change in this situation!";
    Ui().MsgBox(text, ui::vbOKOnly, text);
    return;
  }
  // The icing rule covers the five skaters only; position 6 passes here. An injury on the play
  // lifts the ban.
  if (p <= 5 && s.SideCounter(side) == 1 && game_.League.Rules.AllowLineChangesOnIcing == 0 &&
      s.InjuryThisPlay != "Y") {
    Ui().MsgBox(kNoChangeAfterIcing);
    return;
  }
  s.TeamNo = s.SideTeam(side);
  s.PlayerIndex = s.OnIce(side, p);
  if (side != s.OffenseSide) return;
  // A goalie who is in his net can be changed from the rink at a faceoff only; a pulled one can be
  // clicked in the other accepted states too.
  if (p == 6 && s.GoaliePulled(side) == 0 && !faceoff) return;
  QuickSubstitution(side, p);
}

void RkGamescreen::LineGridCellClicked(bool defence, int row, int col) {
  if (!TurnGate()) return;
  GameState& s = game_.State;
  // The frame's caption doubles as the lock flag, so rewording it where it is set would unlock the
  // grids. Manual entry ignores the lock.
  if (Trim(LineChangeFrame.Caption()) == "Line Changes Locked" && s.ManualEntry != 1) return;
  if (s.CurrentPlayState == play::kPenaltyShot) {
    Ui().Beep();
    return;
  }
  int side = s.OffenseSide;
  if (s.ManualEntry == 1 && s.LineGridRow > 0) side = s.LineGridRow;
  if (!ValidSide(side)) return;
  if (defence && (!ValidSide(s.OffenseSide) || !ValidSide(s.DefenseSide))) return;
  // Only the on-ice columns substitute one player; the unit columns belong to the line changes.
  if (col < 0 || col > 3) return;
  // Defence rows 1 and 2 are positions 4 and 5, while forward rows 1 to 3 are the positions
  // themselves. Header rows and rows beyond these fall out in the next check.
  const int p = defence ? row + 3 : row;
  if ((defence && (p < 4 || p > 5)) || (!defence && (p < 1 || p > 3))) return;
  // A side short of skaters must clear the puck before it changes, unless its group is empty.
  const int from = defence ? 4 : 1, to = defence ? 5 : 3;
  // One filled position in the clicked group makes it non-empty: with position 4 vacant and 5
  // occupied, the short-handed ban below still applies.
  bool groupEmpty = true;
  for (int q = from; q <= to; ++q)
    if (s.OnIce(side, q) != 0) groupEmpty = false;
  if (!groupEmpty && s.ManualEntry != 1 && !play::IsFaceoffState(s.CurrentPlayState) &&
      s.CurrentPlayState != play::kContinueBox && ValidSide(s.OffenseSide) && ValidSide(s.DefenseSide) &&
      s.Skaters(s.OffenseSide) < s.Skaters(s.DefenseSide)) {
    const char* text = "You must clear the puck in order to make a line change!";
    Ui().MsgBox(text, ui::vbOKOnly, text);
    return;
  }
  if (s.SideCounter(side) == 1 && game_.League.Rules.AllowLineChangesOnIcing == 0 && s.InjuryThisPlay != "Y") {
    Ui().MsgBox(kNoChangeAfterIcing);
    return;
  }
  if (s.OnIce(side, p) == 0) return;
  QuickSubstitution(side, p);
  game_.Services.UpdateManpowerState(game_);
}

// The request travels in the game state: Side, SubSlot and PlayerIndex say who is to be replaced,
// and the QuickSub fields keep the goalie state from before the window. The hook is modal, so the
// lines after it already see the result; with an empty hook they simply redraw.
void RkGamescreen::QuickSubstitution(int side, int p) {
  if (!ValidSide(side) || p < 1 || p > 6) return;
  GameState& s = game_.State;
  s.TeamNo = s.SideTeam(side);
  s.LoopIndex = p;
  s.PlayerIndex = s.OnIce(side, p);
  s.SubSlot = p;
  // Saved before the window opens and restored at the very end, so neither the window nor the
  // redraw can leave the play with another offense side or state.
  s.CallingSide = s.OffenseSide;
  SavedPlayState = s.CurrentPlayState;
  s.QuickSubGoaliePulled = s.GoaliePulled(side);
  s.QuickSubGoalieSlot = s.OnIce(side, 6);
  s.Side = side;
  if (Hooks.ShowQuickSub) Hooks.ShowQuickSub();

  // Side is set again here and before ChooseComputerLines, because the window and the redraw steps
  // share that field and may leave it changed.
  s.Side = side;
  ShowLineChangeMade(game_);
  ShowLineChangePending(game_);
  if (s.AllComputer != 1) RefreshGameLineDisplay();
  s.Side = side;
  game_.Services.ChooseComputerLines(game_);
  if (play::IsFaceoffState(s.CurrentPlayState)) {
    // PauseAfterPlay is held at 1 for the length of this refresh only, then gets its former value
    // back.
    const int pause = s.PauseAfterPlay;
    s.PauseAfterPlay = 1;
    RefreshGameScreen();
    s.PauseAfterPlay = pause;
  }
  rink::DisplayGuysOnTheIce(*this);
  s.OffenseSide = s.CallingSide;
  s.CurrentPlayState = SavedPlayState;
}

}  // namespace kvx
