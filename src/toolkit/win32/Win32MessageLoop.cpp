/*
 * Takes the thread's messages off its queue and offers each to the form's dialog navigation before
 * dispatching it.
 */
#include "toolkit/win32/Win32MessageLoop.h"

namespace {

void Deliver(HWND form, MSG& msg) {
  // Once the form is destroyed, messages still waiting go straight to their windows.
  if (form != nullptr && IsWindow(form) && IsDialogMessageW(form, &msg)) return;
  TranslateMessage(&msg);
  DispatchMessageW(&msg);
}

}  // namespace

int RunMessageLoop(HWND form) {
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) Deliver(form, msg);
  return static_cast<int>(msg.wParam);
}

void PumpWaitingMessages(HWND form) {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      return;
    }
    Deliver(form, msg);
  }
}
