#include "generator/ListBuffer.h"

#include <algorithm>
#include <cstring>
#include <thread>
#include <vector>

namespace {

constexpr size_t kPage = 4096;
constexpr size_t kTouchAlone = size_t{64} << 20;  // below this one thread is quicker
constexpr unsigned kMostThreads = 8;

void TouchPages(char* data, size_t size) {
  unsigned threads = std::min(kMostThreads, std::max(1u, std::thread::hardware_concurrency()));
  if (size < kTouchAlone || threads == 1) return;
  const size_t slice = (size / threads + kPage - 1) / kPage * kPage;
  std::vector<std::thread> workers;
  for (unsigned t = 0; t < threads; ++t) {
    char* from = data + std::min(size, t * slice);
    char* to = data + std::min(size, (t + 1) * slice);
    workers.emplace_back([from, to] {
      for (char* page = from; page < to; page += kPage) *page = 0;
    });
  }
  for (std::thread& worker : workers) worker.join();
}

}  // namespace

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
