// Tests of batch analysis: a failing project fails only itself, projects that
// would write the same output files are not run on top of each other, a
// project is never overwritten by its own report, and the exit status and
// summary follow the outcomes.
#include "cli/batch_runner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "tests/support/temp_folder.h"

namespace vardo::cli {
namespace {

using test::readFile;
using test::TempFolder;
using test::writeFile;

// A clay layer over sand, English units, proposed length 30 ft, diameters 3 to
// 4 ft, factors of safety; coefficients left to the engine to derive.
const char* const kClaySand =
    "Batch test shaft\r\n"
    "1 \r\n"
    "2 1 1 5 1 2\r\n"
    "3 4 0 0 0 0 4000000\r\n"
    "2 10 30 2.5 3\r\n"
    "2 25 \r\n"
    "0 120 0.0 1000 0 0 0 1 1 \r\n"
    "0 120 0.0 1500 0 0 0 1 1 \r\n"
    "0 0\r\n"
    "1 60 \r\n"
    "0.0 120 32 0.0 0 0 0 1 1 \r\n"
    "0.0 125 34 0.0 0 0 0 1 1 \r\n"
    "2 \r\n"
    "0 0 \r\n";

TEST(RunBatch, AMissingProjectFailsOnlyItself) {
  TempFolder dir;
  writeFile(dir / "a.vrd", kClaySand);
  writeFile(dir / "c.vrd", kClaySand);
  BatchOptions options;
  options.threads = 2;
  const auto result = runBatch({dir / "a.vrd", dir / "missing.vrd", dir / "c.vrd"}, options);
  ASSERT_EQ(result.outcomes.size(), 3u);
  EXPECT_EQ(result.outcomes[1].project, dir / "missing.vrd");
  EXPECT_FALSE(result.outcomes[1].ran);
  EXPECT_EQ(result.outcomes[1].status, kExitNoInput);
  EXPECT_EQ(result.outcomes[1].error, "cannot open project file: No such file or directory");
  EXPECT_FALSE(std::filesystem::exists(dir / "missing.vro")) << "no report for a missing project";
  for (int i : {0, 2}) {
    SCOPED_TRACE(result.outcomes[i].project.string());
    EXPECT_TRUE(result.outcomes[i].ran);
    EXPECT_EQ(result.outcomes[i].status, 0) << result.outcomes[i].error;
    EXPECT_FALSE(
        readFile(std::filesystem::path(result.outcomes[i].project).replace_extension(".vro")).empty());
  }
  EXPECT_EQ(result.succeeded, 2u);
  EXPECT_EQ(result.failed, 1u);
  EXPECT_EQ(exitStatus(result), kExitNoInput);
}

TEST(RunBatch, ProjectsWritingTheSameOutputFilesDoNotRunOnTopOfEachOther) {
  TempFolder dir;
  writeFile(dir / "job.vrd", kClaySand);
  writeFile(dir / "job.dat", kClaySand);  // would also write job.vro, job.vrp, job.vrr
  BatchOptions options;
  options.threads = 2;
  const auto result = runBatch({dir / "job.vrd", dir / "job.dat", dir / "." / "job.vrd"}, options);
  ASSERT_EQ(result.outcomes.size(), 3u);
  EXPECT_TRUE(result.outcomes[0].ran);
  EXPECT_FALSE(result.outcomes[1].ran);
  EXPECT_EQ(result.outcomes[1].status, kExitCantCreate);
  EXPECT_EQ(result.outcomes[1].error,
            "its output files are those of " + (dir / "job.vrd").string() + ", which runs instead");
  // The same project named twice runs once and is no failure.
  EXPECT_FALSE(result.outcomes[2].ran);
  EXPECT_EQ(result.outcomes[2].status, 0);
  EXPECT_EQ(result.outcomes[2].error, "given twice; it runs once, as " + (dir / "job.vrd").string());
  EXPECT_EQ(summaryLine(result), "vardo: 2 projects run: 1 succeeded, 1 failed (1 given twice, run once)\n");
  EXPECT_EQ(exitStatus(result), kExitCantCreate);
}

TEST(RunBatch, AFolderReachedByTwoNamesHoldsOneSetOfOutputFiles) {
  // The batch resolves each project folder once; a link to the folder names
  // the same report files and must be found out as such.
  TempFolder dir;
  std::filesystem::create_directory(dir / "site");
  std::filesystem::create_directory_symlink(dir / "site", dir / "alias");
  writeFile(dir / "site" / "job.vrd", kClaySand);
  BatchOptions options;
  const auto result = runBatch({dir / "site" / "job.vrd", dir / "alias" / "job.vrd"}, options);
  ASSERT_EQ(result.outcomes.size(), 2u);
  EXPECT_TRUE(result.outcomes[0].ran);
  EXPECT_FALSE(result.outcomes[1].ran);
  EXPECT_EQ(result.outcomes[1].status, 0);
  EXPECT_EQ(result.outcomes[1].error, "given twice; it runs once, as " + (dir / "site" / "job.vrd").string());
}

TEST(RunProject, RefusesAProjectNamedLikeItsOwnReport) {
  TempFolder dir;
  writeFile(dir / "job.vro", kClaySand);
  const auto outcome = runProject(dir / "job.vro", false);
  EXPECT_FALSE(outcome.ran);
  EXPECT_EQ(outcome.status, kExitNoInput);
  EXPECT_EQ(outcome.error,
            "the project file has the extension of an output file (.vro); the run would "
            "overwrite it");
  EXPECT_EQ(readFile(dir / "job.vro"), kClaySand) << "the project is left as it was";
  // With JSON results on, a project named .json is refused for the same reason.
  writeFile(dir / "p.json", kClaySand);
  EXPECT_EQ(runProject(dir / "p.json", true).status, kExitNoInput);
}

TEST(RunProject, RefusesAFolder) {
  TempFolder dir;
  std::filesystem::create_directories(dir / "sub.vrd");
  const auto outcome = runProject(dir / "sub.vrd", false);
  EXPECT_FALSE(outcome.ran);
  EXPECT_EQ(outcome.error, "cannot open project file: it is a folder");
}

// Returns the outcome of a project that ran with the given status.
RunOutcome outcome(const char* project, bool ran, int status, const std::string& error) {
  RunOutcome o;
  o.project = project;
  o.ran = ran;
  o.resultCode = ran ? status : 0;
  o.status = status;
  o.error = error;
  return o;
}

TEST(ExitStatus, IsTheGreatestStatusOfTheBatch) {
  struct Case {
    std::vector<int> statuses;
    int exit;
  };
  const Case cases[] = {
      {{}, 0}, {{0, 0, 0}, 0}, {{0, 4, 0}, 4}, {{2, 4, 0}, 4}, {{4, kExitNoInput}, kExitNoInput}};
  for (const auto& c : cases) {
    BatchResult r;
    for (int s : c.statuses) r.outcomes.push_back(outcome("p.vrd", true, s, ""));
    SCOPED_TRACE(::testing::PrintToString(c.statuses));
    EXPECT_EQ(exitStatus(r), c.exit);
  }
}

TEST(SummaryLine, CountsProjectsAndListsFailures) {
  BatchResult r;
  r.outcomes = {outcome("a.vrd", true, 0, ""),
                outcome("b.vrd", true, 4, "result code 4: TABLE LOOKUP OUT OF RANGE"),
                outcome("c.vrd", false, kExitNoInput, "cannot open project file: x")};
  r.succeeded = 1;
  r.failed = 2;
  EXPECT_EQ(summaryLine(r), "vardo: 3 projects run: 1 succeeded, 2 failed\n");
  EXPECT_EQ(failureLines(r),
            "vardo: FAILED b.vrd: result code 4: TABLE LOOKUP OUT OF RANGE\n"
            "vardo: FAILED c.vrd: cannot open project file: x\n");
  BatchResult one;
  one.outcomes = {outcome("a.vrd", true, 0, "")};
  one.succeeded = 1;
  EXPECT_EQ(summaryLine(one), "vardo: 1 project run: 1 succeeded, 0 failed\n");
  EXPECT_EQ(failureLines(one), "");
}

// Parallel runs of every example in one folder each keep their own side file
// of t-z curves (NAME.tzd), identical to the one a run of that project alone
// writes; none shares or overwrites another's.
TEST(RunBatch, ParallelRunsInOneFolderKeepTheirOwnSideFiles) {
  namespace fs = std::filesystem;
  TempFolder together, alone;
  std::vector<fs::path> projects;
  for (const auto& e : fs::directory_iterator(fs::path(VARDO_SOURCE_DIR) / "examples")) {
    if (e.path().extension() != ".vrd") continue;
    fs::copy_file(e.path(), together / e.path().filename().string());
    projects.push_back(together / e.path().filename().string());
  }
  ASSERT_GT(projects.size(), 2u);
  BatchOptions options;
  options.threads = 2;
  const BatchResult batch = runBatch(projects, options);
  ASSERT_EQ(batch.failed, 0u) << failureLines(batch);
  int sideFiles = 0;
  for (const auto& p : projects) {
    SCOPED_TRACE(p.filename().string());
    const fs::path single = alone / p.filename().string();
    fs::copy_file(p, single);
    ASSERT_EQ(runProject(single, false).status, 0);
    auto side = p, singleSide = single;
    side.replace_extension(".tzd");
    singleSide.replace_extension(".tzd");
    EXPECT_EQ(fs::exists(side), fs::exists(singleSide));
    if (!fs::exists(side)) continue;
    ++sideFiles;
    EXPECT_EQ(readFile(side), readFile(singleSide));
  }
  EXPECT_GT(sideFiles, 1);
  EXPECT_FALSE(fs::exists(together / "TZDATA.DAT"));
}

}  // namespace
}  // namespace vardo::cli
