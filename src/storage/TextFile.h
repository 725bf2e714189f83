#pragma once

#include <fstream>
#include <string>

namespace storage {

// Opening, saving and the messages both text files share. Messages are UTF-8; the path is
// shown as given.

// Opens `path` for reading. False, with the message, when it cannot be opened or is not a
// regular file (a folder, a named pipe, a device); a link counts as what it points to.
bool OpenTextFile(const std::string& path, std::ifstream& file, std::string& message);

// Replaces the file at `path` with `content`, whole or not at all. False with the message.
bool SaveTextFile(const std::string& path, const std::string& content, std::string& message);

// The first key is neither of those the file may begin with. The key is code page 932 bytes.
std::string DataFileErrorMessage(const std::string& key);

}  // namespace storage
