#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "EngineFixture.h"
#include "engine/Faceoff.h"
#include "engine/GamePreparation.h"
#include "engine/PlayStates.h"
#include "engine/ShooterChoice.h"

namespace kvx {
namespace {

using test::EngineFixture;

TEST(FaceoffStrengths, RatingManpowerAndCoach) {
  struct Case {
    int faceoff1, faceoff2, skaters1, skaters2;
    const char *coach1, *coach2;
    double rel1, rel2;
  } cases[] = {
      {5, 5, 5, 5, "C", "C", 50, 50},
      {10, 0, 5, 5, "C", "C", 77, 23},
      {5, 5, 5, 5, "H", "C", 55, 50},
      {5, 5, 5, 4, "C", "C", 52.5, 47.5},
  };
  for (const Case& c : cases) {
    EngineFixture f;
    GameState& s = *f.state;
    s.FaceoffTakerSlot(1) = 2;
    s.FaceoffTakerSlot(2) = 2;
    s.SidePlayers(1, 2).Faceoff = static_cast<std::uint8_t>(c.faceoff1);
    s.SidePlayers(2, 2).Faceoff = static_cast<std::uint8_t>(c.faceoff2);
    s.Skaters(1) = c.skaters1;
    s.Skaters(2) = c.skaters2;
    s.SideCoach(1) = c.coach1;
    s.SideCoach(2) = c.coach2;
    double rel[3];
    FaceoffStrengths(f.game, rel);
    EXPECT_DOUBLE_EQ(rel[1], c.rel1);
    EXPECT_DOUBLE_EQ(rel[2], c.rel2);
  }
}

TEST(FaceoffTakers, FourOnFourUsesTheBetterWing) {
  EngineFixture f;
  GameState& s = *f.state;
  s.Skaters(1) = s.Skaters(2) = 4;
  s.SidePlayers(1, 3).Faceoff = 7;  // right wing better on side 1
  ChooseFaceoffTakers(f.game);
  EXPECT_EQ(s.FaceoffTaker(1), 3);
  EXPECT_EQ(s.FaceoffTaker(2), 1);  // a tie goes to the left wing
}

TEST(RunFaceoff, CountsTheDrawAndLeavesTheWinnerInHisZone) {
  EngineFixture f;
  GameState& s = *f.state;
  s.CurrentPlayState = "FACEOFF-CENTER-1";
  s.ClockSeconds = 900;
  s.Period = 2;
  RunFaceoff(f.game);
  const int w = s.OffenseSide;
  ASSERT_TRUE(w == 1 || w == 2);
  EXPECT_EQ(s.DefenseSide, 3 - w);
  EXPECT_EQ(s.CurrentPlayState, "DEFENSE-ZONE");
  EXPECT_EQ(s.FaceoffWins(w), 1);
  EXPECT_EQ(s.SidePlayers(w, 2).Stats(3).FOW, 1);
  EXPECT_EQ(s.SidePlayers(3 - w, 2).Stats(2).FOL, 1);
  EXPECT_EQ(s.PlayTime, 0);
  ASSERT_EQ(s.PlayLogCount, 1);
  EXPECT_EQ(s.PlayLog(1).Event(), "Faceoff   ");
  EXPECT_EQ(s.PlayLog(1).Time(), "15:00");
  EXPECT_EQ(s.LastPbpLine(), "..");
  EXPECT_EQ(s.PlaySide, w);
}

TEST(RunFaceoff, OpeningFaceoffWelcomesAndGameOverOnlyClearsTraces) {
  EngineFixture f;
  GameState& s = *f.state;
  s.CurrentPlayState = "FACEOFF-CENTER-1";
  RunFaceoff(f.game);
  EXPECT_EQ(s.PbpLines(1), "welcome to tonight's game");
  EXPECT_EQ(s.PbpLines(2), "between Avalon and  Brixton");

  EngineFixture g;
  g.state->GameOver = "Y";
  g.state->CurrentPlayState = "FACEOFF-CENTER-1";
  g.state->PrevResult = "SAVE";
  RunFaceoff(g.game);
  EXPECT_EQ(g.state->PrevResult, "");
  EXPECT_EQ(g.state->CurrentPlayState, "FACEOFF-CENTER-1");
  EXPECT_EQ(g.state->PlayLogCount, 0);
}

// The zone letter of the draw's last line and the draw won in a side's own
// zone, for every faceoff state and either winner: only the second step of a
// zone or neutral-zone draw won by the side it names marks its line, and only
// a defensive-zone draw won by the other side is won in the zone.
TEST(RunFaceoff, ZoneLetterAndWinInTheZoneByStateAndWinner) {
  struct Case {
    const char* state;
    int winner;
    const char* letter;
    bool wonInZone;
  } cases[] = {
      {"FACEOFF-DEFENSE-1-2", 1, "D", false}, {"FACEOFF-DEFENSE-1-2", 2, "", true},
      {"FACEOFF-DEFENSE-2-2", 2, "D", false}, {"FACEOFF-DEFENSE-2-2", 1, "", true},
      {"FACEOFF-DEFENSE-1-1", 1, "", false},  {"FACEOFF-DEFENSE-1-1", 2, "", true},
      {"FACEOFF-DEFENSE-2-1", 1, "", true},   {"FACEOFF-DEFENSE-2-1", 2, "", false},
      {"FACEOFF-NEUTRAL-1-2", 1, "N", false}, {"FACEOFF-NEUTRAL-1-2", 2, "", false},
      {"FACEOFF-NEUTRAL-2-2", 2, "N", false}, {"FACEOFF-NEUTRAL-2-1", 2, "", false},
      {"FACEOFF-CENTER-2", 1, "", false},     {"FACEOFF-CENTER-1", 2, "", false},
      {"FACEOFF-OFFENSE-1-1", 1, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.state) + " won by side " + std::to_string(c.winner));
    EngineFixture f;
    GameState& s = *f.state;
    s.CurrentPlayState = c.state;
    s.Period = 2;
    s.ClockSeconds = 900;
    s.ManualEntry = 1;
    f.display.FaceoffWinnerChoice = c.winner;
    RunFaceoff(f.game);
    ASSERT_EQ(s.OffenseSide, c.winner);
    EXPECT_EQ(s.LastFaceoffState, c.state);
    EXPECT_EQ(s.PbpLineZone(s.PbpLineCount), c.letter);
    EXPECT_EQ(s.FaceoffWonInZone, c.wonInZone ? 1 : 0);
    if (c.wonInZone) {
      EXPECT_EQ(s.DescState2, 999);
    }
  }
}

// The spot line a draw in four writes first names the spot of the second
// step of a centre, zone or neutral-zone draw, and is blank for any other.
TEST(DescribeFaceoff, SpotLineByState) {
  struct Case {
    const char* state;
    const char* line;
  } cases[] = {
      {"FACEOFF-CENTER-2", "faceoff upcoming at center ice"},
      {"FACEOFF-DEFENSE-1-2", "faceoff in the Avalon zone"},
      {"FACEOFF-DEFENSE-2-2", "faceoff in the Brixton zone"},
      {"FACEOFF-NEUTRAL-1-2", "faceoff in the neutral zone"},
      {"FACEOFF-NEUTRAL-2-2", "faceoff in the neutral zone"},
      {"FACEOFF-DEFENSE-1-1", ""},
      {"FACEOFF-NEUTRAL-2-1", ""},
      {"FACEOFF-CENTER-1", ""},
      {"FACEOFF-DEFENSE-3-2", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    EngineFixture f;
    GameState& s = *f.state;
    s.CurrentPlayState = c.state;
    s.OffenseSide = 1;
    s.DefenseSide = 2;
    s.FaceoffTakerSlot(1) = s.FaceoffTakerSlot(2) = 2;
    s.Period = 2;
    f.random.Script({RandomState::UniformFor(1, 4)});
    DescribeFaceoff(f.game);
    ASSERT_GE(s.PbpLineCount, 1);
    EXPECT_EQ(s.PbpLines(1), c.line);
  }
}

// Whatever the draws pick of the opening lines, the faceoff's lines end with
// one of them marked as the draw's line, for the winner: also when the play's
// lines are already full and each new line takes the last place again.
TEST(DescribeFaceoff, MarksTheDrawsLineForTheWinnerWhateverTheDraws) {
  for (const int linesBefore : {0, kPbpLineCapacity}) {
    for (std::uint64_t seed = 1; seed <= 300; ++seed) {
      SCOPED_TRACE(testing::Message() << "lines before " << linesBefore << ", seed " << seed);
      EngineFixture f;
      GameState& s = *f.state;
      f.random.Seed(seed);
      s.CurrentPlayState = seed % 2 == 0 ? "FACEOFF-CENTER-2" : "FACEOFF-DEFENSE-2-1";
      s.OffenseSide = 2;
      s.DefenseSide = 1;
      s.FaceoffTakerSlot(1) = s.FaceoffTakerSlot(2) = 2;
      s.Period = 2;
      for (int i = 1; i <= linesBefore; ++i) s.AddPbpLine("before", 1);
      DescribeFaceoff(f.game);
      int marked = 0;
      for (int i = 1; i <= s.PbpLineCount; ++i) {
        if (s.FaceoffCodes2(i) != 1) continue;
        ++marked;
        EXPECT_EQ(s.FaceoffPlayers(i), 2) << "line " << i;
      }
      EXPECT_EQ(marked, 1);
      EXPECT_EQ(s.PbpLines(s.PbpLineCount), "..");
    }
  }
}

// In a game nobody watches, a faceoff won by a computer coach passes over its
// assists' search: the generator ends where searching would have left it, the
// assists stay unwritten, and the next play's search finds what it would have.
// A watched game, or a winner whose coach is human, writes them.
TEST(RunFaceoff, UnwatchedComputerWinPassesOverTheAssistsTheNextPlaySearchesAgain) {
  struct Case {
    const char* name;
    std::uint64_t seed;
    const char* coach;
    bool passedOver;
  } cases[] = {
      {"computer coaches", 3, "C", true},
      {"computer coaches, another seed", 11, "C", true},
      {"computer coaches, a third seed", 29, "C", true},
      {"human coaches", 3, "H", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    struct Run {
      EngineFixture f;
      explicit Run(const Case& c, int allComputer) {
        GameState& s = *f.state;
        s.CurrentPlayState = "FACEOFF-NEUTRAL-1-2";
        s.Period = 2;
        s.ClockSeconds = 900;
        s.AllComputer = allComputer;
        s.AssistSlot1 = s.AssistSlot2 = 0;
        s.AssistName1 = s.AssistName2 = "before";
        for (int side = 1; side <= 2; ++side) {
          s.SideCoach(side) = c.coach;
          f.league->Teams(s.SideTeam(side)).Wins = 30;
          for (int k = 1; k <= 5; ++k) s.AssistRates(1, side, k) = 0.5 * k;
        }
        f.random.Seed(c.seed);
      }
    };
    Run unwatched(c, 1), watched(c, 0);
    RunFaceoff(unwatched.f.game);
    RunFaceoff(watched.f.game);
    const GameState& a = *unwatched.f.state;
    const GameState& b = *watched.f.state;
    ASSERT_EQ(a.OffenseSide, b.OffenseSide);
    EXPECT_EQ(a.CarrierSlot, b.CarrierSlot);
    EXPECT_EQ(a.ScreenerSlot, b.ScreenerSlot);
    EXPECT_EQ(unwatched.f.random.Draws(), watched.f.random.Draws());
    ASSERT_GT(b.AssistSlot1, 0);
    if (c.passedOver) {
      EXPECT_EQ(a.AssistSlot1, 0);
      EXPECT_EQ(a.AssistName1, "before");
    } else {
      EXPECT_EQ(a.AssistSlot1, b.AssistSlot1);
      EXPECT_EQ(a.AssistName1, b.AssistName1);
    }
    FindAssists(unwatched.f.game);
    FindAssists(watched.f.game);
    EXPECT_EQ(a.AssistSlot1, b.AssistSlot1);
    EXPECT_EQ(a.AssistSlot2, b.AssistSlot2);
    EXPECT_EQ(a.AssistName1, b.AssistName1);
    EXPECT_EQ(a.AssistName2, b.AssistName2);
    EXPECT_EQ(unwatched.f.random.Draws(), watched.f.random.Draws());
  }
}

// The tension test of a faceoff passes its seven draws over when the penalty
// minutes or the period settle it for every draw: the generator ends where
// drawing them would have left it, and the lines are those of drawn bars that fail.
TEST(DescribeFaceoff, TensionBarsSettledByTheMinutesOrThePeriodLeaveTheSameGame) {
  struct Case {
    const char* name;
    int period, minutes1, minutes2, score1;
    bool tension;
  } cases[] = {
      {"minutes over every bar", 3, 30, 30, 0, true},
      {"bars drawn, the score too far apart", 3, 30, 30, 5, false},
      {"first side's minutes at the lowest bar", 3, 10, 30, 0, false},
      {"second side's minutes at the lowest bar", 3, 30, 10, 0, false},
      {"overtime", 4, 30, 30, 0, false},
  };
  struct Outcome {
    std::vector<std::string> lines;
    std::uint64_t draws;
    double next;
  };
  std::optional<Outcome> untold;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EngineFixture f;
    GameState& s = *f.state;
    s.CurrentPlayState = "FACEOFF-CENTER-2";
    s.OffenseSide = 1;
    s.DefenseSide = 2;
    s.FaceoffTakerSlot(1) = s.FaceoffTakerSlot(2) = 2;
    s.Period = c.period;
    s.ClockSeconds = 1200;
    s.PenaltyMinutes(1) = c.minutes1;
    s.PenaltyMinutes(2) = c.minutes2;
    s.Score(1) = c.score1;
    for (int side = 1; side <= 2; ++side)
      for (int k = 1; k <= 6; ++k) s.FightRates(1, side, k) = 5;
    DescribeFaceoff(f.game);
    EXPECT_EQ(s.FaceoffTension, c.tension ? 1 : 0);
    EXPECT_EQ(s.Grudge, c.tension ? 1 : 0);
    if (c.tension) continue;
    Outcome o;
    for (int i = 1; i <= s.PbpLineCount; ++i) o.lines.push_back(s.PbpLines(i));
    o.draws = f.random.Draws();
    o.next = f.random.Rnd();
    if (!untold) {
      untold = o;
      continue;
    }
    EXPECT_EQ(o.lines, untold->lines);
    EXPECT_EQ(o.draws, untold->draws);
    EXPECT_EQ(o.next, untold->next);
  }
}

TEST(SetTeamRatings, OnIceUnit) {
  struct Case {
    const char* name;
    int leftWingFlag;  // position flag of the player at left wing
    bool noStick, injured;
    double offense;
  } cases[] = {
      {"own positions", 1, false, false, 6.6},
      {"centre at left wing", 2, false, false, (70 * 0.98 + 7 * 10 + 7 * 10 + 60 + 60) / 10 / 5},
      {"right wing at left wing", 3, false, false, (70 * 0.95 + 7 * 10 + 7 * 10 + 60 + 60) / 10 / 5},
      {"defenceman at left wing", 4, false, false, (70 * 0.66 + 7 * 10 + 7 * 10 + 60 + 60) / 10 / 5},
      {"left wing without stick", 1, true, false, (35 + 70 + 70 + 60 + 60) / 10.0 / 5},
      {"injured left wing", 1, false, true, (49 + 70 + 70 + 60 + 60) / 10.0 / 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EngineFixture f;
    GameState& s = *f.state;
    for (int side = 1; side <= 2; ++side)
      for (int k = 1; k <= 6; ++k) s.SidePlayers(side, k).Offense = 70;
    PlayerRecord& lw = s.SidePlayers(1, 1);
    lw.Position(1) = 0;
    lw.Position(c.leftWingFlag) = 1;
    s.NoStick(1, 1) = c.noStick ? 1 : 0;
    s.InjuryState(1, 1) = c.injured ? 1 : 0;
    SetTeamRatings(f.game);
    EXPECT_NEAR(s.OffenseRating(1), c.offense, 1e-9);
    EXPECT_NEAR(s.OffenseRating(2), 6.6, 1e-9);
  }
}

// The player at the first defence place: a forward there counts less, least
// at even strength; short-handed, each skater's defence counts by his penalty
// killing.
TEST(SetTeamRatings, ForwardOnDefenceAndPenaltyKilling) {
  struct Case {
    const char* name;
    int skaters, otherSkaters;
    int position;  // of the player at the first defence place
    int penaltyKill;
    double offense, defense;
  } cases[] = {
      {"defenceman at even strength", 5, 5, 4, 0, 5, 5},
      {"forward at even strength", 5, 5, 1, 2, (200 + 50 * 0.66) / 50, (200 + 50 * 0.66) / 50},
      {"forward on the power play", 5, 4, 1, 2, (200 + 50 * 0.95) / 50, (200 + 50 * 0.95) / 50},
      {"forward short-handed", 4, 5, 1, 2, (200 + 50 * 0.66) / 50, (200 + 50 * 0.66) / 50},
      {"poor penalty killer short-handed", 4, 5, 4, 0, 5, (200 + 50 * 0.6) / 50},
      {"fair penalty killer short-handed", 4, 5, 4, 1, 5, (200 + 50 * 0.8) / 50},
      {"good penalty killer short-handed", 4, 5, 4, 2, 5, 5},
      {"best penalty killer short-handed", 4, 5, 4, 3, 5, (200 + 50 * 1.1) / 50},
      {"poor penalty killer on the power play", 5, 4, 4, 0, 5, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EngineFixture f;
    GameState& s = *f.state;
    for (int k = 1; k <= 5; ++k) {
      PlayerRecord& p = s.SidePlayers(1, k);
      p.Offense = 50;
      p.Defense = 50;
      p.PenaltyKill = 2;
    }
    PlayerRecord& d = s.SidePlayers(1, 4);
    d.Position(4) = 0;
    d.Position(c.position) = 1;
    d.PenaltyKill = static_cast<std::uint8_t>(c.penaltyKill);
    s.Skaters(1) = c.skaters;
    s.Skaters(2) = c.otherSkaters;
    SetTeamRatings(f.game);
    EXPECT_NEAR(s.OffenseRating(1), c.offense, 1e-9);
    EXPECT_NEAR(s.DefenseRating(1), c.defense, 1e-9);
  }
}

TEST(SetTeamRatings, PreviewModeKeepsTheRatings) {
  EngineFixture f;
  f.state->OffenseRating(1) = 3.3;
  f.state->PreviewMode = 1;
  SetTeamRatings(f.game);
  EXPECT_EQ(f.state->OffenseRating(1), 3.3);
}

// Ratings worked out again for the same players must follow every change of
// what they are worked out from, however they are kept: a change during the
// game (the places, a lost stick, an injury, the manpower, the zone) at once,
// a changed record, real minutes or era after the roster is marked, as every
// writer of those marks it.
// Every team rating of both sides, in one order.
std::vector<double> AllTeamRatings(const GameState& s) {
  std::vector<double> r;
  for (int side = 1; side <= 2; ++side)
    for (double v : {s.OffenseRating(side), s.DefenseRating(side), s.PassRating(side), s.ScoreInRating(side),
                     s.ScoreOutRating(side), s.DisciplineRating(side)})
      r.push_back(v);
  return r;
}

TEST(SetTeamRatings, FollowEveryChangeOfTheirInputs) {
  auto prepare = [](EngineFixture& f) {
    GameState& s = *f.state;
    f.league->EraTable(2010).PimPerGame = 12;
    f.league->EraTable(1975).PimPerGame = 25;
    for (int side = 1; side <= 2; ++side)
      for (int k = 1; k <= 7; ++k) {
        PlayerRecord& p = s.SidePlayers(side, k);
        p.Year = 2010;
        p.Offense = static_cast<std::uint8_t>(60 + k);
        p.Defense = static_cast<std::uint8_t>(50 + 2 * k);
        p.Block = 5;
        p.ForceTO = 4;
        p.Hit = static_cast<std::uint8_t>(k);
        p.Skate = 6;
        p.PenaltyKill = 2;
        p.Passing = static_cast<std::uint8_t>(k);
        p.ShotIn = 6;
        p.ShotOut = 4;
        p.Stats(1).GP = 60;
        p.Stats(1).PIM = static_cast<std::int16_t>(10 * k);
        s.RealRates(1, side, k) = 15;
      }
    s.SidePlayers(1, 7).Position(2) = 1;
    s.OffenseSide = 1;
    s.DefenseSide = 2;
    s.CurrentPlayState = play::kOffenseZone;
    // As a faceoff leaves the sticks: found again, none lost since.
    s.ClearLostSticks();
  };
  struct Case {
    const char* name;
    void (*change)(EngineFixture&);
    int marked;  // the side whose roster the writer marks, -1 none, 0 both
  } cases[] = {
      {"offence of a forward", [](EngineFixture& f) { f.state->SidePlayers(1, 1).Offense = 90; }, 1},
      {"blocking of a defender in his zone", [](EngineFixture& f) { f.state->SidePlayers(2, 4).Block = 9; }, 2},
      {"position played", [](EngineFixture& f) { f.state->SidePlayers(1, 3).Position(3) = 0; }, 1},
      {"stick lost since the faceoff", [](EngineFixture& f) { f.state->LoseStick(1, 2); }, -1},
      {"injury", [](EngineFixture& f) { f.state->InjuryState(2, 3) = 1; }, -1},
      {"injury of a visitor", [](EngineFixture& f) { f.state->InjuryState(1, 2) = 2; }, -1},
      {"another centre", [](EngineFixture& f) { f.state->OnIce(1, 2) = 7; }, -1},
      {"short-handed", [](EngineFixture& f) { f.state->Skaters(2) = 4; }, -1},
      {"forechecking instead of defending", [](EngineFixture& f) { f.state->CurrentPlayState = play::kDefenseZone; }, -1},
      {"real penalty minutes", [](EngineFixture& f) { f.state->SidePlayers(1, 4).Stats(1).PIM = 120; }, 1},
      {"real minutes per game", [](EngineFixture& f) { f.state->RealRates(1, 2, 5) = 22; }, 2},
      {"era penalty rate", [](EngineFixture& f) { f.league->EraTable(2010).PimPerGame = 20; }, 0},
      {"season of a player", [](EngineFixture& f) { f.state->SidePlayers(1, 5).Year = 1975; }, 1},
      {"extra attacker", [](EngineFixture& f) { f.state->GoaliePulled(1) = 1; }, -1},
      {"extra attacker on the ice", [](EngineFixture& f) { f.state->GoaliePulled(1) = 1; f.state->OnIce(1, 6) = 7; }, -1},
  };
  EngineFixture plain;
  prepare(plain);
  SetTeamRatings(plain.game);
  const std::vector<double> before = AllTeamRatings(*plain.state);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EngineFixture fresh;
    prepare(fresh);
    c.change(fresh);
    SetTeamRatings(fresh.game);
    const std::vector<double> expected = AllTeamRatings(*fresh.state);
    ASSERT_NE(expected, before);  // the change matters to the ratings
    EngineFixture again;
    prepare(again);
    SetTeamRatings(again.game);
    c.change(again);
    if (c.marked >= 0) again.state->WatchRoster(c.marked);
    SetTeamRatings(again.game);
    EXPECT_EQ(AllTeamRatings(*again.state), expected);
    // A unit that comes back after another one was rated is kept apart from it.
    const int centre = again.state->OnIce(1, 2);
    again.state->OnIce(1, 2) = 6;
    SetTeamRatings(again.game);
    again.state->OnIce(1, 2) = centre;
    SetTeamRatings(again.game);
    EXPECT_EQ(AllTeamRatings(*again.state), expected);
  }
}

// A game's run of plays, most of which change nothing the ratings read and
// some of which change one input (a place of either side, side 0's places that
// lie between them, a slot off the roster, the manpower, a pulled goalie, a
// lost stick and the faceoff that finds it, an injury, a marked record, the
// side with the puck, the zone): the ratings kept from play to play must be
// those of a state that kept nothing, rated afresh, bit for bit, and draw
// nothing.
TEST(SetTeamRatings, KeptFromPlayToPlayAsRatedAfresh) {
  auto prepare = [](EngineFixture& f) {
    GameState& s = *f.state;
    f.league->EraTable(2010).PimPerGame = 12;
    for (int side = 1; side <= 2; ++side)
      for (int k = 1; k <= 9; ++k) {
        PlayerRecord& p = s.SidePlayers(side, k);
        p.Year = 2010;
        p.Offense = static_cast<std::uint8_t>(50 + 3 * k + side);
        p.Defense = static_cast<std::uint8_t>(40 + 4 * k);
        p.Block = static_cast<std::uint8_t>(k % 7);
        p.ForceTO = 4;
        p.Hit = static_cast<std::uint8_t>(k);
        p.Skate = 6;
        p.PenaltyKill = static_cast<std::uint8_t>(k % 4);
        p.Passing = static_cast<std::uint8_t>(k);
        p.ShotIn = static_cast<std::uint8_t>(k % 5);
        p.ShotOut = 4;
        p.Stats(1).GP = 60;
        p.Stats(1).PIM = static_cast<std::int16_t>(7 * k);
        p.Position(1 + k % 4) = 1;
        s.RealRates(1, side, k) = 15;
      }
    s.OffenseSide = 1;
    s.DefenseSide = 2;
    s.CurrentPlayState = play::kOffenseZone;
    s.ClearLostSticks();
  };
  EngineFixture kept, afresh;
  prepare(kept);
  prepare(afresh);
  // One change of an input, the same in both games.
  auto change = [](EngineFixture& f, unsigned kind, int side, int at, int value) {
    GameState& s = *f.state;
    // The player at a place, or (for a place off the roster) the first.
    const int slot = s.OnIce(side, at) >= 1 && s.OnIce(side, at) <= kRosterSlots ? s.OnIce(side, at) : 1;
    switch (kind) {
      case 0: s.OnIce(side, at) = value; break;
      case 1: s.OnIce(0, at) = value; break;
      case 2: s.Skaters(side) = 3 + value % 3; break;
      case 3:
        s.GoaliePulled(side) = 1 - s.GoaliePulled(side);
        s.OnIce(side, 6) = s.GoaliePulled(side) == 1 ? value : 9;
        break;
      case 4: s.LoseStick(side, slot); break;
      case 5:
      case 11:
        s.ClearLostSticks();
        break;
      case 6: s.InjuryState(side, slot) = 1; break;
      case 12:
        // Every injury healed: a table filled afresh shows nobody hurt.
        s.InjuryState.Fill(0);
        break;
      case 13:
        // The places off the roster taken by the players of those places.
        for (int p = 1; p <= 6; ++p)
          if (s.OnIce(side, p) > 9) s.OnIce(side, p) = p;
        break;
      case 7:
        s.SidePlayers(side, value).Offense = static_cast<std::uint8_t>(40 + at * 7);
        s.WatchRoster(side);
        break;
      case 8:
        // A slot off the roster, read as no player: some fit the memo key's bits, some do not.
        s.OnIce(side, at) = 240 + 3 * value;
        break;
      case 9:
        s.OffenseSide = side;
        s.DefenseSide = GameState::OtherSide(side);
        break;
      case 10: {
        static constexpr std::string_view kStates[] = {play::kOffenseZone, play::kOffenseShooter, play::kDefenseZone,
                                                       play::kNeutralZone, play::kRush};
        s.CurrentPlayState = kStates[static_cast<std::size_t>(value) % 5];
        break;
      }
    }
  };
  std::mt19937 pick(5);
  int changes = 0, keptFor = 0;
  for (int play = 0; play < 4000; ++play) {
    if (pick() % 3 == 0) {
      const unsigned kind = pick() % 14;
      const int side = 1 + static_cast<int>(pick() % 2);
      const int at = 1 + static_cast<int>(pick() % 6);
      const int value = 1 + static_cast<int>(pick() % 9);
      change(kept, kind, side, at, value);
      change(afresh, kind, side, at, value);
      ++changes;
    }
    GameState& a = *afresh.state;
    a.TeamRatingsKept.Known = false;
    for (auto& memos : a.TeamRatingMemos)
      for (GameState::TeamRatingMemo& memo : memos) memo.Used = false;
    const std::uint64_t draws = kept.random.Draws();
    SetTeamRatings(kept.game);
    SetTeamRatings(afresh.game);
    ASSERT_EQ(AllTeamRatings(*kept.state), AllTeamRatings(a)) << "play " << play;
    ASSERT_EQ(kept.random.Draws(), draws);
    if (kept.state->TeamRatingsKept.Known) ++keptFor;
  }
  // Many changes were made, and many plays kept their ratings for the next.
  EXPECT_GT(changes, 1000);
  EXPECT_GT(keptFor, 500);
}

#ifdef KVX_CHECK_WATCHES
// A record the ratings read, changed without marking the roster, stops the
// checking build at the next kept use.
TEST(SetTeamRatingsDeathTest, RecordChangedWithoutAMarkStopsTheCheckingBuild) {
  EngineFixture f;
  SetTeamRatings(f.game);
  f.state->SidePlayers(2, 1).Offense = 99;
  EXPECT_DEATH(SetTeamRatings(f.game), "changed without WatchRoster");
}
#endif

TEST(EndGame, FinalLinesStarsAndSeries) {
  EngineFixture f;
  GameState& s = *f.state;
  s.GameOver = "Y";
  s.Score(1) = 3;
  s.Score(2) = 2;
  s.Shots(1) = 30;
  s.Shots(2) = 25;
  s.PlayoffGame = "Y";
  s.SeriesNo = 1;
  s.SeriesRound = 1;
  PlayoffRecord& po = f.league->Playoffs;
  po.SeriesRoadTeam(1) = 10;
  po.SeriesHomeTeam(1) = 20;
  po.SeriesRoadWins(1) = 2;
  po.SeriesHomeWins(1) = 2;
  po.SeriesLength(1) = 4;
  PlayerRecord& star = s.SidePlayers(1, 1);
  star.Stats(3).Goals = 2;
  star.Stats(3).Assists = 1;
  s.TimeOnIce(1, 1) = 900;
  s.GameFromSchedule = "N";
  // The spoken summary is made for a game on the screen.
  f.display.ScreenVisible = true;
  EndGame(f.game);
  EXPECT_EQ(s.GameDone, "Y");
  EXPECT_EQ(s.PbpLines(1), "Game Over");
  EXPECT_EQ(s.PbpLines(2), "Avalon is one win away!");
  EXPECT_NE(s.PeriodSummary.find(" the final score ,  Avalon  3 ,  Brixton  2 , "), std::string::npos);
  EXPECT_NE(s.PeriodSummary.find(" first star, First Player11 of Avalon  with  2 goals  and  one assist  , "),
            std::string::npos);
  EXPECT_EQ(s.GameInProgress, "N");
  EXPECT_EQ(f.display.GameDoneWindowCount, 1);
  // It acts only once.
  EndGame(f.game);
  EXPECT_EQ(f.display.GameDoneWindowCount, 1);
}

// A game no window shows gets the same closing lines and marks, without the
// narrator's summary that only the screen's sound would read.
TEST(EndGame, UnshownGameClosesWithoutSpokenSummary) {
  for (const bool shown : {false, true}) {
    SCOPED_TRACE(shown ? "shown" : "unshown");
    EngineFixture f;
    GameState& s = *f.state;
    s.GameOver = "Y";
    s.Score(1) = 1;
    s.Score(2) = 4;
    s.GameFromSchedule = "N";
    s.PeriodSummary = " Score after the  third  period , ";
    f.display.ScreenVisible = shown;
    EndGame(f.game);
    EXPECT_EQ(s.GameDone, "Y");
    EXPECT_EQ(s.PbpLineCount, 1);
    EXPECT_EQ(s.PbpLines(1), "Game Over");
    EXPECT_EQ(s.SummarySide1, 2);
    EXPECT_EQ(s.SummarySide2, 1);
    EXPECT_EQ(f.display.ShowPlayByPlayCount, 1);
    if (shown) {
      EXPECT_EQ(s.PeriodSummary.rfind(" the final score ,  Brixton  4 ,  Avalon  1 , ", 0), 0u);
      EXPECT_NE(s.PeriodSummary.find(" The stars of the game, "), std::string::npos);
    } else {
      EXPECT_EQ(s.PeriodSummary, "");
    }
  }
}

TEST(PrepareGame, OpeningStateAndNeutralScalingForExhibitions) {
  EngineFixture f;
  GameState& s = *f.state;
  s.CurrentGameKind = "E";
  s.Score(1) = 4;
  s.SidePlayers(1, 6).Goalie = 95;
  PrepareGame(f.game);
  EXPECT_EQ(s.CurrentPlayState, "FACEOFF-CENTER-1");
  EXPECT_EQ(s.ClockSeconds, 1200);
  EXPECT_EQ(s.Period, 1);
  EXPECT_EQ(s.Score(1), 0);
  EXPECT_EQ(s.GameInProgress, "Y");
  EXPECT_EQ(s.Energy(1, 1), 100);
  EXPECT_EQ(s.ShotFactor, 1);
  EXPECT_EQ(s.PenaltyFactor, 1);
  EXPECT_LE(95 + s.GoalieGameForm(1, 6), 100);
  EXPECT_EQ(s.GoalieGameForm(1, 1), 0);
  EXPECT_TRUE(s.ShootoutFavouredSide == 1 || s.ShootoutFavouredSide == 2);
}

}  // namespace
}  // namespace kvx
