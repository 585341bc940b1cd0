// The project model against the engine: a project built and edited through
// cell texts without a window, saved by the writer and run by the engine,
// gives the report of the equivalent hand-written example; `vardo upgrade
// --earlier` turns an earlier-version project into one the engine runs.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <iterator>
#include <utility>
#include <vector>
#include <sstream>

#include "app/project/program_data.h"
#include "app/project/project_file.h"
#include "cli/batch_runner.h"
#include "cli/project_generator.h"
#include "cli/upgrade_command.h"
#include "engine/api.h"
#include "tests/support/temp_folder.h"

namespace vardo::cli {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::TempFolder;
using test::writeFile;

// Returns a report without its date-and-time line (15 blanks, "Date:") and
// without the lines naming the run's files, which differ between folders.
std::string comparable(const std::string& report, const std::string& name) {
  std::string out;
  std::istringstream in(report);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(std::string(15, ' ') + "Date:", 0) == 0) continue;
    if (line.find(name) != std::string::npos) continue;
    out += line + "\n";
  }
  return out;
}

int run(const fs::path& project) {
  return vardo::engine::runAnalysis(vardo::engine::filesBeside(project)).resultCode;
}

fs::path report(fs::path project) { return project.replace_extension(".vro"); }

TEST(ProjectModelWithEngine, ModelBuiltProjectRunsLikeTheHandWrittenExample) {
  TempFolder dir;
  const fs::path example = fs::path(VARDO_SOURCE_DIR) / "examples" / "shale_belled.vrd";
  if (!fs::exists(example)) GTEST_SKIP() << "example shale_belled.vrd not present";
  const fs::path copy = dir / "example.vrd";
  fs::copy_file(example, copy);

  // The same project typed in: a belled 3 ft shaft, 35 ft long, in stiff
  // clay over clay shale, water at 15 ft.
  TProjectTables tables;
  TProgramData data(tables);
  data.FTitle = "Tower footing: belled shaft in stiff clay over clay shale";
  data.FShaft = {3, 0, 2, 30, 3, 1, 3600000};
  data.FOutputIncrement = 2;
  data.FWaterDepth = 15;
  data.FShaftLength = 35;
  TGridTable& d = tables.D();
  // Types a layer: soil type, bottom depth, then unit weight and cohesion at
  // the top and the bottom of the layer, as the user types them.
  auto typeLayer = [&](int row, const char* soil, const char* depth,
                       std::array<const char*, 4> gammaTopBottomCuTopBottom) {
    if (row >= d.RowCount()) d.AddRow();
    d.EnterText(kLayerSoilType, row, soil);
    d.EnterText(kLayerDepth, row, depth);
    TGridTable* layer = d.Cells(kLayerData, row).AsTable();
    for (int i = 0; i < 4; ++i) layer->EnterText(i / 2, i % 2, gammaTopBottomCuTopBottom[i]);
  };
  typeLayer(0, "2", "20", {"120", "122", "1500", "2500"});
  typeLayer(1, "3", "3*20", {"130", "132", "4*2000", "10000"});
  EXPECT_TRUE(tables.IsModified());

  // Through SI and back: the published factors' last-digit rounding stays
  // below the 8 significant digits of the file, which is still the example's.
  data.SetUnits(2);
  data.SetUnits(1);

  const fs::path built = dir / "built.vrd";
  data.FFileName = built.string();
  data.Write();
  EXPECT_FALSE(tables.IsModified());
  EXPECT_EQ(readFile(built), readFile(copy));

  EXPECT_EQ(run(copy), 0);
  EXPECT_EQ(run(built), 0);
  const std::string expected = comparable(readFile(report(copy)), "example");
  EXPECT_NE(expected.find("Tower footing"), std::string::npos);
  EXPECT_EQ(comparable(readFile(report(built)), "built"), expected);
}

TEST(ProjectModelWithEngine, UpgradeTurnsAnEarlierProjectIntoOneTheEngineRuns) {
  TempFolder dir;
  // An earlier-version project: four control values, sand data lines of
  // seven values (no LRFD factors).
  const std::string old =
      "Old abutment\r\n1 \r\n2 1 1 1\r\n3 0 0 0 0 0 3600000\r\n1 0 40 2.5 3\r\n"
      "1 60 \r\n0.0 120 32 0.0 15 0 0 \r\n0.0 125 36 0.0 25 0 0 \r\n2 \r\n0 0 \r\n";
  const fs::path file = dir / "old.vrd";
  writeFile(file, old);
  const fs::path missing = dir / "missing.vrd";
  const fs::path broken = dir / "broken.vrd";
  writeFile(broken, "Broken\r\n1 \r\n2 1 x 1\r\n");

  std::ostringstream out, err;
  int status = upgradeProjects({file, missing, broken}, true, false, out, err);
  EXPECT_EQ(status, kExitNoInput);
  EXPECT_EQ(out.str(), file.string() + ": written in the current form\n");
  EXPECT_EQ(err.str(), "vardo: " + missing.string() +
                           ": cannot open the project file: No such file or directory\n" +
                           "vardo: " + broken.string() +
                           ": Error on Line 3 Item 3: A floating point number was expected but "
                           "not found.\n");
  EXPECT_EQ(readFile(file),
            "Old abutment\r\n1 \r\n2 1 1 1 1 2\r\n3 0 0 0 0 0 3600000\r\n1 0 40 2.5 3\r\n"
            "1 60 \r\n0.0 120 32 0.0 15 0 0 1 1 \r\n0.0 125 36 0.0 25 0 0 1 1 \r\n2 \r\n0 0 \r\n");
  EXPECT_EQ(readFile(broken), "Broken\r\n1 \r\n2 1 x 1\r\n");  // left untouched
  EXPECT_EQ(run(file), 0);
  EXPECT_NE(readFile(report(file)).find("Old abutment"), std::string::npos);

  std::ostringstream quietOut, quietErr;
  EXPECT_EQ(upgradeProjects({broken}, true, true, quietOut, quietErr), kExitDataError);
  EXPECT_EQ(upgradeProjects({file}, false, true, quietOut, quietErr), 0);
  EXPECT_EQ(quietOut.str(), "");
}

