/*
 * Lets the user choose two teams, a date and, for a scenario, the clock, score and situation, and
 * then starts the game. Activation resets both sides; a folder change lists that folder's teams,
 * and a click on a team loads it into its side of the shared game state. Play checks these
 * choices, loads both sides again, shows the preferences form for the coaches and then decides
 * between starting play and opening the game screen. The league active at activation is remembered
 * throughout, because browsing moves the league folder for a while and both Play and Cancel put it
 * back.
 */
#include "mainwindow/TeamChooser.h"

#include <algorithm>

#include "engine/GamePreparation.h"
#include "league/Setup.h"
#include "league/TeamStore.h"
#include "mainwindow/Preferences.h"
#include "platform/text/Basic.h"
#include "season/AutoplayQueue.h"
#include "season/GameStart.h"

namespace kvx {

namespace {
constexpr ui::Color kRed = ui::Rgb(192, 0, 0);
}

RKGameTeams2008::RKGameTeams2008(ui::UiContext& ui, App& app) : Form(ui, "RKGameTeams2008"), app_(app) {
  Move(0, 0, 15360, 9600);
  GameCalendar.Move(240, 240, 3600, 2700);
  GameCalendar.DateClick = [this](int, int, int) { Calendar_Date(); };
  GameCalendar.SelChange = [this] { Calendar_Date(); };
  for (int side = 1; side <= 2; ++side) {
    // Side 1 starts at 4080 and side 2 at 4080 + 5520 = 9600, leaving 240 between the 5280 wide
    // columns.
    const double left = 4080 + (side - 1) * 5520;
    TeamLabel(side).Move(left, 240, 5280, 375);
    TeamLabel(side).SetAlignment(ui::vbCenter);
    TeamLabel(side).SetFont(ui::Font{"Arial", 10, true});
    TeamDir(side).Move(left, 720, 5280, 1800);
    TeamList(side).Move(left, 2640, 5280, 2400);
    TeamList(side).SetFontName("Courier New");
    TeamRosterPicture(side).Move(left, 5160, 5280, 2700);
    TeamRosterPicture(side).SetFont(ui::Font{"Courier New", 7});
  }
  // Side is captured by value, so each control of the pair reports its own side to the shared
  // handler.
  TeamDir.Handlers([this](ui::DirList& d, int side) { d.Change = [this, side] { TeamDir_Change(side); }; });
  TeamList.Handlers([this](ui::ListBox& l, int side) { l.Click = [this, side] { TeamList_Click(side); }; });
  LeagueGamePicture.SetBackColor(ui::Rgb(28, 44, 72));
  LeagueGameLabel.SetCaption("League Game");
  LeagueGameLabel.SetForeColor(ui::kWhite);
  LeagueGameLabel.SetBackStyle(0);
  LeagueGameLabel.SetAlignment(ui::vbCenter);
  LeagueGameLabel.SetFont(ui::Font{"Arial", 14, true});
  LeagueGameLabel.Move(0, 700, 5280, 400);
  ScenarioFrame.SetCaption("Game Scenario");
  ScenarioFrame.Move(240, 3120, 3600, 4740);
  ScenarioPeriodList.SetStyle(2);
  ScenarioPeriodList.Move(120, 300, 3360, 315);
  ScenarioTimeLabel.SetCaption("Time left (minutes : seconds)");
  ScenarioTimeLabel.Move(120, 720, 3360, 255);
  ScenarioMinutesText.Move(120, 1020, 900, 315);
  ScenarioSecondsText.Move(1140, 1020, 900, 315);
  for (int side = 1; side <= 2; ++side) {
    ScenarioPointsLabel(side).Move(120, 1500 + (side - 1) * 780, 3360, 300);
    ScenarioPointsText(side).Move(120, 1800 + (side - 1) * 780, 900, 315);
  }
  ScenarioSituationList.SetStyle(2);
  ScenarioSituationList.Move(120, 3180, 3360, 315);
  PlayCommand.SetCaption("Play");
  PlayCommand.Move(10680, 8040, 2040, 480);
  PlayCommand.Click = [this] { PlayCommand_Click(); };
  CancelCommand.SetCaption("Cancel");
  CancelCommand.Move(12840, 8040, 2040, 480);
  CancelCommand.Click = [this] { CancelCommand_Click(); };
  // Closing the window takes the same path as Cancel, so the league is restored then too; a cancel
  // value of 0 lets the close go on.
  QueryUnload = [this](int& cancel, int) {
    cancel = 0;
    CancelCommand_Click();
  };
  Load = [this] { Form_Load(); };
  Activate = [this] { Form_Activate(); };
}

void RKGameTeams2008::Form_Load() {
  // The windows layer does not rescale controls, so the chooser keeps its designed size.
  for (int side = 1; side <= 2; ++side) {
    TeamDir(side).SetPath(app_.League->LeagueFolder);
    TeamList(side).Clear();
    TeamRosterPicture(side).SetBackColor(ui::kWhite);
    TeamLabel(side).SetBackColor(kRed);
    TeamLabel(side).SetForeColor(ui::kWhite);
  }
}

// Clears what a side shows but not its team number; callers set SideTeam to 0 themselves and
// refill the list.
void RKGameTeams2008::ResetSide(int side) {
  TeamList(side).Clear();
  TeamRosterPicture(side).SetBackColor(ui::kWhite);
  TeamRosterPicture(side).Cls();
  TeamLabel(side).SetCaption(side == 1 ? "Visiting Team" : "Home Team");
  TeamLabel(side).SetBackColor(kRed);
  TeamLabel(side).SetForeColor(ui::kWhite);
}

// The row order is a contract with PlayCommand_Click, which reads the index: 0 is a faceoff, 1 the
// visitors' and 2 the home side's possession. Each rebuild puts the selection back on the faceoff.
void RKGameTeams2008::Situations() {
  ScenarioSituationList.Clear();
  ScenarioSituationList.AddItem("Faceoff");
  ScenarioSituationList.AddItem(app_.State->SideTeam(1) ? TeamTitle(1) + " Possession" : "Visitor Possession");
  ScenarioSituationList.AddItem(app_.State->SideTeam(2) ? TeamTitle(2) + " Possession" : "Home Possession");
  ScenarioSituationList.SetListIndex(0);
}

void RKGameTeams2008::Form_Activate() {
  // While this flag is set TeamDir_Change returns at once, so setting the folders below does not
  // load the teams again for each side.
  activating_ = true;
  LeagueData& league = *app_.League;
  GameState& s = *app_.State;
  ScenarioPeriodList.Clear();
  // One row more than the regular periods allows a scenario beyond regulation: three periods give
  // "Period: 1" to "Period: 4".
  for (int p = 1; p <= league.Rules.Periods + 1; ++p) ScenarioPeriodList.AddItem("Period: " + std::to_string(p));
  ScenarioPeriodList.SetListIndex(0);
  ScenarioMinutesText.SetText(std::to_string(league.Rules.Minutes));
  ScenarioSecondsText.SetText("0");
  ScenarioPointsText(1).SetText("0");
  ScenarioPointsText(2).SetText("0");
  ScenarioPointsLabel(1).SetCaption("Visiting Team Goals");
  ScenarioPointsLabel(2).SetCaption("Home Team Goals");
  // Zero means no team chosen. It is set before Situations, which would otherwise put the teams of
  // an earlier game in its captions.
  s.SideTeam(1) = s.SideTeam(2) = 0;
  Situations();
  ScenarioFrame.SetVisible(s.ScenarioMode == 1);
  // The banner is laid exactly over the visiting side's folder list, and so hides it in league
  // games.
  LeagueGamePicture.Move(TeamDir(1).Left(), TeamDir(1).Top(), TeamDir(1).Width(), TeamDir(1).Height());
  LeagueGamePicture.SetVisible(s.CurrentGameKind == "L");
  chosenLeague_ = league.LeagueFolder;
  if (s.CurrentGameKind != "E")
    SetCaption("Choose teams for an unscheduled league game.");
  else
    SetCaption(s.ScenarioMode == 1 ? "Choose teams for a scenario game." : "Choose teams for an exhibition game.");
  s.PlayUntil = "NONE";
  s.GameStarted = "N";
  for (int side = 1; side <= 2; ++side) {
    TeamDir(side).SetPath(league.LeagueFolder);
    ResetSide(side);
  }
  BuildTeamList(1);
  BuildTeamList(2);
  const int year = league.Teams(1).SeasonYear;
  // A season year outside 1920 to 2050 is replaced by 2011; month and day stay as the calendar has
  // them.
  GameCalendar.SetDate(year >= 1920 && year <= 2050 ? year : 2011, GameCalendar.Month(), GameCalendar.Day());
  // Stores the date even if the user never touches the calendar.
  Calendar_Date();
  activating_ = false;
}

// Fills the visible list and listTeams_ in the same order, so that row n of the list stands for
// element n of the vector. TeamList_Click relies on this to turn a row into a team number; sorting
// or filtering one without the other would load the wrong team.
void RKGameTeams2008::BuildTeamList(int side) {
  const LeagueData& league = *app_.League;
  std::vector<int>& teams = listTeams_[side];
  teams.clear();
  for (int t = 1; t <= kMaxTeams; ++t)
    if (league.Teams(t).InUse == 1) teams.push_back(t);
  // An exchange sort by the stored city, as the lists of the game sort.
  for (std::size_t i = 0; i < teams.size(); ++i)
    for (std::size_t j = i + 1; j < teams.size(); ++j)
      if (league.Teams(teams[j]).City.Text() < league.Teams(teams[i]).City.Text()) std::swap(teams[i], teams[j]);
  TeamList(side).Clear();
  for (int t : teams) TeamList(side).AddItem(league.Teams(t).City.Text());
}

void RKGameTeams2008::TeamDir_Change(int side) {
  // Without a remembered league there would be no folder to go back to at the end.
  if (activating_ || chosenLeague_.empty()) return;
  LeagueData& league = *app_.League;
  ResetSide(side);
  app_.State->SideTeam(side) = 0;
  std::string folder = TeamDir(side).Path();
  if (folder.empty() || folder.back() != '\\') folder += '\\';
  // LoadAllTeams gets no folder argument, so the league folder is moved for the length of the load
  // and then put back. The team records in memory remain those of the browsed folder.
  league.LeagueFolder = folder;
  LoadAllTeams(app_.Files, league);
  BuildTeamList(side);
  league.LeagueFolder = chosenLeague_;
}

// Keeps the month in two forms, the calendar's own number and the one SeasonMonthOf derives from
// it.
void RKGameTeams2008::Calendar_Date() {
  GameState& s = *app_.State;
  s.SeasonDay = GameCalendar.Day();
  s.CalendarMonth = GameCalendar.Month();
  app_.Services->Results().SeasonYear = GameCalendar.Year();
  s.SeasonMonth = SeasonMonthOf(GameCalendar.Month());
}

// Gives an empty text for a side without a valid team. In league games with at least one win or
// loss the record follows as wins, losses, ties and overtime losses, for example "2011 Boston
// (3-1-0-2)".
std::string RKGameTeams2008::TeamTitle(int side) const {
  const GameState& s = *app_.State;
  const int team = s.SideTeam(side);
  if (team < 1 || team > kMaxTeams) return "";
  const TeamRecord& t = app_.League->Teams(team);
  std::string title = Trim(Str(int(t.SeasonYear))) + " " + Trim(t.City.Text());
  if (s.CurrentGameKind == "L" && t.Wins + t.Losses > 0)
    title += "  (" + std::to_string(t.Wins) + "-" + std::to_string(t.Losses) + "-" + std::to_string(t.Ties) + "-" +
             std::to_string(t.OverTimeLosses) + ")";
  return title;
}

// Builds the roster lines from the players already loaded for the side, so LoadSideTeam must have
// run. It lists up to five forwards, up to three defensemen and one goalie, with exhibition games
// reading a different set of statistics than the rest.
std::vector<std::string> RKGameTeams2008::RosterSummary(int side) const {
  const GameState& s = *app_.State;
  const int team = s.SideTeam(side);
  const int scope = s.CurrentGameKind == "E" ? 1 : 2;
  std::vector<std::string> lines{"", "", Space(27) + "GP   G   A  Pts   +/-   PIM"};
  // Indexed by slot 1 to 50. It keeps a player with both forward and defense positions from
  // appearing twice.
  bool listed[51] = {};
  auto right = [](long v, int w) { return Right(Space(w) + std::to_string(v), w); };
  auto skater = [&](int slot) {
    const PlayerRecord& p = s.SidePlayers(side, slot);
    std::string text = " " + Trim(p.FirstName.Text()) + " " + Trim(p.LastName.Text()) + " ";
    static const char* const kAbbrev[] = {"", "LW ", "C ", "RW ", "D ", "G "};
    for (int k = 1; k <= 5; ++k)
      if (p.Position(k) != 0) text += kAbbrev[k];
    // Padding and cutting to 25 characters keeps the numbers under the heading, whose "GP" ends in
    // column 29, just as the first four-wide number does.
    text = kvx::Left(text + Space(25), 25);
    const StatLine& st = p.Stats(scope);
    const int pm = st.PlusMinus;
    // The sign is put before the absolute value, so that plus values show one too: 7 becomes "+7",
    // -7 "-7" and 0 a blank and "0".
    const std::string sign = pm > 0 ? "+" : pm < 0 ? "-" : " ";
    text += right(st.GP, 4) + right(st.Goals, 4) + right(st.Assists, 4) + right(st.Goals + st.Assists, 5) +
            Right(Space(6) + sign + std::to_string(std::abs(pm)), 6) + right(st.PIM, 6);
    lines.push_back(text);
    listed[slot] = true;
  };
  // Ranks without sorting by trying each point total from 199 down to 1. With 40, 62 and 40 points
  // in slots 1, 2 and 3 the order is 2, 1, 3, as equal totals follow the slots. Players without
  // points are not listed.
  auto pick = [&](auto qualifies, int most) {
    int count = 0;
    for (int points = 199; points >= 1 && count < most; --points)
      for (int slot = 1; slot <= 50 && count < most; ++slot) {
        const PlayerRecord& p = s.SidePlayers(side, slot);
        if (listed[slot] || p.Team != team || !qualifies(p)) continue;
        if (p.Stats(scope).Goals + p.Stats(scope).Assists != points) continue;
        skater(slot);
        ++count;
      }
  };
  pick([](const PlayerRecord& p) { return p.Position(1) || p.Position(2) || p.Position(3); }, 5);
  pick([](const PlayerRecord& p) { return p.Position(4) != 0; }, 3);
  // The same countdown over games played finds the goalie with the most games, the lowest slot
  // winning a tie. If no goalie has played, no line is added.
  for (int games = 199; games >= 1; --games) {
    int found = 0;
    for (int slot = 1; slot <= 50 && !found; ++slot) {
      const PlayerRecord& p = s.SidePlayers(side, slot);
      if (p.Team == team && p.Position(5) && p.Stats(scope).GP == games) found = slot;
    }
    if (found) {
      const PlayerRecord& p = s.SidePlayers(side, found);
      // The rating is stored in tenths: 87 shows as "8.7", 100 as "10.0" and anything above as
      // "10+".
      lines.push_back("               Goalie: " + Trim(p.FirstName.Text()) + " " + Trim(p.LastName.Text()) + " " +
                      (p.Goalie > 100 ? std::string("10+") : Format(p.Goalie / 10.0, "#0.0")));
      break;
    }
  }
  return lines;
}

void RKGameTeams2008::TeamList_Click(int side) {
  GameState& s = *app_.State;
  const int item = TeamList(side).ListIndex();
  s.GameInProgress = "N";
  s.OffenseSide = 1;
  s.DefenseSide = 2;
  s.Side = side;
  // A row outside the vector, such as -1 for no selection, gives 0, and the click ends without
  // loading.
  s.SideTeam(side) = item >= 0 && item < int(listTeams_[side].size()) ? listTeams_[side][static_cast<std::size_t>(item)] : 0;
  if (s.SideTeam(side) == 0) return;
  std::string folder = TeamDir(side).Path();
  if (!folder.empty() && folder.back() != '\\') folder += '\\';
  LoadSideTeam(app_, side, s.SideTeam(side), folder);
  // Read after LoadSideTeam, so the title and colours below come from the records as that call
  // leaves them.
  const TeamRecord& t = app_.League->Teams(s.SideTeam(side));
  TeamLabel(side).SetCaption(TeamTitle(side));
  TeamLabel(side).SetForeColor(static_cast<ui::Color>(t.HomeForeColor));
  TeamLabel(side).SetBackColor(static_cast<ui::Color>(t.HomeBackColor));
  ui::PictureBox& picture = TeamRosterPicture(side);
  // The two colours trade places here, so the roster appears as the reverse of the team label.
  picture.SetBackColor(static_cast<ui::Color>(t.HomeForeColor));
  picture.SetForeColor(static_cast<ui::Color>(t.HomeBackColor));
  picture.Cls();
  for (const std::string& line : RosterSummary(side)) picture.Print(line);
  ScenarioPointsLabel(side).SetCaption(TeamTitle(side));
  ScenarioPointsLabel(side).SetForeColor(static_cast<ui::Color>(t.HomeForeColor));
  ScenarioPointsLabel(side).SetBackColor(static_cast<ui::Color>(t.HomeBackColor));
  // Rebuilt so that the possession rows carry the title of the team just chosen.
  Situations();
}

void RKGameTeams2008::PlayCommand_Click() {
  GameState& s = *app_.State;
  LeagueData& league = *app_.League;
  WindowsState& w = *app_.Windows;
  {
    Game game = app_.MakeGame();
    PrepareGame(game);
  }
  s.PlayUntil = "NONE";
  s.GameStarted = s.GameOver = s.GameDone = "N";
  s.InjuryText.clear();
  s.GameLabel.clear();
  w.ResultsShown = 0;
  s.JoinedGame = 0;
  auto refuse = [this](const char* text) { Ui().MsgBox(text, ui::vbOKOnly, text); };
  // The checks come before GameInProgress becomes "Y", so a refused start does not mark a game as
  // running.
  if (s.SeasonDay == 0 || s.SeasonMonth == 0 || GameCalendar.Year() == 0) {
    refuse("You must select a month, day, and year for this game!");
    return;
  }
  if (s.SideTeam(1) == 0 || s.SideTeam(2) == 0) {
    refuse("You must select two teams!");
    return;
  }
  // An exhibition may pit a team against itself; a league game may not.
  if (s.CurrentGameKind == "L" && s.SideTeam(1) == s.SideTeam(2)) {
    refuse("You must select two different teams for a league game!");
    return;
  }
  s.GameInProgress = "Y";
  // Each side is read again from its own folder, since the two may belong to different leagues.
  for (int side = 1; side <= 2; ++side) {
    std::string folder = TeamDir(side).Path();
    if (!folder.empty() && folder.back() != '\\') folder += '\\';
    LoadSideTeam(app_, side, s.SideTeam(side), folder);
  }
  league.LeagueFolder = chosenLeague_;
  const bool otherFolders = !EqualsNoCase(TeamDir(1).Path(), TeamDir(2).Path());
  const std::string showResults = otherFolders && s.CurrentGameKind == "E" ? "Y" : "N";
  (void)showResults;  // the game screen shows the results of a game between two leagues
  s.OffenseSide = 1;
  s.DefenseSide = 2;
  s.Side = 1;
  Game game = app_.MakeGame();
  if (s.ScenarioMode == 1) {
    // Preparation comes first, so that the period, clock and score entered by the user are written
    // over its results and not the other way round.
    PrepareGame(game);
    for (int side = 1; side <= 2; ++side) {
      // SelectNextShiftUnits is given no side, so the current one is set in the state before each
      // call.
      s.Side = side;
      app_.Services->SelectNextShiftUnits(game);
    }
    s.GameStarted = "Y";
    s.Period = ScenarioPeriodList.ListIndex() + 1;
    // 12 minutes and 30 seconds become 12 * 60 + 30 = 750. Text that is not a number counts as 0,
    // and a half second rounds to the even value.
    s.ClockSeconds = static_cast<long>(RoundHalfEven(Val(ScenarioMinutesText.Text()) * 60 + Val(ScenarioSecondsText.Text())));
    s.Score(1) = static_cast<int>(RoundHalfEven(Val(ScenarioPointsText(1).Text())));
    s.Score(2) = static_cast<int>(RoundHalfEven(Val(ScenarioPointsText(2).Text())));
    const int situation = ScenarioSituationList.ListIndex();
    if (situation <= 0) {
      s.CurrentPlayState = "FACEOFF-CENTER-1";
      app_.Services->SetPlayBox(game);
    } else {
      s.CurrentPlayState = "OFFENSE-ZONE";
      app_.Services->FindShooter(game);
      app_.Services->FindAssists(game);
      app_.Services->BuildPlayCallList(game);
      s.OffenseSide = situation == 1 ? 1 : 2;
      // Gives the other side: 3 - 1 = 2 and 3 - 2 = 1.
      s.DefenseSide = 3 - s.OffenseSide;
      app_.Services->SetPlayBox(game);
    }
  }
  Hide();
  s.AllComputer = 0;
  // The flag is up just while the preferences form is shown. The coaches are read after that call,
  // because the form is where they are set.
  w.TeamsChosen = 1;
  Ui().Get<RKGAMEsetup>(app_).Show(true);
  w.TeamsChosen = 0;
  const bool bothComputer = s.SideCoach(1) == "C" && s.SideCoach(2) == "C";
  // With two computer coaches and this setting on, the game screen opens before play starts.
  // AllComputer stays 0, so the last block applies as well and its visibility test prevents a
  // second opening.
  if (app_.Setup->Setup.Computer == 1 && bothComputer) {
    for (int side = 1; side <= 2; ++side) {
      s.Side = side;
      s.Skaters(side) = 5;
      app_.Services->SelectNextShiftUnits(game);
    }
    s.OffenseSide = 1;
    s.JoinedGame = 1;
    if (!app_.Display->GameScreenVisible()) ShowGameScreen(app_);
  }
  // A scenario already has its own starting situation, and a game marked as over by now is not
  // started.
  if (s.ScenarioMode != 1 && s.GameOver != "Y") StartGameFromCenterIce(game);
  // With the setting off, two computer coaches play without the game screen, unless it is a
  // scenario.
  if (bothComputer && app_.Setup->Setup.Computer == 0) {
    s.AllComputer = 1;
    app_.Services->SetPlayBox(game);
  }
  if (s.ScenarioMode == 1 || (s.AllComputer == 0 && s.GameOver != "Y")) {
    s.JoinedGame = 1;
    if (!app_.Display->GameScreenVisible()) ShowGameScreen(app_);
  }
}

void RKGameTeams2008::CancelCommand_Click() {
  GameState& s = *app_.State;
  s.GameInProgress = "N";
  app_.Setup->NewsDirty = "Y";
  // The remembered league is empty until the form has been activated once; the current folder then
  // serves instead. One of the two must hold text, as the last character is read next.
  std::string folder = chosenLeague_.empty() ? app_.League->LeagueFolder : chosenLeague_;
  if (folder.back() != '\\') folder += '\\';
  app_.League->LeagueFolder = folder;
  LoadSetup(app_.Files, *app_.Setup, *app_.League);
  // Browsing may have left another folder's teams in memory, so they are loaded again once the
  // league folder is back in place.
  LoadAllTeams(app_.Files, *app_.League);
  Hide();
}

}  // namespace kvx
