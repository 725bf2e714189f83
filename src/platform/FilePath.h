#pragma once

#include <filesystem>
#include <string>

// File names travel through the program as narrow strings: the system's own bytes on POSIX,
// UTF-8 on Windows, where the narrow file calls would take the ANSI code page instead.
inline std::filesystem::path NativePath(const std::string& path) {
#ifdef _WIN32
  return std::filesystem::path(std::u8string(path.begin(), path.end()));
#else
  return std::filesystem::path(path);
#endif
}
