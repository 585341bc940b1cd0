// The walk tiles the soil profile: splitting a layer into two layers with the
// same properties along the depth (the values at the split depth given as
// the bottom values of the upper part and the top values of the lower part)
// changes no value of the capacity tables, wherever the split lies: on a
// whole foot, at x.5 (which rounds up), at x.4, at a depth in metres, above
// or at the ignored top portion. Checked on whole projects run from their
// files, in English and SI units, for sand (K, beta and chart friction
// angle), clay and shale (Nc given and derived), gravelly sand and gravel, strong rock
// of both types and weak rock, with constant and linearly varying properties,
// and on a profile whose layer bottoms all end in .5.
// The load-settlement curves of a tip in soil agree too: the load-transfer
// analysis takes its side resistance from the same slices of the walk. (The
// socket curves of a rock tip mobilize the soil above layer by layer, so
// they may move when a layer above the socket is split.)
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "engine/api.h"
#include "engine/run.h"
#include "tests/support/temp_folder.h"

namespace vardo::engine {
namespace {

using cli::test::TempFolder;
using cli::test::writeFile;

// One layer as the project file holds it: the soil code and bottom depth,
// the two data lines (top values, bottom values, in file order) and, for
// soil codes 1 to 3, the sand's K/beta selector and the side coefficients.
struct Layer {
  int soil = 0;
  double bottom = 0.0;  // project length unit
  std::vector<double> topRow, bottomRow;
  int selector = 1;                        // sand only
  double coefTop = 0.0, coefBottom = 0.0;  // soil codes 1 to 3
};

struct Project {
  bool si = false;
  int IDESGN = 2, loading = 1, ILRFD = 2;  // ILRFD 1: LRFD, 2: factors of safety
  double DSTART = 3.0, DIALIM = 3.5, RATIO = 0.0, BELANG = 0.0, TOPLEN = 0.0, BS = 0.0;
  double EC = 3.6e6;
  double WTD = 100.0, loadOrLength = 40.0, FST = 2.0, FSB = 3.0;
  std::vector<Layer> layers;
};

std::string num(double v) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.17g", v);
  return buf;
}

std::string line(const std::vector<double>& values) {
  std::string s;
  for (double v : values) s += num(v) + " ";
  return s + "\r\n";
}

std::string projectText(const Project& p) {
  std::string t = "Split-layer invariant\r\n";
  t += p.si ? "2 \r\n" : "1 \r\n";
  t += std::to_string(p.IDESGN) + " " + std::to_string(p.loading) + " 0.75 1 1 " + std::to_string(p.ILRFD) +
       "\r\n";
  t += line({p.DSTART, p.DIALIM, p.RATIO, p.BELANG, p.TOPLEN, p.BS, p.EC});
  t += std::to_string(p.layers.size()) + " " + line({p.WTD, p.loadOrLength, p.FST, p.FSB});
  for (const Layer& l : p.layers) {
    t += std::to_string(l.soil) + " " + num(l.bottom) + " \r\n";
    t += line(l.topRow) + line(l.bottomRow);
    if (l.soil == 1) t += std::to_string(l.selector) + " \r\n";
    if (l.soil <= 3) t += line({l.coefTop, l.coefBottom});
  }
  return t;
}

// Returns the project with layer k (0-based) split at depth s: every value
// of the upper part's bottom line and of the lower part's top line is the
// layer's linear law at s.
Project split(const Project& p, std::size_t k, double s) {
  Project q = p;
  const Layer& l = p.layers.at(k);
  const double top = k == 0 ? 0.0 : p.layers[k - 1].bottom;
  const double f = (s - top) / (l.bottom - top);
  auto at = [f](double a, double b) { return a + (b - a) * f; };
  Layer upper = l, lower = l;
  std::vector<double> mid(l.topRow.size());
  for (std::size_t i = 0; i < mid.size(); ++i) mid[i] = at(l.topRow[i], l.bottomRow[i]);
  upper.bottom = s;
  upper.bottomRow = mid;
  lower.topRow = mid;
  upper.coefBottom = lower.coefTop = at(l.coefTop, l.coefBottom);
  q.layers[k] = upper;
  q.layers.insert(q.layers.begin() + static_cast<std::ptrdiff_t>(k) + 1, lower);
  return q;
}

// Runs a project from its file; returns the completed diameters.
std::vector<DiameterResult> run(const Project& p, int& code) {
  TempFolder dir;
  const auto file = dir / "split.vrd";
  writeFile(file, projectText(p));
  RunContext ctx;
  code = runInto(filesBeside(file), ctx);
  return ctx.results;
}

// Expects the capacity rows of two runs to agree in every column, to the
// rounding of the arithmetic (1e-9 relative).
void expectSameTables(const std::vector<DiameterResult>& a, const std::vector<DiameterResult>& b) {
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t d = 0; d < a.size(); ++d) {
    SCOPED_TRACE("diameter step " + std::to_string(d + 1));
    ASSERT_EQ(a[d].rows.size(), b[d].rows.size());
    for (std::size_t r = 0; r < a[d].rows.size(); ++r) {
      const CapacityValues& x = a[d].rows[r];
      const CapacityValues& y = b[d].rows[r];
      SCOPED_TRACE("length " + num(x.LENGTH));
      const double xs[] = {x.LENGTH, x.VOLUME, x.QS,     x.QB,     x.QU,    x.QBD,
                           x.QDN,    x.QUV,    x.lrfdQS, x.lrfdQB, x.lrfdQU};
      const double ys[] = {y.LENGTH, y.VOLUME, y.QS,     y.QB,     y.QU,    y.QBD,
                           y.QDN,    y.QUV,    y.lrfdQS, y.lrfdQB, y.lrfdQU};
      const char* names[] = {"LENGTH", "VOLUME", "QS",      "QB",      "QU",     "QBD",
                             "QDN",    "QU/V",   "LRFD QS", "LRFD QB", "LRFD QU"};
      for (int c = 0; c < 11; ++c) {
        EXPECT_NEAR(xs[c], ys[c], 1e-9 * std::max(1.0, std::fabs(xs[c]))) << names[c];
      }
    }
    ASSERT_EQ(a[d].settlementMode, b[d].settlementMode);
    for (int t = 0; t < (a[d].settlementMode == 3 ? 3 : 0); ++t) {
      for (int i = 0; i < kSettlementRows; ++i) {
        SCOPED_TRACE("load-settlement table " + std::to_string(t + 1) + ", row " + std::to_string(i + 1));
        const SettlementTable& x = a[d].settlement[t];
        const SettlementTable& y = b[d].settlement[t];
        EXPECT_NEAR(x.topLoad[i], y.topLoad[i], 1e-9 * std::max(1.0, std::fabs(x.topLoad[i])));
        EXPECT_NEAR(x.topMove[i], y.topMove[i], 1e-9 * std::max(1.0, std::fabs(x.topMove[i])));
        EXPECT_NEAR(x.tipLoad[i], y.tipLoad[i], 1e-9 * std::max(1.0, std::fabs(x.tipLoad[i])));
        EXPECT_NEAR(x.tipMove[i], y.tipMove[i], 1e-9 * std::max(1.0, std::fabs(x.tipMove[i])));
      }
    }
  }
}

