#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "ShiftsFixture.h"
#include "engine/Fatigue.h"
#include "league/SideColumn.h"

namespace kvx {
namespace {

using test::ShiftsGame;

TEST(BuildEligibleSkaterList, PenaltiesInjuriesAndTheGoalie) {
  ShiftsGame g("eligible");
  g.Start();
  GameState& s = *g.state;
  s.GoalieSlot(1) = 1;
  s.InBox(1, 1) = 1;  // the goalie's penalty is served by another
  s.PenaltySeconds(1, 1) = 120;
  s.PenaltySeconds(1, 12) = 30;
  s.InjuryState(1, 13) = 2;
  s.SidePlayers(1, 14).InjuredUntilMonth = 4;
  s.WatchRoster(1);  // a player's record written during the game
  s.MisconductSeconds(1, 15) = 600;
  s.Side = 1;
  BuildEligibleSkaterList(g.game);
  EXPECT_EQ(s.SkaterEligible(1), 1);
  for (int slot : {12, 13, 14, 15}) EXPECT_EQ(s.SkaterEligible(slot), 0) << slot;
  EXPECT_EQ(s.SkaterEligible(16), 1);
  EXPECT_EQ(s.SkaterEligible(30), 0);  // no player of the team in that slot
}

// Each mark on its own, on a skater otherwise free to play: the marks that bar
// him and the values of the same tables that do not.
TEST(BuildEligibleSkaterList, EachMarkOnItsOwn) {
  struct Case {
    const char* name;
    void (*mark)(GameState&, int slot);
    int eligible;
  };
  const Case cases[] = {
      {"unavailable", [](GameState& s, int slot) { s.Unavailable(1, slot) = 1; }, 0},
      {"unavailable other code", [](GameState& s, int slot) { s.Unavailable(1, slot) = 2; }, 1},
      {"not available today", [](GameState& s, int slot) { s.AvailableToday(1, slot) = 0; }, 0},
      {"misconduct flag", [](GameState& s, int slot) { s.MisconductFlag(1, slot) = 1; }, 0},
      {"misconduct flag below zero", [](GameState& s, int slot) { s.MisconductFlag(1, slot) = -1; }, 1},
      {"second penalty flag", [](GameState& s, int slot) { s.PenaltyFlag2(1, slot) = 1; }, 0},
      {"in the box", [](GameState& s, int slot) { s.InBox(1, slot) = 1; }, 0},
      {"box state other code", [](GameState& s, int slot) { s.InBox(1, slot) = 2; }, 1},
      {"injury state below zero", [](GameState& s, int slot) { s.InjuryState(1, slot) = -1; }, 1},
  };
  for (const Case& c : cases) {
    ShiftsGame g(std::string("mark-") + c.name);
    g.Start();
    GameState& s = *g.state;
    s.Side = 1;
    c.mark(s, 16);
    BuildEligibleSkaterList(g.game);
    EXPECT_EQ(s.SkaterEligible(16), c.eligible) << c.name;
    EXPECT_EQ(s.SkaterEligible(17), 1) << c.name;
  }
}

TEST(BuildEligibleSkaterList, BlowOutRestsTopPlayers) {
  for (int d : {3, 2}) {
    ShiftsGame g("rest-" + std::to_string(d));
    g.Start();
    GameState& s = *g.state;
    s.Period = 3;
    s.ClockSeconds = 80;
    s.Score(1) = d;
    PlayerRecord& star = s.SidePlayers(1, 11);
    star.Stats(1).GP = 80;
    star.Stats(1).TOI = 80 * 22 * 60;  // 22 minutes a game
    s.Side = 1;
    BuildEligibleSkaterList(g.game);
    EXPECT_EQ(s.SkaterHeldBack(11), d == 3 ? 1 : 0) << d;
  }
}

// What one pass over a side hands out: who may play, who is better kept on
// the bench, which forwards may fill a defence spot, and the list of slots.
struct EligibleOutcome {
  std::vector<int> eligible, heldBack, playsDefence, slots;
  bool operator==(const EligibleOutcome&) const = default;
};

EligibleOutcome PassOver(Game& game) {
  EligibleSkaters list;
  BuildEligibleSkaterList(game, list);
  const GameState& s = game.State;
  EligibleOutcome o;
  for (int slot = 1; slot <= kRosterSlots; ++slot) {
    o.eligible.push_back(s.SkaterEligible(slot));
    o.heldBack.push_back(s.SkaterHeldBack(slot));
    o.playsDefence.push_back(s.PlaysDefence(slot));
  }
  int slots[kRosterSlots];
  o.slots.assign(slots, slots + list.ListSlots(slots));
  return o;
}

// The list is made for each side in turn into one set of tables, which keep
// only the side made last: over seeded situations (manpower, scores, periods,
// penalties, injuries, a forward put into a pair), a side's list made just
// after the other side's reads as the same side's list made again at once,
// and as its list made before the other side's, with no draw between.
TEST(BuildEligibleSkaterList, EachSideReadsItsOwnListWhicheverSideWentBefore) {
  ShiftsGame g("lists-of-both-sides");
  g.Start();
  GameState& s = *g.state;
  std::mt19937 draw(11);
  const auto pick = [&](int n) { return static_cast<int>(draw() % static_cast<unsigned>(n)); };
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE(round);
    s.Skaters(1) = 3 + pick(3);
    s.Skaters(2) = 3 + pick(3);
    s.Score(1) = pick(4);
    s.Score(2) = pick(4);
    s.Period = 1 + pick(2);  // no late rest, whose draws would tell the passes apart
    s.ClockSeconds = 60 + pick(1100);
    for (int side = 1; side <= 2; ++side)
      for (int k = 0; k < 3; ++k) {
        const int slot = 1 + pick(kRosterSlots);
        s.PenaltySeconds(side, slot) = pick(2) == 0 ? 120 : 0;
        s.InjuryState(side, 1 + pick(kRosterSlots)) = pick(4) == 0 ? 2 : 0;
      }
    if (pick(4) == 0) s.PairSlots(1 + pick(6), 1 + pick(2), 1 + pick(2)) = 10 + pick(12);
    const int first = 1 + pick(2);
    const int other = GameState::OtherSide(first);
    s.Side = other;
    const EligibleOutcome before = PassOver(g.game);
    s.Side = first;
    PassOver(g.game);
    const std::uint64_t draws = g.random.Draws();
    s.Side = other;
    const EligibleOutcome afterOther = PassOver(g.game);
    const EligibleOutcome again = PassOver(g.game);
    EXPECT_EQ(g.random.Draws(), draws);
    EXPECT_TRUE(afterOther == again) << "side " << other;
    EXPECT_TRUE(afterOther == before) << "side " << other;
  }
}

// Who plays for the team, and who of them plays defence or goal, is kept from
// shift to shift; each such change, once marked, gives what a pass over the
// changed roster made afresh gives.
TEST(BuildEligibleSkaterList, TheKeptRosterFollowsEveryMarkedChange) {
  struct Case {
    const char* name;
    void (*change)(GameState&);
  };
  const Case cases[] = {
      {"a forward moved to another team", [](GameState& s) { s.SidePlayers(1, 15).Team = 6; }},
      {"a forward who now plays goal", [](GameState& s) { s.SidePlayers(1, 15).Position(5) = 1; }},
      {"a forward who now plays defence", [](GameState& s) { s.SidePlayers(1, 15).Position(4) = 1; }},
      {"a defenceman of a pair who now plays up front", [](GameState& s) { s.SidePlayers(1, 3).Position(4) = 0; }},
      {"a forward who now plays defence on the power play", [](GameState& s) { s.SidePlayers(1, 15).PPDDepth = 1; }},
      {"a player of the team in an empty slot",
       [](GameState& s) {
         s.SidePlayers(1, 30) = s.SidePlayers(1, 12);
         s.Energy(1, 30) = 100;
         s.AvailableToday(1, 30) = 1;
         s.Unavailable(1, 30) = 0;
         s.InjuryState(1, 30) = 0;
       }},
  };
  // A power play with five rested forwards, one of whom never plays on it: one
  // rested forward fewer and that preference gives way.
  const auto setUp = [](ShiftsGame& g) {
    g.Start();
    GameState& s = *g.state;
    s.SidePlayers(1, 11).NeverPP = 1;
    s.WatchRoster(1);  // the start has read the roster already
    s.Skaters(1) = 5;
    s.Skaters(2) = 4;
    for (int slot = 16; slot <= 24; ++slot) s.Energy(1, slot) = 75;
    s.Side = 1;
  };
  for (const Case& c : cases) {
    ShiftsGame kept(std::string("kept-roster-") + c.name);
    setUp(kept);
    const EligibleOutcome before = PassOver(kept.game);
    c.change(*kept.state);
    kept.state->WatchRoster(1);
    ShiftsGame fresh(std::string("fresh-roster-") + c.name);
    setUp(fresh);
    c.change(*fresh.state);
    fresh.state->WatchRoster(1);  // the start has read the roster already
    const EligibleOutcome expected = PassOver(fresh.game);
    EXPECT_NE(expected, before) << c.name;
    EXPECT_EQ(PassOver(kept.game), expected) << c.name;
  }
}

#ifdef KVX_CHECK_WATCHES
// In the checking build a roster changed without WatchRoster stops the program
// at the next pass instead of leaving the kept roster stale.
TEST(BuildEligibleSkaterListDeathTest, AnUnmarkedRosterChangeIsCaught) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  struct Case {
    const char* name;
    void (*change)(PlayerRecord&);  // a writer that forgot the mark
  };
  const Case cases[] = {
      {"moved to another team", [](PlayerRecord& p) { p.Team = 6; }},
      {"never on the power play", [](PlayerRecord& p) { p.NeverPP = 1; }},
      {"never on the penalty kill", [](PlayerRecord& p) { p.NeverPK = 1; }},
      {"never late with a lead", [](PlayerRecord& p) { p.NeverLateWithLead = 1; }},
  };
  for (const Case& c : cases) {
    EXPECT_DEATH(
        {
          ShiftsGame g(std::string("unmarked-roster-") + c.name);
          g.Start();
          g.state->Side = 1;
          BuildEligibleSkaterList(g.game);
          c.change(g.state->SidePlayers(1, 15));
          BuildEligibleSkaterList(g.game);
        },
        "roster changed without WatchRoster")
        << c.name;
  }
}
#endif

