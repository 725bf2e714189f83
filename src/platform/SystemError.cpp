/*
 * Turns a system error number into UTF-8 text, through FormatMessageW on Windows and strerror
 * elsewhere, with "error" and the number as the fallback. LastSystemErrorText reads a value that
 * later system calls may overwrite, so it has to be called right after the failure.
 */
#include "platform/SystemError.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <locale.h>

#include <cerrno>
#include <cstring>

#include "platform/CodePage932.h"
#endif

#ifdef _WIN32
std::string SystemErrorText(unsigned long code) {
  wchar_t* text = nullptr;
  const DWORD length =
      FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                         FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_MAX_WIDTH_MASK,
                     nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  // When the system has no message, text stays null and length is 0, which leads to the numbered
  // fallback below.
  std::wstring wide(text != nullptr ? text : L"", length);
  LocalFree(text);
  while (!wide.empty() && (wide.back() == L' ' || wide.back() == L'\r' || wide.back() == L'\n')) {
    wide.pop_back();
  }
  if (wide.empty()) return "error " + std::to_string(code);
  const int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                       nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), size,
                      nullptr, nullptr);
  return utf8;
}

std::string LastSystemErrorText() {
  return SystemErrorText(GetLastError());
}
#else
// strerror speaks the locale's language in the locale's encoding; where that is not UTF-8, the
// plain English of the C locale instead.
std::string SystemErrorText(int code) {
  std::string text = std::strerror(code);
  // U+FFFD stands for bytes that are not UTF-8.
  if (FirstCharacterOutsideCp932(text) != U'\uFFFD') return text;
  // A locale object of its own leaves the program's locale, which other threads may be using, as
  // it is.
  const locale_t plain = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  if (plain == static_cast<locale_t>(0)) return "error " + std::to_string(code);
  // Copied into text before the locale is freed, as the returned words may belong to it.
  text = ::strerror_l(code, plain);
  ::freelocale(plain);
  return text;
}

std::string LastSystemErrorText() {
  return SystemErrorText(errno);
}
#endif
