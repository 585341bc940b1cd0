// The geometry of a drawn graph (see plot_geometry.h).
#include "app/graphics/plot_geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace vardo {
namespace {

// Steps and ratios within this relative distance of a whole number count as
// that number, so that binary fractions (0.01 / 0.001 = 10.000000000000002)
// do not push a bound out by a whole step.
constexpr long double kWhole = 1e-9L;

// Returns q, or the whole number next to it when q lies within kWhole of one.
long double Snap(long double q) {
  const long double n = std::nearbyint(q);
  // The tolerance is relative for magnitudes above 1 and absolute below, so 10.000000000000002
  // snaps to 10 while 10.1 is returned unchanged.
  return std::fabs(q - n) <= kWhole * std::max(1.0L, std::fabs(q)) ? n : q;
}

// Rounds away from zero's side: the ceiling of positive values, the floor
// of the others.
long double RoundAway(long double q) {
  // Snapping first keeps 10.000000000000002 at 10; rounding it unsnapped would give 11.
  q = Snap(q);
  // Zero stays zero. For example, -2.3 floors to -3 and 4.1 ceils to 5.
  return q > 0 ? std::ceil(q) : std::floor(q);
}

// Rounds one axis outwards to its step; false when the step is 0 or not finite.
bool RoundAxis(long double& min, long double& max) {
  // An empty extent is widened to 0.01 on each side. Because ComputeRange's range always holds 0,
  // this only happens at 0..0, which becomes -0.01..0.01.
  if (max == min) {
    max += 0.01L;
    min -= 0.01L;
  }
  const long double a = std::log10(max - min);
  // This fails when the extent is infinite, because its logarithm then is not finite.
  if (!std::isfinite(a)) return false;
  long double step = std::pow(10.0L, std::floor(a));
  // The step is a tenth of the power of ten when the extent's leading digits are below 3. For
  // example, an extent of 250 gives a = 2.398, whose fraction 0.398 is below log10(3) = 0.477, so
  // the step is 10; an extent of 500 gives a step of 100.
  if (a - std::floor(a) < std::log10(3.0L)) step /= 10;
  // pow can underflow to 0 for a very small extent.
  if (step == 0 || !std::isfinite(step)) return false;
  // For the ranges ComputeRange passes, min is at most 0 and is floored, and max is at least 0 and
  // is ceiled, so both move outwards. For example, -0.01..0.01 has a step of 0.001 and stays
  // -0.01..0.01.
  min = step * RoundAway(min / step);
  max = step * RoundAway(max / step);
  // Rounding outwards can overflow a bound that was finite before.
  return std::isfinite(min) && std::isfinite(max);
}

// Returns the ticks of one axis with n steps over min..max.
TAxisTicks AxisTicks(long double min, long double max, int n) {
  TAxisTicks t;
  // raw is the value step that would give exactly n steps over the range.
  const long double raw = (max - min) / n;
  const long double g = std::pow(10.0L, std::floor(std::log10(raw)));
  // d is the leading digit of raw, truncated. Snapping keeps a quotient like 1.9999999999 from
  // truncating to 1.
  const int d = static_cast<int>(Snap(raw / g));
  // For example, view 0..100 with n = 7 gives raw 14.29, g = 10 and d = 1, so Major is 10 and
  // Minor is 2. With n = 3, raw is 33.3, d = 3 and Major is 50.
  t.Major = d < 2 ? g : d < 5 ? 2 * g : d < 9 ? 5 * g : 10 * g;
  t.Minor = t.Major / 5;
  // Stepping down from 0 while the value stays at or above min, and up from
  // 0 while it stays at or below max.
  t.First = static_cast<int>(std::min(1.0L, std::ceil(Snap(min / t.Minor))));
  // With Minor 2 over 0..100, First is 0 and Last is 50. A range lying wholly above 0 still starts
  // at index 1, so callers drop ticks whose pixel falls outside the plot.
  t.Last = static_cast<int>(std::max(-1.0L, std::floor(Snap(max / t.Minor))));
  return t;
}

}  // namespace

