#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <span>
#include <string>
#include <thread>

#include "platform/TextSink.h"

// Writes the text to standard output, sized to what it is: a pipe gets pieces that fit it, so
// that writer and reader take turns on data still in the cache, and on Linux, once a list is
// large, the pages themselves (vmsplice) instead of copies, handed over by a thread of their own
// while the next ones are made; a file, a device or a console gets the writer's blocks whole, on
// the writer's thread. After a failure the rest is dropped.
class OutputSink : public TextSink {
 public:
  OutputSink();
  ~OutputSink() override;
  OutputSink(const OutputSink&) = delete;
  OutputSink& operator=(const OutputSink&) = delete;

  void Write(const char* data, size_t size) override;
  std::span<char> Lend(size_t least) override;
  void Give(size_t size) override;

  // Bytes that go out before the first text, and not at all when no text follows.
  void SetPreface(std::string preface) { preface_ = std::move(preface); }

  // These wait until every page handed over has gone out.
  bool Failed() const { return Error() != 0; }
  // The system's error number of the failed write; a closed pipe is EPIPE, a full disk ENOSPC.
  int Error() const;
  // The system's own words for it (UTF-8): on Windows those of its own error code.
  std::string ErrorText() const;

 private:
  struct Span {
    char* data = nullptr;
    size_t mapped = 0;
    size_t size = 0;
  };
  void WriteAll(const char* data, size_t size);
  void Splice(const Span& span);
  void HandOver();
  static Span NewSpan(size_t size);
  void Drain() const;

  std::atomic<int> error_ = 0;
#ifdef _WIN32
  unsigned long systemError_ = 0;  // GetLastError of the failed write
#endif
  bool pipe_ = false;
  std::atomic<bool> splice_ = false;  // pages may be handed to the pipe
  std::atomic<size_t> written_ = 0;
  Span lent_;
  std::string preface_;

  // The spans given and not yet handed over, the first of them being handed over.
  mutable std::mutex lock_;
  mutable std::condition_variable changed_;
  std::deque<Span> given_;
  std::deque<Span> fresh_;  // made ready for the writer, of spanSize_ each
  size_t spanSize_ = 0;
  bool noFresh_ = false;  // the system gave none
  bool stop_ = false;
  std::thread handing_;
};