// A side after one play: the clock has charged the skaters on the ice and left
// the rest of the team at full rest, out of its watch. Returns a rested
// forward, or 0.
int AfterOnePlay(ShiftsGame& g) {
  g.Start();
  GameState& s = *g.state;
  s.PlayTime = 20;
  AccountPlayTimeAndFatigue(g.game, s.ClockSeconds - 20);
  s.Side = 1;
  for (int slot = 1; slot <= kRosterSlots; ++slot) {
    const PlayerRecord& p = s.SidePlayers(1, slot);
    if (p.Team == s.SideTeam(1) && p.Position(4) != 1 && p.Position(5) != 1 && !IsOnIce(s, 1, slot) &&
        (s.FatigueWatch[1] >> slot & 1) == 0)
      return slot;
  }
  return 0;
}

// The players the clock leaves at full rest are not read one by one: their
// energy stands at their stamina. After each write that takes one of them out
// of rest, marked as the clock asks, and after the clock rests him again, a
// pass gives what a pass reading every energy afresh gives.
TEST(BuildEligibleSkaterList, PlayersAtRestFollowTheFatigueMarks) {
  struct Case {
    const char* name;
    void (*write)(GameState&, int slot);
    bool clockAgain;  // the clock runs once more before the pass
    int heldBack;     // of the rested forward
  };
  const Case cases[] = {
      {"nothing written", [](GameState&, int) {}, false, 0},
      {"tired by a writer",
       [](GameState& s, int slot) {
         s.Energy(1, slot) = 60;
         s.WatchEnergy(1, slot);
       },
       false, 1},
      {"a low stamina, at rest again",
       [](GameState& s, int slot) {
         s.Stamina(1, slot) = 65;
         s.Energy(1, slot) = 65;
         s.WatchRoster(1);
         s.WatchFatigue(1, slot);
       },
       true, 1},
  };
  for (const Case& c : cases) {
    ShiftsGame g(std::string("at-rest-") + c.name);
    const int slot = AfterOnePlay(g);
    ASSERT_NE(slot, 0) << c.name;
    GameState& s = *g.state;
    c.write(s, slot);
    if (c.clockAgain) {
      AccountPlayTimeAndFatigue(g.game, s.ClockSeconds - 20);
      ASSERT_EQ(s.FatigueWatch[1] >> slot & 1, 0u) << c.name << ": the clock rests him again";
    }
    const EligibleOutcome kept = PassOver(g.game);
    EXPECT_EQ(kept.heldBack[static_cast<std::size_t>(slot - 1)], c.heldBack) << c.name;
    s.WatchAllFatigue();  // every energy read afresh
    EXPECT_EQ(PassOver(g.game), kept) << c.name;
  }
}

