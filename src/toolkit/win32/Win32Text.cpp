/*
 * Converts text between UTF-16, UTF-8 and code page 932, and reads a window's text. Conversions
 * with code page 932 go through UTF-8, except for pure ASCII, which is copied unit by unit.
 */
#include "toolkit/win32/Win32Text.h"

#include <algorithm>

#include "platform/CodePage932.h"
#include "toolkit/win32/Win32Api.h"

namespace {

bool IsAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return (c & 0x80) == 0; });
}

}  // namespace

std::wstring WideFromUtf8(std::string_view utf8) {
  // The system call fails on a size of zero, so empty text returns here.
  if (utf8.empty()) return {};
  const int size = static_cast<int>(utf8.size());
  // This call only measures. With an explicit size no terminator is counted: the two bytes of "é"
  // give a length of 1.
  const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
  std::wstring wide(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), length);
  return wide;
}

std::string Utf8FromWide(std::wstring_view wide) {
  if (wide.empty()) return {};
  const int size = static_cast<int>(wide.size());
  const int length =
      WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), length, nullptr, nullptr);
  return utf8;
}

std::wstring WideFromCp932(std::string_view cp932) {
  // Code page 932 keeps ASCII as it is; most texts are numbers.
  if (IsAscii(cp932)) return std::wstring(cp932.begin(), cp932.end());
  return WideFromUtf8(Cp932ToUtf8Lossy(cp932));
}

std::optional<std::string> Cp932FromWide(std::wstring_view wide) {
  if (std::all_of(wide.begin(), wide.end(), [](wchar_t c) { return c < 0x80; })) {
    return std::string(wide.begin(), wide.end());
  }
  // A lone surrogate would become U+FFFD in UTF-8, which code page 932 refuses in turn.
  return Utf8InputToCp932(Utf8FromWide(wide));
}

std::wstring WindowText(HWND hwnd) {
  // The extra unit is for the terminator that GetWindowTextW writes. The reported length can
  // exceed the real one, so the text is then cut to the count copied.
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
  text.resize(
      static_cast<size_t>(GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
  return text;
}

std::string WindowCaption(HWND hwnd) {
  return Utf8FromWide(WindowText(hwnd));
}
