// The calculation package export of the windowed program (see
// package_export.h).
#include "app/gui/package_export.h"

#include <QApplication>
#include <QMenu>

#include <filesystem>
#include <memory>
#include <string>

#include "app/graphics/calc_package.h"
#include "app/gui/painter/headless_plot.h"
#include "app/gui/project_info_dialog.h"
#include "common/safe_file.h"
#include "app/gui/message_texts.h"

namespace vardo {

namespace fs = std::filesystem;

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

// The wait cursor while the package is read and drawn.
class TWaitCursor {
 public:
  // Qt stacks override cursors, so the destructor pops exactly the one set here; copying is
  // deleted so that no second object restores a cursor it never set.
  TWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~TWaitCursor() { QApplication::restoreOverrideCursor(); }
  TWaitCursor(const TWaitCursor&) = delete;
  TWaitCursor& operator=(const TWaitCursor&) = delete;
};

// Returns why the project in the window cannot give a package, or "": it
// must be saved as it is shown, and its run files there and not older.
std::string ProjectRefusal(TMainForm& form) {
  const std::string& project = form.Project().FFileName;
  // A project that still carries the new-project name has never been saved, so it can have no run
  // files.
  if (project == kNewProjectFileName) return kPackageNeverRun;
  // Edits not yet saved refuse the export before any run file is looked at.
  if (form.Tables().IsModified()) return common::fillText(kPackageUnsaved, {project});
  // The text of CheckPackageSources is passed up unchanged; an empty one lets the export go on.
  return CheckPackageSources(PackageSourcesOf(project));
}

}  // namespace

void AddCalcPackageItems(TMainForm& form, QMenu* fileMenu, const TMainFormServices& services) {
  TUserDialogs* dialogs = services.dialogs;
  TSettingsStore* store = services.settings;
  fileMenu->addSeparator();
  QAction* item = fileMenu->addAction("&Export Calculation Package...");
  item->setObjectName("FileExportPackage");
  // The form is the connection's context, so the connection ends with the form; with no dialogs
  // service the item is still shown but does nothing.
  QObject::connect(item, &QAction::triggered, &form, [&form, dialogs, store] {
    if (dialogs != nullptr) ExportCalcPackage(form, *dialogs, store);
  });
  item = fileMenu->addAction("Project &Information...");
  item->setObjectName("FileProjectInfo");
  QObject::connect(item, &QAction::triggered, &form, [&form, store] { EditProjectInformation(form, store); });
}

bool ExportCalcPackage(TMainForm& form, TUserDialogs& dialogs, TSettingsStore* store) {
  // Shows the reason inside kPackageRefused and yields false, so that each refusal below is a
  // single return.
  auto refuse = [&](const std::string& why) {
    dialogs.Inform(&form, Q(common::fillText(kPackageRefused, {why})));
    return false;
  };
  // A false from CommitActiveChild stops the export here without a message of its own.
  if (!form.CommitActiveChild()) return false;
  if (const std::string why = ProjectRefusal(form); !why.empty()) return refuse(why);
  // The dialog is shown only when no project information is given yet; cancelling it ends the
  // export quietly.
  if (!form.Settings().package.Given() && !EditProjectInformation(form, store)) return false;

  const fs::path project = form.Project().FFileName;
  // The name offered is the project's with its extension swapped; a project file pier.x offers
  // pier.pdf.
  const QString chosen = dialogs.AskSavePdf(&form, "Export Calculation Package",
                                            Q(fs::path(project).replace_extension(".pdf").string()));
  if (chosen.isEmpty()) return false;
  fs::path pdf = chosen.toStdString();
  // A name without extension gets .pdf (report becomes report.pdf); any other extension is
  // refused, and since the comparison is exact, .PDF is refused too.
  if (!pdf.has_extension()) pdf += ".pdf";
  if (pdf.extension() != ".pdf") return refuse(common::fillText(kPackageNotPdf, {pdf.string()}));

  const TPackageSettings settings = form.Settings().package;
  std::string error;
  {
    // The block bounds the wait cursor, so the cursor is back to normal on each refusal inside it
    // and before the closing message.
    TWaitCursor wait;
    auto material = std::make_unique<TPackageMaterial>();
    // Any fault but None refuses with the text ReadPackageMaterial left in error.
    if (ReadPackageMaterial(project, pdf, settings.info, *material, error) != TPackageFault::None)
      return refuse(error);
    std::string bytes;
    if (!gui::RenderPackageBytes(material->package, material->results.graphs, material->elevation,
                                 settings.paper, bytes, error))
      return refuse(pdf.string() + ": " + error);
    // The file is written only after the document is fully drawn; a failed write refuses with the
    // writer's reason.
    if (!common::writeFileSafely(pdf, bytes, error)) return refuse(error);
  }
  dialogs.Inform(&form, Q(common::fillText(kPackageWritten, {pdf.string()})));
  return true;
}

bool EditProjectInformation(TMainForm& form, TSettingsStore* store) {
  TProjectInfoDialog dialog(form.Settings().package, &form);
  if (dialog.exec() != QDialog::Accepted) return false;
  // The form's settings take the values first; the store is written only when there is one.
  form.Settings().package = dialog.Settings();
  if (store != nullptr) SavePackageSettings(form.Settings().package, *store);
  return true;
}

}  // namespace vardo
