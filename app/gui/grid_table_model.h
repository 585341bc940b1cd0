// TGridTableModel: a data table as the item model of the table window.
//
// The table window shows a TGridTable through this model, so that the grid
// holds no copy of the data: every cell it draws is read from the table, and
// every entry goes straight into the table through TGridTable::EnterText (the
// evaluator, the units, the limits and the entry errors are the table's).
// View column v is the table's v-th visible column, view row r its row r.
// Soil-type cells answer their item number (EditRole, 0-based) and name;
// layer-data cells the caption of their button.
#pragma once

#include <QAbstractTableModel>

#include <functional>
#include <string>

#include "app/tables/grid_table.h"

namespace vardo {

class TGridTableModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit TGridTableModel(TGridTable* table, QObject* parent = nullptr);

  // Called with the view cell and the message when the table refuses an entry.
  std::function<void(int row, int col, const std::string& message)> OnRefused;

  // Returns the shown table, or nullptr once it is gone.
  TGridTable* Table() const { return FTable; }
  // Forgets the table (it is being destroyed); the model shows nothing.
  void ForgetTable();
  // Returns the table's column shown in view column col.
  TColumn& Column(int col) const { return FTable->VisibleColumns(col); }
  // Returns the table's index of the column shown in view column col.
  int ColumnIndex(int col) const { return FTable->IndexOfColumn(Column(col)); }
  // Answers whether view column col shows controls (combo boxes, buttons).
  bool HasControls(int col) const;
  // Answers whether view column col is a soil-type column.
  bool IsEnumeration(int col) const;
  // Answers whether view column col is a layer-data column.
  bool IsSubTable(int col) const;

  // Reports a changed value of table column tableCol in row.
  void CellChanged(int tableCol, int row);
  // Reports that rows, columns or headers changed.
  void TableChanged();

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  // Stores an entry (a text, or the 0-based item of a soil-type cell);
  // answers false, after OnRefused, when the table refuses it.
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

 private:
  TGridTable* FTable;  // the shown table; nullptr once it is gone
};

}  // namespace vardo
