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
#include <sstream>
#include <system_error>
#include <thread>

#include <unistd.h>

#include "cli/json_results.h"
#include "common/input_file.h"
#include "common/run_notes.h"
#include "common/safe_file.h"
#include "engine/api.h"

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

// Checks that a project can be run: a readable regular file that is not one
// of its own output files (running "job.vro" would make the engine rewrite its
// own input as the report). Returns an empty string when it can.
std::string checkProject(const fs::path& project, const RunFiles& files, bool json) {
  std::error_code ec;
  const auto st = fs::status(project, ec);
  if (ec || !fs::exists(st)) return "cannot open project file: No such file or directory";
  if (fs::is_directory(st)) return "cannot open project file: it is a folder";
  // A FIFO would hang the run on its open, a device would feed it forever.
  if (!fs::is_regular_file(st))
    return std::string("cannot open project file: it is ") +
           (fs::is_fifo(st) ? "a FIFO" : "a device or other special file") + ", not a regular file";
  if (::access(project.c_str(), R_OK) != 0)
    return std::string("cannot open project file: ") + std::strerror(errno);
  common::FileIdentity self(project);
  std::vector<fs::path> outputs{files.report, files.plot, files.notes, files.side};
  if (json) outputs.push_back(jsonPathBeside(project));
  for (const auto& out : outputs)
    if (common::FileIdentity(out).sameAs(self))
      return "the project file has the extension of an output file (" + project.extension().string() +
             "); the run would overwrite it";
  return {};
}

}  // namespace

std::string wordsOf(const std::string& line) { return common::wordsOfNotesLine(line); }

