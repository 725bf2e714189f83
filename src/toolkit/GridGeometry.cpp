/*
 * Holds a grid's scroll position, current cell, selection anchor and changed column widths, and
 * works out the layout from them on demand. Index 0 is the header, so data cells and scroll
 * positions start at 1. Each setter of sizes, counts, widths or view size ends in ScrollTo with
 * the present position, because the change may have lowered the furthest one allowed. Keys and
 * drags work out a target in 64 bits, clamp it and pass it to MoveCurrent, which updates the
 * selection and scrolls; the wheel scrolls only.
 */
#include "toolkit/GridGeometry.h"

#include <algorithm>
#include <cstdlib>

namespace {

// How far either side of a header boundary the mouse may be to drag it.
constexpr int kSizingMargin = 3;
constexpr int kWheelRowsPerNotch = 3;
constexpr int kWheelNotch = 120;

// Raising high to low keeps std::clamp's precondition: with headers only, cols_ - 1 is 0 and the
// result is 1.
int32_t Clamp32(int64_t value, int32_t low, int32_t high) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, low, std::max(low, high)));
}

}  // namespace

GridGeometry::GridGeometry(int defaultColWidth, int rowHeight, int minColWidth)
    : defaultColWidth_(defaultColWidth), rowHeight_(rowHeight), minColWidth_(minColWidth) {}

void GridGeometry::SetCellSizes(int defaultColWidth, int rowHeight, int minColWidth) {
  defaultColWidth_ = defaultColWidth;
  rowHeight_ = rowHeight;
  minColWidth_ = minColWidth;
  ScrollTo(leftCol_, topRow_);
}

void GridGeometry::SetCounts(int32_t cols, int32_t rows) {
  cols_ = std::max(1, cols);
  rows_ = std::max(1, rows);
  // Stays at 1 even without data cells, so the indices never fall onto the header; HasDataCells
  // tells whether they mean anything.
  const int32_t lastCol = std::max(1, cols_ - 1);
  const int32_t lastRow = std::max(1, rows_ - 1);
  col_ = std::min(col_, lastCol);
  row_ = std::min(row_, lastRow);
  anchorCol_ = std::min(anchorCol_, lastCol);
  anchorRow_ = std::min(anchorRow_, lastRow);
  ScrollTo(leftCol_, topRow_);
}

void GridGeometry::SetViewSize(int width, int height) {
  viewWidth_ = width;
  viewHeight_ = height;
  ScrollTo(leftCol_, topRow_);
}

int GridGeometry::ColWidth(int32_t col) const {
  const auto changed = changedColWidths_.find(col);
  return changed == changedColWidths_.end() ? defaultColWidth_ : changed->second;
}

void GridGeometry::SetColWidth(int32_t col, int width) {
  width = std::max(minColWidth_, width);
  // A column set back to the default leaves the map, and so follows a later change of the default
  // width.
  if (width == defaultColWidth_)
    changedColWidths_.erase(col);
  else
    changedColWidths_[col] = width;
  ScrollTo(leftCol_, topRow_);
}

int GridGeometry::FullyVisibleRows() const {
  // The last row needs no grid line below it. With rows of 20 in a view of 104, (104 - 21 + 1) /
  // 21 gives 4, where 83 / 21 would give 3.
  return std::max(1, (viewHeight_ - FixedHeight() + GridLineWidth) / RowPitch());
}

int32_t GridGeometry::ColPage() const {
  return std::max(1, LastFullyVisibleCol() - leftCol_ + 1);
}

int32_t GridGeometry::LastFullyVisibleCol() const {
  // The answer when not even the first column fits, which keeps ColPage at one or more.
  int32_t last = leftCol_;
  int x = FixedWidth();
  for (int32_t col = leftCol_; col < cols_; ++col) {
    const int width = ColWidth(col);
    if (x + width > viewWidth_) break;
    last = col;
    x += width + GridLineWidth;
  }
  return last;
}

