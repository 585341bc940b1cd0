// Tests of the run driver: report header and date block, the run control
// file with its console prompts, result codes of failed runs, independence of
// runs, and the exported entry points of the shared library.
#include "engine/run.h"

#include <dlfcn.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace vardo::engine {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps each "\r\n" byte for byte, so the error blocks written with carriage returns
// compare exactly against the expected text.
std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// std::getline drops each '\n' but keeps a preceding '\r', and a trailing newline gives no empty
// last element; the tests index the result from 0, so report[2] is the third line of the file.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// A temporary folder holding a copy of the bundled example, removed afterwards.
class RunFolder : public ::testing::Test {
 protected:
  // The folder name joins the process id and the test's name so that each test, and each
  // concurrent test process, gets its own folder; remove_all first clears what an earlier
  // interrupted run left behind. The project name contains a blank on purpose.
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("vardo_run_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    project_ = dir_ / "Pier 3.vrd";
    fs::copy_file(fs::path(VARDO_SOURCE_DIR) / "examples" / "clay_sand.vrd", project_);
  }
  // Removes the project copy together with every report, plot and notes file the run wrote beside
  // it.
  void TearDown() override { fs::remove_all(dir_); }
  // Writes the run control file one entry per line with "\r\n" endings; an empty list leaves
  // names.dat empty, which the "empty file" case relies on.
  void writeNames(const std::vector<std::string>& names) {
    std::ofstream out(dir_ / "names.dat", std::ios::binary);
    for (const auto& n : names) out << n << "\r\n";
  }
  fs::path dir_;
  fs::path project_;
};

// The argument is {year, month, day, hour, minute, second}; the expected block is six lines, with
// the date and time together on the fifth.
TEST(RunHeader, TimeAndDateBlock) {
  const std::vector<std::string> expected = {
      "     -------------------------------------------------------------------------",
      "                          Time and Date of Analysis",
      "     -------------------------------------------------------------------------",
      "",
      "               Date:  March 07, 2012     Time:  14:05:09",
      ""};
  EXPECT_EQ(timeAndDateLines({2012, 3, 7, 14, 5, 9}), expected);
  // A month the clock cannot give leaves the date line out.
  std::vector<std::string> noDate = expected;
  // Only the fifth line, the one with date and time, goes; the rules and the title stay.
  noDate.erase(noDate.begin() + 4);
  EXPECT_EQ(timeAndDateLines({2012, 13, 7, 14, 5, 9}), noDate);
}

// The version field is twelve characters wide: "2012.7.6-extended" is cut to "2012.7.6-ext", and
// the eight-character "2012.7.6" is padded with four blanks.
TEST(RunHeader, VersionTextIsCutOrPaddedToTwelve) {
  RunFiles f = filesBeside("/work/Job/Pier 3.vrd");
  f.version = "2012.7.6-extended";
  EXPECT_EQ(reportHeaderLines(f)[2], "                      VARDO for Windows, Version 2012.7.6-ext");
  f.version = "2012.7.6";
  EXPECT_EQ(reportHeaderLines(f)[2], "                      VARDO for Windows, Version 2012.7.6    ");
}

// On POSIX systems only "/" separates: a backslash is part of a name, so
// the header never shows a folder the file is not in.
TEST(RunHeader, PosixPathKeepsABackslashInTheName) {
  RunFiles f;
  f.project = "/work/Job\\Pier 3.vrd";
  f.report = "/work/Job\\Pier 3.vro";
  f.plot = "/work/Job\\Pier 3.vrp";
  f.notes = "/work/Job\\Pier 3.vrr";
  const auto h = reportHeaderLines(f);
  // kWindowsPaths selects the separator rule of the build: with it the folder ends at the
  // backslash, and without it the folder is "/work/" and "Job\\" stays in every file name.
  EXPECT_EQ(h[9], kWindowsPaths ? "     Path to file locations      : /work/Job\\"
                                : "     Path to file locations      : /work/");
  EXPECT_EQ(h[10], kWindowsPaths ? "     Name of input data file     : Pier 3.vrd"
                                 : "     Name of input data file     : Job\\Pier 3.vrd");
  EXPECT_EQ(h[13], kWindowsPaths ? "     Name of runtime file        : Pier 3.vrr"
                                 : "     Name of runtime file        : Job\\Pier 3.vrr");
}

