#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "ListNotation.h"
#include "ProgramRun.h"
#include "StorageFolder.h"
#include "model/PanelValues.h"
#include "model/SettingState.h"
#include "storage/PresetFile.h"
#include "storage/SettingFile.h"
#include "storage/TokenReader.h"

namespace {

using CliRun = ProgramRun;

CliRun Cli(const std::vector<std::string>& args) {
  return RunProgram(TALLYMINT_CLI, args);
}

}  // namespace

TEST(Cli, StartsFromTheWindowsFirstPanel) {
  CliRun run = Cli({});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, Spell("D0→↵D1→↵D2→↵D3→↵D4→↵D5→↵D6→↵D7→↵D8→↵D9→↵"));
  EXPECT_EQ(run.err, "");
}

TEST(Cli, WritesTheCopyOfTheWorkedExamples) {
  CliRun one = Cli(
      {"--count", "3", "--padding", "zero", "--sub-addresses", "2", "--wrap", "2", "--by-column"});
  EXPECT_EQ(one.status, 0);
  EXPECT_EQ(one.out, Spell("D000.0→D000.1→D001.0→D001.1→↵D002.0→D002.1→→→↵"));

  CliRun two = Cli({"--radix", "16",          "--start",     "a",
                    "--count", "3",           "--no-prefix", "--padding",
                    "zero",    "--digits",    "2",           "--sub-addresses",
                    "3",       "--sub-radix", "8",           "--sub-padding",
                    "--tab",   "--only-top",  "--wrap",      "2"});
  EXPECT_EQ(two.status, 0);
  EXPECT_EQ(two.out, Spell("0A→0→0C→0→↵→1→→1→↵→2→→2→↵0B→0→→→↵→1→→→↵→2→→→↵"));
}

TEST(Cli, TextsAndEncodings) {
  CliRun utf8 = Cli({"--prefix", "番", "--suffix", "号", "--count", "1", "--start", "-1"});
  EXPECT_EQ(utf8.status, 1);  // -1 is the mark of no start number
  CliRun both = Cli({"--prefix", "番", "--suffix", "号", "--count", "2"});
  EXPECT_EQ(both.out, Spell("番0号→↵番1号→↵"));
  CliRun cp932 = Cli({"--prefix", "番", "--count", "1", "--encoding", "cp932"});
  EXPECT_EQ(cp932.out,
            "\x94\xd4"
            "0\t\r\n");
  // --no-prefix switches the text off and keeps it, as the check box does.
  CliRun off = Cli({"--prefix", "P", "--no-prefix", "--count", "1"});
  EXPECT_EQ(off.out, Spell("0→↵"));
  CliRun on = Cli({"--no-prefix", "--prefix", "Q", "--count", "1"});
  EXPECT_EQ(on.out, Spell("Q0→↵"));
  // Quotes, backslashes and spaces reach the program as they were given.
  CliRun quoted = Cli({"--prefix", "a \"b\\", "--suffix", "\\\\", "--count", "1"});
  EXPECT_EQ(quoted.out, Spell("a \"b\\0\\\\→↵"));
}

TEST(Cli, WidthQuestionWithoutATerminal) {
  const std::vector<std::string> base = {"--count",  "101", "--no-prefix", "--padding", "zero",
                                         "--digits", "2"};
  auto with = [&](const char* option) {
    std::vector<std::string> args = base;
    if (option != nullptr) args.push_back(option);
    return Cli(args);
  };
  CliRun fixed = with("--fix-width");
  EXPECT_EQ(fixed.status, 0);
  EXPECT_EQ(fixed.out.substr(0, 5), "000\t\r");
  EXPECT_EQ(fixed.err, "");
  CliRun kept = with("--keep-width");
  EXPECT_EQ(kept.out.substr(0, 4), "00\t\r");
  EXPECT_NE(kept.out.find("\n100\t\r\n"), std::string::npos);
  EXPECT_EQ(kept.err, "");
  CliRun warned = with(nullptr);
  EXPECT_EQ(warned.status, 0);
  EXPECT_EQ(warned.out, kept.out);
  EXPECT_NE(warned.err.find("(最大長:3桁 ⇔ 設定:2桁)"), std::string::npos);
}

