#pragma once

#include <QAccessibleWidget>
#include <cstdint>
#include <unordered_map>

#include "toolkit/GridAccess.h"

class QtStringGrid;

// The grid as a screen reader's table: its cells are made only when a reader asks for them,
// and kept (up to a bound) so that a reader sees the same cell object each time it asks.
class QtGridAccessible final : public QAccessibleWidget, public QAccessibleTableInterface {
 public:
  explicit QtGridAccessible(QtStringGrid* grid);
  ~QtGridAccessible() override;

  // Installed once, for every grid of the program.
  static void InstallFactory();

  QtStringGrid* Grid() const;
  GridAccess Access() const;
  // The cell's interface, made on first use; null outside the grid.
  QAccessibleInterface* CellInterface(GridAccess::Cell cell) const;
  // Tells the reader that the current cell is now the one with the focus.
  void CurrentMoved();
  // Tells the reader that the selection has changed, and reached the current cell.
  void SelectionMoved();

  QAccessibleInterface* focusChild() const override;
  QAccessibleInterface* childAt(int x, int y) const override;
  QAccessibleInterface* child(int index) const override;
  int childCount() const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  void* interface_cast(QAccessible::InterfaceType type) override;

  QAccessibleInterface* caption() const override { return nullptr; }
  QAccessibleInterface* summary() const override { return nullptr; }
  QAccessibleInterface* cellAt(int row, int column) const override;
  int selectedCellCount() const override;
  QList<QAccessibleInterface*> selectedCells() const override;
  QString columnDescription(int column) const override;
  QString rowDescription(int row) const override;
  int selectedColumnCount() const override { return static_cast<int>(selectedColumns().size()); }
  int selectedRowCount() const override { return static_cast<int>(selectedRows().size()); }
  int columnCount() const override { return Access().DataCols(); }
  int rowCount() const override { return Access().DataRows(); }
  QList<int> selectedColumns() const override;
  QList<int> selectedRows() const override;
  bool isColumnSelected(int column) const override;
  bool isRowSelected(int row) const override;
  // The selection follows the keys and the mouse only.
  bool selectRow(int) override { return false; }
  bool selectColumn(int) override { return false; }
  bool unselectRow(int) override { return false; }
  bool unselectColumn(int) override { return false; }
  void modelChange(QAccessibleTableModelChangeEvent* event) override;

 private:
  void ForgetCells() const;

  mutable std::unordered_map<uint64_t, QAccessible::Id> cells_;
};
