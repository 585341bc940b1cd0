// The grid of the table window.
#include "app/gui/grid_view.h"

#include <QItemSelectionModel>

namespace vardo {

void TGridView::selectBlock(int top, int left, int bottom, int right) {
  QItemSelection block(model()->index(top, left), model()->index(bottom, right));
  selectionModel()->select(block, QItemSelectionModel::ClearAndSelect);
}

}  // namespace vardo
