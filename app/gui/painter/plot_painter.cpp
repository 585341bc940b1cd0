// Drawing a result graph with QPainter (see plot_painter.h). Text positions
// are top-left corners, as the layout computes them; lines are drawn without
// antialiasing so that every stroke lies on the pixel the geometry gives.
#include "app/gui/painter/plot_painter.h"

#include <algorithm>

#include <QFontMetrics>
#include <QPaintEngine>
#include <QPolygon>

#include "app/gui/painter/soil_patterns.h"

namespace vardo::gui {
namespace {

QColor ToQColor(const TColor& c) { return QColor(c.R, c.G, c.B); }

QString Text(const std::string& s) { return QString::fromStdString(s); }

// Measures and draws text of one font on one painter.
class TextPen {
 public:
  // The metrics are taken on the painter's device so that widths and heights match its resolution,
  // and the font is set on the painter so that Draw renders with the same font it measures.
  TextPen(QPainter& painter, const QFont& font) : painter_(painter), metrics_(font, painter.device()) {
    painter_.setFont(font);
  }
  int Width(const std::string& s) const { return metrics_.horizontalAdvance(Text(s)); }
  int Height() const { return metrics_.height(); }
  // Draws s with its top-left corner at (x, y).
  void Draw(int x, int y, const std::string& s) const {
    // drawText places the baseline, so adding the ascent turns the top-left corner into the
    // baseline.
    painter_.drawText(x, y + metrics_.ascent(), Text(s));
  }
  // Draws s reading upwards from (x, y): the text's top edge faces left.
  void DrawUp(int x, int y, const std::string& s) const {
    painter_.save();
    // After rotating by -90 degrees the local x axis points up the screen and local y points
    // right, so drawing at (0, ascent) puts the text's top at x. save and restore undo the
    // transform.
    painter_.translate(x, y);
    painter_.rotate(-90);
    painter_.drawText(0, metrics_.ascent(), Text(s));
    painter_.restore();
  }

