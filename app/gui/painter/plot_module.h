// The graph drawing module vardo_plot: the Qt drawing of `vardo plot` as a
// shared module that the command line loads at run time, only when it draws,
// so that every other command starts without loading Qt.
//
// The module exports one C entry, kPlotModuleEntry, returning its table of
// functions. The command line and the module are built from the same tree by
// the same compiler, so the table passes the graph model and standard
// strings by reference; the interface version guards against a module left
// from another build, and is the table's first member so that it can be read
// whatever the rest of the table holds. This header includes no Qt.
#pragma once

#include <string>

#include "app/graphics/calc_package.h"
#include "app/graphics/elevation.h"
#include "app/graphics/graph_plot.h"
#include "app/graphics/plot_geometry.h"

namespace vardo::gui {

// Raised whenever the table's layout or a function's meaning changes.
inline constexpr int kPlotModuleVersion = 2;

// The name of the module's one exported function.
inline constexpr const char* kPlotModuleEntry = "vardo_plot_module";

struct TPlotModule {
  int Version;  // kPlotModuleVersion of the build that made the module
  // RenderPlotBytes of headless_plot.h.
  bool (*RenderPlotBytes)(const TGraphPlot& plot, const TAxisRange& view, double widthInches,
                          double heightInches, int ppi, const std::string& fileName, std::string& bytes,
                          std::string& error);
  // RenderPackageBytes of headless_plot.h.
  bool (*RenderPackageBytes)(const TCalcPackage& package, TResultGraphs& graphs, const TElevation& elevation,
                             const std::string& paper, std::string& bytes, std::string& error);
};

}  // namespace vardo::gui

// The module's entry: returns its table, which lives as long as the module.
extern "C" const vardo::gui::TPlotModule* vardo_plot_module();
using TPlotModuleEntry = decltype(&vardo_plot_module);
