// The run driver: run control file, files of a run, report header, order of
// a run, and the exported entry points IVARDO and _IVARDO.
#include "engine/run.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <initializer_list>
#include <iostream>
#include <iterator>
#include <memory>
#include <new>
#include <optional>
#include <span>
#include <sstream>
#include <system_error>

#include "common/input_file.h"
#include "common/project_rules.h"
#include "common/safe_file.h"

#include "engine/capacity.h"
#include "engine/echo.h"
#include "engine/input.h"
#include "engine/messages.h"
#include "engine/result_codes.h"
#include "engine/settlement_report.h"

namespace vardo::engine {

namespace {

constexpr const char* kMonths[12] = {"January", "February", "March",     "April",   "May",      "June",
                                     "July",    "August",   "September", "October", "November", "December"};

const std::string k5 = blanks(5);

// The longest path read from the run control file or the console: the
// longest path the platform takes (PATH_MAX on Linux).
constexpr std::size_t kMaxPathLength = 4096;

// The largest run control file read: six short lines.
constexpr std::size_t kMaxControlBytes = 64u << 10;

// Writes an error block that stops the run to the report, run notes and console.
void writeStop(RunContext& ctx, const std::string& message) {
  const unsigned all = kReport | kNotes | kConsole;
  writeBlankLines(ctx, all, 2);
  writeLines(ctx, all, {text::kErrorBanner, message, text::kStopped, "", ""});
}

std::string fileNameOf(const std::filesystem::path& p) {
  const PathParts parts = splitPath(p.string());
  return trimRight(parts.name) + trimRight(parts.ext);
}

// One file of a run, for the check that no two of them are one file.
struct RunFile {
  const char* what;  // as named in messages
  const std::filesystem::path* path;
  bool output;  // written by the run
};

// Returns the refusal of a run two of whose files are one file (an output
// over the project, the run control file or another output), or "" when
// every output is a file of its own. Paths are compared by device and inode
// where the files exist and by their normalised absolute paths otherwise.
// A file whose path is spelled as in lookedUp is compared by that identity.
std::string clashOf(const RunFiles& files, const std::filesystem::path& side,
                    std::span<common::FileIdentity* const> lookedUp) {
  const RunFile all[] = {{"PROJECT", &files.project, false}, {"RUN CONTROL", &files.control, false},
                         {"REPORT", &files.report, true},    {"PLOT DATA", &files.plot, true},
                         {"RUN NOTES", &files.notes, true},  {"T-Z CURVE", &side, true}};
  // Each file is looked up once, not once per pair, and not at all when the
  // caller has just done so.
  std::optional<common::FileIdentity> own[std::size(all)];
  common::FileIdentity* identity[std::size(all)] = {};
  for (std::size_t i = 0; i < std::size(all); ++i) {
    if (all[i].path->empty()) continue;
    for (common::FileIdentity* known : lookedUp)
      if (known && known->path().native() == all[i].path->native()) identity[i] = known;
    if (!identity[i]) identity[i] = &own[i].emplace(*all[i].path);
  }
  for (std::size_t i = 0; i < std::size(all); ++i) {
    for (std::size_t j = i + 1; j < std::size(all); ++j) {
      if (!all[i].output && !all[j].output) continue;
      if (!identity[i] || !identity[j]) continue;
      if (identity[i]->sameAs(*identity[j]))
        return text::fillText(text::kFilesClash, {all[j].what, common::escapeControl(all[j].path->string()),
                                                  all[i].what, common::escapeControl(all[i].path->string())});
    }
  }
  return {};
}

// Returns the side file of a run: the one named, else the report's path
// with the extension ".tzd".
std::filesystem::path sideFileOf(const RunFiles& files) {
  if (!files.side.empty() || files.report.empty()) return files.side;
  return std::filesystem::path(files.report).replace_extension(".tzd");
}

// Writes the stop block of a run that met a value that is not finite: the
// diameter step and the capacity row the computation had reached.
void stopOnNonFinite(RunContext& ctx, const NonFiniteOutput& e) {
  const DiameterState& d = ctx.diameter;
  char diameter[32];
  std::snprintf(diameter, sizeof diameter, "%.4g", d.D);
  const std::string where = d.step > 0
                                ? text::fillText(text::kNotFiniteAtRow, {diameter, std::to_string(d.step),
                                                                         std::to_string(d.rowsWritten)})
                                : std::string(text::kNotFiniteInEcho);
  writeStop(ctx, text::fillText(text::kNotFinite, {std::isnan(e.value()) ? "NaN" : "INFINITE", where}));
  ctx.resultCode = kResultNotFinite;
}

// Fails a run whose walk met a layer whose values leave its resistance
// undefined (a sand with neither N nor friction angle, a soil unit weight
// below 50 pcf): the capacities computed through it mean nothing, so the
// report, the run notes and the console end by naming each such layer, and
// the run ends with result code 14 unless it already failed otherwise.
void failOnLayerFaults(RunContext& ctx) {
  std::vector<std::string> lines;
  for (int i = 2; i <= ctx.layers.nLayers; ++i) {
    const unsigned faults = ctx.layerFaults[static_cast<std::size_t>(i)];
    const std::string layer = std::to_string(i - 1);
    if (faults & kFaultNoStrength) lines.push_back(text::fillText(text::kLayerNoStrength, {layer}));
    if (faults & kFaultUnitWeight) lines.push_back(text::fillText(text::kLayerUnitWeight, {layer}));
  }
  if (lines.empty()) return;
  const unsigned all = kReport | kNotes | kConsole;
  writeBlankLines(ctx, all, 2);
  writeLine(ctx, all, text::kErrorBanner);
  for (const auto& line : lines) writeLine(ctx, all, line);
  writeLines(ctx, all, {text::kResultsNotValid, "", ""});
  if (ctx.resultCode == kResultOk) ctx.resultCode = kResultUndefinedLayer;
}

// The largest project file read (see common/project_rules.h).
constexpr std::size_t kMaxProjectBytes = common::kMaxProjectFileBytes;

// The report, plot data and run notes are held in memory up to 1 MB each:
// a project's files (tens of kilobytes) go to disk in one write each when the
// run ends, and a run of thousands of capacity rows in 1 MB pieces.
const common::SafeWriteOptions kOutputWrite = [] {
  common::SafeWriteOptions o;
  o.bufferBytes = 1u << 20;
  return o;
}();

// Writes the report header, reads the project from its text and runs the
// computation into ctx, whose output streams are set (or null); a stop is
// written and left in ctx.resultCode.
void computeFromText(const RunFiles& files, std::string projectText, RunContext& ctx) {
  for (const auto& line : reportHeaderLines(files)) writeLine(ctx, kReport, line);
  for (const auto& line : timeAndDateLines(localNow())) writeLine(ctx, kReport, line);
  FiniteOutputGuard finiteOnly;
  try {
    std::istringstream project(std::move(projectText));
    ListReader reader(project, files.project.string());
    readProject(reader, ctx);
    writeInputEcho(ctx);
    computeCapacity(ctx);
    failOnLayerFaults(ctx);
  } catch (const InputError& e) {
    writeStop(ctx, e.what());
    ctx.resultCode = kResultBadInput;
  } catch (const NonFiniteOutput& e) {
    stopOnNonFinite(ctx, e);
  } catch (const std::bad_alloc&) {
    // Give back what the run holds, so that the message itself can be
    // written and the host (a batch of other projects) carries on.
    const int step = ctx.diameter.step;
    std::vector<DiameterResult>().swap(ctx.results);
    std::vector<CapacityRow>().swap(ctx.diameter.rows);
    ctx.diameter.store = LengthStore{};
    writeStop(ctx, text::fillText(text::kOutOfMemory, {std::to_string(step)}));
    ctx.resultCode = kResultInternal;
  } catch (const std::exception& e) {
    writeStop(ctx, text::fillText(text::kInternalError, {e.what()}));
    ctx.resultCode = kResultInternal;
  }
}

// One output file of a run and what the messages call it.
struct PendingOutput {
  common::SafeFile& file;
  const char* what;
};

// Commits the outputs of a run. They are replaced all together or not at
// all: each is written out and checked first (a full disk, a file-size
// limit), and only when every one of them is whole are they renamed over the
// old ones, so that
// a failed run never leaves new plot data beside an old report.
void commitOutputs(RunContext& ctx, std::initializer_list<PendingOutput> pending) {
  ctx.out.report = ctx.out.plot = ctx.out.notes = nullptr;
  auto cannotWrite = [&ctx](const PendingOutput& p) {
    const std::string why = text::fillText(text::kCannotWriteOutput, {p.what, p.file.error()});
    if (ctx.out.console) *ctx.out.console << why << '\n';
    ctx.messages.push_back(why);
  };
  bool whole = true;
  for (const auto& p : pending) {
    if (!p.file.pending() || p.file.finish()) continue;
    whole = false;
    cannotWrite(p);
  }
  if (!whole) {
    for (const auto& p : pending) p.file.discard();
    if (ctx.out.console) *ctx.out.console << text::kNoOutputReplaced << '\n';
    ctx.messages.emplace_back(text::kNoOutputReplaced);
    if (ctx.resultCode == kResultOk) ctx.resultCode = kResultCannotOpen;
    return;
  }
  for (const auto& p : pending) {
    if (!p.file.pending() || p.file.place()) continue;
    cannotWrite(p);
    if (ctx.resultCode == kResultOk) ctx.resultCode = kResultCannotOpen;
  }
}

// Checks the files, opens the outputs, reads the project, writes the header
// and runs the computation; every output is written whole or not at all.
int analyse(const RunFiles& files, RunContext& ctx, std::span<common::FileIdentity* const> lookedUp) {
  const std::filesystem::path side = sideFileOf(files);
  // An output that is one of the run's inputs or another output would
  // destroy it: refuse the run before anything is opened.
  if (const std::string clash = clashOf(files, side, lookedUp); !clash.empty()) {
    writeLine(ctx, kConsole, clash);
    ctx.messages.push_back(clash);
    ctx.resultCode = kResultCannotOpen;
    return ctx.resultCode;
  }

  common::SafeFile report, plot, notes;
  const struct {
    common::SafeFile& file;
    const char* what;
    const std::filesystem::path& path;
    std::ostream** stream;
  } outputs[] = {{report, "REPORT", files.report, &ctx.out.report},
                 {plot, "PLOT DATA", files.plot, &ctx.out.plot},
                 {notes, "RUN NOTES", files.notes, &ctx.out.notes}};
  // The context outlives the files: forget their streams on the way out.
  struct Forget {
    Streams& s;
    ~Forget() { s.report = s.plot = s.notes = nullptr; }
  } forget{ctx.out};
  std::string cannotOpen;
  for (std::size_t i = 0; i < std::size(outputs); ++i) {
    const auto& o = outputs[i];
    if (o.file.open(o.path, kOutputWrite))
      *o.stream = &o.file.stream();
    else if (cannotOpen.empty())
      cannotOpen = text::fillText(text::kCannotOpenOutput, {o.what, o.file.error()});
  }
  ctx.sideFile = side;

  std::string projectText, readError;
  if (cannotOpen.empty() && !common::readRegularFile(files.project, kMaxProjectBytes, projectText, readError))
    cannotOpen = text::fillText(text::kCannotReadProject,
                                {common::escapeControl(files.project.string()), readError});

  if (!cannotOpen.empty()) {
    writeStop(ctx, cannotOpen);
    ctx.resultCode = kResultCannotOpen;
  } else {
    computeFromText(files, std::move(projectText), ctx);
  }
  // The side file as the last load-transfer pass left it, also when the run
  // stopped after that pass (a later pass out of range, a value not finite).
  common::SafeFile sideOut;
  startHeldSideFile(ctx, sideOut);
  if (!ctx.outputError.empty() && ctx.resultCode == kResultOk) ctx.resultCode = kResultCannotOpen;

  commitOutputs(ctx, {{report, "REPORT"}, {plot, "PLOT DATA"}, {notes, "RUN NOTES"}, {sideOut, "T-Z CURVE"}});
  return ctx.resultCode;
}

void writeBanner(std::ostream* console) {
  if (console) *console << " VERTICALLY LOADED DRILLED SHAFT ANALYSIS PROGRAM VARDO\n\n\n";
}

// Asks for one path on the console; false when the answers have ended.
bool ask(std::ostream* console, std::istream& answers, const char* prompt, int blankLines, std::string& out) {
  if (console) {
    for (int i = 0; i < blankLines; ++i) *console << '\n';
    *console << blanks(7) << prompt << "\n ENTER >\n";
    console->flush();
  }
  std::string line;
  if (!std::getline(answers, line)) return false;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (line.size() > kMaxPathLength) line.resize(kMaxPathLength + 1);  // refused by the caller
  out = trimRight(line);
  return true;
}

}  // namespace

std::vector<std::string> reportHeaderLines(const RunFiles& files) {
  const PathParts project = splitPath(files.project.string());
  const std::string rule = k5 + repeat('=', 73);
  return {rule,
          "",
          blanks(20) + "  VARDO for Windows, Version " + fixedWidth(files.version, 12),
          "",
          blanks(20) + "VERTICALLY LOADED DRILLED SHAFT ANALYSIS",
          "",
          rule,
          "",
          "",
          k5 + "Path to file locations      : " + trimRight(project.drive) + trimRight(project.dir),
          k5 + "Name of input data file     : " + fileNameOf(files.project),
          k5 + "Name of output file         : " + fileNameOf(files.report),
          k5 + "Name of plot output file    : " + fileNameOf(files.plot),
          k5 + "Name of runtime file        : " + fileNameOf(files.notes),
          "",
          ""};
}

std::vector<std::string> timeAndDateLines(const LocalTime& t) {
  const std::string rule = k5 + repeat('-', 73);
  std::vector<std::string> lines = {rule, blanks(26) + "Time and Date of Analysis", rule, ""};
  if (t.month >= 1 && t.month <= 12) {
    lines.push_back(blanks(15) + "Date:  " + kMonths[t.month - 1] + " " + fmtI(t.day, 2, 2) + ", " +
                    fmtI(t.year, 4) + blanks(5) + "Time:  " + fmtI(t.hour, 2, 2) + ":" +
                    fmtI(t.minute, 2, 2) + ":" + fmtI(t.second, 2, 2));
  }
  lines.emplace_back();
  return lines;
}

RunFiles filesBeside(const std::filesystem::path& project) {
  RunFiles f;
  f.project = project;
  f.report = std::filesystem::path(project).replace_extension(".vro");
  f.plot = std::filesystem::path(project).replace_extension(".vrp");
  f.notes = std::filesystem::path(project).replace_extension(".vrr");
  f.side = std::filesystem::path(project).replace_extension(".tzd");
  return f;
}

int runInto(const RunFiles& files, RunContext& ctx, std::ostream* console,
            std::span<common::FileIdentity* const> lookedUp) {
  try {
    ctx = RunContext{};
    ctx.out.console = console;
    ctx.run.version = fixedWidth(files.version, 12);
    writeBanner(console);
    return analyse(files, ctx, lookedUp);
  } catch (...) {
    ctx.out = Streams{};
    ctx.resultCode = kResultInternal;
    return ctx.resultCode;
  }
}

const char* resultMessage(int code) {
  for (const ResultCodeText& t : kResultCodeTexts)
    if (t.code == code) return t.meaning;
  return "unknown result code";
}

namespace {

// Moves the results of a finished run out of ctx into result: the finished
// steps and the notes as they are (already in output units); the rest of the
// run's state goes with the context.
void handOver(const RunFiles& files, RunContext& ctx, RunResult& result) {
  const RunValues& run = ctx.run;
  const bool si = run.si;
  const double lengthFactor = si ? kFtPerM : 1.0;
  const double forceFactor = si ? kTonPerKn : 1.0;
  result.version = files.version;
  const auto end = run.title.find_last_not_of(" \r\n");
  result.title = end == std::string::npos ? std::string() : run.title.substr(0, end + 1);
  result.units = si ? ResultUnits{"SI", "m", "kN", "m3", "kN/m3", "m"}
                    : ResultUnits{"English", "ft", "tons", "yd3", "tons/yd3", "in"};
  DesignResult& design = result.design;
  design.designLoadControl = is(run.IDESGN, DesignControl::DesignLoad);
  design.lrfd = is(run.ILRFD, DesignMethod::LRFD);
  design.uplift = is(run.loading, Loading::Uplift);
  design.designLoad = run.P / forceFactor;
  design.proposedLength = run.DGH / lengthFactor;
  design.FST = run.FST;
  design.FSB = run.FSB;
  design.upliftFactor = run.upliftFactor;
  result.diameters = std::move(ctx.results);
  result.messages = std::move(ctx.messages);
  result.resultMessage = resultMessage(result.resultCode);
}

// Leaves in result what a run that failed outside the computation (out of
// memory) can still say: the code, and the words when they fit.
void internalFailure(RunResult& result) {
  result = RunResult{};
  result.resultCode = kResultInternal;
  try {
    result.resultMessage = resultMessage(kResultInternal);
    result.messages.push_back("THE ANALYSIS RAN OUT OF MEMORY");
  } catch (...) {
  }
}

}  // namespace

RunResult runAnalysis(const RunFiles& files, std::ostream* console,
                      std::span<common::FileIdentity* const> lookedUp) {
  RunResult result;
  try {
    auto ctx = std::make_unique<RunContext>();
    result.resultCode = runInto(files, *ctx, console, lookedUp);
    handOver(files, *ctx, result);
  } catch (...) {
    // The context could not be made, or the results not handed over (out
    // of memory): what is left is the code, and the words when they fit.
    internalFailure(result);
  }
  return result;
}

RunResult runProjectText(const std::string& projectText, const std::filesystem::path& project,
                         RunTexts* texts) {
  RunResult result;
  try {
    const RunFiles files = filesBeside(project);
    auto ctx = std::make_unique<RunContext>();
    ctx->run.version = fixedWidth(files.version, 12);
    std::ostringstream report, plot, notes;
    if (texts) {
      ctx->out.report = &report;
      ctx->out.plot = &plot;
      ctx->out.notes = &notes;
    }
    // The load-transfer passes hold the side file's curves (and check them)
    // as in a run with files; no file is written.
    ctx->sideFile = files.side;
    if (projectText.size() > kMaxProjectBytes) {
      writeStop(*ctx,
                text::fillText(text::kCannotReadProject,
                               {common::escapeControl(project.string()),
                                text::fillText(text::kProjectTooLarge, {std::to_string(kMaxProjectBytes)})}));
      ctx->resultCode = kResultCannotOpen;
    } else {
      computeFromText(files, projectText, *ctx);
    }
    result.resultCode = ctx->resultCode;
    handOver(files, *ctx, result);
    if (texts) {
      texts->report = std::move(report).str();
      texts->plot = std::move(plot).str();
      texts->notes = std::move(notes).str();
    }
  } catch (...) {
    internalFailure(result);
  }
  return result;
}

namespace {

// Reads the run control file's text: the version text into files, the
// reserved integer, then lines 3 to 6, the paths, read whole; the first that
// cannot be read ends the list (pathsRead). Returns why the file is refused,
// or nothing.
std::string readControlText(const std::filesystem::path& namesFile, std::string namesText, RunFiles& files,
                            std::string (&paths)[4], int& pathsRead) {
  std::istringstream names(std::move(namesText));
  ListReader reader(names, namesFile.string());
  try {
    files.version = reader.text(12, "the version text");
    reader.record();
    reader.integer("the reserved integer");
  } catch (const InputError& e) {
    return e.what();
  }
  // A path is never cut: a cut path names another file.
  try {
    for (; pathsRead < 4; ++pathsRead) {
      paths[pathsRead] = trimRight(reader.wholeLine("a path"));
      if (paths[pathsRead].size() > kMaxPathLength)
        return namesFile.string() + ", line " + std::to_string(reader.line()) + ": a path of " +
               std::to_string(paths[pathsRead].size()) + " characters; at most " +
               std::to_string(kMaxPathLength) + " are read";
      // The system takes a path up to its first NUL byte: the rest would
      // be dropped and the run would read or write another file.
      if (paths[pathsRead].find('\0') != std::string::npos)
        return namesFile.string() + ", line " + std::to_string(reader.line()) + ": the path \"" +
               common::escapeControl(paths[pathsRead]) + "\" holds a NUL byte; no file has such a name";
    }
  } catch (const InputError&) {
  }
  return {};
}

// Asks on the console for the project, report and plot data paths a short
// run control file left out; the run notes go beside the report. Returns
// why the run cannot go on, or nothing.
std::string askForPaths(std::ostream* console, std::istream& answers, std::string (&paths)[4]) {
  const struct {
    const char* prompt;
    int blankLines;
    const char* what;
  } prompts[] = {{"ENTER THE NAME FOR THE INPUT FILE", 1, "PROJECT FILE"},
                 {"ENTER A NAME FOR THE OUTPUT FILE:", 1, "REPORT FILE"},
                 {"ENTER A FILE NAME FOR YOUR GRAPHIC DATA FILE.", 2, "PLOT DATA FILE"}};
  for (int p = 0; p < 3; ++p) {
    if (!ask(console, answers, prompts[p].prompt, prompts[p].blankLines, paths[p]))
      return std::string("THE CONSOLE INPUT ENDED BEFORE THE PATH OF THE ") + prompts[p].what + " WAS GIVEN";
    if (paths[p].size() > kMaxPathLength)
      return std::string("THE PATH OF THE ") + prompts[p].what + " IS LONGER THAN " +
             std::to_string(kMaxPathLength) + " CHARACTERS";
    if (paths[p].find('\0') != std::string::npos)
      return std::string("THE PATH OF THE ") + prompts[p].what + " \"" + common::escapeControl(paths[p]) +
             "\" HOLDS A NUL BYTE; NO FILE HAS SUCH A NAME";
  }
  // Without line 6 the run notes go beside the report.
  paths[3] = std::filesystem::path(paths[1]).replace_extension(".vrr").string();
  return {};
}

}  // namespace

int runFromControlFile(const std::filesystem::path& namesFile, std::istream& answers, std::ostream* console) {
  try {
    writeBanner(console);
    auto fail = [console](const std::string& message) {
      if (console) *console << message << '\n';
      return static_cast<int>(kResultRunControl);
    };
    std::string namesText, readError;
    if (!common::readRegularFile(namesFile, kMaxControlBytes, namesText, readError))
      return fail("CANNOT READ THE RUN CONTROL FILE \"" + common::escapeControl(namesFile.string()) +
                  "\": " + readError);

    RunFiles files;
    files.control = namesFile;
    std::string paths[4];
    int pathsRead = 0;
    if (std::string refused = readControlText(namesFile, std::move(namesText), files, paths, pathsRead);
        !refused.empty())
      return fail(refused);
    if (pathsRead < 4) {
      if (std::string stopped = askForPaths(console, answers, paths); !stopped.empty()) return fail(stopped);
    }

    auto resolve = [&namesFile](const std::string& p) {
      std::filesystem::path q(p);
      if (!p.empty() && q.is_relative() && !namesFile.parent_path().empty()) q = namesFile.parent_path() / q;
      return q;
    };
    files.project = resolve(paths[0]);
    files.report = resolve(paths[1]);
    files.plot = resolve(paths[2]);
    files.notes = resolve(paths[3]);
    // The windowed program finds the t-z curves of the run under this name.
    if (!files.report.empty()) files.side = files.report.parent_path() / "TZDATA.DAT";

    auto ctx = std::make_unique<RunContext>();
    ctx->out.console = console;
    ctx->run.version = fixedWidth(files.version, 12);
    return analyse(files, *ctx, {});
  } catch (...) {
    return kResultInternal;
  }
}

}  // namespace vardo::engine

extern "C" {

int IVARDO(int code) {
  if (code != 13) return vardo::engine::kResultBadHandshake;
  try {
    // The console copy goes to standard error unless the host asks for quiet.
    const char* quiet = std::getenv("VARDO_QUIET");
    std::ostream* console = (quiet && *quiet && *quiet != '0') ? nullptr : &std::cerr;
    return vardo::engine::runFromControlFile("names.dat", std::cin, console);
  } catch (...) {
    return vardo::engine::kResultInternal;
  }
}

int _IVARDO(int code) { return IVARDO(code); }

}  // extern "C"
