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
#include "cli/message_texts.h"

namespace {

using namespace vardo::cli;
namespace common = vardo::common;
namespace fs = std::filesystem;

// Writes a message to standard error in one of the line forms of
// message_texts.h, its control characters escaped.
void printLine(const char* form, const std::string& message) {
  std::fprintf(stderr, "%s\n", text::fillText(form, {common::escapeControl(message)}).c_str());
}

// Refuses a number that is not finite ("nan", "inf"): a range check alone
// lets NaN through, which would size an image of no sensible size.
const CLI::Validator kFiniteNumber(
    [](std::string& typed) -> std::string {
      double value = 0.0;
      const auto [end, ec] = std::from_chars(typed.data(), typed.data() + typed.size(), value);
      if (ec == std::errc() && end == typed.data() + typed.size() && !std::isfinite(value))
        return text::fillText(text::kNotFiniteNumber, {common::escapeControl(typed)});
      return {};
    },
    "FINITE");

// Follows a batch: writes the engine's console lines of each finished run
// when asked, and draws the progress line on a terminal, at most ten times a
// second and always for the last project.
class ProgressLine {
 public:
  explicit ProgressLine(bool draw) : draw_(draw) {}

  void operator()(const RunOutcome& finished, std::size_t done, std::size_t total, std::size_t failed) {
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
  if (!warning.empty()) printLine(text::kWarningLine, warning);
  if (status != 0) {
    printLine(text::kErrorLine, error);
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
    printLine(text::kErrorLine, error);
    return status;
  }
  if (!quiet)
    for (const auto& file : written) std::printf("%s\n", common::escapeControl(file.string()).c_str());
  return 0;
}

int generateCommand(int count, const std::string& folder, std::uint64_t seed, const GeneratorLimits& limits,
                    bool quiet) {
  std::string error;
  const auto written = writeGeneratedProjects(folder, count, seed, limits, error);
  if (!error.empty()) {
    printLine(text::kErrorLine, error);
    return kExitCantCreate;
  }
  if (!quiet) std::printf("vardo: %zu projects written to %s\n", written.size(), folder.c_str());
  return 0;
}

int reportCommand(const ReportOptions& options, bool quiet) {
  std::string error;
  const int status = writeReportPdf(options, error);
  if (status != 0) {
    printLine(text::kErrorLine, error);
    return status;
  }
  if (!quiet) std::printf("%s\n", common::escapeControl(options.pdf.string()).c_str());
  return 0;
}

// The commands of the command line and the values their options set (the
// parser holds references to them: they live as long as it does).
struct CommandLine {
  bool quiet = false;  // every command's -q

  CLI::App* run = nullptr;
  BatchOptions batch;
  std::vector<std::string> projects;

  CLI::App* exportCsv = nullptr;
  std::string plotFile;
  std::string folder;  // export: the CSV files' folder; generate: the projects' folder
  bool csv = false;

  CLI::App* plot = nullptr;
  PlotOptions plotOptions;
  std::string plotProject, plotOut;

  CLI::App* report = nullptr;
  ReportOptions reportOptions;
  std::string reportProject, reportPdf;

  CLI::App* generate = nullptr;
  int count = 0;
  std::uint64_t seed = 1;
  GeneratorLimits limits;

