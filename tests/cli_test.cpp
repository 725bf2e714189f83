#include <gtest/gtest.h>

#ifndef _WIN32
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ListNotation.h"
#include "ProgramRun.h"
#include "StorageFolder.h"
#include "model/PanelValues.h"
#include "model/SettingState.h"
#include "platform/SettingLocation.h"
#include "storage/PresetFile.h"
#include "storage/SettingFile.h"
#include "storage/TokenReader.h"

namespace {

using CliRun = ProgramRun;

CliRun Cli(const std::vector<std::string>& args) {
  return RunProgram(TALLYMINT_CLI, args);
}

#ifndef _WIN32
// As Cli, with shell variables `before` the command and a `redirect` after it.
CliRun CliInShell(const std::string& before, const std::string& program,
                  const std::vector<std::string>& args, const std::string& redirect) {
  return RunProgram(program, args, before, redirect);
}

// In a forked child: becomes tallymint-cli with these arguments.
[[noreturn]] void ExecCli(const std::vector<std::string>& args) {
  std::vector<char*> argv = {const_cast<char*>(TALLYMINT_CLI)};
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  execv(TALLYMINT_CLI, argv.data());
  _exit(127);
}
#endif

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
  CliRun delimited = Cli({"--prefix", "番", "--suffix", "号", "--delimiter", "ー",
                          "--sub-addresses", "2", "--count", "1"});
  EXPECT_EQ(delimited.out, Spell("番0ー0号→↵番0ー1号→↵"));
  CliRun cp932 = Cli({"--prefix", "番", "--count", "1", "--encoding", "cp932"});
  EXPECT_EQ(cp932.out,
            "\x94\xd4"
            "0\t\r\n");
  // --no-prefix switches the text off and keeps it, as the check box does.
  CliRun off = Cli({"--prefix", "P", "--no-prefix", "--count", "1"});
  EXPECT_EQ(off.out, Spell("0→↵"));
  CliRun on = Cli({"--no-prefix", "--prefix", "Q", "--count", "1"});
  EXPECT_EQ(on.out, Spell("Q0→↵"));
  CliRun suffixOff = Cli({"--suffix", "S", "--no-suffix", "--count", "1"});
  EXPECT_EQ(suffixOff.out, Spell("D0→↵"));
  // Quotes, backslashes and spaces reach the program as they were given.
  CliRun quoted = Cli({"--prefix", "a \"b\\", "--suffix", "\\\\", "--count", "1"});
  EXPECT_EQ(quoted.out, Spell("a \"b\\0\\\\→↵"));
}

// The JIS forms Linux input methods type are taken in as the characters code page 932 keeps;
// the list written out keeps Windows' mapping of them. Other characters are refused by name.
TEST(Cli, JisFormsOfArgumentsAreTakenInAsCodePage932KeepsThem) {
  struct Case {
    std::vector<std::string> args;
    std::string out;
  } cases[] = {
      {{"--prefix", "〜‖−", "--suffix", "¢£¬—", "--count", "1", "--encoding", "cp932"},
       "\x81\x60\x81\x61\x81\x7C"
       "0\x81\x91\x81\x92\x81\xCA\x81\x5C\t\r\n"},
      {{"--prefix", "〜", "--suffix", "—", "--count", "1"}, Spell("～0―→↵")},
      {{"--delimiter", "−", "--sub-addresses", "1", "--count", "1", "--plain"}, "D0－0\n"},
  };
  for (const Case& c : cases) {
    CliRun run = Cli(c.args);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, c.out) << c.args[1];
  }
  CliRun refused = Cli({"--suffix", "〜€"});
  EXPECT_EQ(refused.status, 2);
  EXPECT_EQ(
      refused.err,
      "tallymint-cli: invalid value '〜€' for --suffix: U+20AC '€' cannot be held in code page "
      "932\nTry 'tallymint-cli --help' for more information.\n");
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

