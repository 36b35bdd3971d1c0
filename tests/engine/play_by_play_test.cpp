#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/NextState.h"
#include "engine/PlayByPlay.h"
#include "engine/PlayStates.h"
#include "platform/text/Basic.h"

namespace kvx {
namespace {

using test::EngineFixture;

// The save and loose-puck follow-ups as the test sets them (no draws).
struct FollowUpServices : PlaceholderServices {
  std::string rebound = "FREEZE";
  std::string zone = "DEFENSE-ZONE";
  int saveCalls = 0;
  void ResolveSave(Game& game) override {
    ++saveCalls;
    game.State.CurrentRebound = saveCalls == 1 ? rebound : "FREEZE";
  }
  void ResolveRebound(Game& game) override { game.State.ReboundZone = zone; }
};

struct WriterFixture : EngineFixture {
  FollowUpServices follow;
  Game g{*state, *league, random, files, *setup, display, follow};

  WriterFixture() {
    league->EraTable(2010).AstperGoal = 1.7;  // no random clearing of assists
    GameState& s = *state;
    s.CurrentPlayState = "OFFENSE-ZONE";
    s.CurrentPlayCall = "BALANCED";
    s.OffenseSide = 1;
    s.DefenseSide = 2;
    s.CallEntry = 2;
    s.CarrierSlot = 2;
    s.ClockSeconds = 1000;
    s.PlayUntil = "NONE";
  }
  void Play(const char* result) {
    state->CurrentPlayResult = result;
    WritePlayByPlay(g);
  }
};

template <class T>
int Sum(const GameState& s, int side, T StatLine::*field) {
  int total = 0;
  for (int slot = 1; slot <= kRosterSlots; ++slot)
    if (s.IsGamePlayer(side, slot)) total += s.SidePlayers(side, slot).Stats(3).*field;
  return total;
}

TEST(PlayByPlayNextState, EveryResultLeadsToItsStateSideAndCarrier) {
  struct Case {
    const char* name;
    const char* state;
    int offense;
    const char* result;
    const char* rebound;  // CurrentRebound after a save, ReboundZone after a miss or block
    int shootingRule;     // LeagueRules.AllowOffensiveZonePlayCalls
    const char* next;
    const char* altNext;  // a second allowed state for results with a random zone
    int nextOffense;
    bool hasCarrier;
  } cases[] = {
      {"goal", "OFFENSE-ZONE", 1, "GOAL", "", 0, "FACEOFF-CENTER-1", "", 1, false},
      {"goal by side 2", "OFFENSE-ZONE", 2, "GOAL", "", 0, "FACEOFF-CENTER-1", "", 1, false},
      {"frozen save", "OFFENSE-ZONE", 2, "SAVE", "FREEZE", 0, "FACEOFF-DEFENSE-1-1", "", 1, false},
      {"save out of play", "OFFENSE-ZONE", 1, "SAVE", "REBOUND-OUT-OF-PLAY", 0, "FACEOFF-DEFENSE-2-1", "", 1, false},
      {"goalie pass", "OFFENSE-ZONE", 1, "SAVE", "GOALIE-PASS", 0, "DEFENSE-ZONE", "", 2, true},
      {"zone rebound", "OFFENSE-ZONE", 1, "SAVE", "REBOUND-OFFENSE-ZONE", 0, "OFFENSE-ZONE", "", 1, true},
      {"neutral rebound", "OFFENSE-ZONE", 1, "SAVE", "REBOUND-NEUTRAL-ZONE", 0, "NEUTRAL-ZONE", "", 1, true},
      {"save cleared", "OFFENSE-ZONE", 1, "SAVE", "CLEAR", 0, "NEUTRAL-ZONE", "DEFENSE-ZONE", 1, true},
      {"save to defence", "OFFENSE-ZONE", 1, "SAVE", "DEFENSE-ZONE", 0, "DEFENSE-ZONE", "", 2, true},
      {"miss to defence", "OFFENSE-ZONE", 1, "MISS", "DEFENSE-ZONE", 0, "DEFENSE-ZONE", "", 2, true},
      {"miss stays in zone", "OFFENSE-ZONE", 1, "MISS", "OFFENSE-ZONE", 0, "OFFENSE-ZONE", "", 1, true},
      {"miss out of play", "OFFENSE-ZONE", 2, "MISS", "REBOUND-OUT-OF-PLAY", 0, "FACEOFF-DEFENSE-1-1", "", 1, false},
      {"block cleared", "OFFENSE-ZONE", 1, "BLOCK", "CLEAR", 0, "NEUTRAL-ZONE", "DEFENSE-ZONE", 1, true},
      {"block to neutral", "OFFENSE-ZONE", 1, "BLOCK", "NEUTRAL-ZONE", 0, "NEUTRAL-ZONE", "", 1, true},
      {"turnover", "NEUTRAL-ZONE", 1, "TO", "", 0, "DEFENSE-ZONE", "", 2, true},
      {"turnover in own zone", "DEFENSE-ZONE", 1, "TO-DEFENSE", "", 0, "OFFENSE-ZONE", "", 2, true},
      {"turnover neutral", "NEUTRAL-ZONE", 2, "TO-NEUTRAL", "", 0, "NEUTRAL-ZONE", "", 1, true},
      {"turnover rush", "NEUTRAL-ZONE", 1, "TO-RUSH", "", 0, "RUSH", "", 2, true},
      {"icing side 1", "DEFENSE-ZONE", 1, "ICING", "", 0, "FACEOFF-DEFENSE-1-1", "", 1, false},
      {"icing side 2", "DEFENSE-ZONE", 2, "ICING", "", 0, "FACEOFF-DEFENSE-2-1", "", 1, false},
      {"offside", "NEUTRAL-ZONE", 1, "OFFSIDES", "", 0, "FACEOFF-NEUTRAL-2-1", "", 1, false},
      {"pass without shooter calls", "NEUTRAL-ZONE", 2, "PASS", "", 0, "OFFENSE-ZONE", "", 2, true},
      {"pass with shooter calls", "NEUTRAL-ZONE", 1, "PASS", "", 1, "OFFENSE-ZONE", "OFFENSE-SHOOTER", 1, true},
      {"move up from defence", "DEFENSE-ZONE", 1, "MOVE-UP", "", 0, "NEUTRAL-ZONE", "", 1, true},
      {"move up elsewhere", "OFFENSE-ZONE", 1, "MOVE-UP", "", 0, "OFFENSE-ZONE", "", 1, true},
      {"offense zone", "NEUTRAL-ZONE", 1, "OFFENSE-ZONE", "", 0, "OFFENSE-ZONE", "", 1, true},
      {"shooter allowed", "OFFENSE-ZONE", 1, "OFFENSE-SHOOTER", "", 1, "OFFENSE-SHOOTER", "", 1, true},
      {"shooter not allowed", "OFFENSE-ZONE", 1, "OFFENSE-SHOOTER", "", 0, "OFFENSE-ZONE", "", 1, true},
      {"penalty on defence", "NEUTRAL-ZONE", 1, "PENALTY", "", 0, "FACEOFF-DEFENSE-2-1", "", 1, false},
      {"penalty shot", "RUSH", 1, "PENALTY-SHOT", "", 0, "PENALTY-SHOT", "", 1, true},
      {"hold", "NEUTRAL-ZONE", 2, "HOLD", "", 0, "NEUTRAL-ZONE", "", 2, true},
  };
  for (const Case& c : cases) {
    for (std::uint64_t seed : {3u, 11u, 29u}) {
      WriterFixture f;
      f.random.Seed(seed);
      GameState& s = *f.state;
      f.league->Rules.AllowOffensiveZonePlayCalls = static_cast<std::uint8_t>(c.shootingRule);
      f.follow.rebound = c.rebound;
      f.follow.zone = c.rebound;
      s.CurrentPlayState = c.state;
      s.OffenseSide = c.offense;
      s.DefenseSide = 3 - c.offense;
      if (std::string(c.result) == "PENALTY") {
        s.PenaltyCalled(2) = 1;
        s.PenaltyExpirySeconds = 10;  // a penalty about to end: no delayed call, the whistle goes now
      }
      f.Play(c.result);
      const bool stateOk = s.CurrentPlayState == c.next || (c.altNext[0] != 0 && s.CurrentPlayState == c.altNext);
      EXPECT_TRUE(stateOk) << c.name << " seed " << seed << ": " << s.CurrentPlayState.Text();
      EXPECT_EQ(s.OffenseSide, c.nextOffense) << c.name << " seed " << seed;
      EXPECT_EQ(s.DefenseSide, 3 - c.nextOffense) << c.name;
      if (c.hasCarrier) {
        EXPECT_GT(s.CarrierSlot, 0) << c.name << " seed " << seed;
        bool onIce = false;
        for (int k = 1; k <= 6; ++k) onIce = onIce || s.OnIce(s.OffenseSide, k) == s.CarrierSlot;
        EXPECT_TRUE(onIce) << c.name << ": the carrier plays for the side with the puck";
      } else {
        EXPECT_EQ(s.CarrierSlot, 0) << c.name;
        EXPECT_EQ(s.AssistSlot1, 0) << c.name;
        EXPECT_EQ(s.AssistSlot2, 0) << c.name;
      }
      const std::string r = c.result;
      if (r != "MOVE-UP" && r != "HOLD") {
        EXPECT_GE(s.PbpLineCount, 1) << c.name;
      }
    }
  }
}

TEST(PlayByPlayNextState, ClockRunningOutEndsThePeriodWhateverTheResult) {
  for (const char* result : {"PASS", "TO", "MOVE-UP"}) {
    WriterFixture f;
    f.state->CurrentPlayState = "NEUTRAL-ZONE";
    f.state->ClockSeconds = 3;
    f.Play(result);
    EXPECT_EQ(f.state->CurrentPlayState, "FACEOFF-CENTER-1") << result;
    EXPECT_EQ(f.state->ClockRunsOut, 1) << result;
    EXPECT_EQ(f.state->GoalieChange, 1) << result;
    EXPECT_EQ(f.state->PeriodEndDescribed, 1) << result;
    EXPECT_EQ(f.state->CarrierSlot, 0) << result;
  }
}

TEST(PlayByPlayNextState, MissedEmptyNetShotFromOwnZoneIsIcing) {
  WriterFixture f;
  GameState& s = *f.state;
  s.CurrentPlayState = "DEFENSE-ZONE";
  s.GoaliePulled(2) = 1;  // side 2 plays with an extra attacker at position 6
  f.follow.zone = "DEFENSE-ZONE";
  f.Play("SAVE");  // a save on an empty net cannot happen: it is a miss
  EXPECT_EQ(s.CurrentPlayState, "FACEOFF-DEFENSE-1-1");
  EXPECT_EQ(s.Shots(1), 0);
  EXPECT_EQ(s.MissedShots(1), 1);
  EXPECT_EQ(s.SidePlayers(1, 2).Stats(3).MissedShots, 1);
  EXPECT_EQ(s.PlayLog(1).StrengthTag(), "EN");
  EXPECT_EQ(Trim(s.PlayLog(1).Detail()), "Player12(miss)");
}

TEST(PlayByPlayStatistics, EvenStrengthGoalCountsEverywhere) {
  WriterFixture f;
  GameState& s = *f.state;
  s.AssistSlot1 = 1;
  s.AssistSlot2 = 3;
  s.GoalChance = 0.12;
  s.SidePlayers(1, 1).Stats(2).Assists = 4;
  f.Play("GOAL");

  EXPECT_EQ(s.Score(1), 1);
  EXPECT_EQ(s.Shots(1), 1);
  EXPECT_EQ(s.PeriodGoals(1, 1), 1);
  EXPECT_EQ(s.PeriodShots(1, 1), 1);
  EXPECT_EQ(s.GoalScorers(1, 1), 2);
  for (int scope = 2; scope <= 3; ++scope) {
    const PlayerRecord& scorer = s.SidePlayers(1, 2);
    EXPECT_EQ(scorer.Stats(scope).Goals, 1) << scope;
    EXPECT_EQ(scorer.Stats(scope).SOG, 1) << scope;
    EXPECT_EQ(scorer.GoalsByKind(3, scope), 1) << scope;
    EXPECT_EQ(s.SidePlayers(1, 3).Stats(scope).Assists, 1) << scope;
    EXPECT_EQ(s.SidePlayers(2, 6).Stats(scope).GA, 1) << scope;
    EXPECT_EQ(scorer.Stats(scope).PPG, 0) << scope;
  }
  EXPECT_EQ(s.SidePlayers(1, 1).Stats(2).Assists, 5);
  EXPECT_EQ(s.SidePlayers(1, 1).Stats(3).Assists, 1);
  for (int k = 1; k <= 5; ++k) {
    EXPECT_EQ(s.SidePlayers(1, k).Stats(3).PlusMinus, 1) << k;
    EXPECT_EQ(s.SidePlayers(2, k).Stats(3).PlusMinus, -1) << k;
  }
  EXPECT_EQ(s.SidePlayers(1, 6).Stats(3).PlusMinus, 0);
  EXPECT_EQ(f.league->Teams(10).StrengthGoals5on5(3), 1);
  EXPECT_EQ(s.Goalie1Slot, 6);  // ahead by one: goalies of record
  EXPECT_EQ(s.BoxFlags(1), 102);

  ASSERT_EQ(s.ScoringSummaryCount, 1);
  // Period, the elapsed time of the goal (the play starts at 16:40 on the clock), the line.
  const std::string summary = s.ScoringSummary(1);
  EXPECT_EQ(summary.substr(0, 7), " 1  3:2");
  EXPECT_EQ(summary.substr(8), "  EV  AVA Player12 (1), assisted by Player11 (5) and Player13 (1)");
  EXPECT_EQ(s.PlayLogCount, 1);
  EXPECT_EQ(s.PlayLog(1).Event().substr(0, 4), "GOAL");
  EXPECT_EQ(s.PlayLog(1).Team(), "AVA");
  // The time column: the clock after the play (16:40 less the play's time).
  ASSERT_GT(s.PlayTime, 0);
  const int left = static_cast<int>(1000 - s.PlayTime);
  char time[16];
  std::snprintf(time, sizeof time, "%2d:%02d", left / 60, left % 60);
  EXPECT_EQ(s.PlayLog(1).Time(), time);
  EXPECT_EQ(s.CurrentPlayState, "FACEOFF-CENTER-1");
  EXPECT_EQ(s.LastAssist1, 1);
  EXPECT_EQ(s.PrevCarrierSlot, 2);
}

// The play log's time column holds the clock after the play right-aligned in
// five columns, with two minute digits, one, or none under a minute.
TEST(PlayByPlayFrame, TheTimeColumnRightAlignsTheClock) {
  for (const int clock : {1000, 599, 75, 59, 40}) {
    WriterFixture f;
    GameState& s = *f.state;
    s.ClockSeconds = clock;
    f.Play("MISS");
    ASSERT_EQ(s.PlayLogCount, 1) << clock;
    const int left = std::max(0, static_cast<int>(clock - s.PlayTime));
    char time[16];
    if (left >= 60) std::snprintf(time, sizeof time, "%2d:%02d", left / 60, left % 60);
    else std::snprintf(time, sizeof time, "  :%02d", left);
    EXPECT_EQ(s.PlayLog(1).Time(), time) << clock;
  }
}

TEST(PlayByPlayStatistics, PowerPlayGoalCountsNoPlusMinus) {
  WriterFixture f;
  GameState& s = *f.state;
  // A side-2 skater serves a minor: side 2 plays four skaters.
  PlayerRecord& boxed = s.SidePlayers(2, 7);
  boxed.Team = 20;
  boxed.Position(1) = 1;
  s.InBox(2, 7) = 1;
  s.PenaltySeconds(2, 7) = 60;
  s.PenaltyKind(2, 7) = 1;
  s.AssistSlot1 = 1;
  f.Play("GOAL");
  EXPECT_EQ(s.Skaters(2), 4);
  EXPECT_EQ(s.PowerPlayGoals(1), 1);
  EXPECT_EQ(s.PeriodPowerPlayGoals(1, 1), 1);
  EXPECT_EQ(s.SidePlayers(1, 2).Stats(3).PPG, 1);
  EXPECT_EQ(s.SidePlayers(1, 1).Stats(3).PPA, 1);
  EXPECT_EQ(s.SidePlayers(1, 2).PPChances(3), 1);
  EXPECT_EQ(f.league->Teams(10).StrengthGoals5on4(3), 1);
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(s.SidePlayers(1, k).Stats(3).PlusMinus, 0) << k;
  EXPECT_EQ(s.PlayLog(1).StrengthTag(), "PP");
  EXPECT_NE(s.ScoringSummary(1).find(" PP  AVA "), std::string::npos);
}

TEST(PlayByPlayStatistics, SaveAndBlockCountShooterGoalieAndBlocker) {
  WriterFixture f;
  GameState& s = *f.state;
  f.Play("SAVE");
  EXPECT_EQ(s.Shots(1), 1);
  EXPECT_EQ(s.SidePlayers(1, 2).Stats(2).SOG, 1);
  EXPECT_EQ(s.SidePlayers(1, 2).Stats(3).SOG, 1);
  EXPECT_EQ(s.SidePlayers(2, 6).Stats(3).Saves, 1);
  EXPECT_EQ(s.SidePlayers(2, 6).SaveStreak, 1);
  EXPECT_EQ(Trim(s.PlayLog(1).Detail()), "Player12(save-Player26)");

  WriterFixture b;
  GameState& t = *b.state;
  b.follow.zone = "DEFENSE-ZONE";
  t.ShotBlockerSlot = 4;  // drawn with the result
  b.Play("BLOCK");
  EXPECT_EQ(t.Shots(1), 0);
  EXPECT_EQ(t.MissedShots(1), 0);
  EXPECT_EQ(t.TeamBlocks(2), 1);
  EXPECT_EQ(t.PeriodBlockedShots(2, 1), 1);
  EXPECT_EQ(t.SidePlayers(2, 4).Stats(3).Blocks, 1);
  EXPECT_EQ(t.PlayLog(1).Team(), "BRX");
  EXPECT_EQ(Trim(t.PlayLog(1).Detail()), "Player12(block-Player24)");
}

// A shot whose carrier is not on the ice (an empty position, a stale slot) is
// taken by the offense's first skater on the ice, so the team's shot and the
// player's shot on goal are counted together; with nobody on the ice there is
// no shot at all.
TEST(PlayByPlayStatistics, ShotWithoutCarrierOnTheIceCountsForTeamAndShooterTogether) {
  struct Case {
    const char* result;
    int carrier;
    bool emptyIce;
    int shots;
    int goals;
  };
  const Case cases[] = {
      {"SAVE", 0, false, 1, 0},   {"GOAL", 0, false, 1, 1},   {"SAVE", 17, false, 1, 0},
      {"GOAL", 0, true, 0, 0},    {"SAVE", 0, true, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.result) + " carrier " + std::to_string(c.carrier) + (c.emptyIce ? " empty ice" : ""));
    WriterFixture f;
    GameState& s = *f.state;
    s.SidePlayers(1, 17).Team = static_cast<std::int16_t>(s.SideTeam(1));  // dressed, on the bench
    s.CarrierSlot = c.carrier;
    if (c.emptyIce)
      for (int k = 1; k <= 5; ++k) s.OnIce(1, k) = 0;
    f.Play(c.result);
    EXPECT_EQ(s.Shots(1), c.shots);
    EXPECT_EQ(Sum(s, 1, &StatLine::SOG), c.shots);
    EXPECT_EQ(s.Score(1), c.goals);
    EXPECT_EQ(Sum(s, 1, &StatLine::Goals), c.goals);
    EXPECT_EQ(s.SidePlayers(2, 6).Stats(3).Saves + s.SidePlayers(2, 6).Stats(3).GA, c.shots);
    if (!c.emptyIce) {
      EXPECT_EQ(s.SidePlayers(1, 17).Stats(3).SOG, 0) << "the slot off the ice never shoots";
    }
  }
}

TEST(PlayByPlayFrame, FrozenPuckHasItsOwnPlayLogEntryAndADefensiveZoneFaceoff) {
  WriterFixture f;
  GameState& s = *f.state;
  f.Play("SAVE");
  ASSERT_EQ(s.PlayLogCount, 1);
  s.ClearPbpLines();
  s.CurrentPlayState = "OFFENSE-ZONE";
  s.OffenseSide = 1;
  s.DefenseSide = 2;
  s.CallEntry = 2;
  s.CarrierSlot = 2;
  f.Play("PUCK-FROZEN");
  EXPECT_EQ(s.PlayLogCount, 2);
  EXPECT_EQ(Trim(s.PlayLog(1).Event()), "Shot") << "the earlier play's entry is left as it was";
  EXPECT_EQ(Trim(s.PlayLog(2).Event()), "Frozen");
  EXPECT_EQ(s.PlayLog(2).Team(), "AVA");
  EXPECT_NE(s.PlayLog(2).Time(), "-----");
  EXPECT_EQ(s.CurrentPlayState, "FACEOFF-DEFENSE-2-1");
  bool faceoffLine = false;
  for (int i = 1; i <= s.PbpLineCount; ++i) faceoffLine = faceoffLine || s.PbpLines(i) == "we'll have a faceoff";
  EXPECT_TRUE(faceoffLine);
}

// The overtime marks of skaters back from the box live until the next faceoff.
TEST(PlayByPlayFrame, ManpowerMarksClearInRegulationAndAtFaceoffs) {
  struct Case {
    int period;
    const char* state;
    int kept;
  };
  const Case cases[] = {{1, "OFFENSE-ZONE", 0}, {3, "NEUTRAL-ZONE", 1}, {4, "OFFENSE-ZONE", 1}, {4, "FACEOFF-CENTER-1", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.period) + " " + c.state);
    WriterFixture f;
    GameState& s = *f.state;
    s.Period = c.period;
    s.CurrentPlayState = c.state;
    s.ManpowerTable(1) = 1;
    s.ManpowerTable(2) = 1;
    f.Play("HOLD");
    EXPECT_EQ(s.ManpowerTable(1), c.kept);
    EXPECT_EQ(s.ManpowerTable(2), c.kept);
  }
}

