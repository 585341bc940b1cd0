// Tests of the geometry of a drawn graph: axis ranges, ticks, the mapping
// between values and pixels, surface layouts, markers, the legend box and
// the soil-layer strip. Expected pixels are worked out by hand from the
// layout rules in the comments.
#include "app/graphics/plot_geometry.h"

#include <gtest/gtest.h>

namespace vardo {
namespace {

// A graph with one curve through the given points.
TGraphPlot OneCurve(std::vector<TFloatPoint> points) {
  TGraphPlot plot;
  plot.SetLineCount(1);
  plot.Lines(0).Points = std::move(points);
  return plot;
}

TEST(ComputeRange, RoundsEachAxisOutwardsAndAlwaysHoldsZero) {
  struct Case {
    const char* name;
    std::vector<TFloatPoint> points;
    TAxisRange range;
  };
  const Case cases[] = {
      // Both extents empty: -0.01..0.01, step 0.001 (log10 0.02 = -1.70).
      {"all zero", {{0, 0}, {0, 0}}, {-0.01L, 0.01L, -0.01L, 0.01L}},
      // y -3.7..0: log10 3.7 = 0.57 above log10 3, step 1; max 0 stays 0.
      {"all negative", {{-0.5L, -0.5L}, {-3.7L, -3.7L}}, {-4, 0, -4, 0}},
      // 0..1234: log10 = 3.09, leading digits below 3, step 100.
      {"0..1234", {{1234, 1234}}, {0, 1300, 0, 1300}},
      // 0..4567: log10 = 3.66, step 1000.
      {"0..4567", {{4567, 4567}}, {0, 5000, 0, 5000}},
      // -0.2..35: log10 35.2 = 1.55, step 10.
      {"-0.2..35", {{-0.2L, -0.2L}, {35, 35}}, {-10, 40, -10, 40}},
      // A point far from 0 still draws 0 into the range: 0..60 depth, step 10.
      {"depths", {{12.5L, 11}, {20, 60}}, {0, 20, 0, 60}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TAxisRange r;
    ASSERT_TRUE(ComputeRange(OneCurve(c.points), r));
    EXPECT_NEAR(static_cast<double>(r.XMin), static_cast<double>(c.range.XMin), 1e-12);
    EXPECT_NEAR(static_cast<double>(r.XMax), static_cast<double>(c.range.XMax), 1e-12);
    EXPECT_NEAR(static_cast<double>(r.YMin), static_cast<double>(c.range.YMin), 1e-12);
    EXPECT_NEAR(static_cast<double>(r.YMax), static_cast<double>(c.range.YMax), 1e-12);
  }
}

TEST(ComputeRange, TakesInactiveCurvesAndEmptyGraphs) {
  TGraphPlot plot = OneCurve({{1, 1}});
  plot.SetLineCount(2);
  plot.Lines(1).Points = {{250, 5}};
  plot.Lines(1).Active = false;
  TAxisRange r;
  ASSERT_TRUE(ComputeRange(plot, r));
  EXPECT_EQ(r.XMax, 250);  // 0..250 of the inactive curve: log10 = 2.40, step 10
  TGraphPlot empty;
  ASSERT_TRUE(ComputeRange(empty, r));
  EXPECT_NEAR(static_cast<double>(r.YMax), 0.01, 1e-15);
}

TEST(ComputeRange, RefusesARangeItCannotStep) {
  TAxisRange r{1, 2, 3, 4};
  const long double inf = std::numeric_limits<long double>::infinity();
  EXPECT_FALSE(ComputeRange(OneCurve({{0, inf}}), r));
  EXPECT_FALSE(ComputeRange(OneCurve({{std::numeric_limits<long double>::quiet_NaN(), 1}}), r));
  EXPECT_EQ(r, (TAxisRange{1, 2, 3, 4}));  // left alone
}

TEST(SetupTicks, StepsOfOneTwoOrFiveTimesAPowerOfTen) {
  struct Case {
    long double min, max;
    int pixels;  // plot width and height; fh 14, so n = pixels div 84
    long double major;
    int first, last;
  };
  const Case cases[] = {
      // n = 7: raw 185.7, g 100, d 1: major 100, minor 20, ticks 0..65.
      {0, 1300, 600, 100, 0, 65},
      // n = 3: raw 1.33, major 1, minor 0.2, ticks -20..0.
      {-4, 0, 300, 1, -20, 0},
      // n = 2: raw 2500, g 1000, d 2: major 2000, minor 400, ticks 0..12.
      {0, 5000, 200, 2000, 0, 12},
      // n = 7: raw 7.14, d 7: major 5, minor 1, ticks -10..40.
      {-10, 40, 600, 5, -10, 40},
      // n = 1: raw 0.9, g 0.1, d 9: major 1, minor 0.2, ticks 0..4.
      {0, 0.9L, 90, 1, 0, 4},
      // A zoomed view away from 0: n = 7, raw 1.43, major 1; the count
      // down from 0 stops at once (index 1), the count up at 150.
      {20, 30, 600, 1, 1, 150},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<double>(c.min)) + ".." +
                 std::to_string(static_cast<double>(c.max)));
    const TTicks t = SetupTicks({c.min, c.max, c.min, c.max}, {0, 0, c.pixels, c.pixels}, 14);
    ASSERT_TRUE(t.Present);
    EXPECT_NEAR(static_cast<double>(t.X.Major), static_cast<double>(c.major), 1e-12);
    EXPECT_NEAR(static_cast<double>(t.X.Minor), static_cast<double>(c.major / 5), 1e-12);
    EXPECT_EQ(t.X.First, c.first);
    EXPECT_EQ(t.X.Last, c.last);
    EXPECT_EQ(t.Y.First, c.first);
    EXPECT_EQ(t.Y.Last, c.last);
  }
  // A view of negative values only: the upward count stops at -1.
  const TTicks below = SetupTicks({-30, -20, -30, -20}, {0, 0, 600, 600}, 14);
  EXPECT_EQ(below.X.Last, -1);
  EXPECT_EQ(below.X.First, -150);
}

TEST(SetupTicks, NoTicksOnAPlotNarrowerThanSixTextHeights) {
  EXPECT_FALSE(SetupTicks({0, 10, 0, 10}, {0, 0, 83, 600}, 14).Present);
  EXPECT_FALSE(SetupTicks({0, 10, 0, 10}, {0, 0, 600, 83}, 14).Present);
  EXPECT_TRUE(SetupTicks({0, 10, 0, 10}, {0, 0, 84, 84}, 14).Present);
}

TEST(ValueToPixel, MapsOntoThePlotAndBack) {
  const TAxisRange view{0, 1300, 0, 60};
  const TPixelRect plot{100, 50, 700, 450};
  // x 650 is half of 1300: 100 + 300. y 15 is a quarter of 60: 100 rows.
  EXPECT_EQ(ValueToPixel(view, plot, true, 650, 15), (TPixel{400, 150}));
  EXPECT_EQ(ValueToPixel(view, plot, false, 650, 15), (TPixel{400, 350}));
  EXPECT_EQ(ValueToPixel(view, plot, true, 0, 0), (TPixel{100, 50}));
  EXPECT_EQ(ValueToPixel(view, plot, true, 1300, 60), (TPixel{700, 450}));
  // Halves go to the even pixel: 2.5 -> 2, 3.5 -> 4 columns.
  const TPixelRect small{0, 0, 4, 4};
  EXPECT_EQ(ValueToPixel({0, 8, 0, 8}, small, true, 5, 7).X, 2);
  EXPECT_EQ(ValueToPixel({0, 8, 0, 8}, small, true, 7, 7).X, 4);
  for (bool onTop : {true, false}) {
    SCOPED_TRACE(onTop);
    const TFloatPoint v = PixelToValue(view, plot, onTop, 400, onTop ? 150 : 350);
    EXPECT_NEAR(static_cast<double>(v.X), 650, 1e-12);
    EXPECT_NEAR(static_cast<double>(v.Y), 15, 1e-12);
  }
  EXPECT_EQ(PixelToValue(view, plot, true, 99, 150), (TFloatPoint{0, 0}));
  EXPECT_EQ(PixelToValue(view, plot, true, 701, 150), (TFloatPoint{0, 0}));
  // A value far outside a zoomed view stays a finite pixel off the plot.
  EXPECT_LT(ValueToPixel(view, plot, true, -1e30L, 0).X, -1000000);
}

TEST(Layout, RectanglesOfWindowPrinterPageAndImage) {
  // 96 pixels per inch, text 14 pixels: fh 14, ppx/8 = 12, fh/8 = 1,
  // ppx/4 = 24, fh/2 = 7.
  TGraphPlot plot;
  const TPixelRect client{0, 0, 800, 600};
  struct Case {
    const char* name;
    TSurface surface;
    bool xOnTop, title, titleOnTop, layers;
    TPixelRect plot;
    TPixelRect strip;
  };
  const Case cases[] = {
      {"window", TSurface::Window, true, false, true, false, {41, 41, 769, 569}, {}},
      {"printer", TSurface::Printer, true, false, true, false, {41, 41, 800, 600}, {}},
      {"image", TSurface::Bitmap, true, false, true, false, {41, 41, 769, 569}, {}},
      // x axis below: top fh/2 + ppy/4 = 31, bottom 600 - 28 - 12 - 1 = 559.
      {"window, x below", TSurface::Window, false, false, true, false, {41, 31, 769, 559}, {}},
      {"printer, x below", TSurface::Printer, false, false, true, false, {41, 0, 800, 559}, {}},
      // A title on top: fh/8 + fh = 15 on the window and in an image (where
      // it would otherwise run into the x caption), ppy/4 = 24 on paper.
      {"window, title", TSurface::Window, true, true, true, false, {41, 56, 769, 569}, {}},
      {"printer, title", TSurface::Printer, true, true, true, false, {41, 65, 800, 600}, {}},
      {"image, title", TSurface::Bitmap, true, true, true, false, {41, 56, 769, 569}, {}},
      {"window, title below", TSurface::Window, true, true, false, false, {41, 41, 769, 555}, {}},
      {"printer, title below", TSurface::Printer, true, true, false, false, {41, 41, 800, 552}, {}},
      // Layer strip: the plot gives up ppx (window, paper) or ppx/2 (image);
      // the strip starts ppx/5 = 19 right of the new plot edge.
      {"window, layers", TSurface::Window, true, false, true, true, {41, 41, 673, 569}, {692, 41, 769, 569}},
      {"printer, layers",
       TSurface::Printer,
       true,
       false,
       true,
       true,
       {41, 41, 704, 600},
       {723, 41, 800, 600}},
      {"image, layers", TSurface::Bitmap, true, false, true, true, {41, 41, 721, 569}, {740, 41, 769, 569}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    plot.XOnTop = c.xOnTop;
    plot.Title = c.title ? "Pier 3" : "";
    plot.TitleOnTop = c.titleOnTop;
    plot.ShowLayers = c.layers;
    const TPlotLayout l = LayoutPlot(plot, c.surface, client, 96, 96, 14);
    EXPECT_EQ(l.Plot, c.plot);
    EXPECT_EQ(l.HasStrip, c.layers);
    if (c.layers) {
      EXPECT_EQ(l.Strip, c.strip);
    }
    EXPECT_EQ(l.LegendBox, c.surface != TSurface::Window);
    EXPECT_EQ(l.Fh, 14);
  }
}

TEST(Layout, TextHeightFollowsSizeFontAndPixelsPerInch) {
  EXPECT_EQ(SurfaceFontHeight(96), 14);
  EXPECT_EQ(SurfaceFontHeight(300), 44);  // 14 * 300 / 96 = 43.75
  EXPECT_EQ(FontPixelHeight(14, 15), 21);
  EXPECT_EQ(FontPixelHeight(-14, 25), 35);
  TGraphPlot plot;
  plot.SizeFont = 20;
  // fh 28: left 56 + 12 + 3 = 71.
  EXPECT_EQ(LayoutPlot(plot, TSurface::Window, {0, 0, 800, 600}, 96, 96, 14).Plot.Left, 71);
}

TEST(Layout, PrinterClientKeepsTheMarginsOrTheUnprintableBorder) {
  // Letter paper at 600 pixels per inch, 1/6 inch unprintable on each side,
  // one-inch margins: 600 pixels, measured from the printable area's corner.
  TPrinterPage page;
  page.PaperWidth = 5100;
  page.PaperHeight = 6600;
  page.OffsetLeft = page.OffsetTop = page.OffsetRight = page.OffsetBottom = 100;
  EXPECT_EQ(PrinterClient(page, 600, 600), (TPixelRect{500, 500, 4400, 5900}));
  page.MarginLeft = 100;    // 60 pixels: less than the border, so 100
  page.MarginBottom = 500;  // 300 pixels
  EXPECT_EQ(PrinterClient(page, 600, 600), (TPixelRect{0, 500, 4400, 6200}));
}

TEST(Layout, ASurfaceUnderOneInchShowsOnlyWhite) {
  TGraphPlot plot;
  EXPECT_FALSE(CanDraw(LayoutPlot(plot, TSurface::Window, {0, 0, 95, 400}, 96, 96, 14)));
  EXPECT_FALSE(CanDraw(LayoutPlot(plot, TSurface::Bitmap, {0, 0, 400, 71}, 72, 72, 10)));
  EXPECT_TRUE(CanDraw(LayoutPlot(plot, TSurface::Bitmap, {0, 0, 72, 72}, 72, 72, 10)));
}

TEST(Curves, PenWidthGrowsWithResolutionAndWidthLine) {
  TGraphPlot plot;
  EXPECT_EQ(CurvePenWidth(plot, 96), 1);
  EXPECT_EQ(CurvePenWidth(plot, 450), 3);  // nearest(1.5) = 2
  plot.WidthLine = 2;
  EXPECT_EQ(CurvePenWidth(plot, 600), 6);
}

TEST(Curves, AnActiveHiddenCurveKeepsItsColourSlot) {
  TGraphPlot plot;
  plot.SetLineCount(4);
  plot.SetPointCount(2);
  plot.Lines(1).Shown = false;   // active, hidden: keeps position 1
  plot.Lines(2).Active = false;  // inactive: no position
  const auto styles = CurveStyles(plot);
  ASSERT_EQ(styles.size(), 4u);
  const int positions[] = {0, 1, -1, 2};
  const bool drawn[] = {true, false, false, true};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(styles[static_cast<std::size_t>(i)].Position, positions[i]);
    EXPECT_EQ(styles[static_cast<std::size_t>(i)].Drawn, drawn[i]);
  }
}

TEST(Curves, CurveZeroWithOnePointDrawsNoCurveAtAll) {
  TGraphPlot plot;
  plot.SetLineCount(2);
  plot.SetPointCount(1);
  plot.Lines(1).Points.resize(50);
  EXPECT_TRUE(CurveStyles(plot).empty());
  EXPECT_TRUE(CurveStyles(TGraphPlot{}).empty());
}

TEST(Markers, EveryMthPointFromTheFirst) {
  std::vector<int> marked;
  for (int j = 0; j < 10; ++j)
    if (HasMarker(j, 3)) marked.push_back(j);
  EXPECT_EQ(marked, (std::vector<int>{0, 3, 6, 9}));
  for (int j = 0; j < 10; ++j) EXPECT_FALSE(HasMarker(j, 0));
  EXPECT_TRUE(HasMarker(7, 1));
}

TEST(Markers, ShapesByCurve) {
  // Radius 10 at 320 pixels per inch. Triangle: angles pi, 5pi/3, 7pi/3:
  // sin 5pi/3 * 10 = -8.66 -> -9, cos 5pi/3 * 10 = 5.
  EXPECT_EQ(MarkerVertices(100, 100, 0, 320, 320),
            (std::vector<TPixel>{{100, 110}, {91, 95}, {109, 95}, {100, 110}}));
  // Square: corners at pi/4 + k pi/2, 7.07 -> 7.
  EXPECT_EQ(MarkerVertices(100, 100, 1, 320, 320),
            (std::vector<TPixel>{{107, 93}, {107, 107}, {93, 107}, {93, 93}, {107, 93}}));
  // Curve 2: a triangle with a corner at the top (3 corners, closed).
  EXPECT_EQ(MarkerVertices(100, 100, 2, 320, 320),
            (std::vector<TPixel>{{100, 90}, {109, 105}, {91, 105}, {100, 90}}));
  // Curve 5: a hexagon, 7 vertices, the radius across follows ppx alone.
  const auto hexagon = MarkerVertices(0, 0, 5, 640, 320);
  ASSERT_EQ(hexagon.size(), 7u);
  EXPECT_EQ(hexagon[0], (TPixel{0, -10}));
  EXPECT_EQ(hexagon[1], (TPixel{17, -5}));  // sin 60 deg * 20 = 17.3
  EXPECT_EQ(hexagon[6], hexagon[0]);
}

TEST(Legend, BoxInTheBottomRightCornerForShownActiveCurves) {
  TGraphPlot plot;
  plot.SetLineCount(4);
  plot.Lines(0).Name = "Dia=3 ft";
  plot.Lines(1).Name = "Dia=3.5 ft";
  plot.Lines(1).Shown = false;
  plot.Lines(2).Name = "Dia=4 ft";
  plot.Lines(3).Name = "Dia=4.5 ft";
  plot.Lines(3).Active = false;
  const TPlotLayout l = LayoutPlot(plot, TSurface::Bitmap, {0, 0, 800, 600}, 96, 96, 14);
  auto width = [](const std::string& s) { return 10 * static_cast<int>(s.size()); };
  const TLegendBox legend = LayoutLegend(plot, l, width, 16);
  ASSERT_EQ(legend.Entries.size(), 2u);
  // w = 80 ("Dia=4 ft" and "Dia=3 ft"), left = 769 - 80 - 18 = 671;
  // top = 569 - (3 + 16) * 2 - 3 = 528.
  EXPECT_EQ(legend.Box, (TPixelRect{671, 528, 769, 569}));
  EXPECT_EQ(legend.Entries[0].Position, 0);
  EXPECT_EQ(legend.Entries[0].Text, "Dia=3 ft");
  EXPECT_EQ(legend.Entries[0].TextAt, (TPixel{683, 531}));
  EXPECT_EQ(legend.Entries[0].Marker, (TPixel{677, 539}));
  EXPECT_EQ(legend.Entries[1].Position, 2);  // the hidden curve keeps position 1
  EXPECT_EQ(legend.Entries[1].TextAt, (TPixel{683, 550}));
}

TEST(Legend, PlacedWhereItHidesNoCurveOrBesideThePlot) {
  // An image of 800 x 600 at 96 ppi: plot 41..769 x 41..569 (with layers
  // 41..721, strip 740..769); values 0..100 on both axes, depth downwards.
  // The legend is 100 x 50; the corners, in the order tried:
  // bottom right 669..769 x 519..569, top right 669..769 x 41..91,
  // bottom left 41..141 x 519..569, top left 41..141 x 41..91.
  struct Case {
    const char* name;
    std::vector<std::vector<TFloatPoint>> curves;
    bool layers;
    TPixelRect box;
    int plotRight;
  };
  const std::vector<TFloatPoint> down{{0, 0}, {100, 100}};     // capacity growing with depth
  const std::vector<TFloatPoint> up{{0, 100}, {100, 0}};       // the other diagonal
  const std::vector<TFloatPoint> right{{100, 0}, {100, 100}};  // along the right edge
  const Case cases[] = {
      // The curve ends in the bottom-right corner: at x 669..769 it lies at
      // rows 496..569, below the top-right corner.
      {"capacity curve", {down}, false, {669, 41, 769, 91}, 769},
      {"along the right edge", {right}, false, {41, 519, 141, 569}, 769},
      // Both diagonals reach every corner: the plot gives up 100 + 96/16 = 106.
      {"every corner taken", {down, up}, false, {669, 41, 769, 91}, 663},
      {"every corner taken, with layers", {down, up}, true, {669, 41, 769, 91}, 615},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TGraphPlot plot;
    plot.SetLineCount(static_cast<int>(c.curves.size()));
    for (std::size_t i = 0; i < c.curves.size(); ++i) plot.Lines(static_cast<int>(i)).Points = c.curves[i];
    plot.ShowLayers = c.layers;
    TPlotLayout l = LayoutPlot(plot, TSurface::Bitmap, {0, 0, 800, 600}, 96, 96, 14);
    const TPixelRect strip = l.Strip;
    const TPixelRect box = PlaceLegend(plot, {0, 100, 0, 100}, l, 100, 50);
    EXPECT_EQ(box, c.box);
    EXPECT_EQ(l.Plot.Right, c.plotRight);
    EXPECT_FALSE(CurvesCross(plot, {0, 100, 0, 100}, l, box));
    if (c.layers) {  // the strip moves left with the plot, keeping its width
      EXPECT_EQ(l.Strip.Right, strip.Right - 106);
      EXPECT_EQ(l.Strip.Width(), strip.Width());
      EXPECT_LT(l.Strip.Right, box.Left);
    }
  }
}

TEST(Legend, AHiddenCurveLeavesItsCornerFree) {
  TGraphPlot plot;
  plot.SetLineCount(2);
  plot.Lines(0).Points = {{0, 0}, {100, 100}};
  plot.Lines(1).Points = {{0, 100}, {100, 0}};
  plot.Lines(1).Shown = false;
  TPlotLayout l = LayoutPlot(plot, TSurface::Bitmap, {0, 0, 800, 600}, 96, 96, 14);
  EXPECT_EQ(PlaceLegend(plot, {0, 100, 0, 100}, l, 100, 50), (TPixelRect{669, 41, 769, 91}));
  EXPECT_EQ(l.Plot.Right, 769);
  // A curve passing 4 pixels beside the box meets it by its markers
  // (radius 96/32 = 3) and pen, but not without markers.
  TGraphPlot near;
  near.SetLineCount(1);
  near.Lines(0).Points = {{0, 0}, {0, 100}};  // the left edge, column 41
  near.Markers = 1;
  const TPixelRect box{45, 100, 100, 150};
  EXPECT_TRUE(CurvesCross(near, {0, 100, 0, 100}, l, box));
  near.Markers = 0;
  EXPECT_FALSE(CurvesCross(near, {0, 100, 0, 100}, l, box));
}

TEST(Legend, MovingTheBoxMovesItsEntries) {
  TGraphPlot plot;
  plot.SetLineCount(1);
  plot.Lines(0).Name = "Dia=3 ft";
  const TPlotLayout l = LayoutPlot(plot, TSurface::Bitmap, {0, 0, 800, 600}, 96, 96, 14);
  TLegendBox legend = LayoutLegend(
      plot, l, [](const std::string&) { return 80; }, 16);
  const TLegendEntry before = legend.Entries[0];
  MoveLegend(legend, 41, 41);
  EXPECT_EQ(legend.Box.Left, 41);
  EXPECT_EQ(legend.Box.Top, 41);
  EXPECT_EQ(legend.Entries[0].TextAt.X - legend.Box.Left, 12);  // ppx / 8 from the box's edge
  EXPECT_EQ(legend.Entries[0].Marker.Y - before.Marker.Y, 41 - (569 - 19 - 3));
}

TEST(TickLabels, DepthsReadUprightLeftOfThePlotAndWithinItsHeight) {
  // Window 800 x 600 at 96 ppi, fh 14: plot 41..769 x 41..569 (528 rows).
  // Depths 0..60: ny = 528 div 84 = 6, raw 10, major 10: labels 0, 10 .. 60.
  TGraphPlot plot;
  TPlotLayout l = LayoutPlot(plot, TSurface::Window, {0, 0, 800, 600}, 96, 96, 14);
  auto width = [](const std::string& s) { return 7 * static_cast<int>(s.size()); };
  const auto labels = YTickLabels(plot, {0, 10, 0, 60}, l, width, 16);
  ASSERT_EQ(labels.size(), 7u);
  EXPECT_EQ(labels[0].Text, "0");
  // "0" at row 41 would reach 8 rows above the plot, among the x labels: it
  // starts at the plot's top instead; right-aligned 3 pixels left of it.
  EXPECT_EQ(labels[0].At, (TPixel{41 - 3 - 7, 41}));
  EXPECT_EQ(labels[3].Text, "30");
  EXPECT_EQ(labels[3].At, (TPixel{41 - 3 - 14, 305 - 8}));  // 30 ft at row 41 + 264
  EXPECT_EQ(labels[6].At.Y, 569 - 16);                      // 60 ft ends at the bottom edge
  // Labels wider than the text height push the plot right: over 0..1300
  // the labels step by 200 and "1200" is 28 wide, 14 more than the room of
  // a label read sideways.
  FitYLabels(l, plot, {0, 10, 0, 1300}, width);
  EXPECT_EQ(l.Plot.Left, 41 + 14);
  const int left = l.Plot.Left;
  FitYLabels(l, plot, {0, 10, 0, 60}, width);  // "60" fits the old room
  EXPECT_EQ(l.Plot.Left, left);
}

// Fills the layer strip of a plot with one point per layer: {soil type,
// bottom depth}, top layer first.
void ShowLayers(TGraphPlot& plot, std::initializer_list<TFloatPoint> layers) {
  plot.ShowLayers = true;
  plot.SetLayerLineCount(static_cast<int>(layers.size()));
  plot.SetLayerPointCount(1);
  int i = 0;
  for (const TFloatPoint& layer : layers) plot.LayerPoints(i++, 0) = layer;
}

TEST(LayerStrip, BandsFromLayerToLayerClippedAtThePlotBottom) {
  TGraphPlot plot;
  ShowLayers(plot, {{2, 10}, {7, 30}, {1, 50}});
  plot.LayerLines(0).Name = "LAYER 1 CLAY ";
  const TPlotLayout l = LayoutPlot(plot, TSurface::Window, {0, 0, 800, 600}, 96, 96, 14);
  // Plot rows 41..569 (528 rows) for depths 0..40: 10 ft -> 41 + 132 = 173,
  // 30 ft -> 437, 50 ft -> 701, beyond the bottom.
  auto width = [](const std::string& s) { return 5 * static_cast<int>(s.size()); };
  const auto bands = LayoutLayers(plot, l, {0, 10, 0, 40}, width, 12);
  ASSERT_EQ(bands.size(), 3u);
  EXPECT_EQ(bands[0].Fill, 2);
  EXPECT_EQ(bands[0].Left, 692);
  EXPECT_EQ(bands[0].Right, 672 + 96);
  EXPECT_EQ(bands[0].Top, 41);
  EXPECT_EQ(bands[0].Bottom, 174);  // one row further: bands overlap on the boundary
  EXPECT_EQ(bands[1].Top, 173);
  EXPECT_EQ(bands[1].Bottom, 438);
  EXPECT_EQ(bands[2].Top, 437);
  EXPECT_EQ(bands[2].Bottom, 569);  // the last layer, clipped at the plot bottom
  // Label centred: strip 692..769 (77 wide), text 65 wide -> 692 + 6;
  // rows 41..173, text 12 high -> 41 + 60.
  ASSERT_EQ(bands[0].Label.size(), 1u);
  EXPECT_EQ(bands[0].Label[0].Text, "LAYER 1 CLAY ");
  EXPECT_EQ(bands[0].Label[0].At, (TPixel{698, 101}));
  EXPECT_EQ(bands[1].Name, "Curve #2");
  // Wider than the strip: two lines, each centred; 6 pixels a letter makes
  // "LAYER 1 CLAY " 78 wide. "LAYER 1" is 42 wide -> 692 + 17; "CLAY" 24 ->
  // 692 + 26; two lines of 12 in rows 41..173 -> 41 + 54.
  auto wide = [](const std::string& s) { return 6 * static_cast<int>(s.size()); };
  const auto two = LayoutLayers(plot, l, {0, 10, 0, 40}, wide, 12);
  ASSERT_EQ(two[0].Label.size(), 2u);
  EXPECT_EQ(two[0].Label[0].Text, "LAYER 1");
  EXPECT_EQ(two[0].Label[0].At, (TPixel{709, 95}));
  EXPECT_EQ(two[0].Label[1].Text, "CLAY");
  EXPECT_EQ(two[0].Label[1].At, (TPixel{718, 107}));
  // The last layer runs past the plot bottom: its label is centred in the
  // rows shown, 437..569 -> 437 + (132 - 12) / 2, not in 437..701.
  ASSERT_EQ(bands[2].Label.size(), 1u);
  EXPECT_EQ(bands[2].Label[0].At.Y, 497);
  // Trailing wall lines are left out: two without ShowWall, one with it.
  plot.WallLineCount = 1;
  EXPECT_EQ(LayoutLayers(plot, l, {0, 10, 0, 40}, width, 12).size(), 1u);
  plot.ShowWall = true;
  EXPECT_EQ(LayoutLayers(plot, l, {0, 10, 0, 40}, width, 12).size(), 2u);
}

TEST(LayerStrip, AZoomedViewKeepsTheLabelsOfTheLayersItCutInTheRowsShown) {
  TGraphPlot plot;
  ShowLayers(plot, {{2, 10}, {1, 50}});
  const TPlotLayout l = LayoutPlot(plot, TSurface::Window, {0, 0, 800, 600}, 96, 96, 14);
  auto width = [](const std::string& s) { return 5 * static_cast<int>(s.size()); };
  // Depths 20..30 on rows 41..569 (52.8 rows a foot): the first layer ends
  // above the view (10 ft -> 41 - 528 = -487), the second runs from above
  // the top to below the bottom (50 ft -> 41 + 3 * 528 = 1625). Its label is
  // centred in 41..569: 41 + (528 - 12) / 2 = 299.
  const auto bands = LayoutLayers(plot, l, {0, 10, 20, 30}, width, 12);
  ASSERT_EQ(bands.size(), 2u);
  ASSERT_EQ(bands[1].Label.size(), 1u);
  EXPECT_EQ(bands[1].Label[0].At.Y, 299);
  EXPECT_EQ(bands[1].Top, -487);
  EXPECT_EQ(bands[1].Bottom, 569);
}

TEST(LayerStrip, WidensForItsWidestLabelAtTheAxisText) {
  // Six pixels a letter; the labels split after the layer number, so the
  // widest line is "WEAK ROCK", 54 wide; with 96/16 = 6 to spare on each side
  // the strip wants 66. An image's strip is 769 - 740 = 29 wide: it grows by
  // 37 and the plot gives them up (721 -> 684). The window's 77 are enough.
  // On narrow clients the plot keeps an inch: 240 wide leaves a plot of
  // 41..161, 24 over the inch, so the strip grows by 24 only; 150 wide
  // leaves a plot under an inch, and nothing moves.
  struct Case {
    const char* name;
    TSurface surface;
    int clientWidth;
    bool wallLine;  // a trailing wall line with a long name, not a band
    TPixelRect plot, strip;
  };
  const Case cases[] = {
      {"image", TSurface::Bitmap, 800, false, {41, 41, 684, 569}, {703, 41, 769, 569}},
      {"image with a wall line", TSurface::Bitmap, 800, true, {41, 41, 684, 569}, {703, 41, 769, 569}},
      {"window", TSurface::Window, 800, false, {41, 41, 673, 569}, {692, 41, 769, 569}},
      {"narrow image", TSurface::Bitmap, 240, false, {41, 41, 137, 569}, {156, 41, 209, 569}},
      {"image under an inch", TSurface::Bitmap, 150, false, {41, 41, 71, 569}, {90, 41, 119, 569}},
  };
  auto width = [](const std::string& s) { return 6 * static_cast<int>(s.size()); };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TGraphPlot plot;
    ShowLayers(plot, {{1, 10}, {10, 30}, {7, 50}});
    plot.LayerLines(0).Name = "LAYER 1 CLAY ";
    plot.LayerLines(1).Name = "LAYER 2 WEAK ROCK ";
    plot.LayerLines(2).Name = "LAYER 3 SAND ";
    if (c.wallLine) {
      plot.SetLayerLineCount(4);
      plot.LayerLines(3).Name = "A WALL LINE NAMED AT GREAT LENGTH";
      plot.WallLineCount = 1;
      plot.ShowWall = true;
    }
    TPlotLayout l = LayoutPlot(plot, c.surface, {0, 0, c.clientWidth, 600}, 96, 96, 14);
    FitLayerStrip(l, plot, width);
    EXPECT_EQ(l.Plot, c.plot);
    EXPECT_EQ(l.Strip, c.strip);
    EXPECT_EQ(l.Strip.Left - l.Plot.Right, 96 / 5);  // the gap beside the plot stays
  }
}

