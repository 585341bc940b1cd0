// Tests of the normalized load-transfer charts by what the published charts
// are, not by a copy of their values: every curve starts at no movement and
// no load, its movements rise, its load rises to a peak and does not rise
// again, the three lines of a family are ordered lower bound, trend, upper
// bound, and the trend line lies midway between the bounds. A point of each
// family is also worked out by hand from the chart, at a movement between
// two chart points. A mistyped chart value breaks one of these.
//
// The socket influence chart of strong-rock settlement is checked the same
// way: it falls with the socket's slenderness and with its stiffness ratio.
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>

#include "engine/rock_socket.h"
#include "engine/settlement.h"
#include "tests/support/shaped_curves.h"

namespace vardo::engine {
namespace {

using namespace loadtransfer;

constexpr int kSand = 1;
constexpr int kClay = 2;
constexpr std::array<int, 3> kModes = {1, 2, 3};  // trend, upper bound, lower bound
constexpr const char* kModeNames[] = {"", "trend", "upper bound", "lower bound"};

// One normalized curve: movement factors (times the diameter) and ratios
// (times the peak resistance or the base resistance).
struct Chart {
  std::array<double, kPointsPerCurve> move{};
  std::array<double, kPointsPerCurve> ratio{};
};

// Returns the side curve of the family of a soil code for a mode, read with
// a diameter and a peak of 1, which leaves the chart's own numbers.
Chart sideChart(int soil, int mode) {
  const TzCurve c = shapedSideCurve(soil, mode, 1.0, 1.0);
  return {c.move, c.t};
}

// Returns the tip curve of a soil code for a mode, with a base diameter and a
// base resistance of 1.
Chart tipChart(int soil, int mode) {
  const TipCurve tip = buildTipCurve(soil, mode, 1.0, 1.0);
  return {tip.move, tip.load};
}

struct Family {
  const char* name;
  Chart (*chart)(int soil, int mode);
  int soil;
  double midwayTolerance;  // largest distance of the trend from the middle of the bounds
};

void PrintTo(const Family& f, std::ostream* os) { *os << f.name; }

// The trend lines of the cohesionless side and the two tip families lie on
// the middle of their bounds to the chart's reading accuracy (0.005); the
// cohesive side trend rises faster than its bounds over small movements
// (0.9 at 0.003 D, where the bounds' middle is 0.835).
const Family kFamilies[] = {
    {"cohesive side", sideChart, kClay, 0.07},
    {"cohesionless side", sideChart, kSand, 0.005},
    {"cohesive tip", tipChart, kClay, 0.005},
    {"cohesionless tip", tipChart, kSand, 0.005},
};

class LoadTransferChart : public ::testing::TestWithParam<Family> {};

TEST_P(LoadTransferChart, EveryLineStartsAtRestAndRisesToOnePeak) {
  const Family& f = GetParam();
  for (int mode : kModes) {
    SCOPED_TRACE(std::string(f.name) + ", " + kModeNames[mode]);
    const Chart c = f.chart(f.soil, mode);
    EXPECT_EQ(c.move[0], 0.0);
    EXPECT_EQ(c.ratio[0], 0.0);
    for (int p = 1; p < kPointsPerCurve; ++p) {
      EXPECT_GT(c.move[p], c.move[p - 1]) << "movement of point " << p + 1;
    }
    // Strictly up to the peak, never up again after it.
    int peak = 0;
    for (int p = 1; p < kPointsPerCurve; ++p) {
      if (c.ratio[p] > c.ratio[peak]) peak = p;
    }
    for (int p = 1; p <= peak; ++p) {
      EXPECT_GT(c.ratio[p], c.ratio[p - 1]) << "point " << p + 1 << " before the peak";
    }
    for (int p = peak + 1; p < kPointsPerCurve; ++p) {
      EXPECT_LE(c.ratio[p], c.ratio[p - 1]) << "point " << p + 1 << " after the peak";
    }
    // Every line has reached most of the ultimate value at its last point.
    EXPECT_GE(c.ratio[kPointsPerCurve - 1], 0.75);
  }
}

TEST_P(LoadTransferChart, LinesShareTheirMovementsAndAreOrderedLowerTrendUpper) {
  const Family& f = GetParam();
  const Chart trend = f.chart(f.soil, 1);
  const Chart upper = f.chart(f.soil, 2);
  const Chart lower = f.chart(f.soil, 3);
  EXPECT_EQ(trend.move, upper.move);
  EXPECT_EQ(trend.move, lower.move);
  for (int p = 1; p < kPointsPerCurve; ++p) {
    SCOPED_TRACE(std::string(f.name) + ", point " + std::to_string(p + 1));
    EXPECT_LE(lower.ratio[p], trend.ratio[p]);
    EXPECT_LE(trend.ratio[p], upper.ratio[p]);
    // The bounds are a band around the trend, not a second curve: the upper
    // bound never carries more than three times the lower one.
    EXPECT_LE(upper.ratio[p], 3.0 * lower.ratio[p]);
  }
}

TEST_P(LoadTransferChart, TheTrendLiesMidwayBetweenTheBounds) {
  const Family& f = GetParam();
  const Chart trend = f.chart(f.soil, 1);
  const Chart upper = f.chart(f.soil, 2);
  const Chart lower = f.chart(f.soil, 3);
  for (int p = 1; p < kPointsPerCurve; ++p) {
    SCOPED_TRACE(std::string(f.name) + ", point " + std::to_string(p + 1));
    EXPECT_NEAR(trend.ratio[p], (upper.ratio[p] + lower.ratio[p]) / 2.0, f.midwayTolerance + 1e-12);
  }
}

// Names a family's test after the family, spaces as underscores.
std::string familyTestName(const ::testing::TestParamInfo<Family>& family) {
  std::string name = family.param.name;
  for (char& ch : name) {
    if (ch == ' ') ch = '_';
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Families, LoadTransferChart, ::testing::ValuesIn(kFamilies), familyTestName);

// Values read by hand from the charts, each between two chart points.
TEST(LoadTransferChartReading, APointOfEachFamilyWorkedByHand) {
  // Cohesive side, trend, D = 36 in, fmax = 10 psi, movement 0.1 in:
  // w/D = 0.002778 lies between 0.002 (0.72) and 0.003 (0.9), 0.7778 of the
  // way: 0.72 + 0.18 x 0.7778 = 0.86, times 10 psi = 8.6 psi.
  EXPECT_NEAR(readSideCurve(shapedSideCurve(kClay, 1, 36.0, 10.0), 0.1), 8.6, 1e-9);

  // Cohesionless side, lower bound, D = 24 in, fmax = 5 psi, movement 1.2 in:
  // w/D = 0.05 lies between 0.016 (0.92) and 0.1 (0.9), 0.034/0.084 of the
  // way: 0.92 - 0.02 x 0.404762 = 0.911905, times 5 psi = 4.559524 psi.
  EXPECT_NEAR(readSideCurve(shapedSideCurve(kSand, 3, 24.0, 5.0), 1.2), 4.5595238, 1e-6);

  // Cohesive tip, lower bound, B = 40 in, Qb = 20,000 lb, movement 0.8 in:
  // w/B = 0.02 lies midway between 0.015 (0.54) and 0.025 (0.77):
  // 0.655 x 20,000 = 13,100 lb.
  EXPECT_NEAR(readTipCurve(buildTipCurve(kClay, 3, 40.0, 20000.0), 0.8), 13100.0, 1e-6);

  // Cohesionless tip, upper bound, B = 40 in, Qb = 20,000 lb, movement 1.0 in:
  // w/B = 0.025 is the fifth chart point, 0.76: 15,200 lb.
  EXPECT_NEAR(readTipCurve(buildTipCurve(kSand, 2, 40.0, 20000.0), 1.0), 15200.0, 1e-6);
}

TEST(LoadTransferChartReading, TheCohesionlessTipKeepsGainingToItsLastValue) {
  // The cohesionless base carries 1.46 times the ultimate base resistance of
  // the capacity analysis at 0.1 B on the trend line, and holds it beyond:
  // B = 30 in, Qb = 10,000 lb gives 14,600 lb at 3 in and at 6 in.
  const TipCurve tip = buildTipCurve(kSand, 1, 30.0, 10000.0);
  EXPECT_NEAR(readTipCurve(tip, 3.0), 14600.0, 1e-6);
  EXPECT_NEAR(readTipCurve(tip, 6.0), 14600.0, 1e-6);
  // The cohesive base ends just below its ultimate value: 0.991 Qb.
  EXPECT_NEAR(readTipCurve(buildTipCurve(kClay, 1, 30.0, 10000.0), 3.0), 9910.0, 1e-6);
}

// The socket influence factor of Pells and Turner falls as the socket grows
// longer and as the shaft grows stiffer than the rock; at no length every
// curve starts from 1.1.
TEST(SocketInfluenceChart, FallsWithSlendernessAndWithStiffnessRatio) {
  const std::array<double, 10> lambdas = {0, 1, 2, 4, 5, 6, 8, 10, 12, 20};
  const std::array<double, 4> ratios = {10, 50, 100, 5000};
  for (double ratio : ratios) {
    EXPECT_DOUBLE_EQ(socketInfluenceFactor(0.0, ratio), 1.1) << "Ec/Em " << ratio;
    for (std::size_t i = 1; i < lambdas.size(); ++i) {
      EXPECT_LT(socketInfluenceFactor(lambdas[i], ratio), socketInfluenceFactor(lambdas[i - 1], ratio))
          << "Ec/Em " << ratio << ", Lr/Ds " << lambdas[i];
    }
  }
  for (double lambda : lambdas) {
    if (lambda == 0.0) continue;
    for (std::size_t j = 1; j < ratios.size(); ++j) {
      EXPECT_LT(socketInfluenceFactor(lambda, ratios[j]), socketInfluenceFactor(lambda, ratios[j - 1]))
          << "Lr/Ds " << lambda << ", Ec/Em " << ratios[j];
    }
  }
  // Between two curves the chart is read linearly in the stiffness ratio:
  // Lr/Ds = 4, Ec/Em = 30, midway between 0.395 (10) and 0.28 (50): 0.3375.
  EXPECT_NEAR(socketInfluenceFactor(4.0, 30.0), 0.3375, 1e-12);
}

}  // namespace
}  // namespace vardo::engine
