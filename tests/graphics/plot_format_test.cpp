// Tests of the file formats of a saved graph, told by the extension: the rule
// the command line checks before it loads its drawing module and the graph
// window saves by.
#include "app/graphics/plot_format.h"

#include <gtest/gtest.h>

#include <optional>

namespace vardo {
namespace {

TEST(PlotFiles, FormatsByExtension) {
  const struct {
    const char* name;
    std::optional<TPlotFormat> format;
  } cases[] = {
      {"a/clay_sand-skin.PNG", TPlotFormat::Png},  // case does not matter
      {"x.bmp", TPlotFormat::Bmp},
      {"x.svg", TPlotFormat::Svg},
      {"x.Pdf", TPlotFormat::Pdf},
      {"out.d/x.png", TPlotFormat::Png},  // a dot in the folder is not the extension
      {"x.png.txt", std::nullopt},        // only the last extension counts
      {"x.jpg", std::nullopt},
      {"png", std::nullopt},               // a name without extension
      {".png", std::nullopt},              // a hidden file named .png has none
      {"x.", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PlotFormatOf(c.name), c.format);
    EXPECT_EQ(IsPlotFileName(c.name), c.format.has_value());
  }
}

}  // namespace
}  // namespace vardo
