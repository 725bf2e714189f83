#pragma once

#include <cstddef>
#include <span>
#include <string>

#include "platform/TextSink.h"

// Writes the text to standard output, sized to what it is: a pipe gets pieces that fit it, so
// that writer and reader take turns on data still in the cache, and on Linux, once a list is
// large, the pages themselves (vmsplice) instead of copies; a file, a device or a console gets
// the writer's blocks whole. After a failure the rest is dropped.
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

  bool Failed() const { return error_ != 0; }
  // The system's error number of the failed write; a closed pipe is EPIPE, a full disk ENOSPC.
  int Error() const { return error_; }
  // The system's own words for it (UTF-8): on Windows those of its own error code.
  std::string ErrorText() const;

 private:
  void Unmap();
  void WriteAll(const char* data, size_t size);

  int error_ = 0;
#ifdef _WIN32
  unsigned long systemError_ = 0;  // GetLastError of the failed write
#endif
  bool pipe_ = false;
  bool splice_ = false;  // pages may be handed to the pipe
  size_t written_ = 0;
  char* lent_ = nullptr;
  size_t lentSize_ = 0;
  std::string preface_;
};
