// Loading the graph drawing module of `vardo plot`
// (app/gui/painter/plot_module.h) from the folder of the running
// program, the first time a graph is drawn.
// Every other command never loads it, and so never loads Qt.
#pragma once

#include <filesystem>
#include <string>

#include "app/gui/painter/plot_module.h"

namespace vardo::cli {

// Returns the module's path: VARDO_PLOT_MODULE_FILE in the folder of the
// running executable. Returns an empty path with the reason in error when
// the executable's folder cannot be told.
std::filesystem::path plotModulePath(std::string& error);

// Returns the module's table, loading the module on the first call; it stays
// loaded to the end of the process. Returns nullptr with the reason in error
// (naming the module's path and the loader's reason) when the module is
// missing, cannot be loaded, has no entry, or is of another interface
// version.
const gui::TPlotModule* loadPlotModule(std::string& error);

}  // namespace vardo::cli
