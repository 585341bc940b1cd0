// The content of the calculation package: the one document an engineer hands
// to the checker and the client after a run.
//
// The package is built from the project and the files of its last run: the
// title page (project title, job number, engineer, checker, date, program
// version), the input tables with their units (the analysis settings, the
// shaft, the soil layers with their values at the top and the bottom of each
// layer), a methods page (the rule the engine applies per soil type, with the
// technical manual's equation numbers and their sources), per stem diameter
// the shaft data, the capacity-versus-length table exactly as the report
// prints it and the load-settlement table of the plot data, then the run's
// notes and the list of result graphs. The numbers of the capacity tables are
// the report's own text, so that the package and the report never disagree.
//
// Standard library only: the PDF writer (app/gui/painter/package_pdf)
// lays it out on pages.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/graphics/elevation.h"
#include "app/graphics/plot_data_file.h"
#include "app/graphics/result_graphs.h"
#include "app/project/program_data.h"
#include "app/project/settings_store.h"

namespace vardo {

// A table of the package: a caption, header lines (each a cell per column)
// and rows of text cells. A table that breaks across pages repeats its
// header lines.
struct TPackageTable {
  std::string caption;                           // printed above the table
  std::vector<std::vector<std::string>> header;  // one or more header lines
  std::vector<std::vector<std::string>> rows;    // the body, cells as printed
  std::vector<bool> numeric;                     // per column: right-aligned numbers
};

// The results of one stem diameter.
struct TPackageDiameter {
  std::string heading;             // "Stem diameter 3 ft"
  TPackageTable shaft;             // the report's shaft block: quantity, value, unit
  TPackageTable capacity;          // capacity versus length, the report's rows verbatim
  TPackageTable settlement;        // load versus settlement: trend (and bounds)
  std::vector<std::string> notes;  // the report's messages of this diameter
};

// A result graph of the package: its entry and its caption.
struct TPackageGraph {
  TResultGraph id;
  std::string caption;  // as the graph window names it
};

struct TCalcPackage {
  std::string title;        // the project's title line
  std::string projectFile;  // the project's file name
  TProjectInfo info;
  std::string date;                   // of the report: the run that made it
  std::string version;                // program version
  std::vector<TPackageTable> inputs;  // analysis, shaft, layers, one table per layer's values
  TPackageTable methods;              // soil type, side rule, base rule, source
  std::vector<TPackageDiameter> diameters;
  std::vector<std::string> runNotes;  // the run-notes file, line by line
  std::vector<TPackageGraph> graphs;  // the graphs drawn, in menu order
};

// The files of a run the package is made from.
struct TPackageSources {
  std::filesystem::path project;  // NAME.vrd
  std::filesystem::path report;   // NAME.vro
  std::filesystem::path plot;     // NAME.vrp
  std::filesystem::path notes;    // NAME.vrr
};

// Returns the run files beside a project.
TPackageSources PackageSourcesOf(const std::filesystem::path& project);

// Returns "" when the report and the plot data of the project exist and are
// not older than the project; otherwise the reason, naming the file ("the
// report pier.vro is older than the project pier.vrd: run the project
// again").
std::string CheckPackageSources(const TPackageSources& sources);

// Everything the package's pages are drawn from: the project with its
// result graphs, the package's content and the shaft's elevation.
struct TPackageMaterial {
  TProjectResults results;
  TCalcPackage package;
  TElevation elevation;
};

// Why the material of a package could not be read.
enum class TPackageFault {
  None,
  MissingInput,  // a run file missing or older than the project, or the output named as an input
  BadData,       // the project, the report or the plot data cannot be read completely
};

// Reads the project and the files of its last run into material, for a
// package to be written to pdf: the run files must be there and not older
// than the project, and pdf none of them. Returns TPackageFault::None, or
// the fault with the reason in error, naming the file. The command line's
// `vardo report` and the windowed program's export both read their package
// here, so that the two write the same document.
TPackageFault ReadPackageMaterial(const std::filesystem::path& project, const std::filesystem::path& pdf,
                                  const TProjectInfo& info, TPackageMaterial& material, std::string& error);

// Builds the package from the project read into data, the report's text,
// the plot data blocks, the run notes' text and the built result graphs (for
// their captions; graphs without a curve are left out).
TCalcPackage BuildCalcPackage(const TProgramData& data, const TProjectInfo& info, std::string_view reportText,
                              const std::vector<TPlotBlock>& blocks, std::string_view notesText,
                              TResultGraphs& graphs);

// Returns the capacity tables of a report's text, one per stem diameter:
// the header (captions and units) and the rows, cells as printed.
std::vector<TPackageTable> ReportCapacityTables(std::string_view reportText);

}  // namespace vardo
