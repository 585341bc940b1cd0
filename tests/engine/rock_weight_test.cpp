// Rock has weight: a rock or intermediate-geomaterial layer that carries no
// unit weight of its own weighs 125 pcf in the effective stress, so the
// soil below it keeps gaining side resistance with depth, and the effective
// stress never falls with depth, not even below the water table in a
// material lighter than water.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "engine/api.h"
#include "engine/profile.h"
#include "engine/run.h"
#include "tests/support/temp_folder.h"

namespace vardo::engine {
namespace {

using cli::test::TempFolder;
using cli::test::writeFile;

// Sand (120 pcf, friction angle 30 degrees, K 1) to 10 ft, then rock of the
// given code from 10 to 30 ft, sand again to 70 ft; water at 5 ft; a 3 ft
// shaft 45 ft long.
std::string sandRockSand(const std::string& rockLayer) {
  return "Sand, rock, sand\n1 \n2 1 0.7 1 1 2\n3 3 0 0 0 0 3600000\n3 5 45 2.5 3\n"
         "1 10 \n0 120 30 0 0 0 0 1 1 \n0 120 30 0 0 0 0 1 1 \n1 \n1 1\n" +
         rockLayer + "1 70 \n0 120 30 0 0 0 0 1 1 \n0 120 30 0 0 0 0 1 1 \n1 \n1 1\n";
}

TEST(RockWeight, SandBelowRockGainsSideResistanceWithDepth) {
  const struct {
    const char* what;
    std::string layer;
  } rocks[] = {
      {"strong rock",
       "7 30 \n20000 576000 1 0.01 0 0 360000 80 0 1 1 \n20000 576000 1 0.01 0 0 360000 80 0 1 1 \n"},
      {"weak rock", "6 30 \n20000 1 6 30 0 0 50000 70 0 1 1 \n20000 1 6 30 0 0 50000 70 0 1 1 \n"},
      {"decomposed rock without a unit weight",
       "5 30 \n0 50 0.3 20000 0 0 0 1 1 \n0 60 0.3 20000 0 0 0 1 1 \n"},
  };
  for (const auto& rock : rocks) {
    SCOPED_TRACE(rock.what);
    TempFolder dir;
    writeFile(dir / "p.vrd", sandRockSand(rock.layer));
    const RunResult r = runAnalysis(filesBeside(dir / "p.vrd"));
    ASSERT_EQ(r.resultCode, kResultOk) << r.resultMessage;
    const auto& rows = r.diameters.at(0).rows;
    ASSERT_EQ(rows.back().LENGTH, 45.0);
    // The effective stress at the first sand foot below the rock, 31 ft:
    // 120 * 10 - 62.4 * 5 above the rock, (125 - 62.4) * 20 through it,
    // (120 - 62.4) * 1 in the sand: 3197.6 - 1000 = 2197.6 psf. The foot
    // adds pi 3.142 * 3 ft * sigma tan(30 deg) K / 2000 tons.
    const auto row = [&](double L) {
      for (const CapacityValues& v : rows)
        if (v.LENGTH == L) return v;
      ADD_FAILURE() << "no row of length " << L;
      return CapacityValues{};
    };
    const double sigma31 = 120.0 * 10 - 62.4 * 5 + (kAssumedRockUnitWeight - 62.4) * 20 + (120.0 - 62.4);
    EXPECT_NEAR(row(31).QS - row(30).QS, 3.142 * 3.0 * sigma31 * std::tan(30.0 / 57.29) / 2000.0, 1e-9);
    // Below the rock every foot of sand adds more than the foot above it.
    for (double L = 32; L <= 45; ++L) {
      SCOPED_TRACE(L);
      EXPECT_GT(row(L).QS - row(L - 1).QS, row(L - 1).QS - row(L - 2).QS);
    }
  }
}

TEST(RockWeight, TheEffectiveStressNeverFallsWithDepth) {
  // Per foot: the total unit weight above the water table, the buoyant
  // weight below it, and nothing for a material lighter than water.
  EXPECT_DOUBLE_EQ(sliceStress(120.0, 3.0, 5.0), 120.0);
  EXPECT_DOUBLE_EQ(sliceStress(120.0, 6.0, 5.0), 120.0 - 62.4);
  EXPECT_DOUBLE_EQ(sliceStress(55.0, 6.0, 5.0), 0.0);
  EXPECT_DOUBLE_EQ(sliceStress(0.0, 6.0, 5.0), 0.0);
  // The rock types that read no unit weight take the assumed one; a
  // decomposed rock takes its own when it gives one.
  LayerTable L;
  L.nLayers = 5;
  L.SOIL = {0, 0, 4, 6, 7, 5};
  L.GAMMA[5] = {130.0, 135.0};
  for (int i : {2, 3, 4}) {
    EXPECT_TRUE(unitWeightAssumed(L, i)) << i;
    EXPECT_DOUBLE_EQ(unitWeightOf(L, i).top, kAssumedRockUnitWeight) << i;
  }
  EXPECT_FALSE(unitWeightAssumed(L, 5));
  EXPECT_DOUBLE_EQ(unitWeightOf(L, 5).bottom, 135.0);
}

}  // namespace
}  // namespace vardo::engine