// A battle along the boards is told about 1 time in 50 in the offensive zone,
// never after a shot call and never in the last 30 seconds.
TEST(PlayByPlayFrame, BoardBattleOnlyInTheOffensiveZoneWithTimeLeft) {
  struct Case {
    const char* call;
    long clock;
    bool told;
  };
  const Case cases[] = {{"BALANCED", 1000, true}, {"SHOOT", 1000, false}, {"BALANCED", 30, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.call) + " " + std::to_string(c.clock));
    WriterFixture f;
    GameState& s = *f.state;
    f.random.Seed(7);
    int told = 0;
    for (int play = 1; play <= 1000; ++play) {
      s.ClearPbpLines();
      s.CurrentPlayState = "OFFENSE-ZONE";
      s.CurrentPlayCall = c.call;
      s.OffenseSide = 1;
      s.DefenseSide = 2;
      s.CallEntry = 2;
      s.CarrierSlot = 2;
      s.ClockSeconds = c.clock;
      f.Play("OFFENSE-ZONE");
      if (s.CurrentPlayResult == "PUCK-FROZEN") continue;  // a frozen puck tells the same texts
      for (int i = 1; i <= s.PbpLineCount; ++i)
        if (s.PbpLines(i).find("boards") != std::string::npos || s.PbpLines(i) == "tied up in the corner") ++told;
    }
    if (c.told) {
      EXPECT_GT(told, 5);
      EXPECT_LT(told, 60);
    } else {
      EXPECT_EQ(told, 0);
    }
  }
}

