#include "CliOptions.h"

#include <functional>
#include <map>

#include "model/SettingState.h"
#include "platform/CodePage932.h"
#include "platform/ConversionError.h"
#include "platform/IntegerText.h"

const char kCliUsage[] =
    R"(Usage: tallymint-cli [OPTION]...
Writes a list of sequential numbers to standard output, exactly as the window's "コピー" puts it
on the clipboard: every cell followed by a tab, every line ended by CR LF. It starts from the
panel the window shows at its first start (D000 ... D009 without padding).

  --radix 8|10|16          radix of the numbers (10)
  --start TEXT             start number, read in the radix as the start field reads it (0)
  --count N                number of items (10)
  --increment N            step from one number to the next (1)
  --prefix TEXT            text before every number, switched on ("D")
  --no-prefix              switch the prefix off
  --suffix TEXT            text after every entry, switched on (none)
  --no-suffix              switch the suffix off
  --padding none|space|zero  pad the numbers to --digits (none)
  --digits N               width for the padding (3)
  --sub-addresses N        N sub-addresses after every number
  --sub-radix 8|10|16      radix of the sub-addresses (10)
  --sub-padding            zero-pad the sub-addresses
  --delimiter TEXT         text between a number and its sub-address (".")
  --tab                    a tab instead of the delimiter: number and sub-address in two cells
  --only-top               with --tab, the number only in the first entry of every item
  --wrap N                 items per column block; 0 for a single block (0)
  --by-column              read the list out column by column
  --fix-width              widen --digits when a number is longer (answer Yes)
  --keep-width             keep --digits and write longer numbers whole (answer No)
  --encoding utf-8|cp932   encoding of the output (utf-8); arguments are UTF-8
  --settings FILE          start from the panel stored in a setting file ("setting.dat")
  --preset FILE            the ten slots of a preset file (.tlyp) instead of the factory slots
  --slot N                 start from slot N (1 to 10), as the window's "取出" puts it there
  --summary                print the summary of each of the ten slots instead of a list
  --save-settings FILE     write the panel as a setting file instead of a list
  --help                   show this help
  --version                show the version

Without --fix-width or --keep-width the width question is asked on a terminal; otherwise the
width is kept and the question is printed on standard error as a warning.

Options given on the command line override what --settings and --slot bring, whatever their
order.

Exit status: 0 written, 1 the setting was refused, 2 bad usage, 3 cancelled at the width
question, 4 a file could not be read or written, 5 the output could not be written.
)";

namespace {

bool RadixCode(const std::string& text, int32_t& code) {
  static const std::map<std::string, int32_t> codes = {{"8", 0}, {"10", 1}, {"16", 2}};
  auto found = codes.find(text);
  if (found == codes.end()) return false;
  code = found->second;
  return true;
}

}  // namespace

