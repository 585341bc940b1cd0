// The `vardo plot` command (see plot_command.h).
#include "cli/plot_command.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "app/graphics/plot_format.h"
#include "app/graphics/plot_geometry.h"
#include "app/graphics/result_graphs.h"
#include "common/input_file.h"
#include "common/safe_file.h"
#include "cli/batch_runner.h"
#include "cli/plot_module_loader.h"
#include "cli/message_texts.h"

namespace vardo::cli {
namespace {

namespace fs = std::filesystem;

// Returns "cannot open PATH: No such file or directory" (or "it is a
// folder", or "it is a FIFO, not a regular file ...") when path is not a
// regular file, else "": a FIFO or a device is no input of bad data but no
// input at all.
std::string missingInput(const fs::path& path) {
  const std::string why = common::notRegularFile(path);
  return why.empty() ? why : text::fillText(text::kCannotOpen, {common::escapeControl(path.string()), why});
}

// The files the drawing opens at once: the module, Qt's platform plugin and
// fonts, the image being written (Qt aborts below about three).
constexpr int kDescriptorsToDraw = 8;

// Returns how many more files the process can open, counting up to enough.
int freeDescriptors(int enough) {
  std::vector<int> opened;
  for (int i = 0; i < enough; ++i) {
    const int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (fd < 0) break;
    opened.push_back(fd);
  }
  for (const int fd : opened) ::close(fd);
  return static_cast<int>(opened.size());
}

}  // namespace

std::string plotGraphNames() {
  std::string names;
  for (const TResultGraphEntry& g : ResultGraphList())
    names += std::string(names.empty() ? "" : ", ") + g.name;
  return names;
}

fs::path plotFileFor(const fs::path& out, const std::string& graph, bool all) {
  if (!all) return out;
  return out.parent_path() / (out.stem().string() + "-" + graph + out.extension().string());
}

int plotGraphs(const PlotOptions& o, std::vector<fs::path>& written, std::string& error) {
  const bool all = o.graph == "all";
  bool known = all;
  for (const TResultGraphEntry& g : ResultGraphList()) known = known || o.graph == g.name;
  if (!known) {
    error = text::fillText(text::kUnknownGraph, {o.graph, plotGraphNames()});
    return kExitUsage;
  }
  if (!IsPlotFileName(o.out.string())) {
    error = text::fillText(text::kUnknownImageType, {o.out.string()});
    return kExitUsage;
  }
  error = missingInput(o.project);
  if (!error.empty()) return kExitNoInput;
  fs::path plotFile = o.project;
  plotFile.replace_extension(".vrp");
  error = missingInput(plotFile);
  if (!error.empty()) {
    error = text::fillText(text::kNoPlotData, {o.project.string(), error, o.project.string()});
    return kExitNoInput;
  }

  // No graph is written over the project or its plot data, however the
  // image is named ("pier.png" as the project and as --out).
  std::vector<std::pair<std::string, fs::path>> targets;
  for (const TResultGraphEntry& named : ResultGraphList())
    if (all || o.graph == named.name)
      targets.emplace_back("graph image", plotFileFor(o.out, named.name, all));
  error = common::outputOverInput(targets, {{"project", o.project}, {"plot data file", plotFile}});
  if (!error.empty()) return kExitNoInput;

  auto results = std::make_unique<TProjectResults>();
  error = ReadProjectResults(o.project, plotFile, *results);
  if (!error.empty()) return kExitDataError;
  const TBuildResult& built = results->built;
  if (!built.Note.empty())
    std::fprintf(stderr, "%s\n",
                 text::fillText(text::kWarningLine, {common::escapeControl(built.Note)}).c_str());

  // Qt ends the process (abort) when it cannot open the files it needs to
  // start its offscreen platform: with too few descriptors left, say so.
  if (const int free = freeDescriptors(kDescriptorsToDraw); free < kDescriptorsToDraw) {
    error = text::fillText(text::kTooFewDescriptors,
                           {std::to_string(free), std::to_string(kDescriptorsToDraw)});
    return kExitCantCreate;
  }
  // The drawing (Qt) is loaded only now that there is a graph to draw.
  const gui::TPlotModule* drawing = loadPlotModule(error);
  if (drawing == nullptr) return kExitCantCreate;

  for (const TResultGraphEntry& named : ResultGraphList()) {
    if (!all && o.graph != named.name) continue;
    TGraphPlot& graph = results->graphs.*named.graph;
    graph.ShowLayers = o.layers && graph.LayerLineCount() > 0;
    graph.ActivateCurves();
    TAxisRange view;
    if (!ComputeRange(graph, view)) {
      error = text::fillText(text::kNoFiniteRange, {named.name, plotFile.string()});
      return kExitDataError;
    }
    const fs::path target = plotFileFor(o.out, named.name, all);
    std::string bytes;
    if (!drawing->RenderPlotBytes(graph, view, o.width, o.height, o.ppi, target.string(), bytes, error)) {
      error = target.string() + ": " + error;
      return kExitCantCreate;
    }
    if (!common::writeFileSafely(target, bytes, error)) return kExitCantCreate;
    written.push_back(target);
  }
  return 0;
}

}  // namespace vardo::cli
