// Reading of the engine's plot data file (.vrp).
//
// The plot data file holds, per stem diameter of the run, a header of three
// integers (ND, NR, MODE), two fixed rows of seven values (zeros, then the
// first depth and zeros), NR - 2 resistance rows of seven values (depth, QS,
// QB, QU and the factored or allowable side, base and total resistance) and
// 15 load-settlement rows of four values (top load, top movement, tip load,
// tip movement), or 45 (trend, upper bound, lower bound) when MODE is above
// 1. Files of an earlier version hold five values per resistance row (depth,
// QS, QB, QU and one unused value).
//
// This is the one reader of the file: the builder of the result graphs and
// the command line's CSV export both take its blocks. It goes through the
// word reader, so it does not depend on where the engine breaks its lines,
// only on the order of the words; numbers use "." whatever the locale. Every
// block is read by its own MODE, so that a file whose diameters differ in
// settlement mode (a tip in rock, then one in soil) is read in step.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/word_reader.h"

namespace vardo {

// One diameter's block of the plot data file.
struct TPlotBlock {
  int ND = 0;    // number of diameter steps announced by the engine
  int NR = 0;    // resistance rows plus the two fixed rows
  int MODE = 0;  // settlement mode: above 1 when three curves follow
  // As the run that wrote the block recorded them on its header line, 0 in a
  // file of the earlier three-value header: unit system (1 English, 2 SI),
  // design method (1 LRFD, 2 ASD), loading (1 compression, 2 uplift).
  int units = 0;
  int method = 0;
  int loading = 0;
  std::array<std::array<double, 7>, 2> fixedRows{};  // the two rows before the resistance rows
  std::vector<std::array<double, 7>> resistance;     // NR - 2 rows, top down
  std::vector<std::array<double, 4>> settlement;     // 15 or 45 rows
};

// Returns the number of load-settlement rows of a block of the given mode.
int SettlementRowsOf(int mode);

// Returns the stem diameter of the block of diameter step k (1 for the
// first block) of a run whose first stem diameter is dstart, in the
// project's length unit. The file does not hold it: the engine's diameter
// series advances 0.5 ft a step, which in SI it prints at 3.2808 ft per m.
double StemDiameterOfStep(double dstart, int k, bool si);

// Largest row count NR accepted: a shaft of 100000 ft is far beyond any
// profile, and the bound keeps a damaged header from exhausting memory.
inline constexpr int kMaxPlotRows = 100002;

// Reads the blocks of a plot data file one after the other. Every failure
// raises EInOutError with a message naming the file, the line and the word
// ("job.vrp, line 4: expected a resistance value (a number), found 'x'").
class TPlotDataReader {
 public:
  // Reads from `words`; `name` is the file name used in messages.
  TPlotDataReader(TWordReader& words, std::string name);

  // Reads the next block; a row holds 7 values, or 5 in the earlier layout
  // (values 5 to 7 of the row then stay 0). Returns false when no word is
  // left before the block.
  bool ReadBlock(TPlotBlock& block, bool currentLayout = true);

 private:
  bool NextWord(std::string& word);
  std::string Take(const char* what);
  int Integer(const char* what);
  double Real(const char* what);
  [[noreturn]] void Fail(const std::string& message) const;

  TWordReader& FWords;
  std::string FName;
  int FBlock = 0;  // 1-based number of the block being read
};

// Parses plot data text into all its blocks (current layout). Returns false
// with a message naming the file, the line and the offending word on error.
bool ParsePlotData(std::string_view text, const std::string& name, std::vector<TPlotBlock>& blocks,
                   std::string& error);

// Reads a plot data file into all its blocks. Returns false with the reason
// in error.
bool ReadPlotFile(const std::filesystem::path& path, std::vector<TPlotBlock>& blocks, std::string& error);

}  // namespace vardo
