// Checking the text of a calculation package PDF against the report it was
// made from: every row of every capacity table of the report must stand in
// the text that pdftotext finds in the PDF, compared word by word (the PDF's
// columns are its own).
#pragma once

#include <cstddef>
#include <sstream>
#include <string>
#include <vector>

#include "app/graphics/calc_package.h"

namespace vardo {

// Returns the words of a line, each followed by one blank.
inline std::string WordsOfLine(const std::string& line) {
  std::istringstream in(line);
  std::string all, w;
  while (in >> w) all += w + " ";
  return all;
}

// Returns the capacity rows of reportText (their words) that pdfText lacks;
// rows receives how many rows the report's tables hold.
inline std::vector<std::string> MissingCapacityRows(const std::string& pdfText, const std::string& reportText,
                                                    std::size_t& rows) {
  std::string pdfWords;
  std::istringstream lines(pdfText);
  for (std::string line; std::getline(lines, line);) pdfWords += "\n" + WordsOfLine(line);
  std::vector<std::string> missing;
  rows = 0;
  for (const TPackageTable& t : ReportCapacityTables(reportText))
    for (const auto& row : t.rows) {
      std::string expected = "\n";
      for (const std::string& cell : row) expected += cell + " ";
      if (pdfWords.find(expected) == std::string::npos) missing.push_back(expected.substr(1));
      ++rows;
    }
  return missing;
}

}  // namespace vardo
