// The `vardo` command-line front end.
//
// It makes the analysis engine usable from scripts and job schedulers:
//   vardo run [-j N] [--json] [--quiet] FILE...   analyse projects in parallel
//   vardo export FILE.vrp --csv [-o DIR]          plot data as CSV tables
//   vardo plot FILE.vrd --graph G --out F.png     result graphs as images, SVG or PDF
//   vardo report FILE.vrd --pdf OUT.pdf          the calculation package as one PDF
//   vardo generate COUNT FOLDER [--seed S]        random valid projects (load tests)
//   vardo upgrade [--earlier] FILE...             projects rewritten in the current form
// Output on success is one summary line (none with --quiet); failures go to
// standard error. The exit statuses are listed in the README ("Exit codes").
#include <malloc.h>
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <CLI/CLI.hpp>

#include "cli/batch_runner.h"
#include "cli/export_csv.h"
#include "cli/plot_command.h"
#include "cli/report_command.h"
#include "cli/project_generator.h"
#include "cli/upgrade_command.h"
#include "common/input_file.h"
#include "common/safe_file.h"
#include "common/version.h"

namespace {

using namespace vardo::cli;
namespace common = vardo::common;
namespace fs = std::filesystem;

// Refuses a number that is not finite ("nan", "inf"): a range check alone
// lets NaN through, which would size an image of no sensible size.
const CLI::Validator kFiniteNumber(
    [](std::string& text) -> std::string {
      double value = 0.0;
      const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
      if (ec == std::errc() && end == text.data() + text.size() && !std::isfinite(value))
        return "\"" + common::escapeControl(text) + "\" is not a finite number";
      return {};
    },
    "FINITE");

// Follows a batch: writes the engine's console lines of each finished run
// when asked, and draws the progress line on a terminal, at most ten times a
// second and always for the last project.
class ProgressLine {
 public:
  explicit ProgressLine(bool draw) : draw_(draw) {}

  void operator()(const RunOutcome& finished, std::size_t done, std::size_t total,
                  std::size_t failed) {
    if (!finished.console.empty()) {
      clear();
      std::fputs(finished.console.c_str(), stderr);
    }
    if (!draw_) return;
    const auto now = std::chrono::steady_clock::now();
    if (done != total && now - last_ < std::chrono::milliseconds(100)) return;
    last_ = now;
    std::fprintf(stderr, "\rvardo: %zu of %zu projects done, %zu failed ", done, total, failed);
    std::fflush(stderr);
    drawn_ = true;
  }
  // Removes the line so that the summary starts on a clean line.
  void clear() {
    if (drawn_) std::fprintf(stderr, "\r%60s\r", "");
    drawn_ = false;
  }

 private:
  bool draw_;
  std::chrono::steady_clock::time_point last_{};
  bool drawn_ = false;
};

int runCommand(const std::vector<std::string>& files, const BatchOptions& options, bool quiet) {
  std::vector<fs::path> projects(files.begin(), files.end());
  const bool showProgress = !quiet && projects.size() > 1 && isatty(fileno(stderr));
  ProgressLine line(showProgress);
  const BatchResult result = runBatch(projects, options, std::ref(line));
  line.clear();
  std::fputs(failureLines(result).c_str(), stderr);
  if (!quiet) std::fputs(summaryLine(result).c_str(), stdout);
  return exitStatus(result);
}

int exportCommand(const std::string& file, const std::string& folder, bool quiet) {
  CsvPaths written;
  std::string error;
  std::string warning;
  const int status = exportPlotCsv(file, folder, written, error, warning);
  if (!warning.empty()) std::fprintf(stderr, "vardo: warning: %s\n", common::escapeControl(warning).c_str());
  if (status != 0) {
    std::fprintf(stderr, "vardo: %s\n", common::escapeControl(error).c_str());
    return status;
  }
  if (!quiet)
    std::printf("%s\n%s\n", common::escapeControl(written.resistance.string()).c_str(),
                common::escapeControl(written.settlement.string()).c_str());
  return 0;
}

int plotCommand(const PlotOptions& options, bool quiet) {
  std::vector<fs::path> written;
  std::string error;
  const int status = plotGraphs(options, written, error);
  if (status != 0) {
    std::fprintf(stderr, "vardo: %s\n", common::escapeControl(error).c_str());
    return status;
  }
  if (!quiet)
    for (const auto& file : written) std::printf("%s\n", common::escapeControl(file.string()).c_str());
  return 0;
}

int generateCommand(int count, const std::string& folder, std::uint64_t seed,
                    const GeneratorLimits& limits, bool quiet) {
  std::string error;
  const auto written = writeGeneratedProjects(folder, count, seed, limits, error);
  if (!error.empty()) {
    std::fprintf(stderr, "vardo: %s\n", common::escapeControl(error).c_str());
    return kExitCantCreate;
  }
  if (!quiet) std::printf("vardo: %zu projects written to %s\n", written.size(), folder.c_str());
  return 0;
}

}  // namespace

