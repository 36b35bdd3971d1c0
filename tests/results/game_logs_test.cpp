/*
 * Checks the text and injury results that one game leaves for its players. LogGame gives one
 * skater ice time and a dated status text; each test then writes stats or injury state into the
 * records, calls HighlightLines or ApplyPostGameInjuries, and compares the strings and fields that
 * come out. Both functions work with the fixture's ResultsState, which brings the date text in and
 * takes the injury text out.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/EngineFixture.h"
#include "results/LeagueTables.h"
#include "results/PostGameInjuries.h"

namespace kvx {
namespace {

// Side 1's slot 1 is First Last of team AAA; every other player sits out.
struct LogGame : test::EngineFixture {
  ResultsState results;
  LogGame() {
    GameState& s = *state;
    league->Teams(s.SideTeam(1)).Abbrev = "AAA";
    // Month 2 prints as October and month 3 as November in the expected history line, so these are
    // not calendar numbers.
    s.SeasonMonth = 2;
    s.SeasonDay = 12;
    results.StatusText = "Oct 12 ";
    for (int side = 1; side <= 2; ++side)
      for (int slot = 1; slot <= 6; ++slot) s.TimeOnIce(side, slot) = 0;
    s.TimeOnIce(1, 1) = 900;
    PlayerRecord& p = Player();
    p.FirstName = "First";
    p.LastName = "Last";
    p.Position.Fill(0);
  }
  PlayerRecord& Player() { return state->SidePlayers(1, 1); }
};

struct HighlightCase {
  const char* what;
  int goals, assists, pim, fights, saves, ga;
  const char* first, * last;
  const char* line;
};

TEST(Highlights, LinesOfBigGames) {
  // The first name is given up when the line grows long: with it the second case would take 45
  // characters and the fourth 47, while the first case keeps it at 36.
  const HighlightCase cases[] = {
      {"goals and an assist", 2, 1, 0, 0, 0, 0, "First", "Last", "Oct 12 AAA First Last 2 Goals, 1 Ast"},
      {"penalties and fights", 0, 1, 17, 2, 0, 0, "First", "Last", "Oct 12 AAA Last 1 Ast, 17 PIM, 2 Fights"},
      {"a goalie", 0, 0, 0, 0, 31, 1, "First", "Last", "Oct 12 AAA First Last 31 Saves"},
      {"a long name", 2, 2, 0, 0, 0, 0, "Maximilian", "Longfellow", "Oct 12 AAA Longfellow 2 Goals, 2 Ast"},
  };
  for (const auto& c : cases) {
    LogGame g;
    PlayerRecord& p = g.Player();
    p.FirstName = c.first;
    p.LastName = c.last;
    StatLine& line = p.Stats(3);
    line.Goals = static_cast<std::uint8_t>(c.goals);
    line.Assists = static_cast<std::int16_t>(c.assists);
    line.PIM = static_cast<std::int16_t>(c.pim);
    line.Saves = static_cast<std::int16_t>(c.saves);
    line.GA = static_cast<std::int16_t>(c.ga);
    p.Fights(3) = static_cast<std::uint8_t>(c.fights);
    const auto lines = HighlightLines(g.game, g.results, nullptr);
    ASSERT_EQ(lines.size(), 1u) << c.what;
    EXPECT_EQ(lines[0], c.line) << c.what;
  }
}

TEST(Highlights, InjuryGivesAHighlightAndAHistoryLine) {
  LogGame g;
  PlayerRecord& p = g.Player();
  // Positions 2 and 3 give the C and RW of the history line.
  p.Position(2) = p.Position(3) = 1;
  p.InjuredUntilMonth = 3;
  p.InjuredUntilDay = 3;
  p.InjuryType = 2;
  g.state->InjuryState(1, 1) = 99;
  g.state->PlayerStatus(1, 1) = 1;
  std::vector<std::string> injuries;
  const auto lines = HighlightLines(g.game, g.results, &injuries);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "Oct 12 AAA First Last Injured");
  EXPECT_EQ(lines[1], "Oct 12 AAA First Last Ejected");
  ASSERT_EQ(injuries.size(), 1u);
  EXPECT_EQ(injuries[0], "October 12,AAA, C RW   ,First Last,November 3,knee");
  // Without a return date there is no injury line.
  p.InjuredUntilDay = 0;
  // The return month is still 3, so a day of 0 is enough to drop the line; clearing the list first
  // keeps the earlier entry out of the check.
  injuries.clear();
  HighlightLines(g.game, g.results, &injuries);
  EXPECT_TRUE(injuries.empty());
}

TEST(PostGameInjuries, OneGameLimitSetsNoReturnDate) {
  LogGame g;
  g.league->Rules.Injury = 1;
  g.league->Rules.OneGameInjuryLimit = 1;
  // State 2 goes in and 99 must come out, with the return month left at 0.
  g.state->InjuryState(1, 1) = 2;
  g.state->PlayerNames(1, 1) = "Last";
  ApplyPostGameInjuries(g.game, g.results);
  EXPECT_EQ(g.state->InjuryState(1, 1), 99);
  EXPECT_EQ(g.Player().InjuredUntilMonth, 0);
  EXPECT_EQ(g.results.InjuryText, "Last(AAA)-game ");
}

TEST(PostGameInjuries, OnlyGoalieIsNotKeptOut) {
  LogGame g;
  g.league->Rules.Injury = 0;
  PlayerRecord& goalie = g.state->SidePlayers(1, 6);
  g.state->InjuryState(1, 6) = 99;
  g.state->PlayerNames(1, 6) = "Player16";
  goalie.InjuryType = 2;
  ApplyPostGameInjuries(g.game, g.results);
  EXPECT_EQ(goalie.InjuredUntilMonth, 0);
  // The injury is still reported for this game; the check covers just the start of the text, so
  // other entries may follow.
  EXPECT_EQ(g.results.InjuryText.find("Player16(AAA)-game"), 0u) << g.results.InjuryText;
}

}  // namespace
}  // namespace kvx
