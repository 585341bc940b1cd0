// Tests of the engine's public result (RunResult): the values a caller gets
// are those of the run, in the project's output units with their names, the
// design controls as the project gives them, and a failure's code, meaning
// and messages.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "engine/api.h"
#include "engine/run.h"
#include "tests/support/temp_folder.h"

namespace vardo::engine {
namespace {

namespace fs = std::filesystem;
using cli::test::TempFolder;
using cli::test::writeFile;

// Copies an example project into folder and returns the copy's path.
fs::path example(const TempFolder& folder, const std::string& name) {
  const fs::path copy = folder / name;
  fs::copy_file(fs::path(VARDO_SOURCE_DIR) / "examples" / name, copy);
  return copy;
}

struct UnitCase {
  const char* project;
  ResultUnits units;
  double firstDiameter;   // DSTART as the project gives it, project length unit
  double secondDiameter;  // DSTART + 0.5 ft, in the project's length unit
  const char* title;      // line 1 of the project
};

// The examples' first two stem diameters: 3 ft and 3.5 ft; 0.9 m and
// 0.9 + 0.5 / 3.2808 = 1.052402 m (the engine's factor of feet per metre).
const UnitCase kUnitCases[] = {
    {"clay_sand.vrd",
     {"English", "ft", "tons", "yd3", "tons/yd3", "in"},
     3.0,
     3.5,
     "Pier 12, Bayou Road overpass - stiff clay over medium dense sand"},
    {"uplift_clay_si.vrd",
     {"SI", "m", "kN", "m3", "kN/m3", "m"},
     0.9,
     0.9 + 0.5 / 3.2808,
     "Transmission tower anchor in clay, uplift, LRFD (SI)"},
};

TEST(RunResult, DiametersAndUnitsAreInTheProjectsOutputUnits) {
  for (const UnitCase& c : kUnitCases) {
    SCOPED_TRACE(c.project);
    TempFolder dir;
    const RunResult r = runAnalysis(filesBeside(example(dir, c.project)));
    ASSERT_EQ(r.resultCode, kResultOk);
    EXPECT_EQ(r.resultMessage, "the run ended normally");
    EXPECT_EQ(r.title, c.title);  // without the blanks of the 72-character field
    EXPECT_EQ(r.version, kVersionText);
    const ResultUnits& u = r.units;
    EXPECT_EQ(u.system, c.units.system);
    EXPECT_EQ(u.length, c.units.length);
    EXPECT_EQ(u.force, c.units.force);
    EXPECT_EQ(u.volume, c.units.volume);
    EXPECT_EQ(u.forcePerVolume, c.units.forcePerVolume);
    EXPECT_EQ(u.movement, c.units.movement);
    ASSERT_GE(r.diameters.size(), 2u);
    EXPECT_NEAR(r.diameters[0].D, c.firstDiameter, 1e-12);
    EXPECT_NEAR(r.diameters[1].D, c.secondDiameter, 1e-12);
    EXPECT_NEAR(r.diameters[0].DB, c.firstDiameter, 1e-12);  // straight shafts
    EXPECT_EQ(r.diameters[0].Hb, 0.0);
  }
}

// The design block of the SI example: uplift with a reduction factor of
// 0.75, LRFD, a proposed length of 12 m; the sand and gravel one:
// compression, ASD, a design load of 150 tons, factors of safety 2.5 and 3.
TEST(RunResult, DesignControlsAreThoseOfTheProject) {
  TempFolder dir;
  const RunResult si = runAnalysis(filesBeside(example(dir, "uplift_clay_si.vrd")));
  ASSERT_EQ(si.resultCode, kResultOk);
  EXPECT_FALSE(si.design.designLoadControl);
  EXPECT_TRUE(si.design.lrfd);
  EXPECT_TRUE(si.design.uplift);
  EXPECT_NEAR(si.design.proposedLength, 12.0, 1e-12);  // read in m, held in ft, handed back in m
  EXPECT_EQ(si.design.upliftFactor, 0.75);

  const RunResult english = runAnalysis(filesBeside(example(dir, "sand_gravel.vrd")));
  ASSERT_EQ(english.resultCode, kResultOk);
  EXPECT_TRUE(english.design.designLoadControl);
  EXPECT_FALSE(english.design.lrfd);
  EXPECT_FALSE(english.design.uplift);
  EXPECT_EQ(english.design.designLoad, 150.0);
  EXPECT_EQ(english.design.FST, 2.5);
  EXPECT_EQ(english.design.FSB, 3.0);
}

// The result carries every finished diameter of the run, its capacity rows
// and load-settlement tables as the run computed them, and the run notes.
TEST(RunResult, HoldsTheRunsOwnRowsTablesAndNotes) {
  for (const char* name : {"clay_sand.vrd", "uplift_clay_si.vrd", "weak_rock.vrd"}) {
    SCOPED_TRACE(name);
    TempFolder dir;
    const RunFiles files = filesBeside(example(dir, name));
    RunContext ctx;
    ASSERT_EQ(runInto(files, ctx), kResultOk);
    const RunResult r = runAnalysis(files);
    ASSERT_EQ(r.resultCode, kResultOk);
    EXPECT_EQ(r.messages, ctx.messages);
    ASSERT_EQ(r.diameters.size(), ctx.results.size());
    for (std::size_t d = 0; d < r.diameters.size(); ++d) {
      SCOPED_TRACE("diameter step " + std::to_string(d + 1));
      const DiameterResult& a = r.diameters[d];
      const DiameterResult& b = ctx.results[d];
      EXPECT_EQ(a.settlementMode, b.settlementMode);
      ASSERT_EQ(a.rows.size(), b.rows.size());
      ASSERT_FALSE(a.rows.empty());
      for (std::size_t i = 0; i < a.rows.size(); ++i) {
        EXPECT_EQ(a.rows[i].LENGTH, b.rows[i].LENGTH);
        EXPECT_EQ(a.rows[i].QU, b.rows[i].QU);
        EXPECT_EQ(a.rows[i].lrfdQU, b.rows[i].lrfdQU);
      }
      for (int t = 0; t < 3; ++t) {
        EXPECT_EQ(a.settlement[t].topLoad, b.settlement[t].topLoad);
        EXPECT_EQ(a.settlement[t].tipMove, b.settlement[t].tipMove);
      }
    }
  }
}

// A run that stops hands back its code, what the code means, and the
// message naming file, line and value; no diameter was finished.
TEST(RunResult, AFailedRunGivesItsCodeMeaningAndMessage) {
  TempFolder dir;
  const fs::path project = dir / "bad.vrd";
  writeFile(project, "Bad shaft\r\n1 \r\n2 1 1 1 1 2\r\n3 5 0 0 5 0 x\r\n");
  const RunResult r = runAnalysis(filesBeside(project));
  EXPECT_EQ(r.resultCode, kResultBadInput);
  EXPECT_EQ(r.resultMessage, "the project file is malformed");
  EXPECT_TRUE(r.diameters.empty());
  bool named = false;
  for (const auto& m : r.messages)
    named = named || (m.find("bad.vrd") != std::string::npos && m.find("line 4") != std::string::npos);
  EXPECT_TRUE(named) << "no message names the file and line";

  const RunResult missing = runAnalysis(filesBeside(dir / "none.vrd"));
  EXPECT_EQ(missing.resultCode, kResultCannotOpen);
  EXPECT_EQ(missing.resultMessage, "a file of the run could not be opened or written");
  EXPECT_FALSE(missing.messages.empty());
}

TEST(RunResult, EveryResultCodeHasItsOwnMeaning) {
  const int codes[] = {
      kResultOk,           kResultBadHandshake, kResultSettlementLookup, kResultNeedAnotherLayer,
      kResultInvalidShaft, kResultRunControl,   kResultCannotOpen,       kResultBadInput,
      kResultNotFinite,    kResultInternal};
  std::set<std::string> seen;
  for (int code : codes) {
    SCOPED_TRACE(code);
    const std::string text = resultMessage(code);
    EXPECT_NE(text, resultMessage(-1));
    EXPECT_TRUE(seen.insert(text).second) << "shared with another code: " << text;
  }
  EXPECT_EQ(std::string(resultMessage(kResultSettlementLookupTip)), resultMessage(kResultSettlementLookup));
  EXPECT_EQ(std::string(resultMessage(-1)), "unknown result code");
}

// What the computation finds reaches the caller as values with the diameter
// that met them, in output units: a clay of 5 kN/m3 (31.8 pcf, below the
// 50 pcf a soil must weigh) is an input fault of layer 1, recorded once per
// run at the first slice below the ignored top 1.5 m (4.92 ft), whose bottom
// lies 5 ft = 1.524 m deep.
TEST(RunResult, FindingsComeWithTheirDiameterInOutputUnits) {
  const std::string project =
      "Light clay (SI)\n2\n2 2 0.75 1 1 1\n0.9 1.2 0 0 1.5 0 25000000\n1 3 12 1 1\n2 20\n"
      "0 5 0.0 75 0 0 0 0.45 0.4\n0 5 0.0 120 0 0 0 0.45 0.4\n0 0\n";
  const RunResult r = runProjectText(project, "light_clay.vrd");
  EXPECT_EQ(r.resultCode, kResultUndefinedLayer);
  ASSERT_GE(r.diameters.size(), 2u);
  ASSERT_EQ(r.diameters[0].findings.size(), 1u);
  const Finding& found = r.diameters[0].findings[0];
  EXPECT_EQ(found.kind, FindingKind::soilTooLight);
  EXPECT_EQ(found.severity, Severity::Error);
  EXPECT_EQ(found.layer, 2);
  EXPECT_NEAR(found.depth, 5.0 / 3.2808, 1e-12);
  EXPECT_TRUE(r.diameters[1].findings.empty());
  bool named = false;
  for (const std::string& m : r.messages) named = named || m == "IN LAYER 1, FIRST AT A DEPTH OF 1.5 M";
  EXPECT_TRUE(named);
}

}  // namespace
}  // namespace vardo::engine
