/*
 * Checks the box score text and the choice of the three stars on a finished game whose numbers
 * come from a seeded generator. SeededGame fills the game state, the league and the results; a
 * test then overwrites the values it is about and calls BoxScoreTextLines or BuildGameNotables.
 * The draws share one generator, so adding, removing or reordering one shifts the numbers after it
 * and with them the golden text. The star tests wipe the drawn player lines and set their own.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/EngineFixture.h"
#include "platform/text/Basic.h"
#include "results/GameTexts.h"

namespace kvx {
namespace {

// A finished game built from a seed: two six-player sides whose game lines,
// times, summaries and team totals are drawn from the generator, so the text
// depends on nothing but this fixture.
struct SeededGame : test::EngineFixture {
  ResultsState results;
  explicit SeededGame(std::uint64_t seed) {
    RandomState draw(seed);
    GameState& s = *state;
    s.GameOver = "Y";
    s.CurrentGameKind = "L";
    s.SeasonMonth = 2;
    s.SeasonDay = 12;
    results.SeasonYear = 2010;
    s.Period = 3;
    for (int side = 1; side <= 2; ++side) {
      TeamRecord& t = league->Teams(s.SideTeam(side));
      t.Arena = side == 2 ? "Brixton Gardens" : "Avalon Hall";
      // Side 1 gets the record 11-7-2, the text that the test of a game in progress searches for.
      t.Wins = static_cast<std::int16_t>(10 + side);
      t.Losses = 7;
      t.Ties = 2;
      for (int p = 1; p <= 3; ++p) {
        s.PeriodGoals(p, side) = RandomInt(draw, 3) - 1;
        // The totals are summed from the period draws, not drawn themselves, so the period columns
        // and the final agree.
        s.Score(side) += s.PeriodGoals(p, side);
        // PeriodShots takes the side first, while PeriodGoals takes the period first.
        s.PeriodShots(side, p) = 5 + RandomInt(draw, 10);
        s.Shots(side) += s.PeriodShots(side, p);
      }
      s.FaceoffWins(side) = 20 + RandomInt(draw, 15);
      s.TeamHits(side) = RandomInt(draw, 30);
      s.TeamBlocks(side) = RandomInt(draw, 20);
      s.MissedShots(side) = RandomInt(draw, 15);
      s.ScoringChances(side) = RandomInt(draw, 12);
      s.PenaltyMinutes(side) = 2 * RandomInt(draw, 8);
      s.PowerPlays(side) = RandomInt(draw, 5);
      s.PowerPlayGoals(side) = RandomInt(draw, 2) - 1;
      s.AttackSeconds(side) = 300 + RandomInt(draw, 600);
      for (int slot = 1; slot <= 6; ++slot) {
        PlayerRecord& p = s.SidePlayers(side, slot);
        p.ShortName = p.LastName.Text();
        StatLine& g = p.Stats(3);
        s.TimeOnIce(side, slot) = slot == 6 ? 3600 : 600 + RandomInt(draw, 900);
        // Slot 6 is the goalie: he plays the full 3600 seconds and uses a single draw, for his
        // saves. His goals against wait until both scores are known.
        if (slot == 6) {
          g.Saves = static_cast<std::int16_t>(20 + RandomInt(draw, 15));
          continue;
        }
        g.Goals = static_cast<std::uint8_t>(RandomInt(draw, 3) - 1);
        g.Assists = static_cast<std::int16_t>(RandomInt(draw, 3) - 1);
        g.PlusMinus = static_cast<std::int16_t>(RandomInt(draw, 5) - 3);
        g.PIM = static_cast<std::int16_t>(2 * (RandomInt(draw, 3) - 1));
        g.SOG = static_cast<std::int16_t>(RandomInt(draw, 6) - 1);
        g.Hits = static_cast<std::int16_t>(RandomInt(draw, 5) - 1);
        // Only slot 2 takes faceoffs; the other slots make no draw here.
        g.FOW = static_cast<std::int16_t>(slot == 2 ? 5 + RandomInt(draw, 12) : 0);
        g.FOL = static_cast<std::int16_t>(slot == 2 ? 5 + RandomInt(draw, 12) : 0);
        g.Shifts = static_cast<std::int16_t>(15 + RandomInt(draw, 10));
        s.PowerPlayTOI(side, slot) = RandomInt(draw, 120);
        s.ShortHandedTOI(side, slot) = slot == 3 ? 0 : RandomInt(draw, 90);
      }
      s.SideCounterB(side) = 1;
      s.GameCounterA(side, 1) = 6;
    }
    // This needs its own loop: while side 1 is being filled, side 2 has no score yet to charge to
    // side 1's goalie.
    for (int side = 1; side <= 2; ++side)
      s.SidePlayers(side, 6).Stats(3).GA = static_cast<std::int16_t>(s.Score(GameState::OtherSide(side)));
    s.SidePlayers(1, 1).Stats(3).Goals = 3;  // a hat trick for the notables
    s.AddScoringSummary(" 1  4:12 EV  AVA Player11 (Player12, Player13)");
    s.AddPenaltySummary(" 2  8:40 BRX Player24 2 min Tripping");
    // A tied score counts side 1 as the winner.
    const int w = s.Score(1) >= s.Score(2) ? 1 : 2;
    results.BoxMarker = w;
    results.BoxMarker2 = GameState::OtherSide(w);
    s.Goalie1Slot = 6;
    s.Goalie2Slot = 6;
    s.StarLines(1) = "AVA Player11 3 G";
    s.StarLines(2) = "BRX Player26 27 saves";
    s.StarLines(3) = "AVA Player12 1 A";
  }
};

// A file that cannot be opened gives an empty list, so a missing golden file fails the comparison
// instead of passing unnoticed.
std::vector<std::string> ReadLines(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

TEST(BoxScoreText, SeededGameMatchesTheGoldenFile) {
  SeededGame g(2024);
  std::vector<std::string> lines = BoxScoreTextLines(g.game, g.results);
  ASSERT_FALSE(lines.empty());
  // The computer's date at column 70 of the title differs from day to day.
  ASSERT_GE(lines[0].size(), 79u);
  // Index 69 is column 70; the 69 characters before it and the ten of the placeholder make the 79
  // asked for above.
  lines[0] = lines[0].substr(0, 69) + "MM-DD-YYYY";
  const std::string golden = std::string(KVX_TEST_SOURCE_DIR) + "/results/golden/box_score_text.txt";
  // Setting this variable rewrites the golden file from the present output, and the comparison
  // below then reads back what was just written, so such a run proves nothing about the text.
  if (std::getenv("KVX_UPDATE_GOLDEN") != nullptr) {
    // The stream closes at the end of this block, before ReadLines opens the same file.
    std::ofstream out(golden);
    for (const auto& l : lines) out << l << "\n";
  }
  EXPECT_EQ(lines, ReadLines(golden));
}

TEST(BoxScoreText, ExpandedColumnsEndUnderTheirHeaders) {
  SeededGame g(7);
  g.setup->BoxscoreType = 1;
  GameState& s = *g.state;
  s.SidePlayers(1, 1).Stats(3).Shifts = 0;  // dashes in Shft and Avg, later columns stay
  s.PowerPlayTOI(1, 1) = 0;
  s.ShortHandedTOI(1, 1) = 0;
  const auto lines = BoxScoreTextLines(g.game, g.results);
  const std::string header = "G A P +/-  PIM P#   S SC Ms Hit Gv Tk Bs  FW FL    F%    TOI Shft   Avg     PP    SH     EV";
  std::string line;
  // The name also stands in shorter lines such as the scoring summary, so the length picks out the
  // wide player row.
  for (const auto& l : lines)
    if (l.find("Player11") != std::string::npos && l.size() > 100) line = l;
  ASSERT_EQ(line.size(), 115u) << line;
  // The header starts after 24 characters and its Shft ends at its 65th, which gives column 89, or
  // index 88. The whole header is 91 long, hence the row length of 115.
  EXPECT_EQ(line.substr(88, 1), "-");   // Shft ends at column 89
  EXPECT_EQ(line.substr(94, 1), "-");   // Avg ends at 95
  EXPECT_EQ(line.substr(101, 1), "-");  // PP ends at 102
  EXPECT_EQ(line.substr(107, 1), "-");  // SH ends at 108
  bool headerFound = false;
  // The length test comes first because substr throws when it starts beyond the end of a line.
  for (const auto& l : lines) headerFound = headerFound || (l.size() > 24 && l.substr(24) == header);
  EXPECT_TRUE(headerFound);
}

TEST(BoxScoreText, GameInProgressPrintsNoRecordsStarsOrNotables) {
  SeededGame g(3);
  g.state->GameOver = "N";
  g.setup->DisplayGoalieRating = 1;
  const auto lines = BoxScoreTextLines(g.game, g.results);
  std::string all;
  // The fixture did set star lines and a hat trick, so their absence here comes from the game not
  // being over.
  for (const auto& l : lines) all += l + "\n";
  EXPECT_EQ(all.find("Star 1:"), std::string::npos);
  EXPECT_EQ(all.find("Notables:"), std::string::npos);
  EXPECT_EQ(all.find("11-7-2"), std::string::npos);
  EXPECT_NE(all.find("   ----"), std::string::npos);
}

TEST(BoxScoreText, ShootoutColumnAndFinalOneHigherForTheWinner) {
  SeededGame g(5);
  GameState& s = *g.state;
  for (int p = 1; p <= 3; ++p) s.PeriodGoals(p, 1) = s.PeriodGoals(p, 2) = 0;
  // Each side scores its two goals in a different period, so swapped rows or columns would show.
  s.PeriodGoals(1, 1) = s.PeriodGoals(2, 2) = 2;
  s.Score(1) = s.Score(2) = 2;
  s.ShootoutRound = 4;
  // Side 2 wins the shootout 1-0: its Score stays 2, and the printed final must add the one to
  // give 3.
  s.ShootoutGoals(2) = 1;
  const auto lines = BoxScoreTextLines(g.game, g.results);
  EXPECT_EQ(lines[2], Space(34) + "   1   2   3  SO     F");
  EXPECT_EQ(lines[3].substr(34), "   2   0   0   0     2");
  EXPECT_EQ(lines[4].substr(34), "   0   2   0   1     3");
}

struct StarCase {
  const char* what;
  int goals, assists, saves;
  const char* ending;
};

TEST(ThreeStars, LinesEndWithTheGameNumbers) {
  // With goals, assists show up inside the points, so 2 goals and 1 assist read "2 G, 3 Pts";
  // without goals they are named as assists.
  const StarCase cases[] = {
      {"one goal", 1, 0, 0, "AVA Player11 1 G"},
      {"goals and assists", 2, 1, 0, "AVA Player11 2 G, 3 Pts"},
      {"assists only", 0, 2, 0, "AVA Player11 2 A"},
      {"a goalie", 0, 0, 34, "AVA Player11 34 saves"},
  };
  for (const auto& c : cases) {
    SeededGame g(11);
    GameState& s = *g.state;
    for (int side = 1; side <= 2; ++side)
      for (int slot = 1; slot <= 6; ++slot) s.SidePlayers(side, slot).Stats(3) = StatLine{};
    // Side 1 loses 1-2, and its player must still be first star, as nobody else has any numbers.
    s.Score(1) = 1;
    s.Score(2) = 2;
    StatLine& star = s.SidePlayers(1, 1).Stats(3);
    star.Goals = static_cast<std::uint8_t>(c.goals);
    star.Assists = static_cast<std::int16_t>(c.assists);
    star.Saves = static_cast<std::int16_t>(c.saves);
    star.GA = 0;
    BuildGameNotables(g.game);
    EXPECT_EQ(s.StarSide(1), 1) << c.what;
    EXPECT_EQ(s.StarSlot(1), 1) << c.what;
    EXPECT_EQ(s.StarLines(1), c.ending) << c.what;
    EXPECT_EQ(s.SidePlayers(1, 1).Stars(1), 1) << c.what;
  }
}

// The best is kept rounded: a later 3.2 replaces 3.4 (best 3), a later 3.7 does
// not replace 3.6 (best 4).
TEST(ThreeStars, LaterPlayerReplacesTheCandidateAtTheRoundedBest) {
  SeededGame g(13);
  GameState& s = *g.state;
  for (int side = 1; side <= 2; ++side)
    for (int slot = 1; slot <= 6; ++slot) {
      s.SidePlayers(side, slot).Stats(3) = StatLine{};
      s.TimeOnIce(side, slot) = 0;
    }
  s.Score(1) = s.Score(2) = 0;
  s.TimeOnIce(1, 1) = s.TimeOnIce(1, 2) = 600;
  // 2 x 1 + 0.75 x 2 - 0.1 x 3 = 3.2; 2 x 1 + 0.75 x 2 - 0.1 x 1 = 3.4.
  s.SidePlayers(1, 1).Stats(3) = StatLine{.Goals = 1, .Assists = 2, .PIM = 1};
  // Slot 1 comes first with 3.4, kept as 3; this slot's 3.2 then beats that 3.
  s.SidePlayers(1, 2).Stats(3) = StatLine{.Goals = 1, .Assists = 2, .PIM = 3};
  BuildGameNotables(g.game);
  EXPECT_EQ(s.StarSlot(1), 2);  // 3.2 after 3.4
  EXPECT_EQ(s.StarSide(3), 0);  // nobody else played: no third star
  EXPECT_EQ(s.StarLines(3), "");
  // A shootout goal does not make a side the leader.
  s.ShootoutGoals(1) = 1;
  s.ShootoutRound = 4;
  s.SidePlayers(1, 1).Stars(1) = 0;
  BuildGameNotables(g.game);
  EXPECT_EQ(s.StarSlot(1), 2);
}

}  // namespace
}  // namespace kvx
