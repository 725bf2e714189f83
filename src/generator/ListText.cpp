#include "generator/ListText.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "generator/NumberFormat.h"

namespace {

// Every piece and the output buffer keep this many bytes beyond their end, so that a short
// piece is copied with one fixed-size move instead of a call sized at run time.
constexpr size_t kSlack = 32;
constexpr size_t kChunk = size_t{1} << 20;
// An item's text is kept as a template up to this size; larger ones are written cell by cell.
constexpr size_t kTemplateLimit = size_t{1} << 20;
constexpr int32_t kNumberSlots = 1024;
constexpr int32_t kTailTableLimit = 1 << 16;

using Side = SequenceGrid::Side;
using Clock = std::chrono::steady_clock;

// The window gets its turn at least this often during a long run, and the clock is read only
// every so many cells.
constexpr auto kPumpInterval = std::chrono::milliseconds(5);
constexpr int64_t kCellsPerClockRead = 2048;
// A text written in place is split among threads from this size on.
constexpr int64_t kParallelFrom = int64_t{16} << 20;
constexpr unsigned kMostThreads = 16;

// Calls the pump when its interval has passed, as the cells go by.
class Pump {
 public:
  explicit Pump(const std::function<void()>& pump) : pump_(pump), last_(Clock::now()) {}
  bool Set() const { return static_cast<bool>(pump_); }
  void Cells(int64_t cells) {
    if (!pump_ || (untilClock_ -= cells) > 0) return;
    untilClock_ = kCellsPerClockRead;
    if (Clock::now() - last_ >= kPumpInterval) Now();
  }
  void Now() {
    if (!pump_) return;
    pump_();
    last_ = Clock::now();
  }

 private:
  const std::function<void()>& pump_;
  Clock::time_point last_;
  int64_t untilClock_ = kCellsPerClockRead;
};

struct PaddedText {
  std::vector<char> bytes;
  size_t size = 0;

  void Assign(std::string_view text) {
    size = text.size();
    if (bytes.size() < size + kSlack) bytes.resize(size + kSlack);
    std::memcpy(bytes.data(), text.data(), size);
  }
  std::string_view View() const { return {bytes.data(), size}; }
};

// A piece that has kSlack readable bytes after it.
inline char* Put(char* out, std::string_view piece) {
  if (piece.size() <= kSlack) {
    if (!piece.empty()) std::memcpy(out, piece.data(), kSlack);
  } else {
    std::memcpy(out, piece.data(), piece.size());
  }
  return out + piece.size();
}

// Exactly size bytes, for patching inside text that must stay as it is around them.
inline void PutExact(char* out, const char* from, size_t size) {
  if (size >= 8 && size <= 16) {
    std::memcpy(out, from, 8);
    std::memcpy(out + size - 8, from + size - 8, 8);
  } else if (size >= 4 && size < 8) {
    std::memcpy(out, from, 4);
    std::memcpy(out + size - 4, from + size - 4, 4);
  } else {
    std::memcpy(out, from, size);
  }
}

// Writes the list in read-out order. Wherever an item's cells stand one after the other in the
// text (every column read-out, and the row read-out of a single column block), the item's text
// is made once as a template and later items only overwrite their number in a copy of it: the
// numbers of a run mostly share one length, so this is a block copy and a few small stores per
// item. Other layouts are written cell by cell.
//
// A writer either fills a buffer that it hands to the sink, or writes items straight into the
// text's own memory (see WriteInPlace), where it never writes a byte beyond what it is given.
class ListWriter {
 public:
  ListWriter(const SequenceGrid& grid, TextSink& sink, Pump& pump)
      : ListWriter(grid, &sink, nullptr, pump) {}
  ListWriter(const SequenceGrid& grid, char* out, Pump& pump)
      : ListWriter(grid, nullptr, out, pump) {}

  // Whether a run can be written in place: its items stand one after the other, each from one
  // template.
  bool WritesItemsInOrder() const {
    return !s_.VertHorzInverse && useTemplates_ &&
           grid_.DataColumns() == (grid_.TabSplit() ? 2 : 1);
  }

