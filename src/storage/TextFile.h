#pragma once

#include <functional>
#include <istream>
#include <string>

namespace storage {

// Opening, saving and the messages both text files share. Messages are UTF-8; the path is
// shown as given.

// Why a read failed, beside its message. A file that could not be opened, or broke off while
// it was read (locked, no permission, an I/O error), is as it was and may be perfectly good:
// only one that was read and found wrong is damaged.
struct ReadFailure {
  bool unreadable = false;
  std::string reason;  // the system's words (UTF-8); empty when it gave none
};

// Opens `path` and runs `read` over it, which returns 1 or -1 with its message. -1 with the
// message when the file cannot be opened or is not a regular file (a folder, a named pipe, a
// device; a link counts as what it points to), or when reading it fails; those mark `failure`
// unreadable.
int ReadTextFile(const std::string& path, const std::function<int(std::istream& in)>& read,
                 std::string& message, ReadFailure* failure);

// Replaces the file at `path` with `content`, whole or not at all. False with the message.
bool SaveTextFile(const std::string& path, const std::string& content, std::string& message);

// The first key is neither of those the file may begin with. The key is code page 932 bytes.
std::string DataFileErrorMessage(const std::string& key);

}  // namespace storage
