// The grid table model: a typed, unit-aware data-entry table without a window.
//
// A TGridTable holds an ordered list of typed columns (TColumn descendants,
// column_types.h) that all have the same number of rows. Every cell is
// reached through a TData handle that stays valid while rows are inserted or
// deleted elsewhere. A sub-table column owns, for every row, a further table
// created from a template chosen by the soil type in column 0; this is how the
// soil profile is held (one row per layer, one two-row soil table per layer).
//
// The model carries everything its editing window needs (caption, comments,
// top-left header text, row limits and groups, the unit system, change
// tracking, header lines and widths, notifications of changed cells and rows)
// but depends on no widget: a window connects itself through TTableFormLink
// and the two callbacks of AttachForm.
//
// Process-wide registries live here as well: every table registers itself
// in creation order, identifiers are drawn from one counter, and the five
// column classes are registered with their stored type codes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "app/core/errors.h"

namespace vardo {

class TGridTable;
class TColumn;
class TValueWriter;
class TValueReader;

// The base of objects a sub-table column holds per row (normally a table).
class TObject {
 public:
  virtual ~TObject() = default;
};

// The handle of one cell: knows only its column and finds its row as its
// current position in that column, so it follows its row through insertions
// and deletions of other rows. Writing through a handle stores without
// validation (the project file reader uses it).
class TData {
 public:
  explicit TData(TColumn& column) : FColumn(&column) {}
  TData(const TData&) = delete;
  TData& operator=(const TData&) = delete;

  // Returns the column of the cell.
  TColumn& Column() const { return *FColumn; }
  // Returns the current row of the cell (0-based).
  int Row() const;
  // Returns the sub-table of the cell, or nullptr.
  TGridTable* AsTable() const;
  // Returns the value of a float cell.
  long double AsFloat() const;
  // Stores the value of a float cell.
  void SetAsFloat(long double value);
  // Returns the value of an integer or enumeration cell.
  std::int32_t AsInteger() const;
  // Stores the value of an integer or enumeration cell.
  void SetAsInteger(std::int32_t value);
  // Returns the display text of the cell.
  std::string Text() const;

 private:
  TColumn* FColumn;
};

// Measures the width in pixels of a header text on the window's canvas.
using TTextWidth = std::function<int(const std::string&)>;

// The base column: cell handles, header lines and the flags every kind has.
// The virtual operations follow the column classes' shared protocol; a kind
// that does not hold a value of the asked type fails with EInvalidCast
// "Data of wrong type".
class TColumn {
 public:
  explicit TColumn(TGridTable* table);
  virtual ~TColumn();
  TColumn(const TColumn&) = delete;
  TColumn& operator=(const TColumn&) = delete;

  // Inserts count new rows at index.
  virtual void InsertRows(TGridTable* table, int index, int count);
  // Deletes the row at index.
  virtual void DeleteRow(int index);
  // Returns the number of header lines.
  virtual int HeaderCount() const;
  // Returns header line index as shown (float columns add the unit label).
  virtual std::string GetHeaderLine(int index) const;
  // Returns the sub-table of a row.
  virtual TGridTable* GetTable(int row) const;
  // Returns the float value of a row.
  virtual long double GetFloat(int row) const;
  // Stores the float value of a row.
  virtual void SetFloat(int row, long double value);
  // Returns the integer value of a row.
  virtual std::int32_t GetInteger(int row) const;
  // Stores the integer value of a row.
  virtual void SetInteger(int row, std::int32_t value);
  // Returns the row object of a sub-table column.
  virtual TObject* GetObject(int row) const;
  // Returns the display text of a row.
  virtual std::string GetText(int row) const;
  // Returns the text the table window shows for a row: the display text, or
  // for a converted value the value rounded to the precision of its input.
  virtual std::string GetShownText(int row) const { return GetText(row); }
  // Parses a user entry and stores it; fails with EAssignError.
  virtual void SetText(int row, const std::string& text);
  // Answers whether a row object of the column is modified.
  virtual bool GetChanged() const;
  // Returns the header lines as stored.
  const std::vector<std::string>& GetHeader() const { return FHeader; }
  // Gives write access to the header lines.
  std::vector<std::string>& Header() { return FHeader; }
  // Returns the table's row group size (1 without a table).
  virtual int GetRowGroup() const;
  // Destroys the windows of sub-tables.
  virtual void HideForms();
  // Clears the modified state of sub-tables.
  virtual void ResetChanged();
  // Returns the column width in pixels for a screen of ppi pixels per inch.
  virtual int GetWidth(const TTextWidth& measure, int ppi) const;
  // Converts the column's values to unit system units.
  virtual void SetUnits(int units);
  // Writes the column's stored part (common prefix and own values).
  virtual void WriteData(TValueWriter& writer) const;
  // Reads the column's stored part (the counterpart of WriteData).
  virtual void ReadData(TValueReader& reader);
  // Answers whether the column shows controls over its cells in a window
  // (combo boxes for enumerations, buttons for sub-tables).
  virtual bool HasControls() const { return false; }
  // Returns a new column of the same class and definition for table.
  virtual std::unique_ptr<TColumn> Clone(TGridTable* table) const;

