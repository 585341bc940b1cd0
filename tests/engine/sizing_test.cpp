// A shaft is one shaft however it was sized: a project whose design load
// selects a length and the same project given that length as its proposed
// length describe the same shaft, so their load-settlement results and plot
// data are the same to the last byte. Checked for clay, sand, a belled
// shaft with both ignored portions, and SI.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/api.h"
#include "engine/run.h"
#include "tests/support/temp_folder.h"

namespace vardo::engine {
namespace {

namespace fs = std::filesystem;
using cli::test::TempFolder;
using cli::test::writeFile;

struct SizingCase {
  const char* name;
  const char* units;   // line 2: 1 English, 2 SI
  const char* shaft;   // line 4: DSTART DIALIM RATIO BELANG TOPLEN BS EC
  const char* layers;  // the layer count's line after its first value, and the layers
  double designLoad;   // tons or kN
  double halfFoot;     // half a foot in the project's length unit
};

// Line 5 is "<layers> <WTD> <P or DGH> 2.5 3": the layer count and water
// table come first in `layers`, then P or DGH and the factors of safety.
std::string projectText(const SizingCase& c, int control, double value) {
  std::string t = std::string(c.name) + "\n" + c.units + " \n" + std::to_string(control) + " 1 0.7 1 1 2\n" +
                  c.shaft + "\n";
  const std::string layers = c.layers;
  const std::size_t firstLineEnd = layers.find('\n');
  char v[40];
  std::snprintf(v, sizeof v, "%.17g", value);
  t += layers.substr(0, firstLineEnd) + " " + v + " 2.5 3\n" + layers.substr(firstLineEnd + 1);
  return t;
}

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Returns the three load-settlement sections of a report: from the heading
// of the trend table to the last row of the lower-bound table (3 sections
// of heading, blank, caption, units and 15 rows, 3 blank lines between).
std::string settlementSections(const std::string& report) {
  const std::size_t from = report.rfind('\n', report.find("RESULT FROM TREND"));
  if (from == std::string::npos) return "";
  std::size_t to = from;
  for (int line = 0; line < 3 * 19 + 2 * 3 && to != std::string::npos; ++line) to = report.find('\n', to + 1);
  return report.substr(from, to - from);
}

const SizingCase kCases[] = {
    {"clay", "1", "3 3 0 0 0 3 3600000",
     "1 100\n2 60 \n0 120 0.0 1000 0 0 0 1 1 \n0 120 0.0 1000 0 0 0 1 1 \n0.55 0.55\n", 60.0, 0.5},
    {"sand", "1", "2.5 2.5 0 0 0 0 3600000",
     "2 8\n1 20 \n0 115 32 0 0 0 0 1 1 \n0 118 34 0 0 0 0 1 1 \n1 \n0.8 0.8\n"
     "1 80 \n0 120 36 0 0 0 0 1 1 \n0 124 38 0 0 0 0 1 1 \n1 \n0.7 0.7\n",
     120.0, 0.5},
    {"belled clay", "1", "3 3 2 30 4.5 1 3600000",
     "2 100\n2 15.5 \n0 118 0.0 1200 0 0 0 1 1 \n0 120 0.0 1600 0 0 0 1 1 \n0.55 0.55\n"
     "2 80 \n0 122 0.0 2500 0 0 0 1 1 \n0 125 0.0 4000 0 0 0 1 1 \n0.5 0.5\n",
     150.0, 0.5},
    {"SI sand", "2", "0.9 0.9 0 0 0.5 0 25000000",
     "1 3\n1 30 \n0 18 33 0 0 0 0 1 1 \n0 19 36 0 0 0 0 1 1 \n2 \n0 0\n", 2500.0, 0.5 / 3.2808},
};

TEST(Sizing, ADesignLoadAndTheLengthItSelectsGiveTheSameShaft) {
  for (const SizingCase& c : kCases) {
    SCOPED_TRACE(c.name);
    TempFolder byLoad, byLength;
    const fs::path loadProject = byLoad / "pier.vrd";
    writeFile(loadProject, projectText(c, 1, c.designLoad));
    const RunResult loaded = runAnalysis(filesBeside(loadProject));
    ASSERT_EQ(loaded.resultCode, kResultOk) << loaded.resultMessage;
    ASSERT_EQ(loaded.diameters.size(), 1u);
    ASSERT_EQ(loaded.diameters[0].settlementMode, 3);  // a tip in soil: the three curves
    const double selected = loaded.diameters[0].rows.back().LENGTH;

    // The proposed length is the first row at or below it: half a foot
    // above the selected length picks that row.
    const fs::path lengthProject = byLength / "pier.vrd";
    writeFile(lengthProject, projectText(c, 2, selected - c.halfFoot));
    const RunResult proposed = runAnalysis(filesBeside(lengthProject));
    ASSERT_EQ(proposed.resultCode, kResultOk) << proposed.resultMessage;
    ASSERT_EQ(proposed.diameters.size(), 1u);
    EXPECT_EQ(proposed.diameters[0].rows.back().LENGTH, selected);
    for (int t = 0; t < 3; ++t) {
      const SettlementTable& a = loaded.diameters[0].settlement[t];
      const SettlementTable& b = proposed.diameters[0].settlement[t];
      EXPECT_EQ(a.topLoad, b.topLoad) << "table " << t + 1;
      EXPECT_EQ(a.topMove, b.topMove) << "table " << t + 1;
      EXPECT_EQ(a.tipLoad, b.tipLoad) << "table " << t + 1;
      EXPECT_EQ(a.tipMove, b.tipMove) << "table " << t + 1;
    }
    // The plot data holds the capacity rows up to the shaft and its curves.
    EXPECT_EQ(slurp(byLoad / "pier.vrp"), slurp(byLength / "pier.vrp"));
    // The load-settlement sections of the report, from the trend table on.
    const std::string a = settlementSections(slurp(byLoad / "pier.vro"));
    EXPECT_NE(a, "");
    EXPECT_EQ(a, settlementSections(slurp(byLength / "pier.vro")));
  }
}

// Fully mobilized, the shaft carries the side resistance of the capacity
// table: in sand the upper-bound side curve holds its peak from 0.006 D to
// 0.1 D, so at the largest tip movement (0.05 D) the side load of the whole
// run is the final row's QS.
TEST(Sizing, AtLargeSettlementTheSideLoadIsTheCapacityTablesQS) {
  const SizingCase& sand = kCases[1];
  TempFolder dir;
  writeFile(dir / "pier.vrd", projectText(sand, 2, 40.0));
  const RunResult r = runAnalysis(filesBeside(dir / "pier.vrd"));
  ASSERT_EQ(r.resultCode, kResultOk) << r.resultMessage;
  const DiameterResult& d = r.diameters.at(0);
  ASSERT_EQ(d.rows.back().LENGTH, 40.0);
  const SettlementTable& upper = d.settlement[1];
  EXPECT_NEAR(upper.topLoad[14] - upper.tipLoad[14], d.rows.back().QS, 1e-9 * d.rows.back().QS);
}

}  // namespace
}  // namespace vardo::engine
