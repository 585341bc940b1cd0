// Tests of the decomposed-rock analysis: effective stress at mid-layer, the
// side and base resistance of a depth row, and the two-phase load-settlement
// curve of a shaft tipped in decomposed rock.
#include "engine/decomposed_rock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>
#include <utility>
#include <vector>

#include "engine/report.h"
#include "engine/settlement_report.h"

namespace vardo::engine {
namespace {

void expectClose(double expected, double actual, double rel = 2e-5) {
  EXPECT_NEAR(actual, expected, std::abs(expected) * rel + 1e-9);
}

// Sand 0..10 ft (120 pcf) over decomposed rock 10..30 ft (130 pcf, N60 40,
// socket 3 ft, no modulus given), water table deep, a 3-ft shaft of modulus
// 288000 tsf, proposed length 25 ft.
RunContext decomposedProfile() {
  RunContext ctx;
  LayerTable& L = ctx.layers;
  L.nLayers = 3;
  L.SOIL[2] = 1;
  L.top[2] = 0.0;
  L.DEPTH[2] = 10.0;
  L.GAMMA[2] = {120.0, 120.0};
  L.SOIL[3] = 5;
  L.top[3] = 10.0;
  L.DEPTH[3] = 30.0;
  L.GAMMA[3] = {130.0, 130.0};
  L.BLOWS[3] = {40.0, 40.0};
  L.BDS[3] = {3.0, 3.0};
  ctx.run.IDESGN = 2;
  ctx.run.DGH = 25.0;
  ctx.run.DSTART = 3.0;
  ctx.run.WTD = 100.0;
  ctx.run.EC = 288000.0;
  ctx.diameter.step = 1;
  ctx.diameter.D = 3.0;
  ctx.diameter.diameterRatio = 1.0;
  return ctx;
}

// sigma'v at the middle of the rock: 10*120 + 20*(130 + 130)/4 = 2500 psf at
// zmid = 20 ft; with the water table at 5 ft: 2500 - 62.4*(20 - 5) = 1564.
TEST(DecomposedRock, EffectiveStressAtMidLayer) {
  RunContext ctx = decomposedProfile();
  EXPECT_DOUBLE_EQ(decomposedMidStress(ctx, 3), 2500.0);
  ctx.run.WTD = 5.0;
  EXPECT_DOUBLE_EQ(decomposedMidStress(ctx, 3), 1564.0);
}

// N60 40 at sigma'v 2400 psf:
//   sigma'p = 0.2*40*2115.7 = 16925.6; OCR = 7.052333
//   phi' = atan((40/(12.2 + 20.3*2400/2115.7))^0.34) = atan(1.135467^0.34) = 0.806989 rad
//   K0 = (1 - sin phi') OCR^sin phi' = 1.138657
//   fmax = tan(0.75 phi') K0 sigma'v = 1890.697 psf
//   qb = 2.1459 * 2400 * OCR^0.8 = 24574.63 psf; Qb = qb*3.1416*9/4/2000 = 86.85411 tons
TEST(DecomposedRock, TermsFromBlowCountAndStress) {
  const DecomposedRockTerms t = decomposedRockTerms(40.0, 2400.0);
  expectClose(7.052333, t.OCR);
  expectClose(0.8069887, t.phi);
  expectClose(1.138657, t.K0);
  expectClose(1890.697, t.fmax);
  expectClose(24574.63, t.qb);
}

// The water table above mid-layer lowers sigma'v (2500 -> 1564), which raises
// OCR (6.770 -> 10.822) and K0 (1.1114 -> 1.4874).
TEST(DecomposedRock, WaterTableRaisesOcrAndK0) {
  const DecomposedRockTerms dry = decomposedRockTerms(40.0, 2500.0);
  const DecomposedRockTerms wet = decomposedRockTerms(40.0, 1564.0);
  expectClose(6.77024, dry.OCR);
  expectClose(10.821995, wet.OCR);
  expectClose(1.1114249, dry.K0);
  expectClose(1.4873717, wet.K0);
}

// Rows shallower than 2 B + DGH = 31 ft take the walk's stress (2400 psf
// gives 1890.697 psf and 86.85411 tons); deeper rows the mid-layer stress
// (2500 psf: fmax 1908.341 psf, Qb 87.56613 tons) whatever the walk says.
TEST(DecomposedRock, RowStressFromTheWalkDownToTwoDiametersBelowTheTip) {
  RunContext ctx = decomposedProfile();
  const RowResistance shallow = decomposedRockRow(ctx, 3, 10.0, 20.0, 2400.0);
  expectClose(1890.697, shallow.fs);
  expectClose(86.85411, shallow.Qb);
  const RowResistance deep = decomposedRockRow(ctx, 3, 19.0, 31.0, 9999.0);
  expectClose(1908.341, deep.fs);
  expectClose(87.56613, deep.Qb);
}

// Without a socket diameter the base is that of the stem (3 ft), as with
// BDS = 3; a later diameter of the series (D = 3.5 ft) uses its own stem.
TEST(DecomposedRock, MissingSocketDiameterTakesTheStem) {
  RunContext ctx = decomposedProfile();
  ctx.layers.BDS[3] = {0.0, 0.0};
  expectClose(86.85411, decomposedRockRow(ctx, 3, 10.0, 20.0, 2400.0).Qb);
  ctx.diameter.D = 3.5;
  ctx.diameter.diameterRatio = 3.5 / 3.0;
  expectClose(86.85411 * 3.5 * 3.5 / 9.0, decomposedRockRow(ctx, 3, 10.0, 20.0, 2400.0).Qb);
}

// A dry rock without unit weights has no effective stress: zero resistance
// and a note, never NaN.
TEST(DecomposedRock, NoEffectiveStressGivesZeroAndANote) {
  RunContext ctx = decomposedProfile();
  const RowResistance r = decomposedRockRow(ctx, 3, 1.0, 11.0, 0.0);
  writeFindings(ctx, ctx.diameter.findings);  // the writer renders what the row recorded
  EXPECT_EQ(r.fs, 0.0);
  EXPECT_EQ(r.Qb, 0.0);
  ASSERT_GE(ctx.messages.size(), 3u);
  EXPECT_EQ(ctx.messages[1], "LAYER NO  2:");
  EXPECT_EQ(ctx.messages[2], "THE EFFECTIVE STRESS OR THE BLOW COUNT OF THE DECOMPOSED ROCK IS");
}

// The settlement pass, tip row side resistance QS = 150 tons:
//   Ls = 25 - 10 = 15, B = 3, eta = 5; EL = 46545.4 * 40^0.82 = 958442.3 psf; rho = 40/40 = 1
//   lambda = 288000*2.6*2000/EL = 1562.535; zeta = ln(2*5*(0.25 + 2.5*(1.5 - 0.25))) = 3.518980
//   muL = 2*5*sqrt(2/(zeta*lambda)) = 0.190718; I = 0.1270651
//   Qt1 = 300000/(1 - I/(1.4*2.5*cosh(muL)*0.6)) = 318953.2 lb; rho_t1 = I*Qt1/(EL*B) = 0.01409503 ft
//   Qult = 24776.09*3.1416*9/4 + 300000 = 475132.3 lb; drho = 0.6*1.4*(Qult - Qt1)/(3*EL*0.4) = 0.1140656 ft
// Point 10 lies at (Qt1, rho_t1); point 15 repeats point 14's load at 1.2
// times its movement; movements in inches.
TEST(DecomposedRockSettlement, ElasticSidePhaseThenBasePhase) {
  RunContext ctx = decomposedProfile();
  std::ostringstream report;
  ctx.out.report = &report;
  ctx.diameter.tipLayer = 3;
  ctx.diameter.tipQS = 150.0;
  decomposedRockSettlement(ctx);
  writeSettlement(ctx, SettlementOutcome{});  // the writer renders what the analysis recorded
  const SettlementTable& t = ctx.settlement[0];
  expectClose(15.94766, t.topLoad[0]);
  expectClose(0.01691403, t.topMove[0]);
  expectClose(159.4766, t.topLoad[9]);
  expectClose(0.1691403, t.topMove[9]);
  expectClose(198.5214, t.topLoad[11]);
  expectClose(0.8535342, t.topMove[11]);
  expectClose(237.5661, t.topLoad[13]);
  expectClose(1.537928, t.topMove[13]);
  EXPECT_DOUBLE_EQ(t.topLoad[14], t.topLoad[13]);
  expectClose(1.2 * t.topMove[13], t.topMove[14], 1e-12);
  for (int k = 0; k < kSettlementRows; ++k) EXPECT_EQ(t.tipMove[k], 0.0);
  EXPECT_EQ(report.str(),
            "\n\n               "
            "       LOAD SETTLEMENT RELATIONSHIP      \n"
            "               ------------------------------------------   \n");
}

// A given modulus: EL is the bottom value in psf (4000 psi * 144) and rho the
// mean over the bottom, (2000 + 4000)/2/4000 = 0.75:
//   lambda = 2600, zeta = ln(10*(0.25 + 2.5*(1.5*0.75 - 0.25))) = 3.193558,
//   I = 0.1360150, Qt1 = 320511.7 lb, rho_t1 = 0.02522824 ft.
TEST(DecomposedRockSettlement, GivenModulusSetsStiffnessAndRatio) {
  RunContext ctx = decomposedProfile();
  ctx.layers.EG[3] = {2000.0, 4000.0};
  ctx.diameter.tipLayer = 3;
  ctx.diameter.tipQS = 150.0;
  decomposedRockSettlement(ctx);
  expectClose(320511.7 / 2000.0, ctx.settlement[0].topLoad[9]);
  expectClose(0.02522824 * 12.0, ctx.settlement[0].topMove[9]);
  const DecomposedElastic e = decomposedElastic(300000.0, 15.0, 3.0, 288000.0, 576000.0, 0.75);
  expectClose(3.193558, e.zeta);
  expectClose(0.1360150, e.I);
}

// SI: loads in kN (x 8.896), movements in m (/3.2808); the heading too.
TEST(DecomposedRockSettlement, SIUnits) {
  RunContext ctx = decomposedProfile();
  ctx.run.si = true;
  ctx.diameter.tipLayer = 3;
  ctx.diameter.tipQS = 150.0;
  decomposedRockSettlement(ctx);
  expectClose(159.4766 * 8.896, ctx.settlement[0].topLoad[9]);
  expectClose(0.01409503 / 3.2808, ctx.settlement[0].topMove[9]);
}

// A socket of a tenth of its diameter has no radius of influence beyond the
// shaft: zeta = ln(2*0.1*(0.25 + 2.5*1.25)) = ln(0.675) is negative and its
// square root has no value. No curve, a note, and the table stays zero
// instead of NaN.
TEST(DecomposedRockSettlement, TooShortSocketGivesNoCurveAndANote) {
  RunContext ctx = decomposedProfile();
  ctx.run.DGH = 10.3;  // Ls = 0.3 ft, eta = 0.1
  ctx.diameter.tipLayer = 3;
  ctx.diameter.tipQS = 150.0;
  decomposedRockSettlement(ctx);
  writeSettlement(ctx, SettlementOutcome{});  // the writer renders what the analysis recorded
  for (int k = 0; k < kSettlementRows; ++k) {
    EXPECT_EQ(ctx.settlement[0].topLoad[k], 0.0);
    EXPECT_EQ(ctx.settlement[0].topMove[k], 0.0);
  }
  ASSERT_GE(ctx.messages.size(), 3u);
  EXPECT_EQ(ctx.messages[2], "THE ELASTIC SIDE PHASE OF THE DECOMPOSED-ROCK SOCKET HAS NO");
}

// Inputs at the edges of the method give finite rows and curves.
TEST(DecomposedRockLimits, DegenerateInputsGiveFiniteResults) {
  const std::vector<std::pair<const char*, std::function<void(RunContext&)>>> cases = {
      {"no unit weights",
       [](RunContext& c) {
         c.layers.GAMMA[2] = c.layers.GAMMA[3] = {0.0, 0.0};
       }},
      {"no blow count",
       [](RunContext& c) {
         c.layers.BLOWS[3] = {0.0, 0.0};
       }},
      {"negative blow count",
       [](RunContext& c) {
         c.layers.BLOWS[3] = {-5.0, -5.0};
       }},
      {"blow count at the top only",
       [](RunContext& c) {
         c.layers.BLOWS[3] = {30.0, 0.0};
       }},
      {"water table at the surface", [](RunContext& c) { c.run.WTD = 0.0; }},
      {"no socket diameter",
       [](RunContext& c) {
         c.layers.BDS[3] = {0.0, 0.0};
       }},
      {"no shaft modulus", [](RunContext& c) { c.run.EC = 0.0; }},
      {"tip at the surface", [](RunContext& c) { c.run.DGH = 0.0; }},
      {"modulus at the top only",
       [](RunContext& c) {
         c.layers.EG[3] = {3000.0, 0.0};
       }},
      {"no side resistance", [](RunContext& c) { c.diameter.tipQS = 0.0; }},
  };
  for (const auto& [what, change] : cases) {
    SCOPED_TRACE(what);
    RunContext ctx = decomposedProfile();
    ctx.diameter.tipLayer = 3;
    ctx.diameter.tipQS = 150.0;
    change(ctx);
    for (double dz : {0.0, 10.0, 20.0}) {
      const RowResistance r = decomposedRockRow(ctx, 3, dz, 10.0 + dz, 1000.0 + 100.0 * dz);
      EXPECT_TRUE(std::isfinite(r.fs) && std::isfinite(r.Qb)) << dz;
    }
    decomposedRockSettlement(ctx);
    for (int k = 0; k < kSettlementRows; ++k) {
      EXPECT_TRUE(std::isfinite(ctx.settlement[0].topLoad[k])) << k;
      EXPECT_TRUE(std::isfinite(ctx.settlement[0].topMove[k])) << k;
    }
  }
}

}  // namespace
}  // namespace vardo::engine