// Layers by soil type. The data lines hold, in file order:
//   1-3: NC, unit weight, friction angle, CU, N, max side, max base, LRFD side, LRFD tip
//   4, 7: QUR, QUCON, CS, DISCT, socket diameter, max side, EL, RQD, max base, LRFD side, LRFD tip
//   6: QUR, IWR, slump, interface angle, socket diameter, max side, EL, RQD, max base, LRFD side, LRFD tip
//   8, 9: unit weight, N, beta, max side, max base, LRFD side, LRFD tip
Layer layer(int soil, double bottom, std::vector<double> top, std::vector<double> bot, int selector = 1,
            double coefTop = 0.0, double coefBottom = 0.0) {
  Layer l;
  l.soil = soil;
  l.bottom = bottom;
  l.topRow = std::move(top);
  l.bottomRow = std::move(bot);
  l.selector = selector;
  l.coefTop = coefTop;
  l.coefBottom = coefBottom;
  return l;
}

// English: sand by K with a varying friction angle, clay with Nc and alpha
// given and varying, sand by derived beta with a varying blow count, then
// strong rock (side and base) with varying strength and joints; water at
// 12.4 ft, LRFD, two diameters, proposed length 55 ft.
Project englishMixed() {
  Project p;
  p.ILRFD = 1;
  p.WTD = 12.4;
  p.loadOrLength = 55.0;
  p.layers = {
      layer(1, 15, {0, 110, 32, 0, 0, 0, 0, 0.55, 0.5}, {0, 118, 35, 0, 0, 0, 0, 0.55, 0.5}, 1, 0.7, 0.9),
      layer(2, 30, {7, 120, 0, 2400, 0, 0, 0, 0.45, 0.4}, {9, 124, 0, 3600, 0, 0, 0, 0.45, 0.4}, 1, 0.5,
            0.42),
      layer(1, 45, {0, 115, 0, 0, 12, 0, 0, 0.55, 0.5}, {0, 125, 0, 0, 30, 0, 0, 0.55, 0.5}, 2, 0, 0),
      layer(7, 70, {200000, 576000, 2, 0.01, 3, 0, 1.5e6, 70, 0, 0.5, 0.45},
            {300000, 576000, 3, 0.02, 3, 0, 1.5e6, 90, 0, 0.5, 0.45}),
  };
  return p;
}

