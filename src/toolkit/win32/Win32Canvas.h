#pragma once

#include <string>

#include "toolkit/Canvas.h"
#include "toolkit/win32/Win32Api.h"

// Drawing one grid cell with GDI, into the grid's back buffer. The brush is the device
// context's own, so a change of color allocates nothing.
class Win32Canvas : public TCanvas {
 public:
  explicit Win32Canvas(HDC dc);

  void SetBrushColor(TColor color) override;
  void SetFontColor(TColor color) override;
  void FillRect(const TRect& rect) override;
  void DrawRaisedEdge(const TRect& rect) override;
  void DrawTextCentered(const std::string& text, const TRect& rect) override;

 private:
  HDC dc_;
  std::wstring wide_;  // reused by every text
};
