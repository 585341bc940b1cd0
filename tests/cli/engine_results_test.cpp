// Tests of batch analysis against the engine itself: a batch gives the same
// report, plot data and run notes as single runs (byte for byte apart from the
// date-and-time line), and the JSON results equal the values the report and
// the plot data file print, to their printed digits.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>

#include "cli/batch_runner.h"
#include "cli/export_csv.h"
#include "cli/json_results.h"
#include "app/graphics/plot_data_file.h"
#include "cli/project_generator.h"
#include "engine/fortran_io.h"
#include "csv_check.h"
#include "tests/support/temp_folder.h"

namespace vardo::cli {
namespace {

namespace fs = std::filesystem;
using vardo::engine::fmtE;
using vardo::engine::fmtF;
using test::readFile;
using test::TempFolder;
using test::writeFile;

// Copies the example projects and a set of generated projects into folder.
std::vector<fs::path> projectsIn(const TempFolder& folder, int generated) {
  std::vector<fs::path> projects;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(VARDO_SOURCE_DIR "/examples", ec))
    if (e.path().extension() == ".vrd") {
      projects.push_back(folder / e.path().filename().string());
      fs::copy_file(e.path(), projects.back());
    }
  std::sort(projects.begin(), projects.end());
  std::string error;
  for (const auto& p : writeGeneratedProjects(folder.path(), generated, 77, {}, error)) projects.push_back(p);
  EXPECT_EQ(error, "");
  return projects;
}

// Returns a report without its date-and-time line (15 blanks, "Date:").
std::string withoutDateLine(const std::string& report) {
  std::string out;
  std::istringstream in(report);
  for (std::string line; std::getline(in, line);)
    if (line.rfind(std::string(15, ' ') + "Date:", 0) != 0) out += line + "\n";
  return out;
}

// Runs a batch on two workers with the given options.
BatchResult runOnTwoWorkers(const std::vector<fs::path>& projects, bool json, bool console,
                            const ProgressFn& progress = {}) {
  BatchOptions options;
  options.threads = 2;
  options.json = json;
  options.console = console;
  return runBatch(projects, options, progress);
}

fs::path beside(const fs::path& project, const char* extension) {
  auto p = project;
  return p.replace_extension(extension);
}

TEST(BatchAgainstEngine, BatchWritesTheSameFilesAsSingleRuns) {
  TempFolder dir;
  const auto projects = projectsIn(dir, 24);
  ASSERT_GT(projects.size(), 24u) << "the examples folder holds no project";
  struct Files {
    int status;
    std::string report, plot, notes;
  };
  std::vector<Files> single;
  for (const auto& p : projects) {
    const auto outcome = runProject(p, false);
    single.push_back({outcome.status, withoutDateLine(readFile(beside(p, ".vro"))),
                      readFile(beside(p, ".vrp")), readFile(beside(p, ".vrr"))});
    ASSERT_FALSE(single.back().report.empty()) << p;
    for (const char* ext : {".vro", ".vrp", ".vrr"}) fs::remove(beside(p, ext));
  }
  BatchOptions options;
  options.threads = 3;  // more workers than cores, so that runs overlap
  const auto result = runBatch(projects, options);
  for (std::size_t i = 0; i < projects.size(); ++i) {
    SCOPED_TRACE(projects[i].filename().string());
    EXPECT_EQ(result.outcomes[i].status, single[i].status);
    EXPECT_EQ(withoutDateLine(readFile(beside(projects[i], ".vro"))), single[i].report);
    EXPECT_EQ(readFile(beside(projects[i], ".vrp")), single[i].plot);
    EXPECT_EQ(readFile(beside(projects[i], ".vrr")), single[i].notes);
  }
}

TEST(BatchAgainstEngine, AMalformedProjectAmongGoodOnesFailsOnlyItself) {
  TempFolder dir;
  auto projects = projectsIn(dir, 0);
  ASSERT_FALSE(projects.empty()) << "the examples folder holds no project";
  // Line 5 of a project holds N, WTD, P or DGH, FST, FSB; a word that is not a
  // number there is malformed input.
  std::string text = readFile(projects[0]);
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  lines[4] = "2 ten 30 2.5 3\r";
  std::string bad;
  for (const auto& l : lines) bad += l + "\n";
  writeFile(dir / "bad.vrd", bad);
  projects.insert(projects.begin() + projects.size() / 2, dir / "bad.vrd");
  const auto result = runOnTwoWorkers(projects, false, false);
  for (const auto& o : result.outcomes) {
    SCOPED_TRACE(o.project.string());
    EXPECT_TRUE(o.ran);
    if (o.project.filename() == "bad.vrd") {
      EXPECT_NE(o.resultCode, 0);
      EXPECT_EQ(o.status, o.resultCode);
      // The reason is the run notes' message naming the line and the word,
      // without the banner around it.
      EXPECT_EQ(o.error.rfind("result code " + std::to_string(o.resultCode) + ": ", 0), 0u) << o.error;
      EXPECT_NE(o.error.find("line 5"), std::string::npos) << o.error;
      EXPECT_NE(o.error.find("ten"), std::string::npos) << o.error;
      EXPECT_EQ(o.error.find("**"), std::string::npos) << o.error;
    } else {
      EXPECT_EQ(o.status, 0) << o.error;
    }
  }
  EXPECT_EQ(result.failed, 1u);
  EXPECT_NE(exitStatus(result), 0);
}

TEST(BatchAgainstEngine, ConsoleLinesComeRunByRunAndAreNotKept) {
  TempFolder dir;
  const auto projects = projectsIn(dir, 3);
  std::size_t calls = 0;
  const auto result = runOnTwoWorkers(projects, false, true,
                                      [&](const RunOutcome& finished, std::size_t, std::size_t, std::size_t) {
                                        SCOPED_TRACE(finished.project.string());
                                        ++calls;
                                        // The console copy holds the run's title.
                                        const auto title = readFile(finished.project).substr(0, 20);
                                        EXPECT_NE(finished.console.find(title), std::string::npos);
                                      });
  EXPECT_EQ(calls, projects.size());
  for (const auto& o : result.outcomes) EXPECT_EQ(o.console, "") << o.project;
}

TEST(BatchAgainstEngine, ADesignLoadBeyondTheProfileFailsWithTheEnginesReason) {
  TempFolder dir;
  // Clay over sand to 60 ft, design control 1 with a design load of 100000
  // tons, which no shaft in this profile reaches: the engine stops with "NEED
  // ANOTHER SOIL LAYER" written between rules of asterisks.
  writeFile(dir / "deep.vrd",
            "Design load beyond the profile\r\n1 \r\n1 1 1 5 1 2\r\n3 3 0 0 0 0 4000000\r\n"
            "2 10 100000 2.5 3\r\n2 25 \r\n0 120 0.0 1000 0 0 0 1 1 \r\n"
            "0 120 0.0 1500 0 0 0 1 1 \r\n0 0\r\n1 60 \r\n0.0 120 32 0.0 0 0 0 1 1 \r\n"
            "0.0 125 34 0.0 0 0 0 1 1 \r\n2 \r\n0 0 \r\n");
  const auto outcome = runProject(dir / "deep.vrd", false);
  EXPECT_TRUE(outcome.ran);
  EXPECT_NE(outcome.status, 0);
  EXPECT_EQ(outcome.error, "result code " + std::to_string(outcome.resultCode) + ": NEED ANOTHER SOIL LAYER");
}

TEST(BatchAgainstEngine, ExportOfEachExamplesPlotDataGivesBackItsValues) {
  TempFolder dir;
  const auto projects = projectsIn(dir, 0);
  runOnTwoWorkers(projects, false, false);
  int exported = 0;
  for (const auto& p : projects) {
    SCOPED_TRACE(p.filename().string());
    std::vector<TPlotBlock> blocks;
    std::string error, warning;
    if (!ReadPlotFile(beside(p, ".vrp"), blocks, error)) continue;  // no block written
    CsvPaths paths;
    ASSERT_EQ(exportPlotCsv(beside(p, ".vrp"), dir / "csv", paths, error, warning), 0) << error;
    test::expectCsvGivesBack(paths, blocks);
    ++exported;
  }
  EXPECT_GT(exported, 0) << "no example wrote plot data";
}

// Returns the lines of a text.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// Returns the per-foot report line of a capacity row from its JSON values, in
// the report's layout: 1X, F8.1, 1X, F8.2 (SI F8.1), five forces F9.2 (SI
// F9.1), 1X, the last column F9.2.
std::string reportRow(const nlohmann::json& row, bool si, bool lrfd) {
  const int d = si ? 1 : 2;
  const auto col = [&](const char* name) { return row.at(name).get<double>(); };
  return " " + fmtF(col("length"), 8, 1) + " " + fmtF(col("volume"), 8, d) + fmtF(col("QS"), 9, d) +
         fmtF(col("QB"), 9, d) + fmtF(col("QU"), 9, d) + fmtF(col(lrfd ? "lrfdQS" : "QBD"), 9, d) +
         fmtF(col(lrfd ? "lrfdQB" : "QDN"), 9, d) + " " + fmtF(col(lrfd ? "lrfdQU" : "QUperVolume"), 9, 2);
}

TEST(BatchAgainstEngine, JsonValuesEqualThePrintedValues) {
  TempFolder dir;
  const auto projects = projectsIn(dir, 40);
  runOnTwoWorkers(projects, true, false);
  int plotBlocksChecked = 0, reportRowsChecked = 0;
  for (const auto& p : projects) {
    SCOPED_TRACE(p.filename().string());
    const auto json = nlohmann::json::parse(readFile(jsonPathBeside(p)));
    EXPECT_EQ(json.at("schema"), "vardo-results");
    const bool si = json.at("units").at("system") == "SI";
    const bool lrfd = json.at("design").at("method") == "LRFD";
    const bool perFootRows = json.at("design").at("control") == "design load";
    const auto report = linesOf(readFile(beside(p, ".vro")));
    // The design value as the report prints it: 5X, caption, F10.1, unit.
    const auto& design = json.at("design");
    const std::string designLine =
        perFootRows ? "     TOTAL LOAD =" + fmtF(design.at("designLoad").get<double>(), 10, 1) +
                          (si ? " KN" : " TONS")
                    : "     PROPOSED DEPTH =" + fmtF(design.at("proposedLength").get<double>(), 10, 1) +
                          (si ? " M" : " FT");
    EXPECT_NE(std::find(report.begin(), report.end(), designLine), report.end())
        << "no report line '" << designLine << "'";
    std::vector<TPlotBlock> blocks;
    std::string error;
    const auto& diameters = json.at("diameters");
    if (diameters.empty()) continue;
    // The plot data file, when the engine has written its blocks.
    const bool havePlot = ReadPlotFile(beside(p, ".vrp"), blocks, error);
    if (havePlot) {
      ASSERT_GE(blocks.size(), diameters.size());
    }
    std::size_t reportAt = 0;
    for (std::size_t k = 0; k < diameters.size(); ++k) {
      SCOPED_TRACE("diameter step " + std::to_string(k + 1));
      const auto& d = diameters[k];
      // The shaft block: 6 blanks, the label, F9.3 and the unit.
      const std::string stem = "      DIAMETER OF STEM          =" +
                               fmtF(d.at("stemDiameter").get<double>(), 9, 3) + (si ? "  M" : "  FT.");
      const auto at = std::find(report.begin() + reportAt, report.end(), stem);
      ASSERT_NE(at, report.end()) << "no report line '" << stem << "'";
      reportAt = at - report.begin();
      const auto& rows = d.at("capacity");
      // With a design load every stored row is also printed per foot.
      if (perFootRows)
        for (const auto& row : rows) {
          const auto line = reportRow(row, si, lrfd);
          const auto found = std::find(report.begin() + reportAt, report.end(), line);
          EXPECT_NE(found, report.end()) << "no report row '" << line << "'";
          if (found != report.end()) reportAt = found - report.begin();
          ++reportRowsChecked;
        }
      if (!havePlot) continue;
      // Capacity rows against the plot data (E10.3): depth, QS, QB, QU and
      // the total allowable (QDN) or factored (LRFD QU) resistance.
      const auto& block = blocks[k];
      ASSERT_EQ(block.resistance.size(), rows.size());
      const auto e = [](double v) { return fmtE(v, 10, 3); };
      for (std::size_t r = 0; r < rows.size(); ++r) {
        const auto& plotRow = block.resistance[r];
        EXPECT_EQ(e(rows[r].at("length")), e(plotRow[0])) << "row " << r;
        EXPECT_EQ(e(rows[r].at("QS")), e(plotRow[1])) << "row " << r;
        EXPECT_EQ(e(rows[r].at("QB")), e(plotRow[2])) << "row " << r;
        EXPECT_EQ(e(rows[r].at("QU")), e(plotRow[3])) << "row " << r;
        EXPECT_EQ(e(rows[r].at(lrfd ? "lrfdQU" : "QDN")), e(plotRow[6])) << "row " << r;
      }
      // Load-settlement curves against the plot data.
      std::size_t s = 0;
      for (const auto& curve : d.at("loadSettlement"))
        for (const auto& point : curve.at("points")) {
          ASSERT_LT(s, block.settlement.size());
          const auto& plotRow = block.settlement[s++];
          const char* names[] = {"topLoad", "topMovement", "tipLoad", "tipMovement"};
          for (int v = 0; v < 4; ++v)
            EXPECT_EQ(e(point.at(names[v]).get<double>()), e(plotRow[v]))
                << curve.at("curve") << " point " << s << " " << names[v];
        }
      EXPECT_EQ(s, block.settlement.size());
      ++plotBlocksChecked;
    }
  }
  if (plotBlocksChecked == 0 && reportRowsChecked == 0)
    GTEST_SKIP() << "the engine writes no capacity results yet";
  EXPECT_GT(reportRowsChecked, 0) << "no project with a design load printed per-foot rows";
}

}  // namespace
}  // namespace vardo::cli
