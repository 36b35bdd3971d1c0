// Bookkeeping after a written play, before the clock advances.

#include "engine/AfterDraw.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "engine/Game.h"
#include "engine/GameClock.h"
#include "engine/PlayStates.h"
#include "engine/ShooterChoice.h"
#include "engine/WriterHelpers.h"
#include "platform/text/Basic.h"

namespace kvx {

using namespace writer;

namespace {

// Goalies are recognised by this mark on the record, not by the slot they occupy on the ice.
bool IsGoalieRecord(const PlayerRecord& p) { return p.Position(5) == 1; }

// The line is the current one; a play with no line yet gets a new one.
void ReplaceLastLine(GameState& s, const std::string& text) {
  if (s.PbpLineCount < 1) {
    s.AddPbpLine(text, 0);
    return;
  }
  // The count is clamped to the array's capacity before it is used as an index.
  const int n = GameState::ClampIndex(s.PbpLineCount, kPbpLineCapacity);
  writer::Put(s.PbpLines(n), text);
  s.PbpLineSide(n) = 0;
}

// "  number 31 , " when the sweater number is worth saying, else nothing.
std::string SweaterNumberPart(const PlayerRecord& p) {
  const std::string number = Trim(p.UniformNumber.Text());
  if (number.empty()) return {};
  // "0" and "00" have the value zero but are real sweater numbers, so they are listed beside the
  // test for a positive value. Text with no positive number in it gives an empty part.
  if (Val(number) > 0 || Is(number, "0") || Is(number, "00")) return "  number " + number + " , ";
  return {};
}

// A carrier line: the name, a blank and variant RandomInt(20) of phrase 100,
// 101 or 102 (the phrase drawn first), written over `line`. The name views no line.
void PutPossessionLine(Game& game, std::string& line, std::string_view name) {
  // The two draws are separate statements because C++ does not fix the order in which call
  // arguments are evaluated.
  const int number = 99 + game.RandomInt(3);
  const int variant = game.RandomInt(20);
  const std::string_view phrase = game.Services.Phrase(game, variant, number);
  line.assign(name).append(" ").append(phrase);
}
int AddPossessionLine(Game& game, std::string_view name, int side) {
  GameState& s = game.State;
  const int line = s.AddPbpLine({}, side);
  PutPossessionLine(game, s.PbpLines(line), name);
  return line;
}

bool FollowsPause(const GameState& s, int line) { return line == 1 || TrimView(s.PbpLines(line - 1)) == ".."; }

// A "to <name>" line that becomes a possession line where it opens the play
// or follows a pause.
void AddReceiverLine(Game& game, std::initializer_list<std::string_view> text, const std::string& name, int side) {
  GameState& s = game.State;
  // The possession draws are made only when the condition holds, and after any phrase already
  // drawn for the text.
  const int line = writer::AddJoinedLine(s, side, text);
  if (FollowsPause(s, line)) PutPossessionLine(game, s.PbpLines(line), name);
}

}  // namespace

// Looks at the first three characters, trimmed, for a whole number with an optional sign: " 1 "
// counts as a stamp, while "Smi", a blank start or a lone sign does not.
bool SummaryLineIsStamped(const std::string& line) {
  const std::string head = Trim(line.substr(0, std::min<std::size_t>(3, line.size())));
  if (head.empty()) return false;
  std::size_t i = head[0] == '-' || head[0] == '+' ? 1 : 0;
  if (i >= head.size()) return false;
  for (; i < head.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(head[i]))) return false;
  return true;
}

// Puts period and clock in front of the newest penalty lines. After a play that was no penalty it
// runs only if the newest line still lacks its stamp.
void StampPenaltySummary(Game& game) {
  GameState& s = game.State;
  const int last = std::min(s.PenaltySummaryCount, kPenaltySummaryCapacity);
  if (last < 1 || Is(s.CurrentPlayState, play::kPenaltyShot)) return;
  if (!Is(s.CurrentPlayResult, play::kPenalty) && SummaryLineIsStamped(s.PenaltySummary(last))) return;
  FormatGoalTime(game);
  // Padding and cutting to five characters keeps the clock's width constant: "9:05" becomes "
  // 9:05". The copy of nine characters at the end depends on that fixed width.
  const std::string stamp = Str(s.Period) + " " + Right("     " + s.ClockText, 5) + " ";
  // A line keeps the one stamp it has: a penalty play with more penalties than
  // new summary lines must not stamp an earlier play's line a second time.
  const auto put = [&](int i) {
    if (i >= 1 && !SummaryLineIsStamped(s.PenaltySummary(i))) s.PenaltySummary(i).insert(0, stamp);
  };
  put(last);
  for (int k = 2; k <= 12 && k <= s.PenaltyCountThisPlay && last >= k - 1; ++k) put(last - k + 1);
  // Lines still bare take the stamp of the line after them. Going downwards matters: that later
  // line has its stamp by the time it is copied.
  for (int i = last - 1; i >= 1; --i)
    if (!SummaryLineIsStamped(s.PenaltySummary(i)))
      s.PenaltySummary(i).insert(0, s.PenaltySummary(i + 1), 0, 9);
}