TEST(PlayByPlayStatistics, ReboundGoalAfterSaveWritesTwoEntries) {
  WriterFixture f;
  GameState& s = *f.state;
  f.follow.rebound = "REBOUND-SHOT";
  for (int k = 1; k <= 5; ++k) s.ShootingPct(1, k) = 1.0;  // the rebound always scores
  f.Play("SAVE");
  ASSERT_EQ(s.PlayLogCount, 2);
  EXPECT_EQ(s.PlayLog(1).Event().substr(0, 4), "Shot");
  EXPECT_EQ(s.PlayLog(2).Event().substr(0, 4), "GOAL");
  EXPECT_EQ(s.Score(1), 1);
  EXPECT_EQ(s.Shots(1), 2);
  EXPECT_EQ(s.SidePlayers(2, 6).Stats(3).Saves, 1);
  EXPECT_EQ(s.SidePlayers(2, 6).Stats(3).GA, 1);
  const int scorer = s.GoalScorers(1, 1);
  EXPECT_NE(scorer, 2);  // the first shooter never takes the rebound after a save
  EXPECT_EQ(s.LastAssist1, 2);
  EXPECT_EQ(s.SidePlayers(1, 2).Stats(3).Assists, 1);
  EXPECT_EQ(s.CurrentPlayState, "FACEOFF-CENTER-1");
}

