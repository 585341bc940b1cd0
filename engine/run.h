// The run driver: the order of one analysis run and its entry points.
//
// A run opens the project file and the three output files, writes the report
// header and the time-and-date block, reads and echoes the project, runs the
// capacity computation and closes every stream on every path. The windowed
// program reaches it through the exported entry IVARDO, which learns the
// file names from the run control file "names.dat" in the current directory;
// the command line reaches it through runAnalysis (engine/api.h) and the
// engine's tests through runInto, both with explicit paths. Each run works on
// its own RunContext, so runs never depend on one another and several may go
// on at once in one process.
#pragma once

#include <filesystem>
#include <istream>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "engine/api.h"
#include "engine/context.h"
#include "engine/fortran_io.h"

namespace vardo::engine {

// Runs one analysis into ctx, which is reset first; the engine's tests read
// the run's state from it afterwards. Never throws and never ends the
// process; returns the result code (also left in ctx.resultCode). The
// command line uses runAnalysis (engine/api.h), which keeps the context inside;
// lookedUp is as there.
int runInto(const RunFiles& files, RunContext& ctx, std::ostream* console = nullptr,
            std::span<common::FileIdentity* const> lookedUp = {});

// Returns the report header lines: the banner with the version text cut or
// padded to 12 characters, and the locations and names of the run's files.
std::vector<std::string> reportHeaderLines(const RunFiles& files);

// Returns the time-and-date block for the given local time (without the date
// line when the month is not 1 to 12).
std::vector<std::string> timeAndDateLines(const LocalTime& t);

// Runs one analysis as IVARDO does, from the run control file at namesFile:
// version text, a reserved integer, then the paths of the project, report,
// plot data and run notes files (relative paths are taken from the folder of
// namesFile). When one of the four paths is missing, asks for the project,
// report and plot data paths on the console and reads the answers from
// answers. Never throws; returns the result code.
int runFromControlFile(const std::filesystem::path& namesFile, std::istream& answers, std::ostream* console);

}  // namespace vardo::engine

extern "C" {
// Performs one analysis run named by "names.dat" in the current directory
// when code is 13; returns 1 at once for any other code. Returns the run's
// result code (README.md, "Result codes").
int IVARDO(int code);
// The same entry under its second exported name.
int _IVARDO(int code);
}
