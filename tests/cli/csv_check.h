// Checks that the CSV tables exported from a plot data file give back every
// value of the file, in order (the round trip plot data -> CSV -> numbers).
#pragma once

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "cli/export_csv.h"
#include "tests/support/temp_folder.h"

namespace vardo::cli::test {

// Splits CSV text into rows of fields.
inline std::vector<std::vector<std::string>> csvRows(const std::string& text) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t comma; (comma = line.find(',', start)) != std::string::npos; start = comma + 1)
      fields.push_back(line.substr(start, comma - start));
    fields.push_back(line.substr(start));
    rows.push_back(fields);
  }
  return rows;
}

// Reads a CSV number field; a field that is not a number fails the test.
inline double parsed(const std::string& field) {
  double v = std::nan("");
  auto [p, ec] = std::from_chars(field.data(), field.data() + field.size(), v);
  EXPECT_TRUE(ec == std::errc() && p == field.data() + field.size()) << "field '" << field << "'";
  return v;
}

// Expects the two tables at paths to hold, after their header, one row per
// resistance row and per load-settlement row of blocks, each with its
// diameter step, curve and point, and values equal to the plot data's.
inline void expectCsvGivesBack(const CsvPaths& paths, const std::vector<TPlotBlock>& blocks) {
  const auto resistance = csvRows(readFile(paths.resistance));
  const auto settlement = csvRows(readFile(paths.settlement));
  std::size_t r = 1, s = 1;
  for (std::size_t k = 0; k < blocks.size(); ++k) {
    for (const auto& row : blocks[k].resistance) {
      SCOPED_TRACE("resistance row " + std::to_string(r));
      ASSERT_LT(r, resistance.size());
      ASSERT_EQ(resistance[r].size(), 9u);
      EXPECT_EQ(resistance[r][0], std::to_string(k + 1));
      for (int i = 0; i < 7; ++i) EXPECT_EQ(parsed(resistance[r][2 + i]), row[i]);
      ++r;
    }
    for (std::size_t i = 0; i < blocks[k].settlement.size(); ++i, ++s) {
      SCOPED_TRACE("settlement row " + std::to_string(s));
      ASSERT_LT(s, settlement.size());
      ASSERT_EQ(settlement[s].size(), 8u);
      EXPECT_EQ(settlement[s][0], std::to_string(k + 1));
      EXPECT_EQ(settlement[s][2], i < 15 ? "trend" : i < 30 ? "upper bound" : "lower bound");
      EXPECT_EQ(settlement[s][3], std::to_string(i % 15 + 1));
      for (int v = 0; v < 4; ++v) EXPECT_EQ(parsed(settlement[s][4 + v]), blocks[k].settlement[i][v]);
    }
  }
  EXPECT_EQ(r, resistance.size()) << "rows beyond the plot data";
  EXPECT_EQ(s, settlement.size()) << "rows beyond the plot data";
}

}  // namespace vardo::cli::test
