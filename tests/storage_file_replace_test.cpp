#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <thread>

#include "StorageFolder.h"
#include "platform/AtomicFile.h"
#include "platform/FilePath.h"

#ifdef _WIN32
#include <process.h>
#include <windows.h>
#define getpid _getpid
#else
#include <sys/stat.h>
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
  const std::string pid = std::to_string(getpid());
  WriteBytes(path, "old");
  WriteBytes(path + ".tmp", "someone's own file");
  // Names a save of this process could pick for its temporary file.
  std::filesystem::create_directory(path + ".tmp" + pid + "-0");
  WriteBytes(path + ".tmp" + pid + "-1", "another");
  EXPECT_EQ(ReplaceFileContent(path, "new"), FileReplaceResult::kReplaced);
  EXPECT_EQ(ReadBytes(path), "new");
  EXPECT_EQ(ReadBytes(path + ".tmp"), "someone's own file");
  EXPECT_TRUE(std::filesystem::is_directory(path + ".tmp" + pid + "-0"));
  EXPECT_EQ(ReadBytes(path + ".tmp" + pid + "-1"), "another");
  EXPECT_EQ(EntryCount(), 4u);
}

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
#ifndef _WIN32
  EXPECT_EQ(replacedFirst + replacedSecond, 80);
#endif
  EXPECT_EQ(EntryCount(), 1u);
}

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

}  // namespace
