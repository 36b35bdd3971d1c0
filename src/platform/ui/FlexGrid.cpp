/*
 * Keeps a grid of text cells with optional styles, sorts its rows and paints it on a Qt widget.
 * GridData owns the cells; FlexGrid adds the current cell, selection, scrolling and column
 * settings. Setters change this state and call Repaint, and the paint callback reads the live
 * state when Qt draws. Painting and mouse hit-testing both lay cells out through Spans, so they
 * agree on where a cell is. Counts must change through SetRows and SetCols, which keep cells,
 * column arrays and current position in step.
 */
#include <QFontMetrics>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>

#include <algorithm>
#include <cstdlib>
#include <numeric>

#include "platform/ui/QtPeer.h"

namespace kvx::ui {

using detail::Access;
using detail::Px;
using detail::ToQColor;

namespace {
constexpr double kDefaultColWidth = 960, kDefaultRowHeight = 240;
const CellStyle kPlain{};  // constant: the style of an unstyled cell
}  // namespace

// ---- GridData ----

GridData::GridData(int rows, int cols) : cols_(cols) { SetRows(rows); }

void GridData::Check(int row, int col) const {
  if (row < 0 || row >= Rows() || col < 0 || col >= cols_) throw std::out_of_range("Subscript out of range");
}

void GridData::SetRows(int n) {
  if (n < 0) throw std::out_of_range("Invalid property value");
  const int old = Rows();
  rows_.resize(n);
  for (int r = old; r < n; ++r) rows_[r].cells.resize(cols_);
}

void GridData::SetCols(int n) {
  if (n < 0) throw std::out_of_range("Invalid property value");
  cols_ = n;
  for (Row& r : rows_) {
    r.cells.resize(n);
    // styles is either empty, meaning the whole row is plain, or exactly cols_ long; only the
    // second kind is resized.
    if (!r.styles.empty()) r.styles.resize(n);
  }
}

const std::string& GridData::Text(int row, int col) const {
  Check(row, col);
  return rows_[row].cells[col];
}

void GridData::SetText(int row, int col, const std::string& text) {
  Check(row, col);
  rows_[row].cells[col] = text;
}

const CellStyle& GridData::Style(int row, int col) const {
  Check(row, col);
  const Row& r = rows_[row];
  return r.styles.empty() ? kPlain : r.styles[col];
}

void GridData::SetStyle(int row, int col, const CellStyle& style) {
  Check(row, col);
  Row& r = rows_[row];
  // Styles are allocated per row on first need: a plain style on an unstyled row stores nothing,
  // while the first other style fills the row with defaults.
  if (r.styles.empty()) {
    if (style == kPlain) return;
    r.styles.resize(cols_);
  }
  r.styles[col] = style;
}

void GridData::ClearAll() {
  for (Row& r : rows_) {
    for (auto& c : r.cells) c.clear();
    r.styles.clear();
  }
}

// Accepts a sign, digits with an optional point, and an exponent, with spaces around them; the
// whole text must fit. " -1.5e3 " gives -1500, while "12a", "1e" and "." are refused. out is
// written only on success.
bool GridData::ReadsAsNumber(const std::string& text, double& out) {
  std::size_t i = 0, n = text.size();
  while (i < n && text[i] == ' ') ++i;
  while (n > i && text[n - 1] == ' ') --n;
  const std::size_t start = i;
  if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
  int digits = 0;
  while (i < n && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, ++digits;
  if (i < n && text[i] == '.') {
    ++i;
    while (i < n && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < n && (text[j] == '+' || text[j] == '-')) ++j;
    const std::size_t expStart = j;
    while (j < n && std::isdigit(static_cast<unsigned char>(text[j]))) ++j;
    if (j == expStart) return false;
    i = j;
  }
  if (i != n) return false;
  // Only text that passed the scan reaches strtod, which by itself would also take hex, inf and
  // nan.
  out = std::strtod(std::string(text, start, n - start).c_str(), nullptr);
  return true;
}

// Both ranges are inclusive and are clipped to the grid. Key columns rank from left to right, and
// whole rows move, styles included.
void GridData::SortRows(int firstRow, int lastRow, int firstCol, int lastCol, bool descending) {
  firstRow = std::max(firstRow, 0);
  lastRow = std::min(lastRow, Rows() - 1);
  firstCol = std::max(firstCol, 0);
  lastCol = std::min(lastCol, cols_ - 1);
  const int count = lastRow - firstRow + 1, keys = lastCol - firstCol + 1;
  if (count < 2 || keys < 1) return;
  // Each key is read once: number or text.
  struct Key {
    bool number;
    double value;
    const std::string* text;
  };
  // A flat table: with 2 keys, key 1 of row 3 sits at 3 * 2 + 1 = 7. Its text pointers aim into
  // rows_, so no row may move until sorting is done.
  std::vector<Key> key(std::size_t(count) * keys);
  for (int r = 0; r < count; ++r)
    for (int k = 0; k < keys; ++k) {
      const std::string& t = rows_[firstRow + r].cells[firstCol + k];
      Key& out = key[std::size_t(r) * keys + k];
      out.text = &t;
      out.value = 0;
      out.number = ReadsAsNumber(t, out.value);
    }
  auto compare = [&](int a, int b) {  // <0, 0, >0
    for (int k = 0; k < keys; ++k) {
      const Key& x = key[std::size_t(a) * keys + k];
      const Key& y = key[std::size_t(b) * keys + k];
      int c;
      if (x.number && y.number)
        c = x.value < y.value ? -1 : (x.value > y.value ? 1 : 0);
      else
        c = x.text->compare(*y.text);
      // The first key column that differs decides; later ones only break ties.
      if (c != 0) return c;
    }
    return 0;
  };
  // Sorting offsets instead of rows keeps the key table valid. Afterwards each row is moved once
  // into sorted and once back, so none is overwritten before it is read.
  std::vector<int> order(count);
  std::iota(order.begin(), order.end(), 0);
  // Stable, so rows with equal keys keep their order in both directions.
  std::stable_sort(order.begin(), order.end(),
                   [&](int a, int b) { return descending ? compare(a, b) > 0 : compare(a, b) < 0; });
  std::vector<Row> sorted;
  sorted.reserve(count);
  for (int i : order) sorted.push_back(std::move(rows_[firstRow + i]));
  std::move(sorted.begin(), sorted.end(), rows_.begin() + firstRow);
}

// ---- FlexGrid ----

FlexGrid::FlexGrid(Container& c, std::string name, int index) : Control(c, std::move(name), index) {
  SetBackColor(kWhite);
  SetSizeTwips(4800, 2400);
  colWidth_.assign(data_.Cols(), -1);
  colAlign_.assign(data_.Cols(), flexAlignGeneral);
}

// Copies contents and looks, but not the current cell, selection or scroll position, which begin
// at their defaults.
FlexGrid::FlexGrid(const FlexGrid& d, int index)
    : Control(d, index),
      data_(d.data_),
      fixedRows_(d.fixedRows_),
      fixedCols_(d.fixedCols_),
      colWidth_(d.colWidth_),
      colAlign_(d.colAlign_),
      fillStyle_(d.fillStyle_),
      highLight_(d.highLight_),
      backColorFixed_(d.backColorFixed_),
      foreColorFixed_(d.foreColorFixed_),
      backColorBkg_(d.backColorBkg_),
      backColorSel_(d.backColorSel_),
      foreColorSel_(d.foreColorSel_),
      gridColor_(d.gridColor_) {}

void FlexGrid::Repaint() {
  if (GetPeer()) Changed(kContent);
}

void FlexGrid::SetRows(int n) {
  // Rows may not fall below the fixed count: to grow both, raise the rows first; to shrink both,
  // lower the fixed count first.
  if (n < fixedRows_) throw std::out_of_range("Invalid property value");
  data_.SetRows(n);
  // With 1 fixed row and n = 5, row 8 becomes 4; with n = 1 it becomes 0. The inner min keeps the
  // lower bound from passing the upper one, as std::clamp requires. LeaveCell and EnterCell are
  // not raised.
  row_ = std::clamp(row_, std::min(fixedRows_, n - 1), std::max(n - 1, 0));
  rowSel_ = std::min(rowSel_, std::max(n - 1, 0));
  topRow_ = std::clamp(topRow_, fixedRows_, std::max(fixedRows_, n - 1));
  Repaint();
}

void FlexGrid::SetCols(int n) {
  if (n < fixedCols_) throw std::out_of_range("Invalid property value");
  data_.SetCols(n);
  // Both column arrays must keep Cols() entries, since painting and lookups index them by column.
  colWidth_.resize(n, -1);
  colAlign_.resize(n, flexAlignGeneral);
  col_ = std::clamp(col_, std::min(fixedCols_, n - 1), std::max(n - 1, 0));
  colSel_ = std::min(colSel_, std::max(n - 1, 0));
  leftCol_ = std::clamp(leftCol_, fixedCols_, std::max(fixedCols_, n - 1));
  Repaint();
}

void FlexGrid::SetFixedRows(int n) {
  if (n < 0 || n > Rows()) throw std::out_of_range("Invalid property value");
  fixedRows_ = n;
  Repaint();
}

void FlexGrid::SetFixedCols(int n) {
  if (n < 0 || n > Cols()) throw std::out_of_range("Invalid property value");
  fixedCols_ = n;
  Repaint();
}

void FlexGrid::SetTextMatrix(int row, int col, const std::string& text) {
  data_.SetText(row, col, text);
  Repaint();
}

// With fillStyle_ 0 only the current cell is touched, otherwise the rectangle between (row_, col_)
// and (rowSel_, colSel_). Either corner may be the larger: row_ 5 with rowSel_ 2 covers rows 2 to
// 5.
template <class F>
void FlexGrid::ForSelection(F f) {
  if (fillStyle_ == 0) {
    f(row_, col_);
    return;
  }
  for (int r = std::min(row_, rowSel_); r <= std::max(row_, rowSel_); ++r)
    for (int c = std::min(col_, colSel_); c <= std::max(col_, colSel_); ++c) f(r, c);
}

void FlexGrid::SetText(const std::string& text) {
  ForSelection([&](int r, int c) { data_.SetText(r, c, text); });
  Repaint();
}

// LeaveCell runs while row_ and col_ still name the old cell, EnterCell once they name the new
// one; neither runs if the cell is unchanged. The selection shrinks to the new cell in any case,
// so RowSel and ColSel must be set after Row and Col.
void FlexGrid::MoveCurrent(int row, int col) {
  if (row < 0 || row >= Rows() || col < 0 || col >= Cols()) throw std::out_of_range("Invalid Row value");
  const bool moved = row != row_ || col != col_;
  if (moved && LeaveCell) LeaveCell();
  row_ = rowSel_ = row;
  col_ = colSel_ = col;
  Repaint();
  if (moved && EnterCell) EnterCell();
}

void FlexGrid::SetRow(int r) { MoveCurrent(r, col_); }
void FlexGrid::SetCol(int c) { MoveCurrent(row_, c); }

void FlexGrid::SetRowSel(int r) {
  if (r < 0 || r >= Rows()) throw std::out_of_range("Invalid Row value");
  rowSel_ = r;
  Repaint();
}

void FlexGrid::SetColSel(int c) {
  if (c < 0 || c >= Cols()) throw std::out_of_range("Invalid Col value");
  colSel_ = c;
  Repaint();
}

void FlexGrid::SetTopRow(int r) {
  topRow_ = std::clamp(r, fixedRows_, std::max(fixedRows_, Rows() - 1));
  Repaint();
}

void FlexGrid::SetLeftCol(int c) {
  leftCol_ = std::clamp(c, fixedCols_, std::max(fixedCols_, Cols() - 1));
  Repaint();
}

// A negative stored width means the default, while 0 is a real width that hides the column,
// because Spans skips it.
double FlexGrid::ColWidth(int col) const {
  const double w = colWidth_.at(col);
  return w < 0 ? kDefaultColWidth : w;
}

// A col of -1 sets every column. A width of -1 brings back the default, since rounding leaves it
// negative.
void FlexGrid::SetColWidth(int col, double w) {
  if (col == -1)
    std::fill(colWidth_.begin(), colWidth_.end(), std::round(w));
  else
    colWidth_.at(col) = std::round(w);
  Repaint();
}

double FlexGrid::RowHeight(int row) const {
  const double h = data_.RowHeight(row);
  return h < 0 ? kDefaultRowHeight : h;
}

void FlexGrid::SetRowHeight(int row, double h) {
  if (row == -1) {
    for (int r = 0; r < Rows(); ++r) data_.SetRowHeight(r, std::round(h));
  } else {
    data_.SetRowHeight(row, std::round(h));
  }
  Repaint();
}

int FlexGrid::ColAlignment(int col) const { return colAlign_.at(col); }

void FlexGrid::SetColAlignment(int col, int a) {
  if (col == -1)
    std::fill(colAlign_.begin(), colAlign_.end(), a);
  else
    colAlign_.at(col) = a;
  Repaint();
}

double FlexGrid::ColPos(int col) const {
  double x = 0;
  for (int c = 0; c < col && c < Cols(); ++c) x += ColWidth(c);
  return x;
}

// Measures from row 0 and ignores scrolling. A row past the end yields the full height, which
// SyncPeer relies on.
double FlexGrid::RowPos(int row) const {
  double y = 0;
  for (int r = 0; r < row && r < Rows(); ++r) y += RowHeight(r);
  return y;
}

Color FlexGrid::CellBackColor() const { return data_.Style(row_, col_).back < 0 ? 0 : data_.Style(row_, col_).back; }
Color FlexGrid::CellForeColor() const { return data_.Style(row_, col_).fore < 0 ? 0 : data_.Style(row_, col_).fore; }
// bold has three states: negative follows the control's font, 1 is bold, and 0 is not bold even if
// that font is.
bool FlexGrid::CellFontBold() const {
  const int b = data_.Style(row_, col_).bold;
  return b < 0 ? Font().Bold : b == 1;
}
int FlexGrid::CellAlignment() const {
  const int a = data_.Style(row_, col_).alignment;
  return a < 0 ? colAlign_.at(col_) : a;
}

void FlexGrid::SetCellBackColor(Color c) {
  ForSelection([&](int r, int k) {
    // Works on a copy, as Style may return the shared plain style; changing one field keeps the
    // cell's other settings.
    CellStyle s = data_.Style(r, k);
    s.back = c;
    data_.SetStyle(r, k, s);
  });
  Repaint();
}
void FlexGrid::SetCellForeColor(Color c) {
  ForSelection([&](int r, int k) {
    CellStyle s = data_.Style(r, k);
    s.fore = c;
    data_.SetStyle(r, k, s);
  });
  Repaint();
}
void FlexGrid::SetCellFontBold(bool b) {
  ForSelection([&](int r, int k) {
    CellStyle s = data_.Style(r, k);
    s.bold = b ? 1 : 0;
    data_.SetStyle(r, k, s);
  });
  Repaint();
}
void FlexGrid::SetCellAlignment(int a) {
  ForSelection([&](int r, int k) {
    CellStyle s = data_.Style(r, k);
    s.alignment = a;
    data_.SetStyle(r, k, s);
  });
  Repaint();
}

void FlexGrid::SetBackColorFixed(Color c) {
  backColorFixed_ = c;
  Repaint();
}
void FlexGrid::SetForeColorFixed(Color c) {
  foreColorFixed_ = c;
  Repaint();
}
void FlexGrid::SetBackColorBkg(Color c) {
  backColorBkg_ = c;
  Repaint();
}
void FlexGrid::SetBackColorSel(Color c) {
  backColorSel_ = c;
  Repaint();
}
void FlexGrid::SetForeColorSel(Color c) {
  foreColorSel_ = c;
  Repaint();
}
void FlexGrid::SetGridColor(Color c) {
  gridColor_ = c;
  Repaint();
}
void FlexGrid::SetHighLight(int h) {
  highLight_ = h;
  Repaint();
}

void FlexGrid::Clear() {
  data_.ClearAll();
  Repaint();
}

// Other codes are ignored. With a single row selected, all rows after the fixed ones are sorted:
// 10 rows with 1 fixed gives rows 1 to 9. The selected columns are the keys. The current cell
// keeps its position and does not follow its data.
void FlexGrid::SetSort(int code) {
  if (code != flexSortGenericAscending && code != flexSortGenericDescending) return;
  int first = std::min(row_, rowSel_), last = std::max(row_, rowSel_);
  if (row_ == rowSel_) {
    first = fixedRows_;
    last = Rows() - 1;
  }
  data_.SortRows(first, last, std::min(col_, colSel_), std::max(col_, colSel_), code == flexSortGenericDescending);
  Repaint();
}

// ---- drawing ----

namespace {

// The visible columns (or rows): the fixed ones, then from the first scrolled one.
template <class Size>
std::vector<std::pair<int, int>> Spans(int count, int fixed, int first, int limitPx, Size size) {
  // With 1 fixed, first 3 and 10 pixels each, the result is (0, 0), (3, 10), (4, 20) and so on.
  // The last entry may reach beyond limitPx.
  std::vector<std::pair<int, int>> out;  // index, start pixel
  int at = 0;
  for (int i = 0; i < count && at < limitPx; ++i) {
    if (i >= fixed && i < first) continue;
    const int px = Px(size(i));
    if (px <= 0) continue;
    out.push_back({i, at});
    at += px;
  }
  return out;
}

}  // namespace

void detail::Access::GridMouse(FlexGrid& g, int px, int py, bool press) {
  auto hit = [](const std::vector<std::pair<int, int>>& spans, int p, auto size) {
    for (auto [i, start] : spans)
      if (p >= start && p < start + Px(size(i))) return i;
    return -1;
  };
  auto colSize = [&](int c) { return g.ColWidth(c); };
  auto rowSize = [&](int r) { return g.RowHeight(r); };
  const auto cols = Spans(g.Cols(), g.fixedCols_, g.leftCol_, 1 << 20, colSize);
  const auto rows = Spans(g.Rows(), g.fixedRows_, g.topRow_, 1 << 20, rowSize);
  const int c = hit(cols, px, colSize), r = hit(rows, py, rowSize);
  // A miss reports 0 here, yet c and r stay -1, so the test below rejects it along with fixed
  // cells. Both fields are set before MoveCurrent, so its handlers run with them up to date.
  g.mouseCol_ = c < 0 ? 0 : c;
  g.mouseRow_ = r < 0 ? 0 : r;
  if (press && r >= g.fixedRows_ && c >= g.fixedCols_) g.MoveCurrent(r, c);
}

void FlexGrid::BuildPeer(detail::Peer& peer) {
  auto* w = new detail::PaintWidget(Access::HolderOf(*this));
  w->setMouseTracking(true);
  auto* bar = new QScrollBar(Qt::Vertical, w);
  bar->setObjectName("kvxGridScroll");
  // The scroll value is a row index, not pixels. Qt drops the connection together with the bar,
  // its context object.
  QObject::connect(bar, &QScrollBar::valueChanged, bar, [this](int v) { SetTopRow(v); });
  w->paint = [this, w, bar](QPainter& p) {
    const int barW = bar->isVisible() ? bar->width() : 0;
    const int width = w->width() - barW, height = w->height();
    p.fillRect(w->rect(), ToQColor(backColorBkg_));
    const QFont plain = detail::ToQFont(Ui(), Font());
    QFont bold = plain;
    bold.setBold(true);
    const auto cols = Spans(Cols(), fixedCols_, leftCol_, width, [this](int c) { return ColWidth(c); });
    const auto rows = Spans(Rows(), fixedRows_, topRow_, height, [this](int r) { return RowHeight(r); });
    const int r0 = std::min(row_, rowSel_), r1 = std::max(row_, rowSel_);
    const int c0 = std::min(col_, colSel_), c1 = std::max(col_, colSel_);
    for (auto [r, y] : rows) {
      const int h = Px(RowHeight(r));
      for (auto [c, x] : cols) {
        const int cw = Px(ColWidth(c));
        const QRect cell(x, y, cw, h);
        const CellStyle& s = data_.Style(r, c);
        const bool fixed = r < fixedRows_ || c < fixedCols_;
        // Neither fixed cells nor a selection of just one cell are highlighted; in a larger
        // selection the current cell is highlighted too.
        const bool selected = !fixed && highLight_ != 0 && r >= r0 && r <= r1 && c >= c0 && c <= c1 &&
                              !(r == row_ && c == col_ && r0 == r1 && c0 == c1);
        Color back = fixed ? backColorFixed_ : BackColor();
        Color fore = fixed ? foreColorFixed_ : ForeColor();
        // Later choices win: the grid's colours, then the cell's own, then the selection's.
        if (s.back >= 0) back = s.back;
        if (s.fore >= 0) fore = s.fore;
        if (selected) {
          back = backColorSel_;
          fore = foreColorSel_;
        }
        p.fillRect(cell, ToQColor(back));
        p.setPen(ToQColor(gridColor_));
        p.drawRect(cell.adjusted(0, 0, -1, -1));
        const std::string& text = data_.Text(r, c);
        if (text.empty()) continue;
        int a = s.alignment >= 0 ? s.alignment : (fixed ? flexAlignLeftCenter : colAlign_[c]);
        if (a == flexAlignGeneral) {
          double v;
          a = GridData::ReadsAsNumber(text, v) ? flexAlignRightCenter : flexAlignLeftCenter;
        }
        // Alignment codes run in threes: the group gives left, centre or right, the remainder top,
        // middle or bottom. Code 7 is right and, as 7 % 3 is 1, vertically centred.
        const int hAlign = a <= 2 ? Qt::AlignLeft : a <= 5 ? Qt::AlignHCenter : Qt::AlignRight;
        const int vAlign = a % 3 == 0 ? Qt::AlignTop : a % 3 == 1 ? Qt::AlignVCenter : Qt::AlignBottom;
        p.setFont((s.bold == 1 || (s.bold < 0 && Font().Bold)) ? bold : plain);
        p.setPen(ToQColor(fore));
        p.drawText(cell.adjusted(2, 0, -2, 0), hAlign | vAlign, detail::ToQt(text));
      }
    }
  };
  peer.widget = w;
}

void FlexGrid::SyncPeer(detail::Peer& peer, unsigned aspects) {
  Control::SyncPeer(peer, aspects);
  auto* bar = peer.widget->findChild<QScrollBar*>("kvxGridScroll");
  if (bar) {
    // The scroll bar shows when the rows do not fit.
    const double all = RowPos(Rows());
    // setRange and setValue may emit valueChanged, which would call SetTopRow and Repaint in the
    // middle of this update.
    const QSignalBlocker block(bar);
    // The bar needs at least two scrollable rows: with 1 fixed row, a grid of 2 rows never shows
    // it and one of 3 may.
    bar->setVisible(Px(all) > peer.widget->height() && Rows() > fixedRows_ + 1);
    bar->setRange(fixedRows_, std::max(fixedRows_, Rows() - 1));
    bar->setValue(topRow_);
    bar->setGeometry(peer.widget->width() - 16, 0, 16, peer.widget->height());
  }
  peer.widget->update();
}

}  // namespace kvx::ui
