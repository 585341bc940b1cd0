// The run driver: run control file, files of a run, report header, order of
// a run, and the exported entry points IVARDO and _IVARDO.
#include "engine/run.h"

#include <cstdlib>
#include <exception>
#include <fstream>
#include <iostream>
#include <memory>
#include <system_error>

#include "engine/capacity.h"
#include "engine/echo.h"
#include "engine/input.h"
#include "engine/messages.h"

namespace vardo::engine {

namespace {

constexpr const char* kMonths[12] = {"January", "February", "March",     "April",   "May",      "June",
                                     "July",    "August",   "September", "October", "November", "December"};

const std::string k5 = blanks(5);

// Writes an error block that stops the run to the report, run notes and console.
void writeStop(RunContext& ctx, const std::string& message) {
  const unsigned all = kReport | kNotes | kConsole;
  writeBlankLines(ctx, all, 2);
  writeLines(ctx, all, {"*********************ERROR**********************", message, "THE ANALYSIS IS STOPPED.", "", ""});
}

std::string fileNameOf(const std::filesystem::path& p) {
  const PathParts parts = splitPath(p.string());
  return trimRight(parts.name) + trimRight(parts.ext);
}

// Opens the four files, writes the header, reads and echoes the project and
// runs the computation. The streams close when this returns, on every path.
int analyse(const RunFiles& files, RunContext& ctx) {
  // An output file that is the project file itself would empty the project
  // before it is read: refuse the run before anything is opened.
  for (const std::filesystem::path* out : {&files.report, &files.plot, &files.notes}) {
    std::error_code ec;
    if (*out == files.project || std::filesystem::equivalent(files.project, *out, ec)) {
      writeLine(ctx, kNotes | kConsole,
                "THE OUTPUT FILE \"" + out->string() + "\" IS THE PROJECT FILE ITSELF; NOTHING WAS WRITTEN");
      ctx.resultCode = kResultCannotOpen;
      return ctx.resultCode;
    }
  }

  std::ifstream project(files.project, std::ios::binary);
  std::ofstream report;
  openOutput(report, files.report);
  std::ofstream plot;
  openOutput(plot, files.plot);
  std::ofstream notes;
  openOutput(notes, files.notes);
  // The context outlives the streams: forget them on the way out.
  struct Forget {
    Streams& s;
    ~Forget() { s.report = s.plot = s.notes = nullptr; }
  } forget{ctx.out};
  if (report) ctx.out.report = &report;
  if (plot) ctx.out.plot = &plot;
  if (notes) ctx.out.notes = &notes;
  ctx.reportFile = files.report;  // TZDATA.DAT of soil tips goes beside the report

  const struct {
    bool ok;
    const char* what;
    const std::filesystem::path& path;
  } opened[] = {{static_cast<bool>(project), "PROJECT", files.project},
                {static_cast<bool>(report), "REPORT", files.report},
                {static_cast<bool>(plot), "PLOT DATA", files.plot},
                {static_cast<bool>(notes), "RUN NOTES", files.notes}};
  for (const auto& f : opened) {
    if (!f.ok) {
      writeStop(ctx, "CANNOT OPEN THE " + std::string(f.what) + " FILE \"" + f.path.string() + "\"");
      ctx.resultCode = kResultCannotOpen;
      return ctx.resultCode;
    }
  }

  for (const auto& line : reportHeaderLines(files)) writeLine(ctx, kReport, line);
  for (const auto& line : timeAndDateLines(localNow())) writeLine(ctx, kReport, line);

  try {
    ListReader reader(project, files.project.string());
    readProject(reader, ctx);
    writeInputEcho(ctx);
    computeCapacity(ctx);
  } catch (const InputError& e) {
    writeStop(ctx, e.what());
    ctx.resultCode = kResultBadInput;
  } catch (const std::exception& e) {
    writeStop(ctx, std::string("INTERNAL ERROR: ") + e.what());
    ctx.resultCode = kResultInternal;
  }

  report.flush();
  plot.flush();
  notes.flush();
  if ((!report || !plot || !notes) && ctx.resultCode == kResultOk) {
    if (ctx.out.console) *ctx.out.console << "CANNOT WRITE THE OUTPUT FILES OF THE RUN\n";
    ctx.messages.emplace_back("CANNOT WRITE THE OUTPUT FILES OF THE RUN");
    ctx.resultCode = kResultCannotOpen;
  }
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
  out = trimRight(fixedWidth(line, 255));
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
    lines.push_back(blanks(15) + "Date:  " + kMonths[t.month - 1] + " " + fmtI(t.day, 2, 2) + ", " + fmtI(t.year, 4) +
                    blanks(5) + "Time:  " + fmtI(t.hour, 2, 2) + ":" + fmtI(t.minute, 2, 2) + ":" +
                    fmtI(t.second, 2, 2));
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
  return f;
}

int runAnalysis(const RunFiles& files, RunContext& ctx, std::ostream* console) {
  try {
    ctx = RunContext{};
    ctx.out.console = console;
    ctx.run.version = fixedWidth(files.version, 12);
    writeBanner(console);
    return analyse(files, ctx);
  } catch (...) {
    ctx.out = Streams{};
    ctx.resultCode = kResultInternal;
    return ctx.resultCode;
  }
}

int runFromControlFile(const std::filesystem::path& namesFile, std::istream& answers, std::ostream* console) {
  try {
    writeBanner(console);
    auto fail = [console](const std::string& message) {
      if (console) *console << message << '\n';
      return static_cast<int>(kResultRunControl);
    };
    std::ifstream names(namesFile, std::ios::binary);
    if (!names) return fail("CANNOT OPEN THE RUN CONTROL FILE \"" + namesFile.string() + "\"");

    RunFiles files;
    std::string paths[4];
    int pathsRead = 0;
    {
      ListReader reader(names, namesFile.string());
      try {
        files.version = reader.text(12, "the version text");
        reader.record();
        reader.integer("the reserved integer");
      } catch (const InputError& e) {
        return fail(e.what());
      }
      // Lines 3 to 6: the paths; the first that cannot be read ends the list.
      try {
        for (; pathsRead < 4; ++pathsRead) paths[pathsRead] = trimRight(reader.text(255, "a path"));
      } catch (const InputError&) {
      }
    }
    names.close();

    if (pathsRead < 4) {
      const struct {
        const char* prompt;
        int blankLines;
        const char* what;
      } prompts[] = {{"ENTER THE NAME FOR THE INPUT FILE", 1, "PROJECT FILE"},
                     {"ENTER A NAME FOR THE OUTPUT FILE:", 1, "REPORT FILE"},
                     {"ENTER A FILE NAME FOR YOUR GRAPHIC DATA FILE.", 2, "PLOT DATA FILE"}};
      for (int p = 0; p < 3; ++p) {
        if (!ask(console, answers, prompts[p].prompt, prompts[p].blankLines, paths[p]))
          return fail(std::string("THE CONSOLE INPUT ENDED BEFORE THE PATH OF THE ") + prompts[p].what +
                      " WAS GIVEN");
      }
      // Without line 6 the run notes go beside the report.
      paths[3] = std::filesystem::path(paths[1]).replace_extension(".vrr").string();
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

    auto ctx = std::make_unique<RunContext>();
    ctx->out.console = console;
    ctx->run.version = fixedWidth(files.version, 12);
    return analyse(files, *ctx);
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
