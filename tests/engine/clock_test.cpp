#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <utility>

#include "EngineFixture.h"
#include "KeptResultCases.h"
#include "engine/Fatigue.h"
#include "engine/GameClock.h"
#include "engine/GamePreparation.h"

namespace kvx {
namespace {

using test::EngineFixture;
using test::ExpectKeptResultFollowsChanges;

TEST(PlayLinePrefix, WritesTheFixedColumnsAsNoted) {
  struct Case {
    long clock;
    int tenths;
    const char* state;
    int skaters1, skaters2;
    const char* prefix;
  } cases[] = {
      {1185, 0, "DEFENSE-ZONE", 5, 4, " 1  19:45  AVA   D    5-4  "},
      {65, 0, "RUSH", 5, 5, " 1   1:05  AVA   O    5-5  "},
      {5, 3, "FACEOFF-CENTER-1", 4, 4, " 1    5.3  AVA        4-4  "},
      {45, 3, "NEUTRAL-ZONE", 5, 5, " 1   45.3  AVA   N    5-5  "},
      {0, 0, "NEUTRAL-ZONE", 5, 5, " 1    0.0  AVA   N    5-5  "},
      {-4, 0, "PENALTY-SHOT", 5, 3, " 1    0.0  AVA   P    5-3  "},
  };
  // One state for all: each note replaces the one before.
  EngineFixture f;
  EXPECT_EQ(PlayLinePrefixText(f.game), "") << "none noted yet";
  for (const Case& c : cases) {
    f.state->ClockSeconds = c.clock;
    f.state->ClockTenths = c.tenths;
    f.state->CurrentPlayState = c.state;
    f.state->Skaters(1) = c.skaters1;
    f.state->Skaters(2) = c.skaters2;
    NotePlayLinePrefix(f.game);
    // What the play does after the note does not reach the prefix.
    f.state->ClockSeconds -= 20;
    f.state->CurrentPlayState = "OFFENSE-ZONE";
    f.state->Skaters(1) = 3;
    EXPECT_EQ(PlayLinePrefixText(f.game), c.prefix) << c.clock;
  }
}

TEST(PlayLinePrefix, LongOvertimeKeepsThePeriodsLastTwoPlaces) {
  struct Case {
    int period;
    const char* prefix;
  } cases[] = {{9, " 9  19:45  AVA   D    5-5  "}, {12, "12  19:45  AVA   D    5-5  "}, {123, "23  19:45  AVA   D    5-5  "}};
  for (const Case& c : cases) {
    EngineFixture f;
    f.state->Period = c.period;
    f.state->ClockSeconds = 1185;
    f.state->CurrentPlayState = "DEFENSE-ZONE";
    f.state->Skaters(1) = f.state->Skaters(2) = 5;
    NotePlayLinePrefix(f.game);
    EXPECT_EQ(PlayLinePrefixText(f.game), c.prefix) << c.period;
  }
}

TEST(PlayClock, CountsDownAfterThePlay) {
  struct Case {
    long clock;
    double playTime;
    const char* text;
  } cases[] = {{40, 13.8, ":26"}, {1200, 0.5, "19:59"}, {1200, 0, "20:00"}, {65, 5, "1:00"}, {70, 1, "1:09"}, {3, 5, ":00"},
               {6000, 1, "99:59"}, {5, 1, ":04"}, {6001, 1, "100:00"}, {6001, 0, "100:01"}, {1201, 1, "19:59"},
               {59, 0, ":59"}};
  // One state for all: each text is written over the one before, longer or
  // shorter, starting from a text too long for the string's own room.
  EngineFixture f;
  f.state->ClockText = std::string(40, 'x');
  for (const Case& c : cases) {
    f.state->ClockSeconds = c.clock;
    f.state->PlayTime = c.playTime;
    FormatPlayClock(f.game);
    EXPECT_EQ(f.state->ClockText, c.text) << c.clock << " " << c.playTime;
    // The play log writes the same text from its own buffer.
    char buffer[kClockTextRoom];
    EXPECT_EQ(PlayClockText(*f.state, buffer), c.text) << c.clock << " " << c.playTime;
  }
}

TEST(GoalTime, ElapsedTimeAndSpokenSeconds) {
  EngineFixture f;
  f.state->ClockSeconds = 1180;
  f.state->PlayTime = 10;
  f.state->CurrentPlayResult = "GOAL";
  f.state->SpeechText = "scored by Smith";
  FormatGoalTime(f.game);
  EXPECT_EQ(f.state->ElapsedMinutes, 0);
  EXPECT_EQ(f.state->ElapsedSeconds, 30);
  EXPECT_EQ(f.state->ClockText, ":30");
  EXPECT_EQ(f.state->SpeechText, "scored by Smith 30 seconds ");
  FormatGoalTime(f.game);  // already ends with "seconds": nothing more
  EXPECT_EQ(f.state->SpeechText, "scored by Smith 30 seconds ");
}

TEST(PlayTime, NeverNegativeAndNeverEndsThePeriodUnmarked) {
  for (long clock : {1L, 2L, 10L}) {
    for (int seed = 1; seed <= 30; ++seed) {
      EngineFixture f;
      f.random.Seed(static_cast<std::uint64_t>(seed));
      f.state->ClockSeconds = clock;
      f.state->PlayStartState = "DEFENSE-ZONE";
      ComputePlayTime(f.game);
      EXPECT_GE(f.state->PlayTime, 0) << clock;
      if (clock >= 4) {
        EXPECT_LT(f.state->PlayTime, clock);
        EXPECT_GE(f.state->PlayTime, clock - 3);
      }
    }
  }
}

// A play of many lines that started at the opening (exactly "OFFENSE") or at
// the shooter lasts at least two seconds a line; no other start state, not
// even another text beginning with "OFFENSE", has that floor.
TEST(PlayTime, LongPlayFromTheOpeningOrTheShooterLastsTwoSecondsALine) {
  const struct {
    const char* state;
    bool floor;
  } cases[] = {{"OFFENSE", true},       {"OFFENSE-SHOOTER", true}, {"OFFENSE-ZONE", false},
               {"OFFENSE-PLAY", false}, {"RUSH", false},           {"NEUTRAL-ZONE", false}};
  for (const auto& c : cases)
    for (int seed = 1; seed <= 10; ++seed) {
      SCOPED_TRACE(testing::Message() << c.state << ", seed " << seed);
      EngineFixture f;
      f.random.Seed(static_cast<std::uint64_t>(seed));
      f.state->ClockSeconds = 900;
      f.state->PbpLineCount = 30;
      f.state->PlayStartState = c.state;
      ComputePlayTime(f.game);
      if (c.floor) {
        EXPECT_GE(f.state->PlayTime, 60);
      } else {
        EXPECT_LT(f.state->PlayTime, 60);
      }
    }
}

TEST(PlayTime, RunsOutTheClockWhenMarked) {
  EngineFixture f;
  f.state->ClockSeconds = 37;
  f.state->ClockRunsOut = 1;
  f.state->PlayStartState = "NEUTRAL-ZONE";
  ComputePlayTime(f.game);
  EXPECT_EQ(f.state->PlayTime, 37);
  EXPECT_EQ(f.state->CurrentPlayState, "FACEOFF-CENTER-1");
  EXPECT_EQ(f.state->GameStarted, "Y");
}

TEST(PlayTime, QuickPlayAfterZoneFaceoff) {
  EngineFixture f;
  f.state->ZoneFaceoff = 1;
  f.state->ClockSeconds = 600;
  ComputePlayTime(f.game);
  EXPECT_GE(f.state->PlayTime, 1);
  EXPECT_LE(f.state->PlayTime, 5);
  EXPECT_EQ(f.state->ZoneFaceoff, 0);
  // In the last period with under 91 seconds left the mark is ignored and kept.
  EngineFixture g;
  g.state->ZoneFaceoff = 1;
  g.state->Period = 3;
  g.state->ClockSeconds = 80;
  ComputePlayTime(g.game);
  EXPECT_EQ(g.state->ZoneFaceoff, 1);
}

// The play time's era pace comes from the season of a defenceman or goalie on
// the ice, through his season's era row and the home team's college mark. Each
// season's pace is kept: after any change the play time is that of a game that
// had the change all along.
struct PaceFixture : EngineFixture {
  PaceFixture() {
    state->ClockSeconds = 900;
    state->PlayStartState = "NEUTRAL-ZONE";
    // The seasons of the cases share one of the eight places the paces are
    // kept in, so that a pace kept under a key missing an input is read.
    for (const int y : {2010, 2002}) {
      EraRecord& e = league->EraTable(y);
      e.FightsPerGame = y == 2010 ? 0.4 : 1.0;
      e.PimPerGame = y == 2010 ? 22 : 30;
      e.GoalsPerGame = y == 2010 ? 3.0 : 3.4;
      e.SavePct = y == 2010 ? 90 : 89.5;
      e.CollegePimPerGame = y == 2010 ? 33 : 28;
      e.CollegeGoalsPerGame = y == 2010 ? 3.5 : 3.3;
      e.CollegeSavePct = y == 2010 ? 89 : 88;
    }
  }
  void SeasonOfDefence(int year) {
    for (int side = 1; side <= 2; ++side)
      for (int k = 4; k <= 6; ++k) state->SidePlayers(side, k).Year = year;
  }
};

TEST(PlayTime, KeptEraPaceFollowsEveryChangeOfItsInputs) {
  auto prepare = [](PaceFixture&) {};
  struct Case {
    const char* name;
    void (*change)(PaceFixture&);
    int marked;  // the side whose roster the writer marks: 0 both, -1 none
  } cases[] = {
      {"defencemen and goalies of another season", [](PaceFixture& f) { f.SeasonOfDefence(2002); }, -1},
      {"a season without an era row", [](PaceFixture& f) { f.SeasonOfDefence(1994); }, -1},
      {"a college home team", [](PaceFixture& f) { f.league->Teams(20).TeamType = "C"; }, -1},
      {"the era row after a load", [](PaceFixture& f) { f.league->EraTable(2010).PimPerGame = 40; }, 0},
  };
  auto play = [](PaceFixture& f) {
    f.random.Seed(5);
    ComputePlayTime(f.game);
    return f.state->PlayTime;
  };
  ExpectKeptResultFollowsChanges<PaceFixture>(cases, prepare, play);
}

// Ends the current period with the given score and returns the fixture's state.
struct OvertimeCase {
  const char* name;
  bool playoff;
  int otLength, otType, shootout;  // regular-season or playoff fields by `playoff`
  int period;                      // period being played
  int score1, score2;
  long clockAfter;                 // clock left after the play (0 = the period ends)
  const char* gameOver;
  int periodAfter;
  const char* stateAfter;
  long clockSecondsAfter;          // -1: not checked
};

TEST(AdvanceClock, OvertimeRules) {
  const OvertimeCase cases[] = {
      {"tied after regulation starts 5:00 overtime", false, 1, 0, 1, 3, 2, 2, 0, "N", 4, "FACEOFF-CENTER-1", 300},
      {"sudden death ends on a goal", false, 1, 0, 1, 4, 3, 2, 120, "Y", 4, "", -1},
      {"continuous sudden death ends on a goal", false, 1, 1, 1, 6, 3, 2, 120, "Y", 6, "", -1},
      {"full period plays on after a goal", false, 1, 2, 1, 4, 3, 2, 120, "N", 4, "", 120},
      {"full period ends at its end", false, 1, 2, 1, 4, 3, 2, 0, "Y", 4, "", -1},
      {"still tied after sudden death: shootout", false, 1, 0, 1, 4, 2, 2, 0, "N", 4, "SHOOTOUT", -1},
      {"None/None ends tied after regulation", false, 0, 0, 0, 3, 2, 2, 0, "Y", 3, "", -1},
      {"no overtime, shootout", false, 0, 0, 2, 3, 2, 2, 0, "N", 3, "SHOOTOUT", -1},
      {"sudden death without shootout ends tied", false, 1, 0, 0, 4, 2, 2, 0, "Y", 4, "", -1},
      {"continuous overtime repeats", false, 1, 1, 1, 4, 2, 2, 0, "N", 5, "FACEOFF-CENTER-1", 300},
      {"regulation lead ends the game", false, 1, 0, 1, 3, 4, 2, 0, "Y", 3, "", -1},
      {"playoff continuous overtime of 20:00", true, 4, 1, 0, 3, 1, 1, 0, "N", 4, "FACEOFF-CENTER-1", 1200},
      {"playoff shootout length with shootout", true, 0, 0, 4, 3, 1, 1, 0, "N", 3, "SHOOTOUT", -1},
      {"playoff 'Shootout' length without shootout plays 20-minute periods", true, 0, 1, 0, 3, 1, 1, 0, "N", 4,
       "FACEOFF-CENTER-1", 1200},
      {"playoff sudden death without shootout plays another period", true, 1, 0, 0, 4, 1, 1, 0, "N", 5,
       "FACEOFF-CENTER-1", 300},
  };
  for (const OvertimeCase& c : cases) {
    SCOPED_TRACE(c.name);
    EngineFixture f;
    LeagueRules& r = f.league->Rules;
    if (c.playoff) {
      f.state->PlayoffGame = "Y";
      r.PlayoffOTLength = static_cast<std::uint8_t>(c.otLength);
      r.PlayoffOTType = static_cast<std::uint8_t>(c.otType);
      r.PlayoffShootout = static_cast<std::uint8_t>(c.shootout);
    } else {
      r.OTLength = static_cast<std::uint8_t>(c.otLength);
      r.OTType = static_cast<std::uint8_t>(c.otType);
      r.ShootOut = static_cast<std::uint8_t>(c.shootout);
    }
    GameState& s = *f.state;
    s.Period = c.period;
    s.Score(1) = c.score1;
    s.Score(2) = c.score2;
    s.ClockSeconds = c.clockAfter + 10;
    s.PlayTime = 10;
    s.CurrentPlayState = "";
    s.GameInProgress = "Y";
    AdvanceClock(f.game);
    EXPECT_EQ(s.GameOver, c.gameOver);
    EXPECT_EQ(s.Period, c.periodAfter);
    if (*c.stateAfter) {
      EXPECT_EQ(s.CurrentPlayState, c.stateAfter);
    }
    if (c.clockSecondsAfter >= 0) {
      EXPECT_EQ(s.ClockSeconds, c.clockSecondsAfter);
    }
    EXPECT_EQ(s.GameDone, std::string(c.gameOver));  // EndGame runs in the same call
  }
}

TEST(AdvanceClock, ZeroLengthPlayoffOvertimeEnds) {
  // A playoff overtime of "Shootout" length with no shootout used to loop on
  // 0-second periods; every overtime period now lasts 20 minutes and a goal ends it.
  EngineFixture f;
  f.state->PlayoffGame = "Y";
  f.league->Rules.PlayoffOTLength = 0;
  f.league->Rules.PlayoffOTType = 1;
  f.league->Rules.PlayoffShootout = 0;
  GameState& s = *f.state;
  s.Period = 3;
  s.ClockSeconds = 5;
  s.PlayTime = 5;
  s.Score(1) = s.Score(2) = 2;
  AdvanceClock(f.game);
  ASSERT_EQ(s.ClockSeconds, 1200);
  s.PlayTime = 30;
  s.Score(2) = 3;
  AdvanceClock(f.game);
  EXPECT_EQ(s.GameOver, "Y");
  EXPECT_EQ(s.Period, 4);
}

TEST(AdvanceClock, ContinuousOvertimePastTenPeriods) {
  EngineFixture f;
  f.league->Rules.OTLength = 1;
  f.league->Rules.OTType = 1;
  GameState& s = *f.state;
  s.Period = 3;
  s.Score(1) = s.Score(2) = 1;
  for (int i = 0; i < 12; ++i) {
    s.ClockSeconds = 10;
    s.PlayTime = 10;
    AdvanceClock(f.game);
    ASSERT_EQ(s.GameOver, "N");
  }
  EXPECT_EQ(s.Period, 15);
  // Goals of the 15th period count in the last per-period element.
  s.PeriodGoals(GameState::PeriodSlot(s.Period), 2) += 1;
  EXPECT_EQ(s.PeriodGoals(kPeriodCapacity, 2), 1);
  s.Score(2) += 1;
  s.ClockSeconds = 200;
  s.PlayTime = 10;
  AdvanceClock(f.game);
  EXPECT_EQ(s.GameOver, "Y");
}

// Overtime kinds that end only on a goal (continuous sudden death, sudden death
// or a full period without a shootout) used to run forever when nobody could
// score: period 2,362 after 30 seconds.
TEST(AdvanceClock, OvertimeWithoutAGoalStopsAtItsBoundWithAReason) {
  struct Case {
    bool playoff;
    int otType;
  };
  const Case cases[] = {{false, 1}, {true, 0}, {true, 1}, {true, 2}};
  for (const Case& c : cases) {
    EngineFixture f;
    LeagueRules& r = f.league->Rules;
    r.OTLength = 1;
    r.OTType = static_cast<std::uint8_t>(c.otType);
    r.ShootOut = 0;
    r.PlayoffOTLength = 1;
    r.PlayoffOTType = static_cast<std::uint8_t>(c.otType);
    r.PlayoffShootout = 0;
    GameState& s = *f.state;
    if (c.playoff) s.PlayoffGame = "Y";
    s.Period = 3;
    s.Score(1) = s.Score(2) = 2;
    int periods = 0;
    while (s.GameOver != "Y" && periods < 1000) {
      s.ClockSeconds = 10;
      s.PlayTime = 10;
      AdvanceClock(f.game);
      ++periods;
    }
    SCOPED_TRACE(std::string(c.playoff ? "playoff" : "regular season") + " overtime type " + std::to_string(c.otType));
    ASSERT_EQ(s.GameOver, "Y");
    EXPECT_LE(periods, 21);
    EXPECT_NE(s.GameError.find("overtime periods without a goal"), std::string::npos);
  }
}

// The clock after the play and the momentum counter take the play time rounded
// half to even: a half second goes to the even neighbour either way.
TEST(AdvanceClock, HalfSecondsRoundToEven) {
  struct Case {
    long clock;
    double playTime;
    int counter;
    long clockAfter;
    int counterAfter;
  } cases[] = {{1200, 10.5, 3, 1190, 14}, {1201, 10.5, 4, 1190, 14}, {1200, 10.25, 0, 1190, 10},
               {1200, 10.75, 0, 1189, 11}, {600, 0, 7, 600, 7},        {600, 2.5, -5, 598, -2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "clock " << c.clock << ", play time " << c.playTime << ", counter " << c.counter);
    EngineFixture f;
    GameState& s = *f.state;
    s.ClockSeconds = c.clock;
    s.PlayTime = c.playTime;
    s.MomentumCounter = c.counter;
    AdvanceClock(f.game);
    EXPECT_EQ(s.ClockSeconds, c.clockAfter);
    EXPECT_EQ(s.MomentumCounter, c.counterAfter);
  }
}

TEST(AdvanceClock, PeriodEndRestsPlayersAndEndsShortInjuries) {
  EngineFixture f;
  GameState& s = *f.state;
  s.ClockSeconds = 8;
  s.PlayTime = 8;
  s.InjuryState(1, 2) = 2;
  s.InjuryState(2, 3) = 99;
  s.GoaliePulled(1) = 1;
  s.OnIce(1, 6) = 0;
  s.Momentum = 0.1;
  s.ShiftLoad(1, 1) = 60;
  AdvanceClock(f.game);
  EXPECT_EQ(s.Period, 2);
  EXPECT_EQ(s.ClockSeconds, 1200);
  EXPECT_EQ(s.InjuryState(1, 2), 0);
  EXPECT_EQ(s.InjuryState(2, 3), 99);
  EXPECT_EQ(s.GoaliePulled(1), 0);
  EXPECT_EQ(s.OnIce(1, 6), 6);
  EXPECT_EQ(s.Momentum, 0);
  EXPECT_EQ(s.Energy(1, 1), 100);
  EXPECT_EQ(s.ShiftLoad(1, 1), 0);
  EXPECT_EQ(s.CurrentPlayState, "FACEOFF-CENTER-1");
}

// The clock leaves out players at full rest. Whatever the plays do to the
// players between clocks (marking them as the game's writers do), it must leave
// every player, and the generator, exactly where a clock that visits every
// player of the game leaves them.
// What the clock leaves on each player of slots 1..lastSlot of both sides.
void ExpectSameClockFigures(const GameState& a, const GameState& b, int lastSlot) {
  for (int side = 1; side <= 2; ++side)
    for (int slot = 1; slot <= lastSlot; ++slot) {
      SCOPED_TRACE(testing::Message() << "side " << side << " slot " << slot);
      EXPECT_EQ(a.Energy(side, slot), b.Energy(side, slot));
      EXPECT_EQ(a.ShiftLoad(side, slot), b.ShiftLoad(side, slot));
      EXPECT_EQ(a.ShiftCounted(side, slot), b.ShiftCounted(side, slot));
      EXPECT_EQ(a.NoStick(side, slot), b.NoStick(side, slot));
      EXPECT_EQ(a.PenaltyState(side, slot), b.PenaltyState(side, slot));
      EXPECT_EQ(a.TimeOnIce(side, slot), b.TimeOnIce(side, slot));
    }
}

// One clock pass in `together`, and the same clock in its two steps in `apart`;
// both games' clocks end at `clock`.
void RunClockTogetherAndApart(EngineFixture& together, EngineFixture& apart, long clock) {
  AccountPlayTimeAndFatigue(together.game, clock);
  together.state->ClockSeconds = clock;
  const GamePlayerSlots players = GatherWatchedPlayers(*apart.state);
  AccountPlayTime(apart.game, players);
  apart.state->ClockSeconds = clock;
  UpdateFatigue(apart.game, players);
}

TEST(AdvanceClock, RestedPlayersLeftOutChangeNothing) {
  struct Step {
    const char* name;
    double playTime;
    int benchLine;  // 0 keeps the line on the ice; else slots benchLine..+2 replace the forwards
    int stickLost;  // slot of side 2 who loses his stick
    int boxState;   // slot of side 1 whose box state is set
  };
  const Step steps[] = {
      {"first play: everyone watched", 12, 0, 0, 0},
      {"long shift", 40, 0, 0, 0},
      {"fresh line on", 15, 7, 0, 0},
      {"a rested player loses his stick", 9, 0, 9, 0},
      {"a rested player gets a box state", 11, 0, 0, 12},
      {"back to the first line", 20, 1, 0, 0},
      {"a play of no time", 0, 0, 0, 0},
      {"a play of negative time loads the rested bench", -6, 0, 0, 0},
      {"rest", 30, 7, 0, 0},
      // The rest of the period: every player is rested and watched again, the
      // watched clock from the players it keeps for each side.
      {"the period ends", 1069, 0, 0, 0},
      {"rest again", 30, 0, 11, 10},
  };
  EngineFixture watched, everyone;
  for (EngineFixture* f : {&watched, &everyone}) {
    GameState& s = *f->state;
    for (int side = 1; side <= 2; ++side)
      for (int slot = 1; slot <= 12; ++slot) {
        PlayerRecord& p = s.SidePlayers(side, slot);
        if (slot > 6) {
          p.Team = static_cast<std::int16_t>(side * 10);
          p.Position(slot <= 9 ? slot - 6 : 4) = 1;
          // A player of low stamina recovers nothing on the bench.
          s.Stamina(side, slot) = static_cast<std::uint8_t>(slot == 12 ? 45 : 96 + slot % 4);
          s.ExpectedShift(side, slot) = 80 + 5 * slot;
        }
        s.Energy(side, slot) = s.Stamina(side, slot);
      }
    // Slot 13 is not a player of the game: the clock never touches him.
    s.SidePlayers(1, 13).Team = 99;
    s.ShiftLoad(1, 13) = 50;
    s.ClockSeconds = 1200;
  }
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    for (EngineFixture* f : {&watched, &everyone}) {
      GameState& s = *f->state;
      s.PlayTime = step.playTime;
      if (step.benchLine != 0)
        for (int k = 1; k <= 3; ++k) s.OnIce(1, k) = step.benchLine + k - 1;
      s.OnIceFlag.Fill(0);
      for (int side = 1; side <= 2; ++side)
        for (int k = 1; k <= 6; ++k) {
          s.OnIceFlag(side, s.OnIce(side, k)) = 1;
          s.WatchFatigue(side, s.OnIce(side, k));
        }
      if (step.stickLost != 0) {
        s.NoStick(2, step.stickLost) = 1;
        s.WatchFatigue(2, step.stickLost);
      }
      if (step.boxState != 0) {
        s.PenaltyState(1, step.boxState) = -99;
        s.WatchFatigue(1, step.boxState);
      }
    }
    everyone.state->WatchAllFatigue();
    const int period = watched.state->Period;
    AdvanceClock(watched.game);
    AdvanceClock(everyone.game);
    const GameState& a = *watched.state;
    const GameState& b = *everyone.state;
    EXPECT_EQ(a.Period, period + (step.playTime == 1069 ? 1 : 0));
    EXPECT_EQ(watched.random.Draws(), everyone.random.Draws());
    ExpectSameClockFigures(a, b, 13);
  }
  // The next clock leaves out a bench player at rest, not one on the ice nor
  // one whose bench recovery may be negative.
  const GamePlayerSlots next = GatherWatchedPlayers(*watched.state);
  const auto listed = [&](int slot) {
    const auto begin = next.slots[1].begin();
    return std::find(begin, begin + next.count[1], slot) != begin + next.count[1];
  };
  EXPECT_FALSE(listed(10));
  EXPECT_TRUE(listed(7));
  EXPECT_TRUE(listed(12));
}

// The clock charges the play and works out the energies in one pass over the
// watched players. It must leave every player and the generator where the two
// steps apart leave them: the same draws in the same order, with the draws of a
// tired player's energy (side 1, slot 7, before everyone's play-time draws of
// side 2) made after all of them.
TEST(AdvanceClock, OnePassLeavesWhatTheTwoStepsLeave) {
  struct Play {
    const char* name;
    double playTime;
    long clockAfter;
    const char* state;   // the play state: a faceoff is a stoppage
    const char* result;  // the previous result: a penalty takes 2 off every load
    int timeout;
    int reload;  // replay games every third player has after a load of the teams before the play; 0: no load
  };
  const Play plays[] = {
      {"a play in the zone", 10, 1190, "OFFENSE-ZONE", "", 0, 0},
      {"a stoppage after a penalty", 14, 1176, "FACEOFF-CENTER-1", "PENALTY", 0, 0},
      {"a long shift", 40, 1136, "OFFENSE-ZONE", "", 0, 0},
      {"a timeout rests everybody", 6, 1130, "OFFENSE-ZONE", "", 1, 0},
      {"a play of negative time", -4, 1134, "OFFENSE-ZONE", "", 0, 0},
      {"rest on the bench", 30, 1100, "OFFENSE-ZONE", "", 0, 0},
      {"a load brings more replay games", 35, 1065, "OFFENSE-ZONE", "", 0, 9},
      {"a stoppage after the load", 12, 1053, "FACEOFF-CENTER-1", "", 0, 0},
      {"a load brings the replay games back down", 25, 1028, "OFFENSE-ZONE", "", 0, 2},
  };
  struct Setting {
    const char* name;
    const char* playoff;
    const char* client;  // a network client's energies come from the host
    const char* kind;    // an exhibition counts no game played and draws no replay-use tests
    int replayGames;     // of every third player; the replay-use tests need more than 2
    double realMinutes;  // of slot 0: slot n plays n more; the forwards of 22..26 draw for the heavy line
  };
  const Setting settings[] = {{"a season game", "N", "N", "L", 8, 12},
                              {"a playoff game", "Y", "N", "L", 8, 12},
                              {"a network client", "N", "Y", "L", 8, 12},
                              {"an exhibition game", "N", "N", "E", 8, 12},
                              {"early in the replay season", "N", "N", "L", 2, 12},
                              {"the third replay game", "N", "N", "L", 3, 12},
                              {"forwards who draw for the heavy line", "N", "N", "L", 2, 20}};
  for (const Setting& setting : settings) {
    SCOPED_TRACE(setting.name);
    EngineFixture together, apart;
    for (EngineFixture* f : {&together, &apart}) {
      GameState& s = *f->state;
      s.PlayoffGame = setting.playoff;
      s.InternetClient = setting.client;
      s.CurrentGameKind = setting.kind;
      for (int side = 1; side <= 2; ++side)
        for (int slot = 1; slot <= 12; ++slot) {
          PlayerRecord& p = s.SidePlayers(side, slot);
          p.Team = static_cast<std::int16_t>(side * 10);
          if (slot > 6) p.Position(slot <= 9 ? slot - 6 : 4) = 1;
          // Replay figures that draw for the use tests; rates that draw for the heavy line.
          p.Stats(2).GP = static_cast<std::uint8_t>(slot % 3 == 0 ? setting.replayGames : 1);
          s.RealRates(1, side, slot) = setting.realMinutes + slot;
          s.RealRates(2, side, slot) = setting.realMinutes - 1 + slot + (slot % 2);
          s.Stamina(side, slot) = static_cast<std::uint8_t>(94 + slot % 7);
          s.ExpectedShift(side, slot) = 92 + 2 * slot;
          s.Energy(side, slot) = s.Stamina(side, slot);
        }
      // Tired on the bench, just over his expected load: his energy is drawn.
      s.ShiftLoad(1, 7) = 110;
      s.ExpectedShift(1, 7) = 100;
      s.Stamina(1, 7) = 100;
      s.Energy(1, 7) = 80;
      s.PenaltySeconds(2, 8) = 30;
      s.ShiftLoad(2, 8) = 40;
      s.WatchAllFatigue();
    }
    for (const Play& play : plays) {
      SCOPED_TRACE(play.name);
      for (EngineFixture* f : {&together, &apart}) {
        GameState& s = *f->state;
        s.PlayTime = play.playTime;
        s.CurrentPlayState = play.state;
        s.PrevResult = play.result;
        s.TimeoutThisPlay = play.timeout;
        if (play.reload != 0) {
          for (int side = 1; side <= 2; ++side)
            for (int slot = 3; slot <= 12; slot += 3) s.SidePlayers(side, slot).Stats(2).GP = static_cast<std::uint8_t>(play.reload);
          s.WatchAllFatigue();
        }
        s.OnIceFlag.Fill(0);
        for (int side = 1; side <= 2; ++side)
          for (int k = 1; k <= 6; ++k) {
            s.OnIceFlag(side, s.OnIce(side, k)) = 1;
            s.WatchFatigue(side, s.OnIce(side, k));
          }
      }
      RunClockTogetherAndApart(together, apart, play.clockAfter);

      EXPECT_EQ(together.random.Draws(), apart.random.Draws());
      EXPECT_EQ(together.random.Rnd(), apart.random.Rnd());
      const GameState& a = *together.state;
      const GameState& b = *apart.state;
      ExpectSameClockFigures(a, b, 12);
      for (int side = 1; side <= 2; ++side)
        for (int slot = 1; slot <= 12; ++slot) {
          SCOPED_TRACE(testing::Message() << "side " << side << " slot " << slot);
          EXPECT_EQ(a.SidePlayers(side, slot).Stats(2).Shifts, b.SidePlayers(side, slot).Stats(2).Shifts);
          EXPECT_EQ(a.SidePlayers(side, slot).Stats(3).GP, b.SidePlayers(side, slot).Stats(3).GP);
        }
    }
    // The one pass drops the bench players it leaves at rest (the timeout
    // rested them), and only those.
    const GameState& s = *together.state;
    int dropped = 0;
    for (int side = 1; side <= 2; ++side)
      for (int slot = 1; slot <= 12; ++slot)
        if ((s.FatigueWatch[side] & (std::uint64_t{1} << slot)) == 0) {
          SCOPED_TRACE(testing::Message() << "dropped: side " << side << " slot " << slot);
          ++dropped;
          EXPECT_EQ(s.OnIceFlag(side, slot), 0);
          EXPECT_EQ(s.ShiftLoad(side, slot), 0);
          EXPECT_EQ(s.Energy(side, slot), s.Stamina(side, slot));
        }
    if (std::string_view(setting.client) != "Y") {
      EXPECT_GT(dropped, 0);
    }
  }
}

// A tired skater (load 50 of an expected 100: energy 90) loses 2 energy for
// each half minute a game he plays in the replay above his real minutes (14.85
// a game here), up to 6; the clock's own gathering notes the same loss.
#ifdef KVX_CHECK_WATCHES
TEST(PlayTimeDeathTest, EraRowChangedWithoutAMarkStopsTheCheckingBuild) {
  PaceFixture f;
  ComputePlayTime(f.game);
  f.league->EraTable(2010).PimPerGame = 40;  // a writer that forgot WatchRoster
  EXPECT_DEATH(ComputePlayTime(f.game), "era pace");
}

// In the checking build a game player the clock left out while he was at rest,
// and who was then taken out of rest without a mark, stops the program when the
// clock next gathers its players, instead of being silently left as he is.
TEST(AdvanceClockDeathTest, APlayerTakenOutOfRestUnmarkedIsCaught) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EngineFixture f;
  GameState& s = *f.state;
  for (int side = 1; side <= 2; ++side)
    for (int slot = 1; slot <= kRosterSlots; ++slot) {
      s.ShiftLoad(side, slot) = 0;
      s.OnIceFlag(side, slot) = 0;
      s.ShiftCounted(side, slot) = 0;
      s.PenaltyState(side, slot) = 0;
      s.NoStick(side, slot) = 0;
      s.Stamina(side, slot) = 90;
      s.Energy(side, slot) = 90;
    }
  s.PlayTime = 10;
  s.WatchAllFatigue();
  GatherWatchedPlayers(s);  // everyone at rest: nobody left to visit
  s.Energy(1, 2) = 50;      // a writer that forgot WatchFatigue
  EXPECT_DEATH(GatherWatchedPlayers(s), "left the rest unmarked");
  s.WatchFatigue(1, 2);
  EXPECT_EQ(GatherWatchedPlayers(s).count[1], 1);
}

