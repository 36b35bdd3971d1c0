/*
 * Derives the numbers a game needs for the team on one side from its player records, season lines,
 * era table and game plan. RatePlayer runs for scope 1 (the real line) and then scope 2 (the
 * replay line) and leaves rates in GameSides. The salary and shift calculations read those scope 1
 * rates, so ComputePlayerGameRatings has to run before them. ComputeLineTimeShares likewise comes
 * before ProjectPlayerIceTime, which deals out minutes by the percentages it stores. The functions
 * share sides.Side and sides.TeamNo as their selection, and the rating draws advance the caller's
 * RandomState.
 */
#include "league/GameRatings.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/text/Basic.h"

namespace kvx {

namespace {

// These tests read separate flags, so nothing here stops a player from passing more than one.
// Where callers chain them, the first match decides.
bool IsGoalie(const PlayerRecord& p) { return p.Position(5) == 1; }
bool IsDefenseman(const PlayerRecord& p) { return p.Position(4) == 1; }
bool IsForward(const PlayerRecord& p) { return p.Position(1) == 1 || p.Position(2) == 1 || p.Position(3) == 1; }
bool IsCollege(const PlayerRecord& p) { return p.LeagueKind.View() == "C"; }

int TeamGamesPlayed(const TeamRecord& team) {
  return team.Wins + team.Losses + team.Ties + team.OverTimeLosses;
}

// Fight base value of a player without recorded fights, from his sportsmanship.
double FightBase(int sports, RandomState& random) {
  // Cases 3 to 6, 8 and 9 take one random draw and the others none, so a changed value also shifts
  // the draws that follow. Values outside 0..9 give 0.
  switch (sports) {
    case 0: return 17;
    case 1: return 12;
    case 2: return 7;
    case 3: return RandomInt(random, 5) + 3;
    case 4: return RandomInt(random, 4) + 2;
    case 5: return RandomInt(random, 4) + 1;
    case 6: return RandomInt(random, 3);
    case 7: return 1;
    case 8: return RandomInt(random, 2) == 1 ? 1 : 0;
    case 9: return RandomInt(random, 4) == 1 ? 1 : 0;
    default: return 0;
  }
}

// 3 is neutral at 1.0 and a step is worth 0.2: 1 gives 0.6 and 5 gives 1.4.
double Tendency(int x) { return 1 + 0.2 * (x - 3); }

// Rates one roster slot in scope s. Scope 2 depends on scope 1 having been done for the same slot:
// it reads the real minutes per game and adjusts the real fight rate. The caller has checked
// TeamNo, which indexes the team table here.
void RatePlayer(LeagueData& league, GameSides& sides, RandomState& random, int s, int slot) {
  const int side = sides.Side;
  PlayerRecord& p = sides.SidePlayers(side, slot);
  const TeamRecord& team = league.Teams(sides.TeamNo);
  const StatLine& real = p.Stats(1);
  const StatLine& line = p.Stats(s);

  // Season year and era.
  if (p.Year == 0) p.Year = team.SeasonYear;
  const EraRecord& era = EraRow(league, p.Year);
  const bool college = IsCollege(p);
  const double g = college ? era.CollegeG : era.g;
  const double gpg = college ? era.CollegeGoalsPerGame : era.GoalsPerGame;
  const double apg = college ? era.CollegeAstperGoal : era.AstperGoal;
  // With 3 goals per game and 1.7 assists per goal this is 6 + 10.2 = 16.2, so the baselines are
  // about 0.43 points per game for a forward and 0.36 for a defenseman. Scoring above the baseline
  // raises the estimated ice time below.
  const double points = 2 * gpg + 2 * gpg * apg;
  const double forwardScale = points / 37.46;
  const double defenseScale = points / 45.4;
  const double ppg = (line.GP != 0 && g != 0) ? static_cast<double>(line.Goals + line.Assists) / line.GP : 0.0;

  // In scope 1 both references name the same element, so the bonus and the cap applied to rr1
  // below also change rr. In scope 2 rr1 is the value left by the first pass.
  double& rr = sides.RealRates(s, side, slot);
  double& rr1 = sides.RealRates(1, side, slot);
  rr = 0;

  if (line.TOI != 0) {
    // Ice time without games counts as one game, which avoids a division by zero.
    const double gp = line.GP == 0 ? 1.0 : line.GP;
    rr = line.TOI / 60.0 / gp;
    // In doubles: the three times come from the file and their difference may not fit a Long.
    sides.EvenStrengthMinutes(s, side, slot) =
        RoundHalfEven((static_cast<double>(line.TOI) - line.PPTOI - line.PKTOI) / 60.0 / gp);
    sides.PowerPlayMinutes(s, side, slot) = RoundHalfEven(line.PPTOI / 60.0 / gp);
    sides.PenaltyKillMinutes(s, side, slot) = RoundHalfEven(line.PKTOI / 60.0 / gp);
  } else {
    // Season factor: a season's totals scaled to 82 games.
    double seasonFactor = 1;
    // A 70-game era year gives 82 / 70 = 1.17, so 35 goals count as 41 and earn the 40-goal bonus.
    // College lines keep a factor of 1.
    if (!college) {
      const int eraYear = (p.Year >= 1920 && p.Year <= 2050) ? p.Year : 2012;
      double eraGames = EraRow(league, eraYear).g;
      if (eraGames == 0) eraGames = 60;
      seasonFactor = 82 / eraGames;
    }
    // Without recorded ice time the minutes come from scoring. A defenseman at 0.86 points per
    // game against a baseline of 0.36 gets 20 + 2 * 0.5 = 21 minutes, split into 17 even strength,
    // 2 power play and 2 penalty kill after rounding. The split is stored before the point bonus
    // further down, so that bonus does not reach it.
    if (IsDefenseman(p) || IsGoalie(p)) {
      rr = 20 + 2 * (ppg - defenseScale);
      if (rr < 15) rr = 15;
      sides.EvenStrengthMinutes(s, side, slot) = RoundHalfEven(0.8 * rr);
      sides.PowerPlayMinutes(s, side, slot) = RoundHalfEven(0.09 * rr);
      sides.PenaltyKillMinutes(s, side, slot) = RoundHalfEven(0.11 * rr);
    } else {
      rr = 16 + 3 * (ppg - forwardScale);
      if (s == 1) {
        if (p.Year <= 1966) rr *= 1.15;
        const double seasonGoals = real.Goals * seasonFactor;
        // The two goal bonuses stack: a 50-goal pace adds 3.5 minutes in total.
        if (seasonGoals >= 40) rr += 1.5;
        if (seasonGoals >= 50) rr += 2;
      }
      sides.EvenStrengthMinutes(s, side, slot) = RoundHalfEven(0.8 * rr);
      sides.PowerPlayMinutes(s, side, slot) = RoundHalfEven(0.12 * rr);
      sides.PenaltyKillMinutes(s, side, slot) = RoundHalfEven(0.08 * rr);
    }
    // Big point producers play more; this works on the real-scope minutes in both passes.
    const double v = (real.Assists + real.Goals) * seasonFactor;
    if (v >= 200) {
      rr1 += 2;
    } else if (v >= 150) {
      rr1 += 1.5;
    } else if (v >= 100) {
      rr1 += 1;
    }
    const double cap = IsDefenseman(p) ? 34 : 28;
    if (rr1 > cap) rr1 = cap;
  }
  // This limit also covers recorded ice time, which the position cap above does not.
  if (rr > 60) rr = 60;

  // Shooting percentage, always from the real line; the second pass repeats it.
  double& pct = sides.ShootingPct(side, slot);
  pct = 0;
  if (real.SOG == 0) {
    const int svYear = (p.Year >= 1900 && p.Year <= 2050) ? p.Year : 2008;
    const EraRecord& svEra = EraRow(league, svYear);
    const double sv = team.TeamType.View() == "C" ? svEra.CollegeSavePct : svEra.SavePct;
    // The base is the share of shots that beats a goalie in that era: a save percentage of 90
    // gives 0.10. A forward with ShotIn 7 and ShotOut 5 then gets 0.115 + (6.5 - 5) * 0.001 =
    // 0.1165 before the scoring bonuses. The team's type picks the college column here, not the
    // player's league.
    pct = (100 - sv) / 100;
    const double g60 = real.Goals / (rr1 * real.GP + 0.1) * 60;
    if (IsForward(p)) {
      pct = pct * 1.15 + ((3.0 * p.ShotIn + p.ShotOut) / 4 - 5) * 0.001;
      // Both bonuses compare with a fresh draw, so the second pass can come to a different
      // percentage than the first; the later one is what stays stored.
      if (g60 > 1 + 2 * random.Rnd()) pct += 0.06;
      if (real.Goals >= 30 + RandomInt(random, 30)) pct += 0.06;
    } else if (IsDefenseman(p)) {
      pct = pct * 0.57 + (p.ShotOut - 4) * 0.0005;
    } else {
      pct = 0;
    }
  } else {
    pct = static_cast<double>(real.Goals) / real.SOG;
    // Few shots make the raw percentage unreliable, so it is capped by shots per 82 games. Three
    // goals on 15 shots in 40 games are 0.20, but the pace is about 31, which caps it at 0.08.
    // From a pace of 50 on the raw value stands. The 0.1 keeps zero games from dividing by zero.
    const double pace = real.SOG / (real.GP + 0.1) * 82;
    if (pace < 10) {
      pct = std::min(pct, 0.06);
    } else if (pace < 30) {
      pct = std::min(pct, 0.07);
    } else if (pace < 50) {
      pct = std::min(pct, 0.08);
    }
  }
  // The floor matters because the shot estimate below divides by this value.
  if (pct <= 0.001) pct = 0.001;

  // Shots: estimated from goals when the source has no shot counts.
  double& shots = sides.ShotTotals(s, side, slot);
  // The real line decides for both scopes: when it has no shots, the replay's shots are estimated
  // from goals too. Twenty goals at 0.1165 come to about 172 shots.
  if (real.SOG == 0) {
    shots = line.Goals / pct;
    if (s == 1 && IsDefenseman(p)) shots /= 2;
  } else {
    shots = line.SOG;
  }

  // Rates per 60 minutes on the ice.
  const double minutes = rr * line.GP + 0.1;
  double& assists = sides.AssistRates(s, side, slot);
  double& shotRate = sides.ShotRates(s, side, slot);
  assists = line.Assists / minutes * 60;
  sides.GoalRates(s, side, slot) = line.Goals / minutes * 60;
  shotRate = shots / minutes * 60;
  sides.HitWeight(s, side, slot) = line.Hits / minutes * 60;
  sides.SportsmanshipRates(s, side, slot) = line.PIM / minutes * 60;
  if (assists < 0.1) assists = 0.1;
  if (shotRate < 0.5) shotRate = 0.5;

  // Shooting tendency: a shooter takes more shots of lower quality.
  if (s == 1) {
    const double ts = Tendency(p.ShotTendency);
    const double tr = Tendency(p.RushTendency);
    const double td = Tendency(p.DeflectTendency);
    // The weights in a branch add up to 1, so middle tendencies leave the shot rate alone. A
    // forward with ShotTendency 5 and the others at 3 gets f = 1.369: 37 percent more shots, with
    // a quality of about 0.70. Only the real scope is scaled this way.
    double f;
    if (IsGoalie(p)) {
      f = ts;
    } else if (IsDefenseman(p)) {
      f = 0.985 * ts + 0.014 * tr + 0.001 * td;
    } else {
      f = 0.922 * ts + 0.051 * tr + 0.027 * td;
    }
    shotRate *= f;
    // Most players have the middle tendencies (3), which weigh 1: one to any
    // power is one, with no call to the power function.
    sides.ShotQuality(side, slot) = f == 1 ? 1.0 : std::pow(1 / f, 1.15);
  }

  // Fight rate per 1,000 minutes.
  double& fights = sides.FightRates(s, side, slot);
  fights = 0;
  if (s == 1) {
    fights = FightBase(p.Sports, random);
    if (p.Enforcer == 1 && p.Sports < 2) {
      fights += 5;
      if (fights < 20) fights = 20;
    }
    // This setting discards the estimate so far and puts a narrow range in its place, 0.1 per step
    // of sportsmanship: 1.1 at 0 and 0.2 at 9.
    if (league.ToughnessTotal == 1) {
      fights = (11 - p.Sports) * 0.1;
    } else if (fights > 15) {
      fights = 15;
    }
    const double pm = real.PIM / (rr1 * real.GP + 1);
    // Heavy penalty minutes raise the least sportsmanlike players beyond the limit of 15: at 0.3
    // penalty minutes per minute played the rate gains 10.
    if (p.Sports == 0 && pm > 0.2) fights += (pm - 0.2) * 100;
    if (fights > 45) fights = 45;
    if (p.Year > 2015) {
      fights *= 1.3;
      if (p.Sports <= RandomInt(random, 4)) fights /= 2;
      if (p.Sports <= RandomInt(random, 2)) fights /= 2;
    }
    // Recorded fights replace the whole estimate, including its limits. Eight fights in 80 games
    // of 12 minutes give 8 / 961 * 1000 = 8.3. The 1 prevents a division by zero.
    if (p.Fights(1) > 0) fights = p.Fights(1) / (rr1 * real.GP + 1) * 1000;
  } else if (line.TOI > 0) {
    fights = p.Fights(2) / (line.TOI / 60.0) * 1000;
  }

  // Penalty minutes that do not come from fights.
  double c = p.Enforcer == 1 ? 5.6 : 5.1;
  if (fights > 10 + 30 * random.Rnd()) c += 0.5;
  double& involve = sides.InvolveWeight(s, side, slot);
  const double sportsRate = sides.SportsmanshipRates(s, side, slot);
  // fights * 0.06 turns a rate per 1,000 minutes into one per 60, and c is the penalty minutes
  // charged per fight. At 10 fights and c = 5.1 that removes 3.06, so a rate of 5 leaves 1.94. The
  // floors apply to scope 1 only; the replay value may go below zero.
  involve = sportsRate - c * fights * 0.06;
  if (s == 1) {
    if (involve < 0.35 * sportsRate) involve = 0.35 * sportsRate;
    if (involve < 0.01) involve = 0.01;
  }

  // Replay fight regulator: a replay season that runs hotter than real life
  // cools the real-scope rate the games use, and the other way round.
  if (s == 2) {
    double& fr1 = sides.FightRates(1, side, slot);
    const double fr2 = sides.FightRates(2, side, slot);
    if (fr1 > 0 && fr2 > 0 && line.GP > 2 && sides.CurrentGameKind != "E" && sides.PlayoffGame != "Y") {
      const double r = fr2 / fr1;
      // Each branch takes its own draw, which blurs the thresholds. A ratio of 1.1 is cut to 0.4
      // in about half the cases and to 0.7 otherwise; above 1.2 the strong cut is certain. Ratios
      // below 1 mirror this with 1.6 and 1.3.
      if (r > 1 + 0.2 * random.Rnd()) {
        fr1 *= 0.4;
      } else if (r > 1 + 0.05 * random.Rnd()) {
        fr1 *= 0.7;
      } else if (r < 1 - 0.2 * random.Rnd()) {
        fr1 *= 1.6;
      } else if (r < 1 - 0.05 * random.Rnd()) {
        fr1 *= 1.3;
      }
      const double f = static_cast<double>(p.Fights(2)) / line.GP;
      struct Test {
        double pace, spread, cap;
      };
      // The cuts can add up, because a later test sees the rate the earlier one left. With 0.65
      // replay fights per game and a rate of 25, all three apply: 25, 10, 4, 1.6. One draw serves
      // both the pace and the cap of a test.
      for (const Test t : {Test{0.4, 0.2, 40}, Test{0.25, 0.2, 30}, Test{0.15, 0.2, 20}}) {
        const double u = random.Rnd();
        if (f >= t.pace + t.spread * u && t.cap + 10 * u > fr1) fr1 *= 0.4;
      }
    }
  }
}

}  // namespace

// Years outside the table share one empty row, so the lookup never indexes beyond it. Callers that
// divide by an era value have to check it for zero themselves.
const EraRecord& EraRow(const LeagueData& league, int year) {
  static const EraRecord kNoEra{};
  if (year < kEraFirstYear || year > kEraLastYear) return kNoEra;
  return league.EraTable(year);
}

EraRecord EraFor(const LeagueData& league, int year) { return EraRow(league, year); }

// The whole roster goes through scope 1 before scope 2 starts. Swapping the loops would keep each
// player's dependency but change which random draws he gets. Calling this again redraws the random
// parts.
void ComputePlayerGameRatings(LeagueData& league, GameSides& sides, RandomState& random) {
  if (sides.TeamNo < 1 || sides.TeamNo > kMaxTeams) return;
  for (int s = 1; s <= 2; ++s) {
    for (int slot = 1; slot <= kRosterSlots; ++slot) {
      if (sides.SidePlayers(sides.Side, slot).Team != sides.TeamNo) continue;
      RatePlayer(league, sides, random, s, slot);
    }
  }
}

// Returns the salary without storing it. A score built from ratings and scoring is reduced for
// missed games and then put through a steep curve. It reads the scope 1 goal and assist rates,
// which must be up to date.
double ComputePlayerSalary(const LeagueData& league, GameSides& sides, int playerIndex) {
  const int side = sides.Side;
  const PlayerRecord& p = sides.SidePlayers(side, playerIndex);
  const StatLine& real = p.Stats(1);

  const int y = (p.Year >= 1910 && p.Year <= 2050) ? p.Year : 2010;
  double t = p.Goalie * 1.4;
  const double goalsPerGame = EraRow(league, y).GoalsPerGame;
  // Scoring is measured against a level of 2.7 goals per game, so at 3.0 it counts for 90 percent.
  // The check also guards the division.
  if (!IsGoalie(p) && goalsPerGame > 0) {
    t += p.Defense * 0.9 +
         (37 * sides.GoalRates(1, side, playerIndex) + 22 * sides.AssistRates(1, side, playerIndex)) * 2.7 /
             goalsPerGame;
  }

  // A year without era games is valued as 2009. The player's own year stays as
  // it is: it may be a season whose era data is simply not entered yet.
  int year = p.Year;
  if (EraRow(league, year).g == 0) year = 2009;
  // An era table without games even there (not loaded) counts the modern season.
  const double g = EraRow(league, year).g > 0 ? EraRow(league, year).g : 82.0;
  const bool snapshotYear = year == 2020 && league.RatingsSnapshotMode == 0;
  double gp = real.GP;
  if (snapshotYear) gp *= 82.0 / 56.0;
  // Full value needs 90 percent of the era's games for a skater and 80 percent for a goalie: 73.8
  // and 65.6 of 82. The lower bound keeps a tenth of the score for a player who hardly appeared.
  const double ratio = std::clamp(gp / ((IsGoalie(p) ? 0.8 : 0.9) * g), 0.1, 1.0);
  t *= ratio;

  t += 20;
  if (t > 160) t = 160 + (t - 160) * 0.5;
  // Pay grows with the cube of the score: 100 gives 2539 and 160 gives 10400. Above 160 only half
  // the excess counts, so 200 becomes 180 and gives 14807.
  double salary = Int(t * 65 * std::pow(t / 160, 2));

  const double k = (league.RatingsSnapshotMode != 1 && p.Year == 2020) ? 82.0 / 56.0 : 1.0;
  if (real.GP > 40 * k) {
    salary = std::max(salary, 400.0);
  } else if (real.GP > 35 * k) {
    salary = std::max(salary, 350.0);
  } else if (real.GP > 30 * k) {
    salary = std::max(salary, 300.0);
  }
  return std::max(salary, 250.0);
}

// Packs a salary value into one byte. Salary 5000 gives Int(47.5) = 47 up to age 35; past that the
// cap is 2.5, which rounds to 2. The upper bound of 250 and the salary limit of 32000 keep the
// result within a byte.
void ComputeSalaryAgeValue(GameSides& sides) {
  const int side = sides.Side;
  for (int slot = 1; slot <= kRosterSlots; ++slot) {
    PlayerRecord& p = sides.SidePlayers(side, slot);
    if (p.Team != sides.TeamNo) continue;
    double m = p.Salary / 1000.0;
    double value = std::min(Int(9.5 * m), 250.0);
    const double cap = p.Age <= 35 ? 250.0 : std::clamp(0.5 * m, 0.0, 250.0);
    if (value > cap) value = RoundHalfEven(cap);
    if (p.Salary > 32000) p.Salary = 32000;
    m = p.Salary / 1000.0;
    if (value < 0.5 * m) value = RoundHalfEven(0.5 * m);
    p.Byte1482 = CByte(value);
  }
}

void ComputeShiftAndStamina(const LeagueData& league, GameSides& sides) {
  const int side = sides.Side;
  // The clamp only makes the reference valid when no team is loaded; teamLoaded then keeps that
  // record's games from being used.
  const TeamRecord& team = league.Teams(std::clamp(sides.TeamNo, 1, kMaxTeams));
  const bool teamLoaded = sides.TeamNo >= 1 && sides.TeamNo <= kMaxTeams;

  double defenseGames = 0;
  for (int slot = 1; slot <= kRosterSlots; ++slot) {
    const PlayerRecord& p = sides.SidePlayers(side, slot);
    if (p.Team == sides.TeamNo && IsDefenseman(p)) defenseGames += p.Stats(1).GP;
  }
  const int teamGames = teamLoaded ? TeamGamesPlayed(team) : 0;

  for (int slot = 1; slot <= kRosterSlots; ++slot) {
    const PlayerRecord& p = sides.SidePlayers(side, slot);
    if (p.Team != sides.TeamNo || IsGoalie(p)) continue;
    const StatLine& real = p.Stats(1);
    const StatLine& replay = p.Stats(2);
    const double rr = sides.RealRates(1, side, slot);
    // The shift starts at 95 seconds and is rounded after each addition, so the order of the steps
    // below can affect the result.
    long shift = 95;
    // Fractional amounts go to whole seconds as they are added.
    auto add = [&shift](double amount) { shift = CLng(shift + amount); };

    const int y = (p.Year >= 1920 && p.Year <= 2100) ? p.Year : 2019;
    const double g = EraRow(league, y).g;

    if (IsDefenseman(p)) {
      add(7);
      // The two additions overlap: a defenseman with 25 minutes gains 10 and then 3 more, on top
      // of the 7.
      if (rr >= 15) add(rr - 15);
      if (rr >= 22) add(rr - 22);
      if (y >= 1920 && y <= 1979) {
        add(10);
        if (sides.DressLimit(side) <= 17) add(5);
        if (sides.DressLimit(side) <= 16) add(5);
        // Few full-time defencemen meant long shifts; an era without games cannot tell.
        if (g != 0) {
          // This is the number of full-time defencemen the team's games amount to. With 320 games
          // in an 80-game era it is 4, which triggers both additions.
          const double n = defenseGames / g;
          if (n < 5.5) add(10);
          if (n < 4.5) add(10);
        }
      }
    } else {
      if (rr >= 15) add(rr - 15);
      if (rr >= 20) add(rr - 20);
      if (p.Enforcer == 1) add(5);
    }
    if (p.Year <= 1949) {
      add(20);
    } else if (p.Year <= 1974) {
      add((1975 - p.Year) * 0.5);
    }
    // These stack as well: 6.5 minutes a game shortens the shift by 9 seconds.
    if (rr <= 10) add(-3);
    if (rr <= 8.5) add(-3);
    if (rr <= 7) add(-3);
    const double pim = real.PIM / (rr * real.GP + 0.01);
    if (pim > 0.2) add(1);
    if (pim > 0.3) add(1);
    if (pim > 0.4) add(1);

    double stamina = 100;
    if (sides.CurrentGameKind != "E" && real.TOI > 20 && replay.TOI > 1) {
      const double r1 = real.TOI / 60.0 / (real.GP + 0.1);
      const double r2 = replay.GP == 0 ? r1 : replay.TOI / 60.0 / replay.GP;
      const double a = sides.PlayoffGame == "Y" ? 0.7 : 1.0;
      // A regular used less than in real life gets longer shifts, an overused one shorter shifts.
      // With 18 real minutes, 15 in the replay meets all four of the first tests for +12, while 20
      // meets all four of the others for -20, softened to 0.7 of that in the playoffs.
      if (r1 >= 12 && r2 < r1) add(3);
      if (r1 >= 14 && r2 < r1 + 0.5) add(3);
      if (r1 >= 16 && r2 < r1 + 1) add(3);
      if (r1 >= 18 && r2 < r1 + 1.5) add(3);
      if (r1 >= 12 && r2 > r1) add(-5 * a);
      if (r1 >= 14 && r2 > r1 + 0.5) add(-5 * a);
      if (r1 >= 16 && r2 > r1 + 1) add(-5 * a);
      if (r1 >= 18 && r2 > r1 + 1.5) add(-5 * a);
      // The player may use 2 percent more than his real minutes before d turns negative: 18 real
      // minutes allow 18.39. Early in the replay d counts in part, reaching full weight once he
      // has played a fifth of his real games.
      double d = (1.02 * r1 + 0.03 - r2) * a;
      if (real.GP != 0) d *= std::min(static_cast<double>(replay.GP) / real.GP / 0.2, 1.0);
      double q = 1;
      if (real.GP != 0 && g != 0) {
        const double replayShare = teamGames == 0 ? 0.0 : static_cast<double>(replay.GP) / teamGames;
        q = std::clamp(replayShare / (real.GP / g), 0.3, 0.9);
      }
      d = d * q * a;
      if (d < -5) d = -5;
      const double cap = std::clamp((rr - 10) / 2, 1.0, 5.0);
      if (d > cap) d = cap;
      // Only overuse lowers stamina, by at most 5; a positive d just lengthens the shift. The
      // playoff formula narrows the range to 98..100.
      stamina = std::clamp(100 + RoundHalfEven(d), 95.0, 100.0);
      if (sides.PlayoffGame == "Y") stamina = Int((stamina + 200) / 3 + 0.5);
      add(3 * d);
    }
    if (shift < 60) shift = 60;
    sides.ExpectedShift(side, slot) = shift;
    sides.Stamina(side, slot) = CByte(stamina);
  }

  // Shift length never tires a goalie.
  for (int slot = 1; slot <= kRosterSlots; ++slot) {
    if (IsGoalie(sides.SidePlayers(side, slot))) {
      sides.ExpectedShift(side, slot) = 360000;
      sides.Stamina(side, slot) = 100;
    }
  }
}

void ComputeLineTimeShares(const LeagueData& league, GameSides& sides) {
  const int side = sides.Side;
  if (side < 1 || side > 2 || sides.TeamNo < 1 || sides.TeamNo > kMaxTeams) return;
  const GamePlan& plan = league.GamePlans(sides.TeamNo);
  // Turns the usage weights of a group into whole percentages: 4, 3, 2, 1 become 40, 30, 20, 10.
  // Each share is rounded alone, so three equal weights give 33 each and a sum of 99. Weights that
  // are all 0 give 0 shares, since the divisor is at least 1.
  auto shares = [](auto weight, int count, auto store) {
    double sum = 0;
    for (int u = 1; u <= count; ++u) sum += weight(u);
    if (sum < 1) sum = 1;
    for (int u = 1; u <= count; ++u) store(u, static_cast<int>(Int(weight(u) * 100 / sum + 0.5)));
  };
  shares([&](int u) { return static_cast<double>(plan.LineUsage(u)); }, 4,
         [&](int u, int v) { sides.TeamPercentA(side, u) = v; });
  shares([&](int u) { return static_cast<double>(plan.PairUsage(u)); }, 3,
         [&](int u, int v) { sides.TeamPercentB(side, u) = v; });
  shares([&](int u) { return static_cast<double>(plan.PPUsage(u)); }, 2,
         [&](int u, int v) { sides.TeamPercentC(side, u) = v; });
  shares([&](int u) { return static_cast<double>(plan.PKUsage(u)); }, 2,
         [&](int u, int v) { sides.TeamPercentD(side, u) = v; });
}

// Estimates minutes per game in stages: units deal out their share, positions short of a full
// team's target pass time to players on the depth charts, and the rounded sums are held to team
// limits. The percentages must already be set for this side. Any side other than 1 or 2 is treated
// as 1.
void ProjectPlayerIceTime(const LeagueData& league, GameSides& sides) {
  if (sides.TeamNo < 1 || sides.TeamNo > kMaxTeams) return;
  const int side = (sides.Side == 1 || sides.Side == 2) ? sides.Side : 1;
  const int teamNo = sides.TeamNo;

  auto takesPart = [&](int slot) {
    const PlayerRecord& p = sides.SidePlayers(side, slot);
    return p.Team == teamNo && sides.Unavailable(side, slot) == 0 && p.Status != 99;
  };
  auto penaltyMinutes = [&](int year) { return EraRow(league, year).PimPerGame; };

  // Minutes by position p (1 LW, 2 C, 3 RW, 4 D) and kind (0 even, 1 power play, 2 penalty kill).
  double amount[3][5][kRosterSlots + 1] = {};
  double total[3][5] = {};
  for (int slot = 1; slot <= kRosterSlots; ++slot) {
    if (!takesPart(slot)) continue;
    const double pim = penaltyMinutes(sides.SidePlayers(side, slot).Year);
    // Half of the era's penalty minutes, weighted 0.75, is special-teams time: 12 per game give
    // 4.5 minutes, leaving 55.5 at even strength. The player's own year is used here, the team's
    // year for the targets below.
    const double t = (60 - pim / 2 * 0.75) / 60;
    const double specialTeams = pim / 2 * 0.75;
    for (int u = 1; u <= 4; ++u) {
      const int pos = sides.ForwardUnits(u, side, slot);
      if (pos >= 1 && pos <= 3) amount[0][pos][slot] += sides.TeamPercentA(side, u) / 100.0 * 60 * t;
    }
    for (int u = 1; u <= 3; ++u) {
      if (sides.DefenseUnits(u, side, slot) != 0) amount[0][4][slot] += sides.TeamPercentB(side, u) / 100.0 * 60 * t;
    }
    for (int u = 7; u <= 8; ++u) {
      const double minutes = sides.TeamPercentC(side, u - 6) / 100.0 * specialTeams;
      const int pos = sides.ForwardUnits(u, side, slot);
      if (pos >= 1 && pos <= 3) amount[1][pos][slot] += minutes;
      if (sides.DefenseUnits(u, side, slot) != 0) amount[1][4][slot] += minutes;
    }
    for (int u = 11; u <= 12; ++u) {
      const double minutes = sides.TeamPercentD(side, u - 10) / 100.0 * specialTeams;
      const int pos = sides.ForwardUnits(u, side, slot);
      if (pos >= 1 && pos <= 3) amount[2][pos][slot] += minutes;
      if (sides.DefenseUnits(u, side, slot) != 0) amount[2][4][slot] += minutes;
    }
    for (int k = 0; k < 3; ++k)
      for (int pos = 1; pos <= 4; ++pos) total[k][pos] += amount[k][pos][slot];
  }

  // Targets of a full team in the team's own era.
  const int seasonYear = league.Teams(teamNo).SeasonYear;
  const int teamYear = (seasonYear >= 1920 && seasonYear <= 2100) ? seasonYear : 2020;
  const double pim = penaltyMinutes(teamYear);
  const double t = (60 - pim / 2 * 0.75) / 60;
  const double specialTeams = pim / 2 * 0.75;
  double target[3][5] = {};
  for (int pos = 1; pos <= 3; ++pos) {
    target[0][pos] = 60 * t;
    target[1][pos] = specialTeams;
    // Position 2 has no target on the penalty kill, so it never shows a shortfall and its factor
    // is 0.
    target[2][pos] = pos == 2 ? 0 : specialTeams;
  }
  target[0][4] = 120 * t;
  target[1][4] = 2 * specialTeams;
  target[2][4] = specialTeams;

  // Shortfalls go to the players the depth charts name, the higher ranked first.
  auto depth = [](const PlayerRecord& p, int kind, int pos) -> int {
    switch (kind) {
      case 0: return pos == 1 ? p.LWDepth : pos == 2 ? p.CDepth : pos == 3 ? p.RWDepth : p.DDepth;
      case 1: return pos == 1 ? p.PPLWDepth : pos == 2 ? p.PPCDepth : pos == 3 ? p.PPRWDepth : p.PPDDepth;
      default: return pos == 1 ? p.PKLWDepth : pos == 3 ? p.PKCDepth : pos == 4 ? p.PKRWDepth : 0;
    }
  };
  for (int k = 0; k < 3; ++k) {
    const double reach = k == 0 ? 20.0 : 6.0;
    for (int pos = 1; pos <= 4; ++pos) {
      if (!(total[k][pos] < target[k][pos])) continue;
      const double shortfall = target[k][pos] - total[k][pos];
      for (int slot = 1; slot <= kRosterSlots; ++slot) {
        if (!takesPart(slot)) continue;
        const int dv = depth(sides.SidePlayers(side, slot), k, pos);
        if (dv <= 0) continue;
        // A share grows with chart rank and shrinks with minutes already held. Rank 10 without
        // minutes takes 10 / 55 = 0.18 of the shortfall, so 2 of 11 minutes; a player at or beyond
        // reach still gets 0.1.
        const double f = std::clamp((reach - amount[k][pos][slot]) * (dv / 55.0) / reach, 0.1, 1.0);
        amount[k][pos][slot] += f * shortfall;
      }
    }
  }

  double factor[3][5] = {};
  for (int k = 0; k < 3; ++k)
    for (int pos = 1; pos <= 4; ++pos) factor[k][pos] = target[k][pos] == 0 ? 0 : total[k][pos] / target[k][pos];

  for (int slot = 1; slot <= kRosterSlots; ++slot) {
    double minutes = 0;
    if (takesPart(slot)) {
      for (int pos = 1; pos <= 4; ++pos) {
        minutes = RoundHalfEven(minutes + factor[0][pos] * amount[0][pos][slot] +
                                factor[1][pos] * amount[1][pos][slot] + factor[2][pos] * amount[2][pos][slot]);
      }
    }
    // Players who do not take part are stored as 0, which clears any earlier projection.
    sides.ProjectedMinutes(side, slot) = minutes;
  }

  // A team's forwards share 180 minutes a game and its defencemen 120.
  auto limit = [&](bool defense, double most) {
    double sum = 0;
    for (int slot = 1; slot <= kRosterSlots; ++slot) {
      const PlayerRecord& p = sides.SidePlayers(side, slot);
      if (takesPart(slot) && !IsGoalie(p) && IsDefenseman(p) == defense) sum += sides.ProjectedMinutes(side, slot);
    }
    if (sum <= most) return;
    // The cut stops at 30 percent: 200 forward minutes scale by 0.9 to about 180, but 300 only
    // come down to about 210. Sums under the limit are not raised.
    const double scale = std::max(most / sum, 0.7);
    for (int slot = 1; slot <= kRosterSlots; ++slot) {
      const PlayerRecord& p = sides.SidePlayers(side, slot);
      if (takesPart(slot) && !IsGoalie(p) && IsDefenseman(p) == defense) {
        sides.ProjectedMinutes(side, slot) = RoundHalfEven(sides.ProjectedMinutes(side, slot) * scale);
      }
    }
  };
  limit(false, 180);
  limit(true, 120);
}

// Takes skaters with little real power-play time off the power-play units and charts, in the
// player records and in the side's copies alike, then closes the gaps left in the charts. The
// result reports removals; rank shifts made by the gap closing alone do not count.
bool AssignLowUsageSlots(GameSides& sides) {
  const int side = sides.Side;
  const int teamNo = sides.TeamNo;
  auto ofTeam = [&](int slot) { return sides.SidePlayers(side, slot).Team == teamNo; };
  // Takes the player out of a chart: the team's players ranked below him move up one.
  auto leaveChart = [&](int slot, std::uint8_t PlayerRecord::*chart) {
    // Rank 10 is the top and 0 means not on the chart. When rank 9 leaves 10, 9, 8, 7, the lower
    // two become 9 and 8.
    const int rank = sides.SidePlayers(side, slot).*chart;
    for (int other = 1; other <= kRosterSlots; ++other) {
      if (other == slot || !ofTeam(other)) continue;
      std::uint8_t& r = sides.SidePlayers(side, other).*chart;
      if (r >= 1 && r < rank) ++r;
    }
    sides.SidePlayers(side, slot).*chart = 0;
  };

  bool changed = false;
  for (int slot = 1; slot <= kRosterSlots; ++slot) {
    PlayerRecord& p = sides.SidePlayers(side, slot);
    if (p.Team != teamNo || IsGoalie(p)) continue;
    const double w = p.Stats(1).PPTOI / 60.0 / (p.Stats(1).GP + 0.1);
    const double e = IsDefenseman(p) ? 0.75 : 1.0;
    // The limit is 1 minute per game for forwards and 0.75 for defencemen, or 1.25 for a
    // defenseman ranked above 4. A line without power-play time counts as low.
    const bool low = w < e || (IsDefenseman(p) && p.PPDDepth > 4 && w < e + 0.5);
    if (!low) continue;
    for (const int u : {7, 8, 9, 10, 17, 18, 19}) {
      // A high rank is enough to enter this branch even without a unit. After the first removal
      // the rank is 0 or 1, so later units in the list only clear assignments.
      if (p.DefenseUnits(u) != 0 || sides.DefenseUnits(u, side, slot) != 0 || p.PPDDepth > 3) {
        if (p.DefenseUnits(u) != 0 || sides.DefenseUnits(u, side, slot) != 0) changed = true;
        p.DefenseUnits(u) = 0;
        sides.DefenseUnits(u, side, slot) = 0;
        if (p.PPDDepth > 1) {
          leaveChart(slot, &PlayerRecord::PPDDepth);
          // Just under the limit he stays on the chart at the lowest rank instead of leaving it.
          if (w > 0.5) p.PPDDepth = 1;
          changed = true;
        }
      }
      if (p.ForwardUnits(u) != 0 || sides.ForwardUnits(u, side, slot) != 0 || p.PPLWDepth > 3 ||
          p.PPCDepth > 3 || p.PPRWDepth > 3) {
        if (p.ForwardUnits(u) != 0 || sides.ForwardUnits(u, side, slot) != 0) changed = true;
        p.ForwardUnits(u) = 0;
        sides.ForwardUnits(u, side, slot) = 0;
        for (auto chart : {&PlayerRecord::PPLWDepth, &PlayerRecord::PPCDepth, &PlayerRecord::PPRWDepth}) {
          if (p.*chart > 1) {
            leaveChart(slot, chart);
            if (w > 0.75) p.*chart = 1;
            changed = true;
          }
        }
      }
    }
  }

  // Close the gaps so that every chart runs down from rank 10 without holes:
  // up to 22 passes over ranks 10 down to 1, where a rank nobody holds moves
  // everyone ranked below it up one. Each chart is closed on its own, on a copy of
  // the team's ranks; a pass that moves nobody leaves every later pass idle too.
  std::array<int, kRosterSlots> members{};
  int count = 0;
  for (int slot = 1; slot <= kRosterSlots; ++slot)
    if (ofTeam(slot)) members[static_cast<std::size_t>(count++)] = slot;
  for (auto chart : {&PlayerRecord::PPDDepth, &PlayerRecord::PPLWDepth, &PlayerRecord::PPRWDepth, &PlayerRecord::PPCDepth}) {
    std::array<std::uint8_t, kRosterSlots> rank{};
    for (int k = 0; k < count; ++k) rank[static_cast<std::size_t>(k)] = sides.SidePlayers(side, members[static_cast<std::size_t>(k)]).*chart;
    for (int pass = 0; pass < 22; ++pass) {
      bool moved = false;
      // Ranks 10, 8, 5 become 10, 9, 6 at v = 9 and 10, 9, 7 at v = 8; the next pass ends at 10,
      // 9, 8. Players sharing a rank move together and stay level, and rank 0 is left alone.
      for (int v = 10; v >= 1; --v) {
        bool held = false;
        for (int k = 0; k < count && !held; ++k) held = rank[static_cast<std::size_t>(k)] == v;
        if (held) continue;
        for (int k = 0; k < count; ++k) {
          std::uint8_t& r = rank[static_cast<std::size_t>(k)];
          if (r >= 1 && r <= v - 1) {
            ++r;
            moved = true;
          }
        }
      }
      if (!moved) break;
    }
    for (int k = 0; k < count; ++k) sides.SidePlayers(side, members[static_cast<std::size_t>(k)]).*chart = rank[static_cast<std::size_t>(k)];
  }
  return changed;
}

}  // namespace kvx