int Nearest(long double v) {
  // Values far off the surface (a point of 1e30 in a zoomed view) are held
  // a safe distance outside it, where clipping removes them.
  constexpr long double kFar = 1e8L;
  // A NaN, such as 0/0 from an empty view range, maps to pixel 0.
  if (std::isnan(v)) return 0;
  // Rounded in double, which holds every pixel coordinate exactly and rounds
  // halves to even in the default rounding mode; the long double rounding
  // function took an eighth of a redraw.
  return static_cast<int>(std::lrint(static_cast<double>(std::clamp(v, -kFar, kFar))));
}

bool ComputeRange(const TGraphPlot& plot, TAxisRange& range) {
  // r starts at all zeros, so 0 always lies in both axes' ranges. For example, points with x from
  // 2 to 8 give XMin 0.
  TAxisRange r;
  for (int i = 0; i < plot.LineCount(); ++i)
    for (const TFloatPoint& p : plot.Lines(i).Points) {
      // One non-finite point rejects the whole graph and leaves range untouched.
      if (!std::isfinite(p.X) || !std::isfinite(p.Y)) return false;
      r.XMin = std::min(r.XMin, p.X);
      r.XMax = std::max(r.XMax, p.X);
      r.YMin = std::min(r.YMin, p.Y);
      r.YMax = std::max(r.YMax, p.Y);
    }
  // range is written only after both axes round successfully.
  if (!RoundAxis(r.YMin, r.YMax) || !RoundAxis(r.XMin, r.XMax)) return false;
  range = r;
  return true;
}

TTicks SetupTicks(const TAxisRange& view, const TPixelRect& plot, int fh) {
  TTicks ticks;
  if (fh <= 0) return ticks;
  // There is one tick step per six text heights. For example, a width of 600 with fh 14 gives 600
  // / 84 = 7 steps. std::abs accepts rectangles whose sides are reversed.
  const int nx = std::abs(plot.Width()) / (6 * fh);
  const int ny = std::abs(plot.Height()) / (6 * fh);
  // The negated comparisons also reject NaN bounds and reversed or empty ranges. nx or ny is 0
  // when the plot is shorter than 6 fh on that side.
  if (nx == 0 || ny == 0 || !(view.XMax > view.XMin) || !(view.YMax > view.YMin)) return ticks;
  ticks.X = AxisTicks(view.XMin, view.XMax, nx);
  ticks.Y = AxisTicks(view.YMin, view.YMax, ny);
  ticks.Present = true;
  return ticks;
}

TPixel ValueToPixel(const TAxisRange& view, const TPixelRect& plot, bool xOnTop, long double x,
                    long double y) {
  TPixel p;
  // This is a linear map onto the plot. For example, view 0..100 on a plot with Left 50 and Width
  // 400 puts x = 25 at 50 + 100 = 150. An empty range yields NaN or infinity, which Nearest turns
  // into 0 or clamps.
  p.X = Nearest((x - view.XMin) / (view.XMax - view.XMin) * plot.Width()) + plot.Left;
  const int c = Nearest((y - view.YMin) / (view.YMax - view.YMin) * plot.Height());
  // c is measured from the edge where y values start: Top when xOnTop, else Bottom.
  p.Y = xOnTop ? plot.Top + c : plot.Bottom - c;
  return p;
}

TFloatPoint PixelToValue(const TAxisRange& view, const TPixelRect& plot, bool xOnTop, int px, int py) {
  // Only px is checked against the plot; a py outside Top..Bottom still maps, extrapolating beyond
  // the view range.
  if (px < plot.Left || px > plot.Right || plot.Width() == 0 || plot.Height() == 0) return {};
  // c is the pixel distance from the edge that ValueToPixel measures y from, so the two functions
  // invert each other up to rounding.
  const long double c = xOnTop ? py - plot.Top : plot.Bottom - py;
  return {view.XMin + (px - plot.Left) * (view.XMax - view.XMin) / plot.Width(),
          view.YMin + c * (view.YMax - view.YMin) / plot.Height()};
}

