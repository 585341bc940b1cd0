// Tests of the whole-foot profile: rounding, the slices and their layers,
// interpolation, effective vertical stress and the slice checks.
#include "engine/profile.h"
#include "engine/report.h"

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

TEST(Profile, SlicesEndAtWholeFeetFromTheIgnoredTopToTheRoundedProfileBottom) {
  const LayerTable L = twoLayers();  // profile bottom 20.4 ft: the walk ends at 20
  SliceGrid g = sliceGrid(L, 0.0);
  EXPECT_EQ(g.first, 1);
  EXPECT_EQ(g.last, 20);
  EXPECT_DOUBLE_EQ(g.thickness(1), 1.0);
  EXPECT_DOUBLE_EQ(g.middle(1), 0.5);
  // TOPLEN 2.5 ft: the first slice runs from 2.5 to 3 ft, half a foot.
  g = sliceGrid(L, 2.5);
  EXPECT_EQ(g.first, 3);
  EXPECT_DOUBLE_EQ(g.thickness(3), 0.5);
  EXPECT_DOUBLE_EQ(g.middle(3), 2.75);
  EXPECT_DOUBLE_EQ(g.thickness(4), 1.0);
  // A whole-foot TOPLEN starts with a whole slice.
  g = sliceGrid(L, 8.0);
  EXPECT_EQ(g.first, 9);
  EXPECT_DOUBLE_EQ(g.thickness(9), 1.0);
  // A profile that ends at 20.5 ft is walked to 21 ft.
  LayerTable deeper = twoLayers();
  deeper.DEPTH[3] = deeper.depthRead[3] = 20.5;
  EXPECT_EQ(sliceGrid(deeper, 0.0).last, 21);
  // No layer, or a profile that ends above TOPLEN: no slice.
  EXPECT_LT(sliceGrid(LayerTable{}, 0.0).last, sliceGrid(LayerTable{}, 0.0).first);
  EXPECT_LT(sliceGrid(L, 25.0).last, sliceGrid(L, 25.0).first);
}

// A slice belongs to the layer that holds its middle; a layer bottom exactly
// at the middle keeps the slice (it rounds up to the slice bottom).
TEST(Profile, ASliceBelongsToTheLayerThatHoldsItsMiddle) {
  LayerTable L = twoLayers();  // bottoms 5.3 and 20.4
  const SliceGrid g = sliceGrid(L, 0.0);
  EXPECT_EQ(sliceLayer(L, g.middle(5), 2), 2);   // 4 .. 5 ft
  EXPECT_EQ(sliceLayer(L, g.middle(6), 2), 3);   // 5 .. 6 ft: mostly below 5.3
  EXPECT_EQ(sliceLayer(L, g.middle(21), 2), 3);  // below the profile: the last layer
  L.DEPTH[2] = L.depthRead[2] = 12.5;
  L.top[3] = 12.5;
  EXPECT_EQ(sliceLayer(L, g.middle(13), 2), 2);  // 12 .. 13 ft, middle on the bottom
  EXPECT_EQ(sliceLayer(L, g.middle(14), 2), 3);
  // A first slice from TOPLEN 12.7 to 13 ft lies in the lower layer.
  EXPECT_EQ(sliceLayer(L, sliceGrid(L, 12.7).middle(13), 2), 3);
}

// The slices tile the profile: every foot from TOPLEN to the rounded bottom
// once, whatever the fractions of the layer bottoms, of TOPLEN or of a
// conversion from metres; the layers of the slices go down the profile and
// each slice's layer holds its middle.
TEST(Profile, SlicesTileTheProfileOnce) {
  const double bottoms[][4] = {{12.5, 13.5, 25.5, 40.5},
                               {12.4, 12.6, 30.0, 40.0},
                               {1.0 * kFtPerM, 3.0 * kFtPerM, 7.5 * kFtPerM, 12.0 * kFtPerM},
                               {0.3, 0.6, 0.9, 30.0}};
  for (const auto& b : bottoms) {
    for (double TOPLEN : {0.0, 2.5, 3.0, 1.0 * kFtPerM, 12.45}) {
      SCOPED_TRACE(testing::Message() << "bottoms " << b[0] << " " << b[1] << " " << b[2] << " " << b[3]
                                      << ", TOPLEN " << TOPLEN);
      LayerTable L;
      L.nLayers = 5;
      for (int i = 2; i <= 5; ++i) {
        L.top[i] = i == 2 ? 0.0 : b[i - 3];
        L.DEPTH[i] = L.depthRead[i] = b[i - 2];
      }
      const SliceGrid g = sliceGrid(L, TOPLEN);
      double walked = 0.0;
      int layer = 2;
      for (int m = g.first; m <= g.last; ++m) {
        walked += g.thickness(m);
        const int i = sliceLayer(L, g.middle(m), layer);
        EXPECT_GE(i, layer);
        layer = i;
        EXPECT_LE(L.top[i], g.middle(m) + 1e-12);
        if (i < L.nLayers) {
          EXPECT_GE(L.DEPTH[i], g.middle(m));
        }
      }
      EXPECT_NEAR(walked, roundToFoot(b[3]) - TOPLEN, 1e-9);
    }
  }
}