namespace {

// Takes the arguments in order into the options and the panel. Parsing runs it over a scratch
// panel to check the arguments before any file is read; applying runs it again over the panel
// that the files gave, so both share one reading of every option.
bool RunOptions(const std::vector<std::string>& args, CliOptions& options, PanelValues& panel,
                std::string& error) {
  std::optional<std::string> startText;

  // Each option with a value names how to take it; the value is the next argument.
  using Setter = std::function<bool(const std::string&)>;
  auto number = [](int32_t& target) -> Setter {
    return [&target](const std::string& value) {
      auto parsed = ParseDecimal(value);
      if (parsed) target = *parsed;
      return parsed.has_value();
    };
  };
  auto text = [](std::string& target) -> Setter {
    return [&target](const std::string& value) {
      auto bytes = Utf8ToCp932(value);
      if (bytes) target = *bytes;
      return bytes.has_value();
    };
  };
  const std::map<std::string, Setter> withValue = {
      {"--radix", [&](const std::string& v) { return RadixCode(v, panel.Radix); }},
      {"--start", [&](const std::string& v) { return (startText = Utf8ToCp932(v)).has_value(); }},
      {"--count", number(panel.Count)},
      {"--increment", number(panel.Increment)},
      {"--prefix",
       [&](const std::string& v) { return (panel.PrefixEnable = text(panel.PrefixStr)(v)); }},
      {"--suffix",
       [&](const std::string& v) { return (panel.SuffixEnable = text(panel.SuffixStr)(v)); }},
      {"--padding",
       [&](const std::string& v) {
         static const std::map<std::string, int32_t> codes = {
             {"none", 0}, {"space", 1}, {"zero", 2}};
         auto found = codes.find(v);
         if (found != codes.end()) panel.Padding = found->second;
         return found != codes.end();
       }},
      {"--digits", number(panel.Digits)},
      {"--sub-addresses",
       [&](const std::string& v) { return (panel.SubAddEnable = number(panel.SubAddCount)(v)); }},
      {"--sub-radix", [&](const std::string& v) { return RadixCode(v, panel.SubAddRadix); }},
      {"--delimiter", text(panel.SubAddDelimiter)},
      {"--wrap", number(panel.ReturnCount)},
      {"--settings", [&](const std::string& v) { return !(options.settingsFile = v).empty(); }},
      {"--preset", [&](const std::string& v) { return !(options.presetFile = v).empty(); }},
      {"--slot",
       [&](const std::string& v) {
         auto slot = ParseDecimal(v);
         if (slot && *slot >= 1 && *slot <= kSlotCount) options.slot = *slot;
         return options.slot.has_value();
       }},
      {"--save-settings",
       [&](const std::string& v) { return !(options.saveSettingsFile = v).empty(); }},
      {"--encoding",
       [&](const std::string& v) {
         if (v == "utf-8")
           options.encoding = OutputEncoding::Utf8;
         else if (v == "cp932")
           options.encoding = OutputEncoding::Cp932;
         else
           return false;
         return true;
       }},
  };
  const std::map<std::string, std::function<void()>> flags = {
      {"--no-prefix", [&] { panel.PrefixEnable = false; }},
      {"--no-suffix", [&] { panel.SuffixEnable = false; }},
      {"--sub-padding", [&] { panel.SubAddPadding = true; }},
      {"--tab", [&] { panel.SubAddDelimiterTab = true; }},
      {"--only-top", [&] { panel.SubAddOnlyTop = true; }},
      {"--by-column", [&] { panel.VertHorzInverse = true; }},
      {"--fix-width", [&] { options.width = WidthPolicy::Fix; }},
      {"--keep-width", [&] { options.width = WidthPolicy::Keep; }},
      {"--summary", [&] { options.summary = true; }},
      {"--help", [&] { options.help = true; }},
      {"--version", [&] { options.version = true; }},
  };

  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (auto flag = flags.find(arg); flag != flags.end()) {
      flag->second();
      continue;
    }
    auto option = withValue.find(arg);
    if (option == withValue.end()) {
      error = "unknown option '" + arg + "'";
      return false;
    }
    if (i + 1 == args.size()) {
      error = "option '" + arg + "' needs a value";
      return false;
    }
    const std::string& value = args[++i];
    if (!option->second(value)) {
      error = "invalid value '" + value + "' for " + arg;
      return false;
    }
  }

  // As the panel is read: the start text in the radix finally chosen, and "head only" only
  // together with the tab.
  if (startText) {
    try {
      panel.StartNo = StartNoFromText(*startText, panel.Radix, panel.StartNo);
    } catch (const ConversionError& e) {
      error = e.what();
      return false;
    }
  }
  if (!panel.SubAddDelimiterTab) panel.SubAddOnlyTop = false;
  return true;
}

}  // namespace

std::optional<CliOptions> ParseCliOptions(const std::vector<std::string>& args,
                                          std::string& error) {
  CliOptions options;
  PanelValues scratch = DesignPanelValues();
  if (!RunOptions(args, options, scratch, error)) return std::nullopt;
  options.args = args;
  return options;
}

bool ApplyPanelOptions(const CliOptions& options, PanelValues& panel, std::string& error) {
  CliOptions ignored;
  return RunOptions(options.args, ignored, panel, error);
}
