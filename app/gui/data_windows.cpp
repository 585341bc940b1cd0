// Registration of the data entry windows with the main window.
#include "app/gui/data_windows.h"

#include "app/gui/dialogs/scalar_dialogs.h"
#include "app/gui/dialogs/shaft_dialog.h"
#include "app/gui/entry_messages.h"
#include "app/gui/main_window.h"
#include "app/gui/table_form.h"

namespace vardo {

void RegisterDataWindows(TMainForm& window, TUserDialogs* dialogs) {
  SetEntryMessages(dialogs);
  window.SetChildWindowFactory(TChildKind::Title, [] { return new TdlgTitle; });
  window.SetChildWindowFactory(TChildKind::ShaftProperties, [] { return new TfrmShaftpeneta; });
  window.SetChildWindowFactory(TChildKind::SafetyFactor, [] { return new TfrmSafetyFactor; });
  window.SetChildWindowFactory(TChildKind::WaterTable, [] { return new TfrmWaterDepth; });
  window.SetChildWindowFactory(TChildKind::ShaftLength, [] {
    return new TLoadingDialog(TLoadingDialog::TGiven::ShaftLength);
  });
  window.SetChildWindowFactory(TChildKind::DesignLoad, [] {
    return new TLoadingDialog(TLoadingDialog::TGiven::DesignLoad);
  });
  TMainForm* main = &window;
  // The layer table opens its own window (one per table) through its Show.
  InstallTableForms(window.MdiArea());
  window.SetChildWindowFactory(TChildKind::SoilLayers, [main]() -> QWidget* {
    main->Tables().D().Show();
    return nullptr;
  });
  window.SetChildWindowFactory(TChildKind::ControlOptions, [main] {
    return new TDlgOptions(main->Settings().editorPath);
  });
}

}  // namespace vardo
