/*
 * Checks that the lookup tables which turn numeric codes into words hold the expected entries.
 * Before each test the fixture allocates one NameTables and passes it through the four build
 * functions, so a test reads filled tables and shares no state with another test. The tests then
 * probe single codes, including gaps that must read as empty strings.
 */
#include <gtest/gtest.h>

#include <memory>

#include "league/NameTables.h"

namespace kvx {
namespace {

class NameTablesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    names = std::make_unique<NameTables>();
    BuildStatLabels(*names);
    BuildInjuryNames(*names);
    BuildUnitAndPositionTables(*names);
    BuildUnitNamesAndCrowdSounds(*names);
  }
  std::unique_ptr<NameTables> names;
};

TEST_F(NameTablesTest, OrdinalsFollowTheLastDigitsExceptTheTeens) {
  struct Case {
    int n;
    const char* word;
  };
  for (const Case& c : {Case{1, "1st"}, Case{2, "2nd"}, Case{3, "3rd"}, Case{4, "4th"}, Case{11, "11th"},
                        Case{12, "12th"}, Case{13, "13th"}, Case{21, "21st"}, Case{22, "22nd"}, Case{100, "100th"}}) {
    EXPECT_EQ(names->OrdinalWords(c.n), c.word) << c.n;
    EXPECT_EQ(names->OrdinalSuffixes(c.n), c.word) << c.n;
  }
  // Past 100 only OrdinalSuffixes is checked. The teens rule looks at the last two digits, so 111
  // gives 111th while 101 gives 101st.
  for (const Case& c : {Case{101, "101st"}, Case{111, "111th"}, Case{112, "112th"}, Case{113, "113th"},
                        Case{123, "123rd"}, Case{200, "200th"}}) {
    EXPECT_EQ(names->OrdinalSuffixes(c.n), c.word) << c.n;
  }
}

TEST_F(NameTablesTest, StatisticLabelsByCode) {
  EXPECT_EQ(names->StatNames(1), "Games Played");
  EXPECT_EQ(names->StatAbbrevs(5), "+/-");
  EXPECT_EQ(names->StatAbbrevs(23), "PenA");
  EXPECT_EQ(names->StatAbbrevs(47), "PenA");
  EXPECT_EQ(names->StatNames(146), "");
  EXPECT_EQ(names->StatAbbrevs(148), "GA");
  EXPECT_EQ(names->StatNames(300), "Hidden Salary");
  EXPECT_EQ(names->StatAbbrevs(336), "Save%(Real)");
  EXPECT_EQ(names->StatNames(358), "Fenwick Rel");
  EXPECT_EQ(names->StatNames(400), "") << "every code a report column can hold has a (maybe empty) label";
  // Counts the nonempty labels over codes 0 to 400, so a label added or lost anywhere in that
  // range fails here even if no line above names its code.
  int defined = 0;
  for (int code = 0; code <= 400; ++code) defined += names->StatNames(code).empty() ? 0 : 1;
  EXPECT_EQ(defined, 163);
  EXPECT_EQ(names->FontNames(0), "Arial");
  EXPECT_EQ(names->FontNames(13), "Verdana");
}

TEST_F(NameTablesTest, InjuryWordsByCode) {
  EXPECT_EQ(names->InjuryNames(0), "shaken");
  EXPECT_EQ(names->InjuryNames(21), "ribs");
  EXPECT_EQ(names->InjuryNames(22), "");
  EXPECT_EQ(names->InjuryNames(51), "intestinal");
  EXPECT_EQ(names->InjuryNames(59), "calf");
  EXPECT_EQ(names->InjuryNames(80), "knee");
  EXPECT_EQ(names->InjuryNames(101), "bruised lung");
}

TEST_F(NameTablesTest, UnitsPositionsAndCrowd) {
  EXPECT_EQ(names->UnitNames(1), "Line 1");
  EXPECT_EQ(names->UnitNames(10), "Power Play 4");
  EXPECT_EQ(names->UnitNames(14), "Penalty Kill 4");
  // The trailing blanks belong to the stored name and count in the comparison: four here, one for
  // unit 23.
  EXPECT_EQ(names->UnitNames(15), "3-Man PK 1    ");
  EXPECT_EQ(names->UnitNames(23), "3-Man Even 2 ");
  EXPECT_EQ(names->PositionAbbrev(4), "LD");
  EXPECT_EQ(names->PositionAbbrev(45), "D");
  EXPECT_EQ(names->PositionAbbrev(7), "");
  EXPECT_EQ(names->PositionWords(5), "Goalie");
  EXPECT_EQ(names->SetPlayNames(2), "Screen");
  EXPECT_EQ(names->CrowdSounds(3), "KVX Crowd Quiet 4");
  // Usability depends on both indexes: unit 15 gives 0 under first index 1 but 1 under 2, and
  // under 2 the value changes between units 21 and 22.
  EXPECT_EQ(names->UnitUsable(2, 11), 0);
  EXPECT_EQ(names->UnitUsable(2, 21), 0);
  EXPECT_EQ(names->UnitUsable(2, 22), 1);
  EXPECT_EQ(names->UnitUsable(1, 15), 0);
  EXPECT_EQ(names->UnitUsable(2, 15), 1);
  EXPECT_EQ(names->UnitUsable(3, 16), 0);
  EXPECT_EQ(names->UnitUsable(5, 30), 1);
}

}  // namespace
}  // namespace kvx
