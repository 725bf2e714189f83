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