TEST(PlayByPlayFrame, DelayLeavesEverythingUntouched) {
  WriterFixture f;
  GameState& s = *f.state;
  s.AddPbpLine("earlier line", 1);
  f.Play("DELAY");
  EXPECT_EQ(s.PbpLineCount, 1);
  EXPECT_EQ(s.PlayLogCount, 0);
  EXPECT_EQ(s.CurrentPlayState, "OFFENSE-ZONE");
  EXPECT_EQ(s.CarrierSlot, 2);
  EXPECT_EQ(s.Shots(1) + s.Shots(2) + s.TeamHits(2), 0);
}

// The skater count of the play log is rewritten only when the counts change:
// one game's plays in a row, through counts of two digits and back.
TEST(PlayByPlayFrame, SkaterCountTextFollowsEveryChangeOfTheSkaters) {
  WriterFixture f;
  GameState& s = *f.state;
  const struct {
    int home, visitors;
    const char* text;
  } plays[] = {{5, 5, " 5- 5"}, {5, 5, " 5- 5"}, {4, 5, " 4- 5"}, {4, 3, " 4- 3"},
               {10, 3, " 10- 3"}, {5, 10, " 5- 10"}, {5, 5, " 5- 5"}, {0, 5, " 0- 5"}};
  for (const auto& play : plays) {
    s.Skaters(1) = play.home;
    s.Skaters(2) = play.visitors;
    f.Play("DELAY");
    EXPECT_EQ(s.SkaterCountText, play.text) << play.home << "-" << play.visitors;
  }
  s.SkaterCountText = " 5- 5 ";  // not a text the writer wrote: rebuilt
  s.Skaters(1) = s.Skaters(2) = 5;
  f.Play("DELAY");
  EXPECT_EQ(s.SkaterCountText, " 5- 5");
}

// The goalies who played are listed once each, in the order they first stood
// in net: one back in net after another is not listed again, one who has
// neither faced a shot nor is a goalie by position is not listed at all, and
// an empty net lists nobody.
TEST(PlayByPlayFrame, GoaliesInNetAreListedOnceInTheOrderTheyAppeared) {
  WriterFixture f;
  GameState& s = *f.state;
  s.SidePlayers(2, 7).Stats(3).GA = 1;
  s.SidePlayers(2, 9).Stats(3).Saves = 2;
  const struct {
    int inNet;
    std::vector<int> listed;
  } plays[] = {{6, {6}}, {6, {6}}, {7, {6, 7}}, {6, {6, 7}}, {7, {6, 7}},
               {8, {6, 7}}, {9, {6, 7, 9}}, {6, {6, 7, 9}}, {7, {6, 7, 9}}, {0, {6, 7, 9}}, {9, {6, 7, 9}}};
  for (const auto& play : plays) {
    s.OnIce(2, 6) = play.inNet;
    s.CurrentPlayState = "OFFENSE-ZONE";
    f.Play("MOVE-UP");
    std::vector<int> listed;
    for (int i = 1; i <= s.SideCounterB(2); ++i) listed.push_back(s.GameCounterA(2, i));
    EXPECT_EQ(listed, play.listed) << "goalie " << play.inNet;
  }
}