RunOutcome runProject(const fs::path& project, bool json, bool console) {
  RunOutcome outcome;
  outcome.project = project;
  try {
    const RunFiles files = vardo::engine::filesBeside(project);
    if (auto problem = checkProject(project, files, json); !problem.empty()) {
      outcome.status = kExitNoInput;
      outcome.error = problem;
      return outcome;
    }
    std::ostringstream consoleLines;
    const RunResult result = vardo::engine::runAnalysis(files, console ? &consoleLines : nullptr);
    const int code = result.resultCode;
    outcome.ran = true;
    outcome.resultCode = code;
    if (console) outcome.console = consoleLines.str();
    outcome.status = statusOfResultCode(code);
    if (code != 0) {
      outcome.error = "result code " + std::to_string(code);
      if (auto reason = reasonOf(result.messages); !reason.empty())
        outcome.error += ": " + reason;
      else if (code == vardo::engine::kResultInternal)
        outcome.error += ": the engine failed without a message (most likely out of memory)";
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
  } catch (const std::bad_alloc&) {
    // One project too large for the memory at hand fails alone; the batch
    // goes on with the others and ends with its summary.
    outcome.status = std::max(outcome.status, kExitCantCreate);
    outcome.error = "run abandoned: out of memory";
  } catch (const std::exception& e) {
    outcome.status = std::max(outcome.status, kExitCantCreate);
    outcome.error = std::string("run abandoned: ") + e.what();
  }
  return outcome;
}

BatchResult runBatch(const std::vector<fs::path>& projects, const BatchOptions& options,
                     const ProgressFn& progress) {
  BatchResult result;
  result.outcomes.resize(projects.size());

  // Give each set of output files to the first project that writes it.
  std::vector<std::size_t> toRun;
  std::map<fs::path, std::size_t> owner;
  std::vector<std::size_t> deferredTo(projects.size(), projects.size());  // the project that runs instead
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
      toRun.push_back(i);
      continue;
    }
    const bool sameProject = identity(projects[it->second]) == identity(projects[i]);
    deferredTo[i] = it->second;
    outcome.status = kExitCantCreate;
    outcome.error = sameProject ? "given twice; it runs once, as " + projects[it->second].string()
                                : "its output files are those of " + projects[it->second].string() +
                                      ", which runs instead";
    if (sameProject) outcome.status = 0;
  }

  // No project writes over another project of the batch, however it is
  // named ("job.json" given beside "job.vrd" in a --json batch): each
  // project's own outputs were checked against it alone.
  if (projects.size() > 1) {
    std::map<std::pair<unsigned long long, unsigned long long>, std::size_t> inputs;
    for (std::size_t i = 0; i < projects.size(); ++i) {
      const common::FileIdentity input(projects[i]);
      if (input.exists()) inputs.emplace(input.id(), i);
    }
    std::vector<std::size_t> safe;
    for (const std::size_t i : toRun) {
      const RunFiles files = vardo::engine::filesBeside(projects[i]);
      const std::pair<const char*, fs::path> outputs[] = {{"report", files.report},
                                                          {"plot data file", files.plot},
                                                          {"run notes", files.notes},
                                                          {"t-z curve file", files.side},
                                                          {"JSON results", options.json
                                                                               ? jsonPathBeside(projects[i])
                                                                               : fs::path()}};
      std::string clash;
      for (const auto& [what, path] : outputs) {
        if (path.empty()) continue;
        const common::FileIdentity output(path);
        const auto hit = output.exists() ? inputs.find(output.id()) : inputs.end();
        if (hit == inputs.end() || hit->second == i) continue;
        clash = "its " + std::string(what) + " " + common::escapeControl(path.string()) + " is the project " +
                common::escapeControl(projects[hit->second].string()) + " of this batch; it was not run";
        break;
      }
      if (clash.empty()) {
        safe.push_back(i);
      } else {
        result.outcomes[i].status = kExitNoInput;
        result.outcomes[i].error = clash;
        // A project that gave way to this one does not run either.
        for (std::size_t k = 0; k < projects.size(); ++k)
          if (deferredTo[k] == i && result.outcomes[k].status != 0)
            result.outcomes[k].error = "its output files are those of " + projects[i].string() +
                                       ", which was not run either";
      }
    }
    toRun.swap(safe);
  }

  std::mutex mutex;
  std::size_t done = 0, failed = 0;
  const std::size_t total = toRun.size();
  for (std::size_t i = 0; i < projects.size(); ++i)
    if (result.outcomes[i].status != 0) ++failed;
  std::atomic<std::size_t> next{0};
  auto worker = [&] {
    for (std::size_t k; (k = next.fetch_add(1)) < toRun.size();) {
      // A signal stops the batch: the runs under way finish, no other starts.
      if (const int signal = common::stopSignal()) {
        std::lock_guard lock(mutex);
        RunOutcome& skipped = result.outcomes[toRun[k]];
        skipped.status = kExitCantCreate;
        skipped.error = "not run: vardo was stopped by signal " + std::to_string(signal);
        ++failed;
        continue;
      }
      RunOutcome outcome = runProject(projects[toRun[k]], options.json, options.console);
      std::lock_guard lock(mutex);
      if (outcome.status != 0) ++failed;
      ++done;
      if (progress) progress(outcome, done, total, failed);
      outcome.console = std::string();  // a batch's memory does not grow with its reports
      result.outcomes[toRun[k]] = std::move(outcome);
    }
  };

  const std::size_t threads = std::clamp<std::size_t>(options.threads, 1,
                                                      std::max<std::size_t>(1, toRun.size()));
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
  std::string text = "vardo: " + std::to_string(count) + (count == 1 ? " project" : " projects") +
                     " run: " + std::to_string(result.succeeded - skipped - result.withWarnings) +
                     " succeeded, ";
  if (result.withWarnings) text += std::to_string(result.withWarnings) + " succeeded with warnings, ";
  text += std::to_string(result.failed) + " failed";
  if (skipped) text += " (" + std::to_string(skipped) + " given twice, run once)";
  text += "\n";
  for (const auto& o : result.outcomes)
    if (o.status == 0 && !o.warning.empty())
      text += "vardo: WARNINGS " + common::escapeControl(o.project.string()) + ": " + o.warning + "\n";
  return text;
}

std::string failureLines(const BatchResult& result) {
  std::string text;
  for (const auto& o : result.outcomes)
    if (o.status != 0)
      text += "vardo: FAILED " + common::escapeControl(o.project.string()) + ": " + o.error + "\n";
  return text;
}

}  // namespace vardo::cli
