// The grid: generic sort of mixed cells, hidden columns and rows, current cell
// events, and clicks through the drawn grid.
#include "ui/Fixture.h"

namespace kvx::ui::demo {
namespace {

using Events = std::vector<std::string>;

// Collects one column from top to bottom, leaving out row 0, the header, which sorting must not
// move.
std::vector<std::string> Column(const GridData& g, int col) {
  std::vector<std::string> out;
  for (int r = 1; r < g.Rows(); ++r) out.push_back(g.Text(r, col));
  return out;
}

// Sorts the same eight rows both ways and checks the key column and the tags, which show whether
// whole rows moved together.
TEST(GridSort, GenericSortComparesNumbersAsNumbersAndKeepsTies) {
  struct Case {
    bool descending;
    std::vector<std::string> expectedKeys, expectedTags;
  };
  // Keys: numbers with blanks and decimals, text, empty; tags show tie order.
  const std::vector<std::pair<std::string, std::string>> rows = {
      {"10", "a"}, {" 9", "b"}, {"abc", "c"}, {"100.5", "d"}, {"9", "e"}, {"", "f"}, {"-2", "g"}, {"Abc", "h"}};
  // Ascending puts empty first, then numbers by value, then text with capitals ahead of small
  // letters. " 9" and "9" are equal, so tag b stays ahead of e in both directions; descending is
  // therefore not simply the ascending list reversed.
  const Case cases[] = {
      {false, {"", "-2", " 9", "9", "10", "100.5", "Abc", "abc"}, {"f", "g", "b", "e", "a", "d", "h", "c"}},
      {true, {"abc", "Abc", "100.5", "10", " 9", "9", "-2", ""}, {"c", "h", "d", "a", "b", "e", "g", "f"}},
  };
  for (const Case& c : cases) {
    GridData g(int(rows.size()) + 1, 2);
    for (std::size_t i = 0; i < rows.size(); ++i) {
      g.SetText(int(i) + 1, 0, rows[i].first);
      g.SetText(int(i) + 1, 1, rows[i].second);
    }
    // Sorts rows 1 to 8 with column 0 as first and last key.
    g.SortRows(1, g.Rows() - 1, 0, 0, c.descending);
    EXPECT_EQ(Column(g, 0), c.expectedKeys) << c.descending;
    EXPECT_EQ(Column(g, 1), c.expectedTags) << c.descending;
  }
}

TEST(GridSort, ReadsAsNumber) {
  struct Case {
    const char* text;
    bool number;
    double value;
  };
  // Leading blanks, a leading point and an exponent are accepted. Trailing letters, a lone sign
  // and an exponent without digits are not.
  const Case cases[] = {{" 12", true, 12},   {"-999.000", true, -999}, {".5", true, 0.5},    {"1E3", true, 1000},
                        {"12a", false, 0},   {"", false, 0},           {"-", false, 0},      {"1e", false, 0},
                        {"999999.00", true, 999999}};
  for (const Case& c : cases) {
    double v = 0;
    EXPECT_EQ(GridData::ReadsAsNumber(c.text, v), c.number) << c.text;
    // For rejected text the value in the table is only a filler and is not compared.
    if (c.number) {
      EXPECT_EQ(v, c.value) << c.text;
    }
  }
}

TEST_F(UiFixture, SortUsesRowSelRangeOrAllDataRowsAndColSelKeys) {
  DemoForm& f = ui.Get<DemoForm>();
  FlexGrid& g = f.SortGrid;
  g.SetCols(3);
  g.SetRows(5);
  const char* cells[5][3] = {{"h", "h", "h"}, {"2", "b", "r1"}, {"1", "z", "r2"}, {"2", "a", "r3"}, {"1", "a", "r4"}};
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 3; ++c) g.SetTextMatrix(r, c, cells[r][c]);
  // No RowSel is set, so the sort covers all data rows.
  g.SetRow(1);
  g.SetCol(0);
  g.SetColSel(1);  // keys: column 0, then column 1
  g.SetSort(flexSortGenericAscending);
  // Key pairs in order: (1,a) r4, (1,z) r2, (2,a) r3, (2,b) r1.
  EXPECT_EQ(Column(g.Data(), 2), (std::vector<std::string>{"r4", "r2", "r3", "r1"}));
  EXPECT_EQ(g.TextMatrix(0, 2), "h");  // the fixed row stays
  g.SetRow(2);
  g.SetRowSel(3);  // only rows 2..3
  // Setting the column also drops the earlier ColSel. Were column 1 still the first key, "z" would
  // keep r2 ahead of r3.
  g.SetCol(2);
  g.SetSort(flexSortGenericDescending);
  EXPECT_EQ(Column(g.Data(), 2), (std::vector<std::string>{"r4", "r3", "r2", "r1"}));
  g.Clear();
  EXPECT_EQ(g.TextMatrix(1, 2), "");
  EXPECT_EQ(g.Rows(), 5);
  // With five rows the valid indexes are 0 to 4.
  EXPECT_THROW(g.SetTextMatrix(5, 0, "x"), std::out_of_range);
  EXPECT_FALSE(g.Drawn());
}

TEST_F(UiFixture, GridCellEventsFromCodeAndClicks) {
  DemoForm& f = ShowDemo();
  FlexGrid& g = f.StatGrid;
  g.SetRow(2);
  // Setting the row it already has raises no second EnterCell.
  g.SetRow(2);
  EXPECT_EQ(f.Events, (Events{"StatGrid_EnterCell:2,1"}));
  f.Events.clear();
  // Column 2 is hidden (width 0): the third visible column is column 3.
  ASSERT_TRUE(driver.ClickCell(f, "StatGrid", -1, 4, 3));
  EXPECT_EQ(f.Events, (Events{"StatGrid_EnterCell:4,3", "StatGrid_Click:4,3"}));
  EXPECT_EQ(g.Text(), "40");
  // A height of 0 hides row 1, so row 2 moves up directly under the header.
  g.SetRowHeight(1, 0);
  f.Events.clear();
  // x = 700 is 100 twips past the 600-wide column 0, so it falls in column 1. y is 120 below the
  // 240-high header.
  ASSERT_TRUE(driver.ClickAt(f, "StatGrid", -1, 700, 240 + 120));  // under the header: row 2 now
  EXPECT_EQ(g.MouseRow(), 2);
  EXPECT_EQ(g.MouseCol(), 1);
  EXPECT_EQ(g.ColWidth(2), 0);
  // Column 0 is 600 wide, column 1 is 960 and the hidden column 2 adds nothing.
  EXPECT_EQ(g.ColPos(3), 600 + 960);
}

}  // namespace
}  // namespace kvx::ui::demo
