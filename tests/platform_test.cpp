#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
// After windows.h, which they need.
#include <knownfolders.h>
#include <shlobj.h>
#else
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>
#ifdef __linux__
#include <linux/fs.h>
#endif
#endif

#include "StorageFolder.h"
#include "platform/ConversionError.h"
#include "platform/FilePath.h"
#include "platform/IntegerText.h"
#include "platform/SettingLocation.h"
#include "toolkit/HandlerError.h"

namespace {

struct RadixCase {
  const char* text;
  int32_t oct;
  int32_t hex;
};

}  // namespace

TEST(ParseOctHex, EveryByteTakesAPositionAndNonDigitsCountAsZero) {
  const RadixCase cases[] = {
      {"17", 15, 0x17},
      {"19", 8, 0x19},  // 9 is no octal digit
      {"18", 8, 0x18},  // nor is 8, the first past 7
      {"1.5", 69, 0x105},
      {"-7", 7, 7},  // the sign is a leading 0
      {"ff", 0, 255},
      {"FF", 0, 255},
      {"1.F", 0100, 271},
      {"FFFFFFFF", 0, -1},
      {"100000000", 0100000000, 0},  // hexadecimal wraps modulo 2^32
      {"37777777777", -1, 0x77777777},
      {"40000000000", 0, 0x00000000},
      {"", 0, 0},
      // Double-byte characters: both bytes are 0, though the second of ア (83 41) looks like A.
      {"1\x83\x41", 0100, 0x100},
      {"\x82\x50"
       "7",
       7, 7},
  };
  for (const RadixCase& c : cases) {
    std::string text = c.text;
    EXPECT_EQ(ParseOct(text.data(), text.size()), c.oct) << text;
    EXPECT_EQ(ParseHex(text.data(), text.size()), c.hex) << text;
  }
}

TEST(DecimalConversion, StrictFailsWithTheMessageAndDefaultFallsBack) {
  for (auto [text, value] : {std::pair{"0", 0},
                             {"123", 123},
                             {"-5", -5},
                             {"007", 7},
                             {"2147483647", INT32_MAX},
                             {"-2147483648", INT32_MIN}}) {
    EXPECT_EQ(StrToInt(text), value) << text;
    EXPECT_EQ(StrToIntDef(text, 99), value) << text;
  }
  for (const char* text : {"", "-", "1.5", "2147483648", "-2147483649", " 1", "1 ", "abc", "12abc",
                           "0x10", "\x82\x4f"}) {
    EXPECT_THROW(StrToInt(text), ConversionError) << text;
    EXPECT_EQ(StrToIntDef(text, 99), 99) << text;
  }
  try {
    StrToInt("1.5");
    FAIL();
  } catch (const ConversionError& e) {
    EXPECT_STREQ(e.what(), "'1.5' は整数ではありません");
    EXPECT_EQ(e.Text(), "1.5");
  }
  try {
    StrToInt("\x82\x50");  // １, shown as Unicode in the message
    FAIL();
  } catch (const ConversionError& e) {
    EXPECT_STREQ(e.what(), "'１' は整数ではありません");
  }
}

TEST(HandlerErrorMessage, ShowsTheProgramsOwnTextsAndHidesADevelopersEnglish) {
  using namespace handler_error_text;
  const std::pair<std::exception_ptr, std::string> cases[] = {
      {std::make_exception_ptr(ConversionError("x")), "'x' は整数ではありません"},
      {std::make_exception_ptr(HandlerFailure("ｸﾘｯﾌﾟﾎﾞｰﾄﾞを開けません")), "ｸﾘｯﾌﾟﾎﾞｰﾄﾞを開けません"},
      {std::make_exception_ptr(std::bad_alloc()), kOutOfMemory},
      {std::make_exception_ptr(std::runtime_error("a developer's words")), kUnexpected},
      {std::make_exception_ptr(42), kUnexpected},
  };
  for (const auto& [error, shown] : cases) EXPECT_EQ(HandlerErrorMessage(error), shown);
}

// The box ends what it shows with a full stop, once: a message that ends its own sentence in
// Japanese gets none after it.
TEST(ErrorBoxText, AddsTheFullStopOnlyWhereNoSentenceEnds) {
  const std::pair<std::string, std::string> cases[] = {
      {"'x' は整数ではありません", "'x' は整数ではありません."},
      {"ｸﾘｯﾌﾟﾎﾞｰﾄﾞを開けません。", "ｸﾘｯﾌﾟﾎﾞｰﾄﾞを開けません。"},
      {"", "."},
  };
  for (const auto& [message, shown] : cases) EXPECT_EQ(ErrorBoxText(message), shown);
}

