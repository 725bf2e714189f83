#include "platform/AtomicFile.h"

// POSIX; the Windows body is AtomicFileWindows.cpp.

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/FileSystem.h"
#include "platform/FileWrite.h"

namespace {

std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Makes the rename itself durable. The new content is already complete either way, so a
// failure here is not the caller's concern.
void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Temporary files are named "<target>.tmp<pid>-<n>". This process saves one file at a time, so
// a name with its own pid is a leftover too: of an earlier process that had the same pid, as
// happens in containers.
bool StaleTemporary(const char* entry, const std::string& prefix) {
  if (std::strncmp(entry, prefix.c_str(), prefix.size()) != 0) return false;
  const char* p = entry + prefix.size();
  if (*p < '0' || *p > '9') return false;
  char* end = nullptr;
  errno = 0;
  const long pid = std::strtol(p, &end, 10);
  if (end == p || *end != '-' || errno != 0 || pid <= 0) return false;
  p = end + 1;
  if (*p < '0' || *p > '9') return false;
  while (*p >= '0' && *p <= '9') ++p;
  if (*p != '\0') return false;
  return pid == ::getpid() || (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH);
}

// A save killed after its temporary file got a name and before the rename leaves that file
// behind; the next save of the same file removes it, unless its process still runs.
void RemoveStaleTemporaries(const std::string& folder, const std::string& name) {
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return;
  const std::string prefix = name + ".tmp";
  while (const dirent* entry = ::readdir(dir)) {
    if (StaleTemporary(entry->d_name, prefix)) ::unlinkat(::dirfd(dir), entry->d_name, 0);
  }
  ::closedir(dir);
}

// The new content in a file of its own beside the target, given a name only once it is
// complete. Where the file system has unnamed files, a save killed before that leaves nothing.
class TemporaryFile {
 public:
  TemporaryFile(const std::string& folder, const std::string& target)
      : folder_(folder), target_(target) {}
  ~TemporaryFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!name_.empty()) ::unlink(name_.c_str());
  }

  // False when no file can be made in the folder.
  bool Create() {
#ifdef O_TMPFILE
    fd_ = ::open(folder_.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd_ >= 0) return true;
    // A folder the user may not write refuses both kinds alike.
    if (errno == EACCES || errno == EPERM || errno == EROFS) return false;
#endif
    return CreateNamed();
  }

  bool CreateNamed() {
    for (int attempt = 0; attempt < 100; ++attempt) {
      name_ = NextName(attempt);
      fd_ = ::open(name_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (fd_ >= 0) return true;
      if (errno != EEXIST) break;
    }
    name_.clear();
    return false;
  }

  // The content, with the owner and permissions of the file it replaces, flushed to disk.
  bool Write(std::string_view content, const struct stat* old) {
    if (!WriteAll(fd_, content)) return false;
    if (old != nullptr) {
      // The owner where this user may give it, then the permissions, which a change of owner
      // may have cut; failing either is no reason to lose the save. Set-user-ID, set-group-ID
      // and sticky bits mean nothing on a data file and are not given back: with the owner
      // changed they would let what was written run as someone else.
      if (::fchown(fd_, old->st_uid, old->st_gid) != 0) {
        // kept as this user's (a fortified fchown will not be ignored by a cast)
      }
      (void)::fchmod(fd_, old->st_mode & 0777);
    }
    return ::fsync(fd_) == 0;
  }

  // Closes the complete file and puts it in the target's place.
  bool Replace() {
    if (name_.empty() && !LinkUnnamed()) return false;
    const bool closed = ::close(fd_) == 0;
    fd_ = -1;
    if (!closed || ::rename(name_.c_str(), target_.c_str()) != 0) return false;
    name_.clear();
    return true;
  }

  // The system would not give the unnamed file a name (no /proc, say).
  bool LinkRefused() const {
    return linkRefused_;
  }

 private:
  // An unnamed file can only be linked under a free name; the rename then replaces the target.
  bool LinkUnnamed() {
    const std::string self = "/proc/self/fd/" + std::to_string(fd_);
    for (int attempt = 0; attempt < 100; ++attempt) {
      const std::string name = NextName(attempt);
      int linked = ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW);
#ifdef AT_EMPTY_PATH
      // Without /proc: the same by the descriptor, which needs a privilege.
      if (linked != 0 && errno == ENOENT) {
        linked = ::linkat(fd_, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH);
      }
#endif
      if (linked == 0) {
        name_ = name;
        return true;
      }
      if (errno != EEXIST) break;
    }
    linkRefused_ = true;
    return false;
  }

  std::string NextName(int attempt) const {
    return target_ + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
  }

  std::string folder_;
  std::string target_;
  std::string name_;  // while the file has a name of its own
  int fd_ = -1;
  bool linkRefused_ = false;
};

// Where no new file can be made beside the target (a folder the user may not write) but the
// target itself may be written, or where the target has other names, it is written in place:
// less safe than a rename, better than losing the save or the link. The room is claimed first,
// so a full disk fails before a byte is changed.
FileReplaceResult WriteInPlace(const std::string& target, std::string_view content,
                               const struct stat& old) {
  const int fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return FileReplaceResult::kCannotOpen;
  bool ok = true;
#ifdef __linux__
  if (static_cast<off_t>(content.size()) > old.st_size &&
      ::fallocate(fd, 0, 0, static_cast<off_t>(content.size())) != 0) {
    ok = errno == EOPNOTSUPP || errno == ENOSYS;
  }
#else
  (void)old;
#endif
  ok = ok && WriteAll(fd, content);
  ok = ok && ::ftruncate(fd, static_cast<off_t>(content.size())) == 0;
  ok = ok && ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  return ok ? FileReplaceResult::kReplaced : FileReplaceResult::kWriteFailed;
}

}  // namespace

FileReplaceResult ReplaceFileContent(const std::string& path, std::string_view content) {
  // A link is replaced by way of the file it points to, which a dangling link creates;
  // renaming over the link itself would cut it off from its file.
  const std::string target = LinkTarget(path);
  struct stat old;
  const bool exists = ::stat(target.c_str(), &old) == 0;
  // Whatever opening the target for writing would refuse is refused here too, so that a
  // write-protected file stays protected although it is never opened itself.
  if (exists && !S_ISREG(old.st_mode)) {
    errno = S_ISDIR(old.st_mode) ? EISDIR : EINVAL;
    return FileReplaceResult::kCannotOpen;
  }
  if (exists && ::access(target.c_str(), W_OK) != 0) return FileReplaceResult::kCannotOpen;
  // A file with more names than this one (a hard link) would keep its old content under the
  // others after a rename: it is written where it is, as the user linked it.
  if (exists && old.st_nlink > 1) return WriteInPlace(target, content, old);
  const std::string folder = FolderOf(target);
  RemoveStaleTemporaries(folder, NameOf(target));

  const struct stat* replaced = exists ? &old : nullptr;
  TemporaryFile temp(folder, target);
  if (!temp.Create()) {
    return exists ? WriteInPlace(target, content, old) : FileReplaceResult::kCannotOpen;
  }
  bool ok = temp.Write(content, replaced) && temp.Replace();
  if (!ok && temp.LinkRefused()) {
    TemporaryFile named(folder, target);
    ok = named.CreateNamed() && named.Write(content, replaced) && named.Replace();
  }
  if (!ok) return FileReplaceResult::kWriteFailed;
  SyncFolder(folder);
  return FileReplaceResult::kReplaced;
}
