#pragma once
// The grid: every table on screen and, hidden, the sort buffer of many reports.
// Cells live in GridData, plain memory without any widget; a widget that draws
// them is made only when the grid is shown.

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/Control.h"

namespace kvx::ui {

// Sort codes.
constexpr int flexSortNone = 0, flexSortGenericAscending = 1, flexSortGenericDescending = 2;
// Column and cell alignments.
constexpr int flexAlignLeftTop = 0, flexAlignLeftCenter = 1, flexAlignLeftBottom = 2,
              flexAlignCenterTop = 3, flexAlignCenterCenter = 4, flexAlignCenterBottom = 5,
              flexAlignRightTop = 6, flexAlignRightCenter = 7, flexAlignRightBottom = 8,
              flexAlignGeneral = 9;

struct CellStyle {
  Color back = -1;  // -1: the grid's colour
  Color fore = -1;
  int bold = -1;  // -1: the grid's font
  int alignment = -1;
  bool operator==(const CellStyle&) const = default;
};

class GridData {
 public:
  GridData(int rows = 2, int cols = 2);
  int Rows() const { return int(rows_.size()); }
  int Cols() const { return cols_; }
  void SetRows(int n);  // keeps the rows that remain
  void SetCols(int n);
  const std::string& Text(int row, int col) const;
  void SetText(int row, int col, const std::string& text);
  const CellStyle& Style(int row, int col) const;
  void SetStyle(int row, int col, const CellStyle& style);
  double RowHeight(int row) const { return rows_.at(row).height; }  // -1: default
  void SetRowHeight(int row, double h) { rows_.at(row).height = h; }
  void ClearAll();  // texts and cell styles, keeping the size
  // Orders rows first..last by the columns firstCol..lastCol; a generic sort
  // compares two cells as numbers when both read as numbers, else as text.
  // Rows with equal keys keep their order.
  void SortRows(int firstRow, int lastRow, int firstCol, int lastCol, bool descending);
  // True when the text reads as a number (blanks around, sign, digits, point,
  // exponent); the value goes to out.
  static bool ReadsAsNumber(const std::string& text, double& out);

 private:
  struct Row {
    std::vector<std::string> cells;
    std::vector<CellStyle> styles;  // empty until a cell of the row is styled
    double height = -1;
  };
  void Check(int row, int col) const;
  std::vector<Row> rows_;
  int cols_;
};

class FlexGrid : public Control {
 public:
  FlexGrid(Container& c, std::string name, int index = -1);
  FlexGrid(const FlexGrid& design, int index);

  int Rows() const { return data_.Rows(); }
  int Cols() const { return data_.Cols(); }
  void SetRows(int n);
  void SetCols(int n);
  int FixedRows() const { return fixedRows_; }
  int FixedCols() const { return fixedCols_; }
  void SetFixedRows(int n);
  void SetFixedCols(int n);
  const std::string& TextMatrix(int row, int col) const { return data_.Text(row, col); }
  void SetTextMatrix(int row, int col, const std::string& text);
  const std::string& Text() const { return data_.Text(row_, col_); }  // the current cell
  void SetText(const std::string& text);  // every selected cell when FillStyle is 1

  // Current cell and selection. Setting Row or Col also moves RowSel or ColSel
  // there and raises EnterCell when the current cell changes.
  int Row() const { return row_; }
  int Col() const { return col_; }
  int RowSel() const { return rowSel_; }
  int ColSel() const { return colSel_; }
  void SetRow(int r);
  void SetCol(int c);
  void SetRowSel(int r);
  void SetColSel(int c);
  int TopRow() const { return topRow_; }
  void SetTopRow(int r);
  int LeftCol() const { return leftCol_; }
  void SetLeftCol(int c);
  int MouseRow() const { return mouseRow_; }
  int MouseCol() const { return mouseCol_; }

  // Widths and heights in twips; 0 hides; index -1 sets every column or row.
  double ColWidth(int col) const;
  void SetColWidth(int col, double w);
  double RowHeight(int row) const;
  void SetRowHeight(int row, double h);
  int ColAlignment(int col) const;
  void SetColAlignment(int col, int a);
  double ColPos(int col) const;  // left of the column from the grid's left, twips
  double RowPos(int row) const;

  // Cell formatting applies to the current cell, or to the selection when FillStyle is 1.
  int FillStyle() const { return fillStyle_; }
  void SetFillStyle(int f) { fillStyle_ = f; }
  Color CellBackColor() const;
  void SetCellBackColor(Color c);
  Color CellForeColor() const;
  void SetCellForeColor(Color c);
  bool CellFontBold() const;
  void SetCellFontBold(bool b);
  int CellAlignment() const;
  void SetCellAlignment(int a);

  Color BackColorFixed() const { return backColorFixed_; }
  void SetBackColorFixed(Color c);
  Color ForeColorFixed() const { return foreColorFixed_; }
  void SetForeColorFixed(Color c);
  Color BackColorBkg() const { return backColorBkg_; }
  void SetBackColorBkg(Color c);
  Color BackColorSel() const { return backColorSel_; }
  void SetBackColorSel(Color c);
  Color ForeColorSel() const { return foreColorSel_; }
  void SetForeColorSel(Color c);
  Color GridColor() const { return gridColor_; }
  void SetGridColor(Color c);
  int HighLight() const { return highLight_; }  // 0 never, 1 always, 2 with focus
  void SetHighLight(int h);

  void Clear();  // every text and cell format; the size stays
  // Sorts rows Row..RowSel (all data rows when they are equal) by the columns
  // Col..ColSel; codes flexSortGenericAscending and flexSortGenericDescending.
  void SetSort(int code);

  const GridData& Data() const { return data_; }

  std::function<void()> EnterCell, LeaveCell;

 protected:
  bool ClickFromMouse() const override { return true; }
  void BuildPeer(detail::Peer& peer) override;
  void SyncPeer(detail::Peer& peer, unsigned aspects) override;

 private:
  friend struct detail::Access;
  template <class F>
  void ForSelection(F f);
  void MoveCurrent(int row, int col);
  void Repaint();
  GridData data_;
  int fixedRows_ = 1, fixedCols_ = 1;
  int row_ = 1, col_ = 1, rowSel_ = 1, colSel_ = 1;
  int topRow_ = 1, leftCol_ = 1;
  int mouseRow_ = 0, mouseCol_ = 0;
  std::vector<double> colWidth_;  // -1: default
  std::vector<int> colAlign_;
  int fillStyle_ = 0, highLight_ = 1;
  Color backColorFixed_ = 0xC0C0C0, foreColorFixed_ = kBlack, backColorBkg_ = 0x808080,
        backColorSel_ = 0x6A240A, foreColorSel_ = kWhite, gridColor_ = 0xC0C0C0;
};

}  // namespace kvx::ui