// For example, 300 ppi gives 14 * 300 / 96 = 43.75, which rounds to 44; the height never falls
// below 1.
int SurfaceFontHeight(int ppi) { return std::max(1, Nearest(14.0L * ppi / 96)); }

// Integer division truncates: a height of 14 at scale 12 gives 168 / 10 = 16. std::abs keeps a
// negative product positive.
int FontPixelHeight(int surfaceFontHeight, int scale) { return std::abs(surfaceFontHeight * scale / 10); }

TPixelRect PrinterClient(const TPrinterPage& page, int ppx, int ppy) {
  auto margin = [](int thousandths, int ppi, int border) {
    // For example, 1000 thousandths at 600 ppi gives 600 pixels, but never less than the
    // unprintable border on that side.
    return std::max(Nearest(static_cast<long double>(thousandths) * ppi / 1000), border);
  };
  const int left = margin(page.MarginLeft, ppx, page.OffsetLeft);
  const int top = margin(page.MarginTop, ppy, page.OffsetTop);
  // The right and bottom margins are measured inwards from the paper's far edges.
  const int right = page.PaperWidth - margin(page.MarginRight, ppx, page.OffsetRight);
  const int bottom = page.PaperHeight - margin(page.MarginBottom, ppy, page.OffsetBottom);
  // Subtracting the left and top offsets moves the rectangle from sheet coordinates into
  // printable-area coordinates. For example, left 600 with OffsetLeft 100 becomes 500.
  return {left - page.OffsetLeft, top - page.OffsetTop, right - page.OffsetLeft, bottom - page.OffsetTop};
}

TPlotLayout LayoutPlot(const TGraphPlot& plot, TSurface surface, const TPixelRect& client, int ppx, int ppy,
                       int surfaceFontHeight) {
  TPlotLayout l;
  l.Client = client;
  l.Ppx = ppx;
  l.Ppy = ppy;
  const int fh = FontPixelHeight(surfaceFontHeight, plot.SizeFont);
  l.Fh = fh;
  const bool printer = surface == TSurface::Printer;
  TPixelRect& p = l.Plot;
  // The left side keeps room for the y caption (2 fh) plus ppx/8 + fh/8 for its gap and labels.
  p.Left = client.Left + 2 * fh + ppx / 8 + fh / 8;
  // Only the window and images keep a right margin; a printer page already has one in client.
  p.Right = printer ? client.Right : client.Right - ppx / 4 - fh / 2;
  // Whichever side carries the x labels gets the same 2 fh + ppy/8 + fh/8 room as the left side;
  // the opposite side gets only the margin.
  if (plot.XOnTop) {
    p.Top = client.Top + 2 * fh + ppy / 8 + fh / 8;
    p.Bottom = printer ? client.Bottom : client.Bottom - ppy / 4 - fh / 2;
  } else {
    p.Top = printer ? client.Top : client.Top + fh / 2 + ppy / 4;
    p.Bottom = client.Bottom - 2 * fh - ppy / 8 - fh / 8;
  }
  if (!plot.Title.empty()) {
    // An image makes room for the title as the window does, so that the
    // title never runs into the x caption and labels.
    if (surface != TSurface::Printer) {
      // fh/8 + fh is the same shift that PlaceCaptions gives the x caption when the title shares
      // its side.
      if (plot.TitleOnTop)
        p.Top += fh / 8 + fh;
      else
        p.Bottom -= fh;
    } else {
      // On a printer the title's room is fixed in inches: a quarter inch above or half an inch
      // below.
      if (plot.TitleOnTop)
        p.Top += ppy / 4;
      else
        p.Bottom -= ppy / 2;
    }
  }
  if (plot.ShowLayers) {
    const int oldRight = p.Right;
    // The strip takes half an inch from the plot on images and a full inch elsewhere.
    p.Right -= surface == TSurface::Bitmap ? ppx / 2 : ppx;
    // The strip begins ppx/5 right of the plot. For example, a window at 96 ppi gives a gap of 19
    // and a strip 77 pixels wide.
    l.Strip = {p.Right + ppx / 5, p.Top, oldRight, p.Bottom};
    l.HasStrip = true;
  }
  l.LegendBox = surface != TSurface::Window;
  return l;
}

