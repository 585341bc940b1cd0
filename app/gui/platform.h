// The platform services the main window uses, each behind a small interface
// that the tests replace: the questions and messages it puts to the user and
// the file dialogs (TUserDialogs), opening files and web addresses and
// starting programs (TDesktop), and the settings store (TQtSettingsStore,
// see app/project/settings_store.h for its interface).
#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

#include "app/project/settings_store.h"

class QPrinter;
class QSettings;
class QWidget;

namespace vardo {

enum class TSaveAnswer { Yes, No, Cancel };

// Which layout the Open dialog's file type selects.
enum class TFileType { Current = 0, Earlier = 1, Any = 2 };

class TUserDialogs {
 public:
  virtual ~TUserDialogs() = default;
  // Asks "Do you want to save any changes?" with Yes, No and Cancel.
  virtual TSaveAnswer AskSaveChanges(QWidget* parent) = 0;
  // Shows an information box with an OK button.
  virtual void Inform(QWidget* parent, const QString& text) = 0;
  // Shows an information box with an OK button and a details button that
  // shows details (a long list the box itself would not hold).
  virtual void InformWithDetails(QWidget* parent, const QString& text, const QString& details) = 0;
  // Shows the Open dialog; returns the chosen file or empty. type holds the
  // file type selected last time and receives the one chosen.
  virtual QString AskOpenFile(QWidget* parent, TFileType& type) = 0;
  // Shows the Save dialog with a title and a preset name; returns the chosen
  // file or empty.
  virtual QString AskSaveFile(QWidget* parent, const QString& title, const QString& preset) = 0;
  // Shows the Save dialog of a PDF document with a title and a preset name;
  // returns the chosen file or empty.
  virtual QString AskSavePdf(QWidget* parent, const QString& title, const QString& preset) = 0;
  // Shows the Save dialog of a graph with its file types; selectedFilter
  // holds the type preset and receives the one chosen. Returns the chosen
  // file or empty.
  virtual QString AskSaveGraph(QWidget* parent, const QStringList& filters, QString& selectedFilter) = 0;
  // Shows the print dialog over printer (its printer, pages and output
  // file); returns whether the user chose to print.
  virtual bool AskPrint(QWidget* parent, QPrinter& printer) = 0;
};

// The dialogs of the desktop: message boxes and Qt's file dialogs.
class TQtUserDialogs : public TUserDialogs {
 public:
  TSaveAnswer AskSaveChanges(QWidget* parent) override;
  void Inform(QWidget* parent, const QString& text) override;
  void InformWithDetails(QWidget* parent, const QString& text, const QString& details) override;
  QString AskOpenFile(QWidget* parent, TFileType& type) override;
  QString AskSaveFile(QWidget* parent, const QString& title, const QString& preset) override;
  QString AskSavePdf(QWidget* parent, const QString& title, const QString& preset) override;
  QString AskSaveGraph(QWidget* parent, const QStringList& filters, QString& selectedFilter) override;
  bool AskPrint(QWidget* parent, QPrinter& printer) override;
};

class TDesktop {
 public:
  virtual ~TDesktop() = default;
  // Opens a file or web address with the desktop's default application.
  virtual bool OpenUrl(const QUrl& url) = 0;
  // Starts a program with arguments without a shell and without waiting.
  virtual bool StartDetached(const QString& program, const QStringList& arguments) = 0;
};

// QDesktopServices and QProcess.
class TQtDesktop : public TDesktop {
 public:
  bool OpenUrl(const QUrl& url) override;
  bool StartDetached(const QString& program, const QStringList& arguments) override;
};

// The settings in the user's configuration folder: organization "Tobrel",
// application "VARDO", values under the group named by the version text
// kVersionText (common/version.h), e.g. "2012.7.6" (on Linux the INI file
// $XDG_CONFIG_HOME/Tobrel/VARDO.conf).
class TQtSettingsStore : public TSettingsStore {
 public:
  TQtSettingsStore();
  ~TQtSettingsStore() override;
  bool Read(const std::string& key, std::string& value) override;
  bool Write(const std::string& key, const std::string& value) override;
  std::string Location() const override;

 private:
  QSettings* FSettings;  // owned
};

}  // namespace vardo
