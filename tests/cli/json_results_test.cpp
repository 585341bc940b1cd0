// The JSON results are written as a stream: a value that is not finite is
// never written (the file is then not written at all, an earlier one stays),
// and text from the project (the title) is escaped as JSON requires.
#include "cli/json_results.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>

#include <nlohmann/json.hpp>

#include "tests/support/folder_snapshot.h"
#include "tests/support/temp_folder.h"

namespace vardo::cli {
namespace {

using engine::CapacityValues;
using engine::DiameterResult;
using engine::RunFiles;
using engine::RunResult;

// A finished run of one diameter with two capacity rows.
RunResult twoRows() {
  RunResult result;
  result.title = "Pier \"7\"\t\x01 caf\xE9";  // a Latin-1 byte, not UTF-8
  result.units = {"SI", "m", "kN", "m3", "kN/m3", "m"};
  result.design.designLoadControl = false;
  result.design.proposedLength = 40.0;
  result.design.FST = 2.5;
  result.design.FSB = 3.0;
  DiameterResult d;
  d.D = d.DB = 3.0;
  CapacityValues a;
  a.LENGTH = 39.0;
  a.QS = 120.5;
  CapacityValues b = a;
  b.LENGTH = 40.0;
  b.QS = 0.1 + 0.2;  // full precision: 0.30000000000000004
  d.rows = {a, b};
  result.diameters.push_back(d);
  result.messages = {"a note"};
  return result;
}

TEST(JsonResults, StreamedDocumentReadsBackWithEveryValue) {
  const RunResult result = twoRows();
  RunFiles files = engine::filesBeside("/jobs/pier.vrd");
  std::ostringstream out;
  std::string error;
  ASSERT_TRUE(streamJsonResults(out, files, result, error)) << error;
  const auto doc = nlohmann::json::parse(out.str());
  EXPECT_EQ(doc["schema"], "vardo-results");
  EXPECT_EQ(doc["title"], "Pier \"7\"\t\x01 caf\xEF\xBF\xBD");
  EXPECT_EQ(doc["units"]["length"], "m");
  EXPECT_EQ(doc["units"]["forcePerVolume"], "kN/m3");
  EXPECT_EQ(doc["design"]["control"], "proposed length");
  EXPECT_EQ(doc["design"]["proposedLength"], 40.0);
  EXPECT_EQ(doc["design"]["factorOfSafetySide"], 2.5);
  ASSERT_EQ(doc["diameters"].size(), 1u);
  EXPECT_EQ(doc["diameters"][0]["capacity"][1]["QS"].get<double>(), 0.1 + 0.2);
  EXPECT_EQ(doc["diameters"][0]["loadSettlement"].size(), 1u);
  EXPECT_EQ(doc["messages"][0], "a note");
}

TEST(JsonResults, ANonFiniteValueLeavesNoJsonAndKeepsTheEarlierFile) {
  const double bad[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()};
  for (double value : bad) {
    SCOPED_TRACE(value);
    test::TempFolder dir;
    test::writeFile(dir / "pier.json", "earlier results\n");
    const auto before = vardo::test::snapshotFolder(dir.path());
    RunResult result = twoRows();
    result.diameters[0].rows[1].QS = value;
    std::string error;
    EXPECT_FALSE(writeJsonResults(engine::filesBeside(dir / "pier.vrd"), result, error));
    EXPECT_EQ(error, std::string("JSON results not written: QS of capacity row 2 of diameter step 1 is ") +
                         (std::isnan(value) ? "NaN" : "infinite"));
    EXPECT_EQ(vardo::test::snapshotFolder(dir.path()), before);
  }
}

}  // namespace
}  // namespace vardo::cli
