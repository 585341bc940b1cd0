// Fuzzes the program's project file reader (ReadProjectFile over
// TWordReader), as the program opens a project from a colleague or an older
// version.
//
// The first byte picks the current or the earlier-version layout; the rest is
// the file. Reading must end normally or with EInOutError, the one error the
// project opening catches and shows. A project read completely is written
// back and read again: the second writing must equal the first, or saving and
// reopening would change the engineer's data.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/core/errors.h"
#include "app/project/program_data.h"
#include "app/project/project_file.h"
#include "app/core/word_reader.h"
#include "app/tables/table_definitions.h"

namespace {

// Reads text into a fresh project as the program opens one; false when
// reading stopped on an error.
bool readInto(vardo::TProgramData& data, std::string_view text, bool currentFormat) {
  for (vardo::TGridTable* t : data.Tables().All()) t->SetRowCount(0);
  bool ok = true;
  try {
    vardo::TWordReader reader = vardo::TWordReader::FromText(text);
    vardo::ReadProjectFile(data, reader, currentFormat);
  } catch (const vardo::EInOutError&) {
    ok = false;
  }
  data.Tables().EnsureMinimumRows();
  return ok;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const bool currentFormat = (data[0] & 1) == 0;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  vardo::TProjectTables tables;
  vardo::TProgramData project(tables);
  if (!readInto(project, text, currentFormat)) return 0;
  const std::string first = vardo::FormatProjectFile(project);

  vardo::TProjectTables againTables;
  vardo::TProgramData again(againTables);
  if (!readInto(again, first, true)) __builtin_trap();  // the program cannot read its own file
  if (vardo::FormatProjectFile(again) != first) __builtin_trap();
  return 0;
}
