// Tests of the report's input echo: exact lines of an English and an SI
// project, the console copy, and the layer titles of every soil type.
#include "engine/echo.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/input.h"

namespace vardo::engine {
namespace {

// Breaks text at each newline using std::getline, which drops the newline itself. A final newline
// adds no empty element, so "a\n\n" gives {"a", ""}, and an empty text gives an empty vector.
std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

// Reads a project and writes its echo; returns the report and console text.
struct Echoed {
  // Each member holds the text of one output channel. report gets the full echo, console gets its
  // copy, and notes gets the run notes where the proposed-depth warning also lands.
  std::string report, console, notes;
};
// Parses the project first and only then points ctx.out at three local string streams, so the
// returned strings hold what writeInputEcho wrote to each channel, kept apart for separate
// comparison.
Echoed echo(const std::string& project) {
  RunContext ctx;
  std::istringstream in(project);
  ListReader r(in, "p.vrd");
  readProject(r, ctx);
  std::ostringstream report, console, notes;
  ctx.out.report = &report;
  ctx.out.console = &console;
  ctx.out.notes = &notes;
  writeInputEcho(ctx);
  return {report.str(), console.str(), notes.str()};
}

// The size is asserted before the loop, so a short or long echo stops the test instead of indexing
// past either vector. Each mismatch names its 1-based line, which matches the position in the
// expected list.
void expectLines(const std::vector<std::string>& got, const std::vector<std::string>& expected) {
  ASSERT_EQ(got.size(), expected.size());
  for (std::size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i], expected[i]) << "line " << i + 1;
}

// Uplift with a proposed length below the last layer (the warning), factors
// of safety, a sand with K given and a clay whose alpha (CU 2000 psf:
// x = 0.945, 0.55) and Nc (6 (1 + 0.2 * 20 / 3) = 14, capped at 9) are derived.
const std::string kEnglishProject =
    "Echo pier\r\n1 \r\n2 2 0.7 1 1 2\r\n3 0 0 0 0 0 3600000\r\n2 10 50 2.5 3\r\n"
    "1 20 \r\n0.0 110 30 0.0 10 0 0 1 1 \r\n0.0 115 32 0.0 20 2000 0 1 1 \r\n1 \r\n0.8 0.9 \r\n"
    "2 40 \r\n0 120 0.0 2000 0 0 0 1 1 \r\n0 125 0.0 2500 0 0 0 1 1 \r\n0 0\r\n";

// The runs of blank lines are part of the format. The console test erases indexes 7 to 10 (the
// uplift block) and 19 to 25 (the warning block) by position, so adding or removing lines before
// or inside those blocks also means changing its erase offsets.
const std::vector<std::string> kEnglishEcho = {
    "     Echo pier                                                               ",
    "",
    "",
    "     PROPOSED DEPTH =      50.0 FT",
    "     ----------------",
    "",
    "",
    "     REDUCTION FACTOR APPLIED FOR UPLIFT FRICTION = 0.700",
    "     ----------------------------------------------",
    "",
    "",
    "     NUMBER OF LAYERS =    2",
    "     ------------------",
    "",
    "",
    "     WATER TABLE DEPTH =      10.0 FT.",
    "     -------------------",
    "",
    "",
    "",
    "",
    "     *********************WARNING**********************",
    "     PLEASE PROVIDE THE SOIL DEPTH THAT IS TWO-DIAMETER DEEPER",
    "     THAN THE TIP OF DRILLED SHAFTS",
    "",
    "",
    "",
    "     FACTOR OF SAFETY APPLIED TO THE ULTIMATE SIDE FRICTION CAPACITY = 2.50",
    "     -------------------------------------------------------",
    "     FACTOR OF SAFETY APPLIED TO THE ULTIMATE BASE CAPACITY = 3.00",
    "     ------------------------------------------------------",
    "",
    "",
    "     SOIL INFORMATION",
    "     ---------------",
    "",
    "     LAYER NO 1----SAND",
    "",
    "       AT THE TOP",
    "",
    "       LATERAL EARTH-PRESSURE COEFFICIENT-K              = 0.800E+00",
    "       UNDRAINED SHEAR STRENGTH, LB/SQ FT                = 0.000E+00",
    "       INTERNAL FRICTION ANGLE, DEG.                     = 0.300E+02",
    "       BLOWS PER FOOT FROM STANDARD PENETRATION TEST     = 0.100E+02",
    "       SOIL UNIT WEIGHT, LB/CU FT                        = 0.110E+03",
    "       MAXIMUM LOAD TRANSFER FOR SOIL, LB/SQ FT          = 0.100E+11",
    "       DEPTH, FT                                         = 0.000E+00",
    "",
    "",
    "       AT THE BOTTOM",
    "",
    "       LATERAL EARTH-PRESSURE COEFFICIENT-K              = 0.900E+00",
    "       UNDRAINED SHEAR STRENGTH, LB/SQ FT                = 0.000E+00",
    "       INTERNAL FRICTION ANGLE, DEG.                     = 0.320E+02",
    "       BLOWS PER FOOT FROM STANDARD PENETRATION TEST     = 0.200E+02",
    "       SOIL UNIT WEIGHT, LB/CU FT                        = 0.115E+03",
    "       MAXIMUM LOAD TRANSFER FOR SOIL, LB/SQ FT          = 0.200E+04",
    "       DEPTH, FT                                         = 0.200E+02",
    "",
    "",
    "     LAYER NO 2----CLAY",
    "",
    "       AT THE TOP",
    "",
    "       STRENGTH REDUCTION FACTOR-ALPHA                   = 0.550E+00",
    "       END BEARING COEFFICIENT-Nc                        = 0.900E+01",
    "       UNDRAINED SHEAR STRENGTH, LB/SQ FT                = 0.200E+04",
    "       INTERNAL FRICTION ANGLE, DEG.                     = 0.000E+00",
    "       BLOWS PER FOOT FROM STANDARD PENETRATION TEST     = 0.000E+00",
    "       SOIL UNIT WEIGHT, LB/CU FT                        = 0.120E+03",
    "       MAXIMUM LOAD TRANSFER FOR SOIL, LB/SQ FT          = 0.100E+11",
    "       DEPTH, FT                                         = 0.200E+02",
    "",
    "",
    "       AT THE BOTTOM",
    "",
    "       STRENGTH REDUCTION FACTOR-ALPHA                   = 0.550E+00",
    "       END BEARING COEFFICIENT-Nc                        = 0.900E+01",
    "       UNDRAINED SHEAR STRENGTH, LB/SQ FT                = 0.250E+04",
    "       INTERNAL FRICTION ANGLE, DEG.                     = 0.000E+00",
    "       BLOWS PER FOOT FROM STANDARD PENETRATION TEST     = 0.000E+00",
    "       SOIL UNIT WEIGHT, LB/CU FT                        = 0.125E+03",
    "       MAXIMUM LOAD TRANSFER FOR SOIL, LB/SQ FT          = 0.100E+11",
    "       DEPTH, FT                                         = 0.400E+02",
    "",
    "",
};

// The project text uses CRLF line endings, and no expected line holds a carriage return, so this
// exact match also checks that none reaches the echo. The padded title's trailing blanks count
// too.
TEST(Echo, EnglishProjectEchoesEveryLineExactly) {
  const Echoed e = echo(kEnglishProject);
  expectLines(splitLines(e.report), kEnglishEcho);
}

TEST(Echo, ConsoleCopyLeavesOutTheUpliftFactorAndTheWarning) {
  const Echoed e = echo(kEnglishProject);
  std::vector<std::string> expected = kEnglishEcho;
  // Erasing the later range first keeps 7 to 10 pointing at the uplift lines. Erasing 7 to 10
  // first would shift the warning to 15 to 21. The seven lines removed here (two blanks, three
  // text lines, two blanks) are the same text the notes test expects.
  expected.erase(expected.begin() + 19, expected.begin() + 26);  // the warning block
  expected.erase(expected.begin() + 7, expected.begin() + 11);   // the uplift factor
  expectLines(splitLines(e.console), expected);
}

// The notes stream receives exactly the warning block. With the warning absent, the notes come out
// empty, so nothing else in this echo goes there.
TEST(Echo, ProposedDepthWarningGoesToTheRunNotes) {
  EXPECT_EQ(echo(kEnglishProject).notes,
            "\n\n     *********************WARNING**********************\n"
            "     PLEASE PROVIDE THE SOIL DEPTH THAT IS TWO-DIAMETER DEEPER\n"
            "     THAN THE TIP OF DRILLED SHAFTS\n\n\n");
  std::string within = kEnglishProject;
  // 13 is the length of the searched text, so only the 50 becomes 40. If that input line is
  // edited, find returns npos and replace throws std::out_of_range rather than failing an
  // expectation.
  within.replace(within.find("2 10 50 2.5 3"), 13, "2 10 40 2.5 3");  // DGH at the last bottom: no warning
  EXPECT_EQ(echo(within).notes, "");
}

// SI with LRFD and a design load: 2000 kN prints back as 2000.0 KN, the clay's
// Nc at 5 m (16.404 ft) with a 1 m (3.2808 ft) stem is 6 (1 + 0.2 * 5) = 12,
// capped at 9; every value prints in SI units as entered.
const std::string kSiProject =
    "SI echo\n2 \n1 1 1 1 1 1\n1 0 0 0 0 0 25000000\n2 3 2000 1 1\n"
    "2 5 \n0 18 0.0 50 0 0 0 0.45 0.4 \n0 19 0.0 75 0 0 0 0.45 0.4 \n0.5 0.6\n"
    "4 10 \n5000 30000 0.3 0.003 1 0 2000000 80 0 0.55 0.5 \n6000 30000 0.3 0.003 1 0 3000000 90 0 0.55 0.5 \n";

// In SI the heading prints TOTAL LOAD in KN where the English project printed PROPOSED DEPTH. Each
// layer's LRFD factors follow its bottom block as two value lines and two blanks, and there are no
// factor-of-safety lines at the top.
TEST(Echo, SiProjectWithLrfdEchoesEveryLineExactly) {
  const Echoed e = echo(kSiProject);
  expectLines(splitLines(e.report),
              {
                  "     SI echo                                                                 ",
                  "",
                  "",
                  "     TOTAL LOAD =    2000.0 KN",
                  "     ------------",
                  "     THE DESIGN LOAD IS COMPARED WITH THE FACTORED RESISTANCE, LRFD QU.",
                  "",
                  "",
                  "     NUMBER OF LAYERS =    2",
                  "     ------------------",
                  "",
                  "",
                  "     WATER TABLE DEPTH =       3.0 M",
                  "     -------------------",
                  "",
                  "",
                  "",
                  "",
                  "     SOIL INFORMATION",
                  "     ---------------",
                  "",
                  "     LAYER NO 1----CLAY",
                  "",
                  "       AT THE TOP",
                  "",
                  "       STRENGTH REDUCTION FACTOR-ALPHA                   = 0.500E+00",
                  "       END BEARING COEFFICIENT-Nc                        = 0.600E+01",
                  "       UNDRAINED SHEAR STRENGTH, KN/SQ M                 = 0.500E+02",
                  "       INTERNAL FRICTION ANGLE, DEG.                     = 0.000E+00",
                  "       BLOWS PER FOOT FROM STANDARD PENETRATION TEST     = 0.000E+00",
                  "       SOIL UNIT WEIGHT, KN/CU M                         = 0.180E+02",
                  "       MAXIMUM LOAD TRANSFER FOR SOIL, KN/SQ M           = 0.100E+11",
                  "       DEPTH, M                                          = 0.000E+00",
                  "",
                  "",
                  "       AT THE BOTTOM",
                  "",
                  "       STRENGTH REDUCTION FACTOR-ALPHA                   = 0.600E+00",
                  "       END BEARING COEFFICIENT-Nc                        = 0.900E+01",
                  "       UNDRAINED SHEAR STRENGTH, KN/SQ M                 = 0.750E+02",
                  "       INTERNAL FRICTION ANGLE, DEG.                     = 0.000E+00",
                  "       BLOWS PER FOOT FROM STANDARD PENETRATION TEST     = 0.000E+00",
                  "       SOIL UNIT WEIGHT, KN/CU M                         = 0.190E+02",
                  "       MAXIMUM LOAD TRANSFER FOR SOIL, KN/SQ M           = 0.100E+11",
                  "       DEPTH, M                                          = 0.500E+01",
                  "",
                  "",
                  "       LRFD RESISTANCE FACTOR (SIDE FRICTION)            = 0.450E+00",
                  "       LRFD RESISTANCE FACTOR (TIP RESISTANCE)           = 0.400E+00",
                  "",
                  "",
                  "    LAYER NO  2----STRONG ROCK",
                  "",
                  "       AT THE TOP",
                  "",
                  "       DIAMETER OF SOCKET,M                              = 0.100E+01",
                  "       SPACING OF DISCONTINUITIES,M                      = 0.300E+00",
                  "       THICKNESS OF INDIVIDUAL DISCONTINUITIES,M         = 0.300E-02",
                  "       UNIAXIAL COMPRESSION STRENGTH OF ROCK,KN/SQ M     = 0.500E+04",
                  "       UNIAXIAL COMPRESSION STRENGTH OF CONCRETE,KN/SQ M = 0.300E+05",
                  "       ELASTIC MODULUS FOR THE INTACT ROCK, KN/SQ M      = 0.200E+07",
                  "       ROCK QUALITY DESIGNATION (RQD) %                  = 0.800E+02",
                  "       UNIT WEIGHT ASSUMED FOR ROCK, KN/CU M             = 0.196E+02",
                  "       DEPTH, M                                          = 0.500E+01",
                  "",
                  "",
                  "       AT THE BOTTOM",
                  "",
                  "       DIAMETER OF SOCKET,M                              = 0.100E+01",
                  "       SPACING OF DISCONTINUITIES,M                      = 0.300E+00",
                  "       THICKNESS OF INDIVIDUAL DISCONTINUITIES,M         = 0.300E-02",
                  "       UNIAXIAL COMPRESSION STRENGTH OF ROCK,KN/SQ M     = 0.600E+04",
                  "       UNIAXIAL COMPRESSION STRENGTH OF CONCRETE,KN/SQ M = 0.300E+05",
                  "       ELASTIC MODULUS FOR THE INTACT ROCK, KN/SQ M      = 0.300E+07",
                  "       ROCK QUALITY DESIGNATION (RQD) %                  = 0.900E+02",
                  "       UNIT WEIGHT ASSUMED FOR ROCK, KN/CU M             = 0.196E+02",
                  "       DEPTH, M                                          = 0.100E+02",
                  "",
                  "",
                  "       LRFD RESISTANCE FACTOR (SIDE FRICTION)            = 0.550E+00",
                  "       LRFD RESISTANCE FACTOR (TIP RESISTANCE)           = 0.500E+00",
                  "",
                  "",
              });
  // The English project showed that uplift and the warning are the only blocks the console drops.
  // This project has neither, so the whole report must equal the console copy.
  EXPECT_EQ(e.report, e.console);  // no uplift, no warning: the console has it all
}

// Each case gives a soil code, the displayed layer number and the exact title. Codes 1 to 3 use a
// five-space indent with a two-wide number, so 12 prints as "NO12". Codes 4 to 9 use a four-space
// indent with a three-wide number, as in "NO 29". Codes 4 and 7 both print STRONG ROCK.
TEST(Echo, LayerTitlesOfEverySoilType) {
  const struct {
    int soil;
    int layer;
    const char* title;
  } cases[] = {
      {1, 1, "     LAYER NO 1----SAND"},
      {2, 12, "     LAYER NO12----CLAY"},
      {3, 3, "     LAYER NO 3----CLAY SHALE"},
      {4, 4, "    LAYER NO  4----STRONG ROCK"},
      {5, 5, "    LAYER NO  5----DECOMPOSED ROCK"},
      {6, 6, "    LAYER NO  6----WEAK ROCK"},
      {7, 7, "    LAYER NO  7----STRONG ROCK"},
      {8, 8, "    LAYER NO  8----GRAVELLEY SAND"},
      {9, 29, "    LAYER NO 29----GRAVEL"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    RunContext ctx;
    // The layer tables start at index 2 for the first layer, so index layer + 1 prints as the
    // case's layer number. For example, index 13 gives "NO12". nLayers is set to that index so the
    // layer falls inside the counted range.
    ctx.layers.nLayers = c.layer + 1;
    ctx.layers.SOIL[c.layer + 1] = c.soil;
    // Only the first line, the title, is checked. front() needs layerEchoLines to return at least
    // one line for any soil code in the table.
    EXPECT_EQ(layerEchoLines(ctx, c.layer + 1).front(), c.title);
  }
}

// Reads a three-layer project of weak rock, decomposed rock and gravel under factors of safety.
// Tables 2, 3 and 4 hold layers 1 to 3, and each value slice starts at begin() + 4, past the
// title, a blank, "AT THE TOP" and another blank.
TEST(Echo, WeakRockDecomposedRockAndGravelValueLines) {
  RunContext ctx;
  std::istringstream in(
      "Rock\n1 \n1 1 1 1 1 2\n3 0 0 0 0 0 3600000\n3 0 100 2.5 3\n"
      "6 20 \n10000 2 6 30 3 0 50000 70 0 0.6 0.6 \n10000 3 6 30 3 0 50000 70 0 0.6 0.6 \n"
      "5 30 \n125 50 0.3 20000 3 0 0 0.7 0.7 \n125 60 0.3 20000 3 0 0 0.7 0.7 \n"
      "9 40 \n135 40 1.1 0 0 1 1 \n135 40 1.2 0 0 1 1 \n");
  // readProject fills ctx.layers from this text. No output streams are attached, because only
  // layerEchoLines is exercised here.
  ListReader r(in, "p.vrd");
  readProject(r, ctx);
  const auto weak = layerEchoLines(ctx, 2);
  // Weak rock reads no unit weight: the echo says the one the stresses assume.
  expectLines({weak.begin() + 4, weak.begin() + 12},
              {"       DIAMETER OF SOCKET, FT                            = 0.300E+01",
               "       SLUMP OF CONCRETE, IN                             = 0.600E+01",
               "       ANGLE OF INTERFACE FRICTION, DEG.                 = 0.300E+02",
               "       UNIAXIAL COMPRESSION STRENGTH OF ROCK,LB/SQ FT    = 0.100E+05",
               "       ELASTIC MODULUS FOR THE INTACT ROCK, LB/SQ IN.    = 0.500E+05",
               "       ROCK QUALITY DESIGNATION (RQD) %                  = 0.700E+02",
               "       UNIT WEIGHT ASSUMED FOR ROCK, LB/CU FT            = 0.125E+03",
               "       DEPTH, FT                                         = 0.000E+00"});
  // The decomposed-rock top block is checked as six value lines: modulus, ratio, blow count, unit
  // weight, the load-transfer line at 0.100E+11 and the depth. Its labels are taken as the code
  // prints them.
  const auto decomposed = layerEchoLines(ctx, 3);
  expectLines({decomposed.begin() + 4, decomposed.begin() + 10},
              {"       ELASTIC MODULUS OF GRAVEL, LB/SQ IN               = 0.200E+05",
               "       POISSION RATIO OF GRAVEL                          = 0.300E+00",
               "       BLOWS PER FOOT FROM STANDARD PENETRATION TEST     = 0.500E+02",
               "       SOIL UNIT WEIGHT, LB/CU FT                        = 0.125E+03",
               "       MAXIMUM LOAD TRANSFER FOR SOIL, LB/SQ FT          = 0.100E+11",
               "       DEPTH, FT                                         = 0.200E+02"});
  const auto gravel = layerEchoLines(ctx, 4);
  // gravel[4] is the first value line of the top block, so the beta of 1.1 comes from the top row
  // and not the bottom's 1.2.
  EXPECT_EQ(gravel[4], "       SKIN FRICTION COEFFICIENT- BETA                   = 0.110E+01");
  // The count is 4 heading lines, 5 top values, 2 blanks, 2 bottom heading lines, 5 bottom values
  // and 2 trailing blanks, which is 20. An LRFD block would add four lines, as it does after the
  // SI clay's bottom values.
  EXPECT_EQ(gravel.size(), 4u + 5 + 2 + 2 + 5 + 2);  // no LRFD lines under factors of safety
}

}  // namespace
}  // namespace vardo::engine