TEST_F(RunFolder, ReportOpensWithHeaderDateAndEcho) {
  RunContext ctx;
  std::ostringstream console;
  const int rc = runInto(filesBeside(project_), ctx, &console);
  EXPECT_EQ(rc, kResultOk);
  const auto report = lines(readFile(dir_ / "Pier 3.vro"));
  ASSERT_GT(report.size(), 30u);
  // Five blanks then 73 '=' characters, the same rule above and below the program title.
  const std::string rule = "     " + std::string(73, '=');
  const std::vector<std::string> header = {rule,
                                           "",
                                           "                      VARDO for Windows, Version 2012.7.6    ",
                                           "",
                                           "                    VERTICALLY LOADED DRILLED SHAFT ANALYSIS",
                                           "",
                                           rule,
                                           "",
                                           "",
                                           "     Path to file locations      : " + dir_.string() + "/",
                                           "     Name of input data file     : Pier 3.vrd",
                                           "     Name of output file         : Pier 3.vro",
                                           "     Name of plot output file    : Pier 3.vrp",
                                           "     Name of runtime file        : Pier 3.vrr",
                                           "",
                                           ""};
  EXPECT_EQ(std::vector<std::string>(report.begin(), report.begin() + 16), header);
  EXPECT_EQ(report[17], "                          Time and Date of Analysis");
  // The date comes from the clock, so only its shape is checked: a capitalised month name, a
  // two-digit day, a four-digit year, five blanks, then a two-digit hour, minute and second.
  EXPECT_TRUE(
      std::regex_match(report[20],
                       std::regex(" {15}Date:  [A-Z][a-z]+ \\d\\d, \\d{4} {5}Time:  \\d\\d:\\d\\d:\\d\\d")))
      << report[20];
  EXPECT_EQ(report[22], "     Pier 12, Bayou Road overpass - stiff clay over medium dense sand        ");
  EXPECT_EQ(report[25], "     PROPOSED DEPTH =      60.0 FT");
  // The console starts with the banner and carries the echo, not the header.
  EXPECT_EQ(console.str().rfind(" VERTICALLY LOADED DRILLED SHAFT ANALYSIS PROGRAM VARDO\n\n\n     Pier 12",
                                0),
            0u);
  // The report stream exists only while the run writes, so a context kept after runInto points at
  // no stream.
  EXPECT_EQ(ctx.out.report, nullptr);  // the context holds no stream after the run
}

TEST_F(RunFolder, RunsDoNotDependOnEarlierRunsAndMayRunAtOnce) {
  RunContext first;
  ASSERT_EQ(runInto(filesBeside(project_), first), kResultOk);
  auto withoutDate = [](std::string text) {
    // The pattern runs from "Date:" to the end of its line, so the time, printed on that same
    // line, is removed too, and runs made at different moments compare equal.
    return std::regex_replace(text, std::regex("Date:  .*\n"), "Date:\n");
  };
  const std::string reference = withoutDate(readFile(dir_ / "Pier 3.vro"));
  // Two runs at once on copies, each with its own context.
  std::vector<fs::path> copies;
  // Both copies exist before any thread starts, so each thread reads its own project and writes
  // its own four output files.
  for (int i = 0; i < 2; ++i) {
    copies.push_back(dir_ / ("Pier 3 copy" + std::to_string(i) + ".vrd"));
    fs::copy_file(project_, copies.back());
  }
  std::vector<int> codes(2, -1);
  std::vector<std::thread> threads;
  for (int i = 0; i < 2; ++i)
    threads.emplace_back([&, i] {
      RunContext ctx;
      codes[i] = runInto(filesBeside(copies[i]), ctx);
    });
  for (auto& t : threads) t.join();
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(codes[i], kResultOk);
    std::string report = withoutDate(readFile(fs::path(copies[i]).replace_extension(".vro")));
    const std::string name = "Pier 3 copy" + std::to_string(i);
    // The header names the files of each copy; replacing them with the original names leaves only
    // what should be identical. For "Pier 3 copy0" the replaced span is 12 + 4 = 16 characters,
    // the name plus a four-character extension.
    for (const char* ext : {".vrd", ".vro", ".vrp", ".vrr"}) {
      const auto at = report.find(name + ext);
      ASSERT_NE(at, std::string::npos);
      report.replace(at, name.size() + 4, std::string("Pier 3") + ext);
    }
    EXPECT_EQ(report, reference);
  }
  // The same context used again gives the same report.
  ASSERT_EQ(runInto(filesBeside(project_), first), kResultOk);
  EXPECT_EQ(withoutDate(readFile(dir_ / "Pier 3.vro")), reference);
}