// Of the players the clock watches, the list reads only the energies the
// clock noted as possibly under 70, and drops a note it finds untrue. A
// player on the ice tired under 70 after the list dropped his note (over his
// expected shift, a skater's or a goalie's, or capped by a long shift under a
// high expected one) must be held back as a pass reading every energy afresh
// holds him.
TEST(BuildEligibleSkaterList, TheClockNotesEveryEnergyItTakesUnder70) {
  struct Case {
    const char* name;
    bool goalie;
    long expected, load;  // his expected shift and his shift load before the play
  };
  const Case cases[] = {
      {"over his expected shift", false, 90, 200},
      {"a goalie over his expected shift", true, 90, 200},
      {"capped under a high expected shift", false, 400, 300},
  };
  for (const Case& c : cases) {
    ShiftsGame g(std::string("tired-") + c.name);
    ASSERT_NE(AfterOnePlay(g), 0) << c.name;
    GameState& s = *g.state;
    int slot = 0;  // the first player on the ice of the case's kind
    for (int k = 6; k >= 1; --k)
      if (const int at = s.OnIce(1, k); at != 0 && (s.SidePlayers(1, at).Position(5) == 1) == c.goalie) slot = at;
    ASSERT_NE(slot, 0) << c.name;
    PassOver(g.game);  // every watched energy read: the notes of those at 70 or above dropped
    s.ExpectedShift(1, slot) = c.expected;
    s.ShiftLoad(1, slot) = c.load;
    s.WatchFatigue(1, slot);
    s.WatchRoster(1);  // a new expected shift, marked as the team load marks it
    AccountPlayTimeAndFatigue(g.game, s.ClockSeconds - 20);
    ASSERT_LT(s.Energy(1, slot), 70) << c.name;
    const EligibleOutcome kept = PassOver(g.game);
    EXPECT_EQ(kept.heldBack[static_cast<std::size_t>(slot - 1)], 1) << c.name;
    s.WatchAllFatigue();  // every energy read afresh
    EXPECT_EQ(PassOver(g.game), kept) << c.name;
  }
}

