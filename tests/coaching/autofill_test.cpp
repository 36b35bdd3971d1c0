/*
 * Checks the autofill of forward lines, defence pairs, depth charts and shootout orders on small
 * teams built in memory, without league files. Each test adds players to an AutofillTeam, sets the
 * few ratings or marks that matter, runs one or more autofill routines and reads back unit codes
 * or chart ranks. Slots are handed out in the order of the Add calls, so expected slot numbers and
 * ties depend on that order. The last test reaches the same routines through the team-load
 * interface.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "coaching/Autofill.h"
#include "league/LeagueState.h"

namespace kvx {
namespace {

constexpr int kTeam = 5;
using Chart = std::uint8_t PlayerRecord::*;

// A team of side 1 built in memory: players added one by one.
struct AutofillTeam {
  std::unique_ptr<LeagueData> league = NewLeagueData();
  std::unique_ptr<GameSides> sides = std::make_unique<GameSides>();
  // The next free slot, and so one past the last player added.
  int next = 1;

  AutofillTeam() {
    sides->Side = 1;
    sides->TeamNo = kTeam;
    sides->SideTeam(1) = kTeam;
  }
  // Adds a player with one position flag (1 LW .. 5 G); returns his slot.
  int Add(int position, int offense = 50, double minutes = 18) {
    const int slot = next++;
    PlayerRecord& p = sides->SidePlayers(1, slot);
    p.Team = kTeam;
    p.Year = 2015;
    p.Position(position) = 1;
    p.Offense = static_cast<std::uint8_t>(offense);
    p.Defense = 50;
    p.Goalie = position == 5 ? 80 : 0;
    p.Stats(1).GP = 80;
    // Average minutes a game; with the 80 games above, the default 18 make 1440 minutes, from
    // which per-60 rates can be worked out by hand.
    sides->RealRates(1, 1, slot) = minutes;
    return slot;
  }
  PlayerRecord& P(int slot) { return sides->SidePlayers(1, slot); }
  // Returns the lowest slot that holds the code in side 1's unit, or 0 when the place is empty; a
  // second holder of the same place would go unnoticed.
  int Holder(int unit, int code, bool defence = false) {
    for (int slot = 1; slot <= kRosterSlots; ++slot)
      if ((defence ? sides->DefenseUnits(unit, 1, slot) : sides->ForwardUnits(unit, 1, slot)) == code) return slot;
    return 0;
  }
};

// Slots 1 to 3 are the centres and 4 to 11 the wings, so one centre is missing for four full
// lines, and no wing may be moved to the middle to hide that.
TEST(AutofillForwardLines, ThreeCentresLeaveTheFourthCentreEmpty) {
  AutofillTeam t;
  for (int i = 0; i < 3; ++i) t.Add(2);
  for (int i = 0; i < 4; ++i) t.Add(1), t.Add(3);
  t.sides->AllowInactive = 1;
  AutofillForwardLines(*t.league, *t.sides);
  EXPECT_EQ(t.Holder(4, 2), 0);
  EXPECT_NE(t.Holder(4, 1), 0);
  EXPECT_NE(t.Holder(4, 3), 0);
  // Running it again changes nothing.
  const auto before = t.sides->ForwardUnitsStore;
  // The second run starts from the codes of the first, so this also shows that a filled place is
  // not reshuffled. Slots up to 20 cover all eleven players.
  AutofillForwardLines(*t.league, *t.sides);
  for (int u = 1; u <= 30; ++u)
    for (int slot = 1; slot <= 20; ++slot) EXPECT_EQ(t.sides->ForwardUnits(u, 1, slot), before(u)(1, slot));
}

TEST(AutofillForwardLines, SideRuleDepthAndSpecialTeams) {
  AutofillTeam t;
  const int rightMinded = t.Add(1);
  t.P(rightMinded).LWDepth = 10;
  t.P(rightMinded).PreferredSide = 2;  // (10000 + 100) x 0.1 = 1010
  const int natural = t.Add(1);
  t.P(natural).LWDepth = 2;  // 2100
  const int fast = t.Add(1, 95);  // penalty killer with Offense 95: quartered
  t.P(fast).PenaltyKill = 3;
  const int steady = t.Add(1, 60);
  t.P(steady).PenaltyKill = 2;
  t.Add(2), t.Add(2), t.Add(3), t.Add(3);
  AutofillForwardLines(*t.league, *t.sides);
  // The better depth rank loses here: 10 on the wrong side is worth 1010, while 2 on the natural
  // side is worth 2100.
  EXPECT_EQ(t.Holder(1, 1), natural);
  EXPECT_EQ(t.Holder(11, 1), steady);  // 300 x 0.25 = 75 below 200 + 100
  // A player in power-play unit 7 never goes to unit 8.
  for (int pos = 1; pos <= 3; ++pos) {
    const int inSeven = t.Holder(7, pos);
    // Without a real holder the next check would read slot 0 and prove nothing about the player.
    ASSERT_NE(inSeven, 0);
    EXPECT_EQ(t.sides->ForwardUnits(8, 1, inSeven), 0);
  }
  // The three-man even units take the wings of the four-man units.
  EXPECT_EQ(t.Holder(22, 1), t.Holder(20, 1));
  EXPECT_EQ(t.Holder(23, 3), t.Holder(21, 3));
  // Slots are never negative, so a sum of 0 means that all three forward places are empty.
  for (int u : {5, 6, 9, 10, 13, 14, 19}) EXPECT_EQ(t.Holder(u, 1) + t.Holder(u, 2) + t.Holder(u, 3), 0) << u;
}

TEST(AutofillLines, UnavailablePlayersDuringAGameAndTheOrders) {
  AutofillTeam t;
  const int hurt = t.Add(2, 90);
  t.P(hurt).CDepth = 10;
  // The injured centre has the best Offense and the top depth rank, so only his unavailability can
  // keep him out of the units.
  t.sides->Unavailable(1, hurt) = 1;
  t.sides->AllowInactive = 1;
  t.sides->GameInProgress = "Y";
  t.Add(2), t.Add(1), t.Add(3), t.Add(4), t.Add(4);
  const int goalie = t.Add(5, 0);
  AutofillAllLines(*t.league, *t.sides);
  for (int u = 1; u <= 30; ++u) EXPECT_EQ(t.sides->ForwardUnits(u, 1, hurt), 0) << u;
  // The goalie stays out of both orders, though nothing makes him unavailable.
  EXPECT_EQ(t.P(goalie).XADepth, 0);
  EXPECT_EQ(t.P(goalie).ShootoutOrder, 0);
  // Outside a game, with AllowInactive, he may be placed; the orders count down from 15.
  t.sides->GameInProgress = "N";
  for (int u = 1; u <= 30; ++u) t.sides->ForwardUnitsStore(u).Fill(0);  // existing places are kept: start empty
  AutofillAllLines(*t.league, *t.sides);
  EXPECT_EQ(t.Holder(1, 2), hurt);
  EXPECT_EQ(t.P(hurt).XADepth, 15);
  EXPECT_EQ(t.P(hurt).ShootoutOrder, 15);
}

// Faceoffs are counted per 60 minutes: 100 won and 140 lost are 240 in 1440 minutes, or 10 an
// hour.
TEST(AutofillDepth, ChartsFromRatingsAndUsage) {
  AutofillTeam t;
  const int pureCentre = t.Add(2, 60);
  const int wingCentre = t.Add(2, 70);
  t.P(wingCentre).Position(1) = 1;
  t.P(wingCentre).Stats(1).FOW = 100;  // 10 faceoffs per 60 minutes: x 0.5
  t.P(wingCentre).Stats(1).FOL = 140;
  const int rarelyPlays = t.Add(2, 99, 5);  // 5 minutes a game: factor -0.04
  const int d1 = t.Add(4, 40);
  const int d2 = t.Add(4, 60);
  AutofillEvenStrengthDepth(*t.league, *t.sides);
  AutofillDefenseDepth(*t.league, *t.sides);
  AutofillGoalieDepth(*t.league, *t.sides);
  EXPECT_EQ(t.P(pureCentre).CDepth, 10);
  // Halved as a centre, he falls behind the pure centre in spite of Offense 70 against 60; on the
  // left wing, where he is the only candidate, he still ranks first.
  EXPECT_EQ(t.P(wingCentre).CDepth, 9);
  // A negative factor leaves him off the chart altogether, though his Offense of 99 is the
  // highest.
  EXPECT_EQ(t.P(rarelyPlays).CDepth, 0);
  EXPECT_EQ(t.P(wingCentre).LWDepth, 10);
  EXPECT_EQ(t.P(d2).DDepth, 10);
  EXPECT_EQ(t.P(d1).DDepth, 9);
  for (int slot = 1; slot < t.next; ++slot) EXPECT_EQ(t.P(slot).GDepth, 0);  // no goalie, empty chart
}

TEST(AutofillDepth, SpecialTeamsAndDesignations) {
  AutofillTeam t;
  const int a = t.Add(1, 80);
  const int b = t.Add(1, 60);
  // The designation outweighs the 20 points of Offense that b gives away, and lower case is
  // accepted.
  t.sides->ImportedPKValues(1, b) = "pp1";
  t.sides->ImportedPKValues(1, a) = "XYZ";  // not a designation: adds nothing
  const int killer = t.Add(4, 30);
  t.P(killer).PenaltyKill = 3;
  const int other = t.Add(4, 70);
  t.P(other).PenaltyKill = 1;
  const int goalie = t.Add(5);
  AutofillPowerPlayDepth(*t.league, *t.sides);
  AutofillPenaltyKillDepth(*t.league, *t.sides);
  EXPECT_EQ(t.P(b).PPLWDepth, 10);
  EXPECT_EQ(t.P(a).PPLWDepth, 9);
  EXPECT_EQ(t.P(other).PPDDepth, 10);  // by Offense
  // A defenceman can head this chart: PenaltyKill 3 beats 1, although his Offense is only 30
  // against 70.
  EXPECT_EQ(t.P(killer).PKRWDepth, 10);
  EXPECT_EQ(t.P(goalie).PKLWDepth, 0);
}

// Imported even-strength designations order equal players: 1 > 2 > 3 > 4 = the
// bare letter; any other text adds nothing; a wing also counts an "F" designation.
TEST(AutofillDepth, EvenStrengthDesignationsOrderEqualPlayers) {
  struct Case {
    int position;
    Chart chart;
    std::vector<const char*> designations;  // by slot
    std::vector<int> ranks;                 // expected, by slot
  };
  // In the first case " c1 " takes 10, then C2, C3 and c4 follow down to 7, the bare C gets 6, and
  // C5, CC and L1 add nothing and go by slot: 5, 4, 3. Case and surrounding spaces do not count.
  const Case cases[] = {
      {2, &PlayerRecord::CDepth, {"C5", "c4", " c1 ", "C", "CC", "C3", "C2", "L1"}, {5, 7, 10, 6, 4, 8, 9, 3}},
      {1, &PlayerRecord::LWDepth, {"L2", "F1", "l", "F", "R1", "C1"}, {9, 10, 8, 7, 6, 5}},
  };
  for (const Case& c : cases) {
    AutofillTeam t;
    for (std::size_t k = 0; k < c.designations.size(); ++k) {
      const int slot = t.Add(c.position);
      // The players are otherwise equal, so the designation and then the slot alone decide the
      // rank.
      t.sides->ImportedLineUsage(1, slot) = c.designations[k];
    }
    AutofillEvenStrengthDepth(*t.league, *t.sides);
    for (std::size_t k = 0; k < c.ranks.size(); ++k)
      EXPECT_EQ(t.P(static_cast<int>(k) + 1).*c.chart, c.ranks[k]) << "position " << c.position << " slot " << k + 1;
  }
}

TEST(CoachingTeamLoadServices, CallsTheRealAutofill) {
  AutofillTeam t;
  t.Add(2), t.Add(1), t.Add(3), t.Add(4), t.Add(4);
  CoachingTeamLoadServices services;
  // Calling through the base class proves that the overrides are the ones a team load would reach.
  TeamLoadServices& load = services;
  load.AutofillEvenStrengthDepth(*t.league, *t.sides);
  t.sides->AllowInactive = 1;
  load.AutofillAllLines(*t.league, *t.sides);
  EXPECT_EQ(t.P(1).CDepth, 10);
  EXPECT_EQ(t.Holder(1, 2), 1);
  // Slots 4 and 5 are equal defencemen, and the lower slot gets the first place of the pair.
  EXPECT_EQ(t.Holder(1, 1, true), 4);
}

}  // namespace
}  // namespace kvx
