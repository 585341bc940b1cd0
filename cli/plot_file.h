// Reading of the engine's plot data file (.vrp).
//
// The plot data file holds, per stem diameter of the run, a header of three
// integers (ND, NR, MODE), two fixed rows of seven values, NR - 2 resistance
// rows of seven values (depth, QS, QB, QU and the factored or allowable side,
// base and total resistance) and 15 load-settlement rows of four values (top
// load, top movement, tip load, tip movement), or 45 (trend, upper bound,
// lower bound) when MODE is above 1. Words flow from line to line: like the
// windowed program's word reader, this reader does not depend on where the
// engine breaks its lines, only on the order of the words.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vardo::cli {

// One diameter's block of the plot data file.
struct PlotBlock {
  int ND = 0;    // number of diameter steps announced by the engine
  int NR = 0;    // resistance rows plus the two fixed rows
  int MODE = 0;  // settlement mode: above 1 when three curves follow
  std::vector<std::array<double, 7>> resistance;  // NR - 2 rows, top down
  std::vector<std::array<double, 4>> settlement;  // 15 or 45 rows
};

// Returns the number of load-settlement rows of a block of the given mode.
int settlementRowsOf(int mode);

// Parses plot data text into blocks. name is used in messages. Returns false
// with a message naming the file, the line and the offending word on error.
bool parsePlotData(std::string_view text, const std::string& name, std::vector<PlotBlock>& blocks,
                   std::string& error);

// Reads a plot data file. Returns false with the reason in error.
bool readPlotFile(const std::filesystem::path& path, std::vector<PlotBlock>& blocks,
                  std::string& error);

}  // namespace vardo::cli
