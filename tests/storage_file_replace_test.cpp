#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "StorageFolder.h"
#include "platform/AtomicFile.h"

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

}  // namespace
