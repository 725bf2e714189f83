#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/PanelValues.h"

enum class WidthPolicy { Ask, Fix, Keep };
enum class OutputEncoding { Utf8, Cp932 };

// What the command line asks for besides the panel values, which ApplyPanelOptions sets.
struct CliOptions {
  std::vector<std::string> args;
  WidthPolicy width = WidthPolicy::Ask;
  OutputEncoding encoding = OutputEncoding::Utf8;
  std::string settingsFile;
  std::string presetFile;
  std::optional<int> slot;  // 1 to 10
  std::string saveSettingsFile;
  bool summary = false;
  bool help = false;
  bool version = false;
};

// Checks the arguments (argv without the program name). Bad usage gives nothing and the reason,
// UTF-8, in `error`.
std::optional<CliOptions> ParseCliOptions(const std::vector<std::string>& args, std::string& error);

// The panel options over a panel, as a retrieve writes the controls: in order, with the start
// text read in the radix finally chosen.
bool ApplyPanelOptions(const CliOptions& options, PanelValues& panel, std::string& error);

extern const char kCliUsage[];
