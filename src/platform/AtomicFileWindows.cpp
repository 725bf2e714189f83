#include <windows.h>

#include <string>

#include "platform/AtomicFile.h"
#include "platform/FilePath.h"
#include "platform/FileWrite.h"

// Windows; the POSIX body is AtomicFile.cpp.

namespace {

// False when `path` names what opening it for writing would refuse, or what is no disk file:
// NUL, CON and the like, folders, write-protected files. An existing file's name comes back in
// `file` with links followed, so that the file they point to is replaced and the links keep
// pointing at it.
bool MayReplace(const std::wstring& path, std::wstring& file) {
  file = path;
  const HANDLE handle = CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_FILE_NOT_FOUND;
  BY_HANDLE_FILE_INFORMATION info;
  const bool ok =
      GetFileType(handle) == FILE_TYPE_DISK && GetFileInformationByHandle(handle, &info) &&
      (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) == 0;
  std::wstring name(MAX_PATH, L'\0');
  for (int attempt = 0; ok && attempt < 2; ++attempt) {
    const DWORD size =
        GetFinalPathNameByHandleW(handle, name.data(), static_cast<DWORD>(name.size()), 0);
    if (size == 0) break;  // then the name as given
    if (size < name.size()) {
      file = name.substr(0, size);
      break;
    }
    name.resize(size + 1);
  }
  CloseHandle(handle);
  return ok;
}

// A temporary file of a new name beside the target, made exclusively: a file or folder that
// already has the name is left alone, and two saves at once never share one.
HANDLE CreateTemporary(const std::wstring& file, std::wstring& temp) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp =
        file + L".tmp" + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(attempt);
    const HANDLE handle = CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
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
  if (!MayReplace(NativePath(path).wstring(), file)) return FileReplaceResult::kCannotOpen;
  std::wstring temp;
  const HANDLE handle = CreateTemporary(file, temp);
  if (handle == INVALID_HANDLE_VALUE) return FileReplaceResult::kCannotOpen;
  bool ok = WriteAll(handle, content) && FlushFileBuffers(handle);
  ok = CloseHandle(handle) && ok;
  // One rename replaces the file; it is the final name, so a link is not replaced itself.
  ok = ok &&
       MoveFileExW(temp.c_str(), file.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
  if (!ok) {
    DeleteFileW(temp.c_str());
    return FileReplaceResult::kWriteFailed;
  }
  return FileReplaceResult::kReplaced;
}
