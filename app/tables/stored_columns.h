// The stored column layout of a table: the value sequence of its "Col"
// property.
//
// A table keeps its column definitions (kinds, header lines, items, unit
// tags, defaults, bounds, sub-table templates) as a sequence of tagged values
// (value_stream.h): the column count, then per column its type code and the
// column's own part. The cell values of a project are not part of it; the
// project file holds those.
#pragma once

#include <cstdint>
#include <vector>

#include "app/tables/grid_table.h"
#include "app/tables/value_stream.h"

namespace vardo {

// Writes the column count and every column's type code and definition.
void WriteColumns(const TGridTable& table, TValueWriter& writer);

// Reads column definitions and appends them to the table. Fails with
// "Error reading column count" or "Error occured when creating column %d: %s";
// columns read before a failing one stay in the table.
void ReadColumns(TGridTable& table, TValueReader& reader);

// Returns the stored bytes of a table's column definitions.
std::vector<std::uint8_t> StoredColumns(const TGridTable& table);

}  // namespace vardo
