#include <windows.h>

#include <string>

#include "platform/AtomicFile.h"
#include "platform/FilePath.h"
#include "platform/FileWrite.h"

// Windows; the POSIX body is AtomicFile.cpp.

namespace {

enum class Target { kMissing, kDiskFile, kRefused };

// What stands at `path`. A disk file's name comes back in `file` with links followed, so that
// the file they point to is replaced and the links keep pointing at it. NUL, CON and the like,
// folders and write-protected files are refused as opening them for writing would refuse them.
Target Inspect(const std::wstring& path, std::wstring& file) {
  const HANDLE handle = CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    file = path;
    return GetLastError() == ERROR_FILE_NOT_FOUND ? Target::kMissing : Target::kRefused;
  }
  Target target = Target::kRefused;
  BY_HANDLE_FILE_INFORMATION info;
  if (GetFileType(handle) == FILE_TYPE_DISK && GetFileInformationByHandle(handle, &info) &&
      (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) == 0) {
    std::wstring name(MAX_PATH, L'\0');
    DWORD size = GetFinalPathNameByHandleW(handle, name.data(), static_cast<DWORD>(name.size()),
                                           FILE_NAME_NORMALIZED);
    if (size >= name.size()) {
      name.resize(size);
      size = GetFinalPathNameByHandleW(handle, name.data(), static_cast<DWORD>(name.size()),
                                       FILE_NAME_NORMALIZED);
    }
    if (size > 0 && size < name.size()) {
      name.resize(size);
      file = name;
      target = Target::kDiskFile;
    }
  }
  CloseHandle(handle);
  return target;
}

// A temporary file of a new name beside the target, made exclusively: a file or folder that
// already has the name is left alone, and two saves at once never share one.
HANDLE CreateTemporary(const std::wstring& file, std::wstring& temp) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp = file + L".tmp" + std::to_wstring(GetCurrentProcessId()) + L"-" +
           std::to_wstring(attempt);
    const HANDLE handle =
        CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                    nullptr);
    if (handle != INVALID_HANDLE_VALUE) return handle;
    const DWORD error = GetLastError();
    // A folder of that name answers "access denied".
    if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS &&
        error != ERROR_ACCESS_DENIED) {
      break;
    }
  }
  return INVALID_HANDLE_VALUE;
}

}  // namespace

FileReplaceResult ReplaceFileContent(const std::string& path, std::string_view content) {
  std::wstring file;
  const Target target = Inspect(NativePath(path).wstring(), file);
  if (target == Target::kRefused) return FileReplaceResult::kCannotOpen;
  std::wstring temp;
  const HANDLE handle = CreateTemporary(file, temp);
  if (handle == INVALID_HANDLE_VALUE) return FileReplaceResult::kCannotOpen;
  bool ok = WriteAll(handle, content) && FlushFileBuffers(handle);
  ok = CloseHandle(handle) && ok;
  if (ok && target == Target::kDiskFile) {
    // ReplaceFileW keeps the old file's attributes and access rights, as the POSIX body keeps
    // its mode.
    ok = ReplaceFileW(file.c_str(), temp.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS,
                      nullptr, nullptr);
  } else if (ok) {
    ok = MoveFileExW(temp.c_str(), file.c_str(), MOVEFILE_WRITE_THROUGH);
  }
  if (!ok) {
    DeleteFileW(temp.c_str());
    return FileReplaceResult::kWriteFailed;
  }
  return FileReplaceResult::kReplaced;
}
