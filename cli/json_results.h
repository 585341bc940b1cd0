// Machine-readable results of a run, as JSON.
//
// The file is built from the engine's results of the run (RunResult), not
// parsed from the printed report, so that scripts and spreadsheets get every
// value at full precision. Values are in the output unit system of the
// project (English: ft, tons, cu yd, in; SI: m, kN, cu m, m) as the engine
// hands them over, and the file names its units. The layout is documented in
// the README ("JSON results").
//
// The document is written as a stream straight into the file, value by
// value, never built in memory first: a run of 100 diameters down a deep
// profile holds millions of values, and a batch must not need memory in
// proportion to them beyond the results the engine holds. A value that is not finite is never written: the file
// is then not written at all and the reason names the diameter and the row.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>

#include "engine/api.h"

namespace vardo::cli {

// Version of the JSON layout; raised when a field changes meaning or goes.
inline constexpr int kJsonSchemaVersion = 1;

// Returns the path of the JSON results of a project: beside it, its base name
// with the extension ".json".
std::filesystem::path jsonPathBeside(const std::filesystem::path& project);

// Writes the results of a finished run as JSON to out. Returns false with
// the reason in error when a value is not finite (the text written so far
// is then incomplete and must be dropped).
bool streamJsonResults(std::ostream& out, const vardo::engine::RunFiles& files,
                       const vardo::engine::RunResult& result, std::string& error);

// Writes the results of a finished run beside its project through the safe
// writer. Returns false with the reason in error when the file cannot be
// written or a value is not finite; no file is left then.
bool writeJsonResults(const vardo::engine::RunFiles& files, const vardo::engine::RunResult& result,
                      std::string& error);

}  // namespace vardo::cli
