/*
 * Runs a handler at once and puts off only the report of its exception, through a zero timer.
 */
#include "toolkit/qt/QtDispatch.h"

#include <QTimer>
#include <exception>

bool DispatchLater(const std::function<void()>& handler) {
  try {
    handler();
    return true;
  } catch (...) {
    // The captured pointer keeps the exception alive after the catch block ends.
    QTimer::singleShot(0, [error = std::current_exception()] {
      Dispatch([&error] { std::rethrow_exception(error); });
    });
    return false;
  }
}
