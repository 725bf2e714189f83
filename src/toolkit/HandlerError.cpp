/*
 * Turns the exception that ended a handler into the error box's words by rethrowing it and letting
 * its type pick the catch clause.
 */
#include "toolkit/HandlerError.h"

#include <cstdio>
#include <new>
#include <stdexcept>
#include <string_view>

#include "platform/ConversionError.h"

std::string HandlerErrorMessage(const std::exception_ptr& error) {
  using namespace handler_error_text;
  try {
    // Must not be null, which rethrow_exception does not allow. The clause for std::exception
    // comes after those for types derived from it, or it would take them first.
    std::rethrow_exception(error);
  } catch (const ConversionError& e) {
    return e.what();
  } catch (const HandlerFailure& e) {
    return e.what();
  } catch (const std::bad_alloc&) {
    return kOutOfMemory;
  } catch (const std::length_error&) {
    // A buffer asked for more than any allocation may hold: memory ran short all the same.
    return kOutOfMemory;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tallymint: %s\n", e.what());
    return kUnexpected;
  } catch (...) {
    return kUnexpected;
  }
}

std::string ErrorBoxText(const std::string& message) {
  constexpr std::string_view kJapaneseFullStop = "。";
  return message.ends_with(kJapaneseFullStop) ? message : message + ".";
}
