/*
 * Sorts the command line into one of four outcomes: open the window, show the help, show the
 * version, or report an error. A single pass returns at once for help or version, but holds errors
 * and file names back until every argument has been seen. The help and version texts come from
 * separate functions, as the outcome carries only a preset file or an error.
 */
#include "ui/WindowArguments.h"

#include "platform/VersionText.h"

namespace {

#ifdef _WIN32
// The Windows program answers in boxes over the window's own Japanese; a terminal gets English,
// as the other tools there speak it.
std::string UnknownOption(const std::string& option) {
  return "不明なｵﾌﾟｼｮﾝです。-> " + option;
}
constexpr char kOneFileAtMost[] = "ﾌﾟﾘｾｯﾄﾌｧｲﾙは1つまでです。";
#else
std::string UnknownOption(const std::string& option) {
  return "unknown option '" + option + "'";
}
constexpr char kOneFileAtMost[] = "one preset file at most";
#endif

}  // namespace

WindowArguments ReadWindowArguments(
    const std::vector<std::string>& arguments,
    const std::function<bool(std::string_view option)>& takesValue) {
  WindowArguments asked;
  std::vector<std::string> files;
  bool options = true;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // Only the first "--" is dropped; a second one counts as a file name, because options is false
    // by then.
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
      // Skips the value unread, so a "--help" standing there does not answer. An option in last
      // place has no value and falls through to the branches below, where a leading '-' makes it
      // unknown.
      ++i;
    } else if (options && argument.starts_with('-') && argument != "-") {
      // Said once the rest has been seen: a --help after it still answers.
      if (asked.error.empty()) asked.error = UnknownOption(argument);
    } else {
      // A lone "-" lands here too, as a file name.
      files.push_back(argument);
    }
  }
  // An unknown option outranks surplus files: "-x a b" reports "-x".
  if (asked.error.empty() && files.size() > 1) asked.error = kOneFileAtMost;
  if (!asked.error.empty()) {
    asked.ask = WindowArguments::Ask::Error;
    return asked;
  }
  if (!files.empty()) asked.presetFile = files.front();
  return asked;
}

const char* WindowUsage() {
#ifdef _WIN32
  return R"(使い方: tallymint.exe [ﾌｧｲﾙ]
連番のﾘｽﾄを作るｳｨﾝﾄﾞｳを開きます。ﾌｧｲﾙ (ﾌﾟﾘｾｯﾄﾌｧｲﾙ *.tlyp) を指定すると、起動時に
読出ﾎﾞﾀﾝと同じように10個のｽﾛｯﾄへ読み込みます。

  --help     このﾍﾙﾌﾟを表示して終了します。
  --version  ﾊﾞｰｼﾞｮﾝを表示して終了します。

ﾊﾟﾈﾙの設定は "setting.dat" に残ります。ﾌﾟﾛｸﾞﾗﾑと同じﾌｫﾙﾀﾞ、そこに書き込めないときと
ｲﾝｽﾄｰﾙしたときは %APPDATA%\Tallymint です。ｳｨﾝﾄﾞｳなしで同じﾘｽﾄを作るのは tallymint-cli です。
)";
#else
  return R"(Usage: tallymint [FILE]
Opens the window that makes lists of sequential numbers. FILE, a preset file (*.tlyp), is
loaded into the ten slots at start as the load button does.

  --help     show this help and exit
  --version  show the version and exit

The panel is remembered in "setting.dat": beside the program when it runs from a folder of its
own, in $XDG_CONFIG_HOME/Tallymint (~/.config/Tallymint) when it runs installed.
tallymint-cli makes the same lists without a window.
)";
#endif
}

std::string WindowVersion() {
  return VersionText("tallymint");
}
