// The window's command line, read the same by both programs.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "ui/WindowArguments.h"

namespace {

using Ask = WindowArguments::Ask;

// The Windows program says it in Japanese, as its window does.
#ifdef _WIN32
const std::string kUnknown = "不明なｵﾌﾟｼｮﾝです。-> ";
const std::string kUnknownEnd;
const std::string kOneFile = "ﾌﾟﾘｾｯﾄﾌｧｲﾙは1つまでです。";
#else
const std::string kUnknown = "unknown option '";
const std::string kUnknownEnd = "'";
const std::string kOneFile = "one preset file at most";
#endif

TEST(WindowArguments, AnswerHelpAndVersionFirstAndTakeOneFileAfterAnyDoubleDash) {
  struct Case {
    std::vector<std::string> arguments;
    Ask ask;
    std::string presetFile;
    std::string error;
  };
  const Case cases[] = {
      {{}, Ask::Window, "", ""},
      {{"a.tlyp"}, Ask::Window, "a.tlyp", ""},
      {{"--help"}, Ask::Help, "", ""},
      {{"a.tlyp", "--version"}, Ask::Version, "", ""},
      // An option the window does not know is said once the rest has been seen.
      {{"--bogus", "--help"}, Ask::Help, "", ""},
      {{"--bogus"}, Ask::Error, "", kUnknown + "--bogus" + kUnknownEnd},
      {{"-x", "-y"}, Ask::Error, "", kUnknown + "-x" + kUnknownEnd},
      {{"a.tlyp", "b.tlyp"}, Ask::Error, "", kOneFile},
      // After "--" every argument names a file, even one that looks like an option.
      {{"--", "--help"}, Ask::Window, "--help", ""},
      {{"--", "-a.tlyp"}, Ask::Window, "-a.tlyp", ""},
      {{"--", "a.tlyp", "b.tlyp"}, Ask::Error, "", kOneFile},
      // "-" is a file's name, not an option.
      {{"-"}, Ask::Window, "-", ""},
      {{"Ｆ.tlyp"}, Ask::Window, "Ｆ.tlyp", ""},
  };
  for (const Case& c : cases) {
    const WindowArguments asked = ReadWindowArguments(c.arguments);
    SCOPED_TRACE(::testing::PrintToString(c.arguments));
    EXPECT_EQ(asked.ask, c.ask);
    EXPECT_EQ(asked.presetFile, c.presetFile);
    EXPECT_EQ(asked.error, c.error);
  }
}

TEST(WindowArguments, PassOverAToolkitsOptionsWithTheirValues) {
  auto takesValue = [](std::string_view option) { return option == "-style"; };
  EXPECT_EQ(ReadWindowArguments({"-style", "--version"}, takesValue).ask, Ask::Window);
  const WindowArguments asked = ReadWindowArguments({"-style", "fusion", "a.tlyp"}, takesValue);
  EXPECT_EQ(asked.ask, Ask::Window);
  EXPECT_EQ(asked.presetFile, "a.tlyp");
  // With no value left it is an option like any other.
  EXPECT_EQ(ReadWindowArguments({"-style"}, takesValue).ask, Ask::Error);
}

}  // namespace
