#pragma once

#include "platform/TextSink.h"

// Writes straight to a file descriptor; the list writer already hands over large blocks.
class OutputSink : public TextSink {
 public:
  explicit OutputSink(int fd) : fd_(fd) {}
  void Write(const char* data, size_t size) override;
  bool Failed() const { return failed_; }

 private:
  int fd_;
  bool failed_ = false;
};
