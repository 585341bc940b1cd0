// A run never writes over its own inputs or its other outputs, never
// through a link, and reads only regular files: each hostile arrangement of
// a run's folder is refused or handled, and every file of the folder but
// the run's own outputs is byte for byte as it was.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/input_file.h"
#include "engine/api.h"
#include "engine/run.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/folder_snapshot.h"

namespace vardo::engine {
namespace {

namespace fs = std::filesystem;
using test::snapshotFolder;
using test::without;

const fs::path kExample = fs::path(VARDO_SOURCE_DIR) / "examples" / "clay_sand.vrd";

// A fresh folder per case holding the example as "pier.vrd".
struct Folder {
  Folder() {
    static int counter = 0;
    path = fs::temp_directory_path() /
           ("vardo_output_safety_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    fs::remove_all(path);
    fs::create_directories(path);
    fs::copy_file(kExample, path / "pier.vrd");
    std::ofstream(path / "other.txt") << "someone else's file\n";
  }
  ~Folder() { fs::remove_all(path); }
  fs::path path;
};

struct RunCase {
  const char* name;
  // Prepares the folder and returns the run's files.
  std::function<RunFiles(const fs::path&)> prepare;
  int code;                       // the run's result code
  const char* words;              // key words of its message ("" when it succeeds)
  std::set<std::string> outputs;  // the entries the run may change
};

std::string allMessages(const RunContext& ctx) {
  std::string text;
  for (const auto& m : ctx.messages) text += m + "\n";
  return text;
}

TEST(OutputSafety, HostileRunFilesAreRefusedOrHandled) {
  const std::set<std::string> usual = {"pier.vro", "pier.vrp", "pier.vrr", "pier.tzd"};
  const RunCase cases[] = {
      {"the report is a link to the project: refused",
       [](const fs::path& d) {
         fs::create_symlink(d / "pier.vrd", d / "pier.vro");
         return filesBeside(d / "pier.vrd");
       },
       kResultCannotOpen,
       "THE REPORT FILE",
       {}},
      {"the plot data is a hard link to the project: refused",
       [](const fs::path& d) {
         fs::create_hard_link(d / "pier.vrd", d / "pier.vrp");
         return filesBeside(d / "pier.vrd");
       },
       kResultCannotOpen,
       "IS THE PROJECT FILE",
       {}},
      {"the report is a link to someone else's file: the link is replaced, the file kept",
       [](const fs::path& d) {
         fs::create_symlink(d / "other.txt", d / "pier.vro");
         return filesBeside(d / "pier.vrd");
       },
       kResultOk, "", usual},
      {"the run notes are the report: refused",
       [](const fs::path& d) {
         RunFiles f = filesBeside(d / "pier.vrd");
         f.notes = d / "sub" / ".." / "pier.vro";
         fs::create_directory(d / "sub");
         return f;
       },
       kResultCannotOpen,
       "THE RUN NOTES FILE",
       {"sub"}},
      {"the side file is the project (a project named like its side file): refused",
       [](const fs::path& d) {
         fs::rename(d / "pier.vrd", d / "pier.tzd");
         return filesBeside(d / "pier.tzd");
       },
       kResultCannotOpen,
       "THE T-Z CURVE FILE",
       {}},
      {"the project is a FIFO: refused at once",
       [](const fs::path& d) {
         ::mkfifo((d / "pipe.vrd").c_str(), 0600);
         return filesBeside(d / "pipe.vrd");
       },
       kResultCannotOpen,
       "it is a FIFO, not a regular file",
       {"pipe.vro", "pipe.vrp", "pipe.vrr"}},
      {"the project is a folder: refused",
       [](const fs::path& d) {
         fs::create_directory(d / "job.vrd");
         return filesBeside(d / "job.vrd");
       },
       kResultCannotOpen,
       "it is a folder",
       {"job.vro", "job.vrp", "job.vrr"}},
      {"the side file cannot be written: the run ends with code 11 and says why",
       [](const fs::path& d) {
         RunFiles f = filesBeside(d / "pier.vrd");
         f.side = d / "missing" / "pier.tzd";
         return f;
       },
       kResultCannotOpen,
       "CANNOT WRITE THE T-Z CURVE FILE: cannot create a temporary file beside",
       {"pier.vro", "pier.vrp", "pier.vrr"}},
      {"the report's folder is missing: refused, the other outputs say why",
       [](const fs::path& d) {
         RunFiles f = filesBeside(d / "pier.vrd");
         f.report = d / "missing" / "pier.vro";
         return f;
       },
       kResultCannotOpen,
       "CANNOT OPEN THE REPORT FILE",
       {"pier.vrp", "pier.vrr"}},
  };
  // Each case twice: the run looking its files up itself, and with the
  // identities its caller looked up just before (as a batch does).
  for (const auto& c : cases)
    for (const bool given : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (given ? ", files looked up by the caller" : ""));
      Folder folder;
      const RunFiles files = c.prepare(folder.path);
      const auto before = snapshotFolder(folder.path);
      std::vector<common::FileIdentity> identities;
      for (const fs::path& path : {files.project, files.report, files.plot, files.notes, files.side})
        if (given && !path.empty()) identities.emplace_back(path);
      std::vector<common::FileIdentity*> lookedUp;
      for (auto& identity : identities) lookedUp.push_back(&identity);
      RunContext ctx;
      EXPECT_EQ(runInto(files, ctx, nullptr, lookedUp), c.code);
      EXPECT_NE(allMessages(ctx).find(c.words), std::string::npos) << allMessages(ctx);
      EXPECT_EQ(without(snapshotFolder(folder.path), c.outputs), without(before, c.outputs));
      for (const auto& name : c.outputs) {
        const auto path = folder.path / name;
        if (fs::exists(fs::symlink_status(path)) && name != "sub") {
          EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path)))
              << name << " is written as a file of its own";
        }
      }
    }
}