TEST(Cli, ExitStatusTellsWhatHappened) {
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* err;  // part of standard error
  } cases[] = {
      {{"--count", "0"}, 1, "'ｶｳﾝﾄ'に1以上の値を入力して下さい。"},
      {{"--start", ""}, 1, "'開始番号'を入力して下さい。"},
      {{"--start", "-"}, 1, "'開始番号'を入力して下さい。"},
      {{"--padding", "space", "--digits", "0"}, 1, "'桁埋め'-'桁数'設定異常です。"},
      {{"--sub-addresses", "-2", "--tab"}, 1, "'ｻﾌﾞｱﾄﾞﾚｽ'-'ｶｳﾝﾄ'が無効です。"},
      {{"--count", "99999", "--sub-addresses", "99999"}, 1, "上限(2147483647)"},
      {{"--start", "1.5"}, 2, "'1.5' は整数ではありません"},
      {{"--count", "2147483648"}, 2, "invalid value"},
      {{"--count", "ten"}, 2, "invalid value"},
      {{"--radix", "2"}, 2, "invalid value"},
      {{"--prefix", "😀"}, 2, "invalid value"},
      {{"--count"}, 2, "needs a value"},
      {{"--colour"}, 2, "unknown option"},
  };
  for (const Case& c : cases) {
    CliRun run = Cli(c.args);
    EXPECT_EQ(run.status, c.status) << c.args[0];
    EXPECT_EQ(run.out, "") << c.args[0];
    EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
  }
  EXPECT_EQ(Cli({"--help"}).status, 0);
  EXPECT_NE(Cli({"--version"}).out.find("0.07c"), std::string::npos);
}

TEST(Cli, StartIsReadInTheRadixWhateverTheOrder) {
  EXPECT_EQ(Cli({"--start", "17", "--radix", "8", "--count", "1", "--no-prefix"}).out,
            Spell("17→↵"));
  EXPECT_EQ(Cli({"--start", "ff", "--radix", "16", "--count", "2", "--no-prefix"}).out,
            Spell("FF→↵100→↵"));
}

namespace {

std::string TempPath(const std::string& name) {
  return testing::TempDir() + std::to_string(ProcessId()) + "_" + name;
}

}  // namespace

TEST(CliFiles, SettingsWrittenAndReadBackWithOptionsOnTop) {
  const std::string settings = TempPath("setting.dat");
  CliRun saved =
      Cli({"--count", "2", "--prefix", "番", "--padding", "zero", "--save-settings", settings});
  ASSERT_EQ(saved.status, 0) << saved.err;
  EXPECT_EQ(saved.out, "");
  EXPECT_EQ(Cli({"--settings", settings}).out, Spell("番000→↵番001→↵"));
  // Options override the file whatever their place.
  EXPECT_EQ(Cli({"--count", "1", "--settings", settings, "--no-prefix"}).out, Spell("000→↵"));
  std::remove(settings.c_str());
}

TEST(CliFiles, PresetSlotAndSummary) {
  const std::string preset = TempPath("slots.tlyp");
  SettingState state;
  state.SetDefaults();
  state.Slots[2].Count = 2;
  state.Slots[2].PrefixStr = "";
  state.Slots[2].SuffixStr = "h";
  std::string message;
  ASSERT_EQ(storage::WritePresetFile(preset, state.Slots, message), 1) << message;

  CliRun slot = Cli({"--preset", preset, "--slot", "3"});
  EXPECT_EQ(slot.status, 0) << slot.err;
  // The prefix is off, as a retrieve leaves it; the factory slots put every item in a block.
  EXPECT_EQ(slot.out, Spell("000h→001h→↵"));
  EXPECT_EQ(Cli({"--slot", "1", "--count", "1"}).out, Spell("X000→↵"));  // the factory slots

  CliRun summary = Cli({"--preset", preset, "--summary"});
  EXPECT_EQ(summary.status, 0);
  EXPECT_EQ(summary.out.substr(0, 5), "No.1\n");
  EXPECT_NE(summary.out.find("No.3\nﾃﾞｰﾀ設定: 基数: 10  開始番号: 0  ｶｳﾝﾄ: 2  増分量: 1\n"),
            std::string::npos);
  EXPECT_NE(summary.out.find("ｻﾌｨｯｸｽ: h\n"), std::string::npos);
  EXPECT_NE(summary.out.find("No.10\n"), std::string::npos);
  std::remove(preset.c_str());
}

