// Benchmark of redrawing a result graph: 20 curves of 200 points with the
// soil-layer strip into a 1600 x 1000 image, the work of one repaint of a
// maximised graph window. Runs on Qt's offscreen platform.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cmath>

#include "app/gui/painter/plot_painter.h"

namespace {

using namespace vardo;

// A depth graph of 20 resistance curves, 200 points each, over 5 layers.
TGraphPlot BenchGraph(int markers) {
  TGraphPlot plot;
  plot.XCaption = "Ultimate Total Capacity ";
  plot.XUnits = "F2";
  plot.YCaption = "Depth ";
  plot.YUnits = "L2";
  plot.Markers = markers;
  plot.ShowLayers = true;
  plot.SetLineCount(20);
  plot.SetPointCount(200);
  for (int i = 0; i < 20; ++i) {
    plot.Lines(i).Name = "Dia=" + std::to_string(3 + i / 2) + (i % 2 ? ".5 ft" : " ft");
    for (int j = 0; j < 200; ++j)
      plot.Points(i, j) = {(10.0L + i) * j * (1 + 0.1L * std::sin(j / 9.0L)), 0.5L * j};
  }
  const int fills[] = {1, 7, 8, 10, 12};
  plot.SetLayerLineCount(5);
  plot.SetLayerPointCount(1);
  for (int k = 0; k < 5; ++k) {
    plot.LayerLines(k).Name = "LAYER " + std::to_string(k + 1) + " CLAY ";
    plot.LayerPoints(k, 0) = {static_cast<long double>(fills[k]), 20.0L * (k + 1)};
  }
  plot.ActivateCurves();
  return plot;
}

void Redraw(benchmark::State& state) {
  const TGraphPlot plot = BenchGraph(static_cast<int>(state.range(0)));
  TAxisRange view;
  if (!ComputeRange(plot, view)) {
    state.SkipWithError("no range");
    return;
  }
  QImage image(1600, 1000, QImage::Format_RGB32);
  QPainter painter(&image);
  for (auto _ : state) {
    const TPlotLayout layout = gui::LayoutOn(plot, TSurface::Bitmap, image.rect(), 96, 96, view);
    gui::DrawPlot(painter, plot, view, layout, false);
  }
  state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                  benchmark::Counter::kIsRate);
}
// Argument: the marker interval (1, the stored default, a marker on every
// point; 0 none).
BENCHMARK(Redraw)->ArgName("markers")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
