#pragma once

#include <exception>
#include <stdexcept>
#include <string>

// A failure that ends an event handler with a message of the program's own for the error box
// (UTF-8, without the full stop), where the work cannot be finished, such as a clipboard that
// another program holds.
class HandlerFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What the error box shows for an exception that ended an event handler: the strict
// conversion's or a handler failure's own message, plain words when memory ran short, and
// otherwise that the work was stopped; the exception's own description, a developer's English,
// goes to standard error. UTF-8, without the full stop the box adds.
std::string HandlerErrorMessage(const std::exception_ptr& error);

// The error box's text for a message: with the full stop the box adds, unless the message
// already ends a sentence of its own in Japanese.
std::string ErrorBoxText(const std::string& message);

namespace handler_error_text {
inline constexpr char kOutOfMemory[] = "ﾒﾓﾘが不足したため、処理を中止しました";
inline constexpr char kUnexpected[] = "予期しないｴﾗｰのため、処理を中止しました";
}  // namespace handler_error_text
