#pragma once

#include <string>
#include <string_view>

// Text put into an edit (a paste, a drop, an input method, a key) that holds a character code
// page 932 has no code for is refused whole, and the user is told which character it was, the
// same in every back end.

// The message naming the first such character of `utf8`, JIS forms taken in; empty when there
// is none. UTF-8, without the full stop the error box adds.
std::string RefusedInputMessage(std::string_view utf8);

// Shows the message in the application's error box, as Dispatch shows a handler's failure.
void ShowRefusedInput(const std::string& message);
