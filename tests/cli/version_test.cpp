// The version text is written once, as the version of the CMake project. The
// report header of a run, `vardo --version` and the main window's caption
// must all carry exactly that text.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>

#include "app/project/caption.h"
#include "engine/api.h"
#include "tests/support/temp_folder.h"

namespace vardo::cli {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::TempFolder;

// Returns the version of the CMake project, as CMakeLists.txt declares it.
std::string projectVersion() {
  const std::string text = readFile(fs::path(VARDO_SOURCE_DIR) / "CMakeLists.txt");
  std::smatch m;
  if (!std::regex_search(text, m, std::regex(R"(project\(\s*VARDO\s+VERSION\s+([0-9.]+))"))) return {};
  return m[1];
}

// Returns line n (1-based) of text, without its line end.
std::string lineOf(const std::string& text, int n) {
  std::istringstream in(text);
  std::string line;
  for (int i = 0; i < n && std::getline(in, line); ++i) {
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

TEST(VersionText, ReportHeaderProgramAndCaptionCarryTheProjectVersion) {
  const std::string version = projectVersion();
  ASSERT_FALSE(version.empty()) << "no project(VARDO VERSION ...) in CMakeLists.txt";
  ASSERT_LE(version.size(), 12u) << "the report header holds 12 characters of it";

  TempFolder dir;
  const fs::path project = dir / "pier.vrd";
  fs::copy_file(fs::path(VARDO_SOURCE_DIR) / "examples" / "clay_sand.vrd", project);
  const engine::RunResult result = engine::runAnalysis(engine::filesBeside(project));
  ASSERT_EQ(result.resultCode, 0);
  EXPECT_EQ(result.version, version);
  EXPECT_EQ(lineOf(readFile(dir / "pier.vro"), 3), std::string(22, ' ') + "VARDO for Windows, Version " +
                                                       version + std::string(12 - version.size(), ' '));

  const fs::path out = dir / "version.txt";
  const std::string command = "'" VARDO_BIN_DIR "/vardo' --version >'" + out.string() + "'";
  const int raw = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0);
  EXPECT_EQ(readFile(out), "vardo " + version + "\n");

  EXPECT_EQ(MainCaption("/piers/pier.vrd"), "VARDO " + version + " - Pier");
}

// The command line reaches the engine through its public interface only: no
// file of cli/ includes a header of the engine but engine/api.h, and that
// header includes nothing of the engine's working state.
TEST(EngineInterface, TheCommandLineIncludesOnlyThePublicHeader) {
  const std::regex include(R"(#\s*include\s*"([^"]+)\")");
  for (const auto& entry : fs::directory_iterator(fs::path(VARDO_SOURCE_DIR) / "cli")) {
    const std::string text = readFile(entry.path());
    for (std::sregex_iterator it(text.begin(), text.end(), include), end; it != end; ++it) {
      const std::string header = (*it)[1];
      SCOPED_TRACE(entry.path().filename().string() + " includes " + header);
      EXPECT_TRUE(header.rfind("engine/", 0) != 0 || header == "engine/api.h");
    }
  }
  const std::string api = readFile(fs::path(VARDO_SOURCE_DIR) / "engine" / "api.h");
  for (std::sregex_iterator it(api.begin(), api.end(), include), end; it != end; ++it) {
    SCOPED_TRACE((*it)[1].str());
    EXPECT_EQ((*it)[1].str(), "common/version.h");
  }
}

}  // namespace
}  // namespace vardo::cli
