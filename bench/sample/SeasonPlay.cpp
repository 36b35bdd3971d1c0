/*
 * Plays single games from the schedule of a league folder and adds up league-wide totals. The
 * constructor loads rules, teams, schedule and scores into one league record that the other
 * methods share. UnplayedGames picks game numbers out of that record, Play builds a fresh game
 * state for one such number, and ReadStandings loads teams and schedule again before summing. The
 * random source is seeded once and carries on from game to game, so the order of Play calls
 * matters for repeatable results.
 */
#include "sample/SeasonPlay.h"

#include <algorithm>
#include <stdexcept>

#include "engine/Game.h"
#include "engine/GamePreparation.h"
#include "league/LeagueRules.h"
#include "league/LoadTeam.h"
#include "league/Schedule.h"
#include "league/TeamStore.h"

namespace kvx::sample {

namespace {

// Calendar month to season month (September = 1).
int SeasonMonthOf(int month) { return month >= 9 ? month - 8 : month + 4; }

}  // namespace

SeasonPlay::SeasonPlay(const std::filesystem::path& folder, std::uint64_t seed, const EraTableData& era)
    : files_(folder), random_(seed) {
  // Must come before the loads: the league folder and data drive set below are both given as S:,
  // which this call ties to the host folder.
  files_.MapDrive('S', folder);
  league_->LeagueFolder = "S:\\";
  setup_->DataDrive = "S:";
  const LeagueLoadResult opened = LoadRules(files_, *setup_, *league_);
  if (!opened.ok) throw std::runtime_error(opened.message);
  league_->EraTable = era;
  LoadAllTeams(files_, *league_);
  LoadSchedule(files_, *league_);
  LoadScores(files_, *league_);
}

std::vector<int> SeasonPlay::UnplayedGames() const {
  const LeagueData& league = *league_;
  std::vector<int> order;
  for (int n = 1; n <= league.GameCount; ++n) {
    if (league.Schedule[static_cast<std::size_t>(n)].Status.Text() == "U") order.push_back(n);
  }
  // The key puts September first, so October 5 (205) sorts before January 3 (503). Games on the
  // same day keep their schedule order because the sort is stable.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    const GameRecord& x = league.Schedule[static_cast<std::size_t>(a)];
    const GameRecord& y = league.Schedule[static_cast<std::size_t>(b)];
    return 100 * SeasonMonthOf(x.Month) + x.Day < 100 * SeasonMonthOf(y.Month) + y.Day;
  });
  return order;
}

std::unique_ptr<GameState> SeasonPlay::Play(int gameNo) {
  LeagueData& league = *league_;
  if (gameNo < 1 || gameNo > league.GameCount) throw std::out_of_range("no such game in the schedule");
  auto state = NewGameState();
  GameState& s = *state;
  const GameRecord& g = league.Schedule[static_cast<std::size_t>(gameNo)];
  s.GameNo = gameNo;
  s.SideTeam(1) = g.Team(1);
  s.SideTeam(2) = g.Team(2);
  s.CalendarMonth = g.Month;
  s.SeasonDay = g.Day;
  s.SeasonMonth = SeasonMonthOf(g.Month);
  s.GameInProgress = "Y";
  s.CurrentGameKind = "L";
  s.PlayoffGame = "N";
  s.GameStarted = "N";
  s.GameOver = "N";
  s.GameFromSchedule = "Y";
  // LoadTeam has no side or team parameter, so both are set in the state before each call.
  for (int side = 1; side <= 2; ++side) {
    s.Side = side;
    s.TeamNo = s.SideTeam(side);
    LoadTeam(files_, league, s, random_, tables_, loadServices_);
  }
  for (int side = 1; side <= 2; ++side) {
    s.SideCoach(side) = "C";
    s.ChosenCoach(side) = "C";
  }
  Game game{s, league, random_, files_, setup_->Setup, display_, services_};
  PrepareGame(game);
  // Stays 0 through unit selection and the start, and becomes 1 just before the state is handed to
  // the caller.
  s.AllComputer = 0;
  for (int side = 1; side <= 2; ++side) {
    s.Side = side;
    s.Skaters(side) = 5;
    services_.SelectNextShiftUnits(game);
  }
  s.OffenseSide = 1;
  StartGameFromCenterIce(game);
  s.AllComputer = 1;
  return state;
}

Standings SeasonPlay::ReadStandings() {
  LeagueData& league = *league_;
  LoadAllTeams(files_, league);
  LoadSchedule(files_, league);
  Standings st;
  // Walks every slot, since used slots need not be adjacent; the sample league leaves 9 to 12
  // empty, for example.
  for (int n = 1; n <= kMaxTeams; ++n) {
    const TeamRecord& team = league.Teams(n);
    if (team.InUse != 1) continue;
    st.wins += team.Wins;
    st.losses += team.Losses;
    st.ties += team.Ties;
    st.overtimeLosses += team.OverTimeLosses;
    st.goalsFor += team.StatsFor(2).Goals;
    st.goalsAgainst += team.StatsAgainst(2).Goals;
  }
  for (int n = 1; n <= league.GameCount; ++n) {
    if (league.Schedule[static_cast<std::size_t>(n)].Status.Text() == "P") ++st.played;
  }
  return st;
}

}  // namespace kvx::sample
