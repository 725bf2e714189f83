#include "toolkit/win32/Win32Label.h"

#include "toolkit/win32/Win32Text.h"

std::string Win32Label::Caption() const {
  return WindowCaption(hwnd_);
}

int Win32Label::TextWidth() const {
  const std::wstring text = WideFromUtf8(WindowCaption(hwnd_));
  HDC dc = GetDC(hwnd_);
  HGDIOBJ oldFont =
      SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(hwnd_, WM_GETFONT, 0, 0)));
  SIZE size{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  SelectObject(dc, oldFont);
  ReleaseDC(hwnd_, dc);
  return size.cx;
}

void Win32Label::FitText() {
  const int width = TextWidth();
  RECT place;
  GetClientRect(hwnd_, &place);
  if (width > place.right) {
    SetWindowPos(hwnd_, nullptr, 0, 0, width, place.bottom,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

void Win32Label::SetCaption(const std::string& caption) {
  // Drawn without a background, the old text goes only when the panel below is drawn again.
  RedrawUnder();
  SetWindowTextW(hwnd_, WideFromUtf8(caption).c_str());
  if (OnCaptionChanged) {
    OnCaptionChanged();
  } else {
    FitText();
  }
  RedrawUnder();
}

void Win32Label::RedrawUnder() const {
  HWND parent = GetParent(hwnd_);
  RECT place;
  GetWindowRect(hwnd_, &place);
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&place), 2);
  InvalidateRect(parent, &place, TRUE);
}

HBRUSH Win32Label::BackgroundBrush(HDC dc) {
  // A label's box is often wider than its text and reaches over its neighbours, as in the
  // design: only the text is drawn.
  if (textColor_ != CLR_INVALID) SetTextColor(dc, textColor_);
  SetBkMode(dc, TRANSPARENT);
  return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
}
