#pragma once

#include <string>

// The few questions the window asks of the file system. Paths as NativePath takes them.

// True when a file (not a folder) exists at the path.
bool FileExists(const std::string& path);

// True when the folder exists and this user may create files in it.
bool FolderWritable(const std::string& folder);

// Renames a file, replacing whatever stood at the new name; false when it could not. A link is
// renamed itself, not its file.
bool MoveFileOver(const std::string& from, const std::string& to);

// The path a file is reached by once every symbolic link on the way is followed, whether or
// not the file at its end exists; the path itself when it is no link.
std::string LinkTarget(const std::string& path);

// Why a regular file cannot be opened or read, in the system's words (UTF-8), asked of the
// system once more, as the C++ streams keep no reason; empty when it opens and reads now. It
// opens the file, so it is for nothing else (not a device or a named pipe).
std::string ReadFailureReason(const std::string& path);
