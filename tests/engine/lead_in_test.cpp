// The lead-in of a play: which description routines run, in which order and
// under which conditions, and the lines the writer tells itself.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "EngineFixture.h"
#include "engine/LeadIn.h"
#include "engine/NextState.h"

namespace kvx::test {
namespace {

// Records every description routine the lead-in runs; none writes a line.
struct RecordingServices : PlaceholderServices {
  // Holds the routines in the order they ran, repeats included, so a test can ask how often one
  // was told.
  std::vector<Description> told;
  bool advanceDumpsIn = false;  // the neutral-zone advance ends in a dump-in
  // The neutral-zone advance is the one routine that also changes the game here: its first telling
  // sets NeutralAdvanceFlag and, with advanceDumpsIn, AdvanceDescribed too. Later tellings find
  // the flag set and are just recorded.
  bool Describe(Game& game, Description routine) override {
    told.push_back(routine);
    if (routine == Description::DescribeNeutralZoneAdvance && game.State.NeutralAdvanceFlag == 0) {
      game.State.NeutralAdvanceFlag = 1;
      if (advanceDumpsIn) game.State.AdvanceDescribed = 1;
    }
    return true;
  }
  // Fixes the wording of two phrase numbers, so that the rush test can compare whole lines; the
  // rest come from the base class.
  std::string_view Phrase(Game& game, int variant, int number) override {
    if (number == 105) return "dekes";
    if (number == 110) return "dangles";
    return PlaceholderServices::Phrase(game, variant, number);
  }
  int Count(Description routine) const { return static_cast<int>(std::count(told.begin(), told.end(), routine)); }
};

struct LeadInFixture : EngineFixture {
  RecordingServices record;
  // Built on the fixture's own state, so a test sets up and reads *state while passing g. It
  // carries record as its services, and record is declared first because members are constructed
  // in that order.
  Game g{*state, *league, random, files, *setup, display, record};
  LeadInFixture() {
    GameState& s = *state;
    s.OffenseSide = 1;
    s.DefenseSide = 2;
    s.CurrentPlayState = "NEUTRAL-ZONE";
    s.CurrentPlayCall = "BALANCED";
    s.CurrentPlayResult = "SAVE";
    // CallEntry is the index the tests use for the carrier's entry in SetPlayPosition. The carrier
    // in slot 2 of side 1 is Player12, and his short name set below is Short12.
    s.CallEntry = 2;
    s.CarrierSlot = 2;
    s.CarrierName = "Player12";
    s.ClockSeconds = 600;
    s.StrugglingLineDone = 1;  // the late-game line only where a case asks for it
    for (int side = 1; side <= 2; ++side) {
      // Stores the starting skaters as the last ones seen, so no line change shows until a test
      // alters OnIce. The short names carry side and slot: Short26 is side 2, slot 6.
      StoreLineupSignature(g, side);
      for (int k = 1; k <= 6; ++k) s.SidePlayers(side, k).ShortName = "Short" + std::to_string(side) + std::to_string(k);
    }
  }
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    for (int i = 1; i <= state->PbpLineCount; ++i) lines.push_back(state->PbpLines(i));
    return lines;
  }
  bool HasLine(const std::string& text) const {
    const std::vector<std::string> lines = Lines();
    return std::find(lines.begin(), lines.end(), text) != lines.end();
  }
};

// ---------------------------------------------------------------- line changes

struct ChangeCase {
  const char* name;
  void (*setUp)(GameState&);
  bool told;        // DescribeLineChange ran
  const char* own;  // the line the writer wrote itself, or ""
};

TEST(WriteLeadIn, LineChangesAreToldOnlyWhereAChangeCanBeSeen) {
  // Slot 7 at position 2 differs from the stored skaters, which reads as a change. From the third
  // case on the skaters have changed too, but DescribeLineChange stays out: a condition silences
  // it or, in the last two cases, the writer tells the change with a line of its own.
  const ChangeCase cases[] = {
      {"a new skater on the ice", [](GameState& s) { s.OnIce(1, 2) = 7; }, true, ""},
      {"the same skaters", [](GameState&) {}, false, ""},
      {"the first play of the game", [](GameState& s) { s.OnIce(1, 2) = 7, s.LineupSignature(1) = {}; }, false, ""},
      {"a side back from the box", [](GameState& s) { s.OnIce(1, 2) = 7, s.ReturnedFromBox(1) = 1; }, false, ""},
      {"right after a penalty", [](GameState& s) { s.OnIce(1, 2) = 7, s.PrevResult = "PENALTY"; }, false, ""},
      {"at a faceoff", [](GameState& s) { s.OnIce(1, 2) = 7, s.CurrentPlayState = "FACEOFF-CENTER-1"; }, false, ""},
      {"on a rush", [](GameState& s) { s.OnIce(1, 2) = 7, s.CurrentPlayState = "RUSH"; }, false, ""},
      {"told by the writer in the play before", [](GameState& s) { s.OnIce(1, 2) = 7, s.LineChangeToldAt = s.ShowPlayCount; },
       false, ""},
      {"late in a computer-only game, one side",
       [](GameState& s) { s.OnIce(2, 4) = 8, s.AllComputer = 1, s.PlayLogCount = 200; }, false, "Brixton with a line change"},
      {"late in a computer-only game, both sides",
       [](GameState& s) { s.OnIce(1, 2) = 7, s.OnIce(2, 4) = 8, s.AllComputer = 1, s.PlayLogCount = 200; }, false,
       "both teams change lines"},
  };
  for (const ChangeCase& c : cases) {
    LeadInFixture f;
    GameState& s = *f.state;
    // Set before the case's own set-up, because one case copies it into LineChangeToldAt. A change
    // the writer tells at count 5 stores 5 + 1 = 6, so it is the play shown next that stays quiet.
    s.ShowPlayCount = 5;
    c.setUp(s);
    WriteLeadIn(f.g);
    EXPECT_EQ(f.record.Count(Description::DescribeLineChange), c.told ? 1 : 0) << c.name;
    const std::string own = c.own;
    if (own.empty()) {
      // Without a line of its own the writer leaves the mark alone: 5 where the case set it, else
      // 0.
      EXPECT_EQ(s.LineChangeToldAt, c.name == std::string("told by the writer in the play before") ? 5 : 0) << c.name;
    } else {
      ASSERT_TRUE(f.HasLine(own)) << c.name;
      EXPECT_EQ(s.LineChangeToldAt, 6) << c.name << ": the next shown play tells no change";
    }
    EXPECT_EQ(s.ReturnedFromBox(1), 0) << c.name;
  }
}

// ---------------------------------------------------------------- the pulled goalie

TEST(WriteLeadIn, EachLeadInNotesTheGoaliesInNet) {
  struct Case {
    const char* name;
    int pulled, atSix;  // side 2's goalie pulled, and who stands at position 6
    int noted;          // side 2's goalie noted after the lead-in (3 before it)
  } cases[] = {
      {"in net", 0, 6, 6},
      {"another goalie in net", 0, 12, 12},
      {"pulled: the last one in net is kept", 1, 7, 3},
      {"nobody at position 6", 0, 0, 3},
  };
  for (const Case& c : cases) {
    LeadInFixture f;
    GameState& s = *f.state;
    // 3 matches no case's position 6, so finding 3 afterwards means that the old note was kept.
    s.GoalieInNetSlot(2) = 3;
    s.GoaliePulled(2) = c.pulled;
    s.OnIce(2, 6) = c.atSix;
    StoreLineupSignature(f.g, 2);
    WriteLeadIn(f.g);
    EXPECT_EQ(s.GoalieInNetSlot(2), c.noted) << c.name;
    EXPECT_EQ(s.GoalieInNetSlot(1), s.OnIce(1, 6)) << c.name;
  }
}

TEST(WriteLeadIn, APulledGoalieIsToldOnce) {
  LeadInFixture f;
  GameState& s = *f.state;
  // The goalie noted in net at an earlier lead-in; the name's leading blanks go.
  s.GoalieInNetSlot(2) = 6;
  s.SidePlayers(2, 6).ShortName = "  Short26";
  // The coach has pulled the goalie: the extra attacker stands at position 6.
  s.GoaliePulled(2) = 1;
  s.OnIce(2, 6) = 7;
  s.SidePlayers(2, 7).ShortName = "Short27";
  // LineMode goes from 1 to 2 when the extra attacker is told; the second call below starts from 2
  // and does not repeat the line.
  s.LineMode(2) = 1;
  // With this label the writer may tell the pull itself; with FACEOFF, as in the next test, it
  // leaves that line out.
  s.FaceoffLabel = "NEUTRAL-ZONE";
  StoreLineupSignature(f.g, 2);
  f.random.Script({0.1, 0.5});  // "pulls its goalie"; the unused draw
  WriteLeadIn(f.g);
  EXPECT_TRUE(f.HasLine("Brixton pulls its goalie"));
  EXPECT_TRUE(f.HasLine("Short27 on as an extra attacker"));
  // The summary names the goalie noted earlier, slot 6, since position 6 now holds the attacker.
  // The two blanks in front of his short name are gone.
  EXPECT_EQ(s.SummaryLines(1), "Brixton pulls Short26 for the extra attacker");
  EXPECT_EQ(s.LineMode(2), 2);
  EXPECT_EQ(s.GoalieInNetSlot(2), 6) << "the pulled goalie is kept";

  // Hides the lines of the first call, as HasLine reads no further than this count.
  s.PbpLineCount = 0;
  WriteLeadIn(f.g);
  EXPECT_FALSE(f.HasLine("Short27 on as an extra attacker")) << "told once";
}

TEST(WriteLeadIn, APullAtAFaceoffSkipsTheBenchLine) {
  LeadInFixture f;
  GameState& s = *f.state;
  s.GoalieInNetSlot(1) = 6;
  s.GoaliePulled(1) = 1;
  s.OnIce(1, 6) = 7;
  s.SidePlayers(1, 7).ShortName = "Short17";
  s.LineMode(1) = 1;
  s.FaceoffLabel = "FACEOFF";
  StoreLineupSignature(f.g, 1);
  // No draws are scripted, so both wordings of the pull are looked for; the attacker's own line is
  // still expected.
  WriteLeadIn(f.g);
  EXPECT_FALSE(f.HasLine("Avalon pulls its goalie"));
  EXPECT_FALSE(f.HasLine("Short16 is headed for the bench"));
  EXPECT_TRUE(f.HasLine("Short17 on as an extra attacker"));
}

// ---------------------------------------------------------------- late game

TEST(WriteLeadIn, ASideOneGoalDownPressesLateInTheThird) {
  struct Case {
    const char* name;
    int period, clock, score1, score2;
    const char* state;
    bool told;
  } cases[] = {
      {"one down in the last seconds", 3, 15, 1, 2, "OFFENSE-ZONE", true},
      {"tied", 3, 15, 2, 2, "OFFENSE-ZONE", false},
      {"two down", 3, 15, 1, 3, "OFFENSE-ZONE", false},
      {"second period", 2, 15, 1, 2, "OFFENSE-ZONE", false},
      {"too much time left", 3, 40, 1, 2, "OFFENSE-ZONE", false},
      {"not in the attacking zone", 3, 15, 1, 2, "NEUTRAL-ZONE", false},
  };
  for (const Case& c : cases) {
    LeadInFixture f;
    GameState& s = *f.state;
    s.StrugglingLineDone = 0;
    s.Period = c.period;
    // The clock is held against a limit of RandomInt(10) + 20, which lies between 21 and 30. The
    // 15 seconds pass whatever is drawn, and 40 is too much even at 30. Score(1) belongs to the
    // side with the puck, so 1 to 2 is one goal down.
    s.ClockSeconds = c.clock;
    s.Score(1) = c.score1;
    s.Score(2) = c.score2;
    s.CurrentPlayState = c.state;
    // RandomInt(3) = 1, RandomInt(10) + 20 = 29, the wording RandomInt(10) = 4.
    f.random.Script({0.1, 0.85, 0.35});
    WriteLeadIn(f.g);
    EXPECT_EQ(f.HasLine("Avalon trying to tie it"), c.told) << c.name;
    EXPECT_EQ(s.StrugglingLineDone, c.told ? 1 : 0) << c.name;
  }
}

// ---------------------------------------------------------------- carrier and pass lines

TEST(WriteLeadIn, APlayToAlwaysNamesTheCarrier) {
  for (std::uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
    LeadInFixture f;
    f.random.Seed(seed);
    f.state->CurrentPlayCall = "PLAY-TO";
    WriteLeadIn(f.g);
    EXPECT_EQ(f.record.Count(Description::DescribePuckCarrier), 1) << seed;
    // The carrier's full name is kept for the shot line, not his short name Short12.
    EXPECT_EQ(f.state->ShotLineName, "Player12") << seed;
    EXPECT_EQ(f.record.Count(Description::DescribeZonePassPlay), 0) << seed << ": a called play has no zone pass";
  }
}

TEST(WriteLeadIn, ThePassToTheCarrierFollowsHisSpot) {
  struct Case {
    const char* name;
    int spot;  // SetPlayPosition of the carrier's entry
    const char* result;
    const char* call;
    int centering, simple;  // -1: either may run
  } cases[] = {
      {"behind the net", 1, "SAVE", "BALANCED", 0, 0},
      {"in front", 3, "SAVE", "BALANCED", 1, 0},
      {"in the middle", 4, "SAVE", "BALANCED", 0, 1},
      {"offside", 4, "OFFSIDES", "BALANCED", 0, 0},
      {"a called shot", 4, "SAVE", "PLAY-SHOOT", 0, 0},
      {"a penetration", 4, "SAVE", "PENETRATE", 0, 0},
  };
  for (const Case& c : cases) {
    // The counts must come out the same for each seed: the spot, result and call decide the pass,
    // not the draws.
    for (std::uint64_t seed : {1u, 2u, 3u}) {
      LeadInFixture f;
      GameState& s = *f.state;
      f.random.Seed(seed);
      // Entry 2 is the carrier's, as CallEntry is 2 in the fixture. Spot 3 leads to a centering
      // pass and spot 4 to a simple one; an offside, a called shot or a penetration leaves spot 4
      // without a pass.
      s.SetPlayPosition(2) = c.spot;
      s.CurrentPlayResult = c.result;
      s.CurrentPlayCall = c.call;
      s.CurrentPlayState = "OFFENSE-ZONE";
      WriteLeadIn(f.g);
      EXPECT_EQ(f.record.Count(Description::DescribeCenteringPass), c.centering) << c.name;
      EXPECT_EQ(f.record.Count(Description::DescribeSimplePass), c.simple) << c.name;
      EXPECT_EQ(f.record.Count(Description::DescribePassToPoint), 0) << c.name;
    }
  }
}

// ---------------------------------------------------------------- the neutral-zone advance

TEST(WriteLeadIn, TheAdvanceIsToldOnlyWhereThePuckStillHasToComeUpIce) {
  struct Case {
    const char* name;
    const char* state;
    const char* result;
    const char* call;
    bool advance;
  } cases[] = {
      {"a turnover in the neutral zone", "NEUTRAL-ZONE", "TO", "BALANCED", true},
      {"a shot from the neutral zone", "NEUTRAL-ZONE", "SAVE", "BALANCED", true},
      {"a pass", "NEUTRAL-ZONE", "TO", "PASS", false},
      {"already in the attacking zone", "OFFENSE-ZONE", "SAVE", "BALANCED", false},
      {"on a rush", "RUSH", "SAVE", "RUSH", false},
      {"a clear", "DEFENSE-ZONE", "CLEAR", "BALANCED", false},
      {"offside", "NEUTRAL-ZONE", "OFFSIDES", "BALANCED", false},
      {"lost in the neutral zone", "NEUTRAL-ZONE", "TO-NEUTRAL", "BALANCED", false},
  };
  for (const Case& c : cases) {
    for (std::uint64_t seed : {1u, 2u}) {
      LeadInFixture f;
      GameState& s = *f.state;
      f.random.Seed(seed);
      s.CurrentPlayState = c.state;
      s.CurrentPlayResult = c.result;
      s.CurrentPlayCall = c.call;
      s.StartedWithFaceoff = 1;  // no zone-entry line: only the advance of the play counts
      WriteLeadIn(f.g);
      EXPECT_EQ(f.record.Count(Description::DescribeNeutralZoneAdvance) > 0, c.advance) << c.name << " seed " << seed;
    }
  }
}

// A move up out of the defensive zone counts its summary line in every play but
// writes its text only where something reads it: not in a play of two
// computer coaches whose games are not shown, though AllComputer is still
// clear while the lead-in is written.
TEST(WriteLeadIn, TheAdvanceSummaryIsWrittenOnlyWhereItIsRead) {
  struct Told {
    std::vector<std::string> lines, summary;
    int summaries = 0;
    std::uint64_t draws = 0;
  };
  const auto tell = [](std::uint64_t seed, int before, const char* coach1, const char* coach2, int computerShown) {
    LeadInFixture f;
    GameState& s = *f.state;
    s.CurrentPlayState = "DEFENSE-ZONE";
    s.CurrentPlayResult = "MOVE-UP";
    // Sets the count without any text, so the summary slots are still blank before the call and a
    // text found later came from this lead-in.
    s.SummaryLineCount = before;
    s.SideCoach(1) = coach1;
    s.SideCoach(2) = coach2;
    f.setup->Computer = computerShown;
    f.random.Seed(seed);
    WriteLeadIn(f.g);
    Told t{f.Lines(), {}, s.SummaryLineCount, f.random.Draws()};
    // Reads the whole capacity, not just up to the count, so that a text written to an unexpected
    // slot shows up too.
    for (int i = 1; i <= kSummaryLineCapacity; ++i) t.summary.push_back(s.SummaryLines(i));
    return t;
  };
  // Starts from an empty, a part-filled and a full summary. The count goes from 0 to 1 and from 2
  // to 3, but at kSummaryLineCapacity it stays there and the last slot takes the new text.
  for (const int before : {0, 2, kSummaryLineCapacity})
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
      SCOPED_TRACE("seed " + std::to_string(seed) + " before " + std::to_string(before));
      const Told human = tell(seed, before, "H", "H", 0);
      const Told unread = tell(seed, before, "C", "C", 0);
      ASSERT_EQ(human.summaries, std::min(before + 1, kSummaryLineCapacity));
      ASSERT_EQ(human.summary[human.summaries - 1], "Avalon advances to the neutral zone");
      // One human coach, or the Computer setting at 1, is enough for the text to be read, so both
      // runs must equal the one with two human coaches.
      for (const Told& read : {tell(seed, before, "C", "H", 0), tell(seed, before, "C", "C", 1)}) {
        ASSERT_EQ(read.summary, human.summary);
        ASSERT_EQ(read.draws, human.draws);
      }
      ASSERT_EQ(unread.lines, human.lines);
      ASSERT_EQ(unread.summaries, human.summaries);
      // Leaving the text out must not change the number of draws, or the same seed would give a
      // different game from here on.
      ASSERT_EQ(unread.draws, human.draws);
      for (const std::string& text : unread.summary) ASSERT_EQ(text, "");
    }
}

