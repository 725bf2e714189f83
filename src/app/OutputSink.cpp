#include "OutputSink.h"

#include <unistd.h>

#include <cerrno>

void OutputSink::Write(const char* data, size_t size) {
  while (size > 0 && !failed_) {
    ssize_t written = ::write(fd_, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      failed_ = true;
      break;
    }
    data += written;
    size -= static_cast<size_t>(written);
  }
}
