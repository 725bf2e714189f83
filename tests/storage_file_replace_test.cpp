#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "StorageFolder.h"
#include "platform/AtomicFile.h"
#include "platform/FileSystem.h"

namespace {

using FileReplace = StorageFolder;

TEST_F(FileReplace, ReplacesWholeAndKeepsPermissions) {
  const std::string path = PathOf("file");
  WriteBytes(path, "old content that is longer");
  chmod(path.c_str(), 0640);
  EXPECT_EQ(ReplaceFileContent(path, "new"), FileReplaceResult::kReplaced);
  EXPECT_EQ(ReadBytes(path), "new");
  struct stat status;
  ASSERT_EQ(stat(path.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0640u);
  EXPECT_EQ(EntryCount(), 1u);
}

TEST_F(FileReplace, ALinkKeepsPointingAtTheReplacedFile) {
  const std::string target = PathOf("target"), link = PathOf("link");
  WriteBytes(target, "old");
  ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
  EXPECT_EQ(ReplaceFileContent(link, "new"), FileReplaceResult::kReplaced);
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(ReadBytes(target), "new");
}

TEST_F(FileReplace, RefusesWhatCouldNotBeOpenedForWriting) {
  std::filesystem::create_directory(PathOf("folder"));
  EXPECT_EQ(ReplaceFileContent(PathOf("folder"), "x"), FileReplaceResult::kCannotOpen);
  EXPECT_EQ(ReplaceFileContent("/dev/null", "x"), FileReplaceResult::kCannotOpen);
  EXPECT_TRUE(std::filesystem::is_directory(PathOf("folder")));

  if (geteuid() == 0) GTEST_SKIP() << "root writes to write-protected files";
  const std::string locked = PathOf("locked");
  WriteBytes(locked, "kept");
  chmod(locked.c_str(), 0444);
  EXPECT_EQ(ReplaceFileContent(locked, "x"), FileReplaceResult::kCannotOpen);
  EXPECT_EQ(ReadBytes(locked), "kept");
}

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
  chmod(path.c_str(), 0604);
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

}  // namespace
