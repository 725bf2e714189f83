/*
 * Draws and drives a cell grid inside a Qt scroll area, with row 0 and column 0 frozen. The scroll
 * bars' own values are the scroll position, so there is no second copy to keep in step. Mouse and
 * key handlers turn input into a cell and pass it to MoveCurrent, which clamps it, moves the
 * anchor unless extending, and scrolls the cell into view. A change of source, column width or
 * view size must be followed by UpdateScrollBars, since the ranges are worked out from all three.
 * Painting first lists the visible columns, then draws the cells that touch the dirty rectangle.
 */
#include "platform/qt/QtStringGrid.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

#include "platform/qt/QtCanvas.h"
#include "platform/qt/QtDispatch.h"

namespace {

// What the grid shows before the first source: the corner cell alone.
class EmptySource final : public CellSource {
 public:
  int32_t ColCount() const override { return 1; }
  int32_t RowCount() const override { return 1; }
  std::string Cell(int32_t, int32_t) const override { return {}; }
};

// A row's 16 pixels plus its grid line, so the tops of neighbouring rows lie 17 apart.
constexpr int RowPitch = QtStringGrid::DefaultRowHeight + QtStringGrid::GridLineWidth;
// How far either side of a header boundary the mouse may be to drag it.
constexpr int SizingMargin = 3;
constexpr int WheelRowsPerNotch = 3;
// Qt gives wheel angles in eighths of a degree; a usual notch of 15 degrees is 120.
constexpr int WheelNotch = 120;
// Milliseconds between the steps of a drag that rests outside the cells.
constexpr int DragScrollInterval = 50;

}  // namespace

QtStringGrid::QtStringGrid(QWidget* parent)
    : QAbstractScrollArea(parent), source_(std::make_shared<EmptySource>()) {
  setFocusPolicy(Qt::StrongFocus);
  // Without tracking, moves arrive only while a button is down, and the resize cursor would not
  // appear on hovering over a header boundary.
  viewport()->setMouseTracking(true);
  // Tells Qt not to clear the view before a paint; in return paintEvent has to fill the whole
  // dirty rectangle.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  verticalScrollBar()->setSingleStep(1);
  horizontalScrollBar()->setSingleStep(1);
  dragScrollTimer_.setInterval(DragScrollInterval);
  // A resting mouse sends no moves, so the timer repeats the last position, and each repeat
  // reaches one cell further.
  connect(&dragScrollTimer_, &QTimer::timeout, this, [this] { DragTo(dragPosition_); });
  // A new scroll bar stands at 0, which here is the header; the range set by this call starts at 1
  // and lifts LeftCol and TopRow to it.
  UpdateScrollBars();
}

bool QtStringGrid::Enabled() const {
  return isEnabled();
}

void QtStringGrid::SetEnabled(bool enabled) {
  setEnabled(enabled);
}

void QtStringGrid::SetFocus() {
  setFocus(Qt::OtherFocusReason);
}

void QtStringGrid::SetSource(std::shared_ptr<const CellSource> source) {
  // A null source becomes the empty one, so source_ can be used everywhere without a check.
  source_ = source ? std::move(source) : std::make_shared<EmptySource>();
  drawFailed_ = false;
  // Data cells run from 1 to count - 1: with 5 rows, a current row of 9 becomes 4. With headers
  // alone the indices rest at 1, where no cell exists, so code that uses them checks HasDataCells
  // first.
  const int32_t lastCol = std::max(1, ColCount() - 1);
  const int32_t lastRow = std::max(1, RowCount() - 1);
  col_ = std::min(col_, lastCol);
  row_ = std::min(row_, lastRow);
  anchorCol_ = std::min(anchorCol_, lastCol);
  anchorRow_ = std::min(anchorRow_, lastRow);
  UpdateScrollBars();
  viewport()->update();
}

const CellSource& QtStringGrid::Source() const {
  return *source_;
}

TColor QtStringGrid::FixedColor() const {
  return clBtnFace;
}

int32_t QtStringGrid::ColCount() const {
  // A source that reports 0 columns still counts as having the header column, so ColCount() - 1 is
  // not negative.
  return std::max(1, source_->ColCount());
}

int32_t QtStringGrid::RowCount() const {
  return std::max(1, source_->RowCount());
}

