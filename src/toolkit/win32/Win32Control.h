#pragma once

#include "toolkit/EventDispatch.h"
#include "toolkit/win32/Win32Api.h"

// What every control window of the form shares: its handle, which points back to this object,
// and the notifications its parent passes on to it.
class Win32Control {
 public:
  explicit Win32Control(HWND hwnd);
  virtual ~Win32Control() = default;
  Win32Control(const Win32Control&) = delete;
  Win32Control& operator=(const Win32Control&) = delete;

  HWND Handle() const { return hwnd_; }
  // A WM_COMMAND notification code from the control.
  virtual void Notify(WORD) {}
  // WM_CTLCOLOR*: the brush for the background, or null for the system's.
  virtual HBRUSH BackgroundBrush(HDC) { return nullptr; }

 protected:
  bool WindowEnabled() const { return IsWindowEnabled(hwnd_) != FALSE; }
  // A control that loses the keyboard focus by being disabled hands it on to the next one,
  // or the keyboard would reach nothing.
  void EnableWindowKeepingFocus(bool enabled);
  void TakeFocus() { ::SetFocus(hwnd_); }

  HWND hwnd_;
};

// The object behind a control window, or null.
Win32Control* ControlOf(HWND hwnd);

// A child's WM_COMMAND and WM_CTLCOLOR* messages, handled for its parent, whichever window of
// the form that is. False for any other message.
bool RouteToControl(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

// A window procedure's body: whatever it throws is shown in the error box (or kept for the
// setter that sent the message) and never unwinds through the system's callback.
template <typename Body>
LRESULT Guarded(Body&& body) {
  LRESULT result = 0;
  Dispatch([&] { result = body(); });
  return result;
}