TEST_F(RunFolder, MalformedProjectStopsWithFileLineAndValue) {
  {
    std::ofstream out(project_, std::ios::binary);
    out << "Bad pier\r\n1 \r\n2 1 1 1 1 2\r\n3 5 0 0 5 0 3600000\r\n1 12 60 2.5 3\r\n12 10 \r\n";
  }
  RunContext ctx;
  EXPECT_EQ(runInto(filesBeside(project_), ctx), kResultBadInput);
  // The message gives the path, the line number, the quoted value, the rule it breaks and the
  // layer.
  const std::string message = project_.string() + ", line 6: \"12\" is not a soil type 1 to 9 (layer 1)";
  const std::string block = "\n\n*********************ERROR**********************\n" + message +
                            "\nTHE ANALYSIS IS STOPPED.\n\n\n";
  EXPECT_EQ(readFile(dir_ / "Pier 3.vrr"), block);
  const std::string report = readFile(dir_ / "Pier 3.vro");
  // The same block closes the report, after the header that was already written, and the soil echo
  // never starts.
  EXPECT_EQ(report.substr(report.size() - block.size()), block);
  EXPECT_EQ(report.find("SOIL INFORMATION"), std::string::npos);
  ASSERT_FALSE(ctx.messages.empty());
  // Index 1 because the heading line of the block comes first in the messages, in the order the
  // block shows.
  EXPECT_EQ(ctx.messages[1], message);
}

TEST_F(RunFolder, FilesThatCannotBeOpenedGiveTheirOwnCode) {
  RunContext ctx;
  RunFiles missing = filesBeside(dir_ / "no such project.vrd");
  EXPECT_EQ(runInto(missing, ctx), kResultCannotOpen);
  // Even when the project cannot be read, the notes file is created beside it and carries the
  // system's reason after the path.
  EXPECT_EQ(readFile(dir_ / "no such project.vrr"),
            "\n\n*********************ERROR**********************\nCANNOT READ THE PROJECT FILE \"" +
                (dir_ / "no such project.vrd").string() +
                "\": No such file or directory\nTHE ANALYSIS IS STOPPED.\n\n\n");
  RunFiles noFolder = filesBeside(project_);
  noFolder.report = dir_ / "missing folder" / "Pier 3.vro";
  // A report path inside a folder that does not exist fails with the same code as an unreadable
  // project.
  EXPECT_EQ(runInto(noFolder, ctx), kResultCannotOpen);
}