#ifndef _WIN32
namespace {

// Runs tallymint-cli with a terminal for standard input and standard error, as a person at a
// shell has it, and types `typed` once the question has shown. The status, the list written to
// standard output, and everything the terminal showed.
ProgramRun CliAnsweringOnATerminal(const std::vector<std::string>& args, const std::string& typed) {
  ProgramRun run;
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return run;
  const std::string terminal = ptsname(master);
  int out[2];
  if (pipe(out) != 0) return run;
  const pid_t child = fork();
  if (child == 0) {
    setsid();
    const int slave = open(terminal.c_str(), O_RDWR);
    dup2(slave, STDIN_FILENO);
    dup2(slave, STDERR_FILENO);
    dup2(out[1], STDOUT_FILENO);
    close(slave);
    close(master);
    close(out[0]);
    close(out[1]);
    ExecCli(args);
  }
  close(out[1]);
  // What the terminal shows, read until the program has closed it; the answer goes in once
  // the question ends with its choices.
  bool answered = false;
  for (;;) {
    pollfd ready{master, POLLIN, 0};
    if (poll(&ready, 1, 60'000) != 1) break;  // a minute without a word: the run hangs
    char buffer[4096];
    const ssize_t n = read(master, buffer, sizeof buffer);
    if (n <= 0) break;  // EIO once the program has ended
    run.err.append(buffer, static_cast<size_t>(n));
    if (!answered && run.err.find("[c]ancel: ") != std::string::npos) {
      answered = write(master, typed.data(), typed.size()) == static_cast<ssize_t>(typed.size());
    }
  }
  kill(child, SIGKILL);  // nothing, when it has ended by itself
  char buffer[65536];
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) {
    run.out.append(buffer, static_cast<size_t>(n));
  }
  close(out[0]);
  close(master);
  int status = 0;
  waitpid(child, &status, 0);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

}  // namespace

TEST(Cli, WidthQuestionAnsweredOnATerminal) {
  const std::vector<std::string> args = {"--count",  "101", "--no-prefix", "--padding", "zero",
                                         "--digits", "2"};
  struct Case {
    const char* typed;
    int status;
    const char* first;  // the list's first line; nothing after a cancel
  } cases[] = {
      {"y\n", 0, "000\t\r\n"},
      {"no\n", 0, "00\t\r\n"},
      {"c\n", 3, ""},
  };
  for (const Case& c : cases) {
    const ProgramRun run = CliAnsweringOnATerminal(args, c.typed);
    EXPECT_EQ(run.status, c.status) << c.typed;
    EXPECT_EQ(run.out.substr(0, run.out.find('\n') + 1), c.first) << c.typed;
    EXPECT_NE(run.err.find("(最大長:3桁 ⇔ 設定:2桁)"), std::string::npos) << run.err;
  }
}
#endif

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
      {{"--sub-addresses", "0", "--tab"}, 1, "'ｻﾌﾞｱﾄﾞﾚｽ'-'ｶｳﾝﾄ'が無効です。"},
      {{"--count", "99999", "--sub-addresses", "99999"}, 1, "上限(2147483647)"},
      {{"--start", "1.5"}, 2, "tallymint-cli: '1.5' は整数ではありません\n"},
      {{"--start", "2147483648"},
       2,
       "for --start: more than 32 bits (-2147483648 to 2147483647)\n"},
      {{"--start=-2147483649"}, 2, "'-2147483649' for --start: more than 32 bits ("},
      {{"--count", "2147483648"}, 2, "'2147483648' for --count: more than 32 bits ("},
      {{"--count", "ten"}, 2, "invalid value 'ten' for --count\n"},
      {{"--radix", "2"}, 2, "invalid value '2' for --radix\n"},
      {{"--digits", "-5"}, 2, "invalid value '-5' for --digits: must not be negative\n"},
      {{"--wrap", "-1"}, 2, "invalid value '-1' for --wrap: must not be negative\n"},
      {{"--sub-addresses=-2"}, 2, "'-2' for --sub-addresses: must not be negative\n"},
      {{"--prefix", "😀"},
       2,
       "invalid value '😀' for --prefix: U+1F600 '😀' cannot be held in code page 932\n"},
#ifndef _WIN32  // a Windows command line is UTF-16 and holds no invalid UTF-8
      {{"--suffix", "a\xff\xc3(b"},
       2,
       "invalid value 'a\\xFF\\xC3(b' for --suffix: not valid UTF-8\n"},
      {{"--colour=\xfe"}, 2, "unknown option '--colour'\n"},
      {{"--settings", "/no\xffwhere"},
       4,
       "tallymint-cli: /no\\xFFwhere: ﾌｧｲﾙを開けません。(読出し): No such file or directory\n"},
#endif
      {{"--count"}, 2, "tallymint-cli: option '--count' needs a value\n"},
      {{"--tab=yes"}, 2, "tallymint-cli: option '--tab' takes no value\n"},
      // --help and --version, whose codes are their short letters, by their own names.
      {{"--help=x"}, 2, "tallymint-cli: option '--help' takes no value\n"},
      {{"--vers=x"}, 2, "tallymint-cli: option '--version' takes no value\n"},
      {{"--bom", "-xh"}, 2, "tallymint-cli: unknown option '-x'\n"},
      {{"-x"}, 2, "tallymint-cli: unknown option '-x'\n"},
      {{"--no"},
       2,
       "'--no' is ambiguous; it could be '--no-prefix' '--no-suffix' '--no-trailing-tab'"},
      {{"--count", "3", "4"}, 2, "tallymint-cli: unexpected argument '4'\n"},
      {{"--bom", "--encoding", "sjis"}, 2, "--bom writes a UTF-8 byte order mark"},
      {{"--remembered", "--settings", "x"}, 2, "give one"},
      {{"--settings="}, 2, "option '--settings' needs a file name"},
      {{"--encoding", "latin1"}, 2, "invalid value 'latin1' for --encoding\n"},
      {{"--line-end", "cr"}, 2, "invalid value 'cr' for --line-end\n"},
  };
  for (const Case& c : cases) {
    CliRun run = Cli(c.args);
    EXPECT_EQ(run.status, c.status) << c.args[0];
    EXPECT_EQ(run.out, "") << c.args[0];
    EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
    EXPECT_EQ(run.err.substr(0, 15), "tallymint-cli: ") << run.err;
  }
  EXPECT_EQ(Cli({"--help"}).status, 0);
  // In the GNU form, which help2man reads: name (package) version, then copyright and licence.
  const std::string version = Cli({"--version"}).out;
  EXPECT_EQ(version.substr(0, version.find('\n')), "tallymint-cli (Tallymint) " TALLYMINT_VERSION);
  EXPECT_NE(version.find("\nCopyright (c) 2026 The Tallymint developers\nLicense MIT"),
            std::string::npos)
      << version;
}