bool CanDraw(const TPlotLayout& layout) {
  // Drawing needs at least one inch of client in each direction.
  return layout.Client.Width() >= layout.Ppx && layout.Client.Height() >= layout.Ppy;
}

// At 96 ppi nearest(0.32) is 0, so the pen is WidthLine wide; at 600 ppi it is 3 * WidthLine.
int CurvePenWidth(const TGraphPlot& plot, int ppx) { return (Nearest(ppx / 300.0L) + 1) * plot.WidthLine; }

std::vector<TCurveStyle> CurveStyles(const TGraphPlot& plot) {
  std::vector<TCurveStyle> styles;
  if (plot.LineCount() == 0 || plot.Lines(0).Points.size() < 2) return styles;
  int position = 0;
  for (int i = 0; i < plot.LineCount(); ++i) {
    const TLine& line = plot.Lines(i);
    TCurveStyle s;
    s.Index = i;
    if (line.Active) {
      // Curves that are active, inactive and active get Positions 0, -1 and 1; the inactive one
      // keeps -1 and Drawn false.
      s.Position = position++;
      s.Drawn = line.Shown;
    }
    styles.push_back(s);
  }
  return styles;
}

// m of 0 or less disables markers; m = 3 marks points 0, 3, 6 and so on.
bool HasMarker(int j, int m) { return m > 0 && j % m == 0; }

std::vector<TPixel> MarkerVertices(int px, int py, int n, int ppx, int ppy) {
  constexpr long double pi = std::numbers::pi_v<long double>;
  long double start = 0, step = 0;
  int count = 0;  // vertices, the last one closing the outline
  // Angles run clockwise from the top, because x uses sin and the upward offset uses cos. Starting
  // at pi puts the first corner at the bottom, which makes the triangle point down.
  if (n <= 0) {
    start = pi;
    step = 2 * pi / 3;
    count = 4;
  } else if (n == 1) {
    // Starting at 45 degrees with quarter turns puts the square's corners on the diagonals, so its
    // sides are level.
    start = pi / 4;
    step = pi / 2;
    count = 5;
  } else {
    // n + 1 corners start at the top (start 0), and the last vertex at 2 pi returns to the first
    // corner.
    step = 2 * pi / (n + 1);
    count = n + 2;
  }
  std::vector<TPixel> v;
  v.reserve(static_cast<std::size_t>(count));
  for (int k = 0; k < count; ++k) {
    const long double a = start + k * step;
    // The offset is subtracted from py because pixel rows grow downwards. For example, 96 ppi
    // gives a radius of 3 pixels.
    v.push_back({px + Nearest(std::sin(a) * ppx / 32), py - Nearest(std::cos(a) * ppy / 32)});
  }
  return v;
}

