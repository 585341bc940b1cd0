// Tests of drawing result graphs with QPainter, checked by content: the
// frame and the curves' pixels lie where the geometry puts them, in their
// palette colours; markers on every m-th point; the legend box, the layer
// strip's fills, and the image, SVG, PDF and printer outputs.
#include "app/gui/painter/plot_export.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFontMetrics>
#include <QSvgRenderer>
#include <QTemporaryDir>

#include <memory>
#include <optional>

#include "app/gui/painter/soil_patterns.h"

namespace vardo::gui {
namespace {

// One application for the whole suite, on the offscreen platform (CTest sets
// it; a run by hand gets it here).
class QtEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    app_ = std::make_unique<QApplication>(argc_, argv_);
  }
  void TearDown() override { app_.reset(); }

 private:
  int argc_ = 1;
  char name_[16] = "plot_render";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QApplication> app_;
};
const auto* const kQt = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

QColor Palette(int p) {
  const TColor c = PaletteColor(p);
  return QColor(c.R, c.G, c.B);
}

QColor At(const QImage& image, TPixel p) { return image.pixelColor(p.X, p.Y); }

}  // namespace
}  // namespace vardo::gui

// Prints colours as #rrggbb in test messages.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QColor& c, std::ostream* os) { *os << c.name().toStdString(); }
QT_END_NAMESPACE

