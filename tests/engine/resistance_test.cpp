// Tests of side and base resistance per slice: the friction angle chart, the
// derived side coefficients, the rock terms, the base resistance of each soil
// type with its limits, the weighted base window and the slice walk.
#include "engine/resistance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "engine/capacity.h"
#include "engine/decomposed_rock.h"
#include "engine/fortran_io.h"
#include "engine/input.h"
#include "engine/report.h"
#include "engine/settlement.h"

namespace vardo::engine {
namespace {

TEST(FrictionAngleChart, EveryBranchReadsTheCurves) {
  const struct {
    double N, s, expected;
    const char* why;
  } cases[] = {
      {50, 20, 44, "s' = 20 psi reads the 20-psi curve: 44 at N 50"},
      {4, 0, 34, "no overburden: 0-psi curve, 34 at N 4"},
      {4, 10, 32, "N < 6: 34 - (34 - 30) * 10/20"},
      {1, 0, 16, "0-psi curve between N 0 (0) and 2 (32)"},
      {10, 10, 35, "6 <= N <= 20: 38 - (38 - 32) * 10/20"},
      {30, 10, 42, "20 < N <= 55: 39 + (45 - 39) * (20 - 10)/20"},
      {60, 10, 45, "N > 55 below 20 psi"},
      {3, 30, 15, "20 < s' < 40, N <= 6: 30 * 3/6"},
      {8, 30, 31, "6 < N < 10: 30 + (8 - 6) * 2/4"},
      {30, 30, 37.5, "10 <= N <= 55: 39 - (39 - 36) * (30 - 20)/20"},
      {80, 30, 44, "55 < N <= 90: 43 + (45 - 43) * (40 - 30)/20"},
      {95, 30, 45, "N > 90 between 20 and 40 psi"},
      {5, 50, 15, "s' >= 40, N <= 10: 30 * 5/10"},
      {62, 50, 40.4, "40-psi curve between N 60 (40) and 65 (41)"},
      {100, 50, 33, "beyond the chart: the previous angle (33) stays"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_NEAR(frictionAngleFromN(c.N, c.s, 33.0), c.expected, 1e-9);
  }
}

TEST(DerivedSideCoefficient, FollowsDepthAndStaysWithinBounds) {
  const struct {
    int soil, selector;
    double k, z, N, expected;
    const char* why;
  } cases[] = {
      {1, 2, 0, 100, 30, 0.25, "sand beta 1.5 - 0.135 * 10 = 0.15, raised to 0.25"},
      {1, 2, 0, 16, 10, 0.64, "sand beta (1.5 - 0.54) * 10/15"},
      {1, 1, 0.25, 40, 20, 0.25, "sand K selector without K keeps the bound 0.25"},
      {9, 2, 0, 3.28, 30, 3.0, "gravel 3.4 exp(-0.085 * 1.0) = 3.12, capped at 3.0"},
      {8, 2, 0, 10, 30, 1.6540, "gravelly sand 2.0 - 0.15 * 3.048^0.75 = 2.0 - 0.15 * 2.3069"},
      {8, 2, 0, 400, 30, 0.25, "gravelly sand deep: bounded below by 0.25"},
      {2, 1, 0.511, 40, 0, 0.511, "clay keeps its alpha"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_NEAR(derivedSideCoefficient(c.soil, c.selector, c.k, c.z, c.N), c.expected, 1e-4);
  }
}

TEST(RockSide, SquareRootLawAboveTwoHundredEightyPsi) {
  // 400 psi = 57600 psf: c = 144 sqrt(400) = 2880 psf, k = 2.5, so f = 2880 * 2.5 / 2000 = 3.6 tsf.
  RockSideTerms r = rockSide(7, 57600.0, 1e9, false);
  EXPECT_DOUBLE_EQ(r.c, 2880.0);
  EXPECT_DOUBLE_EQ(r.k, 2.5);
  EXPECT_DOUBLE_EQ(r.c * r.k / 2000.0, 3.6);
  // The weaker of rock and concrete governs: 30000 psf concrete, below 280 psi: c = qu, k = 0.15.
  r = rockSide(7, 57600.0, 30000.0, false);
  EXPECT_DOUBLE_EQ(r.strength, 30000.0);
  EXPECT_DOUBLE_EQ(r.c, 30000.0);
  EXPECT_DOUBLE_EQ(r.k, 0.15);
}

TEST(RockSide, TypeFourAboveThousandPsiCarriesNoSideInCompression) {
  const double psi1200 = 1200.0 * 144.0;
  EXPECT_DOUBLE_EQ(rockSide(4, psi1200, 1e9, false).c, 0.0);
  // In uplift the side resistance stays: 144 sqrt(1200) = 4988.31 psf.
  EXPECT_NEAR(rockSide(4, psi1200, 1e9, true).c, 4988.31, 0.01);
  // 800 psi: side resistance 144 sqrt(800) = 4072.94 psf in compression too.
  EXPECT_NEAR(rockSide(4, 800.0 * 144.0, 1e9, false).c, 4072.94, 0.01);
}

TEST(ClayBase, BearingFactorFromStrengthAndDepth) {
  const struct {
    double CU, L, DB, expected;
    const char* why;
  } cases[] = {
      {300, 30, 3, 6.5, "CU <= 500"},
      {750, 30, 3, 7.25, "6.5 + 1.5 * 250/500"},
      {1500, 30, 3, 8.5, "8 + 500/1000"},
      {3000, 30, 3, 9.0, "CU >= 2000"},
      {3000, 4.5, 3, 7.5, "shallow: L/DB = 1.5, 9 * (2/3)(1 + 1.5/6)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_NEAR(sliceNc(c.CU, c.L, c.DB), c.expected, 1e-12);
  }
}

TEST(ClayBase, LargeBaseReduction) {
  // cu = 1 tsf, DB = 8 ft, z = 40 ft: a = 0.0071 + 0.0021 * 5 = 0.0176 -> 0.015,
  // b = 0.45 sqrt(2) = 0.6364, Fr = 2.5 / (12 * 0.015 * 8 + 2.5 * 0.6364) = 2.5 / 3.031 = 0.825.
  EXPECT_NEAR(largeBaseReduction(1.0, 40.0, 8.0), 0.8248, 1e-4);
  EXPECT_DOUBLE_EQ(largeBaseReduction(1.0, 40.0, 6.0), 1.0);
  // Clay is capped at 40 tsf, shale is not: cu 5 tsf * Nc 9 = 45 tsf on Ab = 7.0695 ft2.
  EXPECT_NEAR(clayBase(2, 5.0, 9.0, 40.0, 3.0, 7.0695), 40.0 * 7.0695, 1e-9);
  EXPECT_NEAR(clayBase(3, 5.0, 9.0, 40.0, 3.0, 7.0695), 45.0 * 7.0695, 1e-9);
}

TEST(RockBase, CoefficientKspOverTheSocketArea) {
  // s = 1 ft, delta = 0.01 ft, Bs = 3 ft: Ksp = (3 + 1/3) / (10 sqrt(1 + 3)) = 0.16667;
  // QB = 3 * 0.16667 * (100000/2000) * 0.7854 * 9 = 176.715 tons.
  EXPECT_NEAR(rockBase(1.0, 0.01, 100000.0, 3.0), 176.715, 1e-3);
  // No socket: no base; no spacing: the limits of the formula, never NaN.
  EXPECT_DOUBLE_EQ(rockBase(1.0, 0.01, 100000.0, 0.0), 0.0);
  EXPECT_DOUBLE_EQ(rockBase(0.0, 0.01, 100000.0, 3.0), 0.0);
  EXPECT_NEAR(rockBase(0.0, 0.0, 100000.0, 3.0), 3 * 0.3 * 50 * 0.7854 * 9, 1e-9);
}

TEST(SandBase, ByFrictionAngleOrBlowCountWithTheReductions) {
  const double Ab3 = 7.0695, Ab6 = 28.278;
  const struct {
    bool phiGiven;
    double phi, N, z, DB, Ab;
    bool reduce;
    double expected;
    const char* why;
  } cases[] = {
      {true, 33, 0, 40, 3, Ab3, true, 8.001 * Ab3, "qb = 2.667 * 3, z >= 10 DB and DB <= 4.17: no reduction"},
      {true, 33, 0, 20, 3, Ab3, true, 8.001 * Ab3 * 20 / 30, "shallow: times z / 10 DB"},
      {true, 38, 0, 40, 3, Ab3, true, (16 + 9.6) * Ab3, "36 < phi <= 41: 16 + 4.8 * 2"},
      {true, 45, 0, 40, 3, Ab3, true, 40 * Ab3, "phi > 41: 40 tsf"},
      {true, 28, 0, 15, 3, Ab3, true, 1e-5 * 0.5, "phi <= 30: 1e-5 tons, still times z / 10 DB"},
      {false, 0, 80, 40, 3, Ab3, true, 45 * Ab3, "N 80: 0.6 * 80 = 48 capped at 45 tsf"},
      {false, 0, 20, 70, 6, Ab6, true, 12 * Ab6 * 50 / 72, "DB 6 ft: times 50 / 72"},
      {false, 0, 20, 20, 6, Ab6, false, 12 * Ab6, "option 2: no reduction at all"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_NEAR(sandBase(c.phiGiven, c.phi, c.N, c.z, c.DB, c.Ab, c.reduce), c.expected, 1e-6);
  }
}

TEST(MaximumEndBearing, LimitsOrFixesTheUnitBaseResistance) {
  const double Ab = 7.0695;
  // -40000 psf = -20 tsf fixes qb at 20 tsf whatever the method gave.
  EXPECT_DOUBLE_EQ(limitEndBearing(5.0, -20.0, Ab), 20.0 * Ab);
  EXPECT_DOUBLE_EQ(limitEndBearing(500.0, -20.0, Ab), 20.0 * Ab);
  EXPECT_DOUBLE_EQ(limitEndBearing(20.0 * Ab, 10.0, Ab), 10.0 * Ab);
  EXPECT_DOUBLE_EQ(limitEndBearing(20.0 * Ab, 1e10 / 2000.0, Ab), 20.0 * Ab);
}

LengthStore storeOf(std::vector<double> qb, std::vector<int> marks) {
  LengthStore st;
  st.QB = std::move(qb);
  st.rockMark = std::move(marks);
  return st;
}

TEST(BaseWindow, TriangleWeightsOverTwoBaseDiameters) {
  // n = 6: r = 0, 1/6, ..., 5/6 gives w = 0, 0.2, 0.4, 0.6, 0.5333, 0.4667 (sum 2.2);
  // with QB 1..6: (0.4 + 1.2 + 2.4 + 2.6667 + 2.8) / 2.2 = 4.30303.
  const LengthStore st = storeOf({0, 1, 2, 3, 4, 5, 6, 7}, {1, 1, 1, 1, 1, 1, 1, 1});
  EXPECT_NEAR(baseWindow(st, 1, 6, 3.0), 9.46667 / 2.2, 1e-5);
  // A stem below 1 ft takes the slice below the tip alone.
  EXPECT_DOUBLE_EQ(baseWindow(st, 3, 6, 0.9), 3.0);
}

TEST(BaseWindow, SoilOverRockIgnoresTheRockValues) {
  const LengthStore soilOverRock = storeOf({0, 10, 10, 10, 900, 900, 900}, {1, 1, 1, 1, 0, 0, 0});
  EXPECT_NEAR(baseWindow(soilOverRock, 1, 6, 3.0), 10.0, 1e-12);
  // A window starting in rock averages what it finds.
  const LengthStore inRock = storeOf({0, 10, 10, 10, 900, 900, 900}, {1, 0, 0, 0, 0, 0, 0});
  // Weights 0, 0.2, 0.4, 0.6, 0.5333, 0.4667 on 10, 10, 10, 900, 900, 900:
  // (2 + 4 + 540 + 480 + 420) / 2.2 = 657.27.
  EXPECT_NEAR(baseWindow(inRock, 1, 6, 3.0), 1446.0 / 2.2, 1e-9);
}

// One layer of the given soil from 0 to 30 ft, stem 3 ft, no water.
RunContext oneLayer(int soil) {
  RunContext ctx;
  ctx.run.DSTART = ctx.run.DIALIM = 3.0;
  ctx.run.WTD = 100.0;
  ctx.run.FST = 2.5;
  ctx.run.FSB = 3.0;
  ctx.run.IDESGN = 2;
  ctx.run.DGH = 10.0;
  LayerTable& L = ctx.layers;
  L.nLayers = 2;
  L.SOIL[2] = soil;
  L.soilRead[2] = soil;
  L.top[2] = 0.0;
  L.DEPTH[2] = L.depthRead[2] = 30.0;
  L.GAMMA[2] = {120.0, 120.0};
  L.TRANLM[2] = {1e10, 1e10};
  L.QMAX[2] = {1e10, 1e10};
  L.lrfdSide[2] = 0.45;
  L.lrfdTip[2] = 0.4;
  L.selector[2] = 1;
  return ctx;
}

// The clay of the alpha method: CU 2000 psf, alpha 0.4, Nc 8 given.
RunContext clayAlpha() {
  RunContext ctx = oneLayer(2);
  ctx.layers.CU[2] = {2000.0, 2000.0};
  ctx.layers.coef[2] = {0.4, 0.4};
  ctx.layers.NC[2] = {8.0, 8.0};
  return ctx;
}

// Walks the profile for the first diameter of the run.
void walk(RunContext& ctx) {
  setGeometry(ctx, ctx.run.DSTART);
  LengthStore& st = ctx.diameter.store;
  for (auto* v : {&st.QS, &st.lrfdQS, &st.QB, &st.f, &st.length, &st.volume, &st.sideToDepth,
                  &st.cohesionlessSideToDepth})
    v->assign(64, 0.0);
  st.rockMark.assign(64, 1);
  WalkMemory mem;
  walkProfile(ctx, mem);
}

TEST(Walk, AlphaMethodInClay) {
  // CU 2000 psf, alpha 0.4: f = 2000 * 0.4 / 2000 = 0.4 tsf on p = 3.142 * 3 = 9.426 ft,
  // so QS(z) = 3.7704 z tons; Nc 8 given: QB = 1 tsf * 8 * 7.0695 ft2 = 56.556 tons.
  RunContext ctx = clayAlpha();
  walk(ctx);
  const LengthStore& st = ctx.diameter.store;
  EXPECT_EQ(st.lastIndex, 30);
  EXPECT_NEAR(st.QS[10], 37.704, 1e-9);
  EXPECT_NEAR(st.lrfdQS[10], 37.704 * 0.45, 1e-9);
  EXPECT_NEAR(st.f[10], 0.4, 1e-12);
  EXPECT_NEAR(st.QB[10], 56.556, 1e-9);
  EXPECT_NEAR(st.volume[10], 10 * 7.0695 / 27, 1e-9);
  const LayerTransfer& tr = ctx.diameter.transfer[2];
  EXPECT_TRUE(tr.reached);
  EXPECT_DOUBLE_EQ(tr.firstDepth, 1.0);
  EXPECT_DOUBLE_EQ(tr.lastDepth, 30.0);
  EXPECT_NEAR(tr.lastQS, 30 * 3.7704, 1e-9);
  EXPECT_NEAR(tr.lastQbUnit, 8.0, 1e-9);
}

TEST(Walk, DerivedNcUsesTheSliceValueFromStrength) {
  // NC not given: at z = 20 ft (L = 20, DB = 3, L/DB >= 3) CU 1500 psf gives Nc 8.5, so
  // QB = 0.75 tsf * 8.5 * 7.0695 = 45.068 tons; near the top (z = 3, L/DB = 1)
  // Nc = 8.5 * (2/3)(1 + 1/6) = 6.6111.
  RunContext ctx = oneLayer(2);
  ctx.layers.CU[2] = {1500.0, 1500.0};
  ctx.layers.coef[2] = {0.55, 0.55};
  ctx.layers.derivedNC[2] = true;
  ctx.layers.NC[2] = {6.0, 9.0};
  ctx.run.deriveNC = true;
  walk(ctx);
  EXPECT_NEAR(ctx.diameter.store.QB[20], 0.75 * 8.5 * 7.0695, 1e-9);
  EXPECT_NEAR(ctx.diameter.store.QB[3], 0.75 * 8.5 * (2.0 / 3.0) * (7.0 / 6.0) * 7.0695, 1e-9);
}

// Sand 0 to 10 ft (NC left at 0, as sand always has) over clay 10 to 30 ft
// with CU 3000 psf and NC 9 given, under a 4-ft shaft. The NC the input
// would derive for the clay, 6 (1 + 0.2 z / 4) capped at 9, is 9 at both of
// its ends: the given 9 equals the derived value, yet it stays given.
const char* const kSandOverClayNc9 =
    "Given Nc equal to the derived value\n1\n2 1 1 1 1 2\n4 4 0 0 0 0 3600000\n2 100 20 2 3\n"
    "1 10\n0 115 34 0 0 0 0 1 1\n0 115 34 0 0 0 0 1 1\n1\n0.8 0.8\n"
    "2 30\n9 120 0 3000 0 0 0 1 1\n9 120 0 3000 0 0 0 1 1\n0.5 0.5\n";

RunContext readAndWalk(const std::string& text) {
  RunContext ctx;
  std::istringstream in(text);
  ListReader r(in, "nc.vrd");
  readProject(r, ctx);
  walk(ctx);
  return ctx;
}

// The first clay slice ends at z = 11 ft: a base there has L/DB = 11/4 =
// 2.75 < 3. The given Nc is used as given: QB = 1.5 tsf * 9 * 12.568 ft2
// (Ab = 3.142 * 16 / 4) = 169.668 tons. Left at 0, the clay's Nc is derived
// at the slice and reduced for the shallow base: 9 (2/3)(1 + 2.75/6) = 8.75,
// QB = 1.5 * 8.75 * 12.568 = 164.955 tons. From z = 12 ft (L/DB = 3) on both
// are 9, and so are the rows whose base window lies below the first feet of
// the clay; a shaft of 8 ft, whose window (9 .. 16 ft) reaches them, has the
// larger base with the given Nc.
TEST(Walk, GivenNcEqualToTheDerivedValueIsUsedAsGivenAtAShallowTip) {
  RunContext given = readAndWalk(kSandOverClayNc9);
  std::string text = kSandOverClayNc9;
  for (std::size_t at; (at = text.find("\n9 120")) != std::string::npos;) text[at + 1] = '0';  // NC left at 0
  RunContext derived = readAndWalk(text);
  ASSERT_TRUE(given.run.deriveNC);  // the sand marks the run as deriving NC
  EXPECT_FALSE(given.layers.derivedNC[3]);
  EXPECT_TRUE(derived.layers.derivedNC[3]);

  EXPECT_NEAR(given.diameter.store.QB[11], 1.5 * 9.0 * 12.568, 1e-9);
  EXPECT_NEAR(derived.diameter.store.QB[11], 1.5 * 8.75 * 12.568, 1e-9);
  EXPECT_NEAR(given.diameter.store.QB[12], 1.5 * 9.0 * 12.568, 1e-9);
  EXPECT_NEAR(derived.diameter.store.QB[12], 1.5 * 9.0 * 12.568, 1e-9);

  EXPECT_GT(capacityRow(given, 8).QB, capacityRow(derived, 8).QB + 0.1);
  EXPECT_NEAR(capacityRow(given, 12).QB, capacityRow(derived, 12).QB, 1e-9);
}

TEST(Walk, ClayWithoutStrengthUsesBlowCountAndWarns) {
  // N 10: s = 0.1 * 10 * 2000 = 2000 psf, alpha 0.5: f = 0.5 tsf; cu = N/10 = 1 tsf.
  RunContext ctx = oneLayer(2);
  ctx.layers.BLOWS[2] = {10.0, 10.0};
  ctx.layers.coef[2] = {0.5, 0.5};
  ctx.layers.NC[2] = {9.0, 9.0};
  std::ostringstream report, notes;
  ctx.out.report = &report;
  ctx.out.notes = &notes;
  walk(ctx);
  writeFindings(ctx, ctx.diameter.findings);  // the writer renders what the walk recorded
  EXPECT_NEAR(ctx.diameter.store.f[5], 0.5, 1e-12);
  EXPECT_NEAR(ctx.diameter.store.QB[5], 9.0 * 7.0695, 1e-9);
  EXPECT_NE(report.str().find("THE PREDICTED LOAD TRANSFER IN CLAY BASED ON THE N-VALUE\n"
                              "FROM STANDARD PENETRATION TESTS IS NOT RECOMMENDED FOR\n"),
            std::string::npos);
  EXPECT_EQ(notes.str(), "");  // the clay warning goes to the report only
}

TEST(Walk, UpliftReducesSideAndDoublesItUnderABellExceptForBeta) {
  // Clay, alpha 0.4, CU 2000 psf. Uplift: s * 0.7, and * RATIO 2 with a bell:
  // f = 2000 * 0.7 * 2 * 0.4 / 2000 = 0.56 tsf at every slice; QB = 0.
  RunContext ctx = clayAlpha();
  ctx.run.loading = 2;
  ctx.run.RATIO = 2.0;
  ctx.run.BELANG = 30.0;
  walk(ctx);
  EXPECT_NEAR(ctx.diameter.store.f[10], 0.56, 1e-12);  // index 10: z = 7, L = 7 + 2.848
  EXPECT_DOUBLE_EQ(ctx.diameter.store.QB[10], 0.0);

  // Sand by the beta method, beta 0.5: f = sigma'mid * 0.7 * 0.5 / 2000, no RATIO:
  // at z = 10 ft, sigma'mid = 9.5 * 120 = 1140 psf: f = 0.1995 tsf.
  RunContext sand = oneLayer(1);
  sand.layers.selector[2] = 2;
  sand.layers.coef[2] = {0.5, 0.5};
  sand.layers.PHI[2] = {34.0, 34.0};
  sand.run.loading = 2;
  sand.run.RATIO = 2.0;
  sand.run.BELANG = 30.0;
  walk(sand);
  EXPECT_NEAR(sand.diameter.store.f[13], 1140.0 * 0.7 * 0.5 / 2000.0, 1e-12);  // L = 10 + 2.848

  // The same sand by the K method, K 0.8: s = 1200 tan(34 deg) doubled under the bell,
  // f = 1200 tan(34 / 57.29) * 0.7 * 2 * 0.8 / 2000 at z = 10 ft.
  sand.layers.selector[2] = 1;
  sand.layers.coef[2] = {0.8, 0.8};
  walk(sand);
  EXPECT_NEAR(sand.diameter.store.f[13], 1200.0 * std::tan(34.0 / 57.29) * 0.7 * 2.0 * 0.8 / 2000.0, 1e-12);
}

TEST(Walk, MaximumSideResistanceAppliesOnlyAboveOneTenThousandthTsf) {
  // Alpha 0.4 on 2000 psf gives f = 0.4 tsf. TRANLM 0.2 psf = 0.0001 tsf: not binding;
  // TRANLM 0.3 psf = 0.00015 tsf: binding.
  const struct { double tranlm, f; } cases[] = {{0.2, 0.4}, {0.3, 0.00015}, {1e10, 0.4}, {400.0, 0.2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tranlm);
    RunContext ctx = clayAlpha();
    ctx.layers.TRANLM[2] = {c.tranlm, c.tranlm};
    walk(ctx);
    EXPECT_NEAR(ctx.diameter.store.f[10], c.f, 1e-12);
  }
}

TEST(Walk, SandKSelectorWithoutCoefficientAtTheBottomAddsNoSide) {
  // K top 0.8, bottom 0: k is never interpolated and stays 0, so QS stays at its floor.
  RunContext ctx = oneLayer(1);
  ctx.layers.coef[2] = {0.8, 0.0};
  ctx.layers.PHI[2] = {34.0, 34.0};
  walk(ctx);
  EXPECT_DOUBLE_EQ(ctx.diameter.store.QS[20], 1e-10);
  // phi 34 at z = 20, DB 3: qb = 2.667 * 4 = 10.668 tsf, shallower than 10 DB: times 20/30.
  EXPECT_NEAR(ctx.diameter.store.QB[20], 10.668 * 7.0695 * 20.0 / 30.0, 1e-9);
}

TEST(Walk, SandFrictionAngleFromTheChart) {
  // Sand, K 1.0, N 50, no friction angle, unit weight 144 pcf and no water:
  // at z = 20 ft sigma' = 2880 psf = 20 psi, the chart gives 44 degrees;
  // f = 2880 * tan(44 / 57.29 rad) * 1.0 / 2000.
  RunContext ctx = oneLayer(1);
  ctx.layers.GAMMA[2] = {144.0, 144.0};
  ctx.layers.BLOWS[2] = {50.0, 50.0};
  ctx.layers.coef[2] = {1.0, 1.0};
  walk(ctx);
  EXPECT_NEAR(ctx.diameter.store.f[20], 2880.0 * std::tan(44.0 / 57.29) / 2000.0, 1e-12);
}

TEST(Walk, TypeFourRockCarriesEitherSideOrBase) {
  // Rock 800 psi: side by the square-root law, no base. Rock 1200 psi: base, no side.
  for (double psi : {800.0, 1200.0}) {
    SCOPED_TRACE(psi);
    RunContext ctx = oneLayer(4);
    LayerTable& L = ctx.layers;
    L.QUR[2] = {psi * 144.0, psi * 144.0};
    L.QUCON[2] = {4000.0 * 144.0, 4000.0 * 144.0};
    L.BDS[2] = {3.0, 3.0};
    L.CS[2] = {1.0, 1.0};
    L.DISCT[2] = {0.01, 0.01};
    walk(ctx);
    const LengthStore& st = ctx.diameter.store;
    EXPECT_EQ(st.rockMark[5], 0);
    if (psi < 1000.0) {
      // f = 144 sqrt(800) * 2.5 / 2000 = 5.0912 tsf, perimeter of the 3-ft socket.
      EXPECT_NEAR(st.f[5], 144.0 * std::sqrt(800.0) * 2.5 / 2000.0, 1e-9);
      EXPECT_DOUBLE_EQ(st.QB[5], 0.0);
    } else {
      EXPECT_DOUBLE_EQ(st.f[5], 0.0);
      // Ksp = 0.16667; QB = 3 * Ksp * 86.4 tsf * 0.7854 * 9.
      EXPECT_NEAR(st.QB[5], 3.0 * (10.0 / 3.0) / 20.0 * 86.4 * 0.7854 * 9.0, 1e-9);
    }
  }
}

TEST(Walk, GravelWithFewBlowsWarnsOnEverySlice) {
  RunContext ctx = oneLayer(9);
  ctx.layers.derivedCoef[2] = true;
  ctx.layers.selector[2] = 2;
  ctx.layers.coef[2] = {3.0, 2.0};
  ctx.layers.BLOWS[2] = {20.0, 20.0};
  std::ostringstream report, notes;
  ctx.out.report = &report;
  ctx.out.notes = &notes;
  walk(ctx);
  writeFindings(ctx, ctx.diameter.findings);  // the writer renders what the walk recorded
  const std::string warning =
      "*****************WARNING*********************\n"
      "       Blow counts should be greater than 25 for this criterion.\n"
      "       Select other soil criteria and do not use this output data.\n";
  std::size_t count = 0;
  for (std::size_t at = notes.str().find(warning); at != std::string::npos;
       at = notes.str().find(warning, at + 1)) {
    ++count;
  }
  EXPECT_EQ(count, 30u);
  EXPECT_NE(report.str().find(warning), std::string::npos);
}

TEST(Walk, DecomposedRockTakesItsRowResistance) {
  // Decomposed rock, N 30, 120 pcf, 3-ft socket, proposed length 10 ft. At z = 5 ft
  // (within 2 B + DGH of the tip) the walk's stress 600 psf is used:
  // OCR = 0.2 * 30 * 2115.7 / 600 = 21.157; phi' = atan((30 / (12.2 + 20.3 * 600 / 2115.7))^0.34)
  // = 49.97 deg; K0 = (1 - sin phi') OCR^sin phi' = 2.4246; fmax = tan(0.75 phi') K0 600 = 1115.50 psf,
  // so f = 0.55775 tsf; qb = 2.1459 * 600 * OCR^0.8 = 14795.3 psf, QB = qb * 3.1416 * 9 / 4 / 2000 = 52.291 tons.
  RunContext ctx = oneLayer(5);
  ctx.layers.BLOWS[2] = {30.0, 30.0};
  ctx.layers.BDS[2] = {3.0, 3.0};
  walk(ctx);
  EXPECT_NEAR(ctx.diameter.store.f[5], 0.557749, 1e-6);
  EXPECT_NEAR(ctx.diameter.store.QB[5], 52.2911, 1e-4);
}

TEST(Walk, BetaMethodCapsSandButNotGravel) {
  // Beta 1.2 given, 150 pcf, no water: at z = 30 ft sigma'mid = 29.5 * 150 = 4425 psf,
  // f = 4425 * 1.2 / 2000 = 2.655 tsf; sand and gravelly sand stop at 2.1 tsf, gravel does not.
  const struct {
    int soil;
    double f;
  } cases[] = {{1, 2.1}, {8, 2.1}, {9, 2.655}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.soil);
    RunContext ctx = oneLayer(c.soil);
    ctx.layers.selector[2] = 2;
    ctx.layers.GAMMA[2] = {150.0, 150.0};
    ctx.layers.coef[2] = {1.2, 1.2};
    ctx.layers.BLOWS[2] = {40.0, 40.0};
    walk(ctx);
    EXPECT_NEAR(ctx.diameter.store.f[30], c.f, 1e-12);
  }
}

// Ends the single layer at 10 ft and adds a second layer from 10 to 30 ft.
void splitAtTenFeet(LayerTable& L) {
  L.DEPTH[2] = L.depthRead[2] = 10.0;
  L.nLayers = 3;
  L.top[3] = 10.0;
  L.DEPTH[3] = L.depthRead[3] = 30.0;
}

// Makes layer I weak rock of 40000 psf with a 3-ft socket, 7-in slump, 30-degree
// interface, 150000 psi modulus and RQD 70, under a 3600000-psi shaft
// proposed 25 ft long.
void weakRockOn(RunContext& ctx, int I) {
  LayerTable& L = ctx.layers;
  L.SOIL[I] = 6;
  L.QUR[I] = {40000.0, 40000.0};
  L.IWR[I] = 1;
  L.SLUMP[I] = {7.0, 7.0};
  L.PHIR[I] = {30.0, 30.0};
  L.BDS[I] = {3.0, 3.0};
  L.EL[I] = {150000.0 * 144.0 / 2000.0, 150000.0 * 144.0 / 2000.0};
  L.RQD[I] = {70.0, 70.0};
  L.TRANLM[I] = L.QMAX[I] = {1e10, 1e10};
  ctx.run.EC = 3.6e6 * 144.0 / 2000.0;
  ctx.run.DGH = 25.0;
}

TEST(Walk, WeakRockKeepsTheSideResistanceAboveIt) {
  // Clay (alpha 0.4 on 2000 psf) from 0 to 10 ft over weak rock to 30 ft: the
  // weak-rock settlement curve starts from the side resistance reached above
  // the rock, QS(10) = 3.7704 * 10 = 37.704 tons, kept while the rock adds its own.
  RunContext ctx = clayAlpha();
  splitAtTenFeet(ctx.layers);
  weakRockOn(ctx, 3);
  walk(ctx);
  const LengthStore& st = ctx.diameter.store;
  EXPECT_NEAR(ctx.diameter.weakRockFirstQS, 37.704, 1e-9);
  EXPECT_GT(st.f[15], 0.0);
  EXPECT_GT(st.QB[15], 0.0);
  // The rock's side resistance acts on the 3-ft socket: QS grows by pi * 3 * f per foot.
  EXPECT_NEAR(st.QS[15] - st.QS[14], kPiCapacity * 3.0 * st.f[15], 1e-9);
}

TEST(Walk, BetaMidSliceStressBelowTheWaterTable) {
  // Sand with beta 0.5 given, 125 pcf, water table at 5 ft. Slices down to
  // z = 5 are above the water (WTD < z fails at 5): sigma'(5) = 625 psf. Below,
  // 125 - 62.4 = 62.6 pcf per foot, and the beta method takes sigma' half a
  // slice up:
  //   z = 3: sigma'mid = 375 - 62.5 = 312.5 psf, f = 312.5 * 0.5 / 2000 = 0.078125 tsf
  //   z = 6: sigma' = 687.6, mid = 687.6 - 31.3 = 656.3 psf, f = 0.164075 tsf
  //   z = 10: sigma' = 938.0, mid = 906.7 psf, f = 0.226675 tsf
  RunContext ctx = oneLayer(1);
  ctx.layers.selector[2] = 2;
  ctx.layers.GAMMA[2] = {125.0, 125.0};
  ctx.layers.coef[2] = {0.5, 0.5};
  ctx.layers.BLOWS[2] = {20.0, 20.0};
  ctx.run.WTD = 5.0;
  walk(ctx);
  const LengthStore& st = ctx.diameter.store;
  EXPECT_NEAR(st.f[3], 0.078125, 1e-12);
  EXPECT_NEAR(st.f[6], 0.164075, 1e-12);
  EXPECT_NEAR(st.f[10], 0.226675, 1e-12);
  EXPECT_NEAR(st.QS[6] - st.QS[5], kPiCapacity * 3.0 * 0.164075, 1e-12);
}

TEST(Walk, TipOnALayerBottomTakesTheLrfdTipFactorOfTheLayerBelow) {
  // Two equal clays, 0 to 10 ft (tip factor 0.4) and 10 to 30 ft (tip factor
  // 0.6). A tip at 10 ft lies in the lower layer (the first whose bottom is
  // below 10 ft): LRFD QB = 0.6 * 56.556 = 33.9336 tons; at 9 ft the upper
  // layer's 0.4 gives 22.6224 tons (QB = 8 tsf * 7.0695 ft2 = 56.556 tons).
  RunContext ctx = clayAlpha();
  LayerTable& L = ctx.layers;
  splitAtTenFeet(L);
  L.SOIL[3] = 2;
  L.soilRead[3] = 2;
  L.GAMMA[3] = L.GAMMA[2];
  L.CU[3] = L.CU[2];
  L.coef[3] = L.coef[2];
  L.NC[3] = L.NC[2];
  L.TRANLM[3] = L.QMAX[3] = {1e10, 1e10};
  L.lrfdSide[3] = 0.45;
  L.lrfdTip[3] = 0.6;
  walk(ctx);
  EXPECT_NEAR(capacityRow(ctx, 9).lrfdQB, 0.4 * 56.556, 1e-9);
  EXPECT_NEAR(capacityRow(ctx, 10).lrfdQB, 0.6 * 56.556, 1e-9);
}

// Two clays on a 3-ft shaft (p = 9.426 ft): alpha 0.4 on CU 2000 psf
// (f = 0.4 tsf) above, alpha 0.5 on CU 3000 psf (f = 0.75 tsf) below, the
// boundary at a depth that is not a whole foot. The walk tiles the profile:
// the foot that straddles the boundary belongs to the layer holding most of
// it (the upper layer when the boundary lies on its middle), and no foot is
// walked twice. With the boundary at 12.5 ft the upper clay holds the feet
// down to 13 ft: QS(z) = 3.7704 z up to 13 ft, then 7.0695 tons per foot,
// QS(30) = 3.7704 * 13 + 7.0695 * 17 = 169.1967 tons, the last slice at 30 ft
// (not 18 feet of the lower clay from 12.5 to 30.5 ft: 176.2662 tons).
// The same for a boundary at 3 m = 9.8425 ft (10 upper feet) and at
// 4 m = 13.1232 ft (13).
TEST(Walk, EveryFootOnceAtBoundariesBetweenWholeFeet) {
  const struct {
    double boundary;
    int upperFeet;
  } cases[] = {{12.5, 13}, {12.4, 12}, {12.6, 13}, {3.0 * kFtPerM, 10}, {4.0 * kFtPerM, 13}, {13.0, 13}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.boundary);
    RunContext ctx = clayAlpha();
    LayerTable& L = ctx.layers;
    L.DEPTH[2] = L.depthRead[2] = c.boundary;
    L.nLayers = 3;
    L.SOIL[3] = 2;
    L.top[3] = c.boundary;
    L.DEPTH[3] = L.depthRead[3] = 30.0;
    L.GAMMA[3] = L.GAMMA[2];
    L.CU[3] = {3000.0, 3000.0};
    L.coef[3] = {0.5, 0.5};
    L.NC[3] = L.NC[2];
    L.TRANLM[3] = L.QMAX[3] = {1e10, 1e10};
    walk(ctx);
    const LengthStore& st = ctx.diameter.store;
    const int n = c.upperFeet;
    EXPECT_EQ(st.lastIndex, 30);
    EXPECT_NEAR(st.QS[n], 3.7704 * n, 1e-9);
    EXPECT_NEAR(st.QS[30], 3.7704 * n + 7.0695 * (30 - n), 1e-9);
    for (int z = 2; z <= 30; ++z) EXPECT_NEAR(st.QS[z] - st.QS[z - 1], z <= n ? 3.7704 : 7.0695, 1e-9) << z;
    // The layer depths stay as read.
    EXPECT_EQ(L.DEPTH[2], c.boundary);
    // The load-transfer analysis takes the side resistance of the same feet:
    // by depth, as the capacity table counts it, all of it cohesive.
    for (int z = 1; z <= 30; ++z) EXPECT_DOUBLE_EQ(st.sideToDepth[z], st.QS[z]) << z;
    ctx.diameter.sideDepth = 30.0;
    const loadtransfer::SideProfile side = loadtransfer::sideProfileOf(ctx);
    const loadtransfer::SideLoad upper = loadtransfer::sideBetween(side, 0.0, 12.0 * n);
    EXPECT_NEAR(upper.cohesive, 3.7704 * n * 2000.0, 1e-6);
    EXPECT_DOUBLE_EQ(upper.cohesionless, 0.0);
    EXPECT_DOUBLE_EQ(ctx.diameter.transfer[3].firstDepth, n + 1.0);
  }
}

// An ignored top portion that is not a whole foot starts the walk with the
// part of a foot down to the next whole foot: TOPLEN 2.5 ft in the clay of
// f = 0.4 tsf gives QS(3) = 3.7704 * 0.5 and then 3.7704 tons per foot,
// QS(30) = 3.7704 * 27.5 (not 28 feet: 2.5 to 30.5 ft).
TEST(Walk, IgnoredTopPortionBetweenWholeFeetStartsWithPartOfAFoot) {
  RunContext ctx = clayAlpha();
  ctx.run.TOPLEN = 2.5;
  walk(ctx);
  const LengthStore& st = ctx.diameter.store;
  EXPECT_NEAR(st.QS[3], 3.7704 * 0.5, 1e-9);
  EXPECT_NEAR(st.QS[4], 3.7704 * 1.5, 1e-9);
  EXPECT_NEAR(st.QS[30], 3.7704 * 27.5, 1e-9);
  EXPECT_EQ(st.lastIndex, 30);
}

// The decomposed-rock stress at the middle of a layer adds the layers above
// it by their thickness as read: sand 0 to 12.5 ft of 120 pcf over
// decomposed rock 12.5 to 30.5 ft of 130 pcf, no water:
// 12.5 * 120 + 18 * 130 / 2 = 1500 + 1170 = 2670 psf, also after the walk
// (which no longer rounds the layer bottoms to 13 and 31 ft in the table).
TEST(Walk, DecomposedRockMidLayerStressUsesTheDepthsAsRead) {
  RunContext ctx = oneLayer(1);
  LayerTable& L = ctx.layers;
  L.DEPTH[2] = L.depthRead[2] = 12.5;
  L.coef[2] = {0.8, 0.8};
  L.PHI[2] = {34.0, 34.0};
  L.nLayers = 3;
  L.SOIL[3] = 5;
  L.top[3] = 12.5;
  L.DEPTH[3] = L.depthRead[3] = 30.5;
  L.GAMMA[3] = {130.0, 130.0};
  L.BLOWS[3] = {40.0, 40.0};
  L.BDS[3] = {3.0, 3.0};
  L.TRANLM[3] = L.QMAX[3] = {1e10, 1e10};
  EXPECT_DOUBLE_EQ(decomposedMidStress(ctx, 3), 2670.0);
  walk(ctx);
  EXPECT_DOUBLE_EQ(decomposedMidStress(ctx, 3), 2670.0);
}

TEST(Walk, WeakRockAtTheTopHasNoSideResistanceAboveIt) {
  // Weak rock from the ground surface: no soil above it, so the side
  // resistance carried above the socket is 0 tons, not the first foot of the
  // socket's own side resistance (which the settlement curve adds again).
  RunContext ctx = oneLayer(6);
  weakRockOn(ctx, 2);
  walk(ctx);
  ASSERT_GT(ctx.diameter.store.QS[1], 1e-3);  // the socket does carry side resistance
  EXPECT_EQ(ctx.diameter.weakRockFirstQS, 0.0);
}

}  // namespace
}  // namespace vardo::engine
