// The `vardo report` command (see report_command.h).
#include "cli/report_command.h"

#include <fstream>
#include <memory>
#include <sstream>

#include "app/graphics/elevation.h"
#include "app/graphics/result_graphs.h"
#include "cli/batch_runner.h"
#include "cli/plot_module_loader.h"
#include "common/input_file.h"
#include "common/safe_file.h"

namespace vardo::cli {
namespace {

namespace fs = std::filesystem;

bool ReadText(const fs::path& file, std::string& text) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::ostringstream all;
  all << in.rdbuf();
  text = all.str();
  return true;
}

}  // namespace

int writeReportPdf(const ReportOptions& o, std::string& error) {
  if (o.pdf.extension() != ".pdf") {
    error = "the calculation package is a PDF document: name it with .pdf, not " + o.pdf.string();
    return kExitUsage;
  }
  if (o.paper != "a4" && o.paper != "letter") {
    error = "unknown paper '" + o.paper + "': use a4 or letter";
    return kExitUsage;
  }
  const std::string why = common::notRegularFile(o.project);
  if (!why.empty()) {
    error = "cannot open " + common::escapeControl(o.project.string()) + ": " + why;
    return kExitNoInput;
  }
  const TPackageSources sources = PackageSourcesOf(o.project);
  error = CheckPackageSources(sources);
  if (!error.empty()) return kExitNoInput;
  error = common::outputOverInput({{"calculation package", o.pdf}},
                                  {{"project", sources.project},
                                   {"report", sources.report},
                                   {"plot data file", sources.plot},
                                   {"run notes", sources.notes}});
  if (!error.empty()) return kExitNoInput;

  TProjectTables tables;
  TProgramData data(tables, o.project, true);
  if (!data.ReadError().empty()) {
    error = o.project.string() + ": " + readerLine(data.ReadError());
    return kExitDataError;
  }
  auto graphs = std::make_unique<TResultGraphs>();
  const TBuildResult built = BuildResultGraphs(*graphs, data, sources.plot, false);
  std::string report, plotText, notes;
  std::vector<TPlotBlock> blocks;
  if (!built.Complete) {
    error = built.Reason;
    return kExitDataError;
  }
  if (!ReadText(sources.report, report) || !ReadText(sources.plot, plotText)) {
    error = "cannot read " + sources.report.string() + " or " + sources.plot.string();
    return kExitNoInput;
  }
  if (!ParsePlotData(plotText, sources.plot.string(), blocks, error)) return kExitDataError;
  ReadText(sources.notes, notes);  // no run notes: nothing to tell
  const TCalcPackage package = BuildCalcPackage(data, o.info, report, blocks, notes, *graphs);
  if (package.diameters.empty()) {
    error = sources.report.string() + ": the report holds no capacity table";
    return kExitDataError;
  }
  const TElevation elevation = BuildElevation(data, data.Tables().D());

  const gui::TPlotModule* drawing = loadPlotModule(error);
  if (drawing == nullptr) return kExitCantCreate;
  std::string bytes;
  if (!drawing->RenderPackageBytes(package, *graphs, elevation, o.paper, bytes, error)) {
    error = o.pdf.string() + ": " + error;
    return kExitCantCreate;
  }
  if (!common::writeFileSafely(o.pdf, bytes, error)) return kExitCantCreate;
  return 0;
}

}  // namespace vardo::cli
