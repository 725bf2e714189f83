#pragma once

#include <filesystem>
#include <string>
#include <system_error>

// File names travel through the program as narrow strings: the system's own bytes on POSIX,
// UTF-8 on Windows, where the narrow file calls would take the ANSI code page instead.
inline std::filesystem::path NativePath(const std::string& path) {
#ifdef _WIN32
  return std::filesystem::path(std::u8string(path.begin(), path.end()));
#else
  return std::filesystem::path(path);
#endif
}

// The path from the root, as the system would reach it from the current folder now: a name the
// user typed, given back in a message, says where it was looked for.
inline std::string AbsolutePath(const std::string& path) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(NativePath(path), error);
  if (error) return path;
#ifdef _WIN32
  const std::u8string text = absolute.u8string();
  return std::string(text.begin(), text.end());
#else
  return absolute.string();
#endif
}
