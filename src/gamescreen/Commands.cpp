// The commands of the game screen: the continue step, the faceoff sequence's
// buttons, timeouts and every play call of the play-call panels. Each command
// passes the turn gate, checks the lineup, sets its call and hands it to the
// coaching and engine routines; when the engine returns, the game waits for
// the next human call and the play box is shown for it.

#include <algorithm>
#include <cctype>
#include <vector>

#include "coaching/ComputerCoach.h"
#include "coaching/Manpower.h"
#include "coaching/PlayBox.h"
#include "coaching/PlayCommands.h"
#include "engine/Game.h"
#include "engine/PlayResolution.h"
#include "engine/PlayStates.h"
#include "engine/ShooterChoice.h"
#include "gamescreen/RkGamescreen.h"
#include "platform/text/Basic.h"

namespace kvx {

namespace {

std::string Upper(std::string t) {
  for (char& c : t) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return t;
}

bool IsFaceoff(const GameState& s) { return play::IsFaceoffState(s.CurrentPlayState); }

}  // namespace

// ---------------------------------------------------------------- shared steps

bool RkGamescreen::TurnGate() const {
  const GameState& s = game_.State;
  if (s.LocalSide > 0 && ControlShape.FillColor() == ui::kRed && ControlShape.Visible()) return false;
  return !PauseCommand.Visible();
}

bool RkGamescreen::ValidateLineup() {
  GameState& s = game_.State;
  s.UserLinesSet = 1;
  ValidateHumanLineup(game_);
  s.Side = s.OffenseSide;
  return s.UserLinesSet == 1;
}

void RkGamescreen::HideCards() {
  for (int i = 1; i <= 3; ++i) CardPicture(i).SetVisible(false);
}

void RkGamescreen::StopPlateTimer() {
  if (PlateTimer.Enabled()) PlateTimer.SetEnabled(false);
}

bool RkGamescreen::OpeningFaceoff() const {
  const GameState& s = game_.State;
  return s.Period == 1 && s.ClockSeconds == game_.League.Rules.Minutes * 60L;
}

bool RkGamescreen::EmptyNetAdvanceAllowed() const {
  const GameState& s = game_.State;
  const PlayStateText& st = s.CurrentPlayState;
  if (st == play::kFaceoffCenter1 || st == play::kFaceoffCenter2) return false;
  if ((st == "FACEOFF-DEFENSE-1-1" || st == "FACEOFF-DEFENSE-1-2") && s.OffenseSide != 1) return false;
  if ((st == "FACEOFF-DEFENSE-2-1" || st == "FACEOFF-DEFENSE-2-2") && s.OffenseSide != 2) return false;
  return true;
}

void RkGamescreen::RunPlay() {
  ++game_.State.PlaysStarted;
  FindResult(game_);
}

// After a call the engine has run its plays and waits for a human (or the game
// is over): the play box is prepared for the coach who calls next.
void RkGamescreen::AfterCall() {
  GameState& s = game_.State;
  if (s.AllComputer == 1) return;
  if (s.GameOver == "Y") {
    HideAllPanels();
    HidePicture.SetVisible(true);
    for (int i = 1; i <= 2; ++i) HideTeamLabel(i).SetCaption(TeamLabel(i).Caption());
    PlayCallLabel.SetCaption("Game Over");
    ContinueCommand.SetEnabled(false);
    CPUCommand.SetEnabled(false);
    TimeoutCommand.SetEnabled(false);
    return;
  }
  if (s.GameInProgress == "Y") ShowPlayCallPanel();
}

// The anthems of the opening faceoff: the first clicks play them instead of calling.
bool RkGamescreen::AnthemDue() {
  GameState& s = game_.State;
  const TeamRecord& t1 = game_.League.Teams(std::clamp(s.SideTeam(1), 1, kMaxTeams));
  const TeamRecord& t2 = game_.League.Teams(std::clamp(s.SideTeam(2), 1, kMaxTeams));
  if (t1.Anthem == t2.Anthem) s.OffenseButtonPressed = s.OffenseButtonPressed | 1;
  if (s.AllComputer == 1 || !OpeningFaceoff() || !play::StartsWith(s.CurrentPlayState, "FACE") ||
      game_.Setup.Anthems != 1 || (s.OffenseButtonPressed & 2) != 0 || s.OnIce(1, 6) == 0 || s.OnIce(2, 6) == 0)
    return false;
  if (!(s.OffenseSide == 2 || (s.OffenseSide == 1 && s.SideCoach(2) == play::kComputerCoach))) return false;
  // Bit 1: the visitors' anthem was played; bit 2: the home anthem. The anthem
  // itself sounds through the sound layer, which is not part of this window.
  const int k2 = (s.OffenseButtonPressed & 1) != 0 ? 2 : 1;
  s.OffenseButtonPressed |= k2;
  s.PbpLineKind(1) = 81 + (k2 == 1 ? t1.Anthem : t2.Anthem);
  return true;
}

// ---------------------------------------------------------------- continue, CPU, timeout

void RkGamescreen::ContinueRoutine() {
  GameState& s = game_.State;
  if (s.InternetClient == "Y") return;
  kvx::ContinueRoutine(game_);
  (void)s;
  AfterCall();
}

void RkGamescreen::ContinueCommand_Click() {
  if (!TurnGate()) return;
  GameState& s = game_.State;
  StopPlateTimer();
  HideCards();
  if (!ValidateLineup()) return;
  s.CurrentPlayState = s.ResumeState;
  s.CurrentPlayCall = s.SavedPlayCall;
  s.OffenseSide = s.SavedOffenseSide == 2 ? 2 : 1;
  if (s.InternetClient == "Y") return;
  if (s.AllComputer != 1) PowerPlayStatPicture.SetVisible(false);
  ContinueCommand.SetEnabled(false);
  ContinueRoutine();
}

void RkGamescreen::CPUCommand_Click() {
  if (!TurnGate()) return;
  HideCards();
  if (!ValidateLineup()) return;
  StopPlateTimer();
  if (AnthemDue()) return;
  if (game_.State.InternetClient == "Y") return;
  CPUcommandCalled();
}

void RkGamescreen::CPUcommandCalled() {
  GameState& s = game_.State;
  s.ComputerCalling = 1;
  RunComputerCoach(game_);
  s.ComputerCalling = 0;
  s.PrevCall = s.CurrentPlayCall.Text();
  if (IsFaceoff(s)) s.LastStrategy(s.OffenseSide == 2 ? 2 : 1) = s.CurrentPlayCall;
  ReplayFrame.SetVisible(false);
  AfterCall();
}

void RkGamescreen::ContinueOffenseZoneCommand_Click() {
  if (!TurnGate()) return;
  if (game_.State.InternetClient == "Y") return;
  CPUcommandCalled();
}

void RkGamescreen::TimeoutCommand_Click() {
  GameState& s = game_.State;
  if (game_.League.Rules.TimeoutsAllowed == 0) {
    Ui().MsgBox("Your league rules do not allow timeouts!", ui::vbOKOnly, "Your league rules do not allow timeouts!");
    return;
  }
  if (IsFaceoff(s)) {
    if (s.LocalSide > 0 && ControlShape.FillColor() == ui::kRed && ControlShape.Visible()) return;
    if (!PauseCommand.Visible() && s.TimeoutLeft(s.OffenseSide == 2 ? 2 : 1) != 0) {
      if (s.InternetClient != "Y") TimeoutCalled();
      return;
    }
  }
  Ui().MsgBox("Not Available!", ui::vbOKOnly, "Not Available!");
}

void RkGamescreen::TimeoutCalled() {
  GameState& s = game_.State;
  const int calling = s.OffenseSide == 2 ? 2 : 1;
  if (s.TimeoutLeft(calling) > 0) s.TimeoutLeft(calling) -= 1;
  const int savedSide = s.Side;
  s.CallingSide = calling;
  // Both teams rest fully.
  for (int side = 1; side <= 2; ++side)
    for (int slot = 1; slot <= kRosterSlots; ++slot) {
      s.Energy(side, slot) = s.Stamina(side, slot);
      s.ShiftLoad(side, slot) = 0;
    }
  RefreshGameScreen();
  if (s.AllComputer != 1) RefreshGameLineDisplay();
  s.Side = savedSide;
  s.OffenseSide = calling;
  s.DefenseSide = GameState::OtherSide(calling);
  TimeoutCommand.SetEnabled(false);
  // The faceoff starts again at its first step: both coaches may change lines.
  PlayStateText& st = s.CurrentPlayState;
  if (st == play::kFaceoffCenter1 || st == play::kFaceoffCenter2) st = std::string(play::kFaceoffCenter1);
  else if (st.size() >= 2 && IsFaceoff(s) && st[st.size() - 2] == '-') st.SetLastChar('1');
  if (s.Momentum > 0) s.Momentum = std::max(0.0, s.Momentum - 0.2);
  else if (s.Momentum < 0) s.Momentum = std::min(0.0, s.Momentum + 0.2);
  s.ClearPbpLines();
  s.SummaryLines.Fill({});
  s.SummaryLineCount = 0;
  const std::string text =
      Trim(game_.League.Teams(std::clamp(s.SideTeam(calling), 1, kMaxTeams)).City.Text()) + " uses its timeout";
  s.AddPbpLine(text, s.Side);
  s.AddSummaryLine(text);
  game_.Display.ShowPlayByPlay();
  game_.Services.SetPlayBox(game_);
  AfterCall();
  if (IsFaceoff(s)) TimeoutCommand.SetEnabled(s.TimeoutLeft(s.OffenseSide == 2 ? 2 : 1) != 0);
}

// ---------------------------------------------------------------- strategy calls

bool RkGamescreen::RosterLimitsAllow() {
  GameState& s = game_.State;
  const LeagueRules& rules = game_.League.Rules;
  const bool human = s.SideCoach(1) == play::kHumanCoach || s.SideCoach(2) == play::kHumanCoach;
  if (!(human && s.Period == 1 && s.ClockSeconds >= 1190 && (s.CurrentGameKind == "L" || rules.ExhibitionRosterLimits == 1) &&
        s.AllComputer != 1 && s.PlayUntil == play::kPlayUntilNone && Visible()))
    return true;
  const int side = s.Side == 2 ? 2 : 1;
  // Limits the coach allowed once stay off for the rest of the game.
  if (limitsWaived_[side]) return true;
  game_.Services.SetGameRosterLimits(game_);
  const bool skatersOff = s.DressLimit(side) > 0 && s.ActiveCount(side) != s.DressLimit(side);
  const bool goaliesOff = s.ActiveCount2(side) != 0 && s.ForwardCount(side) != s.ActiveCount2(side);
  if (!skatersOff && !goaliesOff) return true;
  const std::string city = Trim(game_.League.Teams(std::clamp(s.SideTeam(side), 1, kMaxTeams)).City.Text());
  std::string question = city + " is over the skater or goalie limit. Allow?";
  if (s.ForwardCount(side) < s.ActiveCount2(side) && s.ActiveCount2(side) < 99)
    question = city + " is under the goalie limit. Continue?";
  if (s.ActiveCount(side) < s.DressLimit(side) && s.DressLimit(side) < 99)
    question = city + " is under the skater limit. Continue?";
  if (Ui().MsgBox(question, ui::vbYesNo, question) == ui::vbYes) {
    s.ActiveCount2(side) = 99;
    s.DressLimit(side) = 99;
    limitsWaived_[side] = true;
    return true;
  }
  if (Ui().MsgBox("Computer set roster to league limit?", ui::vbYesNo, "Computer set roster to league limit?") != ui::vbYes) {
    if (Hooks.ShowRoster) Hooks.ShowRoster();
    return false;
  }
  for (int slot = 1; slot <= kRosterSlots; ++slot) {
    s.Unavailable(side, slot) = 0;
    s.SidePlayers(side, slot).Status = 0;
  }
  s.WatchRoster(side);
  game_.Services.ComputerGmSetDressedRoster(game_);
  Ui().MsgBox("Roster ready!", ui::vbOKOnly, "Roster ready!");
  return true;
}

void RkGamescreen::OffenseCommand_Click(int k) {
  if (!TurnGate()) return;
  GameState& s = game_.State;
  s.KeyedChoice = k;
  HideCards();
  if (!ValidateLineup()) return;
  if (OpeningFaceoff() && game_.Setup.DisplayPregameLineups == 1 && s.RestoredGame != 1)
    DisplayStartingLineupPicture();
  StopPlateTimer();
  if (AnthemDue()) return;
  OffenseCommandClicked();
}

void RkGamescreen::OffenseCommandClicked() {
  GameState& s = game_.State;
  s.PauseAfterPlay = 0;
  const int side = s.OffenseSide == 2 ? 2 : 1;
  s.Side = side;
  s.TeamNo = s.SideTeam(side);
  game_.Services.CountActivePlayersForGame(game_);
  if (!RosterLimitsAllow()) return;
  if (!ValidateLineup()) return;

  // The call from the pressed button's caption (the power-play buttons set theirs).
  if (s.KeyedChoice > 0 && !PowerPlayPlayCallPicture.Visible()) {
    std::string caption = ShortHandPlayCallPicture.Visible() && s.KeyedChoice <= 3
                              ? ShortHandCommand(s.KeyedChoice).Caption()
                              : OffenseCommand(std::clamp(s.KeyedChoice, 1, 4)).Caption();
    std::string call = Upper(caption.size() > 2 ? caption.substr(2) : caption);
    if (call == "DUMP AND CHASE") call = std::string(play::kDumpChase);
    else if (call == "SKATE OR PASS") call = std::string(play::kSkatePass);
    s.CurrentPlayCall = call;
  }
  if (s.InternetClient == "Y") return;
  if (s.AllComputer != 1) {
    ContinueCommand.SetEnabled(false);
    ShortHandCommand(3).SetCaption("3-Aggressive");
    PowerPlayCommand(1).SetCaption("1-Power Play");
    PowerPlayCallLabel.SetCaption("Power Play");
    ShorthandedLabel.SetCaption("Shorthanded");
    if (s.GoaliePulled(1) == 1 || s.GoaliePulled(2) == 1) {
      PowerPlayCallLabel.SetCaption("* Own Empty Net *");
      ShorthandedLabel.SetCaption("* Opponent Empty Net *");
    }
    if (IsFaceoff(s)) {
      PowerPlayPlayCallPicture.SetVisible(false);
      ShortHandPlayCallPicture.SetVisible(false);
    }
  }
  s.KeyedChoice = 0;
  kvx::OffenseCommandClicked(game_);
  AfterCall();
}

void RkGamescreen::PowerPlayCommand_Click(int k) {
  if (!TurnGate()) return;
  game_.State.KeyedChoice = k;
  // "Continue" with the own goalie pulled runs as the first power-play call.
  PowerPlayCommandCalled();
}

void RkGamescreen::PowerPlayCommandCalled() {
  GameState& s = game_.State;
  HideCards();
  if (!ValidateLineup()) return;
  if (AnthemDue()) return;
  s.CurrentPlayCall = std::string(s.KeyedChoice == 2 ? play::kSafe : play::kBalanced);
  s.KeyedChoice = 0;
  OffenseCommandClicked();
}

void RkGamescreen::ShortHandCommand_Click(int k) {
  if (!TurnGate()) return;
  game_.State.KeyedChoice = k;
  ShortHandCommandCalled();
}

void RkGamescreen::ShortHandCommandCalled() {
  GameState& s = game_.State;
  if (!ValidateLineup()) return;
  if (AnthemDue()) return;
  static constexpr std::string_view kCalls[4] = {"", play::kClear, play::kSafe, play::kAggressive};
  s.CurrentPlayCall = std::string(kCalls[std::clamp(s.KeyedChoice, 1, 3)]);
  // The clear against an empty net becomes a shot by the coaching routine.
  s.KeyedChoice = 0;
  OffenseCommandClicked();
}

// ---------------------------------------------------------------- empty net

void RkGamescreen::EmptyNetShootCommandCalled() {
  GameState& s = game_.State;
  if (!ValidateLineup()) return;
  s.CurrentPlayCall = std::string(play::kShoot);
  if (s.InternetClient == "Y") return;
  s.DescName = s.CarrierName;
  if (IsFaceoff(s)) {
    EmptyNetPlayCallPicture.SetVisible(false);
    s.LastStrategy(s.OffenseSide == 2 ? 2 : 1) = s.CurrentPlayCall;
    kvx::ContinueRoutine(game_);
  } else {
    RunPlay();
  }
  AfterCall();
}

void RkGamescreen::EmptyNetAdvanceCommandCalled() {
  GameState& s = game_.State;
  if (!ValidateLineup()) return;
  if (!EmptyNetAdvanceAllowed()) {
    Ui().Beep();
    return;
  }
  s.CurrentPlayCall = std::string(play::kAdvance);
  if (s.InternetClient == "Y") return;
  s.DescName = s.CarrierName;
  if (IsFaceoff(s)) {
    s.LastStrategy(s.OffenseSide == 2 ? 2 : 1) = s.CurrentPlayCall;
    kvx::ContinueRoutine(game_);
  } else {
    RunPlay();
  }
  AfterCall();
}

void RkGamescreen::EmptyNetClearCommandCalled() {
  GameState& s = game_.State;
  if (!ValidateLineup()) return;
  s.CurrentPlayCall = std::string(play::kClear);
  if (s.InternetClient == "Y") return;
  s.DescName = s.CarrierName;
  if (IsFaceoff(s)) {
    s.LastStrategy(s.OffenseSide == 2 ? 2 : 1) = s.CurrentPlayCall;
    kvx::ContinueRoutine(game_);
  } else {
    RunPlay();
  }
  AfterCall();
}

// ---------------------------------------------------------------- rush, shooter, offensive zone

// A plain call: the play runs at once (an internet client only sends the call).
void RkGamescreen::CallPlay(std::string_view call) {
  game_.State.CurrentPlayCall = std::string(call);
  if (game_.State.InternetClient == "Y") return;
  RunPlay();
  AfterCall();
}

void RkGamescreen::RushCommandClicked() { CallPlay(play::kRushCall); }

void RkGamescreen::RushClearCalled() { CallPlay(play::kClear); }

void RkGamescreen::OffenseCalledPass() { CallPlay(play::kPass); }

void RkGamescreen::OffenseCalledRetreat() {
  if (game_.State.InternetClient == "Y") return;
  ++game_.State.PlaysStarted;
  kvx::OffenseCalledRetreat(game_);
  AfterCall();
}

void RkGamescreen::ShootCalled() {
  GameState& s = game_.State;
  s.CurrentPlayCall = std::string(play::kShoot);
  if (s.InternetClient == "Y") return;
  s.AfterFaceoff = 0;
  s.ZoneFaceoff = 0;
  RunPlay();
  AfterCall();
}

void RkGamescreen::PenetrateCalled() {
  GameState& s = game_.State;
  if (s.InternetClient == "Y") return;
  ++s.PlaysStarted;
  kvx::PenetrateCalled(game_);
  AfterCall();
}

void RkGamescreen::PassCommandCalled() { CallPlay(play::kPass); }

void RkGamescreen::PassSafeCommandCalled() { CallPlay(play::kClear); }

void RkGamescreen::OffensePlayCallShootCommandCalled() {
  GameState& s = game_.State;
  const int entry = std::clamp(s.CallEntry, 0, 6);
  const int pos = s.SetPlayPosition(entry);
  // Behind the net only a rebound can be shot; a screen never shoots.
  if ((pos == 1 && s.ReboundPending != 1) || pos == 2) {
    Ui().Beep();
    return;
  }
  s.CurrentPlayCall = std::string(play::kShoot);
  if (s.InternetClient == "Y") return;
  if (PauseCommand.Visible()) return;
  s.AfterFaceoff = 0;
  s.ZoneFaceoff = 0;
  RunPlay();
  AfterCall();
}

void RkGamescreen::OffensePlayCallClearCommandCalled() { CallPlay(play::kClear); }

void RkGamescreen::PlayCallList_DblClick() {
  if (!TurnGate()) return;
  GameState& s = game_.State;
  HideCards();
  s.ChosenEntry = PlayCallList.ListIndex() + 1;
  if (s.ChosenEntry < 1 || s.ChosenEntry > 6) return;
  s.AfterFaceoff = 0;
  s.ZoneFaceoff = 0;
  PlayCallListChosen();
}

void RkGamescreen::PlayCallListChosen() {
  GameState& s = game_.State;
  const int side = s.OffenseSide == 2 ? 2 : 1;
  const int other = GameState::OtherSide(side);
  const int e = s.ChosenEntry;
  // Entries that cannot take a pass: the empty spots of a short unit and the
  // players behind the net or screening the goalie.
  if (s.Skaters(side) == 3) {
    if (s.Skaters(other) == 3 ? (e == 2 || e == 5) : (e == 1 || e == 3)) return;
  }
  if (s.Skaters(side) == 4 && e == 2) return;
  const int pos = s.SetPlayPosition(std::clamp(e, 0, 6));
  if (pos == 1 || pos == 2) return;
  OffensePlayCallPicture.SetVisible(false);
  if (s.InternetClient == "Y") return;
  PlayCallListDoubleClickCalled();
}

void RkGamescreen::PlayCallListDoubleClickCalled() {
  kvx::PlayCallListDoubleClickCalled(game_);
  AfterCall();
}

// ---------------------------------------------------------------- penalty shot, shootout

void RkGamescreen::PenaltyShotCommandClicked() {
  kvx::PenaltyShotCommandClicked(game_);
  AfterCall();
}

void RkGamescreen::ShootoutCommandClicked() {
  kvx::ShootoutCommandClicked(game_);
  AfterCall();
}

void RkGamescreen::PenaltyShootoutContinue() {
  GameState& s = game_.State;
  if (s.CurrentPlayState == play::kShootout) {
    FindBestShooterOffIce(game_);
    kvx::ShootoutCommandClicked(game_);
  } else if (s.CurrentPlayState == play::kPenaltyShot) {
    kvx::PenaltyShotCommandClicked(game_);
  } else {
    CPUcommandCalled();
    return;
  }
  AfterCall();
}

}  // namespace kvx
