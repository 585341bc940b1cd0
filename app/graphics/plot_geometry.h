// The geometry of a drawn graph: axis ranges, ticks, the mapping between
// values and pixels, the layout of the surface, markers, the legend box and
// the soil-layer strip.
//
// These are the computations behind every drawing of a TGraphPlot, on the
// window, on a printer page or into an image. They are pure functions of the
// graph, the surface's size, its pixels per inch and its font height, so that
// they are tested without a display; the painter only draws what they return.
// Pixel rectangles follow the drawing surface's convention: Right and Bottom
// are the last column and row of the plot (a frame is drawn from (Left, Top)
// to (Right + 1, Bottom + 1)).
#pragma once

#include <string>
#include <vector>

#include "app/graphics/graph_plot.h"

namespace vardo {

struct TPixel {
  int X = 0;
  int Y = 0;
  bool operator==(const TPixel&) const = default;
};

struct TPixelRect {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
  bool operator==(const TPixelRect&) const = default;
};

// The value range of both axes.
struct TAxisRange {
  long double XMin = 0, XMax = 0;
  long double YMin = 0, YMax = 0;
  bool operator==(const TAxisRange&) const = default;
};

// Rounds to the nearest integer, halves to even.
int Nearest(long double v);

// Computes the full range of a graph: 0 and every point of every curve
// widen it; an empty extent becomes -0.01..0.01 around its value; then each
// axis is rounded outwards to its step (a power of ten, a tenth of it when
// the range's leading digits are below 3). Returns false when a step comes
// out as 0 or a point is not finite, in which case the graph cannot be
// shown.
bool ComputeRange(const TGraphPlot& plot, TAxisRange& range);

// The ticks of one axis: index i stands for the value i * Minor; every fifth
// index carries a grid line and a label.
struct TAxisTicks {
  long double Major = 0;  // step between labels
  long double Minor = 0;  // step between ticks, Major / 5
  int First = 0;          // i0: lowest index, not below the range's min (at most 1)
  int Last = 0;           // i1: highest index, not above the range's max (at least -1)
};

struct TTicks {
  bool Present = false;  // false when the plot is too small for one tick step
  TAxisTicks X, Y;
};

// Computes the ticks of the view range on a plot rectangle with text of
// height fh: n = plot size div (6 fh) steps per axis, rounded up to 1, 2 or
// 5 times a power of ten.
TTicks SetupTicks(const TAxisRange& view, const TPixelRect& plot, int fh);

// Maps a value to its pixel on the plot rectangle; y grows downwards from
// the top edge when xOnTop, else upwards from the bottom edge.
TPixel ValueToPixel(const TAxisRange& view, const TPixelRect& plot, bool xOnTop, long double x,
                    long double y);
// Maps a pixel back to its value; (0, 0) when px lies outside Left..Right.
TFloatPoint PixelToValue(const TAxisRange& view, const TPixelRect& plot, bool xOnTop, int px, int py);

// The three kinds of drawing surface; they differ in margins, layer strip
// width and whether the legend box is drawn on the surface.
enum class TSurface { Window, Printer, Bitmap };

// Returns the height in pixels of the window's text (14 pixels at 96 pixels
// per inch) on a surface of `ppi` pixels per inch.
int SurfaceFontHeight(int ppi);
// Returns the text height fh for a scale in tenths: |height * scale div 10|.
int FontPixelHeight(int surfaceFontHeight, int scale);

// A printer page: its printable area and the user's margins.
struct TPrinterPage {
  int PaperWidth = 0, PaperHeight = 0;      // whole sheet, pixels
  int OffsetLeft = 0, OffsetTop = 0;        // unprintable border, left and top, pixels
  int OffsetRight = 0, OffsetBottom = 0;    // unprintable border, right and bottom
  int MarginLeft = 1000, MarginTop = 1000;  // thousandths of an inch
  int MarginRight = 1000, MarginBottom = 1000;
};

// Returns the client rectangle of a printer page in the coordinates of its
// printable area: each margin nearest(margin * ppi / 1000), at least the
// unprintable border on its side.
TPixelRect PrinterClient(const TPrinterPage& page, int ppx, int ppy);

// One line of text (a label) and the top-left corner it is drawn at.
struct TLabelLine {
  std::string Text;
  TPixel At;
};

// One entry of the legend box drawn on printer pages and images.
struct TLegendEntry {
  int Position = 0;  // legend position: colour and marker shape
  std::string Text;  // the curve's legend text
  TPixel Marker;     // marker centre
  TPixel TextAt;     // top-left corner of the text
};

struct TLegendBox {
  TPixelRect Box;  // outline, white fill
  std::vector<TLegendEntry> Entries;
};

// The rectangles of one drawing.
struct TPlotLayout {
  TPixelRect Client;  // the surface's area, cleared white
  TPixelRect Plot;    // the curves' area, framed
  TPixelRect Strip;   // the soil-layer strip (only with ShowLayers)
  bool HasStrip = false;
  bool LegendBox = false;  // the legend is drawn on the surface (printer, image)
  int Ppx = 96, Ppy = 96;  // pixels per inch
  int Fh = 14;             // text height at the graph's SizeFont
  TLegendBox Legend;       // the legend box, placed (printer pages and images)
};

// Lays out a graph on a surface of the given kind: client rectangle, pixels
// per inch and surface font height.
TPlotLayout LayoutPlot(const TGraphPlot& plot, TSurface surface, const TPixelRect& client, int ppx, int ppy,
                       int surfaceFontHeight);

// Returns true when the client is large enough to draw on (at least one inch
// in each direction); a smaller surface shows only white.
bool CanDraw(const TPlotLayout& layout);

// Returns the pen width of the curves: (nearest(ppx / 300) + 1) * WidthLine.
int CurvePenWidth(const TGraphPlot& plot, int ppx);

// How one curve is drawn.
struct TCurveStyle {
  int Index = 0;       // position in Lines
  int Position = -1;   // legend position (colour slot and marker shape); -1 inactive
  bool Drawn = false;  // active and shown
};

// Returns the style of every curve: active curves take consecutive legend
// positions whether shown or not, so hiding a curve keeps the others'
// colours. Empty when no curve is drawn at all: without curves, or when
// curve 0 has fewer than two points.
std::vector<TCurveStyle> CurveStyles(const TGraphPlot& plot);

// Returns true when point j of a curve carries a marker with interval m.
bool HasMarker(int j, int m);

// Returns the closed outline of marker shape n at (px, py): 0 a triangle
// pointing down, 1 a square, n >= 2 a polygon of n + 1 corners with one at
// the top; radius ppx/32 across and ppy/32 up. The last vertex repeats the
// first.
std::vector<TPixel> MarkerVertices(int px, int py, int n, int ppx, int ppy);

// Lays out the legend box in the plot's bottom-right corner for the shown
// active curves; textWidth measures an entry, textHeight is the text height.
TLegendBox LayoutLegend(const TGraphPlot& plot, const TPlotLayout& layout,
                        const std::function<int(const std::string&)>& textWidth, int textHeight);

// Returns the number labels of the y axis (depths, settlements) over the
// view range: every fifth tick, upright, right-aligned ppx/32 left of the
// plot and centred on their tick; a label that would stick out above or below
// the plot is moved inside its height, so that it never meets the x labels.
std::vector<TLabelLine> YTickLabels(const TGraphPlot& plot, const TAxisRange& view, const TPlotLayout& layout,
                                    const std::function<int(const std::string&)>& textWidth, int textHeight);

// Returns the number labels of the x axis (loads, resistances) over the
// view range: every fifth tick, centred on it, ppy/32 above the plot when
// the axis is on top, else ppy/16 below it. Long labels on a narrow plot
// (small numbers such as 0.00012) would run into each other: then only
// every second, fifth, tenth ... label is kept, the fewest dropped that
// leave a blank of half a text height between neighbours.
std::vector<TLabelLine> XTickLabels(const TGraphPlot& plot, const TAxisRange& view, const TPlotLayout& layout,
                                    const std::function<int(const std::string&)>& textWidth, int textHeight);

// Widens the room left of the plot for upright y labels: the plot's left edge
// moves right until the widest label of the view range stands clear of the
// y caption (the room of one text height it had for labels read sideways is
// kept as the least).
void FitYLabels(TPlotLayout& layout, const TGraphPlot& plot, const TAxisRange& view,
                const std::function<int(const std::string&)>& textWidth);

// Returns true when a drawn curve (active and shown), with its markers and
// pen, passes through rectangle r of the plot.
bool CurvesCross(const TGraphPlot& plot, const TAxisRange& view, const TPlotLayout& layout,
                 const TPixelRect& r);

// Places a legend of w x h pixels where it hides no data: inside the plot at
// the first free corner (bottom right, top right, bottom left, top left), or,
// when every corner holds a curve, beside the plot at its right: the plot
// (and the layer strip with it) then gives up the legend's width and a gap
// of ppx/16, and the legend stands at the top of that room. Returns the
// legend's rectangle; layout is changed only when it stands beside.
TPixelRect PlaceLegend(const TGraphPlot& plot, const TAxisRange& view, TPlotLayout& layout, int w, int h);

// Moves a legend box and its entries so that the box's corner is at (left, top).
void MoveLegend(TLegendBox& legend, int left, int top);

// One layer of the soil-layer strip.
struct TLayerBand {
  int Fill = 0;                                  // fill code: 1..12, other no fill
  int Left = 0, Top = 0, Right = 0, Bottom = 0;  // filled rectangle, Right and Bottom exclusive
  std::string Name;                              // the layer line's name
  std::vector<TLabelLine> Label;  // the name on one line, or two when it is wider than the strip
};

// Returns a layer name split for a narrow strip: "LAYER 1 CLAY " gives
// "LAYER 1" and "CLAY"; a name of two words or fewer stays one line.
std::vector<std::string> LayerLabelLines(const std::string& name);

// Returns the number of layer lines drawn as bands of the strip: the wall
// lines at the end of the list are left out.
int StripLayerCount(const TGraphPlot& plot);

// Returns the name shown for layer line i: its own name, else the graph's
// curve name and the line's value.
std::string StripLayerName(const TGraphPlot& plot, int i);

// Widens the soil-layer strip until its widest label, split as
// LayerLabelLines splits it and measured by textWidth at the axis labels'
// text, stands in it with ppx/16 to spare on each side: the plot gives up
// the width the strip takes, but keeps at least an inch.
void FitLayerStrip(TPlotLayout& layout, const TGraphPlot& plot,
                   const std::function<int(const std::string&)>& textWidth);

// Lays out the soil-layer strip: per layer a band from the previous layer's
// bottom row (the plot top for the first) down to its own bottom row, one
// row further for all but the last; wall lines left out. The label is
// centred in the band: on one line when it fits the strip's width, else on
// the lines of LayerLabelLines, each centred.
std::vector<TLayerBand> LayoutLayers(const TGraphPlot& plot, const TPlotLayout& layout,
                                     const TAxisRange& view,
                                     const std::function<int(const std::string&)>& textWidth, int textHeight);

// The positions of the captions (top-left corners; the y caption's corner is
// where its text starts, reading upwards).
struct TCaptionPlaces {
  TPixel X;
  TPixel Title;
  TPixel Y;
};

// Places the x caption, title and y caption in the client rectangle, given
// their text widths and the bold text height.
TCaptionPlaces PlaceCaptions(const TGraphPlot& plot, const TPlotLayout& layout, int xWidth, int titleWidth,
                             int yWidth, int textHeight);

}  // namespace vardo
