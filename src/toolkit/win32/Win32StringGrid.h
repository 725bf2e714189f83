#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>

#include "toolkit/Controls.h"
#include "toolkit/GridAccess.h"
#include "toolkit/GridGeometry.h"
#include "toolkit/win32/Win32Control.h"

class Win32GridAccessible;

// The string grid as a window class of its own over the grid's geometry: the scroll bars count
// cells, with 32-bit positions, and the view is painted through a back buffer, so that a scroll
// never flickers.
class Win32StringGrid : public Win32Control, public TStringGrid {
 public:
  // Registers the window class once.
  static const wchar_t* ClassName();

  Win32StringGrid(HWND hwnd, HFONT font, int dpi);
  ~Win32StringGrid() override;

  using Win32Control::Handle;
  bool Enabled() const override { return WindowEnabled(); }
  void SetEnabled(bool enabled) override { EnableWindowKeepingFocus(enabled); }
  void SetFocus() override { TakeFocus(); }

  // For a change of the monitor's resolution.
  void SetScale(HFONT font, int dpi);

  const GridGeometry& Geometry() const { return geometry_; }
  int32_t LeftCol() const { return geometry_.LeftCol(); }
  int32_t TopRow() const { return geometry_.TopRow(); }
  void ScrollTo(int32_t leftCol, int32_t topRow);

  // What a screen reader is told of the cells.
  GridAccess Access() { return GridAccess(Source(), geometry_); }

  // Paints the whole view into a device context, as WM_PAINT does; for measuring.
  void PaintInto(HDC dc);

 protected:
  void ShowSource() override;
  void ShowPaintFailureLater(std::exception_ptr failure) override;

 private:
  struct BarState {
    int32_t Max = 0;
    int Page = 0;
    int32_t Position = 0;
    bool operator==(const BarState&) const = default;
  };

  static LRESULT CALLBACK GridProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

  int Px(int pixels) const { return MulDiv(pixels, dpi_, 96); }
  void Changed();
  void UpdateScrollBars();
  // A reader hears of the current cell and of the selection once they move, while the grid has
  // the focus.
  void TellReaders();
  void SetBar(int bar, BarState state);
  void Scrolled(int bar, WORD request);
  void DragTo(POINT position);
  void KeyDown(WPARAM key);
  void Paint(HDC dc, const RECT& dirty);
  // Where the keyboard is, as the system marks a focused item.
  void DrawFocus(HDC dc, const TRect& dirty);

  HFONT font_;
  int dpi_;
  GridGeometry geometry_;
  bool selecting_ = false;
  int32_t sizingCol_ = -1;
  int sizingOrigin_ = 0;  // where the mouse would be with the column at width 0
  POINT dragPosition_{};
  bool dragTimer_ = false;
  bool updatingBars_ = false;
  GridAccess::Cell toldCurrent_;
  std::optional<GridGeometry::CellRange> toldSelection_;
  Win32GridAccessible* accessible_ = nullptr;  // made for the first reader that asks
  BarState verticalBar_;
  BarState horizontalBar_;
  std::exception_ptr drawFailure_;
  HDC bufferDc_ = nullptr;
  HBITMAP buffer_ = nullptr;
  SIZE bufferSize_{};
};
