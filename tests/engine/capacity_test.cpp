// Tests of the capacity-versus-length loop: the diameter series, the shaft
// geometry, the rows of the table under both design controls, uplift, LRFD,
// SI output, the output-increment table and the stops of the loop.
#include "engine/capacity.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "engine/api.h"
#include "engine/run.h"
#include "engine/report.h"

namespace vardo::engine {
namespace {

TEST(DiameterSeries, HalfFootStepsUpToTheLargestDiameter) {
  const struct {
    double start, limit;
    std::vector<double> expected;
    const char* why;
  } cases[] = {
      {3.0, 5.0, {3.0, 3.5, 4.0, 4.5, 5.0}, "English 3 to 5 ft"},
      {3.0, 0.0, {3.0}, "DIALIM 0: one diameter"},
      // SI 1 m to 1.5 m: 3.2808 ... 4.7808 ft, since 4.7808 < 4.9212 + 0.02 but 5.2808 is not.
      {1.0 * kFtPerM, 1.5 * kFtPerM, {3.2808, 3.7808, 4.2808, 4.7808}, "SI 1 m to 1.5 m"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    RunValues run;
    run.DSTART = c.start;
    run.DIALIM = c.limit;
    const std::vector<double> got = diameterSeries(run);
    ASSERT_EQ(got.size(), c.expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.expected[i], 1e-12);
  }
}

TEST(Geometry, StraightShaft) {
  RunContext ctx;
  ctx.run.DSTART = 3.0;
  setGeometry(ctx, 3.0);
  const DiameterState& d = ctx.diameter;
  EXPECT_NEAR(d.As, 7.0695, 1e-12);  // 3.142 * 9 / 4
  EXPECT_NEAR(d.As1, 10.18, 1e-3);   // 0.01 * 7.0695 * 144 = 10.180 in2
  EXPECT_DOUBLE_EQ(d.DB, 3.0);
  EXPECT_DOUBLE_EQ(d.Hb, 0.0);
  EXPECT_DOUBLE_EQ(d.Vu, 0.0);
  EXPECT_EQ(d.nWindow, 6);
  // RATIO 0.5 has integer part 0: a straight shaft.
  ctx.run.RATIO = 0.5;
  setGeometry(ctx, 3.0);
  EXPECT_DOUBLE_EQ(ctx.diameter.DB, 3.0);
}

TEST(Geometry, BelledShaft) {
  // RATIO 2, D 3 ft, 30 degrees: DB = 6, t = 0.25, Hb = 3 / (2 tan 30) + 0.25 = 2.848;
  // Vu = [3.142 * 2.598 / 3 * (2.25 + 9 + 4.5) + 0.25 * 28.278] / 27 = 1.8489 yd3.
  RunContext ctx;
  ctx.run.DSTART = 3.0;
  ctx.run.RATIO = 2.0;
  ctx.run.BELANG = 30.0;
  setGeometry(ctx, 3.0);
  const DiameterState& d = ctx.diameter;
  EXPECT_DOUBLE_EQ(d.DB, 6.0);
  EXPECT_DOUBLE_EQ(d.t, 0.25);
  EXPECT_NEAR(d.Hb, 2.848, 5e-4);
  EXPECT_NEAR(d.Vu, 1.8489, 1e-4);
  EXPECT_NEAR(d.Ab, 28.278, 1e-12);
  EXPECT_EQ(d.nWindow, 12);
  // Stems above 3.52 ft have a toe of 0.5 ft.
  setGeometry(ctx, 4.0);
  EXPECT_DOUBLE_EQ(ctx.diameter.t, 0.5);
}

// One clay layer 0 to 30 ft: CU 2000 psf, alpha 0.4, Nc 8, 120 pcf, no water;
// straight 3-ft shaft, FST 2.5, FSB 3, proposed length 10 ft, output every 5 ft.
// Per foot: f = 2000 * 0.4 / 2000 = 0.4 tsf on p = 9.426 ft, QS(L) = 3.7704 L;
// QB = 1 tsf * 8 * 7.0695 = 56.556 tons at every slice, so the window average is too.
struct ClayProject : ::testing::Test {
  RunContext ctx;
  std::ostringstream report, notes, console;
  ClayProject() {
    ctx.out.report = &report;
    ctx.out.notes = &notes;
    ctx.out.console = &console;
    RunValues& r = ctx.run;
    r.IDESGN = 2;
    r.DGH = 10.0;
    r.outputIncrement = 5.0;
    r.DSTART = r.DIALIM = 3.0;
    r.EC = 3.6e6 * 144 / 2000;
    r.ECinput = 3.6e6;
    r.WTD = 100.0;
    r.FST = 2.5;
    r.FSB = 3.0;
    LayerTable& L = ctx.layers;
    L.nLayers = 2;
    L.SOIL[2] = 2;
    L.soilRead[2] = 2.0;
    L.DEPTH[2] = L.depthRead[2] = 30.0;
    L.GAMMA[2] = {120.0, 120.0};
    L.CU[2] = {2000.0, 2000.0};
    L.coef[2] = {0.4, 0.4};
    L.NC[2] = {8.0, 8.0};
    L.TRANLM[2] = {1e10, 1e10};
    L.QMAX[2] = {1e10, 1e10};
    L.lrfdSide[2] = 0.45;
    L.lrfdTip[2] = 0.4;
  }
};

// Rows of the clay project by hand (V = L * 7.0695 / 27):
//   L 5:  V 1.3092, QS 18.852, QB 56.556, QU 75.408, QBD 37.704, QDN 26.393, QU/V 57.60
//   L 10: V 2.6183, QS 37.704, QB 56.556, QU 94.260, QBD 56.556, QDN 33.934, QU/V 36.00
const char* const kRow5 = "      5.0     1.31    18.85    56.56    75.41    37.70    26.39     57.60";
const char* const kRow10 = "     10.0     2.62    37.70    56.56    94.26    56.56    33.93     36.00";

TEST_F(ClayProject, ProposedLengthTableMatchesTheHandCalculation) {
  computeCapacity(ctx);
  EXPECT_EQ(ctx.resultCode, 0);
  ASSERT_EQ(ctx.results.size(), 1u);
  const std::vector<CapacityValues>& rows = ctx.results[0].rows;
  ASSERT_EQ(rows.size(), 10u);  // L = 1 .. 10, stopping at the proposed length
  EXPECT_NEAR(rows[9].QS, 37.704, 1e-9);
  EXPECT_NEAR(rows[9].QB, 56.556, 1e-9);
  EXPECT_NEAR(rows[9].QDN, 33.9336, 1e-9);
  EXPECT_NEAR(rows[9].QUV, 36.0, 1e-9);
  // Under design control 2 the per-foot rows go to the console, and the
  // report holds the output-increment table: 5 and 10 ft.
  EXPECT_NE(console.str().find(std::string(kRow10) + "\n"), std::string::npos);
  EXPECT_NE(report.str().find(std::string(kRow5) + "\n" + kRow10 + "\n"), std::string::npos);
  EXPECT_EQ(report.str().find("      9.0 "), std::string::npos);
  // No warning of the capacity loop: the run notes hold only the counts the
  // load-settlement passes list, no message text.
  EXPECT_EQ(notes.str().find_first_of("*ABCDEFGHIJKLMNOPQRSTUVWXYZ"), std::string::npos);
  // The tip handed to the load-settlement analysis.
  EXPECT_EQ(ctx.diameter.tipLayer, 2);
  EXPECT_DOUBLE_EQ(ctx.diameter.settlementLength, 10.0);
  EXPECT_NEAR(ctx.diameter.tipQS, 37.704, 1e-9);
  EXPECT_NEAR(ctx.diameter.tipQb, 56.556, 1e-9);
  // A clay tip: the three normalized load-transfer curves ran for the shaft.
  EXPECT_EQ(ctx.results[0].settlementMode, 3);
}

TEST_F(ClayProject, DesignLoadStopsAtTheFirstAllowableLoadAboveIt) {
  // QDN(L) = 3.7704 L / 2.5 + 18.852 exceeds 40 tons first at L = 15 (41.474).
  ctx.run.IDESGN = 1;
  ctx.run.P = 40.0;
  computeCapacity(ctx);
  EXPECT_EQ(ctx.resultCode, 0);
  EXPECT_TRUE(ctx.series.designLoadReached);
  ASSERT_EQ(ctx.results.size(), 1u);
  EXPECT_EQ(ctx.results[0].rows.size(), 15u);
  EXPECT_NE(report.str().find(std::string(kRow5) + "\n      6.0 "), std::string::npos);  // per foot
  EXPECT_NE(report.str().find("     15.0     3.93    56.56    56.56   113.11    75.41    41.47     28.80\n"),
            std::string::npos);
  EXPECT_EQ(report.str().find("     16.0 "), std::string::npos);
  EXPECT_DOUBLE_EQ(ctx.diameter.settlementLength, 15.0);  // the length of the row
}

TEST_F(ClayProject, DesignLoadNotMetNeedsAnotherSoilLayer) {
  ctx.run.IDESGN = 1;
  ctx.run.P = 1000.0;
  computeCapacity(ctx);
  EXPECT_EQ(ctx.resultCode, kResultNeedAnotherLayer);
  EXPECT_TRUE(ctx.results.empty());
  const std::string stop = "\n   *********** NEED ANOTHER SOIL LAYER ************\n";
  EXPECT_EQ(notes.str(), stop);
  EXPECT_NE(report.str().find(stop), std::string::npos);
  EXPECT_NE(console.str().find(stop), std::string::npos);
  // The table runs to L2 = 30 - 6 - 0 - 1 = 23 ft, per foot in the report;
  // then the table at output increments (5 ft) to the last row, and the stop.
  const std::string text = report.str();
  const std::size_t perFoot = text.find("     23.0 ");
  ASSERT_NE(perFoot, std::string::npos);
  // The table at output increments is set apart under a caption of its own.
  const std::size_t caption = text.find(
      "\n\n     THE DESIGN LOAD IS NOT REACHED. AT OUTPUT INCREMENTS:\n      5.0 ");
  ASSERT_NE(caption, std::string::npos);
  EXPECT_GT(caption, perFoot);
  for (const char* row : {"      5.0 ", "     10.0 ", "     15.0 ", "     20.0 "}) {
    SCOPED_TRACE(row);
    const std::size_t increment = text.find(row, perFoot);
    ASSERT_NE(increment, std::string::npos);
    EXPECT_LT(increment, text.find(stop));
  }
  EXPECT_EQ(text.find("     24.0 "), std::string::npos);
}

TEST_F(ClayProject, UnderLrfdTheDesignLoadIsComparedWithTheFactoredResistance) {
  // Resistance factors 0.36 (side) and 0.32 (tip): LRFD QU(L) = 0.36 * 3.7704 L
  // + 0.32 * 56.556 = 1.357344 L + 18.09792, above 40 tons first at L = 17
  // (41.17); the allowable load QDN would have stopped at 15 ft, and with
  // factors of safety of 0 (no reduction) at the first row.
  for (double fs : {2.5, 0.0}) {
    SCOPED_TRACE("factors of safety " + std::to_string(fs));
    RunContext lrfd = ctx;
    lrfd.run.IDESGN = 1;
    lrfd.run.ILRFD = 1;
    lrfd.run.FST = lrfd.run.FSB = fs;
    lrfd.run.P = 40.0;
    lrfd.layers.lrfdSide[2] = 0.36;
    lrfd.layers.lrfdTip[2] = 0.32;
    computeCapacity(lrfd);
    EXPECT_EQ(lrfd.resultCode, 0);
    ASSERT_EQ(lrfd.results.size(), 1u);
    ASSERT_EQ(lrfd.results[0].rows.size(), 17u);
    EXPECT_NEAR(lrfd.results[0].rows.back().lrfdQU, 1.357344 * 17 + 18.09792, 1e-9);
    EXPECT_DOUBLE_EQ(lrfd.diameter.settlementLength, 17.0);
  }
}

TEST_F(ClayProject, UpliftReplacesBaseByShaftWeight) {
  // Uplift: f = 0.4 * 0.7 = 0.28 tsf, QS(10) = 9.426 * 0.28 * 10 = 26.393;
  // WT = 2.6183 * 27 * 150 / 2000 = 5.3021 (water table below the tip); FSB = 1.
  ctx.run.loading = 2;
  computeCapacity(ctx);
  ASSERT_EQ(ctx.results.size(), 1u);
  const CapacityValues& r = ctx.results[0].rows[9];
  EXPECT_NEAR(r.QS, 26.3928, 1e-9);
  EXPECT_NEAR(r.QB, 5.302125, 1e-9);
  EXPECT_NEAR(r.QBD, 26.3928 + 5.302125, 1e-9);
  EXPECT_NEAR(r.QDN, 26.3928 / 2.5 + 5.302125, 1e-9);
  EXPECT_DOUBLE_EQ(ctx.run.FSB, 1.0);
  // Water table at 4 ft: buoyancy 0.0312 * (10 - 4) * 9 * 0.7854 = 1.3233 tons.
  RunContext wet = ctx;
  wet.results.clear();
  wet.run.WTD = 4.0;
  setGeometry(wet, 3.0);
  EXPECT_NEAR(capacityRow(wet, 10).QB, 5.302125 - 0.0312 * 6 * 9 * 0.7854, 1e-9);
}

TEST_F(ClayProject, LrfdColumnsUseTheLayerFactors) {
  // LRFD QS = 37.704 * 0.45 = 16.967; LRFD QB = 56.556 * 0.4 = 22.622; sum 39.589.
  ctx.run.ILRFD = 1;
  computeCapacity(ctx);
  EXPECT_NE(report.str().find("     10.0     2.62    37.70    56.56    94.26    16.97    22.62     39.59\n"),
            std::string::npos);
}

TEST_F(ClayProject, SiRowsAreConvertedForPrinting) {
  // An SI project computes in feet and tons and prints metres and kN: the
  // row of 10 ft is 3.048 m, 2.0021 m3, QS 37.704 / 0.1124 = 335.44 kN.
  ctx.run.si = true;
  ctx.run.unitSystem = 2;
  ctx.run.outputIncrement = 1.0;
  computeCapacity(ctx);
  ASSERT_EQ(ctx.results.size(), 1u);
  const CapacityValues& r = ctx.results[0].rows[9];
  EXPECT_NEAR(r.LENGTH, 3.04804, 1e-5);
  EXPECT_NEAR(r.VOLUME, 2.618333 / 1.3078, 1e-6);
  EXPECT_NEAR(r.QS, 335.4448, 1e-4);
  EXPECT_NEAR(r.QUV, 36.0 / (0.1124 / 1.3078), 1e-9);
  // The SI increment rows at 1, 2 and 3 m, up to the proposed 10 ft = 3.048 m:
  // 3 m lies between the rows of 9 ft (2.7432 m, 301.90 kN) and 10 ft (335.44 kN):
  // QS = 301.90 + 33.54 * 0.8424 = 330.16 kN, volume 1.971 m3.
  EXPECT_NE(report.str().find("\n      3.0      2.0    330.2"), std::string::npos);
}

TEST(IncrementTable, InterpolatesBetweenStoredRows) {
  RunContext ctx;
  ctx.run.IDESGN = 2;
  ctx.run.DGH = 4.0;
  ctx.run.outputIncrement = 1.5;
  CapacityRow a, b, c;
  a.LENGTH = 2, a.QS = 10, a.QU = 30, a.VOLUME = 1;
  b.LENGTH = 3, b.QS = 20, b.QU = 50, b.VOLUME = 2;
  c.LENGTH = 4, c.QS = 40, c.QU = 70, c.VOLUME = 3;
  ctx.diameter.rows = {a, b, c};
  const std::vector<CapacityRow> got = incrementRows(ctx, 4.0);
  // Lj = 1.5 before the first row: from the origin, half way to the row of 2 ft scaled by 1.5/2.
  // Lj = 3.0 exact; Lj = 4.5 beyond the final length: skipped.
  ASSERT_EQ(got.size(), 2u);
  EXPECT_DOUBLE_EQ(got[0].LENGTH, 1.5);
  EXPECT_DOUBLE_EQ(got[0].QS, 7.5);
  EXPECT_DOUBLE_EQ(got[1].QS, 20.0);
  ctx.run.outputIncrement = 0.5;
  const std::vector<CapacityRow> halves = incrementRows(ctx, 4.0);
  ASSERT_EQ(halves.size(), 8u);
  EXPECT_DOUBLE_EQ(halves[6].LENGTH, 3.5);
  EXPECT_DOUBLE_EQ(halves[6].QS, 30.0);
  EXPECT_DOUBLE_EQ(halves[6].QU, 60.0);
}

TEST(IncrementTable, FirstRowWithoutSideResistanceIsHalved) {
  RunContext ctx;
  ctx.run.IDESGN = 2;
  ctx.run.DGH = 10.0;
  ctx.run.outputIncrement = 1.0;
  CapacityRow a;
  a.LENGTH = 2, a.QS = 0, a.QB = 8, a.QU = 8, a.VOLUME = 1;
  ctx.diameter.rows = {a};
  const std::vector<CapacityRow> got = incrementRows(ctx, 2.0);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_DOUBLE_EQ(got[0].QB, 4.0);
  EXPECT_DOUBLE_EQ(got[0].VOLUME, 0.5);  // Lj * V1 / L1
  EXPECT_DOUBLE_EQ(got[1].QB, 8.0);
}

TEST_F(ClayProject, ProfileTooShortForTheBaseWindow) {
  // A 5-ft profile under a 3-ft shaft: L2 = 5 - 6 - 0 - 1 < L1; no row. The
  // run stops with code 5 instead of reporting a shaft of no length.
  ctx.layers.DEPTH[2] = ctx.layers.depthRead[2] = 5.0;
  computeCapacity(ctx);
  EXPECT_EQ(ctx.resultCode, kResultInvalidShaft);
  const std::string increase =
      "\n       INCREASE THE SOIL DEPTH TO GIVE ENOUGH LENGTH FOR\n"
      "       COMPUTING THE BASE RESISTANCE- AT LEAST TWO DIAMETER\n";
  EXPECT_EQ(notes.str().substr(0, increase.size()), increase);
  EXPECT_NE(notes.str().find(
                "THE IGNORED PORTIONS. NO SHAFT LENGTH OF STEM DIAMETER  3.00 FT\nGIVES A CAPACITY ROW."),
            std::string::npos)
      << notes.str();
  EXPECT_TRUE(ctx.results.empty());
  EXPECT_EQ(report.str().find("MOST EFFICIENT SHAFT"), std::string::npos);
}

TEST_F(ClayProject, MostEfficientShaftOfTheSeries) {
  // Two diameters, 3 and 3.5 ft, both stopping at 10 ft: the 3-ft shaft has the
  // greater QU/VOLUME (36.00; the 3.5-ft shaft has less base per volume).
  ctx.run.DIALIM = 3.5;
  computeCapacity(ctx);
  ASSERT_EQ(ctx.results.size(), 2u);
  EXPECT_LT(ctx.results[1].rows.back().QUV, 36.0);
  EXPECT_NE(report.str().find(
                "\n\n\n THE MOST EFFICIENT SHAFT FOR THIS SOIL PROFILE APPEARS TO BE THE FOLLOWING ONE:\n\n"
                "  DIAMETER OF STEM       = 3.00 FT.\n\n"
                "  DIAMETER OF BASE       = 3.00 FT.\n\n"
                "  ESTIMATED SHAFT LENGTH =  10. FT.\n\n"
                "  VOLUME OF CONCRETE     =   2.62 CU.YDS.\n\n"
                "  ULTIMATE LOAD CAPACITY =     94.26 TONS\n\n"
                "  QU/VOLUME OF CONCRETE  =  36.00 TONS/CU.YD.\n"),
            std::string::npos);
}

TEST_F(ClayProject, ShaftDataThatCannotFormAShaftIsRefused) {
  const struct {
    double RATIO, BELANG, DSTART;
    const char* message;
  } cases[] = {
      {2.0, 0.0, 3.0, "THE ANGLE OF THE BELL MUST LIE BETWEEN 0 AND 90 DEGREES"},
      {2.0, 90.0, 3.0, "THE ANGLE OF THE BELL MUST LIE BETWEEN 0 AND 90 DEGREES"},
      {-2.0, 30.0, 3.0, "THE RATIO OF BASE TO STEM DIAMETER MUST NOT BE NEGATIVE"},
      {0.0, 0.0, 0.0, "THE SMALLEST DIAMETER OF THE SHAFT MUST BE GREATER THAN ZERO"},
      {0.0, 0.0, 1e9, "THE BASE DIAMETER OF THE SHAFT MUST NOT EXCEED 1000 FT"},
      {500.0, 30.0, 3.0, "THE BASE DIAMETER OF THE SHAFT MUST NOT EXCEED 1000 FT"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    RunContext run = ctx;
    std::ostringstream n;
    run.out = Streams{nullptr, nullptr, &n, nullptr};
    run.run.RATIO = c.RATIO;
    run.run.BELANG = c.BELANG;
    run.run.DSTART = run.run.DIALIM = c.DSTART;
    computeCapacity(run);
    EXPECT_EQ(run.resultCode, kResultInvalidShaft);
    EXPECT_EQ(n.str(),
              std::string("\n\n*********************ERROR**********************\n") + c.message + "\n\n\n");
    EXPECT_TRUE(run.results.empty());
  }
}

// Sand (phi 36) from 0 to 12 ft over type-7 rock to 40 ft, proposed length 20 ft.
RunContext sandOverRock(double dstart, double dialim) {
  RunContext ctx;
  RunValues& r = ctx.run;
  r.IDESGN = 2;
  r.DGH = 20.0;
  r.DSTART = dstart;
  r.DIALIM = dialim;
  r.WTD = 100.0;
  r.FST = 2.0;
  r.FSB = 2.0;
  LayerTable& L = ctx.layers;
  L.nLayers = 3;
  L.SOIL[2] = 1;
  L.DEPTH[2] = L.depthRead[2] = 12.0;
  L.GAMMA[2] = {120.0, 120.0};
  L.PHI[2] = {36.0, 36.0};
  L.coef[2] = {0.6, 0.6};
  L.selector[2] = 1;
  L.SOIL[3] = 7;
  L.top[3] = 12.0;
  L.DEPTH[3] = L.depthRead[3] = 40.0;
  L.QUR[3] = L.QUCON[3] = {200000.0, 200000.0};
  L.CS[3] = {1.0, 1.0};
  L.DISCT[3] = {0.01, 0.01};
  L.BDS[3] = {3.0, 3.0};
  for (int I : {2, 3}) L.TRANLM[I] = L.QMAX[I] = {1e10, 1e10};
  // The rock's unit base resistance fixed at 100 tsf, so that its QB does not
  // depend on the socket diameter, which grows with D / DSTART.
  L.QMAX[3] = {-200000.0, -200000.0};
  return ctx;
}

TEST(SoilRockMark, EachDiameterAveragesItsBaseAsIfAlone) {
  // Tips in the sand just above the rock average only soil values below them.
  // The mark starts afresh with each diameter, so the 3.5-ft shaft of a series
  // gets the base resistance it gets in a run of its own.
  RunContext series = sandOverRock(3.0, 3.5);
  computeCapacity(series);
  RunContext alone = sandOverRock(3.5, 3.5);
  computeCapacity(alone);
  ASSERT_EQ(series.results.size(), 2u);
  ASSERT_EQ(alone.results.size(), 1u);
  const std::vector<CapacityValues>& a = series.results[1].rows;
  const std::vector<CapacityValues>& b = alone.results[0].rows;
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    SCOPED_TRACE(a[i].LENGTH);
    EXPECT_DOUBLE_EQ(a[i].QB, b[i].QB);
  }
  // At L = 8 ft the window (9 .. 15 ft) reaches into the rock, but starts in sand:
  // it averages sand values only, far below the rock's QB.
  EXPECT_LT(a[7].QB, 100.0);
}

TEST_F(ClayProject, AbsurdProfileDepthIsRefused) {
  // A layer bottom of 1e12 ft (a slip of the exponent) would size the per-foot
  // store beyond any memory: the run stops with a message instead.
  ctx.layers.DEPTH[2] = ctx.layers.depthRead[2] = 1e12;
  computeCapacity(ctx);
  EXPECT_EQ(ctx.resultCode, kResultInvalidShaft);
  EXPECT_NE(notes.str().find("THE SOIL PROFILE AND THE SHAFT MUST END ABOVE A DEPTH OF 20000 FT\n"),
            std::string::npos);
  EXPECT_TRUE(ctx.results.empty());
}

TEST_F(ClayProject, OutputIncrementOfZeroOrTooSmall) {
  // An increment of 0 asks for no table at output increments: the rows and
  // results stay, the report says why the table is missing, and the run
  // notes hold no error (the run is a success, not one with warnings). A
  // negative step, or one giving more than 100000 rows (1e-9 ft over this
  // profile), cannot be honoured: the project is refused with code 12 before
  // a capacity row is computed, the value named in report and notes.
  const struct {
    double delta;
    int code;
    size_t results;
    const char* reportLine;  // expected in the report
    const char* notesLine;   // expected in the run notes ("": no error there)
  } cases[] = {
      {0.0, 0, 1, "     THE OUTPUT INCREMENT IS 0: NO TABLE AT OUTPUT INCREMENTS.\n", ""},
      {-5.0, kResultBadInput, 0, "THE OUTPUT INCREMENT -5 FT IS REFUSED:\n",
       "IT MUST BE 0 (NO TABLE AT OUTPUT INCREMENTS) OR POSITIVE.\n"},
      {1e-9, kResultBadInput, 0, "THE OUTPUT INCREMENT 1e-09 FT IS REFUSED:\n",
       "THE TABLE AT OUTPUT INCREMENTS WOULD HOLD MORE THAN 100000 ROWS.\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.delta);
    RunContext run = ctx;
    std::ostringstream r, n;
    run.out = Streams{&r, nullptr, &n, nullptr};
    run.run.outputIncrement = c.delta;
    computeCapacity(run);
    EXPECT_EQ(run.resultCode, c.code);
    ASSERT_EQ(run.results.size(), c.results);
    if (c.results > 0) {
      EXPECT_EQ(run.results[0].rows.size(), 10u);
    }
    EXPECT_NE(r.str().find(c.reportLine), std::string::npos) << r.str();
    if (*c.notesLine == '\0')
      EXPECT_EQ(n.str().find("ERROR"), std::string::npos) << n.str();
    else
      EXPECT_NE(n.str().find(c.notesLine), std::string::npos) << n.str();
    EXPECT_EQ(r.str().find(kRow10), std::string::npos);
  }
}

TEST(HandCheckedProject, ReportShowsTheHandCalculatedRows) {
  // The clay project above as a project file: one clay layer 0 to 30 ft with
  // CU 2000 psf, alpha 0.4 and Nc 8 given, a straight 3-ft shaft, proposed
  // length 10 ft, output every 5 ft, FST 2.5, FSB 3, water table at 100 ft.
  const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                    ("vardo_capacity_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::filesystem::path project = dir / "hand.vrd";
  {
    std::ofstream out(project, std::ios::binary);
    out << "Hand check: one clay layer\r\n1 \r\n2 1 1 5 1 2\r\n3 0 0 0 0 0 3600000\r\n"
           "1 100 10 2.5 3\r\n2 30 \r\n8 120 0.0 2000 0 0 0 1 1 \r\n8 120 0.0 2000 0 0 0 1 1 \r\n"
           "0.4 0.4\r\n";
  }
  RunContext ctx;
  const int code = runInto(filesBeside(project), ctx);
  std::ifstream in(dir / "hand.vro", std::ios::binary);
  const std::string report((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::filesystem::remove_all(dir);
  EXPECT_EQ(code, 0);
  EXPECT_NE(report.find(std::string(kRow5) + "\n" + kRow10 + "\n"), std::string::npos);
}

// The clay under a belled shaft: RATIO 2, bell angle 30 degrees, BS 1 ft.
// D 3, DB 6, t 0.25, Hb = 3 / (2 tan(30 / 57.29)) + 0.25 = 2.8478 ft;
// Ab = 3.142 * 36 / 4 = 28.278 ft2, Vu = 1.8489 yd3, n = int(12) = 12.
// A slice of bottom depth z ends a shaft of length z + 1 + 2.8478, index z + 4,
// so the walk of z = 1 .. 30 fills the indices 5 .. 34:
//   L1 = int(1 + 0 + 2.8478 rounded = 4) + 1 = 5,
//   L2 = 34 - 12 - int(3.8478) - 1 = 18.
// Row L: QS = 3.7704 (L - 4) (9.426 ft * 0.4 tsf per foot of clay above the
// base); QB = 8 tsf * 28.278 = 226.224 tons (DB 6 <= 6.25 ft: no large-base
// reduction; the same at every slice, so the window average too);
// V = (L - 2.8478) * 7.0695 / 27 + 1.8489.
//   L 5:  V 2.41, QS  3.77, QU 229.99, QBD  79.18, QDN 76.92, QU/V 95.34
//   L 6:  V 2.67, QS  7.54, QU 233.76, QBD  82.95, QDN 78.42, QU/V 87.41
//   L 9:  V 3.46, QS 18.85, QU 245.08, QBD  94.26, QDN 82.95, QU/V 70.84
//   L 18: V 5.82, QS 52.79, QU 279.01, QBD 128.19, QDN 96.52, QU/V 47.97
struct BelledClay : ClayProject {
  BelledClay() {
    ctx.run.RATIO = 2.0;
    ctx.run.BELANG = 30.0;
    ctx.run.BS = 1.0;
  }
};

const char* const kBelled5 = "      5.0     2.41     3.77   226.22   229.99    79.18    76.92     95.34\n";
const char* const kBelled6 = "      6.0     2.67     7.54   226.22   233.76    82.95    78.42     87.41\n";
const char* const kBelled9 = "      9.0     3.46    18.85   226.22   245.08    94.26    82.95     70.84\n";
const char* const kBelled18 = "     18.0     5.82    52.79   226.22   279.01   128.19    96.52     47.97\n";

TEST_F(BelledClay, PerFootTableRunsFromAboveTheBellToTwoBaseDiametersAboveTheProfileEnd) {
  ctx.run.IDESGN = 1;
  ctx.run.P = 1e6;  // never reached: the whole per-foot table is printed
  computeCapacity(ctx);
  const std::string r = report.str();
  EXPECT_NE(r.find(std::string("\n") + kBelled5), std::string::npos);
  EXPECT_NE(r.find(std::string("\n") + kBelled18), std::string::npos);
  EXPECT_EQ(r.find("\n      4.0 "), std::string::npos);
  EXPECT_EQ(r.find("\n     19.0 "), std::string::npos);
}

TEST_F(BelledClay, IncrementTableStartsBelowTheBell) {
  // Increment 3 ft up to the proposed 10 ft: Lj = 3, 6, 9 (12 is beyond the
  // final length). 3 ft is not below BS + TOPLEN + Hb = 3.848 ft and is left
  // out; 6 and 9 ft are stored rows.
  ctx.run.outputIncrement = 3.0;
  computeCapacity(ctx);
  const std::string r = report.str();
  EXPECT_NE(r.find(std::string(kBelled6) + kBelled9), std::string::npos);
  EXPECT_EQ(r.find("\n      3.0 "), std::string::npos);
}

}  // namespace
}  // namespace vardo::engine
