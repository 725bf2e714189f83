// Any command line for tallymint-cli's option parser, the arguments split at NUL bytes: it must
// neither crash nor misbehave. A refusal always says why, in valid UTF-8; a second parse of the
// same arguments gives the same answer (the parser starts afresh each time); and whatever it
// accepts leaves no negative width, wrap or sub-address count on the panel.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "CliOptions.h"
#include "CliText.h"
#include "model/SettingState.h"

namespace {

struct Outcome {
  bool parsed = false;
  bool applied = false;
  std::string error;
  PanelValues panel;
};

Outcome Run(const std::vector<std::string>& args) {
  Outcome outcome;
  outcome.panel = DesignPanelValues();
  auto options = ParseCliOptions(args, outcome.error);
  outcome.parsed = options.has_value();
  if (options) outcome.applied = ApplyPanelOptions(*options, outcome.panel, outcome.error);
  return outcome;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> args(1);
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      args.emplace_back();
    } else {
      args.back() += static_cast<char>(data[i]);
    }
  }
  const Outcome first = Run(args);
  if (!first.parsed || !first.applied) {
    if (first.error.empty() || EscapeInvalidUtf8(first.error) != first.error) std::abort();
  } else {
    const PanelValues& p = first.panel;
    if (p.Digits < 0 || p.ReturnCount < 0 || p.SubAddCount < 0) std::abort();
  }
  const Outcome second = Run(args);
  if (second.parsed != first.parsed || second.applied != first.applied ||
      second.error != first.error || !(second.panel == first.panel)) {
    std::abort();
  }
  return 0;
}
