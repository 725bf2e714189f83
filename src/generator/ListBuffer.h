#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/TextSink.h"

// The whole list text in memory, allocated once at its exact size; a large buffer has its pages
// touched in parallel first (TouchPages), since at the panel's limits that is over a gigabyte.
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
