// Drawing a result graph into files and onto printer pages (see plot_export.h).
#include "app/gui/painter/plot_export.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPdfWriter>
#include <QSvgGenerator>

#include <cmath>
#include <limits>

namespace vardo::gui {
namespace {

// Largest image side accepted: beyond it the image could not be allocated
// anyway, and pixel arithmetic must stay within int.
constexpr int kMaxPixels = 100000;

// Rounds inches times ppi to the nearest pixel, so 6 in at 72 ppi gives 432. A result above
// kMaxPixels comes back as kMaxPixels + 1 so that the callers' range check rejects it without an
// overflowing cast, and zero, negative or NaN products come back as 0.
int PixelsOf(double inches, int ppi) {
  const double v = std::nearbyint(inches * ppi);
  return v > kMaxPixels || !(v > 0) ? (v > 0 ? kMaxPixels + 1 : 0) : static_cast<int>(v);
}

// Lays the graph out as a bitmap surface with the same ppi on both axes, then draws it with the
// screen pattern tiles (printerTiles false).
void Draw(QPainter& painter, const TGraphPlot& plot, const TAxisRange& view, const QRect& client, int ppi) {
  DrawPlot(painter, plot, view, LayoutOn(plot, TSurface::Bitmap, client, ppi, ppi, view), false);
}

}  // namespace

int TPlotSize::WidthPixels() const { return PixelsOf(WidthInches, Ppi); }
int TPlotSize::HeightPixels() const { return PixelsOf(HeightInches, Ppi); }

QImage RenderPlotImage(const TGraphPlot& plot, const TAxisRange& view, const TPlotSize& size) {
  const int w = size.WidthPixels(), h = size.HeightPixels();
  // The range check comes before the allocation, so a size of 0 or one above kMaxPixels on either
  // side gives a null image without trying to allocate it.
  if (w <= 0 || h <= 0 || w > kMaxPixels || h > kMaxPixels) return {};
  QImage image(w, h, QImage::Format_RGB32);
  // A failed allocation leaves the image null, and it is handed back as it is so that the caller
  // can report it.
  if (image.isNull()) return image;
  // Records the resolution in the image: 72 ppi / 0.0254 is about 2834.6, so 2835 dots per metre.
  const int dotsPerMeter = static_cast<int>(std::lround(size.Ppi / 0.0254));
  image.setDotsPerMeterX(dotsPerMeter);
  image.setDotsPerMeterY(dotsPerMeter);
  QPainter painter(&image);
  Draw(painter, plot, view, image.rect(), size.Ppi);
  return image;
}

bool RenderPlotFile(const TGraphPlot& plot, const TAxisRange& view, const TPlotSize& size, TPlotFormat format,
                    QByteArray& bytes, std::string& error) {
  // The bytes are cleared and the buffer opened before any check, so every failure leaves bytes
  // empty.
  bytes.clear();
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  const int w = size.WidthPixels(), h = size.HeightPixels();
  // The same bounds as RenderPlotImage are applied to every format, so SVG and PDF reject the
  // sizes an image would reject, and report them as the no-memory message.
  if (w <= 0 || h <= 0 || w > kMaxPixels || h > kMaxPixels) {
    error = kNoMemoryMessage;
    return false;
  }
  switch (format) {
    case TPlotFormat::Bmp:
    case TPlotFormat::Png: {
      const QImage image = RenderPlotImage(plot, view, size);
      if (image.isNull()) {
        error = kNoMemoryMessage;
        return false;
      }
      if (!image.save(&buffer, format == TPlotFormat::Png ? "PNG" : "BMP")) {
        error = "the image could not be encoded";
        return false;
      }
      return true;
    }
    case TPlotFormat::Svg: {
      QSvgGenerator svg;
      svg.setOutputDevice(&buffer);
      // Size and view box are both w by h pixels, and the resolution turns them back into the
      // requested inches.
      svg.setSize(QSize(w, h));
      svg.setViewBox(QRect(0, 0, w, h));
      svg.setResolution(size.Ppi);
      svg.setTitle(QString::fromStdString(plot.Caption));
      QPainter painter(&svg);
      Draw(painter, plot, view, QRect(0, 0, w, h), size.Ppi);
      return painter.end();
    }
    case TPlotFormat::Pdf: {
      QPdfWriter pdf(&buffer);
      pdf.setTitle(QString::fromStdString(plot.Caption));
      pdf.setCreator(QStringLiteral("VARDO"));
      // With the resolution set to ppi, the painter's units are the same pixels as w and h. The
      // page is exactly the size in inches with no margins, so QRect(0, 0, w, h) covers the whole
      // page.
      pdf.setResolution(size.Ppi);
      pdf.setPageLayout(QPageLayout(QPageSize(QSizeF(size.WidthInches, size.HeightInches), QPageSize::Inch),
                                    QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
      QPainter painter(&pdf);
      Draw(painter, plot, view, QRect(0, 0, w, h), size.Ppi);
      return painter.end();
    }
  }
  // Reached only with a format value outside the enum's cases.
  return false;
}

bool PrintPlot(QPrinter& printer, const TGraphPlot& plot, const TAxisRange& view,
               const TPrinterPage& margins) {
  printer.setDocName(QString::fromStdString(plot.Caption));
  printer.setFullPage(false);
  // Logical dpi drives the graph's layout and font, while the page geometry below uses
  // printer.resolution().
  const int ppx = printer.logicalDpiX(), ppy = printer.logicalDpiY();
  // The painter's origin is the printable area's corner: the page layout
  // with its minimum margins, which are the printer's unprintable border.
  QPageLayout layout = printer.pageLayout();
  // With only the unprintable border as margin, the painter's origin is the printable corner, and
  // PrinterClient applies the caller's margins relative to it.
  layout.setMargins(layout.minimumMargins());
  printer.setPageLayout(layout);
  const int resolution = printer.resolution();
  const QRect paper = layout.fullRectPixels(resolution);
  const QRect printable = layout.paintRectPixels(resolution);
  TPrinterPage page = margins;
  page.PaperWidth = paper.width();
  page.PaperHeight = paper.height();
  page.OffsetLeft = printable.left() - paper.left();
  page.OffsetTop = printable.top() - paper.top();
  // For example, paper 2550 wide with a printable area from 50, 2400 wide: OffsetLeft is 50 and
  // OffsetRight is 2550 - 2400 - 50 = 100.
  page.OffsetRight = paper.width() - printable.width() - page.OffsetLeft;
  page.OffsetBottom = paper.height() - printable.height() - page.OffsetTop;
  QPainter painter;
  // If the page cannot be begun, nothing is drawn.
  if (!painter.begin(&printer)) return false;
  const TPixelRect client = PrinterClient(page, ppx, ppy);
  const TPlotLayout l = FitLayout(LayoutPlot(plot, TSurface::Printer, client, ppx, ppy,
                                             SurfaceFontHeight(ppy)),
                                  plot, view);
  // Printer tiles are used for the layer strip here, unlike in files and images.
  DrawPlot(painter, plot, view, l, true);
  return painter.end();
}

}  // namespace vardo::gui
