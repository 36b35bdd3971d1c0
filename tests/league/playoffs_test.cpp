/*
 * Checks the 9506-byte playoff record, the advancement of winners through its bracket, and its
 * loading and saving. Series 1 to 8 form round one, 9 to 12 round two, 13 and 14 round three, and
 * 15 is the final, whose winner goes to slot 0. Most bracket tests build a record with its markers
 * set, enter teams and wins, and run AdvancePlayoffBracket, which changes the record in place. A
 * second run then shows whether the result is settled or still moves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "LayoutCheck.h"
#include "SeasonFilesFixture.h"
#include "league/Playoffs.h"
#include "platform/files/RecordFile.h"

namespace kvx {
namespace {

TEST(PlayoffRecordLayout, HandBuiltImageReadsAtTheDocumentedOffsets) {
  ExpectContiguousLayout<PlayoffRecord>(9506);
  std::vector<std::uint8_t> image(9506, 0);
  // Elements start at index 0 in this record, so Seed(1) lies at byte 2, and seeds 0 to 16 fill
  // the 34 bytes before SeriesHomeTeam.
  PutLE(image, 0 + 2 * 1, 12, 2);        // Seed(1)
  PutLE(image, 0 + 2 * 16, 288, 2);      // Seed(16)
  PutLE(image, 34 + 2 * 0, 5, 2);        // SeriesHomeTeam(0)
  PutLE(image, 34 + 2 * 15, 6, 2);       // SeriesHomeTeam(15)
  PutLE(image, 66 + 2 * 9, 7, 2);        // SeriesRoadTeam(9)
  PutLE(image, 98 + 2 * 3, -1, 2);       // SeriesReserved(3)
  PutLE(image, 130 + 4, 3, 1);           // SeriesRoadWins(4)
  PutLE(image, 146 + 15, 2, 1);          // SeriesHomeWins(15)
  PutLE(image, 163 + 4, 1, 1);           // SeriesLength(4)
  // Two-index data is addressed by one flat index, series + 16 * (side - 1): series 15 on side 2
  // is element 31.
  PutLE(image, 169 + 15 + 16, 9, 1);     // LastGameScore, series 15 side 2
  PutLE(image, 204 + 1, 4, 1);           // NextGameMonth(1)
  PutLE(image, 220 + 1, 21, 1);          // NextGameDay(1)
  // The flat index again: series 3 in column 2, counted from 0, is 3 + 16 * 2 = 35, which puts the
  // name at 236 + 700 = 936.
  PutText(image, 236 + 20 * (3 + 16 * 2), "BOX7.BOX", 20);               // GameBoxFile(35)
  // Element 127 is series 15 in column 7, the last one: 2796 + 6350 + 50 = 9196, where
  // LastGameMonth begins.
  PutText(image, 2796 + 50 * 127, "Final game", 50);                     // GameResultText(127)
  PutLE(image, 9196 + 15, 6, 1);         // LastGameMonth(15)
  PutLE(image, 9212 + 15, 14, 1);        // LastGameDay(15)
  PutLE(image, 9228 + 127, 10, 1);       // GameMonth(127)
  PutLE(image, 9356 + 127, 30, 1);       // GameDay(127)
  PutLE(image, 9484, 1, 1);
  PutLE(image, 9485, 111, 1);
  PutLE(image, 9487, 22, 1);
  // Unlike the series arrays, this one is indexed by series - 1. Mixing the two conventions would
  // swap the wrong series.
  PutLE(image, 9488 + 14, 1, 1);         // HomeIceSwapped(14): series 15
  PutLE(image, 9504, 199, 1);
  PutLE(image, 9505, 3, 1);

  const PlayoffRecord p = PlayoffRecord::Layout().Decode(image);
  EXPECT_EQ(p.Seed(1), 12);
  EXPECT_EQ(p.Seed(16), 288);
  EXPECT_EQ(p.SeriesHomeTeam(0), 5);
  EXPECT_EQ(p.SeriesHomeTeam(15), 6);
  EXPECT_EQ(p.SeriesRoadTeam(9), 7);
  EXPECT_EQ(p.SeriesReserved(3), -1);
  EXPECT_EQ(p.SeriesRoadWins(4), 3);
  EXPECT_EQ(p.SeriesHomeWins(15), 2);
  EXPECT_EQ(p.SeriesLength(4), 1);
  EXPECT_EQ(p.LastGameScore(31), 9);
  EXPECT_EQ(p.NextGameMonth(1), 4);
  EXPECT_EQ(p.NextGameDay(1), 21);
  EXPECT_EQ(p.GameBoxFile(35).Text(), "BOX7.BOX");
  EXPECT_EQ(p.GameResultText(127).Text(), "Final game");
  EXPECT_EQ(p.LastGameMonth(15), 6);
  EXPECT_EQ(p.LastGameDay(15), 14);
  EXPECT_EQ(p.GameMonth(127), 10);
  EXPECT_EQ(p.GameDay(127), 30);
  EXPECT_EQ(p.ReSeed, 1);
  EXPECT_EQ(p.ReSeedMarker, 111);
  EXPECT_EQ(p.SwapMarker, 22);
  EXPECT_EQ(p.HomeIceSwapped(14), 1);
  EXPECT_EQ(p.BracketMarker, 199);
  EXPECT_EQ(p.TeamsPerBracket, 3);

  // The hand-built image leaves many bytes at zero; this round trip over a pattern covers those as
  // well.
  const std::vector<std::uint8_t> every = PatternImage(9506, 31, 3);
  EXPECT_EQ(PlayoffRecord::Layout().Encode(PlayoffRecord::Layout().Decode(every)), every);
}

TEST(PlayoffBracket, NextAndSisterSeries) {
  // Entry 0 only fills the unused index. Series 15 leads to 0, the champion's slot.
  const int next[16] = {0, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13, 14, 14, 15, 15, 0};
  // A round-one series has the other round-two pairing of its half as sister: series 1 feeds 9 and
  // has 10. From series 9 on there is no alternative, so the sister equals the next series.
  const int sister[16] = {0, 10, 10, 9, 9, 12, 12, 11, 11, 13, 13, 14, 14, 15, 15, 0};
  for (int s = 1; s <= 15; ++s) {
    EXPECT_EQ(NextSeries(s), next[s]) << s;
    EXPECT_EQ(SisterSeries(s), sister[s]) << s;
  }
}

class PlayoffBracketTest : public ::testing::Test {
 protected:
  void SetUp() override {
    league = NewLeagueData();
    // Sixteen teams are enough for one team per seed position. Their season year matches the 2010
    // that the bracket tests pass in.
    for (int t = 1; t <= 16; ++t) {
      league->Teams(t).InUse = 1;
      league->Teams(t).SeasonYear = 2010;
    }
  }
  std::unique_ptr<LeagueData> league;
};

// A bracket whose markers are set, seeded with team k at seed position k.
PlayoffRecord SeededBracket(int reSeed, int teamsPerBracket) {
  PlayoffRecord p;
  for (int k = 1; k <= 16; ++k) p.Seed(k) = static_cast<std::int16_t>(k);
  // The length is the number of wins needed, not of games played: 4 means best of seven. Rounds
  // count from 1, so entry 0 stays unset.
  for (int r = 1; r <= 5; ++r) p.SeriesLength(r) = 4;
  // With these three markers at their final values the load treats the record as initialised and
  // does not replace the ReSeed and TeamsPerBracket values set below.
  p.ReSeedMarker = 111;
  p.SwapMarker = 22;
  p.BracketMarker = 199;
  p.ReSeed = static_cast<std::uint8_t>(reSeed);
  p.TeamsPerBracket = static_cast<std::uint8_t>(teamsPerBracket);
  return p;
}

// Fills one series in the order home, road, home wins, road wins. The win counts default to 0, so
// a call without them also marks the series as not started.
void Series(PlayoffRecord& p, int s, int home, int road, int homeWins = 0, int roadWins = 0) {
  p.SeriesHomeTeam(s) = static_cast<std::int16_t>(home);
  p.SeriesRoadTeam(s) = static_cast<std::int16_t>(road);
  p.SeriesHomeWins(s) = static_cast<std::uint8_t>(homeWins);
  p.SeriesRoadWins(s) = static_cast<std::uint8_t>(roadWins);
}

// The teams one series must hold after the load; 0 stands for an empty slot.
struct Pairing {
  int series;
  int home;
  int road;
};

// One bracket situation. setup builds a fresh record, and expected lists only the series that the
// case is about.
struct BracketCase {
  const char* name;
  std::function<PlayoffRecord()> setup;
  std::vector<Pairing> expected;
  bool stable = true;  // a second load leaves the bracket as it is
};

// A team may appear in several rounds but only once within a round, so the list of seen teams
// starts anew for each range. Empty slots are skipped because several may be open at the same
// time.
void ExpectNoTeamTwiceInARound(const PlayoffRecord& p, const char* name) {
  const int rounds[][2] = {{1, 8}, {9, 12}, {13, 14}, {15, 15}};
  for (const auto& r : rounds) {
    std::vector<int> seen;
    for (int s = r[0]; s <= r[1]; ++s) {
      for (int team : {static_cast<int>(p.SeriesHomeTeam(s)), static_cast<int>(p.SeriesRoadTeam(s))}) {
        if (team == 0) continue;
        EXPECT_EQ(std::count(seen.begin(), seen.end(), team), 0) << name << ": team " << team << " twice";
        seen.push_back(team);
      }
    }
  }
}

TEST_F(PlayoffBracketTest, AdvancementAndReSeedingFollowTheWins) {
  const BracketCase cases[] = {
      {"a road winner of series 1 takes the empty home slot of series 9",
       [] {
         // Team 8 is the road side with 4 wins and NextSeries(1) is 9. Both slots there are empty,
         // so it takes home.
         PlayoffRecord p = SeededBracket(0, 0);
         Series(p, 1, 1, 8, 2, 4);
         return p;
       },
       {{9, 8, 0}, {10, 0, 0}}},
      {"winners of series 1 and 2 meet in series 9, first winner at home without re-seeding",
       [] {
         PlayoffRecord p = SeededBracket(0, 0);
         Series(p, 1, 1, 8, 2, 4);
         Series(p, 2, 2, 7, 4, 1);
         return p;
       },
       {{9, 8, 2}}},
      {"with re-seeding the better seed of series 9 takes home ice",
       [] {
         // The same winners as in the case before, but now seed 2 outranks seed 8 and the order
         // turns from 8-2 to 2-8.
         PlayoffRecord p = SeededBracket(1, 0);
         Series(p, 1, 1, 8, 2, 4);
         Series(p, 2, 2, 7, 4, 1);
         return p;
       },
       {{9, 2, 8}}},
      {"a best-of-three round-1 series is won at two wins",
       [] {
         // Round one needs only 2 wins here, so 2-1 settles series 7 and team 12 moves to series
         // 12.
         PlayoffRecord p = SeededBracket(0, 0);
         p.SeriesLength(1) = 2;
         Series(p, 7, 12, 13, 2, 1);
         return p;
       },
       {{12, 12, 0}}},
      {"winning the final fills the champion's slot",
       [] {
         // Team 9 has 4 wins as the road side of series 15 and becomes the home entry of slot 0,
         // while the final keeps its pairing.
         PlayoffRecord p = SeededBracket(0, 0);
         Series(p, 13, 1, 4, 4, 0);
         Series(p, 14, 9, 10, 4, 3);
         Series(p, 15, 1, 9, 1, 4);
         return p;
       },
       {{0, 9, 0}, {15, 1, 9}}},
      {"round 2 of a re-seeded bracket: seeds 4, 1, 2 through leave seed 1 waiting",
       [] {
         // The teams of series 9 and 10 are pooled and ranked by seed: of 1, 2 and 4 the best
         // waits in series 9, and the other two meet in series 10.
         PlayoffRecord p = SeededBracket(1, 1);
         Series(p, 9, 4, 1);
         Series(p, 10, 2, 0);
         return p;
       },
       {{9, 1, 0}, {10, 2, 4}}},
      {"round 2 of a re-seeded bracket: four teams play best against worst",
       [] {
         PlayoffRecord p = SeededBracket(1, 1);
         Series(p, 9, 3, 1);
         Series(p, 10, 4, 2);
         return p;
       },
       {{9, 1, 4}, {10, 2, 3}}},
      {"bottom half: a single team waits in series 12",
       [] {
         PlayoffRecord p = SeededBracket(1, 1);
         Series(p, 11, 0, 11);
         return p;
       },
       {{11, 0, 0}, {12, 11, 0}}},
      {"round 3 of a re-seeded bracket gives home ice to the better bracket seed",
       [] {
         // The winners are team 1 of series 9 and team 3, the road side of series 10. Series 13
         // holds them as 3-1 and has no wins yet, so it may still be turned to 1-3.
         PlayoffRecord p = SeededBracket(1, 1);
         Series(p, 9, 1, 4, 4, 1);
         Series(p, 10, 2, 3, 2, 4);
         Series(p, 13, 3, 1);
         return p;
       },
       {{13, 1, 3}}},
      {"a started round-3 series keeps its home ice",
       [] {
         // The same bracket with one win entered in series 13: a started series must not change
         // sides, because its win counts belong to home and road.
         PlayoffRecord p = SeededBracket(1, 1);
         Series(p, 9, 1, 4, 4, 1);
         Series(p, 10, 2, 3, 2, 4);
         Series(p, 13, 3, 1, 1, 0);
         return p;
       },
       {{13, 3, 1}}},
      {"a final swapped by hand keeps the home ice it was given",
       [] {
         PlayoffRecord p = SeededBracket(0, 0);
         Series(p, 13, 1, 4, 4, 0);
         Series(p, 14, 9, 10, 4, 3);
         Series(p, 15, 9, 1);
         p.HomeIceSwapped(14) = 1;
         return p;
       },
       {{15, 9, 1}}},
      {"a round-3 pairing refilled at every load gets its manual swap again",
       [] {
         // Filling from series 9 and 10 gives 1-7. The flag at index 12, which is series 13, turns
         // that into 7-1 again on each load.
         PlayoffRecord p = SeededBracket(0, 0);
         Series(p, 9, 1, 8, 4, 0);
         Series(p, 10, 2, 7, 1, 4);
         Series(p, 13, 7, 1);
         p.HomeIceSwapped(12) = 1;
         return p;
       },
       {{13, 7, 1}}},
      {"a re-seeded round-3 pairing with a manual swap leaves home ice to the worse seed",
       [] {
         PlayoffRecord p = SeededBracket(1, 1);
         Series(p, 9, 1, 4, 4, 1);
         Series(p, 10, 2, 3, 2, 4);
         Series(p, 13, 3, 1);
         p.HomeIceSwapped(12) = 1;
         return p;
       },
       {{13, 3, 1}}},
      {"a manual swap is ignored once the series has started",
       [] {
         PlayoffRecord p = SeededBracket(0, 0);
         Series(p, 15, 1, 9, 0, 1);
         p.HomeIceSwapped(14) = 1;
         return p;
       },
       {{15, 1, 9}}},
      {"a late round-1 winner finds its pairing full and takes the free slot of the other one",
       [] {
         // Team 3 wins series 4, whose next series 10 is already full with 2-4, so it goes to the
         // free road slot of the sister series 9. With four teams now present the next load can
         // rank them again, hence the false at the end.
         PlayoffRecord p = SeededBracket(1, 1);
         Series(p, 1, 1, 8, 4, 0);
         Series(p, 2, 4, 5, 4, 2);
         Series(p, 3, 2, 7, 4, 0);
         Series(p, 4, 3, 6, 4, 3);
         Series(p, 9, 1, 0);
         Series(p, 10, 2, 4);
         return p;
       },
       {{9, 1, 3}, {10, 2, 4}},
       false},
      {"seed entries that are no team cause no harm",
       [] {
         // The values 500 and -4 match none of the sixteen teams set up. The winner 500 still
         // moves on as a plain number and fills the open road slot.
         PlayoffRecord p = SeededBracket(1, 1);
         p.Seed(2) = 500;
         p.Seed(3) = -4;
         Series(p, 1, 500, -4, 4, 0);
         Series(p, 9, 1, 0);
         return p;
       },
       {{9, 1, 500}}},
  };
  for (const BracketCase& c : cases) {
    PlayoffRecord p = c.setup();
    AdvancePlayoffBracket(p, *league, 2010);
    for (const Pairing& e : c.expected) {
      EXPECT_EQ(p.SeriesHomeTeam(e.series), e.home) << c.name << ": series " << e.series << " home";
      EXPECT_EQ(p.SeriesRoadTeam(e.series), e.road) << c.name << ": series " << e.series << " road";
    }
    ExpectNoTeamTwiceInARound(p, c.name);
    // A second load finds every winner in place and changes nothing.
    PlayoffRecord again = p;
    AdvancePlayoffBracket(again, *league, 2010);
    if (c.stable) {
      EXPECT_EQ(PlayoffRecord::Layout().Encode(again), PlayoffRecord::Layout().Encode(p)) << c.name;
    }
  }
}

TEST_F(PlayoffBracketTest, LateRoundOneWinnerIsReSeededOnTheNextLoad) {
  PlayoffRecord p = SeededBracket(1, 1);
  Series(p, 1, 1, 8, 4, 0);
  Series(p, 2, 4, 5, 4, 2);
  Series(p, 3, 2, 7, 4, 0);
  Series(p, 4, 3, 6, 4, 3);
  Series(p, 9, 1, 0);
  Series(p, 10, 2, 4);
  AdvancePlayoffBracket(p, *league, 2010);
  // The first run only fills the free slot, giving 1-3 and 2-4. The second finds four teams in
  // place and ranks them best against worst, giving 1-4 and 2-3.
  AdvancePlayoffBracket(p, *league, 2010);
  EXPECT_EQ(p.SeriesHomeTeam(9), 1);
  EXPECT_EQ(p.SeriesRoadTeam(9), 4);
  EXPECT_EQ(p.SeriesHomeTeam(10), 2);
  EXPECT_EQ(p.SeriesRoadTeam(10), 3);
}

TEST_F(PlayoffBracketTest, NewRecordGetsDefaultsByTheVisitingTeamsSeason) {
  struct Case {
    int year;
    int reSeed;
    int teamsPerBracket;
  };
  // The defaults change between 2012 and 2013, and year 0 falls on the earlier side. The teams in
  // the league are set to 2010 throughout, so the outcome follows the year passed in.
  for (const Case& c : {Case{2012, 1, 1}, Case{2013, 0, 0}, Case{0, 1, 1}}) {
    PlayoffRecord p;
    AdvancePlayoffBracket(p, *league, c.year);
    for (int r = 1; r <= 5; ++r) EXPECT_EQ(p.SeriesLength(r), 4) << c.year;
    EXPECT_EQ(p.SeriesLength(0), 0);
    EXPECT_EQ(p.ReSeed, c.reSeed) << c.year;
    EXPECT_EQ(p.TeamsPerBracket, c.teamsPerBracket) << c.year;
    EXPECT_EQ(p.ReSeedMarker, 111);
    EXPECT_EQ(p.SwapMarker, 22);
    EXPECT_EQ(p.BracketMarker, 199);
  }
  PlayoffRecord swapped = SeededBracket(0, 0);
  // With only this marker cleared, the load resets the swap flags of the late rounds. Index 12 is
  // series 13 and is cleared; index 3 is series 4 and stays.
  swapped.SwapMarker = 0;
  swapped.HomeIceSwapped(12) = 1;
  swapped.HomeIceSwapped(3) = 1;
  AdvancePlayoffBracket(swapped, *league, 2010);
  EXPECT_EQ(swapped.HomeIceSwapped(12), 0);
  EXPECT_EQ(swapped.HomeIceSwapped(3), 1) << "only series 13..15 are reset";
}

using PlayoffFiles = SeasonFilesTest;

TEST_F(PlayoffFiles, LoadRepairsAndWritesTheRecordBack) {
  const auto sides = std::make_unique<GameSides>();  // no game prepared: side 1 holds no team
  LoadPlayoffs(*files, *league, *sides);
  EXPECT_EQ(league->Playoffs.SeriesLength(1), 4);
  EXPECT_EQ(SizeOf(LeaguePath("RKPLAYOFF")), 9506);
  const RecordFile file(LeaguePath("RKPLAYOFF"), 30000);
  // Reads the file directly, past the in-memory record, to show that the load itself wrote the
  // defaults: byte 164 is the length of round one, and 9485 and 9504 are markers.
  const auto image = file.ReadRecord(1);
  EXPECT_EQ(image[163 + 1], 4);
  EXPECT_EQ(image[9485], 111);
  EXPECT_EQ(image[9504], 199);

  league->Playoffs.Seed(1) = 3;
  // The save must come before the second load, which takes the record from disk again and would
  // otherwise lose the new seed.
  SavePlayoffs(*files, *league);
  LoadPlayoffs(*files, *league, *sides);
  EXPECT_EQ(league->Playoffs.Seed(1), 3);
}

}  // namespace
}  // namespace kvx
