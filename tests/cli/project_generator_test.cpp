// Tests of the random project generator: the number format of the project
// file writer, reproducibility, and that every generated file has the full
// layout the engine accepts (value counts per line and per soil type).
#include "cli/project_generator.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <sstream>

namespace vardo::cli {
namespace {

TEST(FormatProjectReal, FollowsTheWriterNumberFormat) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {
      {2.5, "2.5"},
      {3, "3"},
      {0.0001, "0.0001"},
      {0.00001, "1E-5"},
      {123456789, "1.2345679E8"},
      {1.5e10, "1.5E10"},
      {12345678.9, "12345679"},
      {-0.5, "-0.5"},
      {0.0, "0"},
      {-0.0, "0"},
      {99999999.4, "99999999"},
      {-2.5e-7, "-2.5E-7"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(formatProjectReal(c.value), c.text);
  }
}

TEST(GenerateProject, SameSeedGivesTheSameFileOtherSeedsOtherFiles) {
  EXPECT_EQ(generateProject(42), generateProject(42));
  EXPECT_NE(generateProject(42), generateProject(43));
}

// Splits the generated text into lines, checking that each ends with CR LF.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const auto end = text.find("\r\n", start);
    EXPECT_NE(end, std::string::npos) << "line without CR LF at the end of the file";
    if (end == std::string::npos) break;
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

std::vector<double> valuesOf(const std::string& line) {
  std::vector<double> values;
  std::istringstream in(line);
  std::string word;
  while (in >> word) {
    double v = 0;
    auto [p, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
    EXPECT_TRUE(ec == std::errc() && p == word.data() + word.size()) << "word '" << word << "'";
    values.push_back(v);
  }
  return values;
}

TEST(GenerateProject, EveryFileHasTheFullLayoutWithinTheLimits) {
  // Data values per line of each soil type, and the lines after the two data
  // lines: sand has a selector line and a value line, clay and shale an alpha
  // line, the others none.
  const std::size_t dataCount[] = {0, 9, 9, 9, 11, 9, 11, 11, 7, 7};
  const int extraLines[] = {0, 2, 1, 1, 0, 0, 0, 0, 0, 0};
  int soilsSeen[10] = {};
  int diametersSeen[11] = {};
  bool siSeen = false, englishSeen = false, designLoadSeen = false, lengthSeen = false;
  for (std::uint64_t seed = 1; seed <= 300; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const auto lines = linesOf(generateProject(seed));
    ASSERT_GE(lines.size(), 8u);
    const auto units = valuesOf(lines[1]);
    ASSERT_EQ(units.size(), 1u);
    const bool si = units[0] == 2;
    (si ? siSeen : englishSeen) = true;
    const double ft = si ? 3.2808 : 1.0;
    const auto control = valuesOf(lines[2]);
    ASSERT_EQ(control.size(), 6u);
    (control[0] == 1 ? designLoadSeen : lengthSeen) = true;
    const auto shaft = valuesOf(lines[3]);
    ASSERT_EQ(shaft.size(), 7u);
    // The engine's count of diameter steps: INT((DIALIM - DSTART)/0.5) + 1 in ft.
    const int diameters = static_cast<int>((shaft[1] * ft - shaft[0] * ft) / 0.5) + 1;
    ASSERT_GE(diameters, 1);
    ASSERT_LE(diameters, 10);
    diametersSeen[diameters]++;
    EXPECT_GT(shaft[0], 0.0);
    const auto line5 = valuesOf(lines[4]);
    ASSERT_EQ(line5.size(), 5u);
    const int layers = static_cast<int>(line5[0]);
    ASSERT_GE(layers, 1);
    ASSERT_LE(layers, 20);
    std::size_t at = 5;
    double lastBottom = 0.0;
    for (int k = 0; k < layers; ++k) {
      ASSERT_LT(at, lines.size());
      const auto header = valuesOf(lines[at]);
      ASSERT_EQ(header.size(), 2u) << "layer header " << k + 1;
      EXPECT_EQ(lines[at].back(), ' ') << "layer header keeps its trailing blank";
      const int soil = static_cast<int>(header[0]);
      ASSERT_GE(soil, 1);
      ASSERT_LE(soil, 9);
      soilsSeen[soil]++;
      EXPECT_GT(header[1], lastBottom) << "layer bottoms increase";
      lastBottom = header[1];
      for (int row = 1; row <= 2; ++row) {
        ASSERT_LT(at + row, lines.size());
        EXPECT_EQ(valuesOf(lines[at + row]).size(), dataCount[soil])
            << "layer " << k + 1 << " of type " << soil << ", data line " << row;
      }
      at += 3 + extraLines[soil];
    }
    EXPECT_EQ(at, lines.size()) << "nothing follows the last layer";
    if (control[0] == 2) {  // the proposed length leaves room for two base diameters
      const double base = shaft[2] > 0 ? shaft[2] * shaft[1] : shaft[1];
      EXPECT_LE(line5[2] + 2 * base, lastBottom) << "proposed length " << line5[2];
    }
  }
  EXPECT_TRUE(siSeen && englishSeen && designLoadSeen && lengthSeen);
  for (int soil = 1; soil <= 9; ++soil) EXPECT_GT(soilsSeen[soil], 0) << "soil type " << soil;
  EXPECT_GT(diametersSeen[1], 0);
  EXPECT_GT(diametersSeen[10], 0);
}

TEST(GenerateProject, LimitsBoundTheLayersAndDiameters) {
  GeneratorLimits limits;
  limits.minLayers = limits.maxLayers = 3;
  limits.minDiameters = limits.maxDiameters = 1;
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const auto lines = linesOf(generateProject(seed, limits));
    EXPECT_EQ(valuesOf(lines[4])[0], 3);
    const auto shaft = valuesOf(lines[3]);
    const double ft = valuesOf(lines[1])[0] == 2 ? 3.2808 : 1.0;
    EXPECT_EQ(static_cast<int>((shaft[1] - shaft[0]) * ft / 0.5) + 1, 1);
  }
}

}  // namespace
}  // namespace vardo::cli
