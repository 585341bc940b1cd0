// The file formats of a saved graph (see plot_format.h).
#include "app/graphics/plot_format.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace vardo {

std::optional<TPlotFormat> PlotFormatOf(const std::string& fileName) {
  std::string ext = std::filesystem::path(fileName).extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (ext == ".bmp") return TPlotFormat::Bmp;
  if (ext == ".png") return TPlotFormat::Png;
  if (ext == ".svg") return TPlotFormat::Svg;
  if (ext == ".pdf") return TPlotFormat::Pdf;
  return std::nullopt;
}

}  // namespace vardo