TEST(Cli, StartIsReadInTheRadixWhateverTheOrder) {
  EXPECT_EQ(Cli({"--start", "17", "--radix", "8", "--count", "1", "--no-prefix"}).out,
            Spell("17→↵"));
  EXPECT_EQ(Cli({"--start", "ff", "--radix", "16", "--count", "2", "--no-prefix"}).out,
            Spell("FF→↵100→↵"));
}

TEST(Cli, SpellingsThatMeanTheSame) {
  using Args = std::vector<std::string>;
  const std::vector<std::vector<Args>> groups = {
      {{"--count=3"}, {"--count", "3"}, {"--cou", "3"}, {"--c=3"}, {"--count", "3", "--"}},
      {{"--prefix=-x", "--count=2"}, {"--prefix", "-x", "--count", "2"}, {"--pref=-x", "--co=2"}},
      {{"--prefix=", "--count=1"}, {"--prefix", "", "--count", "1"}},
      {{"-h"}, {"--help"}, {"--he"}},
      {{"-V"}, {"--version"}, {"--v"}},
      {{"--encoding", "utf-8"}, {"--encoding=UTF-8"}, {"--encoding", "utf8"}, {"--enc=Utf8"}, {}},
      {{"--encoding", "cp932", "--prefix", "番"},
       {"--encoding", "MS932", "--prefix", "番"},
       {"--encoding", "Windows-31J", "--prefix", "番"},
       {"--encoding", "shift_jis", "--prefix", "番"},
       {"--encoding", "SJIS", "--prefix", "番"}},
      {{"--plain"}, {"--line-end=lf", "--no-trailing-tab"}, {"--no-t", "--line-end", "lf"}},
      {{"--line-end", "crlf"}, {}},
  };
  for (const std::vector<Args>& group : groups) {
    CliRun first = Cli(group[0]);
    EXPECT_EQ(first.status, 0) << first.err;
    EXPECT_FALSE(first.out.empty());
    for (const Args& args : group) {
      CliRun run = Cli(args);
      std::string shown;
      for (const std::string& arg : args) shown += arg + " ";
      EXPECT_EQ(run.status, first.status) << shown;
      EXPECT_EQ(run.out, first.out) << shown;
      EXPECT_EQ(run.err, first.err) << shown;
    }
  }
  EXPECT_EQ(Cli({"--prefix=-x", "--count=2"}).out, Spell("-x0→↵-x1→↵"));
  EXPECT_EQ(Cli({"--count", "3", "--", "--count", "4"}).status, 2);  // no option after --
  EXPECT_NE(Cli({"-h"}).out.find("Usage: tallymint-cli"), std::string::npos);
}

