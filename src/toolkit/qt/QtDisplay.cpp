#include "toolkit/qt/QtDisplay.h"

#include <cstdlib>

std::string WhyNoDisplay() {
#ifdef __APPLE__
  return "";  // the window server is always there
#endif
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  if (platform != nullptr && *platform != '\0') return "";
  if (std::getenv("WAYLAND_DISPLAY") != nullptr) return "";
  if (std::getenv("DISPLAY") == nullptr) return "DISPLAY is not set";
  if (!XDisplayAnswers())
    return std::string("the display '") + std::getenv("DISPLAY") + "' does not answer";
  return "";
}
