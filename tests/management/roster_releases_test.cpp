// Releasing players down to the league's roster size.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "coaching/Autofill.h"
#include "fixtures/LeagueFixture.h"
#include "league/HistoricalTables.h"
#include "league/LoadTeam.h"
#include "league/TeamStore.h"
#include "management/RosterReleases.h"
#include "platform/files/RecordFile.h"

namespace kvx {
namespace {

// A hand-made team 5 on side 1: goalies first, then skaters, each with the real
// ice time given.
struct HandMadeTeam {
  std::unique_ptr<LeagueData> league = NewLeagueData();
  std::unique_ptr<GameSides> sides = std::make_unique<GameSides>();
  HostPaths files;
  RandomState random{11};
  // Goalies take slots 1 up to the number of goalieToi entries and skaters follow, so skater k
  // sits in slot goalies + k + 1. The side, team number and side team are set first because the
  // release works on that side of the league's team 5.
  HandMadeTeam(const std::vector<int>& goalieToi, int skaters) {
    sides->Side = 1;
    sides->TeamNo = 5;
    sides->SideTeam(1) = 5;
    int slot = 0;
    for (int toi : goalieToi) Add(++slot, 5, toi);
    // Positions cycle through 1 to 4, so no skater is a goalie (5). Since 7 shares no factor with
    // the skater counts used below (20, 22, 23, 30), the ice times are all different and the
    // release order has no ties.
    for (int k = 0; k < skaters; ++k) Add(++slot, 1 + k % 4, 1000 + 100 * ((k * 7) % skaters));
  }
  void Add(int slot, int position, int toi) {
    PlayerRecord& p = sides->SidePlayers(1, slot);
    p.Team = 5;
    p.Position(position) = 1;
    p.Stats(1).TOI = toi;
    // The roster entry must be nonzero, here 101 for slot 1, or the later check that a release
    // clears it to 0 would prove nothing.
    league->Teams(5).Roster(slot) = static_cast<std::int16_t>(100 + slot);
  }
};

// The returned slots are compared in order, least ice time first. In the first case, 4 goalies +
// 22 skaters = 26, so three go: the goalie with 0, then skater 0 (1000, slot 5) and skater 19 (7 x
// 19 = 133, mod 22 = 1, so 1100, slot 24). In the second, goalies with far less ice time than any
// skater still stay.
TEST(ReleasePlayersToRosterLimit, LeastIceTimeGoesWhileEnoughGoaliesStay) {
  struct Case {
    const char* name;
    std::vector<int> goalieToi;
    int skaters;
    int limit;
    std::vector<int> released;
  };
  // Skater k (slot goalies + k + 1) plays 1000 + 100 x ((7k) mod n): the least
  // are k = 0 and, with 22 skaters k = 19, with 23 skaters k = 10.
  const Case cases[] = {
      {"26 players to 23: a fourth goalie competes, then the skaters", {0, 1, 2, 3}, 22, 23, {1, 5, 24}},
      {"three goalies of 26 are all kept", {0, 1, 2}, 23, 24, {4, 14}},
      {"no limit", {0, 1}, 30, 0, {}},
      {"already within the limit", {0, 1}, 20, 23, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HandMadeTeam t(c.goalieToi, c.skaters);
    t.league->Rules.RosterLimitFULL = static_cast<std::uint8_t>(c.limit);
    const std::vector<int> released = ReleasePlayersToRosterLimit(t.files, *t.league, *t.sides, t.random);
    EXPECT_EQ(released, c.released);
    for (int slot : c.released) {
      EXPECT_EQ(t.sides->SidePlayers(1, slot).Team, 999);
      EXPECT_EQ(t.league->Teams(5).Roster(slot), 0);
    }
    // Counting who remains on team 5 catches a release missing from the returned list: 26 less 3
    // must leave 23.
    int left = 0;
    for (int slot = 1; slot <= kRosterSlots; ++slot)
      if (t.sides->SidePlayers(1, slot).Team == 5) ++left;
    EXPECT_EQ(left, static_cast<int>(c.goalieToi.size()) + c.skaters - static_cast<int>(c.released.size()));
  }
}

TEST(ReleasePlayersToRosterLimit, ReleasedPlayerIsWrittenAsAFreeAgent) {
  test::LeagueFixture fixture("roster-releases");
  LeagueData& league = fixture.League();
  LoadAllTeams(fixture.Files(), league);
  auto sides = std::make_unique<GameSides>();
  RandomState random(5);
  HistoricalTables tables;
  CoachingTeamLoadServices services;
  sides->Side = 1;
  sides->TeamNo = 1;
  sides->SideTeam(1) = 1;
  LoadTeam(fixture.Files(), league, *sides, random, tables, services);
  league.Rules.RosterLimitFULL = 23;
  const std::vector<int> released = ReleasePlayersToRosterLimit(fixture.Files(), league, *sides, random);
  ASSERT_EQ(released.size(), 1u);
  const int slot = released[0];
  // The released player's record stays in its slot with his name, number and statistics, and the
  // checks below rely on that. His team is no longer 1, so the loop does not compare him with
  // himself.
  const PlayerRecord& gone = sides->SidePlayers(1, slot);
  for (int k = 1; k <= kRosterSlots; ++k) {
    const PlayerRecord& p = sides->SidePlayers(1, k);
    if (p.Team == 1 && p.Position(5) != 1) {
      EXPECT_GE(p.Stats(1).TOI, gone.Stats(1).TOI) << k;
    }
  }
  // The file is opened after the release, so the record read by player number is what the release
  // stored. The matching last name shows that the right record was rewritten.
  const RecordFile players(fixture.Path("RKPLAYER"), kPlayerRecordLength);
  const PlayerRecord onFile = players.Get<PlayerRecord>(gone.PlayerNumber);
  EXPECT_EQ(onFile.Team, 999);
  EXPECT_EQ(onFile.LastName.Text(), gone.LastName.Text());
  EXPECT_EQ(league.Teams(1).Roster(slot), 0);
}

}  // namespace
}  // namespace kvx
