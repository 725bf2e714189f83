#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "platform/FileWrite.h"
#include "platform/SystemError.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#endif

// Replaces the first `from` at or after `start` in a test file's text.
inline void ReplaceFirst(std::string& text, const std::string& from, const std::string& to,
                         size_t start = 0) {
  const size_t at = text.find(from, start);
  ASSERT_NE(at, std::string::npos) << from;
  text.replace(at, from.size(), to);
}

// A fresh folder per file-format test, removed afterwards, with raw byte access to its files.
class StorageFolder : public testing::Test {
 protected:
  void SetUp() override {
    // ctest runs tests side by side: each takes a folder of a new name.
    std::random_device random;
    for (int attempt = 0; attempt < 100 && folder_.empty(); ++attempt) {
      const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) /
                                           ("tallymint_storage_" + std::to_string(random()));
      if (std::filesystem::create_directory(folder)) folder_ = folder;
    }
    ASSERT_FALSE(folder_.empty());
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  std::string PathOf(const std::string& name) const { return (folder_ / name).string(); }

  void WriteBytes(const std::string& path, const std::string& bytes) const {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  std::string ReadBytes(const std::string& path) const {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // How many entries the folder holds: a failed save leaves no temporary file behind.
  size_t EntryCount() const {
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(folder_),
                                             std::filesystem::directory_iterator()));
  }

  std::filesystem::path folder_;
};

// Makes every file write of this process fail once `bytes` more have been written, as on a full
// disk, so that a write fails after its file was opened. Undone when it goes out of scope.
class FailingWrites {
 public:
  explicit FailingWrites(size_t bytes) { FailWritesAfter(bytes); }
  ~FailingWrites() { FailWritesAfter(kWritesNeverFail); }
};

// A failed save's message: its first words and the path, then the system's reason.
inline std::string SaveFailure(const std::string& words, const std::string& path,
                               const std::string& reason) {
  return words + "\n -> " + path + "\n (" + reason + ")";
}

// The system's words for the full disk of FailingWrites, and for a folder that is not there, in
// the language the system speaks when they are asked for.
#ifdef _WIN32
inline std::string FullDisk() {
  return SystemErrorText(ERROR_DISK_FULL);
}
inline std::string NoFolder() {
  return SystemErrorText(ERROR_PATH_NOT_FOUND);
}
#else
inline std::string FullDisk() {
  return SystemErrorText(ENOSPC);
}
inline std::string NoFolder() {
  return SystemErrorText(ENOENT);
}
#endif
