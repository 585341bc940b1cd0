// Tests of reading the project file: layout, SI conversion, moduli, derived
// coefficients, normalization and the refusal of malformed input.
#include "engine/input.h"
#include "engine/capacity.h"
#include "engine/plot_data.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace vardo::engine {
namespace {

// Reads a project given as text into a fresh context.
RunContext readText(const std::string& text) {
  RunContext ctx;
  std::istringstream in(text);
  ListReader r(in, "p.vrd");
  readProject(r, ctx);
  return ctx;
}

// An English project: a clay from 0 to 10 ft and a sand from 10 to 30 ft.
const std::string kEnglish =
    "Test pier\n"
    "1 \n"
    "1 1 1 1 1 2\n"
    "3 0 1 0 0 0 3600000\n"
    "2 0 300 2.5 3\n"
    "2 10 \n"
    "0 115 0.0 3000 0 0 0 1 1 \n"
    "0 118 0.0 4000 0 0 0 1 1 \n"
    "0 0\n"
    "1 30 \n"
    "0.0 120 0 0.0 10 0 -20 0.6 0.5 \n"
    "0.0 122 0 0.0 20 5000 0 0.7 0.55 \n"
    "2 \n"
    "0 0 \n";

TEST(Input, ReadsTheRunValuesAndLayers) {
  const RunContext ctx = readText(kEnglish);
  EXPECT_EQ(ctx.run.title, "Test pier" + std::string(63, ' '));
  EXPECT_FALSE(ctx.run.si);
  EXPECT_EQ(ctx.run.IDESGN, 1);
  EXPECT_EQ(ctx.run.ILRFD, 2);
  EXPECT_DOUBLE_EQ(ctx.run.P, 300.0);
  EXPECT_DOUBLE_EQ(ctx.run.FST, 2.5);
  EXPECT_EQ(ctx.layers.nLayers, 3);
  EXPECT_EQ(ctx.layers.SOIL[2], 2);
  EXPECT_EQ(ctx.layers.SOIL[3], 1);
  EXPECT_DOUBLE_EQ(ctx.layers.top[3], 10.0);
  EXPECT_DOUBLE_EQ(ctx.layers.DEPTH[3], 30.0);
  EXPECT_DOUBLE_EQ(ctx.layers.CU[2].bottom, 4000.0);
  EXPECT_DOUBLE_EQ(ctx.layers.BLOWS[3].top, 10.0);
  EXPECT_EQ(ctx.layers.selector[3], 2);
  // The LRFD factors of the bottom line overwrite those of the top line.
  EXPECT_DOUBLE_EQ(ctx.layers.lrfdSide[3], 0.7);
  EXPECT_DOUBLE_EQ(ctx.layers.lrfdTip[3], 0.55);
  // TRANLM 0 means no limit; a given limit and a negative end bearing stay.
  EXPECT_DOUBLE_EQ(ctx.layers.TRANLM[3].top, 1e10);
  EXPECT_DOUBLE_EQ(ctx.layers.TRANLM[3].bottom, 5000.0);
  EXPECT_DOUBLE_EQ(ctx.layers.QMAX[3].top, -20.0);
  EXPECT_DOUBLE_EQ(ctx.layers.QMAX[3].bottom, 1e10);
  // Shaft modulus 3 600 000 lb/in2 * 144 / 2000 = 259 200 tsf; as entered kept for the echo.
  EXPECT_DOUBLE_EQ(ctx.run.EC, 259200.0);
  EXPECT_DOUBLE_EQ(ctx.run.ECinput, 3600000.0);
  EXPECT_EQ(ctx.run.rockLayers, 0);
}

// LF, CR LF and a lone CR (old Macintosh editors) all end a line: a file
// of lone CRs would otherwise read as one line and fail on its second value.
TEST(Input, CrLfAndLfLineEndsReadAlike) {
  std::string crlf, cr;
  for (char c : kEnglish) {
    if (c == '\n') crlf += '\r';
    crlf += c;
    cr += c == '\n' ? '\r' : c;
  }
  const RunContext a = readText(kEnglish);
  for (const std::string* text : {&crlf, &cr}) {
    const RunContext b = readText(*text);
    EXPECT_EQ(a.run.title, b.run.title);
    EXPECT_EQ(a.layers.nLayers, b.layers.nLayers);
    EXPECT_DOUBLE_EQ(a.layers.coef[3].bottom, b.layers.coef[3].bottom);
    EXPECT_DOUBLE_EQ(a.layers.lrfdTip[3], b.layers.lrfdTip[3]);
  }
}

// Alpha for clays left without one: x = CU / 2116.8; 0.55 for x <= 1.5 or
// x >= 2.5, else 0.55 - 0.1 (x - 1.5).
TEST(Input, DerivedAlphaOfClay) {
  const struct {
    double CU, alpha;
  } cases[] = {{3000.0, 0.55} /* x = 1.42 */,
               {4000.0, 0.5110355} /* x = 1.89 */,
               {6000.0, 0.55} /* x = 2.83 */};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.CU);
    EXPECT_NEAR(defaultSideCoefficient(2, 0, c.CU, 0.0, 5.0), c.alpha, 1e-6);
  }
  const RunContext ctx = readText(kEnglish);
  EXPECT_TRUE(ctx.layers.derivedCoef[2]);
  EXPECT_DOUBLE_EQ(ctx.layers.coef[2].top, 0.55);
  EXPECT_NEAR(ctx.layers.coef[2].bottom, 0.511, 5e-4);
}