// After a goal against a computer coach, decides whether his goalie comes out, picks the
// replacement and writes the change. Any failed condition returns with the ice unchanged, though
// some draws may already have been made.
void CheckComputerGoalieChange(Game& game) {
  GameState& s = game.State;
  const LeagueRules& rules = game.League.Rules;
  const int side = s.ConcedingSide;
  if (!Is(s.CurrentPlayResult, play::kGoal) || (side != 1 && side != 2)) return;
  if (!Is(s.SideCoach(side), play::kComputerCoach)) return;
  const int g = s.OnIce(side, 6);
  if (g < 1 || g > kRosterSlots || s.GoaliePulled(side) != 0 || !IsGoalieRecord(s.SidePlayers(side, g))) return;
  // There must be time left once this play's own seconds are taken off; a goal that ends the
  // period brings no change.
  if (!(s.ClockSeconds > 0 && s.ClockSeconds - s.PlayTime > 0)) return;

  // Only a dressed goalie can come in: a scratched one is not at the rink.
  bool another = false;
  for (int slot = 1; slot <= kRosterSlots && !another; ++slot)
    another = slot != g && s.IsGamePlayer(side, slot) && IsGoalieRecord(s.SidePlayers(side, slot)) &&
              s.Unavailable(side, slot) == 0 && s.InBox(side, slot) == 0;
  if (!another) return;

  const PlayerRecord& goalie = s.SidePlayers(side, g);
  const int row = s.Period <= 1 ? 1 : s.Period == 2 ? 2 : 3;
  int hook = game.League.GamePlans(std::clamp(s.SideTeam(side), 1, kMaxTeams)).GoalieHook(row);
  // The goalie's own setting, when there is one, replaces the team's hook for the period. The
  // range check that follows protects the five-column table.
  if (goalie.PullAfterGoals != 0) hook = goalie.PullAfterGoals;
  if (hook < 0 || hook > 4) return;
  // Goals against before the pull, by period row and hook (no preference, very
  // slow, slow, fast, very fast); no preference draws from three, the others two.
  static constexpr int kBase[3][5] = {{3, 5, 4, 3, 2}, {4, 6, 5, 4, 3}, {5, 7, 6, 5, 4}};
  // Drawn anew at each goal, so the limit is not fixed for the game. In period 2 with hook 3 the
  // base is 4 and the draw adds 1 or 2, so he comes out at 5 or 6 goals against.
  const int threshold = game.RandomInt(hook == 0 ? 3 : 2) + kBase[row - 1][hook];
  if (goalie.Stats(3).GA < threshold) return;

  // The personal exemption holds only for the goalie whose slot is kept in GameCounterA(side, 1);
  // another man in goal can still be replaced.
  if (g == s.GameCounterA(side, 1) && goalie.NeverPullInStarts != 0) return;
  // Late in the last regular period the goalie stays: within the final 180 seconds in any case,
  // and with a gap of more than two goals from a drawn point between 301 and 600 seconds.
  if (s.Period == rules.Periods) {
    if (std::abs(s.Score(1) - s.Score(2)) > 2 && s.ClockSeconds < game.RandomInt(300) + 300) return;
    if (s.ClockSeconds < 180) return;
  }

  int best = 0;
  double bestScore = 0;
  for (int slot = 1; slot <= kRosterSlots; ++slot) {
    if (!s.IsGamePlayer(side, slot) || s.Unavailable(side, slot) != 0 || s.InBox(side, slot) != 0) continue;
    const PlayerRecord& p = s.SidePlayers(side, slot);
    const bool isGoalie = IsGoalieRecord(p);
    // Depth outweighs the rating. A goalie with depth 2, rating 80 and 30 games scores 2000 + 800
    // + 30 = 2830; the streak rule can halve that to 1415. The bonus of 1001 to 1010 for goalies
    // is added afterwards and is not halved.
    double score = (isGoalie ? p.Goalie * 10.0 : 0.0) + p.GDepth * 1000.0 + (isGoalie ? p.Stats(1).GP : 0);
    if (p.InjuryProne < p.GoalieStreak(1) && !Is(s.PlayoffGame, "Y") && rules.GoalieConsec == 0) score *= 0.5;
    score += game.RandomInt(3);
    if (isGoalie) score += 1000 + game.RandomInt(10);
    // Zeroed after the draws, so the man in goal uses as many as the others. As a candidate must
    // score above zero, he cannot replace himself.
    if (slot == g) score = 0;
    if (score > bestScore) {
      best = slot;
      bestScore = score;
    }
  }
  // A skater never goes in goal, whatever his depth mark says.
  if (best == 0 || !IsGoalieRecord(s.SidePlayers(side, best))) return;
  // No change is made in overtime, but the test comes after the search, so its draws have been
  // used.
  if (s.Period > rules.Periods) return;

  // The reference to the outgoing goalie was taken by roster slot, so it still names the right man
  // after this assignment.
  s.OnIce(side, 6) = best;
  const PlayerRecord& in = s.SidePlayers(side, best);
  const std::string city = City(game, side);
  const std::string out = Trim(goalie.ShortName.Text());
  const std::string into = Trim(in.ShortName.Text());
  {
    const int r = game.RandomInt(10);
    s.AddPbpLine(r <= 2 ? city + " is yanking " + out
                 : r <= 4 ? out + " is being called to the bench"
                          : city + " is replacing " + out,
                 side);
  }
  const int r = game.RandomInt(10);
  const int line = s.AddPbpLine(r <= 3 ? into + " now in goal for " + city
                                : r <= 5 ? into + " replaces him"
                                         : "replaced by " + into,
                                side);
  // The note belongs to the second line but tells the whole change, with both men's full names and
  // any sweater numbers.
  s.PbpNote(line) = city + " goalie change , out of goal " + SweaterNumberPart(goalie) + " " +
                    Trim(goalie.FirstName.Text()) + " " + out + " , and into the goal , " + SweaterNumberPart(in) +
                    " " + Trim(in.FirstName.Text()) + " " + into + " , ";
}

