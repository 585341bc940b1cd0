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

// Evaluates a cell entry to a number; the evaluator's own failures pass
// through, a text that is no number fails with EAssignError ("Entry cannot be
// blank." or the text followed by " is not a valid number.").
long double EvaluateEntry(const std::string& text);

// A column of items chosen from a list (soil type, interface condition);
// holds the 1-based item number per row.
class TEnumColumn : public TColumn {
 public:
  explicit TEnumColumn(TGridTable* table) : TColumn(table) {}
  void InsertRows(TGridTable* table, int index, int count) override;
  void DeleteRow(int index) override;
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
  std::vector<std::string> FItems;
  std::vector<std::int32_t> FValues;
};

// A column of 32-bit integers with a default and bounds (blow counts).
class TIntColumn : public TColumn {
 public:
  explicit TIntColumn(TGridTable* table) : TColumn(table) {}
  void InsertRows(TGridTable* table, int index, int count) override;
  void DeleteRow(int index) override;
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
  std::vector<std::int32_t> FValues;
};

// A column of extended reals with a unit tag (depths, strengths, weights).
class TFloatColumn : public TColumn {
 public:
  explicit TFloatColumn(TGridTable* table) : TColumn(table) {}
  void InsertRows(TGridTable* table, int index, int count) override;
  void DeleteRow(int index) override;
  std::string GetHeaderLine(int index) const override;
  long double GetFloat(int row) const override;
  void SetFloat(int row, long double value) override;
  std::string GetText(int row) const override;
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
  void StoreOne(int row, long double value);

  std::vector<long double> FValues;
};

// A column of free texts.
class TStringColumn : public TColumn {
 public:
  explicit TStringColumn(TGridTable* table) : TColumn(table) {}
  void InsertRows(TGridTable* table, int index, int count) override;
  void DeleteRow(int index) override;
  std::string GetText(int row) const override;
  void SetText(int row, const std::string& text) override;
  int GetWidth(const TTextWidth& measure, int ppi) const override;
  void WriteData(TValueWriter& writer) const override;
  void ReadData(TValueReader& reader) override;
  std::unique_ptr<TColumn> Clone(TGridTable* table) const override;

  std::string DefaultValue;
  long double WidthInches = 1.0L;

 private:
  std::vector<std::string> FValues;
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
  // Opens the window of row's sub-table (the button was pressed).
  void ButtonClick(int row);

  TGridTableList Templates;  // per column-0 item, the template table

 private:
  int ColumnIndex() const;
  std::vector<std::unique_ptr<TObject>> FObjects;
};

}  // namespace vardo