// The clock leaves out the replay-use tests while nobody it visits has the
// replay games they need, as noted when it gathered its players. A player whose
// replay games change without a new gathering stops the program.
// The rates that settle the heavy-line test are kept for the roster stamp: a
// real-minutes figure changed without a mark stops the program.
TEST(AdvanceClockDeathTest, RealMinutesChangedWithoutAMarkAreCaught) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EngineFixture f;
  GameState& s = *f.state;
  s.PlayTime = 10;
  AccountPlayTimeAndFatigue(f.game, 1190);
  s.RealRates(1, 1, 2) = 30;  // a writer that forgot WatchRoster
  EXPECT_DEATH(AccountPlayTimeAndFatigue(f.game, 1180), "heavy line");
  s.WatchRoster(1);
  AccountPlayTimeAndFatigue(f.game, 1180);
}

TEST(AdvanceClockDeathTest, ReplayGamesChangedWithoutANewGatheringAreCaught) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EngineFixture f;
  GameState& s = *f.state;
  s.PlayTime = 10;
  s.WatchAllFatigue();
  AccountPlayTimeAndFatigue(f.game, 1190);
  s.SidePlayers(1, 2).Stats(2).GP = 5;  // a writer that forgot WatchAllFatigue
  EXPECT_DEATH(AccountPlayTimeAndFatigue(f.game, 1180), "changed its replay games unnoted");
  s.WatchAllFatigue();
  AccountPlayTimeAndFatigue(f.game, 1180);
}