// A special-team preference keeps its player off while enough players of his
// position are rested and gives way when too few are. After one play most of
// the team is at rest, so the count comes mostly from the roster's rest bits;
// then players are tired as a writer marks them, and the result must be what a
// pass reading every energy afresh gives.
TEST(BuildEligibleSkaterList, PreferencesGiveWayWhenTooFewAreRested) {
  struct Case {
    const char* name;
    bool defence;  // the preference's player, and those counted, are defencemen
    int bar;       // rested players of his position the preference needs
    void (*situation)(GameState&, PlayerRecord&);
  };
  const Case cases[] = {
      {"power play", false, 5,
       [](GameState& s, PlayerRecord& p) {
         p.NeverPP = 1;
         s.Skaters(1) = 5;
         s.Skaters(2) = 4;
       }},
      {"short-handed", true, 3,
       [](GameState& s, PlayerRecord& p) {
         p.NeverPK = 1;
         s.Skaters(1) = 4;
         s.Skaters(2) = 5;
       }},
      {"late with a lead", false, 5,
       [](GameState& s, PlayerRecord& p) {
         p.NeverLateWithLead = 1;
         s.Period = 3;
         s.ClockSeconds = 200;
         s.Score(1) = 1;
       }},
  };
  for (const Case& c : cases) {
    ShiftsGame g(std::string("few-rested-") + c.name);
    ASSERT_NE(AfterOnePlay(g), 0) << c.name;
    GameState& s = *g.state;
    std::vector<int> group;  // the side's players of the position
    for (int slot = 1; slot <= kRosterSlots; ++slot) {
      const PlayerRecord& p = s.SidePlayers(1, slot);
      if (p.Team == s.SideTeam(1) && p.Position(5) != 1 && (p.Position(4) == 1) == c.defence) group.push_back(slot);
    }
    ASSERT_GT(static_cast<int>(group.size()), c.bar) << c.name;
    const int marked = group[0];
    c.situation(s, s.SidePlayers(1, marked));
    s.WatchRoster(1);
    const auto heldBack = [&] { return PassOver(g.game).heldBack[static_cast<std::size_t>(marked - 1)]; };
    EXPECT_EQ(heldBack(), 1) << c.name;
    // Exactly bar rested, the last of them counted from his energy read afresh
    // (marked as written, at 90) rather than from the rest bits: still held.
    for (std::size_t k = static_cast<std::size_t>(c.bar) - 1; k < group.size(); ++k) {
      s.Energy(1, group[k]) = k + 1 == static_cast<std::size_t>(c.bar) ? 90 : 75;
      s.WatchFatigue(1, group[k]);
    }
    EXPECT_EQ(heldBack(), 1) << c.name << ": exactly enough rested";
    // All but bar - 2 others tired: with him, too few are rested.
    for (std::size_t k = static_cast<std::size_t>(c.bar) - 1; k < group.size(); ++k) {
      s.Energy(1, group[k]) = 75;
      s.WatchFatigue(1, group[k]);
    }
    const EligibleOutcome kept = PassOver(g.game);
    EXPECT_EQ(kept.heldBack[static_cast<std::size_t>(marked - 1)], 0) << c.name;
    s.WatchAllFatigue();  // every energy read afresh
    EXPECT_EQ(PassOver(g.game), kept) << c.name;
  }
}

