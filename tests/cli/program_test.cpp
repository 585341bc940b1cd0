// Tests of the vardo program itself: exit statuses, the version text, quiet
// output on success, failures on standard error and the export command, run
// as a user's script would run them.
#include <fcntl.h>
#include <sys/wait.h>

#include <chrono>
#include <sstream>

#include "app/graphics/calc_package.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <set>
#include <sstream>
#include <vector>

#include "app/gui/painter/plot_module.h"
#include "cli/batch_runner.h"
#include "tests/support/folder_snapshot.h"
#include "tests/support/package_text.h"
#include "tests/support/temp_folder.h"

namespace vardo::cli {
namespace {

using test::readFile;
using test::TempFolder;
using test::writeFile;

struct Ran {
  int status = -1;
  std::string out, err;
};

// Runs "PROGRAM ARGS" in folder, capturing standard output and standard
// error; before and after wrap the command line (to run it under another
// program or with another environment).
Ran runIn(const TempFolder& folder, const std::string& program, const std::string& args,
          const std::string& before = "", const std::string& after = "") {
  const auto out = folder / "stdout.txt", err = folder / "stderr.txt";
  const std::string command = "cd '" + folder.path().string() + "' && " + before + "'" + program + "' " +
                              args + after + " >'" + out.string() + "' 2>'" + err.string() + "' </dev/null";
  const int raw = std::system(command.c_str());
  Ran r;
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  r.out = readFile(out);
  r.err = readFile(err);
  return r;
}

// Runs the built "vardo ARGS" in folder (see runIn).
Ran vardo(const TempFolder& folder, const std::string& args, const std::string& before = "",
          const std::string& after = "") {
  return runIn(folder, VARDO_BIN_DIR "/vardo", args, before, after);
}

TEST(Program, VersionAndHelp) {
  TempFolder dir;
  auto r = vardo(dir, "--version");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "vardo 2012.7.6\n");
  r = vardo(dir, "--help");
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("run"), std::string::npos);
  EXPECT_NE(r.out.find("export"), std::string::npos);
}

TEST(Program, CommandLineMisuseExitsWithTheUsageStatus) {
  TempFolder dir;
  for (const char* args : {"", "run", "frobnicate x.vrd", "run -j 0 a.vrd", "run -j x a.vrd", "export a.vrp",
                           "run --no-such-option a.vrd"}) {
    SCOPED_TRACE(args);
    const auto r = vardo(dir, args);
    EXPECT_EQ(r.status, kExitUsage);
    EXPECT_FALSE(r.err.empty()) << "the reason goes to standard error";
    EXPECT_EQ(r.out, "");
  }
}

TEST(Program, MissingProjectIsReportedOnStandardError) {
  TempFolder dir;
  const auto r = vardo(dir, "run -q nothere.vrd");
  EXPECT_EQ(r.status, kExitNoInput);
  EXPECT_EQ(r.out, "") << "quiet prints no summary";
  EXPECT_EQ(r.err, "vardo: FAILED nothere.vrd: cannot open project file: No such file or directory\n");
}

TEST(Program, ABatchOffATerminalPrintsNoProgressOnlyTheSummaryAndFailures) {
  TempFolder dir;
  std::filesystem::copy_file(VARDO_SOURCE_DIR "/examples/clay_sand.vrd", dir / "a.vrd");
  std::filesystem::copy_file(VARDO_SOURCE_DIR "/examples/clay_sand.vrd", dir / "c.vrd");
  const auto r = vardo(dir, "run -j 2 a.vrd b.vrd c.vrd");
  EXPECT_EQ(r.status, kExitNoInput);
  EXPECT_EQ(r.out, "vardo: 3 projects run: 2 succeeded, 1 failed\n");
  EXPECT_EQ(r.err, "vardo: FAILED b.vrd: cannot open project file: No such file or directory\n")
      << "standard error is a file here: no progress line";
  EXPECT_FALSE(readFile(dir / "c.vro").empty());
}

