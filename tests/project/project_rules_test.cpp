// The program's project reader (and so `vardo upgrade`) holds a project to
// the same rules as the engine: an unknown choice, a value out of its range,
// a value too many on a line or data after the last layer is refused with
// the line, the value and what is allowed, and the file is left untouched.
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/project/project_file.h"

namespace vardo {
namespace {

namespace fs = std::filesystem;

// A current-form English ASD project: clay over sand (K selector).
const std::string kProject =
    "Rules\r\n"
    "1 \r\n"
    "2 1 1 1 1 2\r\n"
    "3 0 0 0 2 1 3600000\r\n"
    "3 5 40 2.5 3\r\n"
    "2 10 \r\n"
    "0 115 0.0 1200 0 0 0 1 1 \r\n"
    "0 118 0.0 1500 0 0 0 1 1 \r\n"
    "0 0\r\n"
    "1 50 \r\n"
    "0.0 120 30 0.0 12 0 0 1 1 \r\n"
    "0.0 122 32 0.0 22 0 0 1 1 \r\n"
    "1 \r\n"
    "0.4 0.4 \r\n"
    "5 55 \r\n"
    "125 50 0.3 20000 3 0 0 0.7 0.7 \r\n"
    "125 60 0.3 20000 3 0 0 0.7 0.7 \r\n";

std::string readBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(ProjectRules, UpgradeRefusesWhatTheEngineRefusesAndLeavesTheFile) {
  const struct {
    const char* what;
    const char* from;
    const char* to;
    const char* words;
  } cases[] = {
      // Rewritten as SI without converting, an English project's numbers
      // would silently change their meaning.
      {"unknown unit system", "\r\n1 \r\n", "\r\n3 \r\n",
       "Error on Line 2 Item 1\r\"3\" is not allowed as the unit system; allowed: 1 (English) or 2 (SI)"},
      {"unknown design method", "2 1 1 1 1 2", "2 1 1 1 1 7",
       "Line 3 Item 6\r\"7\" is not allowed as the design method"},
      {"unknown end-bearing option", "2 1 1 1 1 2", "2 1 1 1 5 2",
       "\"5\" is not allowed as the end bearing in sands option"},
      {"unknown sand selector", "1 \r\n0.4", "4 \r\n0.4",
       "Line 13 Item 1\r\"4\" is not allowed as the K or beta selector of layer 2"},
      {"factor of safety below zero under ASD", "3 5 40 2.5 3", "3 5 40 -2.5 3",
       "\"-2.5\" is not allowed as the factor of safety on side resistance FST; allowed: at least 1"},
      {"factor of safety below 1 under ASD", "3 5 40 2.5 3", "3 5 40 2.5 0.9",
       "\"0.9\" is not allowed as the factor of safety on base resistance FSB; allowed: at least 1"},
      {"LRFD factor above 1", "125 60 0.3 20000 3 0 0 0.7 0.7", "125 60 0.3 20000 3 0 0 3.2 0.7",
       "\"3.2\" is not allowed as the LRFD side factor at the bottom of layer 3; allowed: 0 to 1"},
      {"a value too many on line 5", "3 5 40 2.5 3", "3 5 40 2 5 3",
       "Line 5 Item 6\r\"3\" is a value too many"},
      {"data after the last layer", "125 60 0.3 20000 3 0 0 0.7 0.7 \r\n",
       "125 60 0.3 20000 3 0 0 0.7 0.7 \r\n9 90\r\n",
       "Line 18 Item 1\r\"9\" follows the last of the 3 layers"},
      {"negative cohesion", "0 115 0.0 1200", "0 115 0.0 -1200",
       "\"-1200\" is not allowed as the cohesion at the top of layer 1"},
      {"Poisson's ratio of 0.7", "125 50 0.3", "125 50 0.7",
       "\"0.7\" is not allowed as Poisson's ratio at the top of layer 3; allowed: 0 to 0.5"},
      {"a stem diameter of 1e-300 ft", "3 0 0 0 2 1 3600000", "1e-300 0 0 0 2 1 3600000",
       "\"1e-300\" is not allowed as the smallest stem diameter DSTART; allowed: at least 0.1 ft"},
      {"a value beyond 1e20", "0 118 0.0 1500", "0 118 0.0 1e300", "\"1e300\" is beyond 1e20 in magnitude"},
      {"a subnormal value", "0 118 0.0 1500", "0 118 0.0 4.9e-324",
       "\"4.9e-324\" is too close to zero to compute with (below 2.2e-308 in magnitude)"},
      {"a value below the range of a double", "0 118 0.0 1500", "0 118 0.0 1e-400",
       "\"1e-400\" is too close to zero to compute with"},
      {"soil type 12", "5 55 \r\n", "12 55 \r\n", "\"12\" is not a soil type 1 to 9 (layer 3)"},
  };
  const fs::path dir = fs::temp_directory_path() / ("vardo_project_rules_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string text = kProject;
    const auto at = text.find(c.from);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, std::string(c.from).size(), c.to);
    const fs::path path = dir / "p.vrd";
    std::ofstream(path, std::ios::binary) << text;
    const TUpgradeResult result = UpgradeProjectFile(path, false);
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.written);
    EXPECT_NE(result.message.find(c.words), std::string::npos) << result.message;
    EXPECT_EQ(readBytes(path), text);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
  }
  // The unedited project is valid and is written back as it was.
  std::ofstream(dir / "p.vrd", std::ios::binary) << kProject;
  const TUpgradeResult ok = UpgradeProjectFile(dir / "p.vrd", false);
  EXPECT_TRUE(ok.ok) << ok.message;
  EXPECT_EQ(readBytes(dir / "p.vrd"), kProject);
  fs::remove_all(dir);
}

