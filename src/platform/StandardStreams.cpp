#include "platform/StandardStreams.h"

// POSIX; the Windows body is StandardStreamsWindows.cpp.

#include <unistd.h>

#include "platform/FileWrite.h"

std::vector<std::string> CommandLineArguments(int argc, char** argv) {
  return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

void PrepareStandardStreams() {}

void SetStandardOutputCp932(bool) {}

bool WriteStandardOutput(std::string_view bytes) {
  return WriteAll(STDOUT_FILENO, bytes);
}

bool StandardInputIsTerminal() {
  return ::isatty(STDIN_FILENO) == 1;
}
