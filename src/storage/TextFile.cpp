#include "storage/TextFile.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/AtomicFile.h"
#include "platform/CodePage932.h"
#include "platform/FilePath.h"
#include "platform/FileSystem.h"
#include "platform/SystemError.h"

namespace storage {

int ReadTextFile(const std::string& path, const std::function<int(std::istream& in)>& read,
                 std::string& message, ReadFailure* failure) {
  const auto unreadable = [&](bool regular) {
    message = "ﾌｧｲﾙを開けません。(読出し)\n -> " + path;
    if (failure != nullptr) {
      std::string reason = ReadFailureReason(path);
      // A named pipe or a device, of which the system says nothing.
      if (reason.empty() && !regular) reason = "通常のﾌｧｲﾙではありません";
      *failure = {true, reason};
    }
    return -1;
  };
  // Only a regular file: a folder opens as a stream on POSIX but holds nothing to read, a
  // named pipe would wait for a writer, and a device may never end.
  std::error_code error;
  if (!std::filesystem::is_regular_file(NativePath(path), error)) return unreadable(false);
  std::ifstream file(NativePath(path), std::ios::binary);
  if (!file.is_open()) return unreadable(true);
  try {
    return read(file);
  } catch (const std::ios_base::failure&) {
    // The stream's buffer throws when the system fails a read (a part locked by another
    // process, an I/O error): what came before says nothing about the rest of the file.
    return unreadable(true);
  }
}

bool SaveTextFile(const std::string& path, const std::string& content, std::string& message) {
  const FileReplaceResult result = ReplaceFileContent(path, content);
  if (result == FileReplaceResult::kReplaced) return true;
  // In the system's words, as the failed step left them.
  const std::string reason = LastSystemErrorText();
  // Cannot open: nothing was written. Otherwise a full disk, an I/O error or a failed close:
  // the old file is still there, the new one is not.
  message = (result == FileReplaceResult::kCannotOpen ? "ﾌｧｲﾙを開けません。(保存)\n -> "
                                                      : "ﾌｧｲﾙに書込めません。(保存)\n -> ") +
            path + "\n (" + reason + ")";
  return false;
}

std::string DataFileErrorMessage(const std::string& key) {
  return "ﾃﾞｰﾀﾌｧｲﾙ異常です。->" + Cp932ToUtf8Lossy(key);
}

}  // namespace storage
