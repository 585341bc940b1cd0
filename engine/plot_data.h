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

// Returns the results of the current diameter (ctx.diameter and
// ctx.settlement) as the caller gets them, in output units: the shaft's
// diameters and bell height, the capacity rows and the load-settlement
// tables its settlement mode holds.
DiameterResult diameterResult(const RunContext& ctx);

// Writes the plot data block of a diameter's results to ctx.out.plot, with
// ND = diameterCount diameter steps in its header, and prints the
// single-curve load-settlement table to the report when the diameter has
// one curve. Computes nothing: every number comes from the result.
void writePlotBlock(RunContext& ctx, const DiameterResult& result, int diameterCount);

// Returns the seven values of the resistance row of a capacity row, in the
// run's output units: depth, QS, QB, QU, then the allowable (factors of
// safety) or factored (LRFD) side, base and total resistance.
std::array<double, 7> resistanceRow(const RunContext& ctx, const CapacityValues& row);

}  // namespace vardo::engine
