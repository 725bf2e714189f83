#pragma once

#include <string>

// The few questions the window asks of the file system. Paths as NativePath takes them.

// True when a file (not a folder) exists at the path.
bool FileExists(const std::string& path);

// True when anything stands at the path, links followed: a file, a folder, a named pipe, or
// what cannot be reached (a loop of links, a folder on the way that may not be entered). False
// only where nothing is, a link to nothing included.
bool SomethingAt(const std::string& path);

// True when the folder exists and this user may create files in it.
bool FolderWritable(const std::string& folder);

// Renames a file, replacing whatever stood at the new name; false when it could not. A link is
// renamed itself, not its file.
bool MoveFileOver(const std::string& from, const std::string& to);

// The path a file is reached by once every symbolic link on the way is followed, whether or
// not the file at its end exists; the path itself when it is no link.
std::string LinkTarget(const std::string& path);

// Why the file at `path` cannot be opened or read, in the system's words (UTF-8), asked of the
// system once more, as the C++ streams keep no reason; empty when it opens and reads now, and
// for a named pipe or a device, which are never opened here and have no words of the system.
std::string ReadFailureReason(const std::string& path);