// The pass tires by the expected shifts and staminas noted for the roster
// stamp: a figure changed without marking the roster stops the program.
TEST(AdvanceClockDeathTest, ExpectedShiftOrStaminaChangedWithoutARosterMarkAreCaught) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (const bool stamina : {false, true}) {
    SCOPED_TRACE(stamina ? "stamina" : "expected shift");
    EngineFixture f;
    GameState& s = *f.state;
    s.PlayTime = 10;
    s.ShiftLoad(2, 3) = 200;  // tired on the bench: he stays watched
    AccountPlayTimeAndFatigue(f.game, 1190);
    // A writer that forgot WatchRoster.
    if (stamina) s.Stamina(2, 3) = 97;
    else s.ExpectedShift(2, 3) = 120;
    EXPECT_DEATH(AccountPlayTimeAndFatigue(f.game, 1180), "expected shift or stamina changed unnoted");
    s.WatchRoster(2);
    AccountPlayTimeAndFatigue(f.game, 1180);
  }
}
#endif

// A skater on the ice starts a shift when his shift is not counted yet: the
// replay's and the game's figures each count it once and it is marked counted,
// so the next play counts nothing. A counted shift, and a goalie's, count
// nothing; the bench clears the mark, so a skater back on the ice counts again.
TEST(Fatigue, SkaterOnTheIceCountsEachShiftOnce) {
  struct Case {
    int slot;
    int counted;  // the mark before the first play
    int firstPlay, secondPlay;  // shifts counted by each play
  };
  const Case cases[] = {{1, 0, 1, 0}, {2, 1, 0, 0}, {4, 0, 1, 0}, {5, 1, 0, 0}, {6, 0, 0, 0}};
  EngineFixture f;
  GameState& s = *f.state;
  s.CurrentPlayState = "OFFENSE-ZONE";
  s.PlayTime = 10;
  for (int side = 1; side <= 2; ++side)
    for (int k = 1; k <= 6; ++k) s.OnIceFlag(side, k) = 1;
  for (const Case& c : cases) {
    s.ShiftCounted(1, c.slot) = c.counted;
    s.SidePlayers(1, c.slot).Stats(2).Shifts = 40;
    s.SidePlayers(1, c.slot).Stats(3).Shifts = 3;
  }
  s.WatchAllFatigue();
  AccountPlayTimeAndFatigue(f.game, 1190);
  AccountPlayTimeAndFatigue(f.game, 1180);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "slot " << c.slot);
    EXPECT_EQ(s.SidePlayers(1, c.slot).Stats(2).Shifts, 40 + c.firstPlay + c.secondPlay);
    EXPECT_EQ(s.SidePlayers(1, c.slot).Stats(3).Shifts, 3 + c.firstPlay + c.secondPlay);
    EXPECT_EQ(s.ShiftCounted(1, c.slot), 1);
  }
  // A play on the bench clears the mark; the next one on the ice counts again.
  s.OnIceFlag(1, 1) = 0;
  s.OnIceMarksKept = 0;
  AccountPlayTimeAndFatigue(f.game, 1170);
  EXPECT_EQ(s.ShiftCounted(1, 1), 0);
  s.OnIceFlag(1, 1) = 1;
  s.WatchFatigue(1, 1);
  AccountPlayTimeAndFatigue(f.game, 1160);
  EXPECT_EQ(s.SidePlayers(1, 1).Stats(2).Shifts, 42);
  EXPECT_EQ(s.ShiftCounted(1, 1), 1);
}

