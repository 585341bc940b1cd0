// Batch analysis on worker threads (see batch_runner.h). The engine's C++
// entry is re-entrant: every run owns its results and its files, so the
// workers share nothing but the index of the next project and the counters.
#include "cli/batch_runner.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cctype>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <system_error>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

#include "cli/json_results.h"
#include "common/input_file.h"
#include "common/run_notes.h"
#include "common/safe_file.h"
#include "engine/api.h"
#include "cli/message_texts.h"

namespace vardo::cli {

namespace fs = std::filesystem;
using vardo::engine::RunResult;
using vardo::engine::RunFiles;

namespace {

// Returns the reason of a failed run from its messages: the last two lines of
// the run notes that say something, joined by " / " ("" when none).
std::string reasonOf(const std::vector<std::string>& messages) {
  std::vector<std::string> kept;
  for (auto it = messages.rbegin(); it != messages.rend() && kept.size() < 2; ++it)
    if (auto words = wordsOf(*it); !words.empty() && words != "THE ANALYSIS IS STOPPED.")
      kept.insert(kept.begin(), words);
  return kept.empty() ? "" : kept.size() == 1 ? kept[0] : kept[0] + " / " + kept[1];
}

// Returns the first line of a run's notes that says something, "" when none.
std::string firstWarning(const std::vector<std::string>& messages) {
  for (const auto& m : messages)
    if (auto words = wordsOf(m); !words.empty()) return words;
  return {};
}

// Returns the path that identifies a file for the collision check.
fs::path identity(const fs::path& p) {
  std::error_code ec;
  auto canonical = fs::weakly_canonical(p, ec);
  return ec ? fs::absolute(p, ec) : canonical;
}

// The paths that identify the reports of a batch, for giving each set of
// output files to one project. A report is replaced, never written through
// a link, so it is identified by its folder's resolved path and its own
// name; each folder is resolved once, however many projects it holds.
class ReportKeys {
 public:
  fs::path of(const fs::path& report) {
    const fs::path folder = report.parent_path();
    auto it = folders_.find(folder);
    if (it == folders_.end())
      it = folders_.emplace(folder, identity(folder.empty() ? fs::path(".") : folder)).first;
    return it->second / report.filename();
  }

