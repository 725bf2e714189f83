#pragma once

#include <QAbstractScrollArea>
#include <QPoint>
#include <QTimer>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/Controls.h"

// The string grid: one header row and one header column, frozen while the rest scrolls, over a
// computed source that is asked only for the cells being drawn. The scroll bars count cells, not
// pixels, and only column widths that differ from the default are kept, so a grid of 10^8 rows
// costs what a small one does.
class QtStringGrid : public QAbstractScrollArea, public TStringGrid {
  Q_OBJECT

 public:
  // Inclusive cell indices.
  struct CellRange {
    int32_t Left = 1;
    int32_t Top = 1;
    int32_t Right = 1;
    int32_t Bottom = 1;

    bool operator==(const CellRange&) const = default;
  };

  static constexpr int DefaultColWidth = 48;
  static constexpr int DefaultRowHeight = 16;
  static constexpr int GridLineWidth = 1;
  static constexpr int MinColWidth = 4;

  explicit QtStringGrid(QWidget* parent = nullptr);

  bool Enabled() const override;
  void SetEnabled(bool enabled) override;
  void SetFocus() override;

  // Keeps the column widths; the selection and the scroll position shrink to fit the new size.
  void SetSource(std::shared_ptr<const CellSource> source) override;
  const CellSource& Source() const override;
  TColor FixedColor() const override;

  int32_t ColCount() const;
  int32_t RowCount() const;
  // The current cell, one corner of the selection; the other is where the selection started.
  int32_t Col() const { return col_; }
  int32_t Row() const { return row_; }
  CellRange Selection() const;
  // The first scrollable column and row shown, which are also the scroll bars' values.
  int32_t LeftCol() const;
  int32_t TopRow() const;
  // Clamped to the range the scroll bars allow.
  void ScrollTo(int32_t leftCol, int32_t topRow);
  int ColWidth(int32_t col) const;
  void SetColWidth(int32_t col, int width);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  struct VisibleCol {
    int32_t col;
    int left;
    int width;
  };

  bool HasDataCells() const;
  int FixedWidth() const;
  int FixedHeight() const;
  int FullyVisibleRows() const;
  int32_t LastFullyVisibleCol() const;
  int32_t LeftColShowingLast(int32_t col) const;
  int32_t ColAt(int x) const;
  int32_t RowAt(int y) const;
  int32_t SizingColAt(QPoint position) const;
  void UpdateScrollBars();
  void MoveCurrent(int32_t col, int32_t row, bool extend);
  void EnsureVisible(int32_t col, int32_t row);
  void DragTo(QPoint position);
  void DrawCells(TCanvas& canvas, const QRect& dirty, int64_t shownRows);
  void DefaultDrawCell(TCanvas& canvas, int32_t col, int32_t row, const TRect& rect,
                       TGridDrawState state) const;

  std::shared_ptr<const CellSource> source_;
  std::map<int32_t, int> changedColWidths_;
  int32_t anchorCol_ = 1;
  int32_t anchorRow_ = 1;
  int32_t col_ = 1;
  int32_t row_ = 1;
  bool selecting_ = false;
  int32_t sizingCol_ = -1;
  // Where the mouse would be with the column at width 0.
  int sizingOrigin_ = 0;
  QPoint dragPosition_;
  QTimer dragScrollTimer_;
  int wheelRemainder_ = 0;
  // Reused by every paint, so painting allocates nothing per row.
  std::vector<VisibleCol> visibleCols_;
  bool drawFailed_ = false;  // a cell failed to draw: none is drawn until the next source
};
