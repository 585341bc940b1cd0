// Start-up cost of the main window: the time from creating the window to
// its first paint, with the default project, against a bare QMainWindow
// with a menu bar, both in this process on Qt's offscreen platform. The
// ratio of the two is printed at the end; the goal is at most 1.5. A third
// benchmark, Qt's frame alone (child-window area, tool bar, status bar),
// shows how much of that is the frame the main window is built from.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "app/gui/icons.h"
#include "app/gui/main_window.h"

namespace {

// Platform services that do nothing: start-up asks for none of them.
class SilentDialogs : public vardo::TUserDialogs {
 public:
  vardo::TSaveAnswer AskSaveChanges(QWidget*) override { return vardo::TSaveAnswer::No; }
  void Inform(QWidget*, const QString&) override {}
  void InformWithDetails(QWidget*, const QString&, const QString&) override {}
  QString AskOpenFile(QWidget*, vardo::TFileType&) override { return {}; }
  QString AskSaveFile(QWidget*, const QString&, const QString&) override { return {}; }
  QString AskSavePdf(QWidget*, const QString&, const QString&) override { return {}; }
  QString AskSaveGraph(QWidget*, const QStringList&, QString&) override { return {}; }
  bool AskPrint(QWidget*, QPrinter&) override { return false; }
};
class SilentDesktop : public vardo::TDesktop {
 public:
  bool OpenUrl(const QUrl&) override { return true; }
  bool StartDetached(const QString&, const QStringList&) override { return true; }
};
class EmptyStore : public vardo::TSettingsStore {
 public:
  bool Read(const std::string&, std::string& value) override {
    value.clear();
    return true;
  }
  bool Write(const std::string&, const std::string&) override { return true; }
};

// Notes the first paint of a window.
class FirstPaint : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted = true;
    return false;
  }
  bool painted = false;
};

// Shows the window and runs the event loop until it has painted once.
void ShowUntilPainted(QWidget& window) {
  FirstPaint paint;
  window.installEventFilter(&paint);
  window.show();
  while (!paint.painted) QApplication::processEvents(QEventLoop::AllEvents, 5);
  window.removeEventFilter(&paint);
}

void BareWindowFirstPaint(benchmark::State& state) {
  for (auto _ : state) {
    QMainWindow window;
    for (const char* menu : {"&File", "Da&ta", "&Computation", "&Graphics", "&Window", "&Help"})
      window.menuBar()->addMenu(menu)->addAction("Item");
    window.resize(1000, 700);
    ShowUntilPainted(window);
  }
}
BENCHMARK(BareWindowFirstPaint)->Unit(benchmark::kMillisecond);

// The frame the main window is made of, without any of VARDO's own work:
// a child-window area, a tool bar of nine drawn icons and a status bar.
// Shows how much of the main window's cost is Qt's frame itself.
void FrameOnlyFirstPaint(benchmark::State& state) {
  for (auto _ : state) {
    QMainWindow window;
    for (const char* menu : {"&File", "Da&ta", "&Computation", "&Graphics", "&Window", "&Help"})
      window.menuBar()->addMenu(menu)->addAction("Item");
    window.setCentralWidget(new QMdiArea);
    QToolBar* bar = window.addToolBar("Tool Bar");
    bar->setIconSize(QSize(24, 24));
    for (int i = 0; i < 9; ++i) bar->addAction(vardo::VardoIcon(static_cast<vardo::TIconKind>(i)), "Button");
    window.statusBar();
    window.resize(1000, 700);
    ShowUntilPainted(window);
  }
}
BENCHMARK(FrameOnlyFirstPaint)->Unit(benchmark::kMillisecond);

void MainWindowFirstPaint(benchmark::State& state) {
  SilentDialogs dialogs;
  SilentDesktop desktop;
  EmptyStore store;
  vardo::TMainFormServices services;
  services.settings = &store;
  services.dialogs = &dialogs;
  services.desktop = &desktop;
  services.programFolder = ".";
  for (auto _ : state) {
    vardo::TMainForm window(services);
    ShowUntilPainted(window);
  }
}
BENCHMARK(MainWindowFirstPaint)->Unit(benchmark::kMillisecond);

// Prints the console report and keeps each benchmark's real and CPU time
// per iteration (the mean when the runs are repeated).
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      bool mean = run.run_type == Run::RT_Aggregate && run.aggregate_name == "mean";
      if (run.run_type != Run::RT_Iteration && !mean) continue;
      std::string name = run.run_name.function_name;
      real[name] = run.GetAdjustedRealTime();
      cpu[name] = run.GetAdjustedCPUTime();
    }
  }
  std::map<std::string, double> real, cpu;
};

}  // namespace

int main(int argc, char** argv) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const char* bare = "BareWindowFirstPaint";
  const char* main = "MainWindowFirstPaint";
  const char* frame = "FrameOnlyFirstPaint";
  if (reporter.real[bare] > 0 && reporter.cpu[bare] > 0)
    std::printf(
        "start-to-first-paint, main window / bare window: %.2f real time, %.2f CPU time "
        "(goal <= 1.5)\n",
        reporter.real[main] / reporter.real[bare], reporter.cpu[main] / reporter.cpu[bare]);
  if (reporter.real[frame] > 0 && reporter.cpu[frame] > 0)
    std::printf("start-to-first-paint, main window / Qt frame alone: %.2f real time, %.2f CPU time\n",
                reporter.real[main] / reporter.real[frame], reporter.cpu[main] / reporter.cpu[frame]);
  benchmark::Shutdown();
  return 0;
}