TEST(WriteLeadIn, AHitIsLostWhenTheAdvanceIsToldAsADumpIn) {
  for (bool dumpIn : {false, true}) {
    LeadInFixture f;
    GameState& s = *f.state;
    // Makes the recorded advance set AdvanceDescribed, the sign that it was told as a dump-in. The
    // result TO in the fixture's neutral zone is what brings the advance about.
    f.record.advanceDumpsIn = dumpIn;
    s.CurrentPlayResult = "TO";
    s.HitOnPlay = 1;
    s.HitDescribed = 0;
    s.DelayedPenaltyKind = "HIT";
    WriteLeadIn(f.g);
    EXPECT_EQ(s.HitOnPlay, dumpIn ? 0 : 1) << dumpIn;
    // The penalty waiting on the hit loses its HIT kind together with the hit, and becomes MISC.
    EXPECT_EQ(s.DelayedPenaltyKind, dumpIn ? "MISC" : "HIT") << dumpIn;
  }
}

// ---------------------------------------------------------------- the breakout and the skate out

// A defensive-zone save gives the breakout set-up an even chance; each of
// these leaves it none, so no seed tells it.
TEST(WriteLeadIn, TheBreakoutSetUpHasNoChanceWhereThePlayCannotBreakOut) {
  struct Case {
    const char* name;
    void (*setUp)(GameState&);
    bool told;  // for some seed
  } cases[] = {
      {"a save in the defensive zone", [](GameState&) {}, true},
      {"a shot at an empty net", [](GameState& s) { s.CurrentPlayCall = "SHOOT", s.ShotOnEmptyNet = 1; }, false},
      {"an empty net alone", [](GameState& s) { s.ShotOnEmptyNet = 1; }, false},
      {"a retreat call", [](GameState& s) { s.CurrentPlayCall = "RETREAT"; }, false},
      {"a move up", [](GameState& s) { s.CurrentPlayResult = "MOVE-UP"; }, false},
      {"no play", [](GameState& s) { s.CurrentPlayResult = "NO-PLAY"; }, false},
      {"no pass line", [](GameState& s) { s.SkipPassLine = 1; }, false},
      {"a line change due", [](GameState& s) { s.LineChangeDue = 1; }, false},
      {"no breakout line asked", [](GameState& s) { s.NoBreakoutLine = 1; }, false},
      {"the writer told the change",
       [](GameState& s) { s.OnIce(1, 2) = 7, s.AllComputer = 1, s.PlayLogCount = 200, s.ShowPlayCount = 5; }, false},
  };
  for (const Case& c : cases) {
    bool told = false;
    // At an even chance eight seeds would all miss about one time in 256, and fixed seeds make the
    // outcome repeatable. One seed that tells it settles the case.
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
      LeadInFixture f;
      GameState& s = *f.state;
      f.random.Seed(seed);
      s.CurrentPlayState = "DEFENSE-ZONE";
      c.setUp(s);
      WriteLeadIn(f.g);
      told = told || f.record.Count(Description::DescribeBreakoutSetup) > 0;
      EXPECT_EQ(s.NoBreakoutLine, 0) << c.name << ": the mark is for one play";
    }
    EXPECT_EQ(told, c.told) << c.name;
  }
}

