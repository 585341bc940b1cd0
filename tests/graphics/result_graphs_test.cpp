// Tests of building the result graphs from a plot data file: curve names by
// diameter, captions by design method and loading, every block read by its
// own settlement mode, short blocks, the tip rule, the earlier five-value
// layout, the combined graphs, the soil-layer lines and damaged files.
#include "app/graphics/result_graphs.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>

#include "tests/support/temp_folder.h"

namespace vardo {
namespace {

using cli::test::TempFolder;
using cli::test::writeFile;

using Row = std::array<double, 7>;

// Writes v as a word of the plot data file.
std::string Word(double v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, " %.6g", v);
  return buffer;
}

// One block: header, the two fixed rows, the resistance rows (7 values, or
// the first 5 in the earlier layout), then 15 or 45 load-settlement rows;
// load-settlement row r reads (r * 10 * scale, r * 0.01, 1, 2).
std::string Block(int nd, int mode, const std::vector<Row>& rows, double scale = 1, int values = 7) {
  std::string s = std::to_string(nd) + " " + std::to_string(rows.size() + 2) + " " + std::to_string(mode) +
                  "\n";
  for (int k = 0; k < values; ++k) s += Word(0);
  s += "\n" + Word(rows.empty() ? 0 : rows[0][0]);
  for (int k = 1; k < values; ++k) s += Word(0);
  s += "\n";
  for (const Row& r : rows) {
    for (int k = 0; k < values; ++k) s += Word(r[static_cast<std::size_t>(k)]);
    s += "\n";
  }
  for (int r = 0; r < (mode > 1 ? 45 : 15); ++r)
    s += Word(r * 10 * scale) + Word(r * 0.01) + Word(1) + Word(2) + "\n";
  return s;
}

// Depth, QS, QB, QU, QS/FST, QB/FSB, QDN of two diameters.
const std::vector<Row> kRows1 = {{11, 12, 30, 42, 4.8, 10, 14.8}, {12, 14, 33, 47, 5.6, 11, 16.6}};
const std::vector<Row> kRows2 = {{11, 15, 40, 55, 6, 13, 19},
                                 {12, 17, 0, 17, 6.8, 0, 6.8},
                                 {13, 20, 45, 65, 8, 15, 23}};

class ResultGraphs : public ::testing::Test {
 protected:
  ResultGraphs() : data(tables) {
    data.FShaft[kShaftMinDiameter] = 3;
    TGridTable& d = tables.D();
    d.SetRowCount(2);
    d.Cells(kLayerSoilType, 0).SetAsInteger(2);
    d.Cells(kLayerDepth, 0).SetAsFloat(10);
    d.Cells(kLayerSoilType, 1).SetAsInteger(1);
    d.Cells(kLayerDepth, 1).SetAsFloat(40);
  }

  TBuildResult Build(const std::string& text, bool afterRun = true) {
    writeFile(folder / "job.vrp", text);
    return BuildResultGraphs(graphs, data, folder / "job.vrp", afterRun);
  }