int32_t GridGeometry::LeftColShowingLast(int32_t col) const {
  const int room = viewWidth_ - FixedWidth();
  int32_t left = col;
  // Counts the line between this column and the one before. With room for 100 and columns of 40,
  // 41 + 40 fits and 82 + 40 does not, so two columns show.
  int used = ColWidth(col) + GridLineWidth;
  for (int32_t previous = col - 1; previous >= 1; --previous) {
    const int width = ColWidth(previous);
    if (used + width > room) break;
    used += width + GridLineWidth;
    left = previous;
  }
  return left;
}

int32_t GridGeometry::ColAt(int x) const {
  if (x < FixedWidth()) return 0;
  int left = FixedWidth();
  for (int32_t col = leftCol_; col < cols_; ++col) {
    left += ColWidth(col) + GridLineWidth;
    if (x < left) return col;
  }
  return -1;
}

int32_t GridGeometry::RowAt(int y) const {
  if (y < FixedHeight()) return 0;
  const int64_t row = int64_t{topRow_} + (y - FixedHeight()) / RowPitch();
  return row < rows_ ? static_cast<int32_t>(row) : -1;
}

int32_t GridGeometry::SizingColAt(int x, int y) const {
  if (y < 0 || y >= FixedHeight()) return -1;
  const auto atBoundary = [&](int boundary) { return std::abs(x - boundary) <= kSizingMargin; };
  // The header column does not scroll, so its boundary is tested apart from the loop, and wins
  // where another lies within the margin too.
  if (atBoundary(ColWidth(0))) return 0;
  int left = FixedWidth();
  for (int32_t col = leftCol_; col < cols_ && left <= viewWidth_; ++col) {
    const int boundary = left + ColWidth(col);
    if (atBoundary(boundary)) return col;
    left = boundary + GridLineWidth;
  }
  return -1;
}

int32_t GridGeometry::MaxLeftCol() const {
  return cols_ > 1 ? LeftColShowingLast(cols_ - 1) : 1;
}

int32_t GridGeometry::MaxTopRow() const {
  // With 101 rows, header included, and 4 fully visible, the top row stops at 97, showing 97 to
  // 100.
  return std::max(1, rows_ - FullyVisibleRows());
}

void GridGeometry::ScrollTo(int64_t leftCol, int64_t topRow) {
  topRow_ = Clamp32(topRow, 1, MaxTopRow());
  // The last column's place depends on the columns before it, not on where the view is.
  leftCol_ = Clamp32(leftCol, 1, MaxLeftCol());
}

GridGeometry::CellRange GridGeometry::Selection() const {
  return {std::min(anchorCol_, col_), std::min(anchorRow_, row_), std::max(anchorCol_, col_),
          std::max(anchorRow_, row_)};
}

bool GridGeometry::Selected(int32_t col, int32_t row) const {
  const CellRange selection = Selection();
  return HasDataCells() && col >= selection.Left && col <= selection.Right &&
         row >= selection.Top && row <= selection.Bottom;
}

void GridGeometry::MoveCurrent(int32_t col, int32_t row, bool extend) {
  // Without data cells the upper bounds below would be 0, under the lower bound of 1, which
  // std::clamp does not allow.
  if (!HasDataCells()) return;
  col_ = std::clamp(col, 1, cols_ - 1);
  row_ = std::clamp(row, 1, rows_ - 1);
  // Extending leaves the anchor where it was, so the selection spans from there to the new current
  // cell.
  if (!extend) {
    anchorCol_ = col_;
    anchorRow_ = row_;
  }
  EnsureVisible(col_, row_);
}

void GridGeometry::EnsureVisible(int32_t col, int32_t row) {
  // Scrolls no further than needed: with 4 rows in view, row 10 below the bottom makes 7 the top
  // row.
  const int rows = FullyVisibleRows();
  if (row < topRow_)
    ScrollTo(leftCol_, row);
  else if (row >= topRow_ + rows)
    ScrollTo(leftCol_, int64_t{row} - rows + 1);
  if (col < leftCol_)
    ScrollTo(col, topRow_);
  else if (col > LastFullyVisibleCol())
    ScrollTo(LeftColShowingLast(col), topRow_);
}

