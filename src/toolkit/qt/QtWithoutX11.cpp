// The window where Qt is built without X11's library (a Wayland-only system, macOS): no X
// display to ask, and no clipboard to keep after the window, which the system keeps itself.

#include "toolkit/qt/QtClipboardKeeper.h"
#include "toolkit/qt/QtDisplay.h"

bool XDisplayAnswers() {
  return true;  // Qt's to open
}

bool KeepClipboardAfterExit(const std::string&) {
  return false;
}

int RunClipboardKeeper(int, char**) {
  return 1;
}
