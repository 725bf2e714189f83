// clipboard_reader.exe: what a Windows program finds on the clipboard, for the window's
// end-to-end test. Wine hands its clipboard to X with the carriage returns taken out, so the
// bytes are read here, in the test's own prefix, as another program would read them.
//
//   clipboard_reader text      the CF_TEXT bytes as they are
//   clipboard_reader locale    the CF_LOCALE identifier, in hexadecimal
//   clipboard_reader unicode   CF_UNICODETEXT as the system makes it, in UTF-8

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

bool Write(const void* data, size_t size) {
  return std::fwrite(data, 1, size, stdout) == size;
}

int Read(const char* what) {
  if (!OpenClipboard(nullptr)) return 2;
  int result = 1;
  if (std::strcmp(what, "text") == 0) {
    if (HANDLE data = GetClipboardData(CF_TEXT)) {
      const char* text = static_cast<const char*>(GlobalLock(data));
      result = text != nullptr && Write(text, std::strlen(text)) ? 0 : 1;
      GlobalUnlock(data);
    }
  } else if (std::strcmp(what, "locale") == 0) {
    if (HANDLE data = GetClipboardData(CF_LOCALE)) {
      const auto* locale = static_cast<const LCID*>(GlobalLock(data));
      if (locale != nullptr)
        result = std::printf("%04lx", static_cast<unsigned long>(*locale)) > 0 ? 0 : 1;
      GlobalUnlock(data);
    }
  } else if (std::strcmp(what, "unicode") == 0) {
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
      const auto* text = static_cast<const wchar_t*>(GlobalLock(data));
      if (text != nullptr) {
        const int length = static_cast<int>(std::wcslen(text));
        std::string utf8(static_cast<size_t>(length) * 3, '\0');
        const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, utf8.data(),
                                             static_cast<int>(utf8.size()), nullptr, nullptr);
        result = Write(utf8.data(), static_cast<size_t>(size)) ? 0 : 1;
      }
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: clipboard_reader text|locale|unicode\n", stderr);
    return 2;
  }
  _setmode(_fileno(stdout), _O_BINARY);
  const int result = Read(argv[1]);
  std::fflush(stdout);
  return result;
}
