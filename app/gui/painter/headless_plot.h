// Drawing a result graph into a file's bytes without a display, for callers
// that hold no Qt objects of their own: the command line's `vardo plot` and
// `vardo report`, through the module vardo_plot (plot_module.h), and the
// windowed program's calculation package export (app/gui/package_export),
// so that both write the same document.
//
// Qt's drawing side is started once per process on the offscreen platform;
// the graph is drawn as the graph window's Save To Disk draws it. The
// interface uses standard types only, so its callers include no Qt header.
#pragma once

#include <string>

#include "app/graphics/calc_package.h"
#include "app/graphics/elevation.h"
#include "app/graphics/graph_plot.h"
#include "app/graphics/plot_geometry.h"

namespace vardo::gui {

// Draws the graph over the view range on a surface of widthInches by
// heightInches at ppi pixels per inch into the bytes of a file of the format
// that fileName's extension names. Returns false with the reason in error.
bool RenderPlotBytes(const TGraphPlot& plot, const TAxisRange& view, double widthInches, double heightInches,
                     int ppi, const std::string& fileName, std::string& bytes, std::string& error);

// Draws the calculation package on paper "a4" or "letter" into the bytes of
// a PDF file. Returns false with the reason in error.
bool RenderPackageBytes(const TCalcPackage& package, TResultGraphs& graphs, const TElevation& elevation,
                        const std::string& paper, std::string& bytes, std::string& error);

}  // namespace vardo::gui
