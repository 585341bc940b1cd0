// Published worked examples, run from their project files in
// examples/verification/: every published number that the method
// reproduces is compared within the tolerance stated beside it, and each
// remaining difference is explained in one line (and checked to be the
// difference it claims to be).
//
// Source: B. M. Das, Principles of Foundation Engineering, 7th ed. (2011),
// chapter 12, and 8th ed. (2016), chapter 10; the method of O'Neill and
// Reese (1999).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/api.h"
#include "engine/run.h"
#include "tests/support/temp_folder.h"

namespace vardo::engine {
namespace {

namespace fs = std::filesystem;
using cli::test::TempFolder;

// Runs a verification project from a copy in a temporary folder.
RunResult runVerification(const TempFolder& dir, const std::string& name) {
  const fs::path copy = dir / name;
  fs::copy_file(fs::path(VARDO_SOURCE_DIR) / "examples" / "verification" / name, copy);
  return runAnalysis(filesBeside(copy));
}

// Returns a column of the capacity rows at length L (output length unit),
// linear in length between the rows around it, as the report's table at
// output increments reads it.
double atLength(const std::vector<CapacityValues>& rows, double L, double CapacityValues::*column) {
  for (std::size_t i = 1; i < rows.size(); ++i) {
    if (rows[i].LENGTH >= L) {
      const CapacityValues& a = rows[i - 1];
      const CapacityValues& b = rows[i];
      return a.*column + (b.*column - a.*column) * (L - a.LENGTH) / (b.LENGTH - a.LENGTH);
    }
  }
  return rows.empty() ? 0.0 : rows.back().*column;
}

// Returns the side load (top load less tip load) or the tip load of a
// load-settlement table at the top movement w, linear between its rows.
double atHeadMovement(const SettlementTable& t, double w, bool side) {
  auto value = [&](int i) { return side ? t.topLoad[i] - t.tipLoad[i] : t.tipLoad[i]; };
  for (int i = 1; i < kSettlementRows; ++i) {
    if (t.topMove[i] >= w) {
      const double f = (w - t.topMove[i - 1]) / (t.topMove[i] - t.topMove[i - 1]);
      return value(i - 1) + (value(i) - value(i - 1)) * f;
    }
  }
  return value(kSettlementRows - 1);
}

// The head movement at the largest load of a single curve (a socket at its
// ultimate resistance).
double movementAtUltimate(const SettlementTable& t) { return t.topMove[kSettlementRows - 1]; }

struct Published {
  const char* project;
  const char* quantity;
  double published;  // in the project's output units
  double tolerance;  // relative
  std::function<double(const RunResult&)> vardo;
  const char* difference;  // the known difference, one line
};

const Published kPublished[] = {
    // 7th ed., Example 12.4, p. 617: straight shaft in two clays (SI), L = 11 m.
    {"das7_ex12_4.vrd", "base Qp = Ap cu Nc*", 1670.0, 0.02,
     [](const RunResult& r) { return atLength(r.diameters[0].rows, 11.0, &CapacityValues::QB); },
     "pi = 3.142 in the capacity rules"},
    {"das7_ex12_4.vrd", "side Qs = alpha p sum(cu dL)", 1347.7, 0.02,
     [](const RunResult& r) { return atLength(r.diameters[0].rows, 11.0, &CapacityValues::QS); },
     "the whole-foot walk puts the 8-m boundary (26.25 ft) at 26 ft: about +0.6 %"},
    // 7th ed., Example 12.5, p. 618: belled shaft in three clays, base at 25 ft.
    {"das7_ex12_5.vrd", "base Qp", 169.65, 0.02,
     [](const RunResult& r) { return atLength(r.diameters[0].rows, 25.0, &CapacityValues::QB); }, ""},
    {"das7_ex12_5.vrd", "side Qs to 17 ft", 25.05, 0.02,
     [](const RunResult& r) { return atLength(r.diameters[0].rows, 25.0, &CapacityValues::QS); },
     "BS 2.5 ft is rounded to 3 ft, so the side stops at 17 ft: the book's own sum to 17 ft"},
    {"das7_ex12_5.vrd", "side load at 0.5 in (0.89 of 52.70 kip)", 23.45, 0.10,
     [](const RunResult& r) { return atHeadMovement(r.diameters[0].settlement[0], 0.5, true); },
     "the book reads the side curve at the head movement; the shaft shortens below the head"},
    {"das7_ex12_5.vrd", "base load at 0.5 in (0.57 of 339.3 kip)", 96.7, 0.05,
     [](const RunResult& r) { return atHeadMovement(r.diameters[0].settlement[0], 0.5, false); },
     "elastic shortening: the tip moves a little less than the head"},
    // 8th ed., pp. 528-529: belled shaft in sand (SI), L = 6.6096 m.
    {"das8_sand_bell.vrd", "side Qs", 1449.4, 0.03,
     [](const RunResult& r) { return atLength(r.diameters[0].rows, 6.6096, &CapacityValues::QS); },
     "the book's two-segment sum is 1.3 % above the exact integral of the same beta gamma z"},
    {"das8_sand_bell.vrd", "base 57.5 N60 Ap before the large-base factor", 3048.0, 0.02,
     [](const RunResult& r) { return atLength(r.diameters[0].rows, 6.6096, &CapacityValues::QB); }, ""},
    // 7th ed., Example 12.8, p. 634: socket in rock from the surface.
    {"das7_ex12_8.vrd", "side Qu", 1393.8, 0.01,
     [](const RunResult& r) { return atLength(r.diameters[0].rows, 15.0, &CapacityValues::QS); },
     "pi = 3.142"},
    {"das7_ex12_8.vrd", "allowable Qu / 3", 464.6, 0.01,
     [](const RunResult& r) { return atLength(r.diameters[0].rows, 15.0, &CapacityValues::QDN); }, ""},
    {"das7_ex12_8.vrd", "settlement at Qu, in", 0.325, 0.03,
     [](const RunResult& r) { return movementAtUltimate(r.diameters[0].settlement[0]); },
     "the book reads If = 0.35 by eye; the chart interpolated gives 0.361"},
    {"das7_ex12_8_si.vrd", "side Qu, kN", 12400.0, 0.01,
     [](const RunResult& r) { return atLength(r.diameters[0].rows, 4.572, &CapacityValues::QS); },
     "pi = 3.142"},
    {"das7_ex12_8_si.vrd", "allowable Qu / 3, kN", 4133.0, 0.01,
     [](const RunResult& r) { return atLength(r.diameters[0].rows, 4.572, &CapacityValues::QDN); }, ""},
    {"das7_ex12_8_si.vrd", "settlement at Qu, m", 0.00826, 0.03,
     [](const RunResult& r) { return movementAtUltimate(r.diameters[0].settlement[0]); },
     "the book reads If = 0.35 by eye; the chart interpolated gives 0.361"},
};

TEST(Verification, PublishedNumbersAreMetWithinTheirTolerance) {
  for (const Published& p : kPublished) {
    SCOPED_TRACE(std::string(p.project) + ": " + p.quantity);
    TempFolder dir;
    const RunResult r = runVerification(dir, p.project);
    ASSERT_EQ(r.resultCode, kResultOk) << r.resultMessage;
    ASSERT_FALSE(r.diameters.empty());
    const double v = p.vardo(r);
    EXPECT_NEAR(v, p.published, p.tolerance * p.published)
        << "VARDO " << v << ", published " << p.published << " (" << p.difference << ")";
  }
}

// The 8th edition publishes the sand base with the large-base factor
// 1.27/Db alone (2582 kN); this program's sands option applies that factor
// only together with the shallow-depth factor z/(10 Db), and the example
// takes the option without reduction. The difference is exactly the factor.
TEST(Verification, TheSandBaseDiffersFromThePublishedOneByTheLargeBaseFactorAlone) {
  TempFolder dir;
  const RunResult r = runVerification(dir, "das8_sand_bell.vrd");
  ASSERT_EQ(r.resultCode, kResultOk);
  const double base = atLength(r.diameters[0].rows, 6.6096, &CapacityValues::QB);
  EXPECT_NEAR(base * 1.27 / 1.5, 2582.0, 0.02 * 2582.0);
}

// The same socket put under 20 ft of clay moves at the head by the
// movement of the socket top plus the elastic shortening of the 20 ft of
// shaft above it, which carries the socket's load at its bottom and the
// socket's load plus the clay's side load at the head.
TEST(Verification, ASocketUnderSoilMovesAtTheHeadByTheShorteningAboveIt) {
  TempFolder dir;
  const RunResult surface = runVerification(dir, "das7_ex12_8.vrd");
  ASSERT_EQ(surface.resultCode, kResultOk);
  // The project with 20 ft of soft clay over the rock and the shaft 20 ft
  // longer: the socket keeps its 15 ft.
  const fs::path buried = dir / "buried.vrd";
  cli::test::writeFile(buried,
                       "Das 7th ed. Example 12.8 under 20 ft of clay\n1 \n2 1 1 1 1 2\n3 0 0 0 0 0 3000000\n"
                       "2 100 35 3 3\n2 20 \n9 110 0.0 200 0 0 0 1 1 \n9 110 0.0 200 0 0 0 1 1 \n0.3 0.3\n"
                       "7 60 \n432000 576000 1 0.01 3 0 360000 80 -0.01 1 1 \n"
                       "432000 576000 1 0.01 3 0 360000 80 -0.01 1 1 \n");
  const RunResult r = runAnalysis(filesBeside(buried));
  ASSERT_EQ(r.resultCode, kResultOk) << r.resultMessage;
  const SettlementTable& under = r.diameters[0].settlement[0];
  const SettlementTable& alone = surface.diameters[0].settlement[0];
  // At the socket's ultimate load: the clay's side load (0.3 * 200 psf over
  // pi 3 ft * 20 ft = 5.655 tons) is fully mobilized, so the head carries
  // Pult + 5.655 tons, and the shaft above the socket shortens by
  // 20 ft * (Pult + 5.655 / 2) / (Ec 0.7854 D^2), Ec = 3e6 psi = 216000 tsf.
  const double Pult = alone.topLoad[kSettlementRows - 1];
  const double Qa = 0.3 * 200.0 / 2000.0 * 3.142 * 3.0 * 20.0;
  const double shortening = 20.0 * (Pult + Qa / 2.0) / (216000.0 * 0.7854 * 9.0) * 12.0;  // in
  EXPECT_NEAR(under.topLoad[kSettlementRows - 1], Pult + Qa, 1e-6 * Pult);
  EXPECT_NEAR(under.topMove[kSettlementRows - 1], alone.topMove[kSettlementRows - 1] + shortening, 1e-6);
}

}  // namespace
}  // namespace vardo::engine
