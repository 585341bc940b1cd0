// Writing and reading the stored column layout (see stored_columns.h).
#include "app/tables/stored_columns.h"

#include <exception>
#include <string>

#include "app/tables/column_types.h"

namespace vardo {

// ReadColumns expects this order: the count first, then each column's type code before that
// column's own data.
void WriteColumns(const TGridTable& table, TValueWriter& writer) {
  writer.WriteInteger(table.ColumnCount());
  for (int i = 0; i < table.ColumnCount(); ++i) {
    const TColumn& column = table.Columns(i);
    writer.WriteInteger(ColumnTypeCode(column));
    column.WriteData(writer);
  }
}

std::vector<std::uint8_t> StoredColumns(const TGridTable& table) {
  TValueWriter writer;
  WriteColumns(table, writer);
  return writer.Bytes();
}

// Reads in WriteColumns' order. A failing column is discarded and not added. Its error is rethrown
// with its 0-based index. Columns read before it stay in the table.
void ReadColumns(TGridTable& table, TValueReader& reader) {
  int count = 0;
  try {
    count = reader.ReadInteger();
  } catch (const std::exception&) {
    throw Exception("Error reading column count");
  }
  for (int i = 0; i < count; ++i) {
    try {
      int code = reader.ReadInteger();
      TColumnFactory create = ColumnTypeClass(code);
      if (!create) throw Exception("Error Column Class not defined");
      std::unique_ptr<TColumn> column = create(&table);
      column->ReadData(reader);
      table.AddColumn(std::move(column));
    } catch (const std::exception& e) {
      throw Exception("Error occured when creating column " + std::to_string(i) + ": " + e.what());
    }
    // Runs after each added column, so template lists match column 0's items before the next
    // column is read. A failing column skips it.
    table.SyncTemplateLists();
  }
  // Reached only when every column was read.
  table.DoChanged();
}

}  // namespace vardo
