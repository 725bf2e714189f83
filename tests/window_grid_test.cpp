#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QTest>
#include <algorithm>
#include <climits>
#include <cstdio>
#include <map>
#include <memory>
#include <new>
#include <set>
#include <string>
#include <tuple>
#include <utility>

#include "toolkit/EventDispatch.h"
#include "toolkit/qt/QtCanvas.h"
#include "toolkit/qt/QtStringGrid.h"

namespace {

// The largest preview the panel makes: four data columns (two with the tab split) of 99,899,001
// rows, every cell computed and every request counted.
class CountingSource final : public CellSource {
 public:
  CountingSource(int32_t dataCols, int32_t dataRows) : cols_(dataCols + 1), rows_(dataRows + 1) {}
  int32_t ColCount() const override { return cols_; }
  int32_t RowCount() const override { return rows_; }
  std::string Cell(int32_t col, int32_t row) const override {
    ++calls;
    asked.insert({col, row});
    return std::to_string(col) + ":" + std::to_string(row);
  }

  mutable int calls = 0;
  mutable std::set<std::pair<int32_t, int32_t>> asked;

 private:
  int32_t cols_;
  int32_t rows_;
};

constexpr int32_t LargestRows = 99'899'001;

// The grid's default geometry: a cell, and a cell with the grid line after it.
constexpr int ColWidth = QtStringGrid::DefaultColWidth;
constexpr int RowHeight = QtStringGrid::DefaultRowHeight;
constexpr int ColPitch = ColWidth + QtStringGrid::GridLineWidth;
constexpr int RowPitch = RowHeight + QtStringGrid::GridLineWidth;
// Half way down the header row.
constexpr int HeaderMiddle = RowHeight / 2;

struct DrawnCell {
  TRect rect;
  TGridDrawState state;
};

class GridTest : public testing::Test {
 protected:
  void SetUp() override {
    grid.SetSource(source);
    grid.resize(300, 240);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
  }

  QWidget* View() { return grid.viewport(); }
  // The middle of a cell among the first columns and rows shown.
  QPoint CellCentre(int shownCol, int shownRow) const {
    return {shownCol * ColPitch + ColWidth / 2, shownRow * RowPitch + RowHeight / 2};
  }
  QImage Render() { return View()->grab().toImage(); }
  // Data rows that fit whole below the header row.
  int FullRows() { return (View()->height() + QtStringGrid::GridLineWidth) / RowPitch - 1; }

  // Paints each cell in a colour of its own, or the selection colour, and records what it got.
  void RecordDrawing() {
    grid.OnDrawCell = [this](TCanvas& canvas, int32_t col, int32_t row, const TRect& rect,
                             TGridDrawState state) {
      drawn[{col, row}] = {rect, state};
      canvas.SetBrushColor(state.Selected ? TColor::Rgb(128, 128, 255) : CellColor(col, row));
      canvas.FillRect(rect);
    };
  }
  static TColor CellColor(int32_t col, int32_t row) {
    return TColor::Rgb(static_cast<uint8_t>(col * 40), static_cast<uint8_t>(row % 200), 7);
  }
  static QColor AsQColor(TColor colour) { return QColor(colour.red, colour.green, colour.blue); }

