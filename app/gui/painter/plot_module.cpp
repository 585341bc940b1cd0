// The graph drawing module's entry (see plot_module.h).
#include "app/gui/painter/plot_module.h"

#include "app/gui/painter/headless_plot.h"

namespace {

constexpr vardo::gui::TPlotModule kTable{vardo::gui::kPlotModuleVersion, &vardo::gui::RenderPlotBytes,
                                         &vardo::gui::RenderPackageBytes};

}  // namespace

extern "C" const vardo::gui::TPlotModule* vardo_plot_module() { return &kTable; }
