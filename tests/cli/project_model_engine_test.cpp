// The project model against the engine: a project built and edited through
// cell texts without a window, saved by the writer and run by the engine,
// gives the report of the equivalent hand-written example; `vardo upgrade
// --earlier` turns an earlier-version project into one the engine runs.
#include <gtest/gtest.h>

#include <array>
#include <sstream>

#include "app/project/program_data.h"
#include "app/project/project_file.h"
#include "cli/batch_runner.h"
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
  EXPECT_EQ(err.str(), "vardo: " + missing.string() + ": cannot open the project file\n" +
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

}  // namespace
}  // namespace vardo::cli
