/*
 * Reads and sets the button's caption as its window text, and turns the BN_CLICKED notification
 * into a dispatched OnClick.
 */
#include "toolkit/win32/Win32Button.h"

#include "toolkit/EventDispatch.h"
#include "toolkit/win32/Win32Text.h"

std::string Win32Button::Caption() const {
  return WindowCaption(hwnd_);
}

void Win32Button::SetCaption(const std::string& caption) {
  SetWindowTextW(hwnd_, WideFromUtf8(caption).c_str());
}

void Win32Button::Notify(WORD code) {
  if (code == BN_CLICKED) Dispatch(OnClick);
}
