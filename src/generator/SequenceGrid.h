#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/SeqSetting.h"

// The preview grid, computed rather than stored: it keeps the layout of one run and a copy of its
// setting, and works out any cell from its column and row exactly as the filled grid of the run
// would hold it. Copying it is cheap, so the window keeps one to draw from while a run that
// streams the list text from its own copy goes on.
class SequenceGrid {
 public:
  // Which part of an entry a data cell holds: the whole entry, or with the tab split the part
  // before its first tab (Left) or after it (Right).
  enum class Side { Whole, Left, Right };

  // Where a data cell points into the list; item < 0 for a cell that no entry filled.
  struct Place {
    int64_t item = -1;
    int32_t entry = 0;  // k: the entry of the item, which carries sub-address k
    Side side = Side::Whole;
  };

  // Header row 0 and header column 0 included, as the window's grid counts them.
  int32_t ColCount() const { return columns_ + 1; }
  int32_t RowCount() const { return rows_ + 1; }
  int32_t DataColumns() const { return columns_; }
  int32_t DataRows() const { return rows_; }

  // Header cells give their numbers from 0; the corner and unfilled cells give the empty text.
  std::string Cell(int32_t col, int32_t row) const;

  Place Locate(int32_t col, int32_t row) const;

  // The number of an item: StartNo plus item times Increment, wrapping around in 32 bits as
  // every count of a setting does.
  int32_t ItemValue(int64_t item) const {
    return static_cast<int32_t>(static_cast<uint32_t>(setting_.StartNo) +
                                static_cast<uint32_t>(item) *
                                    static_cast<uint32_t>(setting_.Increment));
  }

  // The text of an item's number part (prefix and number) and of an entry's tail (sub-address and
  // suffix); a data cell is a piece of the first followed by a piece of the second.
  std::string NumberPart(int64_t item) const;
  std::string EntryTail(int32_t entry) const;
  struct Pieces {
    std::string_view fromNumber;
    std::string_view fromTail;
  };
  Pieces CellPieces(const Place& place, std::string_view numberPart, std::string_view tail) const;

  const SEQ_SETTING& Setting() const { return setting_; }
  int32_t EntriesPerItem() const { return entries_; }
  bool TabSplit() const { return tabSplit_; }
  int32_t FilledItems() const { return filled_; }

  // c data columns and r data rows, headers written, every data cell empty.
  friend void PrepareGrid(SequenceGrid& grid, int32_t c, int32_t r);

  // The entries of the first `items` items of `setting` are in their cells.
  void Fill(const SEQ_SETTING& setting, int32_t entriesPerItem, bool tabSplit, int32_t items);

 private:
  int32_t columns_ = 0;
  int32_t rows_ = 0;
  int32_t entries_ = 1;
  bool tabSplit_ = false;
  int32_t filled_ = 0;
  // Where the first tab of the prefix stands, npos when it has none: with the tab split the
  // entry splits there instead of before the sub-address.
  size_t prefixTab_ = std::string::npos;
  SEQ_SETTING setting_;
};

void PrepareGrid(SequenceGrid& grid, int32_t c, int32_t r);

// Inline: the list writer calls it for every cell.
inline SequenceGrid::Pieces SequenceGrid::CellPieces(const Place& place,
                                                     std::string_view numberPart,
                                                     std::string_view tail) const {
  // With the tab delimiter and "head only", the entries after an item's first carry no number.
  bool numberShown = place.entry == 0 || !(setting_.SubAddDelimiterTab && setting_.SubAddOnlyTop);
  switch (place.side) {
    case Side::Whole:
      return {numberPart, tail};
    case Side::Left:
      return {numberShown ? numberPart.substr(0, prefixTab_) : std::string_view(), {}};
    case Side::Right:
      if (numberShown && prefixTab_ != std::string::npos) {
        return {numberPart.substr(prefixTab_ + 1), tail};
      }
      // The tail of a split entry always begins with the tab in front of the sub-address.
      return {{}, tail.empty() ? tail : tail.substr(1)};
  }
  return {};
}
