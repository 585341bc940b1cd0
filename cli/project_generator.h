// Generation of random but valid drilled-shaft projects.
//
// The batch benchmarks and the batch tests need many different projects that
// the engine accepts: soil profiles of 1 to 20 layers of every soil type with
// realistic parameters, diameter series of 1 to 10 stem diameters, straight
// and belled shafts, both design controls, both design methods, compression
// and uplift, English and SI units. Each project is written in the full form
// of the project file (the form the windowed program saves), so that it runs
// in the engine exactly like a project saved by an engineer.
//
// Projects are reproducible: the same seed gives the same file on every
// machine, because the generator uses its own pseudo-random sequence
// (Marsaglia's xorshift, seeded through SplitMix64) rather than the standard
// library's distributions, whose results differ between implementations.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace vardo::cli {

// Bounds of a generated project.
struct GeneratorLimits {
  int minLayers = 1;  // soil layers in the profile
  int maxLayers = 20;
  int minDiameters = 1;  // stem diameters of the series (steps of 0.5 ft)
  int maxDiameters = 10;
};

// Returns the text of one project file, lines ended by CR LF, made from seed.
std::string generateProject(std::uint64_t seed, const GeneratorLimits& limits = {});

// Writes count generated projects into folder (created when missing) as
// "gen0000.vrd", "gen0001.vrd", ...; project i is made from seed and i.
// Returns the paths written; on a write failure returns what was written so
// far and puts the reason into error.
std::vector<std::filesystem::path> writeGeneratedProjects(const std::filesystem::path& folder, int count,
                                                          std::uint64_t seed, const GeneratorLimits& limits,
                                                          std::string& error);

// Formats a real as the project file writer does: general format with at most
// 8 significant digits, "." as decimal separator, no trailing zeros, "0" for
// zero, scientific as "1.5E10" / "1E-5" outside 0.0001 <= |v| < 1e8.
std::string formatProjectReal(double value);

}  // namespace vardo::cli
