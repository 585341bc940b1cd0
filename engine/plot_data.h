// The plot data file (".vrp"): one block per diameter step.
//
// The windowed program draws every result graph from this file: per
// diameter the ultimate and factored resistances versus depth and the load
// versus settlement curves. A block is a header of three integers (ND, NR,
// MODE), two fixed rows, one resistance row of seven E10.3 values per
// capacity row (written five values to a line), and the load-settlement rows
// of four E10.3 values: 15 rows for one curve, 45 rows when the trend,
// upper-bound and lower-bound curves were computed.
#pragma once

#include <array>

#include "engine/context.h"

namespace vardo::engine {

// Writes the plot data block of the current diameter (ctx.diameter and
// ctx.settlement) to ctx.out.plot, prints the single-curve load-settlement
// table to the report when the diameter has one curve, and appends the
// diameter's results to ctx.results.
void writePlotBlock(RunContext& ctx);

// Returns the number of diameter steps of the run (ND), counted from the
// diameter loop's own series: from DSTART in steps of 0.5 ft while below
// DIALIM + 0.02 ft.
int diameterCount(const RunValues& run);

// Returns the seven values of the resistance row of a capacity row, in the
// run's output units: depth, QS, QB, QU, then the allowable (factors of
// safety) or factored (LRFD) side, base and total resistance.
std::array<double, 7> resistanceRow(const RunContext& ctx, const CapacityRow& row);

}  // namespace vardo::engine