// Each play names the goalies then in net (the defending one, and the
// offense's as the pass lines read him), marks exactly its players on the ice
// and notes each of them for the fatigue pass, whoever stood there before.
TEST(PlayByPlayFrame, EachPlayNamesItsGoaliesAndMarksItsPlayersOnTheIce) {
  WriterFixture f;
  GameState& s = *f.state;
  for (int side = 1; side <= 2; ++side)
    for (int k = 7; k <= 9; ++k) s.PlayerNames(side, k) = "Extra" + std::to_string(side) + std::to_string(k);
  const struct {
    int offense;
    int inNet1, inNet2;  // each side's position 6 (0: pulled for nobody)
    int third2;          // side 2's position 3 (0: empty)
    const char* defender;
    const char* offenseGoalie;
  } plays[] = {
      {1, 6, 6, 3, "Player26", "Player16"}, {1, 6, 7, 3, "Extra27", "Player16"}, {2, 8, 7, 9, "Extra18", "Extra27"},
      {2, 8, 7, 9, "Extra18", "Extra27"},   {2, 0, 7, 0, "", "Extra27"},          {1, 6, 0, 3, "", "Player16"},
      {1, 6, 6, 3, "Player26", "Player16"},
  };
  for (const auto& play : plays) {
    SCOPED_TRACE(std::string("play with ") + play.defender + " defending");
    s.OffenseSide = play.offense;
    s.DefenseSide = GameState::OtherSide(play.offense);
    s.OnIce(1, 6) = play.inNet1;
    s.OnIce(2, 6) = play.inNet2;
    s.OnIce(2, 3) = play.third2;
    s.CallEntry = 2;
    s.CarrierSlot = s.OnIce(play.offense, 2);
    s.CurrentPlayState = "OFFENSE-ZONE";
    s.FatigueWatch = {0, 0, 0};
    int onIce[3][7] = {};
    for (int side = 1; side <= 2; ++side)
      for (int k = 1; k <= 6; ++k) onIce[side][k] = s.OnIce(side, k);
    f.Play("MOVE-UP");
    EXPECT_EQ(s.DefenderName, play.defender);
    EXPECT_EQ(s.PasserName(), play.offenseGoalie);
    for (int side = 1; side <= 2; ++side) {
      std::uint64_t marked = 0;
      for (int k = 1; k <= 6; ++k) {
        EXPECT_EQ(s.PrevOnIce(side, k), onIce[side][k]);
        if (onIce[side][k] > 0) marked |= std::uint64_t{1} << onIce[side][k];
      }
      EXPECT_EQ(s.FatigueWatch[side] & marked, marked) << "side " << side;
      for (int slot = 0; slot <= kRosterSlots; ++slot)
        EXPECT_EQ(s.OnIceFlag(side, slot), slot > 0 && (marked >> slot & 1) ? 1 : 0) << "side " << side << " slot " << slot;
    }
  }
}

// The marks of a play with the players of the play before stand; marks
// written by anything else (a restore from a box score drops the note) are
// made afresh at the next play, players unchanged or not.
TEST(PlayByPlayFrame, OnIceMarksStandOnlyWhileNothingElseWroteThem) {
  WriterFixture f;
  GameState& s = *f.state;
  struct Step {
    const char* name;
    std::function<void(GameState&)> before;
  };
  const std::vector<Step> steps = {
      {"first play", [](GameState&) {}},
      {"the same players", [](GameState&) {}},
      {"a forward changes", [](GameState& g) { g.OnIce(1, 2) = 9; }},
      {"the same players again", [](GameState&) {}},
      {"marks restored, players unchanged",
       [](GameState& g) {
         g.OnIceFlag(1, 30) = 1;
         g.OnIceFlag(2, g.OnIce(2, 1)) = 0;
         g.OnIceMarksKept = 0;
       }},
      {"a goalie pulled, an empty and an out-of-range place",
       [](GameState& g) {
         g.OnIce(2, 6) = 0;
         g.OnIce(1, 4) = 0;
         g.OnIce(2, 3) = kRosterSlots + 5;
       }},
      {"the same players after that", [](GameState&) {}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.before(s);
    s.FatigueWatch = {0, 0, 0};
    MarkPlayersOnIce(s);
    for (int side = 0; side <= 2; ++side) {
      std::uint64_t marked = 0;
      for (int k = 1; side >= 1 && k <= 6; ++k) {
        const int slot = s.OnIce(side, k);
        EXPECT_EQ(s.PrevOnIce(side, k), slot);
        if (slot >= 1 && slot <= kRosterSlots) marked |= std::uint64_t{1} << slot;
      }
      EXPECT_EQ(s.FatigueWatch[static_cast<std::size_t>(side)], marked) << "side " << side;
      for (int slot = 0; slot <= kRosterSlots; ++slot)
        EXPECT_EQ(s.OnIceFlag(side, slot), (marked >> slot) & 1) << "side " << side << " slot " << slot;
    }
  }
}

#ifdef KVX_CHECK_WATCHES
// In the checking build a mark written without dropping the note stops the
// next play that would leave the marks standing.
TEST(PlayByPlayFrameDeathTest, AMarkWrittenWithoutDroppingTheNoteIsCaught) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  WriterFixture f;
  GameState& s = *f.state;
  MarkPlayersOnIce(s);
  s.OnIceFlag(1, 30) = 1;
  EXPECT_DEATH(MarkPlayersOnIce(s), "changed without dropping OnIceMarksKept");
}
#endif

TEST(PlayByPlayFrame, FullBuffersKeepTheirCountAndTheNewestText) {
  WriterFixture f;
  GameState& s = *f.state;
  for (int i = 1; i <= kPbpLineCapacity; ++i) s.AddPbpLine("line " + std::to_string(i), 1);
  s.PlayLogCount = kPlayLogCapacity;
  s.PenaltySummaryCount = kPenaltySummaryCapacity;
  s.AssistSlot1 = 1;
  s.AssistSlot2 = 3;
  s.CurrentPlayState = "RUSH";
  s.CurrentRush = "2-1";
  f.Play("GOAL");
  EXPECT_EQ(s.PbpLineCount, kPbpLineCapacity);
  EXPECT_EQ(s.PlayLogCount, kPlayLogCapacity);
  EXPECT_EQ(s.PlayLog(kPlayLogCapacity).Event().substr(0, 4), "GOAL");
  EXPECT_EQ(s.Score(1), 1);

  WriterFixture p;
  GameState& t = *p.state;
  t.PenaltySummaryCount = kPenaltySummaryCapacity;
  t.CurrentPlayState = "RUSH";
  p.Play("PENALTY-SHOT");
  EXPECT_EQ(t.PenaltySummaryCount, kPenaltySummaryCapacity);
  EXPECT_NE(t.PenaltySummary(kPenaltySummaryCapacity).find("(penalty shot)"), std::string::npos);
}