// A run given its caller's identities compares those and does not look the
// same paths up again: an output that was a hard link of the project when
// the caller looked still refuses the run after the link is gone, and a
// path the caller did not look up is looked up by the run.
TEST(OutputSafety, ARunComparesTheIdentitiesItsCallerLookedUp) {
  Folder folder;
  const fs::path& d = folder.path;
  const RunFiles files = filesBeside(d / "pier.vrd");
  fs::create_hard_link(d / "pier.vrd", d / "pier.vrp");
  common::FileIdentity project(files.project), plot(files.plot);
  fs::remove(d / "pier.vrp");
  {
    common::FileIdentity* const lookedUp[] = {&project, &plot};
    RunContext ctx;
    EXPECT_EQ(runInto(files, ctx, nullptr, lookedUp), kResultCannotOpen);
    EXPECT_NE(allMessages(ctx).find("IS THE PROJECT FILE"), std::string::npos) << allMessages(ctx);
  }
  // A path spelled otherwise is not the caller's: the run looks it up
  // itself and finds the link made after the caller looked.
  common::FileIdentity otherSpelling(d / "." / "pier.vrr");
  fs::create_hard_link(d / "pier.vrd", d / "pier.vrr");
  common::FileIdentity* const lookedUp[] = {&project, &otherSpelling};
  RunContext ctx;
  EXPECT_EQ(runInto(files, ctx, nullptr, lookedUp), kResultCannotOpen);
  EXPECT_NE(allMessages(ctx).find("THE RUN NOTES FILE"), std::string::npos) << allMessages(ctx);
}

// The windowed program's entry keeps "TZDATA.DAT" beside the report; a
// project of that name there is refused instead of being overwritten, and
// the run control file is never an output either.
TEST(OutputSafety, ControlFileRunsKeepTheirInputs) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;  // names.dat
    const char* project;             // the project's name in the folder
    int code;
    const char* words;
  } cases[] = {
      {"an ordinary run writes TZDATA.DAT beside the report",
       {"2012.7.6", "0", "pier.vrd", "pier.vro", "pier.vrp", "pier.vrr"},
       "pier.vrd",
       kResultOk,
       ""},
      {"a project named TZDATA.DAT beside the report is refused",
       {"2012.7.6", "0", "TZDATA.DAT", "pier.vro", "pier.vrp", "pier.vrr"},
       "TZDATA.DAT",
       kResultCannotOpen,
       "THE T-Z CURVE FILE"},
      {"the run notes named names.dat are refused",
       {"2012.7.6", "0", "pier.vrd", "pier.vro", "pier.vrp", "names.dat"},
       "pier.vrd",
       kResultCannotOpen,
       "IS THE RUN CONTROL FILE"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Folder folder;
    if (std::string(c.project) != "pier.vrd") fs::rename(folder.path / "pier.vrd", folder.path / c.project);
    {
      std::ofstream names(folder.path / "names.dat", std::ios::binary);
      for (const auto& l : c.lines) names << l << "\r\n";
    }
    const auto before = snapshotFolder(folder.path);
    std::istringstream answers;
    std::ostringstream console;
    EXPECT_EQ(runFromControlFile(folder.path / "names.dat", answers, &console), c.code);
    EXPECT_NE(console.str().find(c.words), std::string::npos) << console.str();
    const std::set<std::string> outputs = c.code == kResultOk
                                              ? std::set<std::string>{"pier.vro", "pier.vrp", "pier.vrr",
                                                                      "TZDATA.DAT"}
                                              : std::set<std::string>{};
    EXPECT_EQ(without(snapshotFolder(folder.path), outputs), without(before, outputs));
    if (c.code == kResultOk) {
      EXPECT_TRUE(fs::exists(folder.path / "TZDATA.DAT"));
    }
  }
}

