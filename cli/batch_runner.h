// Batch analysis: runs the engine on many projects at once.
//
// Each project runs in an engine run of its own on one of N worker threads and
// writes its report (.vro), plot data (.vrp) and run notes (.vrr) beside
// itself, exactly as a single run would; with JSON results on, a .json file
// of the run's results goes beside them too. A project that fails (cannot be
// opened, or the engine ends with a non-zero result code) fails only itself;
// the batch goes on and the outcome of every project is kept, in the order
// the projects were given.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace vardo::cli {

// Exit statuses of the command-line front end besides the engine's result
// codes (which pass through as 1..63); values from BSD's sysexits.h.
inline constexpr int kExitUsage = 64;        // bad command line
inline constexpr int kExitDataError = 65;    // malformed input file (plot data)
inline constexpr int kExitNoInput = 66;      // an input file cannot be opened
inline constexpr int kExitCantCreate = 73;   // an output file cannot be written
inline constexpr int kMaxResultStatus = 63;  // engine result codes are capped here

// How a batch runs.
struct BatchOptions {
  unsigned threads = 1;  // worker threads (at most one per project is used)
  bool json = false;     // write the .json results beside each report
  bool console = false;  // hand the engine's console lines of each run to the progress
                         // callback (RunOutcome::console), one run at a time
};

// What became of one project of the batch.
struct RunOutcome {
  std::filesystem::path project;  // as given on the command line
  bool ran = false;               // the engine was called for it
  int resultCode = 0;             // the engine's result code (when ran)
  int status = 0;                 // exit status this project asks for: 0 on success
  std::string error;              // one-line reason when status != 0
  std::string warning;            // first warning or error line of the run notes of a run
                                  // that ended with result code 0 ("" when it wrote none)
  std::string console;            // the engine's console lines, when asked for; the
                                  // batch empties it after the progress callback
};

// The outcomes of a batch, in the order of the projects given.
struct BatchResult {
  std::vector<RunOutcome> outcomes;
  std::size_t succeeded = 0;     // status 0, warnings or not
  std::size_t withWarnings = 0;  // of those, the runs whose notes hold a warning or an error
  std::size_t failed = 0;
};

// Called after each project with its outcome, the count done, the total and
// the count failed so far; calls are serialised.
using ProgressFn =
    std::function<void(const RunOutcome& finished, std::size_t done, std::size_t total, std::size_t failed)>;

// Runs one project: checks that it can be opened, runs the engine and, when asked, writes its JSON results and keeps the engine's
// console lines. Never throws.
RunOutcome runProject(const std::filesystem::path& project, bool json, bool console = false);

// Runs every project on options.threads workers. Projects that would write the
// same output files (the same project given twice, or "job.vrd" beside
// "job.dat") are not run twice at once: the first one runs and every later one
// fails with a message naming the first. Never throws.
BatchResult runBatch(const std::vector<std::filesystem::path>& projects, const BatchOptions& options,
                     const ProgressFn& progress = {});

// Returns the exit status of a batch: 0 when every project succeeded, else
// the greatest status of its projects.
int exitStatus(const BatchResult& result);

// Returns the closing summary: the count of projects run, succeeded,
// succeeded with warnings and failed, then one line per project that
// succeeded with warnings, naming it and its first warning.
std::string summaryLine(const BatchResult& result);

// Returns the text of a run's notes line as a person reads it: without the
// rules of asterisks, dashes or equal signs around its words, "" for a line
// that says nothing of its own (a banner, a rule, or the load-transfer
// bookkeeping lines of numbers only, such as "15 55 0 55").
std::string wordsOf(const std::string& line);

// Returns one line per failed project with its reason ("" when none failed).
std::string failureLines(const BatchResult& result);

}  // namespace vardo::cli
