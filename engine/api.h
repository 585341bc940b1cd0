// The engine's C++ interface, used by the command-line front end and the
// tests. The windowed program does not use it: it loads the shared library
// and calls the exported entry IVARDO, which reads the run control file
// "names.dat" from the current directory and then does what runAnalysis does.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>

#include "engine/context.h"

namespace vardo::engine {

// The files of one run: the project file read, and the report, plot data,
// run notes and load-transfer side file written. No two of them may be one
// file (the run is refused with kResultCannotOpen before anything is opened).
struct RunFiles {
  std::filesystem::path project;  // .vrd
  std::filesystem::path report;   // .vro
  std::filesystem::path plot;     // .vrp
  std::filesystem::path notes;    // .vrr
  std::filesystem::path side;     // .tzd: the t-z curves of the last load-transfer pass;
                                  // empty: the report's path with the extension ".tzd"
  std::filesystem::path control;  // the run control file read, if any (never written)
  std::string version = "2012.7.6"; // version text printed in the report header
};

// Returns the run files of a project: report, plot data, run notes and side
// file beside it, with the project's base name.
RunFiles filesBeside(const std::filesystem::path& project);

// Runs one analysis into a freshly constructed context. Never throws and never
// ends the process; returns the result code (also left in ctx.resultCode).
// console receives the console copy of the report lines, or nothing when null.
// Re-entrant: concurrent calls with distinct contexts and files are safe.
int runAnalysis(const RunFiles& files, RunContext& ctx, std::ostream* console = nullptr);

}  // namespace vardo::engine

namespace vardo::engine {

// Result codes of a run (README.md, "Result codes"). The windowed program
// tells only zero from non-zero; the command line and batch runs show them.
enum ResultCode : int {
  kResultOk = 0,              // the run ended normally (the report may hold warnings)
  kResultBadHandshake = 1,    // IVARDO was called with a code other than 13; nothing was done
  kResultSettlementLookup = 2, // the load-settlement analysis stopped on a table lookup out of range
  kResultNeedAnotherLayer = 3, // the design load is not reached within the soil profile
  kResultSettlementLookupTip = 4, // the same, the second of its two lookup failures
  kResultInvalidShaft = 5,    // the shaft data cannot form a shaft (e.g. a bell angle outside 0 to 90 degrees)
  kResultRunControl = 10,     // the run control file "names.dat" is missing or unreadable, or the console ended
  kResultCannotOpen = 11,     // a file of the run could not be opened or written, or two files of the run are one
  kResultBadInput = 12,       // the project file is malformed: the report and run notes name file, line and value
  kResultNotFinite = 13,      // a computed value about to be written is not finite; nothing wrong was printed
  kResultInternal = 19,       // an unexpected failure inside the engine; the message is in the run notes
};

}  // namespace vardo::engine
