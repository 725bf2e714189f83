#pragma once

#include <optional>
#include <string>
#include <string_view>

// Code page 932 is the one byte encoding of every text the program keeps. These two are the only
// place it meets Unicode, so that a native back end can take them over on Windows.

// Nothing when the bytes are not valid code page 932.
std::optional<std::string> Cp932ToUtf8(std::string_view cp932);

// Nothing when the text is not valid UTF-8 or holds a character code page 932 cannot hold.
std::optional<std::string> Utf8ToCp932(std::string_view utf8);

// For messages only: bytes that do not convert are shown as '?'.
std::string Cp932ToUtf8Lossy(std::string_view cp932);