TEST(LayerStrip, LabelsSplitAfterTheLayerNumber) {
  EXPECT_EQ(LayerLabelLines("LAYER 5 WEAK ROCK "), (std::vector<std::string>{"LAYER 5", "WEAK ROCK"}));
  EXPECT_EQ(LayerLabelLines("LAYER 12"), (std::vector<std::string>{"LAYER 12"}));
  EXPECT_EQ(LayerLabelLines(""), (std::vector<std::string>{""}));
}

TEST(Captions, CentredAndMovedAsideForATitle) {
  TGraphPlot plot;
  const TPlotLayout l = LayoutPlot(plot, TSurface::Window, {0, 0, 800, 600}, 96, 96, 14);
  TCaptionPlaces p = PlaceCaptions(plot, l, 200, 0, 100, 16);
  EXPECT_EQ(p.X, (TPixel{300, 0}));
  EXPECT_EQ(p.Y, (TPixel{0, 350}));  // (0 + 600 + 100) div 2: reads upwards from there
  plot.Title = "Pier 3";
  p = PlaceCaptions(plot, l, 200, 100, 100, 16);
  EXPECT_EQ(p.X.Y, 15);  // fh/8 + fh below the title
  EXPECT_EQ(p.Title, (TPixel{350, 0}));
  plot.XOnTop = false;
  plot.TitleOnTop = false;
  p = PlaceCaptions(plot, l, 200, 100, 100, 16);
  EXPECT_EQ(p.X.Y, 600 - 16 - 15);
  EXPECT_EQ(p.Title.Y, 584);
}

