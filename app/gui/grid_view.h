// TGridView: the grid of the table window, a table view over TGridTableModel.
//
// Adds the cell-addressed operations the window and its tests use (current
// row and column, moving the cursor to a cell, the text and the control of a
// cell), all answered from the model and the view's own state.
#pragma once

#include <QTableView>

#include "app/gui/grid_table_model.h"

namespace vardo {

class TGridView : public QTableView {
  Q_OBJECT
 public:
  using QTableView::QTableView;

  // Returns the number of data rows and columns.
  int rowCount() const { return model() ? model()->rowCount() : 0; }
  int columnCount() const { return model() ? model()->columnCount() : 0; }
  // Returns the row and column of the cursor (-1 without one).
  int currentRow() const { return currentIndex().row(); }
  int currentColumn() const { return currentIndex().column(); }
  // Moves the cursor to a cell.
  void setCurrentCell(int row, int col) { setCurrentIndex(model()->index(row, col)); }
  // Returns the text a cell shows.
  QString text(int row, int col) const { return model()->index(row, col).data().toString(); }
  // Returns the control over a cell (combo box, button), or nullptr.
  QWidget* cellWidget(int row, int col) const { return indexWidget(model()->index(row, col)); }
  // Selects the block of cells from (top, left) to (bottom, right).
  void selectBlock(int top, int left, int bottom, int right);
};

}  // namespace vardo
