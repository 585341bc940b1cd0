// Drawing a result graph into a file's bytes without a display (see
// headless_plot.h).
#include "app/gui/painter/headless_plot.h"

#include <QGuiApplication>

#include <cstdio>

#include "app/gui/painter/package_pdf.h"
#include "app/gui/painter/plot_export.h"

namespace vardo::gui {
namespace {

// Qt's own remarks (a missing runtime folder, font fallbacks) are not the
// user's business; only its critical messages reach standard error.
void QuietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg)
    std::fprintf(stderr, "vardo: %s\n", message.toLocal8Bit().constData());
}

// Starts the drawing side of Qt on the offscreen platform, so that no
// display is needed, once per process.
void StartOffscreenQt() {
  if (QGuiApplication::instance()) return;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qInstallMessageHandler(QuietQtMessages);
  static int argc = 1;
  static char name[] = "vardo";
  static char* argv[] = {name, nullptr};
  static QGuiApplication app(argc, argv);
}

}  // namespace

bool RenderPlotBytes(const TGraphPlot& plot, const TAxisRange& view, double widthInches, double heightInches,
                     int ppi, const std::string& fileName, std::string& bytes, std::string& error) {
  const auto format = PlotFormatOf(fileName);
  if (!format) {
    error = "cannot tell the file type of " + fileName;
    return false;
  }
  StartOffscreenQt();
  QByteArray data;
  if (!RenderPlotFile(plot, view, TPlotSize{widthInches, heightInches, ppi}, *format, data, error))
    return false;
  bytes.assign(data.constData(), static_cast<std::size_t>(data.size()));
  return true;
}

bool RenderPackageBytes(const TCalcPackage& package, TResultGraphs& graphs, const TElevation& elevation,
                        const std::string& paper, std::string& bytes, std::string& error) {
  StartOffscreenQt();
  return RenderPackagePdf(package, graphs, elevation, PaperOf(paper), bytes, error);
}

}  // namespace vardo::gui