// After a faceoff the skaters head out of their zone unless the play is one
// that never leaves it; a zone entry called offside clears its mark, and the
// advance is then told once, as the entry, not twice.
TEST(WriteLeadIn, TheSkateOutAndTheAdvanceFollowTheMarksOfThePlay) {
  struct Case {
    const char* name;
    const char* state;
    const char* result;
    void (*setUp)(GameState&);
    int skateOut;  // DescribeSkateToNeutralZone runs
    int advance;   // DescribeNeutralZoneAdvance runs
  } cases[] = {
      {"lost in the neutral zone after a faceoff", "NEUTRAL-ZONE", "TO-NEUTRAL",
       [](GameState& s) { s.StartedWithFaceoff = 1; }, 2, 0},
      {"a faceoff won in the zone", "NEUTRAL-ZONE", "TO-NEUTRAL",
       [](GameState& s) { s.StartedWithFaceoff = 1, s.FaceoffWonInZone = 1; }, 1, 0},
      {"no faceoff", "NEUTRAL-ZONE", "TO-NEUTRAL", [](GameState&) {}, 1, 0},
      {"a neutral-zone line left out", "NEUTRAL-ZONE", "TO-NEUTRAL",
       [](GameState& s) { s.StartedWithFaceoff = 1, s.SkipNeutralZoneLine = 1; }, 1, 0},
      {"entered offside", "NEUTRAL-ZONE", "SAVE", [](GameState& s) { s.ZoneEntryOffside = 1; }, 0, 1},
      {"a line change on a rush", "RUSH", "SAVE", [](GameState& s) { s.LineChangeDue = 1; }, 0, 0},
      {"a line change lost in the defensive zone", "DEFENSE-ZONE", "TO-DEFENSE",
       [](GameState& s) { s.LineChangeDue = 1; }, 0, 0},
      {"a clear out of the zone", "DEFENSE-ZONE", "CLEAR", [](GameState& s) { s.NoBreakoutLine = 1; }, 0, 0},
      {"a save in the defensive zone with no breakout", "DEFENSE-ZONE", "SAVE",
       [](GameState& s) { s.NoBreakoutLine = 1; }, 0, 1},
      {"the same, the carrier lost it", "DEFENSE-ZONE", "TO-DEFENSE", [](GameState& s) { s.NoBreakoutLine = 1; }, 0, 0},
  };
  // TO-NEUTRAL in the neutral zone brings one skate out by itself; a play started with a faceoff
  // adds a second, so 2. A faceoff won in the zone, or a neutral-zone line left out, takes that
  // second one away again.
  for (const Case& c : cases) {
    LeadInFixture f;
    GameState& s = *f.state;
    f.random.Seed(3);
    s.CurrentPlayState = c.state;
    s.CurrentPlayResult = c.result;
    c.setUp(s);
    WriteLeadIn(f.g);
    EXPECT_EQ(f.record.Count(Description::DescribeSkateToNeutralZone), c.skateOut) << c.name;
    EXPECT_EQ(f.record.Count(Description::DescribeNeutralZoneAdvance), c.advance) << c.name;
    // Cleared by each of these lead-ins, so an offside entry does not carry over into the next
    // play.
    EXPECT_EQ(s.ZoneEntryOffside, 0) << c.name;
  }
}

