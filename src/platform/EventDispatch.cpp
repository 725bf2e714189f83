/*
 * Runs event handlers and sends a ConversionError to the error box. Inside a SetterScope the first
 * error is held instead, and the scope's end throws it on to the code around it.
 */
#include "platform/EventDispatch.h"

#include <exception>
#include <optional>

#include "platform/ConversionError.h"

namespace {

std::function<void(const std::string&)>& ErrorBox() {
  static std::function<void(const std::string&)> errorBox;
  return errorBox;
}

int setterDepth = 0;
std::optional<ConversionError> pending;

}  // namespace

void SetErrorBox(std::function<void(const std::string& message)> errorBox) {
  ErrorBox() = std::move(errorBox);
}

bool Dispatch(const std::function<void()>& handler) {
  if (!handler) return true;
  try {
    handler();
    return true;
  } catch (const ConversionError& error) {
    if (setterDepth > 0) {
      if (!pending) pending = error;
    } else if (ErrorBox()) {
      ErrorBox()(error.what());
    }
    return false;
  }
}

SetterScope::SetterScope() {
  ++setterDepth;
}

SetterScope::~SetterScope() noexcept(false) {
  --setterDepth;
  // Throwing while another exception unwinds would end the program, so the error then stays
  // pending.
  if (pending && std::uncaught_exceptions() == 0) {
    ConversionError error = *pending;
    pending.reset();
    throw error;
  }
}