TEST(Program, ABatchOnATerminalDrawsItsProgressLine) {
  if (std::system("command -v script >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "no 'script' program to give vardo a terminal";
  TempFolder dir;
  std::filesystem::copy_file(VARDO_SOURCE_DIR "/examples/clay_sand.vrd", dir / "a.vrd");
  std::filesystem::copy_file(VARDO_SOURCE_DIR "/examples/clay_sand.vrd", dir / "c.vrd");
  // script(1) runs the command on a pseudo-terminal and copies what it shows.
  const auto r = vardo(dir, "run -j 1 a.vrd c.vrd", "script -qec \"", "\" /dev/null");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("\rvardo: 2 of 2 projects done, 0 failed "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("vardo: 2 projects run: 2 succeeded, 0 failed"), std::string::npos);
  const auto quiet = vardo(dir, "run -q a.vrd c.vrd", "script -qec \"", "\" /dev/null");
  EXPECT_EQ(quiet.out, "") << "--quiet draws no progress line";
}

TEST(Program, ExportWritesTheTwoTablesAndNamesThem) {
  TempFolder dir;
  std::string plot =
      "1 3 0\n   0.0  0.0  0.0  0.0  0.0 0.0  0.0  \n  0.110E+02   0.0   0.0  0.0 "
      "0.0  0.0  0.0 \n  0.110E+02  0.125E+02  0.301E+02  0.426E+02  0.500E+01\n"
      "  0.100E+02  0.150E+02\n";
  for (int i = 0; i < 15; ++i) plot += "  0.100E+01  0.200E-01  0.500E+00  0.100E-01\n";
  writeFile(dir / "pier.vrp", plot);
  auto r = vardo(dir, "export pier.vrp --csv -o tables");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "tables/pier-resistance.csv\ntables/pier-settlement.csv\n");
  EXPECT_EQ(readFile(dir / "tables" / "pier-resistance.csv"),
            "step,stem diameter,depth,QS,QB,QU,side reduced,base reduced,total reduced\n"
            "1,,11,12.5,30.1,42.6,5,10,15\n");
  r = vardo(dir, "export missing.vrp --csv");
  EXPECT_EQ(r.status, kExitNoInput);
  EXPECT_EQ(r.err, "vardo: cannot open missing.vrp: No such file or directory\n");
}

// Returns the width and height of a PNG file from its IHDR chunk, or {0, 0}
// when the file does not start as a PNG.
std::pair<int, int> pngSize(const std::string& bytes) {
  if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || bytes.compare(12, 4, "IHDR") != 0)
    return {0, 0};
  auto be32 = [&](std::size_t at) {
    int v = 0;
    for (std::size_t k = 0; k < 4; ++k) v = v * 256 + static_cast<unsigned char>(bytes[at + k]);
    return v;
  };
  return {be32(16), be32(20)};
}

// A copy of the clay-over-sand example, analysed, in dir.
void runExample(const TempFolder& dir) {
  std::filesystem::copy_file(VARDO_SOURCE_DIR "/examples/clay_sand.vrd", dir / "clay_sand.vrd");
  ASSERT_EQ(vardo(dir, "run -q clay_sand.vrd").status, 0);
}

TEST(Program, PlotWritesEveryGraphWithoutADisplay) {
  TempFolder dir;
  runExample(dir);
  std::filesystem::create_directory(dir / "out");
  // No display: the program chooses the offscreen platform itself.
  const std::string noDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb ";
  auto r = vardo(dir, "plot clay_sand.vrd --graph all --out out/clay_sand.png --layers", noDisplay);
  ASSERT_EQ(r.status, 0) << r.err;
  const char* names[] = {"skin",     "tip",         "total",      "skin-fs", "tip-fs", "total-fs",
                         "combined", "combined-fs", "settlement", "upper",   "lower",  "settlement-combined"};
  std::string listed;
  for (const char* name : names) {
    SCOPED_TRACE(name);
    const auto file = "out/clay_sand-" + std::string(name) + ".png";
    listed += file + "\n";
    EXPECT_EQ(pngSize(readFile(dir / file)), std::make_pair(432, 288));  // 6 x 4 in at 72
  }
  EXPECT_EQ(r.out, listed);
  EXPECT_EQ(r.err, "");
  std::size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir / "out")) files += entry.is_regular_file();
  EXPECT_EQ(files, 12u) << "no temporary file stays behind";

  r = vardo(dir, "plot clay_sand.vrd --graph total --out total.png --width 5 --height 3 --ppi 100 -q");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(pngSize(readFile(dir / "total.png")), std::make_pair(500, 300));
  r = vardo(dir, "plot clay_sand.vrd --graph settlement-combined --out s.svg -q");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string svg = readFile(dir / "s.svg");
  EXPECT_NE(svg.find("<svg"), std::string::npos);
  EXPECT_NE(svg.find("Trend (Averaged)"), std::string::npos);
  EXPECT_NE(svg.find("Axial Load (tons)"), std::string::npos);
  r = vardo(dir, "plot clay_sand.vrd --graph combined --out c.pdf -q");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(readFile(dir / "c.pdf").substr(0, 5), "%PDF-");
  r = vardo(dir, "plot clay_sand.vrd --graph skin --out s.bmp -q");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(readFile(dir / "s.bmp").substr(0, 2), "BM");
}

