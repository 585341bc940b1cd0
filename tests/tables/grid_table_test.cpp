// The grid table model: cell handles, row groups, sub-tables made from
// templates, identifiers, unit conversion and labels, entry parsing with its
// messages, the float display text, change state and numbering.
#include "app/tables/grid_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/tables/column_types.h"
#include "app/tables/number_text.h"
#include "app/tables/table_definitions.h"

namespace vardo {
namespace {

// A table of an integer column (blow counts 0..100), a float column tagged
// "L2" and a string column; enough to show how handles follow their rows.
struct SmallTable {
  // Cells(column, row) addresses these as columns 0 (blows), 1 (depth) and 2 (note).
  TGridTable table;
  TIntColumn* blows;
  TFloatColumn* depth;
  TStringColumn* note;
  SmallTable() {
    auto b = std::make_unique<TIntColumn>(&table);
    b->Header() = {"Blow Counts", "-Optional-"};
    b->MinValue = 0;
    b->MaxValue = 100;
    // AddColumn takes ownership and returns the stored column, so these pointers are valid for as
    // long as the table lives.
    blows = static_cast<TIntColumn*>(&table.AddColumn(std::move(b)));
    auto d = std::make_unique<TFloatColumn>(&table);
    d->Header() = {"Depth at Bottom ", "of each Layer"};
    // The unit tag makes the column convert on a unit switch and show a unit label in its header,
    // as the tests below show.
    d->UnitTag = "L2";
    depth = static_cast<TFloatColumn*>(&table.AddColumn(std::move(d)));
    auto n = std::make_unique<TStringColumn>(&table);
    n->DefaultValue = "-";
    note = static_cast<TStringColumn*>(&table.AddColumn(std::move(n)));
  }
  std::vector<long double> Depths() const {
    std::vector<long double> v;
    for (int r = 0; r < table.RowCount(); ++r) v.push_back(depth->GetFloat(r));
    return v;
  }
};

// A TData handle stays with its data while rows move. After InsertRow(1) the old third row reports
// row 3, and after DeleteRow(0) it reports row 2. A new float cell holds 0, and a new string cell
// takes the column's DefaultValue.
TEST(GridTable, HandlesFollowTheirRowsThroughInsertAndDelete) {
  SmallTable t;
  t.table.SetRowCount(3);
  for (int r = 0; r < 3; ++r) t.table.Cells(1, r).SetAsFloat(10.0L * (r + 1));
  TData& third = t.table.Cells(1, 2);
  TData& first = t.table.Cells(1, 0);
  t.table.InsertRow(1);  // new row 1 with the default, old rows 1, 2 move down
  EXPECT_EQ(third.Row(), 3);
  EXPECT_EQ(third.AsFloat(), 30.0L);
  EXPECT_EQ(first.Row(), 0);
  EXPECT_EQ(t.Depths(), (std::vector<long double>{10, 0, 20, 30}));
  t.table.DeleteRow(0);
  EXPECT_EQ(third.Row(), 2);
  third.SetAsFloat(33);
  EXPECT_EQ(t.Depths(), (std::vector<long double>{0, 20, 33}));
  EXPECT_EQ(t.note->GetText(0), "-");  // new string cells take the default
}

TEST(GridTable, RowGroupsAddInsertAndDeleteWholeGroups) {
  SmallTable t;
  // With a row group of 2, AddRow adds two rows, DeleteRow removes the whole group containing the
  // row, and InsertRow inserts a group at the start of its group. Each of the three calls notifies
  // once through the third AttachForm callback.
  t.table.SetRowGroup(2);
  t.table.SetRowCount(4);
  for (int r = 0; r < 4; ++r) t.table.Cells(1, r).SetAsFloat(r + 1);
  int notified = 0;
  t.table.AttachForm(nullptr, nullptr, [&] { ++notified; });
  t.table.AddRow();
  EXPECT_EQ(t.table.RowCount(), 6);
  EXPECT_EQ(t.Depths(), (std::vector<long double>{1, 2, 3, 4, 0, 0}));
  t.table.DeleteRow(3);  // row 3 lies in the group of rows 2 and 3
  EXPECT_EQ(t.Depths(), (std::vector<long double>{1, 2, 0, 0}));
  t.table.InsertRow(1);  // inserts at 2 * (1 div 2) = 0
  EXPECT_EQ(t.Depths(), (std::vector<long double>{0, 0, 1, 2, 0, 0}));
  EXPECT_EQ(notified, 3);
  t.table.SetRowGroup(0);  // stored as at least 1
  EXPECT_EQ(t.table.RowGroup(), 1);
  // Every column keeps the table's row count after the group edits.
  for (int c = 0; c < t.table.ColumnCount(); ++c) EXPECT_EQ(t.table.Columns(c).RowCount(), 6);
}

TEST(GridTable, PerGroupColumnsShareOneValuePerGroup) {
  SmallTable t;
  t.table.SetRowGroup(2);
  t.table.SetRowCount(4);
  // Rows 2 and 3 form group 1 and share one value, so setting row 3 also sets row 2. Row 1 in
  // group 0 keeps 0.
  t.blows->PerGroup = true;
  t.blows->SetInteger(3, 7);
  EXPECT_EQ(t.blows->GetInteger(2), 7);
  EXPECT_EQ(t.blows->GetInteger(3), 7);
  EXPECT_EQ(t.blows->GetInteger(1), 0);
}

// stored is the value expected after the entry; each case starts from 0.
struct EntryCase {
  const char* text;
  const char* message;  // nullptr: accepted
  std::int32_t stored;
};

// EnterText on the integer column refuses text that is not within 1e-10 of an integer. It also
// refuses values outside MinValue..MaxValue, naming both bounds. "1.00000000001" is stored as 1.
TEST(GridTable, IntegerEntriesAreCheckedAgainstIntegralityAndBounds) {
  SmallTable t;
  t.table.SetRowCount(1);
  const EntryCase cases[] = {
      {"2.5", "Entry must be an integer.", 0},
      {"-2.5", "Entry must be an integer.", 0},
      {"1.00000000001", nullptr, 1},  // within 1e-10 of an integer
      {"101", "Entry must be between 0 and 100.", 0},
      {"-1", "Entry must be between 0 and 100.", 0},
      {"100", nullptr, 100},
      {"0", nullptr, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Resetting to 0 lets a refused entry, which keeps the old value, be told from an accepted
    // one.
    t.blows->SetInteger(0, 0);
    if (c.message) {
      try {
        t.table.EnterText(0, 0, c.text);
        FAIL() << "accepted";
      } catch (const EAssignError& e) {
        EXPECT_STREQ(e.what(), c.message);
      }
    } else {
      t.table.EnterText(0, 0, c.text);
    }
    EXPECT_EQ(t.blows->GetInteger(0), c.stored);
  }
  // Through the handle any value is stored, without a check.
  t.table.Cells(0, 0).SetAsInteger(500);
  EXPECT_EQ(t.table.Cells(0, 0).AsInteger(), 500);
}

// The evaluator's own message follows "Entry could not be evaluated:" and a CR. A refused entry
// keeps 12.5 and does not mark the table changed, but an accepted one does.
TEST(GridTable, FailedEntriesLeaveTheValueAndPassEvaluatorMessages) {
  SmallTable t;
  t.table.SetRowCount(1);
  t.depth->SetFloat(0, 12.5);
  try {
    t.table.EnterText(1, 0, "");
    FAIL() << "accepted";
  } catch (const EAssignError& e) {
    EXPECT_STREQ(e.what(), "Entry could not be evaluated:\rentry cannot be blank");
  }
  try {
    t.table.EnterText(1, 0, "abc");
    FAIL() << "accepted";
  } catch (const EAssignError& e) {
    EXPECT_STREQ(e.what(), "Entry could not be evaluated:\rinvalid character(s) in expression");
  }
  EXPECT_EQ(t.depth->GetFloat(0), 12.5L);
  EXPECT_FALSE(t.table.GetChanged());
  t.table.EnterText(1, 0, "20");
  EXPECT_EQ(t.depth->GetFloat(0), 20.0L);
  EXPECT_TRUE(t.table.GetChanged());
}

TEST(GridTable, EntriesFollowTheUsersDecimalSeparator) {
  SmallTable t;
  t.table.SetRowCount(1);
  // The separator is process-wide, so it is set back to '.' straight after the entries. Entries
  // are evaluated as expressions, so "2,5*2" stores 5, and a dot is refused while ',' is in force.
  SetEntryDecimalSeparator(',');
  t.table.EnterText(1, 0, "2,5*2");
  EXPECT_THROW(t.table.EnterText(1, 0, "1.5"), EAssignError);
  SetEntryDecimalSeparator('.');
  EXPECT_EQ(t.depth->GetFloat(0), 5.0L);
  EXPECT_EQ(t.depth->GetText(0), "5");
}

TEST(GridTable, EnumerationEntriesMustBeIntegers) {
  TGridTable table;
  auto column = std::make_unique<TEnumColumn>(&table);
  table.AddColumn(std::move(column));
  table.SetRowCount(1);
  // An enumeration column refuses non-integer entries with its own message, which differs from the
  // integer column's.
  EXPECT_EQ(table.Cells(0, 0).AsInteger(), 1);  // new rows hold item 1
  try {
    table.EnterText(0, 0, "2.5");
    FAIL() << "accepted";
  } catch (const EAssignError& e) {
    EXPECT_STREQ(e.what(), "Value must be an integer.");
  }
  table.EnterText(0, 0, "12");  // no range test against the item count
  EXPECT_EQ(table.Cells(0, 0).Text(), "12");
}

TEST(GridTable, WrongKindsOfDataFail) {
  SmallTable t;
  t.table.SetRowCount(1);
  try {
    // Reading a cell as the wrong kind throws EInvalidCast: the integer cell as a float, the float
    // cell as an integer, the string cell as a table.
    t.table.Cells(0, 0).AsFloat();
    FAIL();
  } catch (const EInvalidCast& e) {
    EXPECT_STREQ(e.what(), "Data of wrong type");
  }
  EXPECT_THROW(t.table.Cells(1, 0).AsInteger(), EInvalidCast);
  EXPECT_THROW(t.table.Cells(2, 0).AsTable(), EInvalidCast);
  // A hidden column drops out of visible indexing. Note becomes visible index 1, depth gets -1,
  // and index 2 is out of bounds.
  t.depth->Visible = false;
  EXPECT_EQ(t.table.VisibleColumnCount(), 2);
  EXPECT_EQ(&t.table.VisibleColumns(1), t.note);
  EXPECT_EQ(t.table.VisibleIndexOf(*t.depth), -1);
  try {
    t.table.VisibleColumns(2);
    FAIL();
  } catch (const EListError& e) {
    EXPECT_STREQ(e.what(), "Index out of bounds");
  }
  try {
    // MinRows must be at least 1.
    t.table.SetMinRows(0);
    FAIL();
  } catch (const Exception& e) {
    EXPECT_STREQ(e.what(), "Value must be greater than 0");
  }
}

struct TextCase {
  long double value;
  const char* text;
};

// FloatText rounds to eight significant digits. It writes plain text while the value stays between
// 1E-4 and eight integer digits, and otherwise an E exponent with no plus sign or leading zeros.
// For example, 123456789 has nine digits and becomes 1.2345679E8, while 99999999.5 rounds up to
// nine digits and becomes 1E8. Trailing zeros are dropped, and -0 shows "0".
TEST(FloatText, GeneralFormatWithEightSignificantDigits) {
  const TextCase cases[] = {
      {2.5L, "2.5"},
      {3.0L, "3"},
      {0.0001L, "0.0001"},
      {0.00001L, "1E-5"},
      {123456789.0L, "1.2345679E8"},
      {1.5E10L, "1.5E10"},
      {12345678.9L, "12345679"},
      {1234567.891L, "1234567.9"},
      {0.0000012L, "1.2E-6"},
      {2.50L, "2.5"},
      {0.0L, "0"},
      {-0.0L, "0"},
      {-2.5L, "-2.5"},
      {99999999.4L, "99999999"},
      {99999999.5L, "1E8"},
      {0.0000999999999L, "0.0001"},
      {95.760518L, "95.760518"},
      {-1.5e-7L, "-1.5E-7"},
      {100.0L, "100"},
      {0.125L, "0.125"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(FloatText(c.value), c.text);
  }
}

// A tagged float column adds its unit label in parentheses and two blanks to its second header
// line: ft for system 1, m for 2, "L" for 3. The untagged integer header is unchanged, and
// two-line headers give two header rows.
TEST(GridTable, FloatHeaderCarriesTheUnitLabelOfTheUnitSystem) {
  SmallTable t;
  EXPECT_EQ(t.depth->GetHeaderLine(0), "Depth at Bottom ");
  EXPECT_EQ(t.depth->GetHeaderLine(1), "of each Layer (ft)  ");
  t.table.SetUnits(2);
  EXPECT_EQ(t.depth->GetHeaderLine(1), "of each Layer (m)  ");
  t.table.SetUnits(3);
  EXPECT_EQ(t.depth->GetHeaderLine(1), "of each Layer (L)  ");
  EXPECT_EQ(t.blows->GetHeaderLine(1), "-Optional-");
  EXPECT_EQ(t.table.HeaderRowCount(), 2);
}

// Adds a float column of unit `tag` whose new rows hold `value`.
void AddFloatColumn(TGridTable& table, const char* tag, long double value) {
  auto column = std::make_unique<TFloatColumn>(&table);
  column->UnitTag = tag;
  // The default is what SetRowCount puts into new rows.
  column->DefaultValue = value;
  table.AddColumn(std::move(column));
}

// After a switch to SI the window shows a converted value rounded to the
// precision of its input, and leaving the cell with that text unchanged keeps
// the full value; a changed text is stored as typed.
TEST(GridTable, ConvertedValuesShowRoundedAndKeepTheFullValue) {
  TGridTable table;
  auto add = [&](const char* tag, long double v) { AddFloatColumn(table, tag, v); };
  add("F/L2^3", 120);  // 18.850497 kN/m^3; a step of 1 lbs/ft^3 is 0.157 kN/m^3: hundredths
  add("L2", 10);       // 3.048 m exactly: shown as written
  add("", 1.0L / 3);   // no unit: the display text
  table.SetRowCount(1);
  table.SetUnits(2);
  // The full converted weight is kept so it can be compared after the shown text is entered again.
  const long double weight = table.Cells(0, 0).AsFloat();
  EXPECT_EQ(table.Columns(0).GetShownText(0), "18.85");
  EXPECT_EQ(table.Columns(0).GetText(0), "18.850497");  // the project file's text
  EXPECT_EQ(table.Columns(1).GetShownText(0), "3.048");
  EXPECT_EQ(table.Columns(2).GetShownText(0), "0.33333333");
  // "18.85" is exactly the shown text, so the cell keeps the full 18.850497 and the table stays
  // unchanged.
  table.EnterText(0, 0, "18.85");
  EXPECT_EQ(table.Cells(0, 0).AsFloat(), weight);
  EXPECT_FALSE(table.GetChanged());
  table.EnterText(0, 0, "18.9");
  EXPECT_EQ(table.Cells(0, 0).AsFloat(), 18.9L);
  EXPECT_TRUE(table.GetChanged());
  // Back in English the stored 18.9 is converted again and shown rounded to its own input step.
  table.SetUnits(1);
  // 18.9 kN/m^3 is 120.3151 lbs/ft^3; its step of 0.1 kN/m^3 is 0.64 lbs/ft^3: hundredths.
  EXPECT_EQ(table.Columns(0).GetShownText(0), "120.32");
}

TEST(GridTable, UnitSwitchConvertsTaggedValuesAndBack) {
  TGridTable table;
  auto add = [&](const char* tag, long double v) { AddFloatColumn(table, tag, v); };
  add("L2", 10);          // 10 ft = 3.048 m
  add("F/L2^2", 2000);    // 2000 / (224.8089237 / 3.280839895^2) = 95.760526 kN/m^2
  add("F/L2^3", 120);     // 120 / (224.8089237 / 3.280839895^3) = 18.850497 kN/m^3
  add("F/L^2", 3600000);  // 3600000 / (224.8089237 / 39.37007874^2) = 24821128 kN/m^2
  add("", 7);             // no tag: kept
  table.SetRowCount(1);
  int cellsChanged = 0;
  // The second callback counts cell changes. The switch reports each of the five columns once, the
  // untagged one included.
  table.AttachForm(
      nullptr, [&](int, int) { ++cellsChanged; }, nullptr);
  table.SetUnits(2);
  EXPECT_EQ(table.UnitSystem(), 2);
  EXPECT_EQ(table.Cells(0, 0).Text(), "3.048");
  EXPECT_EQ(table.Cells(1, 0).Text(), "95.760526");
  EXPECT_EQ(table.Cells(2, 0).Text(), "18.850497");
  EXPECT_EQ(table.Cells(3, 0).Text(), "24821128");
  EXPECT_EQ(table.Cells(4, 0).Text(), "7");
  EXPECT_EQ(cellsChanged, 5);
  table.SetUnits(2);  // already in force: nothing converted
  EXPECT_EQ(table.Cells(0, 0).Text(), "3.048");
  EXPECT_EQ(cellsChanged, 5);
  table.SetUnits(1);
  // Converting back is checked within a tolerance, because the factors are not exact inverses in
  // floating point.
  EXPECT_NEAR(static_cast<double>(table.Cells(0, 0).AsFloat()), 10.0, 1e-12);
  EXPECT_NEAR(static_cast<double>(table.Cells(1, 0).AsFloat()), 2000.0, 1e-9);
  EXPECT_NEAR(static_cast<double>(table.Cells(3, 0).AsFloat()), 3600000.0, 1e-6);
  EXPECT_FALSE(table.GetChanged());  // a unit switch is not an edit
  table.SetUnits(3);                 // letters: values unchanged
  EXPECT_EQ(table.Cells(1, 0).Text(), "2000");
}

// Each new table takes the next value of a global counter, and NextTableIdentifier reads that
// value without using it up. SetIdentifier with an identifier another table holds swaps the two,
// and a negative one is ignored. Lookups out of range give -1 or nullptr, and a, made first, sits
// just before b in the registry.
TEST(GridTable, IdentifiersComeFromTheCounterAndSwapOnAssignment) {
  int before = NextTableIdentifier();
  TGridTable a;
  TGridTable b;
  EXPECT_EQ(a.Identifier(), before);
  EXPECT_EQ(b.Identifier(), before + 1);
  EXPECT_EQ(NextTableIdentifier(), before + 2);
  b.SetIdentifier(a.Identifier());  // a takes b's old identifier
  EXPECT_EQ(b.Identifier(), before);
  EXPECT_EQ(a.Identifier(), before + 1);
  b.SetIdentifier(-5);  // ignored
  EXPECT_EQ(b.Identifier(), before);
  EXPECT_EQ(TableAt(IndexOfTableIdentifier(before)), &b);
  EXPECT_EQ(IndexOfTable(&a) + 1, IndexOfTable(&b));
  EXPECT_EQ(IndexOfTableIdentifier(-1), -1);
  EXPECT_EQ(TableAt(-1), nullptr);
  EXPECT_EQ(TableAt(TableCount()), nullptr);
}

// The main window's tables: layer table D with one sub-table per layer.
class LayerTable : public ::testing::Test {
 protected:
  // ResetRows leaves table D with a single layer before each test.
  void SetUp() override { tables.ResetRows(); }
  TGridTable& D() { return tables.D(); }
  TProjectTables tables;
};

// A new layer's data cell holds a two-row sand table owned by D. Its LRFD side factor starts at 1
// and its maximum side friction at 0. The data button caption is the row number, a colon and the
// sub-table's caption.
TEST_F(LayerTable, NewLayerHoldsADefaultSandTable) {
  ASSERT_EQ(D().RowCount(), 1);
  TGridTable* sand = D().Cells(kLayerData, 0).AsTable();
  ASSERT_NE(sand, nullptr);
  EXPECT_EQ(sand->Caption, "Sand Layer Data");
  EXPECT_EQ(sand->RowCount(), 2);
  EXPECT_EQ(sand->Owner(), &D());
  EXPECT_EQ(D().Cells(kLayerLrfdSide, 0).AsFloat(), 1.0L);
  EXPECT_EQ(D().Cells(kLayerMaxSide, 0).AsFloat(), 0.0L);
  auto& layers = static_cast<TTableColumn&>(D().Columns(kLayerData));
  EXPECT_EQ(layers.GetButtonCaption(0), "1: Sand Layer Data");
  EXPECT_TRUE(D().Columns(kLayerSoilType).HasControls());
  EXPECT_TRUE(D().Columns(kLayerData).HasControls());
  EXPECT_FALSE(D().Columns(kLayerDepth).HasControls());
}

// Setting the soil type a layer already has does nothing. A different type replaces the sub-table
// with that type's fresh default table and reports one cell change, at column 0, row 0. Going back
// to sand also gives a fresh table, so the 120 is lost, and type 12, which has no template, leaves
// no table at all.
TEST_F(LayerTable, ChangingTheSoilTypeReplacesTheSubTableWithDefaults) {
  TGridTable* sand = D().Cells(kLayerData, 0).AsTable();
  sand->Cells(0, 0).SetAsFloat(120);
  std::vector<std::pair<int, int>> cells;
  D().AttachForm(
      nullptr,
      [&](int c, int r) {
        cells.push_back({c, r});
      },
      nullptr);
  D().Cells(kLayerSoilType, 0).SetAsInteger(1);  // same type: nothing happens
  EXPECT_EQ(D().Cells(kLayerData, 0).AsTable(), sand);
  EXPECT_TRUE(cells.empty());
  D().EnterText(kLayerSoilType, 0, "2");
  TGridTable* clay = D().Cells(kLayerData, 0).AsTable();
  ASSERT_NE(clay, nullptr);
  EXPECT_EQ(clay->Caption, "Clay Layer Data");
  EXPECT_EQ(clay->RowCount(), 2);
  EXPECT_EQ(clay->Cells(0, 0).AsFloat(), 0.0L);
  EXPECT_EQ(cells, (std::vector<std::pair<int, int>>{{0, 0}}));
  D().Cells(kLayerSoilType, 0).SetAsInteger(1);  // back to sand: a fresh table
  EXPECT_EQ(D().Cells(kLayerData, 0).AsTable()->Cells(0, 0).AsFloat(), 0.0L);
  D().Cells(kLayerSoilType, 0).SetAsInteger(12);  // no template: no table
  EXPECT_EQ(D().Cells(kLayerData, 0).AsTable(), nullptr);
}

// Row numbers count from 1. The top table's number path is empty and a sub-table's is " 2", so
// caption, blank and path give two blanks. Inserting or deleting layers renumbers the sub-tables
// that remain.
TEST_F(LayerTable, SubTablesAreRenumberedAndNamedByTheirPath) {
  D().AddRow();
  D().AddRow();
  D().Cells(kLayerSoilType, 1).SetAsInteger(6);
  TGridTable* weak = D().Cells(kLayerData, 1).AsTable();
  EXPECT_EQ(weak->RowNumber(), 2);
  EXPECT_EQ(D().NumberPath(), "");
  EXPECT_EQ(weak->NumberPath(), " 2");
  EXPECT_EQ(weak->Caption + " " + weak->NumberPath(), "Weak Rock Layer Data  2");
  D().InsertRow(0);
  EXPECT_EQ(weak->RowNumber(), 3);
  EXPECT_EQ(static_cast<TTableColumn&>(D().Columns(kLayerData)).GetButtonCaption(2),
            "3: Weak Rock Layer Data");
  D().DeleteRow(0);
  D().DeleteRow(0);
  EXPECT_EQ(weak->RowNumber(), 1);
  EXPECT_EQ(D().Cells(kLayerData, 0).AsTable(), weak);
}

// An edit in a sub-table makes the project modified, and SetModified(false) clears the sub-tables'
// change state as well.
TEST_F(LayerTable, ChangeStateReachesThroughSubTables) {
  EXPECT_FALSE(tables.IsModified());
  D().Cells(kLayerData, 0).AsTable()->EnterText(0, 1, "115");
  EXPECT_FALSE(D().GetChanged() == false);
  EXPECT_TRUE(tables.IsModified());
  tables.SetModified(false);
  EXPECT_FALSE(tables.IsModified());
  EXPECT_FALSE(D().Cells(kLayerData, 0).AsTable()->GetChanged());
  tables.SetModified(true);
  EXPECT_TRUE(tables.IsModified());
}

// SetUnits reaches the layer table and every sub-table, converting their tagged values. A
// sub-table added later starts in the units already in force.
TEST_F(LayerTable, UnitSwitchReachesSubTables) {
  TGridTable* sand = D().Cells(kLayerData, 0).AsTable();
  sand->Cells(0, 0).SetAsFloat(120);  // lbs/ft^3
  D().Cells(kLayerDepth, 0).SetAsFloat(10);
  tables.SetUnits(2);
  EXPECT_EQ(sand->UnitSystem(), 2);
  EXPECT_EQ(sand->Cells(0, 0).Text(), "18.850497");
  EXPECT_EQ(D().Cells(kLayerDepth, 0).Text(), "3.048");
  D().AddRow();  // a new layer's sub-table starts in the layer table's units
  EXPECT_EQ(D().Cells(kLayerData, 1).AsTable()->UnitSystem(), 2);
  tables.SetUnits(1);
  EXPECT_NEAR(static_cast<double>(sand->Cells(0, 0).AsFloat()), 120.0, 1e-12);
}

// Hiding the two LRFD columns takes D from 7 visible columns to 5.
TEST_F(LayerTable, LrfdColumnsAreShownOnlyForLoadAndResistanceFactorDesign) {
  tables.SetLrfdColumnsVisible(false);
  EXPECT_EQ(D().VisibleColumnCount(), 5);
  EXPECT_EQ(D().Cells(kLayerLrfdEnd, 0).AsFloat(), 1.0L);  // hidden values stay
  tables.SetLrfdColumnsVisible(true);
  EXPECT_EQ(D().VisibleColumnCount(), 7);
}

// A TopDepth column is paired with the next column, the bottom depth. Each row's top follows the
// previous row's bottom, and setting a top moves that bottom as well.
TEST(GridTable, TopDepthPairsKeepLayersContiguous) {
  TGridTable table;
  auto top = std::make_unique<TFloatColumn>(&table);
  top->TopDepth = true;
  table.AddColumn(std::move(top));
  table.AddColumn(std::make_unique<TFloatColumn>(&table));
  table.SetRowCount(3);
  auto& T = table.Columns(0);
  auto& B = table.Columns(1);
  B.SetFloat(0, 5);  // row 1 starts where row 0 ends
  B.SetFloat(1, 12);
  B.SetFloat(2, 20);
  EXPECT_EQ(T.GetFloat(1), 5.0L);
  EXPECT_EQ(T.GetFloat(2), 12.0L);
  T.SetFloat(2, 11);  // moving a top moves the bottom above it
  EXPECT_EQ(B.GetFloat(1), 11.0L);
  table.DeleteRow(1);  // the gap closes: the old row 2 starts at row 0's bottom
  EXPECT_EQ(T.GetFloat(1), 5.0L);
  EXPECT_EQ(B.GetFloat(1), 20.0L);

  TGridTable bad;
  auto t2 = std::make_unique<TFloatColumn>(&bad);
  t2->TopDepth = true;
  bad.AddColumn(std::move(t2));
  // The next column after a TopDepth column must be a float column, which is checked when rows are
  // created.
  bad.AddColumn(std::make_unique<TIntColumn>(&bad));
  try {
    bad.SetRowCount(1);
    FAIL();
  } catch (const Exception& e) {
    EXPECT_STREQ(e.what(), "If column if a topdepth then the next column must be a float column");
  }
}

// A window stand-in that records what the table asks of it.
struct RecordingForm : TTableFormLink {
  int shown = 0;
  bool modal = false;
  std::string caption;
  void ShowForm(bool m) override {
    ++shown;
    modal = m;
  }
  void SetFormCaption(const std::string& c) override { caption = c; }
  void CloseForm() override {}
  void DestroyForm() override {}
  void TableDestroyed() override {}
};

// Installs a window factory for one test: each table gets its own recorder.
struct FormFactoryScope {
  std::vector<std::unique_ptr<RecordingForm>> forms;
  FormFactoryScope() {
    // Each new window is attached to its table and owned by forms. The destructor removes the
    // factory so later tests open no windows.
    TGridTable::SetFormFactory([this](TGridTable& t) {
      forms.push_back(std::make_unique<RecordingForm>());
      t.AttachForm(forms.back().get(), nullptr, nullptr);
      return forms.back().get();
    });
  }
  ~FormFactoryScope() { TGridTable::SetFormFactory(nullptr); }
};

TEST(GridTable, TableWithoutVisibleColumnsOpensNoWindow) {
  FormFactoryScope scope;
  TGridTable empty;
  // A table with no visible columns opens no window and returns false. A top table's caption gains
  // one trailing blank, followed by its empty number path.
  EXPECT_FALSE(empty.Show());
  EXPECT_TRUE(scope.forms.empty());
  SmallTable t;
  t.table.Caption = "Soil Layer Data";
  EXPECT_TRUE(t.table.Show());
  ASSERT_EQ(scope.forms.size(), 1u);
  EXPECT_EQ(scope.forms[0]->shown, 1);
  EXPECT_EQ(scope.forms[0]->caption, "Soil Layer Data ");
  EXPECT_EQ(t.table.RowCount(), 1);  // opening raises the rows to MinRows
  t.table.DetachForm();
}

// forms[0] is D's window and forms[1] the window of layer 2's sub-table. A data button opens its
// sub-table modally while D's window is modal, and non-modally after a plain Show. HideForms
// closes D's window and its sub-tables' windows but keeps the tables.
TEST_F(LayerTable, SubTableButtonsOpenModallyOverAModalLayerTable) {
  FormFactoryScope scope;
  D().AddRow();
  auto& layers = static_cast<TTableColumn&>(D().Columns(kLayerData));
  EXPECT_TRUE(D().ShowModal());
  layers.ButtonClick(1);
  ASSERT_EQ(scope.forms.size(), 2u);
  EXPECT_TRUE(scope.forms[1]->modal);
  EXPECT_EQ(scope.forms[1]->caption, "Sand Layer Data  2");
  D().InsertRow(0);  // renumbering retitles the open window
  EXPECT_EQ(scope.forms[1]->caption, "Sand Layer Data  3");
  D().Show();
  layers.ButtonClick(0);
  EXPECT_FALSE(scope.forms[2]->modal);
  D().HideForms();  // the windows are gone, the tables stay
  EXPECT_FALSE(D().HasForm());
  // After the insert, the first sub-table window opened belongs to the layer now in row 2.
  EXPECT_FALSE(D().Cells(kLayerData, 2).AsTable()->HasForm());
}

// A cloned data column holds its soil templates as resolved registry positions, not as
// identifiers. The identifiers 1 to 7, 31 and 32 each lead to the template of soil type i + 1.
TEST_F(LayerTable, ClonedSubTableColumnsHoldResolvedRegistryPositions) {
  TGridTable copy;
  auto clone = D().Columns(kLayerData).Clone(&copy);
  auto& templates = static_cast<TTableColumn&>(*clone).Templates;
  ASSERT_EQ(templates.Count(), kSoilTypeCount);
  const int identifiers[] = {1, 2, 3, 4, 5, 6, 7, 31, 32};
  for (int i = 0; i < kSoilTypeCount; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FALSE(templates.Entry(i).FByIdentifier);
    EXPECT_EQ(templates.Entry(i).FValue, IndexOfTableIdentifier(identifiers[i]));
    EXPECT_EQ(templates.Table(i), tables.SoilTemplate(i + 1));
  }
}

}  // namespace
}  // namespace vardo
