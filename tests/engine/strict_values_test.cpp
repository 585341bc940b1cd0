// Strict project values: every value the engine reads is one it can compute
// with, or the run is refused with code 12 and a message naming the file,
// the line, the value and what is allowed. None of these falls back to a
// default silently, and no file but the run's own outputs changes.
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <cctype>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "engine/api.h"
#include "engine/run.h"
#include "tests/support/folder_snapshot.h"

namespace vardo::engine {
namespace {

namespace fs = std::filesystem;

// An English ASD project, proposed length 40 ft: clay 0 to 10 ft, sand 10
// to 50 ft (K selector), water table at 5 ft.
const std::string kSoil =
    "Strict values\r\n"
    "1 \r\n"
    "2 1 1 1 1 2\r\n"
    "3 0 0 0 2 1 3600000\r\n"
    "2 5 40 2.5 3\r\n"
    "2 10 \r\n"
    "0 115 0.0 1200 0 0 0 1 1 \r\n"
    "0 118 0.0 1500 0 0 0 1 1 \r\n"
    "0 0\r\n"
    "1 50 \r\n"
    "0.0 120 30 0.0 12 0 0 1 1 \r\n"
    "0.0 122 32 0.0 22 0 0 1 1 \r\n"
    "2 \r\n"
    "0 0 \r\n";

// An English LRFD project with strong rock, weak rock and decomposed rock.
const std::string kRock =
    "Rock\r\n1 \r\n2 1 1 1 1 1\r\n3 0 0 0 0 0 3600000\r\n3 0 40 2.5 3\r\n"
    "4 10 \r\n20000 5000 1 0.01 3 0 100000 80 0 0.5 0.5 \r\n30000 5000 1 0.01 3 0 200000 90 0 0.5 0.5 \r\n"
    "6 20 \r\n10000 2 6 30 3 0 50000 70 0 0.6 0.6 \r\n10000 3 6 30 3 0 50000 70 0 0.6 0.6 \r\n"
    "5 45 \r\n125 50 0.3 20000 3 0 0 0.7 0.7 \r\n125 60 0.3 20000 3 0 0 0.7 0.7 \r\n";

struct StrictCase {
  const char* what;
  const std::string* project;
  const char* from;  // first occurrence replaced
  const char* to;
  const char* words;  // key words of the message: line, value, what is allowed
};

const StrictCase kCases[] = {
    {"unknown unit system", &kSoil, "\r\n1 \r\n", "\r\n3 \r\n",
     "line 2: \"3\" is not allowed as the unit system; allowed: 1 (English) or 2 (SI)"},
    {"unknown design control", &kSoil, "2 1 1 1 1 2", "7 1 1 1 1 2",
     "line 3: \"7\" is not allowed as the design control"},
    {"unknown loading type", &kSoil, "2 1 1 1 1 2", "2 3 1 1 1 2",
     "line 3: \"3\" is not allowed as the type of loading"},
    {"unknown design method", &kSoil, "2 1 1 1 1 2", "2 1 1 1 1 0",
     "line 3: \"0\" is not allowed as the design method; allowed: 1 (LRFD) or 2 (ASD)"},
    {"unknown end-bearing option", &kSoil, "2 1 1 1 1 2", "2 1 1 1 2 2",
     "line 3: \"2\" is not allowed as the end bearing in sands option"},
    {"uplift factor above 1", &kSoil, "2 1 1 1 1 2", "2 2 1.5 1 1 2",
     "line 3: \"1.5\" is not allowed as the uplift reduction factor; allowed: 0 to 1"},
    {"unknown sand selector", &kSoil, "2 \r\n0 0 \r\n", "3 \r\n0 0 \r\n",
     "line 13: \"3\" is not allowed as the K or beta selector of layer 2"},
    {"design load not positive under design control 1", &kSoil,
     "2 1 1 1 1 2\r\n3 0 0 0 2 1 3600000\r\n2 5 40", "1 1 1 1 1 2\r\n3 0 0 0 2 1 3600000\r\n2 5 0",
     "line 5: \"0\" is not allowed as the design load P; allowed: more than zero"},
    {"factor of safety not positive under ASD", &kSoil, "2 5 40 2.5 3", "2 5 40 0 3",
     "line 5: \"0\" is not allowed as the factor of safety on side resistance FST; allowed: at least 1"},
    // A factor of safety below 1 would allow more than the ultimate resistance.
    {"factor of safety below 1 under ASD", &kSoil, "2 5 40 2.5 3", "2 5 40 2.5 0.5",
     "line 5: \"0.5\" is not allowed as the factor of safety on base resistance FSB; allowed: at least 1"},
    // A resistance factor above 1 would raise the factored capacity above the ultimate.
    {"LRFD side factor above 1", &kRock, "0 0.5 0.5 \r\n30000", "0 3.2 0.5 \r\n30000",
     "line 7: \"3.2\" is not allowed as the LRFD side factor at the top of layer 1; allowed: 0 to 1"},
    {"LRFD tip factor above 1", &kRock, "0 0.7 0.7 \r\n125 60", "0 0.7 5 \r\n125 60",
     "line 13: \"5\" is not allowed as the LRFD tip factor at the top of layer 3; allowed: 0 to 1"},
    {"a decimal comma leaves a value over", &kSoil, "2 5 40 2.5 3", "2 5 40 2,5 3",
     "line 5: \"2,5\" joins digits with a comma (a decimal comma or a thousands separator); write numbers with a decimal point"},
    // Split at the comma, "2,5" would fill the place of the missing value.
    {"a decimal comma where a value is missing", &kSoil, "2 5 40 2.5 3", "2 5 40 2,5",
     "line 5: \"2,5\" joins digits with a comma"},
    {"a decimal comma in the control values", &kSoil, "2 1 1 1 1 2", "2 2 0,5 1 1",
     "line 3: \"0,5\" joins digits with a comma"},
    {"a value over on a data line", &kSoil, "0 115 0.0 1200 0 0 0 1 1 ", "0 115 0.0 1200 0 0 0 1 1 9",
     "line 7: \"9\" is a value too many"},
    {"data after the last layer", &kSoil, "2 \r\n0 0 \r\n", "2 \r\n0 0 \r\n1 60 \r\n",
     "line 15: \"1\" follows the last of the 2 layers the layer count announces"},
    {"a control sequence in a number is shown escaped", &kSoil, "0 115 0.0 1200", "0 115 0.0 \x1b[2J1200",
     "line 7: \"\\x1b[2J1200\" is not a number (CU at the top of layer 1)"},
    {"negative undrained strength", &kSoil, "0 115 0.0 1200", "0 115 0.0 -1200",
     "line 7: \"-1200\" is not allowed as CU at the top of layer 1; allowed: zero or more"},
    {"negative blow count", &kSoil, "0.0 120 30 0.0 12", "0.0 120 30 0.0 -12",
     "\"-12\" is not allowed as the blow count"},
    {"friction angle of 95 degrees", &kSoil, "0.0 120 30", "0.0 120 95",
     "\"95\" is not allowed as the friction angle at the top of layer 2; allowed: 0 to 90 degrees"},
    {"negative side coefficient", &kSoil, "2 \r\n0 0 \r\n", "2 \r\n-0.5 0 \r\n",
     "\"-0.5\" is not allowed as the side coefficient at the top of layer 2"},
    {"negative LRFD factor", &kSoil, "0 118 0.0 1500 0 0 0 1 1", "0 118 0.0 1500 0 0 0 -1 1",
     "\"-1\" is not allowed as the LRFD side factor"},
    {"a stem diameter of 1e-300 ft", &kSoil, "3 0 0 0 2 1 3600000", "1e-300 0 0 0 2 1 3600000",
     "line 4: \"1e-300\" is not allowed as the smallest stem diameter DSTART; allowed: at least 0.1 ft"},
    {"a shaft modulus of 1e-30", &kSoil, "3 0 0 0 2 1 3600000", "3 0 0 0 2 1 1e-30",
     "\"1e-30\" is not allowed as the shaft modulus Ec; allowed: at least 1"},
    {"negative bell ratio", &kSoil, "3 0 0 0 2 1 3600000", "3 0 -2 0 2 1 3600000",
     "\"-2\" is not allowed as the bell ratio RATIO"},
    {"negative discontinuity spacing", &kRock, "20000 5000 1 0.01", "20000 5000 -1 0.01",
     "line 7: \"-1\" is not allowed as the discontinuity spacing"},
    {"negative rock strength", &kRock, "20000 5000 1", "-20000 5000 1",
     "\"-20000\" is not allowed as QUR at the top of layer 1"},
    {"RQD above 100", &kRock, "100000 80 0", "100000 101 0",
     "\"101\" is not allowed as RQD at the top of layer 1; allowed: 0 to 100 percent"},
    {"a rock modulus of 1e-30", &kRock, "100000 80 0", "1e-30 80 0",
     "\"1e-30\" is not allowed as EL at the top of layer 1; allowed: 0 (not given) or at least 1"},
    {"a socket diameter of 1e-9 ft", &kRock, "20000 5000 1 0.01 3", "20000 5000 1 0.01 1e-9",
     "\"1e-9\" is not allowed as the socket diameter at the top of layer 1"},
    // A subnormal number holds fewer digits than it shows; divided by, it overflows.
    {"a subnormal unit weight", &kSoil, "0.0 120 30", "0.0 4.9e-324 30",
     "line 11: \"4.9e-324\" is too close to zero to compute with (below 2.2e-308 in magnitude); write 0 or a larger "
     "number (the unit weight at the top of layer 2)"},
    {"a subnormal factor of safety under LRFD", &kRock, "3 0 40 2.5 3", "3 0 40 4.9e-324 3",
     "line 5: \"4.9e-324\" is too close to zero to compute with"},
    {"negative slump", &kRock, "10000 2 6 30", "10000 2 -6 30",
     "\"-6\" is not allowed as the concrete slump at the top of layer 2"},
    {"interface friction angle of 120 degrees", &kRock, "10000 2 6 30", "10000 2 6 120",
     "\"120\" is not allowed as the interface friction angle"},
    {"Poisson's ratio of 0.6", &kRock, "125 50 0.3", "125 50 0.6",
     "\"0.6\" is not allowed as Poisson's ratio at the top of layer 3; allowed: 0 to 0.5"},
    {"negative decomposed-rock modulus", &kRock, "125 50 0.3 20000", "125 50 0.3 -20000",
     "\"-20000\" is not allowed as the modulus at the top of layer 3"},
};

class StrictValues : public ::testing::TestWithParam<StrictCase> {};

TEST_P(StrictValues, AreRefusedWithCode12AndTouchNoOtherFile) {
  const StrictCase& c = GetParam();
  const fs::path dir = fs::temp_directory_path() / ("vardo_strict_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::string text = *c.project;
  const auto at = text.find(c.from);
  ASSERT_NE(at, std::string::npos) << c.from;
  text.replace(at, std::string(c.from).size(), c.to);
  std::ofstream(dir / "p.vrd", std::ios::binary) << text;
  std::ofstream(dir / "p.json", std::ios::binary) << "earlier results\n";
  const auto before = test::snapshotFolder(dir);

  RunContext ctx;
  EXPECT_EQ(runInto(filesBeside(dir / "p.vrd"), ctx), kResultBadInput);
  std::string messages;
  for (const auto& m : ctx.messages) messages += m + "\n";
  EXPECT_NE(messages.find((dir / "p.vrd").string() + ", line "), std::string::npos) << messages;
  EXPECT_NE(messages.find(c.words), std::string::npos) << messages;
  const std::set<std::string> outputs = {"p.vro", "p.vrp", "p.vrr"};
  EXPECT_EQ(test::without(test::snapshotFolder(dir), outputs), test::without(before, outputs));
  fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Input, StrictValues, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<StrictCase>& param) {
                           std::string name;
                           for (const char* p = param.param.what; *p; ++p)
                             name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                           return name;
                         });

// The unchanged projects run: the refusals above come from the edits alone.
TEST(StrictValues, TheUneditedProjectsAreAccepted) {
  const fs::path dir = fs::temp_directory_path() / ("vardo_strict_ok_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  // The bounds of the ranges are allowed: a factor of safety of 1, a
  // resistance factor of 1, and 0, which switches a layer's resistance off.
  const std::string rockFactors = "0 0.5 0.5 \r\n30000";
  const std::string bounds = [&] {
    std::string text = kRock;
    text.replace(text.find(rockFactors), rockFactors.size(), "0 0 1 \r\n30000");
    return text;
  }();
  const std::string unitSafety = [] {
    std::string text = kSoil;
    text.replace(text.find("2 5 40 2.5 3"), 12, "2 5 40 1 1");
    return text;
  }();
  for (const std::string* project : {&kSoil, &kRock, &bounds, &unitSafety}) {
    std::ofstream(dir / "p.vrd", std::ios::binary) << *project;
    RunContext ctx;
    EXPECT_EQ(runInto(filesBeside(dir / "p.vrd"), ctx), kResultOk);
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace vardo::engine

namespace vardo::engine {
namespace {

// A layer whose values leave its resistance undefined fails the run with
// code 14: the error is noted once per layer and fault, and the report, the
// run notes and the result's messages end by naming the layer.
TEST(UndefinedLayer, FailsTheRunAndTheReportNamesTheLayer) {
  const struct {
    const char* what;
    const char* from;
    const char* to;
    const char* named;  // the closing line that names the layer
  } cases[] = {
      {"sand with neither N nor friction angle", "0.0 120 30 0.0 12 0 0 1 1 \r\n0.0 122 32 0.0 22",
       "0.0 120 0 0.0 0 0 0 1 1 \r\n0.0 122 0 0.0 0",
       "LAYER 2: A SAND WITH NEITHER AN N-VALUE NOR A FRICTION ANGLE HAS NO RESISTANCE"},
      {"clay lighter than 50 pcf", "0 115 0.0 1200 0 0 0 1 1 \r\n0 118", "0 15 0.0 1200 0 0 0 1 1 \r\n0 18",
       "LAYER 1: THE SOIL UNIT WEIGHT IS BELOW 50 LB/CU FT"},
  };
  const fs::path dir = fs::temp_directory_path() / ("vardo_undefined_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string text = kSoil;
    const auto at = text.find(c.from);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, std::string(c.from).size(), c.to);
    std::ofstream(dir / "p.vrd", std::ios::binary) << text;
    RunContext ctx;
    EXPECT_EQ(runInto(filesBeside(dir / "p.vrd"), ctx), kResultUndefinedLayer);
    std::ifstream in(dir / "p.vro", std::ios::binary);
    const std::string report((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto named = report.rfind(c.named);
    ASSERT_NE(named, std::string::npos);
    EXPECT_NE(report.find("THE RESULTS ABOVE ARE NOT VALID", named), std::string::npos);
    int blocks = 0;
    for (const auto& m : ctx.messages) blocks += m == "*********************ERROR**********************";
    EXPECT_EQ(blocks, 2);  // the walk's note of the layer, once, and the closing block
    EXPECT_STREQ(resultMessage(kResultUndefinedLayer), "a layer's values leave its resistance undefined");
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace vardo::engine
