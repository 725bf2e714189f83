#pragma once

#include <functional>

#include "toolkit/EventDispatch.h"

// For a handler that runs while a widget paints, where no box may open: its exception is shown
// in the error box once the event loop is back. False when the handler ended in one.
bool DispatchLater(const std::function<void()>& handler);
