#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "generator/TextSink.h"

// The whole list text of a copy, allocated once at its exact size. A copy at the panel's limits
// is over a gigabyte, and on first touch every page of it costs the kernel a fault: taken one
// after the other those faults, not the writing, would set the pace, so a large buffer has its
// pages touched by a few threads side by side before the text is written.
class ListBuffer : public TextSink {
 public:
  void Write(const char* data, size_t size) override;
  bool KeepsText() const override { return true; }
  void Reserve(int64_t size) override;

  std::string_view View() const { return {data_.get(), size_}; }
  size_t Size() const { return size_; }

 private:
  std::unique_ptr<char[]> data_;
  size_t size_ = 0;
  size_t capacity_ = 0;
};
