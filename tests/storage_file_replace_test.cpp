#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "ProgramRun.h"
#include "StorageFolder.h"
#include "platform/AtomicFile.h"
#include "platform/FilePath.h"
#include "platform/FileSystem.h"

#ifdef _WIN32
#include <process.h>
#include <windows.h>
#define getpid _getpid
#else
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

using FileReplace = StorageFolder;

TEST_F(FileReplace, ReplacesWholeAndKeepsPermissions) {
  const std::string path = PathOf("file");
  WriteBytes(path, "old content that is longer");
#ifndef _WIN32
  chmod(path.c_str(), 0640);
#endif
  EXPECT_EQ(ReplaceFileContent(path, "new"), FileReplaceResult::kReplaced);
  EXPECT_EQ(ReadBytes(path), "new");
#ifndef _WIN32
  struct stat status;
  ASSERT_EQ(stat(path.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0640u);
#endif
  EXPECT_EQ(EntryCount(), 1u);
  // A new file is made as well.
  EXPECT_EQ(ReplaceFileContent(PathOf("new"), std::string("a\0b", 3)),
            FileReplaceResult::kReplaced);
  EXPECT_EQ(ReadBytes(PathOf("new")), std::string("a\0b", 3));
}

TEST_F(FileReplace, ALinkKeepsPointingAtTheReplacedFile) {
  const std::string target = PathOf("target"), link = PathOf("link");
  WriteBytes(target, "old");
#ifdef _WIN32
  // The C++ library has no links on Windows; Windows itself lets a developer make them.
  if (!CreateSymbolicLinkW(NativePath(link).c_str(), NativePath(target).c_str(),
                           SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE)) {
    GTEST_SKIP() << "no symbolic links here: error " << GetLastError();
  }
  // Wine 8 answers success and makes nothing.
  const DWORD attributes = GetFileAttributesW(NativePath(link).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
    GTEST_SKIP() << "no symbolic link was made";
  }
  EXPECT_EQ(ReplaceFileContent(link, "new"), FileReplaceResult::kReplaced);
  EXPECT_NE(GetFileAttributesW(NativePath(link).c_str()) & FILE_ATTRIBUTE_REPARSE_POINT, 0u);
#else
  ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
  EXPECT_EQ(ReplaceFileContent(link, "new"), FileReplaceResult::kReplaced);
  EXPECT_TRUE(std::filesystem::is_symlink(link));
#endif
  EXPECT_EQ(ReadBytes(target), "new");
  EXPECT_EQ(EntryCount(), 2u);
}

TEST_F(FileReplace, RefusesWhatCouldNotBeOpenedForWriting) {
  std::filesystem::create_directory(PathOf("folder"));
  EXPECT_EQ(ReplaceFileContent(PathOf("folder"), "x"), FileReplaceResult::kCannotOpen);
  EXPECT_TRUE(std::filesystem::is_directory(PathOf("folder")));
  // Devices are no disk files: refused at open, not failed as a write.
#ifdef _WIN32
  for (const char* device : {"NUL", "nul", "CON"}) {
#else
  for (const char* device : {"/dev/null"}) {
#endif
    EXPECT_EQ(ReplaceFileContent(device, "x"), FileReplaceResult::kCannotOpen) << device;
  }
  EXPECT_EQ(ReplaceFileContent(PathOf("none/file"), "x"), FileReplaceResult::kCannotOpen);
  EXPECT_EQ(EntryCount(), 1u);

#ifndef _WIN32
  if (geteuid() == 0) GTEST_SKIP() << "root writes to write-protected files";
#endif
  const std::string locked = PathOf("locked");
  WriteBytes(locked, "kept");
  std::filesystem::permissions(locked,
                               std::filesystem::perms::owner_write |
                                   std::filesystem::perms::group_write |
                                   std::filesystem::perms::others_write,
                               std::filesystem::perm_options::remove);
  EXPECT_EQ(ReplaceFileContent(locked, "x"), FileReplaceResult::kCannotOpen);
  EXPECT_EQ(ReadBytes(locked), "kept");
  std::filesystem::permissions(locked, std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::add);
}

TEST_F(FileReplace, NamesBesideTheTargetAreLeftAlone) {
  const std::string path = PathOf("setting.dat");
  const std::string taken = path + ".tmp" + std::to_string(getpid()) + "-0";
  WriteBytes(path, "old");
  WriteBytes(path + ".tmp", "someone's own file");
  // A folder of the name the save would take first for its temporary file.
  std::filesystem::create_directory(taken);
  EXPECT_EQ(ReplaceFileContent(path, "new"), FileReplaceResult::kReplaced);
  EXPECT_EQ(ReadBytes(path), "new");
  EXPECT_EQ(ReadBytes(path + ".tmp"), "someone's own file");
  EXPECT_TRUE(std::filesystem::is_directory(taken));
  EXPECT_EQ(EntryCount(), 3u);
}

#ifdef _WIN32
// A killed save runs in this very program: with TALLYMINT_SAVE_FOREVER set it only saves that
// file, over and over, until it is killed.
const bool kSavesForever = [] {
  if (const char* path = std::getenv("TALLYMINT_SAVE_FOREVER")) {
    const std::string content(8 << 20, 'x');
    for (;;) ReplaceFileContent(path, content);
  }
  return false;
}();

TEST_F(FileReplace, KilledSavesLeaveNothingBehind) {
  const std::string path = PathOf("setting.dat");
  wchar_t program[MAX_PATH];
  ASSERT_GT(GetModuleFileNameW(nullptr, program, MAX_PATH), 0u);
  SetEnvironmentVariableW(L"TALLYMINT_SAVE_FOREVER", NativePath(path).c_str());
  for (int round = 0; round < 10; ++round) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION saver{};
    ASSERT_TRUE(StartProcess(program, nullptr, FALSE, startup, saver));
    Sleep(static_cast<DWORD>(150 + round * 50));
    TerminateProcess(saver.hProcess, 1);
    WaitForSingleObject(saver.hProcess, INFINITE);
    CloseHandle(saver.hProcess);
    CloseHandle(saver.hThread);
  }
  SetEnvironmentVariableW(L"TALLYMINT_SAVE_FOREVER", nullptr);
  EXPECT_FALSE(kSavesForever);
  // What a save of this process or another name may have: left alone.
  const std::string kept[] = {path + ".tmp" + std::to_string(getpid()) + "-7", path + ".tmpnotes",
                              PathOf("other.tmp1-0")};
  for (const std::string& name : kept) WriteBytes(name, "mine");
  EXPECT_EQ(ReplaceFileContent(path, "last"), FileReplaceResult::kReplaced);
  EXPECT_EQ(ReadBytes(path), "last");
  for (const std::string& name : kept) EXPECT_TRUE(std::filesystem::exists(name)) << name;
  EXPECT_EQ(EntryCount(), 1u + std::size(kept));
}

// Two saves at once, as two windows closing together make (threads stand in for them: this
// body keeps no state between saves).
TEST_F(FileReplace, TwoSavesAtOnceEachWriteAWholeFile) {
  const std::string path = PathOf("setting.dat");
  const std::string first(100000, 'a'), second(50000, 'b');
  auto save = [&](const std::string& content, int& replaced) {
    for (int i = 0; i < 40; ++i) {
      const FileReplaceResult result = ReplaceFileContent(path, content);
      // Windows may refuse a replace while the other one holds the file: then nothing changed.
      EXPECT_NE(result, FileReplaceResult::kCannotOpen);
      replaced += result == FileReplaceResult::kReplaced;
    }
  };
  int replacedFirst = 0, replacedSecond = 0;
  std::thread one(save, std::cref(first), std::ref(replacedFirst));
  std::thread two(save, std::cref(second), std::ref(replacedSecond));
  one.join();
  two.join();
  const std::string content = ReadBytes(path);
  EXPECT_TRUE(content == first || content == second) << content.size();
  EXPECT_GT(replacedFirst + replacedSecond, 0);
  EXPECT_EQ(EntryCount(), 1u);
}
#endif

TEST_F(FileReplace, AWriteThatFailsKeepsTheOldFileAndLeavesNothing) {
  const std::string path = PathOf("file");
  WriteBytes(path, "old");
  {
    FailingWrites failing(10);
    EXPECT_EQ(ReplaceFileContent(path, std::string(100, 'x')), FileReplaceResult::kWriteFailed);
  }
  EXPECT_EQ(ReadBytes(path), "old");
  EXPECT_EQ(EntryCount(), 1u);
}

#ifndef _WIN32  // processes, users and links as POSIX has them

// Runs `body` in a child process as a user who may not write the test folder (root becomes
// nobody; anyone else finds the folder write-protected) and returns its exit status.
template <typename Body>
int AsUserWithoutTheFolder(const std::filesystem::path& folder, Body body) {
  chmod(folder.c_str(), geteuid() == 0 ? 0755 : 0555);
  const pid_t child = fork();
  if (child == 0) {
    if (geteuid() == 0 && setuid(65534) != 0) _exit(99);
    if (access(folder.c_str(), W_OK) == 0) _exit(98);
    _exit(body());
  }
  int status = -1;
  waitpid(child, &status, 0);
  chmod(folder.c_str(), 0700);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(FileReplace, WritesInPlaceWhereNoTemporaryFileCanBeMade) {
  const std::string path = PathOf("setting.dat"), missing = PathOf("missing");
  WriteBytes(path, "old content that is longer than the new one");
  chmod(path.c_str(), 0666);
  const int status = AsUserWithoutTheFolder(folder_, [&] {
    if (ReplaceFileContent(path, "new") != FileReplaceResult::kReplaced) return 1;
    if (ReplaceFileContent(path, std::string(100000, 'n')) != FileReplaceResult::kReplaced)
      return 2;
    if (ReplaceFileContent(path, "short") != FileReplaceResult::kReplaced) return 3;
    // Nothing to write in place: a new file needs the folder.
    return ReplaceFileContent(missing, "x") == FileReplaceResult::kCannotOpen ? 0 : 4;
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(ReadBytes(path), "short");
  EXPECT_EQ(EntryCount(), 1u);
}

TEST_F(FileReplace, ADanglingLinkGetsItsFile) {
  const std::string link = PathOf("setting.dat");
  std::filesystem::create_directory(PathOf("elsewhere"));
  ASSERT_EQ(symlink("elsewhere/setting.dat", link.c_str()), 0);
  EXPECT_EQ(ReplaceFileContent(link, "new"), FileReplaceResult::kReplaced);
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(ReadBytes(PathOf("elsewhere/setting.dat")), "new");
  EXPECT_EQ(LinkTarget(link), PathOf("elsewhere/setting.dat"));
}

TEST_F(FileReplace, KeepsTheOwnerOfAnotherUsersFile) {
  if (geteuid() != 0) GTEST_SKIP() << "only root saves over another user's file";
  const std::string path = PathOf("file");
  WriteBytes(path, "old");
  ASSERT_EQ(chown(path.c_str(), 65534, 65534), 0);
  // Set-user-ID and set-group-ID are not given back with the other user as owner.
  chmod(path.c_str(), 06604);
  EXPECT_EQ(ReplaceFileContent(path, "new"), FileReplaceResult::kReplaced);
  struct stat status;
  ASSERT_EQ(stat(path.c_str(), &status), 0);
  EXPECT_EQ(status.st_uid, 65534u);
  EXPECT_EQ(status.st_gid, 65534u);
  EXPECT_EQ(status.st_mode & 07777, 0604u);
}

// Saves killed at any moment leave nothing that the next save does not remove; a temporary
// file of a process that still runs is left to it.
TEST_F(FileReplace, KilledSavesLeaveNothingBehind) {
  const std::string path = PathOf("file");
  const std::string content(8 << 20, 'x');
  for (int round = 0; round < 20; ++round) {
    const pid_t child = fork();
    if (child == 0) {
      for (;;) ReplaceFileContent(path, content);
    }
    usleep(static_cast<useconds_t>(2000 + round * 1500));
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
  }
  const pid_t gone = fork();
  if (gone == 0) _exit(0);
  waitpid(gone, nullptr, 0);
  const std::string stale[] = {path + ".tmp" + std::to_string(gone) + "-0",
                               path + ".tmp" + std::to_string(getpid()) + "-7"};
  const std::string kept[] = {path + ".tmp" + std::to_string(getppid()) + "-0", path + ".tmpnotes",
                              PathOf("other.tmp1-0")};
  for (const std::string& name : stale) WriteBytes(name, "left");
  for (const std::string& name : kept) WriteBytes(name, "mine");
  EXPECT_EQ(ReplaceFileContent(path, "last"), FileReplaceResult::kReplaced);
  EXPECT_EQ(ReadBytes(path), "last");
  for (const std::string& name : stale) EXPECT_FALSE(std::filesystem::exists(name)) << name;
  for (const std::string& name : kept) EXPECT_TRUE(std::filesystem::exists(name)) << name;
  EXPECT_EQ(EntryCount(), 1u + std::size(kept));
}

#endif

}  // namespace
