/*
 * Runs the engine steps that follow a shot on a prepared game state and checks the words, slots
 * and counters they leave there. The random draws are scripted, so a row can name the exact value
 * at which one outcome gives way to the next. The fixture has side 1 shooting from slot 2; a row
 * changes a few fields, the script is loaded, the engine function is called and the state is read
 * back. The draws must stand in the order in which the function takes them, so a dropped or moved
 * draw shows as a wrong result or as leftover values.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "EngineFixture.h"
#include "engine/Saves.h"

namespace kvx {
namespace {

using test::EngineFixture;

// Gives the uniform value to script so that a whole-number draw from 1 to n comes out as k. U(35,
// 100) and U(36, 100) thus sit on the two sides of a share that ends at 35.
double U(int k, int n) { return RandomState::UniformFor(k, n); }

// Side 1 shoots at side 2's goalie; the defencemen's ratings leave the zone
// shares as the tables give them, and the shooter keeps every rebound alive.
struct SaveFixture : EngineFixture {
  // Tests change single fields after this has run, so a value altered here can shift the outcome
  // of rows that never mention it.
  SaveFixture() {
    GameState& s = *state;
    s.OffenseSide = 1;
    s.DefenseSide = 2;
    s.CarrierSlot = 2;
    s.CarrierName = "Player12";
    s.CallEntry = 2;
    s.CurrentPlayResult = "SAVE";
    s.ClockSeconds = 1000;
    s.VideoLine = 1;  // the save's video entry, which shows its follow-up
    // Rating 6 is the neutral one: in ZoneRebounds it leaves the zone share at 4, where 10 makes
    // it 6 and 0 makes it 2. Both slots are set because a row's first draw may pick either
    // defenceman.
    for (int side = 1; side <= 2; ++side)
      for (int k = 4; k <= 5; ++k) s.SidePlayers(side, k).Defense = 6;
    // A rebound is kept when the last draw r stays below this rate. Draws lie under 1, so 1.0 lets
    // the usual 0.5 pass; tests that want the rebound lost use 0.4 or 0.2.
    s.AssistRates(1, 1, 2) = 1.0;
  }
  // Clears first and then appends in order, so ScriptLeft() after the call counts only values of
  // this case that the engine did not take.
  void Script(const std::vector<double>& draws) {
    random.ClearScript();
    for (double v : draws) random.ScriptMore(v);
  }
};

// Walks the percent draw d over the edges of the follow-up shares. At five against five without
// goalie assists, 1..2 is the goalie's pass, 3..4 the rebound shot and 5..8 the zone rebound; 9 is
// a clear, 38 still the defensive zone, 39 out of play and 42 a freeze. A share that grows pushes
// the later ones up: with 11 assists the pass takes 1..35, so 36 is already a rebound shot.
TEST(ResolveSave, FollowUpByManpowerRulesAndOverrides) {
  struct Case {
    const char* name;
    int attackers, defenders;
    int goalieAssists;
    int noGoaliePass;
    int clockRunsOut, penaltyExpiry, delayed;
    // The number of values depends on the branch: after d a rebound shot takes one more draw, a
    // zone rebound two, the other follow-ups none. In the first, 7 of 10 keeps the shot and 6
    // freezes it; in the second, 1 of 50 sends the puck to neutral ice. A wrong count would shift
    // the freeze override and r onto the wrong values.
    std::vector<double> draws;  // defenceman spot, his two tests, d, branch draws, freeze override, r
    const char* follow;
    // Set by the zone rebound's draws and left standing when a later rule freezes the puck, hence
    // slot 5 in two rows that expect FREEZE. Spot 1 of 2 goes with slot 4, spot 2 with slot 5.
    int reboundShooter;
  } cases[] = {
      {"goalie pass", 5, 5, 0, 0, 0, 999, 0, {U(2, 2), U(1, 3), U(5, 5), U(2, 100), U(50, 100), 0.5}, "GOALIE-PASS", 0},
      {"no goalie passing", 5, 5, 0, 1, 0, 999, 0, {U(2, 2), U(1, 3), U(5, 5), U(2, 100), U(50, 100), 0.5}, "SAVE", 0},
      {"pass share capped at 35", 5, 5, 11, 0, 0, 999, 0,
       {U(1, 2), U(1, 3), U(5, 5), U(35, 100), U(50, 100), 0.5}, "GOALIE-PASS", 0},
      {"past the capped pass share", 5, 5, 11, 0, 0, 999, 0,
       {U(1, 2), U(1, 3), U(5, 5), U(36, 100), U(7, 10), U(50, 100), 0.5}, "REBOUND-SHOT", 0},
      {"rebound shot frozen by the draw", 5, 5, 0, 0, 0, 999, 0,
       {U(1, 2), U(1, 3), U(5, 5), U(3, 100), U(6, 10), U(50, 100), 0.5}, "FREEZE", 0},
      {"three attackers freeze a rebound shot", 3, 3, 0, 0, 0, 999, 0,
       {U(1, 2), U(1, 3), U(5, 5), U(3, 100), U(7, 10), U(50, 100), 0.5}, "FREEZE", 0},
      {"zone rebound", 5, 5, 0, 0, 0, 999, 0,
       {U(2, 2), U(1, 3), U(5, 5), U(5, 100), U(2, 50), U(2, 6), U(50, 100), 0.5}, "REBOUND-OFFENSE-ZONE", 5},
      {"zone rebound to neutral ice", 5, 5, 0, 0, 0, 999, 0,
       {U(1, 2), U(1, 3), U(5, 5), U(8, 100), U(1, 50), U(2, 6), U(50, 100), 0.5}, "REBOUND-NEUTRAL-ZONE", 4},
      {"clear", 5, 5, 0, 0, 0, 999, 0, {U(1, 2), U(1, 3), U(5, 5), U(9, 100), U(50, 100), 0.5}, "CLEAR", 0},
      {"clear on a set play freezes", 5, 5, 0, 0, 0, 999, 2,
       {U(1, 2), U(1, 3), U(5, 5), U(9, 100), U(50, 100), 0.5}, "FREEZE", 0},
      {"defensive zone", 5, 5, 0, 0, 0, 999, 0, {U(1, 2), U(1, 3), U(5, 5), U(38, 100), U(50, 100), 0.5}, "DEFENSE-ZONE", 0},
      {"out of play", 5, 5, 0, 0, 0, 999, 0,
       {U(1, 2), U(1, 3), U(5, 5), U(39, 100), U(50, 100), 0.5}, "REBOUND-OUT-OF-PLAY", 0},
      {"the rest freezes", 5, 5, 0, 0, 0, 999, 0, {U(1, 2), U(1, 3), U(5, 5), U(42, 100), U(50, 100), 0.5}, "FREEZE", 0},
      // Two skaters short: no zone rebound, the defensive-zone share is 45
      // (pass 2, rebound shot 1, clear 5: the defensive zone runs 9..53).
      {"two short: no zone rebound", 3, 5, 0, 0, 0, 999, 0,
       {U(1, 2), U(1, 3), U(5, 5), U(4, 100), U(50, 100), 0.5}, "CLEAR", 0},
      {"two short: defensive zone 45", 3, 5, 0, 0, 0, 999, 0,
       {U(1, 2), U(1, 3), U(5, 5), U(53, 100), U(50, 100), 0.5}, "DEFENSE-ZONE", 0},
      {"two short: then out of play", 3, 5, 0, 0, 0, 999, 0,
       {U(1, 2), U(1, 3), U(5, 5), U(54, 100), U(50, 100), 0.5}, "REBOUND-OUT-OF-PLAY", 0},
      // Two skaters up: pass 2, rebound shot 6, zone rebound 50 (9..58).
      {"two up: zone rebound 50", 5, 3, 0, 0, 0, 999, 0,
       {U(1, 2), U(1, 3), U(5, 5), U(58, 100), U(2, 50), U(2, 6), U(50, 100), 0.5}, "REBOUND-OFFENSE-ZONE", 4},
      {"one in ten freezes anyway", 5, 5, 0, 0, 0, 999, 0,
       {U(1, 2), U(1, 3), U(5, 5), U(38, 100), U(10, 100), 0.5}, "FREEZE", 0},
      {"no rebound when the clock runs out", 5, 5, 0, 0, 1, 999, 0,
       {U(2, 2), U(1, 3), U(5, 5), U(5, 100), U(2, 50), U(2, 6), U(50, 100), 0.5}, "FREEZE", 5},
      {"clock running out keeps a clear", 5, 5, 0, 0, 1, 999, 0,
       {U(1, 2), U(1, 3), U(5, 5), U(9, 100), U(50, 100), 0.5}, "CLEAR", 0},
      {"no rebound when a penalty expires", 5, 5, 0, 0, 0, 4, 0,
       {U(2, 2), U(1, 3), U(5, 5), U(5, 100), U(2, 50), U(2, 6), U(50, 100), 0.5}, "FREEZE", 5},
  };
  for (const Case& c : cases) {
    // A fresh fixture per row, since the call writes rebound, assist and video fields that would
    // otherwise carry over into the next row.
    SaveFixture f;
    GameState& s = *f.state;
    s.Skaters(1) = c.attackers;
    s.Skaters(2) = c.defenders;
    // Slot 6 is the goalie. His assists widen the pass share from 2 up to its cap of 35.
    s.SidePlayers(2, 6).Stats(1).Assists = static_cast<std::int16_t>(c.goalieAssists);
    f.league->Rules.NoGoaliePass = static_cast<std::uint8_t>(c.noGoaliePass);
    s.ClockRunsOut = c.clockRunsOut;
    // 999 is far enough off to leave a rebound alone, while 4 seconds turns a drawn zone rebound
    // into a freeze.
    s.PenaltyExpirySeconds = c.penaltyExpiry;
    // A value of 2 makes this a set play, on which the clear drawn with d = 9 becomes a freeze.
    s.DelayedPenaltyState = c.delayed;
    f.Script(c.draws);
    ResolveSave(f.game);
    // The follow-up is kept in three places, which must agree after an override too: a zone
    // rebound frozen by the clock has to read FREEZE in the video entry as well, not the word
    // first drawn.
    EXPECT_EQ(s.CurrentRebound, c.follow) << c.name;
    EXPECT_EQ(s.SaveFollowUp, c.follow) << c.name;
    EXPECT_EQ(s.ShotPath(s.VideoLine), c.follow) << c.name;
    EXPECT_EQ(s.ReboundShooterSlot, c.reboundShooter) << c.name;
    // Only the puck out of play raises this flag; a FREEZE follow-up leaves it at 0, whatever the
    // field's name suggests.
    EXPECT_EQ(s.SaveFreeze, std::string(c.follow) == "REBOUND-OUT-OF-PLAY" ? 1 : 0) << c.name;
    // Rows that are decided early, such as the goalie's pass, still script the freeze override and
    // r, so an early return in the engine would leave a remainder here.
    EXPECT_EQ(f.random.ScriptLeft(), 0u) << c.name << ": every draw of the save is made, in order";
  }
}

// The follow-up's path is read by the shot's video entry, or, without one
// (entry 0), by the narration of a game the screen shows: both must get it.
// A game nobody watches leaves its video list empty, so the next play's
// clearing has nothing to empty.
TEST(ResolveSave, FollowUpPathGoesWhereItIsRead) {
  struct Case {
    const char* name;
    // 0 means that the shot has no entry of its own. The path must then land in entry 0 if the
    // screen is visible and nowhere if it is not; with entry 2 in use, entry 0 has to stay
    // untouched.
    int videoLine;
    bool shown;
    const char* entry0;
    const char* entry2;
  } cases[] = {
      {"the shot's video entry", 2, false, "", "GOALIE-PASS"},
      {"narrated without an entry", 0, true, "GOALIE-PASS", ""},
      {"nobody watches", 0, false, "", ""},
  };
  for (const Case& c : cases) {
    SaveFixture f;
    GameState& s = *f.state;
    s.VideoLine = c.videoLine;
    f.display.ScreenVisible = c.shown;
    // The rows share one play, a goalie's pass with d = 2, so only the place where the path is
    // written can differ.
    f.Script({U(2, 2), U(1, 3), U(5, 5), U(2, 100), U(50, 100), 0.5});
    ResolveSave(f.game);
    EXPECT_EQ(s.CurrentRebound, "GOALIE-PASS") << c.name;
    // Read as const, so that the check of top() below judges what ResolveSave wrote and not an
    // entry made by the reading itself.
    EXPECT_EQ(std::as_const(s).ShotPath(0), c.entry0) << c.name;
    EXPECT_EQ(std::as_const(s).ShotPath(2), c.entry2) << c.name;
    // A top below the lower bound means that the list has no entry at all, which the two text
    // comparisons above cannot show.
    if (c.videoLine == 0 && !c.shown) {
      EXPECT_LT(s.ShotPath.top(), decltype(s.ShotPath)::Lower) << "no path written";
    }
  }
}

// Tests the edges of the zone share, then what a kept rebound does to the assists, then a rebound
// refused for lack of strength. In the table the second of the defenceman's tests is scripted as 1
// of 5, where the other tests use 5 of 5; with that draw his rating moves the share.
TEST(ResolveSave, ZoneRebounds) {
  struct Case {
    const char* name;
    int defense;  // rating of the drawn defenceman
    int d;        // the follow-up draw
    // With the share narrowed to 5..6, d = 7 is a clear and the two zone draws are not taken;
    // scripting them would leave values over.
    bool zoneDraws;  // the zone rebound's two draws follow d
    double r;     // against the shooter's real-life assist rate 0.4
    const char* follow;
  } cases[] = {
      // Even strength: pass 2, rebound shot 2, zone rebound 4 (5..8).
      {"plain zone share", 6, 8, true, 0.1, "REBOUND-OFFENSE-ZONE"},
      {"strong defenceman widens it", 10, 10, true, 0.1, "REBOUND-OFFENSE-ZONE"},  // 4 x 1.5 = 6: 5..10
      {"weak defenceman narrows it", 0, 7, false, 0.1, "CLEAR"},                   // 4 x 0.5 = 2: 5..6
      {"shooter without assists loses it", 6, 5, true, 0.5, "FREEZE"},
  };
  for (const Case& c : cases) {
    SaveFixture f;
    GameState& s = *f.state;
    // Slot 4 of side 2, because the first draw, 1 of 2, picks the defenceman there.
    s.SidePlayers(2, 4).Defense = static_cast<std::uint8_t>(c.defense);
    s.AssistRates(1, 1, 2) = 0.4;
    if (c.zoneDraws)
      f.Script({U(1, 2), U(1, 3), U(1, 5), U(c.d, 100), U(2, 50), U(2, 6), U(50, 100), c.r});
    else
      f.Script({U(1, 2), U(1, 3), U(1, 5), U(c.d, 100), U(50, 100), c.r});
    ResolveSave(f.game);
    EXPECT_EQ(s.CurrentRebound, c.follow) << c.name;
    EXPECT_EQ(f.random.ScriptLeft(), 0u) << c.name;
  }

  // The shooter of a kept rebound becomes the primary assist of a goal that follows.
  SaveFixture f;
  GameState& s = *f.state;
  // An older chain with slot 3 in front. After the kept rebound slot 2 has to stand first and slot
  // 3 second, for assists and screeners alike; overwriting the first place before moving it down
  // would lose slot 3.
  s.AssistSlot1 = 3;
  s.AssistName1 = "Player13";
  s.ScreenerSlot = 3;
  f.Script({U(1, 2), U(1, 3), U(5, 5), U(5, 100), U(2, 50), U(1, 6), U(50, 100), 0.5});
  ResolveSave(f.game);
  EXPECT_EQ(s.CurrentRebound, "REBOUND-OFFENSE-ZONE");
  EXPECT_EQ(s.ReboundPending, 1);
  EXPECT_EQ(s.AssistSlot1, 2);
  EXPECT_EQ(s.AssistName1, "Player12");
  EXPECT_EQ(s.ScreenerSlot, 2);
  EXPECT_EQ(s.AssistSlot2, 3);
  EXPECT_EQ(s.AssistName2, "Player13");
  EXPECT_EQ(s.ScreenerSlot2, 3);

  // A zone rebound for the side with fewer skaters is frozen.
  SaveFixture g;
  // d = 5 lies inside the even zone share of 5..8, so the rebound is really drawn, and only the
  // comparison of strengths, 4 against 6, turns it into a freeze.
  g.state->Skaters(1) = 4;  // one short, against a side with its goalie pulled
  g.state->GoaliePulled(2) = 1;
  g.state->ExtraAttacker(2) = 1;
  // h = 4 + 0 + 1 - 5 = 0: the even shares; side 2's strength is 6.
  g.Script({U(1, 2), U(1, 3), U(5, 5), U(5, 100), U(2, 50), U(2, 6), U(50, 100), 0.5});
  ResolveSave(g.game);
  EXPECT_EQ(g.state->CurrentRebound, "FREEZE");
  // A refused rebound must not credit the shooter, so no first assist is entered.
  EXPECT_EQ(g.state->AssistSlot1, 0);
}

// Here d walks the shares of a loose puck after a miss, and whatever lies beyond them goes to the
// defence. Overrides mostly fall back to the defence as well: d = 22 is the last clear, yet a
// pulled goalie or a penalty with 3 seconds left takes it away.
TEST(ResolveRebound, LoosePuckByManpowerAndOverrides) {
  struct Case {
    const char* name;
    int attackers, defenders;
    int goaliePulled;  // the defending side's goalie
    // 1000 keeps a row out of the closing 300 seconds, in which a rebound shot won with d = 7 and
    // then 7 of 10 goes to the defence instead.
    long clock;
    // hitFlag works the other way from its neighbours: d = 26 would leave the puck with the
    // defence, but a flag of 1 sends it out of play. The others take a result away; d = 25, the
    // last out-of-play value, becomes the defensive zone on a set play.
    int delayed, noBrokenStick, hitFlag, penaltyExpiry;
    // One value shorter than for a save, as no freeze override is drawn: r follows directly after
    // the branch draws, one for a rebound shot and two for the zone.
    std::vector<double> draws;  // defenceman spot, his two tests, d, branch draws, r
    const char* zone;
    int reboundShooter;
  } cases[] = {
      // Even strength: zone 5, rebound shot 2 (6..7), clear 15 (8..22), out of play 3 (23..25).
      {"offensive zone", 5, 5, 0, 1000, 0, 0, 0, 999, {U(2, 2), U(1, 3), U(5, 5), U(5, 100), U(2, 50), U(2, 6), 0.5},
       "OFFENSE-ZONE", 5},
      {"neutral zone", 5, 5, 0, 1000, 0, 0, 0, 999, {U(1, 2), U(1, 3), U(5, 5), U(1, 100), U(1, 50), U(2, 6), 0.5},
       "NEUTRAL-ZONE", 4},
      {"rebound shot", 5, 5, 0, 1000, 0, 0, 0, 999, {U(1, 2), U(1, 3), U(5, 5), U(7, 100), U(7, 10), 0.5},
       "REBOUND-SHOT", 0},
      {"rebound shot in the last 300 seconds", 5, 5, 0, 299, 0, 0, 0, 999,
       {U(1, 2), U(1, 3), U(5, 5), U(7, 100), U(7, 10), 0.5}, "DEFENSE-ZONE", 0},
      {"rebound shot lost by the draw", 5, 5, 0, 1000, 0, 0, 0, 999,
       {U(1, 2), U(1, 3), U(5, 5), U(6, 100), U(6, 10), 0.5}, "DEFENSE-ZONE", 0},
      {"clear", 5, 5, 0, 1000, 0, 0, 0, 999, {U(1, 2), U(1, 3), U(5, 5), U(22, 100), 0.5}, "CLEAR", 0},
      {"no clear against a pulled goalie", 5, 5, 1, 1000, 0, 0, 0, 999, {U(1, 2), U(1, 3), U(5, 5), U(22, 100), 0.5},
       "DEFENSE-ZONE", 0},
      {"out of play", 5, 5, 0, 1000, 0, 0, 0, 999, {U(1, 2), U(1, 3), U(5, 5), U(23, 100), 0.5}, "REBOUND-OUT-OF-PLAY", 0},
      {"no out of play on a set play", 5, 5, 0, 1000, 1, 0, 0, 999, {U(1, 2), U(1, 3), U(5, 5), U(25, 100), 0.5},
       "DEFENSE-ZONE", 0},
      {"no out of play without broken sticks", 5, 5, 0, 1000, 0, 1, 0, 999,
       {U(1, 2), U(1, 3), U(5, 5), U(25, 100), 0.5}, "DEFENSE-ZONE", 0},
      {"the rest to the defence", 5, 5, 0, 1000, 0, 0, 0, 999, {U(1, 2), U(1, 3), U(5, 5), U(26, 100), 0.5},
       "DEFENSE-ZONE", 0},
      {"puck over the glass", 5, 5, 0, 1000, 0, 0, 1, 999, {U(1, 2), U(1, 3), U(5, 5), U(26, 100), 0.5},
       "REBOUND-OUT-OF-PLAY", 0},
      // Two up: zone 60 (1..60), rebound shot 5, clear 1.
      {"two up: zone 60", 5, 3, 0, 1000, 0, 0, 0, 999, {U(1, 2), U(1, 3), U(5, 5), U(60, 100), U(2, 50), U(2, 6), 0.5},
       "OFFENSE-ZONE", 4},
      // Two short: zone 0, rebound shot 1, clear 60 (2..61).
      {"two short: clear 60", 3, 5, 0, 1000, 0, 0, 0, 999, {U(1, 2), U(1, 3), U(5, 5), U(61, 100), 0.5}, "CLEAR", 0},
      {"penalty expiring", 5, 5, 0, 1000, 0, 0, 0, 3, {U(1, 2), U(1, 3), U(5, 5), U(22, 100), 0.5}, "DEFENSE-ZONE", 0},
  };
  for (const Case& c : cases) {
    SaveFixture f;
    GameState& s = *f.state;
    s.CurrentPlayResult = "MISS";
    s.Skaters(1) = c.attackers;
    s.Skaters(2) = c.defenders;
    s.GoaliePulled(2) = c.goaliePulled;
    s.ClockSeconds = c.clock;
    s.DelayedPenaltyState = c.delayed;
    s.NoBrokenStick = c.noBrokenStick;
    s.HitFlag = c.hitFlag;
    s.PenaltyExpirySeconds = c.penaltyExpiry;
    f.Script(c.draws);
    ResolveRebound(f.game);
    EXPECT_EQ(s.ReboundZone, c.zone) << c.name;
    EXPECT_EQ(s.ReboundShooterSlot, c.reboundShooter) << c.name;
    // HitFlag is input and result at once: a drawn out-of-play puck raises it from 0, and the row
    // that starts with 1 keeps it.
    EXPECT_EQ(s.HitFlag, std::string(c.zone) == "REBOUND-OUT-OF-PLAY" ? 1 : 0) << c.name;
    EXPECT_EQ(f.random.ScriptLeft(), 0u) << c.name << ": every draw of the rebound is made, in order";
  }
}

// The scripts here use d = 1, which falls into the zone share, so the attackers win the puck first
// and the rules under test decide whether they keep it.
TEST(ResolveRebound, AttackersWhoKeepThePuck) {
  // A kept puck makes the shooter the assist and puts him "In".
  SaveFixture f;
  GameState& s = *f.state;
  s.SetPlayPosition(2) = 1;
  f.Script({U(1, 2), U(1, 3), U(5, 5), U(1, 100), U(2, 50), U(2, 6), 0.5});
  ResolveRebound(f.game);
  EXPECT_EQ(s.ReboundZone, "OFFENSE-ZONE");
  EXPECT_EQ(s.AssistSlot1, 2);
  EXPECT_EQ(s.SetPlayPosition(2), 3);

  struct Case {
    const char* name;
    int defendersExtra;     // the defenders play with an extra attacker
    int noStickSlot;        // an attacker who has lost his stick (0 none)
    // After an earlier rebound shot, the puck won in the zone is a second rebound and needs r
    // below the shooter's assist rate; 0.3 against the 0.2 set below loses it.
    const char* saveFollow; // CurrentRebound of an earlier save of the play
    double r;
  } cases[] = {
      // h = 5 + 1 - 5 = 1: zone 50, but 5 attackers against a strength of 6.
      {"attackers weaker than the defenders", 1, 0, "", 0.5},
      {"attacker without a stick", 0, 3, "", 0.5},
      {"second rebound dies with the shooter's assist rate", 0, 0, "REBOUND-SHOT", 0.3},
  };
  for (const Case& c : cases) {
    SaveFixture g;
    GameState& t = *g.state;
    // The two fields are set together, as a goalie leaves for a sixth skater. The defenders'
    // strength is then 5 + 1 = 6 against 5, and the puck is lost although the zone was drawn.
    t.GoaliePulled(2) = t.ExtraAttacker(2) = c.defendersExtra;
    if (c.noStickSlot > 0) t.NoStick(1, c.noStickSlot) = 1;
    t.CurrentRebound = c.saveFollow;
    t.AssistRates(1, 1, 2) = 0.2;
    g.Script({U(1, 2), U(1, 3), U(5, 5), U(1, 100), U(2, 50), U(2, 6), c.r});
    ResolveRebound(g.game);
    EXPECT_EQ(t.ReboundZone, "DEFENSE-ZONE") << c.name;
    // Losing the puck must also withhold the assist that a kept one gives the shooter.
    EXPECT_EQ(t.AssistSlot1, 0) << c.name;
  }
}

// With manual entry the result comes from the entered number, and the two functions read the same
// number differently: 0 freezes the puck after a save but leaves a loose puck with the attackers,
// while 1 gives the attackers the rebound of a save but the defence the loose puck.
TEST(ResolveSaveAndRebound, ManualEntryTranslatesThePossessionChoice) {
  struct Case {
    int possession;
    const char* save;
    const char* rebound;
  } cases[] = {
      {0, "FREEZE", "OFFENSE-ZONE"},
      {1, "REBOUND-OFFENSE-ZONE", "DEFENSE-ZONE"},
      {2, "DEFENSE-ZONE", "UNCHANGED"},
      {3, "UNCHANGED", "UNCHANGED"},
  };
  for (const Case& c : cases) {
    SaveFixture f;
    GameState& s = *f.state;
    s.ManualEntry = 1;
    s.BlockPossession = c.possession;
    // A marker that is no follow-up word shows whether a field was written at all: for 2 only the
    // save's field changes, for 3 neither does.
    s.CurrentRebound = "UNCHANGED";
    s.ReboundZone = "UNCHANGED";
    f.random.Script({}, true);
    ResolveSave(f.game);
    ResolveRebound(f.game);
    EXPECT_EQ(s.CurrentRebound, c.save) << c.possession;
    EXPECT_EQ(s.ReboundZone, c.rebound) << c.possession;
  }
}

// Takes one shot through the filters for a scoring chance. A goal passes at once; a save, miss or
// block must get past the danger gate and then fit a share of 80, 55 or 30 in a hundred. A goal
// chance of 0.07 passes the gate with r = 0.0 and fails with 0.5, while 0.04 fails even with 0.0.
// At 0.2 the chance counts even with a share draw of 100.
TEST(CountScoringChance, DecidesTheChanceByResultAndDanger) {
  struct Case {
    const char* name;
    const char* result;
    double goalChance;
    int harmless;
    // A shot stopped at the gate takes one draw, one that passes takes three. For a harmless goal
    // the extra draw comes right after r; 10 of 10 lets the chance stand and 9 does not.
    std::vector<double> draws;  // r, then r' and the share draw, then the harmless draw
    bool chance;
  } cases[] = {
      {"goal always", "GOAL", 0.0, 0, {0.5}, true},
      {"low danger save never", "SAVE", 0.04, 0, {0.0}, false},
      {"dangerous save", "SAVE", 0.2, 0, {0.5, 0.5, U(100, 100)}, true},
      {"save by its share", "SAVE", 0.07, 0, {0.0, 0.99, U(80, 100)}, true},
      {"save past its share", "SAVE", 0.07, 0, {0.0, 0.99, U(81, 100)}, false},
      {"miss share 55", "MISS", 0.07, 0, {0.0, 0.99, U(55, 100)}, true},
      {"miss past 55", "MISS", 0.07, 0, {0.0, 0.99, U(56, 100)}, false},
      {"block share 30", "BLOCK", 0.07, 0, {0.0, 0.99, U(30, 100)}, true},
      {"block past 30", "BLOCK", 0.07, 0, {0.0, 0.99, U(31, 100)}, false},
      {"below the danger gate", "SAVE", 0.07, 0, {0.5}, false},
      {"harmless goal mostly not", "GOAL", 0.3, 1, {0.9, U(9, 10)}, false},
      {"harmless goal one in ten", "GOAL", 0.3, 1, {0.9, U(10, 10)}, true},
  };
  for (const Case& c : cases) {
    SaveFixture f;
    GameState& s = *f.state;
    s.CurrentPlayResult = c.result;
    s.GoalChance = c.goalChance;
    s.HarmlessShot = c.harmless;
    // Fixes the period under which PeriodChancesB is read back below.
    s.Period = 2;
    f.random.ClearScript();
    for (double v : c.draws) f.random.ScriptMore(v);
    CountScoringChance(f.game);
    // One chance is booked in four places: the side's total, its period, the shooter's count in
    // the state and his player record. They must move together.
    const int n = c.chance ? 1 : 0;
    EXPECT_EQ(s.ScoringChances(1), n) << c.name;
    EXPECT_EQ(s.PeriodChancesB(1, 2), n) << c.name;
    EXPECT_EQ(s.PlayerChances(1, 2), n) << c.name;
    EXPECT_EQ(s.SidePlayers(1, 2).ScoringChances, n) << c.name;
    EXPECT_EQ(s.ScoringChances(2), 0) << c.name;
    EXPECT_EQ(f.random.ScriptLeft(), 0u) << c.name;
  }
}

// The mark belongs to the line of the shot. A closing line of two dots is stepped over if a line
// stands before it; if it is the only line, it takes the mark itself.
TEST(CountScoringChance, MarksTheLineWhenAsked) {
  struct Case {
    std::vector<std::string> lines;
    int indicate;
    std::vector<std::string> expected;
  } cases[] = {
      {{"Player12 shoots"}, 1, {"Player12 shoots  *SC*"}},
      {{"Player12 shoots"}, 0, {"Player12 shoots"}},
      {{"Player12 shoots", ".."}, 1, {"Player12 shoots  *SC*", ".."}},
      {{".."}, 1, {"..  *SC*"}},
  };
  for (const Case& c : cases) {
    SaveFixture f;
    GameState& s = *f.state;
    f.setup->IndicateScoringChanges = static_cast<std::uint8_t>(c.indicate);
    for (const std::string& line : c.lines) s.AddPbpLine(line, 1);
    // A goal needs neither the danger gate nor the share draw, so the rows depend only on the flag
    // and the lines.
    s.CurrentPlayResult = "GOAL";
    CountScoringChance(f.game);
    for (std::size_t i = 0; i < c.expected.size(); ++i)
      EXPECT_EQ(s.PbpLines(static_cast<int>(i) + 1), c.expected[i]);
  }
}

// A goal counts as a shot on goal too, a save only as a shot. With four defenders nobody on either
// side is credited.
TEST(CountScoringChance, OnIceCountsAtEvenStrengthOnly) {
  struct Case {
    const char* result;
    int goals, shots, missed, blocked;
  } cases[] = {
      {"GOAL", 1, 1, 0, 0}, {"SAVE", 0, 1, 0, 0}, {"MISS", 0, 0, 1, 0}, {"BLOCK", 0, 0, 0, 1}};
  for (const Case& c : cases) {
    for (int defenders : {5, 4}) {
      SaveFixture f;
      GameState& s = *f.state;
      s.Skaters(2) = defenders;
      // Slot 5 is emptied along with the lower skater count; otherwise the state would list five
      // men on the ice for a side of four.
      s.OnIce(2, 5) = defenders == 4 ? 0 : 5;
      s.CurrentPlayResult = c.result;
      CountScoringChance(f.game);
      const int even = defenders == 5 ? 1 : 0;
      for (int side = 1; side <= 2; ++side) {
        // Column 1 holds what happened for a player's side and column 2 what happened against it.
        // Side 1 shoots, so its men are credited in 1 and those of side 2 in 2.
        const int k = side == 1 ? 1 : 2;
        for (int slot = 1; slot <= 5; ++slot) {
          const std::string at = std::string(c.result) + " side " + std::to_string(side) + " slot " + std::to_string(slot);
          const int onIce = s.OnIce(side, slot) > 0 ? even : 0;
          EXPECT_EQ(s.OnIceGoals(k, side, slot), c.goals * onIce) << at;
          EXPECT_EQ(s.OnIceShotsOnGoal(k, side, slot), c.shots * onIce) << at;
          EXPECT_EQ(s.OnIceMissedShots(k, side, slot), c.missed * onIce) << at;
          EXPECT_EQ(s.OnIceBlockedShots(k, side, slot), c.blocked * onIce) << at;
          // The opposite column has to stay at zero, which catches a shot booked in both
          // directions.
          EXPECT_EQ(s.OnIceShotsOnGoal(3 - k, side, slot), 0) << at;
          // The player records carry the same four tallies as the state, and a change to one set
          // has to reach the other.
          const PlayerRecord& p = s.SidePlayers(side, slot);
          EXPECT_EQ(p.OnIceGoals(k), c.goals * onIce) << at;
          EXPECT_EQ(p.OnIceShots(k), c.shots * onIce) << at;
          EXPECT_EQ(p.OnIceMissed(k), c.missed * onIce) << at;
          EXPECT_EQ(p.OnIceBlocked(k), c.blocked * onIce) << at;
        }
        // The goalies are not skaters on the ice.
        EXPECT_EQ(s.OnIceShotsOnGoal(k, side, 6), 0);
      }
    }
  }
}

// Momentum below zero weighs on side 1 and above zero on side 2, so a goal moves it 0.2 towards
// zero only if the scoring side was the one it weighed on. Separately, time fades it by 0.1.
// Neither step crosses zero: with both, -0.25 becomes -0.05 by the goal and then stops at 0.0.
TEST(DecayMomentum, GoalReliefAndFadingWithTime) {
  struct Case {
    const char* name;
    const char* result;
    int playSide;
    double momentum;
    // The limit is exclusive: 300 leaves momentum and counter alone, 301 triggers the fade and
    // sets the counter back to 0.
    int counter;
    double expected;
    int counterAfter;
  } cases[] = {
      {"goal by side 1 relieves", "GOAL", 1, -0.3, 0, -0.1, 0},
      {"goal by side 1 stops at zero", "GOAL", 1, -0.1, 0, 0.0, 0},
      {"goal by side 1 with momentum for it", "GOAL", 1, 0.3, 0, 0.3, 0},
      {"goal by side 2 relieves", "GOAL", 2, 0.45, 0, 0.25, 0},
      {"goal by side 2 stops at zero", "GOAL", 2, 0.15, 0, 0.0, 0},
      {"no goal no relief", "SAVE", 1, -0.3, 0, -0.3, 0},
      {"fades after 300 seconds", "SAVE", 1, -0.3, 301, -0.2, 0},
      {"fades towards zero from above", "SAVE", 1, 0.05, 320, 0.0, 0},
      {"not yet at 300", "SAVE", 1, 0.3, 300, 0.3, 300},
      {"goal and fading together", "GOAL", 1, -0.25, 400, 0.0, 0},
  };
  for (const Case& c : cases) {
    SaveFixture f;
    GameState& s = *f.state;
    s.CurrentPlayResult = c.result;
    s.PlaySide = c.playSide;
    s.Momentum = c.momentum;
    s.MomentumCounter = c.counter;
    f.random.Script({}, true);
    DecayMomentum(f.game);
    // Steps of 0.1 and 0.2 have no exact binary form, so a tiny difference is allowed; the counter
    // is whole and must match exactly.
    EXPECT_NEAR(s.Momentum, c.expected, 1e-9) << c.name;
    EXPECT_EQ(s.MomentumCounter, c.counterAfter) << c.name;
  }
}

}  // namespace
}  // namespace kvx
