#include "generator/ListInPlace.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

#include "generator/ListWriter.h"
#include "generator/NumberFormat.h"

namespace {

// A text written in place is split among threads from this size on.
constexpr int64_t kParallelFrom = int64_t{16} << 20;
constexpr unsigned kMostThreads = 16;

// No byte of 0x80 or above can occur: the numbers are ASCII, so only the panel's texts decide.
bool PlainAscii(const SEQ_SETTING& s) {
  for (const std::string* text : {&s.PrefixStr, &s.SuffixStr, &s.SubAddDelimiter}) {
    for (char c : *text) {
      if (static_cast<unsigned char>(c) >= 0x80) return false;
    }
  }
  return true;
}

// The ranges of items that threads write side by side, and where the text of each starts.
struct Ranges {
  std::vector<int64_t> bands;   // each range's first band (an item each), then the band count
  std::vector<int64_t> starts;  // each range's first byte, then the text's size
};

// Splits the items among `threads` ranges and works out where each range starts from the item
// sizes: an item's text is its lines of cells, with its number part in every entry (or in the
// first alone, head only). Nothing when the ranges would not meet the size exactly, which
// leaves the text to the streaming writer.
std::optional<Ranges> PlanRanges(const SequenceGrid& grid, int64_t size, unsigned threads) {
  const SEQ_SETTING& s = grid.Setting();
  const int64_t e = grid.EntriesPerItem();
  const int64_t filled = grid.FilledItems();
  // Each range has an item at least; the last also takes the empty rows after the last item.
  threads = static_cast<unsigned>(std::clamp<int64_t>(threads, 1, std::max<int64_t>(filled, 1)));
  const bool headOnly = s.SubAddDelimiterTab && s.SubAddOnlyTop;
  int64_t tailChars = 0;
  for (int32_t k = 0; k < e; ++k) tailChars += static_cast<int64_t>(grid.EntryTail(k).size());
  const int64_t fixed = tailChars - (grid.TabSplit() ? e : 0) + e * grid.DataColumns() + 2 * e;
  const int64_t numberParts = headOnly ? 1 : e;
  const int64_t prefix = static_cast<int64_t>(s.PrefixStr.size());
  Ranges ranges;
  int64_t at = 0;
  int64_t item = 0;
  for (unsigned t = 0; t < threads; ++t) {
    for (const int64_t first = filled * t / threads; item < first; ++item) {
      at += (prefix + NumberLength(s, grid.ItemValue(item))) * numberParts + fixed;
    }
    ranges.bands.push_back(item);
    ranges.starts.push_back(at);
  }
  for (; item < filled; ++item) {
    at += (prefix + NumberLength(s, grid.ItemValue(item))) * numberParts + fixed;
  }
  at += (grid.DataRows() - filled * e) * (grid.DataColumns() + 2);
  if (at != size) return std::nullopt;
  ranges.bands.push_back(grid.DataRows() / e);
  ranges.starts.push_back(size);
  return ranges;
}

// How many threads write a text in place of this size.
unsigned WritingThreads(int64_t size) {
  if (size < kParallelFrom) return 1;
  // One core is left to the calling thread, so that the window's turns come on time.
  return std::clamp(std::thread::hardware_concurrency(), 2u, kMostThreads + 1) - 1;
}

// Threads side by side, each writing its own range of items where its text starts; the calling
// thread meanwhile gives the window its turns. The first touch of the fresh memory, which costs
// a page fault per page, is shared out the same way. Without turns to give, a single range is
// written on the calling thread.
void WriteInPlace(const SequenceGrid& grid, char* text, const Ranges& ranges, ListPump& pump) {
  const auto threads = static_cast<unsigned>(ranges.bands.size() - 1);
  std::vector<char*> ends(threads, nullptr);
  auto write = [&](unsigned t, ListPump& turns) {
    ends[t] = ListWriter(grid, text + ranges.starts[t], text + ranges.starts[t + 1], turns)
                  .RunBands(ranges.bands[t], ranges.bands[t + 1]);
  };
  if (threads == 1 && !pump.Set()) {
    write(0, pump);
  } else {
    std::vector<std::exception_ptr> errors(threads);
    std::mutex lock;
    std::condition_variable finished;
    unsigned running = threads;
    std::vector<std::thread> workers;
    workers.reserve(threads);
    // Whatever is thrown on this thread waits until the threads are done with the text.
    std::exception_ptr callerError;
    try {
      for (unsigned t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
          static const std::function<void()> kNoPump;
          try {
            ListPump none(kNoPump);
            write(t, none);
          } catch (...) {
            errors[t] = std::current_exception();
          }
          std::lock_guard<std::mutex> guard(lock);
          if (--running == 0) finished.notify_one();
        });
      }
    } catch (...) {
      // The system has no thread to spare: the ranges that got none are written here, the
      // window taking its turns as they go.
      const auto started = static_cast<unsigned>(workers.size());
      {
        std::lock_guard<std::mutex> guard(lock);
        running -= threads - started;
      }
      try {
        for (unsigned t = started; t < threads; ++t) write(t, pump);
      } catch (...) {
        callerError = std::current_exception();
      }
    }
    // The window's first turn comes as the threads start.
    std::unique_lock<std::mutex> guard(lock);
    do {
      if (!callerError) {
        guard.unlock();
        try {
          pump.Now();
        } catch (...) {
          callerError = std::current_exception();
        }
        guard.lock();
      }
    } while (!finished.wait_for(guard, ListPump::kInterval, [&] { return running == 0; }));
    guard.unlock();
    for (std::thread& worker : workers) worker.join();
    if (callerError) std::rethrow_exception(callerError);
    for (const std::exception_ptr& error : errors) {
      if (error) std::rethrow_exception(error);
    }
  }
  for (unsigned t = 0; t < threads; ++t) {
    if (ends[t] != text + ranges.starts[t + 1]) {
      throw std::logic_error("the list's item sizes disagree");
    }
  }
}

}  // namespace

bool WriteListInPlace(const SequenceGrid& grid, const ListFormat& format, TextSink& sink,
                      int64_t size, unsigned threads, ListPump& pump) {
  if (!ListWriter::WritesItemsInOrder(grid, format) || !PlainAscii(grid.Setting())) return false;
  // Planned before the sink gives its memory, which the streaming writer could only append to.
  std::optional<Ranges> ranges =
      PlanRanges(grid, size, threads != 0 ? threads : WritingThreads(size));
  if (!ranges) return false;
  char* text = sink.Place(size);
  if (text == nullptr) return false;
  WriteInPlace(grid, text, *ranges, pump);
  return true;
}
