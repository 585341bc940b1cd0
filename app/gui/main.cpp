// vardo2012: the windowed program. Starts the main window with the default
// project or with the project file named on the command line.
#include <QApplication>
#include <QCommandLineParser>

#include <cstring>

#include "app/gui/data_windows.h"
#include "app/gui/elevation_view.h"
#include "app/gui/main_window.h"
#include "app/project/caption.h"

namespace {

// Reads the command line of app (Qt's own options already taken out by a
// QApplication); answers --help and --version and refuses unknown options
// by ending the program. Returns the project file argument, or empty.
QString ProjectArgument(QCoreApplication& app) {
  QCoreApplication::setApplicationName("vardo2012");
  QCoreApplication::setApplicationVersion(vardo::kVersionText);
  QCommandLineParser parser;
  parser.setApplicationDescription("VARDO: axial capacity and load-settlement of drilled shafts.");
  parser.addHelpOption();
  parser.addVersionOption();
  parser.addPositionalArgument("FILE",
                               "The project file to open (\".vrd\" is added to a name without \".\").",
                               "[FILE]");
  parser.process(app);
  const QStringList files = parser.positionalArguments();
  return files.isEmpty() ? QString() : files.first();
}

// Returns whether the command line asks only for text: help or the version,
// which must work without a display.
bool AsksForText(int argc, char* argv[]) {
  for (int i = 1; i < argc; ++i)
    for (const char* option : {"-h", "--help", "--help-all", "-v", "--version", "-?"})
      if (std::strcmp(argv[i], option) == 0) return true;
  return false;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (AsksForText(argc, argv)) {
    QCoreApplication text(argc, argv);
    ProjectArgument(text);  // prints the text and ends the program
  }
  QApplication app(argc, argv);
  QString project = ProjectArgument(app);
  // The engine copies its input echo and tables to the console as it runs;
  // a windowed program has no console for them (the report holds them all),
  // so keep them off the terminal it may have been started from.
  if (qEnvironmentVariableIsEmpty("VARDO_QUIET")) qputenv("VARDO_QUIET", "1");

  vardo::TQtSettingsStore settings;
  vardo::TQtUserDialogs dialogs;
  vardo::TQtDesktop desktop;
  vardo::TMainFormServices services;
  services.settings = &settings;
  services.dialogs = &dialogs;
  services.desktop = &desktop;
  services.programFolder = QApplication::applicationDirPath().toStdString();

  vardo::TMainForm window(services);
  vardo::RegisterDataWindows(window, &dialogs);
  vardo::RegisterElevationView(window);
  window.StartWith(project);
  window.show();
  return app.exec();
}
