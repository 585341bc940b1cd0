// The analysis run (see analysis_run.h).
#include "app/gui/analysis_run.h"

#include <clocale>
#include <system_error>

#include "app/core/errors.h"
#include "app/core/write_file_safely.h"
#include "app/project/run_files.h"
#include "common/input_file.h"
#include "common/run_notes.h"

namespace vardo {

TNumericLocaleGuard::TNumericLocaleGuard() {
  const char* current = std::setlocale(LC_NUMERIC, nullptr);
  FSaved = current != nullptr ? current : "C";
  std::setlocale(LC_NUMERIC, "C");
}

TNumericLocaleGuard::~TNumericLocaleGuard() { std::setlocale(LC_NUMERIC, FSaved.c_str()); }

namespace {

// Deletes the run control file when the run leaves, whichever way.
class TRunControlFile {
 public:
  explicit TRunControlFile(std::filesystem::path path) : FPath(std::move(path)) {}
  ~TRunControlFile() {
    std::error_code ignored;
    std::filesystem::remove(FPath, ignored);
  }
  TRunControlFile(const TRunControlFile&) = delete;
  TRunControlFile& operator=(const TRunControlFile&) = delete;

 private:
  std::filesystem::path FPath;
};

// Loads the engine into engine and returns its entry, or nullptr (engine
// empty again) when the library cannot be loaded or has no entry.
using TEngineEntry = int (*)(int);
TEngineEntry LoadEngine(const std::filesystem::path& programFolder, TEngineSlot& engine) {
  engine = std::make_unique<TDynamicLibrary>();
  try {
    engine->SetFileName((programFolder / kEngineLibraryName).string());
    engine->Open();
    auto entry = reinterpret_cast<TEngineEntry>(engine->GetProc(kEngineEntryName));
    if (entry != nullptr) return entry;
  } catch (const EDLLError&) {
  }
  engine.reset();
  return nullptr;
}

// Run notes beyond this size are not read for the message (a run writes a
// few kilobytes).
constexpr std::size_t kNotesLargest = 4u << 20;

// Returns "1 warning" or "N warnings" and the like.
std::string Count(std::size_t n, const char* what) {
  return std::to_string(n) + " " + what + (n == 1 ? "" : "s");
}

}  // namespace

std::string RunOutcomeMessage(int result, const std::string& notes, std::string& details) {
  const std::vector<std::string> messages = common::notesMessages(notes);
  details.clear();
  for (const std::string& m : messages) details += m + "\n";
  std::string text = result == 0 ? kRunCompleted : kRunMayHaveErrors;
  if (messages.empty()) return text;
  if (result == 0)
    return text + "\n\n" + common::fillText(kRunWarnings, {Count(messages.size(), "warning")}) + "\n" +
           messages.front() + "\n\n" + kAllNotesHint;
  text += "\n\n" + common::fillText(kRunResultCode, {std::to_string(result)});
  for (std::size_t i = 0; i < messages.size() && i < kNotesShown; ++i) text += "\n" + messages[i];
  if (messages.size() > kNotesShown)
    text += "\n" + common::fillText(kRunMoreMessages, {Count(messages.size() - kNotesShown, "more message")});
  return text + "\n\n" + kAllNotesHint;
}

TRunOutcome RunEngine(const std::string& projectFile, const std::filesystem::path& programFolder,
                      TEngineSlot& engine, const TRunServices& services) {
  TRunOutcome outcome;
  // A run already holding the engine (re-entered from its own call) must not
  // have its run control file replaced under it.
  if (engine) {
    services.ShowMessage(kEngineReinitialized);
    return outcome;
  }
  TNumericLocaleGuard numericFormat;
  TRunFiles files = RunFilesOf(std::filesystem::absolute(projectFile).lexically_normal().string());
  std::filesystem::path control;
  try {
    CheckRunFiles(files);
    std::filesystem::path folder = std::filesystem::path(files.project).parent_path();
    std::error_code error;
    std::filesystem::current_path(folder, error);
    if (error) throw EInOutError(common::fillText(kCannotChangeFolder, {folder.string(), error.message()}));
    control = folder / kRunControlName;
    WriteFileSafely(control, RunControlText(files));
  } catch (const EInOutError& e) {
    services.ShowMessage(e.message());
    return outcome;
  }
  TRunControlFile removeControl(control);

  TEngineEntry entry = LoadEngine(programFolder, engine);
  if (entry == nullptr) {
    services.ShowMessage(kEngineInitFailed);
    return outcome;
  }
  // The engine is unloaded however the rest of the run ends.
  struct TUnloadEngine {
    TEngineSlot& held;
    ~TUnloadEngine() { held.reset(); }
  } unloadEngine{engine};
  services.SetWaitCursor(true);
  outcome.result = entry(kEngineHandshake);
  services.SetWaitCursor(false);
  outcome.engineCalled = true;
  std::string notes, unread;
  common::readRegularFile(files.notes, kNotesLargest, notes, unread);  // none: nothing to tell
  std::string details;
  const std::string message = RunOutcomeMessage(outcome.result, notes, details);
  if (services.ShowOutcome && !details.empty())
    services.ShowOutcome(message, details);
  else
    services.ShowMessage(message);

  outcome.graphsAvailable = false;
  if (std::filesystem::exists(files.plot))
    // After a failed run, whose reason the message above gave, a plot data
    // file the engine left unfinished is not reported a second time.
    outcome.graphsAvailable = services.BuildResultGraphs(files.plot, outcome.result == 0);
  return outcome;
}

}  // namespace vardo
