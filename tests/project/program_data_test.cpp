// The project data object: the default project, the unit switch of the
// project's own values and its tables, and the modified mark.
#include "app/project/program_data.h"

#include <gtest/gtest.h>

#include <cmath>

#include "app/tables/column_types.h"

namespace vardo {
namespace {

// The TProgramData constructor without a file resets the shared tables to the default project: it
// calls CloseChildWindows once, sets the default fields, leaves a single sand layer and clears the
// modified mark.
TEST(ProgramData, NewProjectHoldsOneDefaultSandLayer) {
  TProjectTables tables;
  int closed = 0;
  // The hook is set before the constructor runs, so the count of 1 comes from the constructor
  // itself.
  tables.CloseChildWindows = [&] { ++closed; };
  TProgramData data(tables);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(data.FFileName, "NewShaft.vrd");
  EXPECT_EQ(data.FTitle, "New Pile");
  EXPECT_EQ(data.FUnits, 1);
  EXPECT_EQ(data.FDesignControl, 2);
  EXPECT_EQ(data.FDesignMethod, 2);
  EXPECT_EQ(data.FSafetySide, 2.5L);
  EXPECT_EQ(data.FSafetyBase, 3.0L);
  EXPECT_EQ(data.FShaftLength, 0.0L);
  EXPECT_EQ(data.FDesignLoad, 0.0L);
  EXPECT_EQ(data.FSettlementCurves, 1);
  EXPECT_TRUE(data.FCurrentFormat);
  TGridTable& d = tables.D();
  ASSERT_EQ(d.RowCount(), 1);
  EXPECT_EQ(d.Cells(kLayerSoilType, 0).AsInteger(), 1);
  EXPECT_EQ(d.Cells(kLayerDepth, 0).AsFloat(), 0.0L);
  EXPECT_EQ(d.Cells(kLayerLrfdSide, 0).AsFloat(), 1.0L);
  EXPECT_EQ(d.Cells(kLayerLrfdEnd, 0).AsFloat(), 1.0L);
  TGridTable* sand = d.Cells(kLayerData, 0).AsTable();
  ASSERT_NE(sand, nullptr);
  // Every column of both rows of the default sand table reads "0", whichever column type it has.
  for (int c = 0; c < sand->ColumnCount(); ++c)
    for (int r = 0; r < 2; ++r) EXPECT_EQ(sand->Cells(c, r).Text(), "0");
  // The reset trims each table to exactly its minimum row count.
  for (TGridTable* t : tables.All()) EXPECT_EQ(t->RowCount(), t->MinRows());
  EXPECT_FALSE(tables.IsModified());
}

// Building a second TProgramData on the same tables discards the first project's units, extra
// layer and edits.
TEST(ProgramData, NewProjectReplacesAnEditedOne) {
  TProjectTables tables;
  TProgramData first(tables);
  first.SetUnits(2);
  tables.D().AddRow();
  tables.D().Cells(kLayerSoilType, 1).SetAsInteger(6);
  TProgramData second(tables);
  EXPECT_EQ(second.FUnits, 1);
  EXPECT_EQ(tables.D().RowCount(), 1);
  // Every table, not just the layer table, returns to unit system 1.
  for (TGridTable* t : tables.All()) EXPECT_EQ(t->UnitSystem(), 1);
  EXPECT_FALSE(tables.IsModified());
}

TEST(ProgramData, UnitSwitchConvertsFieldsAndTablesAndBack) {
  TProjectTables tables;
  TProgramData data(tables);
  int reloads = 0;
  // Set after construction, so only the reload done by SetUnits is counted.
  tables.ReloadDialogs = [&] { ++reloads; };
  // FShaft index 0 is a length and index 6 a modulus, both converted; indices 2 and 3 keep their
  // numbers below.
  data.FShaft = {3, 5, 2.5L, 30, 4, 1, 3600000};
  data.FShaftLength = 50;
  data.FWaterDepth = 10;
  data.FDesignLoad = 100;
  data.FOutputIncrement = 2;
  data.FUpliftFactor = 0.7L;
  TGridTable& d = tables.D();
  d.Cells(kLayerDepth, 0).SetAsFloat(10);
  d.Cells(kLayerData, 0).AsTable()->Cells(0, 0).SetAsFloat(120);

  data.SetUnits(2);
  EXPECT_EQ(data.FUnits, 2);
  EXPECT_EQ(reloads, 1);
  // 3 ft * 0.3048 = 0.9144 m; 100 tons * 8.896442997 = 889.6443 kN;
  // 3600000 lbs/in^2 * 0.00444822199911631 / 0.0254^2 = 24821128 kN/m^2.
  EXPECT_NEAR(static_cast<double>(data.FShaft[0]), 0.9144, 1e-12);
  // 50 ft * 0.3048 = 15.24 m, and the water depth 10 ft gives 3.048 m.
  EXPECT_NEAR(static_cast<double>(data.FShaftLength), 15.24, 1e-12);
  EXPECT_NEAR(static_cast<double>(data.FWaterDepth), 3.048, 1e-12);
  EXPECT_NEAR(static_cast<double>(data.FDesignLoad), 889.6443, 1e-4);
  EXPECT_NEAR(static_cast<double>(data.FShaft[6]), 24821128.4, 0.1);
  // Ratio, angle, output increment and uplift factor keep their numbers.
  EXPECT_EQ(data.FShaft[2], 2.5L);
  EXPECT_EQ(data.FShaft[3], 30.0L);
  EXPECT_EQ(data.FOutputIncrement, 2.0L);
  EXPECT_EQ(data.FUpliftFactor, 0.7L);
  // The layer depth and the nested soil table cell are converted too, and their texts show the
  // converted numbers.
  EXPECT_EQ(d.Cells(kLayerDepth, 0).Text(), "3.048");
  EXPECT_EQ(d.Cells(kLayerData, 0).AsTable()->Cells(0, 0).Text(), "18.850497");

  data.SetUnits(2);  // already in force: nothing changes
  EXPECT_NEAR(static_cast<double>(data.FShaft[0]), 0.9144, 1e-12);

  data.SetUnits(7);  // clamped to SI
  EXPECT_EQ(data.FUnits, 2);
  data.SetUnits(0);  // clamped to English
  EXPECT_EQ(data.FUnits, 1);
  // 0.3048 * 3.280839895 = 1 - 4e-12: the project's own lengths come back
  // to within that rounding of the published factors.
  EXPECT_NEAR(static_cast<double>(data.FShaft[0]), 3.0, 1e-10);
  EXPECT_NEAR(static_cast<double>(data.FShaft[1]), 5.0, 1e-10);
  EXPECT_NEAR(static_cast<double>(data.FShaftLength), 50.0, 1e-9);
  EXPECT_NEAR(static_cast<double>(data.FDesignLoad), 100.0, 1e-9);
  // The modulus returns to within 1e-3 of 3600000 after the round trip through the SI factors.
  EXPECT_NEAR(static_cast<double>(data.FShaft[6]), 3600000.0, 1e-3);
  // The table cells also come back to 10 and 120 within rounding.
  EXPECT_NEAR(static_cast<double>(d.Cells(kLayerDepth, 0).AsFloat()), 10.0, 1e-12);
  EXPECT_NEAR(static_cast<double>(d.Cells(kLayerData, 0).AsTable()->Cells(0, 0).AsFloat()), 120.0, 1e-11);
  EXPECT_FALSE(tables.IsModified());  // a unit switch is not an edit
}

}  // namespace
}  // namespace vardo