// Acts only when this play runs out the clock of the last regular period or a later one with the
// score level. The overtime line is written first, and a shootout line then overwrites it because
// both replace the play's last line.
void AnnounceTiedPeriodEnd(Game& game) {
  GameState& s = game.State;
  const LeagueRules& rules = game.League.Rules;
  if (!(s.ClockSeconds - s.PlayTime <= 0 && s.Score(1) == s.Score(2) && s.Period >= rules.Periods)) return;
  const bool playoff = Is(s.PlayoffGame, "Y");
  if ((s.Period == rules.Periods || (s.Period > rules.Periods && rules.ShootOut != 0)) &&
      (playoff || rules.OTLength != 0)) {
    if (s.Period == rules.Periods)
      ReplaceLastLine(s, game.RandomInt(10) == 2 ? "free hockey coming up!" : "overtime!");
    else
      ReplaceLastLine(s, game.RandomInt(10) == 1 ? "more free hockey" : "we'll play another period!");
  }
  bool shootout = false;
  const bool afterOvertime = s.Period >= rules.Periods + 1;
  if (!playoff) {
    // With overtime in the rules, a shootout has to wait until one has been played: with 3
    // periods, period 3 announces overtime and period 4 can announce the shootout. OTType 1 rules
    // it out altogether.
    if (rules.OTLength != 0)
      shootout = rules.OTType != 1 && afterOvertime && rules.ShootOut >= 1 && rules.ShootOut <= 4;
    else
      shootout = rules.ShootOut != 0;
  } else {
    // A playoff goes to a shootout only when the league plays one in the
    // playoffs; otherwise the clock plays on and the announcement would lie.
    const bool offered = rules.PlayoffShootout >= 1 && rules.PlayoffShootout <= 4;
    shootout = offered && (rules.PlayoffOTLength == 0 || (rules.PlayoffOTType != 1 && afterOvertime));
  }
  if (!shootout) return;
  // The sides are set before the shooter search, so it runs with side 1 on offense.
  s.OffenseSide = 1;
  s.DefenseSide = 2;
  FindBestShooterOffIce(game);
  ReplaceLastLine(s, game.RandomInt(10) <= 2 ? "time for a shootout!" : "we're headed for a shootout!");
}

