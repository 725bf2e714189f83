#pragma once

#include <string>
#include <string_view>

enum class FileReplaceResult {
  kReplaced,
  // Nothing was written: the folder does not exist or takes no new file, or the target is not
  // a regular file or is write-protected.
  kCannotOpen,
  // The new content could not be written, flushed, closed or moved over the target.
  kWriteFailed,
};

// Replaces the file at `path` with `content`, whole or not at all: the bytes go to a temporary
// file beside the target, which is flushed to disk and then renamed over it. On any failure the
// temporary file is removed and an existing file keeps its former content. A symbolic link is
// followed, so the file it points to is replaced rather than the link. `path` as NativePath
// takes it.
FileReplaceResult ReplaceFileContent(const std::string& path, std::string_view content);