TEST(Cli, StartTextsOfOctalAndHexadecimalAreStrict) {
  struct Case {
    const char* radix;
    const char* start;
    int status;
    const char* text;  // the first line out, or part of the message
  } cases[] = {
      {"16", "ff", 0, "FF\t"},
      {"16", "0000000Fe", 0, "FE\t"},
      {"16", "FFFFFFFE", 0, "FFFFFFFE\t"},
      {"8", "37777777776", 0, "37777777776\t"},
      {"16", "ZZ", 2, "invalid value 'ZZ' for --start: not a number in radix 16\n"},
      {"16", "1g", 2, "invalid value '1g' for --start: not a number in radix 16\n"},
      {"16", "-1", 2, "invalid value '-1' for --start: not a number in radix 16\n"},
      {"16", " 1", 2, "not a number in radix 16"},
      {"8", "9", 2, "invalid value '9' for --start: not a number in radix 8\n"},
      {"8", "0x1", 2, "not a number in radix 8"},
      {"16", "100000000", 2,
       "invalid value '100000000' for --start: more than 32 bits in radix 16\n"},
      {"8", "40000000000", 2, "more than 32 bits in radix 8"},
      {"16", "番", 2, "invalid value '番' for --start: not a number in radix 16\n"},
      {"10", "ZZ", 2, "'ZZ' は整数ではありません"},
      {"10", "-7", 0, "-7\t"},
      {"16", "", 1, "'開始番号'を入力して下さい。"},
  };
  for (const Case& c : cases) {
    CliRun run = Cli({"--radix", c.radix, "--start", c.start, "--count", "1", "--no-prefix"});
    EXPECT_EQ(run.status, c.status) << c.radix << " " << c.start;
    const std::string& where = c.status == 0 ? run.out : run.err;
    EXPECT_NE(where.find(c.text), std::string::npos) << c.start << ": " << run.err;
  }
}

