// Export of a plot data file as CSV tables for spreadsheets.
//
// Two tables are written: resistance versus depth for every diameter of the
// run, and the load-settlement curves of every diameter. Column names and
// units come from the project file beside the plot data file (same base
// name, ".vrd"), which tells the unit system, the design method and the
// loading; without it the columns are named generically and carry no units.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/graphics/plot_data_file.h"

namespace vardo::cli {

// What the CSV headers need to know of the project that made the plot data.
struct ProjectHeading {
  bool si = false;      // SI units (m, kN) rather than English (ft, tons, in)
  bool lrfd = false;    // design method LRFD rather than factors of safety
  bool uplift = false;  // uplift loading: QB holds the shaft weight WT
  double DSTART = 0.0;  // first stem diameter, in the project's length unit
};

// Reads lines 2 to 4 of a project file. Returns nothing when the file is
// missing or its heading is not in the project file layout.
std::optional<ProjectHeading> readProjectHeading(const std::filesystem::path& project);

// Returns the resistance-versus-depth table as CSV text.
std::string resistanceCsv(const std::vector<TPlotBlock>& blocks,
                          const std::optional<ProjectHeading>& heading);

// Returns the load-settlement table as CSV text.
std::string settlementCsv(const std::vector<TPlotBlock>& blocks,
                          const std::optional<ProjectHeading>& heading);

// The two CSV files of a plot data file, in folder (the plot file's folder
// when empty): NAME-resistance.csv and NAME-settlement.csv.
struct CsvPaths {
  std::filesystem::path resistance;
  std::filesystem::path settlement;
};
CsvPaths csvPathsFor(const std::filesystem::path& plotFile, const std::filesystem::path& folder);

// Reads a plot data file and writes its two CSV tables. Returns 0, or the exit
// status of the failure (missing file, malformed plot data or a value that
// is not finite, unwritable output) with a message naming the file in error.
// warning receives a caution that does not stop the export (the project
// beside the plot data is newer than it), "" when there is none.
int exportPlotCsv(const std::filesystem::path& plotFile, const std::filesystem::path& folder,
                  CsvPaths& written, std::string& error, std::string& warning);

}  // namespace vardo::cli
