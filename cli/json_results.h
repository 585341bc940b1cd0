// Machine-readable results of a run, as JSON.
//
// The file is built from the engine's own data after the run (the run
// context), not parsed from the printed report, so that scripts and
// spreadsheets get every value at full precision. Values are in the output
// unit system of the project (English: ft, tons, cu yd, in; SI: m, kN, cu m,
// m), and the file names its units. The layout is documented in the README
// ("JSON results").
#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/api.h"

namespace vardo::cli {

// Version of the JSON layout; raised when a field changes meaning or goes.
inline constexpr int kJsonSchemaVersion = 1;

// Returns the path of the JSON results of a project: beside it, its base name
// with the extension ".json".
std::filesystem::path jsonPathBeside(const std::filesystem::path& project);

// Returns the results of a finished run as JSON.
nlohmann::ordered_json resultsToJson(const vardo::engine::RunFiles& files,
                             const vardo::engine::RunContext& ctx);

// Writes the results of a finished run beside its project. Returns false with
// the reason in error when the file cannot be written.
bool writeJsonResults(const vardo::engine::RunFiles& files, const vardo::engine::RunContext& ctx,
                      std::string& error);

}  // namespace vardo::cli
