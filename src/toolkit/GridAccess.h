#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "toolkit/Canvas.h"
#include "toolkit/CellSource.h"
#include "toolkit/GridGeometry.h"

// What a screen reader is told of a grid of computed cells, the same from every back end. The
// table it reads is the data cells, with the header row as its column headers and the header
// column as its row headers. The grid's children are all its cells, numbered row by row from
// the corner; past the 2^31st cell the rest have no number, and are reached through the table.
// Nothing is kept per cell: each answer is worked out from the source and the geometry.
class GridAccess {
 public:
  // A cell of the grid, header row and column included.
  struct Cell {
    int32_t Col = 0;
    int32_t Row = 0;
    bool operator==(const Cell&) const = default;
  };
  enum class Role { Corner, ColumnHeader, RowHeader, Data };

  GridAccess(const CellSource& source, GridGeometry& geometry)
      : source_(source), geometry_(geometry) {}

  // The table of data cells; 0 by 0 when the grid has none.
  int32_t DataCols() const;
  int32_t DataRows() const;
  // The data cell at a row and column of that table, both from 0.
  std::optional<Cell> DataCell(int32_t tableRow, int32_t tableCol) const;

  int32_t ChildCount() const;
  std::optional<Cell> ChildCell(int32_t index) const;
  // -1 for a cell outside the grid or beyond the numbered ones.
  int32_t ChildIndex(Cell cell) const;

  bool Contains(Cell cell) const;
  static Role RoleOf(Cell cell);
  // The cell's text as the grid shows it, in UTF-8.
  std::string Text(Cell cell) const;
  // Where a data cell is, for a reader that knows no tables: its column and row headers, in the
  // words of the window's own "列/行" counter; empty for a header.
  std::string Description(Cell cell) const;

  // The current cell, which has the focus while the grid has it; none without data cells.
  std::optional<Cell> Current() const;
  bool Selected(Cell cell) const;
  // Where the cell is drawn, in the view's pixels; none when it is scrolled out of view.
  std::optional<TRect> Rect(Cell cell) const;
  // The cell drawn at a point of the view.
  std::optional<Cell> CellAt(int x, int y) const;

 private:
  const CellSource& source_;
  GridGeometry& geometry_;
};
