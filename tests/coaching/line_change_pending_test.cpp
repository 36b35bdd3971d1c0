// An on-the-fly change of the side with the puck that waits in its defensive
// zone: who is marked as coming on, and when the screen says so.

#include <gtest/gtest.h>

#include <string>

#include "CoachGame.h"
#include "coaching/PlayBox.h"
#include "coaching/PlayCommands.h"
#include "platform/text/Basic.h"

namespace kvx::test {
namespace {

struct LineChangePending : ::testing::Test {
  CoachGame g{"line_change_pending", 7};
  GameState& s = *g.state;

  void SetUp() override {
    g.PutLinesOnIce();
    for (int side = 1; side <= 2; ++side)
      for (int p = 1; p <= 6; ++p) s.PrevOnIce(side, p) = s.OnIce(side, p);
    s.OffenseSide = 1;
    s.DefenseSide = 2;
    s.Side = 1;
    s.AllComputer = 0;
    s.PlayUntil = "NONE";
    s.PlaySkaters(1) = s.PlaySkaters(2) = 5;
    s.CurrentPlayState = "DEFENSE-ZONE";
  }
  // Puts another skater of side 1 at `position` (one not on the ice).
  std::string Replace(int position) {
    for (int slot = 1; slot <= 50; ++slot) {
      bool onIce = false;
      for (int p = 1; p <= 6; ++p) onIce = onIce || s.OnIce(1, p) == slot || s.PrevOnIce(1, p) == slot;
      if (onIce || s.SidePlayers(1, slot).Position(5) == 1 || Trim(s.SidePlayers(1, slot).ShortName.Text()).empty()) continue;
      s.OnIce(1, position) = slot;
      return Trim(s.SidePlayers(1, slot).ShortName.Text());
    }
    ADD_FAILURE() << "no spare skater";
    return {};
  }
  const std::string& Caption() { return g.display.LineChangePendingCaption; }
};

TEST_F(LineChangePending, TwoNewForwardsInTheDefensiveZoneAreNamed) {
  const std::string a = Replace(1), b = Replace(3);
  ShowLineChangePending(g.game);
  EXPECT_EQ(s.LineChangeDue, 1);
  EXPECT_EQ(s.LineChangeSide, 1);
  EXPECT_EQ(Caption(), " * Line Change Pending: " + a + "-" + b + " ");
}

TEST_F(LineChangePending, WhenNothingIsPendingOrShown) {
  const struct {
    const char* what;
    const char* state;
    int side;        // Side when called
    int skaters2;    // PlaySkaters(2)
    int allComputer;
    const char* playUntil;
    int due;         // LineChangeDue after the call
  } cases[] = {
      {"no change outside the defensive zone", "NEUTRAL-ZONE", 1, 5, 0, "NONE", 0},
      {"the other side's shift choice", "DEFENSE-ZONE", 2, 5, 0, "NONE", 0},
      {"uneven strength", "DEFENSE-ZONE", 1, 4, 0, "NONE", 0},
      {"a play-until run hides the label but keeps the change", "DEFENSE-ZONE", 1, 5, 0, "END-PERIOD", 1},
      {"a game nobody watches keeps the change, shows nothing", "DEFENSE-ZONE", 1, 5, 1, "NONE", 1},
  };
  for (const auto& c : cases) {
    SetUp();
    g.display.LineChangePendingCaption = "left over";
    Replace(2);
    s.CurrentPlayState = c.state;
    s.Side = c.side;
    s.PlaySkaters(2) = c.skaters2;
    s.AllComputer = c.allComputer;
    s.PlayUntil = c.playUntil;
    ShowLineChangePending(g.game);
    EXPECT_EQ(s.LineChangeDue, c.due) << c.what;
    if (c.allComputer == 1) EXPECT_EQ(Caption(), "left over") << c.what;
    else EXPECT_EQ(Caption(), "") << c.what;
  }
}

// The mark names the side with the puck (any number but 2 counting as side 1)
// when one of its players came on, and a call that finds no change leaves the
// side named last as it stands.
TEST_F(LineChangePending, TheMarkNamesTheSideWithThePuck) {
  const struct {
    const char* what;
    int offenseSide;
    bool comesOn;  // a new player at a position of the side with the puck
    int due;
    int markedSide;
  } cases[] = {
      {"side 1 changes", 1, true, 1, 1},
      {"side 2 changes", 2, true, 1, 2},
      {"any other number is side 1", 0, true, 1, 1},
      {"side 1, nobody new", 1, false, 0, 7},
      {"side 2, nobody new", 2, false, 0, 7},
  };
  for (const auto& c : cases) {
    SetUp();
    s.AllComputer = 1;
    s.OffenseSide = c.offenseSide;
    s.LineChangeSide = 7;  // left by an earlier mark
    s.LineChangeDue = 1;
    const int side = c.offenseSide == 2 ? 2 : 1;
    // Another slot at centre: only the slot numbers are compared.
    ASSERT_NE(s.PrevOnIce(side, 2), 0) << c.what;
    if (c.comesOn) s.OnIce(side, 2) = s.PrevOnIce(side, 2) % 50 + 1;
    ShowLineChangePending(g.game);
    EXPECT_EQ(s.LineChangeDue, c.due) << c.what;
    EXPECT_EQ(s.LineChangeSide, c.markedSide) << c.what;
  }
}

// The same player at a position, or an empty one, is no change.
TEST_F(LineChangePending, AnEmptiedPositionIsNoChange) {
  s.OnIce(1, 2) = 0;
  ShowLineChangePending(g.game);
  EXPECT_EQ(s.LineChangeDue, 0);
  EXPECT_EQ(Caption(), "");
}

// Whether a line change is due: a tired player in a zone state asks for one,
// uneven manpower may call it off, and the state, an injury, the shootout and
// the continued play box settle it last.
TEST_F(LineChangePending, WhenALineChangeIsNeeded) {
  const struct {
    const char* what;
    const char* state;
    bool tired;           // side 1's centre at energy 50, else everybody fresh
    int skaters2;         // Skaters(2); side 1 has the puck and five
    double manpowerDraw;  // uneven: 0.0 calls the change off, 0.9 does not
    const char* prevResult;
    const char* injury;
    int found;
  } cases[] = {
      {"tired in the zone", "DEFENSE-ZONE", true, 5, 0.9, "", "N", 1},
      {"fresh in the zone", "NEUTRAL-ZONE", false, 5, 0.9, "", "N", 0},
      {"tired, uneven, kept", "DEFENSE-ZONE", true, 4, 0.9, "", "N", 1},
      {"tired, uneven, called off", "DEFENSE-ZONE", true, 4, 0.0, "", "N", 0},
      {"tired, offence short", "DEFENSE-ZONE", true, 6, 0.9, "", "N", 0},
      {"tired, offence short after a clear", "DEFENSE-ZONE", true, 6, 0.9, "CLEAR", "N", 1},
      {"fresh, injury", "NEUTRAL-ZONE", false, 4, 0.0, "", "Y", 1},
      {"faceoff", "FACEOFF-CENTER-1", false, 5, 0.9, "", "N", 1},
      {"faceoff, uneven, called off", "FACEOFF-CENTER-1", false, 4, 0.0, "", "N", 1},
      {"tired outside the zone states", "OFFENSE", true, 5, 0.9, "", "N", 0},
      {"shootout with an injury", "SHOOTOUT", false, 5, 0.9, "", "Y", 0},
      {"continued play box with an injury", "CONTINUE-BOX", false, 5, 0.9, "", "Y", 0},
  };
  for (const auto& c : cases) {
    s.CurrentPlayState = c.state;
    for (int side = 1; side <= 2; ++side)
      for (int p = 1; p <= 6; ++p) {
        const int slot = s.OnIce(side, p);
        s.Energy(side, slot) = 100;
        s.ShiftLoad(side, slot) = 0;
      }
    if (c.tired) s.Energy(1, s.OnIce(1, 2)) = 50;
    s.Skaters(1) = 5;
    s.Skaters(2) = c.skaters2;
    s.GoaliePulled(1) = s.GoaliePulled(2) = 0;
    s.PrevResult = c.prevResult;
    s.InjuryThisPlay = c.injury;
    s.Period = 1;
    s.ClockSeconds = 1000;
    s.Score(1) = s.Score(2) = 0;
    // The zone states draw once a side for the late clock, then uneven manpower once.
    g.random.ClearScript();
    const bool zone = std::string(c.state).ends_with("-ZONE");
    if (zone) {
      g.random.ScriptMore(0.5);
      g.random.ScriptMore(0.5);
    }
    g.random.ScriptMore(c.manpowerDraw);
    EXPECT_EQ(LineChangeNeeded(g.game), c.found) << c.what;
    EXPECT_EQ(g.random.ScriptLeft(), c.skaters2 == 5 ? 1u : 0u) << c.what;
  }
}

// The computer coach shows the line change, chooses the call, then runs the
// offence command, which takes the change shown unless the side's lineup
// check may have moved its places: a human side's (run by the computer while
// a play-until target runs) is worked out again.
TEST_F(LineChangePending, TheCallSeesTheChangeAfterTheLineupCheck) {
  const struct {
    const char* what;
    const char* coach;
    bool changeBeforeShown;  // a new forward at position 1 before the change is shown
    bool boxed;              // a skater of side 1 in the box: a human lineup check empties position 2
    double strength;         // the saved 6 less the forwards' 0.7, at most 4.5 at even strength
  } cases[] = {
      {"a computer side's change stands", "C", true, false, 4.5},
      {"a human side short-handed loses a forward in the lineup check", "H", false, true, 5.3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    s.SideCoach(1) = c.coach;
    s.PlayUntil = "END-PERIOD";
    s.CurrentPlayCall = "BALANCED";
    s.GameStarted = "Y";  // the manpower is worked out in a started game
    s.Period = 1;
    s.ClockSeconds = 1000;
    s.PlayStrengthSaved = 6;
    if (c.changeBeforeShown) Replace(1);
    if (c.boxed) {
      const int onIce = s.OnIce(1, 1);
      Replace(1);  // the spare skater found goes to the box; the forward stays
      const int spare = s.OnIce(1, 1);
      s.OnIce(1, 1) = onIce;
      s.InBox(1, spare) = 1;
      s.PenaltySeconds(1, spare) = 120;
    }
    ShowLineChangeMade(g.game);
    OffenseCommandAfterLineChangeShown(g.game);
    EXPECT_EQ(s.LineChangeShown, 1);
    EXPECT_EQ(s.LineChangeMade, 0);
    EXPECT_EQ(s.LineChangeMark, "LINE-CHANGE-MADE");
    EXPECT_DOUBLE_EQ(s.PlayStrength, c.strength);
    // The change makes the play wait for the other side's answer.
    EXPECT_EQ(s.CurrentPlayState, "CONTINUE-BOX");
  }
}

#ifdef KVX_CHECK_WATCHES
// Places moved after the change was shown stop the checking build.
TEST_F(LineChangePending, APlaceMovedAfterTheChangeWasShownStopsTheCheckingBuild) {
  s.SideCoach(1) = "C";
  s.PlayUntil = "END-PERIOD";
  s.CurrentPlayCall = "BALANCED";
  ShowLineChangeMade(g.game);
  Replace(3);
  EXPECT_DEATH(OffenseCommandAfterLineChangeShown(g.game), "changed after it was shown");
}
#endif

}  // namespace
}  // namespace kvx::test
