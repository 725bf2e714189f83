/*
 * Presents a grid as a flat list of child cells, with a role, text, selection and rectangle for
 * each, computed from the geometry and the cell source at each call. Cell coordinates include the
 * header row and column, while table coordinates start at the first data cell, one further each
 * way. Cells outside the grid are answered with an empty value, -1 or false, except by RoleOf,
 * which does not check.
 */
#include "toolkit/GridAccess.h"

#include <algorithm>
#include <limits>

#include "platform/CodePage932.h"

int32_t GridAccess::DataCols() const {
  return geometry_.HasDataCells() ? geometry_.ColCount() - 1 : 0;
}

int32_t GridAccess::DataRows() const {
  return geometry_.HasDataCells() ? geometry_.RowCount() - 1 : 0;
}

std::optional<GridAccess::Cell> GridAccess::DataCell(int32_t tableRow, int32_t tableCol) const {
  if (tableRow < 0 || tableCol < 0 || tableRow >= DataRows() || tableCol >= DataCols())
    return std::nullopt;
  // Table position (0, 0) is cell (1, 1), past both headers.
  return Cell{tableCol + 1, tableRow + 1};
}

int32_t GridAccess::ChildCount() const {
  // Multiplied in 64 bits, since the product of two 32-bit counts can overflow; the result is then
  // capped at the 32-bit maximum.
  const int64_t cells = int64_t{geometry_.ColCount()} * geometry_.RowCount();
  return static_cast<int32_t>(std::min<int64_t>(cells, std::numeric_limits<int32_t>::max()));
}

std::optional<GridAccess::Cell> GridAccess::ChildCell(int32_t index) const {
  if (index < 0 || index >= ChildCount()) return std::nullopt;
  const int32_t cols = geometry_.ColCount();
  // Row by row: with 4 columns, index 6 is column 2 of row 1, and ChildIndex returns 1 * 4 + 2 =
  // 6. An index that passed the check above implies at least one column, so the division is sound.
  return Cell{index % cols, index / cols};
}

int32_t GridAccess::ChildIndex(Cell cell) const {
  if (!Contains(cell)) return -1;
  const int64_t index = int64_t{cell.Row} * geometry_.ColCount() + cell.Col;
  // A cell beyond the capped count exists but has no index.
  return index < ChildCount() ? static_cast<int32_t>(index) : -1;
}

bool GridAccess::Contains(Cell cell) const {
  return cell.Col >= 0 && cell.Row >= 0 && cell.Col < geometry_.ColCount() &&
         cell.Row < geometry_.RowCount();
}

// Looks only at which coordinates are 0, so a cell outside the grid can pass as Data; callers pair
// it with Contains.
GridAccess::Role GridAccess::RoleOf(Cell cell) {
  if (cell.Row == 0) return cell.Col == 0 ? Role::Corner : Role::ColumnHeader;
  return cell.Col == 0 ? Role::RowHeader : Role::Data;
}

std::string GridAccess::Text(Cell cell) const {
  if (!Contains(cell)) return {};
  return Cp932ToUtf8Lossy(source_.Cell(cell.Col, cell.Row));
}

std::string GridAccess::Description(Cell cell) const {
  if (RoleOf(cell) != Role::Data || !Contains(cell)) return {};
  return "列 " + Text({cell.Col, 0}) + " / 行 " + Text({0, cell.Row});
}

std::optional<GridAccess::Cell> GridAccess::Current() const {
  if (!geometry_.HasDataCells()) return std::nullopt;
  return Cell{geometry_.Col(), geometry_.Row()};
}

bool GridAccess::Selected(Cell cell) const {
  return geometry_.HasDataCells() && RoleOf(cell) == Role::Data && Contains(cell) &&
         geometry_.Selected(cell.Col, cell.Row);
}

std::optional<TRect> GridAccess::Rect(Cell cell) const {
  if (!Contains(cell)) return std::nullopt;
  int top = 0;
  if (cell.Row > 0) {
    // The position on screen, with the header as 0 and the top row as 1. With TopRow 10, row 12 is
    // at 3 and starts two pitches below the header.
    const int64_t shown = int64_t{cell.Row} - geometry_.TopRow() + 1;
    // Below 1 the row is scrolled off above; from ShownRows on it lies below the view.
    if (shown < 1 || shown >= geometry_.ShownRows()) return std::nullopt;
    top = geometry_.FixedHeight() + static_cast<int>(shown - 1) * geometry_.RowPitch();
  }
  for (const GridGeometry::VisibleCol& col : geometry_.VisibleCols()) {
    if (col.Col == cell.Col)
      return TRect{col.Left, top, col.Left + col.Width, top + geometry_.RowHeight()};
  }
  // The column is scrolled out of view.
  return std::nullopt;
}

std::optional<GridAccess::Cell> GridAccess::CellAt(int x, int y) const {
  if (x < 0 || y < 0) return std::nullopt;
  const Cell cell{geometry_.ColAt(x), geometry_.RowAt(y)};
  // Rejects points for which the geometry names no cell of the grid.
  if (!Contains(cell)) return std::nullopt;
  return cell;
}
