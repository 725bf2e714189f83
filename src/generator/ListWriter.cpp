#include "generator/ListWriter.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "generator/ListCounter.h"
#include "generator/NumberFormat.h"

namespace {

// An item's text is kept as a template up to this size; larger ones are written cell by cell.
constexpr size_t kTemplateLimit = size_t{1} << 20;
// A band of the row read-out is kept as templates of up to kTemplateLimit each, all together up
// to this size; a larger band is written a line at a time from line templates, a few of them
// kept for the entry tails of a few lengths.
constexpr size_t kBandLimit = size_t{8} << 20;
constexpr int32_t kNumberSlots = 1024;
constexpr int32_t kTailTableLimit = 1 << 16;
// The formatted number parts and entry tails kept for reuse hold at most about this much, so
// that a long prefix or suffix does not multiply into memory.
constexpr size_t kKeptTextLimit = size_t{2} << 20;
// One item a line, the lines of a stretch are made in a block of about this size and copied out
// together; a stretch shorter than kShortStretch is not worth its line and goes by templates.
constexpr size_t kLineBlock = size_t{16} << 10;
constexpr int64_t kShortStretch = 16;

}  // namespace

ListWriter::Plan ListWriter::MakePlan(const SequenceGrid& grid) {
  const SEQ_SETTING& s = grid.Setting();
  Plan plan;
  // The longest cell this run can make, with its tab and a line end after it. The width counts
  // only where it pads.
  const int32_t width = s.Padding != 0 ? std::max(s.Digits, 0) : 0;
  plan.maxCell = s.PrefixStr.size() + s.SuffixStr.size() + s.SubAddDelimiter.size() +
                 static_cast<size_t>(width) + 2 * 11 + 1 + 2;
  const int64_t e = grid.EntriesPerItem();
  const int64_t c = grid.DataColumns();
  const auto limit = static_cast<int64_t>(kTemplateLimit);
  const int64_t line = (c + 1) * static_cast<int64_t>(plan.maxCell);
  if (s.VertHorzInverse) {
    plan.useTemplates = e * 2 * static_cast<int64_t>(plan.maxCell) <= limit;
  } else {
    plan.useTemplates = line <= limit;
    plan.byLines = e * line > static_cast<int64_t>(kBandLimit);
    plan.linesPerTemplate =
        static_cast<int32_t>(std::min<int64_t>(e, limit / std::max<int64_t>(line, 1)));
    plan.itemLines = plan.useTemplates && e == 1 && c == (grid.TabSplit() ? 2 : 1) &&
                     s.Radix >= 0 && s.Radix <= 2 && s.Padding >= 0 && s.Padding <= 2;
  }
  return plan;
}

size_t ListWriter::MostPerStep(const Plan& plan) {
  return std::max(kTemplateLimit, 2 * plan.maxCell);
}

bool ListWriter::WritesItemsInOrder(const SequenceGrid& grid, const ListFormat& format) {
  return !grid.Setting().VertHorzInverse && MakePlan(grid).useTemplates && format.trailingTab &&
         format.crlf && grid.DataColumns() == (grid.TabSplit() ? 2 : 1);
}

ListWriter::ListWriter(const SequenceGrid& grid, TextSink& sink, ListPump& pump,
                       const ListFormat& format)
    : grid_(grid),
      s_(grid.Setting()),
      pump_(pump),
      format_(format),
      lineEnd_(format.crlf ? "\r\n" : "\n"),
      plan_(MakePlan(grid)),
      output_(sink, MostPerStep(plan_), !format.trailingTab),
      out_(output_.Begin()) {
  KeepTexts();
}

ListWriter::ListWriter(const SequenceGrid& grid, char* out, char* limit, ListPump& pump)
    : grid_(grid),
      s_(grid.Setting()),
      pump_(pump),
      lineEnd_("\r\n"),
      plan_(MakePlan(grid)),
      output_(out, limit),
      out_(out) {
  KeepTexts();
}