namespace vardo::gui {
namespace {

// A depth graph: curve k runs straight down from (100 k + 50, 0) to
// (100 k + 50, 60) in 7 points, no markers.
TGraphPlot DepthGraph(int curves) {
  TGraphPlot plot;
  plot.Caption = "Skin Ultimate Friction vs Depth";
  plot.XCaption = "Ultimate Skin Friction ";
  plot.XUnits = "F2";
  plot.YCaption = "Depth ";
  plot.YUnits = "L2";
  plot.Markers = 0;
  plot.SetLineCount(curves);
  plot.SetPointCount(7);
  for (int k = 0; k < curves; ++k)
    for (int j = 0; j < 7; ++j) plot.Points(k, j) = {100.0L * k + 50, 10.0L * j};
  return plot;
}

// Draws a graph into an image as the save command does; returns its layout.
struct Drawn {
  QImage image;
  TPlotLayout layout;
  TAxisRange view;
};
// The view keeps the curves off the frame: 0..100 per curve, 0..60 deep,
// unless given.
Drawn DrawImage(const TGraphPlot& plot, int w, int h, int ppi,
                std::optional<TAxisRange> view = std::nullopt) {
  Drawn d;
  d.view = view.value_or(TAxisRange{0, 100.0L * plot.LineCount(), 0, 60});
  d.image = RenderPlotImage(plot, d.view, {w / static_cast<double>(ppi), h / static_cast<double>(ppi), ppi});
  d.layout = LayoutOn(plot, TSurface::Bitmap, d.image.rect(), ppi, ppi, d.view);
  return d;
}

TEST(PlotImage, SixByFourInchesAtSeventyTwoPixelsPerInch) {
  const TPlotSize size{6, 4, 72};
  EXPECT_EQ(size.WidthPixels(), 432);
  EXPECT_EQ(size.HeightPixels(), 288);
  const TGraphPlot plot = DepthGraph(1);
  TAxisRange view;
  ASSERT_TRUE(ComputeRange(plot, view));
  const QImage image = RenderPlotImage(plot, view, size);
  EXPECT_EQ(image.size(), QSize(432, 288));
  EXPECT_EQ(image.dotsPerMeterX(), 2835);  // 72 / 0.0254
}

TEST(PlotImage, FrameAndCurvesWhereTheMappingPutsThem) {
  TGraphPlot plot = DepthGraph(4);
  plot.Lines(1).Shown = false;  // keeps its colour slot: curve 2 stays red
  const Drawn d = DrawImage(plot, 800, 600, 96);
  const TPixelRect& r = d.layout.Plot;
  const int midY = (r.Top + r.Bottom) / 2;
  const int midX = (r.Left + r.Right) / 2;
  EXPECT_EQ(d.image.pixelColor(r.Left, midY), QColor(Qt::black));
  EXPECT_EQ(d.image.pixelColor(r.Right, midY), QColor(Qt::black));
  EXPECT_EQ(d.image.pixelColor(midX, r.Bottom), QColor(Qt::black));
  // Just outside the frame on the right: white.
  EXPECT_EQ(d.image.pixelColor(r.Right + 2, midY), QColor(Qt::white));
  // The curves at depth 25 (between points, on the straight run).
  const int colours[] = {0, -1, 2, 3};
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    const TPixel p = ValueToPixel(d.view, r, true, 100.0L * k + 50, 25);
    if (colours[k] < 0) {
      EXPECT_NE(At(d.image, p), Palette(1));  // hidden: not drawn
    } else {
      EXPECT_EQ(At(d.image, p), Palette(colours[k]));
    }
  }
}

TEST(PlotImage, MarkersOnEveryThirdPoint) {
  TGraphPlot plot = DepthGraph(2);
  plot.Markers = 3;
  // 320 pixels per inch: radius 10; the line is 2 pixels wide at columns
  // px - 1 and px. The second curve (blue) has a triangle with a corner at
  // the top: its row py + 3 is filled 5 pixels right of the line.
  const Drawn d = DrawImage(plot, 2400, 2000, 320, TAxisRange{0, 200, -10, 70});
  for (int j = 0; j < 7; ++j) {
    SCOPED_TRACE(j);
    const TPixel p = ValueToPixel(d.view, d.layout.Plot, true, 150, 10.0L * j);
    const bool marked = j % 3 == 0;
    EXPECT_EQ(d.image.pixelColor(p.X + 5, p.Y + 3) == Palette(1), marked);
    EXPECT_EQ(At(d.image, p), Palette(1));  // the line itself
  }
}

TEST(PlotImage, ASurfaceUnderOneInchIsOnlyWhite) {
  const Drawn d = DrawImage(DepthGraph(2), 90, 300, 96);
  for (int y = 0; y < d.image.height(); ++y)
    for (int x = 0; x < d.image.width(); ++x)
      ASSERT_EQ(d.image.pixelColor(x, y), QColor(Qt::white)) << x << "," << y;
}

TEST(PlotImage, CurvesAreClippedToThePlot) {
  TGraphPlot plot = DepthGraph(1);
  plot.Lines(0).Points = {{0, 0}, {1000, 30}, {0, 60}};  // far beyond a zoomed view
  Drawn d = DrawImage(plot, 800, 600, 96);
  const TAxisRange zoomed{0, 200, 0, 60};
  QImage image(800, 600, QImage::Format_RGB32);
  {
    QPainter painter(&image);
    DrawPlot(painter, plot, zoomed, d.layout, false);
  }
  const TPixelRect& r = d.layout.Plot;
  int inside = 0;
  for (int y = r.Top + 1; y < r.Bottom; ++y) {
    for (int x = r.Right + 1; x < image.width(); ++x)
      ASSERT_EQ(image.pixelColor(x, y), QColor(Qt::white)) << x << "," << y;
    inside += image.pixelColor(r.Right - 1, y) == Palette(0);
  }
  EXPECT_GT(inside, 0);  // the curve reaches the plot's right edge
}

TEST(PlotImage, CaptionsAlongTheTopAndUpTheLeftSide) {
  const Drawn d = DrawImage(DepthGraph(1), 800, 600, 96);
  const QFontMetrics bold(SurfaceFont(d.layout.Fh, QFont::Bold), &d.image);
  auto dark = [&](int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += qGray(d.image.pixel(x, y)) < 128;
    return n;
  };
  const int th = bold.height();
  // The x caption is centred in the top text row; the y caption reads
  // upwards in the leftmost text column, centred vertically.
  EXPECT_GT(dark(350, 0, 450, th), 20);
  EXPECT_EQ(dark(0, 0, 100, th), 0);
  EXPECT_GT(dark(0, 250, th, 350), 20);
  EXPECT_EQ(dark(0, 0, th, 150), 0);
}

TEST(PlotImage, LegendBoxDrawnWhereItHidesNoCurve) {
  TGraphPlot plot = DepthGraph(3);
  plot.ActivateCurves();
  plot.Lines(0).Name = "Dia=3 ft";
  plot.Lines(1).Name = "Dia=3.5 ft";
  plot.Lines(2).Name = "Dia=4 ft";
  const Drawn d = DrawImage(plot, 800, 600, 96);
  const TLegendBox& legend = d.layout.Legend;
  ASSERT_EQ(legend.Entries.size(), 3u);
  EXPECT_FALSE(CurvesCross(plot, d.view, d.layout, legend.Box));
  const TPixelRect& p = d.layout.Plot;
  EXPECT_TRUE(legend.Box.Left >= p.Left && legend.Box.Right <= p.Right + 1 && legend.Box.Top >= p.Top &&
              legend.Box.Bottom <= p.Bottom + 1);
  const TPixelRect& b = legend.Box;
  EXPECT_EQ(d.image.pixelColor(b.Left, (b.Top + b.Bottom) / 2), QColor(Qt::black));
  EXPECT_EQ(d.image.pixelColor((b.Left + b.Right) / 2, b.Top), QColor(Qt::black));
  // Each entry's marker centre is in its curve's colour.
  for (const TLegendEntry& e : legend.Entries) {
    SCOPED_TRACE(e.Text);
    EXPECT_EQ(At(d.image, e.Marker), Palette(e.Position));
  }
}

// A depth graph with its soil-layer strip of one layer down to 60 ft, drawn
// with the fill pattern `code` and named `name`.
TGraphPlot OneLayerStrip(int code, const char* name) {
  TGraphPlot plot = DepthGraph(1);
  plot.ShowLayers = true;
  plot.SetLayerLineCount(1);
  plot.SetLayerPointCount(1);
  plot.LayerPoints(0, 0) = {static_cast<long double>(code), 60};
  plot.LayerLines(0).Name = name;
  return plot;
}

TEST(PlotImage, LayerStripFillsEachCodeAndLeavesOthersWhite) {
  // Fill codes 1 to 12 and 13 (no fill), one layer every 10 ft.
  for (int code = 1; code <= 13; ++code) {
    SCOPED_TRACE(code);
    const TGraphPlot plot = OneLayerStrip(code, "L");
    const Drawn d = DrawImage(plot, 1200, 900, 96);
    const TPixelRect& s = d.layout.Strip;
    ASSERT_TRUE(d.layout.HasStrip);
    EXPECT_EQ(d.image.pixelColor(s.Left, (s.Top + s.Bottom) / 2), QColor(Qt::black));  // outline
    int dark = 0;
    for (int y = s.Top + 2; y < s.Top + 120; ++y)
      for (int x = s.Left + 2; x < s.Right - 3; ++x) dark += qGray(d.image.pixel(x, y)) < 128;
    if (code <= 12) {
      EXPECT_GT(dark, 20);
    } else {
      EXPECT_EQ(dark, 0);
    }
  }
}

TEST(PlotImage, LayerNamesAtTheAxisLabelsSizeWithinTheStrip) {
  // The layers of examples/clay_sand.vrd as the result graphs name them. A
  // `vardo plot` picture (6 x 4 inches at 72 pixels per inch), a page of the
  // PDF package and the graph window: the names are drawn in the axis
  // labels' font, and every line of them stands inside the strip.
  struct Case {
    const char* name;
    TSurface surface;
    int w, h, ppi;
  };
  const Case cases[] = {
      {"vardo plot", TSurface::Bitmap, 432, 288, 72},
      {"package page", TSurface::Bitmap, 1950, 1200, 200},
      {"graph window", TSurface::Window, 800, 600, 96},
  };
  TGraphPlot plot = DepthGraph(1);
  plot.ShowLayers = true;
  plot.SetLayerLineCount(3);
  plot.SetLayerPointCount(1);
  const char* const names[] = {"LAYER 1 CLAY ", "LAYER 2 WEAK ROCK ", "LAYER 3 SAND "};
  for (int i = 0; i < 3; ++i) {
    plot.LayerLines(i).Name = names[i];
    plot.LayerPoints(i, 0) = {1.0L + i, 20.0L * (i + 1)};
  }
  const TAxisRange view{0, 100, 0, 60};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QImage image(c.w, c.h, QImage::Format_RGB32);
    const int dpm = static_cast<int>(c.ppi / 0.0254 + 0.5);
    image.setDotsPerMeterX(dpm);
    image.setDotsPerMeterY(dpm);
    const TPlotLayout l = LayoutOn(plot, c.surface, image.rect(), c.ppi, c.ppi, view);
    ASSERT_TRUE(l.HasStrip);
    const QFont font = LayerLabelFont(&image, plot, l);
    EXPECT_EQ(font.pixelSize(), l.Fh);
    const QFontMetrics metrics(font, &image);
    const auto width = [&](const std::string& s) {
      return metrics.horizontalAdvance(QString::fromStdString(s));
    };
    const auto bands = LayoutLayers(plot, l, view, width, metrics.height());
    ASSERT_EQ(bands.size(), 3u);
    for (const TLayerBand& b : bands)
      for (const TLabelLine& line : b.Label) {
        SCOPED_TRACE(line.Text);
        EXPECT_GT(line.At.X, l.Strip.Left);
        EXPECT_LT(line.At.X + width(line.Text), l.Strip.Right);
      }
  }
}