TEST(IntegerWriters, WriteTheThirtyTwoBitPattern) {
  EXPECT_EQ(IntToStr(-1), "-1");
  EXPECT_EQ(IntToOct(-1), "37777777777");
  EXPECT_EQ(IntToHex(-1), "FFFFFFFF");
  EXPECT_EQ(IntToOct(300), "454");
  EXPECT_EQ(IntToHex(255), "FF");
  EXPECT_EQ(IntToHex(0), "0");
  EXPECT_EQ(IntToStr(INT32_MIN), "-2147483648");
}

TEST(StartNoFromText, ReadsEachRadixAndMarksTheEmptyField) {
  for (int radix : {0, 1, 2}) EXPECT_EQ(StartNoFromText("", radix, 5), -1);
  EXPECT_EQ(StartNoFromText("-", 1, 5), -1);  // typing a negative number has begun
  EXPECT_EQ(StartNoFromText("-1", 1, 5), -1);
  EXPECT_EQ(StartNoFromText("454", 0, 5), 300);
  EXPECT_EQ(StartNoFromText("12C", 2, 5), 300);
  EXPECT_EQ(StartNoFromText("300", 1, 5), 300);
  EXPECT_EQ(StartNoFromText("300", -1, 5), 5);  // no radix selected: unchanged
  EXPECT_THROW(StartNoFromText("1.5", 1, 5), ConversionError);
  // Written back in each radix, -1 reads as -1 again.
  EXPECT_EQ(StartNoFromText(IntToOct(-1), 0, 5), -1);
  EXPECT_EQ(StartNoFromText(IntToHex(-1), 2, 5), -1);
}

#ifndef _WIN32  // where a POSIX system keeps its configuration

namespace {

// A scratch tree with a configuration folder of its own, so the user's real one is never seen.
class SettingLocationTest : public StorageFolder {
 protected:
  void SetUp() override {
    StorageFolder::SetUp();
    config_ = PathOf("config");
    setenv("XDG_CONFIG_HOME", config_.c_str(), 1);
  }
  std::string Folder(const std::string& name) {
    std::filesystem::create_directories(PathOf(name));
    return PathOf(name) + "/";
  }
  std::string config_;
};

}  // namespace

TEST_F(SettingLocationTest, BesideTheProgramUnlessItRunsInstalled) {
  // A build tree or a portable copy keeps the file beside the program.
  const std::string own = Folder("portable");
  EXPECT_EQ(RememberedSettingFolder(own + "tallymint"), own);
  // A folder named bin is not enough: only one beside a share folder is an installation.
  const std::string lone = Folder("tools/bin");
  EXPECT_EQ(RememberedSettingFolder(lone + "tallymint"), lone);
  Folder("prefix/share");
  const std::string installed = Folder("prefix/bin");
  EXPECT_EQ(RememberedSettingFolder(installed + "tallymint-cli"), config_ + "/Tallymint/");
  EXPECT_TRUE(std::filesystem::is_directory(config_ + "/Tallymint"));
  // Without XDG_CONFIG_HOME (or with a relative one, which does not count) it is ~/.config.
  setenv("XDG_CONFIG_HOME", "relative", 1);
  setenv("HOME", PathOf("home").c_str(), 1);
  EXPECT_EQ(RememberedSettingFolder(installed + "tallymint"),
            PathOf("home") + "/.config/Tallymint/");
  // A configuration folder that cannot be made never sends an installed program's file into
  // the shared bin folder (a file in its place, a name too long).
  WriteBytes(PathOf("blocker"), "");
  for (const std::string& config : {PathOf("blocker"), PathOf(std::string(300, 'x'))}) {
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    EXPECT_EQ(RememberedSettingFolder(installed + "tallymint-cli"), config + "/Tallymint/");
  }
}

namespace {

// A folder that this user cannot write: without the right to write for a user, immutable for
// root, whom no permission stops. False where neither can be had.
bool ProtectFolder(const std::string& folder, bool on) {
  if (geteuid() != 0) {
    std::filesystem::permissions(
        folder, std::filesystem::perms::owner_write,
        on ? std::filesystem::perm_options::remove : std::filesystem::perm_options::add);
    return true;
  }
#ifdef __linux__
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return false;
  int flags = 0;
  bool done = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
  done = done && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  close(fd);
  return done;
#else
  return false;
#endif
}

}  // namespace

// A write-protected stick or a read-only share: what it holds is read, what changes is written
// to the user's configuration folder, and read from there afterwards.
TEST_F(SettingLocationTest, AFolderThatCannotBeWrittenIsReadUntilTheUsersFolderHoldsAFile) {
  const std::string own = Folder("readonly");
  const std::string config = config_ + "/Tallymint/";
  if (!ProtectFolder(own, true)) GTEST_SKIP() << "no folder can be made read-only here";
  EXPECT_EQ(RememberedSettingFolder(own + "tallymint"), config);
  EXPECT_EQ(RememberedSettingToRead(own + "tallymint"), config + "setting.dat");
  ProtectFolder(own, false);
  WriteBytes(own + "setting.dat", "");
  ProtectFolder(own, true);
  EXPECT_EQ(RememberedSettingFolder(own + "tallymint"), config);
  EXPECT_EQ(RememberedSettingToRead(own + "tallymint"), own + "setting.dat");
  WriteBytes(config + "setting.dat", "");
  EXPECT_EQ(RememberedSettingToRead(own + "tallymint"), config + "setting.dat");
  ProtectFolder(own, false);
  // A folder that can be written keeps its own file.
  EXPECT_EQ(RememberedSettingToRead(own + "tallymint"), own + "setting.dat");
}

