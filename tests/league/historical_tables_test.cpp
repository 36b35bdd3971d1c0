/*
 * Checks how quoted, comma-separated text becomes the lists of HistoricalTables and how those
 * lists change a PlayerRecord. The tests that apply them parse kTables, build a player with Named,
 * call the function under test and read the result back from the same record. The sportsmanship
 * test also fills an era row and a rate in GameSides, because that function finds its player by
 * side and slot. The tables are passed into each call, so the tests share nothing but the constant
 * text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "league/HistoricalTables.h"

namespace kvx {
namespace {

// Invented names: the shipped tables are empty.
constexpr const char* kTables =
    "# comment\r\n"
    "\"NICKNAME\",\"Ann Example\",\"The Sample\"\r\n"
    "\"NICKNAME\",\"Ann Example\",\"Never Reached\"\r\n"
    "\"UNIFORM\",\"Bo Testcase\",\"Cy Testcase\",\"7\"\r\n"
    "\"SPORTSMANSHIP\",\"Dee Rough\"\r\n"
    "\"FIX\",\"FULL\",\"Ed Mispelt\",2019,0,\"\",\"\",\"\",\"LastName=Misspelt\"\r\n"
    "\"FIX\",\"FULL\",\"Ed Misspelt\",2019,0,\"BELOW\",\"Goalie\",\"50\",\"Goalie=55\"\r\n"
    "\"FIX\",\"LAST\",\"Chain\",1988,3,\"EQUALS\",\"GP\",\"99\",\"TOI=1\"\r\n"
    "\"FIX\",\"LAST\",\"Chain\",1988,3,\"\",\"\",\"\",\"TOI=2\"\r\n"
    "\"FIX\",\"JOINED\",\"FloTime\",1988,0,\"\",\"\",\"\",\"TOI=900\",\"TOI=1000@GP=60\",\"TOI=1100@GP>70\"\r\n"
    "\"FIX\",\"BOGUS\",\"x\",0,0,\"\",\"\",\"\"\r\n";

// Position(2) is set so that the rule for players with no position at all stays out of the way; a
// test of that rule must clear it again. The default year is the one the "Ed" entries of kTables
// are keyed to.
PlayerRecord Named(const char* first, const char* last, int year = 2019) {
  PlayerRecord p;
  p.FirstName = first;
  p.LastName = last;
  p.Year = static_cast<std::int16_t>(year);
  p.Position(2) = 1;
  return p;
}

TEST(HistoricalTables, ParsesTheTextForm) {
  const HistoricalTables t = ParseHistoricalTables(kTables);
  // Both entries for Ann Example are kept, although lookups reach just the first: duplicates are
  // settled at lookup, not while parsing.
  EXPECT_EQ(t.Nicknames.size(), 2u);
  EXPECT_EQ(t.UniformNumbers.size(), 1u);
  EXPECT_EQ(t.SportsmanshipList.size(), 1u);
  EXPECT_EQ(t.DataFixes.size(), 5u);  // the unknown key form is skipped
  // A path that does not exist yields empty tables rather than an exception.
  EXPECT_TRUE(LoadHistoricalTables(std::filesystem::path("/nonexistent/RkHistory.txt")).Nicknames.empty());
}

TEST(HistoricalTables, ShippedFileIsEmpty) {
  const HistoricalTables t = LoadHistoricalTables(std::filesystem::path(KVX_SOURCE_DIR) / "data" / "RkHistory.txt");
  EXPECT_TRUE(t.Nicknames.empty());
  EXPECT_TRUE(t.UniformNumbers.empty());
  EXPECT_TRUE(t.SportsmanshipList.empty());
  EXPECT_TRUE(t.DataFixes.empty());
}

TEST(HistoricalTables, NameKeyLookups) {
  const HistoricalTables t = ParseHistoricalTables(kTables);
  struct Case {
    const char* first;
    const char* last;
    const char* nickname;
    const char* uniform;
  };
  const Case cases[] = {
      {"Ann", "Example", "The Sample", ""},  // first entry wins
      {"Ann   ", "  Example", "The Sample", ""},  // trailing and leading blanks of the fields
      {"ann", "Example", "", ""},  // letter case matters
      {"Cy", "Testcase", "", "7"},  // second key of an entry
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first);
    // Each case starts from a new player, so an expected empty text means the setter wrote
    // nothing.
    PlayerRecord p = Named(c.first, c.last);
    SetHistoricalNickname(t, p);
    SetHistoricalUniformNumber(t, p);
    EXPECT_EQ(p.Nickname.Text(), c.nickname);
    EXPECT_EQ(p.UniformNumber.Text(), c.uniform);
  }
}

TEST(HistoricalTables, DataFixesInOrderWithGuardsAndChains) {
  const HistoricalTables t = ParseHistoricalTables(kTables);
  TeamRecord team;
  // The corrected name is seen by the next entry.
  PlayerRecord ed = Named("Ed", "Mispelt");
  // 40 meets the BELOW 50 guard of the second entry, which is keyed to "Ed Misspelt". It becomes
  // 55 only because the first entry has already corrected the last name; in the reverse order it
  // would stay 40.
  ed.Goalie = 40;
  ApplyPlayerDataFixes(t, team, ed);
  EXPECT_EQ(ed.LastName.Text(), "Misspelt");
  // The entry changes LastName alone and Named leaves ShortName unset, so the short name has to
  // follow the correction by itself.
  EXPECT_EQ(ed.ShortName.Text(), "Misspelt");
  EXPECT_EQ(ed.Goalie, 55);
  // Another season year: untouched.
  PlayerRecord other = Named("Ed", "Mispelt", 2018);
  ApplyPlayerDataFixes(t, team, other);
  EXPECT_EQ(other.LastName.Text(), "Mispelt");
  // The first matching key ends its group even when its condition fails.
  PlayerRecord chain = Named("Gus", "Chain", 1988);
  // 50 games fail the EQUALS 99 condition of the first entry. The second entry has the same key
  // and no condition, and would set a time if the search went on.
  chain.Stats(1).GP = 50;
  ApplyPlayerDataFixes(t, team, chain);
  EXPECT_EQ(chain.Stats(1).TOI, 0);
  // Time-on-ice alternatives: the later one that holds wins.
  struct Case {
    int gp;
    int toiMinutes;
  };
  for (const Case c : {Case{50, 900}, Case{60, 1000}, Case{75, 1100}}) {
    PlayerRecord flo = Named("Flo", "Time", 1988);
    // The table gives minutes and the record holds seconds. With 75 games the base 900 is replaced
    // by 1100, as GP>70 holds, so 66000 seconds are expected; with 50 games no alternative holds
    // and 900 stays.
    flo.Stats(1).GP = static_cast<std::uint8_t>(c.gp);
    ApplyPlayerDataFixes(t, team, flo);
    EXPECT_EQ(flo.Stats(1).TOI, c.toiMinutes * 60);
  }
  // No position at all gets the centre flag; a centre stays as he is.
  PlayerRecord none = Named("No", "Position");
  none.Position(2) = 0;
  ApplyPlayerDataFixes(t, team, none);
  EXPECT_EQ(none.Position(2), 1);
  PlayerRecord wing = Named("Left", "Wing");
  wing.Position(2) = 0;
  wing.Position(1) = 1;
  ApplyPlayerDataFixes(t, team, wing);
  EXPECT_EQ(wing.Position(2), 0);
}

TEST(SportsmanshipRating, FromRatesMajorsAndGoalieMinutes) {
  const HistoricalTables t = ParseHistoricalTables(kTables);
  struct Case {
    const char* name;
    double pimPer60;
    int majors, minors;
    long toi;
    int pim, gp;
    bool goalie;
    const char* first;
    const char* last;
    int expected;
  };
  const Case cases[] = {
      {"rate 3.0 against the era", 3.6, 0, 0, 0, 0, 0, false, "A", "B", 3},
      {"minors only", 3.6, 0, 12, 36000, 0, 0, false, "A", "B", 10},
      {"2 majors in 600 minutes", 3.6, 2, 5, 36000, 0, 0, false, "A", "B", 6},
      {"goalie with 10 minutes in 49 games", 9, 0, 0, 0, 10, 49, true, "A", "B", 4},
      {"listed player with 120 minutes", 0.4, 0, 0, 0, 120, 70, false, "Dee", "Rough", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto league = NewLeagueData();
    auto sides = std::make_unique<GameSides>();
    // The row must be that of the player's year, 2010 below. With 12 here, a rate of 3.6 per 60
    // gives the 3.0 named in the first case: 3.6 / 12 * 10.
    league->EraTable(2010).PimPerGame = 12;
    sides->Side = 2;
    PlayerRecord& p = sides->SidePlayers(2, 4);
    // Replaces the whole record in the slot, so the fields of the case have to be set after it.
    p = Named(c.first, c.last, 2010);
    p.RealMajors = static_cast<std::uint8_t>(c.majors);
    p.RealMinors = static_cast<std::uint8_t>(c.minors);
    p.Stats(1).TOI = c.toi;
    p.Stats(1).PIM = static_cast<std::int16_t>(c.pim);
    p.Stats(1).GP = static_cast<std::uint8_t>(c.gp);
    if (c.goalie) p.Position(5) = 1;
    sides->SportsmanshipRates(1, 2, 4) = c.pimPer60;
    SetSportsmanshipRating(t, *league, *sides, 4);
    EXPECT_EQ(p.Sports, c.expected);
  }
}

}  // namespace
}  // namespace kvx
