#include "generator/ListText.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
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
// A band of the row read-out is kept as templates of up to kTemplateLimit each, all together up
// to this size; a larger band is written a line at a time from line templates, this many of
// them kept for the entry tails of a few lengths.
constexpr size_t kBandLimit = size_t{8} << 20;
constexpr size_t kLineTemplates = 4;
constexpr int32_t kNumberSlots = 1024;
constexpr int32_t kTailTableLimit = 1 << 16;
// The formatted number parts and entry tails kept for reuse hold at most about this much, so
// that a long prefix or suffix does not multiply into memory.
constexpr size_t kKeptTextLimit = size_t{2} << 20;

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

// Writes the list in read-out order. Wherever a run of cells repeats with only its numbers
// changed, its text is made once as a template and later runs only overwrite their numbers in a
// copy of it: the numbers of a run mostly share one length, so this is a block copy and a few
// small stores per item. The runs are an item's cells down a column (the column read-out) and a
// band of lines across the column blocks, one item of each block (the row read-out). Layouts
// whose runs are too large for a template are written cell by cell.
//
// A writer either fills space that it hands to the sink, or writes items straight into the
// text's own memory (see WriteInPlace), where it never writes a byte at or beyond `limit`: a
// writer that would run long stops before it reaches another thread's range.
class ListWriter {
 public:
  ListWriter(const SequenceGrid& grid, TextSink& sink, Pump& pump, const ListFormat& format)
      : ListWriter(grid, &sink, nullptr, nullptr, pump, format) {}
  ListWriter(const SequenceGrid& grid, char* out, char* limit, Pump& pump,
             const ListFormat& format = {})
      : ListWriter(grid, nullptr, out, limit, pump, format) {}

  // Whether a run can be written in place: one column block read out by rows, in the
  // clipboard's form, so that its items stand one after the other, each from one template.
  bool WritesItemsInOrder() const {
    return !s_.VertHorzInverse && useTemplates_ && format_.trailingTab && format_.crlf &&
           grid_.DataColumns() == (grid_.TabSplit() ? 2 : 1);
  }

  void Run() {
    const int32_t c = grid_.DataColumns();
    if (s_.VertHorzInverse) {
      for (int32_t col = 1; col <= c; ++col) WriteColumn(col);
    } else if (useTemplates_) {
      WriteRows(0, grid_.DataRows() / grid_.EntriesPerItem());
    } else {
      WriteRowsCellByCell();
    }
    Flush(true);
  }

  // Bands [from, to) of a run written in place, an item each (those past the last filled item
  // are its empty rows). Returns where the writing ended.
  char* RunBands(int64_t from, int64_t to) {
    WriteRows(static_cast<int32_t>(from), static_cast<int32_t>(to));
    return out_;
  }

 private:
  ListWriter(const SequenceGrid& grid, TextSink* sink, char* out, char* outLimit, Pump& pump,
             const ListFormat& format)
      : grid_(grid),
        s_(grid.Setting()),
        sink_(sink),
        pump_(pump),
        format_(format),
        lineEnd_(format.crlf ? "\r\n" : "\n") {
    // The longest cell this run can make, with its tab and a line end after it. The width
    // counts only where it pads.
    const int32_t width = s_.Padding != 0 ? std::max(s_.Digits, 0) : 0;
    maxCell_ = s_.PrefixStr.size() + s_.SuffixStr.size() + s_.SubAddDelimiter.size() +
               static_cast<size_t>(width) + 2 * 11 + 1 + 2;
    const int64_t e = grid.EntriesPerItem();
    const int64_t c = grid.DataColumns();
    const auto limit = static_cast<int64_t>(kTemplateLimit);
    const int64_t line = (c + 1) * static_cast<int64_t>(maxCell_);
    if (s_.VertHorzInverse) {
      useTemplates_ = e * 2 * static_cast<int64_t>(maxCell_) <= limit;
    } else {
      useTemplates_ = line <= limit;
      byLines_ = e * line > static_cast<int64_t>(kBandLimit);
      linesPerTemplate_ =
          static_cast<int32_t>(std::min<int64_t>(e, limit / std::max<int64_t>(line, 1)));
    }
    // The most one step may add: a template, a cell or a run of empty cells.
    need_ = std::max(kTemplateLimit, 2 * maxCell_) + kSlack + 1;
    if (sink_ != nullptr) {
      NewSpace();
    } else {
      out_ = out;
      limit_ = outLimit;
    }
    const size_t numberPart = s_.PrefixStr.size() + static_cast<size_t>(width) + 16 + kSlack;
    numbers_.resize(std::clamp<size_t>(kKeptTextLimit / numberPart, 1, kNumberSlots));
    const size_t tail = s_.SuffixStr.size() + s_.SubAddDelimiter.size() + 16 + kSlack;
    if (e <= kTailTableLimit && static_cast<size_t>(e) * tail <= kKeptTextLimit) {
      tails_.resize(e);
      for (int32_t k = 0; k < e; ++k) tails_[k].Assign(grid.EntryTail(k));
    }
  }

