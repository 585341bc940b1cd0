// Fuzzes the reader of the engine's plot data file (.vrp) used by the
// result graphs and the command line's CSV export.
//
// The input is the plot data text. Parsing must succeed or fail with a
// message; blocks given back must hold exactly the rows their headers
// announce, every value finite, so that no table is built from rows the file
// does not have.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/graphics/plot_data_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vardo;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<TPlotBlock> blocks;
  std::string error;
  if (!ParsePlotData(text, "fuzz.vrp", blocks, error)) {
    if (error.empty()) __builtin_trap();  // a failure must say why
    return 0;
  }
  for (const TPlotBlock& b : blocks) {
    if (b.NR < 2 || b.resistance.size() != static_cast<std::size_t>(b.NR - 2)) __builtin_trap();
    if (b.settlement.size() != static_cast<std::size_t>(SettlementRowsOf(b.MODE))) __builtin_trap();
    for (const auto& row : b.resistance)
      for (double v : row)
        if (!std::isfinite(v)) __builtin_trap();
    for (const auto& row : b.settlement)
      for (double v : row)
        if (!std::isfinite(v)) __builtin_trap();
  }
  return 0;
}