// A value the program's form cannot hold, or an earlier-form project that
// lacks a value, is refused by name rather than dropped or filled in: the
// upgraded project would otherwise run to other results than the original.
TEST(ProjectRules, UpgradeRefusesWhatItCannotKeepAndLeavesTheFile) {
  const struct {
    const char* what;
    bool earlier;
    const char* from;
    const char* to;
    const char* words;
  } cases[] = {
      {"a clay friction angle", false, "0 115 0.0 1200", "0 115 25 1200",
       "Line 7 Item 3\r\"25\" as the friction angle at the top of layer 1 cannot be kept: the program keeps no "
       "friction angle for a clay layer and writes 0 there"},
      {"a sand cohesion", false, "0.0 122 32 0.0 22", "0.0 122 32 300 22",
       "\"300\" as the cohesion at the bottom of layer 2 cannot be kept"},
      {"the K selector with no K", false, "1 \r\n0.4 0.4", "1 \r\n0 0",
       "Line 14 Item 2\r\"0\" cannot be kept as the side coefficient K of layer 2: with K 0 at the top and at the "
       "bottom the program derives beta instead"},
      {"a seventh control value", true, "2 1 1 1 1 2\r\n", "2 1 1 1 1 2 4\r\n",
       "Line 3 Item 7\r\"4\" is a value too many (the control values)"},
      {"an LRFD project without resistance factors", true, "2 1 1 1 1 2\r\n", "2 1 1 1 1 1\r\n",
       "\"0\" ends the top data line of layer 3 without the LRFD side factor at the top of layer 3, which the LRFD "
       "design method needs"},
  };
  const fs::path dir = fs::temp_directory_path() / ("vardo_upgrade_keep_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string text = kProject;
    // The decomposed-rock layer in the earlier form: no LRFD factors.
    if (c.earlier) {
      for (const char* line : {"125 50 0.3 20000 3 0 0 0.7 0.7", "125 60 0.3 20000 3 0 0 0.7 0.7"}) {
        const std::string full = line;
        text.replace(text.find(full), full.size(), full.substr(0, full.size() - 8));
      }
    }
    const auto at = text.find(c.from);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, std::string(c.from).size(), c.to);
    const fs::path path = dir / "p.vrd";
    std::ofstream(path, std::ios::binary) << text;
    const TUpgradeResult result = UpgradeProjectFile(path, c.earlier);
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.written);
    EXPECT_NE(result.message.find(c.words), std::string::npos) << result.message;
    EXPECT_EQ(readBytes(path), text);
  }
  // A K given at the top only stays a K ("1", not "2" and the beta column).
  const std::string givenK = "1 \r\n0.4 0.4";
  std::string topK = kProject;
  topK.replace(topK.find(givenK), givenK.size(), "1 \r\n0.7 0");
  std::ofstream(dir / "p.vrd", std::ios::binary) << topK;
  const TUpgradeResult ok = UpgradeProjectFile(dir / "p.vrd", false);
  EXPECT_TRUE(ok.ok) << ok.message;
  EXPECT_NE(readBytes(dir / "p.vrd").find("\r\n1 \r\n0.7 0 \r\n"), std::string::npos)
      << readBytes(dir / "p.vrd");
  fs::remove_all(dir);
}

// A read-only project (mode 0444) is refused by its mode bits, whoever runs
// the upgrade (root could replace it), directly and through a link.
TEST(ProjectRules, UpgradeRefusesAReadOnlyProject) {
  const fs::path dir = fs::temp_directory_path() / ("vardo_upgrade_readonly_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path path = dir / "p.vrd";
  std::ofstream(path, std::ios::binary) << kProject;
  fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  fs::create_symlink("p.vrd", dir / "link.vrd");
  for (const fs::path& given : {path, dir / "link.vrd"}) {
    SCOPED_TRACE(given.string());
    const TUpgradeResult result = UpgradeProjectFile(given, false);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.written);  // a write refused: the status of an output that cannot be written
    EXPECT_EQ(result.message, "the project is read-only (mode 0444): it is left as it was");
    EXPECT_EQ(readBytes(path), kProject);
    EXPECT_EQ((fs::status(path).permissions() & fs::perms::all),
              fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2);
  }
  fs::permissions(path, fs::perms::owner_all);
  EXPECT_TRUE(UpgradeProjectFile(path, false).ok);
  fs::remove_all(dir);
}

// Upgrading a project reached through a link rewrites the file the link
// points to, keeps the link and the file's permission bits.
TEST(ProjectRules, UpgradeThroughALinkRewritesItsTarget) {
  const fs::path dir = fs::temp_directory_path() / ("vardo_project_link_" + std::to_string(::getpid()));
  fs::create_directories(dir / "store");
  std::string earlier = kProject;
  earlier.replace(earlier.find("2 1 1 1 1 2"), 11, "2 1 1 1");  // the earlier four-value line 3
  std::ofstream(dir / "store" / "p.vrd", std::ios::binary) << earlier;
  fs::permissions(dir / "store" / "p.vrd",
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  fs::create_symlink(dir / "store" / "p.vrd", dir / "p.vrd");
  const TUpgradeResult result = UpgradeProjectFile(dir / "p.vrd", true);
  EXPECT_TRUE(result.ok) << result.message;
  EXPECT_TRUE(fs::is_symlink(dir / "p.vrd"));
  const std::string current = "Rules\r\n1 \r\n2 1 1 1 1 2\r\n";  // line 3 in its current six values
  EXPECT_EQ(readBytes(dir / "store" / "p.vrd").substr(0, current.size()), current);
  EXPECT_EQ(fs::status(dir / "store" / "p.vrd").permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace vardo