TEST(Input, DerivedBetaOfSandGravellySandAndGravel) {
  const struct {
    const char* what;
    int soil, selector;
    double N, z, expected;
  } cases[] = {
      // (1.5 - 0.135 sqrt 16) * 10 / 15 = 0.96 * 2/3 = 0.64
      {"sand, beta, N 10 at 16 ft", 1, 2, 10.0, 16.0, 0.64},
      {"sand, beta, N 20 at 16 ft", 1, 2, 20.0, 16.0, 0.96},
      {"sand, beta, shallow: bounded to 1.2", 1, 2, 0.0, 0.0, 1.2},
      {"sand, beta, deep: bounded to 0.25", 1, 2, 30.0, 400.0, 0.25},
      {"sand, K selector without K", 1, 1, 10.0, 16.0, 0.25},
      // 2.0 - 0.15 (3.048)^0.75 = 2.0 - 0.15 * 2.30679 = 1.65398
      {"gravelly sand at 10 ft", 8, 2, 0.0, 10.0, 1.65398},
      {"gravelly sand at the surface: bounded to 1.8", 8, 2, 0.0, 0.0, 1.8},
      // 3.4 exp(-0.085 * 3.048) = 3.4 * 0.771761 = 2.62399
      {"gravel at 10 ft", 9, 2, 0.0, 10.0, 2.62399},
      {"gravel at the surface: bounded to 3.0", 9, 2, 0.0, 0.0, 3.0},
      {"weak rock", 6, 0, 0.0, 10.0, 0.25},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_NEAR(defaultSideCoefficient(c.soil, c.selector, 0.0, c.N, c.z), c.expected, 1e-5);
  }
  // In the file, the sand of 10 to 30 ft: top (1.5 - 0.135 * 3.162278) * 10/15 = 0.715395,
  // bottom 1.5 - 0.135 * 5.477226 = 0.760575 (N 20 is not reduced).
  const RunContext ctx = readText(kEnglish);
  EXPECT_NEAR(ctx.layers.coef[3].top, 0.715395, 1e-6);
  EXPECT_NEAR(ctx.layers.coef[3].bottom, 0.760575, 1e-6);
}