// Wherever goalies stand among the players on the ice (the lowest slot, as
// in nearly every roster, above skaters, two of them, or none), the one pass
// leaves what the two steps apart leave: the same draws for the same
// players, and a goalie's shift counts nothing.
TEST(AdvanceClock, GoaliesAnywhereOnTheIceLeaveWhatTheStepsLeave) {
  struct Case {
    const char* name;
    std::array<int, 6> onIce;  // slots of side 1 at positions 1..6 (0: nobody)
    std::uint64_t goalies;      // slots of side 1 that are goalies, a bit each
  };
  const Case cases[] = {
      {"the goalie in the lowest slot", {3, 4, 5, 6, 7, 1}, 1u << 1},
      {"the goalie between skaters", {2, 3, 5, 6, 7, 4}, 1u << 4},
      {"the goalie in the highest slot", {1, 2, 3, 4, 5, 8}, 1u << 8},
      {"two goalies, one lowest", {2, 4, 5, 6, 7, 1}, 1u << 1 | 1u << 6},
      {"the goalie pulled for a skater", {2, 3, 4, 5, 6, 7}, 1u << 1},
      {"only the goalie", {0, 0, 0, 0, 0, 1}, 1u << 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EngineFixture together, apart;
    for (EngineFixture* f : {&together, &apart}) {
      GameState& s = *f->state;
      s.CurrentPlayState = "OFFENSE-ZONE";
      for (int side = 1; side <= 2; ++side)
        for (int slot = 1; slot <= 9; ++slot) {
          PlayerRecord& p = s.SidePlayers(side, slot);
          p.Team = static_cast<std::int16_t>(side * 10);
          for (int q = 1; q <= 6; ++q) p.Position(q) = 0;
          const bool goalie = side == 1 ? (c.goalies >> slot & 1) != 0 : slot == 6;
          p.Position(goalie ? 5 : (slot % 2 == 0 ? 4 : 1)) = 1;
          // Expected shifts of 91..109 draw the load factor: a draw taken by
          // the wrong player shows.
          s.ExpectedShift(side, slot) = goalie ? 360000 : 91 + 2 * slot;
          s.Stamina(side, slot) = static_cast<std::uint8_t>(goalie ? 100 : 95 + slot % 5);
          s.Energy(side, slot) = s.Stamina(side, slot);
          s.ShiftLoad(side, slot) = 20 + 9 * slot;
          s.ShiftCounted(side, slot) = slot % 2;
        }
      for (int k = 1; k <= 6; ++k) s.OnIce(1, k) = c.onIce[static_cast<std::size_t>(k - 1)];
      s.WatchAllFatigue();
    }
    for (const double playTime : {12.0, 12.5, 31.0}) {
      for (EngineFixture* f : {&together, &apart}) {
        GameState& s = *f->state;
        s.PlayTime = playTime;
        s.OnIceFlag.Fill(0);
        for (int side = 1; side <= 2; ++side)
          for (int k = 1; k <= 6; ++k)
            if (s.OnIce(side, k) != 0) {
              s.OnIceFlag(side, s.OnIce(side, k)) = 1;
              s.WatchFatigue(side, s.OnIce(side, k));
            }
        s.OnIceMarksKept = 0;
      }
      RunClockTogetherAndApart(together, apart, 1190);

      EXPECT_EQ(together.random.Draws(), apart.random.Draws());
      const GameState& a = *together.state;
      const GameState& b = *apart.state;
      ExpectSameClockFigures(a, b, 9);
      for (int slot = 1; slot <= 9; ++slot) {
        SCOPED_TRACE(testing::Message() << "slot " << slot);
        EXPECT_EQ(a.SidePlayers(1, slot).Stats(2).Shifts, b.SidePlayers(1, slot).Stats(2).Shifts);
        if ((c.goalies >> slot & 1) != 0) {
          EXPECT_EQ(a.SidePlayers(1, slot).Stats(2).Shifts, 0);
        }
      }
    }
  }
}

// A skater on the ice adds the play's time to his power-play time while his
// side has more skaters than the other, to his short-handed time while it has
// fewer, and to neither at even strength; a goalie and the bench never do. The
// one pass leaves what the two steps apart leave, both the rule's sums.
TEST(AdvanceClock, SpecialTeamTimeGoesToTheSideStrengthsTable) {
  struct Case {
    const char* name;
    int skaters1, skaters2;  // the play's skaters of each side
    double playTime;         // 12.5 has no whole step: each sum is rounded
  };
  const Case cases[] = {
      {"even strength", 5, 5, 12},
      {"side 1 on the power play", 5, 4, 12},
      {"side 2 on the power play", 3, 5, 20},
      {"a play time without a whole step", 4, 5, 12.5},
  };
  // Each player's special-team times before the play, odd and even.
  const auto powerPlayBefore = [](int side, int slot) { return 20L + 3 * slot + side; };
  const auto shortHandedBefore = [](int side, int slot) { return 41L + 2 * slot + side; };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EngineFixture together, apart;
    for (EngineFixture* f : {&together, &apart}) {
      GameState& s = *f->state;
      s.CurrentPlayState = "OFFENSE-ZONE";
      s.PlayTime = c.playTime;
      s.PlaySkaters(1) = c.skaters1;
      s.PlaySkaters(2) = c.skaters2;
      for (int side = 1; side <= 2; ++side) {
        // Slots 1..6 are on the ice (6 the goalie), 7..9 on the bench.
        for (int slot = 7; slot <= 9; ++slot) {
          PlayerRecord& p = s.SidePlayers(side, slot);
          p.Team = static_cast<std::int16_t>(side * 10);
          p.Position(slot == 9 ? 4 : 1) = 1;
          s.Stamina(side, slot) = 100;
          s.ExpectedShift(side, slot) = 100;
          s.ShiftLoad(side, slot) = 40;
        }
        for (int slot = 1; slot <= 9; ++slot) {
          s.Energy(side, slot) = s.Stamina(side, slot);
          s.PowerPlayTOI(side, slot) = powerPlayBefore(side, slot);
          s.ShortHandedTOI(side, slot) = shortHandedBefore(side, slot);
          s.OnIceFlag(side, slot) = slot <= 6 ? 1 : 0;
        }
      }
      s.OnIceMarksKept = 0;
      s.WatchAllFatigue();
    }
    AccountPlayTimeAndFatigue(together.game, 1190);
    const GamePlayerSlots players = GatherWatchedPlayers(*apart.state);
    AccountPlayTime(apart.game, players);
    for (const EngineFixture* f : {&together, &apart}) {
      const GameState& s = *f->state;
      SCOPED_TRACE(f == &together ? "one pass" : "steps apart");
      for (int side = 1; side <= 2; ++side) {
        const int own = side == 1 ? c.skaters1 : c.skaters2;
        const int other = side == 1 ? c.skaters2 : c.skaters1;
        for (int slot = 1; slot <= 9; ++slot) {
          SCOPED_TRACE(testing::Message() << "side " << side << " slot " << slot);
          const bool skaterOnIce = slot <= 5;
          const auto after = [&](long before, bool charged) {
            return charged ? std::lrint(static_cast<double>(before) + c.playTime) : before;
          };
          EXPECT_EQ(s.PowerPlayTOI(side, slot), after(powerPlayBefore(side, slot), skaterOnIce && own > other));
          EXPECT_EQ(s.ShortHandedTOI(side, slot), after(shortHandedBefore(side, slot), skaterOnIce && own < other));
        }
      }
    }
  }
}

