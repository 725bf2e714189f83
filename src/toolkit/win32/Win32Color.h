#pragma once

#include "toolkit/Color.h"
#include "toolkit/win32/Win32Api.h"

// The system's own colors come from its palette, as they are at the moment.
inline COLORREF ToColorRef(TColor color) {
  switch (color.system) {
    case TColor::System::BtnFace:
      return GetSysColor(COLOR_BTNFACE);
    case TColor::System::Window:
      return GetSysColor(COLOR_WINDOW);
    case TColor::System::None:
      break;
  }
  return RGB(color.red, color.green, color.blue);
}

inline TColor FromColorRef(COLORREF color) {
  return TColor::Rgb(GetRValue(color), GetGValue(color), GetBValue(color));
}

// True under a scheme of light text on dark grounds, a high-contrast one say.
inline bool DarkSystemColors() {
  auto lightness = [](COLORREF c) { return GetRValue(c) + GetGValue(c) + GetBValue(c); };
  return lightness(GetSysColor(COLOR_WINDOW)) < lightness(GetSysColor(COLOR_WINDOWTEXT));
}

// The system's colors as the grid's cells take them: the design draws black text on them, so
// under a dark scheme they keep the light desktop's values.
inline COLORREF ToCellColorRef(TColor color) {
  if (color.system == TColor::System::None || !DarkSystemColors()) return ToColorRef(color);
  return color.system == TColor::System::BtnFace ? RGB(240, 240, 240) : RGB(255, 255, 255);
}

// The text color as given where it stands out 4.5 to 1 from the ground, else black or white.
inline COLORREF LegibleTextOn(COLORREF ground, COLORREF text) {
  const TColor on = FromColorRef(ground);
  if (Contrast(FromColorRef(text), on) >= 4.5) return text;
  return Contrast(clBlack, on) >= Contrast(clWhite, on) ? RGB(0, 0, 0) : RGB(255, 255, 255);
}
