// The help texts that the table windows show under the grid: the soil layer
// table's (with the LRFD lines only under LRFD), the sand and the clay
// table's.
#pragma once

#include "app/tables/table_definitions.h"

namespace vardo {

// Sets the help texts of the sand and clay tables, and the soil layer
// table's for the design method (1 LRFD, 2 ASD).
void SetTableHelpTexts(TProjectTables& tables, int designMethod);

// Switches the soil layer table to a design method: an open window of the
// table is closed first (it stores its current cell), then the two LRFD
// columns are shown (LRFD) or hidden (ASD) and the help text follows.
void ShowDesignMethodColumns(TProjectTables& tables, int designMethod);

}  // namespace vardo