TLegendBox LayoutLegend(const TGraphPlot& plot, const TPlotLayout& layout,
                        const std::function<int(const std::string&)>& textWidth, int textHeight) {
  TLegendBox legend;
  const auto items = plot.LegendItems();
  int w = 0;
  for (std::size_t p = 0; p < items.size(); ++p) {
    // Position is the item's index in LegendItems, counted before hidden curves are skipped, so a
    // hidden curve leaves a gap in the numbering.
    if (!plot.Lines(items[p]).Shown) continue;
    TLegendEntry e;
    e.Position = static_cast<int>(p);
    e.Text = plot.GetLineName(items[p]);
    // The caption callback may rewrite the text before it is measured, so the box fits the final
    // text.
    if (plot.OnGetCaption) plot.OnGetCaption(items[p], e.Text);
    w = std::max(w, textWidth(e.Text));
    legend.Entries.push_back(std::move(e));
  }
  const int ppx = layout.Ppx, ppy = layout.Ppy, h = textHeight;
  const int n = static_cast<int>(legend.Entries.size());
  const TPixelRect& plotRect = layout.Plot;
  // The box's height is n rows of ppy/32 + h plus one more ppy/32. For example, ppy 96, h 14 and 3
  // entries give 3 * 17 + 3 = 54. The width adds 3ppx/16 to the widest text.
  legend.Box = {plotRect.Right - w - (3 * ppx) / 16, plotRect.Bottom - (ppy / 32 + h) * n - ppy / 32,
                plotRect.Right, plotRect.Bottom};
  for (int j = 0; j < n; ++j) {
    TLegendEntry& e = legend.Entries[static_cast<std::size_t>(j)];
    const int y = legend.Box.Top + ppy / 32 + j * (ppy / 32 + h);
    e.Marker = {legend.Box.Left + ppx / 16, y + h / 2};
    // The text starts ppx/8 in, which leaves ppx/16 to its right within the box's width.
    e.TextAt = {legend.Box.Left + ppx / 8, y};
  }
  return legend;
}

std::vector<TLabelLine> YTickLabels(const TGraphPlot& plot, const TAxisRange& view, const TPlotLayout& layout,
                                    const std::function<int(const std::string&)>& textWidth, int textHeight) {
  std::vector<TLabelLine> labels;
  const TPixelRect& r = layout.Plot;
  const TTicks ticks = SetupTicks(view, r, layout.Fh);
  if (!ticks.Present) return labels;
  // Every minor index is visited, but only multiples of 5, the major ticks, get labels.
  for (int i = ticks.Y.First; i <= ticks.Y.Last; ++i) {
    if (i % 5 != 0) continue;
    const long double v = i * ticks.Y.Minor;
    // Only the Y of the mapped pixel is used, so any x would do here.
    const int py = ValueToPixel(view, r, plot.XOnTop, view.XMin, v).Y;
    // This drops ticks whose pixel lies outside the plot, including the index-1 or index-(-1)
    // starts that AxisTicks clamps to.
    if (py < r.Top || py > r.Bottom) continue;
    TLabelLine label;
    label.Text = GeneralNumber(v, 4);
    int y = py - textHeight / 2;
    // The clamp applies only when the plot is at least one text height tall; otherwise its bounds
    // would be reversed.
    if (r.Height() >= textHeight) y = std::clamp(y, r.Top, r.Bottom - textHeight);
    // The right edge of the label ends ppx/32 left of the plot.
    label.At = {r.Left - layout.Ppx / 32 - textWidth(label.Text), y};
    labels.push_back(std::move(label));
  }
  return labels;
}

std::vector<TLabelLine> XTickLabels(const TGraphPlot& plot, const TAxisRange& view, const TPlotLayout& layout,
                                    const std::function<int(const std::string&)>& textWidth, int textHeight) {
  std::vector<TLabelLine> all;
  std::vector<int> index;  // the label's major tick number
  const TPixelRect& r = layout.Plot;
  const TTicks ticks = SetupTicks(view, r, layout.Fh);
  if (!ticks.Present) return all;
  for (int i = ticks.X.First; i <= ticks.X.Last; ++i) {
    if (i % 5 != 0) continue;
    const long double v = i * ticks.X.Minor;
    const int px = ValueToPixel(view, r, plot.XOnTop, v, view.YMin).X;
    if (px < r.Left || px > r.Right) continue;
    TLabelLine label;
    label.Text = GeneralNumber(v, 4);
    label.At = {px - textWidth(label.Text) / 2,
                plot.XOnTop ? r.Top - layout.Ppy / 32 - textHeight : r.Bottom + layout.Ppy / 16};
    all.push_back(std::move(label));
    // This is the major tick number, used below to thin labels. Major 0 always survives thinning.
    index.push_back(i / 5);
  }
  // The gap is at least one pixel, even for tiny text.
  const int gap = std::max(1, textHeight / 2);
  // Each pass keeps only labels whose major number is a multiple of every. For example, majors
  // 0..10 with every = 2 keep 0, 2, 4, 6, 8 and 10.
  for (const int every : {1, 2, 5, 10, 20, 50, 100}) {
    std::vector<TLabelLine> kept;
    bool clear = true;
    for (std::size_t k = 0; k < all.size(); ++k) {
      if (index[k] % every != 0) continue;
      // A kept label overlaps when its predecessor's right edge plus the gap passes its left edge.
      if (!kept.empty() && kept.back().At.X + textWidth(kept.back().Text) + gap > all[k].At.X) clear = false;
      kept.push_back(all[k]);
    }
    // The first spacing that leaves no overlap wins; at 100 the labels are returned even if some
    // still overlap.
    if (clear || every == 100) return kept;
  }
  return all;
}