TEST(PlotImage, LayerNamesStandOnWhiteClearOfThePattern) {
  // Every fill pattern behind a name: the two pixel columns on each side of
  // each line of the name stay white over the line's height, so that no
  // stroke of the pattern runs into its first or last letter.
  for (int code = 1; code <= 12; ++code) {
    SCOPED_TRACE(code);
    const TGraphPlot plot = OneLayerStrip(code, "LAYER 1 CLAY ");
    const Drawn d = DrawImage(plot, 432, 288, 72);
    ASSERT_TRUE(d.layout.HasStrip);
    QImage device(1, 1, QImage::Format_RGB32);
    device.setDotsPerMeterX(d.image.dotsPerMeterX());
    device.setDotsPerMeterY(d.image.dotsPerMeterY());
    const QFontMetrics metrics(LayerLabelFont(&device, plot, d.layout), &device);
    const auto width = [&](const std::string& t) {
      return metrics.horizontalAdvance(QString::fromStdString(t));
    };
    const auto bands = LayoutLayers(plot, d.layout, d.view, width, metrics.height());
    ASSERT_EQ(bands.size(), 1u);
    ASSERT_FALSE(bands[0].Label.empty());
    for (const TLabelLine& line : bands[0].Label) {
      SCOPED_TRACE(line.Text);
      const int left = line.At.X, right = line.At.X + width(line.Text);
      for (int y = line.At.Y; y < line.At.Y + metrics.height(); ++y)
        for (const int x : {left - 2, left - 1, right, right + 1})
          EXPECT_EQ(d.image.pixelColor(x, y), QColor(Qt::white)) << "at " << x << ", " << y;
    }
  }
}

