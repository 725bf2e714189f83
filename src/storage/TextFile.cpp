#include "storage/TextFile.h"

#include <filesystem>
#include <system_error>

#include "platform/AtomicFile.h"
#include "platform/CodePage932.h"
#include "platform/FilePath.h"

namespace storage {

bool OpenTextFile(const std::string& path, std::ifstream& file, std::string& message) {
  // Only a regular file: a folder opens as a stream on POSIX but holds nothing to read, a
  // named pipe would wait for a writer, and a device may never end.
  std::error_code error;
  if (std::filesystem::is_regular_file(NativePath(path), error)) {
    file.open(NativePath(path), std::ios::binary);
    if (file.is_open()) return true;
  }
  message = "ﾌｧｲﾙを開けません。(読出し)\n -> " + path;
  return false;
}

bool SaveTextFile(const std::string& path, const std::string& content, std::string& message) {
  switch (ReplaceFileContent(path, content)) {
    case FileReplaceResult::kReplaced:
      return true;
    case FileReplaceResult::kCannotOpen:
      message = "ﾌｧｲﾙを開けません。(保存)\n -> " + path;
      return false;
    case FileReplaceResult::kWriteFailed:
      break;
  }
  // Disk full, an I/O error or a failed close: the old file is still there, the new one is not.
  message = "ﾌｧｲﾙに書込めません。(保存)\n -> " + path;
  return false;
}

std::string DataFileErrorMessage(const std::string& key) {
  return "ﾃﾞｰﾀﾌｧｲﾙ異常です。->" + Cp932ToUtf8Lossy(key);
}

}  // namespace storage
