// tallymint-cli: the window's copy without the window, for scripts.

#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "CliOptions.h"
#include "OutputSink.h"
#include "TerminalHost.h"
#include "generator/Generator.h"

namespace {

enum ExitStatus { kWritten = 0, kRefused = 1, kBadUsage = 2, kCancelled = 3, kWriteFailed = 5 };

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto options = ParseCliOptions(args, error);
  if (!options) {
    std::cerr << "tallymint-cli: " << error << "\nTry 'tallymint-cli --help'.\n";
    return kBadUsage;
  }
  if (options->help) {
    std::cout << kCliUsage;
    return kWritten;
  }
  if (options->version) {
    std::cout << "tallymint-cli Ver.0.07c\n";
    return kWritten;
  }

  TerminalHost host(*options);
  OutputSink out(STDOUT_FILENO);
  GenerateResult result;
  // As the copy does: a corrected width reads the panel again and runs again.
  do {
    result = Generate(host.Current(), true, host, &out);
  } while (result == GenerateResult::Retry);

  switch (result) {
    case GenerateResult::Refused:
      return kRefused;
    case GenerateResult::Cancelled:
      return kCancelled;
    default:
      break;
  }
  if (out.Failed()) {
    std::cerr << "tallymint-cli: the output could not be written\n";
    return kWriteFailed;
  }
  return kWritten;
}
