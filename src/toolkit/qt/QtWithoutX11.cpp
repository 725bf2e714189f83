// The window where Qt is built without X11's library (a Wayland-only system, macOS): no X
// display to ask, and no keeper of the clipboard after the window; on Wayland the window's
// process serves it itself.

#include <QGuiApplication>

#include "toolkit/qt/QtClipboardKeeper.h"
#include "toolkit/qt/QtDisplay.h"

bool XDisplayAnswers() {
  return true;  // Qt's to open
}

bool KeepClipboardAfterExit(const std::string&) {
  return QGuiApplication::platformName().startsWith("wayland") && ServeClipboardUntilReplaced();
}

int RunClipboardKeeper(int, char**) {
  return 1;
}
