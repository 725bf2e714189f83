#pragma once

#include <cstdint>
#include <string>

// Where a grid control gets its cells: counts include the one header row and header column,
// and any cell is asked for only when it is drawn. Texts are code page 932 bytes.
class CellSource {
 public:
  virtual ~CellSource() = default;
  virtual int32_t ColCount() const = 0;
  virtual int32_t RowCount() const = 0;
  virtual std::string Cell(int32_t col, int32_t row) const = 0;
};

// What a grid shows before its first source: the corner cell alone.
class EmptyCellSource final : public CellSource {
 public:
  int32_t ColCount() const override { return 1; }
  int32_t RowCount() const override { return 1; }
  std::string Cell(int32_t, int32_t) const override { return {}; }
};