// Parses the command line and runs the command; returns the exit status.
int runVardo(int argc, char** argv) {
  // A batch frees a project's result tables and output text and asks for as
  // much again for the next one: keep freed memory in the process instead of
  // handing it back to the system and faulting it in anew, project after
  // project.
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
  CLI::App app{"VARDO: axial capacity and load-settlement of drilled shafts", "vardo"};
  app.set_version_flag("--version", std::string("vardo ") + vardo::kVersionText);
  app.require_subcommand(1);

  BatchOptions options;
  options.threads = std::max(1u, std::thread::hardware_concurrency());
  bool quiet = false;
  std::vector<std::string> projects;
  auto* run = app.add_subcommand("run", "Analyse projects; reports, plot data and run notes "
                                        "are written beside each project");
  run->add_option("-j,--jobs", options.threads,
                  "Number of projects analysed at once (default: cores)")
      ->check(CLI::Range(1u, 1024u));
  run->add_flag("--json", options.json,
                "Also write the results of each run as JSON beside its report");
  run->add_flag("--console", options.console,
                "Copy the engine's console lines of each run to standard error, run by run");
  run->add_flag("-q,--quiet", quiet, "Print nothing on success (failures still go to stderr)");
  run->add_option("FILE", projects, "Project files (.vrd)")->required();

  std::string plotFile, folder;
  bool csv = false;
  auto* exp = app.add_subcommand("export", "Turn a plot data file into CSV tables: resistance "
                                           "versus depth and load-settlement curves");
  exp->add_option("FILE", plotFile, "Plot data file (.vrp)")->required();
  exp->add_flag("--csv", csv, "Write CSV tables (the only format)")->required();
  exp->add_option("-o,--output", folder, "Folder of the CSV files (default: beside FILE)");
  exp->add_flag("-q,--quiet", quiet, "Do not print the names of the files written");

  PlotOptions plotOptions;
  std::string plotProject, plotOut;
  auto* plot = app.add_subcommand("plot", "Draw result graphs of a project's plot data into "
                                          "PNG, SVG, PDF or BMP files, without a display");
  plot->add_option("FILE", plotProject, "Project file (.vrd); its plot data (.vrp) is beside it")
      ->required();
  plot->add_option("--graph", plotOptions.graph, "Graph to draw: " + plotGraphNames() + ", or all")
      ->required();
  plot->add_option("--out", plotOut, "File to write; its extension (.png, .svg, .pdf, .bmp) "
                                     "gives the format; with --graph all the base of each name")
      ->required();
  plot->add_option("--width", plotOptions.width, "Width in inches (default 6)")
      ->check(kFiniteNumber)
      ->check(CLI::Range(2.0, 200.0));
  plot->add_option("--height", plotOptions.height, "Height in inches (default 4)")
      ->check(kFiniteNumber)
      ->check(CLI::Range(2.0, 200.0));
  plot->add_option("--ppi", plotOptions.ppi, "Pixels per inch (default 72)")
      ->check(CLI::Range(10, 2400));
  plot->add_flag("--layers", plotOptions.layers, "Draw the soil layers beside the depth graphs");
  plot->add_flag("-q,--quiet", quiet, "Do not print the names of the files written");

  ReportOptions reportOptions;
  std::string reportProject, reportPdf;
  auto* report = app.add_subcommand("report", "Write the calculation package of a run (inputs, "
                                              "methods, tables, graphs, elevation) as one PDF");
  report->add_option("FILE", reportProject, "Project file (.vrd), run beforehand")->required();
  report->add_option("--pdf", reportPdf, "PDF document to write")->required();
  report->add_option("--paper", reportOptions.paper, "a4 (default) or letter");
  report->add_option("--engineer", reportOptions.info.engineer, "Engineer on the title page");
  report->add_option("--checker", reportOptions.info.checker, "Checker on the title page");
  report->add_option("--job", reportOptions.info.jobNumber, "Job number on the title page");
  report->add_flag("-q,--quiet", quiet, "Do not print the name of the file written");

  int count = 0;
  std::uint64_t seed = 1;
  GeneratorLimits limits;
  auto* gen = app.add_subcommand("generate", "Write random but valid projects, for load tests "
                                             "and benchmarks");
  gen->add_option("COUNT", count, "Number of projects")->required()->check(CLI::Range(1, 1000000));
  gen->add_option("FOLDER", folder, "Folder to write them into")->required();
  gen->add_option("--seed", seed, "Seed of the random sequence (same seed, same projects)");
  gen->add_option("--max-layers", limits.maxLayers, "Most soil layers (1 to 29)")
      ->check(CLI::Range(1, 29));
  gen->add_option("--max-diameters", limits.maxDiameters, "Most stem diameters (1 to 50)")
      ->check(CLI::Range(1, 50));
  gen->add_flag("-q,--quiet", quiet, "Print nothing on success");

  bool earlier = false;
  std::vector<std::string> oldProjects;
  auto* upgrade = app.add_subcommand("upgrade", "Read projects and write them back in the "
                                                "current full form that the engine accepts");
  upgrade->add_flag("--earlier", earlier,
                    "Read the earlier-version layout (short control line, no LRFD factors)");
  upgrade->add_flag("-q,--quiet", quiet, "Print nothing on success");
  upgrade->add_option("FILE", oldProjects, "Project files (.vrd)")->required();

  // A first word that is neither an option nor a command is named, with the
  // commands there are, instead of a parser's general complaint.
  if (argc > 1 && argv[1][0] != '-') {
    const std::string first = argv[1];
    bool known = false;
    std::string names;
    for (const auto* sub : app.get_subcommands({})) {
      known = known || sub->get_name() == first;
      names += (names.empty() ? "" : ", ") + sub->get_name();
    }
    if (!known) {
      std::fprintf(stderr, "vardo: unknown command '%s'; commands: %s\n",
                   vardo::common::escapeControl(first).c_str(), names.c_str());
      return kExitUsage;
    }
  }
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    const int code = app.exit(e);
    return code == 0 ? 0 : kExitUsage;
  }
  try {
    if (run->parsed()) return runCommand(projects, options, quiet);
    if (exp->parsed()) return exportCommand(plotFile, folder, quiet);
    if (plot->parsed()) {
      plotOptions.project = plotProject;
      plotOptions.out = plotOut;
      return plotCommand(plotOptions, quiet);
    }
    if (report->parsed()) {
      reportOptions.project = reportProject;
      reportOptions.pdf = reportPdf;
      std::string error;
      const int status = writeReportPdf(reportOptions, error);
      if (status != 0) {
        std::fprintf(stderr, "vardo: %s\n", common::escapeControl(error).c_str());
        return status;
      }
      if (!quiet) std::printf("%s\n", common::escapeControl(reportPdf).c_str());
      return 0;
    }
    if (gen->parsed()) return generateCommand(count, folder, seed, limits, quiet);
    if (upgrade->parsed())
      return upgradeProjects({oldProjects.begin(), oldProjects.end()}, earlier, quiet, std::cout,
                             std::cerr);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "vardo: %s\n", common::escapeControl(e.what()).c_str());
    return kExitCantCreate;
  }
  return kExitUsage;
}

int main(int argc, char** argv) {
  // SIGINT or SIGTERM stops vardo cleanly: the outputs under way are
  // finished or removed, nothing new is begun, no temporary file stays; a
  // write beyond ulimit -f is an error to report, not the end of the process.
  common::stopCleanlyOnSignals();
  const int status = runVardo(argc, argv);
  if (const int signal = common::stopSignal()) {
    std::fprintf(stderr, "vardo: stopped by signal %d (%s): every file written is whole, no other was begun\n",
                 signal, strsignal(signal));
    std::fflush(nullptr);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
  }
  return status;
}
