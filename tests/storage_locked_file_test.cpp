// A file that cannot be opened or read is not a damaged one: the readers tell the two apart, so
// the window leaves the first alone and sets only the second aside. And a save keeps the names a
// file has.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "StorageFolder.h"
#include "model/PanelValues.h"
#include "model/SettingState.h"
#include "platform/AtomicFile.h"
#include "platform/FilePath.h"
#include "storage/PresetFile.h"
#include "storage/SettingFile.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

const std::string kGoodFile =
    "StayOnTop: 0\r\nAckMsg: 1\r\nDataHorz: 0\r\nReturnCount: 0\r\nVertHorzInverse: 0\r\n"
    "Radix: 1\r\nStart_No: 0\r\nCount: 25\r\nIncrement: 1\r\nPrefix: 1\r\nPrefix_Str: D\r\n"
    "Suffix: 0\r\nSuffix_Str: NULL\r\nPadding: 0\r\nDigits: 3\r\nSubAdd_Enable: 0\r\n"
    "SubAdd_Padding: 0\r\nSubAdd_Delimiter: .\r\nSubAdd_Count: 16\r\n"
    "SubAdd_Delimter_Tab: 0\r\nSubAdd_Only_Top: 0\r\nSubAdd_Radix: 1\r\n";

using LockedFile = StorageFolder;

// Whatever keeps the file from being read while a case runs; released at its end.
using Hold = std::shared_ptr<void>;