// A stamina over 100 (a record edited past the usual scale): a fresh
// player's energy over 100 is his stamina, a worn skater's is held to his
// cap all the same, and a goalie, who has none, keeps his stamina.
TEST(Fatigue, StaminaOver100StaysUnlessHeldToTheCap) {
  struct Case {
    const char* name;
    int position;
    long load, expected;
    int energy;
  } cases[] = {
      {"fresh forward", 1, 10, 100, 120},
      {"worn forward", 1, 40, 1000, 93},
      {"worn defenceman", 4, 40, 1000, 96},
      {"worn goalie", 5, 40, 360000, 120},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EngineFixture f;
    GameState& s = *f.state;
    s.ClockSeconds = 600;
    PlayerRecord& p = s.SidePlayers(1, 1);
    for (int k = 1; k <= 5; ++k) p.Position(k) = 0;
    p.Position(c.position) = 1;
    p.Year = 2010;
    s.WatchAllFatigue();
    GamePlayerSlots one{};
    one.slots[1][0] = 1;
    one.count[1] = 1;
    s.Stamina(1, 1) = 120;
    s.Energy(1, 1) = 120;
    s.ExpectedShift(1, 1) = c.expected;
    s.ShiftLoad(1, 1) = c.load;
    GatherWatchedPlayers(s);
    UpdateFatigue(f.game, one);
    EXPECT_EQ(s.Energy(1, 1), c.energy);
  }
}

