/*
 * Checks the league tables that are brought up to date after a game, the stored layout of two of
 * them, and the correction of player positions. The layout tests read byte images packed by hand.
 * The table tests start from TableGame, set a few numbers in Stats(3) for the game or Stats(2) for
 * the season, run an update and read the ranks back. The position test needs no game and works on
 * a bare PlayerRecord.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/EngineFixture.h"
#include "league/LayoutCheck.h"
#include "results/LeaderTables.h"
#include "results/LeagueTables.h"
#include "results/PositionCorrections.h"

namespace kvx {
namespace {

TEST(LeaderTables, LayoutsAreContiguous) {
  // A marker byte is followed by arrays of 31 x 11 = 341 elements of 25, 3, 2 and 2 bytes: 1 + 341
  // x 32 = 10913.
  ExpectContiguousLayout<LeadersRecord>(10913);
  ExpectContiguousLayout<Top40Record>(28321);
}

TEST(LeaderTables, HandBuiltImagesMatchTheElementFormulas) {
  std::vector<std::uint8_t> leaders(10913, 0);
  PutLE(leaders, 0, 99, 1);
  // The first index runs fastest and both count from 0, so this is element 2 + 93 = 95 and its
  // name starts at byte 1 + 25 x 95 = 2376.
  PutText(leaders, 1 + 25 * (2 + 31 * 3), "First Last", 25);  // Name(category 2, rank 3)
  PutText(leaders, 8526 + 3 * (2 + 31 * 3), "AAA", 3);
  PutLE(leaders, 9549 + 2 * (2 + 31 * 3), 41, 2);
  PutLE(leaders, 10231 + 2 * (2 + 31 * 3), 1234, 2);
  auto l = std::make_unique<LeadersRecord>();
  LeadersRecord::Layout().Read(leaders, *l);
  EXPECT_EQ(l->Marker, 99);
  EXPECT_EQ(l->Name(2, 3).Text(), "First Last");
  EXPECT_EQ(l->Team(2, 3).Text(), "AAA");
  EXPECT_EQ(l->Value(2, 3), 41);
  EXPECT_EQ(l->PlayerNumber(2, 3), 1234);

  std::vector<std::uint8_t> top(28321, 0);
  // Here both indexes count from 1: e is 4 + 72 = 76, and the name starts at byte 1921 + 15 x 76 =
  // 3061.
  const int e = (5 - 1) + 12 * (7 - 1);  // category 5, rank 7
  PutText(top, 1921 + 15 * e, "Last", 15);
  PutText(top, 18721 + 20 * e, "BOX58.BOX", 20);
  auto t = std::make_unique<Top40Record>();
  Top40Record::Layout().Read(top, *t);
  EXPECT_EQ(t->Name(5, 7).Text(), "Last");
  EXPECT_EQ(t->BoxFile(5, 7).Text(), "BOX58.BOX");
}

// Side 1 of the engine fixture with season and game lines set by each test.
struct TableGame : test::EngineFixture {
  ResultsState results;
  TableGame() {
    GameState& s = *state;
    s.CalendarMonth = 10;
    s.SeasonDay = 5;
    s.BoxFileName = "BOX58.BOX";
    league->Teams(s.SideTeam(1)).Abbrev = "AAA";
    league->Teams(s.SideTeam(2)).Abbrev = "BBB";
    for (int side = 1; side <= 2; ++side)
      for (int slot = 1; slot <= 6; ++slot) {
        PlayerRecord& p = s.SidePlayers(side, slot);
        p.ShortName = p.LastName.Text();
        // Numbers 101 to 106 and 201 to 206 keep the twelve players distinct.
        p.PlayerNumber = static_cast<std::int16_t>(side * 100 + slot);
        s.TimeOnIce(side, slot) = 600;
      }
  }
};

TEST(Top40, NewTableTakesEveryPlayerAndNamesTheBoxFile) {
  TableGame g;
  auto top = std::make_unique<Top40Record>();
  g.state->SidePlayers(2, 1).Stats(3).Goals = 2;
  UpdateTop40(g.game, *top);
  EXPECT_EQ(top->Marker, 22);
  EXPECT_EQ(top->Value(2, 1), 2.0f);
  EXPECT_EQ(top->Name(2, 1).Text(), "Player21");
  EXPECT_EQ(top->GameText(2, 1).Text(), "BBB vs AAA 10/5");
  EXPECT_EQ(top->BoxFile(2, 1).Text(), "BOX58.BOX");
  // The eleven other players enter with 0 below it, even those without ice time.
  EXPECT_EQ(top->Value(2, 12), 0.0f);
  EXPECT_FALSE(top->Name(2, 12).Text().empty());
  EXPECT_TRUE(top->Name(2, 13).Text().empty());
}

TEST(Top40, NewValueGoesAboveEqualOlderValues) {
  TableGame g;
  auto top = std::make_unique<Top40Record>();
  // 22 is the marker UpdateTop40 leaves on a new table, so this one goes in as already started.
  top->Marker = 22;
  const float goals[] = {4, 3, 2};
  for (int r = 1; r <= 3; ++r) {
    top->Value(2, r) = goals[r - 1];
    top->Name(2, r) = "Old" + std::to_string(r);
  }
  for (int side = 1; side <= 2; ++side)
    for (int slot = 1; slot <= 6; ++slot) g.state->SidePlayers(side, slot).Team = 0;  // only one player
  g.state->SidePlayers(1, 1).Team = static_cast<std::int16_t>(g.state->SideTeam(1));
  // Against 4, 3, 2 the new 2 takes rank 3 and pushes the old 2 down to rank 4.
  g.state->SidePlayers(1, 1).Stats(3).Goals = 2;
  UpdateTop40(g.game, *top);
  EXPECT_EQ(top->Name(2, 3).Text(), "Player11");
  EXPECT_EQ(top->Name(2, 4).Text(), "Old3");
  EXPECT_EQ(top->GameText(2, 3).Text(), "AAA vs BBB 10/5");
}

TEST(Leaders, ScorerIsUpdatedInPlaceAndGoalieNeedsGames) {
  TableGame g;
  GameState& s = *g.state;
  TeamRecord& team = g.league->Teams(s.SideTeam(1));
  team.Wins = 20;
  team.Losses = 10;
  auto leaders = std::make_unique<LeadersRecord>();
  PlayerRecord& scorer = s.SidePlayers(1, 1);
  scorer.Stats(2).Goals = 5;
  scorer.Stats(2).Assists = 5;
  UpdateLeaders(g.game, *leaders);
  EXPECT_EQ(leaders->Marker, 99);
  EXPECT_EQ(leaders->Name(1, 1).Text(), "First Player11");
  EXPECT_EQ(leaders->Value(1, 1), 10);
  scorer.Stats(2).Goals = 9;
  UpdateLeaders(g.game, *leaders);
  // 9 goals and 5 assists make 14; the count below shows that the entry with 10 was replaced, not
  // joined by a second one.
  EXPECT_EQ(leaders->Value(1, 1), 14);
  int listed = 0;
  for (int r = 1; r <= 10; ++r) listed += leaders->Name(1, r).Text() == "First Player11";
  EXPECT_EQ(listed, 1);
  // 310 saves, 25 against in 12 of 30 games: 12 does not exceed 0.4 x 30.
  PlayerRecord& goalie = s.SidePlayers(1, 6);
  goalie.Stats(2).Saves = 310;
  goalie.Stats(2).GA = 25;
  goalie.Stats(2).GP = 12;
  UpdateLeaders(g.game, *leaders);
  // The goalie may be absent from these ranks; where he is listed, his value must be -99.
  for (int r = 1; r <= 10; ++r) {
    if (leaders->Name(5, r).Text() == "First Player16") {
      EXPECT_EQ(leaders->Value(5, r), -99);
    }
  }
}

TEST(RecordBook, SeasonEntryMovesUpAndGameEntryNeedsAGreaterValue) {
  TableGame g;
  RecordBookEntry e;
  for (int i = 1; i <= 5; ++i) {
    // The values are 55, 50, 45, 40 and 35. Player11 already holds the 40, so his 57 must take
    // rank 1 and his old entry must go.
    e.Value(i) = static_cast<std::int16_t>(60 - 5 * i);
    e.HolderName(i) = "Holder" + std::to_string(i);
    e.TeamAbbrev(i) = "ZZZ";
  }
  e.HolderName(4) = "Player11";
  e.TeamAbbrev(4) = "AAA";
  EnterPlayerRecord(g.game, g.results, e, 2, 1, 1, 57);
  EXPECT_EQ(e.HolderName(1).Text(), "Player11");
  EXPECT_EQ(e.Value(1), 57);
  int entries = 0;
  for (int i = 1; i <= 5; ++i) entries += e.HolderName(i).Text() == "Player11";
  EXPECT_EQ(entries, 1);

  RecordBookEntry game;
  for (int i = 1; i <= 5; ++i) game.Value(i) = static_cast<std::int16_t>(6 - i);  // 5 4 3 2 1
  g.results.SeasonYear = 1975;
  // The 3 enters a single-game value where the 2 above entered a season one. A tie stays below the
  // older entry here, the opposite of the Top 40 rule.
  EnterPlayerRecord(g.game, g.results, game, 3, 1, 2, 4);
  EXPECT_EQ(game.Value(2), 4);
  EXPECT_EQ(game.HolderName(3).Text(), "Player12");  // below the equal older value
  EXPECT_EQ(game.DateText(3).Text(), "10/5/1975");
  EXPECT_EQ(game.OpponentAbbrev(3).Text(), "BBB");
}

struct PositionCase {
  const char* what;
  int toi, fow, fol;
  int lw, c, rw;
  bool tableClearsCentre;
  int wantLw, wantC, wantRw;
};

TEST(PositionCorrections, CentresFromFaceoffsAndTheTable) {
  // The rate is faceoffs per 3600 seconds of ice time. The last case has 3 + 3 = 6 per 60, between
  // the 2 that takes centre away and the 12 that gives it, so the table decides; at 49 seconds
  // even the table changes nothing.
  const PositionCase cases[] = {
      {"too little ice time", 49, 0, 0, 1, 1, 0, true, 1, 1, 0},
      {"winger taking 2 faceoffs per 60", 3600, 1, 1, 1, 1, 0, false, 1, 0, 0},
      {"12 per 60 beats the table", 3600, 6, 6, 1, 0, 0, true, 1, 1, 0},
      {"table clears the centre", 3600, 3, 3, 0, 1, 1, true, 0, 0, 1},
  };
  for (const auto& c : cases) {
    PlayerRecord p;
    p.FirstName = "Test";
    p.LastName = "Skater";
    p.Stats(1).TOI = c.toi;
    p.Stats(1).FOW = static_cast<std::int16_t>(c.fow);
    p.Stats(1).FOL = static_cast<std::int16_t>(c.fol);
    p.Position(1) = static_cast<std::uint8_t>(c.lw);
    p.Position(2) = static_cast<std::uint8_t>(c.c);
    p.Position(3) = static_cast<std::uint8_t>(c.rw);
    // The centre depth must fall to 0 together with the centre position and stay 7 otherwise.
    p.CDepth = 7;
    std::vector<PositionCorrection> table;
    if (c.tableClearsCentre) table.push_back({"Test Skater", PositionCorrection::Kind::ClearCentre});
    CorrectPlayerPositions(p, table);
    EXPECT_EQ(p.Position(1), c.wantLw) << c.what;
    EXPECT_EQ(p.Position(2), c.wantC) << c.what;
    EXPECT_EQ(p.Position(3), c.wantRw) << c.what;
    EXPECT_EQ(p.CDepth, c.wantC == 0 ? 0 : 7) << c.what;
  }
  EXPECT_TRUE(ShippedPositionCorrections().empty());
}

}  // namespace
}  // namespace kvx
