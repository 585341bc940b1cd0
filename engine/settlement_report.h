// The writers of the load-settlement step of a diameter: what the analysis
// computed (engine/settlement), as report sections and run-notes lines, and
// the side file of t-z curves.
#pragma once

#include "engine/context.h"
#include "engine/settlement.h"

namespace vardo::common {
class SafeFile;
}

namespace vardo::engine {

// Writes what the load-settlement analysis of the current diameter computed
// (computeSettlement): the heading of a socket's section, the findings it
// recorded, and per normalized-curve pass its run-notes lines and report
// table, or the warning of a tip below the profile.
void writeSettlement(RunContext& ctx, const SettlementOutcome& outcome);

// Writes one normalized-curve pass of settlement mode `mode` (its table in
// ctx.settlement) that computePass left with result code `code` and notes.
void writePassOrStop(RunContext& ctx, int mode, int code, const PassNotes& notes);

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

}  // namespace vardo::engine
