/*
 * Plays scheduled games in a row from a calendar window. A play button queues a range of games,
 * and PlayCommandChosen takes one from the queue and sends it to the human or the all-computer
 * path. When that game is over, the timer calls PlayCommandChosen again until the queue is empty
 * or a flag stops the chain. The schedule's status texts hold the queue, while ChainActive,
 * AutoplayHalted and the shared window state decide whether the timer may go on.
 */
#include "season/Autoplay.h"

#include <algorithm>

#include "engine/GamePreparation.h"
#include "league/Schedule.h"
#include "league/TeamStore.h"
#include "platform/text/Basic.h"
#include "season/AutoplayQueue.h"
#include "season/GameStart.h"

namespace kvx {

namespace {
const char* const kMonthNames[] = {"",     "January", "February", "March",     "April",   "May",      "June",
                                   "July", "August",  "September", "October", "November", "December"};
}

RKAUTOPLAY::RKAUTOPLAY(ui::UiContext& ui, App& app) : Form(ui, "RKAUTOPLAY"), app_(app) {
  SetCaption("Scheduled Games");
  Move(0, 0, 13200, 8400);
  Calendar.Move(240, 240, 3600, 2700);
  // The date clicked becomes both the one shown and the one a play button starts from; the year is
  // not used.
  Calendar.DateClick = [this](int, int month, int day) {
    CalendarMonth = month;
    SeasonDay = day;
    DisplaySked();
  };
  DateLabel.Move(240, 3060, 3600, 300);
  DateLabel.SetFont(ui::Font{"Arial", 10, true});
  static const char* const kPlay[] = {"", "Play Day", "Play Through", "Play Month", "Play All Games"};
  // The button's index, 1 to 4, picks its caption here and is later passed to QueueRange as the
  // kind of range.
  PlayDayCommand.Handlers([this](ui::CommandButton& b, int i) {
    b.SetCaption(kPlay[i]);
    b.Move(240, 3480 + (i - 1) * 480, 3600, 420);
    b.Click = [this, i] { PlayDayCommand_Click(i); };
  });
  PauseCommand.SetCaption("Pause");
  PauseCommand.Move(240, 5520, 1740, 420);
  PauseCommand.Click = [this] { PauseCommand_Click(); };
  Command1.SetCaption("Exit");
  Command1.Move(2100, 5520, 1740, 420);
  Command1.Click = [this] { ExitRun(); };
  Grid.Move(4080, 240, 5400, 7440);
  Grid.SetCols(4);
  Grid.SetRows(1);
  Grid.SetFixedRows(1);
  Grid.SetFixedCols(0);
  static const char* const kHeads[] = {"Visitor", "Home", "Coaches", "Status"};
  static const double kWidths[] = {1900, 1900, 800, 700};
  for (int c = 0; c < 4; ++c) {
    Grid.SetTextMatrix(0, c, kHeads[c]);
    Grid.SetColWidth(c, kWidths[c]);
  }
  StandingsTitle.SetCaption("Standings");
  StandingsTitle.SetFont(ui::Font{"Arial", 10, true});
  StandingsTitle.Move(9720, 240, 3200, 300);
  StandingsList.Move(9720, 600, 3240, 7080);
  StandingsList.SetFontName("Courier New");
  Timer1.SetInterval(1);
  Timer1.Tick = [this] { Timer1_Timer(); };
  // Closing the window by its frame is let through, but takes the same clean-up as the Exit
  // button.
  QueryUnload = [this](int& cancel, int) {
    cancel = 0;
    ExitRun();
  };
  Activate = [this] { Form_Activate(); };
}

// Coming back from a child window must not reset the chain or reload the schedule, so that case
// clears its flag and leaves.
void RKAUTOPLAY::Form_Activate() {
  if (ReturnFromChild == 1) {
    ReturnFromChild = 0;
    return;
  }
  ChainedPick = "N";
  ChainActive = "N";
  LoadSchedule(app_.Files, *app_.League);
  // The calendar opens on the first game not yet played.
  const LeagueData& league = *app_.League;
  int first = 0;
  for (int n = 1; n <= league.GameCount && first == 0; ++n)
    if (league.Schedule[static_cast<std::size_t>(n)].Status.Text() != "P") first = n;
  // With every game played, or no games at all, the date stays as it was.
  if (first > 0) {
    CalendarMonth = league.Schedule[static_cast<std::size_t>(first)].Month;
    SeasonDay = league.Schedule[static_cast<std::size_t>(first)].Day;
  }
  DisplaySked();
  DisplayStandings();
}

// PLACEHOLDER: the calendar with its game boxes arrives with the autoplay screen
// work; until then the grid lists the games of the shown date.
void RKAUTOPLAY::DisplaySked() {
  const LeagueData& league = *app_.League;
  // ScheduleYear is the year the season starts in, so January to August belong to the next one:
  // for 2024, October shows 2024 and February 2025.
  const int year = league.ScheduleYear + (CalendarMonth <= 8 ? 1 : 0);
  Calendar.SetDate(year > 0 ? year : 2000, std::clamp(CalendarMonth, 1, 12), std::max(1, SeasonDay));
  DateLabel.SetCaption(std::string(kMonthNames[std::clamp(CalendarMonth, 1, 12)]) + " " + std::to_string(SeasonDay));
  int rows = 1;
  Grid.SetRows(1);
  for (int n = 1; n <= league.GameCount; ++n) {
    const GameRecord& g = league.Schedule[static_cast<std::size_t>(n)];
    if (g.Month != CalendarMonth || g.Day != SeasonDay) continue;
    Grid.SetRows(rows + 1);
    auto city = [&](int team) {
      return team >= 1 && team <= kMaxTeams ? Trim(league.Teams(team).City.Text()) : std::string();
    };
    Grid.SetTextMatrix(rows, 0, city(g.Team(1)));
    Grid.SetTextMatrix(rows, 1, city(g.Team(2)));
    Grid.SetTextMatrix(rows, 2, g.Coach(1).Text() + g.Coach(2).Text());
    std::string status = g.Status.Text();
    // A played game shows its score, such as "3-2", in place of its status.
    if (status == "P") status = std::to_string(g.Score(1)) + "-" + std::to_string(g.Score(2));
    if (n == app_.State->GameNo && app_.State->GameOver != "Y" && status == "N") status = "Now Playing";
    Grid.SetTextMatrix(rows, 3, status);
    ++rows;
  }
}

// PLACEHOLDER: the standings panel arrives with the autoplay screen work; until
// then the list shows each team's record.
void RKAUTOPLAY::DisplayStandings() {
  const LeagueData& league = *app_.League;
  StandingsList.Clear();
  for (int t = 1; t <= kMaxTeams; ++t) {
    const TeamRecord& team = league.Teams(t);
    if (team.InUse != 1) continue;
    // City and wins are padded to 16 and 3 characters, so the records line up in the fixed-width
    // font.
    StandingsList.AddItem(kvx::Left(Trim(team.City.Text()) + Space(16), 16) + Right("   " + std::to_string(team.Wins), 3) +
                          "-" + std::to_string(team.Losses));
  }
}

// SingleGameRun is cleared so that the message at the end of the queue is shown.
void RKAUTOPLAY::PlayDayCommand_Click(int index) {
  WindowsState& w = *app_.Windows;
  w.AutoplayActive = 0;
  QueueRange(*app_.League, index, CalendarMonth, SeasonDay);
  w.AutoplayDaily = AnyQueued(*app_.League) ? "Y" : "N";
  SingleGameRun = 0;
  PlayCommandChosen();
}

// Starts at most one game per call. The next one comes from a timer tick and not from a loop here.
void RKAUTOPLAY::PlayCommandChosen() {
  LeagueData& league = *app_.League;
  GameState& s = *app_.State;
  WindowsState& w = *app_.Windows;
  app_.Setup->NewsDirty = "Y";
  AutoplayHalted = "N";
  w.AutoplayDaily = AnyQueued(league) ? "Y" : "N";
  // A call from the timer skips this message: an empty queue is then the normal end of a run and
  // is reported further down.
  if (ChainedPick != "Y" && w.AutoplayDaily == "N") {
    Ui().MsgBox("No games are marked to play", ui::vbOKOnly, "No games are marked to play");
    return;
  }
  ChainActive = "Y";
  s.GameFromSchedule = "N";
  w.AutoplayDaily = "N";
  // Zero means nothing is left in the queue; the chain is switched off, which also keeps the timer
  // from asking again.
  s.GameNo = PickNextGame(league);
  if (s.GameNo == 0) {
    ChainActive = "N";
    SetMousePointer(ui::vbDefault);
    if (SingleGameRun != 1)
      Ui().MsgBox("All requested games have been played.", ui::vbOKOnly, "All requested games have been played.");
    s.GameInProgress = "N";
    s.GameStarted = "N";
    return;
  }
  const GameRecord& g = league.Schedule[static_cast<std::size_t>(s.GameNo)];
  if (CalendarMonth != g.Month || SeasonDay != g.Day) {
    CalendarMonth = g.Month;
    SeasonDay = g.Day;
  }
  DisplaySked();
  s.SideTeam(1) = g.Team(1);
  s.SideTeam(2) = g.Team(2);
  const int firstYear = league.GameCount >= 1 ? league.Schedule[1].Year : league.ScheduleYear;
  // The schedule's first game gives the starting year, and season months after the fourth fall in
  // the next: with a first game in 2024, season month 5 gives 2025.
  app_.Services->Results().SeasonYear = firstYear + (SeasonMonthOf(g.Month) > 4 ? 1 : 0);
  if (!IsAllComputer(g)) {
    StartHumanGame();
  } else {
    s.GameFromSchedule = "Y";
    // The chain is ended before the game begins, so the timer will not follow it with another.
    if (app_.Setup->Setup.Computer == 1) ChainActive = "N";
    QuickAutoLoadAndPlay();
  }
  DisplaySked();
  DisplayStandings();
}

// Plays one game with at least one side not run by the computer. The chain is switched off first,
// so the timer does not start another game when this one ends.
void RKAUTOPLAY::StartHumanGame() {
  LeagueData& league = *app_.League;
  GameState& s = *app_.State;
  WindowsState& w = *app_.Windows;
  GameRecord& g = league.Schedule[static_cast<std::size_t>(s.GameNo)];
  w.TeamsChosen = 1;
  ChainActive = "N";
  s.PlayUntil = "NONE";
  s.GameInProgress = "Y";
  s.CurrentGameKind = "L";
  s.CurrentPlayState = "OFFENSE";
  s.SeasonDay = g.Day;
  s.SeasonMonth = SeasonMonthOf(g.Month);
  s.GameLabel.clear();
  s.InjuryText.clear();
  s.GameStarted = s.GameOver = s.GameDone = "N";
  s.SideCoach(1) = g.Coach(1).Text();
  s.SideCoach(2) = g.Coach(2).Text();
  s.GameFromSchedule = "Y";
  // Both teams are loaded before PrepareGame works on the game.
  for (int side = 1; side <= 2; ++side) LoadSideTeam(app_, side, s.SideTeam(side));
  Game game = app_.MakeGame();
  PrepareGame(game);
  w.AutoplayFresh = 0;
  ReturnFromChild = 1;
  w.AutoplayGame = 1;
  // An internet host chooses the coaches in the preferences dialog: not built yet.
  w.TeamsChosen = 0;
  ReturnFromChild = 0;
  w.AutoplayGame = 0;
  StartGameFromCenterIce(game);
  if (s.GameDone == "N") {
    s.JoinedGame = 1;
    w.AutoplayFresh = 0;
    s.SeasonDay = g.Day;
    ShowGameScreen(app_);
    ChainActive = "N";
    w.AutoplayDaily = "N";
  }
  BookScheduleGame();
  // Booking comes first, so a finished game already has status P here. Status U takes an abandoned
  // game out of the queue but leaves it unplayed.
  if (s.GameOver != "Y" && g.Status.Text() != "P") g.Status = "U";  // left before its end
}

// Plays a game between two computer sides and books it before returning. The timer then finds the
// game over and may pick the next.
void RKAUTOPLAY::QuickAutoLoadAndPlay() {
  if (AutoplayHalted == "Y") return;
  LeagueData& league = *app_.League;
  GameState& s = *app_.State;
  WindowsState& w = *app_.Windows;
  const GameRecord& g = league.Schedule[static_cast<std::size_t>(s.GameNo)];
  w.NowPlayingDrawn = 0;
  w.AutoplayPause = 0;
  s.PlayUntil = "NONE";
  s.JoinedGame = 0;
  SetMousePointer(ui::vbHourglass);
  CalendarMonth = g.Month;
  SeasonDay = g.Day;
  s.GameInProgress = "Y";
  s.CurrentGameKind = "L";
  s.PlayoffGame = "N";
  s.GameStarted = s.GameOver = "N";
  s.GameFromSchedule = "Y";
  s.SeasonDay = g.Day;
  s.SeasonMonth = SeasonMonthOf(g.Month);
  s.GameLabel.clear();
  s.InjuryText.clear();
  for (int side = 1; side <= 2; ++side) LoadSideTeam(app_, side, s.SideTeam(side));
  // Both coaches are set to C directly, since PlayCommandChosen sends just the all-computer games
  // this way.
  s.SideCoach(1) = s.SideCoach(2) = "C";
  s.ChosenCoach(1) = s.ChosenCoach(2) = "C";
  Game game = app_.MakeGame();
  PrepareGame(game);
  s.AllComputer = 0;
  for (int side = 1; side <= 2; ++side) {
    // The service is not told the side by argument, so it is set in the state before each choice
    // of units.
    s.Side = side;
    s.Skaters(side) = 5;
    app_.Services->SelectNextShiftUnits(game);
  }
  s.OffenseSide = 1;
  // With this setting the game screen is opened before the start from centre ice, and both chain
  // flags are dropped so that no other game follows by itself.
  if (app_.Setup->Setup.Computer == 1 && s.GameOver != "Y") {
    s.JoinedGame = 1;
    w.AutoplayFresh = 0;
    ShowGameScreen(app_);
    ChainActive = "N";
    w.AutoplayDaily = "N";
  }
  StartGameFromCenterIce(game);
  s.AllComputer = 1;
  BookScheduleGame();
  SetMousePointer(ui::vbDefault);
}

// PLACEHOLDER: until the league's result processing books scheduled games, the
// schedule entry of a finished game is marked played with its score here; a game
// the processing already booked is left alone, so nothing is counted twice.
void RKAUTOPLAY::BookScheduleGame() {
  LeagueData& league = *app_.League;
  GameState& s = *app_.State;
  // An unfinished game, one not started from the schedule, or a number outside the schedule
  // changes nothing.
  if (s.GameOver != "Y" || s.GameFromSchedule != "Y" || s.GameNo < 1 || s.GameNo > league.GameCount) return;
  GameRecord& g = league.Schedule[static_cast<std::size_t>(s.GameNo)];
  if (g.Status.Text() == "P") return;
  g.Status = "P";
  g.Score(1) = static_cast<std::int16_t>(s.Score(1));
  g.Score(2) = static_cast<std::int16_t>(s.Score(2));
  g.Decision = 0;
  // With three regulation periods, a game that ended in period 4 is booked with 1. A shootout
  // replaces that with 2 and adds a goal for its winner: 3-3 with shootout goals 2-1 is booked as
  // 4-3.
  if (s.Period > league.Rules.Periods) g.Decision = 1;
  if (s.ShootoutStarted == 1) {
    g.Decision = 2;
    ++g.Score(s.ShootoutGoals(1) > s.ShootoutGoals(2) ? 1 : 2);
  }
  // After a game with a human coach the other queued games are released, so play does not run on
  // without being asked.
  if (s.SideCoach(1) == "H" || s.SideCoach(2) == "H" || app_.Setup->Setup.Computer == 1) {
    for (int n = 1; n <= league.GameCount; ++n)
      if (n != s.GameNo && IsQueued(league.Schedule[static_cast<std::size_t>(n)]))
        league.Schedule[static_cast<std::size_t>(n)].Status = "U";
    app_.Windows->AutoplayDaily = "N";
  }
  // Saved last, so the file gets the result and the released games together.
  SaveSchedule(app_.Files, league);
}

// Carries the chain from game to game. It does nothing until the current game is over and the
// window is visible, and any one of the stop, pause, exit or halt flags holds it back.
void RKAUTOPLAY::Timer1_Timer() {
  const GameState& s = *app_.State;
  const WindowsState& w = *app_.Windows;
  if (!Visible() || s.GameOver != "Y" || s.CurrentGameKind == "E") return;
  SetMousePointer(ui::vbDefault);
  if (w.AutoplayStop == 1 || ChainActive != "Y" || w.AutoplayExited == 1 || w.AutoplayPause == 1 ||
      AutoplayHalted == "Y")
    return;
  // Marks the pick as a continuation, so an empty queue ends the run with the closing message.
  ChainedPick = "Y";
  PlayCommandChosen();
  SetMousePointer(ui::vbDefault);
}

// Empties the queue and saves that, so the remaining games do not come back when the schedule is
// loaded again. The two flags keep the timer from continuing.
void RKAUTOPLAY::PauseCommand_Click() {
  UnqueueAll(*app_.League);
  SaveSchedule(app_.Files, *app_.League);
  DisplaySked();
  SetMousePointer(ui::vbDefault);
  AutoplayHalted = "Y";
  ChainActive = "N";
}

// Resets the shared game and window state that other windows also read, and releases the queued
// games in the saved schedule, before hiding the window.
void RKAUTOPLAY::ExitRun() {
  GameState& s = *app_.State;
  WindowsState& w = *app_.Windows;
  w.AutoplayStop = w.AutoplayPause = 0;
  s.PlayUntil = "NONE";
  w.ResultsShown = 0;
  s.JoinedGame = 0;
  s.GameStarted = s.GameOver = "N";
  app_.Setup->NewsDirty = "Y";
  s.GameInProgress = "N";
  w.ResumedGame = "N";
  SetMousePointer(ui::vbDefault);
  ChainActive = "N";
  UnqueueAll(*app_.League);
  SaveSchedule(app_.Files, *app_.League);
  w.AutoplayFresh = 0;
  Hide();
}

}  // namespace kvx