TEST(SoilTiles, ScreenAndPrinterSizes) {
  struct Case {
    TSoilPicture picture;
    QSize screen, printer;
  };
  const Case cases[] = {
      {TSoilPicture::A, {80, 80}, {96, 96}},  {TSoilPicture::B, {80, 80}, {96, 96}},
      {TSoilPicture::C, {30, 42}, {96, 69}},  {TSoilPicture::D, {30, 42}, {96, 69}},
      {TSoilPicture::E, {30, 42}, {96, 69}},  {TSoilPicture::F, {80, 80}, {96, 192}},
      {TSoilPicture::G, {80, 80}, {96, 192}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.picture));
    EXPECT_EQ(SoilTile(c.picture, false).size(), c.screen);
    EXPECT_EQ(SoilTile(c.picture, true).size(), c.printer);
    EXPECT_NE(SoilTile(c.picture, false),
              SoilTile(static_cast<TSoilPicture>((static_cast<int>(c.picture) + 1) % 7), false));
  }
}

TEST(SoilTiles, TexturesKeepTheirSizeOnFinerSurfaces) {
  // Printer tiles are drawn for 300 pixels per inch, screen tiles for 96.
  EXPECT_TRUE(LayerBrush(7, false, 96).transform().isIdentity());
  EXPECT_TRUE(LayerBrush(7, true, 300).transform().isIdentity());
  EXPECT_EQ(LayerBrush(7, true, 1200).transform().m11(), 4.0);
  EXPECT_EQ(LayerBrush(2, false, 192).transform().m22(), 2.0);  // hatches too
  EXPECT_EQ(LayerBrush(2, false, 192).style(), Qt::FDiagPattern);
  EXPECT_EQ(LayerBrush(0, false, 96).style(), Qt::NoBrush);
  EXPECT_EQ(LayerBrush(13, true, 600).style(), Qt::NoBrush);
}