TEST(Fatigue, TiredSkaterUsedMoreInTheReplayLosesEnergy) {
  struct Case {
    const char* name;
    int replayToi, replayGames;
    int energy;
  } cases[] = {
      {"no replay games: his real minutes", 0, 0, 90},
      {"fewer minutes", 4000, 5, 90},
      {"15.5 minutes", 4650, 5, 88},
      {"16 minutes", 4800, 5, 86},
      {"17 minutes", 5100, 5, 84},
      {"30 minutes", 9000, 5, 84},
  };
  for (const Case& c : cases)
    for (const bool gathered : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.name << (gathered ? ", gathered by the clock" : ", every player"));
      EngineFixture f;
      GameState& s = *f.state;
      s.ClockSeconds = 600;
      PlayerRecord& p = s.SidePlayers(1, 1);
      p.Stats(1).TOI = 9000;
      p.Stats(1).GP = 10;
      p.Stats(2).TOI = c.replayToi;
      p.Stats(2).GP = static_cast<std::uint8_t>(c.replayGames);
      s.ShiftLoad(1, 1) = 50;
      if (gathered) UpdateFatigue(f.game, GatherWatchedPlayers(s));
      else UpdateFatigue(f.game);
      EXPECT_EQ(s.Energy(1, 1), c.energy);
    }
}

