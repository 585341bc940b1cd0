// Regression cases from fuzzing the engine with absurd but well-formed
// project values: each is refused while reading, with a message naming the
// file, the line and the value, before it can reach the analysis as NaN in
// the report and plot data or as a shaft of negative length.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>

#include <unistd.h>

#include "engine/api.h"
#include "engine/run.h"
#include "engine/input.h"

namespace vardo::engine {
namespace {

// An English project, proposed length 40 ft: a clay from 0 to 10 ft and a
// sand from 10 to 50 ft, water table at 5 ft.
const std::string kProject =
    "Absurd values\n"
    "1 \n"
    "2 1 1 1 1 2\n"
    "3 0 0 0 2 1 3600000\n"
    "2 5 40 2.5 3\n"
    "2 10 \n"
    "0 115 0.0 1200 0 0 0 1 1 \n"
    "0 118 0.0 1500 0 0 0 1 1 \n"
    "0 0\n"
    "1 50 \n"
    "0.0 120 0 0.0 12 0 0 1 1 \n"
    "0.0 122 0 0.0 22 0 0 1 1 \n"
    "2 \n"
    "0 0 \n";

// Returns kProject with the first `from` replaced by `to`.
std::string edited(const std::string& from, const std::string& to) {
  std::string text = kProject;
  const auto at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// Reads a project given as text into ctx.
void readText(const std::string& text, RunContext& ctx) {
  std::istringstream in(text);
  ListReader r(in, "p.vrd");
  readProject(r, ctx);
}

struct RefusedCase {
  const char* what;
  const char* from;
  const char* to;
  const char* message;
};

class AbsurdValues : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(AbsurdValues, AreRefusedWithFileLineAndValue) {
  const RefusedCase& c = GetParam();
  RunContext ctx;
  try {
    readText(edited(c.from, c.to), ctx);
    ADD_FAILURE() << "accepted";
  } catch (const InputError& e) {
    EXPECT_EQ(std::string(e.what()), c.message);
    EXPECT_EQ(e.file(), "p.vrd");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Input, AbsurdValues,
    ::testing::Values(
        // 1e308 psi times 144/2000 stays finite, but the settlement analysis
        // multiplied it on into infinity: NaN in 225 report and plot fields.
        RefusedCase{"shaft modulus near the double range", "3600000", "1e308",
                    "p.vrd, line 4: \"1e308\" is beyond 1e20 in magnitude (the shaft modulus Ec)"},
        RefusedCase{"maximum side friction near the double range", "0 118 0.0 1500 0 0 0",
                    "0 118 0.0 1500 0 1e308 0",
                    "p.vrd, line 8: \"1e308\" is beyond 1e20 in magnitude (the maximum side friction at the "
                    "bottom of layer 1)"},
        RefusedCase{"a negative magnitude as well", "2 5 40 2.5 3", "2 -1e21 40 2.5 3",
                    "p.vrd, line 5: \"-1e21\" is beyond 1e20 in magnitude (the water table depth WTD)"},
        RefusedCase{
            "negative unit weight at the top", "0 115 0.0", "0 -115 0.0",
            "p.vrd, line 7: \"-115\" is not allowed as the unit weight at the top of layer 1; allowed: "
            "zero or more"},
        RefusedCase{
            "negative unit weight at the bottom", "0.0 122 0 0.0 22", "0.0 -1 0 0.0 22",
            "p.vrd, line 12: \"-1\" is not allowed as the unit weight at the bottom of layer 2; allowed: "
            "zero or more"},
        RefusedCase{
            "negative ignored top portion", "3 0 0 0 2 1 3600000", "3 0 0 0 -2 1 3600000",
            "p.vrd, line 4: \"-2\" is not allowed as the ignored top portion TOPLEN; allowed: zero or more"},
        RefusedCase{
            "negative ignored bottom portion", "3 0 0 0 2 1 3600000", "3 0 0 0 2 -1 3600000",
            "p.vrd, line 4: \"-1\" is not allowed as the ignored bottom portion BS; allowed: zero or more"},
        RefusedCase{
            "zero proposed length", "2 5 40 2.5 3", "2 5 0 2.5 3",
            "p.vrd, line 5: \"0\" is not allowed as the proposed length DGH; allowed: more than zero"},
        RefusedCase{
            "negative proposed length", "2 5 40 2.5 3", "2 5 -10 2.5 3",
            "p.vrd, line 5: \"-10\" is not allowed as the proposed length DGH; allowed: more than zero"}),
    [](const ::testing::TestParamInfo<RefusedCase>& param) { return "Case" + std::to_string(param.index); });

// Values at the edges that stay ordinary: a water table below the profile (a
// dry site), the largest magnitude taken and zero ignored portions.
TEST(Input, OrdinaryEdgeValuesStillRead) {
  const struct {
    const char* what;
    const char* from;
    const char* to;
  } cases[] = {
      {"water table below the profile", "2 5 40 2.5 3", "2 1000 40 2.5 3"},
      {"largest magnitude", "0 118 0.0 1500 0 0 0", "0 118 0.0 1500 0 1e20 0"},
      {"zero ignored portions", "3 0 0 0 2 1 3600000", "3 0 0 0 0 0 3600000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RunContext ctx;
    EXPECT_NO_THROW(readText(edited(c.from, c.to), ctx));
  }
  RunContext dry;
  readText(edited("2 5 40 2.5 3", "2 1000 40 2.5 3"), dry);
  EXPECT_DOUBLE_EQ(dry.run.WTD, 1000.0);
  RunContext largest;
  readText(edited("0 118 0.0 1500 0 0 0", "0 118 0.0 1500 0 1e20 0"), largest);
  EXPECT_DOUBLE_EQ(largest.layers.TRANLM[2].bottom, 1e20);
}

// A private folder for the runs of one test.
class AbsurdRun : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("vardo_input_regression_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // Runs the engine on text; returns the result code.
  int run(const std::string& text) {
    files_ = filesBeside(dir_ / "p.vrd");
    std::ofstream(files_.project, std::ios::binary) << text;
    RunContext ctx;
    return runInto(files_, ctx, nullptr);
  }
  std::string contents(const std::filesystem::path& p) const {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }

  std::filesystem::path dir_;
  RunFiles files_;
};

// Found by fuzzing: a shaft modulus of 1e308 lb/in2 ran to the end and wrote
// NaN into the report and the plot data file (which the program's plot data
// reader then refuses). It now stops the run as malformed input, naming it.
TEST_F(AbsurdRun, ModulusNearTheDoubleRangeStopsTheRunAsBadInput) {
  EXPECT_EQ(run(edited("3600000", "1e308")), kResultBadInput);
  EXPECT_NE(contents(files_.notes).find("\"1e308\" is beyond 1e20 in magnitude (the shaft modulus Ec)"),
            std::string::npos);
}

// The largest values taken leave no NaN in the report or the plot data.
TEST_F(AbsurdRun, LargestValuesTakenGiveFiniteFields) {
  for (const auto& [from, to] : {std::pair<std::string, std::string>{"3600000", "1e20"},
                                 {"0 118 0.0 1500 0 0 0", "0 118 0.0 1500 0 1e20 1e20"},
                                 {"0 115 0.0 1200", "0 1e20 0.0 1e20"}}) {
    SCOPED_TRACE(to);
    run(edited(from, to));
    EXPECT_EQ(contents(files_.report).find("NaN"), std::string::npos);
    EXPECT_EQ(contents(files_.plot).find("NaN"), std::string::npos);
  }
}

}  // namespace
}  // namespace vardo::engine