// NC = 6 (1 + 0.2 z / DSTART), capped at 9 for clay, 7 for shale; DSTART 3 ft.
TEST(Input, DerivedBearingCapacityFactor) {
  RunContext ctx = readText(kEnglish);
  EXPECT_TRUE(ctx.run.deriveNC);
  EXPECT_DOUBLE_EQ(ctx.layers.NC[2].top, 6.0);     // z = 0
  EXPECT_DOUBLE_EQ(ctx.layers.NC[2].bottom, 9.0);  // z = 10: 6 (1 + 0.667) = 10, capped at 9
  std::string shale = kEnglish;
  shale.replace(shale.find("2 10 \n"), 6, "3 5 \n");
  shale.replace(shale.find("1 30 \n"), 6, "1 20 \n");
  ctx = readText(shale);
  EXPECT_DOUBLE_EQ(ctx.layers.NC[2].bottom, 7.0);  // z = 5: 6 (1 + 0.333) = 8, capped at 7
  // A given NC is kept.
  std::string given = kEnglish;
  given.replace(given.find("0 115 0.0 3000"), 14, "8 115 0.0 3000");
  ctx = readText(given);
  EXPECT_DOUBLE_EQ(ctx.layers.NC[2].top, 8.0);
  EXPECT_DOUBLE_EQ(ctx.layers.NC[2].bottom, 0.0);
}

// An SI project: 1 m stem, 2 m water table, 1000 kN design load, a clay of
// 18 kN/m3 and 100 kN/m2 from 0 to 4 m, shaft modulus 25 000 000 kN/m2.
TEST(Input, ConvertsAnSiProjectToEnglishUnits) {
  const RunContext ctx = readText(
      "SI pier\n2 \n1 1 1 1 1 2\n1 0 0 0 0.5 0 25000000\n1 2 1000 2.5 3\n"
      "2 4 \n0 18 0.0 100 0 50 -50 1 1 \n0 18 0.0 100 0 0 0 1 1 \n0.5 0.5\n");
  EXPECT_TRUE(ctx.run.si);
  EXPECT_DOUBLE_EQ(ctx.run.DSTART, 3.2808);
  EXPECT_DOUBLE_EQ(ctx.run.DIALIM, 3.2808);  // DIALIM 0: the series is one diameter
  EXPECT_DOUBLE_EQ(ctx.run.WTD, 6.5616);     // 2 m * 3.2808
  EXPECT_DOUBLE_EQ(ctx.run.TOPLEN, 0.5 * 3.2808);
  EXPECT_NEAR(ctx.run.P, 112.4, 1e-9);                   // 1000 kN * 0.1124
  EXPECT_NEAR(ctx.run.EC, 261062.5, 1e-6);               // 25e6 * 20.885 / 2000 tsf
  EXPECT_NEAR(ctx.layers.GAMMA[2].top, 114.5862, 1e-9);  // 18 * 6.3659 pcf
  EXPECT_NEAR(ctx.layers.CU[2].top, 2088.5, 1e-9);       // 100 * 20.885 psf
  EXPECT_NEAR(ctx.layers.TRANLM[2].top, 1044.25, 1e-9);  // 50 * 20.885
  EXPECT_NEAR(ctx.layers.QMAX[2].top, -1044.25, 1e-9);   // negative end bearing kept, converted
  EXPECT_NEAR(ctx.layers.DEPTH[2], 13.1232, 1e-9);       // 4 m; rounds to 13 ft when reached
  EXPECT_DOUBLE_EQ(ctx.layers.coef[2].top, 0.5);         // a given alpha is kept
  EXPECT_FALSE(ctx.layers.derivedCoef[2]);
}

