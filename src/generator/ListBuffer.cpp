#include "generator/ListBuffer.h"

#include <algorithm>
#include <cstring>

#include "platform/MemoryPages.h"

void ListBuffer::Reserve(int64_t size) {
  size_t wanted = size_ + static_cast<size_t>(std::max<int64_t>(size, 0));
  if (wanted <= capacity_) return;
  std::unique_ptr<char[]> data(new char[wanted]);
  TouchPages(data.get() + size_, wanted - size_);
  if (size_ > 0) std::memcpy(data.get(), data_.get(), size_);
  data_ = std::move(data);
  capacity_ = wanted;
}

void ListBuffer::Write(const char* data, size_t size) {
  // The writer's size is exact, so this grows only for a caller that reserved nothing.
  if (size_ + size > capacity_) Reserve(static_cast<int64_t>(std::max(size, size_)));
  std::memcpy(data_.get() + size_, data, size);
  size_ += size;
}
