// The stored column layout: the layer table's bytes, writing and reading the
// ten definitions back, the older float and sub-table layouts, and the
// reader's error texts.
#include "app/tables/stored_columns.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/tables/column_types.h"
#include "app/tables/table_definitions.h"

namespace vardo {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Builds expected byte sequences: raw bytes and short strings (tag 6).
struct Expect {
  // Bytes collected so far. Each helper appends to it and returns *this, so calls can be chained
  // into one expected stream.
  Bytes b;
  Expect& raw(std::initializer_list<int> bytes) {
    // Each int is cut down to one byte, so callers pass values from 0 to 255, written as the
    // stored bytes.
    for (int x : bytes) b.push_back(static_cast<std::uint8_t>(x));
    return *this;
  }
  Expect& str(const std::string& s) {
    // Tag 6 with a one-byte length, then the characters. The value-stream test shows this form
    // holds only up to 255 characters; longer strings take tag 12.
    raw({0x06, static_cast<int>(s.size())});
    b.insert(b.end(), s.begin(), s.end());
    return *this;
  }
  // Tag 5 followed by ten zero bytes, the extended encoding of 0.0 (see the value-stream float
  // cases).
  Expect& zeroFloat() { return raw({0x05, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}); }
};

TEST(StoredColumns, LayerTableBytesFollowTheStoredLayout) {
  TProjectTables tables;
  Expect e;
  // Tag 2 is a one-byte integer, so the column count 7 takes two bytes.
  e.raw({0x02, 0x07});        // 7 columns
  // Type code 0 is the enumeration class, as the registry test below shows. The 0x01 that follows
  // opens the header's list of strings.
  e.raw({0x02, 0x00, 0x01});  // enumeration, header list
  e.str(std::string(20, ' ') + "Soil Type" + std::string(22, ' ')).raw({0x00});
  // 0x09 is true and 0x08 is false, as in the value-stream Boolean test. The 0x01 opens the list
  // of enumeration items.
  e.raw({0x09, 0x08, 0x01});  // visible, not per group, items
  for (const char* item :
       {"sand (FHWA Spec.)", "clay (FHWA Spec.)", "shale (Reese &Aurora)",
        "strong rock (FHWA - use either side friction or end bearing)", "decomposed rock/gravel (FHWA Spec.)",
        "weak rock (FHWA Spec.)", "strong rock (side friction+end bearing)", "gravelly sand (Rollins et al)",
        "gravel (Rollins et al)"})
    e.str(item);
  // 0x00 closes the item list opened above.
  e.raw({0x00});
  e.raw({0x02, 0x02, 0x01}).str("Depth at Bottom ").str("of each Layer").raw({0x00});
  // A float column stores a marker string, its unit tag, and then its default as an extended
  // float.
  e.raw({0x09, 0x08, 0x08}).str("FLOATCOLUMN2").str("L2").zeroFloat();
  e.raw({0x02, 0x03, 0x01}).str(std::string(19, ' ') + "Layer  Data").str(std::string(15, ' '));
  // The sub-table column writes its marker string, then opens the template list at the start of
  // the next line.
  e.raw({0x00, 0x09, 0x08}).str("FLEXCOLUMN2");
  // Nine one-byte integers, one for each of the nine soil-type items above, then 0x00 to close the
  // list.
  e.raw({0x01, 0x02, 0x01, 0x02, 0x02, 0x02, 0x03, 0x02, 0x04, 0x02,
         0x05, 0x02, 0x06, 0x02, 0x07, 0x02, 0x1F, 0x02, 0x20, 0x00});
  e.raw({0x02, 0x02, 0x01}).str("Max. Side ").str("Friction").raw({0x00, 0x09, 0x08, 0x08});
  e.str("FLOATCOLUMN2").str("F/L2^2").zeroFloat();
  e.raw({0x02, 0x02, 0x01}).str("Max. End ").str("Bearing").raw({0x00, 0x09, 0x08, 0x08});
  e.str("FLOATCOLUMN2").str("F/L2^2").zeroFloat();
  // The LRFD factors: no unit tag, default 1.0 (mantissa 8000000000000000, exponent 3FFF).
  for (const char* second : {"(Side Friction)", "(End Bearing)"}) {
    e.raw({0x02, 0x02, 0x01}).str("LRFD Resistance Factor").str(second);
    e.raw({0x00, 0x09, 0x08, 0x08}).str("FLOATCOLUMN2").str("");
    e.raw({0x05, 0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F});
  }
  // The whole stream is compared, so one byte too many or too few fails the test.
  EXPECT_EQ(StoredColumns(tables.D()), e.b);
}

TEST(StoredColumns, EveryDefinitionReadsBackToTheSameLayout) {
  TProjectTables tables;
  for (TGridTable* source : tables.All()) {
    SCOPED_TRACE(source->Caption);
    Bytes stored = StoredColumns(*source);
    TGridTable copy;
    // The reader reads HardwiredButton when it builds sub-table templates (see the older-layout
    // cases), so the copy takes the source's value before reading.
    copy.HardwiredButton = source->HardwiredButton;
    TValueReader reader(stored);
    ReadColumns(copy, reader);
    // The reader must have used every stored byte, with nothing left after the last column.
    EXPECT_TRUE(reader.AtEnd());
    ASSERT_EQ(copy.ColumnCount(), source->ColumnCount());
    for (int c = 0; c < copy.ColumnCount(); ++c) {
      // Each column must be rebuilt as the same concrete class, not only with the same header.
      EXPECT_EQ(typeid(copy.Columns(c)), typeid(source->Columns(c)));
      EXPECT_EQ(copy.Columns(c).GetHeader(), source->Columns(c).GetHeader());
    }
    // Writing the copy out again must give the same bytes, so reading lost nothing the writer
    // keeps.
    EXPECT_EQ(StoredColumns(copy), stored);
  }
}

TEST(StoredColumns, IntegerColumnBoundsUseTheirShortestEncoding) {
  TProjectTables tables;
  // Gravel layer data column 1: blow counts, default 0, full 32-bit range:
  // 02 00 (default), 04 00 00 00 80 (minimum), 04 FF FF FF 7F (maximum).
  Bytes stored = StoredColumns(*tables.SoilTemplate(9));
  // The default 0 fits one byte. INT32_MIN and INT32_MAX each need tag 4 with four little-endian
  // bytes.
  Bytes tail = {0x02, 0x00, 0x04, 0x00, 0x00, 0x00, 0x80, 0x04, 0xFF, 0xFF, 0xFF, 0x7F};
  // std::search finds the run anywhere in the stream, so the bytes around it do not matter here.
  EXPECT_NE(std::search(stored.begin(), stored.end(), tail.begin(), tail.end()), stored.end());
  // Sand blow counts 0..100: 02 00 02 00 02 64.
  Bytes sand = StoredColumns(*tables.SoilTemplate(1));
  // 0x64 is 100, which still fits the one-byte tag.
  Bytes bounds = {0x02, 0x00, 0x02, 0x00, 0x02, 0x64};
  EXPECT_NE(std::search(sand.begin(), sand.end(), bounds.begin(), bounds.end()), sand.end());
}

TEST(StoredColumns, OlderFloatLayoutReadsWithDefaultZero) {
  Expect e;
  // Count 1, type 2 (float), a header list holding "Depth", two Booleans, then the unit tag alone.
  // There is no marker string and no default value.
  e.raw({0x02, 0x01, 0x02, 0x02, 0x01}).str("Depth").raw({0x00, 0x09, 0x08, 0x08}).str("L2");
  TGridTable table;
  TValueReader reader(e.b);
  ReadColumns(table, reader);
  auto& column = dynamic_cast<TFloatColumn&>(table.Columns(0));
  EXPECT_EQ(column.UnitTag, "L2");
  EXPECT_EQ(column.DefaultValue, 0.0L);
  EXPECT_FALSE(column.TopDepth);
}

// An enumeration column of three items followed by a sub-table column in the
// older layout: a string that is not the marker, then one integer (5).
Bytes OlderSubTableLayout(bool withEnumeration) {
  Expect e;
  // The column count is 2 with the enumeration column and 1 without it.
  e.raw({0x02, withEnumeration ? 2 : 1});
  if (withEnumeration) {
    // An enumeration column whose header list is empty, two Booleans, and the items a, b, c.
    e.raw({0x02, 0x00, 0x01, 0x00, 0x09, 0x08, 0x01}).str("a").str("b").str("c").raw({0x00});
  }
  // A sub-table column. "TABLE" stands where the marker would be, so the reader takes the older
  // form, which holds one integer, 5.
  e.raw({0x02, 0x03, 0x01, 0x00, 0x09, 0x08}).str("TABLE").raw({0x02, 0x05});
  return e.b;
}

TEST(StoredColumns, OlderSubTableLayoutBuildsTheTemplateList) {
  struct Case {
    const char* name;
    bool withEnumeration;
    bool hardwired;
    std::vector<std::pair<bool, int>> entries;  // (by identifier, value)
  };
  // Without an enumeration there is one entry, 5, by position. A hardwired table repeats 5 for
  // each item. Otherwise each item i (1..3) becomes an entry by identifier.
  const Case cases[] = {
      {"no columns before it", false, false, {{false, 5}}},
      {"hardwired button", true, true, {{false, 5}, {false, 5}, {false, 5}}},
      {"one identifier per item", true, false, {{true, 1}, {true, 2}, {true, 3}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TGridTable table;
    table.HardwiredButton = c.hardwired;
    TValueReader reader(OlderSubTableLayout(c.withEnumeration));
    ReadColumns(table, reader);
    // The sub-table column is always the last one read.
    auto& sub = dynamic_cast<TTableColumn&>(table.Columns(table.ColumnCount() - 1));
    std::vector<std::pair<bool, int>> entries;
    for (int i = 0; i < sub.Templates.Count(); ++i)
      entries.push_back({sub.Templates.Entry(i).FByIdentifier, sub.Templates.Entry(i).FValue});
    EXPECT_EQ(entries, c.entries);
  }
}

TEST(StoredColumns, EntryWithoutTemplateIsWrittenAsMinusOne) {
  TGridTable table;
  auto sub = std::make_unique<TTableColumn>(&table);
  // Position -1 marks an entry with no template.
  sub->Templates.AddPosition(-1);
  table.AddColumn(std::move(sub));
  Bytes stored = StoredColumns(table);
  // List begin, the one-byte integer -1 (02 FF), and list end.
  Bytes tail = {0x01, 0x02, 0xFF, 0x00};  // the list holding -1
  // Comparing reversed ranges checks that the stream ends with these four bytes.
  EXPECT_TRUE(std::equal(tail.rbegin(), tail.rend(), stored.rbegin()));
  TGridTable copy;
  TValueReader reader(stored);
  ReadColumns(copy, reader);
  auto& read = dynamic_cast<TTableColumn&>(copy.Columns(0));
  ASSERT_EQ(read.Templates.Count(), 1);
  // Reading -1 back gives no table and keeps position -1.
  EXPECT_EQ(read.Templates.Table(0), nullptr);
  EXPECT_EQ(read.Templates.Position(0), -1);
}

TEST(StoredColumns, ReaderErrorsNameTheColumn) {
  struct Case {
    const char* name;
    Bytes bytes;
    const char* message;
    int columnsKept;
  };
  Expect good;  // one integer column with an empty header
  // Count 1, type 1 (integer), an empty header list, two Booleans, then default 0, minimum 0 and
  // maximum 100.
  good.raw({0x02, 0x01, 0x02, 0x01, 0x01, 0x00, 0x09, 0x08, 0x02, 0x00, 0x02, 0x00, 0x02, 0x64});
  Bytes cut = good.b;
  // Byte 1 is the count's value, raised from 1 to 2.
  cut[1] = 0x02;                                    // claims two columns
  // The second column's type and header list start, but the stream ends before its Booleans.
  cut.insert(cut.end(), {0x02, 0x02, 0x01, 0x00});  // the second ends inside its part
  // Type code 7 has no registered class.
  Bytes noClass = {0x02, 0x01, 0x02, 0x07};
  const Case cases[] = {
      {"missing count", {}, "Error reading column count", 0},
      {"count is no integer", {0x09}, "Error reading column count", 0},
      {"unknown type code", noClass, "Error occured when creating column 0: Error Column Class not defined",
       0},
      {"second column cut short", cut, "Error occured when creating column 1: Stream read error", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TGridTable table;
    TValueReader reader(c.bytes);
    try {
      ReadColumns(table, reader);
      FAIL() << "no error";
    } catch (const Exception& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
    // Columns made before the failure stay in the table. That is one in the cut case and none in
    // the others.
    EXPECT_EQ(table.ColumnCount(), c.columnsKept);
  }
}

TEST(StoredColumns, ColumnCountZeroGivesATableThatOpensNoWindow) {
  TGridTable table;
  TValueReader reader(Bytes{0x02, 0x00});
  ReadColumns(table, reader);
  EXPECT_EQ(table.ColumnCount(), 0);
  // With no columns, Show returns false.
  EXPECT_FALSE(table.Show());
}

TEST(StoredColumns, SubTablesFindTemplatesRegisteredFirst) {
  TProjectTables tables;
  tables.ResetRows();
  // Create layers until a run-time sub-table carries identifier 31 (as the
  // gravelly sand template) or the counter has passed it.
  for (int i = 0; i < 19 && NextTableIdentifier() <= 31; ++i) tables.D().AddRow();
  TGridTable* gravellySand = tables.SoilTemplate(8);
  // Identifier 31 must resolve to the template that registered it first, not to a sub-table made
  // later with the same number.
  EXPECT_EQ(TableAt(IndexOfTableIdentifier(31)), gravellySand);
  tables.D().Cells(kLayerSoilType, 0).SetAsInteger(8);
  // Choosing item 8 as the soil type makes the layer-data cell hold that template's table.
  EXPECT_EQ(tables.D().Cells(kLayerData, 0).AsTable()->Caption, "Gravelly Sand Layer Data");
}

TEST(ColumnTypes, RegistryMapsClassesToCodes) {
  TGridTable table;
  EXPECT_EQ(ColumnTypeCode(TEnumColumn(&table)), 0);
  EXPECT_EQ(ColumnTypeCode(TIntColumn(&table)), 1);
  EXPECT_EQ(ColumnTypeCode(TFloatColumn(&table)), 2);
  EXPECT_EQ(ColumnTypeCode(TTableColumn(&table)), 3);
  EXPECT_EQ(ColumnTypeCode(TStringColumn(&table)), 4);
  // The base class has no code, so the lookup gives -1.
  EXPECT_EQ(ColumnTypeCode(TColumn(&table)), -1);
  // Code 5 has no class, so the lookup gives an empty factory.
  EXPECT_FALSE(ColumnTypeClass(5));
  // The factory for code 4 builds a string column owned by the given table.
  EXPECT_TRUE(dynamic_cast<TStringColumn*>(ColumnTypeClass(4)(&table).get()));
}

// A column class of an add-in, left registered at shutdown.
class TExtraColumn : public TColumn {
 public:
  using TColumn::TColumn;
};

TEST(ColumnTypes, ShutdownFailsWhileOtherClassesRemainRegistered) {
  RegisterColumnType(typeid(TExtraColumn), 9,
                     [](TGridTable* t) { return std::make_unique<TExtraColumn>(t); });
  TGridTable table;
  EXPECT_EQ(ColumnTypeCode(TExtraColumn(&table)), 9);
  try {
    // The extra class is still registered, so unregistering the standard types throws.
    UnregisterStandardColumnTypes();
    FAIL() << "no error";
  } catch (const Exception& e) {
    EXPECT_STREQ(e.what(), "Column Type list not empty");
  }
  // The five standard classes are removed before the error is thrown.
  EXPECT_EQ(ColumnTypeCode(TFloatColumn(&table)), -1);  // the five were removed
  UnregisterColumnType(typeid(TExtraColumn));
  UnregisterStandardColumnTypes();  // nothing left: no error
  // The registry is shared, so the standard types are put back for the tests that run after this
  // one.
  RegisterStandardColumnTypes();    // restored for the other tests
  EXPECT_EQ(ColumnTypeCode(TFloatColumn(&table)), 2);
}

}  // namespace
}  // namespace vardo
