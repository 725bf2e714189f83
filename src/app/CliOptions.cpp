/*
 * Turns a command line into a CliOptions and lays its panel options over a panel the caller
 * chooses. ParseCliOptions runs getopt_long over a copy of the arguments and sends each option
 * either to ApplyOne, which tries it on a scratch panel, or to TakeOption, which stores it. Panel
 * options are kept as id and text in the order given, so that ApplyPanelOptions can replay them
 * through the same ApplyOne over the real panel. The start text is read only after that replay,
 * because its meaning depends on the final radix. Both entry points report the first failure
 * through `error`.
 */
#include "CliOptions.h"

#include <getopt.h>

#include <algorithm>
#include <cctype>
#include <map>

#include "CliText.h"
#include "model/SettingState.h"
#include "platform/ConversionError.h"
#include "platform/IntegerText.h"

// Written by hand beside kLongOptions: an option added to the table has to be described here too,
// or --help will not show it.
const char kCliUsage[] =
    R"(Usage: tallymint-cli [OPTION]...
Writes a list of sequential numbers to standard output, exactly as the window's "コピー" puts it
on the clipboard: every cell followed by a tab, every line ended by CR LF (--plain makes plain
lines for pipes). It starts from the panel the window shows at its first start: D0 ... D9.

  --radix=8|10|16          radix of the numbers (10)
  --start=TEXT             start number in that radix (0); octal and hexadecimal take only
                           their digits, up to 32 bits
  --count=N                number of items (10)
  --increment=N            step from one number to the next (1)
  --prefix=TEXT            text before every number, switched on ("D")
  --no-prefix              switch the prefix off
  --suffix=TEXT            text after every entry, switched on (none)
  --no-suffix              switch the suffix off
  --padding=none|space|zero  pad the numbers to --digits (none)
  --digits=N               width for the padding (3)
  --sub-addresses=N        N sub-addresses after every number (off)
  --sub-radix=8|10|16      radix of the sub-addresses (10)
  --sub-padding            zero-pad the sub-addresses
  --delimiter=TEXT         text between a number and its sub-address (".")
  --tab                    a tab instead of the delimiter: number and sub-address in two cells
  --only-top               with --tab, the number only in the first entry of every item
  --wrap=N                 items per column block; 0 for a single block (0)
  --by-column              read the list out column by column
  --fix-width              widen --digits when a number is longer (answer Yes)
  --keep-width             keep --digits and write longer numbers whole (answer No)

  --encoding=NAME          utf-8 (utf8) or cp932 (ms932, windows-31j, shift_jis, sjis), in any
                           letter case (utf-8); arguments are UTF-8
  --bom                    a UTF-8 byte order mark first, for spreadsheet programs
  --line-end=crlf|lf       line end (crlf, as the clipboard)
  --no-trailing-tab        no tab after the last cell of a line
  --plain                  both --line-end=lf and --no-trailing-tab

  --settings=FILE          start from the panel stored in a setting file ("setting.dat")
  --remembered             start from the panel the window remembers on this machine
  --preset=FILE            the ten slots of a preset file (.tlyp) instead of the factory slots
  --slot=N                 start from slot N (1 to 10), as the window's "取出" puts it there
  --summary                print the summary of each of the ten slots instead of a list
  --save-settings=FILE     write the panel as a setting file instead of a list
  --save-remembered        write the panel where the window remembers it instead of a list
  -h, --help               show this help
  -V, --version            show the version

A value follows its option as --count=3 or --count 3; a long option may be shortened to any
prefix that names only it, and -- ends the options.

Without --fix-width or --keep-width the width question is asked on a terminal; otherwise the
width is kept and the question is printed on standard error as a warning.

Options given on the command line override what --settings, --remembered, --preset and --slot
bring, whatever their order.

Example, one directory per name of a plain list:
  tallymint-cli --count 5 --padding zero --prefix dir --plain |
    while read -r name; do mkdir "$name"; done

Exit status: 0 written, 1 the setting was refused, 2 bad usage, 3 cancelled at the width
question, 4 a file could not be read or written, 5 the output could not be written.
)";

