// Review tests of the load-settlement and plot data writers against hand
// calculations: values that the report and the plot data file must agree
// on, written in the forms the program reads back.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/input.h"
#include "engine/plot_data.h"
#include "tests/support/diameter_block.h"
#include "engine/weak_rock.h"

namespace vardo::engine {
namespace {

// A factors-of-safety project whose factors were left at zero: the capacity
// table takes a factor that is not positive as 1 (its QDN column is QS + QB),
// so the plot data's allowable values must be the same numbers, and the file
// must stay readable (no "Infinity" words for the graph reader).
//   row: QS 10, QB 20 tons; FST = FSB = 0 -> QS/1 = 10, QB/1 = 20, QDN = 30.
TEST(ResistanceRowReview, FactorsOfSafetyNotPositiveCountAsOneAsInTheCapacityTable) {
  struct Case {
    double FST, FSB;
    double v5, v6;
    const char* why;
  };
  const Case cases[] = {
      {0.0, 0.0, 10.0, 20.0, "both factors zero: QS and QB in full"},
      {0.0, 4.0, 10.0, 5.0, "FST zero, FSB 4: QS, QB/4"},
      {-2.0, 2.0, 10.0, 10.0, "FST negative, FSB 2: QS, QB/2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    RunContext ctx;
    ctx.run.DSTART = 3.0;
    ctx.run.DIALIM = 3.0;
    ctx.run.ILRFD = 0;
    ctx.run.loading = 1;
    ctx.run.FST = c.FST;
    ctx.run.FSB = c.FSB;
    CapacityRow row;
    row.LENGTH = 11.0;
    row.QS = 10.0;
    row.QB = 20.0;
    row.QU = 30.0;
    const auto v = resistanceRow(ctx, row);
    EXPECT_DOUBLE_EQ(v[4], c.v5);
    EXPECT_DOUBLE_EQ(v[5], c.v6);
    EXPECT_DOUBLE_EQ(v[6], c.v5 + c.v6);

    ctx.diameter.rows = {row};
    std::ostringstream plot, report;
    ctx.out.plot = &plot;
    ctx.out.report = &report;
    writeDiameterBlock(ctx);
    std::istringstream in(plot.str());
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_GE(lines.size(), 5u);
    if (c.FSB == 0.0) {
      EXPECT_EQ(lines[3], "  0.110E+02  0.100E+02  0.200E+02  0.300E+02  0.100E+02");
      EXPECT_EQ(lines[4], "  0.200E+02  0.300E+02");
    }
  }
}

// A weak-rock layer whose two data lines give different interface
// conditions: the socket takes the condition of the top line. Top line 2
// (smooth, closed joints), bottom line 3 (rough, open joints); the layer
// must be a smooth socket with closed joints, so a depth row returns the
// apparent side resistance fa itself, as a layer given 2 on both lines.
TEST(WeakRockReview, InterfaceConditionOfTheTopLineGovernsTheSocket) {
  const std::string head = "Rock\n1 \n2 1 1 1 1 1\n3 0 0 0 0 0 3600000\n2 0 40 2.5 3\n";
  const std::string tail = "5 30 \n125 50 0.3 20000 3 0 0 0.7 0.7 \n125 60 0.3 20000 3 0 0 0.7 0.7 \n";
  const auto read = [&](const std::string& bottomCondition) {
    RunContext ctx;
    std::istringstream in(head + "6 20 \n10000 2 6 30 3 0 50000 70 0 0.6 0.6 \n10000 " + bottomCondition +
                          " 6 30 3 0 50000 70 0 0.6 0.6 \n" + tail);
    ListReader r(in, "p.vrd");
    readProject(r, ctx);
    ctx.diameter.D = 3.0;
    ctx.diameter.step = 1;
    ctx.diameter.diameterRatio = 1.0;
    ctx.run.EC = 3600000.0 * 0.072;
    return ctx;
  };
  RunContext mixed = read("3");
  RunContext smooth = read("2");
  EXPECT_EQ(mixed.layers.IWR[2], 2);
  const RowResistance a = weakRockRow(mixed, 2, 10.0, 0.0);
  const RowResistance b = weakRockRow(smooth, 2, 10.0, 0.0);
  EXPECT_GT(b.fs, 0.0);
  EXPECT_DOUBLE_EQ(a.fs, b.fs);
  EXPECT_DOUBLE_EQ(a.Qb, b.Qb);
}

}  // namespace
}  // namespace vardo::engine
