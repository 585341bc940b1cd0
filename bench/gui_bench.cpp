// Start-up cost of the main window: the time from creating the window to
// its first paint, with the default project, against a bare QMainWindow
// with a menu bar, both in this process on Qt's offscreen platform. The
// ratio of the two is printed at the end; the goal is at most 1.5.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "app/gui/main_window.h"

namespace {

// Platform services that do nothing: start-up asks for none of them.
class SilentDialogs : public vardo::TUserDialogs {
 public:
  vardo::TSaveAnswer AskSaveChanges(QWidget*) override { return vardo::TSaveAnswer::No; }
  void Inform(QWidget*, const QString&) override {}
  QString AskOpenFile(QWidget*, vardo::TFileType&) override { return {}; }
  QString AskSaveFile(QWidget*, const QString&, const QString&) override { return {}; }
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

// Prints the console report and keeps each benchmark's mean real time.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Iteration) times[run.benchmark_name()] = run.GetAdjustedRealTime();
  }
  std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  double bare = reporter.times["BareWindowFirstPaint"];
  double main = reporter.times["MainWindowFirstPaint"];
  if (bare > 0 && main > 0)
    std::printf("start-to-first-paint ratio, main window / bare window: %.2f (goal <= 1.5)\n",
                main / bare);
  benchmark::Shutdown();
  return 0;
}