TEST(Program, PlotFailuresSayWhatIsWrong) {
  TempFolder dir;
  runExample(dir);
  std::filesystem::copy_file(dir / "clay_sand.vrd", dir / "fresh.vrd");
  const std::string plot = readFile(dir / "clay_sand.vrp");
  std::filesystem::copy_file(dir / "clay_sand.vrd", dir / "cut.vrd");
  writeFile(dir / "cut.vrp", plot.substr(0, plot.size() / 2));
  writeFile(dir / "blocker", "");
  ::mkfifo((dir / "pipe.vrd").c_str(), 0600);
  std::filesystem::copy_file(dir / "clay_sand.vrd", dir / "piped.vrd");
  ::mkfifo((dir / "piped.vrp").c_str(), 0600);
  struct Case {
    const char* args;
    int status;
    std::string err;  // the start of standard error
  };
  const Case cases[] = {
      {"plot fresh.vrd --graph skin --out a.png", kExitNoInput,
       "vardo: no plot data for fresh.vrd: cannot open fresh.vrp: No such file or directory "
       "(run `vardo run fresh.vrd` first)\n"},
      {"plot none.vrd --graph skin --out a.png", kExitNoInput,
       "vardo: cannot open none.vrd: No such file or directory\n"},
      {"plot clay_sand.vrd --graph friction --out a.png", kExitUsage,
       "vardo: unknown graph 'friction': use one of skin, tip, total, skin-fs, tip-fs, total-fs, "
       "combined, combined-fs, settlement, upper, lower, settlement-combined, or all\n"},
      {"plot clay_sand.vrd --graph skin --out a.jpg", kExitUsage,
       "vardo: cannot tell the file type of a.jpg: use .png, .svg, .pdf or .bmp\n"},
      {"plot clay_sand.vrd --graph skin --out blocker/a.png", kExitCantCreate,
       "vardo: cannot create a temporary file beside blocker/a.png"},
      {"plot cut.vrd --graph skin --out a.png", kExitDataError,
       "vardo: cut.vrp: the file ends inside the block of diameter step"},
      {"plot clay_sand.vrd --graph skin --out a.png --width 1", kExitUsage, ""},
      // A FIFO is no input at all, not one of bad data.
      {"plot pipe.vrd --graph skin --out a.png", kExitNoInput,
       "vardo: cannot open pipe.vrd: it is a FIFO, not a regular file; only regular files are read\n"},
      {"plot piped.vrd --graph skin --out a.png", kExitNoInput,
       "vardo: no plot data for piped.vrd: cannot open piped.vrp: it is a FIFO, not a regular file"},
      // A range check alone lets NaN through, to an image of no sensible size.
      {"plot clay_sand.vrd --graph skin --out a.png --width nan", kExitUsage,
       "--width: \"nan\" is not a finite number"},
      {"plot clay_sand.vrd --graph skin --out a.png --height inf", kExitUsage,
       "--height: \"inf\" is not a finite number"},
      {"plot clay_sand.vrd --out a.png", kExitUsage, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    const auto r = vardo(dir, c.args);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.err.substr(0, c.err.size()), c.err) << r.err;
    EXPECT_FALSE(r.err.empty());
    EXPECT_EQ(r.out, "");
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "a.png"));
}

// `vardo plot` draws through the module beside the program. Where the module
// is missing, left from another build or without its entry, the plot fails
// with exit status 73, naming the module's path and the reason, and writes
// nothing; the commands that do not draw run there as before.
TEST(Program, PlotWithoutAUsableDrawingModuleFailsAndWritesNothing) {
  namespace fs = std::filesystem;
  TempFolder dir;
  runExample(dir);
  struct Case {
    const char* fixture;  // stand-in module copied beside the program, or none
    std::string reason;   // after "vardo: " and the module's path
  };
  const Case cases[] = {
      {nullptr,
       "cannot load the graph drawing module @: cannot open shared object file: "
       "No such file or directory\n"},
      {"other_version", "cannot use the graph drawing module @: its interface is version " +
                            std::to_string(gui::kPlotModuleVersion + 1) + ", this vardo needs version " +
                            std::to_string(gui::kPlotModuleVersion) +
                            " (the module and vardo come from different builds)\n"},
      {"no_entry", "cannot use the graph drawing module @: it has no entry vardo_plot_module\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fixture ? c.fixture : "no module");
    const fs::path bin = dir / (std::string("bin-") + (c.fixture ? c.fixture : "alone"));
    fs::create_directory(bin);
    fs::copy_file(VARDO_BIN_DIR "/vardo", bin / "vardo");
    if (c.fixture)
      fs::copy_file(fs::path(VARDO_CLI_FIXTURE_DIR) / c.fixture / "vardo_plot.so", bin / "vardo_plot.so");
    std::string expected = "vardo: " + c.reason;
    expected.replace(expected.find('@'), 1, (fs::canonical(bin) / "vardo_plot.so").string());

    const auto before = vardo::test::snapshotFolder(dir.path());
    for (const char* args :
         {"plot clay_sand.vrd --graph skin --out a.png", "plot clay_sand.vrd --graph all --out b.svg -q"}) {
      SCOPED_TRACE(args);
      const auto r = runIn(dir, (bin / "vardo").string(), args);
      EXPECT_EQ(r.status, kExitCantCreate);
      EXPECT_EQ(r.err, expected);
      EXPECT_EQ(r.out, "");
    }
    const std::set<std::string> captured{"stdout.txt", "stderr.txt"};
    EXPECT_EQ(vardo::test::without(vardo::test::snapshotFolder(dir.path()), captured),
              vardo::test::without(before, captured))
        << "no graph file and no temporary file is left";

    auto r = runIn(dir, (bin / "vardo").string(), "--version");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "vardo 2012.7.6\n");
    r = runIn(dir, (bin / "vardo").string(), "run -q clay_sand.vrd");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
  }
}