// The x labels of a narrow plot over small numbers (a rock socket's tip
// resistance after factors: 0 .. 0.00022 kN) ran into each other; now every
// label kept stands clear of the next by half a text height, as many kept as
// that allows, and a plot with room keeps every label.
TEST(TickLabels, LoadsOnTheXAxisNeverRunIntoEachOther) {
  struct Case {
    long double xMax;
    int clientWidth;
    std::size_t atLeast;  // labels kept
  };
  // A wide font: "0.00012" is 91 pixels, more than the 88 between labels
  // of 0 .. 0.00012 on a plot of 528 (step 2E-5).
  auto width = [](const std::string& s) { return 13 * static_cast<int>(s.size()); };
  for (const Case& c : {Case{0.00012L, 600, 3}, Case{0.00022L, 600, 3}, Case{0.0007L, 420, 2},
                        Case{1.2e4L, 500, 2}, Case{5000, 300, 2}}) {
    SCOPED_TRACE(static_cast<double>(c.xMax));
    TGraphPlot plot;
    plot.XOnTop = true;
    const TPlotLayout l = LayoutPlot(plot, TSurface::Window, {0, 0, c.clientWidth, 600}, 96, 96, 14);
    const auto labels = XTickLabels(plot, {0, c.xMax, 0, 5}, l, width, 16);
    EXPECT_GE(labels.size(), c.atLeast);
    for (std::size_t k = 1; k < labels.size(); ++k)
      EXPECT_GE(labels[k].At.X, labels[k - 1].At.X + width(labels[k - 1].Text) + 8)
          << labels[k - 1].Text << " / " << labels[k].Text;
    for (const TLabelLine& label : labels) EXPECT_EQ(label.At.Y, l.Plot.Top - 3 - 16);
  }
  // All nine labels of 0 .. 800 on a plot of 728 (8 steps of 100), 0 first.
  TGraphPlot plot;
  plot.XOnTop = false;
  const TPlotLayout l = LayoutPlot(plot, TSurface::Window, {0, 0, 800, 600}, 96, 96, 14);
  const auto labels = XTickLabels(plot, {0, 800, 0, 5}, l, width, 16);
  ASSERT_EQ(labels.size(), 9u);
  EXPECT_EQ(labels.front().Text, "0");
  EXPECT_EQ(labels.back().Text, "800");
  EXPECT_EQ(labels.front().At.Y, l.Plot.Bottom + 6);  // below the plot, ppy/16 down
}

}  // namespace
}  // namespace vardo
