#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "toolkit/GridGeometry.h"

namespace {

// Columns of 50 pixels and a grid line each: the header column takes 0-50, data column n
// starts at 51n and its last pixel is 51n + 49.
constexpr int kColWidth = 50;
constexpr int kRowHeight = 20;
constexpr int kMinColWidth = 8;

GridGeometry FourColumnsInView(int width) {
  GridGeometry geometry(kColWidth, kRowHeight, kMinColWidth);
  geometry.SetCounts(5, 100);
  geometry.SetViewSize(width, 200);
  return geometry;
}

}  // namespace

// A column whose last pixel is the view's last counts as shown whole: going to it scrolls
// nothing, and the view scrolls no further than to show the last column whole.
TEST(GridGeometry, AColumnEndingAtTheViewsEdgeIsFullyVisible) {
  struct Case {
    int viewWidth;
    int32_t lastFull;    // with the first data column at the left
    int32_t leftAtCol2;  // after moving to column 2
    int32_t maxLeft;
  } cases[] = {
      {152, 2, 1, 3},  // column 2 ends on the edge; columns 3 and 4 fill the view exactly
      {151, 1, 2, 4},  // one pixel short of it
  };
  for (const Case& c : cases) {
    GridGeometry geometry = FourColumnsInView(c.viewWidth);
    EXPECT_EQ(geometry.LastFullyVisibleCol(), c.lastFull) << c.viewWidth;
    EXPECT_EQ(geometry.MaxLeftCol(), c.maxLeft) << c.viewWidth;
    geometry.MoveCurrent(2, 1, false);
    EXPECT_EQ(geometry.LeftCol(), c.leftAtCol2) << c.viewWidth;
  }
}

namespace {

// Five columns and a thousand rows in a view of 200 x 200: four data columns of 51 pixels
// with their line, and eight rows of 21 fully in view under the header row.
GridGeometry ThousandRows() {
  GridGeometry geometry(kColWidth, kRowHeight, kMinColWidth);
  geometry.SetCounts(5, 1000);
  geometry.SetViewSize(200, 200);
  return geometry;
}

}  // namespace

