// Tests of the plot data block writer: the diameter count, the block
// layout (header, fixed rows, two-line resistance rows, load-settlement
// rows), the resistance values by design method, and the single-curve
// report table.
#include "engine/plot_data.h"
#include "tests/support/diameter_block.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/api.h"
#include "engine/run.h"
#include "engine/fortran_io.h"

namespace vardo::engine {
namespace {

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(DiameterCount, CountsTheStepsTheDiameterLoopRuns) {
  struct Case {
    double DSTART, DIALIM;
    int count;
    const char* why;
  };
  const Case cases[] = {
      {3.0, 5.0, 5, "3, 3.5, 4, 4.5, 5"},
      {3.0, 3.0, 1, "one diameter"},
      {3.0, 0.0, 1, "DIALIM 0 stands for DSTART: one diameter"},
      {3.0, 4.2, 3, "3, 3.5, 4; 4.5 is not below 4.22"},
      // INT((4.49 - 3)/0.5) + 1 = 3 would announce one block too few: the
      // loop also runs 4.5 ft, below 4.49 + 0.02.
      {3.0, 4.49, 4, "3, 3.5, 4, 4.5"},
      // SI 1 m to 1.5 m: 3.2808, 3.7808, 4.2808, 4.7808 ft (< 4.9212 + 0.02).
      {3.2808, 1.5 * 3.2808, 4, "SI 1 m to 1.5 m"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    RunValues run;
    run.DSTART = c.DSTART;
    run.DIALIM = c.DIALIM;
    EXPECT_EQ(diameterCount(run), c.count);
  }
}

// A diameter step with two capacity rows, factors of safety 2 and 3, a
// series of 3 to 5 ft (five diameters).
struct TwoRows {
  RunContext ctx;
  std::ostringstream plot, report;

  TwoRows() {
    ctx.run.DSTART = 3.0;
    ctx.run.DIALIM = 5.0;
    ctx.run.FST = 2.0;
    ctx.run.FSB = 3.0;
    ctx.diameter.D = 3.0;
    ctx.diameter.DB = 3.0;
    CapacityRow a;
    a.LENGTH = 11.0;
    a.QS = 10.0;
    a.QB = 20.0;
    a.QU = 30.0;
    a.QDN = 10.0 / 2.0 + 20.0 / 3.0;
    a.lrfdQS = 5.5;
    a.lrfdQB = 1.25;
    CapacityRow b = a;
    b.LENGTH = 12.0;
    b.QS = 1500.0;
    b.QB = -0.004;
    ctx.diameter.rows = {a, b};
    for (int t = 0; t < 3; ++t) {
      for (int i = 0; i < kSettlementRows; ++i) {
        ctx.settlement[t].topLoad[i] = 100.0 * (t + 1) + i;
        ctx.settlement[t].topMove[i] = 0.01 * (i + 1);
        ctx.settlement[t].tipLoad[i] = 50.0 + i;
        ctx.settlement[t].tipMove[i] = 0.001 * (i + 1);
      }
    }
    ctx.out.plot = &plot;
    ctx.out.report = &report;
  }
};

TEST(PlotBlock, ThreeCurvesBlockLayout) {
  TwoRows d;
  d.ctx.diameter.plotMode = 3;
  writeDiameterBlock(d.ctx);
  const auto lines = linesOf(d.plot.str());
  // Header, two fixed rows, 2 rows of two lines, 45 load-settlement rows.
  ASSERT_EQ(lines.size(), 1u + 2u + 4u + 45u);
  // ND, NR, MODE, then the run's unit system (English), design method (ASD) and loading (compression).
  EXPECT_EQ(lines[0], "           5           4           3           1           2           1");
  EXPECT_EQ(lines[1], "   0.0  0.0  0.0  0.0  0.0 0.0  0.0  ");
  EXPECT_EQ(lines[2], "  0.110E+02   0.0   0.0  0.0 0.0  0.0  0.0 ");
  // QS/FST = 5, QB/FSB = 6.667, their sum 11.667.
  EXPECT_EQ(lines[3], "  0.110E+02  0.100E+02  0.200E+02  0.300E+02  0.500E+01");
  EXPECT_EQ(lines[4], "  0.667E+01  0.117E+02");
  EXPECT_EQ(lines[5], "  0.120E+02  0.150E+04 -0.400E-02  0.300E+02  0.750E+03");
  EXPECT_EQ(lines[6], " -0.133E-02  0.750E+03");
  // Trend, then upper bound, then lower bound rows.
  EXPECT_EQ(lines[7], "  0.100E+03  0.100E-01  0.500E+02  0.100E-02");
  EXPECT_EQ(lines[21], "  0.114E+03  0.150E+00  0.640E+02  0.150E-01");
  EXPECT_EQ(lines[22], "  0.200E+03  0.100E-01  0.500E+02  0.100E-02");
  EXPECT_EQ(lines[37], "  0.300E+03  0.100E-01  0.500E+02  0.100E-02");
  // The normalized-curve passes printed their own tables.
  EXPECT_EQ(d.report.str(), "");
  ASSERT_EQ(d.ctx.results.size(), 1u);
  EXPECT_EQ(d.ctx.results[0].settlementMode, 3);
  EXPECT_EQ(d.ctx.results[0].rows.size(), 2u);
  EXPECT_EQ(d.ctx.results[0].settlement[2].topLoad[0], 300.0);
}

TEST(PlotBlock, OneCurveBlockCarriesFifteenRowsAndPrintsTheReportTable) {
  TwoRows d;
  d.ctx.settlementMode = 3;     // an earlier diameter ran the three passes
  d.ctx.diameter.plotMode = 0;  // this one has its tip in rock
  writeDiameterBlock(d.ctx);
  const auto lines = linesOf(d.plot.str());
  ASSERT_EQ(lines.size(), 1u + 2u + 4u + 15u);
  EXPECT_EQ(lines[0], "           5           4           0           1           2           1");
  EXPECT_EQ(lines[21], "  0.114E+03  0.150E+00  0.640E+02  0.150E-01");

  const auto report = linesOf(d.report.str());
  ASSERT_EQ(report.size(), 3u + 15u);
  EXPECT_EQ(report[0], "");
  EXPECT_EQ(report[1], std::string(22, ' ') + "TOP  LOAD     TOP MOVEMENT     ");
  EXPECT_EQ(report[2], std::string(22, ' ') + "   TONS             IN.       ");
  EXPECT_EQ(report[3], std::string(13, ' ') + "       0.1000E+03       0.1000E-01");
  EXPECT_EQ(report[17], std::string(13, ' ') + "       0.1140E+03       0.1500E+00");
  ASSERT_EQ(d.ctx.results.size(), 1u);
  EXPECT_EQ(d.ctx.results[0].settlementMode, 0);
  // Only the one curve is kept: no bound curves of an earlier diameter.
  EXPECT_EQ(d.ctx.results[0].settlement[1].topLoad[0], 0.0);
}

TEST(PlotBlock, SIReportTableHeadings) {
  TwoRows d;
  d.ctx.run.unitSystem = 2;
  d.ctx.run.si = true;
  writeDiameterBlock(d.ctx);
  const auto report = linesOf(d.report.str());
  ASSERT_GE(report.size(), 3u);
  EXPECT_EQ(report[1], std::string(22, ' ') + "TOP  LOAD     TOP MOVEMENT        ");
  EXPECT_EQ(report[2], std::string(22, ' ') + "   kN              M             ");
}

TEST(ResistanceRow, ValuesByDesignMethodAndLoading) {
  TwoRows d;
  const CapacityRow& row = d.ctx.diameter.rows[0];
  struct Case {
    int ILRFD, loading;
    std::array<double, 3> last;
    const char* why;
  };
  const Case cases[] = {
      {0, 1, {5.0, 20.0 / 3.0, 5.0 + 20.0 / 3.0}, "factors of safety: QS/FST, QB/FSB, sum"},
      {0, 2, {5.0, 20.0, 25.0}, "uplift: the shaft weight carries no factor"},
      {1, 1, {5.5, 1.25, 6.75}, "LRFD: factored side and base, sum"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    d.ctx.run.ILRFD = c.ILRFD;
    d.ctx.run.loading = c.loading;
    const auto v = resistanceRow(d.ctx, row);
    EXPECT_DOUBLE_EQ(v[0], 11.0);
    EXPECT_DOUBLE_EQ(v[1], 10.0);
    EXPECT_DOUBLE_EQ(v[2], 20.0);
    EXPECT_DOUBLE_EQ(v[3], 30.0);
    EXPECT_DOUBLE_EQ(v[4], c.last[0]);
    EXPECT_DOUBLE_EQ(v[5], c.last[1]);
    EXPECT_DOUBLE_EQ(v[6], c.last[2]);
  }
}

TEST(PlotBlock, NoCapacityRowsStillGivesAReadableBlock) {
  TwoRows d;
  d.ctx.diameter.rows.clear();
  writeDiameterBlock(d.ctx);
  const auto lines = linesOf(d.plot.str());
  ASSERT_EQ(lines.size(), 1u + 2u + 15u);
  EXPECT_EQ(lines[0], "           5           2           0           1           2           1");
  EXPECT_EQ(lines[2], "  0.000E+00   0.0   0.0  0.0 0.0  0.0  0.0 ");
}

// Runs every example project in a temporary folder and reads its plot data
// file as the program does, word by word: each block's header announces the
// rows that follow it, the file holds exactly ND blocks, and a soil tip
// leaves its own side file NAME.tzd beside the report.
TEST(PlotFile, EveryExampleHoldsExactlyTheBlocksAndRowsItAnnounces) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("vardo_plot_file_examples_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  int examples = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(VARDO_SOURCE_DIR) / "examples")) {
    if (entry.path().extension() != ".vrd") continue;
    ++examples;
    SCOPED_TRACE(entry.path().filename().string());
    const fs::path work = dir / entry.path().stem();
    fs::create_directories(work);
    fs::copy_file(entry.path(), work / entry.path().filename());
    RunContext ctx;
    ASSERT_EQ(runInto(filesBeside(work / entry.path().filename()), ctx), 0);

    std::ifstream in(work / (entry.path().stem().string() + ".vrp"));
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    std::size_t at = 0;
    int blocks = 0, ND = 0;
    bool anySoilTip = false;
    while (at < words.size()) {
      ASSERT_LE(at + 6, words.size());
      ND = std::stoi(words[at]);
      const int NR = std::stoi(words[at + 1]);
      const int mode = std::stoi(words[at + 2]);
      ASSERT_TRUE(mode == 0 || mode == 3) << mode;
      // The run's unit system, design method and loading, as the project gives them.
      EXPECT_EQ(std::stoi(words[at + 3]), ctx.run.si ? 2 : 1);
      EXPECT_EQ(std::stoi(words[at + 4]), ctx.run.ILRFD);
      EXPECT_EQ(std::stoi(words[at + 5]), ctx.run.loading);
      anySoilTip = anySoilTip || mode == 3;
      at += 6 + 7 * static_cast<std::size_t>(NR) + 4 * 15 * (mode == 3 ? 3 : 1);
      ASSERT_LE(at, words.size()) << "block " << blocks + 1 << " is cut short";
      ASSERT_EQ(ctx.results[blocks].settlementMode, mode);
      ASSERT_EQ(static_cast<int>(ctx.results[blocks].rows.size()), NR - 2);
      ++blocks;
    }
    EXPECT_EQ(blocks, ND);
    EXPECT_EQ(static_cast<int>(ctx.results.size()), blocks);
    EXPECT_EQ(fs::exists(work / (entry.path().stem().string() + ".tzd")), anySoilTip);
    EXPECT_FALSE(fs::exists(work / "TZDATA.DAT"));
  }
  EXPECT_GT(examples, 0);
  fs::remove_all(dir);
}

// The last guard of a run: while a run's outputs are written, a value that
// is not finite stops the writer before the line holding it, so that no
// plot data (and no report) ever carries NaN or Infinity; outside a run the
// formatters still print the words.
TEST(PlotBlock, ANonFiniteValueIsNeverWrittenDuringARun) {
  const double bad[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                        -std::numeric_limits<double>::infinity()};
  for (double value : bad) {
    SCOPED_TRACE(value);
    TwoRows d;
    d.ctx.diameter.plotMode = 3;
    d.ctx.diameter.rows[1].QS = value;
    {
      FiniteOutputGuard guard;
      try {
        writeDiameterBlock(d.ctx);
        ADD_FAILURE() << "written";
      } catch (const NonFiniteOutput& e) {
        EXPECT_EQ(std::isnan(e.value()), std::isnan(value));
      }
    }
    // The rows before the bad one were written; nothing after it.
    EXPECT_EQ(linesOf(d.plot.str()).size(), 1u + 2u + 2u);
    EXPECT_EQ(d.plot.str().find("NaN"), std::string::npos);
    EXPECT_EQ(d.plot.str().find("Inf"), std::string::npos);
    EXPECT_TRUE(d.ctx.results.empty());
  }
  EXPECT_EQ(fmtE(std::numeric_limits<double>::quiet_NaN(), 10, 3), "       NaN");
}

}  // namespace
}  // namespace vardo::engine