#ifdef KVX_CHECK_WATCHES
// In the checking build the energy of a player at rest written without
// WatchFatigue stops the program at the next pass.
TEST(BuildEligibleSkaterListDeathTest, AnUnmarkedEnergyOfAPlayerAtRestIsCaught) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        ShiftsGame g("unmarked-energy");
        const int slot = AfterOnePlay(g);
        g.state->Energy(1, slot) = 60;  // a writer that forgot the mark
        BuildEligibleSkaterList(g.game);
      },
      "energy of a player at rest changed without WatchFatigue");
}
#endif

// Every table the marks are worked out from counts as written throughout, so
// the next pass works every player's marks out afresh.
void NoteEverySlot(GameState& s) {
  for (SlotWatched<int>* t : {&s.Unavailable, &s.AvailableToday, &s.InjuryState, &s.PenaltySeconds, &s.PenaltyFlag2,
                              &s.MisconductSeconds, &s.MisconductFlag})
    *t = SlotWatched<int>(*t);
}

// What bars a player or keeps him out of the rest count is kept per side from
// shift to shift and worked out again only for the slots written since: after
// each step (a mark put on, taken off, a table emptied as a faceoff empties it)
// a kept pass gives what a pass that works every player out afresh gives.
TEST(BuildEligibleSkaterList, TheKeptMarksFollowEveryWrite) {
  using Step = void (*)(GameState&);
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  const Case cases[] = {
      {"a penalty, then served", {[](GameState& s) { s.PenaltySeconds(1, 16) = 120; },
                                  [](GameState& s) { s.PenaltySeconds(1, 16) = 0; }}},
      {"a defenceman's misconduct", {[](GameState& s) { s.MisconductSeconds(1, 4) = 600; }}},
      {"a game misconduct", {[](GameState& s) { s.MisconductFlag(1, 17) = 1; }}},
      {"the penalty-over mark, emptied at a faceoff",
       {[](GameState& s) { s.PenaltyFlag2(1, 16) = 1; }, [](GameState& s) { s.PenaltyFlag2.Fill(0); }}},
      {"the penalty-over mark through a column", {[](GameState& s) { ColumnOf(s.PenaltyFlag2, 1)[18] = 1; }}},
      {"hurt in the game, then back",
       {[](GameState& s) { s.InjuryState(1, 18) = 99; }, [](GameState& s) { s.InjuryState(1, 18) = 0; }}},
      {"unavailable", {[](GameState& s) { s.Unavailable(1, 19) = 1; }}},
      {"not available today, then the table filled again",
       {[](GameState& s) { s.AvailableToday(1, 19) = 0; }, [](GameState& s) { s.AvailableToday.Fill(1); }}},
      {"hurt for months, on the roster",
       {[](GameState& s) {
         s.SidePlayers(1, 20).InjuredUntilMonth = 3;
         s.WatchRoster(1);
       }}},
  };
  // Tired forwards, so that a rested skater barred changes who is held back.
  const auto setUp = [](ShiftsGame& g) {
    g.Start();
    GameState& s = *g.state;
    for (int slot = 15; slot <= 24; ++slot) s.Energy(1, slot) = 75;
    s.Side = 1;
  };
  for (const Case& c : cases) {
    ShiftsGame kept(std::string("kept-marks-") + c.name);
    setUp(kept);
    const EligibleOutcome before = PassOver(kept.game);
    for (std::size_t n = 1; n <= c.steps.size(); ++n) {
      ShiftsGame fresh(std::string("fresh-marks-") + c.name);
      setUp(fresh);
      for (std::size_t i = 0; i < n; ++i) c.steps[i](*fresh.state);
      NoteEverySlot(*fresh.state);
      const EligibleOutcome expected = PassOver(fresh.game);
      if (n == 1) {
        EXPECT_NE(expected, before) << c.name;
      }
      c.steps[n - 1](*kept.state);
      EXPECT_EQ(PassOver(kept.game), expected) << c.name << ", step " << n;
    }
  }
}