TEST(Input, BellRatioAndDiameterSeriesNormalization) {
  const struct {
    const char* shaft;
    double RATIO, DIALIM;
    int diameters;
  } cases[] = {
      {"3 0 1 0 0 0 3600000", 0.0, 3.0, 1},    // RATIO 1: straight shaft; DIALIM 0: one diameter
      {"3 5 0.5 0 0 0 3600000", 0.5, 5.0, 5},  // RATIO 0.5 kept (integer part 0: straight)
      {"3 4.9 2 30 0 0 3600000", 2.0, 4.9, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shaft);
    std::string text = kEnglish;
    text.replace(text.find("3 0 1 0 0 0 3600000"), 19, c.shaft);
    const RunContext ctx = readText(text);
    EXPECT_DOUBLE_EQ(ctx.run.RATIO, c.RATIO);
    EXPECT_DOUBLE_EQ(ctx.run.DIALIM, c.DIALIM);
    EXPECT_EQ(diameterCount(ctx.run), c.diameters);
  }
}

TEST(Input, ReadsEveryRockAndGravelLayout) {
  const RunContext ctx = readText(
      "Rock\n1 \n2 1 1 1 1 1\n3 0 0 0 0 0 3600000\n5 0 40 2.5 3\n"
      "4 10 \n20000 5000 1 0.01 3 0 100000 80 0 0.5 0.5 \n30000 5000 1 0.01 3 0 200000 90 0 0.5 0.5 \n"
      "6 20 \n10000 2 6 30 3 0 50000 70 0 0.6 0.6 \n10000 3 6 30 3 0 50000 70 0 0.6 0.6 \n"
      "5 30 \n125 50 0.3 20000 3 0 0 0.7 0.7 \n125 60 0.3 20000 3 0 0 0.7 0.7 \n"
      "8 35 \n130 30 0 0 0 1 1 \n130 30 0 0 0 1 1 \n"
      "9 40 \n135 40 1.1 0 0 1 1 \n135 40 1.2 0 0 1 1 \n");
  const LayerTable& L = ctx.layers;
  EXPECT_EQ(L.nLayers, 6);
  EXPECT_DOUBLE_EQ(L.QUR[2].bottom, 30000.0);
  EXPECT_DOUBLE_EQ(L.DISCT[2].top, 0.01);
  EXPECT_DOUBLE_EQ(L.EL[2].top, 100000.0 * 0.072);  // lb/in2 to tsf
  EXPECT_DOUBLE_EQ(L.RQD[2].bottom, 90.0);
  EXPECT_EQ(L.IWR[3], 2);  // the top line's condition
  EXPECT_DOUBLE_EQ(L.SLUMP[3].top, 6.0);
  EXPECT_DOUBLE_EQ(L.PHIR[3].top, 30.0);
  EXPECT_DOUBLE_EQ(L.POISSON[4].top, 0.3);
  EXPECT_DOUBLE_EQ(L.EG[4].top, 20000.0);  // decomposed rock modulus kept as read
  EXPECT_DOUBLE_EQ(L.BLOWS[4].bottom, 60.0);
  EXPECT_EQ(L.selector[5], 2);
  EXPECT_FALSE(L.derivedCoef[6]);  // gravel beta given
  EXPECT_DOUBLE_EQ(L.coef[6].bottom, 1.2);
  EXPECT_EQ(ctx.run.rockLayers, 4);  // types 4, 6, 8 and 9: 4.0 or not below 6.0
}