void FitYLabels(TPlotLayout& layout, const TGraphPlot& plot, const TAxisRange& view,
                const std::function<int(const std::string&)>& textWidth) {
  int widest = 0;
  // The labels are measured on the current layout at text height Fh, before the plot moves.
  for (const TLabelLine& label : YTickLabels(plot, view, layout, textWidth, layout.Fh))
    widest = std::max(widest, textWidth(label.Text));
  // The left edge only moves right, by how much the widest label exceeds one fh. For example, a
  // widest label of 40 with fh 14 moves it 26 pixels.
  layout.Plot.Left += std::max(0, widest - layout.Fh);
}

namespace {

// Returns true when the segment from a to b meets rectangle r (Liang-Barsky
// clipping of the segment's parameter range against the four edges).
bool SegmentMeetsRect(TPixel a, TPixel b, const TPixelRect& r) {
  // t0..t1 is the part of the segment, from 0 at a to 1 at b, not yet cut away.
  double t0 = 0, t1 = 1;
  const double dx = b.X - a.X, dy = b.Y - a.Y;
  const double p[4] = {-dx, dx, -dy, dy};
  // Edges are inclusive: a point on Right or Bottom gives q = 0 and counts as inside.
  const double q[4] = {static_cast<double>(a.X - r.Left), static_cast<double>(r.Right - a.X),
                       static_cast<double>(a.Y - r.Top), static_cast<double>(r.Bottom - a.Y)};
  for (int k = 0; k < 4; ++k) {
    // When a equals b every p is 0, so the test reduces to whether the point lies inside.
    if (p[k] == 0) {
      if (q[k] < 0) return false;  // parallel to this edge and outside it
      continue;
    }
    const double t = q[k] / p[k];
    // A negative p means the segment enters across this edge, which raises t0; a positive p means
    // it leaves, which lowers t1.
    if (p[k] < 0)
      t0 = std::max(t0, t);
    else
      t1 = std::min(t1, t);
    if (t0 > t1) return false;
  }
  return true;
}

}  // namespace

bool CurvesCross(const TGraphPlot& plot, const TAxisRange& view, const TPlotLayout& layout,
                 const TPixelRect& r) {
  // The pen and the markers reach beyond a curve's centre line.
  const int reach = CurvePenWidth(plot, layout.Ppx) / 2 + 1 +
                    (plot.Markers > 0 ? std::max(layout.Ppx, layout.Ppy) / 32 : 0);
  const TPixelRect grown{r.Left - reach, r.Top - reach, r.Right + reach, r.Bottom + reach};
  for (const TCurveStyle& s : CurveStyles(plot)) {
    if (!s.Drawn) continue;
    const auto& points = plot.Lines(s.Index).Points;
    TPixel previous;
    for (std::size_t j = 0; j < points.size(); ++j) {
      const TPixel at = ValueToPixel(view, layout.Plot, plot.XOnTop, points[j].X, points[j].Y);
      // The first point is tested as a zero-length segment, so a single point inside still counts.
      if (SegmentMeetsRect(j == 0 ? at : previous, at, grown)) return true;
      previous = at;
    }
  }
  return false;
}

