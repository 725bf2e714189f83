#include "toolkit/EventDispatch.h"

#include <exception>

#include "toolkit/HandlerError.h"

namespace {

std::function<void(const std::string&)>& ErrorBox() {
  static std::function<void(const std::string&)> errorBox;
  return errorBox;
}

int setterDepth = 0;
std::exception_ptr pending;

}  // namespace

void SetErrorBox(std::function<void(const std::string& message)> errorBox) {
  ErrorBox() = std::move(errorBox);
}

bool Dispatch(const std::function<void()>& handler) {
  if (!handler) return true;
  try {
    handler();
    return true;
  } catch (...) {
    // Whatever it is (the strict conversion, memory running short, anything else), it must not
    // reach the toolkit's event loop, which would end the program without its close.
    if (setterDepth > 0) {
      if (!pending) pending = std::current_exception();
    } else if (ErrorBox()) {
      ErrorBox()(HandlerErrorMessage(std::current_exception()));
    }
    return false;
  }
}

void ShowFailure(std::exception_ptr failure) {
  Dispatch([&failure] { std::rethrow_exception(failure); });
}

SetterScope::SetterScope() {
  ++setterDepth;
}

SetterScope::~SetterScope() noexcept(false) {
  --setterDepth;
  if (pending && std::uncaught_exceptions() == 0) {
    std::exception_ptr error = pending;
    pending = nullptr;
    std::rethrow_exception(error);
  }
}
