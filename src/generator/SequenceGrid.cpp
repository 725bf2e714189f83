/*
 * Computes the text of a grid cell on demand from a layout and a copied setting. PrepareGrid must
 * come before Fill, since it resets the whole object. Cell then asks Locate for the item, entry
 * and side, builds both texts and joins the pieces that CellPieces selects.
 */
#include "generator/SequenceGrid.h"

#include "generator/NumberFormat.h"

void PrepareGrid(SequenceGrid& grid, int32_t c, int32_t r) {
  grid = SequenceGrid();
  grid.columns_ = c;
  grid.rows_ = r;
}

void SequenceGrid::Fill(const SEQ_SETTING& setting, int32_t entriesPerItem, bool tabSplit,
                        int32_t items) {
  setting_ = setting;
  entries_ = entriesPerItem;
  tabSplit_ = tabSplit;
  filled_ = items;
  // An offset into the prefix also serves for the number part, which begins with the prefix.
  prefixTab_ = tabSplit ? setting.PrefixStr.find('\t') : std::string::npos;
}

SequenceGrid::Place SequenceGrid::Locate(int32_t col, int32_t row) const {
  Place place;
  if (col < 1 || col > columns_ || row < 1 || row > rows_) return place;
  int32_t blockColumn = col - 1;
  int32_t block = tabSplit_ ? blockColumn / 2 : blockColumn;
  int32_t itemInBlock = (row - 1) / entries_;
  // With the tab split, ReturnCount 10 and 2 entries per item, column 4, row 5 is block 1, item
  // 12, entry 0, right side. The product is 64-bit so large blocks cannot overflow.
  int64_t item =
      int64_t{block} * (setting_.ReturnCount > 0 ? setting_.ReturnCount : 0) + itemInBlock;
  if (item >= filled_) return place;
  place.item = item;
  place.entry = (row - 1) % entries_;
  place.side = !tabSplit_ ? Side::Whole : blockColumn % 2 == 0 ? Side::Left : Side::Right;
  return place;
}

std::string SequenceGrid::NumberPart(int64_t item) const {
  std::string text = setting_.PrefixStr;
  AppendNumber(text, setting_, ItemValue(item));
  return text;
}

std::string SequenceGrid::EntryTail(int32_t entry) const {
  std::string text;
  if (setting_.SubAddEnable && setting_.SubAddCount > 0) {
    AppendSubAddress(text, setting_, entry);
  }
  text += setting_.SuffixStr;
  return text;
}

std::string SequenceGrid::Cell(int32_t col, int32_t row) const {
  if (row == 0) return col >= 1 && col <= columns_ ? std::to_string(col - 1) : std::string();
  if (col == 0) return row <= rows_ ? std::to_string(row - 1) : std::string();
  Place place = Locate(col, row);
  if (place.item < 0) return {};
  std::string numberPart = NumberPart(place.item);
  std::string tail = EntryTail(place.entry);
  // The pieces are views into these two strings, which must outlive the join below.
  Pieces pieces = CellPieces(place, numberPart, tail);
  std::string text(pieces.fromNumber);
  text += pieces.fromTail;
  return text;
}
