#include "platform/OutputSink.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <system_error>

#include "platform/StandardStreams.h"
#include "platform/SystemError.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <fstream>
#include <string>
#endif

namespace {

// Writes to a pipe in pieces of this size: the reader starts on each piece while the next is
// copied, and both stay in the cache. Measured quickest into wc -c with the pipe at 1 MiB.
constexpr size_t kPipePiece = size_t{16} << 10;
constexpr int kPipeSize = 1 << 20;
// Pages are handed over only once this much has gone through copies: a short list never pays
// for a huge page.
constexpr size_t kSpliceAfter = size_t{1} << 20;
constexpr size_t kHugePage = size_t{2} << 20;
// Spans given wait for the pipe up to this many, beside the one handed over: so far the writer
// may run ahead of the reader, a few huge pages of memory.
constexpr size_t kSpansAhead = 1;
// Spans made ready for the writer by that thread, their pages already faulted in.
constexpr size_t kFreshAhead = 1;
constexpr size_t kPage = 4096;

// The system's reason for the write that just failed; a closed pipe is EPIPE everywhere and a
// full disk ENOSPC.
int LastWriteError() {
#ifdef _WIN32
  const DWORD error = GetLastError();
  // A reader that has gone: the pipe's end closed, closing, or never to be connected again.
  if (error == ERROR_BROKEN_PIPE || error == ERROR_NO_DATA || error == ERROR_PIPE_NOT_CONNECTED)
    return EPIPE;
  return error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL ? ENOSPC : EIO;
#else
  return errno != 0 ? errno : EIO;
#endif
}

#ifndef _WIN32
// A fresh huge page costs one fault for 2 MiB; without them, fresh pages cost more than the
// copies they save, so pages are handed over only where the system gives huge pages on request.
// Asked once, and only by a list long enough to hand pages over: a short run reads no file.
bool HugePagesOnRequest() {
  static const bool onRequest = [] {
    std::ifstream setting("/sys/kernel/mm/transparent_hugepage/enabled");
    std::string text;
    std::getline(setting, text);
    return text.find("[always]") != std::string::npos ||
           text.find("[madvise]") != std::string::npos;
  }();
  return onRequest;
}
#endif

}  // namespace

OutputSink::OutputSink() {
#ifndef _WIN32
  struct stat status;
  pipe_ = fstat(STDOUT_FILENO, &status) == 0 && S_ISFIFO(status.st_mode);
  if (pipe_) {
    // A larger pipe lets the reader take more at a time; refused beyond the user's quota, when
    // the pipe simply stays as it is.
    if (fcntl(STDOUT_FILENO, F_GETPIPE_SZ) < kPipeSize) {
      fcntl(STDOUT_FILENO, F_SETPIPE_SZ, kPipeSize);
    }
#ifdef __linux__
    splice_ = true;
#endif
  }
#endif
}

OutputSink::~OutputSink() {
  {
    std::lock_guard<std::mutex> guard(lock_);
    stop_ = true;
  }
  changed_.notify_all();
  if (handing_.joinable()) handing_.join();
#ifdef __linux__
  if (lent_.data != nullptr) munmap(lent_.data, lent_.mapped);
  for (const Span& span : fresh_) munmap(span.data, span.mapped);
#endif
}

int OutputSink::Error() const {
  Drain();
  return error_;
}

void OutputSink::Write(const char* data, size_t size) {
  // After the pages given before.
  Drain();
  if (!preface_.empty() && size > 0) {
    const std::string preface = std::move(preface_);
    preface_.clear();
    WriteAll(preface.data(), preface.size());
  }
  WriteAll(data, size);
}

std::string OutputSink::ErrorText() const {
#ifdef _WIN32
  return SystemErrorText(systemError_);
#else
  return SystemErrorText(Error());
#endif
}

void OutputSink::WriteAll(const char* data, size_t size) {
  while (size > 0 && error_ == 0) {
    const size_t piece = pipe_ ? std::min(size, kPipePiece) : size;
    errno = 0;
    if (!WriteStandardOutput(std::string_view(data, piece))) {
#ifdef _WIN32
      systemError_ = GetLastError();
#endif
      error_ = LastWriteError();
      break;
    }
    data += piece;
    size -= piece;
    written_ += piece;
  }
}