QtStringGrid::CellRange QtStringGrid::Selection() const {
  // The anchor may lie on either side of the current cell: anchor column 5, row 2 and current
  // column 3, row 7 give columns 3 to 5 and rows 2 to 7.
  return {std::min(anchorCol_, col_), std::min(anchorRow_, row_), std::max(anchorCol_, col_),
          std::max(anchorRow_, row_)};
}

int32_t QtStringGrid::LeftCol() const {
  return horizontalScrollBar()->value();
}

int32_t QtStringGrid::TopRow() const {
  return verticalScrollBar()->value();
}

void QtStringGrid::ScrollTo(int32_t leftCol, int32_t topRow) {
  // The bars do the clamping, and a value that changes comes back through scrollContentsBy, which
  // repaints.
  horizontalScrollBar()->setValue(leftCol);
  verticalScrollBar()->setValue(topRow);
}

int QtStringGrid::ColWidth(int32_t col) const {
  const auto changed = changedColWidths_.find(col);
  return changed == changedColWidths_.end() ? DefaultColWidth : changed->second;
}

void QtStringGrid::SetColWidth(int32_t col, int width) {
  width = std::max(MinColWidth, width);
  if (width == DefaultColWidth)
    changedColWidths_.erase(col);
  else
    changedColWidths_[col] = width;
  UpdateScrollBars();
  viewport()->update();
}

bool QtStringGrid::HasDataCells() const {
  return ColCount() > 1 && RowCount() > 1;
}

int QtStringGrid::FixedWidth() const {
  return ColWidth(0) + GridLineWidth;
}

int QtStringGrid::FixedHeight() const {
  return RowPitch;
}

int QtStringGrid::FullyVisibleRows() const {
  // The last row needs no grid line below it, so one is added back: a view 84 high gives (84 - 17
  // + 1) / 17 = 4 rows, while without it 67 / 17 would give 3.
  const int rows = (viewport()->height() - FixedHeight() + GridLineWidth) / RowPitch;
  // A view too low for one row still counts one, so that Page Up and Page Down move.
  return std::max(1, rows);
}

int32_t QtStringGrid::LastFullyVisibleCol() const {
  const int right = viewport()->width();
  // Starting from LeftCol means that a column wider than the view counts as visible once it is
  // leftmost, and EnsureVisible leaves it there.
  int32_t last = LeftCol();
  int x = FixedWidth();
  for (int32_t col = LeftCol(); col < ColCount(); ++col) {
    const int width = ColWidth(col);
    if (x + width > right) break;
    last = col;
    x += width + GridLineWidth;
  }
  return last;
}

// The leftmost column that still shows all of `col` at the right; `col` itself when it is wider
// than the view.
int32_t QtStringGrid::LeftColShowingLast(int32_t col) const {
  const int room = viewport()->width() - FixedWidth();
  int32_t left = col;
  int used = ColWidth(col) + GridLineWidth;
  for (int32_t previous = col - 1; previous >= 1; --previous) {
    const int width = ColWidth(previous);
    // Walks left while the next column fits. With 147 pixels of room and default widths, column 9
    // uses 49, column 8 makes it 98 and column 7 makes it 147; column 6 would need 195, so the
    // answer is 7.
    if (used + width > room) break;
    used += width + GridLineWidth;
    left = previous;
  }
  return left;
}

// -1 beyond the last column; a grid line belongs to the cell on its left, as for rows above.
int32_t QtStringGrid::ColAt(int x) const {
  if (x < FixedWidth()) return 0;
  int left = FixedWidth();
  for (int32_t col = LeftCol(); col < ColCount(); ++col) {
    left += ColWidth(col) + GridLineWidth;
    if (x < left) return col;
  }
  return -1;
}

int32_t QtStringGrid::RowAt(int y) const {
  if (y < FixedHeight()) return 0;
  // Summed in 64 bits, because a top row near the int32_t limit plus the rows above y could
  // overflow before the check against RowCount.
  const int64_t row = int64_t{TopRow()} + (y - FixedHeight()) / RowPitch;
  return row < RowCount() ? static_cast<int32_t>(row) : -1;
}

