// Tests of the plot data reader and the CSV export: words flow from line to
// line, each block reads 15 or 45 load-settlement rows by its own MODE, bad
// words and truncated files are reported with file and line, and the CSV
// tables carry exactly the values of the plot data file (round trip).
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <sstream>

#include "cli/batch_runner.h"
#include "cli/export_csv.h"
#include "app/graphics/plot_data_file.h"
#include "engine/fortran_io.h"
#include "csv_check.h"
#include "tests/support/temp_folder.h"

namespace vardo::cli {
namespace {

using test::csvRows;
using test::expectCsvGivesBack;
using test::readFile;
using test::TempFolder;
using test::writeFile;

// Writes v as the engine writes a plot value, 1X then E10.3.
std::string e103(double v) { return " " + vardo::engine::fmtE(v, 10, 3); }

// Builds one block as the engine lays it out: header, the two fixed rows,
// each resistance row on two lines (five values, then two), then the
// load-settlement rows one per line.
std::string block(int nd, int mode, const std::vector<std::array<double, 7>>& rows, double settlementScale) {
  std::string s = std::to_string(nd) + " " + std::to_string(rows.size() + 2) + " " + std::to_string(mode) +
                  "\n";
  s += "   0.0  0.0  0.0  0.0  0.0 0.0  0.0  \n";
  s += e103(rows.empty() ? 0.0 : rows[0][0]) + "   0.0   0.0  0.0 0.0  0.0  0.0 \n";
  for (const auto& r : rows) {
    for (int i = 0; i < 5; ++i) s += e103(r[i]);
    s += "\n" + e103(r[5]) + e103(r[6]) + "\n";
  }
  for (int i = 0; i < (mode > 1 ? 45 : 15); ++i)
    s += e103(i * 12.5 * settlementScale) + e103(i * 0.0125) + e103(i * 6.25) + e103(-i * 0.5e-3) + "\n";
  return s;
}

// Two diameters: the first with its tip in rock (MODE 0, 15 rows), the second
// in soil (MODE 3, 45 rows).
const std::vector<std::array<double, 7>> kRows1 = {{11, 12.5, 30.1, 42.6, 5, 10, 15},
                                                   {12, 14.25, 31.5, 45.75, 5.7, 10.5, 16.2}};
const std::vector<std::array<double, 7>> kRows2 = {{11, 15.5, 40.2, 55.7, 6.2, 13.4, 19.6},
                                                   {12, 17.75, 42, 59.75, 7.1, 14, 21.1},
                                                   {13, 20.125, 1500, 1520.125, 8.05, 500, 508.05}};

std::string twoBlocks() { return block(2, 0, kRows1, 1.0) + block(2, 3, kRows2, 2.0); }

TEST(PlotFile, ReadsBlocksByTheirOwnMode) {
  std::vector<TPlotBlock> blocks;
  std::string error;
  ASSERT_TRUE(ParsePlotData(twoBlocks(), "job.vrp", blocks, error)) << error;
  ASSERT_EQ(blocks.size(), 2u);
  EXPECT_EQ(blocks[0].ND, 2);
  EXPECT_EQ(blocks[0].NR, 4);
  EXPECT_EQ(blocks[0].MODE, 0);
  EXPECT_EQ(blocks[0].settlement.size(), 15u);
  EXPECT_EQ(blocks[1].MODE, 3);
  EXPECT_EQ(blocks[1].settlement.size(), 45u);
  ASSERT_EQ(blocks[1].resistance.size(), 3u);
  // 1500 is written " 0.150E+04" and reads back as 1500 exactly.
  EXPECT_EQ(blocks[1].resistance[2][2], 1500.0);
  EXPECT_EQ(blocks[1].resistance[2][1], 20.1);  // 20.125 rounded to 3 digits: 0.201E+02
  EXPECT_EQ(blocks[1].settlement[44][0], 44 * 12.5 * 2.0);
  EXPECT_EQ(blocks[1].settlement[3][3], -0.0015);
}

// A header line of six values also records the run's unit system, design
// method and loading; one of three (an earlier file) records none; a
// recorded value other than 1 or 2 is refused with its line.
TEST(PlotFile, TheHeaderRecordsTheRunsUnitsMethodAndLoading) {
  const std::string earlier = block(1, 0, kRows1, 1.0);
  const auto withHeader = [&](const std::string& extra) {
    std::string text = earlier;
    text.insert(text.find('\n'), extra);
    return text;
  };
  const struct {
    std::string text;
    int units, method, loading;  // -1: refused
  } cases[] = {{earlier, 0, 0, 0},
               {withHeader(" 2 1 2"), 2, 1, 2},
               {withHeader(" 1 2 1"), 1, 2, 1},
               {withHeader(" 3 1 1"), -1, -1, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.substr(0, c.text.find('\n')));
    std::vector<TPlotBlock> blocks;
    std::string error;
    const bool read = ParsePlotData(c.text, "job.vrp", blocks, error);
    if (c.units < 0) {
      EXPECT_FALSE(read);
      EXPECT_EQ(error, "job.vrp, line 1: the unit system 3 is not 1 or 2");
      continue;
    }
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(blocks[0].units, c.units);
    EXPECT_EQ(blocks[0].method, c.method);
    EXPECT_EQ(blocks[0].loading, c.loading);
    EXPECT_EQ(blocks[0].resistance.size(), 2u);
  }
}

TEST(PlotFile, WordsFlowFromLineToLine) {
  // The same words with every blank a line break read the same blocks.
  std::string flowed = twoBlocks();
  for (auto& c : flowed)
    if (c == ' ') c = '\n';
  std::vector<TPlotBlock> a, b;
  std::string error;
  ASSERT_TRUE(ParsePlotData(twoBlocks(), "a", a, error)) << error;
  ASSERT_TRUE(ParsePlotData(flowed, "b", b, error)) << error;
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t k = 0; k < a.size(); ++k) {
    EXPECT_EQ(a[k].resistance, b[k].resistance);
    EXPECT_EQ(a[k].settlement, b[k].settlement);
  }
}

TEST(PlotFile, ReadsThreeDigitExponentsWithoutTheLetterE) {
  std::string text = block(1, 0, {{1, 2, 3, 4, 5, 6, 7}}, 1.0);
  text.replace(text.find(" 0.200E+01"), 10, " 0.200+101");
  std::vector<TPlotBlock> blocks;
  std::string error;
  ASSERT_TRUE(ParsePlotData(text, "f", blocks, error)) << error;
  EXPECT_EQ(blocks[0].resistance[0][1], 0.2e101);
}

TEST(PlotFile, ReportsBadWordsAndTruncationWithFileAndLine) {
  const std::string good = block(1, 0, kRows1, 1.0);
  struct Case {
    const char* name;
    std::string text;
    std::string error;
  };
  std::string badNumber = good;
  badNumber.replace(badNumber.find(" 0.301E+02"), 10, " 0.30lE+02");
  std::string overflow = good;
  overflow.replace(overflow.find(" 0.301E+02"), 10, "**********");
  const Case cases[] = {
      {"letter in a number", badNumber,
       "job.vrp, line 4: expected a resistance value (a number), found '0.30lE+02'"},
      {"field overflow", overflow,
       "job.vrp, line 4: a resistance value did not fit its field ('**********')"},
      {"header not an integer", "1 4.5 0\n",
       "job.vrp, line 1: expected the row count NR (an integer), found '4.5'"},
      {"negative row count", "1 -3 0\n", "job.vrp, line 1: row count NR -3 is outside 2 to 100002"},
      {"truncated", good.substr(0, good.size() - 40),
       "job.vrp: the file ends inside the block of diameter step 1 (expected a load-settlement "
       "value)"},
      {"truncated second block", good + "1 4 0\n",
       "job.vrp: the file ends inside the block of diameter step 2 (expected a value of the "
       "fixed rows)"},
      {"empty", "\r\n  \r\n", "job.vrp: the file holds no plot data"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<TPlotBlock> blocks;
    std::string error;
    EXPECT_FALSE(ParsePlotData(c.text, "job.vrp", blocks, error));
    EXPECT_EQ(error, c.error);
  }
}

TEST(ExportCsv, RoundTripGivesBackEveryValueOfThePlotFile) {
  TempFolder dir;
  writeFile(dir / "job.vrp", twoBlocks());
  // English units, ASD, compression, DSTART 3 ft.
  writeFile(dir / "job.vrd", "Pier 3\r\n1 \r\n2 1 1 1 1 2\r\n3 3.5 0 0 0 0 4000000\r\n");
  CsvPaths paths;
  std::string error, warning;
  ASSERT_EQ(exportPlotCsv(dir / "job.vrp", {}, paths, error, warning), 0) << error;
  EXPECT_EQ(paths.resistance, dir / "job-resistance.csv");
  EXPECT_EQ(paths.settlement, dir / "job-settlement.csv");

  std::vector<TPlotBlock> blocks;
  ASSERT_TRUE(ReadPlotFile(dir / "job.vrp", blocks, error)) << error;
  expectCsvGivesBack(paths, blocks);
  const auto resistance = csvRows(readFile(paths.resistance));
  EXPECT_EQ(resistance[0],
            (std::vector<std::string>{"step", "stem diameter (ft)", "depth (ft)", "QS (tons)", "QB (tons)",
                                      "QU (tons)", "QS/FST (tons)", "QB/FSB (tons)", "QDN (tons)"}));
  EXPECT_EQ(resistance.size(), 1 + kRows1.size() + kRows2.size());
  EXPECT_EQ(resistance[1][1], "3");     // DSTART
  EXPECT_EQ(resistance[3][1], "3.5");   // DSTART + 0.5 ft
  EXPECT_EQ(resistance[5][4], "1500");  // the word 0.150E+04, in its shortest form
  const auto settlement = csvRows(readFile(paths.settlement));
  EXPECT_EQ(settlement.size(), 1u + 15 + 45);
  EXPECT_EQ(settlement[0],
            (std::vector<std::string>{"step", "stem diameter (ft)", "curve", "point", "top load (tons)",
                                      "top movement (in)", "tip load (tons)", "tip movement (in)"}));
}

TEST(ExportCsv, HeadersFollowUnitsMethodAndLoadingOfTheProject) {
  std::vector<TPlotBlock> blocks;
  std::string error;
  ASSERT_TRUE(ParsePlotData(twoBlocks(), "job.vrp", blocks, error)) << error;
  struct Case {
    const char* name;
    std::optional<ProjectHeading> heading;
    const char* resistanceHeader;
    const char* secondDiameter;
  };
  // SI: the second diameter is DSTART + 0.5 ft = 1 + 0.5 / 3.2808 = 1.15240 m.
  const Case cases[] = {
      {"SI, LRFD, uplift", ProjectHeading{true, true, true, 1.0},
       "step,stem diameter (m),depth (m),QS (kN),WT (kN),QU (kN),LRFD QS (kN),LRFD WT (kN),"
       "LRFD QU (kN)",
       "1.1524"},
      {"English, ASD, uplift", ProjectHeading{false, false, true, 2.5},
       "step,stem diameter (ft),depth (ft),QS (tons),WT (tons),QU (tons),QS/FST (tons),WT (tons),"
       "QDN (tons)",
       "3"},
      {"no project beside", std::nullopt,
       "step,stem diameter,depth,QS,QB,QU,side reduced,base reduced,total reduced", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto rows = csvRows(resistanceCsv(blocks, c.heading));
    std::string header;
    for (const auto& f : rows[0]) header += (header.empty() ? "" : ",") + f;
    EXPECT_EQ(header, c.resistanceHeader);
    EXPECT_EQ(rows.back()[1], c.secondDiameter);
  }
}

TEST(ExportCsv, FailuresGiveTheirExitStatusAndNameTheFile) {
  TempFolder dir;
  CsvPaths paths;
  std::string error, warning;
  EXPECT_EQ(exportPlotCsv(dir / "none.vrp", {}, paths, error, warning), kExitNoInput);
  EXPECT_EQ(error, "cannot open " + (dir / "none.vrp").string() + ": No such file or directory");
  writeFile(dir / "bad.vrp", "1 3 0\nx\n");
  EXPECT_EQ(exportPlotCsv(dir / "bad.vrp", {}, paths, error, warning), kExitDataError);
  EXPECT_EQ(error, (dir / "bad.vrp").string() +
                       ", line 2: expected a value of the fixed rows (a number), found 'x'");
  EXPECT_FALSE(std::filesystem::exists(dir / "bad-resistance.csv"));
  // An output folder that cannot be made (a file is in the way).
  writeFile(dir / "good.vrp", twoBlocks());
  writeFile(dir / "blocker", "");
  EXPECT_EQ(exportPlotCsv(dir / "good.vrp", dir / "blocker" / "out", paths, error, warning), kExitCantCreate);
}

}  // namespace
}  // namespace vardo::cli
