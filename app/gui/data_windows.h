// Connects the data entry windows to the main window: the seven data dialogs
// behind the Data and Computation menu items, and the table window behind
// the soil layer item, its tool button and every sub-table button.
#pragma once

namespace vardo {

class TMainForm;
class TUserDialogs;

// Registers the data dialogs and the table window with window: they edit the
// window's current project; entry messages go through dialogs (nullptr: Qt's
// message boxes).
void RegisterDataWindows(TMainForm& window, TUserDialogs* dialogs);

}  // namespace vardo
