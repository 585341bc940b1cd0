// The result graphs of the main window: built from a run's plot data file,
// shown in graph windows.
//
// The main window builds the graphs after every run and whenever it opens a
// project whose plot data file exists; the answer decides whether the
// Graphics menu and the two graph tool buttons are enabled. Each Graphics
// item then opens the graph's window maximised (or brings an open one to
// the front), and the active graph window's "&Plot" menu stands in the main
// window's menu bar.
#pragma once

#include <QObject>
#include <QPointer>

#include <map>
#include <string>

#include "app/graphics/result_graphs.h"
#include "app/gui/main_window.h"

class QMdiSubWindow;

namespace vardo {

class TPlotForm;

class TResultGraphHost : public QObject {
  Q_OBJECT
 public:
  TResultGraphHost(TMainForm& form, TUserDialogs& dialogs);

  // Builds every graph from the plot data file of the form's project (the
  // open graph windows are closed first: their curves are replaced). Tells
  // the user when a run's file cannot be read. Returns whether graphs are
  // available.
  bool Build(const std::string& plotFile, bool afterRun);
  // Opens the window of a graph, or brings its open window to the front.
  TPlotForm* Show(TResultGraph graph);

  TResultGraphs& Graphs() { return FGraphs; }
  // Returns the graph a Graphics item shows.
  TGraphPlot& Graph(TResultGraph graph);

 private:
  void Activated(QMdiSubWindow* sub);

  TMainForm& FForm;
  TUserDialogs& FDialogs;
  TResultGraphs FGraphs;
  std::map<TGraphPlot*, QPointer<QMdiSubWindow>> FWindows;
  QPointer<QMenu> FMergedMenu;  // the Plot menu now in the menu bar
};

// Gives the main window its result graphs: services.buildResultGraphs builds
// them and the Graphics items show them. The host lives as long as the form.
TResultGraphHost* InstallResultGraphs(TMainForm& form, TMainFormServices& services);

}  // namespace vardo
