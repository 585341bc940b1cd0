// Candidate sizes of a table window in whole rows and columns.
#include "app/gui/table_sizing.h"

#include <algorithm>

#include "app/core/errors.h"

namespace vardo {

namespace {
// The width of a top or bottom drag keeps the columns currently shown, and the height of a left or
// right drag keeps the rows shown (next function).
bool OnlyTopOrBottom(TDragEdge edge) { return edge == TDragEdge::Top || edge == TDragEdge::Bottom; }
bool OnlyLeftOrRight(TDragEdge edge) { return edge == TDragEdge::Left || edge == TDragEdge::Right; }
}  // namespace

// Kinds 2 and 3 carry a vertical scroll bar, which widens the window; kinds 1 and 3 carry a
// horizontal one, which heightens it; without a bar in a direction, everything in that direction
// is shown.
TSizeCandidate FitSize(const TGridMetrics& grid, int kind, int w, int h, TDragEdge edge) {
  const int columns = static_cast<int>(grid.colWidths.size());  // with the fixed column
  // The count includes the fixed row-number column, so fewer than 2 means no data column.
  if (columns < 2) throw Exception("There must be at least 2 columns in grid");
  const bool vertical = kind == 2 || kind == 3, horizontal = kind == 1 || kind == 3;
  TSizeCandidate c;
  c.kind = kind;

  // Width.
  int base = grid.chromeWidth + (vertical ? grid.vScrollWidth : 0);
  // The window is never narrower than the row buttons: this floor stops the column loops below and
  // pads the final width.
  const int minimum = base + grid.buttonsWidth;
  int width = base;
  if (!horizontal) {
    c.firstCol = 1;
    c.visibleCols = columns - 1;
    for (int col = 0; col < columns; ++col) width += grid.colWidths[col];
  } else if (OnlyTopOrBottom(edge)) {
    c.firstCol = grid.firstCol;
    c.visibleCols = grid.visibleCols;
    width += grid.colWidths[0];
    for (int k = 0; k < grid.visibleCols && grid.firstCol + k < columns; ++k)
      width += grid.colWidths[grid.firstCol + k];
  } else {
    width += grid.colWidths[0];
    c.firstCol = std::clamp(grid.firstCol, 1, columns - 1);
    c.visibleCols = 0;
    // Columns to the right of the first scrolled-in one while they fit.
    for (int col = c.firstCol; col < columns; ++col) {
      // Columns are added while the width stays under w, so the width rounds down. Example: w 300,
      // base 20, fixed column 40, columns 100: 160, 260, then 360 would reach 300, so it stops at
      // 260 with 2 columns.
      if (c.visibleCols > 0 && width >= minimum && width + grid.colWidths[col] >= w) break;
      width += grid.colWidths[col];
      ++c.visibleCols;
    }
    // Then columns to its left while the window is too narrow.
    while (c.firstCol > 1 && (width < minimum || width + grid.colWidths[c.firstCol - 1] < w)) {
      --c.firstCol;
      width += grid.colWidths[c.firstCol];
      ++c.visibleCols;
    }
  }
  // Where the buttons are wider than the columns, the window takes the buttons' width and leaves
  // space right of the grid.
  c.width = std::max(width, minimum);

  // Height.
  int height = grid.chromeHeight + (horizontal ? grid.hScrollHeight : 0);
  if (!vertical) {
    c.topRow = 0;
    c.visibleRows = grid.dataRows;
    height += grid.rowHeight * (grid.fixedRows + grid.dataRows);
  } else if (OnlyLeftOrRight(edge)) {
    c.topRow = grid.topRow;
    c.visibleRows = grid.visibleRows;
    height += grid.rowHeight * (grid.fixedRows + grid.visibleRows);
  } else {
    // At least one data row is always shown; rows are then added while the height stays under h.
    height += grid.rowHeight * (grid.fixedRows + 1);
    c.visibleRows = 1;
    while (c.visibleRows < grid.dataRows && height + grid.rowHeight < h) {
      height += grid.rowHeight;
      ++c.visibleRows;
    }
    // The top row is pulled back so the shown rows do not run past the table's last row.
    c.topRow = std::clamp(grid.topRow, 0, std::max(grid.dataRows - c.visibleRows, 0));
  }
  c.height = height;
  return c;
}

TSizeCandidate SnapWindowSize(const TGridMetrics& grid, int w, int h, TDragEdge edge) {
  TSizeCandidate best;
  // Negative marks that no candidate has been taken yet.
  long long bestOvershoot = -1;
  for (int kind : {0, 2, 1, 3}) {
    TSizeCandidate c = FitSize(grid, kind, w, h, edge);
    // The overshoot is the area the candidate adds to the user's rectangle. Example: w 300, h 200,
    // candidate 260 x 220 gives 300 x 220 minus 300 x 200 = 6000.
    long long overshoot = 1LL * std::max(c.width, w) * std::max(c.height, h) - 1LL * w * h;
    // The comparison is strict, so on a tie the earlier kind in the loop order stays.
    if (bestOvershoot < 0 || overshoot < bestOvershoot) {
      best = c;
      bestOvershoot = overshoot;
    }
  }
  return best;
}

}  // namespace vardo
