// Where the entry fields and table windows show their messages.
//
// An entry that cannot be evaluated or lies outside its limits is reported in
// an information box with an OK button. The boxes go through the program's
// TUserDialogs, handed to each window that shows them, so that tests can
// record them instead of waiting for a click.
#pragma once

#include <QString>

#include <functional>

class QMdiSubWindow;
class QWidget;

namespace vardo {

class TProgramData;
class TUserDialogs;

// What a data window reaches of the program, handed in by whoever builds it
// (the main window's registration of the data windows, or a test).
struct TDataContext {
  // Returns the main window's current project (New and Open replace it), or
  // nullptr while the main window is being torn down.
  std::function<TProgramData*()> project;
  TUserDialogs* messages = nullptr;  // shows the entry messages; nullptr: Qt's message box
};

// Shows an entry message in an information box over parent, through
// messages (nullptr: Qt's message box).
void ShowEntryMessage(QWidget* parent, TUserDialogs* messages, const QString& text);
// Makes window the active child window again once the activation that is
// under way has finished: a window holding an invalid entry stays in front
// with the entry as typed, nothing stored. Does nothing if the window is
// gone by then.
void KeepInFrontLater(QMdiSubWindow* window);

}  // namespace vardo
