// The graph model: one result graph with its captions, options and curves.
//
// TGraphPlot holds one graph definition and its data: the captions and unit
// tags of the axes, the display options (legend, soil-layer strip, markers,
// font and line scales, unit system) and two lists of curves: the result
// curves (Lines) and the soil-layer overlay (LayerLines), each a list of
// points. The main window owns one TGraphPlot per result graph; the builder
// of the result graphs fills them from the plot data file, and the painter
// draws them with the geometry of plot_geometry.h. Nothing here knows of a
// window or a drawing surface.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vardo {

// One point of a curve, in the graph's units.
struct TFloatPoint {
  long double X = 0;
  long double Y = 0;
  bool operator==(const TFloatPoint&) const = default;
};

// One curve: its points in drawing order and how it is shown.
struct TLine {
  std::vector<TFloatPoint> Points;  // in drawing order
  long double Value = 0;            // curve k of Lines (from 1) starts with k; names default curves
  std::string Name;                 // legend text; empty = the default name
  bool Shown = true;                // drawn; a hidden curve keeps its legend entry and colour
  bool Active = true;               // takes part in the legend; only active curves take colours
};

// A colour of the curve palette.
struct TColor {
  std::uint8_t R = 0, G = 0, B = 0;
  bool operator==(const TColor&) const = default;
};

// The 17 curve colours, taken by legend position modulo 17.
inline constexpr std::array<TColor, 17> kPalette{{
    {0, 0, 0},        // black
    {0, 0, 255},      // blue
    {255, 0, 0},      // red
    {0, 128, 0},      // green
    {128, 0, 128},    // purple
    {128, 0, 0},      // maroon
    {0, 0, 128},      // navy
    {255, 0, 255},    // fuchsia
    {128, 128, 0},    // olive
    {0, 128, 128},    // teal
    {128, 128, 128},  // gray
    {0, 255, 0},      // lime
    {128, 128, 128},  // gray
    {192, 192, 192},  // silver
    {192, 192, 192},  // silver
    {255, 255, 0},    // yellow
    {0, 255, 255},    // aqua
}};

// Returns the palette colour of legend position p.
TColor PaletteColor(int position);

// Returns the label of unit tag `tag` on a graph axis in `system` (1 English,
// 2 SI, 3 the tag itself): the first of F2, F1, F found is replaced wherever
// it occurs by tons/kips/lbs or kN, then likewise L2, L1, L by ft/in/in or
// m/mm/m.
std::string UnitLabel(const std::string& tag, int system);

// Returns an axis caption: the caption alone when the unit tag is empty,
// else caption, " (", the unit label, ")".
std::string AxisCaption(const std::string& caption, const std::string& units, int system);

// Returns v in general number format with at most `digits` significant
// digits, "." as separator, exponent written as E followed by its digits
// ("1300", "0.35", "1.5E-5").
std::string GeneralNumber(long double v, int digits);

class TGraphPlot;

// Returns the name a graph's window goes by: its Caption, or for a graph
// stored without one (the bound and combined load-settlement graphs) its
// axis captions "X vs Y"; followed by " - " and the Title when the graph has
// one (the combined graphs carry the diameter they show there).
std::string GraphName(const TGraphPlot& plot);

// Most curves that take part in a newly opened graph window.
inline constexpr int kMaxActiveCurves = 20;

class TGraphPlot {
 public:
  // Returns the number of result curves.
  int LineCount() const { return static_cast<int>(FLines.size()); }
  // Removes curves from the end or appends new ones (n below 0 counts as 0).
  // A new curve k (from 1) gets Value k and as many points (0, 0) as curve 0.
  void SetLineCount(int n);
  // Returns result curve i.
  TLine& Lines(int i) { return FLines.at(static_cast<std::size_t>(i)); }
  const TLine& Lines(int i) const { return FLines.at(static_cast<std::size_t>(i)); }
  // Returns the point count of curve 0, 0 without curves.
  int PointCount() const;
  // Gives every curve n points: trailing points removed, new points (0, 0).
  void SetPointCount(int n);
  // Returns point j of curve i.
  TFloatPoint& Points(int i, int j) { return Lines(i).Points.at(static_cast<std::size_t>(j)); }
  const TFloatPoint& Points(int i, int j) const { return Lines(i).Points.at(static_cast<std::size_t>(j)); }

  // The same for the soil-layer overlay: one line per layer, one point each
  // whose X is the fill code and whose Y the layer's bottom depth.
  int LayerLineCount() const { return static_cast<int>(FLayerLines.size()); }
  void SetLayerLineCount(int n);
  TLine& LayerLines(int i) { return FLayerLines.at(static_cast<std::size_t>(i)); }
  const TLine& LayerLines(int i) const { return FLayerLines.at(static_cast<std::size_t>(i)); }
  void SetLayerPointCount(int n);
  TFloatPoint& LayerPoints(int i, int j) { return LayerLines(i).Points.at(static_cast<std::size_t>(j)); }

  // Returns the legend text of curve i: its Name, else entry i of
  // LegendNames, else CurveName followed by its Value ("Curve #1").
  std::string GetLineName(int i) const;

  // Makes every curve active, and with LimitActive only the first 20: the
  // state a graph window opens with.
  void ActivateCurves();
  // Returns the indexes of the active curves, in order: the legend items
  // (legend position p is the p-th entry).
  std::vector<int> LegendItems() const;

  // Returns the unit system of the axis labels.
  int Units() const { return FUnits; }
  // Sets the unit system of the axis labels, clamped to 1..3.
  void SetUnits(int units);

  // Returns the x or y axis caption with its unit label in Units().
  std::string XAxisCaption() const { return AxisCaption(XCaption, XUnits, FUnits); }
  std::string YAxisCaption() const { return AxisCaption(YCaption, YUnits, FUnits); }

  std::string CurveName = "Curve #";     // prefix of default curve names
  std::string Caption;                   // graph name; print job title; read-out prefix
  bool ShowLegend = true;                // legend list shown in the window
  bool ShowLayers = false;               // soil-layer strip beside the plot
  bool ShowWall = false;                 // wall overlay (no graph of VARDO uses it)
  bool ShowThree = false;                // three-panel layout (not used)
  bool ShowFontWidth = true;             // the window offers font size and line width
  int WallLineCount = 0;                 // trailing layer lines that describe a wall
  int Markers = 1;                       // marker interval: 0 none, k every k-th point
  int SizeFont = 10;                     // text scale in tenths of the surface font
  int LegendFont = 11;                   // base point size of the window's legend list
  int WidthLine = 1;                     // curve pen width factor
  std::string XCaption, XUnits;          // x axis caption and unit tag
  std::string YCaption, YUnits;          // y axis caption and unit tag
  bool XOnTop = true;                    // x axis at the top, y grows downwards (depth)
  std::vector<std::string> LegendNames;  // default legend texts by position
  std::string Title;                     // user's graph title, drawn above or below
  bool TitleOnTop = true;                // title at the top, else at the bottom
  bool LimitActive = true;               // only the first 20 curves start active
  // May rewrite the legend text of a curve when a window opens (index, text).
  std::function<void(int, std::string&)> OnGetCaption;

 private:
  std::vector<TLine> FLines;       // result curves
  std::vector<TLine> FLayerLines;  // soil-layer overlay
  int FUnits = 1;                  // 1 English, 2 SI, 3 tags
};

}  // namespace vardo