// The pages handed to the pipe must never change while any reader can still see them: a reader
// may copy them out (read) or move them on by reference (splice into another pipe, tee), and in
// the second case they stay visible long after they left this pipe, where no count of what the
// pipe holds can tell. So a page is never written again once handed over: each span lent is a
// fresh mapping, filled once, given whole, handed to the pipe and unmapped at once. The pipe's own
// reference keeps the page alive and unchanged for its readers; nothing maps it again, and a new
// span gets new pages from the system. The writer never touches a span it has given: a thread of
// the sink's own hands it over while the writer fills the next, whose first touch of each page
// (the system clearing it) costs as much as the writing.
std::span<char> OutputSink::Lend(size_t least) {
#ifdef __linux__
  if (!splice_ || error_ != 0 || written_ < kSpliceAfter || !HugePagesOnRequest()) return {};
  if (lent_.data != nullptr) munmap(lent_.data, lent_.mapped);
  lent_ = {};
  const size_t size = (least + kHugePage - 1) / kHugePage * kHugePage;
  if (!handing_.joinable()) {
    spanSize_ = size;
  } else {
    std::lock_guard<std::mutex> guard(lock_);
    if (!fresh_.empty() && fresh_.front().mapped == size) {
      lent_ = fresh_.front();
      fresh_.pop_front();
      changed_.notify_all();
    }
  }
  if (lent_.data == nullptr) lent_ = NewSpan(size);
  if (lent_.data == nullptr) return {};
  return {lent_.data, lent_.mapped};
#else
  (void)least;
  return {};
#endif
}

void OutputSink::Give(size_t size) {
  Span span = lent_;
  span.size = size;
  lent_ = {};
  if (!handing_.joinable()) {
    try {
      handing_ = std::thread([this] { HandOver(); });
    } catch (const std::system_error&) {
      // No thread to spare: handed over on this one.
      Splice(span);
      return;
    }
  }
  std::unique_lock<std::mutex> guard(lock_);
  changed_.wait(guard, [&] { return given_.size() <= kSpansAhead; });
  given_.push_back(span);
  changed_.notify_all();
}

// The thread that hands the spans over in the order given, until the sink ends and none is left;
// meanwhile it makes the next spans ready, their pages faulted in and cleared by the system.
void OutputSink::HandOver() {
  std::unique_lock<std::mutex> guard(lock_);
  for (;;) {
    changed_.wait(guard, [&] {
      return stop_ || !given_.empty() || (fresh_.size() < kFreshAhead && !noFresh_);
    });
    // The writer waits for nothing while a span is ready for it, so one is made first.
    const bool room = !stop_ && !noFresh_ && fresh_.size() < kFreshAhead;
    if (room && (fresh_.empty() || given_.empty())) {
      guard.unlock();
      Span span = NewSpan(spanSize_);
      for (size_t at = 0; at < span.mapped; at += kPage) span.data[at] = 0;
      guard.lock();
      if (span.data != nullptr) fresh_.push_back(span);
      noFresh_ = span.data == nullptr;
    } else if (!given_.empty()) {
      const Span span = given_.front();
      guard.unlock();
      Splice(span);
      guard.lock();
      given_.pop_front();
    } else {
      return;
    }
    changed_.notify_all();
  }
}

// A fresh mapping of `size` bytes on huge page boundaries; none when the system gives none.
OutputSink::Span OutputSink::NewSpan(size_t size) {
#ifdef __linux__
  // Twice the size, so that a huge page boundary falls inside; the rest is given back.
  void* raw = mmap(nullptr, 2 * size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED) return {};
  char* start = static_cast<char*>(raw);
  char* aligned = reinterpret_cast<char*>((reinterpret_cast<uintptr_t>(start) + kHugePage - 1) &
                                          ~(uintptr_t{kHugePage} - 1));
  if (aligned > start) munmap(start, static_cast<size_t>(aligned - start));
  munmap(aligned + size, static_cast<size_t>(start + 2 * size - (aligned + size)));
  madvise(aligned, size, MADV_HUGEPAGE);
  return {aligned, size, 0};
#else
  (void)size;
  return {};
#endif
}

void OutputSink::Splice(const Span& span) {
#ifdef __linux__
  iovec piece{span.data, span.size};
  while (piece.iov_len > 0 && error_ == 0) {
    ssize_t moved = vmsplice(STDOUT_FILENO, &piece, 1, 0);
    if (moved < 0) {
      if (errno == EINTR) continue;
      if (errno == EPIPE || errno == EAGAIN) {
        error_ = errno;
        break;
      }
      // Not taken after all: copy the rest, and copy from now on.
      splice_ = false;
      WriteAll(static_cast<const char*>(piece.iov_base), piece.iov_len);
      break;
    }
    piece.iov_base = static_cast<char*>(piece.iov_base) + moved;
    piece.iov_len -= static_cast<size_t>(moved);
    written_ += static_cast<size_t>(moved);
  }
  munmap(span.data, span.mapped);
#else
  (void)span;
#endif
}

void OutputSink::Drain() const {
  if (!handing_.joinable()) return;
  std::unique_lock<std::mutex> guard(lock_);
  changed_.wait(guard, [&] { return given_.empty(); });
}