// Paths in the run control file are read whole: a path longer than 255
// characters names its own file, not a cut one; beyond 4096 the run is
// refused with code 10 and nothing is written.
TEST(OutputSafety, LongPathsInTheControlFileAreReadWhole) {
  Folder folder;
  fs::path deep = folder.path;
  for (int i = 0; i < 3; ++i) deep /= std::string(100, static_cast<char>('a' + i));
  fs::create_directories(deep);
  fs::copy_file(folder.path / "pier.vrd", deep / "pier.vrd");
  ASSERT_GT((deep / "pier.vrd").string().size(), 300u);
  {
    std::ofstream names(folder.path / "names.dat", std::ios::binary);
    names << "2012.7.6\r\n0\r\n";
    for (const char* ext : {".vrd", ".vro", ".vrp", ".vrr"})
      names << (deep / "pier").string() << ext << "\r\n";
  }
  std::istringstream answers;
  EXPECT_EQ(runFromControlFile(folder.path / "names.dat", answers, nullptr), kResultOk);
  EXPECT_TRUE(fs::exists(deep / "pier.vro"));

  const auto before = snapshotFolder(folder.path);
  {
    std::ofstream names(folder.path / "names.dat", std::ios::binary);
    names << "2012.7.6\r\n0\r\n" << std::string(4097, 'x') << "\r\npier.vro\r\npier.vrp\r\npier.vrr\r\n";
  }
  std::ostringstream console;
  EXPECT_EQ(runFromControlFile(folder.path / "names.dat", answers, &console), kResultRunControl);
  EXPECT_NE(console.str().find("line 3: a path of 4097 characters; at most 4096 are read"), std::string::npos)
      << console.str();
  EXPECT_EQ(without(snapshotFolder(folder.path), {"names.dat"}), without(before, {"names.dat"}));
}

// A NUL byte in a path, in the run control file or in a console answer, is
// refused with code 10: cut at the NUL, "pier.vrd\0.vro" as the report would
// name the project itself.
TEST(OutputSafety, APathWithANulByteIsRefused) {
  const std::string nul("\0", 1);
  const struct {
    const char* what;
    std::string names;    // the run control file
    std::string answers;  // the console answers
    const char* words;
  } cases[] = {
      {"in the run control file",
       "2012.7.6\r\n0\r\npier.vrd\r\npier.vrd" + nul + ".vro\r\npier.vrp\r\npier.vrr\r\n", "",
       "line 4: the path \"pier.vrd\\x00.vro\" holds a NUL byte; no file has such a name"},
      {"in a console answer", "2012.7.6\r\n0\r\n", "pier.vrd\npier.vrd" + nul + ".vro\npier.vrp\n",
       "THE PATH OF THE REPORT FILE \"pier.vrd\\x00.vro\" HOLDS A NUL BYTE"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Folder folder;
    std::ofstream(folder.path / "names.dat", std::ios::binary) << c.names;
    const auto before = snapshotFolder(folder.path);
    std::istringstream answers(c.answers);
    std::ostringstream console;
    EXPECT_EQ(runFromControlFile(folder.path / "names.dat", answers, &console), kResultRunControl);
    EXPECT_NE(console.str().find(c.words), std::string::npos) << console.str();
    EXPECT_EQ(snapshotFolder(folder.path), before);
  }
}

// A disk that fills during a run leaves the outputs of the run before all
// old: the report (about 50 kB), plot data (about 32 kB), run notes and side
// file are replaced together or not at all, whichever of them no longer
// fits, and no temporary file stays behind.
TEST(OutputSafety, AFullDiskLeavesEveryOutputOfTheRunOld) {
  for (const rlim_t limit : {40000, 20000, 500}) {
    SCOPED_TRACE(limit);
    Folder folder;
    for (const char* ext : {".vro", ".vrp", ".vrr", ".tzd"})
      std::ofstream(folder.path / ("pier" + std::string(ext)), std::ios::binary) << "the run before\n";
    const auto before = snapshotFolder(folder.path);
    RunResult result;
    {
      vardo::testing::FileSizeLimit full(limit);
      result = runAnalysis(filesBeside(folder.path / "pier.vrd"));
    }
    EXPECT_EQ(result.resultCode, kResultCannotOpen);
    ASSERT_FALSE(result.messages.empty());
    EXPECT_EQ(result.messages.back(), "NO OUTPUT FILE OF THE RUN WAS REPLACED");
    std::string messages;
    for (const auto& m : result.messages) messages += m + "\n";
    EXPECT_NE(messages.find("CANNOT WRITE THE REPORT FILE: cannot write " +
                            (folder.path / "pier.vro").string() + ": File too large"),
              std::string::npos)
        << messages;
    EXPECT_EQ(snapshotFolder(folder.path), before);
  }
  // Without the limit the same run replaces all four.
  Folder folder;
  EXPECT_EQ(runAnalysis(filesBeside(folder.path / "pier.vrd")).resultCode, kResultOk);
  for (const char* ext : {".vro", ".vrp", ".vrr", ".tzd"})
    EXPECT_TRUE(fs::exists(folder.path / ("pier" + std::string(ext))));
}

// A FIFO given as the run control file is refused at once with code 10.
TEST(OutputSafety, FifoControlFileIsRefused) {
  Folder folder;
  ASSERT_EQ(::mkfifo((folder.path / "names.dat").c_str(), 0600), 0);
  std::istringstream answers;
  std::ostringstream console;
  EXPECT_EQ(runFromControlFile(folder.path / "names.dat", answers, &console), kResultRunControl);
  EXPECT_NE(console.str().find("it is a FIFO"), std::string::npos) << console.str();
}

}  // namespace
}  // namespace vardo::engine
