// Tests of the capacity sections of the report: the exact shaft block,
// legend, table headers and rows in English and SI units.
#include "engine/report.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/capacity.h"

namespace vardo::engine {
namespace {

RunContext shaft(bool si) {
  RunContext ctx;
  ctx.run.si = si;
  ctx.run.unitSystem = si ? 2 : 1;
  ctx.run.DSTART = 3.0;
  ctx.run.RATIO = 2.0;
  ctx.run.BELANG = 30.0;
  ctx.run.TOPLEN = 5.0;
  ctx.run.BS = 1.0;
  ctx.run.ECinput = si ? 2.48e7 : 3.6e6;
  setGeometry(ctx, 3.0);
  return ctx;
}

// The whole vector is compared, so any change in spacing, blank lines or line order fails. The
// block is two blanks, a title, its underline, a blank, nine value rows and two closing blanks.
TEST(ShaftBlock, EnglishLines) {
  const std::vector<std::string> lines = shaftBlockLines(shaft(false));
  const std::vector<std::string> expected = {
      "",
      "",
      "     DRILLED SHAFT INFORMATION",
      "     -------------------------",
      "",
      "      DIAMETER OF STEM          =    3.000  FT.",
      "      DIAMETER OF BASE          =    6.000  FT.",
      "      END OF STEM TO BASE       =    2.848  FT.",
      "      ANGLE OF BELL             =   30.000  DEG.",
      "      IGNORED TOP PORTION       =    5.000  FT.",
      "      IGNORED BOTTOM PORTION    =    1.000  FT.",
      "      AREA OF ONE PERCENT STEEL =   10.180  SQ.IN.",
      "      ELASTIC MODULUS, Ec       = 0.360E+07 LB/SQ IN",
      "      VOLUME OF UNDERREAM       =    1.849  CU.YDS.",
      "",
      "",
  };
  EXPECT_EQ(lines, expected);
}

TEST(ShaftBlock, SiLinesConvertBack) {
  // 3 ft = 0.914 m; 10.18 in2 * 0.00064516 = 0.007 m2; 1.849 yd3 / 1.3078 = 1.414 m3.
  const std::vector<std::string> lines = shaftBlockLines(shaft(true));
  EXPECT_EQ(lines[5], "      DIAMETER OF STEM          =    0.914  M");
  // The bell angle is printed in degrees in both unit systems, with no conversion.
  EXPECT_EQ(lines[8], "      ANGLE OF BELL             =   30.000  DEG.");
  EXPECT_EQ(lines[11], "      AREA OF ONE PERCENT STEEL =    0.007  SQ. M");
  EXPECT_EQ(lines[12], "      ELASTIC MODULUS, Ec       = 0.248E+08 KN/SQ M");
  EXPECT_EQ(lines[13], "      VOLUME OF UNDERREAM       =    1.414  CU. M");
}

// A default context uses factors of safety, so its legend names QBD. Setting ILRFD to 1 swaps in
// LRFD lines, and the line count stays at 14 so the indices line up.
TEST(Legend, LrfdReplacesTheAllowableLoads) {
  RunContext ctx;
  const std::vector<std::string> fs = legendLines(ctx);
  ASSERT_EQ(fs.size(), 14u);
  EXPECT_EQ(fs[2], "     PREDICTED RESULTS");
  EXPECT_EQ(fs[9], "     QBD    = TOTAL ALLOWABLE LOAD USING A FACTOR OF SAFETY");
  EXPECT_EQ(fs[13], "              THE ULTIMATE BASE RESISTANCE.");
  ctx.run.ILRFD = 1;
  const std::vector<std::string> lrfd = legendLines(ctx);
  ASSERT_EQ(lrfd.size(), 14u);
  EXPECT_EQ(lrfd[7], "     WT      = WEIGHT OF DRILLED SHAFT (UPLIFT CAPACITY ONLY);");
  EXPECT_EQ(lrfd[13], "     LRFD QU = TOTAL CAPACITY WITH LRFD RESISTANCE FACTOR.");
}

// Six unit, loading and method cases are checked. Uplift (loading 2) turns the QB column into WT.
// In English LRFD uplift the LRFD QB column also reads WT, but the SI LRFD uplift case keeps LRFD
// QB.
TEST(TableHeader, EveryCaseOfUnitsLoadingAndMethod) {
  const struct {
    bool si;
    int loading, lrfd;
    const char* caption;
    const char* units;
  } cases[] = {
      {false, 1, 0, "     LENGTH  VOLUME     QS      QB      QU       QBD      QDN      QU/VOLUME",
       "     (FEET)  (CU.YDS) (TONS)   (TONS)  (TONS)   (TONS)   (TONS)  (TONS/CU.YDS)"},
      {false, 1, 1, "     LENGTH  VOLUME     QS      QB      QU     LRFD QS  LRFD QB   LRFD QU",
       "     (FEET)  (CU.YDS) (TONS)   (TONS)  (TONS)   (TONS)   (TONS)    (TONS)"},
      {false, 2, 0, "     LENGTH  VOLUME     QS      WT      QU       QBD      QDN      QU/VOLUME",
       "     (FEET)  (CU.YDS) (TONS)   (TONS)  (TONS)   (TONS)   (TONS)  (TONS/CU.YDS)"},
      {false, 2, 1, "     LENGTH  VOLUME     QS      WT      QU     LRFD QS      WT   LRFD QU",
       "     (FEET)  (CU.YDS) (TONS)   (TONS)  (TONS)   (TONS)   (TONS)    (TONS)"},
      {true, 1, 0, "     LENGTH  VOLUME    QS     QB        QU       QBD     QDN     QU/VOLUME",
       "      ( M )  (CU.M )  ( KN )   ( KN )  ( KN )   ( KN )   ( KN )  ( KN /CU.M) "},
      {true, 2, 1, "     LENGTH  VOLUME    QS     WT        QU      LRFD QS  LRFD QB   LRFD QU",
       "      ( M )  (CU.M )  ( KN )   ( KN )  ( KN )   ( KN )   ( KN )  ( KN ) "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.caption);
    RunContext ctx;
    ctx.run.si = c.si;
    ctx.run.loading = c.loading;
    ctx.run.ILRFD = c.lrfd;
    const std::vector<std::string> lines = tableHeaderLines(ctx);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(lines[1], c.caption);
    EXPECT_EQ(lines[2], c.units);
  }
}

// One row is printed three ways to pin the fixed Fortran-style field widths.
TEST(TableRow, FieldWidthsInEnglishAndSi) {
  RunContext ctx;
  CapacityRow r;
  r.LENGTH = 12.2;
  r.VOLUME = 123.456;
  r.QS = 1.234;
  r.QB = 2.346;
  r.QU = 1.0e6;  // does not fit F9.2: nine stars
  r.QBD = 4.5;
  r.QDN = 5.5;
  r.QUV = 6.789;
  r.lrfdQS = 7.0;
  r.lrfdQB = 8.0;
  r.lrfdQU = 15.0;
  // Two-decimal rounding turns 2.346 into 2.35. QU of 1.0e6 overflows its nine-character field and
  // fills it with stars.
  EXPECT_EQ(tableRow(ctx, r), "     12.2   123.46     1.23     2.35*********     4.50     5.50      6.79");
  ctx.run.ILRFD = 1;
  // Under LRFD the last three columns come from lrfdQS, lrfdQB and lrfdQU instead of QBD, QDN and
  // QU/VOLUME.
  EXPECT_EQ(tableRow(ctx, r), "     12.2   123.46     1.23     2.35*********     7.00     8.00     15.00");
  ctx.run.ILRFD = 0;
  ctx.run.si = true;
  // SI: volume F8.1, forces F9.1, the last column F9.2; 12.2 m prints as four blanks and 12.2.
  r.QU = 3.0;
  EXPECT_EQ(tableRow(ctx, r), "     12.2    123.5      1.2      2.3      3.0      4.5      5.5      6.79");
}

// The note has eight lines; its fourth line is a rule of 60 dashes.
TEST(RockNote, ExactText) {
  const std::vector<std::string> lines = rockNoteLines();
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[2], "ROCK WITH COMPRESSIVE STRENGTH LESS THAN 1000 PSI (6894 kPA)");
  EXPECT_EQ(lines[3], std::string(60, '-'));
  EXPECT_EQ(lines[7], "IN END BEARING.");
}

TEST(RockNote, WrittenAfterTheSeriesWhenTypeFourRockIsBelowThousandPsi) {
  // 800 and 1200 psi sit on either side of the 1000 psi limit in the note's text.
  for (double psi : {800.0, 1200.0}) {
    SCOPED_TRACE(psi);
    RunContext ctx;
    std::ostringstream report;
    ctx.out.report = &report;
    // A single type-4 rock layer runs to 30 ft and is run for one 3 ft diameter. The water table
    // is at 100 ft, below the profile.
    ctx.run.IDESGN = 2;
    ctx.run.DGH = 10.0;
    ctx.run.DSTART = ctx.run.DIALIM = 3.0;
    ctx.run.WTD = 100.0;
    ctx.run.FST = ctx.run.FSB = 2.0;
    LayerTable& L = ctx.layers;
    L.nLayers = 2;
    L.SOIL[2] = 4;
    L.DEPTH[2] = L.depthRead[2] = 30.0;
    // The strengths are entered as psi times 144, so the layer table holds pounds per square foot.
    L.QUR[2] = {psi * 144.0, psi * 144.0};
    L.QUCON[2] = {4000.0 * 144.0, 4000.0 * 144.0};
    L.BDS[2] = {3.0, 3.0};
    L.CS[2] = {1.0, 1.0};
    L.DISCT[2] = {0.01, 0.01};
    L.TRANLM[2] = L.QMAX[2] = {1e10, 1e10};
    computeCapacity(ctx);
    const bool noted = report.str().find("ROCK WITH COMPRESSIVE STRENGTH LESS THAN 1000 PSI") !=
                       std::string::npos;
    // The note must appear only for the weaker rock, and it is found anywhere in the report.
    EXPECT_EQ(noted, psi < 1000.0);
  }
}

}  // namespace
}  // namespace vardo::engine