// The three tables of the list are rewritten only where they change, so what a
// pass hands out must not depend on the pass before it: another side's list, a
// list made while no game runs, or none at all for a side out of range.
TEST(BuildEligibleSkaterList, APassLeavesNothingOfTheListBefore) {
  const auto setUp = [](ShiftsGame& g) {
    g.Start();
    GameState& s = *g.state;
    s.PenaltySeconds(1, 16) = 120;
    s.MisconductSeconds(2, 17) = 600;
    for (int slot = 11; slot <= 20; ++slot) s.Energy(2, slot) = 50;  // held back
  };
  ShiftsGame fresh("list-fresh");
  setUp(fresh);
  fresh.state->Side = 1;
  const EligibleOutcome expected = PassOver(fresh.game);

  ShiftsGame g("list-after-others");
  setUp(g);
  GameState& s = *g.state;
  s.Side = 2;
  const EligibleOutcome other = PassOver(g.game);
  EXPECT_NE(other, expected);
  s.Side = 1;
  EXPECT_EQ(PassOver(g.game), expected) << "after the other side";
  s.Side = 0;
  const EligibleOutcome none = PassOver(g.game);
  EXPECT_EQ(none.slots, std::vector<int>{});
  EXPECT_EQ(none.eligible, std::vector<int>(kRosterSlots, 0));
  EXPECT_EQ(none.playsDefence, std::vector<int>(kRosterSlots, 0));
  s.Side = 2;
  s.GameInProgress = "N";
  EXPECT_EQ(PassOver(g.game).heldBack, std::vector<int>(kRosterSlots, 0)) << "no game running";
  s.GameInProgress = "Y";
  s.Side = 1;
  EXPECT_EQ(PassOver(g.game), expected) << "after a list out of range and one out of a game";
}

