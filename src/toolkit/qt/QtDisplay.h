#pragma once

#include <string>

// Qt aborts when it cannot reach a display; these find out first, so that the program can say
// so plainly or, for the clipboard's keeper, end quietly.

// Why no window can be opened here, or "" when one can: no display is named (neither DISPLAY
// nor WAYLAND_DISPLAY), or the X display named does not answer. A platform chosen through
// QT_QPA_PLATFORM is Qt's to open.
std::string WhyNoDisplay();

// Whether the X display that DISPLAY names answers; true where the window is built without
// X11, which leaves the display to Qt.
bool XDisplayAnswers();
