// Tests of the file formats of a saved graph, told by the extension: the rule
// the command line checks before it loads its drawing module and the graph
// window saves by.
#include "app/graphics/plot_format.h"

#include <gtest/gtest.h>

#include <cmath>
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
      {"png", std::nullopt},   // a name without extension
      {".png", std::nullopt},  // a hidden file named .png has none
      {"x.", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PlotFormatOf(c.name), c.format);
    EXPECT_EQ(IsPlotFileName(c.name), c.format.has_value());
  }
}

TEST(PlotFiles, ATypedExtensionDecidesTheFormat) {
  const struct {
    const char* typed;
    TPlotFormat chosen;  // the dialog's file type
    const char* saved;
  } cases[] = {
      {"combined.png", TPlotFormat::Bmp, "combined.png"},  // not combined.png.bmp
      {"combined.SVG", TPlotFormat::Png, "combined.SVG"},
      {"combined", TPlotFormat::Png, "combined.png"},
      {"combined", TPlotFormat::Pdf, "combined.pdf"},
      {"pier.3", TPlotFormat::Bmp, "pier.3.bmp"},  // ".3" is no graph format
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(PlotFileName(c.typed, c.chosen), c.saved);
  }
}

TEST(PlotFiles, ThePictureCoversTheWindow) {
  // A window of 1366 x 705 pixels at 96 pixels per inch: 14.23 x 7.35 in,
  // rounded up to the hundredth so that no pixel is lost.
  EXPECT_DOUBLE_EQ(InchesCovering(1366, 96), 14.23);
  EXPECT_DOUBLE_EQ(InchesCovering(705, 96), 7.35);
  for (int pixels : {1366, 705, 1000, 1919, 577}) {
    SCOPED_TRACE(pixels);
    EXPECT_GE(std::nearbyint(InchesCovering(pixels, 96) * 96), pixels);
  }
  EXPECT_EQ(InchesCovering(120, 96), 2);  // a small window still gives 2 in
}

}  // namespace
}  // namespace vardo