// English, every layer bottom at x.5, a belled shaft (bell height not a whole
// foot) with an ignored top portion of 4.5 ft and a bottom portion of 1 ft,
// water at the surface: clay with Nc and alpha derived (CU below 3175 psf,
// where alpha stays 0.55), gravelly sand by derived beta, clay with Nc 9
// given, and type-4 rock whose strength passes 1000 psi inside the layer.
Project halfFootBottoms() {
  Project p;
  p.RATIO = 2.0;
  p.BELANG = 30.0;
  p.TOPLEN = 4.5;
  p.BS = 1.0;
  p.WTD = 0.0;
  p.loadOrLength = 45.0;
  p.layers = {
      layer(2, 12.5, {0, 118, 0, 1000, 0, 0, 0, 1, 1}, {0, 121, 0, 3000, 0, 0, 0, 1, 1}, 1, 0, 0),
      layer(8, 25.5, {122, 20, 0, 0, 0, 1, 1}, {130, 40, 0, 0, 0, 1, 1}),
      layer(2, 40.5, {9, 120, 0, 1500, 0, 0, 0, 1, 1}, {9, 126, 0, 4500, 0, 0, 0, 1, 1}, 1, 0.45, 0.45),
      layer(4, 80.5, {100000, 576000, 2, 0.01, 3, 0, 1e6, 60, 0, 1, 1},
            {220000, 576000, 2, 0.01, 3, 0, 1e6, 80, 0, 1, 1}),
  };
  return p;
}

// SI: stems of 1 and 1.5 m, 1 m ignored at the top, water at 2.7 m; sand
// with its friction angle from the blow count, shale with Nc derived and
// alpha given, gravel, and type-7 rock with a socket narrower than the stem.
Project siMixed() {
  Project p;
  p.si = true;
  p.DSTART = 1.0;
  p.DIALIM = 1.5;
  p.TOPLEN = 1.0;
  p.EC = 25e6;
  p.WTD = 2.7;
  p.loadOrLength = 16.0;
  p.layers = {
      layer(1, 4, {0, 17.5, 0, 0, 10, 0, 0, 1, 1}, {0, 19, 0, 0, 22, 0, 0, 1, 1}, 1, 0.6, 0.8),
      layer(3, 9.5, {0, 20, 0, 400, 0, 0, 0, 1, 1}, {0, 21, 0, 900, 0, 0, 0, 1, 1}, 1, 0.5, 0.6),
      layer(9, 15, {20, 25, 0, 0, 0, 1, 1}, {21, 45, 0, 0, 0, 1, 1}),
      layer(7, 25, {10000, 27500, 0.6, 0.003, 0.8, 0, 10e6, 75, 0, 1, 1},
            {16000, 27500, 0.9, 0.005, 0.8, 0, 12e6, 95, 0, 1, 1}),
  };
  return p;
}

// English, proposed length 40 ft: sand over weak rock (rough socket) whose
// strength, modulus and RQD vary with depth.
Project weakRock() {
  Project p;
  p.WTD = 6.0;
  p.loadOrLength = 40.0;
  p.DIALIM = 3.0;
  p.layers = {
      layer(1, 10, {0, 115, 34, 0, 0, 0, 0, 1, 1}, {0, 115, 34, 0, 0, 0, 0, 1, 1}, 1, 0.8, 0.8),
      layer(6, 60, {40000, 1, 7, 30, 3, 0, 150000, 50, 0, 1, 1},
            {60000, 1, 7, 30, 3, 0, 250000, 80, 0, 1, 1}),
  };
  return p;
}

