// The five column classes of the grid table: enumeration, integer, float,
// string and sub-table columns.
//
// Each keeps one value per row beside the cell handles of TColumn, parses the
// user's entries through the expression evaluator, and writes and reads its
// definition in the stored column layout. Float columns carry a unit tag that
// drives their conversion between unit systems and the unit label of their
// last header line; sub-table columns own one table per row, made from the
// template that the row's soil type (column 0) selects.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/tables/grid_table.h"

namespace vardo {

// Stored type codes of the column classes.
enum TColumnTypeCode : int {
  kEnumColumnCode = 0,
  kIntColumnCode = 1,
  kFloatColumnCode = 2,
  kTableColumnCode = 3,
  kStringColumnCode = 4,
};

// Registers the five column classes with their type codes.
void RegisterStandardColumnTypes();

// Sets the decimal separator of numbers typed into cells: the user's number
// format, "." until the windowed program sets it. Files never use it.
void SetEntryDecimalSeparator(char separator);

// Evaluates a cell entry to a number; the evaluator's own failures pass
// through, a text that is no number fails with EAssignError ("Entry cannot be
// blank." or the text followed by " is not a valid number.").
long double EvaluateEntry(const std::string& text);

// A column that keeps one value of type T per row, parallel to its cell
// handles; new rows take NewValue().
template <class T>
class TValueColumn : public TColumn {
 public:
  explicit TValueColumn(TGridTable* table) : TColumn(table) {}
  void InsertRows(TGridTable* table, int index, int count) override {
    InsertValues(table, index, std::vector<T>(static_cast<std::size_t>(count), NewValue()));
  }
  void DeleteRow(int index) override {
    TColumn::DeleteRow(index);
    FValues.erase(FValues.begin() + index);
  }

 protected:
  // Returns the value of a new row.
  virtual T NewValue() const = 0;
  // Inserts the given values and their handles at index.
  void InsertValues(TGridTable* table, int index, const std::vector<T>& values) {
    index = std::clamp(index, 0, RowCount());
    FValues.insert(FValues.begin() + index, values.begin(), values.end());
    TColumn::InsertRows(table, index, static_cast<int>(values.size()));
  }
  // Returns the value of a row, checking the row.
  const T& Value(int row) const {
    CheckRow(row);
    return FValues[static_cast<std::size_t>(row)];
  }
  T& Value(int row) {
    CheckRow(row);
    return FValues[static_cast<std::size_t>(row)];
  }

  std::vector<T> FValues;
};

// A column of items chosen from a list (soil type, interface condition);
// holds the 1-based item number per row.
class TEnumColumn : public TValueColumn<std::int32_t> {
 public:
  explicit TEnumColumn(TGridTable* table) : TValueColumn(table) {}
  std::int32_t GetInteger(int row) const override;
  void SetInteger(int row, std::int32_t value) override;
  std::string GetText(int row) const override;
  void SetText(int row, const std::string& text) override;
  int GetWidth(const TTextWidth& measure, int ppi) const override;
  void WriteData(TValueWriter& writer) const override;
  void ReadData(TValueReader& reader) override;
  bool HasControls() const override { return true; }
  std::unique_ptr<TColumn> Clone(TGridTable* table) const override;

  // Returns the item texts (item 1 first).
  const std::vector<std::string>& Items() const { return FItems; }
  // Replaces the item texts; the table keeps its template lists in step.
  void SetItems(std::vector<std::string> items);

 private:
  std::int32_t NewValue() const override { return 1; }
  std::vector<std::string> FItems;
};

// A column of 32-bit integers with a default and bounds (blow counts).
class TIntColumn : public TValueColumn<std::int32_t> {
 public:
  explicit TIntColumn(TGridTable* table) : TValueColumn(table) {}
  std::int32_t GetInteger(int row) const override;
  void SetInteger(int row, std::int32_t value) override;
  std::string GetText(int row) const override;
  void SetText(int row, const std::string& text) override;
  int GetWidth(const TTextWidth& measure, int ppi) const override;
  void WriteData(TValueWriter& writer) const override;
  void ReadData(TValueReader& reader) override;
  std::unique_ptr<TColumn> Clone(TGridTable* table) const override;

