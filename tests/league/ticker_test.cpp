/*
 * Checks the ticker item's byte layout, then the records AppendTickerResult adds to the ticker
 * file and the note it chooses for each. The game object is both input and output: a call reads
 * the score, clock and saves, advances the key counter and may replace the remark text, so later
 * calls in a test start from what earlier ones left.
 */
#include <gtest/gtest.h>

#include "LayoutCheck.h"
#include "SeasonFilesFixture.h"
#include "league/Ticker.h"
#include "platform/files/RecordFile.h"

namespace kvx {
namespace {

TEST(TickerItemLayout, HandBuiltImageReadsAtTheDocumentedOffsets) {
  // The fields must fill the record without gaps: the note starts at 15 and is 50 long, which ends
  // exactly at 65.
  ExpectContiguousLayout<TickerItem>(65);
  std::vector<std::uint8_t> image(65, 0);
  PutLE(image, 0, 200, 1);
  PutLE(image, 1, 5, 1);
  PutLE(image, 2, 17, 1);
  PutLE(image, 3, 3, 1);
  PutLE(image, 4, 1199, 2);
  PutLE(image, 6, 1, 1);
  PutLE(image, 7, 12, 2);
  // 288 does not fit in one byte, so this value shows that both bytes of the team number are read.
  PutLE(image, 9, 288, 2);
  PutLE(image, 11, 2, 2);
  PutLE(image, 13, 4, 2);
  PutText(image, 15, "MTL Goalie 23 Saves", 50);
  const TickerItem t = TickerItem::Layout().Decode(image);
  EXPECT_EQ(t.Key, 200);
  EXPECT_EQ(t.Month, 5);
  EXPECT_EQ(t.Day, 17);
  EXPECT_EQ(t.Period, 3);
  EXPECT_EQ(t.Clock, 1199);
  EXPECT_EQ(t.Final, 1);
  EXPECT_EQ(t.Team(1), 12);
  EXPECT_EQ(t.Team(2), 288);
  EXPECT_EQ(t.Score(1), 2);
  EXPECT_EQ(t.Score(2), 4);
  EXPECT_EQ(t.Note.Text(), "MTL Goalie 23 Saves");

  // Decoding and encoding again must return each byte unchanged, which fails if some byte belongs
  // to no field.
  const std::vector<std::uint8_t> every = PatternImage(65, 29, 2);
  EXPECT_EQ(TickerItem::Layout().Encode(TickerItem::Layout().Decode(every)), every);
}

class TickerFiles : public SeasonFilesTest {
 protected:
  void SetUp() override {
    SeasonFilesTest::SetUp();
    league->Teams(1).Abbrev = "AAA";
    league->Teams(2).Abbrev = "BB";
    game.SideTeam(1) = 1;
    game.SideTeam(2) = 2;
    game.GoalieLastName(1) = "Visitor";
    game.GoalieLastName(2) = "Home";
    game.Period = 2;
    game.ClockSeconds = 600;
    game.GoalieSavesText = "1 goal remark";
  }
  TickerItem Item(int n) const {
    // Records are 70 bytes apart although an item has only 65, so item n starts at (n - 1) x 70.
    const RecordFile file(LeaguePath("RkTicker"), 70);
    return file.Get<TickerItem>(n);
  }
  TickerGame game;
};

TEST_F(TickerFiles, ItemsAreAppendedWithConsecutiveKeys) {
  // HomeRinkCode serves as the key counter here. Starting at 255, the first item gets 255, the
  // second gets the low byte of 256, which is 0, and the counter ends at 257.
  game.HomeRinkCode = 255;
  game.Score(1) = 1;
  game.SeasonMonth = 6;
  game.SeasonDay = 12;
  AppendTickerResult(*files, *league, game);
  EXPECT_EQ(SizeOf(LeaguePath("RkTicker")), 65);
  game.GameOver = "Y";
  game.Period = 3;
  game.ClockSeconds = 0;
  AppendTickerResult(*files, *league, game);
  // The second item starts at byte 70 and adds 65 bytes, giving 135.
  EXPECT_EQ(SizeOf(LeaguePath("RkTicker")), 135);
  EXPECT_EQ(game.HomeRinkCode, 257);
  EXPECT_EQ(Item(1).Key, 255);
  EXPECT_EQ(Item(2).Key, 0) << "the key is the counter's low byte";
  EXPECT_EQ(Item(1).Month, 6);
  EXPECT_EQ(Item(1).Day, 12);
  EXPECT_EQ(Item(1).Final, 0);
  EXPECT_EQ(Item(2).Final, 1);
  EXPECT_EQ(Item(2).Team(2), 2);
  EXPECT_EQ(Item(2).Score(1), 1);
  EXPECT_EQ(Item(1).Note.Text(), "1 goal remark");

  // With 140 bytes in the file the next item is record 3.
  WriteBytes(LeaguePath("RkTicker"), std::vector<std::uint8_t>(140, 0));
  AppendTickerResult(*files, *league, game);
  EXPECT_EQ(SizeOf(LeaguePath("RkTicker")), 205);
}

TEST_F(TickerFiles, NotesFollowTheGameSituation) {
  struct Case {
    const char* name;
    int period;
    int clock;
    int score1, score2;
    int saves1, saves2;
    const char* noteBefore;
    int streak1, streak2;
    const char* note;
  };
  // In a late shutout the goalie whose opponent has not scored is named, whatever the saves: at 0
  // to 2 the home goalie appears with 18 against 30. A streak needs at least five games and a
  // clock above 3600 in period 1, and a losing one is printed without its sign.
  const Case cases[] = {
      {"scoreless: more saves", 2, 600, 0, 0, 21, 20, "x", 0, 0, "AAA Visitor 21 Saves"},
      {"scoreless: tie goes to the home goalie", 3, 600, 0, 0, 20, 20, "x", 0, 0, "BB Home 20 Saves"},
      {"first period keeps the remark", 1, 600, 0, 0, 9, 3, "remark", 0, 0, "remark"},
      {"late shutout by the home goalie", 3, 300, 0, 2, 30, 18, "1 shutout", 0, 0, "BB Home 18 Saves"},
      {"late shutout by the visiting goalie", 3, 300, 1, 0, 30, 18, "1 shutout", 0, 0, "AAA Visitor 30 Saves"},
      {"remark not starting with 1 stays", 3, 300, 0, 2, 30, 18, "2 goals", 0, 0, "2 goals"},
      {"no late shutout in period 2", 2, 300, 0, 2, 30, 18, "1 shutout", 0, 0, "1 shutout"},
      {"four wins are no streak", 1, 3601, 0, 0, 0, 0, "r", 4, 0, "r"},
      {"five wins are", 1, 3601, 0, 0, 0, 0, "r", 5, 0, "AAA - 5 Game Win Streak"},
      {"losing streak", 1, 3601, 0, 0, 0, 0, "r", 0, -6, "BB - 6 Game Losing Streak"},
      {"the home team's streak wins", 1, 3601, 0, 0, 0, 0, "r", 7, -5, "BB - 5 Game Losing Streak"},
      {"no streak notes once the clock runs", 1, 3600, 0, 0, 0, 0, "r", 7, -5, "r"},
  };
  for (const Case& c : cases) {
    // The game is reused from row to row, so every value the note depends on is set again,
    // including the remark that the previous call may have replaced.
    game.Period = c.period;
    game.ClockSeconds = c.clock;
    game.Score(1) = c.score1;
    game.Score(2) = c.score2;
    game.GoalieSaves(1) = c.saves1;
    game.GoalieSaves(2) = c.saves2;
    game.GoalieSavesText = c.noteBefore;
    league->Teams(1).Streak = static_cast<std::int16_t>(c.streak1);
    league->Teams(2).Streak = static_cast<std::int16_t>(c.streak2);
    AppendTickerResult(*files, *league, game);
    EXPECT_EQ(game.GoalieSavesText, c.note) << c.name;
    const RecordFile file(LeaguePath("RkTicker"), 70);
    // The newest item fills only 65 of its 70 bytes, and Count must still include that partial
    // record for this read to reach it.
    EXPECT_EQ(file.Get<TickerItem>(file.Count(0.5)).Note.Text(), c.note) << c.name;
  }
}

TEST_F(TickerFiles, SideWithoutATeamHasNoAbbreviationOrStreak) {
  // With team 0 the clock of 4000 would allow a streak note, yet the remark stays. The goalie note
  // is still built, with an empty abbreviation that leaves its leading blank.
  game.SideTeam(1) = 0;
  game.Period = 1;
  game.ClockSeconds = 4000;
  game.GoalieSavesText = "r";
  AppendTickerResult(*files, *league, game);
  EXPECT_EQ(game.GoalieSavesText, "r");
  game.Period = 2;
  game.GoalieSaves(1) = 5;
  AppendTickerResult(*files, *league, game);
  EXPECT_EQ(game.GoalieSavesText, " Visitor 5 Saves");
}

}  // namespace
}  // namespace kvx