// Returns what differs between two runs' capacity and settlement rows
// (compared exactly), or "" when they are the same.
std::string differenceOf(const engine::RunResult& a, const engine::RunResult& b) {
  if (a.resultCode != b.resultCode)
    return "result code " + std::to_string(a.resultCode) + " against " + std::to_string(b.resultCode);
  if (a.diameters.size() != b.diameters.size()) return "the number of diameter steps";
  for (std::size_t k = 0; k < a.diameters.size(); ++k) {
    const auto& x = a.diameters[k];
    const auto& y = b.diameters[k];
    const std::string step = "diameter step " + std::to_string(k + 1) + ": ";
    if (x.D != y.D || x.DB != y.DB || x.Hb != y.Hb) return step + "the shaft";
    if (x.rows.size() != y.rows.size()) return step + "the number of capacity rows";
    for (std::size_t i = 0; i < x.rows.size(); ++i) {
      const auto& r = x.rows[i];
      const auto& q = y.rows[i];
      const double lhs[] = {r.LENGTH, r.VOLUME, r.QS,     r.QB,     r.QU,    r.QBD,
                            r.QDN,    r.QUV,    r.lrfdQS, r.lrfdQB, r.lrfdQU};
      const double rhs[] = {q.LENGTH, q.VOLUME, q.QS,     q.QB,     q.QU,    q.QBD,
                            q.QDN,    q.QUV,    q.lrfdQS, q.lrfdQB, q.lrfdQU};
      for (std::size_t c = 0; c < std::size(lhs); ++c)
        if (lhs[c] != rhs[c])
          return step + "capacity row " + std::to_string(i + 1) + ", column " + std::to_string(c);
    }
    if (x.settlementMode != y.settlementMode) return step + "the settlement mode";
    for (std::size_t t = 0; t < x.settlement.size(); ++t) {
      const auto& u = x.settlement[t];
      const auto& v = y.settlement[t];
      if (u.topLoad != v.topLoad || u.topMove != v.topMove || u.tipLoad != v.tipLoad ||
          u.tipMove != v.tipMove)
        return step + "load-settlement curve " + std::to_string(t + 1);
    }
  }
  return {};
}

// Upgrading never changes a result: every example and a few hundred
// generated projects (every soil type, both design controls and methods,
// compression and uplift, English and SI) give exactly the same capacity
// and load-settlement rows before and after `vardo upgrade`, in the current
// form and with --earlier.
TEST(UpgradeKeepsResults, ExamplesAndGeneratedProjectsRunAlikeAfterUpgrade) {
  std::vector<std::pair<std::string, std::string>> projects;  // name, text
  for (const auto& entry : fs::directory_iterator(fs::path(VARDO_SOURCE_DIR) / "examples"))
    if (entry.path().extension() == ".vrd")
      projects.emplace_back(entry.path().filename().string(), readFile(entry.path()));
  ASSERT_GE(projects.size(), 6u);
  GeneratorLimits limits;
  limits.maxLayers = 10;
  limits.maxDiameters = 3;
  for (std::uint64_t seed = 1; seed <= 200; ++seed)
    projects.emplace_back("generated seed " + std::to_string(seed), generateProject(seed, limits));

  TempFolder dir;
  const fs::path project = dir / "p.vrd";
  int ran = 0;
  for (const auto& [name, text] : projects) {
    for (const bool earlier : {false, true}) {
      SCOPED_TRACE(name + (earlier ? " (--earlier)" : ""));
      writeFile(project, text);
      const engine::RunResult before = engine::runAnalysis(engine::filesBeside(project));
      std::ostringstream out, err;
      ASSERT_EQ(upgradeProjects({project}, earlier, true, out, err), 0) << err.str();
      const engine::RunResult after = engine::runAnalysis(engine::filesBeside(project));
      EXPECT_EQ(differenceOf(before, after), "");
      EXPECT_EQ(before.messages, after.messages);
      ran += before.resultCode == 0 && !before.diameters.empty();
    }
  }
  // The sweep compares results, not two refusals.
  EXPECT_GT(ran, static_cast<int>(projects.size()));
}

}  // namespace
}  // namespace vardo::cli