void CheckTvTimeout(Game& game) {
  GameState& s = game.State;
  const LeagueRules& rules = game.League.Rules;
  const PlayResultText& r = s.CurrentPlayResult;
  // The period test comes before the marks are read, which keeps their second index within 1 to 3.
  if (rules.TVTimeouts == 0 || rules.TimeoutsAllowed == 0 || s.Period >= 4 || s.Period < 1) return;
  if (s.DelayedPenaltyState != 0 || play::IsFaceoffState(s.CurrentPlayState) || s.DumpOrClearDone != 0) return;
  if (Is(r, play::kGoal) || Is(r, play::kPenalty) || Is(s.InjuryThisPlay, "Y")) return;
  if (s.ClockSeconds <= 120 || s.Skaters(1) != s.Skaters(2)) return;
  const int p = s.Period;
  const bool first = s.TvTimeoutMarks(1, p) == 0 && s.ClockSeconds < 841;
  const bool second = s.TvTimeoutMarks(2, p) == 0 && s.ClockSeconds < 361;
  if (!first && !second) return;
  // A late first stoppage uses up both timeouts of the period: at 350 seconds both marks are set,
  // while at 700 only the first is and the second can still come.
  if (s.ClockSeconds <= 360) s.TvTimeoutMarks(2, p) = 1;
  s.TvTimeoutMarks(1, p) = 1;
  for (int side = 1; side <= 2; ++side)
    for (int slot = 1; slot <= kRosterSlots; ++slot) {
      // The whole roster of both teams is rested, not just the men on the ice.
      s.Energy(side, slot) = s.Stamina(side, slot);
      s.ShiftLoad(side, slot) = 0;
    }
  const int line = s.AddPbpLine("TV Timeout", 0);
  writer::Put(s.PbpNote(line), "TV Timeout");
}

void TellDumpInWonBack(Game& game) {
  GameState& s = game.State;
  if (!(s.DumpedIn == 1 && s.DumpLineIndex > 0 && play::IsOffState(s.CurrentPlayState) &&
        s.DumpLineIndex + 2 >= s.PbpLineCount))
    return;
  const int o = s.OffenseSide == 2 ? 2 : 1;
  // Supplies the pause that the possession wording below looks for, unless one is already the last
  // line. The count is checked first, so an empty play reads no line.
  if (s.PbpLineCount < 1 || TrimView(s.LastPbpLine()) != "..") s.AddPbpLine("..", o);
  s.PassFromSlot = 0;
  game.Services.FindShooter(game);
  game.Services.FindAssists(game);
  // The names are copied only after both searches, which settle the slots they are read from.
  writer::Put(s.CarrierName, NameOf(s, o, s.CarrierSlot));
  writer::Put(s.AssistName1, NameOf(s, o, s.AssistSlot1));
  writer::Put(s.AssistName2, NameOf(s, o, s.AssistSlot2));
  const bool a1 = s.AssistSlot1 > 0, a2 = s.AssistSlot2 > 0;
  if (!a1 && !a2) return;
  // Each call draws a new variant, so it is called only inside the branch that uses the phrase.
  const auto passesTo = [&] { return TrimView(game.Services.Phrase(game, game.RandomInt(20), 64)); };
  if (a1 != a2) {
    // The one assist there is, whichever slot holds it.
    AddPossessionLine(game, a1 ? s.AssistName1 : s.AssistName2, o);
  } else {
    // Half the time the second assist gets a possession line and the pass a line of its own;
    // otherwise one line tells both, two times in ten with a drawn phrase and three with a plain
    // "to".
    const int k = game.RandomInt(10);
    if (k <= 5) {
      AddPossessionLine(game, s.AssistName2, o);
      if (game.RandomInt(2) == 1) AddReceiverLine(game, {passesTo(), " ", s.AssistName1}, s.AssistName1, o);
      else AddReceiverLine(game, {"to ", s.AssistName1}, s.AssistName1, o);
    } else if (k <= 7) {
      writer::AddJoinedLine(s, o, {s.AssistName2, " ", passesTo(), " ", s.AssistName1});
    } else {
      writer::AddJoinedLine(s, o, {s.AssistName2, " to ", s.AssistName1});
    }
  }
  // Closes the chain in either case, for example "..", "A in possession", "to B", "to C".
  AddReceiverLine(game, {"to ", s.CarrierName}, s.CarrierName, o);
}

}  // namespace kvx
