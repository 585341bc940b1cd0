// Tests of the engine's one interpolation formula and its table, profile and
// chart readers: where a reading holds, where it interpolates, and the one
// place the two rules for a tabulated point give different bits.
#include "engine/interpolation.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace vardo::engine {
namespace {

// RQD against modulus ratio, as the closed-joint weak-rock table reads it.
constexpr std::array<double, 4> kXs = {20, 50, 70, 100};
constexpr std::array<double, 4> kYs = {0.05, 0.15, 0.7, 1.0};

TEST(ReadTable, HoldsTheEndValuesAndInterpolatesBetweenThePoints) {
  struct Case {
    double x, y;
    const char* why;
  };
  const Case cases[] = {
      {-5.0, 0.05, "below the first point: the first value"},
      {20.0, 0.05, "on the first point"},
      {35.0, 0.10, "midway between 20 (0.05) and 50 (0.15)"},
      {60.0, 0.425, "midway between 50 (0.15) and 70 (0.7)"},
      {85.0, 0.85, "midway between 70 (0.7) and 100 (1.0)"},
      {250.0, 1.0, "beyond the last point: the last value"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_NEAR(readTable(kXs, kYs, c.x), c.y, 1e-12);
    EXPECT_NEAR(readTable<OnPoint::tabulated>(kXs, kYs, c.x), c.y, 1e-12);
  }
}

TEST(ReadTable, OnATabulatedPointTheTwoRulesDifferInTheLastBit) {
  // The line from (0, 0.2) to (10, 0.9) evaluated at 10 is 0.2 + 0.7 x 10/10,
  // which in binary is 0.8999999999999999; the tabulated rule gives the
  // table's own 0.9. The t-z curves are read by the tabulated rule, every
  // other chart by the line.
  const std::array<double, 2> xs = {0, 10};
  const std::array<double, 2> ys = {0.2, 0.9};
  EXPECT_EQ(readTable(xs, ys, 10.0), 0.2 + (0.9 - 0.2));
  EXPECT_NE(readTable(xs, ys, 10.0), 0.9);
  EXPECT_EQ(readTable<OnPoint::tabulated>(xs, ys, 10.0), 0.9);
}

// A reading that starts from the interval of the reading before must find
// the place locate finds from whatever interval it is handed (the right one,
// a stale one, one out of range), under both rules: on the points, just
// beside them, outside the table and for a value that is not a number.
TEST(LocateNear, FindsThePlaceLocateFindsFromAnyStartingInterval) {
  const std::array<double, 5> xs = {0.0, 0.1, 0.1, 0.4, 1.0};  // a repeated abscissa too
  const std::array<double, 5> ys = {0.0, 0.3, 0.5, 0.8, 1.0};
  std::vector<double> probes = {-1.0, 0.0, 1.0, 2.0, std::nan("")};
  for (double x : xs)
    for (double step : {-1e-17, 0.0, 1e-17, 0.05})
      probes.push_back(std::nextafter(x + step, x < 0.5 ? -1.0 : 2.0));
  for (double x : probes) {
    for (std::size_t start = 0; start <= xs.size() + 2; ++start) {
      SCOPED_TRACE("x " + std::to_string(x) + " from interval " + std::to_string(start));
      std::size_t interval = start;
      const TablePlace a = locate(xs, x), b = locateNear(xs, x, interval);
      EXPECT_EQ(a.i, b.i);
      EXPECT_EQ(a.between, b.between);
      EXPECT_EQ(interval, intervalOf(xs, x));
      interval = start;
      const TablePlace c = locate<OnPoint::tabulated>(xs, x);
      const TablePlace d = locateNear<OnPoint::tabulated>(xs, x, interval);
      EXPECT_EQ(c.i, d.i);
      EXPECT_EQ(c.between, d.between);
      // The value read there, to the last bit.
      const double expected = readTable<OnPoint::tabulated>(xs, ys, x);
      const double got = valueAt(d, xs, ys, x);
      if (!std::isnan(expected)) {
        EXPECT_EQ(got, expected);
      }
    }
  }
}

// A walk reads at slowly changing movements: each reading from the interval
// of the one before gives the bits of a reading from scratch.
TEST(LocateNear, ASequenceOfReadingsGivesTheBitsOfFreshReadings) {
  const std::array<double, 10> xs = {0, 0.0012, 0.0024, 0.005, 0.0101, 0.0153, 0.0206, 0.0258, 0.0309, 0.05};
  const std::array<double, 10> ys = {0, 0.31, 0.54, 0.75, 0.91, 0.98, 1.0, 1.0, 0.99, 0.97};
  std::size_t interval = 0;
  for (double x = -0.001; x < 0.07; x += 0.0003137) {
    const double fresh = readTable<OnPoint::tabulated>(xs, ys, x);
    EXPECT_EQ(valueAt(locateNear<OnPoint::tabulated>(xs, x, interval), xs, ys, x), fresh) << x;
  }
  for (double x = 0.07; x > -0.001; x -= 0.0004219) {
    const double fresh = readTable<OnPoint::tabulated>(xs, ys, x);
    EXPECT_EQ(valueAt(locateNear<OnPoint::tabulated>(xs, x, interval), xs, ys, x), fresh) << x;
  }
}

TEST(ReadProfile, StartsFromTheGivenPointAndHoldsTheLastEntry) {
  // Unit side resistance (psi) of capacity rows at 12, 24 and 36 in, read
  // from zero at the ground surface.
  const std::array<double, 3> depth = {12, 24, 36};
  const std::array<double, 3> f = {4, 10, 7};
  EXPECT_NEAR(readProfile(depth, f, 6.0, 0.0, 0.0), 2.0, 1e-12);   // half of 4
  EXPECT_NEAR(readProfile(depth, f, 12.0, 0.0, 0.0), 4.0, 1e-12);  // on the first row
  EXPECT_NEAR(readProfile(depth, f, 30.0, 0.0, 0.0), 8.5, 1e-12);  // (10 + 7)/2
  EXPECT_NEAR(readProfile(depth, f, 99.0, 0.0, 0.0), 7.0, 1e-12);  // below: the last row
  // No entries: the point before them.
  EXPECT_EQ(readProfile({}, {}, 5.0, 1.0, 3.5), 3.5);
  // A point before the first entry that lies below the depth read extends
  // the line through it: from (10, 2) to (12, 4) at 8 in gives 0.
  EXPECT_NEAR(readProfile(depth, f, 8.0, 10.0, 2.0), 0.0, 1e-12);
}

TEST(ReadProfile, AtABoundaryOfTwoEntriesTheDeeperOneIsRead) {
  // A layer table holds the bottom of one layer and the top of the next at
  // one depth: 10 psi above 24 in, 6 psi below. At 24 in the lower layer's
  // 6 psi is read; just above, the upper layer's line.
  const std::array<double, 4> depth = {12, 24, 24, 36};
  const std::array<double, 4> f = {4, 10, 6, 8};
  EXPECT_EQ(readProfile(depth, f, 24.0, 0.0, 0.0), 6.0);
  EXPECT_NEAR(readProfile(depth, f, 18.0, 0.0, 0.0), 7.0, 1e-12);  // (4 + 10)/2
  EXPECT_NEAR(readProfile(depth, f, 30.0, 0.0, 0.0), 7.0, 1e-12);  // (6 + 8)/2
}

TEST(ReadChart, ReadsTheCurvesAtXAndInterpolatesBetweenThemInTheParameter) {
  // Two curves of y against x = 0, 10: for p = 1 rising from 0 to 10, for
  // p = 3 from 20 to 40.
  const std::array<double, 2> params = {1, 3};
  const std::array<double, 2> xs = {0, 10};
  const std::array<double, 4> values = {0, 10, 20, 40};
  EXPECT_NEAR(readChart(params, xs, values, 0.0, 5.0), 5.0, 1e-12);   // first curve only
  EXPECT_NEAR(readChart(params, xs, values, 9.0, 5.0), 30.0, 1e-12);  // last curve only
  // p = 2: midway between 5 (first curve at x = 5) and 30 (second): 17.5.
  EXPECT_NEAR(readChart(params, xs, values, 2.0, 5.0), 17.5, 1e-12);
  // Beyond the abscissae each curve holds its end value: 10 and 40, so 25.
  EXPECT_NEAR(readChart(params, xs, values, 2.0, 50.0), 25.0, 1e-12);
}

}  // namespace
}  // namespace vardo::engine
