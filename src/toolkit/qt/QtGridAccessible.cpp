/*
 * Presents a QtStringGrid to assistive technology as a table of cells. A reader's question comes
 * in as a child index, a screen point or a data row and column; GridAccess turns it into a grid
 * cell, and CellInterface answers with an object from one shared cache. A cell object holds just
 * its table and its place, so its text, rectangle and state are read afresh from the grid. The
 * grid counts its headers as row 0 and column 0, while the table's rows and columns start at the
 * first data cell, hence the shifts by one.
 */
#include "toolkit/qt/QtGridAccessible.h"

#include <QScrollBar>
#include <algorithm>
#include <limits>

#include "toolkit/qt/QtStringGrid.h"

namespace {

using Cell = GridAccess::Cell;

// A reader that walks every cell of a large grid would otherwise keep one object per cell.
constexpr size_t kKeptCells = 1 << 16;
// The most a list of selected rows, columns or cells holds, whatever the selection spans.
constexpr int64_t kListedAtMost = 1 << 16;

// The row fills the high half and the column the low half: row 2, column 3 gives 0x200000003. The
// casts to 32 bits unsigned come first, or a negative column would spread its sign bits over the
// row.
uint64_t Key(Cell cell) {
  return (uint64_t{static_cast<uint32_t>(cell.Row)} << 32) | static_cast<uint32_t>(cell.Col);
}

QString Utf8(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

class QtGridCellAccessible final : public QAccessibleInterface,
                                   public QAccessibleTableCellInterface {
 public:
  QtGridCellAccessible(const QtGridAccessible* table, Cell cell) : table_(table), cell_(cell) {}

  Cell Place() const { return cell_; }

  // A cell object can outlast its place, as when the grid shrinks under it, so the methods that
  // read the grid test this first.
  bool isValid() const override { return table_->isValid() && table_->Access().Contains(cell_); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return table_->window(); }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override { return const_cast<QtGridAccessible*>(table_); }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }

  // The cell's text is its name; a reader asking for a description or a value gets an empty
  // string.
  QString text(QAccessible::Text type) const override {
    if (type != QAccessible::Name || !isValid()) return {};
    return Utf8(table_->Access().Text(cell_));
  }
  void setText(QAccessible::Text, const QString&) override {}

  // The grid gives viewport coordinates and Qt wants screen ones. Right and Bottom lie just past
  // the cell: Left 10 and Right 60 make it 50 wide. A cell that is not on show has an empty
  // rectangle.
  QRect rect() const override {
    const std::optional<TRect> rect = isValid() ? table_->Access().Rect(cell_) : std::nullopt;
    if (!rect) return {};
    const QWidget* view = table_->Grid()->viewport();
    return QRect(view->mapToGlobal(QPoint(rect->Left, rect->Top)),
                 QSize(rect->Right - rect->Left, rect->Bottom - rect->Top));
  }

  // The corner belongs to neither a row nor a column, so it passes as a plain cell.
  QAccessible::Role role() const override {
    switch (GridAccess::RoleOf(cell_)) {
      case GridAccess::Role::ColumnHeader:
        return QAccessible::ColumnHeader;
      case GridAccess::Role::RowHeader:
        return QAccessible::RowHeader;
      case GridAccess::Role::Corner:
      case GridAccess::Role::Data:
        break;
    }
    return QAccessible::Cell;
  }

  QAccessible::State state() const override {
    QAccessible::State state;
    if (!isValid()) {
      state.invalid = true;
      return state;
    }
    const GridAccess access = table_->Access();
    state.readOnly = true;
    if (!access.Rect(cell_)) {
      state.invisible = true;
      state.offscreen = true;
    }
    // Headers can be neither focused nor selected, so these states are left unset for them.
    if (GridAccess::RoleOf(cell_) == GridAccess::Role::Data) {
      state.focusable = true;
      state.selectable = true;
      state.multiSelectable = true;
      state.selected = access.Selected(cell_);
      state.focused = table_->Grid()->hasFocus() && access.Current() == cell_;
      state.disabled = !table_->Grid()->isEnabled();
    }
    return state;
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    // The headers are the table's headers, not cells of it.
    if (type == QAccessible::TableCellInterface &&
        GridAccess::RoleOf(cell_) == GridAccess::Role::Data)
      return static_cast<QAccessibleTableCellInterface*>(this);
    return nullptr;
  }

  bool isSelected() const override { return isValid() && table_->Access().Selected(cell_); }
  // A Cell is written column first: the header over column 3 is {3, 0}, and the one beside row 3
  // is {0, 3}.
  QList<QAccessibleInterface*> columnHeaderCells() const override {
    return Listed(table_->CellInterface({cell_.Col, 0}));
  }
  QList<QAccessibleInterface*> rowHeaderCells() const override {
    return Listed(table_->CellInterface({0, cell_.Row}));
  }
  // Grid column 1 is the reader's column 0. A header would give -1 in one of these two, but
  // interface_cast offers this interface for data cells only.
  int columnIndex() const override { return cell_.Col - 1; }
  int rowIndex() const override { return cell_.Row - 1; }
  int columnExtent() const override { return 1; }
  int rowExtent() const override { return 1; }
  QAccessibleInterface* table() const override { return parent(); }

 private:
  // A missing header gives an empty list, not a list with a null in it.
  static QList<QAccessibleInterface*> Listed(QAccessibleInterface* cell) {
    if (cell == nullptr) return {};
    return {cell};
  }

  const QtGridAccessible* table_;
  Cell cell_;
};

}  // namespace

