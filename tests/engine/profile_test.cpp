// Tests of the whole-foot profile: rounding of layer bottoms, slices,
// interpolation, effective vertical stress and the slice checks.
#include "engine/profile.h"

#include <gtest/gtest.h>

#include <sstream>

namespace vardo::engine {
namespace {

TEST(Profile, LayerBottomsRoundToTheNearestWholeFoot) {
  const struct {
    double depth, rounded;
  } cases[] = {{12.4, 12.0}, {12.5, 13.0}, {4.0 * kFtPerM, 13.0} /* 13.123 ft */, {0.49, 0.0}, {30.0, 30.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.depth);
    EXPECT_EQ(roundToFoot(c.depth), c.rounded);
  }
}

TEST(Profile, InterpolatesLinearlyWithinTheLayer) {
  const TopBottom gamma{110.0, 130.0};
  EXPECT_DOUBLE_EQ(interpolate(gamma, 0.0, 10.0), 110.0);
  EXPECT_DOUBLE_EQ(interpolate(gamma, 2.5, 10.0), 115.0);
  EXPECT_DOUBLE_EQ(interpolate(gamma, 10.0, 10.0), 130.0);
  EXPECT_DOUBLE_EQ(interpolate(gamma, 1.0, 0.0), 110.0);  // no thickness: top value, no division by zero
}

// A small profile: a sand layer from 0 to 5.3 ft and a clay from 5.3 to 20.4 ft.
LayerTable twoLayers() {
  LayerTable L;
  L.nLayers = 3;
  L.SOIL[2] = 1;
  L.SOIL[3] = 2;
  L.top[2] = 0.0;
  L.depthRead[2] = L.DEPTH[2] = 5.3;
  L.top[3] = 5.3;
  L.depthRead[3] = L.DEPTH[3] = 20.4;
  L.GAMMA[2] = {110.0, 110.0};
  L.GAMMA[3] = {120.0, 126.0};
  return L;
}

TEST(Profile, EnteringALayerRoundsItsBottomAndCutsWholeFootSlices) {
  LayerTable L = twoLayers();
  // No ignored top portion: the sand starts at 0 and has int(5) - int(0) = 5 slices.
  LayerSpan s = enterLayer(L, 2, 0.0);
  EXPECT_EQ(L.DEPTH[2], 5.0);
  EXPECT_FALSE(s.skipped);
  EXPECT_EQ(s.n, 5);
  EXPECT_DOUBLE_EQ(s.dz(1), 1.0);
  EXPECT_DOUBLE_EQ(s.z(5), 5.0);
  // The clay keeps its top as read (5.3), its bottom rounds to 20: int(20) - int(5.3) = 15 slices.
  s = enterLayer(L, 3, 0.0);
  EXPECT_EQ(L.DEPTH[3], 20.0);
  EXPECT_EQ(s.n, 15);
  EXPECT_DOUBLE_EQ(s.thickness(), 14.7);
  EXPECT_DOUBLE_EQ(s.z(1), 6.3);
}

TEST(Profile, IgnoredTopPortionShiftsTheStartAndSkipsShallowLayers) {
  LayerTable L = twoLayers();
  // TOPLEN 8 ft: the sand (bottom 5) is skipped; the clay starts at 8, with
  // int(20) - int(8) = 12 slices whose local depth is k + 8 - 5.3.
  EXPECT_TRUE(enterLayer(L, 2, 8.0).skipped);
  const LayerSpan s = enterLayer(L, 3, 8.0);
  EXPECT_FALSE(s.skipped);
  EXPECT_EQ(s.n, 12);
  EXPECT_DOUBLE_EQ(s.dz(1), 3.7);
  EXPECT_DOUBLE_EQ(s.z(1), 9.0);
}

// The clay of twoLayers contains TOPLEN = 8 ft. Its unit weight at TOPLEN is
// taken as gamma_t = 120 + (126 - 120) * 8 / (20 - 5.3) = 123.2653 pcf, and the
// layer stands for the whole top portion: 0.5 (120 + 123.2653) * 8 = 973.061 psf,
// less the pore pressure at 8 ft.
TEST(Profile, TopPortionStressWithTheWaterTableAboveInsideAndBelowTheLayer) {
  const double weight = 0.5 * (120.0 + (120.0 + 6.0 * 8.0 / 14.7)) * 8.0;
  const struct {
    const char* where;
    double WTD;
    double expected;
  } cases[] = {
      {"at the ground surface", 0.0, weight - 62.4 * 8.0},
      {"above the layer, below the surface", 3.0, weight - 62.4 * 5.0},  // water above it only from 3 ft down
      {"inside the layer, above TOPLEN", 6.0, weight - 62.4 * 2.0},
      {"below TOPLEN", 10.0, weight},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    LayerTable L = twoLayers();
    enterLayer(L, 2, 8.0);
    enterLayer(L, 3, 8.0);
    EXPECT_DOUBLE_EQ(topPortionStress(L, 2, 8.0, c.WTD), 0.0);  // ends above TOPLEN: adds nothing
    EXPECT_NEAR(topPortionStress(L, 3, 8.0, c.WTD), c.expected, 1e-9);
  }
  EXPECT_NEAR(weight, 973.061, 1e-3);
}

// TOPLEN 5.2 ft lies inside the sand as read (bottom 5.3) but below its
// rounded bottom 5: the sand then adds its whole rounded thickness,
// 0.5 (110 + 110) * 5 = 550 psf, less 62.4 * 5 = 312 psf with the water at
// the surface, and the clay (top 5.3, below TOPLEN) adds nothing for the top portion.
TEST(Profile, LayerEndingAboveTopPortionOnlyAfterRounding) {
  LayerTable L = twoLayers();
  EXPECT_TRUE(enterLayer(L, 2, 5.2).skipped);
  EXPECT_DOUBLE_EQ(topPortionStress(L, 2, 5.2, 0.0), 550.0 - 312.0);
  EXPECT_DOUBLE_EQ(topPortionStress(L, 2, 5.2, 50.0), 550.0);
  enterLayer(L, 3, 5.2);
  EXPECT_DOUBLE_EQ(topPortionStress(L, 3, 5.2, 0.0), 0.0);
}

TEST(Profile, SlicesBelowTheWaterTableAreBuoyant) {
  EXPECT_DOUBLE_EQ(sliceStress(120.0, 9.0, 10.0), 120.0);
  EXPECT_DOUBLE_EQ(sliceStress(120.0, 10.0, 10.0), 120.0);  // bottom at the water table: not yet below
  EXPECT_DOUBLE_EQ(sliceStress(120.0, 11.0, 10.0), 57.6);
  EXPECT_DOUBLE_EQ(sliceStress(120.0, 1.0, 0.0), 57.6);     // water at the surface: every slice buoyant
}

// The walk over the whole profile, as the capacity computation strings the
// pieces together, with no ignored top and the water table at 10 ft:
// sand: 5 slices of 110 pcf above the water = 550 psf;
// clay: 15 slices of gamma(dz) = 120 + 6 dz / 14.7 at z = 6.3 .. 20.3, the
// first four (z 6.3 .. 9.3) dry, the other eleven buoyant:
// sum of gamma = 15 * 120 + 6 / 14.7 * (1 + ... + 15) = 1800 + 48.980 = 1848.980,
// less 11 * 62.4 = 686.4, gives 1162.580; total 1712.580 psf.
TEST(Profile, EffectiveStressAccumulatesDownTheProfile) {
  LayerTable L = twoLayers();
  double sigma = 0.0;
  for (int i = 2; i <= L.nLayers; ++i) {
    const LayerSpan s = enterLayer(L, i, 0.0);
    sigma += topPortionStress(L, i, 0.0, 10.0);
    for (int k = 1; k <= s.n; ++k) sigma += sliceStress(interpolate(L.GAMMA[i], s.dz(k), s.thickness()), s.z(k), 10.0);
  }
  EXPECT_NEAR(sigma, 1712.580, 1e-3);
}

TEST(Profile, SliceChecksWriteTheirErrorsToTheRunNotes) {
  RunContext ctx;
  std::ostringstream notes, report;
  ctx.out.notes = &notes;
  ctx.out.report = &report;
  ctx.layers = twoLayers();
  ctx.layers.GAMMA[2] = {40.0, 40.0};  // sand, no N, no friction angle, light
  const LayerSpan s = enterLayer(ctx.layers, 2, 0.0);
  checkSlice(ctx, 2, s, s.dz(1));
  EXPECT_EQ(notes.str(),
            "\n\n*********************ERROR**********************\n"
            "PLEASE INPUT EITHER THE N-VALUE FROM STANDARD PENETRATION TESTS\n"
            "OR THE INTERNAL FRICTION ANGLE FOR SAND LAYERS\n\n\n"
            "\n\n*********************ERROR**********************\n"
            "PLEASE INPUT THE TOTAL UNIT WEIGHT FOR THE SOIL.  THE PROGRAM\n"
            "WILL CONSIDER THE SUBMERGED UNIT WEIGHT INTERNALLY IF THE SOIL\n"
            "IS BELOW THE WATER TABLE WHICH SHOULD BE ENTERED BY THE USER\n\n\n");
  EXPECT_EQ(report.str(), "");
  EXPECT_EQ(ctx.messages.size(), 7u);

  // A sand with N given and a clay of ordinary weight pass silently.
  notes.str("");
  ctx.layers.BLOWS[2] = {10.0, 10.0};
  ctx.layers.GAMMA[2] = {110.0, 110.0};
  checkSlice(ctx, 2, s, s.dz(1));
  const LayerSpan clay = enterLayer(ctx.layers, 3, 0.0);
  checkSlice(ctx, 3, clay, clay.dz(1));
  EXPECT_EQ(notes.str(), "");
}

}  // namespace
}  // namespace vardo::engine
