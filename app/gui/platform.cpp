// The desktop's implementations of the main window's platform services (see
// platform.h).
#include "app/gui/platform.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QProcess>
#include <QSettings>

#include "common/version.h"
#include "app/gui/message_texts.h"

namespace vardo {

namespace {

// The Open dialog's file types, in the order of TFileType.
const QStringList kOpenFilters = {"VARDO 2012 (*.vrd)", "VARDO 6.0 (*.vrd)", "All Files (*)"};
// The Save dialog offers only the current layout and all files, so a save has no file type to hand
// back, unlike the Open dialog.
const QStringList kSaveFilters = {"VARDO 7.0 (*.vrd)", "All Files (*)"};
// Wide enough for the file list's size, type and date columns in full.
constexpr QSize kFileDialogSize(860, 540);

}  // namespace

// Yes is the default button, so Enter answers Yes. Any answer other than Yes or No comes back as
// Cancel, including closing the box with Escape.
TSaveAnswer TQtUserDialogs::AskSaveChanges(QWidget* parent) {
  auto answer = QMessageBox::question(parent, "Confirm", kConfirmSave,
                                      QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                      QMessageBox::Yes);
  if (answer == QMessageBox::Yes) return TSaveAnswer::Yes;
  if (answer == QMessageBox::No) return TSaveAnswer::No;
  return TSaveAnswer::Cancel;
}

void TQtUserDialogs::Inform(QWidget* parent, const QString& text) {
  QMessageBox::information(parent, "Information", text, QMessageBox::Ok);
}

// A local box is built because the details text needs setDetailedText, which the static helpers do
// not take. exec blocks until OK is pressed.
void TQtUserDialogs::InformWithDetails(QWidget* parent, const QString& text, const QString& details) {
  QMessageBox box(QMessageBox::Information, "Information", text, QMessageBox::Ok, parent);
  box.setDetailedText(details);
  box.exec();
}

// The filter shown first comes from type's position in kOpenFilters. value gives an empty string
// rather than failing for a type outside the list.
QString TQtUserDialogs::AskOpenFile(QWidget* parent, TFileType& type) {
  QFileDialog dialog(parent, "Open");
  dialog.resize(kFileDialogSize);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setDefaultSuffix("vrd");
  dialog.setNameFilters(kOpenFilters);
  dialog.selectNameFilter(kOpenFilters.value(static_cast<int>(type)));
  // Cancel, or no file chosen, returns an empty string and leaves type as it was.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  // indexOf gives -1 for a filter text not in the list, and clamping maps that to Current. For
  // example, choosing "All Files (*)" gives index 2, which is TFileType::Any.
  type = static_cast<TFileType>(std::max<qsizetype>(0, kOpenFilters.indexOf(dialog.selectedNameFilter())));
  return dialog.selectedFiles().first();
}

// preset is passed both as the start directory and as the file selected in it.
QString TQtUserDialogs::AskSaveFile(QWidget* parent, const QString& title, const QString& preset) {
  QFileDialog dialog(parent, title, preset);
  dialog.resize(kFileDialogSize);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  // A name typed without a suffix gets ".vrd" added by the dialog.
  dialog.setDefaultSuffix("vrd");
  dialog.setNameFilters(kSaveFilters);
  dialog.selectFile(preset);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().first();
}

// Unlike AskSaveFile, preset is only selected as the file name and not passed as a start
// directory. A name typed without a suffix gets ".pdf".
QString TQtUserDialogs::AskSavePdf(QWidget* parent, const QString& title, const QString& preset) {
  QFileDialog dialog(parent, title);
  dialog.resize(kFileDialogSize);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDefaultSuffix("pdf");
  dialog.setNameFilters({"PDF documents (*.pdf)", "All files (*)"});
  dialog.selectFile(preset);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().first();
}

// No default suffix is set, so the extension comes from what the user types. selectedFilter
// changes only when the user accepts.
QString TQtUserDialogs::AskSaveGraph(QWidget* parent, const QStringList& filters, QString& selectedFilter) {
  QFileDialog dialog(parent, "Save To Disk");
  dialog.resize(kFileDialogSize);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilters(filters);
  dialog.selectNameFilter(selectedFilter);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  selectedFilter = dialog.selectedNameFilter();
  return dialog.selectedFiles().first();
}

// The dialog writes the user's choices straight into printer, so after true the caller prints with
// that same object.
bool TQtUserDialogs::AskPrint(QWidget* parent, QPrinter& printer) {
  QPrintDialog dialog(&printer, parent);
  return dialog.exec() == QDialog::Accepted;
}

bool TQtDesktop::OpenUrl(const QUrl& url) { return QDesktopServices::openUrl(url); }

bool TQtDesktop::StartDetached(const QString& program, const QStringList& arguments) {
  return QProcess::startDetached(program, arguments);
}

// The settings are native-format settings of the current user. The object is owned here and freed
// in the destructor.
TQtSettingsStore::TQtSettingsStore()
    : FSettings(new QSettings(QSettings::NativeFormat, QSettings::UserScope, "Tobrel", "VARDO")) {}

TQtSettingsStore::~TQtSettingsStore() { delete FSettings; }

bool TQtSettingsStore::Read(const std::string& key, std::string& value) {
  // A store whose status is an error reports false and leaves value untouched. A missing key is
  // not a failure and yields an empty string.
  if (FSettings->status() != QSettings::NoError) return false;
  value =
      FSettings->value(QString(kVersionText) + "/" + QString::fromStdString(key)).toString().toStdString();
  return true;
}

bool TQtSettingsStore::Write(const std::string& key, const std::string& value) {
  FSettings->setValue(QString(kVersionText) + "/" + QString::fromStdString(key),
                      QString::fromStdString(value));
  // sync writes at once, so status reports the outcome of this write.
  FSettings->sync();
  return FSettings->status() == QSettings::NoError;
}

// The path of the file, or on Windows the registry path, that holds the settings.
std::string TQtSettingsStore::Location() const { return FSettings->fileName().toStdString(); }

}  // namespace vardo
