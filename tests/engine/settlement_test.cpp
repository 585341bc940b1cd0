// Tests of the load-settlement dispatch and the normalized load-transfer
// curve analysis: curve placement and peak resistance, the curve families,
// curve lookup, the tip-movement series, the segment iteration, the report
// tables, the side file and the two out-of-range stops.
#include "engine/settlement.h"
#include "engine/fortran_io.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "tests/support/shaped_curves.h"

namespace vardo::engine {
namespace {

using namespace loadtransfer;

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A temporary folder removed at the end of a test.
class TempDir {
 public:
  TempDir() {
    path_ = std::filesystem::temp_directory_path() /
            ("vardo_settlement_" + std::to_string(::getpid()) +
             "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempDir() { std::filesystem::remove_all(path_); }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// A straight shaft of 2 ft diameter and 20 ft length in one clay layer
// (layer entry 2, entry 1 being the dummy layer at the surface), whose walk
// recorded the layer from its first slice at 1 ft to its last slice at 30 ft
// with a unit side resistance of 0.72 tsf (10 psi) throughout; 20 capacity
// rows of 1 ft to 20 ft; base resistance 10 tons; Ec 3,000,000 psi.
struct OneClayLayer {
  RunContext ctx;
  std::ostringstream report, notes;

  explicit OneClayLayer(int soil = 2) {
    ctx.run.unitSystem = 1;
    ctx.run.ECinput = 3.0e6;
    ctx.run.BS = 0.0;
    ctx.layers.nLayers = 2;
    ctx.layers.SOIL[2] = soil;
    LayerTransfer& lt = ctx.diameter.transfer[2];
    lt.reached = true;
    lt.soil = soil;
    lt.firstDepth = 1.0;
    lt.lastDepth = 30.0;
    lt.firstF = 0.72;
    lt.lastF = 0.72;
    ctx.diameter.D = 2.0;
    ctx.diameter.DB = 2.0;
    ctx.diameter.tipLayer = 2;
    ctx.diameter.settlementLength = 20.0;
    ctx.diameter.tipQb = 10.0;
    for (int L = 1; L <= 20; ++L) {
      CapacityRow r;
      r.LENGTH = L;
      r.f = 0.72;
      ctx.diameter.rows.push_back(r);
    }
    ctx.out.report = &report;
    ctx.out.notes = &notes;
  }
};

// Returns one cohesive trend t-z curve at the ground surface with the peak
// fmax (psi), shaped for the stem diameter D (in).
TzCurveSet surfaceClayCurve(double fmax, double D) {
  TzCurveSet set;
  set.count = 1;
  set.curve[0].depth = 0.0;
  set.curve[0].soil = 2;
  set.curve[0].fmax = fmax;
  shapeCurves(1, D, set);
  return set;
}

// --- tip-movement series --------------------------------------------------

TEST(TipMovementSeries, SmallShaftRaisesEachOfTheLastThreeByAQuarter) {
  // D = 12 in: 0.01 D = 0.12 < 0.5, so w13 = 1.25 * 0.5 = 0.625; 0.025 D = 0.3
  // < 0.625, so w14 = 0.78125; 0.05 D = 0.6 < 0.78125, so w15 = 0.9765625.
  const auto w = tipMovementSeries(12.0);
  const std::array<double, 15> expected = {0.00001, 0.00005, 0.0001, 0.005, 0.0075,
                                           0.01,    0.025,   0.05,   0.075, 0.1,
                                           0.25,    0.5,     0.625,  0.78125, 0.9765625};
  for (int i = 0; i < 15; ++i) EXPECT_DOUBLE_EQ(w[i], expected[i]) << "movement " << i + 1;
}

TEST(TipMovementSeries, TheRuleComparesWithTheRaisedPredecessor) {
  struct Case {
    double D, w13, w14, w15;
  };
  const Case cases[] = {
      // 24 in: 0.24 -> 0.625; 0.6 < 0.625 -> 0.78125; 1.2 stays.
      {24.0, 0.625, 0.78125, 1.2},
      // 40 in: 0.4 -> 0.625; 1.0 and 2.0 stay.
      {40.0, 0.625, 1.0, 2.0},
      // 60 in: 0.6 is above 0.5 and stays, as do 1.5 and 3.0.
      {60.0, 0.6, 1.5, 3.0},
      // 120 in: 1.2, 3.0, 6.0, none raised.
      {120.0, 1.2, 3.0, 6.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("D = " + std::to_string(c.D));
    const auto w = tipMovementSeries(c.D);
    EXPECT_DOUBLE_EQ(w[12], c.w13);
    EXPECT_DOUBLE_EQ(w[13], c.w14);
    EXPECT_DOUBLE_EQ(w[14], c.w15);
  }
}

// --- layer table, curve placement, peak resistance -------------------------

TEST(TransferLayers, LayersAreMadeContiguousAndAtLeastATenthOfAnInchThick) {
  RunContext ctx;
  ctx.layers.nLayers = 5;
  auto& t = ctx.diameter.transfer;
  // Layer 2: slices 1..10 ft; layer 3 not reached (skipped above TOPLEN in
  // the walk); layer 4: first slice 11 ft, last 15 ft; layer 5: one slice.
  t[2] = {true, 2, 1.0, 0.5, 0, 10, 0, 10.0, 0.6, 0};
  t[4] = {true, 1, 11.0, 0.36, 0, 15, 0, 15.0, 0.72, 0};
  t[5] = {true, 3, 16.0, 1.44, 0, 16, 0, 16.0, 1.44, 0};
  const TransferLayers layers = buildTransferLayers(ctx);
  ASSERT_EQ(layers.count, 3);
  EXPECT_EQ(layers.soil[0], 2);
  EXPECT_EQ(layers.soil[1], 1);
  EXPECT_EQ(layers.soil[2], 3);
  // Tops: 12 in, then the bottoms above (120 in, 180 in); the last layer's
  // slice range is empty (192 in top and bottom), pulled up to 180 in, so
  // its recorded bottom (192 in) stays.
  const std::array<double, 6> depth = {12.0, 120.0, 120.0, 180.0, 180.0, 192.0};
  for (int e = 0; e < 6; ++e) EXPECT_DOUBLE_EQ(layers.depth[e], depth[e]) << "entry " << e;
  // 0.5 tsf = 0.5 * 2000 / 144 psi = 6.9444 psi.
  EXPECT_NEAR(layers.f[0], 6.944444, 1e-6);
  EXPECT_NEAR(layers.f[3], 10.0, 1e-12);
}

TEST(TransferLayers, AnEmptyLayerGetsATenthOfAnInch) {
  RunContext ctx;
  ctx.layers.nLayers = 3;
  ctx.diameter.transfer[2] = {true, 2, 1.0, 0.5, 0, 10, 0, 10.0, 0.6, 0};
  // Recorded bottom above the contiguous top: bottom becomes top + 0.1 in.
  ctx.diameter.transfer[3] = {true, 2, 11.0, 0.5, 0, 5, 0, 5.0, 0.6, 0};
  const TransferLayers layers = buildTransferLayers(ctx);
  ASSERT_EQ(layers.count, 2);
  EXPECT_DOUBLE_EQ(layers.depth[2], 120.0);
  EXPECT_DOUBLE_EQ(layers.depth[3], 120.1);
}

TEST(CurvePlacement, FiveCurvesPerLayerWithTheTopCurveAFootIntoDeeperLayers) {
  TransferLayers layers;
  layers.count = 2;
  layers.soil = {1, 2};
  layers.depth[0] = 12.0;
  layers.depth[1] = 120.0;
  layers.depth[2] = 120.0;
  layers.depth[3] = 240.0;
  TzCurveSet set;
  placeCurves(layers, set);
  ASSERT_EQ(set.count, 10);
  // Layer 1 (t 12, b 120): d1 = 12, d3 = 66, d2 = (12 + 66)/2 = 39,
  // d5 = 119.99, d4 = (66 + 119.99)/2 = 92.995.
  // Layer 2 (t 120, b 240): d1 = 132.01, d3 = 180, d2 = (120 + 180)/2 = 150
  // (from the unshifted top), d5 = 239.99, d4 = 209.995.
  const double expected[] = {12, 39, 66, 92.995, 119.99, 132.01, 150, 180, 209.995, 239.99};
  for (int j = 0; j < 10; ++j) {
    EXPECT_NEAR(set.curve[j].depth, expected[j], 1e-9) << "curve " << j + 1;
    EXPECT_EQ(set.curve[j].soil, j < 5 ? 1 : 2);
  }
}

TEST(PeakResistance, CapacityRowsFromZeroAtTheSurfaceAndTheLayerTableForTheLastCurve) {
  TransferLayers layers;
  layers.count = 1;
  layers.soil = {2};
  layers.depth[0] = 12.0;
  layers.depth[1] = 120.0;
  layers.f[0] = 4.0;
  layers.f[1] = 8.0;
  StrengthRows rows;
  rows.depth = {24.0, 48.0};
  rows.f = {6.0, 9.0};
  TzCurveSet set;
  placeCurves(layers, set);  // 12, 39, 66, 92.995, 119.99
  double bad = -1.0;
  ASSERT_EQ(setPeakResistance(layers, rows, set, bad), 0);
  // 12 in: between (0, 0) and (24, 6): 3 psi.
  EXPECT_NEAR(set.curve[0].fmax, 3.0, 1e-12);
  // 39 in: between (24, 6) and (48, 9): 6 + 3 * 15/24 = 7.875 psi.
  EXPECT_NEAR(set.curve[1].fmax, 7.875, 1e-12);
  // 66 and 92.995 in lie below the last row: its 9 psi holds.
  EXPECT_NEAR(set.curve[2].fmax, 9.0, 1e-12);
  EXPECT_NEAR(set.curve[3].fmax, 9.0, 1e-12);
  // The last curve (119.99 in) reads the layer table: 4 + 4 * 107.99/108.
  EXPECT_NEAR(set.curve[4].fmax, 4.0 + 4.0 * 107.99 / 108.0, 1e-12);
}

TEST(PeakResistance, ACurveATenthOfAnInchBelowTheLayerTableStopsWithError2) {
  // A one-slice second layer: top 120, bottom 120.1 in; its top curve lies
  // at 132.01 in, 11.91 in below the last entry.
  TransferLayers layers;
  layers.count = 2;
  layers.depth = {12.0, 120.0, 120.0, 120.1};
  TzCurveSet set;
  placeCurves(layers, set);
  StrengthRows rows;
  double bad = 0.0;
  EXPECT_EQ(setPeakResistance(layers, rows, set, bad), 2);
  EXPECT_NEAR(bad, 132.01, 1e-9);
}

// --- curve families ---------------------------------------------------------
// The chart values themselves are checked by their properties and by points
// worked out by hand (load_transfer_charts_test.cpp); here, which soil code
// reads which family, and how a curve scales with diameter and peak.

constexpr int kCohesionless = 1;  // sand: the cohesionless family
constexpr int kCohesive = 2;      // clay: the cohesive family

struct FamilyCase {
  int soil;
  int mode;
  int family;       // the code whose family it reads: kCohesionless or kCohesive
  double lastMove;  // movement factor of point 10 (times D)
};

class SideFamily : public ::testing::TestWithParam<FamilyCase> {};

TEST_P(SideFamily, PointsAreMovementFactorTimesDiameterAndRatioTimesPeak) {
  const FamilyCase& c = GetParam();
  const TzCurve curve = shapedSideCurve(c.soil, c.mode, 30.0, 20.0);
  const TzCurve unit = shapedSideCurve(c.family, c.mode, 1.0, 1.0);
  ASSERT_EQ(curve.points, 10);
  // Both families share their first nine movement factors and differ at the
  // last: 0.1 D for cohesionless soil, 0.02 D for cohesive.
  const double move[] = {0, 0.001, 0.002, 0.003, 0.005, 0.006, 0.008, 0.012, 0.016};
  for (int p = 0; p < 9; ++p) EXPECT_NEAR(curve.move[p], move[p] * 30.0, 1e-12) << "point " << p + 1;
  EXPECT_NEAR(curve.move[9], c.lastMove * 30.0, 1e-12);
  for (int p = 0; p < 10; ++p) {
    EXPECT_NEAR(curve.t[p], unit.t[p] * 20.0, 1e-12) << "point " << p + 1;
  }
}

// Only sand uses the cohesionless side family; every other code, gravelly
// sand and gravel included, the cohesive one.
INSTANTIATE_TEST_SUITE_P(
    Codes, SideFamily,
    ::testing::Values(FamilyCase{1, 1, kCohesionless, 0.1}, FamilyCase{1, 2, kCohesionless, 0.1},
                      FamilyCase{1, 3, kCohesionless, 0.1}, FamilyCase{2, 1, kCohesive, 0.02},
                      FamilyCase{2, 2, kCohesive, 0.02}, FamilyCase{2, 3, kCohesive, 0.02},
                      FamilyCase{3, 1, kCohesive, 0.02}, FamilyCase{7, 2, kCohesive, 0.02},
                      FamilyCase{8, 1, kCohesive, 0.02}, FamilyCase{8, 3, kCohesive, 0.02},
                      FamilyCase{9, 2, kCohesive, 0.02}));

// The family cases above tell the families apart: they differ from the
// first point past rest on, in every mode.
TEST(FamilyChoice, SandAndClaySideCurvesDifferFromTheFirstStep) {
  for (int mode = 1; mode <= 3; ++mode) {
    EXPECT_NE(shapedSideCurve(kCohesionless, mode, 1.0, 1.0).t[1],
              shapedSideCurve(kCohesive, mode, 1.0, 1.0).t[1])
        << "mode " << mode;
  }
}

struct TipCase {
  int soil;
  int mode;
  int family;  // the code whose family it reads: kCohesionless or kCohesive
};

class TipFamily : public ::testing::TestWithParam<TipCase> {};

TEST_P(TipFamily, PointsAreMovementFactorTimesBaseAndRatioTimesQb) {
  const TipCase& c = GetParam();
  const TipCurve tip = buildTipCurve(c.soil, c.mode, 40.0, 1000.0);
  const TipCurve unit = buildTipCurve(c.family, c.mode, 1.0, 1.0);
  const double move[] = {0, 0.005, 0.01, 0.015, 0.025, 0.03, 0.04, 0.05, 0.07, 0.1};
  for (int p = 0; p < 10; ++p) {
    EXPECT_NEAR(tip.move[p], move[p] * 40.0, 1e-12) << "point " << p + 1;
    EXPECT_NEAR(tip.load[p], unit.load[p] * 1000.0, 1e-9) << "point " << p + 1;
  }
}

// Sand, gravelly sand and gravel tips use the cohesionless family; clay and
// shale the cohesive one.
INSTANTIATE_TEST_SUITE_P(
    Codes, TipFamily,
    ::testing::Values(TipCase{1, 1, kCohesionless}, TipCase{1, 2, kCohesionless},
                      TipCase{1, 3, kCohesionless}, TipCase{8, 1, kCohesionless},
                      TipCase{9, 3, kCohesionless}, TipCase{2, 1, kCohesive},
                      TipCase{2, 2, kCohesive}, TipCase{2, 3, kCohesive},
                      TipCase{3, 2, kCohesive}));

TEST(FamilyChoice, SandAndClayTipCurvesDifferFromTheFirstStep) {
  for (int mode = 1; mode <= 3; ++mode) {
    EXPECT_NE(buildTipCurve(kCohesionless, mode, 1.0, 1.0).load[1],
              buildTipCurve(kCohesive, mode, 1.0, 1.0).load[1])
        << "mode " << mode;
  }
}

// --- curve lookup -------------------------------------------------------------

TEST(CurveLookup, SideCurveInterpolatesAndHoldsItsLastValue) {
  const TzCurveSet set = surfaceClayCurve(10.0, 100.0);  // 0, 0.1, 0.2, 0.3, 0.5, ... 2.0 in
  const TzCurve& c = set.curve[0];
  EXPECT_DOUBLE_EQ(readSideCurve(c, 0.0), 0.0);
  EXPECT_NEAR(readSideCurve(c, 0.05), 2.55, 1e-12);   // half of 5.1
  EXPECT_NEAR(readSideCurve(c, 0.2), 7.2, 1e-12);     // on point 3
  EXPECT_NEAR(readSideCurve(c, 0.4), 9.125, 1e-12);   // (9 + 9.25)/2
  EXPECT_NEAR(readSideCurve(c, 2.0), 8.35, 1e-12);    // point 10
  EXPECT_NEAR(readSideCurve(c, 50.0), 8.35, 1e-12);   // beyond: held
}

TEST(CurveLookup, TipCurveHoldsItsLastValueBeyondTheChart) {
  const TipCurve tip = buildTipCurve(1, 1, 12.0, 20000.0);  // last point 1.2 in, 29200 lb
  EXPECT_NEAR(readTipCurve(tip, 0.03), 0.175 * 20000.0 / 2.0, 1e-9);
  EXPECT_NEAR(readTipCurve(tip, 1.2), 29200.0, 1e-9);
  EXPECT_NEAR(readTipCurve(tip, 3.0), 29200.0, 1e-9);
}

TEST(CurveLookup, DepthInterpolationBetweenBracketingCurvesAndNothingAboveTheFirst) {
  TzCurveSet set;
  set.count = 2;
  set.curve[0].depth = 12.0;
  set.curve[0].soil = 2;
  set.curve[0].fmax = 10.0;
  set.curve[1].depth = 36.0;
  set.curve[1].soil = 2;
  set.curve[1].fmax = 20.0;
  shapeCurves(1, 100.0, set);
  // At w = 2.0 in the curves read 8.35 and 16.7 psi.
  EXPECT_DOUBLE_EQ(sideResistanceAt(set, 6.0, 2.0), 0.0);             // above the first curve
  EXPECT_NEAR(sideResistanceAt(set, 12.0, 2.0), 8.35, 1e-12);         // on curve 1
  EXPECT_NEAR(sideResistanceAt(set, 18.0, 2.0), 8.35 + 8.35 / 4, 1e-12);  // a quarter down
  EXPECT_NEAR(sideResistanceAt(set, 36.0, 2.0), 16.7, 1e-12);         // on curve 2
  EXPECT_NEAR(sideResistanceAt(set, 100.0, 2.0), 16.7, 1e-12);        // below the last
}

TEST(Stiffness, BelledShaftGrowsLinearlyFromStemToBase) {
  // D 24 in, Db 48 in, Ec 1000 psi: AEstem = 0.7854 * 576 * 1000 = 452390.4 lb,
  // AEbase = 0.7854 * 2304 * 1000 = 1809561.6 lb; L 240 in, Lx 30 in.
  const ShaftStiffness s = buildStiffness(240.0, 30.0, 24.0, 48.0, 1000.0);
  EXPECT_NEAR(stiffnessAt(s, 100.0), 452390.4, 1e-6);
  EXPECT_NEAR(stiffnessAt(s, 210.0), 452390.4, 1e-6);
  EXPECT_NEAR(stiffnessAt(s, 225.0), (452390.4 + 1809561.6) / 2.0, 1e-6);
  EXPECT_NEAR(stiffnessAt(s, 240.0), 1809561.6, 1e-6);
}

// --- the segment iteration ---------------------------------------------------

TEST(CarryToTop, WithoutSideResistanceTheTopMovesByTheElasticShorteningAlone) {
  // Straight shaft, L 240 in, D 24 in, Ec 3e6 psi, 8 segments, every curve 0.
  TzCurveSet set;
  set.count = 1;
  set.curve[0].depth = 0.0;
  shapeCurves(1, 24.0, set);
  const TipCurve tip = buildTipCurve(2, 1, 24.0, 100000.0);
  const ShaftStiffness s = buildStiffness(240.0, 0.0, 24.0, 24.0, 3.0e6);
  const PassShaft shaft{240.0, 24.0, 0.0, 8};
  for (double wt : tipMovementSeries(24.0)) {
    SCOPED_TRACE("wt = " + std::to_string(wt));
    const TopResult r = carryToTop(shaft, set, tip, s, wt);
    EXPECT_DOUBLE_EQ(r.topLoad, r.tipLoad);
    // L * P1 / AE, AE = 0.7854 * 576 * 3e6.
    EXPECT_NEAR(r.topMove - wt, 240.0 * r.tipLoad / (0.7854 * 576.0 * 3.0e6), 1e-12);
  }
}

TEST(CarryToTop, OneSegmentIteratedByHand) {
  // One segment: L = h = 120 in, D = 12 in, mid-depth z = 60 in. One cohesive
  // trend curve at the surface with fmax 10 psi, rising linearly to 5.1 psi
  // at 0.001 D = 0.012 in: t(w) = 425 w psi. Ec = 1e6 psi, so
  // AE = 0.7854 * 144 * 1e6 = 113097600 lb. Clay tip, B = 12 in, Qb = 1000 lb:
  // at wt = 0.005 in the tip curve reads 0.395 * 1000 * 0.005/0.06 = 32.9167 lb.
  //
  // dP = h pi D t = 120 * 3.1416 * 12 * 425 w = 1922659.2 w lb, and the
  // mid-point movement wmid = wt + (h/2) (P1 + dP/4) / AE
  //   = 0.005 + 60 * 32.9167 / AE + 0.2550024 w = 0.0050174628 + 0.2550024 w.
  // Repetitions: w = 0.005 -> wmid 0.0062924628 (change 0.00129);
  //              w = 0.0062924628 -> 0.0066220408 (change 0.00033);
  //              w = 0.0066220408 -> 0.0067060832 (change 0.000084: settled).
  // The settled pass read the curve at w = 0.0066220408: t = 2.8143673 psi,
  // dP = 12731.9277 lb, top load = 12764.8443 lb, top movement
  // = 0.005 + 120 * (32.9167 + 6365.9638) / AE = 0.0117894072 in.
  const TzCurveSet set = surfaceClayCurve(10.0, 12.0);
  const TipCurve tip = buildTipCurve(2, 1, 12.0, 1000.0);
  const ShaftStiffness s = buildStiffness(120.0, 0.0, 12.0, 12.0, 1.0e6);
  const TopResult r = carryToTop(PassShaft{120.0, 12.0, 0.0, 1}, set, tip, s, 0.005);
  EXPECT_NEAR(r.tipLoad, 32.9166667, 1e-6);
  EXPECT_DOUBLE_EQ(r.tipMove, 0.005);
  EXPECT_NEAR(r.topLoad, 12764.8443, 1e-3);
  EXPECT_NEAR(r.topMove, 0.0117894072, 1e-9);
  EXPECT_EQ(r.cappedSegments, 0);
}

TEST(CarryToTop, SegmentsWithinTheBottomLengthCarryNoSideLoad) {
  // L 120 in, 4 segments of 30 in (mid-depths 105, 75, 45, 15 in), Lx 40 in:
  // only the segment at 105 in lies below L - Lx = 80 in. With a uniform side
  // curve the top load is the tip load plus three segments' side load.
  const TzCurveSet set = surfaceClayCurve(10.0, 12.0);
  const TipCurve tip = buildTipCurve(2, 1, 12.0, 1000.0);
  const ShaftStiffness s = buildStiffness(120.0, 40.0, 12.0, 12.0, 3.0e6);
  // At wt = 0.5 in every segment moves beyond 0.24 in, where t = 8.35 psi.
  const TopResult r = carryToTop(PassShaft{120.0, 12.0, 40.0, 4}, set, tip, s, 0.5);
  EXPECT_NEAR(r.topLoad - r.tipLoad, 3 * 30.0 * 3.1416 * 12.0 * 8.35, 1e-6);
  const TopResult all = carryToTop(PassShaft{120.0, 12.0, 0.0, 4}, set, tip, s, 0.5);
  EXPECT_NEAR(all.topLoad - all.tipLoad, 4 * 30.0 * 3.1416 * 12.0 * 8.35, 1e-6);
}

TEST(CarryToTop, AnUnsettledSegmentStopsAtTheCapWithItsLastEstimate) {
  // The hand-iterated segment above needs three readings of its side curve;
  // capped at two it stops with the second: read at w = 0.0062924628 in,
  // t = 2.6742967 psi, dP = 12098.2615 lb, top load 12131.1781 lb, top
  // movement 0.005 + 120 * (32.9167 + 6049.1307) / 113097600 = 0.0114532376 in.
  const TzCurveSet set = surfaceClayCurve(10.0, 12.0);
  const TipCurve tip = buildTipCurve(2, 1, 12.0, 1000.0);
  const ShaftStiffness s = buildStiffness(120.0, 0.0, 12.0, 12.0, 1.0e6);
  const PassShaft shaft{120.0, 12.0, 0.0, 1};
  const TopResult capped = carryToTop(shaft, set, tip, s, 0.005, 2);
  EXPECT_EQ(capped.cappedSegments, 1);
  EXPECT_EQ(capped.firstCapped, 2);
  EXPECT_NEAR(capped.topLoad, 12131.1781, 1e-3);
  EXPECT_NEAR(capped.topMove, 0.0114532376, 1e-9);
  // Three readings are enough: not capped.
  EXPECT_EQ(carryToTop(shaft, set, tip, s, 0.005, 3).cappedSegments, 0);
}

TEST(CarryToTop, WalksSideBySideGiveEachMovementsOwnResult) {
  // The fifteen tip movements of a pass go up the shaft together; each must
  // come out bit for bit as when carried alone, also where some walks settle
  // sooner than others or stop at the cap (a soft shaft, Ec 1e5 psi, capped
  // at two readings: ten of the fifteen movements need more somewhere).
  const TzCurveSet set = surfaceClayCurve(10.0, 12.0);
  const TipCurve tip = buildTipCurve(2, 1, 12.0, 1000.0);
  const ShaftStiffness s = buildStiffness(240.0, 20.0, 12.0, 18.0, 1.0e5);
  const PassSegments cut = cutSegments(PassShaft{240.0, 12.0, 20.0, 6}, set, s);
  const auto series = tipMovementSeries(12.0);
  for (int cap : {2, kMaxRepetitions}) {
    std::array<TopResult, kTipMovements> together;
    carryToTop(cut, tip, series, together, cap);
    int capped = 0;
    for (int i = 0; i < kTipMovements; ++i) {
      SCOPED_TRACE("cap " + std::to_string(cap) + ", wt = " + std::to_string(series[i]));
      const TopResult alone = carryToTop(cut, tip, series[i], cap);
      const TopResult& r = together[i];
      EXPECT_EQ(r.topLoad, alone.topLoad);
      EXPECT_EQ(r.topMove, alone.topMove);
      EXPECT_EQ(r.tipLoad, alone.tipLoad);
      EXPECT_EQ(r.tipMove, alone.tipMove);
      EXPECT_EQ(r.cappedSegments, alone.cappedSegments);
      EXPECT_EQ(r.firstCapped, alone.firstCapped);
      capped += r.cappedSegments > 0;
    }
    // The case is only worth its name when some walks are capped and some not.
    if (cap == 2) {
      EXPECT_GT(capped, 0);
      EXPECT_LT(capped, kTipMovements);
    } else {
      EXPECT_EQ(capped, 0);
    }
  }
}

// --- whole passes -------------------------------------------------------------

TEST(NormalizedCurves, ThreePassesFillThreeTablesAndPrintThreeSections) {
  OneClayLayer shaft;
  ASSERT_EQ(analyseSettlement(shaft.ctx), 0);
  EXPECT_EQ(shaft.ctx.resultCode, 0);
  EXPECT_EQ(shaft.ctx.settlementMode, 3);
  EXPECT_EQ(shaft.ctx.diameter.plotMode, 3);

  const auto lines = linesOf(shaft.report.str());
  // Three sections of 3 blank lines, heading, blank, caption, units, 15 rows.
  ASSERT_EQ(lines.size(), 3u * 22u);
  const char* headings[] = {"        RESULT FROM TREND (AVERAGED) LINE",
                            "        RESULT FROM UPPER-BOUND LINE",
                            "        RESULT FROM LOWER-BOUND LINE"};
  for (int p = 0; p < 3; ++p) {
    SCOPED_TRACE("pass " + std::to_string(p + 1));
    const int at = 22 * p;
    EXPECT_EQ(lines[at], "");
    EXPECT_EQ(lines[at + 1], "");
    EXPECT_EQ(lines[at + 2], "");
    EXPECT_EQ(lines[at + 3], headings[p]);
    EXPECT_EQ(lines[at + 4], "");
    EXPECT_EQ(lines[at + 5], "        TOP  LOAD     TOP MOVEMENT       TIP LOAD      TIP  MOVEMENT");
    EXPECT_EQ(lines[at + 6], "           ton             IN.              ton            IN.");
  }
  // First row of the trend table: tip movement 0.00001 in; the clay tip curve
  // (B = 24 in, Qb = 20000 lb) reads 0.395 * 20000 * 0.00001/0.12 = 0.65833 lb
  // = 3.2917e-4 ton.
  EXPECT_EQ(lines[7].substr(33), "      0.3292E-03      0.1000E-04");
  EXPECT_EQ(lines[7].size(), 65u);
  // Last row of the lower bound: w15 = 0.05 * 24 = 1.2 in (above 0.78125).
  EXPECT_EQ(lines[65].substr(49), "      0.1200E+01");

  // One run-notes line per pass: 15 tip movements, N = 20 segments.
  const auto notes = linesOf(shaft.notes.str());
  ASSERT_EQ(notes.size(), 3u);
  for (const auto& n : notes) EXPECT_EQ(n, "          15          20           0          20");
}

TEST(NormalizedCurves, TopLoadIsTipLoadPlusSideAndUpperBoundLiesAboveLowerBound) {
  OneClayLayer shaft;
  ASSERT_EQ(analyseSettlement(shaft.ctx), 0);
  const auto& trend = shaft.ctx.settlement[0];
  const auto& upper = shaft.ctx.settlement[1];
  const auto& lower = shaft.ctx.settlement[2];
  // Side load of the fully mobilized shaft at the largest movement: 240 in
  // of shaft, pi 3.1416, D 24 in, t = 0.835 * 10 psi beyond 0.48 in, less the
  // first segment above the first curve (12 in deep): 20 segments of 12 in,
  // the top one (mid-depth 6 in) carries nothing.
  const double side = 19 * 12.0 * 3.1416 * 24.0 * 8.35 / 2000.0;
  EXPECT_NEAR(trend.topLoad[14] - trend.tipLoad[14], side, 1e-9);
  for (int i = 0; i < 15; ++i) {
    SCOPED_TRACE("row " + std::to_string(i + 1));
    EXPECT_GT(trend.topLoad[i], trend.tipLoad[i]);
    EXPECT_GT(trend.topMove[i], trend.tipMove[i]);
    EXPECT_GT(upper.topLoad[i], lower.topLoad[i]);
    EXPECT_GE(upper.tipLoad[i], lower.tipLoad[i]);
    EXPECT_DOUBLE_EQ(upper.tipMove[i], lower.tipMove[i]);
  }
}

TEST(NormalizedCurves, SIResultsAreTheEnglishOnesInKilonewtonsAndMetres) {
  OneClayLayer english;
  ASSERT_EQ(analyseSettlement(english.ctx), 0);
  OneClayLayer si;
  si.ctx.run.unitSystem = 2;
  si.ctx.run.si = true;
  si.ctx.run.ECinput = 3.0e6 * 6.894;  // the same modulus in kN/m2
  for (auto& r : si.ctx.diameter.rows) r.LENGTH /= kFtPerM;  // rows in metres
  ASSERT_EQ(analyseSettlement(si.ctx), 0);
  for (int i = 0; i < 15; ++i) {
    SCOPED_TRACE("row " + std::to_string(i + 1));
    // ton -> lb -> kN: x 2000 x 4.448 / 1000; in -> m: / 39.37.
    EXPECT_NEAR(si.ctx.settlement[1].topLoad[i], english.ctx.settlement[1].topLoad[i] * 8.896, 1e-9);
    EXPECT_NEAR(si.ctx.settlement[1].topMove[i], english.ctx.settlement[1].topMove[i] / 39.37, 1e-12);
  }
  const auto lines = linesOf(si.report.str());
  EXPECT_EQ(lines[6], "           KN.              M.              KN.             M.");
}

TEST(NormalizedCurves, ATipBelowTheLayerTableStopsWithError4) {
  // The walk recorded the clay down to 30 ft = 360 in; a 31 ft shaft
  // (372 in) has its tip below it.
  OneClayLayer shaft;
  shaft.ctx.diameter.settlementLength = 31.0;
  EXPECT_EQ(analyseSettlement(shaft.ctx), 4);
  EXPECT_EQ(shaft.ctx.resultCode, 4);
  EXPECT_EQ(shaft.ctx.settlementMode, 1);  // the first pass ended the run
  const std::vector<std::string> warning = {
      "", "                             **** WARNING ****",
      "     THE VALUE OF X = 0.37E+03 IS BEYOND THE EXTENT OF THE INPUT STRENGTH CURVE"};
  EXPECT_EQ(linesOf(shaft.report.str()), warning);
  EXPECT_EQ(linesOf(shaft.notes.str()), warning);
}

TEST(NormalizedCurves, ASandTipIsNotCheckedAgainstTheLayerTable) {
  OneClayLayer shaft(1);
  shaft.ctx.diameter.settlementLength = 31.0;
  EXPECT_EQ(analyseSettlement(shaft.ctx), 0);
}

TEST(NormalizedCurves, ACurveBelowTheLayerTableStopsWithError2) {
  // A second layer whose recorded bottom (30 ft) does not lie below the
  // bottom of the first: layer table 12..360 in, then 360..360.1 in; the top
  // curve of the second layer lies at 360 + 12.01 = 372.01 in, 11.91 in below.
  OneClayLayer shaft;
  shaft.ctx.layers.nLayers = 3;
  shaft.ctx.diameter.transfer[3] = {true, 2, 31.0, 0.72, 0, 31, 0, 30.0, 0.72, 0};
  EXPECT_EQ(analyseSettlement(shaft.ctx), 2);
  EXPECT_EQ(shaft.ctx.resultCode, 2);
  const std::vector<std::string> warning = {
      "", "                             **** WARNING ****",
      "     THE VALUE OF X =0.372E+03 IS BEYOND THE EXTENT OF THE INPUT STRENGTH CURVE 1"};
  EXPECT_EQ(linesOf(shaft.report.str()), warning);
  EXPECT_EQ(shaft.notes.str(), "");
}

TEST(NormalizedCurves, ACappedSegmentIsNamedInTheRunNotesAndTheRunGoesOn) {
  OneClayLayer shaft;
  shaft.ctx.settlementMode = 1;
  ASSERT_EQ(normalizedCurvePass(shaft.ctx, 1), 0);
  const auto notes = linesOf(shaft.notes.str());
  ASSERT_GE(notes.size(), 2u);
  // With one reading allowed, every segment whose side load moves its
  // mid-point by more than 0.0001 in is cut short and named.
  EXPECT_EQ(notes[0], "          15          20           0          20");
  const std::string head =
      " SEGMENT ITERATION NOT SETTLED AFTER 1 REPETITIONS: DIAMETER =   2.000 FT, TIP MOVEMENT = ";
  const std::string tail = "; THE LAST ESTIMATE IS USED.";
  EXPECT_EQ(notes[1].substr(0, head.size()), head);
  EXPECT_NE(notes[1].find(" IN., SEGMENT "), std::string::npos) << notes[1];
  EXPECT_EQ(notes[1].substr(notes[1].size() - tail.size()), tail);
  EXPECT_EQ(shaft.ctx.messages.size(), notes.size());
  EXPECT_TRUE(std::isfinite(shaft.ctx.settlement[0].topLoad[14]));
}

TEST(NormalizedCurves, TheSideFileIsWrittenWhereTheRunNamesIt) {
  TempDir dir;
  OneClayLayer shaft;
  shaft.ctx.sideFile = dir.path() / "pier.tzd";
  ASSERT_EQ(analyseSettlement(shaft.ctx), 0);
  ASSERT_TRUE(writeHeldSideFile(shaft.ctx));
  std::ifstream in(dir.path() / "pier.tzd");
  ASSERT_TRUE(in.good());
  std::stringstream text;
  text << in.rdbuf();
  const auto lines = linesOf(text.str());
  // Heading (8 lines), 5 curves of 11 lines, tip heading (6), 10 tip points, "1".
  ASSERT_EQ(lines.size(), 8u + 55u + 6u + 10u + 1u);
  EXPECT_EQ(lines[0], "     NOTE: TZ CURVE DATA ARE AVAILABLE FOR SAND AND CLAY LAYERS ONLY.");
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[4], "");
  EXPECT_EQ(lines[5], "        T-Z CURVE   NO. OF   DEPTH TO CURVE   LOAD TRANSFER   PILE MOVEMENT");
  EXPECT_EQ(lines[6], "           NO.      POINTS        IN.              PSI             IN.");
  EXPECT_EQ(lines[7], "");
  // Curve 1 at 12 in; its last point of the lower bound (the last pass):
  // 0.75 * 10 psi at 0.02 * 24 = 0.48 in.
  EXPECT_EQ(lines[8], "            1         10      0.1200E+02");
  // 40 blanks, then E17.4 and E16.4.
  EXPECT_EQ(lines[18], std::string(40, ' ') + "       0.7500E+01      0.4800E+00");
  EXPECT_EQ(lines[63], "");
  EXPECT_EQ(lines[66], "        TIP   LOAD        TIP MOVEMENT");
  EXPECT_EQ(lines[67], "            ton               IN.");
  // Last tip point, lower bound clay: 0.99 * 10 tons at 0.1 * 24 = 2.4 in.
  EXPECT_EQ(lines[78], "        0.9900E+01         0.2400E+01");
  EXPECT_EQ(lines[79], "1");
}

TEST(NormalizedCurves, InSITheSideFileIsInMetresKilopascalsAndKilonewtons) {
  TempDir dir;
  OneClayLayer shaft;
  shaft.ctx.run.unitSystem = 2;
  shaft.ctx.run.si = true;
  shaft.ctx.run.ECinput = 3.0e6 * 6.894;
  for (auto& r : shaft.ctx.diameter.rows) r.LENGTH /= kFtPerM;
  shaft.ctx.sideFile = dir.path() / "pier.tzd";
  ASSERT_EQ(analyseSettlement(shaft.ctx), 0);
  ASSERT_TRUE(writeHeldSideFile(shaft.ctx));
  std::ifstream in(dir.path() / "pier.tzd");
  std::stringstream text;
  text << in.rdbuf();
  const auto lines = linesOf(text.str());
  ASSERT_EQ(lines.size(), 80u);
  EXPECT_EQ(lines[6], "           NO.      POINTS         M.              KPA              M.");
  // Curve 1 at 12 in = 0.3048 m; its last lower-bound point 7.5 psi x 6.895
  // = 51.71 kPa at 0.48 in = 0.012192 m.
  EXPECT_EQ(lines[8], "            1         10      0.3048E+00");
  EXPECT_EQ(lines[18], std::string(40, ' ') + "       0.5171E+02      0.1219E-01");
  EXPECT_EQ(lines[67], "            KN.                M.");
  // Last tip point: 0.99 x 20000 lb x 4.448/1000 = 88.07 kN at 2.4 in = 0.06096 m.
  EXPECT_EQ(lines[78], "        0.8807E+02         0.6096E-01");
}

// Returns the whole content of a file, or "(missing)".
std::string fileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "(missing)";
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(HeldSideFile, ARunStoppedMidPassKeepsTheLastPassThatGotThrough) {
  struct Case {
    const char* what;
    bool secondLayerBelowTable;  // code 2 (a curve below the layer table) instead of 4 (the tip)
    int code;
  };
  const Case cases[] = {{"tip below the layer table", false, 4}, {"curve below the layer table", true, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    // The side file a run of the first diameter alone leaves: its lower-bound pass.
    OneClayLayer alone;
    alone.ctx.sideFile = dir.path() / "alone.tzd";
    ASSERT_EQ(analyseSettlement(alone.ctx), 0);
    ASSERT_TRUE(writeHeldSideFile(alone.ctx));
    const std::string expected = fileText(alone.ctx.sideFile);
    // Lower bound, curve 1, last point: 0.75 * 10 psi at 0.02 * 24 = 0.48 in.
    ASSERT_NE(expected.find("       0.7500E+01      0.4800E+00\n"), std::string::npos);

    // The same diameter, then a second whose first pass stops the run.
    OneClayLayer shaft;
    shaft.ctx.sideFile = dir.path() / "pier.tzd";
    ASSERT_EQ(analyseSettlement(shaft.ctx), 0);
    if (c.secondLayerBelowTable) {
      shaft.ctx.layers.nLayers = 3;
      shaft.ctx.diameter.transfer[3] = {true, 2, 31.0, 0.72, 0, 31, 0, 30.0, 0.72, 0};
    } else {
      shaft.ctx.diameter.settlementLength = 31.0;
    }
    ASSERT_EQ(analyseSettlement(shaft.ctx), c.code);
    // Nothing is written during the passes; the run writes once at its end.
    EXPECT_EQ(fileText(shaft.ctx.sideFile), "(missing)");
    ASSERT_TRUE(writeHeldSideFile(shaft.ctx));
    EXPECT_EQ(fileText(shaft.ctx.sideFile), expected);
  }
}

TEST(HeldSideFile, NoPassThatGotThroughLeavesAnEarlierFileAsItWas) {
  TempDir dir;
  OneClayLayer shaft;
  shaft.ctx.sideFile = dir.path() / "pier.tzd";
  {
    std::ofstream(shaft.ctx.sideFile) << "an earlier run's curves\n";
  }
  shaft.ctx.diameter.settlementLength = 31.0;
  ASSERT_EQ(analyseSettlement(shaft.ctx), 4);
  EXPECT_TRUE(writeHeldSideFile(shaft.ctx));
  EXPECT_EQ(fileText(shaft.ctx.sideFile), "an earlier run's curves\n");
}

TEST(HeldSideFile, APassWithAValueNotFiniteStopsAndKeepsTheCurvesOfThePassBefore) {
  TempDir dir;
  OneClayLayer alone;
  alone.ctx.sideFile = dir.path() / "alone.tzd";
  ASSERT_EQ(analyseSettlement(alone.ctx), 0);
  ASSERT_TRUE(writeHeldSideFile(alone.ctx));

  OneClayLayer shaft;
  shaft.ctx.sideFile = dir.path() / "pier.tzd";
  ASSERT_EQ(analyseSettlement(shaft.ctx), 0);
  // The next diameter's base resistance is not a number: its tip curve is
  // NaN, and within a run the pass stops before its table is printed.
  // Its side resistance is twice the first's, so that its t-z curves differ.
  shaft.ctx.diameter.tipQb = std::nan("");
  shaft.ctx.diameter.transfer[2].firstF = shaft.ctx.diameter.transfer[2].lastF = 1.44;
  for (auto& r : shaft.ctx.diameter.rows) r.f = 1.44;
  shaft.report.str("");
  {
    FiniteOutputGuard finiteOnly;
    EXPECT_THROW(analyseSettlement(shaft.ctx), NonFiniteOutput);
  }
  EXPECT_EQ(shaft.report.str(), "");
  ASSERT_TRUE(writeHeldSideFile(shaft.ctx));
  EXPECT_EQ(fileText(shaft.ctx.sideFile), fileText(alone.ctx.sideFile));
}

TEST(HeldSideFile, AFailedWriteIsNamedInTheRunNotes) {
  TempDir dir;
  OneClayLayer shaft;
  shaft.ctx.sideFile = dir.path() / "no such folder" / "pier.tzd";
  ASSERT_EQ(analyseSettlement(shaft.ctx), 0);
  shaft.notes.str("");
  EXPECT_FALSE(writeHeldSideFile(shaft.ctx));
  EXPECT_FALSE(shaft.ctx.outputError.empty());
  const auto notes = linesOf(shaft.notes.str());
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0].rfind(" CANNOT WRITE THE T-Z CURVE FILE: ", 0), 0u) << notes[0];
  EXPECT_NE(notes[0].find("pier.tzd"), std::string::npos) << notes[0];
}

TEST(Dispatch, ATipInRockLeavesOneEmptyCurveAndNoStaleRows) {
  OneClayLayer shaft;
  ASSERT_EQ(analyseSettlement(shaft.ctx), 0);
  // The next diameter's tip lies in weak rock with no rock met above it: no
  // curve is computed, and none of the soil curves remains.
  shaft.ctx.layers.SOIL[2] = 6;
  shaft.report.str("");
  EXPECT_EQ(analyseSettlement(shaft.ctx), 0);
  EXPECT_EQ(shaft.ctx.diameter.plotMode, 0);
  EXPECT_EQ(shaft.ctx.settlementMode, 3);  // left as the last passes set it
  for (const auto& table : shaft.ctx.settlement) {
    for (int i = 0; i < 15; ++i) {
      EXPECT_EQ(table.topLoad[i], 0.0);
      EXPECT_EQ(table.tipLoad[i], 0.0);
    }
  }
  EXPECT_EQ(shaft.report.str(), "");
}

TEST(NormalizedCurves, NoCapacityRowAboveTheTipStillGivesOneSegment) {
  // No capacity row lies within the 20 ft shaft: one segment (not a
  // division by zero rows), and every curve but the last takes fmax 0 from
  // the rows. The segment's mid-depth (120 in) lies between curves 2 and 3
  // (99 and 186 in), so the shaft carries no side load: the top load is the
  // tip load and the top moves by L * P1 / AE more than the tip, with
  // AE = 0.7854 * 24^2 * 3e6 = 1357171200 lb.
  OneClayLayer shaft;
  shaft.ctx.diameter.rows.clear();
  ASSERT_EQ(analyseSettlement(shaft.ctx), 0);
  EXPECT_EQ(linesOf(shaft.notes.str())[0], "          15           1           0           1");
  for (const auto& table : shaft.ctx.settlement) {
    for (int i = 0; i < 15; ++i) {
      SCOPED_TRACE("row " + std::to_string(i + 1));
      EXPECT_DOUBLE_EQ(table.topLoad[i], table.tipLoad[i]);
      EXPECT_NEAR(table.topMove[i] - table.tipMove[i], 240.0 * table.tipLoad[i] * 2000.0 / 1357171200.0,
                  1e-15);
    }
  }
}

TEST(Dispatch, RockAndGeomaterialTipsGoToTheirOwnAnalysesUnderTheirConditions) {
  struct Case {
    int code;
    bool rockRecorded;
    bool analysed;
    const char* why;
  };
  const Case cases[] = {
      {6, true, true, "weak rock below rock met by the walk"},
      {6, false, false, "weak rock with no rock met: no curve"},
      {5, false, true, "decomposed rock: no further condition"},
      {4, true, true, "strong rock, side or end"},
      {7, true, true, "strong rock, side and end"},
      {7, false, false, "strong rock with no rock met: no curve"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    OneClayLayer shaft(c.code);
    shaft.ctx.diameter.rockRecorded = c.rockRecorded;
    EXPECT_EQ(analyseSettlement(shaft.ctx), 0);
    EXPECT_EQ(shaft.ctx.settlementMode, 0);  // single-curve analyses leave it alone
    EXPECT_EQ(shaft.ctx.diameter.plotMode, 0);
    EXPECT_EQ(shaft.report.str().find("LOAD SETTLEMENT RELATIONSHIP") != std::string::npos, c.analysed);
    EXPECT_EQ(shaft.report.str().find("RESULT FROM"), std::string::npos);
  }
}

TEST(Dispatch, ASoilTipWithoutShaftModulusIsNotedAndGetsNoCurve) {
  // With Ec = 0 every segment would shorten without end (AE = 0).
  OneClayLayer shaft;
  shaft.ctx.run.ECinput = 0.0;
  EXPECT_EQ(analyseSettlement(shaft.ctx), 0);
  EXPECT_EQ(shaft.ctx.diameter.plotMode, 0);
  EXPECT_EQ(shaft.report.str(), "");
  const std::vector<std::string> note = {
      "", "", "*********************WARNING**********************",
      "THE ELASTIC MODULUS OF THE SHAFT IS NOT POSITIVE; NO",
      "LOAD-SETTLEMENT CURVE IS COMPUTED FOR THE SHAFT.", ""};
  EXPECT_EQ(linesOf(shaft.notes.str()), note);
  EXPECT_EQ(shaft.ctx.settlement[0].topLoad[14], 0.0);
}

}  // namespace
}  // namespace vardo::engine
