#include "generator/ListText.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "generator/NumberFormat.h"

namespace {

// Every piece and the output buffer keep this many bytes beyond their end, so that a short
// piece is copied with one fixed-size move instead of a call sized at run time.
constexpr size_t kSlack = 32;
constexpr size_t kChunk = size_t{1} << 20;
constexpr int32_t kNumberSlots = 1024;
constexpr int32_t kTailTableLimit = 1 << 16;

struct PaddedText {
  std::vector<char> bytes;
  size_t size = 0;

  void Assign(const std::string& text) {
    size = text.size();
    if (bytes.size() < size + kSlack) bytes.resize(size + kSlack);
    std::memcpy(bytes.data(), text.data(), size);
  }
  std::string_view View() const { return {bytes.data(), size}; }
};

inline char* Put(char* out, std::string_view piece) {
  if (piece.size() <= kSlack) {
    if (!piece.empty()) std::memcpy(out, piece.data(), kSlack);
  } else {
    std::memcpy(out, piece.data(), piece.size());
  }
  return out + piece.size();
}

class ListWriter {
 public:
  ListWriter(const SequenceGrid& grid, TextSink& sink, const std::function<void()>& pump,
             int64_t pumpEvery)
      : grid_(grid), sink_(sink), pump_(pump), pumpEvery_(pump ? std::max<int64_t>(pumpEvery, 1) : 0),
        untilPump_(pumpEvery_) {
    const SEQ_SETTING& s = grid.Setting();
    // The longest cell this run can make, with its tab and a line end after it.
    maxCell_ = s.PrefixStr.size() + s.SuffixStr.size() + s.SubAddDelimiter.size() +
               static_cast<size_t>(std::max(s.Digits, 0)) + 2 * 11 + 1 + 2;
    buffer_.resize(std::max(kChunk, 2 * maxCell_) + kSlack);
    out_ = buffer_.data();
    limit_ = buffer_.data() + buffer_.size() - kSlack - maxCell_;
    numbers_.resize(kNumberSlots);
    int32_t e = grid.EntriesPerItem();
    if (e <= kTailTableLimit) {
      tails_.resize(e);
      for (int32_t k = 0; k < e; ++k) tails_[k].Assign(grid.EntryTail(k));
    }
  }

  void Run() {
    const int32_t c = grid_.DataColumns();
    const int32_t r = grid_.DataRows();
    if (!grid_.Setting().VertHorzInverse) {
      for (int32_t row = 1; row <= r; ++row) {
        for (int32_t col = 1; col <= c; ++col) PutCell(col, row);
        PutLineEnd();
      }
    } else {
      for (int32_t col = 1; col <= c; ++col) {
        for (int32_t row = 1; row <= r; ++row) PutCell(col, row);
        PutLineEnd();
      }
    }
    Flush();
  }

 private:
  void PutCell(int32_t col, int32_t row) {
    if (out_ > limit_) Flush();
    SequenceGrid::Place place = grid_.Locate(col, row);
    if (place.item >= 0) {
      int32_t block = grid_.TabSplit() ? (col - 1) / 2 : col - 1;
      SequenceGrid::Pieces pieces =
          grid_.CellPieces(place, NumberPart(block, place.item), Tail(place.entry));
      out_ = Put(out_, pieces.fromNumber);
      out_ = Put(out_, pieces.fromTail);
    }
    *out_++ = '\t';
    if (pumpEvery_ != 0 && --untilPump_ == 0) {
      pump_();
      untilPump_ = pumpEvery_;
    }
  }

  void PutLineEnd() {
    out_[0] = '\r';
    out_[1] = '\n';
    out_ += 2;
  }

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

  void Flush() {
    sink_.Write(buffer_.data(), static_cast<size_t>(out_ - buffer_.data()));
    out_ = buffer_.data();
  }

  struct NumberSlot {
    int64_t item = -1;
    PaddedText text;
  };

  const SequenceGrid& grid_;
  TextSink& sink_;
  const std::function<void()>& pump_;
  int64_t pumpEvery_;
  int64_t untilPump_;
  size_t maxCell_ = 0;
  std::vector<char> buffer_;
  char* out_ = nullptr;
  char* limit_ = nullptr;
  std::vector<NumberSlot> numbers_;
  std::vector<PaddedText> tails_;
  int32_t lastTailEntry_ = -1;
  PaddedText lastTail_;
};

}  // namespace

void WriteListText(const SequenceGrid& grid, TextSink& sink, const std::function<void()>& pump,
                   int64_t pumpEvery) {
  ListWriter(grid, sink, pump, pumpEvery).Run();
}

int64_t ListTextSize(const SequenceGrid& grid) {
  const SEQ_SETTING& s = grid.Setting();
  const int64_t e = grid.EntriesPerItem();
  const int64_t filled = grid.FilledItems();
  int64_t numberChars = 0;
  for (int64_t n = 0; n < filled; ++n) {
    uint32_t value = static_cast<uint32_t>(s.StartNo) +
                     static_cast<uint32_t>(n) * static_cast<uint32_t>(s.Increment);
    numberChars += NumberLength(s, static_cast<int32_t>(value));
  }
  numberChars += filled * static_cast<int64_t>(s.PrefixStr.size());
  int64_t tailChars = 0;
  for (int32_t k = 0; k < e; ++k) tailChars += static_cast<int64_t>(grid.EntryTail(k).size());
  bool headOnly = grid.TabSplit() && s.SubAddDelimiterTab && s.SubAddOnlyTop;
  int64_t size = numberChars * (headOnly ? 1 : e) + filled * tailChars;
  if (grid.TabSplit()) size -= filled * e;  // the tab each entry is split at
  int64_t cells = int64_t{grid.DataColumns()} * grid.DataRows();
  int64_t lines = s.VertHorzInverse ? grid.DataColumns() : grid.DataRows();
  return size + cells + 2 * lines;
}
