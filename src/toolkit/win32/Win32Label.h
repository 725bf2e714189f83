#pragma once

#include <functional>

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
  // The caption's width in the label's font.
  int TextWidth() const;
  // Wide enough for the whole text: the design's width is the least it gets.
  void FitText();
  // Set by a form that places the label by its text's width: run for each new caption in
  // place of FitText, so that its neighbours can move.
  std::function<void()> OnCaptionChanged;
  // Has the panel below draw the label's place again, as its text has no background to cover
  // what was there before: before and after it moves or changes.
  void RedrawUnder() const;

  HBRUSH BackgroundBrush(HDC dc) override;

 private:
  COLORREF textColor_;
};