QtGridAccessible::QtGridAccessible(QtStringGrid* grid)
    : QAccessibleWidget(grid, QAccessible::Table) {}

// The cells are owned by QAccessible's registry but point back to this table, so they have to go
// before it does.
QtGridAccessible::~QtGridAccessible() {
  ForgetCells();
}

void QtGridAccessible::InstallFactory() {
  static const bool installed = [] {
    QAccessible::installFactory(
        [](const QString& className, QObject* object) -> QAccessibleInterface* {
          // Null leaves the object to Qt's other factories. The cast below relies on this name
          // check.
          if (className != QLatin1String("QtStringGrid") || !object->isWidgetType()) return nullptr;
          return new QtGridAccessible(static_cast<QtStringGrid*>(object));
        });
    return true;
  }();
  (void)installed;
}

QtStringGrid* QtGridAccessible::Grid() const {
  return static_cast<QtStringGrid*>(widget());
}

GridAccess QtGridAccessible::Access() const {
  return Grid()->Access();
}

QAccessibleInterface* QtGridAccessible::CellInterface(Cell cell) const {
  if (!isValid() || !Access().Contains(cell)) return nullptr;
  if (auto found = cells_.find(Key(cell)); found != cells_.end())
    return QAccessible::accessibleInterface(found->second);
  // At 65536 cells the whole cache is emptied rather than trimmed. This comes before the new cell
  // is made, so that one stays.
  if (cells_.size() >= kKeptCells) ForgetCells();
  auto* made = new QtGridCellAccessible(this, cell);
  // Registering hands the cell over to QAccessible; the map keeps just the id, through which it is
  // found again and deleted.
  cells_.emplace(Key(cell), QAccessible::registerAccessibleInterface(made));
  return made;
}

// Const because lookups call it too, when the cache is full. The ids must leave the map together
// with their cells, or a later lookup would ask for one that is gone.
void QtGridAccessible::ForgetCells() const {
  for (const auto& [key, id] : cells_) QAccessible::deleteAccessibleInterface(id);
  cells_.clear();
}

// Silent while the grid lacks the focus: otherwise a change made by the program would draw the
// reader away from the widget in use.
void QtGridAccessible::CurrentMoved() {
  const std::optional<Cell> current = Access().Current();
  if (!current || !Grid()->hasFocus()) return;
  if (QAccessibleInterface* cell = CellInterface(*current)) {
    QAccessibleEvent focus(cell, QAccessible::Focus);
    QAccessible::updateAccessibility(&focus);
  }
}

void QtGridAccessible::SelectionMoved() {
  // The current cell is always in the selection: it stands for a range too, as the cell the
  // selection has just reached.
  const std::optional<Cell> current = Access().Current();
  if (!current || !Grid()->hasFocus()) return;
  if (QAccessibleInterface* cell = CellInterface(*current)) {
    QAccessibleEvent selection(cell, QAccessible::Selection);
    QAccessible::updateAccessibility(&selection);
  }
}

// Holds to the same conditions as CurrentMoved, so a reader that asks after the event finds the
// same cell.
QAccessibleInterface* QtGridAccessible::focusChild() const {
  const std::optional<Cell> current = Access().Current();
  if (!current || !Grid()->hasFocus()) return nullptr;
  return CellInterface(*current);
}

QAccessibleInterface* QtGridAccessible::childAt(int x, int y) const {
  const QPoint inView = Grid()->viewport()->mapFromGlobal(QPoint(x, y));
  // The grid's frame and scroll bars lie outside the viewport and have no cell.
  if (!Grid()->viewport()->rect().contains(inView)) return nullptr;
  const std::optional<Cell> cell = Access().CellAt(inView.x(), inView.y());
  return cell ? CellInterface(*cell) : nullptr;
}

QAccessibleInterface* QtGridAccessible::child(int index) const {
  const std::optional<Cell> cell = Access().ChildCell(index);
  return cell ? CellInterface(*cell) : nullptr;
}

