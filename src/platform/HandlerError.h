#pragma once

#include <exception>
#include <string>

// What the error box shows for an exception that ended an event handler: the strict
// conversion's own message, plain words when memory ran short, and otherwise that the work was
// stopped; the exception's own description, a developer's English, goes to standard error.
// UTF-8, without the full stop the box adds.
std::string HandlerErrorMessage(const std::exception_ptr& error);

namespace handler_error_text {
inline constexpr char kOutOfMemory[] = "ﾒﾓﾘが不足したため、処理を中止しました";
inline constexpr char kUnexpected[] = "予期しないｴﾗｰのため、処理を中止しました";
}  // namespace handler_error_text
