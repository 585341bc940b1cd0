// Capacity versus length: the design loop of the engine.
//
// For every stem diameter of the series (DSTART to DIALIM in 0.5 ft steps)
// this computes the shaft geometry (bell, underream volume, one percent
// steel), walks the soil profile for side and base resistance
// (engine/resistance), and turns the per-foot results into the capacity of
// shafts of every whole-foot length: ultimate side, base and total
// resistance, allowable loads with factors of safety, LRFD resistances,
// volume and capacity per volume, and the shaft weight in uplift. It stops a
// diameter at the design load or at the proposed length, writes the capacity
// tables, hands the chosen shaft to the load-settlement analysis and keeps
// the most efficient shaft of the series.
#pragma once

#include <vector>

#include "engine/context.h"

namespace vardo::engine {

// Returns the resistance a design load is compared with (tons): the factored
// resistance LRFD QU under LRFD (with the uplift resistances in uplift),
// the allowable load QDN with factors of safety.
double designResistance(const RunValues& run, const CapacityRow& row);

// Returns whether the shaft has a bell: the integer part of RATIO is not 0.
bool belled(const RunValues& run);

// Returns the number of diameter steps of the run (ND): the size of the
// series below.
int diameterCount(const RunValues& run);

// Returns the stem diameters of the series, ft: DSTART, DSTART + 0.5, ...
// while below DIALIM + 0.02 ft.
std::vector<double> diameterSeries(const RunValues& run);

// Sets the geometry of stem diameter D (ft) in ctx.diameter: base diameter,
// areas, bell toe and height, underream volume, one percent steel, averaging
// window and the socket scale D / DSTART.
void setGeometry(RunContext& ctx, double D);

// Returns the layer containing a tip at length x (ft): the first layer whose
// bottom, rounded to the nearest whole foot as the walk counts it, lies below
// x, or the last layer.
int tipLayerOf(const LayerTable& layers, double x);

// Returns the row of the shaft of whole-foot length L (ft) from the stored
// slices of the current diameter, in English units (tons, cubic yards).
CapacityRow capacityRow(const RunContext& ctx, int L);

// Returns the row converted to the project's output units.
CapacityRow toOutputUnits(const RunContext& ctx, const CapacityRow& row);

// Returns the rows of the output-increment table of the current diameter
// (ctx.diameter.rows, output units) up to finalLength (output units).
std::vector<CapacityRow> incrementRows(const RunContext& ctx, double finalLength);

// Runs the load-settlement analysis of the current diameter (computeSettlement)
// and writes what it computed (writeSettlement). Returns its result code: 0,
// or 4, which ends the run.
int analyseSettlement(RunContext& ctx);

// Runs the diameter series of the run: capacity tables, load-settlement
// analyses and plot data of every diameter, the most efficient shaft and the
// rock note. Never throws.
void computeCapacity(RunContext& ctx);

}  // namespace vardo::engine