  CLI::App* upgrade = nullptr;
  bool earlier = false;
  std::vector<std::string> oldProjects;
};

void addRunCommand(CLI::App& app, CommandLine& c) {
  c.batch.threads = std::max(1u, std::thread::hardware_concurrency());
  c.run = app.add_subcommand("run",
                             "Analyse projects; reports, plot data and run notes "
                             "are written beside each project");
  auto* run = c.run;
  run->add_option("-j,--jobs", c.batch.threads, "Number of projects analysed at once (default: cores)")
      ->check(CLI::Range(1u, 1024u));
  run->add_flag("--json", c.batch.json, "Also write the results of each run as JSON beside its report");
  run->add_flag("--console", c.batch.console,
                "Copy the engine's console lines of each run to standard error, run by run");
  run->add_flag("-q,--quiet", c.quiet, "Print nothing on success (failures still go to stderr)");
  run->add_option("FILE", c.projects, "Project files (.vrd)")->required();
}

void addExportCommand(CLI::App& app, CommandLine& c) {
  c.exportCsv = app.add_subcommand("export",
                                   "Turn a plot data file into CSV tables: resistance "
                                   "versus depth and load-settlement curves");
  auto* exp = c.exportCsv;
  exp->add_option("FILE", c.plotFile, "Plot data file (.vrp)")->required();
  exp->add_flag("--csv", c.csv, "Write CSV tables (the only format)")->required();
  exp->add_option("-o,--output", c.folder, "Folder of the CSV files (default: beside FILE)");
  exp->add_flag("-q,--quiet", c.quiet, "Do not print the names of the files written");
}

void addPlotCommand(CLI::App& app, CommandLine& c) {
  c.plot = app.add_subcommand("plot",
                              "Draw result graphs of a project's plot data into "
                              "PNG, SVG, PDF or BMP files, without a display");
  auto* plot = c.plot;
  plot->add_option("FILE", c.plotProject, "Project file (.vrd); its plot data (.vrp) is beside it")
      ->required();
  plot->add_option("--graph", c.plotOptions.graph, "Graph to draw: " + plotGraphNames() + ", or all")
      ->required();
  plot->add_option("--out", c.plotOut,
                   "File to write; its extension (.png, .svg, .pdf, .bmp) "
                   "gives the format; with --graph all the base of each name")
      ->required();
  plot->add_option("--width", c.plotOptions.width, "Width in inches (default 6)")
      ->check(kFiniteNumber)
      ->check(CLI::Range(2.0, 200.0));
  plot->add_option("--height", c.plotOptions.height, "Height in inches (default 4)")
      ->check(kFiniteNumber)
      ->check(CLI::Range(2.0, 200.0));
  plot->add_option("--ppi", c.plotOptions.ppi, "Pixels per inch (default 72)")->check(CLI::Range(10, 2400));
  plot->add_flag("--layers", c.plotOptions.layers, "Draw the soil layers beside the depth graphs");
  plot->add_flag("-q,--quiet", c.quiet, "Do not print the names of the files written");
}

void addReportCommand(CLI::App& app, CommandLine& c) {
  c.report = app.add_subcommand("report",
                                "Write the calculation package of a run (inputs, "
                                "methods, tables, graphs, elevation) as one PDF");
  auto* report = c.report;
  report->add_option("FILE", c.reportProject, "Project file (.vrd), run beforehand")->required();
  report->add_option("--pdf", c.reportPdf, "PDF document to write")->required();
  report->add_option("--paper", c.reportOptions.paper, "a4 (default) or letter");
  report->add_option("--engineer", c.reportOptions.info.engineer, "Engineer on the title page");
  report->add_option("--checker", c.reportOptions.info.checker, "Checker on the title page");
  report->add_option("--job", c.reportOptions.info.jobNumber, "Job number on the title page");
  report->add_flag("-q,--quiet", c.quiet, "Do not print the name of the file written");
}

void addGenerateCommand(CLI::App& app, CommandLine& c) {
  c.generate = app.add_subcommand("generate",
                                  "Write random but valid projects, for load tests "
                                  "and benchmarks");
  auto* gen = c.generate;
  gen->add_option("COUNT", c.count, "Number of projects")->required()->check(CLI::Range(1, 1000000));
  gen->add_option("FOLDER", c.folder, "Folder to write them into")->required();
  gen->add_option("--seed", c.seed, "Seed of the random sequence (same seed, same projects)");
  gen->add_option("--max-layers", c.limits.maxLayers, "Most soil layers (1 to 29)")->check(CLI::Range(1, 29));
  gen->add_option("--max-diameters", c.limits.maxDiameters, "Most stem diameters (1 to 50)")
      ->check(CLI::Range(1, 50));
  gen->add_flag("-q,--quiet", c.quiet, "Print nothing on success");
}

void addUpgradeCommand(CLI::App& app, CommandLine& c) {
  c.upgrade = app.add_subcommand("upgrade",
                                 "Read projects and write them back in the "
                                 "current full form that the engine accepts");
  auto* upgrade = c.upgrade;
  upgrade->add_flag("--earlier", c.earlier,
                    "Read the earlier-version layout (short control line, no LRFD factors)");
  upgrade->add_flag("-q,--quiet", c.quiet, "Print nothing on success");
  upgrade->add_option("FILE", c.oldProjects, "Project files (.vrd)")->required();
}

// Names a first word that is neither an option nor a command, with the
// commands there are, instead of a parser's general complaint; returns
// whether it did.
bool refuseUnknownCommand(CLI::App& app, int argc, char** argv) {
  if (argc <= 1 || argv[1][0] == '-') return false;
  const std::string first = argv[1];
  bool known = false;
  std::string names;
  for (const auto* sub : app.get_subcommands({})) {
    known = known || sub->get_name() == first;
    names += (names.empty() ? "" : ", ") + sub->get_name();
  }
  if (known) return false;
  std::fprintf(stderr, "%s\n",
               text::fillText(text::kUnknownCommand, {vardo::common::escapeControl(first), names}).c_str());
  return true;
}

// Runs the command the parsed command line names; returns the exit status.
int runParsedCommand(CommandLine& c) {
  if (c.run->parsed()) return runCommand(c.projects, c.batch, c.quiet);
  if (c.exportCsv->parsed()) return exportCommand(c.plotFile, c.folder, c.quiet);
  if (c.plot->parsed()) {
    c.plotOptions.project = c.plotProject;
    c.plotOptions.out = c.plotOut;
    return plotCommand(c.plotOptions, c.quiet);
  }
  if (c.report->parsed()) {
    c.reportOptions.project = c.reportProject;
    c.reportOptions.pdf = c.reportPdf;
    return reportCommand(c.reportOptions, c.quiet);
  }
  if (c.generate->parsed()) return generateCommand(c.count, c.folder, c.seed, c.limits, c.quiet);
  if (c.upgrade->parsed())
    return upgradeProjects({c.oldProjects.begin(), c.oldProjects.end()}, c.earlier, c.quiet, std::cout,
                           std::cerr);
  return kExitUsage;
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
  CommandLine commands;
  addRunCommand(app, commands);
  addExportCommand(app, commands);
  addPlotCommand(app, commands);
  addReportCommand(app, commands);
  addGenerateCommand(app, commands);
  addUpgradeCommand(app, commands);

  if (refuseUnknownCommand(app, argc, argv)) return kExitUsage;
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    const int code = app.exit(e);
    return code == 0 ? 0 : kExitUsage;
  }
  try {
    return runParsedCommand(commands);
  } catch (const std::exception& e) {
    printLine(text::kErrorLine, e.what());
    return kExitCantCreate;
  }
}

int main(int argc, char** argv) {
  // SIGINT or SIGTERM stops vardo cleanly: the outputs under way are
  // finished or removed, nothing new is begun, no temporary file stays; a
  // write beyond ulimit -f is an error to report, not the end of the process.
  common::stopCleanlyOnSignals();
  const int status = runVardo(argc, argv);
  if (const int signal = common::stopSignal()) {
    std::fprintf(stderr, "%s\n",
                 text::fillText(text::kStoppedBySignal, {std::to_string(signal), strsignal(signal)}).c_str());
    std::fflush(nullptr);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
  }
  return status;
}
