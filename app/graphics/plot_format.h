// The file formats a result graph is saved in, told apart by the extension
// of the file's name. No Qt: the command line checks the name of an output
// before it loads its drawing module, and the graph window's Save To Disk
// and the drawing itself go by the same rule.
#pragma once

#include <optional>
#include <string>

namespace vardo {

enum class TPlotFormat { Bmp, Png, Svg, Pdf };

// Returns the format of a file name's extension (case does not matter), or
// nothing for an extension that is not one of .bmp, .png, .svg, .pdf.
std::optional<TPlotFormat> PlotFormatOf(const std::string& fileName);

// Returns true when the extension of fileName is one of the graph formats.
inline bool IsPlotFileName(const std::string& fileName) {
  return PlotFormatOf(fileName).has_value();
}

}  // namespace vardo
