#pragma once

#include <cstdint>
#include <map>
#include <vector>

// What a string grid of computed cells works out, whatever draws it: one header row and one
// header column frozen while the rest scrolls, the first scrollable column and row in view, the
// selection between the cell where it started and the current one, and the column widths, of
// which only those that differ from the default are kept, so that a grid of 10^8 rows costs
// what a small one does. In pixels of the view and in cells: the toolkit tells it the view's
// size and the counts, sets its scroll bars from LeftCol and TopRow, and draws what it lays out.
class GridGeometry {
 public:
  // Inclusive cell indices.
  struct CellRange {
    int32_t Left = 1;
    int32_t Top = 1;
    int32_t Right = 1;
    int32_t Bottom = 1;

    bool operator==(const CellRange&) const = default;
  };
  struct VisibleCol {
    int32_t Col;
    int Left;
    int Width;
  };
  enum class Key { Up, Down, Left, Right, PageUp, PageDown, Home, End };

  static constexpr int GridLineWidth = 1;

  // At the display's resolution: the default column width, the row height, and the narrowest a
  // column may be made.
  GridGeometry(int defaultColWidth, int rowHeight, int minColWidth);
  // Keeps the widths already changed.
  void SetCellSizes(int defaultColWidth, int rowHeight, int minColWidth);
  // A new source's counts, header included: the column widths stay, the selection and the
  // scroll position shrink to fit.
  void SetCounts(int32_t cols, int32_t rows);
  void SetViewSize(int width, int height);

  int32_t ColCount() const { return cols_; }
  int32_t RowCount() const { return rows_; }
  bool HasDataCells() const { return cols_ > 1 && rows_ > 1; }
  int ColWidth(int32_t col) const;
  void SetColWidth(int32_t col, int width);
  int RowHeight() const { return rowHeight_; }
  int RowPitch() const { return rowHeight_ + GridLineWidth; }
  int FixedWidth() const { return ColWidth(0) + GridLineWidth; }
  int FixedHeight() const { return RowPitch(); }

  int FullyVisibleRows() const;
  int32_t LastFullyVisibleCol() const;
  // The columns a page of the horizontal scroll bar moves: those fully in view from LeftCol on,
  // at least one.
  int32_t ColPage() const;
  // The leftmost column that still shows all of `col` at the right; `col` itself when it is
  // wider than the view.
  int32_t LeftColShowingLast(int32_t col) const;
  // -1 beyond the last column or row; a grid line belongs to the cell before it.
  int32_t ColAt(int x) const;
  int32_t RowAt(int y) const;
  // The column whose right boundary in the header row is under the point, or -1.
  int32_t SizingColAt(int x, int y) const;

  // The first scrollable column and row in view, which are the scroll bars' values.
  int32_t LeftCol() const { return leftCol_; }
  int32_t TopRow() const { return topRow_; }
  int32_t MaxLeftCol() const;
  int32_t MaxTopRow() const;
  // Clamped to what the scroll bars allow.
  void ScrollTo(int64_t leftCol, int64_t topRow);

  // The current cell, one corner of the selection; the other is where the selection started.
  int32_t Col() const { return col_; }
  int32_t Row() const { return row_; }
  CellRange Selection() const;
  bool Selected(int32_t col, int32_t row) const;
  // Clamped to the data cells, and scrolled into view.
  void MoveCurrent(int32_t col, int32_t row, bool extend);
  // Extends the selection to the cell under the mouse; past an edge of the view it reaches one
  // cell beyond, which scrolls. True when the mouse is outside the cells, where the toolkit's
  // timer goes on calling it while the mouse rests there.
  bool DragTo(int x, int y);
  void PressKey(Key key, bool extend, bool corner);
  // In 120ths of a notch, as the wheel reports it; touch pads send fractions that add up.
  void Wheel(int delta);

  // For painting: the columns in view, header first, and how many rows (the header with them).
  const std::vector<VisibleCol>& VisibleCols();
  int64_t ShownRows() const;
  // Where the table ends in the view, as far as it is in view.
  int TableRight();
  int TableBottom() const;

 private:
  void EnsureVisible(int32_t col, int32_t row);

  int defaultColWidth_;
  int rowHeight_;
  int minColWidth_;
  int32_t cols_ = 1;
  int32_t rows_ = 1;
  int viewWidth_ = 0;
  int viewHeight_ = 0;
  std::map<int32_t, int> changedColWidths_;
  int32_t leftCol_ = 1;
  int32_t topRow_ = 1;
  int32_t anchorCol_ = 1;
  int32_t anchorRow_ = 1;
  int32_t col_ = 1;
  int32_t row_ = 1;
  int wheelRemainder_ = 0;
  std::vector<VisibleCol> visibleCols_;  // reused by every paint, which allocates nothing
};
