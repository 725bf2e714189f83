#include "platform/FileWrite.h"

#include <algorithm>
#include <atomic>

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>

#include <cerrno>
#endif

namespace {

std::atomic<size_t> writesLeft{kWritesNeverFail};

// How many of `wanted` bytes the test seam lets through, and taking them off after a write.
size_t Allowed(size_t wanted) {
  return std::min(writesLeft.load(), wanted);
}
void Written(size_t bytes) {
  if (writesLeft.load() != kWritesNeverFail) writesLeft -= bytes;
}

}  // namespace

void FailWritesAfter(size_t bytes) {
  writesLeft = bytes;
}

bool WriteAll(NativeFile file, std::string_view bytes) {
  const char* data = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    const size_t chunk = Allowed(std::min<size_t>(left, 1u << 30));
    if (chunk == 0) {
      // The test seam's full disk, as the system reports one.
#ifdef _WIN32
      SetLastError(ERROR_DISK_FULL);
#else
      errno = ENOSPC;
#endif
      return false;
    }
#ifdef _WIN32
    DWORD written = 0;
    if (!WriteFile(file, data, static_cast<DWORD>(chunk), &written, nullptr)) return false;
#else
    const ssize_t written = ::write(file, data, chunk);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
#endif
    if (written == 0) return false;
    Written(static_cast<size_t>(written));
    data += written;
    left -= static_cast<size_t>(written);
  }
  return true;
}