#endif

#ifdef _WIN32

namespace {

std::string RoamingFolder() {
  wchar_t* path = nullptr;
  EXPECT_EQ(SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &path), S_OK);
  const std::filesystem::path folder(path);
  CoTaskMemFree(path);
  return folder.string() + "\\Tallymint\\";
}

// %APPDATA% as a parent process may have set it, for the test's time.
class ApplicationDataVariable {
 public:
  explicit ApplicationDataVariable(const std::wstring& value) {
    const DWORD length = GetEnvironmentVariableW(L"APPDATA", saved_, 4096);
    had_ = length > 0 && length < 4096;
    SetEnvironmentVariableW(L"APPDATA", value.c_str());
  }
  ~ApplicationDataVariable() { SetEnvironmentVariableW(L"APPDATA", had_ ? saved_ : nullptr); }

 private:
  wchar_t saved_[4096];
  bool had_;
};

}  // namespace

// Windows lets _waccess pass for every folder; the folder chosen must take a file for real.
// Through Wine's drive of the root, the system's kernel folder is such a folder.
TEST_F(StorageFolder, AnExeFolderThatTakesNoFileUsesApplicationData) {
  const std::string exeFolder = "Z:\\sys\\kernel\\";
  const HANDLE probe = CreateFileW(NativePath(exeFolder + "probe").c_str(), GENERIC_WRITE | DELETE,
                                   0, nullptr, CREATE_NEW, FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (probe != INVALID_HANDLE_VALUE) CloseHandle(probe);
  if (probe != INVALID_HANDLE_VALUE || !std::filesystem::is_directory(NativePath(exeFolder))) {
    GTEST_SKIP() << "no folder here that exists and takes no file";
  }
  ApplicationDataVariable elsewhere(NativePath(PathOf("appdata")).wstring());
  EXPECT_EQ(RememberedSettingFolder(exeFolder + "tallymint.exe"), RoamingFolder());
  EXPECT_FALSE(std::filesystem::exists(NativePath(PathOf("appdata"))));
}

// The installer's folder (%LOCALAPPDATA%\Programs\Tallymint) can be written by its user, yet its
// setting.dat belongs in the roaming folder, where it follows the user and outlives an uninstall.
TEST_F(StorageFolder, AnInstalledProgramKeepsItsFileInTheRoamingFolder) {
  const std::string exeFolder = PathOf("Tallymint") + "\\";
  std::filesystem::create_directory(NativePath(exeFolder));
  WriteBytes(exeFolder + "setting.dat", "");
  EXPECT_EQ(RememberedSettingFolder(exeFolder + "tallymint.exe"), exeFolder);
  WriteBytes(exeFolder + "uninstall.exe", "");
  ApplicationDataVariable elsewhere(NativePath(PathOf("appdata")).wstring());
  EXPECT_EQ(RememberedSettingFolder(exeFolder + "tallymint-cli.exe"), RoamingFolder());
  // A file left beside an installed program is not the user's.
  EXPECT_EQ(RememberedSettingToRead(exeFolder + "tallymint.exe"), RoamingFolder() + "setting.dat");
}

#endif

TEST(ExecutablePath, NamesTheRunningProgram) {
  const std::string path = ExecutablePath();
  ASSERT_FALSE(path.empty());
  EXPECT_TRUE(NativePath(path).is_absolute()) << path;
  EXPECT_TRUE(std::filesystem::is_regular_file(NativePath(path))) << path;
}

TEST(AbsolutePath, NamesATypedFileFromTheRootAndLeavesAWholePathAsItIs) {
  const std::u8string here = std::filesystem::current_path().u8string();
  const std::string folder(here.begin(), here.end());
#ifdef _WIN32
  const std::string whole = "C:\\presets\\a.tlyp";
  const char separator = '\\';
#else
  const std::string whole = "/presets/a.tlyp";
  const char separator = '/';
#endif
  const std::pair<std::string, std::string> cases[] = {
      {"a.tlyp", folder + separator + "a.tlyp"},
      {"設定.tlyp", folder + separator + "設定.tlyp"},
      {whole, whole},
  };
  for (const auto& [typed, expected] : cases) EXPECT_EQ(AbsolutePath(typed), expected) << typed;
}
