// Tests of the graph model: curve lists and their defaults, legend names,
// the palette, unit labels and the clamp of the unit system.
#include "app/graphics/graph_plot.h"

#include <gtest/gtest.h>

namespace vardo {
namespace {

// A freshly built plot has no curves and no points, and its unit system is 1, which the label
// tests below map to tons, kips, lbs, ft and in.
TEST(GraphPlot, StartsWithTheStoredDefaults) {
  TGraphPlot plot;
  EXPECT_EQ(plot.CurveName, "Curve #");
  EXPECT_TRUE(plot.ShowLegend);
  EXPECT_FALSE(plot.ShowLayers);
  EXPECT_FALSE(plot.ShowWall);
  EXPECT_FALSE(plot.ShowThree);
  EXPECT_TRUE(plot.ShowFontWidth);
  EXPECT_EQ(plot.WallLineCount, 0);
  EXPECT_EQ(plot.Markers, 1);
  EXPECT_EQ(plot.SizeFont, 10);
  EXPECT_EQ(plot.LegendFont, 11);
  EXPECT_EQ(plot.WidthLine, 1);
  EXPECT_EQ(plot.Units(), 1);
  EXPECT_TRUE(plot.XOnTop);
  EXPECT_TRUE(plot.LimitActive);
  EXPECT_EQ(plot.LineCount(), 0);
  EXPECT_EQ(plot.PointCount(), 0);
}

TEST(GraphPlot, UnitsAreClampedToTheThreeSystems) {
  // Each pair is {value passed to SetUnits, value Units reads back}: anything above 3 becomes 3
  // and anything below 1 becomes 1, so 7 gives 3 and -5 gives 1.
  const int cases[][2] = {{7, 3}, {3, 3}, {2, 2}, {1, 1}, {0, 1}, {-5, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c[0]);
    TGraphPlot plot;
    plot.SetUnits(c[0]);
    EXPECT_EQ(plot.Units(), c[1]);
  }
}

TEST(GraphPlot, NewCurvesTakeTheirNumberAndTheFirstCurvesPointCount) {
  TGraphPlot plot;
  plot.SetLineCount(2);
  plot.SetPointCount(3);
  plot.Points(0, 2) = {5, 6};
  plot.Points(1, 1) = {7, 8};
  // Growing the list from 2 to 4 curves gives each new curve its 1-based number as Value (index 3
  // gets 4) and as many zeroed points as curve 0 holds.
  plot.SetLineCount(4);
  ASSERT_EQ(plot.LineCount(), 4);
  EXPECT_EQ(plot.Lines(3).Value, 4);
  EXPECT_EQ(plot.Lines(3).Points.size(), 3u);
  EXPECT_EQ(plot.Points(3, 2), (TFloatPoint{0, 0}));
  EXPECT_EQ(plot.Points(0, 2), (TFloatPoint{5, 6}));  // old points kept
  plot.SetPointCount(2);                              // trailing points removed from every curve
  EXPECT_EQ(plot.PointCount(), 2);
  EXPECT_EQ(plot.Lines(3).Points.size(), 2u);
  EXPECT_EQ(plot.Points(1, 1), (TFloatPoint{7, 8}));
  // After the list is emptied, PointCount reports 0 because there is no first curve to count, and
  // Lines checks its index, so index 0 throws.
  plot.SetLineCount(-1);  // below 0 counts as 0
  EXPECT_EQ(plot.LineCount(), 0);
  EXPECT_EQ(plot.PointCount(), 0);
  EXPECT_THROW(plot.Lines(0), std::out_of_range);
}

TEST(GraphPlot, LayerLinesAreAListOfTheirOwn) {
  TGraphPlot plot;
  plot.SetLineCount(1);
  // The layer lines are counted apart from the curves, so setting three of them leaves LineCount
  // at 1.
  plot.SetLayerLineCount(3);
  plot.SetLayerPointCount(1);
  plot.LayerPoints(2, 0) = {7, 30};
  EXPECT_EQ(plot.LayerLineCount(), 3);
  EXPECT_EQ(plot.LineCount(), 1);
  EXPECT_EQ(plot.LayerLines(2).Points.front(), (TFloatPoint{7, 30}));
}

// A curve's own Name comes first, then the LegendNames entry at the same index if there is one,
// then CurveName followed by Value in general form: "Curve #" with Value 3 gives "Curve #3".
TEST(GraphPlot, LineNameIsTheNameThenTheLegendNameThenTheDefault) {
  TGraphPlot plot;
  plot.SetLineCount(3);
  plot.Lines(0).Name = "Dia=3 ft";
  plot.LegendNames = {"first", "second"};
  EXPECT_EQ(plot.GetLineName(0), "Dia=3 ft");
  EXPECT_EQ(plot.GetLineName(1), "second");
  EXPECT_EQ(plot.GetLineName(2), "Curve #3");
  plot.LegendNames.clear();
  EXPECT_EQ(plot.GetLineName(1), "Curve #2");
  plot.Lines(1).Value = 2.5;
  plot.CurveName = "Run ";
  EXPECT_EQ(plot.GetLineName(1), "Run 2.5");
}

TEST(GraphPlot, OnlyTheFirstTwentyCurvesStartActive) {
  TGraphPlot plot;
  plot.SetLineCount(25);
  plot.Lines(3).Active = false;  // opening makes every curve active again
  // With LimitActive set, indices 0 to 19 come out active, curve 3 included, and index 20 stays
  // inactive, so LegendItems lists 20 indices. With LimitActive cleared, all 25 are listed.
  plot.ActivateCurves();
  auto items = plot.LegendItems();
  ASSERT_EQ(items.size(), 20u);
  EXPECT_EQ(items.front(), 0);
  EXPECT_EQ(items.back(), 19);
  EXPECT_FALSE(plot.Lines(20).Active);
  plot.LimitActive = false;
  plot.ActivateCurves();
  EXPECT_EQ(plot.LegendItems().size(), 25u);
}

// The palette has 17 entries indexed modulo 17, so index 17 gives entry 0 and index 20 gives entry
// 3.
TEST(GraphPlot, PaletteRepeatsEverySeventeenPositions) {
  EXPECT_EQ(PaletteColor(0), (TColor{0, 0, 0}));
  EXPECT_EQ(PaletteColor(1), (TColor{0, 0, 255}));
  EXPECT_EQ(PaletteColor(3), (TColor{0, 128, 0}));
  EXPECT_EQ(PaletteColor(16), (TColor{0, 255, 255}));
  EXPECT_EQ(PaletteColor(17), PaletteColor(0));
  EXPECT_EQ(PaletteColor(20), PaletteColor(3));
}

TEST(UnitLabels, ReplaceOneKindOfForceAndOneKindOfLength) {
  struct Case {
    const char* tag;
    int system;
    const char* label;
  };
  const Case cases[] = {
      {"F2", 1, "tons"},
      {"F2", 2, "kN"},
      {"F1", 1, "kips"},
      {"F", 1, "lbs"},
      {"F", 2, "kN"},
      {"L2", 1, "ft"},
      {"L2", 2, "m"},
      {"L1", 1, "in"},
      {"L1", 2, "mm"},
      {"L", 1, "in"},
      {"L", 2, "m"},
      {"F2/L2^2", 1, "tons/ft^2"},
      // Only the first kind found is replaced: F2 wins, the bare F stays.
      {"F2/F", 1, "tons/F"},
      {"L2-L", 2, "m-L"},
      {"F2", 3, "F2"},
      {"", 1, ""},
  };
  // System 3 has no label for any of these tags, so the tag comes back unchanged, and an empty tag
  // gives an empty label.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.tag) + " in system " + std::to_string(c.system));
    EXPECT_EQ(UnitLabel(c.tag, c.system), c.label);
  }
}

TEST(UnitLabels, AxisCaptionAddsTheUnitInBrackets) {
  // The unit goes in brackets after one space, even when the caption already ends in a space,
  // hence the doubled spaces. An empty unit tag leaves the caption as given.
  EXPECT_EQ(AxisCaption("Ultimate Skin Friction ", "F2", 1), "Ultimate Skin Friction  (tons)");
  EXPECT_EQ(AxisCaption("Settlement ", "L", 2), "Settlement  (m)");
  EXPECT_EQ(AxisCaption("Depth", "", 1), "Depth");
  TGraphPlot plot;
  plot.YCaption = "Depth ";
  plot.YUnits = "L2";
  plot.SetUnits(2);
  EXPECT_EQ(plot.YAxisCaption(), "Depth  (m)");
}

// The number keeps at most the given count of significant digits with trailing zeros dropped, so
// the rounding error in 0.1 + 0.2 disappears at 4 digits. Exponents are written as "E" plus the
// bare exponent, so 12346 gives 1.235E4, and -0 prints as 0.
TEST(GeneralNumbers, ShortestFormWithTheProgramsExponent) {
  struct Case {
    long double v;
    int digits;
    const char* text;
  };
  const Case cases[] = {
      {1300, 4, "1300"},     {0.1L + 0.2L, 4, "0.3"}, {-0.01L, 4, "-0.01"},         {1.5e-5L, 4, "1.5E-5"},
      {12346, 4, "1.235E4"}, {-0.0L, 4, "0"},         {0.9L + 0.152L, 15, "1.052"}, {3.5, 15, "3.5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(GeneralNumber(c.v, c.digits), c.text);
  }
}

}  // namespace
}  // namespace vardo
