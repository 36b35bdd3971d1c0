/*
 * Turns the state of a game into plain-text reports: a box score, a summary and a play-by-play.
 * Each report is gathered as a list of lines and handed to WriteReportFile, which puts them all
 * under one file name, so a new report replaces the last. The box score prints results settled
 * elsewhere: BuildGameNotables must have filled the star lines, and UpdateStandings the winner and
 * loser markers, before a finished game is printed. Columns are set by fixed tab positions and
 * widths that header and row code must share.
 */
#include "results/GameTexts.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/files/RecordFile.h"
#include "platform/text/Basic.h"
#include "results/BoxScoreFile.h"
#include "results/PostGame.h"

namespace kvx {

namespace {

bool ValidTeam(int n) { return n >= 1 && n <= kMaxTeams; }

// Returns a usable record in every case: the side is clamped and an invalid team number falls back
// to team 1. Callers that must not show team 1 in its place test the number first, as CityOf and
// AbbrevOf do.
const TeamRecord& TeamOf(const Game& game, int side) {
  static_assert(kMaxTeams >= 1);
  const int n = game.State.SideTeam(std::clamp(side, 1, 2));
  return game.League.Teams(ValidTeam(n) ? n : 1);
}
std::string CityOf(const Game& game, int side) {
  return ValidTeam(game.State.SideTeam(side)) ? Trim(TeamOf(game, side).City.Text()) : "";
}
std::string AbbrevOf(const Game& game, int side) {
  return ValidTeam(game.State.SideTeam(side)) ? Trim(TeamOf(game, side).Abbrev.Text()) : "";
}

// Right-aligned in `width`, cut to its last characters when longer.
std::string R(const std::string& text, int width) {
  if (static_cast<int>(text.size()) >= width) return text.substr(text.size() - static_cast<std::size_t>(width));
  return std::string(static_cast<std::size_t>(width) - text.size(), ' ') + text;
}
// Str puts a blank before a nonnegative number, as in Basic. The trim removes it for columns; the
// title below uses Str directly and relies on that blank as its separator.
std::string Plain(long long n) { return Trim(Str(n)); }
// A count in its column; a zero prints as a dash.
std::string N(long long n, int width) { return R(n == 0 ? "-" : Plain(n), width); }
std::string TwoDigits(long long n) {
  std::string t = Plain(n);
  return t.size() < 2 ? "0" + t : t;
}
// Minutes right-aligned in 3, ":", seconds as two digits.
std::string Clock3(long seconds) { return R(Plain(seconds / 60), 3) + ":" + TwoDigits(seconds % 60); }
// The time columns of the skater table: a dash for no time.
std::string TimeColumn(long seconds, int width) { return seconds <= 0 ? R("-", width) : R(" " + Clock3(seconds), width); }

// Blank lines inside the text are kept, but a final line end adds no empty entry: "a", an empty
// line and "b" give three entries. WriteReportFile puts the line ends back.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = text.find("\r\n", at);
    if (end == std::string::npos) {
      lines.push_back(text.substr(at));
      break;
    }
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

std::string SeriesText(const Game& game) {
  const GameState& s = game.State;
  const PlayoffRecord& po = game.League.Playoffs;
  // The clamps keep a series or round number outside the tables from indexing past their ends.
  const int k = std::clamp(s.SeriesNo, 0, 15);
  const int w1 = po.SeriesRoadWins(k), w2 = po.SeriesHomeWins(k);
  const int length = po.SeriesLength(std::clamp(s.SeriesRound, 0, 5));
  auto city = [&](int team) { return ValidTeam(team) ? Trim(game.League.Teams(team).City.Text()) : std::string(); };
  const std::string road = city(po.SeriesRoadTeam(k)), home = city(po.SeriesHomeTeam(k));
  // SeriesLength is compared with wins, so it serves here as the number of wins that ends a
  // series: with 4, a 4-2 standing reads as a won series and 3-2 as a lead.
  if (w1 == length || w2 == length) {
    if (w1 < w2) return home + " Wins Series " + Plain(w2) + "-" + Plain(w1);
    return road + " Wins Series " + Plain(w1) + "-" + Plain(w2);
  }
  if (w1 == w2) return "Series Tied At " + Plain(w1);
  if (w1 > w2) return road + " Leads Series " + Plain(w1) + "-" + Plain(w2);
  return home + " Leads Series " + Plain(w2) + "-" + Plain(w1);
}

std::string SideLabel(const Game& game, int side) {
  const TeamRecord& t = TeamOf(game, side);
  const std::string city = t.City.Raw();
  // A city text that already begins with a year is used as it is. The "00" test is needed because
  // Val gives 0 for a leading "00", the same as for text without a number.
  if (city.rfind("00", 0) == 0 || Val(city) > 0) return Trim(city);
  const int year = t.SeasonYear;
  // The season 1999 becomes "1999-00 ". These eight characters and at most 13 of the city end at
  // column 21, just before the standings column at 22.
  return Right(Plain(year), 4) + "-" + Right(Plain(year + 1), 2) + " " + Left(t.City.Text(), 13);
}

std::string StandingsColumn(const Game& game, int side) {
  const TeamRecord& t = TeamOf(game, side);
  std::string text = Plain(t.Wins) + "-" + Plain(t.Losses) + "-" + Plain(t.Ties);
  if (game.League.Rules.OnePointForOvertimeLoss == 1) text += "-" + Plain(t.OverTimeLosses);
  return text;
}

// Has to match the widths in PlayerStatLine. Rows start at column 23 with goals three wide, so the
// last digit falls in column 25 under the G; a column added to one must be added to the other in
// the same expanded or short form.
void StatColumnHeader(PrintWriter& out, bool expanded) {
  out.Tab(25).Text(expanded ? "G A P +/-  PIM P#   S SC Ms Hit Gv Tk Bs  FW FL    F%    TOI Shft   Avg     PP    SH     EV"
                            : "G A P +/-  PIM   S Hit  FW FL    TOI Shft");
  out.EndLine();
}

void PlayerStatLine(PrintWriter& out, const GameState& s, int side, int slot, bool expanded) {
  const PlayerRecord& p = s.SidePlayers(side, slot);
  const StatLine& g = p.Stats(3);
  const long toi = s.TimeOnIce(side, slot);
  std::string line = N(g.Goals, 3) + N(g.Assists, 2) + N(g.Goals + g.Assists, 2);
  // An even rating prints as 0, unlike the counts around it, where N turns zero into a dash.
  const std::string pm = g.PlusMinus == 0 ? "0" : (g.PlusMinus > 0 ? "+" : "-") + Plain(std::abs(g.PlusMinus));
  line += R(pm, 4) + "   " + N(g.PIM, 2);
  if (expanded) line += N(s.GameCounterD(side, slot), 3);
  line += "  " + N(g.SOG, 2);
  if (expanded) line += " " + N(s.PlayerChances(side, slot), 2) + N(g.MissedShots, 3);
  line += "  " + N(g.Hits, 2);
  if (expanded) line += N(g.Giveaways, 3) + N(g.Takeaways, 3) + N(g.Blocks, 3);
  line += N(g.FOW, 4) + N(g.FOL, 3);
  // Without faceoffs there is nothing to divide by, so a dash is printed; 7 won and 5 lost give
  // 58.3.
  if (expanded) line += g.FOW + g.FOL == 0 ? R("-", 6) : R(Format(g.FOW * 100.0 / (g.FOW + g.FOL), "##0.0"), 6);
  line += TimeColumn(toi, 7) + N(g.Shifts, 5);
  if (expanded) {
    // Average shift in whole seconds, rounded: 1000 seconds over 22 shifts give 0:45. A dash again
    // avoids dividing by zero.
    line += g.Shifts == 0 ? R("-", 6) : R(Clock3(std::lround(static_cast<double>(toi) / g.Shifts)), 6);
    const long pp = s.PowerPlayTOI(side, slot), sh = s.ShortHandedTOI(side, slot);
    // The last column is even-strength time, found as what remains: 1200 seconds with 180 on the
    // power play and 60 short-handed leave 960, or 16:00.
    line += TimeColumn(pp, 7) + (sh <= 0 ? R("-", 6) : R(Clock3(sh), 6)) + TimeColumn(toi - pp - sh, 7);
  }
  out.Text(line).EndLine();
}

// Lists each position flagged for the player, padded or cut to exactly eight characters so that
// the names after it line up. All four together need nine, so the D is cut off then.
std::string PositionText(const PlayerRecord& p) {
  std::string text;
  static constexpr const char* kAbbrev[] = {"", "LW", "C", "RW", "D"};
  for (int k = 1; k <= 4; ++k) {
    if (p.Position(k) != 1) continue;
    if (!text.empty()) text += " ";
    text += kAbbrev[k];
  }
  text = Left(text, 8);
  return text + std::string(8 - text.size(), ' ');
}

}  // namespace

// Months are numbered from the start of the season, so 1 is September and 5 is January. A number
// outside 1 to 12 gives an empty name.
std::string SeasonMonthName(int seasonMonth) {
  static constexpr const char* kNames[] = {"",      "September", "October", "November", "December", "January", "February",
                                           "March", "April",     "May",     "June",     "July",     "August"};
  return seasonMonth >= 1 && seasonMonth <= 12 ? kNames[seasonMonth] : "";
}

void WriteReportFile(const Game& game, const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  ReplaceFileContents(LeagueFile(game.Files, game.League, kReportFileName),
                      std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

// Builds the lines without writing them; WriteBoxScoreText does that. It also works during a game:
// the standings, suspensions, stars, winning goal and notables are then left out. The only state
// it changes is CurrentReport.
std::vector<std::string> BoxScoreTextLines(Game& game, ResultsState& results) {
  GameState& s = game.State;
  const LeagueRules& rules = game.League.Rules;
  const bool over = s.GameOver == "Y";
  const bool shootout = s.ShootoutRound > 1;
  PrintWriter out;

  // Notables of each side.
  VbArray<std::string, 1, 2> notables;
  for (int side = 1; side <= 2; ++side) {
    for (int slot = 1; slot <= kRosterSlots; ++slot) {
      if (!s.IsGamePlayer(side, slot)) continue;
      const PlayerRecord& p = s.SidePlayers(side, slot);
      const StatLine& g = p.Stats(3);
      const std::string name = Trim(p.ShortName.Text());
      std::string& n = notables(side);
      // Exactly three goals read as a hat trick, and only more than three are given as a number.
      // Each entry ends in a comma, and the last one is cut when the line is printed. Four goals
      // and an assist give two entries, "4 goals" and "5 points".
      if (g.Goals == 3) n += " " + name + " hat trick,";
      auto add = [&](bool test, long long value, const char* what) {
        if (test) n += " " + name + " " + Plain(value) + what;
      };
      add(g.Goals > 3, g.Goals, " goals,");
      add(g.Assists > 2, g.Assists, " assists,");
      add(g.Takeaways > 4, g.Takeaways, " takeaways,");
      add(g.Blocks > 4, g.Blocks, " blocks,");
      add(g.Hits > 9, g.Hits, " hits,");
      add(g.FOW > 14, g.FOW, " faceoffs won,");
      add(g.PIM > 9, g.PIM, " PIM,");
      add(g.Saves > 29, g.Saves, " saves,");
      add(g.Goals + g.Assists >= 5, g.Goals + g.Assists, " points,");
    }
  }
  s.CurrentReport = "BOXSCORE";

  // Title.
  const int year = results.SeasonYear != 0 ? results.SeasonYear
                                           : (game.League.ScheduleYear != 0 ? game.League.ScheduleYear : TeamOf(game, 2).SeasonYear);
  out.Text(" " + SeasonMonthName(s.SeasonMonth) + Str(s.SeasonDay) + Str(year));
  if (s.PlayoffGame == "Y") out.Text(" Playoff Game: " + SeriesText(game) + "  ");
  bool neutral = s.NeutralIce == "Y";
  // The schedule can also declare neutral ice. The bounds test comes first because the game number
  // is used as an index; 0 or less skips the lookup.
  if (s.GameNo > 0 && s.GameNo < static_cast<int>(game.League.Schedule.size()) &&
      game.League.Schedule[static_cast<std::size_t>(s.GameNo)].NeutralIce == 1)
    neutral = true;
  out.Tab(35).Text(neutral ? "Neutral Ice" : TeamOf(game, 2).Arena.Raw());
  out.Tab(70).Text(ComputerDateText()).EndLine();

  // Line score.
  out.EndLine();
  // Limits the columns to the periods the tables can hold.
  const int periods = std::clamp(s.Period, 0, kPeriodCapacity);
  out.Tab(35);
  for (int p = 1; p <= periods; ++p) out.Text(R(Plain(p), 4));
  if (shootout) out.Text("  SO");
  out.Text("     F").EndLine();
  for (int side = 1; side <= 2; ++side) {
    const int o = GameState::OtherSide(side);
    out.Text(SideLabel(game, side));
    if (s.CurrentGameKind == "L" && over) out.Tab(22).Text(StandingsColumn(game, side));
    out.Tab(35);
    for (int p = 1; p <= periods; ++p) out.Text(R(Plain(s.PeriodGoals(p, side)), 4));
    if (shootout) out.Text(R(Plain(s.ShootoutGoals(side)), 4));
    // The shootout winner gets one extra goal in the final column only: 3-3 with a 2-1 shootout
    // prints 4 and 3. This agrees with the goal UpdateStandings adds to the season totals.
    const int final = s.Score(side) + (shootout && s.ShootoutGoals(o) < s.ShootoutGoals(side) ? 1 : 0);
    out.Text("  " + R(Plain(final), 4)).EndLine();
  }

  // Summaries and the shootout.
  if (s.ScoringSummaryCount > 0) {
    out.EndLine().Text("Scoring Summary").EndLine().Text("Per Time Str Team").EndLine();
    // The counter may exceed the table, so the loop stops at whichever is smaller.
    for (int i = 1; i <= std::min(s.ScoringSummaryCount, kGoalCapacity); ++i) out.Text(s.ScoringSummary(i)).EndLine();
  }
  if (s.PenaltySummaryCount > 0) {
    out.EndLine().Text("Penalty Summary").EndLine().Text("Per Time Team").EndLine();
    for (int i = 1; i <= std::min(s.PenaltySummaryCount, kPenaltySummaryCapacity); ++i) out.Text(s.PenaltySummary(i)).EndLine();
  }
  if (!s.ShootoutNames(1, 1).empty() && shootout) {
    out.EndLine().Text("Shootout: " + CityOf(game, 1) + Str(s.ShootoutGoals(1)) + "-" + CityOf(game, 2) + Str(s.ShootoutGoals(2))).EndLine();
    out.Tab(5).Text("Shooter").Tab(21).Text("Goaltender").Tab(37).Text("Result").EndLine();
    // Rounds are walked to the table's fixed limit of 30 and empty places skipped, so the sides
    // may have different numbers of shooters.
    for (int round = 1; round <= 30; ++round)
      for (int side = 1; side <= 2; ++side)
        if (!s.ShootoutNames(round, side).empty()) out.Text(s.ShootoutNames(round, side)).EndLine();
  }

  // Shots by period.
  out.EndLine();
  for (int p = 1; p <= periods; ++p) out.Tab(17 + 7 * (p - 1)).Text(Right("SOG" + Str(p), 5));
  out.EndLine();
  for (int side = 1; side <= 2; ++side) {
    out.Text(Left(TeamOf(game, side).City.Text(), 13));
    // Starts two columns left of the heading, so the last digit stands under the G of "SOG 1".
    for (int p = 1; p <= periods; ++p) out.Tab(15 + 7 * (p - 1)).Text(R(Plain(s.PeriodShots(side, p)), 5));
    out.EndLine();
  }

  // Team totals.
  out.EndLine().Tab(14).Text(R(AbbrevOf(game, 1), 6)).Tab(25).Text(R(AbbrevOf(game, 2), 6)).EndLine();
  // Calls the value function for side 1 and side 2 and prints the second result 11 columns further
  // on. Column plus width is 20 in each row below, so numbers of different widths share a right
  // edge with the team abbreviations above.
  auto row = [&](const char* label, auto value, int column, int width) {
    out.Text(label).Tab(column).Text(R(value(1), width)).Tab(column + 11).Text(R(value(2), width)).EndLine();
  };
  // At least 1, so that a game without faceoffs prints 0.0 percent instead of dividing by zero.
  const int faceoffs = std::max(1, s.FaceoffWins(1) + s.FaceoffWins(2));
  row("SOG", [&](int x) { return Plain(s.Shots(x)); }, 17, 3);
  row("FOW", [&](int x) { return Plain(s.FaceoffWins(x)); }, 17, 3);
  row("FO%", [&](int x) { return Format(s.FaceoffWins(x) * 100.0 / faceoffs, "##0.0"); }, 15, 5);
  row("Hits", [&](int x) { return Plain(s.TeamHits(x)); }, 17, 3);
  row("Blocks", [&](int x) { return Plain(s.TeamBlocks(x)); }, 17, 3);
  row("Missed Net", [&](int x) { return Plain(s.MissedShots(x)); }, 17, 3);
  // Attempts are shots on goal, misses and shots the other side blocked: 30 + 10 + 12 = 52.
  row("Shot Attempts", [&](int x) { return Plain(s.Shots(x) + s.MissedShots(x) + s.TeamBlocks(GameState::OtherSide(x))); }, 17, 3);
  row("Scoring Chances", [&](int x) { return Plain(s.ScoringChances(x)); }, 17, 3);
  row("PIM", [&](int x) { return Plain(s.PenaltyMinutes(x)); }, 17, 3);
  row("PP", [&](int x) { return Plain(s.PowerPlayGoals(x)) + "-" + Plain(s.PowerPlays(x)); }, 14, 6);
  row("TOA", [&](int x) { return Plain(s.AttackSeconds(x) / 60) + ":" + TwoDigits(s.AttackSeconds(x) % 60); }, 15, 5);

  // Ejections, injuries, suspensions.
  out.EndLine();
  // A text of five characters or fewer counts as having nothing to report, here and in the next
  // two lines.
  if (s.GameLabel.size() > 5) out.Text("Ejections: " + s.GameLabel).EndLine();
  if (results.InjuryText.size() > 5) out.Text("Injuries: " + results.InjuryText).EndLine();
  if (over && s.SuspensionText.size() > 5) out.Text("Suspension: " + s.SuspensionText).EndLine();
  out.EndLine();

  // Stars, game-winning goal, notables.
  if (over) {
    for (int k = 1; k <= 3; ++k) out.Text("Star " + Plain(k) + ": " + s.StarLines(k)).EndLine();
    out.EndLine();
    if (s.BoxFlag4 > 0 && s.BoxFlag4 <= kRosterSlots) {
      // BoxFlag4 names a slot but no side, so the side with the higher total, shootout goals
      // included, supplies the player.
      const int w = s.Score(1) + s.ShootoutGoals(1) > s.Score(2) + s.ShootoutGoals(2) ? 1 : 2;
      const PlayerRecord& p = s.SidePlayers(w, s.BoxFlag4);
      out.Text("GWG: " + Trim(p.FirstName.Text()) + " " + Trim(p.LastName.Text())).EndLine().EndLine();
    }
    for (int side = 1; side <= 2; ++side) {
      std::string n = notables(side);
      // Drops the closing comma; an empty list must be tested first, since it has no last
      // character to cut.
      n = n.empty() ? "None" : Trim(n.substr(0, n.size() - 1));
      out.Text((side == 1 ? std::string("Notables: ") : Space(10)) + TeamOf(game, side).Abbrev.Text() + " " + n).EndLine();
    }
    out.EndLine();
  }

  // Goalies.
  for (int side = 1; side <= 2; ++side) {
    out.EndLine().Text("  " + Left(TeamOf(game, side).City.Text(), 13));
    out.Tab(17).Text(rules.OnePointForOvertimeLoss == 1 ? " GA SV  Save%    TOI    W  L OL" : " GA SV  Save%    TOI    W  L  T");
    if (game.Setup.DisplayGoalieRating == 1) out.Text("   Rate");
    out.EndLine();
    // At most three goalies are listed per side, and an entry with slot 0 is passed over.
    for (int k = 1; k <= std::clamp(s.SideCounterB(side), 0, 3); ++k) {
      const int slot = std::clamp(s.GameCounterA(side, k), 0, kRosterSlots);
      if (slot == 0) continue;
      const PlayerRecord& p = s.SidePlayers(side, slot);
      std::string mark = "   ";
      // Both markers are 0 after a tie, so neither mark is given then. The overtime mark depends
      // on InOvertime alone, not on the league option.
      if (results.BoxMarker == side && slot == s.Goalie1Slot) mark = " -W";
      if (results.BoxMarker2 == side && slot == s.Goalie2Slot) mark = s.InOvertime != 0 ? " -OL" : " -L";
      const StatLine& g = p.Stats(3);
      const int shots = g.GA + g.Saves;
      const long toi = s.TimeOnIce(side, slot);
      // Two characters and at most 14 of name and mark end at column 16, just before the figures
      // at 17.
      out.Text("G " + Left(Trim(p.ShortName.Text()) + mark, 14)).Tab(17);
      // Save percentage is saves over saves plus goals against: 27 and 3 give .900. A goalie who
      // faced no shots gets zero without a division.
      out.Text(R(Plain(g.GA), 3) + R(Plain(g.Saves), 3) + " " + R(Format(shots == 0 ? 0.0 : g.Saves / static_cast<double>(shots), "#.000"), 6));
      // Wins, losses and the third column are season totals from Stats(2), so they include this
      // game only once AddSideStatistics has run.
      out.Text(" " + Clock3(toi) + "  " + R(Plain(p.Stats(2).Wins), 3) + R(Plain(p.Stats(2).Losses), 3) +
               R(Plain(rules.OnePointForOvertimeLoss == 1 ? p.Stats(2).OTLosses : p.Stats(2).Ties), 3));
      if (game.Setup.DisplayGoalieRating == 1) {
        if (!over) {
          out.Text("   ----");
        } else {
          // The rating is stored in tenths, so 85 prints as 8.5. Values of 100 and above all print
          // as 10.0, with one blank less to keep the width.
          const double r = p.Goalie / 10.0;
          out.Text(r >= 10 ? "   10.0" : "    " + Format(r, "0.0"));
          out.Text(R("(" + Format(0.0, "#0.0") + ")", 6) + " ");
        }
      }
      out.EndLine();
    }
  }

  // Skaters, by falling time on ice.
  const bool expanded = game.Setup.BoxscoreType != 0;
  for (int side = 1; side <= 2; ++side) {
    out.EndLine().Tab(10).Text(Left(TeamOf(game, side).City.Text(), 13));
    StatColumnHeader(out, expanded);
    std::vector<int> skaters;
    for (int slot = 1; slot <= kRosterSlots; ++slot) {
      // Leaves out goalies, who have their own table, and players without ice time.
      if (!s.IsGamePlayer(side, slot) || s.SidePlayers(side, slot).Position(5) == 1 || s.TimeOnIce(side, slot) <= 0) continue;
      skaters.push_back(slot);
    }
    // The stable sort keeps players with equal ice time in slot order.
    std::stable_sort(skaters.begin(), skaters.end(), [&](int a, int b) { return s.TimeOnIce(side, a) > s.TimeOnIce(side, b); });
    auto print = [&](int slot) {
      const PlayerRecord& p = s.SidePlayers(side, slot);
      out.Text(" " + PositionText(p) + Left(p.ShortName.Text(), 12)).Tab(23);
      PlayerStatLine(out, s, side, slot, expanded);
    };
    // With sort 1 there is one list by ice time with a blank line after every fifth player.
    // Otherwise those not flagged as D come first, then a blank line and those who are, each group
    // still by ice time.
    if (game.Setup.BoxScoreSort == 1) {
      int printed = 0;
      for (int slot : skaters) {
        print(slot);
        if (++printed % 5 == 0) out.EndLine();
      }
    } else {
      for (int slot : skaters)
        if (s.SidePlayers(side, slot).Position(4) != 1) print(slot);
      out.EndLine();
      for (int slot : skaters)
        if (s.SidePlayers(side, slot).Position(4) == 1) print(slot);
    }
  }
  return SplitLines(out.Take());
}

void WriteBoxScoreText(Game& game, ResultsState& results) { WriteReportFile(game, BoxScoreTextLines(game, results)); }

void WriteSummaryText(Game& game) {
  GameState& s = game.State;
  s.CurrentReport = "SUMMARY";
  std::vector<std::string> lines{"P  Time St     Event"};
  // The clamp keeps a negative or oversized counter within the play log.
  for (int e = 1; e <= std::clamp(s.PlayLogCount, 0, kPlayLogCapacity); ++e) {
    const PlayLogEntry& entry = s.PlayLog(e);
    lines.push_back(Plain(entry.Period) + " " + entry.Time() + " " + entry.StrengthTag() + " " + entry.Team() + " " +
                    entry.Event() + " " + entry.Detail() + " ");
  }
  WriteReportFile(game, lines);
}

void WritePlayByPlayText(Game& game) {
  GameState& s = game.State;
  s.CurrentReport = "PLAYBYPLAY";
  std::vector<std::string> lines{"Per  Time Team Zone " + R(AbbrevOf(game, 1), 3) + "-" + TeamOf(game, 2).Abbrev.Raw() + "  Play"};
  // Reads through a const view, so the const accessor of the line table is used.
  for (int i = 1; i <= std::clamp(s.Box3Count, 0, kBox3LineCapacity); ++i) lines.push_back(std::as_const(s.Box3Lines)(i));
  WriteReportFile(game, lines);
}

// Picks the three stars and writes their lines; the notables themselves are put together in
// BoxScoreTextLines. Each run also raises the stars counters of the chosen players, so it should
// run once per game. An internet client leaves at once with its star lines unchanged.
void BuildGameNotables(Game& game) {
  GameState& s = game.State;
  if (s.InternetClient == "Y") return;
  s.StarLines.Fill({});
  PerPlayer<double> score;
  for (int side = 1; side <= 2; ++side) {
    const int o = GameState::OtherSide(side);
    for (int slot = 1; slot <= kRosterSlots; ++slot) {
      const StatLine& g = s.SidePlayers(side, slot).Stats(3);
      // Two goals, an assist and 4 penalty minutes on the winning side give 4 + 0.75 - 0.4 + 0.75
      // = 5.1.
      double x = 2.0 * g.Goals + 0.75 * g.Assists - 0.1 * g.PIM;
      if (s.Score(o) < s.Score(side)) x += 0.75;
      x += 0.1 * g.Saves - 0.9 * g.GA;
      // Each true test adds one point, so a shutout with 18 saves earns 2 and one with 25 earns 3.
      // With 25 saves and a win, the goalie reaches 0.75 + 2.5 + 3 + 0.5 = 6.75.
      if (s.Score(o) == 0) x += (g.Saves > 10) + (g.Saves > 15) + (g.Saves > 20);
      if (g.Saves > 20 && s.Score(o) < s.Score(side)) x += 0.5;
      // Lies below the starting value of -99 in the search, so a player without ice time can't be
      // picked. It must come last, as it overrides the points given above.
      if (s.TimeOnIce(side, slot) == 0) x = -999;
      score(side, slot) = x;
    }
  }
  PerPlayer<int> picked;
  // One pass over both sides for each star; players already marked in picked are skipped, so
  // nobody gets two stars. If no one qualifies, side and slot stay 0 and the line stays empty.
  for (int k = 1; k <= 3; ++k) {
    s.StarSide(k) = s.StarSlot(k) = 0;
    double best = -99;
    for (int side = 1; side <= 2; ++side) {
      for (int slot = 1; slot <= kRosterSlots; ++slot) {
        if (picked(side, slot) == 0 && score(side, slot) >= best) {
          best = RoundHalfEven(score(side, slot));
          s.StarSlot(k) = slot;
          s.StarSide(k) = side;
        }
      }
    }
    if (s.StarSide(k) > 0) picked(s.StarSide(k), s.StarSlot(k)) = 1;
  }
  for (int k = 1; k <= 3; ++k) {
    if (s.StarSide(k) <= 0) continue;
    PlayerRecord& p = s.SidePlayers(s.StarSide(k), s.StarSlot(k));
    const StatLine& g = p.Stats(3);
    std::string line = AbbrevOf(game, s.StarSide(k)) + " " + Trim(p.LastName.Text()) + " ";
    p.Stars(k) = static_cast<std::uint8_t>(p.Stars(k) + 1);
    // A player without saves is described by his points: two goals and an assist read "2 G, 3
    // Pts", an assist alone "1 A".
    if (g.Saves == 0) {
      if (g.Goals > 0) line += Plain(g.Goals) + " G,";
      if (g.Goals == 0 && g.Assists > 0) line += Plain(g.Assists) + " A,";
      if (g.Goals > 0 && g.Assists > 0) line += " " + Plain(g.Goals + g.Assists) + " Pts,";
      // Removes the last comma or, for a player without points, the blank after his name. That
      // blank also guarantees there is a character to remove.
      line.pop_back();
    } else {
      line += Plain(g.Saves) + " saves";
    }
    s.StarLines(k) = line;
  }
}

}  // namespace kvx
