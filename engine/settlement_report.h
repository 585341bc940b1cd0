// The load-settlement step of a diameter: the dispatch by the soil at the
// tip, and the writers of what the normalized-curve passes computed (their
// report tables and run-notes lines, and the side file of t-z curves).
#pragma once

#include "engine/context.h"
#include "engine/settlement.h"

namespace vardo::common {
class SafeFile;
}

namespace vardo::engine {

// Runs the load-settlement analysis of the current diameter (ctx.diameter) by
// the tip layer's soil code; fills ctx.settlement, writes the report sections
// and the run notes and, for soil tips, holds the side file's curves in
// ctx.sideCurves (written by writeHeldSideFile when the run ends). Returns the
// result code, also left in ctx.resultCode: 0, or 4 (the tip lies below the
// deepest slice of the walk), which ends the run.
int analyseSettlement(RunContext& ctx);

// Writes the side file the last load-transfer pass left in ctx.sideCurves
// to ctx.sideFile, whole or not at all; nothing when no pass left curves or
// the run names no side file. A failure is named in the run notes and kept in ctx.outputError;
// returns false then.
bool writeHeldSideFile(RunContext& ctx);

// Opens file for the side file and writes the curves held into it, without
// committing it: the run commits it with its other outputs, all or none.
// Nothing is opened when no pass left curves or the run names no side file.
// Returns false when the file cannot be opened (named as writeHeldSideFile does).
bool startHeldSideFile(RunContext& ctx, common::SafeFile& file);

// Runs one normalized-curve pass for the settlement mode ctx.settlementMode
// (1 trend, 2 upper bound, 3 lower bound): computes it (computePass), then
// writes its run-notes lines and its report table, or the warning of a tip
// below the profile. Returns 0 or 4 as analyseSettlement. maxRepetitions
// caps the repetitions of one segment (lowered only by tests).
int normalizedCurvePass(RunContext& ctx, int maxRepetitions = 200);


}  // namespace vardo::engine
