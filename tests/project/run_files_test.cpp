// The files of a run, the run control file's text, and the refusal of runs
// that would read a cut path or write over the user's project.
#include "app/project/run_files.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/core/errors.h"
#include "app/project/table_help.h"

namespace vardo {
namespace {

// RunFilesOf keeps the project path whole and swaps only its last extension, so "trial.run.vrd"
// keeps ".run" and gets ".vro", ".vrp" and ".vrr". A path with no extension, such as "/jobs/pier",
// gains one. RunControlText writes a fixed first line, then "0", then the four paths in the order
// project, report, plot, notes. Each line ends in CR LF, and the space in "/my jobs" is left as it
// is.
TEST(RunFiles, ShareThePathAndBaseName) {
  TRunFiles f = RunFilesOf("/jobs/trial.run.vrd");
  EXPECT_EQ(f.project, "/jobs/trial.run.vrd");
  EXPECT_EQ(f.report, "/jobs/trial.run.vro");
  EXPECT_EQ(f.plot, "/jobs/trial.run.vrp");
  EXPECT_EQ(f.notes, "/jobs/trial.run.vrr");
  EXPECT_EQ(RunFilesOf("/jobs/pier").report, "/jobs/pier.vro");
  EXPECT_EQ(RunControlText(RunFilesOf("/my jobs/pier.vrd")),
            "2012.7.6\r\n0\r\n/my jobs/pier.vrd\r\n/my jobs/pier.vro\r\n/my jobs/pier.vrp\r\n"
            "/my jobs/pier.vrr\r\n");
}

TEST(RunFiles, RefuseACutPathOrAProjectTheRunWouldOverwrite) {
  // The folder is 1 + 246 + 1 = 248 characters. Adding "pi.vrd", "pie.vrd" or "pier.vrd" gives
  // 254, 255 or 256. Because ".vro", ".vrp" and ".vrr" are as long as ".vrd", every file of the
  // run is exactly as long as the project path.
  std::string folder = "/" + std::string(246, 'f') + "/";  // 248 characters
  struct Case {
    std::string project;
    const char* expected;  // start of the message, or "" when accepted
  };
  // A project whose own name is one of the run's outputs, or "names.dat", is refused.
  // "names.dat.vrd" is accepted.
  const Case cases[] = {
      {folder + "pi.vrd", ""},             // 254: every path fits
      {folder + "pie.vrd", ""},            // 255: the longest the engine reads
      {folder + "pier.vrd", "The path "},  // 256 would be cut
      {"/jobs/pier.vro", "The project /jobs/pier.vro is named like a file the analysis writes"},
      {"/jobs/pier.vrp", "The project "},
      {"/jobs/pier.vrr", "The project "},
      {"/jobs/names.dat", "The project /jobs/names.dat is named like"},
      {"/jobs/names.dat.vrd", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.project);
    std::string message;
    try {
      // CheckRunFiles reports a refusal only by throwing EInOutError, so an accepted case leaves
      // message empty.
      CheckRunFiles(RunFilesOf(c.project));
    } catch (const EInOutError& e) {
      message = e.message();
    }
    // An empty expected text means the case must be accepted. Otherwise only the start of the
    // message is compared.
    if (*c.expected == 0)
      EXPECT_EQ(message, "");
    else
      EXPECT_TRUE(message.starts_with(c.expected)) << message;
  }
}

TEST(TableHelp, TheLayerTableShowsTheLrfdLinesAndColumnsOnlyUnderLrfd) {
  TProjectTables tables;
  // Design method 1 shows both LRFD factor columns and gives table D a four-line note (three
  // newlines). Method 2 hides both columns and leaves only the note on the side and end limits.
  ShowDesignMethodColumns(tables, 1);
  EXPECT_TRUE(tables.D().Columns(kLayerLrfdSide).Visible);
  EXPECT_TRUE(tables.D().Columns(kLayerLrfdEnd).Visible);
  EXPECT_EQ(std::count(tables.D().Comments.begin(), tables.D().Comments.end(), '\n'), 3);
  EXPECT_TRUE(tables.D().Comments.ends_with("tip resistance in each layer."));
  ShowDesignMethodColumns(tables, 2);
  EXPECT_FALSE(tables.D().Columns(kLayerLrfdSide).Visible);
  EXPECT_FALSE(tables.D().Columns(kLayerLrfdEnd).Visible);
  EXPECT_EQ(tables.D().Comments,
            "Max. Side Friction and Max. End Bearing:\n\xC2\xB7 If entries are left as zero, the "
            "program assumes no limits in side friction and end bearing computed by the program.");
  // Soil templates 1 and 2 each carry their own note, separate from the layer table's.
  EXPECT_TRUE(
      tables.SoilTemplate(1)->Comments.starts_with("The user may optionally enter blow "
                                                   "counts only in cases the friction"));
  EXPECT_TRUE(tables.SoilTemplate(2)->Comments.ends_with("during computation."));
}

}  // namespace
}  // namespace vardo