// English, proposed length 36 ft, a belled shaft with both ignored
// portions, tipped in sand: sand by K, clay with alpha given, sand by
// derived beta, water at 8 ft. Its tip lies in soil, so its load-settlement
// curves are compared too.
Project soilTip() {
  Project p;
  p.RATIO = 2.0;
  p.BELANG = 30.0;
  p.TOPLEN = 2.5;
  p.BS = 1.0;
  p.WTD = 8.0;
  p.loadOrLength = 36.0;
  p.layers = {
      layer(1, 12, {0, 112, 31, 0, 0, 0, 0, 1, 1}, {0, 116, 33, 0, 0, 0, 0, 1, 1}, 1, 0.8, 0.9),
      layer(2, 24.5, {9, 118, 0, 1200, 0, 0, 0, 1, 1}, {9, 122, 0, 2200, 0, 0, 0, 1, 1}, 1, 0.55, 0.5),
      layer(1, 70, {0, 120, 0, 0, 15, 0, 0, 1, 1}, {0, 126, 0, 0, 35, 0, 0, 1, 1}, 2, 0, 0),
  };
  return p;
}

struct Case {
  const char* name;
  Project (*make)();
  std::size_t layer;           // 0-based layer to split
  std::vector<double> depths;  // split depths, project length unit
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class SplitLayer : public ::testing::TestWithParam<Case> {};

TEST_P(SplitLayer, ChangesNoValueOfTheCapacityTables) {
  const Case& c = GetParam();
  const Project whole = c.make();
  int code = -1;
  const auto reference = run(whole, code);
  ASSERT_EQ(code, 0);
  ASSERT_FALSE(reference.empty());
  ASSERT_GT(reference[0].rows.size(), 20u);
  for (double s : c.depths) {
    SCOPED_TRACE("split at " + num(s));
    int splitCode = -1;
    const auto parts = run(split(whole, c.layer, s), splitCode);
    EXPECT_EQ(splitCode, 0);
    expectSameTables(reference, parts);
  }
}

constexpr double kM = 3.2808;  // a depth in metres, as an English project would hold it

INSTANTIATE_TEST_SUITE_P(
    Profiles, SplitLayer,
    ::testing::Values(Case{"EnglishSandByK", englishMixed, 0, {1, 7, 7.5, 7.4, 2 * kM, 12.4, 12.5, 14.6}},
                      Case{"EnglishClay", englishMixed, 1, {16, 21, 21.5, 21.4, 6.5 * kM, 29.5}},
                      Case{"EnglishSandByBeta", englishMixed, 2, {30.5, 36, 36.5, 36.4, 11 * kM}},
                      Case{"EnglishRockSideAndBase", englishMixed, 3, {45.5, 50, 50.5, 50.4, 17 * kM, 62.5}},
                      Case{"HalfFootClayAboveAndAtTheIgnoredTop",
                           halfFootBottoms,
                           0,
                           {2, 3.5, 4.4, 4.5, 4.6, 7, 7.5, 2 * kM}},
                      Case{"HalfFootGravellySand", halfFootBottoms, 1, {13, 18.5, 18.4, 20, 6 * kM}},
                      Case{"HalfFootClayWithNcGiven", halfFootBottoms, 2, {26.5, 31, 31.5, 31.4, 11 * kM}},
                      Case{"HalfFootTypeFourRock", halfFootBottoms, 3, {41, 48.5, 48.4, 52, 16 * kM, 60.5}},
                      Case{"SiSandAboveAndBelowTheIgnoredTop", siMixed, 0, {0.5, 1.0, 1.2345, 2, 2.5, 3.3}},
                      Case{"SiShale", siMixed, 1, {5, 6.1, 6.35, 7.5, 9.4}},
                      Case{"SiGravel", siMixed, 2, {10, 11.2, 12.5, 14.9}},
                      Case{"SiRock", siMixed, 3, {15.3, 17, 18.75, 21.2}},
                      Case{"WeakRock", weakRock, 1, {11, 20, 20.5, 20.4, 9 * kM, 35.25}},
                      Case{"SoilTipSandAtTheIgnoredTop", soilTip, 0, {2, 2.5, 3, 7.5, 10.4}},
                      Case{"SoilTipClay", soilTip, 1, {15, 20.5, 20.4, 24}},
                      Case{"SoilTipSandAtTheTip", soilTip, 2, {30, 33.5, 36, 40.5}}),
    [](const ::testing::TestParamInfo<Case>& param) { return std::string(param.param.name); });

// The load-settlement curve of a shaft socketed in strong rock does not
// depend on how the rock is cut into layers of the same properties: the
// socket's layers add up to its length (10 to 25 ft) wherever the rock is
// split, above the tip, within half a foot of it or below it.
TEST(SplitLayer, RockSocketCurveIgnoresASplitOfTheRock) {
  Project whole;
  whole.WTD = 8.0;
  whole.loadOrLength = 25.0;
  whole.layers = {
      layer(2, 10, {9, 120, 0, 2500, 0, 0, 0, 1, 1}, {9, 120, 0, 2500, 0, 0, 0, 1, 1}, 1, 0.5, 0.5),
      layer(7, 60, {300000, 576000, 2, 0.01, 3, 0, 1.5e6, 80, 0, 1, 1},
            {300000, 576000, 2, 0.01, 3, 0, 1.5e6, 80, 0, 1, 1}),
  };
  int code = -1;
  const auto reference = run(whole, code);
  ASSERT_EQ(code, 0);
  ASSERT_EQ(reference.size(), 2u);
  ASSERT_GT(reference[0].settlement[0].topLoad[14], 0.0);
  for (double s : {17.0, 20.4, 24.5, 25.4, 25.5, 30.0}) {
    SCOPED_TRACE("split at " + num(s));
    const auto parts = run(split(whole, 1, s), code);
    ASSERT_EQ(parts.size(), reference.size());
    for (std::size_t d = 0; d < parts.size(); ++d) {
      const SettlementTable& a = reference[d].settlement[0];
      const SettlementTable& b = parts[d].settlement[0];
      for (int k = 0; k < kSettlementRows; ++k) {
        EXPECT_NEAR(a.topLoad[k], b.topLoad[k], 1e-9 * a.topLoad[k]) << k;
        EXPECT_NEAR(a.topMove[k], b.topMove[k], 1e-9 * a.topMove[k]) << k;
      }
    }
  }
}

// A profile of one soil cut into layers that all end in .5 is the profile of
// one layer: the same capacity tables, in English and SI.
TEST(SplitLayer, LayersEndingInHalfFeetAreOneLayer) {
  for (bool si : {false, true}) {
    SCOPED_TRACE(si ? "SI" : "English");
    Project whole;
    whole.si = si;
    whole.TOPLEN = si ? 0.5 : 1.5;
    whole.DSTART = si ? 1.0 : 3.0;
    whole.DIALIM = whole.DSTART;
    whole.EC = si ? 25e6 : 3.6e6;
    whole.WTD = si ? 3.0 : 10.0;
    whole.loadOrLength = si ? 12.0 : 40.0;
    // Sand with a friction angle and unit weight growing with depth.
    const double unitWeight[2] = {si ? 17.0 : 110.0, si ? 20.0 : 125.0};
    whole.layers = {layer(1, si ? 16.5 : 50.5, {0, unitWeight[0], 31, 0, 0, 0, 0, 1, 1},
                          {0, unitWeight[1], 38, 0, 0, 0, 0, 1, 1}, 1, 0.6, 1.0)};
    Project cut = whole;
    const std::vector<double> bottoms = si ? std::vector<double>{2.5, 4.5, 7.5, 10.5, 13.5}
                                           : std::vector<double>{10.5, 20.5, 30.5, 40.5};
    for (std::size_t k = 0; k < bottoms.size(); ++k) cut = split(cut, k, bottoms[k]);
    ASSERT_EQ(cut.layers.size(), bottoms.size() + 1);
    int a = -1, b = -1;
    const auto one = run(whole, a);
    const auto many = run(cut, b);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 0);
    ASSERT_FALSE(one.empty());
    expectSameTables(one, many);
  }
}

}  // namespace
}  // namespace vardo::engine
