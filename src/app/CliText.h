#pragma once

#include <optional>
#include <string>
#include <string_view>

// Texts of the command line as messages show them and as the panel takes them.

// The text with every byte that is not part of valid UTF-8 written as \xFF, so that a message
// shows an argument the terminal could not.
std::string EscapeInvalidUtf8(std::string_view text);

// An argument as the panel keeps it, in code page 932, with the JIS forms taken in as the window
// takes them; nothing, with the reason in `why`, for a text that is not valid UTF-8 or holds a
// character that code page 932 cannot hold.
std::optional<std::string> PanelText(std::string_view utf8, std::string& why);

// A line for standard error: the program's name, the text with invalid UTF-8 escaped, a line end.
std::string Message(const std::string& text);