TEST(PlayByPlayFrame, ComputerGameTurnsLatePenaltyIntoTurnover) {
  WriterFixture f;
  GameState& s = *f.state;
  s.CurrentPlayState = "NEUTRAL-ZONE";
  s.PenaltyCalled(2) = 1;
  for (int i = 1; i <= 13; ++i) s.AddPbpLine("x", 1);
  f.Play("PENALTY");
  EXPECT_EQ(s.AllComputer, 1);
  EXPECT_EQ(s.OffenseSide, 2);
  EXPECT_EQ(s.CurrentPlayState, "DEFENSE-ZONE");
}

// Many plays of every kind: the score always equals the players' goals and the
// team's shots the players' shots on goal, and no buffer runs over.
// A giveaway while the defence has picked up a dump-in under a pending
// delayed call is logged but not held against the carrier; any other giveaway
// counts for him in the game and the season.
struct DumpInServices : FollowUpServices {
  bool pending = false;
  bool Describe(Game& game, Description routine) override {
    if (routine == Description::DescribeNeutralZoneAdvance && pending) game.State.PendingDelayedPenalty = 1;
    return false;
  }
};

TEST(PlayByPlayStatistics, AGiveawayUnderAPendingDelayedCallIsLoggedButNotCounted) {
  for (bool pending : {false, true}) {
    int seen = 0;
    for (std::uint64_t seed = 1; seed <= 60 && seen < 2; ++seed) {
      EngineFixture f;
      DumpInServices dump;
      dump.pending = pending;
      Game g{*f.state, *f.league, f.random, f.files, *f.setup, f.display, dump};
      GameState& s = *f.state;
      f.display.ScreenVisible = true;  // the tally is kept for the game screen
      f.random.Seed(seed);
      s.CurrentPlayState = "NEUTRAL-ZONE";
      s.CurrentPlayCall = "BALANCED";
      s.OffenseSide = 1;
      s.DefenseSide = 2;
      s.CallEntry = 2;
      s.CarrierSlot = 2;
      s.ClockSeconds = 1000;
      s.PlayUntil = "NONE";
      s.CurrentPlayResult = "TO";
      WritePlayByPlay(g);
      if (s.CurrentTurnover != "GIVEAWAY") continue;
      ++seen;
      EXPECT_EQ(Trim(s.PlayLog(s.PlayLogCount).Event()), "Giveaway") << seed;
      EXPECT_EQ(s.SidePlayers(1, 2).Stats(3).Giveaways, pending ? 0 : 1) << seed;
      EXPECT_EQ(s.SidePlayers(1, 2).Stats(2).Giveaways, pending ? 0 : 1) << seed;
      EXPECT_EQ(s.WithPuckText.empty(), pending) << seed;
    }
    EXPECT_EQ(seen, 2) << "no giveaway drawn";
  }
}

// The carrier's giveaway tally reads his game and season counts after the
// play, appended to what the play already holds. It is kept only while the
// game screen shows the game; the counts are the same either way.
TEST(PlayByPlayStatistics, AGiveawayIsTalliedWithTheGameAndSeasonCounts) {
  for (const bool shown : {true, false}) {
    bool seen = false;
    for (std::uint64_t seed = 1; seed <= 60 && !seen; ++seed) {
      WriterFixture f;
      GameState& s = *f.state;
      f.display.ScreenVisible = shown;
      f.random.Seed(seed);
      s.CurrentPlayState = "NEUTRAL-ZONE";
      s.SidePlayers(1, 2).Stats(2).Giveaways = 41;
      s.SidePlayers(1, 2).Stats(3).Giveaways = 2;
      f.Play("TO");
      if (s.CurrentTurnover != "GIVEAWAY") continue;
      seen = true;
      EXPECT_EQ(s.WithPuckText, shown ? " GvA-Player12(3,42)" : "") << seed;
      EXPECT_EQ(s.SidePlayers(1, 2).Stats(3).Giveaways, 3) << seed;
      EXPECT_EQ(s.SidePlayers(1, 2).Stats(2).Giveaways, 42) << seed;
    }
    EXPECT_TRUE(seen) << "no giveaway drawn";
  }
}

// In manual entry the typed turnover and hitter decide the play, whatever
// the draws: the same outcome for every seed.
TEST(PlayByPlayManualEntry, TheTypedTurnoverAndHitterDecideTheTurnover) {
  struct Case {
    const char* name;
    const char* turnover;
    const char* result;  // the chosen result's caption
    int hitter;          // defending roster slot typed as the hitter (0 none)
    int taker;           // defending roster slot typed as the takeaway player
    int teamHits;
    const char* logEvent;  // newest play-log entry's event; "" = the entry is withdrawn
    int takeaways;         // of the credited defender (hitter or taker)
    int giveaways;         // of the carrier
  };
  const Case cases[] = {
      {"hit that takes the puck", "HIT/TAKEAWAY", "HIT", 3, 0, 1, "Takeaway", 1, 0},
      {"plain takeaway", "TAKEAWAY", "TAKE", 0, 4, 0, "Takeaway", 1, 0},
      {"a takeaway is never a hit, even with a hitter left over", "TAKEAWAY", "TAKE", 3, 4, 0, "Takeaway", 1, 0},
      {"lost puck", "LOST", "LOST", 0, 0, 0, "", 0, 0},
      {"giveaway", "GIVEAWAY", "GIVE", 0, 0, 0, "Giveaway", 0, 1},
  };
  for (const Case& c : cases) {
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
      SCOPED_TRACE(std::string(c.name) + ", seed " + std::to_string(seed));
      WriterFixture f;
      GameState& s = *f.state;
      f.random.Seed(seed);
      s.CurrentPlayState = "NEUTRAL-ZONE";
      s.ManualEntry = 1;
      s.ManualResult = 1;
      s.ManualTurnover = c.turnover;
      s.ManualPenalty = c.result;
      s.PenalizedSlot = c.hitter;
      s.PenalizedName = c.hitter > 0 ? s.PlayerNames(2, c.hitter) : "";
      s.ManualSlot = c.taker;
      s.ManualName = c.taker > 0 ? s.PlayerNames(2, c.taker) : "";
      const int logBefore = s.PlayLogCount;
      f.Play("TO");
      EXPECT_EQ(s.CurrentTurnover, c.turnover);
      EXPECT_EQ(s.TeamHits(2), c.teamHits);
      if (c.hitter > 0) {
        EXPECT_EQ(s.SidePlayers(2, c.hitter).Stats(3).Hits, c.teamHits);
      }
      const int credited = c.turnover == std::string("HIT/TAKEAWAY") ? c.hitter : c.taker;
      if (credited > 0) {
        EXPECT_EQ(s.SidePlayers(2, credited).Stats(3).Takeaways, c.takeaways);
        EXPECT_EQ(s.ManualSlot, credited);
      }
      EXPECT_EQ(s.SidePlayers(1, 2).Stats(3).Giveaways, c.giveaways);
      if (*c.logEvent == 0) {
        EXPECT_EQ(s.PlayLogCount, logBefore);
      } else {
        ASSERT_GT(s.PlayLogCount, logBefore);
        EXPECT_EQ(Trim(s.PlayLog(logBefore + 1).Event()), c.logEvent);
      }
    }
  }
}

