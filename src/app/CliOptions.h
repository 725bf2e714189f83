#pragma once

#include <optional>
#include <string>
#include <vector>

#include "generator/ListText.h"
#include "model/PanelValues.h"

enum class WidthPolicy { Ask, Fix, Keep };
enum class OutputEncoding { Utf8, Cp932 };

// An option that sets a panel value, kept in its place on the command line: the panel options
// are applied over what the files bring, in order.
struct PanelOption {
  int id = 0;
  std::string value;
};

// What the command line asks for besides the panel values, which ApplyPanelOptions sets.
struct CliOptions {
  std::vector<PanelOption> panelOptions;
  WidthPolicy width = WidthPolicy::Ask;
  OutputEncoding encoding = OutputEncoding::Utf8;
  bool bom = false;
  ListFormat format;
  std::string settingsFile;
  std::string presetFile;
  std::optional<int> slot;  // 1 to 10
  std::string saveSettingsFile;
  bool remembered = false;
  bool saveRemembered = false;
  bool summary = false;
  bool help = false;
  bool version = false;
};

// Checks the arguments (argv without the program name) with GNU syntax. Bad usage gives
// nothing and the reason, UTF-8, in `error`. The start text is checked when it is applied, in
// the radix finally chosen, which a setting file may bring.
std::optional<CliOptions> ParseCliOptions(const std::vector<std::string>& args, std::string& error);

// The panel options over a panel, as a retrieve writes the controls: in order, with the start
// text read in the radix finally chosen.
bool ApplyPanelOptions(const CliOptions& options, PanelValues& panel, std::string& error);

extern const char kCliUsage[];