TEST(PlotFiles, EveryFormatDrawsTheSameGraph) {
  const TGraphPlot plot = DepthGraph(2);
  const TAxisRange view{0, 200, 0, 60};
  const TPlotSize size{6, 4, 96};
  const TPlotLayout l = LayoutOn(plot, TSurface::Bitmap, QRect(0, 0, 576, 384), 96, 96, view);
  const TPixel blue = ValueToPixel(view, l.Plot, true, 150, 25);
  for (TPlotFormat format : {TPlotFormat::Png, TPlotFormat::Bmp, TPlotFormat::Svg}) {
    SCOPED_TRACE(static_cast<int>(format));
    QByteArray bytes;
    std::string error;
    ASSERT_TRUE(RenderPlotFile(plot, view, size, format, bytes, error)) << error;
    QImage image;
    if (format == TPlotFormat::Svg) {
      EXPECT_TRUE(bytes.contains("<svg"));
      QSvgRenderer svg(bytes);
      ASSERT_TRUE(svg.isValid());
      image = QImage(576, 384, QImage::Format_RGB32);
      image.fill(Qt::white);
      QPainter painter(&image);
      svg.render(&painter);
    } else {
      ASSERT_TRUE(image.loadFromData(bytes, format == TPlotFormat::Png ? "PNG" : "BMP"));
    }
    ASSERT_EQ(image.size(), QSize(576, 384));
    // The SVG is drawn back with antialiasing, which spreads a one-pixel
    // line over two pixels: its frame is dark, its blue curve is blue.
    EXPECT_LT(qGray(image.pixel(l.Plot.Left, (l.Plot.Top + l.Plot.Bottom) / 2)), 160);
    const QColor c = At(image, blue);
    EXPECT_TRUE(c.blue() > 200 && c.red() < 160 && c.green() < 160) << c.name().toStdString();
  }
  QByteArray pdf;
  std::string error;
  ASSERT_TRUE(RenderPlotFile(plot, view, size, TPlotFormat::Pdf, pdf, error)) << error;
  EXPECT_TRUE(pdf.startsWith("%PDF"));
  EXPECT_TRUE(pdf.contains("/MediaBox [0 0 432.000000 288.000000]"));  // 6 x 4 in, in points
}

TEST(PlotFiles, AnImageTooLargeToAllocateSaysSo) {
  const TGraphPlot plot = DepthGraph(1);
  QByteArray bytes;
  std::string error;
  EXPECT_FALSE(RenderPlotFile(plot, {0, 1, 0, 1}, {1e6, 4, 72}, TPlotFormat::Png, bytes, error));
  EXPECT_EQ(error, kNoMemoryMessage);
}

TEST(PlotPrinter, PrintsOnePageWithinTheMargins) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  const QString file = dir.filePath("page.pdf");
  printer.setOutputFileName(file);
  TGraphPlot plot = DepthGraph(2);
  plot.ShowLayers = true;
  plot.SetLayerLineCount(1);
  plot.SetLayerPointCount(1);
  plot.LayerPoints(0, 0) = {7, 40};
  TAxisRange view;
  ASSERT_TRUE(ComputeRange(plot, view));
  ASSERT_TRUE(PrintPlot(printer, plot, view, TPrinterPage{}));
  QFile pdf(file);
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  const QByteArray bytes = pdf.readAll();
  EXPECT_TRUE(bytes.startsWith("%PDF"));
  EXPECT_EQ(bytes.count("/Type /Page\n"), 1);
  EXPECT_GT(bytes.size(), 5000);  // curves, text and the layer tile, not an empty page
}

}  // namespace
}  // namespace vardo::gui
