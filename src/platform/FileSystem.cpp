#include "platform/FileSystem.h"

#include <filesystem>
#include <system_error>

#include "platform/FilePath.h"
#include "platform/SystemError.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#endif

bool FileExists(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(NativePath(path), error);
}

bool SomethingAt(const std::string& path) {
  std::error_code error;
  return std::filesystem::status(NativePath(path), error).type() !=
         std::filesystem::file_type::not_found;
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

std::string ReadFailureReason(const std::string& path) {
#ifdef _WIN32
  const HANDLE file = CreateFileW(NativePath(path).c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return SystemErrorText(GetLastError());
  // A part locked by another process opens and fails at the read.
  char byte;
  DWORD read = 0;
  const bool ok = ReadFile(file, &byte, 1, &read, nullptr);
  const DWORD error = GetLastError();
  CloseHandle(file);
  return ok ? std::string() : SystemErrorText(error);
#else
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return SystemErrorText(errno);
  // A folder opens and fails at the read; what is neither may wait or act when opened.
  if (S_ISDIR(info.st_mode)) return SystemErrorText(EISDIR);
  if (!S_ISREG(info.st_mode)) return {};
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return SystemErrorText(errno);
  char byte;
  const bool ok = ::read(fd, &byte, 1) >= 0;
  const int error = errno;
  ::close(fd);
  return ok ? std::string() : SystemErrorText(error);
#endif
}
