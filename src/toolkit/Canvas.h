#pragma once

#include <string>

#include "toolkit/Color.h"

struct TRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;

  bool operator==(const TRect&) const = default;
};

// Shrinks (negative) or grows the rectangle by dx on the left and right and dy at top and bottom.
inline TRect InflateRect(TRect rect, int dx, int dy) {
  return {rect.Left - dx, rect.Top - dy, rect.Right + dx, rect.Bottom + dy};
}

// What drawing one grid cell needs of the toolkit. Texts are code page 932 bytes.
class TCanvas {
 public:
  virtual ~TCanvas() = default;
  virtual void SetBrushColor(TColor color) = 0;
  virtual void SetFontColor(TColor color) = 0;
  virtual void FillRect(const TRect& rect) = 0;
  // A raised inner edge all round the rectangle, as a header cell has.
  virtual void DrawRaisedEdge(const TRect& rect) = 0;
  // One line, centred both ways, clipped to the rectangle.
  virtual void DrawTextCentered(const std::string& text, const TRect& rect) = 0;
};
