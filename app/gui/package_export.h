// The calculation package from the windowed program: "File > Export
// Calculation Package..." writes the same PDF document as `vardo report
// --pdf`, read by the same code (ReadPackageMaterial) and drawn by the same
// renderer, and "File > Project Information..." edits the job number,
// engineer, checker and paper on its title page, which the program keeps in
// its settings.
//
// The package is made after a run, from the project's file and the report,
// plot data and run notes beside it: missing run files, or ones older than
// the project, are refused with a message naming the file. The first export
// asks for the project information when none is stored; later ones use the
// stored values. The document goes through the safe writer.
#pragma once

#include "app/gui/main_window.h"

class QMenu;

namespace vardo {

// Adds "Export Calculation Package..." and "Project Information..." to the
// File menu (after a separator), working on form's project and services.
void AddCalcPackageItems(TMainForm& form, QMenu* fileMenu, const TMainFormServices& services);

// Exports the package of form's project: checks the run files, asks for
// the project information when none is given yet, asks for the document's
// name (the project's name with .pdf preset), writes it and says where.
// Returns whether a document was written.
bool ExportCalcPackage(TMainForm& form, TUserDialogs& dialogs, TSettingsStore* store);

// Shows the project information dialog over form; on OK keeps its values in
// form's settings and writes them to store (when there is one). Returns
// whether the user pressed OK.
bool EditProjectInformation(TMainForm& form, TSettingsStore* store);

}  // namespace vardo