  void Run() {
    const int32_t c = grid_.DataColumns();
    if (s_.VertHorzInverse) {
      for (int32_t col = 1; col <= c; ++col) WriteColumn(col);
    } else if (WritesItemsInOrder()) {
      WriteRowsOfOneBlock(0, filled_);
    } else {
      WriteRowsCellByCell();
    }
    Flush();
  }

  // Items [from, to) of a run written in place; the last range also writes the empty rows
  // after the last filled item. Returns where the writing ended.
  char* RunItems(int64_t from, int64_t to) {
    WriteRowsOfOneBlock(from, to);
    return out_;
  }

 private:
  ListWriter(const SequenceGrid& grid, TextSink* sink, char* out, Pump& pump)
      : grid_(grid), s_(grid.Setting()), sink_(sink), pump_(pump) {
    // The longest cell this run can make, with its tab and a line end after it. The width
    // counts only where it pads.
    const int32_t width = s_.Padding != 0 ? std::max(s_.Digits, 0) : 0;
    maxCell_ = s_.PrefixStr.size() + s_.SuffixStr.size() + s_.SubAddDelimiter.size() +
               static_cast<size_t>(width) + 2 * 11 + 1 + 2;
    const int64_t e = grid.EntriesPerItem();
    useTemplates_ = e * 2 * static_cast<int64_t>(maxCell_) <= static_cast<int64_t>(kTemplateLimit);
    if (sink_ != nullptr) {
      buffer_.resize(kChunk + std::max(kTemplateLimit, 2 * maxCell_) + kSlack);
      out_ = buffer_.data();
      flushAt_ = buffer_.data() + kChunk;
    } else {
      out_ = out;
    }
    numbers_.resize(kNumberSlots);
    if (e <= kTailTableLimit) {
      tails_.resize(e);
      for (int32_t k = 0; k < e; ++k) tails_[k].Assign(grid.EntryTail(k));
    }
  }

  // One line per row; each item's rows follow one another, and the rows after the last filled
  // item hold empty cells.
  void WriteRowsOfOneBlock(int64_t from, int64_t to) {
    const int64_t e = grid_.EntriesPerItem();
    for (int64_t item = from; item < to; ++item) PutItem(item, Side::Whole, true);
    if (to != filled_) return;
    const int32_t cellsPerRow = grid_.DataColumns();
    for (int64_t row = filled_ * e; row < grid_.DataRows(); ++row) {
      Reserve(cellsPerRow + 2);
      for (int32_t i = 0; i < cellsPerRow; ++i) *out_++ = '\t';
      PutLineEnd();
    }
  }

  // Places are walked in step instead of worked out per cell: a division per cell would cost
  // more than the cell's copy.
  void WriteRowsCellByCell() {
    const int32_t c = grid_.DataColumns();
    const int32_t r = grid_.DataRows();
    const int32_t e = grid_.EntriesPerItem();
    const bool split = grid_.TabSplit();
    int64_t itemInBlock = 0;
    int32_t entry = 0;
    for (int32_t row = 1; row <= r; ++row) {
      int64_t item = itemInBlock;
      int32_t block = 0;
      for (int32_t col = 1; col <= c; ++col) {
        Side side = !split ? Side::Whole : col % 2 == 1 ? Side::Left : Side::Right;
        PutCell(block, {item, entry, side});
        if (side != Side::Left) {
          ++block;
          item += itemsPerBlock_;
        }
      }
      PutLineEnd();
      if (++entry == e) {
        entry = 0;
        ++itemInBlock;
      }
    }
  }

