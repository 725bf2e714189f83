#pragma once

#include "platform/TextSink.h"

// Writes straight to standard output; the list writer already hands over large blocks. After a
// failure the rest is dropped.
class OutputSink : public TextSink {
 public:
  void Write(const char* data, size_t size) override;
  bool Failed() const { return failed_; }

 private:
  bool failed_ = false;
};