void ListWriter::KeepTexts() {
  const int32_t width = s_.Padding != 0 ? std::max(s_.Digits, 0) : 0;
  const size_t numberPart = s_.PrefixStr.size() + static_cast<size_t>(width) + 16 + kListSlack;
  numbers_.resize(std::clamp<size_t>(kKeptTextLimit / numberPart, 1, kNumberSlots));
  const int32_t e = grid_.EntriesPerItem();
  const size_t tail = s_.SuffixStr.size() + s_.SubAddDelimiter.size() + 16 + kListSlack;
  if (e <= kTailTableLimit && static_cast<size_t>(e) * tail <= kKeptTextLimit) {
    tails_.resize(e);
    for (int32_t k = 0; k < e; ++k) tails_[k].Assign(grid_.EntryTail(k));
  }
}

void ListWriter::Run() {
  const int32_t c = grid_.DataColumns();
  if (s_.VertHorzInverse) {
    for (int32_t col = 1; col <= c; ++col) WriteColumn(col);
  } else if (plan_.useTemplates) {
    WriteRows(0, grid_.DataRows() / grid_.EntriesPerItem());
  } else {
    WriteRowsCellByCell();
  }
  out_ = output_.Flush(out_, true);
}

char* ListWriter::RunBands(int64_t from, int64_t to) {
  WriteRows(static_cast<int32_t>(from), static_cast<int32_t>(to));
  return out_;
}

void ListWriter::WriteRows(int32_t from, int32_t to) {
  if (plan_.itemLines) {
    WriteItemLines(from, to);
  } else if (plan_.byLines) {
    WriteBandsByLines(from, to);
  } else {
    WriteBands(from, to);
  }
}

// The row read-out in bands: band i holds item i of every column block, its entries one line
// each; the items of one band are a block's worth of items apart. A band is kept as a few
// templates of plan_.linesPerTemplate lines each.
void ListWriter::WriteBands(int32_t from, int32_t to) {
  const int32_t e = grid_.EntriesPerItem();
  const int32_t blocks = grid_.DataColumns() / (grid_.TabSplit() ? 2 : 1);
  band_.resize((e + plan_.linesPerTemplate - 1) / plan_.linesPerTemplate);
  for (int32_t band = from; band < to; ++band) {
    const bool changed = FormatBandNumbers(band, blocks);
    for (size_t part = 0; part < band_.size(); ++part) {
      if (changed) BuildBand(band, blocks, static_cast<int32_t>(part));
      PutTemplate(band_[part], [&](int32_t b) -> std::string_view { return bandNumbers_[b]; });
    }
  }
}

// One item a line: the numbers of a stretch of items keep their length, so the stretch is one
// line whose number is stepped in place (ListCounter.h), its copies made a block at a time.
void ListWriter::WriteItemLines(int32_t from, int32_t to) {
  ListCounter counter(s_);
  const int64_t end = std::min<int64_t>(to, filled_);
  int64_t item = from;
  while (item < end) {
    int64_t left = counter.Stretch(grid_.ItemValue(item), end - item);
    if (left >= kShortStretch) {
      band_.resize(1);
      if (FormatBandNumbers(static_cast<int32_t>(item), 1)) {
        BuildBand(static_cast<int32_t>(item), 1, 0);
      }
    }
    if (left < kShortStretch || band_[0].numberAt[0].size() != 1) {
      WriteBands(static_cast<int32_t>(item), static_cast<int32_t>(item + left));
      item += left;
      continue;
    }
    const Template& t = band_[0];
    const std::string& number = bandNumbers_[0];
    line_.Assign(t.text.View());
    char* const at = line_.bytes.data() + t.numberAt[0][0];
    PutExact(at, number.data(), number.size());
    char* const digitsEnd = at + number.size();
    char* const line = line_.bytes.data();
    const size_t size = t.text.size;
    const int64_t perBlock = static_cast<int64_t>(std::max<size_t>(kLineBlock / size, 1));
    lineBlock_.resize(std::max(kLineBlock, size) + kListSlack);
    while (left > 0) {
      const int64_t lines = std::min(left, perBlock);
      char* p = counter.WriteLines(lineBlock_.data(), lines, line, size, digitsEnd);
      const size_t bytes = static_cast<size_t>(p - lineBlock_.data());
      Reserve(bytes);
      std::memcpy(out_, lineBlock_.data(), bytes);
      out_ += bytes;
      Pumped(lines);
      left -= lines;
      item += lines;
    }
  }
  if (item < to) WriteBands(static_cast<int32_t>(item), to);
}