int QtGridAccessible::childCount() const {
  return Access().ChildCount();
}

// Cells of two grids can have the same place, so the parent is compared before the place is turned
// into an index.
int QtGridAccessible::indexOfChild(const QAccessibleInterface* child) const {
  if (child == nullptr || child->parent() != this) return -1;
  const auto* cell = dynamic_cast<const QtGridCellAccessible*>(child);
  return cell != nullptr ? Access().ChildIndex(cell->Place()) : -1;
}

void* QtGridAccessible::interface_cast(QAccessible::InterfaceType type) {
  // The cast matters: with two base classes the table interface has its own address in the object,
  // and a plain this passed as void* would point to the wrong part.
  if (type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
  return QAccessibleWidget::interface_cast(type);
}

QAccessibleInterface* QtGridAccessible::cellAt(int row, int column) const {
  const std::optional<Cell> cell = Access().DataCell(row, column);
  return cell ? CellInterface(*cell) : nullptr;
}

int QtGridAccessible::selectedCellCount() const {
  if (Access().DataCols() == 0) return 0;
  const GridGeometry::CellRange range = Grid()->Selection();
  // Both ends of the range belong to it: columns 2 to 4 and rows 1 to 10 give 3 * 10 = 30. The
  // product is taken in 64 bits and then capped, as a huge grid could overflow an int.
  const int64_t cells =
      (int64_t{range.Right} - range.Left + 1) * (int64_t{range.Bottom} - range.Top + 1);
  return static_cast<int>(std::min<int64_t>(cells, std::numeric_limits<int>::max()));
}

// Goes row by row and stops at the bound, so it can be shorter than selectedCellCount says: 100
// columns by 1000 rows count as 100000 but list 65536.
QList<QAccessibleInterface*> QtGridAccessible::selectedCells() const {
  QList<QAccessibleInterface*> cells;
  if (Access().DataCols() == 0) return cells;
  const GridGeometry::CellRange range = Grid()->Selection();
  for (int32_t row = range.Top; row <= range.Bottom; ++row) {
    for (int32_t col = range.Left; col <= range.Right; ++col) {
      if (cells.size() >= kListedAtMost) return cells;
      cells.push_back(CellInterface({col, row}));
    }
  }
  return cells;
}

QString QtGridAccessible::columnDescription(int column) const {
  // Without this check column -1 would become grid column 0 and read the corner's text.
  if (column < 0 || column >= Access().DataCols()) return {};
  return Utf8(Access().Text({column + 1, 0}));
}

QString QtGridAccessible::rowDescription(int row) const {
  if (row < 0 || row >= Access().DataRows()) return {};
  return Utf8(Access().Text({0, row + 1}));
}

QList<int> QtGridAccessible::selectedColumns() const {
  QList<int> columns;
  const GridGeometry::CellRange range = Grid()->Selection();
  // The selection is one rectangle, so its columns all span the same rows and testing the first
  // settles it for the rest. Full columns 2 to 4 are listed as 1, 2, 3.
  if (!isColumnSelected(range.Left - 1)) return columns;
  for (int32_t col = range.Left; col <= range.Right && columns.size() < kListedAtMost; ++col)
    columns.push_back(col - 1);
  return columns;
}

// Works as selectedColumns does. The bound also limits selectedRowCount, which takes the size of
// this list.
QList<int> QtGridAccessible::selectedRows() const {
  QList<int> rows;
  const GridGeometry::CellRange range = Grid()->Selection();
  if (!isRowSelected(range.Top - 1)) return rows;
  for (int32_t row = range.Top; row <= range.Bottom && rows.size() < kListedAtMost; ++row)
    rows.push_back(row - 1);
  return rows;
}

// A column is selected when the selection spans all its rows, a row when it spans all columns.
bool QtGridAccessible::isColumnSelected(int column) const {
  const GridAccess access = Access();
  const GridGeometry::CellRange range = Grid()->Selection();
  // With 20 data rows, a selection of columns 2 to 4 and rows 1 to 20 makes columns 1, 2 and 3
  // selected; with rows 1 to 19 it makes none.
  return access.DataRows() > 0 && column >= range.Left - 1 && column <= range.Right - 1 &&
         range.Top == 1 && range.Bottom == access.DataRows();
}

bool QtGridAccessible::isRowSelected(int row) const {
  const GridAccess access = Access();
  const GridGeometry::CellRange range = Grid()->Selection();
  return access.DataCols() > 0 && row >= range.Top - 1 && row <= range.Bottom - 1 &&
         range.Left == 1 && range.Right == access.DataCols();
}

void QtGridAccessible::modelChange(QAccessibleTableModelChangeEvent*) {
  // A new source: every cell may say something else, or be gone.
  ForgetCells();
}