TEST(Cli, LineFormsForPipes) {
  // Two column blocks of items with the tab split: cells inside a line, empty cells at the end.
  const std::vector<std::string> layout = {"--count", "3",     "--no-prefix", "--sub-addresses",
                                           "2",       "--tab", "--wrap",      "2"};
  auto run = [&](std::vector<std::string> extra) {
    std::vector<std::string> args = layout;
    args.insert(args.end(), extra.begin(), extra.end());
    CliRun result = Cli(args);
    EXPECT_EQ(result.status, 0) << result.err;
    return result.out;
  };
  EXPECT_EQ(run({}), Spell("0→0→2→0→↵0→1→2→1→↵1→0→→→↵1→1→→→↵"));
  EXPECT_EQ(run({"--no-trailing-tab"}), Spell("0→0→2→0↵0→1→2→1↵1→0→→↵1→1→→↵"));
  EXPECT_EQ(run({"--line-end", "lf"}), Spell("0→0→2→0→\n0→1→2→1→\n1→0→→→\n1→1→→→\n"));
  EXPECT_EQ(run({"--plain"}), Spell("0→0→2→0\n0→1→2→1\n1→0→→\n1→1→→\n"));
  EXPECT_EQ(run({"--plain", "--by-column"}), Spell("0→0→1→1\n0→1→0→1\n2→2→→\n0→1→→\n"));
  EXPECT_EQ(run({"--bom", "--plain"}), "\xEF\xBB\xBF" + run({"--plain"}));
  // A refused run writes nothing, not even the mark.
  CliRun refused = Cli({"--bom", "--count", "0"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.out, "");
  EXPECT_EQ(Cli({"--bom", "--summary"}).out.substr(0, 8), "\xEF\xBB\xBFNo.1\n");
}

#ifndef _WIN32
TEST(Cli, EveryOutputReportsAFailedWrite) {
  for (std::vector<std::string> args : {std::vector<std::string>{},
                                        {"--summary"},
                                        {"--help"},
                                        {"--version"},
                                        {"--count", "100000", "--sub-addresses", "20"}}) {
    CliRun run = CliInShell("", TALLYMINT_CLI, args, ">/dev/full");
    EXPECT_EQ(run.status, 5) << (args.empty() ? "list" : args[0]);
    EXPECT_EQ(run.err, "tallymint-cli: write error: No space left on device\n");
  }
}

TEST(Cli, AClosedPipeEndsQuietly) {
  // As GNU tools end: by SIGPIPE where it is left at its default, with 5 where it is ignored;
  // either way without a message. The reader stops early, and after a few megabytes, when the
  // pipe is given pages rather than copies.
  const std::string list = ShellQuote(TALLYMINT_CLI) + " --count 1000000 --sub-addresses 50";
  const std::string err = testing::TempDir() + "tallymint_pipe_err_" + std::to_string(getpid());
  for (const char* bytes : {"10", "5000000"}) {
    for (auto [trap, status] : {std::pair{"trap - PIPE;", 128 + SIGPIPE}, {"trap '' PIPE;", 5}}) {
      std::string command = std::string("bash -c \"") + trap + " " + list + " 2>" +
                            ShellQuote(err) + " | head -c " + bytes +
                            " >/dev/null; exit \\${PIPESTATUS[0]}\"";
      int result = system(command.c_str());
      ASSERT_TRUE(WIFEXITED(result));
      EXPECT_EQ(WEXITSTATUS(result), status) << trap << " after " << bytes;
      EXPECT_EQ(FileBytes(err), "") << trap << " after " << bytes;
    }
  }
  std::remove(err.c_str());
}

#endif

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

  // The longest text a setting file holds is 1024 bytes (512 kanji); a longer one is refused
  // before anything is saved, instead of making a file that cannot be read again.
  std::string longest;
  for (int i = 0; i < 512; ++i) longest += "番";
  for (const char* option : {"--prefix", "--suffix", "--delimiter"}) {
    ASSERT_EQ(Cli({option, longest, "--save-settings", settings}).status, 0) << option;
    EXPECT_EQ(Cli({"--settings", settings}).out, Cli({option, longest}).out) << option;
    std::remove(settings.c_str());
    CliRun refused = Cli({option, longest + "x", "--save-settings", settings});
    EXPECT_EQ(refused.status, 2) << option;
    EXPECT_EQ(refused.err,
              std::string("tallymint-cli: the text of ") + option +
                  " is 1025 bytes in code page 932; a setting file holds at most 1024\n");
    EXPECT_FALSE(std::filesystem::exists(settings)) << option;
  }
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
  EXPECT_EQ(settings.err, "tallymint-cli: " + missing +
                              ": ﾌｧｲﾙを開けません。(読出し): No such file or directory\n");
  EXPECT_EQ(Cli({"--preset", missing, "--slot", "1"}).status, 4);
#ifndef _WIN32
  // A file that opens but is none to read is named for what it is.
  EXPECT_NE(Cli({"--settings", testing::TempDir()}).err.find(": Is a directory\n"),
            std::string::npos);
  EXPECT_EQ(Cli({"--preset", "/dev/zero"}).err,
            "tallymint-cli: /dev/zero: ﾌｧｲﾙを開けません。(読出し): not a regular file\n");
#endif
  // A save names the system's reason once, on the same line, in the program's own locale.
  const CliRun unsaved = Cli({"--save-settings", "/nonexistent-dir/setting.dat"});
  EXPECT_EQ(unsaved.status, 4);
  const std::string saveLine =
      "tallymint-cli: /nonexistent-dir/setting.dat: ﾌｧｲﾙを開けません。(保存): ";
  EXPECT_TRUE(unsaved.err.starts_with(saveLine)) << unsaved.err;
  EXPECT_GT(unsaved.err.size(), saveLine.size() + 1) << unsaved.err;
  EXPECT_EQ(unsaved.err.find('\n'), unsaved.err.size() - 1) << unsaved.err;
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
    std::string err;  // the start of standard error's one line, after the file for status 4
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
    const std::string line = "tallymint-cli: " + (c.status == 4 ? path + ": " : "") + c.err;
    EXPECT_EQ(run.err.substr(0, line.size()), line) << path;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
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
  EXPECT_EQ(padded.err, "tallymint-cli: '桁埋め'-'桁数'設定異常です。\n");
  EXPECT_EQ(Cli({"--digits", "99", "--padding", "zero", "--count", "1"}).out,
            Spell("D" + std::string(99, '0') + "→↵"));
  CliRun unpadded = Cli({"--digits", "2147483647", "--count", "2"});
  EXPECT_EQ(unpadded.status, 0);
  EXPECT_EQ(unpadded.out, Spell("D0→↵D1→↵"));
}