TEST(PlayByPlayStatistics, CountingStaysExactOverManyPlays) {
  WriterFixture f;
  GameState& s = *f.state;
  f.random.Seed(2024);
  f.league->Rules.AllowOffensiveZonePlayCalls = 1;
  const char* results[] = {"GOAL", "SAVE", "MISS", "BLOCK", "TO", "TO-RUSH", "TO-NEUTRAL", "TO-DEFENSE", "PASS",
                           "ICING", "CLEAR", "OFFSIDES", "MOVE-UP", "CLEAR-SAVE"};
  const char* rebounds[] = {"FREEZE", "GOALIE-PASS", "REBOUND-SHOT", "REBOUND-OFFENSE-ZONE", "CLEAR", "DEFENSE-ZONE"};
  const char* zones[] = {"DEFENSE-ZONE", "OFFENSE-ZONE", "CLEAR", "REBOUND-SHOT", "REBOUND-OUT-OF-PLAY", "NEUTRAL-ZONE"};
  for (int slot = 1; slot <= 5; ++slot) {
    s.ShootingPct(1, slot) = 0.1;
    s.ShootingPct(2, slot) = 0.1;
  }
  for (int play = 1; play <= 3000; ++play) {
    s.ClearPbpLines();
    s.PbpPrefix.noted = false;
    if (play::IsFaceoffState(s.CurrentPlayState)) {
      s.CurrentPlayState = "DEFENSE-ZONE";
      s.OffenseSide = 1 + play % 2;
      s.CallEntry = 2;
      s.CarrierSlot = 2;
    }
    f.follow.saveCalls = 0;
    f.follow.rebound = rebounds[RandomInt(f.random, 6) - 1];
    f.follow.zone = zones[RandomInt(f.random, 6) - 1];
    s.ClockSeconds = 1100;
    f.Play(results[RandomInt(f.random, 14) - 1]);
    ASSERT_LE(s.PbpLineCount, kPbpLineCapacity);
    ASSERT_LE(s.PlayLogCount, kPlayLogCapacity);
  }
  for (int side = 1; side <= 2; ++side) {
    EXPECT_GT(s.Score(side), 0);
    EXPECT_EQ(s.Score(side), Sum(s, side, &StatLine::Goals)) << side;
    EXPECT_EQ(s.Shots(side), Sum(s, side, &StatLine::SOG)) << side;
    EXPECT_EQ(s.MissedShots(side), Sum(s, side, &StatLine::MissedShots)) << side;
    EXPECT_EQ(s.TeamBlocks(side), Sum(s, side, &StatLine::Blocks)) << side;
    EXPECT_EQ(s.TeamHits(side), Sum(s, side, &StatLine::Hits)) << side;
    const int other = 3 - side;
    const StatLine& g = s.SidePlayers(other, 6).Stats(3);
    EXPECT_EQ(g.GA, s.Score(side)) << side;
    EXPECT_EQ(g.Saves + g.GA, s.Shots(side)) << side;
    int goalsByPeriod = 0;
    for (int p = 0; p <= kPeriodCapacity; ++p) goalsByPeriod += s.PeriodGoals(p, side);
    EXPECT_EQ(goalsByPeriod, s.Score(side));
  }
  EXPECT_EQ(s.PlayLogCount, kPlayLogCapacity);
}

TEST(PlayByPlayNextState, OneMinuteNoteGoesOnTheLineTwoBeforeTheLast) {
  EngineFixture f;
  GameState& s = *f.state;
  for (int i = 1; i <= 4; ++i) s.AddPbpLine("line", 1);
  s.ClockSeconds = 64;
  s.PlayTime = 16;
  AddOneMinuteNote(f.game);
  EXPECT_EQ(s.PbpNote(2), " one minute remaining in the  first  period , ");
  EXPECT_EQ(s.VideoFlag2(2), 1);
  s.Period = 4;
  s.PlayTime = 5;
  AddOneMinuteNote(f.game);
  EXPECT_EQ(s.PbpNote(4), " one minute remaining in overtime ");
}

TEST(PlayByPlayNextState, StoppageMomentumStaysWithinItsBounds) {
  for (int seed = 1; seed <= 20; ++seed) {
    EngineFixture f;
    f.random.Seed(static_cast<std::uint64_t>(seed));
    GameState& s = *f.state;
    for (int k = 1; k <= 5; ++k) {
      s.SidePlayers(1, k).Sports = 0;
      s.SidePlayers(1, k).Enforcer = 1;
    }
    s.Momentum = 0.45;
    s.CurrentPlayState = "FACEOFF-DEFENSE-1-1";
    s.CurrentPlayResult = "SAVE";
    s.ClockSeconds = 900;
    ApplyStoppageMomentum(f.game);
    EXPECT_LE(s.Momentum, 0.5);
    EXPECT_GE(s.Momentum, -0.5);
    s.CurrentPlayResult = "GOAL";
    const double before = s.Momentum;
    ApplyStoppageMomentum(f.game);
    EXPECT_EQ(s.Momentum, before);
  }
}

