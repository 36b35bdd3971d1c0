// The full refresh of the game screen after each play, in the order the later
// panels plug into: scoreboard, menus, layout, manpower, panel choice, play
// labels, rink steps, grids. Also the play box a human coach calls from and the
// line panel of the side with the puck.

#include <algorithm>
#include <cmath>

#include "coaching/Manpower.h"
#include "coaching/OnIce.h"
#include "coaching/Units.h"
#include "engine/Game.h"
#include "engine/PlayResolution.h"
#include "engine/PlayStates.h"
#include "engine/ShooterChoice.h"
#include "gamescreen/RinkSteps.h"
#include "platform/files/HostPaths.h"
#include "gamescreen/RkGamescreen.h"
#include "platform/text/Basic.h"

namespace kvx {

namespace {

bool IsFaceoffText(const std::string& s) { return play::IsFaceoffState(s); }

const TeamRecord& TeamOf(Game& game, int side) {
  return game.League.Teams(std::clamp(game.State.SideTeam(side == 2 ? 2 : 1), 1, kMaxTeams));
}

std::string CityOf(Game& game, int side) { return Trim(TeamOf(game, side).City.Text()); }

std::string Ordinal(int n) {
  const int t = n % 100;
  const char* suffix = "th";
  if (t < 11 || t > 13) {
    if (n % 10 == 1) suffix = "st";
    else if (n % 10 == 2) suffix = "nd";
    else if (n % 10 == 3) suffix = "rd";
  }
  return std::to_string(n) + suffix;
}

// The skaters a side plays with, counting a pulled goalie's extra attacker.
int Effective(const GameState& s, int side) { return s.Skaters(side) + s.GoaliePulled(side) * s.ExtraAttacker(side); }

std::string TwoDigits(long v) { return v == 0 ? "00" : (v < 10 ? "0" + std::to_string(v) : std::to_string(v)); }

constexpr int kZoomItems = 19;

}  // namespace

// ---------------------------------------------------------------- helpers

void RkGamescreen::HideAllPanels() {
  for (ui::PictureBox* p : {&BalancedPlayCallPicture, &PowerPlayPlayCallPicture, &ShortHandPlayCallPicture,
                            &EmptyNetPlayCallPicture, &RushPlayCallPicture, &ShooterPlayCallPicture,
                            &OffensePlayCallPicture, &PenaltyShotPlayCallPicture, &ShootOutPlayCallPicture,
                            &PenaltyShootoutContinuePicture, &HidePicture})
    p->SetVisible(false);
}

bool RkGamescreen::WaitingForHuman() const {
  for (const ui::PictureBox* p : {&BalancedPlayCallPicture, &PowerPlayPlayCallPicture, &ShortHandPlayCallPicture,
                                  &EmptyNetPlayCallPicture, &RushPlayCallPicture, &ShooterPlayCallPicture,
                                  &OffensePlayCallPicture, &PenaltyShotPlayCallPicture, &ShootOutPlayCallPicture,
                                  &PenaltyShootoutContinuePicture})
    if (p->Visible()) return true;
  return ContinueCommand.Enabled();
}

std::string RkGamescreen::ClockText() const {
  const GameState& s = game_.State;
  if (DisplayedState == play::kShootout) return "-------";
  const long m = s.ClockSeconds / 60;
  const long sec = s.ClockSeconds - 60 * m;
  if (m > 0) return std::to_string(m) + ":" + TwoDigits(sec);
  return TwoDigits(sec) + "." + std::to_string(std::clamp(s.ClockTenths, 0, 9));
}

// ---------------------------------------------------------------- scoreboard

void RkGamescreen::DisplayScoreboard() {
  GameState& s = game_.State;
  if (s.AllComputer == 1 || (s.PlayUntil != play::kPlayUntilNone && s.GameStarted == "Y")) return;
  const int type = game_.Setup.ScoreboardType;
  const int naming = game_.Setup.ScoreboardTeamName;
  std::vector<ui::Label*> others{&ClockLabel, &IceStatusLabel, &PowerPlayShotsLabel};
  for (int i = 1; i <= 2; ++i) {
    others.push_back(&ShotsLabel(i));
    others.push_back(&PowerPlayLabel(i));
  }
  for (int i = 1; i <= 20; ++i)
    if (PenaltyBoxLabel.Exists(i)) others.push_back(&PenaltyBoxLabel(i));
  for (int side = 1; side <= 2; ++side) {
    TeamRecord& team = game_.League.Teams(std::clamp(s.SideTeam(side), 1, kMaxTeams));
    // An unreadable road scheme is drawn in the home colours (not saved).
    if (team.RoadForeColor == team.RoadBackColor) {
      team.RoadForeColor = team.HomeForeColor;
      team.RoadBackColor = team.HomeBackColor;
    }
    const GamePlan& plan = game_.League.GamePlans(std::clamp(s.SideTeam(side), 1, kMaxTeams));
    std::string font = Trim(plan.FontName.Text());
    if (font.empty() || !Ui().FontUsable(font)) font = "Arial";
    ui::Label& label = TeamLabel(side);
    ui::Shape& border = TeamBorder(side);
    label.SetHeight(border.Height());
    if (type >= 2) {
      label.SetForeColor(ui::kWhite);
      label.SetBackColor(ui::kBlack);
      border.SetBorderColor(ui::kWhite);
      border.SetFillColor(ui::kBlack);
    } else {
      label.SetForeColor(team.HomeForeColor);
      label.SetBackColor(team.HomeBackColor);
      border.SetBorderColor(team.ThirdColor);
      const ui::Color fill = side == 1 ? team.RoadBackColor : team.HomeBackColor;
      const ui::Color fore = side == 1 ? team.RoadForeColor : team.HomeForeColor;
      border.SetFillColor(fill);
      PenaltyBoxLabel(side).SetBackColor(fill);
      PenaltyBoxLabel(side).SetForeColor(fore);
      PowerPlayLabel(side).SetBackColor(fill);
      PowerPlayLabel(side).SetForeColor(fore);
    }
    if (type == 4) {
      label.SetFontName("Terminal");
      for (ui::Label* l : others) l->SetFontName("Terminal");
    } else {
      label.SetFontName(font);
      if (type == 0 || type == 3)
        for (ui::Label* l : others) l->SetFontName("Arial");
    }
    std::string name;
    if (naming == 0) name = Trim(team.City.Text());
    else if (naming == 1) name = Trim(team.Nickname.Text());
    else if (naming == 2) name = Trim(side == 1 ? team.City.Text() : team.Nickname.Text());
    if (naming <= 2) {
      label.SetAutoSize(true);
      label.SetCaption(" " + name + Str(s.Score(side)) + " ");
      label.SetAutoSize(false);
      label.SetHeight(border.Height());
    }
    TeamImage(side).SetWidth(TeamImage(side).Height());
  }
  TeamImage(1).SetLeft(45);
  TeamLabel(1).SetLeft(TeamImage(1).Left() + TeamImage(1).Width() + 45);
  TeamImage(2).SetLeft(ScoreboardPicture.ScaleWidth() - TeamImage(2).Width() - 45);
  TeamLabel(2).SetLeft(TeamImage(2).Left() - TeamLabel(2).Width() - 45);
  for (int side = 1; side <= 2; ++side) {
    TeamBorder(side).Move(TeamLabel(side).Left(), TeamBorder(side).Top(), TeamLabel(side).Width());
    TeamLabel(side).SetHeight(TeamBorder(side).Height());
    TeamBorder(side).ZOrder(1);
  }
}

// Period, clock, shots and strength (the play-dependent texts of the scoreboard).
void RkGamescreen::DisplayPlayLabels() {
  GameState& s = game_.State;
  const LeagueRules& rules = game_.League.Rules;
  std::string period = Trim(std::to_string(s.Period));
  if (s.Period > rules.Periods) period = "OT";
  if (DisplayedState == play::kShootout) period = "S";
  PeriodLabel.SetCaption(period);
  const std::string clock = ClockText();
  ClockLabel.SetCaption(clock);
  ExtraPbpHeader.SetCaption(clock + "   ");
  ExtraPbpHeader.Move(PbpHeader.Left() + PlayByPlayPicture.ScaleWidth() - ExtraPbpHeader.Width(), PbpHeader.Top());
  ExtraPbpHeader.ZOrder(0);
  for (int i = 1; i <= 2; ++i) {
    ShotsLabel(i).SetAutoSize(true);
    ShotsLabel(i).SetCaption("Shots:" + Str(s.Shots(i)));
  }
  ShotsLabel(1).SetLeft(TeamLabel(1).Left());
  ShotsLabel(2).SetLeft(TeamImage(2).Left() - ShotsLabel(2).Width() - 45);
  IceStatusLabel.SetCaption(s.StrengthText);
  const int off = s.OffenseSide == 2 ? 2 : 1;
  IceStatusLabel.SetForeColor(s.Skaters(off) == s.Skaters(GameState::OtherSide(off)) ? ui::kWhite : ui::kRed);
}

// ---------------------------------------------------------------- the refresh

void RkGamescreen::RefreshGameScreen() {
  GameState& s = game_.State;
  const LeagueRules& rules = game_.League.Rules;
  const SetupRecord& setup = game_.Setup;
  if (s.GameInProgress != "Y" || s.AllComputer == 1) return;
  if (s.InternetClient == "Y") s.PlayUntil = std::string(play::kPlayUntilNone);
  if (s.CurrentPlayState == play::kContinueBox || s.SideTeam(1) > kMaxTeams || s.SideTeam(2) > kMaxTeams) return;
  if (s.OffenseSide == 0 || s.DefenseSide == 0) {
    s.OffenseSide = 1;
    s.DefenseSide = 2;
  }
  if (ClickToShootCommand.Visible()) return;

  DisplayScoreboard();
  LineChangeFrame.SetVisible(true);
  LineupTab.SetVisible(true);

  // Menus.
  OptionMenu(0).SetCaption(setup.ScreenLayout == 0 ? "Switch To Vertical Rink" : "Switch To Horizontal Rink");
  OptionMenu(1).SetChecked(setup.DisplayShotVideo != 0);
  OptionMenu(2).SetChecked(setup.Sound != 0);
  OptionMenu(3).SetChecked(setup.NarratorMaster != 0);
  OptionMenu(6).SetEnabled(s.InternetClient != "Y" && s.InternetHost != "Y");
  for (int i = 0; i < kZoomItems; ++i) ZoomMenu(i).SetEnabled(!ZoomItemPassed(s.Period, s.ClockSeconds, i));
  RinkDirection = setup.HorizontalPlayerLabels == 4 ? 1 : 0;

  if (s.PauseAfterPlay != 1) {
    if ((s.PlayUntil != play::kPlayUntilNone && s.GameStarted == "Y") || s.AllComputer == 1)
      if (s.InternetClient != "Y") return;
    if (s.CallEntry == 0)
      for (int p = 1; p <= 6; ++p)
        if (s.CarrierSlot != 0 && s.OnIce(s.OffenseSide, p) == s.CarrierSlot) s.CallEntry = p;
    Layout();
    // A new period: everybody starts rested.
    if (s.CurrentPlayCall == play::kEndPeriod || s.ClockSeconds == rules.Minutes * 60L) {
      for (int side = 1; side <= 2; ++side)
        for (int slot = 1; slot <= kRosterSlots; ++slot) {
          s.Energy(side, slot) = s.Stamina(side, slot);
          s.ShiftLoad(side, slot) = 0;
        }
      if (s.AllComputer != 1) RefreshGameLineDisplay();
    }
    rink::LoadRinkImage(*this);
    game_.Services.UpdateManpowerState(game_);
    s.CallingSide = s.OffenseSide;
    SavedPlayState = s.CurrentPlayState;
    DisplayedState = s.CurrentPlayState;
    s.StrengthText = Trim(std::to_string(s.Skaters(1))) + "-" + Trim(std::to_string(s.Skaters(2)));
    if (IsFaceoffText(DisplayedState) && DisplayedState.size() >= 2 &&
        (DisplayedState.substr(DisplayedState.size() - 2) == "-1" || DisplayedState.substr(DisplayedState.size() - 2) == "-2")) {
      s.OffenseSide = DisplayedState.back() - '0';
      s.DefenseSide = GameState::OtherSide(s.OffenseSide);
    }
    rink::DisplayCoachingPanel(*this);
    if (IsFaceoffText(DisplayedState) && PbpStatLabel.BackColor() == ui::kRed) PbpStatLabel.SetVisible(false);

    // Intimidation: the side under the momentum is marked.
    if (s.Momentum > -0.1 && s.Momentum < 0.1) s.Momentum = 0;
    IntimidationLabel.SetCaption(Format(std::fabs(s.Momentum), ".#"));
    if (s.Momentum != 0) {
      const bool home = s.Momentum > 0;
      IntimidationLabel.SetAutoSize(true);
      double left = std::round(TeamLabel(1).Left() + TeamLabel(1).Width() - 0.05 * IntimidationLabel.Width());
      if (home) left = std::round(TeamLabel(2).Left() - 0.95 * IntimidationLabel.Width());
      IntimidationLabel.SetToolTipText(" " + CityOf(game_, home ? 2 : 1) + " is being intimidated! ");
      IntimidationLabel.Move(left, TeamLabel(1).Top());
      IntimidationLabel.SetVisible(true);
      IntimidationLabel.ZOrder(0);
    } else {
      IntimidationLabel.SetVisible(false);
    }
    for (int i = 1; i <= 2; ++i) HideTeamLabel(i).SetCaption(TeamLabel(i).Caption());
    SetWindowTitle();
    ShowLogos();
    if (IsFaceoffText(DisplayedState) || DisplayedState == play::kRush) PlayPotentialLabel.SetVisible(false);
    LineChangeFrame.SetVisible(DisplayedState != play::kShootout && s.AutoCall == 0);
    ChoosePanel();

    // Power-play labels of the scoreboard.
    const int off = s.OffenseSide == 2 ? 2 : 1;
    if (s.Skaters(off) == s.Skaters(GameState::OtherSide(off))) {
      s.BoxFlag3 = 0;
      PowerPlayShotsLabel.SetVisible(false);
    }
    PowerPlayLabel(1).SetVisible(false);
    PowerPlayLabel(2).SetVisible(false);
    const int d = s.Skaters(1) - s.Skaters(2);
    if (d != 0) {
      const int pp = d > 0 ? 1 : 2;
      PowerPlayLabel(pp).SetCaption(" Power Play ");
      PowerPlayLabel(pp).SetVisible(true);
      PowerPlayShotsLabel.SetCaption(" Shots:" + Str(s.BoxFlag3) + " ");
      const double left = pp == 1 ? PowerPlayLabel(1).Left() + PowerPlayLabel(1).Width() + 10
                                  : PowerPlayLabel(2).Left() - PowerPlayShotsLabel.Width() - 10;
      PowerPlayShotsLabel.Move(left, PowerPlayLabel(pp).Top());
      PowerPlayShotsLabel.SetVisible(true);
    }
    ShowPowerPlayStats();
    IceQualityLabel.SetCaption("Ice:" + Str(s.IceCondition));

    if (IsFaceoffText(DisplayedState)) {
      for (int side = 1; side <= 2; ++side)
        for (int k = 1; k <= 6; ++k) s.OnIceBefore(side, k) = s.OnIce(side, k);
      LineChangeLabel.SetCaption("");
      s.LineChangeMark.clear();
      s.LineChangeShown = 0;
      s.LineChangeMade = 0;
      const int caller = s.OffenseSide == 2 ? 2 : 1;
      TeamRecord& team = game_.League.Teams(std::clamp(s.SideTeam(caller), 1, kMaxTeams));
      s.TeamNo = s.SideTeam(caller);
      if (team.RoadForeColor > 25000000) team.RoadForeColor = 0;
      PlayCallLabel.SetCaption("Faceoff - " + Trim(team.City.Text()) + " make line changes.");
      PlayCallLabel.SetForeColor(team.HomeForeColor);
      PlayCallLabel.SetBackColor(team.HomeBackColor);
      TimeoutCommand.SetEnabled(s.TimeoutLeft(caller) != 0);
    }
    DisplayPlayLabels();
    rink::ScrollRink(*this);
    for (int i = 1; i <= 2; ++i) {
      HideTeamLabel(i).SetForeColor(TeamLabel(i).ForeColor());
      HideTeamLabel(i).SetBackColor(TeamLabel(i).BackColor());
      TeamRecord& team = game_.League.Teams(std::clamp(s.SideTeam(i), 1, kMaxTeams));
      if (team.ThirdColor > 99999999) team.ThirdColor = 0;
    }
  }

  // The formation half: the rink formations place the players.
  rink::SetFormation(*this);
  rink::PlaceSkaters(*this);
  rink::DisplayGuysOnTheIce(*this);
  rink::DisplayShooterCard(*this);
  rink::DisplayPenaltyClocks(*this);
  for (int i = 1; i <= 2; ++i) TeamBorder(i).SetWidth(TeamLabel(i).Width());
  DisplayTeamGrids();
  rink::DisplayOnIceStats(*this);
  s.StatScope = 3;
  s.CurrentPlayState = SavedPlayState;
  s.OffenseSide = s.CallingSide == 2 ? 2 : 1;
  s.DefenseSide = GameState::OtherSide(s.OffenseSide);
  EmptyNetAdvanceCommand.SetEnabled(EmptyNetAdvanceAllowed());
  rink::PlacePuck(*this);
  FocusKeyPressList();
}

bool ZoomItemPassed(int period, long clock, int item) {
  if (period >= 4 || item < 0 || item >= kZoomItems) return false;
  // Items 6..18 are the clock targets: four per period (five in the third).
  const int first = period == 1 ? 6 : (period == 2 ? 10 : 14);
  if (item >= 6 && item < first) return true;
  int passed = 0;  // how many of the period's minute targets lie behind the clock
  if (clock < 600) passed = 1;
  if (clock < 300) passed = 2;
  if (clock < 120) passed = 3;
  if (clock < 60 && period == 3) passed = 4;
  return item >= first && item < first + passed;
}

void RkGamescreen::SetWindowTitle() {
  GameState& s = game_.State;
  static const char* kMonths[13] = {"",          "January", "February", "March",    "April",
                                    "May",       "June",    "July",     "August",   "September",
                                    "October",   "November", "December"};
  // The season month counts from September; the title names the calendar month.
  int m = s.SeasonMonth + 8;
  if (m > 12) m -= 12;
  const std::string date = (m >= 1 && m <= 12 ? std::string(kMonths[m]) : std::string()) + Str(s.SeasonDay) + "    ";
  const auto teamPart = [&](int side) {
    const TeamRecord& t = TeamOf(game_, side);
    const int y = t.SeasonYear;
    std::string text = std::to_string(y) + "-" + Right("0" + std::to_string((y + 1) % 100), 2) + " " + Trim(t.City.Text());
    if (t.Wins + t.Losses + t.Ties + t.OverTimeLosses > 0 && s.CurrentGameKind != "E")
      text += "(" + std::to_string(t.Wins) + "-" + std::to_string(t.Losses) + "-" + std::to_string(t.Ties) + "-" +
              std::to_string(t.OverTimeLosses) + ")";
    return text;
  };
  std::string title = "Korvex Hockey      " + date + teamPart(1) + " vs " + teamPart(2);
  const std::string arena = Trim(TeamOf(game_, 2).Arena.Text());
  if (!arena.empty()) title += " @ " + arena;
  if (s.PlayoffGame == "Y") title += "            *** Playoff Game ***";
  const bool r1 = game_.League.GamePlans(std::clamp(s.SideTeam(1), 1, kMaxTeams)).Rival == s.SideTeam(2);
  const bool r2 = game_.League.GamePlans(std::clamp(s.SideTeam(2), 1, kMaxTeams)).Rival == s.SideTeam(1);
  const std::string rivalry = r1 && r2 ? "RIVALRY GAME!" : (r1 || r2 ? "Rivalry Game" : "");
  title += std::string(11, ' ') + rivalry;
  SetCaption(title);
}

void RkGamescreen::ShowLogos() {
  GameState& s = game_.State;
  if (s.AllComputer == 1) return;
  for (int side = 1; side <= 2; ++side) {
    const std::string file = Trim(TeamOf(game_, side).LogoFile.Text());
    const std::string upper = UCase(file);
    const bool known = upper.size() >= 4 && (Right(upper, 4) == ".BMP" || Right(upper, 4) == ".JPG" ||
                                             Right(upper, 4) == "JPEG" || Right(upper, 4) == ".GIF");
    // The logo's name comes from the league file: only a file of the logo
    // folder itself is shown.
    if (!known || Hooks.LogoFolder.empty() || !HostPaths::IsBareFileName(file)) continue;
    const ui::Picture p = Ui().LoadPicture(Hooks.LogoFolder + file);
    if (!p.Empty()) {
      TeamImage(side).SetPicture(p);
      TeamImage(side).SetVisible(true);
    }
  }
}

// ---------------------------------------------------------------- layout

void RkGamescreen::Layout() {
  GameState& s = game_.State;
  const SetupRecord& setup = game_.Setup;
  const double w = ScaleWidth();
  const double h = ScaleHeight();
  const bool vertical = setup.ScreenLayout == 1;
  PowerPlayStatPicture.SetVisible(false);
  OlabShape(0).SetVisible(false);
  ControlShape.SetWidth(ControlShape.Height());
  const double labelHeight = oLab(1).Height();
  LabelBoxHeight = std::round((vertical ? 0.6666 : 1.1) * labelHeight);
  const int photo = setup.PhotoSize(vertical ? 1 : 0);
  if (photo == 1) LabelBoxHeight = std::round(LabelBoxHeight * 1.2);
  if (photo == 2) LabelBoxHeight = std::round(LabelBoxHeight * 1.4);
  double ratio = (setup.PuckSize == 0 ? 6 : setup.PuckSize) / 10.0;
  if (!vertical) ratio *= 0.7;
  const double puck = (60 + 120 * ratio) / 14790.0 * w;
  PuckShape.SetWidth(puck);
  PuckShape.SetHeight(puck);
  PuckShape.SetFillColor(setup.PuckBackColor);
  PuckShape.SetBorderColor(setup.PuckBorderColor);
  LightsOutPicture.SetVisible(false);
  if (IsFaceoffText(s.CurrentPlayState)) TimeoutCommand.SetEnabled(s.TimeoutLeft(s.OffenseSide == 2 ? 2 : 1) != 0);
  PlaceLeft = std::round(0.5 * w + 90);

  // The play-by-play column and the play box at the bottom of the right half.
  PlayBoxPicture.SetHeight(PlayByPlayPicture.Height());
  PlayBoxPicture.SetWidth(PlayByPlayPicture.Width() - 70);
  for (ui::PictureBox* p : {&PowerPlayPlayCallPicture, &ShortHandPlayCallPicture, &EmptyNetPlayCallPicture,
                            &RushPlayCallPicture, &ShooterPlayCallPicture, &OffensePlayCallPicture,
                            &PenaltyShotPlayCallPicture, &ShootOutPlayCallPicture, &PenaltyShootoutContinuePicture,
                            &HidePicture}) {
    p->SetWidth(BalancedPlayCallPicture.Width());
    p->SetHeight(BalancedPlayCallPicture.Height());
  }
  PlayCallFrame.SetTop(PlayBoxPicture.Height() - PlayCallFrame.Height() - 45);
  PlayPotentialLabel.SetTop(PlayCallFrame.Top() - PlayPotentialLabel.Height() + 30);
  PlayCallLabel.Move(PlaceLeft, h - PlayCallLabel.Height() - 45 - PlayByPlayPicture.Height() - 45);
  PlayByPlayPicture.SetLeft(PlaceLeft);
  PlayBoxPicture.SetLeft(PlaceLeft + PlayCallLabel.Width() - PlayBoxPicture.Width());
  PlayCallLabel.SetVisible(true);
  PlayByPlayPicture.SetTop(PlayCallLabel.Top() + PlayCallLabel.Height() + 30);
  PlayBoxPicture.SetTop(PlayByPlayPicture.Top());
  PlayByPlayPicture.SetVisible(true);
  PlayBoxPicture.SetVisible(true);

  // The rink and the panels beside it.
  const double board = ScoreboardPicture.Height();
  if (!vertical) {
    const double iceH = std::floor(h - board - PlayByPlayPicture.Height() - PlayCallLabel.Height() - 220);
    const double iceW = std::floor(2.24 * iceH);
    IcePicture.Move(std::round((w - iceW) / 2), board + 45, iceW, iceH);
    IceImage.Move(0, 0, iceW, iceH);
    LineupTab.Move(45, PlayCallLabel.Top());
    LineChangeFrame.Move(LineupTab.Left(), LineupTab.Top() + LineupTab.Height() + 100);
  } else {
    const double iceW = std::round(0.497 * w);
    const double iceH = std::floor(h - board - 90);
    IcePicture.Move(45, board + 45, iceW, iceH);
    IceImage.Move(0, 0, std::floor(iceW), std::floor(iceW * 40.0 / 17.0));
    LineupTab.Move(PlayByPlayPicture.Left(), board + 45);
    LineChangeFrame.Move(LineupTab.Left(), LineupTab.Top() + LineupTab.Height() + 180);
  }
  IcePicture.SetScaleWidth(IcePicture.Width());
  IcePicture.SetScaleHeight(IcePicture.Height());
  const double labelWidth = vertical ? std::floor(0.1928299837045084 * IcePicture.Width())
                                     : std::floor(0.1941879413362303 * IcePicture.Width()) *
                                           (setup.HorizontalPlayerLabels == 4 ? 0.35 : 0.15);
  for (int i = 1; i <= 12; ++i) oLab(i).SetWidth(labelWidth);
  PlayerPhotoSize = LabelBoxHeight;
  rink::ShowLeagueLogo(*this);
  if (IsFaceoffText(s.CurrentPlayState)) PenaltyCalledPicture.SetVisible(false);
}

// ---------------------------------------------------------------- panel choice

void RkGamescreen::StackBalancedButtons() {
  double top = BalancedImage.Top();
  for (int k = 1; k <= 4; ++k) {
    if (!OffenseCommand(k).Visible()) continue;
    OffenseCommand(k).SetTop(top);
    top += OffenseCommand(k).Height() + 75;
  }
}

void RkGamescreen::ChoosePanel() {
  GameState& s = game_.State;
  const std::string& st = DisplayedState;
  if (st == play::kShootout || st == play::kPenaltyShot) {
    if (s.ShootoutRound == 0) s.ShootoutRound = 1;
    ShootOutRoundLabel.SetCaption("Shootout\rRound:" + Str(s.ShootoutRound));
    ShootOutRoundLabel.SetBackColor(TeamLabel(s.OffenseSide == 2 ? 2 : 1).BackColor());
    ShootOutRoundLabel.SetForeColor(TeamLabel(s.OffenseSide == 2 ? 2 : 1).ForeColor());
    PlayPotentialLabel.SetVisible(false);
    ShootOutImage.SetPicture(TeamImage(s.OffenseSide == 2 ? 2 : 1).Picture());
  }
  if (s.OffenseSide != 0) EmptyNetImage.SetPicture(TeamImage(s.OffenseSide == 2 ? 2 : 1).Picture());

  BalancedPlayCallPicture.SetVisible(false);
  PowerPlayPlayCallPicture.SetVisible(false);
  ShortHandPlayCallPicture.SetVisible(false);
  if (st == play::kPenaltyShot) {
    RushPlayCallPicture.SetVisible(false);
    ShootOutPlayCallPicture.SetVisible(false);
  } else if (st == play::kShootout) {
    RushPlayCallPicture.SetVisible(false);
    PenaltyShotPlayCallPicture.SetVisible(false);
    ShootOutPlayCallPicture.SetVisible(true);
  } else if (st == play::kOffenseShooter || st == play::kOffenseZone) {
    RushPlayCallPicture.SetVisible(false);
    ShootOutPlayCallPicture.SetVisible(false);
    PenaltyShotPlayCallPicture.SetVisible(false);
  } else {
    PenaltyShotPlayCallPicture.SetVisible(false);
    const int c = s.OffenseSide == 2 ? 2 : 1;
    const int o = GameState::OtherSide(c);
    game_.Services.UpdateManpowerState(game_);
    if (s.Skaters(o) < s.Skaters(c)) {
      PowerPlayPlayCallPicture.SetVisible(true);
      PowerPlayCommand(1).SetCaption("1-Power Play");
      PowerPlayCommand(2).SetVisible(true);
    } else if (s.Skaters(c) < s.Skaters(o)) {
      ShortHandPlayCallPicture.SetVisible(true);
    } else {
      const bool neutral = s.CurrentPlayState == play::kNeutralZone;
      OffenseCommand(1).SetVisible(!neutral);
      OffenseCommand(1).SetCaption("1-Balanced");
      OffenseCommand(2).SetCaption(neutral ? "1-Dump and Chase" : "2-Aggressive");
      OffenseCommand(3).SetCaption(neutral ? "2-Skate or Pass" : "3-Safe");
      OffenseCommand(4).SetCaption(neutral ? "3-Clear" : "4-Clear");
      const PlayStateText& cps = s.CurrentPlayState;
      if (play::StartsWith(cps, play::kFaceoffDefensePrefix) && cps.size() >= 19) {
        const int d = cps[16] - '0';
        const int sd = cps[18] - '0';
        const bool attacking = sd == s.OffenseSide && d == GameState::OtherSide(s.OffenseSide);
        OffenseCommand(1).SetCaption(attacking ? "1-Normal" : "1-Balanced");
        OffenseCommand(2).SetCaption(attacking ? "2-Draw Back" : "2-Aggressive");
        OffenseCommand(3).SetCaption(attacking ? "3-Draw Forward" : "3-Safe");
      }
      BalancedPlayCallPicture.SetVisible(true);
    }
    for (ui::Image* im : {&BalancedImage, &PowerPlayImage, &ShortHandImage, &OffenseZoneImage}) {
      im->SetPicture(TeamImage(c).Picture());
      im->SetWidth(im->Height());
    }
    StackBalancedButtons();
    if (IsFaceoffText(s.CurrentPlayState)) {
      if (s.GoaliePulled(1) == 1 || s.GoaliePulled(2) == 1) BalancedPlayCallPicture.SetVisible(false);
      if (s.GoaliePulled(o) == 1) {
        PowerPlayPlayCallPicture.SetVisible(false);
        ShortHandPlayCallPicture.SetVisible(false);
        EmptyNetPlayCallPicture.SetVisible(s.SideCoach(c) == play::kHumanCoach && !(s.LocalSide > 0 && s.LocalSide != c));
      }
      if (s.GoaliePulled(c) == 1) {
        PowerPlayPlayCallPicture.SetVisible(true);
        PowerPlayCommand(1).SetCaption("Continue");
        PowerPlayCommand(2).SetVisible(false);
        ShortHandPlayCallPicture.SetVisible(false);
      }
    }
  }
  LineChangeLabel.SetCaption("");
  LineChangeLabel.SetVisible(false);
  if (s.LineChangeMark == "LINE-CHANGE-MADE") {
    LineChangeLabel.SetCaption("Line Changes");
    LineChangeLabel.SetVisible(true);
  }
}

void RkGamescreen::ShowPowerPlayStats() {
  GameState& s = game_.State;
  if (!ShortHandPlayCallPicture.Visible() && !PowerPlayPlayCallPicture.Visible()) return;
  int p = s.OffenseSide == 2 ? 2 : 1;
  if (s.Skaters(1) != s.Skaters(2)) p = s.Skaters(1) > s.Skaters(2) ? 1 : 2;
  const int k = GameState::OtherSide(p);
  const PlayStateText& st = s.CurrentPlayState;
  const int rankA = s.TeamRankA(std::clamp(s.SideTeam(p), 0, kMaxTeams));
  const int rankB = s.TeamRankB(std::clamp(s.SideTeam(k), 0, kMaxTeams));
  if (st == play::kRush || st == play::kOffenseZone || st == play::kOffenseShooter || st == play::kShootout) return;
  if (rankA <= 0 || rankB <= 0 || s.GoaliePulled(k) * s.ExtraAttacker(k) != 0) return;
  int ranked = 0;
  for (int t = 1; t <= kMaxTeams; ++t)
    if (s.TeamRankA(t) > 0) ++ranked;
  PowerPlayStatPicture.Move(PlayBoxPicture.Left() + PlayBoxPicture.Width() / 2 - PowerPlayStatPicture.Width() / 2,
                            PlayBoxPicture.Top() + PowerPlayPlayCallPicture.Top() + PowerPlayPlayCallPicture.Height() -
                                1.15 * PowerPlayStatPicture.Height());
  const TeamRecord& tp = TeamOf(game_, p);
  const TeamRecord& tk = TeamOf(game_, k);
  const int ppPct = tp.PowerPlays(2) > 0 ? static_cast<int>(std::floor(100.0 * tp.PowerPlayGoalsFor(2) / tp.PowerPlays(2) + 0.5)) : 0;
  const int pkPct = tk.ShortHanded(2) > 0
                        ? static_cast<int>(std::floor(100.0 * (tk.ShortHanded(2) - tk.PowerPlayGoalsAgainst(2)) / tk.ShortHanded(2) + 0.5))
                        : 0;
  PowerPlayStatPictureLabel(0).SetForeColor(TeamLabel(p).ForeColor());
  PowerPlayStatPictureLabel(0).SetBackColor(TeamLabel(p).BackColor());
  PowerPlayStatPictureLabel(0).SetCaption(Trim(tp.City.Text()) + " Power Play: " + " " + std::to_string(ppPct) + "% (" +
                                          Ordinal(rankA) + "/" + std::to_string(ranked) + ") ");
  PowerPlayStatPictureLabel(1).SetForeColor(TeamLabel(k).ForeColor());
  PowerPlayStatPictureLabel(1).SetBackColor(TeamLabel(k).BackColor());
  PowerPlayStatPictureLabel(1).SetCaption(Trim(tk.City.Text()) + " Penalty Kill: " + " " + std::to_string(pkPct) + "% (" +
                                          Ordinal(rankB) + "/" + std::to_string(ranked) + ") ");
  PowerPlayStatPicture.SetVisible(true);
  PowerPlayStatPicture.ZOrder(0);
}

// ---------------------------------------------------------------- the human play box

void RkGamescreen::ColourPanelLabels(int side) {
  const ui::Color fore = TeamForeColor(game_, side);
  const ui::Color back = TeamBackColor(game_, side);
  PlayCallLabel.SetForeColor(fore);
  PlayCallLabel.SetBackColor(back);
  PlayPotentialLabel.SetForeColor(fore);
  PlayPotentialLabel.SetBackColor(back);
  for (ui::Label* l : {&OffenseZoneLabel, &PowerPlayCallLabel, &ShorthandedLabel, &RushLabel, &SelectHowToProceed,
                       &EmptyNetLabel, &ShooterLabel, &PenaltyShotLabel, &PenaltyShootoutContinueLabel})
    l->SetForeColor(fore), l->SetBackColor(back);
}

void RkGamescreen::ShowPlayCallPanel() {
  GameState& s = game_.State;
  const LeagueRules& rules = game_.League.Rules;
  const PlayStateText& st = s.CurrentPlayState;
  if (s.OffenseSide != 1 && s.OffenseSide != 2) s.OffenseSide = 1;
  const int off = s.OffenseSide;
  const int def = GameState::OtherSide(off);
  s.DefenseSide = def;

  // Preparing the box.
  EmptyNetImage.SetWidth(EmptyNetImage.Height());
  ShootCommand.SetCaption("1-Shoot");
  OffensePlayCallShootCommand.SetCaption("7-Shoot");
  OffensePlayCallShootCommand.SetToolTipText("");
  if (st != play::kShootout) {
    CPUCommand.SetBackColor(0xC000);
    CPUCommand.SetEnabled(true);
  }
  HidePicture.SetVisible(false);
  ShortHandCommand(3).SetCaption("3-Aggressive");
  PowerPlayCommand(1).SetCaption("1-Power Play");
  PowerPlayCommand(2).SetVisible(true);
  PowerPlayCallLabel.SetCaption("Power Play");
  ShorthandedLabel.SetCaption("Shorthanded");
  if (s.GoaliePulled(1) * s.ExtraAttacker(1) + s.GoaliePulled(2) * s.ExtraAttacker(2) > 0) {
    PowerPlayCallLabel.SetCaption("* Own Empty Net *");
    PowerPlayCommand(1).SetCaption("Continue");
    PowerPlayCommand(2).SetVisible(false);
    ShorthandedLabel.SetCaption("* Opponent Empty Net *");
    PowerPlayStatPicture.SetVisible(false);
  }

  // The human panel.
  if (st == play::kShootout) s.LineChangeMark.clear();
  PlayPotentialLabel.SetVisible(s.LineChangeMark == "LINE-CHANGE-MADE" || !IsFaceoffText(st));
  ContinueCommand.SetEnabled(false);
  ContinueCommand.SetBackColor(PlayCallFrame.BackColor());
  if (IsFaceoffText(st)) TimeoutCommand.SetEnabled(s.TimeoutLeft(off) != 0);
  else TimeoutCommand.SetEnabled(false);
  const bool special = st == play::kPenaltyShot || st == play::kShootout || st == play::kOffenseShooter ||
                       st == play::kOffenseZone || st == play::kContinueBox;
  HideAllPanels();
  if (!special) {
    game_.Services.UpdateManpowerState(game_);
    if (Effective(s, def) < Effective(s, off)) {
      PowerPlayPlayCallPicture.SetVisible(true);
    } else if (Effective(s, def) > Effective(s, off)) {
      ShortHandPlayCallPicture.SetVisible(true);
    } else {
      BalancedPlayCallPicture.SetVisible(true);
    }
    for (ui::Image* im : {&BalancedImage, &PowerPlayImage, &ShortHandImage, &OffenseZoneImage}) {
      im->SetPicture(TeamImage(off).Picture());
      im->SetWidth(im->Height());
    }
  }
  if (IsFaceoffText(st) || PowerPlayPlayCallPicture.Visible()) {
    if (s.GoaliePulled(1) == 1 || s.GoaliePulled(2) == 1) BalancedPlayCallPicture.SetVisible(false);
    if (s.GoaliePulled(def) == 1) {
      PowerPlayPlayCallPicture.SetVisible(false);
      ShortHandPlayCallPicture.SetVisible(false);
      EmptyNetPlayCallPicture.SetVisible(s.SideCoach(off) == play::kHumanCoach && !(s.LocalSide > 0 && s.LocalSide != off));
    }
    if (s.GoaliePulled(off) == 1) {
      PowerPlayPlayCallPicture.SetVisible(true);
      PowerPlayCommand(1).SetCaption("Continue");
      PowerPlayCommand(2).SetVisible(false);
      ShortHandPlayCallPicture.SetVisible(false);
    }
  }
  if (st == play::kRush) PlayPotentialLabel.SetVisible(false);
  const int v = st == play::kContinueBox ? GameState::OtherSide(s.SavedOffenseSide == 2 ? 2 : 1) : off;
  s.TeamNo = s.SideTeam(v);
  ColourPanelLabels(v);
  const GamePlan& plan = game_.League.GamePlans(std::clamp(s.SideTeam(v), 1, kMaxTeams));
  std::string font = Trim(plan.FontName.Text());
  PlayCallLabel.SetFontName(font.empty() || !Ui().FontUsable(font) ? "Arial" : font);

  // Offensive-zone controls by the league's rule.
  const bool zoneCalls = rules.AllowOffensiveZonePlayCalls == 1;
  for (ui::Control* c : std::initializer_list<ui::Control*>{&PlayCallList, &OffensePlayCallClearCommand,
                                                           &OffensePlayCallShootCommand, &OffensePlayCallPassCommand,
                                                           &RetreatCommand})
    c->SetVisible(zoneCalls);
  ContinueOffenseZoneCommand.SetVisible(!zoneCalls);
  OffenseZoneImage.SetVisible(!zoneCalls);
  if (!zoneCalls) OffenseZoneImage.SetPicture(TeamImage(v).Picture());

  // The call text.
  const std::string city = CityOf(game_, off);
  const PlayerRecord& carrier = s.SidePlayers(off, std::clamp(s.CarrierSlot, 0, kRosterSlots));
  std::string text = s.CarrierName;
  if (st == play::kPenaltyShot) {
    text = Trim(carrier.FirstName.Text()) + " " + Trim(carrier.LastName.Text()) + " Shooting";
    PenaltyShotPlayerLabel.SetCaption(Trim(carrier.FirstName.Text()) + " " + Trim(carrier.LastName.Text()));
  } else if (st == play::kDefenseZone) {
    text = city + " has the puck in their own zone.";
  } else if (st == play::kNeutralZone) {
    text = city + " has the puck in the neutral zone.";
  } else if (st == play::kRush) {
    text = city;
    for (const char* r : {"3-2", "3-1", "2-1", "1-0"})
      if (s.CurrentRush == r) text = city + " with a " + r + " rush.";
  } else if (st == play::kShootout) {
    text = city + " now shooting.";
  }
  if (s.LineChangeMark == "LINE-CHANGE-MADE") {
    text = city + " make line changes and click continue.";
    if (st != play::kDefenseZone && st != play::kNeutralZone) PlayPotentialLabel.SetVisible(false);
  }
  PlayCallLabel.SetCaption(text);

  // Empty net in the defensive or neutral zone: only that panel.
  if (s.GoaliePulled(def) == 1 && (st == play::kNeutralZone || st == play::kDefenseZone)) {
    HideAllPanels();
    EmptyNetAdvanceCommand.SetEnabled(st == play::kDefenseZone);
    EmptyNetLabel.SetForeColor(TeamForeColor(game_, off));
    EmptyNetLabel.SetBackColor(TeamBackColor(game_, off));
    EmptyNetPlayCallPicture.SetVisible(s.SideCoach(off) == play::kHumanCoach && !(s.LocalSide > 0 && s.LocalSide != off));
    return;
  }

  // The panel by state.
  if (st == play::kPenaltyShot || st == play::kShootout) {
    HideAllPanels();
    if (s.SideCoach(off) == play::kComputerCoach) {
      // The computer shoots against a human goalie: the human confirms each attempt.
      PenaltyShootoutContinueLabel.SetCaption(text);
      PenaltyShootoutContinuePicture.SetVisible(true);
    } else if (st == play::kPenaltyShot) {
      PenaltyShotPlayCallPicture.SetVisible(true);
    } else {
      if (s.ShootoutRound == 0) s.ShootoutRound = 1;
      ShootOutRoundLabel.SetCaption("Shootout\rRound:" + Str(s.ShootoutRound));
      ShootOutImage.SetPicture(TeamImage(off).Picture());
      FindBestShooterOffIce(game_);
      FillShootoutShooterList();
      ShootOutPlayCallPicture.SetVisible(true);
    }
  } else if (st == play::kRush) {
    HideAllPanels();
    RushSetupCommand.SetEnabled(!(s.Skaters(off) < s.Skaters(def)));
    RushImage.SetPicture(TeamImage(off).Picture());
    RushPlayCallPicture.SetVisible(true);
  } else if (st == play::kOffenseShooter) {
    HideAllPanels();
    PassCommand.SetEnabled(true);
    if (game_.RandomInt(2) == 1) PassCommand.SetEnabled(false);
    const int pos = s.SetPlayPosition(std::clamp(s.CallEntry, 0, 6));
    if (pos == 1) PassCommand.SetEnabled(true);
    std::string where = " has the puck MID-RANGE";
    if (pos == 3) where = " has the puck INSIDE";
    if (pos == 5) where = " has the puck OUTSIDE";
    const int x = s.ShotWeight / 10 + game_.RandomInt(5) - game_.RandomInt(5);
    const char* range = x <= 10 ? "0-10%" : x <= 20 ? "10-20%" : x <= 30 ? "20-30%" : x <= 40 ? "30-40%" : "40+%";
    ShooterLabel.SetCaption(s.CarrierName + where + " (" + range + " SOG" + ")");
    PlayerShootBoxImage.SetPicture(TeamImage(off).Picture());
    const PlayerRecord& c = carrier;
    ShooterScoringLabel(1).SetCaption("Score-Out: " + Trim(std::to_string(c.ShotOut)));
    ShooterScoringLabel(2).SetCaption("Score-In: " + Trim(std::to_string(c.ShotIn)));
    ShooterScoringLabel(5).SetCaption("Passing: " + Trim(std::to_string(c.Passing)));
    ShooterScoringLabel(4).SetCaption("Skating: " + Trim(std::to_string(c.Skate)));
    const int goalie = s.OnIce(def, 6);
    ShooterScoringLabel(3).SetCaption(s.GoaliePulled(def) == 1 || goalie == 0
                                          ? "Goalie: none"
                                          : "Goalie: " + Format(s.SidePlayers(def, goalie).Goalie / 10.0, "#0.0"));
    const PlayerRecord& defender = s.SidePlayers(def, std::clamp(s.SearchSlot, 0, kRosterSlots));
    PlayPotentialLabel.SetCaption("Defended by " + Trim(defender.ShortName.Text()) + " " +
                                  (defender.Defense > 100 ? std::string("10+") : Format(defender.Defense / 10.0, "#0.0")));
    PlayPotentialLabel.SetVisible(true);
    ShooterPlayCallPicture.SetVisible(true);
  } else if (st == play::kOffenseZone) {
    HideAllPanels();
    const int pos = s.SetPlayPosition(std::clamp(s.CallEntry, 0, 6));
    OffensePlayCallClearCommand.SetEnabled(true);
    OffensePlayCallPassCommand.SetEnabled(true);
    if (pos > 2 && game_.RandomInt(2) == 1) OffensePlayCallPassCommand.SetEnabled(false);
    if (s.Skaters(off) > s.Skaters(def) && game_.RandomInt(10) <= 9) OffensePlayCallPassCommand.SetEnabled(true);
    static const char* kWhere[6] = {" has the puck in the offensive zone", " has the puck behind the net",
                                    " has the puck in the offensive zone", " has the puck inside", " has the puck",
                                    " has the puck outside"};
    OffenseZoneLabel.SetCaption(s.CarrierName + kWhere[std::clamp(pos, 0, 5)]);
    bool shoot = pos > 2;
    if (s.GoaliePulled(1) == 1 || s.GoaliePulled(2) == 1) s.ReboundPending = 0;
    if (pos == 1 && s.ReboundPending == 1) shoot = true;
    OffensePlayCallShootCommand.SetEnabled(shoot);
    if (shoot) {
      // The shot's chance on goal, worked out without playing anything.
      const std::string call = s.CurrentPlayCall;
      s.PreviewMode = 1;
      s.CurrentPlayCall = std::string(play::kShoot);
      FindResult(game_);
      s.PreviewMode = 0;
      s.CurrentPlayCall = call;
      const int w = s.GoalWeight + s.SaveWeight;
      if (w > 0 && w <= 1000) {
        const int pct = static_cast<int>(std::floor(0.5 + w / 10.0));
        OffensePlayCallShootCommand.SetCaption("7-Shoot " + std::to_string(pct) + "%");
        OffensePlayCallShootCommand.SetToolTipText(" " + s.CarrierName + " SOG: " + std::to_string(pct) + "% ");
      }
    }
    const int threshold = pos == 5 ? 90 : pos == 4 ? 70 : pos == 3 ? 50 : 0;
    RetreatCommand.SetEnabled(threshold > 0 && s.CallEntry > 0 && game_.RandomInt(100) <= threshold);
    Play1Enabled = RetreatCommand.Enabled() ? 1 : 0;
    Play2Enabled = OffensePlayCallPassCommand.Enabled() ? 1 : 0;
    Play3Enabled = OffensePlayCallShootCommand.Enabled() ? 1 : 0;
    PlayCallList.Clear();
    for (int k = 1; k <= 6; ++k)
      if (!s.PlayCallLines(k).empty()) PlayCallList.AddItem(s.PlayCallLines(k));
    OffensePlayCallPicture.SetVisible(true);
  } else if (st == play::kContinueBox) {
    HideAllPanels();
    s.Side = off;
    ContinueCommand.SetEnabled(true);
    ContinueCommand.SetBackColor(0xC000);
    PlayCallLabel.SetCaption(CityOf(game_, v) + " make line changes.");
    const int o = v;
    bool changed = false;
    for (int k = 1; k <= 5; ++k) changed = changed || s.PrevOnIce(o, k) != s.OnIce(o, k);
    if (changed) {
      const TeamRecord& t = TeamOf(game_, GameState::OtherSide(v));
      LineChangeLabel.SetCaption(Trim(t.Abbrev.Text()) + " Line Changes");
      LineChangeLabel.SetVisible(true);
    }
    PlayPotentialLabel.SetVisible(true);
  } else {
    const bool faceoff = IsFaceoffText(st);
    if (faceoff) PlayCallLabel.SetCaption("Faceoff - " + city + " make line changes.");
    SelectHowToProceed.SetCaption("Select how to proceed:");
    if (faceoff) PlayPotentialLabel.SetVisible(false);
    for (int k = 1; k <= 4; ++k) {
      OffenseCommand(k).SetBackColor(0xC000);
      OffenseCommand(k).SetVisible(true);
    }
    if (st == play::kNeutralZone) OffenseCommand(1).SetVisible(false);
    StackBalancedButtons();
  }
  // Continue restores the play the box was opened for.
  if (st != play::kContinueBox) {
    s.ResumeState = st;
    s.SavedPlayCall = s.CurrentPlayCall.Text();
    s.SavedOffenseSide = off;
  }
  EmptyNetAdvanceCommand.SetEnabled(EmptyNetAdvanceAllowed() && st != play::kNeutralZone);
  if (IsFaceoffText(st)) TimeoutCommand.SetEnabled(s.TimeoutLeft(off) != 0);
  // The play's promise is written by the coaching panel; an empty label stays hidden.
  if (Trim(PlayPotentialLabel.Caption()).empty()) PlayPotentialLabel.SetVisible(false);
  PlayCallFrame.SetVisible(true);
  DisplayGameLines();
  FocusKeyPressList();
}

void RkGamescreen::FillShootoutShooterList() {
  GameState& s = game_.State;
  ShootOutList.Clear();
  s.ShootoutList.Fill(0);
  const int side = s.OffenseSide == 2 ? 2 : 1;
  s.Side = side;
  std::vector<std::pair<int, int>> candidates;  // key, slot
  for (int slot = 1; slot <= kRosterSlots; ++slot) {
    const PlayerRecord& p = s.SidePlayers(side, slot);
    if (!s.IsGamePlayer(side, slot) || s.Unavailable(side, slot) != 0 || s.InjuryState(side, slot) != 0 ||
        p.Position(5) == 1 || s.ShotFlag(side, slot) != 0)
      continue;
    candidates.push_back({p.PenShot * 100 + p.ShotOut, slot});
  }
  // Highest first; equal keys keep their roster order.
  std::stable_sort(candidates.begin(), candidates.end(), [](auto& a, auto& b) { return a.first > b.first; });
  int n = 0;
  for (const auto& [key, slot] : candidates) {
    const PlayerRecord& p = s.SidePlayers(side, slot);
    ShootOutList.AddItem(Trim(std::to_string(p.PenShot)) + " " + Trim(p.FirstName.Text()) + " " + Trim(p.LastName.Text()));
    if (++n <= 6) s.ShootoutList(n) = slot;
    if (slot == s.CarrierSlot) ShootOutList.SetListIndex(n - 1);
  }
}

// ---------------------------------------------------------------- lines and keys

void RkGamescreen::RefreshGameLineDisplay() {
  GameState& s = game_.State;
  if (s.SideCoach(s.OffenseSide == 2 ? 2 : 1) == play::kComputerCoach || s.AllComputer == 1) return;
  game_.Services.UpdateManpowerState(game_);
  DisplayGameLines();
  if (s.GameOver != "Y" && s.PlayUntil == play::kPlayUntilNone) FocusKeyPressList();
}

void RkGamescreen::DisplayGameLines() {
  GameState& s = game_.State;
  const PlayStateText& st = s.CurrentPlayState;
  int side = s.OffenseSide == 2 ? 2 : 1;
  if (IsFaceoffText(st) && !st.empty() && (st.back() == '1' || st.back() == '2')) side = st.back() - '0';
  const int savedSide = s.Side;
  s.Side = side;
  s.TeamNo = s.SideTeam(side);
  SetPlayersOnIce(game_);
  s.Side = savedSide;
  if (s.SideCoach(side) == play::kComputerCoach) return;
  const TeamRecord& team = TeamOf(game_, side);
  AutoLinesCheck(0).SetValue(s.AutoLines(side) == 1 ? 1 : 0);
  AutoLinesCheck(1).SetValue(s.AutoLines2(side) == 1 ? 1 : 0);
  const int other = GameState::OtherSide(side);
  const int own = s.Skaters(side), opp = s.Skaters(other);
  const int shape = OvertimeUnitShape(s, game_.League, side);
  const auto energy = [&](int slot) {
    const int e = s.Energy(side, slot);
    return (e <= 79 ? std::string("*") : std::string()) + std::to_string(e);
  };
  const auto name = [&](int slot) { return Trim(s.SidePlayers(side, slot).ShortName.Text()); };
  const std::string fill(27, '#');
  for (ui::FlexGrid* g : {&ForwardsGrid, &DefensemenGrid}) {
    g->SetBackColor(team.HomeBackColor);
    g->SetForeColor(team.HomeForeColor);
    for (int r = 1; r < g->Rows(); ++r)
      for (int c = 1; c < g->Cols(); ++c) g->SetTextMatrix(r, c, fill);
  }
  // Units shown by the side's own strength.
  const std::string strength = std::to_string(own) + "-" + std::to_string(opp);
  int first = 1, last = 4;
  if (strength == "5-4" || strength == "5-3") first = 7, last = 10;
  else if (strength == "4-5") first = 11, last = 14;
  else if (strength == "4-3") first = 17, last = 19;
  else if (strength == "4-4") first = 20, last = 21;
  else if (strength == "3-5" || strength == "3-4") first = 15, last = 16;
  else if (strength == "3-3") first = 22, last = 23;
  static const char* kPos[6] = {"", "LW", "C", "RW", "LD", "RD"};
  ForwardsGrid.SetTextMatrix(0, 0, "");
  ForwardsGrid.SetTextMatrix(0, 1, "On Ice");
  for (int u = 0; u < 4; ++u) ForwardsGrid.SetTextMatrix(0, 4 + 2 * u, "Line " + std::to_string(u + 1));
  for (int p = 1; p <= 3; ++p) {
    ForwardsGrid.SetTextMatrix(p, 0, kPos[p]);
    if (!PositionInShape(own, opp, shape, p)) continue;
    const int slot = s.OnIce(side, p);
    if (slot > 0) {
      const bool pending = s.LineChangeDue == 1 && s.LineChangeSide == side && s.PrevOnIce(side, p) != slot;
      ForwardsGrid.SetTextMatrix(p, 1, name(slot) + (pending ? "*" : ""));
      ForwardsGrid.SetTextMatrix(p, 2, energy(slot));
    }
    for (int u = first, col = 4; u <= last && col <= 10; ++u, col += 2) {
      const int unitSlot = std::as_const(s).LineSlots(u, side, p);
      if (unitSlot <= 0) continue;
      ForwardsGrid.SetTextMatrix(p, col, name(unitSlot));
      ForwardsGrid.SetTextMatrix(p, col + 1, energy(unitSlot));
    }
  }
  DefensemenGrid.SetTextMatrix(0, 1, "On Ice");
  for (int u = 0; u < 3; ++u) DefensemenGrid.SetTextMatrix(0, 4 + 2 * u, "Pair " + std::to_string(u + 1));
  for (int r = 1; r <= 2; ++r) {
    const int p = r + 3;
    DefensemenGrid.SetTextMatrix(r, 0, kPos[p]);
    if (!PositionInShape(own, opp, shape, p)) continue;
    const int slot = s.OnIce(side, p);
    if (slot > 0) {
      DefensemenGrid.SetTextMatrix(r, 1, name(slot));
      DefensemenGrid.SetTextMatrix(r, 2, energy(slot));
    }
    const int pairLast = std::min(first + 2, first <= 4 ? 3 : last);
    for (int u = first, col = 4; u <= pairLast && col <= 8; ++u, col += 2) {
      const int unitSlot = std::as_const(s).PairSlots(u, side, r);
      if (unitSlot <= 0) continue;
      DefensemenGrid.SetTextMatrix(r, col, name(unitSlot));
      DefensemenGrid.SetTextMatrix(r, col + 1, energy(unitSlot));
    }
  }
  const bool locked = st == play::kRush || st == play::kOffenseShooter || st == play::kShootout;
  LineChangeFrame.SetCaption(locked ? "Line Changes Locked" : Trim(team.City.Text()) + " Lines");
  for (ui::Control* c : std::initializer_list<ui::Control*>{&ForwardsGrid, &DefensemenGrid, &CancelLineChangesCommand,
                                                           &RollLinesCommand})
    c->SetEnabled(!locked);
  PullGoalieCommand.SetEnabled(true);
}

void RkGamescreen::FocusKeyPressList() {
  GameState& s = game_.State;
  if (s.GameInProgress == "N") return;
  if (Visible() && s.AllComputer == 0 && s.GameOver != "Y" && s.PlayUntil == play::kPlayUntilNone &&
      KeyPressList.ListCount() > 0) {
    KeyPressList.SetListIndex(0);
    KeyPressList.SetEnabled(true);
    KeyPressList.SetFocus();
    return;
  }
  KeyPressList.SetEnabled(false);
  KeysEnabled = 0;
}

// The players of each side on the ice, with their energy.
void RkGamescreen::DisplayTeamGrids() {
  GameState& s = game_.State;
  if (s.AllComputer == 1) return;
  static const char* kPos[7] = {"", "LW", "C", "RW", "LD", "RD", "G"};
  for (int side = 1; side <= 2; ++side) {
    ui::FlexGrid& g = TeamGrid(side);
    g.SetTextMatrix(0, 0, "");
    g.SetTextMatrix(0, 1, Trim(TeamOf(game_, side).City.Text()));
    g.SetTextMatrix(0, 2, "Energy");
    for (int p = 1; p <= 6; ++p) {
      const int slot = s.OnIce(side, p);
      g.SetTextMatrix(p, 0, kPos[p]);
      if (slot <= 0) {
        g.SetTextMatrix(p, 1, std::string(20, '-'));
        g.SetTextMatrix(p, 2, "");
        continue;
      }
      const int e = s.Energy(side, slot);
      g.SetTextMatrix(p, 1, Trim(s.SidePlayers(side, slot).ShortName.Text()));
      g.SetTextMatrix(p, 2, std::to_string(e) + (e <= 79 ? "!" : "") + "  ");
    }
  }
}

}  // namespace kvx