 private:
  QPainter& painter_;
  QFontMetrics metrics_;
};

QRect ToQRect(const TPixelRect& r) { return QRect(r.Left, r.Top, r.Width(), r.Height()); }

void DrawCaptions(QPainter& p, const TGraphPlot& plot, const TPlotLayout& l) {
  const TextPen pen(p, SurfaceFont(l.Fh, QFont::Bold));
  const std::string x = plot.XAxisCaption(), y = plot.YAxisCaption();
  const TCaptionPlaces at = PlaceCaptions(plot, l, pen.Width(x), pen.Width(plot.Title), pen.Width(y),
                                          pen.Height());
  p.setPen(Qt::black);
  pen.Draw(at.X.X, at.X.Y, x);
  if (!plot.Title.empty()) pen.Draw(at.Title.X, at.Title.Y, plot.Title);
  pen.DrawUp(at.Y.X, at.Y.Y, y);
}

void DrawTicks(QPainter& p, const TGraphPlot& plot, const TAxisRange& view, const TPlotLayout& l,
               const TTicks& ticks) {
  const TextPen pen(p, SurfaceFont(l.Fh));
  const TPixelRect& r = l.Plot;
  const QPen solid(Qt::black, 1), dotted(Qt::black, 1, Qt::DotLine);
  // Tick i sits at value i * Minor. Every fifth index also gets a dotted grid line across the
  // plot. The tick mark is Ppy / 16 long, for example 18 pixels at 300 dpi, and points inward from
  // the bottom edge, or from the top when XOnTop.
  for (int i = ticks.X.First; i <= ticks.X.Last; ++i) {
    const long double v = i * ticks.X.Minor;
    // Only the x pixel is used, so the y value passed is just view.YMin.
    const int px = ValueToPixel(view, r, plot.XOnTop, v, view.YMin).X;
    // Ticks whose pixel falls outside the plot are skipped.
    if (px < r.Left || px > r.Right) continue;
    const int edge = plot.XOnTop ? r.Top : r.Bottom;
    if (i % 5 == 0) {
      p.setPen(dotted);
      p.drawLine(px, r.Top, px, r.Bottom);
    }
    p.setPen(solid);
    p.drawLine(px, edge, px, plot.XOnTop ? edge + l.Ppy / 16 : edge - l.Ppy / 16);
  }
  for (int i = ticks.Y.First; i <= ticks.Y.Last; ++i) {
    const long double v = i * ticks.Y.Minor;
    const int py = ValueToPixel(view, r, plot.XOnTop, view.XMin, v).Y;
    if (py < r.Top || py > r.Bottom) continue;
    if (i % 5 == 0) {
      p.setPen(dotted);
      p.drawLine(r.Left, py, r.Right, py);
    }
    p.setPen(solid);
    p.drawLine(r.Left, py, r.Left + l.Ppx / 16, py);
  }
  const auto width = [&](const std::string& s) { return pen.Width(s); };
  for (const TLabelLine& label : XTickLabels(plot, view, l, width, pen.Height()))
    pen.Draw(label.At.X, label.At.Y, label.Text);
  // Depths and settlements read upright, as an engineer writes them beside
  // a depth scale.
  for (const TLabelLine& label : YTickLabels(plot, view, l, width, pen.Height()))
    pen.Draw(label.At.X, label.At.Y, label.Text);
}

// Draws marker shape n at pixel (x, y) in the current pen and brush.
void DrawMarker(QPainter& p, int x, int y, int n, const TPlotLayout& l) {
  QPolygon outline;
  for (const TPixel& v : MarkerVertices(x, y, n, l.Ppx, l.Ppy)) outline << QPoint(v.X, v.Y);
  p.drawPolygon(outline);
}

// Draws the markers of one curve at the given pixels. On raster surfaces
// (the window, images) the marker is drawn once into a small image and
// stamped, which gives the same pixels as drawing each outline (no
// antialiasing) in a fraction of the time; vector surfaces (SVG, PDF,
// printers) get every outline as a shape.
void DrawMarkers(QPainter& p, const QPolygon& points, const TGraphPlot& plot, int shape,
                 const TPlotLayout& l) {
  // A painter without a paint engine is treated as a vector surface.
  const bool raster = p.paintEngine() && p.paintEngine()->type() == QPaintEngine::Raster;
  if (!raster) {
    for (int j = 0; j < points.size(); ++j)
      if (HasMarker(j, plot.Markers)) DrawMarker(p, points.point(j).x(), points.point(j).y(), shape, l);
    return;
  }
  // For example, at 96 ppi with a pen 2 wide, c = 3 + 2 + 2 = 7, giving a 15 by 15 stamp centred
  // on (7, 7).
  const int c = std::max(l.Ppx, l.Ppy) / 32 + p.pen().width() + 2;  // stamp centre
  QImage stamp(2 * c + 1, 2 * c + 1, QImage::Format_ARGB32_Premultiplied);
  // A transparent stamp lets only the marker's own pixels cover the curve beneath.
  stamp.fill(Qt::transparent);
  {
    // The inner scope ends this painter on the stamp before the stamp is drawn.
    QPainter s(&stamp);
    s.setPen(p.pen());
    s.setBrush(p.brush());
    DrawMarker(s, c, c, shape, l);
  }
  for (int j = 0; j < points.size(); ++j)
    if (HasMarker(j, plot.Markers)) p.drawImage(points.point(j).x() - c, points.point(j).y() - c, stamp);
}

void DrawCurves(QPainter& p, const TGraphPlot& plot, const TAxisRange& view, const TPlotLayout& l) {
  const auto styles = CurveStyles(plot);
  if (styles.empty()) return;
  p.save();
  // The clip is one pixel wider and taller than Width and Height, so strokes on the right and
  // bottom edges stay visible. save and restore limit the clip and pens to this function.
  p.setClipRect(QRect(l.Plot.Left, l.Plot.Top, l.Plot.Width() + 1, l.Plot.Height() + 1));
  const int width = CurvePenWidth(plot, l.Ppx);
  QPolygon line;
  for (const TCurveStyle& s : styles) {
    if (!s.Drawn) continue;
    const QColor colour = ToQColor(PaletteColor(s.Position));
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(colour);
    const auto& points = plot.Lines(s.Index).Points;
    // One polygon is reused and resized for every curve.
    line.resize(static_cast<int>(points.size()));
    for (int j = 0; j < line.size(); ++j) {
      const TFloatPoint& v = points[static_cast<std::size_t>(j)];
      const TPixel px = ValueToPixel(view, l.Plot, plot.XOnTop, v.X, v.Y);
      line.setPoint(j, px.X, px.Y);
    }
    p.drawPolyline(line);
    // A curve's marker shape is its palette position, the same shape DrawLegendBox gives its
    // legend entry.
    if (plot.Markers > 0) DrawMarkers(p, line, plot, s.Position, l);
  }
  p.restore();
}

void DrawLegendBox(QPainter& p, const TGraphPlot& plot, const TPlotLayout& l) {
  const TextPen pen(p, SurfaceFont(l.Fh));
  const TLegendBox& legend = l.Legend;
  if (legend.Entries.empty()) return;
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(Qt::white);
  p.drawRect(ToQRect(legend.Box));
  const int width = CurvePenWidth(plot, l.Ppx);
  for (const TLegendEntry& e : legend.Entries) {
    const QColor colour = ToQColor(PaletteColor(e.Position));
    p.setPen(QPen(colour, width));
    p.setBrush(colour);
    // Each entry repeats its curve's colour, pen width and marker shape.
    DrawMarker(p, e.Marker.X, e.Marker.Y, e.Position, l);
    pen.Draw(e.TextAt.X, e.TextAt.Y, e.Text);
  }
}

void DrawLayers(QPainter& p, const TGraphPlot& plot, const TAxisRange& view, const TPlotLayout& l,
                bool printerTiles) {
  const TextPen pen(p, LayerLabelFont(p.device(), plot, l));
  const auto bands = LayoutLayers(
      plot, l, view, [&](const std::string& s) { return pen.Width(s); }, pen.Height());
  p.save();
  p.setClipRect(QRect(l.Strip.Left, l.Strip.Top, l.Strip.Width() + 1, l.Strip.Height() + 1));
  // The brush origin at the strip's corner makes the tiles start at the strip's top-left.
  p.setBrushOrigin(l.Strip.Left, l.Strip.Top);
  for (const TLayerBand& b : bands) {
    // A band's outline covers Left..Right - 1 and Top..Bottom - 1.
    const QRect band(b.Left, b.Top, b.Right - b.Left - 1, b.Bottom - b.Top - 1);
    if (band.width() < 0 || band.height() < 0) continue;
    // The white fill underneath keeps the gaps between pattern strokes white whatever the device's
    // background mode. The patterned rectangle with its outline is then drawn over it.
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRect(band);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(LayerBrush(b.Fill, printerTiles, l.Ppy));
    p.drawRect(band);
    // Each label line stands on white, a little wider than its text, so
    // that no stroke of the soil's pattern runs into its first or last letter.
    const int margin = std::max(1, pen.Height() / 4);
    for (const TLabelLine& line : b.Label) {
      p.fillRect(QRect(line.At.X - margin, line.At.Y, pen.Width(line.Text) + 2 * margin, pen.Height()),
                 Qt::white);
      pen.Draw(line.At.X, line.At.Y, line.Text);
    }
  }
  p.restore();
}

}  // namespace

QFont SurfaceFont(int pixels, int weight) {
  QFont font(QStringLiteral("Times New Roman"));
  font.setStyleHint(QFont::Serif);
  // The pixel size is kept at least 1, even when the layout's font height is 0.
  font.setPixelSize(std::max(1, pixels));
  font.setWeight(static_cast<QFont::Weight>(weight));
  return font;
}

QFont LayerLabelFont(const QPaintDevice* device, const TGraphPlot& plot, const TPlotLayout& l) {
  QFont font = SurfaceFont(l.Fh);
  // Tries sizes from Fh down to Fh / 2 (at least 1), for example 14 down to 7. A name is taken
  // whole when it fits the strip, or else as its split lines. The loop stops at the first size
  // whose widest line fits within the strip width less 2, and otherwise ends at the smallest size
  // tried.
  for (int size = l.Fh; size >= std::max(1, l.Fh / 2); --size) {
    font.setPixelSize(size);
    const QFontMetrics metrics(font, device);
    int widest = 0;
    for (int i = 0; i < StripLayerCount(plot); ++i) {
      const std::string name = StripLayerName(plot, i);
      const auto lines = metrics.horizontalAdvance(Text(name)) <= l.Strip.Width()
                             ? std::vector<std::string>{name}
                             : LayerLabelLines(name);
      for (const std::string& line : lines) widest = std::max(widest, metrics.horizontalAdvance(Text(line)));
    }
    if (widest <= l.Strip.Width() - 2) break;
  }
  return font;
}

TPlotLayout LayoutOn(const TGraphPlot& plot, TSurface kind, const QRect& client, int ppx, int ppy,
                     const TAxisRange& view) {
  // Right and bottom are left + width and top + height, one past the client's last pixel.
  const TPixelRect c{client.left(), client.top(), client.left() + client.width(),
                     client.top() + client.height()};
  return FitLayout(LayoutPlot(plot, kind, c, ppx, ppy, SurfaceFontHeight(ppy)), plot, view);
}

TPlotLayout FitLayout(TPlotLayout l, const TGraphPlot& plot, const TAxisRange& view) {
  const QFontMetrics metrics(SurfaceFont(l.Fh));
  const auto width = [&](const std::string& s) { return metrics.horizontalAdvance(Text(s)); };
  // The y labels, the strip and the legend are fitted in this order, and each step sees the layout
  // left by the ones before it.
  FitYLabels(l, plot, view, width);
  FitLayerStrip(l, plot, width);
  if (l.LegendBox) {
    TLegendBox legend = LayoutLegend(plot, l, width, metrics.height());
    // A legend with no entries is stored unplaced, and DrawLegendBox then draws nothing.
    if (!legend.Entries.empty()) {
      const TPixelRect at = PlaceLegend(plot, view, l, legend.Box.Width(), legend.Box.Height());
      MoveLegend(legend, at.Left, at.Top);
    }
    l.Legend = std::move(legend);
  }
  return l;
}

void DrawPlot(QPainter& p, const TGraphPlot& plot, const TAxisRange& view, const TPlotLayout& l,
              bool printerTiles) {
  // save and restore keep the render hints, pens and brushes set here from reaching the caller's
  // painter.
  p.save();
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setRenderHint(QPainter::TextAntialiasing, true);
  // The client area is whitened even when CanDraw refuses the layout.
  p.fillRect(ToQRect(l.Client), Qt::white);
  if (CanDraw(l)) {
    DrawCaptions(p, plot, l);
    const TTicks ticks = SetupTicks(view, l.Plot, l.Fh);
    if (ticks.Present) DrawTicks(p, plot, view, l, ticks);
    DrawCurves(p, plot, view, l);
    if (l.LegendBox) DrawLegendBox(p, plot, l);
    if (plot.ShowLayers && l.HasStrip) DrawLayers(p, plot, view, l, printerTiles);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::NoBrush);
    // The frame is drawn last, over the ends of the curves and the strip's edges.
    p.drawRect(ToQRect(l.Plot));
  }
  p.restore();
}

}  // namespace vardo::gui
