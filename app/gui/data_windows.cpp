// Registration of the data entry windows with the main window.
#include "app/gui/data_windows.h"

#include "app/gui/dialogs/scalar_dialogs.h"
#include "app/gui/dialogs/shaft_dialog.h"
#include "app/gui/entry_messages.h"
#include "app/gui/main_window.h"
#include "app/gui/table_form.h"

namespace vardo {

// The project callback asks the main window for its current project on every call, so a dialog
// opened earlier follows a project opened later, not the one current at registration.
void RegisterDataWindows(TMainForm& window, TUserDialogs* dialogs) {
  TMainForm* main = &window;
  const TDataContext context{[main] { return main->CurrentProject(); }, dialogs};
  window.SetChildWindowFactory(TChildKind::Title, [context] { return new TdlgTitle(context); });
  window.SetChildWindowFactory(TChildKind::ShaftProperties,
                               [context] { return new TfrmShaftpeneta(context); });
  window.SetChildWindowFactory(TChildKind::SafetyFactor, [context] { return new TfrmSafetyFactor(context); });
  window.SetChildWindowFactory(TChildKind::WaterTable, [context] { return new TfrmWaterDepth(context); });
  window.SetChildWindowFactory(TChildKind::ShaftLength, [context] {
    return new TLoadingDialog(context, TLoadingDialog::TGiven::ShaftLength);
  });
  window.SetChildWindowFactory(TChildKind::DesignLoad, [context] {
    return new TLoadingDialog(context, TLoadingDialog::TGiven::DesignLoad);
  });
  // The layer table opens its own window (one per table) through its Show.
  InstallTableForms(window.MdiArea(), dialogs);
  // The soil layer factory creates no child window; it shows the main window's D table through
  // that table's own Show and returns nullptr.
  window.SetChildWindowFactory(TChildKind::SoilLayers, [main]() -> QWidget* {
    main->Tables().D().Show();
    return nullptr;
  });
  // The options dialog holds the editor path from main->Settings() by reference, so storing its
  // values writes the setting itself.
  window.SetChildWindowFactory(TChildKind::ControlOptions, [main, context] {
    return new TDlgOptions(context, main->Settings().editorPath);
  });
}

}  // namespace vardo
