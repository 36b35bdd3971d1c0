// Hidden grids serve as sort buffers: fill 10,000 rows x 30 columns cell by
// cell and sort them generically, as the leader and statistics screens do.
#include <chrono>
#include <cstdio>
#include <string>

#include "platform/ui/Ui.h"

namespace {

class BufferForm : public kvx::ui::Form {
 public:
  explicit BufferForm(kvx::ui::UiContext& ui) : Form(ui, "BufferForm") { SortGrid.SetVisible(false); }
  kvx::ui::FlexGrid SortGrid{*this, "SortGrid"};
};

double Ms(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

}  // namespace

int main() {
  using Clock = std::chrono::steady_clock;
  kvx::ui::UiContext ui;
  auto& g = ui.Get<BufferForm>().SortGrid;
  constexpr int kRows = 10000, kCols = 30;
  const auto t0 = Clock::now();
  g.SetCols(kCols);
  g.SetRows(1);
  unsigned seed = 12345;
  for (int r = 1; r <= kRows; ++r) {
    g.SetRows(g.Rows() + 1);  // the row at a time, as the windows grow their grids
    for (int c = 0; c < kCols; ++c) {
      seed = seed * 1103515245u + 12345u;
      const unsigned v = (seed >> 8) % 100000;
      // Mostly numbers (keys like value x 10000 + player), some text cells.
      g.SetTextMatrix(r, c, (c % 7 == 1) ? "Name" + std::to_string(v % 977) : std::to_string(v) + ".00");
    }
  }
  const auto t1 = Clock::now();
  g.SetCol(8);
  g.SetSort(kvx::ui::flexSortGenericDescending);
  const auto t2 = Clock::now();
  g.SetCol(1);
  g.SetSort(kvx::ui::flexSortGenericAscending);
  const auto t3 = Clock::now();
  std::printf("grid_rows: %d\n", kRows);
  std::printf("grid_cols: %d\n", kCols);
  std::printf("fill_ms: %.2f\n", Ms(t0, t1));
  std::printf("sort_numbers_desc_ms: %.2f\n", Ms(t1, t2));
  std::printf("sort_text_asc_ms: %.2f\n", Ms(t2, t3));
  std::printf("grid_drawn: %d\n", g.Drawn() ? 1 : 0);
  return 0;
}
