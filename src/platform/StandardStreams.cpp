#include "platform/StandardStreams.h"

// POSIX; the Windows body is StandardStreamsWindows.cpp.

#include <unistd.h>

#include <cerrno>

#include "platform/FileWrite.h"

std::vector<std::string> CommandLineArguments(int argc, char** argv) {
  return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

void PrepareStandardStreams() {}

void SetStandardOutputCp932(bool) {}

bool WriteStandardOutput(std::string_view bytes) {
  return WriteAll(STDOUT_FILENO, bytes);
}

bool WriteStandardError(std::string_view bytes) {
  return WriteAll(STDERR_FILENO, bytes);
}

bool ReadStandardInputLine(std::string& line) {
  line.clear();
  // A byte at a time: nothing after the line is taken from what follows on standard input.
  for (char c;;) {
    const ssize_t got = ::read(STDIN_FILENO, &c, 1);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return !line.empty();
    if (c == '\n') return true;
    line += c;
  }
}

bool StandardInputIsTerminal() {
  return ::isatty(STDIN_FILENO) == 1;
}
