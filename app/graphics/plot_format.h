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
inline bool IsPlotFileName(const std::string& fileName) { return PlotFormatOf(fileName).has_value(); }

// Returns the extension of a format, with its dot: ".png".
const char* PlotExtension(TPlotFormat format);

// Returns the name a graph is saved under: the typed name when its extension
// names a graph format (that format is the file's, whatever type the dialog
// shows), else the typed name with the extension of `chosen`, the dialog's
// file type ("combined" gives "combined.png", "combined.png" stays).
std::string PlotFileName(const std::string& typed, TPlotFormat chosen);

// Returns the inches, to a hundredth, that a picture at `ppi` pixels per inch
// needs to be at least `pixels` wide (nearest(inches * ppi) >= pixels), and
// never less than the 2 inches a saved graph needs.
double InchesCovering(int pixels, int ppi);

}  // namespace vardo