  std::shared_ptr<CountingSource> source = std::make_shared<CountingSource>(4, LargestRows);
  QtStringGrid grid;
  std::map<std::pair<int32_t, int32_t>, DrawnCell> drawn;
};

// A cell that cannot be drawn ends only its paint: the error box follows from the event loop, not
// from inside the paint, and no repaint tries again until the grid gets its next source.
TEST_F(GridTest, ACellThatCannotBeDrawnIsShownOnceAndEndsNothing) {
  std::vector<std::string> errors;
  SetErrorBox([&errors](const std::string& message) { errors.push_back(message); });
  int attempts = 0;
  grid.OnDrawCell = [&attempts](TCanvas&, int32_t, int32_t, const TRect&, TGridDrawState) {
    ++attempts;
    throw std::bad_alloc();
  };
  Render();
  Render();
  EXPECT_EQ(attempts, 1);
  EXPECT_TRUE(errors.empty());
  QCoreApplication::processEvents();
  EXPECT_EQ(errors, std::vector<std::string>{"ﾒﾓﾘが不足したため、処理を中止しました"});
  RecordDrawing();
  grid.SetSource(source);
  Render();
  EXPECT_TRUE(drawn.count({1, 1}));
  SetErrorBox(nullptr);
}

TEST_F(GridTest, AsksOnlyForTheVisibleCellsOnceEachAtTheTopAndAtTheEnd) {
  const int rowsInView = View()->height() / RowPitch + 1;
  for (const int32_t top : {1, INT_MAX}) {
    grid.ScrollTo(1, top);
    source->calls = 0;
    source->asked.clear();
    Render();
    EXPECT_EQ(source->calls, static_cast<int>(source->asked.size())) << "a cell asked twice";
    EXPECT_LE(source->calls, 5 * (rowsInView + 1));
    for (const auto& [col, row] : source->asked) {
      EXPECT_TRUE(row == 0 || (row >= grid.TopRow() && row < grid.TopRow() + rowsInView))
          << col << ":" << row;
    }
  }
  EXPECT_EQ(grid.TopRow(), grid.verticalScrollBar()->maximum());
  EXPECT_TRUE(source->asked.count({4, LargestRows})) << "the last cell is not drawn";
  EXPECT_TRUE(source->asked.count({0, 0})) << "the header is not drawn";
  EXPECT_FALSE(source->asked.count({4, LargestRows + 1}));
}

TEST_F(GridTest, DrawsEveryCellThroughTheHandlerFixedOrSelectedNeverBoth) {
  RecordDrawing();
  grid.ScrollTo(1, INT_MAX);
  QTest::keyClick(&grid, Qt::Key_End, Qt::ControlModifier);
  QTest::keyClick(&grid, Qt::Key_Up, Qt::ShiftModifier);
  QTest::keyClick(&grid, Qt::Key_Left, Qt::ShiftModifier);
  const QtStringGrid::CellRange selection = grid.Selection();
  ASSERT_EQ(selection, (QtStringGrid::CellRange{3, LargestRows - 1, 4, LargestRows}));
  const QImage image = Render();

  ASSERT_TRUE(drawn.count({4, LargestRows}));
  ASSERT_TRUE(drawn.count({2, LargestRows}));
  for (const auto& [cell, drawing] : drawn) {
    const auto [col, row] = cell;
    EXPECT_EQ(drawing.state.Fixed, col == 0 || row == 0) << col << ":" << row;
    const bool inside = col >= selection.Left && col <= selection.Right && row >= selection.Top &&
                        row <= selection.Bottom;
    EXPECT_EQ(drawing.state.Selected, inside && !drawing.state.Fixed) << col << ":" << row;
    EXPECT_EQ(drawing.rect.Bottom - drawing.rect.Top, RowHeight);
    const QPoint middle((drawing.rect.Left + drawing.rect.Right) / 2,
                        (drawing.rect.Top + drawing.rect.Bottom) / 2);
    if (!image.rect().contains(middle)) continue;
    const QColor expected =
        drawing.state.Selected ? QColor(128, 128, 255) : AsQColor(CellColor(col, row));
    EXPECT_EQ(image.pixelColor(middle), expected) << col << ":" << row;
  }
  // Header cells of the last rows: the column header stays on top, the row header at the left.
  EXPECT_EQ(drawn.at({0, LargestRows}).rect.Left, 0);
  EXPECT_EQ(drawn.at({1, 0}).rect.Top, 0);
  EXPECT_EQ(drawn.at({1, 0}).rect.Left, ColPitch);
}

TEST_F(GridTest, SelectsByDraggingAndShiftClicking) {
  grid.clearFocus();
  ASSERT_FALSE(grid.hasFocus());
  QTest::mousePress(View(), Qt::LeftButton, {}, CellCentre(1, 1));
  QTest::mouseMove(View(), CellCentre(3, 4));
  QTest::mouseRelease(View(), Qt::LeftButton, {}, CellCentre(3, 4));
  EXPECT_EQ(grid.Selection(), (QtStringGrid::CellRange{1, 1, 3, 4}));
  EXPECT_TRUE(grid.hasFocus()) << "a click in the cells must give the grid the keys";

  QTest::mouseClick(View(), Qt::LeftButton, {}, CellCentre(2, 2));
  QTest::mouseClick(View(), Qt::LeftButton, Qt::ShiftModifier, CellCentre(1, 5));
  EXPECT_EQ(grid.Selection(), (QtStringGrid::CellRange{1, 2, 2, 5}));

  // Past the bottom edge the selection reaches one row beyond the view, which scrolls.
  const QPoint below(CellCentre(2, 0).x(), View()->height() + 20);
  QTest::mousePress(View(), Qt::LeftButton, {}, CellCentre(1, 2));
  QTest::mouseMove(View(), below);
  QTest::mouseRelease(View(), Qt::LeftButton, {}, below);
  EXPECT_EQ(grid.TopRow(), 2);
  EXPECT_EQ(grid.Selection(), (QtStringGrid::CellRange{1, 2, 2, FullRows() + 1}));

  // Header cells are not selectable: a click on one leaves the selection alone.
  QTest::mouseClick(View(), Qt::LeftButton, {}, CellCentre(0, 3));
  QTest::mouseClick(View(), Qt::LeftButton, {}, CellCentre(3, 0) + QPoint(0, -2));
  EXPECT_EQ(grid.Selection(), (QtStringGrid::CellRange{1, 2, 2, FullRows() + 1}));
}

TEST_F(GridTest, MovesAndExtendsWithTheKeysKeepingTheCurrentCellInView) {
  const int32_t last = LargestRows;
  struct Case {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    QtStringGrid::CellRange selection;
  };
  // Each from the cell (2, 3) with the view at the top.
  const Case cases[] = {
      {Qt::Key_Right, Qt::ShiftModifier, {2, 3, 3, 3}},
      {Qt::Key_Left, Qt::ShiftModifier, {1, 3, 2, 3}},
      {Qt::Key_Up, {}, {2, 2, 2, 2}},
      {Qt::Key_Down, Qt::ShiftModifier, {2, 3, 2, 4}},
      {Qt::Key_Home, Qt::ShiftModifier, {1, 3, 2, 3}},
      {Qt::Key_End, {}, {4, 3, 4, 3}},
      {Qt::Key_Home, Qt::ShiftModifier | Qt::ControlModifier, {1, 1, 2, 3}},
      {Qt::Key_End, Qt::ShiftModifier | Qt::ControlModifier, {2, 3, 4, last}},
      {Qt::Key_End, Qt::ControlModifier, {4, last, 4, last}},
      {Qt::Key_PageDown, Qt::ShiftModifier, {2, 3, 2, 3 + FullRows()}},
      {Qt::Key_PageUp, {}, {2, 1, 2, 1}},
  };
  for (const Case& c : cases) {
    grid.ScrollTo(1, 1);
    QTest::mouseClick(View(), Qt::LeftButton, {}, CellCentre(2, 3));
    QTest::keyClick(&grid, c.key, c.modifiers);
    EXPECT_EQ(grid.Selection(), c.selection) << "key " << c.key;
    const int32_t row = grid.Row();
    EXPECT_TRUE(row >= grid.TopRow() && row < grid.TopRow() + FullRows()) << "key " << c.key;
  }
}

TEST_F(GridTest, ScrollsByCellsWithTheWheelAndTheScrollBars) {
  QWheelEvent notch(QPointF(100, 100), View()->mapToGlobal(QPointF(100, 100)), {}, {0, -120},
                    Qt::NoButton, {}, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(View(), &notch);
  EXPECT_EQ(grid.TopRow(), 4);
  grid.verticalScrollBar()->setValue(LargestRows - 100);
  EXPECT_EQ(grid.TopRow(), LargestRows - 100);
  grid.horizontalScrollBar()->setValue(2);
  EXPECT_EQ(grid.LeftCol(), 1) << "all four columns fit, so nothing scrolls sideways";
}

TEST_F(GridTest, WidensAndNarrowsAColumnByDraggingItsHeaderBoundary) {
  // Taken just right of the first data column's right edge and moved 38 pixels further on.
  const QPoint boundary(ColPitch + ColWidth, HeaderMiddle);
  const QPoint grip = boundary + QPoint(2, 0);
  const int widenedBy = 38;
  QTest::mouseMove(View(), grip);
  EXPECT_EQ(View()->cursor().shape(), Qt::SplitHCursor);
  QTest::mousePress(View(), Qt::LeftButton, {}, grip);
  QTest::mouseMove(View(), grip + QPoint(widenedBy, 0));
  QTest::mouseRelease(View(), Qt::LeftButton, {}, grip + QPoint(widenedBy, 0));
  EXPECT_EQ(grid.ColWidth(1), ColWidth + widenedBy);
  EXPECT_EQ(grid.ColWidth(2), ColWidth);
  EXPECT_EQ(grid.Selection(), (QtStringGrid::CellRange{1, 1, 1, 1})) << "sizing selects nothing";

  // From its new edge down to the smallest width, and a new source keeps it.
  QTest::mousePress(View(), Qt::LeftButton, {}, boundary + QPoint(widenedBy, 0));
  QTest::mouseMove(View(), QPoint(0, HeaderMiddle));
  QTest::mouseRelease(View(), Qt::LeftButton, {}, QPoint(0, HeaderMiddle));
  EXPECT_EQ(grid.ColWidth(1), QtStringGrid::MinColWidth);
  grid.SetSource(std::make_shared<CountingSource>(4, 10));
  EXPECT_EQ(grid.ColWidth(1), QtStringGrid::MinColWidth);

  // In a data row the same place is a cell, not a boundary.
  QTest::mouseMove(View(), QPoint(ColPitch + QtStringGrid::MinColWidth, RowPitch + RowHeight / 2));
  EXPECT_NE(View()->cursor().shape(), Qt::SplitHCursor);
}

TEST_F(GridTest, ANewSourceClampsTheSelectionAndTheScrollPosition) {
  QTest::keyClick(&grid, Qt::Key_End, Qt::ControlModifier);
  ASSERT_GT(grid.TopRow(), 1);
  grid.SetSource(std::make_shared<CountingSource>(2, 3));
  EXPECT_EQ(grid.Selection(), (QtStringGrid::CellRange{2, 3, 2, 3}));
  EXPECT_EQ(grid.TopRow(), 1);
  grid.SetSource(nullptr);
  EXPECT_EQ(grid.Source().RowCount(), 1);
  Render();
}

TEST(Canvas, DrawsARaisedEdgeAndClipsCentredText) {
  QImage image(60, 20, QImage::Format_RGB32);
  image.fill(Qt::white);
  const QWidget widget;
  const QPalette palette = widget.palette();
  {
    QPainter painter(&image);
    QtCanvas canvas(painter, widget);
    canvas.SetBrushColor(clBtnFace);
    canvas.FillRect({0, 0, 60, 20});
    canvas.DrawRaisedEdge({0, 0, 60, 20});
    canvas.SetBrushColor(clWhite);
    canvas.FillRect({20, 4, 40, 16});
    canvas.SetFontColor(clBlack);
    canvas.DrawTextCentered("MMMMMMMMMMMMMMMM", {20, 4, 40, 16});
  }
  const auto rgb = [&](QPalette::ColorRole role) { return palette.color(role).rgb(); };
  EXPECT_EQ(image.pixel(0, 0), rgb(QPalette::Light));
  EXPECT_EQ(image.pixel(30, 0), rgb(QPalette::Light));
  EXPECT_EQ(image.pixel(59, 10), rgb(QPalette::Dark));
  EXPECT_EQ(image.pixel(30, 19), rgb(QPalette::Dark));
  EXPECT_EQ(image.pixel(10, 10), rgb(QPalette::Button));
  int inkInside = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const bool inside = x >= 20 && x < 40 && y >= 4 && y < 16;
      const QRgb colour = image.pixel(x, y);
      if (inside) {
        inkInside += colour != qRgb(255, 255, 255);
      } else if (x > 0 && x < 59 && y > 0 && y < 19) {
        EXPECT_EQ(colour, rgb(QPalette::Button)) << "text outside at " << x << "," << y;
      }
    }
  }
  EXPECT_GT(inkInside, 0);
}

