// The file formats of a saved graph (see plot_format.h).
#include "app/graphics/plot_format.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>

namespace vardo {

std::optional<TPlotFormat> PlotFormatOf(const std::string& fileName) {
  std::string ext = std::filesystem::path(fileName).extension().string();
  // Case is folded first, so "Graph.PNG" gives Png; "plot.jpeg" and a name without an extension
  // give nothing.
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (ext == ".bmp") return TPlotFormat::Bmp;
  if (ext == ".png") return TPlotFormat::Png;
  if (ext == ".svg") return TPlotFormat::Svg;
  if (ext == ".pdf") return TPlotFormat::Pdf;
  return std::nullopt;
}

const char* PlotExtension(TPlotFormat format) {
  switch (format) {
    case TPlotFormat::Bmp: return ".bmp";
    case TPlotFormat::Png: return ".png";
    case TPlotFormat::Svg: return ".svg";
    case TPlotFormat::Pdf: return ".pdf";
  }
  // This is reached only by a value outside the four enumerators.
  return ".png";
}

std::string PlotFileName(const std::string& typed, TPlotFormat chosen) {
  return PlotFormatOf(typed) ? typed : typed + PlotExtension(chosen);
}

double InchesCovering(int pixels, int ppi) {
  // A ppi of 0 or less gives the 2-inch minimum instead of dividing by it.
  if (ppi <= 0) return 2;
  // For 1000 pixels at 300 ppi, 100000 / 300 = 333.3 rounds up to 334, giving 3.34 in, and 3.34 ·
  // 300 = 1002 covers it. For 100 pixels at 300 ppi, 0.34 in is raised to 2.
  return std::max(2.0, std::ceil(100.0 * pixels / ppi) / 100);
}

}  // namespace vardo