  // One line per grid column: its block's items one after the other, then the empty cells.
  void WriteColumn(int32_t col) {
    const bool split = grid_.TabSplit();
    const int32_t e = grid_.EntriesPerItem();
    const int32_t block = split ? (col - 1) / 2 : col - 1;
    const Side side = !split ? Side::Whole : col % 2 == 1 ? Side::Left : Side::Right;
    const int64_t first = int64_t{block} * itemsPerBlock_;
    const int64_t end = itemsPerBlock_ > 0 ? std::min(first + itemsPerBlock_, filled_) : filled_;
    for (int64_t item = first; item < end; ++item) {
      if (useTemplates_) {
        PutItem(item, side, false);
        continue;
      }
      for (int32_t entry = 0; entry < e; ++entry) PutCell(block, {item, entry, side});
    }
    for (int64_t empty = grid_.DataRows() - std::max<int64_t>(end - first, 0) * e; empty > 0;) {
      int64_t run = std::min<int64_t>(empty, kChunk);
      Reserve(static_cast<size_t>(run));
      std::memset(out_, '\t', static_cast<size_t>(run));
      out_ += run;
      empty -= run;
    }
    PutLineEnd();
  }

  void PutCell(int32_t block, const SequenceGrid::Place& place) {
    Reserve(maxCell_);
    if (place.item < filled_) {
      SequenceGrid::Pieces pieces =
          grid_.CellPieces(place, NumberPart(block, place.item), Tail(place.entry));
      out_ = Put(out_, pieces.fromNumber);
      out_ = Put(out_, pieces.fromTail);
    }
    *out_++ = '\t';
    Pumped(1);
  }

  // All cells of one item: as whole lines (both cells of a split row, then the line end) or,
  // for a column read-out, the item's cells of one side.
  void PutItem(int64_t item, Side side, bool asLines) {
    number_.clear();
    AppendNumber(number_, s_, grid_.ItemValue(item));
    if (!template_.valid || template_.asLines != asLines || template_.side != side ||
        number_.size() != template_.numberSize) {
      BuildTemplate(item, side, asLines);
    }
    Reserve(template_.text.size);
    std::memcpy(out_, template_.text.bytes.data(), template_.text.size);
    for (uint32_t at : template_.numberAt) PutExact(out_ + at, number_.data(), number_.size());
    out_ += template_.text.size;
    Pumped(template_.cells);
  }

  void BuildTemplate(int64_t item, Side side, bool asLines) {
    const std::string numberPart = s_.PrefixStr + number_;
    const size_t numberFrom = s_.PrefixStr.size();
    std::string text;
    template_.numberAt.clear();
    auto appendCell = [&](Side cellSide, int32_t entry) {
      SequenceGrid::Pieces pieces =
          grid_.CellPieces({item, entry, cellSide}, numberPart, Tail(entry));
      if (!number_.empty() && !pieces.fromNumber.empty()) {
        size_t from = static_cast<size_t>(pieces.fromNumber.data() - numberPart.data());
        // A piece of the number part is either the prefix before its tab, or ends with the
        // whole number.
        if (from + pieces.fromNumber.size() == numberPart.size()) {
          template_.numberAt.push_back(static_cast<uint32_t>(text.size() + numberFrom - from));
        }
      }
      text += pieces.fromNumber;
      text += pieces.fromTail;
      text += '\t';
    };
    const int32_t e = grid_.EntriesPerItem();
    for (int32_t entry = 0; entry < e; ++entry) {
      if (!asLines) {
        appendCell(side, entry);
      } else if (grid_.TabSplit()) {
        appendCell(Side::Left, entry);
        appendCell(Side::Right, entry);
        text += "\r\n";
      } else {
        appendCell(Side::Whole, entry);
        text += "\r\n";
      }
    }
    template_.text.Assign(text);
    template_.numberSize = number_.size();
    template_.cells = asLines && grid_.TabSplit() ? 2 * e : e;
    template_.side = side;
    template_.asLines = asLines;
    template_.valid = true;
  }

  void PutLineEnd() {
    Reserve(2);
    out_[0] = '\r';
    out_[1] = '\n';
    out_ += 2;
  }

  void Pumped(int64_t cells) { pump_.Cells(cells); }

