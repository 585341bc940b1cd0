// The item model over a data table.
#include "app/gui/grid_table_model.h"

#include <QStringList>

#include "app/core/errors.h"
#include "app/tables/column_types.h"

namespace vardo {

// Stores the table pointer without taking ownership. Nothing here deletes it, so whoever destroys
// the table calls ForgetTable first, because every other method reads through FTable.
TGridTableModel::TGridTableModel(TGridTable* table, QObject* parent)
    : QAbstractTableModel(parent), FTable(table) {}

// Clearing the pointer inside a reset makes attached views drop their indexes and ask for the
// counts again. With FTable null, the counts are zero, so the view shows an empty grid.
void TGridTableModel::ForgetTable() {
  beginResetModel();
  FTable = nullptr;
  endResetModel();
}

// The range check must come before Column(col), because Column dereferences FTable and indexes its
// visible columns unchecked. A missing table or an out-of-range column answers false.
bool TGridTableModel::HasControls(int col) const {
  return FTable != nullptr && col >= 0 && col < FTable->VisibleColumnCount() && Column(col).HasControls();
}

// The type is tested only when the column shows controls, so a soil-type column without controls
// does not count as an enumeration here.
bool TGridTableModel::IsEnumeration(int col) const {
  return HasControls(col) && dynamic_cast<TEnumColumn*>(&Column(col)) != nullptr;
}

bool TGridTableModel::IsSubTable(int col) const {
  return HasControls(col) && dynamic_cast<TTableColumn*>(&Column(col)) != nullptr;
}

// tableCol is the table's own column index, converted to a view column with VisibleIndexOf. For
// example, if table column 3 is the second visible column, the cell reported is (row, 1). A hidden
// column has no view cell, so nothing is emitted for it.
void TGridTableModel::CellChanged(int tableCol, int row) {
  if (FTable == nullptr) return;
  TColumn& column = FTable->Columns(tableCol);
  if (!column.Visible) return;
  QModelIndex cell = index(row, FTable->VisibleIndexOf(column));
  emit dataChanged(cell, cell);
}

// An empty reset makes every view re-read counts, headers and cells after rows, columns or header
// lines change.
void TGridTableModel::TableChanged() {
  beginResetModel();
  endResetModel();
}

// The model is flat: only the invisible root has rows, so a valid parent gets zero.
int TGridTableModel::rowCount(const QModelIndex& parent) const {
  return FTable == nullptr || parent.isValid() ? 0 : FTable->RowCount();
}

int TGridTableModel::columnCount(const QModelIndex& parent) const {
  return FTable == nullptr || parent.isValid() ? 0 : FTable->VisibleColumnCount();
}

// Soil-type cells store 1-based item numbers. EditRole gives the 0-based index for the combo box,
// and DisplayRole gives the item's name. A stored 2 gives 1 and Items()[1]. A stored 0 gives -1
// and an empty text, because out-of-range items show nothing.
QVariant TGridTableModel::data(const QModelIndex& index, int role) const {
  if (FTable == nullptr || !index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
  TColumn& column = Column(index.column());
  const int row = index.row();
  if (auto* items = dynamic_cast<TEnumColumn*>(&column)) {
    const int item = items->GetInteger(row);
    if (role == Qt::EditRole) return item - 1;
    return item >= 1 && item <= static_cast<int>(items->Items().size())
               ? QString::fromStdString(items->Items()[static_cast<std::size_t>(item - 1)])
               : QString();
  }
  if (auto* tables = dynamic_cast<TTableColumn*>(&column))
    return QString::fromStdString(tables->GetButtonCaption(row));
  return QString::fromStdString(column.GetShownText(row));
}

QVariant TGridTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (FTable == nullptr || role != Qt::DisplayRole) return {};
  // Row labels count groups of RowGroup table rows by integer division. With RowGroup 3, rows 0 to
  // 2 are labelled 1 and rows 3 to 5 are labelled 2.
  if (orientation == Qt::Vertical) return section / FTable->RowGroup() + 1;
  if (section < 0 || section >= FTable->VisibleColumnCount()) return {};
  TColumn& column = Column(section);
  QStringList lines;
  // Each header gets exactly HeaderRowCount lines, padded with empty ones for columns with fewer
  // header lines, so all column headers stand equally tall.
  for (int h = 0; h < FTable->HeaderRowCount(); ++h)
    lines << (h < column.HeaderCount() ? QString::fromStdString(column.GetHeaderLine(h)) : QString());
  return lines.join('\n');
}

Qt::ItemFlags TGridTableModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  // Cells with controls are not editable through the view; their combo box or button changes them.
  if (!HasControls(index.column())) flags |= Qt::ItemIsEditable;
  return flags;
}

bool TGridTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (FTable == nullptr || !index.isValid() || role != Qt::EditRole) return false;
  const int row = index.row(), col = index.column();
  // Layer-data cells take no typed entry, so the edit is declined without calling OnRefused.
  if (IsSubTable(col)) return false;
  if (IsEnumeration(col)) {
    // The 0-based combo index goes back to the stored 1-based item. The table is marked changed
    // here because the entry bypasses EnterText. The signal covers this cell through the last view
    // column of the row.
    Column(col).SetInteger(row, value.toInt() + 1);
    FTable->SetChanged(true);
    emit dataChanged(index, this->index(row, columnCount() - 1));
    return true;
  }
  try {
    // EnterText takes the table's column index, not the view column, so the view column is
    // converted first.
    FTable->EnterText(ColumnIndex(col), row, value.toString().toStdString());
  } catch (const Exception& error) {
    // The cell keeps, and shows, the value the table holds.
    emit dataChanged(index, index);
    // OnRefused is optional; without it, the refusal shows only as the unchanged cell.
    if (OnRefused) OnRefused(row, col, error.what());
    return false;
  }
  // After a successful entry, the cell is re-read from the table, so it shows the value as the
  // table stored it rather than the typed text.
  emit dataChanged(index, index);
  return true;
}

}  // namespace vardo
