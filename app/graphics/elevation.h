// The model of the shaft elevation view: the shaft drawn to scale in its soil
// profile, in world coordinates, and the mappings between world and window.
//
// World coordinates: x across, the shaft axis at x = 0; y downward, y = 0 at
// the drawn top of the shaft, which stands 2·DSTART above the ground surface,
// so that a depth z below ground is drawn at y = z + 2·DSTART. The shapes are
// quadrilaterals p0 p1 (top edge, left and right) and p2 p3 (bottom edge,
// left and right); a shape is drawn as the polygon p0, p1, p3, p2.
//
// Standard library only; the widget that draws it is app/gui/elevation_view.
#pragma once

#include <string>
#include <vector>

namespace vardo {

class TProgramData;
class TGridTable;

struct TWorldPoint {
  long double x = 0;
  long double y = 0;
};

struct TElevationShape {
  TWorldPoint p0, p1, p2, p3;
};

struct TWorldWindow {
  long double xmin = -10;
  long double xmax = 10;
  long double ymin = 0;
  long double ymax = 10;
};

// One row of the layer table as drawn: its top and bottom depths below the
// ground surface (ft / m) and its soil type code 1..9.
struct TElevationLayer {
  int soilType = 0;
  long double top = 0;
  long double bottom = 0;
};

struct TElevation {
  std::vector<TElevationShape> shapes;  // the stem, then the bell when there is one
  std::vector<TElevationLayer> layers;  // in the layer table's order
  TWorldWindow base;                    // the world range of the drawing
  long double stickUp = 0;              // 2·DSTART: world y of the ground surface
  long double shaftLength = 0;          // the length drawn (see BuildElevation)
  long double waterDepth = 0;           // water table below the ground surface, ft / m
  std::string unit = "ft";              // the depth unit of the project: "ft" or "m"
};

// Builds the drawing of the project: with no layers, no shapes and the default
// world range (x -10 to 10, y 0 to 10). The shaft length drawn is the project's
// shaft length, or the deepest layer's bottom when the project has none
// (below 0.0001); the project itself is not changed. The bell is drawn when the
// bell angle is above 0 and the base is wider than the stem (RATIO > 1): it
// widens from DSTART where its sloping side meets the stem, h/tan(BELANG)
// above the base with h = DSTART·(RATIO-1)/2, to RATIO·DSTART at the base.
// The world range holds every shape and the deepest layer boundary.
TElevation BuildElevation(const TProgramData& project, const TGridTable& layers);

// Corrects a world range to the aspect ratio of a client area width x height:
// with a = (width/height) / ((xmax-xmin)/(ymax-ymin)), a wide area (a >= 1)
// multiplies xmin and xmax by a (symmetric about the axis), a tall one divides
// ymin and ymax by a (the range grows downward from the top). Returns false,
// leaving current unchanged, when the result is not a finite range of positive
// width and height (a degenerate drawing); width and height must be positive.
bool FitWorldToAspect(const TWorldWindow& base, int width, int height, TWorldWindow& current);

// The integer nearest to v, halves to even.
long NearestInt(long double v);

// World to window pixels over a client area of width x height, and a
// window row back to a world depth.
int WorldToPixelX(const TWorldWindow& w, long double x, int width);
int WorldToPixelY(const TWorldWindow& w, long double y, int height);
long double PixelToWorldY(const TWorldWindow& w, int py, int height);

// The label of a layer on the screen: "depth= a - b; Sand" for the soils
// (types 1, 2, 8, 9), the rock's name alone for the rocks (3 to 7). top and
// bottom are the depths already formatted for the reader.
std::string ScreenLayerLabel(int soilType, const std::string& top, const std::string& bottom);
// Whether the screen label stands one text height below the layer's top line
// (the soils) rather than on it (the rocks).
bool ScreenLabelBelowTop(int soilType);
// The label of a layer on the printed page: always with the depths, and weak
// rock named "Soft Rock".
std::string PrintedLayerLabel(int soilType, const std::string& top, const std::string& bottom);

// Returns a depth as the view labels it: the shortest form of the value to
// four decimals and the unit ("12.5 ft", "3.05 m").
std::string DepthWithUnit(long double depth, const std::string& unit);

// The part of the view's client area that holds the drawing: the client less
// a panel of panelWidth pixels at the right (the caption and the Print
// button stand there, outside the drawing) and a margin of one text height
// above and below, so that the ground's label and the deepest layer's
// bottom line stay inside.
struct TDrawingArea {
  int left = 0, top = 0, width = 0, height = 0;
};
TDrawingArea ElevationDrawingArea(int clientWidth, int clientHeight, int panelWidth, int textHeight);

// Returns the rows of labels of height textHeight that want to stand at the
// given rows (top down), moved as little as possible so that no two overlap
// and all lie within top..bottom: pushed down below their neighbour above,
// then, from the bottom, pushed back up. Where there is no room for them
// all they keep top-down order and overlap as little as the room allows.
std::vector<int> SpreadLabelRows(const std::vector<int>& wanted, int textHeight, int top, int bottom);

}  // namespace vardo