TPixelRect PlaceLegend(const TGraphPlot& plot, const TAxisRange& view, TPlotLayout& layout, int w, int h) {
  TPixelRect& p = layout.Plot;
  // The corners are tried in this order: bottom right, top right, bottom left, top left.
  const TPixelRect corners[] = {{p.Right - w, p.Bottom - h, p.Right, p.Bottom},
                                {p.Right - w, p.Top, p.Right, p.Top + h},
                                {p.Left, p.Bottom - h, p.Left + w, p.Bottom},
                                {p.Left, p.Top, p.Left + w, p.Top + h}};
  const bool fits = w < p.Width() && h < p.Height();
  if (fits)
    for (const TPixelRect& corner : corners)
      if (!CurvesCross(plot, view, layout, corner)) return corner;
  // Beside the plot, unless that would leave the plot narrower than an inch.
  const int room = w + layout.Ppx / 16;
  // If moving the legend beside the plot would leave it narrower than an inch, the legend stays in
  // the bottom-right corner over the curves and layout is unchanged.
  if (p.Width() - room < layout.Ppx) return corners[0];
  // The legend takes the far right edge; any strip moves left with the plot.
  const int right = layout.HasStrip ? layout.Strip.Right : p.Right;
  // For example, w = 120 at 96 ppi costs the plot 126 pixels.
  p.Right -= room;
  if (layout.HasStrip) {
    layout.Strip.Left -= room;
    layout.Strip.Right -= room;
  }
  return {right - w, p.Top, right, p.Top + h};
}

void MoveLegend(TLegendBox& legend, int left, int top) {
  const int dx = left - legend.Box.Left, dy = top - legend.Box.Top;
  // Every part moves by the same dx and dy, so the entries keep their places relative to the box.
  legend.Box = {legend.Box.Left + dx, legend.Box.Top + dy, legend.Box.Right + dx, legend.Box.Bottom + dy};
  for (TLegendEntry& e : legend.Entries) {
    e.Marker = {e.Marker.X + dx, e.Marker.Y + dy};
    e.TextAt = {e.TextAt.X + dx, e.TextAt.Y + dy};
  }
}

std::vector<std::string> LayerLabelLines(const std::string& name) {
  std::vector<std::string> words;
  std::size_t at = 0;
  // Runs of spaces are skipped, so leading, trailing or doubled spaces produce no empty words.
  while ((at = name.find_first_not_of(' ', at)) != std::string::npos) {
    // When no space follows, find returns npos, which is clamped to the end of the name.
    const std::size_t end = std::min(name.find(' ', at), name.size());
    words.push_back(name.substr(at, end - at));
    at = end;
  }
  // A short name is returned as given, spaces included.
  if (words.size() <= 2) return {name};
  std::string first = words[0] + " " + words[1], second;
  // The third and later words are joined with single spaces.
  for (std::size_t k = 2; k < words.size(); ++k) second += (k > 2 ? " " : "") + words[k];
  return {first, second};
}

int StripLayerCount(const TGraphPlot& plot) {
  int count = plot.LayerLineCount();
  // When there are wall lines, one trailing layer line is left out when ShowWall is set, and two
  // when it is not.
  if (plot.WallLineCount > 0) count -= plot.ShowWall ? 1 : 2;
  return std::max(0, count);
}

std::string StripLayerName(const TGraphPlot& plot, int i) {
  const TLine& line = plot.LayerLines(i);
  // An unnamed line takes CurveName followed by its value as GeneralNumber formats it with 15.
  return line.Name.empty() ? plot.CurveName + GeneralNumber(line.Value, 15) : line.Name;
}

