#include <gtest/gtest.h>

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
