// Hands a test's current diameter over as a finished diameter step does:
// its results are collected, written as a plot data block, and kept.
#pragma once

#include "engine/capacity.h"
#include "engine/plot_data.h"

namespace vardo::engine {

inline void writeDiameterBlock(RunContext& ctx) {
  DiameterResult result = diameterResult(ctx);
  writePlotBlock(ctx, result, diameterCount(ctx.run));
  ctx.results.push_back(std::move(result));
}

}  // namespace vardo::engine
