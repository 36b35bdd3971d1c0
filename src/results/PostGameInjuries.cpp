/*
 * Decides after a game which players stay injured, until when and with what kind of injury. For
 * each roster slot it first may draw a pace injury, by comparing the games a player has missed
 * this season with those he should miss, and then gives each injured player a length, a return
 * date and a line in InjuryText. ProcessGameResult must have counted InjuredCount beforehand. The
 * Pace fields of the game state are scratch values that are overwritten from slot to slot, and the
 * order of the random draws is part of the result.
 */
#include "results/PostGameInjuries.h"

#include <algorithm>

#include "platform/text/Basic.h"
#include "results/GameTexts.h"
#include "results/LeagueTables.h"

namespace kvx {

namespace {

int TeamGames(const TeamRecord& t) { return t.Wins + t.Losses + t.Ties + t.OverTimeLosses; }

// The year is clamped to the table's range, so a player with an odd year still gets an era.
const EraRecord& EraOf(const Game& game, int year) {
  return game.League.EraTable(std::clamp(year, kEraFirstYear, kEraLastYear));
}

// Gives the form "Name(ABC)", with the record's last name when the game state holds no display
// name.
std::string PlayerLabel(const Game& game, int side, int slot) {
  const GameState& s = game.State;
  const int team = s.SideTeam(side);
  std::string name = s.PlayerNames(side, slot);
  if (name.empty()) name = Trim(s.SidePlayers(side, slot).LastName.Text());
  return name + "(" + Trim(game.League.Teams(team).Abbrev.Text()) + ")";
}

}  // namespace

void ApplyPostGameInjuries(Game& game, ResultsState& results) {
  GameState& s = game.State;
  const LeagueRules& rules = game.League.Rules;
  s.WatchAllRosters();  // the injuries drawn below change who may play
  results.PaceInjured.Fill(0);
  for (int side = 1; side <= 2; ++side) {
    const int teamNo = s.SideTeam(side);
    if (teamNo < 1 || teamNo > kMaxTeams) continue;
    const TeamRecord& team = game.League.Teams(teamNo);
    const int teamGames = TeamGames(team);
    for (int slot = 1; slot <= kRosterSlots; ++slot) {
      PlayerRecord& p = s.SidePlayers(side, slot);
      const bool ours = p.Team == teamNo;
      const EraRecord& era = EraOf(game, p.Year);
      const int eraGames = std::max<int>(era.g, 1);
      int rosterCount = s.ScheduledGames(side);
      // With fewer than 10 scheduled games the length of the player's real season stands in for
      // the schedule.
      if (rosterCount < 10) rosterCount = era.g;

      // A. A short injury of the game keeps him out of it.
      if (ours && s.InjuryState(side, slot) >= 1 && s.InjuryState(side, slot) <= 3) s.InjuryState(side, slot) = 99;

      // B. Pace injury.
      const int r7 = game.RandomInt(7);
      // Both numbers are drawn for every slot, eligible or not; moving them into the condition
      // would change the sequence for later players.
      const int r10 = game.RandomInt(10);
      // Fewer than 10 characters of InjuryText mean that no injury has been noted yet. After the
      // first one, a slot gets this far only when r10 is 1.
      if (rules.Injury != 0 && rules.OneGameInjuryLimit == 0 && results.InjuredCount(side) < r7 + 3 &&
          s.TimeOnIce(side, slot) > 0 && s.InjuryState(side, slot) == 0 && (r10 == 1 || results.InjuryText.size() < 10)) {
        const int real1 = std::max(rosterCount, 10);
        const int real2 = std::max(teamGames, 1);
        // With 82 scheduled games, 40 played by the team and 38 by the player, PaceGames is 42 and
        // PaceTotal 2. If he really played 70 of 82, PaceRemaining is 12 and PaceDiff 10: he is 10
        // absences behind.
        s.PaceGames = real1 - real2;
        s.PaceTotal = teamGames - p.Stats(2).GP;
        s.PaceRatio = static_cast<double>(rosterCount) / eraGames;
        s.PaceRemaining = CInt((era.g - p.Stats(1).GP) * s.PaceRatio);
        if (rules.UniversalDurability != 0) s.PaceRemaining = CInt((10 - rules.UniversalDurability) * era.g * s.PaceRatio);
        s.PaceDiff = s.PaceRemaining - s.PaceTotal;
        if (s.PaceDiff >= game.RandomInt(5)) {
          // Several independent chances follow, and one is enough. Each draw is made before the
          // old value of hurt is looked at, so an early hit does not skip later draws.
          bool hurt = game.RandomInt(300) == 1;
          const bool t2 = game.RandomInt(100) == 1;
          const int r80 = game.RandomInt(80);
          hurt = (t2 && s.PaceDiff >= r80) || hurt;
          double u = game.Rnd();
          // With u at 0.5 and 42 games left the limit is 10.5, so a difference of 11 passes and 10
          // does not. The next test asks for 21.
          hurt = (game.RandomInt(100) == 1 && s.PaceDiff > (0.1 + 0.3 * u) * s.PaceGames) || hurt;
          u = game.Rnd();
          hurt = (game.RandomInt(100) == 1 && s.PaceDiff > (0.3 + 0.4 * u) * s.PaceGames) || hurt;
          const bool t5 = game.RandomInt(10) == 1;
          const int r5b = game.RandomInt(5);
          // Applies when the absences still owed about fill the games that are left.
          hurt = (t5 && s.PaceDiff >= r5b + s.PaceGames - 1) || hurt;
          if (hurt) {
            s.InjuryState(side, slot) = 99;
            results.PaceInjured(side, slot) = 1;
          }
        }
      }
      // State 99 covers both injuries suffered in the game and pace injuries from above; everyone
      // else is done here.
      if (!ours || s.InjuryState(side, slot) != 99) continue;

      // C. One-game limit.
      if (rules.OneGameInjuryLimit != 0) {
        results.InjuryText += PlayerLabel(game, side, slot) + "-game ";
        continue;
      }

      // D. Length of the injury.
      int y = p.Year;
      if (y > 2050 || y < 1930) y = 2009;
      const EraRecord& era2 = EraOf(game, y);
      const int era2Games = std::max<int>(era2.g, 1);
      if (p.AvailStartMonth == 1) p.AvailStartMonth = 2;
      const double start = p.AvailStartMonth - p.AvailStartDay / 31.0;
      const double end = std::min(std::min<int>(p.AvailEndMonth, 8) + p.AvailEndMonth / 30.0 + 0.5, 7.0);
      double span = (end - start) / 6;
      if (p.AvailStartMonth < 2 && p.AvailEndMonth > 7) span = 1;
      // The share of a season the player was available, never below a fifth; it scales his
      // expected absences, so 12 games at 0.5 become 6.
      span = std::clamp(span, 0.2, 1.0);
      const int d = rules.UniversalDurability != 0 ? rules.UniversalDurability : p.Durability;
      if (team.TeamType.Text() == "C") {
        // With d at 7, a full span and 34 college games this gives 3 * 34 / 10, rounded to 10.
        s.PaceRemaining = CInt((10 - d) * span * era2.CollegeG / 10.0);
      } else {
        s.PaceRatio = static_cast<double>(rosterCount) / era2Games;
        s.PaceRemaining = CInt((era2.g - p.Stats(1).GP) * s.PaceRatio);
        if (rules.UniversalDurability != 0) s.PaceRemaining = CInt((10 - rules.UniversalDurability) * era2.g * s.PaceRatio);
        s.PaceRemaining = CInt(s.PaceRemaining * span);
      }
      if (s.PaceRemaining < 0) s.PaceRemaining = 0;
      s.PaceTotal = teamGames - p.Stats(2).GP;
      s.PaceDiff = std::clamp(s.PaceRemaining - s.PaceTotal, 0, 50);
      if (s.PaceDiff < 1) s.PaceDiff = 0;
      const bool goalie = p.Position(5) == 1;
      // Goalies are capped and get a smaller factor: a difference of 10 means 15 games for a
      // goalie and 25 for a skater.
      if (goalie && s.PaceDiff > 15) s.PaceDiff = 15;
      int L = goalie ? CInt(s.PaceDiff * 1.5) : CInt(s.PaceDiff * 2.5);
      if (s.PaceDiff > 0) L += game.RandomInt(5);
      if (L < 1 || L > 3) {
        const int k = L < game.RandomInt(30) + 30 ? static_cast<int>(Int(L * 0.2)) : static_cast<int>(Int(L * 0.1));
        // Kept in a variable so that this draw surely comes before the one in the next line; C++
        // does not fix the order within one expression.
        const int up = game.RandomInt(k);
        L = static_cast<int>(Int(L + up - game.RandomInt(k)));
      }
      // For a difference of 10 the cap is 18, which cuts a skater's 25 but not a goalie's 15.
      L = std::min(L, static_cast<int>(CInt(1.8 * s.PaceDiff)));
      const int r5 = game.RandomInt(5);
      const int r40 = game.RandomInt(40);
      if ((r5 == 1 || teamGames < r40 + 20) && game.RandomInt(10) <= 7) L = CInt(L * game.Rnd());
      const double u = game.Rnd();
      // A player already past his real-life games gets the full 2.5 factor again. This has to
      // follow the cap, which would otherwise undo it.
      if (s.PaceDiff > 5 + 5 * u && p.Stats(1).GP < p.Stats(2).GP) L = CInt(s.PaceDiff * 2.5);
      if (s.PaceDiff < 1) L = 0;
      if (L < 1) L = 1;
      // Depth: the healthy players of the same kind of position.
      int depth = 0;
      for (int k = 1; k <= kRosterSlots; ++k) {
        const PlayerRecord& q = s.SidePlayers(side, k);
        // Team-mates injured earlier in this same loop already have a return month and no longer
        // count as depth.
        if (k == slot || q.Team != teamNo || q.InjuredUntilMonth != 0) continue;
        if (goalie ? q.Position(5) == 1
                   : (p.Position(4) == 1 ? q.Position(4) == 1 : (q.Position(4) != 1 && q.Position(5) != 1)))
          ++depth;
      }
      // With too few healthy players left in his group the injury gets no length, so no return
      // date is stored and the text says "-game".
      if ((goalie && depth == 0) || (!goalie && p.Position(4) == 1 && depth <= 6) ||
          (!goalie && p.Position(4) != 1 && depth <= 12))
        L = 0;
      s.InjuryLengthGames = L;
      int month = s.SeasonMonth + L / 30;
      int day = s.SeasonDay + L % 30;
      // Months count as 30 days: 40 games from day 10 lead to day 20 of the next month. A day past
      // 28 moves on one more month and is drawn anew.
      if (day > 28) {
        ++month;
        day = 1;
        if (L % 30 > game.RandomInt(5)) day = game.RandomInt(7);
        if (L % 30 > game.RandomInt(10) + 10) day = game.RandomInt(28);
      }
      if (month > 12) month -= 12;
      s.InjuryReturnMonth = month;
      s.InjuryReturnDay = day;
      if (L > 0) {
        p.InjuredUntilMonth = static_cast<std::uint8_t>(month);
        p.InjuredUntilDay = static_cast<std::uint8_t>(day);
      }
      const std::string mark = results.PaceInjured(side, slot) == 1 ? "*" : "";
      if (L != 0) {
        results.InjuryText += mark + PlayerLabel(game, side, slot) + "-" + Left(SeasonMonthName(month), 3) + Str(day) + "  ";
      } else {
        results.InjuryText += mark + PlayerLabel(game, side, slot) + "-game ";
      }
      if (p.InjuryType == 0) {
        int code = game.RandomInt(14);
        if (game.RandomInt(10) == 1) code = 50 + game.RandomInt(10);
        // The last matching choice wins: a length above 40 is beyond the largest limit here, so it
        // always takes its code from this group.
        if (L > game.RandomInt(20) + 20) code = 79 + game.RandomInt(22);
        s.InjuryCode = code;
        p.InjuryType = static_cast<std::uint8_t>(code);
      }
      if (p.InjuryType != 0) results.InjuryText = Trim(results.InjuryText) + " (" + InjuryName(results, p.InjuryType) + ")  ";
    }
  }
}

}  // namespace kvx
