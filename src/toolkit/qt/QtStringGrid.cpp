/*
 * Turns mouse, key, wheel and scroll bar events into calls on geometry_, which holds the counts,
 * column widths, current cell, selection and scroll position. Changes made by code, keys, wheel or
 * mouse end in Changed, which sets the bars, schedules a repaint and tells screen readers; a bar
 * moved by the user takes a shorter way through scrollContentsBy. Painting reads the geometry
 * afresh and draws the cells through a QtCanvas. A left press starts either a column resize or a
 * selection drag, and the release ends both.
 */
#include "toolkit/qt/QtStringGrid.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

#include "toolkit/EventDispatch.h"
#include "toolkit/qt/QtCanvas.h"
#include "toolkit/qt/QtGridAccessible.h"

namespace {

// Milliseconds between scroll steps while a drag rests outside the cells, so at most about 20
// steps a second.
constexpr int DragScrollInterval = 50;

}  // namespace

QtStringGrid::QtStringGrid(QWidget* parent) : QAbstractScrollArea(parent) {
  setFocusPolicy(Qt::StrongFocus);
  // Without tracking, moves arrive only while a button is down, and the cursor could not change
  // over a column boundary.
  viewport()->setMouseTracking(true);
  // Qt no longer clears the viewport before painting, so paintEvent must cover the whole dirty
  // area itself.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  verticalScrollBar()->setSingleStep(1);
  horizontalScrollBar()->setSingleStep(1);
  QtGridAccessible::InstallFactory();
  dragScrollTimer_.setInterval(DragScrollInterval);
  // A resting mouse sends no events, so the timer repeats the drag from the last position seen.
  connect(&dragScrollTimer_, &QTimer::timeout, this, [this] { DragTo(dragPosition_); });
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

void QtStringGrid::ShowSource() {
  geometry_.SetCounts(Source().ColCount(), Source().RowCount());
  // The reset goes out first and forgets what was told before, so that Changed then reports the
  // selection within the new table.
  TellReaders(true);
  Changed();
}

// Waits for the next turn of the event loop, so that no box opens in the middle of a paint event.
// The captured pointer keeps the exception alive until then.
void QtStringGrid::ShowPaintFailureLater(std::exception_ptr failure) {
  QTimer::singleShot(0, [failure] { ShowFailure(failure); });
}

void QtStringGrid::ScrollTo(int32_t leftCol, int32_t topRow) {
  geometry_.ScrollTo(leftCol, topRow);
  Changed();
}

void QtStringGrid::SetColWidth(int32_t col, int width) {
  geometry_.SetColWidth(col, width);
  Changed();
}

void QtStringGrid::Changed() {
  UpdateScrollBars();
  viewport()->update();
  TellReaders(false);
}

void QtStringGrid::TellReaders(bool newSource) {
  if (!QAccessible::isActive()) return;
  if (newSource) {
    QAccessibleTableModelChangeEvent reset(this, QAccessibleTableModelChangeEvent::ModelReset);
    QAccessible::updateAccessibility(&reset);
    toldCurrent_ = {};
    toldSelection_ = std::nullopt;
    return;
  }
  const GridAccess::Cell current{geometry_.Col(), geometry_.Row()};
  const CellRange selection = geometry_.Selection();
  // Changed also runs after scrolling and resizing, which may move neither the cell nor the
  // selection; readers then hear nothing.
  if (current == toldCurrent_ && selection == toldSelection_) return;
  auto* accessible = dynamic_cast<QtGridAccessible*>(QAccessible::queryAccessibleInterface(this));
  if (accessible != nullptr && current != toldCurrent_) accessible->CurrentMoved();
  if (accessible != nullptr && selection != toldSelection_) accessible->SelectionMoved();
  toldCurrent_ = current;
  toldSelection_ = selection;
}

// setRange and setValue can call scrollContentsBy at once, and settingBars_ makes it ignore them.
// The range goes before the value because Qt clamps a value to the current range: with an old
// maximum of 100, a new top row of 150 would end up as 100.
void QtStringGrid::UpdateScrollBars() {
  settingBars_ = true;
  verticalScrollBar()->setRange(1, geometry_.MaxTopRow());
  verticalScrollBar()->setPageStep(geometry_.FullyVisibleRows());
  verticalScrollBar()->setValue(geometry_.TopRow());
  horizontalScrollBar()->setRange(1, geometry_.MaxLeftCol());
  horizontalScrollBar()->setValue(geometry_.LeftCol());
  horizontalScrollBar()->setPageStep(geometry_.ColPage());
  settingBars_ = false;
}

// Each call extends the selection and may scroll. Starting a running timer begins its interval
// again, so the next step comes 50 ms after the latest move or tick.
void QtStringGrid::DragTo(QPoint position) {
  // Outside the cells the timer goes on scrolling while the mouse rests there.
  if (geometry_.DragTo(position.x(), position.y()))
    dragScrollTimer_.start();
  else
    dragScrollTimer_.stop();
  Changed();
}

void QtStringGrid::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  const QRect dirty = event->rect();
  // The grid lines are what the cells leave uncovered of the table's background.
  const QPalette& colors = palette();
  // Fills all of the dirty area, also what lies beyond the last column and row.
  painter.fillRect(dirty, colors.color(QPalette::Base));
  painter.fillRect(QRect(0, 0, geometry_.TableRight(), geometry_.TableBottom()) & dirty,
                   colors.color(QPalette::Mid));

  QtCanvas canvas(painter, *this);
  // QRect's right() and bottom() are the last pixels inside, while TRect's edges lie just outside:
  // x 10 with width 5 gives right() 14, passed on as 15.
  PaintCells(canvas, geometry_,
             TRect{dirty.left(), dirty.top(), dirty.right() + 1, dirty.bottom() + 1});
}