// A band too large to keep whole, a line at a time: each line is copied from a template of
// the lines whose entry tails have its length, which holds the band's numbers and the tail of
// the line it made last, so that only the bytes in which the tails differ are patched.
void ListWriter::WriteBandsByLines(int32_t from, int32_t to) {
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
      PutLine(*line, band, tail);
    }
  }
}

void ListWriter::BuildLine(LineTemplate& t, int32_t band, int32_t blocks, int32_t entry) {
  std::string text;
  t.numberAt.clear();
  t.numberSlot.clear();
  t.tailAt.clear();
  t.cells = 0;
  auto append = [&](int32_t b, int64_t item, Side side) {
    const CellPlaces places = AppendTemplateCell(text, item, bandNumbers_[b], side, entry);
    if (places.numberAt >= 0) {
      t.numberAt.push_back(static_cast<uint32_t>(places.numberAt));
      t.numberSlot.push_back(static_cast<uint32_t>(b));
    }
    if (places.tailAt >= 0) {
      // The cells of a line all show their tail from one place: whole, or after its tab.
      if (!t.tailAt.empty() && places.tailFrom != t.tailFrom) {
        throw std::logic_error("the cells of a line split their tails apart");
      }
      t.tailAt.push_back(static_cast<uint32_t>(places.tailAt));
      t.tailFrom = places.tailFrom;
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
  t.band = band;
  t.tail.Assign(Tail(entry));
  t.text.Assign(text);
}

void ListWriter::PutLine(LineTemplate& t, int32_t band, std::string_view tail) {
  // Locals, since a store through the text could alias any member as far as the compiler
  // knows, and would have them all read again for every patch.
  char* const text = t.text.bytes.data();
  if (t.band != band) {
    const uint32_t* numberAt = t.numberAt.data();
    const uint32_t* numberSlot = t.numberSlot.data();
    const std::string* numbers = bandNumbers_.data();
    for (size_t i = 0, n = t.numberAt.size(); i < n; ++i) {
      const std::string& number = numbers[numberSlot[i]];
      PutExact(text + numberAt[i], number.data(), number.size());
    }
    t.band = band;
  }
  // The bytes [first, last) in which this tail differs from the one the line holds.
  const char* const tailData = tail.data();
  const char* const held = t.tail.bytes.data();
  size_t first = 0;
  size_t last = tail.size();
  while (first < last && tailData[first] == held[first]) ++first;
  while (last > first && tailData[last - 1] == held[last - 1]) --last;
  const size_t start = std::max<size_t>(first, t.tailFrom);
  if (start < last) {
    // Mostly the last digit of a sub-address: one byte a cell.
    const uint32_t* tailAt = t.tailAt.data();
    char* const to = text + (start - t.tailFrom);
    const size_t size = last - start;
    const char* const from = tailData + start;
    if (size == 1) {
      for (size_t i = 0, n = t.tailAt.size(); i < n; ++i) to[tailAt[i]] = *from;
    } else {
      for (size_t i = 0, n = t.tailAt.size(); i < n; ++i) PutExact(to + tailAt[i], from, size);
    }
  }
  if (first < last) t.tail.Assign(tail);
  Reserve(t.text.size);
  std::memcpy(out_, text, t.text.size);
  out_ += t.text.size;
  Pumped(t.cells);
}

// Places are walked in step instead of worked out per cell: a division per cell would cost
// more than the cell's copy.
void ListWriter::WriteRowsCellByCell() {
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
void ListWriter::WriteColumn(int32_t col) {
  const bool split = grid_.TabSplit();
  const int32_t e = grid_.EntriesPerItem();
  const int32_t block = split ? (col - 1) / 2 : col - 1;
  const Side side = !split ? Side::Whole : col % 2 == 1 ? Side::Left : Side::Right;
  const int64_t first = int64_t{block} * itemsPerBlock_;
  const int64_t end = itemsPerBlock_ > 0 ? std::min(first + itemsPerBlock_, filled_) : filled_;
  for (int64_t item = first; item < end; ++item) {
    if (!plan_.useTemplates) {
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

void ListWriter::PutCell(int32_t block, const SequenceGrid::Place& place) {
  Reserve(plan_.maxCell);
  if (place.item < filled_) {
    SequenceGrid::Pieces pieces =
        grid_.CellPieces(place, NumberPart(block, place.item), Tail(place.entry));
    out_ = Put(out_, pieces.fromNumber);
    out_ = Put(out_, pieces.fromTail);
  }
  *out_++ = '\t';
  Pumped(1);
}

template <typename NumberOf>
void ListWriter::PutTemplate(const Template& t, NumberOf numberOf) {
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

// Appends one cell of `item` to a template's text, with its tab.
ListWriter::CellPlaces ListWriter::AppendTemplateCell(std::string& text, int64_t item,
                                                      std::string_view number, Side side,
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

void ListWriter::AppendTemplateCell(Template& t, std::string& text, int32_t slot, int64_t item,
                                    std::string_view number, Side side, int32_t entry) {
  const CellPlaces places = AppendTemplateCell(text, item, number, side, entry);
  if (places.numberAt >= 0) t.numberAt[slot].push_back(static_cast<uint32_t>(places.numberAt));
  ++t.cells;
}

void ListWriter::StartTemplate(Template& t, size_t slots) {
  t.numberAt.assign(slots, {});
  t.numberSizes.assign(slots, -1);
  t.cells = 0;
  t.valid = true;
}

void ListWriter::EndLine(std::string& text) {
  if (!format_.trailingTab) text.pop_back();  // every line ends with a cell's tab
  text += lineEnd_;
}

// The numbers of a band's items, one a block; true when any has another length than in the
// band before (or a block gained or lost its item), so that the templates must be made anew.
bool ListWriter::FormatBandNumbers(int32_t band, int32_t blocks) {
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

// Lines part * plan_.linesPerTemplate on of the band.
void ListWriter::BuildBand(int32_t band, int32_t blocks, int32_t part) {
  Template& t = band_[part];
  StartTemplate(t, blocks);
  std::string text;
  const int32_t first = part * plan_.linesPerTemplate;
  const int32_t end = std::min(first + plan_.linesPerTemplate, grid_.EntriesPerItem());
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

void ListWriter::BuildColumnItem(int64_t item, Side side) {
  StartTemplate(column_, 1);
  std::string text;
  for (int32_t entry = 0; entry < grid_.EntriesPerItem(); ++entry) {
    AppendTemplateCell(column_, text, 0, item, number_, side, entry);
  }
  column_.numberSizes[0] = static_cast<int64_t>(number_.size());
  column_.side = side;
  column_.text.Assign(text);
}

void ListWriter::PutLineEnd() {
  Reserve(2);
  // Every line ends with a cell's tab, held back by a flush for this.
  if (!format_.trailingTab) --out_;
  if (format_.crlf) *out_++ = '\r';
  *out_++ = '\n';
}

// Formatted once per item and column block: an item's entries run down its block one after
// the other, so its number part is reused until the next item takes the block's slot.
std::string_view ListWriter::NumberPart(int32_t block, int64_t item) {
  NumberSlot& slot = numbers_[static_cast<size_t>(block) % numbers_.size()];
  if (slot.item != item) {
    slot.item = item;
    slot.text.Assign(grid_.NumberPart(item));
  }
  return slot.text.View();
}

std::string_view ListWriter::Tail(int32_t entry) {
  if (!tails_.empty()) return tails_[entry].View();
  if (lastTailEntry_ != entry) {
    lastTailEntry_ = entry;
    lastTail_.Assign(grid_.EntryTail(entry));
  }
  return lastTail_.View();
}
