// The `vardo plot` command: draws result graphs of a project into image,
// SVG or PDF files without a display.
//
// The project's plot data file (the ".vrp" beside the project) is read into
// the result graphs as the windowed program reads it after a run, and one
// graph, or all twelve, is drawn as the graph window's "Save To Disk" draws
// it: a surface of the given inches at the given pixels per inch, with the
// legend box, the soil-layer strip when asked for. The format follows the
// output's extension. Files are written through a temporary file in the
// target folder and a rename. The drawing itself is done by the module
// vardo_plot beside the program (cli/plot_module_loader.h), loaded when the
// first graph is drawn.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace vardo::cli {

struct PlotOptions {
  std::filesystem::path project;  // NAME.vrd; its plot data is NAME.vrp
  std::string graph;              // skin, tip, ... or "all"
  std::filesystem::path out;      // file to write; with "all" the base of every name
  double width = 6;               // inches
  double height = 4;              // inches
  int ppi = 72;                   // pixels per inch
  bool layers = false;            // soil-layer strip beside the depth graphs
};

// Returns the graph names accepted by --graph, separated by ", ".
std::string plotGraphNames();

// Returns the file a graph is written to: out itself, or with "all" the
// graph's name added to out's base name (clay_sand.png -> clay_sand-skin.png).
std::filesystem::path plotFileFor(const std::filesystem::path& out, const std::string& graph, bool all);

// Draws the graphs and writes them; the paths written go to written. Returns
// 0, or the exit status of the failure with the reason in error: 64 an
// unknown graph name or file type, 65 a project or plot data file that
// cannot be read completely, 66 a missing project or plot data file, 73 an
// output that cannot be written, an image too large to make, or a graph
// drawing module (beside the program) that is missing or cannot be loaded.
int plotGraphs(const PlotOptions& options, std::vector<std::filesystem::path>& written, std::string& error);

}  // namespace vardo::cli
