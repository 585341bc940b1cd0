// Tests of the strong-rock socket analysis: the modulus and influence
// charts, the mobilization ratios of the layers above the rock, and the
// two-pass load-settlement curve with its repetition cap.
#include "engine/rock_socket.h"

#include "engine/api.h"
#include "engine/run.h"
#include "engine/settlement_report.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace vardo::engine {
namespace {

void expectClose(double expected, double actual, double rel = 2e-6) {
  EXPECT_NEAR(actual, expected, std::abs(expected) * rel + 1e-12);
}

TEST(RockSocketCharts, ModulusRatioFromRqd) {
  const double cases[][2] = {{-5, 0.1}, {0, 0.1}, {85, 0.6}, {97.5, 0.925}, {100, 1.0}, {130, 1.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c[0]);
    expectClose(c[1], socketModulusRatio(c[0]));
  }
}

TEST(RockSocketCharts, InfluenceFactorAcrossStiffnessRatios) {
  struct Case {
    double lambda, ratio, expected;
  };
  const Case cases[] = {
      {25.0, 200.0, 0.155 - (100.0 / 4900.0) * (0.155 - 0.085)},  // beyond the chart's end
      {1.0, 30.0, 0.475},                                         // halfway between the 10 and 50 columns
      {1.0, 5.0, 0.5},                                            // below 10: the 10 column
      {4.0, 5000.0, 0.23},                                        // 5000 and above: the 5000 column
      {2.0, 75.0, 0.345},                                         // 0.35 - 25*(0.35 - 0.34)/50
      {3.0, 8.0, 0.4175},                                         // between lambda 2 and 4 on the 10 column
      {0.0, 1e6, 1.1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lambda);
    expectClose(c.expected, socketInfluenceFactor(c.lambda, c.ratio));
  }
}

TEST(RockSocketCharts, MobilizationRatiosBySoilAndSet) {
  double last = 0.0;
  expectClose(0.31, overlyingMobilization(1, 1, 0.0015, last));  // sand (0.22 + 0.4)/2
  expectClose(0.31, overlyingMobilization(1, 9, 0.0015, last));  // gravel as sand
  expectClose(0.92, overlyingMobilization(2, 2, 0.03, last));    // clay beyond 0.020
  expectClose(0.45, overlyingMobilization(2, 8, 0.001, last));
  expectClose(0.81, overlyingMobilization(1, 3, 0.0155, last));  // shale (0.82 + 0.8)/2
  // A weak-rock layer keeps the last ratio found.
  expectClose(0.81, overlyingMobilization(1, 6, 0.0, last));
}

// Clay 0..10 ft (side resistance 40 tons) over strong rock (code 7) 10..40 ft
// with RQD 100 and intact modulus 72000 tsf; socket 3 ft, stem 3 ft, shaft
// modulus 288000 tsf, shaft length 20 ft, tip row base 500 and side 300 tons.
RunContext socketProfile() {
  RunContext ctx;
  LayerTable& L = ctx.layers;
  L.nLayers = 3;
  L.SOIL[2] = 2;
  L.top[2] = 0.0;
  L.DEPTH[2] = 10.0;
  L.SOIL[3] = 7;
  L.top[3] = 10.0;
  L.DEPTH[3] = 40.0;
  L.RQD[3] = {100.0, 100.0};
  L.EL[3] = {72000.0, 72000.0};
  L.BDS[3] = {3.0, 3.0};
  ctx.run.DSTART = 3.0;
  ctx.run.EC = 288000.0;
  ctx.diameter.step = 1;
  ctx.diameter.D = 3.0;
  ctx.diameter.diameterRatio = 1.0;
  ctx.diameter.tipLayer = 3;
  ctx.diameter.settlementLength = 20.0;
  ctx.diameter.tipQb = 500.0;
  ctx.diameter.tipQS = 300.0;
  ctx.diameter.transfer[2].reached = true;
  ctx.diameter.transfer[2].soil = 2;
  ctx.diameter.transfer[2].lastQS = 40.0;
  ctx.diameter.transfer[3].reached = true;
  ctx.diameter.transfer[3].soil = 7;
  ctx.diameter.transfer[3].lastQS = 340.0;
  return ctx;
}

// Derivation of point 1:
//   rock zone: layer 3 alone, 10 ft to L; zr = 10, Lr = 10; RQD 100 so Em = Ei = 72000
//   lambda = 10/3, Ec/Em = 4 (< 10): I = 0.44 - 0.045*(1.3333/2) = 0.41
//   Pult = 500 + 300 - 40 = 760; QSa = 40; ratio cap I*Pult/(9*72000) = 0.000480864
//   r1 = 0.00018: P = 0.00018*9*72000/0.41 = 284.4878 t
//   ws = 10*P/(288000*7.0686) + 0.00054 = 0.00193745 ft
// First pass, clay above (S = 40, t = 10, D^3 Ec 0.7854 = 6107270.4):
//   u0 = ws/3 = 0.000645818; Rb = 0.29*0.645818 = 0.187287; Pt = 291.9793
//   ut = u0 + 10*291.9793/6107270.4 = 0.00112390; Rt = 0.318497; Pnew = 294.6035 (change 2.62 > 0.749)
//   ut = 0.00112820; Rt = 0.319486; Pnew = 294.6233 (change 0.02: settled)
//   top movement = ut*D = 0.0033846 ft
// Second pass: Qa = 40*0.0033846/0.017 = 7.96376 t; top load = P + Qa = 292.4516 t,
//   top movement = ws + the shortening of the 10 ft of stem above the socket,
//   which carries P at the socket and P + Qa at the head:
//   10*(P + Qa/2)/(288000*7.0686) + ws = 0.00335447 ft = 0.0402536 in;
//   the clay with the second set from the socket top (ws) gives the tip
//   columns 309.3944 t, 0.00345709 ft.
TEST(RockSocketSettlement, TwoPassesWithClayAboveTheRock) {
  RunContext ctx = socketProfile();
  std::ostringstream report;
  ctx.out.report = &report;
  rockSocketSettlement(ctx);
  writeSettlement(ctx, SettlementOutcome{});  // the writer renders what the analysis recorded
  const SettlementTable& t = ctx.settlement[0];
  expectClose(292.4515688, t.topLoad[0]);
  expectClose(0.0402536310, t.topMove[0]);
  expectClose(309.3944214, t.tipLoad[0]);
  expectClose(0.0414850631, t.tipMove[0]);
  // From point 4 on the socket ratio is capped: the socket carries Pult.
  for (int k = 3; k < kSettlementRows; ++k) {
    SCOPED_TRACE(k + 1);
    EXPECT_DOUBLE_EQ(t.topLoad[k], t.topLoad[3]);
    EXPECT_GT(t.topLoad[k], 760.0);
  }
  EXPECT_LT(t.topLoad[2], t.topLoad[3]);
  EXPECT_EQ(report.str(),
            "\n\n               "
            "       LOAD SETTLEMENT RELATIONSHIP      \n"
            "               ------------------------------------------   \n");
  EXPECT_TRUE(ctx.messages.empty());
}

// A shaft socketed from the ground surface: no layer above the rock and no
// side load above it, so the curve is (P, ws) and the tip columns repeat it.
// With rock 0..40 and L = 10: Lr = 10, I = 0.41, P1 = 284.4878 t,
// ws1 = 0.00193745 ft = 0.0232495 in.
TEST(RockSocketSettlement, SocketFromTheGroundSurface) {
  RunContext ctx = socketProfile();
  LayerTable& L = ctx.layers;
  L.nLayers = 2;
  L.SOIL[2] = 7;
  L.DEPTH[2] = 40.0;
  L.RQD[2] = L.RQD[3];
  L.EL[2] = L.EL[3];
  L.BDS[2] = L.BDS[3];
  ctx.diameter.tipLayer = 2;
  ctx.diameter.settlementLength = 10.0;
  ctx.diameter.transfer[2].soil = 7;
  rockSocketSettlement(ctx);
  const SettlementTable& t = ctx.settlement[0];
  expectClose(284.4878049, t.topLoad[0]);
  expectClose(0.0232494572, t.topMove[0]);
  for (int k = 0; k < kSettlementRows; ++k) {
    EXPECT_DOUBLE_EQ(t.tipLoad[k], t.topLoad[k]);
    EXPECT_DOUBLE_EQ(t.tipMove[k], t.topMove[k]);
  }
}

// In SI no heading is written; loads are kN and movements m.
TEST(RockSocketSettlement, SIUnitsWithoutHeading) {
  RunContext ctx = socketProfile();
  std::ostringstream report;
  ctx.out.report = &report;
  ctx.run.si = true;
  rockSocketSettlement(ctx);
  expectClose(292.4515688 * 8.896, ctx.settlement[0].topLoad[0]);
  expectClose(0.0402536310 / 12.0 / 3.2808, ctx.settlement[0].topMove[0]);
  expectClose(309.3944214 * 8.896, ctx.settlement[0].tipLoad[0]);
  EXPECT_EQ(report.str(), "");
}

// A gravel layer (code 9) above the rock is a cohesionless soil: it is not
// part of the socket (counted as rock it would move the socket top to the
// surface and halve the averaged RQD) and it mobilizes like sand, so the
// curve is that of the same profile with sand above the rock.
TEST(RockSocketSettlement, GravelAboveTheRockActsAsSandNotAsSocket) {
  RunContext sand = socketProfile();
  RunContext gravel = socketProfile();
  sand.layers.SOIL[2] = 1;
  sand.diameter.transfer[2].soil = 1;
  gravel.layers.SOIL[2] = 9;
  gravel.diameter.transfer[2].soil = 9;
  rockSocketSettlement(sand);
  rockSocketSettlement(gravel);
  for (int k = 0; k < kSettlementRows; ++k) {
    SCOPED_TRACE(k + 1);
    EXPECT_DOUBLE_EQ(gravel.settlement[0].topLoad[k], sand.settlement[0].topLoad[k]);
    EXPECT_DOUBLE_EQ(gravel.settlement[0].topMove[k], sand.settlement[0].topMove[k]);
  }
  // Point 1's socket load is that of the 10-ft socket below the gravel.
  EXPECT_GT(gravel.settlement[0].topLoad[0], 284.4878);
  EXPECT_LT(gravel.settlement[0].topLoad[0], 284.4878 + 40.0);
}

// A socket narrower than the stem (BDS 2 ft under a 3-ft stem) with no side
// resistance above it: the movement at the ground is the socket-top
// movement plus the shortening of the stem through the clay under the
// socket's load, not scaled by the ratio of the diameters; the top and the
// tip columns agree.
//   lambda = 10/2 = 5, Ec/Em = 4: I = 0.385; P1 = 0.00018*4*72000/0.385 = 134.6494 t
//   ws = 10*P1/(288000*0.7854*4) + 0.00018*2 = 0.00184820 ft
//   stem shortening over 10 ft = 10*P1/(0.7854*9*288000) = 0.000661423 ft
//   head: 134.6494 t and 0.00250962 ft = 0.0301154 in.
TEST(RockSocketSettlement, SocketTopMovementCarriesUnscaledToTheSurface) {
  RunContext ctx = socketProfile();
  ctx.layers.BDS[3] = {2.0, 2.0};
  ctx.diameter.transfer[2].lastQS = 0.0;
  rockSocketSettlement(ctx);
  const SettlementTable& t = ctx.settlement[0];
  expectClose(134.6493506, t.topLoad[0]);
  expectClose(0.0301154421, t.topMove[0]);
  expectClose(134.6493506, t.tipLoad[0]);
  expectClose(0.0301154421, t.tipMove[0]);
}

// A socket narrower than the stem (BDS 2 ft under a 3-ft stem) under clay
// with 40 tons of side resistance: the shortening of the 10 ft of shaft
// above the socket, zr Qa / (Ec A), is that of the stem (A = 0.7854 D^2 =
// 7.0686 ft2), not of the socket (3.1416 ft2).
//   rock zone 10 .. 20 ft: zr = 10, Lr = 10; Em = Ei = 72000 (RQD 100)
//   lambda = 10/2 = 5, Ec/Em = 4 (< 10): I = 0.385; Pult = 500 + 300 - 40 = 760
//   r1 = 0.00018 (below I Pult/(Ds^2 Em) = 0.00101597): P = 0.00018*4*72000/0.385 = 134.649351 t
//   ws = 10*P/(288000*0.7854*4) + 0.00018*2 = 0.00148820 + 0.00036 = 0.00184820 ft
// First pass, clay above (S = 40, t = 10, 0.7854 D^2 Ec D = 6107270.4 t):
//   u0 = ws/3 = 0.000616066; Rb = 0.29*0.616066 = 0.178659; Pt = 141.7957
//   ut = 0.000848243, Rt = 0.245990, Pnew = 143.1424 (change 1.347 > 0.715)
//   ut = 0.000850448, Rt = 0.246630, Pnew = 143.1552 (change 0.013: settled)
//   top movement m = ut*D = 0.00255134 ft
// Second pass: Qa = 40*0.00255134/0.017 = 6.00315 t; top load P + Qa = 140.6525 t;
//   stem shortening 10*(P + Qa/2)/(288000*7.0686) = 0.000676167 ft;
//   top movement = 0.000676167 + 0.00184820 = 0.00252436 ft = 0.0302924 in
//   (with the socket's area it would be 2.25 times the shortening: 0.0404349 in).
TEST(RockSocketSettlement, ShaftAboveANarrowSocketShortensWithTheStemArea) {
  RunContext ctx = socketProfile();
  ctx.layers.BDS[3] = {2.0, 2.0};
  rockSocketSettlement(ctx);
  const SettlementTable& t = ctx.settlement[0];
  expectClose(140.6525018, t.topLoad[0]);
  expectClose(0.0302923735, t.topMove[0]);
}

// The socket's layers add up to its length. Rock from the ground surface in
// two layers, 0 to 10 ft (code 6) and 10 to 40 ft (code 7, the tip layer),
// under a design load whose socket ends at 9 ft, above the tip layer (the
// row length less the ignored bottom portion): the upper layer counts 9 ft,
// the tip layer nothing, so the socket is the one of rock 0 to 40 ft in one
// layer with its tip at 9 ft (averages over 9 ft, not 10 ft over 9).
TEST(RockSocketSettlement, SocketLayersAddUpToTheSocketLength) {
  RunContext one = socketProfile();
  RunContext two = socketProfile();
  for (RunContext* ctx : {&one, &two}) {
    LayerTable& L = ctx->layers;
    L.SOIL[2] = 6;
    L.RQD[2] = L.RQD[3];
    L.EL[2] = L.EL[3];
    L.BDS[2] = L.BDS[3];
    ctx->diameter.transfer[2].soil = 6;
    ctx->diameter.transfer[2].lastQS = 0.0;
    ctx->diameter.settlementLength = 9.0;
  }
  one.layers.nLayers = 2;
  one.layers.SOIL[2] = 7;
  one.layers.DEPTH[2] = 40.0;
  one.diameter.tipLayer = 2;
  one.diameter.transfer[2].soil = 7;
  rockSocketSettlement(one);
  rockSocketSettlement(two);
  for (int k = 0; k < kSettlementRows; ++k) {
    SCOPED_TRACE(k + 1);
    EXPECT_DOUBLE_EQ(two.settlement[0].topLoad[k], one.settlement[0].topLoad[k]);
    EXPECT_DOUBLE_EQ(two.settlement[0].topMove[k], one.settlement[0].topMove[k]);
  }
}

// With the cap at one repetition the clay layer stops after its first
// repetition (294.6035 t, ut = 0.00112390, top movement 0.00337171 ft), the
// run notes name the layer, the diameter and the tip movement once, and
// the second pass goes on from that estimate:
// Qa = 40*0.00337171/0.017 = 7.93344, top load 284.4878 + 7.93344 = 292.4212 t.
TEST(RockSocketSettlement, RepetitionCapNotesAndKeepsTheLastEstimate) {
  RunContext ctx = socketProfile();
  std::ostringstream notes;
  ctx.out.notes = &notes;
  ctx.igm.socketIterationCap = 1;
  rockSocketSettlement(ctx);
  writeSettlement(ctx, SettlementOutcome{});  // the writer renders what the analysis recorded
  expectClose(292.4212, ctx.settlement[0].topLoad[0], 1e-6);
  // The analysis records the layer, the cap, the diameter and the tip
  // movement (ft) as a warning; the writer says them in the run notes.
  ASSERT_EQ(ctx.diameter.findings.size(), 1u);
  const Finding& found = ctx.diameter.findings[0];
  EXPECT_EQ(found.kind, FindingKind::socketSideUnsettled);
  EXPECT_EQ(found.severity, Severity::Warning);
  EXPECT_EQ(found.layer, 2);
  EXPECT_EQ(found.repetitions, 1);
  EXPECT_DOUBLE_EQ(found.diameter, 3.0);
  EXPECT_NEAR(found.tipMove * 12.0, 0.648e-2, 0.0005e-2);
  EXPECT_EQ(notes.str(),
            "\n\n*********************WARNING**********************\n"
            "THE SIDE LOAD OF LAYER NO  1 ABOVE THE ROCK SOCKET DID NOT SETTLE WITHIN    1 REPETITIONS\n"
            "FOR THE SHAFT DIAMETER  0.300E+01 FT AT THE TIP MOVEMENT  0.648E-02 IN.;\n"
            "THE LAST ESTIMATE IS USED.\n\n");
}

// A side resistance without a value (NaN from a damaged record) can never
// settle: the cap ends the repetitions, so the run cannot hang.
TEST(RockSocketSettlement, UnsettledLayerCannotHangTheRun) {
  RunContext ctx = socketProfile();
  ctx.diameter.transfer[2].lastQS = std::numeric_limits<double>::quiet_NaN();
  rockSocketSettlement(ctx);
  writeSettlement(ctx, SettlementOutcome{});  // the writer renders what the analysis recorded
  ASSERT_FALSE(ctx.messages.empty());
  EXPECT_EQ(ctx.messages[0], "*********************WARNING**********************");
}

// No intact modulus: no rock-mass modulus and no curve, with a note.
TEST(RockSocketSettlement, MissingModulusGivesNoCurve) {
  RunContext ctx = socketProfile();
  ctx.layers.EL[3] = {0.0, 0.0};
  rockSocketSettlement(ctx);
  writeSettlement(ctx, SettlementOutcome{});  // the writer renders what the analysis recorded
  for (int k = 0; k < kSettlementRows; ++k) EXPECT_EQ(ctx.settlement[0].topLoad[k], 0.0);
  ASSERT_GE(ctx.messages.size(), 3u);
  EXPECT_EQ(ctx.messages[2], "THE ROCK SOCKET HAS NO ROCK MASS MODULUS (INTACT MODULUS NOT");
}

// Inputs at the edges of the method give finite curves.
TEST(RockSocketLimits, DegenerateInputsGiveFiniteResults) {
  const std::vector<std::pair<const char*, std::function<void(RunContext&)>>> cases = {
      {"RQD 0",
       [](RunContext& c) {
         c.layers.RQD[3] = {0.0, 0.0};
       }},
      {"no socket diameter",
       [](RunContext& c) {
         c.layers.BDS[3] = {0.0, 0.0};
       }},
      {"tip at the rock top", [](RunContext& c) { c.diameter.settlementLength = 10.0; }},
      {"tip above the rock top", [](RunContext& c) { c.diameter.settlementLength = 8.0; }},
      {"no shaft modulus", [](RunContext& c) { c.run.EC = 0.0; }},
      {"no resistance", [](RunContext& c) { c.diameter.tipQb = c.diameter.tipQS = 0.0; }},
      {"side above exceeds the socket", [](RunContext& c) { c.diameter.transfer[2].lastQS = 2000.0; }},
      {"soft shaft", [](RunContext& c) { c.run.EC = 1.0; }},
      {"layer above without thickness", [](RunContext& c) { c.layers.DEPTH[2] = 0.0; }},
  };
  for (const auto& [what, change] : cases) {
    SCOPED_TRACE(what);
    RunContext ctx = socketProfile();
    change(ctx);
    rockSocketSettlement(ctx);
    const SettlementTable& t = ctx.settlement[0];
    for (int k = 0; k < kSettlementRows; ++k) {
      EXPECT_TRUE(std::isfinite(t.topLoad[k]) && std::isfinite(t.topMove[k])) << k;
      EXPECT_TRUE(std::isfinite(t.tipLoad[k]) && std::isfinite(t.tipMove[k])) << k;
    }
  }
}

// The bundled projects of a shaft tipped in weak rock, decomposed rock and
// strong rock run from file to report: every diameter ends with one curve
// (settlement mode unchanged, 0) whose loads and movements grow with the
// point, the report carries one load-settlement heading per diameter, and
// the run notes stay empty.
class SocketExamples : public ::testing::TestWithParam<const char*> {};

TEST_P(SocketExamples, RunToOneGrowingCurvePerDiameter) {
  namespace fs = std::filesystem;
  const char* file = GetParam();
  const fs::path dir = fs::temp_directory_path() /
                       ("vardo_igm_" + std::to_string(::getpid()) + "_" + fs::path(file).stem().string());
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path project = dir / file;
  fs::copy_file(fs::path(VARDO_SOURCE_DIR) / "examples" / file, project);
  RunContext ctx;
  EXPECT_EQ(runInto(filesBeside(project), ctx), 0);
  auto slurp = [&](const char* ext) {
    std::ifstream in(fs::path(project).replace_extension(ext));
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const std::string report = slurp(".vro");
  const std::string notes = slurp(".vrr");
  fs::remove_all(dir);

  ASSERT_FALSE(ctx.results.empty());
  for (const DiameterResult& r : ctx.results) {
    SCOPED_TRACE(r.D);
    EXPECT_EQ(r.settlementMode, 0);
    const SettlementTable& t = r.settlement[0];
    EXPECT_GT(t.topLoad[0], 0.0);
    EXPECT_GT(t.topMove[0], 0.0);
    for (int k = 1; k < kSettlementRows; ++k) {
      EXPECT_GE(t.topLoad[k], t.topLoad[k - 1]) << k;
      EXPECT_GE(t.topMove[k], t.topMove[k - 1]) << k;
    }
  }
  std::size_t headings = 0;
  for (std::size_t at = report.find("LOAD SETTLEMENT RELATIONSHIP"); at != std::string::npos;
       at = report.find("LOAD SETTLEMENT RELATIONSHIP", at + 1)) {
    ++headings;
  }
  EXPECT_EQ(headings, ctx.results.size());
  EXPECT_EQ(notes, "");
}

INSTANTIATE_TEST_SUITE_P(Bundled, SocketExamples,
                         ::testing::Values("weak_rock.vrd", "decomposed_rock.vrd", "rock_socket.vrd"));

}  // namespace
}  // namespace vardo::engine
