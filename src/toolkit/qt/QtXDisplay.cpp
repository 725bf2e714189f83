/*
 * Tests whether an X server answers by opening a connection and closing it.
 */
#include "toolkit/qt/QtDisplay.h"

#include <xcb/xcb.h>

bool XDisplayAnswers() {
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  const bool answers = xcb_connection_has_error(connection) == 0;
  // xcb_connect returns an object even when it fails, and that too must be released.
  xcb_disconnect(connection);
  return answers;
}
