#pragma once

#include "toolkit/Controls.h"
#include "toolkit/win32/Win32Control.h"

// A label, also the form's other static texts (group boxes, the bevel), drawn over the panel
// they lie on.
class Win32Label : public Win32Control, public TLabel {
 public:
  // textColor: a COLORREF, or CLR_INVALID for the system's text color.
  Win32Label(HWND hwnd, COLORREF textColor) : Win32Control(hwnd), textColor_(textColor) {}

  std::string Caption() const override;
  void SetCaption(const std::string& caption) override;
  // Wide enough for the whole text: the design's width is the least it gets.
  void FitText();

  HBRUSH BackgroundBrush(HDC dc) override;

 private:
  COLORREF textColor_;
};