// Not a check: the time of one paint of a full screen at the largest grid, for the record.
TEST_F(GridTest, MeasuresAFullPaintAtTheLargestGrid) {
  // Drawn as the preview draws its cells, text included.
  grid.OnDrawCell = [this](TCanvas& canvas, int32_t col, int32_t row, const TRect& rect,
                           TGridDrawState state) {
    canvas.SetFontColor(clBlack);
    if (state.Fixed) {
      canvas.SetBrushColor(grid.FixedColor());
    } else if (state.Selected) {
      canvas.SetBrushColor(TColor::Rgb(128, 128, 255));
      canvas.SetFontColor(clYellow);
    } else {
      canvas.SetBrushColor(row % 2 ? TColor::Rgb(240, 240, 255) : clWindow);
    }
    canvas.FillRect(rect);
    if (state.Fixed) canvas.DrawRaisedEdge(rect);
    canvas.DrawTextCentered(grid.Source().Cell(col, row), InflateRect(rect, -2, -1));
  };
  for (const auto& [width, height, dataCols] : {std::tuple{300, 240, 4}, {1920, 1080, 40}}) {
    grid.resize(width, height);
    grid.SetSource(std::make_shared<CountingSource>(dataCols, LargestRows));
    QTest::keyClick(&grid, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(&grid, Qt::Key_PageUp, Qt::ShiftModifier);
    // The first paint also loads the glyphs; the fastest of the next ones is what scrolling
    // costs on a quiet machine.
    double first = 0;
    double fastest = 1e9;
    for (int paint = 0; paint < 11; ++paint) {
      QElapsedTimer timer;
      timer.start();
      Render();
      const double elapsed = timer.nsecsElapsed() / 1e6;
      if (paint == 0)
        first = elapsed;
      else
        fastest = std::min(fastest, elapsed);
    }
    std::printf("[ measure  ] paint of %dx%d at %d rows: first %.2f ms, then %.2f ms\n",
                View()->width(), View()->height(), LargestRows, first, fastest);
  }
}

}  // namespace
