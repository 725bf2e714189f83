/*
 * Splits a large buffer among up to eight threads, each writing a zero at every 4096th byte of its
 * slice, and returns once all have joined. Call it before filling the buffer, as the zeros
 * overwrite what is there.
 */
#include "platform/MemoryPages.h"

#include <algorithm>
#include <thread>
#include <vector>

namespace {

constexpr size_t kPage = 4096;
constexpr size_t kTouchAlone = size_t{64} << 20;  // below this one thread is quicker
constexpr unsigned kMostThreads = 8;

}  // namespace

void TouchPages(char* data, size_t size) {
  unsigned threads = std::min(kMostThreads, std::max(1u, std::thread::hardware_concurrency()));
  if (size < kTouchAlone || threads == 1) return;
  const size_t slice = (size / threads + kPage - 1) / kPage * kPage;
  std::vector<std::thread> workers;
  for (unsigned t = 0; t < threads; ++t) {
    // Slices are rounded up to whole pages, so the last ones could run past the end without this
    // limit.
    char* from = data + std::min(size, t * slice);
    char* to = data + std::min(size, (t + 1) * slice);
    workers.emplace_back([from, to] {
      for (char* page = from; page < to; page += kPage) *page = 0;
    });
  }
  for (std::thread& worker : workers) worker.join();
}
