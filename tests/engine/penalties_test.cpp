// Penalties: the infraction that is called, the assessment with its box time
// and statistics, and the penalty-box clock that lets players out again.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "EngineFixture.h"
#include "ScriptedDraws.h"
#include "engine/Penalties.h"
#include "engine/PenaltyBox.h"
#include "engine/PlayResolution.h"
#include "engine/PlayStates.h"
#include "platform/text/Basic.h"

namespace kvx::test {
namespace {

// ---------------------------------------------------------------- infraction

struct KindCase {
  // Also the trace label, so a failing row is named in the output.
  const char* name;
  // Goes in through PenaltyName, which ChoosePenaltyKind replaces with the infraction's name; the
  // severity itself is then expected in PenaltySeverity.
  std::string severity;
  // PenaltyEvent as the rows use it: 0 for an ordinary penalty, 1 for coincidental minors, 2 for a
  // fight.
  int event = 0;
  std::string state = "NEUTRAL-ZONE";
  // The offender's own Sports figure. The row with 10 turns a roughing into hooking, while the
  // late roughing row with 0 keeps it.
  int sports = 5;
  int hitOnPlay = 0;
  // Empty for a skater's penalty. Any other text also sets GoaliePenaltyCalled, and the severity
  // is then expected to be "minor".
  std::string goalieKind;
  // Decides what a goalie's "DELAY" becomes: with 2010 three draws give "delay of game", with 2000
  // a fourth draw picks another word, here "tripping".
  int offenseSeasonYear = 2010;
  // Listed in the order the code asks for them. R(v, n) is a draw of v out of n, so one draw more
  // or less in the code shifts all those behind it.
  std::vector<Draw> draws;
  std::string expected;
  // Expected value of Grudge afterwards. It stands last with a default, so rows that leave no
  // grudge can omit it.
  int grudge = 0;
};

// Each row scripts the draws of one path through the tables and compares the name, the severity
// and the grudge. For example 99 of 100 and 8 of 10 reach the rare "kneeing"; a next draw of 10
// out of 10 keeps the name, 9 turns it into "tripping", and one more draw follows either way.
TEST(ChoosePenaltyKind, NamesTheInfractionFromItsTables) {
  // Several rows share their draws and differ in one input, so that input alone explains the
  // result: the first two change only the play state, and 90 and 2 give "holding" or "goalie
  // interference".
  const std::vector<KindCase> cases = {
      {"holding band away from the net", "minor", 0, "NEUTRAL-ZONE", 5, 0, "", 2010, {R(90, 100), R(2, 10)}, "holding"},
      {"holding band in front of the net", "minor", 0, "OFFENSE-SHOOTER", 5, 0, "", 2010, {R(90, 100), R(2, 10)},
       "goalie interference"},
      {"late roughing", "minor", 0, "NEUTRAL-ZONE", 0, 0, "", 2010,
       {R(5, 100), R(1, 10), R(1, 3), R(1, 2), R(50, 100), R(1, 4), R(50, 100), R(50, 100)}, "roughing", 1},
      {"clean player's roughing becomes a hook", "minor", 0, "NEUTRAL-ZONE", 10, 0, "", 2010,
       {R(35, 100), R(2, 10), R(1, 2), R(50, 100), R(1, 4), R(50, 100), R(50, 100)}, "hooking"},
      {"coincidental minors are roughing", "minor", 1, "NEUTRAL-ZONE", 10, 0, "", 2010,
       {R(5, 100), R(2, 10), R(2, 10), R(2, 30)}, "roughing", 1},
      {"coincidental minors: unsportsmanlike", "minor", 1, "NEUTRAL-ZONE", 5, 0, "", 2010,
       {R(5, 100), R(2, 10), R(1, 10), R(2, 30)}, "unsportsmanlike conduct"},
      {"rare minor keeps its name one time in ten", "minor", 0, "NEUTRAL-ZONE", 5, 0, "", 2010,
       {R(99, 100), R(8, 10), R(10, 10), R(2, 10)}, "kneeing"},
      {"rare minor mostly becomes a trip", "minor", 0, "NEUTRAL-ZONE", 5, 0, "", 2010,
       {R(99, 100), R(8, 10), R(9, 10), R(2, 10)}, "tripping"},
      {"major table", "major", 0, "NEUTRAL-ZONE", 5, 0, "", 2010, {R(20, 100)}, "checking from behind", 1},
      {"boarding never survives a hit", "major", 0, "NEUTRAL-ZONE", 5, 1, "", 2010, {R(90, 100)}, "slashing", 1},
      {"a fight is fighting", "major", 2, "NEUTRAL-ZONE", 5, 0, "", 2010, {R(90, 100)}, "fighting"},
      {"double minor pair", "double minor", 0, "NEUTRAL-ZONE", 5, 0, "", 2010, {R(50, 100), R(1, 10), R(7, 10)},
       "cross checking\\roughing"},
      {"double minor", "double minor", 0, "NEUTRAL-ZONE", 5, 0, "", 2010, {R(50, 100), R(2, 10)}, "high sticking"},
      {"match", "match", 0, "NEUTRAL-ZONE", 5, 0, "", 2010, {}, "match"},
      {"goalie slashing", "minor", 0, "NEUTRAL-ZONE", 5, 0, "SLASHING", 2010, {R(5, 100), R(2, 10)}, "slashing", 1},
      {"old-era goalie delay draws its word", "minor", 0, "NEUTRAL-ZONE", 5, 0, "DELAY", 2000,
       {R(5, 100), R(2, 10), R(3, 5), R(2, 10)}, "tripping"},
      {"modern goalie delay", "minor", 0, "NEUTRAL-ZONE", 5, 0, "DELAY", 2010, {R(5, 100), R(2, 10), R(3, 5)},
       "delay of game"},
  };
  for (const KindCase& c : cases) {
    SCOPED_TRACE(c.name);
    EngineFixture f;
    GameState& s = *f.state;
    s.PenaltyName = c.severity;
    s.PenaltyEvent = c.event;
    s.CurrentPlayState = c.state;
    s.Period = 3;
    s.HitOnPlay = c.hitOnPlay;
    // Side and PlayerIndex name the offender, so the Sports figure has to go on this same player,
    // side 2 slot 1.
    s.Side = 2;
    s.PlayerIndex = 1;
    s.SidePlayers(2, 1).Sports = static_cast<std::uint8_t>(c.sports);
    s.GoaliePenaltyCalled = c.goalieKind.empty() ? 0 : 1;
    s.GoaliePenaltyKind = c.goalieKind;
    // The season year is set on team 10, the team of side 1, so side 1 must have the puck for the
    // year to count as the offense's.
    s.OffenseSide = 1;
    f.league->Teams(10).SeasonYear = static_cast<std::int16_t>(c.offenseSeasonYear);
    ScriptDraws(f.random, c.draws, true);
    ChoosePenaltyKind(f.game);
    EXPECT_EQ(s.PenaltyName, c.expected);
    EXPECT_EQ(s.PenaltySeverity, c.goalieKind.empty() ? c.severity : "minor");
    EXPECT_EQ(s.Grudge, c.grudge);
    // A path that stops drawing too early can still end on the right name; the count of unused
    // draws catches it.
    EXPECT_EQ(f.random.ScriptLeft(), 0u) << "every scripted draw is used";
  }
}

// ---------------------------------------------------------------- assessment

struct PenaltyFixture : EngineFixture {
  // Switches on the penalty rules that the assessment reads and leaves a play that has just ended
  // in a penalty, with side 1 in possession. An offender on side 2 is therefore a defender unless
  // a test changes the sides.
  PenaltyFixture() {
    LeagueRules& r = league->Rules;
    r.Minor = 1;
    // Lengths are codes, not minutes or seconds: the tests below see code 1 as 120 seconds for a
    // minor, 3 as 300 for a major and 2 as 600 for a misconduct.
    r.MinorLength = 1;  // 2:00
    r.Major = 1;
    r.MajorLength = 3;  // 5:00
    r.DoubleMinor = 1;
    r.MinorGoal = 1;
    r.Misc = 1;
    r.MiscConductLength = 2;  // 10:00
    // Names carry side and slot, so "Player21" in an expected text is side 2, slot 1. Only slots 1
    // to 6 get one; slot 6 is the goalie.
    for (int side = 1; side <= 2; ++side)
      for (int k = 1; k <= 6; ++k) state->SidePlayers(side, k).ShortName = "Player" + std::to_string(side) + std::to_string(k);
    state->CurrentPlayResult = "PENALTY";
    state->CurrentPlayState = "NEUTRAL-ZONE";
    state->OffenseSide = 1;
    state->DefenseSide = 2;
    state->PlaySide = 1;
    state->FaceoffDone = 2;
    state->SkatersOnUnit = 5;
  }
  // A reference to the live record, so a statistic read after a call shows what that call added;
  // const keeps the checks from changing it.
  const PlayerRecord& P(int side, int slot) { return state->SidePlayers(side, slot); }
};

// Draws of one ordinary offender on the defending side, up to the infraction
// "hooking": major chance (u, year, per-mille draw), double-minor chance (u, d).
std::vector<Draw> MinorDraws(int perMille, int doubleDraw) {
  // With 500 per mille there is no major and with 1 there is one; with 50 of 100 the penalty stays
  // a single minor and with 1 it becomes a double minor.
  return {U(0.99), R(1, 10), R(perMille, 1000), U(0.99), R(doubleDraw, 100)};
}
// The script is used from front to back, so pieces must be appended in the order the code reaches
// them: severity, infraction, then misconduct.
void Append(std::vector<Draw>& a, const std::vector<Draw>& b) { a.insert(a.end(), b.begin(), b.end()); }
// Gives "hooking" only for an ordinary minor. With PenaltyEvent 1 the same two draws are followed
// by further ones for the coincidental words.
const std::vector<Draw> kHooking = {R(5, 100), R(2, 10)};
// The misconduct row below uses the same six draws with a first u of 0.0 and 1 instead of 2 out of
// 30, and then needs a seventh.
const std::vector<Draw> kNoMisconduct = {U(0.99), U(0.99), U(0.99), R(2, 30), R(2, 500), R(2, 5)};

// Follows one offender, side 2 slot 1, from the severity draws to the box, his statistics, the
// side's minutes and the summary line. The minutes are those charged, so a minor with a misconduct
// gives 2 + 10 = 12, and a double minor counts as two minors of 2 minutes.
TEST(DescribePenalty, AssessesSeverityBoxAndStatistics) {
  struct Case {
    const char* name;
    std::vector<Draw> draws;
    // Goes into SportsmanshipRates at the offender's slot; only the misconduct row raises it above
    // 0.
    double sportsmanship = 0;
    // PenaltyKind codes seen in these tests: 1 minor, 2 major, 3 major with a misconduct, 4 minor
    // with a misconduct, 5 double minor. The box clock treats them differently, so they are not
    // interchangeable.
    int kind, seconds, misconductSeconds, pim, teamMinutes, minors, majors, misconducts;
    std::string summary;
  };
  std::vector<Draw> minor = MinorDraws(500, 50);
  Append(minor, kHooking);
  Append(minor, kNoMisconduct);
  std::vector<Draw> doubleMinor = MinorDraws(500, 1);
  Append(doubleMinor, {R(50, 100), R(2, 10)});  // high sticking
  Append(doubleMinor, kNoMisconduct);
  // 1 of 1000 makes it a major and 20 of 100 names it "checking from behind". The 2 of 3 that
  // follows leaves out the misconduct, which 1 of 3 brings in the next test.
  std::vector<Draw> major = {U(0.99), R(1, 10), R(1, 1000), R(20, 100), R(2, 3), R(2, 50), R(3, 3)};
  std::vector<Draw> misconduct = MinorDraws(500, 50);
  Append(misconduct, kHooking);
  Append(misconduct, {U(0.0), U(0.99), U(0.99), R(1, 30), R(2, 500), R(2, 5), R(7, 10)});
  const std::vector<Case> cases = {
      {"minor", minor, 0, 1, 120, 0, 2, 2, 1, 0, 0, "BRX Player21 (2), 2:00 - hooking"},
      {"double minor", doubleMinor, 0, 5, 240, 0, 4, 4, 2, 0, 0, "BRX Player21 (4), 4:00 - high sticking"},
      {"major", major, 0, 2, 300, 0, 5, 5, 0, 1, 0, "BRX Player21 (5), 5:00 - checking from behind"},
      {"minor with a ten-minute misconduct", misconduct, 5, 4, 120, 600, 12, 12, 1, 0, 1,
       "BRX Player21 (12), 2:00/10:00 - hooking + misconduct"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PenaltyFixture f;
    GameState& s = *f.state;
    // PenaltyCalled counts the side's offenders and PenalisedPosition marks their places on the
    // ice; both are needed. In this fixture slot k stands at place k, so index 1 means the same
    // skater in either table.
    s.PenaltyCalled(2) = 1;
    s.PenalisedPosition(2, 1) = 1;
    s.SportsmanshipRates(1, 2, 1) = c.sportsmanship;
    ScriptDraws(f.random, c.draws, false);
    DescribePenalty(f.game);
    EXPECT_EQ(s.InBox(2, 1), 1);
    EXPECT_EQ(s.OnIce(2, 1), 0) << "off to the box";
    EXPECT_EQ(s.PenaltyKind(2, 1), c.kind);
    EXPECT_EQ(s.PenaltySeconds(2, 1), c.seconds);
    EXPECT_EQ(s.MisconductSeconds(2, 1), c.misconductSeconds);
    EXPECT_EQ(s.PenaltyState(2, 1), -99) << "the new penalty does not run in this play";
    // Only a plain major sets the mark, which the box helper further down copies for its own
    // majors.
    EXPECT_EQ(s.MajorMark(2, 1), c.kind == 2 ? 1 : 0);
    EXPECT_EQ(s.SubstituteServes(2, 1), 0);
    EXPECT_EQ(f.P(2, 1).Stats(2).PIM, c.pim);
    EXPECT_EQ(f.P(2, 1).Stats(3).PIM, c.pim);
    EXPECT_EQ(s.PenaltyMinutes(2), c.teamMinutes);
    EXPECT_EQ(s.PenaltyMinutes(1), 0);
    EXPECT_EQ(f.P(2, 1).MinorPenalties(3), c.minors);
    EXPECT_EQ(f.P(2, 1).MajorPenalties(3), c.majors);
    EXPECT_EQ(f.P(2, 1).Misconducts(3), c.misconducts);
    ASSERT_EQ(s.PenaltySummaryCount, 1);
    EXPECT_EQ(s.PenaltySummary(1), c.summary);
    ASSERT_EQ(s.PlayLogCount, 1);
    EXPECT_EQ(Trim(s.PlayLog(1).Event()), "Penalty");
    EXPECT_EQ(s.CurrentPlayState, "FACEOFF-DEFENSE-2-1") << "faceoff in the penalised side's zone";
    EXPECT_EQ(s.OffenseSide, 1);
  }
}

// A rough major with a misconduct: a forward serves the major; the writer's
// mark at the offender's place makes it a game misconduct, with the rule on a
// full one that may bring a suspension.
TEST(DescribePenalty, RoughMajorMisconductFollowsTheMarkAtTheOffendersPlace) {
  struct Case {
    const char* name;
    // The mark is written for the offender's place; the other two are league rules. Together they
    // decide between ten minutes, a game misconduct and a suspension.
    int mark, gameMisconductRule, susp;
    // Reached only with suspensions on. 60 of 100 suspends and 61 spares him; when suspended, one
    // more draw of 2 out of 3 gives the two games.
    std::vector<Draw> suspensionDraws;
    // boxStatus serves twice, as the expected PlayerBoxStatus and as the games suspended, since
    // both must hold the same number.
    int misconductSeconds, flag, unavailable, pim, misconducts, gameMisconducts, boxStatus;
    std::string summary, suspension;
  };
  // The minutes show whether the misconduct was timed: 5 + 10 = 15 with misconduct seconds, 5
  // alone when the mark meets a switched-off rule. That last case still counts as a game
  // misconduct and still sets the flag, but leaves Unavailable at 0.
  const std::vector<Case> cases = {
      {"no mark: ten minutes", 0, 1, 0, {}, 600, 0, 0, 15, 1, 0, 0,
       "BRX Player21 (15), 5:00/10:00 - checking from behind/misconduct", ""},
      {"mark with the rule: game misconduct", 1, 1, 0, {}, 600, 1, 1, 15, 0, 1, 0,
       "BRX Player21 (15), 5:00/GAME - checking from behind/misconduct", ""},
      {"mark without the rule: out, no misconduct time", 1, 0, 0, {}, 0, 1, 0, 5, 0, 1, 0,
       "BRX Player21 (5), 5:00 - checking from behind/misconduct", ""},
      {"mark with suspensions on: two games", 1, 1, 1, {R(2, 25), R(10, 10), R(60, 100), R(2, 3)}, 600, 1, 1, 15, 0, 1, 2,
       "BRX Player21 (15), 5:00/GAME - checking from behind/misconduct", "BRX Player21(2)"},
      {"mark with suspensions on: the draw spares him", 1, 1, 1, {R(2, 25), R(10, 10), R(61, 100)}, 600, 1, 1, 15, 0, 1, 0,
       "BRX Player21 (15), 5:00/GAME - checking from behind/misconduct", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PenaltyFixture f;
    GameState& s = *f.state;
    f.league->Rules.GameMisconduct = static_cast<std::uint8_t>(c.gameMisconductRule);
    f.league->Rules.Susp = static_cast<std::uint8_t>(c.susp);
    f.league->Rules.SuspLength = 1;  // up to three games
    f.league->Rules.MaxSports = 5;
    s.PenaltyCalled(2) = 1;
    s.PenalisedPosition(2, 1) = 1;
    s.MisconductMark(2, 1) = c.mark;
    s.MisconductMark(2, 2) = 1;  // another place's mark is not his
    // Major "checking from behind", then the misconduct (1 in 3, the player's
    // sportsmanship) and its infraction drawn again.
    std::vector<Draw> draws = {U(0.99), R(1, 10), R(1, 1000), R(20, 100), R(1, 3), R(2, 50), R(1, 3), R(1, 10)};
    // The suspension is drawn after the misconduct's infraction, so its draws go last; for rows
    // without suspensions this adds nothing.
    Append(draws, c.suspensionDraws);
    ScriptDraws(f.random, draws, false);
    DescribePenalty(f.game);
    EXPECT_EQ(s.MisconductSeconds(2, 1), c.misconductSeconds);
    EXPECT_EQ(s.MisconductFlag(2, 1), c.flag);
    EXPECT_EQ(s.Unavailable(2, 1), c.unavailable);
    EXPECT_EQ(s.PenaltyKind(2, 1), 3);
    EXPECT_EQ(s.MisconductCalled, 1);
    EXPECT_EQ(f.P(2, 1).Stats(3).PIM, c.pim);
    EXPECT_EQ(s.PenaltyMinutes(2), c.pim);
    EXPECT_EQ(f.P(2, 1).Misconducts(3), c.misconducts);
    EXPECT_EQ(f.P(2, 1).GameMisconducts(3), c.gameMisconducts);
    EXPECT_EQ(s.PlayerBoxStatus(2, 1), c.boxStatus);
    EXPECT_EQ(f.P(2, 1).GamesSuspended, c.boxStatus);
    EXPECT_EQ(s.SuspensionText, c.suspension);
    ASSERT_EQ(s.PenaltySummaryCount, 1);
    EXPECT_EQ(s.PenaltySummary(1), c.summary);
    // The forward with the lowest defence serves the major.
    EXPECT_EQ(s.ServedBy(2, 2), 1);
    // The major's time sits on slot 2 while the offender at slot 1 keeps the misconduct seconds
    // and is charged with all the minutes.
    EXPECT_EQ(s.InBox(2, 2), 1);
    EXPECT_EQ(s.PenaltySeconds(2, 2), 300);
  }
}

// With both sides penalised the writer marks who may also get a misconduct
// and, with the rule on, a game misconduct, each at his on-ice place.
TEST(DecideCoincidentalMarks, MarksPlacesInOrderOfSideAndPosition) {
  PenaltyFixture f;
  GameState& s = *f.state;
  f.league->Rules.GameMisconduct = 1;
  // Both sides need a penalty for marks to be drawn; the second fixture below has only one and
  // must come out unmarked.
  s.PenaltyCalled(1) = s.PenaltyCalled(2) = 1;
  s.OnIce(1, 4) = 0;  // an empty place draws nothing
  // This rate is what makes a 1 of 3 count at side 2, place 3. Place 5 gets the same first three
  // draws without a rate and stays unmarked.
  s.FightRates(1, 2, 3) = 20;
  std::vector<Draw> draws;
  // The script is built in the order the code visits the places, side 1 before side 2 and places 1
  // to 6. A place that gets no mark uses three draws and a marked one a fourth, for the game
  // misconduct, so a wrong decision at one place also upsets those after it.
  for (int side = 1; side <= 2; ++side) {
    for (int p = 1; p <= 6; ++p) {
      if (side == 1 && p == 4) continue;
      if (side == 1 && p == 1) {
        // 7 of 100 is the last value that marks, as the 8 used elsewhere shows, and 20 is the last
        // that adds a game misconduct, since 21 below does not.
        Append(draws, {R(7, 100), U(0.5), R(2, 3), R(20, 100)});  // 1 in 14, then a game misconduct
      } else if (side == 2 && p == 3) {
        Append(draws, {R(8, 100), U(0.5), R(1, 3), R(21, 100)});  // a fighter's rate; no game misconduct
      } else if (side == 2 && p == 5) {
        Append(draws, {R(8, 100), U(0.5), R(1, 3)});  // the 1-in-3 draw without the rate
      } else {
        Append(draws, {R(8, 100), U(0.0), R(2, 3)});
      }
    }
  }
  ScriptDraws(f.random, draws, true);
  DecideCoincidentalMarks(f.game);
  EXPECT_EQ(f.random.ScriptLeft(), 0u);
  for (int side = 1; side <= 2; ++side) {
    for (int p = 1; p <= 6; ++p) {
      SCOPED_TRACE(std::to_string(side) + "/" + std::to_string(p));
      // Two places get the extra mark, but only side 1, place 1 also gets the misconduct mark, so
      // the two tables have to be checked apart.
      const bool extra = (side == 1 && p == 1) || (side == 2 && p == 3);
      EXPECT_EQ(s.ExtraPenaltyMark(side, p), extra ? 1 : 0);
      EXPECT_EQ(s.MisconductMark(side, p), side == 1 && p == 1 ? 1 : 0);
    }
  }

  // One side penalised: no marks and no draws.
  PenaltyFixture g;
  g.state->PenaltyCalled(1) = 1;
  ScriptDraws(g.random, {}, true);
  DecideCoincidentalMarks(g.game);
  for (int p = 1; p <= 6; ++p) EXPECT_EQ(g.state->ExtraPenaltyMark(1, p), 0);
}

// The scripted 1 of 1000 and 1 of 100 would make a lone offender's penalty a major or a double
// minor. Here both must stay minors of 120 seconds, and the SubMinor rule changes nothing but
// whether a substitute serves.
TEST(DescribePenalty, CoincidentalMinorsBoxBothWithoutSubstitutesByDefault) {
  for (int subMinor : {0, 1}) {
    SCOPED_TRACE("SubMinor " + std::to_string(subMinor));
    PenaltyFixture f;
    GameState& s = *f.state;
    f.league->Rules.SubMinor = static_cast<std::uint8_t>(subMinor);
    s.PenaltyEvent = 1;
    s.PenaltyCalled(1) = s.PenaltyCalled(2) = 1;
    s.PenalisedPosition(1, 4) = s.PenalisedPosition(2, 2) = 1;
    // Per offender: major chance (always 0 for coincidental minors), double-minor
    // chance, the minor table and the coincidental words.
    std::vector<Draw> one = {U(0.99), R(1, 10), R(1, 1000), U(0.99), R(1, 100), R(5, 100), R(2, 10), R(2, 10), R(2, 30)};
    // One set of nine draws for each offender, eighteen in all, as each penalty is assessed in
    // full before the next.
    std::vector<Draw> both = one;
    Append(both, one);
    ScriptDraws(f.random, both, false);
    DescribePenalty(f.game);
    for (auto [side, slot] : {std::pair{1, 4}, std::pair{2, 2}}) {
      EXPECT_EQ(s.InBox(side, slot), 1);
      EXPECT_EQ(s.PenaltyKind(side, slot), 1) << "never a major or a double minor";
      EXPECT_EQ(s.PenaltySeconds(side, slot), 120);
      EXPECT_EQ(s.CoincidentalPenalty(side, slot), 1);
      // The rule's value carries straight over: 0 leaves the offender's time counting against his
      // side, 1 has a substitute serve.
      EXPECT_EQ(s.SubstituteServes(side, slot), subMinor);
      EXPECT_EQ(f.P(side, slot).Stats(3).PIM, 2);
      EXPECT_EQ(s.PenaltyMinutes(side), 2);
    }
    EXPECT_EQ(s.PenaltySummaryCount, 2);
  }
}

// Splits one penalty over two players: the marked skater, slot 3, sits the 120 seconds, while the
// 2 minutes go to the goalie, slot 6, in his statistics and in the summary. Charging the player in
// the box would be wrong here.
TEST(DescribePenalty, GoaliePenaltyIsServedByTheMarkedSkaterAndChargedToTheGoalie) {
  PenaltyFixture f;
  GameState& s = *f.state;
  s.GoaliePenaltyCalled = 1;
  s.GoaliePenaltyKind = "DELAY";
  s.PenaltyCalled(2) = 1;
  s.PenalisedPosition(2, 3) = 1;
  ScriptDraws(f.random,
              {R(2, 10),                                                    // lead-in: sends it out
               U(0.99), R(1, 10), R(1, 1000), U(0.99), R(1, 100),           // never a major or a double minor
               R(5, 100), R(2, 10), R(3, 5)},                               // infraction
              false);
  DescribePenalty(f.game);
  EXPECT_EQ(s.InBox(2, 3), 1);
  EXPECT_EQ(s.PenaltySeconds(2, 3), 120);
  EXPECT_EQ(s.InBox(2, 6), 0) << "the goalie stays in net";
  EXPECT_EQ(f.P(2, 6).Stats(3).PIM, 2);
  EXPECT_EQ(f.P(2, 3).Stats(3).PIM, 0);
  EXPECT_EQ(s.PenaltyMinutes(2), 2);
  EXPECT_EQ(s.PenaltySummary(1), "BRX Player26 (2), 2:00 - delay of game");
  // The line's number depends on how many lines the play wrote before it, so the whole text is
  // searched instead of one index.
  bool serverLine = false;
  for (int i = 1; i <= s.PbpLineCount; ++i) serverLine = serverLine || s.PbpLines(i) == "Player23 will serve the 2 minutes";
  EXPECT_TRUE(serverLine);
}

// The offender leaves the game without box time and slot 2 sits a five-minute major for him. The
// side's 15 minutes are the offender's 10 and those 5, but the 5 appear in no personal PIM: the
// server's stays 0.
TEST(DescribePenalty, MatchPenaltyRemovesTheOffenderAndBoxesATeammateForFiveMinutes) {
  PenaltyFixture f;
  GameState& s = *f.state;
  f.league->Rules.Match = 1;
  s.PenaltyCalled(2) = 1;
  s.PenalisedPosition(2, 1) = 1;
  ScriptDraws(f.random,
              {U(0.99), R(1, 10), R(1, 1000),              // a major
               R(1, 2), U(0.99), U(0.99), U(0.99), R(1, 5),  // that is a match penalty
               R(3, 5), R(1, 10), R(1, 10)},                 // the victim and the words of the lines
              false);
  DescribePenalty(f.game);
  EXPECT_EQ(s.MatchPenaltyCalled, 1);
  EXPECT_EQ(s.Unavailable(2, 1), 1);
  EXPECT_EQ(s.InBox(2, 1), 0);
  EXPECT_EQ(s.PenaltySeconds(2, 1), 0);
  EXPECT_EQ(s.OnIce(2, 1), 0) << "out of the game, off the ice";
  EXPECT_EQ(s.InBox(2, 2), 1) << "the first unmarked skater of equal defence serves";
  EXPECT_EQ(s.PenaltySeconds(2, 2), 300);
  EXPECT_EQ(s.MajorMark(2, 2), 1);
  EXPECT_EQ(s.SubstituteServes(2, 2), 0);
  EXPECT_EQ(f.P(2, 1).Stats(3).PIM, 10);
  EXPECT_EQ(f.P(2, 2).Stats(3).PIM, 0);
  EXPECT_EQ(s.PenaltyMinutes(2), 15);
  EXPECT_EQ(f.P(2, 1).MatchPenalties(3), 1);
  EXPECT_EQ(s.PenaltySummary(1), "BRX Player21 (10), 10:00 - match");
  // The victim comes from the draw of 3 out of 5, which is slot 3 of the other side, hence
  // Player13.
  bool cheapShot = false;
  for (int i = 1; i <= s.PbpLineCount; ++i) cheapShot = cheapShot || s.PbpLines(i) == "Player21(0) took a cheap shot at Player13(0)!";
  EXPECT_TRUE(cheapShot);
}

// The rows walk down one chain of draws. 91 of 100 stops play at once and 90 lets it go on; then
// 81 gives a pass, while a lower draw goes on to the next test, where 21 gives a turnover and 20 a
// shot. The shot's own draws settle on a save, a miss or a goal.
TEST(StartDelayedPenalty, ThePlayGoesOnUntilThePenalisedSideTouchesThePuck) {
  struct Case {
    const char* name;
    // With 80 seconds left the whistle goes without a single draw, so that row's script is empty.
    long clock;
    std::vector<Draw> draws;
    std::string result;
    // Expected DelayedPenaltyState: 1 while the call waits, 0 when it is made at once.
    int state;
    // Expected PenaltyCalled for side 2. It stays 1 through a delayed call and drops to 0 only in
    // the goal row.
    int calledOnDefence;
  };
  const Case cases[] = {
      {"called at once one time in ten", 1000, {R(91, 100)}, "PENALTY", 0, 1},
      {"too late in the period", 80, {}, "PENALTY", 0, 1},
      {"a pass", 1000, {R(90, 100), R(81, 100)}, "PASS", 1, 1},
      {"a turnover", 1000, {R(1, 100), R(80, 100), R(21, 100)}, "TO", 1, 1},
      {"a save", 1000, {R(1, 100), R(1, 100), R(20, 100), R(30, 100), R(2, 5)}, "SAVE", 1, 1},
      {"a miss", 1000, {R(1, 100), R(1, 100), R(20, 100), R(35, 100), R(2, 5)}, "MISS", 1, 1},
      {"a goal wipes the penalty out", 1000, {R(1, 100), R(1, 100), R(20, 100), R(60, 100), R(1, 5), R(10, 100)}, "GOAL",
       1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PenaltyFixture f;
    GameState& s = *f.state;
    s.ClockSeconds = c.clock;
    s.PenaltyCalled(2) = 1;
    s.GoalChance = 0.1;
    // Must not be empty, or the check that a goal clears the text would pass without anything
    // being cleared.
    s.PenaltyText = "spoken";
    ScriptDraws(f.random, c.draws, true);
    StartDelayedPenalty(f.game);
    EXPECT_EQ(s.CurrentPlayResult, c.result);
    EXPECT_EQ(s.DelayedPenaltyState, c.state);
    EXPECT_EQ(s.PenaltyCalled(2), c.calledOnDefence);
    // The side and puck fields are checked only while a call waits. A pass or turnover is noted as
    // "HIT", a save, miss or goal as "MISC".
    if (c.state == 1) {
      EXPECT_EQ(s.DelayedPenaltySide, 2);
      EXPECT_EQ(s.DelayedPenaltyPuckSide, 1);
      EXPECT_EQ(s.DelayedPenaltyKind, c.result == "PASS" || c.result == "TO" ? "HIT" : "MISC");
    }
    if (c.result == "GOAL") {
      EXPECT_EQ(s.PenaltyText, "");
    }
    EXPECT_EQ(f.random.ScriptLeft(), 0u);
  }
}

// Enters the delayed state directly instead of playing up to it. The extra skater takes place 6,
// the goalie's, and the goalie's slot 6 is kept in StartingGoalieSlot.
TEST(StartDelayedPenalty, TheSideWithThePuckPullsItsGoalieForAnExtraAttacker) {
  PenaltyFixture f;
  GameState& s = *f.state;
  // The fixture names only slots 1 to 6, so slot 7 has to be made a player of side 1's team with a
  // position before he can be sent on.
  PlayerRecord& extra = s.SidePlayers(1, 7);
  extra.Team = 10;
  extra.Position(1) = 1;
  extra.ShortName = "Spare";
  s.DelayedPenaltyState = 1;
  s.DelayedPenaltyPuckSide = 1;
  s.CurrentPlayResult = "PASS";
  s.CurrentPlayState = "OFFENSE-ZONE";
  AddDelayedPenaltyAttacker(f.game);
  EXPECT_EQ(s.GoaliePulled(1), 1);
  EXPECT_EQ(s.StartingGoalieSlot(1), 6);
  EXPECT_EQ(s.OnIce(1, 6), 7);
  EXPECT_EQ(s.LineMode(1), 2);
  EXPECT_EQ(s.LastPbpLine(), "Spare on as an extra attacker");
}

// Uses seeded draws instead of a script, because the rule must hold whatever is drawn; 30 seeds
// give it many chances to fail.
TEST(PickInvolvedPositions, NeverPicksASkaterAlreadyInTheBoxAndMarksDifferentSkaters) {
  for (std::uint64_t seed = 1; seed <= 30; ++seed) {
    PenaltyFixture f;
    GameState& s = *f.state;
    f.random.Seed(seed);
    s.PenaltyCalled(2) = 2;
    s.PenaltySeconds(2, 3) = 50;  // still serving a penalty
    // Slot 3 gets the same weight as the others, so only his running penalty can keep him out.
    // Four candidates remain for two marks.
    for (int k = 1; k <= 5; ++k) s.InvolveWeight(1, 2, k) = 2;
    PickInvolvedPositions(f.game);
    // Counting marks also shows that the two are different skaters: choosing the same one twice
    // would leave a count of 1.
    int marked = 0;
    for (int k = 1; k <= 6; ++k) marked += s.PenalisedPosition(2, k);
    EXPECT_EQ(marked, 2);
    EXPECT_EQ(s.PenalisedPosition(2, 3), 0);
    EXPECT_EQ(s.PenalisedPosition(2, 6), 0) << "the goalie is not a candidate";
  }
}

// ---------------------------------------------------------------- box clock

struct BoxFixture : PenaltyFixture {
  // Puts (side, slot) in the box with a running penalty, off the ice.
  void Box(int side, int slot, int kind, int seconds) {
    // Sets by hand what an assessment would leave behind, so the clock tests need no draws for it.
    // PenaltyState is not touched, which lets the time run from the next play.
    GameState& s = *state;
    s.InBox(side, slot) = 1;
    s.PenaltyKind(side, slot) = kind;
    s.PenaltySeconds(side, slot) = seconds;
    s.MajorMark(side, slot) = kind == 2 ? 1 : 0;
    // OnIce holds slots by place, so the skater is looked up by value. The 0 left behind is the
    // gap the clock fills when he returns.
    for (int k = 1; k <= 6; ++k)
      if (s.OnIce(side, k) == slot) s.OnIce(side, k) = 0;
    s.Skaters(side) -= 1;
  }
  // PlayTime is what the clock takes off, and the result and the state after the play tell it
  // about goals and stoppages. Calls in a row act as successive plays on the same boxes.
  void Play(double seconds, const std::string& result, const std::string& nextState) {
    state->PlayTime = seconds;
    state->CurrentPlayResult = result;
    state->CurrentPlayState = nextState;
    RunPenaltyBoxClock(game);
  }
};

// 120 - 70 leaves 50, and the second play uses exactly those 50: reaching 0 is enough to let him
// out, without waiting for a stoppage.
TEST(PenaltyBoxClock, AMinorEndsAfterTwoMinutesOfPlayAndTheSkaterComesBack) {
  BoxFixture f;
  GameState& s = *f.state;
  f.Box(2, 2, 1, 120);
  f.Play(70, "PASS", "OFFENSE-ZONE");
  EXPECT_EQ(s.InBox(2, 2), 1);
  EXPECT_EQ(s.PenaltySeconds(2, 2), 50);
  f.Play(50, "PASS", "OFFENSE-ZONE");
  EXPECT_EQ(s.InBox(2, 2), 0);
  EXPECT_EQ(s.PenaltySeconds(2, 2), 0);
  EXPECT_EQ(s.OnIce(2, 2), 2) << "back in the gap his penalty left";
  EXPECT_EQ(s.LastPbpLine(), "Player22 is back on the ice (BRX)");
  EXPECT_EQ(s.PbpNote(s.PbpLineCount), "Brixton returns to full strength , ");
  EXPECT_EQ(s.ReturnedFromBox(2), 1);
}

TEST(PenaltyBoxClock, APenaltyCalledInThisPlayDoesNotRunYet) {
  BoxFixture f;
  GameState& s = *f.state;
  f.Box(2, 2, 1, 120);
  // The mark DescribePenalty leaves on a fresh penalty. It keeps the 40 seconds of the play that
  // caused the penalty from being taken off.
  s.PenaltyState(2, 2) = -99;
  f.Play(40, "PASS", "OFFENSE-ZONE");
  EXPECT_EQ(s.PenaltySeconds(2, 2), 120);
}

// Every row has a ten-second play. Without the goal's effect 80 becomes 70 and 200 becomes 190;
// the double minor instead drops to 120 and changes from kind 5 to kind 1, as only its second half
// is left.
TEST(PenaltyBoxClock, PowerPlayGoalEndsMinorsButNotMajors) {
  struct Case {
    const char* name;
    int kind, seconds, minorGoal;
    // kindAfter is 1 even for the minor that ends: release clears the box flag and the seconds but
    // leaves the kind standing, so the kind alone does not show that someone is in the box.
    int inBox, secondsAfter, kindAfter;
  };
  const Case cases[] = {
      {"minor ends", 1, 80, 1, 0, 0, 1},
      {"minor stays when the rule is off", 1, 80, 0, 1, 70, 1},
      {"major runs on", 2, 200, 1, 1, 190, 2},
      {"double minor loses its first half", 5, 200, 1, 1, 120, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BoxFixture f;
    GameState& s = *f.state;
    f.league->Rules.MinorGoal = static_cast<std::uint8_t>(c.minorGoal);
    f.Box(2, 2, c.kind, c.seconds);
    // The goal must be against the boxed side, since only a power-play goal ends a minor.
    s.ConcedingSide = 2;
    f.Play(10, "GOAL", "FACEOFF-CENTER-1");
    EXPECT_EQ(s.InBox(2, 2), c.inBox);
    EXPECT_EQ(s.PenaltySeconds(2, 2), c.secondsAfter);
    EXPECT_EQ(s.PenaltyKind(2, 2), c.kindAfter);
  }
}

// The shorter penalty is given to the higher slot, so ending the first one found would fail. Slot
// 2 keeps 100 - 5 = 95.
TEST(PenaltyBoxClock, OfTwoMinorsThePowerPlayGoalEndsTheOneWithLessTimeLeft) {
  BoxFixture f;
  GameState& s = *f.state;
  f.Box(2, 2, 1, 100);
  f.Box(2, 4, 1, 60);
  s.ConcedingSide = 2;
  f.Play(5, "GOAL", "FACEOFF-CENTER-1");
  EXPECT_EQ(s.InBox(2, 4), 0);
  EXPECT_EQ(s.InBox(2, 2), 1);
  EXPECT_EQ(s.PenaltySeconds(2, 2), 95);
}

TEST(PenaltyBoxClock, MajorEndsByTimeAndCoincidentalPenaltiesEndTogether) {
  BoxFixture f;
  GameState& s = *f.state;
  f.Box(1, 2, 2, 30);
  // Leaves 10 of the 30 seconds, so the major must still hold here and end within the next play.
  f.Play(20, "PASS", "NEUTRAL-ZONE");
  EXPECT_EQ(s.InBox(1, 2), 1);
  f.Play(20, "PASS", "NEUTRAL-ZONE");
  EXPECT_EQ(s.InBox(1, 2), 0) << "a major that left his side short ends with its time";
  EXPECT_EQ(s.MajorMark(1, 2), 0);

  BoxFixture g;
  GameState& t = *g.state;
  g.Box(1, 3, 1, 20);
  g.Box(2, 3, 1, 20);
  t.CoincidentalPenalty(1, 3) = t.CoincidentalPenalty(2, 3) = 1;
  t.SubstituteServes(1, 3) = t.SubstituteServes(2, 3) = 1;
  // Box took a skater off each side, but with substitutes serving both sides play at five, so the
  // count is put back.
  t.Skaters(1) = t.Skaters(2) = 5;
  // 25 seconds outlast both 20-second minors, and the play ends in a stoppage with a faceoff.
  g.Play(25, "ICING", "FACEOFF-DEFENSE-1-1");
  EXPECT_EQ(t.InBox(1, 3), 0);
  EXPECT_EQ(t.InBox(2, 3), 0);
}

// The 40-second play passes the 30 seconds of the minor by 10, and those count at once: 600 - 10 =
// 590. He stays in the box and off the ice, but from now on a substitute plays in his place.
TEST(PenaltyBoxClock, AServedMinorHandsOverToTheMisconductBehindIt) {
  BoxFixture f;
  GameState& s = *f.state;
  f.Box(2, 2, 4, 30);
  s.MisconductSeconds(2, 2) = 600;
  s.PenaltyFlag2(2, 2) = 99;
  f.Play(40, "PASS", "OFFENSE-ZONE");
  EXPECT_EQ(s.InBox(2, 2), 1);
  EXPECT_EQ(s.SubstituteServes(2, 2), 1) << "the side is back to full strength";
  EXPECT_EQ(s.MisconductSeconds(2, 2), 590) << "the play's time past the minor counts for the misconduct";
  EXPECT_EQ(s.OnIce(2, 2), 0);
}

// The smallest running time over both sides wins: with 100 on side 2 and 50 on side 1 the answer
// is 50 even when only side 2 is short. 999 stands for no expiry, and the -5 must not be taken as
// the minimum.
TEST(PenaltyExpirySeconds, IsTheTimeLeftOfThePenaltyThatEndsFirstWhileASideIsShort) {
  struct Case {
    const char* name;
    int shortSide1, shortSide2;
    int expected;
  };
  const Case cases[] = {
      {"nobody short: none", 0, 0, 999},
      {"side 2 short", 0, 1, 50},
      {"both short", 1, 1, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BoxFixture f;
    GameState& s = *f.state;
    f.Box(2, 2, 1, 100);
    f.Box(1, 3, 1, 50);
    s.PenaltySeconds(1, 4) = -5;  // served, waiting for the stoppage
    // These counters decide whether a side is short. Box has already lowered Skaters on both sides
    // in every row, yet the first row still expects 999.
    s.SideCounterF(1) = c.shortSide1;
    s.SideCounterF(2) = c.shortSide2;
    s.CurrentPlayState = "NEUTRAL-ZONE";
    SetUpPlay(f.game);
    EXPECT_EQ(s.PenaltyExpirySeconds, c.expected);
  }
}

// A defending side with three or four of its game players serving time is
// called less often; players of the side with the puck, served time and
// players of another team on the roster do not count. The clock table is
// searched only when it may hold something else than the zeros of its last
// fill, so time written after a fill, and a fill with time, must count.
TEST(ComputePenaltyWeights, BoxedDefendersCutTheDefendingPenaltyWeight) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, int>> boxed;  // (side, slot) with time running
    // Multiplies the weight of an open game rather than giving an absolute figure, so a change to
    // the base weight does not break the rows.
    double factor;
    int fillFirst = -1;  // the whole table filled with this first (-1: not filled)
  } cases[] = {
      {"nobody in the box", {}, 1},
      {"three defenders", {{2, 1}, {2, 2}, {2, 4}}, 0.3},
      {"four defenders", {{2, 1}, {2, 2}, {2, 3}, {2, 4}}, 0.1},
      {"four of the side with the puck", {{1, 1}, {1, 2}, {1, 3}, {1, 4}}, 1},
      {"three defenders, one served, one of another team", {{2, 1}, {2, 2}, {2, 4}, {2, 9}}, 0.3},
      {"emptied, then three defenders", {{2, 1}, {2, 2}, {2, 4}}, 0.3, 0},
      {"filled with running time", {}, 0.1, 90},
      {"emptied, nobody in the box", {}, 1, 0},
  };
  // Builds a fresh game for each row, so no penalty time carries over; a null row gives the
  // baseline with nothing written to the clock table.
  auto weight = [](const Case* c) {
    EngineFixture f;
    GameState& s = *f.state;
    s.OffenseSide = 1;
    s.DefenseSide = 2;
    s.CurrentPlayState = "NEUTRAL-ZONE";
    s.PreviewMode = 1;
    s.PenaltyEraFactor = 1;
    s.DisciplineRating(2) = 5.75;  // a discipline factor of exactly 1
    s.Aggressiveness1(2) = 3;
    // Puts slot 9 in another team, so time written for him later must not count as a fourth
    // defender.
    s.SidePlayers(2, 9).Team = 99;
    if (c != nullptr) {
      // The fill comes before the single times, as it overwrites the table: the 45 has to vanish
      // and the times written afterwards have to be found.
      if (c->fillFirst >= 0) {
        s.PenaltySeconds(2, 5) = 45;  // time of an earlier penalty, gone with the fill
        s.PenaltySeconds.Fill(c->fillFirst);
      }
      for (const auto& [side, slot] : c->boxed) s.PenaltySeconds(side, slot) = 90;
      // Picks out the row that ends with slot 9 and turns slot 3's time into a served penalty.
      // Slots 1, 2 and 4 remain, so the factor is 0.3 and not 0.1.
      if (c->boxed.size() == 4 && c->boxed[3].second == 9) s.PenaltySeconds(2, 3) = -5;
    }
    ComputePenaltyWeights(f.game);
    return s.DefPenaltyWeight;
  };
  const int open = weight(nullptr);
  // Keeps the factors apart after rounding: even 21 gives 6 at 0.3 and 2 at 0.1, while a very
  // small weight could round both to the same number.
  ASSERT_GT(open, 20);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Halves go to the even number, so a base of 25 with factor 0.1 gives 2, not 3.
    EXPECT_EQ(weight(&c), static_cast<int>(RoundHalfEven(open * c.factor)));
  }
}

// ------------------------------------------------------- too many men

// Side 1 changed lines in this play and was called for a penalty: one time in
// five it is a bench minor, served by the forward with the weakest defence.
TEST(DecideLineChangePenalty, TooManyMenAfterALineChange) {
  struct Case {
    const char* name;
    int changed;      // LineChangeCodes(1)
    int penaltyEvent;
    // 20 is the last draw that calls the penalty and 21 the first that does not, which is the one
    // time in five.
    int draw;         // RandomInt(100)
    // The lowest figure serves: 40, 30, 35 gives place 2. With 30, 30, 35 the first of the equals,
    // place 1, is taken.
    int leftWingDefense, centreDefense, rightWingDefense;
    bool forwardsOnIce;
    int servingPosition;  // 0 = no bench minor
  } cases[] = {
      {"called", 1, 0, 20, 40, 30, 35, true, 2},
      {"first of equals", 1, 0, 1, 30, 30, 35, true, 1},
      {"not drawn", 1, 0, 21, 40, 30, 35, true, 0},
      {"no change of the side with the puck", 0, 0, 1, 40, 30, 35, true, 0},
      {"a fight", 1, 2, 1, 40, 30, 35, true, 0},
      {"no forward on the ice", 1, 0, 1, 40, 30, 35, false, 4},
  };
  for (const Case& c : cases) {
    PenaltyFixture f;
    GameState& s = *f.state;
    s.LineChangeCodes(1) = c.changed;
    // Side 2 has changed in every row, so the row without a change on side 1 fails if the wrong
    // side's code is read.
    s.LineChangeCodes(2) = 1;
    s.PenaltyEvent = c.penaltyEvent;
    s.PenaltyCalled(1) = 1;
    // Place 5 is the offender chosen before. A bench minor must take his mark away and give it to
    // the server, which is why all six places are checked; without one his mark must stay.
    s.PenalisedPosition(1, 5) = 1;
    s.SidePlayers(1, 1).Defense = static_cast<std::uint8_t>(c.leftWingDefense);
    s.SidePlayers(1, 2).Defense = static_cast<std::uint8_t>(c.centreDefense);
    s.SidePlayers(1, 3).Defense = static_cast<std::uint8_t>(c.rightWingDefense);
    if (!c.forwardsOnIce) s.OnIce(1, 1) = s.OnIce(1, 2) = s.OnIce(1, 3) = 0;
    std::vector<Draw> draws = {R(c.draw, 100)};
    // With no forward on the ice one more draw picks the server from the defence; 1 of 2 gives
    // place 4.
    if (!c.forwardsOnIce) draws.push_back(R(1, 2));
    ScriptDraws(f.random, draws, false);
    DecideLineChangePenalty(f.game);
    EXPECT_EQ(s.LineChangePenalty, c.servingPosition > 0 ? 1 : 0) << c.name;
    if (c.servingPosition > 0) {
      EXPECT_EQ(s.AuditPenaltyCount, 1) << c.name;
      for (int k = 1; k <= 6; ++k) EXPECT_EQ(s.PenalisedPosition(1, k), k == c.servingPosition ? 1 : 0) << c.name << k;
    } else {
      EXPECT_EQ(s.PenalisedPosition(1, 5), 1) << c.name;
    }
  }
}

// ------------------------------------------------------- roughing after the whistle

// A faceoff stoppage at even strength; every skater is as unsporting as can be,
// so the first skater drawn is the offender.
TEST(CallRoughingAfterWhistle, MinorsOnOneOrBothSides) {
  struct Case {
    const char* name;
    int subMinor;
    const char* kind;      // CurrentGameKind
    int sideDraw;          // RandomInt(7): 1 side 2 only, 2 side 1 only, else both
    bool side1, side2;
    // A substitute serves only when both sides are penalised and the rule is on: the home-only row
    // has the rule on and still expects 0.
    int substitute;
  } cases[] = {
      {"both sides", 0, "L", 5, true, true, 0},
      {"both sides with substitutes", 1, "L", 5, true, true, 1},
      {"home side only", 1, "L", 1, false, true, 0},
      {"visitors only, exhibition", 0, "E", 2, true, false, 0},
  };
  for (const Case& c : cases) {
    PenaltyFixture f;
    GameState& s = *f.state;
    f.league->Rules.SubMinor = static_cast<std::uint8_t>(c.subMinor);
    s.CurrentPlayResult = "SAVE";
    s.CurrentPlayState = "FACEOFF-DEFENSE-1-1";
    s.CurrentGameKind = c.kind;
    s.PenaltyEraFactor = 1;
    // faceoff scrum, frozen-puck draw, season years, the call, the sides, then
    // per side the position and the four sportsmanship draws.
    std::vector<Draw> draws = {R(1, 25), R(2, 4), R(20, 20), R(20, 20), R(7, 100), R(c.sideDraw, 7)};
    // Only a penalised side draws its offender. The place drawn is side + 1, so side 1 gives up
    // slot 2 and side 2 slot 3, and mixing up the sides shows.
    for (int side = 1; side <= 2; ++side)
      if (side == 1 ? c.side1 : c.side2) Append(draws, {R(side + 1, 5), R(1, 3), R(1, 5), R(1, 7), R(1, 9)});
    ScriptDraws(f.random, draws, false);
    CallRoughingAfterWhistle(f.game, false);
    const bool both = c.side1 && c.side2;
    EXPECT_EQ(s.PenaltyEvent, both ? 1 : 0) << c.name;
    EXPECT_EQ(s.Grudge, 1) << c.name;
    const bool expected[3] = {false, c.side1, c.side2};
    for (int side = 1; side <= 2; ++side) {
      // Unpenalised sides are checked too: their slot must stay out of the box before the loop
      // moves on.
      const int slot = side + 1;  // position drawn
      EXPECT_EQ(s.InBox(side, slot), expected[side] ? 1 : 0) << c.name << side;
      if (!expected[side]) continue;
      EXPECT_EQ(s.PenaltySeconds(side, slot), 120) << c.name;
      EXPECT_EQ(s.NewPenaltyThisPlay(side, slot), 1) << c.name;
      EXPECT_EQ(s.SubstituteServes(side, slot), c.substitute) << c.name;
      EXPECT_EQ(s.CoincidentalPenalty(side, slot), both ? 1 : 0) << c.name;
      EXPECT_EQ(f.P(side, slot).Stats(3).PIM, 2) << c.name;
      EXPECT_EQ(f.P(side, slot).MinorPenalties(3), 1) << c.name;
      EXPECT_EQ(s.PenaltyMinutes(side), 2) << c.name;
    }
    ASSERT_GE(s.PenaltySummaryCount, 1) << c.name;
    const std::string& summary = s.PenaltySummary(1);
    // An exhibition's summary leaves out the bracket with the minutes, although the minutes
    // themselves are charged as usual in the checks above.
    EXPECT_EQ(summary.find(" (") != std::string::npos, std::string(c.kind) != "E") << summary;
    EXPECT_NE(summary.find("2:00 - roughing"), std::string::npos) << summary;
  }
}

// Each row breaks exactly one condition of a situation that otherwise allows the call, so a row
// that fails names the condition that no longer holds it back.
TEST(CallRoughingAfterWhistle, NeverAfterAPenaltyAMajorOrWithMajorsOff) {
  struct Case {
    const char* name;
    void (*setUp)(GameState&, LeagueRules&);
  } cases[] = {
      {"majors switched off", [](GameState&, LeagueRules& r) { r.Major = 0; }},
      {"a penalty in this play", [](GameState& s, LeagueRules&) { s.CurrentPlayResult = "PENALTY"; }},
      {"a penalty in the play before", [](GameState& s, LeagueRules&) { s.PrevResult = "PENALTY"; }},
      {"a major earlier in the game", [](GameState& s, LeagueRules&) { s.PenaltyKind(2, 9) = 2; }},
      {"a goalie pulled", [](GameState& s, LeagueRules&) { s.GoaliePulled(1) = 1; }},
      {"a side short-handed", [](GameState& s, LeagueRules&) { s.Skaters(2) = 4; }},
  };
  for (const Case& c : cases) {
    PenaltyFixture f;
    GameState& s = *f.state;
    s.CurrentPlayResult = "SAVE";
    s.CurrentPlayState = "FACEOFF-DEFENSE-1-1";
    s.PenaltyEraFactor = 1;
    // Has to run after the common settings: the row that makes this play a penalty overwrites the
    // "SAVE" set above, and would itself be overwritten if it ran first.
    c.setUp(s, f.league->Rules);
    // The same opening draws as in the test before, with a call draw of 1 instead of 7, so it is
    // the row's condition and not the draw that prevents the penalty.
    ScriptDraws(f.random, {R(1, 25), R(2, 4), R(20, 20), R(20, 20), R(1, 100), R(5, 7)}, false);
    CallRoughingAfterWhistle(f.game, true);
    for (int side = 1; side <= 2; ++side)
      for (int k = 1; k <= 6; ++k) EXPECT_EQ(s.InBox(side, k), 0) << c.name;
    EXPECT_EQ(s.PenaltySummaryCount, 0) << c.name;
  }
}

}  // namespace
}  // namespace kvx::test
