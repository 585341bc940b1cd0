// The size of a table window in whole rows and columns.
//
// When the user resizes a table window, the window settles on a size that
// ends on whole grid rows and columns, with or without scroll bars, never
// narrower than its row buttons. Four candidates are computed (no scroll
// bar, vertical, horizontal, both) and the one that grows the user's
// rectangle least is taken. Pure arithmetic on pixel sizes, without widgets.
#pragma once

#include <vector>

namespace vardo {

// The pixel sizes a table window is made of.
struct TGridMetrics {
  std::vector<int> colWidths;  // widths of the fixed column [0] and of every data column
  int rowHeight = 0;           // height of one grid row
  int fixedRows = 1;           // header rows
  int dataRows = 0;            // table rows
  int chromeWidth = 0;         // frame, margins and grid border around the columns
  int chromeHeight = 0;        // frame, margins, buttons, label and grid border around the rows
  int buttonsWidth = 0;        // from the left edge of "Add Row" to the right edge of "Delete Row"
  int vScrollWidth = 0;        // width of a vertical scroll bar
  int hScrollHeight = 0;       // height of a horizontal scroll bar
  int firstCol = 1;            // first scrolled-in data column (grid column, 1-based)
  int topRow = 0;              // first scrolled-in data row (0-based)
  int visibleCols = 0;         // data columns shown
  int visibleRows = 0;         // data rows shown
};

// The edge or corner of the window the user drags.
enum class TDragEdge { Left, Right, Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight };

// A size the window can take: outer size, scroll position and rows and
// columns shown.
struct TSizeCandidate {
  int width = 0;
  int height = 0;
  int firstCol = 1;
  int topRow = 0;
  int visibleCols = 0;
  int visibleRows = 0;
  int kind = 0;  // 0 no scroll bar, 2 vertical, 1 horizontal, 3 both
};

// Returns the candidate of kind (0 none, 1 horizontal, 2 vertical, 3 both
// scroll bars) for a window the user drags to w x h at edge. Fails with
// Exception "There must be at least 2 columns in grid" without data columns.
TSizeCandidate FitSize(const TGridMetrics& grid, int kind, int w, int h, TDragEdge edge);

// Returns the candidate whose bounding box with w x h is smallest, ties in
// the order of kinds 0, 2, 1, 3.
TSizeCandidate SnapWindowSize(const TGridMetrics& grid, int w, int h, TDragEdge edge);

}  // namespace vardo
