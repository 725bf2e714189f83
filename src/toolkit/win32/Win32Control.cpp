/*
 * Ties a control window to its object through the window's user data, and passes the messages a
 * parent gets about its children to that object. The constructor stores the pointer, ControlOf
 * reads it back, and RouteToControl uses it to find the control concerned.
 */
#include "toolkit/win32/Win32Control.h"

Win32Control::Win32Control(HWND hwnd) : hwnd_(hwnd) {
  // Stored as a Win32Control pointer, the type ControlOf casts back to; in a class with several
  // bases another pointer type could hold another address.
  SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

void Win32Control::EnableWindowKeepingFocus(bool enabled) {
  const bool hadFocus = !enabled && GetFocus() == hwnd_;
  EnableWindow(hwnd_, enabled ? TRUE : FALSE);
  if (hadFocus) {
    // Searched from the top-level window, so that the next control may lie in another panel.
    if (HWND next = GetNextDlgTabItem(GetAncestor(hwnd_, GA_ROOT), hwnd_, FALSE)) ::SetFocus(next);
  }
}

Win32Control* ControlOf(HWND hwnd) {
  if (hwnd == nullptr) return nullptr;
  return reinterpret_cast<Win32Control*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
}

bool RouteToControl(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  switch (message) {
    case WM_COMMAND: {
      Win32Control* control = ControlOf(reinterpret_cast<HWND>(lParam));
      // Menu and accelerator commands carry no window in lParam and are left to the caller.
      if (control == nullptr) return false;
      control->Notify(HIWORD(wParam));
      result = 0;
      return true;
    }
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORLISTBOX: {
      Win32Control* control = ControlOf(reinterpret_cast<HWND>(lParam));
      auto* dc = reinterpret_cast<HDC>(wParam);
      HBRUSH brush = control != nullptr ? control->BackgroundBrush(dc) : nullptr;
      if (brush == nullptr && (message == WM_CTLCOLORSTATIC || message == WM_CTLCOLORBTN)) {
        // Check boxes and the like lie on the panels' button face.
        SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
        brush = GetSysColorBrush(COLOR_BTNFACE);
      }
      if (brush == nullptr) return false;
      result = reinterpret_cast<LRESULT>(brush);
      return true;
    }
    default:
      return false;
  }
}
