// The result graphs of the main window (see result_graph_host.h).
#include "app/gui/result_graph_host.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>

#include "app/gui/graph_window.h"

namespace vardo {

// The host is a child of the form, so Qt deletes it with the form. It follows sub window
// activation to swap the Plot menu.
TResultGraphHost::TResultGraphHost(TMainForm& form, TUserDialogs& dialogs)
    : QObject(&form), FForm(form), FDialogs(dialogs) {
  connect(form.MdiArea(), &QMdiArea::subWindowActivated, this, &TResultGraphHost::Activated);
}

// ResultGraphEntry gives a pointer to a member of TResultGraphs, which selects the graph inside
// FGraphs.
TGraphPlot& TResultGraphHost::Graph(TResultGraph graph) { return FGraphs.*ResultGraphEntry(graph).graph; }

bool TResultGraphHost::Build(const std::string& plotFile, bool afterRun) {
  // Each open sub window is deleted before FGraphs is replaced, since its window draws a plot held
  // there. Entries of windows the user closed are null and skipped.
  for (auto& [plot, sub] : FWindows)
    if (sub) delete sub;
  FWindows.clear();
  FGraphs = TResultGraphs();
  const TBuildResult built = BuildResultGraphs(FGraphs, FForm.Project(), plotFile, afterRun);
  // A non-empty message is shown whatever the result.
  if (!built.Message.empty()) FDialogs.Inform(&FForm, QString::fromStdString(built.Message));
  return built.Complete;
}

TPlotForm* TResultGraphHost::Show(TResultGraph graph) {
  TGraphPlot& plot = Graph(graph);
  auto open = FWindows.find(&plot);
  // An entry whose window was closed holds a null QPointer and falls through to open a new window.
  if (open != FWindows.end() && open->second) {
    QMdiSubWindow* sub = open->second;
    if (sub->isMinimized()) sub->showMaximized();
    FForm.MdiArea()->setActiveSubWindow(sub);
    return qobject_cast<TPlotForm*>(sub->widget());
  }
  TAxisRange full;
  // A graph whose range cannot be computed (no finite extent) has no window.
  if (!ComputeRange(plot, full)) return nullptr;
  auto* window = new TPlotForm(plot, full, FDialogs);
  QMdiSubWindow* sub = FForm.AddChildWindow(window);
  sub->showMaximized();
  // Windows are keyed by the plot's address, which holds until Build replaces FGraphs.
  FWindows[&plot] = sub;
  // Merges the Plot menu of whichever window is now active right away.
  Activated(FForm.MdiArea()->activeSubWindow());
  return window;
}

void TResultGraphHost::Activated(QMdiSubWindow* sub) {
  // The active graph window's Plot menu stands before the Window menu.
  auto* window = sub != nullptr ? qobject_cast<TPlotForm*>(sub->widget()) : nullptr;
  QMenu* menu = window != nullptr ? window->PlotMenu() : nullptr;
  // When the same menu is already merged, there is nothing to change.
  if (menu == FMergedMenu) return;
  QMenuBar* bar = FForm.menuBar();
  if (FMergedMenu) bar->removeAction(FMergedMenu->menuAction());
  FMergedMenu = menu;
  if (menu == nullptr) return;
  QAction* before = nullptr;
  // The last action titled "&Window" becomes the anchor. With none, insertMenu gets null and
  // appends the menu at the end.
  for (QAction* action : bar->actions())
    if (action->text() == "&Window") before = action;
  bar->insertMenu(before, menu);
}

TResultGraphHost* InstallResultGraphs(TMainForm& form, TMainFormServices& services) {
  auto* host = new TResultGraphHost(form, *services.dialogs);
  // Both lambdas capture the raw host, which lives as long as the form.
  services.buildResultGraphs = [host](const std::string& plotFile, bool afterRun) {
    return host->Build(plotFile, afterRun);
  };
  form.SetResultGraphViewer([host](TResultGraph graph) { host->Show(graph); });
  return host;
}

}  // namespace vardo