namespace {

// Ids of the long options; above every character, so that none is taken for a short option.
enum OptionId : int {
  // The ids from here to kByColumn are the panel options, which IsPanelOption recognizes as one
  // unbroken range. A new panel option belongs inside it and needs a case in ApplyOne, whose
  // switch otherwise accepts it without any effect.
  kRadix = 256,
  kStart,
  kCount,
  kIncrement,
  kPrefix,
  kNoPrefix,
  kSuffix,
  kNoSuffix,
  kPadding,
  kDigits,
  kSubAddresses,
  kSubRadix,
  kSubPadding,
  kDelimiter,
  kTab,
  kOnlyTop,
  kWrap,
  kByColumn,
  kFixWidth,
  kKeepWidth,
  kEncoding,
  kBom,
  kLineEnd,
  kNoTrailingTab,
  kPlain,
  kSettings,
  kRemembered,
  kPreset,
  kSlot,
  kSummary,
  kSaveSettings,
  kSaveRemembered,
  kHelp = 'h',
  kVersion = 'V',
};

// The null flag pointers make getopt_long return the id in the last column. The entry of nulls
// ends the table for getopt_long and for the loops below, so it must stay last.
const option kLongOptions[] = {
    {"radix", required_argument, nullptr, kRadix},
    {"start", required_argument, nullptr, kStart},
    {"count", required_argument, nullptr, kCount},
    {"increment", required_argument, nullptr, kIncrement},
    {"prefix", required_argument, nullptr, kPrefix},
    {"no-prefix", no_argument, nullptr, kNoPrefix},
    {"suffix", required_argument, nullptr, kSuffix},
    {"no-suffix", no_argument, nullptr, kNoSuffix},
    {"padding", required_argument, nullptr, kPadding},
    {"digits", required_argument, nullptr, kDigits},
    {"sub-addresses", required_argument, nullptr, kSubAddresses},
    {"sub-radix", required_argument, nullptr, kSubRadix},
    {"sub-padding", no_argument, nullptr, kSubPadding},
    {"delimiter", required_argument, nullptr, kDelimiter},
    {"tab", no_argument, nullptr, kTab},
    {"only-top", no_argument, nullptr, kOnlyTop},
    {"wrap", required_argument, nullptr, kWrap},
    {"by-column", no_argument, nullptr, kByColumn},
    {"fix-width", no_argument, nullptr, kFixWidth},
    {"keep-width", no_argument, nullptr, kKeepWidth},
    {"encoding", required_argument, nullptr, kEncoding},
    {"bom", no_argument, nullptr, kBom},
    {"line-end", required_argument, nullptr, kLineEnd},
    {"no-trailing-tab", no_argument, nullptr, kNoTrailingTab},
    {"plain", no_argument, nullptr, kPlain},
    {"settings", required_argument, nullptr, kSettings},
    {"remembered", no_argument, nullptr, kRemembered},
    {"preset", required_argument, nullptr, kPreset},
    {"slot", required_argument, nullptr, kSlot},
    {"summary", no_argument, nullptr, kSummary},
    {"save-settings", required_argument, nullptr, kSaveSettings},
    {"save-remembered", no_argument, nullptr, kSaveRemembered},
    {"help", no_argument, nullptr, kHelp},
    {"version", no_argument, nullptr, kVersion},
    {nullptr, 0, nullptr, 0},
};

// The long name, --help and --version included, whose codes are their short letters.
std::string NameOf(int id) {
  for (const option* o = kLongOptions; o->name != nullptr; ++o) {
    if (o->val == id) return std::string("--") + o->name;
  }
  // An id the table does not hold is shown as a short letter.
  return std::string("-") + static_cast<char>(id);
}

// Tells a missing value from a flag that was given one, since ':' can stand for either.
bool TakesValue(int id) {
  for (const option* o = kLongOptions; o->name != nullptr; ++o) {
    if (o->val == id) return o->has_arg == required_argument;
  }
  return false;
}

// What getopt_long refused: an unknown or ambiguous long option, or a flag given a value.
std::string RefusedOption(const std::string& arg, int optionCode) {
  const std::string given = arg.substr(0, arg.find('='));
  // A long option may be shortened, so the text before '=' need only begin the full name:
  // "--pla=1" gives "--pla", which begins "--plain", and the message names --plain. Without the
  // size test an argument with no '=' could be told that it takes no value.
  if (optionCode != 0 && given.starts_with("--") && given.size() < arg.size() &&
      NameOf(optionCode).starts_with(given)) {
    return "option '" + NameOf(optionCode) + "' takes no value";
  }
  // The letter comes from the code, as several short options can share one argument, as in -xV. It
  // may be a single byte of a longer UTF-8 character, hence the escaping.
  if (optionCode != 0)
    return "unknown option '-" + EscapeInvalidUtf8(std::string(1, static_cast<char>(optionCode))) +
           "'";
  // What is left is a long name that was not resolved. Counting the names it begins tells
  // ambiguous from unknown: "--pre" begins both --prefix and --preset, so both are listed, while
  // "--foo" begins none.
  const std::string name = given.substr(2);
  std::string candidates;
  int matches = 0;
  for (const option* o = kLongOptions; o->name != nullptr; ++o) {
    if (std::string_view(o->name).starts_with(name)) {
      candidates += std::string(" '--") + o->name + "'";
      ++matches;
    }
  }
  if (matches > 1) return "option '--" + name + "' is ambiguous; it could be" + candidates;
  return "unknown option '" + given + "'";
}

std::string Lower(std::string text) {
  // std::tolower is undefined for negative values other than EOF, so bytes above 127 must go in as
  // unsigned char.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

bool RadixCode(const std::string& text, int32_t& code) {
  // The panel holds a code and not the radix itself: 0 for octal, 1 for decimal, 2 for
  // hexadecimal. Only these exact texts match, so "08" is refused, and `code` is left alone on a
  // refusal.
  static const std::map<std::string, int32_t> codes = {{"8", 0}, {"10", 1}, {"16", 2}};
  auto found = codes.find(text);
  if (found == codes.end()) return false;
  code = found->second;
  return true;
}

std::optional<OutputEncoding> EncodingNamed(const std::string& name) {
  // The keys must be in lower case, because the name is lowered before it is looked up.
  static const std::map<std::string, OutputEncoding> names = {
      {"utf-8", OutputEncoding::Utf8},        {"utf8", OutputEncoding::Utf8},
      {"cp932", OutputEncoding::Cp932},       {"ms932", OutputEncoding::Cp932},
      {"windows-31j", OutputEncoding::Cp932}, {"shift_jis", OutputEncoding::Cp932},
      {"sjis", OutputEncoding::Cp932},
  };
  auto found = names.find(Lower(name));
  if (found == names.end()) return std::nullopt;
  return found->second;
}

// Octal and hexadecimal start texts hold only digits of their radix and fit 32 bits; the
// window's own reading of the field (every byte a place) then gives their plain value.
bool StrictRadixText(const std::string& text, int32_t radix, std::string& why) {
  // Takes a radix code; anything but 0 counts as hexadecimal, so decimal must be kept out by the
  // caller. An empty text passes, as the loop finds nothing to refuse.
  const int base = radix == 0 ? 8 : 16;
  uint64_t value = 0;
  for (char c : text) {
    // A character that is no hexadecimal digit becomes `base` itself and so fails the test below.
    // In octal, '8' gives 8 and 'a' gives 10, which fail it as well.
    const int digit = std::isdigit(static_cast<unsigned char>(c))    ? c - '0'
                      : std::isxdigit(static_cast<unsigned char>(c)) ? std::tolower(c) - 'a' + 10
                                                                     : base;
    if (digit >= base) {
      why = std::string("not a number in radix ") + (base == 8 ? "8" : "16");
      return false;
    }
    // The range is tested after every digit, so `value` is at most 32 bits wide here and the
    // product cannot overflow 64. In hexadecimal "FFFFFFFF" passes, while "100000000" is refused
    // at its ninth digit; leading zeros do no harm.
    value = value * base + digit;
    if (value > UINT32_MAX) {
      why = std::string("more than 32 bits in radix ") + (base == 8 ? "8" : "16");
      return false;
    }
  }
  return true;
}

// A signed decimal whole number that ParseDecimal refused can only be out of its range.
constexpr char kBeyond32Bits[] = "more than 32 bits (-2147483648 to 2147483647)";
bool DecimalDigits(const std::string& text) {
  // One leading sign is allowed but is not enough alone: "-5" passes, "-" and the empty text do
  // not.
  const size_t sign = !text.empty() && (text[0] == '+' || text[0] == '-') ? 1 : 0;
  return text.size() > sign && text.find_first_not_of("0123456789", sign) == std::string::npos;
}

// `value` goes into the message as it is, so callers escape it first. With a reason the result
// reads "invalid value '-1' for --digits: must not be negative"; without one the colon is left out
// too.
std::string InvalidValue(const std::string& value, int id, const std::string& why = {}) {
  return "invalid value '" + value + "' for " + NameOf(id) + (why.empty() ? "" : ": " + why);
}

// One panel option over the panel. The start text is only noted; it is read at the end. Any
// text that is not ASCII fails every reading of it, so it stays UTF-8 for the message.
bool ApplyOne(const PanelOption& option, PanelValues& panel, std::optional<std::string>& start,
              std::string& error) {
  const std::string& v = option.value;
  std::string why;
  // Writes the target only on success. On failure `why` is set when the cause is known: "-1" where
  // negatives are barred, or "3000000000", which is all digits yet does not fit. For "12x" it
  // stays empty and the message gives no reason.
  auto number = [&](int32_t& target, bool negativeAllowed) {
    auto parsed = ParseDecimal(v);
    if (parsed && (*parsed >= 0 || negativeAllowed)) {
      target = *parsed;
      return true;
    }
    if (parsed) why = "must not be negative";
    if (!parsed && DecimalDigits(v)) why = kBeyond32Bits;
    return false;
  };
  // Converts the UTF-8 argument to the bytes the panel holds; a text that cannot be converted
  // leaves the target unchanged.
  auto text = [&](std::string& target) {
    auto bytes = PanelText(v, why);
    if (bytes) target = *bytes;
    return bytes.has_value();
  };
  bool ok = true;
  switch (option.id) {
    case kRadix:
      ok = RadixCode(v, panel.Radix);
      break;
    case kStart:
      // Accepted whatever it says, since a later --radix can still change how it reads. A bad
      // start text is therefore refused by ApplyPanelOptions and not by ParseCliOptions. Of
      // several, the last one counts.
      start = v;
      break;
    case kCount:
      ok = number(panel.Count, true);
      break;
    case kIncrement:
      ok = number(panel.Increment, true);
      break;
    case kPrefix:
      // Giving the text also switches the prefix on. --no-prefix only clears the switch and keeps
      // the text, so whichever of the two comes last decides.
      ok = panel.PrefixEnable = text(panel.PrefixStr);
      break;
    case kNoPrefix:
      panel.PrefixEnable = false;
      break;
    case kSuffix:
      ok = panel.SuffixEnable = text(panel.SuffixStr);
      break;
    case kNoSuffix:
      panel.SuffixEnable = false;
      break;
    case kPadding: {
      // Codes as the panel stores them; they are separate from the radix codes though the numbers
      // are the same.
      static const std::map<std::string, int32_t> codes = {{"none", 0}, {"space", 1}, {"zero", 2}};
      auto found = codes.find(v);
      ok = found != codes.end();
      if (ok) panel.Padding = found->second;
      break;
    }
    case kDigits:
      ok = number(panel.Digits, false);
      break;
    case kSubAddresses:
      // The switch follows whether the number could be read, not its size: 0 is accepted and
      // leaves sub-addresses enabled with a count of 0.
      ok = panel.SubAddEnable = number(panel.SubAddCount, false);
      break;
    case kSubRadix:
      ok = RadixCode(v, panel.SubAddRadix);
      break;
    case kSubPadding:
      panel.SubAddPadding = true;
      break;
    case kDelimiter:
      // Leaves the tab switch alone, so a tab set by --tab or by the starting panel stays in
      // force.
      ok = text(panel.SubAddDelimiter);
      break;
    case kTab:
      panel.SubAddDelimiterTab = true;
      break;
    case kOnlyTop:
      panel.SubAddOnlyTop = true;
      break;
    case kWrap:
      ok = number(panel.ReturnCount, false);
      break;
    case kByColumn:
      panel.VertHorzInverse = true;
      break;
  }
  // One place words every refusal of the switch above; `why` may still be empty here.
  if (!ok) error = InvalidValue(EscapeInvalidUtf8(v), option.id, why);
  return ok;
}

bool IsPanelOption(int id) {
  // The codes of -h and -V are characters, below 256, and so fall outside the range.
  return id >= kRadix && id <= kByColumn;
}

// The options that are no panel value, into `options`; false with the reason for a bad value.
bool TakeOption(int id, const std::string& value, CliOptions& options, std::string& error) {
  // An empty name has to be refused, because an empty string in CliOptions means that the option
  // was not given, as the checks at the end of ParseCliOptions read it.
  auto fileName = [&](std::string& target) {
    target = value;
    if (value.empty()) error = "option '" + NameOf(id) + "' needs a file name";
    return !value.empty();
  };
  switch (id) {
    case kFixWidth:
      options.width = WidthPolicy::Fix;
      return true;
    case kKeepWidth:
      options.width = WidthPolicy::Keep;
      return true;
    case kEncoding:
      if (auto encoding = EncodingNamed(value)) {
        options.encoding = *encoding;
        return true;
      }
      break;
    case kBom:
      options.bom = true;
      return true;
    case kLineEnd:
      if (value == "crlf" || value == "lf") {
        // Touches the line end only, so --plain followed by --line-end=crlf gives CR LF without
        // trailing tabs.
        options.format.crlf = value == "crlf";
        return true;
      }
      break;
    case kNoTrailingTab:
      options.format.trailingTab = false;
      return true;
    case kPlain:
      // Replaces both settings, overriding an earlier --line-end.
      options.format = {.trailingTab = false, .crlf = false};
      return true;
    case kSettings:
      return fileName(options.settingsFile);
    case kRemembered:
      options.remembered = true;
      return true;
    case kPreset:
      return fileName(options.presetFile);
    case kSlot:
      // The slot is kept as the user counts it, from 1, and not as an index.
      if (auto slot = ParseDecimal(value); slot && *slot >= 1 && *slot <= kSlotCount) {
        options.slot = *slot;
        return true;
      }
      break;
    case kSummary:
      options.summary = true;
      return true;
    case kSaveSettings:
      return fileName(options.saveSettingsFile);
    case kSaveRemembered:
      options.saveRemembered = true;
      return true;
    case kHelp:
      options.help = true;
      return true;
    case kVersion:
      options.version = true;
      return true;
  }
  // Reached by the cases that break out on a value they cannot use: an unknown encoding, line end
  // or slot.
  error = InvalidValue(EscapeInvalidUtf8(value), id);
  return false;
}

}  // namespace

// Returns nothing, with the reason in `error`, at the first option it cannot take; on success
// `error` is left as it was. getopt_long keeps its state in globals, so two parses must not run at
// the same time.
std::optional<CliOptions> ParseCliOptions(const std::vector<std::string>& args,
                                          std::string& error) {
  // getopt_long takes argv as the system hands it over and may reorder it: give it a copy.
  std::vector<std::string> copies = {"tallymint-cli"};
  // All strings must be in place before their pointers are taken below, since a growing vector
  // would move them. The first entry stands for the program name, which getopt_long skips.
  copies.insert(copies.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& arg : copies) argv.push_back(arg.data());
  argv.push_back(nullptr);
  const int argc = static_cast<int>(copies.size());

  CliOptions options;
  // Only there to be written on: its values are thrown away, as the panel to start from is not
  // known yet.
  PanelValues scratch = DesignPanelValues();
  std::optional<std::string> start;
  // 0 starts the scan afresh, in glibc and mingw-w64 alike; errors are worded here.
  optind = 0;
  opterr = 0;
  for (;;) {
    // The leading ':' in the short options has a missing value reported as ':' instead of '?'.
    const int id = getopt_long(argc, argv.data(), ":hV", kLongOptions, nullptr);
    if (id == -1) break;
    if (id == '?' || id == ':') {
      // glibc reports a flag given a value with '?', mingw-w64 with ':'; both name it in optopt.
      const std::string arg = EscapeInvalidUtf8(argv[optind - 1]);
      // With "--count" as the last argument the code is ':' and optopt is kCount, which takes a
      // value, so the message asks for one. Every other case goes to RefusedOption.
      error = id == ':' && TakesValue(optopt) ? "option '" + NameOf(optopt) + "' needs a value"
                                              : RefusedOption(arg, optopt);
      return std::nullopt;
    }
    // optarg is null for an option without a value.
    const std::string value = optarg != nullptr ? optarg : "";
    if (IsPanelOption(id)) {
      // Checked over a scratch panel now, so that bad usage is found before any file is read.
      PanelOption option{id, value};
      if (!ApplyOne(option, scratch, start, error)) return std::nullopt;
      // The option itself is recorded, not its result on the scratch panel, so that it can
      // override a panel loaded later.
      options.panelOptions.push_back(std::move(option));
    } else if (!TakeOption(id, value, options, error)) {
      return std::nullopt;
    }
  }
  // getopt_long moves arguments that are no options behind the others, so whatever remains from
  // optind on was not wanted, including anything after "--".
  if (optind < argc) {
    error = "unexpected argument '" + EscapeInvalidUtf8(argv[optind]) + "'";
    return std::nullopt;
  }
  // The conflicts are checked after the whole scan, so the order of the options does not matter
  // and only the final encoding counts.
  if (options.bom && options.encoding == OutputEncoding::Cp932) {
    error = "--bom writes a UTF-8 byte order mark; it does not go with --encoding=cp932";
    return std::nullopt;
  }
  if (options.remembered && !options.settingsFile.empty()) {
    error = "--remembered and --settings both name the panel to start from; give one";
    return std::nullopt;
  }
  if (options.saveRemembered && !options.saveSettingsFile.empty()) {
    error = "--save-remembered and --save-settings both name where to save; give one";
    return std::nullopt;
  }
  return options;
}

// Options are applied in the order given, so a repeated one overrides the earlier. On failure the
// panel may already hold some of them and should not be used.
bool ApplyPanelOptions(const CliOptions& options, PanelValues& panel, std::string& error) {
  std::optional<std::string> start;
  for (const PanelOption& option : options.panelOptions) {
    if (!ApplyOne(option, panel, start, error)) return false;
  }
  // As the panel is read: the start text in the radix finally chosen, and "head only" only
  // together with the tab.
  if (start) {
    std::string why;
    // Radix code 1 is decimal. There only whole numbers out of range are refused here, such as
    // 2147483648; other text goes on to StartNoFromText. `why` stays empty on that path, which is
    // how the next line picks the 32-bit reason.
    if (panel.Radix != 1 ? !StrictRadixText(*start, panel.Radix, why)
                         : DecimalDigits(*start) && !ParseDecimal(*start)) {
      error = InvalidValue(EscapeInvalidUtf8(*start), kStart, why.empty() ? kBeyond32Bits : why);
      return false;
    }
    try {
      // A text that cannot be converted throws; the exception ends here and its message becomes
      // the error.
      panel.StartNo = StartNoFromText(*start, panel.Radix, panel.StartNo);
    } catch (const ConversionError& e) {
      error = e.what();
      return false;
    }
  }
  // Done even when no option was given, so it also clears a mark that came with the starting
  // panel.
  if (!panel.SubAddDelimiterTab) panel.SubAddOnlyTop = false;
  return true;
}
