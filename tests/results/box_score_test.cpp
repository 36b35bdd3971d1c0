/*
 * Checks the fixed binary layouts of the box score and film records, and then the saving and
 * loading of whole box files. The layout tests put values at hand-computed byte offsets and
 * compare them with the decoded fields, or send an image through a record and back. The file tests
 * play a computer game, save it, and load it into game state, or pass altered images straight to
 * the loader. Byte offsets count from 0, while teams, slots, periods and lines count from 1.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "coaching/CoachGame.h"
#include "league/LayoutCheck.h"
#include "platform/files/RecordFile.h"
#include "platform/text/Basic.h"
#include "results/BoxScore.h"
#include "results/BoxScoreFile.h"
#include "results/FilmRecord.h"

namespace kvx {
namespace {

// The numbers are record sizes in bytes. The tests below build images of these sizes, so a changed
// field means changing them there as well.
TEST(BoxScoreLayout, TablesAreContiguous) {
  ExpectContiguousLayout<BoxPlayerGameLine>(38);
  ExpectContiguousLayout<BoxGameRecord>(29945);
  ExpectContiguousLayout<BoxSummaryRecord>(29687);
  ExpectContiguousLayout<BoxPlayByPlayRecord>(29533);
  ExpectContiguousLayout<FilmRecord>(1869);
  ExpectContiguousLayout<FilmRecordOld>(959);
}

// Offsets written out by hand from the format; element formulas for arrays.
TEST(BoxScoreLayout, HandBuiltGameRecordMatchesTheFields) {
  // The image is longer than the 29945 bytes of the record; the rest stays outside the comparison
  // at the end.
  std::vector<std::uint8_t> image(30000, 0);
  PutLE(image, 0, 7, 1);                         // Team(1)
  PutLE(image, 3, 4, 1);                         // Goals(2)
  // Side 2 begins 10 bytes after side 1 and period 3 is the third byte of its block: 4 + 10 + 2 =
  // 16.
  PutLE(image, 4 + 10 + 2, 3, 1);                // PeriodGoals(period 3, side 2)
  PutLE(image, 25, 1234, 4);                     // ClockLeft
  PutText(image, 29, "FACEOFF-CENTER-1", 20);    // LastPhase
  // Four-byte values, 50 slots for a side, side by side: side 2, slot 5 is element 50 + 4 = 54, at
  // byte 97 + 216 = 313.
  PutLE(image, 97 + 4 * (50 + 4), 777, 4);       // TimeOnIce(side 2, slot 5)
  PutLE(image, 1797 + 6 + 5, 9, 1);              // OnIce(side 2, position 6)
  PutText(image, 1836 + 8, "1-2-3-4", 8);        // TeamRecordText(2)
  // A player line is 38 bytes, so slot 3 of side 1 begins at 2052 + 76 = 2128 and this field is 4
  // bytes into it.
  PutLE(image, 2052 + 38 * 2 + 4, 17, 1);        // PlayerGameLine(side 1, slot 3).PlusMinus
  PutLE(image, 2052 + 38 * 2 + 35, 31, 1);       // ... .Saves
  // Here the unit varies slowest, then the side, then k: 6440 + 8 + 2 + 1 = 6451.
  PutLE(image, 6440 + 4 * 2 + 2 + 1, 12, 1);     // PairSlots(unit 3, side 2, k 2)
  PutLE(image, 6640 + 6 * 1 + 3 + 2, 14, 1);     // LineSlots(unit 2, side 2, k 3)
  PutText(image, 7062 + 40 * (2 * 2 + 1), "Shooter", 40);  // ShootoutLines(round 3, side 2)
  PutText(image, 8460 + 115 * 139, "last line", 115);      // ReportLines(140)
  PutLE(image, 25710, 140, 2);                   // ReportLineCount
  // The two coach texts have no fixed width: a two-byte length comes first, then the characters.
  // With one letter each they take 6 bytes, which puts the goal scorers at 27661.
  PutLE(image, 27655, 1, 2);
  PutText(image, 27657, "H", 1);
  PutLE(image, 27658, 1, 2);
  PutText(image, 27660, "C", 1);
  PutLE(image, 27661 + 2 * 4 + 1, 22, 1);        // GoalScorers(goal 5, side 2)
  PutLE(image, 27823, 99, 1);                    // StatsMarker
  PutLE(image, 27924, 2011, 2);                  // EditionStamp
  // Kinds are 100 bytes apart and sides 50: 27939 + 200 + 50 + 6 = 28195.
  PutLE(image, 27939 + 100 * 2 + 50 + 6, 5, 1);  // ShotsByKind(kind 3, side 2, slot 7)
  PutLE(image, 29697, 199, 1);                   // VersionMarker
  PutLE(image, 29744 + 4, 103, 1);               // GoalClass(4)
  BoxGameRecord box = BoxGameRecord::Layout().Decode(image);
  EXPECT_EQ(box.Team(1), 7);
  EXPECT_EQ(box.Goals(2), 4);
  EXPECT_EQ(box.PeriodGoals(3, 2), 3);
  EXPECT_EQ(box.ClockLeft, 1234);
  EXPECT_EQ(box.LastPhase.Text(), "FACEOFF-CENTER-1");
  // The order of arguments differs between accessors and does not follow the order in the file:
  // this one takes slot then side, GoalScorers below takes side then goal.
  EXPECT_EQ(box.TimeOnIce(5, 2), 777);
  EXPECT_EQ(box.OnIce(6, 2), 9);
  EXPECT_EQ(box.TeamRecordText(2).Text(), "1-2-3-4");
  EXPECT_EQ(box.PlayerGameLine(3, 1).PlusMinus, 17);
  EXPECT_EQ(box.PlayerGameLine(3, 1).Saves, 31);
  EXPECT_EQ(box.PairSlot(3, 2, 2), 12);
  EXPECT_EQ(box.LineSlot(2, 2, 3), 14);
  EXPECT_EQ(box.ShootoutLines(2, 3).Text(), "Shooter");
  EXPECT_EQ(box.ReportLines(140).Text(), "last line");
  EXPECT_EQ(box.CoachText1.Text(), "H");
  EXPECT_EQ(box.GoalScorers(2, 5), 22);
  EXPECT_EQ(box.ShotsOfKind(3, 2, 7), 5);
  EXPECT_EQ(box.GoalClass(4), 103);
  // Encoding must give back every byte of the record, so a value written to the wrong place fails
  // here even if it can be read back.
  EXPECT_EQ(BoxGameRecord::Layout().Encode(box), std::vector<std::uint8_t>(image.begin(), image.begin() + 29945));
}

TEST(BoxScoreLayout, PatternImagesRoundTrip) {
  // The argument only supplies the record type. A field that the layout skips or changes on the
  // way through makes the encoded bytes differ from the image.
  auto roundTrip = [](auto record, std::size_t size) {
    const auto image = PatternImage(size);
    auto& layout = decltype(record)::Layout();
    layout.Read(image, record);
    EXPECT_EQ(layout.Encode(record), image);
  };
  roundTrip(BoxGameRecord{}, 29945);
  roundTrip(BoxSummaryRecord{}, 29687);
  roundTrip(BoxPlayByPlayRecord{}, 29533);
  roundTrip(FilmRecord{}, 1869);
}

// A seeded computer game of the fixture league, played to its end.
struct PlayedGame {
  test::CoachGame g;
  ResultsState results;
  explicit PlayedGame(const std::string& name, std::uint64_t seed = 11) : g(name, seed) {
    // These have to be set before the call below, which runs the game through to its end. The
    // loading tests then start from a state with real scores, times and logs.
    g.state->AllComputer = 1;
    g.state->SeasonMonth = 2;
    g.state->SeasonDay = 5;
    StartGameFromCenterIce(g.game);
  }
};

TEST(BoxScoreFile, SavedGameLoadsBackIntoAFreshGame) {
  PlayedGame played("box_round_trip");
  GameState& s = *played.g.state;
  ASSERT_EQ(s.GameOver, "Y");
  s.BoxFileName = "BOX1.BOX";
  {
    // SaveBoxScore takes the report lines from this file. The inner block closes the stream first,
    // so both lines are on disk when it is read.
    std::ofstream report(played.g.fixture.Path("KVX.txt"), std::ios::binary);
    report << "first line\r\nsecond line\r\n";
  }
  SaveBoxScore(played.g.game, played.results);
  const auto bytes = ReadAllBytes(played.g.fixture.Path("BOX1.BOX"));
  ASSERT_EQ(bytes.size(), 120000u);
  EXPECT_EQ(bytes[27823], 99);
  EXPECT_EQ(bytes[29697], 199);
  // The stamp is stored low byte first: 219 + 7 * 256 = 2011.
  EXPECT_EQ(bytes[27924] | (bytes[27925] << 8), 2011);

  test::CoachGame other("box_round_trip_reader", 3);
  ResultsState read;
  other.state->BoxFileName = "BOX1.BOX";
  other.fixture.League().LeagueFolder = played.g.fixture.League().LeagueFolder;
  // The reader joins a fresh state, from a game with another seed, to the league and files of the
  // first game. Values that match below therefore came through the file.
  Game reader{*other.state, played.g.fixture.League(), other.random, played.g.fixture.Files(), *other.setup,
              other.display, other.services};
  ASSERT_TRUE(LoadBoxScore(reader, read));
  const GameState& r = *other.state;
  EXPECT_EQ(read.Records->Box.ReportLineCount, 2);
  EXPECT_EQ(read.Records->Box.ReportLines(2).Text(), "second line");
  for (int side = 1; side <= 2; ++side) {
    EXPECT_EQ(r.SideTeam(side), s.SideTeam(side));
    EXPECT_EQ(r.Score(side), s.Score(side));
    EXPECT_EQ(r.Shots(side), s.Shots(side));
    // The file holds at most 255 penalty minutes, so a higher total comes back as 255.
    EXPECT_EQ(r.PenaltyMinutes(side), std::min(s.PenaltyMinutes(side), 255));
    for (int slot = 1; slot <= kRosterSlots; ++slot) {
      EXPECT_EQ(r.TimeOnIce(side, slot), s.TimeOnIce(side, slot));
      EXPECT_EQ(r.SidePlayers(side, slot).Stats(3).Goals, s.SidePlayers(side, slot).Stats(3).Goals);
      EXPECT_EQ(r.SidePlayers(side, slot).Stats(3).PlusMinus, s.SidePlayers(side, slot).Stats(3).PlusMinus);
      EXPECT_EQ(r.SidePlayers(side, slot).Stats(3).Saves, s.SidePlayers(side, slot).Stats(3).Saves);
    }
  }
  EXPECT_EQ(r.Box3Count, s.Box3Count);
  // Spaces at the end of a line are not kept by the file, hence the trim on the expected side.
  EXPECT_EQ(r.Box3Lines(1), RTrim(s.Box3Lines(1)));
  // Only 300 lines of the play log are stored, however long the game's own log was.
  EXPECT_EQ(r.PlayLogCount, std::min(s.PlayLogCount, 300));
  EXPECT_EQ(r.ScoringSummaryCount, s.ScoringSummaryCount);
}

// A box file name, the two settings that can allow it to be read, and whether loading should
// succeed.
struct LoadGuardCase {
  const char* name;
  const char* resumed;
  const char* keepBox;
  bool loads;
};

TEST(BoxScoreFile, OnlyKeptBoxesResumesOrKeepBoxAreRead) {
  // Temp.box is read only when one of the two settings is "Y"; BOX3.BOX loads with both at "N".
  const LoadGuardCase cases[] = {
      {"Temp.box", "N", "N", false},
      {"Temp.box", "N", "Y", true},
      {"saved.VOV", "Y", "N", true},
      {"BOX3.BOX", "N", "N", true},
      {"..\\BOX3.BOX", "Y", "N", false},  // not a bare name: refused
  };
  PlayedGame played("box_guard");
  GameState& s = *played.g.state;
  for (const auto& c : cases) {
    // A name with a folder in it is replaced by BOX3.BOX for saving and set only afterwards. The
    // file it leads to was just written, so a refusal can only come from the name.
    s.BoxFileName = HostPaths::IsBareFileName(c.name) ? c.name : "BOX3.BOX";
    SaveBoxScore(played.g.game, played.results);
    if (std::string(c.name) == "..\\BOX3.BOX") s.BoxFileName = c.name;
    s.ResumedGame = c.resumed;
    played.results.KeepBox = c.keepBox;
    EXPECT_EQ(LoadBoxScore(played.g.game, played.results), c.loads) << c.name;
  }
}

TEST(BoxScoreFile, TeamNumbersAbove255KeepTheirHighBit) {
  BoxGameRecord box;
  box.Team(1) = 4;
  // A team number has one byte here, so 260 is stored as 4. The missing 256 is kept in Byte8419,
  // where value 1 belongs to side 1 and value 2 to side 2, and it counts only together with
  // kTeamHighMark.
  box.Team(2) = 260 & 0xFF;
  box.Byte8419 = kTeamHighMark | 2;
  EXPECT_EQ(BoxTeamNumber(box, 1), 4);
  EXPECT_EQ(BoxTeamNumber(box, 2), 260);
  box.Byte8419 = 2;  // an old file's leftover byte without the mark
  EXPECT_EQ(BoxTeamNumber(box, 2), 4);
  box.Byte8419 = kTeamHighMark | 1;
  // 200 + 256 = 456 is outside the range of teams and gives 0, the value for no team.
  box.Team(1) = 200;  // 456 is no team
  EXPECT_EQ(BoxTeamNumber(box, 1), 0);
}

// A box from another computer with every byte 0xFF: nothing read from it may
// index outside the game's tables.
TEST(BoxScoreFile, HostileBytesStayInRange) {
  PlayedGame played("box_hostile");
  std::vector<std::uint8_t> image(120000, 0xFF);
  played.g.state->ResumedGame = "N";
  LoadBoxScoreImage(played.g.game, played.results, image);
  // A reference, so the checks after the second load see the new state as well.
  const GameState& s = *played.g.state;
  for (int side = 1; side <= 2; ++side) {
    EXPECT_EQ(s.SideTeam(side), 0);
    // Only upper limits are checked, because these values are used as indexes into tables of fixed
    // size.
    for (int k = 1; k <= 6; ++k) EXPECT_LE(s.OnIce(side, k), kRosterSlots);
    for (int g = 1; g <= 29; ++g) EXPECT_LE(s.GoalScorers(g, side), kRosterSlots);
  }
  EXPECT_LE(s.PlayLogCount, 300);
  EXPECT_LE(s.Box3Count, 700);
  EXPECT_LE(s.PenaltySummaryCount, 50);
  EXPECT_LE(s.SeriesNo, 15);
  EXPECT_LE(s.CallEntry, 6);
  EXPECT_LE(s.ShootoutRound, 50);
  EXPECT_LE(s.Period, 24);
  // A short file reads as zeros past its end.
  LoadBoxScoreImage(played.g.game, played.results, std::vector<std::uint8_t>(100, 0));
  EXPECT_EQ(s.SideTeam(1), 0);
}

TEST(BoxScoreFile, CoachStringsOfOtherLengthsMoveTheLaterFields) {
  BoxScore box;
  box.Box.StatsMarker = 99;
  box.Box.EditionStamp = 2011;
  box.Box.VersionMarker = 199;
  auto image = EncodeBoxFile(box);
  // Rewrite record 1 with coach strings "Human" and "" (7 bytes instead of 6).
  std::vector<std::uint8_t> record(image.begin(), image.begin() + 30000);
  // Keeps what comes before the first coach text, at byte 27655.
  std::vector<std::uint8_t> shifted(record.begin(), record.begin() + 27655);
  const std::string coach = "Human";
  // The length is written low byte first, as 5 and 0. With the five letters and the two zero bytes
  // of the empty second text, this part takes 2 + 5 + 2 = 9 bytes where the two one-letter texts
  // took 6.
  shifted.push_back(static_cast<std::uint8_t>(coach.size()));
  shifted.push_back(0);
  shifted.insert(shifted.end(), coach.begin(), coach.end());
  shifted.push_back(0);
  shifted.push_back(0);
  // Goes on from the first byte after the old coach texts, so the later fields now lie 3 bytes
  // further on.
  shifted.insert(shifted.end(), record.begin() + 27661, record.end());
  // Cuts the record back to 30000 bytes so that the next one keeps its place. The 3 bytes lost
  // come from the filler behind the record's 29945 bytes.
  shifted.resize(30000);
  std::copy(shifted.begin(), shifted.end(), image.begin());
  PlayedGame played("box_coach_text");
  LoadBoxScoreImage(played.g.game, played.results, image);
  // The marker has moved from byte 27823 to 27826, so it reads 99 only if the loader follows the
  // stored text lengths instead of fixed offsets.
  EXPECT_EQ(played.results.Records->Box.StatsMarker, 99);
  EXPECT_EQ(played.results.Records->Box.EditionStamp, 2011);
  EXPECT_EQ(played.results.Records->Box.VersionMarker, 199);
  EXPECT_EQ(played.g.state->SideCoach(1), "C");  // "Human" is no coach code
}

}  // namespace
}  // namespace kvx
