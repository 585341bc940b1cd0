// The input echo of the report.
//
// Before any result, the report repeats what the engine read, in the
// project's own units: the title, the design load or proposed length, the
// uplift reduction factor, the number of layers, the water table, the
// factors of safety and, layer by layer, every soil or rock property at the
// top and at the bottom of the layer, with the side coefficients and bearing
// capacity factors the engine derived. An engineer checks the run against
// this echo, so its texts and columns are fixed.
#pragma once

#include <string>
#include <vector>

#include "engine/context.h"

namespace vardo::engine {

// Writes the input echo (title to soil information, with the proposed-depth
// warning where it applies) to the report, and its copies to the console and
// the run notes.
void writeInputEcho(RunContext& ctx);

// Returns the echo lines of layer entry i (the project's layer i - 1).
std::vector<std::string> layerEchoLines(const RunContext& ctx, int i);

}  // namespace vardo::engine
