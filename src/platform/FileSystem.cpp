#include "platform/FileSystem.h"

#include <filesystem>
#include <system_error>

#include "platform/FilePath.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

bool FileExists(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(NativePath(path), error);
}

bool FolderWritable(const std::string& folder) {
  std::error_code error;
  const std::filesystem::path native = NativePath(folder.empty() ? "." : folder);
  if (!std::filesystem::is_directory(native, error)) return false;
#ifdef _WIN32
  // Windows answers every folder as writable to _waccess, whoever may make files in it (Program
  // Files, a share): only a file made there tells.
  const std::wstring probe =
      (native / (L"tallymint-" + std::to_wstring(GetCurrentProcessId()) + L".tmp")).wstring();
  const HANDLE file = CreateFileW(probe.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  CloseHandle(file);
  return true;
#else
  return ::access(native.c_str(), W_OK) == 0;
#endif
}

bool MoveFileOver(const std::string& from, const std::string& to) {
  std::error_code error;
  std::filesystem::rename(NativePath(from), NativePath(to), error);
  return !error;
}

std::string LinkTarget(const std::string& path) {
  constexpr int kMostLinks = 40;  // as the system gives up on a loop
  std::filesystem::path at = NativePath(path);
  std::error_code error;
  for (int hop = 0; hop < kMostLinks && std::filesystem::is_symlink(at, error); ++hop) {
    const std::filesystem::path to = std::filesystem::read_symlink(at, error);
    if (error) break;
    at = to.is_absolute() ? to : at.parent_path() / to;
  }
  const std::u8string text = at.u8string();
  return std::string(text.begin(), text.end());
}