// A skater on the ice gains load by a rate of his energy (0.5 when fresh up to
// 1.7 below 80), cut for an expected shift over 90 (more for a defenceman,
// between 0.5 and 0.9). Many of these products fall next to a half, where the
// rounding shows any other arithmetic.
TEST(AdvanceClock, OnIceLoadFollowsEnergyAndExpectedShift) {
  const auto rate = [](int energy) {
    if (energy >= 100) return 0.5;
    if (energy >= 90) return 1.1 - (energy - 90) * 0.05;
    if (energy >= 80) return 1.6 - (energy - 80) * 0.04;
    return 1.7;
  };
  // Shifts up to 90 take no cut, from 110 on the cut needs no draw; 400 is
  // past every cut worked out ahead.
  const int energies[] = {-3, 0, 79, 80, 81, 85, 89, 90, 91, 93, 95, 99, 100, 101, 130};
  const long shifts[] = {60, 90, 110, 120, 149, 150, 173, 256, 400};
  EngineFixture f;
  GameState& s = *f.state;
  s.CurrentPlayState = "OFFENSE-ZONE";
  for (int k = 1; k <= 6; ++k)
    for (int side = 1; side <= 2; ++side) s.OnIceFlag(side, k) = 1;
  for (const int energy : energies)
    for (const long shift : shifts)
      for (const double playTime : {10.0, 12.5}) {
        SCOPED_TRACE(testing::Message() << "energy " << energy << ", expected shift " << shift << ", play time " << playTime);
        s.PlayTime = playTime;
        for (const int slot : {1, 4}) {  // a forward and a defenceman
          s.Energy(1, slot) = energy;
          s.ExpectedShift(1, slot) = shift;
          s.ShiftLoad(1, slot) = 40;
          s.WatchFatigue(1, slot);
        }
        s.WatchRoster(1);  // new expected shifts, marked as the team load marks them
        AccountPlayTimeAndFatigue(f.game, 1190);
        for (const int slot : {1, 4}) {
          const double k = slot == 4 ? 0.006 : 0.003;
          const double cut = shift >= 110 ? std::clamp(1 - (shift - 90) * k, 0.5, 0.9) : 1.0;
          EXPECT_EQ(s.ShiftLoad(1, slot), RoundHalfEvenToLong(40 + playTime * (rate(energy) * cut))) << "slot " << slot;
        }
      }
}

// A skater's row of load-rate cuts (a defenceman's are twice a forward's) is
// noted with the players of the game: a forward moved to defence and a
// defenceman moved up front take their new rows once the table is marked for
// a new gathering, in the one pass and in the steps apart alike. At energy 100
// (rate 0.5) and an expected shift of 150 the cut needs no draw: 0.82 for a
// forward (40 + 4.1 -> 44), 0.64 for a defenceman (40 + 3.2 -> 43).
TEST(AdvanceClock, LoadCutRowFollowsThePositionAtEachGathering) {
  EngineFixture together, apart;
  for (EngineFixture* f : {&together, &apart}) {
    GameState& s = *f->state;
    s.CurrentPlayState = "OFFENSE-ZONE";
    s.PlayTime = 10;
    for (int k = 1; k <= 6; ++k) s.OnIceFlag(1, k) = 1;
  }
  for (const bool moved : {false, true}) {
    SCOPED_TRACE(moved ? "positions swapped" : "as loaded");
    for (EngineFixture* f : {&together, &apart}) {
      GameState& s = *f->state;
      if (moved) {
        s.SidePlayers(1, 2).Position(2) = 0;
        s.SidePlayers(1, 2).Position(4) = 1;
        s.SidePlayers(1, 4).Position(4) = 0;
        s.SidePlayers(1, 4).Position(2) = 1;
        s.WatchAllFatigue();
      }
      for (const int slot : {2, 4}) {
        s.Energy(1, slot) = 100;
        s.ExpectedShift(1, slot) = 150;
        s.ShiftLoad(1, slot) = 40;
        s.WatchFatigue(1, slot);
      }
    }
    AccountPlayTimeAndFatigue(together.game, 1190);
    AccountPlayTime(apart.game, GatherWatchedPlayers(*apart.state));
    for (const EngineFixture* f : {&together, &apart}) {
      SCOPED_TRACE(f == &together ? "one pass" : "steps apart");
      EXPECT_EQ(f->state->ShiftLoad(1, 2), moved ? 43 : 44);
      EXPECT_EQ(f->state->ShiftLoad(1, 4), moved ? 44 : 43);
    }
  }
}

// A player's expected shift and stamina are noted for the roster stamp: new
// figures, written and marked as the team load marks them (WatchRoster), are
// what the next pass tires by, on the ice and on the bench, as they are for
// the steps apart. On the bench a defenceman of load 50 rests
// 10 s at 0.6 a second (a short dressed list), less 0.01 for each point of
// stamina under 100: at stamina 100 by 6 to 44 of an expected 100 (energy
// 91.2: 91); at stamina 96 by 5.6 to 44 of an expected 70 (96 - 12.57: 83).
TEST(AdvanceClock, EnergyFollowsTheExpectedShiftAndStaminaAtEachRosterMark) {
  EngineFixture together, apart;
  for (EngineFixture* f : {&together, &apart}) {
    GameState& s = *f->state;
    s.CurrentPlayState = "OFFENSE-ZONE";
    s.PlayTime = 10;
    for (int k = 1; k <= 6; ++k) {
      s.OnIceFlag(1, k) = k == 4 ? 0 : 1;
      s.Energy(1, k) = 100;
    }
  }
  long clock = 1200;
  for (const bool reloaded : {false, true}) {
    SCOPED_TRACE(reloaded ? "new figures" : "as loaded");
    clock -= 10;
    for (EngineFixture* f : {&together, &apart}) {
      GameState& s = *f->state;
      if (reloaded) {
        for (const int slot : {2, 4}) {
          s.Stamina(1, slot) = 96;
          s.ExpectedShift(1, slot) = 70;
        }
        s.WatchRoster(1);
      }
      for (const int slot : {2, 4}) {
        s.ShiftLoad(1, slot) = 50;
        s.WatchFatigue(1, slot);
      }
    }
    RunClockTogetherAndApart(together, apart, clock);
    const GameState& a = *together.state;
    const GameState& b = *apart.state;
    for (const int slot : {2, 4}) {
      SCOPED_TRACE(testing::Message() << "slot " << slot);
      EXPECT_EQ(a.ShiftLoad(1, slot), b.ShiftLoad(1, slot));
      EXPECT_EQ(a.Energy(1, slot), b.Energy(1, slot));
    }
    EXPECT_EQ(a.ShiftLoad(1, 4), 44);
    EXPECT_EQ(a.Energy(1, 4), reloaded ? 83 : 91);
  }
}

// A player with no expected shift is charged nothing on the ice (no load, no
// time on ice) and his energy follows his load alone: 20 over an expected 0
// leaves 80 - 6 = 74. The players beside him are charged as ever, in the one
// pass as in the steps apart.
TEST(AdvanceClock, PlayerWithNoExpectedShiftIsChargedNothing) {
  EngineFixture together, apart;
  for (EngineFixture* f : {&together, &apart}) {
    GameState& s = *f->state;
    s.CurrentPlayState = "OFFENSE-ZONE";
    s.PlayTime = 10;
    for (int k = 1; k <= 6; ++k) {
      s.OnIceFlag(1, k) = 1;
      s.Energy(1, k) = 100;
      s.ShiftLoad(1, k) = 20;
    }
    s.ExpectedShift(1, 3) = 0;
    s.ExpectedShift(1, 2) = 60;  // no long-shift cut
    s.WatchAllFatigue();
  }
  RunClockTogetherAndApart(together, apart, 1190);
  for (const EngineFixture* f : {&together, &apart}) {
    SCOPED_TRACE(f == &together ? "one pass" : "steps apart");
    const GameState& s = *f->state;
    EXPECT_EQ(s.ShiftLoad(1, 3), 20);
    EXPECT_EQ(s.TimeOnIce(1, 3), 0);
    EXPECT_EQ(s.Energy(1, 3), 74);
    EXPECT_EQ(s.ShiftLoad(1, 2), 25);  // 20 + 10 x 0.5
    EXPECT_EQ(s.TimeOnIce(1, 2), 10);
  }
}