  // Formatted once per item and column block: an item's entries run down its block one after
  // the other, so its number part is reused until the next item takes the block's slot.
  std::string_view NumberPart(int32_t block, int64_t item) {
    NumberSlot& slot = numbers_[block % kNumberSlots];
    if (slot.item != item) {
      slot.item = item;
      slot.text.Assign(grid_.NumberPart(item));
    }
    return slot.text.View();
  }

  std::string_view Tail(int32_t entry) {
    if (!tails_.empty()) return tails_[entry].View();
    if (lastTailEntry_ != entry) {
      lastTailEntry_ = entry;
      lastTail_.Assign(grid_.EntryTail(entry));
    }
    return lastTail_.View();
  }

  // Room for size more bytes (and the slack of a fixed-size copy) in the buffer.
  void Reserve(size_t size) {
    if (sink_ == nullptr) return;
    if (out_ >= flushAt_ || out_ + size + kSlack > buffer_.data() + buffer_.size()) Flush();
  }

  void Flush() {
    if (sink_ == nullptr) return;
    sink_->Write(buffer_.data(), static_cast<size_t>(out_ - buffer_.data()));
    out_ = buffer_.data();
  }

  struct NumberSlot {
    int64_t item = -1;
    PaddedText text;
  };
  struct ItemTemplate {
    bool valid = false;
    bool asLines = false;
    Side side = Side::Whole;
    PaddedText text;
    size_t numberSize = 0;
    std::vector<uint32_t> numberAt;  // where the number stands in the text
    int64_t cells = 0;
  };

  const SequenceGrid& grid_;
  const SEQ_SETTING& s_;
  TextSink* sink_;
  Pump& pump_;
  const int64_t filled_ = grid_.FilledItems();
  const int64_t itemsPerBlock_ = s_.ReturnCount > 0 ? s_.ReturnCount : 0;
  size_t maxCell_ = 0;
  bool useTemplates_ = false;
  std::vector<char> buffer_;
  char* out_ = nullptr;
  char* flushAt_ = nullptr;
  std::vector<NumberSlot> numbers_;
  std::vector<PaddedText> tails_;
  int32_t lastTailEntry_ = -1;
  PaddedText lastTail_;
  std::string number_;
  ItemTemplate template_;
};

// No byte of 0x80 or above can occur: the numbers are ASCII, so only the panel's texts decide.
bool PlainAscii(const SEQ_SETTING& s) {
  for (const std::string* text : {&s.PrefixStr, &s.SuffixStr, &s.SubAddDelimiter}) {
    for (char c : *text) {
      if (static_cast<unsigned char>(c) >= 0x80) return false;
    }
  }
  return true;
}

// Where each of the ranges of items starts in the text, and where the text ends, from the item
// sizes: an item's text is its lines of cells, with its number part in every entry (or in the
// first alone, head only).
std::vector<int64_t> RangeStarts(const SequenceGrid& grid, const std::vector<int64_t>& firsts) {
  const SEQ_SETTING& s = grid.Setting();
  const int64_t e = grid.EntriesPerItem();
  const bool headOnly = s.SubAddDelimiterTab && s.SubAddOnlyTop;
  int64_t tailChars = 0;
  for (int32_t k = 0; k < e; ++k) tailChars += static_cast<int64_t>(grid.EntryTail(k).size());
  const int64_t fixed = tailChars - (grid.TabSplit() ? e : 0) + e * grid.DataColumns() + 2 * e;
  const int64_t numberParts = headOnly ? 1 : e;
  const int64_t prefix = static_cast<int64_t>(s.PrefixStr.size());
  std::vector<int64_t> starts;
  int64_t at = 0;
  int64_t item = 0;
  for (int64_t first : firsts) {
    for (; item < first; ++item) {
      at += (prefix + NumberLength(s, grid.ItemValue(item))) * numberParts + fixed;
    }
    starts.push_back(at);
  }
  return starts;
}

// Threads side by side, each writing its own range of items where its text starts; the calling
// thread meanwhile gives the window its turns. The first touch of the fresh memory, which costs
// a page fault per page, is shared out the same way. False when the ranges would not meet the
// size exactly, which leaves the text to the streaming writer.
bool WriteInPlace(const SequenceGrid& grid, char* text, int64_t size, Pump& pump) {
  const int64_t filled = grid.FilledItems();
  // One core is left to the calling thread, so that the window's turns come on time.
  unsigned threads = std::clamp(std::thread::hardware_concurrency(), 2u, kMostThreads + 1) - 1;
  if (size < kParallelFrom || filled < threads) threads = 1;
  std::vector<int64_t> firsts;
  for (unsigned t = 0; t <= threads; ++t) firsts.push_back(filled * t / threads);
  const std::vector<int64_t> starts = RangeStarts(grid, firsts);
  const int64_t trailing =
      int64_t{grid.DataRows() - filled * grid.EntriesPerItem()} * (grid.DataColumns() + 2);
  if (starts.back() + trailing != size) return false;

  std::vector<char*> ends(threads, nullptr);
  std::vector<std::exception_ptr> errors(threads);
  static const std::function<void()> kNoPump;
  auto write = [&](unsigned t) {
    try {
      Pump none(kNoPump);
      ends[t] = ListWriter(grid, text + starts[t], none).RunItems(firsts[t], firsts[t + 1]);
    } catch (...) {
      errors[t] = std::current_exception();
    }
  };
  if (threads == 1) {
    write(0);
  } else {
    std::mutex lock;
    std::condition_variable finished;
    unsigned running = threads;
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < threads; ++t) {
      workers.emplace_back([&, t] {
        write(t);
        std::lock_guard<std::mutex> guard(lock);
        --running;
        finished.notify_one();
      });
    }
    std::unique_lock<std::mutex> guard(lock);
    while (running > 0) {
      if (finished.wait_for(guard, kPumpInterval, [&] { return running == 0; })) break;
      guard.unlock();
      pump.Now();
      guard.lock();
    }
    guard.unlock();
    for (std::thread& worker : workers) worker.join();
  }
  for (const std::exception_ptr& error : errors) {
    if (error) std::rethrow_exception(error);
  }
  for (unsigned t = 0; t + 1 < threads; ++t) {
    if (ends[t] != text + starts[t + 1]) throw std::logic_error("the list's item sizes disagree");
  }
  return true;
}

}  // namespace

