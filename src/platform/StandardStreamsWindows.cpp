/*
 * Joins a command-line program to the Windows console, with UTF-8 or code page 932 on its side and
 * UTF-16 on the system's. PrepareStandardStreams gives std::cout and std::cerr a converting buffer
 * where they lead to a console, and has to run before SetStandardOutputCp932 or
 * WriteStandardOutput can find outputConsole. Standard output that is no console gets its bytes
 * unconverted through WriteAll.
 */
#include <windows.h>
// shellapi.h needs windows.h before it.
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <streambuf>

#include "platform/CodePage932.h"
#include "platform/FileWrite.h"
#include "platform/StandardStreams.h"

// Windows; the POSIX body is StandardStreams.cpp.

namespace {

// GetConsoleMode succeeds for a console handle alone, so a file, a pipe or NUL gives false.
bool IsConsole(HANDLE handle) {
  DWORD mode;
  return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode);
}

std::string Utf8(const wchar_t* text) {
  const int length = static_cast<int>(wcslen(text));
  // The length is passed without the terminator, so none is counted in size; an empty argument
  // gives 0 and an empty string.
  const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, length, utf8.data(), size, nullptr, nullptr);
  return utf8;
}

// How many bytes at the start of `text` form whole characters; the rest waits for more.
size_t WholeCharacters(std::string_view text, bool cp932) {
  // With the UTF-8 bytes 41 E3 81, the first ends a character at 1; E3 asks for three bytes, 1 + 3
  // exceeds 3, and 1 is returned.
  size_t whole = 0;
  for (size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    size_t size = 1;
    if (cp932) {
      size = IsCp932LeadByte(byte) ? 2 : 1;
    } else if (byte >= 0xC0) {
      size = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : 2;
    }
    if (i + size > text.size()) break;
    i += size;
    whole = i;
  }
  return whole;
}

// A stream buffer that shows text on a console as characters through WriteConsoleW, holding
// back a character cut in two by a write until its other bytes come.
class ConsoleBuffer : public std::streambuf {
 public:
  explicit ConsoleBuffer(HANDLE console) : console_(console) {}
  void SetCp932(bool cp932) {
    // Whole characters still pending are shown in the encoding they were written in, before it
    // changes.
    Flush();
    cp932_ = cp932;
  }
  bool Flush() {
    const size_t whole = WholeCharacters(pending_, cp932_);
    const std::string text =
        cp932_ ? Cp932ToUtf8Lossy(pending_.substr(0, whole)) : pending_.substr(0, whole);
    // Taken out before the console is called, so a failed write is not repeated by the next one.
    pending_.erase(0, whole);
    if (text.empty()) return true;
    const int length = static_cast<int>(text.size());
    // UTF-16 never needs more units than UTF-8 has bytes (three bytes give one, four give two), so
    // no sizing call is needed.
    std::wstring wide(static_cast<size_t>(length), L'\0');
    const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), length, wide.data(), length);
    // Older consoles take no more than about 64 KB a call; a surrogate pair stays whole.
    for (int at = 0; at < size;) {
      int chunk = std::min(size - at, 8192);
      if (at + chunk < size && IS_HIGH_SURROGATE(wide[at + chunk - 1])) --chunk;
      DWORD written = 0;
      if (!WriteConsoleW(console_, wide.data() + at, static_cast<DWORD>(chunk), &written,
                         nullptr)) {
        return false;
      }
      at += chunk;
    }
    return true;
  }

 protected:
  int_type overflow(int_type c) override {
    if (c != traits_type::eof()) pending_ += traits_type::to_char_type(c);
    // Single characters gather up to 4096 bytes before they are shown, unless a sync or a block
    // write comes first.
    return c == traits_type::eof() || pending_.size() < 4096 || Flush() ? traits_type::not_eof(c)
                                                                        : traits_type::eof();
  }
  std::streamsize xsputn(const char* data, std::streamsize size) override {
    pending_.append(data, static_cast<size_t>(size));
    // A cut character held back counts as written, since pending_ keeps it.
    return Flush() ? size : 0;
  }
  int sync() override { return Flush() ? 0 : -1; }

 private:
  HANDLE console_;
  bool cp932_ = false;
  std::string pending_;
};

ConsoleBuffer* outputConsole = nullptr;

}  // namespace

std::vector<std::string> CommandLineArguments(int, char**) {
  std::vector<std::string> args;
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide == nullptr) return args;
  for (int i = 1; i < count; ++i) args.push_back(Utf8(wide[i]));
  // One call frees the array and its strings, which share a block.
  LocalFree(wide);
  return args;
}

void PrepareStandardStreams() {
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  // Kept for the whole run: the streams may be written until the very end.
  const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  if (IsConsole(output)) {
    outputConsole = new ConsoleBuffer(output);
    std::cout.rdbuf(outputConsole);
  }
  const HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
  // No pointer to this buffer is kept, so standard error stays UTF-8 when standard output changes
  // to code page 932.
  if (IsConsole(error)) std::cerr.rdbuf(new ConsoleBuffer(error));
}

void SetStandardOutputCp932(bool cp932) {
  if (outputConsole != nullptr) outputConsole->SetCp932(cp932);
}

bool WriteStandardOutput(std::string_view bytes) {
  if (outputConsole != nullptr) {
    return std::cout.write(bytes.data(), static_cast<std::streamsize>(bytes.size())).flush().good();
  }
  // Text still in the stream goes first, or the bytes written straight to the handle would
  // overtake it.
  std::cout.flush();
  return WriteAll(GetStdHandle(STD_OUTPUT_HANDLE), bytes);
}

bool WriteStandardError(std::string_view bytes) {
  return std::cerr.write(bytes.data(), static_cast<std::streamsize>(bytes.size())).flush().good();
}

bool ReadStandardInputLine(std::string& line) {
  // A last line without a line end still gives true; getline fails only when it has taken nothing.
  return static_cast<bool>(std::getline(std::cin, line));
}

bool StandardInputIsTerminal() {
  return IsConsole(GetStdHandle(STD_INPUT_HANDLE));
}
