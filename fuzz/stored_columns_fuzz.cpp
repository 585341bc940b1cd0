// Fuzzes the reader of a table's stored column layout (ReadColumns over
// TValueReader), which the program meets in its stored resources.
//
// The first byte says whether the table has the hard-wired button (which
// selects how the older sub-table layout reads); the rest is the stored value
// sequence. Reading must end normally or with
// the program's Exception ("Error reading column count", "Error occured when
// creating column ..."), never read past the bytes it has. A layout read
// completely is stored again and read back: the second storing must equal the
// first.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "app/core/errors.h"
#include "app/tables/stored_columns.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  vardo::TGridTable table;
  table.HardwiredButton = (data[0] & 1) != 0;
  try {
    vardo::TValueReader reader(std::vector<std::uint8_t>(data + 1, data + size));
    vardo::ReadColumns(table, reader);
  } catch (const vardo::Exception&) {
    return 0;
  }
  const std::vector<std::uint8_t> first = vardo::StoredColumns(table);
  vardo::TGridTable copy;
  copy.HardwiredButton = table.HardwiredButton;
  try {
    vardo::TValueReader reader(first);
    vardo::ReadColumns(copy, reader);
  } catch (const vardo::Exception&) {
    __builtin_trap();  // a layout the program stored must read back
  }
  if (vardo::StoredColumns(copy) != first) __builtin_trap();
  return 0;
}