// The column whose right boundary is under the mouse in the header row, or -1.
int32_t QtStringGrid::SizingColAt(QPoint position) const {
  if (position.y() < 0 || position.y() >= FixedHeight()) return -1;
  const auto near = [&](int boundary) { return std::abs(position.x() - boundary) <= SizingMargin; };
  // Column 0 does not scroll, so it is tested apart from the rest. At 48 pixels wide it is caught
  // from x = 45 to x = 51.
  if (near(ColWidth(0))) return 0;
  int left = FixedWidth();
  for (int32_t col = LeftCol(); col < ColCount() && left <= viewport()->width(); ++col) {
    const int boundary = left + ColWidth(col);
    // Narrow columns can have two boundaries in reach, and the left one wins: with boundaries at
    // 60 and 65, x = 63 sizes the column ending at 60.
    if (near(boundary)) return col;
    left = boundary + GridLineWidth;
  }
  return -1;
}

void QtStringGrid::UpdateScrollBars() {
  const int rows = FullyVisibleRows();
  // The top row of the last full page: 101 rows with the header, 10 of them fitting, give 91, and
  // rows 91 to 100 fill the view.
  const int32_t maxTopRow = std::max(1, RowCount() - rows);
  // Setting the range also pulls the current value into it, which is how the scroll position
  // shrinks with a smaller source.
  verticalScrollBar()->setRange(1, maxTopRow);
  verticalScrollBar()->setPageStep(rows);
  const int32_t maxLeftCol = ColCount() > 1 ? LeftColShowingLast(ColCount() - 1) : 1;
  horizontalScrollBar()->setRange(1, maxLeftCol);
  // Counted after setRange, since that may have moved LeftCol.
  horizontalScrollBar()->setPageStep(std::max(1, LastFullyVisibleCol() - LeftCol() + 1));
}

void QtStringGrid::MoveCurrent(int32_t col, int32_t row, bool extend) {
  // With headers alone an upper limit below would be 0, and std::clamp is undefined when the lower
  // limit exceeds the upper.
  if (!HasDataCells()) return;
  // Callers may pass cells just out of range, such as row 0 from Up on row 1; they are brought
  // back here.
  col_ = std::clamp(col, 1, ColCount() - 1);
  row_ = std::clamp(row, 1, RowCount() - 1);
  if (!extend) {
    anchorCol_ = col_;
    anchorRow_ = row_;
  }
  EnsureVisible(col_, row_);
  viewport()->update();
}

void QtStringGrid::EnsureVisible(int32_t col, int32_t row) {
  const int rows = FullyVisibleRows();
  // Scrolls no further than needed: with TopRow 10 and 5 rows fitting, row 15 sets the top to 15 -
  // 5 + 1 = 11.
  if (row < TopRow())
    verticalScrollBar()->setValue(row);
  else if (row >= TopRow() + rows)
    verticalScrollBar()->setValue(row - rows + 1);
  if (col < LeftCol())
    horizontalScrollBar()->setValue(col);
  else if (col > LastFullyVisibleCol())
    horizontalScrollBar()->setValue(LeftColShowingLast(col));
}

// Extends the selection to the cell under the mouse; past an edge of the view it reaches one
// cell beyond, which scrolls, and the timer keeps that going while the mouse rests there.
void QtStringGrid::DragTo(QPoint position) {
  const int width = viewport()->width();
  const int height = viewport()->height();
  // Inside the view but right of the table ColAt gives -1, and the last column is taken instead.
  int32_t col;
  if (position.x() < FixedWidth())
    col = LeftCol() - 1;
  else if (position.x() >= width)
    col = LastFullyVisibleCol() + 1;
  else if (col = ColAt(position.x()); col < 0)
    col = ColCount() - 1;
  int32_t row;
  if (position.y() < FixedHeight())
    row = TopRow() - 1;
  else if (position.y() >= height)
    row = TopRow() + FullyVisibleRows();
  else if (row = RowAt(position.y()); row < 0)
    row = RowCount() - 1;
  // The cell may be a header or past the end here; MoveCurrent clamps it and keeps the anchor.
  MoveCurrent(col, row, true);
  // The headers count as outside, so a drag that rests on row 0 goes on scrolling up.
  const bool outside = position.x() < FixedWidth() || position.x() >= width ||
                       position.y() < FixedHeight() || position.y() >= height;
  if (outside)
    dragScrollTimer_.start();
  else
    dragScrollTimer_.stop();
}

