// Where the entry fields and table windows show their messages.
//
// An entry that cannot be evaluated or lies outside its limits is reported in
// an information box with an OK button. The boxes go through the program's
// TUserDialogs so that tests can record them instead of waiting for a click.
#pragma once

#include <QString>

class QMdiSubWindow;
class QWidget;

namespace vardo {

class TUserDialogs;

// Sets the dialogs that show entry messages (nullptr: Qt's message box).
void SetEntryMessages(TUserDialogs* dialogs);
// Shows an entry message in an information box over parent.
void ShowEntryMessage(QWidget* parent, const QString& text);
// Makes window the active child window again once the activation that is
// under way has finished: a window holding an invalid entry stays in front
// with the entry as typed, nothing stored. Does nothing if the window is
// gone by then.
void KeepInFrontLater(QMdiSubWindow* window);

}  // namespace vardo
