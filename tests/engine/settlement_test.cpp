// Tests of the load-settlement dispatch and the normalized load-transfer
// curve analysis: curve placement and peak resistance, the curve families,
// curve lookup, the tip-movement series, the segment iteration, the report
// tables, the side file and the two out-of-range stops.
#include "engine/capacity.h"
#include "engine/settlement_report.h"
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
            ("vardo_settlement_" + std::to_string(::getpid()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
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
// went down to 30 ft with a unit side resistance of 0.72 tsf (10 psi)
// throughout, 3.142 * 2 * 0.72 = 4.52448 tons per foot of depth; 20 capacity
// rows of 1 ft to 20 ft, the last counting side resistance down to 20 ft;
// base resistance 10 tons; Ec 3,000,000 psi.
struct OneClayLayer {
  RunContext ctx;
  std::ostringstream report, notes;
  static constexpr double kSidePerFoot = 3.142 * 2.0 * 0.72;  // tons

  explicit OneClayLayer(int soil = 2) {
    ctx.run.unitSystem = 1;
    ctx.run.ECinput = 3.0e6;
    ctx.run.BS = 0.0;
    ctx.layers.nLayers = 2;
    ctx.layers.SOIL[2] = soil;
    LengthStore& st = ctx.diameter.store;
    st.sideToDepth.assign(40, 0.0);
    st.cohesionlessSideToDepth.assign(40, 0.0);
    for (int z = 1; z <= 30; ++z) {
      st.sideToDepth[z] = z * kSidePerFoot;
      if (soil == 1) st.cohesionlessSideToDepth[z] = st.sideToDepth[z];
    }
    st.deepestSlice = 30;
    ctx.diameter.D = 2.0;
    ctx.diameter.DB = 2.0;
    ctx.diameter.tipLayer = 2;
    ctx.diameter.settlementLength = 20.0;
    ctx.diameter.sideDepth = 20.0;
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

// Returns the segments of a straight shaft of length L and stem diameter D
// (in) cut into N segments, with a uniform cohesive unit side resistance f
// (psi) from the surface down to the depth sideEnd (in), for the trend pass.
PassSegments uniformClaySegments(double L, double D, int N, double f, double sideEnd, double EcPsi,
                                 double Db = 0.0, double Hb = 0.0) {
  const ShaftStiffness s = buildStiffness(L, Hb, D, Db > 0.0 ? Db : D, EcPsi);
  return cutSegments(PassShaft{L, D, Hb, N}, uniformSide(f, D, 0.0, sideEnd / 12.0), s, 1);
}

// --- tip-movement series --------------------------------------------------

TEST(TipMovementSeries, SmallShaftRaisesEachOfTheLastThreeByAQuarter) {
  // D = 12 in: 0.01 D = 0.12 < 0.5, so w13 = 1.25 * 0.5 = 0.625; 0.025 D = 0.3
  // < 0.625, so w14 = 0.78125; 0.05 D = 0.6 < 0.78125, so w15 = 0.9765625.
  const auto w = tipMovementSeries(12.0);
  const std::array<double, 15> expected = {0.00001, 0.00005, 0.0001, 0.005, 0.0075, 0.01,    0.025,    0.05,
                                           0.075,   0.1,     0.25,   0.5,   0.625,  0.78125, 0.9765625};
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

// --- side resistance by depth and the peaks of the segments ------------------

TEST(SideProfile, TheWalksSideResistanceGrowsLinearlyWithinEachSlice) {
  // Side resistance from TOPLEN = 2.5 ft: the first slice, 2.5 to 3 ft, holds
  // 100 lb; the slices ending at 4 and 5 ft hold 300 and 600 lb, the last
  // two of them in sand; the row counts side resistance down to 4.5 ft.
  SideProfile side;
  side.start = 2.5;
  side.end = 4.5;
  side.all = {0, 0, 0, 100, 400, 1000};
  side.cohesionless = {0, 0, 0, 0, 300, 900};
  struct Case {
    double top, bottom;             // ft
    double cohesive, cohesionless;  // lb
  };
  const Case cases[] = {
      {0.0, 2.5, 0.0, 0.0},       // the ignored top portion
      {0.0, 2.75, 50.0, 0.0},     // half of the part slice from 2.5 ft
      {2.75, 3.5, 50.0, 150.0},   // the rest of it, and half the next slice
      {3.0, 4.0, 0.0, 300.0},     // one whole slice
      {4.0, 6.0, 0.0, 300.0},     // down to 4.5 ft only, half of 600 lb
      {0.0, 10.0, 100.0, 600.0},  // everything the row counts
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.top) + " to " + std::to_string(c.bottom) + " ft");
    const SideLoad load = sideBetween(side, c.top * 12.0, c.bottom * 12.0);
    EXPECT_NEAR(load.cohesive, c.cohesive, 1e-9);
    EXPECT_NEAR(load.cohesionless, c.cohesionless, 1e-9);
  }
}

TEST(SideProfile, ComesFromTheWalkDownToTheSideDepthOfTheRow) {
  OneClayLayer shaft;
  const SideProfile side = sideProfileOf(shaft.ctx);
  EXPECT_DOUBLE_EQ(side.start, 0.0);
  EXPECT_DOUBLE_EQ(side.end, 20.0);
  // tons to pounds; nothing below the row's side depth.
  EXPECT_NEAR(sideBetween(side, 0.0, 1e6).cohesive, 20 * OneClayLayer::kSidePerFoot * 2000.0, 1e-6);
  EXPECT_DOUBLE_EQ(sideBetween(side, 0.0, 1e6).cohesionless, 0.0);
}

TEST(Segments, PeaksSpreadTheSideResistanceOfTheirDepthsOverTheirSurface) {
  // L 20 ft = 240 in cut into 17 segments (h = 14.1176 in) whose boundaries
  // do not meet the bottom of side resistance at 17 ft = 204 in: the
  // segment from 197.65 to 211.76 in has side resistance over 6.35 in of its
  // length, and the segments below it none.
  const PassSegments cut = uniformClaySegments(240.0, 36.0, 17, 10.0, 204.0, 3.0e6);
  ASSERT_EQ(cut.segment.size(), 17u);
  const double h = 240.0 / 17.0;
  EXPECT_NEAR(cut.h, h, 1e-12);
  double total = 0.0;
  for (std::size_t k = 0; k < cut.segment.size(); ++k) {
    const Segment& s = cut.segment[k];
    const double bottom = 240.0 - k * h, top = bottom - h;
    SCOPED_TRACE("segment " + std::to_string(k));
    EXPECT_NEAR(s.z, (top + bottom) / 2.0, 1e-9);
    const double sided = std::clamp(204.0 - top, 0.0, h);  // length with side resistance
    EXPECT_NEAR(s.fCohesive, 10.0 * sided / h, 1e-9);
    EXPECT_DOUBLE_EQ(s.fCohesionless, 0.0);
    total += s.fCohesive * h * kPiLoadTransfer * 36.0;
  }
  // Fully mobilized, the segments carry the whole side resistance.
  EXPECT_NEAR(total, 204.0 * kPiLoadTransfer * 36.0 * 10.0, 1e-6);
}

TEST(Segments, ASegmentInBothFamiliesReadsEachOnItsShare) {
  // One segment over 2 ft: clay over the top foot, sand over the bottom one,
  // 10 psi each: 5 psi on each family's curve.
  SideProfile side = uniformSide(10.0, 12.0, 0.0, 2.0);
  side.cohesionless = {0.0, 0.0, side.all[2] - side.all[1]};
  const ShaftStiffness s = buildStiffness(24.0, 0.0, 12.0, 12.0, 3.0e6);
  const PassSegments cut = cutSegments(PassShaft{24.0, 12.0, 0.0, 1}, side, s, 2);
  ASSERT_EQ(cut.segment.size(), 1u);
  EXPECT_NEAR(cut.segment[0].fCohesive, 5.0, 1e-9);
  EXPECT_NEAR(cut.segment[0].fCohesionless, 5.0, 1e-9);
  for (double w : {0.006, 0.03, 0.5}) {
    SCOPED_TRACE("w = " + std::to_string(w));
    EXPECT_NEAR(segmentSideResistance(cut, cut.segment[0], w),
                readSideCurve(shapedSideCurve(2, 2, 12.0, 5.0), w) +
                    readSideCurve(shapedSideCurve(1, 2, 12.0, 5.0), w),
                1e-12);
  }
}

// The side file's curves read each family's curve at the points of the
// family holding most of a segment's side resistance: the same bits as
// segmentSideResistance there, for segments in either family, in both with
// either one ahead or level, and in one only, in both unit systems and modes.
TEST(Segments, TheSideFileCurvesAreTheSegmentResistanceAtTheFamilysPoints) {
  const double peaks[][2] = {{5.0, 0.0}, {0.0, 5.0}, {5.0, 3.0}, {3.0, 5.0}, {4.0, 4.0}, {1e-3, 7.25}};
  for (int mode = 1; mode <= 3; ++mode) {
    for (bool si : {false, true}) {
      SCOPED_TRACE("mode " + std::to_string(mode) + (si ? " SI" : " English"));
      PassSegments cut;
      cut.D = 30.0;
      cut.h = 12.0;
      cut.cohesive = shapeSideCurve(2, mode, cut.D, 1.0);
      cut.cohesionless = shapeSideCurve(1, mode, cut.D, 1.0);
      for (const auto& peak : peaks) {
        Segment& g = cut.segment.emplace_back();
        g.z = 6.0 + 12.0 * static_cast<double>(cut.segment.size() - 1);
        g.AE = 1e9;
        g.fCohesive = peak[0];
        g.fCohesionless = peak[1];
      }
      TipCurve tip = buildTipCurve(2, mode, cut.D, 1e5);
      SideFileCurves kept;
      holdSideCurves(kept, cut, tip, si);
      ASSERT_EQ(kept.curves.size(), cut.segment.size());
      const double stress = si ? kKpaPerPsiSideFile : 1.0;
      for (std::size_t c = 0; c < kept.curves.size(); ++c) {
        const Segment& g = cut.segment[cut.segment.size() - 1 - c];  // curves go top down
        const TzCurve& family = g.fCohesionless > g.fCohesive ? cut.cohesionless : cut.cohesive;
        for (int p = 0; p < kPointsPerCurve; ++p) {
          EXPECT_EQ(kept.curves[c].t[p], segmentSideResistance(cut, g, family.move[p]) * stress)
              << "curve " << c + 1 << ", point " << p + 1;
        }
      }
    }
  }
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
INSTANTIATE_TEST_SUITE_P(Codes, TipFamily,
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
  const TzCurve c = shapedSideCurve(2, 1, 100.0, 10.0);  // 0, 0.1, 0.2, 0.3, 0.5, ... 2.0 in
  EXPECT_DOUBLE_EQ(readSideCurve(c, 0.0), 0.0);
  EXPECT_NEAR(readSideCurve(c, 0.05), 2.55, 1e-12);  // half of 5.1
  EXPECT_NEAR(readSideCurve(c, 0.2), 7.2, 1e-12);    // on point 3
  EXPECT_NEAR(readSideCurve(c, 0.4), 9.125, 1e-12);  // (9 + 9.25)/2
  EXPECT_NEAR(readSideCurve(c, 2.0), 8.35, 1e-12);   // point 10
  EXPECT_NEAR(readSideCurve(c, 50.0), 8.35, 1e-12);  // beyond: held
}

TEST(CurveLookup, TipCurveHoldsItsLastValueBeyondTheChart) {
  const TipCurve tip = buildTipCurve(1, 1, 12.0, 20000.0);  // last point 1.2 in, 29200 lb
  EXPECT_NEAR(readTipCurve(tip, 0.03), 0.175 * 20000.0 / 2.0, 1e-9);
  EXPECT_NEAR(readTipCurve(tip, 1.2), 29200.0, 1e-9);
  EXPECT_NEAR(readTipCurve(tip, 3.0), 29200.0, 1e-9);
}

TEST(Stiffness, BelledShaftGrowsLinearlyFromStemToBase) {
  // D 24 in, Db 48 in, Ec 1000 psi: AEstem = 0.7854 * 576 * 1000 = 452390.4 lb,
  // AEbase = 0.7854 * 2304 * 1000 = 1809561.6 lb; L 240 in, a bell 30 in high.
  const ShaftStiffness s = buildStiffness(240.0, 30.0, 24.0, 48.0, 1000.0);
  EXPECT_NEAR(stiffnessAt(s, 100.0), 452390.4, 1e-6);
  EXPECT_NEAR(stiffnessAt(s, 210.0), 452390.4, 1e-6);
  EXPECT_NEAR(stiffnessAt(s, 225.0), (452390.4 + 1809561.6) / 2.0, 1e-6);
  EXPECT_NEAR(stiffnessAt(s, 240.0), 1809561.6, 1e-6);
}

// --- the segment iteration ---------------------------------------------------

TEST(CarryToTop, WithoutSideResistanceTheTopMovesByTheElasticShorteningAlone) {
  // Straight shaft, L 240 in, D 24 in, Ec 3e6 psi, 8 segments, no side
  // resistance.
  const TipCurve tip = buildTipCurve(2, 1, 24.0, 100000.0);
  const PassSegments cut = uniformClaySegments(240.0, 24.0, 8, 0.0, 240.0, 3.0e6);
  for (double wt : tipMovementSeries(24.0)) {
    SCOPED_TRACE("wt = " + std::to_string(wt));
    const TopResult r = carryToTop(cut, tip, wt);
    EXPECT_DOUBLE_EQ(r.topLoad, r.tipLoad);
    // L * P1 / AE, AE = 0.7854 * 576 * 3e6.
    EXPECT_NEAR(r.topMove - wt, 240.0 * r.tipLoad / (0.7854 * 576.0 * 3.0e6), 1e-12);
  }
}

TEST(CarryToTop, OneSegmentIteratedByHand) {
  // One segment: L = h = 120 in, D = 12 in, mid-depth z = 60 in. A cohesive
  // trend curve with fmax 10 psi over the whole length, rising linearly to 5.1 psi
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
  const TipCurve tip = buildTipCurve(2, 1, 12.0, 1000.0);
  const TopResult r = carryToTop(uniformClaySegments(120.0, 12.0, 1, 10.0, 120.0, 1.0e6), tip, 0.005);
  EXPECT_NEAR(r.tipLoad, 32.9166667, 1e-6);
  EXPECT_DOUBLE_EQ(r.tipMove, 0.005);
  EXPECT_NEAR(r.topLoad, 12764.8443, 1e-3);
  EXPECT_NEAR(r.topMove, 0.0117894072, 1e-9);
  EXPECT_EQ(r.cappedSegments, 0);
}

TEST(CarryToTop, TheSideBelowTheBottomOfSideResistanceCarriesNoLoadAndAllAboveIt) {
  // L 120 in, 4 segments of 30 in (60 to 90 in, 90 to 120 in at the bottom),
  // side resistance down to 80 in only: the bottom segment carries none, the
  // one above it over 20 of its 30 in. At wt = 0.5 in every segment moves
  // beyond 0.24 in, where the trend curve holds 0.835 of its peak.
  const TipCurve tip = buildTipCurve(2, 1, 12.0, 1000.0);
  const TopResult r = carryToTop(uniformClaySegments(120.0, 12.0, 4, 10.0, 80.0, 3.0e6), tip, 0.5);
  EXPECT_NEAR(r.topLoad - r.tipLoad, 80.0 * 3.1416 * 12.0 * 8.35, 1e-6);
  const TopResult all = carryToTop(uniformClaySegments(120.0, 12.0, 4, 10.0, 120.0, 3.0e6), tip, 0.5);
  EXPECT_NEAR(all.topLoad - all.tipLoad, 120.0 * 3.1416 * 12.0 * 8.35, 1e-6);
}

TEST(CarryToTop, AnUnsettledSegmentStopsAtTheCapWithItsLastEstimate) {
  // The hand-iterated segment above needs three readings of its side curve;
  // capped at two it stops with the second: read at w = 0.0062924628 in,
  // t = 2.6742967 psi, dP = 12098.2615 lb, top load 12131.1781 lb, top
  // movement 0.005 + 120 * (32.9167 + 6049.1307) / 113097600 = 0.0114532376 in.
  const TipCurve tip = buildTipCurve(2, 1, 12.0, 1000.0);
  const PassSegments shaft = uniformClaySegments(120.0, 12.0, 1, 10.0, 120.0, 1.0e6);
  const TopResult capped = carryToTop(shaft, tip, 0.005, 2);
  EXPECT_EQ(capped.cappedSegments, 1);
  EXPECT_EQ(capped.firstCapped, 2);
  EXPECT_NEAR(capped.topLoad, 12131.1781, 1e-3);
  EXPECT_NEAR(capped.topMove, 0.0114532376, 1e-9);
  // Three readings are enough: not capped.
  EXPECT_EQ(carryToTop(shaft, tip, 0.005, 3).cappedSegments, 0);
}

TEST(CarryToTop, WalksSideBySideGiveEachMovementsOwnResult) {
  // The fifteen tip movements of a pass go up the shaft together; each must
  // come out bit for bit as when carried alone, also where some walks settle
  // sooner than others or stop at the cap (a soft shaft, Ec 1e5 psi, capped
  // at two readings: ten of the fifteen movements need more somewhere).
  const TipCurve tip = buildTipCurve(2, 1, 12.0, 1000.0);
  const PassSegments cut = uniformClaySegments(240.0, 12.0, 6, 10.0, 220.0, 1.0e5, 18.0, 20.0);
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
                            "        RESULT FROM UPPER-BOUND LINE", "        RESULT FROM LOWER-BOUND LINE"};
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
  // Side load at the largest movement: every segment beyond 0.02 D = 0.48 in,
  // where the trend curve holds 0.835 of its peak, over the whole side
  // resistance of the capacity table, QS = 20 ft * 4.52448 tons per foot.
  const double side = 0.835 * 20 * OneClayLayer::kSidePerFoot;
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

TEST(NormalizedCurves, ARigidShaftCarriesTheCurveRatioOfQSAtEveryMovementOfEveryPass) {
  // A shaft too stiff to shorten moves as a whole with its tip, so at every
  // tip movement wt the side load is the curve's ratio at wt / D times the
  // side resistance QS of the capacity table: the normalized curves read by
  // hand, for the cohesive curves (clay) and the cohesionless ones (sand).
  for (int soil : {2, 1}) {
    OneClayLayer shaft(soil);
    shaft.ctx.run.ECinput = 1e15;
    ASSERT_EQ(analyseSettlement(shaft.ctx), 0);
    const double QS = 20 * OneClayLayer::kSidePerFoot;
    const auto series = tipMovementSeries(24.0);
    for (int mode = 1; mode <= 3; ++mode) {
      const TzCurve unit = shapedSideCurve(soil, mode, 24.0, 1.0);
      const SettlementTable& t = shaft.ctx.settlement[mode - 1];
      for (int i = 0; i < 15; ++i) {
        SCOPED_TRACE("soil " + std::to_string(soil) + ", mode " + std::to_string(mode) + ", row " +
                     std::to_string(i + 1));
        EXPECT_NEAR(t.topLoad[i] - t.tipLoad[i], readSideCurve(unit, series[i]) * QS, 1e-6 * QS);
      }
    }
  }
}

TEST(NormalizedCurves, SIResultsAreTheEnglishOnesInKilonewtonsAndMetres) {
  OneClayLayer english;
  ASSERT_EQ(analyseSettlement(english.ctx), 0);
  OneClayLayer si;
  si.ctx.run.unitSystem = 2;
  si.ctx.run.si = true;
  si.ctx.run.ECinput = 3.0e6 * 6.894;                        // the same modulus in kN/m2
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

TEST(NormalizedCurves, ACappedSegmentIsNamedInTheRunNotesAndTheRunGoesOn) {
  OneClayLayer shaft;
  shaft.ctx.settlementMode = 1;
  PassNotes passNotes;
  ASSERT_EQ(computePass(shaft.ctx, passNotes, 1), 0);
  writePassOrStop(shaft.ctx, 1, 0, passNotes);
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
  // Heading (8 lines), a curve of 11 lines for each of the 20 segments, tip
  // heading (6), 10 tip points, "1".
  ASSERT_EQ(lines.size(), 8u + 220u + 6u + 10u + 1u);
  EXPECT_EQ(lines[0], "     NOTE: TZ CURVE DATA ARE AVAILABLE FOR SAND AND CLAY LAYERS ONLY.");
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[4], "");
  EXPECT_EQ(lines[5], "        T-Z CURVE   NO. OF   DEPTH TO CURVE   LOAD TRANSFER   PILE MOVEMENT");
  EXPECT_EQ(lines[6], "           NO.      POINTS        IN.              PSI             IN.");
  EXPECT_EQ(lines[7], "");
  // Curve 1, the top segment, at its mid-depth of 6 in; its peak is the
  // walk's 4.52448 tons per foot over a foot of shaft surface, 12 * 3.1416
  // * 24 in2: 10.0013 psi. Its last point of the lower bound (the last
  // pass): 0.75 * 10.0013 psi at 0.02 * 24 = 0.48 in.
  EXPECT_EQ(lines[8], "            1         10      0.6000E+01");
  // 40 blanks, then E17.4 and E16.4.
  EXPECT_EQ(lines[18], std::string(40, ' ') + "       0.7501E+01      0.4800E+00");
  // The last curve, at the mid-depth of the bottom segment, 234 in.
  EXPECT_EQ(lines[217], "           20         10      0.2340E+03");
  EXPECT_EQ(lines[228], "");
  EXPECT_EQ(lines[231], "        TIP   LOAD        TIP MOVEMENT");
  EXPECT_EQ(lines[232], "            ton               IN.");
  // Last tip point, lower bound clay: 0.99 * 10 tons at 0.1 * 24 = 2.4 in.
  EXPECT_EQ(lines[243], "        0.9900E+01         0.2400E+01");
  EXPECT_EQ(lines[244], "1");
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
  ASSERT_EQ(lines.size(), 245u);
  EXPECT_EQ(lines[6], "           NO.      POINTS         M.              KPA              M.");
  // Curve 1 at 6 in = 0.1524 m; its last lower-bound point 7.50095 psi x
  // 6.895 = 51.72 kPa at 0.48 in = 0.012192 m.
  EXPECT_EQ(lines[8], "            1         10      0.1524E+00");
  EXPECT_EQ(lines[18], std::string(40, ' ') + "       0.5172E+02      0.1219E-01");
  EXPECT_EQ(lines[232], "            KN.                M.");
  // Last tip point: 0.99 x 20000 lb x 4.448/1000 = 88.07 kN at 2.4 in = 0.06096 m.
  EXPECT_EQ(lines[243], "        0.8807E+02         0.6096E-01");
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
  {
    TempDir dir;
    // The side file a run of the first diameter alone leaves: its lower-bound pass.
    OneClayLayer alone;
    alone.ctx.sideFile = dir.path() / "alone.tzd";
    ASSERT_EQ(analyseSettlement(alone.ctx), 0);
    ASSERT_TRUE(writeHeldSideFile(alone.ctx));
    const std::string expected = fileText(alone.ctx.sideFile);
    // Lower bound, curve 1, last point: 0.75 * 10.0013 psi at 0.02 * 24 = 0.48 in.
    ASSERT_NE(expected.find("       0.7501E+01      0.4800E+00\n"), std::string::npos);

    // The same diameter, then a second whose first pass stops the run.
    OneClayLayer shaft;
    shaft.ctx.sideFile = dir.path() / "pier.tzd";
    ASSERT_EQ(analyseSettlement(shaft.ctx), 0);
    // The second's tip lies below the deepest slice of the walk.
    shaft.ctx.diameter.settlementLength = 31.0;
    ASSERT_EQ(analyseSettlement(shaft.ctx), 4);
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
  { std::ofstream(shaft.ctx.sideFile) << "an earlier run's curves\n"; }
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
  for (double& side : shaft.ctx.diameter.store.sideToDepth) side *= 2.0;
  shaft.report.str("");
  {
    FiniteOutputGuard finiteOnly;
    EXPECT_THROW(analyseSettlement(shaft.ctx), NonFiniteOutput);
  }
  EXPECT_EQ(shaft.report.str(), "");
  ASSERT_TRUE(writeHeldSideFile(shaft.ctx));
  EXPECT_EQ(fileText(shaft.ctx.sideFile), fileText(alone.ctx.sideFile));
}

// A diameter's side file curves are built once, from its last pass; a pass
// whose peaks are too large to be sure of finite curves builds its own at once.
// Either way they are, to the last bit, the curves the three passes leave
// when each builds its own (computePass).
TEST(HeldSideFile, TheCurvesBuiltOnceAreThoseOfTheLastPass) {
  struct Case {
    const char* name;
    int soil;
    double cohesionlessShare;  // of the side resistance
    double scale;              // of the side resistance
  };
  const Case cases[] = {{"clay", 2, 0.0, 1.0},
                        {"sand", 1, 1.0, 1.0},
                        {"sand and clay", 2, 0.4, 1.0},
                        {"peaks of 1E150 tons, built at once", 2, 0.4, 1e150}};
  for (const Case& c : cases) {
    for (const bool si : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (si ? ", SI" : ", English"));
      const auto prepare = [&](OneClayLayer& shaft) {
        LengthStore& st = shaft.ctx.diameter.store;
        for (std::size_t z = 0; z < st.sideToDepth.size(); ++z) {
          st.sideToDepth[z] *= c.scale;
          st.cohesionlessSideToDepth[z] = st.sideToDepth[z] * c.cohesionlessShare;
        }
        if (si) {
          shaft.ctx.run.unitSystem = 2;
          shaft.ctx.run.si = true;
          shaft.ctx.run.ECinput = 3.0e6 * 6.894;
          for (auto& r : shaft.ctx.diameter.rows) r.LENGTH /= kFtPerM;
        }
        shaft.ctx.sideFile = "pier.tzd";  // held, not written
      };
      OneClayLayer once(c.soil), each(c.soil);
      prepare(once);
      prepare(each);
      ASSERT_EQ(analyseSettlement(once.ctx), 0);
      for (int mode = 1; mode <= 3; ++mode) {
        each.ctx.settlementMode = mode;
        PassNotes passNotes;
        ASSERT_EQ(computePass(each.ctx, passNotes), 0);
      }
      const SideFileCurves& a = once.ctx.sideCurves;
      const SideFileCurves& b = each.ctx.sideCurves;
      ASSERT_TRUE(a.held);
      EXPECT_EQ(a.si, si);
      ASSERT_EQ(a.curves.size(), b.curves.size());
      ASSERT_FALSE(a.curves.empty());
      for (std::size_t k = 0; k < a.curves.size(); ++k) {
        EXPECT_EQ(a.curves[k].depth, b.curves[k].depth) << "curve " << k;
        EXPECT_EQ(a.curves[k].t, b.curves[k].t) << "curve " << k;
        EXPECT_EQ(a.curves[k].move, b.curves[k].move) << "curve " << k;
      }
      EXPECT_EQ(a.tipLoad, b.tipLoad);
      EXPECT_EQ(a.tipMove, b.tipMove);
      EXPECT_GT(a.curves.front().t.back(), 0.0);  // the curves carry side resistance
    }
  }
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
  // division by zero rows), which carries the whole side resistance of the
  // walk down to the row's side depth: at the largest tip movement, 1.2 in,
  // beyond 0.02 D, each pass holds its curve's last ratio of QS.
  OneClayLayer shaft;
  shaft.ctx.diameter.rows.clear();
  ASSERT_EQ(analyseSettlement(shaft.ctx), 0);
  EXPECT_EQ(linesOf(shaft.notes.str())[0], "          15           1           0           1");
  const double QS = 20 * OneClayLayer::kSidePerFoot;
  const double lastRatio[] = {0.835, 0.92, 0.75};
  for (int mode = 0; mode < 3; ++mode) {
    const SettlementTable& table = shaft.ctx.settlement[mode];
    EXPECT_NEAR(table.topLoad[14] - table.tipLoad[14], lastRatio[mode] * QS, 1e-9) << "mode " << mode + 1;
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
  const std::vector<std::string> note = {"",
                                         "",
                                         "*********************WARNING**********************",
                                         "THE ELASTIC MODULUS OF THE SHAFT IS NOT POSITIVE; NO",
                                         "LOAD-SETTLEMENT CURVE IS COMPUTED FOR THE SHAFT.",
                                         ""};
  EXPECT_EQ(linesOf(shaft.notes.str()), note);
  EXPECT_EQ(shaft.ctx.settlement[0].topLoad[14], 0.0);
}

}  // namespace
}  // namespace vardo::engine