  std::int32_t DefaultValue = 0;
  std::int32_t MinValue = INT32_MIN;
  std::int32_t MaxValue = INT32_MAX;

 private:
  std::int32_t NewValue() const override { return DefaultValue; }
};

// A column of extended reals with a unit tag (depths, strengths, weights).
class TFloatColumn : public TValueColumn<long double> {
 public:
  explicit TFloatColumn(TGridTable* table) : TValueColumn(table) {}
  void InsertRows(TGridTable* table, int index, int count) override;
  void DeleteRow(int index) override;
  std::string GetHeaderLine(int index) const override;
  long double GetFloat(int row) const override;
  void SetFloat(int row, long double value) override;
  std::string GetText(int row) const override;
  std::string GetShownText(int row) const override;
  void SetText(int row, const std::string& text) override;
  int GetWidth(const TTextWidth& measure, int ppi) const override;
  void SetUnits(int units) override;
  void WriteData(TValueWriter& writer) const override;
  void ReadData(TValueReader& reader) override;
  std::unique_ptr<TColumn> Clone(TGridTable* table) const override;

  long double DefaultValue = 0;  // value of new rows, in the table's units
  bool TopDepth = false;         // pairs with the next column as top / bottom depth
  std::string UnitTag;           // unit tag such as "L2" or "F/L2^2"; empty = none

 private:
  // Returns the float column paired with this one as its bottom depth, or
  // nullptr; fails when a column follows a top-depth column but is no float.
  TFloatColumn* BottomPartner() const;
  // Returns the top-depth float column before this one, or nullptr.
  TFloatColumn* TopPartner() const;
  long double NewValue() const override { return DefaultValue; }
};

// A column of free texts.
class TStringColumn : public TValueColumn<std::string> {
 public:
  explicit TStringColumn(TGridTable* table) : TValueColumn(table) {}
  std::string GetText(int row) const override;
  void SetText(int row, const std::string& text) override;
  int GetWidth(const TTextWidth& measure, int ppi) const override;
  void WriteData(TValueWriter& writer) const override;
  void ReadData(TValueReader& reader) override;
  std::unique_ptr<TColumn> Clone(TGridTable* table) const override;

  std::string DefaultValue;
  long double WidthInches = 1.0L;

 private:
  std::string NewValue() const override { return DefaultValue; }
};

// A column that owns one sub-table per row, made from the template that the
// row's value in column 0 selects.
class TTableColumn : public TColumn {
 public:
  explicit TTableColumn(TGridTable* table) : TColumn(table) {}
  ~TTableColumn() override;
  void InsertRows(TGridTable* table, int index, int count) override;
  void DeleteRow(int index) override;
  TGridTable* GetTable(int row) const override;
  TObject* GetObject(int row) const override;
  bool GetChanged() const override;
  void HideForms() override;
  void ResetChanged() override;
  int GetWidth(const TTextWidth& measure, int ppi) const override;
  void SetUnits(int units) override;
  void WriteData(TValueWriter& writer) const override;
  void ReadData(TValueReader& reader) override;
  bool HasControls() const override { return true; }
  std::unique_ptr<TColumn> Clone(TGridTable* table) const override;

  // Creates row's object afresh from the template of its column-0 value.
  void InitRow(TGridTable* table, int row);
  // Tells every row object from row on its row number.
  void RenumberFrom(int row);
  // Returns the caption of the button of row, e.g. "1: Sand Layer Data".
  std::string GetButtonCaption(int row) const;
  // Opens the window of row's sub-table (the button was pressed), modally
  // when the owning table's window is modal.
  void ButtonClick(int row);

  TGridTableList Templates;  // per column-0 item, the template table

 private:
  int ColumnIndex() const;
  std::vector<std::unique_ptr<TObject>> FObjects;
};

}  // namespace vardo
