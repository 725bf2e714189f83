#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/PanelValues.h"

enum class WidthPolicy { Ask, Fix, Keep };
enum class OutputEncoding { Utf8, Cp932 };

// What the command line asks for: the panel it describes and how to run.
struct CliOptions {
  PanelValues panel;
  WidthPolicy width = WidthPolicy::Ask;
  OutputEncoding encoding = OutputEncoding::Utf8;
  bool help = false;
  bool version = false;
};

// Parses the arguments (argv without the program name) over the panel the window shows at its
// first start. Bad usage gives nothing and the reason, UTF-8, in `error`.
std::optional<CliOptions> ParseCliOptions(const std::vector<std::string>& args, std::string& error);

extern const char kCliUsage[];