// A run control file that names the project as its report must not empty
// the project: the run is refused before any file is opened.
TEST_F(RunFolder, OutputNamedLikeTheProjectLeavesTheProjectIntact) {
  const std::string before = readFile(project_);
  RunContext ctx;
  RunFiles clash = filesBeside(project_);
  clash.report = project_;
  EXPECT_EQ(runInto(clash, ctx), kResultCannotOpen);
  clash = filesBeside(project_);
  // The "." spelling names the same file, so the check has to compare the files themselves, not
  // the path strings.
  clash.notes = dir_ / "." / "Pier 3.vrd";  // the same file by another path
  EXPECT_EQ(runInto(clash, ctx), kResultCannotOpen);
  EXPECT_EQ(readFile(project_), before);
  // No plot file means the refusal came before any output was opened.
  EXPECT_FALSE(fs::exists(dir_ / "Pier 3.vrp"));
  // The context was used by two refused runs but holds one message, naming the notes path, so each
  // run starts its own message list.
  ASSERT_EQ(ctx.messages.size(), 1u);
  EXPECT_EQ(ctx.messages[0], "THE RUN NOTES FILE \"" + (dir_ / "." / "Pier 3.vrd").string() +
                                 "\" IS THE PROJECT FILE \"" + project_.string() + "\"; NOTHING WAS WRITTEN");
}

TEST_F(RunFolder, ControlFileWithSixLinesRunsWithoutPrompts) {
  // The six lines are the version, the reserved integer, then the project, report, plot and notes
  // paths; with all six present the empty answer stream is never read.
  writeNames({"2012.7.6", "0", "Pier 3.vrd", "Pier 3.vro", "Pier 3.vrp", "Pier 3.vrr"});
  std::istringstream answers("");
  std::ostringstream console;
  EXPECT_EQ(runFromControlFile(dir_ / "names.dat", answers, &console), kResultOk);
  EXPECT_EQ(console.str().find("ENTER"), std::string::npos);
  EXPECT_NE(readFile(dir_ / "Pier 3.vro").find("SOIL INFORMATION"), std::string::npos);
  EXPECT_TRUE(fs::exists(dir_ / "Pier 3.vrr"));
}

// Five lines: the run notes path is missing, so the three prompts are asked
// and their answers replace the project, report and plot paths; the run notes
// go beside the answered report.
TEST_F(RunFolder, ControlFileWithFiveLinesAsksOnTheConsole) {
  writeNames({"2012.7.6", "0", "ignored.vrd", "ignored.vro", "ignored.vrp"});
  // The answers mix "\n" and "\r\n"; the files created as "answer.vro" and "answer.vrp" show that
  // the carriage return is not kept in a name.
  std::istringstream answers("Pier 3.vrd\nanswer.vro\r\nanswer.vrp\n");
  std::ostringstream console;
  EXPECT_EQ(runFromControlFile(dir_ / "names.dat", answers, &console), kResultOk);
  EXPECT_NE(console.str().find(" VERTICALLY LOADED DRILLED SHAFT ANALYSIS PROGRAM VARDO\n\n\n"
                               "\n       ENTER THE NAME FOR THE INPUT FILE\n ENTER >\n"
                               "\n       ENTER A NAME FOR THE OUTPUT FILE:\n ENTER >\n"
                               "\n\n       ENTER A FILE NAME FOR YOUR GRAPHIC DATA FILE.\n ENTER >\n"),
            std::string::npos);
  EXPECT_TRUE(fs::exists(dir_ / "answer.vro"));
  EXPECT_TRUE(fs::exists(dir_ / "answer.vrp"));
  EXPECT_TRUE(fs::exists(dir_ / "answer.vrr"));
  EXPECT_FALSE(fs::exists(dir_ / "ignored.vro"));
}

