/*
 * Draws cell backgrounds, edges and centered text with GDI. The current colors live in the device
 * context, so each color call affects the drawing that follows it.
 */
#include "toolkit/win32/Win32Canvas.h"

#include "toolkit/win32/Win32Color.h"
#include "toolkit/win32/Win32Text.h"

namespace {

RECT ToRect(const TRect& rect) {
  return RECT{rect.Left, rect.Top, rect.Right, rect.Bottom};
}

}  // namespace

Win32Canvas::Win32Canvas(HDC dc) : dc_(dc) {
  SelectObject(dc_, GetStockObject(DC_BRUSH));
  SetDCBrushColor(dc_, ToCellColorRef(clWindow));
  SetTextColor(dc_, ToColorRef(clBlack));
  // Text is drawn over the fill without a background box of its own.
  SetBkMode(dc_, TRANSPARENT);
}

void Win32Canvas::SetBrushColor(TColor color) {
  SetDCBrushColor(dc_, ToCellColorRef(color));
}

void Win32Canvas::SetFontColor(TColor color) {
  SetTextColor(dc_, ToColorRef(color));
}

void Win32Canvas::FillRect(const TRect& rect) {
  const RECT area = ToRect(rect);
  ::FillRect(dc_, &area, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

void Win32Canvas::DrawRaisedEdge(const TRect& rect) {
  RECT area = ToRect(rect);
  DrawEdge(dc_, &area, BDR_RAISEDINNER, BF_RECT);
}

void Win32Canvas::DrawTextCentered(const std::string& text, const TRect& rect) {
  if (text.empty() || rect.Right <= rect.Left || rect.Bottom <= rect.Top) return;
  bool ascii = true;
  for (char c : text) ascii = ascii && (c & 0x80) == 0;
  if (ascii) {
    // An ASCII byte equals its UTF-16 unit, so widening byte by byte is enough and skips the
    // conversion.
    wide_.assign(text.begin(), text.end());
  } else {
    wide_ = WideFromCp932(text);
  }
  RECT area = ToRect(rect);
  // DT_NOPREFIX draws an ampersand as itself; otherwise it would vanish and underline the next
  // character.
  DrawTextW(dc_, wide_.data(), static_cast<int>(wide_.size()), &area,
            DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}
