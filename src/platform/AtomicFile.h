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
// file beside the target, which is flushed to disk and then renamed over it, with the owner and
// permissions of the file it replaces. On any failure an existing file keeps its former content
// and no temporary file is left; one left by a save that was killed is removed by the next save
// of that file. Where no file can be made beside an existing target but the target may be
// written, and where the target is a hard link (it has more than one name), it is written in
// place instead, so that every name keeps the one file. A symbolic link is followed, also one whose
// file does not exist yet, so the file it points to is replaced or made rather than the link.
// `path` as NativePath takes it. A failure leaves the system's error of the step that failed
// (errno, GetLastError) for LastSystemErrorText.
FileReplaceResult ReplaceFileContent(const std::string& path, std::string_view content);
