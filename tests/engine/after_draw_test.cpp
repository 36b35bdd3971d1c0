/*
 * Checks the bookkeeping that follows a drawn play: time stamps on penalty summaries, the
 * computer's goalie change, the words at a tied period end, TV timeouts and the lines told after a
 * recovered dump-in. The table tests build a fresh fixture for each case, set the state as the
 * play would leave it, call one function and read back the line log and the state. ClockSeconds is
 * the time before the play and PlayTime is what the play uses, so the two are set together
 * wherever the time left matters. Where the order of random draws is part of the result, a strict
 * script supplies them and must be used up exactly.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/AfterDraw.h"

namespace kvx {
namespace {

using test::EngineFixture;

// Gives the uniform value a script needs for a wanted whole draw: U(2, 3) makes RandomInt(3)
// return 2.
double U(int k, int n) { return RandomState::UniformFor(k, n); }

// ---------------------------------------------------------------- penalty summary stamps

struct StampCase {
  const char* name;
  const char* state;
  const char* result;
  // May disagree with the number of unstamped lines: one case claims 3 penalties with a single new
  // line, another claims 0 with two lines still to stamp.
  int penaltiesThisPlay;
  // Lines as they stand before the call. One that opens with a period and a time is already
  // stamped and must come through unchanged.
  std::vector<std::string> before;
  std::vector<std::string> after;
};

TEST(AfterDraw, PenaltySummaryStamps) {
  // 20-minute periods, 900 seconds left, a 30-second play: 5:30 of period 1.
  const std::string t = " 1  5:30 ";
  const StampCase cases[] = {
      {"a penalty stamps its line", "OFFENSE-ZONE", "PENALTY", 1,
       {" 1  2:00 BRX Player23 - tripping", "AVA Player12 - hooking"},
       {" 1  2:00 BRX Player23 - tripping", t + "AVA Player12 - hooking"}},
      {"two penalties stamp two lines", "NEUTRAL-ZONE", "PENALTY", 2,
       {"AVA Player12 - roughing", "BRX Player22 - roughing"},
       {t + "AVA Player12 - roughing", t + "BRX Player22 - roughing"}},
      {"a line left unstamped by a play without a penalty result gets one, earlier ones from the next line",
       "FACEOFF-CENTER-1", "SAVE", 0,
       {" 1  1:10 AVA Player13 - slashing", "AVA Player12 - roughing", "BRX Player22 - roughing"},
       {" 1  1:10 AVA Player13 - slashing", t + "AVA Player12 - roughing", t + "BRX Player22 - roughing"}},
      {"stamped lines stay as they are", "OFFENSE-ZONE", "SAVE", 0,
       {" 1  2:00 BRX Player23 - tripping"}, {" 1  2:00 BRX Player23 - tripping"}},
      {"more penalties than new lines never stamp a line twice", "OFFENSE-ZONE", "PENALTY", 3,
       {" 1  2:00 BRX Player23 - tripping", "AVA Player12 - hooking"},
       {" 1  2:00 BRX Player23 - tripping", t + "AVA Player12 - hooking"}},
      {"a penalty shot keeps its own summary", "PENALTY-SHOT", "PENALTY", 1,
       {"BRX Player23 - slashing (penalty shot)"}, {"BRX Player23 - slashing (penalty shot)"}},
  };
  for (const StampCase& c : cases) {
    SCOPED_TRACE(c.name);
    EngineFixture f;
    GameState& s = *f.state;
    // The stamp shows the time played once this play is over: 1200 - (900 - 30) = 330 seconds,
    // which is 5:30.
    s.ClockSeconds = 900;
    s.PlayTime = 30;
    s.CurrentPlayState = c.state;
    s.CurrentPlayResult = c.result;
    s.PenaltyCountThisPlay = c.penaltiesThisPlay;
    for (const std::string& line : c.before) s.AddPenaltySummary(line);
    StampPenaltySummary(f.game);
    // Stamping rewrites lines in place, so the count must not move. This is an ASSERT because the
    // loop below indexes c.after by that count and would run past its end if lines had been added.
    ASSERT_EQ(s.PenaltySummaryCount, static_cast<int>(c.after.size()));
    // Summary lines count from 1 and the vector from 0, hence the i - 1.
    for (int i = 1; i <= s.PenaltySummaryCount; ++i) EXPECT_EQ(s.PenaltySummary(i), c.after[i - 1]) << i;
  }
}

// A line counts as stamped when a number of one or two digits follows the leading blank. A team
// abbreviation in front, an empty line and a line of blanks all count as unstamped, so the blank
// alone must not decide it.
TEST(AfterDraw, StampedLinesReadAsNumbers) {
  EXPECT_TRUE(SummaryLineIsStamped(" 1  5:30 AVA x"));
  EXPECT_TRUE(SummaryLineIsStamped(" 12 5:30 AVA x"));
  EXPECT_FALSE(SummaryLineIsStamped("AVA Player12 - hooking"));
  EXPECT_FALSE(SummaryLineIsStamped(""));
  EXPECT_FALSE(SummaryLineIsStamped("   "));
}

// ---------------------------------------------------------------- goalie change

// Side 2 (Brixton, computer) has conceded; its goalie in slot 6 may give way to
// the backup in slot 7.
struct GoalieChangeFixture : EngineFixture {
  // The base fixture has already run: side 2 is team 20 with a "C" coach, and slots 1 to 6 are
  // filled with the goalie in 6. Only slot 7 has to be built from nothing here, including its team
  // and its position 5, the one the base gives to goalies.
  GoalieChangeFixture() {
    GameState& s = *state;
    PlayerRecord& backup = s.SidePlayers(2, 7);
    backup.Team = static_cast<std::int16_t>(s.SideTeam(2));
    backup.Position(5) = 1;
    backup.Goalie = 70;
    backup.FirstName = "Backup";
    backup.ShortName = "Reserve";
    backup.UniformNumber = "30";
    PlayerRecord& starter = s.SidePlayers(2, 6);
    starter.ShortName = "Starter";
    starter.UniformNumber = "1";
    s.PlayerNames(2, 7) = "Reserve";
    s.CurrentPlayResult = "GOAL";
    s.ConcedingSide = 2;
    // The goal leaves 600 - 10 = 590 seconds in period 1, well away from the late-game and
    // overtime cases that keep a goalie in.
    s.ClockSeconds = 600;
    s.PlayTime = 10;
    s.GameCounterA(2, 1) = 6;
    s.SideCounterB(2) = 1;
  }
};

TEST(AfterDraw, ComputerGoalieChangeAfterGoalsAgainst) {
  GoalieChangeFixture f;
  GameState& s = *f.state;
  f.league->GamePlans(s.SideTeam(2)).GoalieHook(1) = 4;  // very fast hook: 2 + RandomInt(2)
  // The first scripted draw makes RandomInt(2) return 1, so the threshold is 2 + 1 = 3 and three
  // goals against are just enough.
  s.SidePlayers(2, 6).Stats(3).GA = 3;
  // Threshold draw, then RandomInt(3) per dressed player (and RandomInt(10) per
  // goalie) of the replacement, then the two lines.
  std::vector<double> draws = {U(1, 2)};
  // Seven dressed players draw once each and the goalies in slots 6 and 7 once more, nine draws in
  // all. With the threshold before them and the two lines after, the script holds twelve.
  for (int slot = 1; slot <= 7; ++slot) {
    draws.push_back(U(2, 3));
    if (slot >= 6) draws.push_back(U(5, 10));
  }
  draws.push_back(U(1, 10));
  draws.push_back(U(1, 10));
  f.random.ClearScript();
  // Strict mode fails the test on a draw too many, and the ScriptLeft check below catches a draw
  // too few. Together they pin the exact number of draws.
  f.random.Script({}, true);
  for (double d : draws) f.random.ScriptMore(d);
  CheckComputerGoalieChange(f.game);
  EXPECT_EQ(f.random.ScriptLeft(), 0u);
  // Place 6 on the ice holds the roster slot of the man in goal, so the change shows as 7 there
  // while both player records stay where they are.
  EXPECT_EQ(s.OnIce(2, 6), 7);
  ASSERT_EQ(s.PbpLineCount, 2);
  EXPECT_EQ(s.PbpLines(1), "Brixton is yanking Starter");
  EXPECT_EQ(s.PbpLines(2), "Reserve now in goal for Brixton");
  // The note belongs to the second line and tells both halves of the change. It joins FirstName
  // and ShortName, which is why the starter reads "First Starter" and not "Player26".
  EXPECT_EQ(s.PbpNote(2),
            "Brixton goalie change , out of goal   number 1 ,  First Starter , and into the goal ,   number 30 ,  "
            "Backup Reserve , ");
}

TEST(AfterDraw, ComputerGoalieStaysIn) {
  struct Case {
    const char* name;
    void (*arrange)(GoalieChangeFixture&);
  };
  // Each case changes one thing in a setting that would otherwise cost the goalie his place. With
  // PlayTime = 600 the play uses up all 600 seconds on the clock, and in the late case 170 - 10 =
  // 160 seconds remain, inside the last 180.
  const Case cases[] = {
      {"fewer goals than the threshold", [](GoalieChangeFixture& f) { f.state->SidePlayers(2, 6).Stats(3).GA = 2; }},
      {"in overtime", [](GoalieChangeFixture& f) { f.state->Period = 4; }},
      {"in the last 180 seconds of regulation",
       [](GoalieChangeFixture& f) {
         f.state->Period = 3;
         f.state->ClockSeconds = 170;
       }},
      {"without a second goalie dressed", [](GoalieChangeFixture& f) { f.state->Unavailable(2, 7) = 1; }},
      {"with a human coach", [](GoalieChangeFixture& f) { f.state->SideCoach(2) = "H"; }},
      {"a starter marked never to be pulled in his starts",
       [](GoalieChangeFixture& f) { f.state->SidePlayers(2, 6).NeverPullInStarts = 1; }},
      {"a pull setting beyond the hook list never pulls",
       [](GoalieChangeFixture& f) { f.state->SidePlayers(2, 6).PullAfterGoals = 6; }},
      {"the goal did not end the period's play", [](GoalieChangeFixture& f) { f.state->PlayTime = 600; }},
      {"a save is no goal against", [](GoalieChangeFixture& f) { f.state->CurrentPlayResult = "SAVE"; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GoalieChangeFixture f;
    GameState& s = *f.state;
    f.league->GamePlans(s.SideTeam(2)).GoalieHook(1) = 4;
    // One case moves the game into period 3, so the fast hook is set for that entry as well as for
    // entry 1.
    f.league->GamePlans(s.SideTeam(2)).GoalieHook(3) = 4;
    // Nine goals exceed either threshold the hook can draw, 3 or 4, so no script is needed. The
    // case that sets 2 stays under both.
    s.SidePlayers(2, 6).Stats(3).GA = 9;
    // Must come after the defaults above, since a case may overwrite them, as the one that puts GA
    // back to 2 does.
    c.arrange(f);
    CheckComputerGoalieChange(f.game);
    EXPECT_EQ(s.OnIce(2, 6), 6);
    EXPECT_EQ(s.PbpLineCount, 0);
  }
}

// ---------------------------------------------------------------- end of a tied period

struct TiedCase {
  const char* name;
  bool playoff;
  int period;
  // Rules for league games; the next three fields are their playoff counterparts. Every row sets
  // both groups, so a row also shows that the group for the other kind of game is not used.
  int otLength, otType, shootOut;
  int playoffOtLength, playoffOtType, playoffShootout;
  // A set, because the wording is left to an unscripted draw and any phrase of the right kind
  // passes.
  std::set<std::string> expected;  // empty: the last line stays
};

TEST(AfterDraw, TiedPeriodEndAnnouncements) {
  const std::set<std::string> overtime = {"overtime!", "free hockey coming up!"};
  const std::set<std::string> another = {"we'll play another period!", "more free hockey"};
  const std::set<std::string> shootout = {"time for a shootout!", "we're headed for a shootout!"};
  const TiedCase cases[] = {
      {"regulation ends tied with overtime", false, 3, 1, 0, 0, 0, 0, 0, overtime},
      {"overtime ends tied before a shootout", false, 4, 1, 0, 1, 0, 0, 0, shootout},
      {"no overtime, straight to the shootout", false, 3, 0, 0, 1, 0, 0, 0, shootout},
      {"no overtime and no shootout: a tie", false, 3, 0, 0, 0, 0, 0, 0, {}},
      {"continuous sudden death never goes to a shootout", false, 4, 1, 1, 1, 0, 0, 0, another},
      {"a playoff regulation ends tied", true, 3, 0, 0, 0, 1, 0, 0, overtime},
      {"a playoff overtime without a playoff shootout plays on", true, 4, 0, 0, 0, 1, 2, 0, {}},
      {"a playoff with a shootout instead of overtime", true, 3, 0, 0, 0, 0, 0, 1, shootout},
      {"an early period that ends tied", false, 2, 1, 0, 1, 0, 0, 0, {}},
  };
  for (const TiedCase& c : cases) {
    SCOPED_TRACE(c.name);
    EngineFixture f;
    GameState& s = *f.state;
    LeagueRules& r = f.league->Rules;
    r.OTLength = static_cast<std::uint8_t>(c.otLength);
    r.OTType = static_cast<std::uint8_t>(c.otType);
    r.ShootOut = static_cast<std::uint8_t>(c.shootOut);
    r.PlayoffOTLength = static_cast<std::uint8_t>(c.playoffOtLength);
    r.PlayoffOTType = static_cast<std::uint8_t>(c.playoffOtType);
    r.PlayoffShootout = static_cast<std::uint8_t>(c.playoffShootout);
    s.PlayoffGame = c.playoff ? "Y" : "N";
    s.Period = c.period;
    s.Score(1) = s.Score(2) = 2;
    // The play uses the whole 8 seconds, so the period is over at 8 - 8 = 0 with the score 2-2.
    s.ClockSeconds = 8;
    s.PlayTime = 8;
    // Starts at side 2 so that the switch to side 1 for a shootout can be seen at the end of the
    // loop.
    s.OffenseSide = 2;
    // The line is given to side 2 on purpose: an announcement takes its place, and must then
    // belong to no side (0).
    s.AddPbpLine("Game Over", 2);
    AnnounceTiedPeriodEnd(f.game);
    // Still one line: the announcement replaces the last line and is not added after it.
    ASSERT_EQ(s.PbpLineCount, 1);
    if (c.expected.empty()) {
      EXPECT_EQ(s.PbpLines(1), "Game Over");
    } else {
      EXPECT_TRUE(c.expected.count(s.PbpLines(1))) << s.PbpLines(1);
      EXPECT_EQ(s.PbpLineSide(1), 0);
    }
    if (c.expected == shootout) {
      EXPECT_EQ(s.OffenseSide, 1);
    }
  }
}

TEST(AfterDraw, NoAnnouncementWhenTheScoreDiffersOrTimeRemains) {
  // Each pass breaks one condition only. With 0 remaining the period is over but the score is 3-2;
  // with 30 remaining the score is 2-2 but 40 - 30 = 10 seconds is all the play took.
  for (int remaining : {0, 30}) {
    EngineFixture f;
    GameState& s = *f.state;
    f.league->Rules.OTLength = 1;
    s.Period = 3;
    s.Score(1) = remaining == 0 ? 3 : 2;
    s.Score(2) = 2;
    s.ClockSeconds = 10 + remaining;
    s.PlayTime = 10;
    s.AddPbpLine("shot", 1);
    AnnounceTiedPeriodEnd(f.game);
    EXPECT_EQ(s.PbpLines(1), "shot");
  }
}

// ---------------------------------------------------------------- TV timeouts

struct TvCase {
  const char* name;
  long clock;
  int first, second;  // marks before
  int firstAfter, secondAfter;
  bool taken;
};

TEST(AfterDraw, TvTimeoutMarks) {
  // A first timeout is taken at 800 but not at 900, a second at 350 but not at 500. When the first
  // comes as late as 360 both marks are set together, so that a second cannot follow it at once.
  const TvCase cases[] = {
      {"too early in the period", 900, 0, 0, 0, 0, false},
      {"the first", 800, 0, 0, 1, 0, true},
      {"after the first, not yet the second", 500, 1, 0, 1, 0, false},
      {"the second", 350, 1, 0, 1, 1, true},
      {"a first taken late marks both", 360, 0, 0, 1, 1, true},
      {"both taken", 300, 1, 1, 1, 1, false},
      {"the last two minutes have none", 120, 1, 0, 1, 0, false},
  };
  for (const TvCase& c : cases) {
    SCOPED_TRACE(c.name);
    EngineFixture f;
    GameState& s = *f.state;
    f.league->Rules.TVTimeouts = 1;
    f.league->Rules.TimeoutsAllowed = 1;
    s.Period = 2;
    s.ClockSeconds = c.clock;
    s.CurrentPlayState = "NEUTRAL-ZONE";
    s.CurrentPlayResult = "TO";
    // The first index tells the first timeout from the second, the other is the period, here 2.
    s.TvTimeoutMarks(1, 2) = c.first;
    s.TvTimeoutMarks(2, 2) = c.second;
    // Neither value is a rested one, so the refill to 100 and the reset to 0 show when a timeout
    // is taken, and an energy still at 40 shows that none was.
    s.Energy(1, 2) = 40;
    s.ShiftLoad(2, 3) = 50;
    CheckTvTimeout(f.game);
    EXPECT_EQ(s.TvTimeoutMarks(1, 2), c.firstAfter);
    EXPECT_EQ(s.TvTimeoutMarks(2, 2), c.secondAfter);
    EXPECT_EQ(s.PbpLineCount, c.taken ? 1 : 0);
    if (c.taken) {
      EXPECT_EQ(s.PbpLines(1), "TV Timeout");
      EXPECT_EQ(s.PbpNote(1), "TV Timeout");
      EXPECT_EQ(s.Energy(1, 2), 100);
      EXPECT_EQ(s.ShiftLoad(2, 3), 0);
    } else {
      EXPECT_EQ(s.Energy(1, 2), 40);
    }
  }
}

TEST(AfterDraw, TvTimeoutWaitsForOrdinaryPlay) {
  struct Case {
    const char* name;
    void (*arrange)(EngineFixture&);
  };
  const Case cases[] = {
      {"rules without TV timeouts", [](EngineFixture& f) { f.league->Rules.TVTimeouts = 0; }},
      {"after a goal", [](EngineFixture& f) { f.state->CurrentPlayResult = "GOAL"; }},
      {"after a penalty", [](EngineFixture& f) { f.state->CurrentPlayResult = "PENALTY"; }},
      {"before a faceoff", [](EngineFixture& f) { f.state->CurrentPlayState = "FACEOFF-CENTER-1"; }},
      {"on a power play", [](EngineFixture& f) { f.state->Skaters(2) = 4; }},
      {"during a delayed penalty", [](EngineFixture& f) { f.state->DelayedPenaltyState = 2; }},
      {"after an injury", [](EngineFixture& f) { f.state->InjuryThisPlay = "Y"; }},
      {"in overtime", [](EngineFixture& f) { f.state->Period = 4; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EngineFixture f;
    GameState& s = *f.state;
    f.league->Rules.TVTimeouts = 1;
    f.league->Rules.TimeoutsAllowed = 1;
    s.Period = 1;
    // With no marks set, 700 lies between the 800 and 360 at which the test above takes a first
    // timeout, so it is the change made by the case that holds it back.
    s.ClockSeconds = 700;
    s.CurrentPlayState = "OFFENSE-ZONE";
    s.CurrentPlayResult = "SAVE";
    c.arrange(f);
    CheckTvTimeout(f.game);
    EXPECT_EQ(s.PbpLineCount, 0);
    // Read with the period the case leaves behind, so the overtime case checks the mark of period
    // 4.
    EXPECT_EQ(s.TvTimeoutMarks(1, s.Period), 0);
  }
}

// ---------------------------------------------------------------- dump-in won back

// The shooter and assists of a recovered dump-in are fixed: carrier 2, assists 1 and 3.
struct FixedShooterServices : PlaceholderServices {
  // Defaults that each case overwrites; 0 means no assist in that place.
  int assist1 = 1, assist2 = 3;
  // Sets the slot without drawing, which leaves the script to the draws that choose the lines.
  void FindShooter(Game& game) override { game.State.CarrierSlot = 2; }
  void FindAssists(Game& game) override {
    game.State.AssistSlot1 = assist1;
    game.State.AssistSlot2 = assist2;
  }
};

struct DumpCase {
  const char* name;
  int assist1, assist2;
  std::vector<double> draws;
  std::vector<std::string> lines;  // after the dump line "AVA wins it back"
};

TEST(AfterDraw, DumpInWonBackLines) {
  // The puck travels from the second assist (3) through the first (1) to the carrier (2). With
  // both assists RandomInt(10) picks the form: 9 gives the plain pass, 6 a phrase with one more
  // draw, 2 a carry with three more. A single assist skips that draw, and with none nothing is
  // drawn.
  const DumpCase cases[] = {
      {"one assist", 1, 0, {U(1, 3), U(1, 20)}, {"..", "Player11 has control", "to Player12"}},
      {"both, a plain pass", 1, 3, {U(9, 10)}, {"..", "Player13 to Player11", "to Player12"}},
      {"both, the phrase pass", 1, 3, {U(6, 10), U(1, 20)}, {"..", "Player13 passes to Player11", "to Player12"}},
      {"both, carried then passed", 1, 3, {U(2, 10), U(2, 3), U(1, 20), U(2, 2)},
       {"..", "Player13 has the puck", "to Player11", "to Player12"}},
      {"no assist: only the pause", 0, 0, {}, {".."}},
  };
  for (const DumpCase& c : cases) {
    SCOPED_TRACE(c.name);
    EngineFixture f;
    FixedShooterServices services;
    services.assist1 = c.assist1;
    services.assist2 = c.assist2;
    // The fixture's own game is tied to the placeholder services, so a second one is built over
    // the same state, league and random draws. The call below has to use this one.
    Game game{*f.state, *f.league, f.random, f.files, *f.setup, f.display, services};
    GameState& s = *f.state;
    s.OffenseSide = 1;
    s.CurrentPlayState = "OFFENSE-ZONE";
    s.AddPbpLine("Player14 dumps it in", 1);
    s.AddPbpLine("Avalon wins it back", 1);
    s.DumpedIn = 1;
    // Points at the second line, "Avalon wins it back", which is also the last one: the recovery
    // has only just been told.
    s.DumpLineIndex = 2;
    f.random.ClearScript();
    f.random.Script({}, true);
    for (double d : c.draws) f.random.ScriptMore(d);
    TellDumpInWonBack(game);
    EXPECT_EQ(f.random.ScriptLeft(), 0u);
    ASSERT_EQ(s.PbpLineCount, 2 + static_cast<int>(c.lines.size()));
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
      // Two lines were there before the call, so the new ones start at 3.
      EXPECT_EQ(s.PbpLines(3 + static_cast<int>(i)), c.lines[i]);
      EXPECT_EQ(s.PbpLineSide(3 + static_cast<int>(i)), 1);
    }
  }
}

TEST(AfterDraw, DumpInLinesOnlyRightAfterTheRecovery) {
  EngineFixture f;
  GameState& s = *f.state;
  s.OffenseSide = 1;
  s.CurrentPlayState = "OFFENSE-ZONE";
  s.DumpedIn = 1;
  s.DumpLineIndex = 1;
  for (const char* line : {"Avalon wins it back", "Player12 shoots", "save by Player26", "and he'll freeze it"})
    s.AddPbpLine(line, 1);
  TellDumpInWonBack(f.game);
  EXPECT_EQ(s.PbpLineCount, 4);

  // Goes on with the same four lines. The index now has just one line after it, but the play state
  // is a faceoff, and again nothing may be added.
  s.DumpLineIndex = 3;
  s.CurrentPlayState = "FACEOFF-DEFENSE-2-1";
  TellDumpInWonBack(f.game);
  EXPECT_EQ(s.PbpLineCount, 4);
}

}  // namespace
}  // namespace kvx
