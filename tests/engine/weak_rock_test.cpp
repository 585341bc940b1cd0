// Tests of the weak-rock socket analysis: the charts of the cohesive IGM
// method, the side and base resistance of a depth row, the running modulus
// average, and the load-settlement curve of a shaft tipped in weak rock.
#include "engine/weak_rock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/report.h"
#include "engine/settlement_report.h"

namespace vardo::engine {
namespace {

// Relative closeness for values computed by hand to six figures.
void expectClose(double expected, double actual, double rel = 2e-5) {
  EXPECT_NEAR(actual, expected, std::abs(expected) * rel + 1e-9);
}

struct ChartCase {
  const char* what;
  double (*read)(double, double);
  double p, x, expected;
};

TEST(WeakRockCharts, ReadAtEndsExactPointsAndInside) {
  const ChartCase cases[] = {
      // Chart M: the first curve (zc = 0) is 1 at every slump.
      {"M zc 0", chartM, 0.0, 6.0, 1.0},
      {"M exact point", chartM, 13.12, 5.0, 0.52},
      {"M exact point 2", chartM, 26.25, 6.89, 0.75},
      {"M slump below chart holds first", chartM, 13.12, 4.0, 0.52},
      {"M slump above chart holds last", chartM, 39.37, 10.0, 0.9},
      // zc 13.12, slump halfway 5.0..6.89: (0.52 + 0.96)/2.
      {"M inside a curve", chartM, 13.12, 5.945, 0.74},
      // zc halfway 13.12..26.25 at slump 5: (0.52 + 0.47)/2.
      {"M between curves", chartM, 19.685, 5.0, 0.495},
      {"M zc beyond last curve", chartM, 50.0, 6.89, 0.65},
      {"M negative zc reads first curve", chartM, -3.0, 5.0, 1.0},
      // alpha: sigmaN/pa below 1 reads the first curve only.
      {"alpha below first curve", chartAlpha, 0.5, 10415.0, 0.2},
      {"alpha first curve inside", chartAlpha, 0.5, 15622.5, 0.1725},
      {"alpha above last curve", chartAlpha, 8.0, 104150.0, 0.156},
      {"alpha qu beyond chart", chartAlpha, 7.0, 200000.0, 0.156},
      {"alpha qu below chart", chartAlpha, 3.0, 5000.0, 0.45},
      // sigmaN/pa 2.5 at qu 20830: (0.235 + 0.3)/2.
      {"alpha between curves", chartAlpha, 2.5, 20830.0, 0.2675},
      // n: Em/sigmaN 300 reads the 400 curve; 2500 at qu/pa 14: (0.375 + 0.24)/2.
      {"n below first curve", chartN, 300.0, 5.0, 0.5},
      {"n between curves", chartN, 2500.0, 14.0, 0.3075},
      {"n beyond both ends", chartN, 5000.0, 60.0, 0.0},
      // Em/sigmaN 1000 at qu/pa 26 (halfway 24..28): (0.29 + 0.26)/2.
      {"n on a curve inside", chartN, 1000.0, 26.0, 0.275},
  };
  for (const ChartCase& c : cases) {
    SCOPED_TRACE(c.what);
    expectClose(c.expected, c.read(c.p, c.x), 1e-12);
  }
}

TEST(WeakRockCharts, ModulusRatioAndJointFactor) {
  struct Case {
    double rqd;
    double closed, open;
  };
  // RQD at or below 20 gives 0.05 for both; 100 gives 1.0 closed, 0.6 open;
  // 60 lies halfway 50..70: closed (0.15 + 0.7)/2, open (0.1 + 0.3)/2.
  const Case cases[] = {{10, 0.05, 0.05}, {20, 0.05, 0.05}, {60, 0.425, 0.2},
                        {100, 1.0, 0.6},  {120, 1.0, 0.6},  {35, 0.1, 0.075}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rqd);
    expectClose(c.closed, weakRockModulusRatio(c.rqd, false), 1e-12);
    expectClose(c.open, weakRockModulusRatio(c.rqd, true), 1e-12);
  }
  EXPECT_DOUBLE_EQ(jointFactor(0.01), 0.3);
  EXPECT_DOUBLE_EQ(jointFactor(0.05), 0.45);
  EXPECT_DOUBLE_EQ(jointFactor(0.2), 0.625);  // halfway 0.1..0.3
  EXPECT_DOUBLE_EQ(jointFactor(2.0), 1.0);
}

// A clay layer 0..10 ft over weak rock 10..30 ft (uniform: qu 20830 psf,
// slump 6.89 in, interface angle 30 degrees, socket 3 ft, intact modulus
// 14400 tsf, RQD 70), a 3-ft shaft of modulus 288000 tsf (4,000,000 psi),
// proposed length 25 ft.
RunContext weakRockProfile(int iwr) {
  RunContext ctx;
  LayerTable& L = ctx.layers;
  L.nLayers = 3;
  L.SOIL[2] = 2;
  L.top[2] = 0.0;
  L.DEPTH[2] = 10.0;
  L.SOIL[3] = 6;
  L.top[3] = 10.0;
  L.DEPTH[3] = 30.0;
  L.QUR[3] = {20830.0, 20830.0};
  L.IWR[3] = iwr;
  L.SLUMP[3] = {6.89, 6.89};
  L.PHIR[3] = {30.0, 30.0};
  L.BDS[3] = {3.0, 3.0};
  L.EL[3] = {14400.0, 14400.0};
  L.RQD[3] = {70.0, 70.0};
  ctx.run.IDESGN = 2;
  ctx.run.DGH = 25.0;
  ctx.run.DSTART = 3.0;
  ctx.run.EC = 288000.0;
  ctx.diameter.step = 1;
  ctx.diameter.D = 3.0;
  ctx.diameter.diameterRatio = 1.0;
  return ctx;
}

// Adds a weak-rock layer from top to bottom below the profile's last one,
// with the properties of the first weak-rock layer.
void addWeakRockLayer(RunContext& ctx, double top, double bottom) {
  LayerTable& L = ctx.layers;
  const int i = ++L.nLayers;
  L.SOIL[i] = 6;
  L.top[i] = top;
  L.DEPTH[i] = bottom;
  L.QUR[i] = L.QUR[3];
  L.IWR[i] = L.IWR[3];
  L.SLUMP[i] = L.SLUMP[3];
  L.PHIR[i] = L.PHIR[3];
  L.BDS[i] = L.BDS[3];
  L.EL[i] = L.EL[3];
  L.RQD[i] = L.RQD[3];
}

void expectSameRow(const RowResistance& a, const RowResistance& b) {
  EXPECT_DOUBLE_EQ(a.fs, b.fs);
  EXPECT_DOUBLE_EQ(a.Qb, b.Qb);
}

// The row at dz = 10 ft (depth 20 ft), derived by hand:
//   socket top zs = 10, Ls = 10 + 10 - 10 = 10 ft, Ds = 3 ft, w = 0.05 Ds = 0.15 ft
//   zc = 25 - (25 - 10)/2 = 17.5 ft
//   M: zc between the 13.12 and 26.25 curves at slump 6.89: 0.96 - 0.21 (4.38/13.13) = 0.889947
//   sigmaN = 150 M zc = 2336.11 psf; sigmaN/pa = 1.104178
//   alpha at qu 20830 between curves 1 and 2: 0.145 + 0.09 * 0.104178 = 0.154376
//   Em/Ei (closed, RQD 70) = 0.7; Phi(0.7) = 0.8 + 0.2 * 0.4 = 0.88
//   rough: fb = qu/2 = 10415, fa = 9165.2 psf; Em = 0.7 * 14400 = 10080 tsf; n = 2336.11/20830 = 0.112151
//   lambda = 3.3333, R = 288000/10080 = 28.5714, log R = 1.455932
//   Gamma1 = 1.14*1.825742 - 0.05*0.825742*1.455932 - 0.44 = 1.581235
//   Gamma2 = 0.37*1.825742 - 0.15*0.825742*1.455932 + 0.13 = 0.625191
//   Omega = 10080*2000*1.581235*0.15 / (3.1416*10*0.625191*9165.2) = 26.56272
//   Kf = n + (Omega - n)(1 - n)/(Omega - 2n + 1) = 0.971166; fs = 8900.93 psf
//   bracket = 0.244507*200*4.3333/(3.1416*3048*0.625191) = 0.0353969
//   C = 0.0134*(10080*2*47.88)*(3.3333/4.3333)*bracket^0.67 = 1060.75
//   qb = C*(45.72)^0.67*20.88 = 286,850 psf > 2.5 qu, so qb = 52075 psf
//   Qb = 52075 * 9 * 0.7854 / 2000 = 184.0487 tons
TEST(WeakRockRow, RoughSocketMobilizesSideByKf) {
  RunContext ctx = weakRockProfile(1);
  const RowResistance r = weakRockRow(ctx, 3, 10.0, 1234.0);
  expectClose(8900.93, r.fs);
  expectClose(184.0487, r.Qb);
}

// The smooth socket returns fa itself: alpha qu tan(PHIR)/tan(30 deg) Phi
// = 0.154376 * 20830 * 1.0 * 0.88 = 2829.77 psf; the base is as for rough.
TEST(WeakRockRow, SmoothSocketReturnsApparentSideResistance) {
  RunContext ctx = weakRockProfile(2);
  const RowResistance r = weakRockRow(ctx, 3, 10.0, 0.0);
  expectClose(2829.77, r.fs);
  expectClose(184.0487, r.Qb);
}

// An SI project gives the slump in metres: 0.175006 m is 6.89 in, so the row
// is the English row of the hand derivation above.
TEST(WeakRockRow, SISlumpIsConvertedFromMetres) {
  RunContext ctx = weakRockProfile(1);
  ctx.run.si = true;
  ctx.layers.SLUMP[3] = {6.89 * 25.4 / 1000.0, 6.89 * 25.4 / 1000.0};
  const RowResistance r = weakRockRow(ctx, 3, 10.0, 0.0);
  expectClose(8900.93, r.fs);
  expectClose(184.0487, r.Qb);
}

TEST(WeakRockSocket, ConcretePressureDepthIsCappedAt40Feet) {
  WeakRockSocket s;
  s.qu = 20830.0;
  s.IWR = 1;
  s.slump = 6.89;
  s.Ei = 14400.0;
  s.RQD = 70.0;
  s.Ls = 10.0;
  s.Ds = 3.0;
  s.Ec = 288000.0;
  s.zs = 60.0;
  s.DGH = 120.0;  // (120 + 60)/2 = 90 ft, held at 40
  s.evaluate();
  EXPECT_DOUBLE_EQ(s.zc, 40.0);
  // M at zc 40 (beyond the last curve) and slump 6.89: 0.65; sigmaN = 150*0.65*40.
  EXPECT_DOUBLE_EQ(s.sigmaN, 3900.0);
}

// Every row adds its intact modulus to a running average of the diameter:
// rows of 14400 and 7200 tsf average 10800, so Em = 0.7 * 10800 = 7560.
// A new diameter starts a new average.
TEST(WeakRockRow, IntactModulusIsTheRunningAverageOfTheDiameter) {
  RunContext ctx = weakRockProfile(1);
  ctx.layers.EL[3] = {14400.0, 0.0};  // 14400 at the top, 7200 at dz 10
  weakRockRow(ctx, 3, 0.0, 0.0);
  weakRockRow(ctx, 3, 10.0, 0.0);
  EXPECT_EQ(ctx.igm.elCount, 2);
  EXPECT_DOUBLE_EQ(ctx.igm.elSum / ctx.igm.elCount, 10800.0);
  ctx.diameter.step = 2;
  weakRockRow(ctx, 3, 10.0, 0.0);
  EXPECT_EQ(ctx.igm.elCount, 1);
  EXPECT_DOUBLE_EQ(ctx.igm.elSum, 7200.0);
}

// The socket length runs from the top of the first rock layer to the row,
// through a second weak-rock layer too: 5 + 20 - 10 = 15 ft. Two profiles
// that differ only in splitting the rock at 20 ft give the same row.
TEST(WeakRockRow, SocketLengthRunsFromTheSocketTopThroughLaterRockLayers) {
  RunContext one = weakRockProfile(1);
  RunContext two = weakRockProfile(1);
  two.layers.DEPTH[3] = 20.0;
  addWeakRockLayer(two, 20.0, 30.0);
  expectSameRow(weakRockRow(one, 3, 15.0, 0.0), weakRockRow(two, 4, 5.0, 0.0));
}

// Gravel (code 9) above the weak rock is soil, not the socket: the socket
// still starts at the rock top (10 ft) and the row matches the clay profile.
TEST(WeakRockRow, GravelAboveTheRockDoesNotStartTheSocket) {
  RunContext clay = weakRockProfile(1);
  RunContext gravel = weakRockProfile(1);
  gravel.layers.SOIL[2] = 9;
  EXPECT_DOUBLE_EQ(weakRockSocketTop(gravel), 10.0);
  expectSameRow(weakRockRow(gravel, 3, 10.0, 0.0), weakRockRow(clay, 3, 10.0, 0.0));
}

// With a design load the tip depth of the chain is the middle of the layer
// plus the ignored top portion: (10 + 30)/2 + 2 = 22 ft.
TEST(WeakRockRow, DesignLoadModeTakesTheTipAtMidLayer) {
  RunContext ctx = weakRockProfile(1);
  ctx.run.IDESGN = 1;
  ctx.run.TOPLEN = 2.0;
  ctx.run.DGH = 99.0;  // not used with a design load
  EXPECT_DOUBLE_EQ(igmTipDepth(ctx, 3), 22.0);
  RunContext same = weakRockProfile(1);
  same.run.DGH = 22.0;
  expectSameRow(weakRockRow(ctx, 3, 10.0, 0.0), weakRockRow(same, 3, 10.0, 0.0));
}

// A long socket in rock as stiff as the shaft turns the bracket of the base
// coefficient negative: with Em = Ec (log R = 0) and lambda = 300/3 = 100,
// Gamma1 = 1.14*10 - 0.44 = 10.96 > sqrt(lambda) = 10. The base is zero,
// never NaN, and the run notes say so once.
TEST(WeakRockRow, NegativeBaseBracketGivesZeroBaseAndOneNote) {
  RunContext ctx = weakRockProfile(1);
  std::ostringstream notes;
  ctx.out.notes = &notes;
  ctx.layers.DEPTH[3] = 400.0;
  ctx.run.DGH = 390.0;
  ctx.layers.EL[3] = {288000.0 / 0.7, 288000.0 / 0.7};
  const RowResistance a = weakRockRow(ctx, 3, 300.0, 0.0);
  const RowResistance b = weakRockRow(ctx, 3, 350.0, 0.0);
  EXPECT_EQ(a.Qb, 0.0);
  EXPECT_EQ(b.Qb, 0.0);
  EXPECT_TRUE(std::isfinite(a.fs));
  writeFindings(ctx, ctx.diameter.findings);  // the writer renders what the rows recorded
  EXPECT_EQ(notes.str(),
            "\n\n*********************WARNING**********************\n"
            "LAYER NO  2:\n"
            "THE WEAK-ROCK SOCKET IS TOO LONG FOR THE BASE COEFFICIENT OF THE\n"
            "METHOD (NEGATIVE BRACKET UNDER THE POWER 0.67); ITS BASE\n"
            "RESISTANCE IS TAKEN AS ZERO WHERE THIS OCCURS.\n\n");
}

// A very long socket in soft rock: lambda = 300/3 = 100 and Ec/Em = 1000
// (Ei = 288/0.7 tsf) give Gamma2 = 3.7 - 0.15*9*3 + 0.13 = -0.22. Omega would
// change sign; the side takes its limit for Gamma2 falling to zero, full
// mobilization (fs = fa = 10415*0.88 = 9165.2 psf), and the base coefficient
// is zero. The run notes name the condition.
TEST(WeakRockRow, NonPositiveGamma2MobilizesTheFullSideAndNoBase) {
  RunContext ctx = weakRockProfile(1);
  ctx.layers.DEPTH[3] = 400.0;
  ctx.run.DGH = 390.0;
  ctx.layers.EL[3] = {288.0 / 0.7, 288.0 / 0.7};
  const RowResistance r = weakRockRow(ctx, 3, 300.0, 0.0);
  expectClose(9165.2, r.fs, 1e-12);
  EXPECT_EQ(r.Qb, 0.0);
  writeFindings(ctx, ctx.diameter.findings);  // the writer renders what the rows recorded
  ASSERT_GE(ctx.messages.size(), 3u);
  EXPECT_EQ(ctx.messages[2], "THE ROCK MASS MODULUS, THE SHAFT MODULUS OR THE STIFFNESS FACTORS");
}

// Rock weaker than the stress of the fluid concrete (qu 2000 psf against
// sigmaN 2336 psf): n = sigmaN/qu = 1.168 would carry the side law past full
// mobilization; n is held at 1, so with Omega above 1 Kf is 1 and
// fs = fa = 1000*0.88 = 880 psf (not 879.96, nor a negative value further on).
TEST(WeakRockRow, ConcreteStressAboveRockStrengthHoldsNAtOne) {
  RunContext ctx = weakRockProfile(1);
  ctx.layers.QUR[3] = {2000.0, 2000.0};
  const RowResistance r = weakRockRow(ctx, 3, 10.0, 0.0);
  expectClose(880.0, r.fs, 1e-12);
  writeFindings(ctx, ctx.diameter.findings);  // the writer renders what the rows recorded
  ASSERT_GE(ctx.messages.size(), 3u);
  EXPECT_EQ(ctx.messages[2], "THE STRESS OF THE FLUID CONCRETE EXCEEDS THE STRENGTH OF THE WEAK");
}

// Without a socket diameter the socket is the stem (3 ft), so the row equals
// that of a socket of 3 ft instead of giving a zero-diameter socket.
TEST(WeakRockRow, MissingSocketDiameterTakesTheStem) {
  RunContext given = weakRockProfile(1);
  RunContext missing = weakRockProfile(1);
  missing.layers.BDS[3] = {0.0, 3.0};  // 0 at the top, the bottom value still sets the minimum Ls
  expectSameRow(weakRockRow(given, 3, 0.0, 0.0), weakRockRow(missing, 3, 0.0, 0.0));
}

// No intact modulus: no stiffness, so neither side nor base is mobilized;
// the values stay finite and the condition is noted.
TEST(WeakRockRow, MissingModulusGivesZeroResistanceNotNaN) {
  RunContext ctx = weakRockProfile(1);
  ctx.layers.EL[3] = {0.0, 0.0};
  const RowResistance r = weakRockRow(ctx, 3, 10.0, 0.0);
  EXPECT_EQ(r.fs, 0.0);
  EXPECT_EQ(r.Qb, 0.0);
  writeFindings(ctx, ctx.diameter.findings);  // the writer renders what the rows recorded
  ASSERT_FALSE(ctx.messages.empty());
  EXPECT_EQ(ctx.messages[2], "THE ROCK MASS MODULUS, THE SHAFT MODULUS OR THE STIFFNESS FACTORS");
}

// The settlement pass at the proposed length 25 ft: Ls = 25 - 10 = 15 ft,
// properties at dz = 15, Ds = 3 ft, QSabove 50 tons, tip-row side 400 tons.
// Point 1: w = 0.00009 * 3 = 0.00027 ft; the chain with Ls 15 gives
//   fs = 339.2875 psf, qb = 3695.710 psf (below 2.5 qu)
//   Qs = 2000*50 + 3.1416*3*15*339.2875 = 147,966 lb; Qb = 3.1416*9*3695.71/4 = 26,123 lb
//   load = 87.04462 tons; shortening of the 10 ft above the socket
//   delta = 87.04462*2000*10*12/(288000*2000/144)/(9*0.7854*144) = 0.0051309 in
//   movement = 0.00027*12 + delta = 0.0083709 in
// Point 12 (w/Ds = 0.00009*1.5^11 = 0.0077848): the side reaches the tip-row
// limit of 400 tons and the base its cap 2.5 qu: load 400 + 184.0487 tons.
TEST(WeakRockSettlement, CurvePointsWithShorteningAboveTheSocket) {
  RunContext ctx = weakRockProfile(1);
  std::ostringstream report;
  ctx.out.report = &report;
  ctx.diameter.tipLayer = 3;
  ctx.diameter.weakRockFirstQS = 50.0;
  ctx.diameter.tipQS = 400.0;
  ctx.settlement[0].tipLoad.fill(7.0);  // stale values of an earlier pass
  weakRockSettlement(ctx);
  writeSettlement(ctx, SettlementOutcome{});  // the writer renders what the analysis recorded
  const SettlementTable& t = ctx.settlement[0];
  expectClose(87.04462, t.topLoad[0]);
  expectClose(0.00837094, t.topMove[0]);
  expectClose(584.0487, t.topLoad[11]);
  expectClose(0.3146795, t.topMove[11]);
  expectClose(1.834427, t.topMove[14]);  // 0.05*3*12 + delta
  for (int k = 0; k < kSettlementRows; ++k) {
    EXPECT_EQ(t.tipMove[k], 0.0);
    EXPECT_EQ(t.tipLoad[k], 0.0);
  }
  EXPECT_EQ(report.str(),
            "\n\n               "
            "       LOAD SETTLEMENT RELATIONSHIP      \n"
            "               ------------------------------------------   \n");
}

// A socket narrower than the stem (2 ft under the 3-ft stem): the shaft
// above the socket, zs = 10 ft of stem, shortens with the stem's section,
// delta = load*2000*10*12/(288000*2000/144)/(3^2*0.7854*144) in, on top of
// the socket movement w = 0.00009*2 ft at point 1 and 0.05*2 ft at point 15.
TEST(WeakRockSettlement, ShaftAboveANarrowSocketShortensWithTheStemArea) {
  RunContext ctx = weakRockProfile(1);
  ctx.layers.BDS[3] = {2.0, 2.0};
  ctx.diameter.tipLayer = 3;
  ctx.diameter.weakRockFirstQS = 50.0;
  ctx.diameter.tipQS = 400.0;
  weakRockSettlement(ctx);
  const SettlementTable& t = ctx.settlement[0];
  auto delta = [](double load) {
    return load * 2000.0 * 10.0 * 12.0 / (288000.0 * 2000.0 / 144.0) / (9.0 * 0.7854 * 144.0);
  };
  ASSERT_GT(t.topLoad[0], 50.0);
  expectClose(0.00018 * 12.0 + delta(t.topLoad[0]), t.topMove[0], 1e-12);
  expectClose(0.1 * 12.0 + delta(t.topLoad[14]), t.topMove[14], 1e-12);
}

// With a design load the curve is taken at the middle of the tip layer; a
// further weak-rock layer below the tip (which the walk also passes) does not
// change it.
TEST(WeakRockSettlement, DesignLoadCurveDependsOnTheTipLayerOnly) {
  RunContext alone = weakRockProfile(1);
  RunContext deeper = weakRockProfile(1);
  for (RunContext* ctx : {&alone, &deeper}) {
    ctx->run.IDESGN = 1;
    ctx->diameter.tipLayer = 3;
    ctx->diameter.tipQS = 400.0;
  }
  addWeakRockLayer(deeper, 30.0, 80.0);
  deeper.layers.QUR[4] = {60000.0, 60000.0};
  deeper.layers.EL[4] = {30000.0, 30000.0};
  weakRockRow(deeper, 4, 40.0, 0.0);  // the walk below the tip
  weakRockSettlement(alone);
  weakRockSettlement(deeper);
  for (int k = 0; k < kSettlementRows; ++k) {
    EXPECT_DOUBLE_EQ(alone.settlement[0].topLoad[k], deeper.settlement[0].topLoad[k]);
    EXPECT_DOUBLE_EQ(alone.settlement[0].topMove[k], deeper.settlement[0].topMove[k]);
  }
}

// The 15 settlement ratios: 0.00009 * 1.5^(k-1) up to k = 12, then 0.0125,
// 0.025, 0.05, all of the socket diameter at the tip (BDS 2..4 ft over the
// layer: 3.5 ft at dz 15), also for the first point after the walk has
// passed deeper rows (4 ft at dz 20). Seen through the top movement without
// shortening (the socket at the ground surface, zs = 0) in SI: w/3.2808 m.
TEST(WeakRockSettlement, SettlementRatiosOfTheTipSocketInSI) {
  RunContext ctx = weakRockProfile(1);
  ctx.layers.SOIL[2] = 6;  // the socket now starts at the surface
  ctx.layers.QUR[2] = ctx.layers.QUR[3];
  ctx.layers.BDS[3] = {2.0, 4.0};
  ctx.run.si = true;
  ctx.diameter.tipLayer = 3;
  ctx.diameter.tipQS = 400.0;
  weakRockRow(ctx, 3, 20.0, 0.0);  // the last row of the walk
  weakRockSettlement(ctx);
  const double ratios[kSettlementRows] = {0.00009,    0.000135,   0.0002025,  0.00030375, 0.000455625,
                                          0.00068344, 0.00102516, 0.00153773, 0.0023066,  0.0034599,
                                          0.00518985, 0.00778478, 0.0125,     0.025,      0.05};
  for (int k = 0; k < kSettlementRows; ++k) {
    SCOPED_TRACE(k + 1);
    expectClose(ratios[k] * 3.5 / 3.2808, ctx.settlement[0].topMove[k], 2e-5);
  }
}

// In SI the loads are kN (x 8.896) and the movements m.
TEST(WeakRockSettlement, SIUnitsOfTheFirstPoint) {
  RunContext ctx = weakRockProfile(1);
  ctx.run.si = true;
  ctx.diameter.tipLayer = 3;
  ctx.diameter.weakRockFirstQS = 50.0;
  ctx.diameter.tipQS = 400.0;
  weakRockSettlement(ctx);
  expectClose(87.04462 * 8.896, ctx.settlement[0].topLoad[0]);
  expectClose(0.00027 / 3.2808 + 0.0051309 * 0.0254, ctx.settlement[0].topMove[0], 1e-4);
}

// Inputs at the edges of the method (missing values, zero thickness, a tip
// above the socket) give finite rows and curves: never NaN or infinity in
// the report.
TEST(WeakRockLimits, DegenerateInputsGiveFiniteResults) {
  const std::vector<std::pair<const char*, std::function<void(RunContext&)>>> cases = {
      {"no strength",
       [](RunContext& c) {
         c.layers.QUR[3] = {0.0, 0.0};
       }},
      {"no modulus",
       [](RunContext& c) {
         c.layers.EL[3] = {0.0, 0.0};
       }},
      {"RQD 0",
       [](RunContext& c) {
         c.layers.RQD[3] = {0.0, 0.0};
       }},
      {"no socket diameter",
       [](RunContext& c) {
         c.layers.BDS[3] = {0.0, 0.0};
       }},
      {"no slump",
       [](RunContext& c) {
         c.layers.SLUMP[3] = {0.0, 0.0};
       }},
      {"interface 0", [](RunContext& c) { c.layers.IWR[3] = 0; }},
      {"smooth, no angle",
       [](RunContext& c) {
         c.layers.IWR[3] = 4;
         c.layers.PHIR[3] = {0.0, 0.0};
       }},
      {"no shaft modulus", [](RunContext& c) { c.run.EC = 0.0; }},
      {"tip at the surface", [](RunContext& c) { c.run.DGH = 0.0; }},
      {"layer without thickness", [](RunContext& c) { c.layers.DEPTH[3] = 10.0; }},
      {"socket at the surface", [](RunContext& c) { c.layers.SOIL[2] = 6; }},
  };
  for (const auto& [what, change] : cases) {
    SCOPED_TRACE(what);
    RunContext ctx = weakRockProfile(1);
    change(ctx);
    ctx.diameter.tipLayer = 3;
    ctx.diameter.tipQS = 400.0;
    for (double dz : {0.0, 1.0, 10.0, 20.0}) {
      const RowResistance r = weakRockRow(ctx, 3, dz, 0.0);
      EXPECT_TRUE(std::isfinite(r.fs) && std::isfinite(r.Qb)) << dz;
      EXPECT_GE(r.fs, 0.0);
      EXPECT_GE(r.Qb, 0.0);
    }
    weakRockSettlement(ctx);
    for (int k = 0; k < kSettlementRows; ++k) {
      EXPECT_TRUE(std::isfinite(ctx.settlement[0].topLoad[k])) << k;
      EXPECT_TRUE(std::isfinite(ctx.settlement[0].topMove[k])) << k;
    }
  }
}

}  // namespace
}  // namespace vardo::engine
