#include "QtDisplay.h"

#include <xcb/xcb.h>

#include <cstdlib>

std::string WhyNoDisplay() {
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  if (platform != nullptr && *platform != '\0') return "";
  if (std::getenv("WAYLAND_DISPLAY") != nullptr) return "";
  if (std::getenv("DISPLAY") == nullptr) return "DISPLAY is not set";
  if (!XDisplayAnswers())
    return std::string("the display '") + std::getenv("DISPLAY") + "' does not answer";
  return "";
}

bool XDisplayAnswers() {
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  const bool answers = xcb_connection_has_error(connection) == 0;
  xcb_disconnect(connection);
  return answers;
}