  void WriteRows(int32_t from, int32_t to) {
    if (byLines_) {
      WriteBandsByLines(from, to);
    } else {
      WriteBands(from, to);
    }
  }

  // The row read-out in bands: band i holds item i of every column block, its entries one line
  // each; the items of one band are a block's worth of items apart. A band is kept as a few
  // templates of linesPerTemplate_ lines each.
  void WriteBands(int32_t from, int32_t to) {
    const int32_t e = grid_.EntriesPerItem();
    const int32_t blocks = grid_.DataColumns() / (grid_.TabSplit() ? 2 : 1);
    band_.resize((e + linesPerTemplate_ - 1) / linesPerTemplate_);
    for (int32_t band = from; band < to; ++band) {
      const bool changed = FormatBandNumbers(band, blocks);
      for (size_t part = 0; part < band_.size(); ++part) {
        if (changed) BuildBand(band, blocks, static_cast<int32_t>(part));
        PutTemplate(band_[part], [&](int32_t b) -> std::string_view { return bandNumbers_[b]; });
      }
    }
  }

  // One line of a band, made for the lengths of the band's numbers (a generation of them) and
  // of its entry's tail; where its numbers (of which block) and its tail stand.
  struct LineTemplate {
    uint64_t generation = 0;  // none yet
    size_t tailSize = 0;
    bool shown = false;
    PaddedText text;
    std::vector<uint32_t> numberAt;
    std::vector<uint32_t> numberSlot;
    std::vector<uint32_t> tailAt;
    std::vector<uint32_t> tailFrom;
    int64_t cells = 0;
  };

  // A band too large to keep whole, a line at a time: each line is copied from a template of
  // the lines whose entry tails have its length, and gets its numbers and its tail patched in.
  void WriteBandsByLines(int32_t from, int32_t to) {
    const int32_t e = grid_.EntriesPerItem();
    const int32_t blocks = grid_.DataColumns() / (grid_.TabSplit() ? 2 : 1);
    for (int32_t band = from; band < to; ++band) {
      if (FormatBandNumbers(band, blocks)) ++lineGeneration_;
      for (int32_t entry = 0; entry < e; ++entry) {
        const std::string_view tail = Tail(entry);
        const bool shown = entry == 0 || !(s_.SubAddDelimiterTab && s_.SubAddOnlyTop);
        LineTemplate* line = nullptr;
        for (LineTemplate& t : lines_) {
          if (t.generation == lineGeneration_ && t.tailSize == tail.size() && t.shown == shown) {
            line = &t;
          }
        }
        if (line == nullptr) {
          line = &lines_[nextLine_++ % kLineTemplates];
          BuildLine(*line, band, blocks, entry);
          line->shown = shown;
        }
        PutLine(*line, Tail(entry));
      }
    }
  }

  void BuildLine(LineTemplate& t, int32_t band, int32_t blocks, int32_t entry) {
    std::string text;
    t.numberAt.clear();
    t.numberSlot.clear();
    t.tailAt.clear();
    t.tailFrom.clear();
    t.cells = 0;
    auto append = [&](int32_t b, int64_t item, Side side) {
      const CellPlaces places = AppendTemplateCell(text, item, bandNumbers_[b], side, entry);
      if (places.numberAt >= 0) {
        t.numberAt.push_back(static_cast<uint32_t>(places.numberAt));
        t.numberSlot.push_back(static_cast<uint32_t>(b));
      }
      if (places.tailAt >= 0) {
        t.tailAt.push_back(static_cast<uint32_t>(places.tailAt));
        t.tailFrom.push_back(places.tailFrom);
      }
      ++t.cells;
    };
    for (int32_t b = 0; b < blocks; ++b) {
      const int64_t item = band + int64_t{b} * itemsPerBlock_;
      if (grid_.TabSplit()) {
        append(b, item, Side::Left);
        append(b, item, Side::Right);
      } else {
        append(b, item, Side::Whole);
      }
    }
    EndLine(text);
    t.generation = lineGeneration_;
    t.tailSize = Tail(entry).size();
    t.text.Assign(text);
  }

