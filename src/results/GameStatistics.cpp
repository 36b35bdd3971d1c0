/*
 * Adds a finished game to the season totals held in memory. AddSideStatistics runs once for each
 * side and handles the team counters and the players; UpdateStandings then settles the winner and
 * updates both team records. In the indexed statistics, 3 holds this game and 2 the running total
 * it is added to. Both functions add to what is there, so a repeated call counts the game again.
 */
#include "results/GameStatistics.h"

#include <algorithm>

#include "platform/text/Basic.h"

namespace kvx {

namespace {

// Shootout goals count in full here: 3-3 with a 2-1 shootout gives 5 against 4, so the goalies get
// a win and a loss, not ties.
int Total(const GameState& s, int side) { return s.Score(side) + s.ShootoutGoals(side); }
bool ShootoutHeld(const GameState& s) { return s.ShootoutRound > 1; }

template <class T>
void Raise(T& high, long long value) {
  if (value > high) high = static_cast<T>(value);
}
// The sum is formed in long long and narrowed to the field's own type. Nothing is clamped here; a
// cap, where one is wanted, is set by the caller beforehand.
template <class T>
void Add(T& field, long long value) {
  field = static_cast<T>(field + value);
}

void AddToTeamLine(TeamStatLine& t, const StatLine& g) {
  // Capped before the addition, so the total can pass 30000 by one player's shifts until the next
  // call pulls it back: 30020 becomes 30000, then 30022 after 22 more.
  if (t.Shifts > 30000) t.Shifts = 30000;
  Add(t.GP, g.GP);
  Add(t.Starts, g.Starts);
  Add(t.Goals, g.Goals);
  Add(t.Assists, g.Assists);
  Add(t.PIM, g.PIM);
  Add(t.TOI, g.TOI);
  Add(t.PPTOI, g.PPTOI);
  Add(t.PKTOI, g.PKTOI);
  Add(t.Shifts, g.Shifts);
  Add(t.SOG, g.SOG);
  Add(t.PPG, g.PPG);
  Add(t.PPA, g.PPA);
  Add(t.SHG, g.SHG);
  Add(t.SHA, g.SHA);
  Add(t.FOW, g.FOW);
  Add(t.FOL, g.FOL);
  Add(t.GWG, g.GWG);
  Add(t.MissedShots, g.MissedShots);
  Add(t.PenShotAtt, g.PenShotAtt);
  Add(t.PenShotGoals, g.PenShotGoals);
  Add(t.Giveaways, g.Giveaways);
  Add(t.ENG, g.ENG);
  Add(t.Hits, g.Hits);
  Add(t.Blocks, g.Blocks);
  Add(t.Takeaways, g.Takeaways);
}

// Moves this game's goals by strength, index 3, into the running counts at index 2.
void AddStrengthGoals(TeamRecord& t) {
  if (t.StrengthGoals5on4(2) > 250) t.StrengthGoals5on4(2) = 0;
  Add(t.StrengthGoals5on5(2), t.StrengthGoals5on5(3));
  Add(t.StrengthGoals5on4(2), t.StrengthGoals5on4(3));
  Add(t.StrengthGoals5on3(2), t.StrengthGoals5on3(3));
  Add(t.StrengthGoals4on4(2), t.StrengthGoals4on4(3));
  Add(t.StrengthGoals4on3(2), t.StrengthGoals4on3(3));
  Add(t.StrengthGoals3on3(2), t.StrengthGoals3on3(3));
  Add(t.StrengthGoals3on4(2), t.StrengthGoals3on4(3));
  Add(t.StrengthGoals3on5(2), t.StrengthGoals3on5(3));
  Add(t.StrengthGoals4on5(2), t.StrengthGoals4on5(3));
  Add(t.StrengthGoalsEmptyNet(2), t.StrengthGoalsEmptyNet(3));
  Add(t.StrengthGoalsPenaltyShot(2), t.StrengthGoalsPenaltyShot(3));
}

}  // namespace

// Side 1 is the road team and side 2 the home team. An invalid own team number ends the call
// before anything is changed; an invalid opponent only leaves out the opponent's name and its
// against line.
void AddSideStatistics(Game& game, ResultsState& results, int side) {
  GameState& s = game.State;
  const int o = GameState::OtherSide(side);
  const int teamNo = s.SideTeam(side);
  const int otherTeamNo = s.SideTeam(o);
  if (teamNo < 1 || teamNo > kMaxTeams) return;
  // Suspensions served and injuries healed below change who may play.
  s.WatchRoster(side);
  s.TeamNo = teamNo;
  TeamRecord& t = game.League.Teams(teamNo);
  const LeagueRules& rules = game.League.Rules;

  // A1. Team game counters.
  for (int p = 1; p <= 10; ++p) {
    // The team's table keeps the game's side numbers: its own goals land in row 1 on the road and
    // in row 2 at home. The index order is reversed between the two tables.
    Add(t.PeriodGoals(side, p), s.PeriodGoals(p, side));
    Add(t.PeriodGoals(o, p), s.PeriodGoals(p, o));
  }
  Add(t.ScoringChances, s.ScoringChances(side));
  Add(t.ChancesAgainst, s.ScoringChances(o));
  Add(t.PowerPlays(2), s.PowerPlays(side));
  Add(t.PowerPlayGoalsFor(2), s.PowerPlayGoals(side));
  // The opponent's power plays are this team's times short-handed, and the opponent's power-play
  // goals are those it allowed.
  Add(t.ShortHanded(2), s.PowerPlays(o));
  Add(t.PowerPlayGoalsAgainst(2), s.PowerPlayGoals(o));
  AddStrengthGoals(t);
  // Needs a goal of its own, so a 0-0 game gives no team shutout even when a shootout decides it.
  if (s.Score(o) == 0 && s.Score(side) > 0) Add(t.Shutouts, 1);
  if (s.Score(side) == s.Score(o) && ShootoutHeld(s) && s.ShootoutGoals(side) > s.ShootoutGoals(o)) Add(t.ShootoutWins, 1);

  // A2. Players.
  results.TeamAssists(side) = 0;
  const std::string opponent = otherTeamNo >= 1 && otherTeamNo <= kMaxTeams ? game.League.Teams(otherTeamNo).City.Text() : "";
  for (int slot = 1; slot <= kRosterSlots; ++slot) {
    if (!s.IsGamePlayer(side, slot)) continue;
    PlayerRecord& p = s.SidePlayers(side, slot);
    StatLine& g = p.Stats(3);
    StatLine& season = p.Stats(2);
    const long toi = s.TimeOnIce(side, slot);
    results.TeamAssists(side) += g.Assists;

    p.LastGameGoals = static_cast<std::uint8_t>(g.Goals);
    p.LastGameAssists = static_cast<std::uint8_t>(g.Assists);
    p.LastGamePIM = static_cast<std::uint8_t>(g.PIM);
    p.LastGameGoalsAllowed = static_cast<std::uint8_t>(g.GA);
    p.LastGameSaves = static_cast<std::uint8_t>(g.Saves);
    // The division drops part minutes: 3000 seconds pass as 50, while 2999 give 49 and fail.
    p.LastGameShutout = g.Saves > 15 && toi / 60 >= 50 && s.Score(o) == 0 && s.Score(side) > 0 ? 1 : 0;
    p.LastGameOpponent = Left(opponent, 15);

    // BoxFlag4 is a slot without a side, so the score picks the side. The game line is marked too,
    // before AddToTeamLine below carries it into the team totals.
    if (s.Score(side) > s.Score(o) && slot == s.BoxFlag4) {
      Add(season.GWG, 1);
      g.GWG = 1;
    }
    Add(p.Byte61, s.BoxCountsA(side, slot));
    // A player without a game keeps his streaks; they are neither extended nor broken.
    if (g.GP != 0) {
      p.GoalStreak = g.Goals > 0 ? static_cast<std::uint8_t>(p.GoalStreak + 1) : 0;
      p.AssistStreak = g.Assists >= 1 ? static_cast<std::uint8_t>(p.AssistStreak + 1) : 0;
      p.PointStreak = g.Goals + g.Assists >= 1 ? static_cast<std::uint8_t>(p.PointStreak + 1) : 0;
    }
    if (g.GP == 1) p.NoMiscStreak = s.BoxCountsB(side, slot) != 0 ? 0 : static_cast<std::uint8_t>(p.NoMiscStreak + 1);
    // The zero test keeps the count from going below nothing left to serve.
    if (s.PlayerBoxStatus(side, slot) == 0 && p.Suspension != 0) --p.Suspension;
    if (p.InjuredUntilMonth != 0) {
      auto healed = [&] {
        p.InjuredUntilMonth = 0;
        p.InjuredUntilDay = 0;
        p.Status = 0;
      };
      // Season months run from 1 for September, so a plain comparison works across the new year:
      // an injury until December (4) is over in January (5). In the same month the day decides,
      // and the named day itself counts as healed.
      if (p.InjuredUntilMonth < s.SeasonMonth) healed();
      if (p.InjuredUntilMonth == s.SeasonMonth && s.SeasonDay >= p.InjuredUntilDay) healed();
    }

    // Playoff games leave this streak as it stands.
    if (s.PlayoffGame != "Y") {
      p.GoalieStreak(1) = p.GoalieStreak(2) == 1 ? static_cast<std::int16_t>(p.GoalieStreak(1) + 1) : 0;
    }
    // The season line gets only starts, games, ice time and decisions in this function; season
    // goals and assists are not touched here.
    if (g.Starts == 1) Add(season.Starts, 1);
    if (toi > 0) Add(season.GP, 1);
    Add(season.TOI, toi);
    Add(season.PKTOI, s.ShortHandedTOI(side, slot));
    Add(season.PPTOI, s.PowerPlayTOI(side, slot));

    // Position(5) marks a goalie. The shutout goes to him only if no other goalie of his side had
    // ice time; shootout goals don't spoil it, as Score leaves them out.
    if (s.Score(o) == 0 && toi > 0 && p.Position(5) == 1) {
      bool alone = true;
      for (int k = 1; k <= kRosterSlots; ++k) {
        if (k != slot && s.SidePlayers(side, k).Position(5) == 1 && s.TimeOnIce(side, k) > 0) alone = false;
      }
      if (alone) {
        s.SideBoxValue(side) = slot;
        Add(season.Shutouts, 1);
      }
    }
    // The decision slots carry no side either, so the totals choose which side's player in that
    // slot is credited.
    if (Total(s, side) > Total(s, o) && slot == s.Goalie1Slot) Add(season.Wins, 1);
    if (Total(s, side) == Total(s, o) && slot == s.SideGameValue(side)) Add(season.Ties, 1);
    if (Total(s, side) < Total(s, o) && slot == s.Goalie2Slot) {
      if (s.InOvertime == 1 && rules.OnePointForOvertimeLoss == 1) Add(season.OTLosses, 1);
      else Add(season.Losses, 1);
    }

    Raise(p.GameHighPoints(2), g.Goals + g.Assists);
    StatLine& high = p.GameHighs(2);
    Raise(high.SOG, g.SOG);
    Raise(high.Goals, g.Goals);
    Raise(high.Assists, g.Assists);
    Raise(high.Hits, g.Hits);
    Raise(high.MissedShots, g.MissedShots);
    Raise(high.Blocks, g.Blocks);
    Raise(high.PIM, g.PIM);
    Raise(high.PPG, g.PPG);
    Raise(high.Giveaways, g.Giveaways);
    Raise(high.Takeaways, g.Takeaways);
    Raise(high.FOW, g.FOW);
    Raise(high.FOL, g.FOL);
    // The high is kept in whole minutes, rounded half up: 1170 seconds are 19.5 minutes and count
    // as 20. The season total stays in seconds.
    Raise(high.TOI, static_cast<long long>(Int(toi / 60.0 + 0.5)));
    Raise(high.GA, g.GA);
    Raise(high.Saves, g.Saves);

    if (side == 2) {
      StatLine& home = p.HomeStats(2);
      const StatLine& hg = p.HomeStats(3);
      if (toi > 0) Add(home.GP, 1);
      Add(home.TOI, toi);
      Add(home.SOG, hg.SOG);
      Add(home.Goals, hg.Goals);
      Add(home.Assists, hg.Assists);
      Add(home.MissedShots, hg.MissedShots);
      Add(home.Giveaways, hg.Giveaways);
      Add(home.Takeaways, hg.Takeaways);
      Add(home.Blocks, hg.Blocks);
      Add(home.FOW, hg.FOW);
      Add(home.FOL, hg.FOL);
      Add(home.PPG, hg.PPG);
      Add(home.SHG, hg.SHG);
      Add(home.Hits, hg.Hits);
      Add(home.PIM, hg.PIM);
      Add(home.PlusMinus, hg.PlusMinus);
      Add(home.GA, hg.GA);
      Add(home.Saves, hg.Saves);
    }

    Add(t.GameMisconducts, p.GameMisconducts(3));
    Add(t.MinorPenalties, p.MinorPenalties(3));
    Add(t.MajorPenalties, p.MajorPenalties(3));
    Add(t.Misconducts, p.Misconducts(3));
    Add(t.Fights(2), p.Fights(3));

    // Runs once per player, so GP in a team line sums player appearances, not team games. The same
    // game line also goes to the opponent's against totals.
    AddToTeamLine(t.StatsFor(2), g);
    if (side == 2) AddToTeamLine(t.HomeStats(2), p.HomeStats(3));
    if (otherTeamNo >= 1 && otherTeamNo <= kMaxTeams) AddToTeamLine(game.League.Teams(otherTeamNo).StatsAgainst(2), g);
  }
}

void UpdateStandings(Game& game, ResultsState& results) {
  GameState& s = game.State;
  LeagueData& league = game.League;
  const LeagueRules& rules = league.Rules;
  const bool shootout = ShootoutHeld(s);
  // References into results, so the outcome outlives the call: BoxScoreTextLines reads both
  // markers to tag the goalies. Zero in both means a tie.
  int& winner = results.BoxMarker;
  int& loser = results.BoxMarker2;
  winner = s.Score(1) < s.Score(2) ? 2 : 1;
  loser = GameState::OtherSide(winner);
  if (s.Score(1) == s.Score(2)) winner = loser = 0;
  // Gives null for side 0 and for a team number out of range; each use below has to test for it.
  auto team = [&](int side) -> TeamRecord* {
    const int n = side >= 1 && side <= 2 ? s.SideTeam(side) : 0;
    return n >= 1 && n <= kMaxTeams ? &league.Teams(n) : nullptr;
  };
  if (s.Score(1) == s.Score(2) && shootout) {
    winner = s.ShootoutGoals(1) < s.ShootoutGoals(2) ? 2 : 1;
    loser = GameState::OtherSide(winner);
    // A shootout win is worth one goal whatever its score: 3-3 enters the season as 4-3, through
    // the winner's goals for and the loser's goals against.
    if (TeamRecord* w = team(winner)) Add(w->StatsFor(2).Goals, 1);
    if (TeamRecord* l = team(loser)) Add(l->StatsAgainst(2).Goals, 1);
  }
  TeamRecord* w = team(winner);
  TeamRecord* l = team(loser);
  if (winner == 0) {
    for (int side = 1; side <= 2; ++side)
      if (TeamRecord* t = team(side)) Add(t->Ties, 1);
  } else {
    if (w) Add(w->Wins, 1);
    if (l) {
      // A shootout loss counts as an overtime loss whatever the option says; a loss in overtime
      // itself needs the option.
      if (shootout || (s.InOvertime == 1 && rules.OnePointForOvertimeLoss == 1)) Add(l->OverTimeLosses, 1);
      else Add(l->Losses, 1);
    }
  }
  if (winner != 0) {
    if (w) {
      // Wins count up from 1 and losses down from -1, while 99 marks a tie. A win after a tie
      // therefore reaches 100 and is set back to 1; a loss after a tie starts at -1, as 99 is
      // positive.
      w->Streak = static_cast<std::int16_t>(w->Streak < 0 ? 1 : w->Streak + 1);
      if (w->Streak == 100) w->Streak = 1;
    }
    if (l) l->Streak = static_cast<std::int16_t>(l->Streak > 0 ? -1 : l->Streak - 1);
  } else {
    for (int side = 1; side <= 2; ++side)
      if (TeamRecord* t = team(side)) t->Streak = 99;
  }

  // Home record. A home loss counts once, in the column the standings used: an
  // overtime loss after a shootout or with the overtime-loss option, else a loss.
  if (s.NeutralIce != "Y") {
    if (TeamRecord* home = team(2)) {
      const bool overtimeLoss = shootout || (s.InOvertime == 1 && rules.OnePointForOvertimeLoss == 1);
      if (winner == 1) {
        if (overtimeLoss) Add(home->HomeOverTimeLosses, 1);
        else Add(home->HomeLosses, 1);
      } else if (winner == 2) {
        Add(home->HomeWins, 1);
      } else {
        Add(home->HomeTies, 1);
      }
    }
  }

  for (int side = 1; side <= 2; ++side) {
    TeamRecord* t = team(side);
    if (!t) continue;
    // Moves from the oldest entry down; the other direction would copy the newest result into all
    // ten places.
    for (int k = 10; k >= 2; --k) t->LastResults(k) = t->LastResults(k - 1);
    std::string mark = "T";
    if (side == winner) mark = "W";
    if (side == loser) mark = s.InOvertime == 1 || shootout ? "O" : "L";
    t->LastResults(1) = mark;
  }

  // Teams 1 to 12 form division 1, 13 to 24 division 2. Ties leave the division record alone.
  if (winner != 0 && w && l && DivisionOfTeam(s.SideTeam(1)) == DivisionOfTeam(s.SideTeam(2))) {
    if (l->DivisionWins > 200) l->DivisionWins = 200;
    if (l->DivisionLosses > 200) l->DivisionLosses = 200;
    Add(l->DivisionLosses, 1);
    Add(w->DivisionWins, 1);
  }
}

}  // namespace kvx