void WriteListText(const SequenceGrid& grid, TextSink& sink, const std::function<void()>& pump) {
  Pump clock(pump);
  // Whatever waits gets its turn before the run starts.
  clock.Now();
  if (sink.KeepsText()) {
    const int64_t size = ListTextSize(grid);
    ListWriter probe(grid, nullptr, clock);
    if (probe.WritesItemsInOrder() && PlainAscii(grid.Setting())) {
      if (char* text = sink.Place(size); text != nullptr && WriteInPlace(grid, text, size, clock)) {
        return;
      }
    }
    sink.Reserve(size);
  }
  ListWriter(grid, sink, clock).Run();
}

int64_t ListTextSize(const SequenceGrid& grid) {
  const SEQ_SETTING& s = grid.Setting();
  const int64_t e = grid.EntriesPerItem();
  const int64_t filled = grid.FilledItems();
  int64_t numberChars = 0;
  for (int64_t n = 0; n < filled; ++n) {
    numberChars += NumberLength(s, grid.ItemValue(n));
  }
  numberChars += filled * static_cast<int64_t>(s.PrefixStr.size());
  int64_t tailChars = 0;
  for (int32_t k = 0; k < e; ++k) tailChars += static_cast<int64_t>(grid.EntryTail(k).size());
  // "Head only" leaves the number out of every entry but an item's first.
  bool headOnly = s.SubAddDelimiterTab && s.SubAddOnlyTop;
  int64_t size = numberChars * (headOnly ? 1 : e) + filled * tailChars;
  if (grid.TabSplit()) size -= filled * e;  // the tab each entry is split at
  int64_t cells = int64_t{grid.DataColumns()} * grid.DataRows();
  int64_t lines = s.VertHorzInverse ? grid.DataColumns() : grid.DataRows();
  return size + cells + 2 * lines;
}