TEST_F(RunFolder, BrokenControlFilesAndEndedAnswersFailWithoutHanging) {
  const struct {
    const char* what;
    std::vector<std::string> names;
    const char* answers;
    const char* message;
  } cases[] = {
      {"answers end",
       {"2012.7.6", "0"},
       "Pier 3.vrd\n",
       "THE CONSOLE INPUT ENDED BEFORE THE PATH OF THE REPORT FILE WAS GIVEN"},
      {"reserved integer is not a number",
       {"2012.7.6", "x"},
       "",
       "\"x\" is not a whole number (the reserved integer)"},
      {"empty file", {}, "", "the file ends where the version text is expected"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // names.dat is rewritten for each case, so no case sees the previous one's lines.
    writeNames(c.names);
    std::istringstream answers(c.answers);
    std::ostringstream console;
    // Each broken input must return the run control code and print its reason on the console
    // instead of waiting for more input.
    EXPECT_EQ(runFromControlFile(dir_ / "names.dat", answers, &console), kResultRunControl);
    EXPECT_NE(console.str().find(c.message), std::string::npos) << console.str();
  }
  std::istringstream none("");
  // A control file in a folder that does not exist, with no console, fails with the same code.
  EXPECT_EQ(runFromControlFile(dir_ / "absent" / "names.dat", none, nullptr), kResultRunControl);
}

// The shared library as the windowed program uses it: loaded by path, the
// entry looked up by both names, called in a folder holding "names.dat".
TEST_F(RunFolder, SharedLibraryEntryPoints) {
  // RTLD_NOW resolves every symbol at load, so a missing dependency fails here; RTLD_LOCAL keeps
  // the library's symbols out of later lookups.
  void* lib = dlopen((fs::path(VARDO_BIN_DIR) / "Vardo2012_DLL.so").c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(lib, nullptr) << dlerror();
  using Entry = int (*)(int);
  auto underscored = reinterpret_cast<Entry>(dlsym(lib, "_IVARDO"));
  auto plain = reinterpret_cast<Entry>(dlsym(lib, "IVARDO"));
  ASSERT_NE(underscored, nullptr);
  ASSERT_NE(plain, nullptr);
  // Only the two entries are exported, not the C++ interface of the engine.
  for (const char* symbol : {"_ZN5vardo6engine11runAnalysisERKNS0_8RunFilesEPSo",
                             "_ZN5vardo6engine7runIntoERKNS0_8RunFilesERNS0_10RunContextEPSo"}) {
    SCOPED_TRACE(symbol);
    // Mangled names of runAnalysis and runInto must not resolve, so the C++ interface stays
    // internal.
    EXPECT_EQ(dlsym(lib, symbol), nullptr);
  }

  // The entry takes only an integer and finds names.dat in the working directory, so the test
  // switches into the folder and restores the previous one afterwards.
  const fs::path previous = fs::current_path();
  fs::current_path(dir_);
  // Absolute paths, so the files do not depend on the working directory.
  writeNames({"2012.7.6", "0", (dir_ / "Pier 3.vrd").string(), (dir_ / "Pier 3.vro").string(),
              (dir_ / "Pier 3.vrp").string(), (dir_ / "Pier 3.vrr").string()});
  ::setenv("VARDO_QUIET", "1", 1);
  // A wrong handshake returns 1 and touches nothing.
  EXPECT_EQ(underscored(0), 1);
  // Handshakes 0 and 12 return 1 and create no report; only 13 runs the analysis and returns 0.
  EXPECT_EQ(plain(12), 1);
  EXPECT_FALSE(fs::exists(dir_ / "Pier 3.vro"));
  EXPECT_EQ(underscored(13), 0);
  ::unsetenv("VARDO_QUIET");
  fs::current_path(previous);
  dlclose(lib);

  const auto report = lines(readFile(dir_ / "Pier 3.vro"));
  ASSERT_GT(report.size(), 40u);
  EXPECT_EQ(report[2], "                      VARDO for Windows, Version 2012.7.6    ");
  EXPECT_EQ(report[10], "     Name of input data file     : Pier 3.vrd");
  EXPECT_EQ(report[17], "                          Time and Date of Analysis");
  // The echo of layer 4 shows the call ran the whole analysis, not just the header.
  EXPECT_NE(std::find(report.begin(), report.end(), "     LAYER NO 4----SAND"), report.end());
  EXPECT_TRUE(fs::exists(dir_ / "names.dat"));  // the caller deletes it, not the engine
}

}  // namespace
}  // namespace vardo::engine