// The clay of twoLayers (5.3 to 20.4 ft, 120 to 126 pcf) contains TOPLEN =
// 8 ft, the sand (110 pcf) lies above it. The soil above TOPLEN weighs
// 110 * 5.3 = 583 psf of sand and 0.5 (120 + gamma(2.7 ft)) * 2.7 of clay,
// gamma(2.7) = 120 + 6 * 2.7 / 15.1 = 121.0728 pcf: 325.4483 psf; in all
// 908.4483 psf, less the pore pressure at 8 ft.
TEST(Profile, TopPortionStressWithTheWaterTableAboveInsideAndBelowTheLayer) {
  const double weight = 110.0 * 5.3 + 0.5 * (120.0 + (120.0 + 6.0 * 2.7 / 15.1)) * 2.7;
  const struct {
    const char* where;
    double WTD;
    double expected;
  } cases[] = {
      {"at the ground surface", 0.0, weight - 62.4 * 8.0},
      {"in the sand", 3.0, weight - 62.4 * 5.0},  // water above TOPLEN only from 3 ft down
      {"in the clay, above TOPLEN", 6.0, weight - 62.4 * 2.0},
      {"below TOPLEN", 10.0, weight},
  };
  const LayerTable L = twoLayers();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    EXPECT_NEAR(topPortionStress(L, 8.0, c.WTD), c.expected, 1e-9);
  }
  EXPECT_NEAR(weight, 908.4483, 1e-4);
  EXPECT_DOUBLE_EQ(topPortionStress(L, 0.0, 0.0), 0.0);  // no ignored top portion
  // TOPLEN inside the first layer: its own trapezoid, 110 * 4 = 440 psf.
  EXPECT_DOUBLE_EQ(topPortionStress(L, 4.0, 50.0), 440.0);
}

// The stress at TOPLEN does not depend on how the soil above it is cut into
// layers: the clay split at 6.5 ft (126 pcf at the bottom of the upper part
// read as 120 + 6 * 1.2 / 15.1) weighs the same.
TEST(Profile, TopPortionStressIgnoresASplitOfTheLayerAboveIt) {
  LayerTable L = twoLayers();
  LayerTable split = L;
  split.nLayers = 4;
  const double g65 = 120.0 + 6.0 * 1.2 / 15.1;
  split.DEPTH[3] = split.depthRead[3] = 6.5;
  split.GAMMA[3] = {120.0, g65};
  split.SOIL[4] = 2;
  split.top[4] = 6.5;
  split.DEPTH[4] = split.depthRead[4] = 20.4;
  split.GAMMA[4] = {g65, 126.0};
  for (double TOPLEN : {2.0, 6.0, 6.5, 8.0, 15.3}) {
    SCOPED_TRACE(TOPLEN);
    EXPECT_NEAR(topPortionStress(split, TOPLEN, 3.0), topPortionStress(L, TOPLEN, 3.0), 1e-9);
  }
}

TEST(Profile, SlicesBelowTheWaterTableAreBuoyant) {
  EXPECT_DOUBLE_EQ(sliceStress(120.0, 9.0, 10.0), 120.0);
  EXPECT_DOUBLE_EQ(sliceStress(120.0, 10.0, 10.0), 120.0);  // bottom at the water table: not yet below
  EXPECT_DOUBLE_EQ(sliceStress(120.0, 11.0, 10.0), 57.6);
  EXPECT_DOUBLE_EQ(sliceStress(120.0, 1.0, 0.0), 57.6);  // water at the surface: every slice buoyant
}

