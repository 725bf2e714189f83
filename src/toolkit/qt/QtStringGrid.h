#pragma once

#include <QAbstractScrollArea>
#include <QPoint>
#include <QTimer>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>

#include "toolkit/Controls.h"
#include "toolkit/GridAccess.h"
#include "toolkit/GridGeometry.h"

// The string grid as a widget over the grid's geometry: one header row and one header column,
// frozen while the rest scrolls, over a computed source that is asked only for the cells being
// drawn. The scroll bars count cells, not pixels.
class QtStringGrid : public QAbstractScrollArea, public TStringGrid {
  Q_OBJECT

 public:
  using CellRange = GridGeometry::CellRange;

  explicit QtStringGrid(QWidget* parent = nullptr);

  bool Enabled() const override;
  void SetEnabled(bool enabled) override;
  void SetFocus() override;

  int32_t ColCount() const { return geometry_.ColCount(); }
  int32_t RowCount() const { return geometry_.RowCount(); }
  // The current cell, one corner of the selection; the other is where the selection started.
  int32_t Col() const { return geometry_.Col(); }
  int32_t Row() const { return geometry_.Row(); }
  CellRange Selection() const { return geometry_.Selection(); }
  // The first scrollable column and row shown, which are also the scroll bars' values.
  int32_t LeftCol() const { return geometry_.LeftCol(); }
  int32_t TopRow() const { return geometry_.TopRow(); }
  // Clamped to the range the scroll bars allow.
  void ScrollTo(int32_t leftCol, int32_t topRow);
  int ColWidth(int32_t col) const { return geometry_.ColWidth(col); }
  void SetColWidth(int32_t col, int width);
  // What a screen reader is told of the cells.
  GridAccess Access() { return GridAccess(Source(), geometry_); }

 protected:
  // Keeps the column widths; the selection and the scroll position shrink to fit the new size.
  void ShowSource() override;
  void ShowPaintFailureLater(std::exception_ptr failure) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  // After anything that may move the view: the bars follow, and the view is drawn again.
  void Changed();
  void UpdateScrollBars();
  // A reader that is listening hears of a new source, and of the current cell and the selection
  // once they move.
  void TellReaders(bool newSource);
  void DragTo(QPoint position);

  GridGeometry geometry_{DefaultColWidth, DefaultRowHeight, MinColWidth};
  bool settingBars_ = false;  // the bars follow the geometry, not the other way round
  bool selecting_ = false;
  int32_t sizingCol_ = -1;
  // Where the mouse would be with the column at width 0.
  int sizingOrigin_ = 0;
  QPoint dragPosition_;
  QTimer dragScrollTimer_;
  GridAccess::Cell toldCurrent_;
  std::optional<CellRange> toldSelection_;
};