// Past an edge the target is one cell outside the view, and MoveCurrent scrolls to it, so each
// repeated call goes one cell further.
bool GridGeometry::DragTo(int x, int y) {
  int64_t col;
  if (x < FixedWidth())
    col = int64_t{leftCol_} - 1;
  else if (x >= viewWidth_)
    col = int64_t{LastFullyVisibleCol()} + 1;
  else if (col = ColAt(x); col < 0)
    col = cols_ - 1;
  int64_t row;
  if (y < FixedHeight())
    row = int64_t{topRow_} - 1;
  else if (y >= viewHeight_)
    row = int64_t{topRow_} + FullyVisibleRows();
  else if (row = RowAt(y); row < 0)
    row = rows_ - 1;
  MoveCurrent(Clamp32(col, 1, cols_ - 1), Clamp32(row, 1, rows_ - 1), true);
  return x < FixedWidth() || x >= viewWidth_ || y < FixedHeight() || y >= viewHeight_;
}

void GridGeometry::PressKey(Key key, bool extend, bool corner) {
  const int rows = FullyVisibleRows();
  int64_t col = col_;
  int64_t row = row_;
  switch (key) {
    case Key::Up:
      --row;
      break;
    case Key::Down:
      ++row;
      break;
    case Key::Left:
      --col;
      break;
    case Key::Right:
      ++col;
      break;
    case Key::PageUp:
      row = std::max<int64_t>(1, row - rows);
      // Scrolling by the same page keeps the current cell's place in the view: from row 50 with
      // top 48, a page of 4 gives 46 and 44.
      ScrollTo(leftCol_, int64_t{topRow_} - rows);
      break;
    case Key::PageDown:
      row = std::min<int64_t>(row + rows, rows_ - 1);
      ScrollTo(leftCol_, int64_t{topRow_} + rows);
      break;
    case Key::Home:
      col = 1;
      if (corner) row = 1;
      break;
    case Key::End:
      col = cols_ - 1;
      if (corner) row = rows_ - 1;
      break;
  }
  MoveCurrent(Clamp32(col, 1, cols_ - 1), Clamp32(row, 1, rows_ - 1), extend);
}

void GridGeometry::Wheel(int delta) {
  // A delta of 30 adds 90, too little for a row; the next makes 180, which scrolls one row and
  // leaves 60. Division and remainder both keep the sign, so either direction adds up alike.
  wheelRemainder_ += delta * kWheelRowsPerNotch;
  const int rows = wheelRemainder_ / kWheelNotch;
  wheelRemainder_ %= kWheelNotch;
  if (rows != 0) ScrollTo(leftCol_, int64_t{topRow_} - rows);
}

// Returns the one reused vector, which the next call, also through TableRight, refills; a caller
// looping over it must not call either meanwhile.
const std::vector<GridGeometry::VisibleCol>& GridGeometry::VisibleCols() {
  visibleCols_.clear();
  visibleCols_.push_back({0, 0, ColWidth(0)});
  for (int32_t col = leftCol_, left = FixedWidth(); col < cols_ && left < viewWidth_; ++col) {
    visibleCols_.push_back({col, left, ColWidth(col)});
    left += ColWidth(col) + GridLineWidth;
  }
  return visibleCols_;
}

int64_t GridGeometry::ShownRows() const {
  // The lesser of the rows left from the top row on and those that fit, a partly visible one
  // rounded up, each with the header added.
  return std::min<int64_t>(int64_t{rows_} - topRow_ + 1,
                           (viewHeight_ - FixedHeight() + RowPitch() - 1) / RowPitch() + 1);
}

int GridGeometry::TableRight() {
  const VisibleCol& last = VisibleCols().back();
  return std::min(viewWidth_, last.Left + last.Width + GridLineWidth);
}

int GridGeometry::TableBottom() const {
  // One is taken off because FixedHeight already covers the header row.
  return static_cast<int>(
      std::min<int64_t>(viewHeight_, FixedHeight() + (ShownRows() - 1) * RowPitch()));
}
