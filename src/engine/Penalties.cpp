// Penalties of a play: the infraction, the penalised skaters, the assessment
// with its box time and statistics, the lines that tell it, and the penalty
// decisions of the play-by-play writer.

#include "engine/Penalties.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string>

#include "engine/DefendingPlayers.h"
#include "engine/Fights.h"
#include "engine/Game.h"
#include "engine/PlayStates.h"
#include "engine/ShooterChoice.h"
#include "engine/WriterHelpers.h"

namespace kvx {

using namespace writer;

namespace {

std::string Num(long v) { return std::to_string(v); }

// Infractions that count as rough. ChoosePenaltyKind tests its final name with this and raises
// Grudge when it matches, so a new rough name has to be added here as well as to the tables.
// Boarding, elbowing and the combined double minor names do not match.
bool IsRough(const std::string& k) {
  return k == "roughing" || k == "slashing" || k == "checking from behind" || k == "charging" || k == "cross checking";
}

// Reads one draw out of 100 against rising limits, so each limit closes a band that begins just
// above the one before. A draw of 36, for example, is past 33 and within 39, which gives roughing,
// a six in a hundred chance. Changing one limit also changes the share of the following band.
std::string MinorInfraction(Game& game) {
  const GameState& s = game.State;
  const int r = game.RandomInt(100);
  if (r <= 13) return "hooking";
  if (r <= 33) return "tripping";
  if (r <= 39) return "roughing";
  if (r <= 53) return "holding";
  if (r <= 62) return "interference";
  if (r <= 66) return "high sticking";
  if (r <= 76) return "slashing";
  if (r <= 86) return "cross checking";
  if (r == 87) return "holding the stick";
  // Draws 88 to 97 depend on where the play is: in the offence's zone or with a shooter the call
  // is goalie interference, anywhere else these ten draws are added to holding.
  if (r <= 97)
    return s.CurrentPlayState == play::kOffenseZone || s.CurrentPlayState == play::kOffenseShooter
               ? "goalie interference"
               : "holding";
  // A rare minor keeps its own name only one time in ten.
  std::string k;
  // Reached by the last three draws of the hundred. Case 5 takes one more draw than the other
  // cases, so the number of random values used here varies with the case.
  switch (game.RandomInt(10)) {
    case 1: k = "tripping"; break;
    case 2: k = "charging"; break;
    case 3: k = "boarding"; break;
    case 4: k = "closing hand on puck"; break;
    case 5: k = game.RandomInt(100) == 1 ? "illegal equipment" : "boarding"; break;
    case 6: k = "illegal stick"; break;
    case 7: k = "throwing stick"; break;
    case 8: k = "kneeing"; break;
    case 9: k = "unsportsmanlike conduct"; break;
    default: k = "elbowing"; break;
  }
  // Made after the switch so that it can replace whichever name was picked. Draws 1 to 9 give
  // tripping, and a 10 leaves the rare name standing.
  if (game.RandomInt(10) <= 9) k = "tripping";
  return k;
}

// Same banded reading as MinorInfraction, but the draw comes from the caller. Two names own more
// than one band: charging has 3 to 17 and also 38, and boarding has 50 to 51 plus the remainder
// from 83 up.
std::string MajorInfraction(int r) {
  if (r <= 2) return "butt-ending";
  if (r <= 17) return "charging";
  if (r <= 34) return "checking from behind";
  if (r <= 37) return "high sticking";
  if (r == 38) return "charging";
  if (r <= 43) return "cross checking";
  if (r <= 48) return "elbowing";
  if (r == 49) return "head-butting";
  if (r <= 51) return "boarding";
  if (r == 52) return "kneeing";
  if (r <= 67) return "slashing";
  if (r <= 82) return "spearing";
  return "boarding";
}

// "  number 12 , " for a player whose number can be spoken; empty otherwise.
// "0" and "00" are spoken as well.
std::string NumberPart(const PlayerRecord& p) {
  const std::string n = Trim(p.UniformNumber.Text());
  if (n.empty()) return {};
  // One character that is not a digit makes the whole part empty, so the sentence then goes
  // straight to the name.
  for (char c : n)
    if (!std::isdigit(static_cast<unsigned char>(c))) return {};
  return "  number " + n + " , ";
}

std::string SpokenName(const PlayerRecord& p) { return p.FirstName.Text() + " " + p.LastName.Text(); }

std::string Lower(std::string t) {
  // The cast to unsigned char is needed because tolower is undefined for negative values other
  // than EOF, which a plain char above 127 can become.
  for (char& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return t;
}

// Turns the league's misconduct rule into the minutes that are told. Rule 0 gives 0, which the
// callers announce as a game misconduct; rules 1, 2 and 3 give 5, 10 and 20. Values outside the
// table are pulled to its ends.
int MisconductMinutesOfRule(int length) {
  static constexpr int kMinutes[] = {0, 5, 10, 20};
  return kMinutes[std::clamp(length, 0, 3)];
}

// Must be kept in step with MisconductMinutesOfRule, except for rule 0: a game misconduct is told
// without minutes but carries 600 seconds here, so it still adds ten penalty minutes to the
// statistics.
int MisconductSecondsOfRule(int length) {
  static constexpr int kSeconds[] = {600, 300, 600, 1200};
  return kSeconds[std::clamp(length, 0, 3)];
}

// The on-ice position of a side's skater (1..3 forwards or 1..5) with the
// lowest defence, other than `except`; a strictly lower value replaces, so the
// first of equals stays. 0 when none.
int LowestDefence(const GameState& s, int side, int last, int except, bool skipMarked) {
  // The start value of 999 stands above the ratings being compared, so the first skater who passes
  // the filters is taken. The result is a position, and the caller must go through OnIce to get
  // the roster slot.
  int best = 0, value = 999;
  for (int q = 1; q <= last; ++q) {
    const int slot = s.OnIce(side, q);
    if (slot <= 0 || q == except) continue;
    if (skipMarked && s.PenalisedPosition(side, q) == 1) continue;
    const int d = s.SidePlayers(side, slot).Defense;
    if (d < value) {
      value = d;
      best = q;
    }
  }
  return best;
}

// The instigator of a fight: a fighter of the defending side when the writer
// called an instigator.
bool IsInstigator(const GameState& s, int side) {
  return s.PenaltyEvent == 2 && side == s.DefenseSide && s.InstigatorPenalty == 1;
}

// Undoes the clock, kind, box and major marks that AssessOffender set. The statistics, the printed
// lines and the penalty summary stay as they are.
void ReleaseFromPenalty(GameState& s, int side, int slot) {
  s.PenaltyKind(side, slot) = 0;
  s.PenaltySeconds(side, slot) = 0;
  s.InBox(side, slot) = 0;
  s.MajorMark(side, slot) = 0;
}

// Carries one penalised player through the steps of AssessOffender. Slot and charged are the same
// player except for a goalie penalty, where the skater in slot serves and the goalie in charged
// takes the minutes.
struct Offender {
  int side = 0;
  int position = 0;
  int slot = 0;     // the skater who sits (the server of a goalie penalty)
  int charged = 0;  // the player whose statistics take the penalty
  // Index of the line that names the penalty, or 0 when none was written. Later steps overwrite
  // that line in place when the infraction gets another name, so they have to test for 0 first.
  int mainLine = 0;
};

// Tells the act behind a match penalty in two lines, against an opponent picked from the five
// skater positions. If the drawn position is empty, one of the two defence positions, 4 or 5, is
// tried instead.
void MatchLines(Game& game, const Offender& f) {
  GameState& s = game.State;
  const int v = GameState::OtherSide(f.side);
  int pos = game.RandomInt(5);
  if (s.OnIce(v, pos) == 0) pos = game.RandomInt(2) + 3;
  const int victim = s.OnIce(v, pos);
  const PlayerRecord& a = s.SidePlayers(f.side, f.slot);
  const PlayerRecord& b = s.SidePlayers(v, victim);
  const std::string l1 = Trim(a.LastName.Text()), l2 = Trim(b.LastName.Text());
  const int x = game.RandomInt(10);
  const char* verb = x <= 5 ? " took a cheap shot at " : x <= 8 ? " took a shot at " : " took a poke at ";
  // Read before the first new line is added, because adding lines moves the count. Both lines then
  // carry the side of the line that stood last before them.
  const int prevSide = s.PbpLineSide(GameState::ClampIndex(s.PbpLineCount, kPbpLineCapacity));
  s.AddPbpLine(l1 + "(" + Num(a.Sports) + ")" + verb + l2 + "(" + Num(b.Sports) + ")!", prevSide);
  const char* w = game.RandomInt(10) <= 3 ? " tried to injure " : " tried to hurt ";
  s.AddPbpLine(l1 + w + l2 + "!", prevSide);
}

// Adds the victim's line for a high stick. The victim is taken to be the puck carrier, which is
// why the penalised side must be the defending one and fights are left out.
void HighStickLines(Game& game, const Offender& f) {
  GameState& s = game.State;
  const auto& rules = game.League.Rules;
  if (f.side != s.DefenseSide || s.PenaltyEvent == 2) return;
  // When a goal cancels a minor and no delayed penalty is pending, the high stick is not told.
  if (s.CurrentPlayResult == play::kGoal && s.DelayedPenaltyState == 0 && rules.MinorGoal != 0) return;
  if (s.PenaltyName != "high sticking") return;
  if (s.PenaltySeverity != "double minor" && game.RandomInt(2) == 1)
    s.AddPbpLine(s.CarrierName + " caught a high stick", s.OffenseSide);
  if (s.PenaltySeverity == "major") {
    const int line = s.AddPbpLine(s.CarrierName + " caught a high stick", s.OffenseSide);
    if (game.RandomInt(3) == 1) s.PbpLines(line) = s.CarrierName + " is bleeding";
    if (game.RandomInt(5) == 1) s.PbpLines(line) = "blood on the face of " + s.CarrierName;
  }
}

// May add a misconduct to a plain minor or double minor. It runs before the penalty is counted,
// because CountPenaltyStatistics and SummaryAndLog find out about the misconduct from
// MisconductSeconds and MisconductFlag, which are set here.
void MisconductOnMinor(Game& game, const Offender& f, int minutes) {
  GameState& s = game.State;
  const auto& rules = game.League.Rules;
  if (s.PenaltyEvent == 2 || s.GoaliePenaltyCalled == 1) return;
  if (s.PenaltySeverity != "minor" && s.PenaltySeverity != "double minor") return;
  const PlayResultText& r = s.CurrentPlayResult;
  // Restricts the extra call to an ordinary defensive penalty at five skaters: no goal, icing,
  // delayed call, random event, coincidental penalty or bench minor.
  const bool situation = f.side == s.DefenseSide && r != play::kIcing && r != play::kGoal &&
                         s.Skaters(s.DefenseSide) == 5 && s.DelayedPenaltyState == 0 && s.RandomEventFlag == 0 &&
                         s.PenaltyEvent == 0 && s.LineChangePenalty == 0;
  if (!situation) return;
  // The rate sets how easily the three independent chances pass. With a rate of 7 the first test
  // passes on any u1 up to 1, so one call in thirty succeeds; the third needs a rate above 10 at
  // the least.
  const double sr = s.SportsmanshipRates(1, f.side, f.slot);
  // The three values are drawn ahead of the tests, so the count of these draws does not depend on
  // which test succeeds.
  const double u1 = game.Rnd(), u2 = game.Rnd(), u3 = game.Rnd();
  const bool a = game.RandomInt(30) == 1 && sr > 1 + 5 * u1;
  const bool b = game.RandomInt(500) == 1 && sr > 10 * u2;
  const bool c = game.RandomInt(5) == 1 && sr > 10 + 20 * u3;
  if (!(a || b || c)) return;
  const int side = f.side, slot = f.slot;
  s.BoxCountsB(side, slot) = 1;
  s.PenaltyFlag2(side, slot) = 99;
  s.MisconductSeconds(side, slot) = MisconductSecondsOfRule(rules.MiscConductLength);
  // With rule 0 the player is also flagged as out on a game misconduct. The 600 seconds set above
  // remain, and they supply the ten minutes added further down.
  if (rules.MiscConductLength == 0) s.MisconductFlag(side, slot) = 1;
  const int d = MisconductMinutesOfRule(rules.MiscConductLength);
  s.AddPbpLine(d == 0 ? "plus game misconduct!" : "plus " + Num(d) + " minute misconduct!", side);
  const int x = game.RandomInt(10);
  s.AddPbpLine(x <= 3 ? "for not leaving the ice" : x <= 5 ? "for refusing to go to the box" : "for arguing with the call",
               side);
  s.PenaltyText += d == 0 ? " plus a game misconduct , " : " plus  " + Num(d) + " minute misconduct , ";
  // Seconds back to whole minutes: 1200 gives 20. These minutes go to the player and the side
  // here, since CountPenaltyStatistics later adds just the minor's own minutes.
  const int extra = static_cast<int>(Int(s.MisconductSeconds(side, slot) / 60.0));
  CountBothScopes(s, side, f.charged, [&](StatLine& st, PlayerRecord&, int) { Bump(st.PIM, extra); });
  s.PenaltyName += " + misconduct";
  // Kind 4 replaces the minor's 1 or the double minor's 5, so from here on the kind no longer
  // tells which minor lies under the misconduct.
  s.PenaltyKind(side, slot) = 4;
  s.MajorMark(side, slot) = 0;
  s.InBox(side, slot) = 1;
  s.PenaltyMinutes(side) += extra;
  (void)minutes;
}

// Writes the lines and the spoken sentence of a goalie penalty. The penalty is told under the
// goalie's name and the serving skater gets a line of his own. AssessOffender must have put the
// final infraction into PenaltyName before this call.
void GoaliePenaltyLines(Game& game, const Offender& f, int m) {
  GameState& s = game.State;
  const int side = f.side;
  s.AddPbpLine(NameOf(s, side, f.charged) + " " + Num(m) + ":00, " + s.PenaltyName, side);
  if (s.GoaliePenaltyKind != "DELAY") {
    const int o = GameState::OtherSide(side);
    int screened = 0;
    // Looks for the opposing forward whose set play position is 2, the same test by which
    // DecideGoaliePenalty allows this kind of call. If several forwards match, the last one is
    // named as the victim.
    for (int i = 1; i <= 3; ++i)
      if (s.SetPlayPosition(i) == 2 && s.OnIce(o, i) > 0) screened = s.OnIce(o, i);
    const char* verb = s.GoaliePenaltyKind == "TRIPPING" ? "he tripped " : s.GoaliePenaltyKind == "SLASHING" ? "he slashed "
                                                                                                              : "he roughed ";
    const int line = s.AddPbpLine(verb + NameOf(s, o, screened), s.DefenseSide);
    // A phrase is picked at random and joined to the line just added, so act and phrase appear as
    // one line.
    const int v = PickPhraseVariant(game.Random);
    s.PbpLines(line) = Trim(s.PbpLines(line)) + " " + Trim(game.Services.Phrase(game, v, 6));
  }
  s.AddPbpLine(NameOf(s, side, f.slot) + " will serve the" + " " + Num(m) + " minutes", side);
  const PlayerRecord& g = s.SidePlayers(side, f.charged);
  const PlayerRecord& server = s.SidePlayers(side, f.slot);
  s.PenaltyText += " " + City(game, side) + " penalty to " + NumberPart(g) + SpokenName(g) + " , " + " , " + " " + Num(m) +
                   " minutes for " + s.PenaltyName + ", " + " the penalty is served by " + NumberPart(server) +
                   SpokenName(server) + " , ";
}

void TooManyMenLines(Game& game, const Offender& f, int m) {
  GameState& s = game.State;
  const int side = f.side;
  // The line AssessOffender wrote names the serving skater as if he were the offender. It is
  // replaced because a bench minor belongs to the team.
  if (f.mainLine > 0) s.PbpLines(f.mainLine) = "too many men on the ice";
  s.AddPbpLine(NameOf(s, side, f.slot) + " will serve the" + " " + Num(m) + " minutes", side);
  if (game.RandomInt(2) == 1) {
    const int x = game.RandomInt(10);
    s.AddPbpLine(x <= 2 ? "confusion on the " + City(game, side) + " line change"
                        : x <= 4 ? "bad line change there" : "sloppy line change there",
                 side);
  }
  // The sentence below is assigned and not appended. It thereby wipes the sentence that
  // AssessOffender has already built for the same penalty with the server as the offender.
  const PlayerRecord& server = s.SidePlayers(side, f.slot);
  // The spoken words say two minutes whatever the minor's length.
  s.PenaltyText = City(game, side) + " penalty , two minutes,  to many men on the ice , " + " the penalty is served by " +
                  NumberPart(server) + SpokenName(server) + " ";
}

// Carries out the match penalty after the ordinary steps have run. The offender is made
// unavailable and loses his box time, and a teammate is put in the box for five minutes in his
// place. It has to come after the lines and the summary sentence, because it empties the
// offender's position on the ice.
void MatchPenalty(Game& game, Offender& f) {
  GameState& s = game.State;
  const auto& rules = game.League.Rules;
  const int side = f.side, slot = f.slot;
  s.PenaltyName = "match";
  s.Unavailable(side, slot) = 1;
  s.WatchRoster(side);
  s.PlayerBoxStatus(side, slot) = 1;
  s.InBox(side, slot) = 1;
  s.ServedBy(side, slot) = 0;
  s.SubstituteServes(side, slot) = 0;
  s.ServedFor(side, slot) = 0;
  // SuspendPlayer stores the drawn number of games in PlayerBoxStatus, so it replaces the 1
  // written above. Without the suspension rule the 1 stays.
  if (rules.Susp != 0) SuspendPlayer(game, side, slot);
  CountBothScopes(s, side, slot, [](StatLine&, PlayerRecord& pr, int scope) { Bump(pr.MatchPenalties(scope)); });
  s.PenaltyMinutes(side) += 5;
  // A teammate serves five minutes for him.
  const int q = LowestDefence(s, side, 5, 0, true);
  // The search covers the five skater positions and passes over those marked as penalised, which
  // also excludes the offender himself. With nobody left, no teammate is sent and no line is
  // written.
  if (q > 0) {
    const int server = s.OnIce(side, q);
    // The teammate gets a full major of his own: 300 seconds, kind 2 and the major mark. From here
    // on he is treated as the penalised man on the clock.
    s.PenaltySeconds(side, server) = 300;
    s.SubstituteServes(side, server) = 0;
    s.PenaltyState(side, server) = -99;
    s.WatchFatigue(side, server);
    s.PenaltyKind(side, server) = 2;
    s.MajorMark(side, server) = 1;
    s.InBox(side, server) = 1;
    s.ServedBy(side, server) = 0;
    s.AddPbpLine(NameOf(s, side, server) + " will serve the 5 minutes", side);
  }
  // Clears the box mark and the seconds that AssessOffender set for him a few steps earlier.
  // Otherwise the offender and his substitute would both be serving.
  s.InBox(side, slot) = 0;
  s.PenaltySeconds(side, slot) = 0;
  // He is out of the game: he leaves the ice now rather than at the next change.
  s.OnIce(side, f.position) = 0;
}

// May turn an ordinary major into a rougher infraction with a misconduct. The offender keeps the
// misconduct while a forward serves the major. Severity must still read "major" here, so a match
// penalty, whose severity is "match", does not pass.
void MisconductOnRoughMajor(Game& game, const Offender& f, int m) {
  GameState& s = game.State;
  const auto& rules = game.League.Rules;
  if (s.ManualEntry == 1 || s.PenaltySeverity != "major" || s.PenaltyEvent != 0 || rules.Misc == 0 ||
      s.CurrentPlayResult == play::kIcing || s.GoaliePenaltyCalled != 0)
    return;
  const int side = f.side, slot = f.slot;
  const bool a = game.RandomInt(3) == 1;
  const bool b = game.RandomInt(50) == 1;
  // A rating of 5 or lower passes this test on any draw, which leaves the one in three from the
  // first test. A rating of 8 or more never passes it and then needs the one in fifty as well,
  // about one in 150 together.
  const bool c = s.SidePlayers(side, slot).Sports <= game.RandomInt(3) + 4;
  if (!(a && (b || c))) return;
  const int x = game.RandomInt(10);
  s.PenaltyName = x <= 4 ? "checking from behind" : x <= 7 ? "boarding" : "charging";
  // The infraction changed after its line was written, so the same text is built again with the
  // new name and put over the old line.
  const std::string main = NameOf(s, side, slot) + " " + Num(m) + ":00, " + s.PenaltyName;
  if (f.mainLine > 0) s.PbpLines(f.mainLine) = main;
  s.BoxCountsB(side, slot) = 1;
  s.PenaltyFlag2(side, slot) = 99;
  s.MisconductCalled = 1;
  s.MisconductSeconds(side, slot) = MisconductSecondsOfRule(rules.MiscConductLength);
  if (rules.MiscConductLength == 0) {
    s.Unavailable(side, slot) = 1;
    s.WatchRoster(side);
    s.MisconductFlag(side, slot) = 1;
  }
  // The writer's mark makes it a game misconduct.
  const bool marked = s.MisconductMark(side, std::clamp(f.position, 0, 6)) == 1;
  // The mark comes from DecideCoincidentalMarks. It turns a timed misconduct into a game
  // misconduct by raising the flag and removing the seconds; the GameMisconduct rule further down
  // can put 600 seconds back.
  if (marked) {
    s.MisconductFlag(side, slot) = 1;
    s.MisconductSeconds(side, slot) = 0;
  }
  const int d = MisconductMinutesOfRule(rules.MiscConductLength);
  s.AddPbpLine(s.MisconductFlag(side, slot) == 1 || d == 0 ? "plus game misconduct!"
                                                           : "plus " + Num(d) + " minute misconduct!",
               side);
  // A forward serves the major for him.
  const int q = LowestDefence(s, side, 3, f.position, false);
  // The offender's own position is left out of this search over the three forwards. If no other
  // forward is on the ice, nobody is named to serve.
  if (q > 0) {
    const int server = s.OnIce(side, q);
    s.ServedBy(side, server) = 1;
    s.ServedFor(side, server) = 1;
    s.AddPbpLine(NameOf(s, side, server) + " will serve the" + " " + Num(m) + " minutes", side);
    // The server copies the offender's clock and substitute mark, which AssessOffender has already
    // filled. A five minute major therefore gives him 300 seconds.
    s.SubstituteServes(side, server) = s.SubstituteServes(side, slot);
    s.PenaltySeconds(side, server) = s.PenaltySeconds(side, slot);
    s.PenaltyKind(side, server) = 1;
    s.PenaltyState(side, server) = -99;
    s.WatchFatigue(side, server);
    s.InBox(side, server) = 1;
  }
  if (rules.GameMisconduct != 0 && marked) {
    s.MisconductFlag(side, slot) = 1;
    // Puts back the ten minutes that the mark cleared above. The sum below then counts them: 600
    // seconds add 10 minutes to the player and to the side.
    s.MisconductSeconds(side, slot) = 600;
    s.PenaltyFlag2(side, slot) = 99;
    s.MisconductCalled = 1;
    s.Unavailable(side, slot) = 1;
    s.WatchRoster(side);
    const PlayerRecord& p = s.SidePlayers(side, slot);
    // A suspension is considered for players at or below the league's sportsmanship limit. The
    // limit is stored one lower than it is used, so a setting of 2 admits ratings up to 3.
    if (rules.Susp != 0 && p.Sports <= rules.MaxSports + 1) {
      const bool once = game.RandomInt(25) == 1;
      // The number of games already suspended is held against a draw from 6 to 15. A player with
      // fewer than six passes every time, and the more he has, the less often he passes. The 60
      // percent draw still has to succeed after that.
      const bool record = p.GamesSuspended < game.RandomInt(10) + 5;
      if ((once || record) && game.RandomInt(100) <= 60) {
        s.PlayerBoxStatus(side, slot) = 1;
        SuspendPlayer(game, side, slot);
      }
    }
  }
  const int extra = static_cast<int>(Int(s.MisconductSeconds(side, slot) / 60.0));
  s.PenaltyMinutes(side) += extra;
  CountBothScopes(s, side, f.charged, [&](StatLine& st, PlayerRecord&, int) { Bump(st.PIM, extra); });
  // The suffix is added after the main line was written, so the line shows the plain infraction
  // while the penalty summary and the play log show the combined name.
  s.PenaltyName += "/misconduct";
  s.PenaltyKind(side, slot) = 3;
  s.PenaltyFlag2(side, slot) = 99;
}

// Adds the penalty itself to the player, the side and the game counter. The minutes of a
// misconduct were added where it was called; here it just raises the misconduct counts. Lengths
// other than 2, 4 and 5 add minutes but no minor or major.
void CountPenaltyStatistics(Game& game, const Offender& f, int m) {
  GameState& s = game.State;
  // A goal scored on a delayed penalty wipes the penalty out, so it leaves no statistics.
  if (s.CurrentPlayResult == play::kGoal && s.DelayedPenaltyState > 0) return;
  // AssessOffender has already added a bench minor to the side, and no player is charged with it.
  if (s.LineChangePenalty == 1) return;
  const int side = f.side, who = f.charged;
  const bool misconduct = s.MisconductSeconds(side, f.slot) > 0 || s.MisconductFlag(side, f.slot) == 1;
  const bool game_ = s.MisconductFlag(side, f.slot) == 1;
  const bool instigator = IsInstigator(s, side);
  // Counts the penalties called on this player in the game. A double minor counts as two, and an
  // instigator minor or a misconduct adds one each. AssessOffender reads this counter and stops
  // giving majors outside fights once it passes 2.
  s.GameCounterD(side, who) += 1;
  if (m == 4) s.GameCounterD(side, who) += 1;
  if (instigator) s.GameCounterD(side, who) += 1;
  if (misconduct) s.GameCounterD(side, who) += 1;
  s.PenaltyMinutes(side) += m;
  CountBothScopes(s, side, who, [&](StatLine& st, PlayerRecord& p, int scope) {
    Bump(st.PIM, m);
    if (m == 2) Bump(p.MinorPenalties(scope), 1);
    if (m == 4) Bump(p.MinorPenalties(scope), 2);
    if (m == 5) Bump(p.MajorPenalties(scope), 1);
    if (instigator) Bump(p.MinorPenalties(scope), 1);
    if (misconduct) {
      if (game_) Bump(p.GameMisconducts(scope));
      else Bump(p.Misconducts(scope));
    }
  });
}

// Writes the entry of the penalty summary and the one of the play log. It must run after
// CountPenaltyStatistics, because the minutes shown in brackets are meant to include this penalty.
void SummaryAndLog(Game& game, const Offender& f, int m) {
  GameState& s = game.State;
  const auto& rules = game.League.Rules;
  const int side = f.side, who = f.charged;
  const std::string abbrev = TeamOf(game, side).Abbrev.Raw();
  const std::string pim = Num(s.SidePlayers(side, who).Stats(2).PIM);
  std::string e = abbrev + " " + NameOf(s, side, who);
  if (s.CurrentGameKind != "E") e += " (" + pim + "),";
  // A timed misconduct is shown behind the penalty's own time, for example 2:00/10:00. For an
  // instigator the total contains his minor, so 7 minutes are split into 5:00/2:00 before the
  // misconduct.
  if (s.MisconductSeconds(side, f.slot) > 0) {
    static constexpr const char* kT[] = {"GAME", "5:00", "10:00", "20:00"};
    std::string t = kT[std::clamp<int>(rules.MiscConductLength, 0, 3)];
    if (s.MisconductFlag(side, f.slot) == 1) t = "GAME";
    if (IsInstigator(s, side)) e += " " + Num(m - 2) + ":00/2:00/" + t + " - " + s.PenaltyName;
    else e += " " + Num(m) + ":00/" + t + " - " + s.PenaltyName;
  } else {
    e += " " + Num(m) + ":00 - " + s.PenaltyName;
  }
  // This and the next test replace the finished text. A bench minor names the team, and a penalty
  // wiped out by a goal on a delayed call loses its minutes.
  if (s.LineChangePenalty == 1) e = abbrev + " Team, " + Num(m) + ":00 - " + s.PenaltyName;
  if (s.CurrentPlayResult == play::kGoal && s.DelayedPenaltyState > 0)
    e = abbrev + " " + NameOf(s, side, who) + " - " + s.PenaltyName;
  s.AddPenaltySummary(e);

  PlayLogEntry& log = s.NextPlayLogEntry();
  log.Period = static_cast<std::uint8_t>(std::clamp(s.Period, 0, 255));
  log.SetTime("-----");
  log.SetTeam(abbrev);
  const int other = GameState::OtherSide(side);
  // Strength is seen from the penalised side: fewer opponents than own skaters is a power play,
  // more is a penalty kill, and equal numbers are even strength.
  log.SetStrengthTag(s.Skaters(other) < s.Skaters(side) ? "PP" : s.Skaters(other) > s.Skaters(side) ? "PK" : "EV");
  log.SetEvent("Penalty");
  log.SetDetail(NameOf(s, side, who) + " (" + pim + "), " + Num(m) + ":00 - " + s.PenaltyName);
}

// Takes one penalised player through the whole penalty in a fixed order: major or minor,
// infraction, box time, lines, special cases, then statistics and log. The later steps read state
// left by the earlier ones, such as PenaltySeverity, PenaltyMinutesCalled, the misconduct marks
// and the main line, so the steps cannot be reordered freely.
void AssessOffender(Game& game, Offender& f) {
  GameState& s = game.State;
  const auto& rules = game.League.Rules;
  const int side = f.side, slot = f.slot;
  PlayerRecord& p = s.SidePlayers(side, slot);
  const PlayResultText& result = s.CurrentPlayResult;
  const bool goal = result == play::kGoal;
  // ChoosePenaltyKind takes no player. It finds the offender through PlayerIndex and Side when it
  // looks up his sportsmanship.
  s.PlayerIndex = slot;
  s.Side = side;

  // A. A fresh penalty does not run in the play it was called in.
  s.MajorMark(side, slot) = 0;
  s.PenaltyState(side, slot) = -99;
  s.WatchFatigue(side, slot);
  s.SubstituteServes(side, slot) = 0;

  // B. Chance of a major, per mille.
  double m = s.PreviousScuffle == 1 ? 24 : 12;
  const double u = game.Rnd();
  // Compares his penalty minutes with the product of his rate and his games, and raises the chance
  // by half when he is above a limit between 0.2 and 0.5. The 0.01 keeps the divisor from being
  // zero for a player without games.
  if (p.Stats(1).PIM / (s.RealRates(1, side, slot) * p.Stats(1).GP + 0.01) > 0.2 + 0.3 * u) m *= 1.5;
  const int yearDraw = game.RandomInt(10);
  // Together the factors can reach 24 x 1.5 x 3 = 108, a little over one major in ten. Without a
  // scuffle, the extra minutes or this tripling, the chance stays at 12 in 1000.
  if (game.League.ToughnessTotal == 0 || p.Year < yearDraw + 1985) m *= 3;
  if (s.PenaltyEvent == 1 || s.PresetSlashing == 1 || s.PresetTripping == 1 || s.PresetInterference == 1 || goal ||
      s.LineChangePenalty == 1 || s.GoaliePenaltyCalled == 1 || s.RandomEventFlag == 1 ||
      s.GameCounterD(side, slot) > 2 || result == play::kClearSave || result == play::kClearGoal)
    m = 0;
  // The overrides are applied in order and the last match wins. Majors switched off give 0, but a
  // league without minors, or a fight, sets 1000 again, which the draw below cannot exceed.
  if (s.PostPlayFight == 1) m = 1000;
  if (rules.Major == 0) m = 0;
  if (rules.Minor == 0) m = 1000;
  if (s.PenaltyEvent == 2) m = 1000;
  const bool major = game.RandomInt(1000) <= m;

  // Remembered in a local because PenaltyName and PenaltySeverity change on the way, while the
  // match lines, the goal rule and MatchPenalty need the answer later.
  bool match = false;
  if (major) {
    // C. Major, perhaps a match penalty.
    s.PenaltyMinutesCalled = rules.MajorLength + 2;
    s.PenaltyName = s.PenaltySeverity = "major";
    s.PenaltyKind(side, slot) = 2;
    s.MajorMark(side, slot) = 1;
    // A fighter is marked for a substitute from the start, so an even pair of fighting majors does
    // not by itself take skaters off the ice.
    if (s.PenaltyEvent == 2) {
      s.SubstituteServes(side, slot) = 1;
      if (rules.MajorSub == 1) s.InBox(side, slot) = 1;
    }
    // A match penalty needs the rule, no delayed call, no coincidental event and exactly one
    // penalty on this side. Without an earlier scuffle a coin toss comes first, and then one of
    // four chances must succeed.
    if (rules.Match != 0 && s.DelayedPenaltyState == 0 && s.PenaltyEvent == 0 && s.PenaltyCalled(side) == 1) {
      const bool scuffle = s.PreviousScuffle == 1;
      if (scuffle || game.RandomInt(2) == 1) {
        const double u1 = game.Rnd(), u2 = game.Rnd(), u3 = game.Rnd();
        const double sr = s.SportsmanshipRates(1, side, slot);
        const bool a = game.RandomInt(5) == 1;
        const bool b = s.FightRates(1, side, slot) > 1 + 10 * u3;
        const bool c = sr > 1 + 5 * u2 && game.RandomInt(10) == 1;
        const bool d = sr > 1 + 3 * u1;
        if (a || b || c || d) {
          match = true;
          s.MatchPenaltyCalled = 1;
          s.DelayedPenaltyState = 0;
          // The match replaces the major's length with ten minutes. The major and box marks are
          // taken back here, and MatchPenalty settles who really sits.
          s.PenaltyMinutesCalled = 10;
          s.PenaltyName = "match";
          s.SubstituteServes(side, slot) = 1;
          s.MajorMark(side, slot) = 0;
          s.InBox(side, slot) = 0;
        }
      }
    }
  } else {
    // D. Minor, perhaps a double minor.
    s.PenaltyMinutesCalled = rules.MinorLength + 1;
    s.ServedBy(side, slot) = 0;
    s.PenaltyName = s.PenaltySeverity = "minor";
    // Where a goal cancels a minor, no kind is recorded, but the name and the minutes are still
    // set so that the call can be told.
    if (!(goal && rules.MinorGoal != 0)) {
      s.PenaltyKind(side, slot) = 1;
      // In a coincidental pair the league rule decides whether a substitute comes on. The position
      // is also stored against the line kept by PenaltyCalledLine, which is why DescribePenalty
      // writes that line first.
      if (s.PenaltyEvent == 1) {
        s.SubstituteServes(side, slot) = rules.SubMinor != 0 ? 1 : 0;
        if (rules.SubMinor != 0) s.PenaltyFlag2(side, slot) = 99;
        s.VideoFlags(side, GameState::ClampIndex(s.PenaltyCalledLine, kPbpLineCapacity)) = f.position;
      }
    }
    const double ud = game.Rnd();
    // The draw passes in 7 of 100 cases when the era factor beats a random limit between 1 and
    // 2.5, otherwise in 4 of 100.
    const int dd = s.PenaltyEraFactor > 1 + 1.5 * ud ? 7 : 4;
    const bool drawn = game.RandomInt(100) <= dd;
    // A double minor needs five skaters on both sides, no penalty on the other side and no preset
    // tripping or interference. It doubles the minor's length, so a rule value of 1 gives 2 and
    // then 4 minutes.
    if (rules.DoubleMinor != 0 && s.LineChangePenalty == 0 && s.GoaliePenaltyCalled == 0 &&
        s.PenaltyCalled(GameState::OtherSide(side)) == 0 && drawn && s.Skaters(1) == 5 && s.Skaters(2) == 5 && !goal &&
        s.PresetTripping != 1 && s.PresetInterference != 1 && s.RandomEventFlag != 1) {
      s.PenaltyKind(side, slot) = 5;
      s.PenaltyName = "double minor";
      s.PenaltyMinutesCalled *= 2;
    }
  }
  const int minutes = s.PenaltyMinutesCalled;

  // E. A side never drops below three skaters.
  if (s.Skaters(side) <= 3) s.SubstituteServes(side, slot) = s.SkatersOnUnit == 3 ? 0 : 1;

  // F. The infraction.
  s.PenaltySeverity = s.PenaltyName;
  // Replaces the severity word in PenaltyName with the infraction. The line above saves the
  // severity first, because the high stick and misconduct steps test it later.
  ChoosePenaltyKind(game);

  // G.
  if (match) MatchLines(game, f);

  // H, I. Time and the box.
  s.PenaltySeconds(side, slot) += minutes * 60;
  // Covers event 1, coincidental minors, as well as event 2, a fight.
  if (s.PenaltyEvent > 0) s.CoincidentalPenalty(side, slot) = 1;
  // Picks the league rule that says whether a goal ends this penalty. A match penalty is judged by
  // the rule for minors, since it is excluded from the major branch.
  const bool endsOnGoal = major && !match ? rules.MajorGoal != 0 : rules.MinorGoal != 0;
  // A fight after the goal's whistle is not ended by that goal.
  if (!(goal && endsOnGoal) || s.PenaltyEvent == 2) s.InBox(side, slot) = 1;

  // J. Lines and the spoken sentence.
  HighStickLines(game, f);
  // Fights and goalie penalties write their own lines elsewhere. For them mainLine stays 0, which
  // the later steps take as nothing to overwrite.
  if (s.PenaltyEvent != 2 && s.GoaliePenaltyCalled != 1) {
    f.mainLine = s.AddPbpLine(NameOf(s, side, slot) + " " + Num(minutes) + ":00, " + s.PenaltyName, side);
    s.PenaltyText += " " + City(game, side) + " penalty to " + NumberPart(p) + SpokenName(p) + " , " + " , " + " " +
                     Num(minutes) + " minutes for " + s.PenaltyName + " ";
  }

  // K. Misconduct on a minor.
  MisconductOnMinor(game, f, minutes);

  // L. Goalie penalty: the goalie is charged, the skater serves.
  if (s.GoaliePenaltyCalled == 1) {
    // PenaltySide and PenalizedSlot2 record the skater who serves. The goalie stays in charged, so
    // the statistics below go to him.
    s.PenaltySide = side;
    s.PenalizedSlot2 = slot;
    if (s.GoaliePenaltyKind == "DELAY") {
      s.PenaltyName = "delay of game";
      s.SubstituteServes(side, slot) = 0;
      s.InBox(side, slot) = 1;
    } else {
      s.PenaltyName = Lower(s.GoaliePenaltyKind);
    }
    s.ServedBy(side, slot) = 0;
    GoaliePenaltyLines(game, f, minutes);
  }

  // M. Too many men: a bench minor, charged to no player.
  if (s.LineChangePenalty == 1) {
    // The minutes are added to the side here because CountPenaltyStatistics returns early for a
    // bench minor.
    s.PenaltyMinutes(side) += minutes;
    s.PenaltyName = "too many men on the ice";
    s.SubstituteServes(side, slot) = 0;
    s.InBox(side, slot) = 1;
    TooManyMenLines(game, f, minutes);
  }

  // N. Summary sentence and line kinds.
  if (s.LineChangePenalty == 1) s.AddSummaryLine(City(game, side) + " " + Num(minutes) + ":00, " + "too many men on the ice");
  else s.AddSummaryLine(NameOf(s, side, slot) + " " + Num(minutes) + ":00, " + s.PenaltyName);
  // The kind and side go to whichever line is last by now, which may be a misconduct or serving
  // line added above and not the main line.
  const int cur = GameState::ClampIndex(s.PbpLineCount, kPbpLineCapacity);
  if (side == 2 && s.PenaltyEvent != 2) s.PbpLineKind(cur) = 9;
  s.PbpLineSide(cur) = side;

  // N (third fight, instigator), P (fight misconducts) and the fight's own
  // statistics of R; nothing between them draws for a fighter, since the match
  // penalty and the rough-major misconduct are never given in a fight.
  if (s.PenaltyEvent == 2) AssessFighter(game, side, f.position);

  // O. Match penalty.
  if (match) MatchPenalty(game, f);

  // Q. Misconduct on a rough major.
  MisconductOnRoughMajor(game, f, minutes);

  // R, S. Statistics, penalty summary and play log; a fighter's minutes are
  // the fight's (doubled for a second fight, with the instigator's minor).
  const int charged = s.PenaltyEvent == 2 ? s.PenaltyMinutesCalled : minutes;
  // The summary must follow the statistics, since it prints the player's updated minutes.
  CountPenaltyStatistics(game, f, charged);
  SummaryAndLog(game, f, charged);

  // T. A goal on a delayed penalty wipes the penalty out.
  if (goal && s.DelayedPenaltyState > 0) ReleaseFromPenalty(s, side, slot);
}

// Places the line that announces the call ahead of the penalty lines. Fights and goals that cancel
// the minor get no such line.
void PenaltyCalledLine(Game& game) {
  GameState& s = game.State;
  if (s.PenaltyEvent == 2 || s.InstigatorPenalty == 1) return;
  if (s.CurrentPlayResult == play::kGoal && game.League.Rules.MinorGoal != 0) return;
  int line = 0;
  // The prefix test finds a delayed call told just before. That line is turned into the
  // announcement, so the viewer does not see both in a row.
  if (s.PbpLineCount >= 1 && s.LastPbpLine().rfind("delayed", 0) == 0) {
    line = GameState::ClampIndex(s.PbpLineCount, kPbpLineCapacity);
    s.PbpLines(line) = "penalty called";
  } else {
    line = s.AddPbpLine("penalty called");
  }
  // Stores the index one before the announcement. AssessOffender clamps it before use, because an
  // announcement on the first line gives 0.
  s.PenaltyCalledLine = line - 1;
  if (s.DelayedPenaltyState == 0) s.PbpLineKind2(line) = 1;
  int side = s.PbpLineSide(line);
  // The later assignment wins: the delayed side replaces the line's own side, and a goalie's delay
  // of game replaces both with the defending side.
  if (s.DelayedPenaltyState > 0) side = s.DelayedPenaltySide;
  if (s.GoaliePenaltyCalled == 1 && s.GoaliePenaltyKind == "DELAY") side = s.DefenseSide;
  s.PbpLineSide(line) = side;
  s.PbpLineKind(line) = 2;
}

// Tells how the puck got to the goalie before the penalty is announced, so it has to run ahead of
// PenaltyCalledLine. The carrier is introduced here just when DescName differs from him.
void GoalieLeadIn(Game& game) {
  GameState& s = game.State;
  if (s.GoaliePenaltyCalled != 1) return;
  const int o = s.OffenseSide, d = s.DefenseSide;
  if (s.CarrierName != s.DescName) s.AddPbpLine("to " + s.CarrierName, o);
  if (s.GoaliePenaltyKind == "DELAY") {
    s.AddPbpLine(s.CarrierName + " dumps it in", o);
    s.AddPbpLine(s.DefenderName + " plays the puck", d);
    if (game.RandomInt(10) <= 9) {
      s.AddPbpLine("sends it out", d);
      s.AddPbpLine("and over the glass", d);
    } else {
      s.AddPbpLine("he was outside the trapezoid", d);
    }
  }
  // PLACEHOLDER (puck-carrier description of the play descriptions) for the
  // other kinds: nothing is told before the penalty line.
}

// Adds talk after the penalties. One side is drawn at random, so a side that was penalised alone
// gets its coach's complaint considered in half the cases.
void Remarks(Game& game) {
  GameState& s = game.State;
  const int c = game.RandomInt(2);
  // The limit of 15 lines keeps this remark out of a play that already has a long text.
  if (s.PenaltyCalled(c) == 1 && s.PenaltyEvent == 0 && s.PbpLineCount < 15) {
    const std::string coach = TeamOf(game, c).Coach.Raw();
    // An empty name, or one that begins with a blank or a null character, counts as no coach, and
    // the complaint is skipped.
    if (!coach.empty() && coach[0] != ' ' && coach[0] != '\0') {
      const bool a = game.RandomInt(3) == 1 && s.PenaltySeverity == "major";
      const bool b = game.RandomInt(30) == 1;
      const bool e = game.RandomInt(3) == 1 && s.PenaltyMinutes(c) > game.RandomInt(20) + 5;
      if (a || b || e) {
        s.Grudge = 1;
        s.Side = c;
        const int t = game.RandomInt(10);
        s.AddPbpLine(Trim(TeamOf(game, c).Coach.Text()) +
                         (t <= 2 ? " is not happy with that call!" : t <= 5 ? " is arguing that one!"
                                                                            : " is upset with that call!"),
                     s.DefenseSide);
      }
    }
  }
  // The second remark needs a coincidental penalty or fight after the first period, and both sides
  // must have at least 11 penalty minutes. Each side is held against its own draw of up to 20.
  if (game.RandomInt(3) == 1 && s.Period > 1 && s.PenaltyEvent > 0 && s.PenaltyMinutes(1) >= game.RandomInt(10) + 10 &&
      s.PenaltyMinutes(2) >= game.RandomInt(10) + 10) {
    s.Grudge = 1;
    const int t = game.RandomInt(10);
    s.AddPbpLine(t <= 3 ? "this one is getting physical" : t <= 5 ? "getting chippy out there" : "tensions are running high");
  }
}

}  // namespace

// Expects the severity word in PenaltyName and leaves the infraction there, with the severity
// moved to PenaltySeverity. A base name is drawn first, then the special cases replace it one
// after another, so a later block outranks an earlier one: presets, coincidental minors, fights,
// clean players, delayed hits and last the goalie.
void ChoosePenaltyKind(Game& game) {
  GameState& s = game.State;
  s.PenaltySeverity = s.PenaltyName;
  // Kept as a copy because the goalie branch at the end rewrites PenaltySeverity.
  const std::string severity = s.PenaltySeverity;
  std::string k = s.PenaltyName;
  if (severity == "double minor") {
    const int r = game.RandomInt(100);
    k = r == 1 ? "elbowing" : r <= 14 ? "slashing" : r == 15 ? "boarding" : "high sticking";
    if (game.RandomInt(10) == 1) {
      const int x = game.RandomInt(10);
      k = x <= 3 ? "slashing\\roughing" : x <= 5 ? "high sticking\\roughing" : "cross checking\\roughing";
    }
  } else if (severity == "major") {
    k = MajorInfraction(game.RandomInt(100));
    if (s.PenaltyEvent == 2) k = "fighting";
  } else if (severity == "match") {
    k = "match";
  } else if (severity == "minor") {
    k = MinorInfraction(game);
    // Late periods bring more roughing.
    const bool rough = game.RandomInt(10) == 1;
    // Period 1 passes with one draw in three, period 2 with two, and from period 3 on the test
    // passes on any draw.
    if (rough && s.Period >= game.RandomInt(3)) k = "roughing";
    if (s.PresetSlashing == 1) k = "slashing";
    if (s.PresetTripping == 1) k = "tripping";
    if (s.PresetInterference == 1) k = "interference";
    if (s.PenaltyEvent == 1) {
      k = "roughing";
      if (game.RandomInt(10) == 1) k = "unsportsmanlike conduct";
      if (game.RandomInt(30) == 1) k = "high sticking";
    }
  }
  if (s.PenaltyEvent == 2) k = "fighting";
  if (severity == "minor" && s.PenaltyEvent != 1 && (k == "roughing" || k == "slashing" || k == "cross checking")) {
    // A clean player's rough minor is usually called a hook.
    const int sports = s.SidePlayers(ValidSide(s.Side), ValidSlot(s.PlayerIndex)).Sports;
    // Three chances in a row soften the call. A rating of 5 or lower fails them all and keeps its
    // rough name, a 6 is softened by the last one in 70 of 100 cases, and a 10 passes the first
    // condition on any draw and ends as hooking almost every time.
    const bool a1 = sports >= game.RandomInt(2) + 8;
    const bool a2 = game.RandomInt(100) <= 99;
    if (a1 && a2) k = "hooking";
    const bool b1 = sports >= game.RandomInt(4) + 6;
    const bool b2 = game.RandomInt(100) <= 90;
    if (b1 && b2) k = "hooking";
    const bool c2 = game.RandomInt(100) <= 70;
    if (sports > 5 && c2) k = "hooking";
  }
  if (s.DelayedPenaltyState > 0 && s.DelayedPenaltyKind == "HIT") {
    // The hit itself was told when the delayed call was described, so the infraction is drawn anew
    // from names that fit a hit, and whatever was chosen above is dropped.
    const int x = game.RandomInt(10);
    k = x == 1 ? "checking from behind" : x == 2 ? "elbowing" : x == 3 ? "boarding" : x == 4 ? "charging"
        : x <= 7                                                                        ? "cross checking"
                                                                                        : "roughing";
  }
  if (k == "boarding" && s.HitOnPlay == 1) k = "slashing";
  if (s.GoaliePenaltyCalled == 1) {
    s.PenaltySeverity = "minor";
    if (s.GoaliePenaltyKind == "TRIPPING" || s.GoaliePenaltyKind == "ROUGHING" || s.GoaliePenaltyKind == "SLASHING") {
      k = Lower(s.GoaliePenaltyKind);
    } else if (s.GoaliePenaltyKind == "DELAY") {
      k = "delay of game";
      const bool old = TeamOf(game, s.OffenseSide).SeasonYear < 2006;
      if (game.RandomInt(5) == 1 || old) {
        const int x = game.RandomInt(10);
        k = x == 1 ? "slashing" : x <= 3 ? "tripping" : "roughing";
      }
    }
  }
  // Tested on the final name, after the replacements, so a call softened to hooking does not raise
  // the grudge.
  if (IsRough(k)) s.Grudge = 1;
  s.PenaltyName = k;
}

// Draws a suspension between one game and the most the league setting allows: setting 2 allows
// five games, setting 4 allows ten. The setting is clamped to the table, and side and slot are
// passed through the validity helpers before anything is written.
void SuspendPlayer(Game& game, int side, int slot) {
  GameState& s = game.State;
  side = ValidSide(side);
  slot = ValidSlot(slot);
  PlayerRecord& p = s.SidePlayers(side, slot);
  static constexpr int kGames[] = {1, 3, 5, 7, 10};
  const int g = game.RandomInt(kGames[std::clamp<int>(game.League.Rules.SuspLength, 0, 4)]);
  s.PlayerBoxStatus(side, slot) = g;
  // The field is one byte wide, so the number is clamped before the cast. The table's largest
  // entry is 10, far below that limit.
  p.Suspension = static_cast<std::uint8_t>(std::clamp(g, 0, 255));
  s.WatchRoster(side);
  Bump(p.GamesSuspended, g);
  // Appended, so that several suspensions in one game stay together in the text.
  s.SuspensionText += Trim(TeamOf(game, side).Abbrev.Text()) + " " + Trim(p.LastName.Text()) + "(" + Num(g) + ")";
}

// Marks skaters for extra penalties and misconducts when both sides are being penalised. With a
// fight rate of 7, for example, the second chance passes in about a fifth of its tries, and a
// third of the skaters get that try.
void DecideCoincidentalMarks(Game& game) {
  GameState& s = game.State;
  if (s.ManualEntry == 1 || s.PenaltyCalled(1) <= 0 || s.PenaltyCalled(2) <= 0) return;
  for (int side = 1; side <= 2; ++side) {
    for (int p = 1; p <= 6; ++p) {
      const int slot = s.OnIce(side, p);
      if (slot > 0) {
        if (game.RandomInt(100) <= 7) s.ExtraPenaltyMark(side, p) = 1;
        const double r = game.Rnd();
        if (game.RandomInt(3) == 1 && s.FightRates(1, side, slot) > 35 * r) s.ExtraPenaltyMark(side, p) = 1;
      }
      // Read after the extra mark was drawn, because just a marked position can go on to a
      // misconduct. MisconductOnRoughMajor later uses this mark to make its misconduct a game
      // misconduct.
      if (game.League.Rules.GameMisconduct != 0 && s.ExtraPenaltyMark(side, p) == 1 && game.RandomInt(100) <= 20)
        s.MisconductMark(side, p) = 1;
    }
  }
}

// Chooses which positions take the penalties counted in PenaltyCalled and marks them in
// PenalisedPosition, from which DescribePenalty works. Manual entry with a result keeps its own
// marks, unless a goalie penalty needs a server.
void PickInvolvedPositions(Game& game) {
  GameState& s = game.State;
  const auto& rules = game.League.Rules;
  if (s.ManualEntry == 1 && s.ManualResult != 0 && s.GoaliePenaltyCalled != 1) return;
  if (s.GoaliePenaltyCalled == 1) {
    // A goalie penalty has a single server, so earlier marks of both sides are removed before he
    // is chosen.
    s.PenalisedPosition.Fill(0);
    const int d = ValidSide(s.DefenseSide);
    int choice = 0, value = 999;
    for (int k = 1; k <= 3; ++k) {
      const int slot = s.OnIce(d, k);
      if (slot <= 0) continue;
      const PlayerRecord& p = s.SidePlayers(d, slot);
      if (p.Offense + p.Defense < value) {
        choice = k;
        value = p.Defense - 100 * p.PenaltyKill + 400;
      }
    }
    // Without a forward on the ice, one of the defence positions 4 or 5 serves.
    if (choice == 0) choice = game.RandomInt(2) + 3;
    s.PenalisedPosition(d, choice) = 1;
    return;
  }
  for (int side = 1; side <= 2; ++side) {
    const int calls = std::clamp(s.PenaltyCalled(side), 0, 6);
    // Each call builds the weights anew. A position marked in an earlier round is skipped and
    // keeps weight 0, so two calls on one side fall on two different skaters.
    for (int n = 1; n <= calls; ++n) {
      std::array<long, 7> w{};
      // Position 6 takes part only while an extra attacker stands there for the pulled goalie.
      const int last = s.GoaliePulled(side) == 1 && s.ExtraAttacker(side) == 1 ? 6 : 5;
      for (int q = 1; q <= last; ++q) {
        const int slot = s.OnIce(side, q);
        if (slot <= 0 || !s.IsGamePlayer(side, slot) || s.PenalisedPosition(side, q) == 1 || s.Unavailable(side, slot) != 0)
          continue;
        const PlayerRecord& p = s.SidePlayers(side, slot);
        const double i1 = s.InvolveWeight(1, side, slot), i2 = s.InvolveWeight(2, side, slot);
        // The base is the first involvement weight times 100. A weight of 0.5 gives 50; a second
        // weight far above the first cuts that to 20, and one far below raises it to 80. The later
        // factors multiply onto this.
        double v = i1 * 100;
        if (q >= 4 && p.Year < 1976 && s.DressLimit(side) < 17) v *= 0.3;
        const int gamesDraw = game.RandomInt(3);
        // Both weights must be positive, which also protects the division below, and the player
        // needs more games than a drawn limit of 4 to 6 before the comparison counts.
        if (i1 > 0 && i2 > 0 && p.Stats(2).GP > gamesDraw + 3 && p.Stats(2).PIM > 0) {
          const double r = game.Rnd();
          const double q2 = i2 / i1;
          if (q2 >= 1 + 0.15 * r) v *= 0.4;
          else if (q2 <= 1 - 0.15 * r) v *= 1.6;
        }
        const double s1 = s.SportsmanshipRates(1, side, slot), s2 = s.SportsmanshipRates(2, side, slot);
        const int d1 = game.RandomInt(10), d2 = game.RandomInt(10);
        if (s1 >= d1 && s2 >= d2 && s1 > 0) {
          const double r = game.Rnd();
          const double q2 = s2 / s1;
          if (q2 >= 1 + 0.3 * r) v *= 0.2;
          else if (q2 >= 1 + 0.15 * r) v *= 0.4;
          else if (q2 <= 1 - 0.15 * r) v *= 1.6;
        }
        if (p.Stats(2).GP >= game.RandomInt(10) && p.Stats(2).GP > 0) {
          const double r = game.Rnd();
          // Minor penalties per game. The games were tested to be above zero, and the cast avoids
          // integer division, which would turn most of these ratios into 0.
          const double mpg = static_cast<double>(p.MinorPenalties(2)) / p.Stats(2).GP;
          if (mpg > 0.6 + 0.3 * r) v *= 0.3;
          else if (mpg > 0.4 + 0.3 * r) v *= 0.5;
          else if (mpg > 0.2 + 0.3 * r) v *= 0.7;
        }
        // The added 1 leaves every skater who reaches this point some weight, even with no
        // involvement at all. Players already serving time are set to zero directly afterwards, so
        // the order matters.
        v = std::max(v + 1, 1.0);
        if (s.PenaltySeconds(side, slot) != 0 || s.MisconductSeconds(side, slot) != 0 || s.Unavailable(side, slot) != 0)
          v = 0;
        if (rules.AlternateReality != 0) v += p.FormModifier * 0.05;
        w[q] = static_cast<long>(RoundHalfEven(v));
      }
      int pos = ChooseWeightedPosition(game.Random, w, 0);
      if (pos == 0) {
        // Nobody has weight: any occupied position, bounded so an empty ice ends.
        for (int tries = 0; tries < 200 && pos == 0; ++tries) {
          const int q = game.RandomInt(5);
          const int slot = s.OnIce(side, q);
          if (slot <= 0 || s.PenalisedPosition(side, q) == 1) continue;
          const bool take = game.RandomInt(10) == 1;
          // The drawn position is taken outright one time in ten, otherwise by his involvement
          // weight. If 200 tries find nobody, no position is marked and this call has no offender.
          if (take || s.InvolveWeight(1, side, slot) > 5 * game.Rnd()) pos = q;
        }
      }
      if (pos > 0) s.PenalisedPosition(side, pos) = 1;
    }
  }
}

// Runs a penalty from its lead-in lines to the faceoff that follows. The order matters: the
// announcement comes before the offenders, the offenders before the box clears the ice, and the
// next faceoff is settled before the offence and defence sides are reset.
void DescribePenalty(Game& game) {
  GameState& s = game.State;
  s.PenaltyText.clear();
  GoalieLeadIn(game);
  PenaltyCalledLine(game);
  // The fight is told before the loop assesses the fighters, and FinishFightPenalties closes it
  // once both sides are through.
  if (s.PenaltyEvent == 2) DescribeFight(game);
  for (int side = 1; side <= 2; ++side) {
    if (s.PenaltyCalled(side) <= 0) continue;
    // Position 6 is looked at just when the goalie is pulled, since otherwise the goalie himself
    // stands there.
    const int last = 5 + (s.GoaliePulled(side) == 1 ? 1 : 0);
    for (int p = 1; p <= last; ++p) {
      if (s.PenalisedPosition(side, p) != 1) continue;
      Offender f;
      f.side = side;
      f.position = p;
      f.slot = s.OnIce(side, p);
      if (f.slot <= 0) continue;  // an empty position takes no penalty
      f.charged = f.slot;
      // The marked skater stays in slot and serves, while the goalie at position 6 becomes the
      // charged player.
      if (s.GoaliePenaltyCalled == 1 && s.OnIce(side, 6) > 0) f.charged = s.OnIce(side, 6);
      AssessOffender(game, f);
    }
  }
  // Brawl, fighting lines, misconducts of skaters who stayed out, the brawl's
  // penalties and the goalies' fight.
  if (s.PenaltyEvent == 2) FinishFightPenalties(game);
  // The boxed players leave the ice now: a delayed penalty is assessed after
  // the writer has already sent the penalised players off.
  for (int side = 1; side <= 2; ++side)
    for (int k = 1; k <= 6; ++k)
      if (s.OnIce(side, k) > 0 && s.InBox(side, s.OnIce(side, k)) == 1) s.OnIce(side, k) = 0;
  if (s.CurrentPlayResult == play::kGoal && s.DelayedPenaltyState > 1 && s.PenaltySummaryCount >= 1) {
    // The count is capped at the capacity before it is used as an index, so the note goes on the
    // last entry that is stored.
    std::string& e = s.PenaltySummary(std::min(s.PenaltySummaryCount, kPenaltySummaryCapacity));
    e = RTrim(e) + " - goal scored on delayed penalty";
  }
  // The next faceoff is in the penalised side's defensive zone.
  int k = s.FaceoffDone;
  // The later tests outrank the earlier ones: a delayed penalty goes back to FaceoffDone, and a
  // random event uses the side that caused it. OffenseSide is still the side of the finished play
  // here.
  if (s.PenaltyCalled(ValidSide(s.FaceoffDone)) < s.PenaltyCalled(ValidSide(s.PlaySide))) k = s.OffenseSide;
  if (s.DelayedPenaltyState > 0) k = s.FaceoffDone;
  if (s.RandomEventFlag == 1) k = s.RandomEventSide;
  if (s.CurrentPlayResult == play::kGoal) s.CurrentPlayState.assign(play::kFaceoffCenter1);
  else writer::SetFaceoffState(s.CurrentPlayState, play::kFaceoffDefensePrefix, ValidSide(k), 1);
  // Reset after the faceoff is chosen, because that choice reads the old OffenseSide.
  s.OffenseSide = 1;
  s.DefenseSide = 2;
  // A faceoff follows: nobody has the puck. A delayed penalty that ends after
  // the next carrier was chosen must not leave him holding it.
  s.CarrierSlot = s.AssistSlot1 = s.AssistSlot2 = 0;
  Remarks(game);
}

// ---------------------------------------------------------------- writer steps

void DecideOverTheGlass(Game& game) {
  GameState& s = game.State;
  s.RandomEventFlag = 0;
  const int o = ValidSide(s.OffenseSide), d = GameState::OtherSide(o);
  if (s.ManualEntry == 1 || s.FaceoffLabel != play::kDefenseZone || game.League.Rules.Minor == 0 ||
      s.CurrentPlayResult != play::kResultClear || s.Skaters(o) < s.Skaters(d) || s.ClockSeconds <= 60 ||
      s.PlayLogCount >= 250)
    return;
  if (game.RandomInt(25) == 1 && s.DelayedPenaltyState == 0 && TeamOf(game, o).SeasonYear > 2004) {
    s.RandomEventFlag = 1;
    if (game.RandomInt(3) == 1) s.CurrentPlayResult.assign(play::kPenalty);
    s.RandomEventSide = o;
  }
}

// Turns a penalty already decided on into one against the defending goalie. A goalie is first
// found as a candidate from his penalty record; the state of the play then decides between delay
// of game and an act against a forward.
void DecideGoaliePenalty(Game& game) {
  GameState& s = game.State;
  if (s.ManualEntry == 1) return;  // manual entry marks its own goalie penalties
  const int o = ValidSide(s.OffenseSide), d = GameState::OtherSide(o);
  const int g = s.OnIce(d, 6);
  bool candidate = false;
  if (game.RandomInt(10) == 1 && s.GoaliePulled(d) == 0 && g > 0) {
    const PlayerRecord& p = s.SidePlayers(d, g);
    if (p.Stats(1).PIM > 0 || p.Year > 1966) {
      // The more minutes in his first set of statistics, the more often he passes: 10 minutes pass
      // half the time, 20 or more on any draw. The test above zero also protects the division
      // below.
      if (game.RandomInt(20) <= p.Stats(1).PIM && p.Stats(1).PIM > 0) {
        const double r1 = game.Rnd(), r2 = game.Rnd();
        // Minutes per game of the second statistics over those of the first. A goalie who is
        // already well above his usual pace is turned down. The added 1 keeps players without
        // games from dividing by zero.
        const double q = (static_cast<double>(p.Stats(2).PIM) / (p.Stats(2).GP + 1)) /
                         (static_cast<double>(p.Stats(1).PIM) / (p.Stats(1).GP + 1));
        candidate = q <= 1 + r1 - 0.5 * r2;
      }
    }
  }
  if (!candidate || s.CurrentPlayResult != play::kPenalty || s.RandomEventFlag != 0 || s.GoaliePulled(1) != 0 ||
      s.GoaliePulled(2) != 0 || s.DelayedPenaltyState != 0 || s.InstigatorPenalty != 0)
    return;
  const int year = TeamOf(game, o).SeasonYear;
  if (year > 2004 && s.CurrentPlayState == play::kDefenseZone) {
    s.GoaliePenaltyCalled = 1;
    s.GoaliePenaltyKind = "DELAY";
    s.PenaltyEvent = 0;
    s.PenaltyCalled(d) = 1;
    s.PenaltyCalled(o) = 0;
  }
  // Before 2005 this part needs no draw. Later it passes one time in three and can then replace a
  // delay of game chosen just above.
  const bool draw = game.RandomInt(3) == 1;
  if ((year < 2005 || draw) &&
      (s.CurrentPlayState == play::kDefenseZone || s.CurrentPlayState == play::kNeutralZone)) {
    for (int i = 1; i <= 3; ++i) {
      // Needs an attacking forward on set play position 2, the one whom GoaliePenaltyLines later
      // names as the victim.
      if (s.SetPlayPosition(i) != 2 || s.OnIce(o, i) <= 0) continue;
      s.GoaliePenaltyCalled = 1;
      s.PenaltySide = d;
      s.PenaltyEvent = 0;
      s.PenaltyCalled(d) = 1;
      // The penalty belongs to the goalie's side alone, so calls already decided for the attackers
      // are cancelled.
      s.PenaltyCalled(o) = 0;
      const int x = game.RandomInt(10);
      s.GoaliePenaltyKind = x <= 3 ? "SLASHING" : x <= 6 ? "ROUGHING" : "TRIPPING";
    }
  }
}

// Fills PenalisedPosition once the result is a penalty. Manual entry keeps the marks it brought
// along. A fight goes to PickFighters and other penalties to PickInvolvedPositions.
void PickPenaltyParticipants(Game& game) {
  GameState& s = game.State;
  if (s.CurrentPlayResult != play::kPenalty) return;
  if (s.ManualEntry != 1) s.PenalisedPosition.Fill(0);
  if (s.PenaltyEvent == 2) {
    // The first side's calls set the number of fights, with at least one and at most five, one for
    // each skater position.
    s.FightCount = std::clamp(s.PenaltyCalled(1), 1, 5);
    PickFighters(game);
    return;
  }
  PickInvolvedPositions(game);
}

// Considers an instigator minor in 3 of 100 single fights, against the defending side.
// IsInstigator later relies on that side and on the flag set here.
void DecideInstigator(Game& game) {
  GameState& s = game.State;
  s.InstigatorPenalty = 0;
  if (game.League.Rules.FightInstigator == 0) return;
  const int d = ValidSide(s.DefenseSide), o = GameState::OtherSide(d);
  if (game.RandomInt(100) > 3 || s.PenaltyEvent != 2 || s.CurrentPlayResult != play::kPenalty || s.ResumeFlag != 0 ||
      s.PenaltyCalled(d) != 1 || s.PenaltyCalled(o) != 1 || s.DelayedPenaltyState != 0)
    return;
  for (int pos = 1; pos <= 6; ++pos) {
    const int slot = s.OnIce(d, pos);
    if (s.PenalisedPosition(d, pos) != 1 || slot <= 0 || slot > kRosterSlots) continue;
    const PlayerRecord& p = s.SidePlayers(d, slot);
    // One instigator minor per player and game; a player called often this
    // season is called again less readily.
    if (s.BoxCountsA(d, slot) != 0 || p.Byte61 > game.RandomInt(2)) continue;
    // An enforcer passes directly. For others the lower the sportsmanship, the likelier: a rating
    // of 1 passes on any draw, and a 9 in one of nine.
    if (p.Enforcer != 0 || p.Sports <= game.RandomInt(9)) {
      s.InstigatorPenalty = 1;
      s.ResumeFlag = 1;
      s.ExtraPenaltyMark(d, pos) = 1;
    }
  }
}

// Fixes the infraction of this play in advance, so that the play and the penalty tell the same
// story. The three presets are cleared first, and at most one is set again: interference in 3 of
// 10 cases, slashing in 2 and tripping in 5.
void SetInfractionPresets(Game& game) {
  GameState& s = game.State;
  s.PresetSlashing = s.PresetTripping = s.PresetInterference = 0;
  const PlayResultText& r = s.CurrentPlayResult;
  bool set = false;
  if (r == play::kTurnover || r == play::kTurnoverDefense || r == play::kTurnoverNeutral || r == play::kTurnoverRush) {
    set = game.RandomInt(50) == 1 && s.Skaters(ValidSide(s.DefenseSide)) > 3;
  } else if (r == play::kPenalty && s.PenaltyEvent == 0) {
    const double u = game.Rnd();
    if (game.RandomInt(3) == 1) {
      const bool a = game.RandomInt(3) == 1;
      // When the one in three fails, the era factor must lie below a random limit between 1.5 and
      // 2.5, so a low factor gets a preset more often.
      set = a || s.PenaltyEraFactor < 1.5 + u;
    }
  }
  if (!set) return;
  const int x = game.RandomInt(10);
  if (x <= 3) s.PresetInterference = 1;
  else if (x <= 5) s.PresetSlashing = 1;
  else s.PresetTripping = 1;
}

// Turns a penalty already called on the attacking side into a bench minor. It needs a line change
// by that side, no other special penalty, and then passes in 20 of 100 cases.
void DecideLineChangePenalty(Game& game) {
  GameState& s = game.State;
  const int o = ValidSide(s.OffenseSide);
  if (s.LineChangeCodes(1) + s.LineChangeCodes(2) == 0 || s.DelayedPenaltyState != 0 || s.PenaltyEvent != 0) return;
  if (s.PenaltyCalled(o) != 1 || s.LineChangeCodes(o) != 1 || s.GoaliePenaltyCalled != 0 || s.RandomEventFlag != 0 ||
      s.CurrentPlayResult != play::kPenalty)
    return;
  if (game.RandomInt(100) > 20) return;
  // A line change caught with too many men: a bench minor, served by the
  // forward on the ice who helps least in his own end.
  ++s.AuditPenaltyCount;
  s.LineChangePenalty = 1;
  s.DelayedPenaltyState = 0;
  // The offender marked earlier is dropped, since the team takes this penalty. The serving forward
  // is then the single mark on the side.
  for (int k = 1; k <= 6; ++k) s.PenalisedPosition(o, k) = 0;
  int serving = 0;
  int lowest = 999;
  for (int k = 1; k <= 3; ++k) {
    const int slot = s.OnIce(o, k);
    if (slot <= 0 || slot > kRosterSlots) continue;
    const int value = 2 * s.SidePlayers(o, slot).Defense;
    if (value < lowest) {
      lowest = value;
      serving = k;
    }
  }
  // With no forward on the ice, a defence position serves.
  if (serving == 0) serving = game.RandomInt(2) + 3;
  s.PenalisedPosition(o, serving) = 1;
}

// Lets the play go on after a foul by the defending side, in 90 of 100 eligible cases. The penalty
// result is replaced by a pass, turnover or shot, while the call itself waits in
// DelayedPenaltyState.
void StartDelayedPenalty(Game& game) {
  GameState& s = game.State;
  const int o = ValidSide(s.OffenseSide), d = GameState::OtherSide(o);
  PlayResultText& r = s.CurrentPlayResult;
  if (s.ManualEntry == 1 || s.ClockSeconds <= 90 || s.PenaltyExpirySeconds <= 20 || r != play::kPenalty ||
      s.Skaters(1) != s.Skaters(2) || s.PenaltyCalled(d) != 1 || s.PenaltyCalled(o) != 0 || s.GoaliePenaltyCalled != 0 ||
      s.DelayedPenaltyState != 0 || s.CurrentPlayCall == play::kClear || s.GoaliePulled(1) != 0 || s.GoaliePulled(2) != 0)
    return;
  if (game.RandomInt(100) > 90) return;
  s.DelayedPenaltyState = 1;
  s.DelayedPenaltyDescribed = 0;
  s.DelayedPenaltyPuckSide = o;
  s.DelayedPenaltySide = d;
  s.DelayedPenaltyKind = "HIT";
  // The play goes on: a pass, a turnover or a shot.
  r.assign(play::kResultPass);
  // Out of 100 delayed calls about 20 stay a pass, 64 become a turnover and 16 a shot. Shots
  // change the kind to MISC, which keeps DescribeDelayedPenalty from telling a hit.
  if (game.RandomInt(100) <= 80) {
    r.assign(play::kTurnover);
    if (game.RandomInt(100) <= 20) {
      s.DelayedPenaltyKind = "MISC";
      const int x = game.RandomInt(100);
      // Draws up to 30 are saves, 40 to 50 are blocks and the remaining 59 are misses.
      r.assign(x <= 30 ? play::kSave : (x >= 40 && x <= 50) ? play::kBlock : play::kMiss);
      const bool five = game.RandomInt(5) == 1;
      // One shot in five may become a goal by the goal chance: 0.10 becomes Int(10.5), so 10 of
      // 100. The draw sits behind the test and is not made for the other shots.
      if (five && game.RandomInt(100) <= static_cast<int>(Int(100 * s.GoalChance + 0.5))) r.assign(play::kGoal);
    }
  }
  // Needs the final result, since a block may just have been turned into a goal.
  if (r == play::kBlock) FindShotBlocker(game);
  if (r == play::kGoal) {
    // A goal wipes the delayed penalty out.
    s.PenaltyText.clear();
    s.PenaltyCalled(d) = 0;
  }
}

// Announces the delayed call once; DelayedPenaltyDescribed stops a second telling on the following
// plays. The penalised player's name is stored before the hit is described.
void DescribeDelayedPenalty(Game& game) {
  GameState& s = game.State;
  if (s.DelayedPenaltyState != 1 || s.DelayedPenaltyDescribed == 1) return;
  const int d = ValidSide(s.DelayedPenaltySide);
  s.AddSummaryLine("delayed penalty called against " + City(game, d));
  for (int p = 1; p <= 6; ++p) {
    if (s.PenalisedPosition(d, p) != 1) continue;
    s.PenalizedSlot = s.OnIce(d, p);
    s.PenalizedName = NameOf(s, d, s.PenalizedSlot);
  }
  if (s.DelayedPenaltyKind != "MISC") {
    // The hit is told before the delayed-penalty line, lead-in included.
    s.HitOnPlay = 1;
    // The pending mark is set to zero while the hit is described and restored afterwards, so the
    // description runs as if no delayed penalty were waiting.
    const int pending = s.PendingDelayedPenalty;
    s.PendingDelayedPenalty = 0;
    if (game.Services.Describe(game, Description::DescribeHit))
      s.PbpLineSide(std::clamp(s.PbpLineCount, 0, kPbpLineCapacity)) = s.OffenseSide;
    s.PendingDelayedPenalty = pending;
  }
  const int line = s.AddPbpLine("delayed penalty called", s.DelayedPenaltyKind != "MISC" ? s.OffenseSide : 0);
  s.PbpLineKind2(line) = 1;
  s.DelayedPenaltyDescribed = 1;
}

// Pulls the goalie of the side with the puck for an extra attacker while a penalty is delayed.
// Faceoffs, goals and nets that are already empty are left alone.
void AddDelayedPenaltyAttacker(Game& game) {
  GameState& s = game.State;
  const int o = ValidSide(s.DelayedPenaltyPuckSide);
  if (s.DelayedPenaltyState != 1 || play::IsFaceoffState(s.CurrentPlayState) || s.CurrentPlayResult == play::kGoal ||
      s.GoaliePulled(o) != 0 || s.OnIce(o, 6) <= 0)
    return;
  s.GoaliePulled(o) = 1;
  // The goalie's slot is saved before position 6 is cleared, as the position is about to be given
  // to a skater.
  s.StartingGoalieSlot(o) = static_cast<std::uint8_t>(s.OnIce(o, 6));
  s.OnIce(o, 6) = 0;
  s.LineMode(o) = 2;
  // Side is lent to ChooseExtraAttacker as its input and put back afterwards, so the caller's
  // value survives.
  const int keep = s.Side;
  s.Side = o;
  game.Services.ChooseExtraAttacker(game);
  s.Side = keep;
  // The position can still be empty if nobody was chosen, and then no line is written.
  if (s.OnIce(o, 6) > 0)
    s.AddPbpLine(Trim(s.SidePlayers(o, s.OnIce(o, 6)).ShortName.Text()) + " on as an extra attacker", o);
}

// Entry to the telling of a penalty. For a puck over the glass it first charges the attacking side
// and marks the carrier's position, because DescribePenalty assesses marked positions alone.
void DispatchPenalty(Game& game) {
  GameState& s = game.State;
  if (s.RandomEventFlag == 1) {
    // PLACEHOLDER (dump-or-clear narration): one line for the clear.
    const int o = ValidSide(s.OffenseSide);
    s.AddPbpLine(s.CarrierName + " clears it over the glass", o);
    s.PenaltyCalled(o) = 1;
    for (int p = 1; p <= 6; ++p)
      if (s.OnIce(o, p) == s.CarrierSlot && s.CarrierSlot > 0) s.PenalisedPosition(o, p) = 1;
  }
  DescribePenalty(game);
}

// May add a scrum after the whistle and, more rarely, roughing minors. These are settled
// completely here, with box time, statistics and summary, and do not pass through AssessOffender.
// Changes to how a minor is counted there have to be repeated here.
void CallRoughingAfterWhistle(Game& game, bool momentumChanged) {
  GameState& s = game.State;
  const LeagueRules& rules = game.League.Rules;
  const PlayResultText& r = s.CurrentPlayResult;
  // The number tests first: the texts are read only when none of them ends it.
  if (s.DelayedPenaltyState != 0 || s.PenaltyEvent != 0 || s.DumpOrClearDone == 1 || s.RandomEventFlag != 0 ||
      s.LineChangePenalty != 0 || rules.Minor == 0 || rules.Major == 0 || s.GoaliePulled(1) != 0 ||
      s.GoaliePulled(2) != 0 || s.CurrentPlayState == play::kPenaltyShot || s.NextZone == "ICING" || r == play::kPenalty)
    return;
  if (s.ManualEntry != 0) return;
  const bool faceoff = play::IsFaceoffState(s.CurrentPlayState) && game.RandomInt(25) == 1;
  const bool frozen = game.RandomInt(4) == 1 && r == play::kPuckFrozen;
  if (!(faceoff || momentumChanged || frozen)) return;
  // In the last ten seconds of the final period, or of overtime, no scrum starts.
  if (!(s.ClockSeconds > 10 || s.Period < rules.Periods)) return;
  // No roughing once a major or a misconduct has been given, nor during the
  // first half of a double minor.
  for (int side = 1; side <= 2; ++side)
    for (int slot = 1; slot <= kRosterSlots; ++slot)
      if (s.PenaltyKind(side, slot) >= 2) return;

  s.AfterWhistleScrum = 1;
  game.Services.Describe(game, Description::DescribeAfterWhistle);
  // Remembers the last line of the scrum before penalty lines are added; the offenders' positions
  // are stored against it below.
  const int m = s.PbpLineCount;
  // With an era factor of 1 this gives 2.5 x 2.8 = 7, so 7 scrums in 100 lead to penalties; with
  // two old teams it becomes 10.5.
  double chance = 2.5 * (1 + std::pow(s.PenaltyEraFactor, 1.4) * 1.8);
  {
    // Each team is held against its own limit between 1976 and 1995. A season before 1976 passes
    // on any draw, and one from 1995 on never does.
    const bool old1 = TeamOf(game, 1).SeasonYear < game.RandomInt(20) + 1975;
    const bool old2 = TeamOf(game, 2).SeasonYear < game.RandomInt(20) + 1975;
    if (old1 && old2) chance *= 1.5;
  }
  if (!(game.RandomInt(100) <= chance && s.Skaters(1) == 5 && s.Skaters(2) == 5 && r != play::kGoal &&
        s.PrevResult != play::kPenalty && s.DelayedPenaltyState == 0 && s.GoaliePenaltyCalled == 0 &&
        s.InstigatorPenalty == 0))
    return;

  const int o = ValidSide(s.OffenseSide);
  const int minutes = rules.MinorLength + 1;
  s.PenaltyMinutesCalled = minutes;
  s.PenaltyName = "roughing";
  s.Grudge = 1;
  s.PenaltyCalledLine = s.AddPbpLine("penalty called", o) - 1;
  // Indexed by side, so entry 0 is a filler that is not read.
  bool penalised[3] = {false, true, true};
  s.PenaltyEvent = 1;
  const int x = game.RandomInt(7);
  // Two draws of seven spare one side: a 1 spares side 1 and a 2 spares side 2. A lone minor is no
  // coincidental event, so PenaltyEvent goes back to 0.
  if (x == 1 || x == 2) {
    penalised[x == 1 ? 1 : 2] = false;
    s.PenaltyEvent = 0;
  }
  if (penalised[1] && penalised[2]) s.PenaltyCountThisPlay = 2;

  for (int side = 1; side <= 2; ++side) {
    if (!penalised[side]) continue;
    const int line = s.AddPbpLine("", side);
    // The offender: the less sporting the more likely, anybody after 30 tries;
    // a side with nobody on the ice is passed over.
    int q = 0, p = 0;
    // The limit of 100 tries ends the search when no skater is on the ice. Up to try 30 the
    // position is held against the draws, and after that the first occupied one is taken.
    for (int t = 1; t <= 100 && p == 0; ++t) {
      const int position = game.RandomInt(5);
      const int slot = s.OnIce(side, position);
      if (slot <= 0 || slot > kRosterSlots) continue;
      const int sports = s.SidePlayers(side, slot).Sports;
      const int d3 = game.RandomInt(3), d5 = game.RandomInt(5), d7 = game.RandomInt(7), d9 = game.RandomInt(9);
      // The net widens with the tries. A rating of 4 cannot pass the first five, then passes on a
      // 4 or 5 out of five, and later also on the draws of seven and nine.
      if (sports <= d3 || (t > 5 && sports <= d5) || (t > 10 && sports <= d7) || (t > 20 && sports <= d9) || t > 30) {
        q = position;
        p = slot;
      }
    }
    if (p == 0) continue;
    if (s.PenaltyEvent == 1) {
      s.CoincidentalPenalty(side, p) = 1;
      s.ScuffleFlag = 0;
      s.ShotVideoPending = 1;
      s.AfterWhistleScrum = 0;
      s.VideoFlags(side, GameState::ClampIndex(m, kPbpLineCapacity)) = q;
    }
    CountBothScopes(s, side, p, [&](StatLine& st, PlayerRecord& pr, int scope) {
      Bump(st.PIM, minutes);
      // The function runs for more than one scope. Counters that exist once for the game are tied
      // to a single scope, so they are not added twice.
      if (scope == 2) s.GameCounterD(side, p) += minutes == 4 ? 2 : 1;
      if (scope == 3) s.PenaltyMinutes(side) += minutes;
      if (minutes == 2) Bump(pr.MinorPenalties(scope), 1);
      if (minutes == 4) Bump(pr.MinorPenalties(scope), 2);
      if (minutes == 5) Bump(pr.MajorPenalties(scope), 1);
    });
    const PlayerRecord& player = s.SidePlayers(side, p);
    const std::string name = NameOf(s, side, p);
    std::string summary = TeamOf(game, side).Abbrev.Raw() + " " + name;
    if (s.CurrentGameKind != "E") summary += " (" + Num(player.Stats(2).PIM) + "),";
    summary += " " + Num(minutes) + ":00 - " + "roughing";
    s.AddPenaltySummary(summary);
    s.PenaltyText += " " + City(game, side) + " penalty to ";
    {
      const std::string number = Trim(player.UniformNumber.Text());
      if (!number.empty() && (Val(number) > 0 || number == "0" || number == "00"))
        s.PenaltyText += "  number " + number + " , ";
    }
    s.PenaltyText += Trim(player.FirstName.Text()) + " " + Trim(player.ShortName.Text()) + " , " + " , " + Str(minutes) +
                     " minutes for " + "roughing" + " ";
    // Into the box; coincidental minors are served by substitutes when the rules say so.
    s.PenaltySeconds(side, p) = rules.MinorLength * 60 + 60;
    s.NewPenaltyThisPlay(side, p) = 1;
    s.PenaltyKind(side, p) = 1;
    s.InBox(side, p) = 1;
    s.PenaltyState(side, p) = 0;
    // A substitute comes on when the rule allows it and the other side is penalised too. A lone
    // minor therefore leaves its side a skater short.
    const int substitute = rules.SubMinor != 0 && penalised[GameState::OtherSide(side)] ? 1 : 0;
    s.SubstituteServes(side, p) = substitute;
    s.MajorMark(side, p) = substitute;
    const std::string text = name + " " + Num(minutes) + ":00 - " + "roughing";
    // Fills the line that was added empty before the offender was known, so the text stands right
    // after the announcement or after the other side's line.
    s.PbpLines(line) = text;
    s.AddSummaryLine(text);
    if (side == 2) s.PbpLineKind(line) = 9;
  }
}

}  // namespace kvx
