// vardo2012: the windowed program. Starts the main window with the default
// project or with the project file named on the command line.
#include <QApplication>
#include <QCommandLineParser>

#include "app/gui/main_window.h"
#include "app/project/caption.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("vardo2012");
  QApplication::setApplicationVersion(vardo::kVersionText);
  QApplication::setOrganizationName("Tobrel");

  QCommandLineParser parser;
  parser.setApplicationDescription(
      "VARDO: axial capacity and load-settlement of drilled shafts.");
  parser.addHelpOption();
  parser.addVersionOption();
  parser.addPositionalArgument("FILE", "The project file to open (\".vrd\" is added to a name "
                                       "without \".\").", "[FILE]");
  parser.process(app);

  vardo::TQtSettingsStore settings;
  vardo::TQtUserDialogs dialogs;
  vardo::TQtDesktop desktop;
  vardo::TMainFormServices services;
  services.settings = &settings;
  services.dialogs = &dialogs;
  services.desktop = &desktop;
  services.programFolder = QApplication::applicationDirPath().toStdString();

  vardo::TMainForm window(services);
  const QStringList files = parser.positionalArguments();
  window.StartWith(files.isEmpty() ? QString() : files.first());
  window.show();
  return app.exec();
}
