// The model of the shaft elevation view (see elevation.h).
#include "app/graphics/elevation.h"

#include <algorithm>
#include <cmath>
#include <charconv>

#include "app/project/program_data.h"
#include "app/tables/table_definitions.h"

namespace vardo {

// Each layer's top is the previous layer's bottom, starting at 0. Depths 10 and 25 give layers [0,
// 10] and [10, 25]. With no rows, the result has no layers and no shapes.
TElevation BuildElevation(const TProgramData& project, const TGridTable& layers) {
  TElevation e;
  const int rows = layers.RowCount();
  if (rows == 0) return e;

  long double top = 0;
  for (int i = 0; i < rows; ++i) {
    TElevationLayer layer;
    layer.soilType = layers.Columns(kLayerSoilType).GetInteger(i);
    layer.top = top;
    layer.bottom = layers.Columns(kLayerDepth).GetFloat(i);
    top = layer.bottom;
    e.layers.push_back(layer);
  }
  const long double deepest = e.layers.back().bottom;

  const long double d = project.FShaft[kShaftMinDiameter];
  const long double ratio = project.FShaft[kShaftBellRatio];
  const long double angle = project.FShaft[kShaftBellAngle];
  // Without a proposed shaft length the shaft is drawn to the deepest layer's
  // bottom; the value serves the drawing only.
  const long double length = project.FShaftLength < 0.0001L ? deepest : project.FShaftLength;
  e.shaftLength = length;
  e.waterDepth = project.FWaterDepth;
  e.unit = project.FUnits == 2 ? "m" : "ft";
  // The shaft is drawn from 0 down to length plus a stick-up of twice the smallest stem diameter.
  // Every depth drawn below the top is therefore shifted by that stick-up.
  e.stickUp = 2 * d;
  const long double bottom = length + e.stickUp;

  // Points run top-left, top-right, bottom-left, bottom-right; the window below relies on that
  // order.
  e.shapes.push_back({{-d / 2, 0}, {d / 2, 0}, {-d / 2, bottom}, {d / 2, bottom}});
  if (angle > 0 && ratio > 1) {
    const long double db = ratio * d;
    // h is the bell's overhang on each side, and its height is h·cos/sin of the angle. With d = 3,
    // ratio 2 and 60°, db = 6, h = 1.5 and the bell starts about 0.87 above the bottom.
    const long double h = d * (ratio - 1) / 2;
    const long double beta = angle * 3.14159265358979323846L / 180;
    // The bell's top, measured like every other depth from the drawn top.
    const long double s0 = bottom - h * std::cos(beta) / std::sin(beta);
    e.shapes.push_back({{-d / 2, s0}, {d / 2, s0}, {-db / 2, bottom}, {db / 2, bottom}});
  }

  // The window starts at the origin, so it always holds x = 0 and the top at y = 0.
  TWorldWindow w{0, 0, 0, 0};
  for (const TElevationShape& s : e.shapes) {
    w.xmin = std::min({w.xmin, s.p0.x, s.p2.x});
    w.xmax = std::max({w.xmax, s.p1.x, s.p3.x});
    w.ymin = std::min(w.ymin, s.p0.y);
    w.ymax = std::max(w.ymax, s.p2.y);
  }
  // The deepest boundary line is drawn at its depth plus the stick-up.
  w.ymax = std::max(w.ymax, deepest + e.stickUp);
  e.base = w;
  return e;
}

bool FitWorldToAspect(const TWorldWindow& base, int width, int height, TWorldWindow& current) {
  TWorldWindow w = base;
  // a compares the pixel aspect with the world aspect. When a ≥ 1 the x range widens, otherwise
  // the y range grows. For x -3..3, y 0..30 in 400 × 400 pixels, a = 5, so x becomes -15..15. A
  // zero size gives non-finite values; current is then left unchanged and false is returned.
  const long double a = (static_cast<long double>(width) / height) / ((w.xmax - w.xmin) / (w.ymax - w.ymin));
  if (a >= 1) {
    w.xmin *= a;
    w.xmax *= a;
  } else {
    w.ymin /= a;
    w.ymax /= a;
  }
  const bool finite = std::isfinite(w.xmin) && std::isfinite(w.xmax) && std::isfinite(w.ymin) &&
                      std::isfinite(w.ymax);
  if (!finite || !(w.xmax > w.xmin) || !(w.ymax > w.ymin)) return false;
  current = w;
  return true;
}

long NearestInt(long double v) { return std::lrint(static_cast<double>(v)); }

int WorldToPixelX(const TWorldWindow& w, long double x, int width) {
  // Maps xmin to pixel 0 and xmax to pixel width, rounded by lrint; with the default rounding mode
  // this rounds to nearest.
  return static_cast<int>(NearestInt(width * (x - w.xmin) / (w.xmax - w.xmin)));
}

int WorldToPixelY(const TWorldWindow& w, long double y, int height) {
  return static_cast<int>(NearestInt(height * (y - w.ymin) / (w.ymax - w.ymin)));
}

// The inverse of WorldToPixelY without rounding, so a pixel row gives the depth at its top edge.
long double PixelToWorldY(const TWorldWindow& w, int py, int height) {
  return static_cast<long double>(py) / height * (w.ymax - w.ymin) + w.ymin;
}

namespace {

const char* SoilName(int soilType, bool printed) {
  switch (soilType) {
    // Types 4 and 7 share one name, type 6 is named differently on screen and in print, and an
    // unknown type gives "".
    case 1: return "Sand";
    case 2: return "Clay";
    case 3: return "Shale";
    case 4: return "Strong Rock";
    case 5: return "Decomposed Rock";
    case 6: return printed ? "Soft Rock" : "Weak Rock";
    case 7: return "Strong Rock";
    case 8: return "Gravelly Sand";
    case 9: return "Gravel";
    default: return "";
  }
}

std::string DepthLabel(int soilType, const std::string& top, const std::string& bottom, bool printed) {
  // With depths from DepthWithUnit this reads, for example, "depth= 0 ft - 10 ft; Sand".
  return "depth= " + top + " - " + bottom + "; " + SoilName(soilType, printed);
}

}  // namespace

bool ScreenLabelBelowTop(int soilType) {
  // Only these four types get the full depth label on screen; the others show their name alone.
  return soilType == 1 || soilType == 2 || soilType == 8 || soilType == 9;
}

std::string ScreenLayerLabel(int soilType, const std::string& top, const std::string& bottom) {
  if (ScreenLabelBelowTop(soilType)) return DepthLabel(soilType, top, bottom, false);
  return SoilName(soilType, false);
}

std::string PrintedLayerLabel(int soilType, const std::string& top, const std::string& bottom) {
  return DepthLabel(soilType, top, bottom, true);
}

std::string DepthWithUnit(long double depth, const std::string& unit) {
  char buffer[64];
  // Prints with four decimals, then drops trailing zeros and a bare point. So 12.5 gives "12.5",
  // 10 gives "10", and a tiny negative such as "-0.0000" becomes "0".
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(depth),
                                 std::chars_format::fixed, 4)
                       .ptr;
  std::string text(buffer, end);
  while (!text.empty() && text.back() == '0') text.pop_back();
  if (!text.empty() && text.back() == '.') text.pop_back();
  if (text == "-0") text = "0";
  return text + " " + unit;
}