void QtStringGrid::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  const QRect dirty = event->rect();
  const int width = viewport()->width();
  const int height = viewport()->height();

  visibleCols_.clear();
  // The header column comes first whatever the scroll position. DrawCells walks this list for each
  // row it draws, so positions are worked out once per paint.
  visibleCols_.push_back({0, 0, ColWidth(0)});
  for (int32_t col = LeftCol(), left = FixedWidth(); col < ColCount() && left < width; ++col) {
    visibleCols_.push_back({col, left, ColWidth(col)});
    left += ColWidth(col) + GridLineWidth;
  }
  const VisibleCol& lastCol = visibleCols_.back();
  const int tableRight = std::min(width, lastCol.left + lastCol.width + GridLineWidth);
  // The header is counted as one of the shown rows. At height 100 with rows to spare, (100 - 17 +
  // 16) / 17 + 1 = 6: the header and five rows, the last one cut off.
  const int64_t shownRows = std::min<int64_t>(
      int64_t{RowCount()} - TopRow() + 1, (height - FixedHeight() + RowPitch - 1) / RowPitch + 1);
  const int tableBottom = std::min<int64_t>(height, FixedHeight() + (shownRows - 1) * RowPitch);

  // The grid lines are what the cells leave uncovered of the table's background.
  const QPalette& colours = palette();
  painter.fillRect(dirty, colours.color(QPalette::Base));
  painter.fillRect(QRect(0, 0, tableRight, tableBottom) & dirty, colours.color(QPalette::Mid));

  // A cell that cannot be drawn (memory ran short, say) must not end the program from inside a
  // paint: the error box follows, and the cells are not drawn again until the next source, so
  // that each repaint does not bring another box.
  if (drawFailed_) return;
  QtCanvas canvas(painter, *this);
  // A false result is remembered in drawFailed_, which SetSource clears.
  drawFailed_ = !DispatchLater([&] { DrawCells(canvas, dirty, shownRows); });
}

void QtStringGrid::DrawCells(TCanvas& canvas, const QRect& dirty, int64_t shownRows) {
  const CellRange selection = Selection();
  for (int64_t shown = 0; shown < shownRows; ++shown) {
    // Position 0 is the header and position 1 is TopRow. With TopRow 50, position 3 is row 52,
    // drawn at 17 + 2 * 17 = 51.
    const int32_t row = shown == 0 ? 0 : static_cast<int32_t>(TopRow() + shown - 1);
    const int top = shown == 0 ? 0 : FixedHeight() + static_cast<int>(shown - 1) * RowPitch;
    // QRect's bottom() is the last pixel inside the rectangle, hence the + 1. Rows skipped here
    // cost no call to the source.
    if (top >= dirty.bottom() + 1 || top + DefaultRowHeight <= dirty.top()) continue;
    for (const VisibleCol& shownCol : visibleCols_) {
      if (shownCol.left > dirty.right() || shownCol.left + shownCol.width <= dirty.left()) continue;
      const TRect rect{shownCol.left, top, shownCol.left + shownCol.width, top + DefaultRowHeight};
      TGridDrawState state;
      state.Fixed = row == 0 || shownCol.col == 0;
      state.Selected = !state.Fixed && HasDataCells() && shownCol.col >= selection.Left &&
                       shownCol.col <= selection.Right && row >= selection.Top &&
                       row <= selection.Bottom;
      // A handler replaces the default drawing altogether, background included.
      if (OnDrawCell)
        OnDrawCell(canvas, shownCol.col, row, rect, state);
      else
        DefaultDrawCell(canvas, shownCol.col, row, rect, state);
    }
  }
}

void QtStringGrid::DefaultDrawCell(TCanvas& canvas, int32_t col, int32_t row, const TRect& rect,
                                   TGridDrawState state) const {
  canvas.SetFontColor(state.Selected ? clWhite : clBlack);
  if (state.Fixed)
    canvas.SetBrushColor(FixedColor());
  else if (state.Selected)
    canvas.SetBrushColor(TColor::Rgb(0, 0, 128));
  else
    canvas.SetBrushColor(clWindow);
  canvas.FillRect(rect);
  if (state.Fixed) canvas.DrawRaisedEdge(rect);
  canvas.DrawTextCentered(source_->Cell(col, row), InflateRect(rect, -2, -1));
}

void QtStringGrid::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  // A larger view fits more cells, which lowers the largest top row and left column.
  UpdateScrollBars();
}

