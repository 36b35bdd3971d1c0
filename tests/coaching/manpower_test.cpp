#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShiftsFixture.h"

namespace kvx {
namespace {

using test::ShiftsGame;

struct ManpowerGame : ShiftsGame {
  explicit ManpowerGame(const std::string& name) : ShiftsGame(name) {
    Start();
    state->Period = 2;
    state->ClockSeconds = 600;
    state->CurrentPlayState = "NEUTRAL-ZONE";
  }
  void Box(int side, int slot) {
    state->InBox(side, slot) = 1;
    state->PenaltySeconds(side, slot) = 120;
  }
  void Free(int side, int slot) {
    state->InBox(side, slot) = 0;
    state->PenaltySeconds(side, slot) = 0;
  }
  std::string Update() {
    UpdateManpowerState(game);
    return state->StrengthText;
  }
};

TEST(UpdateManpowerState, RegulationPenalties) {
  ManpowerGame g("manpower-regulation");
  EXPECT_EQ(g.Update(), "5-5");
  g.Box(2, 11);
  EXPECT_EQ(g.Update(), "5-4");
  g.Box(2, 12);
  EXPECT_EQ(g.Update(), "5-3");
  g.Box(2, 13);
  EXPECT_EQ(g.Update(), "5-3");  // never below three
  EXPECT_EQ(g.state->SideCounterF(2), 3);
  // A served or substitute penalty takes no skater off.
  g.state->ServedBy(2, 13) = 1;
  g.state->SubstituteServes(2, 12) = 1;
  EXPECT_EQ(g.Update(), "5-4");
  // With the box empty again every count of the penalties is gone.
  for (int slot : {11, 12, 13}) g.Free(2, slot);
  EXPECT_EQ(g.Update(), "5-5");
  EXPECT_EQ(g.state->Skaters(2), 5);
  EXPECT_EQ(g.state->SideCounterF(2), 0);
}

TEST(UpdateManpowerState, PulledGoalieCountsInTheText) {
  ManpowerGame g("manpower-pulled");
  g.state->GoaliePulled(1) = 1;
  EXPECT_EQ(g.Update(), "6-5");
  EXPECT_EQ(g.state->Skaters(1), 5);
}

// The text is kept only when it reads exactly as the counts do: any other
// character or length, or counts of more than one digit, rewrite it.
TEST(UpdateManpowerState, StrengthTextIsRewrittenUnlessItReadsTheCounts) {
  struct Case {
    const char* before;
    int pulled;  // side 1's goalie pulled mark
    const char* after;
  };
  const Case cases[] = {
      {"5-5", 0, "5-5"}, {"5-4", 0, "5-5"},  {"4-5", 0, "5-5"},   {"5+5", 0, "5-5"},   {"5-5 ", 0, "5-5"},
      {"5-", 0, "5-5"},  {"", 0, "5-5"},     {"5-5", 1, "6-5"},   {"5-5", 5, "10-5"},  {":-5", 5, "10-5"},
      {"10-5", 5, "10-5"}, {"5-5", -6, "-1-5"}, {"/-5", -6, "-1-5"},
  };
  for (const Case& c : cases) {
    ManpowerGame g("manpower-text");
    g.state->StrengthText = c.before;
    g.state->GoaliePulled(1) = c.pulled;
    EXPECT_EQ(g.Update(), c.after) << "from \"" << c.before << "\", pulled " << c.pulled;
  }
}

TEST(UpdateManpowerState, OvertimeRules) {
  ManpowerGame g("manpower-overtime");
  LeagueRules& rules = g.league.League().Rules;
  GameState& s = *g.state;
  s.Period = 4;
  s.CurrentPlayState = "FACEOFF-CENTER-1";
  rules.Four = 255;
  EXPECT_EQ(g.Update(), "4-4");
  rules.Three = 255;  // both on: three wins
  EXPECT_EQ(g.Update(), "3-3");
  EXPECT_EQ(s.SkatersOnUnit, 3);
  // Three on three, a penalty on side 1.
  g.Box(1, 11);
  s.CurrentPlayState = "NEUTRAL-ZONE";
  EXPECT_EQ(g.Update(), "3-4");
  // The penalty ends: both keep four until the next faceoff.
  g.Free(1, 11);
  s.ManpowerTable(1) = 1;
  EXPECT_EQ(g.Update(), "4-4");
  s.CurrentPlayState = "FACEOFF-NEUTRAL-1-1";
  EXPECT_EQ(g.Update(), "3-3");
  EXPECT_EQ(s.ManpowerTable(1), 0);
  // Four on four: a penalty on side 2 is played four on three.
  rules.Three = 0;
  EXPECT_EQ(g.Update(), "4-4");
  g.Box(2, 11);
  s.CurrentPlayState = "NEUTRAL-ZONE";
  EXPECT_EQ(g.Update(), "4-3");
}

// The rules loader stores 1 for a chosen option and the rules editor 255: both
// choose it, in the regular season and in the playoffs.
TEST(UpdateManpowerState, AnyNonzeroOvertimeOptionIsChosen) {
  struct Case {
    bool playoff;
    std::uint8_t four, three;
    const char* text;
  } cases[] = {
      {false, 1, 0, "4-4"}, {false, 0, 1, "3-3"}, {false, 1, 1, "3-3"}, {false, 0, 0, "5-5"},
      {true, 1, 0, "4-4"},  {true, 0, 1, "3-3"},  {true, 0, 0, "5-5"},
  };
  for (const Case& c : cases) {
    ManpowerGame g("manpower-option-bytes");
    LeagueRules& rules = g.league.League().Rules;
    g.state->Period = 4;
    g.state->CurrentPlayState = "FACEOFF-CENTER-1";
    g.state->PlayoffGame = c.playoff ? "Y" : "N";
    (c.playoff ? rules.PlayoffFour : rules.Four) = c.four;
    (c.playoff ? rules.PlayoffThree : rules.Three) = c.three;
    EXPECT_EQ(g.Update(), c.text) << "playoff " << c.playoff << " four " << int(c.four) << " three " << int(c.three);
  }
}

TEST(UpdateManpowerState, PlayoffGamesReadThePlayoffOptions) {
  ManpowerGame g("manpower-playoff");
  LeagueRules& rules = g.league.League().Rules;
  g.state->Period = 4;
  g.state->CurrentPlayState = "FACEOFF-CENTER-1";
  rules.Four = 255;
  g.state->PlayoffGame = "Y";
  EXPECT_EQ(g.Update(), "5-5");
  rules.PlayoffThree = 255;
  EXPECT_EQ(g.Update(), "3-3");
}

TEST(UpdateManpowerState, UnusedPositionsAreCleared) {
  struct Case {
    int shape;
    int boxed1;
    bool three;
    int cleared[3];
  };
  // Side 1's positions left empty, by state.
  const Case cases[] = {
      {1, 1, false, {2, 0, 0}},  // four skaters: no centre
      {1, 2, false, {1, 3, 0}},  // three killing a penalty: no wings
      {1, 0, true, {2, 5, 0}},   // three on three, shape 1: no C, no right D
      {2, 0, true, {2, 3, 0}},   // shape 2: no C, no RW
  };
  for (const Case& c : cases) {
    ManpowerGame g("manpower-shapes-" + std::to_string(c.shape) + std::to_string(c.boxed1) + (c.three ? "t" : "f"));
    g.league.League().GamePlans(1).OvertimeUnitShape = static_cast<std::uint8_t>(c.shape);
    if (c.three) {
      g.league.League().Rules.Three = 255;
      g.state->Period = 4;
      g.state->CurrentPlayState = "FACEOFF-CENTER-1";
    }
    for (int k = 0; k < c.boxed1; ++k) g.Box(1, 20 + k);
    for (int p = 1; p <= 6; ++p) g.state->OnIce(1, p) = 30 + p;
    g.Update();
    for (int p = 1; p <= 6; ++p) {
      const bool cleared = p == c.cleared[0] || p == c.cleared[1];
      EXPECT_EQ(g.state->OnIce(1, p) == 0, cleared) << "shape " << c.shape << " position " << p;
    }
  }
}

// The engine works the manpower out once after a play in regulation and relies
// on a second pass changing nothing there.
TEST(UpdateManpowerState, ASecondPassInRegulationChangesNothing) {
  struct Case {
    const char* name;
    std::vector<int> boxed1, boxed2;
    int pulled1;
    const char* state;
  };
  const Case cases[] = {
      {"even", {}, {}, 0, "NEUTRAL-ZONE"},
      {"one-short", {}, {11}, 0, "OFFENSE-ZONE"},
      {"two-short-each", {20, 21}, {11, 12}, 0, "NEUTRAL-ZONE"},
      {"three-boxed", {}, {11, 12, 13}, 1, "FACEOFF-CENTER-1"},
  };
  for (const Case& c : cases) {
    ManpowerGame g(std::string("manpower-twice-") + c.name);
    GameState& s = *g.state;
    s.CurrentPlayState = c.state;
    s.GoaliePulled(1) = c.pulled1;
    for (int slot : c.boxed1) g.Box(1, slot);
    for (int slot : c.boxed2) g.Box(2, slot);
    for (int side = 1; side <= 2; ++side)
      for (int p = 1; p <= 6; ++p) s.OnIce(side, p) = 30 + p;
    g.Update();
    const GameState once = s;
    g.Update();
    EXPECT_EQ(s.StrengthText, once.StrengthText) << c.name;
    EXPECT_EQ(s.SkatersOnUnit, once.SkatersOnUnit) << c.name;
    for (int side = 1; side <= 2; ++side) {
      EXPECT_EQ(s.Skaters(side), once.Skaters(side)) << c.name << " side " << side;
      EXPECT_EQ(s.SideCounterF(side), once.SideCounterF(side)) << c.name << " side " << side;
      for (int p = 1; p <= 6; ++p) EXPECT_EQ(s.OnIce(side, p), once.OnIce(side, p)) << c.name << " side " << side << " position " << p;
    }
  }
}

TEST(UpdateManpowerState, NothingBeforeTheGameBeginsOrWhileDailyLinesAreBuilt) {
  ManpowerGame g("manpower-idle");
  g.Box(2, 11);
  g.state->BuildingDailyLines = 1;
  EXPECT_EQ(g.Update(), "5-5");
  g.state->BuildingDailyLines = 0;
  g.state->GameStarted = "N";
  EXPECT_EQ(g.Update(), "5-5");
  g.state->GameStarted = "Y";
  EXPECT_EQ(g.Update(), "5-4");
}

TEST(ValidateHumanLineup, MessagesNameTheLastMissingPosition) {
  struct Case {
    std::vector<int> emptied;
    int duplicateAt;  // position that repeats the LW (0 none)
    int pulled;
    const char* detail;
  };
  const Case cases[] = {
      {{2}, 0, 0, "Center"},
      {{2, 4}, 0, 0, "Left Defenseman"},
      {{1, 5}, 0, 0, "Right Defenseman"},
      {{2, 6}, 0, 0, "You are missing a goalie!"},
      {{6}, 0, 1, "You are missing an extra attacker!"},
      {{}, 2, 0, "Duplicate Player"},
  };
  for (const Case& c : cases) {
    ManpowerGame g("validate-" + std::string(c.detail).substr(0, 6) + std::to_string(c.emptied.size()));
    GameState& s = *g.state;
    g.display.ScreenVisible = true;
    s.SideCoach(1) = "H";
    s.OffenseSide = 1;
    s.GoaliePulled(1) = c.pulled;
    for (int p : c.emptied) s.OnIce(1, p) = 0;
    if (c.duplicateAt) s.OnIce(1, c.duplicateAt) = s.OnIce(1, 1);
    if (c.pulled) s.OnIce(1, 6) = 0;
    ValidateHumanLineup(g.game);
    EXPECT_EQ(s.UserLinesSet, 0) << c.detail;
    EXPECT_EQ(s.LinesConfirmed, 0);
    ASSERT_EQ(g.display.Messages.size(), 1u) << c.detail;
    EXPECT_EQ(g.display.Messages[0],
              std::string("Harbor City Lineup Is Invalid!: Harbor City lineup is invalid!\r\r") + c.detail);
  }
}

TEST(ValidateHumanLineup, ValidLineupAndComputerSides) {
  ManpowerGame g("validate-ok");
  GameState& s = *g.state;
  g.display.ScreenVisible = true;
  s.OffenseSide = 1;
  s.SideCoach(1) = "H";
  ValidateHumanLineup(g.game);
  EXPECT_EQ(s.UserLinesSet, 1);
  EXPECT_TRUE(g.display.Messages.empty());
  // A computer side with a gap gets its lineup from the computer, without a message.
  s.SideCoach(1) = "C";
  s.OnIce(1, 2) = 0;
  ValidateHumanLineup(g.game);
  EXPECT_EQ(s.UserLinesSet, 0);
  EXPECT_NE(s.OnIce(1, 2), 0);
  EXPECT_TRUE(g.display.Messages.empty());
  // A duplicate is not looked for in an all-computer game.
  s.AllComputer = 1;
  s.OnIce(1, 2) = s.OnIce(1, 1);
  ValidateHumanLineup(g.game);
  EXPECT_EQ(s.UserLinesSet, 1);
}

}  // namespace
}  // namespace kvx