TEST(CliFiles, StartTextInTheRadixOfTheSettingFile) {
  const std::string settings = TempPath("hex.dat");
  ASSERT_EQ(Cli({"--radix", "16", "--save-settings", settings}).status, 0);
  EXPECT_EQ(Cli({"--settings", settings, "--start", "ff", "--count", "1"}).out, Spell("DFF→↵"));
  EXPECT_EQ(Cli({"--settings", settings, "--start", "fg"}).status, 2);
  std::remove(settings.c_str());
}

#ifndef _WIN32
// The remembered panel of a program installed in a prefix, with a configuration folder of the
// test's own.
TEST(CliFiles, RememberedPanelLivesWhereTheWindowKeepsIt) {
  const std::string root = TempPath("remembered");
  const std::string bin = root + "/prefix/bin/";
  std::filesystem::create_directories(bin);
  std::filesystem::create_directories(root + "/prefix/share");
  std::filesystem::copy_file(TALLYMINT_CLI, bin + "tallymint-cli");
  const std::string config = "XDG_CONFIG_HOME=" + ShellQuote(root + "/config") + " ";
  auto run = [&](const std::vector<std::string>& args) {
    return CliInShell(config, bin + "tallymint-cli", args, "");
  };
  const std::string file = root + "/config/Tallymint/setting.dat";

  CliRun none = run({"--remembered"});
  EXPECT_EQ(none.status, 4);
  EXPECT_EQ(none.err,
            "tallymint-cli: " + file + ": ﾌｧｲﾙを開けません。(読出し): No such file or directory\n");

  CliRun saved = run({"--count", "2", "--prefix", "R", "--save-remembered"});
  EXPECT_EQ(saved.status, 0) << saved.err;
  EXPECT_EQ(saved.out, "");
  ASSERT_TRUE(std::filesystem::is_regular_file(file));
  // The same file the window reads, by the same rule and the same reader.
  setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
  EXPECT_EQ(RememberedSettingFolder(bin + "tallymint") + "setting.dat", file);
  PanelValues panel = DesignPanelValues();
  std::string message;
  ASSERT_EQ(storage::ReadSettingFile(file, panel, message), 1) << message;
  EXPECT_EQ(panel.Count, 2);

  EXPECT_EQ(run({"--remembered"}).out, Spell("R0→↵R1→↵"));
  EXPECT_EQ(run({"--count", "1", "--remembered"}).out, Spell("R0→↵"));
  std::filesystem::remove_all(root);
}