// Qt calls this when either bar's value changes. The horizontal page is counted again because
// columns differ in width, so how many fit depends on LeftCol.
void QtStringGrid::scrollContentsBy(int, int) {
  // The scroll bars count cells, so there are no pixels to move: everything is drawn again.
  horizontalScrollBar()->setPageStep(std::max(1, LastFullyVisibleCol() - LeftCol() + 1));
  viewport()->update();
}

void QtStringGrid::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QAbstractScrollArea::mousePressEvent(event);
  const QPoint position = event->position().toPoint();
  if (const int32_t col = SizingColAt(position); col >= 0) {
    // The boundary keeps its distance from the mouse, so it does not jump on the press.
    sizingCol_ = col;
    // Pressed at x = 50 on a first column 48 wide, the origin is 2; moving to x = 60 then gives a
    // width of 58.
    sizingOrigin_ = position.x() - ColWidth(col);
    return;
  }
  const int32_t col = ColAt(position.x());
  const int32_t row = RowAt(position.y());
  // A header gives 0 and empty space gives -1; neither starts a selection.
  if (col < 1 || row < 1) return;
  MoveCurrent(col, row, event->modifiers() & Qt::ShiftModifier);
  selecting_ = true;
}

void QtStringGrid::mouseMoveEvent(QMouseEvent* event) {
  const QPoint position = event->position().toPoint();
  if (sizingCol_ >= 0) {
    SetColWidth(sizingCol_, position.x() - sizingOrigin_);
  } else if (selecting_) {
    dragPosition_ = position;
    DragTo(position);
  } else if (SizingColAt(position) >= 0) {
    viewport()->setCursor(Qt::SplitHCursor);
  } else {
    viewport()->unsetCursor();
  }
}

void QtStringGrid::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QAbstractScrollArea::mouseReleaseEvent(event);
  sizingCol_ = -1;
  selecting_ = false;
  dragScrollTimer_.stop();
}

void QtStringGrid::keyPressEvent(QKeyEvent* event) {
  const bool extend = event->modifiers() & Qt::ShiftModifier;
  const bool corner = event->modifiers() & Qt::ControlModifier;
  const int rows = FullyVisibleRows();
  int32_t col = col_;
  int32_t row = row_;
  switch (event->key()) {
    case Qt::Key_Up:
      --row;
      break;
    case Qt::Key_Down:
      ++row;
      break;
    case Qt::Key_Left:
      --col;
      break;
    case Qt::Key_Right:
      ++col;
      break;
    case Qt::Key_PageUp:
      row = std::max(1, row - rows);
      // The view moves by the same page as the current row, so the row keeps its height in the
      // window unless a limit stops one of them. A negative value is clamped by the bar.
      verticalScrollBar()->setValue(TopRow() - rows);
      break;
    case Qt::Key_PageDown:
      // Added in 64 bits, so a row near the int32_t limit cannot overflow before it is cut to the
      // last row.
      row = static_cast<int32_t>(std::min<int64_t>(int64_t{row} + rows, RowCount() - 1));
      verticalScrollBar()->setValue(static_cast<int32_t>(
          std::min<int64_t>(int64_t{TopRow()} + rows, verticalScrollBar()->maximum())));
      break;
    case Qt::Key_Home:
      col = 1;
      if (corner) row = 1;
      break;
    case Qt::Key_End:
      col = ColCount() - 1;
      if (corner) row = RowCount() - 1;
      break;
    default:
      return QAbstractScrollArea::keyPressEvent(event);
  }
  MoveCurrent(col, row, extend);
}

void QtStringGrid::wheelEvent(QWheelEvent* event) {
  // Touch pads send fractions of a notch; they add up to whole rows.
  wheelRemainder_ += event->angleDelta().y() * WheelRowsPerNotch;
  // A full notch gives 120 * 3 / 120 = 3 rows. Two touch pad events of 20 give 60 each: the first
  // moves nothing, the second completes one row.
  const int rows = wheelRemainder_ / WheelNotch;
  wheelRemainder_ %= WheelNotch;
  event->accept();
  if (rows == 0) return;
  // A positive angle means the wheel was turned away from the user, which goes towards the first
  // row.
  const int64_t top = int64_t{TopRow()} - rows;
  verticalScrollBar()->setValue(static_cast<int32_t>(
      std::clamp<int64_t>(top, verticalScrollBar()->minimum(), verticalScrollBar()->maximum())));
}