// Returns the lines of what the command prints on standard output.
std::vector<std::string> outputLines(const std::string& command) {
  TempFolder dir;
  const auto out = dir / "out.txt";
  EXPECT_EQ(std::system((command + " >'" + out.string() + "'").c_str()), 0) << command;
  std::vector<std::string> lines;
  std::istringstream in(readFile(out));
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Returns the libraries an ELF file names as needed (DT_NEEDED), as objdump
// lists them.
std::vector<std::string> neededLibraries(const std::string& file) {
  std::vector<std::string> needed;
  for (const std::string& line : outputLines("objdump -p '" + file + "'")) {
    std::istringstream words(line);
    std::string tag, name;
    if (words >> tag >> name && tag == "NEEDED") needed.push_back(name);
  }
  return needed;
}

// The program starts without Qt: no Qt library among those it needs. The
// drawing module needs Qt's, and exports its entry alone.
TEST(Program, TheProgramNeedsNoQtLibraryAndTheDrawingModuleAlone) {
  const auto program = neededLibraries(VARDO_BIN_DIR "/vardo");
  EXPECT_NE(std::find(program.begin(), program.end(), "libc.so.6"), program.end())
      << "the needed libraries were read";
  for (const std::string& library : program) {
    std::string lower = library;
    for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    EXPECT_EQ(lower.find("qt"), std::string::npos) << library;
  }
  const auto module = neededLibraries(VARDO_BIN_DIR "/vardo_plot.so");
  EXPECT_NE(std::find_if(module.begin(), module.end(),
                         [](const std::string& l) { return l.rfind("libQt6Gui.so", 0) == 0; }),
            module.end());

  // objdump -T: the dynamic symbols; the module defines one, its entry.
  std::vector<std::string> defined;
  for (const std::string& line : outputLines("objdump -T '" VARDO_BIN_DIR "/vardo_plot.so'")) {
    std::istringstream words(line);
    std::vector<std::string> fields;
    for (std::string w; words >> w;) fields.push_back(w);
    if (fields.size() >= 4 && line.find("*UND*") == std::string::npos &&
        (line.find(" DF ") != std::string::npos || line.find(" DO ") != std::string::npos))
      defined.push_back(fields.back());
  }
  EXPECT_EQ(defined, std::vector<std::string>{"vardo_plot_module"});
}

// Only the drawing of `vardo plot` loads the module and Qt: the loader's
// trace (LD_DEBUG=files) of every other command names neither.
TEST(Program, OnlyPlotLoadsTheDrawingModuleAndQt) {
  TempFolder dir;
  runExample(dir);
  std::filesystem::copy_file(dir / "clay_sand.vrd", dir / "old.vrd");
  const struct {
    const char* args;
    int status;
    bool draws;
  } cases[] = {
      {"--version", 0, false},
      {"--help", 0, false},
      {"run -q clay_sand.vrd", 0, false},
      {"export -q clay_sand.vrp --csv", 0, false},
      {"generate 2 gen -q", 0, false},
      {"upgrade -q old.vrd", 0, false},
      {"plot clay_sand.vrd --graph nothing --out a.png", kExitUsage, false},  // refused before drawing
      {"plot clay_sand.vrd --graph skin --out a.png -q", 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    const auto r = vardo(dir, c.args, "LD_DEBUG=files ");
    EXPECT_EQ(r.status, c.status) << r.err;
    EXPECT_EQ(r.err.find("vardo_plot.so") != std::string::npos, c.draws);
    EXPECT_EQ(r.err.find("file=libQt6") != std::string::npos, c.draws);
  }
}

TEST(Program, GenerateWritesReproducibleProjects) {
  TempFolder dir;
  auto r = vardo(dir, "generate 3 a --seed 9 -q");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");
  r = vardo(dir, "generate 3 b --seed 9");
  EXPECT_EQ(r.out, "vardo: 3 projects written to b\n");
  for (const char* name : {"gen0000.vrd", "gen0001.vrd", "gen0002.vrd"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(readFile(dir / "a" / name).empty());
    EXPECT_EQ(readFile(dir / "a" / name), readFile(dir / "b" / name));
  }
}

// Hostile and careless uses of the program, one per class of fault: each
// ends with its exit status and a message a person can act on, and every
// file of the folder but the command's own outputs is byte for byte as it
// was (the captured standard output and error aside).
TEST(Program, HostileUsesAreRefusedAndTouchNoOtherFile) {
  namespace fs = std::filesystem;
  const fs::path example = fs::path(VARDO_SOURCE_DIR) / "examples" / "clay_sand.vrd";
  const std::string project = readFile(example);
  struct Case {
    const char* what;
    std::function<void(const TempFolder&)> plant;
    const char* args;
    int status;
    const char* words;              // key words on standard error, or standard output when status is 0
    std::set<std::string> outputs;  // entries the command may change
  } cases[] = {
      {"an unknown command is named with the commands there are",
       [](const TempFolder&) {},
       "frobnicate x.vrd",
       kExitUsage,
       "vardo: unknown command 'frobnicate'; commands: run, export, plot, report, generate, upgrade",
       {}},
      {"control characters in an unknown command are shown escaped",
       [](const TempFolder&) {},
       "\"$(printf 'x\\033[2J')\"",
       kExitUsage,
       "unknown command 'x\\x1b[2J'",
       {}},
      {"a FIFO as the project is refused at once",
       [](const TempFolder& d) { ::mkfifo((d / "pipe.vrd").c_str(), 0600); },
       "run pipe.vrd",
       kExitNoInput,
       "it is a FIFO, not a regular file",
       {}},
      {"a project named like its side file is refused",
       [&](const TempFolder& d) { writeFile(d / "job.tzd", project); },
       "run job.tzd",
       kExitNoInput,
       "the run would overwrite it",
       {}},
      // Control characters from a file name or a project never reach the
      // terminal raw: escape codes and carriage returns are shown escaped,
      // and the reader's break between position and reason becomes ": ".
      {"upgrade shows a file name's escape codes and carriage return escaped",
       [](const TempFolder& d) { writeFile(d / "bad\x1b[2J\r.vrd", "Broken\r\n1 \r\n2 1 x 1\r\n"); },
       "upgrade \"$(printf 'bad\\033[2J\\r.vrd')\"",
       kExitDataError,
       "vardo: bad\\x1b[2J\\r.vrd: Error on Line 3 Item 3: A floating point number was expected",
       {}},
      {"plot shows the reader's message on one line",
       [](const TempFolder& d) {
         writeFile(d / "bad.vrd", "Broken\r\n1 \r\n2 1 x 1\r\n");
         writeFile(d / "bad.vrp", "plot data\n");
       },
       "plot bad.vrd --graph skin --out bad.png",
       kExitDataError,
       "vardo: bad.vrd: Error on Line 3 Item 3: A floating point number was expected but not found.\n",
       {}},
      // No command writes over one of its inputs, however the input is named.
      {"a project named like the image of vardo plot --out is not overwritten",
       [&](const TempFolder& d) {
         writeFile(d / "pier.png", project);
         writeFile(d / "pier.vrp", "plot data\n");
       },
       "plot pier.png --graph skin --out ./pier.png",
       kExitNoInput,
       "the graph image ./pier.png is the project pier.png; nothing was written",
       {}},
      {"a project named like the JSON results of another project of the batch is not overwritten",
       [&](const TempFolder& d) {
         writeFile(d / "job.vrd", project);
         writeFile(d / "job.json", project);
       },
       "run --json job.vrd job.json",
       kExitCantCreate,
       "vardo: FAILED job.vrd: its JSON results job.json is the project job.json of this batch; it was not run\n"
       "vardo: FAILED job.json: its output files are those of job.vrd, which was not run either\n",
       {}},
      {"a report linked to another file replaces the link, not the file",
       [&](const TempFolder& d) {
         writeFile(d / "job.vrd", project);
         writeFile(d / "keep.txt", "keep me\n");
         fs::create_symlink(d / "keep.txt", d / "job.vro");
       },
       "run job.vrd",
       0,
       "1 succeeded",
       {"job.vro", "job.vrp", "job.vrr", "job.tzd"}},
      {"a strict-value refusal fails the run with code 12 and names line and value",
       [&](const TempFolder& d) {
         std::string bad = project;
         bad.replace(bad.find("\r\n1 \r\n"), 6, "\r\n7 \r\n");
         writeFile(d / "job.vrd", bad);
       },
       "run job.vrd",
       12,
       "line 2: \"7\" is not allowed as the unit system",
       {"job.vro", "job.vrp", "job.vrr"}},
      {"upgrade refuses an unknown unit system instead of rewriting it as SI",
       [&](const TempFolder& d) {
         std::string bad = project;
         bad.replace(bad.find("\r\n1 \r\n"), 6, "\r\n7 \r\n");
         writeFile(d / "job.vrd", bad);
       },
       "upgrade job.vrd",
       kExitDataError,
       "\"7\" is not allowed as the unit system",
       {}},
      {"export refuses plot data holding NaN",
       [](const TempFolder& d) {
         std::string plot =
             "           1           3           0\n   0.0  0.0  0.0  0.0  0.0 0.0  0.0  \n"
             "  0.110E+02   0.0   0.0  0.0 0.0  0.0  0.0 \n"
             "  0.110E+02        NaN  0.200E+02  0.300E+02  0.500E+01\n  0.667E+01  0.117E+02\n";
         for (int i = 0; i < 15; ++i) plot += "  0.100E+03  0.100E-01  0.500E+02  0.100E-02\n";
         writeFile(d / "job.vrp", plot);
       },
       "export job.vrp --csv",
       kExitDataError,
       "a resistance value is not a finite number ('NaN')",
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder dir;
    c.plant(dir);
    const auto before = vardo::test::snapshotFolder(dir.path());
    const auto r = vardo(dir, c.args);
    EXPECT_EQ(r.status, c.status) << r.err;
    EXPECT_NE((c.status == 0 ? r.out : r.err).find(c.words), std::string::npos) << r.out << r.err;
    auto outputs = c.outputs;
    outputs.insert({"stdout.txt", "stderr.txt"});
    EXPECT_EQ(vardo::test::without(vardo::test::snapshotFolder(dir.path()), outputs),
              vardo::test::without(before, outputs));
  }
}

// A run that ends normally but wrote a warning to its run notes is counted
// and named as such; a run without one is a plain success.
TEST(Program, RunsWithWarningsAreNamedInTheSummary) {
  TempFolder dir;
  std::string project = readFile(std::filesystem::path(VARDO_SOURCE_DIR) / "examples" / "clay_sand.vrd");
  writeFile(dir / "plain.vrd", project);
  // A gravelly sand of few blows draws the blow-count warning (a clay
  // without unit weight is an error, and fails the run).
  const std::string eol = project.find("\r\n") != std::string::npos ? "\r\n" : "\n";
  const auto from = project.find("1 30 ");
  project.replace(from, project.find("2 45 ") - from,
                  "8 30 " + eol + "120 12 0 0 0 1 1 " + eol + "122 22 0 0 0 1 1 " + eol);
  writeFile(dir / "warned.vrd", project);
  const auto r = vardo(dir, "run -j 1 plain.vrd warned.vrd");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("vardo: 2 projects run: 1 succeeded, 1 succeeded with warnings, 0 failed\n"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("vardo: WARNINGS warned.vrd: Blow counts should be greater than 25"),
            std::string::npos)
      << r.out;
  EXPECT_EQ(r.out.find("WARNINGS plain.vrd"), std::string::npos) << r.out;
}

// Export names a project saved after the run that wrote the plot data.
TEST(Program, ExportWarnsOfAProjectNewerThanThePlotData) {
  TempFolder dir;
  writeFile(dir / "job.vrd",
            readFile(std::filesystem::path(VARDO_SOURCE_DIR) / "examples" / "clay_sand.vrd"));
  ASSERT_EQ(vardo(dir, "run -q job.vrd").status, 0);
  auto r = vardo(dir, "export -q job.vrp --csv");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  std::filesystem::last_write_time(dir / "job.vrd", std::filesystem::last_write_time(dir / "job.vrp") +
                                                        std::chrono::seconds(5));
  r = vardo(dir, "export -q job.vrp --csv");
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.err.find("vardo: warning: the project job.vrd is newer than the plot data job.vrp"),
            std::string::npos)
      << r.err;
}

// The plot data records the units, design method and loading of the run that
// wrote it: a project switched to SI and LRFD after the run changes neither
// the CSV columns nor the graphs' labels, and both commands say the project
// has changed since the run.
TEST(Program, ExportAndPlotLabelTheDataAsTheRunComputedIt) {
  TempFolder dir;
  const std::string original = readFile(std::filesystem::path(VARDO_SOURCE_DIR) / "examples" /
                                        "clay_sand.vrd");
  writeFile(dir / "job.vrd", original);
  ASSERT_EQ(vardo(dir, "run -q job.vrd").status, 0);
  ASSERT_EQ(vardo(dir, "export -q job.vrp --csv -o before").status, 0);
  const auto headerOf = [](const std::string& csv) { return csv.substr(0, csv.find('\n')); };

  // Switched to LRFD and uplift after the run: the same tables, the same labels.
  std::string project = original;
  project.replace(project.find("2 1 1 1 1 2"), 11, "2 2 0.7 1 1 1");
  writeFile(dir / "job.vrd", project);
  auto r = vardo(dir, "export -q job.vrp --csv -o after");
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.err.find(
                "vardo: warning: the project job.vrd has changed since the run that wrote job.vrp: the "
                "columns follow the run's English units, ASD and compression"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(readFile(dir / "after" / "job-resistance.csv"), readFile(dir / "before" / "job-resistance.csv"));
  EXPECT_EQ(readFile(dir / "after" / "job-settlement.csv"), readFile(dir / "before" / "job-settlement.csv"));
  r = vardo(dir, "plot job.vrd --graph tip-fs --out tip.svg");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("vardo: warning: the project has changed since the run that wrote job.vrp: the graphs "
                       "follow the run's English units, ASD and compression"),
            std::string::npos)
      << r.err;
  const std::string svg = readFile(dir / "tip.svg");
  EXPECT_NE(svg.find("Tip Resistance/F.S."), std::string::npos);  // not LRFD, not the uplift self-weight
  EXPECT_EQ(svg.find("LRFD"), std::string::npos);
  EXPECT_EQ(svg.find("Self-Weight"), std::string::npos);
  EXPECT_NE(svg.find("Dia=3 ft"), std::string::npos);

  // Switched to SI after the run: the columns keep the run's English units.
  project = original;
  const std::string eol = project.find("\r\n") != std::string::npos ? "\r\n" : "\n";
  project.replace(project.find(eol + "1 " + eol), 2 + 2 * eol.size(), eol + "2 " + eol);
  writeFile(dir / "job.vrd", project);
  r = vardo(dir, "export -q job.vrp --csv -o si");
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.err.find("the columns follow the run's English units, ASD and compression"), std::string::npos)
      << r.err;
  EXPECT_EQ(headerOf(readFile(dir / "si" / "job-resistance.csv")),
            headerOf(readFile(dir / "before" / "job-resistance.csv")));
  EXPECT_EQ(headerOf(readFile(dir / "si" / "job-settlement.csv")),
            headerOf(readFile(dir / "before" / "job-settlement.csv")));
}

// A project too large for the memory at hand (ulimit -v) fails alone, with
// its reason; the other project of the batch runs, and the batch ends with
// its summary. The address sanitizer reserves far more address space than
// any limit leaves, so the case runs only in the ordinary build.
TEST(Program, AProjectOutOfMemoryFailsAloneAndTheBatchEndsWithItsSummary) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "address space limits do not apply under the address sanitizer";
#endif
  TempFolder dir;
  writeFile(dir / "small.vrd",
            readFile(std::filesystem::path(VARDO_SOURCE_DIR) / "examples" / "clay_sand.vrd"));
  // 100 stem diameters down a 16,900-ft shaft: about 170 MB of results.
  writeFile(dir / "deep.vrd",
            "Deep profile\r\n1 \r\n2 1 1 1 1 2\r\n1 50.5 0 0 0 0 3600000\r\n1 0 16900 2.5 3\r\n1 17000 \r\n"
            "0.0 120 32 0.0 30 0 0 1 1 \r\n0.0 125 36 0.0 50 0 0 1 1 \r\n1 \r\n0.5 0.5 \r\n");
  // The program's own libraries take address space before any project is
  // read: find what it needs to start, to 10 MB, and leave it 60 MB more,
  // which the small project fits and the deep one does not.
  long low = 10000, high = 4000000;  // kB
  while (high - low > 10000) {
    const long middle = (low + high) / 2;
    const bool starts = vardo(dir, "--version", "ulimit -v " + std::to_string(middle) + " && ").status == 0;
    (starts ? high : low) = middle;
  }
  const auto r = vardo(dir, "run -j 1 deep.vrd small.vrd",
                       "ulimit -v " + std::to_string(high + 60000) + " && ");
  EXPECT_EQ(r.status, 19) << r.err;
  EXPECT_NE(r.err.find(
                "vardo: FAILED deep.vrd: result code 19: THE ANALYSIS RAN OUT OF MEMORY AT DIAMETER STEP"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(r.out, "vardo: 2 projects run: 1 succeeded, 1 failed\n");
  EXPECT_NE(readFile(dir / "small.vro").find("MOST EFFICIENT SHAFT"), std::string::npos);
}

// With too few file descriptors left, Qt would abort on starting its
// platform: vardo plot says so with the status of a drawing that cannot be
// made, and writes nothing.
TEST(Program, PlotWithFewFileDescriptorsLeftSaysSo) {
  TempFolder dir;
  runExample(dir);
  // The descriptors the test's runner passed on are not passed on to vardo.
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    const int fd = std::stoi(entry.path().filename().string());
    if (fd > 2) ::fcntl(fd, F_SETFD, FD_CLOEXEC);
  }
  const auto before = vardo::test::snapshotFolder(dir.path());
  for (const char* limit : {"5", "9"}) {
    SCOPED_TRACE(limit);
    // The limit is set after the shell's redirections, which need descriptors
    // of their own.
    const auto r = runIn(dir, "/bin/bash",
                         std::string("-c 'ulimit -n ") + limit +
                             "; exec \"$0\" plot clay_sand.vrd --graph skin --out skin.png' '" VARDO_BIN_DIR
                             "/vardo'");
    EXPECT_EQ(r.status, kExitCantCreate);
    // How many are free depends on the descriptors the test's own runner passes on.
    EXPECT_EQ(r.err.rfind("vardo: only ", 0), 0u) << r.err;
    EXPECT_NE(r.err.find(" more files can be opened (ulimit -n); drawing a graph needs 8\n"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(vardo::test::without(vardo::test::snapshotFolder(dir.path()), {"stdout.txt", "stderr.txt"}),
              vardo::test::without(before, {"stdout.txt", "stderr.txt"}));
  }
  EXPECT_EQ(
      runIn(dir, "/bin/bash",
            "-c 'ulimit -n 64; exec \"$0\" plot clay_sand.vrd --graph skin --out skin.png' '" VARDO_BIN_DIR
            "/vardo'")
          .status,
      0);
}

// Returns the temporary files of the safe writer left in folder and below.
std::vector<std::string> temporaryFilesIn(const std::filesystem::path& folder) {
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
    if (entry.path().filename().string().rfind(".vardo-", 0) == 0) left.push_back(entry.path().string());
  return left;
}

// A file-size limit (ulimit -f) makes every write fail, also for root: each
// command reports it as a write error with its status, instead of being
// ended by SIGXFSZ, and leaves every file as it was, no temporary file behind.
TEST(Program, AFileSizeLimitIsAWriteErrorAndLeavesNoTemporaryFile) {
  TempFolder dir;
  runExample(dir);
  std::filesystem::create_directories(dir / "generated");
  const auto before = vardo::test::snapshotFolder(dir.path());
  const struct {
    const char* args;
    int status;
  } cases[] = {
      {"run clay_sand.vrd", 11},
      {"run --json clay_sand.vrd", kExitCantCreate},  // the JSON results fail too: the greater status
      {"export clay_sand.vrp --csv", kExitCantCreate},
      {"generate 2 generated", kExitCantCreate},
      {"upgrade clay_sand.vrd", kExitCantCreate},
      {"plot clay_sand.vrd --graph skin --out skin.png", kExitCantCreate},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    // The limit holds for vardo alone; its messages go through a pipe, which
    // no file-size limit stops, to the file the test reads.
    const auto r = runIn(dir, "/bin/sh",
                         std::string("-c '( ulimit -f 0; \"$0\" ") + c.args +
                             "; echo \"status $?\" ) 2>&1 | cat' '" + VARDO_BIN_DIR "/vardo'");
    EXPECT_NE(r.out.find("status " + std::to_string(c.status) + "\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("File too large"), std::string::npos) << r.out;
    EXPECT_EQ(vardo::test::without(vardo::test::snapshotFolder(dir.path()), {"stdout.txt", "stderr.txt"}),
              vardo::test::without(before, {"stdout.txt", "stderr.txt"}));
    EXPECT_EQ(temporaryFilesIn(dir.path()), std::vector<std::string>());
  }
}

// SIGTERM or SIGINT in the middle of a batch ends vardo as the signal does
// (the shell's status 128 + the signal) and takes the temporary files of the
// outputs being written with it; every output is whole, old or new.
TEST(Program, ASignalDuringABatchLeavesNoTemporaryFile) {
  TempFolder dir;
  ASSERT_EQ(vardo(dir, "generate 600 batch --seed 5 -q").status, 0);
  for (const char* signal : {"TERM", "INT"}) {
    SCOPED_TRACE(signal);
    const auto r = runIn(dir, "/bin/sh",
                         std::string("-c '\"$0\" run -j 2 --json batch/*.vrd & p=$!; sleep 0.3; kill -") +
                             signal + " $p; wait $p' '" VARDO_BIN_DIR "/vardo'");
    const int expected = 128 + (std::string(signal) == "TERM" ? SIGTERM : SIGINT);
    EXPECT_TRUE(r.status == expected || r.status == 0) << r.status << r.err;
    EXPECT_EQ(temporaryFilesIn(dir.path()), std::vector<std::string>());
  }
}

}  // namespace
}  // namespace vardo::cli

namespace vardo::cli {
namespace {

// The calculation package of an English and an SI project: every capacity
// row of the report stands in the PDF's text with the report's numbers, every
// page but the title page has the header and "page i of n", the paper follows
// --paper, and no graph is a picture.
TEST(ReportPdf, HoldsEveryCapacityRowOnPagedVectorPages) {
  if (std::system("command -v pdftotext >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "pdftotext (poppler-utils) is missing: ./dev setup installs it";
  struct Case {
    const char* example;
    const char* paper;
    const char* size;  // as pdfinfo names it
  };
  for (const Case& c :
       {Case{"clay_sand.vrd", "a4", "(A4)"}, Case{"uplift_clay_si.vrd", "letter", "(letter)"}}) {
    SCOPED_TRACE(c.example);
    TempFolder dir;
    std::filesystem::copy_file(std::string(VARDO_SOURCE_DIR "/examples/") + c.example, dir / "p.vrd");
    ASSERT_EQ(vardo(dir, "run -q p.vrd").status, 0);
    const Ran made = vardo(dir, std::string("report p.vrd --pdf p.pdf --job J-7 --paper ") + c.paper);
    ASSERT_EQ(made.status, 0) << made.err;
    ASSERT_EQ(runIn(dir, "pdftotext", "-layout p.pdf p.txt").status, 0);
    const std::string text = readFile(dir / "p.txt");
    std::size_t rows = 0;
    EXPECT_EQ(MissingCapacityRows(text, readFile(dir / "p.vro"), rows), std::vector<std::string>());
    EXPECT_GE(ReportCapacityTables(readFile(dir / "p.vro")).size(), 2u);
    EXPECT_GT(rows, 20u);
    const Ran info = runIn(dir, "pdfinfo", "p.pdf");
    const std::size_t at = info.out.find("Pages:");
    ASSERT_NE(at, std::string::npos);
    const int pages = std::stoi(info.out.substr(at + 6));
    EXPECT_GT(pages, 5);
    EXPECT_NE(info.out.find(c.size), std::string::npos) << info.out;
    for (int i = 2; i <= pages; ++i)
      EXPECT_NE(text.find("page " + std::to_string(i) + " of " + std::to_string(pages)), std::string::npos)
          << i;
    EXPECT_NE(text.find("J-7"), std::string::npos);
    // Graphs are drawn as vector paths: pdfimages lists no image at all.
    const Ran images = runIn(dir, "pdfimages", "-list p.pdf");
    std::istringstream list(images.out);
    int listed = 0;
    for (std::string line; std::getline(list, line);) ++listed;
    EXPECT_EQ(listed, 2) << images.out;  // the two heading lines only
  }
}

TEST(ReportPdf, RefusesMissingOrStaleRunFilesNamingThem) {
  TempFolder dir;
  std::filesystem::copy_file(VARDO_SOURCE_DIR "/examples/clay_sand.vrd", dir / "p.vrd");
  Ran r = vardo(dir, "report p.vrd --pdf p.pdf");
  EXPECT_EQ(r.status, 66);
  EXPECT_NE(r.err.find("no report p.vro beside the project p.vrd"), std::string::npos) << r.err;
  ASSERT_EQ(vardo(dir, "run -q p.vrd").status, 0);
  std::filesystem::last_write_time(dir / "p.vrd",
                                   std::filesystem::last_write_time(dir / "p.vro") + std::chrono::seconds(5));
  r = vardo(dir, "report p.vrd --pdf p.pdf");
  EXPECT_EQ(r.status, 66);
  EXPECT_NE(r.err.find("older than the project"), std::string::npos) << r.err;
  r = vardo(dir, "report p.vrd --pdf p.vro");
  EXPECT_EQ(r.status, 64);
  EXPECT_FALSE(std::filesystem::exists(dir / "p.pdf"));
}

}  // namespace
}  // namespace vardo::cli