// A stamina over 100 (never a rated one) is where a rested energy returns: a
// bench defenceman of stamina 120 and load 10 rests 6 to 4 of an expected 100,
// which would leave 119.2, over 100: his energy is his stamina, in the one pass
// as in the steps apart.
TEST(AdvanceClock, BenchPlayerOfStaminaOver100ReturnsToIt) {
  EngineFixture together, apart;
  for (EngineFixture* f : {&together, &apart}) {
    GameState& s = *f->state;
    s.CurrentPlayState = "OFFENSE-ZONE";
    s.PlayTime = 10;
    for (int k = 1; k <= 6; ++k) s.OnIceFlag(1, k) = k == 4 ? 0 : 1;
    s.Stamina(1, 4) = 120;
    s.Energy(1, 4) = 90;
    s.ShiftLoad(1, 4) = 10;
    s.WatchAllFatigue();
  }
  RunClockTogetherAndApart(together, apart, 1190);
  for (const EngineFixture* f : {&together, &apart}) {
    SCOPED_TRACE(f == &together ? "one pass" : "steps apart");
    EXPECT_EQ(f->state->ShiftLoad(1, 4), 4);
    EXPECT_EQ(f->state->Energy(1, 4), 120);
  }
}

// A heavy line is on when a forward on the ice plays 22..26 real-life minutes
// a game and passes a test against 22 + 4 r: at 26 or more he surely passes,
// at 22 or less (or with no minutes) he never does, and in between the draw
// decides. A heavy line's forwards gain 10 % less load (45 -> 44.5, rounded to
// 44 here). Either way each forward takes one draw. Each case is played by a
// game that works the rates out for the first time and by one that kept them
// from a play of light forwards before and then had its roster marked for the
// change: both must follow the rates.
TEST(AdvanceClock, HeavyLineFollowsTheForwardsRealMinutes) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* name;
    double rates[3];
  } cases[] = {
      {"light forwards", {10, 15, 0}},
      {"at the bottom of the bar's range", {22, 22, 22}},
      {"at its top", {10, 26, 10}},
      {"above it", {30, 10, 10}},
      {"just inside it", {22.001, 10, 25.999}},
      {"drawn for every forward", {23, 24, 25}},
      {"no figure", {nan, 10, 10}},
  };
  const auto play = [](EngineFixture& f, const double (&rates)[3]) {
    GameState& s = *f.state;
    s.CurrentPlayState = "OFFENSE-ZONE";
    s.PlayTime = 10;
    for (int k = 1; k <= 6; ++k) {
      s.OnIceFlag(1, k) = 1;
      s.ShiftLoad(1, k) = 40;
      s.ExpectedShift(1, k) = 60;  // under 90: no long-shift draw
      s.Energy(1, k) = 100;        // a load rate of 0.5
      s.WatchFatigue(1, k);
    }
    for (int k = 1; k <= 3; ++k) s.RealRates(1, 1, k) = rates[k - 1];
    // The heavy-line draws are the play's first: worked out on a copy.
    RandomState ahead = f.random;
    bool heavy = false;
    for (const double rate : rates) {
      const double r = ahead.Rnd();
      if (rate >= 26 || (rate > 22 && rate > 22 + 4 * r)) heavy = true;
    }
    const std::uint64_t draws = f.random.Draws();
    AccountPlayTimeAndFatigue(f.game, 1190);
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(s.ShiftLoad(1, k), heavy ? 44 : 45) << "forward " << k;
    EXPECT_EQ(s.ShiftLoad(1, 4), 45);  // a defenceman is never cut for it
    return std::pair{heavy, f.random.Draws() - draws};
  };
  const double light[3] = {10, 10, 10};
  EngineFixture base;
  const auto [baseHeavy, baseDraws] = play(base, light);
  EXPECT_FALSE(baseHeavy);
  bool someHeavy = false;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EngineFixture fresh, kept;
    const auto [heavy, draws] = play(fresh, c.rates);
    someHeavy = someHeavy || heavy;
    EXPECT_EQ(draws, baseDraws);
    play(kept, light);
    kept.state->WatchRoster(1);
    play(kept, c.rates);  // checked against the rates and its own draws
  }
  EXPECT_TRUE(someHeavy);
}

// A worn skater (a load over 29) loses his replay-use penalty and has his
// energy held to a cap that falls with his load: 100 - load / 6, 3 more for a
// defenceman and 2 more again for one of 1979 or before, at most 99; an energy
// above it becomes the cap rounded half to even. A goalie has no cap and no
// penalty; a skater of less load neither. Every load from 1 past the caps
// worked out ahead is tried, with and without a penalty, fresh (energy before
// the cap near his stamina) and past his expected shift (energy before the cap
// 80 - 0.3 a second over it), where the energy lies on either side of the cap
// and many caps end in a half.
TEST(Fatigue, WornSkaterEnergyIsHeldToTheCapOfHisLoad) {
  struct Kind {
    const char* name;
    int position;
    int year;
  } kinds[] = {{"forward", 1, 2010}, {"defenceman", 4, 1980}, {"defenceman of 1979", 4, 1979}, {"goalie", 5, 2010}};
  EngineFixture f;
  GameState& s = *f.state;
  s.ClockSeconds = 600;
  GamePlayerSlots one{};
  one.slots[1][0] = 1;
  one.count[1] = 1;
  for (const Kind& kind : kinds) {
    for (const int penalty : {0, 6}) {
      PlayerRecord& p = s.SidePlayers(1, 1);
      for (int k = 1; k <= 5; ++k) p.Position(k) = 0;
      p.Position(kind.position) = 1;
      p.Year = static_cast<std::int16_t>(kind.year);
      // 30 minutes a game in the replay against 14.9 in real life: the most.
      p.Stats(1).TOI = 9000;
      p.Stats(1).GP = 10;
      p.Stats(2).TOI = penalty == 0 ? 0 : 9000;
      p.Stats(2).GP = penalty == 0 ? 0 : 5;
      // A record rewritten: the clock notes the players of the game afresh.
      s.WatchAllFatigue();
      GatherWatchedPlayers(s);
      for (long load = 1; load <= 1100; ++load)
        for (const long over : {-1L, 0L, 20L, 57L, 130L, 263L}) {
          SCOPED_TRACE(testing::Message() << kind.name << ", penalty " << penalty << ", load " << load << ", over " << over);
          const long expected = over < 0 ? 1000000 : std::max(load - over, 1L);
          s.Stamina(1, 1) = 100;
          s.Energy(1, 1) = 50;  // under 80: no draw past the expected shift
          s.ExpectedShift(1, 1) = expected;
          s.ShiftLoad(1, 1) = load;
          UpdateFatigue(f.game, one);
          const double L = static_cast<double>(load);
          long energy = load <= expected ? std::max(RoundHalfEvenToLong(100 - L / expected * 20), 80L)
                                         : std::clamp(RoundHalfEvenToLong(80 - (L - expected) * 0.3), 0L, 79L);
          if (kind.position != 5 && load > 29) {
            energy -= penalty;
            double cap = 100 - L / 6;
            if (kind.position == 4) {
              cap += 3;
              if (kind.year <= 1979) cap += 2;
            }
            cap = std::min(cap, 99.0);
            if (energy > cap) energy = RoundHalfEvenToLong(cap);
          }
          EXPECT_EQ(s.Energy(1, 1), std::max(energy, 0L));
        }
    }
  }
}

TEST(AdvanceClock, NetFrameScoreRightAlignsTheVisitors) {
  struct Case {
    int visitors, home;
    const char* text;
  } cases[] = {{0, 0, "  0-0"}, {9, 9, "  9-9"}, {7, 12, "  7-12"}, {10, 9, " 10-9"}, {12, 3, " 12-3"}, {123, 4, "123-4"}, {1234, 5, "234-5"}};
  for (const Case& c : cases) {
    EngineFixture f;
    f.state->ClockSeconds = 600;
    f.state->PlayTime = 10;
    f.state->Score(1) = c.visitors;
    f.state->Score(2) = c.home;
    f.display.ScreenVisible = true;  // only the game screen shows it
    AdvanceClock(f.game);
    EXPECT_EQ(f.display.NetFrameScore, c.text) << c.visitors << "-" << c.home;
  }
}

TEST(AdvanceClock, PlayUntilTargetStopsTheChain) {
  EngineFixture f;
  GameState& s = *f.state;
  s.Period = 2;
  s.PlayUntil = "2nd Period - 5 Minutes";
  s.ClockSeconds = 310;
  s.PlayTime = 5;
  AdvanceClock(f.game);
  EXPECT_EQ(s.PlayUntil, "2nd Period - 5 Minutes");
  EXPECT_EQ(s.StopPlay, 0);
  s.PlayTime = 10;
  AdvanceClock(f.game);
  EXPECT_EQ(s.PlayUntil, "NONE");
  EXPECT_EQ(s.StopPlay, 1);
}

}  // namespace
}  // namespace kvx
