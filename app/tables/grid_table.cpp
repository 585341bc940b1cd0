// The grid table model: tables, the base column, cell handles, template lists
// and the process-wide registries of tables and column classes.
#include "app/tables/grid_table.h"

#include <algorithm>
#include <cstdio>

#include "app/tables/column_types.h"
#include "app/tables/value_stream.h"

namespace vardo {

namespace {

// Every table in creation order; positions are the "registry positions" of
// template lists.
std::vector<TGridTable*>& Registry() {
  // Holds each table constructed through TGridTable's constructor, which appends it; the
  // destructor erases it, so a later table's position drops by one when an earlier table goes
  // away.
  static std::vector<TGridTable*> tables;
  return tables;
}

// Each constructed table takes the current value and increments it, and nothing decrements it, so
// identifiers stay distinct unless SetIdentifier reassigns them.
int gNextIdentifier = 0;

// The standard column classes are registered lazily on first access to the list.
std::vector<TColumnTypeStorage>& ColumnTypes() {
  static std::vector<TColumnTypeStorage> types;
  static bool registered = false;
  if (!registered) {
    // The flag is set before registering, so a nested call made during registration, for example
    // through RegisterColumnType, returns the same list instead of registering again without end.
    registered = true;
    RegisterStandardColumnTypes();
  }
  return types;
}

// Stays empty until SetFormFactory is called; OpenForm checks for that before calling it.
TFormFactory& FormFactory() {
  static TFormFactory factory;
  return factory;
}

}  // namespace

// ---------------------------------------------------------------- registries

int TableCount() { return static_cast<int>(Registry().size()); }

// Out-of-range indexes, including the -1 from unresolved template entries, give nullptr rather
// than throwing.
TGridTable* TableAt(int index) {
  if (index < 0 || index >= TableCount()) return nullptr;
  return Registry()[static_cast<std::size_t>(index)];
}

int IndexOfTable(const TGridTable* table) {
  auto& tables = Registry();
  auto it = std::find(tables.begin(), tables.end(), table);
  return it == tables.end() ? -1 : static_cast<int>(it - tables.begin());
}

// Negative identifiers never match; otherwise the registry is scanned in order and the first match
// wins.
int IndexOfTableIdentifier(int identifier) {
  if (identifier < 0) return -1;
  auto& tables = Registry();
  for (std::size_t i = 0; i < tables.size(); ++i)
    if (tables[i]->Identifier() == identifier) return static_cast<int>(i);
  return -1;
}

// Reports the identifier the next table will receive, without using it up.
int NextTableIdentifier() { return gNextIdentifier; }

// Duplicates are not checked; ColumnTypeCode and ColumnTypeClass both take the first matching
// entry.
void RegisterColumnType(std::type_index columnClass, int code, TColumnFactory create) {
  auto& types = ColumnTypes();
  types.push_back(TColumnTypeStorage{columnClass, code, std::move(create)});
}

// Removes every entry of that class; when this is the first access to the list, the standard types
// are registered first.
void UnregisterColumnType(std::type_index columnClass) {
  auto& types = ColumnTypes();
  std::erase_if(types, [&](const TColumnTypeStorage& t) { return t.Class == columnClass; });
}

// Matches the column's dynamic type exactly, so a subclass that is not registered itself gives -1.
int ColumnTypeCode(const TColumn& column) {
  for (const auto& t : ColumnTypes())
    if (t.Class == std::type_index(typeid(column))) return t.Code;
  return -1;
}

// Returns an empty factory for an unknown code, so callers must test it before calling.
TColumnFactory ColumnTypeClass(int code) {
  for (const auto& t : ColumnTypes())
    if (t.Code == code) return t.Create;
  return {};
}

void UnregisterStandardColumnTypes() {
  UnregisterColumnType(typeid(TEnumColumn));
  UnregisterColumnType(typeid(TIntColumn));
  UnregisterColumnType(typeid(TFloatColumn));
  UnregisterColumnType(typeid(TTableColumn));
  UnregisterColumnType(typeid(TStringColumn));
  // Any column class that is still registered after the five standard ones are removed makes this
  // throw.
  if (!ColumnTypes().empty()) throw Exception("Column Type list not empty");
}

// ---------------------------------------------------------------- TData

int TData::Row() const { return FColumn->RowOf(*this); }
// Each accessor finds the handle's current row with RowOf, a linear search, so a handle keeps
// pointing at its cell when rows are inserted or deleted above it.
TGridTable* TData::AsTable() const { return FColumn->GetTable(Row()); }
long double TData::AsFloat() const { return FColumn->GetFloat(Row()); }
void TData::SetAsFloat(long double value) { FColumn->SetFloat(Row(), value); }
std::int32_t TData::AsInteger() const { return FColumn->GetInteger(Row()); }
void TData::SetAsInteger(std::int32_t value) { FColumn->SetInteger(Row(), value); }
std::string TData::Text() const { return FColumn->GetText(Row()); }

// ---------------------------------------------------------------- TColumn

TColumn::TColumn(TGridTable* table) : FTable(table) {}

TColumn::~TColumn() = default;

// The base accessors for kinds of data a column does not hold call this, so asking a string column
// for a float throws EInvalidCast.
void TColumn::WrongType() { throw EInvalidCast("Data of wrong type"); }

void TColumn::CheckRow(int row) const {
  if (row < 0 || row >= RowCount()) throw EListError("Index out of bounds");
}

// The index is clamped, so inserting at 5 into a column of 3 rows appends at 3; the count new
// handles go in consecutively from there.
void TColumn::InsertRows(TGridTable*, int index, int count) {
  index = std::clamp(index, 0, RowCount());
  for (int i = 0; i < count; ++i) FData.insert(FData.begin() + index + i, std::make_unique<TData>(*this));
}

void TColumn::DeleteRow(int index) {
  CheckRow(index);
  FData.erase(FData.begin() + index);
}

int TColumn::HeaderCount() const { return static_cast<int>(FHeader.size()); }

// Indexes past this column's own lines give an empty text, so a column with fewer header lines
// than HeaderRowCount shows blank rows.
std::string TColumn::GetHeaderLine(int index) const {
  if (index < 0 || index >= HeaderCount()) return {};
  return FHeader[static_cast<std::size_t>(index)];
}

TGridTable* TColumn::GetTable(int) const { WrongType(); }
long double TColumn::GetFloat(int) const { WrongType(); }
void TColumn::SetFloat(int, long double) { WrongType(); }
std::int32_t TColumn::GetInteger(int) const { WrongType(); }
void TColumn::SetInteger(int, std::int32_t) { WrongType(); }
TObject* TColumn::GetObject(int) const { WrongType(); }
// Text access differs from the typed accessors: reading gives an empty string and writing is
// ignored instead of throwing.
std::string TColumn::GetText(int) const { return {}; }
void TColumn::SetText(int, const std::string&) {}
bool TColumn::GetChanged() const { return false; }

// A column that is not attached to a table works in groups of 1.
int TColumn::GetRowGroup() const { return FAttached && FTable ? FTable->RowGroup() : 1; }

void TColumn::HideForms() {}
void TColumn::ResetChanged() {}

// The width is the widest header line plus the width of two spaces; ppi is not used here.
int TColumn::GetWidth(const TTextWidth& measure, int) const {
  int widest = 0;
  for (const auto& line : FHeader) widest = std::max(widest, measure(line));
  return widest + measure("  ");
}

void TColumn::SetUnits(int) {}

// Order of the stored layout: header list, Visible, PerGroup. ReadData must read the values in the
// same order.
void TColumn::WriteData(TValueWriter& writer) const {
  writer.WriteListBegin();
  for (const auto& line : FHeader) writer.WriteString(line);
  writer.WriteListEnd();
  writer.WriteBoolean(Visible);
  writer.WriteBoolean(PerGroup);
}

void TColumn::ReadData(TValueReader& reader) {
  // The header is cleared first, so reading replaces lines rather than appending them.
  FHeader.clear();
  reader.ReadListBegin();
  while (!reader.EndOfList()) FHeader.push_back(reader.ReadString());
  reader.ReadListEnd();
  Visible = reader.ReadBoolean();
  PerGroup = reader.ReadBoolean();
}

std::unique_ptr<TColumn> TColumn::Clone(TGridTable* table) const {
  auto copy = std::make_unique<TColumn>(table);
  CopyBaseTo(*copy);
  return copy;
}

// Only Visible and the header lines are copied; rows are not cloned, and the receiving table's
// AddColumn or SetRowCount creates them.
void TColumn::CopyBaseTo(TColumn& target) const {
  target.Visible = Visible;
  target.FHeader = FHeader;
}

TData& TColumn::Data(int row) const {
  CheckRow(row);
  return *FData[static_cast<std::size_t>(row)];
}

int TColumn::RowOf(const TData& data) const {
  for (std::size_t i = 0; i < FData.size(); ++i)
    if (FData[i].get() == &data) return static_cast<int>(i);
  return -1;
}

void TColumn::Changed(int row) {
  if (FAttached && FTable) FTable->ColumnChanged(*this, row);
}

void TColumn::Attach(TGridTable* table) {
  FTable = table;
  FAttached = true;
}

// A per-group column stores over its whole row group, clipped to the row count: with groups of 3
// and 8 rows, row 7 gives first = 6 and the range [6, 8).
std::pair<int, int> TColumn::StoreRange(int row) const {
  if (!PerGroup) return {row, row + 1};
  int g = GetRowGroup();
  int first = g * (row / g);
  return {first, std::min(first + g, RowCount())};
}

// ---------------------------------------------------------------- TGridTableList

void TGridTableList::AddPosition(int position) { FItems.push_back({false, position}); }

// Identifier entries are resolved on each lookup, so they follow their table when registry
// positions shift; position entries keep the registry index as stored.
void TGridTableList::AddIdentifier(int identifier) { FItems.push_back({true, identifier}); }

void TGridTableList::Insert(int index, TIntWrapper entry) {
  index = std::clamp(index, 0, Count());
  FItems.insert(FItems.begin() + index, entry);
}

void TGridTableList::Delete(int index) {
  if (index < 0 || index >= Count()) throw EListError("Index out of bounds");
  FItems.erase(FItems.begin() + index);
}

int TGridTableList::Position(int index) const {
  if (index < 0 || index >= Count()) return -1;
  const TIntWrapper& e = FItems[static_cast<std::size_t>(index)];
  // An identifier that no longer exists resolves to -1, the same value SyncTemplateLists stores
  // for a missing template.
  return e.FByIdentifier ? IndexOfTableIdentifier(e.FValue) : e.FValue;
}

// Gives nullptr whenever the position is -1 or past the registry.
TGridTable* TGridTableList::Table(int index) const { return TableAt(Position(index)); }

// ---------------------------------------------------------------- TGridTable

TGridTable::TGridTable(TGridTable* owner)
    : FOwner(owner), FIdentifier(gNextIdentifier++), FUnitSystem(owner ? owner->FUnitSystem : 1) {
  // Unit system: inherited from the owner, otherwise 1.
  Registry().push_back(this);
}

std::unique_ptr<TGridTable> TGridTable::CreateFromTemplate(TGridTable* owner, int rowNumber,
                                                           const TGridTable& source) {
  auto table = std::make_unique<TGridTable>(owner);
  table->Caption = source.Caption;
  table->Comments = source.Comments;
  table->TopLeft = source.TopLeft;
  table->FMinRows = source.FMinRows;
  table->MaxRows = source.MaxRows;
  // Each clone is attached to the new table by AddColumn; the new table's rows come from
  // SetRowCount below.
  for (const auto& column : source.FColumns) table->AddColumn(column->Clone(table.get()));
  // Sets the number before any form exists, so it only feeds NumberPath for later captions.
  table->SetRowNumber(rowNumber);
  table->SetRowCount(table->FMinRows);
  table->DoChanged();
  return table;
}

TGridTable::~TGridTable() {
  // The form is detached before it is told, so no callback it triggers can reach this table's
  // handlers during destruction.
  if (FForm) {
    TTableFormLink* form = FForm;
    DetachForm();
    form->TableDestroyed();
  }
  // Rows go first (freeing sub-tables), then the columns.
  for (auto& column : FColumns)
    while (column->RowCount() > 0) column->DeleteRow(column->RowCount() - 1);
  FColumns.clear();
  // Removing the table shifts every later registry position down by one.
  auto& tables = Registry();
  std::erase(tables, this);
}

// Negative values are ignored. A table already holding the value takes this table's old
// identifier, so the two swap: this 4 and other 7, then SetIdentifier(7), leaves other 4 and this
// 7.
void TGridTable::SetIdentifier(int value) {
  if (value < 0) return;
  for (TGridTable* t : Registry())
    if (t != this && t->FIdentifier == value) t->FIdentifier = FIdentifier;
  FIdentifier = value;
}

void TGridTable::SetMinRows(int value) {
  // Zero is refused as well as negatives.
  if (value <= 0) throw Exception("Value must be greater than 0");
  FMinRows = value;
}

TColumn& TGridTable::Columns(int index) const {
  if (index < 0 || index >= ColumnCount()) throw EListError("Index out of bounds");
  return *FColumns[static_cast<std::size_t>(index)];
}

int TGridTable::VisibleColumnCount() const {
  return static_cast<int>(
      std::count_if(FColumns.begin(), FColumns.end(), [](const auto& c) { return c->Visible; }));
}

// The index counts visible columns only: with visible, hidden, visible, index 1 gives the third
// column. Negative or excess indexes throw.
TColumn& TGridTable::VisibleColumns(int index) const {
  if (index >= 0) {
    for (const auto& c : FColumns) {
      if (!c->Visible) continue;
      if (index-- == 0) return *c;
    }
  }
  throw EListError("Index out of bounds");
}

// Gives -1 for a hidden column or one this table does not hold.
int TGridTable::VisibleIndexOf(const TColumn& column) const {
  int index = 0;
  for (const auto& c : FColumns) {
    if (!c->Visible) continue;
    if (c.get() == &column) return index;
    ++index;
  }
  return -1;
}

int TGridTable::IndexOfColumn(const TColumn& column) const {
  for (std::size_t i = 0; i < FColumns.size(); ++i)
    if (FColumns[i].get() == &column) return static_cast<int>(i);
  return -1;
}

// The reference is taken before ownership moves; it stays valid because the table keeps the column
// by unique_ptr.
TColumn& TGridTable::AddColumn(std::unique_ptr<TColumn> column) {
  TColumn& added = *column;
  added.Attach(this);
  FColumns.push_back(std::move(column));
  while (added.RowCount() < FRowCount) added.InsertRows(this, added.RowCount(), FRowGroup);
  return added;
}

// Hidden columns do not add header rows.
int TGridTable::HeaderRowCount() const {
  int count = 0;
  for (const auto& c : FColumns)
    if (c->Visible) count = std::max(count, c->HeaderCount());
  return count;
}

TData& TGridTable::Cells(int col, int row) const { return Columns(col).Data(row); }

// Negative counts become 0. Surplus rows are deleted from the end and missing ones added in
// row-group steps. Unlike AddRow, this neither sets the changed flag nor calls DoChanged.
void TGridTable::SetRowCount(int count) {
  FRowCount = std::max(0, count);
  for (auto& column : FColumns) {
    while (column->RowCount() > FRowCount) column->DeleteRow(column->RowCount() - 1);
    while (column->RowCount() < FRowCount) column->InsertRows(this, column->RowCount(), FRowGroup);
  }
}

void TGridTable::AddRow() {
  FRowCount += FRowGroup;
  for (auto& column : FColumns) column->InsertRows(this, column->RowCount(), FRowGroup);
  FChanged = true;
  DoChanged();
}

// A row equal to the row count is allowed, and appends. The insertion point is the start of the
// row's group: with groups of 2, row 5 inserts at 4.
void TGridTable::InsertRow(int row) {
  if (row < 0 || row > FRowCount) throw EListError("Index out of bounds");
  int start = FRowGroup * (row / FRowGroup);
  FRowCount += FRowGroup;
  for (auto& column : FColumns) column->InsertRows(this, start, FRowGroup);
  FChanged = true;
  DoChanged();
}

// Deletes the whole group holding the row, clipped at the end: with groups of 3 and 8 rows, row 7
// gives start 6 and count 2.
void TGridTable::DeleteRow(int row) {
  if (row < 0 || row >= FRowCount) throw EListError("Index out of bounds");
  int start = FRowGroup * (row / FRowGroup);
  int count = std::min(FRowGroup, FRowCount - start);
  FRowCount -= count;
  for (auto& column : FColumns)
    for (int i = 0; i < count && start < column->RowCount(); ++i) column->DeleteRow(start);
  FChanged = true;
  DoChanged();
}

void TGridTable::SetRowNumber(int number) {
  FRowNumber = number;
  if (FForm) FForm->SetFormCaption(Caption + " " + NumberPath());
}

// The owner's path comes first and row number 0 adds nothing. A sub-table at row 2 of an
// unnumbered table gives " 2", and its own sub-table at row 3 gives " 2 3".
std::string TGridTable::NumberPath() const {
  std::string path = FOwner ? FOwner->NumberPath() : std::string();
  if (FRowNumber != 0) {
    path += ' ';
    path += std::to_string(FRowNumber);
  }
  return path;
}

void TGridTable::SetUnits(int units) {
  if (units == FUnitSystem) return;
  // The columns convert while FUnitSystem still holds the old system; it changes only after every
  // column has been told.
  for (auto& column : FColumns) column->SetUnits(units);
  FUnitSystem = units;
  DoChanged();
}

bool TGridTable::GetChanged() const {
  if (FChanged) return true;
  return std::any_of(FColumns.begin(), FColumns.end(), [](const auto& c) { return c->GetChanged(); });
}

// Setting marks only this table's own flag; clearing resets it and every column, including
// sub-tables through their columns.
void TGridTable::SetChanged(bool value) {
  if (value)
    FChanged = true;
  else
    ResetChanged();
}

void TGridTable::ResetChanged() {
  FChanged = false;
  for (auto& column : FColumns) column->ResetChanged();
}

void TGridTable::EnterText(int col, int row, const std::string& text) {
  TColumn& column = Columns(col);
  // An entry equal to the shown text is ignored and does not mark the table changed.
  if (text == column.GetShownText(row)) return;
  // The entry check of the outermost owner applies to every nested sub-table.
  const TGridTable* outermost = this;
  while (outermost->Owner() != nullptr) outermost = outermost->Owner();
  auto* floats = dynamic_cast<TFloatColumn*>(&column);
  auto* integers = dynamic_cast<TIntColumn*>(&column);
  // Without a check, or for non-numeric columns, the text is stored directly; a SetText failure
  // propagates before FChanged is set.
  if (!outermost->EntryCheck || (floats == nullptr && integers == nullptr)) {
    column.SetText(row, text);
    FChanged = true;
    return;
  }
  // The entry is stored, checked where it stands among the other values
  // (a layer's bottom against its neighbours), and taken back when refused.
  const long double before = floats ? floats->GetFloat(row) : integers->GetInteger(row);
  column.SetText(row, text);
  const std::string refusal = outermost->EntryCheck(*this, col, row);
  if (!refusal.empty()) {
    // The message uses the column's own text for the refused value, read before the old value is
    // put back.
    const std::string typed = column.GetText(row);
    if (floats)
      floats->SetFloat(row, before);
    else
      integers->SetInteger(row, static_cast<std::int32_t>(before));
    throw EAssignError(typed + " " + refusal);
  }
  FChanged = true;
}

void TGridTable::SetFormFactory(TFormFactory factory) { FormFactory() = std::move(factory); }

// Refuses a table with no visible columns, and pads it to its minimum row count before showing it.
bool TGridTable::OpenForm(bool modal) {
  if (VisibleColumnCount() == 0) return false;
  if (FRowCount < FMinRows) SetRowCount(FMinRows);
  // The factory is expected to call AttachForm on this table; when it leaves FForm unset, this
  // returns false.
  if (!FForm && FormFactory()) FormFactory()(*this);
  if (!FForm) return false;
  FFormModal = modal;
  FForm->SetFormCaption(Caption + " " + NumberPath());
  FForm->ShowForm(modal);
  return true;
}

bool TGridTable::Show() { return OpenForm(false); }

bool TGridTable::ShowModal() { return OpenForm(true); }

// Only asks the form to close; the link and callbacks stay until the form detaches.
void TGridTable::CloseForm() {
  if (FForm) FForm->CloseForm();
}

// The form is detached, then destroyed, and the columns then hide their sub-tables' forms, so
// every nested window closes as well.
void TGridTable::HideForms() {
  if (FForm) {
    TTableFormLink* form = FForm;
    DetachForm();
    form->DestroyForm();
  }
  for (auto& column : FColumns) column->HideForms();
}

// Replaces any earlier form link and both callbacks.
void TGridTable::AttachForm(TTableFormLink* form, std::function<void(int, int)> cellChanged,
                            std::function<void()> changed) {
  FForm = form;
  FOnCellChanged = std::move(cellChanged);
  FOnChanged = std::move(changed);
}

// Clearing the callbacks keeps later cell and table changes from reaching a form that has gone.
void TGridTable::DetachForm() {
  FForm = nullptr;
  FOnCellChanged = nullptr;
  FOnChanged = nullptr;
}

void TGridTable::DoChanged() {
  if (FOnChanged) FOnChanged();
}

void TGridTable::ColumnChanged(const TColumn& column, int row) {
  int index = IndexOfColumn(column);
  // A change to an enumeration in column 0 rebuilds that row's object in the first sub-table
  // column only, since the loop stops at the first one it finds.
  if (index == 0 && dynamic_cast<const TEnumColumn*>(&column)) {
    for (auto& c : FColumns) {
      if (auto* sub = dynamic_cast<TTableColumn*>(c.get())) {
        if (row < sub->RowCount()) sub->InitRow(this, row);
        break;
      }
    }
  }
  if (FOnCellChanged) FOnCellChanged(index, row);
}

// Each sub-table column gets one template per item of the enumeration in column 0, or a single
// template when column 0 is no enumeration. With 3 items and a list of 1, two -1 positions are
// added; these resolve to no table until they are set.
void TGridTable::SyncTemplateLists() {
  int n = 1;
  if (!FColumns.empty())
    if (auto* e = dynamic_cast<TEnumColumn*>(FColumns.front().get())) n = static_cast<int>(e->Items().size());
  for (auto& c : FColumns) {
    auto* sub = dynamic_cast<TTableColumn*>(c.get());
    if (!sub) continue;
    while (sub->Templates.Count() < n) sub->Templates.AddPosition(-1);
    while (sub->Templates.Count() > n) sub->Templates.Delete(sub->Templates.Count() - 1);
  }
}

}  // namespace vardo
