#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "toolkit/win32/Win32Api.h"

// The Win32 calls take UTF-16; the program keeps UTF-8 captions and code page 932 texts.
std::wstring WideFromUtf8(std::string_view utf8);
std::string Utf8FromWide(std::wstring_view wide);
// Bytes that are not code page 932 are shown as '?'.
std::wstring WideFromCp932(std::string_view cp932);
// Text coming in: the JIS forms are taken in; nothing when a character has no code page 932
// form.
std::optional<std::string> Cp932FromWide(std::wstring_view wide);

// The text of any window (a control's, the form's caption) as the system holds it, and in UTF-8.
std::wstring WindowText(HWND hwnd);
std::string WindowCaption(HWND hwnd);