  // Returns the number of cells.
  int RowCount() const { return static_cast<int>(FData.size()); }
  // Returns the handle of a row.
  TData& Data(int row) const;
  // Returns the row of a handle, or -1 when it is not a handle of this column.
  int RowOf(const TData& data) const;
  // Reports a changed value of a row to the owning table.
  void Changed(int row);

  bool Visible = true;    // shown in the window; hidden columns keep their values
  bool PerGroup = false;  // one value shared by all rows of a row group

  // Returns the table the column was created for (may be nullptr).
  TGridTable* Table() const { return FTable; }
  // Connects the column to its table's callbacks (done by AddColumn).
  void Attach(TGridTable* table);
  // Answers whether the column is connected to a table.
  bool Attached() const { return FAttached; }

 protected:
  // Copies the base definition (Visible, header lines) into a clone.
  void CopyBaseTo(TColumn& target) const;
  // Checks a row index against the cells; fails with EListError.
  void CheckRow(int row) const;
  // Returns the first and one-past-last row that a store to row affects:
  // the row's group when PerGroup is set, else the row alone.
  std::pair<int, int> StoreRange(int row) const;
  [[noreturn]] static void WrongType();

  TGridTable* FTable;

 private:
  bool FAttached = false;
  std::vector<std::unique_ptr<TData>> FData;
  std::vector<std::string> FHeader;
};

// One entry of a template list: a registry position or a table identifier.
struct TIntWrapper {
  bool FByIdentifier = false;
  std::int32_t FValue = 0;
};

// The template list of a sub-table column: per soil type, the table whose
// copy becomes the row's sub-table.
class TGridTableList {
 public:
  // Appends a registry position.
  void AddPosition(int position);
  // Appends a table identifier.
  void AddIdentifier(int identifier);
  // Inserts an entry at index.
  void Insert(int index, TIntWrapper entry);
  // Deletes entry index.
  void Delete(int index);
  // Returns the number of entries.
  int Count() const { return static_cast<int>(FItems.size()); }
  // Returns entry index as stored.
  const TIntWrapper& Entry(int index) const { return FItems.at(static_cast<std::size_t>(index)); }
  // Returns the registry position that entry index resolves to (-1: none).
  int Position(int index) const;
  // Returns the table of entry index, or nullptr.
  TGridTable* Table(int index) const;
  // Removes every entry.
  void Clear() { FItems.clear(); }

 private:
  std::vector<TIntWrapper> FItems;
};

// The connection of a table to its editing window, implemented by the window.
class TTableFormLink {
 public:
  virtual ~TTableFormLink() = default;
  // Shows the window (modally when asked).
  virtual void ShowForm(bool modal) = 0;
  // Sets the window caption.
  virtual void SetFormCaption(const std::string& caption) = 0;
  // Closes the window after its close query (stores the current cell).
  virtual void CloseForm() = 0;
  // Destroys the window without a close query.
  virtual void DestroyForm() = 0;
  // Tells the window that its table is being destroyed.
  virtual void TableDestroyed() = 0;
};

// Creates the editing window of a table; the window attaches itself with
// AttachForm. Set by the windowed program; unset, tables open no window.
using TFormFactory = std::function<TTableFormLink*(TGridTable& table)>;

// A data-entry table: typed columns of equal row count, row groups, unit
// system, change state, and the connection to an optional editing window.
class TGridTable : public TObject {
 public:
  // Creates an empty table owned by owner (nullptr for a top-level table):
  // registered, identifier from the counter, unit system of the owner.
  explicit TGridTable(TGridTable* owner = nullptr);
  // Creates a sub-table as a copy of a template's definition with MinRows
  // rows of default values.
  static std::unique_ptr<TGridTable> CreateFromTemplate(TGridTable* owner, int rowNumber,
                                                        const TGridTable& source);
  ~TGridTable() override;
  TGridTable(const TGridTable&) = delete;
  TGridTable& operator=(const TGridTable&) = delete;

  // Stored properties.
  std::string Comments;          // text under the grid in the window
  std::string Caption;           // window caption and sub-table button text
  std::string TopLeft;           // text of the top-left fixed cell
  int MaxRows = 0;               // largest row count for Add/Insert; 0 = no limit
  bool HardwiredButton = false;  // used when reading the older sub-table layout
  // Returns the identifier used by sub-table templates.
  int Identifier() const { return FIdentifier; }
  // Sets the identifier; a table already holding it takes the old one.
  void SetIdentifier(int value);
  // Returns the smallest row count.
  int MinRows() const { return FMinRows; }
  // Sets the smallest row count; fails for values below 1.
  void SetMinRows(int value);
  // Returns the size of the row groups.
  int RowGroup() const { return FRowGroup; }
  // Sets the size of the row groups (at least 1).
  void SetRowGroup(int value) { FRowGroup = value < 1 ? 1 : value; }