#ifdef _WIN32
Hold HoldOpen(const std::string& path, DWORD share) {
  const HANDLE file = CreateFileW(NativePath(path).c_str(), GENERIC_READ | GENERIC_WRITE, share,
                                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  EXPECT_NE(file, INVALID_HANDLE_VALUE) << GetLastError();
  return Hold(file, [](void* handle) { CloseHandle(handle); });
}
#endif

struct ReadCase {
  const char* name;
  std::string content;
  // Makes the file unreadable, where the case needs it, and gives the path to read.
  std::function<Hold(const std::string& path)> hold;
  bool unreadable;  // else damaged, or (with no message) read
  std::string message;
};

// Each reader over each case: what it reports, and that the file is still there as it was.
TEST_F(LockedFile, ReadersTellAFileTheyCannotReadFromADamagedOne) {
  const std::string cannotOpen = "ﾌｧｲﾙを開けません。(読出し)\n -> ";
  std::vector<ReadCase> cases = {
      {"good", kGoodFile, nullptr, false, ""},
      {"damaged", "Bogus: 1\r\n", nullptr, false, "ﾃﾞｰﾀﾌｧｲﾙ異常です。->Bogus:"},
      {"empty", "", nullptr, false, "'最前面'ﾊﾟﾗﾒｰﾀ読出異常です。"},
#ifdef _WIN32
      {"held without sharing", kGoodFile, [](const std::string& path) { return HoldOpen(path, 0); },
       true, cannotOpen},
#endif
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = PathOf("setting.dat");
    WriteBytes(path, c.content);
    Hold hold = c.hold ? c.hold(path) : nullptr;
    PanelValues panel = DesignPanelValues();
    std::string message;
    storage::ReadFailure failure;
    const int result = storage::ReadSettingFile(path, panel, message, &failure);
    EXPECT_EQ(result, c.message.empty() ? 1 : -1);
    EXPECT_EQ(message, c.unreadable ? c.message + path : c.message);
    EXPECT_EQ(failure.unreadable, c.unreadable);
    // The system says why; the message itself stays the program's own.
    EXPECT_EQ(failure.reason.empty(), !c.unreadable) << failure.reason;
    if (!c.unreadable) continue;
    // The preset reader keeps the same rule.
    storage::PresetSlots slots;
    failure = {};
    EXPECT_EQ(storage::ReadPresetFile(path, slots, message, &failure), -1);
    EXPECT_TRUE(failure.unreadable);
    hold.reset();
    EXPECT_EQ(ReadBytes(path), c.content);
  }
}

#ifdef _WIN32
// A part of the file locked by another handle: it opens, and the read fails.
TEST_F(LockedFile, APartLockedIsNotDamage) {
  const std::string path = PathOf("setting.dat");
  WriteBytes(path, kGoodFile);
  Hold file = HoldOpen(path, FILE_SHARE_READ | FILE_SHARE_WRITE);
  OVERLAPPED at{};
  ASSERT_TRUE(
      LockFileEx(file.get(), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 4096, 0, &at));
  {
    Hold other = HoldOpen(path, FILE_SHARE_READ | FILE_SHARE_WRITE);
    char byte;
    DWORD read = 0;
    if (ReadFile(other.get(), &byte, 1, &read, nullptr)) {
      GTEST_SKIP() << "this system lets the process's other handles read a part it locked";
    }
  }
  PanelValues panel = DesignPanelValues();
  std::string message;
  storage::ReadFailure failure;
  EXPECT_EQ(storage::ReadSettingFile(path, panel, message, &failure), -1);
  EXPECT_EQ(message, "ﾌｧｲﾙを開けません。(読出し)\n -> " + path);
  EXPECT_TRUE(failure.unreadable);
  EXPECT_FALSE(failure.reason.empty());
}
#else
// A file that opens and fails at the first read, as a locked part of a file does on Windows:
// the process's own memory, which reads nothing at offset 0. Root cannot read it either.
TEST_F(LockedFile, AReadErrorIsNotDamage) {
  PanelValues panel = DesignPanelValues();
  std::string message;
  storage::ReadFailure failure;
  EXPECT_EQ(storage::ReadSettingFile("/proc/self/mem", panel, message, &failure), -1);
  EXPECT_EQ(message, "ﾌｧｲﾙを開けません。(読出し)\n -> /proc/self/mem");
  EXPECT_TRUE(failure.unreadable);
  EXPECT_EQ(failure.reason, std::strerror(EIO));
  EXPECT_EQ(panel, DesignPanelValues());
}

// Root reads a file of mode 000; scripts/test runs this again as an unprivileged user.
TEST_F(LockedFile, AFileWithoutReadPermissionIsNotDamage) {
  if (geteuid() == 0)
    GTEST_SKIP() << "root reads a file of mode 000: the unprivileged run checks it";
  const std::string path = PathOf("setting.dat");
  WriteBytes(path, kGoodFile);
  ASSERT_EQ(chmod(path.c_str(), 0), 0);
  PanelValues panel = DesignPanelValues();
  std::string message;
  storage::ReadFailure failure;
  EXPECT_EQ(storage::ReadSettingFile(path, panel, message, &failure), -1);
  EXPECT_TRUE(failure.unreadable);
  EXPECT_EQ(failure.reason, std::strerror(EACCES));
  chmod(path.c_str(), 0600);
  EXPECT_EQ(ReadBytes(path), kGoodFile);
}
#endif

// A save through one name of a file with two keeps them one file, on both systems.
TEST_F(LockedFile, ASaveKeepsAHardLink) {
  const std::string path = PathOf("setting.dat"), other = PathOf("other.dat");
  WriteBytes(path, kGoodFile);
#ifdef _WIN32
  if (!CreateHardLinkW(NativePath(other).c_str(), NativePath(path).c_str(), nullptr)) {
    GTEST_SKIP() << "no hard links here: error " << GetLastError();
  }
#else
  ASSERT_EQ(link(path.c_str(), other.c_str()), 0) << std::strerror(errno);
#endif
  for (const std::string& content : {std::string("shorter\r\n"), std::string(5000, 'x')}) {
    EXPECT_EQ(ReplaceFileContent(path, content), FileReplaceResult::kReplaced);
    EXPECT_EQ(ReadBytes(path), content);
    EXPECT_EQ(ReadBytes(other), content);
  }
  EXPECT_EQ(EntryCount(), 2u);
}

}  // namespace
