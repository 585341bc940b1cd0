// The analysis run: everything between saving the project and telling the
// user the outcome.
//
// The program computes nothing itself. For one run it writes the run
// control file "names.dat" into the project's folder, loads the engine
// library from the program's own folder, calls its entry once with 13 under
// the wait cursor and with "." as the decimal separator, says whether the
// computation ended normally, has the result graphs rebuilt from the plot
// data file, unloads the engine and deletes "names.dat". Loading the engine
// anew for each call starts every run from a freshly initialised library.
// No Qt: the window hands in how to show a message, set the cursor and
// build the graphs.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/gui/dynamic_library.h"
#include "app/gui/message_texts.h"

namespace vardo {

// The engine library's file name, looked for in the program's folder.
inline constexpr const char* kEngineLibraryName = "Vardo2012_DLL.so";
// The engine's entry: one integer (always 13), one integer result.
inline constexpr const char* kEngineEntryName = "_IVARDO";
inline constexpr int kEngineHandshake = 13;


// The engine library while a run holds it; empty between runs. The main
// window owns one and hands it to every run, so that a run re-entered from
// the engine's own call finds the library still held.
using TEngineSlot = std::unique_ptr<TDynamicLibrary>;

// Sets the C library's numeric format to "C" ("." as decimal separator) for
// its lifetime and restores the one before on every path out.
class TNumericLocaleGuard {
 public:
  TNumericLocaleGuard();
  ~TNumericLocaleGuard();
  TNumericLocaleGuard(const TNumericLocaleGuard&) = delete;
  TNumericLocaleGuard& operator=(const TNumericLocaleGuard&) = delete;

 private:
  std::string FSaved;  // the LC_NUMERIC locale name before
};

// The number of run notes messages the message after a failed run shows
// itself; the others are in its details.
inline constexpr std::size_t kNotesShown = 3;

// Returns the message after a run with result `result` whose run notes hold
// `notes`: the completed or may-be-errors text, then for a failed run the
// first messages of the run notes (the reason: file, line, value, limit), for
// a run with warnings only their number and the first. `details` receives
// every message of the run notes, one a line ("" when there is none).
std::string RunOutcomeMessage(int result, const std::string& notes, std::string& details);

// What the run needs from the window.
struct TRunServices {
  std::function<void(const std::string& message)> ShowMessage;  // an information box, OK only
  // An information box with the run notes behind a details button.
  std::function<void(const std::string& message, const std::string& details)> ShowOutcome;
  std::function<void(bool wait)> SetWaitCursor;  // the hourglass on or off
  // Builds the result graphs from a plot data file; returns whether graphs
  // are available.
  std::function<bool(const std::string& plotFile, bool afterRun)> BuildResultGraphs;
};

// How a run ended.
struct TRunOutcome {
  bool engineCalled = false;            // the entry was called
  int result = 0;                       // its result when called
  std::optional<bool> graphsAvailable;  // unset: the graphs keep their state
};

// Runs the engine on the saved project file (an absolute path), loading the
// library from programFolder into engine for the call. Makes the project's folder the current
// directory, which it stays.
TRunOutcome RunEngine(const std::string& projectFile, const std::filesystem::path& programFolder,
                      TEngineSlot& engine, const TRunServices& services);

}  // namespace vardo