// Each player on the ice at a stoppage draws twice, in place order, home side
// first: a hot temper (Sports under 7) moves the momentum his side's way when
// the first draw of 1..25 is at most 7 - Sports, an enforcer when the second
// of 1..100 is at most 3. The momentum is followed step by step from the
// values the generator gives, to the bit, and an empty place draws nothing.
TEST(PlayByPlayNextState, StoppageMomentumFollowsEachPlayersTwoDraws) {
  struct Case {
    const char* what;
    int sports;
    int enforcer;
    double momentum;
    bool emptyPlace;
  };
  const Case cases[] = {
      {"hot-tempered enforcers", 0, 1, 0.0, false},
      {"calm players, none an enforcer", 9, 0, -0.2, false},
      {"tempers about the bound of 7", 5, 1, 0.45, false},
      {"an empty place", 3, 1, -0.45, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EngineFixture f;
    GameState& s = *f.state;
    for (int side = 1; side <= 2; ++side)
      for (int k = 1; k <= 5; ++k) {
        PlayerRecord& p = s.SidePlayers(side, s.OnIce(side, k));
        p.Sports = static_cast<std::uint8_t>(c.sports + (k + side) % 3);
        p.Enforcer = static_cast<std::uint8_t>(k % 2 == 1 ? c.enforcer : 0);
      }
    if (c.emptyPlace) s.OnIce(2, 3) = 0;
    s.CurrentPlayState = "FACEOFF-DEFENSE-1-1";
    s.CurrentPlayResult = "SAVE";
    s.ClockSeconds = 900;
    for (int seed = 1; seed <= 40; ++seed) {
      f.random.Seed(static_cast<std::uint64_t>(seed));
      s.Momentum = c.momentum;
      RandomState ahead = f.random;
      double expected = c.momentum;
      int draws = 0;
      for (int side = 1; side <= 2; ++side)
        for (int k = 1; k <= 5; ++k) {
          const int slot = s.OnIce(side, k);
          if (slot <= 0) continue;
          const PlayerRecord& p = s.SidePlayers(side, slot);
          const double step = side == 1 ? 0.1 : -0.1;
          const int temper = static_cast<int>(ahead.Rnd() * 25) + 1;
          const int enforcer = static_cast<int>(ahead.Rnd() * 100) + 1;
          draws += 2;
          if (p.Sports < 7 && temper <= 7 - p.Sports) expected += step;
          if (p.Enforcer != 0 && enforcer <= 3) expected += step;
        }
      expected = std::clamp(expected, -0.5, 0.5);
      const std::uint64_t before = f.random.Draws();
      ApplyStoppageMomentum(f.game);
      EXPECT_EQ(std::bit_cast<std::uint64_t>(s.Momentum), std::bit_cast<std::uint64_t>(expected)) << "seed " << seed;
      EXPECT_EQ(f.random.Draws() - before, static_cast<std::uint64_t>(draws)) << "seed " << seed;
    }
  }
}

TEST(PlayByPlayNextState, ZoneCarrierNeverLacksAStickNorRepeatsThePosition) {
  for (int seed = 1; seed <= 40; ++seed) {
    EngineFixture f;
    f.random.Seed(static_cast<std::uint64_t>(seed));
    GameState& s = *f.state;
    s.CallEntry = 4;
    s.NoStick(1, 5) = 1;
    PickZoneCarrier(f.game);
    EXPECT_NE(s.CallEntry, 4) << seed;
    EXPECT_NE(s.CarrierSlot, 5) << seed;
    EXPECT_GT(s.CarrierSlot, 0) << seed;
  }
  EngineFixture none;
  for (int k = 1; k <= 5; ++k) none.state->NoStick(1, k) = 1;
  PickZoneCarrier(none.game);  // bounded search: ends with a skater on the ice
  EXPECT_GT(none.state->CarrierSlot, 0);
}

// Where someone watches or coaches, or a play-until target may stop the game
// for him, the next play may keep the zone carrier's assists (an empty-net
// shot called from the defensive zone plays with them): they are found. In a
// game nobody watches the next play finds its own, and the search's draws are
// only passed over: the generator and the carrier come out the same.
TEST(PlayByPlayNextState, ZoneCarrierFindsTheAssistsWhereTheNextPlayMayKeepThem) {
  struct Case {
    const char* what;
    int allComputer;
    const char* playUntil;
  } cases[] = {
      {"a watched or coached game", 0, "NONE"},
      {"a play-until target", 1, "Next Goal"},
  };
  for (const Case& c : cases) {
    for (int seed = 1; seed <= 40; ++seed) {
      EngineFixture kept, unwatched;
      for (EngineFixture* f : {&kept, &unwatched}) {
        f->random.Seed(static_cast<std::uint64_t>(seed));
        f->state->OffenseSide = 1;
        f->state->DefenseSide = 2;
        f->state->CallEntry = seed % 6;
      }
      kept.state->AllComputer = c.allComputer;
      kept.state->PlayUntil = c.playUntil;
      unwatched.state->AllComputer = 1;
      PickZoneCarrier(kept.game);
      PickZoneCarrier(unwatched.game);
      const GameState& s = *kept.state;
      EXPECT_EQ(kept.random.Draws(), unwatched.random.Draws()) << c.what << ", seed " << seed;
      EXPECT_EQ(s.CarrierSlot, unwatched.state->CarrierSlot) << c.what << ", seed " << seed;
      EXPECT_EQ(s.ScreenerSlot, unwatched.state->ScreenerSlot) << c.what << ", seed " << seed;
      ASSERT_GT(s.AssistSlot1, 0) << c.what << ", seed " << seed;
      EXPECT_NE(s.AssistSlot1, s.CarrierSlot) << c.what << ", seed " << seed;
      EXPECT_EQ(s.AssistName1, s.PlayerNames(1, s.AssistSlot1)) << c.what << ", seed " << seed;
    }
  }
}

// The zone carrier's search draws on a run of the generator; the generator
// fed the same values as a script takes each value as drawn, and must choose
// alike after as many draws (the assist search that follows included).
TEST(PlayByPlayNextState, ZoneCarrierOnARunChoosesWhatTheScriptedGeneratorChooses) {
  struct Case {
    const char* what;
    void (*set)(GameState&);
  };
  const Case cases[] = {
      {"the last spot drawn against", [](GameState& s) { s.SetPlayPosition(4) = 4; }},
      {"the last spot deep", [](GameState& s) { s.SetPlayPosition(4) = 5; }},
      {"the last spot at the net", [](GameState& s) { s.SetPlayPosition(4) = 1; }},
      {"after a turnover at the point",
       [](GameState& s) {
         s.SetPlayPosition(4) = 4;
         s.CurrentPlayResult = "TO";
       }},
      {"three on three",
       [](GameState& s) {
         s.Skaters(1) = 3;
         s.Skaters(2) = 3;
         s.OnIce(1, 2) = 0;
         s.OnIce(1, 3) = 0;
       }},
      {"the goalie pulled, a stick lost",
       [](GameState& s) {
         s.GoaliePulled(1) = 1;
         s.NoStick(1, 1) = 1;
       }},
      {"every stick lost", [](GameState& s) {
         for (int k = 1; k <= 6; ++k) s.NoStick(1, k) = 1;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // One pair of games a case (a game is costly to set up): what a search
    // leaves behind is the same in both while they agree.
    EngineFixture run, scripted;
    for (EngineFixture* f : {&run, &scripted}) {
      f->state->OffenseSide = 1;
      f->state->DefenseSide = 2;
      f->state->LastCallEntry = 4;
      c.set(*f->state);
    }
    for (int seed = 1; seed <= 30; ++seed) {
      scripted.random.ClearScript();
      for (EngineFixture* f : {&run, &scripted}) {
        f->random.Seed(static_cast<std::uint64_t>(seed));
        f->state->CallEntry = seed % 6;
        f->state->CarrierSlot = 0;
      }
      RandomState ahead = run.random;
      for (int i = 0; i < 8000; ++i) scripted.random.ScriptMore(ahead.Rnd());
      const std::uint64_t runBefore = run.random.Draws(), scriptedBefore = scripted.random.Draws();
      PickZoneCarrier(run.game);
      PickZoneCarrier(scripted.game);
      const auto chosen = [](const GameState& s) {
        return std::array{s.CallEntry, s.CarrierSlot, s.AssistSlot1, s.AssistSlot2};
      };
      EXPECT_EQ(chosen(*run.state), chosen(*scripted.state)) << "seed " << seed;
      EXPECT_EQ(run.random.Draws() - runBefore, scripted.random.Draws() - scriptedBefore) << "seed " << seed;
    }
  }
}

}  // namespace
}  // namespace kvx
