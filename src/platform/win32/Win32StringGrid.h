#pragma once

#include <cstdint>
#include <exception>
#include <map>
#include <memory>
#include <vector>

#include "platform/Controls.h"
#include "platform/win32/Win32Control.h"

// The string grid as a window class of its own: one header row and one header column, frozen
// while the rest scrolls, over a computed source that is asked only for the cells being drawn.
// The scroll bars count cells, with 32-bit positions, and only column widths that differ from
// the default are kept, so a grid of 10^8 rows costs what a small one does. Painting goes
// through a back buffer, so a scroll never flickers.
class Win32StringGrid : public Win32Control, public TStringGrid {
 public:
  struct CellRange {
    int32_t Left = 1;
    int32_t Top = 1;
    int32_t Right = 1;
    int32_t Bottom = 1;
  };

  static constexpr int DefaultColWidth = 48;
  static constexpr int DefaultRowHeight = 16;
  static constexpr int GridLineWidth = 1;
  static constexpr int MinColWidth = 4;

  // Registers the window class once.
  static const wchar_t* ClassName();

  Win32StringGrid(HWND hwnd, HFONT font, int dpi);
  ~Win32StringGrid() override;

  bool Enabled() const override { return WindowEnabled(); }
  void SetEnabled(bool enabled) override { EnableWindowKeepingFocus(enabled); }
  void SetFocus() override { TakeFocus(); }
  void SetSource(std::shared_ptr<const CellSource> source) override;
  const CellSource& Source() const override { return *source_; }
  TColor FixedColor() const override { return clBtnFace; }

  // For a change of the monitor's resolution.
  void SetScale(HFONT font, int dpi);

  int32_t ColCount() const;
  int32_t RowCount() const;
  CellRange Selection() const;
  int32_t LeftCol() const { return leftCol_; }
  int32_t TopRow() const { return topRow_; }
  void ScrollTo(int32_t leftCol, int32_t topRow);
  int ColWidth(int32_t col) const;
  void SetColWidth(int32_t col, int width);

  // Paints the whole view into a device context, as WM_PAINT does; for measuring.
  void PaintInto(HDC dc);

 private:
  struct BarState {
    int32_t Max = 0;
    int Page = 0;
    int32_t Position = 0;
    bool operator==(const BarState&) const = default;
  };
  struct VisibleCol {
    int32_t col;
    int left;
    int width;
  };

  static LRESULT CALLBACK GridProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

  int Px(int pixels) const { return MulDiv(pixels, dpi_, 96); }
  int RowHeight() const { return Px(DefaultRowHeight); }
  int RowPitch() const { return RowHeight() + GridLineWidth; }
  int ViewWidth() const;
  int ViewHeight() const;
  bool HasDataCells() const;
  int FixedWidth() const { return ColWidth(0) + GridLineWidth; }
  int FixedHeight() const { return RowPitch(); }
  int FullyVisibleRows() const;
  int32_t LastFullyVisibleCol() const;
  int32_t LeftColShowingLast(int32_t col) const;
  int32_t ColAt(int x) const;
  int32_t RowAt(int y) const;
  int32_t SizingColAt(POINT position) const;
  int32_t MaxTopRow() const;
  int32_t MaxLeftCol() const;
  void SetTopRow(int64_t row);
  void SetLeftCol(int64_t col);
  void UpdateScrollBars();
  void SetBar(int bar, BarState state);
  void Scrolled(int bar, WORD request);
  void MoveCurrent(int32_t col, int32_t row, bool extend);
  void EnsureVisible(int32_t col, int32_t row);
  void DragTo(POINT position);
  void KeyDown(WPARAM key);
  void Wheel(int delta);
  void Paint(HDC dc, const RECT& dirty);
  void DrawCells(HDC dc, const RECT& dirty, int64_t shownRows);
  void Redraw() { InvalidateRect(hwnd_, nullptr, FALSE); }

  std::shared_ptr<const CellSource> source_;
  HFONT font_;
  int dpi_;
  std::map<int32_t, int> changedColWidths_;
  int32_t anchorCol_ = 1;
  int32_t anchorRow_ = 1;
  int32_t col_ = 1;
  int32_t row_ = 1;
  int32_t leftCol_ = 1;
  int32_t topRow_ = 1;
  bool selecting_ = false;
  int32_t sizingCol_ = -1;
  int sizingOrigin_ = 0;  // where the mouse would be with the column at width 0
  POINT dragPosition_{};
  bool dragTimer_ = false;
  int wheelRemainder_ = 0;
  bool updatingBars_ = false;
  BarState verticalBar_;
  BarState horizontalBar_;
  bool drawFailed_ = false;
  std::exception_ptr drawFailure_;
  HDC bufferDc_ = nullptr;
  HBITMAP buffer_ = nullptr;
  SIZE bufferSize_{};
  std::vector<VisibleCol> visibleCols_;  // reused by every paint
};