// A grid line belongs to the cell before it; past the last column or row there is none, and a
// column's width is dragged within a few pixels of its right boundary in the header row only.
TEST(GridGeometry, PointsFindTheirCellAndTheHeaderBoundaryUnderThem) {
  GridGeometry geometry = ThousandRows();
  struct Case {
    int x;
    int y;
    int32_t col;
    int32_t row;
    int32_t sizing;
  } cases[] = {
      {0, 0, 0, 0, -1},     {47, 5, 0, 0, 0},    {50, 20, 0, 0, 0},   {51, 21, 1, 1, -1},
      {53, 41, 1, 1, -1},   {54, 42, 1, 2, -1},  {98, 0, 1, 0, 1},    {101, 199, 1, 9, -1},
      {102, 10, 2, 0, 1},   {105, 20, 2, 0, -1}, {150, 30, 2, 1, -1}, {254, 30, 4, 1, -1},
      {255, 30, -1, 1, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(geometry.ColAt(c.x), c.col) << c.x;
    EXPECT_EQ(geometry.RowAt(c.y), c.row) << c.y;
    EXPECT_EQ(geometry.SizingColAt(c.x, c.y), c.sizing) << c.x << ", " << c.y;
  }
  // Rows count from the first one in view; the last is the last.
  geometry.ScrollTo(1, 990);
  EXPECT_EQ(geometry.TopRow(), 990);
  EXPECT_EQ(geometry.RowAt(21), 990);
  EXPECT_EQ(geometry.RowAt(21 + 9 * 21), 999);
  EXPECT_EQ(geometry.RowAt(21 + 10 * 21), -1);
}

TEST(GridGeometry, KeysMoveTheCurrentCellWithinTheDataCellsAndKeepItInView) {
  using Key = GridGeometry::Key;
  using Range = GridGeometry::CellRange;
  struct Case {
    const char* name;
    int32_t fromCol;
    int32_t fromRow;
    Key key;
    bool extend;
    bool corner;
    int32_t col;
    int32_t row;
    int32_t topRow;
    int32_t leftCol;
    Range selection;
  } cases[] = {
      {"down", 1, 1, Key::Down, false, false, 1, 2, 1, 1, {1, 2, 1, 2}},
      {"up at the top", 1, 1, Key::Up, false, false, 1, 1, 1, 1, {1, 1, 1, 1}},
      {"left at the first column", 1, 5, Key::Left, false, false, 1, 5, 1, 1, {1, 5, 1, 5}},
      {"right at the last column", 4, 5, Key::Right, false, false, 4, 5, 1, 3, {4, 5, 4, 5}},
      {"right out of view", 2, 1, Key::Right, false, false, 3, 1, 1, 2, {3, 1, 3, 1}},
      {"down past the view", 1, 8, Key::Down, false, false, 1, 9, 2, 1, {1, 9, 1, 9}},
      {"page down", 1, 1, Key::PageDown, false, false, 1, 9, 9, 1, {1, 9, 1, 9}},
      {"page down at the end",
       1,
       995,
       Key::PageDown,
       false,
       false,
       1,
       999,
       992,
       1,
       {1, 999, 1, 999}},
      {"page up", 1, 12, Key::PageUp, false, false, 1, 4, 1, 1, {1, 4, 1, 4}},
      {"end stays in its row", 1, 3, Key::End, false, false, 4, 3, 1, 3, {4, 3, 4, 3}},
      {"ctrl+end: the last cell", 1, 1, Key::End, false, true, 4, 999, 992, 3, {4, 999, 4, 999}},
      {"ctrl+home: the first cell", 3, 500, Key::Home, false, true, 1, 1, 1, 1, {1, 1, 1, 1}},
      {"shift+down extends", 2, 2, Key::Down, true, false, 2, 3, 1, 1, {2, 2, 2, 3}},
      {"shift+ctrl+home extends back", 3, 4, Key::Home, true, true, 1, 1, 1, 1, {1, 1, 3, 4}},
  };
  for (const Case& c : cases) {
    GridGeometry geometry = ThousandRows();
    geometry.MoveCurrent(c.fromCol, c.fromRow, false);
    geometry.PressKey(c.key, c.extend, c.corner);
    EXPECT_EQ(geometry.Col(), c.col) << c.name;
    EXPECT_EQ(geometry.Row(), c.row) << c.name;
    EXPECT_EQ(geometry.TopRow(), c.topRow) << c.name;
    EXPECT_EQ(geometry.LeftCol(), c.leftCol) << c.name;
    EXPECT_EQ(geometry.Selection(), c.selection) << c.name;
    EXPECT_TRUE(geometry.Selected(c.col, c.row)) << c.name;
    EXPECT_FALSE(geometry.Selected(0, c.row)) << c.name << ": a header cell";
  }
}

// The scroll position stays within what shows the last column and row whole, whatever is asked,
// and at 10^8 rows as at ten.
TEST(GridGeometry, ScrollingStopsWhereTheLastColumnAndRowAreShownWhole) {
  struct Case {
    int32_t rows;
    int64_t leftCol;
    int64_t topRow;
    int32_t expectedLeft;
    int32_t expectedTop;
  } cases[] = {
      {1000, -5, -5, 1, 1},
      {1000, 2, 500, 2, 500},
      {1000, INT64_MAX, INT64_MAX, 3, 992},
      {100'000'001, INT64_MAX, 99'999'999, 3, 99'999'993},
      {5, 1, 4, 1, 1},  // all its rows fit
  };
  for (const Case& c : cases) {
    GridGeometry geometry = ThousandRows();
    geometry.SetCounts(5, c.rows);
    geometry.ScrollTo(c.leftCol, c.topRow);
    EXPECT_EQ(geometry.LeftCol(), c.expectedLeft) << c.rows << " rows, to " << c.topRow;
    EXPECT_EQ(geometry.TopRow(), c.expectedTop) << c.rows << " rows, to " << c.topRow;
    EXPECT_EQ(geometry.MaxTopRow(), std::max(1, c.rows - 8));
  }
  // A row whose last pixel is the view's last is shown whole, as a column is.
  for (int height : {188, 187}) {
    GridGeometry geometry = ThousandRows();
    geometry.SetViewSize(200, height);
    const int rows = height == 188 ? 8 : 7;
    EXPECT_EQ(geometry.FullyVisibleRows(), rows) << height;
    EXPECT_EQ(geometry.MaxTopRow(), 1000 - rows) << height;
  }
}

// A new source keeps the column widths and brings the current cell, the selection and the view
// within its counts; a source without data cells has no current cell to move.
TEST(GridGeometry, NewCountsShrinkTheSelectionAndKeepTheWidths) {
  GridGeometry geometry = ThousandRows();
  geometry.SetColWidth(2, 80);
  geometry.SetColWidth(3, 1);  // no narrower than the least width
  geometry.MoveCurrent(4, 999, false);
  geometry.MoveCurrent(3, 500, true);
  geometry.SetCounts(3, 10);
  EXPECT_EQ(geometry.Col(), 2);
  EXPECT_EQ(geometry.Row(), 9);
  EXPECT_EQ(geometry.Selection(), (GridGeometry::CellRange{2, 9, 2, 9}));
  EXPECT_EQ(geometry.TopRow(), 2);
  EXPECT_EQ(geometry.ColWidth(2), 80);
  EXPECT_EQ(geometry.ColWidth(3), kMinColWidth);
  geometry.SetColWidth(2, kColWidth);
  EXPECT_EQ(geometry.ColWidth(2), kColWidth);

  geometry.SetCounts(1, 1);
  EXPECT_FALSE(geometry.HasDataCells());
  geometry.MoveCurrent(3, 3, false);
  EXPECT_EQ(geometry.Col(), 1);
  EXPECT_EQ(geometry.Row(), 1);
  EXPECT_FALSE(geometry.Selected(1, 1));
}

// What a paint covers: the header column and the columns that begin inside the view, the rows
// down to one cut by the bottom edge, and the table's edges where it ends inside the view.
TEST(GridGeometry, PaintingCoversTheColumnsAndRowsThatBeginInView) {
  struct Case {
    int32_t cols;
    int32_t rows;
    std::vector<int32_t> visibleCols;
    int64_t shownRows;
    int tableRight;
    int tableBottom;
  } cases[] = {
      {5, 1000, {0, 1, 2, 3}, 10, 200, 200},
      {3, 4, {0, 1, 2}, 4, 153, 84},
      {1, 1, {0}, 1, 51, 21},
  };
  for (const Case& c : cases) {
    GridGeometry geometry = ThousandRows();
    geometry.SetCounts(c.cols, c.rows);
    std::vector<int32_t> cols;
    for (const GridGeometry::VisibleCol& col : geometry.VisibleCols()) {
      EXPECT_EQ(col.Left, col.Col == 0 ? 0 : 51 * col.Col) << col.Col;
      cols.push_back(col.Col);
    }
    EXPECT_EQ(cols, c.visibleCols) << c.cols << "x" << c.rows;
    EXPECT_EQ(geometry.ShownRows(), c.shownRows) << c.cols << "x" << c.rows;
    EXPECT_EQ(geometry.TableRight(), c.tableRight) << c.cols << "x" << c.rows;
    EXPECT_EQ(geometry.TableBottom(), c.tableBottom) << c.cols << "x" << c.rows;
  }
}

// Dragging past an edge of the view reaches one cell beyond it, which scrolls, and asks for
// more while the mouse rests there; the wheel turns three rows a notch, adding up fractions.
TEST(GridGeometry, DraggingAndTheWheelScroll) {
  struct Case {
    int x;
    int y;
    bool outside;
    GridGeometry::CellRange selection;
    int32_t leftCol;
    int32_t topRow;
  } cases[] = {
      {60, 30, false, {1, 1, 1, 1}, 1, 1},  {120, 100, false, {1, 1, 2, 4}, 1, 1},
      {250, 100, true, {1, 1, 3, 4}, 2, 1}, {60, 250, true, {1, 1, 1, 9}, 1, 2},
      {10, 5, true, {1, 1, 1, 1}, 1, 1},
  };
  for (const Case& c : cases) {
    GridGeometry geometry = ThousandRows();
    geometry.MoveCurrent(1, 1, false);
    EXPECT_EQ(geometry.DragTo(c.x, c.y), c.outside) << c.x << ", " << c.y;
    EXPECT_EQ(geometry.Selection(), c.selection) << c.x << ", " << c.y;
    EXPECT_EQ(geometry.LeftCol(), c.leftCol) << c.x << ", " << c.y;
    EXPECT_EQ(geometry.TopRow(), c.topRow) << c.x << ", " << c.y;
  }

  GridGeometry geometry = ThousandRows();
  geometry.ScrollTo(1, 10);
  struct Turn {
    int delta;
    int32_t topRow;
  } turns[] = {{-120, 13}, {-40, 14}, {-40, 15}, {-39, 15}, {-1, 16}, {240, 10}, {2400, 1}};
  for (const Turn& turn : turns) {
    geometry.Wheel(turn.delta);
    EXPECT_EQ(geometry.TopRow(), turn.topRow) << turn.delta;
  }
}
