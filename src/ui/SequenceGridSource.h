#pragma once

#include "generator/SequenceGrid.h"
#include "toolkit/CellSource.h"

// The preview grid's cells, from a copy of one run's computed grid.
class SequenceGridSource : public CellSource {
 public:
  explicit SequenceGridSource(const SequenceGrid& grid) : grid_(grid) {}
  int32_t ColCount() const override { return grid_.ColCount(); }
  int32_t RowCount() const override { return grid_.RowCount(); }
  std::string Cell(int32_t col, int32_t row) const override { return grid_.Cell(col, row); }

 private:
  SequenceGrid grid_;
};