TEST(CliFiles, UnreadableFilesExitWithTheReadersMessage) {
  const std::string missing = TempPath("missing.dat");
  CliRun settings = Cli({"--settings", missing});
  EXPECT_EQ(settings.status, 4);
  EXPECT_EQ(settings.out, "");
  EXPECT_EQ(settings.err, "ﾌｧｲﾙを開けません。(読出し)\n -> " + missing + "\n");
  EXPECT_EQ(Cli({"--preset", missing, "--slot", "1"}).status, 4);
  EXPECT_EQ(Cli({"--save-settings", "/nonexistent-dir/setting.dat"}).status, 4);
  EXPECT_EQ(Cli({"--slot", "11"}).status, 2);
}

// Hostile files: each is refused with the message of its line, or of opening it, and the exit
// status of a file that cannot be read; widths the panel cannot hold are refused by the padding
// check whatever brought them; nothing is sized by what a file says.
TEST(CliFiles, BadFilesAreRefusedWithTheirLinesMessage) {
  const std::string firstStart = storage::FormatSettingFile(DesignPanelValues());
  SettingState factory;
  factory.SetDefaults();
  const std::string factoryPreset = storage::FormatPresetFile(factory.Slots);
  const auto edited = [](std::string text, const std::string& from, const std::string& to) {
    ReplaceFirst(text, from, to);
    return text;
  };
  const std::string longToken(storage::kMaxTokenBytes + 1, 'p');
  const std::string folder = testing::TempDir();
#ifdef _WIN32
  const std::string device = "NUL";
  const std::string fifo = folder;  // Windows has no named pipes among its files
#else
  const std::string device = "/dev/zero";
  const std::string fifo = TempPath("fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
#endif

  struct Case {
    const char* option;   // --settings, or --preset for a preset file
    std::string content;  // written to a file; empty for `path` as it is
    std::string path;
    int status;
    std::string err;  // the first line of standard error
  } cases[] = {
      {"--settings",
       edited(edited(firstStart, "Padding: 0", "Padding: 2"), "Digits: 3", "Digits: 2000000000"),
       "", 1, "'桁埋め'-'桁数'設定異常です。"},
      {"--settings",
       edited(edited(firstStart, "Padding: 0", "Padding: 1"), "Digits: 3", "Digits: 100"), "", 1,
       "'桁埋め'-'桁数'設定異常です。"},
      {"--settings", edited(firstStart, "Count: 10", "Count: 4294967299"), "", 4,
       "'ｶｳﾝﾄ'ﾊﾟﾗﾒｰﾀ読出異常です。"},
      {"--settings", edited(firstStart, "Count: 10", "Count: 99999999999"), "", 4,
       "'ｶｳﾝﾄ'ﾊﾟﾗﾒｰﾀ読出異常です。"},
      {"--settings", edited(firstStart, "Start_No: 0", "Start_No: 4294967295"), "", 4,
       "'開始番号'ﾊﾟﾗﾒｰﾀ読出異常です。"},
      {"--settings", edited(firstStart, "Increment: 1", "Increment: -2147483649"), "", 4,
       "'増分量'ﾊﾟﾗﾒｰﾀ読出異常です。"},
      {"--settings",
       edited(firstStart, "Count: 10", "Count: 0" + std::string(storage::kMaxTokenBytes, '0')), "",
       4, "'ｶｳﾝﾄ'ﾊﾟﾗﾒｰﾀ読出異常です。"},
      {"--settings", edited(firstStart, "Prefix_Str: D", "Prefix_Str: " + longToken), "", 4,
       "'ﾌﾟﾚﾌｨｯｸｽ'ﾊﾟﾗﾒｰﾀ読出異常です。"},
      {"--settings", edited(firstStart, "SubAdd_Delimiter: .", "SubAdd_Delimiter: " + longToken),
       "", 4, "'ｻﾌﾞｱﾄﾞﾚｽ 区切り文字'ﾊﾟﾗﾒｰﾀ読出異常です。"},
      {"--settings", edited(firstStart, "Suffix:", longToken), "", 4,
       "'ｻﾌｨｯｸｽ有効'ﾊﾟﾗﾒｰﾀ読出異常です。"},
      {"--settings", longToken, "", 4, "'最前面'ﾊﾟﾗﾒｰﾀ読出異常です。"},
      {"--settings", "", device, 4, "ﾌｧｲﾙを開けません。(読出し)"},
      {"--settings", "", fifo, 4, "ﾌｧｲﾙを開けません。(読出し)"},
      {"--settings", "", folder, 4, "ﾌｧｲﾙを開けません。(読出し)"},
      {"--preset", edited(factoryPreset, "Digits: 3", "Digits: 2147483647"), "", 1,
       "'桁埋め'-'桁数'設定異常です。"},
      {"--preset", edited(factoryPreset, "DataCount: 10", "DataCount: 4294967306"), "", 4,
       "'ﾃﾞｰﾀ数'読出異常です。"},
      {"--preset", edited(factoryPreset, "\nCount: 10", "\nCount: 4294967299"), "", 4,
       "'ｶｳﾝﾄ'ﾊﾟﾗﾒｰﾀ読出異常です。 (No.0)"},
      {"--preset", edited(factoryPreset, "Prefix_Str: X", "Prefix_Str: " + longToken), "", 4,
       "'ﾌﾟﾚﾌｨｯｸｽ'ﾊﾟﾗﾒｰﾀ読出異常です。 (No.0)"},
      {"--preset", "DataCount: " + longToken, "", 4, "'ﾃﾞｰﾀ数'読出異常です。"},
      {"--preset", "", device, 4, "ﾌｧｲﾙを開けません。(読出し)"},
      {"--preset", "", fifo, 4, "ﾌｧｲﾙを開けません。(読出し)"},
  };
  const std::string file = TempPath("bad");
  for (const Case& c : cases) {
    std::string path = c.path;
    if (path.empty()) {
      path = file;
      std::ofstream(file, std::ios::binary) << c.content;
    }
    std::vector<std::string> args = {c.option, path};
    if (std::string(c.option) == "--preset") args.insert(args.end(), {"--slot", "1"});
    const CliRun run = Cli(args);
    EXPECT_EQ(run.status, c.status) << c.err << " " << path;
    EXPECT_EQ(run.out, "") << c.err;
    EXPECT_EQ(run.err.substr(0, run.err.find('\n')), c.err) << path;
    // The summary reads the preset file alone, with nothing to generate.
    if (std::string(c.option) == "--preset" && c.status == 4) {
      EXPECT_EQ(Cli({"--preset", path, "--summary"}).status, 4) << c.err;
    }
  }
  std::remove(file.c_str());
#ifndef _WIN32
  std::remove(fifo.c_str());
#endif
}

TEST(Cli, WidthsThePanelCannotHoldAreRefusedAndCostNothingUnpadded) {
  CliRun padded = Cli({"--digits", "2000000000", "--padding", "zero", "--count", "1"});
  EXPECT_EQ(padded.status, 1);
  EXPECT_EQ(padded.err, "'桁埋め'-'桁数'設定異常です。\n");
  EXPECT_EQ(Cli({"--digits", "99", "--padding", "zero", "--count", "1"}).out,
            Spell("D" + std::string(99, '0') + "→↵"));
  CliRun unpadded = Cli({"--digits", "2147483647", "--count", "2"});
  EXPECT_EQ(unpadded.status, 0);
  EXPECT_EQ(unpadded.out, Spell("D0→↵D1→↵"));
}