  TempFolder folder;
  TProjectTables tables;
  TProgramData data;
  TResultGraphs graphs;
};

TEST_F(ResultGraphs, FillsEveryGraphFromTwoBlocks) {
  const TBuildResult r = Build(Block(2, 3, kRows1) + Block(2, 3, kRows2, 2));
  ASSERT_TRUE(r.Complete) << r.Reason;
  EXPECT_EQ(r.Message, "");
  EXPECT_EQ(data.FSettlementCurves, 3);
  // Points: the capacity rows only; the longer block gives 3. The two rows
  // that lead a block (zeros at depth 0 and at 11 ft) are no results: a curve
  // starting there would jump from 0 to 12 tons at 11 ft.
  ASSERT_EQ(graphs.pltSkin.LineCount(), 2);
  ASSERT_EQ(graphs.pltSkin.PointCount(), 3);
  EXPECT_EQ(graphs.pltSkin.Points(0, 0), (TFloatPoint{12, 11}));
  EXPECT_EQ(graphs.pltTip.Points(0, 0), (TFloatPoint{30, 11}));
  EXPECT_EQ(graphs.pltCombine.Points(2, 0), (TFloatPoint{42, 11}));
  EXPECT_EQ(graphs.pltSkin.Points(1, 2), (TFloatPoint{20, 13}));
  EXPECT_EQ(graphs.pltTip.Points(1, 2), (TFloatPoint{45, 13}));
  EXPECT_EQ(graphs.pltTotal.Points(1, 2), (TFloatPoint{65, 13}));
  EXPECT_EQ(graphs.FSpltSkin.Points(1, 2), (TFloatPoint{8, 13}));
  EXPECT_EQ(graphs.FSpltTip.Points(1, 2), (TFloatPoint{15, 13}));
  EXPECT_EQ(graphs.FSpltTotal.Points(1, 2), (TFloatPoint{23, 13}));
  // Load-settlement: the origin, then rows 0..14 (trend), 15..29, 30..44.
  ASSERT_EQ(graphs.pltAxial.PointCount(), 16);
  EXPECT_EQ(graphs.pltAxial.Points(0, 0), (TFloatPoint{0, 0}));
  EXPECT_EQ(graphs.pltAxial.Points(1, 15).X, 14 * 10 * 2);
  EXPECT_EQ(graphs.pltUpper.Points(1, 1).X, 15 * 10 * 2);
  EXPECT_EQ(graphs.pltLower.Points(0, 15), (TFloatPoint{440, 0.44}));
  // Combined graphs of the first diameter; F.S. 2.5 and 3: 14 / 2.5 = 5.6, 33 / 3 = 11.
  EXPECT_EQ(graphs.pltCombine.Lines(0).Points, graphs.pltSkin.Lines(0).Points);
  EXPECT_EQ(graphs.pltCombine.Lines(1).Points, graphs.pltTip.Lines(0).Points);
  EXPECT_EQ(graphs.pltCombine.Lines(2).Points, graphs.pltTotal.Lines(0).Points);
  EXPECT_NEAR(static_cast<double>(graphs.pltCombineD.Points(0, 1).X), 5.6, 1e-12);
  EXPECT_NEAR(static_cast<double>(graphs.pltCombineD.Points(1, 1).X), 11, 1e-12);
  EXPECT_NEAR(static_cast<double>(graphs.pltCombineD.Points(2, 1).X), 16.6, 1e-12);
  EXPECT_EQ(graphs.pltCombineD.Points(2, 1).Y, 12);
  EXPECT_EQ(graphs.pltCombinedSettle.Lines(1).Points, graphs.pltUpper.Lines(0).Points);
  EXPECT_EQ(graphs.pltCombinedSettle.Lines(2).Name, "  Lower Bound");
  EXPECT_EQ(graphs.pltCombine.Lines(1).Name, "  Tip Resistance");
  // The combined graphs show the first diameter and say which; every window
  // a user can open has a name of its own.
  for (const TGraphPlot* combined : {&graphs.pltCombine, &graphs.pltCombineD, &graphs.pltCombinedSettle})
    EXPECT_EQ(combined->Title, "Dia=3 ft");
  EXPECT_EQ(GraphName(graphs.pltCombinedSettle), "Axial Load vs Settlement - Dia=3 ft");
  EXPECT_EQ(GraphName(graphs.pltAxial), "Axial Load vs Settlement");
  EXPECT_EQ(GraphName(graphs.pltUpper), "Axial Load (upper bound) vs Settlement");
  std::set<std::string> names;
  for (const TResultGraphEntry& g : ResultGraphList())
    EXPECT_TRUE(names.insert(GraphName(graphs.*g.graph)).second) << GraphName(graphs.*g.graph);
  // Captions of allowable stress design.
  EXPECT_EQ(graphs.FSpltSkin.XAxisCaption(), "Side Resistance/F.S.  (tons)");
  EXPECT_EQ(graphs.pltCombineD.XCaption, "Resistance/F.S. ");
  EXPECT_EQ(graphs.pltSkin.YAxisCaption(), "Depth  (ft)");
  EXPECT_EQ(graphs.pltAxial.YAxisCaption(), "Settlement  (in)");
  EXPECT_EQ(graphs.pltLoad.LineCount(), 9);
  // The soil layers go to the depth graphs only.
  ASSERT_EQ(graphs.pltCombine.LayerLineCount(), 2);
  EXPECT_EQ(graphs.pltCombine.LayerLines(0).Name, "LAYER 1 CLAY ");
  EXPECT_EQ(graphs.pltCombine.LayerLines(1).Points.front(), (TFloatPoint{7, 40}));
  EXPECT_EQ(graphs.FSpltTotal.LayerLineCount(), 2);
  EXPECT_EQ(graphs.pltAxial.LayerLineCount(), 0);
}

TEST_F(ResultGraphs, CurvesAreNamedByDiameterInTheProjectsUnits) {
  struct Case {
    int units;
    long double start;
    const char* first;
    const char* second;
  };
  const Case cases[] = {{1, 3, "Dia=3 ft", "Dia=3.5 ft"}, {2, 0.9L, "Dia=0.9 m", "Dia=1.052 m"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.second);
    data.FUnits = c.units;
    data.FShaft[kShaftMinDiameter] = c.start;
    ASSERT_TRUE(Build(Block(2, 3, kRows1) + Block(2, 3, kRows2)).Complete);
    for (TGraphPlot* g : {&graphs.pltSkin, &graphs.FSpltTotal, &graphs.pltAxial, &graphs.pltLower}) {
      EXPECT_EQ(g->GetLineName(0), c.first);
      EXPECT_EQ(g->GetLineName(1), c.second);
    }
    for (TGraphPlot* g : graphs.All()) EXPECT_EQ(g->Units(), c.units);
  }
}

TEST_F(ResultGraphs, ModeOneLeavesTheBoundsEmpty) {
  ASSERT_TRUE(Build(Block(2, 1, kRows1) + Block(2, 1, kRows2)).Complete);
  EXPECT_EQ(data.FSettlementCurves, 1);
  EXPECT_TRUE(graphs.pltUpper.Lines(0).Points.empty());
  EXPECT_TRUE(graphs.pltLower.Lines(1).Points.empty());
  EXPECT_TRUE(graphs.pltCombinedSettle.Lines(1).Points.empty());
  EXPECT_EQ(graphs.pltAxial.Points(1, 15).X, 140);
}

TEST_F(ResultGraphs, EachBlockIsReadByItsOwnMode) {
  // A rock tip first (15 rows), then a soil tip (45 rows): the second block
  // is read in step, and only it has bounds.
  ASSERT_TRUE(Build(Block(2, 0, kRows1) + Block(2, 3, kRows2, 2)).Complete);
  EXPECT_EQ(data.FSettlementCurves, 0);
  EXPECT_EQ(graphs.pltSkin.Points(1, 2), (TFloatPoint{20, 13}));
  EXPECT_TRUE(graphs.pltUpper.Lines(0).Points.empty());
  EXPECT_EQ(graphs.pltUpper.Points(1, 15).X, 29 * 10 * 2);
  // And the other way round.
  ASSERT_TRUE(Build(Block(2, 3, kRows1) + Block(2, 0, kRows2, 2)).Complete);
  EXPECT_EQ(data.FSettlementCurves, 3);
  EXPECT_EQ(graphs.pltUpper.Points(0, 15).X, 290);
  EXPECT_TRUE(graphs.pltUpper.Lines(1).Points.empty());
  EXPECT_EQ(graphs.pltAxial.Points(1, 15).X, 280);
}

TEST_F(ResultGraphs, AShorterBlockRepeatsItsLastPoint) {
  ASSERT_TRUE(Build(Block(2, 3, kRows2) + Block(2, 3, kRows1)).Complete);
  ASSERT_EQ(graphs.pltSkin.PointCount(), 3);
  for (TGraphPlot* g : {&graphs.pltSkin, &graphs.pltTip, &graphs.pltTotal, &graphs.FSpltSkin,
                        &graphs.FSpltTip, &graphs.FSpltTotal}) {
    EXPECT_EQ(g->Points(1, 2), g->Points(1, 1));
    EXPECT_EQ(g->Points(1, 1).Y, 12);
  }
  EXPECT_EQ(graphs.pltSkin.Points(1, 2).X, 14);
}

TEST_F(ResultGraphs, ATipOfZeroAtTheDeepestRowIsDrawnAsATinyValue) {
  std::vector<Row> rows = kRows1;
  rows.back()[2] = 0;
  ASSERT_TRUE(Build(Block(2, 3, rows) + Block(2, 3, kRows2)).Complete);
  // The first diameter's block is the shorter: its deepest row is repeated
  // as point 4, the last point, which alone takes the tiny value.
  EXPECT_EQ(graphs.pltTip.Points(0, 2).X, 0.00001L);
  EXPECT_EQ(graphs.pltTip.Points(0, 1).X, 0);
  // The second diameter's zero tip lies above its deepest row: unchanged.
  EXPECT_EQ(graphs.pltTip.Points(1, 1).X, 0);
  EXPECT_EQ(graphs.pltTip.Points(1, 2).X, 45);
}

TEST_F(ResultGraphs, UpliftShowsTheShaftWeightAsSelfWeight) {
  data.FLoadingType = 2;
  ASSERT_TRUE(Build(Block(2, 3, kRows1) + Block(2, 3, kRows2)).Complete);
  EXPECT_EQ(graphs.FSpltTip.XCaption, "Self-Weight");
  EXPECT_EQ(graphs.FSpltSkin.XCaption, "Side Resistance/F.S. ");
  EXPECT_EQ(graphs.FSpltTip.Points(0, 1), graphs.pltTip.Points(0, 1));  // 33, not 11
  EXPECT_EQ(graphs.pltCombine.Lines(1).Name, "  Self-Weight");
  EXPECT_EQ(graphs.pltCombineD.Lines(1).Points, graphs.pltTip.Lines(0).Points);
  EXPECT_NEAR(static_cast<double>(graphs.pltCombineD.Points(2, 1).X), 14 / 2.5 + 33, 1e-12);
}

TEST_F(ResultGraphs, LrfdTakesTheFactoredColumnsAndItsCaptions) {
  data.FDesignMethod = 1;
  ASSERT_TRUE(Build(Block(2, 3, kRows1) + Block(2, 3, kRows2)).Complete);
  EXPECT_EQ(graphs.FSpltSkin.XCaption, "LRFD Side Resistance ");
  EXPECT_EQ(graphs.FSpltTip.XCaption, "LRFD Tip Resistance ");
  EXPECT_EQ(graphs.FSpltTotal.XCaption, "LRFD Total Resistance ");
  EXPECT_EQ(graphs.pltCombineD.XCaption, "LRFD Resistance ");
  // The combined factored graph shows the LRFD columns (4.8 and 10 at 11 ft),
  // not the ultimate values divided by factors of safety.
  EXPECT_EQ(graphs.pltCombineD.Points(0, 0).X, static_cast<long double>(4.8));
  EXPECT_EQ(graphs.pltCombineD.Points(1, 0).X, 10);
  EXPECT_NEAR(static_cast<double>(graphs.pltCombineD.Points(2, 0).X), 14.8, 1e-12);
}

TEST_F(ResultGraphs, ReadsTheEarlierFiveValueLayout) {
  data.FCurrentFormat = false;
  ASSERT_TRUE(Build(Block(2, 3, kRows1, 1, 5) + Block(2, 3, kRows2, 1, 5)).Complete);
  // F.S. 2.5 side, 3 base: 15 / 2.5 = 6, 40 / 3 = 13.333 at 11 ft of diameter 2.
  EXPECT_EQ(graphs.pltTotal.Points(1, 0), (TFloatPoint{55, 11}));
  EXPECT_NEAR(static_cast<double>(graphs.FSpltSkin.Points(1, 0).X), 6, 1e-12);
  EXPECT_NEAR(static_cast<double>(graphs.FSpltTip.Points(1, 0).X), 40.0 / 3, 1e-12);
  EXPECT_NEAR(static_cast<double>(graphs.FSpltTotal.Points(1, 0).X), 6 + 40.0 / 3, 1e-12);
  EXPECT_EQ(graphs.pltAxial.Points(1, 15).X, 140);  // still in step after the short rows
  // A factor of safety that is not positive counts as 1, as in the engine's
  // allowable values, instead of dividing by zero.
  data.FSafetySide = 0;
  ASSERT_TRUE(Build(Block(2, 3, kRows1, 1, 5) + Block(2, 3, kRows2, 1, 5)).Complete);
  EXPECT_EQ(graphs.FSpltSkin.Points(1, 0).X, 15);
  EXPECT_EQ(graphs.pltCombineD.Points(0, 1).X, 14);
}

TEST_F(ResultGraphs, BlocksBeyondTheAnnouncedCountAreNotRead) {
  ASSERT_TRUE(Build(Block(1, 3, kRows1) + "1 4 3\nnot a number").Complete);
  EXPECT_EQ(graphs.pltSkin.LineCount(), 1);
}

TEST_F(ResultGraphs, ADamagedFileKeepsTheDiametersReadBeforeIt) {
  const std::string whole = Block(2, 3, kRows1) + Block(2, 3, kRows2);
  const std::string path = (folder / "job.vrp").string();
  struct Case {
    const char* name;
    std::string text;
    bool afterRun;
    const char* message;
    std::string reason;
  };
  const Case cases[] = {
      {"truncated after a run", whole.substr(0, whole.size() - 30), true, kRunFailedMessage,
       path + ": the file ends inside the block of diameter step 2 (expected a load-settlement "
              "value)"},
      {"truncated on opening", whole.substr(0, whole.size() - 30), false, "",
       path + ": the file ends inside the block of diameter step 2 (expected a load-settlement "
              "value)"},
      {"second block missing", Block(2, 3, kRows1), true, kRunFailedMessage,
       path + ": the file ends before the block of diameter step 2 of 2"},
      {"bad word", Block(2, 3, kRows1) + "2 5 3\n 0 0 0 0 0 0 x", false, "",
       path + ", line 52: expected a value of the fixed rows (a number), found 'x'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TBuildResult r = Build(c.text, c.afterRun);
    EXPECT_FALSE(r.Complete);
    EXPECT_EQ(r.Message, c.message);
    EXPECT_EQ(r.Reason, c.reason);
    ASSERT_EQ(graphs.pltSkin.LineCount(), 2);
    EXPECT_EQ(graphs.pltSkin.Points(0, 1), (TFloatPoint{14, 12}));  // the first diameter
    EXPECT_EQ(graphs.pltSkin.Points(1, 1), (TFloatPoint{0, 0}));    // nothing of the second
  }
}

TEST_F(ResultGraphs, AFileThatCannotBeReadGivesNoCurves) {
  const std::string path = (folder / "job.vrp").string();
  const TBuildResult missing = BuildResultGraphs(graphs, data, folder / "none.vrp", true);
  EXPECT_FALSE(missing.Complete);
  EXPECT_EQ(missing.Message, kRunFailedMessage);
  EXPECT_NE(missing.Reason.find("none.vrp"), std::string::npos);
  EXPECT_EQ(graphs.pltSkin.LineCount(), 0);
  // A header announcing a billion diameters allocates nothing.
  const TBuildResult huge = Build(Block(1000000000, 3, kRows1));
  EXPECT_EQ(huge.Reason, path + ", line 1: the number of diameters ND 1000000000 is outside 1 to 101");
  EXPECT_EQ(graphs.pltSkin.LineCount(), 0);
  EXPECT_EQ(Build("").Reason, path + ": the file holds no plot data");
  // Three diameters of 70,000 rows: ten times what a run writes, refused
  // before the nine depth graphs take their points.
  std::string longBlock = "3 70000 0\n";
  longBlock.reserve(70000 * 16 + 200);
  for (int k = 0; k < 70000; ++k) longBlock += "0 0 0 0 0 0 0\n";
  for (int k = 0; k < 15; ++k) longBlock += "0 0 0 0\n";
  const TBuildResult tooMany = Build(longBlock + longBlock + longBlock);
  EXPECT_EQ(tooMany.Reason, path +
                                ": 3 diameters of up to 70000 rows are more than the graphs "
                                "take (200000 points)");
  EXPECT_EQ(graphs.pltSkin.LineCount(), 0);
}

TEST(AddLayersGraphPlot, NamesAndFillsEverySoilType) {
  TProjectTables tables;
  TGridTable& d = tables.D();
  d.SetRowCount(9);
  for (int row = 0; row < 9; ++row) {
    d.Cells(kLayerSoilType, row).SetAsInteger(row + 1);
    d.Cells(kLayerDepth, row).SetAsFloat(5.0L * (row + 1));
  }
  TGraphPlot graph;
  AddLayersGraphPlot(graph, d);  // no curve: nothing to lay beside
  EXPECT_EQ(graph.LayerLineCount(), 0);
  graph.SetLineCount(1);
  graph.SetPointCount(1);
  AddLayersGraphPlot(graph, d);
  ASSERT_EQ(graph.LayerLineCount(), 9);
  const std::pair<const char*, int> expected[] = {
      {"LAYER 1 SAND ", 7}, {"LAYER 2 CLAY ", 1}, {"LAYER 3 SHALE ", 8},
      {"LAYER 4 ROCK ", 9}, {"LAYER 5 GW ", 12},  {"LAYER 6 WEAK ROCK ", 10},
      {"LAYER 7 ROCK ", 9}, {"LAYER 8 GW ", 11},  {"LAYER 9 GRAVEL ", 12},
  };
  for (int i = 0; i < 9; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(graph.LayerLines(i).Name, expected[i].first);
    ASSERT_EQ(graph.LayerLines(i).Points.size(), 1u);
    EXPECT_EQ(graph.LayerPoints(i, 0),
              (TFloatPoint{static_cast<long double>(expected[i].second), 5.0L * (i + 1)}));
  }
}

TEST(ResultGraphList, TwelveGraphsByTheirCommandLineNames) {
  TResultGraphs graphs;
  EXPECT_EQ(ResultGraphList().size(), 12u);
  // Every name, menu item and graph appears once; the bound graphs are the
  // three that draw the upper and lower bound curves.
  std::set<std::string> names, captions;
  std::set<const TGraphPlot*> plots;
  std::string bounds;
  for (const TResultGraphEntry& g : ResultGraphList()) {
    EXPECT_TRUE(names.insert(g.name).second) << g.name;
    EXPECT_TRUE(captions.insert(g.menuCaption).second) << g.menuCaption;
    EXPECT_TRUE(plots.insert(&(graphs.*g.graph)).second) << g.name;
    EXPECT_EQ(&ResultGraphEntry(g.id), &g);
    if (g.needsBoundCurves) bounds += std::string(g.name) + " ";
  }
  EXPECT_EQ(bounds, "upper lower settlement-combined ");
  EXPECT_EQ(&(graphs.*ResultGraphEntry(TResultGraph::CombinedFactored).graph), &graphs.pltCombineD);
  EXPECT_EQ(FindResultGraph(graphs, "skin"), &graphs.pltSkin);
  EXPECT_EQ(FindResultGraph(graphs, "combined-fs"), &graphs.pltCombineD);
  EXPECT_EQ(FindResultGraph(graphs, "settlement-combined"), &graphs.pltCombinedSettle);
  EXPECT_EQ(FindResultGraph(graphs, "load"), nullptr);
  EXPECT_EQ(graphs.pltSkin.XAxisCaption(), "Ultimate Skin Friction  (tons)");
  EXPECT_EQ(graphs.pltCombineD.Caption, "Axial Capacity vs Depth (w/Factor of Safety)");
}

}  // namespace
}  // namespace vardo
