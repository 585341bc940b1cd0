// The five column classes of the grid table (see column_types.h).
#include "app/tables/column_types.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "app/core/evaluator.h"
#include "app/core/shown_number.h"
#include "app/core/units.h"
#include "app/tables/number_text.h"
#include "app/tables/value_stream.h"

namespace vardo {

namespace {

// Written after a float column's base data and top-depth flag. ReadData takes a read string equal
// to it as the current layout, and any other string as the unit tag of the older one.
const char* const kFloatMarker = "FLOATCOLUMN2";
// Written after a table column's base data. ReadData looks for it to tell the list of template
// identifiers from the older single registry position.
const char* const kTableMarker = "FLEXCOLUMN2";

// Fractions larger than this make an integer entry fail; smaller ones are
// taken as rounding noise of an evaluated expression (1.00000000001 is 1).
constexpr long double kIntegerTolerance = 1e-10L;

// The decimal separator that EvaluateEntry hands to the expression evaluator. Every column shares
// it, and only SetEntryDecimalSeparator changes it.
char gEntrySeparator = '.';

int AtLeast(int width, int minimum) { return std::max(width, minimum); }

}  // namespace

// Pairs each of the five column classes with its type, its code and a factory that makes an empty
// column owned by the given table.
void RegisterStandardColumnTypes() {
  RegisterColumnType(typeid(TEnumColumn), kEnumColumnCode,
                     [](TGridTable* t) { return std::make_unique<TEnumColumn>(t); });
  RegisterColumnType(typeid(TIntColumn), kIntColumnCode,
                     [](TGridTable* t) { return std::make_unique<TIntColumn>(t); });
  RegisterColumnType(typeid(TFloatColumn), kFloatColumnCode,
                     [](TGridTable* t) { return std::make_unique<TFloatColumn>(t); });
  RegisterColumnType(typeid(TTableColumn), kTableColumnCode,
                     [](TGridTable* t) { return std::make_unique<TTableColumn>(t); });
  RegisterColumnType(typeid(TStringColumn), kStringColumnCode,
                     [](TGridTable* t) { return std::make_unique<TStringColumn>(t); });
}

void SetEntryDecimalSeparator(char separator) { gEntrySeparator = separator; }

// Every text entry of the numeric columns passes through here. The evaluator raises its own
// errors; a non-finite result gets one of two messages, chosen by whether the text is empty.
long double EvaluateEntry(const std::string& text) {
  // The evaluator raises EAssignError with its own messages (an empty entry
  // included); a result that is no finite number is the entry's fault.
  long double value = EvaluateExpression(text, gEntrySeparator);
  if (!std::isfinite(value)) {
    if (text.empty()) throw EAssignError("Entry cannot be blank.");
    throw EAssignError(text + " is not a valid number.");
  }
  return value;
}

// ---------------------------------------------------------------- TEnumColumn

std::int32_t TEnumColumn::GetInteger(int row) const { return Value(row); }

// Writes value into each row of the range StoreRange gives for row. Only rows whose value differs
// are marked changed, so setting the same value leaves no change behind.
void TEnumColumn::SetInteger(int row, std::int32_t value) {
  CheckRow(row);
  auto [first, last] = StoreRange(row);
  for (int r = first; r < last; ++r) {
    if (Value(r) == value) continue;
    Value(r) = value;
    Changed(r);
  }
}

std::string TEnumColumn::GetText(int row) const { return std::to_string(GetInteger(row)); }

void TEnumColumn::SetText(int row, const std::string& text) {
  CheckRow(row);
  long double value = EvaluateEntry(text);
  // The value must be exactly whole, with no tolerance, and inside the 32-bit range, so the cast
  // below is defined. For example, 2.0000000001 is refused here.
  if (value != std::trunc(value) || value < INT32_MIN || value > INT32_MAX)
    throw EAssignError("Value must be an integer.");
  SetInteger(row, static_cast<std::int32_t>(value));
}

int TEnumColumn::GetWidth(const TTextWidth& measure, int ppi) const {
  // At least one and a half inches at ppi pixels per inch: 144 pixels at 96 ppi.
  return AtLeast(TColumn::GetWidth(measure, ppi), (3 * ppi) / 2);
}

void TEnumColumn::WriteData(TValueWriter& writer) const {
  TColumn::WriteData(writer);
  writer.WriteListBegin();
  for (const auto& item : FItems) writer.WriteString(item);
  writer.WriteListEnd();
}

void TEnumColumn::ReadData(TValueReader& reader) {
  TColumn::ReadData(reader);
  std::vector<std::string> items;
  reader.ReadListBegin();
  while (!reader.EndOfList()) items.push_back(reader.ReadString());
  reader.ReadListEnd();
  // Goes through SetItems, so a table's first column also resyncs that table's template lists.
  SetItems(std::move(items));
}

std::unique_ptr<TColumn> TEnumColumn::Clone(TGridTable* table) const {
  auto copy = std::make_unique<TEnumColumn>(table);
  CopyBaseTo(*copy);
  copy->FItems = FItems;
  return copy;
}

void TEnumColumn::SetItems(std::vector<std::string> items) {
  FItems = std::move(items);
  // Only the first column of an attached table feeds the template lists. TTableColumn::InitRow
  // reads the row's soil type code from column 0, so other enum columns change nothing else.
  if (Attached() && FTable && FTable->IndexOfColumn(*this) == 0) FTable->SyncTemplateLists();
}

// ---------------------------------------------------------------- TIntColumn

std::int32_t TIntColumn::GetInteger(int row) const { return Value(row); }

// Each row of the range is marked changed, even when its value stays the same.
void TIntColumn::SetInteger(int row, std::int32_t value) {
  CheckRow(row);
  auto [first, last] = StoreRange(row);
  for (int r = first; r < last; ++r) {
    Value(r) = value;
    Changed(r);
  }
}

std::string TIntColumn::GetText(int row) const { return std::to_string(GetInteger(row)); }

void TIntColumn::SetText(int row, const std::string& text) {
  CheckRow(row);
  long double value = EvaluateEntry(text);
  // Checked with or without an open window: an entry is the user's, and a
  // blow count of 2.5 or 101 is as wrong in a windowless edit as in the grid.
  if (std::fabs(value - std::trunc(value)) > kIntegerTolerance)
    throw EAssignError("Entry must be an integer.");
  // MinValue to MaxValue, both included. The check runs on the unrounded value, so with a maximum
  // of 100 an entry of 100.00000000001 is refused.
  if (value < MinValue || value > MaxValue) {
    char message[80];
    std::snprintf(message, sizeof message, "Entry must be between %d and %d.", MinValue, MaxValue);
    throw EAssignError(message);
  }
  // Nearest integer, halves to even (the current rounding mode).
  SetInteger(row, static_cast<std::int32_t>(std::nearbyint(value)));
}

int TIntColumn::GetWidth(const TTextWidth& measure, int ppi) const {
  // At least half an inch: 48 pixels at 96 ppi.
  return AtLeast(TColumn::GetWidth(measure, ppi), ppi / 2);
}

// Order: base data, default, minimum, maximum. ReadData reads them back in the same order.
void TIntColumn::WriteData(TValueWriter& writer) const {
  TColumn::WriteData(writer);
  writer.WriteInteger(DefaultValue);
  writer.WriteInteger(MinValue);
  writer.WriteInteger(MaxValue);
}

void TIntColumn::ReadData(TValueReader& reader) {
  TColumn::ReadData(reader);
  DefaultValue = reader.ReadInteger();
  MinValue = reader.ReadInteger();
  MaxValue = reader.ReadInteger();
}

std::unique_ptr<TColumn> TIntColumn::Clone(TGridTable* table) const {
  auto copy = std::make_unique<TIntColumn>(table);
  CopyBaseTo(*copy);
  copy->DefaultValue = DefaultValue;
  copy->MinValue = MinValue;
  copy->MaxValue = MaxValue;
  return copy;
}

// ---------------------------------------------------------------- TFloatColumn

TFloatColumn* TFloatColumn::BottomPartner() const {
  // Only a top-depth column has a bottom partner: the float column right after it. The last column
  // has none.
  if (!TopDepth || !FTable) return nullptr;
  int index = FTable->IndexOfColumn(*this);
  if (index < 0 || index + 1 >= FTable->ColumnCount()) return nullptr;
  auto* next = dynamic_cast<TFloatColumn*>(&FTable->Columns(index + 1));
  // A top-depth column followed by a column of another class raises this error for the caller.
  if (!next) throw Exception("If column if a topdepth then the next column must be a float column");
  return next;
}

// The float column just before this one, when that column is a top-depth column; this column is
// then its bottom.
TFloatColumn* TFloatColumn::TopPartner() const {
  if (!FTable) return nullptr;
  int index = FTable->IndexOfColumn(*this);
  if (index <= 0) return nullptr;
  auto* previous = dynamic_cast<TFloatColumn*>(&FTable->Columns(index - 1));
  return previous && previous->TopDepth ? previous : nullptr;
}

void TFloatColumn::InsertRows(TGridTable* table, int index, int count) {
  // An index past the end appends, and a negative index inserts at the front.
  index = std::clamp(index, 0, RowCount());
  std::vector<long double> fresh(static_cast<std::size_t>(count), DefaultValue);
  // Top-depth pairs: a new top takes the bottom of the row above it, a new
  // bottom the top of the row below it, so the layers stay contiguous. The
  // top column is filled first (columns run in order).
  if (TFloatColumn* bottom = BottomPartner()) {
    for (int i = 0; i < count; ++i) {
      int d = index + i;
      // The bottom column has not grown yet, so bottom->Value(d - 1) is the old row above.
      // Inserting one row at index 2 makes the new top equal the bottom of row 1.
      if (d >= 1 && d <= bottom->RowCount() - 1) fresh[static_cast<std::size_t>(i)] = bottom->Value(d - 1);
    }
  } else if (TFloatColumn* top = TopPartner()) {
    for (int i = 0; i < count; ++i) {
      int d = index + i;
      // The top column already holds the new rows, so top->Value(d + 1) is the old row below. The
      // new bottom therefore starts where the next layer's top is.
      if (d + 1 < top->RowCount()) fresh[static_cast<std::size_t>(i)] = top->Value(d + 1);
    }
  }
  InsertValues(table, index, fresh);
}

void TFloatColumn::DeleteRow(int index) {
  // Deleting a top row closes the gap before the row goes: the top of the row below takes the
  // bottom of the row above. The first and last rows are left as they are.
  if (TFloatColumn* bottom = TopDepth ? BottomPartner() : nullptr) {
    if (index > 0 && index < RowCount() - 1 && index - 1 < bottom->RowCount())
      Value(index + 1) = bottom->Value(index - 1);
  }
  TValueColumn::DeleteRow(index);
}

std::string TFloatColumn::GetHeaderLine(int index) const {
  std::string line = TColumn::GetHeaderLine(index);
  // Only the last header line gets the unit label, in the table's unit system (1 when the column
  // has no table).
  if (UnitTag.empty() || index != HeaderCount() - 1) return line;
  int units = FTable ? FTable->UnitSystem() : 1;
  return line + " (" + TableUnitLabel(UnitTag, units) + ")  ";
}

long double TFloatColumn::GetFloat(int row) const { return Value(row); }

void TFloatColumn::SetFloat(int row, long double value) {
  CheckRow(row);
  // A per-group column writes its whole store range and skips the top/bottom link.
  if (PerGroup) {
    auto [first, last] = StoreRange(row);
    for (int r = first; r < last; ++r) {
      Value(r) = value;
      Changed(r);
    }
    return;
  }
  Value(row) = value;
  // The top of row r is also the bottom of row r - 1, and the bottom of row r is the top of row r
  // + 1. Setting the top of row 3 to 12 therefore sets the bottom of row 2 to 12.
  if (TFloatColumn* bottom = TopDepth ? BottomPartner() : nullptr) {
    if (row - 1 >= 0 && row - 1 < bottom->RowCount()) {
      bottom->Value(row - 1) = value;
      bottom->Changed(row - 1);
    }
  } else if (TFloatColumn* top = TopPartner()) {
    if (row + 1 < top->RowCount()) {
      top->Value(row + 1) = value;
      top->Changed(row + 1);
    }
  }
  Changed(row);
}

std::string TFloatColumn::GetText(int row) const { return FloatText(GetFloat(row)); }

// Shown in the table's unit system through ShownValue; when that gives nothing, the stored value
// is shown as it is.
std::string TFloatColumn::GetShownText(int row) const {
  const long double value = GetFloat(row);
  return FloatText(ShownValue(value, UnitTag, FTable ? FTable->UnitSystem() : 1).value_or(value));
}

void TFloatColumn::SetText(int row, const std::string& text) {
  CheckRow(row);
  SetFloat(row, EvaluateEntry(text));
}

int TFloatColumn::GetWidth(const TTextWidth& measure, int ppi) const {
  // The last header line is shown with its unit label.
  int widest = 0;
  // The last header line carries the unit label, so the widest line includes it. Two blanks' width
  // is added, and half an inch is the least.
  for (int i = 0; i < HeaderCount(); ++i) widest = std::max(widest, measure(GetHeaderLine(i)));
  return AtLeast(widest + measure("  "), ppi / 2);
}

void TFloatColumn::SetUnits(int units) {
  int from = FTable ? FTable->UnitSystem() : 1;
  // from is the table's current system, so this must run before the table reports the new one. A
  // column without a unit tag keeps its values but still marks every row changed.
  long double factor = UnitTag.empty() ? 1.0L : TagFactor(UnitTag, from, units);
  for (int r = 0; r < RowCount(); ++r) {
    Value(r) *= factor;
    Changed(r);
  }
}

// Order: base data, top-depth flag, marker, unit tag, default. ReadData relies on this order.
void TFloatColumn::WriteData(TValueWriter& writer) const {
  TColumn::WriteData(writer);
  writer.WriteBoolean(TopDepth);
  writer.WriteString(kFloatMarker);
  writer.WriteString(UnitTag);
  writer.WriteFloat(DefaultValue);
}

void TFloatColumn::ReadData(TValueReader& reader) {
  TColumn::ReadData(reader);
  TopDepth = reader.ReadBoolean();
  std::string marker = reader.ReadString();
  if (marker == kFloatMarker) {
    UnitTag = reader.ReadString();
    DefaultValue = reader.ReadFloat();
  } else {
    // Older layout: the unit tag stands where the marker is now, no default.
    UnitTag = marker;
    // The older layout carries no default, so zero is used.
    DefaultValue = 0;
  }
}

std::unique_ptr<TColumn> TFloatColumn::Clone(TGridTable* table) const {
  auto copy = std::make_unique<TFloatColumn>(table);
  CopyBaseTo(*copy);
  copy->TopDepth = TopDepth;
  copy->UnitTag = UnitTag;
  copy->DefaultValue = DefaultValue;
  return copy;
}

// ---------------------------------------------------------------- TStringColumn

std::string TStringColumn::GetText(int row) const { return Value(row); }

// The same text goes to every row of the store range, and each row is marked changed.
void TStringColumn::SetText(int row, const std::string& text) {
  CheckRow(row);
  auto [first, last] = StoreRange(row);
  for (int r = first; r < last; ++r) {
    Value(r) = text;
    Changed(r);
  }
}

int TStringColumn::GetWidth(const TTextWidth& measure, int ppi) const {
  // At least WidthInches wide, rounded to the nearest pixel: 1.5 inches is 144 pixels at 96 ppi.
  return AtLeast(TColumn::GetWidth(measure, ppi), static_cast<int>(std::lround(WidthInches * ppi)));
}

void TStringColumn::WriteData(TValueWriter& writer) const {
  TColumn::WriteData(writer);
  writer.WriteString(DefaultValue);
  writer.WriteFloat(WidthInches);
}

void TStringColumn::ReadData(TValueReader& reader) {
  TColumn::ReadData(reader);
  DefaultValue = reader.ReadString();
  WidthInches = reader.ReadFloat();
}

std::unique_ptr<TColumn> TStringColumn::Clone(TGridTable* table) const {
  auto copy = std::make_unique<TStringColumn>(table);
  CopyBaseTo(*copy);
  copy->DefaultValue = DefaultValue;
  copy->WidthInches = WidthInches;
  return copy;
}

// ---------------------------------------------------------------- TTableColumn

TTableColumn::~TTableColumn() = default;

int TTableColumn::ColumnIndex() const { return FTable ? FTable->IndexOfColumn(*this) : -1; }

void TTableColumn::InsertRows(TGridTable* table, int index, int count) {
  index = std::clamp(index, 0, RowCount());
  // Empty slots are opened first, so InitRow can fill each one by index. The rows after the insert
  // are then renumbered, shifted by count.
  for (int i = 0; i < count; ++i) FObjects.emplace(FObjects.begin() + index);
  for (int i = 0; i < count; ++i) InitRow(table, index + i);
  RenumberFrom(index + count);
  TColumn::InsertRows(table, index, count);
}

void TTableColumn::DeleteRow(int index) {
  // The base row goes first, then the slot and its sub-table. The sub-tables after it are
  // renumbered from index.
  TColumn::DeleteRow(index);
  FObjects.erase(FObjects.begin() + index);
  RenumberFrom(index);
}

void TTableColumn::InitRow(TGridTable* table, int row) {
  if (row < 0 || row >= static_cast<int>(FObjects.size())) return;
  if (!table) table = FTable;
  // The soil type code comes from the table's first column when that is an enum column holding
  // this row, else it is 1. Code k uses template k - 1, so code 1 picks template 0.
  int k = 1;
  if (table && table->ColumnCount() > 0)
    if (auto* e = dynamic_cast<TEnumColumn*>(&table->Columns(0)))
      if (row < e->RowCount()) k = e->GetInteger(row);
  auto& slot = FObjects[static_cast<std::size_t>(row)];
  // Every row object is a sub-table made from its template; a soil type
  // without a template has none.
  if (TGridTable* source = Templates.Table(k - 1))
    slot = TGridTable::CreateFromTemplate(table, row + 1, *source);
  else
    slot.reset();
}

// Keeps each sub-table's row number at its position plus one from row onward. Empty slots and
// objects that are not tables are passed over.
void TTableColumn::RenumberFrom(int row) {
  for (int r = std::max(row, 0); r < static_cast<int>(FObjects.size()); ++r) {
    TObject* object = FObjects[static_cast<std::size_t>(r)].get();
    if (auto* sub = dynamic_cast<TGridTable*>(object)) sub->SetRowNumber(r + 1);
  }
}

TGridTable* TTableColumn::GetTable(int row) const {
  TObject* object = GetObject(row);
  if (!object) return nullptr;
  auto* table = dynamic_cast<TGridTable*>(object);
  // An empty slot gives nullptr, but an object that is not a grid table goes to WrongType.
  if (!table) WrongType();
  return table;
}

TObject* TTableColumn::GetObject(int row) const {
  CheckRow(row);
  return FObjects[static_cast<std::size_t>(row)].get();
}

// Any changed sub-table counts as a change of this column; empty slots do not.
bool TTableColumn::GetChanged() const {
  for (std::size_t r = 0; r < FObjects.size(); ++r) {
    TObject* object = FObjects[r].get();
    if (auto* sub = dynamic_cast<TGridTable*>(object); sub && sub->GetChanged()) return true;
  }
  return false;
}

void TTableColumn::HideForms() {
  for (std::size_t r = 0; r < FObjects.size(); ++r) {
    TObject* object = FObjects[r].get();
    if (auto* sub = dynamic_cast<TGridTable*>(object)) sub->HideForms();
  }
}

void TTableColumn::ResetChanged() {
  for (std::size_t r = 0; r < FObjects.size(); ++r) {
    TObject* object = FObjects[r].get();
    if (auto* sub = dynamic_cast<TGridTable*>(object)) sub->ResetChanged();
  }
}

int TTableColumn::GetWidth(const TTextWidth& measure, int ppi) const {
  // At least two inches: 192 pixels at 96 ppi.
  return AtLeast(TColumn::GetWidth(measure, ppi), 2 * ppi);
}

// The values live in the sub-tables, so each one converts its own.
void TTableColumn::SetUnits(int units) {
  for (std::size_t r = 0; r < FObjects.size(); ++r) {
    TObject* object = FObjects[r].get();
    if (auto* sub = dynamic_cast<TGridTable*>(object)) sub->SetUnits(units);
  }
}

// Written: the marker, then one identifier per template, with -1 where a place holds no table.
void TTableColumn::WriteData(TValueWriter& writer) const {
  TColumn::WriteData(writer);
  writer.WriteString(kTableMarker);
  writer.WriteListBegin();
  for (int i = 0; i < Templates.Count(); ++i) {
    TGridTable* t = Templates.Table(i);
    writer.WriteInteger(t ? t->Identifier() : -1);
  }
  writer.WriteListEnd();
}

void TTableColumn::ReadData(TValueReader& reader) {
  TColumn::ReadData(reader);
  Templates.Clear();
  std::string marker = reader.ReadString();
  if (marker == kTableMarker) {
    reader.ReadListBegin();
    while (!reader.EndOfList()) {
      int id = reader.ReadInteger();
      // -1 marks a template place without a table. It is kept as a position so the list keeps its
      // length.
      if (id < 0)
        Templates.AddPosition(-1);
      else
        Templates.AddIdentifier(id);
    }
    reader.ReadListEnd();
    return;
  }
  // Older layout: the string is ignored, one registry position follows.
  int position = reader.ReadInteger();
  // With a first enum column, one template per item: identifiers 1, 2 and so on in item order, or
  // the read position for each when the table's button is hardwired. Otherwise the position is
  // added alone.
  auto* items = FTable && FTable->ColumnCount() > 0 ? dynamic_cast<TEnumColumn*>(&FTable->Columns(0))
                                                    : nullptr;
  if (!FTable || FTable->ColumnCount() == 0 || !items) {
    Templates.AddPosition(position);
    return;
  }
  int count = static_cast<int>(items->Items().size());
  for (int i = 0; i < count; ++i) {
    if (FTable->HardwiredButton)
      Templates.AddPosition(position);
    else
      Templates.AddIdentifier(i + 1);
  }
}

std::unique_ptr<TColumn> TTableColumn::Clone(TGridTable* table) const {
  auto copy = std::make_unique<TTableColumn>(table);
  CopyBaseTo(*copy);
  // The copy is given template positions, not identifiers.
  for (int i = 0; i < Templates.Count(); ++i) copy->Templates.AddPosition(Templates.Position(i));
  return copy;
}

std::string TTableColumn::GetButtonCaption(int row) const {
  TObject* object = GetObject(row);
  std::string caption;
  if (auto* sub = dynamic_cast<TGridTable*>(object)) caption = sub->Caption;
  // For row 2 the caption is "3: " followed by the sub-table's caption. An empty or non-table slot
  // gives the number alone.
  return std::to_string(row + 1) + ": " + caption;
}

void TTableColumn::ButtonClick(int row) {
  TObject* object = GetObject(row);
  // A row without a sub-table opens nothing.
  if (auto* sub = dynamic_cast<TGridTable*>(object)) {
    // A layer's soil table opens modally over a modal layer table.
    if (FTable && FTable->FormModal())
      sub->ShowModal();
    else
      sub->Show();
  }
}

}  // namespace vardo