// Every malformed project is refused with a message naming the file, the
// line and the value; nothing is read out of bounds.
TEST(Input, MalformedProjectsAreRefusedWithFileLineAndValue) {
  const struct {
    const char* what;
    std::string from, to;
    const char* message;
  } cases[] = {
      {"more than 29 layers", "2 0 300 2.5 3", "30 0 300 2.5 3",
       "p.vrd, line 5: \"30\" is not a number of layers from 1 to 29"},
      {"no layers", "2 0 300 2.5 3", "0 0 300 2.5 3",
       "p.vrd, line 5: \"0\" is not a number of layers from 1 to 29"},
      {"soil code 10", "1 30 \n", "10 30 \n", "p.vrd, line 10: \"10\" is not a soil type 1 to 9 (layer 2)"},
      {"soil code 0", "2 10 \n", "0 10 \n", "p.vrd, line 6: \"0\" is not a soil type 1 to 9 (layer 1)"},
      {"soil code 2.5", "2 10 \n", "2.5 10 \n", "p.vrd, line 6: \"2.5\" is not a soil type 1 to 9 (layer 1)"},
      {"a word that is not a number", "0 118 0.0 4000", "0 118 0.0 4,000x",
       // digits joined by a comma on a line of blank-separated values
       "p.vrd, line 8: \"4,000x\" joins digits with a comma (a decimal comma or a thousands separator); write "
       "numbers with a decimal point and no separator, and separate values with blanks"},
      {"bottoms that do not increase", "1 30 \n", "1 10 \n",
       "p.vrd, line 10: \"10\" as the bottom of layer 2 is not below its top at 10"},
      {"zero stem diameter", "3 0 1 0 0 0 3600000", "0 0 1 0 0 0 3600000",
       "p.vrd, line 4: \"0\" is not allowed as the smallest stem diameter DSTART; allowed: at least 0.1 ft"},
      {"negative stem diameter", "3 0 1 0 0 0 3600000", "-3 0 1 0 0 0 3600000",
       "p.vrd, line 4: \"-3\" is not allowed as the smallest stem diameter DSTART; allowed: at least 0.1 ft"},
      {"absurd diameter series", "3 0 1 0 0 0 3600000", "3 1e6 1 0 0 0 3600000",
       "p.vrd, line 4: \"1e6\" as the largest stem diameter makes a series of 1000001 diameters; at most 100 are "
       "analysed (DIALIM)"},
      {"file shorter than its layer count", "2 0 300 2.5 3", "3 0 300 2.5 3",
       "p.vrd, line 15: the file ends where the soil type of layer 3 is expected"},
      {"a short data line", "0.0 122 0 0.0 20 5000 0 0.7 0.55 \n2 \n0 0 \n", "0.0 122 0 0.0 20 5000 0 0.7\n",
       // the message names the missing line after the last one
       "p.vrd, line 13: the file ends where the LRFD tip factor at the bottom of layer 2 is expected"},
      // The earlier forms of the file, which the program still reads, are
      // refused here rather than read on into the next line.
      {"four control values", "1 1 1 1 1 2\n", "1 1 1 1\n",
       "p.vrd, line 3: the line holds 4 values where 6 are expected (the control values); a project of an "
       "earlier form must be saved again by the program"},
      {"data line without LRFD factors", "0 115 0.0 3000 0 0 0 1 1 \n", "0 115 0.0 3000 0 0 0 \n",
       "p.vrd, line 7: the line holds 7 values where 9 are expected (the top data line of layer 1); a project "
       "of an earlier form must be saved again by the program"},
      {"integer unit system", "1 \n1 1", "1.0 \n1 1",
       "p.vrd, line 2: \"1.0\" is not a whole number (the unit system)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string text = kEnglish;
    const auto at = text.find(c.from);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, c.from.size(), c.to);
    try {
      readText(text);
      ADD_FAILURE() << "accepted";
    } catch (const InputError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
      EXPECT_EQ(e.file(), "p.vrd");
    }
  }
}

TEST(Input, WeakRockInterfaceConditionMustBeOneToFour) {
  try {
    readText(
        "Rock\n1 \n2 1 1 1 1 1\n3 0 0 0 0 0 3600000\n1 0 20 2.5 3\n"
        "6 20 \n10000 5 6 30 3 0 50000 70 0 0.6 0.6 \n10000 3 6 30 3 0 50000 70 0 0.6 0.6 \n");
    ADD_FAILURE() << "accepted";
  } catch (const InputError& e) {
    EXPECT_EQ(
        std::string(e.what()),
        "p.vrd, line 7: \"5\" is not allowed as the interface condition at the top of layer 1; allowed: 1 to 4");
    EXPECT_EQ(e.line(), 7);
    EXPECT_EQ(e.value(), "5");
  }
}

}  // namespace
}  // namespace vardo::engine