void QtStringGrid::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  geometry_.SetViewSize(viewport()->width(), viewport()->height());
  Changed();
}

void QtStringGrid::scrollContentsBy(int, int) {
  // The user moved a bar. It counts cells, so there are no pixels to move: everything is drawn
  // again.
  if (settingBars_) return;
  geometry_.ScrollTo(horizontalScrollBar()->value(), verticalScrollBar()->value());
  // Columns differ in width, so the page is measured again at the new position.
  horizontalScrollBar()->setPageStep(geometry_.ColPage());
  viewport()->update();
}

void QtStringGrid::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QAbstractScrollArea::mousePressEvent(event);
  const QPoint position = event->position().toPoint();
  // A boundary is tried before the cells, so a press on one starts a resize and leaves the
  // selection alone.
  if (const int32_t col = geometry_.SizingColAt(position.x(), position.y()); col >= 0) {
    // The boundary keeps its distance from the mouse, so it does not jump on the press.
    sizingCol_ = col;
    sizingOrigin_ = position.x() - ColWidth(col);
    return;
  }
  const int32_t col = geometry_.ColAt(position.x());
  const int32_t row = geometry_.RowAt(position.y());
  // Index 0 is the frozen header: a press there moves no cell and starts no drag.
  if (col < 1 || row < 1) return;
  geometry_.MoveCurrent(col, row, event->modifiers() & Qt::ShiftModifier);
  Changed();
  selecting_ = true;
}

void QtStringGrid::mouseMoveEvent(QMouseEvent* event) {
  const QPoint position = event->position().toPoint();
  if (sizingCol_ >= 0) {
    // For a column 80 wide pressed at x 203 the origin is 123, so a move to x 213 asks for a width
    // of 90.
    SetColWidth(sizingCol_, position.x() - sizingOrigin_);
  } else if (selecting_) {
    dragPosition_ = position;
    DragTo(position);
  } else if (geometry_.SizingColAt(position.x(), position.y()) >= 0) {
    viewport()->setCursor(Qt::SplitHCursor);
  } else {
    viewport()->unsetCursor();
  }
}

void QtStringGrid::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QAbstractScrollArea::mouseReleaseEvent(event);
  // A column left here would go on being resized by later moves, since mouseMoveEvent tests it
  // first.
  sizingCol_ = -1;
  selecting_ = false;
  dragScrollTimer_.stop();
}

void QtStringGrid::keyPressEvent(QKeyEvent* event) {
  using Key = GridGeometry::Key;
  Key key;
  switch (event->key()) {
    case Qt::Key_Up:
      key = Key::Up;
      break;
    case Qt::Key_Down:
      key = Key::Down;
      break;
    case Qt::Key_Left:
      key = Key::Left;
      break;
    case Qt::Key_Right:
      key = Key::Right;
      break;
    case Qt::Key_PageUp:
      key = Key::PageUp;
      break;
    case Qt::Key_PageDown:
      key = Key::PageDown;
      break;
    case Qt::Key_Home:
      key = Key::Home;
      break;
    case Qt::Key_End:
      key = Key::End;
      break;
    default:
      // Keys the grid has no use for go to the base class. Returning here also means that key is
      // set whenever PressKey reads it.
      return QAbstractScrollArea::keyPressEvent(event);
  }
  geometry_.PressKey(key, event->modifiers() & Qt::ShiftModifier,
                     event->modifiers() & Qt::ControlModifier);
  Changed();
}

void QtStringGrid::focusInEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusInEvent(event);
  // After the widget's own focus, which readers hear of once this returns; a click that comes
  // with the focus tells of the cell it makes current at once, and only once.
  toldCurrent_ = {};
  QMetaObject::invokeMethod(
      this, [this] { TellReaders(false); }, Qt::QueuedConnection);
}

// The geometry scrolls instead of the bars, which follow in Changed. Accepting the event keeps it
// from scrolling a parent as well.
void QtStringGrid::wheelEvent(QWheelEvent* event) {
  geometry_.Wheel(event->angleDelta().y());
  event->accept();
  Changed();
}