// The walk over the whole profile, as the capacity computation strings the
// pieces together, with no ignored top and the water table at 10 ft: slices
// 1 to 5 ft in the sand (the slice 5 .. 6 ft lies mostly below its bottom
// 5.3 ft), 5 * 110 pcf above the water = 550 psf; slices 6 to 20 ft in the
// clay, gamma(z) = 120 + 6 (z - 5.3) / 15.1 at the slice bottom z, the five
// of z 6 .. 10 dry, the ten of z 11 .. 20 buoyant:
// sum of gamma = 15 * 120 + 6 / 15.1 * (195 - 15 * 5.3) = 1800 + 45.894 = 1845.894,
// less 10 * 62.4 = 624, gives 1221.894; total 1771.894 psf.
TEST(Profile, EffectiveStressAccumulatesDownTheProfile) {
  const LayerTable L = twoLayers();
  double sigma = topPortionStress(L, 0.0, 10.0);
  const SliceGrid g = sliceGrid(L, 0.0);
  int i = 2;
  for (int m = g.first; m <= g.last; ++m) {
    i = sliceLayer(L, g.middle(m), i);
    const double gamma = interpolate(L.GAMMA[i], m - L.top[i], layerThickness(L, i));
    sigma += sliceStress(gamma, m, 10.0) * g.thickness(m);
  }
  EXPECT_NEAR(sigma, 1771.894, 1e-3);
}

TEST(Profile, SliceChecksRecordTheirErrorsOncePerLayerAndTheRunNotesNameThem) {
  RunContext ctx;
  std::ostringstream notes, report;
  ctx.out.notes = &notes;
  ctx.out.report = &report;
  ctx.layers = twoLayers();
  ctx.layers.GAMMA[2] = {40.0, 40.0};  // sand, no N, no friction angle, light
  checkSlice(ctx, 2, 1.0);
  // The check writes nothing: it records both faults, with the layer and depth.
  EXPECT_EQ(notes.str(), "");
  ASSERT_EQ(ctx.diameter.findings.size(), 2u);
  EXPECT_EQ(ctx.diameter.findings[0].kind, FindingKind::sandWithoutStrength);
  EXPECT_EQ(ctx.diameter.findings[1].kind, FindingKind::soilTooLight);
  for (const Finding& found : ctx.diameter.findings) {
    EXPECT_EQ(found.severity, Severity::Error);
    EXPECT_EQ(found.layer, 2);
    EXPECT_DOUBLE_EQ(found.depth, 1.0);
  }
  writeFindings(ctx, ctx.diameter.findings);
  EXPECT_EQ(notes.str(),
            "\n\n*********************ERROR**********************\n"
            "PLEASE INPUT EITHER THE N-VALUE FROM STANDARD PENETRATION TESTS\n"
            "OR THE INTERNAL FRICTION ANGLE FOR SAND LAYERS\n"
            "IN LAYER 1, FIRST AT A DEPTH OF 1.0 FT\n\n\n"
            "\n\n*********************ERROR**********************\n"
            "PLEASE INPUT THE TOTAL UNIT WEIGHT FOR THE SOIL.  THE PROGRAM\n"
            "WILL CONSIDER THE SUBMERGED UNIT WEIGHT INTERNALLY IF THE SOIL\n"
            "IS BELOW THE WATER TABLE WHICH SHOULD BE ENTERED BY THE USER\n"
            "IN LAYER 1, FIRST AT A DEPTH OF 1.0 FT\n\n\n");
  EXPECT_EQ(report.str(), "");
  EXPECT_EQ(ctx.messages.size(), 9u);
  EXPECT_EQ(ctx.layerFaults[2], kFaultNoStrength | kFaultUnitWeight);
  // The next slices of the layer add no finding: each fault is noted once per layer.
  checkSlice(ctx, 2, 2.0);
  EXPECT_EQ(ctx.diameter.findings.size(), 2u);

  // A sand with N given and a clay of ordinary weight pass silently.
  ctx.diameter.findings.clear();
  ctx.layers.BLOWS[2] = {10.0, 10.0};
  ctx.layers.GAMMA[2] = {110.0, 110.0};
  checkSlice(ctx, 2, 1.0);
  checkSlice(ctx, 3, 0.7);
  EXPECT_TRUE(ctx.diameter.findings.empty());
}

}  // namespace
}  // namespace vardo::engine