void FitLayerStrip(TPlotLayout& layout, const TGraphPlot& plot,
                   const std::function<int(const std::string&)>& textWidth) {
  if (!layout.HasStrip) return;
  int widest = 0;
  for (int i = 0; i < StripLayerCount(plot); ++i)
    for (const std::string& line : LayerLabelLines(StripLayerName(plot, i)))
      widest = std::max(widest, textWidth(line));
  // ppx/16 of space is added on each side of the widest line.
  const int wanted = widest + 2 * (layout.Ppx / 16);
  const int room = std::max(0, layout.Plot.Width() - layout.Ppx);
  // The strip only grows, and only into plot width beyond one inch. For example, wanted 112
  // against a strip of 77 grows it by 35 if the plot has room.
  const int grow = std::min(std::max(0, wanted - layout.Strip.Width()), room);
  layout.Plot.Right -= grow;
  layout.Strip.Left -= grow;
}

std::vector<TLayerBand> LayoutLayers(const TGraphPlot& plot, const TPlotLayout& layout,
                                     const TAxisRange& view,
                                     const std::function<int(const std::string&)>& textWidth,
                                     int textHeight) {
  std::vector<TLayerBand> bands;
  const int count = StripLayerCount(plot);
  const TPixelRect& strip = layout.Strip;
  int previous = layout.Plot.Top;
  for (int i = 0; i < count; ++i) {
    const TLine& line = plot.LayerLines(i);
    // Each point of a layer line makes its own band.
    for (const TFloatPoint& point : line.Points) {
      const int py = ValueToPixel(view, layout.Plot, plot.XOnTop, point.X, point.Y).Y;
      const bool last = i == count - 1;
      TLayerBand b;
      // The point's X, truncated, is the band's fill code.
      b.Fill = static_cast<int>(point.X);
      b.Left = strip.Left;
      b.Right = strip.Right - 1;
      b.Top = previous;
      // The bottom is clipped to the plot, but previous keeps the unclipped py, so a later band
      // can start above the plot.
      b.Bottom = std::min(layout.Plot.Bottom, py) + (last ? 0 : 1);
      b.Name = StripLayerName(plot, i);
      const auto lines = textWidth(b.Name) <= strip.Width() ? std::vector<std::string>{b.Name}
                                                            : LayerLabelLines(b.Name);
      // The label is centred in the part of the band the plot shows: a layer
      // running past the plot's top or bottom (the deepest one usually does)
      // keeps its name in view.
      const int height = textHeight * static_cast<int>(lines.size());
      const int shownTop = std::max(previous, layout.Plot.Top);
      const int shownBottom = std::min(py, layout.Plot.Bottom);
      // The label is centred in the visible part of the band. For example, rows 100..160 with a
      // height of 28 give y = 116.
      int y = shownTop + (shownBottom - shownTop - height) / 2;
      for (const std::string& text : lines) {
        b.Label.push_back({text, {strip.Left + (strip.Width() - textWidth(text)) / 2, y}});
        y += textHeight;
      }
      bands.push_back(std::move(b));
      previous = py;
    }
  }
  return bands;
}

TCaptionPlaces PlaceCaptions(const TGraphPlot& plot, const TPlotLayout& layout, int xWidth, int titleWidth,
                             int yWidth, int textHeight) {
  const TPixelRect& c = layout.Client;
  const int fh = layout.Fh;
  const bool title = !plot.Title.empty();
  TCaptionPlaces places;
  // The x caption is centred across the client.
  places.X.X = c.Left + (c.Width() - xWidth) / 2;
  if (plot.XOnTop)
    places.X.Y = c.Top + (title && plot.TitleOnTop ? fh / 8 + fh : 0);
  else
    places.X.Y = c.Bottom - textHeight - (title && !plot.TitleOnTop ? fh / 8 + fh : 0);
  places.Title = {c.Left + (c.Width() - titleWidth) / 2, plot.TitleOnTop ? c.Top : c.Bottom - textHeight};
  // Upward text starting yWidth/2 below the centre is centred vertically. For example, client rows
  // 0..600 with yWidth 200 start at 400.
  places.Y = {c.Left, (c.Top + c.Bottom + yWidth) / 2};
  return places;
}

}  // namespace vardo
