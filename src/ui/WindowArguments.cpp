#include "ui/WindowArguments.h"

#include "platform/VersionText.h"

WindowArguments ReadWindowArguments(
    const std::vector<std::string>& arguments,
    const std::function<bool(std::string_view option)>& takesValue) {
  WindowArguments asked;
  std::vector<std::string> files;
  bool options = true;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (options && argument == "--") {
      options = false;
    } else if (options && argument == "--help") {
      return {WindowArguments::Ask::Help, {}, {}};
#ifdef _WIN32
    } else if (options && argument == "/?") {
      return {WindowArguments::Ask::Help, {}, {}};
#endif
    } else if (options && argument == "--version") {
      return {WindowArguments::Ask::Version, {}, {}};
    } else if (options && takesValue && takesValue(argument) && i + 1 < arguments.size()) {
      ++i;
    } else if (options && argument.starts_with('-') && argument != "-") {
      // Said once the rest has been seen: a --help after it still answers.
      if (asked.error.empty()) asked.error = "unknown option '" + argument + "'";
    } else {
      files.push_back(argument);
    }
  }
  if (asked.error.empty() && files.size() > 1) asked.error = "one preset file at most";
  if (!asked.error.empty()) {
    asked.ask = WindowArguments::Ask::Error;
    return asked;
  }
  if (!files.empty()) asked.presetFile = files.front();
  return asked;
}

const char* WindowUsage() {
  return R"(Usage: tallymint [FILE]
Opens the window that makes lists of sequential numbers. FILE, a preset file (*.tlyp), is
loaded into the ten slots at start as the load button does.

  --help     show this help and exit
  --version  show the version and exit

)"
#ifdef _WIN32
         R"(The panel is remembered in "setting.dat": beside the program, or in %APPDATA%\Tallymint
when the program's folder cannot be written. tallymint-cli makes the same lists without a window.
)";
#else
         R"(The panel is remembered in "setting.dat": beside the program when it runs from a folder of its
own, in $XDG_CONFIG_HOME/Tallymint (~/.config/Tallymint) when it runs installed.
tallymint-cli makes the same lists without a window.
)";
#endif
}

std::string WindowVersion() {
  return VersionText("tallymint");
}
