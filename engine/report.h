// The capacity sections of the report and the messages of the capacity walk.
//
// The report is fixed-column text: every line is built here from literal text
// and fixed-width fields (engine/fortran_io). This file writes, per diameter,
// the drilled-shaft block, the legend of the results, the table header and
// the rows of the capacity-versus-length table in English or SI units, the
// most-efficient-shaft block and the rock note after the series, the
// findings the walk and the socket analyses recorded, and the warnings of the
// design loop. Messages meant for the run
// notes are also kept, in order, in RunContext::messages.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/context.h"
#include "engine/messages.h"

namespace vardo::engine {

// Writes lines in order to each destination of targets (Target of
// engine/messages.h); an empty string is an empty line.
void writeAll(RunContext& ctx, unsigned targets, const std::vector<std::string>& lines);

// Returns the lines of the drilled-shaft block of the current diameter.
std::vector<std::string> shaftBlockLines(const RunContext& ctx);

// Returns the lines of the results legend (factors of safety or LRFD).
std::vector<std::string> legendLines(const RunContext& ctx);

// Returns the three lines of the capacity table header (empty line, caption,
// units) for the run's units, loading and design method.
std::vector<std::string> tableHeaderLines(const RunContext& ctx);

// Returns one row of the capacity table, the row being in output units.
std::string tableRow(const RunContext& ctx, const CapacityRow& row);
// Appends that line to line (for a writer that reuses one buffer).
void appendTableRow(std::string& line, const RunContext& ctx, const CapacityRow& row);

// Writes the rows of the per-foot capacity table (output units) to the
// console and, when toReport (design load control), to the report; counts
// them in ctx.diameter.rowsWritten as each is formed.
void writeCapacityRows(RunContext& ctx, const std::vector<CapacityRow>& rows, bool toReport);

// Writes the table at output increments to the report; apart, under a
// heading, from a per-foot table above it when the design load was not
// reached.
void writeIncrementRows(RunContext& ctx, const std::vector<CapacityRow>& rows, bool notReached);

// Writes the shaft block, legend and table header of the current diameter to
// the report and the console.
void writeDiameterHeading(RunContext& ctx);

// Returns the lines of the most-efficient-shaft block.
std::vector<std::string> bestShaftLines(const RunContext& ctx);

// Returns the lines of the note on rock weaker than 1000 psi.
std::vector<std::string> rockNoteLines();

// Writes a finding of the computation (Finding, engine/api.h) in its fixed
// text: the warnings of the walk to the report (the blow-count warning also
// to the run notes), the input faults and the socket conditions to the run
// notes.
void writeFinding(RunContext& ctx, const Finding& found);

// Writes findings in order (see writeFinding).
void writeFindings(RunContext& ctx, std::span<const Finding> findings);

// Writes the message of a profile too short for the base averaging window.
void warnIncreaseSoilDepth(RunContext& ctx);

// Writes the stop of a shaft that gives no capacity row: the ignored top
// portion, the bell and the base-averaging window leave no shaft length
// within the soil profile (or the layers are too thin to hold one slice).
void stopNoCapacityRow(RunContext& ctx);

// Writes the stop of a design load not met within the profile.
void stopNeedAnotherLayer(RunContext& ctx);

// Writes the console note of a profile too short for the proposed length.
void noteProposedDepth(RunContext& ctx);

}  // namespace vardo::engine