TDrawingArea ElevationDrawingArea(int clientWidth, int clientHeight, int panelWidth, int textHeight) {
  TDrawingArea a;
  a.left = 0;
  a.top = textHeight;
  // Keeps a text band of textHeight above and below and leaves the panel on the right. A negative
  // size is clamped to 0.
  a.width = std::max(0, clientWidth - panelWidth);
  a.height = std::max(0, clientHeight - 2 * textHeight);
  return a;
}

std::vector<int> SpreadLabelRows(const std::vector<int>& wanted, int textHeight, int top, int bottom) {
  std::vector<int> rows = wanted;
  const int n = static_cast<int>(rows.size());
  // The first pass pushes each row down to at least textHeight below the previous one and not
  // above top. The second pulls rows up so that none passes bottom - textHeight. For wanted {100,
  // 105, 108}, height 10, top 0 and bottom 500, this gives {100, 110, 120}.
  for (int i = 0; i < n; ++i) {
    const int least = i == 0 ? top : rows[i - 1] + textHeight;
    rows[i] = std::max(rows[i], least);
  }
  for (int i = n - 1; i >= 0; --i) {
    const int most = i == n - 1 ? bottom - textHeight : rows[i + 1] - textHeight;
    rows[i] = std::min(rows[i], most);
  }
  // Too little room for them all: keep them in order from the top.
  for (int i = 0; i < n; ++i) rows[i] = std::max(rows[i], i == 0 ? top : rows[i - 1]);
  return rows;
}

}  // namespace vardo
