#include <windows.h>

#include <cwctype>
#include <string>

#include "platform/AtomicFile.h"
#include "platform/FilePath.h"
#include "platform/FileWrite.h"

// Windows; the POSIX body is AtomicFile.cpp.

namespace {

// False when `path` names what opening it for writing would refuse, or what is no disk file:
// NUL, CON and the like, folders, write-protected files. An existing file's name comes back in
// `file` with links followed, so that the file they point to is replaced and the links keep
// pointing at it, and its number of names in `links` (0 for no file yet).
bool MayReplace(const std::wstring& path, std::wstring& file, DWORD& links) {
  file = path;
  links = 0;
  const HANDLE handle = CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_FILE_NOT_FOUND;
  BY_HANDLE_FILE_INFORMATION info;
  const bool ok =
      GetFileType(handle) == FILE_TYPE_DISK && GetFileInformationByHandle(handle, &info) &&
      (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) == 0;
  if (ok) links = info.nNumberOfLinks;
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
  // As opening it for writing would refuse it.
  if (!ok) SetLastError(ERROR_ACCESS_DENIED);
  return ok;
}

// A temporary file of a new name beside the target, made exclusively: a file or folder that
// already has the name is left alone, and two saves at once never share one. It is opened so
// that it may be marked for deletion.
HANDLE CreateTemporary(const std::wstring& file, std::wstring& temp) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp =
        file + L".tmp" + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(attempt);
    // Marking a file for deletion takes the right to delete it.
    const HANDLE handle = CreateFileW(temp.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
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

bool Running(DWORD pid) {
  const HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, pid);
  if (process == nullptr) return GetLastError() == ERROR_ACCESS_DENIED;
  const bool running = WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
  CloseHandle(process);
  return running;
}

// The process id in a temporary file's name "<target>.tmp<pid>-<n>", or 0 for another name.
DWORD TemporaryOwner(const std::wstring& name, const std::wstring& prefix) {
  if (name.size() <= prefix.size() ||
      CompareStringOrdinal(name.c_str(), static_cast<int>(prefix.size()), prefix.c_str(),
                           static_cast<int>(prefix.size()), TRUE) != CSTR_EQUAL) {
    return 0;
  }
  DWORD pid = 0;
  size_t at = prefix.size(), digits = 0;
  for (; at < name.size() && iswdigit(name[at]) && digits < 10; ++at, ++digits) {
    pid = pid * 10 + static_cast<DWORD>(name[at] - L'0');
  }
  if (digits == 0 || at == name.size() || name[at++] != L'-' || at == name.size()) return 0;
  for (; at < name.size(); ++at) {
    if (!iswdigit(name[at])) return 0;
  }
  return pid;
}

// A save killed between making its temporary file and the rename leaves that file; the next
// save of the same target removes those of processes that no longer run.
void RemoveStaleTemporaries(const std::wstring& file) {
  const size_t slash = file.find_last_of(L"\\/");
  const std::wstring folder = slash == std::wstring::npos ? L"" : file.substr(0, slash + 1);
  const std::wstring prefix = file.substr(folder.size()) + L".tmp";
  WIN32_FIND_DATAW found;
  const HANDLE search = FindFirstFileW((file + L".tmp*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    const DWORD pid = TemporaryOwner(found.cFileName, prefix);
    if (pid != 0 && pid != GetCurrentProcessId() &&
        (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 && !Running(pid)) {
      DeleteFileW((folder + found.cFileName).c_str());
    }
  } while (FindNextFileW(search, &found));
  FindClose(search);
}

// While marked, the system deletes the file when its last handle closes, also when the process
// is killed: a save cut short leaves nothing behind.
bool MarkForDeletion(HANDLE file, bool marked) {
  FILE_DISPOSITION_INFO disposition{};
  disposition.DeleteFile = marked;
  return SetFileInformationByHandle(file, FileDispositionInfo, &disposition, sizeof disposition);
}

// A file of more than one name (a hard link) keeps them all only when it is written where it
// is. The room is claimed first, so a full disk fails before a byte is changed; another
// process holding the file without sharing it refuses the open.
FileReplaceResult WriteInPlace(const std::wstring& file, std::string_view content) {
  const HANDLE handle = CreateFileW(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return FileReplaceResult::kCannotOpen;
  LARGE_INTEGER size{}, wanted{}, start{};
  wanted.QuadPart = static_cast<LONGLONG>(content.size());
  bool ok = GetFileSizeEx(handle, &size);
  if (ok && wanted.QuadPart > size.QuadPart) {
    ok = SetFilePointerEx(handle, wanted, nullptr, FILE_BEGIN) && SetEndOfFile(handle);
  }
  ok = ok && SetFilePointerEx(handle, start, nullptr, FILE_BEGIN) && WriteAll(handle, content) &&
       SetEndOfFile(handle) && FlushFileBuffers(handle);
  ok = CloseHandle(handle) && ok;
  return ok ? FileReplaceResult::kReplaced : FileReplaceResult::kWriteFailed;
}

}  // namespace

FileReplaceResult ReplaceFileContent(const std::string& path, std::string_view content) {
  std::wstring file;
  DWORD links = 0;
  if (!MayReplace(NativePath(path).wstring(), file, links)) return FileReplaceResult::kCannotOpen;
  if (links > 1) return WriteInPlace(file, content);
  RemoveStaleTemporaries(file);
  std::wstring temp;
  const HANDLE handle = CreateTemporary(file, temp);
  if (handle == INVALID_HANDLE_VALUE) return FileReplaceResult::kCannotOpen;
  const bool marked = MarkForDeletion(handle, true);
  bool ok = WriteAll(handle, content) && FlushFileBuffers(handle);
  ok = ok && (!marked || MarkForDeletion(handle, false));
  ok = CloseHandle(handle) && ok;
  // One rename replaces the file; it is the final name, so a link is not replaced itself.
  ok = ok &&
       MoveFileExW(temp.c_str(), file.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
  if (!ok) {
    const DWORD error = GetLastError();
    DeleteFileW(temp.c_str());
    SetLastError(error);
    return FileReplaceResult::kWriteFailed;
  }
  return FileReplaceResult::kReplaced;
}