 private:
  std::map<fs::path, fs::path> folders_;
};

// Returns the exit status of an engine result code.
int statusOfResultCode(int code) {
  if (code == 0) return 0;
  return code > 0 && code <= kMaxResultStatus ? code : kMaxResultStatus;
}

// The files of a project that the checks before its run look at: the
// project and each output file its run writes, each looked up once (a batch
// of thousands of projects would otherwise look each one up several times).
struct ProjectLookup {
  struct Output {
    const char* what;  // as named in messages
    fs::path path;
    common::FileIdentity identity;
  };
  common::FileIdentity project;
  std::vector<Output> outputs;
};

ProjectLookup lookUp(const fs::path& project, const RunFiles& files, bool json) {
  ProjectLookup looked{common::FileIdentity(project), {}};
  const std::pair<const char*, fs::path> outputs[] = {{"report", files.report},
                                                      {"plot data file", files.plot},
                                                      {"run notes", files.notes},
                                                      {"t-z curve file", files.side},
                                                      {"JSON results",
                                                       json ? jsonPathBeside(project) : fs::path()}};
  for (const auto& [what, path] : outputs)
    if (!path.empty()) looked.outputs.push_back({what, path, common::FileIdentity(path)});
  return looked;
}

// Checks that a project can be run: a readable regular file that is not one
// of its own output files (running "job.vro" would make the engine rewrite its
// own input as the report). Returns an empty string when it can.
std::string checkProject(const fs::path& project, ProjectLookup& looked) {
  common::FileIdentity& self = looked.project;
  if (!self.exists()) return text::kProjectMissing;
  const fs::file_type type = S_ISDIR(self.mode())    ? fs::file_type::directory
                             : S_ISREG(self.mode())  ? fs::file_type::regular
                             : S_ISFIFO(self.mode()) ? fs::file_type::fifo
                                                     : fs::file_type::unknown;
  if (type == fs::file_type::directory) return text::kProjectIsFolder;
  // A FIFO would hang the run on its open, a device would feed it forever.
  if (type != fs::file_type::regular)
    return type == fs::file_type::fifo ? text::kProjectIsFifo : text::kProjectIsDevice;
  if (::access(project.c_str(), R_OK) != 0)
    return text::fillText(text::kProjectUnreadable, {std::strerror(errno)});
  for (auto& out : looked.outputs)
    if (out.identity.sameAs(self))
      return text::fillText(text::kProjectIsOutput, {project.extension().string()});
  return {};
}

// Runs a project whose files have been looked up (see runProject), into
// outcome.
void runLookedUp(const fs::path& project, const RunFiles& files, ProjectLookup& looked, bool json,
                 bool console, RunOutcome& outcome) {
  if (auto problem = checkProject(project, looked); !problem.empty()) {
    outcome.status = kExitNoInput;
    outcome.error = problem;
    return;
  }
  // The engine checks its outputs against its inputs with the files as
  // looked up here, instead of looking each up a second time.
  std::vector<common::FileIdentity*> lookedUp{&looked.project};
  for (auto& out : looked.outputs) lookedUp.push_back(&out.identity);
  std::ostringstream consoleLines;
  const RunResult result = vardo::engine::runAnalysis(files, console ? &consoleLines : nullptr, lookedUp);
  const int code = result.resultCode;
  outcome.ran = true;
  outcome.resultCode = code;
  if (console) outcome.console = consoleLines.str();
  outcome.status = statusOfResultCode(code);
  if (code != 0) {
    const std::string number = std::to_string(code);
    if (auto reason = reasonOf(result.messages); !reason.empty())
      outcome.error = text::fillText(text::kResultCodeReason, {number, reason});
    else if (code == vardo::engine::kResultInternal)
      outcome.error = text::fillText(text::kEngineSilent, {number});
    else
      outcome.error = text::fillText(text::kResultCode, {number});
  } else {
    outcome.warning = firstWarning(result.messages);
  }
  if (json) {
    std::string error;
    if (!writeJsonResults(files, result, error)) {
      const bool notFinite = error.find("not written: ") != std::string::npos;
      outcome.status = std::max(outcome.status,
                                notFinite ? int{vardo::engine::kResultNotFinite} : kExitCantCreate);
      outcome.error += (outcome.error.empty() ? "" : "; ") + error;
    }
  }
}

// Runs a project, its files looked up here unless looked holds them already;
// a failure of its own (memory, a file) fails this project alone.
RunOutcome runGuarded(const fs::path& project, std::optional<ProjectLookup>& looked, bool json,
                      bool console) {
  RunOutcome outcome;
  outcome.project = project;
  try {
    const RunFiles files = vardo::engine::filesBeside(project);
    if (!looked) looked = lookUp(project, files, json);
    runLookedUp(project, files, *looked, json, console, outcome);
  } catch (const std::bad_alloc&) {
    // One project too large for the memory at hand fails alone; the batch
    // goes on with the others and ends with its summary.
    outcome.status = std::max(outcome.status, kExitCantCreate);
    outcome.error = text::kRunOutOfMemory;
  } catch (const std::exception& e) {
    outcome.status = std::max(outcome.status, kExitCantCreate);
    outcome.error = text::fillText(text::kRunAbandoned, {e.what()});
  }
  return outcome;
}

}  // namespace

std::string wordsOf(const std::string& line) { return common::wordsOfNotesLine(line); }

RunOutcome runProject(const fs::path& project, bool json, bool console) {
  std::optional<ProjectLookup> looked;
  return runGuarded(project, looked, json, console);
}

namespace {

// The plan of a batch: which projects run, and the files of each looked up
// before any of them runs.
struct BatchPlan {
  std::vector<std::size_t> toRun;                    // in the order given
  std::vector<std::size_t> deferredTo;               // the project that runs instead (size() when none)
  std::vector<std::optional<ProjectLookup>> looked;  // per project, when looked up already
};

// Gives each set of output files to the first project that writes it: a
// later project with the same outputs (the same project given twice, or
// "job.vrd" beside "job.dat") does not run and says which one runs instead.
BatchPlan assignOutputs(const std::vector<fs::path>& projects, BatchResult& result) {
  BatchPlan plan;
  plan.deferredTo.assign(projects.size(), projects.size());
  plan.looked.resize(projects.size());
  std::map<fs::path, std::size_t> owner;
  ReportKeys reportKeys;
  for (std::size_t i = 0; i < projects.size(); ++i) {
    auto& outcome = result.outcomes[i];
    outcome.project = projects[i];
    fs::path key;
    try {
      key = reportKeys.of(vardo::engine::filesBeside(projects[i]).report);
    } catch (const std::exception&) {
      key = projects[i];
    }
    auto [it, inserted] = owner.emplace(key, i);
    if (inserted) {
      plan.toRun.push_back(i);
      continue;
    }
    const bool sameProject = identity(projects[it->second]) == identity(projects[i]);
    plan.deferredTo[i] = it->second;
    outcome.status = kExitCantCreate;
    outcome.error = text::fillText(sameProject ? text::kGivenTwice : text::kSharesOutputs,
                                   {projects[it->second].string()});
    if (sameProject) outcome.status = 0;
  }
  return plan;
}

// Keeps out of the plan every project that would write over another project
// of the batch, however it is named ("job.json" given beside "job.vrd" in a
// --json batch): each project's own outputs are checked against it alone,
// before its run. The files looked up here are kept for those checks.
void refuseOutputsOverInputs(const std::vector<fs::path>& projects, const BatchOptions& options,
                             BatchPlan& plan, BatchResult& result) {
  for (const std::size_t i : plan.toRun)
    plan.looked[i].emplace(lookUp(projects[i], vardo::engine::filesBeside(projects[i]), options.json));
  std::map<std::pair<unsigned long long, unsigned long long>, std::size_t> inputs;
  for (std::size_t i = 0; i < projects.size(); ++i) {
    if (plan.looked[i]) {
      if (plan.looked[i]->project.exists()) inputs.emplace(plan.looked[i]->project.id(), i);
    } else if (const common::FileIdentity input(projects[i]); input.exists()) {
      inputs.emplace(input.id(), i);
    }
  }
  std::vector<std::size_t> safe;
  for (const std::size_t i : plan.toRun) {
    const ProjectLookup& looked = *plan.looked[i];
    std::string clash;
    for (const auto& out : looked.outputs) {
      const auto hit = out.identity.exists() ? inputs.find(out.identity.id()) : inputs.end();
      if (hit == inputs.end() || hit->second == i) continue;
      clash = text::fillText(text::kOutputIsProject, {out.what, common::escapeControl(out.path.string()),
                                                      common::escapeControl(projects[hit->second].string())});
      break;
    }
    if (clash.empty()) {
      safe.push_back(i);
      continue;
    }
    result.outcomes[i].status = kExitNoInput;
    result.outcomes[i].error = clash;
    // A project that gave way to this one does not run either.
    for (std::size_t k = 0; k < projects.size(); ++k)
      if (plan.deferredTo[k] == i && result.outcomes[k].status != 0)
        result.outcomes[k].error = text::fillText(text::kSharesOutputsNotRun, {projects[i].string()});
  }
  plan.toRun.swap(safe);
}

// Runs the projects of the plan on options.threads workers, reporting each
// to progress as it ends.
void runPlan(const std::vector<fs::path>& projects, const BatchOptions& options, BatchPlan& plan,
             const ProgressFn& progress, BatchResult& result) {
  std::mutex mutex;
  std::size_t done = 0, failed = 0;
  const std::vector<std::size_t>& toRun = plan.toRun;
  const std::size_t total = toRun.size();
  for (std::size_t i = 0; i < projects.size(); ++i)
    if (result.outcomes[i].status != 0) ++failed;
  std::atomic<std::size_t> next{0};
  auto worker = [&] {
    for (std::size_t k; (k = next.fetch_add(1)) < toRun.size();) {
      const std::size_t i = toRun[k];
      // A signal stops the batch: the runs under way finish, no other starts.
      if (const int signal = common::stopSignal()) {
        std::lock_guard lock(mutex);
        RunOutcome& skipped = result.outcomes[i];
        skipped.status = kExitCantCreate;
        skipped.error = text::fillText(text::kStoppedBeforeRun, {std::to_string(signal)});
        ++failed;
        continue;
      }
      RunOutcome outcome = runGuarded(projects[i], plan.looked[i], options.json, options.console);
      plan.looked[i].reset();  // a batch's memory does not grow with its lookups
      std::lock_guard lock(mutex);
      if (outcome.status != 0) ++failed;
      ++done;
      if (progress) progress(outcome, done, total, failed);
      outcome.console = std::string();  // nor with its reports
      result.outcomes[i] = std::move(outcome);
    }
  };
  const std::size_t threads = std::clamp<std::size_t>(options.threads, 1, std::max<std::size_t>(1, total));
  std::vector<std::thread> pool;
  for (std::size_t t = 1; t < threads; ++t) {
    try {
      pool.emplace_back(worker);
    } catch (const std::system_error&) {
      break;  // fewer threads than asked: the others take the work
    }
  }
  worker();
  for (auto& t : pool) t.join();
}

}  // namespace

BatchResult runBatch(const std::vector<fs::path>& projects, const BatchOptions& options,
                     const ProgressFn& progress) {
  BatchResult result;
  result.outcomes.resize(projects.size());
  BatchPlan plan = assignOutputs(projects, result);
  if (projects.size() > 1) refuseOutputsOverInputs(projects, options, plan, result);
  runPlan(projects, options, plan, progress, result);
  for (const auto& o : result.outcomes) {
    (o.status == 0 ? result.succeeded : result.failed)++;
    if (o.status == 0 && !o.warning.empty()) ++result.withWarnings;
  }
  return result;
}

int exitStatus(const BatchResult& result) {
  int status = 0;
  for (const auto& o : result.outcomes) status = std::max(status, o.status);
  return status;
}

std::string summaryLine(const BatchResult& result) {
  std::size_t skipped = 0;
  for (const auto& o : result.outcomes)
    if (o.status == 0 && !o.error.empty()) ++skipped;
  const std::size_t count = result.outcomes.size() - skipped;
  std::string lines = "vardo: " + std::to_string(count) + (count == 1 ? " project" : " projects") +
                      " run: " + std::to_string(result.succeeded - skipped - result.withWarnings) +
                      " succeeded, ";
  if (result.withWarnings) lines += std::to_string(result.withWarnings) + " succeeded with warnings, ";
  lines += std::to_string(result.failed) + " failed";
  if (skipped) lines += " (" + std::to_string(skipped) + " given twice, run once)";
  lines += "\n";
  for (const auto& o : result.outcomes)
    if (o.status == 0 && !o.warning.empty())
      lines += text::fillText(text::kWarningsLine, {common::escapeControl(o.project.string()), o.warning}) +
               "\n";
  return lines;
}

std::string failureLines(const BatchResult& result) {
  std::string lines;
  for (const auto& o : result.outcomes)
    if (o.status != 0)
      lines += text::fillText(text::kFailedLine, {common::escapeControl(o.project.string()), o.error}) + "\n";
  return lines;
}

}  // namespace vardo::cli