namespace {

// Reads a pipe as a program that splices would: the pages move on by reference into holding
// pipes, which are read only after the writer has gone on by several megabytes. A writer that
// reused a page handed to the pipe would change what the holding pipes show.
std::string ReadBySplicing(int source) {
  constexpr int kHolds = 8;
  int holds[kHolds][2];
  for (auto& hold : holds) {
    if (pipe(hold) != 0) return "pipe failed";
    fcntl(hold[1], F_SETPIPE_SZ, 1 << 20);
  }
  std::string text;
  bool ended = false;
  while (!ended) {
    for (auto& hold : holds) {
      while (!ended) {
        ssize_t moved = splice(source, nullptr, hold[1], nullptr, 1 << 20, SPLICE_F_NONBLOCK);
        if (moved == 0) ended = true;
        if (moved >= 0) continue;
        if (errno != EAGAIN) return "splice failed";
        // Either the holding pipe is full or the source has nothing yet.
        pollfd ready{source, POLLIN, 0};
        if (poll(&ready, 1, 0) == 1) break;  // full: on to the next
        poll(&ready, 1, -1);
      }
    }
    for (auto& hold : holds) {
      char buffer[65536];
      for (;;) {
        int waiting = 0;
        ioctl(hold[0], FIONREAD, &waiting);
        if (waiting == 0) break;
        ssize_t n = read(hold[0], buffer, sizeof buffer);
        if (n <= 0) break;
        text.append(buffer, static_cast<size_t>(n));
      }
    }
  }
  for (auto& hold : holds) {
    close(hold[0]);
    close(hold[1]);
  }
  return text;
}

}  // namespace

TEST(CliPipe, AReaderThatSplicesSeesEveryPageAsItWasWritten) {
  const std::vector<std::string> lists[] = {
      {"--count", "3000", "--sub-addresses", "999", "--padding", "zero", "--sub-padding",
       "--digits", "5"},
      // Made faster than a pipe takes it, so that the pages queue up to be handed over.
      {"--count", "4000000", "--plain"},
  };
  for (const std::vector<std::string>& args : lists) {
    const std::string file = TempPath("spliced.txt");
    ASSERT_EQ(CliInShell("", TALLYMINT_CLI, args, ">" + ShellQuote(file)).status, 0);
    std::ifstream written(file, std::ios::binary);
    const std::string expected{std::istreambuf_iterator<char>(written), {}};
    ASSERT_GT(expected.size(), size_t{30} << 20);

    int out[2];
    ASSERT_EQ(pipe(out), 0);
    pid_t child = fork();
    if (child == 0) {
      dup2(out[1], STDOUT_FILENO);
      close(out[0]);
      close(out[1]);
      ExecCli(args);
    }
    close(out[1]);
    const std::string spliced = ReadBySplicing(out[0]);
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << args[1];
    EXPECT_EQ(spliced.size(), expected.size()) << args[1];
    EXPECT_TRUE(spliced == expected)
        << "the spliced text differs from the written one, " << args[1];
    std::remove(file.c_str());
  }
}
#endif
