// Machine-readable results of a run (see json_results.h). Diameters and bell
// heights are kept by the engine in feet whatever the unit system; they are
// converted here to metres for SI projects (3.2808 ft per m, the engine's own
// factor), so that every length of the file is in the project's unit.
#include "cli/json_results.h"

#include "cli/atomic_file.h"

namespace vardo::cli {

namespace {

using json = nlohmann::ordered_json;
using vardo::engine::CapacityRow;
using vardo::engine::DiameterResult;
using vardo::engine::RunContext;
using vardo::engine::SettlementTable;

json unitsOf(bool si) {
  if (si)
    return {{"system", "SI"},         {"length", "m"},
            {"force", "kN"},          {"volume", "m3"},
            {"forcePerVolume", "kN/m3"}, {"movement", "m"}};
  return {{"system", "English"},    {"length", "ft"},
          {"force", "tons"},        {"volume", "yd3"},
          {"forcePerVolume", "tons/yd3"}, {"movement", "in"}};
}

// Returns text without its trailing blanks (the title is a fixed-width field).
std::string trimmed(const std::string& text) {
  const auto end = text.find_last_not_of(" \r\n");
  return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

json capacityRow(const CapacityRow& r) {
  return {{"length", r.LENGTH}, {"volume", r.VOLUME}, {"QS", r.QS},       {"QB", r.QB},
          {"QU", r.QU},         {"QBD", r.QBD},       {"QDN", r.QDN},     {"QUperVolume", r.QUV},
          {"lrfdQS", r.lrfdQS}, {"lrfdQB", r.lrfdQB}, {"lrfdQU", r.lrfdQU}};
}

json curve(const char* name, const SettlementTable& t) {
  json points = json::array();
  for (int i = 0; i < vardo::engine::kSettlementRows; ++i)
    points.push_back({{"topLoad", t.topLoad[i]},
                      {"topMovement", t.topMove[i]},
                      {"tipLoad", t.tipLoad[i]},
                      {"tipMovement", t.tipMove[i]}});
  return {{"curve", name}, {"points", std::move(points)}};
}

json diameter(const DiameterResult& d, int step, double lengthFactor) {
  json rows = json::array();
  for (const auto& r : d.rows) rows.push_back(capacityRow(r));
  json curves = json::array();
  curves.push_back(curve("trend", d.settlement[0]));
  if (d.settlementMode > 1) {  // the three normalized-curve passes ran
    curves.push_back(curve("upper bound", d.settlement[1]));
    curves.push_back(curve("lower bound", d.settlement[2]));
  }
  return {{"step", step},
          {"stemDiameter", d.D / lengthFactor},
          {"baseDiameter", d.DB / lengthFactor},
          {"bellHeight", d.Hb / lengthFactor},
          {"settlementMode", d.settlementMode},
          {"capacity", std::move(rows)},
          {"loadSettlement", std::move(curves)}};
}

}  // namespace

std::filesystem::path jsonPathBeside(const std::filesystem::path& project) {
  auto p = project;
  return p.replace_extension(".json");
}

json resultsToJson(const vardo::engine::RunFiles& files, const RunContext& ctx) {
  const auto& run = ctx.run;
  const bool si = run.si;
  const double lengthFactor = si ? vardo::engine::kFtPerM : 1.0;
  const double forceFactor = si ? vardo::engine::kTonPerKn : 1.0;

  json design = {{"control", run.IDESGN == 1 ? "design load" : "proposed length"},
                 {"method", run.ILRFD == 1 ? "LRFD" : "ASD"},
                 {"loading", run.loading == 2 ? "uplift" : "compression"}};
  if (run.IDESGN == 1)
    design["designLoad"] = run.P / forceFactor;
  else
    design["proposedLength"] = run.DGH / lengthFactor;
  if (run.ILRFD != 1) {
    design["factorOfSafetySide"] = run.FST;
    design["factorOfSafetyBase"] = run.FSB;
  }
  if (run.loading == 2) design["upliftReductionFactor"] = run.upliftFactor;

  json diameters = json::array();
  for (std::size_t i = 0; i < ctx.results.size(); ++i)
    diameters.push_back(diameter(ctx.results[i], static_cast<int>(i) + 1, lengthFactor));

  return {{"schema", "vardo-results"},
          {"schemaVersion", kJsonSchemaVersion},
          {"engineVersion", files.version},
          {"files",
           {{"project", files.project.string()},
            {"report", files.report.string()},
            {"plot", files.plot.string()},
            {"notes", files.notes.string()}}},
          {"resultCode", ctx.resultCode},
          {"title", trimmed(run.title)},
          {"units", unitsOf(si)},
          {"design", std::move(design)},
          {"diameters", std::move(diameters)},
          {"messages", ctx.messages}};
}

bool writeJsonResults(const vardo::engine::RunFiles& files, const RunContext& ctx,
                      std::string& error) {
  std::string text;
  try {
    // Replace invalid UTF-8 in titles of old code pages instead of failing.
    text = resultsToJson(files, ctx).dump(1, ' ', false, json::error_handler_t::replace);
  } catch (const std::exception& e) {
    error = "cannot form JSON results: " + std::string(e.what());
    return false;
  }
  text += '\n';
  return writeFileAtomically(jsonPathBeside(files.project), text, error);
}

}  // namespace vardo::cli
