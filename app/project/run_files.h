// The files of one analysis run and the run control file that names them.
//
// The engine library reads "names.dat" from the current directory: the
// version text, a reserved integer, then the paths of the project, report,
// plot data and run notes files, which share the project's path and base
// name. The engine keeps only the first 255 characters of each path, and a
// report or plot data path equal to the project's would be written over the
// user's project; both are refused here, before anything is written.
#pragma once

#include <filesystem>
#include <string>

namespace vardo {

// Name of the run control file, created in the project's folder for one call.
inline constexpr const char* kRunControlName = "names.dat";

// Longest path the engine reads from the run control file.
inline constexpr std::size_t kMaxRunPathLength = 255;

// The four files of a run.
struct TRunFiles {
  std::string project;  // the project file (.vrd), the engine's input
  std::string report;   // the report (.vro)
  std::string plot;     // the plot data (.vrp)
  std::string notes;    // the processor-run notes (.vrr)
};

// Returns the run's files for a project path: the same path with the
// extensions ".vro", ".vrp" and ".vrr" in place of the project's own.
TRunFiles RunFilesOf(const std::string& projectFile);

// Fails with EInOutError when the files cannot make a sound run: a path
// longer than the engine reads (it would run on another file), a project
// that is itself one of the run's output files or the run control file
// (the run would write over the user's project).
void CheckRunFiles(const TRunFiles& files);

// Returns the text of the run control file: six lines ended by CR LF.
std::string RunControlText(const TRunFiles& files);

}  // namespace vardo