  // Columns.
  int ColumnCount() const { return static_cast<int>(FColumns.size()); }
  TColumn& Columns(int index) const;
  int VisibleColumnCount() const;
  TColumn& VisibleColumns(int index) const;
  int VisibleIndexOf(const TColumn& column) const;
  int IndexOfColumn(const TColumn& column) const;
  // Attaches a column: connects it and brings it to the table's row count.
  TColumn& AddColumn(std::unique_ptr<TColumn> column);
  // Returns the largest header line count over the visible columns.
  int HeaderRowCount() const;
  // Returns the handle of a cell.
  TData& Cells(int col, int row) const;

  // Rows.
  int RowCount() const { return FRowCount; }
  // Sets the row count without a change notification.
  void SetRowCount(int count);
  // Adds one row group at the end.
  void AddRow();
  // Inserts one row group at the group holding row.
  void InsertRow(int row);
  // Deletes the row group holding row.
  void DeleteRow(int row);

  // Row number within the owner table and the caption path.
  int RowNumber() const { return FRowNumber; }
  void SetRowNumber(int number);
  std::string NumberPath() const;
  TGridTable* Owner() const { return FOwner; }

  // Units.
  int UnitSystem() const { return FUnitSystem; }
  // Converts every value to unit system units (1 English, 2 SI, 3 letters).
  void SetUnits(int units);

  // Change state.
  bool GetChanged() const;
  void SetChanged(bool value);
  void ResetChanged();

  // Parses the user's entry for a cell and stores it, as the window does when
  // a cell is left; marks the table changed. Fails with EAssignError, the
  // cell keeping its value, when the entry is no number or when the entry
  // check of the outermost table refuses it. An entry that is the text the
  // window shows for the cell (GetShownText) stores nothing, so that leaving
  // a cell unchanged keeps the full value behind a rounded text.
  void EnterText(int col, int row, const std::string& text);
  // The check of a value just entered into cell (col, row) of `table` (this
  // table or one of its sub-tables): returns why it cannot be held, "" when
  // it can. Set on the outermost table, by the project that gives the limits.
  std::function<std::string(const TGridTable& table, int col, int row)> EntryCheck;

  // Window connection.
  static void SetFormFactory(TFormFactory factory);
  bool Show();
  bool ShowModal();
  void CloseForm();
  bool HasForm() const { return FForm != nullptr; }
  void HideForms();
  void AttachForm(TTableFormLink* form, std::function<void(int col, int row)> cellChanged,
                  std::function<void()> changed);
  void DetachForm();
  // Returns the window connected to the table, or nullptr.
  TTableFormLink* Form() const { return FForm; }
  // Answers whether the table's window was last opened modally.
  bool FormModal() const { return FForm != nullptr && FFormModal; }

  // Fires the rows-or-columns-changed notification.
  void DoChanged();
  // Called by a column whose value in row changed.
  void ColumnChanged(const TColumn& column, int row);
  // Keeps every sub-table column's template list as long as the item list of
  // an enumeration column 0.
  void SyncTemplateLists();

 private:
  bool OpenForm(bool modal);

  TGridTable* FOwner;
  int FIdentifier;
  int FMinRows = 1;
  int FRowGroup = 1;
  int FRowNumber = 0;
  bool FChanged = false;
  int FRowCount = 0;
  int FUnitSystem = 1;
  TTableFormLink* FForm = nullptr;
  bool FFormModal = false;
  std::function<void()> FOnChanged;
  std::function<void(int, int)> FOnCellChanged;
  std::vector<std::unique_ptr<TColumn>> FColumns;
};

// Table registry (creation order).
int TableCount();
TGridTable* TableAt(int index);
int IndexOfTable(const TGridTable* table);
int IndexOfTableIdentifier(int identifier);
// Returns the identifier the next table will take.
int NextTableIdentifier();

// Column type registry: the column classes with their stored type codes.
using TColumnFactory = std::function<std::unique_ptr<TColumn>(TGridTable* table)>;
struct TColumnTypeStorage {
  std::type_index Class;
  int Code;
  TColumnFactory Create;
};
// Registers a column class under a type code.
void RegisterColumnType(std::type_index columnClass, int code, TColumnFactory create);
// Removes a column class from the registry.
void UnregisterColumnType(std::type_index columnClass);
// Returns the type code of a column's class, or -1.
int ColumnTypeCode(const TColumn& column);
// Returns the factory of a type code, or an empty function.
TColumnFactory ColumnTypeClass(int code);
// Unregisters the five column classes; fails with "Column Type list not
// empty" when other classes are still registered (shutdown check).
void UnregisterStandardColumnTypes();

}  // namespace vardo
