#pragma once

#include <string>

// Qt aborts when it cannot reach a display; these find out first, so that the program can say
// so plainly or, for the clipboard's keeper, end quietly.

// Chooses the display the window opens on and names it in QT_QPA_PLATFORM for Qt, or says why
// no window can be opened here. Where both answer, X11 (XWayland on a Wayland desktop) is taken
// over the native Wayland platform: only there can the window stay on top, hand the clipboard
// to a keeper of its own, be framed and placed by the desktop. Native Wayland is taken where it
// alone answers, when Qt's Wayland platform is installed. A platform chosen through
// QT_QPA_PLATFORM is Qt's to open. Returns "" when a window can be opened.
std::string ChooseDisplay();

// Whether the X display that DISPLAY names answers; true where the window is built without
// X11, which leaves the display to Qt.
bool XDisplayAnswers();