// ---------------------------------------------------------------- rushes

TEST(TellRushMoves, ABreakawayCarrierDekesAndAnOddManRushPassesAcross) {
  struct Case {
    const char* name;
    const char* rush;
    // Used in order. On a 1-0, 0.3 gives a move and 0.6 sends him straight in; the second draw
    // picks the move: 0.05 the plain one, 0.2 a dangle, 0.3 the backhand, 0.6 a fake, 0.72 a
    // double deke, 0.9 a single one. The third, 0.0, goes with the dekes and the dangle, whose
    // words come from Phrase.
    std::vector<double> draws;
    std::vector<std::string> lines;
    // Cases that leave out the trailing fields get these defaults: no passes expected, and a
    // partner in slot 3.
    int centering = 0, simple = 0;
    int assist = 3;  // AssistSlot1
  } cases[] = {
      {"a move", "1-0", {0.3, 0.05}, {"makes a move"}},
      {"a dangle", "1-0", {0.3, 0.2, 0.0}, {"dangles"}},
      {"to the backhand", "1-0", {0.3, 0.3}, {"moves it to his backhand"}},
      {"a fake", "1-0", {0.3, 0.6}, {"fakes a shot"}},
      {"a deke and another", "1-0", {0.3, 0.72, 0.0}, {"dekes", "dekes again!"}},
      {"a deke", "1-0", {0.3, 0.9, 0.0}, {"dekes"}},
      {"straight in", "1-0", {0.6}, {}},
      {"two on one across the slot", "2-1", {0.3, 0.5}, {}, 1, 0},
      {"two on one, a plain pass", "2-1", {0.3, 0.7}, {}, 0, 1},
      {"two on one without a partner", "2-1", {0.3}, {}, 0, 0, 0},
      {"three on two keeps it", "3-2", {0.7}, {}},
      {"three on two passes", "3-2", {0.3, 0.7}, {}, 0, 1, 0},
  };
  for (const Case& c : cases) {
    LeadInFixture f;
    GameState& s = *f.state;
    s.CurrentPlayState = "RUSH";
    s.CurrentPlayCall = "RUSH";
    s.CurrentRush = c.rush;
    // A 2-1 with no partner stops after its first draw and passes to nobody, while the 3-2 passes
    // even with AssistSlot1 at 0. On the 2-1 a second draw of 0.5 is the pass across and 0.7 the
    // plain one.
    s.AssistSlot1 = c.assist;
    f.random.Script({}, true);
    for (double u : c.draws) f.random.ScriptMore(u);
    TellRushMoves(f.g);
    EXPECT_EQ(f.random.ScriptLeft(), 0u) << c.name;
    // Compares the full list, so an extra line or another order fails too.
    EXPECT_EQ(f.Lines(), c.lines) << c.name;
    EXPECT_EQ(f.record.Count(Description::DescribeCenteringPass), c.centering) << c.name;
    EXPECT_EQ(f.record.Count(Description::DescribeSimplePass), c.simple) << c.name;
  }
}