#ifdef KVX_CHECK_WATCHES
// In the checking build a mark written past the notes (a writable reference
// kept from an earlier access) stops the program at the next pass.
TEST(BuildEligibleSkaterListDeathTest, AMarkWrittenPastTheNotesIsCaught) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        ShiftsGame g("unnoted-mark");
        g.Start();
        g.state->Side = 1;
        int& seconds = g.state->PenaltySeconds(1, 16);
        BuildEligibleSkaterList(g.game);
        seconds = 120;
        BuildEligibleSkaterList(g.game);
      },
      "player marks changed without a note");
}
#endif

TEST(FillEmptyOnIceSlots, FillsOnlyThePositionsOfEachState) {
  struct Case {
    int boxed;  // side 1 penalties
    int filled[6];
  };
  const Case cases[] = {{1, {1, 0, 1, 1, 1}}, {2, {0, 1, 0, 1, 1}}};
  for (const Case& c : cases) {
    ShiftsGame g("fill-empty-" + std::to_string(c.boxed));
    g.Start();
    GameState& s = *g.state;
    s.CurrentPlayState = "NEUTRAL-ZONE";
    s.ClockSeconds = 800;
    for (int k = 0; k < c.boxed; ++k) {
      s.InBox(1, 20 + k) = 1;
      s.PenaltySeconds(1, 20 + k) = 100;
    }
    UpdateManpowerState(g.game);
    for (int p = 1; p <= 5; ++p) s.OnIce(1, p) = 0;
    s.Side = 2;
    FillEmptyOnIceSlots(g.game);
    EXPECT_EQ(s.Side, 2);
    EXPECT_TRUE(g.OnIceIsSound(1));
    for (int p = 1; p <= 5; ++p) EXPECT_EQ(s.OnIce(1, p) != 0, c.filled[p - 1] == 1) << c.boxed << " position " << p;
    // The centre goes to a centre, the defence to defencemen.
    if (s.OnIce(1, 2) != 0) {
      EXPECT_EQ(s.SidePlayers(1, s.OnIce(1, 2)).Position(2), 1);
    }
    EXPECT_EQ(s.SidePlayers(1, s.OnIce(1, 4)).Position(4), 1);
  }
}

TEST(ChooseExtraAttacker, NeverExtraAttackerOnlyLosesItsDepth) {
  ShiftsGame g("extra-attacker");
  g.Start();
  GameState& s = *g.state;
  for (int slot = 1; slot <= kRosterSlots; ++slot) s.SidePlayers(1, slot).NeverXA = 1;
  s.GoaliePulled(1) = 1;
  s.Side = 1;
  ChooseExtraAttacker(g.game);
  const int chosen = s.OnIce(1, 6);
  ASSERT_NE(chosen, 0);
  EXPECT_EQ(s.SidePlayers(1, chosen).Position(4) + s.SidePlayers(1, chosen).Position(5), 0);  // a forward
  // Only defencemen left, all marked: nobody.
  g.ThinRoster(1, {1, 3, 4, 5, 6, 7, 8});
  for (int p = 1; p <= 5; ++p) s.OnIce(1, p) = 0;
  ChooseExtraAttacker(g.game);
  EXPECT_EQ(s.OnIce(1, 6), 0);
}

}  // namespace
}  // namespace kvx
