// Shot lines by the shooter's place in the set play and the draws, the grade of
// the shot, the empty net and the bad angle; deflections and broken sticks.
#include <string>
#include <vector>

#include "DescriptionFixture.h"
#include "descriptions/Shots.h"

namespace kvx::test {
namespace {

struct ShotDescriptionTest : DescriptionFixture {
  ShotDescriptionTest() {
    s.CurrentPlayState = "OFFENSE-ZONE";
    s.CurrentPlayCall = "BALANCED";
    s.CurrentPlayResult = "SAVE";
    s.DescName = s.CarrierName;
    s.CallEntry = 1;
    s.GoalChance = 0.2;
    // The rink animation's entry draws a decoy blocker of its own; these
    // scripts hold the shot's draws only.
    s.AllComputer = 1;
  }
};

TEST_F(ShotDescriptionTest, ShotLineByPositionAndDraw) {
  struct Case {
    const char* name;
    int position;
    int descState;
    int receiver;  // PassReceiverSlot (1 = the shooter himself: no received pass)
    int seasonYear;
    std::vector<double> draws;  // after the bad-angle and first-name draws
    std::string line;
    std::string kind;
    int lineKind;
  };
  const std::vector<Case> cases = {
      {"behind", 1, 0, 1, 2010, {kHigh}, "Player11 shoots", "", 7},
      {"wraparound", 1, 1, 1, 2010, {kHigh, Uniform(1, 10)}, "Player11 with the wraparound shot", "", 7},
      {"point wind-up", 5, 0, 1, 2010, {Uniform(1, 10), kHigh}, "Player11 winds up and fires", "SLAP", 5},
      {"point slap alone", 5, 0, 1, 2010, {Uniform(2, 10), kHigh}, "slap shot", "SLAP", 5},
      {"point slap after a pass", 5, 0, 2, 2010, {Uniform(3, 10), kHigh}, "Player11 with a slap shot", "SLAP", 5},
      {"point plain", 5, 0, 1, 2010, {Uniform(6, 10), kHigh}, "Player11 shoots", "", 5},
      {"point wrist after a pass", 5, 0, 2, 2010, {Uniform(8, 10)}, "Player11 with a wrist shot", "WRIST", 7},
      {"point through traffic", 5, 0, 1, 2010, {Uniform(9, 10), Uniform(1, 20), kHigh}, "Player11 shoots through traffic", "", 5},
      {"point slap at a clear net", 5, 0, 1, 2010, {Uniform(10, 10), kHigh, kHigh}, "Player11 with a slap shot", "SLAP", 5},
      {"old-time point shot", 5, 0, 1, 1930, {kHigh, Uniform(2, 5)}, "Player11 shoots", "", 5},
      {"old-time wrist shot", 5, 0, 1, 1939, {kHigh, Uniform(1, 5), kHigh}, "wrist shot", "WRIST", 5},
      {"slot shot", 3, 0, 1, 2010, {Uniform(4, 10), kHigh}, "Player11 shoots!", "", 5},
      {"slot snap shot", 3, 0, 1, 2010, {Uniform(1, 10), Uniform(2, 2), kHigh}, "snap shot!", "", 7},
      {"slot one-timer", 3, 0, 2, 2010, {Uniform(3, 10), kHigh, kHigh}, "Player11 with a one-timer!", "ONETIMER", 7},
      {"one-timer without a pass", 3, 0, 1, 2010, {Uniform(3, 10), kHigh, kHigh, kHigh}, "Player11 shoots", "SLAP", 7},
      {"mid slap", 4, 0, 1, 2010, {Uniform(2, 10), kHigh}, "Player11 with a slap shot", "SLAP", 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    s.ClearPbpLines();
    s.CurrentShotKind.clear();
    s.SetPlayPosition(1) = c.position;
    s.DescState = c.descState;
    s.PassReceiverSlot = c.receiver;
    league->Teams(10).SeasonYear = static_cast<std::int16_t>(c.seasonYear);
    std::vector<double> draws = {Uniform(2, 40), Uniform(2, 10)};
    draws.insert(draws.end(), c.draws.begin(), c.draws.end());
    for (int i = 0; i < 12; ++i) draws.push_back(kHigh);
    Draws(draws);
    DescribeShotAttempt(teller);
    ASSERT_GE(s.PbpLineCount, 1);
    EXPECT_EQ(s.PbpLines(1), c.line);
    EXPECT_EQ(s.CurrentShotKind, c.kind);
    EXPECT_EQ(s.PbpLineKind(1), c.lineKind);
    EXPECT_EQ(s.PbpLineKind2(1), 103);  // a 20% chance
    EXPECT_EQ(s.PbpLineSide(1), 1);
    EXPECT_EQ(s.CurrentPlayResult, "SAVE");
  }
}

TEST_F(ShotDescriptionTest, EmptyNetAndBadAngle) {
  s.SetPlayPosition(1) = 3;
  s.GoaliePulled(2) = 1;
  Draws({kHigh, Uniform(2, 2), kHigh, kHigh, kHigh});
  DescribeShotAttempt(teller);
  EXPECT_EQ(Lines(), std::vector<std::string>{"Player11 shoots for the empty net"});

  s.ClearPbpLines();
  s.GoaliePulled(2) = 0;
  Draws({Uniform(1, 40), Uniform(2, 10), kHigh, kHigh, kHigh, kHigh, kHigh, kHigh, kHigh, kHigh});
  DescribeShotAttempt(teller);
  EXPECT_EQ(s.PbpLines(1), "Player11 shoots from a bad angle");
  EXPECT_EQ(s.ShotIsChance, 1);
  EXPECT_EQ(s.PbpLineKind2(1), 101);
}

// A shot at an empty net ends before the shot line: the noun the shot's
// outcome lines read is its kind's as the description found it, a
// breakaway's, or the kind's before a penetration renamed the kind.
TEST_F(ShotDescriptionTest, EmptyNetShotKeepsTheNounOfItsKind) {
  struct Case {
    const char* name;
    const char* state;
    const char* rush;
    const char* call;
    const char* kind;
    const char* word;
    const char* kindAfter;
  };
  const std::vector<Case> cases = {
      {"slap shot", "OFFENSE-ZONE", "", "BALANCED", "SLAP", "slap shot", "SLAP"},
      {"no kind", "OFFENSE-ZONE", "", "BALANCED", "", "shot", ""},
      {"breakaway", "RUSH", "1-0", "BALANCED", "WRIST", "breakaway", "WRIST"},
      {"penetration", "OFFENSE-ZONE", "", "PENETRATE", "WRIST", "wrist shot", "penetration"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    s.ClearPbpLines();
    s.CurrentPlayState = c.state;
    s.CurrentRush = c.rush;
    s.CurrentPlayCall = c.call;
    s.CurrentShotKind = c.kind;
    s.ShotWord = "a noun left from the shot before";
    s.SetPlayPosition(1) = 3;
    s.GoaliePulled(2) = 1;
    Draws({kHigh, Uniform(2, 2), kHigh, kHigh, kHigh});
    DescribeShotAttempt(teller);
    EXPECT_EQ(Lines(), std::vector<std::string>{"Player11 shoots for the empty net"});
    EXPECT_EQ(s.ShotWord, c.word);
    EXPECT_EQ(s.CurrentShotKind, c.kindAfter);
  }
}

TEST_F(ShotDescriptionTest, ScreeningForwardDeflectsAndBecomesTheScorer) {
  s.SetPlayPosition(1) = 5;
  s.SetPlayPosition(2) = 2;  // the centre screens
  s.ShotTypeCode = 2;
  s.VideoValueSrc = 2;
  s.ReboundCode = 99;
  s.AssistSlot1 = 4;
  s.AssistName1 = "Player14";
  s.SidePlayers(1, 2).ShotIn = 10;
  s.SidePlayers(1, 2).DeflectTendency = 3;
  s.AssistRates(1, 1, 1) = 1.0;  // a passer: the chance is not cut
  // Bad angle, first name, point shot "shoots", no weak shot, the close-shot
  // draw, the pass-rate draw, the deflection draw, the save draw, the goal draw,
  // then the chance count and the deflection lines.
  Draws({Uniform(2, 40), Uniform(2, 10), Uniform(6, 10), kHigh, Uniform(2, 60), Uniform(2, 30), kHigh, 0.0,
         Uniform(1, 100), kHigh, Uniform(1, 100), kHigh, Uniform(2, 2), Uniform(5, 10), kHigh});
  DescribeShotAttempt(teller);
  EXPECT_EQ(s.CurrentPlayResult, "GOAL");
  EXPECT_EQ(s.CarrierSlot, 2);
  EXPECT_EQ(s.CarrierName, "Player12");
  EXPECT_EQ(s.AssistSlot1, 1);
  EXPECT_EQ(s.AssistSlot2, 4);
  EXPECT_EQ(s.CurrentShotKind, "DEFLECTION");
  EXPECT_EQ(s.DeflectionGoals, 1);
  EXPECT_TRUE(s.LastPbpLine() == "redirected by Player12" || s.LastPbpLine() == "Player12 with the deflection")
      << s.LastPbpLine();
  EXPECT_EQ(s.DeflectionDescribed, 1);
  EXPECT_EQ(s.PlayLog(s.PlayLogCount).Event(), "GOAL      ");
}

TEST(BrokenStickSkater, NobodyOrAlreadyBrokenLeavesEverythingAlone) {
  struct Case {
    const char* name;
    int defendingSkaters;
    std::string state;
    bool stickAlreadyGone;
    bool picked;
  };
  for (const Case& c : {Case{"normal play", 5, "OFFENSE-ZONE", false, true}, Case{"three skaters", 3, "OFFENSE-ZONE", false, false},
                        Case{"rush", 5, "RUSH", false, false}, Case{"stick already gone", 5, "OFFENSE-ZONE", true, false}}) {
    struct Local : DescriptionFixture {
      void TestBody() override {}
    } f;
    SCOPED_TRACE(c.name);
    f.s.Skaters(2) = c.defendingSkaters;
    f.s.CurrentPlayState = c.state;
    if (c.stickAlreadyGone) f.s.NoStick(2, 6) = 1;
    f.Draws({Uniform(3, 5)});
    PickBrokenStickSkater(f.teller);
    EXPECT_EQ(f.s.GoalPending, c.picked ? 1 : 0);
    EXPECT_EQ(f.s.BrokenStickPending, c.picked ? 1 : 0);
    EXPECT_EQ(f.s.BrokenStickName, c.picked ? "Player23" : "");
    EXPECT_EQ(f.s.NoStick(2, 3), c.picked ? 1 : 0);
  }
}

// The shot's noun by its kind, told in one look-up of the text's first words:
// every kind, texts that share a kind's length and first letter, texts that
// begin like a kind, and a text written over a longer one whose old bytes
// still lie past its end.
TEST(ShotWordOf, NamesEachKindAndOnlyItsExactText) {
  struct Case {
    std::string kind;
    std::size_t shortenTo;  // cut to this length once set (old bytes stay past it); npos: as set
    ShotKind expected;
    std::string_view word;
  };
  constexpr std::size_t kAsSet = std::string::npos;
  const std::vector<Case> cases = {
      {"", kAsSet, ShotKind::Other, "shot"},
      {"REBOUND", kAsSet, ShotKind::Rebound, "rebound shot"},
      {"REBOUND-SHOT", kAsSet, ShotKind::ReboundShot, "rebound shot"},
      {"DEFLECTION", kAsSet, ShotKind::Deflection, "deflection"},
      {"ONETIMER", kAsSet, ShotKind::OneTimer, "one timer"},
      {"LONG", kAsSet, ShotKind::Long, "long shot"},
      {"WRIST", kAsSet, ShotKind::Wrist, "wrist shot"},
      {"SLAP", kAsSet, ShotKind::Slap, "slap shot"},
      {"WEAK", kAsSet, ShotKind::Weak, "weak shot"},
      {"BREAKAWAY", kAsSet, ShotKind::Breakaway, "breakaway shot"},
      {"RUSH", kAsSet, ShotKind::Rush, "shot"},
      // The same length and first letter as a kind, or a kind's text with more
      // or less of it.
      {"WEAR", kAsSet, ShotKind::Other, "shot"},
      {"RUSK", kAsSet, ShotKind::Other, "shot"},
      {"REBOUNDS", kAsSet, ShotKind::Other, "shot"},
      {"REBOUND-SHOTS", kAsSet, ShotKind::Other, "shot"},
      {"REBOUND-SHOT", 11, ShotKind::Other, "shot"},
      {"slap", kAsSet, ShotKind::Other, "shot"},
      {"penetration", kAsSet, ShotKind::Other, "shot"},
      {"EMPTY-NET", kAsSet, ShotKind::Other, "shot"},
      // Longer than the two words read: "REBOUND-SHOT" and more.
      {"REBOUND-SHOT AND MORE TEXT", kAsSet, ShotKind::Other, "shot"},
      {"DEFLECTIONDEFLECTION", kAsSet, ShotKind::Other, "shot"},
      // Written over a longer text: the old bytes past the end are not read.
      {"SLAPSHOT", 4, ShotKind::Slap, "slap shot"},
      {"REBOUND-SHOT", 7, ShotKind::Rebound, "rebound shot"},
      {"WRIST SHOT FROM THE POINT", 5, ShotKind::Wrist, "wrist shot"},
      {"LONGER", 0, ShotKind::Other, "shot"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind + " cut to " + std::to_string(c.shortenTo));
    std::string kind = c.kind;
    if (c.shortenTo != kAsSet) kind.resize(c.shortenTo);
    EXPECT_EQ(ShotKindOf(kind), c.expected);
    EXPECT_EQ(ShotWordOf(kind), c.word);
  }
}

}  // namespace
}  // namespace kvx::test