// The signature holds the five skaters a side had when it was stored: any
// change among them, and only among them, reads as a change.
TEST(LineupSignature, MatchesOnlyTheSkatersItWasStoredFrom) {
  struct Case {
    const char* name;
    void (*change)(GameState&);
    bool same;
  };
  // The stored skaters are those at positions 1 to 5, compared position by position: swapping the
  // first two counts as a change though the same five are on the ice. Position 6 is not part of
  // it.
  const Case cases[] = {
      {"nothing changed", [](GameState&) {}, true},
      {"a new skater", [](GameState& s) { s.OnIce(2, 3) = 41; }, false},
      {"the last position only", [](GameState& s) { s.OnIce(2, 5) = 9; }, false},
      {"two skaters swapped", [](GameState& s) { std::swap(s.OnIce(2, 1), s.OnIce(2, 2)); }, false},
      {"a position emptied", [](GameState& s) { s.OnIce(2, 4) = 0; }, false},
      {"the goalie's position", [](GameState& s) { s.OnIce(2, 6) = 12; }, true},
      {"the other side's skaters", [](GameState& s) { s.OnIce(1, 2) = 33; }, true},
      {"none stored yet", [](GameState& s) { s.LineupSignature(2) = {}; }, false},
  };
  for (const Case& c : cases) {
    LeadInFixture f;
    GameState& s = *f.state;
    c.change(s);
    EXPECT_EQ(LineupSignatureIs(f.g, 2), c.same) << c.name;
    // Storing again takes the present skaters as the new reference, so even the emptied signature
    // matches afterwards.
    StoreLineupSignature(f.g, 2);
    EXPECT_TRUE(LineupSignatureIs(f.g, 2)) << c.name << ": stored again";
  }
}

}  // namespace
}  // namespace kvx::test