  void PutLine(const LineTemplate& t, std::string_view tail) {
    Reserve(t.text.size);
    std::memcpy(out_, t.text.bytes.data(), t.text.size);
    // Locals, since a store through the text could alias any member as far as the compiler
    // knows, and would have them all read again for every patch.
    char* const out = out_;
    const uint32_t* numberAt = t.numberAt.data();
    const uint32_t* numberSlot = t.numberSlot.data();
    const std::string* numbers = bandNumbers_.data();
    for (size_t i = 0, n = t.numberAt.size(); i < n; ++i) {
      const std::string& number = numbers[numberSlot[i]];
      PutExact(out + numberAt[i], number.data(), number.size());
    }
    const uint32_t* tailAt = t.tailAt.data();
    const uint32_t* tailFrom = t.tailFrom.data();
    const char* tailData = tail.data();
    const size_t tailSize = tail.size();
    for (size_t i = 0, n = t.tailAt.size(); i < n; ++i) {
      PutExact(out + tailAt[i], tailData + tailFrom[i], tailSize - tailFrom[i]);
    }
    out_ += t.text.size;
    Pumped(t.cells);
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
      if (!useTemplates_) {
        for (int32_t entry = 0; entry < e; ++entry) PutCell(block, {item, entry, side});
        continue;
      }
      number_.clear();
      AppendNumber(number_, s_, grid_.ItemValue(item));
      if (!column_.valid || column_.side != side ||
          static_cast<int64_t>(number_.size()) != column_.numberSizes[0]) {
        BuildColumnItem(item, side);
      }
      PutTemplate(column_, [&](int32_t) -> std::string_view { return number_; });
    }
    for (int64_t empty = grid_.DataRows() - std::max<int64_t>(end - first, 0) * e; empty > 0;) {
      int64_t run = std::min<int64_t>(empty, kTemplateLimit);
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

  // A run of cells whose numbers stand at known places: numberAt[slot] is where the number of
  // the item in that slot goes (a band has a slot per column block, a column item one).
  struct Template {
    bool valid = false;
    Side side = Side::Whole;
    PaddedText text;
    std::vector<int64_t> numberSizes;  // per slot, -1 for a slot without an item
    std::vector<std::vector<uint32_t>> numberAt;
    int64_t cells = 0;
  };

  template <typename NumberOf>
  void PutTemplate(const Template& t, NumberOf numberOf) {
    Reserve(t.text.size);
    std::memcpy(out_, t.text.bytes.data(), t.text.size);
    char* const out = out_;  // a local, as in PutLine
    for (size_t slot = 0; slot < t.numberAt.size(); ++slot) {
      const std::string_view number = numberOf(static_cast<int32_t>(slot));
      for (uint32_t at : t.numberAt[slot]) PutExact(out + at, number.data(), number.size());
    }
    out_ += t.text.size;
    Pumped(t.cells);
  }

  // Where a cell appended to a template's text has its number and its entry tail (from
  // tailFrom on); -1 for none.
  struct CellPlaces {
    int64_t numberAt = -1;
    int64_t tailAt = -1;
    uint32_t tailFrom = 0;
  };

  // Appends one cell of `item` to a template's text, with its tab.
  CellPlaces AppendTemplateCell(std::string& text, int64_t item, std::string_view number, Side side,
                                int32_t entry) {
    CellPlaces places;
    if (item < filled_) {
      const std::string numberPart = s_.PrefixStr + std::string(number);
      const std::string_view tail = Tail(entry);
      SequenceGrid::Pieces pieces = grid_.CellPieces({item, entry, side}, numberPart, tail);
      if (!number.empty() && !pieces.fromNumber.empty()) {
        size_t from = static_cast<size_t>(pieces.fromNumber.data() - numberPart.data());
        // A piece of the number part is either the prefix before its tab, or ends with the
        // whole number.
        if (from + pieces.fromNumber.size() == numberPart.size()) {
          places.numberAt = static_cast<int64_t>(text.size() + s_.PrefixStr.size() - from);
        }
      }
      text += pieces.fromNumber;
      if (!pieces.fromTail.empty()) {
        places.tailAt = static_cast<int64_t>(text.size());
        places.tailFrom = static_cast<uint32_t>(pieces.fromTail.data() - tail.data());
      }
      text += pieces.fromTail;
    }
    text += '\t';
    return places;
  }

  void AppendTemplateCell(Template& t, std::string& text, int32_t slot, int64_t item,
                          std::string_view number, Side side, int32_t entry) {
    const CellPlaces places = AppendTemplateCell(text, item, number, side, entry);
    if (places.numberAt >= 0) t.numberAt[slot].push_back(static_cast<uint32_t>(places.numberAt));
    ++t.cells;
  }

  void StartTemplate(Template& t, size_t slots) {
    t.numberAt.assign(slots, {});
    t.numberSizes.assign(slots, -1);
    t.cells = 0;
    t.valid = true;
  }

  void EndLine(std::string& text) {
    if (!format_.trailingTab) text.pop_back();  // every line ends with a cell's tab
    text += lineEnd_;
  }

  // The numbers of a band's items, one a block; true when any has another length than in the
  // band before (or a block gained or lost its item), so that the templates must be made anew.
  bool FormatBandNumbers(int32_t band, int32_t blocks) {
    bandNumbers_.resize(blocks);
    bandSizes_.resize(blocks, -2);  // -2 before the first band
    bool changed = false;
    for (int32_t b = 0; b < blocks; ++b) {
      std::string& number = bandNumbers_[b];
      const int64_t item = band + int64_t{b} * itemsPerBlock_;
      number.clear();
      int64_t size = -1;  // no item in this block's slot
      if (item < filled_) {
        AppendNumber(number, s_, grid_.ItemValue(item));
        size = static_cast<int64_t>(number.size());
      }
      if (bandSizes_[b] != size) {
        bandSizes_[b] = size;
        changed = true;
      }
    }
    return changed;
  }

  // Lines part * linesPerTemplate_ on of the band.
  void BuildBand(int32_t band, int32_t blocks, int32_t part) {
    Template& t = band_[part];
    StartTemplate(t, blocks);
    std::string text;
    const int32_t first = part * linesPerTemplate_;
    const int32_t end = std::min(first + linesPerTemplate_, grid_.EntriesPerItem());
    for (int32_t entry = first; entry < end; ++entry) {
      for (int32_t b = 0; b < blocks; ++b) {
        const int64_t item = band + int64_t{b} * itemsPerBlock_;
        if (grid_.TabSplit()) {
          AppendTemplateCell(t, text, b, item, bandNumbers_[b], Side::Left, entry);
          AppendTemplateCell(t, text, b, item, bandNumbers_[b], Side::Right, entry);
        } else {
          AppendTemplateCell(t, text, b, item, bandNumbers_[b], Side::Whole, entry);
        }
      }
      EndLine(text);
    }
    t.text.Assign(text);
  }

  void BuildColumnItem(int64_t item, Side side) {
    StartTemplate(column_, 1);
    std::string text;
    for (int32_t entry = 0; entry < grid_.EntriesPerItem(); ++entry) {
      AppendTemplateCell(column_, text, 0, item, number_, side, entry);
    }
    column_.numberSizes[0] = static_cast<int64_t>(number_.size());
    column_.side = side;
    column_.text.Assign(text);
  }

  void PutLineEnd() {
    Reserve(2);
    // Every line ends with a cell's tab, held back by a flush for this.
    if (!format_.trailingTab) --out_;
    if (format_.crlf) *out_++ = '\r';
    *out_++ = '\n';
  }

  void Pumped(int64_t cells) { pump_.Cells(cells); }

  // Formatted once per item and column block: an item's entries run down its block one after
  // the other, so its number part is reused until the next item takes the block's slot.
  std::string_view NumberPart(int32_t block, int64_t item) {
    NumberSlot& slot = numbers_[static_cast<size_t>(block) % numbers_.size()];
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

  // Room for size more bytes (and the slack of a fixed-size copy) in the buffer. In place, only
  // templates are written, exactly their size.
  void Reserve(size_t size) {
    if (sink_ == nullptr) {
      if (static_cast<size_t>(limit_ - out_) < size) {
        throw std::logic_error("the list's item sizes disagree");
      }
      return;
    }
    if (out_ >= flushAt_ || out_ + size + kSlack > end_) Flush(false);
  }

  // The text made so far goes to the sink, and the next is made in fresh space. Without
  // trailing tabs the last byte stays behind, as the next line end may take it back.
  void Flush(bool last) {
    if (sink_ == nullptr) return;
    size_t size = static_cast<size_t>(out_ - begin_);
    const bool hold = !last && !format_.trailingTab && size > 0;
    char held = 0;
    if (hold) held = begin_[--size];
    if (lent_) {
      sink_->Give(size);
    } else {
      sink_->Write(begin_, size);
    }
    if (last) return;
    NewSpace();
    if (hold) *out_++ = held;
  }

  // A sink that passes the memory itself on lends it, to be filled to its end; otherwise the
  // writer's own buffer is written out in chunks. It is not cleared first: every byte handed on
  // has been written.
  void NewSpace() {
    std::span<char> space = sink_->Lend(need_);
    lent_ = space.size() >= need_;
    if (lent_) {
      begin_ = space.data();
      end_ = begin_ + space.size();
      flushAt_ = end_;
    } else {
      if (!own_) own_ = std::make_unique_for_overwrite<char[]>(kChunk + need_);
      begin_ = own_.get();
      end_ = begin_ + kChunk + need_;
      flushAt_ = begin_ + kChunk;
    }
    out_ = begin_;
  }

  struct NumberSlot {
    int64_t item = -1;
    PaddedText text;
  };

  const SequenceGrid& grid_;
  const SEQ_SETTING& s_;
  TextSink* sink_;
  Pump& pump_;
  const ListFormat format_;
  const std::string_view lineEnd_;
  const int64_t filled_ = grid_.FilledItems();
  const int64_t itemsPerBlock_ = s_.ReturnCount > 0 ? s_.ReturnCount : 0;
  size_t maxCell_ = 0;
  size_t need_ = 0;
  bool useTemplates_ = false;
  int32_t linesPerTemplate_ = 1;
  std::unique_ptr<char[]> own_;
  bool lent_ = false;
  char* begin_ = nullptr;
  char* end_ = nullptr;
  char* out_ = nullptr;
  char* limit_ = nullptr;
  char* flushAt_ = nullptr;
  std::vector<NumberSlot> numbers_;
  std::vector<PaddedText> tails_;
  int32_t lastTailEntry_ = -1;
  PaddedText lastTail_;
  std::string number_;
  std::vector<std::string> bandNumbers_;
  std::vector<Template> band_;
  bool byLines_ = false;
  std::vector<int64_t> bandSizes_;
  uint64_t lineGeneration_ = 0;
  LineTemplate lines_[kLineTemplates];
  size_t nextLine_ = 0;
  Template column_;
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
void WriteInPlace(const SequenceGrid& grid, char* text, const Ranges& ranges, Pump& pump) {
  const auto threads = static_cast<unsigned>(ranges.bands.size() - 1);
  std::vector<char*> ends(threads, nullptr);
  auto write = [&](unsigned t, Pump& turns) {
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
            Pump none(kNoPump);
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
    } while (!finished.wait_for(guard, kPumpInterval, [&] { return running == 0; }));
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

void WriteListText(const SequenceGrid& grid, TextSink& sink, const std::function<void()>& pump,
                   const ListFormat& format) {
  WriteListText(grid, sink, pump, format, 0);
}

void WriteListText(const SequenceGrid& grid, TextSink& sink, const std::function<void()>& pump,
                   const ListFormat& format, unsigned threads) {
  Pump clock(pump);
  // Whatever waits gets its turn before the run starts.
  clock.Now();
  if (sink.KeepsText()) {
    const int64_t size = ListTextSize(grid, format);
    ListWriter probe(grid, nullptr, nullptr, clock, format);
    if (probe.WritesItemsInOrder() && PlainAscii(grid.Setting())) {
      // Planned before the sink gives its memory, which the streaming writer could only append
      // to.
      if (std::optional<Ranges> ranges =
              PlanRanges(grid, size, threads != 0 ? threads : WritingThreads(size))) {
        if (char* text = sink.Place(size)) {
          WriteInPlace(grid, text, *ranges, clock);
          return;
        }
      }
    }
    sink.Reserve(size);
  }
  ListWriter(grid, sink, clock, format).Run();
}

int64_t ListTextSize(const SequenceGrid& grid, const ListFormat& format) {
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
  return size + cells + (format.crlf ? 2 : 1) * lines - (format.trailingTab ? 0 : lines);
}
